#pragma once

// The invoice with net and gross prices, VAT per rate and totals; set up from its own section of
// config.ini and the VAT settings.

#include "platform/report/datareport.h"

class DataReport_Rechnung_001 : public report::DataReport
{
    Q_OBJECT

public:
    DataReport_Rechnung_001();
    static report::Layout layout();

    // The window that opened the report; "Kasse" hands the till back its article entry
    // when the report closes.
    QString Uebergabe_fenster;

protected:
    void DataReport_Initialize() override;
    void DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType, long Cookie) override;
    void DataReport_Terminate() override;
};
