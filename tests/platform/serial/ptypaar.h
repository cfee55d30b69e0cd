#pragma once

// Two connected pseudo-terminals made by socat: what is written to one end comes out of the
// other. The control under test opens end a(); the test plays the device on end b().

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

// Generous: a loaded build machine must never make a test fail.
inline constexpr int wartezeitMs = 20000;

class PtyPaar
{
public:
    PtyPaar()
    {
        socat_.setReadChannel(QProcess::StandardError);
        socat_.start(QStringLiteral("socat"),
                     {QStringLiteral("-d"), QStringLiteral("-d"), QStringLiteral("pty,raw,echo=0"),
                      QStringLiteral("pty,raw,echo=0")});
        if (!socat_.waitForStarted(wartezeitMs)) {
            fehler_ = QStringLiteral("socat startet nicht: ") + socat_.errorString();
            return;
        }
        // socat names both ends, then reports that it relays.
        const QRegularExpression pty(QStringLiteral("PTY is (\\S+)"));
        QString ausgabe;
        QDeadlineTimer frist(wartezeitMs);
        while (!ausgabe.contains(QLatin1String("starting data transfer loop"))) {
            if (frist.hasExpired() || !socat_.waitForReadyRead(int(frist.remainingTime()))) {
                fehler_ = QStringLiteral("socat meldet keine Pseudoterminals: ") + ausgabe;
                return;
            }
            ausgabe += QString::fromLocal8Bit(socat_.readAllStandardError());
        }
        for (auto treffer = pty.globalMatch(ausgabe); treffer.hasNext();)
            enden_ << treffer.next().captured(1);
        if (enden_.size() != 2)
            fehler_ = QStringLiteral("socat: ") + ausgabe;
    }

    ~PtyPaar()
    {
        socat_.kill();
        socat_.waitForFinished(wartezeitMs);
    }

    bool ok() const { return fehler_.isEmpty(); }
    QString fehler() const { return fehler_; }
    QString a() const { return enden_.value(0); }
    QString b() const { return enden_.value(1); }

private:
    QProcess socat_;
    QStringList enden_;
    QString fehler_;
};

// The device at the other end: sends bytes and collects what arrives.
class Gegenstelle
{
public:
    explicit Gegenstelle(const QString &pfad)
        : port_(pfad)
    {
        offen_ = port_.open(QIODevice::ReadWrite);
    }

    bool offen() const { return offen_; }
    QString fehler() const { return port_.errorString(); }

    void senden(const QByteArray &bytes)
    {
        port_.write(bytes);
        while (port_.bytesToWrite() > 0 && port_.waitForBytesWritten(wartezeitMs)) { }
    }

    // Waits until at least `anzahl` bytes have come (or the wait is over) and returns all of
    // them, so a test compares the whole sequence, extra bytes included.
    QByteArray empfangen(qsizetype anzahl)
    {
        QDeadlineTimer frist(wartezeitMs);
        empfangen_ += port_.readAll();
        while (empfangen_.size() < anzahl && !frist.hasExpired()) {
            if (port_.waitForReadyRead(int(frist.remainingTime())))
                empfangen_ += port_.readAll();
        }
        return std::exchange(empfangen_, {});
    }

private:
    QSerialPort port_;
    bool offen_ = false;
    QByteArray empfangen_;
};
