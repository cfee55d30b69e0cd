#pragma once

// The delivery note: addresses, number, bar codes, five item columns, free texts and the employee
// line; set up from its own section of config.ini.

#include "platform/report/datareport.h"

class DataReport_Lieferschein_001 : public report::DataReport
{
    Q_OBJECT

public:
    DataReport_Lieferschein_001();
    static report::Layout layout();

protected:
    void DataReport_Initialize() override;
    void DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType, long Cookie) override;
};
