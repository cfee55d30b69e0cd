#include "launcher/prozesse.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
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
    ASSERT_TRUE(QFile::copy(sleep, hier));
    ASSERT_TRUE(QFile::copy(sleep, dort));
    QProcess hierLaeuft;
    QProcess dortLaeuft;
    hierLaeuft.start(hier, {QStringLiteral("30")});
    dortLaeuft.start(dort, {QStringLiteral("30")});
    ASSERT_TRUE(hierLaeuft.waitForStarted());
    ASSERT_TRUE(dortLaeuft.waitForStarted());

    neulader::SystemProzesse().beenden(hier);

    EXPECT_TRUE(hierLaeuft.waitForFinished(3000));
    EXPECT_EQ(dortLaeuft.state(), QProcess::Running);
    dortLaeuft.kill();
    dortLaeuft.waitForFinished(3000);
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
    datei.close();
    QProcess packen;
    packen.setWorkingDirectory(ordner.filePath(QStringLiteral("quelle")));
    packen.start(packer,
                 {QStringLiteral("a"), QStringLiteral("-tzip"),
                  ordner.filePath(QStringLiteral("paket.rar")), QStringLiteral("sub")});
    ASSERT_TRUE(packen.waitForFinished(30000));
    ASSERT_EQ(packen.exitCode(), 0);
    const QString ziel = ordner.filePath(QStringLiteral("ziel"));
    ASSERT_TRUE(QDir().mkpath(ziel));

    EXPECT_TRUE(prozesse.entpacken(ordner.filePath(QStringLiteral("paket.rar")), ziel));

    QFile ergebnis(ziel + QStringLiteral("/inhalt.so"));
    ASSERT_TRUE(ergebnis.open(QIODevice::ReadOnly));
    EXPECT_EQ(ergebnis.readAll(), "inhalt");
    EXPECT_FALSE(prozesse.entpacken(ordner.filePath(QStringLiteral("fehlt.rar")), ziel));
}

} // namespace
