// Scan to visible line on the till, over the generated shop (100 000 articles,
// tests/support/datengenerator.h): the scanner's bytes are read into a code, handed to the till
// as the main window's dispatch does, looked up, committed, and the grid is painted. The sale
// holds 1 or 100 lines before the scan (the scanned line is taken off again outside the timing),
// so the figure shows whether a scan costs more in a long sale; between two scans the till is back
// in the event loop, as in the running program. Beside the times of the runs,
// each run reports the median and the 99th percentile of its single scans (counters "Median_ms"
// and "p99_ms"): a till is judged by its slow scans too; "Malen_ms" is the median of the grid's
// painting within each scan. The MariaDB cases run when
// VEXA_TEST_MARIADB names the test server (tools/mariadb-test.sh).

#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/shell/scanner.h"
#include "main/till/Kasse.h"
#include "main/till/kasse_umgebung.h"
#include "platform/forms/forms.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/support/datengenerator.h"

#include <QCoreApplication>
#include <QTableView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>
#include <vector>

namespace {

// 100 000 unless VEXA_BENCH_ARTIKEL names another size.
const int artikelzahl = datengenerator::artikel_aus_umgebung();

// The articles (the article window's benchmark has the same shop), then the till's tables.
void anlegen(bool)
{
    datengenerator::erzeugen_geteilt(datengenerator::nur_artikel(artikelzahl), 1);
    for (const auto *tabellen : {&pruef_DB_Artikelverwaltung::tabellen(),
                                 &pruef_DB_Artikel_Lager::tabellen(), &pruef_DB_Kunden::tabellen(),
                                 &pruef_DB_Verkauf::tabellen(), &pruef_DB_Rechnung::tabellen()})
        schema::tabellen_pruefen(*tabellen);
}

// The EANs the scans cycle through, spread over the whole table.
QStringList eans()
{
    QStringList liste;
    for (int i = 0; i < 50; ++i)
        liste << Public::Datenbank_Abfrage(
            QStringLiteral("SELECT EAN FROM Artikel WHERE Artikel_Nr = ?"),
            {datengenerator::artikel_nr((i * 1997) % artikelzahl)});
    return liste;
}

// The p-th percentile of the values (nearest rank); sorts them.
double perzentil(std::vector<double> &werte, int p)
{
    std::sort(werte.begin(), werte.end());
    const std::size_t rang = (werte.size() * std::size_t(p) + 99) / 100;
    return werte[std::max<std::size_t>(rang, 1) - 1];
}

void scannen(benchmark::State &state)
{
    const QStringList codes = eans();
    Kasse *kasse = forms::instance<Kasse>();
    kasse->resize(990, 560);
    kasse->Show();
    shell::Scannerleser leser;
    QObject::connect(&leser, &shell::Scannerleser::code, kasse,
                     [kasse](const QString &code) { Public::scanner_code_zustellen(code, kasse); });
    // The sale's lines before the scan.
    const int vorher = static_cast<int>(state.range(0));
    for (int i = 0; kasse->artikelposition() - 1 < vorher; ++i)
        leser.daten(codes.at(i % codes.size()).toLatin1() + "\r\n");
    QCoreApplication::processEvents();
    QWidget *raster = kasse->MSHFlexGrid1->view()->viewport();
    int n = 0;
    std::vector<double> scans; // milliseconds of each scan
    std::vector<double> malen; // of that, the grid's painting after the line is in
    for (auto _ : state) {
        const int position = kasse->artikelposition();
        const auto anfang = std::chrono::steady_clock::now();
        leser.daten(codes.at(n++ % codes.size()).toLatin1() + "\r\n");
        const auto gebucht = std::chrono::steady_clock::now();
        raster->repaint();
        const auto gemalt = std::chrono::steady_clock::now();
        scans.push_back(std::chrono::duration<double, std::milli>(gemalt - anfang).count());
        malen.push_back(std::chrono::duration<double, std::milli>(gemalt - gebucht).count());
        state.PauseTiming();
        if (kasse->artikelposition() != position + 1) {
            state.SkipWithError("Die Zeile wurde nicht übernommen.");
            break;
        }
        kasse->position_loeschen(position);
        // Back in the event loop between two scans, as in the running program: what the scan
        // posted (updates, deferred deletions) does not pile up into the later scans.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["Zeilen"] = double(kasse->artikelposition() - 1);
    if (!scans.empty()) {
        state.counters["Median_ms"] = perzentil(scans, 50);
        state.counters["p99_ms"] = perzentil(scans, 99);
        state.counters["Malen_ms"] = perzentil(malen, 50);
    }
    kasse->Unload();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Programmumgebung umgebung(argc, argv);
    forms::setUpApplication();
    benchmark::Initialize(&argc, argv);
    kasse::kasse_einrichten();
    bench::BeideArten arten(anlegen);
    for (benchmark::internal::Benchmark *b :
         arten.registrieren(bench::mit_umfang(QStringLiteral("Kasse/Scan"), artikelzahl), scannen))
        b->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
