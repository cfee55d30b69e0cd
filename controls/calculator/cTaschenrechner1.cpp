/*
 * Draws a pocket calculator and passes its button clicks to m_werk, which holds the calculation.
 * The click handlers end in zeigen, which reports a division by zero and copies the current text
 * into Readout. Around this lies an interface for a host: setters announce changes through
 * propertyChanged, ReadProperties and WriteProperties load and save the settings as a map, and
 * mouse and key events go out as signals with numeric codes and positions in twips.
 */
#include "controls/calculator/cTaschenrechner1.h"

#include <QApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

// Takes 15 twips to a pixel, as at 96 dpi. The division drops the remainder: 3780 gives 252, 20
// gives 1.
constexpr int twips(int t)
{
    return t / 15;
}

QRect twipsRect(int left, int top, int width, int height)
{
    return {twips(left), twips(top), twips(width), twips(height)};
}

// With the top bit set, the low byte is the index of a system colour, looked up in the application
// palette; an index not listed gives the button colour. Otherwise the bytes are blue, green, red
// from high to low: 0x0000FFFF has red 255, green 255 and blue 0, which is yellow.
QColor toQColor(quint32 c)
{
    if (c & 0x80000000u) {
        QPalette::ColorRole role = QPalette::Button;
        switch (c & 0xFFu) {
        case 5:
            role = QPalette::Base;
            break;
        case 8:
            role = QPalette::WindowText;
            break;
        case 18:
            role = QPalette::ButtonText;
            break;
        default:
            break;
        }
        return QApplication::palette().color(QPalette::Active, role);
    }
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Key codes and shift state as the host's key events know them.
int keyCode(const QKeyEvent *e)
{
    const int k = e->key();
    // For digits and letters Qt's key values equal the Windows virtual key codes, so they pass
    // unchanged.
    if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z))
        return k;
    // The function keys are consecutive on both sides: F5 gives 0x70 + 4 = 0x74.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return 0x70 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace:
        return 0x08;
    case Qt::Key_Tab:
        return 0x09;
    // Both Enter keys give the same code, so the host cannot tell them apart.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 0x0D;
    case Qt::Key_Shift:
        return 0x10;
    case Qt::Key_Control:
        return 0x11;
    case Qt::Key_Alt:
        return 0x12;
    case Qt::Key_Escape:
        return 0x1B;
    case Qt::Key_Space:
        return 0x20;
    case Qt::Key_PageUp:
        return 0x21;
    case Qt::Key_PageDown:
        return 0x22;
    case Qt::Key_End:
        return 0x23;
    case Qt::Key_Home:
        return 0x24;
    case Qt::Key_Left:
        return 0x25;
    case Qt::Key_Up:
        return 0x26;
    case Qt::Key_Right:
        return 0x27;
    case Qt::Key_Down:
        return 0x28;
    case Qt::Key_Insert:
        return 0x2D;
    case Qt::Key_Delete:
        return 0x2E;
    default:
        // Keys outside the table report the platform's native code, which differs between systems,
        // or 0 when there is none.
        return e->nativeVirtualKey() ? int(e->nativeVirtualKey()) : 0;
    }
}

// A bit mask: Shift and Ctrl together give 1 + 2 = 3.
int shiftState(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0)
        | (m & Qt::AltModifier ? 4 : 0);
}

// Takes a set of buttons, so it serves both the one button of a press and all those held during a
// move: left and middle give 1 + 4 = 5.
int mouseButtons(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0)
        | (b & Qt::MiddleButton ? 4 : 0);
}

// The position is the index into Operator. The caption is also what Operator_Click hands to
// m_werk, so changing a text here changes the input of the calculation, not just the look.
const QString operatorCaptions[5] = {QStringLiteral("/"), QStringLiteral("+"), QStringLiteral("X"),
                                     QStringLiteral("-"), QStringLiteral("=")};

} // namespace

cTaschenrechner1::cTaschenrechner1(QWidget *parent)
    : QWidget(parent)
    , m_werk(u',')
{
    setObjectName(QStringLiteral("cTaschenrechner1"));
    resize(sizeHint());
    // Without tracking, MouseMove would be emitted only while a button is held.
    setMouseTracking(true);

    Readout = new QLabel(QStringLiteral("0."), this);
    Readout->setObjectName(QStringLiteral("Readout"));
    Readout->setGeometry(twipsRect(240, 840, 3000, 375));
    Readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Readout->setFrameStyle(QFrame::Box | QFrame::Plain);
    Readout->setAutoFillBackground(true);
    // A child needs tracking of its own to get moves without a held button. The label ignores
    // them, so they travel on to mouseMoveEvent of this widget.
    Readout->setMouseTracking(true);
    QFont readoutFont(QStringLiteral("MS Sans Serif"), 12);
    readoutFont.setBold(true);
    Readout->setFont(readoutFont);
    applyReadoutColors();

    const auto button = [this](const char *name, const QString &caption, QRect geometry) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(geometry);
        // Keeps a dialog from making one of these its default button, which Enter would press.
        b->setAutoDefault(false);
        return b;
    };
    // Created in tab order.
    const struct
    {
        int digit, left, top;
    } digits[] = {{7, 240, 1335}, {8, 840, 1335}, {9, 1440, 1335}};
    for (const auto &d : digits)
        Number[d.digit] =
            button("Number", QString::number(d.digit), twipsRect(d.left, d.top, 480, 480));
    Cancel = button("Cancel", QStringLiteral("C"), twipsRect(2160, 1335, 480, 480));
    CancelEntry = button("CancelEntry", QStringLiteral("CE"), twipsRect(2760, 1335, 480, 480));
    CancelEntry->setFont(QFont(QStringLiteral("Arial Black"), 8));
    Number[4] = button("Number", QStringLiteral("4"), twipsRect(240, 1935, 480, 480));
    Number[5] = button("Number", QStringLiteral("5"), twipsRect(840, 1935, 480, 480));
    Number[6] = button("Number", QStringLiteral("6"), twipsRect(1440, 1935, 480, 480));
    Operator[1] = button("Operator", operatorCaptions[1], twipsRect(2160, 1935, 480, 480));
    Operator[3] = button("Operator", operatorCaptions[3], twipsRect(2760, 1935, 480, 480));
    Number[1] = button("Number", QStringLiteral("1"), twipsRect(240, 2535, 480, 480));
    Number[2] = button("Number", QStringLiteral("2"), twipsRect(840, 2535, 480, 480));
    Number[3] = button("Number", QStringLiteral("3"), twipsRect(1440, 2535, 480, 480));
    Operator[2] = button("Operator", operatorCaptions[2], twipsRect(2160, 2535, 480, 480));
    Operator[0] = button("Operator", operatorCaptions[0], twipsRect(2760, 2535, 480, 480));
    Number[0] = button("Number", QStringLiteral("0"), twipsRect(240, 3135, 1080, 480));
    Decimal = button("Decimal", QStringLiteral(","), twipsRect(1440, 3135, 480, 480));
    Operator[4] = button("Operator", operatorCaptions[4], twipsRect(2160, 3120, 480, 480));
    QFont equalsFont(QStringLiteral("Arial Black"));
    equalsFont.setPointSizeF(11.25);
    Operator[4]->setFont(equalsFont);
    Percent = button("Percent", QStringLiteral("%"), twipsRect(2760, 3120, 480, 480));

    // All ten digit slots must be filled by now, and likewise the five operators below. The
    // lambdas hold their own copy of i, so a handler gets the index of its button.
    for (int i = 0; i < 10; ++i) {
        Number[i]->setProperty("Index", i);
        connect(Number[i], &QPushButton::clicked, this, [this, i] { Number_Click(i); });
    }
    for (int i = 0; i < 5; ++i) {
        Operator[i]->setProperty("Index", i);
        connect(Operator[i], &QPushButton::clicked, this, [this, i] { Operator_Click(i); });
    }
    connect(Decimal, &QPushButton::clicked, this, &cTaschenrechner1::Decimal_Click);
    connect(Percent, &QPushButton::clicked, this, &cTaschenrechner1::Percent_Click);
    connect(Cancel, &QPushButton::clicked, this, &cTaschenrechner1::Cancel_Click);
    connect(CancelEntry, &QPushButton::clicked, this, &cTaschenrechner1::CancelEntry_Click);

    // exec() blocks until the box is closed, so zeigen goes on to refresh the display only after
    // that.
    m_meldung = [this](const QString &titel, const QString &text) {
        QMessageBox box(QMessageBox::Warning, titel, text, QMessageBox::Ok, this);
        box.exec();
    };
}

QSize cTaschenrechner1::sizeHint() const
{
    return {twips(3525), twips(3780)};
}

void cTaschenrechner1::Number_Click(int index)
{
    zeigen(m_werk.ziffer(index));
}

void cTaschenrechner1::Decimal_Click()
{
    zeigen(m_werk.komma());
}

void cTaschenrechner1::Operator_Click(int index)
{
    // The caption, not the index, tells m_werk which operator was pressed.
    zeigen(m_werk.operatorTaste(Operator[index]->text()));
}

void cTaschenrechner1::Percent_Click()
{
    zeigen(m_werk.prozent());
}

void cTaschenrechner1::Cancel_Click()
{
    m_werk.allesLoeschen();
    // Clearing yields no result to report; Ok makes zeigen just refresh the display.
    zeigen(taschenrechner::Rechenwerk::Ergebnis::Ok);
}

void cTaschenrechner1::CancelEntry_Click()
{
    m_werk.eingabeLoeschen();
    zeigen(taschenrechner::Rechenwerk::Ergebnis::Ok);
}

// The message comes first, so the old text stays visible while the box is open. The display is
// then refreshed after an error too.
void cTaschenrechner1::zeigen(taschenrechner::Rechenwerk::Ergebnis ergebnis)
{
    if (ergebnis == taschenrechner::Rechenwerk::Ergebnis::DivisionDurchNull && m_meldung)
        m_meldung(QStringLiteral("Rechner"),
                  QStringLiteral("Division durch Null ist nicht möglich"));
    Readout->setText(m_werk.anzeige());
}

// Emits propertyChanged even when the value stays the same, as the other setters do. The colour is
// visible only with back style 1, see paintEvent.
void cTaschenrechner1::setBackColor(OleColor c)
{
    m_backColor = c;
    update();
    Q_EMIT propertyChanged(QStringLiteral("BackColor"));
}

// Colours the text of the display only; the buttons and the outlines keep the palette's colours.
void cTaschenrechner1::setForeColor(OleColor c)
{
    m_foreColor = c;
    applyReadoutColors();
    Q_EMIT propertyChanged(QStringLiteral("ForeColor"));
}

bool cTaschenrechner1::Enabled() const
{
    // isEnabled() would also be false under a disabled parent. This attribute records only that
    // the control itself was disabled, so WriteProperties does not save the parent's state as its
    // own.
    return !testAttribute(Qt::WA_ForceDisabled);
}

void cTaschenrechner1::setEnabled(bool on)
{
    // The qualified name is needed: this method hides the one of QWidget, and a plain call would
    // call itself.
    QWidget::setEnabled(on);
    Q_EMIT propertyChanged(QStringLiteral("Enabled"));
}

QFont cTaschenrechner1::Font() const
{
    return Readout->font();
}

void cTaschenrechner1::setFont(const QFont &f)
{
    // Only the display changes its font; the buttons keep theirs.
    Readout->setFont(f);
    Q_EMIT propertyChanged(QStringLiteral("Font"));
}

void cTaschenrechner1::setBackStyle(int style)
{
    m_backStyle = style;
    update();
    Q_EMIT propertyChanged(QStringLiteral("BackStyle"));
}

void cTaschenrechner1::setFillColor(OleColor c)
{
    m_fillColor = c;
    update();
    Q_EMIT propertyChanged(QStringLiteral("FillColor"));
}

void cTaschenrechner1::setTextFeldBackColor(OleColor c)
{
    m_textFeldBackColor = c;
    applyReadoutColors();
    Q_EMIT propertyChanged(QStringLiteral("TextFeldBackColor"));
}

void cTaschenrechner1::Refresh()
{
    // Paints at once, where update() would wait for the event loop.
    repaint();
}

void cTaschenrechner1::applyReadoutColors()
{
    // Starts from the present palette so that the other roles keep their colours.
    QPalette pal = Readout->palette();
    pal.setColor(QPalette::Window, toQColor(m_textFeldBackColor));
    pal.setColor(QPalette::WindowText, toQColor(m_foreColor));
    Readout->setPalette(pal);
}

// Serves as the default font for both loading and saving. A display font equal to it is not
// stored, so after loading the control follows the font of its host.
QFont cTaschenrechner1::ambientFont() const
{
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

// Sets the members directly and emits no propertyChanged; colours and painting are brought up to
// date once at the end. A missing key gets its default, so loading an empty map resets the
// properties.
void cTaschenrechner1::ReadProperties(const QVariantMap &bag)
{
    // Each key on its own: a value that does not convert leaves its property as it was.
    const auto readColor = [&bag](const char *key, OleColor def, OleColor &target) {
        bool ok = false;
        const qlonglong c = bag.value(QLatin1String(key), def).toLongLong(&ok);
        // The value is read as 64 bits and checked before narrowing: 0x80000005 passes as a
        // positive number, while -1 and 0x100000000 are refused and leave the target alone.
        if (ok && c >= 0 && c <= 0xFFFFFFFFLL)
            target = OleColor(c);
    };
    readColor("BackColor", 0x80000005u, m_backColor);
    readColor("ForeColor", 0, m_foreColor);
    const QVariant enabled = bag.value(QStringLiteral("Enabled"), true);
    if (enabled.canConvert<bool>())
        QWidget::setEnabled(enabled.toBool());
    const QVariant f = bag.value(QStringLiteral("Font"), ambientFont());
    if (f.canConvert<QFont>())
        Readout->setFont(f.value<QFont>());
    bool ok = false;
    const int backStyle = bag.value(QStringLiteral("BackStyle"), 0).toInt(&ok);
    if (ok)
        m_backStyle = backStyle;
    readColor("FillColor", 0, m_fillColor);
    readColor("TextFeldBackColor", 0x0000FFFFu, m_textFeldBackColor);
    applyReadoutColors();
    update();
}

// Stores only values that differ from their default. The defaults must match those in
// ReadProperties: back style 0 is left out here and comes back as 0 only because loading assumes
// the same.
QVariantMap cTaschenrechner1::WriteProperties() const
{
    QVariantMap bag;
    const auto write = [&bag](const char *key, const QVariant &value, const QVariant &def) {
        if (value != def)
            bag.insert(QLatin1String(key), value);
    };
    write("BackColor", m_backColor, 0x80000005u);
    write("ForeColor", m_foreColor, OleColor(0));
    write("Enabled", Enabled(), true);
    write("Font", Font(), ambientFont());
    write("BackStyle", m_backStyle, 0);
    write("FillColor", m_fillColor, OleColor(0));
    write("TextFeldBackColor", m_textFeldBackColor, OleColor(0x0000FFFFu));
    return bag;
}

void cTaschenrechner1::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    const QPen border(palette().color(QPalette::WindowText), 1);
    // Shape1, the body: its back colour shows only with an opaque back style.
    const QRect body = twipsRect(0, 0, 3495, 3735).adjusted(0, 0, -1, -1);
    if (m_backStyle == 1)
        p.fillRect(body, toQColor(m_backColor));
    p.setPen(border);
    // A one-pixel pen makes drawRect cover one pixel more each way than the rectangle. The pixel
    // taken off above makes up for that, so the outline spans exactly 233 by 249 pixels.
    p.drawRect(body);
    // Shape2, the panel above the display, filled in FillColor.
    const QRect panel = twipsRect(240, 120, 3015, 615).adjusted(0, 0, -1, -1);
    // Filled before the outline is drawn; the other way round the fill would cover the left and
    // top border.
    p.fillRect(panel, toQColor(m_fillColor));
    p.drawRect(panel);
}

void cTaschenrechner1::mousePressEvent(QMouseEvent *e)
{
    // Pressing another button while the left one is held clears the flag, so that gesture ends
    // without a Click.
    m_pressed = e->button() == Qt::LeftButton;
    // Turns pixels back into twips: 10 pixels are reported as 150.
    const QPointF pos = e->position() * 15.0;
    Q_EMIT MouseDown(mouseButtons(e->button()), shiftState(e->modifiers()), float(pos.x()),
                     float(pos.y()));
}

void cTaschenrechner1::mouseMoveEvent(QMouseEvent *e)
{
    const QPointF pos = e->position() * 15.0;
    // A move has no button that caused it, so the buttons held at the time are reported.
    Q_EMIT MouseMove(mouseButtons(e->buttons()), shiftState(e->modifiers()), float(pos.x()),
                     float(pos.y()));
}

void cTaschenrechner1::mouseReleaseEvent(QMouseEvent *e)
{
    const QPointF pos = e->position() * 15.0;
    Q_EMIT MouseUp(mouseButtons(e->button()), shiftState(e->modifiers()), float(pos.x()),
                   float(pos.y()));
    // Qt delivers the release here even when the pointer has left the control, hence the position
    // test. Click follows MouseUp.
    if (m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT Click();
    m_pressed = false;
}

// Qt sends this in place of the second press, so m_pressed stays false: a double click gives
// MouseDown, MouseUp, Click, DblClick, MouseUp, with no second Click.
void cTaschenrechner1::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        Q_EMIT DblClick();
}

void cTaschenrechner1::keyPressEvent(QKeyEvent *e)
{
    // Keys that a focused button leaves unhandled are not the control's own.
    if (!hasFocus()) {
        e->ignore();
        return;
    }
    Q_EMIT KeyDown(keyCode(e), shiftState(e->modifiers()));
    const QString text = e->text();
    // Arrow and function keys carry no text and give KeyDown alone. Characters from 256 up, such
    // as the euro sign at 0x20AC, are not reported as KeyPress.
    if (text.size() == 1 && text.at(0).unicode() < 256)
        Q_EMIT KeyPress(text.at(0).unicode());
}

void cTaschenrechner1::keyReleaseEvent(QKeyEvent *e)
{
    if (!hasFocus()) {
        e->ignore();
        return;
    }
    Q_EMIT KeyUp(keyCode(e), shiftState(e->modifiers()));
}

void cTaschenrechner1::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    // A spontaneous event comes from the window system, for instance on minimising; Hide is
    // emitted only when the program itself hides the control.
    if (!e->spontaneous())
        Q_EMIT Hide();
}
