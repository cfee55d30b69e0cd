/*
 * Builds the report from two reads of MA_log that share one condition and one value list, so the
 * total covers the same rows as the grid. The range is checked before either query runs. Each
 * early return hands back a report whose ausgefuehrt is still false; it turns true after the
 * second read succeeds.
 */
#include "main/people/arbeitszeiten.h"

#include "main/people/personen_db.h"
#include "platform/text/vb.h"

#include <cmath>

namespace people {

namespace {

// Takes the number the text starts with and cuts decimals: "7.9" gives 7, "" gives 0. With a limit
// of 23, "24" and "-1" give nothing.
std::optional<int> kastenzahl(const QString &text, int hoechstens)
{
    const double wert = text::Val(text);
    if (!std::isfinite(wert) || wert < 0 || wert > hoechstens)
        return std::nullopt;
    return static_cast<int>(wert);
}

} // namespace

std::optional<QDateTime> bereichszeitpunkt(const QDate &datum, const QString &stunde,
                                           const QString &minute)
{
    const auto h = kastenzahl(stunde, 23);
    const auto m = kastenzahl(minute, 59);
    if (!datum.isValid() || !h || !m)
        return std::nullopt;
    return QDateTime(datum, QTime(*h, *m, 0));
}

Arbeitszeitbericht arbeitszeiten_laden(int mitarbeiter_id, const Arbeitszeitbereich &bereich)
{
    Arbeitszeitbericht bericht;
    QString bedingung = QStringLiteral(" WHERE Mitarbeiter_ID = ?");
    QVariantList werte {mitarbeiter_id};
    // One date alone sets no range: both must be there, otherwise all rows of the employee count.
    if (bereich.von && bereich.bis) {
        const auto von = bereichszeitpunkt(*bereich.von, bereich.von_stunde, bereich.von_minute);
        const auto bis = bereichszeitpunkt(*bereich.bis, bereich.bis_stunde, bereich.bis_minute);
        if (!von || !bis)
            return bericht;
        bedingung += QStringLiteral(" AND timestamp1 BETWEEN ? AND ? ");
        werte << *von << *bis;
    }

    auto summe =
        db_lesen(QStringLiteral("arbeitszeiten_laden"),
                 QStringLiteral("select sum(Session_time_min) from MA_log") + bedingung, werte);
    if (!summe)
        return bericht;
    // SUM yields NULL when no row has minutes; summe then stays unset, which differs from a total
    // of 0.
    const QString minuten = letzter_wert(*summe);
    if (!minuten.isEmpty())
        bericht.summe = text::CStr(text::roundCommercial(minuten.toDouble(), 2));

    auto zeilen = db_lesen(
        QStringLiteral("arbeitszeiten_laden"),
        QStringLiteral("select timestamp1, ID, Mitarbeiter_ID, Anmelde_Zeit, Anmelde_Datum, "
                       "Abmelde_Zeit, Abmelde_Datum,Session_time, STATUS as Anmeldung_Status, "
                       "Arbeitsplatz from MA_log")
            + bedingung + QStringLiteral(" ORDER BY timestamp1 DESC "),
        werte);
    if (!zeilen)
        return bericht;
    bericht.ausgefuehrt = true;
    bericht.zeilen = *zeilen;
    // The rows come newest first and timestamp1 is column 0, so sort order and column order must
    // stay for this read.
    if (bericht.zeilen.RecordCount() > 0) {
        bericht.zeilen.MoveFirst();
        const QVariant erster = bericht.zeilen.Fields(0).Value();
        bericht.letzter_login =
            erster.isNull() ? QString() : text::dateTimeText(erster.toDateTime());
    }
    return bericht;
}

} // namespace people
