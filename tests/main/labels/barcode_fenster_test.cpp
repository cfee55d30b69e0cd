/*
 * Drives the bar-code label window through its widgets and entry points and judges it by what
 * reaches the PDF behind the test printer. A test writes settings first, opens the window, which
 * picks them up while loading, then builds a label and prints it. Drawn labels are checked by
 * rasterising the PDF page and decoding the picture, labels in the font method by extracting the
 * PDF's text. Message boxes are scripted, so an expectation has to be registered before the action
 * that raises it. That the PDF file exists is the sign that something was printed, and its absence
 * shows that a label was refused.
 */
#include "main/core/datenbank.h"
#include "main/core/drucker.h"
#include "main/core/einstellungen.h"
#include "main/labels/barcode.h"
#include "main/labels/etiketten_umgebung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/tabellen_pruefung.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/printing/printer.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/labels/strichcode_lesen.h"
#include "tests/platform/printing/pdfwerkzeug.h"

#include <QFile>
#include <QImage>
#include <QTextCursor>
#include <algorithm>
#include <gtest/gtest.h>

namespace barcode_fenster_test {

// The article label window on the Access kind, printing to a PDF test printer.
class BarcodeFenster : public ArtTestdatenbank<JetArt>
{
protected:
    // Article 'Heft' has the number N-1 but the EAN 4711, so the code 4711 finds it by its EAN.
    // Tests below add further articles with 4711 to make that code ambiguous. They also pass "1"
    // as the ID of this article, so it has to stay the first row inserted.
    void daten_anlegen() override
    {
        // A failing ASSERT leaves only this function, so nothing below it runs on missing tables.
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Artikelverwaltung::tabellen()));
        ausfuehren(QStringLiteral("INSERT INTO Artikel (Artikel_Nr, EAN, Artikel_Bezeichnung, "
                                  "VK_brutto) VALUES ('N-1', '4711', 'Heft', 12.5)"));
        Public::Waehrung_Kurzname = QStringLiteral("€");
        einstellen("CmbFontName", "DejaVu Sans"); // no bar-code font installation at load
    }
    // The windows go before the base class tears down, because unloading a label window still
    // writes its settings, as EinstellungenGeltenJeArbeitsplatz checks.
    void TearDown() override
    {
        for (forms::Form *f : forms::loadedForms())
            f->Unload();
        // The label environment outlives a test, so it is put back to its default value and
        // nothing set in one test reaches the next.
        etiketten::umgebung() = {};
        ArtTestdatenbank<JetArt>::TearDown();
    }

    // Writes one key of the section "Barcode". The window takes its values over when it loads, so
    // a test calls this before oeffnen(); a later call would not show in a window already open.
    static void einstellen(const char *schluessel, const QString &wert)
    {
        Public::config_ini_schreiben(QStringLiteral("Barcode"), QString::fromUtf8(schluessel),
                                     wert);
    }
    // Overload for plain literals, read as UTF-8; without it a literal would need its own QString
    // at each call.
    static void einstellen(const char *schluessel, const char *wert)
    {
        einstellen(schluessel, QString::fromUtf8(wert));
    }
    // Reads from the same section that einstellen() writes, which lets a test see what the window
    // itself has stored.
    static QString eingestellt(const QString &schluessel)
    {
        return Public::config_ini_lesen(QStringLiteral("Barcode"), schluessel);
    }

    // After an Unload() a test calls this again and works with the new pointer; the window then
    // shows the settings as they are stored by now.
    barcode *oeffnen()
    {
        auto *b = forms::instance<barcode>();
        b->Show();
        return b;
    }

    // The printed page as a picture of 10 pixels per millimetre.
    QImage seite() const
    {
        // The path has no suffix because pdftoppm appends ".png" itself, and -singlefile keeps it
        // from adding a page number. The result is therefore always seite.png, the name gelesen()
        // opens. The resolution of 254 dots per inch over 25.4 mm gives the 10 pixels per
        // millimetre.
        const QString png = ordner.filePath(QStringLiteral("seite"));
        const auto lauf =
            pdfwerkzeug::starte(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-r"), QStringLiteral("254"),
                                 QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
        return QImage(png + QStringLiteral(".png"));
    }
    // Decodes the picture the latest seite() call left behind, so seite() has to run first; after
    // a new print, skipping it would read the previous label again.
    QString gelesen() const
    {
        return strichcode::lesen(ordner.filePath(QStringLiteral("seite.png")));
    }

    // Has to stay the first of these members: pdf and drucker are initialised from it in
    // declaration order, and the folder is removed only after both are gone.
    QTemporaryDir ordner;
    // The file seite() rasterises. A test that prints elsewhere assigns the other path here before
    // it calls seite().
    QString pdf = ordner.filePath(QStringLiteral("etikett.pdf"));
    // Tests select this printer by writing its name "Etiketten" into a printer setting.
    printing::PdfTestPrinter drucker {QStringLiteral("Etiketten"), pdf};
};

// A scanned code builds the label at once, but it is printed only with the box for RETURN checked.
// The same code is handed over twice, so the box is the only difference between the two runs.
TEST_F(BarcodeFenster, GescannterCodeWirdMitReturnAmEinzugGedruckt)
{
    einstellen("KASSE_1_Combo_Drucker_Auswahl", "Etiketten");
    // Both offsets are in millimetres; at 10 pixels each they become the 100 and 200 expected at
    // the end.
    einstellen("txt_xpos", "10");
    einstellen("txt_ypos", "20");
    forms::ScriptedDialogs d;
    barcode *b = oeffnen();
    EXPECT_EQ(b->Combo_Drucker_Auswahl->currentText(), "Etiketten");

    QString code = QStringLiteral("4711");
    b->serielle_scanner_daten_uebergabe(code);
    EXPECT_FALSE(QFile::exists(pdf)) << "without the box the label is only built";
    // The label picture is 8655 twips wide; at 15 twips per pixel that makes 577.
    EXPECT_EQ(b->bild().width(), 577);
    EXPECT_EQ(b->txtBarCode->text(), "4711");

    b->Check_drucke_bei_RETURN->setChecked(true);
    b->serielle_scanner_daten_uebergabe(code);
    ASSERT_TRUE(QFile::exists(pdf));
    const QImage s = seite();
    EXPECT_EQ(gelesen(), "CODE-39:4711");
    // The first bar at 10 mm from the left and 20 mm from the top.
    int links = s.width(), oben = s.height();
    // Both minima start at the page size, so a blank page would leave them there and fail the
    // checks below. The threshold of 100 takes in dark grey edge pixels as well as full black.
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (qGray(s.pixel(x, y)) < 100) {
                links = std::min(links, x);
                oben = std::min(oben, y);
            }
    // Two pixels of tolerance are 0.2 mm, room for rounding when the page is turned into pixels.
    EXPECT_NEAR(links, 100, 2);
    EXPECT_NEAR(oben, 200, 2);
}

// The printer list always offers the PDF choice; a label printed on it goes into the file the
// user names, and the current printer of the other windows stays.
TEST_F(BarcodeFenster, EtikettInEinePdfDatei)
{
    forms::ScriptedDialogs d;
    barcode *b = oeffnen();
    const int pdf_eintrag = b->Combo_Drucker_Auswahl->findText(printing::pdfPrinterName);
    ASSERT_GE(pdf_eintrag, 0);
    // The PDF entry stands last, behind the real printers.
    EXPECT_EQ(pdf_eintrag, b->Combo_Drucker_Auswahl->count() - 1);
    const QString vorher = Public::aktueller_drucker();
    b->Combo_Drucker_Auswahl->setCurrentIndex(pdf_eintrag);
    const QString ziel = ordner.filePath(QStringLiteral("etikett 4711.pdf"));
    // The name typed into the dialog has no suffix, while the message and the file on disk carry
    // ".pdf": the printing code has to add it. The space in the name is part of the check.
    d.expectSaveFile(ordner.filePath(QStringLiteral("etikett 4711")))
        .expectMessage(QStringLiteral("Die PDF-Datei wurde gespeichert:\r") + ziel, forms::vbOK,
                       QStringLiteral("Etikettendruck"));
    b->txtBarCode->setText(QStringLiteral("4711"));
    // Building comes before printing; cmdPrint_Click() outputs the label that cmdCreate_Click()
    // made.
    b->cmdCreate_Click();
    b->cmdPrint_Click();
    EXPECT_TRUE(d.verify());
    // From here on seite() has to look at the file chosen in the dialog instead of the test
    // printer's.
    pdf = ziel;
    ASSERT_TRUE(QFile::exists(pdf));
    seite();
    EXPECT_EQ(gelesen(), "CODE-39:4711");
    // Printing on the PDF entry must not leave it behind as the program-wide current printer.
    EXPECT_EQ(Public::aktueller_drucker(), vorher);
}

// Two properties of a queue run: more than 50 labels need a confirmation, and a missing printer is
// reported for the run as a whole instead of for each label.
TEST_F(BarcodeFenster, WarteschlangeFragtUeber50UndMeldetEinenFehlendenDruckerEinmal)
{
    forms::ScriptedDialogs d;
    barcode *b = oeffnen();
    // 51 is the smallest count above the limit; the codes run from 1000 to 1050.
    for (int i = 0; i < 51; ++i)
        b->etikett_vormerken(QString::number(1000 + i), QString());
    d.expectMessage(
        QStringLiteral("Sollen die 51 Etiketten nun wirklich alle an den Drucker gesendet werden?"),
        forms::vbNo);
    // The scripted answer is No, so the run ends at the question. The entries are cleared by hand
    // afterwards, which keeps the second half at three labels and below the question.
    b->cmd_alle_drucken->click();
    EXPECT_TRUE(d.verify());

    // No printer chosen: one message for the whole run, nothing printed.
    b->List_uebernommene_E_Mail_Adressen->ListItems.Clear();
    // The middle entry has an empty code, so the run also has to get along with a label without
    // content.
    for (const char *c : {"1", "", "3"})
        b->etikett_vormerken(QString::fromUtf8(c), QString());
    // An empty selection stands for "no printer". Only one message is scripted although three
    // entries are waiting.
    b->Combo_Drucker_Auswahl->setCurrentText(QString());
    d.expectMessage(QStringLiteral("Bitte wählen Sie zuerst einen Drucker für die Etiketten aus."),
                    forms::vbOK, QStringLiteral("Etikettendruck"));
    b->cmd_alle_drucken->click();
    EXPECT_TRUE(d.verify());
    EXPECT_FALSE(QFile::exists(pdf));
    // The display of the label being printed is empty again once the run has ended.
    EXPECT_EQ(b->Label_akt_Druck_Nr->text(), "");
}

TEST_F(BarcodeFenster, SchriftmethodeDrucktZeileZweiAusDemArtikel)
{
    einstellen("KASSE_1_Combo_Drucker_Auswahl", "Etiketten");
    einstellen("Check_druck_2_zeile", "1");
    // The field names are separated by a comma, and their case does not have to match the column:
    // vk_brutto reads VK_brutto.
    einstellen("Combo_bar_Code_auswahl", "Artikel_Bezeichnung, vk_brutto");
    forms::ScriptedDialogs d;
    barcode *b = oeffnen();
    // Switching to the font method raises this hint, so it is scripted before the click and not
    // before the window opens.
    d.expectMessageContaining(QStringLiteral("Die Bar Code Schriftart ist noch nicht auf Ihren "
                                             "System installiert."));
    b->Option_Bar_Code_Modul_Wahl[1]->click();
    // The choice is stored at the click itself; the window is still loaded here.
    EXPECT_EQ(eingestellt(QStringLiteral("Option_Bar_Code_Modul_Wahl")), "1");
    b->txtBarCode->setText(QStringLiteral("4711"));
    b->cmdCreate_Click();
    EXPECT_EQ(b->txt_mail_textfeld->Text(), "4711");
    // The price 12.5 is shown with two decimals, and two spaces part the fields. The text read
    // back from the PDF has a single space there, which is why the two expectations differ.
    EXPECT_EQ(b->txt_mail_textfeld2->Text(), "Heft  12.50 €");
    // "0" means that no article has been handed over.
    EXPECT_EQ(b->ID_Nummer, "0");
    b->cmdPrint_Click();
    EXPECT_EQ(pdfwerkzeug::zeilen(pdfwerkzeug::text(pdf)), QStringList({"4711", "Heft 12.50 €"}));
    EXPECT_TRUE(d.verify());
}

// The article window hands its article along: line 2 comes from that article even where the
// code alone names two; a serial number's label hands none, and the code is looked up.
TEST_F(BarcodeFenster, UebergebenerArtikelFuelltZeileZwei)
{
    // 4711 is now the number of 'Block' and the EAN of 'Heft' at the same time.
    ausfuehren(QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung) VALUES "
                              "('4711', 'Block')"));
    const QString block = Public::Datenbank_Abfrage(
        QStringLiteral("SELECT ID FROM Artikel WHERE Artikel_Bezeichnung = 'Block'"));
    einstellen("Option_Bar_Code_Modul_Wahl", "1");
    einstellen("Check_druck_2_zeile", "1");
    einstellen("Combo_bar_Code_auswahl", "Artikel_Bezeichnung");
    forms::ScriptedDialogs d;
    // The font method is already chosen in the settings here, so the hint appears while the window
    // loads and has to be scripted before etikett_zeigen().
    d.expectMessageContaining(QStringLiteral("Die Bar Code Schriftart ist noch nicht auf Ihren "
                                             "System installiert."));
    etiketten::etikett_zeigen(QStringLiteral("4711"), block, false);
    barcode *b = forms::instance<barcode>();
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->txt_mail_textfeld->Text(), "4711");
    EXPECT_EQ(b->txt_mail_textfeld2->Text(), "Block");
    EXPECT_EQ(b->ID_Nummer, "0");
    etiketten::etikett_zeigen(QStringLiteral("4711"), std::nullopt, false);
    EXPECT_EQ(b->txt_mail_textfeld2->Text(), "4711");
    EXPECT_FALSE(QFile::exists(pdf)) << "nothing printed without a print request";
    EXPECT_TRUE(d.verify());
}

// A line's tool bar formats the whole line, and a new build of the label keeps that format.
TEST_F(BarcodeFenster, ToolbarFormatiertDieZeileUndBleibtBeimNeubau)
{
    einstellen("Option_Bar_Code_Modul_Wahl", "1");
    einstellen("Check_druck_2_zeile", "1");
    forms::ScriptedDialogs d;
    d.expectMessageContaining(QStringLiteral("Die Bar Code Schriftart ist noch nicht auf Ihren "
                                             "System installiert."));
    barcode *b = oeffnen();
    b->txtBarCode->setText(QStringLiteral("4711"));
    b->cmdCreate_Click();
    // QTextCursor::charFormat() gives the format of the character before the cursor, so position 2
    // looks at the second character, inside the line, instead of at its edge.
    const auto format = [](richtext::RichTextBox *box) {
        QTextCursor c(box->document());
        c.setPosition(2);
        return c.charFormat();
    };
    b->Toolbar[0]->actions().at(0)->trigger(); // bold
    b->Toolbar[1]->actions().at(1)->trigger(); // italic
    EXPECT_EQ(format(b->txt_mail_textfeld).fontWeight(), QFont::Bold);
    // A different code makes the build replace the text, so a format that survives was put back by
    // the build and not just left in place.
    b->txtBarCode->setText(QStringLiteral("4712"));
    b->cmdCreate_Click();
    EXPECT_EQ(b->txt_mail_textfeld->Text(), "4712");
    EXPECT_EQ(format(b->txt_mail_textfeld).fontWeight(), QFont::Bold);
    EXPECT_FALSE(format(b->txt_mail_textfeld).fontItalic());
    EXPECT_TRUE(format(b->txt_mail_textfeld2).fontItalic());
    EXPECT_EQ(format(b->txt_mail_textfeld2).fontWeight(), QFont::Normal);
    // The action toggles. Switching it off has to survive a new build just as switching it on did.
    b->Toolbar[0]->actions().at(0)->trigger(); // bold off again
    b->cmdCreate_Click();
    EXPECT_EQ(format(b->txt_mail_textfeld).fontWeight(), QFont::Normal);
    EXPECT_TRUE(d.verify());
}

// The printer belongs to a workstation: its key carries the computer name in front, and the key
// without a name serves as fallback. The bar height has one key for all workstations.
TEST_F(BarcodeFenster, EinstellungenGeltenJeArbeitsplatz)
{
    // Only the general key exists, so the first workstation has to fall back to it.
    einstellen("Combo_Drucker_Auswahl", "Etiketten");
    {
        barcode *b = oeffnen();
        EXPECT_EQ(b->Combo_Drucker_Auswahl->currentText(), "Etiketten") << "the general key";
        // No key is stored for height and zoom, so these are the window's defaults.
        EXPECT_EQ(b->VScroll_hoehe->value(), 50);
        EXPECT_EQ(b->txt_Skalierung->text(), "100");
        b->Combo_Drucker_Auswahl->setCurrentText(QStringLiteral("Zebra"));
        b->VScroll_hoehe->setValue(30);
        // The settings checked below are written by unloading. The inner block ends here, so the
        // old pointer cannot be used afterwards.
        b->Unload();
    }
    // The new printer goes under this workstation's own key and the general key keeps its value;
    // otherwise one till would change the printer of the others.
    EXPECT_EQ(eingestellt(QStringLiteral("KASSE_1_Combo_Drucker_Auswahl")), "Zebra");
    EXPECT_EQ(eingestellt(QStringLiteral("Combo_Drucker_Auswahl")), "Etiketten");
    EXPECT_EQ(eingestellt(QStringLiteral("VScroll_hoehe")), "30");
    // KASSE_2 has no printer key of its own and gets "Etiketten" from the general one, not the
    // "Zebra" of KASSE_1. The height of 30 is shared and arrives here too.
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_2");
    barcode *b = oeffnen();
    EXPECT_EQ(b->Combo_Drucker_Auswahl->currentText(), "Etiketten");
    EXPECT_EQ(b->VScroll_hoehe->value(), 30);
}

// A zoom draws every bar a whole number of columns wide, so the scanner reads the label; a zoom
// at which a narrow bar would be narrower than one column is refused.
TEST_F(BarcodeFenster, ZoomBehaeltGanzeStrichbreiten)
{
    einstellen("KASSE_1_Combo_Drucker_Auswahl", "Etiketten");
    forms::ScriptedDialogs d;
    barcode *b = oeffnen();
    // The width drawn is the narrow width times the zoom, rounded down: 5 at 60 % gives 3, 2 gives
    // 1.2 and so 1, 3 at 50 % gives 1.5 and so 1, 1 at 250 % gives 2.5 and so 2. At 100 % the
    // width stays as it is.
    const struct
    {
        int schmal; // pixels at 100 %
        const char *zoom;
        int erwartet; // the narrow width drawn
    } faelle[] = {{5, "60", 3}, {2, "60", 1}, {3, "50", 1}, {1, "250", 2}, {4, "100", 4}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::to_string(f.schmal) + " / " + f.zoom);
        // Without this the file of the previous case would satisfy the check for a printed label.
        QFile::remove(pdf);
        // The scroll bar counts from 0, so its value is the narrow width minus one.
        b->HScroll_breite->setValue(f.schmal - 1);
        b->txt_Skalierung->setText(QString::fromLatin1(f.zoom));
        b->txtBarCode->setText(QStringLiteral("4711"));
        b->cmdCreate_Click();
        b->cmdPrint_Click();
        ASSERT_TRUE(QFile::exists(pdf));
        // Every black and white run of the bar row, first bar to last, a multiple of the width.
        const QImage bild = b->bild();
        QList<int> laeufe;
        int anfang = -1, letzter = -1;
        // Row 0 is enough: the bars reach the top of the picture and the text stands below them.
        // The loop finds the first and the last black column, which leaves the white margins out
        // of the runs.
        for (int x = 0; x < bild.width(); ++x)
            if (qGray(bild.pixel(x, 0)) < 128) {
                anfang = anfang < 0 ? x : anfang;
                letzter = x;
            }
        ASSERT_GE(anfang, 0);
        int lauf = 1;
        // Goes one column past the last bar so that the final run is closed as well. For black,
        // black, white, black the runs are 2, 1, 1. The test x <= letzter comes first and keeps
        // the pixel beyond the last bar from being read.
        for (int x = anfang + 1; x <= letzter + 1; ++x) {
            const bool gleich = x <= letzter
                && (qGray(bild.pixel(x, 0)) < 128) == (qGray(bild.pixel(x - 1, 0)) < 128);
            if (gleich) {
                ++lauf;
                continue;
            }
            laeufe << lauf;
            lauf = 1;
        }
        // The shortest run is a narrow bar or gap. Wide ones are twice as broad, so at a width of
        // 3 the runs are 3 or 6; any other length would come from scaling the picture unevenly.
        EXPECT_EQ(*std::min_element(laeufe.begin(), laeufe.end()), f.erwartet);
        for (int l : laeufe)
            EXPECT_EQ(l % f.erwartet, 0) << l;
        seite();
        EXPECT_EQ(gelesen(), "CODE-39:4711");
    }

    // One pixel at 60 % would be 0.6 of a column: refused, nothing printed.
    QFile::remove(pdf);
    b->HScroll_breite->setValue(0);
    b->txt_Skalierung->setText(QStringLiteral("60"));
    b->cmdCreate_Click();
    // Scripted after the build and before printing: the label can be built with this zoom, the
    // refusal comes at the print.
    d.expectMessage(QStringLiteral("Bei einem Zoom von 60 % wäre ein schmaler Strich des Bar Code "
                                   "schmaler als ein Bildpunkt und würde nicht gedruckt. Bitte "
                                   "einen größeren Zoom oder eine größere Strichbreite wählen."),
                    forms::vbOK, QStringLiteral("Etikettendruck"));
    b->cmdPrint_Click();
    EXPECT_TRUE(d.verify());
    EXPECT_FALSE(QFile::exists(pdf));
}

// A goods receipt prints without anyone at the window: the call queues the label, runs the queue
// and unloads the window, which therefore must not be loaded afterwards.
TEST_F(BarcodeFenster, WareneingangDrucktDieWarteschlangeUndSchliesst)
{
    einstellen("KASSE_1_Combo_Drucker_Auswahl", "Etiketten");
    forms::ScriptedDialogs d;
    etiketten::wareneingang_etikett_drucken(QStringLiteral("N-1"), 1);
    EXPECT_FALSE(forms::isInstanceLoaded<barcode>());
    seite();
    EXPECT_EQ(gelesen(), "CODE-39:N-1");
}

// A code the drawn Code 39 cannot carry as it stands would scan as another article: it is
// refused before anything is printed, each label of a queue run once.
TEST_F(BarcodeFenster, Code39OhneSeineZeichenWirdNichtGedruckt)
{
    einstellen("KASSE_1_Combo_Drucker_Auswahl", "Etiketten");
    forms::ScriptedDialogs d;
    barcode *b = oeffnen();
    // Both codes are queued before the run. Each gets its own message, in queue order, so the
    // first refusal does not end the run.
    b->etikett_vormerken(QStringLiteral("HX_12"), QString());
    b->etikett_vormerken(QStringLiteral("hx12"), QString());
    d.expectMessage(QStringLiteral("Der Code \"HX_12\" kann nicht als Bar Code gedruckt werden: "
                                   "die Zeichen \"_\" gibt es im Code 39 nicht, der Scanner "
                                   "würde einen anderen Code lesen. Code 39 kennt nur Ziffern, "
                                   "Großbuchstaben, Leerzeichen und - . $ / + %. Bitte den Code "
                                   "ändern oder die Bar Code Schriftart verwenden."),
                    forms::vbOK, QStringLiteral("Etikettendruck"));
    d.expectMessageContaining(QStringLiteral("Der Code \"hx12\" kann nicht als Bar Code gedruckt "
                                             "werden: die Zeichen \"hx\" gibt es"),
                              forms::vbOK, QStringLiteral("Etikettendruck"));
    b->cmd_alle_drucken->click();
    EXPECT_TRUE(d.verify());
    EXPECT_FALSE(QFile::exists(pdf));

    // The same window goes on to print a code that Code 39 can carry; the refusals leave nothing
    // behind that blocks it.
    b->txtBarCode->setText(QStringLiteral("HX-12"));
    b->cmdCreate_Click();
    b->cmdPrint_Click();
    seite();
    EXPECT_EQ(gelesen(), "CODE-39:HX-12");
}

// An article handed over belongs to the code it came with: after another code is scanned, line
// 2 is that code's article, never the handed-over one.
TEST_F(BarcodeFenster, GeaenderterCodeVergisstDenUebergebenenArtikel)
{
    ausfuehren(QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, VK_brutto) "
                              "VALUES ('B-2', 'Block', 3)"));
    einstellen("KASSE_1_Combo_Drucker_Auswahl", "Etiketten");
    einstellen("Option_Bar_Code_Modul_Wahl", "1");
    einstellen("Combo_bar_Code_auswahl", "Artikel_Bezeichnung, vk_brutto");
    einstellen("Check_drucke_bei_RETURN", "1");
    forms::ScriptedDialogs d;
    d.expectMessageContaining(QStringLiteral("Die Bar Code Schriftart ist noch nicht auf Ihren "
                                             "System installiert."));
    // Handed over with line 2 off: the article is not used yet.
    etiketten::etikett_zeigen(QStringLiteral("4711"), QStringLiteral("1"), false);
    barcode *b = forms::instance<barcode>();
    EXPECT_EQ(b->ID_Nummer, "1");
    b->Check_druck_2_zeile->click();
    QString code = QStringLiteral("B-2");
    b->serielle_scanner_daten_uebergabe(code);
    EXPECT_EQ(b->txt_mail_textfeld->Text(), "B-2");
    EXPECT_EQ(b->txt_mail_textfeld2->Text(), "Block  3.00 €");
    EXPECT_EQ(pdfwerkzeug::zeilen(pdfwerkzeug::text(pdf)), QStringList({"B-2", "Block 3.00 €"}));
    EXPECT_TRUE(d.verify());
}

// A code that two articles carry names no article: printing says so and prints nothing; a
// failed read of line 2 is shown at printing and prints nothing either.
TEST_F(BarcodeFenster, MehrdeutigerCodeUndLesefehlerDruckenNicht)
{
    // Two articles now share the EAN 4711.
    ausfuehren(QStringLiteral("INSERT INTO Artikel (Artikel_Nr, EAN, Artikel_Bezeichnung) VALUES "
                              "('N-2', '4711', 'Block')"));
    einstellen("KASSE_1_Combo_Drucker_Auswahl", "Etiketten");
    einstellen("Option_Bar_Code_Modul_Wahl", "1");
    einstellen("Check_druck_2_zeile", "1");
    einstellen("Combo_bar_Code_auswahl", "Artikel_Bezeichnung");
    einstellen("Check_drucke_bei_RETURN", "1");
    forms::ScriptedDialogs d;
    d.expectMessageContaining(QStringLiteral("Die Bar Code Schriftart ist noch nicht auf Ihren "
                                             "System installiert."));
    barcode *b = oeffnen();
    // Scripted after the window has opened, because the refusal belongs to the print that the scan
    // sets off.
    d.expectMessage(QStringLiteral("Der Code \"4711\" gehört zu mehreren Artikeln (als "
                                   "Artikelnummer, EAN oder Seriennummer). Die zweite Zeile kann "
                                   "keinem Artikel zugeordnet werden und das Etikett wird nicht "
                                   "gedruckt. Bitte das Etikett aus dem Artikelfenster drucken "
                                   "oder einen eindeutigen Code eingeben."),
                    forms::vbOK, QStringLiteral("Etikettendruck"));
    QString code = QStringLiteral("4711");
    b->serielle_scanner_daten_uebergabe(code);
    EXPECT_TRUE(d.verify());
    // The label is still built, with the code in place of an article text; it is only kept from
    // the printer.
    EXPECT_EQ(b->txt_mail_textfeld2->Text(), "4711");
    EXPECT_FALSE(QFile::exists(pdf));

    // The article window hands the article over; the database fails meanwhile.
    ausfuehren(QStringLiteral("DROP TABLE Artikel"));
    b->txtBarCode->setText(QStringLiteral("N-1"));
    // Setting the ID by hand takes the place of the article window. It names one article, so the
    // message about several articles does not apply and the read itself is reached.
    b->ID_Nummer = QStringLiteral("1");
    d.expectMessageContaining(QStringLiteral("Die zweite Zeile des Etiketts konnte nicht aus der "
                                             "Datenbank gelesen werden. Das Etikett wird nicht "
                                             "gedruckt.\n\nFehler: "),
                              forms::vbOK, QStringLiteral("Etikettendruck"));
    // Return in the code field builds and prints like a scan, because the box for RETURN is
    // checked.
    b->txtBarCode_KeyUp(Qt::Key_Return);
    EXPECT_TRUE(d.verify());
    EXPECT_FALSE(QFile::exists(pdf));
    // Unloads while d still exists; TearDown() would do it only after the test body has ended and
    // d is gone.
    b->Unload();
}

} // namespace barcode_fenster_test
