// The program's runners against the bare database engines on the same statements, over the
// generated shop (20 000 articles, tests/support/datengenerator.h): a lookup of one article by
// its number, and a list of 100 articles. Pairs are named <case>/<kind>/raw and
// <case>/<kind>/vexa (tools/bench.sh prints vexa ÷ raw). The raw side is what a program without
// our layers would do: the SQLite statement prepared once and run with bound values, and on
// MariaDB one text query per call through Connector/C. The MariaDB cases run when
// VEXA_TEST_MARIADB names the test server (tools/mariadb-test.sh).

#include "main/core/datenbank.h"
#include "main/core/verbindung.h"
#include "platform/ado/jet/jet_engine.h"
#include "platform/ado/odbc/odbc_engine.h"
#include "platform/ado/session.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/main/core/benchmark_roh.h"
#include "tests/support/datengenerator.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>

namespace {

// Not the full shop: no goal case is here, and making 100 000 articles on both kinds took
// longer than all the cases.
constexpr int artikelzahl = 20000;

const QString einzelabfrage =
    QStringLiteral("SELECT Artikel_Bezeichnung FROM Artikel WHERE Artikel_Nr = ?");
// The list as each kind writes it: Jet's TOP, MySQL's LIMIT (and SQLite's for the raw side).
const QString liste_jet = QStringLiteral("SELECT TOP 100 Artikel_Nr, Artikel_Bezeichnung, "
                                         "VK_brutto FROM Artikel WHERE Artikel_Nr >= ? ORDER BY "
                                         "Artikel_Nr");
const QString liste_sql = QStringLiteral("SELECT Artikel_Nr, Artikel_Bezeichnung, VK_brutto FROM "
                                         "Artikel WHERE Artikel_Nr >= ? ORDER BY Artikel_Nr "
                                         "LIMIT 100");

// The article looked up in round n: spread over the table, the same in every run.
QString artikel(qint64 n)
{
    return datengenerator::artikel_nr(int((n * 7919) % (artikelzahl - 100)));
}

// One generated database per kind, made once for all cases; a case makes its kind current.
struct Jetbasis
{
    QTemporaryDir ordner;
    QString pfad = ordner.filePath(QStringLiteral("daten001.mdb"));

    void aktivieren() const
    {
        Public::DB_Anbindung = QStringLiteral("MDB");
        Public::DB_Pfad = pfad;
        Public::DB_Passwort_MDB.clear();
    }
};

struct MariaDbbasis
{
    ado::odbc::ConnectParams server =
        ado::odbc::parseConnectionString(qEnvironmentVariable("VEXA_TEST_MARIADB"));
    QString name = QStringLiteral("vexa_b_") + QUuid::createUuid().toString(QUuid::Id128);

    void aktivieren() const
    {
        Public::DB_Anbindung = QStringLiteral("SQL");
        Public::DB_Server = server.server;
        Public::DB_Port = server.port;
        Public::DB_Socket = server.socket;
        Public::DB_User = server.user;
        Public::DB_Passwort = server.password;
        Public::DB_Name = name;
    }
};

Jetbasis *jet = nullptr;
MariaDbbasis *mariadb = nullptr;

void fuellen()
{
    datengenerator::erzeugen(datengenerator::nur_artikel(artikelzahl), 1);
}

// --- raw SQLite -----------------------------------------------------------------------------

void BM_Artikel_nach_Nummer_Jet_raw(benchmark::State &state)
{
    bench::SqliteRoh roh(jet->pfad, einzelabfrage);
    qint64 n = 0;
    for (auto _ : state) {
        roh.binden(artikel(n++));
        QString name;
        while (sqlite3_step(roh.stmt) == SQLITE_ROW)
            name = roh.text(0);
        sqlite3_reset(roh.stmt);
        benchmark::DoNotOptimize(name);
    }
}

void BM_Artikelliste_100_Jet_raw(benchmark::State &state)
{
    bench::SqliteRoh roh(jet->pfad, liste_sql);
    qint64 n = 0;
    double summe = 0;
    for (auto _ : state) {
        roh.binden(artikel(n++));
        while (sqlite3_step(roh.stmt) == SQLITE_ROW) {
            benchmark::DoNotOptimize(roh.text(0));
            benchmark::DoNotOptimize(roh.text(1));
            summe += sqlite3_column_double(roh.stmt, 2);
        }
        sqlite3_reset(roh.stmt);
    }
    benchmark::DoNotOptimize(summe);
}

// --- raw MariaDB ----------------------------------------------------------------------------

void BM_Artikel_nach_Nummer_MariaDB_raw(benchmark::State &state)
{
    bench::MariaDbRoh roh(mariadb->server, mariadb->name);
    qint64 n = 0;
    for (auto _ : state) {
        MYSQL_RES *r = roh.abfrage(einzelabfrage, {artikel(n++)});
        QString name;
        while (MYSQL_ROW row = mysql_fetch_row(r))
            name = QString::fromUtf8(row[0], int(mysql_fetch_lengths(r)[0]));
        mysql_free_result(r);
        benchmark::DoNotOptimize(name);
    }
}

void BM_Artikelliste_100_MariaDB_raw(benchmark::State &state)
{
    bench::MariaDbRoh roh(mariadb->server, mariadb->name);
    qint64 n = 0;
    double summe = 0;
    for (auto _ : state) {
        MYSQL_RES *r = roh.abfrage(liste_sql, {artikel(n++)});
        while (MYSQL_ROW row = mysql_fetch_row(r)) {
            const unsigned long *l = mysql_fetch_lengths(r);
            benchmark::DoNotOptimize(QString::fromUtf8(row[0], int(l[0])));
            benchmark::DoNotOptimize(QString::fromUtf8(row[1], int(l[1])));
            summe += QByteArray(row[2], int(l[2])).toDouble();
        }
        mysql_free_result(r);
    }
    benchmark::DoNotOptimize(summe);
}

// --- the program's runners ------------------------------------------------------------------

// As in the running program, slot 1 holds the connection of the window's last list; so the
// Access lock file (.ldb) is there already and a runner's own connection does not make it anew.
void wie_im_programm()
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM Artikel");
    Public::Datenbank_Multi_Abfrage(sql);
}

template<typename Basis> void BM_Artikel_nach_Nummer_vexa(benchmark::State &state, Basis **basis)
{
    (*basis)->aktivieren();
    wie_im_programm();
    qint64 n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Public::Datenbank_Abfrage(einzelabfrage, {artikel(n++)}));
    Public::datenbank_slots_schliessen();
}

template<typename Basis> void BM_Artikelliste_100_vexa(benchmark::State &state, Basis **basis)
{
    (*basis)->aktivieren();
    const QString sql = Public::ist_mysql() ? liste_sql : liste_jet;
    qint64 n = 0;
    double summe = 0;
    for (auto _ : state) {
        QString text = sql;
        Public::Datenbank_Multi_Abfrage(text, {artikel(n++)});
        auto &rs = Public::Multi_Abfrage_Recordset;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            benchmark::DoNotOptimize(rs.Fields(0).Value().toString());
            benchmark::DoNotOptimize(rs.Fields(1).Value().toString());
            summe += rs.Fields(2).Value().toDouble();
        }
    }
    benchmark::DoNotOptimize(summe);
    Public::datenbank_slots_schliessen();
}

} // namespace

int main(int argc, char **argv)
{
    bench::Programmumgebung umgebung(argc, argv);
    benchmark::Initialize(&argc, argv);

    Jetbasis jetbasis;
    jet = &jetbasis;
    jet->aktivieren();
    ado::jet::createDatabase(jet->pfad, {});
    fuellen();
    benchmark::RegisterBenchmark("Artikel_nach_Nummer/Jet/raw", BM_Artikel_nach_Nummer_Jet_raw)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Artikel_nach_Nummer/Jet/vexa",
                                 BM_Artikel_nach_Nummer_vexa<Jetbasis>, &jet)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Artikelliste_100/Jet/raw", BM_Artikelliste_100_Jet_raw)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Artikelliste_100/Jet/vexa", BM_Artikelliste_100_vexa<Jetbasis>,
                                 &jet)
        ->UseRealTime();

    std::optional<MariaDbbasis> mariadbbasis;
    if (!qEnvironmentVariableIsEmpty("VEXA_TEST_MARIADB")) {
        mariadbbasis.emplace();
        mariadb = &*mariadbbasis;
        ado::odbc::open(mariadb->server)
            ->execute(QStringLiteral("CREATE DATABASE `%1`").arg(mariadb->name), {}, nullptr);
        mariadb->aktivieren();
        fuellen();
        benchmark::RegisterBenchmark("Artikel_nach_Nummer/MariaDB/raw",
                                     BM_Artikel_nach_Nummer_MariaDB_raw)
            ->UseRealTime();
        benchmark::RegisterBenchmark("Artikel_nach_Nummer/MariaDB/vexa",
                                     BM_Artikel_nach_Nummer_vexa<MariaDbbasis>, &mariadb)
            ->UseRealTime();
        benchmark::RegisterBenchmark("Artikelliste_100/MariaDB/raw",
                                     BM_Artikelliste_100_MariaDB_raw)
            ->UseRealTime();
        benchmark::RegisterBenchmark("Artikelliste_100/MariaDB/vexa",
                                     BM_Artikelliste_100_vexa<MariaDbbasis>, &mariadb)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Public::datenbank_slots_schliessen();
    ado::pool::releaseIdle();
    if (mariadb)
        ado::odbc::open(mariadb->server)
            ->execute(QStringLiteral("DROP DATABASE `%1`").arg(mariadb->name), {}, nullptr);
    return 0;
}
