#pragma once

// What must hold over the database after a day of business, whatever the workstations did, in
// whatever order, and wherever one was killed or lost the answer to its commit. Each rule reads
// the database and the workstations' reports and returns what broke it.

#include "tests/main/geschaeftstag/protokoll.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace geschaeftstag {

struct Befund
{
    QString regel;
    QString text;
    QStringList tags; // the sales concerned, to find their operations in the reports
};

// The stock of every article (total) before the day.
using Bestaende = QMap<qint32, qint64>;
Bestaende bestaende_lesen();

// The rules, each by its name.
enum class Regel {
    ganze_verkaeufe, // every sale whole and once: head, delivery note, all its lines; none twice
    doppeltes_total, // TOTAL pressed again after a sale was booked books nothing
    meldung_stimmt, // a sale reported as not booked is not in the database
    ohne_fehlschlag, // no booking fails for want of a retry (deadlock victims are run again)
    belegsumme, // per sale: the stored lines add up to the receipt's total
    datum_der_uhr, // a sale's lines (and head, unless printed later) carry the date of its booking
    preis_wie_gesetzt, // an article line's unit price is the article's price as the shop set it
    zeilenregel, // per line: gross = quantity x unit price, VAT by the line rule
    mwst_je_satz, // per sale and rate: the lines' VAT adds up to the VAT of the rate's total
    nummern, // invoice, delivery-note and credit numbers unique per company
    gemeldete_nummern, // a number the program reported (invoice, Z closing) is given once: none
                       // is handed out again after a booking rolled back
    keine_verkaufstabellen, // no open counter sale's table is left once every workstation ended
    bestand, // stock = start - sold + returned + received
    lagerzeilen, // the store rows add up to the article's stock
    bestandsprotokoll, // the stock log adds up to the change
    seriennummern, // a serial number sold once at most, and gone from stock
    z_gegen_monat, // the Z closings add up to the month closings: total, VAT rates, payment kinds
    zahlungsbloecke, // in each closing the payment-kind blocks add up to its total
    kassenbuch, // the cash book takes the cash payments of the Z closings, nothing else
    z_genau_einmal, // every created invoice is marked by exactly one Z closing
};
QString regelname(Regel r);
const QVector<Regel> &alle_regeln();

// Checks one rule. `ausgenommen`: a workstation whose connection is made to fail (its failed
// bookings and messages are expected), 0 for none.
QVector<Befund> pruefen(Regel regel, const Tagesprotokoll &protokoll, const Bestaende &start,
                        int ausgenommen = 0);

} // namespace geschaeftstag
