/*
 * Checks that the filter, sort and column settings in a Listensteuerung become the expected SQL
 * text, bound values and article rows. The typed tests run for each database kind in
 * Datenbankarten: the fixture fills Artikel with six rows, artikelliste_abfrage builds the query,
 * and nummern() runs it and returns the article numbers to compare. Expected SQL is written once
 * in Access form and converted by fuer_art() and ueber_ids(). The rows, their insertion order and
 * the expected lists depend on each other, so changing one row can shift the results of many
 * cases. The plain tests at the end need no database.
 */
#include "main/articles/artikelliste.h"
#include "main/core/datenbank.h"
#include "main/schema/pruef_module.h"
#include "tests/main/articles/druckhilfen.h"
#include "tests/main/articles/warnungen.h"
#include "tests/main/core/datenbank_arten.h"

#include <QDateTime>
#include <functional>

using namespace artikel;

namespace {

// Fixed days, so the timestamps of the rows lie at known distances from the date limits whenever
// the tests run.
const QDate heute(2024, 3, 10);
const QDate morgen = heute.addDays(1);

// Insertion order, which is also the alphabetical order of the names (Apfelsaft to Essig). The
// list therefore serves for sorting by name and for sorting by ID; a new row has to keep both
// orders equal or these cases need separate lists.
const QStringList alle = {"A1", "A2", "A3", "A4", "A5", "A6"};

// The statement in the form of the kind: the expectations are written in Access's brackets.
QString fuer_art(QString sql, schema::Datenbankart art)
{
    // Replaces every bracket in the text, not just those around names. That works because search
    // texts such as [Bio] stand in the expected values and never in the expected SQL.
    if (art == schema::Datenbankart::MySQL)
        sql.replace(QLatin1Char('['), QLatin1Char('`')).replace(QLatin1Char(']'), QLatin1Char('`'));
    return sql;
}

// The base class depends on the template parameter, and so does this fixture for the tests; that
// is why the test bodies reach its members through this->.
template<typename Art> class Artikelliste : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen;
        for (const schema::Tabelle &t : pruef_DB_Artikelverwaltung::tabellen())
            if (t.name == QLatin1String("Artikel"))
                tabellen << t;
        // ASSERT_TRUE leaves only the current function, which must return void. A failure here
        // skips the inserts below.
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));

        // Artikel_Nr, Artikel_Bezeichnung, EAN, Bestand, Kategorie1, Hauptlager, Lagerort,
        // Lagerartikel, POS, Lieferant1, Lieferant2, timestamp1 (Null: QVariant()).
        const QVariantList zeilen[] = {
            {"A1", "Apfelsaft", "4001234", 5, "Getränke", "Lager 1", "Regal A", "ja", "ja",
             "Müller GmbH", "", QDateTime(heute, QTime(10, 0))},
            {"A2", "Birnensaft", "4001235", 0, "Getränke alkoholfrei", "Lager 2", "Regal B", "nein",
             "", "Maier", "", QDateTime(morgen, QTime(0, 0))},
            {"A3", "Cola 50%", "500", -1, "Getränke", "Lager 1", "Fach_1", "JA", QVariant(),
             "Müller", "", QDateTime(morgen, QTime(0, 0, 1))},
            {"A4", "Dosen_Bier", "12", 3, "Bier", "Lager 2", "Fach11", QVariant(), "nein", "Schulz",
             "Maier & Söhne", QDateTime(heute.addDays(-1), QTime(23, 59, 59))},
            {"A5", "Ei [Bio]", "'; DROP TABLE Artikel; --", 2, "[x]", "Lager 3", "", "ja", "ja", "",
             "", QDateTime(QDate(2020, 1, 1), QTime(12, 0))},
            {"A6", "Essig 5%ig!", "9", 0, "Essig", "Lager 3", "", "nein", "nein", "", "",
             QDateTime(QDate(2020, 1, 1), QTime(12, 0))},
        };
        for (const QVariantList &z : zeilen) {
            // The values are bound by position, so each row needs its twelve values in the order
            // of the column list. Binding also lets the quote in the EAN of A5 go in as plain
            // text. ID is not in the list: the case "ID als Zahl" expects A3 to have received 3,
            // so the rows must be inserted in this order.
            const QString fehler = Public::Datenbank_schreiben(
                QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, EAN, "
                               "Bestand, Kategorie1, Hauptlager, Lagerort, Lagerartikel, POS, "
                               "Lieferant1, Lieferant2, timestamp1) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                z);
            // An empty string means the insert succeeded; otherwise the text is shown with the
            // failure and no further rows are written.
            ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        }
    }

    static schema::Datenbankart art() { return aktuelle_datenbankart(); }

    // Artikel_Nr of every row the statement gives, in its order.
    static QStringList nummern(const Abfrage &abfrage)
    {
        QStringList n;
        // Runs the statement on the test database. It must select Artikel_Nr, whatever other
        // columns it has; a statement without hits gives an empty list because the loop is never
        // entered.
        ado::Recordset rs = abfrage.oeffnen();
        for (; !rs.Eof(); rs.MoveNext())
            n << rs.Fields(QStringLiteral("Artikel_Nr")).Value().toString();
        return n;
    }

    static int anzahl_artikel()
    {
        return Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Artikel")).toInt();
    }
};

// Each TYPED_TEST below is run once per type in Datenbankarten, with Artname supplying the
// readable name of the type.
TYPED_TEST_SUITE(Artikelliste, Datenbankarten, Artname);

// The own view as most cases use it.
Listensteuerung steuerung()
{
    // Everything except the column list stays at its default, and some cases rely on that: the
    // combined case sets no search or supplier column and still expects [EAN] and [Lieferant1].
    Listensteuerung s;
    s.eigene_felder = QStringLiteral("Artikel_Nr,Artikel_Bezeichnung");
    return s;
}

// ID is expected in front although steuerung() does not name it. This shifts the positions in
// txt_suchfeld: index 0 is ID, 1 is Artikel_Nr and 2 is Artikel_Bezeichnung.
const QString eigene_spalten = QStringLiteral("[ID], [Artikel_Nr], [Artikel_Bezeichnung]");
const QString like = QStringLiteral(" LIKE ?");
// ID as the second key gives rows with equal names a definite order.
const QString nach_name = QStringLiteral(" ORDER BY [Artikel_Bezeichnung], [ID]");
// Stands in when there is no search text, so that every further condition can begin with AND. A
// search condition takes its place: " WHERE [EAN] LIKE ?" has no [ID] <> 0.
const QString alle_mit_id = QStringLiteral(" WHERE [ID] <> 0");

// One line of the case table. The two members with defaults come last so that most cases can omit
// them; a case that sets ueber_ids has to spell out spalten as well, since the initialisation goes
// by position.
struct Fall
{
    const char *name;
    std::function<void(Listensteuerung &)> setzen;
    QString bedingung; // conditions and order, Access form
    // In the order of the question marks in bedingung.
    QVariantList werte;
    // The order counts too, so each list also checks the sorting.
    QStringList artikel;
    QString spalten = eigene_spalten;
    bool ueber_ids = false; // Jet collects the IDs first
};

// The same conditions as Jet gets them when a contains-match on one column narrows the rows:
// the IDs collected first (see artikel_where).
QString ueber_ids(QString sql)
{
    const qsizetype where = sql.indexOf(QStringLiteral(" WHERE "));
    const qsizetype order = sql.indexOf(QStringLiteral(" ORDER BY "));
    // The closing bracket goes in first because it lies further back: inserting at where first
    // would move the text and leave order pointing to the wrong place. Both keywords must be
    // present in sql.
    sql.insert(order, QLatin1Char(')'));
    // The 7 is the length of " WHERE " with its two spaces. " WHERE [EAN] LIKE ? ORDER BY ..."
    // becomes " WHERE [ID] IN (SELECT [ID] FROM [Artikel] WHERE [EAN] LIKE ?) ORDER BY ...", with
    // the sort order outside the subquery.
    sql.insert(where + 7, QStringLiteral("[ID] IN (SELECT [ID] FROM [Artikel] WHERE "));
    return sql;
}


TYPED_TEST(Artikelliste, SteuerzustandGibtAbfrageWerteUndZeilen)
{
    const auto suche = [](const char *spalte, const QString &text) {
        // Captures by value, because the returned function is called long after suche() has
        // returned and its parameters are gone.
        return [=](Listensteuerung &s) {
            s.Combo_suche_in_Spalte = QString::fromLatin1(spalte);
            s.txt_Suchstring = text;
        };
    };
    const QVector<Fall> faelle = {
        {"ohne Filter", [](Listensteuerung &) {}, alle_mit_id + nach_name, {}, alle},
        {"Suchwort getrimmt",
         suche("EAN", QStringLiteral(" 400123 ")),
         " WHERE [EAN]" + like + nach_name,
         {"%400123%"},
         {"A1", "A2"},
         eigene_spalten,
         true},
        {"ID als Zahl",
         suche("ID", QStringLiteral(" 3 ")),
         " WHERE [ID] = ?" + nach_name,
         {qlonglong(3)},
         {"A3"}},
        // Typed wildcards keep their meaning.
        {"% als Platzhalter",
         suche("Artikel_Bezeichnung", QStringLiteral("s%t")),
         " WHERE [Artikel_Bezeichnung]" + like + nach_name,
         {"%s%t%"},
         {"A1", "A2"}},
        {"_ als Platzhalter",
         suche("Artikel_Bezeichnung", QStringLiteral("n_B")),
         " WHERE [Artikel_Bezeichnung]" + like + nach_name,
         {"%n_B%"},
         {"A4"}},
        {"'; DROP wörtlich",
         suche("EAN", QStringLiteral("'; DROP TABLE Artikel; --")),
         " WHERE [EAN]" + like + nach_name,
         {"%'; DROP TABLE Artikel; --%"},
         {"A5"},
         eigene_spalten,
         true},
        {"Klammern wörtlich",
         suche("Artikel_Bezeichnung", QStringLiteral("[Bio]")),
         " WHERE [Artikel_Bezeichnung]" + like + nach_name,
         {"%[Bio]%"},
         {"A5"}},
        {"Ausrufezeichen",
         suche("Artikel_Bezeichnung", QStringLiteral("!")),
         " WHERE [Artikel_Bezeichnung]" + like + nach_name,
         {"%!%"},
         {"A6"}},
        {"Datum mit beiden Grenzen",
         [](Listensteuerung &s) {
             // BETWEEN includes both ends, and a date without a time counts as midnight. A2 at
             // 00:00:00 on morgen is therefore still in, while A3 one second later and A4 one
             // second before heute are out.
             s.Combo_suche_nach_Datum = QStringLiteral("timestamp1");
             s.txt_DATUM_von = heute;
             s.txt_DATUM_bis = morgen;
         },
         alle_mit_id + " AND [timestamp1] BETWEEN ? AND ?" + nach_name,
         {heute, morgen},
         {"A1", "A2"}},
        {"Datum ohne zweites Datum",
         [](Listensteuerung &s) {
             // With one limit missing the date condition is dropped entirely; it does not become
             // an open range from heute onwards.
             s.Combo_suche_nach_Datum = QStringLiteral("timestamp1");
             s.txt_DATUM_von = heute;
         },
         alle_mit_id + nach_name,
         {},
         alle},
        {"Kategorie enthält, Groß/klein egal",
         [](Listensteuerung &s) { s.Combo_Kategorie2 = QStringLiteral("getränke"); },
         alle_mit_id + " AND [Kategorie1]" + like + nach_name,
         {"%getränke%"},
         {"A1", "A2", "A3"}},
        {"Hauptlager",
         [](Listensteuerung &s) { s.Combo_HauptLager_Auswahl2 = QStringLiteral("Lager 1"); },
         alle_mit_id + " AND [Hauptlager]" + like + nach_name,
         {"%Lager 1%"},
         {"A1", "A3"}},
        {"Lagerort mit _ als Platzhalter",
         [](Listensteuerung &s) { s.Combo_LAGERORT_im_Lagerl_Auswahl2 = QStringLiteral("Fach_1"); },
         alle_mit_id + " AND [Lagerort]" + like + nach_name,
         {"%Fach_1%"},
         {"A3", "A4"}},
        {"nur Lagerartikel",
         [](Listensteuerung &s) { s.Check_Lagerartikel = true; },
         alle_mit_id + " AND [Lagerartikel] LIKE 'ja'" + nach_name,
         {},
         {"A1", "A3", "A5"}},
        {"nur bestandsgepflegte",
         [](Listensteuerung &s) { s.Check_POS = true; },
         alle_mit_id + " AND [POS] IN ('ja', '')" + nach_name,
         {},
         {"A1", "A2", "A5"}},
        {"nur Bestand > 0",
         [](Listensteuerung &s) { s.Check_BestandgroesserNull = true; },
         alle_mit_id + " AND [Bestand] > 0" + nach_name,
         {},
         {"A1", "A4", "A5"}},
        {"Lieferant in der gewählten Spalte",
         [](Listensteuerung &s) {
             // Selects the column to compare. A2 has Maier in Lieferant1 and must stay out, so
             // only A4 with "Maier & Söhne" in Lieferant2 remains.
             s.Combo_Lieferant = QStringLiteral("Lieferant2");
             s.Lieferant = QStringLiteral("maier");
         },
         alle_mit_id + " AND [Lieferant2]" + like + nach_name,
         {"%maier%"},
         {"A4"}},
        {"Spaltenfilter der Ansicht 0",
         [](Listensteuerung &s) {
             s.ansicht = 0;
             // Each entry filters the column at the same position in the view: index 4 is
             // Artikel_Bezeichnung here. The blanks at index 2 give no condition. The next case
             // puts a text at index 5, where the own view has just three columns, and it is
             // ignored.
             s.txt_suchfeld = QStringList {"", "", "  ", "", "saft"};
         },
         alle_mit_id + " AND [Artikel_Bezeichnung]" + like + nach_name,
         {"%saft%"},
         {"A1", "A2"},
         "[ID], [Artikel_Nr], [EAN], [SN], [Artikel_Bezeichnung], [Bestand], [VK_brutto], [VK], "
         "[EK], [MwST_Satz], [Einheit]"},
        {"Spaltenfilter ohne Spalte",
         [](Listensteuerung &s) { s.txt_suchfeld = QStringList {"", "", "", "", "", "x"}; },
         alle_mit_id + nach_name,
         {},
         alle},
        {"Sortierung rückwärts",
         [](Listensteuerung &s) {
             // EAN is sorted as text, so "9" comes before "500" and "4001235" when descending. The
             // second key ID stays ascending.
             s.Sortier_Spalte = QStringLiteral("EAN");
             s.Sortier_Richtung = QStringLiteral("rückwärts");
         },
         alle_mit_id + " ORDER BY [EAN] DESC, [ID]",
         {},
         {"A6", "A3", "A2", "A1", "A4", "A5"}},
        {"Sortierung nach ID",
         [](Listensteuerung &s) {
             // The lower-case spelling still finds the column. ID is not appended as a second key
             // when it is already the first.
             s.Sortier_Spalte = QStringLiteral("id");
             s.Sortier_Richtung = QStringLiteral("vorwärts");
         },
         alle_mit_id + " ORDER BY [ID] ASC",
         {},
         alle},
        {"unbekannte Sortierspalte",
         [](Listensteuerung &s) {
             // A column name cannot be bound as a value, so an unknown one must not reach the SQL.
             // The list falls back to the order by name and ignores the direction, whereas an
             // unknown search column is refused with an error.
             s.Sortier_Spalte = QStringLiteral("Preis; DROP TABLE Artikel");
             s.Sortier_Richtung = QStringLiteral("vorwärts");
         },
         alle_mit_id + nach_name,
         {},
         alle},
        {"alle Bedingungen in ihrer Reihenfolge",
         [](Listensteuerung &s) {
             s.txt_Suchstring = QStringLiteral("400");
             s.Combo_suche_nach_Datum = QStringLiteral("timestamp1");
             s.txt_DATUM_von = heute;
             s.txt_DATUM_bis = morgen;
             s.Combo_Kategorie2 = QStringLiteral("Getränke");
             s.Combo_HauptLager_Auswahl2 = QStringLiteral("Lager");
             s.Combo_LAGERORT_im_Lagerl_Auswahl2 = QStringLiteral("Regal");
             // A3 holds "JA" and is expected under this filter on its own, so the comparison
             // ignores case; A4 with Null drops out.
             s.Check_Lagerartikel = true;
             // IN ('ja', '') accepts the empty text of A2 but not the Null of A3, since Null
             // equals nothing in SQL.
             s.Check_POS = true;
             s.Check_BestandgroesserNull = true;
             s.Lieferant = QStringLiteral("Müller");
             s.txt_suchfeld = QStringList {"", "", "Apfel"};
         },
         " WHERE [EAN]" + like + " AND [timestamp1] BETWEEN ? AND ? AND [Kategorie1]" + like
             + " AND [Hauptlager]" + like + " AND [Lagerort]" + like
             + " AND [Lagerartikel] LIKE 'ja' AND [POS] IN ('ja', '') AND [Bestand] > 0"
             + " AND [Lieferant1]" + like + " AND [Artikel_Bezeichnung]" + like + nach_name,
         {"%400%", heute, morgen, "%Getränke%", "%Lager%", "%Regal%", "%Müller%", "%Apfel%"},
         {"A1"},
         eigene_spalten,
         true},
    };

    const schema::Datenbankart art = this->art();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // A fresh state per case, so that no setting carries over from the case before.
        Listensteuerung s = steuerung();
        f.setzen(s);
        const Artikellistenabfrage q = artikelliste_abfrage(s, art);
        // Only Access gets the form with collected IDs, and in this table only for the three cases
        // that search in EAN. Searches in Artikel_Bezeichnung keep the direct condition.
        const QString erwartet = f.ueber_ids && art == schema::Datenbankart::Access
            ? ueber_ids(f.bedingung)
            : f.bedingung;
        EXPECT_EQ(lesbar(q.SQL_Bedingung_Artikelliste.text()), lesbar(fuer_art(erwartet, art)));
        EXPECT_EQ(q.SQL_Bedingung_Artikelliste.werte, f.werte);
        EXPECT_EQ(lesbar(q.SQL_String_Artikelliste.sql),
                  lesbar(fuer_art("SELECT " + f.spalten + " FROM [Artikel]" + erwartet, art)));
        EXPECT_EQ(q.SQL_String_Artikelliste.werte, f.werte);
        EXPECT_EQ(q.listenabfrage, q.SQL_String_Artikelliste); // no row limit
        EXPECT_EQ(lesbar(this->nummern(q.listenabfrage)), lesbar(f.artikel));
    }
    // Search and sort texts containing DROP TABLE have been through the database by now; all six
    // rows must still be there.
    EXPECT_EQ(this->anzahl_artikel(), 6);
}

// The limit belongs to listenabfrage alone. SQL_String_Artikelliste stays unlimited, and the two
// kinds place the limit differently: LIMIT after the sort order, TOP directly after SELECT.
TYPED_TEST(Artikelliste, ZeilenlimitNachDatenbankart)
{
    Listensteuerung s = steuerung();
    s.zeilenlimit = 2;
    const Artikellistenabfrage q = artikelliste_abfrage(s, this->art());
    const QString ohne = "SELECT " + eigene_spalten + " FROM [Artikel]" + alle_mit_id + nach_name;
    EXPECT_EQ(lesbar(q.SQL_String_Artikelliste.sql), lesbar(fuer_art(ohne, this->art())));
    // replace() changes the string it is called on, hence the copy of ohne. "SELECT " occurs once
    // in it, so exactly one TOP is inserted.
    const QString mit = this->art() == schema::Datenbankart::MySQL
        ? ohne + " LIMIT 2"
        : QString(ohne).replace("SELECT ", "SELECT TOP 2 ");
    EXPECT_EQ(lesbar(q.listenabfrage.sql), lesbar(fuer_art(mit, this->art())));
    EXPECT_EQ(lesbar(this->nummern(q.listenabfrage)), lesbar(QStringList({"A1", "A2"})));
}

TYPED_TEST(Artikelliste, AuswahlLaeuftFuerAndereFensterNochEinmal)
{
    Listensteuerung s = steuerung();
    s.Check_BestandgroesserNull = true;
    s.Combo_suche_in_Spalte = QStringLiteral("Artikel_Bezeichnung");
    // No article name contains an apostrophe. The statement must run and find nothing rather than
    // fail on an unbalanced quote.
    s.txt_Suchstring = QStringLiteral("'");
    EXPECT_TRUE(this->nummern(artikelliste_abfrage(s, this->art()).listenabfrage).isEmpty());

    // Four names contain an i, but Birnensaft and Essig have a stock of 0, which leaves A4 and A5.
    s.txt_Suchstring = QStringLiteral("i");
    const Artikelauswahl auswahl = artikelliste_abfrage(s, this->art()).SQL_Bedingung_Artikelliste;
    // Every column, as a bulk change or an export reads the selection.
    const Abfrage alles = auswahl.auswahl();
    EXPECT_EQ(lesbar(alles.sql),
              lesbar(fuer_art("SELECT * FROM [Artikel]" + auswahl.text(), this->art())));
    EXPECT_EQ(lesbar(this->nummern(alles)), lesbar(QStringList({"A4", "A5"})));
    // Names are matched regardless of case, and unlike in the list view ID is not added: two names
    // give two fields.
    const Abfrage zwei = auswahl.auswahl({"artikel_nr", "Bestand"});
    ado::Recordset rs = zwei.oeffnen();
    ASSERT_EQ(rs.FieldCount(), 2);
    EXPECT_EQ(rs.RecordCount(), 2);
    // An unknown column is an error here, while the list view merely leaves it out with a warning.
    EXPECT_THROW(auswahl.auswahl({"Artikel_Nr", "Bestand FROM Artikel; --"}), ado::Error);

    // A selection built for the other kind is refused, never sent.
    const schema::Datenbankart andere = this->art() == schema::Datenbankart::MySQL
        ? schema::Datenbankart::Access
        : schema::Datenbankart::MySQL;
    EXPECT_THROW(artikelliste_abfrage(s, andere).listenabfrage.oeffnen(), ado::Error);
}

TYPED_TEST(Artikelliste, UnbekannteSpaltenDerEigenenAnsichtWerdenWeggelassen)
{
    Warnungen warnungen;
    Listensteuerung s;
    // ID is placed first, then the names are taken in turn: artikel_nr gets the spelling of the
    // table, the unknown name is dropped with a warning, the empty entry is skipped silently, EAN
    // is added, and id and the second EAN are reported as repeats. That leaves ID, Artikel_Nr,
    // EAN.
    s.eigene_felder = QStringLiteral("artikel_nr,Preis`; DROP TABLE Artikel; --,,EAN,id,EAN");
    // Index 2 counts in the cleaned column list, where it is EAN; in the raw text above the third
    // entry is empty.
    s.txt_suchfeld = QStringList {"", "", "4001"};
    const Artikellistenabfrage q = artikelliste_abfrage(s, this->art());
    EXPECT_EQ(lesbar(q.spalten), lesbar(QStringList({"ID", "Artikel_Nr", "EAN"})));
    EXPECT_EQ(lesbar(q.SQL_String_Artikelliste.sql),
              lesbar(fuer_art("SELECT [ID], [Artikel_Nr], [EAN] FROM [Artikel] WHERE [ID] <> 0 "
                              "AND [EAN]"
                                  + like + nach_name,
                              this->art())));
    EXPECT_EQ(
        lesbar(Warnungen::zeilen()),
        lesbar(QStringList({"Artikelliste: Ansicht 4 nennt die Spalte Preis`; DROP TABLE "
                            "Artikel; -- - die gibt es in Artikel nicht; sie wird weggelassen",
                            "Artikelliste: Ansicht 4 nennt die Spalte ID mehrfach; sie wird nur "
                            "einmal gezeigt",
                            "Artikelliste: Ansicht 4 nennt die Spalte EAN mehrfach; sie wird nur "
                            "einmal gezeigt"})));
    EXPECT_EQ(lesbar(this->nummern(q.listenabfrage)), lesbar(QStringList({"A1", "A2"})));
}

TEST(ArtikellisteOhneDatenbank, UnmoeglicheAbfragenWerdenVerweigert)
{
    struct Verweigert
    {
        std::function<void(Listensteuerung &)> setzen;
        QString protokoll;
    };
    const QVector<Verweigert> faelle = {
        {[](Listensteuerung &s) {
             // The whole text has to be a number; leading digits are not enough. Surrounding
             // blanks are accepted, as " 3 " in the case table shows.
             s.Combo_suche_in_Spalte = QStringLiteral("ID");
             s.txt_Suchstring = QStringLiteral("12a");
         },
         "Artikelliste: keine Abfrage - die Suche nach ID braucht eine ganze Zahl, nicht "
         "\"12a\""},
        {[](Listensteuerung &s) {
             s.Combo_suche_in_Spalte = QStringLiteral("ID");
             s.txt_Suchstring = QStringLiteral("1 OR 1=1");
         },
         "Artikelliste: keine Abfrage - die Suche nach ID braucht eine ganze Zahl, nicht \"1 OR "
         "1=1\""},
        {[](Listensteuerung &s) {
             // EK is a real column, shown by view 0, but not one that can be searched. The list of
             // search columns is narrower than the table.
             s.Combo_suche_in_Spalte = QStringLiteral("EK");
             s.txt_Suchstring = QStringLiteral("5");
         },
         "Artikelliste: keine Abfrage - Combo_suche_in_Spalte enthält die unbekannte Spalte "
         "\"EK\""},
        {[](Listensteuerung &s) { s.Combo_suche_nach_Datum = QStringLiteral("Bestand"); },
         "Artikelliste: keine Abfrage - Combo_suche_nach_Datum enthält die unbekannte Spalte "
         "\"Bestand\""},
        {[](Listensteuerung &s) {
             s.Combo_Lieferant = QStringLiteral("Kunde");
             s.Lieferant = QStringLiteral("Maier");
         },
         "Artikelliste: keine Abfrage - Combo_Lieferant enthält die unbekannte Spalte "
         "\"Kunde\""},
    };
    for (const Verweigert &f : faelle) {
        SCOPED_TRACE(f.protokoll.toStdString());
        // Created anew for each case, since the comparison below expects exactly one line and none
        // left from an earlier case.
        Warnungen warnungen;
        Listensteuerung s;
        f.setzen(s);
        // Written out instead of EXPECT_THROW because the error number is checked as well.
        // ADD_FAILURE is reached only if nothing was thrown.
        try {
            artikelliste_abfrage(s, schema::Datenbankart::Access);
            ADD_FAILURE() << "keine Ausnahme";
        } catch (const ado::Error &e) {
            EXPECT_EQ(e.number, ado::hr::ErrorsInCommand);
        }
        EXPECT_EQ(lesbar(Warnungen::zeilen()), lesbar(QStringList {f.protokoll}));
    }
    // An empty search text needs no search column; a supplier column needs a supplier text.
    Listensteuerung s;
    s.Combo_suche_in_Spalte = QStringLiteral("EK");
    s.Combo_Lieferant.clear();
    EXPECT_NO_THROW(artikelliste_abfrage(s, schema::Datenbankart::Access));
}

// The direction belongs to the list and not to a column: it flips on every valid click, even when
// the click moves to another column. From the initial state the first click gives vorwärts.
TEST(ArtikellisteOhneDatenbank, KopfklickWechseltDieRichtungBeiJedemKlick)
{
    const QStringList spalten = {"ID", "Artikel_Nr", "EAN"};
    Listensteuerung s;
    kopfklick(s, spalten, 2);
    EXPECT_EQ(s.Sortier_Spalte, QStringLiteral("EAN"));
    EXPECT_EQ(s.Sortier_Richtung, QStringLiteral("vorwärts"));
    kopfklick(s, spalten, 1);
    EXPECT_EQ(s.Sortier_Spalte, QStringLiteral("Artikel_Nr"));
    EXPECT_EQ(s.Sortier_Richtung, QStringLiteral("rückwärts"));
    // Valid positions are 0 to 2. A click outside them changes neither column nor direction, so
    // the next click on column 1 flips from rückwärts to vorwärts.
    kopfklick(s, spalten, 3); // no such column
    EXPECT_EQ(s.Sortier_Spalte, QStringLiteral("Artikel_Nr"));
    EXPECT_EQ(s.Sortier_Richtung, QStringLiteral("rückwärts"));
    kopfklick(s, spalten, 1);
    EXPECT_EQ(s.Sortier_Richtung, QStringLiteral("vorwärts"));
}

} // namespace
