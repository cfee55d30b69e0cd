#include "main/articles/preiskalkulation.h"

#include <gtest/gtest.h>

namespace {

struct Kalkulation
{
    const char *ek;
    const char *antwort;
    int stellen;
    const char *netto; // nullptr: refused with `meldung`
    const char *meldung = "";
};

const char *const aufschlag_keine_zahl = "Im Feld \"Aufschlag\" steht \"25abc\". Das ist keine "
                                         "Zahl. Bitte geben Sie dort eine Zahl wie 12,5 oder "
                                         "1.234,50 ein.";

TEST(Preiskalkulation, NettopreisAusEinkaufspreisUndAufschlag)
{
    const Kalkulation faelle[] = {
        {"10,00", "25", 3, "12.50"},
        {"10,00", "0", 3, "10.00"},
        {"", "25", 3, "0.00"}, // an empty EK box is 0, as on save
        {"1", "33,333", 3, "1.333"},
        {"1", "33,3", 3, "1.333"},
        {"10", "12,5", 3, "11.25"}, // the decimals of the mark-up count
        {"1", " 33 ", 3, "1.33"},
        {"10", "1.000,0", 2, "110.00"}, // "." groups thousands
        {"10", "2.5", 3, "10.25"}, // a point that groups nothing is the decimal point
        {"10", "-10", 3, "9.00"},
        {"10", "-100", 3, "0.00"},
        {"12.345", "0", 3, "12.345"}, // the window's own form of the EK
        {"1.234,50", "0", 2, "1234.50"}, // typed in German
        {"1.234,50", "10", 2, "1357.95"},
        {"12,3456", "0", 3, "12.346"},
        {"12,3456", "0", 2, "12.35"},
        // A half at the fourth decimal rounds away from zero, with no binary noise: 1.0005 x 1
        // and 2.0025 x 2 (2 x 1.00125) lie exactly on a half.
        {"1.0005", "0", 3, "1.001"},
        {"1.00125", "100", 3, "2.003"},
        {"2.0045", "0", 3, "2.005"},
        {"-2.0045", "0", 3, "-2.005"},
        {"1234567,5", "10", 3, "1358024.25"},
        // Refused, nothing read as 0 or as its first digits:
        {"10", "25abc", 3, nullptr, aufschlag_keine_zahl},
        {"10", "1.000", 2, nullptr,
         "Im Feld \"Aufschlag\" steht \"1.000\". Das ist nicht eindeutig: gemeint sein kann "
         "1000 oder 1,000. Bitte schreiben Sie die Zahl ohne Punkt (1000) oder mit Komma "
         "(1,000)."},
        {"10", "1e10", 3, nullptr,
         "Im Feld \"Aufschlag\" steht \"1e10\". Das ist keine Zahl. Bitte geben Sie dort eine "
         "Zahl wie 12,5 oder 1.234,50 ein."},
        {"abc", "25", 3, nullptr,
         "Im Feld \"EK\" steht \"abc\". Das ist keine Zahl. Bitte geben Sie dort eine Zahl wie "
         "12,5 oder 1.234,50 ein."},
        {"99999999999999", "900.000,0", 3, nullptr,
         "Der berechnete Preis ist zu groß. Bitte prüfen Sie EK und Aufschlag."},
    };
    for (const Kalkulation &f : faelle) {
        SCOPED_TRACE(std::string(f.ek) + " / " + f.antwort);
        const artikel::Nettokalkulation k = artikel::nettopreis_kalkulieren(
            QString::fromUtf8(f.ek), QString::fromUtf8(f.antwort), f.stellen);
        EXPECT_EQ(k.meldung, QString::fromUtf8(f.meldung));
        if (f.netto) {
            ASSERT_TRUE(k.netto.has_value());
            EXPECT_EQ(*k.netto, QString::fromUtf8(f.netto));
        } else {
            EXPECT_FALSE(k.netto.has_value());
        }
    }
}

TEST(Preiskalkulation, AbbruchAendertNichts)
{
    // Cancel gives an empty answer: the sale price stays, never becomes the purchase price.
    for (const char *antwort : {"", "   "}) {
        const artikel::Nettokalkulation k =
            artikel::nettopreis_kalkulieren(QStringLiteral("4,56"), QString::fromUtf8(antwort), 3);
        EXPECT_FALSE(k.netto.has_value()) << antwort;
        EXPECT_TRUE(k.meldung.isEmpty()) << antwort;
    }
}

TEST(Preiskalkulation, EinkaufspreisUebernahmeImRegionalformat)
{
    const std::pair<const char *, const char *> faelle[] = {
        {"12.5", "12,5"}, {"12,50", "12,5"},  {"3", "3"},
        {"", "0"},        {" 4,25 ", "4,25"}, {"1.234,50", "1234,5"},
        {"abc", nullptr}, {"12abc", nullptr}, {"1.234.5", nullptr},
    };
    for (const auto &[ein, aus] : faelle) {
        const std::optional<QString> ek = artikel::ek_uebernahme_text(QString::fromUtf8(ein));
        if (aus)
            EXPECT_EQ(ek, std::optional<QString>(QString::fromUtf8(aus))) << ein;
        else
            EXPECT_FALSE(ek.has_value()) << ein;
    }
}

} // namespace
