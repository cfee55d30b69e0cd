#pragma once

// The purchase report of the shown customer: every sale line of the customer in the current
// company, a letter head with the customer's and the company's address, and the statistics
// chart as a picture.

#include "main/articles/artikelliste.h"
#include "platform/report/datareport.h"

#include <QString>
#include <optional>

namespace chart {
class RMChart;
}

namespace kunden {

class DataReport_Kunden_Statistik_001 : public report::DataReport
{
    Q_OBJECT

public:
    DataReport_Kunden_Statistik_001();
    static report::Layout layout();

protected:
    void DataReport_Initialize() override;
    void DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType, long Cookie) override;
};

// The customer's address as the report's head shows it; a value that is Null stays nullopt, and
// its label keeps its design text.
struct Kundenkopf
{
    std::optional<QString> Anrede;
    std::optional<QString> Strasse;
    std::optional<QString> PLZ;
    std::optional<QString> Ort;
    std::optional<QString> Name;
    std::optional<QString> KU_Nr;
};

// The customer's head from the configured database; all nullopt when there is no such customer.
// Throws ado::Error.
Kundenkopf kundenkopf_lesen(qint64 kunde_id);

// The report's rows: every sale line of the customer in company `mandant`, of all years and
// kinds of sale, oldest first.
artikel::Abfrage einkaeufe_abfrage(qint64 kunde_id, int mandant);

// Fills the head and the foot from the customer, the company (Public::Mandant_*, loaded by the
// caller) and the chart picture file. Each control is set on its own: one that fails is logged
// and the others are still set; a picture file that is missing leaves its picture empty.
void kopf_fuellen(report::DataReport &bericht, const Kundenkopf &kunde, const QString &grafikdatei);

// "cmd_drucken": the chart to work folder/statistik.jpg, the report of customer `kunde_id` of the
// current company filled and shown. A part that cannot be read is logged and left empty; the
// report is still shown.
void einkaeufe_drucken(chart::RMChart &grafik, qint64 kunde_id);

} // namespace kunden
