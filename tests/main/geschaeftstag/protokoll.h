#pragma once

// What a workstation of the random day reports, one line each, words separated by blanks
// (amounts and quantities in ten-thousandths):
//
//   vorgang <ws> <i> <beschreibung ...>        an operation begins
//   plan <tag> <mandant> <zeilen> <summe> <art:delta,...>
//                                              a sale about to be booked: its lines, its total and
//                                              what it takes from the stock of each article
//   datum <tag> <yyyy-mm-dd>                   the program's date when the sale is booked
//   serie <tag> <sn>                           the sale sells this serial number
//   gebucht <tag> <mandant> <rechnung>         the sale was booked
//   nochmal <tag>                              TOTAL is pressed again for the booked sale
//   nicht_gebucht <tag> <meldung ...>          the program said nothing was booked
//   abgelehnt <tag> <meldung ...>              the program refused the sale as it must (a serial
//                                              number sold meanwhile): nothing booked
//   unbekannt <tag> <meldung ...>              the program said it could not tell whether the
//                                              sale was stored
//   storniert <mandant> <rechnung> <zurueck>   cancelled (zurueck 1: stock given back)
//   geloescht <tag> <summe> <art:delta,...>    a line of the sale deleted in the journal: its
//                                              total and what came back into stock
//   eingang <artikel> <menge>                  goods received
//   abschluss <X|Z> <mandant> <nr> <yyyy-mm-dd> <key>=<wert> ...
//   fehlgeschlagen <was ...>                   a booking the program reported as failed
//   meldung <text ...>                         a message box the program showed
//   fehler <text ...>                          the workstation gave up
//
// The test reads the lines of every workstation (a killed one's up to the kill) into
// Tagesprotokoll.

#include "main/closing/abschluss_berechnung.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

namespace geschaeftstag {

// The figures of a closing that must add up: the total, each VAT rate's gross and VAT, and each
// payment kind's block.
QMap<QString, qint64> abschlusswerte(const abschluss::Ergebnis &e);
// The keys of the payment-kind blocks among them.
const QStringList &zahlungsbloecke();

struct Plan
{
    QString tag;
    int mandant = 0;
    int zeilen = 0;
    qint64 summe = 0;
    QMap<qint32, qint64> bestand; // article -> change of its total stock
    QStringList seriennummern; // sold by the sale
    QDate datum; // the program's date at the booking
    int arbeitsplatz = 0;
    QString vorgang; // the operation's description, for the report of a failure
};

struct Abschlussmeldung
{
    QString art; // "X" or "Z"
    int mandant = 0;
    qint64 nr = 0;
    QMap<QString, qint64> werte;
    QDate datum; // the program's date at the closing
};

struct Tagesprotokoll
{
    QMap<QString, Plan> plaene; // by tag, as planned before booking
    QMap<QString, Plan> geloescht; // by tag: the lines deleted afterwards (zeilen, summe, stock)
    QMap<QString, qint64> gebucht; // tag -> invoice
    QMap<QString, QString> nicht_gebucht; // tag -> message
    QMap<QString, QString> unbekannt; // tag -> message: the outcome could not be checked
    QSet<QString> nochmal; // sales whose TOTAL was pressed again after they were booked
    QVector<std::tuple<int, qint64, bool>> stornos; // company, invoice, stock back
    QMap<qint32, qint64> eingaenge; // article -> received
    QMap<qint32, qint64> zaehlungen; // article -> booked by stock-count corrections
    // (company, invoice) -> the day an open invoice was printed (and so dated) by the program
    QMap<QPair<int, qint64>, QDate> gedruckt;
    QVector<Abschlussmeldung> abschluesse;
    QStringList fehler;
    QMap<int, QStringList> meldungen; // by workstation
    QMap<int, QStringList> fehlschlaege; // by workstation: failed bookings, sales not booked
    QStringList vorgaenge; // every operation begun, "ws i ..."
    QDate kassenbuch_monat; // the cash books' open month

    // The sale of `tag` as it stands: its plan less the lines deleted afterwards.
    Plan plan(const QString &tag) const;

    // Reads the lines of one workstation.
    void lesen(int arbeitsplatz, const QByteArray &ausgabe);
};

} // namespace geschaeftstag
