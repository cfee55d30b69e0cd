#include "main/core/datenbank.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/support/helferprozess.h"

#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace endesignal_test {

template<typename Art> class Endesignal : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        this->anlegen(QStringLiteral("CREATE TABLE Probe (ID AUTOINCREMENT, Name Text(50))"));
    }
};
TYPED_TEST_SUITE(Endesignal, Datenbankarten, Artname);

// SIGTERM ends the program through its normal path (the close step, then what follows the event
// loop, exit code 0), only once the work under way is done: a transaction open when the signal
// came is committed first, a nested loop (a dialog) closes first.
TYPED_TEST(Endesignal, SigtermEndetNachDerLaufendenArbeit)
{
    const struct
    {
        const char *art;
        QStringList zeilen; // after "bereit"
    } faelle[] = {
        {"ruhe", {QStringLiteral("beenden"), QStringLiteral("ende")}},
        {"transaktion",
         {QStringLiteral("gebucht"), QStringLiteral("beenden"), QStringLiteral("ende")}},
        {"dialog",
         {QStringLiteral("dialog zu"), QStringLiteral("beenden"), QStringLiteral("ende")}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.art);
        QTemporaryDir ordner;
        const QString start = ordner.filePath(QStringLiteral("start"));
        bool bereit = false;
        const auto p = helferprozess::helfer_starten(QStringLiteral(VEXA_ENDESIGNAL_HELFER),
                                                     {QString::fromLatin1(f.art), start}, bereit);
        ASSERT_TRUE(bereit) << p->readAllStandardError().toStdString();
        ASSERT_EQ(::kill(pid_t(p->processId()), SIGTERM), 0);
        ASSERT_TRUE(QFile(start).open(QIODevice::WriteOnly));
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
                  f.zeilen);
    }
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Probe WHERE Name IN "
                                                       "('vorher', 'nachher')")),
              QStringLiteral("2"));
}

} // namespace endesignal_test
