// The mass-mail picker over the generated shop (10 000 customers, tests/support/datengenerator.h):
// - adressauswahl_suche: the search it runs at every keystroke, part of a name, no row limit:
//   "<kind>/vexa" builds the statement as the window does and reads every row on a connection of
//   its own; "<kind>/raw" runs the bare prepared statement with the same pattern.
// - postausgang_einzelmails: one outbox mail per address for 1 000 addresses, in one run.
// The MariaDB cases run when VEXA_TEST_MARIADB names the test server (tools/mariadb-test.sh).

#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/letters/adressauswahl.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/support/datengenerator.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kundenzahl = 10000;
constexpr int adressenzahl = 1000;

void anlegen(bool)
{
    // The customers first: other benchmarks have the same.
    datengenerator::erzeugen_geteilt(datengenerator::nur_kunden(kundenzahl), 1);
    schema::tabellen_pruefen(pruef_DB_Kunden::tabellen());
    pruef_DB_E_MAIL_Postausgang::tabelle_e_mail_postausgang_pruefen();
}

using Jet = bench::Jet<anlegen>;
using MariaDb = bench::MariaDb<anlegen>;
bench::Wechseldatenbank<anlegen, datengenerator::Namensteil> datenbanken;

template<typename Datenbank> void suche(benchmark::State &state)
{
    const datengenerator::Namensteil &w = datenbanken.bereitstellen<Datenbank>();
    kundensuche::Suchsteuerung s;
    s.Combo_suche_in_Spalte = QStringLiteral("Name");
    s.txt_Suchstring = w.teil;
    size_t zeilen = 0;
    for (auto _ : state) {
        const auto gefunden = adressauswahl::suchen(s);
        if (!gefunden) {
            state.SkipWithError("Suche nicht möglich");
            return;
        }
        zeilen = gefunden->size();
    }
    state.counters["Zeilen"] = double(zeilen);
}

template<typename Datenbank> void suche_roh(benchmark::State &state)
{
    const datengenerator::Namensteil &w = datenbanken.bereitstellen<Datenbank>();
    qint64 zeilen = 0;
    for (auto _ : state) {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        ado::Recordset rs =
            v.Execute(QStringLiteral("SELECT Name, E_Mail FROM Kunden WHERE Name LIKE ? ORDER BY "
                                     "Name, ID"),
                      {QString(QLatin1Char('%') + w.teil + QLatin1Char('%'))});
        zeilen = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            benchmark::DoNotOptimize(rs.Fields(0).Value());
            benchmark::DoNotOptimize(rs.Fields(1).Value());
            ++zeilen;
        }
    }
    state.counters["Zeilen"] = double(zeilen);
}

template<typename Datenbank> void einzelmails(benchmark::State &state)
{
    datenbanken.bereitstellen<Datenbank>();
    std::vector<adressauswahl::Adresse> adressen;
    for (int i = 0; i < adressenzahl; ++i)
        adressen.push_back(
            {QStringLiteral("Kunde %1").arg(i), QStringLiteral("kunde%1@example.de").arg(i)});
    mailversand::Entwurf e;
    e.kopie = QStringLiteral("chef@example.de");
    e.betreff = QStringLiteral("Unser Angebot");
    e.text = QString(2000, QLatin1Char('x'));
    int geschrieben = 0;
    for (auto _ : state) {
        geschrieben = adressauswahl::einzelmails_ablegen(1, adressen, e, {}).geschrieben;
        state.PauseTiming();
        Public::Datenbank_schreiben(QStringLiteral("DELETE FROM E_MAIL_Postausgang"));
        state.ResumeTiming();
    }
    if (geschrieben != adressenzahl)
        state.SkipWithError("nicht jede Adresse abgelegt");
}

template<typename Datenbank> void registrieren(const char *art)
{
    const auto fall = [art](const QString &name, auto funktion) {
        bench::fall_ms(name.arg(QLatin1String(art)), funktion);
    };
    fall(QStringLiteral("adressauswahl_suche/%1/vexa"), suche<Datenbank>);
    fall(QStringLiteral("adressauswahl_suche/%1/raw"), suche_roh<Datenbank>);
    fall(QStringLiteral("postausgang_einzelmails/%1"), einzelmails<Datenbank>);
}

} // namespace

int main(int argc, char **argv)
{
    return bench::beide_arten_laufen(
        argc, argv, [] { registrieren<Jet>("Jet"); }, [] { registrieren<MariaDb>("MariaDB"); },
        [] { datenbanken.freigeben(); });
}
