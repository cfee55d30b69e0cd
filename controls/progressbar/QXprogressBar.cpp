/*
 * Draws a progress bar as a fully coloured strip, m_PicHoriz, with a cover, m_blind, that slides
 * right as the percentage grows and so uncovers the strip. ApplyStyling colours the strip,
 * LayoutBar sizes the cover and centres the label, ShowPercent moves the cover and sets the
 * label's text, and paintEvent puts the layers together. All measures derive from the size of
 * m_PicHoriz, so it has to be resized before any of these run. Most setters store a value, emit
 * propertyChanged and then restyle or repaint.
 */
#include "controls/progressbar/QXprogressBar.h"

#include "controls/progressbar/PropertyPage1.h"
#include "controls/progressbar/balkenrechnung.h"
#include "controls/progressbar/frmAbout.h"
#include "controls/progressbar/modGradient.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <qdrawutil.h>

using namespace farbleiste;

namespace {

// Drawable sizes of the hidden source surfaces; the bar samples them at row or column 3.
constexpr QSize scaleSize {507, 13};
constexpr QSize gradientSize {365, 13};
constexpr QSize gradientVertSize {485, 37};
// Both this and scaleColumns exceed scaleSize by 4 (17 against 13, 511 against 507), so the last
// rows and columns painted lie beyond the drawable area.
constexpr int scaleOuterHeight = 17;
constexpr int scaleColumns = 511;
constexpr int sampleLine = 3;

constexpr OleColor white = rgb(255, 255, 255);
constexpr OleColor blue = rgb(0, 0, 255);
constexpr OleColor buttonText = 0x80000012u;

} // namespace

QXprogressBar::QXprogressBar(QWidget *parent)
    : QWidget(parent)
    , m_PicHoriz({153, 25}, blue)
    , m_PicScale({506, 13})
    , m_PicScale2({506, 13})
    , m_picGradient(gradientSize)
    , m_picGradientVert(gradientVertSize)
    , m_blind(56, 8, 89, 17)
    , m_percentText(QStringLiteral(".%"))
    , m_labelPos(32, 8)
    , m_percentFont(font())
{
    resize(sizeHint());
    setContentsMargins(2, 2, 2, 2); // fixed three-dimensional border
    setMAX(100);
    // A widget that is not shown yet gets no resize event, so the strip is sized by hand. This
    // comes after the margins, which determine contentsRect, and before LayoutBar, which measures
    // the strip.
    m_PicHoriz.resize(contentsRect().size());
    PaintRedGreenScale();
    PaintGreenRedScale();
    LayoutBar();
}

// Not a plain getter: in style Normal each call also clears the strip's picture and repaints.
// Const code such as WriteProperties reads m_Styling directly.
int QXprogressBar::Styling()
{
    if (m_Styling == Normal) {
        m_PicHoriz.clearPicture();
        update();
    }
    return m_Styling;
}

void QXprogressBar::setStyling(int v)
{
    m_Styling = v;
    Q_EMIT propertyChanged(QStringLiteral("Styling"));
    ApplyStyling();
}

void QXprogressBar::setUserStyle(int v)
{
    m_UserStyle = v;
    Q_EMIT propertyChanged(QStringLiteral("UserStyle"));
    ApplyStyling();
}

// The percentage shown does not follow at once; setValue copies m_Max into m_Divisor, so MAX has
// to be set before Value.
void QXprogressBar::setMAX(int v)
{
    m_Max = v;
    Q_EMIT propertyChanged(QStringLiteral("MAX"));
}

void QXprogressBar::setValue(int v)
{
    // Stored as given. Only the percentage derived from it is clamped, in ShowPercent, so an
    // out-of-range Value is still reported and saved as it is.
    m_Value = v;
    m_Divisor = m_Max;
    ShowPercent(float(percentOf(m_Value, m_Divisor)), 1);
    Q_EMIT propertyChanged(QStringLiteral("Value"));
}

void QXprogressBar::setUserLeftColor(OleColor c)
{
    m_Lcolor = c;
    Q_EMIT propertyChanged(QStringLiteral("UserLeftColor"));
    ApplyStyling();
}

void QXprogressBar::setUserRightColor(OleColor c)
{
    m_Rcolor = c;
    Q_EMIT propertyChanged(QStringLiteral("UserRightColor"));
    ApplyStyling();
}

void QXprogressBar::setBackColor(OleColor c)
{
    // BackColor is the colour of the cover, the part not yet reached, so a repaint is enough and
    // the strip stays as it is.
    m_blindColor = c;
    Q_EMIT propertyChanged(QStringLiteral("BackColor"));
    update();
}

void QXprogressBar::setPercentColor(OleColor c)
{
    m_percentColor = c;
    Q_EMIT propertyChanged(QStringLiteral("PercentColor"));
    ApplyStyling();
}

void QXprogressBar::setForeColor(OleColor c)
{
    // ForeColor has no member of its own; it lives as the background colour of the strip.
    m_PicHoriz.setBackColor(c);
    Q_EMIT propertyChanged(QStringLiteral("ForeColor"));
    ApplyStyling();
}

bool QXprogressBar::Enabled() const
{
    // Looks at this widget's own setting. isEnabled() would also be false under a disabled parent,
    // and WriteProperties would then store that as the bar's own state.
    return !testAttribute(Qt::WA_ForceDisabled);
}

void QXprogressBar::setEnabled(bool on)
{
    // The qualified name matters: without it the function would call itself.
    QWidget::setEnabled(on);
    Q_EMIT propertyChanged(QStringLiteral("Enabled"));
    ApplyStyling();
}

void QXprogressBar::setBorderStyle(int v)
{
    m_border = v;
    applyBorder();
    Q_EMIT propertyChanged(QStringLiteral("BorderStyle"));
}

void QXprogressBar::setPercentage(bool on)
{
    m_percentVisible = on;
    Q_EMIT propertyChanged(QStringLiteral("Percentage"));
    update();
}

void QXprogressBar::setSkinPicture(const QImage &picture)
{
    m_PicHoriz.setPicture(picture);
    Q_EMIT propertyChanged(QStringLiteral("SkinPicture"));
    ApplyStyling();
}

void QXprogressBar::setFont(const QFont &f)
{
    m_percentFont = f;
    Q_EMIT propertyChanged(QStringLiteral("Font"));
    update();
}

void QXprogressBar::setAppearance(int v)
{
    m_appearance = v;
    applyBorder();
    Q_EMIT propertyChanged(QStringLiteral("Appearance"));
    ApplyStyling();
}

void QXprogressBar::ShowAbout()
{
    frmAbout about;
    about.exec();
}

void QXprogressBar::ShowPropertyPage()
{
    // Without owner, so the page outlives a host window that closes meanwhile; it then
    // applies to nothing.
    PropertyPage1 page;
    // From here on the page holds the bar only through a QPointer, and nothing after exec()
    // touches a member.
    page.SelectionChanged({this});
    page.exec();
}

bool QXprogressBar::event(QEvent *event)
{
    // A disabled widget ignores its context menu; this one must not, or a bar disabled on the
    // page could never be enabled again.
    if (event->type() == QEvent::ContextMenu) {
        showContextMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    return QWidget::event(event);
}

void QXprogressBar::showContextMenu(const QPoint &globalPos)
{
    // The menu is a local object without a parent, so a bar destroyed while the menu is open does
    // not try to delete it as a child.
    QMenu menu;
    menu.setObjectName(QStringLiteral("QXprogressBarMenu"));
    QAction *eigenschaften = menu.addAction(QStringLiteral("Eigenschaften…"));
    QAction *info = menu.addAction(QStringLiteral("Info…"));
    const QPointer<QXprogressBar> self(this);
    QAction *gewaehlt = menu.exec(globalPos);
    // exec() runs its own event loop, in which the bar can be deleted; no member may be used
    // before this test.
    if (!self)
        return;
    if (gewaehlt == eigenschaften)
        ShowPropertyPage();
    else if (gewaehlt == info)
        ShowAbout();
}

// Start values that differ from the defaults in ReadProperties: style GreenRed and Value 50 here,
// Normal and 0 there. The setters emit propertyChanged, while the border and UserStyle are
// assigned directly and emit nothing themselves.
void QXprogressBar::InitProperties()
{
    m_Styling = Normal;
    setMAX(100);
    setValue(50);
    setStyling(GreenRed);
    setPercentColor(buttonText);
    setPercentage(true);
    m_PicHoriz.resize(contentsRect().size());
    m_border = Fixed;
    applyBorder();
    m_UserStyle = Horizontal;
    PaintRedGreenScale();
    PaintGreenRedScale();
    LayoutBar();
}

void QXprogressBar::ReadProperties(const QVariantMap &bag)
{
    // Each key on its own: a value that does not convert leaves its property as it was.
    const auto readInt = [&bag](const char *key, qint32 def, auto apply) {
        const QVariant v = bag.value(QLatin1String(key), def);
        bool ok = false;
        const qint32 i = v.toInt(&ok);
        if (ok)
            apply(i);
    };
    // Goes through 64 bits because system colours exceed a signed 32-bit integer: 0x80000012 is
    // 2147483666, above 2147483647. A negative or larger number is skipped, not wrapped.
    const auto readColor = [&bag](const char *key, OleColor def, auto apply) {
        const QVariant v = bag.value(QLatin1String(key), def);
        bool ok = false;
        const qlonglong c = v.toLongLong(&ok);
        if (ok && c >= 0 && c <= 0xFFFFFFFFLL)
            apply(OleColor(c));
    };
    const auto readBool = [&bag](const char *key, bool def, auto apply) {
        const QVariant v = bag.value(QLatin1String(key), def);
        if (v.canConvert<bool>())
            apply(v.toBool());
    };

    // MAX comes first because setValue divides by it. The properties after these two are set
    // without their setters, so loading them does not announce a change to the host.
    readInt("MAX", 100, [this](qint32 v) { setMAX(v); });
    readInt("Value", 0, [this](qint32 v) { setValue(v); });
    readColor("BackColor", white, [this](OleColor c) { m_blindColor = c; });
    readBool("Enabled", true, [this](bool on) { QWidget::setEnabled(on); });
    readInt("BorderStyle", Fixed, [this](qint32 v) { m_border = v; });
    readBool("Percentage", true, [this](bool on) { m_percentVisible = on; });
    readInt("Styling", Normal, [this](qint32 v) { m_Styling = v; });
    readColor("ForeColor", blue, [this](OleColor c) { m_PicHoriz.setBackColor(c); });
    // An absent key hands over a null image; WriteProperties leaves the key out in just that case.
    const QVariant picture = bag.value(QStringLiteral("SkinPicture"), QImage());
    if (picture.canConvert<QImage>())
        m_PicHoriz.setPicture(picture.value<QImage>());
    readColor("PercentColor", buttonText, [this](OleColor c) { m_percentColor = c; });
    const QVariant f = bag.value(QStringLiteral("Font"), ambientFont());
    if (f.canConvert<QFont>())
        m_percentFont = f.value<QFont>();
    readInt("Appearance", ThreeD, [this](qint32 v) { m_appearance = v; });
    readColor("UserLeftColor", white, [this](OleColor c) { m_Lcolor = c; });
    readColor("UserRightColor", 0, [this](OleColor c) { m_Rcolor = c; });
    readInt("UserStyle", Horizontal, [this](qint32 v) { m_UserStyle = v; });
    applyBorder();
    update();
}

QVariantMap QXprogressBar::WriteProperties() const
{
    QVariantMap bag;
    // An invalid default means the value is written in any case. The other defaults must equal
    // those in ReadProperties, or a value left out here would come back as a different one.
    const auto write = [&bag](const char *key, const QVariant &value, const QVariant &def) {
        if (!def.isValid() || value != def)
            bag.insert(QLatin1String(key), value);
    };
    const QVariant always;
    write("MAX", m_Max, always);
    write("Value", m_Value, always);
    write("BackColor", m_blindColor, white);
    write("Enabled", Enabled(), always);
    write("BorderStyle", m_border, int(Fixed));
    write("Percentage", m_percentVisible, always);
    write("Styling", m_Styling, int(Normal));
    write("ForeColor", ForeColor(), blue);
    if (!m_PicHoriz.picture().isNull())
        bag.insert(QStringLiteral("SkinPicture"), m_PicHoriz.picture());
    write("PercentColor", m_percentColor, always);
    // A font equal to the surroundings' is left out, so on loading the bar takes the font its
    // parent has then.
    write("Font", m_percentFont, ambientFont());
    write("Appearance", m_appearance, int(ThreeD));
    write("UserLeftColor", m_Lcolor, white);
    write("UserRightColor", m_Rcolor, OleColor(0));
    write("UserStyle", m_UserStyle, int(Horizontal));
    return bag;
}

void QXprogressBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

// The order counts: the strip gets its new size first, since layout and styling measure it, and
// ShowPercent comes last because LayoutBar puts the cover back at the left edge.
void QXprogressBar::UserControl_Resize()
{
    m_PicHoriz.resize(contentsRect().size());
    LayoutBar();
    ApplyStyling();
    // A resize reads Value as a percentage, whatever MAX holds.
    m_Divisor = 100;
    ShowPercent(float(percentOf(m_Value, m_Divisor)), 1);
}

void QXprogressBar::applyBorder()
{
    int margin = 0;
    // The margins match the frame widths in paintEvent, 2 for the shaded panel and 1 for the plain
    // line; if they differed, the frame would overlap the strip or leave a gap.
    if (m_border == Fixed)
        margin = m_appearance == ThreeD ? 2 : 1;
    const QSize before = contentsRect().size();
    setContentsMargins(margin, margin, margin, margin);
    // A thicker or thinner border changes the bar's area, as a resize does.
    if (contentsRect().size() != before)
        UserControl_Resize();
    update();
}

// Brings the strip in line with m_Styling. The setters accept any number; an unknown style, or
// style User with an unknown UserStyle, leaves the strip as it was.
void QXprogressBar::ApplyStyling()
{
    switch (m_Styling) {
    case Normal:
        m_PicHoriz.setBackColor(m_PicHoriz.backColor());
        break;
    case GreenRed:
        StretchScaleToBar(m_PicScale, 1);
        break;
    case RedGreen:
        StretchScaleToBar(m_PicScale2, 1);
        break;
    case User:
        if (m_UserStyle == Horizontal) {
            // A failed gradient leaves the source as it was; the bar copies that.
            modGradient::PaintLinearGradient(m_picGradient, m_Lcolor, m_Rcolor, -1, -1);
            StretchScaleToBar(m_picGradient, 1);
        } else if (m_UserStyle == Vertical) {
            modGradient::PaintCosineGradient(m_picGradientVert, m_Lcolor, m_Rcolor, true);
            StretchScaleToBar(m_picGradientVert, 2);
        }
        break;
    case Picture:
        m_PicHoriz.setPicture(m_PicHoriz.picture());
        break;
    default:
        break;
    }
    update();
}

void QXprogressBar::PaintGreenRedScale()
{
    m_PicScale.resize(scaleSize);
    for (int i = 0; i < scaleColumns; ++i)
        m_PicScale.fillRect(QRect(i, 0, 1, scaleOuterHeight), scaleColor(true, i));
}

void QXprogressBar::PaintRedGreenScale()
{
    m_PicScale2.resize(scaleSize);
    for (int i = 0; i < scaleColumns; ++i)
        m_PicScale2.fillRect(QRect(i, 0, 1, scaleOuterHeight), scaleColor(false, i));
}

// Fills the strip line by line from a single row or column of the source. Mode 1 draws one
// vertical line per strip column, coloured from source row 3; any other mode draws one horizontal
// line per strip row, coloured from source column 3.
void QXprogressBar::StretchScaleToBar(const Zeichenflaeche &source, int mode)
{
    const int h = m_PicHoriz.height();
    const int w = m_PicHoriz.width();
    // A sample outside the source keeps the previous colour.
    if (mode == 1) {
        for (int x = 0; x <= w; ++x) {
            // Signed 64 bits leave room for a negative "no pixel" next to the full range of 32-bit
            // colours.
            const qint64 c = source.pixel(samplePosition(x, source.width(), w), sampleLine);
            if (c >= 0)
                m_PicHoriz.setDrawColor(OleColor(c));
            m_PicHoriz.line(x, 0, x, h);
        }
    } else {
        for (int y = 0; y <= h; ++y) {
            const qint64 c = source.pixel(sampleLine, samplePosition(y, source.height(), h));
            if (c >= 0)
                m_PicHoriz.setDrawColor(OleColor(c));
            m_PicHoriz.line(0, y, w, y);
        }
    }
    m_PicHoriz.drawingToPicture();
    // Since a missing sample keeps the previous colour, the next run would otherwise begin with
    // the last colour of this one.
    m_PicHoriz.setDrawColor(0);
}

QSizeF QXprogressBar::labelSize() const
{
    const QFontMetricsF fm(m_percentFont);
    return {fm.horizontalAdvance(m_percentText), fm.height()};
}

// The cover starts at the left edge and hides the whole strip, as at 0 percent, until ShowPercent
// moves it.
void QXprogressBar::LayoutBar()
{
    const int w = m_PicHoriz.width();
    const int h = m_PicHoriz.height();
    // One row is added at the top: for a height of 21 the cover spans rows -1 to 20.
    m_blind = QRect(0, -1, w, h + 1);
    const QSizeF label = labelSize();
    // Negative when the text is wider or taller than the strip; it then sticks out evenly on both
    // sides and paintEvent clips it.
    m_labelPos = QPointF(w / 2.0 - label.width() / 2.0, h / 2.0 - label.height() / 2.0);
    update();
}

// Only mode 1 has an effect; other modes return without changing anything.
void QXprogressBar::ShowPercent(float p, int mode)
{
    p = clampPercent(p);
    if (mode != 1)
        return;
    // The cover moves without getting narrower. With a width of 150 and its left edge at 75 it
    // reaches to 224, and the clipping in paintEvent cuts off what lies past the strip.
    m_blind.moveLeft(farbleiste::blindLeft(p, m_PicHoriz.width()));
    m_percentText = farbleiste::percentText(p);
    update();
}

// Default for Font both when reading and when writing, so that the two agree.
QFont QXprogressBar::ambientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

void QXprogressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect area = contentsRect();
    p.save();
    // Set before the translation, as the rectangle is in widget coordinates; afterwards it would
    // be shifted by the margin a second time.
    p.setClipRect(area);
    p.translate(area.topLeft());
    p.drawImage(0, 0, m_PicHoriz.composed());
    // Painted over the strip and under the label, so the text stays readable on both parts.
    p.fillRect(m_blind, toQColor(m_blindColor));
    if (m_percentVisible) {
        p.setFont(m_percentFont);
        p.setPen(toQColor(m_percentColor));
        const QFontMetricsF fm(m_percentFont);
        // drawText expects the baseline, while m_labelPos is the top left corner of the text,
        // hence the added ascent.
        p.drawText(m_labelPos + QPointF(0, fm.ascent()), m_percentText);
    }
    // Removes clip and offset, because the frame lies outside the contents area.
    p.restore();
    if (m_border != Fixed)
        return;
    if (m_appearance == ThreeD)
        qDrawShadePanel(&p, rect(), palette(), true, 2);
    else
        qDrawPlainRect(&p, rect(), Qt::black, 1);
}
