#pragma once

// A database record set as the row set of grids and bound fields: it shows the record set's rows
// and follows its current row, also when code moves the record set (MoveNext, MoveFirst ...).

#include "platform/ado/recordset.h"
#include "platform/forms/recordsource.h"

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

private:
    void follow();
    void recordsetMoved();

    ado::Recordset recordset_;
    int listener_ = 0;
    int lastPosition_ = 0;
    bool moving_ = false;
};

} // namespace forms
