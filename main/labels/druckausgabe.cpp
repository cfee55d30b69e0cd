/*
 * Keeps the queue of address labels in the table Druckausgabe: jobs are added, listed, read,
 * marked as printed and deleted, and addresses are fetched from Kunden to fill them. A row's
 * STATUS decides whether it belongs to the open or the printed view, and listing and clearing a
 * view share that one condition. Values from the caller are bound to placeholders; only fixed SQL
 * fragments and the placeholders themselves are joined into the statements. The reading functions
 * and the bulk insert catch database errors and report them through their results.
 */
#include "main/labels/druckausgabe.h"

#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "platform/ado/recordset.h"
#include "platform/ado/session.h"

#include <QHash>
#include <QStringList>

namespace etiketten {

namespace {

// The column order must match the value list in einfuegewerte, since the eight placeholders are
// filled by position. Single and bulk inserts both use this pair.
const QString einfuegen = QStringLiteral(
    "INSERT INTO Druckausgabe (Druckart, Empfaenger_Name1, Empfaenger_Name2, Empfaenger_Strasse, "
    "Empfaenger_PLZ_ORT, Empfaenger_Land, Empfaenger_Tel1, STATUS) VALUES (?, ?, ?, ?, ?, ?, ?, "
    "?)");

QVariantList einfuegewerte(const QString &druckart, const Empfaenger &e)
{
    return {druckart, e.name1, e.name2, e.strasse, e.plz_ort, e.land, e.tel, status_offen};
}

// Rows with an empty STATUS fall into neither view, and neither do those with NULL, because a
// comparison with NULL is not true in SQL. Such rows are not listed and survive clearing a view.
QString ansicht_bedingung(bool gedruckt)
{
    return gedruckt ? QStringLiteral("STATUS = 'GEDRUCKT'")
                    : QStringLiteral("STATUS <> 'GEDRUCKT' AND STATUS <> ''");
}

// Both lists name the same kinds of columns in the same order, with ID first, because
// adresse_der_zeile reads them by position.
QString adressspalten(bool liefer)
{
    return liefer ? QStringLiteral("ID, Name_Liefer_Adr, Name2_Liefer_Adr, Strasse_Liefer_Adr, "
                                   "PLZ_Liefer_Adr, Ort_Liefer_Adr, Land_Liefer_Adr, "
                                   "Tel1_Liefer_Adr")
                  : QStringLiteral("ID, Name, Name2, Strasse, PLZ, Ort, Land, Tel1");
}

QString text(const ado::Recordset &r, int spalte)
{
    const QVariant v = r.Fields(spalte).Value();
    return v.isNull() ? QString() : v.toString();
}

// Expects a row selected with adressspalten; column 0 is the ID and is skipped here.
Empfaenger adresse_der_zeile(const ado::Recordset &r)
{
    Empfaenger e;
    e.name1 = text(r, 1);
    e.name2 = text(r, 2);
    e.strasse = text(r, 3);
    // Postcode and town share one field. With a NULL postcode the field is not filled, whatever
    // the town holds.
    if (!r.Fields(4).IsNull())
        e.plz_ort = text(r, 4) + QLatin1Char(' ') + text(r, 5);
    e.land = text(r, 6);
    e.tel = text(r, 7);
    return e;
}

} // namespace

QString auftrag_anlegen(const QString &druckart, const Empfaenger &e)
{
    return Public::Datenbank_schreiben(einfuegen, einfuegewerte(druckart, e));
}

// Only builds the statement and its values; nothing is run here. Values are appended in the order
// of their placeholders: a filter with druckart and name gives two values, an empty filter gives
// none.
Abfrage liste(const Listenfilter &f)
{
    Abfrage a;
    a.sql = QStringLiteral("SELECT ID, Druckart, Empfaenger_Name1, Empfaenger_Name2, "
                           "Empfaenger_Strasse, Empfaenger_PLZ_ORT, Empfaenger_Land, "
                           "Empfaenger_Tel1 FROM Druckausgabe WHERE ");
    if (f.druckart.isEmpty()) {
        // Stands in for the missing filter so that the following parts can always begin with AND.
        // It also leaves out rows whose Druckart is NULL.
        a.sql += QStringLiteral("Druckart IS NOT NULL");
    } else {
        a.sql += QStringLiteral("Druckart = ?");
        a.werte << f.druckart;
    }
    if (!f.name.isEmpty()) {
        a.sql += QStringLiteral(" AND Empfaenger_Name1 = ?");
        a.werte << f.name;
    }
    // ID settles the order of rows with the same timestamp1, so the list keeps a stable order.
    a.sql += QStringLiteral(" AND ") + ansicht_bedingung(f.gedruckt)
        + QStringLiteral(" ORDER BY timestamp1, ID");
    return a;
}

// Has three outcomes: found, not found (an empty result without error text) and failed (with the
// error text). When there is no such row, e and druckart keep their old contents.
Lesung auftrag_lesen(qint64 id, Empfaenger &e, QString &druckart)
{
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        ado::Recordset r;
        r.Open(QStringLiteral("SELECT Druckart, Empfaenger_Name1, Empfaenger_Name2, "
                              "Empfaenger_Strasse, Empfaenger_PLZ_ORT, Empfaenger_Land, "
                              "Empfaenger_Tel1 FROM Druckausgabe WHERE ID = ?"),
               verbindung, QVariantList {id});
        if (r.Eof())
            return {};
        druckart = text(r, 0);
        // Filled by position, so the SELECT's columns must follow the order of Empfaenger's
        // members. Postcode and town are already joined in this table.
        e = {text(r, 1), text(r, 2), text(r, 3), text(r, 4), text(r, 5), text(r, 6)};
        return {.gefunden = true};
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number,
                                      QStringLiteral("Druckauftrag %1 nicht gelesen: ").arg(id)
                                          + fehler.description,
                                      QStringLiteral("Versandaufkleber.auftrag_lesen"));
        return {.fehler = fehler.description};
    }
}

// Both conditions must hold, so an ID belonging to another Druckart changes nothing. The row then
// moves from the open view to the printed one.
QString als_gedruckt_markieren(const QString &druckart, qint64 id)
{
    return Public::Datenbank_schreiben(
        QStringLiteral("UPDATE Druckausgabe SET STATUS = 'GEDRUCKT' WHERE Druckart = ? AND ID = ?"),
        {druckart, id});
}

QString auftrag_loeschen(qint64 id)
{
    return Public::Datenbank_schreiben(QStringLiteral("DELETE FROM Druckausgabe WHERE ID = ?"),
                                       {id});
}

// An empty druckart clears the view for all kinds of jobs. There is no name condition as in liste,
// so rows hidden by a name filter there are deleted too.
QString ansicht_loeschen(const QString &druckart, bool gedruckt)
{
    QString sql = QStringLiteral("DELETE FROM Druckausgabe WHERE ") + ansicht_bedingung(gedruckt);
    QVariantList werte;
    if (!druckart.isEmpty()) {
        sql += QStringLiteral(" AND Druckart = ?");
        werte << druckart;
    }
    return Public::Datenbank_schreiben(sql, werte);
}

// Reports its outcome as auftrag_lesen does; e is replaced only when the customer exists.
Lesung kundenadresse(qint64 kunden_id, bool liefer, Empfaenger &e)
{
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        ado::Recordset r;
        r.Open(QStringLiteral("SELECT %1 FROM Kunden WHERE ID = ?").arg(adressspalten(liefer)),
               verbindung, QVariantList {kunden_id});
        if (r.Eof())
            return {};
        e = adresse_der_zeile(r);
        return {.gefunden = true};
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(
            fehler.number,
            QStringLiteral("Kundenadresse %1 nicht gelesen: ").arg(kunden_id) + fehler.description,
            QStringLiteral("Versandaufkleber.kundenadresse"));
        return {.fehler = fehler.description};
    }
}

// Returns the number of rows added, 0 when none of the customers exists, or -1 after a database
// error. An ID given twice is queued twice, since the second loop runs over the list and not over
// the addresses found.
int kunden_einreihen(const QVector<qint64> &ids, bool liefer, const QString &druckart)
{
    if (ids.isEmpty())
        return 0;
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        // The addresses in portions, then the rows in the customer list's order.
        QHash<qint64, Empfaenger> adressen;
        // Filling %1 here leaves %2 open; each portion puts in its own number of placeholders
        // below.
        const QString abfrage =
            QStringLiteral("SELECT %1 FROM Kunden WHERE ID IN (%2)").arg(adressspalten(liefer));
        constexpr int portion = 500;
        // Limits the placeholders per query: 1200 IDs are read in three queries of 500, 500 and
        // 200.
        for (int i = 0; i < ids.size(); i += portion) {
            const QVector<qint64> teil = ids.mid(i, portion);
            QVariantList werte;
            QStringList marken;
            for (qint64 id : teil) {
                werte << id;
                marken << QStringLiteral("?");
            }
            ado::Recordset r;
            r.Open(abfrage.arg(marken.join(u',')), verbindung, werte);
            for (; !r.Eof(); r.MoveNext())
                adressen.insert(r.Fields(0).Value().toLongLong(), adresse_der_zeile(r));
        }
        // Begun only after all addresses have been read, so the transaction spans just the
        // inserts. An error in one of them jumps past the Commit to the handler.
        const auto transaktion = Public::transaktion_beginnen();
        ado::Connection schreiben;
        Public::verbindung_oeffnen(schreiben);
        int anzahl = 0;
        for (qint64 id : ids) {
            const auto gefunden = adressen.constFind(id);
            // A customer no longer in Kunden is passed over and not counted, so the result can be
            // smaller than the list.
            if (gefunden == adressen.constEnd())
                continue;
            schreiben.Execute(einfuegen, einfuegewerte(druckart, *gefunden));
            ++anzahl;
        }
        transaktion->Commit();
        return anzahl;
    } catch (const ado::Error &fehler) {
        qWarning("Versandaufkleber nicht vorbereitet: %s", qPrintable(fehler.description));
        return -1;
    }
}

} // namespace etiketten
