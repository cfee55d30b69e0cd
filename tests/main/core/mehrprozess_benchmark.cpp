// Three workstations (processes, mehrprozess.h) on one database at full count: 3 × 150 invoice
// numbers, and 3 × 600 writes (single statements and transactions that read first), once each. A
// case ends with an error when a number repeats or falls below an earlier one, a row is missing, or
// a workstation met an error. The MariaDB cases run when VEXA_TEST_MARIADB names the test server
// (tools/mariadb-test.sh).
//
// The sales at 4 and 8 workstations on one embedded file, at 8 and 20 on one MariaDB server: each
// books till sales, or counter sales (opening the sale's table and entering its lines between two
// bookings, as the counter does), of three lines from an assortment of 20 articles; first one to
// start with, then the timed ones, at least 200 of them per repetition and at least 25 per
// workstation. Besides the time of the whole run, the median and the 99th percentile of the timed
// bookings (counters "Median_ms", "p99_ms" and "max_ms"): how long a cashier waits at the slow
// bookings; with 200 the percentile lies below the two slowest, so one stray wait is not the
// figure. A till's first booking after its start counts with them (a cashier waits for it too);
// the slowest of the first bookings is shown beside them (counter "Start_max_ms"). A sale case ends with an error when a workstation met an error, or the invoice numbers
// of the booked lines repeat, leave a gap or miss a line.

#include "main/core/datenbank.h"
#include "main/core/verbindung.h"
#include "platform/ado/jet/jet_engine.h"
#include "platform/ado/odbc/odbc_engine.h"
#include "platform/ado/session.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/main/core/benchmark_laden.h"
#include "tests/main/core/mehrprozess.h"
#include "tests/support/datengenerator.h"

#include <QApplication>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

constexpr int prozesse = 3;
// Rounds per workstation of the number and write cases: enough for the three to meet often.
constexpr int nummernrunden = 150;
constexpr int schreibrunden = 600;

void tabellen_anlegen(bool mysql)
{
    const QString id = mysql ? QStringLiteral("ID INT AUTO_INCREMENT PRIMARY KEY")
                             : QStringLiteral("ID AUTOINCREMENT");
    Public::Datenbank_schreiben(QStringLiteral("CREATE TABLE Verkauf (%1, Rechnung_Nr Integer, "
                                               "Lieferschein_Nr Integer, Mandant_ID Integer)")
                                    .arg(id));
    for (const char *kopf : {"Rechnung", "Lieferschein"})
        Public::Datenbank_schreiben(QStringLiteral("CREATE TABLE %1 (%2, Rechnung_Nr Integer, "
                                                   "Lieferschein_Nr Integer, Mandant_ID Integer)")
                                        .arg(QLatin1String(kopf), id));
    Public::Datenbank_schreiben(
        QStringLiteral("CREATE TABLE Schreibtest (%1, Prozess Integer, Runde Integer)").arg(id));
}

using Jet = bench::Jet<tabellen_anlegen>;
using MariaDb = bench::MariaDb<tabellen_anlegen>;

// The sales' shop is made once per kind and copied into the new database of each repetition:
// its schema check took longer than a repetition's sales.
const QString ladenvorlage =
    QStringLiteral("vexa_verkaufsladen_") + QUuid::createUuid().toString(QUuid::Id128);

void verkaufsladen_anlegen(bool)
{
    if (!datengenerator::datenbank_holen(ladenvorlage)) {
        bench::laden_anlegen(20);
        datengenerator::datenbank_behalten(ladenvorlage);
    }
}

using VerkaufJet = bench::Jet<verkaufsladen_anlegen>;
using VerkaufMariaDb = bench::MariaDb<verkaufsladen_anlegen>;

// What went wrong in a run, "" when nothing did.
QString laeufe_pruefen(const std::vector<Arbeitsplatzlauf> &laeufe)
{
    for (const Arbeitsplatzlauf &lauf : laeufe)
        if (!lauf.ok)
            return QStringLiteral("Arbeitsplatz mit Fehler: ") + lauf.fehler;
    return {};
}

// The p-th percentile of `werte` (nearest rank), in milliseconds from microseconds.
double perzentil_ms(std::vector<qint64> werte, int p)
{
    std::sort(werte.begin(), werte.end());
    const std::size_t rang = (werte.size() * std::size_t(p) + 99) / 100;
    return double(werte.at(std::max<std::size_t>(rang, 1) - 1)) / 1000.0;
}

// Every case of the program carries the same counters, or the CSV output stops; a case without
// single bookings (or one that failed) shows none (0).
void buchungszeiten_melden(benchmark::State &state, const std::vector<qint64> &dauern,
                           const std::vector<qint64> &erste = {})
{
    const bool da = !dauern.empty();
    state.counters["Median_ms"] = da ? perzentil_ms(dauern, 50) : 0.0;
    state.counters["p99_ms"] = da ? perzentil_ms(dauern, 99) : 0.0;
    state.counters["max_ms"] = da ? perzentil_ms(dauern, 100) : 0.0;
    state.counters["Start_max_ms"] = da && !erste.empty() ? perzentil_ms(erste, 100) : 0.0;
}

template<typename Art> void BM_Nummernvergabe(benchmark::State &state)
{
    const int runden = int(state.range(0));
    Art db;
    QTemporaryDir ordner;
    std::vector<Arbeitsplatzlauf> laeufe;
    for (auto _ : state)
        laeufe = arbeitsplaetze_laufen_lassen(QStringLiteral("nummern"), prozesse, runden,
                                              ordner.path());
    QString fehler = laeufe_pruefen(laeufe);
    QSet<qint64> verschieden;
    for (const Arbeitsplatzlauf &lauf : laeufe) {
        if (std::adjacent_find(lauf.zahlen.begin(), lauf.zahlen.end(), std::greater_equal<qint64>())
            != lauf.zahlen.end())
            fehler = QStringLiteral("eine Nummer unter einer früheren");
        for (qint64 n : lauf.zahlen)
            verschieden.insert(n);
    }
    if (fehler.isEmpty() && verschieden.size() != prozesse * runden)
        fehler = QStringLiteral("%1 verschiedene Nummern statt %2")
                     .arg(verschieden.size())
                     .arg(prozesse * runden);
    if (!fehler.isEmpty())
        state.SkipWithError(fehler.toUtf8().constData());
    buchungszeiten_melden(state, {});
    state.SetItemsProcessed(qint64(prozesse) * runden);
}

template<typename Art> void BM_Schreiben(benchmark::State &state)
{
    const int runden = int(state.range(0));
    Art db;
    QTemporaryDir ordner;
    std::vector<Arbeitsplatzlauf> laeufe;
    for (auto _ : state)
        laeufe = arbeitsplaetze_laufen_lassen(QStringLiteral("schreiben"), prozesse, runden,
                                              ordner.path());
    QString fehler = laeufe_pruefen(laeufe);
    const QString zeilen = Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM "
                                                                    "Schreibtest"));
    if (fehler.isEmpty() && zeilen != QString::number(prozesse * runden))
        fehler = zeilen + QStringLiteral(" Zeilen geschrieben");
    if (!fehler.isEmpty())
        state.SkipWithError(fehler.toUtf8().constData());
    buchungszeiten_melden(state, {});
    state.SetItemsProcessed(qint64(prozesse) * runden);
}

// The timed sales of each workstation.
int verkaufsrunden(int arbeitsplaetze)
{
    return std::max(25, (200 + arbeitsplaetze - 1) / arbeitsplaetze);
}

template<typename Art> void BM_Verkaufsbuchung(benchmark::State &state, const QString &aufgabe)
{
    const int arbeitsplaetze = int(state.range(0));
    const int runden = verkaufsrunden(arbeitsplaetze) + 1; // the first to start with
    Art db;
    QTemporaryDir ordner;
    std::vector<Arbeitsplatzlauf> laeufe;
    for (auto _ : state)
        laeufe = arbeitsplaetze_laufen_lassen(aufgabe, arbeitsplaetze, runden, ordner.path());
    QString fehler = laeufe_pruefen(laeufe);
    std::vector<qint64> dauern, erste;
    qsizetype gemeldet = 0;
    for (const Arbeitsplatzlauf &lauf : laeufe) {
        gemeldet += lauf.zahlen.size();
        if (lauf.zahlen.isEmpty())
            continue;
        erste.push_back(lauf.zahlen.front());
        dauern.insert(dauern.end(), lauf.zahlen.begin(), lauf.zahlen.end());
    }
    const qint64 buchungen = qint64(arbeitsplaetze) * runden;
    if (fehler.isEmpty() && gemeldet != buchungen)
        fehler = QStringLiteral("%1 Buchungen gemeldet").arg(gemeldet);
    // Each sale booked once, whole, under an invoice number of its own: the numbers 1 to the
    // number of bookings, each on the three lines of its sale.
    const auto zahl = [](const char *sql) {
        return Public::Datenbank_Abfrage(QString::fromLatin1(sql)).toLongLong();
    };
    if (fehler.isEmpty()) {
        const qint64 verschieden = zahl("SELECT COUNT(DISTINCT Rechnung_Nr) FROM Verkauf");
        const qint64 kleinste = zahl("SELECT MIN(Rechnung_Nr) FROM Verkauf");
        const qint64 groesste = zahl("SELECT MAX(Rechnung_Nr) FROM Verkauf");
        const qint64 zeilen = zahl("SELECT COUNT(*) FROM Verkauf");
        if (verschieden != buchungen || kleinste != 1 || groesste != buchungen
            || zeilen != 3 * buchungen)
            fehler = QStringLiteral("Rechnungsnummern %1 verschiedene von %2 bis %3 auf %4 Zeilen "
                                    "statt 1 bis %5 auf %6")
                         .arg(verschieden)
                         .arg(kleinste)
                         .arg(groesste)
                         .arg(zeilen)
                         .arg(buchungen)
                         .arg(3 * buchungen);
    }
    if (!fehler.isEmpty()) {
        buchungszeiten_melden(state, {});
        state.SkipWithError(fehler.toUtf8().constData());
        return;
    }
    buchungszeiten_melden(state, dauern, erste);
    state.SetItemsProcessed(qint64(gemeldet));
}

template<typename Art> void BM_Kassenbuchung(benchmark::State &state)
{
    BM_Verkaufsbuchung<Art>(state, QStringLiteral("kasse"));
}

template<typename Art> void BM_Thekenbuchung(benchmark::State &state)
{
    BM_Verkaufsbuchung<Art>(state, QStringLiteral("theke"));
}

// `wiederholungen` 0: as many as the command line asks for (the goal cases, medians of five in
// tools/bench.sh); the other cases are correctness checks under load and run once.
void registrieren(const char *name, void (*fall)(benchmark::State &), int runden,
                  int wiederholungen = 0)
{
    auto *b = benchmark::RegisterBenchmark(name, fall)
                  ->Arg(runden)
                  ->Iterations(1)
                  ->UseRealTime()
                  ->Unit(benchmark::kMillisecond);
    if (wiederholungen > 0)
        b->Repetitions(wiederholungen);
}

} // namespace

int main(int argc, char **argv)
{
    bench::Programmumgebung umgebung(argc, argv);

    registrieren("Nummernvergabe_3_Prozesse/Jet", BM_Nummernvergabe<Jet>, nummernrunden, 1);
    registrieren("Schreiben_3_Prozesse/Jet", BM_Schreiben<Jet>, schreibrunden, 1);
    const bool mariadb = !qEnvironmentVariable("VEXA_TEST_MARIADB").isEmpty();
    if (mariadb) {
        registrieren("Nummernvergabe_3_Prozesse/MariaDB", BM_Nummernvergabe<MariaDb>, nummernrunden,
                     1);
        registrieren("Schreiben_3_Prozesse/MariaDB", BM_Schreiben<MariaDb>, schreibrunden, 1);
    }
    // The embedded file at the tills a shop runs on one file, the server at a large shop's.
    const auto verkaeufe = [](const char *art, int plaetze, void (*kasse)(benchmark::State &),
                              void (*theke)(benchmark::State &)) {
        const auto name = [&](const char *kind) {
            return QStringLiteral("%1_%2_Arbeitsplaetze/%3")
                .arg(QLatin1String(kind))
                .arg(plaetze)
                .arg(QLatin1String(art))
                .toStdString();
        };
        registrieren(name("Kassenbuchung").c_str(), kasse, plaetze);
        registrieren(name("Thekenbuchung").c_str(), theke, plaetze);
    };
    for (const int plaetze : {4, 8})
        verkaeufe("Jet", plaetze, BM_Kassenbuchung<VerkaufJet>, BM_Thekenbuchung<VerkaufJet>);
    if (mariadb)
        for (const int plaetze : {8, 20})
            verkaeufe("MariaDB", plaetze, BM_Kassenbuchung<VerkaufMariaDb>,
                      BM_Thekenbuchung<VerkaufMariaDb>);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (mariadb)
        ado::odbc::open(ado::odbc::parseConnectionString(qEnvironmentVariable("VEXA_TEST_MARIADB")))
            ->execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(ladenvorlage), {},
                      nullptr);
    return 0;
}
