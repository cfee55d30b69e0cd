/*
 * Checks how the text of article boxes becomes storable values: the table that ties box indexes to
 * columns of "Artikel", the number readers, the rewriting rules P1 to P8 and the final check
 * before saving. The cases share the type Artikelfelder, a set of texts reached by box index,
 * which the rules change in place and felder_pruefen judges. Most tests walk a table of inputs and
 * expected texts, so a new case is usually one more row. No database is opened; the schema is read
 * from the table definitions.
 */
#include "main/articles/artikelzeile.h"
#include "main/schema/feldlaengen.h"
#include "main/schema/pruef_module.h"

#include <QSet>
#include <functional>
#include <gtest/gtest.h>

using namespace artikel;

namespace {

TEST(Artikelspalten, JedesFeldGenauEinmalUndJedeSpalteImSchema)
{
    // The set drops duplicates, so its size only shows that no box is left out. A box listed twice
    // under two columns is caught by the lookup back from the index, which can return only one of
    // the two names.
    QSet<int> felder;
    for (const Artikelspalte &s : artikelspalten()) {
        EXPECT_TRUE(s.feld >= 0 && s.feld < anzahl_felder) << s.spalte;
        felder.insert(s.feld);
        EXPECT_NE(schema::spalte_finden(pruef_DB_Artikelverwaltung::tabellen(),
                                        QStringLiteral("Artikel"), QString::fromLatin1(s.spalte)),
                  nullptr)
            << s.spalte;
        // An assertion that ends the test, because the next line reads through the pointer.
        ASSERT_NE(spalte_von_feld(s.feld), nullptr);
        EXPECT_STREQ(spalte_von_feld(s.feld)->spalte, s.spalte);
    }
    EXPECT_EQ(felder.size(), anzahl_felder);
    // An index without a column gives a null pointer, so callers have to test the result before
    // using it.
    EXPECT_EQ(spalte_von_feld(63), nullptr);
    // The display name has a space where the constant has an underscore. The messages of
    // felder_pruefen quote this form.
    EXPECT_EQ(feldname(feld::Mindest_Bestand), QStringLiteral("Mindest Bestand"));
}

// The one strict reading of the number boxes: German with a comma, else the window's own form
// with "."; nothing that is not clearly a number, never read as 0 or as its first digits.
TEST(Artikelzahlen, FeldzahlDeutschOderGespeichert)
{
    struct
    {
        const char *text;
        // Whether a percent sign may follow the number. "19 %" reads as 19 with it and is refused
        // without it.
        bool prozent;
        const char *wert; // stored form; nullptr: refused
    } const faelle[] = {
        {"1.234,5", false, "1234.5"}, // German grouping, never 1.234
        {"12,5", false, "12.5"},
        {"7.5", false, "7.5"}, // the window's own form
        {"10.084", false, "10.084"}, // a computed net price, not ten thousand
        {"0.00", false, "0"},
        {" -3,25 ", false, "-3.25"},
        {"", false, "0"}, // an empty box stores 0
        {"   ", false, "0"},
        {"19 %", true, "19"},
        {"19,0 %", true, "19"},
        {"2,00005", false, "2.0001"}, // four decimals, rounded commercially
        {"1 000", false, nullptr},
        {"19 %", false, nullptr},
        {"abc", false, nullptr},
        {"5 Stück", false, nullptr},
        {"25abc", false, nullptr},
        {"1.234.5", false, nullptr},
        {"1,234.5", false, nullptr},
        {"12,5,3", false, nullptr},
        {"12.34,5", false, nullptr}, // grouping not in threes
        {"5,", false, nullptr},
        {"1E3", false, nullptr},
        {"&H10", false, nullptr},
        {"-", false, nullptr},
    };
    for (const auto &f : faelle) {
        const auto wert = feldzahl_lesen(QString::fromUtf8(f.text), f.prozent);
        // Ends the test on a mismatch, so the comparison below never builds its expected text from
        // a null pointer. toText() gives the shortest form with a point: "0.00" becomes "0" and
        // "19,0 %" becomes "19".
        ASSERT_EQ(wert.has_value(), f.wert != nullptr) << f.text;
        if (wert) {
            EXPECT_EQ(wert->toText(), QString::fromUtf8(f.wert)) << f.text;
        }
    }
}

TEST(Artikelzahlen, BestandAufVierStellen)
{
    // Stock keeps four decimals and the fifth rounds: 7,55555 becomes 7.5556. The results here are
    // read without a test for a value, so both texts have to be readable numbers.
    EXPECT_EQ(bestand_lesen(QStringLiteral("7,55555"))->toText(), QStringLiteral("7.5556"));
    EXPECT_EQ(bestand_lesen(QStringLiteral("1.234,5"))->toText(), QStringLiteral("1234.5"));
    EXPECT_FALSE(bestand_lesen(QStringLiteral("zehn")).has_value());
}

// One rule applied to one box: the text before and after.
struct Regelfall
{
    const char *regel;
    std::function<void(Artikelfelder &)> anwenden;
    // Index of the box that is filled before the rule and compared after it; what a rule does to
    // other boxes is not looked at here.
    int feld;
    QString vorher;
    QString nachher;
};

TEST(Artikelregeln, JedeRegelSchreibtIhrFeldUm)
{
    // p2_zahltext needs the box index as a second argument while the other rules take just the
    // boxes. Binding the index gives P2 the same signature, so that it fits into the table.
    const auto p2 = [](int f) {
        return [f](Artikelfelder &a) {
            p2_zahltext(a, f);
        };
    };
    // P7 shows the widest choice of outcomes. "1.2.24" is read as day, month and short year and
    // gives #2024-02-01#. Empty text, a word and the impossible 31.02.2025 all fall back to
    // #1000-01-01#. Text already between # signs is left as it is, even "#kaputt#", since judging
    // it is left to felder_pruefen.
    const Regelfall faelle[] = {
        {"P1", p1_apostrophe, 1, "O'Neill's", QStringLiteral("O´Neill´s")},
        {"P1", p1_apostrophe, 4, "a'\nb", QStringLiteral("a´\nb")},
        {"P2", p2(feld::Bestand), feld::Bestand, "7,5", "7.5"},
        {"P2", p2(feld::Bestand), feld::Bestand, "1 000", "1 000"},
        {"P2", p2(feld::Bestand), feld::Bestand, "", "0"},
        {"P2", p2(feld::Bestand), feld::Bestand, "1.234,5", "1234.5"},
        {"P2", p2(feld::Bestand), feld::Bestand, "-2,50", "-2.5"},
        {"P2", p2(feld::Mindest_Bestand), feld::Mindest_Bestand, "3.", "3"},
        // No number: the box keeps its text (the save refuses it before).
        {"P2", p2(feld::Bestand), feld::Bestand, "zehn", "zehn"},
        {"P2", p2(feld::Bestand), feld::Bestand, "19 %", "19 %"},
        {"P3", p3_leere_zahlen, 24, "", "0"},
        {"P3", p3_leere_zahlen, 57, "", "0"},
        {"P3", p3_leere_zahlen, 47, "", "0"},
        {"P3", p3_leere_zahlen, 44, " ", " "},
        {"P3", p3_leere_zahlen, 8, "5,5", "5,5"},
        {"P3", p3_leere_zahlen, 19, "", ""}, // not one of its boxes
        {"P4", p4_nullpreise, 19, "", "0.00"},
        {"P4", p4_nullpreise, 38, "0", "0.00"},
        {"P4", p4_nullpreise, 9, "0", "0.00"},
        {"P4", p4_nullpreise, 34, "", "0.00"},
        {"P4", p4_nullpreise, 8, "0,0", "0,0"},
        {"P4", p4_nullpreise, 8, "0.0", "0.0"},
        {"P4", p4_nullpreise, 49, "0", "0"}, // not one of its boxes
        {"P5", p5_ermaessigter_satz, 62, "", "nein"},
        {"P5", p5_ermaessigter_satz, 62, "Ja", "nein"},
        {"P5", p5_ermaessigter_satz, 62, "ja", "ja"},
        {"P5", p5_ermaessigter_satz, 62, "nein", "nein"},
        {"P5", p5_ermaessigter_satz, 62, "ja ", "nein"},
        {"P6", p6_mwst_saetze, feld::MwSt_Satz, "19,0 %", "19"},
        {"P6", p6_mwst_saetze, feld::MwSt_Satz, "7,5", "7.5"},
        {"P6", p6_mwst_saetze, feld::Pfand_MwST_Satz, "", "0"},
        {"P7", p7_daten, 11, "", "#1000-01-01#"},
        {"P7", p7_daten, 11, "31.12.2025", "#2025-12-31#"},
        {"P7", p7_daten, 12, "1.2.24", "#2024-02-01#"},
        {"P7", p7_daten, 12, "#2025-12-31#", "#2025-12-31#"},
        {"P7", p7_daten, 12, "#kaputt#", "#kaputt#"},
        {"P7", p7_daten, 11, "Weihnachten", "#1000-01-01#"},
        {"P7", p7_daten, 11, "31.02.2025", "#1000-01-01#"},
        {"P8", p8_lagerkennzeichen, 48, "", "ja"},
        {"P8", p8_lagerkennzeichen, 40, "", "ja"},
        {"P8", p8_lagerkennzeichen, 40, "nein", "nein"},
        {"P8", p8_lagerkennzeichen, 48, "egal", "egal"},
    };
    for (const Regelfall &f : faelle) {
        // Each case starts with new, empty boxes, so no rule sees the result of an earlier row.
        Artikelfelder a;
        a.at(f.feld) = f.vorher;
        f.anwenden(a);
        EXPECT_EQ(a.at(f.feld), f.nachher)
            << f.regel << " Feld " << f.feld << " \"" << f.vorher.toStdString() << "\"";
    }
}

TEST(Artikelregeln, LeereFelderNachP3BisP8)
{
    Artikelfelder a;
    // Runs the rules on boxes that are all empty. P4 turns both "" and "0" into "0.00", so a price
    // box ends as "0.00" even if P3 has already put a "0" there.
    p3_bis_p8(a);
    for (int f : {8, 9, 19, 31, 32, 33, 34, 38})
        EXPECT_EQ(a.at(f), QStringLiteral("0.00")) << f;
    for (int f : {24, 25, 26, 27, 28, 42, 44, 47, 49, 50, 51, 52, 53, 54, 55, 56, 57})
        EXPECT_EQ(a.at(f), QStringLiteral("0")) << f;
    EXPECT_EQ(a.at(feld::MwSt_Satz), QStringLiteral("0"));
    EXPECT_EQ(a.at(feld::Pfand_MwST_Satz), QStringLiteral("0"));
    EXPECT_EQ(a.at(feld::ermaessigter_Steuersatz_erlaubt), QStringLiteral("nein"));
    EXPECT_EQ(a.at(11), QStringLiteral("#1000-01-01#"));
    EXPECT_EQ(a.at(12), QStringLiteral("#1000-01-01#"));
    EXPECT_EQ(a.at(feld::Lagerartikel), QStringLiteral("ja"));
    EXPECT_EQ(a.at(feld::POS), QStringLiteral("ja"));
    // Text boxes and the stock are not theirs.
    EXPECT_TRUE(a.at(0).isEmpty());
    // P2, which would turn an empty stock into "0", is not part of this run, so the box stays
    // empty.
    EXPECT_TRUE(a.at(feld::Bestand).isEmpty());
    EXPECT_TRUE(a.at(feld::Einheit).isEmpty());
    // The filled defaults, among them the date #1000-01-01#, and the boxes still empty have to
    // pass the check, or an article with nothing typed could not be saved.
    EXPECT_FALSE(felder_pruefen(a).has_value());
}

TEST(Artikelpruefung, NenntDasErsteFeldDasNichtGespeichertWerdenKann)
{
    struct
    {
        // Index of the one box that is filled; the others stay empty, which is storable, so an
        // error can only come from this box.
        int feld;
        QString text;
        QString meldung; // empty: storable
    } const faelle[] = {
        {feld::VK, QStringLiteral("1.234.50"),
         QStringLiteral("Im Feld \"VK\" steht \"1.234.50\". Bitte geben Sie dort eine Zahl von "
                        "0 bis 99999,999 ein.")},
        {feld::VK, QStringLiteral("100000"),
         QStringLiteral("Im Feld \"VK\" steht \"100000\". Bitte geben Sie dort eine Zahl von "
                        "0 bis 99999,999 ein.")},
        {feld::VK, QStringLiteral("99.999,999"), {}},
        // Sale prices are never below 0 (a return is a cancellation); other numbers may be.
        {feld::VK, QStringLiteral("-5,00"),
         QStringLiteral("Im Feld \"VK\" steht \"-5,00\". Bitte geben Sie dort eine Zahl von "
                        "0 bis 99999,999 ein.")},
        {feld::VK, QStringLiteral("-0,00001"), {}}, // rounds to 0
        {feld::VK, QStringLiteral("0"), {}},
        {31, QStringLiteral("-1"),
         QStringLiteral("Im Feld \"VK2\" steht \"-1\". Bitte geben Sie dort eine Zahl von "
                        "0 bis 99999,999 ein.")},
        {feld::VK_brutto, QStringLiteral("-0,01"),
         QStringLiteral("Im Feld \"VK brutto\" steht \"-0,01\". Bitte geben Sie dort eine Zahl "
                        "von 0 bis 99999,999 ein.")},
        {52, QStringLiteral("-3"),
         QStringLiteral("Im Feld \"VPE1 VK brutto\" steht \"-3\". Bitte geben Sie dort eine "
                        "Zahl von 0 bis 99999,999 ein.")},
        {55, QStringLiteral("-1,5"), {}},
        {feld::EK, QStringLiteral("-2"), {}},
        {feld::Bestand, QStringLiteral("zehn"),
         QStringLiteral("Im Feld \"Bestand\" steht \"zehn\". Bitte geben Sie dort eine Zahl von "
                        "-99999999,9999 bis 99999999,9999 ein.")},
        {feld::MwSt_Satz, QStringLiteral("19 %"), {}},
        {55, QStringLiteral("12,5"), {}},
        {55, QStringLiteral("12,5 EUR"),
         QStringLiteral("Im Feld \"VPE1 VK Mehrpreis\" steht \"12,5 EUR\". Bitte geben Sie dort "
                        "eine Zahl von -999999,99 bis 999999,99 ein.")},
        {feld::Pfand_brutto, QStringLiteral("0,25"), {}},
        {feld::Artikel_Verfall, QStringLiteral("#2025-13-01#"),
         QStringLiteral("Im Feld \"Artikel Verfall\" steht \"#2025-13-01#\". Das ist kein gültiges "
                        "Datum. Bitte geben Sie ein Datum wie 24.12.1970 ein oder lassen Sie das "
                        "Feld leer.")},
        {feld::Artikel_Verfall, QStringLiteral("#2025-12-01#"), {}},
        {feld::Artikel_Nr, QString(51, QLatin1Char('x')),
         QStringLiteral("Im Feld \"Artikel Nr\" stehen 51 Zeichen. Es sind höchstens 50 Zeichen "
                        "möglich; bitte kürzen Sie den Text.")},
        {feld::Artikel_Nr, QString(50, QLatin1Char('x')), {}},
        {4, QString(20000, QLatin1Char('x')), {}}, // long text
        {feld::ermaessigter_Steuersatz_erlaubt, QStringLiteral("vielleicht"), {}}, // P5 decides
    };
    // The limits belong to the value after reading: 99.999,999 is the largest sale price and
    // passes, 100000 does not. Number and date messages quote the text as typed, the length
    // message gives the count of characters instead.
    for (const auto &f : faelle) {
        Artikelfelder a;
        a.at(f.feld) = f.text;
        const auto fehler = felder_pruefen(a);
        EXPECT_EQ(fehler.has_value(), !f.meldung.isEmpty()) << f.text.toStdString();
        if (fehler) {
            // The index is returned along with the message, so a caller can tell which box is
            // meant without parsing the text.
            EXPECT_EQ(fehler->feld, f.feld);
            EXPECT_EQ(fehler->meldung, f.meldung);
        }
    }
}

} // namespace
