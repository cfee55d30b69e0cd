#pragma once

// The purchase order to a supplier: purchase prices, EAN, VAT rate, the sums of purchase prices and
// quantities.

#include "platform/report/datareport.h"

class DataReport_Bestellung_001 : public report::DataReport
{
    Q_OBJECT

public:
    DataReport_Bestellung_001();
    static report::Layout layout();

protected:
    void DataReport_Initialize() override;
};
