#pragma once

// A database record set as the row set of grids and bound fields: it shows the record set's rows
// and follows its current row, also when code moves the record set (MoveNext, MoveFirst ...).
// A record set opened with adAsyncFetch is shown with the rows read so far, and read on in
// batches while events run, so that it soon lets go of its database session. A keyed record set
// (ado::Recordset::keyed) shows the rows whose keys it knows; fetchMore reads all its keys.

#include "platform/ado/recordset.h"
#include "platform/forms/recordsource.h"

class QTimer;

namespace forms {

class RecordsetSource : public RecordSource
{
    Q_OBJECT

public:
    explicit RecordsetSource(const ado::Recordset &recordset = {}, QObject *parent = nullptr);
    ~RecordsetSource() override;

    // Shows another record set (for example a slot after its runner replaced it).
    void setRecordset(const ado::Recordset &recordset);
    const ado::Recordset &recordset() const { return recordset_; }

    int fieldCount() const override;
    QString fieldName(int field) const override;
    int rowCount() const override;
    QVariant value(int row, int field) const override;
    int position() const override;
    void setPosition(int row) override;
    bool canFetchMore() const override;
    void fetchMore() override;

private:
    void follow();
    void recordsetMoved();
    // Emits rowsAdded when the record set has read rows not announced yet.
    void announceRows();
    void readOn();

    ado::Recordset recordset_;
    int listener_ = 0;
    int lastPosition_ = 0;
    int announced_ = 0;
    bool moving_ = false;
    QTimer *reader_;
};

} // namespace forms
