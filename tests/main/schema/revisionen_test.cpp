// The numbered revisions on both kinds: from every stored revision up to 16 with the retypes
// they make (seen in the catalogue) and the messages they show, the data they keep, the copy of
// the categories, and a failing revision that is not recorded.

#include "main/schema/pruef_module.h"
#include "main/schema/revisionen.h"
#include "main/schema/tabellen_pruefung.h"
#include "tests/main/core/meldungstexte.h"
#include "tests/main/schema/lauf_fixture.h"
#include "tests/main/schema/revisionsmeldungen.h"
#include "tests/support/testenv.h"

namespace revisionen_test {

// One column per retyping revision: the type it is given beforehand (an older database) and what
// the catalogue shows after the revision, on Access / on MySQL.
struct Probe
{
    // Compared with the stored revision r in von_revision(): the column counts as retyped when
    // this number is greater than r.
    int revision;
    QString tabelle;
    QString spalte;
    // Written in the Access spelling; alt_machen() translates it for MySQL. The first letter
    // matters too, because von_revision() takes a leading 'T' for text and everything else for
    // Integer.
    QString alt;
    // Both expectations are in the short form that spalte() returns, so they are compared as plain
    // strings; a missing column would read "fehlt".
    QString neu_access;
    QString neu_mysql;
};

// Revisions 10, 11, 15 and 16 have no row because they are checked by other means: the category
// copy, the counter bereinigt, the carry-over hook and the delivery note test. A new retyping
// revision needs a row here, or the loops below will not notice it.
const QVector<Probe> proben = {
    {2, "Artikel", "Bestand", "Integer", "N", "N"},
    {3, "Bestellung", "Menge", "Integer", "N", "N"},
    {4, "Artikel", "VPE1", "Integer", "T20", "T64"},
    {5, "Artikel", "Bild1", "Text(50)", "T200", "M"},
    {6, "Bestellung_Warteschlange", "Mitarbeiter", "Integer", "T30", "T64"},
    {7, "Verkauf", "Artikel_Bezeichnung", "Text(50)", "T101", "T101"},
    {8, "Kunden", "PLZ", "Integer", "T15", "T64"},
    {9, "Artikel", "EAN", "Integer", "T40", "T64"},
    {12, "configs", "Wert", "Integer", "T200", "T200"},
    {13, "Artikel", "VK", "Integer", "N", "N"},
    {14, "Mandanten", "IBAN", "Integer", "T40", "T64"},
};

} // namespace revisionen_test

using namespace revisionen_test;
using namespace revisionsmeldungen;

// The base depends on the template parameter, so inherited members are only found through this->
// or the qualified base name.
template<typename Art> class RevisionTest : public LaufTest<Art>
{
protected:
    void SetUp() override
    {
        LaufTest<Art>::SetUp();
        // Leaving the base SetUp() early does not leave this one, so the abort has to be asked for
        // again before anything touches the database.
        if (testenv::basis_abgebrochen())
            return;
        // Puts a counter in place of the clean-up, so that von_revision() can tell whether and how
        // often the run called it. The lambda holds this, which is why TearDown() has to take it
        // out again.
        Datenbank_Update::kunde_id_0_bereinigen_registrieren([this] { ++bereinigt; });
        this->schema_aufbauen();
    }
    void TearDown() override
    {
        // Must happen while the fixture still exists; a later run would otherwise count into a
        // destroyed object.
        Datenbank_Update::kunde_id_0_bereinigen_registrieren({});
        LaufTest<Art>::TearDown();
    }

    // Gives one column its old type in place, leaving the rest of the table as it is. The two
    // kinds differ in the keyword (MODIFY or ALTER COLUMN) and in the spelling of the type.
    static void alt_machen(const Probe &p)
    {
        SchemaTest<Art>::ausfuehren(Art::mysql
                                        ? QStringLiteral("ALTER TABLE %1 MODIFY %2 %3")
                                              .arg(p.tabelle, p.spalte, schema::mysql_typ(p.alt))
                                        : QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 %3")
                                              .arg(p.tabelle, p.spalte, p.alt));
    }

    // The revision row and one workstation row.
    static void revision_speichern(int r)
    {
        // Emptied first, so that exactly two rows exist afterwards however often a test calls
        // this.
        SchemaTest<Art>::ausfuehren(QStringLiteral("DELETE FROM Datenbank_Version"));
        SchemaTest<Art>::ausfuehren(
            QStringLiteral("INSERT INTO Datenbank_Version (DB_Version) VALUES (%1)").arg(r));
        // DB_Version stays NULL in this row. A successful run fills it as well, so {r}, {NULL}
        // means nothing was recorded and {16}, {16} means the run went through.
        SchemaTest<Art>::ausfuehren(QStringLiteral("INSERT INTO Datenbank_Version (Arbeitsplatz, "
                                                   "PROGRAMM_Version) VALUES ('KASSE1', 148)"));
    }

    // One entry per row of the table, so a test sees the revision row and the workstation row
    // together.
    static QVector<QVariantList> revisionen()
    {
        return SchemaTest<Art>::abfragen(
            QStringLiteral("SELECT DB_Version FROM Datenbank_Version"));
    }

    // From stored revision r: the notice, the closing message, the retypes, the record.
    void von_revision(int r)
    {
        // Several start revisions share one test; the trace names the one that failed.
        SCOPED_TRACE(r);
        // All columns are set back, not only those above r, because the previous round of the loop
        // has already retyped them.
        for (const Probe &p : proben)
            alt_machen(p);
        revision_speichern(r);
        // The fixture lives for the whole loop, so the count of the previous round has to go.
        bereinigt = 0;
        {
            forms::ScriptedDialogs dialoge;
            dialoge.expectMessage(ankuendigung(r), forms::vbOK, QStringLiteral("Datenbank Update"));
            dialoge.expectMessage(schlussmeldung(r), forms::vbOK, schlusstitel(r));
            Datenbank_Update::datenbank_aktualisieren();
            // Guards the two index accesses below. On failure it leaves only this function; the
            // caller's loop goes on with the next revision.
            ASSERT_EQ(dialoge.shown().size(), 2u);
            EXPECT_EQ(dialoge.shown()[0].icon(), forms::vbInformation);
            const auto &schluss = dialoge.shown()[1];
            // The last hint belongs to revision 11, so from 11 on the closing message is the bare
            // summary with its own title and the information icon. From 10 downwards it carries
            // hints, and the box has a plain OK style and no title.
            if (r >= 11)
                EXPECT_EQ(schluss.icon(), forms::vbInformation);
            else
                EXPECT_EQ(schluss.style, forms::vbOKOnly);
        }
        // The variable keeps the revision the run started from, although the table already holds
        // 16.
        EXPECT_EQ(Datenbank_Update::DB_Version, r);
        EXPECT_EQ(revisionen(), (QVector<QVariantList> {{qint64(16)}, {qint64(16)}}));
        // The clean-up belongs to revision 11: starting from 10 it runs once, starting from 11 it
        // does not run.
        EXPECT_EQ(bereinigt, r < 11 ? 1 : 0);
        for (const Probe &p : proben) {
            // With r = 4, Artikel.Bild1 (revision 5) must show its new type, "T200" on Access and
            // "M" on MySQL, while Artikel.VPE1 (revision 4) must still be Integer, since revision
            // 4 counts as done. The old type goes through the same grob() as the catalogue, with
            // text at length 50 on Access and 64 on MySQL.
            const QString soll = p.revision > r
                ? (Art::mysql ? p.neu_mysql : p.neu_access)
                : spaltenvergleich::grob(
                    {QString(),
                     p.alt.startsWith('T') ? ado::DataType::VarWChar : ado::DataType::Integer,
                     Art::mysql ? 64 : 50});
            EXPECT_EQ(this->spalte(p.tabelle, p.spalte), soll)
                << qPrintable(p.tabelle + '.' + p.spalte) << " Revision " << p.revision;
        }
    }

    // Calls of the registered clean-up since the last reset in von_revision().
    int bereinigt = 0;
};

// Has to stand before the first TYPED_TEST of the suite; each test below then runs once per type
// in Arten.
TYPED_TEST_SUITE(RevisionTest, Arten);

// Split, so the cases run side by side.
TYPED_TEST(RevisionTest, VonRevision1Bis4)
{
    for (int r : {1, 2, 3, 4})
        this->von_revision(r);
}

TYPED_TEST(RevisionTest, VonRevision5Bis8)
{
    for (int r : {5, 6, 7, 8})
        this->von_revision(r);
}

// Covers both sides of revision 11, where the closing message loses its hints and the clean-up is
// no longer called.
TYPED_TEST(RevisionTest, VonRevision9Bis15)
{
    for (int r : {9, 10, 11, 12, 13, 14, 15})
        this->von_revision(r);
}

// Revision 16 gives the delivery notes of an older database the columns of their payment, which
// every counter sale of a note writes; the notes keep their rows, without a payment.
TYPED_TEST(RevisionTest, Revision16GibtDenLieferscheinenIhreZahlung)
{
    // Derives the old table from the current definition instead of spelling it out, so later
    // columns are carried along. It relies on the delivery note table being the first entry.
    QVector<schema::Tabelle> alt = pruef_DB_Lieferschein::tabellen();
    alt[0].spalten.erase(std::remove_if(alt[0].spalten.begin(), alt[0].spalten.end(),
                                        [](const schema::Spalte &s) {
                                            return s.name.startsWith(QLatin1String("Zahlung_"));
                                        }),
                         alt[0].spalten.end());
    // The fixture has already built the table with its payment columns; it has to go so that the
    // check below creates it anew from the reduced definition.
    this->ausfuehren(QStringLiteral("DROP TABLE Lieferschein"));
    ASSERT_TRUE(schema::tabellen_pruefen(alt));
    this->ausfuehren(QStringLiteral("INSERT INTO Lieferschein (Lieferschein_Nr, Mandant_ID) "
                                    "VALUES (7, 1)"));
    // Without this the test could pass on a table that had the columns all along.
    ASSERT_EQ(this->spalte(QStringLiteral("Lieferschein"), QStringLiteral("Zahlung_Status")),
              QStringLiteral("fehlt"));
    // From 15 only revision 16 is left to run, so the new columns can come from no other revision.
    this->revision_speichern(15);
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(ankuendigung(15), forms::vbOK, QStringLiteral("Datenbank Update"));
        dialoge.expectMessage(schlussmeldung(15), forms::vbOK, schlusstitel(15));
        Datenbank_Update::datenbank_aktualisieren();
    }
    EXPECT_EQ(this->revisionen(), (QVector<QVariantList> {{qint64(16)}, {qint64(16)}}));
    EXPECT_EQ(this->spalte(QStringLiteral("Lieferschein"), QStringLiteral("Zahlung_Status")),
              TypeParam::mysql ? QStringLiteral("T64") : QStringLiteral("T10"));
    EXPECT_EQ(this->spalte(QStringLiteral("Lieferschein"), QStringLiteral("Zahlung_Art")),
              TypeParam::mysql ? QStringLiteral("T64") : QStringLiteral("T20"));
    // The row inserted before the run is still there, and its new column is NULL, not an empty
    // text.
    EXPECT_EQ(this->abfragen(QStringLiteral("SELECT Lieferschein_Nr, Zahlung_Status FROM "
                                            "Lieferschein")),
              (QVector<QVariantList> {{qint64(7), QVariant()}}));
}

TYPED_TEST(RevisionTest, AktuelleOderNeuereRevisionBleibtUnberuehrt)
{
    // 16 is the equal case, 17 a database raised by a newer program, which must not be set back to
    // 16.
    for (int r : {16, 17}) {
        this->revision_speichern(r);
        // Nothing is expected here, neither the notice nor a closing message.
        forms::ScriptedDialogs keine_meldung;
        Datenbank_Update::datenbank_aktualisieren();
        // The workstation row keeps its NULL, so the run did not write to either row.
        EXPECT_EQ(this->revisionen(),
                  (QVector<QVariantList> {{qint64(r)}, QVariantList {QVariant()}}));
    }
}

// Revision 15 is recorded only when the closings' carry-over it runs completed; otherwise the
// next start runs it again.
TYPED_TEST(RevisionTest, Revision15NurNachVollstaendigerUebernahme)
{
    int laeufe = 0;
    bool gelingt = false;
    // The return value tells the run whether the carry-over completed. The lambda refers to local
    // variables, so it has to be taken out before the test ends.
    Datenbank_Update::zbon_altbestand_registrieren([&] {
        ++laeufe;
        return gelingt;
    });
    this->revision_speichern(14);
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(ankuendigung(14), forms::vbOK, QStringLiteral("Datenbank Update"));
        dialoge.expectMessage(QStringLiteral("Revision 15 konnte nicht vollständig ausgeführt "
                                             "werden und wird beim nächsten Programmstart erneut "
                                             "versucht.\n"),
                              forms::vbOK, QStringLiteral("Datenbank Update"));
        Datenbank_Update::datenbank_aktualisieren();
    }
    // Still 14: neither 15 nor the following 16 was recorded.
    EXPECT_EQ(this->revisionen(),
              (QVector<QVariantList> {{qint64(14)}, QVariantList {QVariant()}}));
    // The same start revision again, this time with a carry-over that succeeds; the run then goes
    // through to 16.
    gelingt = true;
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(ankuendigung(14), forms::vbOK, QStringLiteral("Datenbank Update"));
        dialoge.expectMessage(schlussmeldung(14), forms::vbOK, schlusstitel(14));
        Datenbank_Update::datenbank_aktualisieren();
    }
    Datenbank_Update::zbon_altbestand_registrieren({});
    EXPECT_EQ(laeufe, 2);
    EXPECT_EQ(this->revisionen(), (QVector<QVariantList> {{qint64(16)}, {qint64(16)}}));
}

// Postcodes become text and keep their values; empty POS values become "ja"; the categories are
// copied once each, a quote included.
TYPED_TEST(RevisionTest, RevisionenBehaltenDieDaten)
{
    // The fixture creates the postcode as text already; it is made a number here so that revision
    // 8 has something to convert.
    this->ausfuehren(QStringLiteral("ALTER TABLE Kunden ")
                     + (TypeParam::mysql ? "MODIFY PLZ INT" : "ALTER COLUMN PLZ Integer"));
    this->ausfuehren(QStringLiteral("INSERT INTO Kunden (PLZ) VALUES (1067)"));
    this->ausfuehren(QStringLiteral("INSERT INTO Mandanten (PLZ) VALUES ('01067')"));
    // The two articles cover the cases of the copy: 'Obst' occurs twice and is already in the
    // category table, 'O''Brien' is SQL for O'Brien, and the second category of article 2 is
    // empty.
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel (Artikel_Nr, POS, Kategorie1, Kategorie2) "
                                    "VALUES ('1', NULL, 'Obst', 'O''Brien')"));
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel (Artikel_Nr, POS, Kategorie1, Kategorie2) "
                                    "VALUES ('2', 'nein', 'Obst', '')"));
    this->ausfuehren(
        QStringLiteral("INSERT INTO Artikel_Kategorie (Kategorie, Nr) VALUES ('Obst', 1)"));
    // From 6 the run includes revision 7 (POS), 8 (postcodes) and 10 (categories).
    this->revision_speichern(6);
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(ankuendigung(6), forms::vbOK, QStringLiteral("Datenbank Update"));
        dialoge.expectMessage(schlussmeldung(6), forms::vbOK, schlusstitel(6));
        Datenbank_Update::datenbank_aktualisieren();
    }
    // The number becomes the text "1067"; a leading zero the number never had is not added. The
    // company's postcode was text before and keeps its zero.
    EXPECT_EQ(this->abfragen(QStringLiteral("SELECT PLZ FROM Kunden")),
              (QVector<QVariantList> {{QStringLiteral("1067")}}));
    EXPECT_EQ(this->abfragen(QStringLiteral("SELECT PLZ FROM Mandanten")),
              (QVector<QVariantList> {{QStringLiteral("01067")}}));
    EXPECT_EQ(this->abfragen(QStringLiteral("SELECT POS FROM Artikel ORDER BY Artikel_Nr")),
              (QVector<QVariantList> {{QStringLiteral("ja")}, {QStringLiteral("nein")}}));
    // 'Obst' keeps its number 1 and is not entered a second time, O'Brien gets the next number 2,
    // and the empty category adds no row.
    EXPECT_EQ(this->abfragen(QStringLiteral(
                  "SELECT Kategorie, Nr FROM Artikel_Kategorie ORDER BY Nr, Kategorie")),
              (QVector<QVariantList> {{QStringLiteral("Obst"), qint64(1)},
                                      {QStringLiteral("O'Brien"), qint64(2)}}));
}

// A revision whose statement failed is not recorded and the run stops there; the next run
// starts again with it.
TYPED_TEST(RevisionTest, FehlgeschlageneRevisionWirdNichtAufgezeichnet)
{
    this->revision_speichern(11);
    // Revision 12 alters this table, so its statement is the first to fail in a run from 11.
    this->ausfuehren(QStringLiteral("DROP TABLE configs"));
    // Has to match the statement of revision 12 character for character, because the error box
    // quotes it.
    const QString befehl = TypeParam::mysql
        ? QStringLiteral("ALTER TABLE configs CHANGE COLUMN Wert Wert VARCHAR(200)")
        : QStringLiteral("ALTER TABLE configs ALTER COLUMN Wert Text(200)");
    // Runs the statement once beforehand to get the database's own error text, which differs
    // between the two kinds, for the box expected below.
    const ado::Error fehler = meldungstexte::fehler_von(befehl);
    ASSERT_NE(fehler.number, 0);
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(ankuendigung(11), forms::vbOK, QStringLiteral("Datenbank Update"));
        // Answered No, so the failure stands; Yes would check the schema and try the statement
        // again.
        dialoge.expectMessage(meldungstexte::eingabe_nicht_gespeichert(befehl, fehler.description),
                              forms::vbNo, QStringLiteral("Fehler"));
        dialoge.expectMessage(QStringLiteral("Revision 12 konnte nicht vollständig ausgeführt "
                                             "werden und wird beim nächsten Programmstart erneut "
                                             "versucht.\n"),
                              forms::vbOK, QStringLiteral("Datenbank Update"));
        Datenbank_Update::datenbank_aktualisieren();
        EXPECT_EQ(dialoge.shown().back().icon(), forms::vbExclamation);
    }
    EXPECT_EQ(this->revisionen(),
              (QVector<QVariantList> {{qint64(11)}, QVariantList {QVariant()}}));

    // Creates the dropped table again, which removes the cause of the failure for the second run.
    pruef_DB_Datenbank_Einstellungen::einstellungs_tabellen_pruefen();
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(ankuendigung(11), forms::vbOK, QStringLiteral("Datenbank Update"));
        dialoge.expectMessage(schlussmeldung(11), forms::vbOK, schlusstitel(11));
        Datenbank_Update::datenbank_aktualisieren();
    }
    EXPECT_EQ(this->revisionen(), (QVector<QVariantList> {{qint64(16)}, {qint64(16)}}));
    EXPECT_EQ(this->spalte(QStringLiteral("configs"), QStringLiteral("Wert")),
              QStringLiteral("T200"));
}
