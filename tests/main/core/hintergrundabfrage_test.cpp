// A read beside the window: on a connection of its own in another thread, its rows handed back
// in the window's thread; a newer read drops the older, a failure comes as its text. A dropped
// read is stopped where it runs, not waited for.

#include "main/core/hintergrundabfrage.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/endlose_abfrage.h"
#include "tests/main/core/protokollzeilen.h"

#include <QThread>
#include <atomic>

namespace {

template<typename Art> class Hintergrundabfragetest : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        this->ausfuehren(tabellenbefehl(QStringLiteral("CREATE TABLE Zahlen (N INTEGER)")));
        for (int n = 1; n <= 3; ++n)
            this->ausfuehren(QStringLiteral("INSERT INTO Zahlen (N) VALUES (%1)").arg(n));
    }

    // Reads the sum of Zahlen above `ab`, noting the thread it ran in.
    static Public::Hintergrundabfrage::Leser summe(int ab, QThread **thread)
    {
        return [ab, thread](ado::Connection &verbindung) {
            *thread = QThread::currentThread();
            ado::Recordset r;
            r.Open(QStringLiteral("SELECT SUM(N) FROM Zahlen WHERE N > ?"), verbindung,
                   QVariantList {ab});
            return r;
        };
    }
};

TYPED_TEST_SUITE(Hintergrundabfragetest, Datenbankarten, Artname);

TYPED_TEST(Hintergrundabfragetest, LiestDanebenUndGibtNurDasLetzteZurueck)
{
    Public::Hintergrundabfrage leser;
    QThread *erster = nullptr, *zweiter = nullptr;
    QStringList angekommen;
    QThread *empfangen_in = nullptr;
    const auto empfang = [&](const ado::Recordset &r, const QString &fehler) {
        empfangen_in = QThread::currentThread();
        ado::Recordset z = r;
        angekommen << (fehler.isEmpty() ? z.Fields(0).Value().toString() : fehler);
    };
    leser.starten(this->summe(0, &erster), empfang);
    leser.starten(this->summe(1, &zweiter), empfang);
    EXPECT_TRUE(leser.laeuft());
    leser.abwarten();
    EXPECT_FALSE(leser.laeuft());
    // 2 + 3 only: the first read was dropped.
    EXPECT_EQ(angekommen, QStringList {QStringLiteral("5")});
    EXPECT_EQ(empfangen_in, QThread::currentThread());
    EXPECT_NE(zweiter, QThread::currentThread());

    leser.starten(
        [](ado::Connection &verbindung) {
            ado::Recordset r;
            r.Open(QStringLiteral("SELECT N FROM Fehlt"), verbindung, QVariantList {});
            return r;
        },
        empfang);
    leser.abwarten();
    ASSERT_EQ(angekommen.size(), 2);
    EXPECT_FALSE(angekommen.last().isEmpty());
    EXPECT_NE(angekommen.last(), QStringLiteral("5"));

    // Dropped, and gone before its rows came: nothing arrives.
    {
        Public::Hintergrundabfrage kurz;
        kurz.starten(this->summe(0, &erster), empfang);
    }
    leser.starten(this->summe(2, &zweiter), empfang);
    leser.verwerfen();
    QCoreApplication::processEvents();
    QThread::msleep(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(angekommen.size(), 2);
}

// A read that follows the one before within the pause (a text typed key by key) waits out the
// pause before it reads, and one dropped meanwhile never reads; after the pause a read begins
// at once, without the window's turn.
TYPED_TEST(Hintergrundabfragetest, KurzNacheinanderGestartetLiestNurDerLetzte)
{
    Public::Hintergrundabfrage leser;
    QThread *erster = nullptr, *zweiter = nullptr, *dritter = nullptr;
    QStringList angekommen;
    const auto empfang = [&](const ado::Recordset &r, const QString &fehler) {
        ado::Recordset z = r;
        angekommen << (fehler.isEmpty() ? z.Fields(0).Value().toString() : fehler);
    };
    leser.starten(this->summe(0, &erster), empfang);
    leser.starten(this->summe(1, &zweiter), empfang);
    leser.starten(this->summe(2, &dritter), empfang);
    QThread::msleep(2 * Public::Hintergrundabfrage::pause_ms);
    EXPECT_EQ(dritter, nullptr) << "vor der Pause gelesen";
    leser.abwarten();
    EXPECT_EQ(zweiter, nullptr);
    EXPECT_NE(dritter, nullptr);
    EXPECT_EQ(angekommen, QStringList {QStringLiteral("3")});

    QThread::msleep(Public::Hintergrundabfrage::pause_ms + 50);
    std::atomic<bool> gelesen {false};
    leser.starten(
        [&](ado::Connection &verbindung) {
            gelesen = true;
            return ado::Recordset(this->summe(0, &erster)(verbindung));
        },
        empfang);
    for (int i = 0; i < 500 && !gelesen; ++i)
        QThread::msleep(10);
    EXPECT_TRUE(gelesen);
    leser.abwarten();
    EXPECT_EQ(angekommen, (QStringList {QStringLiteral("3"), QStringLiteral("6")}));
}

// Dropped, or its reader gone: the running read is stopped, logged as such, and gives nothing;
// the reader's next read comes as before.
TYPED_TEST(Hintergrundabfragetest, VerworfeneAbfrageWirdAngehalten)
{
    for (const bool zerstoert : {false, true}) {
        SCOPED_TRACE(zerstoert ? "Leser zerstoert" : "verworfen");
        Protokollzeilen protokoll;
        std::atomic<int> begonnen {0};
        std::atomic<long> ende {-1};
        int angekommen = 0;
        QStringList danach;
        {
            Public::Hintergrundabfrage leser;
            leser.starten(endlose_abfrage(TypeParam::brauchtServer, begonnen, ende),
                          [&](const ado::Recordset &, const QString &) { ++angekommen; });
            while (begonnen == 0)
                QThread::yieldCurrentThread();
            if (!zerstoert) {
                leser.verwerfen();
                EXPECT_FALSE(leser.laeuft());
                QThread *thread = nullptr;
                leser.starten(
                    this->summe(1, &thread), [&](const ado::Recordset &r, const QString &fehler) {
                        ado::Recordset z = r;
                        danach << (fehler.isEmpty() ? z.Fields(0).Value().toString() : fehler);
                    });
                leser.abwarten();
            }
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(ende, ado::hr::OperationCancelled);
        EXPECT_EQ(angekommen, 0);
        EXPECT_EQ(danach, zerstoert ? QStringList() : QStringList {QStringLiteral("5")});
        EXPECT_EQ(protokoll.zeilen(),
                  QStringList {QStringLiteral("info: Hintergrundabfrage abgebrochen")});
    }
}

} // namespace
