/*
 * Shows the rows of a RecordSource in a table with VB-style events, twip widths and number
 * formats, and binds single fields to text boxes and labels. The model caches the row count and
 * lays column looks and typed edits over the source, whose values it does not write; each model
 * reset drops both. Position runs both ways: a cell the user picks moves the source, and a move of
 * the source selects its row, with the last cell remembered so that the echo raises no second
 * RowColChange. The source has to be set before column formats and widths, because column access
 * is checked against its fields and a reset discards what was set earlier.
 */
#include "platform/forms/boundgrid.h"

#include "platform/forms/celltext.h"
#include "platform/forms/errors.h"
#include "platform/forms/flexgridsupport.h"
#include "platform/text/currency.h"
#include "platform/text/vb.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace forms {

namespace {

// A digit pattern such as "###,##0.00 €": literal text around one run of digit placeholders.
struct BoundgridPattern
{
    // Prefix and suffix are stored with quotes and backslashes already resolved, ready to be
    // joined to the number.
    QString prefix;
    QString suffix;
    bool grouping = false;
    int minIntDigits = 0; // the "0"s before the point
    int minDecimals = 0; // the "0"s after it
    int maxDecimals = 0; // "0"s and "#"s after it
};

// Quotes mark literal text, a backslash the next character.
QString boundgridLiteral(const QString &text)
{
    // Each quote is dropped wherever it stands, and a backslash yields the character after it,
    // even a quote. A backslash at the very end has nothing to escape and is kept.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"'))
            continue;
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            out += text[++i];
            continue;
        }
        out += c;
    }
    return out;
}

// Splits a format into prefix, one digit run and suffix; no value means the format is outside this
// subset and the caller shows the plain text. "###,##0.00 €" gives an empty prefix, the run
// "###,##0.00" and the suffix " €", so grouping is on, with at least one integer digit and exactly
// two decimals.
std::optional<BoundgridPattern> boundgridParsePattern(const QString &format)
{
    // Sections (positive;negative;zero), percent and exponent forms are not used by the grids.
    if (format.contains(QLatin1Char(';')) || format.contains(QLatin1Char('%')))
        return std::nullopt;
    qsizetype start = -1;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == QLatin1Char('#') || c == QLatin1Char('0')) {
            start = i;
            break;
        }
        // A "0" or "#" inside quotes is text, so the search for the first placeholder jumps to the
        // closing quote.
        if (c == QLatin1Char('"')) // skip quoted text
            for (++i; i < format.size() && format[i] != QLatin1Char('"'); ++i) { }
    }
    if (start < 0)
        return std::nullopt;
    qsizetype end = start;
    static const QString digitChars = QStringLiteral("#0,.");
    while (end < format.size() && digitChars.contains(format[end]))
        ++end;
    BoundgridPattern p;
    p.prefix = boundgridLiteral(format.left(start));
    const QString suffix = format.mid(end);
    // A second run of placeholders, or an exponent right behind the first one, cannot be expressed
    // by the pattern struct and rejects the whole format.
    if (suffix.contains(QLatin1Char('#')) || suffix.contains(QLatin1Char('0'))
        || suffix.startsWith(QLatin1Char('E'), Qt::CaseInsensitive))
        return std::nullopt;
    p.suffix = boundgridLiteral(suffix);
    const QString digits = format.mid(start, end - start);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? digits : digits.left(point);
    const QString fracPart = point < 0 ? QString() : digits.mid(point + 1);
    // The position of the comma does not matter: one anywhere before the point turns on grouping.
    p.grouping = intPart.contains(QLatin1Char(','));
    p.minIntDigits = int(intPart.count(QLatin1Char('0')));
    p.minDecimals = int(fracPart.count(QLatin1Char('0')));
    p.maxDecimals = p.minDecimals + int(fracPart.count(QLatin1Char('#')));
    return p;
}

// Formats the absolute value with the most decimals allowed, trims or pads the digits, and then
// adds sign and literals. The sign goes before the prefix, so a prefix "EUR " gives "-EUR 5", not
// "EUR -5".
QString boundgridApplyPattern(double value, const BoundgridPattern &p)
{
    QString number = text::formatNumber(std::abs(value), p.maxDecimals, p.grouping);
    // A value that rounds to zero loses its minus: -0.001 with two decimals becomes "0,00", equal
    // to the formatted zero, and is shown without a sign.
    const bool negative = value < 0 && number != text::formatNumber(0, p.maxDecimals, false);
    qsizetype comma = number.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        // "#" decimals are shown only when they are not zero.
        qsizetype keep = number.size();
        // The loop stops at the decimals the pattern demands. With "0.0#", "12,50" is cut to
        // "12,5" and no further; with "0.##", "12,00" shrinks to "12," and then also loses its
        // comma.
        while (keep > comma + 1 + p.minDecimals && number[keep - 1] == QLatin1Char('0'))
            --keep;
        number.truncate(keep);
        if (number.endsWith(QLatin1Char(',')))
            number.chop(1);
        comma = number.indexOf(QLatin1Char(','));
    }
    const qsizetype intDigits = comma < 0 ? number.size() : comma;
    // Without a "0" before the point a lone leading zero disappears, so the value 0 under "#"
    // leaves just prefix and suffix. Otherwise missing digits are filled with zeros, 7 under "000"
    // becoming "007"; grouped patterns are not padded, since the added zeros would carry no
    // separators.
    if (p.minIntDigits == 0 && intDigits == 1 && number.startsWith(QLatin1Char('0')))
        number.remove(0, 1); // ",50" for "#.00"
    else if (!p.grouping && intDigits < p.minIntDigits)
        number.prepend(QString(p.minIntDigits - intDigits, QLatin1Char('0')));
    return (negative ? QStringLiteral("-") : QString()) + p.prefix + number + p.suffix;
}

} // namespace

// Gives the text a cell shows. Values that are not numeric, an empty format and a format the
// parser rejects all end in the source's plain display text, so an unknown format never blanks a
// cell.
QString formatColumnValue(const QVariant &value, const QString &numberFormat)
{
    const std::optional<double> number = text::numericValue(value);
    if (!number || numberFormat.isEmpty())
        return RecordSource::displayText(value);
    if (numberFormat.compare(QLatin1String("Currency"), Qt::CaseInsensitive) == 0) {
        // The German money format: two decimals, grouped, the euro sign behind.
        const std::optional<text::Currency> money = text::Currency::fromDouble(*number);
        // A number for which fromDouble yields no Currency is still written with two grouped
        // decimals.
        const QString amount =
            money ? money->toGermanText(2, true) : text::formatNumber(*number, 2, true);
        return amount + QStringLiteral(" €");
    }
    if (const std::optional<BoundgridPattern> pattern = boundgridParsePattern(numberFormat))
        return boundgridApplyPattern(*number, *pattern);
    return RecordSource::displayText(value);
}

RecordSetModel::RecordSetModel(QObject *parent)
    : QAbstractTableModel(parent)
{ }

// Swaps the source inside one model reset, so views drop their old indexes before the columns
// change. Formats, alignments and edits are keyed by column or cell of the old source and would
// land on the wrong fields if kept.
void RecordSetModel::setSource(RecordSource *source)
{
    // Setting the same source again causes no reset, so looks and edits survive.
    if (source == source_)
        return;
    beginResetModel();
    looks_.clear();
    edits_.clear();
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    rows_ = source_ ? source_->rowCount() : 0;
    if (source_) {
        connect(source_, &RecordSource::rowsReset, this, &RecordSetModel::reload);
        connect(source_, &RecordSource::rowsAdded, this, &RecordSetModel::rowsAdded);
        // With the source gone the cached count must fall to 0 within a reset, or views would go
        // on asking for its rows.
        connect(source_, &QObject::destroyed, this, [this] {
            beginResetModel();
            looks_.clear();
            edits_.clear();
            rows_ = 0;
            endResetModel();
        });
    }
    endResetModel();
}

// Runs when the source announces a new set of rows. Number formats and alignments are dropped
// along with the edits, so a window has to set them again afterwards.
void RecordSetModel::reload()
{
    beginResetModel();
    looks_.clear();
    edits_.clear();
    rows_ = source_ ? source_->rowCount() : 0;
    endResetModel();
}

Qt::ItemFlags RecordSetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editable_ && index.isValid())
        f |= Qt::ItemIsEditable;
    return f;
}

// Keeps an accepted edit as text laid over the source's value; the source itself is not changed.
// False means refused or unchanged, and then no dataChanged is sent.
bool RecordSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !editable_ || !index.isValid())
        return false;
    const QString text = value.toString();
    // Compares with the text the cell shows, including an earlier edit, so leaving an editor
    // without a change does not ask editCheck.
    if (text == data(index, Qt::EditRole).toString())
        return false;
    if (editCheck && !editCheck(index.row(), index.column(), text))
        return false;
    edits_.insert({index.row(), index.column()}, text);
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

// Announces just the rows beyond the cached count: with 50 known and 80 now, rows 50 to 79 are
// inserted. Existing rows keep their numbers, so edits stay on their cells. A count that has not
// grown is ignored here; a shorter result has to arrive through reload.
void RecordSetModel::rowsAdded()
{
    const int now = source_ ? source_->rowCount() : 0;
    if (now <= rows_)
        return;
    beginInsertRows({}, rows_, now - 1);
    // The cached count may change only between the begin and end calls, because rowCount reports
    // it to the views.
    rows_ = now;
    endInsertRows();
}

bool RecordSetModel::canFetchMore(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a table have no children to fetch.
    return !parent.isValid() && source_ && source_->canFetchMore();
}

void RecordSetModel::fetchMore(const QModelIndex &parent)
{
    // Asked by the view while it lays out or scrolls: a failure is reported, never thrown.
    if (!parent.isValid() && source_)
        guarded(QStringLiteral("DataGrid"), [this] { source_->fetchMore(); });
}

// Grows the list on demand, so column 3 on an empty list creates entries 0 to 3 with default
// looks. The reference holds only until the list is next resized, and col must not be negative.
RecordSetModel::ColumnLook &RecordSetModel::lookToChange(int col)
{
    if (looks_.size() <= col)
        looks_.resize(col + 1);
    return looks_[col];
}

QString RecordSetModel::numberFormat(int col) const
{
    return look(col).numberFormat;
}

void RecordSetModel::setNumberFormat(int col, const QString &format)
{
    lookToChange(col).numberFormat = format;
    // Without rows there is no valid index to report. Cells with an edit keep the typed text,
    // whatever the new format is.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, col), index(rowCount() - 1, col),
                           {Qt::DisplayRole, Qt::TextAlignmentRole});
}

int RecordSetModel::alignment(int col) const
{
    return look(col).alignment;
}

void RecordSetModel::setAlignment(int col, int alignment)
{
    lookToChange(col).alignment = alignment;
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, col), index(rowCount() - 1, col), {Qt::TextAlignmentRole});
}

int RecordSetModel::rowCount(const QModelIndex &parent) const
{
    // Answers from the cached count rather than the source, so a view sees no new row before
    // beginInsertRows has announced it.
    return parent.isValid() || !source_ ? 0 : rows_;
}

int RecordSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !source_ ? 0 : source_->fieldCount();
}

QVariant RecordSetModel::data(const QModelIndex &index, int role) const
{
    if (!source_ || !index.isValid() || index.row() >= rows_
        || index.column() >= source_->fieldCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        // An edit wins over the source's value and is returned as typed. Display and edit role
        // share this path, so an editor opens with the formatted text the cell shows.
        const auto edited = edits_.constFind({index.row(), index.column()});
        if (edited != edits_.constEnd())
            return *edited;
        return formatColumnValue(source_->value(index.row(), index.column()),
                                 look(index.column()).numberFormat);
    }
    if (role == Qt::TextAlignmentRole) {
        Qt::Alignment horizontal = Qt::AlignLeft;
        // Left needs no case of its own and falls to the default branch. General alignment judges
        // the source's value, not an edit laid over it.
        switch (look(index.column()).alignment) {
        case dbgRight:
            horizontal = Qt::AlignRight;
            break;
        case dbgCenter:
            horizontal = Qt::AlignHCenter;
            break;
        case dbgGeneral:
            // As VB's grid: numbers right, everything else left.
            if (text::numericValue(source_->value(index.row(), index.column())))
                horizontal = Qt::AlignRight;
            break;
        default:
            break;
        }
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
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
    const QString name = source_->fieldName(section);
    return heading ? heading(name) : name;
}

namespace {

// The rule sits in a function-local static, created at first use, and is shared by all grids of
// the program.
std::function<QString(const QString &)> &defaultHeadings()
{
    static std::function<QString(const QString &)> rule;
    return rule;
}

} // namespace

// Reaches grids constructed afterwards; each constructor copies the rule, so existing grids keep
// theirs until setHeadings.
void DataGrid::setDefaultHeadings(std::function<QString(const QString &field)> rule)
{
    defaultHeadings() = std::move(rule);
}

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent)
    , model_(new RecordSetModel(this))
{
    model_->heading = defaultHeadings();
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The model asks and the grid passes the question on as a signal. The answer comes back
    // through the cancel reference, so a handler must be connected directly, not queued.
    model_->editCheck = [this](int row, int col, const QString &text) {
        bool cancel = false;
        Q_EMIT BeforeColUpdate(row, col, text, cancel);
        return !cancel;
    };
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setItemDelegate(new CellTextDelegate(this));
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
    // The header lays out new columns itself: no ColResize for that.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { ++codeResizing_; });
    // New rows: the first current cell they get counts as a change from none.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        // New columns start shown at the default width, whatever the columns before had; a
        // heading wider than that gets the room to show whole.
        QHeaderView *header = horizontalHeader();
        const int margin =
            2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 4;
        // setModel ran before this connection was made, so the header has already taken over the
        // new columns when the loop starts.
        for (int col = 0; col < header->count(); ++col) {
            header->setSectionHidden(col, false);
            const QString heading =
                model_->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
            // The wider of default and heading wins: with a default of 100 pixels, a heading of
            // 130 and a margin of 12, the column gets 142.
            header->resizeSection(
                col,
                std::max(header->defaultSectionSize(),
                         header->fontMetrics().horizontalAdvance(heading) + margin));
        }
        // Balances the increment made before the reset. It has to follow the loop, or the resizing
        // above would be raised as ColResize.
        --codeResizing_;
        lastRow_ = lastCol_ = -1;
        // Selects the source's current record at once; with both last values at -1 this raises
        // RowColChange(-1, -1).
        followSource();
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int oldSize, int) { sectionResized(col, oldSize); });
    // Mouse events of a header arrive at its viewport, so the filter has to sit there to see press
    // and release.
    horizontalHeader()->viewport()->installEventFilter(this);
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &DataGrid::scrolled);
}

// Tracks whether the mouse button is down on the header and, on release, reports a finished drag.
// The event is passed on in any case, so sorting clicks and resizing work as usual.
bool DataGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == horizontalHeader()->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            headerPressed_ = true;
            break;
        case QEvent::MouseButtonRelease:
            headerPressed_ = false;
            if (resizingCol_ >= 0) {
                // The column is cleared before the handlers run, so the finished drag cannot be
                // reported twice.
                const int col = std::exchange(resizingCol_, -1);
                userResized(col, resizingOldSize_);
            }
            break;
        default:
            break;
        }
    }
    return QTableView::eventFilter(watched, event);
}

// Decides whether a width change came from code, from a drag still under way or from a single step
// such as a double click outside a press. Only the last is reported at once.
void DataGrid::sectionResized(int col, int oldSize)
{
    if (codeResizing_ > 0)
        return;
    if (headerPressed_) {
        // A drag resizes step by step: one ColResize when the button is let go.
        if (resizingCol_ != col) {
            // Keeps the width from before the drag: for 100 to 103 to 110 the first step stores
            // 100 and later steps leave it, so a cancel goes back to 100 and not to 103.
            resizingCol_ = col;
            resizingOldSize_ = oldSize;
        }
        return;
    }
    userResized(col, oldSize);
}

// Raises ColResize after the fact and puts the old width back on cancel. The handler may close the
// window or change the source, hence the checks on the grid and the column before anything is
// touched.
void DataGrid::userResized(int col, int oldSize)
{
    const QPointer<DataGrid> alive(this);
    bool cancel = false;
    Q_EMIT ColResize(col, cancel);
    if (!alive || !cancel || col >= model_->columnCount())
        return;
    ++codeResizing_;
    horizontalHeader()->resizeSection(col, oldSize);
    --codeResizing_;
}

// Serves both scroll bars. The bar has already moved when Scroll is raised, so a cancel is carried
// out by moving both bars back to the remembered position.
void DataGrid::scrolled()
{
    if (restoringScroll_)
        return;
    const QPoint now(horizontalScrollBar()->value(), verticalScrollBar()->value());
    if (now == scrollPosition_)
        return;
    const QPointer<DataGrid> alive(this);
    bool cancel = false;
    Q_EMIT Scroll(cancel);
    if (!alive)
        return;
    if (cancel) {
        // Setting the bars calls this method again; the flag keeps the way back from raising
        // Scroll.
        restoringScroll_ = true;
        horizontalScrollBar()->setValue(scrollPosition_.x());
        verticalScrollBar()->setValue(scrollPosition_.y());
        restoringScroll_ = false;
    }
    // Read afresh instead of using the earlier value, since a cancel or the handler itself may
    // have moved the bars.
    scrollPosition_ = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

bool DataGrid::AllowUpdate() const
{
    return model_->editable();
}

// Editing needs both halves: the model's flag makes cells editable, and the triggers let the user
// open an editor.
void DataGrid::setAllowUpdate(bool allow)
{
    model_->setEditable(allow);
    setEditTriggers(allow ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed
                          : QAbstractItemView::NoEditTriggers);
}

void DataGrid::setRecordSource(RecordSource *source)
{
    // Removes the grid's own connections; the model handles its own in setSource. If the same
    // source is set again, this also prevents a second positionChanged connection.
    if (RecordSource *old = model_->source())
        disconnect(old, nullptr, this, nullptr);
    lastRow_ = lastCol_ = -1;
    model_->setSource(source);
    if (source)
        connect(source, &RecordSource::positionChanged, this, &DataGrid::followSource);
}

void DataGrid::setHeadings(std::function<QString(const QString &field)> rule)
{
    // Changes the texts only; column widths stay, even where a new heading is longer.
    model_->heading = std::move(rule);
    if (model_->columnCount() > 0)
        Q_EMIT model_->headerDataChanged(Qt::Horizontal, 0, model_->columnCount() - 1);
}

// Carries the source's position into the view. Before the first or after the last record nothing
// is selected, and the next current cell counts as a change from none. Otherwise the current
// column is kept, or column 0 if there was none.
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
    // Ends the round trip: when currentChanged has moved the source and that move is signalled
    // back, the cell is already current.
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
    // Returning to the cell last reported, for example after the current index was briefly
    // invalid, is no change.
    if (current.row() == lastRow_ && current.column() == lastCol_)
        return;
    // Copied and overwritten before the source moves, because that move can lead back into this
    // class. Going from row 2 to row 3 in column 0 reports RowColChange(2, 0).
    const int lastRow = lastRow_;
    const int lastCol = lastCol_;
    lastRow_ = current.row();
    lastCol_ = current.column();
    // The user chose the row: the source follows first, so handlers see the new record.
    RecordSource *source = model_->source();
    // When the source led the move it already stands on this row and is not positioned again.
    if (source && source->position() != current.row())
        source->setPosition(current.row());
    Q_EMIT RowColChange(lastRow, lastCol);
}

// Offers a key to KeyDown, then to KeyPress, and last to the table. A handler swallows it by
// setting the code to 0, which is why a code of 0 from the conversion skips the signal. Each
// handler may destroy the grid, so it is checked after every step.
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
    // Ctrl+End goes to the last row of the whole result, not of the rows read so far.
    if (event->key() == Qt::Key_End && (event->modifiers() & Qt::ControlModifier)) {
        guarded(QStringLiteral("DataGrid"), [this] {
            while (model_->canFetchMore({})) {
                const int before = model_->rowCount();
                model_->source()->fetchMore();
                // If a fetch adds no row while the source still promises more, the loop would
                // never end.
                if (model_->rowCount() == before && model_->canFetchMore({}))
                    break; // nothing came: the failure is logged, the rows read stay
            }
        });
        if (!alive)
            return;
    }
    QTableView::keyPressEvent(event);
}

// Valid columns are 0 to the column count less one; without a source the count is 0 and every
// column is refused.
void DataGrid::checkCol(int col) const
{
    if (col < 0 || col >= model_->columnCount())
        grid::throwSubscript(
            QStringLiteral("Spalte %1 bei %2 Spalten").arg(col).arg(model_->columnCount()));
}

// The returned object holds just the grid and the column number, so its properties check the
// column again at each use, as the source may have changed meanwhile.
DataGridColumn DataGrid::Columns(int col)
{
    checkCol(col);
    return DataGridColumn(this, col);
}

int DataGrid::ColWidth(int col) const
{
    checkCol(col);
    return isColumnHidden(col) ? 0 : grid::twipsFromPixels(columnWidth(col));
}

// A width of 0 or less hides the column, and a positive one shows it again. The counter keeps both
// steps from raising ColResize, which is meant for the user's changes.
void DataGrid::setColWidth(int col, int twips)
{
    checkCol(col);
    ++codeResizing_;
    setColumnHidden(col, twips <= 0);
    if (twips > 0)
        setColumnWidth(col, grid::pixelsFromTwips(twips));
    --codeResizing_;
}

// Applies widths column by column; surplus entries are ignored. {1200, 0, -1} sets the first
// column to 1200 twips, hides the second and leaves the third as it is. A shown column narrower
// than its heading is then widened, so ColWidth can return more than was passed.
void DataGrid::setColWidths(const QList<int> &twips)
{
    const QHeaderView *header = horizontalHeader();
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int cols = std::min<int>(twips.size(), model_->columnCount());
    for (int col = 0; col < cols; ++col) {
        if (twips[col] < 0)
            continue;
        setColWidth(col, twips[col]);
        const QString heading = model_->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
        const int needed = header->fontMetrics().horizontalAdvance(heading) + margins;
        if (twips[col] > 0 && columnWidth(col) < needed) {
            ++codeResizing_;
            setColumnWidth(col, needed);
            --codeResizing_;
        }
    }
}

// Gives the column's left edge in the coordinates of the grid's parent, so that a sibling control
// can be placed over the column. It moves with horizontal scrolling.
int DataGrid::columnLeftPixels(int col) const
{
    const QHeaderView *header = horizontalHeader();
    // -1 stands for no place found yet.
    int x = -1;
    if (!header->isSectionHidden(col)) {
        x = header->sectionViewportPosition(col);
    } else {
        // A hidden column has no place of its own: it stands where the next shown one starts.
        for (int v = header->visualIndex(col) + 1; v < header->count() && x < 0; ++v) {
            const int next = header->logicalIndex(v);
            if (!header->isSectionHidden(next))
                x = header->sectionViewportPosition(next);
        }
        // No shown column follows, so the place is the right end of all columns, corrected for
        // scrolling.
        if (x < 0)
            x = header->length() - header->offset();
    }
    return mapToParent(viewport()->mapTo(this, QPoint(x, 0))).x();
}

int DataGridColumn::Left() const
{
    grid_->checkCol(col_);
    return grid::twipsFromPixels(grid_->columnLeftPixels(col_));
}

int DataGridColumn::Width() const
{
    return grid_->ColWidth(col_);
}

void DataGridColumn::setWidth(int twips)
{
    grid_->setColWidth(col_, twips);
}

QString DataGridColumn::Caption() const
{
    grid_->checkCol(col_);
    return grid_->model_->headerData(col_, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString DataGridColumn::DataField() const
{
    grid_->checkCol(col_);
    // The source's own field name, untouched by any heading rule; Caption gives the translated
    // one.
    const RecordSource *source = grid_->model_->source();
    return source ? source->fieldName(col_) : QString();
}

QString DataGridColumn::NumberFormat() const
{
    grid_->checkCol(col_);
    return grid_->model_->numberFormat(col_);
}

void DataGridColumn::setNumberFormat(const QString &format)
{
    grid_->checkCol(col_);
    grid_->model_->setNumberFormat(col_, format);
}

int DataGridColumn::Alignment() const
{
    grid_->checkCol(col_);
    return grid_->model_->alignment(col_);
}

void DataGridColumn::setAlignment(int alignment)
{
    grid_->checkCol(col_);
    // Checked before the model is touched, so a refused value leaves the old alignment in place.
    if (alignment < dbgLeft || alignment > dbgGeneral)
        throw GridError(
            380, QStringLiteral("Ungültiger Eigenschaftswert für Alignment: %1").arg(alignment));
    grid_->model_->setAlignment(col_, alignment);
}

// Shows one field of the current record through the given function and follows the source from
// then on. As a child of the control it is destroyed with it, which also ends its connections, so
// the function may hold a plain pointer to the control.
FieldBinding::FieldBinding(QWidget *control, RecordSource &source, const QString &field,
                           std::function<void(const QString &)> show)
    : QObject(control)
    , source_(&source)
    , field_(field)
    , show_(std::move(show))
{
    // An unknown field fails here, before anything is connected.
    if (source.fieldIndex(field) < 0)
        throw GridError(
            grid::errItemNotFound,
            QStringLiteral("Das Feld \"%1\" ist in der Datenquelle nicht vorhanden.").arg(field));
    connect(&source, &RecordSource::currentRecordChanged, this, &FieldBinding::refresh);
    connect(&source, &RecordSource::rowsReset, this, &FieldBinding::refresh);
    // Fills the control at once instead of waiting for the next change of record.
    refresh();
}

void FieldBinding::refresh()
{
    if (!source_)
        return;
    // Looked up by name each time, since a new set of rows may have its fields in other places or
    // lack this one; the control is then emptied.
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
    // The old binding goes first, so two never write to the same control. If the new field is
    // unknown and the constructor throws, the control is left unbound.
    unbindField(control);
    return new FieldBinding(control, source, field, std::move(show));
}

} // namespace

// Works one way, from source to box: typed text is not written back. Equal text is not set again,
// because setText would move the cursor and clear the selection and undo history.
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

// Removes bindings made for this control itself; those of widgets inside it stay. The loop walks a
// separate list, so deleting children does not disturb it. The control must not be null.
void unbindField(QWidget *control)
{
    const auto bindings = control->findChildren<FieldBinding *>(Qt::FindDirectChildrenOnly);
    for (FieldBinding *binding : bindings)
        delete binding;
}

} // namespace forms
