#pragma once

#include <QString>
#include <variant>

namespace taschenrechner {

// The calculator's entry state and arithmetic, without widgets. The display is text; numbers are
// read and written with the decimal separator given (a comma in this program's regional format).
// Operations chain from left to right; each operator key completes the pending one.
class Rechenwerk
{
public:
    enum class Ergebnis {
        Ok,
        DivisionDurchNull, // the caller shows the message; the state is already updated
        Ignoriert, // the display held no usable number, or the result left the range
    };

    explicit Rechenwerk(QChar separator = u',');

    QString anzeige() const { return m_display; }

    Ergebnis ziffer(int digit);
    Ergebnis komma();
    // caption: "/", "+", "X", "-" or "=".
    Ergebnis operatorTaste(const QString &caption);
    Ergebnis prozent();
    void allesLoeschen(); // C
    void eingabeLoeschen(); // CE

    // One key by its caption: "0".."9", ",", "/", "+", "X", "-", "=", "%", "C", "CE".
    Ergebnis taste(const QString &caption);

    int operandCount() const { return m_operandCount; }
    QString lastKey() const { return m_lastKey; }
    QString pendingOperator() const { return m_pendingOperator; }

    // Conversions of the display: a number with the separator and an optional exponent.
    static bool alsZahl(const QString &text, QChar separator, double &value);
    // Up to 15 significant digits, no trailing separator, exponent for very large or small values.
    static QString alsText(double value, QChar separator);

private:
    using Operand = std::variant<QString, double>;

    bool operandZahl(const Operand &o, double &value) const;
    QString operandText(const Operand &o) const;
    void reset();

    QChar m_sep;
    QString m_display;
    Operand m_firstOperand;
    Operand m_secondOperand;
    QString m_displayAtOperator;
    bool m_decimalEntered = false;
    qint16 m_operandCount = 0;
    QString m_lastKey;
    QString m_pendingOperator;
};

} // namespace taschenrechner
