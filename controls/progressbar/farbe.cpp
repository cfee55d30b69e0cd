#include "controls/progressbar/farbe.h"

#include <QApplication>
#include <QPalette>

namespace farbleiste {

namespace {

QPalette::ColorRole systemRole(quint32 index)
{
    switch (index) {
    case 5: // window background
        return QPalette::Base;
    case 6: // window frame
    case 7: // menu text
    case 8: // window text
        return QPalette::WindowText;
    case 13: // highlight
        return QPalette::Highlight;
    case 14: // highlighted text
        return QPalette::HighlightedText;
    case 17: // grey text
        return QPalette::PlaceholderText;
    case 18: // button text
        return QPalette::ButtonText;
    case 23: // tool-tip text
        return QPalette::ToolTipText;
    case 24: // tool-tip background
        return QPalette::ToolTipBase;
    default: // button face and the other surfaces
        return QPalette::Button;
    }
}

} // namespace

QColor toQColor(OleColor c)
{
    if (c & 0x80000000u)
        return QApplication::palette().color(QPalette::Active, systemRole(c & 0xFFu));
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

OleColor fromQRgb(QRgb value)
{
    return rgb(qRed(value), qGreen(value), qBlue(value));
}

} // namespace farbleiste
