// The backup and the copy into MariaDB over a generated shop (tests/support/datengenerator.h:
// 3 000 articles, their stock, 1 000 customers, a year of 4 000 receipts with 20 000 lines):
// - Sicherung_Momentaufnahme/Jet: the snapshot the backup packs, of the Access-kind file;
//   "/raw" is a bare sqlite3_backup loop into a new file.
// - Sicherung_Datenbank/MariaDB: the backup of the database alone (dump, copied into the backup
//   folder); "/raw" a bare mariadb-dump --single-transaction into a file.
// - Kopie_nach_MariaDB: the copy of every table of the Access-kind file into a new MariaDB
//   database that holds the program's tables; "/raw" the same rows read with SQLite and sent as
//   bare batched INSERTs through Connector/C, one transaction per table, leaving out the tables
//   the copy leaves out (those the server's triggers fill, the audit trace).
// The MariaDB cases run when VEXA_TEST_MARIADB names the test server (tools/mariadb-test.sh).

#include "main/admin/access_nach_sql.h"
#include "main/admin/eingriffsprotokoll.h"
#include "main/admin/sicherungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/verbindung.h"
#include "main/schema/artikel_suchtext.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/schema/suchtrigramme.h"
#include "platform/ado/jet/jet_backup.h"
#include "tests/main/admin/servereintrag.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/main/core/benchmark_roh.h"
#include "tests/support/datengenerator.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>

namespace {

// The program's tables the generator writes, made on the kind in use.
void tabellen_anlegen()
{
    pruef_DB_Artikelverwaltung::artikel_tabellen_pruefen();
    pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
    pruef_DB_Kunden::kunden_tabellen_pruefen();
    pruef_DB_Lieferanten::lieferanten_tabelle_pruefen();
    pruef_DB_Rechnung::rechnung_tabelle_pruefen();
    pruef_DB_Verkauf::verkauf_tabellen_pruefen();
    // The staff and the audit trace the copy writes its line into first.
    schema::tabellen_pruefen(pruef_DB_Mitarbeiter::tabellen());
}

void anlegen(bool)
{
    // Far smaller than the full shop: none of these is a goal case, and each copy sends every
    // article through the search triggers of the server row by row, on both sides of the pair
    // (at 20 000 articles a copy took a minute and more). The data first: on new tables the
    // generator fills the search tables at once instead of through their triggers.
    datengenerator::Umfang u;
    u.artikel = 3000;
    u.kunden = 1000;
    u.lieferanten = 100;
    u.belege = 4000;
    u.zeilen = 20000;
    datengenerator::erzeugen(u, 5);
    tabellen_anlegen();
}

QTemporaryDir &ordner()
{
    static QTemporaryDir d;
    return d;
}

ado::odbc::ConnectParams testserver()
{
    return ado::odbc::parseConnectionString(qEnvironmentVariable("VEXA_TEST_MARIADB"));
}

// The generated shop of each kind, made once on first use.
std::optional<bench::JetDatenbank> jet;
QString jet_pfad;
std::optional<bench::MariaDbDatenbank> mariadb;
QString mariadb_name;

// Makes the shop of a kind on first use, then the program's database: `wert` is the setting
// that names it (the file or the database name), `ort` its value for this shop.
template<class Datenbank>
void bereit(std::optional<Datenbank> &laden, QString &ort, QString &wert, const QString &art)
{
    if (!laden) {
        laden.emplace(anlegen);
        ort = wert;
    }
    Public::DB_Anbindung = art;
    wert = ort;
}

void jet_bereit()
{
    bereit(jet, jet_pfad, Public::DB_Pfad, QStringLiteral("MDB"));
}

void mariadb_bereit()
{
    bereit(mariadb, mariadb_name, Public::DB_Name, QStringLiteral("SQL"));
}

void Sicherung_Momentaufnahme_Jet_vexa(benchmark::State &state)
{
    jet_bereit();
    const QString ziel = ordner().filePath(QStringLiteral("kopie.mdb"));
    for (auto _ : state)
        ado::jet::backupDatabase(jet_pfad, ziel);
    state.counters["MB"] = double(QFileInfo(ziel).size()) / 1048576.0;
    QFile::remove(ziel);
}

void Sicherung_Momentaufnahme_Jet_raw(benchmark::State &state)
{
    jet_bereit();
    const QByteArray ziel = QFile::encodeName(ordner().filePath(QStringLiteral("roh.mdb")));
    for (auto _ : state) {
        QFile::remove(QString::fromLocal8Bit(ziel));
        sqlite3 *quelle = nullptr, *kopie = nullptr;
        sqlite3_open_v2(QFile::encodeName(jet_pfad).constData(), &quelle, SQLITE_OPEN_READONLY,
                        nullptr);
        sqlite3_open(ziel.constData(), &kopie);
        sqlite3_backup *b = sqlite3_backup_init(kopie, "main", quelle, "main");
        while (b && sqlite3_backup_step(b, -1) == SQLITE_OK) { }
        const int rc = b ? sqlite3_backup_finish(b) : SQLITE_ERROR;
        sqlite3_close(kopie);
        sqlite3_close(quelle);
        if (rc != SQLITE_OK)
            state.SkipWithError("sqlite3_backup fehlgeschlagen");
    }
    QFile::remove(QString::fromLocal8Bit(ziel));
}

void Sicherung_Datenbank_MariaDB_vexa(benchmark::State &state)
{
    mariadb_bereit();
    const ado::odbc::ConnectParams s = testserver();
    sicherung::Auftrag a;
    a.ziel = ordner().filePath(QStringLiteral("sicherung"));
    a.werkzeug = sicherung::Werkzeug::Kopie;
    a.komplett = false;
    a.arbeitspfad = Hauptfenster::Global_Arbeitspfad;
    a.mysql = true;
    a.server = {s.server, s.port, s.socket, s.user, s.password, mariadb_name};
    for (auto _ : state)
        if (!sicherung::sichern(a, [](const QString &) {}))
            state.SkipWithError("Sicherung fehlgeschlagen");
    QDir(a.ziel).removeRecursively();
}

void Sicherung_Datenbank_MariaDB_raw(benchmark::State &state)
{
    mariadb_bereit();
    const ado::odbc::ConnectParams s = testserver();
    const QString datei = ordner().filePath(QStringLiteral("roh.sql"));
    // The log-in in an option file, as the program passes it.
    const QString optionen = ordner().filePath(QStringLiteral("roh.cnf"));
    {
        QFile f(optionen);
        f.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.write(QStringLiteral("[client]\nuser=%1\npassword=%2\nhost=%3\nport=%4\nprotocol=TCP\n")
                    .arg(s.user, s.password, s.server)
                    .arg(s.port)
                    .toUtf8());
    }
    const QStringList argumente = {QStringLiteral("--defaults-extra-file=") + optionen,
                                   QStringLiteral("--single-transaction"),
                                   QStringLiteral("--default-character-set=utf8mb4"),
                                   QStringLiteral("--result-file=") + datei, mariadb_name};
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral("mariadb-dump"), argumente);
        if (!p.waitForFinished(-1) || p.exitCode() != 0)
            state.SkipWithError("mariadb-dump fehlgeschlagen");
    }
    QFile::remove(datei);
    QFile::remove(optionen);
}

// The program's tables of the first target, kept for the next ones: the schema check of every
// table took longer than the copy into them.
const QString zielvorlage =
    QStringLiteral("vexa_ziel_") + QUuid::createUuid().toString(QUuid::Id128);

// A new MariaDB database with the program's tables, the target of one copy; dropped after it.
// The program works on the embedded shop meanwhile, with this database as its MySQL settings.
struct Zieldatenbank
{
    bench::MariaDbDatenbank datenbank {[](bool) {
        if (!datengenerator::datenbank_holen(zielvorlage)) {
            tabellen_anlegen();
            datengenerator::datenbank_behalten(zielvorlage);
        }
    }};
    QString name = Public::DB_Name;

    // The copy takes the server the data-source window saved, as in the program.
    Zieldatenbank()
    {
        jet_bereit();
        server_eintragen(params());
    }
    ado::odbc::ConnectParams params() const
    {
        ado::odbc::ConnectParams p = testserver();
        p.database = name;
        return p;
    }
};

void Kopie_nach_MariaDB_vexa(benchmark::State &state)
{
    jet_bereit();
    qint64 zeilen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Zieldatenbank> ziel;
        ziel.emplace();
        state.ResumeTiming();
        const auto ergebnis = access_nach_sql::uebertragen();
        state.PauseTiming();
        std::string fehler;
        if (const auto *e = std::get_if<access_nach_sql::Ergebnis>(&ergebnis)) {
            zeilen = e->gespeichert;
            if (e->abgelehnt > 0 || !e->nicht_kopiert.isEmpty())
                fehler = "nicht jede Zeile übertragen";
        } else {
            fehler = std::get<QString>(ergebnis).toStdString();
        }
        ziel.reset();
        state.ResumeTiming();
        // After the timing is running again: a skipped case may not pause or resume it.
        if (!fehler.empty()) {
            state.SkipWithError(fehler.c_str());
            break;
        }
    }
    state.counters["Zeilen"] = double(zeilen);
}

void Kopie_nach_MariaDB_raw(benchmark::State &state)
{
    jet_bereit();
    QStringList tabellen;
    {
        ado::Connection c;
        Public::verbindung_oeffnen(c);
        for (const QString &t : c.engine().tables())
            if (t != pruef_DB_Artikelverwaltung::suchtext_tabelle
                && !suchtrigramme::eigene_tabelle(t) && !eingriff::ist_protokolltabelle(t))
                tabellen << t;
    }
    qint64 zeilen = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Zieldatenbank> ziel;
        ziel.emplace();
        state.ResumeTiming();
        std::string fehler;
        {
            bench::MariaDbRoh mysql(ziel->params(), ziel->name);
            const auto befehl_senden = [&](const QByteArray &sql) {
                if (fehler.empty()
                    && mysql_real_query(mysql.mysql, sql.constData(), sql.size()) != 0)
                    fehler = mysql_error(mysql.mysql);
            };
            zeilen = 0;
            for (const QString &t : tabellen) {
                bench::SqliteRoh quelle(jet_pfad, QStringLiteral("SELECT * FROM \"%1\"").arg(t));
                const int spalten = sqlite3_column_count(quelle.stmt);
                QByteArray kopf = "INSERT INTO `" + t.toUtf8() + "` (";
                for (int c = 0; c < spalten; ++c)
                    kopf += QByteArray(c ? ",`" : "`")
                        + QByteArray(sqlite3_column_name(quelle.stmt, c)) + '`';
                kopf += ") VALUES ";
                befehl_senden("START TRANSACTION");
                QByteArray befehl;
                int im_befehl = 0;
                const auto senden = [&] {
                    if (im_befehl > 0)
                        befehl_senden(befehl);
                    befehl.clear();
                    im_befehl = 0;
                };
                while (fehler.empty() && sqlite3_step(quelle.stmt) == SQLITE_ROW) {
                    befehl += im_befehl ? QByteArray(",(") : kopf + '(';
                    for (int c = 0; c < spalten; ++c) {
                        if (c)
                            befehl += ',';
                        switch (sqlite3_column_type(quelle.stmt, c)) {
                        case SQLITE_NULL:
                            befehl += "NULL";
                            break;
                        case SQLITE_INTEGER:
                            befehl += QByteArray::number(sqlite3_column_int64(quelle.stmt, c));
                            break;
                        case SQLITE_FLOAT:
                            befehl +=
                                QByteArray::number(sqlite3_column_double(quelle.stmt, c), 'g', 17);
                            break;
                        default: {
                            const char *w =
                                reinterpret_cast<const char *>(sqlite3_column_text(quelle.stmt, c));
                            const int n = sqlite3_column_bytes(quelle.stmt, c);
                            QByteArray e(2 * n + 1, Qt::Uninitialized);
                            e.truncate(qsizetype(
                                mysql_real_escape_string(mysql.mysql, e.data(), w, unsigned(n))));
                            befehl += '\'' + e + '\'';
                        }
                        }
                    }
                    befehl += ')';
                    ++zeilen;
                    if (++im_befehl * spalten >= 4000)
                        senden();
                }
                senden();
                befehl_senden("COMMIT");
                if (!fehler.empty()) {
                    fehler = t.toStdString() + ": " + fehler;
                    break;
                }
            }
        }
        state.PauseTiming();
        ziel.reset();
        state.ResumeTiming();
        if (!fehler.empty()) {
            state.SkipWithError(fehler.c_str());
            break;
        }
    }
    state.counters["Zeilen"] = double(zeilen);
}

void fall(const char *name, void (*funktion)(benchmark::State &), int wiederholungen)
{
    benchmark::RegisterBenchmark(name,
                                 [funktion](benchmark::State &state) {
                                     // Every case of a program carries the same counters, or
                                     // the CSV output stops.
                                     state.counters["MB"] = 0;
                                     state.counters["Zeilen"] = 0;
                                     funktion(state);
                                 })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(wiederholungen)
        ->ReportAggregatesOnly(true);
}

} // namespace

int main(int argc, char **argv)
{
    bench::Programmumgebung umgebung(argc, argv);
    qputenv("VEXA_PROGRAMMORDNER", ordner().path().toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    fall("Sicherung_Momentaufnahme/Jet/raw", Sicherung_Momentaufnahme_Jet_raw, 3);
    fall("Sicherung_Momentaufnahme/Jet/vexa", Sicherung_Momentaufnahme_Jet_vexa, 3);
    if (!qEnvironmentVariableIsEmpty("VEXA_TEST_MARIADB")) {
        fall("Sicherung_Datenbank/MariaDB/raw", Sicherung_Datenbank_MariaDB_raw, 3);
        fall("Sicherung_Datenbank/MariaDB/vexa", Sicherung_Datenbank_MariaDB_vexa, 3);
        fall("Kopie_nach_MariaDB/raw", Kopie_nach_MariaDB_raw, 3);
        fall("Kopie_nach_MariaDB/vexa", Kopie_nach_MariaDB_vexa, 3);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    mariadb.reset();
    jet.reset();
    if (!qEnvironmentVariableIsEmpty("VEXA_TEST_MARIADB"))
        ado::odbc::open(testserver())
            ->execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(zielvorlage), {}, nullptr);
    return 0;
}
