#pragma once

// The summary of a closing: sales in total and per VAT rate (gross, net, VAT), then one line per
// record.

#include "platform/report/datareport.h"

class DataReport_Rechnungabschluss_001 : public report::DataReport
{
    Q_OBJECT

public:
    DataReport_Rechnungabschluss_001();
    static report::Layout layout();

protected:
    void DataReport_Initialize() override;
    void DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType, long Cookie) override;
};
