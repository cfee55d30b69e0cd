// Filling a flex grid of 10 000 rows and 10 columns: cell by cell through TextMatrix, as the
// windows fill their grids, and at once from a result set of the same size.

#include "platform/ado/recordset.h"
#include "platform/forms/flexgrid.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// These count the data cells alone. Both benchmarks also have a fixed row and column, so data
// indices run from 1 to 10000 and from 1 to 10.
constexpr int zeilen = 10000;
constexpr int spalten = 10;

// BM_TextMatrix calls this inside its timed loop, so building the strings is part of its figure;
// BM_DataSource has its texts ready before timing starts.
QString zelle(int zeile, int spalte)
{
    return QStringLiteral("Wert %1/%2").arg(zeile).arg(spalte);
}

void BM_TextMatrix(benchmark::State &state)
{
    for (auto _ : state) {
        forms::FlexGrid grid;
        grid.resize(800, 600);
        grid.show();
        // One more than the data size, because row 0 and column 0 are fixed; without it the last
        // index in the loops below would be out of range.
        grid.setCols(spalten + 1);
        grid.setRows(zeilen + 1);
        for (int r = 1; r <= zeilen; ++r)
            for (int c = 1; c <= spalten; ++c)
                grid.setTextMatrix(r, c, zelle(r, c));
        benchmark::DoNotOptimize(grid.TextMatrix(zeilen, spalten));
    }
    // An item is one cell, 100 000 per iteration, so the two benchmarks' rates compare directly.
    state.SetItemsProcessed(state.iterations() * zeilen * spalten);
}

ado::Recordset ergebnis()
{
    ado::ResultTable t;
    for (int c = 1; c <= spalten; ++c)
        t.columns.append(ado::ColumnInfo {QStringLiteral("Feld%1").arg(c)});
    t.rows.reserve(zeilen);
    for (int r = 1; r <= zeilen; ++r) {
        QVector<QVariant> zeile;
        for (int c = 1; c <= spalten; ++c)
            zeile.append(zelle(r, c));
        t.rows.append(zeile);
    }
    return ado::Recordset::fromResult(t);
}

void BM_DataSource(benchmark::State &state)
{
    // Built once outside the loop, so the timing covers creating, showing and filling the grid but
    // not making the result.
    const ado::Recordset rs = ergebnis();
    for (auto _ : state) {
        forms::FlexGrid grid;
        grid.resize(800, 600);
        grid.show();
        grid.setDataSource(rs);
        benchmark::DoNotOptimize(grid.TextMatrix(zeilen, spalten));
    }
    state.SetItemsProcessed(state.iterations() * zeilen * spalten);
}

} // namespace

int main(int argc, char **argv)
{
    // Must run before QApplication is constructed, since Qt picks its platform plugin there. A
    // value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("FlexGrid_TextMatrix_10000x10", BM_TextMatrix)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FlexGrid_DataSource_10000x10", BM_DataSource)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
