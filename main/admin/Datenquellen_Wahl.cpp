/*
 * Lets the user choose between a database server and a database file, and sets the folder for
 * further documents. Form_Load fills the window from config.ini, the option handlers keep paths,
 * panels and hints in step with the choices, and Save tests the connection before it stores
 * anything. Save writes only the connection settings; the paths are written by Form_Unload, which
 * also creates the database file when the stored kind isn't SQL. The order matters there: Save has
 * to store the kind before it unloads the window, because Form_Unload reads it back.
 */
#include "main/admin/Datenquellen_Wahl.h"

#include "main/admin/datenbank_anlegen.h"
#include "main/admin/mehrplatz.h"
#include "main/core/dateidialoge.h"
#include "main/core/dateien.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/geheimnisse.h"
#include "main/core/programmwerte.h"
#include "main/core/serverzugang.h"
#include "main/core/verbindung.h"
#include "platform/ini/ini.h"
#include "platform/text/vb.h"

#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <stdexcept>

namespace {

// Two sections of config.ini are in use: the paths and their choices are kept under the first, the
// server connection and the database kind under the second.
const QString dq_programm = QStringLiteral("Programmeinstellungen");
const QString dq_einstellungen = QStringLiteral("Einstellungen");
// Fills the hidden driver box when config.ini names no driver, so Save then stores this name.
const QString dq_standard_treiber = QStringLiteral("MySQL ODBC 5.1 Driver");

// Adds the closing slash only where it is missing: "/daten" becomes "/daten/", and "/daten/" stays
// as it is. An empty text becomes "/".
QString dq_mit_schraegstrich(const QString &ordner)
{
    return ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
}

// A stored choice outside 0..2 shows as choice 0.
int dq_gespeicherte_wahl(const QString &schluessel)
{
    // An entry that is missing or holds no number gives 0, so a first start gets the recommended
    // choice.
    const double wert = text::Val(Public::config_ini_lesen(dq_programm, schluessel));
    // Only exactly 1 or 2 pass; 7 or 1.5 becomes 0. That guarantees waehlen an id for which its
    // group has a button.
    return wert == 1 ? 1 : wert == 2 ? 2 : 0;
}

QLabel *dq_beschriftung(const QString &text, QWidget *eltern, const QRect &ort)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(ort);
    l->setWordWrap(true);
    return l;
}

} // namespace

// Creates all controls and connects them, but reads no settings; that is left to Form_Load. The
// fields are children of pic_sql or Picture_mdb, so showing or hiding a panel takes its fields
// along. Members are initialised in the order of their declaration, so the two panels must be
// declared ahead of the fields that name them as parent.
Datenquellen_Wahl::Datenquellen_Wahl()
    : Label(this, QStringLiteral("Label"))
    , Label5(this, QStringLiteral("Label5"))
    , Option_Anbindung(this, QStringLiteral("Option_Anbindung"))
    , Option_DB_Pfad(this, QStringLiteral("Option_DB_Pfad"))
    , Option_Arbeitspfad(this, QStringLiteral("Option_Arbeitspfad"))
    , pic_sql(new QWidget(this))
    , Picture_mdb(new QWidget(this))
    , txt_server(new QLineEdit(pic_sql))
    , txt_user(new QLineEdit(pic_sql))
    , txt_passwort(new QLineEdit(pic_sql))
    , txt_tabelle(new QLineEdit(pic_sql))
    , txt_DBSQL_Driver(new QLineEdit(pic_sql))
    , cmd_loesche_server_und_tabelle(new QPushButton(QStringLiteral("X"), pic_sql))
    , Label2(new QLabel(pic_sql))
    , Picture_Anbindung_SQL_Default(new QLabel(pic_sql))
    , Datenbank_pfad(new QLineEdit(Picture_mdb))
    , cmd_db_auswaehlen(new QPushButton(QStringLiteral("..."), Picture_mdb))
    , DB_PFAD_APP(new QCheckBox(QStringLiteral("Datenbank liegt immer im eigenem Programm Ordner"),
                                Picture_mdb))
    , lbl_Arbeitsverzeichnis(new QLineEdit(this))
    , Hinweis1(new QLabel(QStringLiteral("Hinweis:"), Picture_mdb))
    , Hinweis2(new QLabel(QStringLiteral("Hinweis:"), this))
    , cmd_create_database(new QPushButton(QStringLiteral("Datenbank erstellen"), Picture_mdb))
    , cmd_create_workspace(new QPushButton(QStringLiteral("Arbeitsverzeichnis_erstellen"), this))
    , cmd_SPEICHERN(new QPushButton(QStringLiteral("Speichern"), this))
    , anbindung_gruppe_(new QButtonGroup(this))
    , db_gruppe_(new QButtonGroup(this))
    , arbeit_gruppe_(new QButtonGroup(this))
{
    setWindowTitle(QStringLiteral("Progamm Datenquellen Auswahl - Assistent"));
    setMdiChild(false);
    setFixedSize(forms::twips(10200), forms::twips(9000));

    Label.add(6,
              dq_beschriftung(QStringLiteral("Diese Software speichert die Daten in einer "
                                             "Datenbank und einem zusätzlichen Verzeichnis für "
                                             "weitere Dokumente. Bitte legen Sie hier fest wo die "
                                             "Programmdaten abgelegt werden sollen."),
                              this, forms::twipsRect(240, 120, 9700, 420)));
    Label.add(11,
              dq_beschriftung(QStringLiteral("Datenbankformat:"), this,
                              forms::twipsRect(240, 560, 1500, 255)));
    auto *mysql = new QRadioButton(QStringLiteral("MySQL Datenbank Server (MariaDB)"), this);
    mysql->setGeometry(forms::twipsRect(1800, 540, 3400, 285));
    auto *access = new QRadioButton(QStringLiteral("Access Datenbank (MDB)"), this);
    access->setGeometry(forms::twipsRect(5400, 540, 3400, 285));
    // The kinds have the numbers 1 for the server and 3 for the file; art_gewaehlt, Form_Load and
    // Save all use them.
    Option_Anbindung.add(1, mysql);
    Option_Anbindung.add(3, access);
    // Radio buttons with the same parent exclude each other by default. The kind and the working
    // folder choices both sit directly on this window, so without groups of their own, picking a
    // folder would uncheck the database kind. The group ids equal the array indexes, so checkedId
    // gives the same number as the handlers get.
    anbindung_gruppe_->addButton(mysql, 1);
    anbindung_gruppe_->addButton(access, 3);

    // Both panels share one place; the chosen kind's panel shows.
    const QRect panel = forms::twipsRect(240, 840, 9700, 4200);
    pic_sql->setObjectName(QStringLiteral("pic_sql"));
    Picture_mdb->setObjectName(QStringLiteral("Picture_mdb"));
    pic_sql->setGeometry(panel);
    Picture_mdb->setGeometry(panel);
    // The panels lie on top of each other, so one has to be hidden from the start; art_gewaehlt
    // swaps them as soon as a kind is checked.
    pic_sql->hide();

    const QList<std::pair<QLineEdit *, QString>> sql_felder = {
        {txt_server, QStringLiteral("Server")},
        {txt_user, QStringLiteral("User")},
        {txt_passwort, QStringLiteral("Passwort:")},
        {txt_tabelle, QStringLiteral("Datenbank")},
    };
    // Top edge of the next row. The four fields land at 120, 540, 960 and 1380, which leaves 1800
    // for the hidden driver box after the loop.
    int oben = 120;
    for (const auto &[feld, text] : sql_felder) {
        dq_beschriftung(text, pic_sql, forms::twipsRect(120, oben, 1400, 285));
        feld->setGeometry(forms::twipsRect(1560, oben, 3600, 315));
        oben += 420;
    }
    txt_passwort->setEchoMode(QLineEdit::Password);
    txt_server->setToolTip(QStringLiteral("Name oder Adresse des Servers, mit anderem Port z.B. "
                                          "192.168.0.10:3307"));
    // MariaDB is reached without an ODBC driver; the box only keeps the setting of older
    // config.ini files, which Save writes back unchanged.
    txt_DBSQL_Driver->setGeometry(forms::twipsRect(1560, oben, 3600, 315));
    txt_DBSQL_Driver->hide();
    cmd_loesche_server_und_tabelle->setGeometry(forms::twipsRect(5280, 120, 375, 315));
    Label2->setText(QStringLiteral("Der Server (MariaDB oder MySQL) muss mit der Einstellung "
                                   "lower_case_table_names=1 laufen, die Datenbank muss den "
                                   "Zeichensatz utf8mb4 verwenden. Einen anderen Port geben Sie "
                                   "mit dem Server an, z.B. 192.168.0.10:3307."));
    Label2->setWordWrap(true);
    Label2->setGeometry(forms::twipsRect(120, 1920, 9400, 900));
    Picture_Anbindung_SQL_Default->setGeometry(forms::twipsRect(7800, 120, 1700, 1700));

    Label.add(1,
              dq_beschriftung(QStringLiteral("Die Programm Datenbank soll in folgendem "
                                             "Verzeichnis gespeichert werden:"),
                              Picture_mdb, forms::twipsRect(0, 0, 9600, 255)));
    const QStringList db_texte = {
        QStringLiteral("Im Dokumente Verzeichnis des Benutzers (empfohlen)"),
        QStringLiteral("Im Programm Ordner dieser Anwendung (nicht empfohlen, da dort meist nur "
                       "Administratoren schreiben dürfen und die Verzeichnisrechte allen "
                       "Nutzern manuell gegeben werden müssen)"),
        QStringLiteral("In einem anderen Ordner... (z.B. eine mit mehreren Computern gemeinsam "
                       "benutzte Datenbank)"),
    };
    // Label numbers of the three captions, in the order of the options: option 0 has label 3,
    // option 2 has label 5.
    const int db_labels[] = {3, 4, 5};
    for (int i = 0; i < 3; ++i) {
        // The button itself has no text, because a radio button doesn't wrap long lines; the
        // caption is a separate label with word wrap beside it.
        auto *option = new QRadioButton(Picture_mdb);
        option->setGeometry(forms::twipsRect(0, 300 + i * 480, 255, 255));
        Option_DB_Pfad.add(i, option);
        db_gruppe_->addButton(option, i);
        Label.add(db_labels[i],
                  dq_beschriftung(db_texte[i], Picture_mdb,
                                  forms::twipsRect(300, 300 + i * 480, 9300, 420)));
    }
    Label.add(2,
              dq_beschriftung(QStringLiteral("Datenbankdatei:"), Picture_mdb,
                              forms::twipsRect(0, 1800, 1400, 285)));
    Datenbank_pfad->setGeometry(forms::twipsRect(1440, 1800, 7200, 315));
    cmd_db_auswaehlen->setGeometry(forms::twipsRect(8700, 1800, 450, 315));
    DB_PFAD_APP->setGeometry(forms::twipsRect(1440, 2200, 6000, 285));
    Hinweis1->setGeometry(forms::twipsRect(0, 2560, 9600, 780));
    Hinweis1->setWordWrap(true);
    cmd_create_database->setGeometry(forms::twipsRect(7200, 3500, 2400, 375));
    Label5.add(4,
               dq_beschriftung(QStringLiteral("Speicherort für die Progamm Datenbank. Sollen "
                                              "mehrere Arbeitsplätze eine Datenbank gemeinsam "
                                              "nutzen, wählen Sie bitte einen MySQL "
                                              "Datenbank Server."),
                               Picture_mdb, forms::twipsRect(0, 3400, 7000, 600)));

    Label.add(7,
              dq_beschriftung(QStringLiteral("Weitere Dokumente wie Texte, Artikelbilder, Kunden "
                                             "Fotos, usw. sollen in folgendem Verzeichnis "
                                             "gespeichert werden:"),
                              this, forms::twipsRect(240, 5100, 9700, 420)));
    const QStringList arbeit_texte = {
        QStringLiteral("Im Dokumente Verzeichnis des Benutzers (empfohlen)"),
        QStringLiteral("Im Programm Ordner dieser Anwendung"),
        QStringLiteral("In einem anderen Ordner..."),
    };
    // Here the label numbers run backwards: option 0 has label 10 and option 2 has label 8.
    const int arbeit_labels[] = {10, 9, 8};
    for (int i = 0; i < 3; ++i) {
        auto *option = new QRadioButton(this);
        option->setGeometry(forms::twipsRect(240, 5560 + i * 330, 255, 255));
        Option_Arbeitspfad.add(i, option);
        arbeit_gruppe_->addButton(option, i);
        Label.add(arbeit_labels[i],
                  dq_beschriftung(arbeit_texte[i], this,
                                  forms::twipsRect(540, 5560 + i * 330, 9300, 285)));
    }
    Label.add(0,
              dq_beschriftung(QStringLiteral("Arbeitsverzeichnis:"), this,
                              forms::twipsRect(240, 6600, 1500, 285)));
    lbl_Arbeitsverzeichnis->setGeometry(forms::twipsRect(1800, 6600, 7200, 315));
    Hinweis2->setGeometry(forms::twipsRect(240, 7000, 9700, 600));
    Hinweis2->setWordWrap(true);
    Label5.add(0,
               dq_beschriftung(QStringLiteral("Speicherort für zusätzliche Progammdaten wie "
                                              "gespeicherte Texte, Vorlagen und Bilder. Mehrere "
                                              "Arbeitsplätze können ein gemeinsames Verzeichnis "
                                              "nutzen."),
                               this, forms::twipsRect(240, 7650, 6000, 600)));
    cmd_create_workspace->setGeometry(forms::twipsRect(6400, 7700, 2300, 375));
    cmd_SPEICHERN->setGeometry(forms::twipsRect(8500, 8400, 1440, 420));

    // The object names are set by hand because they can differ from the members: the button that
    // empties server and database has an umlaut in its object name but not in its member name.
    const auto name = [](QObject *o, const QString &n) {
        o->setObjectName(n);
    };
    name(txt_server, QStringLiteral("txt_server"));
    name(txt_user, QStringLiteral("txt_user"));
    name(txt_passwort, QStringLiteral("txt_passwort"));
    name(txt_tabelle, QStringLiteral("txt_tabelle"));
    name(txt_DBSQL_Driver, QStringLiteral("txt_DBSQL_Driver"));
    name(cmd_loesche_server_und_tabelle, QStringLiteral("cmd_lösche_server_und_tabelle"));
    name(Label2, QStringLiteral("Label2"));
    name(Picture_Anbindung_SQL_Default, QStringLiteral("Picture_Anbindung_SQL_Default"));
    name(Datenbank_pfad, QStringLiteral("Datenbank_pfad"));
    name(cmd_db_auswaehlen, QStringLiteral("cmd_db_auswaehlen"));
    name(DB_PFAD_APP, QStringLiteral("DB_PFAD_APP"));
    name(lbl_Arbeitsverzeichnis, QStringLiteral("lbl_Arbeitsverzeichnis"));
    name(Hinweis1, QStringLiteral("Hinweis1"));
    name(Hinweis2, QStringLiteral("Hinweis2"));
    name(cmd_create_database, QStringLiteral("cmd_create_database"));
    name(cmd_create_workspace, QStringLiteral("cmd_create_workspace"));
    name(cmd_SPEICHERN, QStringLiteral("cmd_SPEICHERN"));

    // toggled fires for the button that goes off as well as for the one that goes on. The test on
    // an lets just the newly chosen one act; otherwise the old choice's handler would run too and
    // could overwrite the path. The same holds for the two path groups below.
    Option_Anbindung.on(&QRadioButton::toggled, this, [this](int index, bool an) {
        if (an)
            art_gewaehlt(index);
    });
    Option_DB_Pfad.on(&QRadioButton::toggled, this, [this](int index, bool an) {
        if (an)
            db_wahl_gewaehlt(index);
    });
    Option_Arbeitspfad.on(&QRadioButton::toggled, this, [this](int index, bool an) {
        if (an)
            arbeitspfad_gewaehlt(index);
    });
    // Empties server and database name in the window only; user and password stay, and config.ini
    // is unchanged until Save.
    forms::onClick(cmd_loesche_server_und_tabelle, this, [this] {
        txt_server->clear();
        txt_tabelle->clear();
    });
    forms::onClick(cmd_db_auswaehlen, this, [this] { cmd_db_auswaehlen_Click(); });
    forms::onClick(cmd_create_database, this, [this] { cmd_create_database_Click(); });
    forms::onClick(cmd_create_workspace, this, [this] { cmd_create_workspace_Click(); });
    forms::onClick(cmd_SPEICHERN, this, [this] { cmd_SPEICHERN_Click(); });
    // Typing in either path box, or leaving it, has to switch its options to "another folder";
    // eventFilter does this for both.
    Datenbank_pfad->installEventFilter(this);
    lbl_Arbeitsverzeichnis->installEventFilter(this);
}

// Fills the window from config.ini. The order of the steps counts, because restoring a choice runs
// its handler, which may write a default path into the box. All signals are already connected by
// the constructor, so every setChecked that changes a button has its full effect here.
void Datenquellen_Wahl::Form_Load()
{
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // The file dialog hands the chosen path to this callback. The name must be the same as in
    // cmd_db_auswaehlen_Click and in Form_Unload, which removes the entry again.
    Public::dateiziel_registrieren(
        Public::Dateidialog::Oeffnen, QStringLiteral("Datenbankauswahl_Neu"),
        {[this](const QString &pfad) { Datenbank_pfad->setText(pfad); }, {}});

    // Choice 2 leaves the box alone and judges its text for the hint, so the box needs a path
    // before the choices are restored.
    if (Datenbank_pfad->text().isEmpty())
        Datenbank_pfad->setText(datenquellen::standard_datenbank());
    if (lbl_Arbeitsverzeichnis->text().isEmpty())
        lbl_Arbeitsverzeichnis->setText(datenquellen::gemeinsamer_ordner());
    // Read before the folder choice is restored: choices 0 and 1 replace it with their own folder,
    // and only choice 2 keeps the stored one.
    lbl_Arbeitsverzeichnis->setText(
        Public::config_ini_lesen(dq_programm, QStringLiteral("Arbeitspfad")));

    // Goes through waehlen instead of setChecked, so that the handler runs even if the button is
    // already checked.
    waehlen(db_gruppe_, dq_gespeicherte_wahl(QStringLiteral("Option_DB_Pfad_Auswahl")));
    waehlen(arbeit_gruppe_, dq_gespeicherte_wahl(QStringLiteral("Option_Arbeitspfad_Auswahl")));
    lbl_Arbeitsverzeichnis->setReadOnly(arbeitspfad_wahl() == 1);

    DB_PFAD_APP->setChecked(
        text::Val(Public::config_ini_lesen(dq_programm, QStringLiteral("DB_PFAD_APP"))) == 1);
    // Set after the choices, so here the check box decides whether the path can be edited,
    // whatever the choice's handler has set before.
    Datenbank_pfad->setReadOnly(DB_PFAD_APP->isChecked());

    // Read after the choice was restored, since its handler has just put a default path into the
    // box for 0 and 1. An entry that is missing empties the box, and the standard path is filled
    // in below.
    Datenbank_pfad->setText(Public::config_ini_lesen(dq_programm, QStringLiteral("DB_PFAD")));
    if (lbl_Arbeitsverzeichnis->text().isEmpty())
        lbl_Arbeitsverzeichnis->setText(datenquellen::gemeinsamer_ordner());
    if (Datenbank_pfad->text().isEmpty())
        Datenbank_pfad->setText(datenquellen::standard_datenbank());

    // The handlers judged the texts that were in the boxes at the time. Changing a text by code
    // doesn't renew the hints, so both are set again for the final paths.
    hinweis_setzen(Hinweis1, Datenbank_pfad->text(), true);
    hinweis_setzen(Hinweis2, lbl_Arbeitsverzeichnis->text(), false);

    // Host and port are stored apart and shown together: "db" and 3307 appear as "db:3307". Save
    // splits the text again.
    txt_server->setText(Public::serverangabe_text(
        Public::config_ini_lesen(dq_einstellungen, QStringLiteral("txt_server")),
        Public::portnummer(
            Public::config_ini_lesen(dq_einstellungen, QStringLiteral("txt_port")))));
    txt_user->setText(Public::config_ini_lesen(dq_einstellungen, QStringLiteral("txt_user")));
    // A password that can't be read doesn't stop the loading: the user gets the message, and the
    // remaining fields are still filled.
    const Public::Kennwortlesung passwort = Public::datenbankpasswort_lesen(
        Public::config_ini_lesen(dq_einstellungen, Public::datenbankpasswort_schluessel));
    txt_passwort->setText(passwort.text);
    if (!passwort.lesbar)
        forms::MsgBox(passwort.meldung, forms::vbExclamation,
                      QStringLiteral("Datenbankverbindung"));
    txt_tabelle->setText(Public::config_ini_lesen(dq_einstellungen, QStringLiteral("txt_tabelle")));
    txt_DBSQL_Driver->setText(
        Public::config_ini_lesen(dq_einstellungen, QStringLiteral("txt_DBSQL_Driver")));
    if (txt_DBSQL_Driver->text().isEmpty())
        txt_DBSQL_Driver->setText(dq_standard_treiber);

    // Looks for a part of the text, so "MySQL" counts as SQL too. The tests are independent; if a
    // text held both words, the later MDB test would win, because the group allows one checked
    // button.
    const QString anbindung =
        Public::config_ini_lesen(dq_einstellungen, QStringLiteral("Option_Anbindung"));
    if (anbindung.contains(QLatin1String("SQL"), Qt::CaseInsensitive))
        Option_Anbindung(1)->setChecked(true);
    if (anbindung.contains(QLatin1String("MDB"), Qt::CaseInsensitive))
        Option_Anbindung(3)->setChecked(true);
    // A first start (or an unknown kind) offers the file database, whose panel shows anyway, so
    // Save stores the kind the program then runs with.
    if (anbindung_gruppe_->checkedId() == -1)
        Option_Anbindung(3)->setChecked(true);
}

// Selects a path option and makes sure that its handler runs exactly once. A button that is
// already checked sends no toggled signal, so its handler is called directly; otherwise setChecked
// triggers it through the signal. The number must be an id of the group, here 0 to 2, since
// button() returns null for an unknown id and the result is used untested.
void Datenquellen_Wahl::waehlen(QButtonGroup *gruppe, int wahl)
{
    QAbstractButton *knopf = gruppe->button(wahl);
    if (knopf->isChecked()) {
        // Selecting the selected choice again still has its effects.
        if (gruppe == db_gruppe_)
            db_wahl_gewaehlt(wahl);
        else if (gruppe == arbeit_gruppe_)
            arbeitspfad_gewaehlt(wahl);
        return;
    }
    // The handler follows from the toggled signal; calling it here as well would run it twice.
    knopf->setChecked(true);
}

// Applies a database path choice to the box: 0 sets the standard file and 1 the one in the program
// folder, which can't be edited. Choice 2 must leave the text as it is, because eventFilter
// selects it while the user is typing a path of his own.
void Datenquellen_Wahl::db_wahl_gewaehlt(int wahl)
{
    if (wahl == 0) {
        Datenbank_pfad->setText(datenquellen::standard_datenbank());
        Datenbank_pfad->setReadOnly(false);
    } else if (wahl == 1) {
        Datenbank_pfad->setText(datenquellen::programm_datenbank());
        Datenbank_pfad->setReadOnly(true);
    } else {
        Datenbank_pfad->setReadOnly(false);
    }
    // Comes last, because the hint judges the path that the choice has just set.
    hinweis_setzen(Hinweis1, Datenbank_pfad->text(), true);
}

// The counterpart for the working folder. Choices 0 and 1 put in a folder with a closing slash,
// which Form_Unload takes off again before storing; choice 2 keeps the text so that typed input
// survives.
void Datenquellen_Wahl::arbeitspfad_gewaehlt(int wahl)
{
    if (wahl == 0) {
        lbl_Arbeitsverzeichnis->setText(dq_mit_schraegstrich(datenquellen::gemeinsamer_ordner()));
        lbl_Arbeitsverzeichnis->setReadOnly(false);
    } else if (wahl == 1) {
        lbl_Arbeitsverzeichnis->setText(dq_mit_schraegstrich(ini::programFolder()));
        lbl_Arbeitsverzeichnis->setReadOnly(true);
    } else {
        lbl_Arbeitsverzeichnis->setReadOnly(false);
    }
    hinweis_setzen(Hinweis2, lbl_Arbeitsverzeichnis->text(), false);
}

// Shows the panel of the chosen kind and hides the other one. Any index but 1 leads to the file
// panel.
void Datenquellen_Wahl::art_gewaehlt(int index)
{
    const bool mysql = index == 1;
    pic_sql->setVisible(mysql);
    Picture_Anbindung_SQL_Default->setVisible(mysql);
    Picture_mdb->setVisible(!mysql);
}

// Colours and words the hint below a path box: red if the path contains the program folder, green
// otherwise. With "/opt/prog" as program folder, "/opt/prog/data" turns red and "/home/data"
// green. Upper and lower case don't matter. The hint only informs; it blocks neither the choice
// nor Save.
void Datenquellen_Wahl::hinweis_setzen(QLabel *hinweis, const QString &text, bool datenbank)
{
    const QString programmordner = ini::programFolder();
    if (text.contains(programmordner, Qt::CaseInsensitive)) {
        hinweis->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
        hinweis->setText(
            (datenbank ? QStringLiteral("Bitte beachten, dass zur Verwendung des Datenbank Pfad "
                                        "im Progammordner ")
                       : QStringLiteral("Bitte beachten, dass zur Verwendung des "
                                        "Arbeitsverzeichnis im Progammordner "))
            + programmordner
            + QStringLiteral(" ausreichend Verzeichnisrechte für Benutzer vorhanden sein müssen! "
                             "Diese müssen ggf. manuell vergeben werden. Besser ist als "
                             "Verzeichnis für Benutzerdaten ein anders Verzeichnis in ")
            + datenquellen::gemeinsamer_ordner() + QStringLiteral(" zu verwenden."));
    } else {
        hinweis->setStyleSheet(QStringLiteral("color: rgb(0, 255, 0);"));
        hinweis->setText(QStringLiteral("Dies ist die empfohlene Einstellung"));
    }
}

// Watches the two path boxes and selects choice 2 once the user works in one of them. The event
// isn't swallowed: it goes on to the base class, so the key still reaches the box. If choice 2 is
// already selected, waehlen just runs its handler again, which renews the hint.
bool Datenquellen_Wahl::eventFilter(QObject *watched, QEvent *event)
{
    // Tells which box sent the event, and with it which option group has to follow. Events of
    // other objects pass straight through.
    const bool datenbank = watched == Datenbank_pfad;
    const bool arbeit = watched == lbl_Arbeitsverzeichnis;
    if (datenbank || arbeit) {
        // Leaving the box counts; the window losing activation (a dialog opening) does not.
        bool zu_wahl_2 = event->type() == QEvent::FocusOut
            && static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason;
        // In the working folder box a key counts only if it produces text, so an arrow key changes
        // nothing there; in the database box every key counts. The cast is valid because the type
        // was tested just before.
        if (event->type() == QEvent::KeyPress)
            zu_wahl_2 = datenbank || !static_cast<QKeyEvent *>(event)->text().isEmpty();
        if (zu_wahl_2)
            forms::guarded(formName(),
                           [&] { waehlen(datenbank ? db_gruppe_ : arbeit_gruppe_, 2); });
    }
    return Form::eventFilter(watched, event);
}

// Lets the user pick a database file. The path isn't returned here but arrives through the
// callback registered in Form_Load.
void Datenquellen_Wahl::cmd_db_auswaehlen_Click()
{
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    if (isVisible())
        setVisible(true);
    // A picked file is "another folder", so the choice is switched before the dialog opens.
    // Choices 0 and 1 would stand for their own fixed paths instead.
    waehlen(db_gruppe_, 2);
    Public::Dialog_Startordner = ini::programFolder();
    Public::datei_oeffnen_dialog(QStringLiteral("Datenbankauswahl_Neu"));
}

// Creates the database file at the chosen place. Besides the button, Form_Unload calls this for
// each kind other than SQL, so its messages can also appear while the window closes.
void Datenquellen_Wahl::cmd_create_database_Click()
{
    // Choice 1 takes the path in the program folder directly and ignores the text of the box.
    const QString pfad =
        db_wahl() == 1 ? datenquellen::programm_datenbank() : Datenbank_pfad->text();
    const datenquellen::Anlageergebnis ergebnis = datenquellen::datenbank_anlegen(pfad);
    // The user sees a general message; the path and the actual cause go to the error log only.
    if (ergebnis.anlage == datenquellen::Anlage::Fehlgeschlagen) {
        Public::fehler_protokollieren(0,
                                      QStringLiteral("Datenbank ") + pfad
                                          + QStringLiteral(" nicht angelegt: ") + ergebnis.fehler,
                                      formName());
        forms::MsgBox(QStringLiteral("Der Versuch eine neue Datenbank aus der Vorlage zu "
                                     "erstellen scheiterte!\r\n\r\nBitte installieren Sie das "
                                     "Programm erneut bzw. wenden sich an den Hersteller."),
                      forms::vbOKOnly | forms::vbCritical, QStringLiteral("Fehler"));
        return;
    }
    // The file exists at this point; only setting its revision failed, so this is a warning and no
    // abort.
    if (!ergebnis.revision_gesetzt)
        forms::MsgBox(QStringLiteral("Fehler bei Datenbank Revisionsbezeichnung setzen"),
                      forms::vbOKOnly | forms::vbExclamation);
}

// Creates the subfolder data in the working folder. The path is taken from the box, which is why
// Form_Unload writes its cleaned path back there first: "/daten/" becomes "/daten" and then
// "/daten/data".
void Datenquellen_Wahl::cmd_create_workspace_Click()
{
    Public::verzeichnis_anlegen(lbl_Arbeitsverzeichnis->text() + QStringLiteral("/data"));
}

std::function<Public::Serverpruefung(const Public::Serverzugang &)> &
Datenquellen_Wahl::verbindungstest()
{
    // Created at the first call with Public::server_pruefen as default. The function returns a
    // reference, so a caller can put another check in its place; it then holds for the whole
    // program until it is replaced again.
    static std::function<Public::Serverpruefung(const Public::Serverzugang &)> pruefen =
        Public::server_pruefen;
    return pruefen;
}

std::optional<Public::Serverpruefung>
Datenquellen_Wahl::server_erreichbar(const Public::Serverzugang &zugang)
{
    // Result of this method: a value means the server takes the connection, an empty optional
    // means that Save has to stop. In the empty case the user has already seen a message or has
    // answered No himself, so the caller reports nothing more.
    const QString titel = QStringLiteral("Datenbankverbindung");
    // The first check decides the path: reachable returns at once, a missing database leads to the
    // question, and any other finding ends in its message at the bottom.
    Public::Serverpruefung p = verbindungstest()(zugang);
    if (p.befund == Public::Serverbefund::DatenbankFehlt) {
        if (forms::MsgBox(p.meldung
                              + QStringLiteral("\r\rSoll die Datenbank jetzt angelegt werden?"),
                          forms::vbYesNo | forms::vbQuestion, titel)
            != forms::vbYes)
            return std::nullopt;
        const QString fehler = Public::datenbank_auf_server_anlegen(zugang);
        if (!fehler.isEmpty()) {
            forms::MsgBox(fehler, forms::vbExclamation, titel);
            return std::nullopt;
        }
        // Checked again after the creation, because p still holds the finding "missing". If this
        // second check fails, its message appears below like that of a first one.
        p = verbindungstest()(zugang);
        if (p.befund == Public::Serverbefund::Erreichbar) {
            forms::MsgBox(QStringLiteral("Die Datenbank \"") + zugang.datenbank
                              + QStringLiteral("\" wurde angelegt."),
                          forms::vbInformation, titel);
            // Set on the new result, as the second check has replaced the first. Save uses it to
            // leave out the hints about databases that others may already use.
            p.neu_angelegt = true;
        }
    }
    if (p.befund == Public::Serverbefund::Erreichbar)
        return p;
    forms::MsgBox(p.meldung, forms::vbExclamation, titel);
    return std::nullopt;
}

// Asks before a change from the server back to an existing file; in all other cases the answer is
// true at once. It compares with the kind stored in config.ini, so it has to run before Save
// writes the new one.
bool Datenquellen_Wahl::rueckweg_erlaubt()
{
    // Only the way back from the server to a file that is there: a new file is no way back.
    const QString bisher = Public::datenbankart(
        Public::config_ini_lesen(dq_einstellungen, QStringLiteral("Option_Anbindung")),
        Public::DB_Anbindung);
    // The same rule as in cmd_create_database_Click, so the file tested here is the one the
    // program would get.
    const QString datei =
        db_wahl() == 1 ? datenquellen::programm_datenbank() : Datenbank_pfad->text();
    if (bisher != QLatin1String("SQL") || !Option_Anbindung(3)->isChecked()
        || !QFileInfo::exists(datei))
        return true;
    const Public::Serverangabe server = Public::serverangabe_lesen(txt_server->text());
    const Public::Kennwortlesung passwort = Public::datenbankpasswort_lesen(
        Public::config_ini_lesen(dq_einstellungen, Public::datenbankpasswort_schluessel));
    // The server is asked with the values in the window. An empty password box falls back on the
    // stored password, so the check doesn't depend on it being typed again.
    const datenquellen::Rueckweg r = datenquellen::rueckweg_pruefen(
        {server.server, server.port,
         Public::config_ini_lesen(dq_einstellungen, QStringLiteral("txt_socket")), txt_user->text(),
         txt_passwort->text().isEmpty() ? passwort.text : txt_passwort->text(),
         txt_tabelle->text()},
        datei);
    const QString titel = QStringLiteral("Zurück zur Access Datenbank");
    // This finding rules the way back out: the message has no Yes to offer and Save stops.
    if (r.befund == datenquellen::Rueckweg::Befund::Gebucht) {
        forms::MsgBox(r.meldung, forms::vbExclamation, titel);
        return false;
    }
    // No is the default button, so pressing Enter by habit keeps the server.
    return forms::MsgBox(r.meldung, forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2,
                         titel)
        == forms::vbYes;
}

// Stores the connection in three stages: test the server or the way back, encrypt the password,
// and only then write. Each failure before the writing returns with config.ini unchanged by this
// method and the window still open, so the user can correct his input.
void Datenquellen_Wahl::cmd_SPEICHERN_Click()
{
    const QString titel = QStringLiteral("Datenbankverbindung");
    // "host:port" in the server box: the port is a setting of its own.
    const Public::Serverangabe server = Public::serverangabe_lesen(txt_server->text());
    // Any other state counts as the file kind and takes the way through rueckweg_erlaubt.
    const bool mysql = Option_Anbindung(1)->isChecked();
    // A workstation that joins: the server or the database differ from the stored ones.
    const bool beitritt = mysql
        && (Public::config_ini_lesen(dq_einstellungen, QStringLiteral("Option_Anbindung"))
                    .compare(QLatin1String("SQL"), Qt::CaseInsensitive)
                != 0
            || server.server
                != Public::config_ini_lesen(dq_einstellungen, QStringLiteral("txt_server"))
            || txt_tabelle->text()
                != Public::config_ini_lesen(dq_einstellungen, QStringLiteral("txt_tabelle"))
            || server.port
                != Public::portnummer(
                    Public::config_ini_lesen(dq_einstellungen, QStringLiteral("txt_port"))));
    // Nothing is stored until the server takes these values: a wrong password must not
    // survive into the next start.
    std::optional<Public::Serverpruefung> pruefung;
    // The user name and password tested are exactly those in the window. The socket has no field
    // of its own here and is taken from config.ini.
    if (mysql) {
        pruefung = server_erreichbar(
            {server.server, server.port,
             Public::config_ini_lesen(dq_einstellungen, QStringLiteral("txt_socket")),
             txt_user->text(), txt_passwort->text(), txt_tabelle->text()});
        if (!pruefung)
            return;
        // The password is sealed with the database's own key: one made here would be
        // unreadable as soon as the shop's key file is copied over it.
        if (!txt_passwort->text().isEmpty()) {
            // An obstacle is a text to show; an empty text means that the key fits. Without a
            // password there is nothing to seal, so the key isn't asked for.
            if (const QString hindernis =
                    Public::datenbankpasswort_schluesselhindernis(pruefung->schluessel);
                !hindernis.isEmpty()) {
                forms::MsgBox(hindernis, forms::vbExclamation, titel);
                return;
            }
        }
    } else if (!rueckweg_erlaubt()) {
        return;
    }
    // Noted before the password is encrypted, because that step can create the key file. The hints
    // further down need to know whether the file was there before.
    const bool schluessel_war_da = Public::datenbankpasswort_speicher().schluessel_vorhanden();
    // Encrypted before anything is written: a password that cannot be stored stores nothing.
    std::optional<QString> passwort;
    try {
        passwort = Public::datenbankpasswort_speicherform(
            txt_passwort->text(),
            Public::config_ini_lesen(dq_einstellungen, Public::datenbankpasswort_schluessel));
    } catch (const std::runtime_error &e) {
        forms::MsgBox(QString::fromStdString(e.what()), forms::vbExclamation, titel);
        return;
    }
    // From here on values are written. "db:3307" is stored as server "db" and port "3307"; without
    // a port the entry is emptied, so an old port can't stay in force for a new server.
    Public::config_ini_schreiben(dq_einstellungen, QStringLiteral("txt_server"), server.server);
    Public::config_ini_schreiben(dq_einstellungen, QStringLiteral("txt_port"),
                                 server.port > 0 ? QString::number(server.port) : QString());
    Public::config_ini_schreiben(dq_einstellungen, QStringLiteral("txt_user"), txt_user->text());
    // An empty optional leaves the stored password entry as it is.
    if (passwort)
        Public::config_ini_schreiben(dq_einstellungen, Public::datenbankpasswort_schluessel,
                                     *passwort);
    Public::config_ini_schreiben(dq_einstellungen, QStringLiteral("txt_tabelle"),
                                 txt_tabelle->text());
    Public::config_ini_schreiben(dq_einstellungen, QStringLiteral("txt_DBSQL_Driver"),
                                 txt_DBSQL_Driver->text());
    // Has to be written before Unload: Form_Unload reads this entry and creates a database file
    // unless it says SQL.
    if (mysql)
        Public::config_ini_schreiben(dq_einstellungen, QStringLiteral("Option_Anbindung"),
                                     QStringLiteral("SQL"));
    else if (Option_Anbindung(3)->isChecked())
        Public::config_ini_schreiben(dq_einstellungen, QStringLiteral("Option_Anbindung"),
                                     QStringLiteral("MDB"));
    // Only with a tested server is there a result to look at; a database created a moment ago has
    // no other workstations, so it needs no hints.
    if (pruefung && !pruefung->neu_angelegt) {
        // A database others may use already: what this workstation needs of theirs.
        QStringList hinweise;
        // Fetched again after the encryption, so it shows whether a key file exists now.
        const Public::Geheimnisspeicher speicher = Public::Geheimnisspeicher::programm();
        // Neither this workstation had a key file nor does the check report a key for the
        // database. If a file exists now, it is new and the other workstations need a copy of it;
        // if there is still none, the user is told where to get one in case the database is
        // already in use elsewhere.
        if (!schluessel_war_da && !pruefung->schluessel) {
            hinweise << (speicher.schluessel_vorhanden()
                             ? QStringLiteral("Das Datenbankkennwort wurde mit der neuen "
                                              "Schlüsseldatei %1 verschlüsselt gespeichert. Jeder "
                                              "weitere Arbeitsplatz dieser Datenbank braucht eine "
                                              "Kopie dieser Datei, bevor dort der "
                                              "Datenquellen-Assistent gespeichert wird.")
                                   .arg(speicher.schluesseldatei())
                             : QStringLiteral("Wird diese Datenbank schon an einem anderen "
                                              "Arbeitsplatz verwendet, kopieren Sie von dort die "
                                              "Schlüsseldatei %1 nach %2. Ohne sie können an "
                                              "diesem Arbeitsplatz gespeicherte Kennwörter (z.B. "
                                              "der E-Mail Konten) weder gelesen noch gespeichert "
                                              "werden.")
                                   .arg(Public::geheimschluessel_dateiname,
                                        speicher.schluesseldatei()));
        } else if (pruefung->schluessel && !speicher.schluessel_vorhanden()) {
            // The database already has a key, but this workstation has no key file. The text names
            // the workstation recorded with the key, or speaks of the one where the database was
            // created if no name is recorded.
            hinweise << QStringLiteral("Diese Datenbank wird schon verwendet: bitte kopieren Sie "
                                       "%1 die Schlüsseldatei %2 nach %3. Ohne sie können an "
                                       "diesem Arbeitsplatz gespeicherte Kennwörter (z.B. der "
                                       "E-Mail Konten) weder gelesen noch gespeichert werden.")
                            .arg(pruefung->schluessel->arbeitsplatz.isEmpty()
                                     ? QStringLiteral("von dem Arbeitsplatz, an dem sie angelegt "
                                                      "wurde,")
                                     : QStringLiteral("vom Arbeitsplatz \"%1\"")
                                           .arg(pruefung->schluessel->arbeitsplatz),
                                 Public::geheimschluessel_dateiname, speicher.schluesseldatei());
        }
        // Only for a workstation that changed to this server or database, and only if companies
        // exist there. beitritt was worked out before the writing; compared now, the stored values
        // would equal the new ones.
        if (beitritt && pruefung->mandanten > 0)
            hinweise << datenquellen::arbeitsplatz_einstellungen_hinweis();
        // All hints appear in one message, separated by blank lines, so the user has one box to
        // confirm.
        if (!hinweise.isEmpty())
            forms::MsgBox(hinweise.join(QStringLiteral("\r\r")), forms::vbInformation, titel);
    }
    // Closing the window leads to Form_Unload, which stores the paths that this method leaves out.
    Unload();
}

// Completes and stores the path settings. It doesn't ask whether Save was pressed, and it leaves
// its parameter unused, so it never cancels the closing.
void Datenquellen_Wahl::Form_Unload(bool &)
{
    // An empty path gets the standard file before anything is created or stored, unless the check
    // box ties the database to the program folder.
    if (!DB_PFAD_APP->isChecked() && Datenbank_pfad->text().isEmpty())
        Datenbank_pfad->setText(datenquellen::standard_datenbank());
    // With the MySQL kind in force the data live on the server: no file of the other kind.
    const QString art = Public::datenbankart(
        Public::config_ini_lesen(dq_einstellungen, QStringLiteral("Option_Anbindung")),
        Public::DB_Anbindung);
    // Decided by the stored kind and not by the option in the window: a server selected but not
    // saved doesn't count here.
    if (art != QLatin1String("SQL"))
        cmd_create_database_Click();
    Public::config_ini_schreiben(dq_programm, QStringLiteral("DB_PFAD_APP"),
                                 DB_PFAD_APP->isChecked() ? QStringLiteral("1")
                                                          : QStringLiteral("0"));
    Public::config_ini_schreiben(dq_programm, QStringLiteral("DB_PFAD"), Datenbank_pfad->text());
    // A button group reports -1 when nothing is checked; qMax turns a negative number into 0, the
    // recommended choice.
    Public::config_ini_schreiben(dq_programm, QStringLiteral("Option_DB_Pfad_Auswahl"),
                                 QString::number(qMax(db_wahl(), 0)));

    QString arbeit = lbl_Arbeitsverzeichnis->text();
    if (arbeit.isEmpty())
        arbeit = datenquellen::gemeinsamer_ordner();
    // Takes off one closing slash, so "/daten/" is stored as "/daten". The size test keeps a lone
    // "/", which would otherwise become an empty path.
    if (arbeit.endsWith(QLatin1Char('/')) && arbeit.size() > 1)
        arbeit.chop(1);
    // Written back because cmd_create_workspace_Click reads the box and not this variable; an
    // empty box would otherwise lead to "/data" at the root.
    lbl_Arbeitsverzeichnis->setText(arbeit);
    Public::config_ini_schreiben(dq_programm, QStringLiteral("Arbeitspfad"), arbeit);
    Public::config_ini_schreiben(dq_programm, QStringLiteral("Option_Arbeitspfad_Auswahl"),
                                 QString::number(qMax(arbeitspfad_wahl(), 0)));
    cmd_create_workspace_Click();
    // The registered callback holds a pointer to this window, so it has to go before the window
    // does; a later file dialog would otherwise write into a destroyed box.
    Public::dateiziel_entfernen(Public::Dateidialog::Oeffnen,
                                QStringLiteral("Datenbankauswahl_Neu"));
}
