#pragma once

// The till receipt as a printed report for an ordinary printer: a narrow page with the company,
// the customer and the invoice number at the top, one block per sale line, and the total, the
// VAT per rate, the payment, the date, the operator and the free texts at the bottom. The
// payment window fills and outputs it (kassenbon.h).

#include "platform/report/datareport.h"

#include <QString>
#include <QVariant>

class DataReport_Kassenbon_0001 : public report::DataReport
{
    Q_OBJECT

public:
    DataReport_Kassenbon_0001();
    static report::Layout layout();

    // The window that opened the report; "Kasse" puts the till back on its article entry when
    // the report closes.
    QVariant Uebergabe_fenster;

protected:
    void DataReport_Initialize() override;
    void DataReport_Terminate() override;
    void DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType, long Cookie) override;
};
