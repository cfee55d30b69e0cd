#pragma once

// The real HTTPS server for download tests: tests/support/https_testserver.py started on
// 127.0.0.1 with a free port and a certificate for 127.0.0.1 from its own test authority. While
// it runs, platform/inet trusts that authority (unless `vertrauen` is false: then the server's
// certificate is unknown to the client, as a forged one would be).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

class QProcess;

namespace httpsserver {

class Server
{
public:
    explicit Server(bool vertrauen = true);
    ~Server();
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    bool laeuft() const { return port_ != 0; }
    QString fehler() const { return fehler_; }
    // "https://127.0.0.1:<port>/" + pfad
    QString adresse(const QString &pfad = {}) const;

    // The files it serves.
    void dateiAblegen(const QString &name, const QByteArray &inhalt);
    // The next requests of `pfad` are answered with this status and a short error page.
    void statusVorgeben(const QString &pfad, int status);
    // The next requests of `pfad` announce the whole length but send only `bytes` bytes.
    void abschneiden(const QString &pfad, int bytes);
    // The next requests of `pfad` announce no length and send the whole file.
    void ohneLaenge(const QString &pfad);
    // The paths requested so far, in order.
    QStringList anfragen() const;
    QString caDatei() const;

private:
    void regelSetzen(const QString &pfad, const QByteArray &regel);

    QTemporaryDir ordner_;
    QString dateien_;
    std::unique_ptr<QProcess> prozess_;
    quint16 port_ = 0;
    QString fehler_;
    QString vorherigeCa_;
    bool vertrauen_ = true;
};

} // namespace httpsserver
