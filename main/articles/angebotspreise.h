#pragma once

// Time-limited offer prices of articles (Artikel_Angebotpreise) without a window: reading the
// edit fields, the validity rule, the refusal of overlapping periods, writing and deleting, the
// two list queries (one article, all articles with a filter) and the sale from an offer.
//
// An offer counts in a sale while the moment lies strictly after its start and strictly before
// its end and its quantity is above 0. Two offers of one article that could both count at the
// same moment would leave the till to pick one at random, so the save refuses a period that
// shares such a moment with another usable offer of the article; periods that only touch (one
// ends when the next begins) are fine.
//
// Every operation works on the configured database (both kinds), with bound values.

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/text/currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <optional>

namespace artikel {

// The fields of an offer as the windows hold them.
struct Angebotsfelder
{
    QString menge; // txt_Angebotspreise_Menge
    QDate von; // txt_DATUM_von_Angebotspreise
    QString von_stunde, von_minute; // txt_Zeit_von_Angebotspreise(0), (1)
    QDate bis;
    QString bis_stunde, bis_minute;
    QString netto; // vkNetto1
    QString brutto; // vkBrutto1
};

// One offer price as it is stored.
struct Angebotspreis
{
    qint64 id = 0; // 0 for a new one
    qint32 art_id = 0;
    QDateTime beginn; // seconds 0
    QDateTime ende;
    text::Currency menge; // Menge_verfügbar, four decimals
    text::Currency netto;
    text::Currency brutto;
};

// The fields read into an offer, or the message that says which field is wrong.
struct Angebotslesung
{
    std::optional<Angebotspreis> angebot;
    QString fehler;
};

// An offer field (quantity, price, hour, minute) as the offer windows and their net/gross
// coupling read it: empty is 0; else eingabe::zahl_lesen (German, or the stored
// form "0.00" that preisfeld_normalisieren writes). None for anything else.
std::optional<text::Currency> angebotsfeld_lesen(const QString &text);

// Reads the fields with angebotsfeld_lesen. Refuses what is no number, a negative quantity, a
// time outside 0:00 to 23:59 and an end that does not lie after the start.
Angebotslesung angebot_lesen(const Angebotsfelder &felder);

// The price fields before a save: empty or "0" become "0.00".
QString preisfeld_normalisieren(const QString &text);

// True when some moment lies strictly inside both periods.
bool zeitraeume_ueberschneiden(const QDateTime &beginn1, const QDateTime &ende1,
                               const QDateTime &beginn2, const QDateTime &ende2);

// True when the offer counts in a sale at that moment.
bool angebot_gilt(const Angebotspreis &angebot, const QDateTime &zeitpunkt);

// The other usable offers (quantity above 0) of the same article whose period overlaps the
// offer's; none when the offer itself has no quantity left. Throws ado::Error.
QVector<Angebotspreis> ueberschneidende_angebote(const Angebotspreis &angebot);

// The refusal for the first overlapping offer.
QString ueberschneidung_text(const Angebotspreis &vorhanden);
inline const QString angebot_speichern_titel = QStringLiteral("Angebotspreis speichern");

// Inserts (id 0) or updates the offer of its article; returns the row's ID, 0 when an update
// found no such offer of that article. Checks the overlap first, in the same transaction: an
// overlapping offer is returned in `konflikt` and nothing is written. Throws ado::Error.
struct Angebotsspeicherung
{
    qint64 id = 0;
    std::optional<Angebotspreis> konflikt;
};
Angebotsspeicherung angebot_speichern(const Angebotspreis &angebot);

// Deletes offer `id` when it belongs to article `art_id` (every article for 0); true when a row
// went. Throws ado::Error.
bool angebot_loeschen(qint64 id, qint32 art_id);

// --- Lists ----------------------------------------------------------------------------------

// ID, Art_ID, Menge_verfügbar, Angebot_Datum_Start, Angebot_Zeit_Start, Angebot_Datum_Ende,
// Angebot_Zeit_Ende, vkNetto1, vkBrutto1 of one article's offers, oldest first.
struct Angebotsabfrage
{
    QString sql;
    QVariantList werte;
};
Angebotsabfrage artikel_angebote_abfrage(qint32 art_id);

// The overview's filter: the article column and text ("" for none) and the period choice
// ("ALLE", "nur abgelaufene", "zur Zeit gültig", "noch nicht begonnen").
struct Angebotsfilter
{
    QString suchspalte = QStringLiteral("Artikel_Bezeichnung");
    QString suchtext;
    QString zeitraum = QStringLiteral("ALLE");
};
const QStringList &angebot_suchspalten();
const QStringList &angebot_zeitraeume();

// The overview's extra condition (" AND ..." with "?" marks) at moment `jetzt`; a search column
// outside the three is ignored.
Angebotsabfrage angebotsfilter_bedingung(const Angebotsfilter &filter, const QDateTime &jetzt);

// The overview list: the offer's ID and Art_ID, the article's Artikel_Bezeichnung, Artikel_Nr,
// EAN, the offer's Menge_verfügbar, the four moments, vkNetto1, vkBrutto1 and the article's VK
// and VK_brutto, of offers whose article exists and that pass the condition, oldest first.
Angebotsabfrage uebersicht_abfrage(const Angebotsabfrage &bedingung);

// Runs a list query on the current database. Throws ado::Error.
ado::Recordset angebote_lesen(const Angebotsabfrage &abfrage);

// --- Sale -----------------------------------------------------------------------------------

struct Angebotsabgang
{
    qint64 angebot_id = 0;
    text::Currency abgebucht; // taken from the offer's quantity
    text::Currency rest; // left after the sale
};

// A sale of `menge` (above 0) of article `art_id` at its offer price at moment `zeitpunkt`:
// lowers the quantity of the offer the price finding uses (counting at that moment, lowest ID
// first) by `menge`, never below 0, in one transaction that holds the row. None when no offer
// counts (then nothing changes) or `menge` is not above 0. Throws ado::Error. The till and the
// counter sale call it when they book a line at the offer price.
std::optional<Angebotsabgang> angebotsmenge_verringern(qint32 art_id, text::Currency menge,
                                                       const QDateTime &zeitpunkt);

// A sale line of `menge` single pieces at the net unit price `netto`: lowers the offer's quantity
// as angebotsmenge_verringern does, but only when `netto` is the net price (to the cent) of the
// offer that counts at `zeitpunkt`, i.e. the line was priced at that offer. Joins the caller's
// transaction, so a booking that fails leaves the quantity as it was. Throws ado::Error.
std::optional<Angebotsabgang> angebotsverkauf_buchen(qint32 art_id, text::Currency menge,
                                                     text::Currency netto,
                                                     const QDateTime &zeitpunkt);

// One line of a sale for angebotsverkaeufe_buchen.
struct Angebotszeile
{
    qint32 art_id = 0;
    text::Currency menge; // single pieces
    std::optional<text::Currency> netto; // the line's net unit price; none: any price
};

// All lines of a sale at once, in their order, each as angebotsverkauf_buchen books it (a later
// line of the same article takes what the earlier ones left): one read of the offers and one
// write for the whole sale, on the caller's transaction `verbindung`. Throws ado::Error.
void angebotsverkaeufe_buchen(ado::Connection &verbindung, const QVector<Angebotszeile> &zeilen,
                              const QDateTime &zeitpunkt);

} // namespace artikel
