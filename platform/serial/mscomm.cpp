/*
 * Drives a serial port through QSerialPort behind the properties and error numbers of the MSComm
 * control. The setters check and store values; setPortOpen applies the stored ones to the device,
 * and on an open port the line and modem settings reach the device before they are stored. Output
 * blocks until the bytes are gone or a deadline passes. Incoming data takes the path readyRead,
 * dataArrived, a queued raiseReceive, OnComm, while Input polls the port itself. Qt's error state
 * is cleared once a failure has been turned into a CommError.
 */
#include "platform/serial/mscomm.h"

#include "platform/text/cp1252.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSerialPort>

namespace serial {

namespace {

Q_LOGGING_CATEGORY(logSerial, "vexa.platform.serial", QtInfoMsg)

constexpr int highestCommPort = 255;

// A write may take its line time twice over plus a few seconds before it counts as stuck.
int writeTimeoutMs(qsizetype bytes, qint32 baudRate)
{
    // Ten bits per byte cover start bit, eight data bits and stop bit. 960 bytes at 9600 baud take
    // one second on the line, so the limit is 3000 + 2000 = 5000 ms. The floor of 110 also keeps a
    // rate of 0 from dividing by zero.
    return 3000 + int(bytes * 10 * 2000 / std::max(baudRate, 110));
}

} // namespace

// what() carries number and text together; description() gives the sentence alone, for showing to
// the user.
CommError::CommError(int number, const QString &description)
    : std::runtime_error(QStringLiteral("Fehler %1: %2").arg(number).arg(description).toStdString())
    , number_(number)
    , description_(description)
{ }

MSComm::MSComm(QObject *parent)
    : QObject(parent)
    , port_(new QSerialPort(this))
{
    connect(port_, &QSerialPort::readyRead, this, &MSComm::dataArrived);
}

MSComm::~MSComm()
{
    // Closes while this object is still whole; the port itself is deleted later, as a child, by
    // QObject.
    if (port_->isOpen())
        port_->close();
}

void MSComm::setPortPaths(const PortPaths &paths)
{
    portPaths_ = paths;
}

QString MSComm::portName() const
{
    return QStringLiteral("COM%1").arg(commPort_);
}

void MSComm::setCommPort(int commPort)
{
    // The open port is checked first, so a bad number on an open port reports comPortOpen, and so
    // does setting the number it already has.
    if (port_->isOpen())
        throw CommError(comPortOpen,
                        QStringLiteral("Anschluss %1 ist geöffnet, die Anschlussnummer "
                                       "kann nicht geändert werden.")
                            .arg(portName()));
    if (commPort < 1 || commPort > highestCommPort)
        throw CommError(comPortInvalid,
                        QStringLiteral("Ungültige Anschlussnummer %1.").arg(commPort));
    commPort_ = commPort;
}

void MSComm::setSettings(const QString &settings)
{
    const auto line = LineSettings::parse(settings);
    if (!line)
        throw CommError(
            comInvalidPropertyValue,
            QStringLiteral("Ungültige Schnittstellen-Einstellungen \"%1\".").arg(settings));
    // The device is asked before the members change, so settings_ and line_ keep describing the
    // same, last accepted settings.
    if (port_->isOpen()) {
        try {
            applyLine(*line, settings);
        } catch (const CommError &) {
            // applyLine may have changed the baud rate before, say, the parity was refused, so all
            // the old values are set again.
            try {
                applyLine(line_, settings_);
            } catch (const CommError &) {
                qCWarning(logSerial)
                    << portName() << "alte Einstellungen nicht wiederhergestellt:" << settings_;
            }
            // Rethrows the first refusal; a failure of the restore is only logged and does not
            // replace it.
            throw;
        }
    }
    settings_ = settings;
    line_ = *line;
}

bool MSComm::PortOpen() const
{
    return port_->isOpen();
}

CommError MSComm::nichtVorhanden(const QString &path) const
{
    return CommError(
        comPortInvalid,
        QStringLiteral("Anschluss %1 ist nicht vorhanden (%2).").arg(portName(), path));
}

void MSComm::setPortOpen(bool open)
{
    // Closing comes before the check for an open port, so it can be repeated without an error.
    if (!open) {
        if (port_->isOpen())
            port_->close();
        return;
    }
    if (port_->isOpen())
        throw CommError(comPortAlreadyOpen,
                        QStringLiteral("Anschluss %1 ist bereits geöffnet.").arg(portName()));

    const QString path = devicePath();
    // Told before opening: Qt takes a lock file named after the device first, and a stale one
    // (or another missing device of the same name) would make a missing port "locked".
    if (!QFileInfo::exists(path))
        throw nichtVorhanden(path);
    port_->setPortName(path);
    if (!port_->open(QIODevice::ReadWrite)) {
        // Error code and text are read before clearError resets them.
        const QSerialPort::SerialPortError error = port_->error();
        qCWarning(logSerial) << portName() << path << "nicht geöffnet:" << error
                             << port_->errorString();
        port_->clearError();
        switch (error) {
        case QSerialPort::DeviceNotFoundError:
            throw nichtVorhanden(path);
        case QSerialPort::PermissionError:
            throw CommError(comPortAlreadyOpen,
                            QStringLiteral("Anschluss %1 (%2) wird von einem anderen Programm "
                                           "benutzt oder ist für diesen Benutzer gesperrt.")
                                .arg(portName(), path));
        default:
            throw CommError(comPortInvalid,
                            QStringLiteral("Anschluss %1 (%2) kann nicht als serielle "
                                           "Schnittstelle geöffnet werden.")
                                .arg(portName(), path));
        }
    }
    // The line settings and modem lines are applied to the open device. If one is refused the port
    // is closed again, so PortOpen is false after every failed opening and the caller can simply
    // retry.
    try {
        applyLine(line_, settings_);
        applyModemLine(true, dtr_);
        applyModemLine(false, rts_);
    } catch (const CommError &) {
        port_->close();
        throw;
    }
    // What the device sent while nobody listened is not for this session.
    port_->clear(QSerialPort::AllDirections);
}

void MSComm::applyLine(const LineSettings &line, const QString &text)
{
    // The first refusal ends the chain, leaving the earlier values set; the callers restore them
    // or close the port. Flow control stays off because hardware flow control would take RTS out
    // of the hands of applyModemLine.
    const bool ok = port_->setBaudRate(line.baudRate) && port_->setDataBits(line.dataBits)
        && port_->setParity(line.parity) && port_->setStopBits(line.stopBits)
        && port_->setFlowControl(QSerialPort::NoFlowControl);
    if (ok)
        return;
    qCWarning(logSerial) << portName() << port_->portName()
                         << "Einstellungen abgelehnt:" << port_->error() << port_->errorString();
    port_->clearError();
    throw CommError(comSetCommStateFailed,
                    QStringLiteral("Anschluss %1 nimmt die Einstellungen \"%2\" nicht an.")
                        .arg(portName(), text));
}

// Switches DTR when dtr is true, otherwise RTS. It returns normally for a device without such
// lines, so the setters still store the wanted value.
void MSComm::applyModemLine(bool dtr, bool on)
{
    const bool ok = dtr ? port_->setDataTerminalReady(on) : port_->setRequestToSend(on);
    if (ok)
        return;
    const QSerialPort::SerialPortError error = port_->error();
    const QString reason = port_->errorString();
    port_->clearError();
    const char *name = dtr ? "DTR" : "RTS";
    // A pseudo-terminal or an adapter without modem lines has nothing to switch.
    if (error == QSerialPort::UnsupportedOperationError) {
        qCDebug(logSerial) << portName() << port_->portName() << "ohne Modemleitungen," << name
                           << "nicht gesetzt:" << reason;
        return;
    }
    qCWarning(logSerial) << portName() << port_->portName() << name << "nicht gesetzt:" << error
                         << reason;
    throw CommError(
        comSetCommStateFailed,
        QStringLiteral("Anschluss %1 kann %2 nicht setzen.").arg(portName(), QLatin1String(name)));
}

void MSComm::setDTREnable(bool on)
{
    // Applied before it is stored: if the device refuses, the exception leaves dtr_ as it was. On
    // a closed port the value waits for the next opening.
    if (port_->isOpen())
        applyModemLine(true, on);
    dtr_ = on;
}

void MSComm::setRTSEnable(bool on)
{
    // Same order as for DTR, so rts_ changes only when the device has not refused.
    if (port_->isOpen())
        applyModemLine(false, on);
    rts_ = on;
}

void MSComm::setRThreshold(int bytes)
{
    // Zero is allowed and means that no event is wanted.
    if (bytes < 0)
        throw CommError(comInvalidPropertyValue,
                        QStringLiteral("Ungültiger Wert %1 für RThreshold.").arg(bytes));
    rThreshold_ = bytes;
}

void MSComm::setSThreshold(int bytes)
{
    if (bytes < 0)
        throw CommError(comInvalidPropertyValue,
                        QStringLiteral("Ungültiger Wert %1 für SThreshold.").arg(bytes));
    sThreshold_ = bytes;
}

void MSComm::setInputMode(int mode)
{
    if (mode != comInputModeText && mode != comInputModeBinary)
        throw CommError(comInvalidPropertyValue,
                        QStringLiteral("Ungültiger Wert %1 für InputMode.").arg(mode));
    inputMode_ = mode;
}

// The text in what names the calling operation in the message.
void MSComm::requireOpen(const char *what) const
{
    if (!port_->isOpen())
        throw CommError(comPortNotOpen,
                        QStringLiteral("Anschluss %1 ist nicht geöffnet (%2).")
                            .arg(portName(), QLatin1String(what)));
}

void MSComm::Output(const QString &text)
{
    requireOpen("Output");
    // Converted first, so the length and the timeout in write count bytes, not characters.
    write(text::toCp1252(text));
}

void MSComm::Output(const QByteArray &bytes)
{
    requireOpen("Output");
    write(bytes);
}

void MSComm::write(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    // One deadline covers the whole write, however many pieces it goes out in.
    const QDeadlineTimer deadline(writeTimeoutMs(bytes.size(), line_.baudRate));
    bool ok = port_->write(bytes) == bytes.size();
    // waitForBytesWritten returns after any progress, so it is repeated until the buffer is empty,
    // each time with the time that is left. The lower bound of 0 matters because a negative time
    // would mean waiting without limit.
    while (ok && port_->bytesToWrite() > 0)
        ok = port_->waitForBytesWritten(int(std::max<qint64>(deadline.remainingTime(), 0)));
    if (ok)
        return;
    // Logged before the buffer is cleared below, while bytesToWrite still tells how much was left.
    qCWarning(logSerial) << portName() << port_->portName() << "Schreiben fehlgeschlagen,"
                         << port_->bytesToWrite() << "von" << bytes.size()
                         << "Bytes nicht gesendet:" << port_->error() << port_->errorString();
    port_->clearError();
    // The rest must not go out in front of a later Output.
    port_->clear(QSerialPort::Output);
    throw CommError(comDeviceBusy,
                    QStringLiteral("Anschluss %1 nimmt keine Daten an.").arg(portName()));
}

void MSComm::takeWaitingBytes()
{
    // Reads what the driver holds without going through the event loop; readyRead only queues.
    while (port_->waitForReadyRead(0)) { }
}

QVariant MSComm::Input()
{
    requireOpen("Input");
    // The bytes read here also set off readyRead, which queues a check; by the time it runs, Input
    // has emptied the buffer and raiseReceive finds too little to report.
    takeWaitingBytes();
    const QSerialPort::SerialPortError error = port_->error();
    // Only real read failures count. The polling above normally ends with a timeout error, which
    // just means that nothing more is waiting.
    if (error == QSerialPort::ReadError || error == QSerialPort::ResourceError) {
        qCWarning(logSerial) << portName() << port_->portName() << "Lesen fehlgeschlagen:" << error
                             << port_->errorString();
        port_->clearError();
        // Bytes that came in before the failure are still handed over; the exception is for the
        // case where there are none.
        if (port_->bytesAvailable() == 0)
            throw CommError(
                comReadError,
                QStringLiteral("Anschluss %1 kann nicht gelesen werden.").arg(portName()));
    }
    const QByteArray bytes = port_->readAll();
    if (inputMode_ == comInputModeBinary)
        return bytes;
    return text::fromCp1252(bytes);
}

void MSComm::dataArrived()
{
    // OnComm comes from the event loop, so a handler never runs inside Output, Input or the
    // port's own signal (where closing or deleting this control would pull the port away).
    if (receiveCheckQueued_)
        return;
    receiveCheckQueued_ = true;
    QMetaObject::invokeMethod(this, &MSComm::raiseReceive, Qt::QueuedConnection);
}

void MSComm::raiseReceive()
{
    // Reset before the signal, so bytes that arrive while a handler runs can queue the next check.
    receiveCheckQueued_ = false;
    // The port may have been closed or read empty since the check was queued. With RThreshold 10,
    // a first 6 bytes raise nothing and 6 more make 12 and raise OnComm once. Bytes a handler
    // leaves unread raise no further event until new ones arrive.
    if (rThreshold_ <= 0 || !port_->isOpen() || port_->bytesAvailable() < rThreshold_)
        return;
    // Set before the signal so that handlers can read CommEvent. The signal comes last, and no
    // member is touched after it, because a handler may close the port or delete this object.
    commEvent_ = comEvReceive;
    Q_EMIT OnComm();
}

} // namespace serial
