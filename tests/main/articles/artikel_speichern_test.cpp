/*
 * Checks how the article window's boxes are stored, once per database kind in Datenbankarten. The
 * fixture creates the tables, drives one Artikelspeicherung through NEU and BEARBEITEN saves and
 * reads row, stock and stock log back on connections of its own, so the tests look at what other
 * workstations would see. The stock tests share one rule: an edit books a difference, not the
 * typed total, so a sale made meanwhile survives. Expected dialogs are queued before the save that
 * opens them, because their answers decide whether the save goes on.
 */
#include "main/articles/artikel_speichern.h"
#include "main/core/datenbank.h"
#include "main/core/datensatz_speichern.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/articles/dialoge.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/support/lagersummen.h"
#include "tests/support/verlustnetz.h"

#include <utility>

using namespace artikel;

namespace {

// What a column holds after a save of the example boxes.
struct Erwartet
{
    // Points at the name held by the column table from artikelspalten(); nothing is copied here,
    // and setzen() in erwartet() finds entries by this text.
    const char *spalte;
    // The stored type also picks the comparison in zeile_pruefen(): a double is compared with
    // tolerance, a QDate as a date, the rest as text. Write 5.0 and not 5 for a number, since an
    // int would land in the text comparison.
    QVariant wert; // QString, double or QDate
};

// Fixture instantiated per database kind. The base class depends on Art, so inherited members are
// not found by plain name lookup and the tests reach them through this->.
template<typename Art> class ArtikelSpeichern : public ArtTestdatenbank<Art>
{
protected:
    // Creates the Artikel table alone out of the article module, plus the store tables, and then
    // sets the two global values the stock log depends on. The old values were already taken by
    // the member initialisers, so TearDown() can put them back.
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen;
        for (const schema::Tabelle &t : pruef_DB_Artikelverwaltung::tabellen())
            if (t.name == QLatin1String("Artikel"))
                tabellen << t;
        // A failed ASSERT returns from this function only, leaving the globals below as they were.
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        // The store rows and the stock log the stock booking writes.
        pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
        // 0 keeps the stock log switched on. BestandsprotokollNurFuerEchteAenderungen sets 1 to
        // show that the stock then changes without a log row.
        Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = 0;
        // protokoll() expects this name in each log row it reads.
        Hauptfenster::lbl_Mitarbeiter_Name = QStringLiteral("Anna Kassiererin");
    }
    // The two globals outlive the fixture, so they are restored here. Otherwise the 1 set by one
    // test would switch off the log for the tests that run after it in the same process.
    void TearDown() override
    {
        Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = aus_;
        Hauptfenster::lbl_Mitarbeiter_Name = mitarbeiter_;
        ArtTestdatenbank<Art>::TearDown();
    }

    // Boxes of a new article with every column filled; `b` gives the second set of values (other
    // spellings) for an edit.
    static Artikelfelder beispiel(bool b)
    {
        // The loop puts the field number into the value, so columns differ from each other and two
        // swapped columns show up: field 7 as text becomes "A7" in the first set and "B7" in the
        // second.
        Artikelfelder a;
        for (const Artikelspalte &s : artikelspalten()) {
            const int f = s.feld;
            switch (s.art) {
            case Feldart::Text:
                a.at(f) = QStringLiteral("%1%2").arg(b ? u'B' : u'A').arg(f);
                break;
            case Feldart::Langtext:
                // The umlaut in the first set also checks that characters beyond ASCII survive the
                // way to the database and back.
                a.at(f) = QStringLiteral("Lang %1 %2").arg(f).arg(b ? u'b' : u'ä');
                break;
            case Feldart::Zahl:
                // German form in the first set, the window's own form in the second.
                a.at(f) = b ? QStringLiteral("%1.5").arg(f) : QStringLiteral("%1,25").arg(f);
                // For field 12 the first set types "12,25" and the second "12.5"; erwartet() wants
                // 12.25 and 12.5. Both fractions are exact in binary, so the expected sum carries
                // no rounding error.
                break;
            case Feldart::Datum:
                // Two spellings of a date again, the second one a leap day, which must not slip to
                // 1 March.
                a.at(f) = b ? QStringLiteral("#2024-02-29#") : QStringLiteral("31.12.2025");
                break;
            }
        }
        // The special cases have to follow the loop, which would otherwise overwrite them. The
        // apostrophes in the name are expected back as acute accents, both in the row and in the
        // box.
        a.at(feld::Artikel_Bezeichnung) =
            b ? QStringLiteral("Tee") : QStringLiteral("Kaffee 'Bohne'");
        // 3001 characters ending in an umlaut. erwartet() takes the text over unchanged, so a
        // column that cut it short would fail the comparison.
        a.at(4) = QString(3000, QLatin1Char('x')) + QStringLiteral("ü");
        // "1.234,5" has a thousands dot and a decimal comma and must be stored as 1234.5. The
        // plain "5" makes the first save's log row 0 5 5.
        a.at(feld::Bestand) = b ? QStringLiteral("1.234,5") : QStringLiteral("5");
        // The percent sign and the trailing zero are dropped: "19,0 %" is stored as 19 and shown
        // as "19".
        a.at(feld::MwSt_Satz) = b ? QStringLiteral("7") : QStringLiteral("19,0 %");
        // The row gets "1.5 l" with a dot while the box keeps the typed comma, so stored text and
        // box text differ for this field.
        a.at(feld::Einheit) = b ? QStringLiteral("kg") : QStringLiteral("1,5 l");
        // The capital letter matters: "ja" is stored as "ja", but "Ja" is expected to end up as
        // "nein".
        a.at(feld::ermaessigter_Steuersatz_erlaubt) =
            b ? QStringLiteral("Ja") : QStringLiteral("ja");
        // An empty box here means "ja", and so it does for POS below. The two fields are filled
        // the opposite way round, so each save covers both the default and an explicit "nein".
        a.at(feld::Lagerartikel) = b ? QString() : QStringLiteral("nein");
        a.at(feld::POS) = b ? QStringLiteral("nein") : QString();
        // "1.2.24" must become 1 February 2024, day first and with the century added. The empty
        // box becomes 1000-01-01, the value stored for no date.
        a.at(feld::Herstellungs_Datum) = b ? QString() : QStringLiteral("1.2.24");
        return a;
    }

    // The stored value of every column after a save of beispiel(b).
    static QVector<Erwartet> erwartet(bool b)
    {
        // Starts from the same beispiel(b) the test saves, so plain texts need no second list.
        // Columns whose stored form differs from the typed one are corrected by setzen()
        // afterwards.
        QVector<Erwartet> e;
        const Artikelfelder a = beispiel(b);
        for (const Artikelspalte &s : artikelspalten()) {
            const int f = s.feld;
            switch (s.art) {
            case Feldart::Text:
            case Feldart::Langtext:
                e << Erwartet {s.spalte, a.at(f)};
                break;
            case Feldart::Zahl:
                // Rebuilds the number from the field number in the way beispiel() built the text,
                // for example 12 + 0.25 for "12,25".
                e << Erwartet {s.spalte, f + (b ? 0.5 : 0.25)};
                break;
            case Feldart::Datum:
                e << Erwartet {s.spalte, b ? QDate(2024, 2, 29) : QDate(2025, 12, 31)};
                break;
            }
        }
        // Replaces the expected value of the column with that name. Names are compared as text, as
        // the pointers may differ; a name found in no entry changes nothing and raises no error,
        // so spell it as artikelspalten() does.
        const auto setzen = [&e](const char *spalte, const QVariant &wert) {
            for (Erwartet &x : e)
                if (qstrcmp(x.spalte, spalte) == 0)
                    x.wert = wert;
        };
        setzen("Artikel_Bezeichnung", b ? QStringLiteral("Tee") : QStringLiteral("Kaffee ´Bohne´"));
        setzen("Bestand", b ? 1234.5 : 5.0);
        setzen("MwSt_Satz", b ? 7.0 : 19.0);
        setzen("Einheit", b ? QStringLiteral("kg") : QStringLiteral("1.5 l"));
        setzen("ermaessigter_Steuersatz_erlaubt",
               b ? QStringLiteral("nein") : QStringLiteral("ja"));
        setzen("Lagerartikel", b ? QStringLiteral("ja") : QStringLiteral("nein"));
        setzen("POS", b ? QStringLiteral("nein") : QStringLiteral("ja"));
        // Both sides of the date rule: no date for the empty box of the second set, and the
        // expanded year for "1.2.24".
        setzen("Herstellungs_Datum", b ? QDate(1000, 1, 1) : QDate(2024, 2, 1));
        return e;
    }

    // Reads one column of one article on a fresh connection, so the value comes from the database
    // and not from any state the save keeps. The column name is set into the SQL because a
    // placeholder can stand for a value only, while the ID is bound.
    static QVariant wert(qint32 id, const QString &spalte)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs =
            v.Execute(QStringLiteral("SELECT %1 FROM Artikel WHERE ID = ?").arg(spalte), {id});
        // The row test has to come before the field access. A missing article gives an invalid
        // QVariant, which turns into 0 or an empty text when converted.
        return rs.Eof() ? QVariant() : rs.Fields(0).Value();
    }

    // Compares the row column by column with EXPECT, so one run reports each wrong column by name
    // instead of stopping at the first.
    static void zeile_pruefen(qint32 id, const QVector<Erwartet> &e)
    {
        for (const Erwartet &x : e) {
            const QVariant ist = wert(id, QString::fromLatin1(x.spalte));
            // Chosen by the expected type, not by the type the driver returns, because the
            // database kinds may deliver the same column differently.
            switch (x.wert.typeId()) {
            case QMetaType::Double:
                EXPECT_DOUBLE_EQ(ist.toDouble(), x.wert.toDouble()) << x.spalte;
                break;
            case QMetaType::QDate:
                EXPECT_EQ(ist.toDate(), x.wert.toDate()) << x.spalte;
                break;
            default:
                EXPECT_EQ(ist.toString(), x.wert.toString()) << x.spalte;
            }
        }
    }

    static double bestand(qint32 id) { return wert(id, QStringLiteral("Bestand")).toDouble(); }

    // The stock log: one "alt/Menge/neu" text per row, in order.
    static QStringList protokoll()
    {
        // Returns rows such as "7: 10 2 12" for article 7 going from 10 to 12. Sorting by ID gives
        // the order of insertion, which the tests calling last() need.
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs =
            v.Execute(QStringLiteral("SELECT Art_ID, Bestand_alt, Best_Buchung_Menge, Bestand_neu, "
                                     "Mitarbeiter, geaendert_durch, Ziellager, Bemerkung, "
                                     "Bestand_alt_Ziellager, Bestand_neu_Ziellager FROM "
                                     "Bestandsaenderungen ORDER BY ID"));
        QStringList zeilen;
        for (; !rs.Eof(); rs.MoveNext()) {
            // Checked for each row on the side, so callers compare just the figures. The empty
            // Ziellager holds for articles without stores; the test with a main store therefore
            // queries the log itself instead of calling this.
            EXPECT_EQ(rs.Fields(4).Value().toString(), QStringLiteral("Anna Kassiererin"));
            EXPECT_EQ(rs.Fields(5).Value().toString(), QStringLiteral("Artikelverwaltung"));
            EXPECT_EQ(rs.Fields(6).Value().toString(), QString());
            EXPECT_EQ(rs.Fields(7).Value().toString(), QString());
            EXPECT_EQ(rs.Fields(8).Value().toDouble(), 0.0);
            EXPECT_EQ(rs.Fields(9).Value().toDouble(), 0.0);
            // arg() writes a double without trailing zeros, so 12.0 becomes "12" and 1229.5 stays
            // "1229.5"; the expected texts are written in that form.
            zeilen << QStringLiteral("%1: %2 %3 %4")
                          .arg(rs.Fields(0).Value().toString())
                          .arg(rs.Fields(1).Value().toDouble())
                          .arg(rs.Fields(2).Value().toDouble())
                          .arg(rs.Fields(3).Value().toDouble());
        }
        return zeilen;
    }

    // Another workstation sells `menge` of the article, on a connection of its own.
    static void verkaufen(qint32 id, double menge)
    {
        // Lowers the stock relative to the stored value and writes no log row. After such a sale
        // the next log row starts at a stock that no earlier row ends with, for example "8 4 12"
        // after "0 10 10".
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(QStringLiteral("UPDATE Artikel SET Bestand = Bestand - ? WHERE ID = ?"),
                  {menge, id});
    }

    // A new article with the given stock, saved as the window does; its ID.
    qint32 neu_anlegen(const QString &bestand_text)
    {
        // Apart from name and stock the boxes stay empty. With the log switched on, a stock other
        // than 0 leaves one opening row such as "0 10 10", which later expectations have to
        // include.
        Artikelfelder a;
        a.at(feld::Artikel_Bezeichnung) = QStringLiteral("Kaffee");
        a.at(feld::Bestand) = bestand_text;
        const auto e = speicherung.Datensatz_speichern(QStringLiteral("NEU"), a, QString());
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
        EXPECT_TRUE(e.gespeichert);
        return e.artikel_id;
    }

    // An edit of article `id` that began at stock `anfang`, with stock `bestand_text` typed.
    Artikelspeicherung::Ergebnis bearbeiten(qint32 id, const QString &anfang,
                                            const QString &bestand_text)
    {
        // Shorthand for tests that don't look at the boxes afterwards; the filled-in texts are
        // dropped with this local object.
        Artikelfelder a;
        return bearbeiten(id, anfang, bestand_text, a);
    }
    // Plays the window's part in an edit: it notes the stock the edit began with and fills the
    // stock box, then saves. Set the other boxes in a beforehand, and read there afterwards what
    // the save wrote back.
    Artikelspeicherung::Ergebnis bearbeiten(qint32 id, const QString &anfang,
                                            const QString &bestand_text, Artikelfelder &a)
    {
        // Has to be set before the save, which measures against it whether the user touched the
        // stock and whether the stored stock has moved since.
        speicherung.ALTER_HAUPT_BESTAND = anfang;
        a.at(feld::Bestand) = bestand_text;
        return speicherung.Datensatz_speichern(QStringLiteral("BEARBEITEN"), a,
                                               QString::number(id));
    }

    // One object per test, used for creating and for editing alike. ALTER_HAUPT_BESTAND, geladen
    // and nach_p1 are set on it before a save and ALT_BESTAND is read after one, so a value left
    // over from an earlier save is still there in the next.
    Artikelspeicherung speicherung;

private:
    // Initialised while the fixture is constructed and thus before daten_anlegen() can overwrite
    // the globals.
    int aus_ = Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren;
    QString mitarbeiter_ = Hauptfenster::lbl_Mitarbeiter_Name;
};

// Each TYPED_TEST below runs once per type in Datenbankarten, with Artname supplying the readable
// name. The suite has to be declared before its first test.
TYPED_TEST_SUITE(ArtikelSpeichern, Datenbankarten, Artname);

// Writes the same row twice, first as a new article and then as an edit with the other spellings,
// so each column must both take a value and change it.
TYPED_TEST(ArtikelSpeichern, NeuUndAendernSchreibenJedeSpalte)
{
    forms::ScriptedDialogs dialoge;
    Artikelfelder a = this->beispiel(false);
    // The window shows the texts after P1 with its change handlers still working.
    QString nach_p1;
    // Runs in the middle of the save. The save must not count as running yet, because the window's
    // change handlers are still expected to react to the rewritten texts.
    this->speicherung.nach_p1 = [this, &nach_p1](const Artikelfelder &f) {
        EXPECT_FALSE(this->speicherung.speichern_laeuft());
        nach_p1 = f.at(feld::Artikel_Bezeichnung);
    };
    const auto neu = this->speicherung.Datensatz_speichern(QStringLiteral("NEU"), a, QString());
    // ASSERT, because the checks that follow need a valid ID.
    ASSERT_TRUE(neu.gespeichert);
    ASSERT_GT(neu.artikel_id, 0);
    this->zeile_pruefen(neu.artikel_id, this->erwartet(false));
    // The boxes show what the rules made of them.
    EXPECT_EQ(a.at(feld::Artikel_Bezeichnung), QStringLiteral("Kaffee ´Bohne´"));
    // Box texts follow display rules and not the stored form: the number loses its percent sign
    // and the date appears between # signs, year first.
    EXPECT_EQ(a.at(feld::MwSt_Satz), QStringLiteral("19"));
    EXPECT_EQ(a.at(feld::Artikel_Verfall), QStringLiteral("#2025-12-31#"));
    EXPECT_EQ(a.at(feld::Einheit), QStringLiteral("1,5 l"));
    EXPECT_EQ(a.at(feld::Bestand), QStringLiteral("5"));
    EXPECT_EQ(nach_p1, QStringLiteral("Kaffee ´Bohne´"));
    // The callback holds a reference to a local variable of this test, while speicherung belongs
    // to the fixture and lives longer. Clearing it also keeps the second save from changing
    // nach_p1.
    this->speicherung.nach_p1 = nullptr;

    // Columns the window never writes keep their values.
    this->ausfuehren(QStringLiteral("UPDATE Artikel SET Versandkosten = 4.5, Lieferant1_ID = 7, "
                                    "Beschaffungskosten = 1.25 WHERE ID = %1")
                         .arg(neu.artikel_id));
    Artikelfelder b = this->beispiel(true);
    // The stock argument refers to the very box that bearbeiten() assigns, which is a harmless
    // assignment of a QString to itself.
    const auto geaendert =
        this->bearbeiten(neu.artikel_id, QStringLiteral("5"), b.at(feld::Bestand), b);
    ASSERT_TRUE(geaendert.gespeichert);
    // An edit has to report the article it was given, not a new row.
    EXPECT_EQ(geaendert.artikel_id, neu.artikel_id);
    this->zeile_pruefen(neu.artikel_id, this->erwartet(true));
    EXPECT_DOUBLE_EQ(this->wert(neu.artikel_id, QStringLiteral("Versandkosten")).toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(this->wert(neu.artikel_id, QStringLiteral("Beschaffungskosten")).toDouble(),
                     1.25);
    EXPECT_EQ(this->wert(neu.artikel_id, QStringLiteral("Lieferant1_ID")).toInt(), 7);
    // One row per save: 0 + 5 = 5 for the opening stock, then 5 + 1229.5 = 1234.5 for the edit.
    // The log holds the difference, not the typed total.
    EXPECT_EQ(this->protokoll(),
              QStringList({QStringLiteral("%1: 0 5 5").arg(neu.artikel_id),
                           QStringLiteral("%1: 5 1229.5 1234.5").arg(neu.artikel_id)}));
    EXPECT_FALSE(this->speicherung.speichern_laeuft());
}

TYPED_TEST(ArtikelSpeichern, LeereFelderWerdenNullUndKeinDatum)
{
    forms::ScriptedDialogs dialoge;
    // No box is filled, not even the name; a new article is stored all the same.
    Artikelfelder a;
    const auto e = this->speicherung.Datensatz_speichern(QStringLiteral("NEU"), a, QString());
    ASSERT_TRUE(e.gespeichert);
    for (const char *spalte : {"EK", "VK", "VK2", "VK_brutto", "Pfand_brutto", "VPE3_VK_Mehrpreis",
                               "Hoehe", "MwSt_Satz", "Bestand"})
        EXPECT_EQ(this->wert(e.artikel_id, QString::fromLatin1(spalte)).toDouble(), 0.0) << spalte;
    EXPECT_EQ(this->wert(e.artikel_id, QStringLiteral("Artikel_Verfall")).toDate(),
              QDate(1000, 1, 1));
    EXPECT_EQ(this->wert(e.artikel_id, QStringLiteral("Lagerartikel")).toString(),
              QStringLiteral("ja"));
    // The empty boxes are filled in as well, each in the format of its field: two places for a
    // price, none for the stock.
    EXPECT_EQ(a.at(feld::VK), QStringLiteral("0.00"));
    EXPECT_EQ(a.at(feld::Bestand), QStringLiteral("0"));
    EXPECT_TRUE(this->protokoll().isEmpty()); // an opening stock of 0 is no change
}

TYPED_TEST(ArtikelSpeichern, BestandsprotokollNurFuerEchteAenderungen)
{
    forms::ScriptedDialogs dialoge;
    // The opening row from 10 pieces stays the first log entry throughout and is the baseline for
    // the checks below.
    const qint32 id = this->neu_anlegen(QStringLiteral("10"));
    const QString zeile_neu = QStringLiteral("%1: 0 10 10").arg(id);
    ASSERT_EQ(this->protokoll(), QStringList {zeile_neu});

    // Only the name changes: no stock row.
    Artikelfelder name;
    // Start and typed stock are both 10, so the difference is 0 and the log must not grow although
    // the row is written.
    name.at(feld::Artikel_Bezeichnung) = QStringLiteral("Kaffee fein");
    ASSERT_TRUE(this->bearbeiten(id, QStringLiteral("10"), QStringLiteral("10"), name).gespeichert);
    EXPECT_EQ(this->protokoll(), QStringList {zeile_neu});

    // 10 -> 12, as the box loaded it ("10") and typed with a comma, to four places.
    ASSERT_TRUE(this->bearbeiten(id, QStringLiteral("10"), QStringLiteral("12,00004")).gespeichert);
    // "12,00004" rounds to 12.0000 at four places, so the booked quantity is exactly 2 and no
    // stray remainder reaches the stock or the log.
    EXPECT_EQ(this->protokoll(), QStringList({zeile_neu, QStringLiteral("%1: 10 2 12").arg(id)}));
    EXPECT_DOUBLE_EQ(this->bestand(id), 12.0);

    // Switched off: the stock changes, the log stays.
    Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = 1;
    Artikelfelder a;
    // With the log on, this edit would add the row 12 -4.5 7.5.
    const auto e = this->bearbeiten(id, QStringLiteral("12"), QStringLiteral("7,5"), a);
    ASSERT_TRUE(e.gespeichert);
    EXPECT_DOUBLE_EQ(this->bestand(id), 7.5);
    EXPECT_EQ(this->protokoll().size(), 2);
    // The switch covers the opening stock of a new article too, so the count stays at 2.
    const qint32 ohne = this->neu_anlegen(QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(this->bestand(ohne), 3.0);
    EXPECT_EQ(this->protokoll().size(), 2);
}

// An article that keeps its stock in stores: the typed change goes into its main store with the
// store's log row, so the rows still add up to the total.
TYPED_TEST(ArtikelSpeichern, BestandsaenderungGehtInsHauptlager)
{
    // The article is created inside a lambda with a dialog script of its own. That script is gone
    // before the test's own one exists, and the ID can still be const.
    const qint32 id = [this] {
        forms::ScriptedDialogs d;
        return this->neu_anlegen(QStringLiteral("5"));
    }();
    // 2 + 3 equals the article's stock of 5, so the stores agree with the total before the edit
    // and a later mismatch can come only from the save.
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, Bestand_Lager, "
                                    "Mindest_Bestand_Lager) VALUES ('Keller', %1, 2, 0), "
                                    "('Laden', %1, 3, 0)")
                         .arg(id));
    forms::ScriptedDialogs dialoge;
    Artikelfelder a;
    // The main store comes from the box being saved. The change of 8 - 5 = 3 goes to Laden, 3 + 3
    // = 6, while Keller keeps its 2, and 6 + 2 gives the total of 8.
    a.at(feld::Hauptlager) = QStringLiteral("Laden");
    ASSERT_TRUE(this->bearbeiten(id, QStringLiteral("5"), QStringLiteral("8"), a).gespeichert);
    EXPECT_TRUE(dialoge.verify());
    EXPECT_DOUBLE_EQ(this->bestand(id), 8);
    EXPECT_EQ(a.at(feld::Bestand), QStringLiteral("8"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager "
                                                       "WHERE Artikel_ID = ? AND Lager = 'Laden'"),
                                        {id})
                  .toDouble(),
              6);
    // An empty list means that no article's store rows differ from its total.
    EXPECT_EQ(testhilfe::lagersummen_abweichungen(), QStringList());
    // Finds the row by its quantity and reads the store name directly, since protokoll() expects
    // that column to be empty.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Ziellager FROM Bestandsaenderungen "
                                                       "WHERE Best_Buchung_Menge = 3")),
              QStringLiteral("Laden"));
}

// The answer to the save's commit lost and not to be looked up: the user hears that it is not
// known and the window stays in its edit; saved again, the key finds it stored and the stock is
// not changed twice.
TYPED_TEST(ArtikelSpeichern, VerloreneAntwortBuchtBeimWiederholenNichtNochEinmal)
{
    const qint32 id = [this] {
        forms::ScriptedDialogs d;
        return this->neu_anlegen(QStringLiteral("10"));
    }();
    forms::ScriptedDialogs dialoge;
    // The message asks for nothing but OK; the outcome is left open for a later save to settle.
    dialoge.expectMessage(ausgang_unbekannt_text, forms::vbOK, speichern_titel);
    Artikelfelder a;
    // The save runs inside the helper that loses the answer. The boxes are held outside the lambda
    // so that the repeated save works on the same input.
    const auto e = antwort_verloren_unbekannt(
        [&] { return this->bearbeiten(id, QStringLiteral("10"), QStringLiteral("13"), a); });
    // Not reported as saved although the database already holds 13: here false means that success
    // could not be confirmed, not that nothing was written.
    EXPECT_FALSE(e.gespeichert);
    EXPECT_DOUBLE_EQ(this->bestand(id), 13);

    // Again: the stored stock is no longer the one the edit began with, so the question comes
    // first; then the key tells it stored.
    dialoge.expectMessage(
        bestandsfrage_text(QStringLiteral("10"), QStringLiteral("13"), QStringLiteral("13")),
        forms::vbYes);
    dialoge.expectMessage(schon_gespeichert_text, forms::vbOK, speichern_titel);
    // The start is still 10, as the window never learned of a finished save. Measured against
    // that, the stored 13 looks like someone else's change, hence the question before the message.
    const auto wieder = this->bearbeiten(id, QStringLiteral("10"), QStringLiteral("13"), a);
    EXPECT_TRUE(wieder.gespeichert);
    EXPECT_EQ(wieder.artikel_id, id);
    EXPECT_DOUBLE_EQ(this->bestand(id), 13);
    // The second save must add no row; a repeated booking would show up as a third entry.
    EXPECT_EQ(this->protokoll(),
              QStringList(
                  {QStringLiteral("%1: 0 10 10").arg(id), QStringLiteral("%1: 10 3 13").arg(id)}));
    EXPECT_TRUE(dialoge.verify());
}

// The confirmed stock counts from the value shown in the question: 12 - 8 = 4 is booked. Using the
// start of 10 would book 2 and leave 10 in stock.
TYPED_TEST(ArtikelSpeichern, BestandskonfliktJaSchreibtDieBestaetigteDifferenz)
{
    const qint32 id = [this] {
        forms::ScriptedDialogs d;
        return this->neu_anlegen(QStringLiteral("10"));
    }();
    // The edit began at 10; the till sold 2 meanwhile (stored 8); the user typed 12.
    this->verkaufen(id, 2);
    Dialoge dialoge;
    dialoge.expectMessage(
        bestandsfrage_text(QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("12")),
        forms::vbYes);
    ASSERT_TRUE(this->bearbeiten(id, QStringLiteral("10"), QStringLiteral("12")).gespeichert);
    // After the question this holds the stored stock the user was shown, no longer the one the
    // edit began with.
    EXPECT_EQ(this->speicherung.ALT_BESTAND, QStringLiteral("8"));
    EXPECT_DOUBLE_EQ(this->bestand(id), 12.0);
    // The sale of 2 leaves no log row in this test, so this row starts at 8 straight after one
    // that ended at 10.
    EXPECT_EQ(this->protokoll().last(), QStringLiteral("%1: 8 4 12").arg(id));
    EXPECT_TRUE(dialoge.verify());
}

// The stock box left as the edit began: the other fields are saved, the sale made meanwhile at
// another workstation stays booked, nothing is asked and the box shows the stored stock.
TYPED_TEST(ArtikelSpeichern, UnberuehrterBestandUeberschreibtKeinenVerkauf)
{
    const qint32 id = [this] {
        forms::ScriptedDialogs d;
        return this->neu_anlegen(QStringLiteral("10"));
    }();
    // From here on the stored stock is 9 while the edit still believes in 10.
    this->verkaufen(id, 1);
    forms::ScriptedDialogs dialoge;
    // Both texts mean the starting stock, so "untouched" has to be decided by value and not by
    // spelling. Comparing the texts would take "10,00" for a change and ask the user.
    for (const char *bestand : {"10", "10,00"}) {
        SCOPED_TRACE(bestand);
        Artikelfelder a;
        a.at(feld::Artikel_Bezeichnung) = QStringLiteral("Kaffee %1").arg(bestand);
        const auto e = this->bearbeiten(id, QStringLiteral("10"), QString::fromLatin1(bestand), a);
        ASSERT_TRUE(e.gespeichert);
        EXPECT_DOUBLE_EQ(this->bestand(id), 9.0);
        // The box is corrected from the typed 10 to the stored 9, so the window does not go on
        // showing an outdated stock.
        EXPECT_EQ(a.at(feld::Bestand), QStringLiteral("9"));
        EXPECT_EQ(this->wert(id, QStringLiteral("Artikel_Bezeichnung")).toString(),
                  QStringLiteral("Kaffee %1").arg(bestand));
    }
    // The opening row alone: neither of the two saves booked any stock.
    EXPECT_EQ(this->protokoll(), QStringList {QStringLiteral("%1: 0 10 10").arg(id)});
    EXPECT_TRUE(dialoge.verify());
}

TYPED_TEST(ArtikelSpeichern, VerkaufWaehrendDerFrageBleibtErhalten)
{
    const qint32 id = [this] {
        forms::ScriptedDialogs d;
        return this->neu_anlegen(QStringLiteral("10"));
    }();
    // Stored stock is now 8, which is the middle figure in the question below.
    this->verkaufen(id, 2);
    // The user confirms 15 against the 8 shown; while the box waits another workstation sells 1.
    Dialoge dialoge;
    // Runs while the question is open, after its text was built with 8, and takes the stock down
    // to 7 before the user's answer counts.
    dialoge.bei_meldung = [this, id] {
        this->verkaufen(id, 1);
        // A second click on save meanwhile starts nothing.
        Artikelfelder zweiter;
        // The nested save has to be turned away quietly. It edits the same article with empty
        // boxes and would otherwise write them over the input that is waiting for the answer.
        EXPECT_FALSE(
            this->speicherung
                .Datensatz_speichern(QStringLiteral("BEARBEITEN"), zweiter, QString::number(id))
                .gespeichert);
    };
    dialoge.expectMessage(
        bestandsfrage_text(QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("15")),
        forms::vbYes);
    Artikelfelder a;
    // The user agreed to 15 - 8 = 7 more pieces. That difference is added to the 7 now stored,
    // which gives 14; writing the typed 15 would wipe out the last sale.
    const auto e = this->bearbeiten(id, QStringLiteral("10"), QStringLiteral("15"), a);
    ASSERT_TRUE(e.gespeichert);
    EXPECT_DOUBLE_EQ(this->bestand(id), 14.0);
    EXPECT_EQ(a.at(feld::Bestand), QStringLiteral("14")); // the box shows what is stored
    // Old stock is read again after the question, so the row begins at 7 and not at the 8 that was
    // shown.
    EXPECT_EQ(this->protokoll().last(), QStringLiteral("%1: 7 7 14").arg(id));
    EXPECT_TRUE(dialoge.verify());
}

TYPED_TEST(ArtikelSpeichern, BestandskonfliktNeinSchreibtNichtsUndBleibtInBearbeitung)
{
    const qint32 id = [this] {
        forms::ScriptedDialogs d;
        return this->neu_anlegen(QStringLiteral("10"));
    }();
    this->verkaufen(id, 2);
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(
        bestandsfrage_text(QStringLiteral("10"), QStringLiteral("8"), QStringLiteral("12")),
        forms::vbNo);
    Artikelfelder a;
    // A changed name goes along so the test can tell whether a No stops the whole save or just the
    // stock part.
    a.at(feld::Artikel_Bezeichnung) = QStringLiteral("Neuer Name");
    const auto e = this->bearbeiten(id, QStringLiteral("10"), QStringLiteral("12"), a);
    EXPECT_FALSE(e.gespeichert);
    // 8 is what the sale left; neither the typed 12 nor the start of 10 may come back.
    EXPECT_DOUBLE_EQ(this->bestand(id), 8.0);
    EXPECT_EQ(this->wert(id, QStringLiteral("Artikel_Bezeichnung")).toString(),
              QStringLiteral("Kaffee"));
    EXPECT_EQ(a.at(feld::Artikel_Bezeichnung), QStringLiteral("Neuer Name"));
    EXPECT_EQ(this->protokoll().size(), 1);
    // The flag must be cleared on the way out after a No too, or the next save would be turned
    // away as a second click.
    EXPECT_FALSE(this->speicherung.speichern_laeuft());
}

TYPED_TEST(ArtikelSpeichern, FehlgeschlagenesSpeichernAendertNichtsUndBleibtInBearbeitung)
{
    const qint32 id = [this] {
        forms::ScriptedDialogs d;
        return this->neu_anlegen(QStringLiteral("10"));
    }();
    // The stock log cannot be written: the row's change must go with it.
    this->ausfuehren(QStringLiteral("DROP TABLE Bestandsaenderungen"));
    forms::ScriptedDialogs dialoge;
    // Matches a part of the message, because the rest is the database's own error text.
    dialoge.expectMessageContaining(speicherfehler_text(QString()), forms::vbOK, speichern_titel);
    Artikelfelder a;
    a.at(feld::Artikel_Bezeichnung) = QStringLiteral("Neuer Name");
    // The stock has to differ from the start, 12 against 10, as otherwise no log row is due and
    // the missing table goes unnoticed.
    const auto e = this->bearbeiten(id, QStringLiteral("10"), QStringLiteral("12"), a);
    EXPECT_FALSE(e.gespeichert);
    // Stock and name are back at their old values: row and log are written in one transaction, and
    // the failed log entry undoes both.
    EXPECT_DOUBLE_EQ(this->bestand(id), 10.0);
    EXPECT_EQ(this->wert(id, QStringLiteral("Artikel_Bezeichnung")).toString(),
              QStringLiteral("Kaffee"));
    EXPECT_EQ(a.at(feld::Artikel_Bezeichnung), QStringLiteral("Neuer Name"));

    // A new article whose opening stock cannot be logged is not stored either.
    dialoge.expectMessageContaining(speicherfehler_text(QString()), forms::vbOK, speichern_titel);
    Artikelfelder n;
    n.at(feld::Bestand) = QStringLiteral("3");
    EXPECT_FALSE(
        this->speicherung.Datensatz_speichern(QStringLiteral("NEU"), n, QString()).gespeichert);
    // The one row is the article from the start of the test.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Count(*) FROM Artikel")),
              QStringLiteral("1"));
    EXPECT_TRUE(dialoge.verify());
}

TYPED_TEST(ArtikelSpeichern, KeineZahlWirdAbgewiesenUndNichtsGeschrieben)
{
    const qint32 id = [this] {
        forms::ScriptedDialogs d;
        return this->neu_anlegen(QStringLiteral("10"));
    }();
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Im Feld \"EK\" steht \"1.234.50\". Bitte geben Sie dort "
                                         "eine Zahl von -999999,99 bis 999999,99 ein."),
                          forms::vbOK, speichern_titel);
    Artikelfelder a;
    a.at(feld::Artikel_Bezeichnung) = QStringLiteral("Neuer Name");
    a.at(feld::EK) = QStringLiteral("1.234.50");
    // A valid entry beside the wrong one. It must still read "19,0 %" afterwards, which shows that
    // a refused save does not hand back half-rewritten boxes.
    a.at(feld::MwSt_Satz) = QStringLiteral("19,0 %");
    const auto e = this->bearbeiten(id, QStringLiteral("10"), QStringLiteral("12,5"), a);
    EXPECT_FALSE(e.gespeichert);
    EXPECT_DOUBLE_EQ(this->bestand(id), 10.0);
    EXPECT_EQ(this->wert(id, QStringLiteral("Artikel_Bezeichnung")).toString(),
              QStringLiteral("Kaffee"));
    // The typed texts stay for the user to correct.
    EXPECT_EQ(a.at(feld::EK), QStringLiteral("1.234.50"));
    EXPECT_EQ(a.at(feld::Bestand), QStringLiteral("12,5"));
    EXPECT_EQ(a.at(feld::MwSt_Satz), QStringLiteral("19,0 %"));
    EXPECT_EQ(this->protokoll().size(), 1);
    EXPECT_TRUE(dialoge.verify());
}

TYPED_TEST(ArtikelSpeichern, BearbeitenOhneArtikelWirdAbgewiesen)
{
    forms::ScriptedDialogs dialoge;
    // 4294967297 is 2^32 + 1 and would become article 1 if it were cut to 32 bits. The other three
    // are no article ID at all.
    for (const char *id_nummer : {"", "0", "4294967297", "-3"}) {
        dialoge.expectMessage(kein_datensatz_text, forms::vbOK, kein_datensatz_titel);
        Artikelfelder a;
        a.at(feld::Bestand) = QStringLiteral("4");
        EXPECT_FALSE(this->speicherung
                         .Datensatz_speichern(QStringLiteral("BEARBEITEN"), a,
                                              QString::fromLatin1(id_nummer))
                         .gespeichert)
            << id_nummer;
        // The early return has to clear the running flag as well, or the next ID in this loop
        // would be refused without its message.
        EXPECT_FALSE(this->speicherung.speichern_laeuft());
    }
    // A row deleted at another workstation meanwhile.
    dialoge.expectMessage(artikel_fehlt_text, forms::vbOK, speichern_titel);
    Artikelfelder a;
    EXPECT_FALSE(this->bearbeiten(99, QString(), QStringLiteral("4"), a).gespeichert);
    // An edit whose row has gone must not create one in its place.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Count(*) FROM Artikel")),
              QStringLiteral("0"));
    EXPECT_TRUE(dialoge.verify());
}

TYPED_TEST(ArtikelSpeichern, KeineIdJenseitsVon32Bit)
{
    forms::ScriptedDialogs dialoge;
    // Occupies the highest signed 32-bit ID, so the next generated one would be 2147483648.
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel (ID, Artikel_Bezeichnung) VALUES "
                                    "(2147483647, 'letzter')"));
    dialoge.expectMessageContaining(speicherfehler_text(QString()), forms::vbOK, speichern_titel);
    Artikelfelder a;
    a.at(feld::Bestand) = QStringLiteral("1");
    EXPECT_FALSE(
        this->speicherung.Datensatz_speichern(QStringLiteral("NEU"), a, QString()).gespeichert);
    // The new row is undone together with its log entry; the stock of 1 is there so that an entry
    // would have been due.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Count(*) FROM Artikel")),
              QStringLiteral("1"));
    EXPECT_TRUE(this->protokoll().isEmpty());
    EXPECT_TRUE(dialoge.verify());
}

} // namespace

namespace {

// Two workstations edit one article: the one that loaded earlier cannot overwrite the other's
// change (its save writes nothing, the user is told and keeps the input); a sale meanwhile
// changes only the stock and is no conflict.
TYPED_TEST(ArtikelSpeichern, GleichzeitigesBearbeitenUeberschreibtNichts)
{
    // This fixture's speicherung plays workstation B, and a second object plays A. Both load the
    // same state, A saves first, and B then meets a row that no longer matches what it loaded.
    forms::ScriptedDialogs dialoge;
    const qint32 id = this->neu_anlegen(QStringLiteral("10"));
    // Takes the article's present state from the database, as the window does when it loads one; a
    // save compares the row with it.
    const auto geladen = [id] {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        return artikel_geladen(v, id);
    };
    const auto texte = [](const char *bezeichnung, const char *ean) {
        Artikelfelder a;
        a.at(feld::Artikel_Bezeichnung) = QString::fromUtf8(bezeichnung);
        a.at(feld::EAN) = QString::fromUtf8(ean);
        return a;
    };
    Artikelspeicherung a;
    a.geladen = geladen();
    this->speicherung.geladen = geladen();
    // The other tests leave geladen unset and meet no conflict message, so an empty state here
    // would make the rest of this test pointless.
    ASSERT_FALSE(a.geladen.isEmpty());
    this->verkaufen(id, 1);

    // A leaves the stock box at 10: the sale stays, nothing is asked.
    Artikelfelder von_a = texte("Tee", "");
    a.ALTER_HAUPT_BESTAND = QStringLiteral("10");
    von_a.at(feld::Bestand) = QStringLiteral("10");
    // A passes: since loading, only the stock has moved, from 10 to 9, and that does not count as
    // another user's edit.
    ASSERT_TRUE(a.Datensatz_speichern(QStringLiteral("BEARBEITEN"), von_a, QString::number(id))
                    .gespeichert);
    EXPECT_DOUBLE_EQ(this->bestand(id), 9.0);

    Artikelfelder von_b = texte("Kaffee", "4001234");
    dialoge.expectMessage(Public::datensatz_geaendert_meldung(), forms::vbNo,
                          QStringLiteral("Datensatz geändert"));
    // B's copy still says "Kaffee" while A has stored "Tee". B changed just the EAN, yet writing
    // its boxes would bring the old name back.
    const auto e = this->bearbeiten(id, QStringLiteral("10"), QStringLiteral("10"), von_b);
    EXPECT_FALSE(e.gespeichert);
    // No means the user wants to keep the input, so the window must not be told to reload.
    EXPECT_FALSE(e.neu_laden);
    EXPECT_EQ(von_b.at(feld::EAN), QStringLiteral("4001234")) << "the input stays";
    EXPECT_EQ(Public::Datenbank_Abfrage(
                  QStringLiteral("SELECT Artikel_Bezeichnung FROM Artikel WHERE ID = ?"), {id}),
              QStringLiteral("Tee"));
    EXPECT_EQ(
        Public::Datenbank_Abfrage(QStringLiteral("SELECT EAN FROM Artikel WHERE ID = ?"), {id}),
        QString());
    EXPECT_DOUBLE_EQ(this->bestand(id), 9.0);

    // Yes asks for the stored article; after loading it again B's save goes through.
    dialoge.expectMessage(Public::datensatz_geaendert_meldung(), forms::vbYes,
                          QStringLiteral("Datensatz geändert"));
    // Yes writes nothing either. It sets neu_laden, and loading is left to the caller, here the
    // two lines that follow.
    EXPECT_TRUE(this->bearbeiten(id, QStringLiteral("10"), QStringLiteral("10"), von_b).neu_laden);
    this->speicherung.geladen = geladen();
    von_b = texte("Tee", "4001234");
    // Start and typed stock are now both 9, as after a real reload, so no stock question comes up
    // and the EAN goes in beside A's name.
    ASSERT_TRUE(this->bearbeiten(id, QStringLiteral("9"), QStringLiteral("9"), von_b).gespeichert);
    EXPECT_DOUBLE_EQ(this->bestand(id), 9.0);
    EXPECT_EQ(Public::Datenbank_Abfrage(
                  QStringLiteral("SELECT Artikel_Bezeichnung FROM Artikel WHERE ID = ?"), {id}),
              QStringLiteral("Tee"));
    EXPECT_EQ(
        Public::Datenbank_Abfrage(QStringLiteral("SELECT EAN FROM Artikel WHERE ID = ?"), {id}),
        QStringLiteral("4001234"));
    EXPECT_TRUE(dialoge.verify());
}

} // namespace
