#pragma once

// The copy of the rows of an Access-kind database into the tables of a MariaDB database that the
// schema check has made there: every table of the source in turn, each row with its own ID,
// values bound as their columns' types (money exact), any number of columns.

#include "platform/ado/connection.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <optional>
#include <variant>

namespace access_nach_sql {

struct Ergebnis
{
    int tabellen = 0; // tables entered ("MSys" tables and derived ones left out)
    qint64 gespeichert = 0; // rows the server took
    // Of those, rows that replaced the server's row with the same key: a row it held before the
    // copy (the table creation's own, say) gives way to the file's (each in the error log).
    qint64 ersetzt = 0;
    qint64 abgelehnt = 0; // rows it refused, or of tables it lacks (each in the error log)
    QStringList nicht_kopiert; // tables left out whole, each with its reason
    // False when a table broke off (the server went away, the source could not be read): the
    // target stays marked as unfinished.
    bool vollstaendig = true;
};

// Progress for the window's status line; the window lets its events run there.
using Status = std::function<void(const QString &)>;

class Kopie
{
public:
    // `quelle` is the Access-kind file, `ziel` the MariaDB database; both open.
    Kopie(ado::Connection &quelle, ado::Connection &ziel, Status status = {});

    // Copies every table; a row whose key the server held before replaces that row; a row the
    // server refuses, or a table that cannot be read, is counted and logged, and the others go
    // on. Throws ado::Error when the table lists cannot be read.
    Ergebnis kopieren();

    // Rows read from the source at a time, and values sent in one INSERT at most.
    int seitengroesse = 2000;
    int werte_je_befehl = 4000;
    // The target holds the rows of an unfinished copy: its booked rows give way to the file's
    // too.
    bool gebuchte_ersetzen = false;

private:
    // The file's audit lines the server's trail lacks, appended in their order.
    void protokoll_ergaenzen(Ergebnis &e);
    struct Tabelle;
    void tabelle_kopieren(const QString &name, Ergebnis &e);
    // The server's key and the keys of the rows it holds now, where the source has its columns.
    void vorhandene_schluessel(Tabelle &t, const QString &ziel_name);
    // The rows nr[von, bis) in INSERTs of `je_befehl` rows; a refused INSERT again row by row.
    void zeilen_schreiben(Tabelle &t, const ado::Recordset &rs, const QVector<qsizetype> &nr,
                          qsizetype von, qsizetype bis, qsizetype je_befehl, Ergebnis &e);
    // Each of the rows nr over the server's row with its key, one UPDATE each.
    void zeilen_ersetzen(Tabelle &t, const ado::Recordset &rs, const QVector<qsizetype> &nr,
                         Ergebnis &e);
    void ablehnen(Tabelle &t, const ado::Recordset &rs, qsizetype z, const ado::Error &fehler,
                  Ergebnis &e);
    void melden(const QString &text);

    ado::Connection &quelle_;
    ado::Connection &ziel_;
    Status status_;
    QStringList ziel_tabellen_;
};

// Creates or completes every table of the program on the MySQL server of the settings, the
// per-company tables of every company the Access file has them for too, and brings it to the
// current revision (schema check and revision run; a server without a revision gets no notes
// for older versions); the kind of database in use is the same afterwards, also when a step
// fails. While the program works on the file, the server is the one config.ini names at the
// call (the data-source window may have saved it since the start). Nothing runs while no
// server is set or it cannot be reached (a missing database is created first).
struct Erstellung
{
    bool erstellt = false; // the server stands at the current revision
    QString meldung; // German: what was made, or why nothing was
};
Erstellung tabellen_erstellen();

inline const QString kein_server_text = QStringLiteral(
    "Es ist noch kein SQL Server eingetragen. Bitte geben Sie zuerst im Datenquellen-Assistenten "
    "den Server, den Benutzer, das Passwort und den Namen der Datenbank an. Es wurden keine "
    "Tabellen erstellt.");

// Tables of booked records (sales, invoices, delivery notes, payments, stock log, cash books,
// closings): the copy never replaces a server row of these.
bool gebuchte_tabelle(const QString &name);
// A booked table as the user knows it ("Bareingang" → "Bareingänge", "zbon1" → "Z-Abschlüsse
// (Mandant 1)"), for messages.
QString gebuchte_tabelle_text(const QString &name);

// The booked tables of the server that hold rows (a fresh schema's hold none). Throws ado::Error.
QStringList belegte_tabellen(ado::Connection &ziel);
QString server_belegt_meldung(const QStringList &tabellen);
// The tables of the target the copy writes to that hold rows beyond those the table creation
// writes itself (the shop's data typed on the server), and the question asked before the copy
// replaces them ("Nein" preset). Throws ado::Error.
QStringList gefuellte_tabellen(ado::Connection &ziel);
QString ueberschreiben_frage(const QStringList &tabellen);

// Opens the Access file in use (DB_Pfad) and the MySQL database of the settings (read as for
// the table creation), whatever the current kind, and copies from a consistent snapshot of the
// file (in data/tmp, removed afterwards) after an audit line; the German message when either
// cannot be opened, when the server already holds booked rows or when the audit line cannot be
// written (nothing is written to the server then). The file's audit lines the server lacks are
// added to its own, none of its lines is changed; a copy that went through ends with its own
// line on the server (operator, time, rows copied).
// Before its first row the copy marks the target as unfinished and takes the mark away only
// when every table went through: a copy stopped half way (the program killed, the server gone)
// leaves a database that the start refuses and that this copy may run over again (its booked
// rows are then the unfinished copy's and give way to the file's).
std::variant<Ergebnis, QString> uebertragen(const Status &status = {});

// The mark of an unfinished copy on a database.
struct Unterbrochen
{
    QDateTime begonnen;
    QString arbeitsplatz;
    QString quelle; // the Access file
};
// The oldest mark on `db`; none when there is none or the database never was a copy's target.
// Throws ado::Error.
std::optional<Unterbrochen> unterbrochene_uebertragung(ado::Connection &db);
// What the start says about such a database (named by DB_Name).
QString unterbrochen_meldung(const Unterbrochen &u);

inline const QString nicht_fertig_text = QStringLiteral(
    "Bitte führen Sie die Übertragung erneut aus (mit der Access Datenbank angemeldet: "
    "Datenbank Administration, \"Übertragen\", dann \"Start\"). Sie setzt die unvollständige SQL "
    "Datenbank fort.");

// The closing message: what was copied, and what was not.
QString abschlussmeldung(const Ergebnis &e);
// What a copy that went through adds to it: how the program comes to work on the server.
QString neustart_hinweis();

// The audit line the copy writes on the server when it went through.
QString protokolltext(const Ergebnis &e);

// The question the log-in asks on a server without a company while the Access file in use
// before holds companies (the copy not yet made): empty when there is nothing to ask.
QString leerer_server_frage();

} // namespace access_nach_sql
