#pragma once

// The invoice with gross amounts only (no net sum, no VAT lines).

#include "platform/report/datareport.h"

class DataReport_Rechnung_002 : public report::DataReport
{
    Q_OBJECT

public:
    DataReport_Rechnung_002();
    static report::Layout layout();

    // The window that opened the report; "Kasse" hands the till back its article entry
    // when the report closes.
    QString Uebergabe_fenster;

protected:
    void DataReport_Initialize() override;
    void DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType, long Cookie) override;
    void DataReport_Terminate() override;
};
