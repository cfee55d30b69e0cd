/*
 * Runs the SQL that `journal_abfrage` builds against a real test database, once for each type in
 * `Datenbankarten`, and compares the rows with fixed lists. `daten_anlegen` fills the tables with
 * rows that differ in status, workplace, employee and company. `liste` then builds the query,
 * reads it over a connection of its own and returns one sorted column. The expected lists depend
 * on exactly these rows, so a change to the data has to be carried into the tests.
 */
#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/sales/lagerverkauf_regeln.h"
#include "main/schema/pruef_module.h"
#include "platform/ado/connection.h"
#include "tests/main/core/datenbank_arten.h"

#include <gtest/gtest.h>

using namespace lagerverkauf;

namespace lagerverkauf_journal_test {

// Two companies' sales: company 1 has an open invoice 10 (two lines at "KASSE_1" by Anna and one
// at "LAGER" by Bernd), a created invoice 11 (one line) and a line of invoice 99 that has no
// invoice row; company 2 has invoice 10 too.
template<typename Art> class Journal : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen;
        for (const auto *modul : {&pruef_DB_Verkauf::tabellen(), &pruef_DB_Rechnung::tabellen(),
                                  &pruef_DB_Kunden::tabellen(), &pruef_DB_Mitarbeiter::tabellen()})
            tabellen << *modul;
        // The inserts below need these tables; on false, ASSERT_TRUE leaves the function before a
        // row is written.
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        this->ausfuehren(QStringLiteral("INSERT INTO Kunden (Ku_NR, Name) VALUES (1, 'Meier')"));
        this->ausfuehren(QStringLiteral("INSERT INTO Mitarbeiter (Name) VALUES ('Anna')"));
        this->ausfuehren(QStringLiteral("INSERT INTO Mitarbeiter (Name) VALUES ('Bernd')"));
        // Invoices and sales refer to the customer by ID, not by Ku_NR. MAX(ID) finds Meier only
        // while no later customer has been inserted.
        const QString kunde =
            Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Kunden"));
        const QString anna = Public::Datenbank_Abfrage(
            QStringLiteral("SELECT ID FROM Mitarbeiter WHERE Name = 'Anna'"));
        const QString bernd = Public::Datenbank_Abfrage(
            QStringLiteral("SELECT ID FROM Mitarbeiter WHERE Name = 'Bernd'"));
        // Number 10 occurs under companies 1 and 2, so an invoice is identified only by number and
        // company together.
        for (const auto &[nr, status, mandant] :
             {std::tuple {10, "OFFEN", 1}, {11, "ERSTELLT", 1}, {10, "OFFEN", 2}})
            this->ausfuehren(QStringLiteral("INSERT INTO Rechnung (Rechnung_Nr, Ku_ID, Status, "
                                            "Mandant_ID) VALUES (%1, %2, '%3', %4)")
                                 .arg(nr)
                                 .arg(kunde, QString::fromLatin1(status))
                                 .arg(mandant));
        const auto zeile = [&](int rechnung, const char *artikel, const QString &mitarbeiter,
                               const char *platz, int mandant) {
            // The first `arg` fills %1, the four-text call fills %2 to %5 in one pass, and the
            // last fills %6. Keep this order, since `arg` always replaces the lowest number left.
            this->ausfuehren(
                QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Lieferschein_Nr, "
                               "Kunde_ID, Menge, Artikel_Bezeichnung, VK_GESAMT, "
                               "Mitarbeiter_ID, Arbeitsplatz, Mandant_ID) VALUES "
                               "(%1, 5, %2, 1, '%3', 2.5, %4, '%5', %6)")
                    .arg(rechnung)
                    .arg(kunde, QString::fromUtf8(artikel), mitarbeiter, QString::fromLatin1(platz))
                    .arg(mandant));
        };
        zeile(10, "Cola", anna, "KASSE_1", 1);
        zeile(10, "Heft", anna, "KASSE_1", 1);
        zeile(10, "Stift", bernd, "LAGER", 1);
        zeile(11, "Hut", anna, "KASSE_1", 1);
        // Expected in no list, not even under "ALLE": a sale line without an invoice row stays out
        // of the journal.
        zeile(99, "Ohne Rechnung", anna, "KASSE_1", 1);
        // Shares number 10 with company 1, so it would show up if the query matched by number
        // alone.
        zeile(10, "Fremd", anna, "KASSE_1", 2);
    }

    // The articles (sale lines) or invoice numbers the journal lists, sorted.
    static QStringList liste(Journalansicht ansicht, const QString &status,
                             const QString &platz = {}, const QString &mitarbeiter = {})
    {
        const Abfrage a = journal_abfrage(ansicht, status, platz, mitarbeiter, 1);
        // Declared before the recordset, so it is destroyed after it.
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs;
        rs.Open(a.sql, v, a.werte);
        QStringList werte;
        while (!rs.Eof()) {
            // Columns are read by position, so 6 and 1 must follow the column order of the query.
            werte << rs.Fields(ansicht == Journalansicht::verkaeufe ? 6 : 1).Value().toString();
            rs.MoveNext();
        }
        // Makes the comparison independent of row order; duplicates stay, so a row returned twice
        // fails the test.
        werte.sort();
        return werte;
    }
};
// Must come before the first TYPED_TEST of this suite.
TYPED_TEST_SUITE(Journal, Datenbankarten, Artname);

TYPED_TEST(Journal, FilterNachStatusArbeitsplatzUndMitarbeiter)
{
    using V = Journalansicht;
    struct Fall
    {
        V ansicht;
        const char *status, *platz, *mitarbeiter;
        QStringList erwartet;
    };
    // Filters match the start of a text and apply together: "KAS" keeps the three KASSE_1 lines,
    // while "LAGER" with "Anna" gives nothing because the only line there is Bernd's. Write
    // `erwartet` in sorted order, as `liste` returns it.
    const Fall faelle[] = {
        {V::verkaeufe, "ALLE", "", "", {"Cola", "Heft", "Hut", "Stift"}},
        {V::verkaeufe, "OFFEN", "", "", {"Cola", "Heft", "Stift"}},
        {V::verkaeufe, "ERSTELLT", "", "", {"Hut"}},
        {V::verkaeufe, "ALLE", "KAS", "", {"Cola", "Heft", "Hut"}},
        {V::verkaeufe, "ALLE", "   ", "", {"Cola", "Heft", "Hut", "Stift"}}, // blanks: no filter
        {V::verkaeufe, "ALLE", " KAS", "", {}}, // a leading blank is matched as typed
        {V::verkaeufe, "OFFEN", "", "Be", {"Stift"}},
        {V::verkaeufe, "ALLE", "LAGER", "Anna", {}},
        {V::rechnungen, "ALLE", "LAGER", "Bernd", {"10", "11"}}, // no such filters for invoices
        {V::rechnungen, "OFFEN", "", "", {"10"}},
    };
    // EXPECT_EQ carries on after a failure, so the message names the case; the quotes make blanks
    // visible.
    for (const Fall &f : faelle)
        EXPECT_EQ(this->liste(f.ansicht, QString::fromUtf8(f.status), QString::fromUtf8(f.platz),
                              QString::fromUtf8(f.mitarbeiter)),
                  f.erwartet)
            << f.status << " '" << f.platz << "' '" << f.mitarbeiter << "'";
}

// Spliced into the SQL, the quote in this text would end the literal and turn the rest into a
// condition. Passed as a value it is plain text that no workplace matches, hence the empty list.
TYPED_TEST(Journal, FilterTexteSindWerteKeinSql)
{
    EXPECT_EQ(this->liste(Journalansicht::verkaeufe, QStringLiteral("ALLE"),
                          QStringLiteral("x' OR '1'='1")),
              QStringList());
}

} // namespace lagerverkauf_journal_test
