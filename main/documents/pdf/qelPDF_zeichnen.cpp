// qelPDF: lines, shapes, colours, text, cells, links, bookmarks and the watermark.

#include "main/documents/pdf/pdf_format.h"
#include "main/documents/pdf/qelPDF.h"
#include "platform/forms/dialogs.h"

#include <cmath>
#include <stdexcept>

namespace pdf {

namespace {

// Line break inside the message boxes only. Page content is written through appendLine instead.
const QString zeilenende = QStringLiteral("\r\n");

// The box title is thema followed directly by "qelPDF 1.0", so a caller's thema has to bring its
// own trailing separator: "Line Style - " becomes "Line Style - qelPDF 1.0".
void meldung(const QString &text, const char *thema)
{
    forms::MsgBox(text, forms::vbCritical, QString::fromUtf8(thema) + QStringLiteral("qelPDF 1.0"));
}

int wie_oft(const QString &text, QChar zeichen)
{
    return static_cast<int>(text.count(zeichen));
}

// Formats a value that is already in page units. Use X, Y or K for values still in the caller's
// unit, otherwise scaleFactor_ is missing or applied twice.
QString s(double v)
{
    return formatNumber(v, 2);
}

} // namespace

QString qelPDF::X(double x) const
{
    return formatNumber(x * scaleFactor_, 2);
}

// Callers measure y downwards from the top edge, PDF measures upwards from the bottom, hence the
// subtraction. hoehe() is already in page units, so only y is scaled: with a height of 842 and a
// scale of 1, y = 100 becomes 742.
QString qelPDF::Y(double y) const
{
    return formatNumber(hoehe() - y * scaleFactor_, 2);
}

// For lengths such as widths, heights and pen widths: scaled like X, but without the flip that Y
// does. A negative length keeps its sign, which PDFDrawRectangle uses to draw downwards.
QString qelPDF::K(double v) const
{
    return formatNumber(v * scaleFactor_, 2);
}

// --- graphic state ------------------------------------------------------------------------

QString qelPDF::lineStyleOps(long code)
{
    // The lambda needs a local copy of the scale. Dash lengths are cut down to whole units with
    // floor, so at a scale of 2.5 code 1 gives 16 * 2.5 = 40 and 8 * 2.5 = 20, that is "[40 20 ] 0
    // d".
    const double k = scaleFactor_;
    auto f = [k](double v) {
        return QString::number(static_cast<long long>(std::floor(v * k)));
    };
    switch (code) {
    case 0:
        return QStringLiteral("[] 0 d");
    case 1:
        return QStringLiteral("[") + f(16) + QLatin1Char(' ') + f(8) + QStringLiteral(" ] 0 d");
    case 2:
        return QStringLiteral("[") + f(8) + QLatin1Char(' ') + f(7) + QLatin1Char(' ') + f(2)
            + QLatin1Char(' ') + f(7) + QStringLiteral(" ] 0 d");
    case 3:
        return QStringLiteral("[") + f(8) + QLatin1Char(' ') + f(4) + QLatin1Char(' ') + f(2)
            + QLatin1Char(' ') + f(4) + QLatin1Char(' ') + f(2) + QLatin1Char(' ') + f(4)
            + QStringLiteral(" ] 0 d");
    // An unknown code is reported and then treated as solid, so the caller still gets a valid dash
    // operator and drawing goes on.
    default:
        meldung(QStringLiteral("Line style set incorrectly : ") + QString::number(code)
                    + QStringLiteral(".") + zeilenende + QStringLiteral("Line style set to solid."),
                "Line Style - ");
        return QStringLiteral("[] 0 d");
    }
}

// Only remembers the operator. It reaches the page when a line, rectangle, ellipse or polygon is
// drawn, so it has to be set before the shape it is meant for and stays in force until the next
// call.
void qelPDF::PDFSetLineStyle(long code)
{
    lineStyleOp_ = lineStyleOps(code);
}

// The mode decides which colours shapeColorLines writes and which operator shapePaintOp picks:
// empty strokes the outline in the line colour, "D" fills with the draw colour, "DB" does both. An
// unknown mode is reported and falls back to the outline.
void qelPDF::PDFSetDrawMode(long modus)
{
    switch (modus) {
    case 0:
        drawMode_.clear();
        break;
    case 1:
        drawMode_ = QStringLiteral("D");
        break;
    case 2:
        drawMode_ = QStringLiteral("DB");
        break;
    default:
        meldung(QStringLiteral("Draw Mode set incorrectly : ") + QString::number(modus)
                    + QStringLiteral(".") + zeilenende + QStringLiteral("Draw mode set to normal"),
                "Object Rectangle - ");
        drawMode_.clear();
    }
}

// Turns components of 0 to 255 into the 0 to 1 range of PDF. strich selects the stroking operator
// RG, otherwise the filling operator rg is used, which also colours text because glyphs are
// filled.
QString qelPDF::colorOps(int rot, int gruen, int blau, bool strich) const
{
    return formatNumber(rot / 255.0, 3) + QLatin1Char(' ') + formatNumber(gruen / 255.0, 3)
        + QLatin1Char(' ') + formatNumber(blau / 255.0, 3)
        + (strich ? QStringLiteral(" RG") : QStringLiteral(" rg"));
}

// Accepts three forms of colour: a string "#RRGGBB", a list of red, green and blue, or a number
// with red in the lowest byte. On false the three components are 0, and the setters rely on that:
// they report the input and carry on with black.
bool qelPDF::farbeLesen(const QVariant &farbe, int &r, int &g, int &b) const
{
    r = g = b = 0;
    const int typ = farbe.typeId();
    if (typ == QMetaType::QString) {
        const QString t = farbe.toString();
        if (!t.startsWith(QLatin1Char('#')))
            return false;
        // Short values are padded with zeros on the left and long ones keep their last six digits,
        // so "#FF" is read as 0000FF and gives pure blue.
        const QString hex = t.mid(1).rightJustified(6, QLatin1Char('0')).right(6);
        bool ok1 = false, ok2 = false, ok3 = false;
        const int rr = hex.mid(0, 2).toInt(&ok1, 16);
        const int gg = hex.mid(2, 2).toInt(&ok2, 16);
        const int bb = hex.mid(4, 2).toInt(&ok3, 16);
        // toInt alone is not strict enough, as it also accepts a sign in front of a digit: a pair
        // such as "+1" would pass. This check leaves only real hex digits.
        auto hexziffern = [&hex] {
            for (const QChar c : hex) {
                if (!c.isDigit() && !QStringLiteral("abcdefABCDEF").contains(c))
                    return false;
            }
            return true;
        };
        if (!ok1 || !ok2 || !ok3 || !hexziffern())
            return false;
        r = rr, g = gg, b = bb;
        return true;
    }
    // Plain numbers and byte arrays are kept out of the list branch and reach the numeric decoding
    // below.
    if (typ != QMetaType::QByteArray && farbe.canConvert<QVariantList>() && typ != QMetaType::Double
        && typ != QMetaType::Int && typ != QMetaType::LongLong) {
        const QVariantList l = farbe.toList();
        // value(i) yields an empty variant past the end of the list, which converts to 0, so a
        // list of two entries simply has no blue.
        auto teil = [&l](int i) {
            return static_cast<int>(static_cast<qint16>(cint(l.value(i).toDouble())));
        };
        r = teil(0), g = teil(1), b = teil(2);
        return true;
    }
    // Splits blue * 65536 + green * 256 + red, starting with the highest part. 16711680 gives b =
    // 255, leaving 0 for green and red, so it is blue. 16777215 gives 255 three times, which is
    // white.
    const long long v = static_cast<long long>(std::floor(farbe.toDouble()));
    b = static_cast<int>(v / 65536);
    g = static_cast<int>((v - 65536LL * b) / 256);
    r = static_cast<int>(v - 65536LL * b - 256LL * g);
    return true;
}

// Stores a filling operator that PDFTextOut and drawCellLine wrap in q and Q around the text, so
// the colour does not leak into what is drawn after it.
void qelPDF::PDFSetTextColor(const QVariant &farbe)
{
    int r, g, b;
    if (!farbeLesen(farbe, r, g, b))
        meldung(QStringLiteral("Invalid HTMl color set") + farbe.toString() + QStringLiteral(".")
                    + zeilenende + QStringLiteral("Set color to  black."),
                "Text Color ");
    textColorOp_ = colorOps(r, g, b, false);
}

// Stores the stroking operator. PDFDrawLineHor and PDFDrawLineVer also derive the draw colour from
// it.
void qelPDF::PDFSetLineColor(const QVariant &farbe)
{
    int r, g, b;
    if (!farbeLesen(farbe, r, g, b))
        meldung(QStringLiteral("Invalid line color set ") + farbe.toString() + QStringLiteral(".")
                    + zeilenende + QStringLiteral("Setting line color to black."),
                "Line Color - ");
    lineColorOp_ = colorOps(r, g, b, true);
}

// Stores the filling operator for shapes in the modes "D" and "DB" and for filled cells.
void qelPDF::PDFSetDrawColor(const QVariant &farbe)
{
    int r, g, b;
    if (!farbeLesen(farbe, r, g, b))
        meldung(QStringLiteral("Invalid Draw Color set ") + farbe.toString() + QStringLiteral(".")
                    + zeilenende + QStringLiteral("Using black."),
                "Draw Color - ");
    drawColorOp_ = colorOps(r, g, b, false);
}

// --- lines and shapes ---------------------------------------------------------------------

void qelPDF::curveOps(double x1, double y1, double x2, double y2, double x3, double y3)
{
    appendLine(s(x1) + QLatin1Char(' ') + s(y1) + QLatin1Char(' ') + s(x2) + QLatin1Char(' ')
               + s(y2) + QLatin1Char(' ') + s(x3) + QLatin1Char(' ') + s(y3)
               + QStringLiteral(" c"));
}

void qelPDF::moveToOps(double x, double y)
{
    appendLine(X(x) + QLatin1Char(' ') + Y(y) + QStringLiteral(" m"));
}

void qelPDF::lineToOps(double x, double y)
{
    appendLine(X(x) + QLatin1Char(' ') + Y(y) + QStringLiteral(" l"));
}

// Writes just the colours that the current draw mode needs. It works together with shapePaintOp,
// and both must distinguish the same modes, or a shape would be painted in a colour left over from
// earlier content.
void qelPDF::shapeColorLines()
{
    if (drawMode_.isEmpty()) {
        appendLine(lineColorOp_);
    } else if (drawMode_ == QLatin1String("D")) {
        appendLine(drawColorOp_);
    } else {
        appendLine(drawColorOp_);
        appendLine(lineColorOp_);
    }
}

// The operator also settles how the path is closed: "s" closes and strokes, "h f" closes and
// fills, "B" fills and strokes without closing. A rectangle made with "re" is closed already, so a
// plain "f" is enough for it.
QString qelPDF::shapePaintOp(bool rechteck) const
{
    if (drawMode_.isEmpty())
        return QStringLiteral("s");
    if (drawMode_ == QLatin1String("D"))
        return rechteck ? QStringLiteral("f") : QStringLiteral("h f");
    return QStringLiteral("B");
}

// The fill colour of a line takes the stroke colour, so a line drawn as a thin filled shape by a
// reader looks the same.
static QString fuellformVon(const QString &strich)
{
    // "1 0 0 RG" becomes "1 0 0 rg". Any other operator is taken to end in a single letter, so the
    // grey form "0 G" becomes "0 g". An empty colour stays empty.
    if (strich.endsWith(QLatin1String("RG")))
        return strich.left(strich.size() - 2) + QStringLiteral("rg");
    return strich.isEmpty() ? strich : strich.left(strich.size() - 1) + QLatin1Char('g');
}

void qelPDF::PDFDrawLineHor(double x, double y, double breite)
{
    // This replaces the draw colour for later shapes and filled cells too, not just for this line.
    // A caller who needs another fill sets it again after drawing the line.
    drawColorOp_ = fuellformVon(lineColorOp_);
    appendLine(QByteArray("%DEBUT_LNH/%"));
    appendLine(lineStyleOp_);
    appendLine(X(x) + QLatin1Char(' ') + Y(y) + QStringLiteral(" m"));
    appendLine(X(x + breite) + QLatin1Char(' ') + Y(y) + QStringLiteral(" l"));
    appendLine(lineColorOp_);
    appendLine(K(lineWidth_) + QStringLiteral(" w S"));
    appendLine(QByteArray("%FIN_LNH/%"));
    // The current position moves to the end of the line, so text printed next with x or y of 0
    // continues from there.
    currentX_ = x + breite;
    currentY_ = y;
}

// Same sequence as the horizontal line, including the change of the draw colour. hoehe_ is a
// length in the caller's unit and runs down the page, while hoehe() is the page height in page
// units.
void qelPDF::PDFDrawLineVer(double x, double y, double hoehe_)
{
    drawColorOp_ = fuellformVon(lineColorOp_);
    appendLine(QByteArray("%DEBUT_LNV/%"));
    appendLine(lineStyleOp_);
    appendLine(X(x) + QLatin1Char(' ') + Y(y) + QStringLiteral(" m"));
    appendLine(X(x) + QLatin1Char(' ') + Y(y + hoehe_) + QStringLiteral(" l"));
    appendLine(lineColorOp_);
    appendLine(K(lineWidth_) + QStringLiteral(" w S"));
    appendLine(QByteArray("%FIN_LNV/%"));
    currentX_ = x;
    currentY_ = y + hoehe_;
}

// Unlike the horizontal and vertical variants, this one leaves the draw colour alone.
void qelPDF::PDFDrawLine(double x1, double y1, double x2, double y2)
{
    appendLine(QByteArray("%DEBUT_LN/%"));
    appendLine(lineStyleOp_);
    appendLine(X(x1) + QLatin1Char(' ') + Y(y1) + QStringLiteral(" m"));
    appendLine(X(x2) + QLatin1Char(' ') + Y(y2) + QStringLiteral(" l"));
    appendLine(lineColorOp_);
    appendLine(K(lineWidth_) + QStringLiteral(" w S"));
    appendLine(QByteArray("%FIN_LN/%"));
    // The current position becomes the lower right corner of the box around the line, whichever
    // end was given first: from (50, 10) to (20, 40) leaves (50, 40).
    currentX_ = std::max(x1, x2);
    currentY_ = std::max(y1, y2);
}

void qelPDF::PDFDrawRectangle(double x, double y, double w, double h, const QString &url)
{
    appendLine(QByteArray("%DEBUT_RECT/%"));
    shapeColorLines();
    appendLine(lineStyleOp_);
    // The origin is the top left corner as the caller sees it. Since PDF counts upwards, the
    // height is passed as a negative value so that the rectangle extends down from y.
    appendLine(X(x) + QLatin1Char(' ') + Y(y) + QLatin1Char(' ') + K(w) + QLatin1Char(' ') + K(-h)
               + QStringLiteral(" re ") + shapePaintOp(true));
    appendLine(K(lineWidth_) + QStringLiteral(" w S"));
    PDFSetTextColor(16777215);
    // Caption, source and width have to be in place before attachLink, because PDFLink reads them
    // to size the clickable area. For a rectangle it takes linkRectWidth_, so the caption does not
    // affect the width.
    linkCaption_ = QStringLiteral("LINK");
    linkSource_ = QStringLiteral("RECTANGLE");
    linkRectWidth_ = static_cast<long>(cint(w));
    attachLink(url, QStringLiteral("RECTANGLE"), std::floor(x + 5), std::floor(y + h / 2));
    appendLine(QByteArray("%FIN_RECT/%"));
    linkSource_.clear();
    currentX_ = x;
    currentY_ = y + h;
}

// x and y are the top left corner of the enclosing box. A height of 0 means a circle, and as h is
// a reference the caller's variable then holds w afterwards.
void qelPDF::PDFDrawEllipse(double x, double y, double w, double &h, const QString &url)
{
    if (h == 0)
        h = w;
    const double cx = x + w / 2, cy = y + h / 2;
    const double a = w / 2, b = h / 2;
    const double k = scaleFactor_, H = hoehe();
    auto px = [k](double v) {
        return v * k;
    };
    auto py = [k, H](double v) {
        return H - v * k;
    };
    shapeColorLines();
    appendLine(lineStyleOp_);
    appendLine(X(x) + QLatin1Char(' ') + Y(cy) + QStringLiteral(" m"));
    // Four Bézier curves, one per quarter, run from the left point over the top, the right and the
    // bottom back to the left. Control points lie 0.55 of the half axis from the middle, the usual
    // approximation of a quarter arc. For w = 100 that is 27.5 to either side of cx. Each curve
    // starts where the previous one ended, so their order matters.
    curveOps(px(x), py(cy - 0.55 * b), px(cx - 0.55 * a), py(y), px(cx), py(y));
    curveOps(px(cx + 0.55 * a), py(y), px(x + w), py(cy - 0.55 * b), px(x + w), py(cy));
    curveOps(px(x + w), py(cy + 0.55 * b), px(cx + 0.55 * a), py(y + h), px(cx), py(y + h));
    curveOps(px(cx - 0.55 * a), py(y + h), px(x), py(cy + 0.55 * b), px(x), py(cy));
    appendLine(K(lineWidth_) + QStringLiteral(" w ") + shapePaintOp(false));
    PDFSetTextColor(16777215);
    linkCaption_ = QStringLiteral("LINK");
    linkSource_ = QStringLiteral("ELLIPSE");
    attachLink(url, QStringLiteral("ELLIPSE"), std::floor(x - w / 2), std::floor(cy - 0.55 * b));
    linkSource_.clear();
    currentX_ = x;
    currentY_ = cy;
}

void qelPDF::PDFDrawPolygon(const QList<double> &punkte)
{
    // The list holds x and y in turn. An odd last value is ignored: five numbers give two points.
    // An empty list gives no path, yet the colour, style and paint lines are still written.
    const qsizetype n = punkte.size() / 2;
    shapeColorLines();
    appendLine(QByteArray("%DEBUT_POLY/%"));
    appendLine(lineStyleOp_);
    if (n > 0) {
        moveToOps(punkte[0], punkte[1]);
        for (qsizetype i = 1; i < n; ++i)
            lineToOps(punkte[2 * i], punkte[2 * i + 1]);
        // The last edge is drawn explicitly because "B" does not close the path by itself and the
        // outline would stay open in mode "DB".
        lineToOps(punkte[0], punkte[1]);
    }
    appendLine(K(lineWidth_) + QStringLiteral(" w ") + shapePaintOp(false));
    appendLine(QByteArray("%FIN_POLY/%"));
}

// --- text ---------------------------------------------------------------------------------

void qelPDF::PDFSetFont(long code, int groesse, long stil)
{
    static const char *const familien[] = {"Helvetica", "Courier", "Times", "Symbol",
                                           "ZapfDingbats"};
    italic_ = bold_ = false;
    if (code >= 0 && code <= 4) {
        fontFamily_ = QString::fromLatin1(familien[code]);
        // The style is read digit by digit, so digits can be combined in any order: 1 is italic, 2
        // bold, 3 underlined. 12 and 21 both give bold italic, and 0 gives the plain font.
        const QString ziffern = QString::number(stil);
        italic_ = ziffern.contains(QLatin1Char('1'));
        bold_ = ziffern.contains(QLatin1Char('2'));
        // Underlining is only switched on here, not off. It lasts until PDFTextOut or PDFCell has
        // printed and clears it.
        if (ziffern.contains(QLatin1Char('3')))
            underline_ = true;
        // The standard PDF fonts name their slanted faces differently: Times has Italic and a
        // separate Roman for the plain face, Helvetica and Courier have Oblique. The name must
        // match exactly for a reader to know the font.
        const bool times = code == 2;
        QString zusatz;
        if (bold_ && italic_)
            zusatz = times ? QStringLiteral("-BoldItalic") : QStringLiteral("-BoldOblique");
        else if (bold_)
            zusatz = QStringLiteral("-Bold");
        else if (italic_)
            zusatz = times ? QStringLiteral("-Italic") : QStringLiteral("-Oblique");
        else if (times)
            zusatz = QStringLiteral("-Roman");
        fontName_ = fontFamily_ + zusatz;
    } else {
        meldung(QStringLiteral("Font name set incorrectly : ") + QString::number(code)
                    + QStringLiteral(".") + zeilenende
                    + QStringLiteral("Font set to Times New Roman."),
                "Font name - ");
        fontName_ = QStringLiteral("Times-Roman");
    }
    fontNumber_ = fontCounter_;
    fontSize_ = groesse;
    ++fontCounter_;
}

// The stored letters are compared as text in drawCellLine and PDFCell, so a new alignment needs a
// branch there as well. Anything other than R, C or FJ starts at the left.
void qelPDF::PDFSetAlignement(long code)
{
    switch (code) {
    case 0:
        alignment_ = QStringLiteral("C");
        break;
    case 1:
        alignment_ = QStringLiteral("L");
        break;
    case 2:
        alignment_ = QStringLiteral("R");
        break;
    case 3:
        alignment_ = QStringLiteral("FJ");
        break;
    default:
        meldung(QStringLiteral("Invalid alignment set. : ") + QString::number(code)
                    + QStringLiteral(".") + zeilenende + QStringLiteral("Using left alignment."),
                "Alignment - ");
        alignment_ = QStringLiteral("L");
    }
}

QString qelPDF::PDFGetAlignement() const
{
    if (alignment_ == QLatin1String("C"))
        return QStringLiteral("Center");
    if (alignment_ == QLatin1String("R"))
        return QStringLiteral("Right");
    return QStringLiteral("Left");
}

// Codes 0 to 5 stand for one setting each: none, full frame, top, bottom, left, right. Larger
// codes are read as a set of the digits 2 to 5, so 45 gives "LR" and 2345 gives "LRTB". PDFCell
// treats "LRTB" like the full frame "1".
void qelPDF::PDFSetBorder(long code)
{
    switch (code) {
    case 0:
        border_ = QStringLiteral("0");
        return;
    case 1:
        border_ = QStringLiteral("1");
        return;
    case 2:
        border_ = QStringLiteral("T");
        return;
    case 3:
        border_ = QStringLiteral("B");
        return;
    case 4:
        border_ = QStringLiteral("L");
        return;
    case 5:
        border_ = QStringLiteral("R");
        return;
    default:
        break;
    }
    const QString z = QString::number(code);
    border_.clear();
    if (z.contains(QLatin1Char('4')))
        border_ += QLatin1Char('L');
    if (z.contains(QLatin1Char('5')))
        border_ += QLatin1Char('R');
    if (z.contains(QLatin1Char('2')))
        border_ += QLatin1Char('T');
    if (z.contains(QLatin1Char('3')))
        border_ += QLatin1Char('B');
}

// Builds the text matrix, which sets angle and origin together and so takes the place of Td. A
// positive angle turns clockwise: at 90 degrees the text direction becomes (0, -1), straight down
// the page.
QString qelPDF::rotationOps(double x, double y) const
{
    const double t = rotation_ * 3.1416 / 180;
    const double c = std::cos(t), si = std::sin(t);
    return formatNumber(c, 5) + QLatin1Char(' ') + formatNumber(-si, 5) + QLatin1Char(' ')
        + formatNumber(si, 5) + QLatin1Char(' ') + formatNumber(c, 5) + QLatin1Char(' ') + X(x)
        + QLatin1Char(' ') + Y(y) + QStringLiteral(" Tm");
}

// Returns the underline as a thin filled rectangle instead of writing it, because the caller has
// to place it outside BT and ET. x and y are in page units in both cases, but for a cell y is the
// baseline counted from the bottom, otherwise it is the distance from the top and is flipped here.
QString qelPDF::underlineOps(bool zelle, const QString &text, double x, double y)
{
    const int ns = wie_oft(text, QLatin1Char(' '));
    const double sw = PDFGetStringWidth(QStringLiteral(" "), QString(), fontSize_);
    const double tw = PDFGetStringWidth(text, QString(), fontSize_);
    const double ws = wordSpacing_;
    double w0 = ns * sw + tw + ns * ws;
    if (ws != 0)
        w0 -= (ns + 1) * cellMargin_;
    // The thickness grows with the width, 0.2 for a width of 100. The minus sign makes the bar
    // extend downwards from its starting edge.
    const double hoehe_ = w0 * -0.002;
    if (zelle)
        return s(x) + QLatin1Char(' ') + s(y - 3) + QLatin1Char(' ') + s(w0 - cellMargin_)
            + QLatin1Char(' ') + s(hoehe_) + QStringLiteral(" re f");
    const double a = cint(PDFGetStringWidth(QStringLiteral("up"), QString(), fontSize_));
    return s(cint(leftMargin_ * scaleFactor_ + x)) + QLatin1Char(' ')
        + s(hoehe() - y + a * fontSize_ / 1000 - 2) + QLatin1Char(' ') + s(w0) + QLatin1Char(' ')
        + s(hoehe_) + QStringLiteral(" re f");
}

// A coordinate of 0 means "continue at the current position". x and y are references, so the
// caller gets the position actually used. Font, colour, rotation and underlining come from the
// members set beforehand.
void qelPDF::PDFTextOut(const QString &text, double &x, double &y)
{
    if (x == 0)
        x = currentX_;
    if (y == 0)
        y = currentY_;
    // The page changes only when the text lies below 800 and also below the previous text. Further
    // pieces on the same line, with y equal to lastUsed_CurrentY, therefore stay on the page: 790
    // followed by 810 breaks, 810 followed by 810 does not.
    if (y > 800 && lastUsed_CurrentY < y) {
        // y may be the builder's own PDF_CurrentY: then it is 40 from here on.
        stand_->PDF_PageNo += 1;
        PDFNewPage();
        stand_->PDF_CurrentY = 40;
        stand_->PDF_FontSize = fontSize_;
    }
    lastUsed_CurrentY = y;
    const int n = fontResource();
    if (fontSize_ == 0)
        fontSize_ = 10;
    // q saves the graphics state before the text colour is set, and the matching Q below restores
    // it. Both depend on this one flag so that they stay paired.
    const bool farbe = !textColorOp_.isEmpty();
    if (farbe)
        appendLine(QStringLiteral("q ") + textColorOp_ + QLatin1Char(' '));
    // The bar is computed before the text is written but appended after ET, since a rectangle may
    // not be drawn inside a text object. It still comes before Q and so takes the text colour.
    QString unterstrich;
    if (underline_)
        unterstrich = underlineOps(false, text, x * scaleFactor_, y * scaleFactor_);
    appendLine(QByteArray("%DEBUT_TEXT/%"));
    appendLine(QByteArray("BT"));
    if (rotation_ != 0) {
        appendLine(rotationOps(x, y));
        // A rotation applies to a single text. The next one is horizontal again unless the angle
        // is set anew.
        rotation_ = 0;
    } else {
        appendLine(X(leftMargin_ + x) + QLatin1Char(' ') + Y(y) + QStringLiteral(" Td"));
    }
    appendLine(QStringLiteral("/F") + QString::number(n) + QLatin1Char(' ')
               + formatNumber(fontSize_, 2) + QStringLiteral(" Tf"));
    appendLine(QLatin1Char('(') + pdfString(text) + QStringLiteral(") Tj"));
    appendLine(QByteArray("ET"));
    if (underline_)
        appendLine(unterstrich);
    if (farbe)
        appendLine(QByteArray("Q"));
    appendLine(QByteArray("%FIN_TEXT/%"));
    // Underlining, too, is used up by one text.
    underline_ = false;
    const double w = PDFGetStringWidth(text, fontName_, fontSize_);
    currentX_ = x + w;
    currentY_ = y + fontSize_;
}

void qelPDF::drawRotatedText(double x, double y, const QString &text, int winkel)
{
    PDFSetRotation(winkel);
    // The watermark is placed on a page being finished: it never breaks the page itself.
    const double zuletzt = lastUsed_CurrentY;
    // With lastUsed_CurrentY equal to y, the page break test in PDFTextOut fails even when y is
    // over 800. The old value is put back so that the caller's next text is tested against the
    // caller's own last line. x and y are copies here, so changes by PDFTextOut do not travel
    // further.
    lastUsed_CurrentY = y;
    PDFTextOut(text, x, y);
    lastUsed_CurrentY = zuletzt;
    PDFSetRotation(0);
}

void qelPDF::drawWatermark()
{
    if (!watermarkSet_)
        return;
    // The page may end inside a text of the caller (a page break): its font, colour and
    // position must be the same afterwards.
    const QString familie = fontFamily_, name = fontName_, farbe = textColorOp_;
    const int groesse = fontSize_;
    const bool kursiv = italic_, fett = bold_, unterstrichen = underline_;
    const double x0 = currentX_, y0 = currentY_, drehung = rotation_;
    // Cleared after saving, otherwise a pending underline of the caller would be drawn below the
    // watermark and be used up by it.
    underline_ = false;
    PDFSetFont(0, 50, 2);
    // Pink, given as red, green and blue. The previous colour operator is restored below as a
    // finished string and needs no second conversion.
    PDFSetTextColor(QVariantList {255, 192, 203});
    const double w = PDFGetStringWidth(watermarkText_, fontName_, 50);
    const double y = (std::sin(45.0) * w + hoehe()) / 2.15;
    const double x = (PDFGetPageWidth() - std::cos(45.0) * w) / 2.75;
    drawRotatedText(x, y, watermarkText_, 45);
    fontFamily_ = familie;
    fontName_ = name;
    textColorOp_ = farbe;
    fontSize_ = groesse;
    italic_ = kursiv;
    bold_ = fett;
    underline_ = unterstrichen;
    currentX_ = x0;
    currentY_ = y0;
    rotation_ = drehung;
}

// --- cells --------------------------------------------------------------------------------

void qelPDF::drawCellLine(const QString &text, double x, double y, double w, double h,
                          const QString &ziel)
{
    const double k = scaleFactor_, H = hoehe();
    const QString seitentext = pdfString(text);
    const int nr = fontResource();
    if (fontSize_ == 0)
        fontSize_ = 10;
    if (!lineColorOp_.isEmpty())
        appendLine(lineColorOp_.trimmed());
    if (!drawColorOp_.isEmpty())
        appendLine(drawColorOp_);
    const QChar cr(QLatin1Char('\r'));
    QString rahmen;
    if (border_ == QLatin1String("1") || fill_) {
        // Fill and full frame are combined into one operator: B for both, f for the filling alone,
        // S for the frame alone. With a filling and single sides, the sides are added below and
        // stroked over the filled area.
        const QString op = fill_
            ? (border_ == QLatin1String("1") ? QStringLiteral("B") : QStringLiteral("f"))
            : QStringLiteral("S");
        rahmen = s(x * k) + QLatin1Char(' ') + s(H - y * k) + QLatin1Char(' ') + s(w * k)
            + QLatin1Char(' ') + s(-h * k) + QStringLiteral(" re ") + op + cr;
    }
    // Single sides are separate strokes, which is how PDFCell leaves out the lines between its
    // rows. An empty border_ also gets here but matches no letter, so no side is drawn.
    if (border_ != QLatin1String("0") && border_ != QLatin1String("1")) {
        appendLine(s(lineWidth_ * k) + QStringLiteral(" w"));
        const QString x1 = s(x * k), x2 = s(x * k + w * k), yt = s(H - y * k),
                      yb = s(H - (y + h) * k);
        const QString b = border_.toUpper();
        if (b.contains(QLatin1Char('L')))
            rahmen += x1 + QLatin1Char(' ') + yt + QStringLiteral(" m ") + x1 + QLatin1Char(' ')
                + yb + QStringLiteral(" l S") + cr;
        if (b.contains(QLatin1Char('T')))
            rahmen += x1 + QLatin1Char(' ') + yt + QStringLiteral(" m ") + x2 + QLatin1Char(' ')
                + yt + QStringLiteral(" l S ") + cr;
        if (b.contains(QLatin1Char('R')))
            rahmen += x2 + QLatin1Char(' ') + yt + QStringLiteral(" m ") + x2 + QLatin1Char(' ')
                + yb + QStringLiteral(" l S ") + cr;
        if (b.contains(QLatin1Char('B')))
            rahmen += x1 + QLatin1Char(' ') + yb + QStringLiteral(" m ") + x2 + QLatin1Char(' ')
                + yb + QStringLiteral(" l S ") + cr;
    }
    const double tw = PDFGetStringWidth(text, QString(), fontSize_);
    // dx is the distance from the cell's left edge to the text in page units, hence w * k in the
    // cases below while cellMargin_ enters unscaled. Left aligned and justified text keeps this
    // start value.
    double dx = 2.0 * cellMargin_;
    if (alignment_ == QLatin1String("R")) {
        dx = cint(w * k - cellMargin_ - cint(tw));
    } else if (alignment_ == QLatin1String("C")) {
        dx = cint((w * k - cint(tw)) / 2);
    } else if (alignment_ == QLatin1String("FJ")) {
        const int ns = wie_oft(text, QLatin1Char(' '));
        // Shares the remaining width among the spaces. With w * k = 200, a margin of 2, a text
        // width of 150 and 4 spaces it is (200 - 10 - 150) / 4 = 10. A row without spaces divides
        // by 1 instead of 0.
        wordSpacing_ = (w * k - (ns + 1) * cellMargin_ - tw) / (ns == 0 ? 1 : ns);
        appendLine(formatNumber(k * wordSpacing_, 3) + QStringLiteral(" Tw"));
    }
    if (!rahmen.isEmpty())
        appendLine(rahmen);
    if (!ziel.isEmpty()) {
        underline_ = true;
        registerLink(dx / k + x, y + h / 2 - fontSize_ / 2.0 / k, cint(tw) / k, fontSize_ / k, text,
                     ziel);
    }
    // Baseline measured from the bottom of the page: the middle of the row, lowered by 0.3 of the
    // font size so that the letters look centred. With H = 842, k = 1, y = 100, h = 20 and size 10
    // it is 842 - (10 + 100 + 3) = 729.
    const double b0 = H - (h * k / 2 + y * k + 0.3 * fontSize_);
    QString unterstrich;
    if (underline_)
        unterstrich = underlineOps(true, text, dx + x * k, b0);
    const bool farbe = !textColorOp_.isEmpty();
    if (farbe) {
        appendLine(QStringLiteral("q ") + textColorOp_ + QLatin1Char(' '));
        if (underline_)
            appendLine(unterstrich);
    }
    linkOriginX_ = x;
    linkOriginY_ = y;
    appendLine(QByteArray("BT"));
    appendLine(QStringLiteral("/F") + QString::number(nr) + QLatin1Char(' ')
               + QString::number(fontSize_) + QStringLiteral(" Tf"));
    appendLine(s(dx + x * k) + QLatin1Char(' ') + s(b0) + QStringLiteral(" Td"));
    appendLine(QLatin1Char('(') + seitentext + QStringLiteral(") Tj"));
    appendLine(QByteArray("ET"));
    if (farbe)
        appendLine(QByteArray("Q"));
    linkCaption_ = text;
    linkSource_ = QStringLiteral("CELL");
    attachLink(ziel, QStringLiteral("CELL"), linkOriginX_, linkOriginY_);
    linkSource_.clear();
    // PDFCell reads currentY_ after each row to find the top of the next one, so it must end at y
    // + h.
    currentX_ = x + w;
    currentY_ = y + h;
}

// Breaks the text into rows and draws each with drawCellLine. h is the height of one row, not of
// the cell: three rows of 12 make a cell 36 high.
void qelPDF::PDFCell(const QString &text, double x, double y, double w, double h, const QString &)
{
    QString t = text;
    // One closing line break is dropped, otherwise it would add an empty row at the end. Further
    // breaks before it do produce empty rows.
    if (t.endsWith(QLatin1String("\r\n")))
        t.chop(2);
    const qsizetype n = t.size();
    // An unset font size counts as 10, which also keeps the division below from dividing by 0.
    const int groesse = fontSize_ == 0 ? 10 : fontSize_;
    const double wmax = (w - 2.0 * cellMargin_) * 10 / groesse;
    const QString B = border_;
    const QString b = B.toUpper();
    QString erste, folgende;
    // The frame is spread over the rows so that it encloses the whole cell: the first row gets the
    // top, every row the sides, and the last one the bottom further down. For three rows with a
    // full frame that is LRT, LR and LRB.
    if (B == QLatin1String("1") || B == QLatin1String("LRTB")) {
        erste = QStringLiteral("LRT");
        folgende = QStringLiteral("LR");
    } else {
        QString lr;
        if (b.contains(QLatin1Char('L')))
            lr += QLatin1Char('L');
        if (b.contains(QLatin1Char('R')))
            lr += QLatin1Char('R');
        erste = b.contains(QLatin1Char('T')) ? lr + QLatin1Char('T') : lr;
        folgende = lr;
    }
    QString aktuell = erste;
    appendLine(QByteArray("%DEBUT_CELL/%"));
    double ly = y;
    auto zeile_schreiben = [&](const QString &teil, double lx) {
        border_ = aktuell;
        drawCellLine(teil, lx, ly, w, h, QString());
        ly = currentY_;
    };
    int zeilen = 1;
    auto naechste_zeile = [&] {
        ++zeilen;
        if (zeilen >= 2)
            aktuell = folgende;
    };
    // j is the start of the current row, i the character being looked at, sep the last space in
    // the row or -1, and l the row width so far. All but i are reset after each row.
    qsizetype i = 0, j = 0, sep = -1; // 0-based
    double l = 0;
    while (i < n) {
        const QChar c = t[i];
        // Only the pair CR LF forces a new row. A single CR or LF is measured and printed like any
        // other character.
        if (c == QLatin1Char('\r') && i + 1 < n && t[i + 1] == QLatin1Char('\n')) {
            zeile_schreiben(t.mid(j, i - j), x);
            i += 2;
            j = i;
            sep = -1;
            l = 0;
            naechste_zeile();
            continue;
        }
        if (c == QLatin1Char(' '))
            sep = i;
        l = cint(l + PDFGetStringWidth(QString(c), QString(), fontSize_));
        if (l > wmax) {
            if (sep == -1) {
                // Happens when a single character is already wider than the row. It is taken
                // anyway, because otherwise i would not advance and the loop would not end. In the
                // other case the character at i opens the next row.
                if (i == j)
                    ++i;
                zeile_schreiben(t.mid(j, i - j), x);
            } else {
                // Breaks at the last space, which is dropped, and goes back to the character after
                // it. If "ab cd" overflows at "d", "ab" is written and the loop measures "cd"
                // again from its start.
                zeile_schreiben(t.mid(j, sep - j), x - cellMargin_);
                i = sep + 1;
            }
            j = i;
            sep = -1;
            l = 0;
            naechste_zeile();
            continue;
        }
        ++i;
    }
    if (B == QLatin1String("1") || b.contains(QLatin1Char('B')))
        border_ = aktuell + QLatin1Char('B');
    // The rest after the last break is drawn outside the loop, so an empty text still produces one
    // row with its frame.
    drawCellLine(t.mid(j), x - cellMargin_, ly, w, h, QString());
    underline_ = false;
    if (alignment_ == QLatin1String("FJ")) {
        // Word spacing set with Tw outlasts the text object and would stretch later text on the
        // page. The member is cleared as well because underlineOps adds it to the width.
        appendLine(QByteArray("0 Tw"));
        wordSpacing_ = 0;
    }
    appendLine(QByteArray("%FIN_CELL/%"));
}

// --- links and bookmarks ------------------------------------------------------------------

void qelPDF::attachLink(const QString &ziel, const QString &art, double x, double y)
{
    linkFromImage_ = art == QLatin1String("IMAGE");
    if (!ziel.isEmpty()) {
        // PDFLink may write to its target argument, so it gets a copy and the caller's string
        // stays unchanged.
        QString z = ziel;
        PDFLink(x, y, QString(), z);
    }
    linkCaption_.clear();
    linkFromImage_ = false;
}

// Prints the link text and records the clickable area. Called directly it prints text; called
// through attachLink the object is already on the page, so only its size is determined from
// linkFromImage_ or linkSource_ and nothing visible is added.
void qelPDF::PDFLink(double x, double y, const QString &text, QString &ziel)
{
    appendLine(QByteArray("%DEBUT_LINK/%"));
    underline_ = true;
    const double groesse = fontSize_ == 0 ? 10 : fontSize_;
    double w = 0, h = groesse;
    QString gedruckt;
    if (linkFromImage_) {
        w = cint(imageWidth_);
        h = cint(imageHeight_);
        PDFSetTextColor(16711680);
    } else if (linkSource_ == QLatin1String("ELLIPSE")) {
        w = cint(PDFGetStringWidth(linkCaption_, QString(), fontSize_));
    } else if (linkSource_ == QLatin1String("RECTANGLE")) {
        w = linkRectWidth_;
    } else if (linkSource_ == QLatin1String("CELL")) {
        w = PDFGetStringWidth(linkCaption_, QString(), fontSize_);
    } else {
        w = PDFGetStringWidth(text, QString(), fontSize_);
        gedruckt = text;
    }
    // Runs even with nothing to print, because it replaces coordinates of 0 by the current
    // position and may change the page. registerLink has to come afterwards, as it stores the
    // resulting x and y under the current page number.
    PDFTextOut(gedruckt, x, y);
    linkFromImage_ = false;
    underline_ = false;
    linkSource_.clear();
    // Without a target the text itself becomes the target, and the caller sees this in ziel.
    if (ziel.isEmpty())
        ziel = text;
    registerLink(x, y, w, h, text, ziel);
    appendLine(QByteArray("%FIN_LINK/%"));
}

void qelPDF::registerLink(double x, double y, double w, double h, const QString &text,
                          const QString &ziel)
{
    // Links made before the first page count for page 1. The limits are checked before anything is
    // stored, so an exception leaves pageLinks_ and linkCount_ as they were.
    const int seite = pageNumber_ < 1 ? 1 : pageNumber_;
    if (seite > 1000 || linkCount_ >= 1000)
        throw std::out_of_range("qelPDF: mehr als 1000 Seiten oder Verweise je Seite");
    bool ist_zahl = false;
    const double wert = ziel.trimmed().toDouble(&ist_zahl);
    // A target that reads as the number 0, such as "0" or " 0.0 ", means that the text is the
    // target. An empty target is not a number and stays empty.
    const QString t = ist_zahl && wert == 0 ? text : ziel;
    ++linkCount_;
    // pageLinks_ has one list per page, with page 1 at index 0. Pages without links get empty
    // lists: a first link on page 3 creates three lists and goes into the one at index 2.
    while (pageLinks_.size() < seite)
        pageLinks_.append(QList<Verweis>());
    const double k = scaleFactor_;
    pageLinks_[seite - 1].append(Verweis {x * k, hoehe() - y * k, w * k, h * k, t});
}

void qelPDF::PDFSetBookmark(const QString &titel, int ebene, double y)
{
    Lesezeichen z;
    z.titel = titel;
    z.ebene = ebene;
    // -1 stands for the current position. Unlike link areas, the value is stored in the caller's
    // unit, measured from the top.
    z.y = y == -1 ? currentY_ : y;
    z.seite = PDFPageNumber() < 1 ? 1 : PDFPageNumber();
    bookmarks_.append(z);
}

} // namespace pdf
