// Processing a stock count of 5 000 articles: the comparison lists, the result tables from the
// count lines, then every difference corrected in the stock with its log row
// (inventur::zaehllisten_verarbeiten and inventur::alle_korrigieren). Six in ten articles are
// counted off their stock. The MariaDB case runs when VEXA_TEST_MARIADB names the test server
// (tools/mariadb-test.sh).

#include "main/core/datenbank.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/stock/inventur_daten.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/support/datengenerator.h"

#include <benchmark/benchmark.h>
#include <optional>

namespace inventur_benchmark {

// Not the full shop's 100 000: one run there took the better part of a minute on each kind, one of
// 20 000 still half a minute on MariaDB, and no goal case is here.
constexpr int artikelzahl = 5000;

void anlegen(bool)
{
    datengenerator::erzeugen(datengenerator::nur_artikel(artikelzahl, 0), 7);
    for (const auto *tabellen :
         {&pruef_DB_Artikelverwaltung::tabellen(), &pruef_DB_Artikel_Lager::tabellen(),
          &pruef_DB_Inventur::tabellen()})
        schema::tabellen_pruefen(*tabellen);
    Public::Datenbank_schreiben(QStringLiteral("UPDATE Artikel SET Bestand = 10"));
}

// An inventory whose one list counts every article, four in ten right.
qint64 zaehlung_vorbereiten()
{
    const inventur::Schritt s = inventur::inventur_beginnen({});
    if (!s.ok())
        return 0;
    Public::Datenbank_schreiben(QStringLiteral("INSERT INTO Inventur (Liste_Nr, Inventur_Nr, "
                                               "Art_ID, EAN, Artikel_Nr, Menge) SELECT ?, ?, ID, "
                                               "EAN, Artikel_Nr, Bestand FROM Artikel"),
                                {s.liste, s.inventur});
    Public::Datenbank_schreiben(QStringLiteral("UPDATE Inventur SET Menge = 7 WHERE Artikel_Nr "
                                               "LIKE '%1' OR Artikel_Nr LIKE '%2' OR Artikel_Nr "
                                               "LIKE '%3' OR Artikel_Nr LIKE '%4' OR Artikel_Nr "
                                               "LIKE '%5' OR Artikel_Nr LIKE '%6'"));
    inventur::zaehlliste_abschliessen(s.liste);
    return s.inventur;
}

void verarbeiten(benchmark::State &state)
{
    qint64 gebucht = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const qint64 n = zaehlung_vorbereiten();
        state.ResumeTiming();
        // The comparison the window shows before processing: both lists read whole.
        for (const QString &sql :
             {inventur::vergleich_sql({}, n, false), inventur::vergleich_zuviel_sql({}, n)}) {
            ado::Connection c;
            Public::verbindung_oeffnen(c, true);
            benchmark::DoNotOptimize(c.Execute(sql).RecordCount());
        }
        if (n <= 0
            || inventur::zaehllisten_verarbeiten(n, {}).art
                != inventur::Verarbeitung::Art::verarbeitet) {
            state.SkipWithError("Die Zähllisten wurden nicht verarbeitet.");
            break;
        }
        const inventur::Korrekturlauf lauf =
            inventur::alle_korrigieren(n, QStringLiteral("Fehlbestand"), true);
        if (!lauf.ok) {
            state.SkipWithError("Die Differenzen wurden nicht korrigiert.");
            break;
        }
        gebucht = lauf.gebucht;
        state.PauseTiming();
        inventur::inventur_abschliessen({});
        inventur::inventur_loeschen(n);
        Public::Datenbank_schreiben(QStringLiteral("UPDATE Artikel SET Bestand = 10"));
        Public::Datenbank_schreiben(QStringLiteral("DELETE FROM Bestandsaenderungen"));
        state.ResumeTiming();
    }
    state.counters["Artikel"] = artikelzahl;
    state.counters["gebucht"] = static_cast<double>(gebucht);
}

} // namespace inventur_benchmark

int main(int argc, char **argv)
{
    using namespace inventur_benchmark;
    bench::Programmumgebung umgebung(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::BeideArten arten(anlegen);
    for (benchmark::internal::Benchmark *b : arten.registrieren(
             QStringLiteral("Inventur/Verarbeitung%1").arg(artikelzahl), verarbeiten))
        b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
