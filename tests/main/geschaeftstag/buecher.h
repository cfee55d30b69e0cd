#pragma once

// The books of a shop judged by their definitions, from the rows alone and by the day's own
// arithmetic (eigene_rechnung.h), never with the program's closing or sale functions: the figures
// of each line and of each sale's VAT rates, the payment kind of every sale, the sums a closing
// must show for a set of invoices, the marks of the Z closings, the cash book's takings. The
// random day of business and the demo data are checked with them.
//
// Definitions:
//   - a closing counts the company's invoices with Status "ERSTELLT" (a Z closing those it
//     marked, Rechnung.ZBON_Nr; a month those dated in it); its sums are their lines' sums, by
//     VAT rate (19, 7, 0, any other) and by the kind each line was paid in: its delivery note's
//     when the note's sale was paid (Lieferschein.Zahlung_Status "GEBUCHT"), else the head's:
//     "BAR", "EC", "Kreditkarte", "Paypal", "Überweisung", "Kredit", any other text in the
//     rest, none in no block;
//   - every created invoice with lines is marked by exactly one stored Z closing once the day's
//     closings ran; an invoice that is not created (open, or cancelled while open) by none;
//   - the cash book's takings are its rows other than the opening and carried balances.
//
// Each check reads the current database (Public::verbindung_oeffnen) and throws ado::Error.

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

namespace geschaeftstag {

struct Befund
{
    QString regel;
    QString text;
    QStringList tags; // the sales concerned, to find their operations in the reports
};

namespace buecher {

// Whether a company sells with "MwSt auf Gesamtpreis".
using Gesamtpreis = std::function<bool(int mandant)>;

// Per line: gross − net = VAT; the gross total is quantity × the unit price as set (by the
// company's setting); the line's VAT is within a cent of what the line alone would give (its
// share of its rate's VAT). Reversing lines ("Storno") only by the first.
QVector<Befund> zeilenregel(const Gesamtpreis &gesamtpreis);

// Per sale (invoice, or delivery note without one) and rate: the lines' VAT adds up to the VAT
// of the rate's total, and gross = net + VAT. `pruefen` picks the sales (company, invoice,
// delivery note); none: all.
using Belegwahl = std::function<bool(int mandant, qint64 rechnung, qint64 lieferschein)>;
QVector<Befund> mwst_je_satz(const Belegwahl &pruefen = {});

// Every created invoice with lines names its payment kind (a sale without one falls into no
// payment block of a closing).
QVector<Befund> zahlungsarten();

// Every created invoice with lines of the company is marked by a stored Z closing, no other
// invoice is marked, and no voucher number is twice in the company's cash book.
QVector<Befund> z_markierung(int mandant);

// The sums a closing must show for the company's created invoices that meet `bedingung` (a
// condition on Rechnung r, "r.ZBON_Nr = ?"), keyed as the day reports closings (protokoll.h:
// gesamt, mwst, brutto19, mwst19, brutto7, mwst7, brutto0, bruttoX, BAR, ..., Rest).
QMap<QString, qint64> summen(int mandant, const QString &bedingung, const QVariantList &werte);

// The stored Z closings of the company, ascending.
QVector<qint64> z_nummern(int mandant);

// The cash book's takings of the company: income less payments over its rows, the opening and
// carried balances left out.
qint64 kassenbuch_einnahmen(int mandant);

// What the cash receipts (Bareingang) hold per invoice of the company.
QMap<qint64, qint64> bareingaenge(int mandant);

// Every sale's invoice and delivery-note numbers unique per company.
QVector<Befund> nummern();

// An amount or quantity as stored, in ten-thousandths; Null is 0.
qint64 zt(const QVariant &v);
// "12.34", an amount of ten-thousandths as the findings show it.
QString geldtext(qint64 zehntausendstel);

} // namespace buecher
} // namespace geschaeftstag
