// The customer search over 10 000 generated customers (tests/support/datengenerator.h): each case
// runs the search as the search window does: every matching ID in order, then the values of the
// first page of rows by their IDs (the grid reads later pages when it shows them). Cases: "ALLE"
// without text (every customer, sorted by name), "ALLE" with a part of a name, a name, the
// customer ID, and the status filter. Each case is "Kundensuche/<case>/<kind>/vexa"; its sibling
// ".../raw" runs the same two statements and values on the bare engine
// (tests/main/core/benchmark_roh.h). The MariaDB cases run when VEXA_TEST_MARIADB names the test
// server (tools/mariadb-test.sh).
//
// The contains-match (LIKE '%text%') cannot use an index on either kind: those figures are scans.

#include "main/core/datenbank.h"
#include "main/customers/kundensuche_abfrage.h"
#include "main/schema/pruef_module.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/main/core/benchmark_roh.h"
#include "tests/support/datengenerator.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <optional>
#include <string_view>

namespace {

constexpr int kundenzahl = 10000;

// Values read from the generated rows, the same in every run.
struct Werte
{
    QString name, teil, id;
};

Werte werte;
Werte werte_je_art[2];

void fuellen(bool)
{
    // The customers first: other benchmarks have the same.
    datengenerator::erzeugen_geteilt(datengenerator::nur_kunden(kundenzahl), 1);
    schema::tabellen_pruefen(pruef_DB_Kunden::tabellen());
    // A fifth of the customers inactive, for the status filter.
    Public::Datenbank_schreiben(QStringLiteral("UPDATE Kunden SET KU_STATUS = 'aktiv'"));
    Public::Datenbank_schreiben(
        QStringLiteral("UPDATE Kunden SET KU_STATUS = 'inaktiv' WHERE Ku_NR < ?"),
        {datengenerator::kunden_nr(kundenzahl / 5)});
    werte.id = Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Kunden WHERE Ku_NR = ?"),
                                         {datengenerator::kunden_nr(4321)});
    werte.name = Public::Datenbank_Abfrage(QStringLiteral("SELECT Name FROM Kunden WHERE ID = ?"),
                                           {werte.id.toLongLong()});
    werte.teil = werte.name.mid(1, 3);
}

kundensuche::Suchsteuerung steuerung(const char *spalte, const QString Werte::*text,
                                     const char *status)
{
    kundensuche::Suchsteuerung s;
    s.Combo_suche_in_Spalte = QString::fromLatin1(spalte);
    s.txt_Suchstring = text ? werte.*text : QString();
    s.Combo_Ku_Status_suche = QString::fromLatin1(status);
    return s;
}

void suchen(benchmark::State &state, const std::function<void()> &aktivieren, const char *spalte,
            const QString Werte::*text, const char *status)
{
    aktivieren();
    const kundensuche::Suchsteuerung s = steuerung(spalte, text, status);
    qint64 zeilen = 0;
    for (auto _ : state) {
        const std::optional<kundensuche::Treffer> t =
            kundensuche::kundensuche_treffer(s, artikel::aktuelle_datenbankart());
        zeilen = t->ids.size();
        benchmark::DoNotOptimize(t->erste_seite);
    }
    state.counters["Zeilen"] = double(zeilen);
    if (zeilen == 0)
        state.SkipWithError("keine Zeilen");
}

QStringList als_text(const QVariantList &werte)
{
    QStringList t;
    for (const QVariant &w : werte)
        t << w.toString();
    return t;
}

// The same two statements and values on the bare engine: every ID, then the first page's rows,
// every column read as text.
void roh(benchmark::State &state, const std::function<void()> &aktivieren, const char *spalte,
         const QString Werte::*text, const char *status)
{
    aktivieren();
    const kundensuche::Suchsteuerung s = steuerung(spalte, text, status);
    const schema::Datenbankart art = artikel::aktuelle_datenbankart();
    const artikel::Abfrage ids = *kundensuche::kundensuche_ids(s, art);
    const artikel::Abfrage seite =
        kunden::kunden_nach_ids(
            kundensuche::kundensuche_treffer(s, art)->ids.mid(0, kundensuche::seitengroesse), art)
            .auswahl(kundensuche::suchansicht(s.ansicht).spalten);
    const QStringList ids_werte = als_text(ids.werte), seite_werte = als_text(seite.werte);
    int zeilen = 0;
    if (Public::DB_Anbindung == QLatin1String("SQL")) {
        bench::MariaDbRoh r(
            ado::odbc::parseConnectionString(qEnvironmentVariable("VEXA_TEST_MARIADB")),
            Public::DB_Name);
        for (auto _ : state) {
            zeilen = r.lesen(ids.sql, ids_werte);
            r.lesen(seite.sql, seite_werte);
        }
    } else {
        bench::SqliteRoh r(Public::DB_Pfad, ids.sql), p(Public::DB_Pfad, seite.sql);
        for (auto _ : state) {
            zeilen = r.lesen(ids_werte);
            p.lesen(seite_werte);
        }
    }
    state.counters["Zeilen"] = double(zeilen);
    if (zeilen == 0)
        state.SkipWithError("keine Zeilen");
}

void registrieren(const char *art, const std::function<void()> &aktivieren)
{
    const auto paar = [&](const char *fall, const char *spalte, const QString Werte::*text,
                          const char *status) {
        for (const char *seite : {"raw", "vexa"}) {
            const std::string name =
                QStringLiteral("Kundensuche/%1/%2/%3")
                    .arg(QLatin1String(fall), QLatin1String(art), QLatin1String(seite))
                    .toStdString();
            benchmark::RegisterBenchmark(name.c_str(),
                                         seite == std::string_view("raw") ? roh : suchen,
                                         aktivieren, spalte, text, status)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    };
    paar("ALLE_leer", "ALLE", nullptr, "");
    paar("ALLE_Teil", "ALLE", &Werte::teil, "");
    paar("Name", "Name", &Werte::name, "");
    paar("ID", "ID", &Werte::id, "");
    paar("Status", "Name", nullptr, "inaktiv");
}

} // namespace

int main(int argc, char **argv)
{
    bench::Programmumgebung umgebung(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Both databases first, each made the program's database by its case.
    bench::Jet<fuellen> jet;
    const QString jet_pfad = Public::DB_Pfad;
    werte_je_art[0] = werte;
    registrieren("Jet", [jet_pfad] {
        Public::DB_Anbindung = QStringLiteral("MDB");
        Public::DB_Pfad = jet_pfad;
        werte = werte_je_art[0];
    });
    std::optional<bench::MariaDb<fuellen>> mariadb;
    if (!qEnvironmentVariableIsEmpty("VEXA_TEST_MARIADB")) {
        mariadb.emplace();
        const QString name = Public::DB_Name;
        werte_je_art[1] = werte;
        registrieren("MariaDB", [name] {
            Public::DB_Anbindung = QStringLiteral("SQL");
            Public::DB_Name = name;
            werte = werte_je_art[1];
        });
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
