#pragma once

// The purchase-price figures of an article (ek_statistik_laden): from its goods receipts
// (Wareneingaenge), for six periods, the average purchase price and the total purchase value.
//
// The average is weighted by quantity: sum(price x quantity) / sum(quantity), so 10 units at
// 5.00 and 1 unit at 8.00 average 5.27, not (50 + 8) / 2. A period runs from the start of its
// first day to the end of its last day: "last 30 days" is today and the 30 days before it, the
// own period includes its end date. Money is summed exactly (text::Currency) and rounded once.

#include <QDate>
#include <QString>
#include <QStringList>

namespace artikel {

// One period's figures as the window shows them: "." as decimal point, two decimals ("12.50");
// "" when the period has no receipt with a price and a quantity (the average also when the
// quantities add up to 0).
struct Ek_Werte
{
    QString durchschnitt;
    QString summe;

    bool operator==(const Ek_Werte &) const = default;
};

struct Ek_Statistik
{
    QString lbl_EK_Durchschnitt; // the article's current EK, as its box shows it
    Ek_Werte seit_beginn; // txt_EK_netto_durchschnitt, txt_EK_netto_summe
    Ek_Werte tage_30; // ..._30days
    Ek_Werte tage_90;
    Ek_Werte tage_180;
    Ek_Werte tage_365;
    Ek_Werte von_bis; // ..._von_bis: the own period
    // The entries of txt_neuEK: the current EK (also the combo's text), then the six averages in
    // the order above (empty ones as empty entries). Only the current EK for a new article and
    // when the figures could not be read.
    QStringList txt_neuEK;
    // Why no figure could be read, for the user; "" when they were. The figures are then empty
    // and mean nothing: they must not be shown as "no goods receipts".
    QString fehler;
};

inline const QString ek_lesefehler_text = QStringLiteral(
    "Die Einkaufspreise aus den Wareneingängen dieses Artikels konnten nicht gelesen werden. "
    "Durchschnitte und Summen werden deshalb nicht angezeigt.\r\rEinzelheiten stehen im "
    "Fehlerprotokoll.");
inline const QString ek_bereichsfehler_text = QStringLiteral(
    "Die Summe der Einkaufspreise aus den Wareneingängen dieses Artikels ist zu groß, um sie "
    "richtig anzuzeigen. Durchschnitte und Summen werden deshalb nicht angezeigt.");
// What the figure boxes show when the figures could not be read.
inline const QString ek_fehlt_text = QStringLiteral("Fehler");

// `id_nummer` is the caption of ID_Nummer ("" for a new, unsaved article: no figures), `ek` the
// text of the EK box, `von`/`bis` the own period's pickers, `heute` the day the periods end. A
// failing query is logged, leaves every figure empty and sets `fehler`.
Ek_Statistik ek_statistik_laden(const QString &id_nummer, const QString &ek, const QDate &von,
                                const QDate &bis, const QDate &heute = QDate::currentDate());

} // namespace artikel
