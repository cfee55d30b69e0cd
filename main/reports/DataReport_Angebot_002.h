#pragma once

// The second quote form: the same parts as DataReport_Angebot_001, placed a little differently.

#include "platform/report/datareport.h"

class DataReport_Angebot_002 : public report::DataReport
{
    Q_OBJECT

public:
    DataReport_Angebot_002();
    static report::Layout layout();

protected:
    void DataReport_Initialize() override;
    void DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType, long Cookie) override;
};
