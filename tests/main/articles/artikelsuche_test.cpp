/*
 * Checks the article search from its settings to the article handed to another window, with the
 * database tests repeated for each kind in Datenbankarten. A Suchsteuerung goes into
 * artikelsuche_abfrage, whose statement and values are compared as text and then run against five
 * known articles. Uebernahmetest builds on the same rows and puts recording fakes behind
 * artikelsuche::Umgebung, so a take-over ends in a field the test can read. The last tests drive
 * the real window with keys and clicks, whose reading beside the window and closing finish only
 * after events are processed. The environment, the chosen article and the price window are global
 * state, so they are set and cleared around the tests.
 */
#include "main/articles/Artikelsuche.h"
#include "main/articles/artikelsuche_abfrage.h"
#include "main/articles/artikelsuche_uebernahme.h"
#include "main/core/datenbank.h"
#include "main/core/hintergrundabfrage.h"
#include "main/core/preisfindung.h"
#include "main/schema/artikel_suchtext.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/articles/suchfehler.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/feste_uhr.h"
#include "tests/main/shell/textbreite_messung.h"

#include <QTest>
#include <functional>

using namespace artikel;

namespace {

// The expiry dates of the sample articles hang on this fixed day: A1 expires on heute, A2 on
// morgen and A3 one day after that. A range from heute to morgen therefore has an article on both
// ends and one just outside.
const QDate heute(2024, 3, 10);
const QDate morgen = heute.addDays(1);

// Turns an expected statement from its Access form into the one for MariaDB by swapping each
// square bracket for a backtick. It replaces brackets anywhere in the text, so a value holding
// brackets, such as "Ei [Bio]", must be bound as a parameter and not stand in the statement.
QString fuer_art(QString sql, schema::Datenbankart art)
{
    if (art == schema::Datenbankart::MySQL)
        sql.replace(QLatin1Char('['), QLatin1Char('`')).replace(QLatin1Char(']'), QLatin1Char('`'));
    return sql;
}

// Fixture for the search tests: it fills a database of the kind Art with five articles whose
// columns differ just enough to tell the search conditions apart. Its helpers translate between
// the article numbers the tests name and the IDs the database gave.
template<typename Art> class Artikelsuchetest : public ArtTestdatenbank<Art>
{
protected:
    // The tables must be made before the rows, as the INSERTs below rely on the columns the schema
    // check creates. A failed ASSERT leaves this function at once, so no row is written into a
    // half-made schema.
    void daten_anlegen() override
    {
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Artikelverwaltung::tabellen()));
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Datenbank_Einstellungen::tabellen()));
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Kunden::tabellen()));
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Verkauf::tabellen()));
        pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();

        // Artikel_Nr, Artikel_Bezeichnung, EAN, SN, Bestand, Kategorie1, POS, Lieferant1,
        // Lieferant2, Artikel_Verfall, VK, VK_brutto, MwST_Satz.
        const QVariantList zeilen[] = {
            {"A1", "Apfelsaft", "4001234", "", 5, "Getränke", "ja", "Müller GmbH", QVariant(),
             heute, 1.5, 1.79, 19},
            {"A2", "Birnensaft", "4001235", "", 0, "Getränke", "", "Maier", "Saftladen", morgen, 2,
             2.38, 19},
            {"A3", "Cola 50%", "500", "", -1, "Getränke", QVariant(), QVariant(), QVariant(),
             morgen.addDays(1), 1, 1.19, 19},
            {"A4", "Dosen_Bier", "12", "SN-SAFT", 3, "Bier", "nein", "Schulz", "Maier & Söhne",
             QVariant(), 0.8, 0.95, 19},
            {"A5", "Ei [Bio]", "'; DROP TABLE Artikel; --", "", 2, "[x]", "ja", QVariant(),
             QVariant(), QVariant(), 0.3, 0.32, 7},
        };
        // The differences between the rows carry the tests. Lieferant2 is Null in A1, A3 and A5,
        // so a match on any non-Null value finds A2 and A4. POS is "ja", empty, Null, "nein" and
        // "ja" in turn. "SAFT" stands in the SN of A4 but in none of its other columns, which
        // shows whether a search looks into SN. Changing a value here changes the expected lists
        // of several cases.
        for (const QVariantList &z : zeilen) {
            // The values are bound, so the quote and the semicolons in the EAN of A5 arrive as
            // plain text. The function reports a failure by its returned text, and an empty text
            // means the row was written.
            const QString fehler = Public::Datenbank_schreiben(
                QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, EAN, SN, "
                               "Bestand, Kategorie1, POS, Lieferant1, Lieferant2, "
                               "Artikel_Verfall, VK, VK_brutto, MwST_Satz) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                z);
            ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        }
    }

    static schema::Datenbankart art() { return aktuelle_datenbankart(); }

    // Runs the statement and gives the article numbers in the order of its rows, so comparing the
    // list checks the sorting as well as the hits. It goes through the ID because the columns
    // depend on the view: view 3 has an ID column but no Artikel_Nr.
    static QStringList nummern(const Abfrage &abfrage)
    {
        QStringList n;
        ado::Recordset rs = abfrage.oeffnen();
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString id = rs.Fields(QStringLiteral("ID")).Value().toString();
            n << Public::Datenbank_Abfrage(QStringLiteral("SELECT Artikel_Nr FROM Artikel WHERE "
                                                          "ID = ?"),
                                           {id.toInt()});
        }
        return n;
    }

    // The database hands out the IDs, so tests name an article by its number and ask for the ID
    // here. A text that is no number becomes 0 in toInt without any failure, so ask only for
    // articles that were inserted and are still there.
    static int id_von(const char *nummer)
    {
        return Public::Datenbank_Abfrage(
                   QStringLiteral("SELECT ID FROM Artikel WHERE Artikel_Nr = ?"),
                   {QString::fromLatin1(nummer)})
            .toInt();
    }
};

TYPED_TEST_SUITE(Artikelsuchetest, Datenbankarten, Artname);

// The columns of view 0 in the order the grid shows them. The window tests count on the positions:
// 2 is Artikel_Nr, 5 is Artikel_Bezeichnung and 8 is VK_Netto, starting at 0 for ID.
const QString ansicht0 = QStringLiteral(
    "SELECT [ID], [Bild1], [Artikel_Nr], [EAN], [SN], [Artikel_Bezeichnung], [Bestand], "
    "[VK_brutto], [VK] AS [VK_Netto], [EK], [MwSt_Satz] FROM [Artikel]");
const QString like = QStringLiteral(" LIKE ?");
// The ID after the name makes the order total. Articles with the same name would otherwise come in
// an order the database may choose anew, and neither a list comparison nor a cut into pages would
// be stable.
const QString nach_name = QStringLiteral(" ORDER BY [Artikel_Bezeichnung], [ID]");

// Takes the columns and their order from the program's own list, so the expected statement follows
// a change there. The number of values does not follow: elfmal gives eleven, one for each
// placeholder written here, and has to be changed together with the list.
QString alle_elf()
{
    QStringList oder;
    for (const QString &s : alle_spalten_artikelsuche())
        oder << QLatin1Char('[') + s + QLatin1Char(']') + like;
    return QLatin1Char('(') + oder.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// One copy of the pattern per placeholder of alle_elf, since the statement uses positional
// question marks and cannot refer to one value eleven times.
QVariantList elfmal(const QString &muster)
{
    QVariantList w;
    for (int i = 0; i < 11; ++i)
        w << muster;
    return w;
}

// One case of the table below: the settings to make, and the statement, values and articles
// expected from them. The statement is written once in Access form, and the test derives the other
// forms from it.
struct Fall
{
    const char *name;
    // Changes a freshly made Suchsteuerung, so whatever a case does not set keeps its default.
    std::function<void(Suchsteuerung &)> setzen;
    QString sql; // Access form
    // Only the values that belong to the conditions written in `sql`. Those of the search table
    // are worked out in the test and put in front.
    QVariantList werte;
    // Article numbers in the expected row order, not just as a set.
    QStringList artikel;
    bool ueber_ids = false; // Jet collects the IDs first
    // For "ALLE": the text the search table narrows by (`alle_vorauswahl` in `sql`, its value
    // first).
    QString suchtext = {};
};

// A marker, not SQL: the test replaces it with the subquery on the search table before it
// compares. The angle brackets keep it from being taken for a column, and fuer_art leaves them
// alone.
const QString alle_vorauswahl = QStringLiteral("<alle_vorauswahl>");

// The same conditions as Jet gets them when a contains-match on one column narrows the rows:
// the IDs collected first (see artikel_where).
QString ueber_ids(QString sql)
{
    // The statement must hold both " WHERE " and " ORDER BY ", as indexOf gives -1 for a missing
    // one and the inserts would then use a wrong position. " WHERE [SN] LIKE ? ORDER BY" becomes "
    // WHERE [ID] IN (SELECT [ID] FROM [Artikel] WHERE [SN] LIKE ?) ORDER BY".
    const qsizetype where = sql.indexOf(QStringLiteral(" WHERE "));
    const qsizetype order = sql.indexOf(QStringLiteral(" ORDER BY "));
    // The later position comes first. Inserting the 42 characters of the subquery's head at
    // `where` before this would shift the ORDER BY, and `order` would point into the middle of the
    // condition.
    sql.insert(order, QLatin1Char(')'));
    // " WHERE " is seven characters long, so where + 7 is the first character of the condition.
    sql.insert(where + 7, QStringLiteral("[ID] IN (SELECT [ID] FROM [Artikel] WHERE "));
    return sql;
}

// Each case is checked in four steps: the text of the statement, its bound values, the rows it
// really finds, and whether it used up a handed-over column. The text check catches a changed plan
// that still finds the same rows, and the run catches a statement that looks right but finds
// others.
TYPED_TEST(Artikelsuchetest, SteuerzustandGibtAbfrageWerteUndZeilen)
{
    // Builds the setter for the plain cases of a column and a text. The inner lambda copies its
    // captures because it is kept in the case table and called long after this one has returned; a
    // reference to `text` would be dangling by then.
    const auto suche = [](const char *spalte, const QString &text) {
        return [=](Suchsteuerung &s) {
            s.Combo_suche_in_Spalte = QString::fromLatin1(spalte);
            s.txt_Suchstring = text;
        };
    };
    // Read before the table is built, since the case of the serial number needs the ID both in its
    // settings and as its expected value.
    const int a4 = this->id_von("A4");
    // Some hits traced: "e%saft" becomes "%e%saft%" and finds Apfelsaft and Birnensaft, both with
    // an e before "saft". "Ap_el" finds Apfelsaft because _ stands for the f. "Cola 50" stays one
    // pattern and is not split into words. Three blanks are trimmed to "%%", which matches any
    // value but Null, while a text that is empty from the start gives [ID] > 0 and so also the
    // rows with Null in the column.
    const QVector<Fall> faelle = {
        {"ALLE ohne Text: jede Zeile mit einer der elf Spalten",
         suche("ALLE", QString()),
         ansicht0
             + " WHERE ([Artikel_Bezeichnung] IS NOT NULL OR [ID] IN (SELECT [ID] FROM "
               "[Artikel] WHERE [Artikel_Bezeichnung] IS NULL AND "
             + alle_elf() + "))" + nach_name,
         elfmal("%%"),
         {"A1", "A2", "A3", "A4", "A5"}},
        {"leere Spalte sucht wie ALLE",
         suche("", QStringLiteral("saft")),
         ansicht0 + " WHERE " + alle_vorauswahl + " AND " + alle_elf() + nach_name,
         elfmal("%saft%"),
         {"A1", "A2"},
         false,
         QStringLiteral("saft")},
        {"ALLE getrimmt, findet Lieferant2, nicht SN",
         suche("ALLE", QStringLiteral("  saft ")),
         ansicht0 + " WHERE " + alle_vorauswahl + " AND " + alle_elf() + nach_name,
         elfmal("%saft%"),
         {"A1", "A2"},
         false,
         QStringLiteral("saft")},
        {"ALLE, % als Platzhalter",
         suche("ALLE", QStringLiteral("e%saft")),
         ansicht0 + " WHERE " + alle_vorauswahl + " AND " + alle_elf() + nach_name,
         elfmal("%e%saft%"),
         {"A1", "A2"},
         false,
         QStringLiteral("e%saft")},
        {"ALLE, Anführungszeichen gebunden",
         suche("ALLE", QStringLiteral("'; DROP")),
         ansicht0 + " WHERE " + alle_vorauswahl + " AND " + alle_elf() + nach_name,
         elfmal("%'; DROP%"),
         {"A5"},
         false,
         QStringLiteral("'; DROP")},
        {"Spalte ohne Text: alle mit ID",
         suche("EAN", QString()),
         ansicht0 + " WHERE [ID] > 0" + nach_name,
         {},
         {"A1", "A2", "A3", "A4", "A5"}},
        {"Spalte mit _ als Platzhalter",
         suche("Artikel_Bezeichnung", QStringLiteral("Ap_el")),
         ansicht0 + " WHERE [Artikel_Bezeichnung]" + like + nach_name,
         {"%Ap_el%"},
         {"A1"}},
        {"zwei Wörter nur zusammen",
         suche("Artikel_Bezeichnung", QStringLiteral("Cola 50")),
         ansicht0 + " WHERE [Artikel_Bezeichnung]" + like + nach_name,
         {"%Cola 50%"},
         {"A3"}},
        {"nur Leerzeichen: jeder Wert, der nicht Null ist",
         suche("Lieferant2", QStringLiteral("   ")),
         ansicht0 + " WHERE [Lieferant2]" + like + nach_name,
         {"%%"},
         {"A2", "A4"},
         true},
        {"SN nur in der Spalte SN",
         suche("SN", QStringLiteral("saft")),
         ansicht0 + " WHERE [SN]" + like + nach_name,
         {"%saft%"},
         {"A4"},
         true},
        {"übergebene Spalte und Text dienen der Suche",
         [](Suchsteuerung &s) {
             // EAN and "x" would find nothing, so the hit on A4 proves that the handed-over pair
             // wins over the fields. The handed-over text is trimmed as well: " Bier " becomes
             // "%Bier%". This is the one case here that expects uebergabe_verbraucht to be true.
             s.Combo_suche_in_Spalte = QStringLiteral("EAN");
             s.txt_Suchstring = QStringLiteral("x");
             s.suchspalte_wert = QStringLiteral("Artikel_Bezeichnung");
             s.suchstringwert = QStringLiteral(" Bier ");
         },
         ansicht0 + " WHERE [Artikel_Bezeichnung]" + like + nach_name,
         {"%Bier%"},
         {"A4"}},
        {"Seriennummer: nur der Artikel, ohne Filter und Ordnung",
         [a4](Suchsteuerung &s) {
             // The category would shut A4 out, as it belongs to "Bier" and not to "Getränke". That
             // it is still found shows that the filters are dropped once a serial number has named
             // the article. One ID gives at most one row, so no order is needed.
             s.txt_einzelne_SN_Liste_hinzufuegen = QStringLiteral("777");
             s.EINZELNE_SN_ARTIKEL_ID = a4;
             s.Check_BestandgroesserNull = true;
             s.Combo_Kategorie = QStringLiteral("Getränke");
         },
         ansicht0 + " WHERE [ID] = ?",
         {a4},
         {"A4"}},
        {"Filter: Kategorie, bestandsgepflegt, Bestand > 0",
         [](Suchsteuerung &s) {
             // Three articles are in the category, and the small g matches their capital one. A1
             // has POS "ja" and a stock of 5 and stays. A2 passes with its empty POS but has a
             // stock of 0. A3 fails on both, with a Null POS, which IN does not match, and a stock
             // of -1.
             s.Combo_suche_in_Spalte = QStringLiteral("EAN");
             s.Combo_Kategorie = QStringLiteral("getränke");
             s.Check_POS = true;
             s.Check_BestandgroesserNull = true;
         },
         ansicht0 + " WHERE [ID] > 0 AND [Kategorie1]" + like
             + " AND [POS] IN ('ja', '') AND [Bestand] > 0" + nach_name,
         {"%getränke%"},
         {"A1"}},
        {"Datum von heute bis morgen",
         [](Suchsteuerung &s) {
             // BETWEEN includes both ends, so A1 on the first day and A2 on the last are found. A3
             // lies one day later, and A4 and A5 have no date, which a range never matches.
             s.Combo_suche_in_Spalte = QStringLiteral("EAN");
             s.Combo_suche_nach_Datum = QStringLiteral("Artikel_Verfall");
             s.txt_DATUM_von = heute;
             s.txt_DATUM_bis = morgen;
         },
         ansicht0 + " WHERE [ID] > 0 AND [Artikel_Verfall] BETWEEN ? AND ?" + nach_name,
         {heute, morgen},
         {"A1", "A2"}},
        {"Datumsspalte - gibt keine Bedingung",
         [](Suchsteuerung &s) {
             // No date column is chosen here, so the two dates have nothing to apply to and must
             // neither narrow the rows nor leave a value behind that has no placeholder.
             s.Combo_suche_in_Spalte = QStringLiteral("EAN");
             s.txt_DATUM_von = heute;
             s.txt_DATUM_bis = morgen;
         },
         ansicht0 + " WHERE [ID] > 0" + nach_name,
         {},
         {"A1", "A2", "A3", "A4", "A5"}},
        {"Lieferant in der gewählten Spalte",
         [](Suchsteuerung &s) {
             // Two articles have a Maier: A2 in Lieferant1 and A4 in Lieferant2. Only the chosen
             // column counts, so A4 alone is found.
             s.Combo_suche_in_Spalte = QStringLiteral("EAN");
             s.Combo_Lieferant = QStringLiteral("Lieferant2");
             s.Lieferant = QStringLiteral("maier");
         },
         ansicht0 + " WHERE [ID] > 0 AND [Lieferant2]" + like + nach_name,
         {"%maier%"},
         {"A4"}},
        {"fremde Lieferantenspalte gibt keine Bedingung",
         [](Suchsteuerung &s) {
             // A column name cannot be bound like a value; it has to be written into the
             // statement. A name that is no supplier column therefore drops the whole condition,
             // its value included, and the search returns all five articles.
             s.Combo_suche_in_Spalte = QStringLiteral("EAN");
             s.Combo_Lieferant = QStringLiteral("EK; DELETE");
             s.Lieferant = QStringLiteral("maier");
         },
         ansicht0 + " WHERE [ID] > 0" + nach_name,
         {},
         {"A1", "A2", "A3", "A4", "A5"}},
        {"Sortierung nach VK_Netto rückwärts",
         [](Suchsteuerung &s) {
             // VK_Netto is just the alias of the view, and the order is written with the real
             // column VK. The prices 2, 1.5, 1, 0.8 and 0.3 give A2, A1, A3, A4, A5. The direction
             // applies to the chosen column, while the ID behind it stays ascending.
             s.Combo_suche_in_Spalte = QStringLiteral("EAN");
             s.Sortierung_Spalte = QStringLiteral("VK_Netto");
             s.Sortierung_Richtung = QStringLiteral("rückwärts");
         },
         ansicht0 + " WHERE [ID] > 0 ORDER BY [VK] DESC, [ID]",
         {},
         {"A2", "A1", "A3", "A4", "A5"}},
        {"Ansicht 3",
         [](Suchsteuerung &s) {
             // The view changes the columns but not the condition or the order, so the rows are
             // the same as in view 0.
             s.Combo_suche_in_Spalte = QStringLiteral("ID");
             s.ansicht = 3;
         },
         "SELECT [ID], [Bild1], [Bestand], [Mindest_Bestand], [Lieferant1], [Lieferant2], "
         "[Lieferant3], [VPE1], [VPE1_Menge], [VPE2], [VPE2_Menge], [VPE3], [VPE3_Menge] FROM "
         "[Artikel] WHERE [ID] > 0"
             + nach_name,
         {},
         {"A1", "A2", "A3", "A4", "A5"}},
    };
    for (const Fall &f : faelle) {
        // Adds the name of the case to a failure, as all cases share the same check lines.
        SCOPED_TRACE(f.name);
        Suchsteuerung s;
        f.setzen(s);
        const Suchabfrage q = artikelsuche_abfrage(s, this->art());
        // Only Access collects the IDs first for a match on one column. On the other kind the
        // condition stays directly on the table, and the flag of the case is ignored.
        const QString erwartet =
            f.ueber_ids && this->art() == schema::Datenbankart::Access ? ueber_ids(f.sql) : f.sql;
        QVariantList werte;
        // Brackets are translated before the search table's part goes in, because suchtext_ids is
        // given the kind of database and its text is put in as it comes. For MariaDB the case is
        // then rebuilt: mid(7) cuts off "SELECT ", STRAIGHT_JOIN takes its place and makes the
        // server read the tables in the written order, and the marker with its AND gives way to a
        // join on the IDs.
        QString sql = fuer_art(erwartet, this->art());
        // Also appends the values of its own placeholders to `werte`. It runs for cases without a
        // search text too; their values are left out of the comparison below.
        const QString ids =
            pruef_DB_Artikelverwaltung::suchtext_ids(f.suchtext, this->art(), werte);
        // MariaDB reads the IDs of the search table first, then their rows.
        if (this->art() == schema::Datenbankart::MySQL && !f.suchtext.isEmpty())
            sql = QStringLiteral("SELECT STRAIGHT_JOIN ")
                + sql.mid(7).replace(
                    QStringLiteral(" FROM `Artikel` WHERE ") + alle_vorauswahl
                        + QStringLiteral(" AND "),
                    QStringLiteral(" FROM (") + ids
                        + QStringLiteral(") AS `treffer` JOIN `Artikel` USING (`ID`) WHERE "));
        else
            sql.replace(alle_vorauswahl, QStringLiteral("[ID] IN (") + ids + QLatin1Char(')'));
        EXPECT_EQ(q.abfrage.sql.toStdString(), sql.toStdString());
        // The part from the search table stands before the eleven LIKE conditions in both forms,
        // so its values must come first. With positional placeholders the wrong order would bind
        // the pattern to the wrong condition.
        EXPECT_EQ(q.abfrage.werte, (f.suchtext.isEmpty() ? QVariantList() : werte) + f.werte);
        EXPECT_EQ(this->nummern(q.abfrage), f.artikel);
        // The window has to know when a handed-over column was used, so that it serves one search.
        // It is expected exactly when a case set one.
        EXPECT_EQ(q.uebergabe_verbraucht, !s.suchspalte_wert.isEmpty());
    }
}

// Without a text "ALLE" lists every article that holds anything in one of its eleven columns,
// one without a name too, in the list's order; an article with all of them empty is left out.
TYPED_TEST(Artikelsuchetest, AlleOhneTextAuchOhneNamen)
{
    // The first, third and fourth rows must be found: by a supplier, by an EAN, and by a name that
    // is empty text. The second holds Null in the three columns set here and is the one to be left
    // out.
    const QVariantList ohne_namen[] = {
        {QVariant(), QVariant(), QStringLiteral("Lieferant ohne Artikelname")},
        {QVariant(), QVariant(), QVariant()},
        {QVariant(), QStringLiteral("4009"), QVariant()},
        {QString(), QVariant(), QVariant()},
    };
    for (const QVariantList &z : ohne_namen) {
        const QString fehler = Public::Datenbank_schreiben(
            QStringLiteral("INSERT INTO Artikel (Artikel_Bezeichnung, EAN, Lieferant1) "
                           "VALUES (?, ?, ?)"),
            z);
        ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    }
    // Keeps the order of the rows, so the comparisons below check the sorting too. IDs are
    // compared because these new articles have no article number.
    const auto ids = [](ado::Recordset rs) {
        QStringList n;
        for (; !rs.Eof(); rs.MoveNext())
            n << rs.Fields(QStringLiteral("ID")).Value().toString();
        return n;
    };
    // What the search promises, read plainly: the empty text inside one of the columns.
    QStringList oder;
    QVariantList werte;
    // One condition and one value per column, in step, so the plain statement stays right if the
    // list of columns changes.
    for (const QString &spalte : alle_spalten_artikelsuche()) {
        oder << spalte + QStringLiteral(" LIKE ?");
        werte << QStringLiteral("%%");
    }
    ado::Connection verbindung;
    Public::verbindung_oeffnen(verbindung, true);
    // The reference result, with none of the splitting the program does for articles without a
    // name. It uses the same order as the search, or the lists could not be compared directly.
    const QStringList soll = ids(verbindung.Execute(
        QStringLiteral("SELECT ID FROM Artikel WHERE ") + oder.join(QStringLiteral(" OR "))
            + QStringLiteral(" ORDER BY Artikel_Bezeichnung, ID"),
        werte));
    // Counting the whole table proves that the ninth article is really there. Otherwise eight hits
    // could also mean that an INSERT was lost.
    const QStringList alle = ids(verbindung.Execute(
        QStringLiteral("SELECT ID FROM Artikel ORDER BY Artikel_Bezeichnung, ID")));
    ASSERT_EQ(alle.size(), 9);
    ASSERT_EQ(soll.size(), 8); // the five named ones and three of those without a name

    // With a row limit of 0 the whole result is read, so nothing is cut off before the comparison.
    Suchsteuerung s;
    s.Combo_suche_in_Spalte = QStringLiteral("ALLE");
    s.zeilenlimit = 0;
    EXPECT_EQ(ids(artikelsuche_abfrage(s, this->art()).abfrage.oeffnen()), soll);
    // Read a page at a time: the IDs behind the count and the first page.
    s.erste_seite = 3;
    const Suchabfrage seitenweise = artikelsuche_abfrage(s, this->art());
    // Both parts are optional and are dereferenced right below, so the test must stop here if one
    // is missing.
    ASSERT_TRUE(seitenweise.ids && seitenweise.erste_seite);
    EXPECT_EQ(ids(seitenweise.ids->abfrage.oeffnen()), soll);
    // The page must be the exact beginning of the list of IDs. If the two were sorted differently,
    // an article could show up twice or not at all when scrolling beyond the first page.
    EXPECT_EQ(ids(seitenweise.erste_seite->abfrage.oeffnen()), soll.mid(0, 3));
}

// The limit stands in different places: Access takes TOP 100 right behind SELECT, MariaDB takes
// LIMIT 100 at the very end, behind the order.
TYPED_TEST(Artikelsuchetest, ZeilenlimitNachDatenbankart)
{
    Suchsteuerung s;
    s.zeilenlimit = 100;
    const QString sql = artikelsuche_abfrage(s, this->art()).abfrage.sql;
    if (this->art() == schema::Datenbankart::MySQL) {
        EXPECT_TRUE(sql.startsWith(QStringLiteral("SELECT `ID`")));
        EXPECT_TRUE(sql.endsWith(QStringLiteral(" LIMIT 100")));
    } else {
        EXPECT_TRUE(sql.startsWith(QStringLiteral("SELECT TOP 100 [ID]")));
    }
}

TYPED_TEST(Artikelsuchetest, SeriennummerFindetArtikelDerLetztenZeile)
{
    const int a2 = this->id_von("A2"), a3 = this->id_von("A3");
    // One number with an apostrophe and one with an underscore, as both have a meaning in SQL: the
    // first would end a text literal, the second is a wildcard of LIKE.
    for (const auto &[id, sn] :
         {std::pair {a2, QStringLiteral("SN-1")}, std::pair {a3, QStringLiteral("O'Brien-7")},
          std::pair {a2, QStringLiteral("12_34")}})
        ASSERT_TRUE(Public::Datenbank_schreiben(
                        QStringLiteral("INSERT INTO Artikel_EINZELNE_SN (Artikel_ID, SN) "
                                       "VALUES (?, ?)"),
                        {id, sn})
                        .isEmpty());
    EXPECT_EQ(artikel_zur_seriennummer(QStringLiteral("SN-1")), a2);
    EXPECT_EQ(artikel_zur_seriennummer(QStringLiteral("O'Brien-7")), a3);
    // Exact, never a pattern.
    EXPECT_EQ(artikel_zur_seriennummer(QStringLiteral("12%")), 0);
    // "1234" would only meet the stored "12_34" if the stored number were read as a pattern, and
    // "12%" above only if the typed one were. Both must give 0, the answer for a number that is
    // not found.
    EXPECT_EQ(artikel_zur_seriennummer(QStringLiteral("1234")), 0);
    EXPECT_EQ(artikel_zur_seriennummer(QStringLiteral("unbekannt")), 0);
}

TEST(ArtikelsucheOhneDatenbank, KopfklickWechseltDieRichtungBeiJedemKlick)
{
    Suchsteuerung s;
    // The first click on fresh settings sorts forwards. The direction belongs to the settings and
    // not to a column, so a test of a later click has to count the clicks made before it.
    sortierung_umschalten(s, QStringLiteral("EAN"));
    EXPECT_EQ(s.Sortierung_Spalte, QStringLiteral("EAN"));
    EXPECT_EQ(s.Sortierung_Richtung, QStringLiteral("vorwärts"));
    sortierung_umschalten(s, QStringLiteral("Bestand")); // another column flips as well
    EXPECT_EQ(s.Sortierung_Spalte, QStringLiteral("Bestand"));
    EXPECT_EQ(s.Sortierung_Richtung, QStringLiteral("rückwärts"));
    sortierung_umschalten(s, QStringLiteral("Bestand"));
    EXPECT_EQ(s.Sortierung_Richtung, QStringLiteral("vorwärts"));

    // An unknown sort column sorts by name and is never written into the statement.
    s.Sortierung_Spalte = QStringLiteral("EAN]; DROP TABLE Artikel; --");
    // Only the text is built here, so the kind of database is passed in and no connection is
    // needed.
    const QString sql = artikelsuche_abfrage(s, schema::Datenbankart::Access).abfrage.sql;
    EXPECT_TRUE(sql.endsWith(QStringLiteral(" ORDER BY [Artikel_Bezeichnung], [ID]")));
}

TEST(ArtikelsucheOhneDatenbank, RundungUndPfandNetto)
{
    using artikelsuche::runden2;
    // A half cent goes to the even cent: 12.5 becomes 12 and 37.5 becomes 38. Rounding half up
    // would give 0.13 in this line and still pass the next one, so both are needed.
    EXPECT_DOUBLE_EQ(runden2(0.125), 0.12);
    EXPECT_DOUBLE_EQ(runden2(0.375), 0.38);
    EXPECT_DOUBLE_EQ(runden2(2.675), 2.68); // 2.675 is stored below; the cent is taken first
    EXPECT_DOUBLE_EQ(runden2(-0.125), -0.12);
    // A deposit is given gross and returned as a negative net amount: 0.25 / 1.19 = 0.2101, so
    // -0.21. In the third call 0.15 / 1.07 = 0.1402 gives -0.14, and the rate is read with a
    // decimal comma.
    EXPECT_DOUBLE_EQ(artikelsuche::pfand_netto(0.25, QStringLiteral("19")), -0.21);
    EXPECT_DOUBLE_EQ(artikelsuche::pfand_netto(0, QStringLiteral("19")), 0);
    EXPECT_DOUBLE_EQ(artikelsuche::pfand_netto(0.15, QStringLiteral("7,0")), -0.14);
    // The quantity may come with blanks around it and with a decimal comma. Null counts as 0 and
    // not as an error.
    EXPECT_DOUBLE_EQ(artikelsuche::menge_lesen(QStringLiteral(" 2,5 ")), 2.5);
    EXPECT_DOUBLE_EQ(artikelsuche::menge_lesen(QVariant()), 0);
}

TEST(ArtikelsucheOhneDatenbank, VerkaufssummenMitUndOhneMwStAufGesamtpreis)
{
    using artikelsuche::verkaufssummen;
    struct F
    {
        // The texts as they stand in the boxes, with a comma or a point. A filled gross price
        // decides and the net box is then ignored: 2 × 1037.39 would be 2074.78, but 2074.79 is
        // expected from the gross price. The net price counts when the gross box is empty.
        const char *menge, *netto, *brutto, *satz;
        // The switch that works out the tax on the total: the unrounded net price is multiplied by
        // the quantity and the tax added to the sum.
        bool gesamt;
        // Two empty texts mean that no sum could be worked out, as with "abc" or "1.2.3". A
        // quantity of 0 is valid and gives "0.00".
        const char *erwartet_netto, *erwartet_brutto;
    } faelle[] = {
        // 3 × 2,50 = 7,50; / 1,19 = 6,3025: 6,30.
        {"3", "2.10", "2,50", "19", false, "6.30", "7.50"},
        {"0", "2.10", "2.50", "19", false, "0.00", "0.00"},
        {"0", "1.00", "", "19", true, "0.00", "0.00"},
        // The gross price is the price set: 5 / 1,19 = 4,2017; × 2 × 1,19 = 10,00004: 10,00; /
        // 1,19 = 8,4034: 8,40.
        {"2", "0", "5", "19", true, "8.40", "10.00"},
        // 3 × 1,05 × 1,07 = 3,3705: 3,37; / 1,07 = 3,1495: 3,15.
        {"3", "1,05", "", "7", true, "3.15", "3.37"},
        // With the switch a gross price is charged as set, not from the net box's cents: 15,00 /
        // 1,19 = 12,6050; × 1,19 = 14,99995: 15,00 (12,61 × 1,19 would be 15,01); net 12,61.
        {"1", "12.61", "15.00", "19", true, "12.61", "15.00"},
        // The box as typed: 2 × 1.234,50 = 2.469,00; / 1,19 = 2074,7899: 2074,79.
        {"2", "1037.39", "1.234,50", "19", false, "2074.79", "2469.00"},
        {"abc", "1.00", "1.19", "19", false, "", ""},
        {"1", "1.00", "1.2.3", "19", false, "", ""},
    };
    for (const F &f : faelle) {
        SCOPED_TRACE(f.menge);
        const auto s =
            verkaufssummen(QString::fromLatin1(f.menge), QString::fromLatin1(f.netto),
                           QString::fromLatin1(f.brutto), QString::fromLatin1(f.satz), f.gesamt);
        EXPECT_EQ(s.netto, QString::fromLatin1(f.erwartet_netto));
        EXPECT_EQ(s.brutto, QString::fromLatin1(f.erwartet_brutto));
    }
}

// --- The take-over ----------------------------------------------------------------------------

struct FakeKasse : artikelsuche::Kassenempfaenger
{
    // What the fake till answers when the take-over asks for it; a test sets it before the call.
    bool ausser_haus = false;
    // Empty until an article arrives, so a test can tell "nothing handed over" from an article
    // with empty fields. The value of an earlier take-over stays until the next one or a reset.
    std::optional<artikelsuche::Kassenartikel> artikel;
    std::optional<artikelsuche::Pfandrueckgabe> rueckgabe;
    bool AUSSER_HAUS_Verkauf() const override { return ausser_haus; }
    void artikel_uebernehmen(const artikelsuche::Kassenartikel &a) override { artikel = a; }
    void pfandrueckgabe_uebernehmen(const artikelsuche::Pfandrueckgabe &p) override
    {
        rueckgabe = p;
    }
};

struct FakeLagerverkauf : artikelsuche::Lagerverkaufempfaenger
{
    QString menge = QStringLiteral("3");
    std::optional<artikelsuche::Verkaufsartikel> artikel;
    QString Menge() const override { return menge; }
    // Differs from the prices of the sample articles on purpose of the check: a total worked out
    // from it would be 29.97 for three pieces and not the 7.14 expected for A2.
    QString VK_brutto() const override { return QStringLiteral("9.99"); }
    void artikel_uebernehmen(const artikelsuche::Verkaufsartikel &a) override { artikel = a; }
};

struct FakeBestellung : artikelsuche::Bestellempfaenger
{
    // Filled in the order ID, EAN, article number, name; the tests read single entries by this
    // position.
    QStringList werte;
    void artikel_uebernehmen(int id, const QString &ean, const QString &nr,
                             const QString &bez) override
    {
        werte = {QString::number(id), ean, nr, bez};
    }
};

struct FakeInventur : artikelsuche::Inventurempfaenger
{
    // Stays 0 until an article is handed over.
    int id = 0;
    void artikel_uebernehmen(int i) override { id = i; }
};

struct FakeAngebot : artikelsuche::Angebotsempfaenger
{
    std::optional<artikelsuche::Angebotszeile> zeile;
    void artikel_uebernehmen(const artikelsuche::Angebotszeile &z) override { zeile = z; }
};

struct FakeSchnellwahl : artikelsuche::Schnellwahlempfaenger
{
    QString name, id;
    void artikel_uebernehmen(const QString &n, const QString &i) override
    {
        name = n;
        id = i;
    }
};

// Adds the receiving side to the search fixture: the fakes stand in for the windows that ask for
// an article, and the tests look at what arrived there. The sample articles A2 and A5 get the
// extra fields a take-over carries along.
template<typename Art> class Uebernahmetest : public Artikelsuchetest<Art>
{
protected:
    void daten_anlegen() override
    {
        // The articles must be there first. An UPDATE that meets no row is no error in SQL, so the
        // changes to A2 and A5 would otherwise be lost without a failure.
        Artikelsuchetest<Art>::daten_anlegen();
        // A2: units, price-group prices, deposit, notes; A5 allows the reduced rate.
        ASSERT_TRUE(
            Public::Datenbank_schreiben(
                QStringLiteral("UPDATE Artikel SET VPE2 = 'Kiste', VK2 = 1.955, VK4 = 1.5, "
                               "Pfand_Bezeichnung = 'Flasche', Pfand_brutto = 0.25, "
                               "Pfand_MwST_Satz = 19, Einheit = 'Stk', Hauptlager = 'Lager 1', "
                               "Artikel_Hinweis1 = 'kühl lagern', EK = 1.2, "
                               "Angebotsgebuehr = 0.5 WHERE Artikel_Nr = 'A2'"))
                .isEmpty());
        // The doubled quote is one quote in the stored name. Quote and #MENGE# are there to show
        // that the quote line takes the name over unchanged.
        ASSERT_TRUE(Public::Datenbank_schreiben(
                        QStringLiteral("UPDATE Artikel SET ermaessigter_Steuersatz_erlaubt = "
                                       "'ja', Artikel_Bezeichnung = 'O''Neill #MENGE# Ei' "
                                       "WHERE Artikel_Nr = 'A5'"))
                        .isEmpty());
        ASSERT_TRUE(Public::Datenbank_schreiben(
                        QStringLiteral("INSERT INTO Kunden (Preisgruppe) VALUES (2)"))
                        .isEmpty());
        // The customer just inserted has the highest ID. Its price group 2 is what the tests of
        // the price group expect to be looked up.
        kunde = Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Kunden")).toInt();

        // Each entry gives a pointer to a fake that lives in this fixture, so the environment must
        // not be used after the fixture is gone; TearDown takes it back. An entry left unset means
        // that there is no such receiver.
        artikelsuche::Umgebung u;
        u.kasse = [this] {
            return &kasse;
        };
        u.lagerverkauf = [this] {
            return &lagerverkauf;
        };
        u.bestellung = [this] {
            return &bestellung;
        };
        u.inventur = [this] {
            return &inventur;
        };
        u.angebote = [this] {
            return &angebot;
        };
        u.konfiguration_schnellwahl = [this] {
            return &schnellwahl;
        };
        // Records each stock check as "ID module quantity" and then gives the answer the test
        // chose. The records show whether a check was made, for which module and with which
        // quantity.
        u.bestand_pruefen = [this](int id, const QString &modul, double &menge) {
            pruefungen << QStringLiteral("%1 %2 %3").arg(id).arg(modul).arg(menge);
            return bestand_ok;
        };
        u.ermaessigter_mwst_satz = [] {
            return QStringLiteral("7");
        };
        u.mitarbeiter_id = [] {
            return 4;
        };
        artikelsuche::umgebung_setzen(u);
    }

    // The environment holds lambdas that point into this object, and gewaehlt() is shared by the
    // whole program. Both are emptied before the database goes, so the next test starts without a
    // receiver or an article of this one.
    void TearDown() override
    {
        artikelsuche::umgebung_setzen({});
        artikelsuche::gewaehlt().reset();
        Artikelsuchetest<Art>::TearDown();
    }

    // Takes the article with this number over as the named calling window would. The serial number
    // is set each time, so a test can check that it arrives; the quantity is Null unless a test
    // gives one.
    artikelsuche::Ergebnis uebernehmen(const QString &aufrufer, const char *nummer,
                                       const QVariant &menge = QVariant())
    {
        artikelsuche::Auswahl a;
        a.Aufrufer_Fenster = aufrufer;
        a.ARTIKEL_ID = QString::number(this->id_von(nummer));
        a.angeforderte_Menge_aus_verkauf = menge;
        a.einzelne_SN = QStringLiteral("SN-9");
        return artikelsuche::uebernehmen(a);
    }

    FakeKasse kasse;
    FakeLagerverkauf lagerverkauf;
    FakeBestellung bestellung;
    FakeInventur inventur;
    FakeAngebot angebot;
    FakeSchnellwahl schnellwahl;
    QStringList pruefungen;
    // The answer of the stock check; set to false, it makes a take-over be refused.
    bool bestand_ok = true;
    int kunde = 0;
};

TYPED_TEST_SUITE(Uebernahmetest, Datenbankarten, Artname);

TYPED_TEST(Uebernahmetest, KasseBekommtArtikelMitIdGrundpreisenUndEinheiten)
{
    using E = artikelsuche::Ergebnis;
    // The quantity is given as text with a comma; the stock check at the end of this block must
    // get it as the number 2.5.
    ASSERT_EQ(this->uebernehmen(QStringLiteral("Kasse"), "A2", QStringLiteral("2,5")),
              E::uebergeben);
    // Guards the dereference in the next line.
    ASSERT_TRUE(this->kasse.artikel);
    const artikelsuche::Kassenartikel &k = *this->kasse.artikel;
    EXPECT_EQ(k.ID, this->id_von("A2")); // with the article before its unit is applied
    EXPECT_EQ(k.Artikel_Nr, QStringLiteral("A2"));
    EXPECT_EQ(k.netto, QStringLiteral("2.00"));
    EXPECT_EQ(k.brutto, QStringLiteral("2.38"));
    EXPECT_EQ(k.bruttoGrundpreis, QStringLiteral("2.38"));
    EXPECT_EQ(k.MwSt_Satz, QStringLiteral("19"));
    // The basic unit comes first and is the one chosen; the packing unit VPE2 set by the fixture
    // follows it.
    EXPECT_EQ(k.einheiten, (QStringList {"Stück", "Kiste"}));
    EXPECT_EQ(k.einheit, QStringLiteral("Stück"));
    // VK2 is 1.955 and arrives as "1.96", VK4 as "1.50". VK3 has no price and is skipped, so a
    // position in this list is not the number of the price group.
    EXPECT_EQ(k.preisgruppenpreise, (QStringList {"1.96", "1.50"}));
    EXPECT_EQ(k.EK, QStringLiteral("1.2"));
    EXPECT_EQ(k.SN, QStringLiteral("SN-9"));
    EXPECT_EQ(k.Einheit, QStringLiteral("Stk"));
    EXPECT_EQ(k.Pfand_Bezeichnung, QStringLiteral("Flasche"));
    EXPECT_EQ(k.Artikel_Hinweis1, QStringLiteral("kühl lagern"));
    EXPECT_EQ(this->pruefungen,
              QStringList {QStringLiteral("%1 Kasse 2.5").arg(this->id_von("A2"))});

    // Without units and prices of price groups both choices hide; EK 0 arrives as "0.00".
    this->kasse.ausser_haus = true;
    // The till now reports AUSSER_HAUS_Verkauf. That alone does not change the rate: A1 lacks the
    // permission for the reduced one and keeps its 19, while A5 has it and gets 7.
    ASSERT_EQ(this->uebernehmen(QStringLiteral("Kasse"), "A1"), E::uebergeben);
    EXPECT_TRUE(this->kasse.artikel->einheiten.isEmpty());
    EXPECT_TRUE(this->kasse.artikel->preisgruppenpreise.isEmpty());
    EXPECT_EQ(this->kasse.artikel->EK, QStringLiteral("0.00"));
    EXPECT_EQ(this->kasse.artikel->MwSt_Satz, QStringLiteral("19")); // not allowed reduced
    ASSERT_EQ(this->uebernehmen(QStringLiteral("Kasse"), "A5"), E::uebergeben);
    EXPECT_EQ(this->kasse.artikel->MwSt_Satz, QStringLiteral("7"));
}

TYPED_TEST(Uebernahmetest, PfandrueckgabeIstNegativOhneBestandspruefung)
{
    ASSERT_EQ(this->uebernehmen(QStringLiteral("KASSE_PFANDRUECKGABE"), "A2"),
              artikelsuche::Ergebnis::uebergeben);
    ASSERT_TRUE(this->kasse.rueckgabe);
    // 0.25 / 1.19 = 0.2101, rounded to 0.21 and negated, as the till pays the money out. The rate
    // used is that of the deposit.
    EXPECT_EQ(this->kasse.rueckgabe->netto, QStringLiteral("-0.21"));
    EXPECT_EQ(this->kasse.rueckgabe->brutto, QStringLiteral("-0.25"));
    EXPECT_EQ(this->kasse.rueckgabe->MwSt_Satz, QStringLiteral("19"));
    EXPECT_EQ(this->kasse.rueckgabe->Artikel_Bezeichnung, QStringLiteral("Rückgabe Flasche"));
    // A returned bottle is no sale: it arrives through its own call, and the stock is not asked.
    EXPECT_FALSE(this->kasse.artikel);
    EXPECT_TRUE(this->pruefungen.isEmpty());

    // No deposit: net 0, the gross price left to the till, the name alone.
    ASSERT_EQ(this->uebernehmen(QStringLiteral("KASSE_PFANDRUECKGABE"), "A1"),
              artikelsuche::Ergebnis::uebergeben);
    EXPECT_EQ(this->kasse.rueckgabe->netto, QStringLiteral("0.00"));
    EXPECT_EQ(this->kasse.rueckgabe->brutto, QString());
    EXPECT_EQ(this->kasse.rueckgabe->Artikel_Bezeichnung, QStringLiteral("Rückgabe "));
}

TYPED_TEST(Uebernahmetest, DispatchNachAufrufer)
{
    using E = artikelsuche::Ergebnis;
    ASSERT_EQ(this->uebernehmen(QStringLiteral("Lagerverkauf"), "A2", 3), E::uebergeben);
    ASSERT_TRUE(this->lagerverkauf.artikel);
    // The sums are for the quantity of 3: 3 × 2.38 = 7.14 gross, and 7.14 / 1.19 = 6.00 net.
    EXPECT_EQ(this->lagerverkauf.artikel->VK_GESAMT_netto, QStringLiteral("6.00"));
    EXPECT_EQ(this->lagerverkauf.artikel->VK_GESAMT, QStringLiteral("7.14"));
    EXPECT_EQ(this->lagerverkauf.artikel->Angebotsgebuehr, QStringLiteral("0.5"));
    EXPECT_EQ(this->lagerverkauf.artikel->Versandkosten, QStringLiteral("0"));
    EXPECT_EQ(this->lagerverkauf.artikel->ID, this->id_von("A2"));

    ASSERT_EQ(this->uebernehmen(QStringLiteral("Bestellung"), "A3"), E::uebergeben);
    EXPECT_EQ(this->bestellung.werte,
              (QStringList {QString::number(this->id_von("A3")), "500", "A3", "Cola 50%"}));

    ASSERT_EQ(this->uebernehmen(QStringLiteral("Inventur_Liste_bearbeiten"), "A4"), E::uebergeben);
    EXPECT_EQ(this->inventur.id, this->id_von("A4"));

    ASSERT_EQ(this->uebernehmen(QStringLiteral("Konfiguration_Kasse_SCHNELLWAHL"), "A1"),
              E::uebergeben);
    EXPECT_EQ(this->schnellwahl.name, QStringLiteral("Apfelsaft"));
    EXPECT_EQ(this->schnellwahl.id, QString::number(this->id_von("A1")));

    ASSERT_EQ(this->uebernehmen(QStringLiteral("Artikelverwaltung_Bundle_Auswahl"), "A3"),
              E::uebergeben);
    // This caller has no receiver in the environment. The choice is left in gewaehlt(), where it
    // stays until it is reset.
    ASSERT_TRUE(artikelsuche::gewaehlt());
    EXPECT_EQ(artikelsuche::gewaehlt()->id, this->id_von("A3"));
    EXPECT_EQ(artikelsuche::gewaehlt()->bezeichnung, QStringLiteral("Cola 50%"));
    EXPECT_EQ(artikelsuche::gewaehlt()->mwst_satz, QStringLiteral("19"));

    // Names compare exactly; a receiver that is not there hands nothing over.
    EXPECT_EQ(this->uebernehmen(QStringLiteral("kasse"), "A1"), E::unbekannter_aufrufer);
    EXPECT_EQ(this->uebernehmen(QStringLiteral("Konfiguration_Kasse_QUICK_ARTIKEL"), "A1"),
              E::unbekannter_aufrufer);
}

TYPED_TEST(Uebernahmetest, AbgelehnteBestandspruefungUndUngueltigeZeile)
{
    this->bestand_ok = false;
    EXPECT_EQ(this->uebernehmen(QStringLiteral("Lagerverkauf"), "A1"),
              artikelsuche::Ergebnis::abgelehnt);
    // Refusing must come before handing over: if the receiver were called first, the article would
    // already be in the sale.
    EXPECT_FALSE(this->lagerverkauf.artikel);
    EXPECT_EQ(this->uebernehmen(QStringLiteral("AngeboteundAuftraege"), "A1"),
              artikelsuche::Ergebnis::abgelehnt);
    EXPECT_FALSE(this->angebot.zeile);

    forms::ScriptedDialogs dialoge;
    // The answer has to be lined up before the take-over, which opens the message itself. The
    // empty selection has no article ID, so it ends before a receiver is called.
    dialoge.expectMessage(QStringLiteral("Es wurde kein gültiger Datensatz ausgewählt!"),
                          forms::vbOK, QStringLiteral("Abbruch"));
    artikelsuche::Auswahl leer;
    leer.Aufrufer_Fenster = QStringLiteral("Kasse");
    EXPECT_EQ(artikelsuche::uebernehmen(leer), artikelsuche::Ergebnis::kein_datensatz);
    EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbExclamation);
    EXPECT_TRUE(dialoge.verify());
}

// The chosen row's article was deleted at another workstation since the search, or cannot be
// read: the user is told, nothing is handed over and the window stays open.
TYPED_TEST(Uebernahmetest, GeloeschterOderUnlesbarerArtikelWirdGemeldet)
{
    forms::ScriptedDialogs dialoge;
    artikelsuche::Auswahl a;
    a.Aufrufer_Fenster = QStringLiteral("Lagerverkauf");
    // The ID has to be read while the row still exists; the same holds for A2 before the table is
    // dropped below.
    a.ARTIKEL_ID = QString::number(this->id_von("A1"));
    this->ausfuehren(QStringLiteral("DELETE FROM Artikel WHERE ID = ") + a.ARTIKEL_ID);
    dialoge.expectMessage(artikelsuche::artikel_fehlt_text, forms::vbOK, QStringLiteral("Abbruch"));
    EXPECT_EQ(artikelsuche::uebernehmen(a), artikelsuche::Ergebnis::kein_datensatz);

    a.ARTIKEL_ID = QString::number(this->id_von("A2"));
    // Without the table the read fails instead of finding no row. The user gets a different text
    // for this, but the result is kein_datensatz in both cases.
    this->ausfuehren(QStringLiteral("DROP TABLE Artikel"));
    dialoge.expectMessage(artikelsuche::artikel_nicht_lesbar_text, forms::vbOK,
                          QStringLiteral("Abbruch"));
    EXPECT_EQ(artikelsuche::uebernehmen(a), artikelsuche::Ergebnis::kein_datensatz);
    EXPECT_FALSE(this->lagerverkauf.artikel);
    EXPECT_TRUE(dialoge.verify());
}

TYPED_TEST(Uebernahmetest, Preisgruppe)
{
    // A price group given directly wins over the customer's: 3 stays 3. With 0 the customer's row
    // decides and gives 2, whether the ID comes as a number or as text. Without a customer, Null
    // or 0, it stays 0.
    EXPECT_EQ(artikelsuche::preisgruppe_bestimmen(3, this->kunde), 3);
    EXPECT_EQ(artikelsuche::preisgruppe_bestimmen(0, this->kunde), 2);
    EXPECT_EQ(artikelsuche::preisgruppe_bestimmen(0, QString::number(this->kunde)), 2);
    EXPECT_EQ(artikelsuche::preisgruppe_bestimmen(0, QVariant()), 0);
    EXPECT_EQ(artikelsuche::preisgruppe_bestimmen(0, 0), 0);
}

// The quote line takes the price as the price finding chose it (the gross one, as the till),
// with its rate, article, main store and the serial number chosen in the search.
TYPED_TEST(Uebernahmetest, AngebotszeileMitPreisWieGesetzt)
{
    // Longer than the quote line keeps: the name is cut to its first 15 characters,
    // "ARBEITSPLATZ-12".
    Hauptfenster::lbl_computer_name = QStringLiteral("ARBEITSPLATZ-1234567890");
    {
        // The clock stands still only in this block, so the time in the line can be compared
        // exactly.
        const Feste_uhr uhr(Feste_uhr::neujahr());
        ASSERT_EQ(this->uebernehmen(QStringLiteral("AngeboteundAuftraege"), "A5"),
                  artikelsuche::Ergebnis::uebergeben);
    }
    ASSERT_TRUE(this->angebot.zeile);
    const artikelsuche::Angebotszeile &z = *this->angebot.zeile;
    EXPECT_EQ(z.zeitpunkt, Feste_uhr::neujahr());
    EXPECT_EQ(z.Artikel_Bezeichnung, QStringLiteral("O'Neill #MENGE# Ei"));
    EXPECT_EQ(z.Arbeitsplatz, QStringLiteral("ARBEITSPLATZ-12"));
    EXPECT_EQ(z.Mitarbeiter_ID, 4);
    // The whole line is compared at once, so fields not set here must have kept their defaults as
    // well.
    posten::Zeile erwartet;
    erwartet.basis = posten::Basis::brutto;
    erwartet.preis = text::Currency::fromText(QStringLiteral("0.32")).value();
    erwartet.satz = posten::Dezimal::ganz(7);
    erwartet.artikel_id = this->id_von("A5");
    erwartet.seriennummer = QStringLiteral("SN-9");
    EXPECT_EQ(z.zeile, erwartet);

    // A2's extras and its main store.
    ASSERT_EQ(this->uebernehmen(QStringLiteral("AngeboteundAuftraege"), "A2"),
              artikelsuche::Ergebnis::uebergeben);
    EXPECT_EQ(this->angebot.zeile->zeile.preis, text::Currency::fromText(QStringLiteral("2.38")));
    EXPECT_EQ(this->angebot.zeile->zeile.lager, QStringLiteral("Lager 1"));
    EXPECT_EQ(this->angebot.zeile->Angebotsgebuehr,
              text::Currency::fromText(QStringLiteral("0.5")));
    EXPECT_EQ(this->angebot.zeile->EK, text::Currency::fromText(QStringLiteral("1.2")));
}

// --- The window -------------------------------------------------------------------------------

TYPED_TEST(Uebernahmetest, FensterNimmtDieMengeDiesesAufrufers)
{
    // A counter sale's direct take-over was refused: the window stays loaded with its quantity.
    this->bestand_ok = false;
    ::Artikelsuche *suche =
        artikel::artikelsuche_laden(QStringLiteral("Lagerverkauf"), [](::Artikelsuche &s) {
            s.angeforderte_Menge_aus_verkauf = 5;
        });
    // Changing the text starts the search at once. A3 is the only hit and therefore the row the
    // button takes over.
    suche->txt_Suchstring->setText(QStringLiteral("Cola"));
    suche->cmd_uebernehmen_Click();
    // A refused take-over leaves the window open for another choice, still with the quantity of
    // its caller.
    ASSERT_TRUE(forms::isInstanceLoaded<::Artikelsuche>());
    EXPECT_EQ(this->pruefungen.last(), QStringLiteral("%1 Lagerverkauf 5").arg(this->id_von("A3")));

    // The quote window registers on the loaded window and sets no quantity.
    this->bestand_ok = true;
    suche->UEBERGABE_VON_Fenster(QStringLiteral("AngeboteundAuftraege"));
    suche->cmd_uebernehmen_Click();
    // The 5 of the counter sale must not leak into the quote, so the check gets 0. The quote
    // window asks for the stock under the module name "Lagerverkauf" too.
    EXPECT_EQ(this->pruefungen.last(), QStringLiteral("%1 Lagerverkauf 0").arg(this->id_von("A3")));
    ASSERT_TRUE(this->angebot.zeile);
    EXPECT_EQ(this->angebot.zeile->zeile.artikel_id, this->id_von("A3"));
    // The window goes away only once its pending events have run, so the loop must turn once
    // before the check.
    QTest::qWait(0);
    EXPECT_FALSE(forms::isInstanceLoaded<::Artikelsuche>());
}

// A search that finds more than a page shows the page at once and keeps the result as its
// articles' IDs, in the search's order: the count says "mindestens 100" until they are read,
// never the page's 100 alone, and then the whole count, by its whole text; Ctrl+End and the grid's
// scroll bar at its end read them at once and reach the last article; rows of later pages are
// read by their IDs. The till's keys take a row of a later page over, with its price window.
TYPED_TEST(Uebernahmetest, LangesErgebnisZaehltRichtigUndReichtBisZumEnde)
{
    // "Wasser 000" to "Wasser 249"; the last with a price-group price, which asks the till's
    // price window.
    const int mehr = 250;
    {
        // One transaction for all 250 rows, so the database does not have to finish each INSERT on
        // its own.
        auto t = Public::transaktion_beginnen();
        for (int i = 0; i < mehr; ++i)
            ASSERT_EQ(Public::Datenbank_schreiben(
                          QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, "
                                         "VK, VK2, VK_brutto, MwST_Satz) VALUES (?, ?, 1, ?, "
                                         "1.19, 19)"),
                          {QStringLiteral("W%1").arg(i),
                           QStringLiteral("Wasser %1").arg(i, 3, 10, QLatin1Char('0')),
                           i == mehr - 1 ? QVariant(0.9) : QVariant()}),
                      QString());
        t->Commit();
    }
    QStringList preisfenster;
    // Takes the price window back on every way out of the test, also when an ASSERT returns early.
    // The registered lambda refers to the local `preisfenster` and must not outlive it.
    const struct Preisfenster_zurueck
    {
        ~Preisfenster_zurueck() { Public::preisauswahl_registrieren({}); }
    } zurueck;
    // Stands in for the user's choice in the price window: it notes the price group asked for and
    // leaves the prices where the take-over reads them.
    Public::preisauswahl_registrieren([&] {
        preisfenster << Public::Preis_Preisgruppe;
        Public::Preis_Auswahl_netto = QStringLiteral("0.90");
        Public::Preis_Auswahl_brutto = QStringLiteral("1.07");
    });
    const auto laden = [] {
        ::Artikelsuche *suche =
            artikel::artikelsuche_laden(QStringLiteral("Kasse"), [](::Artikelsuche &s) {
                s.temp_Preisgruppe = 2;
                s.angeforderte_Menge_aus_verkauf = 1;
            });
        suche->Show();
        return suche;
    };
    // The read beside the window done, and what it or a read at once posted to the window.
    const auto abwarten = [](::Artikelsuche *suche) {
        // Two steps are needed: waiting ends the reading, but its result reaches the window only
        // as an event, which the processEvents below delivers.
        for (auto *leser : suche->findChildren<Public::Hintergrundabfrage *>())
            leser->abwarten();
        QCoreApplication::processEvents();
    };
    const auto name = [](::Artikelsuche *suche, int zeile) {
        return suche->grdDataGrid->model()->index(zeile, 5).data().toString(); // view 0
    };
    const QString mindestens = QStringLiteral("mindestens 100");

    // The till's search opens on every article ("ALLE", no text).
    ::Artikelsuche *suche = laden();
    EXPECT_EQ(suche->lbl_Anzahl_DS->text(), mindestens);
    EXPECT_EQ(suche->grdDataGrid->model()->rowCount(), artikel::erste_seite_zeilen);
    EXPECT_EQ(textbreite::befunde(suche, QStringLiteral("Artikelsuche")).join(u'\n').toStdString(),
              "");
    abwarten(suche);
    // The 250 new articles and the five of the fixture, 255 in all.
    EXPECT_EQ(suche->lbl_Anzahl_DS->text(), QString::number(mehr + 5));
    EXPECT_EQ(suche->VScroll_grid->maximum(), mehr + 5);

    // Typed key by key: fewer than a page at once, exactly a page and more than one counted
    // once their IDs are read.
    QTest::keyClicks(suche->txt_Suchstring, QStringLiteral("Wasser 14"));
    // "Wasser 140" to "Wasser 149" are ten hits. Fewer rows than a page holds are the whole
    // result, so the count is known at once.
    EXPECT_EQ(suche->lbl_Anzahl_DS->text(), QStringLiteral("10"));
    QTest::keyClick(suche->txt_Suchstring, Qt::Key_Backspace);
    // "Wasser 1" finds 100 to 199, exactly 100 articles. A full page does not tell whether more
    // follow, so the count stays open until the IDs are read.
    EXPECT_EQ(suche->lbl_Anzahl_DS->text(), mindestens);
    abwarten(suche);
    EXPECT_EQ(suche->lbl_Anzahl_DS->text(), QStringLiteral("100"));
    suche->txt_Suchstring->setText(QStringLiteral("wasser"));
    EXPECT_EQ(suche->lbl_Anzahl_DS->text(), mindestens);

    // Ctrl+End before the IDs came: the last article of the whole result.
    QTest::keyClick(suche->grdDataGrid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(suche->grdDataGrid->currentIndex().row(), mehr - 1);
    EXPECT_EQ(suche->txtFields(0)->text(), QString::number(this->id_von("W249")));
    EXPECT_EQ(name(suche, mehr - 1), QStringLiteral("Wasser 249"));
    // Row 99 is the last of the first page and row 100 the first read by its ID, so a shift by one
    // at the seam would show. The other two lie further back.
    for (const int zeile : {99, 100, 150, 201})
        EXPECT_EQ(name(suche, zeile),
                  QStringLiteral("Wasser %1").arg(zeile, 3, 10, QLatin1Char('0')));
    abwarten(suche);
    EXPECT_EQ(suche->lbl_Anzahl_DS->text(), QString::number(mehr));
    EXPECT_EQ(suche->VScroll_grid->maximum(), mehr);

    // Return in the grid takes the last article over into the till, priced in its price window.
    QTest::keyClick(suche->grdDataGrid, Qt::Key_Return);
    // The window was loaded with price group 2 and the last article has a price for it, so the
    // price window must be asked exactly once.
    EXPECT_EQ(preisfenster, QStringList {QStringLiteral("2")});
    ASSERT_TRUE(this->kasse.artikel);
    EXPECT_EQ(this->kasse.artikel->ID, this->id_von("W249"));
    EXPECT_EQ(this->kasse.artikel->Artikel_Bezeichnung, QStringLiteral("Wasser 249"));
    EXPECT_EQ(this->kasse.artikel->netto, QStringLiteral("0.90"));
    EXPECT_EQ(this->kasse.artikel->brutto, QStringLiteral("1.07"));
    QTest::qWait(0);
    EXPECT_FALSE(forms::isInstanceLoaded<::Artikelsuche>());

    // The grid's scroll bar at its end before the IDs came reads them at once.
    suche = laden();
    // Finishes the reading of the opening search first, so that the count checked next belongs to
    // "wasser" alone.
    abwarten(suche);
    suche->txt_Suchstring->setText(QStringLiteral("wasser"));
    ASSERT_EQ(suche->lbl_Anzahl_DS->text(), mindestens);
    // The scroll bar gets its range from the layout, which the view puts off until later. Without
    // this call its maximum could still be the old one.
    suche->grdDataGrid->doItemsLayout();
    QScrollBar *balken = suche->grdDataGrid->verticalScrollBar();
    ASSERT_GT(balken->maximum(), 0);
    balken->setValue(balken->maximum());
    // Checked before waiting: the move of the scroll bar itself must have brought in all rows.
    EXPECT_EQ(suche->grdDataGrid->model()->rowCount(), mehr);
    EXPECT_EQ(name(suche, 180), QStringLiteral("Wasser 180"));
    abwarten(suche);
    EXPECT_EQ(suche->lbl_Anzahl_DS->text(), QString::number(mehr));
    EXPECT_EQ(suche->VScroll_grid->maximum(), mehr);
    // Escape in the grid closes the window, nothing taken over.
    this->kasse.artikel.reset();
    QTest::keyClick(suche->grdDataGrid, Qt::Key_Escape);
    QTest::qWait(0);
    EXPECT_FALSE(forms::isInstanceLoaded<::Artikelsuche>());
    EXPECT_FALSE(this->kasse.artikel);
}

// A search the database refuses keeps the list of the search before and says so; the log gets
// the engine's words.
TYPED_TEST(Uebernahmetest, FehlgeschlageneSucheBehaeltDieListeUndSagtEs)
{
    ::Artikelsuche *suche = artikel::artikelsuche_laden(QStringLiteral("Bestellung"));
    suche->txt_Suchstring->setText(QStringLiteral("saft"));
    ASSERT_EQ(suche->lbl_Anzahl_DS->text(), QStringLiteral("2"));
    // The lambda gives the count and the ID of the current row as one text, so the helper can
    // compare what the window shows before and after the refused search.
    suchfehlertest::abgelehnte_suche_pruefen(
        suche->txt_Suchstring, QStringLiteral("cola"), QStringLiteral("Artikel"),
        QStringLiteral("Artikelsuche"), [suche]() -> QString {
            return suche->lbl_Anzahl_DS->text() + u'|' + suche->txtFields(0)->text();
        });
    // This test takes nothing over, so it has to close the window itself; left loaded, it would
    // still be there for the next test.
    suche->Unload();
    QTest::qWait(0);
}

TYPED_TEST(Uebernahmetest, FensterSuchtNachSeriennummerUndSortiert)
{
    ASSERT_TRUE(
        Public::Datenbank_schreiben(
            QStringLiteral("INSERT INTO Artikel_EINZELNE_SN (Artikel_ID, SN) VALUES (?, ?)"),
            {this->id_von("A4"), QStringLiteral("SN-VK-4711")})
            .isEmpty());
    ::Artikelsuche *suche = artikel::artikelsuche_laden(QStringLiteral("Bestellung"));
    EXPECT_EQ(suche->lbl_Anzahl_DS->text(), QStringLiteral("5"));

    // Letters and signs are part of the number: it stays as typed.
    QTest::keyClicks(suche->txt_einzelne_SN_Liste_hinzufuegen, QStringLiteral("SN-VK-4711"));
    EXPECT_EQ(suche->txt_einzelne_SN_Liste_hinzufuegen->text(), QStringLiteral("SN-VK-4711"));
    QTest::keyClick(suche->txt_einzelne_SN_Liste_hinzufuegen, Qt::Key_Return);
    // Return looks the number up, and the found article replaces the search: one row, although the
    // search field is empty and would list all five.
    EXPECT_EQ(suche->EINZELNE_SN_ARTIKEL_ID, this->id_von("A4"));
    EXPECT_EQ(suche->lbl_Anzahl_DS->text(), QStringLiteral("1"));
    EXPECT_EQ(suche->txtFields(0)->text(), QString::number(this->id_von("A4")));

    // Typing into the search field clears the serial number: an ordinary search again.
    suche->txt_Suchstring->setText(QStringLiteral("saft"));
    // The two ways of searching exclude each other. If the number stayed in its box, the list
    // would still hold only A4.
    EXPECT_EQ(suche->txt_einzelne_SN_Liste_hinzufuegen->text(), QString());
    EXPECT_EQ(suche->lbl_Anzahl_DS->text(), QStringLiteral("2"));

    // An unknown serial number empties the box and searches without it.
    suche->txt_Suchstring->clear();
    QTest::keyClicks(suche->txt_einzelne_SN_Liste_hinzufuegen, QStringLiteral("999"));
    QTest::keyClick(suche->txt_einzelne_SN_Liste_hinzufuegen, Qt::Key_Return);
    EXPECT_EQ(suche->EINZELNE_SN_ARTIKEL_ID, 0);
    EXPECT_EQ(suche->txt_einzelne_SN_Liste_hinzufuegen->text(), QString());
    EXPECT_EQ(suche->lbl_Anzahl_DS->text(), QStringLiteral("5"));

    // Header clicks: the column's caption, the direction flips on every click.
    Q_EMIT suche->grdDataGrid->HeadClick(2);
    EXPECT_EQ(suche->steuerung().Sortierung_Spalte, QStringLiteral("Artikel_Nr"));
    EXPECT_EQ(suche->steuerung().Sortierung_Richtung, QStringLiteral("vorwärts"));
    Q_EMIT suche->grdDataGrid->HeadClick(8);
    EXPECT_EQ(suche->steuerung().Sortierung_Spalte, QStringLiteral("VK_Netto"));
    EXPECT_EQ(suche->steuerung().Sortierung_Richtung, QStringLiteral("rückwärts"));
    // A2 has the highest net price, 2, so it is the first row of the backward order and the
    // current one.
    EXPECT_EQ(suche->txtFields(0)->text(), QString::number(this->id_von("A2")));

    // Return in the grid takes the current row over.
    suche->grdDataGrid->setFocus();
    QTest::keyClick(suche->grdDataGrid, Qt::Key_Return);
    // Position 2 is the article number in the fake's list. It shows that the row taken over is the
    // one the new order put on top.
    EXPECT_EQ(this->bestellung.werte.value(2), QStringLiteral("A2"));
    QTest::qWait(0);
    EXPECT_FALSE(forms::isInstanceLoaded<::Artikelsuche>());
}

} // namespace
