#include "tools/demodaten/demodaten.h"

#include "main/admin/datenbank_anlegen.h"
#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/geheimnisse.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/schema/feldlaengen.h"
#include "main/schema/pruef_db_alle.h"
#include "main/schema/revisionen.h"
#include "main/shell/programm_bezeichnungen.h"
#include "platform/ado/connection.h"
#include "platform/ado/odbc/connect_params.h"
#include "platform/ado/session.h"
#include "platform/forms/forms.h"
#include "platform/text/vb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <utility>

namespace demodaten {

namespace {

const QString sektion_programm = QStringLiteral("Programmeinstellungen");
const QString sektion_einstellungen = QStringLiteral("Einstellungen");

// Answers the program's dialogs without a screen. Outside of dialoge_beantworten every message
// is a failure: the schema run and the writes show one only when something went wrong.
class Stilledialoge : public forms::Dialogs
{
public:
    // Returns the default answer in both modes, so the calling routine carries on even after an
    // unwanted message; the run stops only at the next pruefen.
    int message(const forms::MessageRequest &r) override
    {
        if (meldungen_erlaubt)
            gezeigt << r.text;
        else
            fehler << QStringLiteral("Meldung \"") + r.title + QStringLiteral("\": ") + r.text;
        return r.defaultAnswer();
    }
    QString input(const forms::InputRequest &r) override
    {
        // Running out of answers is noted as a failure and the caller gets a null string. With the
        // answers "10001" and "5001", a third question ends up here, whatever meldungen_erlaubt
        // says.
        if (antworten.isEmpty()) {
            fehler << QStringLiteral("Eingabe ohne Antwort: ") + r.prompt;
            return {};
        }
        return antworten.takeFirst();
    }
    QString openFile(const forms::FileRequest &r) override { return unerwartet(r.title); }
    QString saveFile(const forms::FileRequest &r) override { return unerwartet(r.title); }
    QColor color(const QColor &) override
    {
        // The text returned by unerwartet is of no use here; the call is made for the failure it
        // records, and the caller gets an invalid colour.
        unerwartet(QStringLiteral("Farbauswahl"));
        return {};
    }
    QString printer(const QString &) override { return unerwartet(QStringLiteral("Drucker")); }
    void doEvents() override { QCoreApplication::processEvents(); }
    bool canBlock() const override { return false; }

    // Throws when anything went wrong since the last call.
    void pruefen(const QString &schritt)
    {
        if (fehler.isEmpty())
            return;
        const QString text =
            schritt + QStringLiteral(":\n  ") + fehler.join(QStringLiteral("\n  "));
        // Emptied before the throw, so that a later call does not report the same failures again
        // under another step's name.
        fehler.clear();
        throw Demofehler(text);
    }

    // True between dialoge_beantworten and dialoge_abschliessen; it affects message alone, not the
    // input boxes or file dialogs.
    bool meldungen_erlaubt = false;
    QStringList gezeigt;
    // Consumed from the front, so the order must match the order in which the routine asks.
    QStringList antworten;
    QStringList fehler;

private:
    QString unerwartet(const QString &was)
    {
        fehler << QStringLiteral("unerwarteter Dialog: ") + was;
        return {};
    }
};

// Not owned: it points at the local object in ausfuehren while a Laufumgebung lives and is null
// otherwise. schema_anlegen uses it without a null check and therefore must run inside that span.
Stilledialoge *dialoge_ = nullptr;

// A missing folder counts as empty. Hidden entries are included, so a folder holding nothing but
// the marker file of an earlier run is refused.
bool ordner_leer(const QString &ordner)
{
    const QDir d(ordner);
    return !d.exists() || d.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Tells tools/demo-data.sh --neu that it may delete the folder, also after a failed run.
void marke_schreiben(const QString &ordner)
{
    // The folder must exist by now, because QFile creates no directories; the destructor closes
    // the file.
    QFile marke(ordner + QLatin1Char('/') + QLatin1String(demo_marke));
    if (!marke.open(QIODevice::WriteOnly)
        || marke.write("Demodaten von tools/demo-data.sh; --neu ersetzt diesen Ordner.\n") < 0)
        throw Demofehler(QStringLiteral("Marke nicht geschrieben: ") + marke.fileName());
}

void config_schreiben(const QString &sektion, const QString &schluessel, const QString &wert)
{
    // The value is read back because the write call's outcome is not looked at here; a mismatch is
    // what reveals a failed write.
    Public::config_ini_schreiben(sektion, schluessel, wert);
    if (Public::config_ini_lesen(sektion, schluessel) != wert)
        throw Demofehler(
            QStringLiteral("config.ini: %1/%2 nicht geschrieben").arg(sektion, schluessel));
}

// The values of the data-source wizard for the embedded database in the program folder, and the
// keys a first start writes (bar-code font), so that the demo starts without questions.
void config_anlegen(const Optionen &o, const ado::odbc::ConnectParams *server)
{
    // A null server selects the embedded database. The folder from the options is used only for
    // the working path; config.ini itself is found through the program folder set beforehand in
    // ausfuehren.
    config_schreiben(sektion_programm, QStringLiteral("DB_PFAD_APP"), QStringLiteral("1"));
    config_schreiben(sektion_programm, QStringLiteral("DB_PFAD"),
                     datenquellen::programm_datenbank());
    config_schreiben(sektion_programm, QStringLiteral("Option_DB_Pfad_Auswahl"),
                     QStringLiteral("1"));
    // Must stay the same path as the one ausfuehren puts into Global_Arbeitspfad.
    const QString arbeit = o.ordner + QStringLiteral("/arbeit");
    config_schreiben(sektion_programm, QStringLiteral("Arbeitspfad"), arbeit);
    config_schreiben(sektion_programm, QStringLiteral("Option_Arbeitspfad_Auswahl"),
                     QStringLiteral("2"));
    Public::verzeichnis_anlegen(arbeit + QStringLiteral("/data"));
    config_schreiben(sektion_programm, QStringLiteral("BARCODE_FONT"),
                     Programm_Bezeichnungen::standard_Barcode_Font);
    config_schreiben(sektion_programm, QStringLiteral("BARCODE_FONT_SIZE"), QStringLiteral("23"));
    config_schreiben(sektion_programm, QStringLiteral("BarCode_Präfix"), QStringLiteral("*"));

    if (!server) {
        config_schreiben(sektion_einstellungen, QStringLiteral("Option_Anbindung"),
                         QStringLiteral("MDB"));
        return;
    }
    config_schreiben(sektion_einstellungen, QStringLiteral("Option_Anbindung"),
                     QStringLiteral("SQL"));
    config_schreiben(sektion_einstellungen, QStringLiteral("txt_server"), server->server);
    // A connection without TCP stores an empty port here, whereas server_einstellen represents the
    // same case as 0.
    config_schreiben(sektion_einstellungen, QStringLiteral("txt_port"),
                     server->tcp ? QString::number(server->port) : QString());
    config_schreiben(sektion_einstellungen, QStringLiteral("txt_socket"), server->socket);
    config_schreiben(sektion_einstellungen, QStringLiteral("txt_user"), server->user);
    // As the data-source window stores it: never in clear.
    config_schreiben(sektion_einstellungen, Public::datenbankpasswort_schluessel,
                     Public::datenbankpasswort_speicher().verschluesseln(server->password));
    config_schreiben(sektion_einstellungen, QStringLiteral("txt_tabelle"), server->database);
}

// The server's database must hold no table: the demo never writes into a shop's data. Why
// not, or "" when it is empty.
QString server_belegt()
{
    // server_einstellen must have run first: config.ini does not exist yet, so the connection
    // values can come only from the globals.
    ado::Connection verbindung;
    try {
        Public::verbindung_oeffnen(verbindung);
    } catch (const ado::Error &e) {
        // The description is masked because ausfuehren prints this text to the error stream.
        throw Demofehler(QStringLiteral("MariaDB nicht erreichbar: ")
                         + Public::geheimnisse_maskieren(e.description));
    }
    const QStringList tabellen = verbindung.engine().tables();
    verbindung.Close();
    if (tabellen.isEmpty())
        return {};
    return QStringLiteral("Die MariaDB-Datenbank \"") + Public::DB_Name
        + QStringLiteral("\" ist nicht leer (%1 Tabellen): Demodaten werden nur in eine leere "
                         "Datenbank geschrieben.")
              .arg(tabellen.size());
}

// The schema as a new database gets it: the data-source wizard's new file (settings tables and
// revision) on the embedded kind, then the full table run of the schema-check window, then the
// revisions (none left to do on a fresh schema).
void schema_anlegen(bool mysql)
{
    // On MariaDB the database itself must already exist, so only the embedded kind needs a file.
    // Creating it counts as done only if the revision was stored as well.
    if (!mysql) {
        const datenquellen::Anlageergebnis a = datenquellen::datenbank_anlegen(Public::DB_Pfad);
        if (a.anlage != datenquellen::Anlage::Angelegt || !a.revision_gesetzt)
            throw Demofehler(QStringLiteral("Datenbank nicht angelegt: ") + a.fehler);
    }
    PRUEF_DB_ALLE_DATENBANKEN::zeigen();
    if (forms::isInstanceLoaded<PRUEF_DB_ALLE_DATENBANKEN>())
        forms::instance<PRUEF_DB_ALLE_DATENBANKEN>()->Unload();
    // No event loop is running at this point, so objects waiting for deleteLater would linger;
    // this delivers their deletion now, before the failures are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialoge_->pruefen(QStringLiteral("Tabellen anlegen"));

    // Val gives 0 for an empty text, so a version table without a row gets the current revision
    // here. The embedded database normally has its row from datenbank_anlegen already.
    if (text::Val(abfrage(QStringLiteral("Select DB_Version from Datenbank_Version"))) == 0)
        schreiben(QStringLiteral("Insert into Datenbank_Version (DB_Version) Values ( ? )"),
                  {Datenbank_Update::aktuelle_Revision});
    Datenbank_Update::datenbank_aktualisieren();
    dialoge_->pruefen(QStringLiteral("Revisionen"));
    // Read again from the database rather than assumed. The comparison is for equality, so a
    // higher revision fails just like a lower one.
    const int revision =
        int(text::Val(abfrage(QStringLiteral("Select max(DB_Version) from Datenbank_Version"))));
    if (revision != Datenbank_Update::aktuelle_Revision)
        throw Demofehler(QStringLiteral("Revision %1 statt %2")
                             .arg(revision)
                             .arg(Datenbank_Update::aktuelle_Revision));
}

// The run's dialogs and failure handler while it lasts; afterwards no connection stays open.
class Laufumgebung
{
public:
    // The dialogs object is kept by reference and must outlive this one; ausfuehren ensures that
    // by declaring it first.
    explicit Laufumgebung(Stilledialoge &dialoge)
        : schutz_(dialoge)
    {
        dialoge_ = &dialoge;
        // From here on, failures reported through this hook join the collected ones and surface at
        // the next pruefen instead of going elsewhere.
        forms::setTestFailureHandler([&dialoge](const QString &m) { dialoge.fehler << m; });
        forms::setApplicationTitle(QStringLiteral("VexaKontor"));
        Public::Fehlermeldung_aus = true;
    }
    ~Laufumgebung()
    {
        // The slots are closed before the idle connections are released, so that what they held
        // can be covered too. schutz_ is destroyed only after this body, so the silent dialogs
        // still answer while the connections close.
        Public::datenbank_slots_schliessen();
        ado::pool::releaseIdle();
        // The handler holds a reference to the dialogs object, which dies soon after this one, so
        // it must not stay installed.
        forms::setTestFailureHandler({});
        dialoge_ = nullptr;
    }
    Laufumgebung(const Laufumgebung &) = delete;
    Laufumgebung &operator=(const Laufumgebung &) = delete;

private:
    forms::DialogsGuard schutz_;
};

// Lets server_belegt connect before config.ini is written. Later in the run datenbankwerte_setzen
// sets the database values from the file.
void server_einstellen(const ado::odbc::ConnectParams &server)
{
    Public::DB_Anbindung = QStringLiteral("SQL");
    Public::DB_Server = server.server;
    Public::DB_Port = server.tcp ? server.port : 0;
    Public::DB_Socket = server.socket;
    Public::DB_User = server.user;
    Public::DB_Passwort = server.password;
    Public::DB_Name = server.database;
    Public::DB_ODBC_Treiber = Programm_Bezeichnungen::standard_ODBC_Treiber;
}

} // namespace

void schreiben(const QString &sql, const QVariantList &werte)
{
    // The write runner reports failure as text, and an empty text means success. The statement is
    // added to the exception, the bound values are not.
    const QString fehler = Public::Datenbank_schreiben(sql, werte);
    if (!fehler.isEmpty())
        throw Demofehler(fehler + QStringLiteral("\n  ") + sql);
}

// Hands the runner's text on without a check of its own, unlike schreiben. Callers that need a
// number put it through text::Val, which turns an empty result into 0.
QString abfrage(const QString &sql, const QVariantList &werte)
{
    return Public::Datenbank_Abfrage(sql, werte);
}

void spalte_pruefen(const QVector<schema::Tabelle> &beschreibungen, const QString &tabelle,
                    const QString &spalte, const QString &text)
{
    const schema::Spalte *s = schema::spalte_finden(beschreibungen, tabelle, spalte);
    if (!s)
        throw Demofehler(QStringLiteral("Spalte %1.%2 ist nicht beschrieben").arg(tabelle, spalte));
    // Without a length the column takes any text. With a limit of 10, ten characters pass and
    // eleven throw; size counts UTF-16 units, so an umlaut such as "ü" counts as one.
    const std::optional<int> laenge = schema::eingabelaenge(*s);
    if (laenge && text.size() > *laenge)
        throw Demofehler(QStringLiteral("%1.%2 nimmt %3 Zeichen, \"%4\" hat %5")
                             .arg(tabelle, spalte)
                             .arg(*laenge)
                             .arg(text)
                             .arg(text.size()));
}

Rueckgabe ausfuehren(const Optionen &optionen, QTextStream &aus, QTextStream &fehler)
{
    // Copied because the folder is normalised below and the caller's options are const.
    Optionen o = optionen;
    if (o.ordner.trimmed().isEmpty()) {
        fehler << "Kein Ordner angegeben.\n";
        return Aufruffehler;
    }
    // Made absolute because the path goes into the environment and config.ini, where a later
    // change of the current directory must not alter its meaning. Started in /tmp, "a/../shop"
    // becomes "/tmp/shop".
    o.ordner = QDir::cleanPath(QFileInfo(o.ordner).absoluteFilePath());
    if (!ordner_leer(o.ordner)) {
        fehler << "Der Ordner " << o.ordner
               << " ist nicht leer: Demodaten werden nur in einen neuen Ordner geschrieben.\n";
        return OrdnerNichtLeer;
    }
    std::optional<ado::odbc::ConnectParams> server;
    if (!o.mariadb.isEmpty()) {
        server = ado::odbc::parseConnectionString(o.mariadb);
        // An empty password is let through; only the user and the database name are required.
        if (server->database.isEmpty() || server->user.isEmpty()) {
            fehler << "--mariadb braucht mindestens uid= und database=.\n";
            return Aufruffehler;
        }
    }

    // Declared before umgebung, so destroyed after it: the environment's destructor and its
    // failure handler still find a living object, also on the early returns below.
    Stilledialoge dialoge;
    const Laufumgebung umgebung(dialoge);
    Kontext kontext;
    kontext.ordner = o.ordner;
    bool angefangen = false; // something was written
    try {
        if (server) {
            // Checked before anything is written: a refused server leaves no folder behind.
            server_einstellen(*server);
            // A server that cannot be reached throws instead of returning a text; angefangen is
            // still false then, so the handler below does not ask anyone to delete anything.
            if (const QString belegt = server_belegt(); !belegt.isEmpty()) {
                fehler << belegt << "\n";
                return OrdnerNichtLeer;
            }
        }
        // Set before the folder is made, so that a failure halfway through mkpath also yields the
        // hint to clean up.
        angefangen = true;
        if (!QDir().mkpath(o.ordner))
            throw Demofehler(QStringLiteral("Ordner nicht angelegt: ") + o.ordner);
        // Comes first in the new folder, so that a failure in any later step leaves a folder
        // already marked as replaceable.
        marke_schreiben(o.ordner);
        // Must precede config_anlegen: this variable is the only thing here that names the program
        // folder for the config.ini routines, which take no path.
        qputenv("VEXA_PROGRAMMORDNER", o.ordner.toLocal8Bit());
        Hauptfenster::Global_Arbeitspfad = o.ordner + QStringLiteral("/arbeit");
        Public::DB_Passwort_MDB.clear();
        config_anlegen(o, server ? &*server : nullptr);
        // From here on the values come from config.ini, as the program reads them at start.
        Programm_Bezeichnungen::datenbankwerte_setzen();
        aus << "Programmordner: " << o.ordner << "\n"
            << "Datenbank: "
            << (server ? QStringLiteral("MariaDB ") + Public::DB_Name + QStringLiteral(" auf ")
                        + Public::serverangabe_text(Public::DB_Server, Public::DB_Port)
                       : Public::DB_Pfad)
            << "\n";
        aus.flush();

        schema_anlegen(server.has_value());
        aus << "Schema angelegt (Revision " << Datenbank_Update::aktuelle_Revision << ").\n";
        // Later parts rely on what earlier ones left in kontext, so the order matters. Checking
        // after each part ties collected failures to the part that caused them.
        for (const Teil &teil : teile()) {
            aus << "Demodaten: " << teil.name << "\n";
            aus.flush();
            teil.anlegen(kontext);
            dialoge.pruefen(QString::fromUtf8(teil.name));
        }
    } catch (const std::exception &e) {
        // Demofehler arrives here as a std::runtime_error; its text was converted to UTF-8 and is
        // converted back the same way, so umlauts survive.
        fehler << "Fehler: " << QString::fromStdString(e.what()) << "\n";
        if (!Hauptfenster::Global_Arbeitspfad.isEmpty())
            fehler << "Fehlerprotokoll: " << Hauptfenster::Global_Arbeitspfad
                   << "/fehlerprotokoll.txt\n";
        if (angefangen)
            fehler << "Unvollständig, bitte löschen: der Ordner " << o.ordner
                   << (server ? QStringLiteral(" und die Datenbank ") + Public::DB_Name : QString())
                   << "\n";
        return Fehlgeschlagen;
    }
    aus << "\n";
    for (const QString &zeile : std::as_const(kontext.zusammenfassung))
        aus << zeile << "\n";
    return Erfolg;
}

// Replaces leftover answers and messages of an earlier call. dialoge_abschliessen has to follow,
// otherwise later messages are collected as allowed ones and no longer count as failures. Without
// a running environment it does nothing.
void dialoge_beantworten(const QStringList &antworten)
{
    if (dialoge_) {
        dialoge_->antworten = antworten;
        dialoge_->meldungen_erlaubt = true;
        dialoge_->gezeigt.clear();
    }
}

QStringList dialoge_abschliessen()
{
    if (!dialoge_)
        return {};
    dialoge_->meldungen_erlaubt = false;
    // Recorded, not thrown: the part goes on and fails at the pruefen after it. If only the first
    // of "10001" and "5001" was asked for, "5001" is reported.
    if (!dialoge_->antworten.isEmpty())
        dialoge_->fehler << QStringLiteral("nicht gestellte Fragen: ")
                + dialoge_->antworten.join(QStringLiteral(", "));
    dialoge_->antworten.clear();
    // Hands the messages over and leaves the list empty in one step.
    return std::exchange(dialoge_->gezeigt, {});
}

} // namespace demodaten
