/*
 * Prints the second dunning letter by passing level 2 to the layout and set-up functions it shares
 * with the first.
 */
#include "main/reports/DataReport_Mahnung_002.h"

#include "main/reports/berichtseinrichtung.h"
#include "main/reports/mahnung_layout.h"

DataReport_Mahnung_002::DataReport_Mahnung_002()
    : DataReport(layout())
{ }

report::Layout DataReport_Mahnung_002::layout()
{
    return berichte::mahnung_layout(2);
}

// Same level as in layout(); level 1 would look for the shipping caption under the wrong name.
void DataReport_Mahnung_002::DataReport_Initialize()
{
    berichte::mahnung_einrichten(*this, 2);
}

void DataReport_Mahnung_002::DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType,
                                                          long Cookie)
{
    Q_UNUSED(JobType);
    Q_UNUSED(Cookie);
    berichte::verarbeitungszeit_pruefen(Seconds, Cancel);
}
