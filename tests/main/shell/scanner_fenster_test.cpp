// Scans through the main window's scanner port into the counter sale and the purchase order: a
// scan ends with its terminator, so the window acts on it as on a typed code and Return.

#include "main/articles/Artikelsuche.h"
#include "main/purchasing/Bestellung.h"
#include "main/purchasing/Lieferantensuche.h"
#include "main/sales/Lagerverkauf.h"
#include "main/sales/lagerverkauf_regeln.h"
#include "main/sales/verkauf_tmp.h"
#include "main/shell/scanner.h"
#include "main/till/Kasse.h"
#include "main/till/Kasse_Zahlung.h"
#include "main/till/geraete_befehle.h"
#include "platform/forms/mdihost.h"
#include "tests/main/articles/dialoge.h"
#include "tests/main/shell/programmfenster_test.h"
#include "tests/platform/serial/ptypaar.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace lagerverkauf;

// The scanner's port: the bytes a test sends arrive as the device's would.
class Testscanner : public shell::ScannerQuelle
{
public:
    void schliessen() override { offen_ = false; }
    bool offen() const override { return offen_; }
    void senden(const QByteArray &bytes) { Q_EMIT empfangen(bytes); }

private:
    bool offen_ = true;
};

class ScannerFenster : public ProgrammFenster
{
protected:
    void SetUp() override
    {
        ProgrammFenster::SetUp();
        if (testenv::basis_abgebrochen())
            return;
        ini("Kasse", "txt_ScannerCOMport", QStringLiteral("3"));
        shell::scanner_fabrik_registrieren([this](const shell::ScannerEinstellungen &) {
            auto port = std::make_unique<Testscanner>();
            scanner = port.get();
            return port;
        });
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Artikel (EAN, Artikel_Nr, Artikel_Bezeichnung, "
                                     "VK, VK_brutto, MwST_Satz, Hauptlager, Bestand) VALUES "
                                     "('4006381333931', 'AR000001', 'Cola 0,5 l', 1.26, 1.5, 19, "
                                     "'Lager 1', 100)")),
                  QString());
    }

    void TearDown() override
    {
        if (forms::isInstanceLoaded<Lagerverkauf>())
            forms::instance<Lagerverkauf>()->verkaufstabelle_loeschen();
        shell::scanner_fabrik_registrieren({});
        ProgrammFenster::TearDown();
    }

    // The window of the menu entry, opened in the running main window.
    template<typename Fenster> Fenster *oeffnen(const char *menu)
    {
        Start_Form *haupt = starten();
        QAction *eintrag = haupt->menu(QString::fromLatin1(menu));
        EXPECT_TRUE(eintrag && eintrag->isEnabled());
        if (!eintrag)
            return nullptr;
        eintrag->trigger();
        EXPECT_TRUE(forms::isInstanceLoaded<Fenster>());
        return forms::isInstanceLoaded<Fenster>() ? forms::instance<Fenster>() : nullptr;
    }

    QPointer<Testscanner> scanner;
};

// The counter sale takes the scanned article at once: no extra Return.
TEST_F(ScannerFenster, LagerverkaufNimmtDenGescanntenArtikel)
{
    auto *lv = oeffnen<Lagerverkauf>("Menu_Lagerverkauf");
    ASSERT_NE(lv, nullptr);
    ASSERT_TRUE(scanner);
    lv->cmd_verkaufmaske_aktivieren->click();
    scanner->senden("4006381333931\r\n");
    EXPECT_EQ(lv->txtFields(f_Bezeichnung)->text(), QStringLiteral("Cola 0,5 l"));
    EXPECT_EQ(lv->txtFields(f_EAN)->text(), QStringLiteral("4006381333931"));
    EXPECT_EQ(lv->txtFields(f_VK_brutto)->text(), QStringLiteral("1,50"));
    EXPECT_FALSE(lv->ARTIKEL_ID.isEmpty());
    EXPECT_TRUE(dialoge.verify());
}

// A scan that arrives while the counter sale asks about the stock of the line being taken
// waits for the answer and is then the next line of its own: the form keeps the line asked
// about, and the answer takes that line with its quantity.
TEST_F(ScannerFenster, LagerverkaufScanWartetAufDieBestandsfrage)
{
    ini("Lagerverkauf", "Bestandspflege_Lagerverkauf", QStringLiteral("1"));
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Artikel (EAN, Artikel_Nr, Artikel_Bezeichnung, "
                                 "VK, VK_brutto, MwST_Satz, Hauptlager, Bestand) VALUES "
                                 "('4000000000002', 'AR000002', 'Schulheft A4', 1, 1.19, 19, "
                                 "'Lager 1', 100)")),
              QString());
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, Bestand_Lager, "
                                 "Mindest_Bestand_Lager) SELECT 'Lager 1', ID, -2, 0 FROM "
                                 "Artikel WHERE EAN = '4006381333931'")),
              QString());
    auto *lv = oeffnen<Lagerverkauf>("Menu_Lagerverkauf");
    ASSERT_NE(lv, nullptr);
    ASSERT_TRUE(scanner);
    lv->Option_Kundenbezug_einbeziehen(1)->setChecked(true);
    lv->cmd_verkaufmaske_aktivieren->click();
    scanner->senden("4006381333931\r\n");
    ASSERT_EQ(lv->txtFields(f_Bezeichnung)->text(), QStringLiteral("Cola 0,5 l"));
    // The sale is the window in front again, as after a click on it.
    forms::mdiHost()->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(lv->container()));
    ASSERT_EQ(shell::aktives_modulfenster(), lv);
    lv->txtFields(f_Menge)->setText(QStringLiteral("3"));

    Dialoge d;
    d.expectMessage(QStringLiteral("Im ausgewählten Lager [Lager 1] ist der ausgewählte Artikel "
                                   "AR000001 Cola 0,5 l nicht mehr verfügbar (derzeitiger "
                                   "Bestand: -2)!\r\rTrotzdem fortfahren?"),
                    forms::vbYes);
    d.bei_meldung = [&] {
        scanner->senden("4000000000002\r\n");
        EXPECT_EQ(lv->txtFields(f_Bezeichnung)->text(), QStringLiteral("Cola 0,5 l"));
        EXPECT_EQ(lv->txtFields(f_EAN)->text(), QStringLiteral("4006381333931"));
        EXPECT_EQ(lv->txtFields(f_Menge)->text(), QStringLiteral("3"));
    };
    lv->cmd_naechster_Artikel->click();
    EXPECT_TRUE(d.verify());
    // The waiting scan runs once the window is idle again.
    QCoreApplication::processEvents();
    EXPECT_EQ(lv->txtFields(f_Bezeichnung)->text(), QStringLiteral("Schulheft A4"));
    EXPECT_EQ(lv->txtFields(f_Menge)->text(), QStringLiteral("1"));
    lv->cmd_naechster_Artikel->click();

    QStringList zeilen;
    for (const verkauf::TmpZeile &z : verkauf::zeilen_lesen(lv->VERKAUF_TMP_TABELLE))
        zeilen << z.ean + QLatin1Char(' ') + z.menge.toGermanText(0, false);
    EXPECT_EQ(zeilen,
              (QStringList {QStringLiteral("4006381333931 3"), QStringLiteral("4000000000002 1")}));
    EXPECT_TRUE(d.verify());
}

// The purchase order puts the code into its code box, never the name, and takes the article
// as a line with the typed quantity; a code no article has opens the search with it.
TEST_F(ScannerFenster, BestellungNimmtDenGescanntenArtikelAlsZeile)
{
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Lieferanten (Lieferant_Nr, Name) VALUES ('L1', "
                                 "'Getränke Nord')")),
              QString());
    auto *b = oeffnen<Bestellung>("Menu_Bestellung");
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(scanner);
    {
        forms::ModalHookGuard hook([](forms::Form &form) {
            dynamic_cast<Lieferantensuche &>(form).cmd_uebernehmen_Click();
        });
        b->cmd_neu_DS_Click();
    }
    b->txtFields(3)->setText(QStringLiteral("6"));
    scanner->senden("4006381333931\r\n");
    ASSERT_EQ(b->Anzahl_Positionen, 1);
    QStringList zeile;
    for (int spalte = 2; spalte <= 5; ++spalte)
        zeile << b->MSHFlexGrid1->TextMatrix(1, spalte);
    EXPECT_EQ(zeile,
              (QStringList {QStringLiteral("6"), QStringLiteral("4006381333931"),
                            QStringLiteral("AR000001"), QStringLiteral("Cola 0,5 l")}));
    EXPECT_TRUE(b->txtFields(2)->text().isEmpty());

    // A code no article has, also the ID of an article as a short number: the search.
    const QString id = Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Artikel"));
    for (const QString &code : {QStringLiteral("4999999999999"), id}) {
        SCOPED_TRACE(code.toStdString());
        scanner->senden(code.toLatin1() + "\r\n");
        EXPECT_EQ(b->Anzahl_Positionen, 1);
        ASSERT_TRUE(forms::isInstanceLoaded<Artikelsuche>());
        EXPECT_EQ(forms::instance<Artikelsuche>()->txt_Suchstring->text(), code);
        EXPECT_TRUE(b->txtFields(2)->text().isEmpty());
        forms::instance<Artikelsuche>()->Unload();
        // The order is the window in front again, as after a click on it.
        forms::mdiHost()->mdiArea()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow *>(b->container()));
    }
    EXPECT_TRUE(dialoge.verify());
}

// A till sale with an Epson pole display (20 characters) at COM5, end a of a socat pair; the
// test plays the display on end b and reads every byte it gets.
class KundendisplayKasse : public ScannerFenster
{
protected:
    void SetUp() override
    {
        ScannerFenster::SetUp();
        if (testenv::basis_abgebrochen())
            return;
        ASSERT_TRUE(paar.ok()) << paar.fehler().toStdString();
        ini("Schnittstellen", "COM5", paar.a());
        const std::pair<const char *, QString> kasse[] = {
            {"Combo_Kundendisplay_Modell", geraete::modell_epson},
            {"txt_KundendisplayCOMport", "5"},
            {"txt_Kundendisplay_Zeichen_nebeneinander", "20"},
            {"txt_Kundendisplay_lauftext_geschwindigkeit", "-1"}, // no running text
            {"txt_KundendisplaySETTINGS", "9600,n,8,1"},
            {"Combo_Kundendisplay_DTR", "True"},
            {"Combo_Kundendisplay_RTS", "False"}};
        for (const auto &[schluessel, wert] : kasse)
            ini("Kasse", schluessel, wert);
    }

    // What the display gets for two lines: the Epson start (German characters, cursor home),
    // then both lines, 20 characters each.
    static QByteArray zeilen(const QByteArray &zeile1, const QByteArray &zeile2)
    {
        return QByteArray::fromHex("1b52021f43000b").append(zeile1).append(zeile2);
    }

    PtyPaar paar;
};

// What the display shows through a sale: price and running total per line, the amount due at
// TOTAL, then amount given and change once the cashier types the amount and Return (the payment
// window opens with the amount field in focus, its text selected).
TEST_F(KundendisplayKasse, PreisSummeGegebenUndZurueck)
{
    Gegenstelle display(paar.b());
    ASSERT_TRUE(display.offen()) << display.fehler().toStdString();
    auto *k = oeffnen<Kasse>("Menu_Kasse");
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(scanner);

    scanner->senden("4006381333931\r\n");
    scanner->senden("4006381333931\r\n");
    EXPECT_EQ(display.empfangen(2 * 47),
              zeilen("Preis:          1,50", "Gesamt:         1,50")
                  .append(zeilen("Preis:          1,50", "Gesamt:         3,00")));

    QByteArray zahlung;
    dialoge.expectMessage(Kasse_Zahlung::abbruch_frage, forms::vbYes, Kasse_Zahlung::abbruch_titel)
        .expectMessage(Kasse_Zahlung::verkauf_frage, forms::vbNo,
                       Kasse_Zahlung::verkauf_frage_titel);
    forms::ModalHookGuard hook([&](forms::Form &form) {
        auto *z = qobject_cast<Kasse_Zahlung *>(&form);
        if (!z)
            return;
        z->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(z));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(z->txt_gegeben->text(), QStringLiteral("20"));
        zahlung = display.empfangen(2 * 47);
        z->cmd_abbruch_Click();
    });
    k->cmd_SPEICHERN->click();
    // "ü" is where the display's German character set has it.
    EXPECT_EQ(zahlung,
              QByteArray(zeilen("zu zahlen:      3,00", QByteArray(20, ' ')))
                  .append(zeilen("Gegeben:       20,00",
                                 "Zur\x7d"
                                 "ck:        17,00")))
        << zahlung.toHex(' ').toStdString();
    EXPECT_TRUE(dialoge.verify());
}

} // namespace
