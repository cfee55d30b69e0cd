#pragma once

// One workstation's share of the random day of business: from its seed it draws operations
// (till sales and their credits, counter sales as invoices, delivery notes, quotes and orders,
// printing, position edits and journal changes of open invoices, payments, cancellations,
// invoices from delivery notes, conversions of quotes and orders, goods receipts, stock counts,
// X and Z closings) and runs each through the program's own functions on the current database,
// with the program's clock moved on a step per operation. Every operation is reported on stdout
// as lines the test reads back (protokoll.h): what is about to be done, with what a sale will do
// to the stock, and what came of it.

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace geschaeftstag {

struct Arbeitsplatzauftrag
{
    std::uint64_t seed = 0;
    int nummer = 1; // workstation 1, 2, ...
    int vorgaenge = 50;
    QDateTime uhr_beginn; // the program's clock at the first operation
    int sekunden_je_vorgang = 60; // how far the clock moves per operation
    // After a booking whose commit answer was lost: TOTAL again, as the cashier would.
    bool nach_verlust_wiederholen = false;
    // The shop's setting "MwSt auf Gesamtpreis" of the till and the counter sale: sales computed
    // from the net side. One setting for every workstation of the shop.
    bool mwst_auf_gesamtpreis = false;
};

// Runs the operations; returns false when the program showed the user something unexpected or a
// step failed in a way no workstation may fail (the reason printed as "fehler ...").
bool arbeitsplatz_laufen_lassen(const Arbeitsplatzauftrag &auftrag);

} // namespace geschaeftstag
