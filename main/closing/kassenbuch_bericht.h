#pragma once

// The printed cash-book report: the listed entries of the cash-book window with the company's
// address and logo, the month shown and the evaluation chart as drawn.

#include <QString>
#include <QVariantList>

namespace chart {
class RMChart;
}

namespace kassenbuch {

inline const QString bericht_ohne_eintraege =
    QStringLiteral("Die Einträge des Kassenbuchs konnten nicht gelesen werden. Der Bericht wird "
                   "nicht angezeigt. Die genaue Ursache steht im Fehlerprotokoll.");

// Shows datareport_kassenbuch_statistik_001 over the entries of the list query (its values bound
// to its '?' marks), only the closed ones when nur_abgeschlossen. The chart goes into the report
// through "statistik.jpg" in the work folder. Does nothing without a list query.
void bericht_zeigen(const QString &listen_sql, const QVariantList &werte, bool nur_abgeschlossen,
                    chart::RMChart &grafik, const QString &monat, const QString &jahr);

} // namespace kassenbuch
