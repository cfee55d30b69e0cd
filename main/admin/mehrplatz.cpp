/*
 * Supplies the texts for a workstation that joins a shared database, and decides whether it may go
 * back to the file. For the way back it opens server and file, counts for each booked table the
 * rows that only the server has, and turns the result into one of three findings with a matching
 * German message. It only reads from both databases; asking the user and switching are left to the
 * caller. Database errors in the comparison end up as a finding of their own.
 */
#include "main/admin/mehrplatz.h"

#include "main/admin/access_nach_sql.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

namespace datenquellen {

namespace {

// First column of the first row, with 0 for no row or NULL. MAX(ID) of an empty table is NULL, so
// every server row with an ID above 0 then counts as newer.
qint64 zahl(ado::Connection &v, const QString &sql, const QVariantList &werte = {})
{
    ado::Recordset rs = v.Execute(sql, werte);
    return rs.Eof() || rs.Fields(0).Value().isNull() ? 0 : rs.Fields(0).Value().toLongLong();
}

QString servername(const Public::Serverzugang &z)
{
    return Public::serverangabe_text(z.server.isEmpty() ? QStringLiteral("localhost") : z.server,
                                     z.port);
}

// Shared by the refusal and by the question asked when the check fails.
const QString verlust_text = QStringLiteral(
    "Verkäufe, Belege und Nummern, die seit dem Umzug auf dem SQL Server entstanden sind, fehlen "
    "in der Access Datenbank, und deren Nummernkreise würden dieselben Nummern noch einmal "
    "vergeben.");

// Per booked table of the server, the rows the file lacks ("Verkauf: 3"). Throws ado::Error.
QStringList neuere_zeilen(ado::Connection &server, ado::Connection &datei_db)
{
    // Compared in lower case, because MariaDB may report table names in another case than the
    // file.
    QStringList datei_tabellen = datei_db.engine().tables();
    for (QString &t : datei_tabellen)
        t = t.toLower();
    QStringList neuere;
    for (const QString &t : server.engine().tables()) {
        if (!access_nach_sql::gebuchte_tabelle(t))
            continue;
        // The server quotes names with backticks, the file with square brackets, hence two forms
        // of the same name.
        const QString auf_server = QLatin1Char('`') + t + QLatin1Char('`');
        qint64 neuer = 0;
        if (!datei_tabellen.contains(t.toLower())) {
            // The file does not know this table, so all its rows on the server are missing there.
            neuer = zahl(server, QStringLiteral("SELECT COUNT(*) FROM ") + auf_server);
        } else {
            const QString in_datei = QLatin1Char('[') + t + QLatin1Char(']');
            try {
                // IDs go on from the copy's: a row with a higher one came after it.
                const qint64 hoechste =
                    zahl(datei_db, QStringLiteral("SELECT MAX(ID) FROM ") + in_datei);
                // With 120 as the highest ID in the file and 121 to 123 on the server, the result
                // is 3. Changes to rows up to 120 do not show.
                neuer = zahl(server,
                             QStringLiteral("SELECT COUNT(*) FROM ") + auf_server
                                 + QStringLiteral(" WHERE ID > ?"),
                             {hoechste});
            } catch (const ado::Error &) {
                // Without an ID column the counts tell.
                neuer = qMax<qint64>(
                    0,
                    zahl(server, QStringLiteral("SELECT COUNT(*) FROM ") + auf_server)
                        - zahl(datei_db, QStringLiteral("SELECT COUNT(*) FROM ") + in_datei));
            }
        }
        // Tables without newer rows are left out, so an empty list means that the way back is
        // free.
        if (neuer > 0)
            neuere << access_nach_sql::gebuchte_tabelle_text(t) + QStringLiteral(": ")
                    + QString::number(neuer);
    }
    neuere.sort(Qt::CaseInsensitive);
    return neuere;
}

} // namespace

QString arbeitsplatz_einstellungen_hinweis()
{
    return QStringLiteral(
        "Diese Datenbank wird schon verwendet. Einige Einstellungen gelten nur für den "
        "Arbeitsplatz, an dem sie gesetzt werden: bitte stellen Sie sie hier in der "
        "Konfiguration so ein wie an den anderen Arbeitsplätzen, vor allem\r"
        "- \"Bestandspflege Kasse aktiv\" und \"Bestandspflege Lagerverkauf aktiv\" (ohne sie "
        "verkauft dieser Arbeitsplatz, ohne den Lagerbestand zu buchen),\r"
        "- \"Bestandkontrolle Kasse aktiv\" und \"Bestandkontrolle Lagerverkauf aktiv\",\r"
        "- \"Bestandsveränderungen ... nicht protokollieren\" (Kasse und Lagerverkauf),\r"
        "- \"MwSt. u. Brutto Gesamtsumme ... erst auf den Gesamtnettopreis aller Artikel\" "
        "(Kasse und Lagerverkauf),\r"
        "- \"Artikel Pfand/Mehrkosten während Verkauf berücksichtigen\" (Kasse und "
        "Lagerverkauf).");
}

Rueckweg rueckweg_pruefen(const Public::Serverzugang &zugang, const QString &datei)
{
    Rueckweg r;
    const QString zurueck = QStringLiteral("Zurück zur Access Datenbank ") + datei
        + QStringLiteral(": sie enthält nur den Stand vor dem Umzug in die SQL Datenbank \"")
        + zugang.datenbank + QStringLiteral("\". ");
    // Starts with a space because it follows a finished sentence. The refusal leaves it out, as
    // there is nothing to decide.
    const QString frage = QStringLiteral(" Der Weg zurück ist nur für einen Umzug gedacht, mit "
                                         "dem noch nicht gearbeitet wurde.\r\rTrotzdem zur "
                                         "Access Datenbank wechseln?");
    // One block for both connections and the comparison: whichever fails, the answer is
    // ServerFehlt, and the message names both possible causes.
    try {
        ado::Connection server;
        server.Open(Public::mysql_verbindungstext(zugang), QString(), QString(), -1);
        ado::Connection datei_db;
        Public::access_verbindung_oeffnen(datei_db, datei);
        r.neuere = neuere_zeilen(server, datei_db);
    } catch (const ado::Error &f) {
        // The description is masked before it is logged, and the message for the user does not
        // contain it.
        Public::fehler_protokollieren(f.number,
                                      QStringLiteral("Rückweg nicht geprüft: ")
                                          + Public::geheimnisse_maskieren(f.description),
                                      QStringLiteral("Datenquellen_Wahl"));
        r.befund = Rueckweg::Befund::ServerFehlt;
        r.meldung = zurueck + QStringLiteral("Ob auf dem SQL Server \"") + servername(zugang)
            + QStringLiteral("\" seither gebucht wurde, kann nicht geprüft werden (er ist nicht "
                             "erreichbar, oder eine der Datenbanken kann nicht gelesen werden). ")
            + verlust_text + frage;
        return r;
    }
    // `befund` keeps its default, Frei.
    if (r.neuere.isEmpty()) {
        r.meldung = zurueck
            + QStringLiteral("Was seither auf dem SQL Server geändert wurde (Kunden, Artikel, "
                             "Einstellungen), fehlt in ihr.")
            + frage;
        return r;
    }
    r.befund = Rueckweg::Befund::Gebucht;
    r.meldung = QStringLiteral("Zurück zur Access Datenbank ") + datei
        + QStringLiteral(" geht es nicht mehr: auf dem SQL Server \"") + servername(zugang)
        + QStringLiteral("\" wurde in der Datenbank \"") + zugang.datenbank
        + QStringLiteral("\" seit dem Umzug gebucht (neuere Datensätze: ")
        + r.neuere.join(QStringLiteral(", "))
        + QStringLiteral("). Die Access Datenbank enthält nur den Stand vor dem Umzug; ")
        + verlust_text
        + QStringLiteral(" Es wurde nichts gespeichert: das Programm arbeitet weiter mit dem SQL "
                         "Server.");
    return r;
}

} // namespace datenquellen
