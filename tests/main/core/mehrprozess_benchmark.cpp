// Three workstations (processes, mehrprozess.h) on one database at full count: 3 × 300 invoice
// numbers, and 3 × 2000 writes (single statements and transactions that read first). A case
// ends with an error when a number repeats or falls below an earlier one, a row is missing, or
// a workstation met an error. The MariaDB cases run when VEXA_TEST_MARIADB names the test server
// (tools/mariadb-test.sh).

#include "main/core/datenbank.h"
#include "main/core/verbindung.h"
#include "platform/ado/jet/jet_engine.h"
#include "platform/ado/odbc/odbc_engine.h"
#include "platform/ado/session.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/main/core/mehrprozess.h"

#include <QApplication>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

constexpr int prozesse = 3;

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

// What went wrong in a run, "" when nothing did.
QString laeufe_pruefen(const std::vector<Arbeitsplatzlauf> &laeufe)
{
    for (const Arbeitsplatzlauf &lauf : laeufe)
        if (!lauf.ok)
            return QStringLiteral("Arbeitsplatz mit Fehler: ") + lauf.fehler;
    return {};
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
    state.SetItemsProcessed(qint64(prozesse) * runden);
}

void registrieren(const char *name, void (*fall)(benchmark::State &), int runden)
{
    benchmark::RegisterBenchmark(name, fall)
        ->Arg(runden)
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char **argv)
{
    bench::Programmumgebung umgebung(argc, argv);

    registrieren("Nummernvergabe_3_Prozesse/Jet", BM_Nummernvergabe<Jet>, 300);
    registrieren("Schreiben_3_Prozesse/Jet", BM_Schreiben<Jet>, 2000);
    if (!qEnvironmentVariable("VEXA_TEST_MARIADB").isEmpty()) {
        registrieren("Nummernvergabe_3_Prozesse/MariaDB", BM_Nummernvergabe<MariaDb>, 300);
        registrieren("Schreiben_3_Prozesse/MariaDB", BM_Schreiben<MariaDb>, 2000);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
