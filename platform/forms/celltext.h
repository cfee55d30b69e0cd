#pragma once

#include <QCache>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace forms {

// Paints a grid's plain text cells as the style's item view would (background, selection, text
// colour, margins, alignment, elision, focus frame), with each text laid out once and kept:
// a grid repaints all its visible cells whenever its rows change, and the style lays out every
// cell's text anew each time. Cells with an icon, a check box, several lines or an editor open
// are left to the style.
class CellTextDelegate : public QStyledItemDelegate
{
public:
    explicit CellTextDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

private:
    const QStaticText &laidOut(const QString &text, const QFont &font) const;

    mutable QCache<QString, QStaticText> texts_;
};

} // namespace forms
