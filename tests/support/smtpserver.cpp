/*
 * Runs a Python SMTP server as a child process and turns the JSON files it stores into Mail
 * values. The constructor translates the settings into command-line arguments, starts the script
 * and waits for the line with its port; in the TLS modes it then points the mail client at the
 * test authority. From there on, data comes back only through the mails folder, which mails()
 * polls and verbindungen() reads. A failed start leaves port_ at 0 and the reason in fehler_.
 */
#include "tests/support/smtpserver.h"

#include "platform/mail/smtp.h"
#include "tests/support/testzertifikate.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTcpServer>
#include <chrono>
#include <thread>

namespace smtpserver {

namespace {

const QString skript = QStringLiteral(VEXA_SMTP_TESTSERVER);

// Missing keys need no check: QJsonObject gives an undefined value for them, which converts to an
// empty string, an empty array or false.
Mail lesen(const QJsonObject &o)
{
    Mail m;
    m.absender = o.value(QStringLiteral("mail_from")).toString();
    for (const QJsonValue &e : o.value(QStringLiteral("rcpt_tos")).toArray())
        m.empfaenger.append(e.toString());
    m.benutzer = o.value(QStringLiteral("user")).toString();
    m.verfahren = o.value(QStringLiteral("mechanism")).toString();
    m.tls = o.value(QStringLiteral("tls")).toBool();
    for (const QJsonValue &b : o.value(QStringLiteral("commands")).toArray())
        m.befehle.append(b.toString());
    // toLatin1() makes one byte of each character up to U+00FF, so the raw message is kept byte
    // for byte only if the JSON holds one such character per byte.
    m.roh = o.value(QStringLiteral("data")).toString().toLatin1();
    m.kopf = o.value(QStringLiteral("headers")).toObject();
    // Bodies with "\n" line ends, as the parser leaves them in the part's own form.
    m.text = o.value(QStringLiteral("text"))
                 .toString()
                 .replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m.html = o.value(QStringLiteral("html"))
                 .toString()
                 .replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QJsonValue &a : o.value(QStringLiteral("attachments")).toArray()) {
        const QJsonObject ao = a.toObject();
        m.anhaenge.push_back(
            {ao.value(QStringLiteral("filename")).toString(),
             ao.value(QStringLiteral("content_type")).toString(),
             QByteArray::fromBase64(ao.value(QStringLiteral("data")).toString().toLatin1())});
    }
    return m;
}

} // namespace

Server::Server(Einstellungen e)
{
    const QString dir = ordner_.path();
    QDir().mkpath(dir + QStringLiteral("/mails"));
    QStringList argumente = {skript, QStringLiteral("--dir"), dir + QStringLiteral("/mails")};
    switch (e.modus) {
    case Modus::klar:
        argumente << QStringLiteral("--mode") << QStringLiteral("plain");
        break;
    case Modus::starttls:
        argumente << QStringLiteral("--mode") << QStringLiteral("starttls");
        break;
    case Modus::tls:
        argumente << QStringLiteral("--mode") << QStringLiteral("tls");
        break;
    }
    // The certificates must exist before the start, as their paths go on the command line. Plain
    // mode skips this step and so does not depend on making them.
    if (e.modus != Modus::klar) {
        fehler_ = testzertifikate::machen(dir);
        if (!fehler_.isEmpty())
            return;
        argumente << QStringLiteral("--cert") << dir + QStringLiteral("/server.pem")
                  << QStringLiteral("--key") << dir + QStringLiteral("/server.key");
    }
    if (!e.benutzer.isEmpty())
        argumente << QStringLiteral("--user") << e.benutzer << QStringLiteral("--password")
                  << e.passwort;
    if (!e.nur_verfahren.isEmpty())
        argumente << QStringLiteral("--only-mechanism") << e.nur_verfahren;
    // The option is repeated for each address: two recipients give "--reject", the first,
    // "--reject", the second.
    for (const QString &a : std::as_const(e.abweisen))
        argumente << QStringLiteral("--reject") << a;
    if (e.dsn)
        argumente << QStringLiteral("--dsn");

    prozess_ = std::make_unique<QProcess>();
    prozess_->setProcessChannelMode(QProcess::SeparateChannels);
    prozess_->start(QStringLiteral("/usr/bin/python3"), argumente);
    if (!prozess_->waitForStarted(10000)) {
        fehler_ = QStringLiteral("python3 startet nicht: ") + prozess_->errorString();
        return;
    }
    QByteArray zeile;
    // Collects output until the newline, since one read may bring only part of the line. The loop
    // also ends when the process dies or stays silent for 15 s; the check for "PORT " then fails.
    while (!zeile.endsWith('\n') && prozess_->waitForReadyRead(15000))
        zeile += prozess_->readAllStandardOutput();
    if (!zeile.startsWith("PORT ")) {
        // Gives a failing script time to end, so that its error text is complete when read.
        // Standard error has its own channel and cannot mix with the port line.
        prozess_->waitForFinished(2000);
        fehler_ = QStringLiteral("SMTP-Testserver startet nicht: ")
            + QString::fromLocal8Bit(prozess_->readAllStandardError());
        return;
    }
    port_ = static_cast<quint16>(zeile.mid(5).trimmed().toUInt());
    if (e.modus != Modus::klar) {
        tls_ = true;
        // Needs the port, so it comes after the start. Only in implicit-TLS mode is the server's
        // own port passed; with STARTTLS the value stays 465, as the session there begins in plain
        // text.
        mail::setTlsSeam(
            {dir + QStringLiteral("/ca.pem"), e.modus == Modus::tls ? int(port_) : 465});
    }
}

Server::~Server()
{
    // Passes an empty setting, not an earlier one, so two TLS servers should not overlap in one
    // process: the end of either resets it for both.
    if (tls_)
        mail::setTlsSeam({});
    if (prozess_ && prozess_->state() != QProcess::NotRunning) {
        prozess_->closeWriteChannel(); // stdin closed: the server ends
        if (!prozess_->waitForFinished(5000)) {
            prozess_->kill();
            prozess_->waitForFinished(5000);
        }
    }
}

std::vector<Mail> Server::mails(std::size_t mindestens) const
{
    const QDir dir(ordner_.path() + QStringLiteral("/mails"));
    QStringList dateien;
    // At most 500 rounds of 10 ms, about 5 s. With mindestens 0 the first listing is enough; after
    // the time limit the result may hold fewer mails than asked for, so callers check its size.
    for (int i = 0; i < 500; ++i) {
        dateien = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        if (std::size_t(dateien.size()) >= mindestens)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::vector<Mail> ergebnis;
    // The mails come in the order of their file names, as the listing is sorted by name.
    for (const QString &name : std::as_const(dateien)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            ergebnis.push_back(lesen(QJsonDocument::fromJson(f.readAll()).object()));
    }
    return ergebnis;
}

int Server::verbindungen() const
{
    // The counter lies beside the mails but has no .json ending, so mails() does not pick it up.
    // Without the file the count is 0.
    QFile f(ordner_.path() + QStringLiteral("/mails/verbindungen"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toInt() : 0;
}

quint16 geschlossener_port()
{
    QTcpServer server;
    // Port 0 lets the system choose a free one. The number is read before the local server object
    // closes the socket on return.
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

} // namespace smtpserver
