#pragma once

// The day's own arithmetic of a sale, independent of the program's: what a line and a sale must
// come to by the rules the shop works with. Amounts, quantities and rates in ten-thousandths
// (a rate of 19 % is 190000).
//
// The gross side is primary in both settings. Without "MwSt auf Gesamtpreis" a line's gross total
// is quantity × gross unit price rounded once to the cent; with it the gross unit price counts by
// its net unit price to four places: quantity × round4(gross / (1 + rate)) × (1 + rate), rounded
// once. A line priced net is quantity × net × (1 + rate), rounded once, either way. The VAT of a
// rate is its gross total G less G / (1 + rate) rounded to the cent, shared out over its lines; a
// line's net is its gross less its share. A discount per piece is the price times the percent
// rounded once, half away from zero, to the cent; a sale's total is the sum of its lines.

#include <QMap>
#include <QtGlobal>

namespace geschaeftstag {

namespace rechnung_intern {
using Wide = __int128;
// a / b rounded half away from zero; b > 0.
inline Wide gerundet(Wide a, Wide b)
{
    const Wide q = a / b, r = a % b;
    return 2 * (r < 0 ? -r : r) >= b ? q + (a < 0 ? -1 : 1) : q;
}
// 1 + rate in millionths.
inline Wide faktor(qint64 satz)
{
    return 1000000 + satz;
}
} // namespace rechnung_intern

// The gross total of `menge` at gross unit price `brutto`, with "MwSt auf Gesamtpreis"
// (`gesamtpreis`) through the net unit price to four places.
inline qint64 zeilen_primaer(qint64 menge, qint64 brutto, qint64 satz, bool gesamtpreis)
{
    using namespace rechnung_intern;
    if (!gesamtpreis) // the product in 10^-8, a cent is 10^6 of it
        return qint64(gerundet(Wide(menge) * brutto, 1000000) * 100);
    // The net unit price in ten-thousandths; times quantity and factor in 10^-14, a cent 10^12.
    const Wide netto_einzel = gerundet(Wide(brutto) * 1000000, faktor(satz));
    return qint64(gerundet(Wide(menge) * netto_einzel * faktor(satz), Wide(1000000000000)) * 100);
}

// The gross total of `menge` at net unit price `netto`, in both settings.
inline qint64 zeilen_aus_netto(qint64 menge, qint64 netto, qint64 satz)
{
    using namespace rechnung_intern;
    return qint64(gerundet(Wide(menge) * netto * faktor(satz), Wide(1000000000000)) * 100);
}

// What a line costs without the setting: quantity × gross unit price rounded once.
inline qint64 zeilen_brutto(qint64 menge, qint64 brutto)
{
    return zeilen_primaer(menge, brutto, 0, false);
}

// The discount per piece of `prozent` (ten-thousandths of a percent) on gross unit price
// `brutto`, rounded half away from zero to the cent.
inline qint64 rabatt_je_stueck(qint64 brutto, qint64 prozent)
{
    using namespace rechnung_intern;
    return qint64(gerundet(Wide(brutto) * prozent, Wide(1000000) * 100) * 100);
}

// The VAT of a rate from the rate's gross total: G − round2(G / (1 + rate)).
inline qint64 satz_mwst(qint64 brutto, qint64 satz)
{
    using namespace rechnung_intern;
    // brutto in ten-thousandths (whole cents); the net side rounded to the cent.
    return brutto - qint64(gerundet(Wide(brutto) * 10000, faktor(satz)) * 100);
}

// The gross total of a sale from its lines' gross totals by rate.
inline qint64 belegbrutto(const QMap<qint64, qint64> &brutto_je_satz)
{
    qint64 summe = 0;
    for (const qint64 b : brutto_je_satz)
        summe += b;
    return summe;
}

} // namespace geschaeftstag
