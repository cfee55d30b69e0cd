/*
 * Checks the customer list's query building, both as text and by running it. A test fills a
 * Kundenlistensteuerung, the state of the search area, passes it to kundenliste_abfrage and
 * compares the SQL, the bound values and the rows with expectations. Those are written once in
 * Access form, and fuer_art turns them into MySQL form, so the typed tests share one set for the
 * database kinds. The typed tests also share the five rows of the fixture Kundenliste, whose IDs
 * and order the expected results depend on. The plain tests at the end need no database: they
 * cover the views' columns and widths, refused settings and clicks on a column header.
 */
#include "main/core/datenbank.h"
#include "main/customers/kundenliste.h"
#include "main/schema/pruef_module.h"
#include "tests/main/articles/druckhilfen.h"
#include "tests/main/articles/warnungen.h"
#include "tests/main/core/datenbank_arten.h"

#include <QDateTime>
#include <functional>

using namespace kunden;

namespace {

// Fixed dates keep the results independent of the day the tests run; the timestamps of the rows
// are placed relative to this one.
const QDate heute(2024, 3, 10);
const QDate morgen = heute.addDays(1);
const QDate geburtstag(1980, 5, 4);

// The statement in the form of the kind: the expectations are written in Access's brackets and
// with Access's masking expression.
QString fuer_art(QString sql, schema::Datenbankart art)
{
    // Every kind but MySQL gets the text back unchanged.
    if (art != schema::Datenbankart::MySQL)
        return sql;
    // The mask has to be swapped while the brackets are still there, because the searched text
    // contains them. It must also match the constant karte character for character, or the Access
    // expression stays in the MySQL expectation.
    sql.replace(QStringLiteral("IIf(Len([Kreditkarte_Nr]) > 4, '****' & Right([Kreditkarte_Nr], "
                               "4), IIf(Len([Kreditkarte_Nr]) > 0, '****', [Kreditkarte_Nr]))"),
                QStringLiteral("CASE WHEN CHAR_LENGTH([Kreditkarte_Nr]) > 4 THEN CONCAT('****', "
                               "RIGHT([Kreditkarte_Nr], 4)) WHEN CHAR_LENGTH([Kreditkarte_Nr]) > "
                               "0 THEN '****' ELSE [Kreditkarte_Nr] END"));
    // Replaces every bracket in the statement, those of the mask just inserted included. An
    // expectation may therefore use brackets only around names: [Name] becomes `Name`.
    sql.replace(QLatin1Char('['), QLatin1Char('`')).replace(QLatin1Char(']'), QLatin1Char('`'));
    return sql;
}

// Starts with a space because it is appended directly to a bracketed column name.
const QString like = QStringLiteral(" LIKE ?");
// The ID as second key gives rows with equal or missing names a fixed order, so the expected lists
// can be compared row by row.
const QString nach_name = QStringLiteral(" ORDER BY [Name], [ID]");
// More than four characters keep the last four, one to four become bare asterisks, and empty or
// Null stays as it is: "4111 1111 1111 1234" gives "****1234" and "123" gives "****".
const QString karte = QStringLiteral("IIf(Len([Kreditkarte_Nr]) > 4, '****' & "
                                     "Right([Kreditkarte_Nr], 4), IIf(Len([Kreditkarte_Nr]) > 0, "
                                     "'****', [Kreditkarte_Nr]))");
// Name appears twice: once among the three columns that start every view, once as a column of this
// view. A filter field addressed by position can therefore reach it at 2 and at 5.
const QString ansicht0 = QStringLiteral(
    "[ID], [KU_STATUS], [Name], [Ku_NR], [Anrede], [Name], [Name2], [Name_Spez_Name], [Strasse], "
    "[PLZ], [Ort], [Bundesland], [Land]");
// The alias gives the masked value the column's own name, so a reader asks the recordset for
// Kreditkarte_Nr and gets the mask. This constant uses karte and must stay below it, since
// constants of one file are initialised from top to bottom.
const QString ansicht4 = QStringLiteral("[ID], [KU_STATUS], [Name], ") + karte
    + QStringLiteral(" AS [Kreditkarte_Nr], [Kreditkarte_Institut], [Kreditkarte_gueltig_bis], "
                     "[Kreditkarte_Limit], [Kreditkarte_Inhaber], [Bankname], [KTO], [BLZ], "
                     "[Kto_Inhaber]");

// "ALLE" with the search text: Ku_NR of a customer with an ID, or any of the twelve columns.
QString alle_bedingung()
{
    // The inner parenthesis ties the ID check to Ku_NR alone. The outer one holds the whole OR
    // chain together, so that a condition added later with AND, such as the status, applies to all
    // of it and not just to the last column.
    QString s = QStringLiteral("(([ID] <> 0 AND [Ku_NR]") + like + QStringLiteral(")");
    for (const char *spalte : {"Anrede", "Name", "Name2", "Name_Spez_Name", "E_Mail", "Strasse",
                               "Stadtteil", "PLZ", "Ort", "Tel1", "Bundesland", "Land"})
        s += QStringLiteral(" OR [") + QLatin1String(spalte) + QStringLiteral("]") + like;
    return QStringLiteral(" WHERE ") + s + QStringLiteral(")");
}
QVariantList alle_werte(const QString &muster)
{
    QVariantList w;
    // Thirteen values for thirteen placeholders: one for Ku_NR and twelve for the columns in the
    // loop of alle_bedingung. A change to that list has to be made here as well.
    for (int i = 0; i < 13; ++i)
        w << muster;
    return w;
}

// Fixture for one database kind: it supplies the rows in Kunden and a helper that names the rows a
// statement finds.
template<typename Art> class Kundenliste : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen;
        // Only Kunden is taken from the module's tables, as no statement here reads another one.
        // An ASSERT leaves just this function, so a failure skips the inserts below.
        for (const schema::Tabelle &t : pruef_DB_Kunden::tabellen())
            if (t.name == QLatin1String("Kunden"))
                tabellen << t;
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));

        // Ku_NR, Anrede, Name, Name2, Strasse, Ort, Kundenberater, KU_STATUS, Geburtsdatum,
        // timestamp1, Kreditkarte_Nr, Login_PW (Null: QVariant()).
        const QVariantList zeilen[] = {
            {1001, "Herr", "Müller", "Hans", "Hauptstraße 1", "Leipzig", "Anna", "aktiv",
             geburtstag, QDateTime(heute, QTime(10, 0)), "4111 1111 1111 1234", "geheim"},
            {1002, "Frau", "MÜTZE", "Eva", "Am Markt 2", "Köln", "Bernd", "inaktiv", geburtstag,
             QDateTime(morgen, QTime(0, 0)), "123", "mü"},
            {1003, "Firma", "Schmidt 50%", "", "Marktplatz 3", "Graz", "Anna", "aktiv VIP",
             QDate(1990, 1, 1), QDateTime(morgen, QTime(0, 0, 1)), "", "x"},
            {1004, "Herr", "Zöllner_Kunde", "'; DROP TABLE Kunden; --", "Bergweg 4", "Wien",
             QVariant(), "AKTIV", QVariant(), QDateTime(heute.addDays(-1), QTime(23, 59, 59)),
             QVariant(), QVariant()},
            // Nothing in the searched columns: only a search by a column finds it.
            {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), "Anna",
             QVariant(), QVariant(), QDateTime(heute, QTime(12, 0)), "98765", QVariant()},
        };
        // The insert names no ID, so the database numbers the rows in this order. The tests count
        // on IDs 1 to 5: ID 2 is customer 1002, and ID 5 is the row without a Ku_NR.
        for (const QVariantList &z : zeilen) {
            const QString fehler = Public::Datenbank_schreiben(
                QStringLiteral("INSERT INTO Kunden (Ku_NR, Anrede, Name, Name2, Strasse, Ort, "
                               "Kundenberater, KU_STATUS, Geburtsdatum, timestamp1, "
                               "Kreditkarte_Nr, Login_PW) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, ?)"),
                z);
            ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        }
    }

    static schema::Datenbankart art() { return artikel::aktuelle_datenbankart(); }

    // Ku_NR of every row the statement gives, in its order ("-" for Null).
    static QStringList nummern(const Abfrage &abfrage)
    {
        // Goes by the ID and looks up Ku_NR with a second query, because views such as the bank
        // data do not contain Ku_NR. The statement passed in must therefore select ID.
        QStringList n;
        ado::Recordset rs = abfrage.oeffnen();
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant v = rs.Fields(QStringLiteral("ID")).Value();
            n << Public::Datenbank_Abfrage(QStringLiteral("SELECT Ku_NR FROM Kunden WHERE ID = ?"),
                                           {v});
        }
        // The lookup gives an empty text for a Null number; the dash makes that row visible in an
        // expected list.
        for (QString &s : n)
            if (s.isEmpty())
                s = QStringLiteral("-");
        return n;
    }
};

// Runs each TYPED_TEST below once for every type in Datenbankarten.
TYPED_TEST_SUITE(Kundenliste, Datenbankarten, Artname);

// One search setting and everything it should lead to: condition, values, columns and rows.
struct Fall
{
    const char *name;
    // Receives a new Kundenlistensteuerung and sets only what the case is about; the rest keeps
    // its defaults.
    std::function<void(Kundenlistensteuerung &)> setzen;
    QString bedingung; // conditions and order, Access form
    // In the order of the question marks, since the values are bound by position.
    QVariantList werte;
    QStringList kunden; // Ku_NR in the list's order
    // Preset to view 0, so only a case that changes the view has to name its columns.
    QString spalten = ansicht0;
};

// Runs the table of cases below through the query builder and then through the database.
TYPED_TEST(Kundenliste, SteuerzustandGibtAbfrageWerteUndZeilen)
{
    // Builds the setter for cases that need only a column and a search text. The pointer is
    // captured as it is, which holds because the callers pass string literals.
    const auto suche = [](const char *spalte, const QString &text) {
        return [=](Kundenlistensteuerung &s) {
            s.Combo_suche_in_Spalte = QString::fromUtf8(spalte);
            s.txt_Suchstring = text;
        };
    };
    // LIKE is never true for Null, so the pattern "%%" leaves out the fifth row, whose searched
    // columns are all Null. A named column without a search text asks only for [ID] <> 0 and does
    // return it, first in the list because a Null name sorts before the others. The search text is
    // trimmed (" markt " becomes "%markt%"), while the status is taken as typed and gets one % at
    // its end, so " aktiv%" becomes " aktiv%%" and matches nothing.
    const QVector<Fall> faelle = {
        {"ALLE ohne Suchwort: jeder mit einem Wert",
         [](Kundenlistensteuerung &) {},
         alle_bedingung() + nach_name,
         alle_werte("%%"),
         {"1001", "1002", "1003", "1004"}},
        {"leere Spalte ist ALLE, Suchwort getrimmt",
         suche("", QStringLiteral(" markt ")),
         alle_bedingung() + nach_name,
         alle_werte("%markt%"),
         {"1002", "1003"}},
        {"ALLE findet Ku_NR",
         suche("ALLE", QStringLiteral("1004")),
         alle_bedingung() + nach_name,
         alle_werte("%1004%"),
         {"1004"}},
        {"Spalte ohne Suchwort: jeder mit ID",
         suche("Ku_Nr", QString()),
         " WHERE [ID] <> 0" + nach_name,
         {},
         {"-", "1001", "1002", "1003", "1004"}},
        {"Name enthält mü, Groß/klein egal",
         suche("Name", QStringLiteral("mü")),
         " WHERE [Name]" + like + nach_name,
         {"%mü%"},
         {"1001", "1002"}},
        {"KU_NR wie vom Scanner",
         suche("KU_NR", QStringLiteral("1003")),
         " WHERE [Ku_NR]" + like + nach_name,
         {"%1003%"},
         {"1003"}},
        {"ID als Zahl",
         suche("ID", QStringLiteral(" 2 ")),
         " WHERE [ID] = ?" + nach_name,
         {qlonglong(2)},
         {"1002"}},
        // Typed wildcards keep their meaning, as in every list of the program.
        {"% als Platzhalter",
         suche("Name", QStringLiteral("t%e")),
         " WHERE [Name]" + like + nach_name,
         {"%t%e%"},
         {"1002"}},
        {"_ als Platzhalter",
         suche("Name", QStringLiteral("r_K")),
         " WHERE [Name]" + like + nach_name,
         {"%r_K%"},
         {"1004"}},
        {"'; DROP wörtlich",
         suche("Name2", QStringLiteral("'; DROP TABLE Kunden; --")),
         " WHERE [Name2]" + like + nach_name,
         {"%'; DROP TABLE Kunden; --%"},
         {"1004"}},
        {"Status beginnt mit",
         [](Kundenlistensteuerung &s) { s.Combo_Ku_Status_suche = QStringLiteral("aktiv"); },
         alle_bedingung() + " AND [KU_STATUS]" + like + nach_name,
         alle_werte("%%") << "aktiv%",
         {"1001", "1003", "1004"}},
        {"Status wie getippt, mit Leerzeichen",
         [](Kundenlistensteuerung &s) { s.Combo_Ku_Status_suche = QStringLiteral(" aktiv%"); },
         alle_bedingung() + " AND [KU_STATUS]" + like + nach_name,
         alle_werte("%%") << " aktiv%%",
         {}},
        {"Geburtstag an einem Tag",
         [](Kundenlistensteuerung &s) {
             // BETWEEN includes both ends, so the same date twice selects that one day. Customer
             // 1003 has another birthday and 1004 has none.
             s.Combo_suche_nach_Datum = QStringLiteral("Geburtsdatum");
             s.txt_DATUM_von = geburtstag;
             s.txt_DATUM_bis = geburtstag;
         },
         alle_bedingung() + " AND [Geburtsdatum] BETWEEN ? AND ?" + nach_name,
         alle_werte("%%") << geburtstag << geburtstag,
         {"1001", "1002"}},
        {"timestamp1 bis Mitternacht des letzten Tages",
         [](Kundenlistensteuerung &s) {
             // The upper bound is the last day at 00:00:00, not its end. Customer 1002, stamped
             // exactly at midnight, is still listed; 1003, one second later, is not. 1004 lies one
             // second before the lower bound.
             s.Combo_suche_in_Spalte = QStringLiteral("Name");
             s.Combo_suche_nach_Datum = QStringLiteral("timestamp1");
             s.txt_DATUM_von = heute;
             s.txt_DATUM_bis = morgen;
         },
         " WHERE [ID] <> 0 AND [timestamp1] BETWEEN ? AND ?" + nach_name,
         {heute, morgen},
         {"-", "1001", "1002"}},
        {"Datum ohne Datumsspalte",
         [](Kundenlistensteuerung &s) {
             // Without a chosen date column the two dates add neither a condition nor a value.
             s.txt_DATUM_von = heute;
             s.txt_DATUM_bis = morgen;
         },
         alle_bedingung() + nach_name,
         alle_werte("%%"),
         {"1001", "1002", "1003", "1004"}},
        {"nur Kunden des Mitarbeiters",
         [](Kundenlistensteuerung &s) {
             // The employee's name is compared with =, not LIKE, so 1002 (Bernd) and 1004 (Null)
             // drop out, while the row without a customer number stays.
             s.Combo_suche_in_Spalte = QStringLiteral("Ku_Nr");
             s.Check_kundenberater = true;
             s.mitarbeiter = QStringLiteral("Anna");
         },
         " WHERE [ID] <> 0 AND [Kundenberater] = ?" + nach_name,
         {"Anna"},
         {"-", "1001", "1003"}},
        {"Spaltenfilter: nur Leerzeichen zählt nicht, führendes Leerzeichen schon",
         [](Kundenlistensteuerung &s) {
             s.Combo_suche_in_Spalte = QStringLiteral("Name");
             // A field's position is the column's position in the view: 8 is Strasse, and 3
             // (Ku_NR) holds only spaces and is skipped. The leading space of " Markt" is kept, so
             // "Am Markt 2" matches and "Marktplatz 3" does not.
             s.txt_suchfeld = QStringList {"", "", "", "  ", "", "", "", "", " Markt"};
         },
         " WHERE [ID] <> 0 AND [Strasse]" + like + nach_name,
         {"% Markt%"},
         {"1002"}},
        {"beide Name-Spalten filtern Name",
         [](Kundenlistensteuerung &s) {
             s.Combo_suche_in_Spalte = QStringLiteral("Name");
             // Positions 2 and 5 are both Name, and both conditions must hold: "Schmidt 50%"
             // contains an m but no ü.
             s.txt_suchfeld = QStringList {"", "", "m", "", "", "ü"};
         },
         " WHERE [ID] <> 0 AND [Name]" + like + " AND [Name]" + like + nach_name,
         {"%m%", "%ü%"},
         {"1001", "1002"}},
        {"Filterfeld jenseits der Ansicht",
         [](Kundenlistensteuerung &s) {
             s.ansicht = 1;
             s.Combo_suche_in_Spalte = QStringLiteral("Name");
             // View 1 ends at position 7, so the text at position 8 belongs to no column and is
             // ignored.
             s.txt_suchfeld = QStringList {"", "", "", "", "", "", "", "", "x"};
         },
         " WHERE [ID] <> 0" + nach_name,
         {},
         {"-", "1001", "1002", "1003", "1004"},
         "[ID], [KU_STATUS], [Name], [Tel1], [Tel2], [mobil], [Fax], [E_Mail]"},
        {"Sortierung rückwärts",
         [](Kundenlistensteuerung &s) {
             // Wien, Leipzig, Köln, Graz; the ID still follows as second key.
             s.SORTIER_SPALTE = QStringLiteral("Ort");
             s.SORTIER_RICHTUNG = QStringLiteral("rückwärts");
         },
         alle_bedingung() + " ORDER BY [Ort] DESC, [ID]",
         alle_werte("%%"),
         {"1004", "1001", "1002", "1003"}},
        {"Sortierung nach ID",
         [](Kundenlistensteuerung &s) {
             // The column is recognised in lower case and written as the table spells it. No
             // second key is added, since the ID is already unique.
             s.SORTIER_SPALTE = QStringLiteral("id");
             s.SORTIER_RICHTUNG = QStringLiteral("vorwärts");
         },
         alle_bedingung() + " ORDER BY [ID] ASC",
         alle_werte("%%"),
         {"1001", "1002", "1003", "1004"}},
        {"Kartennummer maskiert: Filter und Sortierung sehen nur die Maske",
         [](Kundenlistensteuerung &s) {
             s.ansicht = 4;
             s.Combo_suche_in_Spalte = QStringLiteral("Name");
             // Position 3 of view 4 is the card number. No stored number contains an asterisk, so
             // the three hits show that the filter works on the mask; 1003 (empty) and 1004 (Null)
             // have none.
             s.txt_suchfeld = QStringList {"", "", "", "*"};
             s.SORTIER_SPALTE = QStringLiteral("Kreditkarte_Nr");
             s.SORTIER_RICHTUNG = QStringLiteral("vorwärts");
         },
         " WHERE [ID] <> 0 AND " + karte + like + " ORDER BY " + karte + " ASC, [ID]",
         {"%*%"},
         {"1002", "1001", "-"},
         ansicht4},
        {"Kartennummer: die verdeckten Ziffern finden nichts",
         [](Kundenlistensteuerung &s) {
             s.ansicht = 4;
             s.Combo_suche_in_Spalte = QStringLiteral("Name");
             // These digits begin the card number of 1001. A filter on the stored column would
             // list that customer.
             s.txt_suchfeld = QStringList {"", "", "", "4111"};
         },
         " WHERE [ID] <> 0 AND " + karte + like + nach_name,
         {"%4111%"},
         {},
         ansicht4},
    };

    const schema::Datenbankart art = this->art();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // A new state for each case, so no setting carries over into the next one.
        Kundenlistensteuerung s;
        f.setzen(s);
        const Kundenlistenabfrage q = kundenliste_abfrage(s, art);
        // The condition is checked alone and then inside the full statement, with the same values
        // each time, because other callers use it with a different column selection.
        EXPECT_EQ(lesbar(q.AKT_SUCHE_BEDINGUNG.text()), lesbar(fuer_art(f.bedingung, art)));
        EXPECT_EQ(q.AKT_SUCHE_BEDINGUNG.werte, f.werte);
        EXPECT_EQ(lesbar(q.AKT_SUCHE_SQL.sql),
                  lesbar(fuer_art("SELECT " + f.spalten + " FROM [Kunden]" + f.bedingung, art)));
        EXPECT_EQ(q.AKT_SUCHE_SQL.werte, f.werte);
        EXPECT_EQ(q.listenabfrage, q.AKT_SUCHE_SQL); // no row limit
        // Runs the statement, so a text that matches the expectation but is not accepted by the
        // database fails here.
        EXPECT_EQ(lesbar(this->nummern(q.listenabfrage)), lesbar(f.kunden));
    }
    // All five rows are still there after the search for "'; DROP TABLE Kunden; --": the text
    // reached the database as a bound value, not as part of the statement.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Kunden")),
              QStringLiteral("5"));
}

// Reads the mask from the database, compares it with maskieren, and then asks for the password
// column by each route that takes a column name.
TYPED_TEST(Kundenliste, KartennummernErscheinenNurMaskiertUndDasPasswortNie)
{
    Kundenlistensteuerung s;
    s.ansicht = 4;
    // A named column without a search text lists all five rows, and sorting by ID puts the masks
    // in the order of the inserts.
    s.Combo_suche_in_Spalte = QStringLiteral("Ku_Nr");
    s.SORTIER_SPALTE = QStringLiteral("ID");
    const Kundenlistenabfrage q = kundenliste_abfrage(s, this->art());
    ado::Recordset rs = q.listenabfrage.oeffnen();
    QStringList karten;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant v = rs.Fields(QStringLiteral("Kreditkarte_Nr")).Value();
        // Keeps Null (1004) apart from an empty number (1003), which would otherwise both print as
        // nothing.
        karten << (v.isNull() ? QStringLiteral("Null") : v.toString());
    }
    EXPECT_EQ(lesbar(karten), lesbar(QStringList({"****1234", "****", "", "Null", "****8765"})));

    // The rule the database applies, on single values.
    EXPECT_EQ(maskieren(QStringLiteral("4111 1111 1111 1234")), QVariant("****1234"));
    // The boundary case: with exactly four characters, showing the last four would reveal the
    // whole number.
    EXPECT_EQ(maskieren(QStringLiteral("1234")), QVariant("****"));
    EXPECT_EQ(maskieren(QString()), QVariant(QString()));
    EXPECT_TRUE(maskieren(QVariant()).isNull());

    // The password: no search column, no column of a selection, no sort column.
    EXPECT_FALSE(suchspalten(true, true).contains(QStringLiteral("Login_PW"), Qt::CaseInsensitive));
    // Asked in lower case because column names are accepted in another case too, as the sort by
    // "id" shows.
    EXPECT_FALSE(listenspalte(QStringLiteral("login_pw")));
    // One name that is not allowed rejects the whole selection, even next to a valid one.
    EXPECT_THROW(q.AKT_SUCHE_BEDINGUNG.auswahl({"Name", "Login_PW"}), ado::Error);
    Warnungen warnungen;
    // An unknown sort column is not an error: the list falls back to the name order and logs one
    // line. An unknown search column, in contrast, makes kundenliste_abfrage throw.
    s.SORTIER_SPALTE = QStringLiteral("Login_PW");
    EXPECT_EQ(lesbar(kundenliste_abfrage(s, this->art()).AKT_SUCHE_BEDINGUNG.ordnung),
              lesbar(fuer_art(nach_name, this->art())));
    EXPECT_EQ(lesbar(Warnungen::zeilen()),
              lesbar(QStringList {"Kundenliste: die Sortierspalte Login_PW gibt es in der "
                                  "Kundenliste nicht; sortiert wird nach Name"}));
}

// A selection in erweiterte_suche replaces the search area's own condition, but not the columns of
// the view.
TYPED_TEST(Kundenliste, UebergebeneAuswahlIstDasGelisteteUndGibtDieIds)
{
    // Another window hands over customer 2: the view's columns, and the list's selection and IDs
    // are that customer's, not what the search area would give.
    Kundenlistensteuerung s;
    // On its own this text would find customers 2 and 3, so a single hit below shows that it was
    // not used.
    s.txt_Suchstring = QStringLiteral("markt");
    s.ansicht = 4;
    s.erweiterte_suche = kunde_nach_id(2, this->art());
    const Kundenlistenabfrage q = kundenliste_abfrage(s, this->art());
    EXPECT_EQ(
        lesbar(q.AKT_SUCHE_SQL.sql),
        lesbar(fuer_art("SELECT " + ansicht4 + " FROM [Kunden] WHERE [ID] = ?", this->art())));
    EXPECT_EQ(q.AKT_SUCHE_BEDINGUNG, *s.erweiterte_suche);
    ado::Recordset liste = q.listenabfrage.oeffnen();
    EXPECT_EQ(gelistete_ids(liste), QVector<qint64>({2}));

    // The listed IDs, run again for a command on the list, in the name order.
    s.erweiterte_suche.reset();
    // With the selection gone the search text counts again. It finds "Am Markt 2" and "Marktplatz
    // 3" although view 4 does not show the street, because the search covers columns of the table
    // and not just those displayed.
    const QVector<qint64> ids =
        gelistete_ids(kundenliste_abfrage(s, this->art()).listenabfrage.oeffnen());
    EXPECT_EQ(ids, QVector<qint64>({2, 3}));
    // One placeholder per ID; the order comes from the name, not from the order of the IDs passed
    // in.
    const Abfrage wieder = kunden_nach_ids(ids, this->art()).auswahl({"ID", "Name"});
    EXPECT_EQ(lesbar(wieder.sql),
              lesbar(fuer_art("SELECT [ID], [Name] FROM [Kunden] WHERE [ID] IN (?, ?) ORDER BY "
                              "[Name], [ID]",
                              this->art())));
    EXPECT_EQ(lesbar(this->nummern(wieder)), lesbar(QStringList({"1002", "1003"})));
    // An empty list of IDs must still give a statement that runs, and it returns no row. An empty
    // IN () would be a syntax error.
    EXPECT_TRUE(this->nummern(kunden_nach_ids({}, this->art()).auswahl({"ID"})).isEmpty());

    // A selection built for the other kind is refused, never sent.
    const schema::Datenbankart andere = this->art() == schema::Datenbankart::MySQL
        ? schema::Datenbankart::Access
        : schema::Datenbankart::MySQL;
    // Building the selection for the other kind succeeds; the refusal comes when it is combined
    // with a list of this kind.
    s.erweiterte_suche = kunde_nach_id(2, andere);
    EXPECT_THROW(kundenliste_abfrage(s, this->art()), ado::Error);
}

// The limit applies to listenabfrage alone; AKT_SUCHE_SQL stays the full search.
TYPED_TEST(Kundenliste, ZeilenlimitNachDatenbankart)
{
    Kundenlistensteuerung s;
    s.zeilenlimit = 2;
    const Kundenlistenabfrage q = kundenliste_abfrage(s, this->art());
    const QString ohne = "SELECT " + ansicht0 + " FROM [Kunden]" + alle_bedingung() + nach_name;
    EXPECT_EQ(lesbar(q.AKT_SUCHE_SQL.sql), lesbar(fuer_art(ohne, this->art())));
    // MySQL takes the limit at the end, Access right after SELECT. The replacement works on a copy
    // because QString::replace changes its object, and ohne is const.
    const QString mit = this->art() == schema::Datenbankart::MySQL
        ? ohne + " LIMIT 2"
        : QString(ohne).replace("SELECT ", "SELECT TOP 2 ");
    EXPECT_EQ(lesbar(q.listenabfrage.sql), lesbar(fuer_art(mit, this->art())));
    // Access's TOP also returns rows that tie with the last one. The ID at the end of the sort
    // order rules out ties, so exactly two rows come back.
    EXPECT_EQ(lesbar(this->nummern(q.listenabfrage)), lesbar(QStringList({"1001", "1002"})));
}

TEST(KundenlisteOhneDatenbank, AnsichtenSpaltenUndBreiten)
{
    // What one view should deliver; the three columns every view starts with are added in the
    // loop.
    struct Erwartet
    {
        // Position of the last column, counted from 0: three leading columns plus ten of its own
        // make 13, so view 0 has 12.
        int letzte;
        QStringList spalten; // after ID, KU_STATUS, Name
        QVector<int> breiten;
    };
    // The position in this array is the number of the view, and the loop below indexes it up to
    // anzahl_ansichten. A new view needs an entry here.
    const Erwartet ansichten[] = {
        {12,
         {"Ku_NR", "Anrede", "Name", "Name2", "Name_Spez_Name", "Strasse", "PLZ", "Ort",
          "Bundesland", "Land"},
         {900, 600, 1300, 1300, 1300, 1000, 800, 1800, 1500, 1200}},
        {7, {"Tel1", "Tel2", "mobil", "Fax", "E_Mail"}, {1600, 1600, 1600, 1600, 4000}},
        {6,
         {"Kunde_seit_Dat", "Kunde_Info1", "Kunde_Info2", "Kunde_Info3"},
         {1300, 2700, 2700, 2700}},
        {16,
         {"Anrede_Liefer_Adr", "Name_Liefer_Adr", "Name2_Liefer_Adr", "Name_Liefer_Adr_Spez_Name",
          "Strasse_Liefer_Adr", "PLZ_Liefer_Adr", "Ort_Liefer_Adr", "Tel1_Liefer_Adr",
          "Tel2_Liefer_Adr", "mobil_Liefer_Adr", "Fax_Liefer_Adr", "E_Mail_Liefer_Adr",
          "Bundesland_Liefer_Adr", "Land_Liefer_Adr"},
         {1300, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, 1200, -1, -1}},
        {11,
         {"Kreditkarte_Nr", "Kreditkarte_Institut", "Kreditkarte_gueltig_bis", "Kreditkarte_Limit",
          "Kreditkarte_Inhaber", "Bankname", "KTO", "BLZ", "Kto_Inhaber"},
         QVector<int>(9, 1200)},
    };
    for (int a = 0; a < anzahl_ansichten; ++a) {
        SCOPED_TRACE(a);
        const Erwartet &e = ansichten[a];
        EXPECT_EQ(letzte_spalte(a), e.letzte);
        EXPECT_EQ(lesbar(ansicht_spalten(a)),
                  lesbar(QStringList({"ID", "KU_STATUS", "Name"}) + e.spalten));
        QVector<int> breiten;
        for (const Ansichtsspalte &s : ansicht(a))
            breiten << s.breite;
        // The three leading columns have width 0 in every view.
        EXPECT_EQ(breiten, QVector<int>({0, 0, 0}) + e.breiten);
        // Every column is one Kunden has.
        for (const QString &spalte : ansicht_spalten(a))
            EXPECT_EQ(listenspalte(spalte), spalte);
    }
    // Views are numbered 0 to 4; the next number throws instead of giving an empty view.
    EXPECT_THROW(ansicht(5), std::out_of_range);
    EXPECT_EQ(suchspalten().size(), 14);
    EXPECT_EQ(suchspalten(true, false).size(), 22); // the online columns without the password
    // The first flag adds eight columns to the fourteen, the second another six on top.
    EXPECT_EQ(suchspalten(true, true).size(), 28);
}

// A setting that cannot become a valid query must throw and log exactly one line, rather than list
// something else.
TEST(KundenlisteOhneDatenbank, UnmoeglicheAbfragenWerdenVerweigert)
{
    struct Verweigert
    {
        std::function<void(Kundenlistensteuerung &)> setzen;
        QString protokoll;
    };
    const QVector<Verweigert> faelle = {
        {[](Kundenlistensteuerung &s) {
             // The ID is bound as a number, so the whole text has to be one. Spaces around it are
             // allowed, as the case " 2 " above shows.
             s.Combo_suche_in_Spalte = QStringLiteral("ID");
             s.txt_Suchstring = QStringLiteral("12a");
         },
         "Kundenliste: keine Abfrage - die Suche nach ID braucht eine ganze Zahl, nicht \"12a\""},
        {[](Kundenlistensteuerung &s) {
             s.Combo_suche_in_Spalte = QStringLiteral("ID");
             // Begins with a valid number; reading only the leading digits would quietly search
             // for ID 1.
             s.txt_Suchstring = QStringLiteral("1 OR 1=1");
         },
         "Kundenliste: keine Abfrage - die Suche nach ID braucht eine ganze Zahl, nicht \"1 OR "
         "1=1\""},
        {[](Kundenlistensteuerung &s) {
             s.Combo_suche_in_Spalte = QStringLiteral("Login_PW");
             s.txt_Suchstring = QStringLiteral("geheim");
         },
         "Kundenliste: keine Abfrage - Combo_suche_in_Spalte enthält die unbekannte Spalte "
         "\"Login_PW\""},
        {[](Kundenlistensteuerung &s) {
             // There is no search text here: the column name is checked even when it would not be
             // needed for a comparison.
             s.Combo_suche_in_Spalte = QStringLiteral("Kreditkarte_Nr");
         },
         "Kundenliste: keine Abfrage - Combo_suche_in_Spalte enthält die unbekannte Spalte "
         "\"Kreditkarte_Nr\""},
        {[](Kundenlistensteuerung &s) {
             // A column name cannot be bound as a value and becomes part of the statement's text,
             // so only known names are accepted.
             s.Combo_suche_in_Spalte = QStringLiteral("Name; DROP TABLE Kunden");
         },
         "Kundenliste: keine Abfrage - Combo_suche_in_Spalte enthält die unbekannte Spalte "
         "\"Name; DROP TABLE Kunden\""},
        {[](Kundenlistensteuerung &s) { s.Combo_suche_nach_Datum = QStringLiteral("Name"); },
         "Kundenliste: keine Abfrage - Combo_suche_nach_Datum enthält die unbekannte Spalte "
         "\"Name\""},
    };
    for (const Verweigert &f : faelle) {
        SCOPED_TRACE(f.protokoll.toStdString());
        // Created anew for each case and before the query, so the check below sees only this
        // case's line.
        Warnungen warnungen;
        Kundenlistensteuerung s;
        f.setzen(s);
        try {
            kundenliste_abfrage(s, schema::Datenbankart::Access);
            // Reached only when nothing was thrown. A plain EXPECT_THROW would not do here,
            // because the error number is checked as well.
            ADD_FAILURE() << "keine Ausnahme";
        } catch (const ado::Error &e) {
            EXPECT_EQ(e.number, ado::hr::ErrorsInCommand);
        }
        EXPECT_EQ(lesbar(Warnungen::zeilen()), lesbar(QStringList {f.protokoll}));
    }
}

// The direction lives in the state and not with the column, so each valid click flips it,
// whichever column is hit.
TEST(KundenlisteOhneDatenbank, KopfklickWechseltDieRichtungBeiJedemKlick)
{
    const QStringList spalten = ansicht_spalten(0);
    Kundenlistensteuerung s;
    // Position 10 in view 0 is Ort. The first click on a new state sorts forwards.
    kopfklick(s, spalten, 10);
    EXPECT_EQ(s.SORTIER_SPALTE, QStringLiteral("Ort"));
    EXPECT_EQ(s.SORTIER_RICHTUNG, QStringLiteral("vorwärts"));
    kopfklick(s, spalten, 3); // another column: the direction still flips
    EXPECT_EQ(s.SORTIER_SPALTE, QStringLiteral("Ku_NR"));
    EXPECT_EQ(s.SORTIER_RICHTUNG, QStringLiteral("rückwärts"));
    // 13 is one past the last position. The click changes neither column nor direction, so the
    // next valid one flips from "rückwärts" to "vorwärts".
    kopfklick(s, spalten, 13); // no such column
    EXPECT_EQ(s.SORTIER_SPALTE, QStringLiteral("Ku_NR"));
    EXPECT_EQ(s.SORTIER_RICHTUNG, QStringLiteral("rückwärts"));
    kopfklick(s, spalten, 3);
    EXPECT_EQ(s.SORTIER_RICHTUNG, QStringLiteral("vorwärts"));
}

} // namespace
