/*
 * Drives a modeless-looking import form that takes a CSV file from preview through column
 * assignment into a database table. The preview fills the grid and the record count; the grid's
 * heading row then holds the field chosen for each CSV column, and kopf() reads it back for the
 * run, the notice of left-out columns and the next preview. The import button stays disabled until
 * a preview has found records, and during a run the same button stops it. Reading, checking and
 * storing records is left to the datenimport functions, while profiles and config.ini carry the
 * inputs between sessions.
 */
#include "main/exchange/Datenimport.h"

#include "controls/progressbar/QXprogressBar.h"
#include "main/core/dateidialoge.h"
#include "main/core/dateien.h"
#include "main/core/einstellungen.h"
#include "main/core/formhilfen.h"
#include "main/exchange/datenimport_logik.h"
#include "main/exchange/importprofile.h"
#include "main/people/eingriffsprotokoll.h"
#include "main/people/pws_pruefen.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/events.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/geometry.h"
#include "platform/forms/listenbreite.h"
#include "platform/text/vb.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTime>
#include <algorithm>

namespace {

// Names the config.ini section and also the key under which the file dialog finds its target.
// Form_Load, Form_Unload and the file button must agree on it, or a chosen path would not reach
// the text box.
const QString sektion = QStringLiteral("Datenimport");
// The button's caption while no import runs; the cleanup at the end of a run puts it back.
const QString start_text = QStringLiteral("Datensätze in die Datenbank hinzufügen");
// Shown on the same button during a run, when a click asks the import to stop.
const QString abbrechen_text = QStringLiteral("Import abbrechen");
// Twips of the CSV panel below its preview grid, and the grid's height at the designed size.
constexpr int unter_dem_gitter = 4980;
// The panel is built 1080 + 1980 + 4980 = 8040 twips high: what lies above the grid, the grid, and
// what lies below it. From its top at 1260 it ends at 9300, which leaves 60 twips before the
// progress bar at 9360.
constexpr int gitter_hoehe = 1980;

// The position counts from the corner of `eltern`, which as Qt parent also deletes the label.
// Captions made here are not kept in members; wrapping lets the longer ones use the full height of
// their rectangle.
QLabel *hinweis(QWidget *eltern, const QString &text, const QRect &ort)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(ort);
    l->setWordWrap(true);
    return l;
}

// The frame becomes the parent of the controls placed in it, so their coordinates start at its
// corner and hiding it hides them all.
QFrame *rahmen(QWidget *eltern, const char *name, const QRect &ort)
{
    auto *f = Public::platziert(new QFrame(eltern), name, ort);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// Shared by the preview and the run, since the file can vanish or become locked between the two.
QString datei_fehlt(const QString &pfad)
{
    return QStringLiteral("Datei ") + pfad
        + QStringLiteral(" konnte nicht gefunden werden oder der Zugriff auf die Datei wird "
                         "verweigert!");
}

} // namespace

// Builds all controls in twips at their designed places and connects the handlers last, so setting
// the defaults runs none of them. Stored values come later, in Form_Load. Controls sit in nested
// frames, and resizeEvent and hoehen_anpassen rely on that nesting when they stretch or shift
// them.
Datenimport::Datenimport()
{
    setObjectName(fenstername);
    setWindowTitle(QStringLiteral("Datenimport"));
    resize(forms::twips(15060), forms::twips(9900));

    Picture_quelle = rahmen(this, "Picture_quelle", forms::twipsRect(120, 60, 14700, 1140));
    hinweis(Picture_quelle, QStringLiteral("Quelle"), forms::twipsRect(120, 60, 1800, 240));
    Option_IMPORT_AUSWAHL[0] =
        Public::platziert(new QRadioButton(QStringLiteral("CSV Datei"), Picture_quelle),
                          "Option_IMPORT_AUSWAHL_0", forms::twipsRect(120, 330, 1800, 300));
    Option_IMPORT_AUSWAHL[1] = Public::platziert(
        new QRadioButton(QStringLiteral("EBAY Buy and Sale MDB Datei"), Picture_quelle),
        "Option_IMPORT_AUSWAHL_1", forms::twipsRect(2040, 330, 3600, 300));
    Option_IMPORT_AUSWAHL[0]->setChecked(true);
    Option_IMPORT_AUSWAHL[1]->hide();
    hinweis(Picture_quelle, QStringLiteral("Voreinstellungen speichern/laden:"),
            forms::twipsRect(5760, 60, 3600, 240));
    Combo_Voreinstellung_Profil =
        Public::platziert(new forms::ComboBox(Picture_quelle), "Combo_Voreinstellung_Profil",
                          forms::twipsRect(5760, 330, 3600, 315));
    cmd_voreinstellungen_speichern = Public::platziert(
        new QPushButton(QStringLiteral("Voreinstellungen speichern"), Picture_quelle),
        "cmd_voreinstellungen_speichern", forms::twipsRect(9480, 330, 3000, 315));
    cmd_artikel_loeschen =
        Public::platziert(new QPushButton(QStringLiteral("X"), Picture_quelle),
                          "cmd_artikel_loeschen", forms::twipsRect(12600, 330, 420, 315));
    cmd_artikel_loeschen->setToolTip(
        QStringLiteral("Aktuelles Profil mit Voreinstellungen löschen"));
    txt_Imput_Datei = Public::platziert(new QLineEdit(Picture_quelle), "txt_Imput_Datei",
                                        forms::twipsRect(120, 780, 9600, 315));
    Cmd_Imput_Datei_waehlen =
        Public::platziert(new QPushButton(QStringLiteral("..."), Picture_quelle),
                          "Cmd_Imput_Datei_waehlen", forms::twipsRect(9840, 780, 500, 315));
    cmd_text_oeffnen =
        Public::platziert(new QPushButton(QStringLiteral("öffnen"), Picture_quelle),
                          "cmd_text_oeffnen", forms::twipsRect(10440, 780, 1200, 315));

    // The height is the sum of the three parts that hoehen_anpassen later separates again. A
    // control added below the grid has to fit into unter_dem_gitter, or it is cut off at the
    // panel's lower edge.
    Picture_IMPORT_CSV =
        rahmen(this, "Picture_IMPORT_CSV",
               forms::twipsRect(120, 1260, 14700, 1080 + gitter_hoehe + unter_dem_gitter));
    QWidget *p = Picture_IMPORT_CSV;
    hinweis(p, QStringLiteral("In welche Tabelle sollen die Daten eingefügt werden?"),
            forms::twipsRect(120, 60, 5000, 240));
    Combo_Tabelle_Name = Public::platziert(new forms::ComboBox(p), "Combo_Tabelle_Name",
                                           forms::twipsRect(120, 330, 2400, 315));
    // The company and the employees (who hold the rights) are never imported.
    Combo_Tabelle_Name->addItems(datenimport::importtabellen());
    // Filling a combo box selects its first entry, so the selection is taken back: the user must
    // name the target table, and an empty choice is refused at the start of a run.
    Combo_Tabelle_Name->setCurrentIndex(-1);
    // Cmd_Vorschau_Click enables it once a file with records has been read.
    Combo_Tabelle_Name->setEnabled(false);
    hinweis(p,
            QStringLiteral("In welche Tabelle der Datenbank sollen die neuen Daten importiert "
                           "werden? (z.B: Kunden oder Artikel) "),
            forms::twipsRect(2640, 300, 5400, 420));
    hinweis(p, QStringLiteral("Trennzeichen:"), forms::twipsRect(8160, 60, 1300, 240));
    // Preview, run and profiles all take the separator from this box, so a change made after the
    // preview also changes how the run splits the lines.
    txt_Trennzeichen = Public::platziert(new QLineEdit(QStringLiteral(";"), p), "txt_Trennzeichen",
                                         forms::twipsRect(8160, 330, 600, 315));
    Cmd_Vorschau = Public::platziert(new QPushButton(QStringLiteral("Vorschau"), p), "Cmd_Vorschau",
                                     forms::twipsRect(8880, 330, 1300, 315));
    cmd_Einlesen = Public::platziert(new QPushButton(QStringLiteral("&Einlesen"), p),
                                     "cmd_Einlesen", forms::twipsRect(10260, 330, 1300, 315));
    // Two lines: the count of lines and what it counts.
    Label_einlesenINFO = Public::platziert(new QLabel(p), "Label_einlesenINFO",
                                           forms::twipsRect(11640, 300, 2900, 480));
    Label_einlesenINFO->setWordWrap(true);
    lbl_Zeichensatz =
        Public::platziert(new QLabel(p), "lbl_Zeichensatz", forms::twipsRect(11640, 60, 2900, 240));
    hinweis(p,
            QStringLiteral("Im Tabellenkopf müssen die Spalten den entsprechenden Datenbank "
                           "Feldern zugeordnet werden:"),
            forms::twipsRect(120, 780, 8400, 240));
    lbl_ausgelassene_spalten = Public::platziert(new QLabel(p), "lbl_ausgelassene_spalten",
                                                 forms::twipsRect(8600, 780, 5920, 240));
    lbl_ausgelassene_spalten->setStyleSheet(QStringLiteral("color: #b00000"));
    // Row 0 holds the assigned field names and the rows below it the lines of the file. Column 0
    // has no width, so grid column 1 is the first CSV column.
    MSHFlexGrid1 = Public::platziert(new forms::FlexGrid(p), "MSHFlexGrid1",
                                     forms::twipsRect(120, 1080, 14400, gitter_hoehe));
    MSHFlexGrid1->setCols(2);
    MSHFlexGrid1->setRows(2);
    // A child of the panel and not of the grid, so that it can lie over a heading cell. Its
    // position must therefore include the grid's own, as spaltenauswahl_anzeigen works it out.
    Combo_Spalte_Auswahl = Public::platziert(new forms::ComboBox(p), "Combo_Spalte_Auswahl",
                                             forms::twipsRect(120, 1080, 1800, 315));
    // As wide as its column: the open list shows the long field names whole.
    forms::ganze_eintraege_zeigen(Combo_Spalte_Auswahl);
    Combo_Spalte_Auswahl->hide();
    hinweis(p,
            QStringLiteral("Die erste Zeile der CSV Datei sollte die Spaltenbezeichnungen "
                           "enthalten. Der Import beginnt dann ab Zeile 2."),
            forms::twipsRect(120, 3120, 7000, 420));
    hinweis(p,
            QStringLiteral("Die Vorschau liest die Datei mit dem angegebenen Trennzeichen ein, "
                           "meistens ein Semikolon (;)."),
            forms::twipsRect(7320, 3120, 6900, 420));
    hinweis(p,
            QStringLiteral("Tip: EXEL Tabellen Dokumente können in EXEL/OpenOffice, usw. "
                           "ebenfalls als CSV Datei exportiert werden und hier somit ebenfalls "
                           "dann importiert werden."),
            forms::twipsRect(120, 3600, 7000, 480));
    hinweis(p,
            QStringLiteral("Hinweis zum Import von Preisen: beim Import des [VK] muss unbedingt "
                           "auch der [vk_brutto] Wert und der [MwSt_Satz] importiert werden, da "
                           "diese Werte alle bei Verwendung eines Artikels gleichzeitig benötigt "
                           "werden. Preise und andere Zahlenfelder wie der Bestand dürfen keine "
                           "Sonderzeichen wie das Euro-Zeichen (€) enthalten."),
            forms::twipsRect(7320, 3600, 6900, 900));
    hinweis(p, QStringLiteral("Ab welcher Zeile soll der Import erfolgen? Import ab Zeile:"),
            forms::twipsRect(120, 4170, 5200, 240));
    txt_start_ab_zeile_nr =
        Public::platziert(new QLineEdit(QStringLiteral("2"), p), "txt_start_ab_zeile_nr",
                          forms::twipsRect(5400, 4170, 700, 315));
    hinweis(p, QStringLiteral("Auswahl der Methode wie die Daten importiert werden sollen:"),
            forms::twipsRect(120, 4500, 7000, 240));
    Option_Update_Art[0] =
        Public::platziert(new QRadioButton(QStringLiteral("füge die Daten zur Datenbank als "
                                                          "Neueintrag in die gewählte "
                                                          "Datenbank ein"),
                                           p),
                          "Option_Update_Art_0", forms::twipsRect(120, 4740, 14300, 300));
    Option_Update_Art[1] = Public::platziert(
        new QRadioButton(QStringLiteral("Aktualisierung bestehender Datenbankeinträge. Vergleiche "
                                        "bestehenden Eintrag mit neuen Datensatz anhand "
                                        "Datenbankfeld: "),
                         p),
        "Option_Update_Art_1", forms::twipsRect(120, 5040, 14300, 300));
    Option_Update_Art[1]->setToolTip(
        QStringLiteral("Das Aktualiseren von Daten mit vorhandenen Datensätzen benötigt mehr Zeit "
                       "als das hinzufügen als Neueintrag aufgrund der Prüfung auf vorhandene "
                       "Daten!"));
    Option_Update_Art[0]->setChecked(true);
    Combo_spalte_Vergleich = Public::platziert(new forms::ComboBox(p), "Combo_spalte_Vergleich",
                                               forms::twipsRect(360, 5340, 2880, 315));
    // Editable so that its text can be emptied while entries exist, and so that a profile can
    // restore a name the current list does not hold.
    Combo_spalte_Vergleich->setEditable(true);
    // Enabled as soon as one of the three update methods is chosen.
    Combo_spalte_Vergleich->setEnabled(false);
    Picture_Update_Methode =
        rahmen(p, "Picture_Update_Methode", forms::twipsRect(120, 5700, 14400, 1380));
    const char *methoden[] = {
        "Füge Datensätze, welche nicht in der vorhandenen Datenbank vorhanden sind zusätzlich ein "
        "Neueintrag hinzu",
        "vorhandene Datensätze aktualiseren, nicht gefundene Einträge jedoch ignorieren und nicht "
        "als Neueintrag hinzufügen",
        "addiere/subtrahiere den bestehenden Wert des folgenden Feld der Datenbank (z.B. Bestand) "
        "mit dem Wert des gleichen Feld der CSV"};
    for (int i = 0; i < 3; ++i) {
        const QByteArray name = "Option_Import_Methode_DS_Updaten_" + QByteArray::number(i);
        Option_Import_Methode_DS_Updaten[i] = Public::platziert(
            new QRadioButton(QString::fromUtf8(methoden[i]), Picture_Update_Methode),
            name.constData(), forms::twipsRect(120, 60 + 300 * i, 14100, 300));
        // Without Qt's own exclusivity the group can start with no method chosen.
        // Option_Import_Methode_DS_Updaten_Click takes over the task of leaving exactly one
        // checked.
        Option_Import_Methode_DS_Updaten[i]->setAutoExclusive(false);
    }
    Combo_Addition_Faktor =
        Public::platziert(new forms::ComboBox(Picture_Update_Methode), "Combo_Addition_Faktor",
                          forms::twipsRect(480, 990, 700, 315));
    Combo_Addition_Faktor->setEditable(true);
    Combo_Bestand = Public::platziert(new forms::ComboBox(Picture_Update_Methode), "Combo_Bestand",
                                      forms::twipsRect(1260, 990, 2400, 315));
    // Editable, because the single entry is a suggestion and another field can be typed in to be
    // added to or subtracted from.
    Combo_Bestand->setEditable(true);
    Combo_Bestand->addItem(QStringLiteral("Bestand"));
    Combo_Bestand->setEnabled(false);
    cmd_insert_table = Public::platziert(new QPushButton(start_text, p), "cmd_insert_table",
                                         forms::twipsRect(120, 7140, 4400, 400));
    // Enabled by a successful preview, because the checks before a run compare the start line with
    // the record count found there.
    cmd_insert_table->setEnabled(false);
    Command2 = Public::platziert(new QPushButton(QStringLiteral("Datensicherung"), p), "Command2",
                                 forms::twipsRect(4620, 7140, 1900, 400));
    hinweis(p,
            QStringLiteral("ACHTUNG: BITTE vorher eine DATENSICHERUNG der Programm Datenbank "
                           "durchführen!"),
            forms::twipsRect(6600, 7140, 7900, 400));
    Picture_akt_import_Status =
        rahmen(p, "Picture_akt_import_Status", forms::twipsRect(120, 7580, 14400, 380));
    // Pairs each caption with the member that receives its count label. The order here is the
    // order on screen, and a new counter also needs its line in the progress callback of
    // cmd_insert_table_Click.
    const struct
    {
        const char *name, *text;
        QLabel *Datenimport::*ziel;
    } zaehler[] = {
        {"lbl_neueintag_info", "Neueinträge:", &Datenimport::lbl_neueintag_info},
        {"lbl_aktualiserungen_info", "Aktualisierungen:", &Datenimport::lbl_aktualiserungen_info},
        {"lbl_ignoriert", "nicht aktualisert da Feld leer:", &Datenimport::lbl_ignoriert},
        {"lbl_ignoriert2", "nicht aktualisert da nicht in DB:", &Datenimport::lbl_ignoriert2},
        {"lbl_sonstige_fehler", "sonstige Fehler:", &Datenimport::lbl_sonstige_fehler},
    };
    // One row that grows with its counts: each count beside its caption, none over the next.
    auto *zeile = new QHBoxLayout(Picture_akt_import_Status);
    zeile->setContentsMargins(forms::twips(60), 0, forms::twips(60), 0);
    zeile->setSpacing(forms::twips(60));
    for (const auto &z : zaehler) {
        zeile->addWidget(new QLabel(QString::fromUtf8(z.text), Picture_akt_import_Status));
        // Stores the new label in the member the table row points to. The empty rectangle is
        // enough because the layout sets the position.
        this->*z.ziel = Public::platziert(
            new QLabel(QStringLiteral("0"), Picture_akt_import_Status), z.name, {});
        zeile->addWidget(this->*z.ziel);
        zeile->addSpacing(forms::twips(180));
    }
    zeile->addStretch();
    Picture_akt_import_Status->hide();
    // The other source's panel: no import from that file is built, so its option stays hidden.
    Picture_IMPORT_MDB_EBAY =
        rahmen(this, "Picture_IMPORT_MDB_EBAY", forms::twipsRect(120, 1260, 14700, 1080));
    Command1 = Public::platziert(
        new QPushButton(QStringLiteral("Import Artikel und Kunden aus EBAY Buy and Sale "
                                       "Datenbank starten"),
                        Picture_IMPORT_MDB_EBAY),
        "Command1", forms::twipsRect(120, 240, 6600, 480));
    Picture_IMPORT_MDB_EBAY->hide();
    // A child of the form itself, so that it stays below the panel; hoehen_anpassen moves it
    // whenever the panel's height changes.
    QXprogressBar1 = Public::platziert(new QXprogressBar(this), "QXprogressBar1",
                                       forms::twipsRect(120, 9360, 14700, 300));
    QXprogressBar1->hide();

    // The index is captured by value; a reference to the loop variable would be dead by the time
    // of the click.
    for (int i = 0; i < 2; ++i) {
        forms::onClick(Option_IMPORT_AUSWAHL[i], this,
                       [this, i] { Option_IMPORT_AUSWAHL_Click(i); });
        forms::onClick(Option_Update_Art[i], this, [this, i] { Option_Update_Art_Click(i); });
    }
    // Connected to clicked, which setChecked does not emit, so the handler can set all three
    // buttons without calling itself again.
    for (int i = 0; i < 3; ++i)
        connect(Option_Import_Methode_DS_Updaten[i], &QRadioButton::clicked, this,
                [this, i] { Option_Import_Methode_DS_Updaten_Click(i); });
    connect(Combo_Tabelle_Name, &QComboBox::activated, this,
            [this] { Combo_Tabelle_Name_Click(); });
    connect(Combo_Spalte_Auswahl, &QComboBox::activated, this,
            [this] { Combo_Spalte_Auswahl_Click(); });
    connect(Combo_Voreinstellung_Profil, &QComboBox::activated, this,
            [this] { Combo_Voreinstellung_Profil_Click(); });
    connect(MSHFlexGrid1, &forms::FlexGrid::Click, this, [this] { spaltenauswahl_anzeigen(); });
    // Scrolling moves the columns under the field box, so it is placed anew just as after a click.
    connect(MSHFlexGrid1, &forms::FlexGrid::Scroll, this, [this] { spaltenauswahl_anzeigen(); });
    forms::onClick(Cmd_Vorschau, this, [this] { Cmd_Vorschau_Click(); });
    // The hook is tested at the click and not here, so it can be set after the form is built.
    // While it is unset the button does nothing.
    forms::onClick(Command2, this, [] {
        if (datensicherung_zeigen)
            datensicherung_zeigen();
    });
    forms::onClick(cmd_insert_table, this, [this] { cmd_insert_table_Click(); });
    forms::onClick(Cmd_Imput_Datei_waehlen, this, [this] { Cmd_Imput_Datei_waehlen_Click(); });
    forms::onClick(cmd_text_oeffnen, this, [this] { cmd_text_oeffnen_Click(); });
    forms::onClick(cmd_voreinstellungen_speichern, this,
                   [this] { cmd_voreinstellungen_speichern_Click(); });
    forms::onClick(cmd_artikel_loeschen, this, [this] { cmd_artikel_loeschen_Click(); });
    // QLineEdit has no signal for a double click, so eventFilter picks it out of the events.
    txt_Imput_Datei->installEventFilter(this);
    // A new path can be previewed again, and the open button follows whether there is a path at
    // all.
    forms::onChange(txt_Imput_Datei, this, [this] {
        Cmd_Vorschau->setEnabled(true);
        cmd_text_oeffnen->setEnabled(!txt_Imput_Datei->text().isEmpty());
    });
}

Datenimport::~Datenimport() = default;

// Restores the last session in an order that matters: the file path first, then the preview that
// needs it, then the table. The handlers are called directly because setting a combo box from code
// does not emit activated.
void Datenimport::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    Combo_Addition_Faktor->clear();
    Combo_Addition_Faktor->addItems({QStringLiteral("+"), QStringLiteral("-")});
    // No sign is preselected. A run subtracts when the box holds exactly "-", so an empty box
    // counts as adding.
    Combo_Addition_Faktor->setCurrentIndex(-1);
    Combo_Addition_Faktor->setEditText(QString());
    profilliste_fuellen();
    if (taskmanager)
        taskmanager(fenstername);
    Public::fenster_position_laden(*this);
    MSHFlexGrid1->setColWidth(0, 0);
    Label_einlesenINFO->clear();
    // The callback holds this form's pointer, so Form_Unload must remove it under the same key;
    // otherwise a later dialog could write into a form that no longer exists.
    Public::dateiziel_registrieren(
        Public::Dateidialog::Oeffnen, sektion,
        {[this](const QString &pfad) { txt_Imput_Datei->setText(pfad); }, {}});
    txt_Imput_Datei->setText(Public::config_ini_lesen(sektion, QStringLiteral("txt_Imput_Datei")));
    cmd_text_oeffnen->setEnabled(!txt_Imput_Datei->text().isEmpty());
    // The check keeps the form from opening with an error message when the file of the last
    // session has been moved or deleted.
    if (QFileInfo(txt_Imput_Datei->text()).isFile())
        Cmd_Vorschau_Click();
    const int tabelle = Combo_Tabelle_Name->findText(
        Public::config_ini_lesen(sektion, QStringLiteral("Combo_Tabelle_Name")));
    // A stored name that is no longer offered gives -1 and leaves the table unselected.
    if (tabelle >= 0) {
        Combo_Tabelle_Name->setCurrentIndex(tabelle);
        Combo_Tabelle_Name_Click();
    }
    txt_start_ab_zeile_nr->setText(
        Public::config_ini_lesen(sektion, QStringLiteral("txt_start_ab_zeile_nr")));
}

// Stores path, table and start line. Column assignments are not written here because
// Combo_Spalte_Auswahl_Click saves each one when it is made; separator and update choices are kept
// in profiles alone.
void Datenimport::Form_Unload(bool &)
{
    if (task_kill)
        task_kill(fenstername);
    Public::dateiziel_entfernen(Public::Dateidialog::Oeffnen, sektion);
    Public::config_ini_schreiben(sektion, QStringLiteral("txt_Imput_Datei"),
                                 txt_Imput_Datei->text());
    Public::config_ini_schreiben(sektion, QStringLiteral("Combo_Tabelle_Name"),
                                 Combo_Tabelle_Name->currentText());
    Public::config_ini_schreiben(sektion, QStringLiteral("txt_start_ab_zeile_nr"),
                                 txt_start_ab_zeile_nr->text());
    Public::fenster_position_speichern(*this);
}

// Gives the grid whatever height the window leaves and keeps everything below it at a fixed
// distance. It works from the current geometry, so calling it again at the same window height
// changes nothing.
void Datenimport::hoehen_anpassen()
{
    // At the standard window size the designed grid would push the import button, the
    // counters and the progress bar out of the window.
    const int abstand = forms::twips(60);
    const int rest = forms::twips(unter_dem_gitter);
    const QRect gitter = MSHFlexGrid1->geometry();
    // With a window 9900 twips high this is 9900 - 1260 - 60 - 300 - 120 - 1080 - 4980 = 2100
    // twips for the grid.
    const int frei = height() - Picture_IMPORT_CSV->y() - abstand - QXprogressBar1->height()
        - forms::twips(120) - gitter.y() - rest;
    // The grid never gets lower than 600 twips. In windows under about 8400 twips the panel
    // therefore stops shrinking and its lower part runs past the window's edge.
    const int hoehe = std::max(forms::twips(600), frei);
    if (const int verschiebung = hoehe - gitter.height(); verschiebung != 0) {
        // Moves what starts at or below the grid's old lower edge, so this has to come before the
        // grid is resized. When the grid grows from 1980 to 2100, a hint at 3120 goes to 3240.
        // Direct children suffice: controls inside a frame travel with it, and moving them too
        // would shift them twice.
        for (QWidget *w : Picture_IMPORT_CSV->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (w->y() >= gitter.y() + gitter.height())
                w->move(w->x(), w->y() + verschiebung);
        MSHFlexGrid1->resize(gitter.width(), hoehe);
    }
    // The part below the grid keeps its height, so the panel grows and shrinks by the same amount
    // as the grid.
    Picture_IMPORT_CSV->resize(Picture_IMPORT_CSV->width(), gitter.y() + hoehe + rest);
    QXprogressBar1->move(QXprogressBar1->x(),
                         Picture_IMPORT_CSV->y() + Picture_IMPORT_CSV->height() + abstand);
}

// Widths are set from the outside in: first the panel, then the frames in it, then the option
// buttons in those frames, since each step reads the width set by the one before. Heights follow
// in hoehen_anpassen.
void Datenimport::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    const int rand = forms::twips(150);
    // The test keeps a very narrow window from producing a zero or negative width. At 15060 twips
    // the panel becomes 15060 - 240 - 150 = 14670 wide.
    if (width() - 2 * Picture_IMPORT_CSV->x() - rand > 0)
        Picture_IMPORT_CSV->resize(width() - 2 * Picture_IMPORT_CSV->x() - rand,
                                   Picture_IMPORT_CSV->height());
    if (Picture_IMPORT_CSV->width() - rand > 0) {
        for (QWidget *w : std::initializer_list<QWidget *> {MSHFlexGrid1, Picture_Update_Methode,
                                                            Picture_akt_import_Status})
            w->resize(Picture_IMPORT_CSV->width() - rand, w->height());
    }
    // The choices end where their frame ends.
    const auto einpassen = [](QWidget *w) {
        // Reads the parent's width, so the frames above must already have their new size.
        const int frei = w->parentWidget()->width() - w->x() - forms::twips(120);
        if (frei > 0)
            w->resize(frei, w->height());
    };
    for (QWidget *w : Option_Update_Art)
        einpassen(w);
    for (QWidget *w : Option_Import_Methode_DS_Updaten)
        einpassen(w);
    // Comes after the panel's width is final, because it resizes the panel again and passes that
    // width through unchanged.
    hoehen_anpassen();
    if (width() - 2 * QXprogressBar1->x() - forms::twips(100) > 0)
        QXprogressBar1->resize(width() - 2 * QXprogressBar1->x() - forms::twips(100),
                               QXprogressBar1->height());
    if (width() - rand > 0)
        Picture_quelle->resize(width() - rand, Picture_quelle->height());
}

// Acts on the double click without consuming it: the event still goes to the base class, whose
// answer decides whether the text box handles it as well. The guard wraps the handler because it
// runs straight from event delivery and not through onClick.
bool Datenimport::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == txt_Imput_Datei && ereignis->type() == QEvent::MouseButtonDblClick)
        forms::guarded(fenstername, [this] { txt_Imput_Datei_DblClick(); });
    return Form::eventFilter(objekt, ereignis);
}

// The first two entries are no profiles but choices that other handlers recognise by their text,
// so saving under them asks for a name and deleting them does nothing.
void Datenimport::profilliste_fuellen()
{
    Combo_Voreinstellung_Profil->clear();
    Combo_Voreinstellung_Profil->addItems({importprofil::bitte_auswahl, importprofil::neu});
    Combo_Voreinstellung_Profil->addItems(importprofil::namen());
    Combo_Voreinstellung_Profil->setCurrentIndex(0);
}

// Returns the headings in column order, with unassigned columns included, so that position still
// tells the column: entry 0 is grid column 1, entry 4 is column 5. Dropping empty ones here would
// shift the assignments that follow.
QStringList Datenimport::kopf() const
{
    QStringList k;
    for (int c = 1; c < MSHFlexGrid1->Cols() && c <= datenimport::max_spalten; ++c)
        k << MSHFlexGrid1->TextMatrix(0, c);
    return k;
}

// Offers the fields of the chosen table for the columns and for the comparison. Headings already
// set in the grid are left as they are. Since it empties the comparison field, a caller that
// restores that field must do so afterwards.
void Datenimport::Combo_Tabelle_Name_Click()
{
    // Built at the first call and kept for the rest of the program run.
    static const QMap<QString, QStringList> felder = datenimport::tabellenfelder();
    Combo_Spalte_Auswahl->clear();
    Combo_Spalte_Auswahl->addItem(datenimport::feld_waehlen);
    const QString tabelle = Combo_Tabelle_Name->currentText();
    // With an unknown or empty table name the placeholder remains the sole choice.
    if (felder.contains(tabelle)) {
        Combo_Spalte_Auswahl->addItem(QStringLiteral(" "));
        Combo_Spalte_Auswahl->addItems(felder.value(tabelle));
    }
    Combo_spalte_Vergleich->clear();
    for (int i = 0; i < Combo_Spalte_Auswahl->count(); ++i)
        Combo_spalte_Vergleich->addItem(Combo_Spalte_Auswahl->itemText(i));
    // Adding entries makes the first one current, which would leave the placeholder standing as
    // the comparison field.
    Combo_spalte_Vergleich->setEditText(QString());
}

// Lays the field box over the heading of the current column when the current cell is in the first
// row under the headings, and hides it otherwise. The column is remembered for
// Combo_Spalte_Auswahl_Click, because the grid's current cell may have changed by the time a field
// is picked.
void Datenimport::spaltenauswahl_anzeigen()
{
    if (MSHFlexGrid1->Row() == 1 && MSHFlexGrid1->Col() > 0) {
        auswahl_zeile = MSHFlexGrid1->Row();
        auswahl_spalte = MSHFlexGrid1->Col();
        Combo_Spalte_Auswahl->show();
        // A heading missing from the list, for instance one assigned for another table, leaves the
        // box on its previous entry while the grid keeps its text.
        const int i = Combo_Spalte_Auswahl->findText(MSHFlexGrid1->TextMatrix(0, auswahl_spalte));
        if (i >= 0)
            Combo_Spalte_Auswahl->setCurrentIndex(i);
        // The cell's left edge and width come in twips relative to the grid, hence the conversion
        // and the added grid position. The top is that of the grid, where the heading row lies.
        Combo_Spalte_Auswahl->setGeometry(
            MSHFlexGrid1->x() + forms::twips(MSHFlexGrid1->CellLeft()), MSHFlexGrid1->y(),
            forms::twips(MSHFlexGrid1->CellWidth()), Combo_Spalte_Auswahl->height());
        Combo_Spalte_Auswahl->raise();
        Combo_Spalte_Auswahl->setFocus();
    } else {
        // Column 0 means that no column is being assigned; Combo_Spalte_Auswahl_Click then does
        // nothing.
        auswahl_zeile = 0;
        auswahl_spalte = 0;
        Combo_Spalte_Auswahl->hide();
    }
}

// Writes the chosen field into the heading and remembers it for later files. Choosing "Bestand"
// for column 3 stores Spalte_Auswahl3=Bestand in config.ini.
void Datenimport::Combo_Spalte_Auswahl_Click()
{
    if (auswahl_spalte <= 0)
        return;
    const QString feld = Combo_Spalte_Auswahl->currentText();
    MSHFlexGrid1->setTextMatrix(0, auswahl_spalte, feld);
    // The placeholder is stored as empty text, which the preview reads as "nothing saved" and
    // turns back into the placeholder.
    Public::config_ini_schreiben(sektion,
                                 QStringLiteral("Spalte_Auswahl") + QString::number(auswahl_spalte),
                                 feld == datenimport::feld_waehlen ? QString() : feld);
    ausgelassene_spalten_zeigen();
}

// Must run after each change to the headings. The label has one line, so a long message is
// shortened there and shown whole in the tooltip.
void Datenimport::ausgelassene_spalten_zeigen()
{
    const QString m = datenimport::ausgelassene_spalten_meldung(kopf());
    lbl_ausgelassene_spalten->setText(lbl_ausgelassene_spalten->fontMetrics().elidedText(
        m, Qt::ElideRight, lbl_ausgelassene_spalten->width()));
    lbl_ausgelassene_spalten->setToolTip(m);
}

// Both panels occupy the same place, so exactly one is shown. Clearing the grid also drops the
// column assignments, which is why profile loading calls this just when the source really changes.
void Datenimport::Option_IMPORT_AUSWAHL_Click(int index)
{
    MSHFlexGrid1->Clear();
    Picture_IMPORT_CSV->setVisible(index == 0);
    Picture_IMPORT_MDB_EBAY->setVisible(index == 1);
}

// Comparison field and update methods matter for updating alone and disappear when new entries are
// merely inserted.
void Datenimport::Option_Update_Art_Click(int index)
{
    for (QWidget *w :
         {static_cast<QWidget *>(Picture_Update_Methode), static_cast<QWidget *>(Combo_Bestand),
          static_cast<QWidget *>(Combo_spalte_Vergleich)})
        w->setVisible(index == 1);
}

// Checks the chosen button and unchecks the others, also when an already checked one is clicked,
// which would otherwise switch it off. Method 2, adding to or subtracting from a field, is the one
// that needs the sign and the field, so these are enabled for it alone.
void Datenimport::Option_Import_Methode_DS_Updaten_Click(int index)
{
    for (int i = 0; i < 3; ++i)
        Option_Import_Methode_DS_Updaten[i]->setChecked(i == index);
    Combo_spalte_Vergleich->setEnabled(true);
    Combo_Bestand->setEnabled(index == 2);
    Combo_Addition_Faktor->setEnabled(index == 2);
}

// Nothing is returned here: the chosen path arrives through the callback that Form_Load registered
// for this section.
void Datenimport::Cmd_Imput_Datei_waehlen_Click()
{
    Public::datei_oeffnen_dialog(sektion);
}

void Datenimport::cmd_text_oeffnen_Click()
{
    if (!txt_Imput_Datei->text().isEmpty())
        Public::datei_mit_standardprogramm_oeffnen(txt_Imput_Datei->text());
}

void Datenimport::txt_Imput_Datei_DblClick()
{
    if (forms::MsgBox(QStringLiteral("Soll die ausgewählte Datei zur Vorschau geöffnet werden?"),
                      forms::vbYesNo, QStringLiteral(" "))
        != forms::vbYes)
        return;
    if (!txt_Imput_Datei->text().isEmpty())
        Public::datei_mit_standardprogramm_oeffnen(txt_Imput_Datei->text());
}

// Reads the file and rebuilds the grid while keeping assignments. For each column within the
// file's width, a heading already in the grid comes first, then the one saved in config.ini, then
// the placeholder. Empty or unreadable files end before the grid is touched, so an earlier preview
// stays visible.
void Datenimport::Cmd_Vorschau_Click()
{
    const QString pfad = txt_Imput_Datei->text();
    if (pfad.isEmpty())
        return;
    QFile datei(pfad);
    if (!QFileInfo(pfad).isFile() || !datei.open(QIODevice::ReadOnly)) {
        forms::MsgBox(datei_fehlt(pfad), forms::vbExclamation);
        return;
    }
    const QByteArray inhalt = datei.readAll();
    const datenimport::Vorschau v = datenimport::vorschau_lesen(inhalt, txt_Trennzeichen->text());
    // Records, as the preview shows and the run counts them.
    zeilen_anzahl = v.saetze;
    Label_einlesenINFO->setText(QStringLiteral("Die Datei enthält ")
                                + QString::number(zeilen_anzahl)
                                + QStringLiteral(" Zeilen (Kopfzeile mitgezählt)"));
    // The button is disabled again here, since it may still be enabled from an earlier file.
    if (zeilen_anzahl == 0) {
        forms::MsgBox(QStringLiteral("Die Quelldatei entält keine Datensätze (0 Zeilen ermittelt) "
                                     "oder konnten nicht erkannt werden."),
                      forms::vbExclamation, QStringLiteral(" "));
        cmd_insert_table->setEnabled(false);
        return;
    }
    forms::DoEvents();
    // The assignments made for an earlier file stay.
    const QStringList alt = kopf();
    Picture_akt_import_Status->hide();
    Combo_Spalte_Auswahl->hide();
    lbl_Zeichensatz->setText(QStringLiteral("Zeichensatz: ")
                             + datenimport::zeichensatz_name(v.zeichensatz));
    // Clearing removes the headings too, so they had to be read before this point.
    MSHFlexGrid1->Clear();
    // Always the full number of columns, not just those of this file, plus the hidden column 0.
    // Assignments for later columns thus have a place to stay.
    MSHFlexGrid1->setCols(datenimport::max_spalten + 1);
    // One row for the headings and one for each line shown: five lines give six rows, and at least
    // two remain in any case.
    MSHFlexGrid1->setRows(std::max(2, int(v.zeilen.size()) + 1));
    MSHFlexGrid1->setFixedRows(1);
    MSHFlexGrid1->setColWidth(0, 0);
    for (int c = 1; c <= datenimport::max_spalten; ++c) {
        // Every column heads with its field or "Feld wählen...", also past the file's fields.
        MSHFlexGrid1->setColWidth(c, 1800);
        // The list counts from 0 and the grid from 1, so column 3 takes entry 2. An entry past the
        // end of the list comes back empty and gets the placeholder.
        const QString k = alt.value(c - 1);
        MSHFlexGrid1->setTextMatrix(0, c, k.isEmpty() ? datenimport::feld_waehlen : k);
    }
    for (int r = 0; r < v.zeilen.size(); ++r)
        for (int c = 0; c < v.zeilen.at(r).size(); ++c)
            MSHFlexGrid1->setTextMatrix(r + 1, c + 1, v.zeilen.at(r).at(c));
    spalten_anzahl = v.spalten_anzahl;
    // Saved choices fill just the gaps, so a field picked in this session is not overwritten by an
    // older one.
    for (int c = 1; c <= spalten_anzahl; ++c) {
        const QString k = MSHFlexGrid1->TextMatrix(0, c);
        if (k.isEmpty() || k == datenimport::feld_waehlen) {
            const QString gespeichert = Public::config_ini_lesen(
                sektion, QStringLiteral("Spalte_Auswahl") + QString::number(c));
            MSHFlexGrid1->setTextMatrix(
                0, c, gespeichert.isEmpty() ? datenimport::feld_waehlen : gespeichert);
        }
    }
    ausgelassene_spalten_zeigen();
    Combo_Tabelle_Name->setEnabled(true);
    cmd_insert_table->setEnabled(true);
}

// Starts an import, or stops the one that is running. The checks that need no file come first,
// then the operator's right, the confirmation, the file and the log entry; nothing is written to
// the database before all of these have passed. The file is read anew here, as the grid holds the
// preview and not the data for the run.
void Datenimport::cmd_insert_table_Click()
{
    const QString tabelle = Combo_Tabelle_Name->currentText();
    const bool aktualisieren = Option_Update_Art[1]->isChecked();
    // Every mapped column is imported, however many fields the preview's lines showed.
    const QStringList k = kopf();
    if (tabelle.isEmpty()) {
        // The result is dereferenced without a test, so startpruefung has to return a message
        // whenever the table name is empty.
        forms::MsgBox(*datenimport::startpruefung(tabelle, k, aktualisieren, QString()),
                      forms::vbExclamation, QStringLiteral(" "));
        return;
    }
    // Accepts just the tables the box offers, compared as whole names without regard to case,
    // before the name reaches the import.
    if (Combo_Tabelle_Name->findText(tabelle, Qt::MatchFixedString) < 0) {
        forms::MsgBox(QStringLiteral("In die Tabelle ") + tabelle
                          + QStringLiteral(" kann nicht importiert werden."),
                      forms::vbExclamation, QStringLiteral("Datenimport"));
        return;
    }
    // Updating can overwrite stock figures already stored, so a mapped "Bestand" column needs a
    // confirmation first; plain inserting does not ask.
    if (aktualisieren && datenimport::zugeordnete_felder(k).contains(QLatin1String("Bestand"))
        && forms::MsgBox(datenimport::bestand_frage, forms::vbYesNo, QStringLiteral(" "))
            != forms::vbYes)
        return;
    if (const std::optional<QString> m = datenimport::startpruefung(
            tabelle, k, aktualisieren, Combo_spalte_Vergleich->currentText())) {
        forms::MsgBox(*m, forms::vbExclamation, QStringLiteral(" "));
        return;
    }
    int start = static_cast<int>(text::Val(txt_start_ab_zeile_nr->text()));
    if (start <= 0) {
        txt_start_ab_zeile_nr->setText(QStringLiteral("1"));
        start = 1;
    }
    // The last record is still a valid start: with 10 records, 10 passes and 11 is refused.
    if (start > zeilen_anzahl) {
        forms::MsgBox(datenimport::startzeile_meldung(zeilen_anzahl), forms::vbExclamation,
                      QStringLiteral(" "));
        return;
    }
    // Reached while importieren is still on the stack, because the progress callback lets window
    // events run. Just the flag is set here; the outer call notices it, ends and cleans up.
    if (laeuft_) {
        import_abbrechen = true;
        cmd_insert_table->setText(start_text);
        return;
    }
    // Each run asks for the right: the window may have been opened by another operator.
    if (!pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_DB_Tools")))
        return;
    const QString beginn = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    Picture_akt_import_Status->show();
    for (QLabel *l : {lbl_neueintag_info, lbl_aktualiserungen_info, lbl_ignoriert, lbl_ignoriert2,
                      lbl_sonstige_fehler})
        l->setText(QStringLiteral("0"));
    cmd_insert_table->setText(abbrechen_text);
    laeuft_ = true;
    // Resets the form on every way out of the function, be it a refused question, a failed file,
    // an exception or the normal end. Without it one early return would leave laeuft_ set, and
    // each later click would be taken for a stop request. The counters are left visible so the
    // result can still be read.
    struct Aufraeumen
    {
        Datenimport *f;
        ~Aufraeumen()
        {
            f->QXprogressBar1->hide();
            f->cmd_insert_table->setText(start_text);
            f->import_abbrechen = false;
            f->laeuft_ = false;
        }
    } aufraeumen {this};

    datenimport::Einstellungen e;
    e.tabelle = tabelle;
    e.felder = datenimport::zugeordnete_felder(k);
    // Fields are assigned by heading alone, so with nothing but placeholders there would be no
    // column to write.
    if (e.felder.isEmpty()) {
        forms::MsgBox(datenimport::keine_spalte_meldung, forms::vbExclamation,
                      QStringLiteral("Datenimport"));
        return;
    }
    if (forms::MsgBox(datenimport::bestaetigung(zeilen_anzahl, start), forms::vbYesNo,
                      QStringLiteral(" "))
        != forms::vbYes)
        return;
    const QString pfad = txt_Imput_Datei->text();
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        forms::MsgBox(datei_fehlt(pfad), forms::vbExclamation);
        return;
    }
    e.trenner = txt_Trennzeichen->text();
    const QVector<datenimport::Satz> saetze =
        datenimport::saetze_lesen(datenimport::text_lesen(datei.readAll()).text, e.trenner);
    datei.close();
    // The line before the run cannot know how many rows the database will take; the line after it
    // counts the rows stored.
    const QString eingriff_text = QStringLiteral("Datenimport in Tabelle ") + tabelle
        + (aktualisieren ? QStringLiteral(" (aktualisieren)") : QStringLiteral(" (neu)"));
    // The entry is a condition of the import, not a by-product: if it cannot be written, no record
    // is stored. It therefore has to stay before importieren.
    if (!eingriff::protokollieren(eingriff_text, -1)) {
        forms::MsgBox(QStringLiteral("Der Import wurde nicht ausgeführt: er konnte nicht im "
                                     "Eingriffsprotokoll vermerkt werden."),
                      forms::vbCritical, QStringLiteral("Datenimport"));
        return;
    }
    e.startzeile = start;
    e.aktualisieren = aktualisieren;
    e.vergleichsfeld = Combo_spalte_Vergleich->currentText();
    // The button's index becomes the enum value, so the order of the three buttons must match the
    // order of datenimport::Methode. With none checked the default of the settings stays.
    for (int i = 0; i < 3; ++i)
        if (Option_Import_Methode_DS_Updaten[i]->isChecked())
            e.methode = static_cast<datenimport::Methode>(i);
    e.additionsfeld = Combo_Bestand->currentText();
    // Just an exact "-" subtracts; "+", an empty box or any other text adds.
    e.subtrahieren = Combo_Addition_Faktor->currentText() == QLatin1String("-");
    QXprogressBar1->show();
    datenimport::Rueckmeldung r;
    // Shows the counts and then lets events run, which is what makes a click on the stop button
    // arrive at all.
    r.fortschritt = [this](int prozent, const datenimport::Zaehler &z) {
        QXprogressBar1->setValue(prozent);
        lbl_neueintag_info->setText(QString::number(z.neu));
        lbl_aktualiserungen_info->setText(QString::number(z.aktualisiert));
        lbl_ignoriert->setText(QString::number(z.ignoriert_leer));
        lbl_ignoriert2->setText(QString::number(z.ignoriert_nicht_gefunden));
        lbl_sonstige_fehler->setText(QString::number(z.fehler));
        forms::DoEvents(); // between portions only: no transaction is open here
    };
    // Reads the flag anew on each call, so a stop request made during the last progress report is
    // seen.
    r.abbrechen = [this] {
        return import_abbrechen;
    };
    const datenimport::Ergebnis erg = datenimport::importieren(saetze, zeilen_anzahl, e, r);
    // Counts the records that changed the table: 120 new and 30 updated ones are logged as 150.
    // This line is written for stopped and failed runs as well, since records may have been stored
    // before the end.
    eingriff::protokollieren(eingriff_text + QStringLiteral(" beendet"),
                             qint64(erg.zaehler.neu) + erg.zaehler.aktualisiert);
    // Brings bar and counters to their final state, also when the run ended before its next
    // regular report.
    r.fortschritt(100, erg.zaehler);
    // These two endings carry their own message. A stopped run is not among them: it goes on to
    // the closing message, which is told that the run was cut short.
    if (erg.ende == datenimport::Ende::fehler
        || erg.ende == datenimport::Ende::vergleichsfeld_fehlt) {
        forms::MsgBox(erg.meldung, forms::vbExclamation, QStringLiteral(" "));
        return;
    }
    QString meldung = datenimport::abschlussmeldung(
        zeilen_anzahl, start, beginn, QTime::currentTime().toString(QStringLiteral("hh:mm:ss")),
        erg.zaehler, erg.ende == datenimport::Ende::abgebrochen);
    // Repeats which columns were left out, based on the headings as they stood at the start of the
    // run.
    if (const QString a = datenimport::ausgelassene_spalten_meldung(k); !a.isEmpty())
        meldung += QStringLiteral("\r\r") + a;
    forms::MsgBox(meldung, forms::vbInformation, QStringLiteral("Import abgeschlossen"));
}

// Saves the current inputs under the selected profile without asking; with a placeholder selected
// it asks for a name first. A cancelled or empty answer saves nothing.
void Datenimport::cmd_voreinstellungen_speichern_Click()
{
    QString name = Combo_Voreinstellung_Profil->currentText();
    const bool fragen =
        name.isEmpty() || name == importprofil::bitte_auswahl || name == importprofil::neu;
    if (fragen) {
        name = forms::InputBox(QStringLiteral("Bitte geben Sie einen Profil Name zum speichern der "
                                              "aktuellen Voreinstellungen ein.\r\r"),
                               QStringLiteral("Voreinstellungen speichern"),
                               QStringLiteral("Profil 1"));
        if (name.isEmpty())
            return;
    }
    importprofil::Werte w;
    w.datei = txt_Imput_Datei->text();
    w.csv_quelle = Option_IMPORT_AUSWAHL[0]->isChecked();
    w.trennzeichen = txt_Trennzeichen->text();
    w.startzeile = txt_start_ab_zeile_nr->text();
    w.tabelle = Combo_Tabelle_Name->currentText();
    w.vergleichsfeld = Combo_spalte_Vergleich->currentText();
    w.faktor = Combo_Addition_Faktor->currentText();
    w.bestandsfeld = Combo_Bestand->currentText();
    w.einfuegen = Option_Update_Art[0]->isChecked();
    for (int i = 0; i < 3; ++i)
        if (Option_Import_Methode_DS_Updaten[i]->isChecked())
            w.methode = i;
    // Takes the columns of the last previewed file, keyed by grid column from 1, so that loading
    // can put them back without conversion.
    for (int c = 1; c <= spalten_anzahl && c < MSHFlexGrid1->Cols(); ++c)
        w.spalten.insert(c, MSHFlexGrid1->TextMatrix(0, c));
    importprofil::speichern(name, w);
    if (fragen) {
        Combo_Voreinstellung_Profil->addItem(name);
        Combo_Voreinstellung_Profil->setCurrentIndex(Combo_Voreinstellung_Profil->count() - 1);
        // Selecting an entry from code does not run the handler, so the new profile is loaded
        // explicitly, and the form shows what was stored.
        Combo_Voreinstellung_Profil_Click();
    }
}

// Puts a stored profile into the form. Source, insert or update, and method are optional values:
// one that is missing leaves the current choice alone. No preview is started; the assignments wait
// in the headings, where the next preview finds and keeps them.
void Datenimport::Combo_Voreinstellung_Profil_Click()
{
    const QString name = Combo_Voreinstellung_Profil->currentText();
    if (name.isEmpty() || name == importprofil::bitte_auswahl)
        return;
    const importprofil::Werte w = importprofil::laden(name);
    txt_Imput_Datei->setText(w.datei);
    // Acts on a real change of source alone, because Option_IMPORT_AUSWAHL_Click clears the grid
    // and with it the preview.
    if (w.csv_quelle && Option_IMPORT_AUSWAHL[*w.csv_quelle ? 0 : 1]->isChecked() == false) {
        Option_IMPORT_AUSWAHL[*w.csv_quelle ? 0 : 1]->setChecked(true);
        Option_IMPORT_AUSWAHL_Click(*w.csv_quelle ? 0 : 1);
    }
    txt_Trennzeichen->setText(w.trennzeichen);
    txt_start_ab_zeile_nr->setText(w.startzeile);
    // Must come before the comparison field is set, since Combo_Tabelle_Name_Click empties that
    // field. A table that is not offered keeps the present selection.
    if (const int t = Combo_Tabelle_Name->findText(w.tabelle); t >= 0) {
        Combo_Tabelle_Name->setCurrentIndex(t);
        Combo_Tabelle_Name_Click();
    }
    Combo_spalte_Vergleich->setEditText(w.vergleichsfeld);
    Combo_Addition_Faktor->setEditText(w.faktor);
    Combo_Bestand->setEditText(w.bestandsfeld);
    if (w.einfuegen) {
        const int i = *w.einfuegen ? 0 : 1;
        Option_Update_Art[i]->setChecked(true);
        Option_Update_Art_Click(i);
    }
    if (w.methode)
        Option_Import_Methode_DS_Updaten_Click(*w.methode);
    for (auto it = w.spalten.cbegin(); it != w.spalten.cend(); ++it) {
        // Before the first preview the grid has two columns, so a stored column 5 would have no
        // cell. It is then widened once to the full number.
        if (it.key() >= MSHFlexGrid1->Cols())
            MSHFlexGrid1->setCols(datenimport::max_spalten + 1);
        MSHFlexGrid1->setTextMatrix(0, it.key(), it.value());
    }
    ausgelassene_spalten_zeigen();
    // The headings under an open field box may just have changed, so it is placed again and set to
    // the new text.
    spaltenauswahl_anzeigen();
}

// Deletes the selected profile after a confirmation; the placeholders at the top of the list are
// not profiles and are passed over.
void Datenimport::cmd_artikel_loeschen_Click()
{
    const QString name = Combo_Voreinstellung_Profil->currentText();
    if (name.isEmpty() || name == importprofil::bitte_auswahl || name == importprofil::neu)
        return;
    if (forms::MsgBox(QStringLiteral("Aktuelles Profil wirklich löschen?"), forms::vbYesNo,
                      QStringLiteral(" "))
        != forms::vbYes)
        return;
    importprofil::loeschen(name);
    Combo_Voreinstellung_Profil->removeItem(Combo_Voreinstellung_Profil->currentIndex());
    // Removing an entry would make a neighbouring one current without loading it. With no
    // selection, the form does not claim to show that profile, and the next save asks for a name.
    Combo_Voreinstellung_Profil->setCurrentIndex(-1);
}
