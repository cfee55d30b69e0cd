/*
 * Checks the settings page for printed forms, first through the free druckform functions and then
 * through the real Konfiguration window. The window tests share one path: open the window from the
 * fixture, select tab 1 to bring up the layout preview, edit the boxes, then change the form or
 * save so that the layout reaches config.ini. Results are read back from the file, from the
 * reloaded boxes or through the PDF column reader. Dialogs are scripted up front and must be
 * expected before the action that raises them. Mouse tests send Qt events directly to the boxes
 * and compare positions in twips.
 */
#include "main/documents/beleg_pdf.h"
#include "main/letters/Textvariablen_Auswahl.h"
#include "main/reports/Druckformulare_DatenFeld_Auswahl.h"
#include "main/settings/druckformular.h"
#include "platform/forms/listbox.h"
#include "tests/main/settings/konfiguration_fixture.h"

#include <QCoreApplication>
#include <QDate>
#include <QMouseEvent>
#include <gtest/gtest.h>

// The number label is built from an optional year, the separator and a bracketed placeholder that
// depends on the form name. The year is passed in as 2024, so the result does not depend on the
// current date.
TEST(Druckformular, Belegnummernbeschriftung)
{
    struct Fall
    {
        const char *formular;
        bool jahr;
        const char *trenner;
        const char *text;
    };
    // The separator appears only together with the year: "/" with false yields just "[Rechnung
    // Nr.]". Mahnung_001 shares the invoice placeholder. Aktion_Status_001 has no placeholder, so
    // the text is empty without a year, while with one the separator stays at the end, as in
    // "2024-".
    const Fall faelle[] = {
        {"Rechnung_002", true, "/", "2024/[Rechnung Nr.]"},
        {"Rechnung_002", false, "/", "[Rechnung Nr.]"},
        {"Mahnung_001", false, "-", "[Rechnung Nr.]"},
        {"Angebot_001", true, "-", "2024-[Angebot Nr.]"},
        {"Lieferschein_001", false, "-", "[Lieferschein Nr.]"},
        {"Bestellung_001", false, "-", "[Bestellung Nr.]"},
        {"Aktion_Status_001", false, "-", ""},
        {"Aktion_Status_001", true, "-", "2024-"},
    };
    // The form name is streamed into the failure message because all cases share this one
    // expectation.
    for (const Fall &f : faelle)
        EXPECT_EQ(druckform::belegnummer_text(QLatin1String(f.formular), f.jahr,
                                              QLatin1String(f.trenner), 2024),
                  QLatin1String(f.text))
            << f.formular;
}

TEST(Druckformular, VorgabenDerSpalten)
{
    QStringList titel, felder;
    // A column without a default comes back as an empty optional; "-" makes that visible in the
    // list, where an empty default would look different.
    for (int i = 0; i < 5; ++i) {
        titel << druckform::standardtitel(QStringLiteral("Bestellung_001"), i).value_or("-");
        felder << druckform::standardfeld(QStringLiteral("Bestellung_001"), i).value_or("-");
    }
    EXPECT_EQ(
        titel,
        QStringList({"Menge", "EK Gesamt", "MwSt.Satz", "Artikel Nr", "Artikel Bezeichnung"}));
    EXPECT_EQ(felder,
              QStringList({"Menge", "EK", "MwSt_Satz", "Artikel_Nr", "Artikel_Bezeichnung"}));
    // Headings and data fields have separate defaults. Rechnung_001 has a heading for column 9,
    // but no data field for column 5, although that column has the heading "E.netto".
    EXPECT_EQ(druckform::standardtitel(QStringLiteral("Rechnung_001"), 9), "Ges.brutto");
    EXPECT_FALSE(druckform::standardtitel(QStringLiteral("Lieferschein_001"), 5));
    EXPECT_FALSE(druckform::standardfeld(QStringLiteral("Rechnung_001"), 5));
    // A form without column defaults gives no value even for column 0.
    EXPECT_FALSE(druckform::standardtitel(QStringLiteral("Artikel_Katalog_001"), 0));
    // The margin value is the number at the start of the text, or "0" when there is none: "1.5cm"
    // becomes "1.5", "abc" becomes "0".
    EXPECT_EQ(druckform::randwert(QStringLiteral("abc")), "0");
    EXPECT_EQ(druckform::randwert(QStringLiteral("12")), "12");
    EXPECT_EQ(druckform::randwert(QStringLiteral("1.5cm")), "1.5");
}

// Every TYPED_TEST below runs once for each database type in Datenbankarten, with Artname
// supplying the readable name.
TYPED_TEST_SUITE(KonfigurationTest, Datenbankarten, Artname);

// Changing the entry in the form list has two effects in order: the boxes are saved under the form
// shown so far, then the newly chosen form is loaded. The test fills Rechnung_001, leaves it for
// Angebot_001 and returns.
TYPED_TEST(KonfigurationTest, FormularwechselSpeichertDasGezeigteFormular)
{
    Konfiguration *k = this->fenster();
    forms::ScriptedDialogs dialoge;
    k->SSTab1->setCurrentIndex(1);
    EXPECT_EQ(k->akt_Druckformular(), "Lieferschein_001");
    // Nothing is stored for this form yet, so the boxes show its built-in defaults.
    k->Combo_Datareport_Name->setCurrentIndex(k->Combo_Datareport_Name->findText("Rechnung_001"));
    EXPECT_EQ(k->Label_Artikel_KZ(5)->text(), "E.netto");
    EXPECT_EQ(k->Artikel_KZ(4)->text(), "Artikel_Bezeichnung");
    EXPECT_EQ(k->text("txt_offset_top")->text(), "0");
    k->Kopf_Freitext0(1)->setText("Danke für <$Name1$>");
    // The text is longer than a stored line may be: of 250 characters, 199 arrive in the file and
    // in the reloaded box.
    k->Fuss_Freitext0(7)->setText(QString(250, QLatin1Char('x')));
    k->Kunde_Adresskopf(2)->setText("<$Strasse$>");
    k->Combo_Drucker_Auswahl->setEditText("Bondrucker");
    k->check("Check_zahlung_art_ausblenden_inFormularen")->setChecked(true);
    // Not a number, so 0 is what gets stored, while the 12 in the next box is kept.
    k->text("txt_offset_left")->setText("abc");
    k->text("txt_offset_top")->setText("12");
    k->Artikel_KZ(10)->setText("Artikel_Hinweis_1");
    // This change of selection is the save under test; no save button is clicked.
    k->Combo_Datareport_Name->setCurrentIndex(k->Combo_Datareport_Name->findText("Angebot_001"));

    const QString s = QStringLiteral("DataReport_Rechnung_001");
    // Key order, empty values and \r\n line ends are all part of the comparison. Headings exist
    // for columns 0 to 9 only, whereas data fields run to 11, since rows 10 and 11 span the full
    // width of 8550. Artikel_KZ5 to Artikel_KZ9 are empty because those columns have headings but
    // no default field.
    const QString erwartet =
        "[Datareport_Rechnung_001]\r\n"
        "Kopf_Freitext01=Danke für <$Name1$>\r\nKopf_Freitext02=\r\nKopf_Freitext03=\r\n"
        "Kopf_Freitext04=\r\nFuss_Freitext01=\r\nFuss_Freitext02=\r\nFuss_Freitext03=\r\n"
        "Fuss_Freitext04=\r\nFuss_Freitext05=\r\nFuss_Freitext06=\r\nFuss_Freitext07="
        + QString(199, QLatin1Char('x'))
        + "\r\nStandardDrucker=Bondrucker\r\n"
          "Check_Keine_Absender_adresse_anzeigen=0\r\nCheck_Rechnung_Nr_BarCode=0\r\n"
          "Check_Kundennummer_Barcode=0\r\nCheck_Preise_komplett_ausblenden_inFormularen=0\r\n"
          "Check_zahlung_ziel_ausblenden_inFormularen=0\r\n"
          "Check_zahlung_art_ausblenden_inFormularen=1\r\n"
          "Check_verkaufs_art_ausblenden_inFormularen=0\r\n"
          "txt_offset_left_empfaenger=0\r\ntxt_offset_left=0\r\ntxt_offset_top=12\r\n"
          "Label_Artikel_KZ0=Menge\r\nLabel_Artikel_KZ1=VPE\r\nLabel_Artikel_KZ2=Einheit\r\n"
          "Label_Artikel_KZ3=Artikel Nr\r\nLabel_Artikel_KZ4=Artikel Bezeichnung\r\n"
          "Label_Artikel_KZ5=E.netto\r\nLabel_Artikel_KZ6=Ges.netto\r\nLabel_Artikel_KZ7=MwSt%\r\n"
          "Label_Artikel_KZ8=Einzelpreis\r\nLabel_Artikel_KZ9=Ges.brutto\r\n"
          "Artikel_KZ0=Menge\r\nArtikel_KZ_Width0=480\r\nArtikel_KZ_left0=0\r\n"
          "Artikel_KZ1=VPE\r\nArtikel_KZ_Width1=925\r\nArtikel_KZ_left1=530\r\n"
          "Artikel_KZ2=Einheit\r\nArtikel_KZ_Width2=1095\r\nArtikel_KZ_left2=1440\r\n"
          "Artikel_KZ3=Artikel_Nr\r\nArtikel_KZ_Width3=1335\r\nArtikel_KZ_left3=2520\r\n"
          "Artikel_KZ4=Artikel_Bezeichnung\r\nArtikel_KZ_Width4=2055\r\nArtikel_KZ_left4=3840\r\n"
          "Artikel_KZ5=\r\nArtikel_KZ_Width5=500\r\nArtikel_KZ_left5=5880\r\n"
          "Artikel_KZ6=\r\nArtikel_KZ_Width6=600\r\nArtikel_KZ_left6=6400\r\n"
          "Artikel_KZ7=\r\nArtikel_KZ_Width7=600\r\nArtikel_KZ_left7=7010\r\n"
          "Artikel_KZ8=\r\nArtikel_KZ_Width8=500\r\nArtikel_KZ_left8=7600\r\n"
          "Artikel_KZ9=\r\nArtikel_KZ_Width9=500\r\nArtikel_KZ_left9=8040\r\n"
          "Artikel_KZ10=Artikel_Hinweis_1\r\nArtikel_KZ_Width10=8550\r\nArtikel_KZ_left10=0\r\n"
          "Artikel_KZ11=\r\nArtikel_KZ_Width11=8550\r\nArtikel_KZ_left11=0\r\n"
          "Kunde_Adresskopf0=\r\nKunde_Adresskopf1=\r\nKunde_Adresskopf2=<$Strasse$>\r\n"
          "Kunde_Adresskopf3=\r\nKunde_Adresskopf4=\r\n";
    const QString inhalt = this->datei();
    const qsizetype anfang = inhalt.indexOf("[Datareport_Rechnung_001]");
    // Stops here if the section is missing, because the comparison below needs a valid start
    // position, and prints the whole file to show what was written instead.
    ASSERT_GE(anfang, 0) << inhalt.toStdString();
    // Compares exactly as many characters as expected, so further sections after this one do not
    // matter.
    EXPECT_EQ(inhalt.mid(anfang, erwartet.size()), erwartet);
    // Readers ask for "DataReport_" and "Artikel_KZ_width": the same section and key.
    EXPECT_EQ(this->lesen("DataReport_Rechnung_001", "Artikel_KZ_width4"), "2055");
    // The caption already follows the newly chosen form, which shows that loading came after
    // saving.
    EXPECT_EQ(k->Label_report_Art->text(), "[Angebot Nr.]");

    // Returning reads the section just written, so the boxes now hold the stored values: the
    // shortened footer, and "0" in place of "abc".
    k->Combo_Datareport_Name->setCurrentIndex(k->Combo_Datareport_Name->findText("Rechnung_001"));
    EXPECT_EQ(k->Kopf_Freitext0(1)->text(), "Danke für <$Name1$>");
    EXPECT_EQ(k->Fuss_Freitext0(7)->text(), QString(199, QLatin1Char('x')));
    EXPECT_EQ(k->text("txt_offset_left")->text(), "0");
    EXPECT_EQ(k->Combo_Drucker_Auswahl->currentText(), "Bondrucker");
    EXPECT_TRUE(dialoge.verify());
}

// Form boxes are written only once their page has been opened. Here tab 1 is never selected, so a
// save must not put a form section into the file.
TYPED_TEST(KonfigurationTest, OhneDruckformularSeiteWirdKeinAbschnittGeschrieben)
{
    Konfiguration *k = this->fenster();
    forms::ScriptedDialogs dialoge;
    k->cmd_SPEICHERN->click();
    // Case is ignored because the section name is written as "Datareport_" but read as
    // "DataReport_".
    EXPECT_FALSE(this->datei().contains("DataReport", Qt::CaseInsensitive));
    // Shows that the save did take place, so the absent section is not simply the result of an
    // unwritten file.
    EXPECT_EQ(this->lesen("Programmeinstellungen", "Combo_Firmenlogo_Ausrichtung"), "rechts");
}

TYPED_TEST(KonfigurationTest, ResetUndStandardtexte)
{
    // Set before the window opens, because the check box has to pick the value up while loading.
    this->ini("Programmeinstellungen", "Check_Netto_einzelpreis_anzeigen", "1");
    Konfiguration *k = this->fenster();
    forms::ScriptedDialogs dialoge;
    // Loading the delivery note keeps the shop's net-price choice.
    EXPECT_EQ(k->check("Check_Netto_einzelpreis_anzeigen")->checkState(), Qt::Checked);
    k->SSTab1->setCurrentIndex(1);
    // The reset acts on the delivery note shown: it turns on the hiding of all prices and turns
    // off the net unit price that came from the file.
    k->Command_Reset_Datareport_Felder->click();
    EXPECT_EQ(k->check("Check_Preise_komplett_ausblenden_inFormularen")->checkState(), Qt::Checked);
    EXPECT_EQ(k->check("Check_Netto_einzelpreis_anzeigen")->checkState(), Qt::Unchecked);

    // Leaving the delivery note writes its reset state, which the next check reads from its
    // section.
    k->Combo_Datareport_Name->setCurrentIndex(k->Combo_Datareport_Name->findText("Rechnung_002"));
    EXPECT_EQ(
        this->lesen("DataReport_Lieferschein_001", "Check_Preise_komplett_ausblenden_inFormularen"),
        "1");
    // The template has an empty third header line, so this text must disappear: loading the
    // standard texts also overwrites boxes for which the template has nothing.
    k->Kopf_Freitext0(3)->setText("wird ersetzt");
    k->Cmd_lade_default_text_akt_Formular->click();
    QStringList kopf, fuss, adresse;
    // Header and footer lines count from 1, address lines from 0. This matches the keys in the
    // file, such as Kopf_Freitext01 and Kunde_Adresskopf0.
    for (int i = 1; i <= 4; ++i)
        kopf << k->Kopf_Freitext0(i)->text();
    for (int i = 1; i <= 7; ++i)
        fuss << k->Fuss_Freitext0(i)->text();
    for (int i = 0; i < 5; ++i)
        adresse << k->Kunde_Adresskopf(i)->text();
    EXPECT_EQ(kopf,
              QStringList({"Vielen Dank für Ihren Auftrag!",
                           "Vereinbarungsgemäß erlaube ich mir folgende Leistungen in "
                           "Rechnung zu stellen.",
                           "", "LIEFERDATUM=RECHNUNGSDATUM"}));
    EXPECT_EQ(fuss,
              QStringList({"Zahlungskonditionen: innerhalb von 14 Kalendertagen ab "
                           "Rechnungsdatum ohne jeden Abzug.",
                           "",
                           "Es erfolgt kein Ausweis der Umsatzsteuer aufgrund der Anwendung "
                           "der Kleinunternehmerregelung",
                           "gem. § 19 UStG.", "Bankverbindung des Kleinunternehmers:",
                           "Bankname: Musterbank, Kto: 111111, BLZ: 22222", ""}));
    EXPECT_EQ(
        adresse,
        QStringList({"<$Anrede$>", "<$Name1$> <$Name2$>", "<$Strasse$>", "", "<$PLZ$> <$Ort$>"}));

    k->Combo_Datareport_Name->setCurrentIndex(
        k->Combo_Datareport_Name->findText("Artikel_Katalog_001"));
    k->Kopf_Freitext0(1)->setText("bleibt");
    // The message must be expected before the click that raises it. A form without a template
    // leaves the boxes alone, so "bleibt" survives.
    dialoge.expectMessage("Zu diesem Formular existiert leider noch keine standard Vorlage.");
    k->Cmd_lade_default_text_akt_Formular->click();
    EXPECT_EQ(k->Kopf_Freitext0(1)->text(), "bleibt");
    EXPECT_TRUE(dialoge.verify());
}

// The two window entries open their windows and have no layout of their own; the edits of the
// form marked before stay with the save, also after a change of tab.
TYPED_TEST(KonfigurationTest, BonFormularOeffnetDenEditorUndBehaeltDasVorigeLayout)
{
    // Both entries go through the same steps; the trace names the entry when a check fails.
    for (const QString &eintrag : {druckform::kassenbon_direkt, druckform::quittung}) {
        SCOPED_TRACE(eintrag.toStdString());
        // Each pass starts without a settings file, so a section found at the end cannot come from
        // the pass before.
        QFile::remove(ini::configPath());
        int editor = 0, quittung = 0;
        // The real windows are replaced by counters. The lambdas refer to variables of this pass,
        // so they are set anew each time, and before the settings window is created.
        konfiguration::umgebung().kassenbon_editor_zeigen = [&editor] {
            ++editor;
        };
        konfiguration::umgebung().quittung_zeigen = [&quittung] {
            ++quittung;
        };
        Konfiguration *k = this->fenster();
        forms::ScriptedDialogs dialoge;
        k->SSTab1->setCurrentIndex(1);
        k->Combo_Datareport_Name->setCurrentIndex(
            k->Combo_Datareport_Name->findText("Rechnung_001"));
        k->Label_Artikel_KZ(4)->setText("Bezeichnung des Artikels");
        // Leaves Rechnung_001 with an edited heading for an entry that only opens a window. The
        // current form must remain Rechnung_001, or the edit would be lost or filed under the
        // wrong name.
        k->Combo_Datareport_Name->setCurrentIndex(k->Combo_Datareport_Name->findText(eintrag));
        const bool bon = eintrag == druckform::kassenbon_direkt;
        EXPECT_EQ(bon ? editor : quittung, 1);
        // Another tab and back: the preview still belongs to the form marked before.
        k->SSTab1->setCurrentIndex(0);
        k->SSTab1->setCurrentIndex(1);
        EXPECT_EQ(k->akt_Druckformular(), "Rechnung_001");
        k->cmd_SPEICHERN->click();
        EXPECT_TRUE(dialoge.verify());
        // Saving with the entry still selected opens its window a second time, hence 2 after the 1
        // counted at selection.
        EXPECT_EQ(bon ? editor : quittung, 2);
        // Saving also closes the settings window, so from here on only the file is examined and k
        // is not used again.
        EXPECT_FALSE(forms::isInstanceLoaded<Konfiguration>());
        EXPECT_EQ(this->lesen("DataReport_Rechnung_001", "Label_Artikel_KZ4"),
                  "Bezeichnung des Artikels");
        // The entry itself must have no section, in whatever case its prefix is written.
        EXPECT_FALSE(this->datei().contains("DataReport_" + eintrag, Qt::CaseInsensitive));
    }
}

// Ties the two sides together: what the settings window writes must be what the PDF code reads as
// its column layout, with the section and key names differing only in case.
TYPED_TEST(KonfigurationTest, DieBelegeLesenDasGespeicherteLayout)
{
    Konfiguration *k = this->fenster();
    forms::ScriptedDialogs dialoge;
    k->SSTab1->setCurrentIndex(1);
    k->Combo_Datareport_Name->setCurrentIndex(k->Combo_Datareport_Name->findText("Rechnung_001"));
    k->Label_Artikel_KZ(4)->setText("Bezeichnung des Artikels");
    k->Artikel_KZ(2)->setText("EAN");
    k->cmd_SPEICHERN->click();

    // The documents read the section under "DataReport_" and the widths as "Artikel_KZ_width".
    const public_pdf_tools::Spaltenaufbau s = public_pdf_tools::spalten_lesen(
        QStringLiteral("DataReport_Rechnung_001"), QStringLiteral("Rechnung"), 0, 0, 0);
    // Twelve columns, 0 to 11. The test stops if there are fewer, since the lines below access
    // them by index.
    ASSERT_EQ(s.spalten.size(), 12);
    EXPECT_EQ(s.spalten[4].ueberschrift, "Bezeichnung des Artikels");
    EXPECT_EQ(s.spalten[2].feld, "EAN");
    // Columns that were not edited arrive with their defaults: width 1335 for column 3 and heading
    // "VPE" for column 1.
    EXPECT_EQ(s.spalten[3].breite, 1335);
    EXPECT_EQ(s.spalten[1].ueberschrift, "VPE");
}

// The same press, move and release means different things depending on where it starts: inside the
// heading it shifts the column, near the right edge it changes the width. Both results have to
// reach the data-field box below and later the file.
TYPED_TEST(KonfigurationTest, SpaltenMitDerMausVerschiebenUndVerbreitern)
{
    Konfiguration *k = this->fenster();
    forms::ScriptedDialogs dialoge;
    k->SSTab1->setCurrentIndex(1);
    QLineEdit *titel = k->Label_Artikel_KZ(3);
    QLineEdit *feld = k->Artikel_KZ(3);
    const int oben = titel->y();
    // Builds events in the heading's own coordinates. Following Qt's convention, a move names no
    // triggering button and reports only the buttons held, while press and release name the left
    // one. sendEvent delivers at once, so the result can be checked on the next line.
    const auto maus = [titel](QEvent::Type art, int x, Qt::MouseButtons knoepfe) {
        const QPointF lokal(x, 5);
        QMouseEvent e(art, lokal, lokal, titel->mapToGlobal(QPointF(x, 5)),
                      art == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, knoepfe,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(titel, &e);
    };
    // Inside: the column moves 30 pixels (450 twips) to the right, its field box with it.
    maus(QEvent::MouseButtonPress, 20, Qt::LeftButton);
    // From x 20 to x 50 is 30 pixels at 15 twips each, so the left edge goes from 2520 to 2970.
    maus(QEvent::MouseMove, 50, Qt::LeftButton);
    maus(QEvent::MouseButtonRelease, 50, Qt::NoButton);
    EXPECT_EQ(titel->property("twips_left").toInt(), 2970);
    EXPECT_EQ(feld->property("twips_left").toInt(), 2970);
    // A drag moves the column sideways only; its row stays.
    EXPECT_EQ(titel->y(), oben);
    // The right edge follows the pointer: 15 pixels further right.
    const int rand = titel->width() - 3;
    maus(QEvent::MouseButtonPress, rand, Qt::LeftButton);
    maus(QEvent::MouseMove, rand + 15, Qt::LeftButton);
    maus(QEvent::MouseButtonRelease, rand + 15, Qt::NoButton);
    // The new width is the pointer's x itself, without the 3-pixel distance at the grip: a box of
    // 89 pixels is pressed at 86, dragged to 101 and becomes 101 wide.
    const int breite = forms::toTwips(rand + 15);
    EXPECT_EQ(titel->property("twips_width").toInt(), breite);
    EXPECT_EQ(feld->property("twips_width").toInt(), breite);
    EXPECT_EQ(titel->property("twips_left").toInt(), 2970);
    // The drags opened no column chooser; the box keeps its rounded corners at the new width.
    EXPECT_FALSE(forms::isInstanceLoaded<Druckformulare_DatenFeld_Auswahl>());
    EXPECT_EQ(titel->mask().boundingRect().width(), titel->width());

    // Dragging changes only the boxes; leaving the form writes the position and width to its
    // section.
    k->Combo_Datareport_Name->setCurrentIndex(k->Combo_Datareport_Name->findText("Rechnung_001"));
    EXPECT_EQ(this->lesen("DataReport_Lieferschein_001", "Artikel_KZ_left3"), "2970");
    EXPECT_EQ(this->lesen("DataReport_Lieferschein_001", "Artikel_KZ_Width3"),
              QString::number(breite));
}

// The column under the pointer is grey and shows its texts as tooltips, the others light yellow;
// over a heading the two full-width rows keep their colour.
TYPED_TEST(KonfigurationTest, SpalteUnterDemZeigerWirdHervorgehoben)
{
    Konfiguration *k = this->fenster();
    k->SSTab1->setCurrentIndex(1);
    const QString grau = QStringLiteral("background: rgb(128,128,128)");
    const QString gelb = QStringLiteral("background: rgb(255,255,128)");
    // Headings that are not highlighted have no border, whereas data-field boxes use the plain
    // yellow style. The grey style is the same for both.
    const QString gelb_ohne_rahmen = QStringLiteral("background: rgb(255,255,128); border: none");
    // Hovering over a data-field box marks the heading of the same column as well, and returns the
    // full-width row 10 to yellow.
    this->maus(k->Artikel_KZ(3), QEvent::MouseMove, {5, 5});
    EXPECT_EQ(k->Artikel_KZ(3)->styleSheet(), grau);
    EXPECT_EQ(k->Label_Artikel_KZ(3)->styleSheet(), grau);
    EXPECT_EQ(k->Artikel_KZ(3)->toolTip(), k->Artikel_KZ(3)->text());
    EXPECT_EQ(k->Label_Artikel_KZ(3)->toolTip(), "Artikel Nr");
    EXPECT_EQ(k->Artikel_KZ(10)->styleSheet(), gelb);
    EXPECT_EQ(k->Label_Artikel_KZ(0)->styleSheet(), gelb_ohne_rahmen);

    this->maus(k->Artikel_KZ(10), QEvent::MouseMove, {5, 5});
    EXPECT_EQ(k->Artikel_KZ(10)->styleSheet(), grau);
    // Now the pointer is over a heading: column 3 turns yellow again, but row 10 keeps the grey it
    // got just before. Reaching row 10 first is what makes this visible.
    this->maus(k->Label_Artikel_KZ(5), QEvent::MouseMove, {5, 5});
    EXPECT_EQ(k->Label_Artikel_KZ(5)->styleSheet(), grau);
    EXPECT_EQ(k->Label_Artikel_KZ(3)->styleSheet(), gelb_ohne_rahmen);
    EXPECT_EQ(k->Artikel_KZ(3)->styleSheet(), gelb);
    EXPECT_EQ(k->Artikel_KZ(10)->styleSheet(), grau);
    // Every column box has rounded corners.
    for (QLineEdit *box : {k->Label_Artikel_KZ(0), k->Artikel_KZ(11)}) {
        const QRegion ecken = box->mask();
        // A widget mask leaves out what should not be drawn: the outermost corner pixel lies
        // outside it, the middle inside.
        EXPECT_FALSE(ecken.contains(QPoint(0, 0))) << box->objectName().toStdString();
        EXPECT_TRUE(ecken.contains(QPoint(box->width() / 2, box->height() / 2)));
    }
}

// A click on a heading or a release on a data-field box opens the column chooser with that
// column's width and texts; what is chosen there goes straight into the column.
TYPED_TEST(KonfigurationTest, SpaltenwahlBekommtDieSpalteUndSchreibtZurueck)
{
    Konfiguration *k = this->fenster();
    k->Combo_Datareport_Name->setCurrentIndex(k->Combo_Datareport_Name->findText("Rechnung_001"));
    k->SSTab1->setCurrentIndex(1);
    QLineEdit *titel = k->Label_Artikel_KZ(2);
    const QPointF mitte(titel->width() / 2.0, 5);
    // Press and release at the same point make a click. With a move in between it would be a drag,
    // which opens no chooser.
    this->maus(titel, QEvent::MouseButtonPress, mitte, Qt::LeftButton);
    this->maus(titel, QEvent::MouseButtonRelease, mitte);
    ASSERT_TRUE(forms::isInstanceLoaded<Druckformulare_DatenFeld_Auswahl>());
    auto *wahl = forms::instance<Druckformulare_DatenFeld_Auswahl>();
    EXPECT_TRUE(wahl->isVisible());
    EXPECT_EQ(wahl->feld_Nr, 2);
    EXPECT_EQ(wahl->txt_breite->text(), titel->property("twips_width").toString());
    EXPECT_EQ(wahl->Label_Artikel_KZ->text(), titel->text());
    EXPECT_EQ(wahl->Artikel_KZ->currentText(), k->Artikel_KZ(2)->text());
    // Column 2 may be edited, so the chooser shows the hint for the allowed case; the locked case
    // follows at the end.
    EXPECT_EQ(wahl->lbl_Hinweis->text(), Druckformulare_DatenFeld_Auswahl::hinweis_erlaubt);
    EXPECT_GT(wahl->Artikel_KZ->count(), 0);

    // The width takes effect while it is being typed, before any save, on heading and data field
    // alike.
    wahl->txt_breite->setText(QStringLiteral("1800"));
    EXPECT_EQ(titel->property("twips_width").toInt(), 1800);
    EXPECT_EQ(k->Artikel_KZ(2)->property("twips_width").toInt(), 1800);
    // The two texts are checked only after the save button has been clicked.
    wahl->Label_Artikel_KZ->setText(QStringLiteral("Stück"));
    wahl->Artikel_KZ->setEditText(QStringLiteral("Menge"));
    wahl->cmd_SPEICHERN_exit->click();
    EXPECT_EQ(titel->text(), "Stück");
    EXPECT_EQ(k->Artikel_KZ(2)->text(), "Menge");

    // The full-width row 11 through its data-field box; an empty row 10 before it locks it.
    k->Artikel_KZ(10)->clear();
    // A release alone is enough on a data-field box, and the right button works too. Row 11 has no
    // heading to click, so this is its way into the chooser.
    this->maus(k->Artikel_KZ(11), QEvent::MouseButtonRelease, {5, 5}, Qt::NoButton,
               Qt::RightButton);
    wahl = forms::instance<Druckformulare_DatenFeld_Auswahl>();
    EXPECT_EQ(wahl->feld_Nr, 11);
    EXPECT_EQ(wahl->lbl_Hinweis->text(), Druckformulare_DatenFeld_Auswahl::hinweis_gesperrt);
}

// A double-click into a header, footer or address line opens the text-variable picker for that
// line (addresses: customer data only); the variable chosen there lands in the line.
TYPED_TEST(KonfigurationTest, TextvariablenInKopfFussUndAdresse)
{
    Konfiguration *k = this->fenster();
    k->SSTab1->setCurrentIndex(1);
    struct Fall
    {
        QLineEdit *box;
        int kategorien;
    };
    // The number is the count of variable categories offered: five for header and footer lines,
    // two for address lines.
    const Fall faelle[] = {
        {k->Kopf_Freitext0(2), 5}, {k->Fuss_Freitext0(7), 5}, {k->Kunde_Adresskopf(0), 2}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.box->objectName().toStdString());
        f.box->setText(QStringLiteral("Hallo "));
        this->maus(f.box, QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton);
        ASSERT_TRUE(forms::isInstanceLoaded<Textvariablen_Auswahl>());
        auto *wahl = forms::instance<Textvariablen_Auswahl>();
        EXPECT_TRUE(wahl->isVisible());
        // The picker remembers the box that opened it and writes there, so it must be the box of
        // this pass and not the one before.
        EXPECT_EQ(wahl->Uebergabe_objekt(), f.box);
        EXPECT_EQ(wahl->List_mail_variablen_kategorie->ListCount(), f.kategorien);
        wahl->List_mail_variablen_kategorie->setListIndex(1);
        wahl->List_mail_variablen_kategorie_Click();
        // Needs at least one variable, because entry 0 is selected and read below.
        ASSERT_GT(wahl->List_mail_variablen->ListCount(), 0);
        wahl->List_mail_variablen->setListIndex(0);
        // "Hallo " has six characters, so position 6 is its end and the variable is inserted after
        // the space.
        f.box->setCursorPosition(6);
        wahl->List_mail_variablen_DblClick();
        EXPECT_EQ(f.box->text(), "Hallo <$" + wahl->List_mail_variablen->List(0) + "$>");
    }
    // Closing the settings closes the picker: its next double-click cannot write into a box of
    // the closed window.
    const QString vorher = k->Kunde_Adresskopf(0)->text();
    k->Unload();
    EXPECT_FALSE(forms::isInstanceLoaded<Textvariablen_Auswahl>());
    // Runs only if the expectation above has failed, since EXPECT does not end the test. It then
    // shows whether the double-click still changes the box, and closes the picker for the tests
    // that follow.
    if (forms::isInstanceLoaded<Textvariablen_Auswahl>()) {
        forms::instance<Textvariablen_Auswahl>()->List_mail_variablen_DblClick();
        EXPECT_EQ(k->Kunde_Adresskopf(0)->text(), vorher);
        forms::instance<Textvariablen_Auswahl>()->Unload();
    }
}

// When the save belonging to a form change fails, the change has to be undone as a whole;
// otherwise loading the new form would overwrite the unsaved text.
TYPED_TEST(KonfigurationTest, MisslungenerFormularwechselBehaeltDieVorschau)
{
    this->ini("Programmeinstellungen", "Bild1_weite", "2000");
    Konfiguration *k = this->fenster();
    forms::ScriptedDialogs dialoge;
    k->SSTab1->setCurrentIndex(1);
    k->Kopf_Freitext0(1)->setText("noch nicht gespeichert");
    const QString vorher = this->datei();
    // Where the file cannot be locked, the save would succeed and the expected message never come,
    // so the test is skipped.
    if (!unveraenderlich(ini::configPath(), true))
        GTEST_SKIP() << "no way to make config.ini unwritable here";
    // Only the start of the message is fixed here, up to the place where the file is named.
    dialoge.expectMessageContaining(
        "Die Einstellungen konnten nicht gespeichert werden.\nDie Datei ", forms::vbOK,
        "Konfiguration");
    k->Combo_Datareport_Name->setCurrentIndex(k->Combo_Datareport_Name->findText("Angebot_001"));
    // Lifted before the checks, so the lock does not outlast the test whatever they find.
    unveraenderlich(ini::configPath(), false);
    EXPECT_TRUE(dialoge.verify());
    // The form shown and its unsaved text stay; the file is as it was.
    EXPECT_EQ(k->Combo_Datareport_Name->currentText(), "Lieferschein_001");
    EXPECT_EQ(k->akt_Druckformular(), "Lieferschein_001");
    EXPECT_EQ(k->Kopf_Freitext0(1)->text(), "noch nicht gespeichert");
    EXPECT_EQ(this->datei(), vorher);
}
