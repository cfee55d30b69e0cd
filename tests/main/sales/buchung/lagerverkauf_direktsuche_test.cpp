#include "main/core/fehlerprotokoll.h"
#include "main/sales/lagerverkauf_direktsuche.h"
#include "platform/ado/odbc/odbc_engine.h"
#include "platform/ado/wait_bound.h"
#include "tests/main/sales/buchung/buchung_fixture.h"
#include "tests/support/wartegrenze.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <sqlite3.h>

namespace buchungstest {

using lagerverkauf::Direkttreffer;

template<typename Art> class Direktsuche : public Ladendaten<Art>
{
protected:
    void daten_anlegen() override
    {
        Ladendaten<Art>::daten_anlegen();
        // Cola by its number or its EAN, Heft by its number; Deckel and Set share one EAN.
        for (const auto &[id, nr, ean] : {std::tuple {this->cola, "AR-1", "4006381333931"},
                                          std::tuple {this->heft, "4711", "4000000000017"},
                                          std::tuple {this->teil, "AR-3", "4000000000024"},
                                          std::tuple {this->set, "AR-4", "4000000000024"}})
            this->ausfuehren(QStringLiteral("UPDATE Artikel SET Artikel_Nr = '%1', EAN = '%2' "
                                            "WHERE ID = %3")
                                 .arg(QString::fromLatin1(nr), QString::fromLatin1(ean))
                                 .arg(id));
    }
};
TYPED_TEST_SUITE(Direktsuche, Datenbankarten, Artname);

// The number first, then the EAN; a code several articles share goes to the search window.
TYPED_TEST(Direktsuche, NummerVorEan)
{
    const std::pair<const char *, Direkttreffer> faelle[] = {
        {"AR-1", Direkttreffer::artikel_nr}, {"4006381333931", Direkttreffer::ean},
        {"4711", Direkttreffer::artikel_nr}, {"4000000000024", Direkttreffer::mehrere},
        {"AR-%", Direkttreffer::mehrere},    {"4999999999999", Direkttreffer::keiner},
        {"", Direkttreffer::keiner},
    };
    for (const auto &[code, treffer] : faelle) {
        SCOPED_TRACE(code);
        EXPECT_EQ(lagerverkauf::direkt_finden(QString::fromLatin1(code)), treffer);
    }
}

// Another program holds the embedded database file locked even for reading (the bound made
// small here): the look-up fails at the bound with the cause the till names for a scan; once
// the lock is gone the code is found.
TYPED_TEST(Direktsuche, GesperrteDateiInnerhalbDerGrenze)
{
    if (Public::ist_mysql())
        GTEST_SKIP() << "eine Dateisperre gibt es nur bei der eingebetteten Datenbank";
    {
        sqlite3 *andere = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(Public::DB_Pfad).constData(), &andere), SQLITE_OK);
        const auto schliessen = qScopeGuard([andere] { sqlite3_close(andere); });
        ASSERT_EQ(sqlite3_exec(andere, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        const ado::WaitBound kurz(std::chrono::milliseconds(300));
        try {
            lagerverkauf::direkt_finden(QStringLiteral("AR-1"));
            ADD_FAILURE() << "gefunden trotz Sperre";
        } catch (const ado::Error &fehler) {
            EXPECT_EQ(Public::scan_suche_fehlgeschlagen_text(Public::fehlerursache(fehler)),
                      QStringLiteral("Der Artikel konnte nicht gesucht werden. Es wurde keine "
                                     "Zeile übernommen. Ein anderer Arbeitsplatz hält die "
                                     "benötigten Daten zu lange gesperrt. Bitte warten Sie einen "
                                     "Moment und versuchen Sie es dann erneut."));
        }
    }
    EXPECT_EQ(lagerverkauf::direkt_finden(QStringLiteral("AR-1")), Direkttreffer::artikel_nr);
}

// Another workstation holds the article's row locked inside its booking: the look-up reads what
// is committed and finds it at once. A server that stops answering (stopped, its connection kept
// open) holds it no longer than a booking, the windows painted meanwhile, and the cause is the
// one the till names; once the server goes on, the code is found.
TYPED_TEST(Direktsuche, ServerGesperrtOderAngehaltenInnerhalbDerGrenze)
{
    if (!Public::ist_mysql())
        GTEST_SKIP() << "nur über ein Netz";
    {
        const auto andere =
            ado::odbc::open(ado::sessionTarget({}, Public::mysql_verbindungstext(), {}).odbc);
        andere->beginTransaction();
        andere->execute(QStringLiteral("UPDATE Artikel SET Bestand = Bestand WHERE ID = ?"),
                        {this->cola}, nullptr);
        QElapsedTimer uhr;
        uhr.start();
        EXPECT_EQ(lagerverkauf::direkt_finden(QStringLiteral("AR-1")), Direkttreffer::artikel_nr);
        EXPECT_LT(uhr.elapsed(), std::chrono::milliseconds(Public::buchung_wartegrenze).count());
        andere->rollback();
    }
    UeberProxy netz;
    ASSERT_EQ(lagerverkauf::direkt_finden(QStringLiteral("AR-1")), Direkttreffer::artikel_nr);
    netz.proxy.anhalten();
    const Tickzaehler tick;
    QElapsedTimer uhr;
    uhr.start();
    std::optional<ado::Error> fehler;
    try {
        lagerverkauf::direkt_finden(QStringLiteral("AR-1"));
    } catch (const ado::Error &e) {
        fehler = e;
    }
    const qint64 gedauert = uhr.elapsed();
    netz.proxy.weiter();
    ASSERT_TRUE(fehler.has_value());
    EXPECT_LT(gedauert, grenze_mit_rand_ms);
    EXPECT_TRUE(Tickzaehler::oft_genug(gedauert)) << Tickzaehler::ticks << " in " << gedauert;
    EXPECT_EQ(Public::scan_suche_fehlgeschlagen_text(Public::fehlerursache(*fehler)),
              QStringLiteral("Der Artikel konnte nicht gesucht werden. Es wurde keine Zeile "
                             "übernommen. Der Datenbankserver ist nicht erreichbar oder antwortet "
                             "nicht. Bitte prüfen Sie die Netzwerkverbindung zum Server oder "
                             "warten Sie, bis er wieder erreichbar ist, und versuchen Sie es dann "
                             "erneut."));
    EXPECT_EQ(lagerverkauf::direkt_finden(QStringLiteral("AR-1")), Direkttreffer::artikel_nr);
}

} // namespace buchungstest
