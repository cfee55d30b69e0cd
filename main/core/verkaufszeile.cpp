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

text::Currency cents(Wide c)
{
    return text::Currency::fromTenThousandths(eng(c * Cent));
}

// 1 + rate; a rate of -100 % or below has no net side and counts as 0 %.
Wide satzfaktor(Dezimal satz)
{
    return satz.wert() <= -Ganz ? Ganz : Ganz + satz.wert();
}

// The primary total in cents: gross without "MwSt auf Gesamtpreis", net with it.
Wide primaer_cents(const Zeile &z, bool netto_primaer)
{
    // Quantity × price in 1e-8 euro; a cent is 1e6 of them.
    const Wide roh = Wide(z.menge.wert()) * z.preis.tenThousandths();
    const Wide f = satzfaktor(z.satz);
    const bool gleiche_seite = (z.basis == Basis::netto) == netto_primaer;
    if (gleiche_seite)
        return gerundet(roh, Ganz);
    if (netto_primaer) // net from a gross price: / (1 + rate)
        return gerundet(roh, f);
    return gerundet(roh * f, Ganz * Ganz); // gross from a net price
}

// The other side of a primary total (cents), by the same one rounding.
Wide sekundaer_cents(Wide primaer, Dezimal satz, bool netto_primaer)
{
    const Wide f = satzfaktor(satz);
    if (netto_primaer)
        return gerundet(primaer * f, Ganz);
    return gerundet(primaer * Ganz, f);
}

Summen aus_cents(Wide primaer, Wide sekundaer, bool netto_primaer)
{
    const Wide brutto = netto_primaer ? sekundaer : primaer;
    const Wide netto = netto_primaer ? primaer : sekundaer;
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

text::Currency Zeile::einzel_brutto() const
{
    if (basis == Basis::brutto)
        return preis;
    return text::Currency::fromTenThousandths(
        eng(gerundet(Wide(preis.tenThousandths()) * satzfaktor(satz), Ganz)));
}

text::Currency Zeile::einzel_netto() const
{
    if (basis == Basis::netto)
        return preis;
    return text::Currency::fromTenThousandths(
        eng(gerundet(Wide(preis.tenThousandths()) * Ganz, satzfaktor(satz))));
}

Summen Zeile::summen(bool mwst_auf_gesamtpreis) const
{
    const Wide p = primaer_cents(*this, mwst_auf_gesamtpreis);
    return aus_cents(p, sekundaer_cents(p, satz, mwst_auf_gesamtpreis), mwst_auf_gesamtpreis);
}

Belegsummen beleg_rechnen(const QVector<Zeile> &zeilen, bool mwst_auf_gesamtpreis)
{
    const bool np = mwst_auf_gesamtpreis;
    Belegsummen b;
    b.zeilen.resize(zeilen.size());
    QVector<Wide> primaer(zeilen.size());
    std::map<Dezimal, QVector<int>> nach_satz;
    for (int i = 0; i < zeilen.size(); ++i) {
        primaer[i] = primaer_cents(zeilen.at(i), np);
        nach_satz[zeilen.at(i).satz].append(i);
    }

    for (const auto &[satz, idx] : nach_satz) {
        const Wide f = satzfaktor(satz);
        Wide summe = 0;
        for (int i : idx)
            summe += primaer[i];
        const Wide sek = sekundaer_cents(summe, satz, np);
        const Wide mwst = np ? sek - summe : summe - sek;

        // Each line's exact share is primary × rate / (1 + rate) (gross primary) or primary ×
        // rate (net primary): numerator over a common denominator, so remainders compare.
        const Wide nenner = np ? Ganz : f;
        Wide vergeben = 0;
        QVector<std::pair<Wide, int>> reste;
        QVector<Wide> anteil(idx.size());
        for (int k = 0; k < idx.size(); ++k) {
            Wide rest = 0;
            anteil[k] = abgerundet(primaer[idx[k]] * (f - Ganz), nenner, rest);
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
        s.summen = aus_cents(summe, sek, np);
        b.saetze.append(s);
        for (int k = 0; k < idx.size(); ++k) {
            const int i = idx[k];
            const Wide p = primaer[i];
            const Wide brutto = np ? p + anteil[k] : p;
            b.zeilen[i] = {cents(brutto), cents(brutto - anteil[k]), cents(anteil[k])};
        }
        b.gesamt.brutto += s.summen.brutto;
        b.gesamt.netto += s.summen.netto;
        b.gesamt.mwst += s.summen.mwst;
    }
    return b;
}

} // namespace posten
