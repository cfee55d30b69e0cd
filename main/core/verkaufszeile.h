#pragma once

// The figures of a sale line, as the till, the counter sale, quotes and orders and the document
// positions compute them: an exact quantity, the unit price as the shop set it (gross or net), the
// VAT rate, and the totals from them by one rule. Windows show these figures in their grids;
// bookings write them. Nothing here reads a grid text or a double.
//
// The line rule: the gross total is rounded once to cents: quantity × the gross price as set, or
// for a net price quantity × net × (1 + rate). With "MwSt auf Gesamtpreis" a gross price counts by
// its net unit price to four places: 15,00 at 19 % is 12,6050 × 1,19 = 14,99995, so 15,00, the
// price as set. The VAT is gross − round(gross / (1 + rate)).
//
// The sale rule: per rate, the VAT is computed once from the rate's gross total by the same rule
// and shared out over the rate's lines by largest remainder, so the lines' shares add up to it and
// receipt, print, stored lines and closings show one figure.

#include "platform/text/currency.h"

#include <QString>
#include <QVector>
#include <compare>
#include <optional>

namespace posten {

// An exact decimal with four places: quantities, pieces per unit, VAT rates in percent.
class Dezimal
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Dezimal() = default;
    static constexpr Dezimal ganz(qint64 n) { return Dezimal(n * Scale); }
    static constexpr Dezimal zehntausendstel(qint64 wert) { return Dezimal(wert); }
    // "0,375", "0.375", "-2", " 3 " (one decimal sign, "," or "."; no grouping); more than four
    // decimals are rounded half away from zero. None for anything else, an empty text included.
    static std::optional<Dezimal> lesen(const QString &text);
    // The double taken to 15 significant digits and rounded to four places; none for NaN,
    // infinity and out of range. Only for values that come as doubles from outside.
    static std::optional<Dezimal> aus_double(double wert);
    static Dezimal aus_currency(text::Currency wert) { return Dezimal(wert.tenThousandths()); }

    constexpr qint64 wert() const { return wert_; }
    double toDouble() const;
    // The stored form with as few decimals as needed: "0.375", "3", "-2.5".
    QString text() const;
    // German, as few decimals as needed: "0,375", "3", "-2,5".
    QString deutsch() const;
    // The same ten-thousandths as a Currency (the stock bookings take quantities so).
    text::Currency als_currency() const { return text::Currency::fromTenThousandths(wert_); }
    // Exact product rounded half away from zero to four places.
    Dezimal mal(Dezimal andere) const;

    Dezimal operator-() const { return Dezimal(-wert_); }
    friend constexpr auto operator<=>(Dezimal, Dezimal) = default;
    friend constexpr bool operator==(Dezimal, Dezimal) = default;

private:
    constexpr explicit Dezimal(qint64 wert)
        : wert_(wert)
    { }
    qint64 wert_ = 0;
};

// Which unit price the shop set; the other side follows from it and the rate.
enum class Basis { brutto, netto };

struct Summen
{
    text::Currency brutto;
    text::Currency netto;
    text::Currency mwst;
    bool operator==(const Summen &) const = default;
};

struct Zeile
{
    Dezimal menge = Dezimal::ganz(1);
    text::Currency preis; // the unit price as set, never rounded by this type
    Basis basis = Basis::brutto;
    Dezimal satz; // VAT in percent: 19, 7, 0
    Dezimal vpe_menge = Dezimal::ganz(1); // pieces per unit sold, for the stock
    // What a booking needs beyond the figures, so that none reads a grid text: the article (0:
    // none), the store the goods leave or go back to (empty: the article's main store) and the
    // serial number sold (empty: none).
    qint64 artikel_id = 0;
    QString lager;
    QString seriennummer;

    // The unit prices: the set one as it stands, the other from it to `stellen` places (four
    // where it is stored; two where it is shown in cents, rounded once from the exact figure).
    text::Currency einzel_brutto(int stellen = 4) const;
    text::Currency einzel_netto(int stellen = 4) const;
    // The line rule.
    Summen summen(bool mwst_auf_gesamtpreis) const;
    // Pieces the stock moves by: quantity × pieces per unit, exact to four places.
    Dezimal bestandsmenge() const { return menge.mal(vpe_menge); }

    bool operator==(const Zeile &) const = default;
};

// A price's other side, exact and rounded once half away from zero to `stellen` (0..4) places:
// net = gross × quantity ÷ (1 + rate), gross = net × quantity × (1 + rate). A line's unit prices
// are these for one piece to four places. A rate of -100 % or below counts as 0 %. Throws
// text::CurrencyOverflow when the result is out of range.
text::Currency netto_aus_brutto(text::Currency brutto, Dezimal menge, Dezimal satz, int stellen);
text::Currency brutto_aus_netto(text::Currency netto, Dezimal menge, Dezimal satz, int stellen);

// One rate of a sale: its lines' totals and the VAT computed once from them.
struct Steuersatz
{
    Dezimal satz;
    Summen summen;
};

struct Belegsummen
{
    QVector<Summen> zeilen; // per line, in the lines' order: the figures to store and print
    QVector<Steuersatz> saetze; // per rate, ascending
    Summen gesamt;
};

// The sale rule over all lines of one sale (receipt, invoice, quote).
Belegsummen beleg_rechnen(const QVector<Zeile> &zeilen, bool mwst_auf_gesamtpreis);

} // namespace posten
