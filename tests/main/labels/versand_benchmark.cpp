// Queueing the generated shop's 10 000 customers as shipping labels
// (tests/support/datengenerator.h):
// - versand_kunden_einreihen/<kind>/vexa: the customer list's hand-over as the shipping-label
//   window runs it (addresses read in portions, every row inserted in one transaction);
// - versand_kunden_einreihen/<kind>/raw: the same rows inserted in one transaction by a bare
//   prepared statement from one address query.
// The MariaDB cases run when VEXA_TEST_MARIADB names the test server (tools/mariadb-test.sh).

#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/labels/druckausgabe.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/schema/tabellen_pruefung.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/support/datengenerator.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kundenzahl = 10000;

// Prepares the database for both kinds; the flag passed in makes no difference here.
void anlegen(bool)
{
    // The customers first: other benchmarks have the same.
    datengenerator::erzeugen_geteilt(datengenerator::nur_kunden(kundenzahl), 1);
    schema::tabellen_pruefen(pruef_DB_Kunden::tabellen());
    // Both cases insert into Druckausgabe, so it has to be there before the first iteration.
    schema::tabellen_pruefen(pruef_DB_Druckausgabe::tabellen());
}

// The customer list's IDs in its order (by name).
struct Kundenliste
{
    QVector<qint64> ids;

    // The ID as second sort key fixes the order among customers of the same name, so each run
    // queues the same sequence.
    static Kundenliste lesen()
    {
        Kundenliste l;
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        for (ado::Recordset r =
                 v.Execute(QStringLiteral("SELECT ID FROM Kunden ORDER BY Name, ID"));
             !r.Eof(); r.MoveNext())
            l.ids << r.Fields(0).Value().toLongLong();
        return l;
    }
};

using Jet = bench::Jet<anlegen>;
using MariaDb = bench::MariaDb<anlegen>;
// Shared by all cases: each one calls bereitstellen() for its kind before measuring, and main's
// last callback releases it.
bench::Wechseldatenbank<anlegen, Kundenliste> datenbanken;

// Empties the queue with the clock stopped. Without it the table would grow by 10 000 rows with
// each iteration, and later iterations would measure a different insert than the first.
void leeren(benchmark::State &state)
{
    state.PauseTiming();
    Public::Datenbank_schreiben(QStringLiteral("DELETE FROM Druckausgabe"));
    state.ResumeTiming();
}

template<typename Datenbank> void einreihen(benchmark::State &state)
{
    const Kundenliste &l = datenbanken.bereitstellen<Datenbank>();
    int anzahl = 0;
    for (auto _ : state) {
        anzahl = etiketten::kunden_einreihen(l.ids, false, QStringLiteral("PAKETERIA"));
        leeren(state);
    }
    // Guards the measurement: a run that queued fewer rows would look faster, so it is reported as
    // an error instead of a time. The count compared is that of the last iteration.
    if (anzahl != l.ids.size())
        state.SkipWithError("nicht jeder Kunde eingereiht");
    state.counters["Zeilen"] = double(anzahl);
}

// The baseline for einreihen. Connections, address query, inserts and commit all lie inside the
// timed loop; only leeren() is left out.
template<typename Datenbank> void einreihen_roh(benchmark::State &state)
{
    // The customer list returned is not needed, but the call still has to make this kind's
    // database current.
    datenbanken.bereitstellen<Datenbank>();
    qint64 anzahl = 0;
    for (auto _ : state) {
        ado::Connection lesen;
        Public::verbindung_oeffnen(lesen, true);
        ado::Recordset r = lesen.Execute(QStringLiteral(
            "SELECT Name, Name2, Strasse, PLZ, Ort, Land, Tel1 FROM Kunden ORDER BY Name, ID"));
        const auto transaktion = Public::transaktion_beginnen();
        ado::Connection schreiben;
        Public::verbindung_oeffnen(schreiben);
        // Starts again for each iteration, so the counter shows the rows of one run and not the
        // sum of all.
        anzahl = 0;
        for (; !r.Eof(); r.MoveNext()) {
            // Postcode and town go into one column, joined by a space: "12345" and "Ulm" become
            // "12345 Ulm".
            schreiben.Execute(
                QStringLiteral("INSERT INTO Druckausgabe (Druckart, Empfaenger_Name1, "
                               "Empfaenger_Name2, Empfaenger_Strasse, Empfaenger_PLZ_ORT, "
                               "Empfaenger_Land, Empfaenger_Tel1, STATUS) VALUES (?, ?, ?, ?, ?, "
                               "?, ?, ?)"),
                QVariantList {QStringLiteral("PAKETERIA"), r.Fields(0).Value(), r.Fields(1).Value(),
                              r.Fields(2).Value(),
                              QString(r.Fields(3).Value().toString() + QLatin1Char(' ')
                                      + r.Fields(4).Value().toString()),
                              r.Fields(5).Value(), r.Fields(6).Value(), QStringLiteral("OFFEN")});
            ++anzahl;
        }
        // Committed before leeren() stops the clock, so the cost of the commit is part of the
        // result and the delete finds the rows finished.
        transaktion->Commit();
        leeren(state);
    }
    state.counters["Zeilen"] = double(anzahl);
}

// The kind fills the %1 of the name, which gives for example versand_kunden_einreihen/Jet/vexa.
template<typename Datenbank> void registrieren(const char *art)
{
    // Real time includes waiting for the database, which this process's CPU time would leave out.
    // Of the three repetitions only the aggregates, such as mean and median, are reported.
    const auto fall = [art](const QString &name, auto funktion) {
        benchmark::RegisterBenchmark(name.arg(QLatin1String(art)).toStdString().c_str(), funktion)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
    };
    fall(QStringLiteral("versand_kunden_einreihen/%1/vexa"), einreihen<Datenbank>);
    fall(QStringLiteral("versand_kunden_einreihen/%1/raw"), einreihen_roh<Datenbank>);
}

} // namespace

int main(int argc, char **argv)
{
    // The first two callbacks register the cases of one kind each. The third releases the shared
    // database; as a static object, datenbanken would otherwise last until after main returns.
    return bench::beide_arten_laufen(
        argc, argv, [] { registrieren<Jet>("Jet"); }, [] { registrieren<MariaDb>("MariaDB"); },
        [] { datenbanken.freigeben(); });
}
