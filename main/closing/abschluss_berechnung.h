#pragma once

// The takings of a closing: which sale lines belong to its period, their sums by section (all
// sales, sales types, payment kinds) and by VAT rate, the receipt-width closing text, and the
// storing of a Z closing.
//
// Month, year and free periods are half-open date ranges over the invoice date, so a sale at the
// boundary of two closings counts in exactly one. X and Z closings count the created invoices
// that no Z closing has counted yet: a Z closing marks each invoice it counts with its number
// (Rechnung.ZBON_Nr, through the document lifecycle), in the transaction that stores it, and then
// sums exactly those invoices. An invoice printed ("ERSTELLT") after a Z closing therefore falls
// into the next one, whatever its number; two workstations closing at once count each invoice
// once (the marking waits for the other's marks). The Z closings of older versions, which counted
// by number or time, were carried over to marks by the database revision (zbon_altbestand.h).
//
// All sums come from one reading of the groups (one row per payment kind, sales type and VAT
// rate), so the sections of a closing always agree with each other and no sale line is fetched.
// Every group falls into exactly one payment-kind section (an unknown or missing kind into the
// rest) and into exactly one VAT section, so the sections add up to the total. These sections
// report turnover; the cash book takes the cash actually received (bareingang.h), see z_abschluss.

#include "main/core/bareingang.h"
#include "platform/ado/connection.h"
#include "platform/text/currency.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVector>
#include <array>
#include <optional>

namespace abschluss {

enum class Art { X, Z, Monat, Jahr, Individuell };
// "XBON", "ZBON", "MBON", "JBON", "Individuell".
QString art_text(Art art);

struct Zeitraum
{
    QDateTime von; // first moment in the period; invalid: no lower bound
    QDateTime bis; // first moment after the period; invalid: no upper bound
    // Which Z closing counted the invoices: any, not counted yet, or this number's.
    enum class Zaehlung { egal, ungezaehlt, gezaehlt, von_zbon } zaehlung = Zaehlung::egal;
    qint64 zbon_nr = 0; // with von_zbon
    // As the closing text shows them ("Zeitraum: " von " bis " bis).
    QString von_text, bis_text;
};

// The period of a month, a year, or of two moments both included (to the second, as the period
// picker gives them).
Zeitraum monatszeitraum(int jahr, int monat);
Zeitraum jahreszeitraum(int jahr);
Zeitraum individueller_zeitraum(const QDateTime &von, const QDateTime &bis_einschliesslich);

// The newest Z closing of a company.
struct LetzterZ
{
    qint64 nr = 0;
    QDateTime zeit; // when it was stored
    QDateTime bis; // end of its period (invalid for rows of older versions)
};
// None when the company has no Z closing. Throws ado::Error.
std::optional<LetzterZ> letzter_zbon(qint64 mandant);

// The invoices of an X or Z closing: those no Z closing has counted; shown from the last Z
// closing up to `jetzt`.
Zeitraum seit_letztem_zbon(const std::optional<LetzterZ> &letzter, const QDateTime &jetzt);

// The sale lines of one payment kind, sales type and VAT rate.
struct Gruppe
{
    QVariant zahlung_art; // Null: the invoice has none
    QString verkauf_art;
    std::optional<text::Currency> satz; // none: Null rate
    text::Currency brutto, netto, mwst;
    qint64 zeilen = 0;
};

// The condition of the company's created invoices in the period, for a query over Verkauf and
// Rechnung (starts with " AND ").
QString zeitraum_bedingung(qint64 mandant, const Zeitraum &zeitraum);
// The same on Rechnung alone.
QString rechnung_bedingung(qint64 mandant, const Zeitraum &zeitraum);
// The grouped query (payment kind, sales type, rate, the three sums, the number of lines) of the
// company's created invoices in the period, as the current kind takes it.
QString gruppen_abfrage(qint64 mandant, const Zeitraum &zeitraum);
// Reads the groups of the company's created invoices in the period: on MariaDB by the grouped
// query, on the embedded kind by the same lines added up in a temporary table keyed by the group
// (the same groups and sums, without sorting every line). Throws ado::Error: sums that cannot be
// read are never taken for sums.
QVector<Gruppe> gruppen_lesen(qint64 mandant, const Zeitraum &zeitraum);

struct Summe
{
    text::Currency brutto, netto, mwst;
    bool vorhanden = false; // some sale line matched (else the sums are Null)
};

struct Abschnittssummen
{
    Summe gesamt, satz2, satz1, satz0, andere, storno;
};

enum class Abschnitt {
    Gesamt,
    Barverkauf,
    Lagerverkauf,
    Auktion,
    Bar,
    EC,
    Kreditkarte,
    Paypal,
    Ueberweisung,
    Kredit,
    Rest,
};
inline constexpr int abschnittszahl = 11;

// The two rate texts of the closing window ("19", " 7", "7.5").
struct Saetze
{
    QString satz1 = QStringLiteral("19");
    QString satz2 = QStringLiteral(" 7");
};
// A rate text as a number: "," read as ".", blanks cut, leading digits; 0 when there are none.
text::Currency satz_zahl(const QString &text);

// The VAT section of a rate, one for each: rate 1 first, then rate 2 (so two boxes with one
// rate, or rate 2 at 0, never count a line twice), then 0 %, else the other rates (also a line
// without rate). A box without digits names no rate.
enum class Satzteil { satz1, satz2, satz0, andere };
Satzteil satzteil(const std::optional<text::Currency> &satz, const Saetze &saetze);

// The payment-kind section of a payment kind: Bar ... Kredit, or Rest for any other, an empty
// or a missing one.
Abschnitt zahlungsabschnitt(const QVariant &zahlung_art);

Abschnittssummen summen(const QVector<Gruppe> &gruppen, Abschnitt abschnitt, const Saetze &saetze);

// A sum as the labels and the closing text (window, print, receipt printer) show it: "12,50",
// "-0,05"; "0,00" when no line matched, so an empty block still prints its amounts. Only for
// showing: decisions compare the amounts.
QString beschriftung(text::Currency betrag, bool vorhanden);

struct Einstellungen
{
    bool verkaufsarten = false; // sales types listed (check box value 1 only)
    bool zahlungsarten = false; // payment kinds listed (check box value 1 only)
    bool mwst_ausblenden = false;
    Saetze saetze;
    QString mandantenblock; // ends the closing text
};

struct Ergebnis
{
    Art art = Art::X;
    Zeitraum zeitraum;
    std::array<Abschnittssummen, abschnittszahl> abschnitte;
    QVector<Gruppe> gruppen; // what the sums were made of
    bool verkaeufe_gefunden = false;
    qint64 zbon_nr = 0; // Z closings: the number in the head
    qint64 letzte_zbon_nr = 0; // X and Z closings: the company's last Z closing before
    QDateTime zeitpunkt; // when it was computed; a stored Z closing: when it was stored
    QString text; // the closing text
    const Abschnittssummen &operator[](Abschnitt a) const
    {
        return abschnitte[static_cast<int>(a)];
    }
};

// The closing text of the computed sections (LF and CR as the receipt printer takes them).
QString abschluss_text(const Ergebnis &ergebnis, const Einstellungen &einstellungen,
                       const QDateTime &jetzt);

// Computes a closing of the period. Throws ado::Error.
Ergebnis berechnen(Art art, qint64 mandant, const Zeitraum &zeitraum,
                   const Einstellungen &einstellungen, const QDateTime &jetzt, qint64 zbon_nr = 0);

// The X closing: the takings since the last Z closing, read while the invoice numbering is
// locked (so no sale is half seen) and stored nowhere. Throws ado::Error.
Ergebnis x_abschluss(qint64 mandant, const Einstellungen &einstellungen);

// The rows a Z closing books into the cash book: the cash received since the last Z closing
// (bareingang::abrechnen) by VAT rate, as the cash book lays them out: rate 1, rate 2, without
// VAT, then each other rate (a line without rate last). A rate whose receipts come to nothing
// (to the cent) gets no row.
struct Kassenzeile
{
    text::Currency einnahme, steuer;
    std::optional<text::Currency> satz;
};
QVector<Kassenzeile> kassenzeilen(const QVector<bareingang::Anteil> &eingang, const Saetze &saetze);

struct ZAuftrag
{
    qint64 mandant = 0;
    Einstellungen einstellungen;
    bool ohne_verkaeufe = false; // the user wants a Z closing without sales
    bool kassenbuch = false; // book the cash received into the cash book's open month
    QString ordner; // Z-report folder
    // The closing's key (Public::buchung_ausfuehren): kept by the caller until the outcome is
    // known, so a second try after a lost answer finds the stored closing. Empty: a new one.
    QString schluessel;
    // On MariaDB the sums of a closing of many invoices are read in parts side by side: one part
    // for each this many invoices numbered since the last closing, at most eight; 0: in one.
    qint64 rechnungen_je_teil = 6000;
};

struct ZErgebnis
{
    enum Stand {
        gespeichert, // stored now, or found stored under the key (schon_gespeichert)
        keine_verkaeufe, // nothing to count and no closing without sales wanted: nothing stored
        abgelehnt, // refused for a reason the user can mend (meldung): nothing stored
        fehlgeschlagen, // nothing stored (meldung; the cause is in the error log)
        unbekannt, // the answer to the commit was lost: stored or not, nobody can tell yet
    } stand = fehlgeschlagen;
    bool schon_gespeichert = false; // stored by an earlier try with the same key
    Ergebnis ergebnis; // what was computed (also without sales)
    QString bon_datei; // the .bon file written; empty when it could not be written
    QString meldung; // for the user when nothing was stored (or it is unknown)
};

// The messages of the Z closing, as shown.
inline const QString z_fehlgeschlagen_text =
    QStringLiteral("Es ist ein Fehler beim setzen der Z-BON Marke aufgetreten. Es wurde nichts "
                   "gespeichert. Die genaue Ursache steht im Fehlerprotokoll.");
inline const QString z_unbekannt_text =
    QStringLiteral("Die Verbindung zur Datenbank ist beim Speichern des Z-BON abgebrochen. Ob der "
                   "Z-BON gespeichert wurde, ließ sich nicht feststellen. Bitte prüfen Sie die "
                   "Verbindung und führen Sie den Z-BON erneut durch: ein bereits gespeicherter "
                   "Z-BON wird dabei nicht noch einmal erstellt, sondern mit seiner Nummer "
                   "gemeldet.");
inline const QString z_altbestand_text =
    QStringLiteral("Der Z-BON wurde nicht erstellt: Die Z-BONs einer älteren Programmversion "
                   "sind noch nicht in die Datenbank übernommen, weil deren Aktualisierung nicht "
                   "vollständig ausgeführt wurde. Bitte starten Sie das Programm neu, damit die "
                   "Datenbank aktualisiert wird. Es wurde nichts gespeichert.");
// The cash book has no open month for the day of the closing.
QString kassenbuch_nicht_offen_text(const QDate &tag);

// The Z closing as one booking (Public::buchung_ausfuehren, run again whole as a deadlock
// victim): the invoice numbering locked, the number from the core's allocation, the invoices not
// yet counted marked with it (belegzustand::zaehlen) and summed (on MariaDB those of many
// invoices in parts side by side, `rechnungen_je_teil`), the Z row with its period end
// and key, the cash received since the last Z closing marked with its number and, with
// `kassenbuch`, booked into the cash book by rate (voucher numbers from the core's allocation).
// Without `kassenbuch` the receipts are marked all the same: they are the closing's, and a later
// closing with the box ticked books only what came after it.
// With `kassenbuch` and no open cash-book month for the closing's day nothing is stored (the
// receipts stay for the next closing) and the closing is refused (kassenbuch_nicht_offen_text).
// Without sales (and without ohne_verkaeufe) nothing is stored and no number is used. After a
// lost answer to the commit the key tells whether it was stored; a try with the key of a stored
// closing books nothing and reports that closing, computed again from its marks. The .bon file
// of the closing text is written for a stored closing only. Logs failures; never throws.
ZErgebnis z_abschluss(const ZAuftrag &auftrag);

// "Mandant_1_zbon_15-12-2024_Nr17.bon" in the folder.
QString bon_dateiname(const QString &ordner, qint64 mandant, const QDate &datum, qint64 nr);
// The Z-report folder below the work folder.
QString zbon_ordner(const QString &arbeitspfad);
// Writes the scrambled closing text as one Windows-1252 line with CR LF. False when it fails.
bool bon_schreiben(const QString &datei, const QString &text);
// Reads a .bon file back; none when it cannot be read.
std::optional<QString> bon_lesen(const QString &datei);

} // namespace abschluss
