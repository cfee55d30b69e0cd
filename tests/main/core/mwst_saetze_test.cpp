#include "main/core/betraege.h"
#include "main/core/einstellungen.h"
#include "main/core/mwst_saetze.h"
#include "main/core/programmwerte.h"
#include "tests/main/core/datenbank_arten.h"

#include <gtest/gtest.h>

namespace mwst_saetze_test {

using Public::MwStEinstellung;

MwStEinstellung einstellung(int vorgabe, const char *satz_1 = "", const char *satz_2 = "")
{
    return {vorgabe, QString::fromLatin1(satz_1), QString::fromLatin1(satz_2)};
}

void ini(const char *schluessel, const char *wert)
{
    Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                 QString::fromLatin1(schluessel), QString::fromLatin1(wert));
}

// The list entry of a rate, as the till, the counter sale and the article window find it: the
// stored and the German form, a leading blank and one trailing "%" alike; nothing for what is
// no rate, an empty text included.
TEST(MwStEintrag, EintragDesSatzes)
{
    const QStringList liste = {QStringLiteral("19"), QStringLiteral(" 7"), QStringLiteral("2.5")};
    const std::pair<const char *, int> faelle[] = {
        {"19", 0}, {"19.00", 0}, {"19,0", 0}, {"19 %", 0}, {"19%", 0},  {" 7", 1},
        {"7", 1},  {"7,00", 1},  {"2,5", 2},  {"2.50", 2}, {"16", -1},  {"", -1},
        {"%", -1}, {"7 %%", -1}, {"abc", -1}, {"7,", -1},  {"1.9", -1},
    };
    for (const auto &[satz, eintrag] : faelle)
        EXPECT_EQ(Public::mwst_eintrag(liste, QString::fromUtf8(satz)), eintrag) << satz;
    // A list entry with "%" stands for its rate as well.
    EXPECT_EQ(Public::mwst_eintrag({QStringLiteral("20 %"), QStringLiteral("10 %")},
                                   QStringLiteral("10")),
              1);
}

// The VAT rates of a company on both kinds of database: one workstation's rates are every
// workstation's.
template<typename Art> class MwStSaetze : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        this->anlegen(QStringLiteral(
            "CREATE TABLE configs (ID AUTOINCREMENT, Kategorie Text(100), Objekt Text(100), "
            "Objekt_Eigenschaft Text(100), Wert Text(200), Value_Wert Integer, Arbeitsplatz "
            "Text(50), Mandant_ID Integer)"));
        Hauptfenster::AKT_MANDANT_ID = 1;
        Hauptfenster::lbl_computer_name = QStringLiteral("KASSE1");
    }
    void TearDown() override
    {
        Hauptfenster::AKT_MANDANT_ID = 0;
        Hauptfenster::lbl_computer_name.clear();
        ArtTestdatenbank<Art>::TearDown();
    }
    static int zeilen()
    {
        return Public::Datenbank_Abfrage(
                   QStringLiteral("SELECT COUNT(*) FROM configs WHERE Objekt = 'MwSt'"))
            .toInt();
    }
};
TYPED_TEST_SUITE(MwStSaetze, Datenbankarten, Artname);

// An older workstation's config.ini rates are taken over once; afterwards the database holds,
// whatever a config.ini says, and a second workstation reads the same rates.
TYPED_TEST(MwStSaetze, AlteConfigIniEinmalUebernommen)
{
    ini("Option_MwSt_Satz_Vorgabe", "3");
    ini("MwSt_Satz_1", "8");
    ini("MwSt_Satz_2", "2,5");
    EXPECT_EQ(Public::mwst_einstellung_lesen(), einstellung(3, "8", "2.5"));
    EXPECT_EQ(this->zeilen(), 3);

    ini("Option_MwSt_Satz_Vorgabe", "0");
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE2");
    EXPECT_EQ(Public::mwst_einstellung_lesen(), einstellung(3, "8", "2.5"));
    Public::mwst_saetze_laden();
    EXPECT_EQ(Public::MwSt_Satz_1, QStringLiteral("8"));
    EXPECT_EQ(Public::MwSt_Satz_2, QStringLiteral("2.5"));
    EXPECT_EQ(this->zeilen(), 3);
}

// Stored for the company, all three values at once, replacing the former ones; another
// company without rates and without config.ini values has the preset 0 and stores nothing.
TYPED_TEST(MwStSaetze, GespeichertFuerDieFirma)
{
    const MwStEinstellung faelle[] = {einstellung(1), einstellung(3, "20", "10"),
                                      einstellung(3, "7.7", "2.5"), einstellung(0)};
    for (const MwStEinstellung &e : faelle) {
        ASSERT_TRUE(Public::mwst_einstellung_speichern(e));
        EXPECT_EQ(Public::mwst_einstellung_lesen(), e);
        EXPECT_EQ(this->zeilen(), 3);
    }
    EXPECT_EQ(Public::mwst_saetze(einstellung(1)), QStringList({"20", "10"}));
    EXPECT_EQ(Public::mwst_saetze(einstellung(3, "7.7", "2.5")), QStringList({"7.7", "2.5"}));

    Hauptfenster::AKT_MANDANT_ID = 2;
    EXPECT_EQ(Public::mwst_einstellung_lesen(), einstellung(0));
    EXPECT_EQ(this->zeilen(), 3);
}

} // namespace mwst_saetze_test
