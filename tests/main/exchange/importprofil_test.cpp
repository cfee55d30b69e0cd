/*
 * Stores import profiles and reads them back, once for each database kind in the typed suite. A
 * Werte object is filled and saved under a name, then loaded again and compared field by field;
 * the list of names and the effect of deleting are checked along the way. The profiles lie in the
 * same configuration store that Public::config_db_speichern writes to, so the tests also make sure
 * that profile work leaves a foreign entry alone. Names turn out to be shared between
 * workstations, values not.
 */
#include "main/core/einstellungen.h"
#include "main/exchange/importprofile.h"
#include "tests/main/exchange/austauschtest.h"

namespace importprofil_test {

using importprofil::Werte;

// Adds nothing to the base; gtest takes the suite's name from this class, and the base supplies
// the database for each Art.
template<typename Art> class Importprofile : public austauschtest::Austauschdatenbank<Art>
{
};

TYPED_TEST_SUITE(Importprofile, Datenbankarten, Artname);

// A name holding ', % and _ goes round like any other, with all 33 columns; deleting a profile
// leaves one whose name begins with it and the window placement.
TYPED_TEST(Importprofile, RundlaufUndLoeschen)
{
    const QString name = QStringLiteral("O'Brien 50%_x");
    Werte w;
    w.datei = QStringLiteral("/tmp/artikel.csv");
    w.csv_quelle = true;
    w.trennzeichen = QStringLiteral(";");
    w.startzeile = QStringLiteral("2");
    w.tabelle = QStringLiteral("Artikel");
    w.vergleichsfeld = QStringLiteral("Artikel_Nr");
    w.faktor = QStringLiteral("-");
    w.bestandsfeld = QStringLiteral("Bestand");
    w.einfuegen = false;
    w.methode = 2;
    // Column 2 holds the chooser's prompt as its value, the others their number: F1, F3 and so on
    // to F33.
    for (int n = 1; n <= 33; ++n)
        w.spalten.insert(n,
                         n == 2 ? QStringLiteral("Feld wählen...") : QStringLiteral("F%1").arg(n));
    importprofil::speichern(name, w);
    importprofil::speichern(name, w); // once more: still one name
    Werte geladen = importprofil::laden(name);
    EXPECT_EQ(geladen.datei, w.datei);
    EXPECT_EQ(geladen.csv_quelle, std::optional(true));
    EXPECT_EQ(geladen.trennzeichen, w.trennzeichen);
    EXPECT_EQ(geladen.startzeile, w.startzeile);
    EXPECT_EQ(geladen.tabelle, w.tabelle);
    EXPECT_EQ(geladen.vergleichsfeld, w.vergleichsfeld);
    EXPECT_EQ(geladen.faktor, w.faktor);
    EXPECT_EQ(geladen.bestandsfeld, w.bestandsfeld);
    EXPECT_EQ(geladen.einfuegen, std::optional(false));
    EXPECT_EQ(geladen.methode, std::optional(2));
    EXPECT_EQ(geladen.spalten, w.spalten);

    // No method chosen and an empty column keep what was stored.
    Werte spaeter = w;
    // An unset methode and an empty column text mean "leave as stored": the load still gives 2 and
    // the old text of column 2, while column 1 changes from F1 to Neu.
    spaeter.methode.reset();
    spaeter.spalten = {{1, QStringLiteral("Neu")}, {2, QString()}};
    importprofil::speichern(name, spaeter);
    geladen = importprofil::laden(name);
    EXPECT_EQ(geladen.methode, std::optional(2));
    EXPECT_EQ(geladen.spalten.value(1), QStringLiteral("Neu"));
    EXPECT_EQ(geladen.spalten.value(2), QStringLiteral("Feld wählen..."));

    // Profil is the beginning of Profil_1, so a deletion matching by prefix would take both. Width
    // lies under the import window's own section and must outlive the deletions as well.
    importprofil::speichern(QStringLiteral("Profil"), w);
    importprofil::speichern(QStringLiteral("Profil_1"), w);
    Public::config_db_speichern(QStringLiteral("Datenimport"), QStringLiteral("Datenimport"),
                                QStringLiteral("Width"), QStringLiteral("15000"));
    EXPECT_EQ(importprofil::namen(),
              (QStringList {name, QStringLiteral("Profil"), QStringLiteral("Profil_1")}));
    importprofil::loeschen(QStringLiteral("Profil"));
    importprofil::loeschen(name);
    EXPECT_EQ(importprofil::namen(), (QStringList {QStringLiteral("Profil_1")}));
    EXPECT_EQ(importprofil::laden(QStringLiteral("Profil_1")).spalten, w.spalten);
    // Loading a deleted name does not fail; it gives empty texts and optionals without a value.
    EXPECT_TRUE(importprofil::laden(QStringLiteral("Profil")).datei.isEmpty());
    EXPECT_FALSE(importprofil::laden(name).methode);
    EXPECT_EQ(Public::config_db_lesen(QStringLiteral("Datenimport"), QStringLiteral("Datenimport"),
                                      QStringLiteral("Width")),
              QStringLiteral("15000"));
}

// Another workstation lists the name but has no values of it.
TYPED_TEST(Importprofile, WerteJeArbeitsplatz)
{
    Werte w;
    w.trennzeichen = QStringLiteral(",");
    w.einfuegen = true;
    importprofil::speichern(QStringLiteral("P"), w);
    // The computer name alone decides whose values are read, so changing it makes this process
    // another workstation.
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_2");
    EXPECT_EQ(importprofil::namen(), (QStringList {QStringLiteral("P")}));
    const Werte dort = importprofil::laden(QStringLiteral("P"));
    EXPECT_TRUE(dort.trennzeichen.isEmpty());
    EXPECT_FALSE(dort.einfuegen);
}

} // namespace importprofil_test
