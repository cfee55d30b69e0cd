#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>

namespace forms {

// A row set that grids and bound fields show: fields by index and name, rows, and a current
// position that moves. Rows are counted from 0; position() is -1 before the first row (BOF)
// and rowCount() after the last (EOF). The database layer's record sets come in through an
// adapter of this interface.
class RecordSource : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual int fieldCount() const = 0;
    virtual QString fieldName(int field) const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, int field) const = 0;
    virtual int position() const = 0;
    // Moves to row (-1 for BOF, rowCount() for EOF) and notifies when the position changed.
    virtual void setPosition(int row) = 0;

    // Rows still to be read (a database record set read while it is shown): rowCount() counts
    // those read so far, fetchMore reads another batch, and rowsAdded announces new ones.
    virtual bool canFetchMore() const { return false; }
    virtual void fetchMore() { }

    bool bof() const { return rowCount() == 0 || position() < 0; }
    bool eof() const { return rowCount() == 0 || position() >= rowCount(); }
    // The field of that name, ignoring case as the database does; -1 for none.
    int fieldIndex(const QString &name) const;

    // A value as the grids and bound fields show it, in the German regional format: dates
    // dd.MM.yyyy, decimal comma, truth values "Wahr"/"Falsch", Null as "".
    static QString displayText(const QVariant &value);

Q_SIGNALS:
    // Emitted first on every move, so bound fields show the new row before any grid reacts.
    void currentRecordChanged();
    void positionChanged(int row);
    // Fields and rows were replaced; the position is announced by positionChanged after it.
    void rowsReset();
    // Further rows were read after the last ones; rowCount() counts them.
    void rowsAdded();

protected:
    // Implementations call these after the change.
    void notifyPositionChanged();
    void notifyRowsReset();
    // Throw the grids' subscript error for a field or cell outside the rows and fields.
    void checkField(int field) const;
    void checkCell(int row, int field) const;
    // Moves `position` to row (clamped to BOF..EOF) and notifies when it changed.
    void moveTo(int &position, int row);
};

// Rows held in memory.
class MemoryRecordSource : public RecordSource
{
    Q_OBJECT

public:
    explicit MemoryRecordSource(QObject *parent = nullptr);
    MemoryRecordSource(const QStringList &fields, const QList<QVariantList> &rows,
                       QObject *parent = nullptr);

    int fieldCount() const override { return static_cast<int>(fields_.size()); }
    QString fieldName(int field) const override;
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    QVariant value(int row, int field) const override;
    int position() const override { return position_; }
    void setPosition(int row) override;

    // Replaces fields and rows; the first row (EOF when there is none) becomes current.
    void setRows(const QStringList &fields, const QList<QVariantList> &rows);

private:
    QStringList fields_;
    QList<QVariantList> rows_;
    int position_ = 0;
};

} // namespace forms
