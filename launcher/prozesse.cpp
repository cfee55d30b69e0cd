#include "launcher/prozesse.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace neulader {

namespace {

Q_LOGGING_CATEGORY(logProzesse, "vexa.neulader.prozesse")

QString laufendesProgramm(const QString &pid)
{
    return QFile::symLinkTarget(QStringLiteral("/proc/") + pid + QStringLiteral("/exe"));
}

} // namespace

bool SystemProzesse::starten(const QString &programm, const QStringList &argumente,
                             const QString &arbeitsordner)
{
    const bool gestartet = QProcess::startDetached(programm, argumente, arbeitsordner);
    if (!gestartet)
        qCWarning(logProzesse) << "Start fehlgeschlagen:" << programm;
    return gestartet;
}

void SystemProzesse::beenden(const QString &programmdatei)
{
    // Match on the executable's full path, so another installation's program of the same name
    // keeps running.
    const QString ziel = QFileInfo(programmdatei).canonicalFilePath();
    if (ziel.isEmpty())
        return;
    const QString eigene = QString::number(::getpid());
    QStringList beendet;
    const QStringList eintraege = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : eintraege) {
        bool zahl = false;
        const int nummer = pid.toInt(&zahl);
        if (!zahl || pid == eigene || laufendesProgramm(pid) != ziel)
            continue;
        if (::kill(nummer, SIGKILL) == 0) {
            qCInfo(logProzesse) << "Prozess beendet:" << nummer << ziel;
            beendet.append(pid);
        }
    }
    // Give the killed processes a moment to go, so the file is no longer in use.
    QDeadlineTimer frist(2000);
    while (!frist.hasExpired()) {
        const bool alleWeg = std::all_of(beendet.begin(), beendet.end(), [&](const QString &pid) {
            return laufendesProgramm(pid) != ziel;
        });
        if (alleWeg)
            break;
        QThread::msleep(20);
    }
}

QString SystemProzesse::entpacker()
{
    QString programm = QStandardPaths::findExecutable(QStringLiteral("7z"));
    if (programm.isEmpty())
        programm = QStandardPaths::findExecutable(QStringLiteral("7zz"));
    return programm;
}

bool SystemProzesse::entpackerVorhanden()
{
    return !entpacker().isEmpty();
}

bool SystemProzesse::entpacken(const QString &archiv, const QString &zielordner)
{
    QProcess prozess;
    prozess.setProcessChannelMode(QProcess::MergedChannels);
    // "e": files without folder names; "-y": overwrite without asking.
    prozess.start(entpacker(),
                  {QStringLiteral("e"), QStringLiteral("-y"), QStringLiteral("-o") + zielordner,
                   QFileInfo(archiv).absoluteFilePath()});
    if (!prozess.waitForFinished(5 * 60 * 1000)) {
        qCWarning(logProzesse) << "Entpacken nicht beendet:" << archiv << prozess.errorString();
        prozess.kill();
        prozess.waitForFinished(1000);
        return false;
    }
    const bool ok = prozess.exitStatus() == QProcess::NormalExit && prozess.exitCode() == 0;
    if (!ok)
        qCWarning(logProzesse) << "Entpacken fehlgeschlagen:" << archiv << prozess.exitCode()
                               << prozess.readAll();
    return ok;
}

} // namespace neulader
