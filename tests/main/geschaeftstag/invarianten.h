#pragma once

// What must hold over the database after a day of business, whatever the workstations did, in
// whatever order, and wherever one was killed or lost the answer to its commit. Each rule reads
// the database and the workstations' reports and computes what it expects by its own arithmetic
// (buecher.h, eigene_rechnung.h); it returns what broke it.

#include "tests/main/geschaeftstag/buecher.h"
#include "tests/main/geschaeftstag/protokoll.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>

namespace geschaeftstag {

// The stock before the day: each article's total and each store row.
struct Bestaende
{
    QMap<qint32, qint64> gesamt;
    Bestandsplan lager;
};
Bestaende bestaende_lesen();

// The rules, each by its name.
enum class Regel {
    ganze_verkaeufe, // every sale whole and once: heads, all its lines; none twice
    doppeltes_total, // TOTAL pressed again after a sale was booked books nothing
    meldung_stimmt, // a sale reported as not booked is not in the database
    ausgang_stimmt, // a booking reported as failed did not happen (nor a Z closing)
    ohne_fehlschlag, // no sale or goods receipt fails for want of a retry (deadlock victims are
                     // run again), no message shows
    fehlschlag_ohne_lauf, // the same for the other bookings (cancellations, payments, Z closings,
                          // ...)
    belegsumme, // per sale never changed afterwards: its lines add up to its total by the shop's
                // rule
    datum_der_uhr, // a sale's lines (and head, unless printed later) carry the date of its booking
    preis_wie_gesetzt, // an article line's unit price is the article's price as the shop set it
    zeilenregel, // per line: the primary total from quantity and price, VAT by the line rule
    mwst_je_satz, // per sale never changed afterwards and rate: the lines' VAT adds up to the VAT
                  // of the rate's total
    geaenderte_belege, // both of these also for an invoice whose lines changed after its sale
                       // (deleted, changed, more added, delivery notes joined): the sale rule
                       // over the lines it holds
    zahlungsart, // every created invoice names its payment kind
    nummern, // invoice, delivery-note and credit numbers unique per company
    gemeldete_nummern, // a number the program reported (invoice, Z closing) is given once: none
                       // is handed out again after a booking rolled back
    keine_verkaufstabellen, // no open counter sale's table is left once every workstation ended
    bestand, // stock = start - sold + returned + received, per article
    lagerbestand, // the same per store, each movement in the store it names
    lagerzeilen, // the store rows add up to the article's stock
    bestandsprotokoll, // the stock log adds up to the change
    seriennummern, // a serial number sold once at most, gone from stock while sold, back after
                   // a cancellation or a deleted line
    storniert_offen, // an invoice cancelled while open stays cancelled, without a reversal
    z_genau_einmal, // every created invoice is marked by exactly one Z closing, no other one
    z_gemeldet, // every stored Z closing was reported, every reported one is stored
    z_wie_gemeldet, // a Z closing's figures are the sums of the invoices it marked
    nachtrag_offen, // lines are added from the journal only to an open invoice: never after its
                    // cancellation (the stock shows it) or after a Z closing counted it
    monat, // a month closing's figures are the sums of the created invoices dated in it
    zahlungsbloecke, // in each closing the payment-kind blocks add up to its total
    bareingang, // the cash receipts of a sale are the cash it took, once, less what was paid back
    kassenbuch, // the cash book takes exactly the cash received, once
};
QString regelname(Regel r);
const QVector<Regel> &alle_regeln();

// The database after the day, read once, and the rules over it and the reports.
class Tagespruefung
{
public:
    // `ausgenommen`: a workstation whose connection is made to fail (its failed bookings and
    // messages are expected), 0 for none.
    Tagespruefung(const Tagesprotokoll &protokoll, const Bestaende &start, int ausgenommen);
    ~Tagespruefung();
    QVector<Befund> pruefen(Regel regel) const;

    struct Bild; // what the database holds after the day

private:
    const Tagesprotokoll &p_;
    const Bestaende &start_;
    int ausgenommen_;
    std::unique_ptr<Bild> bild_;
};

// The test's decision of a condition of a booking without an answer (protokoll.h, "vorhaben").
bool bedingung_gilt(const QString &bedingung);

} // namespace geschaeftstag
