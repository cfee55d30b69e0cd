/*
 * Drives the import window Datenimport through its own widgets and click handlers against a test
 * database, then compares message texts, labels and stored rows. The fixture logs on an operator,
 * and its helper brings the window to the point where a run can start. A run happens inside one
 * call of cmd_insert_table_Click, so a test queues the password answer and the expected dialogs
 * before that call and reads the results after it. The window, the settings file and several hooks
 * in Public, Datenimport and ado are shared state, which is why windows are unloaded and hooks
 * reset before a test ends. The last test needs neither window nor database and checks the pure
 * text functions.
 */
#include "controls/progressbar/QXprogressBar.h"
#include "main/core/buchungslauf.h"
#include "main/core/dateien.h"
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/exchange/Datenimport.h"
#include "main/exchange/datenimport_logik.h"
#include "main/people/kennwort_hash.h"
#include "main/people/mitarbeiter_anmeldung.h"
#include "platform/ado/commit_probe.h"
#include "platform/ado/session.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/text/currency.h"
#include "tests/main/admin/eingriffe_test.h"
#include "tests/main/exchange/austauschtest.h"
#include "tests/main/people/personal_test.h"
#include "tests/main/shell/textbreite_messung.h"
#include "tests/support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QUrl>

namespace datenimport_fenster_test {

// TearDown compares each recorded password prompt with this text character by character, so a new
// wording in the program has to be repeated here.
const QString werkzeugfrage = QStringLiteral(
    "Sie müssen Ihr Passwort eingeben um dieses Modul zu nutzen!\r\r(Kennörter für Nutzung der "
    "Programm Module einzelner Mitarbeiter des Mandanten können in der Mitarbeiterverwaltung "
    "festgelegt werden.)");

// The import needs the tools right: the operator Chefin is logged on and has a tools password;
// the password prompt answers from its `antworten`.
template<typename Art> class Importfenster : public austauschtest::Austauschdatenbank<Art>
{
protected:
    // The base class comes first because it sets up the database that the audit table and the
    // operator below need.
    void SetUp() override
    {
        austauschtest::Austauschdatenbank<Art>::SetUp();
        // A return inside the base SetUp leaves only that function, so the abort is asked for
        // again here. On this path `chefin` stays empty, and TearDown has to cope with that.
        if (testenv::basis_abgebrochen())
            return;
        eingriffe_test::tabelle_anlegen();
        // This name comes back as the third field of the audit lines that
        // NurArtikelUndKundenMitWerkzeugrechtUndEingriffszeile compares, so both places change
        // together.
        Hauptfenster::lbl_computer_name = QStringLiteral("KASSE-1");
        chefin.emplace(QStringLiteral("Chefin"));
        // The password is compared with its case: a later test types "Werkzeug" and is refused.
        chefin->kennwort(QStringLiteral("PW_DB_Tools"), QStringLiteral("werkzeug"));
    }
    // Takes things down in the reverse order of SetUp: the window goes while operator and database
    // still exist, then the operator, and the database last.
    void TearDown() override
    {
        // forms::instance opens a window when none is loaded, so a test that has already unloaded
        // its window would get a new one here without this question.
        if (forms::isInstanceLoaded<Datenimport>())
            forms::instance<Datenimport>()->Unload();
        if (chefin) {
            // The expected list holds as many copies of the prompt as there are recorded messages.
            // This checks the wording and not the number: no prompt at all passes too, while one
            // differing text fails.
            EXPECT_EQ(chefin->meldungen, QStringList(chefin->meldungen.size(), werkzeugfrage));
        }
        chefin.reset();
        austauschtest::Austauschdatenbank<Art>::TearDown();
    }

    // Optional because the operator can be created only after the base SetUp has run, and must be
    // gone before the base TearDown starts.
    std::optional<Testbediener> chefin;

    // The window with the file previewed, the article table chosen and columns 1, 2, ... mapped
    // to `felder`, the import from line 2.
    Datenimport *vorbereitet(const QString &pfad, const QStringList &felder)
    {
        // The order of steps matters: the preview fills the grid whose columns are mapped, and the
        // click on the table fills the list of fields that zuordnen searches. The click handlers
        // are called by name after each widget is set.
        auto *f = forms::instance<Datenimport>();
        f->txt_Imput_Datei->setText(pfad);
        f->Cmd_Vorschau_Click();
        f->Combo_Tabelle_Name->setCurrentIndex(
            f->Combo_Tabelle_Name->findText(QStringLiteral("Artikel")));
        f->Combo_Tabelle_Name_Click();
        // Column 0 of the grid belongs to no CSV column, hence c + 1: three names in `felder` go
        // to the columns 1, 2 and 3. The entry "Feld wählen..." leaves a column unassigned.
        for (int c = 0; c < felder.size(); ++c)
            zuordnen(*f, c + 1, felder.at(c));
        f->txt_start_ab_zeile_nr->setText(QStringLiteral("2"));
        return f;
    }

    // Chooses the field for a CSV column as the user does: a click on its first line.
    static void zuordnen(Datenimport &f, int spalte, const QString &feld)
    {
        // Row and column set the current cell, from which spaltenauswahl_anzeigen learns the
        // column that the choice is for.
        f.MSHFlexGrid1->setRow(1);
        f.MSHFlexGrid1->setCol(spalte);
        f.spaltenauswahl_anzeigen();
        // Without this check a choice could land in another column and the test would fail much
        // later. ASSERT_EQ returns only from this helper, not from the calling test, and it needs
        // a function that returns void.
        ASSERT_EQ(f.auswahl_spalte, spalte);
        f.Combo_Spalte_Auswahl->setCurrentIndex(f.Combo_Spalte_Auswahl->findText(feld));
        f.Combo_Spalte_Auswahl_Click();
    }
};

// Each TYPED_TEST below runs once for each type in Datenbankarten. As the base then depends on the
// type, the tests reach the fixture's members through `this->`.
TYPED_TEST_SUITE(Importfenster, Datenbankarten, Artname);

// The last message shown, its times of day as "ZEIT" and its line breaks as "\n".
QString letzte_meldung(const forms::ScriptedDialogs &d)
{
    // With no message shown there is no last element to read, so the result is an empty string.
    // Otherwise "10:00:00 - 10:00:05" becomes "ZEIT - ZEIT", which lets a test compare the full
    // text whatever the clock says.
    return d.shown().empty()
        ? QString()
        : QString(d.shown().back().text)
              .replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d")),
                       QStringLiteral("ZEIT"));
}

// Scripted dialogs that run a step once at the first "let events run" after `scharf`.
class DialogeMitSchritt : public forms::ScriptedDialogs
{
public:
    void doEvents() override
    {
        forms::ScriptedDialogs::doEvents();
        // std::exchange empties `schritt` before the step is called. If the step itself lets
        // events run, the nested call finds nothing left to do, so the step cannot start twice.
        if (scharf && schritt)
            std::exchange(schritt, nullptr)();
    }
    // Stays false while a test prepares the window, so that events let run during preview and
    // mapping do not use up the step.
    bool scharf = false;
    std::function<void()> schritt;
};

// From the first opening through preview, mapping and run to the stored choices of the next
// opening; a profile saved under the proposed name is listed and deleted again.
TYPED_TEST(Importfenster, VorschauZuordnungLaufUndProfil)
{
    const QString pfad = QDir(Hauptfenster::Global_Arbeitspfad).filePath(QStringLiteral("a.csv"));
    // The ü is written as the single byte FC, which is not valid UTF-8. The preview and the stored
    // row must both still read "Nüsse", so this file covers the reading of a one-byte character
    // set.
    austauschtest::datei_schreiben(pfad,
                                   "Nr;Bezeichnung;Bestand\r\nN_1;Nuss;3\r\nN2;N\xfcsse;4,5\r\n");
    forms::ScriptedDialogs dialoge;
    auto *f = forms::instance<Datenimport>();
    // Before a preview there are no columns to map, so the choice of table and the start of a run
    // are both locked. The preview of a readable file unlocks the run.
    EXPECT_FALSE(f->Combo_Tabelle_Name->isEnabled());
    EXPECT_FALSE(f->cmd_insert_table->isEnabled());
    EXPECT_EQ(f->Combo_Voreinstellung_Profil->currentText(),
              QStringLiteral("Bitte Auswahl treffen"));

    f->txt_Imput_Datei->setText(pfad + QStringLiteral(".fehlt"));
    dialoge.expectMessage(QStringLiteral("Datei ") + pfad
                          + QStringLiteral(".fehlt konnte nicht gefunden werden oder der Zugriff "
                                           "auf die Datei wird verweigert!"));
    f->Cmd_Vorschau_Click();
    f->txt_Imput_Datei->setText(pfad);
    f->Cmd_Vorschau_Click();
    EXPECT_EQ(f->Label_einlesenINFO->text(),
              QStringLiteral("Die Datei enthält 3 Zeilen (Kopfzeile mitgezählt)"));
    EXPECT_EQ(f->spalten_anzahl, 3);
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(0, 1), QStringLiteral("Feld wählen..."));
    // Row 0 of the grid holds the chosen fields and row n holds line n of the file, heading
    // included. Cell (3, 2) is therefore the second field of the third line.
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(3, 2), QStringLiteral("Nüsse"));
    EXPECT_TRUE(f->cmd_insert_table->isEnabled());

    f->Combo_Tabelle_Name->setCurrentIndex(
        f->Combo_Tabelle_Name->findText(QStringLiteral("Artikel")));
    f->Combo_Tabelle_Name_Click();
    EXPECT_EQ(f->Combo_Spalte_Auswahl->count(), 2 + 53);
    this->zuordnen(*f, 1, QStringLiteral("Artikel_Nr"));
    this->zuordnen(*f, 2, QStringLiteral("Artikel_Bezeichnung"));
    this->zuordnen(*f, 3, QStringLiteral("Bestand"));
    // The mapping is written to the settings as soon as a field is chosen, under the key
    // Spalte_Auswahl plus the column number, here before any run has started.
    EXPECT_EQ(
        Public::config_ini_lesen(QStringLiteral("Datenimport"), QStringLiteral("Spalte_Auswahl3")),
        QStringLiteral("Bestand"));
    f->txt_start_ab_zeile_nr->setText(QStringLiteral("2"));
    // The answer and both dialogs have to be queued now, since the click below goes through
    // password, confirmation, import and closing message before it returns.
    this->chefin->antworten << QStringLiteral("werkzeug");
    dialoge.expectMessage(datenimport::bestaetigung(3, 2), forms::vbYes);
    dialoge.expectMessageContaining(QStringLiteral("Neueinträge in Datenbank: 2\rvorhandene "
                                                   "Datensätze aktualisiert: 0"),
                                    forms::vbOK, QStringLiteral("Import abgeschlossen"));
    f->cmd_insert_table_Click();
    EXPECT_EQ(f->lbl_neueintag_info->text(), QStringLiteral("2"));
    EXPECT_EQ(f->cmd_insert_table->text(),
              QStringLiteral("Datensätze in die Datenbank hinzufügen"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Artikel_Bezeichnung FROM Artikel "
                                                       "WHERE Artikel_Nr = ?"),
                                        {QStringLiteral("N2")}),
              QStringLiteral("Nüsse"));

    // Entry 1 stands for a new profile, so saving asks for a name. The saved profile is then
    // listed behind it, at index 2, which is where the reopened window is expected to show it.
    f->Combo_Voreinstellung_Profil->setCurrentIndex(1); // [NEU]
    dialoge.expectInput(QStringLiteral("Profil 1"),
                        QStringLiteral("Bitte geben Sie einen Profil Name zum speichern der "
                                       "aktuellen Voreinstellungen ein.\r\r"),
                        QStringLiteral("Voreinstellungen speichern"));
    f->cmd_voreinstellungen_speichern_Click();
    EXPECT_EQ(f->Combo_Voreinstellung_Profil->currentText(), QStringLiteral("Profil 1"));
    f->Unload();

    // The old window is unloaded, so `f` must be set again before it is used. No preview is
    // clicked from here on: path, table and mapping have to come back from the stored choices
    // alone.
    f = forms::instance<Datenimport>();
    EXPECT_EQ(f->txt_Imput_Datei->text(), pfad);
    EXPECT_EQ(f->Combo_Tabelle_Name->currentText(), QStringLiteral("Artikel"));
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(0, 3), QStringLiteral("Bestand"));
    EXPECT_EQ(f->Combo_Voreinstellung_Profil->findText(QStringLiteral("Profil 1")), 2);
    f->Combo_Voreinstellung_Profil->setCurrentIndex(2);
    dialoge.expectMessage(QStringLiteral("Aktuelles Profil wirklich löschen?"), forms::vbYes);
    f->cmd_artikel_loeschen_Click();
    // findText gives -1 when no entry matches, so the profile has left the list as well.
    EXPECT_EQ(f->Combo_Voreinstellung_Profil->findText(QStringLiteral("Profil 1")), -1);
    EXPECT_TRUE(dialoge.verify());
}

// After the preview of a file and its run, the count of lines and every counter of the run
// show whole, none under another text.
TYPED_TEST(Importfenster, ZeilenzahlUndZaehlerHabenPlatz)
{
    const QString pfad = QDir(Hauptfenster::Global_Arbeitspfad).filePath(QStringLiteral("b.csv"));
    austauschtest::datei_schreiben(pfad,
                                   "Nr;Bezeichnung\r\nA1;Apfel\r\nA2;Birne\r\nA3;Kiwi\r\n"
                                   "A4;Nuss\r\nA5;Pflaume\r\nA6;Quitte\r\n");
    forms::ScriptedDialogs dialoge;
    Datenimport *f = this->vorbereitet(
        pfad, {QStringLiteral("Artikel_Nr"), QStringLiteral("Artikel_Bezeichnung")});
    f->Show();
    EXPECT_EQ(f->Label_einlesenINFO->text(),
              QStringLiteral("Die Datei enthält 7 Zeilen (Kopfzeile mitgezählt)"));
    this->chefin->antworten << QStringLiteral("werkzeug");
    dialoge.expectMessage(datenimport::bestaetigung(7, 2), forms::vbYes);
    dialoge.expectMessageContaining(QStringLiteral("Neueinträge in Datenbank: 6"), forms::vbOK,
                                    QStringLiteral("Import abgeschlossen"));
    f->cmd_insert_table_Click();
    // An ASSERT, because measuring a counter that was never filled would prove nothing about its
    // room.
    ASSERT_EQ(f->lbl_neueintag_info->text(), QStringLiteral("6"));
    // Shown by hand so that the import's status panel takes part in the measurement, whatever
    // state the run left it in. The pending events are then handled before anything is measured.
    f->Picture_akt_import_Status->show();
    QCoreApplication::processEvents();
    // An empty string means no findings. Joining them by line breaks makes a failure print each
    // finding as readable text.
    EXPECT_EQ(textbreite::befunde(f, QStringLiteral("Datenimport")).join(u'\n').toStdString(), "");
    EXPECT_TRUE(dialoge.verify());
}

// Update mode with a last line shorter than the others: every mapped column of the other lines
// is written (the prices too), the short line is refused and named in the closing message, and
// the preview names the character set it read.
TYPED_TEST(Importfenster, KurzeLetzteZeileImUpdate)
{
    // The three prices start at 1, so a written price can be told from an untouched one: A1 must
    // end at 2,50 and B1 at 3,50, while C1 keeps 1,00 because its line is refused.
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, VK) "
                                    "VALUES ('A1', 'Apfel', 1), ('B1', 'Birne', 1), "
                                    "('C1', 'Citrone', 1)"));
    const QString pfad = QDir(Hauptfenster::Global_Arbeitspfad).filePath(QStringLiteral("u.csv"));
    // The bytes C3 84 are Ä in UTF-8, which the preview must recognise. The last line has two
    // fields where the first has three.
    austauschtest::datei_schreiben(
        pfad, "Nr;Bezeichnung;VK\r\nA1;\xC3\x84pfel;2,50\r\nB1;Birne;3,50\r\nC1;Citrone\r\n");
    forms::ScriptedDialogs dialoge;
    auto *f = this->vorbereitet(pfad, {"Artikel_Nr", "Artikel_Bezeichnung", "VK"});
    EXPECT_EQ(f->lbl_Zeichensatz->text(), QStringLiteral("Zeichensatz: UTF-8"));
    EXPECT_EQ(f->MSHFlexGrid1->TextMatrix(2, 2), QStringLiteral("Äpfel"));
    // The button's state and its handler are set separately; the handler gets the index of the
    // button within its group.
    f->Option_Update_Art[1]->setChecked(true);
    f->Option_Update_Art_Click(1);
    f->Option_Import_Methode_DS_Updaten_Click(1);
    // Names the field by which existing rows are found. Without it an update does not start:
    // startpruefung answers such a call with a message, as the last test shows.
    f->Combo_spalte_Vergleich->setEditText(QStringLiteral("Artikel_Nr"));
    this->chefin->antworten << QStringLiteral("werkzeug");
    dialoge.expectMessage(datenimport::bestaetigung(4, 2), forms::vbYes);
    dialoge.expectMessageContaining(QStringLiteral("Datenbank Aktualisierung abgeschlossen."),
                                    forms::vbOK, QStringLiteral("Import abgeschlossen"));
    f->cmd_insert_table_Click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(letzte_meldung(dialoge),
              QStringLiteral("Datenbank Aktualisierung abgeschlossen.\n\nBenötigte Zeit zum "
                             "importieren von  3 Datensätzen: ZEIT - ZEIT\n\nNeueinträge in "
                             "Datenbank: 0\nvorhandene Datensätze aktualisiert: 2\nnicht "
                             "importierte Datensätze: 1 weil sie nicht wie die erste Zeile 3 "
                             "Felder haben (ein Trennzeichen im Text ohne Anführungszeichen oder "
                             "eine fehlende Spalte): Zeile 4"));
    EXPECT_EQ(f->lbl_sonstige_fehler->text(), QStringLiteral("1"));
    QStringList artikel;
    QString sql = QStringLiteral("SELECT Artikel_Nr, Artikel_Bezeichnung, VK FROM Artikel");
    Public::Datenbank_Multi_Abfrage(sql);
    // The query's rows are read from the recordset shared through Public. A price that cannot be
    // converted would read as 0,00 and so fail the comparison instead of stopping the loop.
    for (ado::Recordset &rs = Public::Multi_Abfrage_Recordset; !rs.Eof(); rs.MoveNext())
        artikel << rs.Fields(0).Value().toString() + u'|' + rs.Fields(1).Value().toString() + u'|'
                + text::Currency::fromVariant(rs.Fields(2).Value())
                      .value_or(text::Currency())
                      .toGermanText(2, false);
    // The query has no ORDER BY, so the database may return the rows in any order.
    artikel.sort();
    EXPECT_EQ(artikel, (QStringList {"A1|Äpfel|2,50", "B1|Birne|3,50", "C1|Citrone|1,00"}));
}

// Files as spreadsheets write them, through preview, confirmation and run: the confirmation and
// the closing message count records (a quoted line break starts none), a first line ending with
// an empty cell keeps it, and a mapped column after an unassigned one is named as left out.
TYPED_TEST(Importfenster, DateienWieTabellenSieSchreiben)
{
    // Ends with a blank, and each text appended to it begins with one: the message has two blanks
    // before the number of records.
    const QString zeit = QStringLiteral("Datenbank Aktualisierung abgeschlossen.\n\nBenötigte Zeit "
                                        "zum importieren von ");
    // Expected in two places for the same file: as the tooltip of the hint label after the
    // preview, and at the end of the closing message after the run.
    const QString ausgelassen = QStringLiteral(
        "Nicht importiert wird Spalte 3 (Artikel_Bezeichnung), weil sie nach der nicht "
        "zugeordneten Spalte 2 steht. Importiert werden nur die Spalten vor der ersten nicht "
        "zugeordneten.");
    // The second case leaves column 3 free and still expects no hint, because no mapped column
    // follows it. In the fourth, column 2 is free and column 3 mapped, so only the article number
    // is stored and the rows read "A1||" and "B1||". In the third, quoted line breaks reach the
    // database as they stand in the file, CR LF for A1 and LF for B1.
    const struct
    {
        const char *fall;
        QByteArray inhalt;
        // Free columns are named explicitly as "Feld wählen...". The mapping is kept in the
        // settings from one window to the next, so the Artikel_Hinweis1 that the first case gives
        // column 3 would otherwise come back in the second.
        QStringList felder;
        // First line to import. The confirmation counts lines - start + 1 records: 3 - 2 + 1 = 2
        // in the first case, 2 - 1 + 1 = 2 in the second, which has no heading.
        int start;
        QString bestaetigung, abschluss, vorschau_hinweis;
        QStringList zeilen; // Artikel_Nr|Artikel_Bezeichnung|Artikel_Hinweis1, sorted
    } faelle[] = {
        {"Kopfzeile endet mit leerer Zelle",
         "Nr;Bezeichnung;\r\nA1;Apfel;rot\r\nB1;Birne;\r\n",
         {"Artikel_Nr", "Artikel_Bezeichnung", "Artikel_Hinweis1"},
         2,
         QStringLiteral("Sollen die  2 Datensätze nun in die Datenbank integriert werden?\r\rDie "
                        "Datei enthält 3 Zeilen\rImport Beginn ab Zeile 2\r"),
         zeit
             + QStringLiteral(" 2 Datensätzen: ZEIT - ZEIT\n\nNeueinträge in Datenbank: "
                              "2\nvorhandene Datensätze aktualisiert: 0"),
         {},
         {"A1|Apfel|rot", "B1|Birne|"}},
        {"erste Datenzeile endet mit leerer Zelle",
         "A1;Apfel;\r\nB1;Birne;gelb\r\n",
         {"Artikel_Nr", "Artikel_Bezeichnung", "Feld wählen..."},
         1,
         QStringLiteral("Sollen die  2 Datensätze nun in die Datenbank integriert werden?\r\rDie "
                        "Datei enthält 2 Zeilen\rImport Beginn ab Zeile 1\r"),
         zeit
             + QStringLiteral(" 2 Datensätzen: ZEIT - ZEIT\n\nNeueinträge in Datenbank: "
                              "2\nvorhandene Datensätze aktualisiert: 0"),
         {},
         {"A1|Apfel|", "B1|Birne|"}},
        {"Zeilenumbruch im Feld",
         "Nr;Bezeichnung\r\nA1;\"Apfel\r\nrot\"\r\nB1;\"Birne\nreif\nsüß\"\r\nC1;Citrone\r\n",
         {"Artikel_Nr", "Artikel_Bezeichnung"},
         2,
         QStringLiteral("Sollen die  3 Datensätze nun in die Datenbank integriert werden?\r\rDie "
                        "Datei enthält 4 Zeilen\rImport Beginn ab Zeile 2\r"),
         zeit
             + QStringLiteral(" 3 Datensätzen: ZEIT - ZEIT\n\nNeueinträge in Datenbank: "
                              "3\nvorhandene Datensätze aktualisiert: 0"),
         {},
         {"A1|Apfel\r\nrot|", "B1|Birne\nreif\nsüß|", "C1|Citrone|"}},
        {"zugeordnete Spalte nach einer freien",
         "Nr;Farbe;Bezeichnung\r\nA1;rot;Apfel\r\nB1;gelb;Birne\r\n",
         {"Artikel_Nr", "Feld wählen...", "Artikel_Bezeichnung"},
         2,
         QStringLiteral("Sollen die  2 Datensätze nun in die Datenbank integriert werden?\r\rDie "
                        "Datei enthält 3 Zeilen\rImport Beginn ab Zeile 2\r"),
         zeit
             + QStringLiteral(" 2 Datensätzen: ZEIT - ZEIT\n\nNeueinträge in Datenbank: "
                              "2\nvorhandene Datensätze aktualisiert: 0\n\n")
             + ausgelassen,
         ausgelassen,
         {"A1||", "B1||"}},
    };
    const QString pfad = QDir(Hauptfenster::Global_Arbeitspfad).filePath(QStringLiteral("t.csv"));
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.fall);
        // The cases use the same article numbers, so rows left from the one before would spoil the
        // count of new entries and the comparison of the table.
        this->ausfuehren(QStringLiteral("DELETE FROM Artikel"));
        austauschtest::datei_schreiben(pfad, c.inhalt);
        forms::ScriptedDialogs dialoge;
        auto *f = this->vorbereitet(pfad, c.felder);
        // Replaces the 2 that vorbereitet has entered.
        f->txt_start_ab_zeile_nr->setText(QString::number(c.start));
        EXPECT_EQ(f->lbl_ausgelassene_spalten->toolTip(), c.vorschau_hinweis);
        // The label's own text is checked only for being there or not; the full sentence stands in
        // the tooltip.
        EXPECT_EQ(f->lbl_ausgelassene_spalten->text().isEmpty(), c.vorschau_hinweis.isEmpty());
        dialoge.expectMessage(c.bestaetigung, forms::vbYes);
        dialoge.expectMessageContaining(QStringLiteral("Datenbank Aktualisierung abgeschlossen."),
                                        forms::vbOK, QStringLiteral("Import abgeschlossen"));
        this->chefin->antworten << QStringLiteral("werkzeug");
        f->cmd_insert_table_Click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(letzte_meldung(dialoge), c.abschluss);
        QStringList artikel;
        QString sql =
            QStringLiteral("SELECT Artikel_Nr, Artikel_Bezeichnung, Artikel_Hinweis1 FROM Artikel");
        Public::Datenbank_Multi_Abfrage(sql);
        for (ado::Recordset &rs = Public::Multi_Abfrage_Recordset; !rs.Eof(); rs.MoveNext())
            artikel << rs.Fields(0).Value().toString() + u'|' + rs.Fields(1).Value().toString()
                    + u'|' + rs.Fields(2).Value().toString();
        artikel.sort();
        EXPECT_EQ(artikel, c.zeilen);
        // The next case has to start with a newly opened window, and this one has to go while its
        // scripted dialogs still exist.
        f->Unload();
    }
}

// A booking made from the event loop while an import runs is its own: the window lets events
// run only between portions, so when the next portion's commit fails, that portion alone is
// rolled back, the booking stays stored, and the closing message counts what was stored.
TYPED_TEST(Importfenster, BuchungWaehrendDesImportsBleibt)
{
    QByteArray inhalt = "Nr;Bezeichnung;Bestand\r\n";
    for (int i = 1; i <= 501; ++i)
        inhalt += "N" + QByteArray::number(i) + ";Nuss;1\r\n";
    const QString pfad = QDir(Hauptfenster::Global_Arbeitspfad).filePath(QStringLiteral("n.csv"));
    austauschtest::datei_schreiben(pfad, inhalt);
    DialogeMitSchritt dialoge;
    auto *f = this->vorbereitet(pfad, {"Artikel_Nr", "Artikel_Bezeichnung", "Bestand"});
    Public::Buchungslauf buchung;
    bool scheitern = false;
    // Runs inside the import, at the first doEvents after `scharf` is set. The booking does its
    // work and its commit completely before this step returns.
    dialoge.schritt = [&] {
        buchung =
            Public::buchung_ausfuehren(QString(), QStringLiteral("Test"), [](ado::Connection &v) {
                v.Execute(QStringLiteral("INSERT INTO Kunden (Name) VALUES "
                                         "('Kassenverkauf')"));
                return Public::Buchungsbeleg {};
            });
        // Must come after the booking. Set earlier, the flag would make the booking's own commit
        // fail instead of the import's.
        scheitern = true; // the import's next commit fails
    };
    ado::setCommitProbe([&](bool committed) {
        // A call with `committed` true leaves the flag standing, because && stops before the
        // exchange. The first call with false clears it and throws, so exactly one commit fails.
        if (!committed && std::exchange(scheitern, false))
            throw ado::Error(ado::hr::Fail, QStringLiteral("Verbindung abgebrochen"),
                             QStringLiteral("Test"));
    });
    this->chefin->antworten << QStringLiteral("werkzeug");
    dialoge.expectMessage(datenimport::bestaetigung(502, 2), forms::vbYes);
    dialoge.expectMessageContaining(QStringLiteral("Datenbank Aktualisierung abgeschlossen."),
                                    forms::vbOK, QStringLiteral("Import abgeschlossen"));
    // Set as late as possible, so that the step waits for the run itself.
    dialoge.scharf = true;
    f->cmd_insert_table_Click();
    // The probe is a global hook that refers to the local `scheitern`. It has to be removed before
    // this function ends.
    ado::setCommitProbe({});
    ado::pool::releaseIdle(); // the dropped link's session is gone with its transaction
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(buchung.ausgang, Public::Buchungsausgang::gebucht);
    EXPECT_EQ(Public::Datenbank_Abfrage(
                  QStringLiteral("SELECT COUNT(*) FROM Kunden WHERE Name = 'Kassenverkauf'")),
              QStringLiteral("1"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Artikel")),
              QStringLiteral("500"));
    // The 501 counts the records the run went through; 500 new ones and 1 not stored add up to it.
    // The range "502 bis 502" gives lines of the file, not record numbers.
    EXPECT_EQ(letzte_meldung(dialoge),
              QStringLiteral("Datenbank Aktualisierung abgeschlossen.\n\nBenötigte Zeit zum "
                             "importieren von  501 Datensätzen: ZEIT - ZEIT\n\nNeueinträge in "
                             "Datenbank: 500\nvorhandene Datensätze aktualisiert: 0\nnicht "
                             "gespeicherte Datensätze: 1 aus Zeile 502 bis 502, weil die "
                             "Datenbank das Speichern abgelehnt hat; sie sind nicht in der "
                             "Datenbank (Einzelheiten im Fehlerprotokoll)."));
    EXPECT_EQ(f->lbl_neueintag_info->text(), QStringLiteral("500"));
}

// Only articles and customers are imported, each run only with the tools password typed again,
// and a run leaves its line in the audit trail before it stores anything, and one with the rows
// stored after it (a record of the wrong shape is not among them).
TYPED_TEST(Importfenster, NurArtikelUndKundenMitWerkzeugrechtUndEingriffszeile)
{
    const QString pfad = QDir(Hauptfenster::Global_Arbeitspfad).filePath(QStringLiteral("r.csv"));
    // R4 has one field instead of two. Of the four records after the heading, three are stored,
    // and the audit trail must end with 3.
    austauschtest::datei_schreiben(pfad,
                                   "Nr;Bezeichnung\r\nR1;Rose\r\nR2;Tulpe\r\nR3;Nelke\r\nR4\r\n");
    forms::ScriptedDialogs dialoge;
    auto *f = this->vorbereitet(pfad, {"Artikel_Nr", "Artikel_Bezeichnung"});
    QStringList tabellen;
    for (int i = 0; i < f->Combo_Tabelle_Name->count(); ++i)
        tabellen << f->Combo_Tabelle_Name->itemText(i);
    EXPECT_EQ(tabellen, (QStringList {"Artikel", "Kunden"}));
    // A function and not a value, because the table is counted once after the refused password and
    // again after the run.
    const auto artikel = [] {
        return Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Artikel"));
    };

    // A table name that is not offered (as an old stored choice could bring) is refused.
    f->Combo_Tabelle_Name->setEditable(true);
    // setEditText has an effect only on an editable combo box, hence the switch before and after
    // it. No password answer is queued for this attempt.
    f->Combo_Tabelle_Name->setEditText(QStringLiteral("Mitarbeiter"));
    dialoge.expectMessage(
        QStringLiteral("In die Tabelle Mitarbeiter kann nicht importiert werden."), forms::vbOK,
        QStringLiteral("Datenimport"));
    f->cmd_insert_table_Click();
    f->Combo_Tabelle_Name->setEditable(false);
    // Index 0 is "Artikel", as the list compared above shows.
    f->Combo_Tabelle_Name->setCurrentIndex(0);

    this->chefin->antworten << QStringLiteral("Werkzeug");
    dialoge.expectMessage(QStringLiteral(" Die Eingabe war nicht korrekt. Abbruch."), forms::vbOK,
                          QStringLiteral("Falsches Passwort"));
    f->cmd_insert_table_Click();
    EXPECT_EQ(artikel(), QStringLiteral("0"));
    // A run stopped at the password leaves no line in the audit trail either.
    EXPECT_EQ(eingriffe_test::zeilen(), "");

    this->chefin->antworten << QStringLiteral("werkzeug");
    dialoge.expectMessage(datenimport::bestaetigung(5, 2), forms::vbYes);
    dialoge.expectMessageContaining(QStringLiteral("Neueinträge in Datenbank: 3\rvorhandene "
                                                   "Datensätze aktualisiert: 0"),
                                    forms::vbOK, QStringLiteral("Import abgeschlossen"));
    f->cmd_insert_table_Click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(artikel(), QStringLiteral("3"));
    QString zeile = QString::fromStdString(eingriffe_test::zeilen());
    // The time is found as a field containing a capital T. The field behind it has one too, in
    // "Tabelle", but it stays: the match has already consumed the bar between them, and the search
    // goes on after it.
    zeile.replace(QRegularExpression(QStringLiteral("\\|[^|]*T[^|]*\\|")),
                  QStringLiteral("|ZEIT|"));
    // The first line is written before the import and ends with an empty count; the second carries
    // the 3 stored rows. Both occurrences of %1 are replaced by the operator's id.
    EXPECT_EQ(zeile,
              QStringLiteral("%1|Chefin|KASSE-1|ZEIT|Datenimport in Tabelle Artikel (neu)|\n"
                             "%1|Chefin|KASSE-1|ZEIT|Datenimport in Tabelle Artikel (neu) "
                             "beendet|3")
                  .arg(this->chefin->id));
}

// The window's task-bar button while it is open; a double click on the path asks before the file
// opens with its program; the second source shows its own panel instead of the CSV panel.
TYPED_TEST(Importfenster, TaskknopfDoppelklickUndQuellenpanel)
{
    QStringList leiste;
    // Both hooks must be in place before the window is opened, because opening it reports the
    // task-bar button at once.
    Datenimport::taskmanager = [&](const QString &n) {
        leiste << QStringLiteral("+") + n;
    };
    Datenimport::task_kill = [&](const QString &n) {
        leiste << QStringLiteral("-") + n;
    };
    QList<QUrl> geoeffnet;
    // Records the address instead of starting a program, and returns true as a successful opener
    // would. The opener set before is kept so that it can be put back at the end.
    const Public::Oeffner vorher = Public::dateioeffner_setzen([&](const QUrl &u) {
        geoeffnet << u;
        return true;
    });
    const QString pfad = QDir(Hauptfenster::Global_Arbeitspfad).filePath(QStringLiteral("d.csv"));
    austauschtest::datei_schreiben(pfad, "Nr\r\n1\r\n");
    forms::ScriptedDialogs dialoge;
    auto *f = forms::instance<Datenimport>();
    EXPECT_EQ(leiste, QStringList {QStringLiteral("+Datenimport")});
    f->txt_Imput_Datei->setText(pfad);
    const auto doppelklick = [f] {
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers the double click directly, so the question has been asked and
        // answered when the call returns.
        QApplication::sendEvent(f->txt_Imput_Datei, &e);
    };
    const QString frage =
        QStringLiteral("Soll die ausgewählte Datei zur Vorschau geöffnet werden?");
    dialoge.expectMessage(frage, forms::vbNo, QStringLiteral(" "));
    doppelklick();
    EXPECT_TRUE(geoeffnet.isEmpty());
    dialoge.expectMessage(frage, forms::vbYes, QStringLiteral(" "));
    doppelklick();
    EXPECT_EQ(geoeffnet, QList<QUrl> {QUrl::fromLocalFile(pfad)});
    EXPECT_TRUE(dialoge.verify());

    // isVisibleTo tells whether the panel would show together with its window, so the window
    // itself need not be on the screen.
    EXPECT_TRUE(f->Picture_IMPORT_CSV->isVisibleTo(f));
    EXPECT_FALSE(f->Picture_IMPORT_MDB_EBAY->isVisibleTo(f));
    EXPECT_EQ(f->Command1->text(),
              QStringLiteral("Import Artikel und Kunden aus EBAY Buy and Sale Datenbank starten"));
    // The window starts with the CSV panel. Taking 1 first and then 0 tests the change in both
    // directions.
    for (const int quelle : {1, 0}) {
        f->Option_IMPORT_AUSWAHL_Click(quelle);
        EXPECT_EQ(f->Picture_IMPORT_CSV->isVisibleTo(f), quelle == 0) << quelle;
        EXPECT_EQ(f->Picture_IMPORT_MDB_EBAY->isVisibleTo(f), quelle == 1) << quelle;
    }
    // Unloaded while the hooks still record, since the line with "-" comes only from closing.
    f->Unload();
    EXPECT_EQ(leiste,
              (QStringList {QStringLiteral("+Datenimport"), QStringLiteral("-Datenimport")}));
    Public::dateioeffner_setzen(vorher);
    // The hooks refer to the local `leiste` and are static, so they must not outlive this test.
    Datenimport::taskmanager = nullptr;
    Datenimport::task_kill = nullptr;
}

// At the standard window size in the main window (its title bar off the standard height), at
// the designed size and larger, every control shows whole inside the window, the import's
// counters and progress bar included, one below the other; the preview grid takes the height
// left.
TYPED_TEST(Importfenster, AllesImFensterAuchInStandardgroesse)
{
    auto *f = forms::instance<Datenimport>();
    f->Show();
    // Status panel and progress bar are shown by hand, because the loop below skips hidden
    // controls and would not check them.
    f->Picture_akt_import_Status->show();
    f->QXprogressBar1->show();
    const int titelleiste = 28;
    struct Fall
    {
        int breite, hoehe;
    };
    // Sizes in pixels, converted from twips for the first two. They must stay in order of growing
    // height, as each step expects a taller grid than the one before.
    const Fall faelle[] = {
        {forms::twips(Public::Standard_Fenster_Breite) - 8,
         forms::twips(Public::Standard_Fenster_Hoehe) - titelleiste},
        {forms::twips(15060), forms::twips(9900)},
        {1580, 980},
    };
    int gitter_vorher = 0;
    for (const Fall &c : faelle) {
        SCOPED_TRACE(std::to_string(c.breite) + "x" + std::to_string(c.hoehe));
        f->resize(c.breite, c.hoehe);
        QCoreApplication::processEvents();
        // A minimum size would make the window larger than asked without any error, and the checks
        // below would then speak of another size.
        ASSERT_EQ(f->size(), QSize(c.breite, c.hoehe));
        for (const QWidget *w : f->findChildren<QWidget *>()) {
            // Skips what is hidden itself or through its parent, the inner parts of scroll areas,
            // which may reach beyond the visible part, and separate windows.
            if (!w->isVisibleTo(f) || w->parentWidget()->inherits("QAbstractScrollArea")
                || !w->parentWidget()->isVisibleTo(f) || w->isWindow())
                continue;
            // A control's position is relative to its parent, so it is converted to the window's
            // coordinates before the comparison.
            const QRect ort(w->mapTo(f, QPoint(0, 0)), w->size());
            EXPECT_TRUE(f->rect().contains(ort))
                << w->objectName().toStdString() << " " << ort.x() << "," << ort.y() << " "
                << ort.width() << "x" << ort.height();
        }
        // Gives the first y below the control, not its last row. Two controls that touch have
        // equal values and do not overlap, which is why the comparisons below allow equality.
        const auto unten = [f](const QWidget *w) {
            return w->mapTo(f, QPoint(0, w->height())).y();
        };
        const auto oben = [f](const QWidget *w) {
            return w->mapTo(f, QPoint(0, 0)).y();
        };
        EXPECT_LE(unten(f->MSHFlexGrid1), oben(f->Option_Update_Art[0]));
        EXPECT_LE(unten(f->cmd_insert_table), oben(f->Picture_akt_import_Status));
        EXPECT_LE(unten(f->Picture_akt_import_Status), oben(f->QXprogressBar1));
        // A header and three lines at least; more the taller the window.
        EXPECT_GE(f->MSHFlexGrid1->height(), 4 * 16);
        // Proves that the extra height goes to the grid. The first size compares with 0 and so
        // only needs a visible grid.
        EXPECT_GT(f->MSHFlexGrid1->height(), gitter_vorher);
        gitter_vorher = f->MSHFlexGrid1->height();
    }
}

TEST(ImportMeldungen, Texte)
{
    // 4001 - 2 + 1 = 4000 records. The sentence about the time needed appears at this number, but
    // not in the confirmations of 2 or 3 records checked above.
    EXPECT_EQ(datenimport::bestaetigung(4001, 2),
              QStringLiteral("Sollen die  4000 Datensätze nun in die Datenbank integriert "
                             "werden?\r\rDie Datei enthält 4001 Zeilen\rImport Beginn ab Zeile "
                             "2\r\rBei dieser Anzahl von Datensätzen kann diese einige Zeit "
                             "benötigen!"));
    datenimport::Zaehler z;
    z.neu = 1;
    z.aktualisiert = 2;
    z.ignoriert_leer = 3;
    z.ignoriert_nicht_gefunden = 4;
    const QString kopf = QStringLiteral("Datenbank Aktualisierung abgeschlossen.\r\rBenötigte Zeit "
                                        "zum importieren von  3 Datensätzen: 10:00:00 - "
                                        "10:00:05\r\rNeueinträge in Datenbank: 1\rvorhandene "
                                        "Datensätze aktualisiert: 2");
    EXPECT_EQ(datenimport::abschlussmeldung(4, 2, "10:00:00", "10:00:05", z, false),
              kopf
                  + QStringLiteral("\rignorierte Datensätze: 3 weil Feldinhalt der "
                                   "Vergleichsspalte zur Vergleichssuche leer war.\rignorierte "
                                   "Datensätze: 4 weil keine Übereinstimmung in Datenbank "
                                   "gefunden um Datensatz zu aktualiseren"));
    // With true as the last argument the same counters give only the head: both lines about
    // ignored records are left out.
    EXPECT_EQ(datenimport::abschlussmeldung(4, 2, "10:00:00", "10:00:05", z, true), kopf);
    // Columns are numbered from 1 and unassigned ones count too, so the two "Ort" are the columns
    // 3 and 5.
    EXPECT_EQ(datenimport::startpruefung(QStringLiteral("Kunden"),
                                         {"Name", "Feld wählen...", "Ort", "x", "Ort"}, false, {}),
              QStringLiteral("Die zu importierende Spalte Nr. 3 (Ort) wurde in Spalte Nr. 5 ein "
                             "noch ein weiteres Mal ausgewählt.\rEs dürfen keine Felder doppelt "
                             "ausgewählt werden!"));
    // Here the third argument asks for an update while the fourth, the field to compare by, is
    // empty. The same columns without an update give no message in the next check, and that means
    // the import may start.
    EXPECT_EQ(datenimport::startpruefung(QStringLiteral("Kunden"), {"Name"}, true, {}),
              QStringLiteral("Bitte wählen Sie erst ein Datenbank Feld in der Auswahlbox aus, "
                             "welches zum vergleichen der bereits vorhandenen Datensätze "
                             "verwendet werden soll."));
    EXPECT_FALSE(datenimport::startpruefung(QStringLiteral("Kunden"), {"Name"}, false, {}));
}

} // namespace datenimport_fenster_test
