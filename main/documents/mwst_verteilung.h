#pragma once

// The VAT of a document's lines shared out again after its lines changed (a line taken off or
// edited, delivery notes joined into one invoice): per rate, the VAT is computed once from the
// rate's total of all its lines and shared out by the sale rule (posten::beleg_rechnen), so that
// the lines add up to it.
//
// A line that a created document shares never changes: it keeps its stored figures, and the
// cents by which its stored VAT differs from its share by the rule go to the other lines of its
// rate, one cent to a line, the largest line first, none beyond its own total, so that no line
// is more than a cent from its share by the rule. What they cannot take (all lines fixed, more
// cents than lines, VAT 0) stays a difference of the rate: a printed document's lines and the VAT
// it showed stay as printed.

#include "main/core/verkaufszeile.h"
#include "platform/ado/connection.h"

#include <QVector>
#include <optional>

namespace belege {

struct Steuerzeile
{
    posten::Zeile zeile; // the line as the rule sees it
    std::optional<posten::Summen> fest; // the stored figures of a line that must not change
};

// The figures of each line, in the lines' order.
QVector<posten::Summen> mwst_verteilen(const QVector<Steuerzeile> &zeilen,
                                       bool mwst_auf_gesamtpreis);

// "MwSt auf Gesamtpreis" of the counter sale (Public::MwSt_Summe_Gesamtpreis_Lagerverkauf): a
// gross price counts by its net unit price (posten::Zeile::summen).
bool mwst_auf_gesamtpreis();

// A stored line whose VAT alone is shared out again: its gross total stays as stored.
posten::Zeile summenzeile(const posten::Summen &gespeichert, posten::Dezimal satz);

// Writes the figures of sale line `id` of company `mandant` (VK_GESAMT, VK_GESAMT_netto, MwSt)
// on the booking's connection. Throws ado::Error.
void summen_schreiben(ado::Connection &v, qint64 mandant, qint64 id, const posten::Summen &s);

} // namespace belege
