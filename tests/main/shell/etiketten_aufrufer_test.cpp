// The label windows in the running program: reached by a scan on the serial scanner port, by
// the article window's label buttons and by the customer search of the shipping label.

#include "main/articles/Artikelverwaltung.h"
#include "main/customers/Kundensuche.h"
#include "main/labels/Versandaufkleber.h"
#include "main/labels/barcode.h"
#include "main/shell/scanner_seriell.h"
#include "platform/printing/printer.h"
#include "tests/main/labels/strichcode_lesen.h"
#include "tests/main/shell/programmfenster_test.h"
#include "tests/platform/printing/pdfwerkzeug.h"
#include "tests/platform/serial/ptypaar.h"

#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace etiketten_aufrufer_test {

// Drives the label windows from outside, as a user or a scanner would, and reads back what they
// produce. A test writes its settings or table rows first, then calls oeffnen(), which starts the
// main window on first use and triggers a menu action. Printed output lands in a PDF inside a
// temporary folder, is turned into an image and decoded as a barcode, so the comparison covers the
// finished label and not only the text field.
class EtikettenAufrufer : public ProgrammFenster
{
protected:
    void SetUp() override
    {
        // A return inside the base SetUp ends only that function, so the check after it is needed
        // to stop this one as well.
        ProgrammFenster::SetUp();
        if (testenv::basis_abgebrochen())
            return;
        vorbereiten(QStringLiteral("barcode"));
        // The printer is chosen by name and must match the name given to drucker below, otherwise
        // nothing arrives in pdf.
        ini("Barcode", "Combo_Drucker_Auswahl", QStringLiteral("Etiketten"));
    }

    // The window of the menu entry, opened in the running main window.
    template<typename Fenster> Fenster *oeffnen(const char *menu)
    {
        // The main window is started once per test and then reused, so settings it reads at its
        // start must be written before the first oeffnen().
        if (!haupt)
            haupt = starten();
        QAction *eintrag = haupt->menu(QString::fromLatin1(menu));
        // The ASSERT macros of GoogleTest need a function returning void; this one therefore
        // records the failure and returns nullptr, which callers must test for.
        EXPECT_TRUE(eintrag && eintrag->isEnabled()) << menu;
        if (!eintrag)
            return nullptr;
        eintrag->trigger();
        EXPECT_TRUE(forms::isInstanceLoaded<Fenster>()) << menu;
        return forms::isInstanceLoaded<Fenster>() ? forms::instance<Fenster>() : nullptr;
    }

    // What zbarimg reads on the printed page.
    QString gedruckt() const
    {
        const QString png = ordner.filePath(QStringLiteral("seite"));
        // At 254 dpi one millimetre becomes exactly 10 pixels. With -singlefile pdftoppm adds no
        // page number, only the extension: the root "seite" gives "seite.png".
        pdfwerkzeug::starte(QStringLiteral("pdftoppm"),
                            {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-png"),
                             QStringLiteral("-singlefile"), pdf, png});
        return strichcode::lesen(png + QStringLiteral(".png"));
    }

    Start_Form *haupt = nullptr;
    // The order of these members matters: pdf is built from ordner, and drucker from pdf.
    // Destruction runs backwards, so the folder is removed last.
    QTemporaryDir ordner;
    QString pdf = ordner.filePath(QStringLiteral("etikett.pdf"));
    printing::PdfTestPrinter drucker {QStringLiteral("Etiketten"), pdf};
};

// A code read by the scanner on its serial port reaches the label window through the main
// window's dispatch; with "drucken bei RETURN" the label is printed as it was scanned.
TEST_F(EtikettenAufrufer, GescannterCodeWirdGedruckt)
{
    PtyPaar paar;
    ASSERT_TRUE(paar.ok()) << paar.fehler().toStdString();
    ini("Kasse", "txt_ScannerCOMport", QStringLiteral("3"));
    ini("Kasse", "txt_ScannerSETTINGS", QStringLiteral("9600,n,8,1"));
    ini("Kasse", "Combo_Scanner_DTR", QStringLiteral("True"));
    ini("Kasse", "Combo_Scanner_RTS", QStringLiteral("False"));
    // The scanner setting "3" selects the port COM3, and this entry maps that port to one end of
    // the pseudo terminal pair. The test writes into the other end, paar.b().
    ini("Schnittstellen", "COM3", paar.a());
    ini("Barcode", "Check_drucke_bei_RETURN", QStringLiteral("1"));
    shell::seriellen_scanner_registrieren();
    // The guard replaces the factory with an empty one on every way out, including the early
    // return of a failed ASSERT, so later tests do not inherit the serial scanner.
    const auto abmelden = qScopeGuard([] { shell::scanner_fabrik_registrieren({}); });
    Gegenstelle scanner(paar.b());
    ASSERT_TRUE(scanner.offen()) << scanner.fehler().toStdString();

    barcode *b = oeffnen<barcode>("Menu_barcode");
    ASSERT_NE(b, nullptr);
    scanner.senden("AB-4711\r\n");
    // The scan arrives through the event loop, which qWaitFor keeps running while it polls for the
    // file. The line end sent with the code must not show up in the text field or on the label.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pdf); }, wartezeitMs));
    EXPECT_EQ(b->txtBarCode->text(), QStringLiteral("AB-4711"));
    EXPECT_EQ(gedruckt(), QStringLiteral("CODE-39:AB-4711"));
    EXPECT_TRUE(dialoge.verify());
}

// The article window's label buttons build the shown article's label in the label window.
TEST_F(EtikettenAufrufer, ArtikelfensterBautDasEtikett)
{
    // An empty string from Datenbank_schreiben means success. The article has to exist before the
    // window opens, since the buttons work on the article shown.
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Artikel (EAN, Artikel_Nr, Artikel_Bezeichnung) "
                                 "VALUES ('4006381333931', 'AR-1', 'Heft')")),
              QString());
    auto *a = oeffnen<Artikelverwaltung>("Menu_Artikelverwaltung");
    ASSERT_NE(a, nullptr);
    // Both buttons are expected to give Code 39, even for the 13 digits of the EAN. Nothing here
    // closes the label window between the two passes, so the second also checks that "AR-1"
    // replaces the earlier code.
    const std::pair<QPushButton *, QString> faelle[] = {
        {a->cmd_EAN_Code_erstellen, QStringLiteral("4006381333931")},
        {a->cmd_Artikelnummer_Code_erstellen, QStringLiteral("AR-1")},
    };
    for (const auto &[knopf, code] : faelle) {
        ASSERT_TRUE(knopf->isEnabled());
        knopf->click();
        ASSERT_TRUE(forms::isInstanceLoaded<barcode>());
        barcode *b = forms::instance<barcode>();
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->txtBarCode->text(), code);
        const QString bild = ordner.filePath(QStringLiteral("etikett.png"));
        ASSERT_TRUE(b->bild().save(bild));
        EXPECT_EQ(strichcode::lesen(bild), QStringLiteral("CODE-39:") + code);
    }
    EXPECT_FALSE(QFile::exists(pdf)) << "building prints nothing";
}

// After the customer search the address switch takes the same customer's delivery address.
TEST_F(EtikettenAufrufer, KundensucheUndLieferadresse)
{
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Kunden (Ku_NR, Name, Name2, Strasse, PLZ, Ort, "
                                 "Name_Liefer_Adr, Name2_Liefer_Adr, Strasse_Liefer_Adr, "
                                 "PLZ_Liefer_Adr, Ort_Liefer_Adr) VALUES (1001, 'Meier', "
                                 "'Einkauf', 'Ringstr. 2', '01067', 'Dresden', 'Meier Lager', "
                                 "'Tor 2', 'Hafenweg 9', '01099', 'Dresden')")),
              QString());
    auto *v = oeffnen<Versandaufkleber>("Mnu_Versandaufkleber");
    ASSERT_NE(v, nullptr);
    v->cmd_neu_erstellen->click();
    {
        // The hook plays the user in the search window while it is shown modally by the click
        // below. Its block ends before the address switch, so the hook is gone by then.
        forms::ModalHookGuard hook([](forms::Form &form) {
            // A cast to a reference throws std::bad_cast if another window appears, so the wrong
            // dialog cannot pass unnoticed.
            auto &suche = dynamic_cast<KundenSuche &>(form);
            suche.txt_Suchstring->setText(QStringLiteral("Meier"));
            suche.kundensuche_starten();
            suche.cmd_uebernehmen_Click();
        });
        v->cmd_suche_Kunde->click();
    }
    const auto adresse = [v] {
        return QStringList {v->txtFields[0]->text(), v->txtFields[1]->text(),
                            v->txtFields[2]->text()};
    };
    // Spacing is compared exactly: the search puts two blanks between postcode and town, the
    // switch to the delivery address below only one.
    EXPECT_EQ(adresse(),
              (QStringList {QStringLiteral("Meier"), QStringLiteral("Ringstr. 2"),
                            QStringLiteral("01067  Dresden")}));
    // kunden_id() is the database ID, not the customer number 1001. The query has no WHERE and
    // relies on the inserted customer being the only row.
    EXPECT_EQ(v->kunden_id(),
              Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Kunden")).toLongLong());
    v->Option_Adresse_art[1]->click();
    EXPECT_EQ(adresse(),
              (QStringList {QStringLiteral("Meier Lager"), QStringLiteral("Hafenweg 9"),
                            QStringLiteral("01099 Dresden")}));
    v->Option_Adresse_art[0]->click();
    EXPECT_EQ(adresse()[0], QStringLiteral("Meier"));
    EXPECT_TRUE(v->txtFields[5]->text().isEmpty());
    EXPECT_TRUE(dialoge.verify());
}

} // namespace etiketten_aufrufer_test
