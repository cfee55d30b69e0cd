/*
 * Builds and drives the window in which employees are listed, edited, deleted and given passwords.
 * The list query fills listenquelle_; its current row yields an ID, and datensatz_anzeigen reads
 * that employee again in full and binds the text fields to it. Datensatz_Status moves between
 * RUHE, NEU and BEARBEITEN and decides whether the list may reload, whether fields are open and
 * what a save does. Passwords take a separate path through kennwoerter_, which must be opened on
 * the password tab before one can be changed. The constructor builds and wires the widgets;
 * Form_Load then fills them.
 */
#include "main/people/MitarbeiterVerwaltung.h"

#include "main/core/dateidialoge.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/formhilfen.h"
#include "main/core/programmwerte.h"
#include "main/core/schnellhilfe.h"
#include "main/people/arbeitszeiten.h"
#include "main/people/inhaber.h"
#include "main/people/mitarbeiter_anmeldung.h"
#include "main/people/personen_db.h"
#include "main/people/pws_pruefen.h"
#include "main/people/pws_tabelle.h"
#include "main/schema/feldlaengen.h"
#include "main/schema/pruef_module.h"
#include "platform/forms/recordsetsource.h"
#include "platform/text/vb.h"

#include <QCalendarWidget>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QUuid>
#include <utility>

namespace people {

namespace {

// Holds the hooks the surrounding program plugs in. The static is created on the first call and
// starts with nothing set, so each use in this code tests a hook before calling it.
MitarbeiterverwaltungUmgebung &maw_umgebung()
{
    static MitarbeiterverwaltungUmgebung u;
    return u;
}

// Key as well as object name: the task hooks and the target of the open-file dialog are registered
// and removed under it, so both ends must use the same text.
const QString maw_fenstername = QStringLiteral("MitarbeiterVerwaltung");
const QString maw_titel = QStringLiteral("Mitarbeiter Verwaltung");
// The three values of Datensatz_Status. They are compared as whole strings, so a state must be
// assigned from these constants and not from a literal typed again.
const QString maw_ruhe = QStringLiteral("RUHE");
const QString maw_neu = QStringLiteral("NEU");
const QString maw_bearbeiten = QStringLiteral("BEARBEITEN");

// The password column of a field of pwtxtFields; "" for fields 0 and 15.
QString maw_kennwortspalte_von(int index)
{
    // Linear search in the password table. Callers take an empty result to mean "this field has no
    // password" and skip the field.
    for (const Kennwortspalte &k : kennwortspalten())
        if (k.feld == index)
            return QLatin1String(k.spalte);
    return {};
}

// Date field shared by the search, the birth date and the working times. Parent ownership applies:
// the page deletes it.
QDateEdit *maw_datumsfeld(QWidget *eltern, const QString &name, const QRect &platz)
{
    auto *d = new QDateEdit(eltern);
    d->setObjectName(name);
    // Needed for more than looks: without the popup, Qt's calendarWidget() returns null, and
    // verdrahten connects to that calendar for the birth date and the working times.
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setGeometry(platz);
    return d;
}

// The label belongs to its parent, so callers can ignore the returned pointer.
QLabel *maw_beschriftung(QWidget *eltern, const QString &text, const QRect &platz)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(platz);
    return l;
}

} // namespace

// Replaces the whole set at once: a hook left empty in u is switched off, even if it was set
// before. The task manager, skin and table hooks are read in Form_Load, so set them before the
// window loads.
void mitarbeiterverwaltung_umgebung_setzen(MitarbeiterverwaltungUmgebung u)
{
    maw_umgebung() = std::move(u);
}

// raise() follows Show() so that the window ends up on top of its siblings instead of staying
// behind them.
MitarbeiterVerwaltung *mitarbeiterverwaltung_oeffnen()
{
    auto *fenster = forms::instance<MitarbeiterVerwaltung>();
    fenster->Show();
    fenster->container()->raise();
    return fenster;
}

} // namespace people

// Creates the frame of the window here and the contents of the tabs in seiten_aufbauen. The order
// in the body matters: pages first, then the length limits and the wiring, which both reach into
// widgets the pages create, and last the locks that put the window into its resting state.
MitarbeiterVerwaltung::MitarbeiterVerwaltung()
    : Menu_oben(new QLabel(this))
    , cmd_neu_DS(new QPushButton(QStringLiteral("neu"), this))
    , cmd_bearbeite_DS(new QPushButton(QStringLiteral("ändern"), this))
    , cmd_loesche_DS(new QPushButton(QStringLiteral("löschen"), this))
    , cmd_SPEICHERN(new QPushButton(QStringLiteral("Speichern"), this))
    , cmd_bearbeiten_ABBRUCH(new QPushButton(QStringLiteral("Abbruch"), this))
    , ID_Nummer(new QLabel(QStringLiteral("0000"), this))
    , SSTab1(new QTabWidget(this))
    , txtFields(this, QStringLiteral("txtFields"))
    , cmd_anrufen(this, QStringLiteral("cmd_anrufen"))
    , txt_Zeit_von(this, QStringLiteral("txt_Zeit_von"))
    , txt_Zeit_bis(this, QStringLiteral("txt_Zeit_bis"))
    , pwtxtFields(this, QStringLiteral("pwtxtFields"))
    , cmd_pw_entfernen(this, QStringLiteral("cmd_pw_entfernen"))
{
    setObjectName(people::maw_fenstername);
    setWindowTitle(people::maw_titel);
    resize(forms::twips(12825), forms::twips(9200));

    Menu_oben->setObjectName(QStringLiteral("Menu_oben"));
    Menu_oben->setGeometry(forms::twipsRect(0, 0, 12825, 600));
    Menu_oben->setScaledContents(true);
    // Sends the banner to the bottom of the stacking order so that it cannot cover the buttons
    // placed over it.
    Menu_oben->lower();
    const std::pair<QPushButton *, const char *> knoepfe[] = {
        {cmd_neu_DS, "cmd_neu_DS"},
        {cmd_bearbeite_DS, "cmd_bearbeite_DS"},
        {cmd_loesche_DS, "cmd_loesche_DS"},
        {cmd_SPEICHERN, "cmd_SPEICHERN"},
        {cmd_bearbeiten_ABBRUCH, "cmd_bearbeiten_ABBRUCH"}};
    // Left edge of the next button, in twips. Five buttons in steps of 1200 sit at 120, 1320,
    // 2520, 3720 and 4920; the loop leaves 6120, so the ID label starts at 6720. A sixth button
    // would push the label along by itself.
    int links = 120;
    for (const auto &[knopf, name] : knoepfe) {
        knopf->setObjectName(QLatin1String(name));
        knopf->setGeometry(forms::twipsRect(links, 120, 1100, 375));
        links += 1200;
    }
    ID_Nummer->setObjectName(QStringLiteral("ID_Nummer"));
    ID_Nummer->setGeometry(forms::twipsRect(links + 600, 160, 1000, 300));
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(forms::twipsRect(120, 720, 12400, 7900));

    seiten_aufbauen();
    // Ties each text field to the column it is stored in. An index in mitarbeiterfelder() must
    // have a field in txtFields by now, which is why this follows seiten_aufbauen.
    for (const people::Mitarbeiterfeld &f : people::mitarbeiterfelder())
        schema::feld_begrenzen(txtFields(f.index), pruef_DB_Mitarbeiter::tabellen(),
                               QStringLiteral("Mitarbeiter"), QLatin1String(f.spalte));
    verdrahten();

    // Resting state of the design.
    textfelder_sperre_setzen();
    schaltflaechen_sperre_setzen();
    // The enabled state of this button is also read as a flag: SSTab1_Click does nothing while
    // saving is possible.
    cmd_SPEICHERN->setEnabled(false);
    cmd_bearbeiten_ABBRUCH->setEnabled(false);
    // Also gives the show/hide button its first caption and colour, as it is created without
    // either.
    kennwortanzeige_setzen(false);
}

MitarbeiterVerwaltung::~MitarbeiterVerwaltung() = default;

// Places a caption and, 2050 twips to its right, an input field: with links = 240 the field starts
// at 2290. The index is the field's identity in loading, saving and the snapshot for cancel, so it
// has to match the numbers in people::ma_feld and mitarbeiterfelder(). The field is returned so
// that callers can add a tooltip or an echo mode.
QLineEdit *MitarbeiterVerwaltung::feld_anlegen(QWidget *seite, int index, int links, int oben,
                                               int breite, const QString &text)
{
    people::maw_beschriftung(seite, text, forms::twipsRect(links, oben, 2000, 300));
    auto *f = txtFields.add(index, new QLineEdit(seite));
    f->setGeometry(forms::twipsRect(links + 2050, oben, breite, 300));
    return f;
}

// Creates the six tabs and fills them in turn.
void MitarbeiterVerwaltung::seiten_aufbauen()
{
    // The position here is the tab number tested elsewhere: "neu" jumps to 1, a save returns to 0,
    // 4 loads the working times and 5 asks for the password right. Moving an entry means changing
    // those numbers and the seiten[] indices too.
    const QStringList reiter = {
        QStringLiteral("Liste"),         QStringLiteral("Adresse"),
        QStringLiteral("Online Daten"),  QStringLiteral("Kontodaten"),
        QStringLiteral("Arbeitszeiten"), QStringLiteral("Rechte/Kennwörter")};
    QWidget *seiten[6];
    for (int i = 0; i < 6; ++i) {
        // Created without a parent on purpose: addTab takes the page over and the tab widget
        // deletes it.
        seiten[i] = new QWidget;
        SSTab1->addTab(seiten[i], reiter.at(i));
    }
    listenseite_aufbauen(seiten[0]);
    adresse_aufbauen(seiten[1]);

    // The indices on these pages have gaps and are out of sequence because they name database
    // fields, not positions. Screen order comes from the coordinates alone.
    feld_anlegen(seiten[2], 27, 240, 240, 3000, QStringLiteral("IP Adresse"));
    feld_anlegen(seiten[2], 28, 240, 640, 3000, QStringLiteral("Rechnername"));
    feld_anlegen(seiten[2], 29, 240, 1040, 3000, QStringLiteral("Login Name"));
    feld_anlegen(seiten[2], 30, 240, 1440, 3000, QStringLiteral("Login PW"))
        ->setEchoMode(QLineEdit::Password);
    feld_anlegen(seiten[2], 31, 240, 1840, 3000, QStringLiteral("Status"));

    feld_anlegen(seiten[3], 37, 240, 240, 3000, QStringLiteral("Bankname"));
    feld_anlegen(seiten[3], 40, 240, 640, 3000, QStringLiteral("Kto_Inhaber"));
    feld_anlegen(seiten[3], 38, 240, 1040, 3000, QStringLiteral("KTO"));
    feld_anlegen(seiten[3], 39, 240, 1440, 3000, QStringLiteral("BLZ"));

    arbeitszeitseite_aufbauen(seiten[4]);
    kennwortseite_aufbauen(seiten[5]);
}

// Builds the address tab. Helpers such as the title box, the calendar and the colour button sit at
// 3900, just right of the short fields, which end at 240 + 2050 + 1500 = 3790. They write into the
// text field next to them; saving reads the text field, not the helper.
void MitarbeiterVerwaltung::adresse_aufbauen(QWidget *seite)
{
    feld_anlegen(seite, 0, 240, 240, 1500, QStringLiteral("Mitarbeiter Nummer"));
    feld_anlegen(seite, 1, 240, 640, 1500, QStringLiteral("Anrede"));
    Combo_Anrede = new forms::ComboBox(seite);
    Combo_Anrede->setObjectName(QStringLiteral("Combo_Anrede"));
    Combo_Anrede->setGeometry(forms::twipsRect(3900, 640, 1500, 300));
    for (const char *a : {"Herr", "Frau", "Firma", "Fa.", "Familie"})
        Combo_Anrede->AddItem(QString::fromUtf8(a));
    feld_anlegen(seite, 2, 240, 1040, 3000, QStringLiteral("Name"));
    feld_anlegen(seite, 3, 240, 1440, 3000, QStringLiteral("Strasse"));
    feld_anlegen(seite, 4, 240, 1840, 3000, QStringLiteral("Ort"));
    feld_anlegen(seite, 41, 240, 2240, 3000, QStringLiteral("Bundesland"));
    feld_anlegen(seite, 42, 240, 2640, 3000, QStringLiteral("Land"));
    feld_anlegen(seite, 5, 240, 3040, 2600, QStringLiteral("Telefon 1"));
    feld_anlegen(seite, 6, 240, 3440, 2600, QStringLiteral("Telefon 2"));
    feld_anlegen(seite, 7, 240, 3840, 2600, QStringLiteral("mobil"));
    // One dial button per phone field, on the same rows: 3040, 3440 and 3840. The indices 1 to 3
    // are what cmd_anrufen_Click turns into a field, so they are not free to change.
    for (int i = 1; i <= 3; ++i) {
        auto *k = cmd_anrufen.add(i, new QPushButton(QStringLiteral("☎"), seite));
        k->setGeometry(forms::twipsRect(4950, 3040 + (i - 1) * 400, 350, 300));
    }
    feld_anlegen(seite, 8, 240, 4240, 3000, QStringLiteral("Fax"));
    feld_anlegen(seite, 9, 240, 4640, 3000, QStringLiteral("E-Mail"));
    feld_anlegen(seite, 13, 240, 5040, 1500, QStringLiteral("Geburtsdatum"));
    DTPicker_Geburtsdatum = people::maw_datumsfeld(seite, QStringLiteral("DTPicker_Geburtsdatum"),
                                                   forms::twipsRect(3900, 5040, 1600, 300));
    feld_anlegen(seite, 47, 240, 5440, 3000, QStringLiteral("Bediener Kurzname"));
    feld_anlegen(seite, 46, 240, 5840, 1500, QStringLiteral("Bediener Farbe"));
    Bedfarbe_waehlen = new QPushButton(QStringLiteral("..."), seite);
    Bedfarbe_waehlen->setObjectName(QStringLiteral("Bedfarbe_waehlen"));
    Bedfarbe_waehlen->setToolTip(QStringLiteral("Textfarbe ändern"));
    Bedfarbe_waehlen->setGeometry(forms::twipsRect(3900, 5840, 400, 300));

    people::maw_beschriftung(seite, QStringLiteral("Mitarbeiter Foto"),
                             forms::twipsRect(7000, 240, 3000, 300));
    Bild1 = new QLabel(seite);
    Bild1->setObjectName(QStringLiteral("Bild1"));
    Bild1->setGeometry(forms::twipsRect(7000, 600, 3000, 3600));
    Bild1->setFrameShape(QFrame::Box);
    // A QLabel has no click signal, so the click on the photo is picked up in eventFilter.
    Bild1->installEventFilter(this);
    cmd_suche_Bild = new QPushButton(QStringLiteral("Bild..."), seite);
    cmd_suche_Bild->setObjectName(QStringLiteral("cmd_suche_Bild"));
    cmd_suche_Bild->setToolTip(QStringLiteral("Bild einfügen..."));
    cmd_suche_Bild->setGeometry(forms::twipsRect(7000, 4300, 1200, 375));
    // Added directly instead of through feld_anlegen because it stands under the photo without a
    // caption of its own. It is still a normal text field for loading, saving and locking.
    auto *pfad = txtFields.add(45, new QLineEdit(seite));
    pfad->setGeometry(forms::twipsRect(7000, 4800, 4000, 300));
}

// Builds the list tab and the three record sources the window uses. The search controls share one
// container, which lets masteruser_pruefen hide them together for an operator who may see only
// himself.
void MitarbeiterVerwaltung::listenseite_aufbauen(QWidget *seite)
{
    Picture_SUCHE_EINGRENZEN = new QWidget(seite);
    Picture_SUCHE_EINGRENZEN->setObjectName(QStringLiteral("Picture_SUCHE_EINGRENZEN"));
    Picture_SUCHE_EINGRENZEN->setGeometry(forms::twipsRect(120, 120, 12000, 800));
    QWidget *p = Picture_SUCHE_EINGRENZEN;
    people::maw_beschriftung(p, QStringLiteral("Suchwort"), forms::twipsRect(0, 0, 2400, 300));
    txt_Suchstring = new QLineEdit(p);
    txt_Suchstring->setObjectName(QStringLiteral("txt_Suchstring"));
    txt_Suchstring->setGeometry(forms::twipsRect(0, 320, 2400, 300));
    people::maw_beschriftung(p, QStringLiteral("Feld"), forms::twipsRect(2550, 0, 1800, 300));
    Combo_suche_in_Spalte = new forms::ComboBox(p);
    Combo_suche_in_Spalte->setObjectName(QStringLiteral("Combo_suche_in_Spalte"));
    Combo_suche_in_Spalte->setGeometry(forms::twipsRect(2550, 320, 1800, 300));
    people::maw_beschriftung(p, QStringLiteral("Datum eingrenzen"),
                             forms::twipsRect(4500, 0, 1800, 300));
    Combo_suche_nach_Datum = new forms::ComboBox(p);
    Combo_suche_nach_Datum->setObjectName(QStringLiteral("Combo_suche_nach_Datum"));
    Combo_suche_nach_Datum->setGeometry(forms::twipsRect(4500, 320, 1800, 300));
    txt_DATUM_von = people::maw_datumsfeld(p, QStringLiteral("txt_DATUM_von"),
                                           forms::twipsRect(6450, 320, 1600, 300));
    txt_DATUM_bis = people::maw_datumsfeld(p, QStringLiteral("txt_DATUM_bis"),
                                           forms::twipsRect(8150, 320, 1600, 300));

    // A bare tab bar without pages: its index selects a set of columns for the one grid below,
    // both in the query and in the column widths.
    SSTab1_Ansicht = new QTabBar(seite);
    SSTab1_Ansicht->setObjectName(QStringLiteral("SSTab1_Ansicht"));
    SSTab1_Ansicht->setGeometry(forms::twipsRect(120, 1000, 6000, 360));
    for (const char *a : {"Adresse", "Telefon", "Daten", "Online", "Bank"})
        SSTab1_Ansicht->addTab(QLatin1String(a));
    grdDataGrid = new forms::DataGrid(seite);
    grdDataGrid->setObjectName(QStringLiteral("grdDataGrid"));
    grdDataGrid->setGeometry(forms::twipsRect(120, 1400, 12000, 5600));
    Command_zurueck = new QPushButton(QStringLiteral("<"), seite);
    Command_zurueck->setObjectName(QStringLiteral("Command_zurueck"));
    Command_zurueck->setGeometry(forms::twipsRect(120, 7100, 500, 375));
    Command_weiter = new QPushButton(QStringLiteral(">"), seite);
    Command_weiter->setObjectName(QStringLiteral("Command_weiter"));
    Command_weiter->setGeometry(forms::twipsRect(700, 7100, 500, 375));

    // The sources start empty and belong to the window. The list source must exist before
    // verdrahten connects to it. The working time source is not attached to a grid yet, since that
    // grid is made later; arbeitszeiten_laden attaches it when there are rows.
    listenquelle_ = new forms::RecordsetSource({}, this);
    grdDataGrid->setRecordSource(listenquelle_);
    datensatzquelle_ = new forms::RecordsetSource({}, this);
    arbeitszeitquelle_ = new forms::RecordsetSource({}, this);
}

// Builds the working time tab: the weekly hours, a from/to range with hour and minute fields, and
// the grid of logins with its sum.
void MitarbeiterVerwaltung::arbeitszeitseite_aufbauen(QWidget *seite)
{
    feld_anlegen(seite, 10, 240, 240, 1000, QStringLiteral("Arbeitszeit pro Woche"))
        ->setToolTip(QStringLiteral("hier wird die maximale Stundenzahl des MA pro Woche "
                                    "eingetragen die vereibart wurde."));
    people::maw_beschriftung(seite, QStringLiteral("Beginn:"),
                             forms::twipsRect(240, 700, 800, 300));
    txt_DATUM_MA_ARBEITSZEIT_von =
        people::maw_datumsfeld(seite, QStringLiteral("txt_DATUM_MA_ARBEITSZEIT_von"),
                               forms::twipsRect(1100, 700, 1600, 300));
    people::maw_beschriftung(seite, QStringLiteral("Ende:"), forms::twipsRect(4400, 700, 800, 300));
    txt_DATUM_MA_ARBEITSZEIT_bis =
        people::maw_datumsfeld(seite, QStringLiteral("txt_DATUM_MA_ARBEITSZEIT_bis"),
                               forms::twipsRect(5200, 700, 1600, 300));
    // For each end of the range, the x position of the hour field and its default hour. Index 0 is
    // the hour and index 1 the minute, 450 twips further right. The defaults come out as 00:00 at
    // 2800/3250 and 23:59 at 6900/7350, a full day.
    const std::pair<forms::ControlArray<QLineEdit> *, std::pair<int, const char *>> zeiten[] = {
        {&txt_Zeit_von, {2800, "00"}}, {&txt_Zeit_bis, {6900, "23"}}};
    for (const auto &[feld, art] : zeiten) {
        for (int i = 0; i < 2; ++i) {
            auto *z = feld->add(i, new QLineEdit(seite));
            z->setGeometry(forms::twipsRect(art.first + i * 450, 700, 400, 300));
            z->setText(i == 0 ? QLatin1String(art.second)
                              : QLatin1String(feld == &txt_Zeit_von ? "00" : "59"));
            // eventFilter recognises these fields by the object name prefix "txt_Zeit_", so
            // renaming the two arrays would stop the reload after a change.
            z->installEventFilter(this);
        }
    }
    people::maw_beschriftung(seite,
                             QStringLiteral(" angemeldete Login Zeites des aktuellen Mitarbeiter"),
                             forms::twipsRect(240, 1150, 6000, 300));
    Grid_MA_Login = new forms::DataGrid(seite);
    Grid_MA_Login->setObjectName(QStringLiteral("Grid_MA_Login"));
    Grid_MA_Login->setGeometry(forms::twipsRect(240, 1500, 11800, 5000));
    people::maw_beschriftung(seite, QStringLiteral("Summe Session Time aktuelle Anzeige:"),
                             forms::twipsRect(240, 6600, 3500, 300));
    label_sum_session_time = new QLabel(QStringLiteral("00:00:00"), seite);
    label_sum_session_time->setObjectName(QStringLiteral("label_sum_session_time"));
    label_sum_session_time->setGeometry(forms::twipsRect(3800, 6600, 1500, 300));
    people::maw_beschriftung(seite, QStringLiteral("Letzter Login:"),
                             forms::twipsRect(5600, 6600, 1500, 300));
    lbl_last_ma_login = new QLabel(QStringLiteral("-"), seite);
    lbl_last_ma_login->setObjectName(QStringLiteral("lbl_last_ma_login"));
    lbl_last_ma_login->setGeometry(forms::twipsRect(7100, 6600, 2500, 300));
}

// Builds the password tab: the right to manage employees, the nested tabs with one row per
// password and the buttons for saving, showing and handing over ownership.
void MitarbeiterVerwaltung::kennwortseite_aufbauen(QWidget *seite)
{
    people::maw_beschriftung(seite, QStringLiteral("Mitarbeiter"),
                             forms::twipsRect(240, 120, 1200, 300));
    lbl_Mitarbeiter = new QLabel(QStringLiteral("--"), seite);
    lbl_Mitarbeiter->setObjectName(QStringLiteral("lbl_Mitarbeiter"));
    lbl_Mitarbeiter->setGeometry(forms::twipsRect(1500, 120, 3000, 300));
    people::maw_beschriftung(seite, QStringLiteral("Mandant(Firma):"),
                             forms::twipsRect(4700, 120, 1500, 300));
    lbl_Mandant_Name = new QLabel(QStringLiteral("Mandant"), seite);
    lbl_Mandant_Name->setObjectName(QStringLiteral("lbl_Mandant_Name"));
    lbl_Mandant_Name->setGeometry(forms::twipsRect(6250, 120, 3000, 300));

    people::maw_beschriftung(
        seite,
        QStringLiteral("Mitarbeiter darf weitere Mitarbeiter anlegen, löschen und deren "
                       "Kennwörter verwalten"),
        forms::twipsRect(240, 520, 7000, 300));
    Combo_MA_setrights = new forms::ComboBox(seite);
    Combo_MA_setrights->setObjectName(QStringLiteral("Combo_MA_setrights"));
    Combo_MA_setrights->setGeometry(forms::twipsRect(7300, 520, 900, 300));
    Combo_MA_setrights->AddItem(QStringLiteral("ja"));
    Combo_MA_setrights->AddItem(QStringLiteral("nein"));
    auto *master = txtFields.add(11, new QLineEdit(seite));
    master->setGeometry(forms::twipsRect(8300, 520, 700, 300));

    SSTab_passwort_art = new QTabWidget(seite);
    SSTab_passwort_art->setObjectName(QStringLiteral("SSTab_passwort_art"));
    SSTab_passwort_art->setGeometry(forms::twipsRect(240, 1000, 8000, 4200));
    // Groups the password fields by topic. Together with 19, 0 and 15 below, the numbers 0 to 25
    // are each used once. They are the keys of kennwortspalten(), where caption and column come
    // from; a number listed twice would be added to the control array twice.
    const std::vector<std::pair<QString, std::vector<int>>> seiten = {
        {QStringLiteral("Verkauf und Abwicklung"), {1, 2, 3, 4, 5, 20}},
        {QStringLiteral("Verwaltung"), {6, 7, 13, 16, 22}},
        {QStringLiteral("Lager und Kunden verwalten"), {23, 24, 11, 12, 14, 18}},
        {QStringLiteral("Firmenstamm und Programmsteuerung"), {25, 17, 21, 8, 9, 10}}};
    // Makes one row: caption, input field and a remove button under the same index. The shared
    // index is what lets the click on "entfernen" find its field and column.
    auto kennwortfeld = [this](QWidget *eltern, int index, int oben, const QString &text) {
        people::maw_beschriftung(eltern, text, forms::twipsRect(120, oben, 3200, 300));
        auto *f = pwtxtFields.add(index, new QLineEdit(eltern));
        f->setGeometry(forms::twipsRect(3400, oben, 2400, 300));
        f->setMaxLength(50);
        f->installEventFilter(this); // typing into a locked field is answered
        // Empty, this right keeps the database tools closed; the field says so.
        for (const people::Kennwortspalte &k : people::kennwortspalten())
            if (k.feld == index && pws_pruefen::ist_werkzeugrecht(QString::fromUtf8(k.spalte)))
                f->setToolTip(pws_pruefen::werkzeugrecht_ohne_kennwort_text());
        auto *weg =
            cmd_pw_entfernen.add(index, new QPushButton(QStringLiteral("entfernen"), eltern));
        weg->setToolTip(QStringLiteral("Kennwort entfernen"));
        weg->setGeometry(forms::twipsRect(5900, oben, 1200, 300));
    };
    for (const auto &[name, felder] : seiten) {
        auto *s = new QWidget;
        SSTab_passwort_art->addTab(s, name);
        people::maw_beschriftung(s, QStringLiteral("Passwort"),
                                 forms::twipsRect(3400, 80, 2400, 300));
        // Rows start below the heading and advance by 400, so six entries end with a row at 2440.
        int oben = 440;
        for (int index : felder) {
            QString text;
            for (const people::Kennwortspalte &k : people::kennwortspalten())
                if (k.feld == index)
                    text = QString::fromUtf8(k.beschriftung);
            kennwortfeld(s, index, oben, text);
            oben += 400;
        }
    }
    // The login password sits on the page itself, below the nested tabs, which end at 1000 + 4200
    // = 5200. It therefore stays visible whichever topic is open.
    kennwortfeld(seite, 19, 5400, QStringLiteral("Mitarbeiter Login Passwort"));
    // Fields without a password column, kept for their indices.
    for (int index : {0, 15})
        pwtxtFields.add(index, new QLineEdit(seite))->hide();

    save_PWs = new QPushButton(QStringLiteral("Speichern"), seite);
    save_PWs->setObjectName(QStringLiteral("save_PWs"));
    save_PWs->setToolTip(QStringLiteral("Passwörter für diesen Mitarbeiter speichern"));
    save_PWs->setGeometry(forms::twipsRect(8500, 1000, 1500, 375));
    cmd_pw_ent_verschluesseln = new QPushButton(seite);
    cmd_pw_ent_verschluesseln->setObjectName(QStringLiteral("cmd_pw_ent_verschluesseln"));
    cmd_pw_ent_verschluesseln->setGeometry(forms::twipsRect(8500, 1500, 1500, 375));
    cmd_inhaber_uebergeben = new QPushButton(QStringLiteral("zum Inhaber"), seite);
    cmd_inhaber_uebergeben->setObjectName(QStringLiteral("cmd_inhaber_uebergeben"));
    cmd_inhaber_uebergeben->setToolTip(
        QStringLiteral("Die Rolle des Inhabers der Datenbank an diesen Mitarbeiter übergeben "
                       "(Ihr und sein Anmeldekennwort werden abgefragt)"));
    cmd_inhaber_uebergeben->setGeometry(forms::twipsRect(8500, 2300, 1500, 375));
}

// Connects the widgets to their handlers. It runs once, from the constructor, after the pages
// exist. From then on filling a box can trigger a handler, which is why Form_Load blocks signals
// while it sets the start values.
void MitarbeiterVerwaltung::verdrahten()
{
    forms::onClick(cmd_neu_DS, this, [this] { cmd_neu_DS_Click(); });
    forms::onClick(cmd_bearbeite_DS, this, [this] { cmd_bearbeite_DS_Click(); });
    forms::onClick(cmd_loesche_DS, this, [this] { cmd_loesche_DS_Click(); });
    forms::onClick(cmd_SPEICHERN, this, [this] { cmd_SPEICHERN_Click(); });
    forms::onClick(cmd_bearbeiten_ABBRUCH, this, [this] { cmd_bearbeiten_ABBRUCH_Click(); });
    forms::onClick(cmd_suche_Bild, this, [this] { cmd_suche_Bild_Click(); });
    forms::onClick(Bedfarbe_waehlen, this, [this] { Bedfarbe_waehlen_Click(); });
    cmd_anrufen.on(&QPushButton::clicked, this, [this](int index) { cmd_anrufen_Click(index); });
    // The text field is the value that gets saved; the box is just a way to fill it. Without a
    // selection nothing is copied, so clearing the box does not erase the stored title.
    forms::onClick(Combo_Anrede, this, [this] {
        if (Combo_Anrede->ListIndex() >= 0)
            txtFields(people::ma_feld::Anrede)->setText(Combo_Anrede->currentText());
    });
    // Listens to a click in the calendar and not to a change of date. Form_Load sets this picker
    // to today, and that must not put today into the birth date field.
    forms::on(DTPicker_Geburtsdatum->calendarWidget(), &QCalendarWidget::clicked, this,
              [this](const QDate &datum) {
                  txtFields(people::ma_feld::Geburtsdatum)->setText(text::dateText(datum));
              });
    forms::onClick(Combo_MA_setrights, this, [this] {
        if (Combo_MA_setrights->ListIndex() >= 0)
            txtFields(people::ma_feld::MASTERUSER)->setText(Combo_MA_setrights->currentText());
    });
    // The box shows what the field holds (loaded, restored, cleared): never a choice left over
    // from another employee. A stored value other than "ja" or "nein" leaves it empty.
    forms::onChange(txtFields(people::ma_feld::MASTERUSER), this, [this] {
        // Stops the echo: selecting an entry would run the handler above and write the entry back
        // into the field. The match ignores case, so a stored "Ja" selects "ja", and without the
        // blocker merely showing the record would change its text.
        const QSignalBlocker still(Combo_MA_setrights);
        Combo_MA_setrights->setListIndex(Combo_MA_setrights->findText(
            txtFields(people::ma_feld::MASTERUSER)->text().trimmed(), Qt::MatchFixedString));
    });

    Check_Textformat::zahlenfilter_setzen(txtFields(people::ma_feld::Mitarbeiter_NR), true,
                                          QString());
    Check_Textformat::zahlenfilter_setzen(txtFields(people::ma_feld::Woche_Arbeitszeit), true,
                                          QString());
    txtFields.on(&QLineEdit::returnPressed, this, [] { Public::enter_als_tab(13); });
    forms::onChange(txtFields(people::ma_feld::Bild1), this, [this] { bild_anzeigen(); });

    // List
    forms::onChange(txt_Suchstring, this, [this] { mitarbeiterliste_laden(); });
    forms::onClick(Combo_suche_in_Spalte, this, [this] {
        // The view goes back to the first set before loading, because the query and the column
        // widths both read its index.
        SSTab1_Ansicht->setCurrentIndex(0);
        mitarbeiterliste_laden();
    });
    forms::onClick(Combo_suche_nach_Datum, this, [this] { mitarbeiterliste_laden(); });
    forms::on(txt_DATUM_von, &QDateEdit::dateChanged, this, [this] { mitarbeiterliste_laden(); });
    forms::on(txt_DATUM_bis, &QDateEdit::dateChanged, this, [this] { mitarbeiterliste_laden(); });
    forms::onClick(SSTab1_Ansicht, this, [this] { mitarbeiterliste_laden(); });
    forms::on(listenquelle_.data(), &forms::RecordSource::positionChanged, this, [this] {
        // While a record is being entered, a move in the list must not load another employee over
        // the input.
        if (Datensatz_Status == people::maw_ruhe)
            datensatz_anzeigen(false);
    });
    forms::on(grdDataGrid, &forms::DataGrid::DblClick, this, [this] { datensatz_anzeigen(true); });
    // Connected directly because the handler writes to the key by reference: setting it to 0 marks
    // it as used up. A lower-case d is the one key that deletes; a capital D is left alone. The
    // question in cmd_loesche_DS_Click still stands between the key and the deletion.
    QObject::connect(grdDataGrid, &forms::DataGrid::KeyPress, this, [this](int &taste) {
        if (taste != 'd')
            return;
        taste = 0;
        forms::guarded(forms::moduleOf(this), [this] { cmd_loesche_DS_Click(); });
    });
    forms::onClick(Command_weiter, this, [this] { Command_weiter_Click(); });
    forms::onClick(Command_zurueck, this, [this] { Command_zurueck_Click(); });
    // Passes on the tab that was open before, which SSTab1_Click needs to go back when the
    // password tab cannot be opened.
    forms::onClick(SSTab1, this, [this](int vorher) { SSTab1_Click(vorher); });

    // Working times
    for (QDateEdit *d : {txt_DATUM_MA_ARBEITSZEIT_von, txt_DATUM_MA_ARBEITSZEIT_bis})
        forms::on(d->calendarWidget(), &QCalendarWidget::clicked, this,
                  [this] { arbeitszeiten_laden(); });

    // Passwords
    forms::onClick(save_PWs, this, [this] {
        // Without a field open for input there is nothing to save: the tab says what to press.
        if (kennwortsperre(19) != people::Kennwortverwaltung::Sperre::Keine)
            kennwortsperre_melden(19);
        else
            kennwoerter_speichern();
    });
    forms::onClick(cmd_pw_ent_verschluesseln, this, [this] { cmd_pw_ent_verschluesseln_Click(); });
    forms::onClick(cmd_inhaber_uebergeben, this, [this] { cmd_inhaber_uebergeben_Click(); });
    cmd_pw_entfernen.on(&QPushButton::clicked, this, [this](int index) {
        const QString spalte = people::maw_kennwortspalte_von(index);
        // A locked field means this password may not be changed now. The button can be enabled all
        // the same, because it follows the employee and the edit state and not the lock of the
        // single field.
        if (spalte.isEmpty() || pwtxtFields(index)->isReadOnly())
            return;
        // Only noted in kennwoerter_ here. The change is written by kennwoerter_speichern and
        // dropped by "Abbruch".
        kennwoerter_.entfernen(spalte);
        // Text left in the field would be taken as a new password at the next save and undo the
        // removal.
        pwtxtFields(index)->clear();
        kennwortfelder_zeigen();
    });
}

// Handles three things that have no signal here: typing into a locked password field, a click on
// the photo and changes in the time fields. Apart from keys swallowed for a locked field, events
// go on to the base class.
bool MitarbeiterVerwaltung::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *taste = static_cast<QKeyEvent *>(event);
        // Paste is tested separately because Ctrl+V carries no printable text. Tab, arrows and
        // similar keys do not count as typing, so moving through locked fields brings up no
        // message.
        const bool tippt = taste->matches(QKeySequence::Paste)
            || (!taste->text().isEmpty() && taste->text().at(0).isPrint());
        for (int i : pwtxtFields.indices()) {
            if (!tippt || watched != pwtxtFields(i) || !pwtxtFields(i)->isReadOnly())
                continue;
            // Told once until the lock changes: the keys that follow go nowhere either.
            if (!sperrhinweis_gezeigt_) {
                sperrhinweis_gezeigt_ = true;
                forms::guarded(forms::moduleOf(this), [this, i] { kennwortsperre_melden(i); });
            }
            // Consumes the key, also when the hint has been shown already, so nothing further
            // handles it.
            return true;
        }
    }
    if (watched == Bild1 && event->type() == QEvent::MouseButtonRelease) {
        forms::guarded(forms::moduleOf(this), [this] { Bild1_Click(); });
    } else if ((event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease)
               && watched->objectName().startsWith(QLatin1String("txt_Zeit_"))) {
        // Reacts to the release, not the press, because by then the field already contains the new
        // digit. The range is thus recalculated after each key and after each mouse click in a
        // time field.
        forms::guarded(forms::moduleOf(this), [this] { arbeitszeiten_laden(); });
    }
    return forms::Form::eventFilter(watched, event);
}

// Fills the window in a fixed order: start values with signals blocked, the table hook, the
// resting state, the operator's rights, then one load of the list and the jump to the operator's
// own record.
void MitarbeiterVerwaltung::Form_Load()
{
    if (people::maw_umgebung().taskmanager)
        people::maw_umgebung().taskmanager(people::maw_fenstername);
    const QDate heute = QDate::currentDate();
    {
        // Each of these widgets would otherwise react to its start value, loading the list several
        // times with half-set search criteria. The blockers end with this scope, before the single
        // real load below.
        const QSignalBlocker b1(txt_DATUM_von), b2(txt_DATUM_bis), b3(txt_DATUM_MA_ARBEITSZEIT_von),
            b4(txt_DATUM_MA_ARBEITSZEIT_bis), b5(Combo_suche_in_Spalte), b6(Combo_suche_nach_Datum),
            b7(SSTab1);
        DTPicker_Geburtsdatum->setDate(heute);
        if (people::maw_umgebung().skin)
            Public::bild_einpassen(
                Menu_oben,
                people::maw_umgebung().skin() + QStringLiteral("vexa_background_menu.jpg"), true);
        SSTab1->setCurrentIndex(0);
        txt_DATUM_von->setDate(heute);
        txt_DATUM_MA_ARBEITSZEIT_von->setDate(heute);
        txt_DATUM_bis->setDate(heute.addDays(1));
        txt_DATUM_MA_ARBEITSZEIT_bis->setDate(heute.addDays(1));

        for (const QString &s : people::mitarbeiter_suchspalten())
            Combo_suche_in_Spalte->AddItem(s);
        const QString gespeichert = Public::config_ini_lesen(
            QStringLiteral("Mitarbeiterverwaltung"), QStringLiteral("Combo_suche_in_Spalte"));
        // The search column used last comes from the configuration. If it is absent or no longer
        // offered, findText gives -1 and the first column is taken.
        const int gefunden = Combo_suche_in_Spalte->findText(gespeichert, Qt::MatchFixedString);
        Combo_suche_in_Spalte->setListIndex(gefunden >= 0 ? gefunden : 0);
        // The empty first entry passes an empty date column to the query, the state in which no
        // date column has been chosen.
        Combo_suche_nach_Datum->AddItem(QString());
        for (const QString &s : people::mitarbeiter_datumspalten())
            Combo_suche_nach_Datum->AddItem(s);
    }
    if (people::maw_umgebung().tabellen_pruefen)
        people::maw_umgebung().tabellen_pruefen();
    // Has to come before the list load: mitarbeiterliste_laden returns at once in any state other
    // than RUHE.
    Datensatz_Status = people::maw_ruhe;

    // The dialog delivers the chosen path through this callback, which cmd_suche_Bild_Click relies
    // on. The QPointer turns null when the window is destroyed, so a late result is dropped
    // instead of reaching a deleted object.
    Public::dateiziel_registrieren(
        Public::Dateidialog::Oeffnen, people::maw_fenstername,
        {[self = QPointer<MitarbeiterVerwaltung>(this)](const QString &p) {
             if (self)
                 self->txtFields(people::ma_feld::Bild1)->setText(p);
         },
         {}});
    // Decides Masteruser_Wert, which the next line's query uses to limit the list to the operator.
    // Swapped, the first list would be built without knowing the right.
    masteruser_pruefen();
    mitarbeiterliste_laden();
    // The window opens on the operator logged on, not on whoever the list names first.
    zum_mitarbeiter(pws_pruefen::aktueller_bediener());
}

// Moves the list to the row with this ID. Setting the position raises positionChanged, and that
// handler loads the record. The title is written afterwards because it takes the name from the
// field the handler has just filled. Nothing happens for an ID of 0 or less, or when that row is
// already current.
void MitarbeiterVerwaltung::zum_mitarbeiter(int id)
{
    if (id <= 0 || !listenquelle_ || aktuelle_id() == id)
        return;
    const int spalte = listenquelle_->fieldIndex(QStringLiteral("ID"));
    if (spalte < 0)
        return;
    for (int zeile = 0;; ++zeile) {
        // The source hands out rows in portions. When the scan reaches the end of what is loaded,
        // it fetches until the row exists or no more come, so an employee far down a long list is
        // still found.
        while (zeile >= listenquelle_->rowCount() && listenquelle_->canFetchMore())
            listenquelle_->fetchMore();
        if (zeile >= listenquelle_->rowCount())
            return; // not in the list: it stays where it is
        if (listenquelle_->value(zeile, spalte).toInt() == id) {
            listenquelle_->setPosition(zeile);
            break;
        }
    }
    setWindowTitle(people::maw_titel + QStringLiteral(" [")
                   + txtFields(people::ma_feld::Name)->text() + QLatin1Char(']'));
}

// The save callback is the same method as behind "Speichern". If the check does not allow closing,
// for example because a requested save did not go through, the window stays open.
void MitarbeiterVerwaltung::Form_QueryUnload(bool &cancel, forms::UnloadMode)
{
    if (!eingabe::schliessen_erlaubt(bearbeitung_, [this] { return Datensatz_speichern(); }))
        cancel = true;
}

// Takes back what Form_Load set up: the dialog target and the task entry, both under the window
// name. The search column is written under the section and key Form_Load reads. The unused
// employee number is returned first, while the state still tells that a new record was open.
void MitarbeiterVerwaltung::Form_Unload(bool &)
{
    if (Datensatz_Status == people::maw_neu) // closed without saving the new record
        people::mitarbeiter_nr_zurueckgeben();
    Datensatz_Status = people::maw_ruhe;
    bearbeitung_.beenden();
    Public::config_ini_schreiben(QStringLiteral("Mitarbeiterverwaltung"),
                                 QStringLiteral("Combo_suche_in_Spalte"),
                                 Combo_suche_in_Spalte->currentText());
    Public::fenster_position_speichern(*this);
    Public::dateiziel_entfernen(Public::Dateidialog::Oeffnen, people::maw_fenstername);
    if (people::maw_umgebung().task_kill)
        people::maw_umgebung().task_kill(people::maw_fenstername);
}

// The banner follows the width, and the tabs keep a margin at the right and bottom. The limit at 0
// keeps a very small window from asking for a negative size. Controls inside the pages have fixed
// positions and do not move along.
void MitarbeiterVerwaltung::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    Menu_oben->resize(width(), Menu_oben->height());
    SSTab1->resize(std::max(0, width() - SSTab1->x() - forms::twips(150)),
                   std::max(0, height() - SSTab1->y() - forms::twips(520)));
}

// ---- Locks and edit states -----------------------------------------------------------------

void MitarbeiterVerwaltung::textfelder_sperre_setzen()
{
    // Read-only and not disabled: a disabled field receives no keys, and eventFilter needs them to
    // explain why a password cannot be typed.
    for (int i : txtFields.indices())
        txtFields(i)->setReadOnly(true);
    for (int i : pwtxtFields.indices())
        pwtxtFields(i)->setReadOnly(true);
    for (int i : cmd_pw_entfernen.indices())
        cmd_pw_entfernen(i)->setEnabled(false);
    sperrhinweis_gezeigt_ = false;
}

// Opens the fields for input. Datensatz_Status must be set before this call, because the lock of
// each password field is worked out from it. Ordinary fields open in both edit states, the remove
// buttons only in BEARBEITEN.
void MitarbeiterVerwaltung::textfelder_sperre_aufheben()
{
    for (int i : txtFields.indices())
        txtFields(i)->setReadOnly(false);
    // Passwords only for the employee whose passwords were loaded, while editing that one.
    const bool kennwoerter = Datensatz_Status == people::maw_bearbeiten
        && kennwoerter_.mitarbeiter() != 0 && kennwoerter_.mitarbeiter() == aktuelle_id();
    for (int i : pwtxtFields.indices())
        pwtxtFields(i)->setReadOnly(kennwortsperre(i) != people::Kennwortverwaltung::Sperre::Keine);
    for (int i : cmd_pw_entfernen.indices())
        cmd_pw_entfernen(i)->setEnabled(kennwoerter);
    sperrhinweis_gezeigt_ = false;
}

// Translates the state string into the enum that kennwoerter_ understands and leaves the decision
// to it. An unknown state counts as rest. The ID is that of the list row, so passwords loaded for
// someone else can be told apart.
people::Kennwortverwaltung::Sperre MitarbeiterVerwaltung::kennwortsperre(int index) const
{
    using B = people::Kennwortverwaltung::Bearbeitung;
    B bearbeitung = B::Ruhe;
    if (Datensatz_Status == people::maw_bearbeiten)
        bearbeitung = B::Aendern;
    else if (Datensatz_Status == people::maw_neu)
        bearbeitung = B::Neu;
    return kennwoerter_.sperre(people::maw_kennwortspalte_von(index), aktuelle_id(), bearbeitung);
}

// Says why the field is locked, and stays silent if it is not, so callers may call it without
// testing first.
void MitarbeiterVerwaltung::kennwortsperre_melden(int index)
{
    const people::Kennwortverwaltung::Sperre sperre = kennwortsperre(index);
    if (sperre != people::Kennwortverwaltung::Sperre::Keine)
        forms::MsgBox(people::kennwortsperre_text(sperre), forms::vbExclamation,
                      people::kennwortsperre_titel());
}

// Resting state: moving through the list is possible and the helpers that fill fields are off. It
// is the mirror of schaltflaechen_sperre_aufheben; a control added to one belongs in the other.
void MitarbeiterVerwaltung::schaltflaechen_sperre_setzen()
{
    Command_weiter->setEnabled(true);
    Command_zurueck->setEnabled(true);
    grdDataGrid->setEnabled(true);
    cmd_suche_Bild->setEnabled(false);
    Combo_Anrede->setEnabled(false);
    Combo_MA_setrights->setEnabled(false);
    DTPicker_Geburtsdatum->setEnabled(false);
}

// Navigation is switched off while editing because aktuelle_id() reads the list row: if the row
// moved, the input would be saved to a different employee.
void MitarbeiterVerwaltung::schaltflaechen_sperre_aufheben()
{
    Command_weiter->setEnabled(false);
    Command_zurueck->setEnabled(false);
    grdDataGrid->setEnabled(false);
    cmd_suche_Bild->setEnabled(true);
    Combo_Anrede->setEnabled(true);
    DTPicker_Geburtsdatum->setEnabled(true);
    // An operator who may manage only himself must not be able to grant himself the right.
    Combo_MA_setrights->setEnabled(!eingeschraenkt_);
}

// Takes the snapshot that "Abbruch" restores, keyed by field index. It has to be taken before
// fields are cleared or detached, and a new one replaces the old completely.
void MitarbeiterVerwaltung::Textfelder_sichern()
{
    Textfelder_Sicherung.clear();
    PW_Textfelder_Sicherung.clear();
    for (int i : txtFields.indices())
        Textfelder_Sicherung.insert(i, txtFields(i)->text());
    for (int i : pwtxtFields.indices())
        PW_Textfelder_Sicherung.insert(i, pwtxtFields(i)->text());
    PWs_angezeigt_Sicherung = PWs_angezeigt;
}

// Writes the snapshot back. find() is used so that an index without a field is skipped. The
// picture and the ja/nein box follow by themselves, since they listen to their text fields. The
// fields stay detached from the record source until datensatz_anzeigen binds them again.
void MitarbeiterVerwaltung::Textfelder_wiederherstelen()
{
    for (auto it = Textfelder_Sicherung.begin(); it != Textfelder_Sicherung.end(); ++it)
        if (QLineEdit *f = txtFields.find(it.key()))
            f->setText(it.value());
    for (auto it = PW_Textfelder_Sicherung.begin(); it != PW_Textfelder_Sicherung.end(); ++it)
        if (QLineEdit *f = pwtxtFields.find(it.key()))
            f->setText(it.value());
    Textfelder_Sicherung.clear();
    PW_Textfelder_Sicherung.clear();
    kennwortanzeige_setzen(PWs_angezeigt_Sicherung);
}

// Ends the link between the text fields and the loaded record, so that they hold plain input while
// editing.
void MitarbeiterVerwaltung::felder_abloesen()
{
    for (int i : txtFields.indices())
        forms::unbindField(txtFields(i));
}

// Common way out of an edit, used after a save and after a cancel. It changes states and locks and
// leaves the texts alone, so the caller has to restore or reload them.
void MitarbeiterVerwaltung::ruhe_herstellen()
{
    Datensatz_Status = people::maw_ruhe;
    bearbeitung_.beenden();
    cmd_neu_DS->setEnabled(true);
    cmd_bearbeite_DS->setEnabled(true);
    cmd_loesche_DS->setEnabled(true);
    cmd_SPEICHERN->setEnabled(false);
    cmd_bearbeiten_ABBRUCH->setEnabled(false);
    textfelder_sperre_setzen();
    schaltflaechen_sperre_setzen();
}

// Starts a new record. The state comes first because the locks depend on it, and the snapshot is
// taken before the fields are emptied, so that "Abbruch" can bring the previous employee back. The
// list still points at that employee, which is why the save uses the state and not the row to
// recognise a new record.
void MitarbeiterVerwaltung::cmd_neu_DS_Click()
{
    if (eingeschraenkt_)
        return;
    Datensatz_Status = people::maw_neu;
    cmd_neu_DS->setEnabled(false);
    cmd_bearbeiten_ABBRUCH->setEnabled(true);
    cmd_SPEICHERN->setEnabled(true);
    cmd_loesche_DS->setEnabled(false);
    cmd_bearbeite_DS->setEnabled(false);
    textfelder_sperre_aufheben();
    schaltflaechen_sperre_aufheben();
    Textfelder_sichern();
    setWindowTitle(people::maw_titel);
    felder_abloesen();
    for (int i : txtFields.indices())
        txtFields(i)->clear();
    naechste_mitarbeiter_nr_setzen();
    SSTab1->setCurrentIndex(1);
    // Called once the fields hold their starting texts, including the suggested number, as in the
    // other places that begin an edit.
    bearbeitung_.beginnen();
}

// Suggests the next employee number. A number obtained here and not used is handed back through
// mitarbeiter_nr_zurueckgeben, which both the cancel and the closing of the window do in state
// NEU.
void MitarbeiterVerwaltung::naechste_mitarbeiter_nr_setzen()
{
    const Public::Nummer nr = people::naechste_mitarbeiter_nr();
    // Without a number rather than with a guessed one; the user may type it.
    txtFields(people::ma_feld::Mitarbeiter_NR)
        ->setText(nr.ok() ? QString::number(nr.wert) : QString());
    txtFields(people::ma_feld::Mitarbeiter_NR)->setFocus();
    if (!nr.ok())
        forms::MsgBox(nr.meldung, forms::vbExclamation, QStringLiteral("Fehler"));
    // The operator tabs follow every save: no restart is needed for the first employee.
    if (nr.wert == 1)
        forms::MsgBox(QStringLiteral("Nach dem Speichern des ersten Mitarbeiters können Sie sich "
                                     "über seinen Reiter im Hauptfenster anmelden."),
                      forms::vbInformation, QStringLiteral("Hinweis"));
}

void MitarbeiterVerwaltung::cmd_bearbeite_DS_Click()
{
    // Passwords opened under another operator stay locked: the one logged on now opens the tab
    // anew with his own rights. On that tab "ändern" is refused, elsewhere the record is edited.
    if (kennwoerter_.mitarbeiter() != 0 && !kennwoerter_.freigabe_gilt()) {
        // Closes the passwords before anything is unlocked, so the fields stay shut even when
        // editing goes on from another tab.
        kennwoerter_zuruecksetzen();
        if (SSTab1->currentIndex() == 5) {
            forms::MsgBox(people::kennwortfreigabe_verloren_text(), forms::vbExclamation,
                          QStringLiteral("ändern"));
            return;
        }
    }
    // Set before the fields are unlocked: kennwortsperre would otherwise still report the resting
    // state and keep the passwords locked.
    Datensatz_Status = people::maw_bearbeiten;
    cmd_bearbeite_DS->setEnabled(false);
    textfelder_sperre_aufheben();
    schaltflaechen_sperre_aufheben();
    // The snapshot is taken from the bound fields, before they are detached from the record.
    Textfelder_sichern();
    felder_abloesen();
    cmd_bearbeiten_ABBRUCH->setEnabled(true);
    cmd_SPEICHERN->setEnabled(true);
    cmd_loesche_DS->setEnabled(false);
    cmd_neu_DS->setEnabled(false);
    bearbeitung_.beginnen();
}

// The steps depend on each other: the number is returned while the state is still NEU, pending
// password changes are dropped before the "Kennwort gesetzt" hints are redrawn, and the state is
// reset last.
void MitarbeiterVerwaltung::cmd_bearbeiten_ABBRUCH_Click()
{
    if (Datensatz_Status == people::maw_neu)
        people::mitarbeiter_nr_zurueckgeben();
    Textfelder_wiederherstelen();
    kennwoerter_.verwerfen();
    kennwortfelder_zeigen();
    ruhe_herstellen();
}

void MitarbeiterVerwaltung::cmd_SPEICHERN_Click()
{
    // After a failed save the tab stays open, with the input and the field in question in view.
    if (Datensatz_speichern())
        SSTab1->setCurrentIndex(0);
}

// Runs before anything is written. The name is mandatory; the birth date is checked as a date.
bool MitarbeiterVerwaltung::eingaben_pruefen()
{
    return eingabe::Eingabepruefung(QStringLiteral("speichern"))
        .pflichtfeld(txtFields(people::ma_feld::Name), QStringLiteral("Name"),
                     QStringLiteral("Es muss ein Name angegeben werden!"))
        .datumsfeld(txtFields(people::ma_feld::Geburtsdatum), QStringLiteral("Geburtsdatum"))
        .ok();
}

// Flattens the current input into one list, in index order, so that two moments can be compared
// entry by entry.
QStringList MitarbeiterVerwaltung::eingabestand() const
{
    QStringList werte;
    for (int i : txtFields.indices())
        werte << txtFields(i)->text();
    for (int i : pwtxtFields.indices())
        werte << pwtxtFields(i)->text();
    // Needed because removing a password leaves no trace in the texts: the field was empty before
    // and is empty after. The flag makes that change count as input.
    werte << (kennwoerter_.geaendert() ? QStringLiteral("1") : QStringLiteral("0"));
    return werte;
}

// Saves the record and, for an existing employee, the passwords. True means everything is stored
// and the window is at rest; false leaves the edit state and the input as they are. Both
// "Speichern" and the closing of the window depend on this result.
bool MitarbeiterVerwaltung::Datensatz_speichern()
{
    if (Datensatz_Status != people::maw_neu && Datensatz_Status != people::maw_bearbeiten)
        return false;
    if (!eingaben_pruefen())
        return false;
    people::Feldtexte texte;
    for (int i : txtFields.indices())
        texte.insert(i, txtFields(i)->text());
    const people::Mitarbeiterdatensatz datensatz = people::datensatz_vorbereiten(texte);
    // The prepared texts go back into the fields, so the user sees the values that are stored,
    // also when the save fails further down.
    for (auto it = datensatz.texte.begin(); it != datensatz.texte.end(); ++it)
        txtFields(it.key())->setText(it.value());

    const bool ist_neu = Datensatz_Status == people::maw_neu;
    // 0 asks for a new row. For a change the ID comes from the list, where 0 means no row is
    // selected; that case is caught next, as it would otherwise create a second employee.
    const int id = ist_neu ? 0 : aktuelle_id();
    if (!ist_neu && id == 0) {
        forms::MsgBox(QStringLiteral("Kein Datensatz zum ändern ausgewählt!"), forms::vbExclamation,
                      QStringLiteral(" Fehler - speichern"));
        return false;
    }
    // geladen_ is the row as datensatz_anzeigen last read it. It is passed along so that a change
    // made elsewhere in the meantime is noticed instead of overwritten.
    const people::Mitarbeiterspeicherung ergebnis =
        people::mitarbeiter_speichern(id, datensatz, geladen_);
    switch (ergebnis.art) {
    case people::Mitarbeiterspeicherung::Art::Geaendert:
        // Nothing was written. Reloading shows the stored row, still in "ändern".
        if (Public::datensatz_geaendert_fragen()) {
            datensatz_anzeigen(false);
            // Loading has bound the fields again and the old snapshot describes an outdated row.
            // Detaching, a new snapshot and a new start make "Abbruch" return to the row just
            // read. If the user declines the reload, the typed input stays.
            felder_abloesen();
            Textfelder_sichern();
            bearbeitung_.beginnen();
        }
        return false;
    case people::Mitarbeiterspeicherung::Art::NameVergeben:
        forms::MsgBox(QStringLiteral("Es gibt bereits einen Mitarbeiter mit dem Namen \"")
                          + datensatz.texte.value(people::ma_feld::Name)
                          + QStringLiteral("\". Bitte geben Sie einen anderen Namen an."),
                      forms::vbExclamation, QStringLiteral("speichern"));
        txtFields(people::ma_feld::Name)->setFocus();
        return false;
    case people::Mitarbeiterspeicherung::Art::Fehler:
        forms::MsgBox(QStringLiteral("Der Mitarbeiter konnte nicht gespeichert werden. Ihre "
                                     "Eingaben bleiben erhalten.")
                          + (ergebnis.fehler.isEmpty()
                                 ? QString()
                                 : QStringLiteral("\r\rFehler: ") + ergebnis.fehler),
                      forms::vbCritical, QStringLiteral("speichern"));
        return false;
    case people::Mitarbeiterspeicherung::Art::Gespeichert:
        break;
    }
    // A new or renamed employee gets his operator tab now.
    Mitarbeiter::mitarbeiter_tabs_aktualisieren();
    if (!ist_neu && !kennwoerter_speichern())
        return false; // the record is stored; the passwords can be saved again
    // Must precede the list load, which is refused as long as the state is NEU or BEARBEITEN.
    ruhe_herstellen();
    mitarbeiterliste_laden();
    return true;
}

// Works in two steps: typed passwords are first handed to kennwoerter_, which may refuse single
// ones, and then the set is written. True also covers "nothing to do", so that saving a record
// without password changes goes through.
bool MitarbeiterVerwaltung::kennwoerter_speichern()
{
    const int id = aktuelle_id();
    if (kennwoerter_.mitarbeiter() == 0 || kennwoerter_.mitarbeiter() != id)
        return true; // not loaded for this employee: nothing of them is touched
    // A password typed where it may not be changed is told, never dropped without a word.
    QStringList abgelehnt;
    // An empty field means "unchanged", not "remove": stored passwords are not put into the
    // fields, so almost all of them are empty. Removal goes through entfernen().
    for (int i : pwtxtFields.indices()) {
        const QString spalte = people::maw_kennwortspalte_von(i);
        if (!spalte.isEmpty() && !pwtxtFields(i)->text().isEmpty()
            && !kennwoerter_.setzen(spalte, pwtxtFields(i)->text()))
            for (const people::Kennwortspalte &k : people::kennwortspalten())
                if (spalte.compare(QLatin1String(k.spalte), Qt::CaseInsensitive) == 0)
                    abgelehnt << QStringLiteral("\"") + QString::fromUtf8(k.beschriftung)
                            + QStringLiteral("\"");
    }
    if (!abgelehnt.isEmpty()) {
        // One refusal drops the pending set, so that no part of it is stored while the message
        // speaks of a failure. The texts stay in the fields and are collected again at the next
        // attempt.
        kennwoerter_.verwerfen();
        forms::MsgBox(people::kennwort_nicht_aenderbar_text(abgelehnt), forms::vbExclamation,
                      people::kennwortsperre_titel());
        return false;
    }
    if (!kennwoerter_.geaendert())
        return true;
    switch (kennwoerter_.speichern(id, txtFields(people::ma_feld::Name)->text())) {
    case people::Kennwortverwaltung::Speichern::Gespeichert:
        // Once stored, the typed text is taken off the screen; the hint "Kennwort gesetzt" takes
        // its place.
        for (int i : pwtxtFields.indices())
            if (!people::maw_kennwortspalte_von(i).isEmpty())
                pwtxtFields(i)->clear();
        kennwortfelder_zeigen();
        return true;
    case people::Kennwortverwaltung::Speichern::NichtFreigegeben:
        forms::MsgBox(people::kennwortfreigabe_verloren_text(), forms::vbExclamation,
                      QStringLiteral("speichern"));
        return false;
    case people::Kennwortverwaltung::Speichern::Fehler:
        forms::MsgBox(QStringLiteral("Die Kennwörter konnten nicht gespeichert werden. Die "
                                     "bisherigen Kennwörter bleiben gültig."),
                      forms::vbCritical, QStringLiteral("speichern"));
        return false;
    }
    // A result outside the listed cases counts as not saved.
    return false;
}

// Also reached with the d key in the grid, so the right is tested here and not left to the hidden
// button. The list is loaded again whether or not the deletion worked, and the operator tabs are
// refreshed only if it did.
void MitarbeiterVerwaltung::cmd_loesche_DS_Click()
{
    if (eingeschraenkt_)
        return;
    const int antwort = forms::MsgBox(
        QStringLiteral("Soll der aktuelle Datensatz wirklich unwiederruflich "
                       "gelöscht werden?\r\r"
                       "Der Löschvorgang wird sich ebenfalls auf die Anzeige in anderen "
                       "Programmteilen wie Lagerverkauf, Rechnungsabschluss, Auswertungen, etc. "
                       "auswirken.\r\rEs wird DRINGEND vom LÖSCHEN abgeraten!"),
        forms::vbYesNo, QStringLiteral("Löschen bestätigen"));
    if (antwort != forms::vbYes)
        return;
    const int id = aktuelle_id();
    if (id != 0 && people::mitarbeiter_loeschen(id)) // reports its own failure
        Mitarbeiter::mitarbeiter_tabs_aktualisieren();
    SSTab1->setCurrentIndex(0);
    mitarbeiterliste_laden();
}

void MitarbeiterVerwaltung::cmd_inhaber_uebergeben_Click()
{
    const int id = aktuelle_id();
    // Allowed at rest only, because the name in the field then belongs to the stored row and is
    // not a half-typed change.
    if (eingeschraenkt_ || id == 0 || Datensatz_Status != people::maw_ruhe)
        return;
    const QString name = txtFields(people::ma_feld::Name)->text();
    // Only a completed handover is announced here; other results end without a message from this
    // method.
    if (people::inhaber_uebergeben(id, name) == people::Uebergabe::uebergeben)
        forms::MsgBox(name + QStringLiteral(" ist jetzt der Inhaber der Datenbank."),
                      forms::vbOKOnly | forms::vbInformation, QStringLiteral("Inhaber übergeben"));
}

// Determines whether the operator may manage others and, if not, reduces the window to his own
// record. An operator without a readable entry counts as "nein". The method only tightens: a later
// call with a better result does not show the hidden controls again.
void MitarbeiterVerwaltung::masteruser_pruefen()
{
    const int bediener = pws_pruefen::aktueller_bediener();
    Masteruser_Wert = people::masteruser_lesen(bediener).value_or(QStringLiteral("nein"));
    // "Nein" is "nein" here as in the box.
    if (Masteruser_Wert.trimmed().compare(QLatin1String("nein"), Qt::CaseInsensitive) == 0)
        Masteruser_Wert = QStringLiteral("nein");
    // Without the managing right (closed until the owner gives it a password) an operator sees
    // only himself, whatever his record says.
    const pws_pruefen::Recht recht =
        pws_pruefen::recht_lesen(bediener, QStringLiteral("PW_Mitarbeiterverwaltung"));
    if (bediener > 0
        && (recht == pws_pruefen::Recht::Gesperrt || recht == pws_pruefen::Recht::Fehler))
        Masteruser_Wert = QStringLiteral("nein");
    if (Masteruser_Wert != QLatin1String("nein"))
        return;
    eingeschraenkt_ = true;
    cmd_neu_DS->setVisible(false);
    cmd_loesche_DS->setVisible(false);
    cmd_inhaber_uebergeben->setVisible(false);
    Picture_SUCHE_EINGRENZEN->setVisible(false);
    Combo_MA_setrights->setEnabled(false);
    // Disabled and not just read-only, because textfelder_sperre_aufheben clears the read-only
    // flag of the text fields and would open this one again.
    txtFields(people::ma_feld::MASTERUSER)->setEnabled(false);
}

// ---- List and record load ------------------------------------------------------------------

int MitarbeiterVerwaltung::aktuelle_id() const
{
    // Returns 0 when there is no list, when the position is before the first or after the last
    // row, or when the query has no ID column. Callers treat 0 as "no employee selected".
    if (!listenquelle_ || listenquelle_->bof() || listenquelle_->eof())
        return 0;
    const int spalte = listenquelle_->fieldIndex(QStringLiteral("ID"));
    if (spalte < 0)
        return 0;
    return listenquelle_->value(listenquelle_->position(), spalte).toInt();
}

// Runs the list query from the search controls and shows the first row. Called from many signals,
// including each letter of the search word, so it ignores calls during an edit instead of relying
// on the callers.
void MitarbeiterVerwaltung::mitarbeiterliste_laden()
{
    if (Datensatz_Status != people::maw_ruhe)
        return;
    people::Mitarbeiterabfrage abfrage;
    // A query set by erweiterte_suche takes precedence over the search controls, and is passed
    // without parameter values.
    if (Suche_SQL_Vorgabe.isEmpty()) {
        people::Mitarbeitersuche suche;
        suche.ansicht = SSTab1_Ansicht->currentIndex();
        suche.spalte = Combo_suche_in_Spalte->currentText();
        suche.suchwort = txt_Suchstring->text();
        suche.datumspalte = Combo_suche_nach_Datum->currentText();
        suche.von = txt_DATUM_von->date();
        suche.bis = txt_DATUM_bis->date();
        suche.nur_bediener = Masteruser_Wert == QLatin1String("nein");
        suche.bediener_id = pws_pruefen::aktueller_bediener();
        abfrage = people::mitarbeiterliste_abfrage(suche);
    } else {
        abfrage.sql = Suche_SQL_Vorgabe;
    }
    {
        // Lives only for this block, around the read. A failed read ends in an empty recordset, so
        // the rest of the method needs no separate error path.
        const ::Public::StilleFehler still;
        const auto zeilen =
            people::db_lesen(QStringLiteral("mitarbeiterliste_laden"), abfrage.sql, abfrage.werte);
        Mitarbeiterliste = zeilen ? *zeilen : ado::Recordset();
    }
    if (Mitarbeiterliste.State() == ado::adStateOpen && Mitarbeiterliste.RecordCount() > 0)
        Mitarbeiterliste.MoveFirst();
    listenquelle_->setRecordset(Mitarbeiterliste);
    if (listenquelle_->fieldIndex(QStringLiteral("ID")) >= 0) {
        // A query from erweiterte_suche need not contain an ID. The label then shows 0, and
        // editing and deleting are switched off below, as no record can be addressed.
        forms::bindField(ID_Nummer, *listenquelle_, QStringLiteral("ID"));
    } else {
        forms::unbindField(ID_Nummer);
        ID_Nummer->setText(QStringLiteral("0"));
    }
    const bool zeile = aktuelle_id() != 0;
    cmd_loesche_DS->setEnabled(zeile);
    cmd_bearbeite_DS->setEnabled(zeile);
    if (zeile)
        datensatz_anzeigen(false);
    setWindowTitle(people::maw_titel + QStringLiteral(" [")
                   + txtFields(people::ma_feld::Name)->text() + QLatin1Char(']'));
    // Column 0 gets no width and is hidden, so the widths of a view start at column 1: the first
    // width goes to column 1, the second to column 2. With five widths and four fields, columns 1
    // to 3 are set and the rest is ignored.
    grdDataGrid->setColWidth(0, 0);
    const QVector<int> breiten =
        people::mitarbeiter_ansicht_breiten(SSTab1_Ansicht->currentIndex());
    for (int i = 0; i < breiten.size() && i + 1 < listenquelle_->fieldCount(); ++i)
        grdDataGrid->setColWidth(i + 1, breiten.at(i));
}

// Reads the selected employee in full, since the list query carries just the columns of its view,
// and binds the text fields to the result. With meldung an empty selection is reported; automatic
// calls pass false.
void MitarbeiterVerwaltung::datensatz_anzeigen(bool meldung)
{
    const int id = aktuelle_id();
    if (id == 0) {
        if (meldung)
            forms::MsgBox(QStringLiteral("Bitte erst einen gültigen Mitarbeiter markieren!"),
                          forms::vbExclamation, QStringLiteral("Kein Datensatz gewählt"));
        return;
    }
    // Passwords belong to one employee. Moving to another closes them before the new record
    // appears; reloading the same one keeps them open.
    if (kennwoerter_.mitarbeiter() != id)
        kennwoerter_zuruecksetzen();
    const auto zeilen =
        people::db_lesen(QStringLiteral("datensatz_anzeigen"),
                         QStringLiteral("Select * from Mitarbeiter WHERE ID=?"), {id});
    if (!zeilen)
        return;
    datensatz_ = *zeilen;
    if (datensatz_.RecordCount() > 0)
        datensatz_.MoveFirst();
    // The state at load time, compared when saving. It must be taken from the same read that fills
    // the fields.
    geladen_ = people::mitarbeiter_geladen(datensatz_);
    datensatzquelle_->setRecordset(datensatz_);
    // A column the table lacks is left unbound instead of failing. The birth date is left out
    // because its text has to go through datum_anzeigen first.
    for (const people::Mitarbeiterfeld &f : people::mitarbeiterfelder())
        if (f.index != people::ma_feld::Geburtsdatum
            && datensatzquelle_->fieldIndex(QLatin1String(f.spalte)) >= 0)
            forms::bindField(txtFields(f.index), *datensatzquelle_, QLatin1String(f.spalte));
    // A missing birth date shows empty, also the stand-in older versions stored for it.
    QLineEdit *geburtsdatum = txtFields(people::ma_feld::Geburtsdatum);
    forms::unbindField(geburtsdatum);
    const QVariant gespeichert = datensatz_.RecordCount() > 0
        ? datensatz_.Fields(QStringLiteral("Geburtsdatum")).Value()
        : QVariant();
    geburtsdatum->setText(people::datum_anzeigen(gespeichert));
}

// Shows the result of a query built elsewhere. It is used for one load and then cleared, so the
// next search goes by the controls again. Include a column named ID if the record is to be opened.
// During an edit the request is refused with a message.
void MitarbeiterVerwaltung::erweiterte_suche(const QString &sql)
{
    if (Datensatz_Status == people::maw_neu || Datensatz_Status == people::maw_bearbeiten) {
        const QString satz = Datensatz_Status == people::maw_neu
            ? QStringLiteral("Es wird gerade ein neuer Mitarbeiter angelegt.")
            : QStringLiteral("Es wird gerade ein Mitarbeiter bearbeitet.");
        forms::MsgBox(satz
                          + QStringLiteral(" Deshalb ist jetzt kein Wechsel zum gewünschten "
                                           "Kunden möglich.\r\nBeenden Sie bitte zuerst die "
                                           "aktuelle Eingabe."),
                      forms::vbInformation);
        return;
    }
    Suche_SQL_Vorgabe = sql;
    mitarbeiterliste_laden();
    Suche_SQL_Vorgabe.clear();
}

// Steps forward and then runs the tab handler, so the open tab is refreshed for the new employee.
// One step past the last row leaves no current employee, which the handler reports on tabs other
// than the list.
void MitarbeiterVerwaltung::Command_weiter_Click()
{
    if (Mitarbeiterliste.State() != ado::adStateOpen || Mitarbeiterliste.Eof())
        return;
    Mitarbeiterliste.MoveNext();
    SSTab1_Click(SSTab1->currentIndex());
}

void MitarbeiterVerwaltung::Command_zurueck_Click()
{
    if (Mitarbeiterliste.State() != ado::adStateOpen || Mitarbeiterliste.Bof())
        return;
    Mitarbeiterliste.MovePrevious();
    // Here the previous tab equals the current one. On the password tab this is the case in which
    // SSTab1_Click goes to the list instead of back to the tab itself.
    SSTab1_Click(SSTab1->currentIndex());
}

// Prepares the tab just opened: loads the record, asks for the right on the password tab, or loads
// the working times. Arriving at the password tab goes through kennwoerter_.oeffnen again each
// time.
void MitarbeiterVerwaltung::SSTab1_Click(int vorher)
{
    // "Speichern" enabled means an edit is running. Loading the record again would then overwrite
    // the input, so changing tabs just changes the page.
    if (cmd_SPEICHERN->isEnabled())
        return;
    const int tab = SSTab1->currentIndex();
    if (tab != 0)
        datensatz_anzeigen(true);
    lbl_Mitarbeiter->setText(txtFields(people::ma_feld::Name)->text());
    if (tab == 5) {
        // The rights check tells the operator itself why it refuses (nobody logged on, a wrong
        // password); the tab adds its own refusal only where the check said nothing.
        people::Kennwortverwaltung::Oeffnen geoeffnet;
        bool gemeldet = false;
        {
            const eingabe::Meldungszaehler zaehler;
            geoeffnet = kennwoerter_.oeffnen(aktuelle_id());
            gemeldet = zaehler.anzahl() > 0;
        }
        switch (geoeffnet) {
        case people::Kennwortverwaltung::Oeffnen::Geladen:
            // Success: the operator's limits are read again, the first topic is shown and the
            // fields are prepared. In the three other cases the passwords are closed first, then
            // the tab is left.
            masteruser_pruefen();
            lbl_Mandant_Name->setText(Hauptfenster::lbl_Mandant);
            SSTab_passwort_art->setCurrentIndex(0);
            kennwoerter_laden();
            break;
        case people::Kennwortverwaltung::Oeffnen::NichtGespeichert:
            kennwoerter_zuruecksetzen();
            // Back to where the user came from. If that was the password tab itself, as after the
            // arrow buttons, the list is shown, because staying would leave a tab that cannot be
            // used.
            SSTab1->setCurrentIndex(vorher == 5 ? 0 : vorher);
            forms::MsgBox(QStringLiteral("Der aktuelle Mitarbeiter muss vor editieren der "
                                         "Kennwörter ein erstes Mal abgespeichert werden. Nach dem "
                                         "der Mitarbeiter im System angelegt wurde, können dessen "
                                         "Kennwörter beliebig oft editiert werden."),
                          forms::vbInformation, QStringLiteral(" "));
            return;
        case people::Kennwortverwaltung::Oeffnen::Verweigert:
            kennwoerter_zuruecksetzen();
            if (!gemeldet)
                forms::MsgBox(
                    QStringLiteral("Sie dürfen Kennwörter für verschiedene Progammberechtigungen "
                                   "nur nach Eingabe des gültigen Passwort einsehen. Wenn Sie "
                                   "nicht über dieses Kennwort verfügen, müssen die Änderungen "
                                   "von einem angemeldeten Mitarbeiter vorgenommen werden, welcher "
                                   "die Berechtigungen von allen Mitarbeiter editieren darf"),
                    forms::vbInformation);
            // A refusal or an error leads to the list and not to the previous tab.
            SSTab1->setCurrentIndex(0);
            return;
        case people::Kennwortverwaltung::Oeffnen::Fehler:
            kennwoerter_zuruecksetzen();
            SSTab1->setCurrentIndex(0);
            return;
        }
    }
    if (tab == 4)
        arbeitszeiten_laden();
    setWindowTitle(people::maw_titel + QStringLiteral(" [")
                   + txtFields(people::ma_feld::Name)->text() + QLatin1Char(']'));
}

// ---- Working times -------------------------------------------------------------------------

void MitarbeiterVerwaltung::arbeitszeiten_laden()
{
    // Collects the range as entered; the hours and minutes are passed as text, and
    // arbeitszeiten_laden in people evaluates them.
    people::Arbeitszeitbereich bereich;
    bereich.von = txt_DATUM_MA_ARBEITSZEIT_von->date();
    bereich.bis = txt_DATUM_MA_ARBEITSZEIT_bis->date();
    bereich.von_stunde = txt_Zeit_von(0)->text();
    bereich.von_minute = txt_Zeit_von(1)->text();
    bereich.bis_stunde = txt_Zeit_bis(0)->text();
    bereich.bis_minute = txt_Zeit_bis(1)->text();
    people::Arbeitszeitbericht bericht = people::arbeitszeiten_laden(aktuelle_id(), bereich);
    // The sum is reported separately from the query and can be there even if the query did not
    // run. If it did not run, the grid keeps its rows.
    if (bericht.summe)
        label_sum_session_time->setText(*bericht.summe);
    if (!bericht.ausgefuehrt)
        return;
    // The grid is detached before its source receives new rows, and attached again once they are
    // in place.
    Grid_MA_Login->setRecordSource(nullptr);
    if (!bericht.letzter_login)
        return; // no rows: the grid stays empty, the labels keep their texts
    lbl_last_ma_login->setText(*bericht.letzter_login);
    arbeitszeiten_ = bericht.zeilen;
    arbeitszeitquelle_->setRecordset(arbeitszeiten_);
    Grid_MA_Login->setRecordSource(arbeitszeitquelle_);
    // Widths by column number. Entry 0 is a filler, as the loop starts at 1; columns 1 and 2 get 0
    // and are hidden. The second condition stops at the fields present: with six of them, columns
    // 1 to 5 are set.
    const int breiten[] = {-1, 0, 0, 1100, 1300, 1100, 1100, 1200};
    for (int i = 1; i < 8 && i < arbeitszeitquelle_->fieldCount(); ++i)
        Grid_MA_Login->setColWidth(i, breiten[i]);
}

// ---- Passwords -----------------------------------------------------------------------------

void MitarbeiterVerwaltung::kennwoerter_laden()
{
    // Prepares the fields after kennwoerter_.oeffnen has succeeded. No password is written into
    // them; what is set shows as a hint. Display always starts hidden, also if it was switched on
    // for the previous employee.
    sperrhinweis_gezeigt_ = false;
    for (int i : pwtxtFields.indices())
        pwtxtFields(i)->clear();
    kennwortfelder_zeigen();
    kennwortanzeige_setzen(false);
}

// Replaces the object instead of clearing parts of it, so that the loaded employee, the release
// and pending changes go together. Typed text goes too, since it was meant for the employee being
// left.
void MitarbeiterVerwaltung::kennwoerter_zuruecksetzen()
{
    kennwoerter_ = people::Kennwortverwaltung();
    for (int i : pwtxtFields.indices())
        pwtxtFields(i)->clear();
    kennwortfelder_zeigen();
}

// Shows through the placeholder whether a password exists, without revealing it. Qt displays a
// placeholder only in an empty field, so typed text hides the hint. Run it after each change to
// kennwoerter_.
void MitarbeiterVerwaltung::kennwortfelder_zeigen()
{
    const bool geladen = kennwoerter_.mitarbeiter() != 0;
    for (int i : pwtxtFields.indices()) {
        const QString spalte = people::maw_kennwortspalte_von(i);
        if (spalte.isEmpty())
            continue;
        pwtxtFields(i)->setPlaceholderText(geladen && kennwoerter_.gesetzt(spalte)
                                               ? QStringLiteral("Kennwort gesetzt")
                                               : QString());
    }
}

// Switches between plain text and dots and keeps the button in step. It affects what is being
// typed; stored passwords are not in the fields and do not appear.
void MitarbeiterVerwaltung::kennwortanzeige_setzen(bool angezeigt)
{
    PWs_angezeigt = angezeigt;
    for (int i : pwtxtFields.indices())
        pwtxtFields(i)->setEchoMode(angezeigt ? QLineEdit::Normal : QLineEdit::Password);
    cmd_pw_ent_verschluesseln->setText(angezeigt ? QStringLiteral("PWs ausblenden")
                                                 : QStringLiteral("PWs anzeigen"));
    cmd_pw_ent_verschluesseln->setStyleSheet(angezeigt
                                                 ? QStringLiteral("background-color: #00ff00;")
                                                 : QStringLiteral("background-color: #ff0000;"));
}

void MitarbeiterVerwaltung::cmd_pw_ent_verschluesseln_Click()
{
    kennwortanzeige_setzen(!PWs_angezeigt);
}

// ---- Picture, colour, dialling -------------------------------------------------------------

void MitarbeiterVerwaltung::bild_anzeigen()
{
    // Runs on each change of the path field, so also after loading, cancelling or typing. A path
    // that cannot be shown clears the picture, or the previous employee's photo would remain.
    const QString pfad = txtFields(people::ma_feld::Bild1)->text();
    if (pfad.trimmed().isEmpty() || !Public::bild_einpassen(Bild1, pfad, true))
        Bild1->clear();
}

void MitarbeiterVerwaltung::Bild1_Click()
{
    const QString pfad = txtFields(people::ma_feld::Bild1)->text();
    QImageReader leser(pfad);
    // The copy made in cmd_suche_Bild_Click keeps its format although its name ends in .jpg. A PNG
    // stored that way is recognised by its content, not by its name.
    leser.setDecideFormatFromContent(true);
    if (pfad.trimmed().isEmpty() || !leser.canRead())
        return;
    // The viewer is requested only after the file has proved readable, so a click on an empty
    // frame opens nothing.
    auto *betrachter = forms::instance<bildbetrachter>();
    if (!Public::bild_einpassen(betrachter->bild1, pfad, true)) {
        betrachter->bild1->clear();
        return;
    }
    betrachter->bild1->setToolTip(pfad);
    betrachter->Show();
}

// Gives the path for a copied photo: with ID 17 it is data/mitarbeiter/pics/17.jpg under the
// working path. For a new employee a random identifier of 32 hex digits takes the place of the ID.
QString MitarbeiterVerwaltung::bildziel() const
{
    const QString ordner =
        Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/mitarbeiter/pics/");
    // A new employee has no ID yet: a name of its own, never another employee's file.
    const QString name = Datensatz_Status == people::maw_neu
        ? QStringLiteral("neu_") + QUuid::createUuid().toString(QUuid::Id128)
        : QString::number(aktuelle_id());
    return ordner + name + QStringLiteral(".jpg");
}

void MitarbeiterVerwaltung::cmd_suche_Bild_Click()
{
    const QString vorher = txtFields(people::ma_feld::Bild1)->text();
    // The dialog returns nothing here; its result arrives in the path field through the callback
    // registered in Form_Load. Comparing the text before and after therefore detects a cancel, and
    // also a repeated choice of the same file.
    Public::datei_oeffnen_dialog(people::maw_fenstername);
    const QString gewaehlt = txtFields(people::ma_feld::Bild1)->text();
    if (gewaehlt == vorher || gewaehlt.trimmed().isEmpty())
        return;
    const int antwort = forms::MsgBox(
        QStringLiteral("Soll die ausgewählte Bilddatei in das Bild eigene Datenverzeichnis "
                       "kopiert werden [JA] oder soll die Datenbank lediglich auf den ausgewählten "
                       "Pfad verweisen [Nein] ?"),
        forms::vbYesNo);
    // With "Nein" the path chosen in the dialog simply stays in the field.
    if (antwort != forms::vbYes)
        return;
    const QString ziel = bildziel();
    // Creates the folder including missing parents, so the first photo can be stored too.
    QDir().mkpath(QFileInfo(ziel).absolutePath());
    Public::bilddatei_kopieren(gewaehlt, ziel); // keeps the file's format; failure is silent
    // The file is copied at once, but the new path reaches the database only with the next save of
    // the employee.
    txtFields(people::ma_feld::Bild1)->setText(ziel);
}

void MitarbeiterVerwaltung::Bedfarbe_waehlen_Click()
{
    const QColor farbe = forms::dialogs().color(QColor());
    if (!farbe.isValid())
        return;
    // Packs the colour into one number with red in the lowest byte, then green, then blue. Orange
    // with 255, 128, 0 becomes 255 + 256 * 128 = 33023. Keep this order, as the stored number has
    // no other hint to its layout.
    const qint64 wert = farbe.red() + 256 * farbe.green() + 65536 * qint64(farbe.blue());
    // Black would give 0 and is not taken over; the field keeps its previous colour.
    if (wert != 0)
        txtFields(people::ma_feld::Bed_Farbe)->setText(QString::number(wert));
}

void MitarbeiterVerwaltung::cmd_anrufen_Click(int index)
{
    // Button 1 belongs to the first phone field and 2 to the second; any other index, in practice
    // 3, dials the mobile number. Without a dialling hook the click has no effect.
    const int feldindex = index == 1
        ? people::ma_feld::Tel1
        : (index == 2 ? people::ma_feld::Tel2 : people::ma_feld::mobil);
    if (people::maw_umgebung().telefonnummer_waehlen)
        people::maw_umgebung().telefonnummer_waehlen(
            txtFields(feldindex)->text(), txtFields(people::ma_feld::Name)->text(), QString());
}
