/*
 * Computes the commission on a sale and the fee of a listing from rule texts. The rules come in
 * through a Regelleser, a function from key to text, so the arithmetic does not care whether they
 * are stored values or defaults. Prices typed by the user go through the strict
 * eingabe::zahl_lesen and can be refused, while rule texts go through Val and become 0 when they
 * hold no number. Amounts are whole ten-thousandths, with 128-bit intermediates where products
 * would not fit. A commission reports its outcome as a kind plus text, whereas a listing fee
 * reports failure as an empty text.
 */
#include "main/marketplace/gebuehrenrechnung.h"

#include "main/core/eingabehilfen.h"
#include "main/core/einstellungen.h"
#include "main/marketplace/gebuehrenregeln.h"
#include "platform/text/vb.h"

#include <limits>

namespace gebuehren {

using text::Currency;

namespace {

using Breit = __int128;
// One whole unit in ten-thousandths: 1.00 is stored as 10000.
constexpr qint64 skala = Currency::Scale;

// Ten-thousandths of a number read by Val; 0 beyond the amount range.
Currency aus_zahl(double wert)
{
    return Currency::fromDouble(wert).value_or(Currency());
}

// wert / nenner to whole cents, a half to the even cent, exactly; no value beyond the range.
std::optional<Currency> cent_halb_gerade(Breit wert, Breit nenner)
{
    // Division truncates towards zero and the remainder takes the sign of wert, so the correction
    // moves away from zero. With nenner 100, 250 gives 2 and a remainder of exactly half, and
    // stays at the even 2; 350 goes from 3 to 4, and -350 from -3 to -4. nenner must be positive.
    Breit cent = wert / nenner;
    const Breit rest = wert % nenner;
    const Breit doppelt = 2 * (rest < 0 ? -rest : rest);
    if (doppelt > nenner || (doppelt == nenner && cent % 2 != 0))
        cent += rest < 0 ? -1 : 1;
    // The cents are multiplied by 100 below, so the limit is a hundredth of the 64-bit range. The
    // test comes before the narrowing to qint64, which would otherwise lose digits.
    constexpr Breit grenze = std::numeric_limits<qint64>::max() / 100;
    if (cent > grenze || cent < -grenze)
        return std::nullopt;
    return Currency::fromTenThousandths(qint64(cent) * 100);
}

// (betrag x prozent / 100 + pauschale), rounded to cents half to even. Every factor is in
// ten-thousandths, so the product is in 1e-8 and the percentage share in 1e-10.
std::optional<Currency> prozent_plus_pauschale(Currency betrag, Currency prozent,
                                               Currency pauschale)
{
    // Example: 50.00 at 8 percent plus 1.25 is 500000 * 80000 = 4e10 for the share. The flat 12500
    // times 1e6 brings it to the same unit, 1.25e10. The sum 5.25e10 divided by 1e8 gives 525
    // cents. Rounding happens once, on the sum, so share and flat amount cannot each add an error.
    const Breit anteil = Breit(betrag.tenThousandths()) * prozent.tenThousandths();
    const Breit summe = anteil + Breit(pauschale.tenThousandths()) * skala * 100;
    return cent_halb_gerade(summe, Breit(skala) * skala);
}

// Some keys contain an umlaut, such as the one for motorcycles, so the literal must be decoded as
// UTF-8 to equal the key under which the rules window files its box.
QString wert(const Regelleser &regeln, const char *schluessel)
{
    return regeln(QString::fromUtf8(schluessel));
}

QString band_schluessel(char spalte, int zeile)
{
    return QStringLiteral("ebay_geb_") + QLatin1Char(spalte) + QString::number(zeile);
}

} // namespace

// The returned function reads the rules again for each key and caches nothing. Saved changes
// therefore count from the next computation on, at the price of several reads per fee.
Regelleser regeln_aus_config()
{
    // As the rules window shows them: the defaults while no bound or rate is stored.
    return [](const QString &schluessel) {
        const Regelwerte gelesen = regeln_lesen();
        return standard_noetig(gelesen) ? standardwerte().value(schluessel)
                                        : gelesen.value(schluessel);
    };
}

// Val takes a point as decimal sign, so the comma is replaced first and "5,25" becomes 5.25. The
// replacement works on a copy because it changes the string in place.
Currency punktwert(const QString &text)
{
    return klarwert(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
}

Currency klarwert(const QString &text)
{
    return aus_zahl(text::Val(text));
}

QString gebuehrentext(Currency betrag)
{
    return betrag.toText().replace(QLatin1Char('.'), QLatin1Char(','));
}

// The length from the comma to the end counts the comma too, so a result below 3 means fewer than
// two decimals: "5,5" becomes "5,50" and "5,25" stays. "5" becomes "5,00" and an empty text stays
// empty. Further decimals are kept, not rounded.
QString zwei_stellen(const QString &text)
{
    const qsizetype komma = text.indexOf(QLatin1Char(','));
    if (komma >= 0)
        return text.size() - komma < 3 ? text + QLatin1Char('0') : text;
    return text.isEmpty() ? text : text + QStringLiteral(",00");
}

// Only the normal class distinguishes an empty price from an invalid one. Motorcycles pay a fixed
// amount, so their price is not read at all and even an empty box gives a fee.
Provision verkaufsprovision(Auktionsart art, const QString &preis, const Regelleser &regeln)
{
    std::optional<Currency> gebuehr;
    switch (art) {
    case Auktionsart::normal: {
        if (preis.trimmed().isEmpty())
            return {Provision::Art::ohne_preis, {}};
        const std::optional<Currency> gelesen = eingabe::zahl_lesen(preis);
        if (!gelesen)
            return {Provision::Art::preis_ungueltig, {}};
        const Currency p = *gelesen;
        // Both bounds belong to the band and the loop does not stop at a hit, so where bands
        // overlap the last one wins: with 1 to 50 and 50 to 500, a price of 50 gets the second. A
        // price in a gap, such as 50.005 between 50.00 and 50.01, matches none and ends as
        // kein_band.
        for (int band = 1; band <= 4; ++band) {
            const Currency a = punktwert(regeln(band_schluessel('a', band)));
            const Currency b = punktwert(regeln(band_schluessel('b', band)));
            if (!(a <= p && p <= b))
                continue;
            // From band 2 on the percentage applies only to the part above the lower bound. For a
            // price of 80.00 in a band from 50.01 with 5 percent and flat 4.00, that is 29.99 * 5
            // percent = 1.4995, plus 4.00, rounded to 5.50.
            const Currency c = punktwert(regeln(band_schluessel('c', band)));
            // The first band takes its percentage of the whole price and no flat amount.
            gebuehr = band == 1
                ? prozent_plus_pauschale(p, c, Currency())
                : prozent_plus_pauschale(p - a, c, punktwert(regeln(band_schluessel('d', band))));
        }
        break;
    }
    case Auktionsart::autos: {
        const auto q = eingabe::zahl_lesen(preis);
        if (!q)
            return {Provision::Art::preis_ungueltig, {}};
        // The limit is 10000.00 and belongs to the upper class: 9999.99 still pays flat amount
        // plus percentage, 10000.00 the fixed amount. Passing zero for price and percentage uses
        // the helper merely to round that amount to cents.
        if (*q < Currency::fromTenThousandths(10000 * skala))
            gebuehr = prozent_plus_pauschale(
                *q, punktwert(wert(regeln, "txt_geb_verk_prov_autos_bis_10000_prozent")),
                punktwert(wert(regeln, "txt_geb_verk_prov_autos_bis_10000")));
        else
            gebuehr =
                prozent_plus_pauschale(Currency(), Currency(),
                                       punktwert(wert(regeln, "txt_geb_verk_prov_autos_ab_10000")));
        break;
    }
    case Auktionsart::motorraeder:
        gebuehr = prozent_plus_pauschale(Currency(), Currency(),
                                         punktwert(wert(regeln, "txt_geb_verk_prov_motorräder")));
        break;
    }
    // Empty when no band matched, but also when the rounded fee left the amount range; both are
    // reported as kein_band.
    if (!gebuehr)
        return {Provision::Art::kein_band, {}};
    return {Provision::Art::berechnet, zwei_stellen(gebuehrentext(*gebuehr))};
}

namespace {
// The listing's boxes as read: start price, quantity, number of pictures.
struct Angebotswerte
{
    // Quantity and pictures are held as Currency too, so 3 pieces are 30000 ten-thousandths and
    // have to be scaled back in products.
    Currency startpreis, menge, bilder;
};

// A box of the listing: empty is nothing typed; else the one strict reading ("1.234,50").
std::optional<Currency> angebotswert(const QString &text)
{
    if (text.trimmed().isEmpty())
        return Currency();
    return eingabe::zahl_lesen(text);
}

Currency angebotssumme(const Angebot &angebot, const Angebotswerte &w, const Regelleser &regeln);
} // namespace

// Pairs each price box of the listing window with its rule key. The calculation also finds option
// prices through this table, by box name, so "fettdruck" leads to the key with the doubled "geb".
// The list is built once and handed out by reference.
const std::vector<Preisfeld> &angebot_preisfelder()
{
    static const std::vector<Preisfeld> felder = {
        {"txt_geb_sofort_kauf", "ebay_geb_sofort_kauf"},
        {"txt_geb_untertitel", "ebay_geb_untertitel"},
        {"txt_geb_fettdruck", "ebay_geb_geb_fettdruck"},
        {"txt_geb_top_angebot", "ebay_geb_top_angebot"},
        {"txt_geb_highlight", "ebay_geb_highlight"},
        {"txt_geb_galerie", "ebay_geb_galerie"},
        {"txt_geb_top_galerie", "ebay_geb_top_galerie"},
        {"txt_geb_startzeitplan", "ebay_geb_startzeitplan"},
        {"txt_geb_angebotsvorlagen", "ebay_geb_angebotsvorlagen"},
        {"txt_geb_in_2_kategorie", "ebay_geb_geb_in_2_kategorie"},
        {"txt_geb_bildpreis", "ebay_geb_bildpreis"},
        {"txt_geb_dia_show", "ebay_geb_dia_show"},
        {"txt_geb_xxl_foto", "ebay_geb_xxl_foto"},
        {"txt_geb_bilder_paket", "ebay_geb_bilder_paket"},
    };
    return felder;
}

// Reads the three number boxes first and computes only if all are usable. An empty result means no
// fee, which differs from a fee of "0,00".
QString angebotsgebuehr(const Angebot &angebot, const Regelleser &regeln)
{
    try {
        const auto startpreis = angebotswert(angebot.startpreis);
        const auto menge = angebotswert(angebot.menge);
        const auto bilder = angebotswert(angebot.bilder);
        // A box that holds no number gives no fee rather than one of a misread figure.
        if (!startpreis || !menge || !bilder)
            return {};
        return zwei_stellen(
            gebuehrentext(angebotssumme(angebot, {*startpreis, *menge, *bilder}, regeln)));
    } catch (const text::CurrencyOverflow &) {
        // Rule values so large that the sum leaves the amount range: no fee.
        return {};
    }
}

namespace {

// Adds the base fee of the class and the prices of the chosen options, then applies the factor for
// a second category. Overflow leaves as an exception that angebotsgebuehr catches.
Currency angebotssumme(const Angebot &angebot, const Angebotswerte &w, const Regelleser &regeln)
{
    // Takes the option name without the "txt_geb_" prefix, as angebot.optionen holds it. A name
    // missing from the table costs 0 and raises no error, so a new option needs its entry there.
    const auto preis_der_option = [&](const char *option) {
        const QString name = QString::fromUtf8(option);
        for (const Preisfeld &f : angebot_preisfelder()) {
            if (QString::fromUtf8(f.feld) == QStringLiteral("txt_geb_") + name)
                return punktwert(wert(regeln, f.schluessel));
        }
        return Currency();
    };
    const auto angekreuzt = [&](const char *option) {
        return angebot.optionen.contains(QString::fromUtf8(option));
    };

    Currency grundgebuehr;
    switch (angebot.art) {
    case Auktionsart::normal: {
        // Start price times quantity picks the band; the band's fee is not multiplied.
        const Breit x = Breit(w.startpreis.tenThousandths()) * w.menge.tenThousandths();
        // As with the commission bands, the last matching band wins. If none matches, the base fee
        // stays 0 and the options are still charged.
        for (int band = 10; band <= 16; ++band) {
            // x is a product of two ten-thousandth values, so the bounds need a second factor of
            // skala. A start price of 1.50 times 20 pieces is 15000 * 200000 = 3e9, equal to a
            // bound of 30.00 as 300000 * 10000.
            const Breit a =
                Breit(punktwert(regeln(band_schluessel('a', band))).tenThousandths()) * skala;
            const Breit b =
                Breit(punktwert(regeln(band_schluessel('b', band))).tenThousandths()) * skala;
            if (a <= x && x <= b)
                grundgebuehr = klarwert(regeln(band_schluessel('c', band)));
        }
        break;
    }
    case Auktionsart::autos:
        grundgebuehr = klarwert(wert(regeln, "ebay_geb_auktion_autos"));
        break;
    case Auktionsart::motorraeder:
        grundgebuehr = klarwert(wert(regeln, "ebay_geb_auktion_motorräder"));
        break;
    }

    Currency optionen;
    if (angekreuzt("sofort_kauf")) {
        // Fixed tiers by start price; the stored buy-now price is shown only.
        const Currency s = w.startpreis;
        // The argument is in cents despite the function's name: euro(100) is 1.00 and euro(25) is
        // 0.25.
        const auto euro = [](qint64 cent) {
            return Currency::fromTenThousandths(cent * 100);
        };
        // From 1.00 to 9.99 the option costs 0.10, from 10.00 to 99.99 it costs 0.25, and from
        // 100.00 on 0.50. A start price below 1.00 adds nothing.
        if (euro(100) <= s && s <= euro(999))
            optionen += euro(10);
        else if (euro(1000) <= s && s <= euro(9999))
            optionen += euro(25);
        else if (s >= euro(10000))
            optionen += euro(50);
    }
    for (const char *option : {"untertitel", "top_angebot", "fettdruck", "highlight", "galerie",
                               "top_galerie", "startzeitplan", "angebotsvorlagen"}) {
        if (angekreuzt(option))
            optionen += preis_der_option(option);
    }
    // Depends on the number of pictures alone, not on a ticked option: 4 pictures at 0.15 add 0.15
    // * 3 = 0.45, while 0 or 1 add nothing.
    const Currency bilder = w.bilder;
    const Currency ein_bild = Currency::fromTenThousandths(skala);
    // The first picture is free.
    if (bilder > ein_bild)
        optionen += preis_der_option("bildpreis") * (bilder - ein_bild).toDouble();
    for (const char *option : {"dia_show", "xxl_foto", "bilder_paket"}) {
        if (angekreuzt(option))
            optionen += preis_der_option(option);
    }

    // The factor comes last because it covers base fee and options together: a sum of 3.50 with a
    // rule value of 2 becomes 7.00. Options added after this step would be charged for one
    // category only.
    Currency summe = grundgebuehr + optionen;
    if (angekreuzt("in_2_kategorie"))
        summe = summe * preis_der_option("in_2_kategorie").toDouble();
    return summe;
}

} // namespace

} // namespace gebuehren
