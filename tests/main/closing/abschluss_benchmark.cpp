// A Z closing over a year of till sales: 50 000 invoices of 4 lines (200 000 sale lines) in
// every payment kind and VAT rate, all of them since the last Z closing. Each invoice paid in
// cash (one in seven) has its cash receipts, one row per rate, as a till sale writes them. Each
// round marks the invoices and the receipts and stores the Z closing with its .bon file; the Z
// rows and marks are emptied between rounds (not timed, with MariaDB's clean-up after it), so
// every round covers the whole year. The "/raw" sibling sends the closing's marking and its sums
// to the bare engine in one transaction (tests/main/core/benchmark_roh.h): the same statements on
// MariaDB, the sums as one query; on the embedded kind the sums as one grouped query, which our
// closing replaces by adding the lines up in a temporary table keyed by the group
// (abschluss::gruppen_lesen). "/raw_marks" sends only the two markings in one transaction: what
// any form of the closing has to write, so the least it can take on that engine. The MariaDB
// cases run when VEXA_TEST_MARIADB names the test server (tools/mariadb-test.sh).

#include "main/closing/abschluss_berechnung.h"
#include "main/core/datenbank.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/ado/jet/jet_translator.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/main/core/benchmark_roh.h"

#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

constexpr int rechnungen = 50000;
constexpr int zeilen_je_rechnung = 4;

const char *const zahlarten[] = {"BAR", "EC", "Kreditkarte", "Paypal", "Überweisung", "Kredit", ""};

bool ist_bar(int nr)
{
    return nr % 7 == 0;
}

void anlegen(bool)
{
    for (const auto *tabellen :
         {&pruef_DB_Verkauf::tabellen(), &pruef_DB_Rechnung::tabellen(),
          &pruef_DB_Lieferschein::tabellen(), &pruef_DB_Datenbank_Einstellungen::tabellen()})
        schema::tabellen_pruefen(*tabellen);
    schema::tabellen_pruefen(pruef_DB_Abschluss::tabellen(1));
    const char *saetze[] = {"19", "7", "0", "19"};
    const QDateTime start(QDate(2026, 1, 1), QTime(8, 0));
    std::unique_ptr<ado::Transaktion> t = Public::transaktion_beginnen();
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    constexpr int block = 500;
    for (int von = 1; von <= rechnungen; von += block) {
        QStringList koepfe, posten, eingaenge;
        for (int nr = von; nr < von + block && nr <= rechnungen; ++nr) {
            const QDateTime zeit = start.addSecs(qint64(nr) * 600);
            if (ist_bar(nr))
                // Lines 0 and 3 are both at 19 %: 23.80 with 3.80 VAT; 7 % and 0 % one each.
                for (const char *satz : {"19, 23.80, 3.80", "7, 11.90, 1.90", "0, 11.90, 1.90"})
                    eingaenge << QStringLiteral("(1, %1, '%2', 'Verkauf', %3)")
                                     .arg(nr)
                                     .arg(zeit.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                                     .arg(QLatin1String(satz));
            koepfe << QStringLiteral("(%1, 1, 'ERSTELLT', '%2', '%3')")
                          .arg(nr)
                          .arg(zeit.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                          .arg(QString::fromUtf8(zahlarten[nr % 7]));
            for (int z = 0; z < zeilen_je_rechnung; ++z)
                posten << QStringLiteral("(%1, 1, '%2', 11.90, 10.00, 1.90, %3, 1)")
                              .arg(nr)
                              .arg(z == 3 && nr % 50 == 0 ? QStringLiteral("Storno")
                                                          : QStringLiteral("Barverkauf"))
                              .arg(QLatin1String(saetze[z]));
        }
        v.Execute(QStringLiteral("INSERT INTO Rechnung (Rechnung_Nr, Mandant_ID, Status, "
                                 "Rechnung_Datum, Zahlung_Art) VALUES ")
                  + koepfe.join(QLatin1Char(',')));
        v.Execute(QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Mandant_ID, Verkauf_Art, "
                                 "VK_GESAMT, VK_GESAMT_netto, MwST, MwST_Satz, Menge) VALUES ")
                  + posten.join(QLatin1Char(',')));
        if (!eingaenge.isEmpty())
            v.Execute(QStringLiteral("INSERT INTO Bareingang (Mandant_ID, Rechnung_Nr, Zeitpunkt, "
                                     "Anlass, MwST_Satz, Betrag, Umsatzsteuer) VALUES ")
                      + eingaenge.join(QLatin1Char(',')));
    }
    t->Commit();
}

// Between rounds: no Z closing yet, no invoice counted; each side on its own connection, so that
// its cache is as warm as after a day of business.
const QStringList zuruecksetzen_befehle = {QStringLiteral("DELETE FROM ZBON1"),
                                           QStringLiteral("UPDATE Rechnung SET ZBON_Nr = NULL"),
                                           QStringLiteral("UPDATE Bareingang SET ZBON_Nr = NULL")};

void zuruecksetzen()
{
    for (const QString &sql : zuruecksetzen_befehle)
        Public::Datenbank_schreiben(sql);
}

// After the reset MariaDB cleans up the old versions of a year's invoices and receipts in the
// background for about a second; a shop's Z closing does not follow such a change, so each round
// starts once that is done (at most 10 s).
void aufgeraeumt_abwarten()
{
    if (Public::DB_Anbindung != QLatin1String("SQL"))
        return;
    for (int i = 0; i < 500; ++i) {
        if (Public::Datenbank_Abfrage(QStringLiteral("SELECT count FROM "
                                                     "information_schema.INNODB_METRICS WHERE "
                                                     "name = 'trx_rseg_history_len'"))
                .toLongLong()
            < 100)
            return;
        QThread::msleep(20);
    }
}

text::Currency jahresbrutto()
{
    return text::Currency::fromText(QStringLiteral("11.90")).value()
        * qint64(rechnungen * zeilen_je_rechnung);
}

// The cash of the year: four lines of 11.90 for each invoice paid in cash.
text::Currency jahresbar()
{
    qint64 bar = 0;
    for (int nr = 1; nr <= rechnungen; ++nr)
        bar += ist_bar(nr) ? 1 : 0;
    return text::Currency::fromText(QStringLiteral("11.90")).value() * (bar * zeilen_je_rechnung);
}

// What the last closing marked of the receipts (its number rises from round to round).
text::Currency markiert_bar()
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    ado::Recordset r = v.Execute(QStringLiteral(
        "SELECT SUM(Betrag) FROM Bareingang WHERE Mandant_ID = 1 AND ZBON_Nr IS NOT NULL"));
    return text::Currency::fromVariant(r.Fields(0).Value()).value_or(text::Currency());
}

void z_abschluss(benchmark::State &state)
{
    QTemporaryDir ordner;
    abschluss::ZAuftrag a;
    a.mandant = 1;
    a.einstellungen.zahlungsarten = true;
    a.einstellungen.verkaufsarten = true;
    a.ordner = ordner.path();
    for (auto _ : state) {
        state.PauseTiming();
        zuruecksetzen();
        aufgeraeumt_abwarten();
        state.ResumeTiming();
        const abschluss::ZErgebnis z = abschluss::z_abschluss(a);
        if (z.stand != abschluss::ZErgebnis::gespeichert
            || z.ergebnis[abschluss::Abschnitt::Gesamt].gesamt.brutto != jahresbrutto()) {
            state.SkipWithError("Der Z-BON wurde nicht richtig erstellt.");
            break;
        }
    }
    if (markiert_bar() != jahresbar())
        state.SkipWithError("Der Z-BON hat die Bareingänge nicht alle gezählt.");
    state.counters["Zeilen"] = rechnungen * zeilen_je_rechnung;
}

// The statements of the closing's marking and sums (belegzustand::zaehlen, the grouped query
// abschluss::gruppen_abfrage, bareingang::abrechnen) for Z closing 1 of company 1.
const QString markieren = QStringLiteral("UPDATE Rechnung SET ZBON_Nr = 1 WHERE Mandant_ID = 1 AND "
                                         "Status = 'ERSTELLT' AND ZBON_Nr IS NULL");
const QString bar_markieren =
    QStringLiteral("UPDATE Bareingang SET ZBON_Nr = 1 WHERE Mandant_ID = 1 AND ZBON_Nr IS NULL");
const QString bar_summen =
    QStringLiteral("SELECT MwST_Satz, SUM(Betrag), SUM(Umsatzsteuer) FROM Bareingang WHERE "
                   "Mandant_ID = 1 AND ZBON_Nr = 1 GROUP BY MwST_Satz");

QString summen_abfrage()
{
    abschluss::Zeitraum z;
    z.zaehlung = abschluss::Zeitraum::Zaehlung::von_zbon;
    z.zbon_nr = 1;
    return abschluss::gruppen_abfrage(1, z);
}

// The bare engine's run; with `nur_markieren` only the two markings, which every closing must
// write whatever way it reads its sums: the floor of a closing on that engine.
void roh(benchmark::State &state, bool nur_markieren)
{
    const QString summen = summen_abfrage();
    int gruppen = 0;
    if (Public::DB_Anbindung == QLatin1String("SQL")) {
        bench::MariaDbRoh r(
            ado::odbc::parseConnectionString(qEnvironmentVariable("VEXA_TEST_MARIADB")),
            Public::DB_Name);
        for (auto _ : state) {
            state.PauseTiming();
            for (const QString &sql : zuruecksetzen_befehle)
                r.abfrage(sql, {});
            aufgeraeumt_abwarten();
            state.ResumeTiming();
            r.abfrage(QStringLiteral("START TRANSACTION"), {});
            r.abfrage(markieren, {});
            if (!nur_markieren)
                gruppen = r.lesen(summen, {});
            r.abfrage(bar_markieren, {});
            if (!nur_markieren)
                gruppen += r.lesen(bar_summen, {});
            r.abfrage(QStringLiteral("COMMIT"), {});
        }
    } else {
        bench::SqliteRoh r(Public::DB_Pfad, ado::jet::Translator::translate(summen).sql);
        const QByteArray marken = ado::jet::Translator::translate(markieren).sql.toUtf8();
        const auto ausfuehren = [&r](const char *sql) {
            if (sqlite3_exec(r.db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
                qFatal("%s", sqlite3_errmsg(r.db));
        };
        for (auto _ : state) {
            state.PauseTiming();
            for (const QString &sql : zuruecksetzen_befehle)
                ausfuehren(sql.toUtf8().constData());
            state.ResumeTiming();
            ausfuehren("BEGIN IMMEDIATE");
            ausfuehren(marken.constData());
            if (!nur_markieren)
                gruppen = r.lesen({});
            ausfuehren(bar_markieren.toUtf8().constData());
            if (!nur_markieren)
                gruppen += r.zeilen(bar_summen, {});
            ausfuehren("COMMIT");
        }
    }
    if (gruppen == 0 && !nur_markieren)
        state.SkipWithError("keine Summen");
    if (markiert_bar() != jahresbar())
        state.SkipWithError("Die Bareingänge wurden nicht alle markiert.");
    state.counters["Zeilen"] = rechnungen * zeilen_je_rechnung;
}

void z_abschluss_roh(benchmark::State &state)
{
    roh(state, false);
}

void markierungen_roh(benchmark::State &state)
{
    roh(state, true);
}

} // namespace

int main(int argc, char **argv)
{
    bench::Programmumgebung umgebung(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::BeideArten arten(anlegen);
    // "Abschluss/ZBON_Jahr/<kind>/vexa" beside ".../raw" and the floor ".../raw_marks":
    // registrieren names them by kind.
    const char *arten_namen[] = {"Jet", "MariaDB"};
    const std::pair<const char *, void (*)(benchmark::State &)> seiten[] = {
        {"vexa", z_abschluss}, {"raw", z_abschluss_roh}, {"raw_marks", markierungen_roh}};
    for (const auto &[seite, lauf] : seiten) {
        const std::vector<benchmark::internal::Benchmark *> faelle =
            arten.registrieren(QStringLiteral("Abschluss/ZBON_Jahr"), lauf);
        for (size_t i = 0; i < faelle.size(); ++i)
            faelle[i]
                ->Name(std::string("Abschluss/ZBON_Jahr/") + arten_namen[i] + "/" + seite)
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
