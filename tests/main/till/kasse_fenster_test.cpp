#include "main/articles/Artikelsuche.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/customers/Kundensuche.h"
#include "main/customers/Kundenverwaltung.h"
#include "main/documents/PDF_VIEWER.h"
#include "main/shell/scanner.h"
#include "main/till/DataReport_Kassenbon_0001.h"
#include "main/till/Kasse.h"
#include "main/till/Kasse_Zahlung.h"
#include "main/till/Kasse_schnell_artikel_uebersicht.h"
#include "main/till/Kredit_suche.h"
#include "main/till/kasse_buchung.h"
#include "main/till/kasse_umgebung.h"
#include "platform/ado/connection.h"
#include "platform/ado/wait_bound.h"
#include "platform/ado/wait_tick.h"
#include "platform/forms/placement.h"
#include "platform/forms/waitpainting.h"
#include "tests/main/shell/programmfenster_test.h"
#include "tests/support/verlorene_antwort.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPdfDocument>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QThread>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The scanner's port: the bytes a test sends arrive as the device's would.
class Scannerport : public shell::ScannerQuelle
{
public:
    void schliessen() override { offen_ = false; }
    bool offen() const override { return offen_; }
    void senden(const QByteArray &bytes) { Q_EMIT empfangen(bytes); }

private:
    bool offen_ = true;
};

class KasseFenster : public ProgrammFenster
{
protected:
    void SetUp() override
    {
        ProgrammFenster::SetUp();
        if (testenv::basis_abgebrochen())
            return;
        ini("Kasse", "txt_ScannerCOMport", QStringLiteral("3"));
        shell::scanner_fabrik_registrieren([this](const shell::ScannerEinstellungen &) {
            auto port = std::make_unique<Scannerport>();
            scanner = port.get();
            return port;
        });
        artikel(QStringLiteral("4006381333931"), QStringLiteral("AR000001"),
                QStringLiteral("Cola 0,5 l"), 1.26, 1.5);
        artikel(QStringLiteral("4000000000002"), QStringLiteral("AR000002"),
                QStringLiteral("Schulheft A4"), 1, 1.19);
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Kunden (Ku_NR, Name, Name2, Strasse, PLZ, Ort) "
                                     "VALUES (1001, 'Meier', 'Bäckerei', 'Ringstr. 2', '01067', "
                                     "'Dresden')")),
                  QString());
    }

    void TearDown() override
    {
        shell::scanner_fabrik_registrieren({});
        ProgrammFenster::TearDown();
    }

    static void artikel(const QString &ean, const QString &nr, const QString &name, double vk,
                        double brutto)
    {
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Artikel (EAN, Artikel_Nr, Artikel_Bezeichnung, "
                                     "VK, VK_brutto, MwST_Satz, Hauptlager) VALUES (?, ?, ?, ?, "
                                     "?, 19, 'Lager 1')"),
                      {ean, nr, name, vk, brutto}),
                  QString());
    }

    // The till opened from its menu entry in the running main window.
    Kasse *kasse_oeffnen()
    {
        Start_Form *haupt = starten();
        QAction *eintrag = haupt->menu(QStringLiteral("Menu_Kasse"));
        EXPECT_TRUE(eintrag && eintrag->isEnabled());
        if (!eintrag)
            return nullptr;
        eintrag->trigger();
        EXPECT_TRUE(forms::isInstanceLoaded<Kasse>());
        Kasse *k = forms::instance<Kasse>();
        EXPECT_EQ(shell::aktives_modulfenster(), k);
        return k;
    }

    static QStringList zeilen(Kasse *k)
    {
        QStringList z;
        for (int r = 1; r < k->artikelposition(); ++r)
            z << k->MSHFlexGrid1->TextMatrix(r, kasse::sp_Artikel) + QLatin1Char(' ')
                    + k->MSHFlexGrid1->TextMatrix(r, kasse::sp_Menge) + QLatin1Char(' ')
                    + k->MSHFlexGrid1->TextMatrix(r, kasse::sp_Gesamt);
        return z;
    }

    static int zaehlen(const char *tabelle)
    {
        return Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM ")
                                         + QLatin1String(tabelle))
            .toInt();
    }

    // A key as the cashier presses it: to the control that has the focus.
    static void taste(Qt::Key key)
    {
        QWidget *fokus = QApplication::focusWidget();
        ASSERT_NE(fokus, nullptr);
        QTest::keyClick(fokus, key);
    }

    // TOTAL (F12), and the payment window closed with "ohne DRUCK abschließen"; whether it opened.
    static bool ohne_druck_bezahlen()
    {
        bool geoeffnet = false;
        forms::ModalHookGuard hook([&](forms::Form &form) {
            geoeffnet = true;
            auto &zahlung = dynamic_cast<Kasse_Zahlung &>(form);
            zahlung.Combo_Kasse_Zahlung_Druck_art->setCurrentText(
                QStringLiteral("ohne DRUCK abschließen"));
            zahlung.cmd_drucken->click();
        });
        taste(Qt::Key_F12);
        return geoeffnet;
    }

    QPointer<Scannerport> scanner;
};

// A whole sale by scanner and keyboard alone: a scanned article is committed at once, a typed
// article number opens the detail panel where the quantity changes and F1 commits, the customer
// is taken by its number, TOTAL keeps the sale, Esc asks and then drops it.
TEST_F(KasseFenster, VerkaufMitScannerUndTastatur)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(scanner);
    EXPECT_EQ(k->windowTitle(), Kasse::titel);
    EXPECT_EQ(k->artikelposition(), 1);
    EXPECT_TRUE(k->Text1->isVisible());
    // The new sale runs on the walk-in customer.
    EXPECT_EQ(k->txtFields(kasse::f_Kunde_ID)->text(),
              Public::Datenbank_Abfrage(
                  QStringLiteral("SELECT ID FROM Kunden WHERE Name = 'Schnellkunde'")));

    scanner->senden("4006381333931\r\n");
    EXPECT_EQ(zeilen(k), QStringList({QStringLiteral("Cola 0,5 l 1 1,50")}));
    EXPECT_EQ(k->txt_Summe->text(), QStringLiteral("1,50"));
    // The written row and eleven more, the first row at the top.
    EXPECT_EQ(k->MSHFlexGrid1->Rows(), 12);
    EXPECT_EQ(k->MSHFlexGrid1->TopRow(), 1);

    // Typed into the entry cell: found by number, checked in the panel, quantity 3, F1.
    QTest::keyClicks(k->Text1, QStringLiteral("AR000002"));
    QTest::keyClick(k->Text1, Qt::Key_Return);
    ASSERT_TRUE(k->Picture_Artikel_auswahl_individuell->isVisible());
    EXPECT_EQ(k->txtFields(kasse::f_Bezeichnung)->text(), QStringLiteral("Schulheft A4"));
    QLineEdit *menge = k->txtFields(kasse::f_Menge);
    menge->selectAll();
    QTest::keyClicks(menge, QStringLiteral("3"));
    QTest::keyClick(menge, Qt::Key_Return);
    EXPECT_EQ(k->txtFields(kasse::f_Gesamt)->text(), QStringLiteral("3,57"));
    EXPECT_EQ(QApplication::focusWidget(), k->txtFields(kasse::f_VK_brutto));
    taste(Qt::Key_F1);
    EXPECT_FALSE(k->Picture_Artikel_auswahl_individuell->isVisible());
    EXPECT_EQ(
        zeilen(k),
        QStringList({QStringLiteral("Cola 0,5 l 1 1,50"), QStringLiteral("Schulheft A4 3 3,57")}));
    EXPECT_EQ(k->txt_Summe->text(), QStringLiteral("5,07"));
    EXPECT_EQ(k->txt_Anzahl_Artikel->text(), QStringLiteral("2"));

    // A customer number in the name field finds the customer.
    QLineEdit *kunde = k->txtFields(kasse::f_Kunde);
    QTest::keyClicks(kunde, QStringLiteral("1001"));
    QTest::keyClick(kunde, Qt::Key_Return);
    EXPECT_EQ(kunde->text(), QStringLiteral("Meier"));
    EXPECT_EQ(k->lbl_Ort->text(), QStringLiteral("01067 Dresden"));
    EXPECT_FALSE(k->Schnellkunde);

    // TOTAL opens the payment with the total; cancelled there and reopened for editing, the
    // sale stays as it is.
    dialoge.expectMessage(Kasse_Zahlung::abbruch_frage, forms::vbYes, Kasse_Zahlung::abbruch_titel);
    dialoge.expectMessage(Kasse_Zahlung::verkauf_frage, forms::vbNo,
                          Kasse_Zahlung::verkauf_frage_titel);
    QString gesamt, gegeben;
    {
        forms::ModalHookGuard hook([&](forms::Form &form) {
            auto &zahlung = dynamic_cast<Kasse_Zahlung &>(form);
            gesamt = zahlung.txt_Summe_Gesamt->text();
            gegeben = zahlung.txt_gegeben->text();
            zahlung.cmd_abbruch->click();
        });
        taste(Qt::Key_F12);
    }
    EXPECT_EQ(gesamt, QStringLiteral("5,07"));
    EXPECT_EQ(gegeben, QStringLiteral("5,07"));
    EXPECT_EQ(zeilen(k).size(), 2);
    EXPECT_TRUE(k->cmd_SPEICHERN->isEnabled());

    // Esc asks; No keeps the sale, Yes drops it and starts the next one.
    dialoge.expectMessage(Kasse::abbruch_frage, forms::vbNo);
    taste(Qt::Key_Escape);
    EXPECT_EQ(zeilen(k).size(), 2);
    dialoge.expectMessage(Kasse::abbruch_frage, forms::vbYes);
    taste(Qt::Key_Escape);
    EXPECT_EQ(k->artikelposition(), 1);
    EXPECT_EQ(k->txt_Summe->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(k->MSHFlexGrid1->TextMatrix(1, kasse::sp_Artikel).isEmpty());
    EXPECT_EQ(k->MSHFlexGrid1->TextMatrix(0, kasse::sp_Artikel), QStringLiteral("Artikel"));
    EXPECT_EQ(k->txtFields(kasse::f_Menge)->text(), QStringLiteral("1"));
    EXPECT_TRUE(k->SCAN_EINGABE.isEmpty());
    EXPECT_TRUE(dialoge.verify());
}

// The panel of a line shows its totals as money and the article's stock as an exact decimal,
// in the German form.
TEST_F(KasseFenster, DetailsZeigenBetraegeUndBestandDeutsch)
{
    artikel(QStringLiteral("4000000000003"), QStringLiteral("AR000003"),
            QStringLiteral("Kopierpapier"), 10.4706, 12.46);
    ASSERT_EQ(Public::Datenbank_schreiben(QStringLiteral(
                  "UPDATE Artikel SET Bestand = 1234.5 WHERE EAN = '4000000000003'")),
              QString());
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    QTest::keyClicks(k->Text1, QStringLiteral("AR000003"));
    QTest::keyClick(k->Text1, Qt::Key_Return);
    ASSERT_TRUE(k->Picture_Artikel_auswahl_individuell->isVisible());
    QLineEdit *menge = k->txtFields(kasse::f_Menge);
    menge->selectAll();
    QTest::keyClicks(menge, QStringLiteral("2"));
    QTest::keyClick(menge, Qt::Key_Return);
    // 2 x 12,46 = 24,92 gross; 24,92 / 1,19 = 20,9411... net.
    EXPECT_EQ(k->lbl_brutto->text().toStdString(), "24,92");
    EXPECT_EQ(k->lbl_netto->text().toStdString(), "20,94");
    EXPECT_EQ(k->lbl_Bestand_Gesamt->text().toStdString(), "1234,5");
}

// The panel's money boxes show what the till wrote in the German form with every place it has
// (without grouping, as the grid and the total do); what the cashier types is read by the one
// rule; TOTAL books each line's exact price, and the total the quantity times it (worked out
// here in ten-thousandths).
TEST_F(KasseFenster, GeldDeutschGezeigtUndGenauGebucht)
{
    artikel(QStringLiteral("4000000000011"), QStringLiteral("AR000011"), QStringLiteral("Weste"),
            20.94, 24.92);
    artikel(QStringLiteral("4000000000012"), QStringLiteral("AR000012"), QStringLiteral("Mantel"),
            1037.39, 1234.5);
    artikel(QStringLiteral("4000000000013"), QStringLiteral("AR000013"), QStringLiteral("Schraube"),
            10.084, 0);
    struct Fall
    {
        const char *nummer;
        const char *getippt; // keys into the gross box; nullptr: the article's price stays
        const char *nach_tippen; // the box then: one decimal comma, whichever key was pressed
        int menge;
        const char *brutto; // the gross box once the article is taken
        const char *gesamt; // the gross total box after the quantity
        const char *zelle; // the grid's gross price cell
        const char *zelle_netto; // the grid's net price cell
        qint64 brutto_preis; // the gross price the line books, in ten-thousandths
    };
    const Fall faelle[] = {
        {"AR000011", nullptr, nullptr, 1, "24,92", "24,92", "24,92", "20,94", 249200},
        // Its net price rounded once: 1234,50 / 1,19 = 1037,3949…
        {"AR000012", nullptr, nullptr, 2, "1234,50", "2469,00", "1234,50", "1037,39", 12345000},
        // A net price only: the gross is worked out of it (10,084 × 1,19 = 11,99996).
        {"AR000013", nullptr, nullptr, 2, "12,00", "24,00", "12,00", "10,08", 120000},
        {"AR000011", "25,10", "25,10", 1, "24,92", "24,92", "25,10", "21,09", 251000},
        {"AR000011", "24.92", "24,92", 3, "24,92", "74,76", "24,92", "20,94", 249200},
        {"AR000011", "1,234", "1,234", 1, "24,92", "24,92", "1,234", "1,04", 12340},
    };
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.nummer) + " " + (f.getippt ? f.getippt : "-"));
        QTest::keyClicks(k->Text1, QString::fromLatin1(f.nummer));
        QTest::keyClick(k->Text1, Qt::Key_Return);
        ASSERT_TRUE(k->Picture_Artikel_auswahl_individuell->isVisible());
        EXPECT_EQ(k->txtFields(kasse::f_VK_brutto)->text(), QString::fromUtf8(f.brutto));
        QLineEdit *menge = k->txtFields(kasse::f_Menge);
        menge->setFocus();
        menge->selectAll();
        QTest::keyClicks(menge, QString::number(f.menge));
        QTest::keyClick(menge, Qt::Key_Return);
        EXPECT_EQ(k->txtFields(kasse::f_Gesamt)->text(), QString::fromUtf8(f.gesamt));
        if (f.getippt) {
            QLineEdit *brutto = k->txtFields(kasse::f_VK_brutto);
            brutto->setFocus();
            brutto->selectAll();
            QTest::keyClicks(brutto, QString::fromUtf8(f.getippt));
            EXPECT_EQ(brutto->text(), QString::fromUtf8(f.nach_tippen));
        }
        taste(Qt::Key_F1);
        ASSERT_EQ(k->artikelposition(), 2);
        EXPECT_EQ(k->MSHFlexGrid1->TextMatrix(1, kasse::sp_brutto), QString::fromUtf8(f.zelle));
        EXPECT_EQ(k->MSHFlexGrid1->TextMatrix(1, kasse::sp_netto),
                  QString::fromUtf8(f.zelle_netto));
        ohne_druck_bezahlen();
        EXPECT_TRUE(dialoge.verify());
        ASSERT_EQ(k->artikelposition(), 1) << "booked";
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs = v.Execute(QStringLiteral("SELECT VK, VK_brutto, VK_GESAMT FROM Verkauf "
                                                     "WHERE ID = (SELECT MAX(ID) FROM Verkauf)"));
        ASSERT_FALSE(rs.Eof());
        const auto geld = [&rs](int i) {
            return text::Currency::fromVariant(rs.Fields(i).Value()).value().tenThousandths();
        };
        EXPECT_EQ(geld(1), f.brutto_preis);
        // The net unit price to four places: 12,00 / 1,19 = 10,0840 keeps the stored 10,084.
        EXPECT_EQ(geld(0), std::llround(double(f.brutto_preis) / 1.19));
        // The gross total: quantity times price, rounded to cents (half up).
        EXPECT_EQ(geld(2), (f.menge * f.brutto_preis + 50) / 100 * 100);
        v.Close();
    }
}

// The cashier clears the proposed quantity with Backspace and types the new one: the field
// shows one piece again at once, selected, so the typed digits replace it instead of following
// it ("3" stays 3 pieces, never 13).
TEST_F(KasseFenster, GeloeschteMengeWirdErsetzt)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    const struct
    {
        const char *getippt;
        const char *menge;
        const char *gesamt; // the quantity times 1,19
    } faelle[] = {{"3", "3", "3,57"}, {"12", "12", "14,28"}};
    int zeilen_vorher = 0;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.getippt);
        QTest::keyClicks(k->Text1, QStringLiteral("AR000002"));
        QTest::keyClick(k->Text1, Qt::Key_Return);
        ASSERT_TRUE(k->Picture_Artikel_auswahl_individuell->isVisible());
        QLineEdit *menge = k->txtFields(kasse::f_Menge);
        ASSERT_EQ(menge->text().toStdString(), "1");
        menge->setFocus();
        menge->end(false);
        QTest::keyClick(menge, Qt::Key_Backspace);
        EXPECT_EQ(menge->text().toStdString(), "1");
        QTest::keyClicks(menge, QString::fromLatin1(f.getippt));
        EXPECT_EQ(menge->text().toStdString(), f.menge);
        taste(Qt::Key_F1);
        ASSERT_EQ(zeilen(k).size(), zeilen_vorher + 1);
        EXPECT_EQ(zeilen(k).last().toStdString(),
                  std::string("Schulheft A4 ") + f.menge + ' ' + f.gesamt);
        ++zeilen_vorher;
    }
    EXPECT_TRUE(dialoge.verify());
}

// The rate a free-text line is booked with is the one the till shows: the shop's standard rate
// when the till opens, after a sale's end and after an abort, and the list follows the rate box.
TEST_F(KasseFenster, SatzfeldUndListeZeigenDenSelbenSatz)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    QLineEdit *satz = k->txtFields(kasse::f_MwSt);
    const auto gleich = [&](const char *erwartet, const char *wann) {
        EXPECT_EQ(satz->text(), QString::fromLatin1(erwartet)) << wann;
        EXPECT_EQ(k->Combo_MwST_Satz->currentText().trimmed(), QString::fromLatin1(erwartet))
            << wann;
    };
    gleich("19", "geöffnet");
    k->cmd_beende_Zahlung_Click();
    gleich("19", "nach dem Verkauf");
    dialoge.expectMessage(Kasse::abbruch_frage, forms::vbYes);
    taste(Qt::Key_Escape);
    gleich("19", "nach dem Abbruch");

    // An article at 7 %: the list shows the entry " 7"; a rate the list does not hold shows
    // none rather than another rate.
    QTest::keyClicks(k->Text1, QStringLiteral("AR000002"));
    QTest::keyClick(k->Text1, Qt::Key_Return);
    ASSERT_TRUE(k->Picture_Artikel_auswahl_individuell->isVisible());
    satz->setText(QStringLiteral("7"));
    k->txtFields_Click(kasse::f_MwSt);
    gleich("7", "7 %");
    satz->setText(QStringLiteral("16"));
    k->txtFields_Click(kasse::f_MwSt);
    EXPECT_EQ(k->Combo_MwST_Satz->currentIndex(), -1);
    EXPECT_TRUE(dialoge.verify());
}

// While a booking waits for the database, the till is painted again with its clock gone on,
// and a key pressed meanwhile waits: it reaches the till only once the wait is over.
TEST_F(KasseFenster, UhrGehtWaehrendDesWartensWeiter)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    k->Text1->setFocus();
    QApplication::processEvents();
    struct Malzaehler : QObject
    {
        int bilder = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            bilder += e->type() == QEvent::Paint;
            return false;
        }
    } zaehler;
    k->lbl_Uhrzeit->installEventFilter(&zaehler);
    uhr::setzen([] { return QDateTime(QDate(2026, 12, 20), QTime(10, 11, 12)); });
    QCoreApplication::postEvent(
        k->Text1, new QKeyEvent(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5")));
    QThread::msleep(ado::waitTickMs);
    forms::paintWhileWaiting();
    uhr::setzen({});
    EXPECT_EQ(k->lbl_Uhrzeit->text(), QStringLiteral("10:11:12"));
    EXPECT_GE(zaehler.bilder, 1);
    EXPECT_EQ(k->Text1->text(), QString());
    QApplication::processEvents();
    EXPECT_EQ(k->Text1->text(), QStringLiteral("5"));
    k->lbl_Uhrzeit->removeEventFilter(&zaehler);
    EXPECT_TRUE(dialoge.verify());
}

// A customer search opened from the till and closed again hands the scanner back: the till is
// the active window again, its entry cell has the focus and the next scan is charged.
TEST_F(KasseFenster, ScannerNachDerKundensuche)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    for (const bool uebernehmen : {true, false}) {
        SCOPED_TRACE(uebernehmen ? "übernommen" : "geschlossen");
        const int vorher = k->artikelposition();
        {
            forms::ModalHookGuard hook([uebernehmen](forms::Form &f) {
                auto &suche = dynamic_cast<KundenSuche &>(f);
                if (uebernehmen)
                    suche.cmd_uebernehmen->click();
                else
                    suche.Unload();
            });
            taste(Qt::Key_F3);
        }
        EXPECT_FALSE(forms::isInstanceLoaded<KundenSuche>());
        EXPECT_EQ(shell::aktives_modulfenster(), k);
        EXPECT_TRUE(k->isActiveWindow());
        scanner->senden("4006381333931\r\n");
        EXPECT_EQ(k->artikelposition(), vorher + 1);
    }
    EXPECT_TRUE(dialoge.verify());
}

// A window opened from the main window's menu and closed over the till leaves the till in front:
// it is the active window again, its entry cell has the focus and the next scan is charged.
TEST_F(KasseFenster, ScanNachEinemFensterAusDemMenue)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(scanner);
    Start_Form *haupt = forms::instance<Start_Form>();
    QAction *eintrag = haupt->menu(QStringLiteral("Menu_KundenVerwaltung"));
    ASSERT_TRUE(eintrag && eintrag->isEnabled());
    eintrag->trigger();
    ASSERT_TRUE(forms::isInstanceLoaded<Kundenverwaltung>());
    auto *kunden = forms::instance<Kundenverwaltung>();
    ASSERT_EQ(shell::aktives_modulfenster(), kunden);
    kunden->Unload();
    QTest::qWait(50);
    EXPECT_EQ(shell::aktives_modulfenster(), k);
    EXPECT_EQ(QApplication::focusWidget(), k->Text1);
    scanner->senden("4006381333931\r\n");
    EXPECT_EQ(zeilen(k), QStringList({QStringLiteral("Cola 0,5 l 1 1,50")}));
    EXPECT_TRUE(dialoge.verify());
}

// The ways a bar code reaches the till: from the scanner's port, or typed by a keyboard-wedge
// scanner into the box that has the focus, a key every few milliseconds and Enter.
enum class Scanweg { port, tastatur };

const Scanweg scanwege[] = {Scanweg::port, Scanweg::tastatur};

const char *name(Scanweg w)
{
    return w == Scanweg::port ? "Port" : "Tastatur";
}

// Three scans in a row with the detail panel in the way: each scan takes the open article as it
// stands and starts the next line, wherever the panel's focus is; no code becomes a name or a
// quantity.
TEST_F(KasseFenster, ScanUebernimmtDenOffenenArtikel)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(scanner);
    const int felder[] = {kasse::f_Bezeichnung, kasse::f_Menge, kasse::f_VK_brutto};
    for (const Scanweg weg : scanwege) {
        for (const int feld : felder) {
            SCOPED_TRACE(testing::Message() << name(weg) << " Feld " << feld);
            dialoge.expectMessage(Kasse::abbruch_frage, forms::vbYes);
            taste(Qt::Key_Escape);
            ASSERT_EQ(k->artikelposition(), 1);
            // The first scan, typed: the panel shows it (articles are not taken at once).
            QTest::keyClicks(k->Text1, QStringLiteral("4006381333931"));
            taste(Qt::Key_Return);
            ASSERT_TRUE(k->Picture_Artikel_auswahl_individuell->isVisible());
            ASSERT_EQ(k->txtFields(kasse::f_Bezeichnung)->text(), QStringLiteral("Cola 0,5 l"));
            const auto scannen = [&](const char *code) {
                k->txtFields(feld)->setFocus();
                if (weg == Scanweg::port) {
                    scanner->senden(QByteArray(code) + "\r\n");
                } else {
                    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(code));
                    taste(Qt::Key_Return);
                }
            };
            // From the port a found article is a line at once; typed, it waits in the panel
            // as the first did.
            const bool port = weg == Scanweg::port;
            scannen("4000000000002");
            EXPECT_EQ(zeilen(k).join(u'|'),
                      port ? QStringLiteral("Cola 0,5 l 1 1,50|Schulheft A4 1 1,19")
                           : QStringLiteral("Cola 0,5 l 1 1,50"));
            scannen("4006381333931");
            if (!port) {
                EXPECT_EQ(zeilen(k).join(u'|'),
                          QStringLiteral("Cola 0,5 l 1 1,50|Schulheft A4 1 1,19"));
                // The third article waits in the panel, untouched by the code before it.
                ASSERT_TRUE(k->Picture_Artikel_auswahl_individuell->isVisible());
                EXPECT_EQ(k->txtFields(kasse::f_Bezeichnung)->text(), QStringLiteral("Cola 0,5 l"));
                EXPECT_EQ(k->txtFields(kasse::f_Menge)->text(), QStringLiteral("1"));
                taste(Qt::Key_F1);
            }
            EXPECT_EQ(zeilen(k).join(u'|'),
                      QStringLiteral("Cola 0,5 l 1 1,50|Schulheft A4 1 1,19|Cola 0,5 l 1 1,50"));
            EXPECT_EQ(k->txt_Summe->text(), QStringLiteral("4,19"));
            EXPECT_FALSE(k->Picture_Artikel_auswahl_individuell->isVisible());
        }
    }
    EXPECT_TRUE(dialoge.verify());
}

// A free-text line in the panel (no article behind it) is the cashier's own: a scan refuses with
// a message and leaves the name as typed; Esc then closes the panel and the next scan is charged.
TEST_F(KasseFenster, ScanBeiFreitextWirdAbgewiesen)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(scanner);
    for (const Scanweg weg : scanwege) {
        SCOPED_TRACE(name(weg));
        // The sale given up before: the till is in front again, as the cashier left it.
        k->window()->activateWindow();
        QApplication::processEvents();
        {
            // Not found: the search window opens and is closed without an article.
            forms::ModalHookGuard hook([](forms::Form &f) { f.Unload(); });
            QTest::keyClicks(k->Text1, QStringLiteral("Geschenkband"), Qt::NoModifier, 60);
            QTest::keyClick(k->Text1, Qt::Key_Return);
        }
        QLineEdit *bezeichnung = k->txtFields(kasse::f_Bezeichnung);
        ASSERT_TRUE(k->Picture_Artikel_auswahl_individuell->isVisible());
        ASSERT_EQ(bezeichnung->text(), QStringLiteral("Geschenkband"));
        bezeichnung->setFocus();
        bezeichnung->end(false);
        dialoge.expectMessage(Kasse::scan_abgewiesen(QStringLiteral("4006381333931")), forms::vbOK,
                              Kasse::fenstername);
        if (weg == Scanweg::port) {
            scanner->senden("4006381333931\r\n");
        } else {
            QTest::keyClicks(bezeichnung, QStringLiteral("4006381333931"));
            QTest::keyClick(bezeichnung, Qt::Key_Return);
        }
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(bezeichnung->text(), QStringLiteral("Geschenkband"));
        EXPECT_TRUE(k->Picture_Artikel_auswahl_individuell->isVisible());
        EXPECT_EQ(k->artikelposition(), 1);
        QTest::keyClick(bezeichnung, Qt::Key_Escape);
        EXPECT_FALSE(k->Picture_Artikel_auswahl_individuell->isVisible());
        scanner->senden("4006381333931\r\n");
        EXPECT_EQ(zeilen(k), QStringList({QStringLiteral("Cola 0,5 l 1 1,50")}));
        dialoge.expectMessage(Kasse::abbruch_frage, forms::vbYes);
        QTest::keyClick(k->Text1, Qt::Key_Escape);
    }
    EXPECT_TRUE(dialoge.verify());
}

// A quantity is what a person types, within what one line can hold: a bar code typed slowly into
// the quantity, in the panel or over a taken line's quantity cell, is refused and sells nothing.
// A quantity at the bound is sold.
TEST_F(KasseFenster, MengeJenseitsDerGrenzeWirdAbgelehnt)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    QTest::keyClicks(k->Text1, QStringLiteral("AR000002"));
    taste(Qt::Key_Return);
    QLineEdit *menge = k->txtFields(kasse::f_Menge);
    menge->setFocus();
    menge->selectAll();
    QTest::keyClick(menge, Qt::Key_4);
    QTest::keyClicks(menge, QStringLiteral("012345000017"), Qt::NoModifier, 60);
    QTest::keyClick(menge, Qt::Key_Return, Qt::NoModifier, 60);
    const QString meldung =
        QStringLiteral("Im Feld \"Menge\" steht \"4012345000017\". Bitte geben Sie dort eine Zahl "
                       "von 0 bis 99999 ein.");
    dialoge.expectMessage(meldung, forms::vbOK, Kasse::fenstername);
    taste(Qt::Key_F1);
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(k->artikelposition(), 1);
    EXPECT_TRUE(k->Picture_Artikel_auswahl_individuell->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), menge);
    menge->selectAll();
    QTest::keyClick(menge, Qt::Key_9);
    QTest::keyClicks(menge, QStringLiteral("9999"), Qt::NoModifier, 60);
    taste(Qt::Key_F1);
    EXPECT_EQ(zeilen(k).join(u'|'), QStringLiteral("Schulheft A4 99999 118998,81"));

    // Over the taken line's quantity cell.
    k->MSHFlexGrid1->setRow(1);
    k->MSHFlexGrid1->setCol(kasse::sp_Menge);
    k->MSHFlexGrid1_RowColChange();
    ASSERT_TRUE(k->Text1->isVisible());
    k->Text1->selectAll();
    QTest::keyClick(k->Text1, Qt::Key_1);
    QTest::keyClicks(k->Text1, QStringLiteral("00000"), Qt::NoModifier, 60);
    dialoge.expectMessage(
        QStringLiteral("Im Feld \"Menge\" steht \"100000\". Bitte geben Sie dort eine Zahl von 0 "
                       "bis 99999 ein."),
        forms::vbOK, Kasse::fenstername);
    QTest::keyClick(k->Text1, Qt::Key_Return, Qt::NoModifier, 60);
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(zeilen(k).join(u'|'), QStringLiteral("Schulheft A4 99999 118998,81"));
}

// A code scanned (from the port or typed into the entry cell) while another program holds the
// database file locked even for reading (the bound made small here): the till says so in the
// booking's words, takes no line and opens no panel; the next scan, once the lock is gone, is
// charged.
TEST_F(KasseFenster, ScanBeiGesperrterDatei)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(scanner);
    for (const Scanweg weg : scanwege) {
        SCOPED_TRACE(name(weg));
        dialoge.expectMessage(
            QStringLiteral("Der Artikel konnte nicht gesucht werden. Es wurde keine Zeile "
                           "übernommen. Ein anderer Arbeitsplatz hält die benötigten Daten zu "
                           "lange gesperrt. Bitte warten Sie einen Moment und versuchen Sie es "
                           "dann erneut."),
            forms::vbOK, Kasse::fenstername);
        {
            sqlite3 *andere = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(Public::DB_Pfad).constData(), &andere),
                      SQLITE_OK);
            const auto schliessen = qScopeGuard([andere] { sqlite3_close(andere); });
            ASSERT_EQ(sqlite3_exec(andere, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                      SQLITE_OK);
            const ado::WaitBound kurz(std::chrono::milliseconds(300));
            if (weg == Scanweg::port) {
                scanner->senden("4006381333931\r\n");
            } else {
                QTest::keyClicks(k->Text1, QStringLiteral("4006381333931"));
                taste(Qt::Key_Return);
            }
        }
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(k->artikelposition(), 1);
        EXPECT_TRUE(k->txtFields(kasse::f_Bezeichnung)->text().isEmpty());
        // No empty panel is left to take the next scan as its name: the entry cell waits.
        EXPECT_FALSE(k->Picture_Artikel_auswahl_individuell->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), k->Text1);
        scanner->senden("4006381333931\r\n");
        EXPECT_EQ(zeilen(k), QStringList({QStringLiteral("Cola 0,5 l 1 1,50")}));
        EXPECT_TRUE(dialoge.verify());
        dialoge.expectMessage(Kasse::abbruch_frage, forms::vbYes);
        taste(Qt::Key_Escape);
    }
}

// An unknown code from the port opens the article search; closed without an article, it leaves
// no empty panel behind: the next scan is charged.
TEST_F(KasseFenster, UnbekannterScanOhneAuswahlLaesstKeinPanel)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(scanner);
    bool gesucht = false;
    {
        forms::ModalHookGuard hook([&gesucht](forms::Form &f) {
            gesucht = dynamic_cast<Artikelsuche *>(&f) != nullptr;
            f.Unload();
        });
        scanner->senden("4999999999999\r\n");
    }
    EXPECT_TRUE(gesucht);
    EXPECT_FALSE(k->Picture_Artikel_auswahl_individuell->isVisible());
    EXPECT_EQ(k->artikelposition(), 1);
    scanner->senden("4006381333931\r\n");
    EXPECT_EQ(zeilen(k), QStringList({QStringLiteral("Cola 0,5 l 1 1,50")}));
    EXPECT_TRUE(dialoge.verify());
}

// TOTAL books the sale through the payment window: a failing statement rolls everything back,
// says so once and keeps the sale in the till with the payment window open; the second attempt
// books it whole and the till starts the next sale. A shortfall paid in cash is refused.
TEST_F(KasseFenster, TotalBuchtGanzOderGarNicht)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    scanner->senden("4006381333931\r\n");
    scanner->senden("4000000000002\r\n");
    ASSERT_EQ(zeilen(k).size(), 2);

    dialoge.expectMessage(Kasse_Zahlung::fehlbetrag_hinweis, forms::vbOK, Kasse_Zahlung::titel);
    dialoge.expectMessage(kasse::buchung_fehlgeschlagen, forms::vbOK, Kasse::fenstername);
    bool total_waehrend_buchung = true;
    {
        forms::ModalHookGuard hook([&](forms::Form &form) {
            auto &zahlung = dynamic_cast<Kasse_Zahlung &>(form);
            zahlung.Combo_Kasse_Zahlung_Druck_art->setCurrentText(
                QStringLiteral("ohne DRUCK abschließen"));
            zahlung.txt_gegeben->setText(QStringLiteral("1,00"));
            zahlung.cmd_drucken->click(); // a cash shortfall: refused
            zahlung.txt_gegeben->setText(QStringLiteral("1.234,56"));
            EXPECT_EQ(zahlung.txt_Wechselgeld->text(), QStringLiteral("1231,87"));
            total_waehrend_buchung = k->cmd_SPEICHERN->isEnabled();
            ado::setExecuteProbe([](const QString &sql) {
                if (sql.startsWith(QLatin1String("INSERT INTO Verkauf")))
                    throw ado::Error(ado::hr::Fail, QStringLiteral("Platte voll"));
            });
            zahlung.cmd_drucken->click();
            ado::setExecuteProbe({});
            EXPECT_TRUE(zahlung.isVisible());
            EXPECT_EQ(zeilen(k).size(), 2);
            zahlung.cmd_drucken->click();
        });
        taste(Qt::Key_F12);
    }
    EXPECT_FALSE(total_waehrend_buchung);
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(zaehlen("Verkauf"), 2);
    EXPECT_EQ(zaehlen("Rechnung"), 1);
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Zahlung_gegeben FROM Rechnung")),
              QStringLiteral("1234.56"));
    // The cash taken is the total, not the note handed over.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT SUM(Betrag) FROM Bareingang WHERE "
                                                       "Anlass = 'Verkauf'")),
              QStringLiteral("2,69"));
    EXPECT_EQ(k->lbl_Rechnungsnummer->text(), QStringLiteral("1"));
    EXPECT_EQ(k->artikelposition(), 1);
    EXPECT_EQ(k->txt_Summe->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(k->cmd_SPEICHERN->isEnabled());
}

// TOTAL with the customer field emptied while the database does not answer the walk-in look-up:
// the till says so in the booking's words and books nothing, the payment window stays; the next
// try books the sale on the walk-in customer.
TEST_F(KasseFenster, SchnellkundeOhneAntwortBuchtNichts)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    const QString schnellkunde = Public::Datenbank_Abfrage(
        QStringLiteral("SELECT ID FROM Kunden WHERE Name = 'Schnellkunde'"));
    ASSERT_FALSE(schnellkunde.isEmpty());
    scanner->senden("4006381333931\r\n");
    ASSERT_EQ(zeilen(k).size(), 1);
    k->txtFields(kasse::f_Kunde_ID)->clear();
    dialoge.expectMessage(kasse::buchung_server_weg, forms::vbOK, Kasse::fenstername);
    int rechnungen_ohne_antwort = -1;
    {
        forms::ModalHookGuard hook([&](forms::Form &form) {
            auto &zahlung = dynamic_cast<Kasse_Zahlung &>(form);
            zahlung.Combo_Kasse_Zahlung_Druck_art->setCurrentText(
                QStringLiteral("ohne DRUCK abschließen"));
            // The walk-in customer's stored ID is read, and the connection is gone.
            ado::setExecuteProbe([](const QString &sql) {
                if (sql.contains(QLatin1String("Value_Wert FROM configs"))) {
                    ado::Error weg(ado::hr::Fail, QStringLiteral("Verbindung verloren"));
                    weg.serverCode = 2013;
                    throw weg;
                }
            });
            zahlung.cmd_drucken->click();
            ado::setExecuteProbe({});
            EXPECT_TRUE(zahlung.isVisible());
            rechnungen_ohne_antwort = zaehlen("Rechnung");
            zahlung.cmd_drucken->click();
        });
        taste(Qt::Key_F12);
    }
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(rechnungen_ohne_antwort, 0);
    EXPECT_EQ(zaehlen("Rechnung"), 1);
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Ku_ID FROM Rechnung")),
              schnellkunde);
}

// The answer to TOTAL's booking lost, and no way to look it up: the cashier is told so and takes
// the sale back into the till; then a second article is added and TOTAL pressed again. The till
// looks up the old booking first. Stored after all: it says that the sale as it stood was stored
// under its number and that the change was not, takes those numbers and books nothing more, and
// the payment is not asked again. Not stored: it says so, and the sale as it stands now is paid
// and booked, once.
TEST_F(KasseFenster, GeaenderterVerkaufNachVerlorenerAntwort)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    for (const bool gespeichert : {true, false}) {
        SCOPED_TRACE(gespeichert ? "gespeichert" : "nicht gespeichert");
        const int rechnungen = zaehlen("Rechnung"), verkauf = zaehlen("Verkauf");
        scanner->senden("4006381333931\r\n");
        VerloreneAntwort verloren(gespeichert);
        dialoge.expectMessage(Public::buchung_ausgang_unbekannt_text, forms::vbOK,
                              Kasse::fenstername);
        dialoge.expectMessage(Kasse_Zahlung::abbruch_frage, forms::vbYes,
                              Kasse_Zahlung::abbruch_titel);
        dialoge.expectMessage(Kasse_Zahlung::verkauf_frage, forms::vbNo,
                              Kasse_Zahlung::verkauf_frage_titel);
        {
            forms::ModalHookGuard hook([&](forms::Form &form) {
                auto &zahlung = dynamic_cast<Kasse_Zahlung &>(form);
                zahlung.Combo_Kasse_Zahlung_Druck_art->setCurrentText(
                    QStringLiteral("ohne DRUCK abschließen"));
                zahlung.cmd_drucken->click();
                EXPECT_TRUE(zahlung.isVisible());
                zahlung.cmd_abbruch->click();
            });
            taste(Qt::Key_F12);
        }
        verloren.wieder_da();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(zaehlen("Rechnung"), rechnungen + (gespeichert ? 1 : 0));
        EXPECT_FALSE(k->verkauf_ist_gebucht());

        scanner->senden("4000000000002\r\n");
        ASSERT_EQ(zeilen(k).size(), 2);
        bool bezahlt = false;
        if (gespeichert) {
            dialoge.expectMessage(kasse::schon_gespeichert_text(rechnungen + 1), forms::vbOK,
                                  Kasse::fenstername);
        } else {
            dialoge.expectMessage(kasse::nicht_gespeichert_text, forms::vbOK, Kasse::fenstername);
        }
        bezahlt = ohne_druck_bezahlen();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(bezahlt, !gespeichert);
        EXPECT_EQ(zaehlen("Rechnung"), rechnungen + 1);
        EXPECT_EQ(zaehlen("Verkauf"), verkauf + (gespeichert ? 1 : 2));
        EXPECT_EQ(Public::Datenbank_Abfrage(
                      QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE Rechnung_Nr = ?"),
                      {rechnungen + 1}),
                  gespeichert ? QStringLiteral("1") : QStringLiteral("2"));
        if (gespeichert) {
            // The stored sale's numbers; locked until "Neu".
            EXPECT_TRUE(k->verkauf_ist_gebucht());
            EXPECT_EQ(k->lbl_Rechnungsnummer->text(), QString::number(rechnungen + 1));
            EXPECT_FALSE(k->cmd_SPEICHERN->isEnabled());
            ASSERT_TRUE(k->cmd_neu_Verkaufsvorgang->isEnabled());
            k->cmd_neu_Verkaufsvorgang->click();
        }
        EXPECT_EQ(k->artikelposition(), 1);
    }
}

// The answer to TOTAL's booking lost after the server stored the sale, and no way to look it
// up: the cashier is told so and presses pay again on the unchanged sale. The booking finds the
// sale stored under its key: the cashier hears so with its invoice number, nothing is booked
// twice, and the till is emptied for the next sale.
TEST_F(KasseFenster, UnveraenderterVerkaufNachVerlorenerAntwort)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Rechnung (Rechnung_Nr, Mandant_ID) VALUES (12, 1)")),
              QString());
    const int rechnungen = zaehlen("Rechnung"), verkauf = zaehlen("Verkauf");
    scanner->senden("4006381333931\r\n");
    dialoge.expectMessage(Public::buchung_ausgang_unbekannt_text, forms::vbOK, Kasse::fenstername);
    dialoge.expectMessage(QStringLiteral("Der Verkauf war bereits gespeichert (Rechnung 13)"),
                          forms::vbOK, Kasse::fenstername);
    bool zweiter_versuch_offen = false;
    {
        forms::ModalHookGuard hook([&](forms::Form &form) {
            auto &zahlung = dynamic_cast<Kasse_Zahlung &>(form);
            zahlung.Combo_Kasse_Zahlung_Druck_art->setCurrentText(
                QStringLiteral("ohne DRUCK abschließen"));
            {
                VerloreneAntwort verloren(true);
                zahlung.cmd_drucken->click();
                EXPECT_TRUE(verloren.verloren());
            }
            zweiter_versuch_offen = zahlung.isVisible();
            zahlung.cmd_drucken->click();
        });
        taste(Qt::Key_F12);
    }
    EXPECT_TRUE(dialoge.verify());
    EXPECT_TRUE(zweiter_versuch_offen);
    EXPECT_EQ(zaehlen("Rechnung"), rechnungen + 1);
    EXPECT_EQ(zaehlen("Verkauf"), verkauf + 1);
    EXPECT_EQ(Public::Datenbank_Abfrage(
                  QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE Rechnung_Nr = 13")),
              QStringLiteral("1"));
    EXPECT_FALSE(k->verkauf_ist_gebucht());
    EXPECT_EQ(k->artikelposition(), 1);
    EXPECT_EQ(k->lbl_Rechnungsnummer->text(), QStringLiteral("13"));
}

} // namespace

// A credit number typed into the entry line, or the key panel's credit key after it, opens the
// credit search on it; no article is looked up and the code stays in the line.
TEST_F(KasseFenster, KreditnummerOeffnetKreditsuche)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    const std::pair<const char *, std::function<void()>> wege[] = {
        {"Eingabezeile",
         [k] {
             k->cmd_suche_artikel_neu_Click();
         }},
        {"Kredittaste",
         [k] {
             k->Kreditverkauf_aufloesen->click();
         }},
    };
    for (const auto &[weg, ausloesen] : wege) {
        SCOPED_TRACE(weg);
        k->SCAN_EINGABE = QStringLiteral("-kr7");
        ausloesen();
        ASSERT_TRUE(forms::isInstanceLoaded<Kredit_suche>());
        auto *suche = forms::instance<Kredit_suche>();
        EXPECT_EQ(suche->Suchfeld->text(), QStringLiteral("1-01-KR7"));
        EXPECT_EQ(suche->combo_Suche->currentText(), QStringLiteral("Kreditnummer"));
        EXPECT_EQ(k->SCAN_EINGABE, QStringLiteral("-kr7"));
        EXPECT_TRUE(zeilen(k).isEmpty());
        suche->Unload();
    }
}

// A sale on credit through the till's windows: 2,69 due, 1,00 given. The question names the
// 1,69 missing, nothing is given back, 1,00 is cash received and -1,69 stays open as the credit.
// Found again by its number, the open 1,69 is offered as paid: Enter settles it in cash.
TEST_F(KasseFenster, KreditverkaufUndAbzahlen)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    scanner->senden("4006381333931\r\n"); // 1,50
    scanner->senden("4000000000002\r\n"); // 1,19
    QLineEdit *name = k->txtFields(kasse::f_Kunde);
    QTest::keyClicks(name, QStringLiteral("1001"));
    QTest::keyClick(name, Qt::Key_Return);
    dialoge.expectMessage(QStringLiteral("Soll der Fehlbetrag von 1,69 als Kredit für den Kunden "
                                         "übernommen werden?"),
                          forms::vbYes, QStringLiteral("Kredit anlegen"));
    dialoge.expectMessage(
        QStringLiteral("Der offene Betrag wurde als Kredit angelegt. Der Kreditbetrag kann später "
                       "in der [Kasse] oder in den [Zahlungseingängen] gefunden und aufgelöst "
                       "werden unter:\r\rKreditnummer: 1-01-KR1\r\roder unter:\r\r"
                       "Rechnungsnummer: 1\r\rDer Zahlung Status bleibt für diesen Verkauf offen "
                       "und kann nach vollständiger Zahlung ebenfalls im Modul Zahlungseingänge "
                       "gebucht werden."));
    {
        forms::ModalHookGuard hook([&](forms::Form &form) {
            auto &z = dynamic_cast<Kasse_Zahlung &>(form);
            z.Kreditverkauf->click();
            z.Combo_Kasse_Zahlung_Druck_art->setCurrentText(
                QStringLiteral("ohne DRUCK abschließen"));
            z.txt_gegeben->setText(QStringLiteral("1,00"));
            z.cmd_drucken->click();
        });
        taste(Qt::Key_F12);
    }
    EXPECT_TRUE(dialoge.verify());
    const auto wert = [](const char *sql) {
        return Public::Datenbank_Abfrage(QString::fromUtf8(sql));
    };
    const char *bar = "SELECT SUM(Betrag) FROM Bareingang WHERE Rechnung_Nr = 1";
    EXPECT_EQ(wert("SELECT Kreditsumme FROM Rechnung"), QStringLiteral("-1,69"));
    EXPECT_EQ(wert("SELECT Zahlung_Wechselgeld FROM Rechnung"), QStringLiteral("0.00"));
    EXPECT_EQ(wert("SELECT Zahlung_Status FROM Rechnung"), QStringLiteral("OFFEN"));
    EXPECT_EQ(wert(bar), QStringLiteral("1"));

    Kredit_suche::recht_pruefen = [] {
        return true;
    };
    k->SCAN_EINGABE = QStringLiteral("-kr1");
    k->cmd_suche_artikel_neu_Click();
    ASSERT_TRUE(forms::isInstanceLoaded<Kredit_suche>());
    auto *suche = forms::instance<Kredit_suche>();
    EXPECT_EQ(suche->Restkreditsumme->text(), QStringLiteral("1,69"));
    EXPECT_EQ(suche->txt_bezahlt->text(), QStringLiteral("1,69"));
    dialoge.expectMessage(QStringLiteral("Es wurden 1,69 € bar kassiert und gebucht.\r\rDer "
                                         "Kredit ist damit vollständig bezahlt."),
                          forms::vbOK, Kredit_suche::meldungstitel);
    QTest::keyClick(suche->txt_bezahlt, Qt::Key_Return);
    Kredit_suche::recht_pruefen = {};
    EXPECT_FALSE(forms::isInstanceLoaded<Kredit_suche>());
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(wert("SELECT Kreditsumme FROM Rechnung"), QStringLiteral("0"));
    EXPECT_EQ(wert("SELECT Zahlung_Status FROM Rechnung"), QStringLiteral("GEBUCHT"));
    // 1,00 at the sale and the 1,69 now: the sale's 2,69.
    EXPECT_EQ(wert(bar), QStringLiteral("2,69"));
}

// The money panel of the payment window: the first coin or note replaces the amount the till
// filled in, later ones add, in "-" mode subtract; the change follows. The country decides the
// coins and notes. The window opens over the till, right of its edge and below its head.
TEST_F(KasseFenster, ZahlungMitMuenzenUndScheinen)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    scanner->senden("4006381333931\r\n");
    const QString land = Public::Programm_Land;
    struct Fall
    {
        const char *land;
        std::vector<int> muenzen, scheine;
    };
    const Fall faelle[] = {
        {"", {5, 10, 20, 50, 100, 200}, {500, 1000, 2000, 5000, 10000, 20000}},
        {"Schweiz", {5, 10, 20, 50, 100, 200}, {1000, 2000, 5000, 10000, 20000}},
        {"Österreich", {}, {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.land);
        Public::Programm_Land = QString::fromUtf8(f.land);
        std::vector<int> muenzen, scheine;
        QString gegeben, zurueck, schein_text;
        QPoint ecke;
        QSize rahmen;
        {
            forms::ModalHookGuard hook([&](forms::Form &form) {
                auto &z = dynamic_cast<Kasse_Zahlung &>(form);
                for (int i : z.Image_money_coin.indices())
                    if (i != 0 && z.Image_money_coin(i)->isVisible())
                        muenzen.push_back(i);
                for (int i : z.Image_money_paper.indices())
                    if (i != 0 && z.Image_money_paper(i)->isVisible())
                        scheine.push_back(i);
                ecke = z.pos();
                rahmen = z.frameGeometry().size();
                if (!scheine.empty()) {
                    schein_text = z.Image_money_paper(scheine.front())->text();
                    z.Image_money_paper(scheine.front())->click();
                    z.Image_money_coin(50)->click();
                    z.cmd_money_minus->click();
                    z.Image_money_coin(10)->click();
                    EXPECT_TRUE(z.minus_modus());
                }
                gegeben = z.txt_gegeben->text();
                zurueck = z.txt_Wechselgeld->text();
                z.cmd_abbruch->click();
            });
            dialoge.expectMessage(Kasse_Zahlung::abbruch_frage, forms::vbYes,
                                  Kasse_Zahlung::abbruch_titel);
            dialoge.expectMessage(Kasse_Zahlung::verkauf_frage, forms::vbNo,
                                  Kasse_Zahlung::verkauf_frage_titel);
            taste(Qt::Key_F12);
            EXPECT_TRUE(dialoge.verify());
        }
        EXPECT_EQ(muenzen, f.muenzen);
        EXPECT_EQ(scheine, f.scheine);
        // At its place over the till, pushed only as far as the screen needs.
        const QRect frei = k->screen()->availableGeometry();
        EXPECT_EQ(ecke,
                  forms::keepInside(
                      QRect(k->mapToGlobal(QPoint(forms::twips(1995), forms::twips(2165))), rahmen),
                      frei));
        EXPECT_TRUE(frei.contains(QRect(ecke, rahmen).topLeft()));
        if (scheine.empty()) {
            EXPECT_EQ(gegeben, QStringLiteral("1,50"));
            EXPECT_EQ(zurueck, QStringLiteral("0,00"));
        } else if (scheine.front() == 500) {
            EXPECT_EQ(schein_text, QStringLiteral("5 €"));
            EXPECT_EQ(gegeben, QStringLiteral("5,4"));
            EXPECT_EQ(zurueck, QStringLiteral("3,90"));
        } else {
            EXPECT_EQ(schein_text, QStringLiteral("10 Fr."));
            EXPECT_EQ(gegeben, QStringLiteral("10,4"));
            EXPECT_EQ(zurueck, QStringLiteral("8,90"));
        }
    }
    Public::Programm_Land = land;
}

// A total too long for the boxes' large figures shows whole, in smaller ones: the till's total
// and the payment window's total, given and change cut no leading digit.
TEST_F(KasseFenster, LangeBetraegeStehenGanzDa)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    // A typed price is a cash line at once.
    QTest::keyClicks(k->Text1, QStringLiteral("999999999999,99"));
    taste(Qt::Key_Return);
    const QString summe = QStringLiteral("999999999999,99");
    ASSERT_EQ(k->txt_Summe->text(), summe);
    const auto ganz_sichtbar = [](const QWidget *box, const QString &text, int rand) {
        return QFontMetrics(box->font()).horizontalAdvance(text)
            <= box->contentsRect().width() - rand;
    };
    EXPECT_TRUE(ganz_sichtbar(k->txt_Summe, summe, 0));
    QString gesamt, gegeben, zurueck;
    bool gesamt_ganz = false, gegeben_ganz = false, zurueck_ganz = false;
    {
        forms::ModalHookGuard hook([&](forms::Form &form) {
            auto &z = dynamic_cast<Kasse_Zahlung &>(form);
            // Given a cent too little: the change is negative and long too.
            z.txt_gegeben->setText(QStringLiteral("999999999999,98"));
            gesamt = z.txt_Summe_Gesamt->text();
            gegeben = z.txt_gegeben->text();
            zurueck = z.txt_Wechselgeld->text();
            gesamt_ganz = ganz_sichtbar(z.txt_Summe_Gesamt, gesamt, 0);
            // The box's frame and its margin of two pixels a side take room of their own.
            gegeben_ganz = ganz_sichtbar(
                z.txt_gegeben, gegeben,
                2 * z.txt_gegeben->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4);
            z.txt_gegeben->setText(QStringLiteral("-99999999999,99"));
            zurueck = z.txt_Wechselgeld->text();
            zurueck_ganz = ganz_sichtbar(z.txt_Wechselgeld, zurueck, 0);
            z.cmd_abbruch->click();
        });
        dialoge.expectMessage(Kasse_Zahlung::abbruch_frage, forms::vbYes,
                              Kasse_Zahlung::abbruch_titel);
        dialoge.expectMessage(Kasse_Zahlung::verkauf_frage, forms::vbNo,
                              Kasse_Zahlung::verkauf_frage_titel);
        taste(Qt::Key_F12);
    }
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(gesamt, summe);
    EXPECT_TRUE(gesamt_ganz);
    EXPECT_EQ(gegeben, QStringLiteral("999999999999,98"));
    EXPECT_TRUE(gegeben_ganz);
    EXPECT_EQ(zurueck, QStringLiteral("-1099999999999,98"));
    EXPECT_TRUE(zurueck_ganz);
}

// Every caption of the payment window stands out from the background behind it: light on the
// dark upper part ("Zahlungsart", "Gesamt:"), dark on the light lower part, in both skins.
TEST_F(KasseFenster, ZahlungsfensterSchriftHebtSichVomHintergrundAb)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    scanner->senden("4006381333931\r\n");
    auto &skin = kasse::umgebung().branchen_skin;
    const auto vorher = skin;
    for (const char *haut : {"", "limora.skin"}) {
        SCOPED_TRACE(haut);
        skin = [haut] {
            return QString::fromUtf8(haut);
        };
        QStringList zu_schwach;
        QColor zahlungsart_schrift;
        {
            forms::ModalHookGuard hook([&](forms::Form &form) {
                auto &z = dynamic_cast<Kasse_Zahlung &>(form);
                const QImage bild = z.grab().toImage();
                for (QLabel *l : z.findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
                    const QColor schrift = l->palette().color(QPalette::WindowText);
                    // The background at the label's top-left corner, above its text.
                    const int grund = qGray(bild.pixel(l->geometry().topLeft()));
                    if (l->text() == QLatin1String("Zahlungsart"))
                        zahlungsart_schrift = schrift;
                    if (std::abs(qGray(schrift.rgb()) - grund) < 100)
                        zu_schwach << l->text();
                }
                z.cmd_abbruch->click();
            });
            dialoge.expectMessage(Kasse_Zahlung::abbruch_frage, forms::vbYes,
                                  Kasse_Zahlung::abbruch_titel);
            dialoge.expectMessage(Kasse_Zahlung::verkauf_frage, forms::vbNo,
                                  Kasse_Zahlung::verkauf_frage_titel);
            taste(Qt::Key_F12);
            EXPECT_TRUE(dialoge.verify());
        }
        EXPECT_EQ(zu_schwach.join(u'|').toStdString(), "");
        EXPECT_EQ(zahlungsart_schrift, QColor(Qt::white));
    }
    skin = vorher;
}

// "BON": the booked sale's receipt is previewed with the till's invoice number and the
// customer shown on the till; closing it leaves the till empty for the next sale.
TEST_F(KasseFenster, BonNachDerBuchung)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    scanner->senden("4006381333931\r\n");
    scanner->senden("4006381333931\r\n");
    QLineEdit *name = k->txtFields(kasse::f_Kunde);
    QTest::keyClicks(name, QStringLiteral("1001"));
    QTest::keyClick(name, Qt::Key_Return);
    QString nummer, kunde, kunde_auf_kasse, strasse, summe, zahlungsart;
    {
        forms::ModalHookGuard hook([&](forms::Form &form) {
            if (auto *z = qobject_cast<Kasse_Zahlung *>(&form)) {
                kunde_auf_kasse = k->txtFields(7)->text();
                z->Combo_Kasse_Zahlung_Druck_art->setCurrentText(QStringLiteral("BON"));
                z->txt_gegeben->setText(QStringLiteral("5,00"));
                z->cmd_drucken->click();
                return;
            }
            auto &bon = dynamic_cast<DataReport_Kassenbon_0001 &>(form);
            const auto text = [&bon](const char *bereich, const char *name) {
                return bon.Sections(QLatin1String(bereich)).Controls(QLatin1String(name)).Caption();
            };
            nummer = text("Kopfteil", "Rechnungsnummer");
            kunde = text("Kopfteil", "Empfaenger_Name");
            strasse = text("Kopfteil", "Empfaenger_Strasse");
            zahlungsart = text("Fuss", "Zahlungsart");
            summe = text("Fuss", "netto_A");
            bon.Unload();
        });
        taste(Qt::Key_F12);
    }
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(nummer, QStringLiteral("1"));
    EXPECT_EQ(kunde_auf_kasse, QStringLiteral("Meier"));
    EXPECT_EQ(kunde, kunde_auf_kasse);
    EXPECT_EQ(strasse, QStringLiteral("Ringstr. 2"));
    EXPECT_EQ(zahlungsart, QStringLiteral("BAR"));
    EXPECT_EQ(summe, QStringLiteral("2,52"));
    EXPECT_EQ(k->artikelposition(), 1);
    EXPECT_FALSE(forms::isInstanceLoaded<DataReport_Kassenbon_0001>());
}

// "Rechnung": the booked sale's invoice is rendered as a PDF and shown modally in the viewer.
TEST_F(KasseFenster, RechnungAlsPdfNachDerBuchung)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    scanner->senden("4000000000002\r\n");
    int seiten = 0;
    QString datei;
    {
        forms::ModalHookGuard hook([&](forms::Form &form) {
            if (auto *z = qobject_cast<Kasse_Zahlung *>(&form)) {
                z->Combo_Kasse_Zahlung_Druck_art->setCurrentText(QStringLiteral("Rechnung"));
                EXPECT_TRUE(z->Rechnungsverwaltung_Formular->isVisibleTo(z));
                z->txt_gegeben->setText(QStringLiteral("2,00"));
                z->cmd_drucken->click();
                return;
            }
            auto &viewer = dynamic_cast<PDF_VIEWER &>(form);
            seiten = viewer.dokument()->pageCount();
            datei = viewer.lbl_pdf_file->text();
            viewer.Unload();
        });
        taste(Qt::Key_F12);
    }
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(seiten, 1);
    EXPECT_TRUE(datei.endsWith(QLatin1String(".pdf"))) << datei.toStdString();
    EXPECT_EQ(k->artikelposition(), 1);
}

// The quick article keys from the till's button: a press sells the key's article, also when
// its label holds a "[" of its own; the window closes unless it is asked to stay.
TEST_F(KasseFenster, SchnellartikelVerkaufen)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    const QString heft =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Artikel WHERE Artikel_Nr = ?"),
                                  {QStringLiteral("AR000002")});
    kasse::schnellartikel_belegen(7, 0, QStringLiteral("[1] Heft"), heft);
    k->cmd_Kasse_schnell_artikel_uebersicht->click();
    ASSERT_TRUE(forms::isInstanceLoaded<Kasse_schnell_artikel_uebersicht>());
    auto *w = forms::instance<Kasse_schnell_artikel_uebersicht>();
    EXPECT_FALSE(w->Picture_edit->isVisibleTo(w));
    EXPECT_EQ(w->cmd_schnellwahltaste(7)->text(), QStringLiteral("[1] Heft"));
    EXPECT_EQ(w->cmd_schnellwahltaste(8)->toolTip(),
              QStringLiteral("Schnellwahltaste ist noch frei"));

    w->cmd_schnellwahltaste(8)->click(); // free: nothing
    EXPECT_EQ(zeilen(k).size(), 0);
    w->Check_Art_Schnellwahl_fenster_offen_lassen->click();
    w->cmd_schnellwahltaste(7)->click();
    EXPECT_EQ(zeilen(k), QStringList {QStringLiteral("Schulheft A4 1 1,19")});
    ASSERT_TRUE(forms::isInstanceLoaded<Kasse_schnell_artikel_uebersicht>());
    w->Check_Art_Schnellwahl_fenster_offen_lassen->click();
    w->cmd_schnellwahltaste(7)->click();
    EXPECT_EQ(zeilen(k).size(), 2);
    EXPECT_FALSE(forms::isInstanceLoaded<Kasse_schnell_artikel_uebersicht>());
    EXPECT_TRUE(dialoge.verify());
}

// Binding in the assignment mode: the article search hands the article back, the label is
// asked (a comma becomes a point); clearing and renaming a category.
TEST_F(KasseFenster, SchnellartikelBelegen)
{
    starten();
    auto *w = Kasse_schnell_artikel_uebersicht::zeigen(-1);
    EXPECT_TRUE(w->Picture_edit->isVisibleTo(w));
    w->cmd_schnellwahltaste_Kategorie(3)->click();
    w->cmd_schnellwahltaste(17)->click();
    EXPECT_EQ(w->lbl_akt_schnellwahltaste->text(), QStringLiteral("17"));

    dialoge.expectMessage(Kasse_schnell_artikel_uebersicht::belegen_frage, forms::vbYes,
                          Kasse_schnell_artikel_uebersicht::belegen_titel);
    dialoge.expectInput(QStringLiteral("1,5 kg"), Kasse_schnell_artikel_uebersicht::name_frage,
                        Kasse_schnell_artikel_uebersicht::name_titel);
    dialoge.expectMessage(Kasse_schnell_artikel_uebersicht::verknuepft(QStringLiteral("1.5 kg")));
    {
        forms::ModalHookGuard hook([](forms::Form &suche) {
            // The search's take-over for this caller.
            forms::instance<Kasse_schnell_artikel_uebersicht>()->artikel_uebernehmen(
                QStringLiteral("Cola 0,5 l"), QStringLiteral("1"));
            suche.Unload();
        });
        w->schnellwahltaste_aendern->click();
    }
    EXPECT_EQ(w->cmd_schnellwahltaste(17)->text(), QStringLiteral("1.5 kg"));
    EXPECT_EQ(w->cmd_schnellwahltaste(17)->toolTip(), QStringLiteral("Artikel: 1.5 kg [1]"));
    EXPECT_EQ(kasse::schnellartikel_lesen(17, 3).id, QStringLiteral("1"));

    // A search closed without a take-over stores nothing and says nothing.
    dialoge.expectMessage(Kasse_schnell_artikel_uebersicht::belegen_frage, forms::vbYes,
                          Kasse_schnell_artikel_uebersicht::belegen_titel);
    {
        forms::ModalHookGuard hook([](forms::Form &suche) { suche.Unload(); });
        w->schnellwahltaste_aendern->click();
    }
    EXPECT_EQ(kasse::schnellartikel_lesen(17, 3).name, QStringLiteral("1.5 kg"));

    dialoge.expectMessage(Kasse_schnell_artikel_uebersicht::zurueckgesetzt);
    w->cmd_artikel_loeschen->click();
    EXPECT_EQ(w->cmd_schnellwahltaste(17)->text(), QStringLiteral("Schnell\nWahl"));
    EXPECT_EQ(w->cmd_schnellwahltaste(17)->toolTip(), QString());
    EXPECT_TRUE(kasse::schnellartikel_lesen(17, 3).frei());

    w->txt_Kategorie_name->setText(QStringLiteral("Getränke"));
    EXPECT_EQ(w->cmd_schnellwahltaste_Kategorie(3)->text(), QStringLiteral("Getränke"));
    w->kategorie_aendern->click();
    EXPECT_EQ(kasse::schnellkategorie_lesen(3).name, QStringLiteral("Getränke"));
    w->Unload();
    EXPECT_TRUE(dialoge.verify());
}

// "BON-direct-print" lists the work folder's receipt templates by their header parts,
// "kassenbon001" last, and shows the stored template ("kassenbon001" when none is stored).
TEST_F(KasseFenster, BonVorlagenImZahlungsfenster)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    const QString ordner =
        Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/Druckformulare");
    ASSERT_TRUE(QDir().mkpath(ordner));
    for (const char *datei : {"kassenbon_Formular_a_HEADER.rtf", "kassenbon_Formular_a_MAIN.rtf",
                              "kassenbon_Formular_b_HEADER.rtf"}) {
        QFile f(ordner + QLatin1Char('/') + QLatin1String(datei));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    scanner->senden("4006381333931\r\n");
    for (const QString &gespeichert : {QStringLiteral("b"), QString()}) {
        ini("Kasse", "Standard_Kassenbon_Druckformular", gespeichert);
        QStringList liste;
        QString gezeigt;
        {
            forms::ModalHookGuard hook([&](forms::Form &form) {
                auto &z = dynamic_cast<Kasse_Zahlung &>(form);
                z.Combo_Kasse_Zahlung_Druck_art->setCurrentText(QStringLiteral("BON-direct-print"));
                for (int i = 0; i < z.Druckformular->count(); ++i)
                    liste << z.Druckformular->itemText(i);
                gezeigt = z.Druckformular->currentText();
                z.Combo_Kasse_Zahlung_Druck_art->setCurrentText(
                    QStringLiteral("ohne DRUCK abschließen"));
                z.cmd_abbruch->click();
            });
            dialoge.expectMessage(Kasse_Zahlung::abbruch_frage, forms::vbYes,
                                  Kasse_Zahlung::abbruch_titel);
            dialoge.expectMessage(Kasse_Zahlung::verkauf_frage, forms::vbNo,
                                  Kasse_Zahlung::verkauf_frage_titel);
            taste(Qt::Key_F12);
        }
        EXPECT_TRUE(dialoge.verify());
        liste.sort(); // the file system's order
        EXPECT_EQ(liste,
                  QStringList(
                      {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("kassenbon001")}));
        EXPECT_EQ(gezeigt, gespeichert.isEmpty() ? QStringLiteral("kassenbon001") : gespeichert);
        // Filling the list chose no template: the stored one is kept.
        EXPECT_EQ(Public::config_ini_lesen(QStringLiteral("Kasse"),
                                           QStringLiteral("Standard_Kassenbon_Druckformular")),
                  gespeichert);
    }
}

// The payment window's background: grey bands from black at the top to white at the bottom, or
// violet ones for the violet skin, over the whole height whatever it is.
TEST(KasseZahlungHintergrund, BaenderVonObenNachUnten)
{
    for (const bool violett : {false, true}) {
        for (const int hoehe : {512, 300, 700}) {
            QImage bild(40, hoehe, QImage::Format_RGB32);
            bild.fill(Qt::green);
            QPainter maler(&bild);
            kasse::zahlungshintergrund_zeichnen(maler, bild.size(), violett);
            maler.end();
            const auto farbe = [](int i, bool v) {
                return v ? QColor(i, 0, i).rgb() : QColor(i, i, i).rgb();
            };
            SCOPED_TRACE(hoehe);
            EXPECT_EQ(bild.pixel(0, 0), farbe(0, violett));
            EXPECT_EQ(bild.pixel(39, hoehe - 1), farbe(255, violett));
            EXPECT_EQ(bild.pixel(20, hoehe / 2), farbe(128, violett));
            for (int y = 0; y < hoehe; ++y)
                ASSERT_NE(bild.pixel(20, y), QColor(Qt::green).rgb()) << y;
        }
    }
}

// The till's fields and panels with rounded corners: the corner pixel lies outside the shape,
// the middle inside.
TEST_F(KasseFenster, RundeEcken)
{
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    for (QWidget *w : std::initializer_list<QWidget *> {
             k->txtFields(kasse::f_Bezeichnung), k->txtFields(kasse::f_Kunde), k->txt_Rabatt,
             k->SSTab_Artikel_Einstellungen, k->cmd_SPEICHERN_und_weiterer_Artikel_neu}) {
        SCOPED_TRACE(w->objectName().toStdString());
        const QRegion form = w->mask();
        ASSERT_FALSE(form.isEmpty());
        EXPECT_FALSE(form.contains(QPoint(0, 0)));
        EXPECT_TRUE(form.contains(QPoint(w->width() / 2, w->height() / 2)));
    }
    EXPECT_TRUE(k->txtFields(kasse::f_Menge)->mask().isEmpty());
}
