#pragma once

// Quotes (Angebote) and orders (Auftraege) without a window: the head list and its open sums,
// the lines and their totals, and every change of a quote or order: a new line, a changed cell,
// deleted lines and the conversion into a sale.
//
// Everything works on the configured database (both kinds), with bound values. Every change is
// one booking (Public::buchung_ausfuehren, with a key): the line and the stock it moves, or the
// whole sale with its numbers, stand or fall together, run again whole as a deadlock victim and
// looked up after a lost commit answer. Its lock order: numbers, the quote's head (through the
// document lifecycle, belegzustand.h), the customer, the articles (artikel::artikel_sperren).
// Stock is booked relatively (another workstation's booking in between is kept), in a store only
// where the article keeps a row for it. A quote or order that has been converted ("FERTIG") is
// not changed any more.
//
// The figures: every line is a sale line (posten::Zeile) with its exact quantity and the unit
// price as set. A stored line's price as set is its gross unit price where it has one, else its
// net one, as the counter sale keeps its lines; the other unit price is stored beside it to four
// places. The totals and VAT of all lines of a quote or order follow the sale rule
// (posten::beleg_rechnen, with MwSt_Summe_Gesamtpreis_Lagerverkauf as the counter sale): after
// every new, changed or deleted line they are stored again on every line, so the lines add up to
// each rate's VAT. The conversion computes its sale lines by the same rule.
//
// Messages are the window's; the functions ask nothing and show nothing.

#include "main/articles/artikelsuche_uebernahme.h"
#include "main/core/buchungslauf.h"
#include "platform/ado/connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace angebote {

// The view: the line table, its number column and the kind word of the messages.
struct Ansicht
{
    QString tabelle; // "Angebote" or "Auftraege"
    QString nummernspalte; // "Angebot_Nr" or "Auftrag_Nr"
    QString belegart; // "Angebot" or "Auftrag"
    bool auftrag() const { return tabelle == QLatin1String("Auftraege"); }
};
// None for any other text.
std::optional<Ansicht> ansicht_aus(const QString &combo_art);

inline const QString status_erstellt = QStringLiteral("ERSTELLT");
inline const QString status_fertig = QStringLiteral("FERTIG");

// --- The head list -----------------------------------------------------------------------------

inline constexpr int kopf_spalten = 8; // ID, Ku_ID, Status, number, Ku_Nr, Name, ..., Datum

struct Listenfilter
{
    int status_tab = 0; // 0 all, 1 "ERSTELLT", 2 "FERTIG"
    QString kunden_spalte, kunden_text; // a column of Kunden (Name, Name2, ..., ID)
    QString posten_spalte, posten_text; // Angebot_Nr, Auftrag_Nr, Verk_Art-AUFTRAG_NR, ...
    bool datum = false;
    QDate von, bis; // both days included
    QStringList spaltenfilter; // text of the box over head column i (0 to 7)
};

// The list statement with its values; "" when a search text comes with a column that is none of
// the offered ones (the list is then empty).
QString kopfliste_sql(const Ansicht &ansicht, const Listenfilter &filter, qint64 mandant,
                      QVariantList &werte);

// The open ones of the view's number column: how many heads, and the sums of their lines.
struct Offene
{
    qint64 anzahl = 0;
    // German ("21,64"); "0,00" without lines.
    QString netto = QStringLiteral("0,00");
    QString brutto = QStringLiteral("0,00");
};
Offene offene_lesen(ado::Connection &verbindung, const Ansicht &ansicht, qint64 mandant);

// --- The lines ---------------------------------------------------------------------------------

inline constexpr int posten_spalten = 32;
// The field names of the line list, in grid order, and the table column each one stands for.
const QStringList &posten_feldnamen();
QString tabellenspalte(const QString &feldname); // VK_netto -> VK, VK_Gesamt_brutto -> VK_GESAMT

// The line statement; `filter` holds the text of the box over line column i (1 to 31).
QString posten_sql(const Ansicht &ansicht, qint64 nummer, qint64 mandant, const QStringList &filter,
                   QVariantList &werte);

struct Postensummen
{
    QString brutto = QStringLiteral("0.00");
    QString netto = QStringLiteral("0.00");
    QString mwst = QStringLiteral("0.00");
    QString anzahl = QStringLiteral("0");
};
// All lines of the quote or order, whatever the filters; failures leave the defaults.
Postensummen postensummen(ado::Connection &verbindung, const Ansicht &ansicht, qint64 nummer,
                          qint64 mandant);
// A sum as the totals show it: decimal comma, at least two decimals, unrounded beyond them;
// Null is "0.00".
QString summe_text(const QVariant &summe);

// The bonus points of a gross sum as its label shows it ("123,40"): the sum divided by the
// turnover per point, in German; none when the switch is not 1 or the divisor is 0 or empty.
std::optional<QString> bonuspunkte(const QString &brutto_summe, const QString &schalter,
                                   const QString &teiler);

// A number of this program's texts (a number of the head list, a setting): "," as ".", blanks
// trimmed, then the leading number; a text without one is 0. Never for what a user types.
double zahl(const QString &text);

// --- Stock -------------------------------------------------------------------------------------

// config.ini Lagerverkauf / Bestandspflege_Lagerverkauf is 1.
bool bestandspflege();
// Stock upkeep applies to the article: it exists or not, its POS is not "nein", upkeep is on
// and the id is above 0.
bool bestand_gepflegt(qint64 artikel_id);
// The article's stock, 0 when it has none or is missing.
text::Currency artikelbestand(qint64 artikel_id);

// The head's status in the database; "" when there is none.
QString kopfstatus(const Ansicht &ansicht, qint64 nummer, qint64 mandant);

// --- Changes -----------------------------------------------------------------------------------

struct Ergebnis
{
    bool ok = false; // stored
    Public::Buchungsausgang ausgang = Public::Buchungsausgang::nicht_gebucht;
    QString meldung; // for the user when !ok
    QString bundle_hinweis; // the parts of a bundle booked with it, "" when none
};

// A new line. The line carries its figures (quantity, price as set, rate, article, store, serial
// number) and its texts as the article search or the free-text dialog made them.
struct NeueZeile
{
    Ansicht ansicht;
    qint64 nummer = 0;
    qint64 mandant = 0;
    qint64 kunde = 0;
    artikelsuche::Angebotszeile zeile;
    bool bestand_buchen = false; // an order line takes its quantity out of stock
    bool preisgruppe_merken = true; // the customer's last used price group
    QString preisgruppe = QStringLiteral("AUTO"); // "AUTO" or a group number
};
Ergebnis zeile_einfuegen(const NeueZeile &neu);

// A changed cell of a line. `spalte` is the table column (VK_netto already mapped to VK); `wert`
// the typed text. A number column reads it in German or in the stored form ("12,4", "1.234,50",
// "12.4"; eingabe::zahl_lesen) and refuses anything else, naming the column.
// The quantity changes the line's figures with its price as set; a net or gross unit price becomes
// the price as set; a new rate keeps the net unit price.
struct Zellaenderung
{
    Ansicht ansicht;
    qint64 nummer = 0;
    qint64 mandant = 0;
    qint64 zeile_id = 0;
    QString spalte;
    QString wert;
    bool bestand_buchen = false; // order, quantity: move the difference in stock
};
enum class Spaltenart { unveraenderlich, nummer, zahl, text };
Spaltenart spaltenart(const QString &spalte, const Ansicht &ansicht);
Ergebnis zelle_aendern(const Zellaenderung &aenderung);

// Deleting one line (with `bestand_zurueck` its quantity goes back into stock) or all lines;
// the head goes with the last line.
struct Loeschung
{
    Ansicht ansicht;
    qint64 nummer = 0;
    qint64 mandant = 0;
    qint64 zeile_id = 0; // 0: all lines
    bool bestand_zurueck = false;
};
Ergebnis zeilen_loeschen(const Loeschung &loeschung);
// The lines of the quote or order of the company.
qint64 zeilen_zaehlen(const Ansicht &ansicht, qint64 nummer, qint64 mandant);

// The conversion into a sale, as one booking: the invoice and delivery-note numbers, head
// "FERTIG" (belegzustand::Wechsel::umwandeln), new invoice and delivery-note heads created
// "ERSTELLT" with the payment kind and state chosen, one sale line per line with its figures by
// the sale rule, the stock of quote lines and the sold serial numbers; an invoice paid in cash
// ("BAR" and paid) writes its cash receipt (bareingang.h).
struct Umwandlung
{
    Ansicht ansicht;
    qint64 nummer = 0;
    qint64 mandant = 0;
    qint64 kunde = 0;
    qint64 mitarbeiter = 0;
    QString arbeitsplatz; // the first 15 characters are stored
    QString bonuspunkte; // the bonus box's text; whole points are stored ("12,7" gives 12)
    QString zahlung_art; // one of belege::zahlungsarten(), as the user chose it
    bool bezahlt = false; // Zahlung_Status "GEBUCHT" with today's date, else "OFFEN"
    // The booking's key (Public::buchungsschluessel_neu), kept by the window until the outcome
    // is known: a conversion stored under it is not booked again. Empty: none.
    QString schluessel;
};
struct Umwandlungsergebnis : Ergebnis
{
    qint64 rechnung_nr = 0; // with ok: also when it was stored before under the key
    qint64 lieferschein_nr = 0;
};
Umwandlungsergebnis umwandeln(const Umwandlung &umwandlung);

// The texts the functions above give back.
QString bereits_umgewandelt_text(const Ansicht &ansicht);
QString ohne_positionen_text(const Ansicht &ansicht);
// A quote's serial number sold meanwhile elsewhere: the quote is not converted.
QString sn_vergeben_text(const QString &sn);
// The conversion was stored before under its key: nothing booked again.
QString schon_umgewandelt_text(const Ansicht &ansicht, qint64 nummer, qint64 rechnung_nr,
                               qint64 lieferschein_nr);
// The commit's answer was lost and the conversion could not be looked up.
QString umwandlung_unbekannt_text(const Ansicht &ansicht, qint64 nummer);
// The same for a change of the lines.
inline const QString aenderung_unbekannt_text =
    QStringLiteral("Die Verbindung zur Datenbank ist beim Speichern abgebrochen. Ob die Änderung "
                   "gespeichert wurde, ließ sich nicht feststellen. Bitte prüfen Sie die "
                   "Verbindung und danach die Positionen, bevor Sie die Änderung wiederholen.");
inline const QString menge_ungueltig_text =
    QStringLiteral("Die Menge muss größer als 0 sein. Um Artikel zu stornieren, löschen Sie "
                   "bitte die Position.");
inline const QString speicherfehler_text =
    QStringLiteral("Die Eingabe konnte nicht gespeichert werden!");
inline const QString umwandlungsfehler_text =
    QStringLiteral("Durch einen Fehler konnte keine Rechnung erstellt werden. Es wurde nichts "
                   "gespeichert. Die genaue Ursache steht im Fehlerprotokoll.");
inline const QString nicht_gespeichert_text =
    QStringLiteral("Die Änderung konnte nicht gespeichert werden. Es wurde nichts geändert. Die "
                   "genaue Ursache steht im Fehlerprotokoll.");

} // namespace angebote
