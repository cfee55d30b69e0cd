/*
 * Drives whole sales through the running program and compares what reaches the receipt printer
 * byte for byte. A fake scanner port feeds in barcodes, F12 opens the payment window, and a modal
 * hook fills it in and presses print; the bytes then arrive at the Gegenstelle on end b of the pty
 * pair. SetUp registers the scanner factory and writes the article before starten() brings up the
 * program, so the till gets the fake port. Both tests share the form name "Laden": one writes
 * template files for it, the other leaves them out.
 */
#include "main/core/einstellungen.h"
#include "main/core/hinweis_fenster.h"
#include "main/shell/scanner.h"
#include "main/till/Kasse.h"
#include "main/till/Kasse_Zahlung.h"
#include "main/till/kassenbon_seriell.h"
#include "platform/richtext/richtextbox.h"
#include "tests/main/shell/programmfenster_test.h"
#include "tests/platform/serial/ptypaar.h"

#include <QAction>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

// The scanner's port: the bytes a test sends arrive as the device's would.
class DirektdruckScanner : public shell::ScannerQuelle
{
public:
    void schliessen() override { offen_ = false; }
    bool offen() const override { return offen_; }
    void senden(const QByteArray &bytes) { Q_EMIT empfangen(bytes); }

private:
    bool offen_ = true;
};

// A sale at the till of the running program, paid with "BON-direct-print"; the receipt printer
// (TMT 88 at COM4) is end a of a socat pair.
class KassenbonDirektdruck : public ProgrammFenster
{
protected:
    void SetUp() override
    {
        ProgrammFenster::SetUp();
        // Nothing below may run on a half-built base fixture, since it writes ini values and the
        // database.
        if (testenv::basis_abgebrochen())
            return;
        ini("Kasse", "txt_ScannerCOMport", QStringLiteral("3"));
        shell::scanner_fabrik_registrieren([this](const shell::ScannerEinstellungen &) {
            // Ownership goes to the program with the return value. The test keeps only a QPointer,
            // which turns null by itself once the port is destroyed.
            auto port = std::make_unique<DirektdruckScanner>();
            scanner = port.get();
            return port;
        });
        // 1.26 net and 1.50 gross at 19 % leave the 0.24 VAT of each receipt line; two pieces give
        // 3.00 gross, 2.52 net and 0.48 VAT.
        ASSERT_EQ(Public::Datenbank_schreiben(QStringLiteral(
                      "INSERT INTO Artikel (EAN, Artikel_Nr, Artikel_Bezeichnung, VK, VK_brutto, "
                      "MwST_Satz, Hauptlager) VALUES ('4006381333931', 'AR000001', 'Cola 0,5 l', "
                      "1.26, 1.5, 19, 'Lager 1')")),
                  QString());
        // The pair has to be up before paar.a() is read, as that path is stored below as the
        // device behind COM4.
        ASSERT_TRUE(paar.ok()) << paar.fehler().toStdString();
        ini("Kasse", "Combo_directPrinter_Drucker_Modell", QStringLiteral("TMT 88"));
        ini("Kasse", "txt_directPrinterSETTINGS", QStringLiteral("9600,N,8,1"));
        ini("Kasse", "Combo_directPrinter_DTR", QStringLiteral("False"));
        ini("Kasse", "Combo_directPrinter_RTS", QStringLiteral("False"));
        ini("Kasse", "Standard_Kassenbon_Druckformular", QStringLiteral("Laden"));
        ini("Schnittstellen", "COM4", paar.a());
        ini("Rechnungsverwaltung", "Combo_Kasse_Zahlung_Druck_art",
            QStringLiteral("BON-direct-print"));
    }

    void TearDown() override
    {
        // The registered lambda captures this, so it is taken out before the fixture goes away.
        shell::scanner_fabrik_registrieren({});
        ProgrammFenster::TearDown();
    }

    static void vorlage(bonvorlage::Teil teil, const QString &text)
    {
        richtext::RichTextBox box;
        box.setText(text);
        bonvorlage::ordner_anlegen(Hauptfenster::Global_Arbeitspfad);
        box.SaveFile(
            bonvorlage::datei(Hauptfenster::Global_Arbeitspfad, QStringLiteral("Laden"), teil));
    }

    // Two colas scanned, TOTAL, 5,00 given and print pressed; what the notice window showed.
    QStringList verkaufen(Kasse *k)
    {
        scanner->senden("4006381333931\r\n");
        scanner->senden("4006381333931\r\n");
        QStringList hinweise;
        // The hook also runs nested: print, pressed inside the payment window, can raise the
        // notice window, which is then handled while the outer call still waits in click().
        forms::ModalHookGuard hook([&](forms::Form &form) {
            if (auto *h = qobject_cast<Hinweis_fenster *>(&form)) {
                hinweise << h->Meldung;
                h->Unload();
                return;
            }
            if (auto *z = qobject_cast<Kasse_Zahlung *>(&form)) {
                z->txt_gegeben->setText(QStringLiteral("5,00"));
                z->cmd_drucken->click();
                // Still loaded means the print did not finish the payment. Cancelling closes the
                // window, so that the F12 key click below can return.
                if (z->isLoaded())
                    z->cmd_abbruch_Click();
            }
        });
        QWidget *fokus = QApplication::focusWidget();
        EXPECT_NE(fokus, nullptr);
        if (fokus)
            QTest::keyClick(fokus, Qt::Key_F12);
        EXPECT_NE(k, nullptr);
        return hinweise;
    }

    // Starts the program and opens the till through its menu entry. ASSERT needs a function
    // returning void, so failures are recorded with EXPECT and the caller has to check for
    // nullptr.
    Kasse *kasse_oeffnen()
    {
        Start_Form *haupt = starten();
        QAction *eintrag = haupt->menu(QStringLiteral("Menu_Kasse"));
        EXPECT_TRUE(eintrag && eintrag->isEnabled());
        if (!eintrag)
            return nullptr;
        eintrag->trigger();
        return forms::isInstanceLoaded<Kasse>() ? forms::instance<Kasse>() : nullptr;
    }

    PtyPaar paar;
    QPointer<DirektdruckScanner> scanner;
};

TEST_F(KassenbonDirektdruck, OhneDruckerNurDerHinweisMitDruckerDerBon)
{
    // Port 0 stands for no printer; the print button then leads to the notice and the payment
    // stays open.
    ini("Kasse", "txt_directPrinterCOMport", QStringLiteral("0"));
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    // Cancelling the payment afterwards asks twice; No keeps the sale in the till.
    dialoge.expectMessage(Kasse_Zahlung::abbruch_frage, forms::vbYes, Kasse_Zahlung::abbruch_titel)
        .expectMessage(Kasse_Zahlung::verkauf_frage, forms::vbNo,
                       Kasse_Zahlung::verkauf_frage_titel);
    EXPECT_EQ(verkaufen(k), QStringList {kassenbon_seriell::kein_drucker_hinweis});
    // Without a printer nothing may be booked, or the second half would sell the same goods twice.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Verkauf")),
              QStringLiteral("0"));
    ASSERT_TRUE(dialoge.verify());

    // Set while the till stays open, so the print has to go by the port that is configured at that
    // moment and not by the one from the start.
    ini("Kasse", "txt_directPrinterCOMport", QStringLiteral("4"));
    vorlage(bonvorlage::Teil::kopf, QStringLiteral("Nr. <<Rechnungs_Nr>>"));
    vorlage(bonvorlage::Teil::mitte, QStringLiteral("<<Menge_Artikel_Bezeichnung_VK_brutto>>"));
    vorlage(bonvorlage::Teil::fuss,
            QStringLiteral("TOTAL <<TOTAL_Summe>>\r<<ZAHLUNG_art>> <<ZAHLUNG_gegeben>> "
                           "zurück <<ZAHLUNG_Wechselgeld>>"));
    Public::Waehrung_Name = QStringLiteral("Euro");
    Gegenstelle drucker(paar.b());
    ASSERT_TRUE(drucker.offen()) << drucker.fehler().toStdString();
    // The sale still in the till is the one booked now.
    QWidget *fokus = QApplication::focusWidget();
    ASSERT_NE(fokus, nullptr);
    QStringList hinweise;
    {
        forms::ModalHookGuard hook([&](forms::Form &form) {
            if (auto *z = qobject_cast<Kasse_Zahlung *>(&form)) {
                z->txt_gegeben->setText(QStringLiteral("5,00"));
                z->cmd_drucken->click();
            } else {
                // A form other than the payment window is noted and unloaded, so the test fails at
                // the comparison below instead of hanging in a modal window.
                hinweise << form.formName();
                form.Unload();
            }
        });
        QTest::keyClick(fokus, Qt::Key_F12);
    }
    EXPECT_EQ(hinweise, QStringList());
    // A CR goes ahead, then HEADER, two rows per article, FOOTER, a closing CR LF and the cut.
    // 5.00 given less 3.00 leaves 2.00 change, and the "ü" of the template arrives as "ue".
    const QByteArray erwartet =
        QByteArray("\rNr. 1\r\n"
                   "1  Cola 0,5 l                  1.50\r\n (MwSt.(19%): 0.24 Euro )\r\n"
                   "1  Cola 0,5 l                  1.50\r\n (MwSt.(19%): 0.24 Euro )\r\n"
                   "\r\nTOTAL 3.00\r\nBAR 5.00 zurueck 2.00\r\n\r\n")
        + QByteArray::fromHex("1b64031b69");
    EXPECT_EQ(drucker.empfangen(erwartet.size()).toStdString(), erwartet.toStdString());
    // The line position stands at 1 and not behind the two lines just sold.
    EXPECT_EQ(k->artikelposition(), 1);
}

// Without template files the receipt is printed whole with the built-in template of the printer
// model: shop, number, lines, VAT, total, payment kind, amount given and change.
TEST_F(KassenbonDirektdruck, OhneVorlagendateiDruecktDieEingebauteVorlage)
{
    // No vorlage() call follows, so the form "Laden" has no files and the built-in template is
    // used.
    ini("Kasse", "txt_directPrinterCOMport", QStringLiteral("4"));
    Public::Waehrung_Name = QStringLiteral("Euro");
    Gegenstelle drucker(paar.b());
    ASSERT_TRUE(drucker.offen()) << drucker.fehler().toStdString();
    ASSERT_EQ(
        Public::Datenbank_schreiben(QStringLiteral("UPDATE Mandanten SET Tel1 = '0351 4711'")),
        QString());
    Kasse *k = kasse_oeffnen();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(verkaufen(k), QStringList());
    // The expected text below spells the same five bytes. Its literal is split after the first
    // \x1b because the following "d" is a hex digit and would be read as part of the escape.
    const QByteArray ende = QByteArray::fromHex("1b64031b69");
    QByteArray bon;
    // The length is not known beforehand, so reading goes on until the cut arrives. The limit of
    // 20 rounds ends the loop if it does not, and the comparison then fails.
    for (int i = 0; i < 20 && !bon.endsWith(ende); ++i)
        bon += drucker.empfangen(bon.size() + 1);
    // Date and time of the sale are today's.
    QString text = QString::fromLatin1(bon);
    // The CR in the pattern ties the match to the end of a line: "17.12.2026\r" becomes
    // "TT.MM.JJJJ\r", and the time is treated alike.
    text.replace(QRegularExpression(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d{4}\\r")),
                 QStringLiteral("TT.MM.JJJJ\r"));
    text.replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d\\r")),
                 QStringLiteral("hh:mm:ss\r"));
    // Every line ends with CR LF; the shop's phone and postal code, the VAT of its one rate.
    EXPECT_EQ(text.toStdString(),
              "\r                Papeterie Huber\r\n             Hauptstrasse 1\r\n"
              "              01067 Dresden\r\n\r\nKunde:\r\n\r\nSchnellkunde\r\n\r\n \r\n \r\n"
              "Rechnung Nr.: 1\r\n----------------------------------------\r\n\r\n\r\n"
              "1  Cola 0,5 l                  1.50\r\n (MwSt.(19%): 0.24 Euro )\r\n"
              "1  Cola 0,5 l                  1.50\r\n (MwSt.(19%): 0.24 Euro )\r\n\r\n"
              "TOTAL (Euro):                  3.00\r\nMwSt: (Euro):                  0.48\r\n"
              "Satz         Netto     MwSt   Brutto\r\n"
              "19%           2.52     0.48     3.00\r\n\r\n"
              "Verkaufsart:  Barverkauf\r\nZahlungsart:  BAR\r\ngegeben:      5.00\r\n"
              "zurueck:      2.00\r\n\r\n\r\nVerkauf Datum:      TT.MM.JJJJ\r\n"
              "Verkaufszeit:       hh:mm:ss\r\n\r\nBediener:           Anna Huber\r\n"
              "----------------------------------------\r\n"
              "     Vielen Dank fuer Ihren Einkauf.\r\n               Papeterie Huber\r\n"
              "            Tel. 0351 4711\r\n\r\n\r\n\x1b"
              "d\x03\x1bi");
}
