// A report to PDF: one page (the sample with a few lines) and 20 pages (about 900 lines in
// groups of ten with sums), laid out, drawn and written.

#include "platform/forms/startup.h"
#include "tests/platform/report/beispielbericht.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void exportieren(benchmark::State &state, int zeilen, int erwarteteSeiten)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("bericht.pdf"));
    const ado::Recordset verkaeufe = beispiel::vieleVerkaeufe(zeilen);
    for (auto _ : state) {
        beispiel::DataReport_Beispiel bericht;
        bericht.setDataSource(verkaeufe);
        if (!bericht.ExportReport(datei) || bericht.pageCount() != erwarteteSeiten) {
            state.SkipWithError("unexpected page count");
            break;
        }
    }
    state.counters["Seiten"] = erwarteteSeiten;
}

void BM_EineSeite(benchmark::State &state)
{
    exportieren(state, 10, 1);
}
BENCHMARK(BM_EineSeite)->Unit(benchmark::kMillisecond);

void BM_ZwanzigSeiten(benchmark::State &state)
{
    exportieren(state, 900, 20);
}
BENCHMARK(BM_ZwanzigSeiten)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    forms::setUpApplication();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
