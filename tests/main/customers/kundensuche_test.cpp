/*
 * Checks the customer search from its control state to the rows of the grid, on each kind of
 * database. A case fills a Suchsteuerung, and the statement built from it is compared as text with
 * its bound values and by the customers it finds. The same state then goes through the paged path,
 * where the search delivers the IDs and a first page and a reader fetches later pages by ID; both
 * paths have to agree. The remaining tests cover the column lists, the sort toggle and the status
 * list, which puts stored values before the missing defaults.
 */
#include "main/customers/kundenliste.h"
#include "main/customers/kundensuche_abfrage.h"
#include "main/customers/kundensuche_status.h"
#include "platform/forms/events.h"
#include "platform/forms/pagedrecordsource.h"
#include "tests/main/articles/warnungen.h"
#include "tests/main/customers/kundensuche_daten.h"

#include <QSet>
#include <functional>
#include <optional>

using namespace kundensuche;
using kundensuchetest::heute;
using kundensuchetest::morgen;

namespace {

// Expected statements are written once with Access brackets; for MySQL each bracket becomes a
// backtick, so [ID] turns into `ID`.
QString fuer_art(QString sql, schema::Datenbankart art)
{
    if (art == schema::Datenbankart::MySQL)
        sql.replace(QLatin1Char('['), QLatin1Char('`')).replace(QLatin1Char(']'), QLatin1Char('`'));
    return sql;
}

const QString ansicht0 =
    QStringLiteral("SELECT [ID], [Ku_NR], [Anrede], [Name], [Name2], [Name_Spez_Name], [Strasse], "
                   "[PLZ], [Ort], [Bundesland], [Land] FROM [Kunden]");
// The ID breaks ties between equal or NULL names. Without it the order of such rows would be open
// and the list comparisons could fail by chance.
const QString nach_name = QStringLiteral(" ORDER BY [Name], [ID]");

// Builds the alternative over the columns of "ALLE", one placeholder for each. The outer
// parentheses matter: filters are appended with AND, which binds tighter than OR and would
// otherwise apply to the last column alone.
QString alle_dreizehn()
{
    QStringList oder;
    for (const QString &s : alle_spalten())
        oder << QLatin1Char('[') + kunden::listenspalte(s).value_or(s) + QLatin1Char(']')
                + artikel::like_enthaelt();
    return QLatin1Char('(') + oder.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// One bound value for each placeholder of alle_dreizehn(); the 13 has to match the number of
// columns in alle_spalten().
QVariantList dreizehnmal(const QString &muster)
{
    QVariantList w;
    for (int i = 0; i < 13; ++i)
        w << muster;
    return w;
}

template<typename Art> class Kundensuchetest : public kundensuchetest::Kundendaten<Art>
{
protected:
    static schema::Datenbankart art() { return artikel::aktuelle_datenbankart(); }

    // The names of the rows the statement gives, in their order.
    static QStringList namen(const artikel::Abfrage &abfrage)
    {
        QStringList n;
        ado::Recordset rs = abfrage.oeffnen();
        // The name is looked up by ID because the columns of the statement change with the view. A
        // view therefore has to deliver ID, but need not deliver Name.
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString id = rs.Fields(QStringLiteral("ID")).Value().toString();
            ado::Connection v;
            Public::verbindung_oeffnen(v, true);
            ado::Recordset name = v.Execute(QStringLiteral("SELECT Name FROM Kunden WHERE ID = ?"),
                                            {id.toLongLong()});
            n << kundensuchetest::name_oder_leer(name.value(0, 0));
        }
        return n;
    }

    // The grid's rows of the search, read in pages of two from the last row back, hold every
    // field of the rows of its one statement, in the same order.
    static void seitenweise_wie_abfrage(const Suchsteuerung &s, const artikel::Abfrage &abfrage)
    {
        // Pages of two make even this small table span several pages: with five rows, rows 0 and 1
        // come from erste_seite and rows 2 to 4 through the reader.
        const std::optional<Treffer> t = kundensuche_treffer(s, art(), 2);
        ASSERT_TRUE(t);
        forms::PagedRecordSource quelle;
        // The page size has to be the same 2 as in the search above, as erste_seite was cut to it.
        quelle.setRows(t->felder, int(t->ids.size()), t->erste_seite,
                       seitenleser(t->ids, s.ansicht, art()), 2);
        const ado::Recordset rs = abfrage.oeffnen();
        // The loops below index both sides by these counts, so a difference has to end the check
        // here.
        ASSERT_EQ(quelle.rowCount(), rs.RecordCount());
        ASSERT_EQ(quelle.fieldCount(), rs.FieldCount());
        for (int f = 0; f < rs.FieldCount(); ++f)
            EXPECT_EQ(quelle.fieldName(f), rs.Fields(f).Name());
        // Going backwards asks for the last page first, which shows that a page does not depend on
        // the ones before it having been read.
        for (int r = quelle.rowCount() - 1; r >= 0; --r)
            for (int f = 0; f < rs.FieldCount(); ++f)
                EXPECT_EQ(quelle.value(r, f), rs.value(r, f)) << "Zeile " << r << ", Feld " << f;
    }
};

// Each TYPED_TEST of this suite runs once for each type in Datenbankarten, so expectations have to
// hold on every kind or branch on art().
TYPED_TEST_SUITE(Kundensuchetest, Datenbankarten, Artname);

struct Fall
{
    const char *name;
    // Applied to a fresh Suchsteuerung; what a case does not set keeps its default, and an unset
    // search column behaves like "ALLE".
    std::function<void(Suchsteuerung &)> setzen;
    QString sql; // Access form; "" where only the rows are checked
    QVariantList werte;
    QStringList kunden; // names of the rows, in order; {"-"}: no statement
};

TYPED_TEST(Kundensuchetest, SteuerzustandGibtAbfrageWerteUndZeilen)
{
    // The returned function copies spalte and text, so it can be called after suche has returned.
    // spalte is copied as a pointer and needs a string literal behind it.
    const auto suche = [](const char *spalte, const QString &text) {
        return [=](Suchsteuerung &s) {
            s.Combo_suche_in_Spalte = QString::fromLatin1(spalte);
            s.txt_Suchstring = text;
        };
    };
    // IDs are given by the database, so the test finds Schulz by the fixed customer number.
    const qint64 schulz = this->id_von(1002);
    // Marks "no statement is built". An empty list would mean something else: a statement that
    // finds no rows.
    const QStringList keine = {QStringLiteral("-")};
    // The pattern "%%" matches any value but not NULL. So "ALLE" without text drops the customer
    // who has just a Tel2, while the column Name without text sets no condition but ID <> 0 and
    // lists that customer as "(leer)", first in name order.
    const QVector<Fall> faelle = {
        {"ALLE ohne Text: jede Zeile mit einer der dreizehn Spalten",
         suche("ALLE", QString()),
         ansicht0 + " WHERE [ID] <> 0 AND " + alle_dreizehn() + nach_name,
         dreizehnmal("%%"),
         {"Meier", "O'Brien", "Özdemir", "Schulz"}},
        {"leere Spalte sucht wie ALLE, Text ohne Blanks; Login_PW wird nie durchsucht",
         suche("", QStringLiteral(" mei ")),
         ansicht0 + " WHERE [ID] <> 0 AND " + alle_dreizehn() + nach_name,
         dreizehnmal("%mei%"),
         {"Meier", "Schulz"}},
        {"ALLE mit Status: der Status gilt für die ganze Alternative",
         [](Suchsteuerung &s) {
             // "mei" finds Meier by name and Schulz by the street Meisenweg. Meier is "aktiv", so
             // the status leaves Schulz; if the filter bound to the last column alone, Meier would
             // stay in.
             s.txt_Suchstring = QStringLiteral("mei");
             s.Combo_Ku_Status_suche = QStringLiteral("inaktiv");
         },
         ansicht0 + " WHERE [ID] <> 0 AND " + alle_dreizehn() + " AND [KU_STATUS] = ?" + nach_name,
         dreizehnmal("%mei%") + QVariantList {"inaktiv"},
         {"Schulz"}},
        {"Spalte ID mit Zahl",
         suche("ID", QString::number(schulz)),
         ansicht0 + " WHERE [ID] = ?" + nach_name,
         {schulz},
         {"Schulz"}},
        {"Spalte ID mit Text, der keine Zahl ist: keine Abfrage",
         suche("ID", "12a"),
         {},
         {},
         keine},
        {"Spalte ohne Text: jeder Kunde außer ID 0",
         suche("Name", QString()),
         ansicht0 + " WHERE [ID] <> 0" + nach_name,
         {},
         {"(leer)", "Meier", "O'Brien", "Özdemir", "Schulz"}},
        {"andere Suchspalte: LIKE mit dem gebundenen Muster",
         suche("Name2", QStringLiteral("50%")),
         ansicht0 + " WHERE [Name2]" + artikel::like_enthaelt() + nach_name,
         {artikel::enthaelt_muster(QStringLiteral("50%"))},
         {"Özdemir"}},
        {"Apostroph wird gebunden", suche("Name", QStringLiteral("o'b")), {}, {}, {"O'Brien"}},
        {"Login_PW ist keine Suchspalte",
         suche("Login_PW", QStringLiteral("geheim")),
         {},
         {},
         keine},
        {"Datum: beide Tage um Mitternacht, beide eingeschlossen",
         [](Suchsteuerung &s) {
             // The upper bound is the midnight at which tomorrow begins. Schulz at 00:00:00 is in,
             // Özdemir one second later is out; O'Brien at today's midnight sits on the lower
             // bound and is in, and the unnamed customer of yesterday 23:59 is out.
             s.Combo_suche_nach_Datum = QStringLiteral("timestamp1");
             s.txt_DATUM_von = heute;
             s.txt_DATUM_bis = morgen;
             s.Combo_suche_in_Spalte = QStringLiteral("Name");
         },
         ansicht0 + " WHERE [ID] <> 0 AND [timestamp1] BETWEEN ? AND ?" + nach_name,
         {QDateTime(heute, QTime(0, 0)), QDateTime(morgen, QTime(0, 0))},
         {"Meier", "O'Brien", "Schulz"}},
        {"Datum ohne zweiten Wert filtert nicht",
         [](Suchsteuerung &s) {
             // The end date stays unset, so the start date alone has no effect and the rows are
             // those of "ALLE" without text.
             s.Combo_suche_nach_Datum = QStringLiteral("timestamp1");
             s.txt_DATUM_von = heute;
         },
         {},
         {},
         {"Meier", "O'Brien", "Özdemir", "Schulz"}},
        {"nur Kunden des Bedieners",
         [](Suchsteuerung &s) {
             s.Check_kundenberater = true;
             s.bediener = QStringLiteral("Anna");
         },
         ansicht0 + " WHERE [ID] <> 0 AND " + alle_dreizehn() + " AND [Kundenberater] = ?"
             + nach_name,
         dreizehnmal("%%") + QVariantList {"Anna"},
         {"Meier", "Özdemir"}},
        {"Kopfklick sortiert, rückwärts absteigend",
         [](Suchsteuerung &s) {
             // Descending by town gives Köln, then Berlin, then the NULL towns. Schulz and Özdemir
             // both have none, and the ascending ID puts Schulz first.
             s.sortier_spalte = QStringLiteral("Ort");
             s.sortier_richtung = QStringLiteral("rückwärts");
         },
         ansicht0 + " WHERE [ID] <> 0 AND " + alle_dreizehn() + " ORDER BY [Ort] DESC, [ID]",
         dreizehnmal("%%"),
         {"O'Brien", "Meier", "Schulz", "Özdemir"}},
        {"nach Login_PW wird nicht sortiert",
         [](Suchsteuerung &s) {
             // A refused sort column is no error: the statement falls back to the name order.
             s.sortier_spalte = QStringLiteral("Login_PW");
             s.sortier_richtung = QStringLiteral("vorwärts");
         },
         ansicht0 + " WHERE [ID] <> 0 AND " + alle_dreizehn() + nach_name,
         dreizehnmal("%%"),
         {"Meier", "O'Brien", "Özdemir", "Schulz"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Suchsteuerung s;
        f.setzen(s);
        const std::optional<artikel::Abfrage> abfrage = kundensuche_abfrage(s, this->art());
        if (f.kunden == keine) {
            EXPECT_FALSE(abfrage);
            continue;
        }
        // The optional is dereferenced below. A failure here leaves the whole test, so the cases
        // after it do not run.
        ASSERT_TRUE(abfrage);
        // Cases without a statement text skip the bound values too; their rows are still checked.
        if (!f.sql.isEmpty()) {
            EXPECT_EQ(abfrage->sql.toStdString(), fuer_art(f.sql, this->art()).toStdString());
            EXPECT_EQ(abfrage->werte, f.werte);
        }
        EXPECT_EQ(this->namen(*abfrage), f.kunden);
        this->seitenweise_wie_abfrage(s, *abfrage);
    }
}

// "ALLE" with a text: a row is found when one of the thirteen columns on its own contains the
// text, never when the text only reaches across two columns; "%" and "_" are wildcards, letter
// case is ignored for umlauts too.
TYPED_TEST(Kundensuchetest, AlleMitTextJedeSpalteFuerSich)
{
    // A value ending in "%": on MariaDB a backslash at the end of the text asks for it ("\%" is a
    // literal "%" there), on the embedded database the backslash is a plain character.
    ASSERT_TRUE(Public::Datenbank_schreiben(
                    QStringLiteral("UPDATE Kunden SET Name_Spez_Name = 'Rabatt 50%' WHERE "
                                   "Ku_NR = 1001"))
                    .isEmpty());
    const bool mariadb = this->art() == schema::Datenbankart::MySQL;
    // The fourth, unnamed customer of the data is missing: its thirteen columns are NULL, and
    // neither "%" nor "_" matches NULL.
    const QStringList alle = {"Meier", "O'Brien", "Özdemir", "Schulz"};
    // "50%" finds Meier by the value set above, O'Brien by the postcode 50667 and Özdemir by
    // Name2. The text "50\" becomes the pattern "%50\%": on MariaDB it asks for a value ending in
    // "50%", which fits "Rabatt 50%" but not "50% Rabatt"; on the embedded database it looks for a
    // backslash that no row holds.
    const struct
    {
        const char *text;
        QStringList kunden;
    } faelle[] = {
        {"r_mei", {}}, // Anrede "Herr", Name "Meier"
        {"Meier%Haupt", {}}, // Name, Strasse
        {"50%", {"Meier", "O'Brien", "Özdemir"}},
        {"k_ln", {"O'Brien"}},
        {"KÖLN", {"O'Brien"}},
        {"ÖZD", {"Özdemir"}},
        {"o'b", {"O'Brien"}},
        {"1003", {"Özdemir"}},
        {"%", alle},
        {"_", alle},
        {"50\\", mariadb ? QStringList {"Meier"} : QStringList {}},
    };
    Suchsteuerung s;
    s.Combo_suche_in_Spalte = QStringLiteral("ALLE");
    s.txt_Suchstring = QStringLiteral("x");
    // The statement for a harmless text serves as the reference: wildcards, quotes and backslashes
    // in later texts may change the bound values but not the SQL.
    const QString gebunden = kundensuche_abfrage(s, this->art())->sql;
    for (const auto &f : faelle) {
        const QString text = QString::fromUtf8(f.text);
        SCOPED_TRACE(text.toStdString());
        s.txt_Suchstring = text;
        const std::optional<artikel::Abfrage> abfrage = kundensuche_abfrage(s, this->art());
        ASSERT_TRUE(abfrage);
        EXPECT_EQ(abfrage->sql, gebunden); // every text bound
        EXPECT_EQ(this->namen(*abfrage), f.kunden);
        this->seitenweise_wie_abfrage(s, *abfrage);
    }
}

// "ALLE" with a text finds, in the search's order, the customers the plain contains-match over
// the thirteen columns finds, also after customers are inserted, changed and deleted by any
// statement.
TYPED_TEST(Kundensuchetest, AlleMitTextWieDieEinfacheSucheNachAenderungen)
{
    // The yardstick: one plain LIKE over the thirteen columns, sorted by name and ID. The text
    // goes into the pattern unescaped, so "%" and "_" act as wildcards here as well.
    const auto like = [](const QString &text) {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        QVector<qint64> ids;
        ado::Recordset rs =
            v.Execute(fuer_art(QStringLiteral("SELECT [ID] FROM [Kunden] WHERE [ID] <> 0 AND ")
                                   + alle_dreizehn() + nach_name,
                               artikel::aktuelle_datenbankart()),
                      dreizehnmal(QString(QStringLiteral("%") + text + QStringLiteral("%"))));
        for (; !rs.Eof(); rs.MoveNext())
            ids << rs.Fields(0).Value().toLongLong();
        return ids;
    };
    // No rows are written down for these texts, since the two searches are compared with each
    // other. "0301" occurs in Tel2 alone, which "ALLE" does not search, "neustadt" appears with
    // the changes below, and "zzz" is found nowhere.
    const QStringList texte = {"meier",    "MEI",    "ÖZDEMIR", "ozdem",   "köln", "0301",
                               "1003",     "str. 1", "50% Ra",  "haupt%1", "r_ab", "weg 5",
                               "neustadt", "müll",   "ei",      "zzz"};
    const auto vergleichen = [&](const QStringList &dazu) {
        for (const QString &text : texte + dazu) {
            Suchsteuerung s;
            s.Combo_suche_in_Spalte = QStringLiteral("ALLE");
            s.txt_Suchstring = text;
            // The page size limits the first page, not the IDs: t->ids holds all matches and can
            // be compared as a whole.
            const std::optional<Treffer> t = kundensuche_treffer(s, this->art(), 2);
            ASSERT_TRUE(t) << qPrintable(text);
            EXPECT_EQ(t->ids, like(text)) << qPrintable(text);
        }
    };
    // Run once before the changes and again after them, so that a result carried over from the old
    // rows would show up in the second run.
    vergleichen({});
    // The statements go straight to the table, past the customer window: they change searched
    // columns and Tel2, delete one customer and add another with the name of the deleted one.
    for (const char *sql :
         {"UPDATE Kunden SET Ort = 'Neustadt', Name = 'Müller' WHERE Ku_NR = 1001",
          "UPDATE Kunden SET E_Mail = 'info@baeckerei-koch.de' WHERE Ku_NR = 1002",
          "UPDATE Kunden SET Tel2 = '0309999' WHERE Ku_NR = 1005",
          "DELETE FROM Kunden WHERE Ku_NR = 1003",
          "INSERT INTO Kunden (Ku_NR, Name, Strasse) VALUES (1006, 'Özdemir', 'Lindenstr. 1')"})
        ASSERT_TRUE(Public::Datenbank_schreiben(QString::fromUtf8(sql)).isEmpty()) << sql;
    // The added texts aim at the new values. "309999" stands in Tel2 alone and so must find
    // nobody.
    vergleichen({"baeckerei", "KOCH.DE", "linden", "1006", "309999"});
}

// "ALLE" without a text reads the IDs of the rows with a name apart from those without one on
// MariaDB: the same IDs in the same order as the one statement, with every filter. A customer
// without a name but with a town is found, and comes first.
TYPED_TEST(Kundensuchetest, AlleOhneTextLiestDieIdsWieEineAbfrage)
{
    ASSERT_TRUE(Public::Datenbank_schreiben(
                    QStringLiteral("INSERT INTO Kunden (Ku_NR, Ort, KU_STATUS, Kundenberater, "
                                   "timestamp1) VALUES (1006, 'Bonn', 'aktiv', 'Anna', ?)"),
                    {QDateTime(heute, QTime(8, 0))})
                    .isEmpty());
    const qint64 bonn = this->id_von(1006);
    // "(leer)" stands for the customer from Bonn. The other one without a name has no value in the
    // thirteen columns and must not appear in any case.
    const struct
    {
        const char *name;
        std::function<void(Suchsteuerung &)> setzen;
        QStringList kunden;
    } faelle[] = {
        {"ohne Filter",
         [](Suchsteuerung &) {},
         {"(leer)", "Meier", "O'Brien", "Özdemir", "Schulz"}},
        {"Status",
         [](Suchsteuerung &s) { s.Combo_Ku_Status_suche = QStringLiteral("aktiv"); },
         {"(leer)", "Meier"}},
        {"Kundenberater",
         [](Suchsteuerung &s) {
             s.Check_kundenberater = true;
             s.bediener = QStringLiteral("Anna");
         },
         {"(leer)", "Meier", "Özdemir"}},
        {"Datum",
         [](Suchsteuerung &s) {
             // The range runs from yesterday's midnight to today's. O'Brien at 00:00 is in, Bonn
             // at 8:00 and Meier at 12:00 are too late. The unnamed customer of yesterday 23:59 is
             // in the range but has no value in a searched column.
             s.Combo_suche_nach_Datum = QStringLiteral("timestamp1");
             s.txt_DATUM_von = heute.addDays(-1);
             s.txt_DATUM_bis = heute;
         },
         {"O'Brien"}},
        {"Kopfklick",
         [](Suchsteuerung &s) { sortierung_umschalten(s, QStringLiteral("Name")); },
         {"(leer)", "Meier", "O'Brien", "Özdemir", "Schulz"}},
        {"nur Blanks",
         [](Suchsteuerung &s) { s.txt_Suchstring = QStringLiteral("  "); },
         {"(leer)", "Meier", "O'Brien", "Özdemir", "Schulz"}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        Suchsteuerung s;
        f.setzen(s);
        const std::optional<Treffer> t = kundensuche_treffer(s, this->art(), 2);
        ASSERT_TRUE(t);
        // The IDs as a single statement gives them. The comparison includes the order, so IDs read
        // in two parts have to be joined correctly.
        QVector<qint64> einzeln;
        for (ado::Recordset rs = kundensuche_auswahl(s, this->art())->auswahl({"ID"}).oeffnen();
             !rs.Eof(); rs.MoveNext())
            einzeln << rs.Fields(0).Value().toLongLong();
        EXPECT_EQ(t->ids, einzeln);
        const std::optional<artikel::Abfrage> abfrage = kundensuche_abfrage(s, this->art());
        ASSERT_TRUE(abfrage);
        EXPECT_EQ(this->namen(*abfrage), f.kunden);
        // Ties "(leer)" to the right customer: the name list alone could not tell Bonn from the
        // other customer without a name.
        EXPECT_EQ(t->ids.contains(bonn), f.kunden.contains(QStringLiteral("(leer)")));
    }
}

TYPED_TEST(Kundensuchetest, AnsichtenWechselnNurDieSpaltenUndZeigenKartennummernMaskiert)
{
    ASSERT_TRUE(Public::Datenbank_schreiben(
                    QStringLiteral("UPDATE Kunden SET Kreditkarte_Nr = '4111111111111111' WHERE "
                                   "Ku_NR = 1001"))
                    .isEmpty());
    Suchsteuerung s;
    s.txt_Suchstring = QStringLiteral("mei");
    QStringList erste;
    // Each view must give its own columns but the same customers in the same order; the rows of
    // view 0 are the reference for the others.
    for (int ansicht = 0; ansicht < anzahl_ansichten; ++ansicht) {
        SCOPED_TRACE(ansicht);
        s.ansicht = ansicht;
        const std::optional<artikel::Abfrage> abfrage = kundensuche_abfrage(s, this->art());
        ASSERT_TRUE(abfrage);
        ado::Recordset rs = abfrage->oeffnen();
        QStringList felder;
        for (int i = 0; i < rs.FieldCount(); ++i)
            felder << rs.Fields(i).Name();
        EXPECT_EQ(felder.join(u','), suchansicht(ansicht).spalten.join(u','));
        EXPECT_EQ(suchansicht(ansicht).breiten.size(), felder.size());
        // The first column has width 0 in every view; in view 0 that is the ID, which the rows
        // carry but the user does not see.
        EXPECT_EQ(suchansicht(ansicht).breiten.value(0), 0);
        const QStringList zeilen = this->namen(*abfrage);
        this->seitenweise_wie_abfrage(s, *abfrage);
        if (ansicht == 0)
            erste = zeilen;
        EXPECT_EQ(zeilen, erste);
        if (ansicht == 4) {
            // "mei" finds Meier and Schulz, in this order, so the first row is the one with the
            // card number. The value is read straight from the statement's recordset, so it is
            // masked before the grid gets it.
            rs.MoveFirst();
            EXPECT_EQ(rs.Fields(QStringLiteral("Kreditkarte_Nr")).Value().toString(),
                      QStringLiteral("****1111"));
        }
    }
}

TYPED_TEST(Kundensuchetest, SpaeterGeloeschteOderUnlesbareSeitenZeigenNurIhreIds)
{
    const std::optional<Treffer> t = kundensuche_treffer(Suchsteuerung {}, this->art(), 2);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->ids.size(), 4);
    // The reader works on the IDs found at the time of the search; the changes below happen behind
    // its back.
    const forms::PagedRecordSource::PageReader leser = seitenleser(t->ids, 0, this->art());
    const qint64 schulz = this->id_von(1002);
    ASSERT_EQ(t->ids.at(3), schulz);
    ASSERT_TRUE(
        Public::Datenbank_schreiben(QStringLiteral("DELETE FROM Kunden WHERE ID = ?"), {schulz})
            .isEmpty());
    // Row 2 and a count of 2 ask for Özdemir and the deleted Schulz. The page keeps its length,
    // and Schulz's row shrinks to the ID, so the rows after a gap would not move up.
    const QList<QVariantList> seite = leser(2, 2);
    ASSERT_EQ(seite.size(), 2);
    // Field 3 of view 0 is the name, after ID, Ku_NR and Anrede.
    EXPECT_EQ(seite.at(0).value(3), QVariant(QStringLiteral("Özdemir")));
    EXPECT_EQ(seite.at(1), QVariantList {schulz});

    ASSERT_TRUE(Public::Datenbank_schreiben(QStringLiteral("DROP TABLE Kunden")).isEmpty());
    // Created after the table is dropped, so it collects the warning of the reader. A page that
    // cannot be read gives one warning, not one for each row, and counts its rows from 1.
    Warnungen log;
    EXPECT_EQ(leser(0, 2), (QList<QVariantList> {{t->ids.at(0)}, {t->ids.at(1)}}));
    EXPECT_EQ(log.zeilen().size(), 1);
    EXPECT_TRUE(
        log.zuletzt_mit_fehlertext(QStringLiteral("KundenSuche: Zeilen 1 bis 2 nicht lesbar - ")));
}

TEST(KundensucheOhneDatenbank, SuchspaltenNachSchaltern)
{
    // The extra columns follow the 18 standard ones, which is why mid(18) cuts out exactly what a
    // switch adds.
    const QStringList standard = suchspalten(false, false);
    EXPECT_EQ(standard.first(), QStringLiteral("ALLE"));
    EXPECT_EQ(standard.size(), 18);
    EXPECT_EQ(suchspalten(true, false).mid(18).join(u','),
              QStringLiteral("Internet,FTP,SSH,TELNET,IP,Rechner_Name,Login_Name,STATUS"));
    EXPECT_EQ(suchspalten(false, true).mid(18).join(u','), QStringLiteral("z1,z2,z3,z4,z5,z6"));
    for (const QStringList &l : {standard, suchspalten(true, true)})
        EXPECT_FALSE(l.contains(QStringLiteral("Login_PW"), Qt::CaseInsensitive));
    // The joined text starts with a comma because the first entry is empty, which stands for no
    // date column.
    EXPECT_EQ(datumsspalten().join(u','),
              QStringLiteral(",Geburtsdatum,Kunde_seit_Dat,timestamp1"));
}

TEST(KundensucheOhneDatenbank, KopfklickWechseltDieRichtungBeiJedemKlick)
{
    Suchsteuerung s;
    sortierung_umschalten(s, QStringLiteral("Name"));
    EXPECT_EQ(s.sortier_richtung, QStringLiteral("vorwärts"));
    // The direction flips with each click, also when the column changes: the first click on Ort
    // gives "rückwärts" because the click on Name before it gave "vorwärts".
    sortierung_umschalten(s, QStringLiteral("Ort"));
    EXPECT_EQ(s.sortier_spalte, QStringLiteral("Ort"));
    EXPECT_EQ(s.sortier_richtung, QStringLiteral("rückwärts"));
    sortierung_umschalten(s, QStringLiteral("Ort"));
    EXPECT_EQ(s.sortier_richtung, QStringLiteral("vorwärts"));
}

// --- The status list --------------------------------------------------------------------------

template<typename Art> class Statuslistetest : public ArtTestdatenbank<Art>
{
protected:
    // Creates the table but no customers, so each test starts without a stored status.
    void daten_anlegen() override
    {
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Kunden::tabellen()));
    }

    static void status(const QVariant &wert)
    {
        ASSERT_TRUE(
            Public::Datenbank_schreiben(
                QStringLiteral("INSERT INTO Kunden (Name, KU_STATUS) VALUES ('x', ?)"), {wert})
                .isEmpty());
    }
};

TYPED_TEST_SUITE(Statuslistetest, Datenbankarten, Artname);

TYPED_TEST(Statuslistetest, GespeicherteWerteZuerstDannDieFehlendenStandardwerte)
{
    // An empty table still gives both defaults.
    EXPECT_EQ(ku_status_liste(), (QStringList {"aktiv", "inaktiv"}));

    // Five rows make three stored entries: "inaktiv" counts once, and NULL and the empty text
    // share one blank entry. "inaktiv" is then not added again as a default, so "aktiv" is the
    // fourth and last.
    for (const QVariant &w :
         {QVariant("inaktiv"), QVariant("VIP"), QVariant("inaktiv"), QVariant(), QVariant("")})
        this->status(w);
    const QStringList liste = ku_status_liste();
    // Has to stop the test on failure, as begin() + 3 below needs at least three entries.
    ASSERT_EQ(liste.size(), 4) << liste.join(u'|').toStdString();
    // The stored values in the database's order, then "aktiv".
    EXPECT_EQ(QSet<QString>(liste.begin(), liste.begin() + 3),
              (QSet<QString> {"inaktiv", "VIP", ""}));
    EXPECT_EQ(liste.last(), QStringLiteral("aktiv"));

    // The combo is emptied first, text included: the same list again, not twice.
    forms::ComboBox combo;
    // Editable, so that a typed text which is not in the list can be left over for the loading to
    // clear.
    combo.setEditable(true);
    combo.setEditText(QStringLiteral("alt"));
    ku_status_liste_laden(combo);
    ku_status_liste_laden(combo);
    EXPECT_EQ(combo.ListCount(), 4);
    EXPECT_EQ(combo.currentText(), QString());
}

TYPED_TEST(Statuslistetest, GrossgeschriebenesAktivStehtNichtFuerAktiv)
{
    // The comparison with the defaults respects letter case: "Aktiv" does not replace "aktiv", and
    // both stand in the list.
    this->status(QStringLiteral("Aktiv"));
    EXPECT_EQ(ku_status_liste(), (QStringList {"Aktiv", "aktiv", "inaktiv"}));
}

TEST(StatuslisteOhneTabelle, GibtDieBeidenStandardwerte)
{
    // Declared before art, so the folder is destroyed after it. The database is set up without
    // creating the Kunden table, and the list has to fall back to the defaults instead of failing.
    TempProgrammordner ordner;
    JetArt art;
    art.einrichten(ordner.pfad());
    EXPECT_EQ(ku_status_liste(), (QStringList {"aktiv", "inaktiv"}));
}

} // namespace
