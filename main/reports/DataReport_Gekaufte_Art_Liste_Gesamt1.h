#pragma once

// The customers who bought an article: name, e-mail, street and town per record; prints as stored.

#include "platform/report/datareport.h"

class DataReport_Gekaufte_Art_Liste_Gesamt1 : public report::DataReport
{
    Q_OBJECT

public:
    DataReport_Gekaufte_Art_Liste_Gesamt1();
    static report::Layout layout();

protected:
    void DataReport_Initialize() override;
    void DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType, long Cookie) override;
};
