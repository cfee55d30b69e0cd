/*
 * Checks the functions that fill combo boxes, collect store names and add missing locations or
 * categories, on each database kind in Datenbankarten. The fixture writes five small tables and
 * owns one combo box; eintraege() turns its texts into a list, so that order, blanks and
 * duplicates count in a comparison. Calls within a test share that box, and what one filler leaves
 * in it is the next one's starting point.
 */
#include "main/core/auswahllisten.h"
#include "tests/main/core/datenbank_arten.h"

#include <QComboBox>

using namespace Public;

namespace {

template<typename Art> class Auswahllisten : public ArtTestdatenbank<Art>
{
protected:
    // The rows mix wanted entries with ones that have to drop out: empty and NULL names, another
    // customer, another kind. Row order matters as well, since the three locations take the IDs 1
    // to 3 and a later test reads the first added one as ID 4.
    void daten_anlegen() override
    {
        for (const char *sql : {
                 "CREATE TABLE Kunden_Ansprechpartner (ID AUTOINCREMENT, KU_ID Integer, Name "
                 "Text(50))",
                 "INSERT INTO Kunden_Ansprechpartner (KU_ID, Name) VALUES (3, 'Frau Berg'), "
                 "(3, ''), (3, NULL), (4, 'Herr Tal'), (3, 'Herr Fels')",
                 "CREATE TABLE Spalten_biblio (ID AUTOINCREMENT, Art Text(50), Bezeichnung "
                 "Text(50))",
                 "INSERT INTO Spalten_biblio (Art, Bezeichnung) VALUES ('Einheiten', 'kg'), "
                 "('Andere', 'x'), ('Einheiten', 'Liter')",
                 "CREATE TABLE Lagerorte (ID AUTOINCREMENT, Lagerort Text(20), Hauptlager "
                 "Text(20))",
                 "INSERT INTO Lagerorte (Lagerort, Hauptlager) VALUES ('Regal 1', 'Nord'), "
                 "('Regal 2', 'Süd'), ('Regal 3', 'Nord')",
                 "CREATE TABLE Artikel_Kategorie (ID AUTOINCREMENT, Kategorie Text(100), Nr "
                 "Integer)",
                 "INSERT INTO Artikel_Kategorie (Kategorie, Nr) VALUES ('Obst', 1), ('Äpfel', 2)",
                 "CREATE TABLE Mitarbeiter (ID AUTOINCREMENT, Name Text(30))",
                 "INSERT INTO Mitarbeiter (Name) VALUES ('Anna'), (NULL), ('Bert')",
             })
            this->anlegen(QString::fromUtf8(sql));
    }

    QStringList eintraege() const
    {
        QStringList liste;
        for (int i = 0; i < combo.count(); ++i)
            liste << combo.itemText(i);
        return liste;
    }

    QComboBox combo;
};

TYPED_TEST_SUITE(Auswahllisten, Datenbankarten, Artname);

TYPED_TEST(Auswahllisten, FuellenInDerReihenfolgeDerDatenbank)
{
    // An entry from before the call, which shows that the filler empties the box instead of
    // appending.
    this->combo.addItem(QStringLiteral("alt"));
    ansprechpartner_liste_laden(this->combo, QStringLiteral("3"));
    // Customer 3 has four rows; the empty and the NULL name are left out, and no blank entry leads
    // this list.
    EXPECT_EQ(this->eintraege(), (QStringList {"Frau Berg", "Herr Fels"}));
    // A key that is not a number gives an empty list, and the two names from the call before are
    // gone too.
    ansprechpartner_liste_laden(this->combo, QStringLiteral("abc"));
    EXPECT_EQ(this->eintraege(), QStringList());

    einheiten_liste_laden(this->combo);
    // Unlike the contacts, the units begin with a blank entry.
    EXPECT_EQ(this->eintraege(), (QStringList {"", "kg", "Liter"}));
    lagerorte_liste_laden(this->combo, QString());
    EXPECT_EQ(this->eintraege(), (QStringList {"", "Regal 1", "Regal 2", "Regal 3"}));
    // The store is compared without regard to case: "nord" finds both locations of "Nord".
    lagerorte_liste_laden(this->combo, QStringLiteral("nord"));
    EXPECT_EQ(this->eintraege(), (QStringList {"", "Regal 1", "Regal 3"}));
    kategorien_liste_laden(this->combo, QStringLiteral("Kategorie2"));
    EXPECT_EQ(this->eintraege(), (QStringList {"", "Äpfel"}));
    // An empty field name gives the same result as "Kategorie2", the row with Nr 2.
    kategorien_liste_laden(this->combo, QString());
    EXPECT_EQ(this->eintraege(), (QStringList {"", "Äpfel"}));
    // "Obst" has Nr 1, yet this lower-case spelling lists nothing but the leading blank.
    kategorien_liste_laden(this->combo, QStringLiteral("kategorie1"));
    EXPECT_EQ(this->eintraege(), (QStringList {""}));

    // The employee filler appends, so the box is emptied by hand first. Two calls then give the
    // blank, "Anna" and "Bert" twice, each time without the NULL name.
    this->combo.clear();
    mitarbeiter_liste_laden(this->combo);
    mitarbeiter_liste_laden(this->combo);
    EXPECT_EQ(this->eintraege(), (QStringList {"", "Anna", "Bert", "", "Anna", "Bert"}));

    spalten_liste_laden(this->combo, QStringLiteral("lagerorte"));
    EXPECT_EQ(this->eintraege(), (QStringList {"ID", "Lagerort", "Hauptlager"}));
    // A table that does not exist clears the list and adds no blank entry.
    spalten_liste_laden(this->combo, QStringLiteral("Fehlt"));
    EXPECT_EQ(this->eintraege(), QStringList());
}

// The shop's stores from the stock rows, the articles and the locations: each once, in the
// spelling first found, sorted without regard to case; the same whether the stores are read
// from an index or from the rows.
TYPED_TEST(Auswahllisten, LagerNamenKommenEinmalUndSortiert)
{
    for (const char *sql : {
             "CREATE TABLE Artikel_Lager (ID AUTOINCREMENT, Lager Text(20), Artikel_ID Integer)",
             "INSERT INTO Artikel_Lager (Lager, Artikel_ID) VALUES ('lager 1', 1), "
             "('Süd', 1), ('Lager 1', 2), (NULL, 3), ('', 4), ('Außenlager', 5), ('süd', 6)",
             "CREATE TABLE Artikel (ID AUTOINCREMENT, Hauptlager Text(20))",
             "INSERT INTO Artikel (Hauptlager) VALUES ('Ölager'), ('LAGER 1'), (' Kühlraum'), "
             "('ölager'), (NULL), ('AUSSENLAGER')",
         })
        this->anlegen(QString::fromUtf8(sql));
    // "lager 1" stands for three spellings because the stock rows come first, and " Kühlraum"
    // loses its leading space. "AUSSENLAGER" and "Außenlager" remain two stores, as ß does not
    // count as ss, and "Ölager" sorts behind "Süd".
    const QStringList erwartet = {"AUSSENLAGER", "Außenlager", "Kühlraum", "lager 1",
                                  "Nord",        "Süd",        "Ölager"};
    EXPECT_EQ(lager_namen(), erwartet);
    // The indexes come only after the first read, so both reads see the same rows and must agree.
    this->anlegen(QStringLiteral("CREATE INDEX IDX_Test_Lager ON Artikel_Lager (Lager)"));
    this->anlegen(QStringLiteral("CREATE INDEX IDX_Test_Hauptlager ON Artikel (Hauptlager)"));
    EXPECT_EQ(lager_namen(), erwartet);
}

TYPED_TEST(Auswahllisten, LassenDenSchalterDesAufrufersStehen)
{
    // Both starting values are needed: a filler that simply set the switch to false at its end
    // would pass with false alone.
    for (const bool vorher : {false, true}) {
        Fehlermeldung_aus = vorher;
        einheiten_liste_laden(this->combo);
        EXPECT_EQ(Fehlermeldung_aus, vorher);
    }
    // A failing query shows nothing while the filler runs, and still restores the switch.
    Fehlermeldung_aus = false;
    this->ausfuehren(QStringLiteral("DROP TABLE Mitarbeiter"));
    this->combo.clear();
    mitarbeiter_liste_laden(this->combo);
    // The blank entry is there although the query failed.
    EXPECT_EQ(this->eintraege(), (QStringList {""}));
    EXPECT_FALSE(Fehlermeldung_aus);
}

TYPED_TEST(Auswahllisten, LegenNurFehlendeEintraegeAn)
{
    const auto anzahl = [](const char *sql) {
        return Datenbank_Abfrage(QString::fromUtf8(sql));
    };
    lagerort_anlegen(QStringLiteral("Regal 1"), QString()); // in any store: present
    EXPECT_EQ(anzahl("SELECT Count(*) FROM Lagerorte"), QStringLiteral("3"));
    // "Regal 1" exists in "Nord" only, so naming "Süd" adds a row; the second call finds that row
    // and adds none.
    lagerort_anlegen(QStringLiteral("Regal 1"), QStringLiteral("Süd"));
    lagerort_anlegen(QStringLiteral("Regal 1"), QStringLiteral("Süd"));
    // Quote, bracket and comment signs must arrive as plain text in one new row: 3 + 1 + 1 = 5.
    lagerort_anlegen(QStringLiteral("O'Brien'); --"), QString());
    EXPECT_EQ(anzahl("SELECT Count(*) FROM Lagerorte"), QStringLiteral("5"));
    EXPECT_EQ(anzahl("SELECT Hauptlager FROM Lagerorte WHERE ID = 4"), QStringLiteral("Süd"));

    kategorie_anlegen(QStringLiteral("Obst"), 1);
    // The same name under another number is a new entry, its repetition is not. With the empty
    // name and the number 0 refused as well, the two initial rows grow to three.
    kategorie_anlegen(QStringLiteral("Obst"), 2);
    kategorie_anlegen(QStringLiteral("Obst"), 2);
    kategorie_anlegen(QStringLiteral("O%"), 1); // the wildcard matches "Obst"
    kategorie_anlegen(QString(), 1);
    kategorie_anlegen(QStringLiteral("Gemüse"), 0);
    EXPECT_EQ(anzahl("SELECT Count(*) FROM Artikel_Kategorie"), QStringLiteral("3"));
}

} // namespace
