#pragma once

// The quote with net and gross prices, VAT per rate and totals.

#include "platform/report/datareport.h"

class DataReport_Angebot_001 : public report::DataReport
{
    Q_OBJECT

public:
    DataReport_Angebot_001();
    static report::Layout layout();

protected:
    void DataReport_Initialize() override;
    void DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType, long Cookie) override;
};
