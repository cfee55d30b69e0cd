/*
 * Tests the serial printing of invoices, first the helpers that read and check a page range, then
 * whole runs started from the invoice window. The fixture puts a recorder in place of the real
 * output, so a run prints nothing but leaves its order, folder, file names and printer in a string
 * list. A modal hook fills in the page dialog while the run waits for it, so range and expected
 * messages must be set before the button's handler is called. Booking is checked by reading the
 * status back from the database.
 */
#include "main/documents/Rechnungsverwaltung.h"
#include "main/documents/Seriendruck_Seitenauswahl.h"
#include "main/documents/serienrechnung.h"
#include "platform/forms/recordsetsource.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/documents/rechnung_testdaten.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace rechnungtest {

// Unreadable text and numbers that are too large read as 0, which the range check then refuses, so
// neither "drei" nor "40000" needs an error path of its own. Leading digits are enough ("2 Seiten"
// gives 2), both decimal signs are taken, and halves go to the even neighbour here: "2.5" gives 2,
// "3,5" gives 4. The check looks at each end against 1 and the row count only, so 3 to 2 passes;
// it is the run that prints nothing for it.
TEST(Seriendruckbereich, EingabenUndGrenzen)
{
    const struct
    {
        const char *von;
        const char *bis;
        int von_zahl;
        int bis_zahl;
        bool gueltig; // on a list of 6 rows
    } faelle[] = {
        {"1", "6", 1, 6, true},     {"2 Seiten", "3", 2, 3, true}, {"3", "2", 3, 2, true},
        {"0", "6", 0, 6, false},    {"1", "7", 1, 7, false},       {"x", "3", 0, 3, false},
        {"1", "drei", 1, 0, false}, {"1", "40000", 1, 0, false},   {"2.5", "3,5", 2, 4, true},
        {"-1", "2", -1, 2, false},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.von) + " bis " + f.bis);
        const int von = belege::seriendruck_von_lesen(QString::fromLatin1(f.von));
        const int bis = belege::seriendruck_bis_lesen(QString::fromLatin1(f.bis));
        EXPECT_EQ(von, f.von_zahl);
        EXPECT_EQ(bis, f.bis_zahl);
        EXPECT_EQ(belege::seriendruck_bereich_gueltig(von, bis, 6), f.gueltig);
    }
    // The underscore drops out of the company part, and date and time are padded to two digits
    // without separators: 5 December, 9:05:07 becomes 05122026_090507. The result ends in a slash,
    // so a file name can be appended directly.
    EXPECT_EQ(belege::seriendruck_ordner(QStringLiteral("/arbeit"), QStringLiteral("KASSE_1"),
                                         QDateTime(QDate(2026, 12, 5), QTime(9, 5, 7))),
              QStringLiteral("/arbeit/data/tmp/KASSE1_05122026_090507/"));
}

// Invoices 1 to 5 of company 1 (newest last: the list shows 5 first), 2, 3 and 5 open, and a
// head without number as the oldest row; the output fails for invoice 3.
template<typename Art> class Seriendruck : public Belegdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        Belegdatenbank<Art>::daten_anlegen();
        const belege::Belegsorte &r = belege::rechnungen();
        this->kopf(r, 0, 1, QStringLiteral("OFFEN"), this->meier,
                   QStringLiteral("2026-12-01 08:00:00"));
        // Invoice n is dated on day n + 1, from 2026-12-02 for 1 to 2026-12-06 for 5, which leaves
        // 2026-12-01 to the head without number and puts it in the last row.
        for (int n = 1; n <= 5; ++n)
            this->kopf(r, n, 1,
                       n == 2 || n == 3 || n == 5 ? QStringLiteral("OFFEN")
                                                  : QStringLiteral("ERSTELLT"),
                       this->meier, QStringLiteral("2026-12-0%1 09:00:00").arg(n + 1));
        Public::config_ini_schreiben(QStringLiteral("DataReport_Rechnung_001"),
                                     QStringLiteral("StandardDrucker"), QStringLiteral("Laser"));
        // The current printer differs from the one configured for the form, so a test can tell
        // that the run switched to "Laser" and went back to "Tinte" afterwards.
        drucker_.aktuell = QStringLiteral("Tinte");
        vorher_ = belege::ausgabe_setzen(
            [this](const belege::Belegsorte &, const belege::Ausgabeauftrag &a) {
                // One entry reads like "5 Seriendruck KASSE1_05122026_090507/1.pdf Laser". The
                // printer is asked for at the moment of output, which shows that the switch
                // happened before the first invoice.
                ausgaben << QStringLiteral("%1 %2 %3%4 %5")
                                .arg(a.nummer)
                                .arg(a.aktion, QDir(a.ordner).dirName(), QLatin1Char('/') + a.datei,
                                     public_drucker_tools::druckerumgebung().aktueller());
                ordner = a.ordner;
                // Runs after the entry was added, so a callback that looks at the size of ausgaben
                // already counts the invoice being output.
                if (beim_ausgeben)
                    beim_ausgeben();
                return a.nummer != 3;
            });
    }
    void TearDown() override
    {
        // The recorder captures this fixture, so it is taken out before the fixture goes away. The
        // window is unloaded only if a test opened one, because asking for the instance would
        // otherwise create it.
        belege::ausgabe_setzen(vorher_);
        if (forms::isInstanceLoaded<Rechnungsverwaltung>())
            forms::instance<Rechnungsverwaltung>()->Unload();
        Belegdatenbank<Art>::TearDown();
    }

    // The page dialog answers with these texts (or with its cancel button / Esc).
    void seiten(const QString &von, const QString &bis, const char *weg = "ok")
    {
        // Each call replaces the hook of the call before, and the guard stays in place until the
        // fixture ends. The closing word is captured as a QByteArray, because comparing the plain
        // pointer with "ok" would compare addresses instead of text.
        hook_.emplace([this, von, bis, weg = QByteArray(weg)](forms::Form &f) {
            auto *d = qobject_cast<Seriendruck_Seitenauswahl *>(&f);
            ASSERT_NE(d, nullptr);
            // Read before the boxes are overwritten, since this is the range the dialog proposed
            // by itself.
            vorschlag = d->txt_von->text() + QLatin1Char('-') + d->txt_bis->text();
            d->txt_von->setText(von);
            d->txt_bis->setText(bis);
            if (weg == "ok") {
                d->txt_bis->setFocus();
                QTest::keyClick(d->txt_bis, Qt::Key_Return);
            } else if (weg == "esc")
                QTest::keyClick(d->txt_von, Qt::Key_Escape);
            else
                d->cmd_abbruch->click();
        });
    }

    // Asks the database and not the window, so it shows what was really booked.
    static QString status(int nummer)
    {
        return Public::Datenbank_Abfrage(
            QStringLiteral("SELECT Status FROM Rechnung WHERE Mandant_ID = 1 AND Rechnung_Nr = %1")
                .arg(nummer));
    }

    QStringList ausgaben;
    QString ordner;
    QString vorschlag;
    std::function<void()> beim_ausgeben;
    Druckerstand drucker_;

private:
    belege::Ausgabe vorher_;
    std::optional<forms::ModalHookGuard> hook_;
};

TYPED_TEST_SUITE(Seriendruck, Datenbankarten, Artname);

// All rows: every invoice is output into the run's folder on the form's printer; the failed
// one is neither counted nor booked; the row without number is skipped. Afterwards the action,
// the buttons and the printer are back and the folder is gone.
TYPED_TEST(Seriendruck, DruecktDenBereichUndZaehltNurGedruckte)
{
    forms::ScriptedDialogs dialoge;
    auto *w = forms::instance<Rechnungsverwaltung>();
    // Five numbered invoices and the head without number. The head counts as a row, which is why
    // the dialog proposes 1-6 although only five invoices can be output.
    ASSERT_EQ(w->liste()->rowCount(), 6);
    this->seiten(QStringLiteral("1"), QStringLiteral("6"));
    dialoge.expectMessage(QStringLiteral("4 Rechnungen wurden zum Drucker gesendet."), forms::vbOK);
    w->cmd_serien_rechnung_druck_Click();
    EXPECT_EQ(this->vorschlag, QStringLiteral("1-6"));
    const QString lauf = QDir(this->ordner).dirName();
    EXPECT_TRUE(lauf.startsWith(QStringLiteral("KASSE1_"))) << lauf.toStdString();
    const QString s = QStringLiteral(" Seriendruck ") + lauf;
    // File names count the rows from the top of the list, not the invoice numbers: row 1 is
    // invoice 5 and becomes 1.pdf. Invoice 3 fails but was still handed to the output, so it
    // appears here and keeps its place in the count.
    EXPECT_EQ(this->ausgaben,
              (QStringList {QStringLiteral("5") + s + QStringLiteral("/1.pdf Laser"),
                            QStringLiteral("4") + s + QStringLiteral("/2.pdf Laser"),
                            QStringLiteral("3") + s + QStringLiteral("/3.pdf Laser"),
                            QStringLiteral("2") + s + QStringLiteral("/4.pdf Laser"),
                            QStringLiteral("1") + s + QStringLiteral("/5.pdf Laser")}));
    for (const auto &[nummer, erwartet] :
         {std::pair {2, "ERSTELLT"}, std::pair {3, "OFFEN"}, std::pair {5, "ERSTELLT"}})
        EXPECT_EQ(TestFixture::status(nummer), QString::fromLatin1(erwartet)) << nummer;
    EXPECT_FALSE(QDir(this->ordner).exists());
    EXPECT_EQ(w->Combo_Report_Aktion->currentText(), QStringLiteral("anzeigen"));
    EXPECT_FALSE(w->cmd_serien_rechnung_druck->isHidden());
    EXPECT_TRUE(w->cmd_seriendruck_abbrechen->isHidden());
    EXPECT_EQ(this->drucker_.aktuell, QStringLiteral("Tinte"));
    EXPECT_TRUE(dialoge.verify());
}

// Cancelled after the second invoice: two are counted, the rest is not printed, the folder with
// what was written stays, buttons and printer are back.
TYPED_TEST(Seriendruck, AbbruchNachDerZweitenRechnung)
{
    forms::ScriptedDialogs dialoge;
    auto *w = forms::instance<Rechnungsverwaltung>();
    // The click arrives while the second invoice is still being output. That invoice is finished
    // and counted, and the run stops before the third.
    this->beim_ausgeben = [this, w] {
        if (this->ausgaben.size() == 2)
            w->cmd_seriendruck_abbrechen->click();
    };
    this->seiten(QStringLiteral("1"), QStringLiteral("5"));
    dialoge.expectMessage(QStringLiteral("2 Rechnungen wurden zum Drucker gesendet."), forms::vbOK);
    w->cmd_serien_rechnung_druck_Click();
    EXPECT_EQ(this->ausgaben.size(), 2);
    EXPECT_TRUE(QDir(this->ordner).exists());
    EXPECT_FALSE(w->cmd_serien_rechnung_druck->isHidden());
    EXPECT_TRUE(w->cmd_seriendruck_abbrechen->isHidden());
    EXPECT_EQ(this->drucker_.aktuell, QStringLiteral("Tinte"));
    EXPECT_TRUE(dialoge.verify());
}

// Ranges that print nothing, the dialog closed without a range, the question on the tab "Offen"
// declined, and an empty list: no output, no message, the action back.
TYPED_TEST(Seriendruck, OhneGueltigenBereichWirdNichtsGedruckt)
{
    forms::ScriptedDialogs dialoge;
    auto *w = forms::instance<Rechnungsverwaltung>();
    const struct
    {
        const char *von;
        const char *bis;
        const char *weg;
    } faelle[] = {{"3", "2", "ok"}, {"0", "6", "ok"},      {"1", "7", "ok"},
                  {"x", "3", "ok"}, {"1", "6", "abbruch"}, {"1", "6", "esc"}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string(f.von) + "-" + f.bis + " " + f.weg);
        // The hook is renewed for each case, while the window stays the same one, so a run that
        // left its action or buttons changed would show up in the next round.
        this->seiten(QString::fromLatin1(f.von), QString::fromLatin1(f.bis), f.weg);
        w->cmd_serien_rechnung_druck_Click();
        EXPECT_TRUE(this->ausgaben.isEmpty());
        EXPECT_EQ(w->Combo_Report_Aktion->currentText(), QStringLiteral("anzeigen"));
        EXPECT_FALSE(w->cmd_serien_rechnung_druck->isHidden());
    }

    w->SSTab_LS_Status_Auswahl->setCurrentIndex(Rechnungsverwaltung::tab_offen);
    dialoge.expectMessage(
        QStringLiteral("Wollen Sie fortfahren mit dem Druck der offenen Rechnungen?\n\nDer Status "
                       "bei offenen Rechnungen wird beim Druck automatisch auf erstellt gesetzt "
                       "und dann der Umsatz gebucht!"),
        forms::vbNo, QStringLiteral("Rechnungsdruck starten"));
    w->cmd_serien_rechnung_druck_Click();
    EXPECT_EQ(w->Combo_Report_Aktion->currentText(), QStringLiteral("anzeigen"));

    // No customer matches, so the list is empty. The tab is still "Offen", but no further message
    // is scripted: the question must not come when there is nothing to print.
    w->txt_Suchstring->setText(QStringLiteral("niemand"));
    w->cmd_serien_rechnung_druck_Click();
    EXPECT_TRUE(this->ausgaben.isEmpty());
    EXPECT_EQ(this->drucker_.aktuell, QStringLiteral("Tinte"));
    EXPECT_TRUE(dialoge.verify());
}

} // namespace rechnungtest
