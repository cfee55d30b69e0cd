#pragma once

#include "platform/serial/ports.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariant>
#include <stdexcept>

class QSerialPort;

namespace serial {

// A failure of a serial control, with the original control's error number, so a caller can
// react to it (or report it) as the windows did. The description is German and fit for a
// message box; the details go to the log (category vexa.platform.serial).
class CommError : public std::runtime_error
{
public:
    CommError(int number, const QString &description);

    int number() const { return number_; }
    QString description() const { return description_; }

private:
    int number_;
    QString description_;
};

// The original control's error numbers.
inline constexpr int comInvalidPropertyValue = 380; // Settings, RThreshold, InputMode
inline constexpr int comPortOpen = 8000; // CommPort changed while the port is open
inline constexpr int comPortInvalid = 8002; // no such device, or not a serial device
inline constexpr int comPortAlreadyOpen = 8005; // open already, or held by another program
inline constexpr int comSetCommStateFailed = 8015; // the device refused the line settings
inline constexpr int comPortNotOpen = 8018; // Output or Input on a closed port
inline constexpr int comDeviceBusy = 8019; // a write did not go through
inline constexpr int comReadError = 8020;

// CommEvent: what the last OnComm reported.
inline constexpr int comEvReceive = 2; // RThreshold or more bytes are waiting

// InputMode: what Input returns.
inline constexpr int comInputModeText = 0; // a QString, the bytes read as Windows-1252
inline constexpr int comInputModeBinary = 1; // a QByteArray, the bytes as they came

// The serial port control (MSComm) of the windows that drive the till's devices: the customer
// display, the cash drawer, the receipt printer and the scanner. A non-visual object owned by
// its window (a member pointer named like the control, parented to the window).
//
// Used as the original: set CommPort, Settings, DTREnable, RTSEnable, RThreshold and InputMode,
// set PortOpen to true, write with Output, read with Input, close with PortOpen false. A failing
// step throws CommError, where the original raised its run-time error; the windows catch it at
// the points where they caught that error.
//
// Differences that matter to callers:
// - Output writes synchronously: it returns when the bytes have gone to the device (so a
//   port closed right after an Output has sent them), and a device that takes nothing for
//   several seconds makes it fail. Hence no send events: SThreshold is kept, nothing else.
// - Input also takes bytes that arrived while no events ran (as the original's driver buffer
//   held them), so a caller may wait without letting events run and then read everything.
// - OnComm is raised from the event loop, never inside Output or Input: after bytes arrive,
//   once, when at least RThreshold bytes (RThreshold > 0) are waiting at that moment.
// - DTR and RTS on a device without modem lines (a pseudo-terminal, some adapters) are kept as
//   values and not applied; every other refusal is an error.
class MSComm : public QObject
{
    Q_OBJECT

public:
    explicit MSComm(QObject *parent = nullptr);
    ~MSComm() override;

    // Where the COM numbers are; by default /dev/ttyS<n-1>. Takes effect at the next open.
    const PortPaths &portPaths() const { return portPaths_; }
    void setPortPaths(const PortPaths &paths);
    // The device that CommPort names.
    QString devicePath() const { return portPaths_.devicePath(commPort_); }

    // 1 to 255 (default 1); throws comPortInvalid outside, comPortOpen while the port is open.
    int CommPort() const { return commPort_; }
    void setCommPort(int commPort);

    // "9600,N,8,1" (the default), see LineSettings. An invalid text throws
    // comInvalidPropertyValue and leaves the value as it was; on an open port the new line
    // settings apply at once, and a device refusing them throws comSetCommStateFailed (the old
    // ones stay).
    QString Settings() const { return settings_; }
    void setSettings(const QString &settings);

    // Opening an open port throws comPortAlreadyOpen; a missing device comPortInvalid; a device
    // that another program holds (or that this user may not open) comPortAlreadyOpen; a device
    // refusing Settings comSetCommStateFailed. Opening discards bytes received before; closing
    // a closed port does nothing.
    bool PortOpen() const;
    void setPortOpen(bool open);

    // The modem lines (default DTR on, RTS off); applied at once on an open port.
    bool DTREnable() const { return dtr_; }
    void setDTREnable(bool on);
    bool RTSEnable() const { return rts_; }
    void setRTSEnable(bool on);

    // Bytes waiting that raise OnComm with comEvReceive; 0 (the default) raises none.
    int RThreshold() const { return rThreshold_; }
    void setRThreshold(int bytes);
    // Kept only (see above); negative throws comInvalidPropertyValue.
    int SThreshold() const { return sThreshold_; }
    void setSThreshold(int bytes);

    // comInputModeText (default) or comInputModeBinary.
    int InputMode() const { return inputMode_; }
    void setInputMode(int mode);

    // Writes text as Windows-1252 (a character the code page lacks goes out as "?"), or bytes
    // as they are (a string literal must say which: QStringLiteral or QByteArray). Throws
    // comPortNotOpen on a closed port, comDeviceBusy when the write fails.
    void Output(const QString &text);
    void Output(const QByteArray &bytes);

    // Everything received so far, taken from the port: a QString in text mode, a QByteArray in
    // binary mode (empty when nothing came). Throws comPortNotOpen on a closed port.
    QVariant Input();

    // The event of the last OnComm (0 before the first).
    int CommEvent() const { return commEvent_; }

Q_SIGNALS:
    void OnComm();

private:
    CommError nichtVorhanden(const QString &path) const;
    // `text`: the settings as set, for the message when the port refuses them.
    void applyLine(const LineSettings &line, const QString &text);
    void applyModemLine(bool dtr, bool on);
    void write(const QByteArray &bytes);
    void requireOpen(const char *what) const;
    void takeWaitingBytes();
    void dataArrived();
    void raiseReceive();
    QString portName() const;

    QSerialPort *port_;
    PortPaths portPaths_;
    int commPort_ = 1;
    QString settings_ = QStringLiteral("9600,N,8,1");
    LineSettings line_;
    bool dtr_ = true;
    bool rts_ = false;
    int rThreshold_ = 0;
    int sThreshold_ = 0;
    int inputMode_ = comInputModeText;
    int commEvent_ = 0;
    bool receiveCheckQueued_ = false;
};

} // namespace serial
