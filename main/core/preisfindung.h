#pragma once

// Price finding for one article line: every price that can apply to an article for a customer,
// quantity and unit. When more than the list price applies, the price-choice window (registered
// by the till) lets the cashier pick one. Callers read the outcome from Preis_Auswahl_netto,
// Preis_Auswahl_brutto and Preis_Auswahl_VPE.
//
// All values are texts: numbers with "." as decimal point, amounts as betrag_formatieren makes
// them. Prices are read from the database as the numbers it holds, never through regional text.

#include <QString>
#include <QVariant>
#include <array>
#include <functional>

namespace Public {

// The unit of single pieces; every other unit text names a packaging unit.
inline const QString VPE_Stueck = QStringLiteral("Stück");

// The request of the last price finding.
inline QString Preis_Artikel_ID;
inline QString Preis_Kunden_ID;
inline QString Preis_VPE;
inline QString Preis_Menge;

// What the last price finding found ("0" when not found).
inline QString Preis_MwSt_Satz;
inline QString Preis_VK_netto;
inline QString Preis_VK_brutto;
inline QString Preis_Preisgruppe;
inline QString Preis_Preisgruppe_netto;
inline QString Preis_Preisgruppe_brutto;
inline QString Preis_Kundenpreis_netto;
inline QString Preis_Kundenpreis_brutto;
inline QString Preis_Angebot_netto;
inline QString Preis_Angebot_brutto;
inline QString Preis_Mengenpreis_netto;
inline QString Preis_Mengenpreis_brutto;
inline QString Preis_VPE_Bezeichnung;
inline QString Preis_VPE_brutto;
inline QString Preis_VPE_netto;

// The outcome for the caller; "0.00" in both prices: the cashier chose nothing.
inline QString Preis_Auswahl_netto;
inline QString Preis_Auswahl_brutto;
inline QString Preis_Auswahl_VPE;

// Results of vpe_preis_ermitteln: net price of one unit (only when no gross price is known),
// gross price of one unit, pieces per unit.
inline QString VPE_Wert_1;
inline QString VPE_Wert_2;
inline QString VPE_Wert_4;

// Finds the prices of the article; shows the price-choice window when more than the list price
// applies. preisgruppe "" or 0: the customer's group. Returns "".
QString artikel_preise_ermitteln(const QString &menge, const QString &vpe, const QString &netto,
                                 const QString &brutto, const QString &preisgruppe,
                                 const QString &kunden_id, const QString &artikel_id);

// The article's packaging unit (1 to 3) that the unit text `vpe` names: the first whose stored
// name is that text, case and outer blanks aside ("Karton" is neither "Großkarton" nor "Kart"),
// and whose pieces are stored; 0 for none. `namen` and `stueck` are VPE1..VPE3 and
// VPE1_Menge..VPE3_Menge as read.
int vpe_einheit(const QString &vpe, const std::array<QVariant, 3> &namen,
                const std::array<QVariant, 3> &stueck);

// The price of one packaging unit into VPE_Wert_1/2/4. The unit must equal one of the
// article's unit names (VPE1..VPE3). Returns "".
QString vpe_preis_ermitteln(const QString &vpe, const QString &netto, const QString &brutto,
                            const QString &artikel_id);

// The net piece price that a quantity of single pieces reaches: the largest packaging unit whose
// piece count the quantity reaches. "" when the switch Check_VPE_Preise_bei_Menge_pruefen is off,
// the unit is not "Stück", or the line already has that price. preis is left as an amount text.
QString vpe_preis_bei_menge(const QString &vpe, double menge, QString &preis,
                            const QString &artikel_id);

// The price-choice window: shown modally, it fills Preis_Auswahl_*. The till registers it; the
// core cannot reach the till otherwise.
void preisauswahl_registrieren(std::function<void()> zeigen);

} // namespace Public
