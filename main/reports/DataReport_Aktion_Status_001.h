#pragma once

// The action log of a customer as a letter: recipient, sender, one line per logged action.

#include "platform/report/datareport.h"

class DataReport_Aktion_Status_001 : public report::DataReport
{
    Q_OBJECT

public:
    DataReport_Aktion_Status_001();
    static report::Layout layout();

protected:
    void DataReport_Initialize() override;
    void DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType, long Cookie) override;
};
