#pragma once

// The A4 page of a closing: company, number, kind and period, the takings in total, per VAT rate,
// without VAT and the cancellations in them, the takings of each payment kind per VAT rate, and
// the list of the sold article lines.

#include "platform/report/datareport.h"

#include <QStringList>

class DataReport_Rechnungabschluss_002 : public report::DataReport
{
    Q_OBJECT

public:
    DataReport_Rechnungabschluss_002();
    static report::Layout layout();

    // The suffixes of the seven payment-kind blocks, top to bottom.
    static const QStringList &zahlungsarten();
    // The ten fields the detail lines are bound to.
    static const QStringList &positionsfelder();

protected:
    void DataReport_Initialize() override;
    void DataReport_ProcessingTimeout(int Seconds, bool &Cancel, int JobType, long Cookie) override;
};
