#pragma once

// A new database of each kind for the benchmarks: made the program's database, filled by the
// benchmark's own set-up (told which kind it writes for), dropped afterwards. The MariaDB one
// uses the test server of VEXA_TEST_MARIADB (tools/mariadb-test.sh).

#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "platform/ado/jet/jet_engine.h"
#include "platform/ado/odbc/mariadb_session.h"
#include "platform/ado/odbc/odbc_engine.h"
#include "platform/ado/session.h"
#include "platform/forms/startup.h"
#include "tests/support/datengenerator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace bench {

// What every benchmark program needs before its first database: the application (offscreen
// unless QT_QPA_PLATFORM says otherwise), a work folder of its own and database errors in the
// log instead of message boxes. Lives as long as main.
class Programmumgebung
{
public:
    Programmumgebung(int &argc, char **argv)
        : app_(bildschirmlos(argc), argv)
    {
        Hauptfenster::Global_Arbeitspfad = arbeitsordner_.path();
        Public::Fehlermeldung_aus = true;
        forms::fixLocalTimeZone(); // as the program holds it
    }

private:
    static int &bildschirmlos(int &argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }

    QApplication app_;
    QTemporaryDir arbeitsordner_;
};

using Anlegen = std::function<void(bool mysql)>;

// Runs a database's set-up and tells on stderr how long it took: where a run's minutes go. A
// set-up that fails ends the program with its reason, not with an abort.
inline void anlegen_gemessen(const Anlegen &anlegen, bool mysql)
{
    QElapsedTimer uhr;
    uhr.start();
    try {
        anlegen(mysql);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "Datenbank (%s) nicht angelegt: %s\n", mysql ? "MariaDB" : "Jet",
                     e.what());
        std::exit(1);
    }
    std::fprintf(stderr, "Datenbank (%s) angelegt in %.1f s\n", mysql ? "MariaDB" : "Jet",
                 double(uhr.elapsed()) / 1000.0);
}

class JetDatenbank
{
public:
    explicit JetDatenbank(const Anlegen &anlegen)
    {
        Public::DB_Anbindung = QStringLiteral("MDB");
        Public::DB_Pfad = dir_.filePath(QStringLiteral("daten001.mdb"));
        ado::jet::createDatabase(Public::DB_Pfad, {});
        anlegen_gemessen(anlegen, false);
    }
    ~JetDatenbank()
    {
        Public::datenbank_slots_schliessen();
        ado::pool::releaseIdle();
    }

private:
    QTemporaryDir dir_;
};

class MariaDbDatenbank
{
public:
    explicit MariaDbDatenbank(const Anlegen &anlegen)
        : server_(ado::odbc::parseConnectionString(qEnvironmentVariable("VEXA_TEST_MARIADB")))
        , name_(QStringLiteral("vexa_b_") + QUuid::createUuid().toString(QUuid::Id128))
    {
        ado::odbc::open(server_)->execute(QStringLiteral("CREATE DATABASE `%1`").arg(name_), {},
                                          nullptr);
        Public::DB_Anbindung = QStringLiteral("SQL");
        Public::DB_Server = server_.server;
        Public::DB_Port = server_.port;
        Public::DB_Socket = server_.socket;
        Public::DB_User = server_.user;
        Public::DB_Passwort = server_.password;
        Public::DB_Name = name_;
        anlegen_gemessen(anlegen, true);
    }
    ~MariaDbDatenbank()
    {
        Public::datenbank_slots_schliessen();
        ado::pool::releaseIdle();
        ado::odbc::open(server_)->execute(QStringLiteral("DROP DATABASE `%1`").arg(name_), {},
                                          nullptr);
    }

private:
    ado::odbc::ConnectParams server_;
    QString name_;
};

// Both kinds side by side, each made once by `anlegen` (MariaDB only when VEXA_TEST_MARIADB names
// the server). A benchmark registered here makes its kind the program's database before it runs.
class BeideArten
{
public:
    using Lauf = std::function<void(benchmark::State &)>;

    explicit BeideArten(const Anlegen &anlegen)
    {
        jet_.emplace(anlegen);
        jet_pfad_ = Public::DB_Pfad;
        if (!qEnvironmentVariableIsEmpty("VEXA_TEST_MARIADB")) {
            mariadb_.emplace(anlegen);
            mariadb_name_ = Public::DB_Name;
        }
    }

    // "<name>/Jet" and, with the server, "<name>/MariaDB"; the caller adds arguments and units.
    std::vector<benchmark::internal::Benchmark *> registrieren(const QString &name, Lauf lauf)
    {
        std::vector<benchmark::internal::Benchmark *> b;
        const QString pfad = jet_pfad_;
        b.push_back(benchmark::RegisterBenchmark(
                        QString(name + QStringLiteral("/Jet")).toStdString().c_str(),
                        [pfad, lauf](benchmark::State &state) {
                            Public::DB_Anbindung = QStringLiteral("MDB");
                            Public::DB_Pfad = pfad;
                            lauf(state);
                        })
                        ->UseRealTime());
        if (mariadb_) {
            const QString datenbank = mariadb_name_;
            b.push_back(benchmark::RegisterBenchmark(
                            QString(name + QStringLiteral("/MariaDB")).toStdString().c_str(),
                            [datenbank, lauf](benchmark::State &state) {
                                Public::DB_Anbindung = QStringLiteral("SQL");
                                Public::DB_Name = datenbank;
                                lauf(state);
                            })
                            ->UseRealTime());
        }
        return b;
    }

private:
    std::optional<JetDatenbank> jet_;
    std::optional<MariaDbDatenbank> mariadb_;
    QString jet_pfad_;
    QString mariadb_name_;
};

// The statements a case sends to the MariaDB server per iteration (each a wait for its answer),
// counted from construction to destruction and reported in the counter "Rundreisen"; 0 on the
// embedded kind (every case of a program carries the same counters, or the CSV output stops).
class Rundreisen
{
public:
    explicit Rundreisen(benchmark::State &state)
        : state_(state)
        , anfang_(ado::odbc::roundTrips())
    { }
    ~Rundreisen()
    {
        if (state_.iterations() > 0)
            state_.counters["Rundreisen"] =
                double(ado::odbc::roundTrips() - anfang_) / double(state_.iterations());
    }
    Rundreisen(const Rundreisen &) = delete;
    Rundreisen &operator=(const Rundreisen &) = delete;

private:
    benchmark::State &state_;
    quint64 anfang_;
};

// A case's name for a shop of `artikel` articles: "<first>/<rest>" as it stands for the full
// shop of the generator, else "<first>@<artikel>/<rest>", so that figures of two sizes never
// meet in one table or ratio.
inline QString mit_umfang(const QString &name, int artikel)
{
    if (artikel == datengenerator::Umfang().artikel)
        return name;
    const qsizetype schnitt = name.indexOf(QLatin1Char('/'));
    const QString zusatz = QLatin1Char('@') + QString::number(artikel);
    if (schnitt < 0)
        return name + zusatz;
    return name.left(schnitt) + zusatz + name.mid(schnitt);
}

// A case of five repetitions in milliseconds of which only the aggregates are reported.
template<class Funktion> void fall_ms(const QString &name, Funktion funktion)
{
    benchmark::RegisterBenchmark(name.toStdString().c_str(), funktion)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

// The benchmarks' database kinds, each set up by `anlegen`.
template<void (*anlegen)(bool)> struct Jet : JetDatenbank
{
    Jet()
        : JetDatenbank(anlegen)
    { }
};
template<void (*anlegen)(bool)> struct MariaDb : MariaDbDatenbank
{
    MariaDb()
        : MariaDbDatenbank(anlegen)
    { }
};

// The measuring time per repetition of a case sized by time that is no goal of the suite (Google
// Benchmark's default of 0.5 s stays for the goal cases): tools/bench.sh gives it to the
// programs without goal cases, the others set it on such cases themselves.
constexpr double nebenfall_messzeit = 0.1;

// The values of a Wechseldatenbank whose benchmarks look nothing up.
struct KeineWerte
{
    static KeineWerte lesen() { return {}; }
};

// Each kind's database made by `anlegen` when a benchmark first asks for it, then kept: a
// benchmark makes its kind the program's database, as the program's settings name only one, and
// gets the values `Werte::lesen()` read from it when it was made. Kept, so that cases of both kinds
// in random turns (--benchmark_enable_random_interleaving) make each database once, not at every
// change of kind.
template<void (*anlegen)(bool), class Werte> class Wechseldatenbank
{
public:
    template<class Datenbank> const Werte &bereitstellen()
    {
        if constexpr (std::is_same_v<Datenbank, Jet<anlegen>>)
            return bereit(jet_, QStringLiteral("MDB"), Public::DB_Pfad);
        else
            return bereit(mariadb_, QStringLiteral("SQL"), Public::DB_Name);
    }
    // Drops the databases while the program's environment still stands (at the end of main).
    void freigeben()
    {
        jet_.datenbank.reset();
        mariadb_.datenbank.reset();
    }

private:
    template<class Datenbank> struct Art
    {
        std::optional<Datenbank> datenbank;
        QString ort; // the file or the database name
        Werte werte;
    };

    // `wert` is the setting that names a database of the kind (DB_Pfad or DB_Name).
    template<class Datenbank>
    const Werte &bereit(Art<Datenbank> &art, const QString &anbindung, QString &wert)
    {
        if (art.datenbank && Public::DB_Anbindung == anbindung && wert == art.ort)
            return art.werte;
        // The open slots belong to the other database.
        Public::datenbank_slots_schliessen();
        if (!art.datenbank) {
            art.datenbank.emplace();
            art.ort = wert;
            art.werte = Werte::lesen();
        } else {
            Public::DB_Anbindung = anbindung;
            wert = art.ort;
        }
        return art.werte;
    }

    Art<Jet<anlegen>> jet_;
    Art<MariaDb<anlegen>> mariadb_;
};

// The main() of a benchmark program: registers the Jet cases, and the MariaDB ones when
// VEXA_TEST_MARIADB names the test server, runs them for the first company, then `aufraeumen`.
inline int beide_arten_laufen(int argc, char **argv, const std::function<void()> &jet,
                              const std::function<void()> &mariadb,
                              const std::function<void()> &aufraeumen)
{
    Programmumgebung umgebung(argc, argv);
    Hauptfenster::AKT_MANDANT_ID = 1;
    benchmark::Initialize(&argc, argv);
    jet();
    if (!qEnvironmentVariableIsEmpty("VEXA_TEST_MARIADB"))
        mariadb();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    aufraeumen();
    return 0;
}

} // namespace bench
