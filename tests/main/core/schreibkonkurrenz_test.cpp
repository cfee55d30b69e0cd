#include "main/core/datenbank.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/mehrprozess.h"
#include "tests/platform/ado/qt_print.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <thread>

using namespace Public;

namespace {

template<typename Art> class Schreibkonkurrenz : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        this->anlegen(QStringLiteral(
            "CREATE TABLE Schreibtest (ID AUTOINCREMENT, Prozess Integer, Runde Integer)"));
    }
};

TYPED_TEST_SUITE(Schreibkonkurrenz, Datenbankarten, Artname);

// Every workstation ended without an error, logged nothing and wrote its `runden` rows.
void alle_zeilen_da(const std::vector<Arbeitsplatzlauf> &laeufe, int runden)
{
    for (const Arbeitsplatzlauf &lauf : laeufe) {
        EXPECT_TRUE(lauf.ok) << lauf.fehler.toStdString();
        EXPECT_FALSE(QFile::exists(lauf.protokollordner + QStringLiteral("/fehlerprotokoll.txt")));
    }
    for (int p = 1; p <= int(laeufe.size()); ++p)
        EXPECT_EQ(Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Schreibtest WHERE "
                                                   "Prozess = ?"),
                                    {p}),
                  QString::number(runden))
            << "Arbeitsplatz " << p;
}

// Three workstations write the same database at once, by single statements and by transactions
// that read before they write: every row arrives, no statement fails for a lock, nothing is
// shown to the user and nothing is logged.
TYPED_TEST(Schreibkonkurrenz, DreiArbeitsplaetzeSchreibenOhneSperrfehler)
{
    constexpr int prozesse = 3;
    constexpr int runden = 50;
    QTemporaryDir ordner;
    const auto laeufe =
        arbeitsplaetze_laufen_lassen(QStringLiteral("schreiben"), prozesse, runden, ordner.path());
    alle_zeilen_da(laeufe, runden);
}

// A workstation that dies while it holds its write (the file's queue and its lock on the embedded
// kind, a transaction on the server), and one killed while it waits behind it, keep no other
// waiting: the others write all their rows, nothing of the dead ones stays.
TYPED_TEST(Schreibkonkurrenz, AbgestuerzteArbeitsplaetzeHaltenDieAnderenNichtAuf)
{
    constexpr int prozesse = 3;
    constexpr int runden = 20;
    QTemporaryDir ordner;
    const QString start = ordner.filePath(QStringLiteral("start_haltende"));
    QFile(start).open(QIODevice::WriteOnly);
    const auto haltender = [&](int prozess) {
        auto p = arbeitsplatz_starten(QStringLiteral("halten"), 1, prozess, start,
                                      ordner.filePath(QStringLiteral("halter%1").arg(prozess)));
        EXPECT_TRUE(zeile_abwarten(*p)); // "bereit"
        p->readLine();
        return p;
    };
    const auto haelt = haltender(91);
    ASSERT_TRUE(zeile_abwarten(*haelt));
    EXPECT_EQ(haelt->readLine().trimmed(), QByteArray("haelt"));
    const auto wartet = haltender(92); // behind the first on the embedded kind
    const qint64 haelt_pid = haelt->processId();
    const qint64 wartet_pid = wartet->processId();
    // Once the workstations have begun and wait: first the waiting one goes, then the holder.
    std::thread abstuerzen([&] {
        while (!QFile::exists(ordner.filePath(QStringLiteral("start"))))
            QThread::msleep(5);
        QThread::msleep(300);
        ::kill(pid_t(wartet_pid), SIGKILL);
        QThread::msleep(200);
        ::kill(pid_t(haelt_pid), SIGKILL);
    });
    const auto laeufe =
        arbeitsplaetze_laufen_lassen(QStringLiteral("schreiben"), prozesse, runden, ordner.path());
    abstuerzen.join();
    haelt->waitForFinished(-1);
    wartet->waitForFinished(-1);
    alle_zeilen_da(laeufe, runden);
    EXPECT_EQ(Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Schreibtest WHERE Prozess "
                                               "> ?"),
                                {prozesse}),
              QStringLiteral("0"));
}

} // namespace
