#pragma once

// The first dunning letter ("Zahlungserinnerung") over the lines of an open invoice.

#include "platform/report/datareport.h"

class DataReport_Mahnung_001 : public report::DataReport
{
    Q_OBJECT

public:
    DataReport_Mahnung_001();
    static report::Layout layout();

protected:
    void DataReport_Initialize() override;
    void DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType, long Cookie) override;
};
