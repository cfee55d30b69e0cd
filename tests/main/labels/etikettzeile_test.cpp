/*
 * Runs the label-line functions against a small article table on each database kind listed in
 * Datenbankarten. The fixture inserts seven articles, some of which share a code or contain a
 * wildcard character, and keeps the lowest ID; the tests name the other articles as offsets from
 * it. With these rows the tests look up an article by its code and build a label's second line
 * from a list of columns, then try both again after the table is dropped. The separator test at
 * the end needs no database and so stands outside the typed suite.
 */
#include "main/core/einstellungen.h"
#include "main/labels/etikettzeile.h"
#include "main/schema/pruef_module.h"
#include "main/schema/tabellen_pruefung.h"
#include "tests/main/core/datenbank_arten.h"

#include <gtest/gtest.h>

namespace etikettzeile_test {

template<typename Art> class Etikettzeile : public ArtTestdatenbank<Art>
{
protected:
    // The order of the inserts is part of the test data: Stift is expected at id_heft + 1 and
    // Kreide, the seventh, at id_heft + 6. A new article belongs at the end, and the row count
    // expected in ZweiteZeileAusArtikelspalten changes with it.
    void daten_anlegen() override
    {
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Artikelverwaltung::tabellen()));
        // The expected price texts end with this sign, as in "12.50 €". It is a program-wide
        // value, so the fixture sets it instead of relying on what ran before.
        Public::Waehrung_Kurzname = QStringLiteral("€");
        // Article number, EAN, SN, name, gross price, stock.
        artikel("A-1", "4001", "", "Heft", "12.5", "3");
        // The number equals Heft's EAN, so the code 4001 fits two different articles.
        artikel("4001", "4002", "", "Stift", "1", "NULL");
        // B_2 and B%2 differ only in a wildcard character. Compared with LIKE, the code "B%2"
        // would match both rows; the test expects exactly one.
        artikel("B_2", "", "SN9", "Block", "NULL", "7");
        artikel("B%2", "", "", "Mappe", "2.25", "0");
        artikel("K-1", "4003", "", "Kleber", "1", "1");
        artikel("K-2", "4003", "", "Leim", "1", "1"); // the same EAN as Kleber
        artikel("777", "777", "", "Kreide", "1", "1"); // number and EAN alike
        id_heft =
            Public::Datenbank_Abfrage(QStringLiteral("SELECT MIN(ID) FROM Artikel")).toLongLong();
    }

    void artikel(const char *nr, const char *ean, const char *sn, const char *name,
                 const char *brutto, const char *bestand)
    {
        // The text "NULL" becomes an invalid QVariant, which is bound as a database Null, while ""
        // stays an empty string. Stift's stock is therefore Null, but its serial number is empty.
        const auto wert = [](const char *w) {
            return QString::fromUtf8(w) == QLatin1String("NULL") ? QVariant()
                                                                 : QVariant(QString::fromUtf8(w));
        };
        // An empty return value means the row was written. A failed ASSERT leaves only this
        // helper; daten_anlegen goes on with the next article, and the test still counts as
        // failed.
        ASSERT_EQ(Public::Datenbank_schreiben(
                      QStringLiteral("INSERT INTO Artikel (Artikel_Nr, EAN, SN, "
                                     "Artikel_Bezeichnung, VK_brutto, Bestand) VALUES (?, ?, ?, "
                                     "?, ?, ?)"),
                      {wert(nr), wert(ean), wert(sn), wert(name), wert(brutto), wert(bestand)}),
                  QString());
    }

    qint64 id_heft = 0;
};

TYPED_TEST_SUITE(Etikettzeile, Datenbankarten, Artname);

TYPED_TEST(Etikettzeile, CodeFindetGenauEinenArtikel)
{
    // The fixture is a template base here, so its members are found only through this->.
    const qint64 heft = this->id_heft;
    const struct
    {
        const char *code;
        qint64 id;
        // Tells the two cases with ID 0 apart: 4003 fits two articles and is ambiguous, "B_" fits
        // none.
        bool mehrdeutig;
    } faelle[] = {
        {"A-1", heft, false}, // article number
        {"4002", heft + 1, false}, // EAN only
        {"SN9", heft + 2, false}, // serial number
        {"4001", 0, true}, // EAN of one article, number of another
        {"4003", 0, true}, // the EAN of two articles
        {"777", heft + 6, false}, // number and EAN of one article
        {"B_2", heft + 2, false},  {"B%2", heft + 3, false}, // no wildcards
        {"B_", 0, false},          {"%", 0, false},          {"", 0, false},
        {"a-1", heft, false}, // case ignored as by the database
    };
    for (const auto &f : faelle) {
        const etiketten::Artikelfund fund = etiketten::artikel_zum_code(QString::fromUtf8(f.code));
        EXPECT_EQ(fund.id, f.id) << f.code;
        EXPECT_EQ(fund.mehrdeutig, f.mehrdeutig) << f.code;
        // No match and several matches are results, not errors, so the error text stays empty for
        // them too.
        EXPECT_EQ(fund.fehler, QString()) << f.code;
    }
}

TYPED_TEST(Etikettzeile, ZweiteZeileAusArtikelspalten)
{
    const qint64 heft = this->id_heft;
    const struct
    {
        qint64 id;
        // Column names split at commas, in either case and with or without spaces. An empty item
        // repeats the value before it: "Artikel_Nr, , EAN" with "-" gives A-1-A-1-4001.
        const char *liste;
        const char *trenner;
        // Stands before and after each value but not around the separator: *A-1* // *4001*.
        const char *markierung;
        const char *text;
        // False, with an empty text, for an unknown column, for an entry that is no column name
        // and for an ID without an article.
        bool gelesen;
    } faelle[] = {
        {heft, "Artikel_Bezeichnung, vk_brutto", "  ", "", "Heft  12.50 €", true},
        {heft, "Artikel_Nr, EAN, Bestand", "\r\n", "", "A-1\r\n4001\r\n3", true},
        {heft, "artikel_nr,EAN", " // ", "*", "*A-1* // *4001*", true},
        {heft, "Artikel_Nr, , EAN", "-", "", "A-1-A-1-4001", true},
        // A Null adds the separator put before the previous value once more.
        {heft + 1, "Artikel_Nr, EAN, Bestand, Artikel_Bezeichnung", " // ", "",
         "4001 // 4002 //  // Stift", true},
        {heft + 2, "VK_brutto, Artikel_Bezeichnung", "  ", "", "Block", true},
        {heft + 3, "vk_brutto", "", "", "2.25 €", true},
        {heft, "Artikel_Nr, Preis_in_Gold", "  ", "", "", false},
        {heft, "Artikel_Nr; DROP TABLE Artikel", "  ", "", "", false},
        {heft + 99, "Artikel_Nr", "  ", "", "", false},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.liste);
        const etiketten::Zeile2 z = etiketten::zeile2_aus_artikel(f.id, QString::fromUtf8(f.liste),
                                                                  QString::fromUtf8(f.trenner),
                                                                  QString::fromUtf8(f.markierung));
        EXPECT_EQ(z.text, QString::fromUtf8(f.text));
        EXPECT_EQ(z.gelesen, f.gelesen);
    }
    // The entry containing DROP TABLE must be refused as a column name and not run as SQL, so all
    // seven articles are still there.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Artikel")), "7");
}

// A failed read is told apart from a missing article: the window then prints nothing.
TYPED_TEST(Etikettzeile, DatenbankfehlerWirdZurueckgegeben)
{
    // The fixture has read id_heft before this, so the second call below still has a real ID and
    // fails only because the table is gone.
    this->ausfuehren(QStringLiteral("DROP TABLE Artikel"));
    const etiketten::Artikelfund fund = etiketten::artikel_zum_code(QStringLiteral("A-1"));
    EXPECT_EQ(fund.id, 0);
    EXPECT_FALSE(fund.mehrdeutig);
    EXPECT_FALSE(fund.fehler.isEmpty());
    const etiketten::Zeile2 z = etiketten::zeile2_aus_artikel(
        this->id_heft, QStringLiteral("Artikel_Nr"), QStringLiteral("  "), QString());
    EXPECT_FALSE(z.gelesen);
    EXPECT_EQ(z.text, QString());
    EXPECT_FALSE(z.fehler.isEmpty());
}

TEST(Etikettzeile, Trennzeichen)
{
    // The second argument counts only for "Benutzerdefiniert"; here the "x" is ignored and an
    // empty choice gives two spaces.
    EXPECT_EQ(etiketten::trennzeichen(QString(), QStringLiteral("x")), "  ");
    EXPECT_EQ(etiketten::trennzeichen(QStringLiteral("Leerzeichen"), QStringLiteral("x")), "  ");
    EXPECT_EQ(etiketten::trennzeichen(QStringLiteral("neue Zeile"), QStringLiteral("x")), "\r\n");
    EXPECT_EQ(etiketten::trennzeichen(QStringLiteral("Benutzerdefiniert"), QStringLiteral(" | ")),
              " | ");
    // An unknown choice gives no separator at all, not the two spaces of the empty choice.
    EXPECT_EQ(etiketten::trennzeichen(QStringLiteral("Komma"), QStringLiteral("x")), "");
}

} // namespace etikettzeile_test
