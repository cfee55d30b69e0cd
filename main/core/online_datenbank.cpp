/*
 * Runs single SQL statements on an online server whose access data are stored with a supplier or a
 * company in the program's own database. The three entry points that take ids first turn them into
 * an OnlineZugang and then pass it to the matching executor, which opens a connection for that one
 * call. Without usable access data they return an empty string and contact no server. Connection
 * and statement errors end here as log entries, message boxes and return values. The method found
 * last stays in SYNC_Methode, and a multi-row result stays in the shared Multi_Abfrage objects
 * after the call.
 */
#include "main/core/online_datenbank.h"

#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/geheimnisse.h"
#include "main/core/programmwerte.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/recordsource.h"
#include "platform/text/vb.h"

namespace Public {

namespace {

// Compared with SYNC_Methode: on a match the Online_Server_ values replace the server, user,
// password and database read from the row.
const QString hostingMethode = QStringLiteral("netvoro-Korvalis");

// Column and table are pasted into the statement as text, so callers pass fixed names; the id is a
// number and needs no quoting.
QString online_wert(const QString &spalte, const QString &tabelle, long id)
{
    return Datenbank_Abfrage(QStringLiteral("SELECT ") + spalte + QStringLiteral(" from ") + tabelle
                             + QStringLiteral(" WHERE ID = ") + QString::number(id));
}

// The statement is masked before it is logged, because its text can carry secrets. Bound values
// are not part of the entry.
void online_fehler_loggen(const ado::Error &e, const QString &sql, const QString &modul)
{
    fehler_protokollieren(e.number,
                          e.description + QStringLiteral("SQL Befehl:") + QStringLiteral("\r")
                              + geheimnisse_maskieren(sql),
                          modul);
}

// Does not look at meldung_aus() itself: each caller tests that before calling.
int allgemeine_online_meldung()
{
    return forms::MsgBox(
        QStringLiteral("Es ist ein Fehler beim Zugriff auf den Online Server aufgetreten. "
                       "Mögliche Ursachen können sein:\r\r-Keine Berechtigung - wenden Sie sich an "
                       "den Software Hersteller oder an Ihren Lieferanten\r-Netzwerkfehler oder "
                       "keine Internet Verbindung"),
        forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Fehler"));
}

// The connection failed: a database the server does not know gets its own boxes (shown also
// while messages are off), anything else the generic message.
void verbindungsfehler_melden(const ado::Error &e, const OnlineZugang &zugang, long lieferant_id,
                              long mandant_id)
{
    // The case is recognised by the server's message text, so an error worded differently gets the
    // generic box.
    if (!e.description.contains(QLatin1String("Unknown database"))) {
        if (!meldung_aus())
            allgemeine_online_meldung();
        return;
    }
    const int box = forms::vbOKOnly | forms::vbExclamation;
    // The two ids are tested independently: with both above 0 both boxes appear, and antwort keeps
    // the answer to the second.
    if (zugang.methode == hostingMethode) {
        int antwort = 0;
        if (mandant_id > 0)
            antwort = forms::MsgBox(
                QStringLiteral("Auf dem Online Server wurde noch keine Datenbank für Sie "
                               "angelegt. Bevor Sie Daten auf dem Online Server für Ihre Kunden "
                               "bereitstellen können, muss diese muss durch den Software "
                               "Hersteller einmalig frei geschaltet werden. Besuchen Sie hierzu "
                               "die Webseite des Hersteller."),
                box, QStringLiteral("Fehler"));
        if (lieferant_id > 0)
            antwort = forms::MsgBox(
                QStringLiteral("Die Zugangskennung [") + zugang.zugangId
                    + QStringLiteral("] ist auf dem Online Server nicht bekannt oder "
                                     "vorübergehend nicht erreichbar. Bei wiederholtem Fehler "
                                     "wenden Sie sich an Ihren Lieferanten und prüfen Sie die "
                                     "korrekte Schreibweise der Zugangskennung"),
                box, QStringLiteral("Fehler: Datenbank auf Server nicht gefunden"));
        // Leaves the box's answer as text for the caller, for example "1" for OK. When neither id
        // was above 0 no box was shown, antwort is still 0 and the text becomes empty.
        SYNC_Meldung = antwort ? QString::number(antwort) : QString();
    } else {
        // The name as it was used: the typed ID with the access ID appended.
        forms::MsgBox(QStringLiteral("Die Datenbank konnte auf dem Server nicht korrekt "
                                     "angesprochen werden (nicht erreichbar)\r\rAuf dem Server "
                                     "gibt es keine Datenbank \"%1\". Bitte legen Sie sie dort "
                                     "an oder prüfen Sie die Datenbank ID.")
                          .arg(zugang.params.database),
                      box, QStringLiteral("Fehler"));
    }
}

} // namespace

// Joined without a separator: "shop" and "17" give "shop17". With an empty access ID the database
// ID stands alone.
QString online_datenbankname(const QString &datenbank_id, const QString &zugang_id)
{
    return datenbank_id + zugang_id;
}

// Yields nothing when the method is neither the hosting one nor "SQL", when server or database is
// empty, or when the stored password cannot be read. SYNC_Methode is set as a side effect, even
// when nothing is returned.
std::optional<OnlineZugang> online_zugang_ermitteln(long lieferant_id, long mandant_id)
{
    const QString lieferanten = QStringLiteral("Lieferanten");
    const QString mandanten = QStringLiteral("Mandanten");
    if (lieferant_id > 0)
        SYNC_Methode = online_wert(QStringLiteral("SYNC_Methode"), lieferanten, lieferant_id);
    if (mandant_id > 0)
        SYNC_Methode = online_wert(QStringLiteral("SYNC_Methode"), mandanten, mandant_id);
    // A row without a method counts as "SQL", so it goes on with its own server data.
    if (SYNC_Methode.isEmpty())
        SYNC_Methode = QStringLiteral("SQL");

    QString server, zugangId, user, passwort, db;
    if (lieferant_id > 0) {
        server = online_wert(QStringLiteral("SYNC_server"), lieferanten, lieferant_id);
        zugangId = online_wert(QStringLiteral("SYNC_ZugangID"), lieferanten, lieferant_id);
        user = online_wert(QStringLiteral("SYNC_user"), lieferanten, lieferant_id);
        passwort = online_wert(QStringLiteral("SYNC_passwort"), lieferanten, lieferant_id);
        db = online_wert(QStringLiteral("SYNC_DB"), lieferanten, lieferant_id);
    }
    // Read after the supplier, so with both ids given the company's values replace the supplier's,
    // empty ones included.
    if (mandant_id > 0) {
        server = online_wert(QStringLiteral("SYNC_server"), mandanten, mandant_id);
        user = online_wert(QStringLiteral("SYNC_user"), mandanten, mandant_id);
        passwort = online_wert(QStringLiteral("SYNC_passwort"), mandanten, mandant_id);
        db = online_wert(QStringLiteral("SYNC_DB"), mandanten, mandant_id);
        zugangId = online_wert(QStringLiteral("SYNC_ZugangID"), mandanten, mandant_id);
    }
    // zugangId is deliberately left as read from the row: it is appended to the common database
    // name below and so selects the customer's own database.
    if (SYNC_Methode == hostingMethode) {
        server = Online_Server_Host;
        user = Online_Server_User;
        passwort = Online_Server_Passwort;
        db = Online_Server_DB;
    } else if (SYNC_Methode != QLatin1String("SQL")) {
        return std::nullopt; // "AccessDB", "deaktiviert": no online server to reach
    }
    // Tested before the password is read, so a row without online data ends quietly instead of
    // raising the box about an unreadable secret.
    if (server.isEmpty() || db.isEmpty())
        return std::nullopt;
    if (SYNC_Methode != hostingMethode) {
        // Stored by the secret store; a workstation without its key says so and connects to
        // nothing.
        const Geheimnisspeicher speicher = Geheimnisspeicher::programm();
        const Geheimnis geheim = speicher.lesen(passwort);
        if (!geheim.lesbar()) {
            forms::MsgBox(geheimnis_meldung(geheim, speicher),
                          forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Online Server"));
            return std::nullopt;
        }
        passwort = geheim.text;
    }

    OnlineZugang zugang;
    zugang.methode = SYNC_Methode;
    zugang.zugangId = zugangId;
    // The server field may carry a port, as in "host:3307"; without one the port and tcp defaults
    // of params stay.
    const ado::odbc::HostPort adresse = ado::odbc::splitHostPort(server);
    zugang.params.server = adresse.host;
    if (adresse.port > 0) {
        zugang.params.port = adresse.port;
        // MySQL and MariaDB clients may reach "localhost" through a local socket, which ignores
        // the port, so a given port also asks for TCP.
        zugang.params.tcp = true;
    }
    zugang.params.user = user;
    zugang.params.password = passwort;
    zugang.params.database = online_datenbankname(db, zugangId);
    // Online servers are reached over the internet: never in plain text, never an impostor.
    zugang.params.tlsVerify = true;
    zugang.params.tlsCaFile = DB_Online_TLS_CA;
    return zugang;
}

// An empty result can mean no access data, a failed connection, a failed query, no rows or only
// NULLs. `verbunden` tells whether the server was reached, and SYNC_Meldung is cleared first so
// that an answer from an earlier call is not taken for this one's.
QString online_Datenbank_Abfrage(const QString &sql, const QVariantList &werte, long lieferant_id,
                                 long mandant_id, bool *verbunden)
{
    SYNC_Meldung.clear();
    if (verbunden)
        *verbunden = false;
    const auto zugang = online_zugang_ermitteln(lieferant_id, mandant_id);
    return zugang
        ? online_abfrage_ausfuehren(sql, *zugang, lieferant_id, mandant_id, verbunden, werte)
        : QString();
}

// Three outcomes: an empty string without access data, otherwise the text for true or false from
// the executor. On true the rows are read from Multi_Abfrage_Recordset.
QString online_Datenbank_Multi_Abfrage(QString &sql, const QVariantList &werte, long lieferant_id,
                                       long mandant_id)
{
    const auto zugang = online_zugang_ermitteln(lieferant_id, mandant_id);
    return zugang ? online_multi_abfrage_ausfuehren(sql, *zugang, werte) : QString();
}

// Empty is returned after a successful write and also when there are no access data and nothing
// was sent; any other text is the error description.
QString online_Datenbank_schreiben(QString &sql, const QVariantList &werte, long lieferant_id,
                                   long mandant_id)
{
    const auto zugang = online_zugang_ermitteln(lieferant_id, mandant_id);
    return zugang ? online_schreiben_ausfuehren(sql, *zugang, werte) : QString();
}

// `sql` is sent as given, without the mysql_umschreiben step of the other two executors, so it
// must already be in the server's dialect.
QString online_abfrage_ausfuehren(const QString &sql, const OnlineZugang &zugang, long lieferant_id,
                                  long mandant_id, bool *verbunden, const QVariantList &werte)
{
    if (verbunden)
        *verbunden = false;
    ado::Connection verbindung;
    try {
        verbindung.Open(zugang.params);
    } catch (const ado::Error &e) {
        online_fehler_loggen(e, sql, QStringLiteral("Datenbank_Abfrage"));
        verbindungsfehler_melden(e, zugang, lieferant_id, mandant_id);
        return {};
    }
    // Set before the query runs, so it stays true when the statement itself fails.
    if (verbunden)
        *verbunden = true;
    Abfrage_Ergebnis.clear();
    QString ergebnis;
    try {
        ado::Recordset rs;
        rs.Open(sql, verbindung, werte);
        // Runs through all rows and keeps the last non-NULL value of the first column: 5, NULL, 7,
        // NULL gives "7".
        while (!rs.Eof()) {
            const QVariant wert = rs.Fields(0).Value();
            if (!wert.isNull())
                ergebnis = forms::RecordSource::displayText(wert);
            rs.MoveNext();
        }
        rs.Close();
    } catch (const ado::Error &e) {
        // Logged, as the own database's query runner does; no box.
        if (!(e.number == ado::hr::Fail && datenbank_fehler_behandeln(e.number)))
            online_fehler_loggen(e, sql, QStringLiteral("Datenbank_Abfrage"));
    }
    // After an error partway through the rows this is the last value read before it.
    return ergebnis;
}

QString online_multi_abfrage_ausfuehren(QString &sql, const OnlineZugang &zugang,
                                        const QVariantList &werte)
{
    // The old recordset is replaced before the connection it was opened on. Each call thus ends
    // the previous result, so a caller must finish reading before the next one.
    Multi_Abfrage_Recordset = ado::Recordset();
    Multi_Abfrage_Connection = ado::Connection();
    try {
        // Must be set before Open, since ADO applies it to connections opened afterwards.
        Multi_Abfrage_Connection.CursorLocation = ado::adUseClient;
        Multi_Abfrage_Connection.Open(zugang.params);
        // Rewrites the caller's own string, so after the call it holds the statement as sent; the
        // log entry shows that text too. If the connection fails, it is still unchanged.
        sql = mysql_umschreiben(sql, false);
        Multi_Abfrage_Recordset.Open(sql, Multi_Abfrage_Connection, werte);
    } catch (const ado::Error &e) {
        online_fehler_loggen(e, sql, QStringLiteral("Datenbank_Multi_Abfrage"));
        if (!meldung_aus())
            allgemeine_online_meldung();
        return text::boolText(false);
    }
    return text::boolText(true);
}

QString online_schreiben_ausfuehren(QString &sql, const OnlineZugang &zugang,
                                    const QVariantList &werte)
{
    try {
        ado::Connection verbindung;
        verbindung.Open(zugang.params);
        sql = mysql_umschreiben(sql, true);
        verbindung.Execute(sql, werte);
        verbindung.Close();
        // Pending window events run after the connection is closed, so a handler that starts
        // another online call does not meet this one still open.
        forms::DoEvents();
        return {};
    } catch (const ado::Error &e) {
        // When datenbank_fehler_behandeln has dealt with the error, log and box are skipped, but
        // the caller still gets the description and sees that the write failed.
        if (e.number == ado::hr::Fail && datenbank_fehler_behandeln(e.number))
            return e.description;
        online_fehler_loggen(e, sql, QStringLiteral("Online Server Datenbank_schreiben"));
        if (!meldung_aus())
            allgemeine_online_meldung();
        return e.description;
    }
}

} // namespace Public
