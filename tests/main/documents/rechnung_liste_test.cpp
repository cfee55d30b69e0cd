/*
 * Checks the queries behind the lists of invoices and delivery notes, their positions and their
 * sums against a small set of rows in which two companies share document numbers. The fixture
 * writes the same heads for both kinds of document and one set of lines that serves both. The
 * typed tests then build a query for a kind, a company and a filter, and compare a single column
 * of its result. The expected values follow from the fixture's rows, so a head or line added there
 * shifts lists and counts in several tests. The last test covers the amount texts alone and uses
 * no fixture.
 */
#include "main/documents/rechnung_daten.h"
#include "platform/text/currency.h"
#include "tests/main/documents/rechnung_testdaten.h"

#include <gtest/gtest.h>

namespace rechnungtest {

// Two companies with the same document numbers; company 1 has an open document without lines
// and company 2 has lines under company 1's numbers.
template<typename Art> class Belegliste : public Belegdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        Belegdatenbank<Art>::daten_anlegen();
        for (const belege::Belegsorte *s : {&belege::rechnungen(), &belege::lieferscheine()}) {
            // The base class depends on Art, so its members are found only through this->; a bare
            // kopf would not compile.
            this->kopf(*s, 7, 1, QStringLiteral("ERSTELLT"), this->meier,
                       QStringLiteral("2026-12-01 09:00:00"));
            this->kopf(*s, 8, 1, QStringLiteral("OFFEN"), this->schulze,
                       QStringLiteral("2026-12-05 09:00:00"));
            this->kopf(*s, 9, 1, QStringLiteral("OFFEN"), this->meier,
                       QStringLiteral("2026-12-09 09:00:00")); // no lines
            this->kopf(*s, 7, 2, QStringLiteral("OFFEN"), this->meier);
            this->kopf(*s, 8, 2, QStringLiteral("OFFEN"), this->meier);
            this->kopf(*s, 12, 1, QStringLiteral("OFFEN"), this->schulze,
                       QStringLiteral("2026-12-11 09:00:00"));
        }
        typename Belegdatenbank<Art>::Zeile z;
        // Setting both numbers makes the one line a position of invoice 7 and of delivery note 7
        // alike.
        z.rechnung = z.lieferschein = 7;
        z.bezeichnung = QStringLiteral("Schraube");
        this->zeile(z);
        z.rechnung = z.lieferschein = 8;
        z.bezeichnung = QStringLiteral("Mutter 50% \"M8\"");
        z.verkartikel = QStringLiteral("EB-88");
        this->zeile(z);
        z.rechnung = z.lieferschein = 12;
        z.bezeichnung = QStringLiteral("Dübel");
        // z is reused from line to line, so fields not set again carry over. Without this clear,
        // document 12 would keep EB-88 and the "Auftrag" case would find it next to 8.
        z.verkartikel.clear();
        this->zeile(z);
        // Company 2's lines under company 1's number 7 and 12.
        z.mandant = 2;
        z.rechnung = z.lieferschein = 7;
        z.bezeichnung = QStringLiteral("Mutter");
        z.verkartikel = QStringLiteral("EB-77");
        this->zeile(z);
        // z still holds "Mutter" and EB-77. Company 2 has no head numbered 12, so this line can
        // surface only where a query joins lines to heads without comparing the company.
        z.rechnung = z.lieferschein = 12;
        this->zeile(z);
    }

    QStringList nummern(const belege::Belegsorte &s, const belege::Listenfilter &f, int mandant = 1)
    {
        // Column 3 of the list query holds the document number; the rows keep the query's order,
        // so the comparisons check the sorting too.
        return this->spalte(belege::listenabfrage(s, f, mandant), 3);
    }
};

TYPED_TEST_SUITE(Belegliste, Datenbankarten, Artname);

// Each filter of the list, for both kinds of document; only company 1's documents, newest first,
// those without lines included.
TYPED_TEST(Belegliste, FilterJeMandant)
{
    struct Fall
    {
        const char *name;
        // The kind is passed in because the label of the number column and the position of the
        // name field differ between invoices and delivery notes.
        std::function<void(belege::Listenfilter &, const belege::Belegsorte &)> setzen;
        QStringList erwartet;
    };
    const QList<Fall> faelle = {
        {"alle", [](auto &, auto &) {}, {"12", "9", "8", "7"}},
        {"erstellt", [](auto &f, auto &) { f.status_tab = 1; }, {"7"}},
        {"offen", [](auto &f, auto &) { f.status_tab = 2; }, {"12", "9", "8"}},
        {"kunde",
         [](auto &f, auto &) {
             f.kunden_spalte = QStringLiteral("Name");
             // The leading apostrophe is part of the search text: it has to reach the database as
             // data and still find schulze's documents 12 and 8.
             f.kunden_text = QStringLiteral("'Bri");
         },
         {"12", "8"}},
        {"kunde nur Leerzeichen",
         [](auto &f, auto &) {
             f.kunden_spalte = QStringLiteral("Name");
             // A text of blanks counts as no filter, so all four documents come back.
             f.kunden_text = QStringLiteral("   ");
         },
         {"12", "9", "8", "7"}},
        {"unbekannte Kundenspalte",
         [](auto &f, auto &) {
             // A column name the list does not know drops the filter instead of entering the SQL,
             // hence the full list.
             f.kunden_spalte = QStringLiteral("Name = Name OR 1");
             f.kunden_text = QStringLiteral("x");
         },
         {"12", "9", "8", "7"}},
        {"Nummer mit Buchstaben",
         [](auto &f, auto &s) {
             f.beleg_spalte = s.nummer_eintrag;
             // Only the digits count: "12abc" searches for 12.
             f.beleg_text = QStringLiteral("12abc");
         },
         {"12"}},
        {"Nummer ohne Ziffern",
         [](auto &f, auto &s) {
             f.beleg_spalte = s.nummer_eintrag;
             // With no digit left the list is empty; falling back to the unfiltered list would
             // look like four matches.
             f.beleg_text = QStringLiteral("abc");
         },
         {}},
        // Company 2's line "Mutter" on number 7 and 12 does not make company 1's documents match.
        {"Artikel nur eigene Zeilen",
         [](auto &f, auto &) {
             f.beleg_spalte = QStringLiteral("Artikel Bez.");
             f.beleg_text = QStringLiteral("Mutter");
         },
         {"8"}},
        {"Artikel mit Zeichen",
         [](auto &f, auto &) {
             f.beleg_spalte = QStringLiteral("Artikel Bez.");
             f.beleg_text = QStringLiteral("50% \"M8");
         },
         {"8"}},
        {"Auftrag",
         [](auto &f, auto &) {
             f.beleg_spalte = QStringLiteral("Auftrag Nr.");
             f.beleg_text = QStringLiteral("EB-");
         },
         {"8"}},
        {"Datum",
         [](auto &f, auto &) {
             f.datum = true;
             // Document 8, dated 2026-12-05 09:00, lies on the first day and is included; 7
             // (December 1) and 12 (December 11) fall outside.
             f.von = QDate(2026, 12, 5);
             f.bis = QDate(2026, 12, 10);
         },
         {"9", "8"}},
        {"Filterfeld Name",
         [](auto &f, auto &s) {
             f.suchfelder = QStringList(9);
             // The name sits at index 6 for delivery notes and 5 for invoices. The other eight
             // fields stay empty and do not restrict the list.
             f.suchfelder[s.lieferschein ? 6 : 5] = QStringLiteral("Meier");
         },
         {"9", "7"}},
    };
    for (const belege::Belegsorte *s : {&belege::rechnungen(), &belege::lieferscheine()}) {
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(s->art.toStdString() + ": " + fall.name);
            belege::Listenfilter f;
            fall.setzen(f, *s);
            EXPECT_EQ(this->nummern(*s, f), fall.erwartet);
        }
    }
}

// The open count is the company's; the other company sees its own.
TYPED_TEST(Belegliste, OffeneJeMandant)
{
    for (const belege::Belegsorte *s : {&belege::rechnungen(), &belege::lieferscheine()}) {
        SCOPED_TRACE(s->art.toStdString());
        // Company 1's open documents are 8, 9 and 12; 9 counts although it has no lines.
        EXPECT_EQ(this->spalte(belege::offene_abfrage(*s, 1), 0), QStringList {"3"});
        EXPECT_EQ(this->spalte(belege::offene_abfrage(*s, 2), 0), QStringList {"2"});
        // Company 2 lists its own two documents, not company 1's lines or heads.
        EXPECT_EQ(this->nummern(*s, {}, 2), (QStringList {"8", "7"}));
    }
}

// The positions and sums of a document are the company's lines only, filtered by the boxes.
TYPED_TEST(Belegliste, PostenUndSummenJeMandant)
{
    for (const belege::Belegsorte *s : {&belege::rechnungen(), &belege::lieferscheine()}) {
        SCOPED_TRACE(s->art.toStdString());
        EXPECT_EQ(this->spalte(belege::postenabfrage(*s, 12, 1, {}), 4), QStringList {"Dübel"});
        QStringList filter(15);
        filter[4] = QStringLiteral("xyz");
        EXPECT_TRUE(this->spalte(belege::postenabfrage(*s, 12, 1, filter), 4).isEmpty());
        // Blanks in a box are ignored just as in the list filter, so the line is back.
        filter[4] = QStringLiteral("  ");
        EXPECT_EQ(this->spalte(belege::postenabfrage(*s, 12, 1, filter), 4).size(), 1);

        // Company 2's line under number 12 was written from the same z and carries the same
        // amounts. If it were counted as well, the gross sum would be 47,60 instead of 23,80 and
        // the count 2.
        const belege::Summen summen = belege::summen_lesen(*s, 12, 1);
        EXPECT_EQ(summen.brutto, QStringLiteral("23,80"));
        EXPECT_EQ(summen.netto, QStringLiteral("20,00"));
        EXPECT_EQ(summen.mwst, QStringLiteral("3,80"));
        EXPECT_EQ(summen.anzahl, QStringLiteral("1"));
        // No lines: the empty sums.
        const belege::Summen leer = belege::summen_lesen(*s, 9, 1);
        EXPECT_EQ(leer.brutto, QStringLiteral("0,00"));
        EXPECT_EQ(leer.porto, QStringLiteral("0,00"));
        EXPECT_EQ(leer.anzahl, QStringLiteral("0"));
    }
}

// A sum label: decimal comma, two decimals at least, the stored places all kept.
TEST(Belegsummen, Betragstexte)
{
    const QList<std::pair<QString, QString>> faelle = {
        {"4.5", "4,50"},    {"5", "5,00"},     {"3.25", "3,25"}, {"12.345", "12,345"},
        {"21.64", "21,64"}, {"-3.2", "-3,20"}, {"0", "0,00"},    {"", "0,00"}};
    for (const auto &[klar, gezeigt] : faelle)
        EXPECT_EQ(belege::betrag_anzeige(klar), gezeigt) << klar.toStdString();
    // The trailing zero of 12.3450 is dropped, while the third decimal place stays.
    EXPECT_EQ(belege::klartext(text::Currency::fromText(QStringLiteral("12.3450"))->toVariant()),
              QStringLiteral("12.345"));
    EXPECT_EQ(belege::klartext(QVariant(4.5)), QStringLiteral("4.5"));
    // A null value becomes an empty text, which betrag_anzeige above turns into 0,00.
    EXPECT_EQ(belege::klartext(QVariant()), QString());
}

} // namespace rechnungtest
