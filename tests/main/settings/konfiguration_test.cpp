/*
 * Works the settings window through its own widgets and checks what a save does to config.ini, to
 * the database and to the values the running program uses. A typical test seeds config.ini with
 * ini(), opens the window with fenster(), edits widgets, queues the expected message boxes in
 * forms::ScriptedDialogs, clicks cmd_SPEICHERN and reads the results back. Seeding has to come
 * before fenster(), and messages have to be queued before the click that raises them. The
 * fixture's optional gesetzt holds what a save handed to the main window; where it is empty, no
 * save got that far. A successful save closes the window, while a refused one leaves it loaded
 * with the typed values.
 */
#include "main/core/betraege.h"
#include "main/core/einstellungen.h"
#include "main/people/pws_pruefen.h"
#include "main/till/kasse_bedienung.h"
#include "tests/main/admin/eingriffe_test.h"
#include "tests/main/core/zwei_arbeitsplaetze.h"
#include "tests/main/settings/konfiguration_fixture.h"

#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QRegularExpression>

namespace {

const QString programm = QStringLiteral("Programmeinstellungen");

} // namespace

// The whole suite runs once per type in Datenbankarten, so an expectation that differs between
// databases has to branch on Public::DB_Anbindung, as the record limit test does.
TYPED_TEST_SUITE(KonfigurationTest, Datenbankarten, Artname);

// Nothing is seeded here, so the values checked are the window's own defaults. A changed default
// has to be changed here and in the golden file of the test that saves right after opening.
TYPED_TEST(KonfigurationTest, FrischeInstallationZeigtDieVorgaben)
{
    Konfiguration *k = this->fenster();
    EXPECT_EQ(k->windowTitle(), "Konfiguration");
    EXPECT_EQ(k->lbl_Programm_Version->text(), "148.5");
    EXPECT_EQ(k->Label_db_version->text(), "14");
    // Names such as "Check_Bestandsprotokoll(1)" pick one box of an indexed group. The name is
    // streamed into the failure text because the loop would otherwise not tell which box was
    // wrong.
    for (const char *n : {"Check_for_updates_deaktiv", "Check_Debug", "Bestandspflege_Kasse",
                          "Check_Bestandsprotokoll(0)", "Check_Bestandsprotokoll(1)",
                          "ZBON_LOKAL_SPEICHERN", "Check_Verkauf_Rechnung_erstellen"})
        EXPECT_EQ(k->check(QLatin1String(n))->checkState(), Qt::Unchecked) << n;
    // Preset 0 is chosen, yet the boxes for the own rates still show 7,5 and 2,4. Those two are
    // default texts and not the rates of the preset: choosing preset 0 makes the program use 19.
    EXPECT_TRUE(k->option("Option_MwSt_Satz_Vorgabe(0)")->isChecked());
    EXPECT_EQ(k->text("MwSt_Satz_1")->text(), "7,5");
    EXPECT_EQ(k->text("MwSt_Satz_2")->text(), "2,4");
    EXPECT_EQ(k->combo("Combo_Land")->currentText(), "Deutschland");
    EXPECT_EQ(k->text("txt_währung_name")->text(), "Euro");
    EXPECT_EQ(k->text("txt_währung_Kurzname")->text(), "€");
    EXPECT_EQ(k->combo("Rechnungsverwaltung_Formular")->currentText(), "Rechnung_001");
    EXPECT_EQ(k->combo("Combo_Verkauf_Rechnung_STATUS")->currentText(), "OFFEN");
    EXPECT_EQ(k->combo("Combo_Verkauf_Lieferschein_STATUS")->currentText(), "OFFEN");
    EXPECT_EQ(k->combo("Combo_Verkauf_Rechnung_ZAHLUNG_STATUS")->currentText(), "GEBUCHT");
    EXPECT_EQ(k->combo("Combo_Verkauf_Rechnung_ZAHLUNG_Ziel")->currentText(), "07");
    EXPECT_EQ(k->combo("Combo_KL_ANSCHLUSS_ART")->currentText(), "Bitte auswählen");
    EXPECT_EQ(k->combo("Combo_Firmenlogo_Ausrichtung")->currentText(), "rechts");
    EXPECT_TRUE(k->option("Versandkosten_vorschlagen_deaktiviert")->isChecked());
    EXPECT_TRUE(k->option("Option_externe_Texte_speichern(1)")->isChecked());
    EXPECT_EQ(k->text("txt_Bankprogramm_Programmpfad")->text(),
              "C:\\Programme\\StarMoney\\smoney.exe");
    EXPECT_EQ(k->text("txt_KundendisplaySETTINGS")->text(), "");
    EXPECT_EQ(k->Druckformular->currentText(), "");
    EXPECT_EQ(k->Combo_Datareport_Name->currentText(), "Lieferschein_001");
    // The delivery note's layout stands in the preview: defaults and margins.
    EXPECT_EQ(k->Label_Artikel_KZ(4)->text(), "Artikel Bezeichnung");
    // The narrow first box shows the start of "Menge".
    EXPECT_EQ(k->Label_Artikel_KZ(0)->cursorPosition(), 0);
    EXPECT_EQ(k->Artikel_KZ(1)->text(), "VPE");
    EXPECT_EQ(k->text("txt_offset_left")->text(), "0");
    EXPECT_EQ(k->Label_report_Art->text(), "[Lieferschein Nr.]");
    EXPECT_EQ(k->akt_Druckformular(), "");
    // Opening writes nothing.
    EXPECT_FALSE(QFile::exists(ini::configPath()));
}

// Stored values as the window shows them and as the save writes them back: a switch is the
// number its text starts with ("1abc" ticked, "abc" clear, "2" grey; another number leaves the
// box clear), a payment term the list does not hold shows and stores the default.
TYPED_TEST(KonfigurationTest, GespeicherteWerteWieGezeigtZurueckgeschrieben)
{
    struct Fall
    {
        const char *sektion, *schluessel, *gespeichert;
        const char *steuerelement;
        // For a check box this is compared with a word made from its state, for a combo box with
        // its current text, so one table can serve both kinds of widget.
        const char *gezeigt; // "aus", "an", "grau" or the combo text
        const char *geschrieben;
    };
    // The rows show that saving normalises: a stored "1abc" comes back as "1", and a stored "5" is
    // shown as a clear box and comes back as "0". The payment term "21" turns into "07", while
    // "30" is in the list and survives.
    const Fall faelle[] = {
        {"Programmeinstellungen", "DEBUG", "1abc", "Check_Debug", "an", "1"},
        {"Programmeinstellungen", "DEBUG", "abc", "Check_Debug", "aus", "0"},
        {"Programmeinstellungen", "DEBUG", "2", "Check_Debug", "grau", "2"},
        {"Programmeinstellungen", "DEBUG", "5", "Check_Debug", "aus", "0"},
        {"Kasse", "check_rechnung_direktdruck_Kasse", "1", "check_rechnung_direktdruck_Kasse", "an",
         "1"},
        {"Lagerverkauf", "Combo_Verkauf_Rechnung_ZAHLUNG_Ziel", "21",
         "Combo_Verkauf_Rechnung_ZAHLUNG_Ziel", "07", "07"},
        {"Lagerverkauf", "Combo_Verkauf_Rechnung_ZAHLUNG_Ziel", "30",
         "Combo_Verkauf_Rechnung_ZAHLUNG_Ziel", "30", "30"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.schluessel) + "=" + f.gespeichert);
        // The save of the previous row wrote a complete config.ini. Without removing it, this row
        // would start from those values.
        QFile::remove(ini::configPath());
        this->ini(f.sektion, QLatin1String(f.schluessel), QLatin1String(f.gespeichert));
        Konfiguration *k = this->fenster();
        // This relies on check() giving null for a name that is no check box; such rows go on to
        // the combo box branch.
        if (QCheckBox *box = k->check(QLatin1String(f.steuerelement))) {
            const Qt::CheckState zustand = box->checkState();
            // A state that is neither checked nor unchecked counts as grey, which for Qt leaves
            // Qt::PartiallyChecked.
            EXPECT_EQ(zustand == Qt::Checked         ? "an"
                          : zustand == Qt::Unchecked ? "aus"
                                                     : "grau",
                      std::string(f.gezeigt));
        } else {
            EXPECT_EQ(k->combo(QLatin1String(f.steuerelement))->currentText(),
                      QLatin1String(f.gezeigt));
        }
        // No message is queued, because these saves are expected to go through without one.
        forms::ScriptedDialogs dialoge;
        k->cmd_SPEICHERN->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(this->lesen(f.sektion, QLatin1String(f.schluessel)),
                  QLatin1String(f.geschrieben));
    }
}

// The VAT setting: an older config.ini's -> what the window shows -> what the save stores in
// the database for every workstation (config.ini is left as it was) and the program uses.
TYPED_TEST(KonfigurationTest, MwStEinstellungKommtWieGezeigtInDieDatenbank)
{
    // One row follows a setting through all its stations: the two config.ini values, the window,
    // optional user input, the database record and the rate the program uses.
    struct Fall
    {
        const char *vorgabe;
        const char *satz1;
        int gewaehlt; // -1 none
        const char *gezeigt;
        int waehlen; // -1 nothing clicked
        const char *tippen; // into rate 1, nullptr nothing
        Public::MwStEinstellung gespeichert;
        const char *programm_satz_1;
    };
    // In row 1 the own rate "7,5" is shown and stored as "7.5", and the second rate, missing in
    // config.ini, becomes "0". In row 4 the stored "9" is ignored because preset 1 is active: the
    // box shows the default 7,5, then a click on 3 and typing 12,5 store {3, "12.5", "2.4"}, the
    // 2.4 coming from the other default. With a preset other than 3 both rates are stored empty.
    // The unknown preset "5" selects nothing, is stored as -1 and leaves the program at 16.
    const Fall faelle[] = {
        {"3", "7,5", 3, "7.5", -1, nullptr, {3, "7.5", "0"}, "7.5"},
        {"3", "", 3, "0", -1, "7,25", {3, "7.25", "0"}, "7.25"},
        {"3", "8", 3, "8", 0, nullptr, {0, "", ""}, "19"},
        {"1", "9", 1, "7,5", 3, "12,5", {3, "12.5", "2.4"}, "12.5"},
        {"1", "9", 1, "7,5", 2, nullptr, {2, "", ""}, "16"},
        {"5", "9", -1, "7,5", -1, nullptr, {-1, "", ""}, "16"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.vorgabe + std::string("/") + f.satz1);
        QFile::remove(ini::configPath());
        // The previous row's save left its VAT setting in this table. It has to go so that the
        // window takes this row's config.ini as its source.
        this->ausfuehren(QStringLiteral("DELETE FROM configs"));
        this->ini("Programmeinstellungen", "Option_MwSt_Satz_Vorgabe", QLatin1String(f.vorgabe));
        this->ini("Programmeinstellungen", "MwSt_Satz_1", QLatin1String(f.satz1));
        Konfiguration *k = this->fenster();
        // With gewaehlt at -1 the comparison is false for all four indexes, so the row demands
        // that no option is selected.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(k->option(QStringLiteral("Option_MwSt_Satz_Vorgabe(%1)").arg(i))->isChecked(),
                      i == f.gewaehlt);
        EXPECT_EQ(k->text("MwSt_Satz_1")->text(), QLatin1String(f.gezeigt));
        if (f.waehlen >= 0)
            k->option(QStringLiteral("Option_MwSt_Satz_Vorgabe(%1)").arg(f.waehlen))->click();
        if (f.tippen)
            k->text("MwSt_Satz_1")->setText(QString::fromUtf8(f.tippen));
        forms::ScriptedDialogs dialoge;
        k->cmd_SPEICHERN->click();
        EXPECT_TRUE(dialoge.verify());
        // The window being gone is the sign that the save was accepted.
        EXPECT_FALSE(forms::isInstanceLoaded<Konfiguration>());
        // config.ini's old setting stays; the database's holds for every workstation.
        QFile::remove(ini::configPath());
        // config.ini has just been deleted, so the setting read here cannot come from it.
        EXPECT_EQ(Public::mwst_einstellung_lesen(), f.gespeichert);
        EXPECT_EQ(Public::MwSt_Satz_1, QLatin1String(f.programm_satz_1));
    }
}

// A database that refuses the VAT setting: the whole save is refused with a message, window
// and values stay, config.ini and the main window keep what they had. An unchanged setting is
// not written, so the rest of the settings can still be saved.
TYPED_TEST(KonfigurationTest, MwStSaetzeDieDieDatenbankAbweistSpeichernNichts)
{
    this->ini("Programmeinstellungen", "Option_MwSt_Satz_Vorgabe", "3");
    this->ini("Programmeinstellungen", "MwSt_Satz_1", "19");
    this->ini("Programmeinstellungen", "MwSt_Satz_2", "7");
    Konfiguration *k = this->fenster();
    // The table is dropped after the window has been opened, so loading still works and the save
    // is what meets the missing table.
    this->ausfuehren(QStringLiteral("DROP TABLE configs"));
    const QString vorher = this->datei();
    // A valid, unrelated change is made next to the refused one, to show that it is held back too
    // and does not reach config.ini on its own.
    k->check("Check_Debug")->setChecked(true);
    k->text("MwSt_Satz_2")->setText(QStringLiteral("5"));
    {
        // The inner block ends the first dialog script before the second one is created for the
        // next save.
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage("Die MwSt.-Sätze konnten nicht in der Datenbank gespeichert "
                              "werden. Es wurde nichts gespeichert; die genaue Ursache steht im "
                              "Fehlerprotokoll.",
                              forms::vbOK, "Konfiguration");
        k->cmd_SPEICHERN->click();
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_TRUE(forms::isInstanceLoaded<Konfiguration>());
    EXPECT_EQ(k->text("MwSt_Satz_2")->text(), "5");
    EXPECT_EQ(this->datei(), vorher);
    EXPECT_FALSE(this->gesetzt.has_value());

    // Typing 7 again restores the stored rate, so the VAT setting counts as unchanged and the
    // missing table no longer matters. The tick in Check_Debug is still there from above and is
    // what this save writes.
    k->text("MwSt_Satz_2")->setText(QStringLiteral("7"));
    forms::ScriptedDialogs dialoge;
    k->cmd_SPEICHERN->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_FALSE(forms::isInstanceLoaded<Konfiguration>());
    EXPECT_EQ(this->lesen("Programmeinstellungen", "DEBUG"), "1");
    ASSERT_TRUE(this->gesetzt.has_value());
}

// Covers text, a second comma, a value above 100, a negative value and an empty box. The first
// four quote the input in the message; the empty box has wording of its own.
TYPED_TEST(KonfigurationTest, UngueltigerSatzWirdAbgewiesenUndNichtsGeschrieben)
{
    // Each pair holds the input and the start of its message. The closing sentence is the same for
    // all rows and is appended where the message is queued.
    const std::pair<const char *, const char *> faelle[] = {
        {"abc", "Im Feld \"MwSt. Satz 2\" steht \"abc\"."},
        {"12,5,3", "Im Feld \"MwSt. Satz 2\" steht \"12,5,3\"."},
        {"101", "Im Feld \"MwSt. Satz 2\" steht \"101\"."},
        {"-1", "Im Feld \"MwSt. Satz 2\" steht \"-1\"."},
        {"", "Das Feld \"MwSt. Satz 2\" ist leer."},
    };
    for (const auto &[eingabe, anfang] : faelle) {
        SCOPED_TRACE(eingabe);
        QFile::remove(ini::configPath());
        this->ini("Programmeinstellungen", "Option_MwSt_Satz_Vorgabe", "3");
        this->ini("Programmeinstellungen", "MwSt_Satz_1", "19");
        // Taken after seeding and before the window opens, so the comparison below would also
        // notice a write caused by opening.
        const QString vorher = this->datei();
        Konfiguration *k = this->fenster();
        k->text("MwSt_Satz_2")->setText(QString::fromUtf8(eingabe));
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QString::fromUtf8(anfang)
                                  + " Bitte geben Sie dort eine Zahl von 0 bis 100 ein.",
                              forms::vbOK, "Konfiguration");
        k->cmd_SPEICHERN->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_TRUE(forms::isInstanceLoaded<Konfiguration>());
        EXPECT_EQ(this->datei(), vorher);
        EXPECT_FALSE(this->gesetzt.has_value());
        // The refused window is still loaded with the bad text in it. Unload() without a close
        // reason discards it, and no question is queued for that, so the next row gets a fresh
        // window.
        k->Unload();
    }
}

// The shipping weights and amounts: shown as typed in German, stored in one form ("." and as
// few decimals as needed); a box that holds no number from 0 to 100000 is refused at the save,
// naming it, and nothing is written.
TYPED_TEST(KonfigurationTest, VersandwerteGeprueftUndInEinerFormGespeichert)
{
    const QString gewicht = QStringLiteral("Versandkosten_vorschlagen_nach_Gewicht_");
    const QString einmalig =
        QStringLiteral("Versandkosten_vorschlagen_pro_Rechnung_einmalig_Kosten");
    struct Fall
    {
        // The same string is the key in config.ini and the name of the text box, so it serves both
        // for seeding and for finding the widget.
        QString schluessel;
        const char *gespeichert, *gezeigt, *getippt; // nullptr: not typed over
        const char *geschrieben; // nullptr: refused with `meldung`
        const char *meldung;
    };
    // Traced examples: "4,90" is shown as "4,9" and saved as "4.9"; a typed "1.234,50" reads the
    // point as a thousands separator and is saved as "1234.5". An empty box is allowed here and
    // stays empty, unlike an own VAT rate. The row with a stored "abc" types nothing: a bad value
    // from config.ini is shown as it is and blocks the save even when untouched.
    const Fall faelle[] = {
        {gewicht + "A_Kosten", "4,90", "4,9", nullptr, "4.9", nullptr},
        {gewicht + "A_von", "2.5", "2,5", nullptr, "2.5", nullptr},
        {gewicht + "B_bis", "", "", nullptr, "", nullptr},
        {einmalig, "3", "3", "1.234,50", "1234.5", nullptr},
        {gewicht + "C_Kosten", "4", "4", "0,875", "0.875", nullptr},
        {gewicht + "B_Kosten", "6.9", "6,9", "6,90 EUR", nullptr,
         "Im Feld \"Versandkosten Gewicht B Kosten\" steht \"6,90 EUR\". Bitte geben Sie dort "
         "eine Zahl von 0 bis 100000 ein."},
        {einmalig, "abc", "abc", nullptr, nullptr,
         "Im Feld \"Versandkosten Festbetrag pro Rechnung\" steht \"abc\". Bitte geben Sie dort "
         "eine Zahl von 0 bis 100000 ein."},
        {QStringLiteral("Versandkosten_vorschlagen_nach_Menge_kosten"), "1", "1", "-2", nullptr,
         "Im Feld \"Versandkosten Pauschale pro Artikel\" steht \"-2\". Bitte geben Sie dort "
         "eine Zahl von 0 bis 100000 ein."},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.schluessel.toStdString() + "=" + f.gespeichert);
        QFile::remove(ini::configPath());
        this->ini("Programmeinstellungen", f.schluessel, QString::fromUtf8(f.gespeichert));
        const QString vorher = this->datei();
        Konfiguration *k = this->fenster();
        EXPECT_EQ(k->text(f.schluessel)->text(), QString::fromUtf8(f.gezeigt));
        if (f.getippt)
            k->text(f.schluessel)->setText(QString::fromUtf8(f.getippt));
        forms::ScriptedDialogs dialoge;
        if (f.meldung)
            dialoge.expectMessage(QString::fromUtf8(f.meldung), forms::vbOK, "Konfiguration");
        k->cmd_SPEICHERN->click();
        EXPECT_TRUE(dialoge.verify());
        // Accepted rows end here, since their save has closed the window. Refused rows go on to
        // check that window and file are unchanged, and then have to unload the window themselves.
        if (f.geschrieben) {
            EXPECT_EQ(this->lesen("Programmeinstellungen", f.schluessel),
                      QString::fromUtf8(f.geschrieben));
            continue;
        }
        EXPECT_TRUE(forms::isInstanceLoaded<Konfiguration>());
        EXPECT_EQ(this->datei(), vorher);
        k->Unload();
    }
}

// Checks the values a save derives for the main window. Several of them differ from the text in
// the box, so the seeds are chosen to make each derivation visible.
TYPED_TEST(KonfigurationTest, SpeichernSetztDieWerteDesHauptfensters)
{
    this->ini("Programmeinstellungen", "Check_DATENSATZ_ABFRAGE_LIMIT", "1");
    this->ini("Programmeinstellungen", "Check_Zeige_Ebay_tools", "1");
    this->ini("Programmeinstellungen", "Check_Bestandsprotokoll", "1");
    for (const char *n : {"Bestandspflege_Kasse", "Bestandkontrolle_Kasse"})
        this->ini("Kasse", QLatin1String(n), "1");
    for (const char *n : {"Bestandspflege_Lagerverkauf", "Bestandkontrolle_Lagerverkauf"})
        this->ini("Lagerverkauf", QLatin1String(n), "1");
    this->ini("Kasse", "txt_ScannerCOMport", "4");
    // A port with a decimal part: the main window gets the whole number 2.
    this->ini("Kasse", "txt_directPrinterCOMport", "2,7");
    this->ini("Kasse", "txt_directPrinterSETTINGS", "19200,N,8,1");
    // The drawer on the printer takes the printer's line settings.
    this->ini("Kasse", "txt_KassenladeSETTINGS", "9600,N,8,1");
    // This opener text contradicts the flag set on the next line. The flag wins: the list shows
    // "direkt am Kassendrucker", and the save replaces the stored text with that.
    this->ini("Kasse", "Combo_KL_ANSCHLUSS_ART", "Kassenladenöffner Jarltech Port 1");
    this->ini("Kasse", "Check_KL_ist_direkt_amDrucker", "1");
    Konfiguration *k = this->fenster();
    EXPECT_EQ(k->combo("Combo_KL_ANSCHLUSS_ART")->currentText(), "direkt am Kassendrucker");
    EXPECT_EQ(k->check("Check_Bestandsprotokoll(1)")->checkState(), Qt::Checked);
    k->text("nummernkreis_Datum_Trennzeichen")->setText("/");
    // An emptied prefix is not handed on as empty; the main window gets "*" instead.
    k->text("BarCode_Prefix")->clear();
    forms::ScriptedDialogs dialoge;
    k->cmd_SPEICHERN->click();

    ASSERT_TRUE(this->gesetzt.has_value());
    // The reference points into the optional, which is why its content is asserted first. It stays
    // valid as long as gesetzt is not reset or assigned again.
    const konfiguration::Hauptfensterwerte &w = *this->gesetzt;
    // Exactly one of the two limits is set: the LIMIT form when DB_Anbindung is "SQL", the TOP
    // form otherwise. The spaces at both ends are part of the expected text.
    const bool mariadb = Public::DB_Anbindung == QLatin1String("SQL");
    EXPECT_EQ(w.DATENSATZ_LIMIT_BEGRENZUNG,
              mariadb ? std::nullopt : std::optional(QString(" TOP 100 ")));
    EXPECT_EQ(w.DATENSATZ_LIMIT_BEGRENZUNG_SQL,
              mariadb ? std::optional(QString(" LIMIT 100 ")) : std::nullopt);
    EXPECT_TRUE(w.Mnu_Ebay_Tools);
    EXPECT_EQ(w.SCANNER_Port, 4);
    EXPECT_EQ(w.directPrinter_Port, 2);
    // These are the printer's settings; the drawer's own "9600,N,8,1" is passed over because the
    // drawer hangs on the printer.
    EXPECT_EQ(w.KL_Settings, "19200,N,8,1");
    EXPECT_EQ(w.Trennzeichen_Re_Form_Datum, "/");
    EXPECT_EQ(w.BarCode_Praefix, "*");
    EXPECT_EQ(w.Bestandsprotokoll_Pflege_Deaktivieren, 1);
    // The save also sets the main window's static member, in addition to the value handed over
    // through gesetzt.
    EXPECT_EQ(Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren, 1);
    EXPECT_EQ(this->lesen("Kasse", "Check_KL_ist_direkt_amDrucker"), "1");
    EXPECT_EQ(this->lesen("Kasse", "Combo_KL_ANSCHLUSS_ART"), "direkt am Kassendrucker");
    EXPECT_EQ(Public::Waehrung_Kurzname, "€");
}

// One outcome for one save: when config.ini cannot be written, the new VAT rates do not reach
// the database either, nor the program.
TYPED_TEST(KonfigurationTest, NichtGespeicherteDateiLaesstAuchDieMwStSaetze)
{
    this->ini("Programmeinstellungen", "Option_MwSt_Satz_Vorgabe", "3");
    this->ini("Programmeinstellungen", "MwSt_Satz_1", "19");
    this->ini("Programmeinstellungen", "MwSt_Satz_2", "7");
    Konfiguration *k = this->fenster();
    // Read while the window is open but before the edit, as the state the database must still have
    // after the failed save.
    const Public::MwStEinstellung vorher = Public::mwst_einstellung_lesen();
    const QString satz_vorher = Public::MwSt_Satz_1;
    k->text("MwSt_Satz_1")->setText(QStringLiteral("21"));
    // a folder where config.ini belongs: the file cannot be read or written
    const QString datei = ini::configPath();
    // The real file is moved aside first, because its path is needed for the folder and its
    // content for the second save.
    ASSERT_TRUE(QFile::rename(datei, datei + ".beiseite"));
    ASSERT_TRUE(QDir().mkdir(datei));
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessageContaining("Die Einstellungen konnten nicht gespeichert werden.",
                                    forms::vbOK, "Konfiguration");
    k->cmd_SPEICHERN->click();
    // The folder has to go before the rename, since QFile::rename does not overwrite an existing
    // target. Both steps come before the checks so that config.ini is back in place for the retry.
    ASSERT_TRUE(QDir().rmdir(datei));
    ASSERT_TRUE(QFile::rename(datei + ".beiseite", datei));
    EXPECT_TRUE(dialoge.verify());
    EXPECT_TRUE(forms::isInstanceLoaded<Konfiguration>());
    // The database could have taken the new rate here. That it still holds the old one shows that
    // the two stores succeed or fail together.
    EXPECT_EQ(Public::mwst_einstellung_lesen(), vorher);
    EXPECT_EQ(Public::MwSt_Satz_1, satz_vorher);
    EXPECT_FALSE(this->gesetzt.has_value());

    // the same save once the file can be written takes both
    k->cmd_SPEICHERN->click();
    // The same script serves both saves: its one message was used up by the first, and the retry
    // is expected to raise none.
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(Public::mwst_einstellung_lesen(), (Public::MwStEinstellung {3, "21", "7"}));
    EXPECT_EQ(Public::MwSt_Satz_1, QStringLiteral("21"));
}

// Country and currency are the company's: chosen at one workstation, the settings window of
// another shows them with the country's VAT rates, whatever its own config.ini says, and saving
// there unchanged writes nothing back. A database that refuses them refuses the save.
TYPED_TEST(KonfigurationTest, LandUndWaehrungGeltenAnJedemArbeitsplatz)
{
    // Stands for two workstations on one database; am() switches which of them the following calls
    // act as.
    ZweiArbeitsplaetze plaetze;
    plaetze.am(1);
    Konfiguration *k = this->fenster();
    forms::ComboBox *land = k->combo("Combo_Land");
    // Only the country is changed here. The VAT rates that workstation 2 shows later must
    // therefore have followed from this choice.
    land->setCurrentIndex(land->findText(QStringLiteral("Österreich")));
    forms::ScriptedDialogs dialoge;
    k->cmd_SPEICHERN->click();
    ASSERT_TRUE(dialoge.verify());
    ASSERT_FALSE(forms::isInstanceLoaded<Konfiguration>());

    plaetze.am(2);
    // These local values contradict the database on purpose. If the window preferred config.ini,
    // it would show Deutschland and Mark below.
    this->ini("Programmeinstellungen", "Combo_Land", QStringLiteral("Deutschland"));
    this->ini("Programmeinstellungen", "txt_währung_name", QStringLiteral("Mark"));
    k = this->fenster();
    EXPECT_EQ(k->combo("Combo_Land")->currentText(), "Österreich");
    EXPECT_EQ(k->text("txt_währung_name")->text(), "Euro");
    EXPECT_EQ(k->text("txt_währung_Kurzname")->text(), "€");
    // Austria's rates arrive as own rates: option 3 is selected, with 20 and 10 in the two boxes.
    EXPECT_TRUE(k->option("Option_MwSt_Satz_Vorgabe(3)")->isChecked());
    EXPECT_EQ(k->text("MwSt_Satz_1")->text(), "20");
    EXPECT_EQ(k->text("MwSt_Satz_2")->text(), "10");
    k->cmd_SPEICHERN->click();
    ASSERT_TRUE(dialoge.verify());
    EXPECT_EQ(Public::landeinstellung_lesen(),
              (Public::Landeinstellung {"Österreich", "Euro", "€"}));
    EXPECT_EQ(Public::Programm_Land, "Österreich");
    // The local file keeps its outdated country after the save, so config.ini must not be taken as
    // the source of the country in use.
    EXPECT_EQ(this->lesen("Programmeinstellungen", "Combo_Land"), "Deutschland");

    k = this->fenster();
    // Changing the short name gives the save something to write to the database. With unchanged
    // values the dropped table might not be noticed, as the VAT test above shows.
    k->text("txt_währung_Kurzname")->setText(QStringLiteral("EUR"));
    this->ausfuehren(QStringLiteral("DROP TABLE configs"));
    dialoge.expectMessage("Land und Währung konnten nicht in der Datenbank gespeichert werden. "
                          "Es wurde nichts gespeichert; die genaue Ursache steht im "
                          "Fehlerprotokoll.",
                          forms::vbOK, "Konfiguration");
    k->cmd_SPEICHERN->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_TRUE(forms::isInstanceLoaded<Konfiguration>());
    EXPECT_EQ(Public::Waehrung_Kurzname, "€");
}

// Texts of the window: the fee label, the tooltips of the invoice status and of the opener
// box's caption, the own rates' captions.
TYPED_TEST(KonfigurationTest, BeschriftungenUndTooltips)
{
    Konfiguration *k = this->fenster();
    // Gives the first label with exactly this text, or null if there is none. Labels are searched
    // by caption, so a changed caption makes the lookup fail.
    const auto label_mit = [k](const QString &text) {
        for (const QLabel *l : k->findChildren<QLabel *>())
            if (l->text() == text)
                return l;
        // The cast gives both return statements the same type. Without it the lambda's return type
        // could not be deduced from a label pointer and a bare nullptr.
        return static_cast<const QLabel *>(nullptr);
    };
    // The captions contain umlauts in UTF-8, so they go through QString::fromUtf8; QLatin1String
    // would turn each umlaut into two wrong characters.
    for (const char *text : {"Verkauf Provision / Einstellgebühren", "Satz 1:", "Satz 2:"})
        EXPECT_TRUE(label_mit(QString::fromUtf8(text))) << text;
    const QLabel *oeffner = label_mit(QStringLiteral("Kassenladenöffner Port Auswahl:"));
    // Has to stop the test, because the pointer is dereferenced right after.
    ASSERT_TRUE(oeffner);
    EXPECT_EQ(oeffner->toolTip(),
              "(Ist eine externe Box die an eine Kassenlade angeschlossen werden kann. An so eine "
              "Box kann man i.d.R. auch 2 Kassenladen anschließen.)");
    EXPECT_EQ(k->combo("Combo_Verkauf_Rechnung_STATUS")->toolTip(),
              "Bei Einstellung ERSTELLT werden bei Verkäufen im Lagerverkauf Modul alle Verkäufe "
              "bei Abschluss total abgeschlossen, d.h. Rechnung und Lieferschein werden "
              "automatisch erstellt. Somit sind nachträglich auch keine zusätzlichen Artikel einer "
              "Rechnung hinzuzufügen und es kann auch kein Verkauf mehr rückgängig gemacht werden. "
              "Bei erstellter Rechnung ist der Umsatz gebucht und somit auch in "
              "Rechnungsabschlüssen aufgelistet. Bei Status OFFEN muss die Rechnung manuell später "
              "noch erstellt werden.");
}

// The own rates' panel is shown for "Benutzerdefiniert" only, hidden otherwise.
TYPED_TEST(KonfigurationTest, MwStPanelNurBeiEigenenSaetzen)
{
    // Starts on a fixed preset, so the first click on 3 is a real change that has to bring the
    // panel up.
    this->ini("Programmeinstellungen", "Option_MwSt_Satz_Vorgabe", "0");
    Konfiguration *k = this->fenster();
    const QWidget *panel = k->findChild<QWidget *>("Picture_mwst_satz_benutzerdef");
    ASSERT_TRUE(panel);
    // Being inside the panel is what makes both boxes disappear with it, so the loop below can
    // check the panel alone.
    EXPECT_TRUE(panel->isAncestorOf(k->text("MwSt_Satz_1")));
    EXPECT_TRUE(panel->isAncestorOf(k->text("MwSt_Satz_2")));
    // The order enters 3 twice, from 0 and from 1, and leaves it once to 1 and once to 0. The last
    // step, from 0 to 2, must keep the panel hidden.
    for (const int i : {3, 1, 3, 0, 2}) {
        k->option(QStringLiteral("Option_MwSt_Satz_Vorgabe(%1)").arg(i))->click();
        // isHidden() tells whether the panel itself was hidden, whereas isVisible() would also
        // depend on its parents being shown.
        EXPECT_EQ(panel->isHidden(), i != 3) << i;
        EXPECT_TRUE(k->text("MwSt_Satz_1")->isEnabled()) << i;
    }
}

// Differs from the test with a folder in place of config.ini: here the file exists with its
// content and just refuses to be written, and the refused value is a port rather than a VAT rate.
TYPED_TEST(KonfigurationTest, NichtSchreibbareDateiBehaeltFensterUndWerte)
{
    this->ini("Kasse", "txt_ScannerCOMport", "1");
    Konfiguration *k = this->fenster();
    k->text("txt_ScannerCOMport")->setText("5");
    const QString vorher = this->datei();
    // The helper reports whether it could lock the file. Where it cannot, the save would succeed
    // and the checks would mean nothing, so the test is skipped.
    if (!unveraenderlich(ini::configPath(), true))
        GTEST_SKIP() << "no way to make config.ini unwritable here";
    forms::ScriptedDialogs dialoge;
    // Only the start of the message is compared, because what follows "Die Datei " is left open
    // here.
    dialoge.expectMessageContaining(
        "Die Einstellungen konnten nicht gespeichert werden.\nDie Datei ", forms::vbOK,
        "Konfiguration");
    k->cmd_SPEICHERN->click();
    // Unlocked right after the click and before any check, so the file does not stay locked once
    // the test is done.
    unveraenderlich(ini::configPath(), false);
    EXPECT_TRUE(dialoge.verify());
    EXPECT_TRUE(forms::isInstanceLoaded<Konfiguration>());
    EXPECT_EQ(k->text("txt_ScannerCOMport")->text(), "5");
    EXPECT_FALSE(this->gesetzt.has_value());
    EXPECT_EQ(this->datei(), vorher);
}

// Hiding a control must not lose its setting: the hidden boxes still carry the stored values, and
// the save writes them back.
TYPED_TEST(KonfigurationTest, BranchenSkinVerbirgtSteuerelementeUndBehaeltIhreWerte)
{
    // Has to be set before fenster(), so that the skin name is there when the window is built.
    konfiguration::umgebung().branchen_skin = [] {
        return QStringLiteral("limora.skin");
    };
    this->ini("Rechnungsverwaltung", "check_rechnung_CSV_EXPORT", "1");
    this->ini("Kasse", "Check_Pfand_Beruecksichtigen_Kasse", "1");
    Konfiguration *k = this->fenster();
    EXPECT_TRUE(k->check("check_rechnung_CSV_EXPORT")->isHidden());
    EXPECT_TRUE(k->check("Check_Pfand_Beruecksichtigen_Kasse")->isHidden());
    forms::ScriptedDialogs dialoge;
    k->cmd_SPEICHERN->click();
    EXPECT_EQ(this->lesen("Rechnungsverwaltung", "check_rechnung_CSV_EXPORT"), "1");
    EXPECT_EQ(this->lesen("Kasse", "Check_Pfand_Beruecksichtigen_Kasse"), "1");
}

// Guards the cancel button: it drops the typed 7 and closes the window. No question is scripted,
// unlike for closing through the window menu.
TYPED_TEST(KonfigurationTest, AbbruchUndSchliessenSchreibenNichts)
{
    this->ini("Kasse", "txt_ScannerCOMport", "1");
    const QString vorher = this->datei();
    Konfiguration *k = this->fenster();
    k->text("txt_ScannerCOMport")->setText("7");
    k->cmd_bearbeiten_ABBRUCH->click();
    EXPECT_FALSE(forms::isInstanceLoaded<Konfiguration>());
    EXPECT_EQ(this->datei(), vorher);
    EXPECT_FALSE(this->gesetzt.has_value());
}

// Compares the whole file after a save without edits, so an added, missing, renamed or reordered
// key shows up here, as does a changed default.
TYPED_TEST(KonfigurationTest, SpeichernNachDemOeffnenSchreibtJedenSchluessel)
{
    Konfiguration *k = this->fenster();
    forms::ScriptedDialogs dialoge;
    k->cmd_SPEICHERN->click();
    QFile golden(QStringLiteral(VEXA_SETTINGS_TESTDATEN "/frische_config.ini"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // The golden file is kept in code page 1252, so its bytes are decoded before they are compared
    // with the text from datei().
    const QString erwartet = text::fromCp1252(golden.readAll());
    // The font value is blanked before the comparison. The pattern stops at the carriage return,
    // so the line ending stays, and the golden file has to carry "BARCODE_FONT=" with nothing
    // after it.
    QString inhalt = this->datei();
    // The fonts of the workstation differ; the key stays.
    inhalt.replace(QRegularExpression(QStringLiteral("BARCODE_FONT=[^\r]*")),
                   QStringLiteral("BARCODE_FONT="));
    EXPECT_EQ(inhalt, erwartet);
}

// What the workstation cannot show in a fixed list still stands there as stored and is written
// back as it was: a bar-code font that is not installed, the port lists beside the port boxes.
TYPED_TEST(KonfigurationTest, UnberuehrteWerteBleibenWieGespeichert)
{
    // The installed families give the expected positions below. The list must not be empty,
    // because last() is called on it.
    const QStringList installiert = QFontDatabase::families();
    ASSERT_FALSE(installiert.isEmpty());
    const QString fehlt = QStringLiteral("Free 3 of 9 Extended");
    // The first row proves something only while this font is absent, so a machine that has it
    // stops the test here.
    ASSERT_FALSE(installiert.contains(fehlt));
    struct Fall
    {
        QString gespeichert;
        int gewaehlt; // the index the list shows, -1 for none
    };
    // A font that is not installed appears at index 0, where the list gives it a place of its own.
    // An empty value selects nothing. For the last installed font the index is the list size minus
    // one, which also shows that no extra entry was put in front.
    const Fall faelle[] = {
        {fehlt, 0},
        {QString(), -1},
        {installiert.last(), int(installiert.size() - 1)},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.gespeichert.toStdString());
        QFile::remove(ini::configPath());
        this->ini("Programmeinstellungen", "BARCODE_FONT", f.gespeichert);
        Konfiguration *k = this->fenster();
        forms::ComboBox *schrift = k->combo("CmbFontName");
        EXPECT_EQ(schrift->currentIndex(), f.gewaehlt);
        // The text has to match even for the missing font, as this is what the save writes back.
        EXPECT_EQ(schrift->currentText(), f.gespeichert);
        forms::ScriptedDialogs dialoge;
        k->cmd_SPEICHERN->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(this->lesen("Programmeinstellungen", "BARCODE_FONT"), f.gespeichert);
        ASSERT_TRUE(this->gesetzt.has_value());
        EXPECT_EQ(this->gesetzt->Barcode_Font, f.gespeichert);
    }

    // The port lists hold 1 to 15: a stored number among them is shown, any other leaves none.
    const std::pair<const char *, const char *> ports[] = {
        {"txt_ScannerCOMport", "4"},
        {"txt_directPrinterCOMport", "15"},
        {"txt_KassenladeCOMport", ""},
        {"txt_KundendisplayCOMport", "20"},
    };
    for (const auto &[schluessel, wert] : ports)
        this->ini("Kasse", QLatin1String(schluessel), QLatin1String(wert));
    // The last save of the loop closed its window, so this one is new and reads the ports seeded
    // just above.
    Konfiguration *k = this->fenster();
    EXPECT_EQ(k->combo("ComboSCANNERPort")->currentText(), "4");
    EXPECT_EQ(k->combo("Combo_directPrinterPort")->currentText(), "15");
    EXPECT_EQ(k->combo("ComboKLPort")->currentIndex(), -1);
    EXPECT_EQ(k->combo("ComboKDPort")->currentIndex(), -1);
    // The text boxes keep the raw values, including "20" and the empty one, although the lists
    // beside them select nothing for those two.
    for (const auto &[schluessel, wert] : ports)
        EXPECT_EQ(k->text(QLatin1String(schluessel))->text(), QLatin1String(wert)) << schluessel;
}

// Closing the window with changes asks first; the answer decides what is kept.
TYPED_TEST(KonfigurationTest, SchliessenMitAenderungenFragtZuerst)
{
    const QString frage = QStringLiteral("Sollen die Änderungen gespeichert werden?");
    struct Fall
    {
        const char *name;
        bool aendern;
        // The scripted answer to the question; 0 also switches off the queued message and the
        // check of its buttons.
        int antwort; // 0: no question expected
        bool geschlossen;
        const char *gespeichert;
    };
    // For "Ja" the typed 7 ends up in the file; for "Nein" and "Abbrechen" the file keeps 1, and
    // "Abbrechen" alone leaves the window open.
    const Fall faelle[] = {
        {"unverändert", false, 0, true, "1"},
        {"Ja", true, forms::vbYes, true, "7"},
        {"Nein", true, forms::vbNo, true, "1"},
        {"Abbrechen", true, forms::vbCancel, false, "1"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(ini::configPath());
        this->ini("Kasse", "txt_ScannerCOMport", "1");
        // The "Ja" row fills this. Without the reset, the "Nein" row after it would find the old
        // values and fail.
        this->gesetzt.reset();
        Konfiguration *k = this->fenster();
        if (f.aendern)
            k->text("txt_ScannerCOMport")->setText("7");
        forms::ScriptedDialogs dialoge;
        if (f.antwort)
            dialoge.expectMessage(frage, f.antwort, QStringLiteral("Konfiguration"));
        // Closing with this reason is what brings up the question. The return value tells whether
        // the window really closed, false being the cancelled case.
        EXPECT_EQ(k->Unload(forms::vbFormControlMenu), f.geschlossen);
        EXPECT_TRUE(dialoge.verify());
        if (f.antwort) {
            // Stops the test if the count is wrong, because the next line reads the first entry.
            ASSERT_EQ(dialoge.shown().size(), 1u);
            EXPECT_EQ(dialoge.shown()[0].buttonSet(), forms::vbYesNoCancel);
        }
        EXPECT_EQ(forms::isInstanceLoaded<Konfiguration>(), !f.geschlossen);
        EXPECT_EQ(this->lesen("Kasse", "txt_ScannerCOMport"), QLatin1String(f.gespeichert));
        EXPECT_EQ(this->gesetzt.has_value(), f.antwort == forms::vbYes);
        // The cancelled window still holds the typed 7. Unload() without a reason gets rid of it
        // with no further question scripted.
        if (!f.geschlossen)
            k->Unload();
    }
}

// A "Ja" whose save is refused (a rate that is no number) keeps the window open with the value.
TYPED_TEST(KonfigurationTest, SchliessenMitAbgewiesenemSpeichernBleibtOffen)
{
    Konfiguration *k = this->fenster();
    // Own rates have to be selected for the text in the rate box to matter, since the fixed
    // presets store no rates of their own.
    k->option("Option_MwSt_Satz_Vorgabe(3)")->setChecked(true);
    k->text("MwSt_Satz_1")->setText("sieben");
    forms::ScriptedDialogs dialoge;
    // Two messages are queued in the order they appear: first the question on closing, then the
    // refusal of the save that the answer "Ja" started.
    dialoge.expectMessage(QStringLiteral("Sollen die Änderungen gespeichert werden?"),
                          forms::vbYes);
    dialoge.expectMessage(
        QStringLiteral("Im Feld \"MwSt. Satz 1\" steht \"sieben\". Bitte geben Sie "
                       "dort eine Zahl von 0 bis 100 ein."),
        forms::vbOK, QStringLiteral("Konfiguration"));
    EXPECT_FALSE(k->Unload(forms::vbFormControlMenu));
    EXPECT_TRUE(dialoge.verify());
    EXPECT_TRUE(forms::isInstanceLoaded<Konfiguration>());
    EXPECT_EQ(k->text("MwSt_Satz_1")->text(), "sieben");
    // No config.ini was seeded, so its absence proves that the refused save created none.
    EXPECT_FALSE(QFile::exists(ini::configPath()));
}

// VAT rates, country and currency are what every workstation uses: changing them needs the
// settings right, closed without its password, and leaves an audit line (old → new). The rest of
// the window stays open to every operator.
TYPED_TEST(KonfigurationTest, EinstellungenAllerArbeitsplaetzeBrauchenDasEinstellungsrecht)
{
    // Reads the audit lines afresh at each call, so it can be used before and after the save.
    const auto protokoll = [] {
        return QString::fromStdString(eingriffe_test::zeilen());
    };
    // An empty password in every row closes the right for everyone, including the owner who is
    // logged on.
    this->ausfuehren(QStringLiteral("UPDATE PWs SET PW_Konfiguration = ''"));
    Konfiguration *k = this->fenster();
    // Debug belongs to this workstation alone, yet it is changed together with the currency: the
    // refusal has to hold back both.
    k->check("Check_Debug")->setChecked(true);
    k->text("txt_währung_Kurzname")->setText(QStringLiteral("EUR"));
    forms::ScriptedDialogs dialoge;
    // The owner is logged on: she is the one to set it.
    dialoge.expectMessage(QStringLiteral("MwSt.-Sätze, Land und Währung gelten für alle "
                                         "Arbeitsplätze. Sie bleiben gesperrt, bis Sie in der "
                                         "Mitarbeiterverwaltung für sich ein Passwort für "
                                         "\"Konfiguration, Update\" festgelegt haben."),
                          forms::vbOK, QStringLiteral("Keine Berechtigung"));
    k->cmd_SPEICHERN->click();
    ASSERT_TRUE(dialoge.verify());
    EXPECT_TRUE(forms::isInstanceLoaded<Konfiguration>());
    EXPECT_NE(Public::landeinstellung_lesen().waehrung_kurzname, QStringLiteral("EUR"));
    EXPECT_NE(this->lesen("Programmeinstellungen", "DEBUG"), QStringLiteral("1"));
    // With no password set there is nothing to ask for, so the refusal comes without a password
    // prompt, and it leaves no audit line either.
    EXPECT_TRUE(this->kennwortfragen.isEmpty());
    EXPECT_EQ(protokoll(), QString());

    // The owner gave her the right's password: asked for it, saved, and the line says what.
    this->kennwort_setzen(QStringLiteral("PW_Konfiguration"), this->einstellungskennwort);
    // The window is still open with both edits, so the same click now succeeds once the password
    // has been set.
    k->cmd_SPEICHERN->click();
    ASSERT_TRUE(dialoge.verify());
    EXPECT_FALSE(forms::isInstanceLoaded<Konfiguration>());
    EXPECT_EQ(this->kennwortfragen,
              QStringList {QStringLiteral("MwSt.-Sätze, Land und Währung gelten für alle "
                                          "Arbeitsplätze. Geben Sie Ihr Passwort für "
                                          "\"Konfiguration, Update\" ein, um sie zu ändern.")});
    EXPECT_EQ(Public::landeinstellung_lesen().waehrung_kurzname, QStringLiteral("EUR"));
    // The audit line is split at "|" into six fields. Checked here are field 0 with the operator's
    // id, field 1 with the name, field 4 with the old and new value, and field 5.
    const QStringList felder = protokoll().split(u'|');
    // The count is asserted before at() is used, because an index out of range would abort the
    // program. The whole line is streamed for the failure text.
    ASSERT_EQ(felder.size(), 6) << protokoll().toStdString();
    EXPECT_EQ(felder.at(0).toInt(), this->reiter_.id);
    EXPECT_EQ(felder.at(1), QStringLiteral("Inhaberin"));
    EXPECT_EQ(felder.at(4),
              QStringLiteral("Einstellungen für alle Arbeitsplätze geändert: "
                             "Währung Kurzname: € → EUR"));
    EXPECT_EQ(felder.at(5), QStringLiteral("1"));

    // Without a change of them, nothing is asked.
    k = this->fenster();
    // The previous save stored Debug as ticked, so clearing it is a real change, but one that
    // concerns this workstation only.
    k->check("Check_Debug")->setChecked(false);
    k->cmd_SPEICHERN->click();
    // The one entry is the question from the save before; a second would mean that a purely local
    // change had asked for the password.
    EXPECT_EQ(this->kennwortfragen.size(), 1);
}
