/*
 * Copies a shop's data from the Access file into the SQL database: tabellen_erstellen prepares the
 * server's tables, uebertragen runs the copy, and the remaining functions judge the server's
 * contents and word the messages. uebertragen works on a snapshot of the file and refuses a server
 * with booked data unless an earlier copy was left unfinished. It sets a mark on the server before
 * the first row and hands both connections to Kopie. Kopie goes table by table and page by page,
 * replaces rows whose key the server already held, inserts the others and collects its counts in
 * one Ergebnis. The mark is removed only when that Ergebnis is still complete at the end, so a
 * mark that remains means an unfinished copy.
 */
#include "main/admin/access_nach_sql.h"

#include "main/admin/eingriffsprotokoll.h"
#include "main/core/dateien.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/serverzugang.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/customers/schnellkunde.h"
#include "main/schema/artikel_suchtext.h"
#include "main/schema/pruef_db_alle.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/schema/revisionen.h"
#include "main/schema/suchtrigramme.h"
#include "platform/ado/jet/jet_backup.h"
#include "platform/forms/forms.h"
#include "platform/text/currency.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace access_nach_sql {

namespace {

const QString modul = QStringLiteral("Datenbank_convert_mdb_to_SQL");
// Refused rows logged one by one per table; the rest in one line.
constexpr int einzeln_protokolliert = 20;

// Brackets let names with blanks or reserved words through. Access allows no square brackets
// inside a name, so nothing is doubled here, unlike in mariadb_name.
QString jet_name(const QString &name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

// A backtick inside the name is doubled; single, it would end the quoted name early and the rest
// would be read as SQL.
QString mariadb_name(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + n + QLatin1Char('`');
}

// Table and column names are compared through this throughout the copy, because the file and the
// server may spell the same name with different letter case.
bool gleich(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

const QString &markentabelle()
{
    return pruef_DB_Datenbank_Einstellungen::uebertragung_tabelle().name;
}

// Tables the copy leaves alone: the server fills its search tables itself from the articles,
// the mark of an unfinished copy is its own; its audit trail only grows (protokoll_ergaenzen).
bool eigene_servertabelle(const QString &name)
{
    // Asked in two places that must agree: kopieren skips these tables, and gefuellte_tabellen
    // does not count them as data of the shop.
    return gleich(name, pruef_DB_Artikelverwaltung::suchtext_tabelle)
        || suchtrigramme::eigene_tabelle(name) || eingriff::ist_protokolltabelle(name)
        || gleich(name, markentabelle());
}

// Money as read from the Access-kind file is a double of four decimals at most: it goes to the
// server as the exact amount.
QVariant zielwert(const QVariant &wert, ado::DataType typ)
{
    // Only a double from a currency column is converted. Null, other types and a double that
    // Currency cannot take go on unchanged. A double holds 19.99 only approximately; the converted
    // value is the decimal amount itself.
    if (typ == ado::DataType::Currency && wert.typeId() == QMetaType::Double)
        if (const auto betrag = text::Currency::fromDouble(wert.toDouble()))
            return betrag->toVariant();
    return wert;
}

// A key as both kinds compare it: the server's keys ignore the letter case.
QString schluesseltext(const QVariantList &werte)
{
    // The parts are joined with a control character so that neighbouring values cannot run
    // together: the keys (1, 23) and (12, 3) would both read 123 without it. Keys of the server
    // and of the source must both be built here, or they never match.
    QStringList teile;
    for (const QVariant &w : werte)
        teile << w.toString().toLower();
    return teile.join(QChar(0x1f));
}

// Completes the single log lines of one table. With 57 refused rows, 20 were logged one by one and
// this adds a line for 37 more; with 20 or fewer it writes nothing.
void protokoll_summe(const QString &tabelle, qint64 anzahl, const QString &vorgang)
{
    if (anzahl > einzeln_protokolliert)
        Public::fehler_protokollieren(0,
                                      QStringLiteral("Tabelle ") + tabelle + QStringLiteral(": ")
                                          + QString::number(anzahl - einzeln_protokolliert)
                                          + QStringLiteral(" weitere Datensätze ") + vorgang,
                                      modul);
}

} // namespace

// The working state for one table, filled by tabelle_kopieren and vorhandene_schluessel before the
// first row is written. The order of spalten is the backbone: the SELECT lists the columns in that
// order, so a position in spalten is also the column number in the recordset and the place of the
// value in the INSERT.
struct Kopie::Tabelle
{
    QString name;
    QStringList spalten;
    int id_spalte = -1; // position of ID, -1 when there is none
    QString einfuegen; // "INSERT INTO `t` (`a`,`b`) VALUES "
    QString marken; // "(?,?)"
    // Counts for this table alone and limits its log lines. The total in Ergebnis can grow by
    // more, since it also takes in rows of a page that was rolled back.
    qint64 abgelehnt = 0;
    // The server's primary key (positions in `spalten`), and the keys of the rows it held before
    // the copy: a source row with such a key replaces that row.
    QVector<int> schluessel;
    // Not extended while rows are copied. A second source row with the same key therefore goes to
    // the INSERT and is refused by the server's primary key instead of overwriting the first.
    QSet<QString> vorhanden;
    // The marks of the SET part come first, one for each entry of spalten, then those of the key;
    // zeilen_ersetzen binds its values in exactly this order.
    QString ersetzen; // "UPDATE `t` SET `a`=?,`b`=? WHERE `k`=?"
    qint64 ersetzt = 0;

    QString schluessel_von(const ado::Recordset &rs, qsizetype z) const
    {
        QVariantList werte;
        for (const int s : schluessel)
            werte << rs.value(z, s);
        return schluesseltext(werte);
    }
    // The row as the log names it.
    QString zeile(const ado::Recordset &rs, qsizetype z) const
    {
        // Falls back from the ID to the key values to the row number. The number is reached only
        // without an ID column; such a table is read in one go, so it counts across the whole
        // table and not within a page.
        if (id_spalte >= 0)
            return QStringLiteral("ID ") + rs.value(z, id_spalte).toString();
        if (!schluessel.isEmpty()) {
            QStringList teile;
            for (const int s : schluessel)
                teile << spalten.at(s) + QLatin1Char(' ') + rs.value(z, s).toString();
            return teile.join(QStringLiteral(", "));
        }
        return QStringLiteral("Zeile ") + QString::number(z + 1);
    }
};

Kopie::Kopie(ado::Connection &quelle, ado::Connection &ziel, Status status)
    : quelle_(quelle)
    , ziel_(ziel)
    , status_(std::move(status))
{ }

void Kopie::melden(const QString &text)
{
    if (status_)
        status_(text);
}

// Tries each table on its own and gathers the outcome in one Ergebnis. Only an exception makes the
// result incomplete; refused rows and tables the server lacks are counted and named, but leave
// vollstaendig as it is. Pages committed before a table failed stay on the server.
Ergebnis Kopie::kopieren()
{
    Ergebnis e;
    // Read once for the whole copy; tabelle_kopieren and protokoll_ergaenzen both look their table
    // up in this list. A failure here is not caught and ends the copy in uebertragen.
    ziel_tabellen_ = ziel_.engine().tables();
    for (const QString &name : quelle_.engine().tables()) {
        // Access's own system tables; the letters in another case are a table of the shop.
        if (name.contains(QLatin1String("MSys")))
            continue;
        if (eigene_servertabelle(name))
            continue;
        // Counted before the attempt, so the number covers tables that are then left out or break
        // off.
        ++e.tabellen;
        try {
            tabelle_kopieren(name, e);
        } catch (const ado::Error &fehler) {
            // The source could not be read or the server went away: the next table is tried.
            e.vollstaendig = false;
            e.nicht_kopiert << name + QStringLiteral(": ") + fehler.description;
            Public::fehler_protokollieren(fehler.number,
                                          QStringLiteral("Tabelle ") + name
                                              + QStringLiteral(" nicht vollständig übertragen: ")
                                              + fehler.description,
                                          modul);
        }
    }
    // The loop has skipped the audit trail as one of the server's own tables, so it gets its own
    // step here, with the same error handling as a table.
    try {
        protokoll_ergaenzen(e);
    } catch (const ado::Error &fehler) {
        e.vollstaendig = false;
        e.nicht_kopiert << eingriff::tabelle + QStringLiteral(": ") + fehler.description;
        Public::fehler_protokollieren(fehler.number,
                                      QStringLiteral("Tabelle ") + eingriff::tabelle
                                          + QStringLiteral(" nicht vollständig übertragen: ")
                                          + fehler.description,
                                      modul);
    }
    return e;
}

namespace {

// protokollzeile relies on this list having six columns with the time first, and the INSERT in
// protokoll_ergaenzen has six marks for it. ID is not among them, so the number a line has on
// either side plays no part in the comparison.
const QString protokollspalten =
    QStringLiteral("Zeitpunkt, Bediener_ID, Bediener, Arbeitsplatz, Eingriff, Zeilen");

// The server keeps the time to the second: the line as both sides have it then.
QVariantList protokollzeile(const ado::Recordset &rs, qsizetype z)
{
    QVariantList werte;
    for (int s = 0; s < 6; ++s)
        werte << rs.value(z, s);
    // A time of 10:15:30.700 becomes 10:15:30. Without the cut, a line from the file would differ
    // from its own copy on the server and be added again on the next run.
    if (QDateTime zeit = werte.first().toDateTime(); zeit.isValid()) {
        const QTime t = zeit.time();
        zeit.setTime(QTime(t.hour(), t.minute(), t.second()));
        werte.first() = zeit;
    }
    return werte;
}

// Null gets a character of its own so that it does not compare equal to an empty text. Times are
// written in ISO form, so that the key does not depend on how a date converts to text by default.
QString protokollschluessel(const QVariantList &werte)
{
    QStringList teile;
    for (const QVariant &w : werte)
        teile << (w.isNull()                               ? QStringLiteral("\x1e")
                      : w.typeId() == QMetaType::QDateTime ? w.toDateTime().toString(Qt::ISODate)
                                                           : w.toString());
    return teile.join(QChar(0x1f));
}

} // namespace

// Adds the file's audit lines to the server's without changing those already there. Lines are
// matched by their content through protokollschluessel, since the server may have written lines of
// its own.
void Kopie::protokoll_ergaenzen(Ergebnis &e)
{
    const auto hat_protokoll = [](const QStringList &tabellen) {
        return std::any_of(tabellen.cbegin(), tabellen.cend(), eingriff::ist_protokolltabelle);
    };
    if (!hat_protokoll(quelle_.engine().tables()))
        return;
    ++e.tabellen;
    melden(QStringLiteral("Bearbeite Tabelle ") + eingriff::tabelle);
    ado::Recordset datei =
        quelle_.Execute(QStringLiteral("SELECT ") + protokollspalten
                        + QStringLiteral(" FROM [Eingriffsprotokoll] ORDER BY [ID]"));
    // Without the table on the server, all lines of the file count as refused and the table is
    // named in the result; this alone does not mark the copy as incomplete.
    if (!hat_protokoll(ziel_tabellen_)) {
        e.abgelehnt += datei.RecordCount();
        e.nicht_kopiert << eingriff::tabelle + QStringLiteral(": fehlt auf dem SQL Server");
        return;
    }
    // Never a line of the server given way or twice: a copy run again adds only what is new.
    QSet<QString> vorhanden;
    // Read before the first insert and not extended afterwards: two equal lines in the file both
    // arrive on the first run, and both are recognised on the next.
    ado::Recordset server = ziel_.Execute(QStringLiteral("SELECT ") + protokollspalten
                                          + QStringLiteral(" FROM Eingriffsprotokoll"));
    for (qsizetype z = 0; z < server.RecordCount(); ++z)
        vorhanden.insert(protokollschluessel(protokollzeile(server, z)));
    const QString einfuegen = QStringLiteral("INSERT INTO Eingriffsprotokoll (") + protokollspalten
        + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?)");
    // The trail arrives whole or not at all.
    qint64 neu = 0;
    // Unlike the pages of an ordinary table, one refused line takes back all lines added here.
    // That is why neu is kept apart and reaches e.gespeichert only after the commit; on failure
    // there is no count to correct.
    ziel_.BeginTrans();
    try {
        for (qsizetype z = 0; z < datei.RecordCount(); ++z) {
            const QVariantList werte = protokollzeile(datei, z);
            if (vorhanden.contains(protokollschluessel(werte)))
                continue;
            ziel_.Execute(einfuegen, werte);
            ++neu;
        }
        ziel_.CommitTrans();
    } catch (const ado::Error &) {
        try {
            ziel_.RollbackTrans();
        } catch (const ado::Error &) {
            // The session is gone; the first failure is the one to report.
        }
        throw;
    }
    e.gespeichert += neu;
}

// Copies one table in four steps: compare the columns with the server, build the statements,
// collect the keys the server already holds, then read and write page by page. Errors that refuse
// a single row are handled in the row methods; what still leaves this method as an exception ends
// the table, and kopieren records it.
void Kopie::tabelle_kopieren(const QString &name, Ergebnis &e)
{
    melden(QStringLiteral("Bearbeite Tabelle ") + name);
    Tabelle t;
    t.name = name;
    for (const ado::ColumnInfo &c : quelle_.engine().columns(name)) {
        if (gleich(c.name, QStringLiteral("ID")))
            t.id_spalte = int(t.spalten.size());
        t.spalten << c.name;
    }
    // Without columns no statement can be built, and the division by the number of columns further
    // down would be by zero.
    if (t.spalten.isEmpty())
        return;

    // A table the server lacks, or lacks columns of, is left out whole: its rows would all be
    // refused one by one.
    QString grund;
    // Keeps the server's own spelling of the name, which is then used to ask for its columns, its
    // keys and its existing rows.
    const auto ziel_name = std::find_if(ziel_tabellen_.cbegin(), ziel_tabellen_.cend(),
                                        [&](const QString &z) { return gleich(z, name); });
    if (ziel_name == ziel_tabellen_.cend()) {
        grund = QStringLiteral("fehlt auf dem SQL Server");
    } else {
        QSet<QString> vorhanden;
        for (const ado::ColumnInfo &c : ziel_.engine().columns(*ziel_name))
            vorhanden.insert(c.name.toLower());
        QStringList fehlen;
        // Only columns of the source are looked for. A column that exists on the server alone is
        // simply not named in the INSERT and is no reason to leave the table out.
        for (const QString &s : t.spalten)
            if (!vorhanden.contains(s.toLower()))
                fehlen << s;
        if (!fehlen.isEmpty())
            grund = QStringLiteral("Spalten fehlen auf dem SQL Server: ")
                + fehlen.join(QStringLiteral(", "));
    }
    if (!grund.isEmpty()) {
        // The rows are counted in the source so that the closing message includes them among those
        // not transferred.
        ado::Recordset anzahl =
            quelle_.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + jet_name(name));
        e.abgelehnt += anzahl.Fields(0).Value().toLongLong();
        e.nicht_kopiert << name + QStringLiteral(": ") + grund;
        Public::fehler_protokollieren(
            0, QStringLiteral("Tabelle ") + name + QStringLiteral(" nicht übertragen: ") + grund,
            modul);
        return;
    }

    QStringList quellspalten, zielspalten, marken;
    for (const QString &s : t.spalten) {
        quellspalten << jet_name(s);
        zielspalten << mariadb_name(s);
        marken << QStringLiteral("?");
    }
    t.einfuegen = QStringLiteral("INSERT INTO ") + mariadb_name(name) + QStringLiteral(" (")
        + zielspalten.join(QLatin1Char(',')) + QStringLiteral(") VALUES ");
    t.marken = QLatin1Char('(') + marken.join(QLatin1Char(',')) + QLatin1Char(')');
    // Has to run before the first page is written; later, the rows just copied would pass for rows
    // the server had before.
    vorhandene_schluessel(t, *ziel_name);

    // The status line is read by the user: the table, not the statement.
    melden(QStringLiteral("Lese Tabelle ") + name);
    // Read a page at a time by ascending ID where ID is the key, so a large table never sits
    // in memory whole; a table without that key at once (in ID order when it has the column).
    bool id_schluessel = false;
    // Paging needs ID to be the whole primary key, so that it is unique and never Null. If two
    // rows could share ID 7 and a page ended between them, the next page, starting above 7, would
    // miss the second one.
    if (t.id_spalte >= 0)
        for (const ado::IndexInfo &i : quelle_.engine().indexes(name))
            if (i.primary && i.columns.size() == 1
                && gleich(i.columns.first(), QStringLiteral("ID")))
                id_schluessel = true;
    const QString auswahl =
        quellspalten.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + jet_name(name);
    QVariant letzte_id;
    // With ID as the key, each round asks for the rows above the last ID read, so gaps in the
    // numbers do no harm. If a page were 1000 rows and ended at ID 1240, the next one would start
    // at the first ID above 1240. Without that key the loop runs once.
    for (;;) {
        QString sql;
        QVariantList werte;
        if (id_schluessel) {
            sql = QStringLiteral("SELECT TOP %1 ").arg(seitengroesse) + auswahl;
            if (letzte_id.isValid()) {
                sql += QStringLiteral(" WHERE [ID] > ?");
                werte << letzte_id;
            }
            sql += QStringLiteral(" ORDER BY [ID]");
        } else {
            sql = QStringLiteral("SELECT ") + auswahl
                + (t.id_spalte >= 0 ? QStringLiteral(" ORDER BY [ID]") : QString());
        }
        const ado::Recordset rs = quelle_.Execute(sql, werte);
        const qsizetype zeilen = rs.State() == ado::adStateOpen ? rs.RecordCount() : 0;
        // Reached for an empty table, and also after a last page that was exactly full: only the
        // empty page that follows shows that the table has ended.
        if (zeilen == 0)
            break;
        melden(QStringLiteral("Schreibe  in Tabelle ") + name);
        // One transaction per page: the server writes its log once for many rows. A refused
        // statement is undone alone; the page's other rows stay.
        QVector<qsizetype> neu, ersetzen;
        // Sorts the row numbers of the page into those to replace and those to insert. When the
        // server's table was empty, the first test spares building a key for each row.
        for (qsizetype z = 0; z < zeilen; ++z)
            (!t.vorhanden.isEmpty() && t.vorhanden.contains(t.schluessel_von(rs, z)) ? ersetzen
                                                                                     : neu)
                << z;
        // Remembered so that a rolled-back page can be taken out of the totals again.
        const qint64 vorher = e.gespeichert, vorher_ersetzt = e.ersetzt;
        ziel_.BeginTrans();
        try {
            zeilen_ersetzen(t, rs, ersetzen, e);
            zeilen_schreiben(t, rs, neu, 0, neu.size(),
                             std::max<qsizetype>(1, werte_je_befehl / t.spalten.size()), e);
            ziel_.CommitTrans();
        } catch (const ado::Error &) {
            // The rollback takes back the page's rows, replaced ones included, as these count as
            // saved too. If 500 rows were saved before the page and 620 at the failure, 120 move
            // to the refused ones and the saved count returns to 500. Rows refused singly are
            // already counted and stay so.
            e.abgelehnt += e.gespeichert - vorher;
            e.gespeichert = vorher;
            e.ersetzt = vorher_ersetzt;
            try {
                ziel_.RollbackTrans();
            } catch (const ado::Error &) {
                // The session is gone; the commit's failure is the one to report.
            }
            throw;
        }
        // A page that is not full was the last one, which saves a further query. A table read
        // without paging is complete after its single round.
        if (!id_schluessel || zeilen < seitengroesse)
            break;
        // The page is in ascending order, so its last row has the highest ID read so far.
        letzte_id = rs.value(zeilen - 1, t.id_spalte);
    }
    // Reached only when the table was read to its end; after an exception the single lines stand
    // without a sum.
    protokoll_summe(name, t.ersetzt, QStringLiteral("ersetzt"));
    protokoll_summe(name, t.abgelehnt, QStringLiteral("abgelehnt"));
}

void Kopie::vorhandene_schluessel(Tabelle &t, const QString &ziel_name)
{
    QStringList namen;
    for (const ado::IndexInfo &i : ziel_.engine().indexes(ziel_name))
        if (i.primary)
            namen = i.columns;
    QStringList spalten, bedingung;
    for (const QString &n : std::as_const(namen)) {
        const auto s = std::find_if(t.spalten.cbegin(), t.spalten.cend(),
                                    [&](const QString &q) { return gleich(q, n); });
        // A key that is only partly known could match several rows of the server. The positions
        // collected so far are dropped, so nothing is replaced and the server's own key check
        // decides about each insert.
        if (s == t.spalten.cend()) {
            t.schluessel.clear(); // the source cannot name the server's rows
            return;
        }
        t.schluessel << int(s - t.spalten.cbegin());
        spalten << mariadb_name(n);
        bedingung << mariadb_name(n) + QStringLiteral(" = ?");
    }
    if (t.schluessel.isEmpty())
        return;
    ado::Recordset rs = ziel_.Execute(QStringLiteral("SELECT ") + spalten.join(QLatin1Char(','))
                                      + QStringLiteral(" FROM ") + mariadb_name(ziel_name));
    // The values come in the order of the server's key, the same order as t.schluessel, so the
    // text equals what schluessel_von builds for a source row. The key (3, AB) on the server thus
    // matches (3, ab) in the file.
    for (qsizetype z = 0; z < rs.RecordCount(); ++z) {
        QVariantList werte;
        for (qsizetype s = 0; s < namen.size(); ++s)
            werte << rs.value(z, int(s));
        t.vorhanden.insert(schluesseltext(werte));
    }
    QStringList setzen;
    // The key columns are set as well. Where a key differs only in letter case, the row takes on
    // the file's spelling.
    for (const QString &s : std::as_const(t.spalten))
        setzen << mariadb_name(s) + QStringLiteral(" = ?");
    t.ersetzen = QStringLiteral("UPDATE ") + mariadb_name(ziel_name) + QStringLiteral(" SET ")
        + setzen.join(QLatin1Char(',')) + QStringLiteral(" WHERE ")
        + bedingung.join(QStringLiteral(" AND "));
}

// Replaces rows one at a time, so that a refusal concerns one row and can be logged by its name. A
// replaced row counts both as saved and as replaced.
void Kopie::zeilen_ersetzen(Tabelle &t, const ado::Recordset &rs, const QVector<qsizetype> &nr,
                            Ergebnis &e)
{
    const QVector<ado::ColumnInfo> &arten = rs.columns();
    // In a table with booked data, existing rows are kept and the source row is refused, unless
    // the copy resumes an unfinished one; uebertragen sets gebuchte_ersetzen for that case. The
    // table name decides once for all rows.
    const bool gebucht = !gebuchte_ersetzen && gebuchte_tabelle(t.name);
    for (const qsizetype z : nr) {
        if (gebucht) {
            ablehnen(t, rs, z,
                     ado::Error(ado::hr::Fail,
                                QStringLiteral("Gebuchte Datensätze des SQL Servers werden nicht "
                                               "überschrieben.")),
                     e);
            continue;
        }
        QVariantList werte;
        for (int s = 0; s < t.spalten.size(); ++s)
            werte << zielwert(rs.value(z, s), arten.at(s).type);
        // The key values follow the column values, as the WHERE part stands after the SET part in
        // the prepared statement.
        for (const int s : std::as_const(t.schluessel))
            werte << rs.value(z, s);
        try {
            // One statement: refused, it leaves the server's row as it was.
            ziel_.Execute(t.ersetzen, werte);
        } catch (const ado::Error &fehler) {
            ablehnen(t, rs, z, fehler, e);
            continue;
        }
        ++e.gespeichert;
        ++e.ersetzt;
        if (++t.ersetzt <= einzeln_protokolliert)
            Public::fehler_protokollieren(0,
                                          QStringLiteral("Tabelle ") + t.name + QStringLiteral(", ")
                                              + t.zeile(rs, z)
                                              + QStringLiteral(" ersetzt den Datensatz des SQL "
                                                               "Servers"),
                                          modul);
    }
}

// Inserts the rows nr[von] up to, but not including, nr[bis], with up to je_befehl rows in one
// statement. For 5 rows and 2 per statement the ranges are 0 to 2, 2 to 4 and 4 to 5. The bounds
// are positions in nr, not row numbers of the recordset.
void Kopie::zeilen_schreiben(Tabelle &t, const ado::Recordset &rs, const QVector<qsizetype> &nr,
                             qsizetype von, qsizetype bis, qsizetype je_befehl, Ergebnis &e)
{
    const int spalten = int(t.spalten.size());
    const QVector<ado::ColumnInfo> &arten = rs.columns();
    for (qsizetype anfang = von; anfang < bis; anfang += je_befehl) {
        const qsizetype ende = std::min(bis, anfang + je_befehl);
        QVariantList werte;
        werte.reserve((ende - anfang) * spalten);
        QString sql = t.einfuegen;
        for (qsizetype i = anfang; i < ende; ++i) {
            if (i > anfang)
                sql += QLatin1Char(',');
            sql += t.marken;
            for (int s = 0; s < spalten; ++s)
                werte << zielwert(rs.value(nr.at(i), s), arten.at(s).type);
        }
        // The saved count rises only after the statement has gone through, so a refused group is
        // not counted before its rows are tried singly.
        try {
            ziel_.Execute(sql, werte);
            e.gespeichert += ende - anfang;
            continue;
        } catch (const ado::Error &fehler) {
            // The call with one row per statement cannot go deeper than one level, because each of
            // its ranges holds a single row. If the range 2 to 4 is refused, rows 2 and 3 are
            // tried separately, and the loop then goes on with the next group.
            if (ende - anfang > 1) {
                // Row by row, to keep every row the server takes and name the refused ones.
                zeilen_schreiben(t, rs, nr, anfang, ende, 1, e);
                continue;
            }
            ablehnen(t, rs, nr.at(anfang), fehler, e);
        }
    }
}

// Counts each refused row in both totals but logs only the first ones of a table; protokoll_summe
// reports the rest when the table is done.
void Kopie::ablehnen(Tabelle &t, const ado::Recordset &rs, qsizetype z, const ado::Error &fehler,
                     Ergebnis &e)
{
    ++e.abgelehnt;
    if (++t.abgelehnt <= einzeln_protokolliert)
        Public::fehler_protokollieren(fehler.number,
                                      QStringLiteral("Tabelle ") + t.name + QStringLiteral(", ")
                                          + t.zeile(rs, z) + QStringLiteral(" nicht übertragen: ")
                                          + fehler.description,
                                      modul);
}

namespace {

// Empty when the server of the settings answers and holds the database (created when missing).
QString server_vorpruefen()
{
    // Either a host or a socket is enough to reach the server, but the database name must be
    // given; otherwise the server is not contacted at all.
    if ((Public::DB_Server.trimmed().isEmpty() && Public::DB_Socket.trimmed().isEmpty())
        || Public::DB_Name.trimmed().isEmpty())
        return kein_server_text;
    const Public::Serverzugang zugang {Public::DB_Server, Public::DB_Port,     Public::DB_Socket,
                                       Public::DB_User,   Public::DB_Passwort, Public::DB_Name};
    const Public::Serverpruefung p = Public::server_pruefen(zugang);
    if (p.befund == Public::Serverbefund::Erreichbar)
        return {};
    const QString keine = QStringLiteral(" Es wurden keine Tabellen erstellt.");
    // A missing database is the one finding that is remedied here. If creating it succeeds, the
    // check counts as passed; if not, that error is returned with the note that no tables were
    // made.
    if (p.befund == Public::Serverbefund::DatenbankFehlt) {
        const QString fehler = Public::datenbank_auf_server_anlegen(zugang);
        return fehler.isEmpty() ? QString() : fehler + keine;
    }
    return p.meldung + keine;
}

} // namespace

namespace {

// While the program works on the file, the server is the one the data-source window saved last,
// not the one of the start. On the server in use, that one stays.
void server_der_einstellungen()
{
    if (!Public::ist_mysql())
        Public::serverwerte_lesen();
}

// The copy as the audit trail names it.
QString uebertragung_text()
{
    return QStringLiteral("Übertragung der Access Datenbank ") + Public::DB_Pfad
        + QStringLiteral(" in die SQL Datenbank ") + Public::DB_Name + QStringLiteral(" auf ")
        + Public::serverangabe_text(Public::DB_Server, Public::DB_Port);
}

QString server_text()
{
    return QStringLiteral("der SQL Datenbank \"") + Public::DB_Name
        + QStringLiteral("\" auf dem Server ")
        + Public::serverangabe_text(Public::DB_Server, Public::DB_Port);
}

// The tables on the server, and whether it holds a revision yet (none: a new database).
struct Serverstand
{
    QStringList tabellen;
    bool revision = false;
};

// Opens a connection of its own for each look at the server. The revision table is looked for by
// name before it is counted, since a query on a missing table would fail; an empty one still
// counts as a new database.
Serverstand serverstand()
{
    ado::Connection ziel;
    ziel.Open(Public::mysql_verbindungstext());
    Serverstand s;
    s.tabellen = ziel.engine().tables();
    if (std::any_of(s.tabellen.cbegin(), s.tabellen.cend(), [](const QString &t) {
            return gleich(t, QStringLiteral("Datenbank_Version"));
        })) {
        ado::Recordset rs = ziel.Execute(QStringLiteral("SELECT COUNT(*) FROM Datenbank_Version"));
        s.revision = !rs.Eof() && rs.Fields(0).Value().toLongLong() > 0;
    }
    return s;
}

} // namespace

// Checks the server, notes its state, runs the schema check and the revision run with the program
// switched to SQL, and compares the state afterwards. The first part of the result tells whether
// the data may be copied now, the second is the message for the user.
Erstellung tabellen_erstellen()
{
    server_der_einstellungen();
    if (const QString fehler = server_vorpruefen(); !fehler.isEmpty())
        return {false, fehler};
    Serverstand vorher;
    try {
        vorher = serverstand();
    } catch (const ado::Error &f) {
        return {false,
                QStringLiteral("Die Tabellen ") + server_text()
                    + QStringLiteral(" konnten nicht gelesen werden. Es wurden keine "
                                     "Tabellen erstellt.\r\rFehler: ")
                    + f.description};
    }
    bool aktuell = false;
    {
        // Puts the previous kind of database back when the block is left, by an exception too.
        // Without it, the program would go on as if it worked on the server while its data are
        // still in the file.
        struct Art
        {
            QString bisher = Public::DB_Anbindung;
            ~Art() { Public::DB_Anbindung = bisher; }
        } art;
        // The schema check makes the per-company tables of the current company only: those of
        // the other companies in the file would find no table on the server.
        QSet<int> firmen;
        try {
            ado::Connection quelle;
            Public::access_verbindung_oeffnen(quelle, Public::DB_Pfad);
            // Takes the company number from names such as ZBON12. Nine digits at most still fit
            // into an int. Kassenbuch2, XBON2 and ZBON2 all yield 2, which the set keeps once.
            static const QRegularExpression je_firma(
                QStringLiteral("^(Kassenbuch|XBON|ZBON)(\\d{1,9})$"),
                QRegularExpression::CaseInsensitiveOption);
            for (const QString &t : quelle.engine().tables())
                if (const QRegularExpressionMatch m = je_firma.match(t); m.hasMatch())
                    firmen.insert(m.captured(2).toInt());
        } catch (const ado::Error &) {
            // Without the file there is nothing of other companies to make room for.
        }
        Public::DB_Anbindung = QStringLiteral("SQL");
        PRUEF_DB_ALLE_DATENBANKEN::zeigen();
        for (const int firma : firmen)
            schema::tabellen_pruefen(pruef_DB_Abschluss::tabellen(firma)
                                     << pruef_DB_Kassenbuch::tabelle(firma));
        // A database the copy fills is new: the notes for older versions concern no one.
        aktuell = Datenbank_Update::datenbank_aktualisieren(
            vorher.revision ? Datenbank_Update::Lauf::Aktualisierung
                            : Datenbank_Update::Lauf::Tabellenerstellung);
    }
    // The difference of the two table counts: 3 tables before and 120 after give 117 new ones. It
    // stays 0 when the second look at the server fails.
    qsizetype neu = 0;
    try {
        const Serverstand nachher = serverstand();
        neu = nachher.tabellen.size() - vorher.tabellen.size();
    } catch (const ado::Error &) {
        // The count is for the message only; the revision run has told of a lost server.
    }
    // Judged by the revision run and not by the number of new tables: a repeated run can rightly
    // add none.
    if (!aktuell)
        return {false,
                QStringLiteral("Die Tabellen ") + server_text()
                    + QStringLiteral(" sind nicht vollständig erstellt (Details im "
                                     "Fehlerprotokoll). Bitte führen Sie \"Tabellen auf "
                                     "dem SQL Server erstellen\" erneut aus, bevor Sie "
                                     "Daten übertragen.")};
    QString text = QStringLiteral("Die Tabellen ") + server_text()
        + (vorher.revision ? QStringLiteral(" wurden geprüft und ergänzt: ")
                           : QStringLiteral(" wurden erstellt: "))
        + (neu == 1 ? QStringLiteral("1 neue Tabelle")
                    : QString::number(neu) + QStringLiteral(" neue Tabellen"))
        + QStringLiteral(", Datenbank Revision ")
        + QString::number(Datenbank_Update::aktuelle_Revision) + QStringLiteral(".");
    if (!Public::ist_mysql())
        text += QStringLiteral("\r\rDas Programm arbeitet weiter mit der Access Datenbank ")
            + Public::DB_Pfad
            + QStringLiteral(". Übertragen Sie jetzt die Daten mit \"Start\" und starten Sie "
                             "das Programm erst danach neu.");
    return {true, text};
}

// Tells by name whether a table holds booked data. The whole name has to match, in any letter
// case: ZBON3 and rechnung do, XBON3 and Kassenbuch without a number do not. The answer decides
// both whether a server is refused as already in use and whether its rows may be replaced.
bool gebuchte_tabelle(const QString &name)
{
    static const QRegularExpression gebucht(
        QStringLiteral("^(Verkauf|Rechnung|Lieferschein|Bareingang|Bestandsaenderungen|"
                       "(Kassenbuch|ZBON)\\d{1,9})$"),
        QRegularExpression::CaseInsensitiveOption);
    return gebucht.match(name).hasMatch();
}

// Gives a booked table the name a user knows: ZBON2 becomes the Z-Abschlüsse of Mandant 2. A name
// without an entry is returned unchanged, so a table added to gebuchte_tabelle alone would appear
// in the message under its raw name.
QString gebuchte_tabelle_text(const QString &name)
{
    static const QRegularExpression je_mandant(QStringLiteral("^(Kassenbuch|ZBON)(\\d{1,9})$"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = je_mandant.match(name); m.hasMatch()) {
        const bool kassenbuch =
            m.captured(1).compare(QLatin1String("Kassenbuch"), Qt::CaseInsensitive) == 0;
        return (kassenbuch ? QStringLiteral("Kassenbuch") : QStringLiteral("Z-Abschlüsse"))
            + QStringLiteral(" (Mandant ") + m.captured(2) + QLatin1Char(')');
    }
    static const std::pair<const char *, const char *> texte[] = {
        {"Verkauf", "Verkaufspositionen"},
        {"Rechnung", "Rechnungen"},
        {"Lieferschein", "Lieferscheine"},
        {"Bareingang", "Bareingänge"},
        {"Bestandsaenderungen", "Bestandsänderungen"},
    };
    // The table names are plain ASCII and compared as Latin-1, but the texts contain umlauts and
    // have to be read as UTF-8.
    for (const auto &[tabelle, text] : texte)
        if (name.compare(QLatin1String(tabelle), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(text);
    return name;
}

// Booked tables that hold at least one row. The names come from the server's own list, so the
// query uses its spelling; they are sorted to give the message a steady order.
QStringList belegte_tabellen(ado::Connection &ziel)
{
    QStringList belegt;
    for (const QString &t : ziel.engine().tables()) {
        if (!gebuchte_tabelle(t))
            continue;
        ado::Recordset rs = ziel.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + mariadb_name(t));
        if (!rs.Eof() && rs.Fields(0).Value().toLongLong() > 0)
            belegt << t;
    }
    belegt.sort(Qt::CaseInsensitive);
    return belegt;
}

namespace {

// The rows the table creation writes on an empty server: the revision and program version rows
// (the whole of Datenbank_Version, never a shop's data) and the walk-in customer with its
// setting and counter row. A table holding only these holds nothing the copy would overwrite
// against the shop's will; the file's rows with the same keys replace them anyway.
bool nur_zeilen_der_tabellenerstellung(ado::Connection &ziel, const QString &tabelle)
{
    if (gleich(tabelle, QStringLiteral("Datenbank_Version")))
        return true;
    QStringList bedingungen;
    QVariantList werte;
    for (const public_Kunden::Eigene_zeilen &z : public_Kunden::schnellkunde_zeilen())
        if (gleich(tabelle, z.tabelle)) {
            bedingungen << QLatin1Char('(') + z.bedingung + QLatin1Char(')');
            werte += z.werte;
        }
    // Rows outside the conditions, those with Null in a compared column included.
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + mariadb_name(tabelle);
    // CASE without ELSE yields Null for a row that meets no condition, and COUNT passes over Null.
    // With 5 rows of which 1 is the program's own, the result is 5 minus 1, so 4 rows belong to
    // the shop. A WHERE NOT would lose rows where a comparison gives Null.
    if (!bedingungen.isEmpty())
        sql = QStringLiteral("SELECT COUNT(*) - COUNT(CASE WHEN ") + bedingungen.join(" OR ")
            + QStringLiteral(" THEN 1 END) FROM ") + mariadb_name(tabelle);
    ado::Recordset rs = ziel.Execute(sql, werte);
    return rs.Eof() || rs.Fields(0).Value().toLongLong() == 0;
}

} // namespace

// Tables with rows the shop itself may have entered. It does not leave out booked tables;
// uebertragen has already refused a server with booked rows before it asks here.
QStringList gefuellte_tabellen(ado::Connection &ziel)
{
    QStringList gefuellt;
    for (const QString &t : ziel.engine().tables())
        if (!eigene_servertabelle(t) && !nur_zeilen_der_tabellenerstellung(ziel, t))
            gefuellt << t;
    gefuellt.sort(Qt::CaseInsensitive);
    return gefuellt;
}

QString ueberschreiben_frage(const QStringList &tabellen)
{
    return QStringLiteral("Die SQL Datenbank \"") + Public::DB_Name
        + QStringLiteral("\" enthält bereits Datensätze in den Tabellen: ")
        + tabellen.join(QStringLiteral(", "))
        + QStringLiteral(".\r\rDie Übertragung ersetzt dort Datensätze mit gleichem Schlüssel "
                         "durch die der Access Datenbank. Wollen Sie die Daten trotzdem "
                         "übertragen?");
}

QString server_belegt_meldung(const QStringList &tabellen)
{
    return QStringLiteral("Die SQL Datenbank \"") + Public::DB_Name
        + QStringLiteral("\" enthält bereits gebuchte Daten (") +
        [&] {
            QStringList texte;
            for (const QString &t : tabellen)
                texte << gebuchte_tabelle_text(t);
            return texte.join(QStringLiteral(", "));
        }()
        + QStringLiteral("). Die Übertragung überschreibt keine Datenbank, mit der schon "
                         "gearbeitet wird. Bitte wählen Sie eine neue, leere SQL Datenbank. Es "
                         "wurden keine Daten übertragen.");
}

// Runs the whole copy and returns either its result or, when it did not start or broke off, a
// message. The order matters: until the audit line and the mark are written, each way out leaves
// the server's data as they were; after the mark, a way out without its removal leaves the copy
// recognisable as unfinished.
std::variant<Ergebnis, QString> uebertragen(const Status &status)
{
    server_der_einstellungen();
    const QString keine = QStringLiteral(" Es wurden keine Daten übertragen.\r\rFehler: ");
    // A snapshot of the file: tills may book meanwhile, the copy sees one state of it.
    const QString tmp = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/tmp");
    // The time in milliseconds makes the name differ from run to run, so a snapshot left behind
    // earlier is not in the way.
    const QString abzug = tmp + QStringLiteral("/uebertragung_")
        + QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".mdb");
    // Declared before the source connection, so it is destroyed after it: the connection on the
    // snapshot is gone before the file is deleted. The other way round, Windows would not delete a
    // file still in use. It also covers the early returns.
    struct Aufraeumen
    {
        QString datei;
        ~Aufraeumen() { QFile::remove(datei); }
    } aufraeumen {abzug};
    ado::Connection quelle;
    try {
        // Thrown inside the block so that an empty path ends in the same message as a file that
        // cannot be opened.
        if (Public::DB_Pfad.trimmed().isEmpty())
            throw ado::Error(ado::hr::Fail, QStringLiteral("Es ist kein Pfad angegeben."));
        {
            // Tries the file itself before a folder or snapshot is made. The inner block ends this
            // connection before the backup reads the file.
            ado::Connection pruefen;
            Public::access_verbindung_oeffnen(pruefen, Public::DB_Pfad);
        }
        Public::verzeichnis_anlegen(tmp);
        ado::jet::backupDatabase(Public::DB_Pfad, abzug);
        Public::access_verbindung_oeffnen(quelle, abzug);
        quelle.CursorLocation = ado::adUseClient;
    } catch (const ado::Error &f) {
        return QStringLiteral("Die Access Datenbank ") + Public::DB_Pfad
            + QStringLiteral(" konnte nicht geöffnet werden.") + keine + f.description;
    }
    ado::Connection ziel;
    QStringList belegt;
    std::optional<Unterbrochen> unterbrochen;
    try {
        ziel.CursorLocation = ado::adUseClient;
        ziel.Open(Public::mysql_verbindungstext());
        // The booked rows of a copy that did not finish are that copy's, not a shop's work.
        unterbrochen = unterbrochene_uebertragung(ziel);
        // After an unfinished copy, neither the check for booked rows nor the question about other
        // filled tables is asked; otherwise that copy could never be repeated on the same
        // database.
        if (!unterbrochen)
            belegt = belegte_tabellen(ziel);
    } catch (const ado::Error &f) {
        return QStringLiteral("Die SQL Datenbank \"") + Public::DB_Name
            + QStringLiteral("\" auf dem Server ")
            + Public::serverangabe_text(Public::DB_Server, Public::DB_Port)
            + QStringLiteral(" konnte nicht geöffnet werden.") + keine + f.description;
    }
    if (!belegt.isEmpty())
        return server_belegt_meldung(belegt);
    // Rows a shop entered on the server (customers, articles) give way to the file's: only
    // when the user says so.
    if (!unterbrochen) {
        QStringList gefuellt;
        try {
            gefuellt = gefuellte_tabellen(ziel);
        } catch (const ado::Error &f) {
            return QStringLiteral("Die SQL Datenbank \"") + Public::DB_Name
                + QStringLiteral("\" konnte nicht gelesen werden.") + keine + f.description;
        }
        // No is the preset button, so pressing Enter without reading does not start the
        // overwriting.
        if (!gefuellt.isEmpty()
            && forms::MsgBox(ueberschreiben_frage(gefuellt),
                             forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, {})
                != forms::vbYes)
            return QStringLiteral("Es wurden keine Daten übertragen.");
    }
    // The start is recorded before anything on the server is changed; without that line the copy
    // does not begin. As there is no error text to show, keine is cut at its first line break,
    // which leaves only the sentence that no data were transferred.
    if (!eingriff::protokollieren(uebertragung_text(), -1))
        return QStringLiteral("Die Übertragung konnte nicht protokolliert werden (Details im "
                              "Fehlerprotokoll).")
            + keine.left(keine.indexOf(QLatin1Char('\r')));
    try {
        schema::tabelle_pruefen(ziel, pruef_DB_Datenbank_Einstellungen::uebertragung_tabelle());
        // Written before the first row of data. Each attempt adds a row of its own, so several can
        // stand here after repeated failures; the removal at the end clears them all.
        ziel.Execute(QStringLiteral("INSERT INTO ") + mariadb_name(markentabelle())
                         + QStringLiteral(" (Begonnen, Arbeitsplatz, Quelle) VALUES (?, ?, ?)"),
                     {uhr::jetzt(), Hauptfenster::lbl_computer_name.left(35), Public::DB_Pfad});
    } catch (const ado::Error &f) {
        Public::fehler_protokollieren(
            f.number, QStringLiteral("Übertragung nicht begonnen: ") + f.description, modul);
        return QStringLiteral("Die SQL Datenbank \"") + Public::DB_Name
            + QStringLiteral("\" konnte nicht für die Übertragung vorbereitet werden.") + keine
            + f.description;
    }
    Kopie kopie(quelle, ziel, status);
    // Lets the new run replace booked rows that the unfinished one left behind. For a first copy
    // it stays false.
    kopie.gebuchte_ersetzen = unterbrochen.has_value();
    Ergebnis e;
    // kopieren deals with the errors of single tables itself. What arrives here failed outside
    // them, such as reading the list of tables; the mark stays, so the next run knows of the
    // unfinished copy.
    try {
        e = kopie.kopieren();
    } catch (const ado::Error &f) {
        return QStringLiteral("Die Übertragung wurde abgebrochen.\r\rFehler: ") + f.description
            + QStringLiteral("\r\r") + nicht_fertig_text;
    }
    // The server's trail tells of the copy that filled it; the mark goes with that line only.
    try {
        // The closing line and the removal of the mark are committed together. An incomplete copy
        // also gets its line, worded as not finished, but keeps its mark.
        ziel.BeginTrans();
        eingriff::protokollieren(ziel, protokolltext(e), e.gespeichert);
        if (e.vollstaendig)
            ziel.Execute(QStringLiteral("DELETE FROM ") + mariadb_name(markentabelle()));
        ziel.CommitTrans();
    } catch (const ado::Error &f) {
        try {
            ziel.RollbackTrans();
        } catch (const ado::Error &) {
            // The server is gone: nothing of the transaction stays there.
        }
        // Even if all rows have arrived, the mark is still there after a failure at this point, so
        // the result has to say that the copy is not finished.
        e.vollstaendig = false;
        Public::fehler_protokollieren(f.number,
                                      QStringLiteral("Übertragung nicht als abgeschlossen "
                                                     "vermerkt: ")
                                          + f.description,
                                      modul);
    }
    return e;
}

// Tells from the mark whether a copy was begun and not finished. The table is looked for first,
// because a database that never received a copy may lack it and the query would then fail. With
// several marks, the earliest one is returned.
std::optional<Unterbrochen> unterbrochene_uebertragung(ado::Connection &db)
{
    const QString &name = markentabelle();
    const QStringList tabellen = db.engine().tables();
    if (std::none_of(tabellen.cbegin(), tabellen.cend(),
                     [&](const QString &t) { return gleich(t, name); }))
        return std::nullopt;
    ado::Recordset rs = db.Execute(QStringLiteral("SELECT Begonnen, Arbeitsplatz, Quelle FROM ")
                                   + name + QStringLiteral(" ORDER BY Begonnen, ID"));
    if (rs.Eof())
        return std::nullopt;
    return Unterbrochen {rs.Fields(0).Value().toDateTime(), rs.Fields(1).Value().toString(),
                         rs.Fields(2).Value().toString()};
}

QString unterbrochen_meldung(const Unterbrochen &u)
{
    QString wann;
    // Without a valid time the whole bracket is left out, the workplace included. The words inside
    // the date format are quoted; otherwise the h in Uhr would be replaced by the hour.
    if (u.begonnen.isValid())
        wann = QStringLiteral(" (begonnen am ")
            + u.begonnen.toString(QStringLiteral("dd.MM.yyyy 'um' HH:mm 'Uhr'"))
            + (u.arbeitsplatz.isEmpty() ? QString()
                                        : QStringLiteral(" am Arbeitsplatz ") + u.arbeitsplatz)
            + QLatin1Char(')');
    return QStringLiteral("Die Übertragung der Access Datenbank in die SQL Datenbank \"")
        + Public::DB_Name + QStringLiteral("\"") + wann
        + QStringLiteral(" wurde nicht abgeschlossen. Die SQL Datenbank ist unvollständig, mit "
                         "ihr kann nicht gearbeitet werden.\r\r")
        + nicht_fertig_text;
}

// Builds the message from the counts and adds a paragraph only for what occurred. The saved rows
// include the replaced ones, hence the wording that some of them replaced others. The number of
// tables includes those named further down as not transferred.
QString abschlussmeldung(const Ergebnis &e)
{
    QString text =
        (e.gespeichert == 1 ? QStringLiteral("Es wurde 1 Datensatz")
                            : QStringLiteral("Es wurden %1 Datensätze").arg(e.gespeichert))
        + (e.tabellen == 1
               ? QStringLiteral(" in insgesamt 1 Tabelle übertragen.")
               : QStringLiteral(" in insgesamt %1 Tabellen übertragen.").arg(e.tabellen));
    if (e.ersetzt > 0)
        text += QStringLiteral("\r\rDavon ersetzten ") + QString::number(e.ersetzt)
            + QStringLiteral(" Datensätze die Datensätze mit gleichem Schlüssel, die vorher schon "
                             "auf dem SQL Server standen; sie stehen im Fehlerprotokoll.");
    if (e.abgelehnt > 0)
        text += QStringLiteral("\r\r") + QString::number(e.abgelehnt)
            + QStringLiteral(" Datensätze wurden nicht übertragen; die Gründe stehen im "
                             "Fehlerprotokoll.");
    if (!e.nicht_kopiert.isEmpty())
        text += QStringLiteral("\r\rNicht oder nicht vollständig übertragene Tabellen:\r")
            + e.nicht_kopiert.join(QLatin1Char('\r'));
    if (!e.vollstaendig)
        text += QStringLiteral("\r\rDie Übertragung ist nicht abgeschlossen. ") + nicht_fertig_text;
    return text;
}

// What to do after the copy so that the program works with the new database. It is empty when the
// program already does.
QString neustart_hinweis()
{
    if (Public::ist_mysql())
        return {};
    // The setting is read from config.ini again, because the choice saved there can differ from
    // the kind of database this run was started with. If it already says SQL, a restart is enough;
    // if not, the user has to choose the server first.
    const QString art =
        Public::datenbankart(Public::config_ini_lesen(QStringLiteral("Einstellungen"),
                                                      QStringLiteral("Option_Anbindung")),
                             Public::DB_Anbindung);
    if (art == QLatin1String("SQL"))
        return QStringLiteral("\r\rBitte starten Sie das Programm jetzt neu: Es arbeitet dann mit "
                              "der SQL Datenbank \"")
            + Public::DB_Name + QStringLiteral("\".");
    return QStringLiteral("\r\rUm mit der SQL Datenbank zu arbeiten, wählen Sie im "
                          "Datenquellen-Assistenten (Konfiguration, \"Datenquellen und "
                          "Arbeitsverzeichnisse...\") den MySQL Datenbank Server und starten das "
                          "Programm danach neu.");
}

// Used for the closing line in the server's audit trail. The last words follow vollstaendig, so a
// copy with refused rows but no broken-off table is recorded as finished.
QString protokolltext(const Ergebnis &e)
{
    return uebertragung_text() + QStringLiteral(": ") + QString::number(e.gespeichert)
        + QStringLiteral(" Datensätze in ") + QString::number(e.tabellen)
        + QStringLiteral(" Tabellen")
        + (e.vollstaendig ? QStringLiteral(", abgeschlossen")
                          : QStringLiteral(", nicht abgeschlossen"));
}

namespace {

qint64 mandanten(ado::Connection &db)
{
    ado::Recordset rs = db.Execute(QStringLiteral("SELECT COUNT(*) FROM Mandanten"));
    return rs.Eof() ? 0 : rs.Fields(0).Value().toLongLong();
}

} // namespace

// Asks whether to go back to the Access file when the program runs on a server without any Mandant
// while the file has some. In all other cases, errors included, the text is empty and there is
// nothing to ask.
QString leerer_server_frage()
{
    if (!Public::ist_mysql() || Public::DB_Pfad.trimmed().isEmpty()
        || !QFile::exists(Public::DB_Pfad))
        return {};
    try {
        ado::Connection server;
        Public::verbindung_oeffnen(server);
        // The server is counted first: as soon as it has one Mandant, the Access file does not
        // have to be opened at all.
        if (mandanten(server) > 0)
            return {};
        ado::Connection datei;
        Public::access_verbindung_oeffnen(datei, Public::DB_Pfad);
        if (mandanten(datei) == 0)
            return {};
    } catch (const ado::Error &f) {
        // A database that cannot be read is no shop to go back to; the start says the rest.
        Public::fehler_protokollieren(
            f.number, QStringLiteral("Mandanten nicht gezählt: ") + f.description, modul);
        return {};
    }
    return QStringLiteral("Die SQL Datenbank \"") + Public::DB_Name
        + QStringLiteral("\" auf dem Server ")
        + Public::serverangabe_text(Public::DB_Server, Public::DB_Port)
        + QStringLiteral(" enthält noch keinen Mandanten, die Access Datenbank ") + Public::DB_Pfad
        + QStringLiteral(" dagegen schon. Sollen deren Daten in die SQL Datenbank, wechseln Sie "
                         "zurück zur Access Datenbank und übertragen sie von dort (Datenbank "
                         "Administration, \"Übertragen\").\r\rZurück zur Access Datenbank "
                         "wechseln?");
}

} // namespace access_nach_sql
