// The invoice manager's list over a year of 40 000 invoices (tests/support/datengenerator.h):
// the list statement of a filter opened on a connection of its own, its first page (100 rows)
// read as the grid shows it, with the open count the list load runs beside it. Each kind's
// database is made by its first case and dropped when the next kind's is made. The MariaDB cases
// run when VEXA_TEST_MARIADB names the test server (tools/mariadb-test.sh).

#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/documents/rechnung_daten.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/support/datengenerator.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int seitengroesse = 100;

void anlegen(bool)
{
    // The data before the check: on new tables the generator fills the search tables at once
    // instead of through their triggers row by row.
    datengenerator::Umfang u;
    u.artikel = 2000;
    u.kunden = 5000;
    u.lieferanten = 20;
    u.belege = 40000;
    u.zeilen = 80000;
    datengenerator::erzeugen(u, 1);
    for (const QVector<schema::Tabelle> *t :
         {&pruef_DB_Kunden::tabellen(), &pruef_DB_Rechnung::tabellen(),
          &pruef_DB_Lieferschein::tabellen(), &pruef_DB_Verkauf::tabellen(),
          &pruef_DB_Artikelverwaltung::tabellen()})
        schema::tabellen_pruefen(*t);
    // The newest tenth of the invoices still open.
    Public::Datenbank_schreiben(
        QStringLiteral("UPDATE Rechnung SET Status = 'OFFEN' WHERE Rechnung_Nr > 36000"));
}

struct Suchwerte
{
    QString name;
    QString artikel;
    static Suchwerte lesen()
    {
        Suchwerte w;
        w.name =
            Public::Datenbank_Abfrage(QStringLiteral("SELECT Name FROM Kunden WHERE Ku_NR = ?"),
                                      {datengenerator::kunden_nr(1234)});
        w.artikel = Public::Datenbank_Abfrage(
                        QStringLiteral("SELECT Artikel_Bezeichnung FROM Artikel WHERE ID = 77"))
                        .left(8);
        return w;
    }
};

using Jet = bench::Jet<anlegen>;
using MariaDb = bench::MariaDb<anlegen>;

bench::Wechseldatenbank<anlegen, Suchwerte> datenbanken;

using Filter = std::function<void(belege::Listenfilter &, const Suchwerte &)>;

template<typename Datenbank> void liste(benchmark::State &state, Filter filter)
{
    const Suchwerte &werte = datenbanken.bereitstellen<Datenbank>();
    Hauptfenster::AKT_MANDANT_ID = 1;
    belege::Listenfilter f;
    filter(f, werte);
    qint64 zeilen = 0;
    for (auto _ : state) {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        const belege::Abfrage offen = belege::offene_abfrage(belege::rechnungen(), 1);
        benchmark::DoNotOptimize(v.Execute(offen.sql, offen.werte).Fields(0).Value());
        const belege::Abfrage a = belege::listenabfrage(belege::rechnungen(), f, 1);
        ado::Recordset rs;
        rs.Open(a.sql, v, a.werte);
        zeilen = rs.RecordCount();
        for (qint64 r = 0; r < std::min<qint64>(zeilen, seitengroesse); ++r)
            for (int c = 0; c < rs.FieldCount(); ++c)
                benchmark::DoNotOptimize(rs.value(r, c));
    }
    state.counters["Zeilen"] = double(zeilen);
}

template<typename Datenbank> void registrieren(const char *art)
{
    const auto fall = [art](const char *titel, Filter filter) {
        benchmark::RegisterBenchmark(QStringLiteral("Rechnungsliste/%1/%2")
                                         .arg(QLatin1String(titel), QLatin1String(art))
                                         .toStdString()
                                         .c_str(),
                                     liste<Datenbank>, filter)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    };
    fall("Alle", [](auto &, auto &) {});
    fall("Offen", [](auto &f, auto &) { f.status_tab = 2; });
    fall("Kunde_Name", [](auto &f, auto &w) {
        f.kunden_spalte = QStringLiteral("Name");
        f.kunden_text = w.name;
    });
    fall("Rechnung_Nr", [](auto &f, auto &) {
        f.beleg_spalte = QStringLiteral("Rechnung Nr.");
        f.beleg_text = QStringLiteral("31234");
    });
    fall("Artikel_Bez", [](auto &f, auto &w) {
        f.beleg_spalte = QStringLiteral("Artikel Bez.");
        f.beleg_text = w.artikel;
    });
    fall("Datum_Monat", [](auto &f, auto &) {
        f.datum = true;
        f.von = QDate(2025, 6, 1);
        f.bis = QDate(2025, 7, 1);
    });
}

} // namespace

int main(int argc, char **argv)
{
    bench::Programmumgebung umgebung(argc, argv);
    benchmark::Initialize(&argc, argv);
    registrieren<Jet>("Jet");
    if (!qEnvironmentVariableIsEmpty("VEXA_TEST_MARIADB"))
        registrieren<MariaDb>("MariaDB");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    datenbanken.freigeben();
    return 0;
}
