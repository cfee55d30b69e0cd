// The supplier search's take-over makes the supplier the addressee of the next letter.

#include "main/customers/kundensuche_uebernahme.h"
#include "main/purchasing/Lieferantensuche.h"
#include "tests/main/shell/programmfenster_test.h"

#include <gtest/gtest.h>

namespace lieferant_adressat_test {

// Adds nothing of its own; starten() and dialoge come from the base fixture, and the class only
// gives the suite its name.
class LieferantAlsAdressat : public ProgrammFenster
{
};

TEST_F(LieferantAlsAdressat, UebernahmeSetztDieAdresswerte)
{
    // An empty result means the write succeeded. Tel2 is left out of the column list on purpose:
    // it stays NULL in the row, and the NULL expected below depends on that.
    ASSERT_EQ(Public::Datenbank_schreiben(QStringLiteral(
                  "INSERT INTO Lieferanten (Lieferant_Nr, Anrede, Name, Strasse, PLZ, Ort, "
                  "Land, Tel1, E_Mail) VALUES ('L1', 'Firma', 'Getränke Nord', 'Hafenweg 2', "
                  "'24103', 'Kiel', 'DE', '0431 1', 'info@nord.example')")),
              QString());
    starten();
    // An earlier customer's values must not reach the supplier's letter.
    kundensuche::Textvariablen &t = kundensuche::textvariablen();
    t.TV_Name2 = QStringLiteral("Meier jun.");
    t.TV_Kunde_Spalte22 = QStringLiteral("Lieferadresse Meier");
    t.TV_Tel2 = QStringLiteral("0351 9");

    auto *suche = forms::instance<Lieferantensuche>();
    suche->Show();
    suche->cmd_uebernehmen_Click();

    // A null QVariant turns into an empty string, so NULL is spelled out to tell it from an empty
    // text.
    const auto text = [](const QVariant &v) {
        return v.isNull() ? QStringLiteral("NULL") : v.toString();
    };
    // Tel2 held "0351 9" before the take-over, so NULL here proves that it was overwritten and not
    // merely skipped.
    EXPECT_EQ((QStringList {text(t.TV_Anrede), text(t.TV_Name1), text(t.TV_Strasse), text(t.TV_PLZ),
                            text(t.TV_Ort), text(t.TV_Land), text(t.TV_Tel1), text(t.TV_Tel2),
                            text(t.TV_E_Mail)}),
              (QStringList {"Firma", "Getränke Nord", "Hafenweg 2", "24103", "Kiel", "DE", "0431 1",
                            "NULL", "info@nord.example"}));
    EXPECT_TRUE(t.TV_Name2.isNull());
    EXPECT_TRUE(t.TV_Kunde_Spalte22.isNull());
    EXPECT_TRUE(dialoge.verify());
}

} // namespace lieferant_adressat_test
