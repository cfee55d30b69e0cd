#pragma once

#include <QHash>
#include <QSerialPort>
#include <QString>
#include <optional>

namespace serial {

// Where "COM n" lives on this system. The windows name their devices by COM number (as the
// settings store them); Linux names serial devices by path, and USB adapters get paths such as
// /dev/ttyUSB0 that no number predicts. So each number maps to the device path the program
// read from its settings, and a number without an entry maps to /dev/ttyS<n-1>, the on-board
// port that COM n was on the original hardware.
//
// A plain value: the program fills one from its settings and hands it to each serial control
// it sets up (MSComm::setPortPaths). There is deliberately no process-wide table, so tests and
// windows never see each other's ports.
class PortPaths
{
public:
    // The device path of COM commPort.
    QString devicePath(int commPort) const;
    // Maps COM commPort to path; an empty path restores the default.
    void setDevicePath(int commPort, const QString &path);

    static QString defaultPath(int commPort);

private:
    QHash<int, QString> paths_;
};

// The line of a Settings text such as "9600,N,8,1": baud rate, parity (N none, E even, O odd,
// M mark, S space; either case), data bits (5 to 8) and stop bits (1, 1.5 or 2), separated by
// commas, blanks around each part allowed. The rates are those the original control offered.
struct LineSettings
{
    qint32 baudRate = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;

    // Nothing for a text that is not a settings text.
    static std::optional<LineSettings> parse(const QString &text);

    friend bool operator==(const LineSettings &, const LineSettings &) = default;
};

} // namespace serial
