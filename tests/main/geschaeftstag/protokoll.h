#pragma once

// What a workstation of the random day reports, one line each, words separated by blanks
// (amounts and quantities in ten-thousandths; a stock change "art/lager:delta", lager 1 for
// "Lager 1", 2 for "Lager 2"):
//
//   vorgang <ws> <i> <beschreibung ...>        an operation begins
//   plan <tag> <mandant> <zeilen> <summe> <art/lager:delta,...>
//                                              a sale about to be booked: its lines, its total and
//                                              what it takes from the stock of each article
//   beleg <tag> <Verkauf|Lieferschein|Angebot|Auftrag|Nachtrag|Storno>
//                                              what the sale makes (a till sale: Verkauf;
//                                              Nachtrag: more lines for an open invoice; Storno:
//                                              a counter sale giving goods and money back)
//   kassiert <tag> <zahlungsart> <bar> <kredit> what the cashier took at the sale: the kind, the
//                                              cash received, the credit left open (negative);
//                                              for a return (also a Nachtrag from the journal)
//                                              the kind it was paid back in, the cash paid back
//   primaer <tag> <satz:betrag,...>            a sale's lines' totals by rate as the shop set its
//                                              prices (quantity × gross unit price, in either
//                                              setting of "MwSt auf Gesamtpreis"); a till sale
//                                              reports them when the day can price every line
//   datum <tag> <yyyy-mm-dd>                   the program's date when the sale is booked
//   serie <tag> <sn>                           the sale sells this serial number
//   gebucht <tag> <mandant> <rechnung>         the sale was booked
//   nochmal <tag>                              TOTAL is pressed again for the booked sale
//   nicht_gebucht <tag> <meldung ...>          the program said nothing was booked
//   abgelehnt <tag> <meldung ...>              the program refused the sale as it must (a serial
//                                              number sold meanwhile): nothing booked
//   unbekannt <tag> <meldung ...>              the program said it could not tell whether the
//                                              sale was stored
//   storniert <mandant> <rechnung> <zurueck> <offen>
//                                              cancelled (zurueck 1: stock given back; offen 1:
//                                              it was open, so no reversal)
//   geloescht <tag> <zeile[+zeile...]> <satz:primaer,...> <art/lager:delta,...> <sn>
//                                              a line of the sale deleted (an order's line: its
//                                              ID negated), with the discount lines that went
//                                              with it: their totals (as "primaer", negative),
//                                              what came back into stock and its serial number
//                                              ("-": none)
//   geaendert <tag> <zeile> <satz:primaer> <art/lager:delta,...>
//                                              a line's quantity changed: the change of its
//                                              primary total and of the stock
//   umgewandelt <tag> <mandant> <rechnung> <yyyy-mm-dd>
//                                              the quote or order of the sale became an invoice
//                                              (0: its number is not known) on that day
//   berechnet <mandant> <lieferschein> <rechnung>
//                                              a delivery note was invoiced
//   bezahlt <mandant> <rechnung> <art>         an invoice's payment booked with that kind
//   abgezahlt <mandant> <rechnung> <betrag>    a till credit paid off at the till by that much
//   eingang <artikel> <menge>                  goods received (into Lager 1)
//   umgebucht <artikel> <lager> <menge>        stock changed by hand (the CSV import, the article
//                                              window, goods in without an order)
//   gezaehlt <artikel> <lager> <menge>         a stock count corrected the stock of that store
//   zversuch <mandant>                         a Z closing begins
//   abschluss <X|Z> <mandant> <nr> <yyyy-mm-dd> <key>=<wert> ...
//   zleer <mandant>, zfehlgeschlagen <mandant> the Z closing found no sales / reported a failure
//   gedruckt <mandant> <rechnung> <yyyy-mm-dd> an open invoice printed, so created and dated
//   vorhaben <bedingung> <zeile ...>           a booking without a sale key is about to run; it
//                                              will count as <zeile> once booked; the condition
//                                              over the database afterwards tells whether it was
//   ausgang <gebucht|nichts|fehlgeschlagen|unbekannt>
//                                              what the program said of it: booked (the line
//                                              counts), refused as it must be, failed (the
//                                              condition decides: a commit whose answer was
//                                              lost may have stored it), or that it cannot tell;
//                                              unknown or no answer (a kill): the condition
//                                              decides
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
#include <compare>
#include <functional>
#include <optional>

namespace geschaeftstag {

// The figures of a closing that must add up: the total, each VAT rate's gross and VAT, and each
// payment kind's block.
QMap<QString, qint64> abschlusswerte(const abschluss::Ergebnis &e);
// The keys of the payment-kind blocks among them.
const QStringList &zahlungsbloecke();

// Where stock is kept: an article in one of the day's stores (1: "Lager 1", 2: "Lager 2").
struct Lagerstelle
{
    qint32 artikel = 0;
    int lager = 1;
    friend auto operator<=>(const Lagerstelle &, const Lagerstelle &) = default;
};
using Bestandsplan = QMap<Lagerstelle, qint64>;
// "art/lager:delta,..." and back.
QString bestand_text(const Bestandsplan &plan);
Bestandsplan bestand_lesen(const QString &text);
void dazu(Bestandsplan &plan, const Bestandsplan &aenderung, qint64 faktor = 1);

struct Plan
{
    QString tag;
    int mandant = 0;
    int zeilen = 0;
    qint64 summe = 0;
    QMap<qint64, qint64> primaer; // by rate; empty for a till sale (its total is the receipt's)
    Bestandsplan bestand; // change of the stock
    QStringList seriennummern; // sold by the sale
    QDate datum; // the program's date at the booking
    // Verkauf, Lieferschein, Angebot, Auftrag, Nachtrag, Storno
    QString beleg = QStringLiteral("Verkauf");
    bool theke = false; // a counter sale (it reports what it makes: "beleg")
    QString zahlung_art; // as the cashier chose it; a Nachtrag has one when it is a return
    qint64 bar = 0; // cash received at the sale (negative: paid back)
    qint64 kredit = 0; // the credit left open (negative), 0 for none
    int arbeitsplatz = 0;
    QString vorgang; // the operation's description, for the report of a failure
    // A quote's goods leave the stock when it becomes an invoice; an order's when it is booked.
    bool bestand_erst_bei_umwandlung() const { return beleg == QLatin1String("Angebot"); }
};

struct Abschlussmeldung
{
    QString art; // "X" or "Z"
    int mandant = 0;
    qint64 nr = 0;
    QMap<QString, qint64> werte;
    QDate datum; // the program's date at the closing
};

struct Storno
{
    int mandant = 0;
    qint64 rechnung = 0;
    bool zurueck = false; // stock given back
    bool offen = false; // the invoice was open: cancelled without a reversal
};

struct Tagesprotokoll
{
    QMap<QString, Plan> plaene; // by tag, as planned before booking
    // By tag: the lines deleted and quantities changed afterwards (zeilen, summe, stock).
    QMap<QString, Plan> korrekturen;
    QMap<QString, QStringList> zurueck_serien; // by tag: serial numbers of deleted lines
    QMap<QString, qint64> gebucht; // tag -> invoice
    QMap<QString, QString> nicht_gebucht; // tag -> message
    QMap<QString, QString> unbekannt; // tag -> message: the outcome could not be checked
    QSet<QString> nochmal; // sales whose TOTAL was pressed again after they were booked
    QVector<Storno> stornos; // each invoice once
    struct Umwandlung
    {
        int mandant = 0;
        qint64 rechnung = 0; // 0: not known
        QDate datum;
    };
    QMap<QString, Umwandlung> umgewandelt; // by tag
    QMap<std::pair<int, qint64>, qint64> berechnet; // (company, delivery note) -> invoice
    QMap<std::pair<int, qint64>, QStringList> bezahlt; // (company, invoice) -> kinds booked
    QMap<std::pair<int, qint64>, qint64> abgezahlt; // (company, invoice) -> paid off in all
    Bestandsplan eingaenge; // received
    Bestandsplan umgebucht; // changed by hand
    Bestandsplan zaehlungen; // booked by stock-count corrections
    // Z closings per company: begun, reported as failed, without sales (the stored ones are in
    // abschluesse); begun minus those minus the stored ones were cut off by the kill.
    QMap<int, int> z_versuche, z_fehlgeschlagen, z_leer;
    // (company, invoice) -> the day an open invoice was printed (and so dated) by the program
    QMap<std::pair<int, qint64>, QDate> gedruckt;
    QVector<Abschlussmeldung> abschluesse;
    // Bookings reported as failed that happened all the same (their conditions held).
    QStringList trotzdem_gebucht;
    QStringList fehler;
    QMap<int, QStringList> meldungen; // by workstation
    QMap<int, QStringList> fehlschlaege; // by workstation: failed bookings, sales not booked
    QStringList vorgaenge; // every operation begun, "ws i ..."
    QDate kassenbuch_monat; // the cash books' open month at the start
    bool mwst_auf_gesamtpreis = false; // the shop's setting of the day

    // The sale of `tag` as it stands: its plan with the corrections made afterwards.
    Plan plan(const QString &tag) const;

    // Reads the lines of one workstation.
    void lesen(int arbeitsplatz, const QByteArray &ausgabe);
    // Once every workstation is read: each booking that failed or got no answer counts as
    // booked when `bedingung_gilt` finds its condition true over the database, unless another
    // report counted it already.
    void ungewisses_klaeren(const std::function<bool(const QString &)> &bedingung_gilt);

private:
    // False when the line repeats a booking counted already.
    bool zeile_lesen(int arbeitsplatz, const QStringList &w, const QString &zeile,
                     const QString &letzter_vorgang);
    struct Ungewiss
    {
        int arbeitsplatz = 0;
        QString bedingung;
        QStringList zeile;
        QString vorgang;
        bool als_fehlgeschlagen = false; // the program said it failed (else: no answer came)
    };
    QVector<Ungewiss> ungewisse_;
    QSet<qint64> geloeschte_zeilen_;
};

} // namespace geschaeftstag
