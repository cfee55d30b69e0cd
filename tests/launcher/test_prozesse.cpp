/*
 * Runs SystemProzesse against real child processes and a real archive, with only the dialogs
 * replaced by a fake that gives preset answers and records the questions. Copies of the system's
 * `sleep` stand in for the program, so a process really runs from the path handed to `beenden`.
 * The ZweiteInstanz fixture starts one such copy, and its tests check which question was asked and
 * how the process ended. The last test packs an archive and unpacks it again.
 */
#include "launcher/prozesse.h"
#include "tests/launcher/fakes.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Two installations run a program of the same name; only the one of the given folder ends.
TEST(SystemProzesse, BeendetNurDasProgrammDieserInstallation)
{
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    ASSERT_FALSE(sleep.isEmpty());
    QTemporaryDir diese;
    QTemporaryDir andere;
    const QString hier = diese.filePath(QStringLiteral("vexa_start"));
    const QString dort = andere.filePath(QStringLiteral("vexa_start"));
    // QFile::copy carries the permissions over, so the copy can be executed under its new name.
    ASSERT_TRUE(QFile::copy(sleep, hier));
    ASSERT_TRUE(QFile::copy(sleep, dort));
    QProcess hierLaeuft;
    QProcess dortLaeuft;
    // The 30 seconds outlast the waits of this test, so a process that ends early was ended by a
    // signal.
    hierLaeuft.start(hier, {QStringLiteral("30")});
    dortLaeuft.start(dort, {QStringLiteral("30")});
    ASSERT_TRUE(hierLaeuft.waitForStarted());
    ASSERT_TRUE(dortLaeuft.waitForStarted());

    testfakes::Meldungen meldungen;
    meldungen.jaNeinAntwort = true;
    EXPECT_TRUE(neulader::SystemProzesse(3000).beenden(hier, meldungen));

    EXPECT_TRUE(hierLaeuft.waitForFinished(3000));
    EXPECT_EQ(meldungen.jaNeinFragen.size(), 1);
    EXPECT_EQ(dortLaeuft.state(), QProcess::Running);
    // `dortLaeuft` was meant to survive, so the test has to end it itself before its folder is
    // removed.
    dortLaeuft.kill();
    dortLaeuft.waitForFinished(3000);
}

// A second instance of the program, perhaps in the middle of a booking.
struct ZweiteInstanz : ::testing::Test
{
    QTemporaryDir ordner;
    // The initializer reads `ordner`, which therefore has to be declared first. `laeuft` comes
    // later still and is destroyed before the folder is deleted.
    QString programm = ordner.filePath(QStringLiteral("vexa_start"));
    QProcess laeuft;
    testfakes::Meldungen meldungen;

    // `ignoriertTerm`: the process ignores SIGTERM (the setting survives exec).
    void starten(bool ignoriertTerm)
    {
        const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        ASSERT_FALSE(sleep.isEmpty());
        ASSERT_TRUE(QFile::copy(sleep, programm));
        // Has to be set before `start`: the modifier runs in the child between fork and exec, so
        // the test process keeps its own SIGTERM handling.
        if (ignoriertTerm)
            laeuft.setChildProcessModifier([] { ::signal(SIGTERM, SIG_IGN); });
        laeuft.start(programm, {QStringLiteral("30")});
        ASSERT_TRUE(laeuft.waitForStarted());
    }
    void TearDown() override
    {
        // Also runs after a failed assertion. `kill` sends SIGKILL, which ends even a child that
        // ignores SIGTERM.
        if (laeuft.state() != QProcess::NotRunning) {
            laeuft.kill();
            laeuft.waitForFinished(3000);
        }
    }
    const QString ersteFrage = QStringLiteral(
        "Das Programm vexa_start läuft noch 1 mal auf diesem Rechner, möglicherweise mitten in "
        "einer Buchung. Bitte schließen Sie es dort zuerst.\r\rSoll es jetzt zum Beenden "
        "aufgefordert werden? (Nein bricht die Aktualisierung ab.)");
    // The "1 Sekunden" matches the 1000 ms the fixture's tests pass to SystemProzesse; another
    // wait there needs another text here.
    const QString zweiteFrage = QStringLiteral(
        "Das Programm vexa_start hat sich nach 1 Sekunden nicht beendet. Soll es jetzt sofort "
        "beendet werden? Nicht gespeicherte Eingaben darin gehen verloren. (Nein bricht die "
        "Aktualisierung ab.)");
};

TEST_F(ZweiteInstanz, OhneJaWirdNichtsBeendet)
{
    starten(false);
    meldungen.jaNeinAntwort = false;
    EXPECT_FALSE(neulader::SystemProzesse(1000).beenden(programm, meldungen));
    EXPECT_EQ(meldungen.jaNeinFragen, QStringList {ersteFrage});
    // False means that the process was still alive after 300 ms.
    EXPECT_FALSE(laeuft.waitForFinished(300));
}

TEST_F(ZweiteInstanz, FolgtDerAufforderungUndWirdNieHartBeendet)
{
    starten(false);
    meldungen.jaNeinAntwort = true;
    EXPECT_TRUE(neulader::SystemProzesse(1000).beenden(programm, meldungen));
    ASSERT_TRUE(laeuft.waitForFinished(3000));
    // On Unix, QProcess reports death by a signal as CrashExit and gives the signal number as exit
    // code, so SIGTERM here rules out a hard kill.
    EXPECT_EQ(laeuft.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(laeuft.exitCode(), SIGTERM);
    EXPECT_EQ(meldungen.jaNeinFragen, QStringList {ersteFrage}) << "no second question";
}

TEST_F(ZweiteInstanz, DieAufforderungIgnoriertWirdErstNachDemZweitenJaBeendet)
{
    starten(true);
    // Answers in the order of the questions: yes to the request, no to the immediate kill.
    meldungen.jaNeinAntworten = {true, false};
    EXPECT_FALSE(neulader::SystemProzesse(1000).beenden(programm, meldungen));
    EXPECT_EQ(meldungen.jaNeinFragen, (QStringList {ersteFrage, zweiteFrage}));
    EXPECT_EQ(laeuft.state(), QProcess::Running) << "the wait and a No never kill";

    // The same process is still running and still ignores SIGTERM, so the second call has to ask
    // both questions again; clearing keeps the first call's two out of the comparison.
    meldungen.jaNeinFragen.clear();
    meldungen.jaNeinAntworten = {true, true};
    EXPECT_TRUE(neulader::SystemProzesse(1000).beenden(programm, meldungen));
    ASSERT_TRUE(laeuft.waitForFinished(3000));
    // SIGKILL cannot be ignored, unlike the SIGTERM before it.
    EXPECT_EQ(laeuft.exitCode(), SIGKILL);
    EXPECT_EQ(meldungen.jaNeinFragen, (QStringList {ersteFrage, zweiteFrage}));
}

TEST(SystemProzesse, EntpacktOhneOrdnernamenInDenZielordner)
{
    neulader::SystemProzesse prozesse;
    const QString packer = QStandardPaths::findExecutable(QStringLiteral("7zz"));
    if (!prozesse.entpackerVorhanden() || packer.isEmpty())
        GTEST_SKIP() << "kein 7z";
    QTemporaryDir ordner;
    ASSERT_TRUE(QDir(ordner.path()).mkpath(QStringLiteral("quelle/sub")));
    QFile datei(ordner.filePath(QStringLiteral("quelle/sub/inhalt.so")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("inhalt");
    // Writes the buffered bytes to disk before the packer reads the file.
    datei.close();
    QProcess packen;
    // Packing from inside `quelle` stores the entry as `sub/inhalt.so`, with one folder name for
    // the unpacking to drop.
    packen.setWorkingDirectory(ordner.filePath(QStringLiteral("quelle")));
    // 7-Zip cannot create RAR archives, so this is a ZIP archive under a .rar name.
    packen.start(packer,
                 {QStringLiteral("a"), QStringLiteral("-tzip"),
                  ordner.filePath(QStringLiteral("paket.rar")), QStringLiteral("sub")});
    ASSERT_TRUE(packen.waitForFinished(30000));
    ASSERT_EQ(packen.exitCode(), 0);
    const QString ziel = ordner.filePath(QStringLiteral("ziel"));
    ASSERT_TRUE(QDir().mkpath(ziel));

    EXPECT_TRUE(prozesse.entpacken(ordner.filePath(QStringLiteral("paket.rar")), ziel));

    // Directly in `ziel`, not in `ziel/sub`: the folder stored in the archive is gone.
    QFile ergebnis(ziel + QStringLiteral("/inhalt.so"));
    ASSERT_TRUE(ergebnis.open(QIODevice::ReadOnly));
    EXPECT_EQ(ergebnis.readAll(), "inhalt");
    EXPECT_FALSE(prozesse.entpacken(ordner.filePath(QStringLiteral("fehlt.rar")), ziel));
}

} // namespace
