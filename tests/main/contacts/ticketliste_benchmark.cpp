// The ticket window's list reload at a key release in the customer-name box, over 20 000 tickets
// of the generated 10 000 customers (tests/support/datengenerator.h), a quarter of them open:
// - ticketliste_name: part of a name typed; "<kind>/vexa" is the window's reload (statement,
//   rows read, grid bound, current ticket's remark), "<kind>/raw" the bare prepared statement
//   with the same pattern, every row read.
// - ticketliste_leer: the emptied box, so every open ticket is listed; the same pair.
// The MariaDB cases run when VEXA_TEST_MARIADB names the test server (tools/mariadb-test.sh).

#include "main/contacts/Ticketverwaltung.h"
#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/ado/connection.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/support/datengenerator.h"

#include <QLabel>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

constexpr int kundenzahl = 10000;
constexpr int ticketzahl = 20000;

void anlegen(bool)
{
    // The customers first: other benchmarks have the same.
    datengenerator::erzeugen_geteilt(datengenerator::nur_kunden(kundenzahl), 1);
    schema::tabellen_pruefen(pruef_DB_Kunden::tabellen());
    schema::tabellen_pruefen(pruef_DB_tickets::tabellen());
    schema::tabellen_pruefen(pruef_DB_Datenbank_Einstellungen::tabellen());

    const auto transaktion = Public::transaktion_beginnen();
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    ado::Recordset kunden = v.Execute(QStringLiteral("SELECT ID FROM Kunden ORDER BY ID"));
    QList<qint64> ids;
    for (; !kunden.Eof(); kunden.MoveNext())
        ids << kunden.Fields(0).Value().toLongLong();
    const int status[] = {1, 3, 4, 4};
    for (int i = 0; i < ticketzahl; ++i)
        v.Execute(QStringLiteral("INSERT INTO tickets (Kunde_ID, Ansprechpartner, Betreff, "
                                 "Mandant_ID, Mitarbeiter_ID, ersteller_Mitarbeiter_ID, STATUS, "
                                 "Priorität) VALUES (?, ?, ?, 1, 1, 1, ?, ?)"),
                  {ids.at(i % ids.size()), QStringLiteral("Herr %1").arg(i % 97),
                   QStringLiteral("Anfrage %1 zur Lieferung").arg(i), status[i % 4], 1 + i % 4});
    v.Close();
    transaktion->Commit();
}

using Jet = bench::Jet<anlegen>;
using MariaDb = bench::MariaDb<anlegen>;
bench::Wechseldatenbank<anlegen, datengenerator::Namensteil> datenbanken;

template<typename Datenbank> void neu_laden(benchmark::State &state, bool mit_name)
{
    const datengenerator::Namensteil &w = datenbanken.bereitstellen<Datenbank>();
    Ticketverwaltung *t = forms::instance<Ticketverwaltung>();
    t->Show();
    Ticketverwaltung::KUNDE_ID = 0;
    t->Kunde_Suche->setText(mit_name ? w.teil : QString());
    for (auto _ : state)
        t->Kunde_Suche_KeyUp(Qt::Key_A);
    state.counters["Zeilen"] = t->DS_GSAMT->text().toDouble();
    t->Unload();
}

template<typename Datenbank> void roh(benchmark::State &state, bool mit_name)
{
    const datengenerator::Namensteil &w = datenbanken.bereitstellen<Datenbank>();
    QString sql = QStringLiteral(
        "SELECT tickets.id, Kunden.ID, Kunden.name, Kunden.Tel1, Kunden.plz, Kunden.Ort, "
        "tickets.Betreff, tickets.Priorität, tickets.Ansprechpartner, Kunden.E_Mail FROM tickets, "
        "Kunden WHERE tickets.Kunde_ID = Kunden.ID AND tickets.STATUS = 1");
    QVariantList werte;
    if (mit_name) {
        sql += QStringLiteral(" AND Kunden.Name LIKE ?");
        werte << QString(QLatin1Char('%') + w.teil + QLatin1Char('%'));
    }
    sql += QStringLiteral(" ORDER BY tickets.timestamp1 DESC, tickets.id DESC");
    qint64 zeilen = 0;
    for (auto _ : state) {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        ado::Recordset rs = v.Execute(sql, werte);
        zeilen = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            for (int i = 0; i < 10; ++i)
                benchmark::DoNotOptimize(rs.Fields(i).Value());
            ++zeilen;
        }
    }
    state.counters["Zeilen"] = double(zeilen);
}

template<typename Datenbank> void registrieren(const char *art)
{
    const auto fall = [art](const QString &name, auto funktion) {
        bench::fall_ms(name.arg(QLatin1String(art)), funktion);
    };
    for (const bool mit_name : {true, false}) {
        const QString name =
            mit_name ? QStringLiteral("ticketliste_name") : QStringLiteral("ticketliste_leer");
        fall(name + QStringLiteral("/%1/vexa"),
             [mit_name](benchmark::State &s) { neu_laden<Datenbank>(s, mit_name); });
        fall(name + QStringLiteral("/%1/raw"),
             [mit_name](benchmark::State &s) { roh<Datenbank>(s, mit_name); });
    }
}

} // namespace

int main(int argc, char **argv)
{
    return bench::beide_arten_laufen(
        argc, argv, [] { registrieren<Jet>("Jet"); }, [] { registrieren<MariaDb>("MariaDB"); },
        [] { datenbanken.freigeben(); });
}
