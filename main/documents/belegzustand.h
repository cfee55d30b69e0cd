#pragma once

// The life of a document: every change of the state of an invoice, a delivery note, a quote or
// an order, and the permission to change their lines or the invoice's payment kind, goes through
// here. No other code writes Status, Zahlung_Status or ZBON_Nr of an existing head.
//
//   invoice        OFFEN --erstellen--> ERSTELLT --stornieren--> (Zahlung_Status STORNIERT, with
//                    |                     |                       a reversing invoice)
//                    |                     +--zaehlen--> counted by a Z closing (ZBON_Nr)
//                    +--stornieren_offen--> STORNIERT (never counted, no reversal)
//                  bezahlen: OFFEN or ERSTELLT, unpaid --> Zahlung_Status GEBUCHT (and ERSTELLT)
//                  mahnen_1/2: unpaid, not cancelled --> Zahlung_Status MAHNUNG_1/2
//   delivery note  OFFEN --erstellen--> ERSTELLT; OFFEN or ERSTELLT, not invoiced --berechnen-->
//                  ERSTELLT with its invoice's number; the payment of its sale, unpaid, paid
//                  with its invoice --lieferschein_bezahlen--> Zahlung_Status GEBUCHT and a kind
//   quote, order   ERSTELLT --umwandeln--> FERTIG
//
// Nothing returns from STORNIERT or FERTIG. The lines and the payment kind of a document change
// only while it is open and no Z closing counted it; a created document is corrected by its
// reversal. A head written by an older version without a state counts as open.
//
// Each check is part of the statement that makes the change (UPDATE ... WHERE <state>), and the
// number of rows it changed is checked, so a second workstation that changed the document in
// between is never overwritten: the loser is refused with a message naming the document. On
// MariaDB the statement also locks the head until the transaction ends. Every function runs on
// the caller's connection, inside its booking (Public::buchung_ausfuehren), and throws ado::Error.

#include "platform/ado/connection.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>
#include <optional>
#include <utility>

namespace belegzustand {

enum class Art { rechnung, lieferschein, angebot, auftrag };

enum class Wechsel {
    erstellen, // printed, handed out or invoiced: OFFEN -> ERSTELLT
    stornieren_offen, // an open invoice cancelled: -> STORNIERT, no Z ever counts it
    stornieren, // a created invoice cancelled: Zahlung_Status STORNIERT (the caller writes the
                // reversing invoice in the same transaction)
    bezahlen, // the payment of an unpaid invoice booked: Zahlung_Status GEBUCHT, ERSTELLT
    umwandeln, // a quote or order became a sale: ERSTELLT -> FERTIG
    berechnen, // a delivery note without an invoice invoiced (its invoice number in the extras):
               // OFFEN or ERSTELLT -> ERSTELLT
    mahnen_1, // an unpaid invoice dunned: Zahlung_Status MAHNUNG_1
    mahnen_2, // Zahlung_Status MAHNUNG_2
};

// One allowed transition, as data.
struct Regel
{
    Art art;
    Wechsel wechsel;
    QVector<QString> von; // head states it starts from; "" stands for a head without a state
    QString nach; // the state afterwards; empty: unchanged
    QString zahlung_nach; // Zahlung_Status afterwards; empty: unchanged
    bool ungezaehlt = false; // only while no Z closing counted the invoice
    bool nicht_storniert = false; // never for an invoice whose payment is cancelled
    bool unbezahlt = false; // only while the invoice is not paid
    bool ohne_rechnung = false; // only while the delivery note names no invoice
};
const QVector<Regel> &regeln();

// A document's state as stored.
struct Zustand
{
    bool vorhanden = false;
    QString status; // trimmed; empty for a head without one
    QString zahlung_status; // invoices
    std::optional<qint64> zbon_nr; // invoices: the Z closing that counted it
    qint64 rechnung_nr = 0; // delivery notes: the invoice that names it, 0 for none
    bool offen = false; // its lines (and an invoice's payment kind) may change
};

struct Ergebnis
{
    enum class Art {
        ausgefuehrt, // changed now
        schon, // the document already was where the change leads: nothing written
        abgelehnt, // not allowed from its state: nothing written; `meldung` says why
        nicht_gefunden, // no such document: nothing written; `meldung` says so
    };
    Art art = Art::nicht_gefunden;
    QString meldung; // for the user, naming the document
    Zustand vorher; // read when nothing was written
    bool ok() const { return art == Art::ausgefuehrt; }
};

// Further columns set in the same guarded statement (Rechnung_Datum, Zahlung_Datum, the invoice
// number of a delivery note ...). Never the state columns or the payment kind.
using Zusatz = QVector<std::pair<QString, QVariant>>;

// The change `wechsel` of document `nummer` of company `mandant`.
Ergebnis wechseln(ado::Connection &v, Art art, qint64 nummer, qint64 mandant, Wechsel wechsel,
                  const Zusatz &zusatz = {});

// Before the lines of a document change (added, edited, taken off): checks that it is open and
// uncounted, and on MariaDB locks its head until the transaction ends. Nothing is written.
Ergebnis zeilen_aendern(ado::Connection &v, Art art, qint64 nummer, qint64 mandant);

// The payment kind of an open, uncounted invoice.
Ergebnis zahlungsart_setzen(ado::Connection &v, qint64 nummer, qint64 mandant,
                            const QString &zahlung_art);

// Delivery note `nummer` of invoice `rechnung_nr`, left unpaid at its sale (or keeping no
// payment), is paid with the invoice now in kind `zahlung_art`: "GEBUCHT" and the kind. A note
// booked paid keeps its kind (nothing written).
Ergebnis lieferschein_bezahlen(ado::Connection &v, qint64 nummer, qint64 mandant,
                               qint64 rechnung_nr, const QString &zahlung_art);

// The Z closing `zbon_nr` counts the company's created invoices that no Z closing counted yet
// (with `bis_nummer`/`bis_zeit` only those up to that invoice number / before that moment, for
// the closings of older versions). Returns how many it marked.
qint64 zaehlen(ado::Connection &v, qint64 mandant, qint64 zbon_nr,
               std::optional<qint64> bis_nummer = std::nullopt,
               const QDateTime &bis_zeit = QDateTime());

// The state as stored (on MariaDB without waiting for a lock).
Zustand lesen(ado::Connection &v, Art art, qint64 nummer, qint64 mandant);

// Throws Public::Buchungsabbruch with the message when `e` is neither ausgefuehrt nor (with
// `schon_erlaubt`) schon: for the steps of a booking.
void verlangen(const Ergebnis &e, bool schon_erlaubt = false);

// "Die Rechnung Nr. 57", "Der Lieferschein Nr. 3", "Das Angebot Nr. 8", "Der Auftrag Nr. 2".
QString bezeichnung(Art art, qint64 nummer);

} // namespace belegzustand
