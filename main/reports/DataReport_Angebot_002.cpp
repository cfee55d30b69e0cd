/*
 * The second form of the quote, which passes 2 to the shared layout and setup functions. Changes
 * to its controls belong there, and both calls must keep the same number.
 */
#include "main/reports/DataReport_Angebot_002.h"

#include "main/reports/angebot_layout.h"
#include "main/reports/berichtseinrichtung.h"

DataReport_Angebot_002::DataReport_Angebot_002()
    : DataReport(layout())
{ }

report::Layout DataReport_Angebot_002::layout()
{
    return berichte::angebot_layout(2);
}

void DataReport_Angebot_002::DataReport_Initialize()
{
    berichte::angebot_einrichten(*this, 2);
}

void DataReport_Angebot_002::DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType,
                                                          long Cookie)
{
    Q_UNUSED(JobType);
    Q_UNUSED(Cookie);
    berichte::verarbeitungszeit_pruefen(Seconds, Cancel);
}
