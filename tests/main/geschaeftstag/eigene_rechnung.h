#pragma once

// The day's own arithmetic of a sale, independent of the program's: what a line and a sale must
// come to by the rules the shop works with. Amounts, quantities and rates in ten-thousandths
// (a rate of 19 % is 190000).
//
// Without "MwSt auf Gesamtpreis" the gross side is primary: a line's gross total is quantity ×
// gross unit price rounded to the cent, and the VAT of a rate is its gross total less that total
// divided by 1 + rate, rounded once. With it the net side is primary: a line's net total is
// quantity × gross unit price divided by 1 + rate, rounded once, and the VAT of a rate is its net
// total times the rate, rounded once.
//
// Either way a sale is charged as the shop set its prices: what a line costs is quantity × gross
// unit price rounded to the cent (zeilen_brutto), a discount per piece is the price times the
// percent rounded to the cent, and a sale's total is the sum of its lines.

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

// The primary total of a line: gross (or net, `netto`) of `menge` at gross unit price `brutto`.
inline qint64 zeilen_primaer(qint64 menge, qint64 brutto, qint64 satz, bool netto)
{
    using namespace rechnung_intern;
    // Their product in 10^-8, a cent is 10^6 of it; the net side divides by 1 + rate exactly.
    const Wide roh = Wide(menge) * brutto;
    return qint64((netto ? gerundet(roh, faktor(satz)) : gerundet(roh, 1000000)) * 100);
}

// What a line costs as the shop set its price, in both settings.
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

// The VAT of a rate from the rate's primary total.
inline qint64 satz_mwst(qint64 primaer, qint64 satz, bool netto)
{
    using namespace rechnung_intern;
    // primaer in ten-thousandths (whole cents); the other side rounded to the cent.
    const qint64 anderes = netto ? qint64(gerundet(Wide(primaer) * faktor(satz), 100000000) * 100)
                                 : qint64(gerundet(Wide(primaer) * 10000, faktor(satz)) * 100);
    return netto ? anderes - primaer : primaer - anderes;
}

// The gross total of a sale from its lines' primary totals by rate.
inline qint64 belegbrutto(const QMap<qint64, qint64> &primaer_je_satz, bool netto)
{
    qint64 summe = 0;
    for (auto it = primaer_je_satz.begin(); it != primaer_je_satz.end(); ++it)
        summe += it.value() + (netto ? satz_mwst(it.value(), it.key(), true) : 0);
    return summe;
}

} // namespace geschaeftstag
