#pragma once

// VB wraps the caption of a check box or an option button within its box and centres the lines
// on the box's height; Qt draws it on one line. The kit's style wraps such a caption when the box
// has room for two lines or more, and makes the whole wrapped caption clickable. Everything else
// (events, keys, the indicator) is the desktop style's. setUpApplication() installs it.

#include <QProxyStyle>

class QFontMetrics;
class QRect;

namespace forms {

// True when a caption laid out in `contents` (the box beside the indicator) wraps: the box is at
// least two lines high.
bool captionWraps(const QRect &contents, const QFontMetrics &metrics);

// The flags the caption is drawn and measured with in `contents`.
int captionFlags(const QRect &contents, const QFontMetrics &metrics);

class CaptionStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Wraps the desktop's default style.
    CaptionStyle();

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override;
};

} // namespace forms
