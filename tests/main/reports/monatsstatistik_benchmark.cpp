// The month statistics of the invoice manager over a year of 40 000 created invoices with 200 000
// lines (tests/support/datengenerator.h): "Monatsstatistik/Rechnungen/<kind>/vexa" is the run
// behind the Statistik tab (one query grouped by month on a connection of its own), its sibling
// ".../raw" the same statement and values on the bare engine
// (tests/main/core/benchmark_roh.h). The MariaDB cases run when VEXA_TEST_MARIADB names the test
// server (tools/mariadb-test.sh).

#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/reports/monatsstatistik.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/ado/jet/jet_translator.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/main/core/benchmark_roh.h"
#include "tests/support/datengenerator.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int jahr = 2025;

void anlegen(bool)
{
    for (const QVector<schema::Tabelle> *t :
         {&pruef_DB_Kunden::tabellen(), &pruef_DB_Rechnung::tabellen(),
          &pruef_DB_Lieferschein::tabellen(), &pruef_DB_Verkauf::tabellen(),
          &pruef_DB_Artikelverwaltung::tabellen()})
        schema::tabellen_pruefen(*t);
    datengenerator::Umfang u;
    u.artikel = 2000;
    u.kunden = 2000;
    u.lieferanten = 20;
    u.belege = 40000;
    u.zeilen = 200000;
    u.von = QDate(jahr, 1, 1);
    datengenerator::erzeugen(u, 1);
}

struct Keine
{
    static Keine lesen() { return {}; }
};

using Jet = bench::Jet<anlegen>;
using MariaDb = bench::MariaDb<anlegen>;

bench::Wechseldatenbank<anlegen, Keine> datenbanken;

template<typename Datenbank> void vexa(benchmark::State &state)
{
    datenbanken.bereitstellen<Datenbank>();
    Hauptfenster::AKT_MANDANT_ID = 1;
    int zeilen = 0;
    for (auto _ : state) {
        const monatsstatistik::Belegstatistik s = monatsstatistik::belegstatistik(
            monatsstatistik::Belegart::Rechnung, jahr, QStringLiteral("brutto"), 1);
        zeilen = 0;
        for (const monatsstatistik::Monat &m : s.monate)
            zeilen += m.anzahl;
    }
    state.counters["Zeilen"] = double(zeilen);
    if (zeilen == 0)
        state.SkipWithError("keine Zeilen");
}

template<typename Datenbank> void roh(benchmark::State &state)
{
    datenbanken.bereitstellen<Datenbank>();
    const QString sql = monatsstatistik::jahresabfrage(monatsstatistik::Belegart::Rechnung);
    const QStringList werte {QStringLiteral("1"), QDate(jahr, 1, 1).toString(Qt::ISODate),
                             QDate(jahr + 1, 1, 1).toString(Qt::ISODate)};
    int zeilen = 0;
    if (Public::DB_Anbindung == QLatin1String("SQL")) {
        bench::MariaDbRoh r(
            ado::odbc::parseConnectionString(qEnvironmentVariable("VEXA_TEST_MARIADB")),
            Public::DB_Name);
        for (auto _ : state)
            zeilen = r.lesen(sql, werte);
    } else {
        // The statement as the engine hands it to SQLite (MONTH is a function of the engine's).
        bench::SqliteRoh r(Public::DB_Pfad, ado::jet::Translator::translate(sql).sql);
        for (auto _ : state)
            zeilen = r.lesen(werte);
    }
    if (zeilen == 0)
        state.SkipWithError("keine Zeilen");
}

template<typename Datenbank> void registrieren(const char *art)
{
    for (const char *seite : {"raw", "vexa"}) {
        const std::string name = QStringLiteral("Monatsstatistik/Rechnungen/%1/%2")
                                     .arg(QLatin1String(art), QLatin1String(seite))
                                     .toStdString();
        benchmark::RegisterBenchmark(
            name.c_str(), seite == std::string_view("raw") ? roh<Datenbank> : vexa<Datenbank>)
            ->Unit(benchmark::kMillisecond);
    }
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
