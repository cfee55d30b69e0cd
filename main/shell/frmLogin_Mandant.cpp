#include "main/shell/frmLogin_Mandant.h"

#include "main/admin/Datenquellen_Wahl.h"
#include "main/admin/access_nach_sql.h"
#include "main/core/betraege.h"
#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/formhilfen.h"
#include "main/core/geheimnisse.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/schema/programmversion.h"
#include "main/schema/pruef_db_alle.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/schema/revisionen.h"
#include "main/schema/tabellen_pruefung.h"
#include "main/shell/hauptfenster_oeffnen.h"
#include "main/shell/modulfenster.h"
#include "main/shell/programm_bezeichnungen.h"
#include "platform/ado/wait_bound.h"
#include "platform/text/vb.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <exception>

namespace {

const QString login_mdb_fehler = QStringLiteral(
    "Der Versuch eine neue Datenbank aus der Vorlage zu erstellen scheiterte!\r\n\r\n"
    "Bitte installieren Sie das Programm erneut bzw. wenden sich an den Hersteller.");

// Steps after the password check run one by one; a failing one is logged and skipped.
template<class F> void login_einzeln(const QString &schritt, F &&f)
{
    try {
        f();
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, schritt + QStringLiteral(": ") + e.description,
                                      QStringLiteral("frmLogin_Mandant"));
    } catch (const std::exception &e) {
        Public::fehler_protokollieren(
            0, schritt + QStringLiteral(": ") + QString::fromLocal8Bit(e.what()),
            QStringLiteral("frmLogin_Mandant"));
    }
}

// Whether the server refuses this workstation's log-in (user or password wrong, or no right on
// the database); said in German, the server's words in the error log.
bool datenbankanmeldung_abgelehnt()
{
    // A server that answers refuses at once; one that does not answer is left to the checks that
    // follow, which say so, so this look waits only briefly.
    const ado::WaitBound frist(std::chrono::seconds(5));
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        return false;
    } catch (const ado::Error &e) {
        if (e.number != ado::hr::WrongPassword)
            return false;
        Public::fehler_protokollieren(
            e.number, QStringLiteral("Anmeldung am Datenbankserver: ") + e.description,
            QStringLiteral("frmLogin_Mandant"));
        forms::MsgBox(
            QStringLiteral("Der Datenbankserver %1 hat die Anmeldung des Benutzers „%2“ an der "
                           "Datenbank „%3“ abgelehnt: Das gespeicherte Kennwort oder der "
                           "Benutzername stimmt nicht, oder der Benutzer hat keine Rechte an "
                           "dieser Datenbank. Bitte geben Sie Benutzer und Kennwort des "
                           "Datenbankbenutzers im Datenquellen-Assistenten neu ein und speichern "
                           "Sie.")
                .arg(Public::DB_Server, Public::DB_User, Public::DB_Name),
            forms::vbExclamation, QStringLiteral("Datenbankverbindung"));
        return true;
    }
}

void schema_nach_anmeldung()
{
    const QString version =
        Public::Datenbank_Abfrage(QStringLiteral("Select DB_Version from Datenbank_Version "));
    if (text::Val(version) == 0) {
        PRUEF_DB_ALLE_DATENBANKEN::zeigen();
        Public::Datenbank_schreiben(
            QStringLiteral("Insert into Datenbank_Version (DB_Version) Values ( 1)"));
        // A new database is created, not upgraded: no notes for older versions.
        Datenbank_Update::datenbank_aktualisieren(Datenbank_Update::Lauf::Neu);
        return;
    }
    Datenbank_Update::programmversion_pruefen();
    pruef_DB_Kassenbuch::kassenbuch_tabelle_pruefen();
    pruef_DB_Abschluss::abschluss_tabellen_pruefen();
    Datenbank_Update::datenbank_aktualisieren();
}

// The mark of a copy into this MariaDB database that did not finish, as the start's message; empty
// when there is none (or on the Access kind, which is never a copy's target).
QString unterbrochene_uebertragung()
{
    if (!Public::ist_mysql())
        return {};
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung, true);
        if (const auto u = access_nach_sql::unterbrochene_uebertragung(verbindung))
            return access_nach_sql::unterbrochen_meldung(*u);
    } catch (const ado::Error &e) {
        // The checks before have told of an unreachable database already.
        Public::fehler_protokollieren(
            e.number, QStringLiteral("Übertragungsvermerk nicht gelesen: ") + e.description,
            QStringLiteral("frmLogin_Mandant"));
    }
    return {};
}

} // namespace

bool frmLogin_Mandant::uebertragung_abgeschlossen()
{
    for (;;) {
        const QString meldung = unterbrochene_uebertragung();
        if (meldung.isEmpty())
            return true;
        // Half the shop's data: nobody works on it, not even to set up a first company.
        if (forms::MsgBox(meldung + QStringLiteral("\r\rDatenbankeinstellungen jetzt ändern?"),
                          forms::vbYesNo | forms::vbCritical, QStringLiteral("Datenbank"))
            != forms::vbYes) {
            forms::endProgram();
            return false;
        }
        if (umgebung().datenquellen_wahl)
            umgebung().datenquellen_wahl();
        Programm_Bezeichnungen::datenbankwerte_setzen();
        pruef_DB_Mandanten::mandanten_tabellen_pruefen();
        pruef_DB_Mitarbeiter::mitarbeiter_tabellen_pruefen();
        if (forms::programEnding())
            return false;
    }
}

void frmLogin_Mandant::zur_datei_anbieten()
{
    const QString frage = access_nach_sql::leerer_server_frage();
    if (frage.isEmpty()
        || forms::MsgBox(frage, forms::vbYesNo | forms::vbQuestion, QStringLiteral("Datenbank"))
            != forms::vbYes)
        return;
    Public::config_ini_schreiben(QStringLiteral("Einstellungen"),
                                 QStringLiteral("Option_Anbindung"), QStringLiteral("MDB"));
    Programm_Bezeichnungen::datenbankwerte_setzen();
    Public::DB_Pfad = pfadregel();
    pruef_DB_Mandanten::mandanten_tabellen_pruefen();
    pruef_DB_Mitarbeiter::mitarbeiter_tabellen_pruefen();
}

frmLogin_Mandant::Umgebung frmLogin_Mandant::standard_umgebung()
{
    Umgebung u;
    u.hauptfenster_oeffnen = [] {
        ::hauptfenster_oeffnen();
    };
    u.schema_pruefen = schema_nach_anmeldung;
    u.datenquellen_wahl = [] {
        forms::instance<Datenquellen_Wahl>()->Show(forms::vbModal);
    };
    return u;
}

frmLogin_Mandant::Umgebung &frmLogin_Mandant::umgebung()
{
    static Umgebung u = standard_umgebung();
    return u;
}

QString frmLogin_Mandant::pfadregel()
{
    return schema::access_pfad_aus_config();
}

frmLogin_Mandant::frmLogin_Mandant()
    : grdDataGrid(new forms::DataGrid(this))
    , txt_ID(new QLineEdit(this))
    , txtusername(new QLineEdit(this))
    , txtPassword(new QLineEdit(this))
    , lbl_PW(new QLabel(QStringLiteral("&Kennwort:"), this))
    , cmdOK(new QPushButton(QStringLiteral("OK"), this))
    , cmdCancel(new QPushButton(QStringLiteral("Abbrechen"), this))
    , Picture_exit(new QLabel(QStringLiteral("X"), this))
    , lblCopyright(new QLabel(this))
    , lblTitle(new QLabel(QStringLiteral("VexaKontor"), this))
    , lblVersion(new QLabel(QStringLiteral("Mandant (Firma) Auswahl:"), this))
    , lblLabels(new QLabel(QStringLiteral("&Benutzername:"), this))
    , datPrimaryRS(new forms::MemoryRecordSource(this))
{
    setWindowTitle(QStringLiteral("Anmeldung"));
    setMdiChild(false);
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(forms::twips(7200), forms::twips(5400));
    setMouseTracking(true);

    const auto name = [](QWidget *w, const char *n) {
        w->setObjectName(QLatin1String(n));
    };
    name(grdDataGrid, "grdDataGrid");
    name(txt_ID, "txt_ID");
    name(txtusername, "txtusername");
    name(txtPassword, "txtPassword");
    name(lbl_PW, "lbl_PW");
    name(cmdOK, "cmdOK");
    name(cmdCancel, "cmdCancel");
    name(Picture_exit, "Picture_exit");
    name(lblCopyright, "lblCopyright");
    name(lblTitle, "lblTitle");
    name(lblVersion, "lblVersion");
    name(lblLabels, "lblLabels");

    const QString weiss = QStringLiteral("color: white;");
    for (QLabel *l : {lbl_PW, Picture_exit, lblCopyright, lblTitle, lblVersion, lblLabels})
        l->setStyleSheet(weiss);
    QFont titel = lblTitle->font();
    titel.setPointSize(18);
    titel.setBold(true);
    lblTitle->setFont(titel);

    lblTitle->setGeometry(forms::twipsRect(360, 240, 5400, 480));
    Picture_exit->setGeometry(forms::twipsRect(6720, 120, 360, 360));
    Picture_exit->setAlignment(Qt::AlignCenter);
    Picture_exit->setCursor(Qt::PointingHandCursor);
    lblVersion->setGeometry(forms::twipsRect(360, 840, 5400, 255));
    grdDataGrid->setGeometry(forms::twipsRect(360, 1140, 6480, 2100));
    lblLabels->setGeometry(forms::twipsRect(360, 3360, 1500, 285));
    lblLabels->setBuddy(txtusername); // shows "&B" as the access key, not as "&"
    txtusername->setGeometry(forms::twipsRect(1920, 3360, 3000, 315));
    txtusername->setReadOnly(true);
    txt_ID->setGeometry(forms::twipsRect(5040, 3360, 600, 315));
    txt_ID->setVisible(false);
    lbl_PW->setGeometry(forms::twipsRect(360, 3780, 1500, 285));
    lbl_PW->setBuddy(txtPassword);
    txtPassword->setGeometry(forms::twipsRect(1920, 3780, 3000, 315));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setToolTip(
        QStringLiteral("Hier bitte ein eventuell von IHNEN angelegtes Benutzerkennwort zur "
                       "Anmeldung eingeben. Anderenfalls leer lassen."));
    cmdOK->setGeometry(forms::twipsRect(3960, 4320, 1320, 390));
    cmdOK->setDefault(true);
    cmdCancel->setGeometry(forms::twipsRect(5520, 4320, 1320, 390));
    lblCopyright->setGeometry(forms::twipsRect(360, 4920, 6480, 285));
    lblCopyright->setCursor(Qt::PointingHandCursor);

    grdDataGrid->setRecordSource(datPrimaryRS);
    datPrimaryRS->setRows(
        {QStringLiteral("ID"), QStringLiteral("Mandant_Nr"), QStringLiteral("Name")}, {});
    forms::bindField(txt_ID, *datPrimaryRS, QStringLiteral("ID"));
    forms::bindField(txtusername, *datPrimaryRS, QStringLiteral("Name"));

    forms::onClick(cmdOK, this, [this] { cmdOK_Click(); });
    forms::onClick(cmdCancel, this, [this] { cmdCancel_Click(); });
    forms::on(grdDataGrid, &forms::DataGrid::DblClick, this, [this] { cmdOK_Click(); });
    forms::on(datPrimaryRS, &forms::RecordSource::positionChanged, this,
              [this] { zeile_gewechselt(); });
    txtPassword->installEventFilter(this);
    Picture_exit->installEventFilter(this);
    lblCopyright->installEventFilter(this);
}

frmLogin_Mandant::Datenbankwerte frmLogin_Mandant::Datenbankwerte::lesen()
{
    return {Public::DB_Anbindung,    Public::DB_ODBC_Treiber, Public::DB_Server, Public::DB_Socket,
            Public::DB_User,         Public::DB_Passwort,     Public::DB_Name,   Public::DB_Pfad,
            Public::DB_Passwort_MDB, Public::DB_Port};
}

void frmLogin_Mandant::Datenbankwerte::setzen() const
{
    Public::DB_Anbindung = anbindung;
    Public::DB_ODBC_Treiber = odbc_treiber;
    Public::DB_Server = server;
    Public::DB_Socket = socket;
    Public::DB_User = user;
    Public::DB_Passwort = passwort;
    Public::DB_Name = name;
    Public::DB_Pfad = pfad;
    Public::DB_Passwort_MDB = passwort_mdb;
    Public::DB_Port = port;
}

void frmLogin_Mandant::Form_Load()
{
    setVisible(true);
    if (Hauptfenster::AKT_MANDANT_ID > 0) // a company switch: kept unless one is logged into
        bisherige_werte_ = Datenbankwerte::lesen();
    Programm_Bezeichnungen::programm_bezeichnungen_setzen();
    // DB_PFAD alone may be empty (the database in the program folder); the windows still open
    // work on the file the path rule names while this one is open.
    Public::DB_Pfad = pfadregel();

    lblCopyright->setText(Programm_Bezeichnungen::Info_Zeile);
    Public::form_runde_ecken(this, 10);
    immer_oben(true);

    pfad_ = pfadregel();
    if (!pfad_.contains(QLatin1String(".mdb"))) {
        immer_oben(false);
        Hide();
        if (umgebung().datenquellen_wahl)
            umgebung().datenquellen_wahl();
        // The wizard stores its choice in config.ini only; this start goes on with it.
        Programm_Bezeichnungen::datenbankwerte_setzen();
        setVisible(true);
        pfad_ = pfadregel();
        Public::DB_Pfad = pfad_;
        if (pfad_.isEmpty()) {
            forms::MsgBox(login_mdb_fehler, forms::vbOKOnly | forms::vbCritical,
                          QStringLiteral("Fehler"));
            forms::endProgram();
            return;
        }
    }

    immer_oben(false);
    // A database password this workstation cannot read (its key file missing or replaced by
    // another's): the data-source window says why and takes it anew, before any check meets the
    // server's refusal of a log-in without it.
    // A password the server refuses is said the same way, not in the server's words.
    if (Public::ist_mysql() && umgebung().datenquellen_wahl
        && (!Public::datenbankpasswort_lesen(
                 Public::config_ini_lesen(QStringLiteral("Einstellungen"),
                                          Public::datenbankpasswort_schluessel))
                 .lesbar
            || datenbankanmeldung_abgelehnt())) {
        Hide();
        umgebung().datenquellen_wahl();
        Programm_Bezeichnungen::datenbankwerte_setzen();
        setVisible(true);
        pfad_ = pfadregel();
        Public::DB_Pfad = pfad_;
    }
    pruef_DB_Mandanten::mandanten_tabellen_pruefen();
    pruef_DB_Mitarbeiter::mitarbeiter_tabellen_pruefen();
    // The employee check ends the program when the database cannot be opened and no other is
    // chosen; a chosen one holds from here on.
    if (forms::programEnding() || !uebertragung_abgeschlossen())
        return;
    // The database this start works with learns the key its password is sealed with.
    Public::datenbankpasswort_schluessel_vermerken(Public::Geheimnisspeicher::programm());
    zur_datei_anbieten();
    if (forms::programEnding())
        return;
    immer_oben(true);

    pfad_ = pfadregel();
    Public::DB_Pfad = pfad_;
    liste_ = anmeldung::mandanten_laden(pfad_);
    QList<QVariantList> zeilen;
    for (const anmeldung::Mandant &m : std::as_const(liste_.mandanten))
        zeilen.push_back({m.id, m.nr, m.name});
    datPrimaryRS->setRows(
        {QStringLiteral("ID"), QStringLiteral("Mandant_Nr"), QStringLiteral("Name")}, zeilen);
    zeile_gewechselt();

    grdDataGrid->setColWidth(0, 0);
    grdDataGrid->setColWidth(1, 0);
    grdDataGrid->setColWidth(2, 5000);

    if (txtPassword->isVisible())
        txtPassword->setFocus();
    else
        cmdOK->setFocus();

    if (liste_.fehler) {
        listenfehler_zeigen();
        return;
    }
    const anmeldung::Mandant *zeile = aktuelle_zeile();
    if (liste_.mandanten.size() < 2 && (!zeile || !zeile->hat_passwort))
        cmdOK_Click();
}

void frmLogin_Mandant::Form_Unload(bool &)
{
    if (!LoginSucceeded && bisherige_werte_)
        bisherige_werte_->setzen();
}

const anmeldung::Mandant *frmLogin_Mandant::aktuelle_zeile() const
{
    const int pos = datPrimaryRS->position();
    if (pos < 0 || pos >= liste_.mandanten.size())
        return nullptr;
    return &liste_.mandanten[pos];
}

void frmLogin_Mandant::zeile_gewechselt()
{
    const anmeldung::Mandant *zeile = aktuelle_zeile();
    if (zeile)
        aktuelle_id_ = zeile->id;
    const bool passwort = zeile && zeile->hat_passwort;
    txtPassword->setVisible(passwort);
    lbl_PW->setVisible(passwort);
    if (!passwort)
        txtPassword->clear();
}

void frmLogin_Mandant::listenfehler_zeigen()
{
    immer_oben(false);
    // A server that cannot be read is left through the data-source window, not config.ini.
    if (forms::MsgBox(QStringLiteral("Die Liste der Mandanten konnte nicht aus der Datenbank "
                                     "gelesen werden:\r\n\r\n")
                          + liste_.fehler.value_or(QString())
                          + QStringLiteral("\r\n\r\nDatenbankeinstellungen jetzt ändern? Danach "
                                           "muss das Programm neu gestartet werden."),
                      forms::vbYesNo | forms::vbCritical, QStringLiteral("Fehler"))
            == forms::vbYes
        && umgebung().datenquellen_wahl) {
        umgebung().datenquellen_wahl();
        forms::MsgBox(QStringLiteral("Das Programm muss nun neu gestartet werden."),
                      forms::vbInformation, QStringLiteral("Datenbank"));
        forms::endProgram();
        return;
    }
    immer_oben(true);
}

void frmLogin_Mandant::cmdOK_Click()
{
    forms::ReentryGuard guard(ok_laeuft_);
    if (!guard)
        return;
    immer_oben(false);
    // Without a readable list there is no company to log into; company 0 would lead into the
    // first-steps dialog on a database that is not there.
    if (liste_.fehler) {
        listenfehler_zeigen();
        return;
    }
    const anmeldung::Mandant *zeile = aktuelle_zeile();
    anmeldung::Kennwortpruefung pruefung = anmeldung::Kennwortpruefung::Richtig;
    if (zeile)
        pruefung = anmeldung::kennwort_pruefen(pfad_, zeile->id, txtPassword->text());
    else if (!txtPassword->text().isEmpty())
        pruefung = anmeldung::Kennwortpruefung::Falsch;

    if (pruefung != anmeldung::Kennwortpruefung::Richtig) {
        if (pruefung == anmeldung::Kennwortpruefung::Fehler)
            forms::MsgBox(QStringLiteral("Das Kennwort des Mandanten konnte nicht aus der "
                                         "Datenbank gelesen werden. Bitte versuchen Sie es noch "
                                         "einmal!"),
                          forms::vbOKOnly | forms::vbCritical, QStringLiteral("Anmeldung"));
        else
            forms::MsgBox(QStringLiteral("Ungültiges Kennwort. Bitte versuchen Sie es noch "
                                         "einmal!"),
                          forms::vbOKOnly, QStringLiteral("Anmeldung"));
        if (txtPassword->isVisible()) {
            txtPassword->setFocus();
            txtPassword->selectAll();
        }
        immer_oben(true);
        return;
    }
    anmelden();
}

void frmLogin_Mandant::anmelden()
{
    LoginSucceeded = true;
    Public::DB_Pfad = pfadregel();

    const int vorher = Hauptfenster::AKT_MANDANT_ID;
    const double id = text::Val(txt_ID->text());
    Hauptfenster::AKT_MANDANT_ID = int(std::lround(id));
    if (Hauptfenster::AKT_MANDANT_ID == 0)
        Hauptfenster::AKT_MANDANT_ID = aktuelle_id_;
    // A window opened under the former company's right does not go on working in this one.
    if (vorher != 0 && Hauptfenster::AKT_MANDANT_ID != vorher)
        shell::nach_firmenwechsel_schliessen(shell::ohne_nachfrage_gewaehrt);

    QPointer<frmLogin_Mandant> self(this);
    login_einzeln(QStringLiteral("Hauptfenster"), [&] {
        if (const anmeldung::Mandant *zeile = aktuelle_zeile()) {
            grdDataGrid->selectRow(datPrimaryRS->position());
            Hauptfenster::lbl_Mandant = zeile->name;
        } else {
            Hauptfenster::lbl_Mandant.clear();
        }
        if (umgebung().hauptfenster_oeffnen)
            umgebung().hauptfenster_oeffnen();
    });
    // The main window is the program's window now: the log-in leaves the screen at once, not
    // only after the table checks, which take a while (with windows of their own) at a first
    // start.
    if (self)
        self->Hide();
    login_einzeln(QStringLiteral("Schema"), [&] {
        if (umgebung().schema_pruefen)
            umgebung().schema_pruefen();
    });
    // The company's VAT rates, country and currency, kept in its database.
    login_einzeln(QStringLiteral("MwSt"), [] { Public::programmeinstellungen_laden(); });
    if (self)
        self->Unload();
}

void frmLogin_Mandant::cmdCancel_Click()
{
    immer_oben(false);
    LoginSucceeded = false;
    if (Hauptfenster::AKT_MANDANT_ID <= 0) {
        forms::endProgram();
        return;
    }
    forms::MsgBox(QStringLiteral("Der Benutzerwechsel wurde abgebrochen. Der bisherige Benutzer "
                                 "bleibt weiterhin angemeldet."),
                  forms::vbOKOnly | forms::vbInformation,
                  QStringLiteral("Abruch - Auswahl Mandant"));
    Unload();
}

void frmLogin_Mandant::Picture_exit_Click()
{
    immer_oben(false);
    if (forms::MsgBox(QStringLiteral("Soll das Programm beendet werden?"), forms::vbYesNo)
        == forms::vbYes)
        forms::endProgram();
}

void frmLogin_Mandant::immer_oben(bool an)
{
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == an)
        return;
    const bool sichtbar = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, an);
    if (sichtbar)
        setVisible(true);
}

void frmLogin_Mandant::paintEvent(QPaintEvent *)
{
    QPainter maler(this);
    const bool limora = Programm_Bezeichnungen::Branchen_Skin == QLatin1String("limora.skin");
    const double band = height() / 256.0;
    for (int i = 0; i < 256; ++i) {
        const QColor farbe(limora ? i : 0, 0, i);
        maler.fillRect(QRectF(0, i * band, width(), band + 1), farbe);
    }
}

void frmLogin_Mandant::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        Public::fenster_ziehen(this);
    Form::mouseMoveEvent(event);
}

bool frmLogin_Mandant::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtPassword && event->type() == QEvent::KeyPress) {
        const auto *taste = static_cast<QKeyEvent *>(event);
        if (taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) {
            forms::guarded(formName(), [this] { cmdOK_Click(); });
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Picture_exit) {
            forms::guarded(formName(), [this] { Picture_exit_Click(); });
            return true;
        }
        if (watched == lblCopyright) {
            forms::guarded(formName(), [] {
                Public::datei_mit_standardprogramm_oeffnen(Programm_Bezeichnungen::Hersteller_URL);
            });
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}
