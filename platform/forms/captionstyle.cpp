#include "platform/forms/captionstyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionButton>

namespace forms {

namespace {

bool isCheckBox(QStyle::SubElement element)
{
    return element == QStyle::SE_CheckBoxFocusRect || element == QStyle::SE_CheckBoxClickRect;
}

bool isOptionButton(QStyle::SubElement element)
{
    return element == QStyle::SE_RadioButtonFocusRect || element == QStyle::SE_RadioButtonClickRect;
}

} // namespace

bool captionWraps(const QRect &contents, const QFontMetrics &metrics)
{
    return contents.height() >= 2 * metrics.lineSpacing();
}

int captionFlags(const QRect &contents, const QFontMetrics &metrics)
{
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    if (captionWraps(contents, metrics))
        flags |= Qt::TextWordWrap;
    return flags;
}

CaptionStyle::CaptionStyle() = default;

void CaptionStyle::drawControl(ControlElement element, const QStyleOption *option,
                               QPainter *painter, const QWidget *widget) const
{
    if (element == CE_CheckBoxLabel || element == CE_RadioButtonLabel) {
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        // Captions with a picture keep the desktop style's layout.
        if (button && button->icon.isNull() && captionWraps(button->rect, button->fontMetrics)) {
            int flags = captionFlags(button->rect, button->fontMetrics);
            flags = (flags & ~Qt::AlignHorizontal_Mask)
                | visualAlignment(button->direction, Qt::AlignLeft);
            if (!proxy()->styleHint(SH_UnderlineShortcut, button, widget))
                flags |= Qt::TextHideMnemonic;
            proxy()->drawItemText(painter, button->rect, flags, button->palette,
                                  button->state & State_Enabled, button->text,
                                  QPalette::WindowText);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QRect CaptionStyle::subElementRect(SubElement element, const QStyleOption *option,
                                   const QWidget *widget) const
{
    const bool check = isCheckBox(element);
    if (check || isOptionButton(element)) {
        const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
        if (button && button->icon.isNull() && !button->text.isEmpty()) {
            const QRect contents = proxy()->subElementRect(
                check ? SE_CheckBoxContents : SE_RadioButtonContents, option, widget);
            if (captionWraps(contents, button->fontMetrics)) {
                // The lines as drawn, so a click on any of them toggles the box.
                const QRect text =
                    button->fontMetrics
                        .boundingRect(contents, captionFlags(contents, button->fontMetrics),
                                      button->text)
                        .adjusted(-1, -1, 1, 1)
                        .intersected(button->rect);
                if (element == SE_CheckBoxFocusRect || element == SE_RadioButtonFocusRect)
                    return text;
                return text
                    | proxy()->subElementRect(
                        check ? SE_CheckBoxIndicator : SE_RadioButtonIndicator, option, widget);
            }
        }
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

} // namespace forms
