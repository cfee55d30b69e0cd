// The bytes of a 20-line receipt for the serial receipt printer, up to the moment they are handed
// to the port: set-up, text in the code page, feed and cut (geraete::bon_schreibvorgaenge).

#include "main/till/geraete_befehle.h"

#include <benchmark/benchmark.h>

namespace {

QString bon(int zeilen)
{
    QString text = QStringLiteral("Muster Laden GmbH\r\nHauptstrasse 1, 12345 Musterstadt\r\n");
    for (int i = 1; i <= zeilen; ++i)
        text += QStringLiteral("%1 x Artikel Nummer %2 Groesse M       %3,99 Euro\r\n")
                    .arg(i % 3 + 1)
                    .arg(1000 + i)
                    .arg(i);
    text += QStringLiteral("Summe                          123,45 Euro\r\n\r");
    return text;
}

void BM_BonSeriell(benchmark::State &state)
{
    const QString text = bon(20);
    const QString modelle[] = {QStringLiteral("TMU 950"), QStringLiteral("TMT 88")};
    for (auto _ : state) {
        for (const QString &modell : modelle) {
            auto schreiben = geraete::bon_schreibvorgaenge(modell, text);
            benchmark::DoNotOptimize(schreiben);
        }
    }
}
BENCHMARK(BM_BonSeriell)->Name("bon_seriell/20_zeilen/vexa")->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
