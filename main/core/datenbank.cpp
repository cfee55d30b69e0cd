#include "main/core/datenbank.h"

#include "main/core/betraege.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/serverzugang.h"
#include "main/core/verbindung.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/programmende.h"
#include "platform/forms/recordsource.h"

#include <algorithm>

namespace Public {

bool meldung_aus()
{
    if (!Fehlermeldung_aus)
        return false;
    forms::checkEventLoop("MsgBox (abgeschaltet)");
    return true;
}

namespace {

// ADO's number for a command object without command text.
constexpr long keinBefehl = -2147217908;

const QString cr = QStringLiteral("\r");

Schemapruefung &schemapruefung()
{
    static Schemapruefung schritte;
    return schritte;
}

std::function<void()> &herunterfahren()
{
    static std::function<void()> schritte;
    return schritte;
}

thread_local quint64 abfragefehler = 0;

// The failure as it was when it occurred; later steps (the handler's box) must not change it.
struct Fehler
{
    long nummer = 0;
    QString beschreibung;
    bool server_weg = false; // the MariaDB server cannot be reached
};

Fehler fehler_aus(const ado::Error &e)
{
    return Fehler {e.number, e.description,
                   ist_mysql() && serverbefund(e) == Serverbefund::NichtErreichbar};
}

// The failure of a query runner, counted.
Fehler abfragefehler_aus(const ado::Error &e)
{
    ++abfragefehler;
    return fehler_aus(e);
}

// One scan or click runs several statements: while the server stays away the user is told
// once; the next connection that opens ends the outage.
bool &server_weg_gemeldet()
{
    static bool gemeldet = false;
    return gemeldet;
}

void server_wieder_da()
{
    server_weg_gemeldet() = false;
}

// The statement goes to the log only; the user learns what is wrong and what to check.
void server_weg_melden(const Fehler &f, const QString &sql, const QString &modul)
{
    fehler_protokollieren(f.nummer, f.beschreibung + QStringLiteral("SQL Befehl:") + cr + sql,
                          modul);
    if (server_weg_gemeldet() || meldung_aus())
        return;
    server_weg_gemeldet() = true;
    forms::MsgBox(server_nicht_erreichbar_text(DB_Server, DB_Port)
                      + QStringLiteral("\r\rDie letzte Aktion wurde nicht ausgeführt."),
                  forms::vbExclamation, QStringLiteral("Datenbankserver"));
}

// A log entry of a runner: description and statement under the module's name (the log masks
// both as one text, so a description quoting a secret statement is masked too).
void fehler_loggen(const Fehler &f, const QString &sql, const QString &modul)
{
    fehler_protokollieren(f.nummer, f.beschreibung + QStringLiteral("SQL Befehl:") + cr + sql,
                          modul);
}

void trace(const QString &name, const QString &art, const QString &sql)
{
    if (DEBUG_Modus)
        debug_protokoll_schreiben(name, art, sql); // masks the statement
}

// The box of the query runners; the user sees the statement as it was sent, without the
// literals of one that touches a secret (the description may quote them too).
void abfragefehler_zeigen(const QString &funktion, const Fehler &f, const QString &sql)
{
    if (meldung_aus())
        return;
    forms::MsgBox(geheimnisse_maskieren(
                      QStringLiteral("Fehler bei Ausführung der Funktion PUBLIC - ") + funktion
                      + QStringLiteral(". Dies bedeutet, dass die aktuelle Datenbank Abfrage "
                                       "verkehrt war und somit kein Ergebnis liefert.")
                      + cr + cr + QStringLiteral("Fehler: ") + f.beschreibung + cr + cr
                      + QStringLiteral("SQL Befehl: ") + sql),
                  forms::vbOKOnly);
}

// Runs the general failure handler where the failure is the general one; true when the program
// is ending and the runner must stop.
bool allgemeiner_fehler(const Fehler &f)
{
    return f.nummer == ado::hr::Fail && datenbank_fehler_behandeln(f.nummer);
}

QString abfragetext(const QString &sql)
{
    return ist_mysql() ? mysql_umschreiben(sql, false) : sql;
}

QString multi_abfrage(ado::Connection &verbindung, ado::Recordset &ergebnis, QString &sql,
                      const QVariantList &werte, const QString &modul)
{
    if (sql.isEmpty())
        return {};
    ergebnis = ado::Recordset();
    // The slot's own session serves the next query: one warm session per slot instead of two
    // taking turns. On the Access kind the lock file stays meanwhile, instead of being removed
    // and made again for every query.
    const std::shared_ptr<void> sperrdatei = verbindung.releaseKeepingLockFile();
    try {
        ado::Connection neu;
        verbindung_oeffnen(neu, true);
        verbindung = std::move(neu);
        server_wieder_da();
        if (ist_mysql())
            sql = mysql_umschreiben(sql, false);
        ergebnis.Open(sql, verbindung, werte);
    } catch (const ado::Error &e) {
        const Fehler f = abfragefehler_aus(e);
        if (f.server_weg) {
            server_weg_melden(f, sql, modul);
            return {};
        }
        if (allgemeiner_fehler(f))
            return {};
        fehler_loggen(f, sql, modul);
        abfragefehler_zeigen(QStringLiteral("Datenbank_Multi_Abfrage"), f, sql);
        return {};
    }
    trace(QStringLiteral("Datenbank_Multi_Abfrage"), QStringLiteral("SQL_Abfrage"), sql);
    return {};
}

// One run of an action statement on an open connection, as the first and the second attempt do.
void befehl_ausfuehren(ado::Connection &verbindung, const QString &sql, const QVariantList &werte)
{
    if (sql.trimmed().isEmpty())
        throw ado::Error(keinBefehl,
                         QStringLiteral("Für dieses Befehlsobjekt wurde kein Befehl festgelegt."),
                         QStringLiteral("ADODB.Command"));
    verbindung.Execute(sql, werte);
    const bool inTransaktion = verbindung.inTransaktion();
    verbindung.Close();
    // Inside a transaction nothing else may run meanwhile: a handler's write would join the
    // transaction and vanish with its rollback.
    if (!inTransaktion)
        forms::DoEvents();
    trace(QStringLiteral("Datenbank_schreiben"), QStringLiteral("SQL_Befehl"), sql);
}

} // namespace

QString mysql_umschreiben(const QString &sql, bool klammern)
{
    QString out = sql;
    bool inWert = false;
    for (QChar &c : out) {
        if (c == QLatin1Char('\'')) {
            inWert = !inWert; // a doubled quote inside a value toggles twice
        } else if (!inWert) {
            if (c == QLatin1Char('#'))
                c = QLatin1Char('\'');
            else if (klammern && c == QLatin1Char('['))
                c = QLatin1Char('<');
            else if (klammern && c == QLatin1Char(']'))
                c = QLatin1Char('>');
        }
    }
    return out;
}

void Datenbank_Abfrage_Zeilen(const QString &sql, const QVariantList &werte,
                              const std::function<void(ado::Recordset &)> &zeile)
{
    if (sql.trimmed().isEmpty())
        return;
    ado::Connection verbindung;
    try {
        verbindung_oeffnen(verbindung);
        server_wieder_da();
        if (!ist_mysql())
            verbindung.CursorLocation = ado::adUseClient;
    } catch (const ado::Error &e) {
        const Fehler f = abfragefehler_aus(e);
        if (f.server_weg) {
            server_weg_melden(f, sql, QStringLiteral("Datenbank_Abfrage"));
            return;
        }
        if (allgemeiner_fehler(f))
            return;
        fehler_loggen(f, sql, QStringLiteral("Datenbank_Abfrage"));
        abfragefehler_zeigen(QStringLiteral("Datenbank_Abfrage"), f, sql);
        return;
    }

    try {
        ado::Recordset rs;
        rs.Open(abfragetext(sql), verbindung, werte);
        while (!rs.Eof()) {
            zeile(rs);
            rs.MoveNext();
        }
        rs.Close();
    } catch (const ado::Error &e) {
        // No box: callers probe columns that may not exist yet. But a silent failure would let
        // e.g. a failing Max() restart a number range, so it is logged.
        const Fehler f = abfragefehler_aus(e);
        if (f.server_weg)
            server_weg_melden(f, sql, QStringLiteral("Datenbank_Abfrage"));
        else if (!allgemeiner_fehler(f))
            fehler_loggen(f, sql, QStringLiteral("Datenbank_Abfrage"));
        return;
    }
    trace(QStringLiteral("Datenbank_Abfrage"), QStringLiteral("SQL_Abfrage"), sql);
}

quint64 abfragefehler_anzahl()
{
    return abfragefehler;
}

QString Datenbank_Abfrage(const QString &sql, const QVariantList &werte)
{
    Abfrage_Ergebnis.clear();
    QString ergebnis;
    Datenbank_Abfrage_Zeilen(sql, werte, [&ergebnis](ado::Recordset &rs) {
        const QVariant wert = rs.Fields(0).Value();
        if (!wert.isNull()) {
            ergebnis = forms::RecordSource::displayText(wert);
            Abfrage_Ergebnis = ergebnis;
        }
    });
    return ergebnis;
}

QString Datenbank_Multi_Abfrage(QString &sql, const QVariantList &werte)
{
    return multi_abfrage(Multi_Abfrage_Connection, Multi_Abfrage_Recordset, sql, werte,
                         QStringLiteral("Datenbank_Multi_Abfrage"));
}

QString Datenbank_Multi_Abfrage_2(QString &sql, const QVariantList &werte)
{
    return multi_abfrage(Multi_Abfrage_2_Connection, Multi_Abfrage_2_Recordset, sql, werte,
                         QStringLiteral("Datenbank_Multi_Abfrage_2"));
}

QString Datenbank_schreiben(QString &sql, const QVariantList &werte)
{
    ado::Connection verbindung;
    Fehler f;
    bool inTransaktion = false;
    try {
        verbindung_oeffnen(verbindung);
        server_wieder_da();
        inTransaktion = verbindung.inTransaktion();
        if (ist_mysql())
            sql = mysql_umschreiben(sql, true);
        befehl_ausfuehren(verbindung, sql, werte);
        return {};
    } catch (const ado::Error &e) {
        f = fehler_aus(e);
    }
    if (inTransaktion) {
        // The caller rolls back and tells the user once. A repair and retry would run on the
        // transaction's session: on MariaDB its DDL commits the rows written so far, on Access
        // the rollback undoes the repair. Nor may a box wait here while the transaction holds
        // its locks.
        fehler_loggen(f, sql, QStringLiteral("Datenbank_schreiben"));
        return f.beschreibung;
    }
    if (f.server_weg) {
        server_weg_melden(f, sql, QStringLiteral("Datenbank_schreiben"));
        return f.beschreibung;
    }
    if (allgemeiner_fehler(f))
        return f.beschreibung;
    fehler_loggen(f, sql, QStringLiteral("Datenbank_schreiben"));
    if (meldung_aus())
        return f.beschreibung;
    const int antwort = forms::MsgBox(
        geheimnisse_maskieren(
            QStringLiteral("Die Eingabe konnte nicht gespeichert werden!") + cr + cr
            + QStringLiteral("SQL:") + sql + cr + QStringLiteral("Error: ") + f.beschreibung + cr
            + cr
            + QStringLiteral("Bei SQL Fehlern kann unter Umständen helfen die "
                             "Datenbankintigrität zu prüfen unf ggf. fehlende Tabellen oder "
                             "Spalten neu zu generieren. Soll die Datenbank Struktur geprüft "
                             "werden und anschließend der Befehl erneut ausgeführt werden?")),
        forms::vbYesNo, QStringLiteral("Fehler"));
    if (antwort != forms::vbYes)
        return f.beschreibung;

    const Schemapruefung schritte = schemapruefung();
    if (schritte.pruefen)
        schritte.pruefen();
    if (schritte.aktualisieren)
        schritte.aktualisieren();
    forms::DoEvents();
    warten(1);
    try {
        // On the same connection object: when opening failed, this attempt fails as well.
        befehl_ausfuehren(verbindung, sql, werte);
        return {};
    } catch (const ado::Error &) {
        return f.beschreibung;
    }
}

std::unique_ptr<ado::Transaktion> transaktion_beginnen()
{
    if (ist_mysql())
        return std::make_unique<ado::Transaktion>(mysql_verbindungstext());
    return std::make_unique<ado::Transaktion>(DB_Pfad, DB_Passwort_MDB,
                                              QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
}

bool datenbank_fehler_behandeln(long nummer)
{
    if (nummer == 0)
        return false;
    fehler_protokollieren(nummer,
                          QStringLiteral("Unbekannter Fehler beim Zugriff auf die Datenbank - "
                                         "Fehler Nr.: ")
                              + QString::number(nummer) + QStringLiteral("SQL Befehl:") + cr,
                          QStringLiteral("Datenbank_Abfrage"));
    if (nummer != ado::hr::Fail)
        return false;
    const int antwort = forms::MsgBox(
        QStringLiteral("Es konnte nicht mehr auf die Datenbank zugegriffen werden! Dies kann "
                       "u.a. folgende Ursachen haben:")
            + cr + cr
            + QStringLiteral("-Datenbank konnte aufgrund eines Netzwerkfehlers oder aufgrund "
                             "eines nicht mehr vorhandenen Datenträgers nicht mehr korrekt "
                             "angesprochen werden.")
            + cr + QStringLiteral("-Festplatte voll oder zu viele Zugriffe auf die Datenbankdatei")
            + cr + cr
            + QStringLiteral("Bei wiederholten Fehler kann an dieser Stelle die Anwendung jetzt "
                             "beendet werden.")
            + cr + cr + QStringLiteral("Programm jetzt beenden?"),
        forms::vbYesNo, QStringLiteral("Programmfehler"));
    if (antwort != forms::vbYes)
        return false;
    // An orderly end: the main window's shutdown steps, then the event loop ends.
    if (const auto schritte = herunterfahren())
        schritte();
    forms::endProgram();
    return true;
}

void datenbank_slots_schliessen()
{
    // Each on its own: a slot that is already closed must not keep the others open.
    const auto schliessen = [](auto &objekt) {
        try {
            if (objekt.State() == ado::adStateOpen)
                objekt.Close();
        } catch (const ado::Error &) { }
    };
    schliessen(Multi_Abfrage_Recordset);
    schliessen(Multi_Abfrage_2_Recordset);
    schliessen(Multi_Abfrage_Connection);
    schliessen(Multi_Abfrage_2_Connection);
}

void schemapruefung_registrieren(Schemapruefung schritte)
{
    schemapruefung() = std::move(schritte);
}

void programmende_registrieren(std::function<void()> herunterfahren_schritte)
{
    herunterfahren() = std::move(herunterfahren_schritte);
}

void in_teilen_ausfuehren(ado::Connection &verbindung, const QString &sql,
                          const QVariantList &werte, const QVector<qint64> &ids)
{
    constexpr qsizetype ids_je_befehl = 500;
    for (qsizetype von = 0; von < ids.size(); von += ids_je_befehl) {
        const qsizetype n = std::min(ids_je_befehl, ids.size() - von);
        QVariantList alle = werte;
        QString liste = QStringLiteral(" IN (");
        for (qsizetype i = von; i < von + n; ++i) {
            alle << ids.at(i);
            liste += i == von ? QStringLiteral("?") : QStringLiteral(", ?");
        }
        verbindung.Execute(sql + liste + QLatin1Char(')'), alle);
    }
}

void zeilen_einfuegen(ado::Connection &verbindung, const QString &kopf,
                      const QVector<QVariantList> &zeilen, const QString &schluss)
{
    // Well within both engines' limits on bound values and statement length.
    constexpr qsizetype werte_je_befehl = 2000;
    qsizetype von = 0;
    while (von < zeilen.size()) {
        QString sql = kopf;
        QVariantList werte;
        qsizetype i = von;
        do {
            const QVariantList &zeile = zeilen.at(i);
            QString marken = i == von ? QStringLiteral("(") : QStringLiteral(", (");
            for (qsizetype k = 0; k < zeile.size(); ++k)
                marken += k == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
            sql += marken + QLatin1Char(')');
            werte << zeile;
            ++i;
        } while (i < zeilen.size() && werte.size() + zeilen.at(i).size() <= werte_je_befehl);
        verbindung.Execute(sql + schluss, werte);
        von = i;
    }
}

} // namespace Public
