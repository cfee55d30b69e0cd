// Booking a till sale of 20 article lines of the generated shop (each sale 20 others, spread over
// the whole catalogue), each from its store, with its
// stock and stock-log rows, the heads, the numbers, the payment and the sale's key (looked up
// first, written with the sale), in one transaction (kasse::verkauf_buchen), with the statements
// one booking sends to the server ("Rundreisen"). The MariaDB case runs when VEXA_TEST_MARIADB
// names the test server (tools/mariadb-test.sh).

#include "main/core/datenbank.h"
#include "main/till/kasse_buchung.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/main/core/benchmark_laden.h"
#include "tests/support/datengenerator.h"

#include <benchmark/benchmark.h>
#include <optional>

namespace {

constexpr int zeilenzahl = 20;
// The shop around the sale's articles: 100 000 unless VEXA_BENCH_ARTIKEL names another size.
const int artikelzahl = datengenerator::artikel_aus_umgebung();

// Sales of different articles follow each other; after these the first come again.
constexpr int verkaeufe = 200;

// The shop of the till's other benchmark, then the tables and customers of the sales.
void anlegen(bool)
{
    datengenerator::erzeugen_geteilt(datengenerator::nur_artikel(artikelzahl), 1);
    bench::laden_anlegen(0);
}

kasse::Buchung verkauf(const bench::Verkaufsartikel *artikel)
{
    kasse::Buchung b;
    for (int i = 0; i < zeilenzahl; ++i) {
        const bench::Verkaufsartikel &a = artikel[i];
        kasse::Zeile z;
        z[kasse::sp_Artikel] = a.bezeichnung;
        z[kasse::sp_Artikel_ID] = QString::number(a.id);
        z[kasse::sp_Menge] = QStringLiteral("2");
        z[kasse::sp_netto] = QStringLiteral("2.52");
        z[kasse::sp_brutto] = QStringLiteral("3.00");
        z[kasse::sp_Gesamt] = QStringLiteral("6.00");
        z[kasse::sp_Gesamt_netto] = QStringLiteral("5.04");
        z[kasse::sp_MwSt] = QStringLiteral("19");
        z[kasse::sp_Lager] = a.lager;
        z[kasse::sp_VPE_Menge] = QStringLiteral("1");
        b.zeilen << z;
        posten::Zeile w;
        w.menge = posten::Dezimal::ganz(2);
        w.preis = *text::Currency::fromText(QStringLiteral("3.00"));
        w.satz = posten::Dezimal::ganz(19);
        w.artikel_id = a.id;
        w.lager = a.lager;
        b.werte << w;
    }
    b.mandant = 1;
    b.kunde = 1;
    b.datum = QDate::currentDate();
    b.zeit = QTime::currentTime();
    b.bestandspflege = true;
    b.zahlung.summe = text::Currency::fromText(QStringLiteral("120")).value();
    b.zahlung.gegeben = b.zahlung.summe;
    return b;
}

void buchen(benchmark::State &state)
{
    const std::vector<bench::Verkaufsartikel> artikel =
        bench::verteilte_artikel(verkaeufe * zeilenzahl, artikelzahl);
    std::vector<kasse::Buchung> folge;
    for (int k = 0; k < verkaeufe; ++k)
        folge.push_back(verkauf(&artikel[std::size_t(k * zeilenzahl)]));
    const bench::Rundreisen rundreisen(state);
    std::size_t n = 0;
    for (auto _ : state) {
        kasse::Buchung &b = folge[n++ % folge.size()];
        b.schluessel = Public::buchungsschluessel_neu(); // every sale its own
        if (!kasse::verkauf_buchen(b).gebucht) {
            state.SkipWithError("Der Verkauf wurde nicht gebucht.");
            break;
        }
    }
    state.counters["Zeilen"] = zeilenzahl;
}

} // namespace

int main(int argc, char **argv)
{
    bench::Programmumgebung umgebung(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::BeideArten arten(anlegen);
    for (benchmark::internal::Benchmark *b : arten.registrieren(
             bench::mit_umfang(QStringLiteral("Kasse/Buchung20"), artikelzahl), buchen))
        b->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
