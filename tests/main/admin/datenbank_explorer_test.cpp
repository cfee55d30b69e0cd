/*
 * Checks the table explorer at two levels. Plain tests feed case tables to the functions that turn
 * typed text into a column value and build the SELECT with its bound values, using a column
 * listing made by hand. Typed tests then drive the window on a small test database, once for each
 * kind of database, and compare the grid, the status text and the stored rows, some also the audit
 * lines. The fixture fixes the clock and resets the explorer's environment hooks before and after
 * a test, because both are shared state outside the window. Dialogs are scripted before the action
 * that raises them.
 */
#include "main/admin/datenbank_explorer.h"
#include "main/admin/tabellen_explorer.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/text/currency.h"
#include "tests/main/admin/eingriffe_test.h"
#include "tests/main/core/datenbank_arten.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace datenbank_explorer_test {

using tabellen_explorer::Explorer;

// Three outcomes are kept apart: a value, a null value and a refusal with a message. An emptied
// number field gives null, while an emptied text field gives an empty string, and blanks around a
// number are ignored, so " 12 " becomes 12.
TEST(TabellenExplorer, ZellwertNachSpaltentyp)
{
    // The column type reaches the conversion as a plain int, so the ado constants are turned into
    // ints once here and the case table below stays readable.
    const int text = ado::adWChar;
    const int ganz = int(ado::DataType::Integer);
    const int geld = int(ado::DataType::Currency);
    const int zahl = int(ado::DataType::Double);
    const int datum = int(ado::DataType::DBTimeStamp);
    const int ja_nein = int(ado::DataType::Boolean);
    // Numbers follow German notation: in "1.234,5" the dot groups thousands and the comma starts
    // the decimals, giving 1234.5, which is 12345000 ten-thousandths. A date without a time is
    // expected as QDate, one with a time as QDateTime.
    const struct
    {
        int typ;
        const char *text;
        QVariant wert; // invalid: refused
        // Compared for refused rows only; accepted rows leave it empty and do not check the
        // message.
        QString meldung;
    } faelle[] = {
        {text, "Regal 'A'", QStringLiteral("Regal 'A'"), {}},
        {text, "", QString(""), {}},
        {ganz, " 12 ", qint64(12), {}},
        {ganz, "", QVariant(QMetaType::fromType<std::nullptr_t>()), {}},
        {ganz,
         "abc",
         {},
         "Im Feld \"Nr\" steht \"abc\". Das ist keine Zahl. Bitte geben Sie dort eine Zahl wie "
         "12,5 oder 1.234,50 ein."},
        {ganz,
         "12,5",
         {},
         "Im Feld \"Nr\" steht \"12,5\". Bitte geben Sie dort eine ganze Zahl wie "
         "12 ein."},
        {geld, "1.234,5", text::Currency::fromTenThousandths(12345000).toVariant(), {}},
        {geld,
         "12abc",
         {},
         "Im Feld \"Nr\" steht \"12abc\". Das ist keine Zahl. Bitte geben Sie dort eine Zahl wie "
         "12,5 oder 1.234,50 ein."},
        {zahl, "0,25", 0.25, {}},
        {datum, "24.12.2024", QDate(2024, 12, 24), {}},
        {datum, "24.12.2024 13:45", QDateTime(QDate(2024, 12, 24), QTime(13, 45)), {}},
        {datum,
         "31.02.2024",
         {},
         "Im Feld \"Nr\" steht \"31.02.2024\". Das ist kein gültiges Datum. Bitte geben Sie ein "
         "Datum wie 24.12.1970 ein oder lassen Sie das Feld leer."},
        {ja_nein, "Wahr", true, {}},
        {ja_nein, "nein", false, {}},
        {ja_nein,
         "vielleicht",
         {},
         "Im Feld \"Nr\" steht \"vielleicht\". Bitte geben Sie dort Wahr oder Falsch ein."},
    };
    // A new case needs no code here, only a row: whether it counts as accepted or refused follows
    // from the validity of its expected value.
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.text);
        QString meldung;
        // The field name is handed in only to appear in the message, which is why the refusals
        // above quote "Nr" for each type.
        const auto wert = tabellen_explorer::wert_fuer_spalte(f.typ, QStringLiteral("Nr"),
                                                              QString::fromUtf8(f.text), &meldung);
        // A null expectation carries the type nullptr_t and is therefore still valid, so it does
        // not end up in this branch. The continue keeps refused rows away from the lines below,
        // which dereference the result.
        if (!f.wert.isValid()) {
            EXPECT_FALSE(wert.has_value());
            EXPECT_EQ(meldung, f.meldung);
            continue;
        }
        // ASSERT rather than EXPECT, since dereferencing an empty optional would be undefined. It
        // leaves the whole test, so the rows after a failing one are not run.
        ASSERT_TRUE(wert.has_value()) << meldung.toStdString();
        EXPECT_EQ(wert->isNull(), f.wert.isNull());
        if (!f.wert.isNull()) {
            // The type is compared on its own because QVariant compares numbers by value: an int
            // 12 would equal the expected qint64(12) and a wrong type would go unnoticed.
            EXPECT_EQ(wert->metaType(), f.wert.metaType());
            EXPECT_EQ(*wert, f.wert);
        }
    }
}

// Table, sort and search columns reach the statement only as the listing spells them; terms
// are bound and match only themselves; the second term counts only with the first.
TEST(TabellenExplorer, AbfrageNurMitGelistetenNamen)
{
    // A listing filled by hand lets the query be checked without reading columns from a database.
    // Its spelling is what must appear in the statement: "lagerorte" and "hauptlager" in the cases
    // come out as "Lagerorte" and "Hauptlager".
    Public::Spaltenverzeichnis verzeichnis;
    verzeichnis.hinzufuegen(QStringLiteral("Lagerorte"),
                            {QStringLiteral("ID"), QStringLiteral("Lagerort"),
                             QStringLiteral("Hauptlager"), QStringLiteral("timestamp1")});
    // Each search term is followed by its own column: suche with spalte, suche2 with spalte2. The
    // sort direction is not set, so the cases also pin the default, which is descending.
    const auto ansicht = [](const char *tabelle, const char *sortierung, const char *suche,
                            const char *spalte, const char *suche2, const char *spalte2) {
        tabellen_explorer::Ansicht a;
        a.tabelle = QString::fromUtf8(tabelle);
        a.sortierung = QString::fromUtf8(sortierung);
        a.suche = QString::fromUtf8(suche);
        a.spalte = QString::fromUtf8(spalte);
        a.suche2 = QString::fromUtf8(suche2);
        a.spalte2 = QString::fromUtf8(spalte2);
        return a;
    };
    // The expectation comes from the same message function, so the case pins which name and which
    // table are reported and leaves the wording free to change.
    const QString unbekannt_sortierung = Public::unbekanntes_feld_meldung(
        QStringLiteral("Lagerort; DROP TABLE Lagerorte"), {QStringLiteral("Lagerorte")});
    // An empty sort column falls back to timestamp1. In a search term "!" is put before each of %,
    // _ and ! itself, then the whole is wrapped in %: "50%_a!" becomes "%50!%!_a!!%", so the typed
    // wildcards match only themselves.
    const struct
    {
        tabellen_explorer::Ansicht ansicht;
        QString sql;
        // Must stand in the order of the question marks in sql, because binding goes by position.
        QVariantList werte;
        QString meldung;
    } faelle[] = {
        {ansicht("lagerorte", "", "", "", "", ""),
         "SELECT * FROM Lagerorte where id > 0 ORDER BY timestamp1 DESC",
         {},
         {}},
        {ansicht("Lagerorte", "lagerort", "50%_a!", "hauptlager", "x", "Lagerort"),
         "SELECT * FROM Lagerorte where id > 0 AND Lagerorte.Hauptlager LIKE ? ESCAPE '!' AND "
         "Lagerorte.Lagerort LIKE ? ESCAPE '!' ORDER BY Lagerort DESC",
         {QStringLiteral("%50!%!_a!!%"), QStringLiteral("%x%")},
         {}},
        // A second term alone and a term without a column do nothing.
        {ansicht("Lagerorte", "ID", "", "Lagerort", "x", "Lagerort"),
         "SELECT * FROM Lagerorte where id > 0 ORDER BY ID DESC",
         {},
         {}},
        {ansicht("Lagerorte", "ID", "x", "", "", ""),
         "SELECT * FROM Lagerorte where id > 0 ORDER BY ID DESC",
         {},
         {}},
        {ansicht("Lagerorte; DROP TABLE Lagerorte", "", "", "", "", ""),
         {},
         {},
         tabellen_explorer::tabelle_unbekannt_meldung(
             QStringLiteral("Lagerorte; DROP TABLE Lagerorte"))},
        {ansicht("Lagerorte", "Lagerort; DROP TABLE Lagerorte", "", "", "", ""),
         {},
         {},
         unbekannt_sortierung},
        {ansicht("Lagerorte", "ID", "x", "Lagerort) OR (1=1", "", ""),
         {},
         {},
         Public::unbekanntes_feld_meldung(QStringLiteral("Lagerort) OR (1=1"),
                                          {QStringLiteral("Lagerorte")})},
    };
    for (const auto &f : faelle) {
        // The trace names table and sort column only, so two cases that share both can be told
        // apart just by the compared values.
        SCOPED_TRACE(f.ansicht.tabelle.toStdString() + " / " + f.ansicht.sortierung.toStdString());
        const tabellen_explorer::Abfrage a =
            tabellen_explorer::abfrage_bauen(verzeichnis, f.ansicht);
        // All three parts are compared for each case: a refusal must also come with an empty
        // statement and no values, and an accepted query with an empty message.
        EXPECT_EQ(a.sql, f.sql);
        EXPECT_EQ(a.werte, f.werte);
        EXPECT_EQ(a.meldung, f.meldung);
    }
    // A row filter comes first, bound; a filter column the table lacks refuses the query.
    const tabellen_explorer::Abfrage gefiltert = tabellen_explorer::abfrage_bauen(
        verzeichnis, ansicht("Lagerorte", "", "x", "Lagerort", "", ""),
        {QStringLiteral("hauptlager"), QStringLiteral("Lager 1' OR '1'='1")});
    // The filter is an exact comparison and the search a LIKE, so the filter value is bound as it
    // is, without wildcards or escaping. Its quotes never touch the statement text.
    EXPECT_EQ(gefiltert.sql,
              QStringLiteral("SELECT * FROM Lagerorte where id > 0 AND Lagerorte.Hauptlager = ? "
                             "AND Lagerorte.Lagerort LIKE ? ESCAPE '!' ORDER BY timestamp1 DESC"));
    // The filter value leads the list because its question mark comes before the one of the search
    // term.
    EXPECT_EQ(gefiltert.werte,
              (QVariantList {QStringLiteral("Lager 1' OR '1'='1"), QStringLiteral("%x%")}));
    // Ku_ID is not among the columns listed for Lagerorte. Dropping such a filter silently would
    // show all rows, so the whole query has to be refused.
    const tabellen_explorer::Abfrage ohne_spalte = tabellen_explorer::abfrage_bauen(
        verzeichnis, ansicht("Lagerorte", "", "", "", "", ""), {QStringLiteral("Ku_ID"), 1});
    EXPECT_EQ(ohne_spalte.sql, QString());
    EXPECT_EQ(
        ohne_spalte.meldung,
        Public::unbekanntes_feld_meldung(QStringLiteral("Ku_ID"), {QStringLiteral("Lagerorte")}));

    // Ascending when "aufsteigend" is chosen.
    tabellen_explorer::Ansicht auf = ansicht("Lagerorte", "Lagerort", "", "", "", "");
    // Only the direction changes; the sort column still goes through the listing.
    auf.absteigend = false;
    EXPECT_EQ(tabellen_explorer::abfrage_bauen(verzeichnis, auf).sql,
              QStringLiteral("SELECT * FROM Lagerorte where id > 0 ORDER BY Lagerort ASC"));
}

// Fixture for the window tests, built for one kind of database at a time. The base class depends
// on the template parameter, so its members must be reached through this->; without it the
// compiler would not look them up there.
template<typename Art> class ExplorerFenster : public ArtTestdatenbank<Art>
{
protected:
    // The tests rely on the insertion order, which decides the automatic IDs, and on the
    // timestamps, which decide the grid order. Changing either here shifts the expected rows and
    // audit lines below.
    void daten_anlegen() override
    {
        // The columns cover the kinds of cell the tests type into: text, a whole number, and the
        // ID and timestamp1 that must stay locked.
        this->anlegen(QStringLiteral("CREATE TABLE Lagerorte (ID AUTOINCREMENT, Lagerort "
                                     "Text(50), Hauptlager Text(50), Nr INTEGER, timestamp1 "
                                     "DateTime)"));
        this->anlegen(QStringLiteral("CREATE TABLE language_global (ID AUTOINCREMENT, Formular "
                                     "Text(50), Bezeichnung_de Text(100), timestamp1 DateTime)"));
        const QStringList spalten = {QStringLiteral("Lagerort"), QStringLiteral("Hauptlager"),
                                     QStringLiteral("Nr"), QStringLiteral("timestamp1")};
        this->zeile_einfuegen(QStringLiteral("Lagerorte"), spalten,
                              {QStringLiteral("Regal 1"), QStringLiteral("Lager 1"), 1,
                               QDateTime(QDate(2024, 1, 1), QTime(8, 0))});
        // Inserted second, so its ID is 2, but its timestamp is the later one, so it is grid row 0
        // under the default descending sort. Grid row and ID differ on purpose-built data like
        // this, which lets a mix-up show.
        this->zeile_einfuegen(QStringLiteral("Lagerorte"), spalten,
                              {QStringLiteral("Keller"), QStringLiteral("Lager 2"), 2,
                               QDateTime(QDate(2024, 1, 2), QTime(8, 0))});
        this->zeile_einfuegen(QStringLiteral("language_global"),
                              {QStringLiteral("Formular"), QStringLiteral("Bezeichnung_de"),
                               QStringLiteral("timestamp1")},
                              {QStringLiteral("Kasse"), QStringLiteral("Kasse"),
                               QDateTime(QDate(2024, 1, 1), QTime(8, 0))});
        this->anlegen(QStringLiteral("CREATE TABLE Kunden_Ansprechpartner (ID AUTOINCREMENT, Ku_ID "
                                     "Integer, Name Text(30), timestamp1 DateTime)"));
        const QStringList ap = {QStringLiteral("Ku_ID"), QStringLiteral("Name"),
                                QStringLiteral("timestamp1")};
        // Gives each contact its own timestamp, one minute apart, so that the descending order is
        // unambiguous.
        int minute = 0;
        // The two customers alternate, so their IDs interleave: customer 1 gets the first and
        // third row, customer 2 the second and fourth. Customer 1's rows are stamped 8:00 and
        // 8:02, so the third row is shown above the first.
        for (const auto &[kunde, name] : {std::pair {1, "Anna"}, std::pair {2, "Clara"},
                                          std::pair {1, "Bert"}, std::pair {2, "Dora"}})
            this->zeile_einfuegen(
                QStringLiteral("Kunden_Ansprechpartner"), ap,
                {kunde, QString::fromUtf8(name), QDateTime(QDate(2024, 1, 1), QTime(8, minute++))});
        // The audit table has to exist before the window writes, since changes leave a line there
        // and several tests read it back.
        eingriffe_test::tabelle_anlegen();
        // The audit lines contain the time, so it must stand still for the tests to compare them
        // as whole text.
        uhr::setzen([] { return QDateTime(QDate(2026, 3, 2), QTime(9, 30, 0)); });
        // Starts from the default hooks; a test that needs its own checks sets them afterwards,
        // before it opens the window.
        tabellen_explorer::umgebung() = {};
    }

    // Undoes what outlives the test body. None of the tests unloads the window itself, so that
    // happens here, ahead of the base class's own teardown.
    void TearDown() override
    {
        uhr::setzen({});
        if (forms::isInstanceLoaded<datenbank_explorer>())
            forms::instance<datenbank_explorer>()->Unload();
        // The hook for rights set in SqlBoxJeModus refers to local variables of that test, so it
        // must not stay installed for the next one.
        tabellen_explorer::umgebung() = {};
        ArtTestdatenbank<Art>::TearDown();
    }

    // Asks the database directly, so a test sees what was stored and not merely what the grid
    // shows.
    static QString wert(const QString &sql) { return Public::Datenbank_Abfrage(sql); }

    // The column of that name in the grid.
    static int spalte(datenbank_explorer *f, const char *name)
    {
        const QAbstractItemModel *m = f->grdDataGrid->model();
        // Upper and lower case are ignored, so the tests do not depend on how the database spells
        // a column name in the header.
        for (int i = 0; i < m->columnCount(); ++i)
            if (m->headerData(i, Qt::Horizontal)
                    .toString()
                    .compare(QLatin1String(name), Qt::CaseInsensitive)
                == 0)
                return i;
        // ADD_FAILURE marks the test as failed but does not leave it; the caller goes on with -1.
        ADD_FAILURE() << name;
        return -1;
    }

    // Makes the cell current (as a click would) and types the text into it.
    static bool tippen(datenbank_explorer *f, int zeile, const char *name, const QString &text)
    {
        const QModelIndex zelle = f->grdDataGrid->model()->index(zeile, spalte(f, name));
        // Has to come before AllowUpdate is asked, because whether editing is allowed depends on
        // the current column, and the status text about that column is set along the way.
        f->grdDataGrid->setCurrentIndex(zelle);
        // A false result has two possible causes: the column is locked, or the model refused the
        // text. Tests that care which one tell them apart by the status text or by a scripted
        // message.
        if (!f->grdDataGrid->AllowUpdate())
            return false;
        return f->grdDataGrid->model()->setData(zelle, text);
    }
};

// Runs each TYPED_TEST below once per entry of Datenbankarten, with Artname supplying the readable
// names.
TYPED_TEST_SUITE(ExplorerFenster, Datenbankarten, Artname);

// A handed-over table: no SQL box, no support entry, no emptying or dropping; cells are saved
// bound by their column's type, ID and timestamp1 stay, letters in a number column are refused
// with a German message, and a row can be deleted. Each change leaves its audit line first.
TYPED_TEST(ExplorerFenster, UebergabeLagerorteBearbeiten)
{
    // Passing a table name is what puts the window into hand-over mode; the checks up to the row
    // count pin which controls that leaves usable.
    datenbank_explorer *f = datenbank_explorer::oeffnen(QStringLiteral("Lagerorte"));
    EXPECT_FALSE(f->Combo_Tabelle->isEnabled());
    EXPECT_EQ(f->Combo_Tabelle->currentText(), QStringLiteral("Lagerorte"));
    EXPECT_FALSE(f->Picture_DO_SQL->isVisible());
    EXPECT_FALSE(f->cmd_support_active->isVisible());
    EXPECT_TRUE(f->DS_loeschen->isVisible());
    EXPECT_FALSE(f->tab_leeren->isVisible());
    EXPECT_FALSE(f->tab_loeschen->isVisible());
    EXPECT_TRUE(f->tab_NEU_DS->isVisible());
    ASSERT_EQ(f->DS_GSAMT->text(), QStringLiteral("2"));
    // Not even when called without the buttons: no question, nothing gone.
    EXPECT_FALSE(f->explorer().uebergabe().isEmpty());
    // Calls the handlers directly, as the hidden buttons cannot be clicked. The refusal must
    // therefore sit in the handlers themselves and not depend on visibility.
    f->tab_leeren_Click();
    f->tab_loeschen_Click();
    EXPECT_EQ(this->wert(QStringLiteral("select count(*) from Lagerorte")), QStringLiteral("2"));
    // Newest first: row 0 is "Keller".
    EXPECT_EQ(f->grdDataGrid->model()->index(0, this->spalte(f, "Lagerort")).data().toString(),
              QStringLiteral("Keller"));

    // Even a statement naming the table runs not from a window that hands one over.
    EXPECT_EQ(f->explorer().uebergabe(), QStringLiteral("Lagerorte"));
    f->txt_SQL_DO->setText(QStringLiteral("DELETE FROM Lagerorte"));
    f->cmd_SQL_DO_Click();
    EXPECT_EQ(this->wert(QStringLiteral("select count(*) from Lagerorte")), QStringLiteral("2"));

    // The quotes in the text would break a statement put together from strings; the later lookup
    // finds them stored unchanged.
    EXPECT_TRUE(this->tippen(f, 0, "Lagerort", QStringLiteral("Keller 'hinten'")));
    EXPECT_EQ(f->lbl_STATUS->text(),
              QStringLiteral("In der Spalte Lagerort können Änderungen vorgenommen werden"));
    EXPECT_TRUE(this->tippen(f, 0, "Nr", QStringLiteral("12")));
    {
        // Lives in its own block so that these scripted dialogs are gone before the next set is
        // created further down.
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("Im Feld \"Nr\" steht \"zwölf\". Das ist keine "
                                             "Zahl. Bitte geben Sie dort eine Zahl wie 12,5 oder "
                                             "1.234,50 ein."),
                              forms::vbOK, QStringLiteral("Datenbank Explorer"));
        EXPECT_FALSE(this->tippen(f, 0, "Nr", QStringLiteral("zwölf")));
        EXPECT_TRUE(dialoge.verify());
    }
    // Looking the row up by Nr = 12 checks two things at once: the number was stored, and the
    // refused word after it did not overwrite it.
    EXPECT_EQ(this->wert(QStringLiteral("select Lagerort from Lagerorte where Nr = 12")),
              QStringLiteral("Keller 'hinten'"));
    for (const char *geschuetzt : {"ID", "timestamp1"}) {
        EXPECT_FALSE(this->tippen(f, 0, geschuetzt, QStringLiteral("99"))) << geschuetzt;
        // The expected name is read from the grid header, so the check holds however the database
        // spells the column.
        EXPECT_EQ(f->lbl_STATUS->text(),
                  QStringLiteral("In der Spalte ")
                      + f->grdDataGrid->model()
                            ->headerData(this->spalte(f, geschuetzt), Qt::Horizontal)
                            .toString()
                      + QStringLiteral(" dürfen KEINE Änderungen "
                                       "vorgenommen werden!"));
    }

    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Soll der aktuelle Datensatz gelöscht werden?"),
                          forms::vbYes, {});
    // Deleting acts on the row of the current cell. Row 1 is the older entry, so the edited one
    // must be left over.
    f->grdDataGrid->setCurrentIndex(f->grdDataGrid->model()->index(1, 1));
    f->DS_loeschen->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(this->wert(QStringLiteral("select Lagerort from Lagerorte")),
              QStringLiteral("Keller 'hinten'"));
    EXPECT_EQ(f->DS_GSAMT->text(), QStringLiteral("1"));
    // The table as the server lists it.
    const QString vorne = QStringLiteral("0||KASSE_1|2026-03-02T09:30:00|Datenbank-Explorer: ")
        + f->explorer().tabelle();
    // The number after "Zeile" is the row's ID, not its place in the grid: the edits in grid row 0
    // are logged as 2 and the deletion in grid row 1 as 1. There are just three lines, so the
    // refused texts, the locked columns and the ignored statement left none.
    EXPECT_EQ(eingriffe_test::zeilen(),
              ((QStringList {vorne + QStringLiteral(", Spalte Lagerort der Zeile 2 geändert|1"),
                             vorne + QStringLiteral(", Spalte Nr der Zeile 2 geändert|1"),
                             vorne + QStringLiteral(", Zeile 1 gelöscht|1")}))
                  .join(QLatin1Char('\n'))
                  .toStdString());
}

// "Neu" in a handed-over table adds an empty row at once, whose cells are then typed into: a new
// store with its first location, made where stores are looked after.
TYPED_TEST(ExplorerFenster, UebergebeneTabelleBekommtNeueLeereZeile)
{
    datenbank_explorer *f = datenbank_explorer::oeffnen(QStringLiteral("Lagerorte"));
    ASSERT_TRUE(f->tab_NEU_DS->isVisible());
    f->tab_NEU_DS->click();
    ASSERT_EQ(f->DS_GSAMT->text(), QStringLiteral("3"));
    // The box stays empty: the row is added directly and no INSERT is prepared there for the user
    // to run.
    EXPECT_EQ(f->txt_SQL_DO->text(), QString());
    int neu = -1;
    const int lagerort = this->spalte(f, "Lagerort");
    // The new row's place is not assumed. It is found by its empty Lagerort, which works because
    // both rows of the fixture have one filled in.
    for (int z = 0; z < f->grdDataGrid->model()->rowCount(); ++z)
        if (f->grdDataGrid->model()->index(z, lagerort).data().toString().isEmpty())
            neu = z;
    ASSERT_GE(neu, 0);
    // Lagerort is typed second using the same row number, so saving the first cell must not move
    // the row.
    EXPECT_TRUE(this->tippen(f, neu, "Hauptlager", QStringLiteral("Laden")));
    EXPECT_TRUE(this->tippen(f, neu, "Lagerort", QStringLiteral("Theke")));
    // Finding one cell through the other shows that both edits landed in the same row; the count
    // below shows that typing added no further one.
    EXPECT_EQ(this->wert(QStringLiteral("select Lagerort from Lagerorte where Hauptlager = "
                                        "'Laden'")),
              QStringLiteral("Theke"));
    EXPECT_EQ(this->wert(QStringLiteral("select count(*) from Lagerorte")), QStringLiteral("3"));
}

// Whole database: SELECTs for everyone, with a read-only result; other statements only in
// support mode (the support word), whatever rights the operator holds, else the message and
// nothing runs. In support mode each statement leaves its audit line first; one naming the audit
// table is refused.
TYPED_TEST(ExplorerFenster, SqlBoxJeModus)
{
    // Collects the rights the window asks for. The list must still be empty after both refusals,
    // which proves that an operator's rights play no part in the decision.
    QStringList gefragte_rechte;
    bool recht = false;
    tabellen_explorer::umgebung().recht_pruefen = [&](const QString &r) {
        gefragte_rechte << r;
        return recht;
    };
    // Stands in for the real check of the support word. The comparison is case-sensitive, which
    // the test uses later to give a wrong word.
    tabellen_explorer::umgebung().support_pruefen = [](const QString &w) {
        return w == QLatin1String("Abcd123");
    };
    datenbank_explorer *f = datenbank_explorer::oeffnen({});
    EXPECT_TRUE(f->Combo_Tabelle->isEnabled());
    EXPECT_TRUE(f->Picture_DO_SQL->isVisible());
    EXPECT_FALSE(f->DS_loeschen->isVisible());
    EXPECT_EQ(f->DS_GSAMT->text(), QStringLiteral("0"));

    const QString loeschen = QStringLiteral("DELETE FROM Lagerorte WHERE Nr = 1");
    const QString anzahl = QStringLiteral("select count(*) from Lagerorte");
    {
        forms::ScriptedDialogs dialoge;
        // Queued before the click, since the message appears while the click is being handled.
        dialoge.expectMessage(tabellen_explorer::nur_select_meldung, forms::vbOK, {});
        f->txt_SQL_DO->setText(loeschen);
        f->cmd_SQL_DO->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(this->wert(anzahl), QStringLiteral("2"));
    }
    recht = true;
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(tabellen_explorer::nur_select_meldung, forms::vbOK, {});
        // The box still holds the DELETE from the block above, so the same statement is tried
        // again with the right now granted.
        f->cmd_SQL_DO->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(this->wert(anzahl), QStringLiteral("2"));
    }
    EXPECT_TRUE(gefragte_rechte.isEmpty());
    // A refused statement leaves no trace in the audit table; only what is about to run is logged.
    EXPECT_TRUE(eingriffe_test::zeilen().empty());

    // Support mode: a wrong word ends it, the support word starts it.
    recht = false;
    {
        forms::ScriptedDialogs dialoge;
        const QString frage = QStringLiteral(
            "Direkte SQL Eingaben sind nur vom Support/Entwickler zugelassen! Sollten Sie ein "
            "Kennwort erhalten haben, dann bitte nun eingeben!");
        // The arguments are the answer to give, the expected question and the expected title.
        dialoge.expectInput(QStringLiteral("Abcd123"), frage, QStringLiteral("Kennwort eingeben"));
        f->cmd_support_active->click();
        EXPECT_TRUE(f->support_admin);
        EXPECT_TRUE(f->DS_loeschen->isVisible());
        EXPECT_TRUE(f->tab_NEU_DS->isVisible());
        EXPECT_TRUE(f->tab_leeren->isVisible());
        // Only one message is scripted for the two statements that follow: the first is refused,
        // the second runs without any question.
        dialoge.expectMessage(tabellen_explorer::protokoll_gesperrt_meldung, forms::vbOK,
                              QStringLiteral("Datenbank Explorer"));
        f->txt_SQL_DO->setText(QStringLiteral("DELETE FROM eingriffsprotokoll"));
        f->cmd_SQL_DO->click();
        f->txt_SQL_DO->setText(QStringLiteral("DELETE FROM Lagerorte"));
        f->cmd_SQL_DO->click();
        EXPECT_EQ(this->wert(anzahl), QStringLiteral("0"));
        // One line for two statements: the one naming the audit table was turned away before
        // anything was logged.
        EXPECT_EQ(eingriffe_test::zeilen(),
                  (QStringList {QStringLiteral("0||KASSE_1|2026-03-02T09:30:00|Freier SQL-Befehl "
                                               "im Datenbank-Explorer: DELETE FROM Lagerorte|")})
                      .join(QLatin1Char('\n'))
                      .toStdString());
        // Differs from the support word in one letter's case only. Asking again and failing
        // switches support mode off, instead of leaving the earlier success in force.
        dialoge.expectInput(QStringLiteral("abcd123"), frage, QStringLiteral("Kennwort eingeben"));
        f->cmd_support_active->click();
        EXPECT_FALSE(f->support_admin);
        EXPECT_FALSE(f->DS_loeschen->isVisible());
        EXPECT_TRUE(dialoge.verify());
    }

    // A SELECT fills the grid; its rows cannot be changed, not even in support mode, and the
    // next load shows the chosen table again.
    f->support_admin = true;
    // Support mode was switched on through the field here, without the dialog, so the refusals
    // below come from the read-only result and not from a lack of support mode.
    f->txt_SQL_DO->setText(QStringLiteral("SELECT ID, Bezeichnung_de FROM language_global"));
    f->cmd_SQL_DO->click();
    EXPECT_EQ(f->DS_GSAMT->text(), QStringLiteral("1"));
    EXPECT_TRUE(f->explorer().nur_lesen());
    EXPECT_FALSE(this->tippen(f, 0, "Bezeichnung_de", QStringLiteral("Till")));
    EXPECT_EQ(f->lbl_STATUS->text(), tabellen_explorer::nur_lesen_status);
    // Called without a scripted question, then checked in the database: the handler must give up
    // by itself when the result is read-only.
    f->DS_loeschen_Click();
    EXPECT_EQ(this->wert(QStringLiteral("select count(*) from language_global")),
              QStringLiteral("1"));

    // A failing SELECT leaves the grid empty and says so.
    f->txt_SQL_DO->setText(QStringLiteral("SELECT * FROM gibt_es_nicht"));
    // The grid held a row from the SELECT before, so the zero counts also show that old rows do
    // not stay behind after an error.
    f->cmd_SQL_DO->click();
    EXPECT_EQ(f->DS_GSAMT->text(), QStringLiteral("0"));
    EXPECT_EQ(f->grdDataGrid->model()->rowCount(), 0);
    EXPECT_EQ(f->lbl_STATUS->text(), tabellen_explorer::abfrage_fehler_meldung);
}

// Without support mode only the Bezeichnung_ columns of a translation table can be changed;
// typed names that are no column of the table leave the grid empty with a message.
TYPED_TEST(ExplorerFenster, SprachspaltenUndAbgelehnteNamen)
{
    datenbank_explorer *f = datenbank_explorer::oeffnen({});
    // MatchFixedString ignores case, so the entry is found however the database lists the table.
    // Choosing it is enough to load the rows; no button is clicked.
    f->Combo_Tabelle->setCurrentIndex(
        f->Combo_Tabelle->findText(QStringLiteral("language_global"), Qt::MatchFixedString));
    ASSERT_EQ(f->DS_GSAMT->text(), QStringLiteral("1"));
    EXPECT_GT(f->Combo_spalte->count(), 0);
    EXPECT_FALSE(this->tippen(f, 0, "Formular", QStringLiteral("Till")));
    // The refusal here is silent: the status stays empty, whereas a locked column of a handed-over
    // table names itself there.
    EXPECT_EQ(f->lbl_STATUS->text(), QString());
    EXPECT_TRUE(this->tippen(f, 0, "Bezeichnung_de", QStringLiteral("Kasse 1")));
    EXPECT_EQ(this->wert(QStringLiteral("select Bezeichnung_de from language_global")),
              QStringLiteral("Kasse 1"));

    // Setting the text already reloads the grid, so half-typed column names pass through here as
    // well and must be turned down without harm to the table.
    f->txt_sortierung_nach_spalte->setText(QStringLiteral("Formular; DROP TABLE language_global"));
    EXPECT_EQ(f->DS_GSAMT->text(), QStringLiteral("0"));
    EXPECT_EQ(f->grdDataGrid->model()->rowCount(), 0);
    // The column listing is read from the database for this message, so the expected text names
    // the table's columns as they really are.
    EXPECT_EQ(f->lbl_STATUS->text(),
              Public::unbekanntes_feld_meldung(
                  QStringLiteral("Formular; DROP TABLE language_global"),
                  {*Public::Spaltenverzeichnis::lesen({QStringLiteral("language_global")})
                        .tabelle(QStringLiteral("language_global"))}));
    EXPECT_EQ(this->wert(QStringLiteral("select count(*) from language_global")),
              QStringLiteral("1"));
    // A valid name brings the rows back, so the refusal leaves the window usable.
    f->txt_sortierung_nach_spalte->setText(QStringLiteral("Formular"));
    EXPECT_EQ(f->DS_GSAMT->text(), QStringLiteral("1"));
}

// One customer's contact persons handed over: the grid shows only theirs, a search finds no
// other's, cells and rows change only within them (also when asked for another's row by its ID),
// the customer column stays, a new row belongs to the customer. The other customer's rows stay
// as they were.
TYPED_TEST(ExplorerFenster, UebergebeneZeilenBleibenBeimKunden)
{
    const QString tabelle = QStringLiteral("Kunden_Ansprechpartner");
    // Reads one customer's names in ID order over a connection of its own, joined by commas. A row
    // without a name adds an empty part, so a trailing comma stands for a newly added row.
    const auto namen = [](int kunde) {
        ado::Connection c;
        Public::verbindung_oeffnen(c, true);
        QStringList n;
        for (ado::Recordset rs = c.Execute(QStringLiteral("SELECT Name FROM Kunden_Ansprechpartner "
                                                          "WHERE Ku_ID = ? ORDER BY ID"),
                                           {kunde});
             !rs.Eof(); rs.MoveNext())
            n << rs.Fields(0).Value().toString();
        return n.join(u',');
    };
    // Fetched from the database because the window, filtered to customer 1, never shows this row.
    const QString id_clara =
        this->wert(QStringLiteral("SELECT ID FROM Kunden_Ansprechpartner WHERE Name = 'Clara'"));
    // The pair is the filter: column Ku_ID with value 1. It applies to the listing as well as to
    // every change made below.
    datenbank_explorer *f = datenbank_explorer::oeffnen(tabelle, {QStringLiteral("Ku_ID"), 1});
    ASSERT_EQ(f->DS_GSAMT->text(), QStringLiteral("2"));
    const int name = this->spalte(f, "Name");
    // Newest first within the filter: the row stamped 8:02 comes before the one from 8:00.
    EXPECT_EQ(f->grdDataGrid->model()->index(0, name).data().toString(), QStringLiteral("Bert"));
    EXPECT_EQ(f->grdDataGrid->model()->index(1, name).data().toString(), QStringLiteral("Anna"));
    EXPECT_TRUE(f->tab_NEU_DS->isVisible());
    EXPECT_FALSE(f->tab_leeren->isVisible());
    // The term matches a row that exists, but belongs to customer 2. Zero hits therefore show that
    // the search narrows the filter and does not replace it.
    f->txt_suche->setText(QStringLiteral("Clara"));
    f->Combo_spalte->setEditText(QStringLiteral("Name"));
    f->tabelle_anzeigen();
    EXPECT_EQ(f->DS_GSAMT->text(), QStringLiteral("0"));
    // Clearing the term reloads by itself, as the count is checked straight afterwards without
    // another call.
    f->txt_suche->clear();
    ASSERT_EQ(f->DS_GSAMT->text(), QStringLiteral("2"));

    // The filter column is locked because changing it would move the row to another customer.
    EXPECT_FALSE(this->tippen(f, 0, "Ku_ID", QStringLiteral("2")));
    EXPECT_EQ(f->lbl_STATUS->text(),
              QStringLiteral("In der Spalte ")
                  + f->grdDataGrid->model()
                        ->headerData(this->spalte(f, "Ku_ID"), Qt::Horizontal)
                        .toString()
                  + QStringLiteral(" dürfen KEINE Änderungen vorgenommen werden!"));
    EXPECT_TRUE(this->tippen(f, 0, "Name", QStringLiteral("Berta")));
    {
        forms::ScriptedDialogs dialoge;
        // One question for two clicks: deleting asks, adding a row does not.
        dialoge.expectMessage(QStringLiteral("Soll der aktuelle Datensatz gelöscht werden?"),
                              forms::vbYes, {});
        f->grdDataGrid->setCurrentIndex(f->grdDataGrid->model()->index(1, name));
        f->DS_loeschen->click();
        f->tab_NEU_DS->click();
        EXPECT_TRUE(dialoge.verify());
    }
    // Two rows, less the deleted one, plus the new one. The new row is only counted because it was
    // given the customer's number; otherwise the filter would hide it.
    EXPECT_EQ(f->DS_GSAMT->text(), QStringLiteral("2"));
    EXPECT_EQ(namen(1), QStringLiteral("Berta,"));
    EXPECT_EQ(namen(2), QStringLiteral("Clara,Dora"));

    // Another customer's row by its ID: refused with the message, before the question and the
    // audit line.
    tabellen_explorer::Explorer e(tabelle, {QStringLiteral("Ku_ID"), 1});
    tabellen_explorer::Ansicht a;
    // Only the table is set, so sorting and searching take their defaults; the filter comes from
    // the explorer object, not from the view.
    a.tabelle = tabelle;
    ASSERT_TRUE(e.laden(a));
    EXPECT_EQ(e.zeilen().RecordCount(), 2);
    // Kept for comparison, since the edits made through the window have already written lines by
    // now.
    const std::string protokoll = eingriffe_test::zeilen();
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(tabellen_explorer::nicht_im_filter_meldung, forms::vbOK,
                              QStringLiteral("Datenbank Explorer"));
        // The same message is scripted twice, once for the refused save and once for the refused
        // delete. No yes/no question is queued, so the delete must stop before asking.
        dialoge.expectMessage(tabellen_explorer::nicht_im_filter_meldung, forms::vbOK,
                              QStringLiteral("Datenbank Explorer"));
        EXPECT_FALSE(e.zelle_speichern(id_clara, QStringLiteral("Name"), QStringLiteral("X")));
        EXPECT_FALSE(e.zeile_loeschen(id_clara));
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_EQ(eingriffe_test::zeilen(), protokoll);
    EXPECT_EQ(namen(2), QStringLiteral("Clara,Dora"));

    // The other customer's hand-over loads the window anew with their rows.
    datenbank_explorer *g = datenbank_explorer::oeffnen(tabelle, {QStringLiteral("Ku_ID"), 2});
    // Opened while the first customer's window is still loaded; the count and the filter value
    // show that the second call's filter has taken over.
    EXPECT_EQ(g->DS_GSAMT->text(), QStringLiteral("2"));
    EXPECT_EQ(g->explorer().filter().wert, QVariant(2));
}

} // namespace datenbank_explorer_test
