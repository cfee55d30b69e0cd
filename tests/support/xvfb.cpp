#include "tests/support/xvfb.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

namespace xvfb {

Anzeige::Anzeige()
{
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (programm.isEmpty()) {
        fehler_ = QStringLiteral("Xvfb fehlt (Paket xvfb)");
        return;
    }
    server_.start(programm,
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                   QStringLiteral("tcp")});
    if (!server_.waitForStarted(5000)) {
        fehler_ = QStringLiteral("Xvfb startet nicht: ") + server_.errorString();
        return;
    }
    QByteArray nummer;
    const QDeadlineTimer frist(15000);
    while (!nummer.contains('\n') && !frist.hasExpired() && server_.state() == QProcess::Running) {
        server_.waitForReadyRead(500);
        nummer += server_.readAllStandardOutput();
    }
    if (!nummer.contains('\n')) {
        fehler_ = QStringLiteral("Xvfb meldet keine Anzeige");
        return;
    }
    name_ = QLatin1Char(':') + QString::fromLatin1(nummer.trimmed());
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
