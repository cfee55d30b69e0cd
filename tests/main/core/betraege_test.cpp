/*
 * Checks the helpers for amounts, VAT, discounts, texts, months and waiting, largely by running
 * tables of inputs against expected texts. Several helpers take their arguments by reference and
 * write the normalised value back, so the tests pass fresh local variables and in places check
 * those as well. For net and gross prices, a second calculation in exact integer fractions
 * supplies expected texts that owe nothing to the code under test. The VAT rate test goes through
 * stored settings and two global variables, while the waiting tests depend on a Qt application
 * that delivers timers and window events.
 */
#include "main/core/betraege.h"
#include "main/core/einstellungen.h"
#include "tests/main/core/temp_programmordner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>
#include <string>

using namespace Public;

namespace {

struct BetragText
{
    const char *eingabe;
    const char *erwartet;
};

TEST(BetragFormatieren, TextWirdZumBetragstextDerGelesenenZahl)
{
    const BetragText faelle[] = {
        {"0,5", "0.50"},
        {"12,5", "12.50"},
        {"7", "7.00"},
        {"3.456", "3.456"}, // nothing is cut
        {"1.", "1.00"},
        {"", "0.00"},
        {"0", "0.00"},
        {"-0", "0.00"},
        {"-5", "-5.00"},
        {" 2.5 ", "2.50"},
        {"12abc", "12.00"}, // the number read, not the raw text
        {"abc", "0.00"},
        {"5.55e-17", "0.00"}, // computation noise
        {"0.0001", "0.0001"}, // never in exponent form
        {"1e16", "10000000000000000.00"},
        {"1234567.891", "1234567.891"},
    };
    for (const auto &fall : faelle) {
        // A named variable is needed because the text overload replaces its argument with the
        // formatted amount; the second expectation below checks that "12,5" has become "12.50"
        // there too.
        QString variable = QString::fromUtf8(fall.eingabe);
        EXPECT_EQ(betrag_formatieren(variable), QLatin1String(fall.erwartet)) << fall.eingabe;
        EXPECT_EQ(variable, QLatin1String(fall.erwartet)) << "caller's variable: " << fall.eingabe;
    }
}

TEST(BetragFormatieren, ZahlOhneGleitkommaRauschen)
{
    // In doubles this sum is about 5.55e-17, not zero. It must vanish, while the genuine small
    // value 0.00001 further down must keep its digits, so the limit for noise has to lie between
    // the two.
    EXPECT_EQ(betrag_formatieren(0.1 + 0.2 - 0.3), "0.00");
    EXPECT_EQ(betrag_formatieren(0.1 + 0.2), "0.30");
    EXPECT_EQ(betrag_formatieren(-5.0), "-5.00");
    EXPECT_EQ(betrag_formatieren(0.00001), "0.00001");
    EXPECT_EQ(betrag_formatieren(1234.5), "1234.50");
}

TEST(BetragTexte, KommaUndPunkt)
{
    // Only the outer spaces go and every comma is replaced, without a check that the result is a
    // number: "1,5,6" becomes "1.5.6". The overloads for numbers do not pad either, so 12.5 stays
    // at one decimal, unlike betrag_formatieren.
    EXPECT_EQ(komma_zu_punkt(QStringLiteral(" 1,5,6 ")), "1.5.6");
    EXPECT_EQ(komma_zu_punkt(12.5), "12.5");
    EXPECT_EQ(punkt_zu_komma(QStringLiteral(" 12.50 ")), "12,50");
    EXPECT_EQ(punkt_zu_komma(12.5), "12,5");
}

// One call of netto_brutto_rechnen. The mode names the price being sought, so "suche_netto" starts
// from the gross price and "suche_brutto" from the net price. An empty quantity counts as 1 and 0
// decimals means 2.
struct NettoBruttoFall
{
    const char *modus;
    const char *brutto;
    const char *netto;
    const char *mwst;
    const char *menge;
    qint16 stellen;
    const char *erwartet;
};

TEST(NettoBruttoRechnen, Faelle)
{
    // Traced: 11.9 / 1.19 × 2 = 20.00, and 10 / 1.07 = 9.3457..., which is 9.346 at three places.
    // Two kinds of failure are kept apart: a missing or unreadable number gives an empty text,
    // whereas an unknown mode, a rate of -100 or a negative count of decimals gives "0.00".
    const NettoBruttoFall faelle[] = {
        {"suche_brutto", "", "10", "19", "", 0, "11.90"},
        {"suche_netto", "11.9", "", "19", "2", 0, "20.00"},
        {"suche_netto", "10", "", "7", "", 3, "9.346"},
        {"suche_netto", "11,9", "", "19", "", 0, "10.00"},
        {"suche_brutto", "", "10", "19", "3", 2, "35.70"},
        {"andere", "10", "", "19", "", 0, "0.00"},
        {"suche_netto", "", "", "19", "", 0, ""}, // no price at all
        {"suche_netto", "10", "", "-100", "", 0, "0.00"}, // cannot divide
        {"suche_brutto", "", "10", "19", "", -1, "0.00"},
        // Commercial rounding, not half to even.
        {"suche_brutto", "", "0.125", "0", "", 2, "0.13"},
        {"suche_brutto", "", "2.675", "0", "", 2, "2.68"},
        {"suche_brutto", "", "-0.125", "0", "", 2, "-0.13"},
        {"suche_brutto", "", "0.5", "25", "", 2, "0.63"},
        // Prices as the boxes hold them: 1.234,50 / 1,19 = 1037,3950: 1037,39 (2 decimals).
        {"suche_netto", "1.234,50", "", "19", "", 0, "1037.39"},
        {"suche_netto", "1234,50", "", "19", "", 0, "1037.39"},
        {"suche_netto", "1234.50", "", "19", "", 0, "1037.39"},
        // 12,345 / 1,19 = 10,3739: 10,37.
        {"suche_netto", "12,345", "", "19", "", 0, "10.37"},
        {"suche_netto", "-3,50", "", "19", "", 0, "-2.94"},
        // What is no number gives no price, never one from 0.
        {"suche_netto", "abc", "", "19", "", 0, ""},
        {"suche_netto", "1.2.3", "", "19", "", 0, ""},
        {"suche_brutto", "", "10", "abc", "", 0, ""},
        {"suche_brutto", "", "10", "19", "zwei", 0, ""},
    };
    for (const auto &f : faelle) {
        // Built anew for each row, since the call overwrites its arguments and a value left by one
        // row would otherwise feed the next.
        QString brutto = QLatin1String(f.brutto);
        QString netto = QLatin1String(f.netto);
        QString mwst = QLatin1String(f.mwst);
        QString menge = QLatin1String(f.menge);
        qint16 stellen = f.stellen;
        EXPECT_EQ(netto_brutto_rechnen(QLatin1String(f.modus), brutto, netto, mwst, menge, stellen),
                  QLatin1String(f.erwartet))
            << f.modus << " brutto=" << f.brutto << " netto=" << f.netto << " mwst=" << f.mwst;
    }
}

// The test's own exact arithmetic on decimal texts ("-1234.5"): digits and the count of decimals.
struct Bruch
{
    // 128 bits are needed because the products outgrow 64: 12345678901234.56 with 19 % at two
    // places reaches 1234567890123456 × 119 × 100, about 1.5e19, above the 9.2e18 a signed 64-bit
    // number holds. The fractions are never reduced.
    __int128 zaehler;
    __int128 nenner;
};

__int128 zehnHoch(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Drops the point and uses the count of decimals as the power of ten, so "-1234.5" becomes -12345
// / 10 and "19" becomes 19 / 1. The text must use a point and its digits must fit into 64 bits,
// because toLongLong returns 0 for anything else and the expected value would silently be wrong.
Bruch bruch(const char *text)
{
    const QString t = QLatin1String(text);
    const qsizetype punkt = t.indexOf(QLatin1Char('.'));
    const int stellen = punkt < 0 ? 0 : int(t.size() - punkt - 1);
    return {__int128(QString(t).remove(QLatin1Char('.')).toLongLong()), zehnHoch(stellen)};
}

// The quotient rounded half away from zero to `stellen` places, as an amount text: as few
// decimals as the value needs, at least two.
QString gerundetAlsText(Bruch b, int stellen)
{
    // The sign is set aside and the rest works on magnitudes, so that rounding a half up means
    // away from zero on both sides. The denominator may be negative but not zero.
    const bool negativ = (b.zaehler < 0) != (b.nenner < 0);
    __int128 z = b.zaehler < 0 ? -b.zaehler : b.zaehler;
    const __int128 n = b.nenner < 0 ? -b.nenner : b.nenner;
    z *= zehnHoch(stellen);
    // Integer division cuts off, and the remainder decides the last digit. For 1/8 at two places,
    // 100 / 8 is 12 with remainder 4; twice 4 reaches 8, so the result is 13, that is 0.13.
    __int128 q = z / n;
    if (2 * (z % n) >= n)
        ++q;
    std::string ziffern;
    // Runs until there is at least one digit more than the decimals, which keeps a digit before
    // the point: 13 at two places becomes "013" and splits into "0" and "13". A value of 0 gives
    // "000".
    for (__int128 r = q; r > 0 || ziffern.size() <= std::size_t(stellen); r /= 10)
        ziffern.insert(ziffern.begin(), char('0' + int(r % 10)));
    std::string ganz = ziffern.substr(0, ziffern.size() - std::size_t(stellen));
    std::string rest = ziffern.substr(ganz.size());
    // Zeros at the end go only down to two decimals, so "3460" becomes "346" and "5000" becomes
    // "50"; the next loop fills up when fewer than two places were asked for.
    while (rest.size() > 2 && rest.back() == '0')
        rest.pop_back();
    while (rest.size() < 2)
        rest.push_back('0');
    // A negative value that rounds to zero must come out without a sign, hence the test of q.
    return QString::fromStdString((negativ && q != 0 ? "-" : "") + ganz + '.' + rest);
}

TEST(NettoBruttoRechnen, ExaktUndEinmalGerundetNachEigenerRechnung)
{
    struct Fall
    {
        bool suche_netto;
        const char *preis; // gross for "suche_netto", net for "suche_brutto"
        const char *satz;
        const char *menge;
        qint16 stellen;
    };
    // The row with 1.0042 shows why rounding may happen only once: 1.194998 is 1.19, but rounding
    // to three places first would give 1.195 and then 1.20.
    const Fall faelle[] = {
        {true, "11.9", "19", "2", 2},
        {true, "10", "7", "1", 3},
        {true, "7.99", "19", "1", 3},
        {false, "10", "0", "1", 2},
        {true, "10", "0", "1", 2},
        // Halves at the last place go away from zero.
        {false, "1.005", "0", "1", 2},
        {false, "2.675", "0", "1", 2},
        {false, "0.5", "25", "1", 2},
        {true, "0.2975", "19", "0.5", 2}, // 0,125
        {true, "-0.2975", "19", "0.5", 2},
        {false, "-1.005", "0", "1", 2},
        {false, "1.0042", "19", "1", 2}, // 1,194998
        // Beyond what a double holds to the cent.
        {false, "12345678901234.56", "19", "1", 2},
        {true, "12345678901234.56", "7", "1", 2},
        {false, "123456789012.3456", "7", "3", 4},
        {true, "-98765432109.8765", "19", "2.5", 4},
        // Quantities with decimals, and the stored four places for more decimals asked.
        {true, "99999.99", "7", "12345.6789", 2},
        {false, "0.3333", "19", "0.375", 3},
        {true, "10", "7", "1", 6},
        {false, "4.2", "7.5", "3", 2},
    };
    for (const Fall &f : faelle) {
        const Bruch preis = bruch(f.preis), satz = bruch(f.satz), menge = bruch(f.menge);
        // 1 + rate/100 as a fraction: (100 × n + z) / (100 × n).
        const Bruch faktor {100 * satz.nenner + satz.zaehler, 100 * satz.nenner};
        // Price times quantity stays a fraction, so nothing is rounded before gerundetAlsText.
        const __int128 z = preis.zaehler * menge.zaehler;
        const __int128 n = preis.nenner * menge.nenner;
        // Dividing by the factor is multiplying by its reverse. For 11.9 at 19 % times 2: 238 / 10
        // with factor 119 / 100 gives 23800 / 1190 = 20.
        const Bruch wert = f.suche_netto ? Bruch {z * faktor.nenner, n * faktor.zaehler}
                                         : Bruch {z * faktor.zaehler, n * faktor.nenner};
        // The result carries at most four decimals, so asking for six with 10 / 1.07 still expects
        // 9.3458.
        const QString erwartet = gerundetAlsText(wert, std::min<int>(f.stellen, 4));

        // Declared inside the loop because the call writes into the unused price as well, where an
        // empty text becomes "0".
        QString leer, preistext = QLatin1String(f.preis), satztext = QLatin1String(f.satz),
                      mengentext = QLatin1String(f.menge);
        qint16 stellen = f.stellen;
        const QString ergebnis = f.suche_netto
            ? netto_brutto_rechnen(QStringLiteral("suche_netto"), preistext, leer, satztext,
                                   mengentext, stellen)
            : netto_brutto_rechnen(QStringLiteral("suche_brutto"), leer, preistext, satztext,
                                   mengentext, stellen);
        EXPECT_EQ(ergebnis, erwartet) << (f.suche_netto ? "netto von " : "brutto von ") << f.preis
                                      << " zu " << f.satz << " % mal " << f.menge;
    }
}

TEST(NettoBruttoRechnen, AusserhalbDesBereichsKeinWert)
{
    // The gross price would be 1071000000000000, which is out of range and gives "0.00" rather
    // than an empty text.
    QString leer, netto = QStringLiteral("900000000000000"), satz = QStringLiteral("19"), menge;
    qint16 stellen = 2;
    EXPECT_EQ(
        netto_brutto_rechnen(QStringLiteral("suche_brutto"), leer, netto, satz, menge, stellen),
        "0.00");
    // A rate of -150 makes the factor 1 - 1.5 = -0.5. A negative divisor is refused just like the
    // zero from -100, instead of turning the sign of the price.
    QString brutto = QStringLiteral("10"), keinNetto, tiefSatz = QStringLiteral("-150"), eins;
    EXPECT_EQ(netto_brutto_rechnen(QStringLiteral("suche_netto"), brutto, keinNetto, tiefSatz, eins,
                                   stellen),
              "0.00");
}

TEST(NettoBruttoRechnen, SchreibtDieGelesenenZahlenZurueck)
{
    QString brutto = QStringLiteral(" 11,9 ");
    QString netto;
    QString mwst = QStringLiteral(" 7,5");
    QString menge;
    qint16 stellen = 0;
    // The return value is ignored here; what counts is what the caller finds in its variables
    // afterwards. Defaults are written back too, so a variable for the decimals that held 0 goes
    // into a following call as 2.
    netto_brutto_rechnen(QStringLiteral("suche_netto"), brutto, netto, mwst, menge, stellen);
    EXPECT_EQ(brutto, "11.9");
    EXPECT_EQ(netto, "0");
    EXPECT_EQ(mwst, "7.5");
    EXPECT_EQ(menge, "1");
    EXPECT_EQ(stellen, 2);

    // Without a price nothing but the two prices is touched.
    QString leerBrutto, leerNetto, satz = QStringLiteral("19"), anzahl = QStringLiteral("0");
    qint16 keineStellen = 0;
    netto_brutto_rechnen(QStringLiteral("suche_netto"), leerBrutto, leerNetto, satz, anzahl,
                         keineStellen);
    EXPECT_EQ(anzahl, "0");
    EXPECT_EQ(keineStellen, 0);
}

// One discount. With "PROZENT" the value is a percentage of the price that the basis selects; with
// "FESTBETRAG" it is the amount itself and the prices may be empty.
struct RabattFall
{
    const char *basis;
    const char *art;
    const char *wert;
    const char *brutto;
    const char *netto;
    const char *erwartet;
};

TEST(RabattBetragBerechnen, Faelle)
{
    // Traced: 19.99 × 10 % = 1.999 gives 2.00, and 2.5 × 5 % = 0.125 gives 0.13. Unreadable
    // numbers and unknown names end in "0.00", never in an empty text as with
    // netto_brutto_rechnen.
    const RabattFall faelle[] = {
        {"NETTO", "PROZENT", "10", "", "25", "2.50"},
        {"BRUTTO", "PROZENT", "10", "19,99", "", "2.00"},
        {"BRUTTO", "PROZENT", "10", "", "25", "0.00"}, // empty gross price
        {"BRUTTO", "PROZENT", "5", "2.5", "", "0.13"},
        {"NETTO", "PROZENT", "10,5", "", "100", "10.50"}, // ten and a half percent
        // Exactly, rounded once, half away from zero: 3,50 × 15 % = 0,525: 0,53; 16,50 × 5 % =
        // 0,825: 0,83; 1.234,50 × 10 % = 123,45.
        {"BRUTTO", "PROZENT", "15", "3.50", "", "0.53"},
        {"BRUTTO", "PROZENT", "5", "16,50", "", "0.83"},
        {"NETTO", "PROZENT", "5", "", "16.50", "0.83"},
        {"BRUTTO", "PROZENT", "10", "1.234,50", "", "123.45"},
        {"BRUTTO", "PROZENT", "15", "-3.50", "", "-0.53"},
        {"BRUTTO", "PROZENT", "abc", "3.50", "", "0.00"},
        {"BRUTTO", "PROZENT", "10", "1.2.3", "", "0.00"},
        {"BRUTTO", "FESTBETRAG", "abc", "", "", "0.00"},
        {"brutto", "PROZENT", "10", "25", "25", "0.00"}, // names compared exactly
        {"BRUTTO", "FESTBETRAG", "3", "", "", "3.00"},
        {"BRUTTO", "FESTBETRAG", " 0.125 ", "", "", "0.13"},
        {"NETTO", "FESTBETRAG", "2.675", "", "", "2.68"},
        {"NETTO", "FESTBETRAG", "-0.125", "", "", "-0.13"},
        {"NETTO", "SONDER", "3", "", "", "0.00"},
    };
    for (const auto &f : faelle) {
        QString brutto = QLatin1String(f.brutto);
        QString netto = QLatin1String(f.netto);
        EXPECT_EQ(rabatt_betrag_berechnen(QLatin1String(f.basis), QLatin1String(f.art),
                                          QLatin1String(f.wert), brutto, netto),
                  QLatin1String(f.erwartet))
            << f.basis << " " << f.art << " " << f.wert;
    }
}

TEST(RabattBetragBerechnen, PreiseBekommenDenPunkt)
{
    // Both prices are rewritten, even though the basis "NETTO" uses only the net one.
    QString brutto = QStringLiteral("19,99");
    QString netto = QStringLiteral("16,80");
    rabatt_betrag_berechnen(QStringLiteral("NETTO"), QStringLiteral("PROZENT"),
                            QStringLiteral("10"), brutto, netto);
    EXPECT_EQ(brutto, "19.99");
    EXPECT_EQ(netto, "16.80");
}

struct MwStFall
{
    const char *vorgabe; // nullptr: key missing
    const char *satz1;
    const char *satz2;
    const char *erwartet1;
    const char *erwartet2;
};

TEST(MwStSaetzeLaden, Vorgaben)
{
    // Presets 1 and 2 bring fixed rates, and a missing, empty or 0 preset means 19 and 7. Only
    // preset 3 reads the two stored rates, trimmed and with a point, and turns unreadable ones
    // into "0". The space in " 7" belongs to the expected text, so comparisons elsewhere must
    // reckon with it.
    const MwStFall faelle[] = {
        {nullptr, "", "", "19", " 7"},
        {"", "", "", "19", " 7"},
        {"0", "", "", "19", " 7"},
        {"1", "", "", "20", "10"},
        {"2", "", "", "16", " 7"},
        {"3", " 19 ", "7,5", "19", "7.5"},
        {"3", "abc", "", "0", "0"},
        {"4", "5", "5", "alt1", "alt2"}, // unknown preset leaves both
        {"1.5", "5", "5", "alt1", "alt2"},
    };
    for (const auto &f : faelle) {
        // Created per row so that settings written for one row do not count for another; the
        // nullptr row relies on the preset key being absent.
        TempProgrammordner ordner;
        const QString sektion = QStringLiteral("Programmeinstellungen");
        if (f.vorgabe)
            config_ini_schreiben(sektion, QStringLiteral("Option_MwSt_Satz_Vorgabe"),
                                 QLatin1String(f.vorgabe));
        config_ini_schreiben(sektion, QStringLiteral("MwSt_Satz_1"), QLatin1String(f.satz1));
        config_ini_schreiben(sektion, QStringLiteral("MwSt_Satz_2"), QLatin1String(f.satz2));
        // The rates are globals and keep their values between rows. These markers show whether the
        // call assigned anything, which is how the unknown presets 4 and 1.5 are checked.
        MwSt_Satz_1 = QStringLiteral("alt1");
        MwSt_Satz_2 = QStringLiteral("alt2");
        mwst_saetze_laden();
        EXPECT_EQ(MwSt_Satz_1, QLatin1String(f.erwartet1)) << (f.vorgabe ? f.vorgabe : "(fehlt)");
        EXPECT_EQ(MwSt_Satz_2, QLatin1String(f.erwartet2)) << (f.vorgabe ? f.vorgabe : "(fehlt)");
    }
}

TEST(TextHelfer, UmlauteErsetzen)
{
    QString text = QStringLiteral("Größe: 5 € für Äpfel, Öl, Übermaß, süß");
    // The text is changed in place and also returned, so a caller that still needs the original
    // must copy it first.
    EXPECT_EQ(umlaute_ersetzen(text), "Groesse: 5 Euro fuer Aepfel, Oel, Uebermass, suess");
    EXPECT_EQ(text, "Groesse: 5 Euro fuer Aepfel, Oel, Uebermass, suess");
}

TEST(TextHelfer, NurBuchstabenUndZiffern)
{
    // Umlauts and ß are dropped, not spelled out: "Müller" becomes "Mller". To keep them as
    // letters, umlaute_ersetzen has to run first.
    EXPECT_EQ(nur_buchstaben_und_ziffern(QStringLiteral("12.03.2024 14:05 Müller-Straße ß_x")),
              "120320241405MllerStraex");
    EXPECT_EQ(nur_buchstaben_und_ziffern(QString()), "");
}

TEST(TextHelfer, ZeichenZaehlen)
{
    EXPECT_EQ(zeichen_zaehlen(QStringLiteral("*"), QStringLiteral("*A*B*")), 3);
    EXPECT_EQ(zeichen_zaehlen(QStringLiteral("a"), QStringLiteral("AaA")), 1);
    // The first argument has to be a single character: a longer one finds nothing, even where it
    // occurs, and neither does an empty one. Case matters.
    EXPECT_EQ(zeichen_zaehlen(QStringLiteral("**"), QStringLiteral("****")), 0);
    EXPECT_EQ(zeichen_zaehlen(QString(), QStringLiteral("abc")), 0);
}

TEST(Monate, NameUndNummer)
{
    const char *const namen[] = {"Januar",    "Februar", "März",     "April",
                                 "Mai",       "Juni",    "Juli",     "August",
                                 "September", "Oktober", "November", "Dezember"};
    for (int i = 0; i < 12; ++i) {
        const QString name = QString::fromUtf8(namen[i]);
        EXPECT_EQ(monat_nummer(name), QString::number(i + 1));
        EXPECT_EQ(monat_name(i + 1), name);
        EXPECT_EQ(monat_name(QString::number(i + 1)), name);
    }
    // Names must match exactly, including case and spaces. Month numbers as text take no leading
    // zero, so "3" gives März but "03" gives an empty text; a month cut out of a date needs its
    // zero removed first.
    EXPECT_EQ(monat_nummer(QStringLiteral("märz")), "");
    EXPECT_EQ(monat_nummer(QStringLiteral(" März")), "");
    EXPECT_EQ(monat_name(13), "");
    EXPECT_EQ(monat_name(0), "");
    EXPECT_EQ(monat_name(QStringLiteral("03")), "");
}

TEST(Monate, TageImJahr)
{
    // 2000 is divisible by 400 and is a leap year, while 1900 is divisible by 100 only and is not.
    EXPECT_EQ(tage_im_jahr(2000), 366);
    EXPECT_EQ(tage_im_jahr(1900), 365);
    EXPECT_EQ(tage_im_jahr(2015), 365);
    EXPECT_EQ(tage_im_jahr(2024), 366);
}

TEST(Warten, WartetUndLaesstEreignisseLaufen)
{
    bool gelaufen = false;
    // The timer can fire only if warten processes events, since nothing else in this test does.
    // Capturing the local flag by reference works because warten returns only after the 20 ms have
    // long passed.
    QTimer::singleShot(20, [&gelaufen] { gelaufen = true; });
    QElapsedTimer uhr;
    uhr.start();
    warten(0.5f);
    // Only the lower bound: how long a loaded machine takes beyond it says nothing.
    EXPECT_GE(uhr.elapsed(), 500);
    EXPECT_TRUE(gelaufen);
}

// A click that arrives while warten runs (the write runner's retry waits so) must not start other
// work in the middle of it: it waits until the wait is over. Other events still run.
TEST(Warten, EingabenWartenBisZumEndeAndereEreignisseLaufen)
{
    // Watches the window without interfering: returning false lets the events go on to it. Double
    // clicks count as well, because Qt can report a press that way.
    struct Zaehler : QObject
    {
        int klicks = 0, andere = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            klicks +=
                e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
            andere += e->type() == QEvent::User;
            return false;
        }
    } zaehler;
    QWidget fenster;
    fenster.resize(100, 100);
    // Showing the window creates the handle the mouse events below are sent to. Events from
    // showing it are processed before the filter goes in.
    fenster.show();
    QCoreApplication::processEvents();
    fenster.installEventFilter(&zaehler);
    const QPointF punkt(10, 10);
    // Asynchronous delivery only queues the click, so it is still pending when warten starts.
    // Direct delivery would reach the filter at once and the test would prove nothing.
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        fenster.windowHandle(), punkt, fenster.mapToGlobal(punkt), Qt::LeftButton, Qt::LeftButton,
        QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        fenster.windowHandle(), punkt, fenster.mapToGlobal(punkt), Qt::NoButton, Qt::LeftButton,
        QEvent::MouseButtonRelease);
    // Qt takes ownership of a posted event and deletes it after delivery, so it must come from new
    // and not from the stack.
    QCoreApplication::postEvent(&fenster, new QEvent(QEvent::User));
    warten(0.05f);
    EXPECT_EQ(zaehler.andere, 1);
    EXPECT_EQ(zaehler.klicks, 0);
    // Delivers what is still queued. The count going from 0 to 1 proves that the click was held
    // back and not thrown away, so the order of these checks matters.
    QWindowSystemInterface::flushWindowSystemEvents();
    EXPECT_EQ(zaehler.klicks, 1);
}

TEST(Warten, NullUndNegativKehrenSofortZurueck)
{
    QElapsedTimer uhr;
    uhr.start();
    warten(0.0f);
    warten(-3.0f);
    // The bound is loose to allow for a slow machine, yet far below the three seconds that a wait
    // with the sign ignored would take.
    EXPECT_LT(uhr.elapsed(), 100);
}

} // namespace
