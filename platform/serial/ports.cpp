/*
 * Maps COM numbers to device paths and turns settings texts such as "9600,N,8,1" into QSerialPort
 * values. The two jobs share no state: paths sit in a table inside each PortPaths object, and
 * parsing depends on its text alone. A parse gives either four checked values or nothing, so a
 * half-read line never reaches the caller.
 */
#include "platform/serial/ports.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace serial {

QString PortPaths::devicePath(int commPort) const
{
    const auto it = paths_.constFind(commPort);
    return it != paths_.constEnd() ? *it : defaultPath(commPort);
}

void PortPaths::setDevicePath(int commPort, const QString &path)
{
    // Removing the entry, rather than storing an empty path, is what lets devicePath fall back to
    // defaultPath.
    if (path.isEmpty())
        paths_.remove(commPort);
    else
        paths_.insert(commPort, path);
}

QString PortPaths::defaultPath(int commPort)
{
    // COM numbers count from 1 and ttyS devices from 0, so COM 3 becomes /dev/ttyS2.
    return QStringLiteral("/dev/ttyS%1").arg(commPort - 1);
}

namespace {

constexpr std::array<qint32, 16> baudRates = {110,   300,    600,    1200,  2400,  4800,
                                              9600,  14400,  19200,  28800, 38400, 56000,
                                              57600, 115200, 128000, 256000};

// Digits only: no sign, no blanks inside, no "0x".
std::optional<int> plainNumber(const QString &text)
{
    // Nine digits give at most 999999999, which fits an int, so toInt below cannot overflow.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    return text.toInt();
}

} // namespace

std::optional<LineSettings> LineSettings::parse(const QString &text)
{
    // Empty parts are kept: "9600,,8,1" still has four and is refused at the parity, while
    // "9600,N,8" is refused by the count.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return std::nullopt;
    LineSettings line;

    const auto baud = plainNumber(parts.at(0).trimmed());
    if (!baud || std::find(baudRates.begin(), baudRates.end(), *baud) == baudRates.end())
        return std::nullopt;
    line.baudRate = *baud;

    const QString parity = parts.at(1).trimmed().toUpper();
    if (parity == QLatin1String("N"))
        line.parity = QSerialPort::NoParity;
    else if (parity == QLatin1String("E"))
        line.parity = QSerialPort::EvenParity;
    else if (parity == QLatin1String("O"))
        line.parity = QSerialPort::OddParity;
    else if (parity == QLatin1String("M"))
        line.parity = QSerialPort::MarkParity;
    else if (parity == QLatin1String("S"))
        line.parity = QSerialPort::SpaceParity;
    else
        return std::nullopt;

    const auto dataBits = plainNumber(parts.at(2).trimmed());
    if (!dataBits || *dataBits < 5 || *dataBits > 8)
        return std::nullopt;
    // The DataBits enumerators have the values 5 to 8, so the cast is valid only after the range
    // check.
    line.dataBits = static_cast<QSerialPort::DataBits>(*dataBits);

    const QString stopBits = parts.at(3).trimmed();
    if (stopBits == QLatin1String("1"))
        line.stopBits = QSerialPort::OneStop;
    else if (stopBits == QLatin1String("1.5"))
        line.stopBits = QSerialPort::OneAndHalfStop;
    else if (stopBits == QLatin1String("2"))
        line.stopBits = QSerialPort::TwoStop;
    else
        return std::nullopt;
    return line;
}

} // namespace serial
