// TOTAL of a counter sale of 20 article lines of the generated shop (each sale 20 others, spread
// over the whole catalogue), each from its store: customer, numbers, invoice and
// delivery-note heads, lines, relative stock with its log rows and the last prices, in one
// transaction, then the sale's table dropped (verkauf::verkauf_abschliessen), with the statements
// one TOTAL sends to the server ("Rundreisen"). Opening the sale and entering its lines is neither
// timed nor counted. The MariaDB case runs when VEXA_TEST_MARIADB names the test server
// (tools/mariadb-test.sh).

#include "main/core/datenbank.h"
#include "main/sales/verkauf_buchung.h"
#include "main/sales/verkauf_tmp.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/main/core/benchmark_laden.h"
#include "tests/support/datengenerator.h"

#include <benchmark/benchmark.h>
#include <optional>

namespace {

constexpr int zeilenzahl = 20;
// The shop of the till's benchmarks: 100 000 unless VEXA_BENCH_ARTIKEL names another size.
const int artikelzahl = datengenerator::artikel_aus_umgebung();
// Sales of different articles follow each other; after these the first come again.
constexpr int verkaeufe = 200;

void anlegen(bool)
{
    datengenerator::erzeugen_geteilt(datengenerator::nur_artikel(artikelzahl), 1);
    bench::laden_anlegen(0);
}

QString offener_verkauf(const bench::Verkaufsartikel *artikel)
{
    const QString tabelle = verkauf::tmp_tabelle_anlegen().value_or(QString());
    if (tabelle.isEmpty())
        return tabelle;
    const auto geld = [](const char *t) {
        return text::Currency::fromText(QString::fromLatin1(t)).value();
    };
    for (int i = 0; i < zeilenzahl; ++i) {
        verkauf::TmpZeile z;
        z.art_id = qint32(artikel[i].id);
        z.bezeichnung = artikel[i].bezeichnung;
        z.menge = geld("2");
        z.vk = geld("2.52");
        z.vk_brutto = geld("3");
        z.vk_gesamt = geld("6");
        z.vk_gesamt_netto = geld("5.04");
        z.mwst = geld("0.96");
        z.mwst_satz = geld("19");
        z.lagerort = artikel[i].lager;
        verkauf::zeile_einfuegen(tabelle, z);
    }
    return tabelle;
}

void buchen(benchmark::State &state)
{
    const std::vector<bench::Verkaufsartikel> artikel =
        bench::verteilte_artikel(verkaeufe * zeilenzahl, artikelzahl);
    quint64 rundreisen = 0;
    std::size_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        verkauf::Verkaufsabschluss a;
        a.tmp_tabelle = offener_verkauf(&artikel[(n++ % verkaeufe) * zeilenzahl]);
        a.kunden_id = 2;
        a.mandant = 1;
        a.bestandspflege = true;
        a.preise_merken = true;
        state.ResumeTiming();
        const quint64 vorher = ado::odbc::roundTrips();
        const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(a);
        rundreisen += ado::odbc::roundTrips() - vorher;
        if (e.ausgang != verkauf::Abschlussergebnis::Ausgang::gebucht) {
            state.SkipWithError("Der Verkauf wurde nicht gebucht.");
            break;
        }
    }
    state.counters["Zeilen"] = zeilenzahl;
    // 0 on the embedded kind: every case of a program carries the same counters.
    if (state.iterations() > 0)
        state.counters["Rundreisen"] = double(rundreisen) / double(state.iterations());
}

} // namespace

int main(int argc, char **argv)
{
    bench::Programmumgebung umgebung(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::BeideArten arten(anlegen);
    for (benchmark::internal::Benchmark *b : arten.registrieren(
             bench::mit_umfang(QStringLiteral("Lagerverkauf/TOTAL20"), artikelzahl), buchen))
        b->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
