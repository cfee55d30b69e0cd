// The customer window over the generated shop (10 000 customers, tests/support/datengenerator.h):
// 1. the list's first page (100 rows) for the search the window opens on (column Ku_Nr, no
//    search text), "ALLE" without and with a search text, a customer number, a name and a
//    status: the statement built, opened on a connection of its own and its first 100 rows read;
// 2. the whole list as the window runs it (no row limit: the count is exact), for no search text
//    and for a name;
// 3. opening one customer with its tabs: the customer window, open on its list, shows a customer
//    handed over by another window (erweiterte_suche) and its record tabs are shown one after
//    the other, then the list again.
// Each kind's database is made by its first case and dropped when the next kind's is made. The
// MariaDB cases run when VEXA_TEST_MARIADB names the test server (tools/mariadb-test.sh).
//
// A contains-search (LIKE '%text%') is served by no index on either kind: the database walks the
// name index for the order and tests each row, so a search with few hits reads the whole table.

#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/customers/Kundenverwaltung.h"
#include "main/customers/kundenliste.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/support/datengenerator.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kundenzahl = 10000;
constexpr int seitengroesse = 100;

// The customers and a few months of sales on them, then the other tables the window reads: on
// new tables the generator fills the search tables at once instead of through their triggers
// row by row.
void anlegen(bool)
{
    datengenerator::Umfang u;
    u.artikel = 2000;
    u.kunden = kundenzahl;
    u.lieferanten = 20;
    u.belege = 20000;
    u.zeilen = 40000;
    datengenerator::erzeugen(u, 1);
    for (const QVector<schema::Tabelle> *t :
         {&pruef_DB_Kunden::tabellen(), &pruef_DB_Rechnung::tabellen(),
          &pruef_DB_Lieferschein::tabellen(), &pruef_DB_Verkauf::tabellen(),
          &DB_pruef_ueberweisungen::tabellen(), &pruef_DB_Datenbank_Einstellungen::tabellen(),
          &pruef_DB_Mitarbeiter::tabellen(), &pruef_DB_Bonuspraemie::tabellen(),
          &pruef_DB_Terminkalender::tabellen(), &pruef_DB_Aktion_Status::tabellen()})
        schema::tabellen_pruefen(*t);
}

// Search texts taken from one generated customer, the same in every run.
struct Suchwerte
{
    QString leer, nummer, name, status = QStringLiteral("inaktiv");
    qint64 id = 0;

    static Suchwerte lesen()
    {
        Suchwerte w;
        w.nummer = QString::number(datengenerator::kunden_nr(5432));
        w.name = Public::Datenbank_Abfrage(
            QStringLiteral("SELECT Name FROM Kunden WHERE Ku_NR = ?"), {w.nummer});
        w.id = Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Kunden WHERE Ku_NR = ?"),
                                         {w.nummer})
                   .toLongLong();
        return w;
    }
};

using Jet = bench::Jet<anlegen>;
using MariaDb = bench::MariaDb<anlegen>;

bench::Wechseldatenbank<anlegen, Suchwerte> datenbanken;

struct Suche
{
    QString spalte;
    const QString Suchwerte::*text = nullptr;
    bool status = false; // the text is the status filter, not the search text
};

// The list's statement opened, its first `zeilen` rows read as the grid shows them.
template<typename Datenbank> void liste(benchmark::State &state, Suche suche, int limit)
{
    const Suchwerte &werte = datenbanken.bereitstellen<Datenbank>();
    kunden::Kundenlistensteuerung s;
    s.Combo_suche_in_Spalte = suche.spalte;
    if (suche.status)
        s.Combo_Ku_Status_suche = werte.*suche.text;
    else
        s.txt_Suchstring = werte.*suche.text;
    s.zeilenlimit = limit;
    qint64 zeilen = 0;
    for (auto _ : state) {
        const kunden::Kundenlistenabfrage q =
            kunden::kundenliste_abfrage(s, artikel::aktuelle_datenbankart());
        const ado::Recordset rs = q.listenabfrage.oeffnen();
        zeilen = limit > 0 ? std::min<qint64>(rs.RecordCount(), limit) : rs.RecordCount();
        for (qint64 r = 0; r < std::min<qint64>(zeilen, seitengroesse); ++r)
            for (int c = 0; c < rs.FieldCount(); ++c)
                benchmark::DoNotOptimize(rs.value(r, c));
    }
    state.counters["Zeilen"] = double(zeilen);
}

// One customer handed over and shown with each record tab.
template<typename Datenbank> void kunde_oeffnen(benchmark::State &state)
{
    const Suchwerte &werte = datenbanken.bereitstellen<Datenbank>();
    forms::ScriptedDialogs dialoge;
    Kundenverwaltung *f = kunden::kundenverwaltung_oeffnen();
    const int reiter = f->SSTab1->count();
    QString gezeigt;
    for (auto _ : state) {
        f->erweiterte_suche({werte.id});
        for (int t = 1; t < reiter; ++t)
            f->SSTab1->setCurrentIndex(t);
        gezeigt = f->ID_Nummer->text();
        f->SSTab1->setCurrentIndex(kunden::tab_liste);
    }
    f->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (gezeigt != QString::number(werte.id))
        state.SkipWithError("der übergebene Kunde wurde nicht gezeigt");
    if (!dialoge.verify() || !dialoge.shown().empty())
        state.SkipWithError("unerwartete Meldung im Fenster");
}

template<typename Datenbank> void registrieren(const char *art)
{
    const auto name = [art](const char *fall) {
        return QStringLiteral("Kundenliste/%1/%2")
            .arg(QLatin1String(fall), QLatin1String(art))
            .toStdString();
    };
    const auto fall = [&](const char *titel, Suche suche, int limit) {
        benchmark::RegisterBenchmark(name(titel).c_str(), liste<Datenbank>, suche, limit)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    };
    fall("Seite_Ku_Nr_ohne_Suchtext", {QStringLiteral("Ku_Nr"), &Suchwerte::leer}, seitengroesse);
    fall("Seite_ALLE_ohne_Suchtext", {QStringLiteral("ALLE"), &Suchwerte::leer}, seitengroesse);
    fall("Seite_ALLE_Name", {QStringLiteral("ALLE"), &Suchwerte::name}, seitengroesse);
    fall("Seite_Ku_Nr", {QStringLiteral("Ku_Nr"), &Suchwerte::nummer}, seitengroesse);
    fall("Seite_Name", {QStringLiteral("Name"), &Suchwerte::name}, seitengroesse);
    fall("Seite_Status", {QStringLiteral("Ku_Nr"), &Suchwerte::status, true}, seitengroesse);
    fall("ganze_Liste_ohne_Suchtext", {QStringLiteral("Ku_Nr"), &Suchwerte::leer}, 0);
    fall("ganze_Liste_Name", {QStringLiteral("Name"), &Suchwerte::name}, 0);
    benchmark::RegisterBenchmark(name("Kunde_mit_Reitern").c_str(), kunde_oeffnen<Datenbank>)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char **argv)
{
    bench::Programmumgebung umgebung(argc, argv);
    Hauptfenster::lbl_Mitarbeiter_Name = QStringLiteral("Benchmark");
    benchmark::Initialize(&argc, argv);

    registrieren<Jet>("Jet");
    if (!qEnvironmentVariableIsEmpty("VEXA_TEST_MARIADB"))
        registrieren<MariaDb>("MariaDB");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    datenbanken.freigeben();
    return 0;
}
