#include "tests/support/xvfb.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>

namespace xvfb {

Anzeige::Anzeige()
{
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (programm.isEmpty()) {
        fehler_ = QStringLiteral("Xvfb fehlt (Paket xvfb)");
        return;
    }
    // A number of this process's own, far from :0: a server of another test that is just
    // ending removes its socket after its lock, so the lowest free number (what -displayfd
    // picks) can lose its socket to the old server's clean-up.
    const int erste = 1000 + int(QCoreApplication::applicationPid() % 20000) * 3;
    for (int versuch = 0; versuch < 20 && name_.isEmpty(); ++versuch) {
        const int nummer = erste + versuch;
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(nummer)))
            continue;
        // -noreset: without it the server resets whenever its last client leaves, and a
        // program connecting in that moment is dropped ("could not connect to display") while
        // the test's short xdotool calls come and go.
        server_.start(programm,
                      {QStringLiteral(":%1").arg(nummer), QStringLiteral("-displayfd"),
                       QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                       QStringLiteral("-noreset")});
        if (!server_.waitForStarted(5000)) {
            fehler_ = QStringLiteral("Xvfb startet nicht: ") + server_.errorString();
            return;
        }
        QByteArray gemeldet;
        const QDeadlineTimer frist(15000);
        while (!gemeldet.contains('\n') && !frist.hasExpired()
               && server_.state() == QProcess::Running) {
            server_.waitForReadyRead(500);
            gemeldet += server_.readAllStandardOutput();
        }
        if (gemeldet.contains('\n')) {
            name_ = QLatin1Char(':') + QString::fromLatin1(gemeldet.trimmed());
            fehler_.clear();
            return;
        }
        // Taken meanwhile, or the server gave up: the next number.
        fehler_ = QStringLiteral("Xvfb meldet keine Anzeige");
        server_.kill();
        server_.waitForFinished(2000);
    }
    if (fehler_.isEmpty())
        fehler_ = QStringLiteral("Xvfb findet keine freie Anzeige");
}

Anzeige::~Anzeige()
{
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.terminate();
    if (!server_.waitForFinished(5000)) {
        server_.kill();
        server_.waitForFinished(2000);
    }
}

QProcessEnvironment Anzeige::umgebung() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), name_);
    return env;
}

} // namespace xvfb
