/*
 * Checks the arithmetic of sales lines and whole sales: gross, net and VAT of a line, unit prices,
 * stock quantities, reading of decimals and the split of a rate's VAT over its lines. Tables with
 * expected amounts fix the line rule first; the sale tests then rely on it, comparing what
 * posten::beleg_rechnen returns with Zeile::summen of the same lines. Amounts and quantities are
 * compared exactly, in ten-thousandths. A random run at the end checks the relations between
 * lines, rates and totals where no expected amounts are written down.
 */
#include "main/core/verkaufszeile.h"

#include <gtest/gtest.h>
#include <random>

using posten::Basis;
using posten::Dezimal;
using posten::Summen;
using posten::Zeile;

namespace {

// The result is dereferenced unchecked, so pass only literals that fromText can read. fromLatin1
// takes one byte per character, which is enough for digits, sign and separator.
text::Currency eur(const char *t)
{
    return *text::Currency::fromText(QString::fromLatin1(t));
}

// Takes a point or a comma as the decimal sign, and both are used below. Text that Dezimal::lesen
// refuses, such as "1.234,5", must not be passed, as the empty result would be dereferenced.
Dezimal dez(const char *t)
{
    return *Dezimal::lesen(QString::fromLatin1(t));
}

struct Zeilenfall
{
    const char *was;
    const char *menge;
    const char *preis;
    // Says which side preis is set on. The other side is derived from it, so the same 6.71 means
    // different totals as net and as gross.
    Basis basis;
    const char *satz;
    bool gesamtpreis; // "MwSt auf Gesamtpreis"
    const char *brutto, *netto, *mwst;
};

TEST(Verkaufszeile, ZeilenregelTabelle)
{
    // Worked for the weighed goods: 0,375 × 12,90 = 4,8375, rounded 4,84; / 1,07 = 4,5234, net
    // 4,52; VAT is the difference 0,32, not a rounding of its own. From a net price it runs the
    // other way: 3 × 6,71 = 20,13; × 1,19 = 23,9547, gross 23,95, VAT 3,82. Returns mirror sales
    // with the sign turned. In the last row the factor 1 + rate would be 0, so the rate counts as
    // 0 %.
    const Zeilenfall faelle[] = {
        {"7,99 € × 2", "2", "7.99", Basis::brutto, "19", false, "15.98", "13.43", "2.55"},
        {"7,99 € × 3, der Preis bleibt", "3", "7.99", Basis::brutto, "19", false, "23.97", "20.14",
         "3.83"},
        {"100 × 0,99 €", "100", "0.99", Basis::brutto, "19", false, "99", "83.19", "15.81"},
        {"0,375 kg zu 12,90 €", "0.375", "12.90", Basis::brutto, "7", false, "4.84", "4.52",
         "0.32"},
        {"Rabattzeile", "1", "-1.50", Basis::brutto, "19", false, "-1.50", "-1.26", "-0.24"},
        {"Rückgabe", "-2", "7.99", Basis::brutto, "19", false, "-15.98", "-13.43", "-2.55"},
        {"Rückgabe gewogen", "-0.375", "12.90", Basis::brutto, "7", false, "-4.84", "-4.52",
         "-0.32"},
        {"0 %", "3", "2.50", Basis::brutto, "0", false, "7.50", "7.50", "0"},
        {"Nettopreis gesetzt", "3", "6.71", Basis::netto, "19", false, "23.95", "20.13", "3.82"},
        {"Gesamtpreis: Netto gesetzt", "3", "6.71", Basis::netto, "19", true, "23.95", "20.13",
         "3.82"},
        {"Gesamtpreis: Brutto gesetzt", "3", "7.99", Basis::brutto, "7", true, "23.97", "22.40",
         "1.57"},
        // "MwSt auf Gesamtpreis" charges a gross price as set: the net unit price to four places
        // × quantity × (1 + rate), rounded once; the VAT from that gross total.
        // 15,00 / 1,19 = 12,6050; × 1,19 = 14,99995: 15,00; / 1,19 = 12,605: net 12,61, VAT 2,39.
        {"Gesamtpreis: 15,00 € zu 19 %", "1", "15.00", Basis::brutto, "19", true, "15", "12.61",
         "2.39"},
        // 12,00 / 1,07 = 11,2150; × 1,07 = 12,00005: 12,00; / 1,07 = 11,2150: net 11,21, VAT 0,79.
        {"Gesamtpreis: 12,00 € zu 7 %", "1", "12.00", Basis::brutto, "7", true, "12", "11.21",
         "0.79"},
        // 7,99 / 1,19 = 6,7143; × 3 = 20,1429; × 1,19 = 23,970051: 23,97; / 1,19 = 20,1429: net
        // 20,14, VAT 3,83.
        {"Gesamtpreis: 3 × 7,99 € zu 19 %", "3", "7.99", Basis::brutto, "19", true, "23.97",
         "20.14", "3.83"},
        // 0,99 / 1,19 = 0,8319; × 100 = 83,19; × 1,19 = 98,9961: 99,00; / 1,19 = 83,193: net
        // 83,19, VAT 15,81.
        {"Gesamtpreis: 100 × 0,99 €", "100", "0.99", Basis::brutto, "19", true, "99", "83.19",
         "15.81"},
        // Where the four places show: 0,8319 × 1000 = 831,90; × 1,19 = 989,961: 989,96, not
        // 1000 × 0,99 = 990,00; / 1,19 = 831,899: net 831,90, VAT 158,06.
        {"Gesamtpreis: 1000 × 0,99 €", "1000", "0.99", Basis::brutto, "19", true, "989.96",
         "831.90", "158.06"},
        // -1,50 / 1,19 = -1,2605; × 1,19 = -1,499995: -1,50; / 1,19: net -1,26, VAT -0,24.
        {"Gesamtpreis: Rabattzeile brutto", "1", "-1.50", Basis::brutto, "19", true, "-1.50",
         "-1.26", "-0.24"},
        {"Gesamtpreis: 0 %", "0.375", "12.90", Basis::netto, "0", true, "4.84", "4.84", "0"},
        {"Gesamtpreis: Rabatt netto", "1", "-2.00", Basis::netto, "7", true, "-2.14", "-2.00",
         "-0.14"},
        {"halber Cent rundet weg von null", "1", "0.005", Basis::brutto, "0", false, "0.01", "0.01",
         "0"},
        {"halber Cent negativ", "-1", "0.005", Basis::brutto, "0", false, "-0.01", "-0.01", "0"},
        {"krummer Satz", "1", "10.00", Basis::netto, "5.5", false, "10.55", "10.00", "0.55"},
        {"Satz -100 % zählt als 0 %", "2", "5.00", Basis::netto, "-100", false, "10", "10", "0"},
    };
    for (const auto &f : faelle) {
        Zeile z;
        z.menge = dez(f.menge);
        z.preis = eur(f.preis);
        z.basis = f.basis;
        z.satz = dez(f.satz);
        const Summen s = z.summen(f.gesamtpreis);
        EXPECT_EQ(s.brutto, eur(f.brutto)) << f.was << ": " << s.brutto.toText().toStdString();
        EXPECT_EQ(s.netto, eur(f.netto)) << f.was << ": " << s.netto.toText().toStdString();
        EXPECT_EQ(s.mwst, eur(f.mwst)) << f.was << ": " << s.mwst.toText().toStdString();
        // The set price stays; the other side is four places.
        EXPECT_EQ(f.basis == Basis::brutto ? z.einzel_brutto() : z.einzel_netto(), eur(f.preis))
            << f.was;
    }
}

// One line object is changed step by step, so each expectation depends on the assignments above
// it. The basis is not set at first, and the results show that a new line takes its price as
// gross.
TEST(Verkaufszeile, EinzelpreiseUndBestandsmenge)
{
    Zeile z;
    z.preis = eur("7.99");
    z.satz = dez("19");
    // 7,99 / 1,19 = 6,71428..., kept to four places and not to whole cents.
    EXPECT_EQ(z.einzel_netto(), eur("6.7143"));
    EXPECT_EQ(z.einzel_brutto(), eur("7.99"));
    // Only the meaning of the price changes, its amount stays: 7,99 is now net, and 7,99 × 1,19 =
    // 9,5081 is the gross side.
    z.basis = Basis::netto;
    EXPECT_EQ(z.einzel_brutto(), eur("9.5081"));
    z.menge = dez("0,375");
    z.vpe_menge = dez("6");
    // Quantity times vpe_menge: 0,375 × 6 = 2,25.
    EXPECT_EQ(z.bestandsmenge(), dez("2.25"));
    z.menge = dez("-0.0003");
    z.vpe_menge = dez("0.5");
    EXPECT_EQ(z.bestandsmenge(), dez("-0.0002")); // -0,00015 away from zero
}

TEST(Verkaufszeile, DezimalLesenUndSchreiben)
{
    const struct
    {
        const char *text;
        // The value in ten-thousandths, empty where the text must be refused. "1,23456" is 12345,6
        // of them and rounds to 12346. A point together with a comma, two commas or a trailing
        // unit are refused as a whole instead of being read up to the first odd character.
        std::optional<qint64> wert;
    } faelle[] = {
        {"0,375", 3750},    {"0.375", 3750}, {" 3 ", 30000}, {"-2,5", -25000},
        {"1,23456", 12346}, {"", {}},        {"abc", {}},    {"1.234,5", {}},
        {"1,2,3", {}},      {"12kg", {}},    {"-0", 0},
    };
    for (const auto &f : faelle) {
        const auto d = Dezimal::lesen(QString::fromLatin1(f.text));
        // ASSERT, since the values below are compared only when one was read: a wrong refusal has
        // to fail here.
        ASSERT_EQ(d.has_value(), f.wert.has_value()) << f.text;
        if (d) {
            EXPECT_EQ(d->wert(), *f.wert) << f.text;
        }
    }
    // 3750 ten-thousandths are written without the trailing zero, and a whole number without a
    // decimal sign. text() uses the point, deutsch() the comma.
    EXPECT_EQ(dez("0.375").text(), "0.375");
    EXPECT_EQ(dez("-0.375").deutsch(), "-0,375");
    EXPECT_EQ(dez("3").text(), "3");
}

TEST(Verkaufszeile, MwStJeSatzEinmalAusDerSummeUndAnteileNachGroesstemRest)
{
    // Three 7 % lines: each line by itself gives 0,34 + 0,36 + 0,34 = 1,04; the rate's total of
    // 15,98 gives 1,05, and the missing cent goes to the line with the largest remainder.
    QVector<Zeile> zeilen;
    // The quantity is left at its default of 1, so each gross total equals the price.
    for (const char *p : {"5.20", "5.53", "5.25"}) {
        Zeile z;
        z.preis = eur(p);
        z.satz = dez("7");
        zeilen.append(z);
    }
    Zeile z19;
    z19.preis = eur("7.99");
    z19.satz = dez("19");
    // Put between the 7 % lines, so the lines of one rate are not neighbours and a share must
    // still land at the index of its own line.
    zeilen.insert(1, z19);

    const posten::Belegsummen b = posten::beleg_rechnen(zeilen, false);
    ASSERT_EQ(b.saetze.size(), 2);
    EXPECT_EQ(b.saetze.at(0).satz, dez("7"));
    // 15,98 / 1,07 = 14,9346, net 14,93, which leaves 1,05 of VAT.
    EXPECT_EQ(b.saetze.at(0).summen, (Summen {eur("15.98"), eur("14.93"), eur("1.05")}));
    EXPECT_EQ(b.saetze.at(1).summen, (Summen {eur("7.99"), eur("6.71"), eur("1.28")}));
    // The exact shares of VAT at 7 % are 0,3402, 0,3618 and 0,3435. Cut to cents they make 1,04,
    // and the cent left over goes to the 5,25 line with its remainder of 0,0035. Its net drops
    // from 4,91 to 4,90, because the gross amount must stay as charged.
    const QVector<Summen> erwartet = {
        {eur("5.20"), eur("4.86"), eur("0.34")},
        {eur("7.99"), eur("6.71"), eur("1.28")},
        {eur("5.53"), eur("5.17"), eur("0.36")},
        {eur("5.25"), eur("4.90"), eur("0.35")},
    };
    EXPECT_EQ(b.zeilen, erwartet);
    EXPECT_EQ(b.gesamt, (Summen {eur("23.97"), eur("21.64"), eur("2.33")}));
}

// Over random sales: the shares of each rate add up to the VAT of the rate's total, each share is
// within a cent of the line's own VAT, gross − net = VAT everywhere, the gross total of each line
// is the line rule's, and the sale's totals are its lines' sums.
TEST(Verkaufszeile, AnteileSummierenSichZurSatzsteuerUeberZufallsverkaeufe)
{
    // The fixed seed makes each run draw the same sales, so a reported "Lauf" can be repeated. The
    // numbers are cut down with % because the standard fixes the engine's sequence but not the
    // results of its distributions.
    std::mt19937 zufall(4711);
    // Rates in ten-thousandths of a percent: 70000 is 7 %, 55000 is 5,5 %.
    const qint64 saetze[] = {0, 70000, 190000, 55000};
    for (int lauf = 0; lauf < 3000; ++lauf) {
        const bool gesamtpreis = lauf % 2 == 1;
        QVector<Zeile> zeilen;
        const int anzahl = 1 + int(zufall() % 15);
        for (int i = 0; i < anzahl; ++i) {
            Zeile z;
            // About one line in four gets a quantity with decimals, from 0 to 4,9999; the others
            // get whole pieces from 1 to 20. Zero is a possible quantity and must pass all checks
            // too.
            qint64 menge = zufall() % 4 == 0 ? qint64(zufall() % 50000)
                                             : qint64(1 + zufall() % 20) * Dezimal::Scale;
            if (zufall() % 6 == 0)
                menge = -menge;
            z.menge = Dezimal::zehntausendstel(menge);
            // From 0 to 199,9999, so prices with fractions of a cent are drawn as well.
            qint64 preis = qint64(zufall() % 2000000);
            if (zufall() % 8 == 0)
                preis = -preis / 10; // a discount line
            z.preis = text::Currency::fromTenThousandths(preis);
            z.basis = zufall() % 3 == 0 ? Basis::netto : Basis::brutto;
            z.satz = Dezimal::zehntausendstel(saetze[zufall() % 4]);
            zeilen.append(z);
        }
        const posten::Belegsummen b = posten::beleg_rechnen(zeilen, gesamtpreis);
        ASSERT_EQ(b.zeilen.size(), zeilen.size());
        Summen gesamt;
        for (const posten::Steuersatz &s : b.saetze) {
            Summen anteile;
            for (int i = 0; i < zeilen.size(); ++i) {
                // Lines are matched to their rate by value, as the result holds no link between
                // the two. This needs one entry per rate in b.saetze.
                if (zeilen.at(i).satz != s.satz)
                    continue;
                const Summen &a = b.zeilen.at(i);
                const Summen eigen = zeilen.at(i).summen(gesamtpreis);
                anteile.brutto += a.brutto;
                anteile.netto += a.netto;
                anteile.mwst += a.mwst;
                ASSERT_EQ(a.brutto - a.netto, a.mwst) << "Lauf " << lauf;
                ASSERT_EQ(a.brutto, eigen.brutto) << "Lauf " << lauf;
                // 100 ten-thousandths are one cent, the most that the split may move a line's VAT.
                const qint64 abstand = (a.mwst - eigen.mwst).tenThousandths();
                ASSERT_LE(std::abs(abstand), 100) << "Lauf " << lauf << " Zeile " << i;
            }
            ASSERT_EQ(anteile, s.summen) << "Lauf " << lauf;
            // The rate's VAT is the line rule applied to the rate's gross total.
            Zeile summe;
            // With the default quantity of 1 and a gross price, this line's total is the rate's
            // gross total itself. That is why summen(false) fits in both modes: the gross amount
            // is already rounded and must not be derived again.
            summe.preis = s.summen.brutto;
            summe.satz = s.satz;
            ASSERT_EQ(summe.summen(false), s.summen) << "Lauf " << lauf;
            gesamt.brutto += s.summen.brutto;
            gesamt.netto += s.summen.netto;
            gesamt.mwst += s.summen.mwst;
        }
        ASSERT_EQ(gesamt, b.gesamt) << "Lauf " << lauf;
    }
}

// With a single line the rate's total is the line's own total, so the split has nothing to move.
// Both modes reach 99,00 gross: directly, and through 0,8319 × 100 × 1,19 = 98,9961.
TEST(Verkaufszeile, EineZeileJeSatzBehaeltIhreEigeneMwSt)
{
    Zeile z;
    z.menge = dez("100");
    z.preis = eur("0.99");
    z.satz = dez("19");
    for (bool gesamtpreis : {false, true}) {
        const posten::Belegsummen b = posten::beleg_rechnen({z}, gesamtpreis);
        EXPECT_EQ(b.zeilen.at(0), z.summen(gesamtpreis));
        EXPECT_EQ(b.gesamt.mwst, eur("15.81"));
    }
}

} // namespace
