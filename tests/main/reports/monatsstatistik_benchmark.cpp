// Benchmarks over a year of 20 000 created invoices with 100 000 lines, each invoice with its
// delivery note as the till writes them (tests/support/datengenerator.h):
// - "Monatsstatistik/Rechnungen/<kind>/vexa" is the run behind the invoice manager's Statistik
//   tab (one query grouped by month on a connection of its own), ".../Lieferscheine/..." the
//   one behind the delivery-note manager's;
// - "Auswertung/Summen/<kind>/vexa" the sums of an own evaluation over the year's created
//   invoices, with the split by 19 and 7 %;
// - "Auswertung/Liste/<kind>/vexa" the same evaluation's list of sale lines up to the grid's
//   first page, as the evaluations window shows it.
// A ".../raw" sibling runs the same statement and values on the bare engine
// (tests/main/core/benchmark_roh.h). The MariaDB cases run when VEXA_TEST_MARIADB names the test
// server (tools/mariadb-test.sh).

#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/reports/auswertung.h"
#include "main/reports/monatsstatistik.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/ado/connection.h"
#include "platform/ado/jet/jet_translator.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/recordsetsource.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/main/core/benchmark_roh.h"
#include "tests/support/datengenerator.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int jahr = 2025;

void anlegen(bool)
{
    // The data before the check: on new tables the generator fills the search tables at once
    // instead of through their triggers row by row.
    datengenerator::Umfang u;
    u.artikel = 2000;
    u.kunden = 2000;
    u.lieferanten = 20;
    // Half the till's year of the other benchmarks: no goal case is here.
    u.belege = 20000;
    u.zeilen = 100000;
    u.lieferscheine = u.belege;
    u.von = QDate(jahr, 1, 1);
    datengenerator::erzeugen(u, 1);
    for (const QVector<schema::Tabelle> *t :
         {&pruef_DB_Kunden::tabellen(), &pruef_DB_Rechnung::tabellen(),
          &pruef_DB_Lieferschein::tabellen(), &pruef_DB_Verkauf::tabellen(),
          &pruef_DB_Artikelverwaltung::tabellen()})
        schema::tabellen_pruefen(*t);
}

using Jet = bench::Jet<anlegen>;
using MariaDb = bench::MariaDb<anlegen>;

bench::Wechseldatenbank<anlegen, bench::KeineWerte> datenbanken;

template<typename Datenbank, monatsstatistik::Belegart art> void vexa(benchmark::State &state)
{
    datenbanken.bereitstellen<Datenbank>();
    Hauptfenster::AKT_MANDANT_ID = 1;
    int zeilen = 0;
    for (auto _ : state) {
        const monatsstatistik::Belegstatistik s =
            monatsstatistik::belegstatistik(art, jahr, QStringLiteral("brutto"), 1);
        zeilen = 0;
        for (const monatsstatistik::Monat &m : s.monate)
            zeilen += m.anzahl;
    }
    state.counters["Zeilen"] = double(zeilen);
    if (zeilen == 0)
        state.SkipWithError("keine Zeilen");
}

// The own evaluation of the year's created and booked invoices, dated by the invoice date.
auswertung::Abfrage jahresauswertung()
{
    auswertung::Filter f;
    f.rechnung_status = QStringLiteral("ERSTELLT");
    f.datum = QStringLiteral("von Datum bis Datum");
    f.von_tag = QDate(jahr, 1, 1);
    f.bis_tag = QDate(jahr, 12, 31);
    return std::get<auswertung::Abfrage>(
        auswertung::abfrage_bauen(f, 1, QDateTime(QDate(jahr + 1, 1, 1), QTime(9, 0))));
}

const auswertung::Currency satz19 = auswertung::Currency::fromTenThousandths(190000),
                           satz7 = auswertung::Currency::fromTenThousandths(70000);

template<typename Datenbank> void summen(benchmark::State &state)
{
    datenbanken.bereitstellen<Datenbank>();
    const auswertung::Abfrage a = jahresauswertung();
    qint64 zeilen = 0;
    for (auto _ : state)
        zeilen = auswertung::summen_lesen(a, satz19, satz7).zeilen;
    state.counters["Zeilen"] = double(zeilen);
    if (zeilen == 0)
        state.SkipWithError("keine Zeilen");
}

// The first page of the list as the window shows it: run, bound to a grid, its rows painted.
template<typename Datenbank> void liste(benchmark::State &state)
{
    datenbanken.bereitstellen<Datenbank>();
    const auswertung::Abfrage a = jahresauswertung();
    forms::DataGrid grid;
    forms::RecordsetSource quelle;
    int zeilen = 0;
    for (auto _ : state) {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        ado::Recordset r;
        r.Open(a.liste(), v, a.werte, ado::adAsyncFetch);
        quelle.setRecordset(r);
        grid.setRecordSource(&quelle);
        const QAbstractItemModel *m = grid.model();
        zeilen = m->rowCount();
        for (int r = 0; r < std::min(zeilen, 20); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                benchmark::DoNotOptimize(m->data(m->index(r, c)));
        grid.setRecordSource(nullptr);
    }
    state.counters["Zeilen"] = double(zeilen);
    if (zeilen == 0)
        state.SkipWithError("keine Zeilen");
}

// A bound value as the bare engines take it: dates as the program stores them.
QStringList rohwerte(const QVariantList &werte)
{
    QStringList t;
    for (const QVariant &w : werte) {
        if (w.typeId() != QMetaType::QDateTime) {
            t << w.toString();
            continue;
        }
        const QDateTime d = w.toDateTime();
        t << (d.time() == QTime(0, 0) ? d.date().toString(Qt::ISODate)
                                      : d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
    return t;
}

template<typename Datenbank>
void roh_lesen(benchmark::State &state, const QString &sql, const QStringList &werte)
{
    datenbanken.bereitstellen<Datenbank>();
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
    // Every case of a program carries the same counters, or the CSV output stops.
    state.counters["Zeilen"] = double(zeilen);
    if (zeilen == 0)
        state.SkipWithError("keine Zeilen");
}

template<typename Datenbank, monatsstatistik::Belegart art> void roh(benchmark::State &state)
{
    roh_lesen<Datenbank>(state, monatsstatistik::jahresabfrage(art),
                         {QStringLiteral("1"), QDate(jahr, 1, 1).toString(Qt::ISODate),
                          QDate(jahr + 1, 1, 1).toString(Qt::ISODate)});
}

template<typename Datenbank> void summen_roh(benchmark::State &state)
{
    const auswertung::Abfrage a = jahresauswertung();
    roh_lesen<Datenbank>(state, auswertung::summenabfrage(a), rohwerte(a.werte));
}

template<typename Datenbank> void registrieren(const char *art)
{
    const auto fall = [art](const char *name, const char *seite, auto lauf) {
        const std::string voll =
            QStringLiteral("%1/%2/%3")
                .arg(QLatin1String(name), QLatin1String(art), QLatin1String(seite))
                .toStdString();
        benchmark::RegisterBenchmark(voll.c_str(), lauf)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    };
    using monatsstatistik::Belegart;
    fall("Monatsstatistik/Rechnungen", "raw", roh<Datenbank, Belegart::Rechnung>);
    fall("Monatsstatistik/Rechnungen", "vexa", vexa<Datenbank, Belegart::Rechnung>);
    fall("Monatsstatistik/Lieferscheine", "raw", roh<Datenbank, Belegart::Lieferschein>);
    fall("Monatsstatistik/Lieferscheine", "vexa", vexa<Datenbank, Belegart::Lieferschein>);
    fall("Auswertung/Summen", "raw", summen_roh<Datenbank>);
    fall("Auswertung/Summen", "vexa", summen<Datenbank>);
    fall("Auswertung/Liste", "vexa", liste<Datenbank>);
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
