#pragma once

// The cancellation of an invoice: its payment status becomes "STORNIERT" (an open invoice
// becomes "STORNIERT" too and no closing ever counts it). A printed invoice (not "OFFEN") gets a
// reversing invoice under a new number from the core's allocation, one line per position with
// the negated stored totals and VAT, so that both sum to zero. On request the goods go back to
// stock: every line's quantity (times its packaging unit) to its article, found by ART_ID, into
// the store the sale took it from, with the serial number it took, and the components of a
// bundle with it, each with its log row; this also for an invoice still "OFFEN", whose sale took
// the goods out all the same. Cash received for the invoice is paid back: the same receipts
// negated, under the reversing invoice's number.
//
// Everything is one booking (Public::buchung_ausfuehren, its state change through belegzustand);
// the notices about positions whose stock cannot be returned are collected and shown by the
// caller after it.

#include "main/core/buchungslauf.h"

#include <QList>
#include <QString>

namespace belege {

struct Stornoauftrag
{
    qint64 nummer = 0;
    int mandant = 0;
    bool bestand_zurueck = false;
    qint64 mitarbeiter_id = 0; // the logged-on operator, for the reversing lines
    QString schluessel; // the booking's key; "" for a new one
};

// A message for the user about one position's stock.
struct Stornohinweis
{
    QString text;
    int stil = 0; // forms::MsgBoxStyle
    QString titel; // "" for the program's title

    bool operator==(const Stornohinweis &) const = default;
};

struct Stornoergebnis
{
    enum class Art {
        storniert, // a printed invoice: cancelled and reversed
        war_offen, // an open invoice: cancelled, no reversal needed
        bereits_storniert, // cancelled meanwhile: nothing changed
        nicht_gefunden, // no such invoice of this company: nothing changed
        fehlgeschlagen, // a statement failed: rolled back, logged
        unbekannt, // the answer to the commit was lost and could not be looked up
    };
    Art art = Art::fehlgeschlagen;
    Public::Fehlerursache ursache = Public::Fehlerursache::sonstige; // with fehlgeschlagen
    qint64 neue_nummer = 0; // the reversing invoice
    QList<Stornohinweis> hinweise;
};

Stornoergebnis rechnung_stornieren(const Stornoauftrag &auftrag);

// The question before the cancellation; the stock sentence only while counter sales keep stock.
// It names the payment state the invoice leaves (as stored; empty reads as "OFFEN").
QString storno_frage_text(const QString &nummer, bool bestandspflege,
                          const QString &zahlung_status);
inline const QString storno_titel = QStringLiteral("Rechnung stornieren");
inline const QString storno_bestand_titel = QStringLiteral("STORNO - Bestandskorrektur");
inline const QString storno_bestand_frage =
    QStringLiteral("Soll der Bestand korrigiert werden? \r\rDie Menge des jeweiligen Artikel wird "
                   "dann wieder in den Gesamt Lagerbestand und ggf. in den Bestand des zum "
                   "Artikel zugeordneten Hauptlager eingebucht.");

// The final message, from the sums as the window shows them.
struct Stornosummen
{
    QString anzahl, netto, brutto, waehrung;
};
QString storno_meldung_text(const QString &nummer, const Stornosummen &summen, bool war_offen);

inline const QString storno_fehlgeschlagen_text = QStringLiteral(
    "Die Rechnung konnte nicht storniert werden. Es wurde nichts geändert; die genaue Ursache "
    "steht im Fehlerprotokoll.");
inline const QString storno_bereits_text =
    QStringLiteral("Die Rechnung wurde bereits storniert. Es wurde nichts geändert.");
inline const QString storno_unbekannt_text =
    QStringLiteral("Die Verbindung zur Datenbank ist beim Stornieren abgebrochen. Ob die Rechnung "
                   "storniert wurde, ließ sich nicht feststellen; bitte prüfen Sie ihren "
                   "Zahlungsstatus in der Liste.");
inline const QString storno_nicht_gefunden_text =
    QStringLiteral("Die Rechnung ist nicht mehr vorhanden. Es wurde nichts geändert.");

} // namespace belege
