/*
 * Builds and runs the supplier form: a searchable grid on the first tab and the text boxes of a
 * single record on the other two. The current row of quelle_ decides, through aktuelle_id(), which
 * supplier is loaded, edited or deleted, while listing, saving and deleting are handed to the
 * lieferanten functions. Starting a new record or an edit copies the boxes to sicherung_ and
 * switches DATENSATZ_STATUS and the buttons to input mode; a successful save or a cancel switches
 * them back. Form_Load has to follow construction, because it fills the combos and loads the list.
 * The hooks in einkauf::umgebung() tie the form to the rest of the program, and each is tested
 * before it is called.
 */
#include "main/purchasing/Lieferanten.h"

#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/online_datenbank.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/people/pws_pruefen.h"
#include "main/purchasing/einkauf_umgebung.h"
#include "main/purchasing/lieferanten_daten.h"
#include "main/purchasing/lieferantenliste.h"
#include "main/schema/pruef_module.h"
#include "platform/forms/keys.h"
#include "platform/text/vb.h"

#include <QKeyEvent>

namespace {

const QString lf_sektion = QStringLiteral("Lieferantenverwaltung");
// DATENSATZ_STATUS holds one of these three texts. Saving updates the current row only under
// lf_bearbeiten, and both lf_neu and lf_bearbeiten block erweiterte_suche.
const QString lf_ruhe = QStringLiteral("RUHE");
const QString lf_neu = QStringLiteral("NEU");
const QString lf_bearbeiten = QStringLiteral("BEARBEITEN");
// Has to stay identical to the entry of the method combo, because sync_zugangsdaten_anzeigen
// compares the whole text.
const QString lf_netvoro = QStringLiteral("netvoro-Korvalis");

// One view of the supplier grid. Both lists run in parallel, so a column added to spalten needs a
// width at the same position in breiten. ID is part of each view but has width 0.
struct Ansicht
{
    QStringList spalten;
    QVector<int> breiten;
};

// The order of the table matches the tabs added to SSTab1_Ansicht in aufbauen. The clamp keeps the
// access inside the array: QTabBar reports -1 when no tab is current, which gives view 0, and an
// index of 3 would give view 2.
const Ansicht &lf_ansicht(int index)
{
    static const Ansicht ansichten[] = {
        {{"ID", "Anrede", "Name", "Tel1", "Strasse", "PLZ", "Ort", "Land"},
         {0, 900, 2100, 1300, 1300, 1000, 1600, 1300}},
        {{"ID", "Name", "Tel1", "Tel2", "mobil", "Fax", "E_Mail"},
         {0, 2100, 1600, 1600, 1600, 1700, 2200}},
        {{"ID", "Name", "Lieferant_Info1", "Lieferant_Info2", "Lieferant_Info3"},
         {0, 2000, 2900, 2900, 2900}},
    };
    return ansichten[std::clamp(index, 0, 2)];
}

// A label and its text box on a tab, as the record tabs place them.
struct Feldplatz
{
    int index; // its label: lieferanten::feldbezeichnung
    int seite; // 1 address, 2 notes and online data
    // Position and width are in twips; laenge is the maximum number of characters the box accepts.
    int links, oben, breite, laenge;
};

// Together with lf_serverfelder this covers the indices 0 to 21 once each. The boxes are created
// in table order, which also sets Qt's default focus order and so where Enter leads within a tab.
// Boxes on one line must not overlap: index 14 starts at 240 and is 1200 wide, so it ends at 1440,
// and index 4 follows at 1560.
const Feldplatz lf_felder[] = {
    {0, 1, 240, 600, 2000, 9},    {15, 1, 2400, 600, 2400, 15},  {1, 1, 240, 1200, 2000, 10},
    {2, 1, 240, 1800, 4560, 30},  {3, 1, 240, 2400, 4560, 30},   {14, 1, 240, 3000, 1200, 9},
    {4, 1, 1560, 3000, 3240, 30}, {5, 1, 5400, 600, 3000, 30},   {6, 1, 5400, 1200, 3000, 30},
    {7, 1, 5400, 1800, 3000, 30}, {8, 1, 5400, 2400, 3000, 30},  {10, 2, 240, 600, 4200, 30},
    {11, 2, 240, 1200, 4200, 30}, {12, 2, 240, 1800, 4200, 30},  {13, 2, 240, 2400, 2000, 30},
    {9, 2, 240, 3300, 4200, 30},  {21, 2, 5400, 1200, 2800, 20}, {16, 2, 5400, 1800, 2800, 15},
};

// These boxes sit inside Picture_SYNC_UserDaten, so oben counts from the top of that frame. Page
// and left edge are 0 because aufbauen puts each of them at 1140, to the right of its label.
const Feldplatz lf_serverfelder[] = {
    {17, 0, 0, 0, 2800, 50},
    {18, 0, 0, 600, 2800, 50},
    {19, 0, 0, 1200, 2800, 25},
    {20, 0, 0, 1800, 2800, 25},
};

QLabel *lf_label(QWidget *eltern, const QString &text, int links, int oben, int breite)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(forms::twipsRect(links, oben, breite, 255));
    return l;
}

} // namespace

// The one instance is created on the first call and shared by all callers, so a hook set anywhere
// takes effect here from then on.
einkauf::Umgebung &einkauf::umgebung()
{
    static Umgebung u;
    return u;
}

// An installed hook decides alone; the password check of pws_pruefen is asked only when there is
// none.
bool einkauf::recht_pruefen(const QString &spalte)
{
    if (umgebung().recht_pruefen)
        return umgebung().recht_pruefen(spalte);
    return pws_pruefen::modul_pw_pruefen(spalte);
}

// Several widgets are created here without a parent. aufbauen() gives them one, and from then on
// Qt deletes them with the form, so a new widget of this kind needs its setParent there.
Lieferanten::Lieferanten()
    : SSTab1(new QTabWidget(this))
    , txt_Suchstring(new QLineEdit)
    , Combo_suche_in_Spalte(new forms::ComboBox)
    , Combo_suche_nach_Datum(new forms::ComboBox)
    , txt_DATUM_von(new forms::DatePicker)
    , txt_DATUM_bis(new forms::DatePicker)
    , SSTab1_Ansicht(new QTabBar)
    , grdDataGrid(new forms::DataGrid)
    , txtFields(this, QStringLiteral("txtFields"))
    , Combo_Online_Server_Sync_Methode(new forms::ComboBox)
    , Picture_SYNC_UserDaten(new QFrame)
    , txt_DBSQL_Driver(new QLineEdit)
    , cmd_SYNC_test(new QPushButton(QStringLiteral("&Verbindung testen")))
    , ID_Nummer(new QLabel(QStringLiteral("0000"), this))
    , cmd_neu_DS(new QPushButton(QStringLiteral("&neu"), this))
    , cmd_bearbeite_DS(new QPushButton(QStringLiteral("ä&ndern"), this))
    , cmd_bearbeiten_ABBRUCH(new QPushButton(QStringLiteral("&Abbruch"), this))
    , cmd_loesche_DS(new QPushButton(QStringLiteral("&löschen"), this))
    , cmd_SPEICHERN(new QPushButton(QStringLiteral("&Speichern"), this))
    , Command_zurueck(new QPushButton(QStringLiteral("<"), this))
    , Command_weiter(new QPushButton(QStringLiteral(">"), this))
{
    aufbauen();
}

void Lieferanten::aufbauen()
{
    setWindowTitle(QStringLiteral("Lieferanten"));
    resize(forms::twips(12240), forms::twips(8760));
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(forms::twipsRect(120, 720, 11880, 7440));

    auto *liste = new QWidget;
    auto *adresse = new QWidget;
    auto *zusatz = new QWidget;
    SSTab1->addTab(liste, QStringLiteral("Liste"));
    SSTab1->addTab(adresse, QStringLiteral("Adresse"));
    SSTab1->addTab(zusatz, QStringLiteral("Zusatzinfo/Online Daten"));

    // The list tab: search word, column, date range, views and the grid.
    lf_label(liste, QStringLiteral("Suchwort"), 120, 120, 2400);
    txt_Suchstring->setParent(liste);
    txt_Suchstring->setObjectName(QStringLiteral("txt_Suchstring"));
    txt_Suchstring->setGeometry(forms::twipsRect(120, 390, 2400, 315));
    lf_label(liste, QStringLiteral("Feld"), 2640, 120, 1800);
    Combo_suche_in_Spalte->setParent(liste);
    Combo_suche_in_Spalte->setObjectName(QStringLiteral("Combo_suche_in_Spalte"));
    Combo_suche_in_Spalte->setGeometry(forms::twipsRect(2640, 390, 1800, 315));
    lf_label(liste, QStringLiteral("Datum eingrenzen"), 4560, 120, 4200);
    Combo_suche_nach_Datum->setParent(liste);
    Combo_suche_nach_Datum->setObjectName(QStringLiteral("Combo_suche_nach_Datum"));
    Combo_suche_nach_Datum->setGeometry(forms::twipsRect(4560, 390, 1400, 315));
    txt_DATUM_von->setParent(liste);
    txt_DATUM_von->setObjectName(QStringLiteral("txt_DATUM_von"));
    txt_DATUM_von->setGeometry(forms::twipsRect(6060, 390, 1500, 315));
    txt_DATUM_bis->setParent(liste);
    txt_DATUM_bis->setObjectName(QStringLiteral("txt_DATUM_bis"));
    txt_DATUM_bis->setGeometry(forms::twipsRect(7680, 390, 1500, 315));
    // The default range is the past year up to today. It is set before the change handlers are
    // connected below, so it does not start a list query while the form is still being built.
    txt_DATUM_von->setValue(QDate::currentDate().addYears(-1));
    txt_DATUM_bis->setValue(QDate::currentDate());
    SSTab1_Ansicht->setParent(liste);
    SSTab1_Ansicht->setObjectName(QStringLiteral("SSTab1_Ansicht"));
    SSTab1_Ansicht->addTab(QStringLiteral("Adresse"));
    SSTab1_Ansicht->addTab(QStringLiteral("Kontakt"));
    SSTab1_Ansicht->addTab(QStringLiteral("Vermerke"));
    SSTab1_Ansicht->setGeometry(forms::twipsRect(120, 840, 4500, 360));
    grdDataGrid->setParent(liste);
    grdDataGrid->setObjectName(QStringLiteral("grdDataGrid"));
    grdDataGrid->setGeometry(forms::twipsRect(120, 1200, 11520, 5700));
    // Belongs to the form and feeds the grid. Paging, the ID label and aktuelle_id() work on this
    // same source, so they share one current row.
    quelle_ = new forms::RecordsetSource({}, this);
    grdDataGrid->setRecordSource(quelle_);

    // The record tabs.
    for (const Feldplatz &f : lf_felder) {
        QWidget *seite = f.seite == 1 ? adresse : zusatz;
        lf_label(seite, lieferanten::feldbezeichnung(f.index), f.links, f.oben - 270,
                 f.breite + 600);
        auto *feld = new QLineEdit(seite);
        feld->setGeometry(forms::twipsRect(f.links, f.oben, f.breite, 315));
        feld->setMaxLength(f.laenge);
        txtFields.add(f.index, feld);
    }
    lf_label(adresse, QStringLiteral("Adressdaten"), 240, 60, 4000)
        ->setStyleSheet(QStringLiteral("font-weight: bold"));
    lf_label(adresse, QStringLiteral("Kontaktdaten"), 5400, 60, 3000)
        ->setStyleSheet(QStringLiteral("font-weight: bold"));
    lf_label(zusatz, QStringLiteral("Weitere Vermerke"), 240, 60, 4000)
        ->setStyleSheet(QStringLiteral("font-weight: bold"));
    lf_label(zusatz, QStringLiteral("E-Mail Adresse"), 240, 2820, 4000)
        ->setStyleSheet(QStringLiteral("font-weight: bold"));
    lf_label(zusatz, QStringLiteral("Online Server"), 5400, 60, 4000)
        ->setStyleSheet(QStringLiteral("font-weight: bold"));
    Combo_Online_Server_Sync_Methode->setParent(zusatz);
    Combo_Online_Server_Sync_Methode->setObjectName(
        QStringLiteral("Combo_Online_Server_Sync_Methode"));
    Combo_Online_Server_Sync_Methode->setGeometry(forms::twipsRect(5400, 600, 2800, 315));
    // The chosen text itself is copied to the method field and later compared literally with
    // "SQL", "AccessDB" and lf_netvoro, so renaming an entry means changing those comparisons too.
    for (const char *m : {"deaktiviert", "netvoro-Korvalis", "SQL", "AccessDB"})
        Combo_Online_Server_Sync_Methode->AddItem(QString::fromUtf8(m));
    txtFields(21)->setReadOnly(true);
    Picture_SYNC_UserDaten->setParent(zusatz);
    Picture_SYNC_UserDaten->setObjectName(QStringLiteral("Picture_SYNC_UserDaten"));
    Picture_SYNC_UserDaten->setGeometry(forms::twipsRect(5400, 2400, 4000, 2400));
    lf_label(zusatz, QStringLiteral("SQL Treiber:"), 9600, 600, 2200);
    txt_DBSQL_Driver->setParent(zusatz);
    txt_DBSQL_Driver->setObjectName(QStringLiteral("txt_DBSQL_Driver"));
    txt_DBSQL_Driver->setGeometry(forms::twipsRect(9600, 870, 2200, 315));
    cmd_SYNC_test->setParent(zusatz);
    cmd_SYNC_test->setObjectName(QStringLiteral("cmd_SYNC_test"));
    cmd_SYNC_test->setGeometry(forms::twipsRect(9600, 1320, 2200, 375));
    // With the frame as parent, labels and boxes appear and disappear together when
    // sync_zugangsdaten_anzeigen switches the frame.
    for (const Feldplatz &f : lf_serverfelder) {
        lf_label(Picture_SYNC_UserDaten, lieferanten::feldbezeichnung(f.index), 0, f.oben, 1100);
        auto *feld = new QLineEdit(Picture_SYNC_UserDaten);
        feld->setGeometry(forms::twipsRect(1140, f.oben, f.breite, 315));
        feld->setMaxLength(f.laenge);
        txtFields.add(f.index, feld);
    }
    // The server password is never shown.
    txtFields(lieferanten::feld_passwort)->setEchoMode(QLineEdit::Password);
    txtFields(lieferanten::feld_passwort)
        ->setToolTip(QStringLiteral("Leer lassen, um das gespeicherte Passwort zu behalten."));

    // Outside the tabs: the record id and the buttons.
    lf_label(this, QStringLiteral("DS ID:"), 120, 240, 700);
    ID_Nummer->setObjectName(QStringLiteral("ID_Nummer"));
    ID_Nummer->setGeometry(forms::twipsRect(840, 240, 1200, 255));
    // Each button is 1300 wide and the next starts 1400 further on, so the five start at 2400,
    // 3800, 5200, 6600 and 8000. The last one ends at 9300, just before Command_zurueck at 9600.
    int links = 2400;
    for (QPushButton *b :
         {cmd_neu_DS, cmd_bearbeite_DS, cmd_bearbeiten_ABBRUCH, cmd_loesche_DS, cmd_SPEICHERN}) {
        b->setGeometry(forms::twipsRect(links, 150, 1300, 435));
        links += 1400;
    }
    cmd_neu_DS->setObjectName(QStringLiteral("cmd_neu_DS"));
    cmd_bearbeite_DS->setObjectName(QStringLiteral("cmd_bearbeite_DS"));
    cmd_bearbeiten_ABBRUCH->setObjectName(QStringLiteral("cmd_bearbeiten_ABBRUCH"));
    cmd_loesche_DS->setObjectName(QStringLiteral("cmd_loesche_DS"));
    cmd_SPEICHERN->setObjectName(QStringLiteral("cmd_SPEICHERN"));
    Command_zurueck->setObjectName(QStringLiteral("Command_zurueck"));
    Command_weiter->setObjectName(QStringLiteral("Command_weiter"));
    cmd_Default_Textvorlagen = new QPushButton(QStringLiteral("Vorlagen..."), this);
    cmd_Default_Textvorlagen->setObjectName(QStringLiteral("cmd_Default_Textvorlagen"));
    cmd_Default_Textvorlagen->setToolTip(
        QStringLiteral("Textvorlagen für den E-Mail Versand von Bestellungen"));
    cmd_Default_Textvorlagen->setGeometry(forms::twipsRect(10800, 150, 1300, 435));
    // The supplier is taken from the ID label. Its starting text "0000" gives 0, the value for no
    // supplier.
    forms::onClick(cmd_Default_Textvorlagen, this, [this] {
        if (einkauf::umgebung().textvorlagen_zeigen)
            einkauf::umgebung().textvorlagen_zeigen(
                static_cast<qint64>(text::Val(ID_Nummer->text())));
    });
    Command_zurueck->setGeometry(forms::twipsRect(9600, 150, 500, 435));
    Command_weiter->setGeometry(forms::twipsRect(10200, 150, 500, 435));
    cmd_SPEICHERN->setEnabled(false);
    cmd_bearbeiten_ABBRUCH->setEnabled(false);

    forms::onChange(txt_Suchstring, this, [this] { lieferantenliste_laden(); });
    forms::onClick(Combo_suche_in_Spalte, this, [this] { lieferantenliste_laden(); });
    forms::onClick(Combo_suche_nach_Datum, this, [this] { lieferantenliste_laden(); });
    forms::on(txt_DATUM_von, &forms::DatePicker::Change, this,
              [this] { lieferantenliste_laden(); });
    forms::on(txt_DATUM_bis, &forms::DatePicker::Change, this,
              [this] { lieferantenliste_laden(); });
    forms::on(SSTab1_Ansicht, &QTabBar::currentChanged, this, [this] { lieferantenliste_laden(); });
    forms::on(grdDataGrid, &forms::DataGrid::DblClick, this, [this] { lieferant_laden(); });
    forms::on(grdDataGrid, &forms::DataGrid::KeyPress, this, [this](int &zeichen) {
        // The lower-case d deletes, as always, but only where the delete button would, and
        // only after the right and the question.
        if (zeichen == 'd') {
            // Cleared before the button is checked, so the character is taken from the grid even
            // when deleting is not possible at the moment.
            zeichen = 0;
            if (cmd_loesche_DS->isEnabled())
                cmd_loesche_DS_Click();
        }
    });
    // Keeps the ID label in step with the current row, whether the grid or blaettern() moved it.
    forms::on(quelle_.data(), &forms::RecordSource::positionChanged, this,
              [this] { ID_Nummer->setText(QString::number(aktuelle_id())); });
    forms::onClick(SSTab1, this, [this] { SSTab1_Click(); });
    forms::onClick(Command_weiter, this, [this] { blaettern(1); });
    forms::onClick(Command_zurueck, this, [this] { blaettern(-1); });
    forms::onClick(cmd_neu_DS, this, [this] { cmd_neu_DS_Click(); });
    forms::onClick(cmd_bearbeite_DS, this, [this] { cmd_bearbeite_DS_Click(); });
    forms::onClick(cmd_bearbeiten_ABBRUCH, this, [this] { cmd_bearbeiten_ABBRUCH_Click(); });
    forms::onClick(cmd_SPEICHERN, this, [this] { cmd_SPEICHERN_Click(); });
    forms::onClick(cmd_loesche_DS, this, [this] { cmd_loesche_DS_Click(); });
    forms::onClick(cmd_SYNC_test, this, [this] { cmd_SYNC_test_Click(); });
    // activated comes only from a choice by the user, so lieferant_laden can set the combo from
    // the record without running this. The field is written first because
    // sync_zugangsdaten_anzeigen reads the field, not the combo.
    forms::on(Combo_Online_Server_Sync_Methode, &QComboBox::activated, this, [this] {
        txtFields(lieferanten::feld_methode)
            ->setText(Combo_Online_Server_Sync_Methode->currentText());
        sync_zugangsdaten_anzeigen();
    });
    txtFields.on(&QLineEdit::returnPressed, this, [this](int) { focusNextChild(); });
}

// Prepares the form for use. The table check comes before the first query on Lieferanten, and the
// list is loaded last, when search column, locks and status are set, because it also decides
// whether delete and edit are available.
void Lieferanten::Form_Load()
{
    if (einkauf::umgebung().taskmanager)
        einkauf::umgebung().taskmanager(fenstername);
    move(0, 0);
    pruef_DB_Lieferanten::lieferanten_tabelle_pruefen();
    SSTab1->setCurrentIndex(0);
    txt_DBSQL_Driver->setText(Public::DB_ODBC_Treiber);
    // Filling the combos can set off their handlers. While laedt_ is true, lieferantenliste_laden
    // returns at once, so the list is queried once at the end rather than for each step.
    laedt_ = true;
    for (const QString &s : lieferanten::suchspalten_verwaltung())
        Combo_suche_in_Spalte->AddItem(s);
    const QString spalte =
        Public::config_ini_lesen(lf_sektion, QStringLiteral("Combo_suche_in_Spalte"));
    const int gewaehlt =
        Combo_suche_in_Spalte->findText(spalte.isEmpty() ? QStringLiteral("Lieferant_Nr") : spalte);
    // findText gives -1 when the remembered column is no longer among the entries; the first entry
    // is then selected.
    Combo_suche_in_Spalte->setListIndex(std::max(0, gewaehlt));
    Combo_suche_nach_Datum->AddItem(lieferanten::datumsspalte);
    laedt_ = false;
    felder_sperren(true);
    bearbeitung(false);
    DATENSATZ_STATUS = lf_ruhe;
    lieferantenliste_laden();
}

// Stores the search column under the key that Form_Load reads, so the next opening starts with the
// same column. cancel stays as it was passed in.
void Lieferanten::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    DATENSATZ_STATUS = lf_ruhe;
    Public::config_ini_schreiben(lf_sektion, QStringLiteral("Combo_suche_in_Spalte"),
                                 Combo_suche_in_Spalte->currentText());
    if (einkauf::umgebung().task_kill)
        einkauf::umgebung().task_kill(fenstername);
}

// Returns 0 when the source no longer exists. The whole form treats 0 as no supplier selected.
qint64 Lieferanten::aktuelle_id() const
{
    return quelle_ ? lieferanten::aktuelle_id(*quelle_) : 0;
}

// Shows one supplier in the list by its ID. It refuses during input, because saving an edit takes
// its target from aktuelle_id(), and a reloaded list can have another current row.
void Lieferanten::erweiterte_suche(qint64 id)
{
    if (DATENSATZ_STATUS == lf_neu || DATENSATZ_STATUS == lf_bearbeiten) {
        forms::MsgBox((DATENSATZ_STATUS == lf_neu
                           ? QStringLiteral("Es wird gerade ein neuer Lieferant angelegt. ")
                           : QStringLiteral("Es wird gerade ein Lieferant bearbeitet. "))
                          + QStringLiteral("Deshalb ist jetzt kein Wechsel zum gewünschten Kunden "
                                           "möglich.\rBeenden Sie bitte zuerst die aktuelle "
                                           "Eingabe."),
                      forms::vbInformation);
        return;
    }
    // nur_id_ applies to this one load only. Without the reset, each later search would stay
    // limited to this supplier.
    nur_id_ = id;
    lieferantenliste_laden();
    nur_id_ = 0;
}

// Collects view, search word, column and date range into one query, lets liste_fuellen refill
// source and grid, then brings the ID label and the buttons into line with the new current row.
// Nothing happens while Form_Load fills the combos or when the source is gone.
void Lieferanten::lieferantenliste_laden()
{
    if (laedt_ || !quelle_)
        return;
    const Ansicht &a = lf_ansicht(SSTab1_Ansicht->currentIndex());
    lieferanten::Listenabfrage abfrage;
    abfrage.spalten = a.spalten;
    abfrage.nur_id = nur_id_;
    {
        abfrage.suchwort = txt_Suchstring->text();
        abfrage.suchspalte = Combo_suche_in_Spalte->currentText();
        abfrage.datumsspalte = Combo_suche_nach_Datum->currentText();
        abfrage.von = txt_DATUM_von->Value().date();
        abfrage.bis = txt_DATUM_bis->Value().date();
    }
    lieferanten::liste_fuellen(*quelle_, *grdDataGrid, abfrage,
                               lieferanten::suchspalten_verwaltung(), a.breiten);
    ID_Nummer->setText(QString::number(aktuelle_id()));
    // Read after the refill, since the current row may have changed or the list may be empty.
    // During input both buttons stay off whatever the list contains.
    const bool da =
        aktuelle_id() != 0 && DATENSATZ_STATUS != lf_neu && DATENSATZ_STATUS != lf_bearbeiten;
    cmd_loesche_DS->setEnabled(da);
    cmd_bearbeite_DS->setEnabled(da);
}

// Reads the current supplier afresh from the database, since the grid views hold only some of its
// columns. feldspalten() maps each box index to its column, so a column added there also needs a
// box in the tables above. If the row no longer exists, the boxes are left as they are.
void Lieferanten::lieferant_laden()
{
    const qint64 id = aktuelle_id();
    if (id == 0) {
        forms::MsgBox(QStringLiteral("Bitte erst einen gültigen Lieferanten markieren!"),
                      forms::vbExclamation, QStringLiteral("Kein Datensatz gewählt"));
        return;
    }
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs =
            v.Execute(QStringLiteral("SELECT * FROM Lieferanten WHERE ID = ?"), {id});
        if (rs.Eof())
            return;
        const auto &spalten = lieferanten::feldspalten();
        for (auto it = spalten.cbegin(); it != spalten.cend(); ++it) {
            if (it.key() == lieferanten::feld_passwort) {
                // Never shown; left empty, the stored password stays.
                txtFields(it.key())->clear();
                continue;
            }
            const QVariant w = rs.Fields(it.value()).Value();
            // A NULL column becomes an empty box.
            txtFields(it.key())->setText(w.isNull() ? QString() : w.toString());
        }
        // A method that is not among the entries gives -1 and leaves the combo without a
        // selection; the text in the field remains.
        Combo_Online_Server_Sync_Methode->setCurrentIndex(
            Combo_Online_Server_Sync_Methode->findText(
                txtFields(lieferanten::feld_methode)->text()));
    } catch (const ado::Error &) {
        // The fields keep what they showed; the failure is in the log.
    }
}

// Switches between viewing and input. Grid and paging work only while the boxes are locked, so
// they cannot move the current row away from the supplier being edited.
void Lieferanten::felder_sperren(bool gesperrt)
{
    for (const int i : txtFields.indices())
        if (i != lieferanten::feld_methode)
            txtFields(i)->setReadOnly(gesperrt);
    grdDataGrid->setEnabled(gesperrt);
    Command_weiter->setEnabled(gesperrt);
    Command_zurueck->setEnabled(gesperrt);
    Combo_Online_Server_Sync_Methode->setEnabled(!gesperrt);
}

// Sets the buttons for input or for viewing. The enabled state of cmd_SPEICHERN also serves as the
// sign that input is open: SSTab1_Click and cmd_SYNC_test_Click query it, so it must not be
// switched for any other purpose.
void Lieferanten::bearbeitung(bool aktiv)
{
    cmd_SPEICHERN->setEnabled(aktiv);
    cmd_bearbeiten_ABBRUCH->setEnabled(aktiv);
    cmd_neu_DS->setEnabled(!aktiv);
    cmd_loesche_DS->setEnabled(!aktiv && aktuelle_id() != 0);
    cmd_bearbeite_DS->setEnabled(!aktiv && aktuelle_id() != 0);
}

void Lieferanten::cmd_neu_DS_Click()
{
    sicherung_.clear();
    // The texts are kept in the order of indices(), without the index itself. The cancel handler
    // walks the same order to put them back, so this has to run before the boxes are cleared.
    for (const int i : txtFields.indices())
        sicherung_ << txtFields(i)->text();
    DATENSATZ_STATUS = lf_neu;
    bearbeitung(true);
    felder_sperren(false);
    for (const int i : txtFields.indices())
        txtFields(i)->clear();
    Combo_Online_Server_Sync_Methode->setCurrentIndex(-1);
    try {
        txtFields(lieferanten::feld_nummer)
            ->setText(QString::number(lieferanten::nummer_vorschlagen()));
    } catch (const ado::Error &) {
        // No proposal: the user types the number.
    }
    // The save button is already enabled here, so SSTab1_Click returns early and the tab change
    // does not load the current supplier over the empty boxes and the proposed number.
    SSTab1->setCurrentIndex(1);
    txtFields(lieferanten::feld_nummer)->setFocus();
}

// Loads before copying to sicherung_, so that a cancel returns to the stored values even if the
// boxes showed another supplier. The tab changes only when coming from the list; someone on the
// online data stays there.
void Lieferanten::cmd_bearbeite_DS_Click()
{
    lieferant_laden();
    sicherung_.clear();
    for (const int i : txtFields.indices())
        sicherung_ << txtFields(i)->text();
    DATENSATZ_STATUS = lf_bearbeiten;
    bearbeitung(true);
    felder_sperren(false);
    if (SSTab1->currentIndex() == 0)
        SSTab1->setCurrentIndex(1);
}

// Puts back the texts from before the input and locks the boxes again. The second loop condition
// keeps the access within sicherung_ if it holds fewer texts than there are boxes, for instance
// none.
void Lieferanten::cmd_bearbeiten_ABBRUCH_Click()
{
    const std::vector<int> indizes = txtFields.indices();
    for (std::size_t i = 0; i < indizes.size() && i < std::size_t(sicherung_.size()); ++i)
        txtFields(indizes[i])->setText(sicherung_[int(i)]);
    sicherung_.clear();
    felder_sperren(true);
    DATENSATZ_STATUS = lf_ruhe;
    bearbeitung(false);
}

void Lieferanten::cmd_SPEICHERN_Click()
{
    QMap<int, QString> felder;
    for (const int i : txtFields.indices())
        felder[i] = txtFields(i)->text();
    // A value its column cannot hold is refused before anything is written; the input stays.
    if (const std::optional<QString> abgelehnt = lieferanten::eingabe_abgelehnt(felder)) {
        forms::MsgBox(*abgelehnt, forms::vbExclamation, QStringLiteral("Lieferant speichern"));
        return;
    }
    // An edit passes the ID of its row, anything else passes 0. Editing supplier 17 gives 17; a
    // new supplier gives 0 even though a row is still current in the list.
    const qint64 id = DATENSATZ_STATUS == lf_bearbeiten ? aktuelle_id() : 0;
    const QString fehler = lieferanten::speichern(felder, id);
    if (!fehler.isEmpty()) {
        // The input stays so that nothing typed is lost.
        forms::MsgBox(QStringLiteral("Der Lieferant konnte nicht gespeichert werden. Bitte "
                                     "versuchen Sie es erneut."),
                      forms::vbCritical, QStringLiteral("Fehler beim Speichern"));
        return;
    }
    // The status goes first, because lieferantenliste_laden keeps delete and edit disabled while
    // it still says input. bearbeitung(false) follows the reload since it asks for the current row
    // again.
    DATENSATZ_STATUS = lf_ruhe;
    felder_sperren(true);
    lieferantenliste_laden();
    bearbeitung(false);
    SSTab1->setCurrentIndex(0);
}

// Reached from the button and from the d key in the grid. With no row selected the right is not
// even asked for, and the question appears only once the right is granted. The list is reloaded
// whether or not the deletion succeeded.
void Lieferanten::cmd_loesche_DS_Click()
{
    const qint64 id = aktuelle_id();
    if (id == 0 || !einkauf::recht_pruefen(QStringLiteral("PW_Lieferantenverwaltung")))
        return;
    if (forms::MsgBox(QStringLiteral("Soll der aktuelle Datensatz wirklich unwiederruflich "
                                     "gelöscht werden?"),
                      forms::vbYesNo | forms::vbQuestion, QStringLiteral("Löschen bestätigen"))
        != forms::vbYes)
        return;
    if (!lieferanten::loeschen(id).isEmpty())
        forms::MsgBox(QStringLiteral("Der Lieferant konnte nicht gelöscht werden."),
                      forms::vbCritical, QStringLiteral("Löschen"));
    SSTab1->setCurrentIndex(0);
    lieferantenliste_laden();
}

// Tests the online access of a supplier by counting the articles on its server. Open input can be
// saved first; after that come the notice, the checks of method and address, and finally the query
// itself.
void Lieferanten::cmd_SYNC_test_Click()
{
    // Remembered before the save below, which reloads the list and can change the current row.
    qint64 id = aktuelle_id();
    if (cmd_SPEICHERN->isEnabled()) {
        if (forms::MsgBox(QStringLiteral("Veränderte Zugangsdaten müssen vor dem Test erst "
                                         "gespeichert werden. Soll der aktuelle Datensatz jetzt "
                                         "gespeichert werden, bevor der Test begonnen wird?"),
                          forms::vbYesNo | forms::vbQuestion, QString())
            == forms::vbYes) {
            // Has to be read before saving, because a successful save sets the status back to
            // lf_ruhe.
            const bool neu = DATENSATZ_STATUS == lf_neu;
            cmd_SPEICHERN_Click();
            // cmd_SPEICHERN_Click returns nothing; only a successful save disables the button, so
            // its state tells the outcome.
            if (cmd_SPEICHERN->isEnabled())
                return; // not saved; the message was shown
            // The test keeps to the supplier just saved, not the list's first row.
            if (neu)
                id = lieferanten::nummer_vorschlagen() - 1;
        }
    }
    const QString hinweis =
        einkauf::umgebung().online_hinweis ? einkauf::umgebung().online_hinweis() : QString();
    if (forms::MsgBox(hinweis, forms::vbYesNo, QStringLiteral("Hinweis")) != forms::vbYes)
        return;
    Public::config_ini_schreiben(QStringLiteral("Einstellungen"),
                                 QStringLiteral("txt_DBSQL_Driver"), txt_DBSQL_Driver->text());
    QLineEdit *methode = txtFields(lieferanten::feld_methode);
    // An empty method counts as SQL, so the check for a server address below applies to it as
    // well.
    if (methode->text().isEmpty())
        methode->setText(QStringLiteral("SQL"));
    if (methode->text() == QLatin1String("AccessDB")) {
        forms::MsgBox(QStringLiteral("Dieses Verfahren wird noch nicht unterstützt"),
                      forms::vbInformation, QString());
        return;
    }
    if (methode->text() == QLatin1String("SQL") && txtFields(17)->text().isEmpty()) {
        forms::MsgBox(
            QStringLiteral("Bitte gültige Zugangsdaten von einem Online Server eingeben."),
            forms::vbExclamation, QStringLiteral("Keine Serveradresse angegeben"));
        return;
    }
    if (id == 0) {
        forms::MsgBox(
            QStringLiteral("Bitte speichern Sie zuerst den neu angelegten Lieferanten und "
                           "ändern Sie anschließend die Zugangsdaten, indem Sie den "
                           "gespeicherten Datensatz über die Schaltfläche [Bearbeiten] "
                           "wieder editieren."),
            forms::vbInformation, QString());
        return;
    }
    // The hook can stop the test by returning false, and no further message follows here. Without
    // a hook the test simply goes on.
    if (einkauf::umgebung().online_abfrage_anmelden
        && !einkauf::umgebung().online_abfrage_anmelden(id))
        return;
    // The online routines take method and access data from the stored row.
    const QString anzahl = Public::online_Datenbank_Abfrage(
        QStringLiteral("Select count(ID) FROM Artikel "), static_cast<long>(id), 0);
    // Val reads the number at the start of the text: "250" gives 250 and the supplier is marked as
    // active. "0", an empty text or one that does not start with a number gives 0 and leads to the
    // message at the end.
    if (text::Val(anzahl) > 0) {
        Public::Datenbank_schreiben(
            QStringLiteral("UPDATE Lieferanten SET SYNC_Abfrage_AKTIV = ? WHERE ID = ?"),
            {QStringLiteral("ja"), id});
        forms::MsgBox(anzahl + QStringLiteral(" Artikeldatensätze auf dem Online Server gefunden."),
                      forms::vbInformation, QStringLiteral("Online Server Verbindungstest"));
        if (einkauf::umgebung().online_abfrage_zeigen)
            einkauf::umgebung().online_abfrage_zeigen(id);
        return;
    }
    forms::MsgBox(QStringLiteral("Keine Artikeldatensätze auf dem Online Server vorhanden. Bitte "
                                 "prüfen Sie die Verbindungseinstellungen und kontaktieren Sie "
                                 "ggf. Ihren Lieferanten."),
                  forms::vbExclamation, QStringLiteral("Online Server Verbindungstest"));
}

// Loads the current supplier when a record tab is shown. During input it does nothing, since
// loading would overwrite what has been typed; on the list tab there is nothing to load. The frame
// is updated after loading because it depends on the method just read.
void Lieferanten::SSTab1_Click()
{
    if (cmd_SPEICHERN->isEnabled() || SSTab1->currentIndex() == 0)
        return;
    lieferant_laden();
    if (SSTab1->currentIndex() == 2)
        sync_zugangsdaten_anzeigen();
}

// Only the method in lf_netvoro hides the server boxes; an empty method shows them too.
void Lieferanten::sync_zugangsdaten_anzeigen()
{
    Picture_SYNC_UserDaten->setVisible(txtFields(lieferanten::feld_methode)->text() != lf_netvoro);
}

// Moves the current row by schritt and stops at both ends without wrapping: with 5 rows, a step of
// 1 from position 4 would give 5 and is ignored. SSTab1_Click then reloads the boxes if a record
// tab is open.
void Lieferanten::blaettern(int schritt)
{
    if (!quelle_ || quelle_->rowCount() == 0)
        return;
    const int ziel = quelle_->position() + schritt;
    if (ziel < 0 || ziel >= quelle_->rowCount())
        return;
    quelle_->setPosition(ziel);
    SSTab1_Click();
}
