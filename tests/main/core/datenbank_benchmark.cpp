// The runners on both kinds: one value per call (a connection opened and closed each time, the
// session coming from the pool) and a walk of 1000 rows in slot 1. The MariaDB cases run when
// VEXA_TEST_MARIADB names the test server (tools/mariadb-test.sh).

#include "main/core/datenbank.h"
#include "main/core/verbindung.h"
#include "platform/ado/jet/jet_engine.h"
#include "platform/ado/odbc/odbc_engine.h"
#include "tests/main/core/benchmark_datenbanken.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>

namespace {

// The single-value benchmark reads ID 500 and the walk reports its throughput with this count, so
// a smaller table than 500 rows would leave the first without a hit.
constexpr int zeilen = 1000;

void tabelle_fuellen(const QString &anlegen)
{
    Public::Datenbank_schreiben(anlegen);
    // Opened after the CREATE TABLE because MySQL commits implicitly at such a statement, which
    // would end a transaction begun earlier.
    ado::Transaktion t(Public::ist_mysql() ? Public::mysql_verbindungstext() : Public::DB_Pfad);
    // The row with i = 499 gets Wert 249.5 and the name "Artikel 499"; with numbering from 1 it
    // holds ID 500, the row BM_Datenbank_Abfrage asks for.
    for (int i = 0; i < zeilen; ++i)
        Public::Datenbank_schreiben(QStringLiteral("INSERT INTO Lager (Wert, Name) VALUES (?, ?)"),
                                    {i * 0.5, QStringLiteral("Artikel %1").arg(i)});
    t.Commit();
}

void lager_anlegen(bool mysql)
{
    tabelle_fuellen(mysql ? QStringLiteral("CREATE TABLE Lager (ID INT AUTO_INCREMENT PRIMARY KEY, "
                                           "Wert DECIMAL(12,4), Name VARCHAR(50))")
                          : QStringLiteral("CREATE TABLE Lager (ID AUTOINCREMENT, Wert "
                                           "DECIMAL(12,4), Name Text(50))"));
}

using Jet = bench::Jet<lager_anlegen>;
using MariaDb = bench::MariaDb<lager_anlegen>;

template<typename Art> void BM_Datenbank_Abfrage(benchmark::State &state)
{
    // Constructed ahead of the loop, so setting up and filling the table is not part of the
    // measured time.
    Art db;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Public::Datenbank_Abfrage(QStringLiteral("SELECT Name FROM Lager WHERE ID = 500")));
}

template<typename Art> void BM_Multi_Abfrage_1000(benchmark::State &state)
{
    Art db;
    // Summed over the whole run and handed to DoNotOptimize, so the compiler cannot drop the reads
    // of the field values.
    double summe = 0;
    for (auto _ : state) {
        QString sql = QStringLiteral("SELECT ID, Wert, Name FROM Lager ORDER BY ID");
        Public::Datenbank_Multi_Abfrage(sql);
        auto &rs = Public::Multi_Abfrage_Recordset;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            summe += rs.Fields(QStringLiteral("Wert")).Value().toDouble();
    }
    benchmark::DoNotOptimize(summe);
    // Each iteration walks 1000 rows, so the reported items per second are rows, not queries.
    state.SetItemsProcessed(state.iterations() * zeilen);
}

bool mitMariaDb()
{
    return !qEnvironmentVariable("VEXA_TEST_MARIADB").isEmpty();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Programmumgebung umgebung(argc, argv);

    // Wall-clock time is measured, since waiting for a file or a server costs this process hardly
    // any CPU time.
    benchmark::RegisterBenchmark("Datenbank_Abfrage/Jet", BM_Datenbank_Abfrage<Jet>)->UseRealTime();
    benchmark::RegisterBenchmark("Datenbank_Multi_Abfrage_1000/Jet", BM_Multi_Abfrage_1000<Jet>)
        ->UseRealTime();
    if (mitMariaDb()) {
        benchmark::RegisterBenchmark("Datenbank_Abfrage/MariaDB", BM_Datenbank_Abfrage<MariaDb>)
            ->UseRealTime();
        benchmark::RegisterBenchmark("Datenbank_Multi_Abfrage_1000/MariaDB",
                                     BM_Multi_Abfrage_1000<MariaDb>)
            ->UseRealTime();
    }
    // RunSpecifiedBenchmarks runs what is registered by then, so the registrations stand before
    // it.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
