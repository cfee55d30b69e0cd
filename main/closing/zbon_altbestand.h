#pragma once

// A database of an older version carried over to the counting by marks, once (database revision
// 15):
//   - each Z closing row without marks (Markiert not 1) counts, oldest first, the created
//     invoices it counted then: up to its highest invoice number and created before its time
//     (the number rule), or created before its time (the time rule); the invoices take its
//     number (belegzustand::zaehlen) and the row is marked. An invoice still open then, or
//     created after the closing, is left to the next Z closing, which reports it;
//   - the cash an older version would still have booked into the cash book with the next Z
//     closing becomes receipts (bareingang.h): invoices no Z closing counted, paid "BAR" when
//     they were booked (Zahlung_Status GEBUCHT, not cancelled while open), and the created
//     cancelled ones with their reversals (an older Z closing took their cash and will take the
//     refund), each by the rates of its lines, unless it has receipts already.
// Every company whose Z closing table exists, each in a transaction of its own; the receipts in
// one. A second run finds nothing left to do.

namespace abschluss {

// True when everything was carried over (or nothing was left); false when a step failed (logged,
// rolled back: the revision runs again at the next start). Never throws; shows nothing.
bool altbestand_uebernehmen();

} // namespace abschluss
