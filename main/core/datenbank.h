#pragma once

// The database runners every area uses: one value, two row-set slots, and action statements.
// The database kind and connection values come from Public (programmwerte.h).

#include "main/core/programmwerte.h"
#include "platform/ado/connection.h"

#include <QString>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <memory>

namespace Public {

// While true the runners log failures but show no box of their own and offer no retry.
inline bool Fehlermeldung_aus = false;

// True when a runner's box is to stay unshown (Fehlermeldung_aus). The box still goes through the
// test builds' check of the event loop (forms::checkEventLoop), so that a test that turned boxes
// off learns of one that would show inside an open transaction.
bool meldung_aus();

// Sets Fehlermeldung_aus for a scope and puts the previous value back on every way out.
class StilleFehler
{
public:
    StilleFehler()
        : vorher_(Fehlermeldung_aus)
    {
        Fehlermeldung_aus = true;
    }
    ~StilleFehler() { Fehlermeldung_aus = vorher_; }
    StilleFehler(const StilleFehler &) = delete;
    StilleFehler &operator=(const StilleFehler &) = delete;

private:
    bool vorher_;
};

// The answer of the last Datenbank_Abfrage.
inline QString Abfrage_Ergebnis;

// The two row-set slots. A slot's runner replaces its slot; slot 2 is for queries that run while
// a caller walks slot 1.
inline ado::Connection Multi_Abfrage_Connection;
inline ado::Recordset Multi_Abfrage_Recordset;
inline ado::Connection Multi_Abfrage_2_Connection;
inline ado::Recordset Multi_Abfrage_2_Recordset;

// First column of the last row whose first column is not Null, as text in the regional format;
// "" when none or when the query fails. `werte` are bound to the statement's "?" marks.
QString Datenbank_Abfrage(const QString &sql, const QVariantList &werte = {});
// The same query run with the same messages on failure, each row handed to `zeile` (the rows
// read before a failure stay handed).
void Datenbank_Abfrage_Zeilen(const QString &sql, const QVariantList &werte,
                              const std::function<void(ado::Recordset &)> &zeile);

// How many statements the query runners above and below could not run on this thread so far.
// They answer a failure with "" or an empty row set; a caller that builds one result from many
// reads (a business document) compares the count before and after, so that a read that failed
// is never taken for an empty answer.
quint64 abfragefehler_anzahl();

// Runs the statement into slot 1 / slot 2 (on MariaDB the statement is rewritten in place).
QString Datenbank_Multi_Abfrage(QString &sql, const QVariantList &werte = {});
QString Datenbank_Multi_Abfrage_2(QString &sql, const QVariantList &werte = {});

// Runs an action statement; "" when it ran (also when it ran only at the offered second
// attempt), else the failure's description. On MariaDB the statement is rewritten in place.
// Inside a Transaktion a failure is only logged: no box, no second attempt; the caller rolls
// back and tells the user.
QString Datenbank_schreiben(QString &sql, const QVariantList &werte = {});
inline QString Datenbank_schreiben(const QString &sql, const QVariantList &werte = {})
{
    QString copy = sql;
    return Datenbank_schreiben(copy, werte);
}

// A Transaktion on the current database, whatever its kind: every runner on this thread then
// works inside it until it is committed or rolled back. Throws ado::Error.
std::unique_ptr<ado::Transaktion> transaktion_beginnen();

// Runs `sql` + " IN (?, ...)" on the connection once for each portion of the IDs, the portion's
// IDs bound after `werte`; a portion holds few enough IDs for every engine's limit of bound
// values. Throws ado::Error (the portions run before stay done unless a transaction holds them).
void in_teilen_ausfuehren(ado::Connection &verbindung, const QString &sql,
                          const QVariantList &werte, const QVector<qint64> &ids);

// Inserts `zeilen` (each with the values of one row, in the order of `kopf`'s columns) by
// "`kopf` (?, ...), (?, ...)`schluss`", several rows per statement: each statement is a round
// trip to a server. `kopf` is "INSERT INTO Tabelle (A, B) VALUES ", `schluss` what follows the
// rows (an "ON DUPLICATE KEY UPDATE ..." or nothing). The rows go in their order. Throws
// ado::Error (the portions run before stay done unless a transaction holds them).
void zeilen_einfuegen(ado::Connection &verbindung, const QString &kopf,
                      const QVector<QVariantList> &zeilen, const QString &schluss = {});

// The general database failure: logs it and, for -2147467259, offers to end the program.
// True when the user chose to end it (the program then shuts down in order once control is back
// in the event loop; the caller should stop its work).
bool datenbank_fehler_behandeln(long nummer);

// Closes both slots' record sets and connections, each on its own (main window shutdown).
void datenbank_slots_schliessen();

// The rewrite of statements for MariaDB, outside quoted values only: "#" becomes "'" (Access date
// literals), and with `klammern` "[" and "]" become "<" and ">".
QString mysql_umschreiben(const QString &sql, bool klammern);

// What the write runner's second attempt runs first: the schema-check window (it returns when
// every table module has run) and the raising of the schema revision. Registered by the schema
// library; unset steps are skipped.
struct Schemapruefung
{
    std::function<void()> pruefen; // PRUEF_DB_ALLE_DATENBANKEN shown
    std::function<void()> aktualisieren; // datenbank_aktualisieren
};
void schemapruefung_registrieren(Schemapruefung schritte);

// The main window's shutdown steps, run when the user ends the program after a database failure.
void programmende_registrieren(std::function<void()> herunterfahren);

} // namespace Public
