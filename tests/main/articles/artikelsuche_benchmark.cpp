// The article search over the generated shop (100 000 articles, tests/support/datengenerator.h):
// the first page (row limit 100, view 0) for a search by article number, EAN, name (a whole
// word, the back half of a word, one and two letters) and "ALLE", each also with the default
// settings (no row limit: "<case>_ohne_Limit", the first page of the whole result),
// a scanned EAN to its article as the window runs it, the same EAN looked up exactly, and a
// serial number to its article. Every case builds the statement as the window does and opens it
// on a connection of its own ("<case>/<kind>/vexa"); its sibling "<case>/<kind>/raw" reads the
// same first page with the bare SQL of the engine (tests/main/articles/roh_suche.h). The
// MariaDB cases run when VEXA_TEST_MARIADB names the test server (tools/mariadb-test.sh).
//
// The contains-match (LIKE '%text%') cannot seek in an index: the program finds EAN and article
// number candidates by a seek in the table of their ends, and the first page of a name or "ALLE"
// search by a seek per word that holds the text in the table of words. Its "raw" sibling runs
// the same plan in bare SQL; a second one, "<case>/<kind>/raw_scan", finds the IDs by a scan of
// the searched column's narrow index, or of the search table for "ALLE".
// The check's time on a kept shop and the rows of the words' tables go to stderr.
//
// Making a shop of a million articles takes minutes per kind: with VEXA_BENCH_BEHALTEN naming a
// folder, the embedded database stays there as "artikelsuche-<size>.mdb" and the MariaDB one on
// the server as "vexa_bk_artikelsuche_<size>", and the next run with the same size (and server)
// uses them again after the schema check instead of making them afresh.

#include "main/articles/artikelsuche_abfrage.h"
#include "main/core/datenbank.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/suchwoerter.h"
#include "platform/ado/jet/jet_engine.h"
#include "platform/ado/odbc/odbc_engine.h"
#include "platform/ado/session.h"
#include "tests/main/articles/roh_suche.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/main/core/benchmark_roh.h"
#include "tests/support/datengenerator.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// 100 000 unless VEXA_BENCH_ARTIKEL names another size.
const int artikelzahl = datengenerator::artikel_aus_umgebung();
constexpr int seriennummern = 20000;

struct Basis
{
    virtual ~Basis() = default;
    virtual void aktivieren() const = 0;
    // Values read from the generated rows, the same in every run: an article's number, code and
    // first word, the back half of that word (a part of a word a user types, "harke" of
    // "Wollharke"), and one and two of its letters, as typed before the rest.
    QString nummer, ean, wort, wortteil, ein_buchstabe, zwei_buchstaben;
};

// The folder of VEXA_BENCH_BEHALTEN, empty without it.
QString behalten()
{
    return qEnvironmentVariable("VEXA_BENCH_BEHALTEN");
}

struct Jetbasis : Basis
{
    QTemporaryDir ordner;
    QString pfad = behalten().isEmpty()
        ? ordner.filePath(QStringLiteral("daten001.mdb"))
        : QDir(behalten()).filePath(QStringLiteral("artikelsuche-%1.mdb").arg(artikelzahl));

    void aktivieren() const override
    {
        Public::DB_Anbindung = QStringLiteral("MDB");
        Public::DB_Pfad = pfad;
        Public::DB_Passwort_MDB.clear();
    }
};

struct MariaDbbasis : Basis
{
    ado::odbc::ConnectParams server =
        ado::odbc::parseConnectionString(qEnvironmentVariable("VEXA_TEST_MARIADB"));
    QString name = behalten().isEmpty()
        ? QStringLiteral("vexa_b_") + QUuid::createUuid().toString(QUuid::Id128)
        : QStringLiteral("vexa_bk_artikelsuche_%1").arg(artikelzahl);

    void aktivieren() const override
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

// Whether a kept database already holds the whole shop.
bool schon_gefuellt()
{
    if (behalten().isEmpty())
        return false;
    try {
        return Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Artikel")).toInt()
            == artikelzahl
            && Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Artikel_EINZELNE_SN"))
                   .toInt()
            == seriennummern;
    } catch (const ado::Error &) {
        return false;
    }
}

void fuellen(Basis &basis)
{
    const bool gefuellt = schon_gefuellt();
    // Made before the check, which then fills the search tables at once instead of a trigger
    // row by row; within one tools/bench.sh run the shop of the article list is copied.
    if (!gefuellt)
        datengenerator::erzeugen_geteilt(datengenerator::nur_artikel(artikelzahl), 1);
    // On a kept shop of an older program the check fills the new search tables: its time is
    // what the first start after an update costs.
    QElapsedTimer uhr;
    uhr.start();
    schema::tabellen_pruefen(pruef_DB_Artikelverwaltung::tabellen());
    if (gefuellt)
        std::fprintf(stderr, "Artikelsuche: Datenbankprüfung %.1f s\n",
                     double(uhr.elapsed()) / 1000);

    basis.nummer = datengenerator::artikel_nr(54321);
    basis.ean = Public::Datenbank_Abfrage(
        QStringLiteral("SELECT EAN FROM Artikel WHERE Artikel_Nr = ?"), {basis.nummer});
    const QString name = Public::Datenbank_Abfrage(
        QStringLiteral("SELECT Artikel_Bezeichnung FROM Artikel WHERE Artikel_Nr = ?"),
        {basis.nummer});
    basis.wort = name.section(QLatin1Char(' '), 0, 0);
    basis.wortteil = basis.wort.mid(basis.wort.size() / 2);
    basis.ein_buchstabe = basis.wortteil.left(1);
    basis.zwei_buchstaben = basis.wortteil.left(2);
    for (const QString &t : {suchwoerter::woerter_tabelle, suchwoerter::wortschatz_tabelle})
        std::fprintf(
            stderr, "Artikelsuche: %s %s Zeilen\n", qPrintable(t),
            qPrintable(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM ") + t)));
    if (gefuellt)
        return;

    auto t = Public::transaktion_beginnen();
    for (int i = 0; i < seriennummern; ++i)
        Public::Datenbank_schreiben(
            QStringLiteral("INSERT INTO Artikel_EINZELNE_SN (Artikel_ID, SN) VALUES (?, ?)"),
            {1 + (i * 7) % artikelzahl, QStringLiteral("SN%1").arg(i, 8, 10, QLatin1Char('0'))});
    t->Commit();
}

// One search as the window runs it (a scanned code as the scanner hands it over); the count of
// rows as the figure's check.
void suchen(benchmark::State &state, const Basis *basis, const QString &spalte,
            const QString Basis::*text, bool gescannt, int zeilenlimit)
{
    basis->aktivieren();
    artikel::Suchsteuerung s;
    s.Combo_suche_in_Spalte = spalte;
    s.txt_Suchstring = basis->*text;
    if (gescannt)
        s.gescannter_code = s.txt_Suchstring;
    s.zeilenlimit = zeilenlimit;
    qint64 zeilen = 0;
    for (auto _ : state) {
        const artikel::Suchabfrage q =
            artikel::artikelsuche_abfrage(s, artikel::aktuelle_datenbankart());
        bool rest_folgt = false;
        ado::Recordset rs = q.seite_oeffnen(rest_folgt);
        zeilen = rs.RecordCount();
        benchmark::DoNotOptimize(zeilen);
    }
    state.counters["Zeilen"] = double(zeilen);
}

const QString rohspalten = QStringLiteral(
    "ID, Bild1, Artikel_Nr, EAN, SN, Artikel_Bezeichnung, Bestand, VK_brutto, VK AS VK_Netto, EK, "
    "MwSt_Satz");

// The same first page by the engine's bare SQL of a scan: its statement and values.
struct Scanabfrage
{
    QString sql;
    QStringList werte;
};

Scanabfrage scanabfrage(const Basis *basis, bool mysql, bench::Suchart art, const QString &spalte,
                        const QString Basis::*text)
{
    const QStringList suchspalten =
        art == bench::Suchart::alle ? artikel::alle_spalten_artikelsuche() : QStringList {spalte};
    const QString wert =
        art == bench::Suchart::gleich ? basis->*text : artikel::enthaelt_muster(basis->*text);
    Scanabfrage s {bench::roh_erste_seite(mysql, rohspalten, art, suchspalten), {}};
    if (art == bench::Suchart::alle) // the search table's value: the word has no wildcard
        s.werte << (mysql ? basis->*text
                          : QLatin1Char('*') + (basis->*text).toCaseFolded() + QLatin1Char('*'));
    for (qsizetype i = 0; i < suchspalten.size(); ++i)
        s.werte << wert;
    return s;
}

void roh(benchmark::State &state, const Basis *basis, bench::Suchart art, const QString &spalte,
         const QString Basis::*text)
{
    int zeilen = 0;
    if (const auto *m = dynamic_cast<const MariaDbbasis *>(basis)) {
        const Scanabfrage s = scanabfrage(basis, true, art, spalte, text);
        bench::MariaDbRoh r(m->server, m->name);
        for (auto _ : state)
            zeilen = r.lesen(s.sql, s.werte);
    } else {
        const Scanabfrage s = scanabfrage(basis, false, art, spalte, text);
        bench::SqliteRoh r(static_cast<const Jetbasis *>(basis)->pfad, s.sql);
        for (auto _ : state)
            zeilen = r.lesen(s.werte);
    }
    state.counters["Zeilen"] = double(zeilen);
}

// The same first page by the program's plan through its search tables, in the engine's bare SQL
// (tests/main/articles/roh_suche.h); where the plan gives way, the scan.
template<typename Roh>
void nach_plan(benchmark::State &state, Roh &r, bool mysql, const Basis *basis, bench::Suchart art,
               const QString &spalte, const QString Basis::*text)
{
    const Scanabfrage s = scanabfrage(basis, mysql, art, spalte, text);
    const QVariantList scanwerte(s.werte.begin(), s.werte.end());
    int zeilen = 0;
    for (auto _ : state)
        zeilen = bench::plan::erste_seite(r, mysql, rohspalten, spalte, basis->*text,
                                          [&] { return r.zeilen(s.sql, scanwerte); });
    state.counters["Zeilen"] = double(zeilen);
}

void roh_plan(benchmark::State &state, const Basis *basis, bench::Suchart art,
              const QString &spalte, const QString Basis::*text)
{
    if (const auto *m = dynamic_cast<const MariaDbbasis *>(basis)) {
        bench::MariaDbRoh r(m->server, m->name);
        nach_plan(state, r, true, basis, art, spalte, text);
    } else {
        bench::SqliteRoh r(static_cast<const Jetbasis *>(basis)->pfad);
        nach_plan(state, r, false, basis, art, spalte, text);
    }
}

void ean_exakt(benchmark::State &state, const Basis *basis)
{
    basis->aktivieren();
    for (auto _ : state) {
        const QString id = Public::Datenbank_Abfrage(
            QStringLiteral("SELECT ID FROM Artikel WHERE EAN = ?"), {basis->ean});
        benchmark::DoNotOptimize(id);
    }
}

void seriennummer(benchmark::State &state, const Basis *basis)
{
    basis->aktivieren();
    int n = 0;
    for (auto _ : state) {
        const int id = artikel::artikel_zur_seriennummer(
            QStringLiteral("SN%1").arg((n++ * 7919) % seriennummern, 8, 10, QLatin1Char('0')));
        benchmark::DoNotOptimize(id);
    }
}

void registrieren(const char *art, const Basis *basis)
{
    const auto name = [art](const char *fall, const char *seite) {
        return bench::mit_umfang(
                   QStringLiteral("Artikelsuche/%1/%2/%3")
                       .arg(QLatin1String(fall), QLatin1String(art), QLatin1String(seite)),
                   artikelzahl)
            .toStdString();
    };
    // A scan of the shop takes milliseconds per search (a million articles: up to a second): a
    // few searches give its figure, so the program's whole run stays short. The program and its
    // plan's reference seek, and are measured by time.
    constexpr int scan_suchen = 5;
    const auto begrenzt = [](benchmark::internal::Benchmark *b, bool scan) {
        b->UseRealTime();
        if (scan)
            b->Iterations(scan_suchen);
    };
    // A contains-match, which the program answers through its search tables, has two
    // references: "raw" by the same plan, "raw_scan" by a scan. An exact code has one: the
    // column's index, as the program.
    const auto paar = [&](const char *fall, const QString &spalte, const QString Basis::*text,
                          bench::Suchart suchart, bool gescannt) {
        const bool tabellen = suchart != bench::Suchart::gleich;
        if (tabellen)
            begrenzt(benchmark::RegisterBenchmark(name(fall, "raw").c_str(), roh_plan, basis,
                                                  suchart, spalte, text),
                     false);
        begrenzt(benchmark::RegisterBenchmark(name(fall, tabellen ? "raw_scan" : "raw").c_str(),
                                              roh, basis, suchart, spalte, text),
                 tabellen);
        begrenzt(benchmark::RegisterBenchmark(name(fall, "vexa").c_str(), suchen, basis, spalte,
                                              text, gescannt, 100),
                 false);
        // The default settings: no row limit, the first page of the whole result.
        begrenzt(benchmark::RegisterBenchmark(
                     name(QByteArray(QByteArray(fall) + "_ohne_Limit").constData(), "vexa").c_str(),
                     suchen, basis, spalte, text, gescannt, 0),
                 false);
    };
    paar("Artikel_Nr", QStringLiteral("Artikel_Nr"), &Basis::nummer, bench::Suchart::enthaelt,
         false);
    paar("EAN", QStringLiteral("EAN"), &Basis::ean, bench::Suchart::enthaelt, false);
    paar("Artikel_Bezeichnung", QStringLiteral("Artikel_Bezeichnung"), &Basis::wort,
         bench::Suchart::enthaelt, false);
    paar("Artikel_Bezeichnung_Wortteil", QStringLiteral("Artikel_Bezeichnung"), &Basis::wortteil,
         bench::Suchart::enthaelt, false);
    paar("Artikel_Bezeichnung_1_Buchstabe", QStringLiteral("Artikel_Bezeichnung"),
         &Basis::ein_buchstabe, bench::Suchart::enthaelt, false);
    paar("Artikel_Bezeichnung_2_Buchstaben", QStringLiteral("Artikel_Bezeichnung"),
         &Basis::zwei_buchstaben, bench::Suchart::enthaelt, false);
    paar("ALLE", QStringLiteral("ALLE"), &Basis::wort, bench::Suchart::alle, false);
    paar("Scanner_EAN", QStringLiteral("EAN"), &Basis::ean, bench::Suchart::gleich, true);
    // No goal cases: a shorter time per repetition.
    benchmark::RegisterBenchmark(name("EAN_exakt", "vexa").c_str(), ean_exakt, basis)
        ->UseRealTime()
        ->MinTime(bench::nebenfall_messzeit);
    benchmark::RegisterBenchmark(name("Seriennummer", "vexa").c_str(), seriennummer, basis)
        ->UseRealTime()
        ->MinTime(bench::nebenfall_messzeit);
}

} // namespace

int main(int argc, char **argv)
{
    bench::Programmumgebung umgebung(argc, argv);
    benchmark::Initialize(&argc, argv);

    Jetbasis jet;
    jet.aktivieren();
    // A kept file that does not hold the whole shop (a run stopped while making it) is made anew.
    const bool jet_gefuellt = QFile::exists(jet.pfad) && schon_gefuellt();
    Public::datenbank_slots_schliessen();
    ado::pool::releaseIdle();
    if (!jet_gefuellt) {
        QFile::remove(jet.pfad);
        ado::jet::createDatabase(jet.pfad, {});
    }
    fuellen(jet);
    registrieren("Jet", &jet);

    std::optional<MariaDbbasis> mariadb;
    if (!qEnvironmentVariableIsEmpty("VEXA_TEST_MARIADB")) {
        mariadb.emplace();
        const auto ausfuehren = [&](const char *befehl) {
            ado::odbc::open(mariadb->server)
                ->execute(QString::fromLatin1(befehl).arg(mariadb->name), {}, nullptr);
        };
        ausfuehren("CREATE DATABASE IF NOT EXISTS `%1`");
        mariadb->aktivieren();
        if (!schon_gefuellt()) {
            Public::datenbank_slots_schliessen();
            ado::pool::releaseIdle();
            ausfuehren("DROP DATABASE `%1`");
            ausfuehren("CREATE DATABASE `%1`");
        }
        fuellen(*mariadb);
        registrieren("MariaDB", &*mariadb);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    Public::datenbank_slots_schliessen();
    ado::pool::releaseIdle();
    if (mariadb && behalten().isEmpty())
        ado::odbc::open(mariadb->server)
            ->execute(QStringLiteral("DROP DATABASE `%1`").arg(mariadb->name), {}, nullptr);
    return 0;
}
