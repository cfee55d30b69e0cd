/*
 * Builds the query of the stock-change log and deletes log rows chosen by the same conditions.
 * Both liste and bereinigen pass their filter through bedingungen, so the clean-up starts from the
 * rows the list shows. It then narrows them by cause and retention period, counts them, writes the
 * audit line and deletes, in that order.
 */
#include "main/stock/bestandsprotokoll.h"

#include "main/core/aufbewahrung.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/people/eingriffsprotokoll.h"
#include "platform/ado/connection.h"

namespace bestandsprotokoll {

namespace protokoll_intern {

// The text ends inside its WHERE clause, so that bedingungen can append conditions beginning with
// AND.
const QString spalten = QStringLiteral(
    "SELECT b.id, b.Art_ID, a.Artikel_Bezeichnung, b.Bestand_alt, b.Best_Buchung_Menge, "
    "b.Bestand_neu, b.Ziellager, b.Bestand_alt_Ziellager, b.Bestand_neu_Ziellager, "
    "b.Mitarbeiter, b.geaendert_durch, b.timestamp1 AS Änderungsdatum FROM Bestandsaenderungen "
    "b, Artikel a WHERE b.Art_ID = a.ID");

// The conditions of the filter on `b` and `a`.
void bedingungen(const Filter &f, QString &sql, QVariantList &werte)
{
    // Each placeholder added to sql gets its value added to werte in the same branch; the two must
    // stay in the same order.
    if (f.artikel_id > 0) {
        sql += QStringLiteral(" AND b.Art_ID = ?");
        werte << f.artikel_id;
        return;
    }
    if (!f.mitarbeiter.isEmpty()) {
        sql += QStringLiteral(" AND b.Mitarbeiter LIKE ?");
        werte << QString(QStringLiteral("%") + f.mitarbeiter + QStringLiteral("%"));
    }
    if (!f.artikel_bezeichnung.isEmpty()) {
        sql += QStringLiteral(" AND a.Artikel_Bezeichnung LIKE ?");
        werte << QString(QStringLiteral("%") + f.artikel_bezeichnung + QStringLiteral("%"));
    }
    if (!f.artikel.isEmpty()) {
        bool zahl = false;
        const qint64 id = f.artikel.trimmed().toLongLong(&zahl);
        sql += QStringLiteral(" AND b.Art_ID = ?");
        werte << (zahl ? id : qint64 {-1}); // no number: no row
    }
    // With an old stock of 10, a booking of -3 and a new stock of 8 the row is listed, since 7
    // differs from 8. A NULL in one of the three columns makes the comparison NULL, and the row is
    // left out.
    if (f.differenz == 0)
        sql += QStringLiteral(" AND b.Bestand_alt + b.Best_Buchung_Menge <> b.Bestand_neu");
    else if (f.differenz == 1)
        sql += QStringLiteral(" AND b.Bestand_alt_Ziellager + b.Best_Buchung_Menge <> "
                              "b.Bestand_neu_Ziellager");
}

} // namespace protokoll_intern

namespace pi = protokoll_intern;

Abfrage liste(const Filter &f)
{
    Abfrage a;
    a.sql = pi::spalten;
    pi::bedingungen(f, a.sql, a.werte);
    a.sql += QStringLiteral(" ORDER BY b.id DESC");
    return a;
}

qint64 bereinigen(const Filter &f, qint64 artikel)
{
    QString auswahl = QStringLiteral("SELECT b.id FROM Bestandsaenderungen b, Artikel a WHERE "
                                     "b.Art_ID = a.ID");
    QVariantList werte;
    // An article above 0 replaces the passed filter altogether, by a fresh one that holds just
    // this ID.
    if (artikel > 0) {
        Filter nur;
        nur.artikel_id = artikel;
        pi::bedingungen(nur, auswahl, werte);
    } else {
        pi::bedingungen(f, auswahl, werte);
    }
    ado::Connection c;
    Public::verbindung_oeffnen(c, true);
    const aufbewahrung::Bedingung schutz = aufbewahrung::loeschbar(
        QStringLiteral("timestamp1"), aufbewahrung::gezaehlt_bis(c), uhr::heute());
    // The inner query stands in a derived table: MariaDB deletes from no table it reads directly.
    const QString wo = QStringLiteral(" FROM Bestandsaenderungen WHERE geaendert_durch NOT LIKE "
                                      "'Artikelverwaltung%' AND geaendert_durch NOT LIKE "
                                      "'Inventur%' AND id IN (SELECT id FROM (")
        + auswahl + QStringLiteral(") gezeigt)") + schutz.sql;
    // The placeholders of the retention condition stand last in the statement, so their values are
    // appended last.
    werte += schutz.werte;
    // Count and deletion share the same condition text and values. A row whose geaendert_durch is
    // NULL fails both NOT LIKE tests and is therefore kept. With no row left the method ends
    // before an audit line is written.
    ado::Recordset anzahl = c.Execute(QStringLiteral("SELECT COUNT(*)") + wo, werte);
    const qint64 zeilen = anzahl.Eof() ? 0 : anzahl.Fields(0).Value().toLongLong();
    if (zeilen == 0)
        return 0;
    if (!eingriff::protokollieren(
            QStringLiteral("Bestandsprotokoll bereinigt")
                + (artikel > 0 ? QStringLiteral(" für Artikel ID ") + QString::number(artikel)
                               : QStringLiteral(", angezeigte Zeilen")),
            zeilen))
        throw ado::Error(ado::hr::Fail, eingriff::nicht_protokolliert_text(),
                         QStringLiteral("bestandsprotokoll::bereinigen"));
    // The result is the number the DELETE reports; the audit line carries the count taken before
    // it.
    qint64 geloescht = 0;
    c.Execute(QStringLiteral("DELETE") + wo, werte, &geloescht);
    return geloescht;
}

} // namespace bestandsprotokoll
