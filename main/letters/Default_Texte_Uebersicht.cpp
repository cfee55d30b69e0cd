/*
 * Shows the e-mail text templates, either the general ones or those of one person, and opens them
 * in the text editor or deletes them. Fenster_Uebergabe brings in the person and the recipient
 * type, the radio buttons switch between the two groups, and each switch reloads the grid.
 * Choosing a row copies its values into two labels and the combo box, and the edit and delete
 * buttons work from those fields, not from the grid. id_nummer is the number the list is loaded
 * for, with 0 for the general group; gespeicherte_ID_Nummer keeps the person's number meanwhile.
 */
#include "main/letters/Default_Texte_Uebersicht.h"

#include "main/core/datenbank.h"
#include "main/customers/Kundensuche.h"
#include "main/letters/TextEditor.h"
#include "main/letters/default_texte.h"
#include "main/letters/fensterplatz.h"
#include "main/letters/textvorlagen.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/geometry.h"
#include "platform/forms/recordsetsource.h"
#include "platform/text/vb.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {

// Compared by exact text with aktuelle_Empfaenger_Art. Any other recipient type leaves the list of
// uses empty and opens no search.
const QString kunde = QStringLiteral("Kunde");
const QString lieferant = QStringLiteral("Lieferant");

// Position and size are in twips. The label belongs to eltern, which deletes it, so callers may
// ignore the returned pointer.
QLabel *beschriftung(QWidget *eltern, const QString &text, int links, int oben, int breite,
                     int hoehe = 285)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(forms::twipsRect(links, oben, breite, hoehe));
    return l;
}

} // namespace

Default_Texte_Uebersicht::Default_Texte_Uebersicht()
{
    setObjectName(fenstername);
    setWindowTitle(QStringLiteral("Textvorlagen für E-Mail Versand"));
    Menu_oben = new QWidget(this);
    Menu_oben->setObjectName(QStringLiteral("Menu_oben"));
    Menu_oben->setGeometry(forms::twipsRect(0, 0, 11250, 615));
    const struct
    {
        // A reference to the member pointer: the loop below creates each button and stores it in
        // its member through this field. The connects further down need those members set.
        QPushButton *&knopf;
        const char *name, *tipp;
        QStyle::StandardPixmap bild;
    } knoepfe[] = {
        {cmd_neue_Textvorlage_erstellen, "cmd_neue_Textvorlage_erstellen", "neu",
         QStyle::SP_FileIcon},
        {cmd_textvorlage_editieren, "cmd_textvorlage_editieren", "ändern",
         QStyle::SP_FileDialogDetailedView},
        {cmd_loesche_DS, "cmd_loesche_DS", "markierte Textvorlage löschen", QStyle::SP_TrashIcon},
        {cmd_Textvorlagen_anzeigen, "cmd_Textvorlagen_anzeigen", "Ansicht aktualisieren",
         QStyle::SP_BrowserReload},
    };
    int links = 120;
    for (const auto &k : knoepfe) {
        k.knopf = new QPushButton(Menu_oben);
        k.knopf->setObjectName(QString::fromLatin1(k.name));
        k.knopf->setToolTip(QString::fromUtf8(k.tipp));
        k.knopf->setIcon(QApplication::style()->standardIcon(k.bild));
        k.knopf->setGeometry(forms::twipsRect(links, 60, 495, 495));
        // 495 for the button and 60 for the gap: the four buttons start at 120, 675, 1230 and 1785
        // twips.
        links += 555;
    }
    auto *erklaerung = beschriftung(
        this,
        QStringLiteral("Hier können für den E-Mail Versand per PDF von Rechnungen, Lieferscheine, "
                       "Mahnungen und  Bestellungen Textvorlagen für alle Kunden oder auch "
                       "einzelne Kunden erstellt werden. Diese werden dann bei Übergabe des PDF "
                       "an den Mail Client automatisch als Anschreiben verwendet."),
        120, 720, 10900, 660);
    erklaerung->setWordWrap(true);
    beschriftung(this, QStringLiteral("Verwendung dieser Vorlage in E-Mails für:"), 120, 1500,
                 3700);
    const char *gruppen[] = {"für alle Personen ohne eigene Vorlage",
                             "nur für die aktuelle Person"};
    // The index is also the argument of Option_Zielgruppe_Click: 0 is the general group, 1 the
    // current person. The order of the captions must keep to that.
    for (int i = 0; i < 2; ++i) {
        Option_Zielgruppe[i] = new QRadioButton(QString::fromUtf8(gruppen[i]), this);
        Option_Zielgruppe[i]->setObjectName(QStringLiteral("Option_Zielgruppe_%1").arg(i));
        Option_Zielgruppe[i]->setGeometry(forms::twipsRect(3900, 1500 + i * 330, 3600, 285));
        // clicked reacts to the user, not to setChecked, so code that selects a group has to call
        // the handler itself.
        connect(Option_Zielgruppe[i], &QRadioButton::clicked, this,
                [this, i] { Option_Zielgruppe_Click(i); });
    }
    beschriftung(this, QStringLiteral("Verwendung dieser Vorlage in E-Mails für:"), 120, 2250,
                 3700);
    Combo_Textvorlage_Verwendung_Art = new QComboBox(this);
    Combo_Textvorlage_Verwendung_Art->setObjectName(
        QStringLiteral("Combo_Textvorlage_Verwendung_Art"));
    // The use can be typed freely; with NoInsert, pressing Enter does not add the typed text to
    // the list.
    Combo_Textvorlage_Verwendung_Art->setEditable(true);
    Combo_Textvorlage_Verwendung_Art->setInsertPolicy(QComboBox::NoInsert);
    Combo_Textvorlage_Verwendung_Art->setGeometry(forms::twipsRect(3900, 2220, 3000, 315));
    Combo_Textvorlage_Verwendung_Art->setEditText(QStringLiteral("Rechnung"));
    beschriftung(this, QStringLiteral("aktuelle Vorlage:"), 7700, 1500, 1500);
    lbl_akt_Textvorlage = beschriftung(this, QStringLiteral("-"), 9250, 1500, 1900);
    lbl_akt_Textvorlage->setObjectName(QStringLiteral("lbl_akt_Textvorlage"));
    // Holds the ID of the chosen template as text, which vorlage_id reads back; "0" means that
    // none is chosen.
    lbl_Vorlage_ID = beschriftung(this, QStringLiteral("0"), 9250, 1830, 1900);
    lbl_Vorlage_ID->setObjectName(QStringLiteral("lbl_Vorlage_ID"));

    DataGrid_Textvorlagen = new forms::DataGrid(this);
    DataGrid_Textvorlagen->setObjectName(QStringLiteral("DataGrid_Textvorlagen"));
    DataGrid_Textvorlagen->setGeometry(forms::twipsRect(120, 2760, 10750, 4300));
    DataGrid_Textvorlagen->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid_Textvorlagen->setSelectionMode(QAbstractItemView::SingleSelection);
    // The source starts empty and stays the same object for the window's lifetime; later loads
    // refill it, so the grid is connected to it just once.
    liste_ = new forms::RecordsetSource({}, this);
    DataGrid_Textvorlagen->setRecordSource(liste_);

    connect(cmd_neue_Textvorlage_erstellen, &QPushButton::clicked, this,
            [this] { cmd_neue_Textvorlage_erstellen_Click(); });
    connect(cmd_textvorlage_editieren, &QPushButton::clicked, this,
            [this] { cmd_textvorlage_editieren_Click(); });
    connect(cmd_loesche_DS, &QPushButton::clicked, this, [this] { cmd_loesche_DS_Click(); });
    connect(cmd_Textvorlagen_anzeigen, &QPushButton::clicked, this,
            [this] { cmd_Textvorlagen_anzeigen_Click(); });
    connect(DataGrid_Textvorlagen, &forms::DataGrid::RowColChange, this,
            [this] { zeile_gewaehlt(); });
    // Comes last because resizeEvent uses the menu bar, the grid and liste_, which must exist by
    // then.
    resize(forms::twips(11250), forms::twips(7845));
}

void Default_Texte_Uebersicht::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    briefe::im_dokumentbereich(*this, QSize(forms::twips(11250), forms::twips(7845)));
    // Also removes the "Rechnung" set in the constructor; Option_Zielgruppe_Click enters the uses
    // that fit the recipient type.
    Combo_Textvorlage_Verwendung_Art->clear();
    Combo_Textvorlage_Verwendung_Art->setEditText(QString());
}

void Default_Texte_Uebersicht::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    Menu_oben->resize(width(), Menu_oben->height());
    // The grid keeps its corner and takes the remaining space less a margin. The lower limit of 50
    // pixels keeps the size from becoming negative in a very small window.
    DataGrid_Textvorlagen->resize(
        std::max(width() - forms::twips(500), 50),
        std::max(height() - DataGrid_Textvorlagen->y() - forms::twips(650), 50));
    spalten_setzen();
}

void Default_Texte_Uebersicht::spalten_setzen()
{
    // The widths below are meant for a list of exactly five columns; with any other number the
    // grid is left as it is.
    if (liste_->fieldCount() != 5)
        return;
    const int breite = DataGrid_Textvorlagen->width() * 15; // twips
    // The first column gets no width, and the fourth takes what the others leave. A grid of 800
    // pixels is 12000 twips wide, so the fourth column gets 4000; together with the fixed 7400
    // that leaves 600 free. Below 8600 twips it stays at 600.
    const int spalten[] = {0, 2200, 3400, std::max(breite - 8000, 600), 1800};
    for (int i = 0; i < 5; ++i)
        DataGrid_Textvorlagen->setColWidth(i, spalten[i]);
}

void Default_Texte_Uebersicht::Fenster_Uebergabe(qint64 id_nr, const QString &Empfaenger_Art)
{
    // Both numbers start out equal, whichever group is selected below. For person 42, group 1
    // takes the number back out of gespeicherte_ID_Nummer and resets that to 0, leaving id_nummer
    // at 42.
    id_nummer = id_nr;
    gespeicherte_ID_Nummer = id_nr;
    aktuelle_Empfaenger_Art = Empfaenger_Art;
    Show();
    const int gruppe = id_nummer != 0 ? 1 : 0;
    Option_Zielgruppe[gruppe]->setChecked(true);
    // setChecked does not emit clicked, so the handler that fills the uses and settles the two
    // numbers is called directly.
    Option_Zielgruppe_Click(gruppe);
    cmd_Textvorlagen_anzeigen_Click();
    raise();
    // If the window sits inside another widget, that one has to come to the front as well.
    if (container() != this)
        container()->raise();
}

// Moves the person's number between the two members. Switching from person 42 to the general group
// stores 42 in gespeicherte_ID_Nummer and sets id_nummer to 0; switching back to the person
// restores 42 and clears the store. The uses are filled anew each time, so a use chosen or typed
// before is replaced by the default of the recipient type.
void Default_Texte_Uebersicht::Option_Zielgruppe_Click(int index)
{
    QComboBox *arten = Combo_Textvorlage_Verwendung_Art;
    arten->clear();
    arten->setEditText(QString());
    if (aktuelle_Empfaenger_Art == kunde) {
        arten->addItems({QStringLiteral("Rechnung"), QStringLiteral("Lieferschein"),
                         QStringLiteral("Mahnung")});
        arten->setEditText(QStringLiteral("Rechnung"));
    } else if (aktuelle_Empfaenger_Art == lieferant) {
        arten->addItem(QStringLiteral("Bestellung"));
        arten->setEditText(QStringLiteral("Bestellung"));
    }
    if (index == 1) {
        if (gespeicherte_ID_Nummer > 0) {
            // The stored number is used up here. Clicking the same button again finds 0 in the
            // store and keeps the id_nummer already set.
            id_nummer = gespeicherte_ID_Nummer;
            gespeicherte_ID_Nummer = 0;
        }
        // Neither member held a person, so one has to be searched for. The customer search is told
        // this window's name as its caller; the supplier search is a function set from outside and
        // is skipped while unset.
        if (id_nummer == 0) {
            if (aktuelle_Empfaenger_Art == kunde)
                kundensuche::kundensuche_fuer_aufrufer(fenstername);
            else if (aktuelle_Empfaenger_Art == lieferant && lieferantensuche_zeigen)
                lieferantensuche_zeigen();
        }
    } else {
        gespeicherte_ID_Nummer = id_nummer;
        id_nummer = 0;
    }
    // Runs for both groups and after a search was started, so the grid is reloaded with whatever
    // number id_nummer holds at this point.
    cmd_Textvorlagen_anzeigen_Click();
}

void Default_Texte_Uebersicht::cmd_Textvorlagen_anzeigen_Click()
{
    // The loader also receives the label and the combo box, so it works with the use now shown
    // there and not just with the person.
    public_Default_texte_Tools::default_texte_liste_laden(*liste_, lbl_akt_Textvorlage,
                                                          Combo_Textvorlage_Verwendung_Art,
                                                          id_nummer, aktuelle_Empfaenger_Art);
    // The widths depend on the number of columns, which is known once the list is loaded.
    spalten_setzen();
}

void Default_Texte_Uebersicht::zeile_gewaehlt()
{
    const int zeile = liste_->position();
    // Without a current row the fields keep their values.
    if (zeile < 0 || zeile >= liste_->rowCount())
        return;
    // Looks the column up by name, so the order of the columns in the list does not matter here.
    const auto wert = [&](const char *spalte) {
        return forms::RecordSource::displayText(
            liste_->value(zeile, liste_->fieldIndex(QLatin1String(spalte))));
    };
    lbl_Vorlage_ID->setText(wert("ID"));
    Combo_Textvorlage_Verwendung_Art->setEditText(wert("Verwendung_Art"));
    lbl_akt_Textvorlage->setText(wert("Vorlage_Bezeichnung"));
    // vorlage_id reads the label filled above, so this has to follow the setText of the ID.
    cmd_textvorlage_editieren->setEnabled(vorlage_id() != 0);
}

qint64 Default_Texte_Uebersicht::vorlage_id() const
{
    // Val reads the number at the start of the text and gives 0 if there is none, so an empty
    // label also counts as "no template".
    return static_cast<qint64>(text::Val(lbl_Vorlage_ID->text()));
}

void Default_Texte_Uebersicht::cmd_neue_Textvorlage_erstellen_Click()
{
    const QString art = Combo_Textvorlage_Verwendung_Art->currentText();
    // The box is editable and may have been emptied by hand; the template needs a use before the
    // editor opens.
    if (art.isEmpty()) {
        forms::MsgBox(QStringLiteral("Bitte wählen Sie zuerst eine Verwendungsart für für welche "
                                     "Sie eine neue Textvorlage erstellen wollen!"),
                      forms::vbExclamation, QStringLiteral("Standard Mitteilung erstellen..."));
        return;
    }
    // The ID 0 with an empty name stands for a new template: the editor opens without an entry
    // being selected.
    textvorlage_im_editor_oeffnen(art, 0, QString());
}

void Default_Texte_Uebersicht::cmd_textvorlage_editieren_Click()
{
    const qint64 id = vorlage_id();
    if (id == 0) {
        forms::MsgBox(QStringLiteral("Bitte erst eine vorhandene Vorlage markieren!"),
                      forms::vbExclamation, QStringLiteral("Vorlage editieren"));
        return;
    }
    // The use and the name come from the fields, so a use typed over after choosing the row is the
    // one handed on.
    textvorlage_im_editor_oeffnen(Combo_Textvorlage_Verwendung_Art->currentText(), id,
                                  lbl_akt_Textvorlage->text());
}

void Default_Texte_Uebersicht::cmd_loesche_DS_Click()
{
    const qint64 id = vorlage_id();
    if (id == 0) {
        forms::MsgBox(QStringLiteral("Bitte erst einen Eintrag markieren."), forms::vbExclamation,
                      QString());
        return;
    }
    // Any answer but Yes, including closing the box, keeps the template.
    if (forms::MsgBox(QStringLiteral("Soll die aktuelle Textvorlage wirklich gelöscht werden?"),
                      forms::vbYesNo, QString())
        != forms::vbYes)
        return;
    Public::Datenbank_schreiben(QStringLiteral("DELETE FROM Default_texte WHERE ID = ?"), {id});
    // Reloads with the same person and recipient type, so the grid no longer shows what was
    // deleted.
    cmd_Textvorlagen_anzeigen_Click();
}

// Hands the editor its whole context: where the template is stored, its use, the recipient type
// and the person. For a new template it stops there; for an existing one it also selects the
// entry. Called with 0 for a new one.
void Default_Texte_Uebersicht::textvorlage_im_editor_oeffnen(const QString &verwendung,
                                                             qint64 vorlage_id, const QString &name)
{
    // The editor is obtained through forms::instance and may still carry values of earlier work,
    // so each field needed here is set again, including those that become 0.
    auto *e = forms::instance<TextEditor>();
    e->Show();
    e->Picture_Vorlage_Auswahl->hide();
    e->Vorlage_Quelle = textvorlagen::quelle_datenbank;
    e->Vorlage_Verwendungsart = verwendung;
    e->Vorlage_Empfaenger_Typ = aktuelle_Empfaenger_Art;
    // A template made from the general list is a general one, whoever the editor wrote to last;
    // a supplier's number is no customer's and is never filled into the letter.
    const qint64 person = id_nummer > 0 ? id_nummer : 0;
    const bool fuer_lieferant = aktuelle_Empfaenger_Art == lieferant;
    // At most one of the two numbers is set. For supplier 7 KUNDE_ID becomes 0 and LIEFERANT_ID 7;
    // for the general group both are 0.
    e->KUNDE_ID = fuer_lieferant ? 0 : person;
    e->LIEFERANT_ID = fuer_lieferant ? person : 0;
    // Listed once the person is known: the list shows that person's templates.
    e->Editor_Vorlagen_ansicht_setzen();
    if (vorlage_id > 0) {
        // Changing the edit text does not count as a choice by the user, so the click handler is
        // called by hand afterwards. The text must be in place first, and the list of templates
        // has been set up before it.
        e->Mail_Combo_Vorlage->setEditText(textvorlagen::eintrag_text(name, vorlage_id));
        e->Mail_Combo_Vorlage_Click();
    }
}
