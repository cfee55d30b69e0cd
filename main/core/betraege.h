#pragma once

// Amounts, net and gross, discounts, the VAT pair and small text helpers. Amounts travel as
// texts with "." as decimal point; the user may type "," and group thousands ("1.234,50"). Prices,
// rates and quantities are read as the boxes hold them (eingabe::gezeigte_zahl_lesen);
// every rounding is commercial (half away from zero).

#include <QString>

namespace Public {

// The current VAT rates (standard, reduced) as text, set by mwst_saetze_laden.
inline QString MwSt_Satz_1;
inline QString MwSt_Satz_2;

// The amount text of the number the value reads as: "." as decimal point, at least two
// decimals, nothing cut ("12,5" -> "12.50", "3.456" -> "3.456", "" -> "0.00"). The QString&
// form also leaves the result in the caller's variable.
QString betrag_formatieren(QString &betrag);
QString betrag_formatieren(const QString &betrag);
QString betrag_formatieren(double betrag);

// Every "," turned into "." (or the reverse), trimmed. A number is taken as its text first.
QString komma_zu_punkt(const QString &wert);
QString komma_zu_punkt(double wert);
QString punkt_zu_komma(const QString &wert);
QString punkt_zu_komma(double wert);

// modus "suche_netto": net of brutto; "suche_brutto": gross of netto; each times menge, exact and
// rounded once half away from zero to stellen decimals (at most four, as prices are stored), as an
// amount text (posten::netto_aus_brutto / brutto_aus_netto). "" when brutto and netto both read as
// 0, or when one of the four holds no number (an empty text is 0); "0.00" for another modus,
// negative stellen, a rate of -100 % or below and a result out of range. Rewrites brutto, netto,
// mwst_satz and menge with the numbers read (menge 0 becomes 1) and stellen 0 with 2.
QString netto_brutto_rechnen(const QString &modus, QString &brutto, QString &netto,
                             QString &mwst_satz, QString &menge, qint16 &stellen);

// basis "BRUTTO"/"NETTO", art "PROZENT"/"FESTBETRAG": the discount as an amount text, exactly
// price × percent / 100 (or the fixed amount) rounded once to cents, half away from zero; "0.00"
// when a value holds no number. brutto and netto get "," turned into "." in the caller's
// variables.
QString rabatt_betrag_berechnen(const QString &basis, const QString &art, const QString &wert,
                                QString &brutto, QString &netto);

// Sets MwSt_Satz_1/2 from the company's VAT setting (mwst_saetze.h); an unknown preset leaves
// them as they are.
void mwst_saetze_laden();

// For devices without umlauts: "€" -> "Euro", "ö" -> "oe", ..., "ß" -> "ss".
QString umlaute_ersetzen(QString &text);

// Only ASCII digits and letters are kept.
QString nur_buchstaben_und_ziffern(const QString &text);

// How many characters of text equal zeichen (0 when zeichen is not one character).
int zeichen_zaehlen(const QString &zeichen, const QString &text);

// "Januar" -> "1"; "" for anything else (case counts).
QString monat_nummer(const QString &name);
// "1"/1 -> "Januar"; "" for anything else ("03" included).
QString monat_name(const QString &nummer);
QString monat_name(int nummer);

// 366 in leap years, else 365.
int tage_im_jahr(qint16 jahr);

// Waits the given seconds (to the millisecond). Timers, painting and other pending events run
// meanwhile; user input (clicks, keys) waits until the wait is over. Inside a transaction only
// the windows are painted.
void warten(float sekunden);

} // namespace Public
