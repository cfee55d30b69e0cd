#include "main/documents/mwst_verteilung.h"

#include <gtest/gtest.h>

namespace {

using posten::Dezimal;
using posten::Summen;
using text::Currency;

Currency euro(const char *text)
{
    return *Currency::fromText(QString::fromLatin1(text));
}

belege::Steuerzeile brutto(const char *gesamt)
{
    belege::Steuerzeile z;
    z.zeile.preis = euro(gesamt);
    z.zeile.satz = Dezimal::ganz(19);
    return z;
}

Summen summen(const char *b, const char *n, const char *m)
{
    return {euro(b), euro(n), euro(m)};
}

// The cents a printed line holds beyond its share by the rule go to the other lines of its rate,
// one cent each at most, the largest first; what is left stays. Returns too.
TEST(Mwstverteilung, FesteZeilenUndDieCentDerAnderen)
{
    // 17.01 at 19 %: VAT 17.01 - 14.29 = 2.72; by the rule 1.60, 0.80, 0.32 and 0.00. The fixed
    // line holds 1.50, ten cents less: the other three take one each, seven stay.
    belege::Steuerzeile fest = brutto("10.00");
    fest.fest = summen("10.00", "8.50", "1.50");
    const QVector<Summen> s =
        belege::mwst_verteilen({fest, brutto("0.01"), brutto("5.00"), brutto("2.00")}, false);
    EXPECT_EQ(s,
              (QVector<Summen> {summen("10.00", "8.50", "1.50"), summen("0.01", "0.00", "0.01"),
                                summen("5.00", "4.19", "0.81"), summen("2.00", "1.67", "0.33")}));

    // A return of two lines of -1.02: VAT -2.04 + 1.71 = -0.33, by the rule -0.16 and -0.17. The
    // fixed first line holds -0.17: the second takes the cent back.
    belege::Steuerzeile rueck = brutto("-1.02");
    rueck.fest = summen("-1.02", "-0.85", "-0.17");
    EXPECT_EQ(
        belege::mwst_verteilen({rueck, brutto("-1.02")}, false),
        (QVector<Summen> {summen("-1.02", "-0.85", "-0.17"), summen("-1.02", "-0.86", "-0.16")}));

    // Lines priced net, with "MwSt auf Gesamtpreis": the gross total stays and the net side follows
    // the share. 0.86 x 1.19 = 1.0234: 1.02 each, 2.04 at 19 %, VAT 2.04 - 1.71 = 0.33, by the rule
    // 0.17 and 0.16; the fixed first line holds 0.16, so the second takes the cent: net 0.85.
    belege::Steuerzeile netto;
    netto.zeile.basis = posten::Basis::netto;
    netto.zeile.preis = euro("0.86");
    netto.zeile.satz = Dezimal::ganz(19);
    belege::Steuerzeile netto_fest = netto;
    netto_fest.fest = summen("1.02", "0.86", "0.16");
    EXPECT_EQ(belege::mwst_verteilen({netto_fest, netto}, true),
              (QVector<Summen> {summen("1.02", "0.86", "0.16"), summen("1.02", "0.85", "0.17")}));
}

} // namespace
