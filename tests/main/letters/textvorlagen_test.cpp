/*
 * Checks the text templates of the letter editor in their two homes: files in a template folder
 * and rows of the table Default_texte. The tests drive the windows TextEditor and
 * Default_Texte_Uebersicht by calling their handlers and reading their controls. Questions and
 * messages are answered from a script, so each expected dialog has to be announced before the step
 * that opens it, and TearDown checks that the script was used up. The file tests work in temporary
 * folders; the database tests run on each database type and follow a template from the list into
 * the editor, back into its row and on to deletion.
 */
#include "main/core/programmwerte.h"
#include "main/letters/Default_Texte_Uebersicht.h"
#include "main/letters/TextEditor.h"
#include "main/letters/default_texte.h"
#include "main/letters/textvorlagen.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/recordsetsource.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/ini/ini.h"
#include "platform/richtext/richtextbox.h"
#include "tests/main/core/temp_programmordner.h"
#include "tests/main/letters/brieftest.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

namespace tv = textvorlagen;

// The ID is read from the entry text, so the parser has to cope with whatever is typed into the
// box. 0 means that no template is named, and for that reason "(ID:0)", negative numbers and
// non-numbers give it too.
TEST(Textvorlagen, IdAusDemEintrag)
{
    // Blanks around the number are accepted, a missing closing bracket is not. In "a) b (ID:7)" a
    // bracket closes before the mark, so the end has to be searched behind "(ID:" and not from the
    // start of the text.
    const struct
    {
        const char *eintrag;
        qint64 id;
    } faelle[] = {
        {"Mahnung (ID:12)", 12}, {"Mahnung(ID: 12 )", 12}, {"Mahnung", 0}, {"Mahnung (ID:12", 0},
        {"(ID:40000)", 40000},   {"(ID:abc)", 0},          {"(ID:0)", 0},  {"(ID:-3)", 0},
        {"a) b (ID:7)", 7},      {"Kunde's (id:5)", 0}, // compared with case
    };
    for (const auto &f : faelle)
        EXPECT_EQ(tv::vorlage_id_ermitteln(QString::fromUtf8(f.eintrag)), f.id) << f.eintrag;
    // Written without a blank before the bracket, whereas the lists of datenbank_eintraege have
    // one. The table above holds both forms, so an entry can be parsed whichever way it got into
    // the box.
    EXPECT_EQ(tv::eintrag_text(QStringLiteral("Mahnung"), 12), QStringLiteral("Mahnung(ID:12)"));
}

// Runs the editor on template files in a temporary working folder, with scripted dialogs and
// without opening anything on the desktop.
class Editorvorlagen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the form is fetched, so that the editor finds the temporary folder from its
        // first access on. The templates then lie in data/Texte below it.
        Hauptfenster::Global_Arbeitspfad = arbeit.path();
        e = forms::instance<TextEditor>();
        // Records what would be opened instead of handing it to the desktop, so a test run starts
        // no browser.
        e->desktop_oeffnen = [this](const QString &t) {
            geoeffnet << t;
        };
    }
    void TearDown() override
    {
        // The form holds a callback that points into this fixture, so it has to be unloaded before
        // the fixture is destroyed.
        e->Unload();
        Hauptfenster::Global_Arbeitspfad = arbeitspfad;
        // Fails the test if an announced dialog did not appear.
        EXPECT_TRUE(dialoge.verify());
    }
    // Returns the entries in the order shown, so comparing with a list checks the order as well.
    QStringList eintraege() const
    {
        QStringList l;
        for (int i = 0; i < e->Mail_Combo_Vorlage->count(); ++i)
            l << e->Mail_Combo_Vorlage->itemText(i);
        return l;
    }
    // Sets the text of the box and then calls the handler directly, as setting the text alone
    // loads nothing.
    void waehlen(const QString &eintrag)
    {
        e->Mail_Combo_Vorlage->setEditText(eintrag);
        e->Mail_Combo_Vorlage_Click();
    }
    // The name is appended directly, which relies on vorlagen_ordner() ending with a separator.
    QString vorlage(const QString &name) const { return tv::vorlagen_ordner() + name; }

    TempProgrammordner programm; // the program folder, holding the shipped example
    QTemporaryDir arbeit;
    // Initialised when the fixture is constructed, before SetUp changes the path, so it holds the
    // value TearDown has to restore.
    QString arbeitspfad = Hauptfenster::Global_Arbeitspfad;
    forms::ScriptedDialogs dialoge;
    // Declared after dialoge and therefore destroyed before it; the guard does not outlive the
    // script it refers to.
    forms::DialogsGuard guard {dialoge};
    QStringList geoeffnet;
    TextEditor *e = nullptr;
};

// Shared by the file and the database tests, as saving under a new name asks the same question for
// both homes.
const QString name_frage =
    QStringLiteral("Bitte geben Sie einen Namen für die Textvorlage an...\r\r");

TEST_F(Editorvorlagen, DateivorlagenSpeichernLadenLoeschen)
{
    // With no source set, the editor must fall back to the files by itself.
    e->Vorlage_Quelle = QString();
    e->Editor_Vorlagen_ansicht_setzen();
    EXPECT_EQ(e->Vorlage_Quelle, tv::quelle_datei);
    // The fixed entries frame the list: "[KEINE]" comes first, the example and the online entry
    // last, and saved templates appear between them. The example is offered although this test
    // copies no such file.
    EXPECT_EQ(eintraege(), QStringList({tv::keine, tv::beispiel, tv::online}));
    EXPECT_TRUE(QDir(tv::vorlagen_ordner()).exists());

    // Saving with "[KEINE]" asks for a name; the new template is offered by name.
    e->txt_mail_betreff->setText(QStringLiteral("Mahnung <$Name1$>"));
    e->txt_mail_textfeld->setText(QStringLiteral("Bitte zahlen Sie, <$Anrede$>."));
    this->dialoge.expectInput(QStringLiteral("Mahnung"), name_frage,
                              QStringLiteral("Vorlage speichern"));
    e->vorlage_speichern();
    // One template is two files of the same name: the .vor file holds the body, the .btf file the
    // subject. The extension is added to the typed name.
    EXPECT_TRUE(QFile::exists(vorlage(QStringLiteral("Mahnung.vor"))));
    EXPECT_TRUE(QFile::exists(vorlage(QStringLiteral("Mahnung.btf"))));
    EXPECT_EQ(e->Mail_Combo_Vorlage->currentText(), QStringLiteral("Mahnung.vor"));
    EXPECT_EQ(eintraege(),
              QStringList({tv::keine, QStringLiteral("Mahnung.vor"), tv::beispiel, tv::online}));

    // "[KEINE]" empties both boxes; the template brings them back with its variables.
    waehlen(tv::keine);
    EXPECT_EQ(e->txt_mail_textfeld->Text(), QString());
    waehlen(QStringLiteral("Mahnung.vor"));
    EXPECT_EQ(e->txt_mail_betreff->Text(), QStringLiteral("Mahnung <$Name1$>"));
    EXPECT_EQ(e->txt_mail_textfeld->Text(), QStringLiteral("Bitte zahlen Sie, <$Anrede$>."));
    // The full path is kept, not just the name chosen in the box.
    EXPECT_EQ(e->DATEI_OEFFNEN, vorlage(QStringLiteral("Mahnung.vor")));

    // Without its subject file the body loads and the subject stays empty.
    QFile::remove(vorlage(QStringLiteral("Mahnung.btf")));
    // The box still holds the old subject at this point. Choosing the template again must empty
    // it, or the subject of an earlier letter would go out with this body.
    waehlen(QStringLiteral("Mahnung.vor"));
    EXPECT_EQ(e->txt_mail_betreff->Text(), QString());
    EXPECT_EQ(e->txt_mail_textfeld->Text(), QStringLiteral("Bitte zahlen Sie, <$Anrede$>."));

    // A typed wildcard or folder names no template: nothing is deleted or written outside.
    for (const char *getippt : {"*.vor", "../Mahnung.vor"}) {
        // "*.vor" would match the saved template if it were used as a pattern, and "../" leads out
        // of the folder.
        e->Mail_Combo_Vorlage->setEditText(QString::fromUtf8(getippt));
        // The question is answered with yes, so it is the check of the name and not the user's
        // answer that keeps the file.
        this->dialoge.expectMessage(
            QStringLiteral("Soll die aktuelle Textvorlage wirklich gelöscht "
                           "werden?"),
            forms::vbYes, QStringLiteral("Löschen bestätigen"));
        e->vorlage_loeschen();
        EXPECT_TRUE(QFile::exists(vorlage(QStringLiteral("Mahnung.vor")))) << getippt;
    }
    // The message quotes "../weg.vor", so the extension is added before the name is checked. The
    // input is followed by the refusal, with no second question for a better name.
    this->dialoge.expectInput(QStringLiteral("../weg"), name_frage)
        .expectMessage(QStringLiteral("Der Name \"../weg.vor\" ist kein gültiger Vorlagenname. "
                                      "Bitte ohne \"/\", \"\\\", \"..\" und Platzhalterzeichen "
                                      "angeben."),
                       forms::vbOK, QStringLiteral("Vorlage speichern"));
    e->vorlage_speichern_unter();
    EXPECT_FALSE(QFile::exists(arbeit.filePath(QStringLiteral("data/Texte/weg.vor"))));

    // The counterpart to the refused names: with the exact file name the same answer does delete
    // the template, and the list is refreshed without it.
    e->Mail_Combo_Vorlage->setEditText(QStringLiteral("Mahnung.vor"));
    this->dialoge.expectMessage(
        QStringLiteral("Soll die aktuelle Textvorlage wirklich gelöscht werden?"), forms::vbYes);
    e->vorlage_loeschen();
    EXPECT_FALSE(QFile::exists(vorlage(QStringLiteral("Mahnung.vor"))));
    EXPECT_EQ(eintraege(), QStringList({tv::keine, tv::beispiel, tv::online}));
}

TEST_F(Editorvorlagen, MitgelieferteBeispielvorlageAusDemProgrammordner)
{
    const QString quelle = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../../main/letters/vorlagen/");
    // QFile::copy does not overwrite and returns false if the target exists, so this also needs a
    // program folder without these files. ASSERT stops here, since nothing below makes sense
    // without them.
    for (const char *datei : {"Briefvorlage1.vor", "Briefvorlage1.btf"})
        ASSERT_TRUE(
            QFile::copy(quelle + QLatin1String(datei), programm.datei(QString::fromLatin1(datei))));
    // A copy of the same name in the template folder is neither listed nor loaded.
    tv::vorlagen_ordner_anlegen();
    QFile kopie(vorlage(tv::beispiel));
    ASSERT_TRUE(kopie.open(QIODevice::WriteOnly));
    // The content differs from the shipped file, so loading this copy by mistake would show in the
    // subject and body checks below.
    kopie.write("{\\rtf1 Kopie}");
    // Closing writes the content out before the editor looks at the folder.
    kopie.close();
    e->Editor_Vorlagen_ansicht_setzen();
    // The name appears once, although a file of that name lies in both folders.
    EXPECT_EQ(eintraege(), QStringList({tv::keine, tv::beispiel, tv::online}));

    waehlen(tv::beispiel);
    EXPECT_EQ(e->DATEI_OEFFNEN, ini::programFolder() + QStringLiteral("/Briefvorlage1.vor"));
    EXPECT_EQ(e->txt_mail_betreff->Text(), QStringLiteral("Ihre Anfrage"));
    const QString text = e->txt_mail_textfeld->Text();
    // Checks pieces and not the whole text, so the shipped letter can be reworded as long as its
    // variables and closing remain.
    for (const char *teil : {"<$Anrede$>", "<$Name1$> <$Name2$>", "<$PLZ$> <$Ort$>",
                             "<$Mandant_Ort$>, den <$DATUM$>", "Mit freundlichen Grüßen"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << "\n" << text.toStdString();

    // The counter sale's choice: only a file of the template folder is loaded.
    EXPECT_FALSE(e->dateivorlage_laden(QStringLiteral("fehlt.vor")));
    // Refused although a file of this name does lie in the template folder: the example's name
    // belongs to the program folder and is not served from here.
    EXPECT_TRUE(e->dateivorlage_laden(tv::beispiel) == false);
    e->txt_mail_textfeld->setText(QStringLiteral("Lager"));
    this->dialoge.expectInput(QStringLiteral("Lager"), name_frage);
    e->vorlage_speichern_unter();
    // Emptied first, so that the text found afterwards can have come from the file alone.
    e->txt_mail_textfeld->setText(QString());
    EXPECT_TRUE(e->dateivorlage_laden(QStringLiteral("Lager.vor")));
    EXPECT_EQ(e->txt_mail_textfeld->Text(), QStringLiteral("Lager"));

    // "weitere Vorlagen online...": the information first, then the maker's page.
    this->dialoge.expectMessage(
        QStringLiteral("Es wird nun eine Verbindung über den Internet Explorer "
                       "zum Web Site des Hersteller aufgebaut um weitere "
                       "Beispiele für Textvorlagen anzuzeigen..."),
        forms::vbOK, QStringLiteral("Info"));
    waehlen(tv::online);
}

// Database counterpart of the file fixture: templates are rows of Default_texte, and the windows
// used by a test are closed again after it.
template<typename Art> class Datenbankvorlagen : public brieftest::Briefdatenbank<Art>
{
protected:
    // Inserts one template and returns its ID. Subject and body are derived from the name,
    // "Betreff X" and "Text X", so a test can tell from the editor's boxes which row was loaded.
    static qint64 vorlage(qint64 ku_id, const char *typ, const char *art, const char *name)
    {
        return brieftest::Briefdatenbank<Art>::einfuegen(
            QStringLiteral("Default_texte"),
            {"Ku_ID", "Empfänger_Typ", "Verwendung_Art", "Vorlage_Bezeichnung", "Betreff",
             "Mitteilung"},
            {ku_id, QString::fromUtf8(typ), QString::fromUtf8(art), QString::fromUtf8(name),
             QString(QStringLiteral("Betreff ") + QString::fromUtf8(name)),
             QString(QStringLiteral("Text ") + QString::fromUtf8(name))});
    }
    void TearDown() override
    {
        // instance() would create a window that is not there, hence the question first. Both
        // windows are unloaded before the base class ends the test, because they read from its
        // database.
        if (forms::isInstanceLoaded<Default_Texte_Uebersicht>())
            forms::instance<Default_Texte_Uebersicht>()->Unload();
        if (forms::isInstanceLoaded<TextEditor>())
            forms::instance<TextEditor>()->Unload();
        EXPECT_TRUE(dialoge.verify());
        brieftest::Briefdatenbank<Art>::TearDown();
    }
    forms::ScriptedDialogs dialoge;
    forms::DialogsGuard guard {dialoge};
};
TYPED_TEST_SUITE(Datenbankvorlagen, Datenbankarten, Artname);

TYPED_TEST(Datenbankvorlagen, ListeJeBesitzerUndEmpfaenger)
{
    // The rows are inserted with "Rechnung" before "Mahnung", so the expected lists show the order
    // of insertion and not an alphabetical one.
    const qint64 a = TestFixture::vorlage(12, "Kunde", "Rechnung", "eigene Rechnung");
    const qint64 b = TestFixture::vorlage(0, "Kunde", "Mahnung", "allgemeine Mahnung");
    TestFixture::vorlage(12, "Lieferant", "Bestellung", "Bestellung 12");
    const qint64 c = TestFixture::vorlage(12, "Kunde", "Mahnung", "eigene Mahnung");
    forms::RecordsetSource liste;
    QLabel name(QStringLiteral("-"));
    QComboBox art;
    // setEditText has no effect on a combo box that is not editable, so the kinds set in the loop
    // would be lost without this.
    art.setEditable(true);
    // The order of the cases matters, because label and list are reused from case to case. The
    // third sets the name to "Bestellung 12", and the two cases without rows then expect to find
    // it still there. The kind follows the first row, as "Mahnung" becoming "Rechnung" shows; an
    // empty kind stays empty, and one without any rows is cleared. The last type contains quotes
    // and must be compared as a plain value; as part of the statement it would list other rows.
    const struct
    {
        qint64 id;
        const char *typ;
        QStringList namen;
        const char *art_vorher, *art_nachher, *name_nachher;
    } faelle[] = {
        {12,
         "Kunde",
         {"eigene Rechnung", "eigene Mahnung"},
         "Mahnung",
         "Rechnung",
         "eigene Rechnung"},
        {0, "Kunde", {"allgemeine Mahnung"}, "", "", "allgemeine Mahnung"},
        {12, "Lieferant", {"Bestellung 12"}, "Rechnung", "Bestellung", "Bestellung 12"},
        {7, "Kunde", {}, "Rechnung", "", "Bestellung 12"}, // no rows: the name stays
        {12, "Kunde' OR '1'='1", {}, "", "", "Bestellung 12"},
    };
    for (const auto &f : faelle) {
        art.setEditText(QString::fromUtf8(f.art_vorher));
        public_Default_texte_Tools::default_texte_liste_laden(liste, &name, &art, f.id,
                                                              QString::fromUtf8(f.typ));
        QStringList namen;
        for (int i = 0; i < liste.rowCount(); ++i)
            namen << liste.value(i, 1).toString();
        EXPECT_EQ(namen, f.namen) << f.id << f.typ;
        EXPECT_EQ(art.currentText(), QString::fromUtf8(f.art_nachher)) << f.id << f.typ;
        EXPECT_EQ(name.text(), QString::fromUtf8(f.name_nachher)) << f.id << f.typ;
    }

    // The editor's database list: a customer's own templates of the kind, or all with 0.
    EXPECT_EQ(tv::datenbank_eintraege(12, QStringLiteral("Kunde")),
              QStringList({tv::keine, QStringLiteral("eigene Rechnung (ID:%1)").arg(a),
                           QStringLiteral("eigene Mahnung (ID:%1)").arg(c)}));
    // 0 has two meanings. Here it lists the templates of all customers, while
    // default_texte_liste_laden with 0, tested above, returns just the general ones stored with
    // Ku_ID 0. The supplier's template is left out in both.
    EXPECT_EQ(tv::datenbank_eintraege(0, QStringLiteral("Kunde")),
              QStringList({tv::keine, QStringLiteral("eigene Rechnung (ID:%1)").arg(a),
                           QStringLiteral("allgemeine Mahnung (ID:%1)").arg(b),
                           QStringLiteral("eigene Mahnung (ID:%1)").arg(c)}));
}

TYPED_TEST(Datenbankvorlagen, FensterZielgruppenUndEditor)
{
    TestFixture::vorlage(12, "Kunde", "Rechnung", "eigene Rechnung");
    const qint64 allgemein = TestFixture::vorlage(0, "Kunde", "Mahnung", "allgemeine Mahnung");
    auto *f = forms::instance<Default_Texte_Uebersicht>();
    // Asks the grid for its source on each call, so it still works after a change of target group
    // has reloaded or replaced it. Column 1 holds the name.
    const auto namen = [f] {
        auto *q = static_cast<forms::RecordsetSource *>(f->DataGrid_Textvorlagen->recordSource());
        QStringList n;
        for (int i = 0; i < q->rowCount(); ++i)
            n << q->value(i, 1).toString();
        return n;
    };
    // Handing over a customer selects option 1, his own templates. Option 0 shows the general
    // ones, which the clicks below switch between.
    f->Fenster_Uebergabe(12, QStringLiteral("Kunde"));
    EXPECT_TRUE(f->Option_Zielgruppe[1]->isChecked());
    QStringList arten;
    for (int i = 0; i < f->Combo_Textvorlage_Verwendung_Art->count(); ++i)
        arten << f->Combo_Textvorlage_Verwendung_Art->itemText(i);
    EXPECT_EQ(arten, QStringList({"Rechnung", "Lieferschein", "Mahnung"}));
    EXPECT_EQ(namen(), QStringList {"eigene Rechnung"});
    f->Option_Zielgruppe[0]->click();
    EXPECT_EQ(namen(), QStringList {"allgemeine Mahnung"});
    f->Option_Zielgruppe[1]->click();
    EXPECT_EQ(namen(), QStringList {"eigene Rechnung"});

    // Editing without a chosen template is refused; with one the editor loads it from the
    // database, as a general template of nobody.
    f->Option_Zielgruppe[0]->click();
    this->dialoge.expectMessage(QStringLiteral("Bitte erst eine vorhandene Vorlage markieren!"),
                                forms::vbOK, QStringLiteral("Vorlage editieren"));
    // An ID of 0 in this label means that nothing is chosen, and the handler answers with the
    // message instead of opening the editor.
    f->lbl_Vorlage_ID->setText(QStringLiteral("0"));
    f->cmd_textvorlage_editieren_Click();
    // The test sets row and labels itself, in place of a click in the grid. The labels carry the
    // choice: the supplier test further down opens a template with them alone.
    f->DataGrid_Textvorlagen->selectRow(0);
    f->DataGrid_Textvorlagen->recordSource()->setPosition(0);
    f->lbl_Vorlage_ID->setText(QString::number(allgemein));
    f->lbl_akt_Textvorlage->setText(QStringLiteral("allgemeine Mahnung"));
    // Gives the editor a customer beforehand, so that the 0 expected below proves that opening a
    // general template resets him.
    forms::instance<TextEditor>()->KUNDE_ID = 12;
    f->cmd_textvorlage_editieren_Click();
    auto *e = forms::instance<TextEditor>();
    // isHidden reports whether the control itself was hidden; isVisible would also be false if the
    // window around it were not shown.
    EXPECT_TRUE(e->Picture_Vorlage_Auswahl->isHidden());
    EXPECT_EQ(e->Vorlage_Quelle, tv::quelle_datenbank);
    EXPECT_EQ(e->KUNDE_ID.toLongLong(), 0);
    EXPECT_EQ(e->Mail_Combo_Vorlage->currentText(),
              QStringLiteral("allgemeine Mahnung(ID:%1)").arg(allgemein));
    EXPECT_EQ(e->txt_mail_betreff->Text(), QStringLiteral("Betreff allgemeine Mahnung"));
    EXPECT_EQ(e->txt_mail_textfeld->Text(), QStringLiteral("Text allgemeine Mahnung"));

    // Saved back with apostrophes, in one go; read again as typed.
    e->txt_mail_betreff->setText(QStringLiteral("O'Brien's Mahnung"));
    e->txt_mail_textfeld->setText(QStringLiteral("Zahlen Sie' bitte; --"));
    this->dialoge.expectMessage(QStringLiteral("Vorlage wurde gespeichert"), forms::vbOK,
                                QStringLiteral("Speichern"));
    e->vorlage_speichern();
    // Loads the row again, so the two checks that follow see what was stored and not what was
    // typed. The apostrophes and "--" would break a statement that had them pasted in.
    e->Mail_Combo_Vorlage_Click();
    EXPECT_EQ(e->txt_mail_betreff->Text(), QStringLiteral("O'Brien's Mahnung"));
    EXPECT_EQ(e->txt_mail_textfeld->Text(), QStringLiteral("Zahlen Sie' bitte; --"));
    // The editor saves subject and body; the kind of use has to survive that.
    EXPECT_EQ(
        Public::Datenbank_Abfrage(
            QStringLiteral("SELECT Verwendung_Art FROM Default_texte WHERE ID = ?"), {allgemein}),
        QStringLiteral("Mahnung"));

    // A name over 30 characters is refused before anything is written; the boxes stay.
    const QString lang(31, QLatin1Char('x'));
    // 31 characters is one more than allowed. The count below is still 2, the two rows inserted at
    // the start.
    this->dialoge.expectInput(lang, name_frage)
        .expectMessage(QStringLiteral("Der Name der Vorlage darf höchstens 30 Zeichen lang sein. "
                                      "Bitte wählen Sie einen kürzeren Namen."),
                       forms::vbOK, QStringLiteral("Vorlage speichern"));
    e->vorlage_speichern_unter();
    EXPECT_EQ(e->txt_mail_betreff->Text(), QStringLiteral("O'Brien's Mahnung"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Default_texte")),
              QStringLiteral("2"));

    // Save as: a general template, shown as "name(ID:n)" of this very row.
    this->dialoge.expectInput(QStringLiteral("Kunde's Gruß"), name_frage)
        .expectMessage(QStringLiteral("Allgemeine Vorlage (ohne Kundenbezug) wurde gespeichert"),
                       forms::vbOK, QStringLiteral("Speichern"));
    // The editor has customer 0 at this point, so the new row becomes a general template and the
    // message says so.
    e->vorlage_speichern_unter();
    // The ID is fetched by name, independently of the editor, and then compared with the one shown
    // in its box.
    const QString neu = Public::Datenbank_Abfrage(
        QStringLiteral("SELECT ID FROM Default_texte WHERE Vorlage_Bezeichnung = ?"),
        {QStringLiteral("Kunde's Gruß")});
    EXPECT_EQ(e->Mail_Combo_Vorlage->currentText(), QStringLiteral("Kunde's Gruß(ID:") + neu + ")");
    EXPECT_EQ(Public::Datenbank_Abfrage(
                  QStringLiteral("SELECT Ku_ID FROM Default_texte WHERE ID = ?"), {neu}),
              QStringLiteral("0"));

    // Delete in the window after the question.
    f->lbl_Vorlage_ID->setText(neu);
    this->dialoge.expectMessage(
        QStringLiteral("Soll die aktuelle Textvorlage wirklich gelöscht werden?"), forms::vbYes);
    // Deletes the row named by the label, which takes the count from three back to the two rows of
    // the start.
    f->cmd_loesche_DS_Click();
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Default_texte")),
              QStringLiteral("2"));
}

// A supplier's template names the supplier, never the customer of the same number: the letter
// stays without addressee, the supplier's templates are listed and saved for that supplier.
TYPED_TEST(Datenbankvorlagen, LieferantenvorlageOhneKunde)
{
    // Number 12 exists as supplier and as customer, and supplier 7 has a template of the same
    // kind. A list filtered by number or by type alone would show one row too many.
    const qint64 eigene = TestFixture::vorlage(12, "Lieferant", "Bestellung", "Bestellung 12");
    TestFixture::vorlage(12, "Kunde", "Rechnung", "Rechnung Kunde 12");
    TestFixture::vorlage(7, "Lieferant", "Bestellung", "Bestellung 7");
    auto *f = forms::instance<Default_Texte_Uebersicht>();
    f->Fenster_Uebergabe(12, QStringLiteral("Lieferant"));
    f->lbl_Vorlage_ID->setText(QString::number(eigene));
    f->lbl_akt_Textvorlage->setText(QStringLiteral("Bestellung 12"));
    f->cmd_textvorlage_editieren_Click();
    auto *e = forms::instance<TextEditor>();
    // Although 12 was handed over, the customer stays 0; otherwise the letter would be addressed
    // to the customer who happens to have that number.
    EXPECT_EQ(e->KUNDE_ID.toLongLong(), 0);
    EXPECT_EQ(e->txt_mail_betreff->Text(), QStringLiteral("Betreff Bestellung 12"));
    QStringList eintraege;
    for (int i = 0; i < e->Mail_Combo_Vorlage->count(); ++i)
        eintraege << e->Mail_Combo_Vorlage->itemText(i);
    // Joined into one string, so a failure prints the whole list in readable form.
    EXPECT_EQ(
        eintraege.join(u'|').toStdString(),
        QString(tv::keine + QStringLiteral("|Bestellung 12 (ID:%1)").arg(eigene)).toStdString());

    this->dialoge.expectInput(QStringLiteral("Neue Bestellung"), name_frage)
        .expectMessage(QStringLiteral("Vorlage wurde für den aktuellen Kunden gespeichert."),
                       forms::vbOK, QStringLiteral("Speichern"));
    e->vorlage_speichern_unter();
    // Ku_ID holds the supplier's number here, so the column has a meaning just together with
    // Empfänger_Typ, which the next check covers.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Ku_ID FROM "
                                                       "Default_texte WHERE Vorlage_Bezeichnung "
                                                       "= ?"),
                                        {QStringLiteral("Neue Bestellung")}),
              QStringLiteral("12"));
    EXPECT_EQ(
        Public::Datenbank_Abfrage(QStringLiteral("SELECT Empfänger_Typ FROM Default_texte WHERE "
                                                 "Vorlage_Bezeichnung = ?"),
                                  {QStringLiteral("Neue Bestellung")}),
        QStringLiteral("Lieferant"));

    // Opened afterwards for a customer, the editor forgets the supplier.
    f->Fenster_Uebergabe(12, QStringLiteral("Kunde"));
    // The editor is the same instance as before and still knows the supplier. If the number were
    // kept, a template written for customer 12 could be saved as a supplier's.
    f->cmd_neue_Textvorlage_erstellen_Click();
    EXPECT_EQ(e->KUNDE_ID.toLongLong(), 12);
    EXPECT_EQ(e->LIEFERANT_ID, 0);
}

} // namespace
