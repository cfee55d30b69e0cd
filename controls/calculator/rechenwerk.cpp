/*
 * Turns calculator keys into display text and results. taste() routes a caption to its handler:
 * digits and the separator edit m_display, while an operator key first works out the operation
 * still pending and then takes its place, unless a minus counts as a sign. m_lastKey decides
 * whether a digit starts a new number or extends the current one, and m_operandCount whether there
 * is a second operand to compute with.
 */
#include "controls/calculator/rechenwerk.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <limits>

namespace taschenrechner {

namespace {

// Values of m_lastKey. NUMS means a number is being typed, NEG that a minus was taken as a sign,
// OPS that an operator or the percent key came last.
const QString NONE = QStringLiteral("NONE");
const QString NUMS = QStringLiteral("NUMS");
const QString NEG = QStringLiteral("NEG");
const QString OPS = QStringLiteral("OPS");
const QString CE = QStringLiteral("CE");

// Caption of the display before the first key, with a full stop whatever the separator is.
const QString designCaption = QStringLiteral("0.");

} // namespace

Rechenwerk::Rechenwerk(QChar separator)
    : m_sep(separator)
    , m_display(designCaption)
{ }

bool Rechenwerk::alsZahl(const QString &text, QChar separator, double &value)
{
    // With a comma as separator the pattern below would refuse this text, because of its full
    // stop.
    if (text == designCaption) {
        value = 0.0;
        return true;
    }
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\x{FFFF}(\\d*))?(?:[eE]([+-]?\\d+))?\\s*$"));
    QString pattern = text;
    // Swapping the separator for one fixed character lets a single compiled pattern serve
    // whichever separator is set. With a comma, "-12,5" is rebuilt below as "-12.5" and ",5" as
    // "0.5"; a lone sign has no digits and fails.
    pattern.replace(separator, QChar(0xFFFF));
    const QRegularExpressionMatch m = number.match(pattern);
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        return false;
    QString c = m.captured(1) + (m.capturedLength(2) ? m.captured(2) : QStringLiteral("0"));
    if (m.capturedLength(3))
        c += u'.' + m.captured(3);
    if (m.capturedLength(4))
        c += u'e' + m.captured(4);
    bool ok = false;
    const double v = c.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

QString Rechenwerk::alsText(double value, QChar separator)
{
    if (value == 0.0)
        value = 0.0; // no "-0"
    char buf[40];
    // Fifteen digits hide binary rounding: 0.1 + 0.2 shows as 0,3 with a comma as separator, and
    // 1e15 as 1E+15.
    std::snprintf(buf, sizeof buf, "%.15G", value);
    QString text = QString::fromLatin1(buf);
    text.replace(u'.', separator);
    return text;
}

// A typed operand is still text, a computed one a double that may hold more digits than the
// display. So 1 / 3 X 3 = gives 1, as the quotient is not read back from the display.
bool Rechenwerk::operandZahl(const Operand &o, double &value) const
{
    if (const double *d = std::get_if<double>(&o)) {
        value = *d;
        return true;
    }
    const QString &t = std::get<QString>(o);
    if (t.isEmpty()) { // never set: counts as 0
        value = 0.0;
        return true;
    }
    return alsZahl(t, m_sep, value);
}

QString Rechenwerk::operandText(const Operand &o) const
{
    if (const double *d = std::get_if<double>(&o))
        return alsText(*d, m_sep);
    return std::get<QString>(o);
}

Rechenwerk::Ergebnis Rechenwerk::ziffer(int digit)
{
    const QString caption = QString::number(digit);
    // A new number starts as the bare separator and digits go in before it: 1 and 2 give "1," and
    // "12,". Once komma() has set the flag, a 5 is appended: "12,5".
    if (m_lastKey != NUMS) {
        m_display = QString(m_sep);
        m_decimalEntered = false;
    }
    if (m_decimalEntered) {
        m_display += caption;
    } else {
        const qsizetype at = m_display.indexOf(m_sep);
        m_display = (at < 0 ? m_display : m_display.left(at)) + caption + m_sep;
    }
    // Happens for the first digit only; after it m_lastKey is NUMS and the minus is already part
    // of the text.
    if (m_lastKey == NEG)
        m_display.prepend(u'-');
    m_lastKey = NUMS;
    return Ergebnis::Ok;
}

Rechenwerk::Ergebnis Rechenwerk::komma()
{
    if (m_lastKey == NEG)
        m_display = QStringLiteral("-0") + m_sep;
    else if (m_lastKey != NUMS)
        m_display = QStringLiteral("0") + m_sep;
    // A number in progress already contains the separator, so only the flag changes and a second
    // press alters nothing.
    m_decimalEntered = true;
    m_lastKey = NUMS;
    return Ergebnis::Ok;
}

Rechenwerk::Ergebnis Rechenwerk::operatorTaste(const QString &k)
{
    // The count changes before the operands are tested, so an ignored key needs this copy to
    // restore the state.
    const Rechenwerk before = *this;
    Ergebnis result = Ergebnis::Ok;
    m_displayAtOperator = m_display;
    if (m_lastKey == NUMS)
        ++m_operandCount;
    switch (m_operandCount) {
    case 0:
        if (k == u"-" && m_lastKey != NEG) {
            m_display.prepend(u'-');
            m_lastKey = NEG;
        }
        break;
    case 1:
        m_firstOperand = m_display;
        // A minus right after an operator is the sign of the next number and the operator stays
        // pending: 5 X - 3 = gives -15. After "=" it subtracts from the result instead.
        if (k == u"-" && m_lastKey != NUMS && m_pendingOperator != u"=") {
            m_display = QStringLiteral("-");
            m_lastKey = NEG;
        }
        break;
    case 2: {
        m_secondOperand = m_displayAtOperator;
        double a = 0.0, b = 0.0;
        // A lone sign or a number out of range is no operand: the key is ignored.
        if (!operandZahl(m_firstOperand, a) || !operandZahl(m_secondOperand, b)) {
            *this = before;
            return Ergebnis::Ignoriert;
        }
        // The pending operator is worked out here, not k: in 2 + 3 X 4 = the X key yields 5 and
        // the "=" key 20.
        double r = a;
        bool computed = true;
        if (m_pendingOperator == u"+")
            r = a + b;
        else if (m_pendingOperator == u"-")
            r = a - b;
        else if (m_pendingOperator == u"X")
            r = a * b;
        else if (m_pendingOperator == u"/") {
            if (b == 0.0) {
                // The first operand is kept and shown again, and the key pressed still becomes the
                // pending one.
                result = Ergebnis::DivisionDurchNull;
                computed = false;
            } else {
                r = a / b;
            }
        } else if (m_pendingOperator == u"=")
            r = b;
        else if (m_pendingOperator == u"%")
            r = a * b;
        else
            computed = false;
        if (computed) {
            if (!std::isfinite(r)) {
                *this = before;
                return Ergebnis::Ignoriert;
            }
            m_firstOperand = r;
        }
        m_display = operandText(m_firstOperand);
        m_operandCount = 1;
        break;
    }
    default:
        break;
    }
    if (m_lastKey != NEG) {
        m_lastKey = OPS;
        m_pendingOperator = k;
    }
    return result;
}

// In 200 X 10 % = this key turns 10 into 0,1, counts it as the second operand and replaces X by
// "%", so "=" computes 200 * 0.1 = 20. With m_lastKey at OPS, operatorTaste does not count it
// again.
Rechenwerk::Ergebnis Rechenwerk::prozent()
{
    double v = 0.0;
    if (!alsZahl(m_display, m_sep, v) || m_operandCount == std::numeric_limits<qint16>::max())
        return Ergebnis::Ignoriert;
    m_display = alsText(v / 100.0, m_sep);
    m_lastKey = OPS;
    m_pendingOperator = QStringLiteral("%");
    m_decimalEntered = true;
    ++m_operandCount;
    return Ergebnis::Ok;
}

void Rechenwerk::allesLoeschen()
{
    m_display = QStringLiteral("0") + m_sep;
    m_firstOperand = 0.0;
    m_secondOperand = 0.0;
    reset();
}

void Rechenwerk::reset()
{
    m_decimalEntered = false;
    m_operandCount = 0;
    m_lastKey = NONE;
    m_pendingOperator = QStringLiteral(" ");
    m_display = QStringLiteral("0") + m_sep;
}

// Operand count and pending operator survive, so 5 + 3 CE 4 = gives 9.
void Rechenwerk::eingabeLoeschen()
{
    m_display = QStringLiteral("0") + m_sep;
    m_decimalEntered = false;
    m_lastKey = CE;
}

Rechenwerk::Ergebnis Rechenwerk::taste(const QString &caption)
{
    if (caption.size() == 1 && caption.at(0).isDigit())
        return ziffer(caption.at(0).digitValue());
    if (caption == u"," || caption == u".")
        return komma();
    if (caption == u"%")
        return prozent();
    if (caption == u"C") {
        allesLoeschen();
        return Ergebnis::Ok;
    }
    if (caption == u"CE") {
        eingabeLoeschen();
        return Ergebnis::Ok;
    }
    if (caption == u"/" || caption == u"+" || caption == u"X" || caption == u"-" || caption == u"=")
        return operatorTaste(caption);
    return Ergebnis::Ignoriert;
}

} // namespace taschenrechner
