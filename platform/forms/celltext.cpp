#include "platform/forms/celltext.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace forms {

namespace {

// The texts of a few screens of cells.
constexpr int keptTexts = 4000;

bool plain(const QStyleOptionViewItem &o)
{
    return !(o.features
             & (QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator))
        && !(o.state & QStyle::State_Editing) && !o.text.contains(QLatin1Char('\n'))
        && !o.text.contains(QChar::LineSeparator) && !o.text.contains(QLatin1Char('\t'));
}

QPalette::ColorGroup enabledGroup(const QStyleOptionViewItem &o)
{
    return o.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
}

} // namespace

CellTextDelegate::CellTextDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , texts_(keptTexts)
{ }

const QStaticText &CellTextDelegate::laidOut(const QString &text, const QFont &font) const
{
    const QString key = font.key() + QChar(0) + text;
    if (QStaticText *kept = texts_.object(key))
        return *kept;
    auto *t = new QStaticText(text);
    t->setTextFormat(Qt::PlainText);
    t->setPerformanceHint(QStaticText::AggressiveCaching);
    t->prepare(QTransform(), font);
    texts_.insert(key, t);
    return *texts_.object(key);
}

void CellTextDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    if (!plain(o)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget *widget = o.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    painter->save();
    painter->setClipRect(o.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, painter, widget);
    if (!o.text.isEmpty()) {
        QPalette::ColorGroup group = enabledGroup(o);
        if (group == QPalette::Normal && !(o.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->setPen(o.palette.color(
            group, o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(o.font);
        // Without icon and check box the text has the whole cell, less the style's margin.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect area = o.rect.adjusted(margin, 0, -margin, 0);
        const QStaticText *t = &laidOut(o.text, o.font);
        if (t->size().width() > area.width() && o.textElideMode != Qt::ElideNone)
            t = &laidOut(o.fontMetrics.elidedText(o.text, o.textElideMode, area.width()), o.font);
        const QSize size = t->size().toSize();
        const QRect placed = QStyle::alignedRect(
            o.direction, o.displayAlignment,
            QSize(std::min(size.width(), area.width()), o.fontMetrics.height()), area);
        painter->drawStaticText(placed.topLeft(), *t);
    }
    if (o.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(o);
        focus.rect = o.rect;
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor = o.palette.color(
            enabledGroup(o),
            o.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

} // namespace forms
