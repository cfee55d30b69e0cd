/*
 * Checks the CSV import from the raw bytes of a file up to the rows stored in the database. The
 * CsvZeilen tests go without a fixture through decoding, cutting into records, the preview and the
 * conversion of single cells. The Importlauf tests run once for each database kind, start from
 * three known articles, pass records to importieren and compare counters, messages and stored
 * rows. A global test environment sets the stock booking before the first test, since changes of
 * stock go through it. Results are read through the shared recordset
 * Public::Multi_Abfrage_Recordset, so one result has to be read to its end before the next query.
 */
#include "main/articles/lagerbestand.h"
#include "main/core/bezeichner.h"
#include "main/core/geheimnisse.h"
#include "main/core/verbindung.h"
#include "main/exchange/datenimport_logik.h"
#include "platform/ado/commit_probe.h"
#include "platform/ado/session.h"
#include "platform/text/currency.h"
#include "tests/main/exchange/austauschtest.h"
#include "tests/support/gegensperre.h"
#include "tests/support/lagersummen.h"

namespace datenimport_test {

using namespace datenimport;

// The program's stock booking, as the program sets it at start.
class Bestandsbuchung_setzen : public ::testing::Environment
{
public:
    // Runs before the first test. The import gets its booking as a function handed in from
    // outside, so the tests have to register it themselves.
    void SetUp() override { bestandsbuchung_setzen(artikel::import_bestand_buchen); }
};
// The variable is there to make the registration run during static initialisation, ahead of
// RUN_ALL_TESTS. gtest takes ownership of the environment, so nothing here may delete it.
const auto *const bestandsbuchung_umgebung =
    ::testing::AddGlobalTestEnvironment(new Bestandsbuchung_setzen);

// Takes the list by value, so it accepts temporary lists and leaves the caller's list in its
// order.
QStringList sortiert(QStringList l)
{
    l.sort();
    return l;
}

// The records of lines cut at ";".
QVector<Satz> saetze(const QStringList &zeilen)
{
    // The entry at index i becomes line i + 1 of the file as long as no entry holds a line break
    // itself; the line numbers expected below count on that. No break follows the last entry.
    return saetze_lesen(zeilen.join(QStringLiteral("\r\n")), QStringLiteral(";"));
}

// The reader over a table of files: quoting as spreadsheets and the program's own exports write
// it, line breaks, the character set, separators of more than one character.
TEST(CsvZeilen, DateienLesen)
{
    using Saetze = QVector<std::pair<int, QStringList>>; // line of the file, fields
    // ASCII text without a byte order mark also counts as Windows-1252, which is why most rows
    // below expect w.
    const auto w = Zeichensatz::windows1252;
    const auto u = Zeichensatz::utf8;
    const struct
    {
        const char *fall;
        // Raw bytes, not text: escapes such as \xFC reach the reader unchanged, whatever the
        // encoding of this source file.
        QByteArray inhalt;
        const char *trenner;
        Zeichensatz zeichensatz;
        Saetze saetze;
    } faelle[] = {
        {"Trenner in Anführungszeichen",
         "Nr;Adresse;Ort\r\n1;\"Weg 5; Hinterhaus\";Berg\r\n",
         ";",
         w,
         {{1, {"Nr", "Adresse", "Ort"}}, {2, {"1", "Weg 5; Hinterhaus", "Berg"}}}},
        {"Anführungszeichen im Feld",
         "1;\"Der \"\"gute\"\" Apfel\";\"\"\r\n",
         ";",
         w,
         {{1, {"1", "Der \"gute\" Apfel", ""}}}},
        {"CR LF im Feld",
         "a;\"Zeile 1\r\nZeile 2\";b\r\nc;d;e\r\n",
         ";",
         w,
         {{1, {"a", "Zeile 1\r\nZeile 2", "b"}}, {3, {"c", "d", "e"}}}},
        {"UTF-8 mit BOM",
         "\xEF\xBB\xBFName;Ort\r\nM\xC3\xBCller;K\xC3\xB6ln\r\n",
         ";",
         u,
         {{1, {"Name", "Ort"}}, {2, {"Müller", "Köln"}}}},
        {"UTF-8 ohne BOM", "M\xC3\xBCller;\xE2\x82\xAC 5", ";", u, {{1, {"Müller", "€ 5"}}}},
        {"Windows-1252", "M\xFCller;\x80 5\r\n", ";", w, {{1, {"Müller", "€ 5"}}}},
        {"kein gültiges UTF-8", "\xC3\xBC;\xFC", ";", w, {{1, {"Ã¼", "ü"}}}},
        {"nur ASCII mit BOM",
         "\xEF\xBB\xBF"
         "a;b",
         ";",
         u,
         {{1, {"a", "b"}}}},
        {"Trenner am Zeilenende wie im eigenen Export",
         "a;b;\r\n1;;\r\n\"x;\";2;\r\n",
         ";",
         w,
         {{1, {"a", "b"}}, {2, {"1", ""}}, {3, {"x;", "2"}}}},
        {"Tabelle: Trenner am Ende ist eine leere Zelle",
         "a;b;c\r\n1;x;\r\n",
         ";",
         w,
         {{1, {"a", "b", "c"}}, {2, {"1", "x", ""}}}},
        {"Tabelle: auch in der ersten Zeile",
         "a;b;\r\n1;x;y\r\n2;z;\r\n",
         ";",
         w,
         {{1, {"a", "b", ""}}, {2, {"1", "x", "y"}}, {3, {"2", "z", ""}}}},
        {"eigener Export mit leerer Zeile",
         "a;b;\r\n\r\n1;;\r\n",
         ";",
         w,
         {{1, {"a", "b"}}, {2, {}}, {3, {"1", ""}}}},
        {"nicht geschlossenes Anführungszeichen zählt als Zeichen",
         "1;\"Weg 5; Hinterhaus;Berg\r\n2;x;y",
         ";",
         w,
         {{1, {"1", "\"Weg 5", " Hinterhaus", "Berg"}}, {2, {"2", "x", "y"}}}},
        {"Text nach dem schließenden Anführungszeichen", "\"ab\"c;d", ";", w, {{1, {"abc", "d"}}}},
        {"Anführungszeichen mitten im Feld",
         "12\" Zoll;a\"b",
         ";",
         w,
         {{1, {"12\" Zoll", "a\"b"}}}},
        {"leere Zeile, CR und LF allein",
         "a\r\n\r\nb\rc\nd",
         ";",
         w,
         {{1, {"a"}}, {2, {}}, {3, {"b"}}, {4, {"c"}}, {5, {"d"}}}},
        {"Blanks bleiben", " a ; b ;", ";", w, {{1, {" a ", " b "}}}},
        {"zwei Zeichen", "\"a||b\"||c||d", "||", w, {{1, {"a||b", "c", "d"}}}},
        {"überlappende Trenner",
         "a|b||c\r\nM\xFCller|||",
         "||",
         w,
         {{1, {"a|b", "c"}}, {2, {"Müller", "|"}}}},
        {"Komma trennt den Preis", "12,5;x", ",", w, {{1, {"12", "5;x"}}}},
        {"Trenner mit Anführungszeichen: nichts gequotet",
         "a\"b\"c",
         "\"",
         w,
         {{1, {"a", "b", "c"}}}},
        {"leere Datei", "", ";", w, {}},
    };
    // A separator at the line end is dropped when all lines that are not empty end with one:
    // "a;b;" and "1;;" give two fields each. If a single line ends otherwise, as "1;x;y" does, the
    // final separator of the others stands for an empty last cell and "a;b;" gives three fields.
    for (const auto &f : faelle) {
        // The character set is chosen for the file as a whole. In the bytes C3 BC ; FC the first
        // two would be valid UTF-8, but the lone FC is not, so all of them are read as
        // Windows-1252 and the first field has two characters.
        const Dateitext t = text_lesen(f.inhalt);
        EXPECT_EQ(t.zeichensatz, f.zeichensatz) << f.fall;
        Saetze saetze;
        // Separators are matched from the left and may be longer than one character: with "||",
        // the text "Müller|||" is cut after the name and the third "|" remains as the second
        // field, while the single "|" in "a|b||c" is text.
        for (const Satz &s : saetze_lesen(t.text, QString::fromUtf8(f.trenner)))
            saetze.push_back({s.zeile, s.felder});
        // An empty line stays in the result as a record without fields, so {2, {}} is expected and
        // not a record with one empty field.
        EXPECT_EQ(saetze, f.saetze) << f.fall;
    }
    EXPECT_EQ(zeichensatz_name(Zeichensatz::utf8), QStringLiteral("UTF-8"));
    EXPECT_EQ(zeichensatz_name(Zeichensatz::windows1252), QStringLiteral("Windows-1252"));
}

// The preview shows at most 33 fields and 9999 records; its column count is that of the widest
// record shown, so a short last line lowers it no more.
TEST(CsvZeilen, Vorschau)
{
    // Three records: the empty third line counts, the break that ends it opens no fourth. The
    // second record has two fields, yet the column count stays 3 because the first is wider.
    Vorschau v = vorschau_lesen("a;b;c\r\nd;e\r\n\r\n", QStringLiteral(";"));
    EXPECT_EQ(v.spalten_anzahl, 3);
    EXPECT_EQ(v.zeilen, (QVector<QStringList> {{"a", "b", "c"}, {"d", "e"}, {}}));
    EXPECT_EQ(v.saetze, 3);
    // Records, not lines: line breaks in quotes start none, a final break none either.
    const std::pair<const char *, int> saetze[] = {
        {"", 0},
        {"Nr;Name", 1},
        {"Nr;Name\r\nA;\"B\r\nC\"\r\nD;\"E\nF\nG\"\r\n", 3},
        {"Nr;Name\rA;B\r", 2},
        {"Nr;Name\r\n\r\nA;B", 3},
    };
    for (const auto &[inhalt, anzahl] : saetze)
        EXPECT_EQ(vorschau_lesen(inhalt, QStringLiteral(";")).saetze, anzahl) << inhalt;
    // v still holds the first preview, which is plain ASCII.
    EXPECT_EQ(v.zeichensatz, Zeichensatz::windows1252);
    EXPECT_EQ(vorschau_lesen("M\xC3\xBCller", QStringLiteral(";")).zeichensatz, Zeichensatz::utf8);
    // One record of 40 numbered cells and 10000 short ones, so the file goes beyond both limits of
    // the preview.
    QByteArray gross;
    for (int i = 1; i <= 40; ++i)
        gross += QByteArray::number(i) + ';';
    gross += "\r\n";
    for (int i = 0; i < 10000; ++i)
        gross += "1;2;3\r\n";
    v = vorschau_lesen(gross, QStringLiteral(";"));
    // Of 10001 records max_vorschauzeilen are kept, and of the 40 cells max_spalten. The cells
    // carry their own number, so "33" in the last one shows that the cut is made at the right end.
    EXPECT_EQ(v.zeilen.size(), max_vorschauzeilen);
    EXPECT_EQ(v.spalten_anzahl, max_spalten);
    EXPECT_EQ(v.zeilen.first().last(), QStringLiteral("33"));
    // The mapping ends at the first column that is not mapped, so VK behind the gap is lost
    // although it has a field name. A blank name is such a gap as well, as the second check shows.
    EXPECT_EQ(zugeordnete_felder({"Name", "Ort", "Feld wählen...", "VK"}),
              (QStringList {"Name", "Ort"}));
    EXPECT_EQ(zugeordnete_felder({"Name", " ", "VK"}), (QStringList {"Name"}));
}

// The mapped columns the import leaves out, named whole.
TEST(CsvZeilen, AusgelasseneSpalten)
{
    // An empty message means that no mapped column is lost: gaps at the end are harmless. In the
    // last row column 1 is the gap, so columns 2 and 5 are named, while the blank columns 3 and 4
    // are gaps themselves and are left out. Column numbers start at 1.
    const std::pair<QStringList, QString> faelle[] = {
        {{"Name", "Ort", "Feld wählen...", "Feld wählen..."}, {}},
        {{}, {}},
        {{"Name", "Feld wählen...", "Ort"},
         QStringLiteral("Nicht importiert wird Spalte 3 (Ort), weil sie nach der nicht "
                        "zugeordneten Spalte 2 steht. Importiert werden nur die Spalten vor der "
                        "ersten nicht zugeordneten.")},
        {{"Feld wählen...", "Name", " ", "", "VK"},
         QStringLiteral("Nicht importiert werden Spalte 2 (Name), Spalte 5 (VK), weil sie nach "
                        "der nicht zugeordneten Spalte 1 stehen. Importiert werden nur die "
                        "Spalten vor der ersten nicht zugeordneten.")},
    };
    for (const auto &[kopf, meldung] : faelle)
        EXPECT_EQ(ausgelassene_spalten_meldung(kopf), meldung) << kopf.join(u'|').toStdString();
}

// The field name decides how a text is read: VK and Bestand as amounts, Artikel_Verfall as a date,
// Name as plain text.
TEST(CsvZeilen, Umwandeln)
{
    // Builds the expected amount from a text with a decimal point, so the German reading under
    // test is not used to check itself.
    const auto geld = [](const char *text) {
        return std::optional(text::Currency::fromText(QString::fromLatin1(text))->toVariant());
    };
    const struct
    {
        const char *feld, *text;
        // No value means the text is unreadable and the line must be refused. That differs from a
        // null QVariant, which is a readable empty value.
        std::optional<QVariant> wert;
    } faelle[] = {
        {"VK", "12,5", geld("12.5")},
        {"Bestand", "", text::Currency().toVariant()},
        // Number cells are read as every number box reads them.
        {"Bestand", "1.234,5", geld("1234.5")},
        {"VK", "1.234,50", geld("1234.5")},
        {"VK", "1234,50", geld("1234.5")},
        {"VK", "1234.50", geld("1234.5")},
        {"VK", "12,345", geld("12.345")},
        {"VK", "-3,50", geld("-3.5")},
        {"VK", "abc", std::nullopt},
        {"VK", "1.2.3", std::nullopt},
        {"VK", "12€", std::nullopt},
        {"Artikel_Verfall", "01.02.2010", QVariant(QDate(2010, 2, 1))},
        {"Artikel_Verfall", "31.02.2010", std::nullopt},
        {"Name", "O'Neil", QVariant(QStringLiteral("O'Neil"))},
    };
    // A comma is the decimal sign, so "12,345" is a little over twelve. A point groups thousands
    // in "1.234,50" but is the decimal sign in "1234.50"; "1.2.3" fits neither reading and gives
    // no value. 31.02.2010 has the form of a date but is no day of the calendar, so it gives none
    // either.
    for (const auto &f : faelle)
        EXPECT_EQ(umwandeln(QString::fromUtf8(f.feld), QString::fromUtf8(f.text)), f.wert)
            << f.feld << " " << f.text;
    // An empty date is a present but null value, whereas an empty amount in the table above is 0.
    // The ASSERT has to come first, because the next line dereferences the optional.
    const std::optional<QVariant> leer = umwandeln(QStringLiteral("Geburtsdatum"), QString());
    ASSERT_TRUE(leer);
    EXPECT_TRUE(leer->isNull());
}

// The base class depends on Art, so its members are found only through this-> or the full class
// name.
template<typename Art> class Importlauf : public austauschtest::Austauschdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        // The three articles are added to what the base class sets up, so its step runs first.
        austauschtest::Austauschdatenbank<Art>::daten_anlegen();
        // A_1 and AX1 belong together: with "_" as a wildcard, a comparison with A_1 would hit
        // both articles, and the tests would see a changed Axt.
        this->ausfuehren(
            QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, Bestand) VALUES "
                           "('A_1', 'Apfel', 10), ('AX1', 'Axt', 10), ('B-2', 'Birne', 10)"));
    }

    // Article number, name and stock of every article, by number.
    static QStringList artikel()
    {
        // Formats each article as "number|name|stock" with no decimals, for example
        // "A_1|Apfel|10". An amount that cannot be read shows as 0.
        QStringList zeilen;
        QString sql =
            QStringLiteral("SELECT Artikel_Nr, Artikel_Bezeichnung, Bestand FROM Artikel");
        Public::Datenbank_Multi_Abfrage(sql);
        // rs is a reference to the shared recordset, not a copy. Another query inside this loop
        // would replace the rows being read.
        for (ado::Recordset &rs = Public::Multi_Abfrage_Recordset; !rs.Eof(); rs.MoveNext())
            zeilen << rs.Fields(0).Value().toString() + u'|' + rs.Fields(1).Value().toString()
                    + u'|'
                    + text::Currency::fromVariant(rs.Fields(2).Value())
                          .value_or(text::Currency())
                          .toGermanText(0, false);
        // Sorts by character code and not by the database's collation, so both database kinds give
        // the same order. "AX1" comes before "A_1" here, because "X" has the smaller code.
        zeilen.sort();
        return zeilen;
    }

    // The common mapping of number, name and stock; tests change single members afterwards.
    static Einstellungen einstellungen(bool aktualisieren, Methode m)
    {
        Einstellungen e;
        e.tabelle = QStringLiteral("Artikel");
        e.felder = {"Artikel_Nr", "Artikel_Bezeichnung", "Bestand"};
        e.aktualisieren = aktualisieren;
        // An article is looked up by this field, so it must be among the mapped ones for a lookup
        // to have a value.
        e.vergleichsfeld = QStringLiteral("Artikel_Nr");
        e.methode = m;
        // With Methode::addieren this is the field that changes: the line "A_1;Apfel neu;5" takes
        // the stock from 10 to 15 and leaves the name Apfel.
        e.additionsfeld = QStringLiteral("Bestand");
        return e;
    }
};

// Instantiates each TYPED_TEST below for each type in Datenbankarten; Artname supplies the names
// shown for them.
TYPED_TEST_SUITE(Importlauf, Datenbankarten, Artname);

// The stock of an article goes through the stock booking: set, the difference to the stored
// stock goes into the article's main store; added or subtracted, the amount; a new article's
// stock comes in by a booking too. Every change has its log row and the store rows add up.
TYPED_TEST(Importlauf, BestandGehtDurchDieBestandsbuchung)
{
    // AX1 gets the main store Laden and two store rows, 6 in Laden and 4 in Keller, which add up
    // to its stock of 10. A_1 stays without a main store, which covers the other case.
    this->ausfuehren(QStringLiteral("UPDATE Artikel SET Hauptlager = 'Laden' WHERE Artikel_Nr = "
                                    "'AX1'"));
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, Bestand_Lager, "
                                    "Mindest_Bestand_Lager) SELECT 'Laden', ID, 6, 0 FROM Artikel "
                                    "WHERE Artikel_Nr = 'AX1'"));
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, Bestand_Lager, "
                                    "Mindest_Bestand_Lager) SELECT 'Keller', ID, 4, 0 FROM Artikel "
                                    "WHERE Artikel_Nr = 'AX1'"));
    // Captures nothing, so it reaches the static settings by class name instead of this->. The
    // check for zero errors applies to each of the three runs.
    const auto lauf = [](const QStringList &zeilen, bool aktualisieren, Methode m, bool minus) {
        Einstellungen e = Importlauf<TypeParam>::einstellungen(aktualisieren, m);
        e.subtrahieren = minus;
        const Ergebnis r = importieren(saetze(zeilen), int(zeilen.size()), e);
        EXPECT_EQ(r.zaehler.fehler, 0);
        return r;
    };
    // Setting a stock books the difference: 15 - 10 = 5 for AX1 and 7 - 10 = -3 for A_1.
    lauf({"AX1;Axt;15", "A_1;Apfel;7"}, true, Methode::nur_aktualisieren, false);
    // Subtracts 3 from the 15 set by the run before, so the order of the runs matters. The empty
    // name cell leaves Axt in place.
    lauf({"AX1;;3"}, true, Methode::addieren, true);
    lauf({"N-1;Nagel;4"}, false, Methode::keine, false);

    EXPECT_EQ(this->artikel(),
              QStringList({"AX1|Axt|12", "A_1|Apfel|7", "B-2|Birne|10", "N-1|Nagel|4"}));
    // Laden takes both bookings of AX1: 6 + 5 - 3 = 8. With the untouched 4 in Keller that makes
    // 12, the stock of the article.
    const QString laden = Public::Datenbank_Abfrage(
        QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager WHERE Lager = 'Laden'"));
    EXPECT_EQ(text::Currency::fromVariant(laden).value_or(text::Currency()),
              text::Currency::fromGermanInput(QStringLiteral("8")));
    EXPECT_EQ(testhilfe::lagersummen_abweichungen(), QStringList());
    // One log row per change: alt, Menge, neu, store.
    QStringList log;
    // The order by ID gives the bookings in the order they were made, which the expected list
    // depends on.
    QString sql = QStringLiteral("SELECT Bestand_alt, Best_Buchung_Menge, Bestand_neu, Ziellager, "
                                 "geaendert_durch FROM Bestandsaenderungen ORDER BY ID");
    Public::Datenbank_Multi_Abfrage(sql);
    for (ado::Recordset &rs = Public::Multi_Abfrage_Recordset; !rs.Eof(); rs.MoveNext()) {
        QStringList z;
        for (int i = 0; i < 3; ++i)
            z << text::Currency::fromVariant(rs.Fields(i).Value())
                     .value_or(text::Currency())
                     .toGermanText(0, false);
        // An article without a main store leaves the store text empty, hence the two blanks in a
        // row in "10 -3 7  Datenimport".
        log << z.join(u' ') + u' ' + rs.Fields(3).Value().toString() + u' '
                + rs.Fields(4).Value().toString();
    }
    EXPECT_EQ(log,
              QStringList({"10 5 15 Laden Datenimport", "10 -3 7  Datenimport",
                           "15 -3 12 Laden Datenimport", "0 4 4  Datenimport"}));
}

// Insert and the three update methods over found, not found, empty comparison value and a short
// line; the counters equal the rows changed. "_" in a comparison value matches only itself.
TYPED_TEST(Importlauf, MethodenTabelle)
{
    // In order: an article that exists, one that does not, an empty comparison value, a line with
    // one field instead of the three of the first line, and values with an apostrophe, which must
    // arrive unchanged in the table.
    const QStringList zeilen {"A_1;Apfel neu;5", "C-3;Citrone;7", ";Leer;1", "B-2", "X'9;O'Neil;2"};
    const struct
    {
        const char *fall;
        bool aktualisieren;
        Methode methode;
        bool minus;
        // Each of the five lines falls under exactly one counter, so the numbers of a case add up
        // to 5, for example 0 + 1 + 1 + 2 + 1 for method 1. The exception is updating with
        // Methode::keine, where only the short line is counted, as an error.
        int neu, aktualisiert, leer, nicht_gefunden, fehler;
        QStringList danach;
    } faelle[] = {
        {"einfuegen",
         false,
         Methode::keine,
         false,
         4,
         0,
         0,
         0,
         1,
         {"|Leer|1", "A_1|Apfel|10", "A_1|Apfel neu|5", "AX1|Axt|10", "B-2|Birne|10",
          "C-3|Citrone|7", "X'9|O'Neil|2"}},
        {"methode 0",
         true,
         Methode::aktualisieren_oder_neu,
         false,
         2,
         1,
         1,
         0,
         1,
         {"A_1|Apfel neu|5", "AX1|Axt|10", "B-2|Birne|10", "C-3|Citrone|7", "X'9|O'Neil|2"}},
        {"methode 1",
         true,
         Methode::nur_aktualisieren,
         false,
         0,
         1,
         1,
         2,
         1,
         {"A_1|Apfel neu|5", "AX1|Axt|10", "B-2|Birne|10"}},
        {"methode 2 minus",
         true,
         Methode::addieren,
         true,
         0,
         1,
         1,
         2,
         1,
         {"A_1|Apfel|5", "AX1|Axt|10", "B-2|Birne|10"}},
        {"methode 2 plus",
         true,
         Methode::addieren,
         false,
         0,
         1,
         1,
         2,
         1,
         {"A_1|Apfel|15", "AX1|Axt|10", "B-2|Birne|10"}},
        {"keine methode",
         true,
         Methode::keine,
         false,
         0,
         0,
         0,
         0,
         1,
         {"A_1|Apfel|10", "AX1|Axt|10", "B-2|Birne|10"}},
    };
    for (const auto &f : faelle) {
        // Each case starts from the same three articles; without this the rows left by the case
        // before would change the counts.
        this->ausfuehren(QStringLiteral("DELETE FROM Artikel"));
        this->ausfuehren(
            QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, Bestand) VALUES "
                           "('A_1', 'Apfel', 10), ('AX1', 'Axt', 10), ('B-2', 'Birne', 10)"));
        Einstellungen e = this->einstellungen(f.aktualisieren, f.methode);
        e.subtrahieren = f.minus;
        const Ergebnis r = importieren(saetze(zeilen), zeilen.size(), e);
        EXPECT_EQ(r.ende, Ende::fertig) << f.fall;
        const Zaehler &z = r.zaehler;
        // The counters are compared as one vector, so a failure shows all five side by side.
        EXPECT_EQ((std::vector {z.neu, z.aktualisiert, z.ignoriert_leer, z.ignoriert_nicht_gefunden,
                                z.fehler}),
                  (std::vector {f.neu, f.aktualisiert, f.leer, f.nicht_gefunden, f.fehler}))
            << f.fall;
        // The table lists the rows in reading order. Sorting puts "|Leer|1" last, because "|" has
        // a higher code than the letters, and artikel() returns the same order.
        QStringList danach = f.danach;
        danach.sort();
        EXPECT_EQ(this->artikel(), danach) << f.fall;
    }
}

// Names reach SQL only as the schema has them; a comparison field no column carries stops
// methods 0 and 2 with the warning before anything is written.
TYPED_TEST(Importlauf, NamenGeprueft)
{
    // The second name is no column of the table but would be SQL if pasted into a statement. The
    // message must repeat it exactly as it was given.
    Einstellungen e = this->einstellungen(false, Methode::keine);
    e.felder = {"Artikel_Nr", "Bestand) VALUES (1); DROP TABLE Artikel; --"};
    Ergebnis r = importieren(saetze({"Z;1"}), 1, e);
    EXPECT_EQ(r.ende, Ende::fehler);
    EXPECT_EQ(r.meldung, Public::unbekanntes_feld_meldung(e.felder.last(), {"Artikel"}));

    e = this->einstellungen(true, Methode::aktualisieren_oder_neu);
    // The comparison field Artikel_Nr is no longer mapped, so no line has a value to look an
    // article up by.
    e.felder = {"Artikel_Bezeichnung", "Bestand"};
    r = importieren(saetze({"Z;1"}), 1, e);
    EXPECT_EQ(r.ende, Ende::vergleichsfeld_fehlt);
    EXPECT_EQ(r.meldung, vergleichsfeld_meldung(QStringLiteral("Artikel_Nr")));
    // Method 1 does not stop for this: it runs through and counts both lines as not found.
    e.methode = Methode::nur_aktualisieren;
    r = importieren(saetze({"Z;1", "Y;2"}), 2, e);
    EXPECT_EQ(r.zaehler.ignoriert_nicht_gefunden, 2);
    // Still three articles: none of the runs inserted a line, and the table itself can still be
    // read.
    EXPECT_EQ(this->artikel().size(), 3);
}

// Only articles and customers are imported, also when the library is called directly: the
// company, the employees and their rights are refused before anything is written.
TYPED_TEST(Importlauf, NurArtikelUndKunden)
{
    // Returns the count as text, which is enough to compare before and after. The name is joined
    // into the SQL unchecked, so it may come only from the literals below.
    const auto zahl = [](const char *tabelle) {
        return Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM ")
                                         + QString::fromLatin1(tabelle));
    };
    const struct
    {
        const char *tabelle;
        // The real table name for counting, kept apart from the requested name, which may carry
        // blanks and lower case such as " mandanten ".
        const char *zaehlen;
        QStringList felder;
    } faelle[] = {
        {"Mandanten", "Mandanten", {"Name"}},
        {" mandanten ", "Mandanten", {"Name"}},
        {"Mitarbeiter", "Mitarbeiter", {"Name"}},
        {"PWs", "PWs", {"PW_Kasse"}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.tabelle);
        const QString vorher = zahl(f.zaehlen);
        Einstellungen e;
        e.tabelle = QString::fromLatin1(f.tabelle);
        e.felder = f.felder;
        const Ergebnis r = importieren(saetze({"Neue Firma", "Zweite"}), 2, e);
        EXPECT_EQ(r.ende, Ende::fehler);
        // e.tabelle appears in the message as requested, including blanks and lower case.
        EXPECT_EQ(r.meldung,
                  QStringLiteral("In die Tabelle ") + e.tabelle
                      + QStringLiteral(" kann nicht importiert werden. Importiert "
                                       "werden nur Artikel und Kunden."));
        EXPECT_EQ(r.zaehler.neu, 0);
        EXPECT_EQ(zahl(f.zaehlen), vorher);
    }
    // The counterpart: "kunden" is accepted in lower case and its one line is inserted, so the
    // refusals above do not come from the spelling.
    Einstellungen e;
    e.tabelle = QStringLiteral("kunden");
    e.felder = {"Name"};
    EXPECT_EQ(importieren(saetze({"Anna"}), 1, e).zaehler.neu, 1);
}

// Dates: an empty cell stores no date, an impossible one refuses its line only; the start line,
// the progress and a cancel after the second line.
TYPED_TEST(Importlauf, DatenStartzeileUndAbbruch)
{
    Einstellungen e;
    e.tabelle = QStringLiteral("Kunden");
    e.felder = {"Name", "Geburtsdatum", "Login_PW"};
    e.startzeile = 2;
    e.portion = 1;
    const QStringList zeilen {"Name;Geburtsdatum;Login_PW", "Anna;;geheim", "Bert;31.02.1990;x",
                              "Carl;01.02.2010;y", "Dora;02.02.2010;z"};
    QVector<int> prozente;
    Rueckmeldung r;
    // Both callbacks share prozente by reference: this one records the reports, and abbrechen
    // counts them to decide when to stop.
    r.fortschritt = [&](int p, const Zaehler &) {
        prozente << p;
    };
    r.abbrechen = [&] {
        return prozente.size() >= 3;
    };
    // The 5 counts all lines of the file, heading included, and is the base of the percentages.
    const Ergebnis erg = importieren(saetze(zeilen), 5, e, r);
    EXPECT_EQ(erg.ende, Ende::abgebrochen);
    // Anna and Carl are new; Bert is the error because of the 31.02.1990.
    EXPECT_EQ(erg.zaehler.neu, 2);
    EXPECT_EQ(erg.zaehler.fehler, 1);
    // The share is the line number over all lines: 2 of 5 is 40, 3 of 5 is 60, 4 of 5 is 80. The
    // refused line of Bert is reported like the others.
    EXPECT_EQ(prozente, (QVector<int> {40, 60, 80}));
    QString sql = QStringLiteral("SELECT Name, Geburtsdatum, Login_PW FROM Kunden ORDER BY Name");
    Public::Datenbank_Multi_Abfrage(sql);
    ado::Recordset &rs = Public::Multi_Abfrage_Recordset;
    // Has to be an ASSERT: the lines below read two rows and would fail on a shorter result.
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("Anna"));
    EXPECT_TRUE(rs.Fields(1).Value().isNull());
    const QString pw = rs.Fields(2).Value().toString();
    // The import encrypts the login password before storing it. The test checks the form of the
    // stored value, not its exact text.
    EXPECT_TRUE(Public::ist_verschluesselt(pw)) << pw.toStdString();
    rs.MoveNext();
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("Carl"));
    EXPECT_EQ(rs.Fields(1).Value().toDate(), QDate(2010, 2, 1));
}

// Update mode: an empty cell leaves the stored name, stock and price as they are; a given cell
// is written. Method 0 inserts a line it does not find as it stands.
TYPED_TEST(Importlauf, LeereZelleLaesstGespeichertenWert)
{
    // A_1 gives nothing but its number, AX1 just a new name, B-2 a stock and a price, and N-1 does
    // not exist yet.
    const QStringList zeilen {"Nr;Bezeichnung;Bestand;VK", "A_1;;;", "AX1;Axt neu;;", "B-2;;7;1,5",
                              "N-1;Nuss;;"};
    const auto lesen = [] {
        QStringList z;
        QString sql = QStringLiteral(
            "SELECT Artikel_Nr, Artikel_Bezeichnung, Bestand, VK FROM Artikel ORDER BY Artikel_Nr");
        Public::Datenbank_Multi_Abfrage(sql);
        for (ado::Recordset &rs = Public::Multi_Abfrage_Recordset; !rs.Eof(); rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < 4; ++i) {
                const QVariant v = rs.Fields(i).Value();
                // Columns 0 and 1 are text, the other two amounts with two decimals, so a price of
                // 2.5 reads "2,50".
                f << (i < 2 ? v.toString()
                            : text::Currency::fromVariant(v)
                                  .value_or(text::Currency())
                                  .toGermanText(2, false));
            }
            z << f.join(u'|');
        }
        return z;
    };
    for (const Methode m : {Methode::aktualisieren_oder_neu, Methode::nur_aktualisieren}) {
        // The second method needs the original values again, not those written by the first.
        this->ausfuehren(QStringLiteral("DELETE FROM Artikel"));
        this->ausfuehren(QStringLiteral(
            "INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, Bestand, VK) VALUES "
            "('A_1', 'Apfel', 10, 2.5), ('AX1', 'Axt', 4, 30), ('B-2', 'Birne', 10, 3)"));
        Einstellungen e = this->einstellungen(true, m);
        e.felder = {"Artikel_Nr", "Artikel_Bezeichnung", "Bestand", "VK"};
        e.startzeile = 2;
        const Ergebnis r = importieren(saetze(zeilen), zeilen.size(), e);
        const bool neu = m == Methode::aktualisieren_oder_neu;
        // A_1 counts as updated although all of its other cells are empty: what counts is that the
        // line found its article.
        EXPECT_EQ(r.zaehler.aktualisiert, 3);
        EXPECT_EQ(r.zaehler.neu, neu ? 1 : 0);
        EXPECT_EQ(r.zaehler.fehler, 0);
        QStringList erwartet {"A_1|Apfel|10,00|2,50", "AX1|Axt neu|4,00|30,00",
                              "B-2|Birne|7,00|1,50"};
        // When inserting there is no stored value to keep, so the empty stock and price of N-1
        // become 0.
        if (neu)
            erwartet << "N-1|Nuss|0,00|0,00";
        EXPECT_EQ(sortiert(lesen()), sortiert(erwartet));
    }
}

// A line with another field count than the first line (a separator in an unquoted text, a
// missing cell, an empty line) is refused, counted and named; a quoted separator is text; an
// unreadable number refuses its line. A mapping beyond the file's columns writes nothing.
TYPED_TEST(Importlauf, FalscheFelderzahlWirdAbgelehnt)
{
    const QStringList zeilen {
        "Nr;Bezeichnung;Bestand",         "N1;Nuss;3", "N2;Nuss",  "N3;Weg 5; Hinterhaus;4",
        "\"N4\";\"Weg 5; Hinterhaus\";4", "",          "N5;Nuss;x"};
    Einstellungen e = this->einstellungen(false, Methode::keine);
    e.startzeile = 2;
    const Ergebnis r = importieren(saetze(zeilen), 7, e);
    EXPECT_EQ(r.ende, Ende::fertig);
    const Zaehler &z = r.zaehler;
    EXPECT_EQ(z.neu, 2);
    // The total of both kinds of error: three lines with a wrong field count and one refused for
    // its value.
    EXPECT_EQ(z.fehler, 4);
    EXPECT_EQ(z.abgelehnt, 1);
    EXPECT_EQ(z.felderzahl, 3);
    EXPECT_EQ(z.falsche_felderzahl, (QVector<int> {3, 4, 6}));
    EXPECT_EQ(this->artikel(),
              sortiert({"A_1|Apfel|10", "AX1|Axt|10", "B-2|Birne|10", "N1|Nuss|3",
                        "N4|Weg 5; Hinterhaus|4"}));
    EXPECT_EQ(abschlussmeldung(7, 2, "10:00:00", "10:00:05", z, false),
              QStringLiteral("Datenbank Aktualisierung abgeschlossen.\r\rBenötigte Zeit zum "
                             "importieren von  6 Datensätzen: 10:00:00 - 10:00:05\r\r"
                             "Neueinträge in Datenbank: 2\rvorhandene Datensätze aktualisiert: 0"
                             "\rnicht importierte Datensätze: 3 weil sie nicht wie die erste Zeile "
                             "3 Felder haben (ein Trennzeichen im Text ohne Anführungszeichen "
                             "oder eine fehlende Spalte): Zeile 3, 4, 6"
                             "\rnicht importierte Datensätze: 1 weil ein Wert nicht lesbar war "
                             "oder die Datenbank sie abgelehnt hat:\rZeile 7: Der Wert \"x\" im "
                             "Feld Bestand ist nicht lesbar."));

    // A fourth mapped field against three in the file. This ends the run before the first line,
    // unlike a single line with a wrong count, which is skipped.
    e.felder << QStringLiteral("VK");
    const Ergebnis zu_viele = importieren(saetze(zeilen), 7, e);
    EXPECT_EQ(zu_viele.ende, Ende::fehler);
    EXPECT_EQ(zu_viele.meldung,
              QStringLiteral("Die erste Zeile der CSV Datei hat 3 Felder, zugeordnet sind aber 4 "
                             "Spalten. Bitte ordnen Sie nur Spalten zu, die in der Datei "
                             "vorhanden sind. Es wurde nichts importiert."));
    // The three articles of the start and the two of the first run; the second run added nothing.
    EXPECT_EQ(this->artikel().size(), 5);
}

// An article's sale price below 0 is refused with its line; 0 and other numbers below 0 are
// stored.
TYPED_TEST(Importlauf, NegativerVerkaufspreisWirdAbgelehnt)
{
    // The last two fields are VK and EK. N1 has a purchase price of -1, which is allowed; N2 is
    // refused because of its sale price of -0,01; N3 has a sale price of exactly 0, the lowest one
    // accepted.
    const QStringList zeilen {"N1;Nuss;3;2,50;-1", "N2;Kern;-2;-0,01;0", "N3;Mehl;4;0;1"};
    Einstellungen e = this->einstellungen(false, Methode::keine);
    e.felder << QStringLiteral("VK") << QStringLiteral("EK");
    const Ergebnis r = importieren(saetze(zeilen), 3, e);
    EXPECT_EQ(r.ende, Ende::fertig);
    EXPECT_EQ(r.zaehler.neu, 2);
    EXPECT_EQ(r.zaehler.abgelehnt, 1);
    EXPECT_EQ(this->artikel(),
              sortiert({"A_1|Apfel|10", "AX1|Axt|10", "B-2|Birne|10", "N1|Nuss|3", "N3|Mehl|4"}));
    // Shows that the negative purchase price was stored as given and not merely let through as 0.
    EXPECT_EQ(
        Public::Datenbank_Abfrage(QStringLiteral("SELECT EK FROM Artikel WHERE Artikel_Nr = 'N1'")),
        QStringLiteral("-1"));
}

// A portion whose commit fails is rolled back alone and leaves the counts; the portions before
// and after stay stored, and the closing message names the lost lines.
TYPED_TEST(Importlauf, GescheitertePortionZaehltNicht)
{
    QStringList zeilen {"Nr;Bezeichnung;Bestand"};
    for (int i = 1; i <= 5; ++i)
        zeilen << QStringLiteral("N%1;Nuss;%1").arg(i);
    Einstellungen e = this->einstellungen(false, Methode::keine);
    e.startzeile = 2;
    e.portion = 2;
    int commits = 0;
    ado::setCommitProbe([&](bool committed) {
        if (!committed && ++commits == 2)
            throw ado::Error(ado::hr::Fail, QStringLiteral("Verbindung abgebrochen"),
                             QStringLiteral("Test"));
    });
    Rueckmeldung rm;
    rm.fortschritt = [](int, const Zaehler &) {
        ado::pool::releaseIdle(); // the dropped link's session is gone with its transaction
    };
    const Ergebnis r = importieren(saetze(zeilen), 6, e, rm);
    // The probe is global and holds a reference to the local commits, so it must be cleared before
    // this function returns.
    ado::setCommitProbe({});
    const Zaehler &z = r.zaehler;
    // N1, N2 and N5. N3 and N4 had already been inserted without error, but the failed commit
    // takes them out of this counter and into fehler.
    EXPECT_EQ(z.neu, 3);
    EXPECT_EQ(z.fehler, 2);
    ASSERT_EQ(z.nicht_gespeichert.size(), 1);
    EXPECT_EQ(z.nicht_gespeichert.first().von, 4);
    EXPECT_EQ(z.nicht_gespeichert.first().bis, 5);
    EXPECT_EQ(this->artikel(),
              sortiert({"A_1|Apfel|10", "AX1|Axt|10", "B-2|Birne|10", "N1|Nuss|1", "N2|Nuss|2",
                        "N5|Nuss|5"}));
    EXPECT_EQ(abschlussmeldung(6, 2, "10:00:00", "10:00:05", z, false),
              QStringLiteral("Datenbank Aktualisierung abgeschlossen.\r\rBenötigte Zeit zum "
                             "importieren von  5 Datensätzen: 10:00:00 - 10:00:05\r\r"
                             "Neueinträge in Datenbank: 3\rvorhandene Datensätze aktualisiert: 0"
                             "\rnicht gespeicherte Datensätze: 2 aus Zeile 4 bis 5, weil die "
                             "Datenbank das Speichern abgelehnt hat; sie sind nicht in der "
                             "Datenbank (Einzelheiten im Fehlerprotokoll)."));
}

// A portion whose transaction the server ends as a deadlock victim stops at that line: the lines
// of the portion up to it are lost whole and leave the counts, nothing after it is written
// outside a transaction, and the next portion goes on from the line after it.
TYPED_TEST(Importlauf, DeadlockOpferPortionZaehltNicht)
{
    // The test needs two sessions that each hold a row the other one wants, which takes locks on
    // single rows.
    if (!Public::ist_mysql())
        GTEST_SKIP() << "Die eingebettete Datenbank sperrt die ganze Datei: keine Verklemmung";
    // Rows the other session changes, so that the server picks the import as the victim.
    for (int i = 1; i <= 20; ++i)
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, "
                                        "Bestand) VALUES ('Z%1', 'Zange', 1)")
                             .arg(i, 2, 10, QLatin1Char('0')));
    const QStringList zeilen {"Nr;Bezeichnung;Bestand", "A_1;Apfel neu;1", "AX1;Axt neu;2",
                              "B-2;Birne neu;3", "Z01;Zange neu;4"};
    Einstellungen e = this->einstellungen(true, Methode::nur_aktualisieren);
    e.startzeile = 2;
    e.portion = 3;
    // Before the import changes AX1 (holding A_1), the other session holds AX1 and waits for A_1.
    std::optional<testenv::Gegensperre> gegen;
    // Has to exist before the probe, which keeps a reference to it, and stay alive until the probe
    // is cleared.
    int aenderungen = 0;
    // Called before a statement runs. The conditions are checked from left to right, so
    // aenderungen rises only for the import's own updates. At the second one, for AX1, the import
    // already holds A_1; the other session then takes all rows but A_1 and asks for A_1, which
    // closes the circle.
    ado::setExecuteProbe([&](const QString &sql) {
        // The import's own row updates, not the stock booking's of each line.
        if (sql.startsWith(QLatin1String("UPDATE Artikel"), Qt::CaseInsensitive)
            && !sql.contains(QLatin1String("COALESCE(Bestand, 0) +")) && ++aenderungen == 2)
            gegen.emplace(
                ado::odbc::parseConnectionString(Public::mysql_verbindungstext()),
                QStringLiteral("UPDATE Artikel SET Bestand = Bestand + 1 "
                               "WHERE Artikel_Nr <> 'A_1'"),
                QStringLiteral("UPDATE Artikel SET Bestand = 0 WHERE Artikel_Nr = 'A_1'"));
    });
    const Ergebnis r = importieren(saetze(zeilen), 5, e);
    // Cleared first, because the probe refers to gegen and could start it again; after that the
    // other session can be ended.
    ado::setExecuteProbe({});
    gegen.reset();
    ASSERT_EQ(aenderungen, 4)
        << r.meldung.toStdString(); // A_1, AX1 (the victim), then B-2 and Z01 in the next portion
    // A_1 is unchanged although its own update succeeded, because it shared the transaction of the
    // victim AX1. Z02 to Z20 still have stock 1, so nothing of the other session's change remains
    // either.
    QStringList erwartet {"A_1|Apfel|10", "AX1|Axt|10", "B-2|Birne neu|3", "Z01|Zange neu|4"};
    for (int i = 2; i <= 20; ++i)
        erwartet << QStringLiteral("Z%1|Zange|1").arg(i, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(this->artikel(), sortiert(erwartet));
    const Zaehler &z = r.zaehler;
    // B-2 and Z01 from the second portion. The two lost lines count as errors but not as refused,
    // since their values were readable and the transaction was what failed.
    EXPECT_EQ(z.aktualisiert, 2);
    EXPECT_EQ(z.fehler, 2);
    EXPECT_EQ(z.abgelehnt, 0);
    EXPECT_EQ(abschlussmeldung(5, 2, "10:00:00", "10:00:05", z, false),
              QStringLiteral("Datenbank Aktualisierung abgeschlossen.\r\rBenötigte Zeit zum "
                             "importieren von  4 Datensätzen: 10:00:00 - 10:00:05\r\r"
                             "Neueinträge in Datenbank: 0\rvorhandene Datensätze aktualisiert: 2"
                             "\rnicht gespeicherte Datensätze: 2 aus Zeile 2 bis 3, weil die "
                             "Datenbank das Speichern abgelehnt hat; sie sind nicht in der "
                             "Datenbank (Einzelheiten im Fehlerprotokoll)."));
}

} // namespace datenimport_test
