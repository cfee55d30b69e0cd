#include "main/core/verkaufszeile.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <stdexcept>

namespace posten {

namespace {

using Wide = __int128;

// Ten-thousandths of a percent in a whole: 100 % = 1 000 000.
constexpr Wide Ganz = 1000000;
// Ten-thousandths of a euro in a cent.
constexpr Wide Cent = 100;

// a / b rounded half away from zero; b > 0.
Wide gerundet(Wide a, Wide b)
{
    Wide q = a / b;
    const Wide r = a % b;
    const Wide betrag_r = r < 0 ? -r : r;
    if (2 * betrag_r >= b)
        q += a < 0 ? -1 : 1;
    return q;
}

// a / b rounded down; b > 0. The remainder (0 <= rest < b) in `rest`.
Wide abgerundet(Wide a, Wide b, Wide &rest)
{
    Wide q = a / b;
    rest = a % b;
    if (rest < 0) {
        rest += b;
        --q;
    }
    return q;
}

qint64 eng(Wide v)
{
    if (v < Wide(std::numeric_limits<qint64>::min())
        || v > Wide(std::numeric_limits<qint64>::max()))
        throw text::CurrencyOverflow("Betrag außerhalb des Bereichs");
    return static_cast<qint64>(v);
}

Wide mal(Wide a, Wide b)
{
    Wide produkt;
    if (__builtin_mul_overflow(a, b, &produkt))
        throw text::CurrencyOverflow("Betrag außerhalb des Bereichs");
    return produkt;
}

// zaehler / nenner ten-thousandths, rounded once to `stellen` places.
text::Currency auf_stellen(Wide zaehler, Wide nenner, int stellen)
{
    Wide schritt = 1;
    for (int i = std::clamp(stellen, 0, 4); i < 4; ++i)
        schritt *= 10;
    return text::Currency::fromTenThousandths(
        eng(gerundet(zaehler, mal(nenner, schritt)) * schritt));
}

text::Currency cents(Wide c)
{
    return text::Currency::fromTenThousandths(eng(c * Cent));
}

// 1 + rate; a rate of -100 % or below has no net side and counts as 0 %.
Wide satzfaktor(Dezimal satz)
{
    return satz.wert() <= -Ganz ? Ganz : Ganz + satz.wert();
}

// The gross line total in cents, rounded once: quantity × the gross price as set; a net price, or
// with "MwSt auf Gesamtpreis" the net unit price to four places, × quantity × (1 + rate).
Wide brutto_cents(const Zeile &z, bool mwst_auf_gesamtpreis)
{
    const bool vom_netto = z.basis == Basis::netto || mwst_auf_gesamtpreis;
    const text::Currency preis = vom_netto ? z.einzel_netto() : z.preis;
    // Quantity × price in 1e-8 euro; a cent is 1e6 of them.
    const Wide roh = Wide(z.menge.wert()) * preis.tenThousandths();
    if (!vom_netto)
        return gerundet(roh, Ganz);
    return gerundet(roh * satzfaktor(z.satz), Ganz * Ganz);
}

// The net side of a gross total (cents), rounded once.
Wide netto_cents(Wide brutto, Dezimal satz)
{
    return gerundet(brutto * Ganz, satzfaktor(satz));
}

Summen aus_cents(Wide brutto, Wide netto)
{
    return {cents(brutto), cents(netto), cents(brutto - netto)};
}

} // namespace

std::optional<Dezimal> Dezimal::lesen(const QString &text)
{
    QString t = text;
    if (t.contains(QLatin1Char(',')) && t.contains(QLatin1Char('.')))
        return std::nullopt;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto c = text::Currency::fromText(t);
    if (!c)
        return std::nullopt;
    return aus_currency(*c);
}

std::optional<Dezimal> Dezimal::aus_double(double wert)
{
    const auto c = text::Currency::fromDouble(wert);
    if (!c)
        return std::nullopt;
    return aus_currency(*c);
}

double Dezimal::toDouble() const
{
    return als_currency().toDouble();
}

QString Dezimal::text() const
{
    return als_currency().toText();
}

QString Dezimal::deutsch() const
{
    return text().replace(QLatin1Char('.'), QLatin1Char(','));
}

Dezimal Dezimal::mal(Dezimal andere) const
{
    return Dezimal(eng(gerundet(Wide(wert_) * andere.wert_, Scale)));
}

text::Currency netto_aus_brutto(text::Currency brutto, Dezimal menge, Dezimal satz, int stellen)
{
    const Wide roh = mal(Wide(brutto.tenThousandths()) * menge.wert(), Ganz);
    return auf_stellen(roh, Dezimal::Scale * satzfaktor(satz), stellen);
}

text::Currency brutto_aus_netto(text::Currency netto, Dezimal menge, Dezimal satz, int stellen)
{
    const Wide roh = mal(Wide(netto.tenThousandths()) * menge.wert(), satzfaktor(satz));
    return auf_stellen(roh, Dezimal::Scale * Ganz, stellen);
}

text::Currency Zeile::einzel_brutto(int stellen) const
{
    if (basis == Basis::brutto)
        return preis;
    return brutto_aus_netto(preis, Dezimal::ganz(1), satz, stellen);
}

text::Currency Zeile::einzel_netto(int stellen) const
{
    if (basis == Basis::netto)
        return preis;
    return netto_aus_brutto(preis, Dezimal::ganz(1), satz, stellen);
}

Summen Zeile::summen(bool mwst_auf_gesamtpreis) const
{
    const Wide b = brutto_cents(*this, mwst_auf_gesamtpreis);
    return aus_cents(b, netto_cents(b, satz));
}

Belegsummen beleg_rechnen(const QVector<Zeile> &zeilen, bool mwst_auf_gesamtpreis)
{
    Belegsummen b;
    b.zeilen.resize(zeilen.size());
    QVector<Wide> brutto(zeilen.size());
    std::map<Dezimal, QVector<int>> nach_satz;
    for (int i = 0; i < zeilen.size(); ++i) {
        brutto[i] = brutto_cents(zeilen.at(i), mwst_auf_gesamtpreis);
        nach_satz[zeilen.at(i).satz].append(i);
    }

    for (const auto &[satz, idx] : nach_satz) {
        const Wide f = satzfaktor(satz);
        Wide summe = 0;
        for (int i : idx)
            summe += brutto[i];
        const Wide mwst = summe - netto_cents(summe, satz);

        // Each line's exact share is gross × rate / (1 + rate): numerator over a common
        // denominator, so remainders compare.
        Wide vergeben = 0;
        QVector<std::pair<Wide, int>> reste;
        QVector<Wide> anteil(idx.size());
        for (int k = 0; k < idx.size(); ++k) {
            Wide rest = 0;
            anteil[k] = abgerundet(brutto[idx[k]] * (f - Ganz), f, rest);
            vergeben += anteil[k];
            reste.append({rest, k});
        }
        // The cents still missing go to the largest remainders, earlier lines first on a tie.
        std::stable_sort(reste.begin(), reste.end(),
                         [](const auto &a, const auto &c) { return a.first > c.first; });
        Wide fehlend = mwst - vergeben;
        for (int r = 0; fehlend > 0 && !reste.isEmpty(); r = (r + 1) % int(reste.size())) {
            ++anteil[reste.at(r).second];
            --fehlend;
        }

        Steuersatz s;
        s.satz = satz;
        s.summen = aus_cents(summe, summe - mwst);
        b.saetze.append(s);
        for (int k = 0; k < idx.size(); ++k) {
            const int i = idx[k];
            b.zeilen[i] = aus_cents(brutto[i], brutto[i] - anteil[k]);
        }
        b.gesamt.brutto += s.summen.brutto;
        b.gesamt.netto += s.summen.netto;
        b.gesamt.mwst += s.summen.mwst;
    }
    return b;
}

} // namespace posten
