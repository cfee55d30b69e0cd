#pragma once

// The evaluations of the current company's sale lines: an own query from the filter controls,
// the six standard evaluations, and the sums with their split by two VAT rates. Every value a
// user typed is checked here (a number field that holds no number is refused with a German
// message, nothing is run) and bound; periods are half-open ranges computed here.
//
// The figures follow the closings: a sale line belongs to the invoice with its number in its own
// company (invoice numbers repeat per company), and the totals are the stored line totals
// (Verkauf.VK_Gesamt, VK_Gesamt_netto, MwSt). Invariant: the sums of an own query over the
// created invoices of a period equal the "Gesamt" section and the rate sections of the closing
// of that period.

#include "platform/text/currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <variant>

namespace chart {
class RMChart;
}

namespace auswertung {

using text::Currency;

enum class Form { Einzelliste, Summen };

// The entries of the sort-column box, in their order.
const QStringList &sortierspalten();
// The entries of the date-preset box, in the order they are added.
const QStringList &datumsvorgaben();
// The six standard evaluations, in the order the window lists them.
const QStringList &standardauswertungen();

// The filter controls of an own query as the user left them.
struct Filter
{
    QString zahlung_status = QStringLiteral("GEBUCHT"); // "alle" or a status; others: none
    QString rechnung_status; // as last clicked: "" or "ALLE", "ERSTELLT", "OFFEN"
    QString verkaufsart = QStringLiteral("ALLE");
    QString datum = QStringLiteral("ALLE"); // one of datumsvorgaben()
    // "von Datum bis Datum": the days of the pickers and the hour and minute boxes as typed;
    // the end minute is included to its last second.
    QDate von_tag, bis_tag;
    QString von_stunde = QStringLiteral("00"), von_minute = QStringLiteral("00");
    QString bis_stunde = QStringLiteral("23"), bis_minute = QStringLiteral("59");
    QString kunde_spalte = QStringLiteral("Name"), kunde_operator = QStringLiteral("lautet genau"),
            kunde_text;
    QString kontakt_spalte = QStringLiteral("E-Mail"),
            kontakt_operator = QStringLiteral("lautet genau"), kontakt_text;
    QString stadtteil_operator = QStringLiteral("lautet genau"), stadtteil_text;
    QString land_operator = QStringLiteral("lautet genau"), land_text;
    QString plz_operator = QStringLiteral("lautet genau"), plz_text;
    QString ort_operator = QStringLiteral("lautet genau"), ort_text;
    QString mitarbeiter = QStringLiteral("ALLE"); // the seller box's text
    qint64 mitarbeiter_id = 0; // the ID looked up for it
    QString arbeitsplatz, artikelbezeichnung, ean, artikel_nr, lagerort, vk_brutto;
    QString kategorie;
    int kategorie_nr = 1; // 1 to 3
    QString sortierung = QStringLiteral("verkauf.timestamp1"); // one of sortierspalten()
    bool absteigend = true;

    bool operator==(const Filter &) const = default;
};

// A query over the sale lines: the tables with their joins, the condition with its values.
struct Abfrage
{
    QString tabellen; // "Verkauf INNER JOIN Rechnung ON ... LEFT JOIN Kunden ON ..."
    QString tabellenliste; // the tables joined there, "Verkauf,Rechnung,Kunden"
    QString bedingung; // without "WHERE"
    QVariantList werte;
    QString gruppierung; // " GROUP BY ... ORDER BY ... LIMIT 50" of the top-50 lists
    QString spalten; // the select list of the list form
    QString reihenfolge; // " ORDER BY ..." of the list form
    QString mitarbeiter; // the seller's name when the query filters by one

    QString liste() const;
};

// The message for the user, when the filters cannot make a query.
struct Meldung
{
    QString text;
    QString titel;
};

// The own query of the filters for `mandant` at the moment `jetzt` (date presets count from its
// day). A message instead when a number field holds no number or an hour or minute is none.
std::variant<Abfrage, Meldung> abfrage_bauen(const Filter &filter, qint64 mandant,
                                             const QDateTime &jetzt);

// The period of the standard frame: start day, hour and minute, end day, hour and minute (the
// end minute included to its last second) as a half-open range; a message when a box holds no
// hour or minute.
struct Zeitraum
{
    QDateTime von, bis; // bis: the first moment after the period
};
std::variant<Zeitraum, Meldung> zeitraum_lesen(const QDate &von_tag, const QString &von_stunde,
                                               const QString &von_minute, const QDate &bis_tag,
                                               const QString &bis_stunde,
                                               const QString &bis_minute);

// Standard evaluation `nr` (1 to 6) of the period. Evaluation 1 is the sale lines of employee
// `mitarbeiter_id` by invoice time (list and sums); 2 to 6 the top-50 lists by line time.
Abfrage standardauswertung(int nr, const Zeitraum &zeitraum, qint64 mandant, qint64 mitarbeiter_id);

// The sums of a query, split by the two chosen rates.
struct Teil
{
    Currency brutto, netto, mwst;
    bool operator==(const Teil &) const = default;
};
struct Summen
{
    Teil gesamt;
    Teil satz1, satz2; // the lines of the first and second chosen rate
    Currency netto_andere; // net of the lines with a rate other than 16, 7, 19, 10 and 20
    Currency angebotsgebuehr, verkaufsprovision, versandkosten, ek;
    Currency ek_mit_mwst; // purchase totals of the two chosen rates with their VAT, each to cents
    qint64 zeilen = 0;

    Currency gebuehren() const { return angebotsgebuehr + verkaufsprovision; }
    Currency gewinn() const { return gesamt.netto - ek; }
    bool operator==(const Summen &) const = default;
};

// A rate box's text as a number ("19", " 7", "7,5"); none for an empty box; a message for text
// that is no number.
std::variant<std::optional<Currency>, Meldung> satz_lesen(const QString &text);

// The statement of the sums: one row per rate with rate, gross, net, VAT, fees, commissions,
// shipping, purchase total and line count; the values are the query's.
QString summenabfrage(const Abfrage &abfrage);

// Runs the sums of the query on the configured database (one grouped query). No rows: zeros.
// Throws ado::Error when the query fails.
Summen summen_lesen(const Abfrage &abfrage, const std::optional<Currency> &satz1,
                    const std::optional<Currency> &satz2);

// An amount as the figures show it: "1.234,50", "-0,05".
QString betrag(Currency wert);
// lbl_MwSt_Summe_EK: a plain number, as few decimals as needed, thousands grouped ("59,5",
// "0", "44.521,26").
QString zahl(Currency wert);

// Draws the pie of the net shares of the first rate, the second rate and every other rate
// (satz1, satz2: the rate boxes' texts as the caption names them) and shows the chart.
void netzanteile_zeichnen(chart::RMChart &grafik, const QString &satz1, const QString &satz2,
                          const Summen &s);

} // namespace auswertung

// Stored query pairs (table Abfragen): the filter settings of query 1 and, when there is one,
// query 2, with the period as resolved when they were built; started again they are built anew
// under the current company. Rows of other forms (statement texts of older versions) are refused.
namespace auswertung::gespeichert {

inline const QString box = QStringLiteral("Auswertungen_Combo_Abfrage_Name");

// The filters as stored: a date preset becomes the period it stood for at `jetzt`.
QString text(const Filter &filter, const QDateTime &jetzt);
// None for a text that is not a stored filter.
std::optional<Filter> lesen(const QString &text);

// A name the user typed: a message when it is empty or longer than 50 characters.
std::optional<Meldung> name_pruefen(const QString &name);
// The names of every stored pair, one per row. Throws ado::Error.
QStringList namen();
// Inserts a row. Throws ado::Error.
void speichern(const QString &name, const QString &typ, const QString &filter1,
               const QString &filter2);
// The filters of the first row with that name; a message when there is none or it cannot be
// started. Throws ado::Error.
std::variant<std::pair<Filter, std::optional<Filter>>, Meldung> laden(const QString &name);
// Deletes every row with that name. Throws ado::Error.
void loeschen(const QString &name);

} // namespace auswertung::gespeichert
