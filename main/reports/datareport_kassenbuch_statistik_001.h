#pragma once

// The cash-book report: company, the month of the listed entries, free header texts, the
// evaluation chart, one line per entry and the sums of income, expenses and VAT.

#include "platform/report/datareport.h"

class datareport_kassenbuch_statistik_001 : public report::DataReport
{
    Q_OBJECT

public:
    datareport_kassenbuch_statistik_001();
    static report::Layout layout();

protected:
    void DataReport_Initialize() override;
    void DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType, long Cookie) override;
};
