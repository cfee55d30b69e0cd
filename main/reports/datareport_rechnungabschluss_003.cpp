/*
 * Ties one closing report to the shared closing code in berichte, which supplies layout, set-up
 * and timeout check; the number 3 goes to layout and set-up alike and must stay the same in both.
 */
#include "main/reports/datareport_rechnungabschluss_003.h"

#include "main/reports/abschluss_layout.h"
#include "main/reports/berichtseinrichtung.h"

datareport_rechnungabschluss_003::datareport_rechnungabschluss_003()
    : DataReport(layout())
{ }

report::Layout datareport_rechnungabschluss_003::layout()
{
    return berichte::abschluss_layout(3);
}

void datareport_rechnungabschluss_003::DataReport_Initialize()
{
    berichte::abschluss_einrichten(*this, 3);
}

void datareport_rechnungabschluss_003::DataReport_ProcessingTimeout(int Seconds, bool &Cancel,
                                                                    int JobType, long Cookie)
{
    Q_UNUSED(JobType);
    Q_UNUSED(Cookie);
    berichte::verarbeitungszeit_pruefen(Seconds, Cancel);
}
