/*
 * Starts, finds and ends other programs and unpacks archives, using /proc, signals and an external
 * 7z. beenden asks the user before each of its two stages, SIGTERM and then SIGKILL, and reports
 * true only when no process it found still runs the given file. signalSenden decides this by
 * looking at /proc again, not by the result of kill. The calls that end or unpack block until done
 * or timed out.
 */
#include "launcher/prozesse.h"

#include "launcher/meldungen.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace neulader {

namespace {

Q_LOGGING_CATEGORY(logProzesse, "vexa.neulader.prozesse")

const QChar zeilenende(13);

QString laufendesProgramm(int pid)
{
    // Empty if the process is gone or its link may not be read. The link follows the file when it
    // is renamed, so beenden has to run before the program file is moved or replaced.
    return QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
}

QList<int> laufendeProzesse(const QString &ziel)
{
    QList<int> pids;
    const QStringList eintraege = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &eintrag : eintraege) {
        bool zahl = false;
        const int pid = eintrag.toInt(&zahl);
        // The numeric test drops entries such as "self"; the launcher's own pid is left out so
        // that it cannot signal itself.
        if (zahl && pid != ::getpid() && laufendesProgramm(pid) == ziel)
            pids.append(pid);
    }
    return pids;
}

// Sends the signal and waits up to `wartezeitMs` for the processes to go; those still running.
QList<int> signalSenden(const QList<int> &pids, int signal, const QString &ziel, int wartezeitMs)
{
    for (int pid : pids) {
        if (::kill(pid, signal) == 0)
            qCInfo(logProzesse) << "Signal" << signal << "an Prozess" << pid << ziel;
    }
    QList<int> uebrig = pids;
    const QDeadlineTimer frist(wartezeitMs);
    for (;;) {
        // Comparing the path again also covers a pid that has meanwhile gone to another program:
        // it counts as ended.
        uebrig.removeIf([&](int pid) { return laufendesProgramm(pid) != ziel; });
        // Tested after the list is refreshed, so even a wait of 0 ms gets one real check.
        if (uebrig.isEmpty() || frist.hasExpired())
            return uebrig;
        QThread::msleep(20);
    }
}

} // namespace

bool SystemProzesse::starten(const QString &programm, const QStringList &argumente,
                             const QString &arbeitsordner)
{
    // The detached program goes on running after the launcher ends; true says only that it was
    // started.
    const bool gestartet = QProcess::startDetached(programm, argumente, arbeitsordner);
    if (!gestartet)
        qCWarning(logProzesse) << "Start fehlgeschlagen:" << programm;
    return gestartet;
}

bool SystemProzesse::beenden(const QString &programmdatei, Meldungen &meldungen)
{
    // Match on the executable's full path, so another installation's program of the same name
    // keeps running.
    const QString ziel = QFileInfo(programmdatei).canonicalFilePath();
    // The path is empty if the file does not exist. Going on would be wrong: unreadable /proc
    // links give an empty string too, and all those processes would match.
    if (ziel.isEmpty())
        return true;
    QList<int> laufend = laufendeProzesse(ziel);
    if (laufend.isEmpty())
        return true;
    const QString name = QFileInfo(programmdatei).fileName();
    if (!meldungen.jaNein(QStringLiteral("Das Programm %1 läuft noch %2 mal auf diesem Rechner, "
                                         "möglicherweise mitten in einer Buchung. Bitte schließen "
                                         "Sie es dort zuerst.")
                              .arg(name)
                              .arg(laufend.size())
                          + zeilenende + zeilenende
                          + QStringLiteral("Soll es jetzt zum Beenden aufgefordert werden? (Nein "
                                           "bricht die Aktualisierung ab.)"))) {
        qCInfo(logProzesse) << "Beenden abgelehnt:" << laufend << ziel;
        return false;
    }
    laufend = signalSenden(laufend, SIGTERM, ziel, m_wartezeitMs);
    if (laufend.isEmpty())
        return true;
    // The seconds are rounded up: 1500 ms is shown as 2, 1000 ms as 1.
    if (!meldungen.jaNein(QStringLiteral("Das Programm %1 hat sich nach %2 Sekunden nicht "
                                         "beendet. Soll es jetzt sofort beendet werden? Nicht "
                                         "gespeicherte Eingaben darin gehen verloren. (Nein "
                                         "bricht die Aktualisierung ab.)")
                              .arg(name)
                              .arg((m_wartezeitMs + 999) / 1000))) {
        qCInfo(logProzesse) << "Hartes Beenden abgelehnt:" << laufend << ziel;
        return false;
    }
    // SIGKILL cannot be caught, so two seconds are allowed only for the processes to vanish. If
    // one remains, the result is false without a further message.
    return signalSenden(laufend, SIGKILL, ziel, 2000).isEmpty();
}

QString SystemProzesse::entpacker()
{
    QString programm = QStandardPaths::findExecutable(QStringLiteral("7z"));
    // The same tool may be installed under either name; an empty result means neither was found.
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
    // Puts error output into the same stream, so that readAll below logs both.
    prozess.setProcessChannelMode(QProcess::MergedChannels);
    // "e": files without folder names; "-y": overwrite without asking.
    prozess.start(entpacker(),
                  {QStringLiteral("e"), QStringLiteral("-y"), QStringLiteral("-o") + zielordner,
                   QFileInfo(archiv).absoluteFilePath()});
    // Waits up to 300000 ms. false also comes back when the program could not be started, for
    // example when entpacker found none.
    if (!prozess.waitForFinished(5 * 60 * 1000)) {
        qCWarning(logProzesse) << "Entpacken nicht beendet:" << archiv << prozess.errorString();
        prozess.kill();
        prozess.waitForFinished(1000);
        return false;
    }
    // The exit code means something only after a normal exit. 7z returns 1 for mere warnings,
    // which counts as a failure here.
    const bool ok = prozess.exitStatus() == QProcess::NormalExit && prozess.exitCode() == 0;
    if (!ok)
        qCWarning(logProzesse) << "Entpacken fehlgeschlagen:" << archiv << prozess.exitCode()
                               << prozess.readAll();
    return ok;
}

} // namespace neulader
