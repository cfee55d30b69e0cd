// Publishing a generated shop's 20 000 articles (key, name, stock, availability and two
// prices) to the company's online server, a second database on the MariaDB test server:
// - artikel_publizieren/<shop>/vexa: the selection on the shop's database and the run, which
//   fills a second table in portions inside one transaction and swaps it in;
// - artikel_publizieren/<shop>/raw: the same rows read with a bare query and written with bare
//   multi-row inserts of 500 rows in one transaction into a table of the same layout.
// Runs only when VEXA_TEST_MARIADB names the test server (tools/mariadb-test.sh).

#include "main/core/datenbank.h"
#include "main/core/online_datenbank.h"
#include "main/core/online_server_db.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/online/artikel_publizieren.h"
#include "platform/ado/odbc/connect_params.h"
#include "platform/ado/odbc/odbc_engine.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/support/datengenerator.h"

#include <QUuid>
#include <benchmark/benchmark.h>

namespace {

// Not the full shop: the making of 100 000 articles on both kinds took far longer than the runs.
constexpr int artikelzahl = 20000;

ado::odbc::ConnectParams &onlineserver()
{
    static ado::odbc::ConnectParams p;
    return p;
}

void anlegen(bool)
{
    datengenerator::erzeugen(datengenerator::nur_artikel(artikelzahl, 0), 11);
    const ado::odbc::ConnectParams &p = onlineserver();
    Public::Datenbank_schreiben(
        QStringLiteral("CREATE TABLE Mandanten (ID INTEGER, Name VARCHAR(50), SYNC_Methode "
                       "VARCHAR(20), SYNC_server VARCHAR(100), SYNC_user VARCHAR(100), "
                       "SYNC_passwort VARCHAR(255), SYNC_DB VARCHAR(100), SYNC_ZugangID "
                       "VARCHAR(50))"));
    Public::Datenbank_schreiben(
        QStringLiteral("INSERT INTO Mandanten VALUES (1, 'Laden', 'SQL', ?, ?, ?, ?, '')"),
        {QString(p.server + QLatin1Char(':') + QString::number(p.port)), p.user, p.password,
         p.database});
}

struct Werte
{
    static Werte lesen() { return {}; }
};

bench::Wechseldatenbank<anlegen, Werte> datenbanken;

online::Auswahlabfrage auswahl()
{
    online::Artikelauswahl a;
    a.schluessel = QStringLiteral("Artikel_Nr");
    a.name = QStringLiteral("Artikel_Bezeichnung");
    a.bestand = QStringLiteral("Bestand");
    a.optionale = {QStringLiteral("VK"), QStringLiteral("VK_brutto")};
    a.schwelle = QStringLiteral("0");
    return *online::auswahl_bauen(a, online::artikelspalten_lesen()).abfrage;
}

template<typename Datenbank> void publizieren(benchmark::State &state)
{
    datenbanken.bereitstellen<Datenbank>();
    pruef_DB_Sync_Online_Server_DBs::online_server_db_oeffnen(1, QStringLiteral("Artikel"));
    const auto zugang = Public::online_zugang_ermitteln(0, 1);
    if (!zugang) {
        state.SkipWithError("kein Online Server");
        return;
    }
    const online::Auswahlabfrage q = auswahl();
    online::Publikation p;
    for (auto _ : state) {
        QString sql = q.sql;
        Public::Datenbank_Multi_Abfrage(sql, q.werte);
        ado::Recordset zeilen = Public::Multi_Abfrage_Recordset;
        p = online::publizieren(*zugang, q, zeilen, [](qint64, qint64) { return true; });
    }
    if (!p.getauscht || p.bearbeitet != artikelzahl)
        state.SkipWithError("nicht alle Artikel veröffentlicht");
}

template<typename Datenbank> void publizieren_roh(benchmark::State &state)
{
    datenbanken.bereitstellen<Datenbank>();
    pruef_DB_Sync_Online_Server_DBs::online_server_db_oeffnen(1, QStringLiteral("Artikel"));
    const online::Auswahlabfrage q = auswahl();
    const QString einfuegen = QStringLiteral(
        "INSERT INTO Artikel_roh (Artikel_Nr, Artikel_Bezeichnung, Bestand, lieferbar, VK, "
        "VK_brutto) VALUES ");
    for (auto _ : state) {
        ado::Connection server;
        server.Open(onlineserver());
        server.Execute(QStringLiteral("DROP TABLE IF EXISTS Artikel_roh"));
        server.Execute(QStringLiteral("CREATE TABLE Artikel_roh LIKE Artikel"));
        ado::Connection laden;
        Public::verbindung_oeffnen(laden);
        ado::Recordset rs = laden.Execute(q.sql, q.werte);
        server.BeginTrans();
        QStringList zeilen;
        QVariantList werte;
        const auto senden = [&] {
            if (zeilen.isEmpty())
                return;
            server.Execute(einfuegen + zeilen.join(QLatin1Char(',')), werte);
            zeilen.clear();
            werte.clear();
        };
        for (; !rs.Eof(); rs.MoveNext()) {
            zeilen << QStringLiteral("(?, ?, ?, ?, ?, ?)");
            for (int i = 0; i < 6; ++i)
                werte << rs.Fields(i).Value();
            if (zeilen.size() == 500)
                senden();
        }
        senden();
        server.CommitTrans();
    }
}

template<typename Datenbank> void registrieren(const char *art)
{
    for (const auto &[name, funktion] : {std::pair {"vexa", &publizieren<Datenbank>},
                                         std::pair {"raw", &publizieren_roh<Datenbank>}})
        benchmark::RegisterBenchmark(QStringLiteral("artikel_publizieren/%1/%2")
                                         .arg(QLatin1String(art), QLatin1String(name))
                                         .toStdString()
                                         .c_str(),
                                     funktion)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char **argv)
{
    bench::Programmumgebung umgebung(argc, argv);
    Hauptfenster::AKT_MANDANT_ID = 1;
    benchmark::Initialize(&argc, argv);
    std::optional<QString> online_db;
    ado::odbc::ConnectParams server;
    if (!qEnvironmentVariableIsEmpty("VEXA_TEST_MARIADB")) {
        server = ado::odbc::parseConnectionString(qEnvironmentVariable("VEXA_TEST_MARIADB"));
        online_db = QStringLiteral("vexa_o_") + QUuid::createUuid().toString(QUuid::Id128);
        ado::odbc::open(server)->execute(
            QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(*online_db), {},
            nullptr);
        onlineserver() = server;
        onlineserver().database = *online_db;
        // The online access verifies the test server's certificate against its own authority:
        // for both cases, as each sets up the server's tables through it.
        Public::DB_Online_TLS_CA = qEnvironmentVariable("VEXA_TEST_MARIADB_CA");
        registrieren<bench::Jet<anlegen>>("Jet");
        registrieren<bench::MariaDb<anlegen>>("MariaDB");
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    datenbanken.freigeben();
    if (online_db)
        ado::odbc::open(server)->execute(QStringLiteral("DROP DATABASE `%1`").arg(*online_db), {},
                                         nullptr);
    return 0;
}
