// The serial line's Settings text ("9600,N,8,1"). Whatever the text, reading it must not crash;
// a text it accepts must give a line in the ranges the port can be set to, and that line written
// back in the plain form must read as the same line.

#include "platform/serial/ports.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

QString plainForm(const serial::LineSettings &line)
{
    QString parity;
    switch (line.parity) {
    case QSerialPort::NoParity:
        parity = QStringLiteral("N");
        break;
    case QSerialPort::EvenParity:
        parity = QStringLiteral("E");
        break;
    case QSerialPort::OddParity:
        parity = QStringLiteral("O");
        break;
    case QSerialPort::MarkParity:
        parity = QStringLiteral("M");
        break;
    case QSerialPort::SpaceParity:
        parity = QStringLiteral("S");
        break;
    default:
        fuzz::fail("parity outside N, E, O, M, S");
    }
    QString stop;
    switch (line.stopBits) {
    case QSerialPort::OneStop:
        stop = QStringLiteral("1");
        break;
    case QSerialPort::OneAndHalfStop:
        stop = QStringLiteral("1.5");
        break;
    case QSerialPort::TwoStop:
        stop = QStringLiteral("2");
        break;
    default:
        fuzz::fail("stop bits outside 1, 1.5, 2");
    }
    return QStringLiteral("%1,%2,%3,%4")
        .arg(line.baudRate)
        .arg(parity)
        .arg(static_cast<int>(line.dataBits))
        .arg(stop);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = (fuzz::quietQt(), true);
    (void)quiet;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString text = QString::fromUtf8(bytes);

    const auto line = serial::LineSettings::parse(text);
    if (!line)
        return 0;
    if (line->baudRate <= 0)
        fuzz::fail("accepted a baud rate of 0 or less", bytes);
    if (line->dataBits < QSerialPort::Data5 || line->dataBits > QSerialPort::Data8)
        fuzz::fail("accepted data bits outside 5 to 8", bytes);
    const QString plain = plainForm(*line);
    const auto again = serial::LineSettings::parse(plain);
    if (!again || !(*again == *line))
        fuzz::fail("the plain form of an accepted line reads differently", plain.toUtf8());
    return 0;
}
