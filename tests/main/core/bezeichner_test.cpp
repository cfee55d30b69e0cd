/*
 * Checks how requested table and column names are resolved against the tables that exist in the
 * database, once for each database kind in the type list. The fixture creates two small tables, a
 * directory is read for a list of wanted names, and single fields and comma-separated lists are
 * then looked up in it. A name that matches nothing yields no value. The last test needs no
 * database and checks only the wording of a message.
 */
#include "main/core/bezeichner.h"
#include "tests/main/core/datenbank_arten.h"

using namespace Public;

namespace bezeichner_test {

template<typename Art> class Bezeichner : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        // Name exists only here and Betrag only in Posten, so a field qualified with the wrong
        // table can be told from a valid one.
        this->anlegen(QStringLiteral("CREATE TABLE Kunden (ID AUTOINCREMENT, Name Text(30))"));
        this->anlegen(QStringLiteral("CREATE TABLE Posten (ID AUTOINCREMENT, Betrag Currency)"));
    }
};

TYPED_TEST_SUITE(Bezeichner, Datenbankarten, Artname);

TYPED_TEST(Bezeichner, NurSpaltenDerGewaehltenTabellen)
{
    const Spaltenverzeichnis v = Spaltenverzeichnis::lesen(
        {QStringLiteral("KUNDEN"), QStringLiteral("Posten"), QStringLiteral("Fehlt"),
         QStringLiteral("Kunden; DROP TABLE Posten")});
    ASSERT_EQ(v.tabellen().size(), 2);
    // The case of the returned table name is left open, so the expectations below are built from
    // it, not from a literal.
    const QString kunden = *v.tabelle(QStringLiteral("kunden"));
    const QString posten = *v.tabelle(QStringLiteral(" Posten "));
    EXPECT_EQ(kunden.compare(QStringLiteral("Kunden"), Qt::CaseInsensitive), 0);
    EXPECT_FALSE(v.tabelle(QStringLiteral("Fehlt")));

    // A bare field stays bare and a qualified one stays qualified, both in the column's created
    // spelling: " name " gives "Name". Posten.Name fails although Kunden has a Name.
    const struct
    {
        const char *feld;
        std::optional<QString> erwartet;
    } faelle[] = {
        {"Name", QStringLiteral("Name")},
        {" name ", QStringLiteral("Name")},
        {"kunden.NAME", kunden + QStringLiteral(".Name")},
        {"Betrag", QStringLiteral("Betrag")},
        {"Posten.ID", posten + QStringLiteral(".ID")},
        {"Posten.Name", std::nullopt},
        {"Fehlt.Name", std::nullopt},
        {"Kunden.Fehlt", std::nullopt},
        {"Name;DROP TABLE Kunden", std::nullopt},
        {"Name--", std::nullopt},
        {"Kunden.", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(v.spalte(QString::fromUtf8(f.feld)), f.erwartet) << f.feld;

    const Feldliste gut = felder_pruefen(v, QStringLiteral("Kunden.Name,Betrag"));
    EXPECT_EQ(gut.felder,
              (QStringList {kunden + QStringLiteral(".Name"), QStringLiteral("Betrag")}));
    EXPECT_FALSE(gut.abgelehnt);
    // One bad entry voids the whole list: the valid Name is dropped too, and the rejected entry is
    // reported without its leading space.
    const Feldliste schlecht = felder_pruefen(v, QStringLiteral("Name, 1 AS x"));
    EXPECT_EQ(schlecht.abgelehnt, QStringLiteral("1 AS x"));
    EXPECT_TRUE(schlecht.felder.isEmpty());
}

TEST(BezeichnerMeldung, NenntFeldUndTabellen)
{
    EXPECT_EQ(unbekanntes_feld_meldung(QStringLiteral("Preis"),
                                       {QStringLiteral("Verkauf"), QStringLiteral("Kunden")}),
              QStringLiteral("Das Feld [Preis] gibt es in der Tabelle Verkauf, Kunden nicht. "
                             "Bitte wählen Sie ein Feld aus der Liste."));
}

} // namespace bezeichner_test
