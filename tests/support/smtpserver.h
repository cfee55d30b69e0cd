#pragma once

// The real SMTP server for mail tests: tests/support/smtp_testserver.py (aiosmtpd) started on
// 127.0.0.1 with a free port, in plain, STARTTLS or implicit-TLS mode. For TLS it makes a test
// certificate authority and a server certificate for 127.0.0.1 with openssl and, while it runs,
// makes platform/mail trust that authority (and speak implicit TLS on its port). Each accepted
// mail is read back as the server parsed it.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

class QProcess;

namespace smtpserver {

enum class Modus { klar, starttls, tls };

struct Einstellungen
{
    Modus modus = Modus::klar;
    QString benutzer; // with a user only this log-in is taken; without, any
    QString passwort;
    QStringList abweisen; // recipients answered with 550
    QString nur_verfahren; // "PLAIN" or "LOGIN": offer only that one; "" offers both
    bool dsn = false; // offers delivery-status notifications (RFC 3461), checking their form
};

struct Anhang
{
    QString dateiname;
    QString typ;
    QByteArray daten;
};

struct Mail
{
    QString absender; // envelope MAIL FROM
    QStringList empfaenger; // envelope RCPT TO
    QString benutzer; // log-in name, "" without AUTH
    QString verfahren; // "PLAIN", "LOGIN" or ""
    bool tls = false;
    // The commands of its session up to DATA, as received: the name in capitals, a blank and
    // the argument ("MAIL FROM:<a@b.de> RET=HDRS").
    QStringList befehle;
    QByteArray roh; // the message as received
    QJsonObject kopf; // header name in small letters -> decoded value
    QString text;
    QString html;
    std::vector<Anhang> anhaenge;

    QString kopfzeile(const QString &name) const { return kopf.value(name.toLower()).toString(); }
};

class Server
{
public:
    explicit Server(Einstellungen einstellungen = {});
    ~Server();
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    quint16 port() const { return port_; }
    bool laeuft() const { return port_ != 0; }
    QString fehler() const { return fehler_; } // why it did not start

    // The mails stored so far, after waiting (up to 5 s) until there are at least `mindestens`.
    std::vector<Mail> mails(std::size_t mindestens = 0) const;
    // How many connections clients have made so far.
    int verbindungen() const;

private:
    QTemporaryDir ordner_;
    std::unique_ptr<QProcess> prozess_;
    quint16 port_ = 0;
    QString fehler_;
    bool tls_ = false;
};

// A port on 127.0.0.1 on which nothing listens: bound for a moment, then closed again.
quint16 geschlossener_port();

} // namespace smtpserver
