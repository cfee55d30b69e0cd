#include "platform/forms/boundgrid.h"

#include "platform/forms/flexgridsupport.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace forms {

RecordSetModel::RecordSetModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

void RecordSetModel::setSource(RecordSource *source)
{
    if (source == source_)
        return;
    beginResetModel();
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_) {
        connect(source_, &RecordSource::rowsReset, this, &RecordSetModel::reload);
        connect(source_, &QObject::destroyed, this, &RecordSetModel::reload);
    }
    endResetModel();
}

void RecordSetModel::reload()
{
    beginResetModel();
    endResetModel();
}

int RecordSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !source_ ? 0 : source_->rowCount();
}

int RecordSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !source_ ? 0 : source_->fieldCount();
}

QVariant RecordSetModel::data(const QModelIndex &index, int role) const
{
    if (!source_ || !index.isValid() || index.row() >= source_->rowCount()
        || index.column() >= source_->fieldCount())
        return {};
    if (role == Qt::DisplayRole)
        return RecordSource::displayText(source_->value(index.row(), index.column()));
    if (role == Qt::TextAlignmentRole) {
        // As VB's grid: numbers right, everything else left.
        const QVariant value = source_->value(index.row(), index.column());
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Short:
        case QMetaType::UShort:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        default:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        }
    }
    return {};
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QString(); // the record selector column carries no numbers
    if (!source_ || section < 0 || section >= source_->fieldCount())
        return {};
    return source_->fieldName(section);
}

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent)
    , model_(new RecordSetModel(this))
{
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setTabKeyNavigation(false); // Tab goes on to the next control, as in VB
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(16);
    verticalHeader()->setFixedWidth(15);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int col) { Q_EMIT HeadClick(col); });
    connect(this, &QAbstractItemView::clicked, this, [this] { Q_EMIT Click(); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { Q_EMIT DblClick(); });
    // New rows: the first current cell they get counts as a change from none.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        lastRow_ = lastCol_ = -1;
        followSource();
    });
}

void DataGrid::setRecordSource(RecordSource *source)
{
    if (RecordSource *old = model_->source())
        disconnect(old, nullptr, this, nullptr);
    lastRow_ = lastCol_ = -1;
    model_->setSource(source);
    if (source)
        connect(source, &RecordSource::positionChanged, this, &DataGrid::followSource);
}

void DataGrid::followSource()
{
    RecordSource *source = model_->source();
    if (!source || source->bof() || source->eof()) {
        selectionModel()->clear();
        lastRow_ = lastCol_ = -1;
        return;
    }
    const int row = source->position();
    const int col = currentIndex().isValid() ? currentIndex().column() : 0;
    if (currentIndex().row() == row && currentIndex().column() == col)
        return;
    selectionModel()->setCurrentIndex(
        model_->index(row, col), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    if (current.row() == lastRow_ && current.column() == lastCol_)
        return;
    const int lastRow = lastRow_;
    const int lastCol = lastCol_;
    lastRow_ = current.row();
    lastCol_ = current.column();
    // The user chose the row: the source follows first, so handlers see the new record.
    RecordSource *source = model_->source();
    if (source && source->position() != current.row())
        source->setPosition(current.row());
    Q_EMIT RowColChange(lastRow, lastCol);
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    const QPointer<DataGrid> alive(this);
    int keyCode = grid::vbKeyCode(*event);
    if (keyCode != 0) {
        Q_EMIT KeyDown(keyCode, grid::vbShiftState(event->modifiers()));
        if (!alive)
            return;
        if (keyCode == 0) {
            event->accept();
            return;
        }
    }
    int keyAscii = grid::vbKeyAscii(*event);
    if (keyAscii != 0) {
        Q_EMIT KeyPress(keyAscii);
        if (!alive)
            return;
        if (keyAscii == 0) {
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

int DataGrid::ColWidth(int col) const
{
    if (col < 0 || col >= model_->columnCount())
        grid::throwSubscript(
            QStringLiteral("Spalte %1 bei %2 Spalten").arg(col).arg(model_->columnCount()));
    return isColumnHidden(col) ? 0 : grid::twipsFromPixels(columnWidth(col));
}

void DataGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= model_->columnCount())
        grid::throwSubscript(
            QStringLiteral("Spalte %1 bei %2 Spalten").arg(col).arg(model_->columnCount()));
    setColumnHidden(col, twips <= 0);
    if (twips > 0)
        setColumnWidth(col, grid::pixelsFromTwips(twips));
}

FieldBinding::FieldBinding(QWidget *control, RecordSource &source, const QString &field,
                           std::function<void(const QString &)> show)
    : QObject(control)
    , source_(&source)
    , field_(field)
    , show_(std::move(show))
{
    if (source.fieldIndex(field) < 0)
        throw GridError(
            grid::errItemNotFound,
            QStringLiteral("Das Feld \"%1\" ist in der Datenquelle nicht vorhanden.").arg(field));
    connect(&source, &RecordSource::currentRecordChanged, this, &FieldBinding::refresh);
    connect(&source, &RecordSource::rowsReset, this, &FieldBinding::refresh);
    refresh();
}

void FieldBinding::refresh()
{
    if (!source_)
        return;
    const int field = source_->fieldIndex(field_);
    if (field < 0 || source_->bof() || source_->eof()) {
        show_(QString());
        return;
    }
    show_(RecordSource::displayText(source_->value(source_->position(), field)));
}

namespace {

FieldBinding *boundgridReplaceBinding(QWidget *control, RecordSource &source, const QString &field,
                                      std::function<void(const QString &)> show)
{
    unbindField(control);
    return new FieldBinding(control, source, field, std::move(show));
}

} // namespace

FieldBinding *bindField(QLineEdit *box, RecordSource &source, const QString &field)
{
    return boundgridReplaceBinding(box, source, field, [box](const QString &text) {
        if (box->text() != text)
            box->setText(text);
    });
}

FieldBinding *bindField(QLabel *label, RecordSource &source, const QString &field)
{
    return boundgridReplaceBinding(label, source, field, [label](const QString &text) {
        if (label->text() != text)
            label->setText(text);
    });
}

void unbindField(QWidget *control)
{
    const auto bindings = control->findChildren<FieldBinding *>(Qt::FindDirectChildrenOnly);
    for (FieldBinding *binding : bindings)
        delete binding;
}

} // namespace forms
