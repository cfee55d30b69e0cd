// A bulk price change of the article window over 10 000 listed articles (the generated shop,
// tests/support/datengenerator.h): 5 % on the net price with the gross price following, one log
// row per article and price, all in one transaction. The MariaDB case runs when
// VEXA_TEST_MARIADB names the test server (tools/mariadb-test.sh).

#include "main/articles/artikelliste.h"
#include "main/articles/massenaenderung.h"
#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/support/datengenerator.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int artikelzahl = 10000;

void artikel_anlegen(bool)
{
    datengenerator::erzeugen(datengenerator::nur_artikel(artikelzahl, 0), 42);
}

using Jet = bench::Jet<artikel_anlegen>;
using MariaDb = bench::MariaDb<artikel_anlegen>;
// Made once per kind for every repetition: the change raises the same prices again each time.
bench::Wechseldatenbank<artikel_anlegen, bench::KeineWerte> datenbanken;

template<typename Art> void BM_Preisaenderung_10000(benchmark::State &state)
{
    datenbanken.bereitstellen<Art>();
    // The article window's list as it opens: every article.
    const artikel::Artikelauswahl alle =
        artikel::artikelliste_abfrage(artikel::Listensteuerung {}, artikel::aktuelle_datenbankart())
            .SQL_Bedingung_Artikelliste;
    artikel::Massenaenderung m(artikel::gelistete_ids(alle), artikel::aktuelle_datenbankart());
    if (m.ids().size() != artikelzahl) {
        state.SkipWithError("falsche Artikelzahl");
        return;
    }
    for (auto _ : state) {
        if (m.preise_aendern(QStringLiteral("VK"), QStringLiteral("VK"), artikel::Preisart::prozent,
                             5)
            != artikel::Massenergebnis::ausgefuehrt) {
            state.SkipWithError("Preisänderung fehlgeschlagen");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * artikelzahl);
}

} // namespace

int main(int argc, char **argv)
{
    bench::Programmumgebung umgebung(argc, argv);
    Hauptfenster::lbl_Mitarbeiter_Name = QStringLiteral("Benchmark");

    benchmark::RegisterBenchmark("Preisaenderung_10000/Jet", BM_Preisaenderung_10000<Jet>)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(2)
        ->Repetitions(3);
    if (!qEnvironmentVariable("VEXA_TEST_MARIADB").isEmpty())
        benchmark::RegisterBenchmark("Preisaenderung_10000/MariaDb",
                                     BM_Preisaenderung_10000<MariaDb>)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2)
            ->Repetitions(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    datenbanken.freigeben();
    return 0;
}
