// The text variables over a customer letter with every group of variables, a 20-line invoice and
// its delivery note (a PDF invoice fills its texts this way 16 times):
// - textvariablen/<kind>/vexa: textvariablen_ersetzen as the letters and documents call it;
// - textvariablen/<kind>/raw: the statements it runs, prepared and bound, each row read, nothing
//   filled in.
// The MariaDB cases run when VEXA_TEST_MARIADB names the test server (tools/mariadb-test.sh).

#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/customers/kundensuche_uebernahme.h"
#include "main/letters/textvariablen.h"
#include "main/schema/pruef_module.h"
#include "tests/main/core/benchmark_datenbanken.h"
#include "tests/support/datengenerator.h"

#include <benchmark/benchmark.h>

namespace textvariablen_benchmark {

// Both numbers serve twice: anlegen writes them into the data and the benchmarks look the
// documents up by them, so the two sides can't drift apart.
constexpr int rechnung = 1;
constexpr int lieferschein = 1;

// Fills one fresh database and is handed to the database templates as an argument; the flag they
// pass is not needed here. The order matters: the tables are checked first, then the generator
// writes its rows, and the updates after it change rows that must already exist.
void anlegen(bool)
{
    schema::tabellen_pruefen(pruef_DB_Mandanten::tabellen());
    // One invoice of 20 lines among a small shop's articles and customers.
    datengenerator::erzeugen({.artikel = 200,
                              .kunden = 100,
                              .lieferanten = 0,
                              .belege = 1,
                              .zeilen = 20,
                              .erste_rechnung_nr = rechnung},
                             1);
    // Needs no WHERE: the generator made a single invoice, so all 20 of its lines go onto the one
    // delivery note, and both documents list the same articles.
    Public::Datenbank_schreiben(QStringLiteral("UPDATE Verkauf SET Lieferschein_Nr = ?"),
                                {lieferschein});
    // Only Mandant_NR is given here; the statements in roh look the row up by ID, which is a
    // separate column.
    Public::Datenbank_schreiben(
        QStringLiteral("INSERT INTO Mandanten (Mandant_NR, Name, Strasse, PLZ, Ort, IBAN, BIC) "
                       "VALUES (1, 'Papeterie Huber', 'Hauptstraße 1', '01067', 'Dresden', "
                       "'DE02120300000000202051', 'BYLADEM1001')"));
    // One customer with a bank account, a delivery address and a payment term.
    Public::Datenbank_schreiben(
        QStringLiteral("UPDATE Kunden SET Anrede = 'Frau', KTO = '123456', Bankname = 'Stadtbank', "
                       "IBAN = 'DE89370400440532013000', BIC = 'COBADEFFXXX', Name_Liefer_Adr = "
                       "'Lager Meier', Strasse_Liefer_Adr = 'Am Hafen 3', PLZ_Liefer_Adr = "
                       "'24103', Ort_Liefer_Adr = 'Kiel', Kunde_Zahlung_ZIEL = 14, "
                       "Kunde_Zahlung_ZIEL_Hinweis = 'Zahlbar in ##Kunde_Zahlung_ZIEL## Tagen' "
                       "WHERE Ku_NR = ?"),
        {QString::number(datengenerator::kunden_nr(42))});
}

// Holds what a benchmark must know about a filled database but can't fix in advance: the
// customer's ID. The generator gives a known Ku_NR, while textvariablen_ersetzen and the raw
// statements take the ID.
struct Werte
{
    qint64 kunde = 0;

    static Werte lesen()
    {
        return {Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Kunden WHERE Ku_NR = ?"),
                                          {QString::number(datengenerator::kunden_nr(42))})
                    .toLongLong()};
    }
};

// Shared by all the benchmarks, which ask it for their database with bereitstellen before they
// measure. As a global it would outlive main's locals, so main releases it explicitly.
bench::Wechseldatenbank<anlegen, Werte> datenbanken;

// Names variables of the customer, his delivery address and bank, the company, the invoice and the
// delivery note, so one replacement has to run the queries for all these groups. The text itself
// holds no tab, which lets ersetzen count tabs to see whether the article lists were filled.
const QString brief = QStringLiteral(
    "<$Sehr geehrte/r$> <$Anrede$> <$Name1$> <$Name2$>,\r<$Strasse$>, <$PLZ$> <$Ort$> "
    "<$Land$>\rLieferung an <$Name_Liefer_Adr$>, <$Strasse_Liefer_Adr$>, <$PLZ_Liefer_Adr$> "
    "<$Ort_Liefer_Adr$>\rKonto <$Kunde_IBAN$> <$Kunde_BIC$> <$Kunde_Bankname$>\r"
    "<$Kunde_Zahlung_ZIEL_Hinweis$>\r<$Mandant_Name$>, <$Mandant_Strasse$>, <$Mandant_PLZ$> "
    "<$Mandant_Ort$>, <$Mandant_IBAN$>\rRechnung <$RE_NR$> vom <$RE_ERSTELLUNG_DATUM$> "
    "(<$RE_VERKAUF_ART$>): <$RE_Summe_Brutto$> <$WAEHRUNG$>, netto <$RE_Summe_Netto$>\r"
    "<$RE_ARTIKEL_LISTE_Bezeichnung$>\r<$RE_ARTIKEL_LISTE$>\r<$RE_ZAHLUNG_STATUS$> "
    "<$RE_ZAHLUNG_ZIEL$>\rLieferschein <$LS_NR$>: <$LS_Summe_Brutto$>\r<$LS_ARTIKEL_LISTE$>\r"
    "<$DATUM$> <$UHRZEIT$>");

template<typename Datenbank> void ersetzen(benchmark::State &state)
{
    // Fetched before the loop, so preparing the database stays out of the measured time.
    const Werte &w = datenbanken.bereitstellen<Datenbank>();
    QString text;
    for (auto _ : state)
        text = Public_Textvariablen::textvariablen_ersetzen(QStringLiteral("Kunden"), w.kunde,
                                                            rechnung, lieferschein, brief);
    // Every case of a program carries the same counters, or the CSV output stops; the rows
    // read are the raw side's.
    state.counters["Zeilen"] = 0;
    // Checks the last result, so that a replacement that did nothing isn't reported as a fast one.
    // A leftover "<$" means a variable stayed unfilled. The tabs come from the filled-in values,
    // and at least 20 * 7 = 140 are expected for the 20 article lines.
    if (text.contains(QLatin1String("<$")) || text.count(QLatin1Char('\t')) < 20 * 7)
        state.SkipWithError("nicht alles gefüllt");
}

// Gives the floor for comparison with ersetzen: the same data is fetched through the same
// connection layer, but no text is built. When textvariablen_ersetzen changes its statements, the
// list here has to follow, or the two times no longer compare.
template<typename Datenbank> void roh(benchmark::State &state)
{
    const Werte &w = datenbanken.bereitstellen<Datenbank>();
    // The values stand in the order of the question marks, document number first and Mandant_ID
    // second. They are read from AKT_MANDANT_ID at run time, so main must have set it before.
    const QVariantList re = {rechnung, Hauptfenster::AKT_MANDANT_ID};
    const QVariantList ls = {lieferschein, Hauptfenster::AKT_MANDANT_ID};
    // Built once outside the loop, so putting the SQL together isn't measured. The customer's
    // columns come from Kundendaten::spalten(), so this statement follows that list by itself,
    // while the others are written out.
    const std::pair<QString, QVariantList> abfragen[] = {
        {QStringLiteral("SELECT ") + kundensuche::Kundendaten::spalten().join(u", ")
             + QStringLiteral(" FROM Kunden WHERE ID = ?"),
         {w.kunde}},
        {QStringLiteral("SELECT KTO, Bankname, BLZ, Kto_Inhaber, IBAN, BIC FROM Kunden WHERE ID "
                        "= ?"),
         {w.kunde}},
        {QStringLiteral("SELECT Anrede, Name, Name2, Mandant_NR, Strasse, PLZ, Ort, Land, E_Mail, "
                        "Tel1, Tel2, Anrede_Liefer_Adr, Name_Liefer_Adr, Name2_Liefer_Adr, "
                        "Strasse_Liefer_Adr, PLZ_Liefer_Adr, Land_Liefer_Adr, E_Mail_Liefer_Adr, "
                        "Ort_Liefer_Adr, Tel1_Liefer_Adr, Mandant_Info1, Mandant_Info2, "
                        "Mandant_Info3, Kreditkarte_Nr, Kreditkarte_Institut, "
                        "Kreditkarte_Inhaber, Bankname, KTO, BLZ, Kto_Inhaber, IBAN, BIC, "
                        "STEUERNR, Internet, FTP, SSH, Telnet, IP FROM Mandanten WHERE ID = ?"),
         {Hauptfenster::AKT_MANDANT_ID}},
        {QStringLiteral("SELECT SUM(VK_GESAMT), SUM(VK_GESAMT_netto), SUM(Beschaffungskosten), "
                        "SUM(Versandkosten) FROM Verkauf WHERE Rechnung_Nr = ? AND Mandant_ID = "
                        "?"),
         re},
        {QStringLiteral("SELECT VK_GESAMT, VK_GESAMT_netto, Artikel_Bezeichnung, Artikel_Nr, "
                        "MwST_Satz, MwST, VerkArtikel_Nr, Menge FROM Verkauf WHERE Rechnung_Nr = "
                        "? AND Mandant_ID = ? ORDER BY ID"),
         re},
        {QStringLiteral("SELECT Zahlung_Status, Zahlung_ZIEL, Zahlung_Datum, Rechnung_Datum, "
                        "Zahlung_Art FROM Rechnung WHERE Rechnung_Nr = ? AND Mandant_ID = ? "
                        "ORDER BY ID"),
         re},
        {QStringLiteral("SELECT SUM(VK_GESAMT), SUM(VK_GESAMT_netto), SUM(Beschaffungskosten), "
                        "SUM(Versandkosten) FROM Verkauf WHERE Lieferschein_Nr = ? AND "
                        "Mandant_ID = ?"),
         ls},
        {QStringLiteral("SELECT VK_GESAMT, VK_GESAMT_netto, Artikel_Bezeichnung, Artikel_Nr, "
                        "MwST_Satz, MwST, VerkArtikel_Nr, Menge FROM Verkauf WHERE "
                        "Lieferschein_Nr = ? AND Mandant_ID = ? ORDER BY ID"),
         ls},
        {QStringLiteral("SELECT Verkauf_Art, Lieferschein_Nr, Rechnung_Nr FROM Verkauf WHERE "
                        "Rechnung_Nr = ? AND Mandant_ID = ? ORDER BY ID"),
         re},
    };
    qint64 zeilen = 0;
    for (auto _ : state) {
        // Starts again with each pass, so the counter shows the rows of one pass and doesn't grow
        // with the number of iterations. The three statements on Verkauf without SUM give 20 rows
        // each, the SUM statements one row each.
        zeilen = 0;
        for (const auto &[sql, werte] : abfragen) {
            // A new connection object for each statement, so opening it is part of the measured
            // time. It is declared before the recordset and therefore destroyed after it.
            ado::Connection v;
            Public::verbindung_oeffnen(v, true);
            ado::Recordset rs;
            rs.Open(sql, v, werte);
            for (qint64 r = 0; r < rs.RecordCount(); ++r, ++zeilen)
                for (int i = 0; i < rs.FieldCount(); ++i)
                    benchmark::DoNotOptimize(rs.value(r, i));
        }
    }
    state.counters["Zeilen"] = double(zeilen);
}

// Registers the pair of cases for one kind of database. The template argument picks the database,
// while art goes into the name only: "Jet" gives textvariablen/Jet/vexa and textvariablen/Jet/raw.
template<typename Datenbank> void registrieren(const char *art)
{
    const auto fall = [art](const QString &name, auto funktion) {
        bench::fall_ms(name.arg(QLatin1String(art)), funktion);
    };
    fall(QStringLiteral("textvariablen/%1/vexa"), ersetzen<Datenbank>);
    fall(QStringLiteral("textvariablen/%1/raw"), roh<Datenbank>);
}

} // namespace textvariablen_benchmark

int main(int argc, char **argv)
{
    using namespace textvariablen_benchmark;
    // Comes first and, as a local of main, lives until the benchmarks are done and the databases
    // are released.
    bench::Programmumgebung umgebung(argc, argv);
    // These program-wide values have to be in place before the benchmarks run; with another
    // Mandant_ID the raw statements would look for different rows.
    Hauptfenster::AKT_MANDANT_ID = 1;
    Public::Waehrung_Name = QStringLiteral("EUR");
    benchmark::Initialize(&argc, argv);
    registrieren<bench::Jet<anlegen>>("Jet");
    // An unset variable and an empty one count the same: the MariaDB cases aren't registered, and
    // the Jet cases run alone.
    if (!qEnvironmentVariableIsEmpty("VEXA_TEST_MARIADB"))
        registrieren<bench::MariaDb<anlegen>>("MariaDB");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Must come before main returns, while umgebung still exists; the global's own destructor
    // would run after it is gone.
    datenbanken.freigeben();
    return 0;
}
