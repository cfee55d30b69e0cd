// The quick article keys: their places on the screen, their entries in config.ini.

#include "main/core/einstellungen.h"
#include "main/till/schnellartikel.h"
#include "tests/main/core/temp_programmordner.h"

#include <gtest/gtest.h>

namespace {

// Stored bindings are tied to places: key numbers run left to right in block 0 and right to
// left from the lower row in every other block.
TEST(Schnellartikel, TastenUndKategorienAnIhrenPlaetzen)
{
    struct Platz
    {
        int nummer, links, oben;
    };
    // Keys lie 720 apart, rows 600, and blocks of ten 3720 across and 1320 down, three to a row.
    // Key 30 starts block 3 at its lower right: 1920 + 4 × 720 = 4800, 120 + 1320 + 600 = 2040.
    // Key 119 ends block 11 at its upper left: 120 + 3 × 1320 = 4080.
    const Platz tasten[] = {{0, 1920, 120},  {4, 4800, 120},   {5, 1920, 720},   {9, 4800, 720},
                            {19, 5640, 120}, {15, 8520, 120},  {14, 5640, 720},  {10, 8520, 720},
                            {29, 9360, 120}, {30, 4800, 2040}, {119, 9360, 4080}};
    for (const Platz &p : tasten) {
        SCOPED_TRACE(p.nummer);
        EXPECT_EQ(kasse::schnellartikel_tastenplatz(p.nummer), QRect(p.links, p.oben, 755, 615));
    }
    // Two columns of twelve, 920 apart. Eight rows step by 600, the last four are lower and step
    // by 480: number 11 lies at 4800 + 3 × 480 = 6240.
    const struct
    {
        int nummer;
        QRect platz;
    } kategorien[] = {{0, {0, 0, 940, 615}},    {7, {0, 4200, 940, 615}},
                      {8, {0, 4800, 940, 495}}, {11, {0, 6240, 940, 495}},
                      {12, {920, 0, 940, 615}}, {23, {920, 6240, 940, 495}}};
    for (const auto &k : kategorien)
        EXPECT_EQ(kasse::schnellartikel_kategorieplatz(k.nummer), k.platz) << k.nummer;
}

TEST(Schnellartikel, BelegungenInDerConfigIni)
{
    TempProgrammordner ordner;
    // Reads the raw entry, so the entry names themselves are checked, not just a round trip
    // through the functions under test.
    const auto ini = [](const char *schluessel) {
        return Public::config_ini_lesen(QStringLiteral("Kasse"), QString::fromUtf8(schluessel));
    };
    EXPECT_TRUE(kasse::schnellartikel_lesen(17, 3).frei());

    // The name's decimal comma is stored as a point, and the returned binding already carries that
    // form.
    const kasse::Schnellwahl b = kasse::schnellartikel_belegen(17, 3, "1,5 kg", "123");
    EXPECT_EQ(ini("QUICK_ARTIKEL_WAHL_Name_17_3"), QStringLiteral("1.5 kg"));
    EXPECT_EQ(ini("QUICK_ARTIKEL_WAHL_ID_17_3"), QStringLiteral("123"));
    EXPECT_EQ(ini("QUICK_ARTIKEL_WAHL_ART_17_3"), QStringLiteral("Artikel"));
    EXPECT_EQ(b.tooltip(), QStringLiteral("Artikel: 1.5 kg [123]"));

    // 0 or letters are free; "12abc" reads as 12 and counts as bound.
    for (const auto &[id, frei] : {std::pair {"0", true}, {"abc", true}, {"12abc", false}}) {
        Public::config_ini_schreiben(QStringLiteral("Kasse"),
                                     QStringLiteral("QUICK_ARTIKEL_WAHL_ID_119_23"),
                                     QLatin1String(id));
        EXPECT_EQ(kasse::schnellartikel_lesen(119, 23).frei(), frei) << id;
    }

    kasse::schnellartikel_loeschen(17, 3);
    EXPECT_TRUE(kasse::schnellartikel_lesen(17, 3).frei());
    // Qt treats null and empty strings as equal, so a removed entry and an emptied one both pass.
    EXPECT_EQ(ini("QUICK_ARTIKEL_WAHL_Name_17_3"), QString());

    kasse::schnellkategorie_speichern(3, QStringLiteral("Getränke"));
    // The blank before the number is part of the entry's name.
    EXPECT_EQ(ini("QUICK_ARTIKEL_WAHL_KATEGORIE_ID_ 3"), QStringLiteral("3"));
    EXPECT_EQ(ini("QUICK_ARTIKEL_WAHL_KATEGORIE_Name_ 3"), QStringLiteral("Getränke"));
    const kasse::Schnellkategorie k = kasse::schnellkategorie_lesen(3);
    EXPECT_EQ(k.beschriftung(), QStringLiteral("Getränke"));
    EXPECT_EQ(k.tooltip(), QStringLiteral(": Getränke [3]"));
    // Category 4 was never saved, so it shows the texts of a free key.
    EXPECT_EQ(kasse::schnellkategorie_lesen(4).beschriftung(), QStringLiteral("Kategorie Wahl"));
    EXPECT_EQ(kasse::schnellkategorie_lesen(4).tooltip(),
              QStringLiteral("Schnellwahltaste ist noch frei"));
}

} // namespace
