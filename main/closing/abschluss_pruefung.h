#pragma once

// What the closings promise, as checks over the database. Each returns the faults it finds, one
// line each, and nothing when the promise holds; a test of a whole day of business calls them
// after its last Z closing. Throw ado::Error when the database cannot be read.

#include "main/closing/abschluss_berechnung.h"

#include <QList>
#include <QStringList>

namespace abschluss::pruefung {

// Every created invoice of the company that has sale lines carries the number of a stored Z
// closing that marks its invoices, and no invoice that is not created carries one. (An invoice
// is counted by one Z closing at most by construction: it has one number.)
QStringList jede_rechnung_in_einem_z(qint64 mandant);

// The invoices carrying the number of Z closing `z` still add up to what it reported, per
// payment kind and VAT rate (a line changed or deleted after the closing breaks it).
QStringList z_wie_berichtet(qint64 mandant, const Ergebnis &z);

// In a closing the payment-kind sections add up to its total, and in every section the VAT
// sections add up to the section's total.
QStringList abschnitte_ergeben_summe(const Ergebnis &ergebnis);

// The invoices dated in the month that Z closings counted add up to the month closing, per
// payment-kind section and VAT rate.
QStringList z_ergeben_monat(qint64 mandant, int jahr, int monat);

// The cash book's takings from Z closings are the cash received that the Z closings `gebucht`
// (those that booked into the cash book) marked, per VAT rate, each closing's rate to the cent:
// nothing else, and nothing of the other closings.
QStringList kassenbuch_ist_bareingang(qint64 mandant, const QList<qint64> &gebucht);

// Every receipt of the company's cash carries the number of a stored Z closing (after the last Z
// closing, when nothing was booked since).
QStringList jeder_bareingang_in_einem_z(qint64 mandant);

// No voucher number twice in the company's cash book.
QStringList belegnummern_einmal(qint64 mandant);

} // namespace abschluss::pruefung
