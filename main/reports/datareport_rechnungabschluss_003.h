#pragma once

// The summary block of a closing alone, without detail lines.

#include "platform/report/datareport.h"

class datareport_rechnungabschluss_003 : public report::DataReport
{
    Q_OBJECT

public:
    datareport_rechnungabschluss_003();
    static report::Layout layout();

protected:
    void DataReport_Initialize() override;
    void DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType, long Cookie) override;
};
