#include "main/articles/preiskalkulation.h"

#include <gtest/gtest.h>

namespace {

struct Kalkulation
{
    const char *ek;
    const char *antwort;
    int stellen;
    const char *netto;
};

TEST(Preiskalkulation, NettopreisAusEinkaufspreisUndAufschlag)
{
    const Kalkulation faelle[] = {
        {"10,00", "25", 3, "12.50"},
        {"10,00", "0", 3, "10.00"},
        {"", "25", 3, "0.00"},
        {"abc", "25", 3, "0.00"},
        {"1", "33.333", 3, "1.333"},
        {"1", "33,3", 3, "1.33"}, // the comma ends the mark-up: 33
        {"1", " 33 ", 3, "1.33"},
        {"10", "-10", 3, "9.00"},
        {"10", "-100", 3, "0.00"},
        {"12.345", "0", 3, "12.345"},
        {"12,3456", "0", 3, "12.346"},
        {"12,3456", "0", 2, "12.35"},
        // A half at the fourth decimal rounds away from zero, with no binary noise: 1.0005 x 1
        // and 2.0025 x 2 (2 x 1.00125) lie exactly on a half.
        {"1.0005", "0", 3, "1.001"},
        {"1.00125", "100", 3, "2.003"},
        {"2.0045", "0", 3, "2.005"},
        {"-2.0045", "0", 3, "-2.005"},
        {"1234567,5", "10", 3, "1358024.25"},
        {"10", "25abc", 3, "12.50"},
    };
    for (const Kalkulation &f : faelle) {
        const std::optional<QString> netto = artikel::nettopreis_kalkulieren(
            QString::fromUtf8(f.ek), QString::fromUtf8(f.antwort), f.stellen);
        ASSERT_TRUE(netto.has_value()) << f.ek << " / " << f.antwort;
        EXPECT_EQ(*netto, QString::fromUtf8(f.netto)) << f.ek << " / " << f.antwort;
    }
}

TEST(Preiskalkulation, AbbruchOderKeinEndlicherPreisAendertNichts)
{
    EXPECT_FALSE(
        artikel::nettopreis_kalkulieren(QStringLiteral("1e308"), QStringLiteral("1e10"), 3));
    // Cancel gives an empty answer: the sale price stays, never becomes the purchase price.
    for (const char *antwort : {"", "   "})
        EXPECT_FALSE(
            artikel::nettopreis_kalkulieren(QStringLiteral("4,56"), QString::fromUtf8(antwort), 3))
            << antwort;
}

TEST(Preiskalkulation, EinkaufspreisUebernahmeImRegionalformat)
{
    const std::pair<const char *, const char *> faelle[] = {
        {"12.5", "12,5"}, {"12,50", "12,5"}, {"3", "3"},
        {"", "0"},        {"abc", "0"},      {" 4,25 ", "4,25"},
    };
    for (const auto &[ein, aus] : faelle)
        EXPECT_EQ(artikel::ek_uebernahme_text(QString::fromUtf8(ein)), QString::fromUtf8(aus))
            << ein;
}

} // namespace
