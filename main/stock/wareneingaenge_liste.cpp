/*
 * Builds the SQL text and bound values for the goods-receipt list and computes an article's
 * average purchase price. liste() puts a WHERE part and the newest-first order behind a column
 * list and collects the value for each placeholder in step with the text. durchschnitt() opens its
 * own connection and reads sum and count in one query. Both read typed IDs through ganze_zahl(),
 * so text that is no whole number never reaches the database.
 */
#include "main/stock/wareneingaenge_liste.h"

#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"

namespace wareneingaenge {

// Ends after the FROM list without a condition. liste() adds the WHERE, including the join of
// Art_ID to Artikel.ID, without which each receipt would pair with each article.
const QString listenspalten = QStringLiteral(
    "SELECT Wareneingaenge.id, Wareneingaenge.Bestellung_Nummer, Wareneingaenge.Art_ID, "
    "Artikel.Artikel_Bezeichnung, Wareneingaenge.WE_Menge, Wareneingaenge.EK_netto, "
    "Wareneingaenge.Lieferant, Wareneingaenge.Lieferant_ID, Wareneingaenge.Ziellager, "
    "Wareneingaenge.Mitarbeiter, Wareneingaenge.timestamp1 AS Datum_eingebucht FROM "
    "Wareneingaenge, Artikel ");

namespace wareneingang_intern {

// A whole number as typed in a number box ("12", " 12 "); nothing for anything else.
std::optional<qint64> ganze_zahl(const QString &text)
{
    // toLongLong clears ok for an empty text too, so callers test for an empty box first.
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

QString enthaelt(const QString &text)
{
    // An empty text gives "%%", which matches any value but NULL.
    return QStringLiteral("%") + text + QStringLiteral("%");
}

} // namespace wareneingang_intern

namespace wi = wareneingang_intern;

std::optional<Abfrage> liste(const QString &kopf, qint64 artikel,
                             const std::optional<Filter> &filter)
{
    Abfrage a;
    const QString ordnung =
        QStringLiteral(" ORDER BY Wareneingaenge.timestamp1 DESC, Wareneingaenge.id DESC");
    // An article above 0 wins: the filter is not looked at in this branch.
    if (artikel > 0) {
        a.sql = (kopf.trimmed().isEmpty() ? listenspalten : kopf)
            + QStringLiteral(" WHERE Wareneingaenge.Art_ID = ? AND Wareneingaenge.Art_ID = "
                             "Artikel.ID")
            + ordnung;
        a.werte << artikel;
        return a;
    }
    // This condition opens the WHERE, so each later part can simply start with AND.
    a.sql = listenspalten + QStringLiteral(" WHERE Wareneingaenge.id > 0");
    if (filter) {
        a.sql += QStringLiteral(" AND Wareneingaenge.Mitarbeiter LIKE ?");
        // The values are appended in the same order as their question marks; a new condition must
        // add both together.
        a.werte << wi::enthaelt(filter->mitarbeiter);
        if (!filter->bestellung.isEmpty()) {
            const auto nr = wi::ganze_zahl(filter->bestellung);
            if (!nr)
                return std::nullopt;
            a.sql += QStringLiteral(" AND Wareneingaenge.Bestellung_Nummer = ?");
            a.werte << *nr;
        }
        if (!filter->lieferant.isEmpty()) {
            a.sql += QStringLiteral(" AND Wareneingaenge.Lieferant LIKE ?");
            a.werte << wi::enthaelt(filter->lieferant);
        }
        if (!filter->artikel.isEmpty()) {
            const auto id = wi::ganze_zahl(filter->artikel);
            if (!id)
                return std::nullopt;
            a.sql += QStringLiteral(" AND Wareneingaenge.Art_ID = ?");
            a.werte << *id;
        }
    }
    a.sql += QStringLiteral(" AND Wareneingaenge.Art_ID = Artikel.ID") + ordnung;
    return a;
}

QString durchschnitt(const QString &artikel_id)
{
    if (artikel_id.isEmpty())
        return {};
    const auto id = wi::ganze_zahl(artikel_id);
    if (!id)
        return QStringLiteral("-");
    ado::Connection c;
    Public::verbindung_oeffnen(c, true);
    ado::Recordset r = c.Execute(QStringLiteral("SELECT SUM(EK_netto), COUNT(EK_netto) FROM "
                                                "Wareneingaenge WHERE Art_ID = ?"),
                                 {*id});
    // COUNT(EK_netto) skips NULL prices, so this also keeps the division below from dividing by
    // zero. Prices 2, 3 and NULL give 5 / 2 = 2.5.
    if (r.Eof() || r.Fields(1).Value().toLongLong() == 0)
        return QStringLiteral("-");
    const double mittel =
        zahlwert(r.Fields(0).Value()).value_or(0) / r.Fields(1).Value().toDouble();
    return text::formatNumber(mittel, 2, false);
}

std::optional<double> zahlwert(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    // Currency is a type of its own and is unpacked before the general QVariant conversion.
    if (v.metaType() == QMetaType::fromType<text::Currency>())
        return v.value<text::Currency>().toDouble();
    return v.toDouble();
}

} // namespace wareneingaenge
