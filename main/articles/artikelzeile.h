#pragma once

// The article row as the article window writes it: which of its 63 boxes (txtFields 0..62) feeds
// which column of Artikel, the rules that prepare the box texts before a save, the check that
// every box can be stored, and the INSERT and UPDATE of the row with bound values.
//
// Numbers in the boxes come in two spellings: the German one a user types ("1.234,5", "12,5")
// and the window's own, with "." as decimal point ("7.5", "0.00", computed prices "10.084"). What
// the user typed is read by the one rule of typed numbers (eingabe::zahl_lesen: "1.234" is
// refused as ambiguous); the window's own texts as it wrote them. Anything that is not clearly a
// number is refused and the save names its box, never read as 0 or as its first digits.

#include "main/core/datensatz_speichern.h"
#include "main/core/eingabehilfen.h"
#include "platform/ado/connection.h"
#include "platform/text/currency.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace artikel {

inline constexpr int anzahl_felder = 63;

// The box texts, by box index.
using Artikelfelder = std::array<QString, anzahl_felder>;

enum class Feldart {
    Text,
    Langtext,
    Zahl,
    Datum,
};

struct Artikelspalte
{
    int feld; // box index
    const char *spalte; // column of Artikel
    Feldart art;
};

// The 63 columns in the order both statements list them.
const std::array<Artikelspalte, anzahl_felder> &artikelspalten();

// The column a box feeds; nullptr for an index outside 0..62.
const Artikelspalte *spalte_von_feld(int feld);

// Box indexes the rules and the save refer to.
namespace feld {
inline constexpr int Artikel_Nr = 0;
inline constexpr int Artikel_Bezeichnung = 1;
inline constexpr int Bestand = 2;
inline constexpr int Mindest_Bestand = 3;
inline constexpr int EK = 8;
inline constexpr int VK = 9;
inline constexpr int MwSt_Satz = 10;
inline constexpr int Artikel_Verfall = 11;
inline constexpr int Herstellungs_Datum = 12;
inline constexpr int EAN = 17;
inline constexpr int VK_brutto = 19;
inline constexpr int Pfand_MwST_Satz = 37;
inline constexpr int Pfand_brutto = 38;
inline constexpr int POS = 40;
inline constexpr int Lagerartikel = 48;
inline constexpr int Kategorie1 = 20;
inline constexpr int Kategorie2 = 35;
inline constexpr int Kategorie3 = 36;
inline constexpr int Lagerort = 59;
inline constexpr int Einheit = 58;
inline constexpr int ermaessigter_Steuersatz_erlaubt = 62;
} // namespace feld

// The name of a box in messages: its column with blanks for "_" ("Mindest Bestand").
QString feldname(int feld);

// --- Numbers -------------------------------------------------------------------------------

// The number in a number box (see the top of this file), read strictly by
// eingabe::gezeigte_zahl_lesen: the stored form ("7.5", "10.084"), one decimal comma
// ("12,5") or the German form with grouping ("1.234,5"); blanks at both ends are ignored. With
// `getippt` the text is what the user typed, read by eingabe::zahl_lesen ("1.234" refused). An
// empty box is 0, as rules P2 to P4 fill it. With `prozent` one trailing "%" is allowed (VAT
// rates: "19 %"). No value for anything else: words, units, "1 000", "1.234.5", "1,234.5", "5,",
// exponents.
std::optional<text::Currency> feldzahl_lesen(const QString &text, bool prozent = false,
                                             bool getippt = false);

// True for the boxes of sale prices (VK, VK2 to VK5, VK_brutto and the packaging units' sale
// prices): they take no number below 0.
bool verkaufspreis(int feld);
// True for the boxes of amounts of money: the sale prices, EK, the packaging units' surcharges
// and the deposit.
bool geldfeld(int feld);

// --- Preparation rules, in the order the save runs them ------------------------------------

// P1: every "'" becomes "´" in every box.
void p1_apostrophe(Artikelfelder &felder);
// P2: the box gets its number in the shortest form with "." ("7,5" -> "7.5", "" -> "0",
// "1.234,5" -> "1234.5"). False, and the box unchanged, when its text is no number.
bool p2_zahltext(Artikelfelder &felder, int feld);
// P3: the empty size, weight and price boxes get "0".
void p3_leere_zahlen(Artikelfelder &felder);
// P4: the price boxes that are empty or exactly "0" get "0.00".
void p4_nullpreise(Artikelfelder &felder);
// P5: the reduced-rate flag is "ja" or "nein" (exactly); anything else becomes "nein".
void p5_ermaessigter_satz(Artikelfelder &felder);
// P6: P2 for MwSt_Satz, then Pfand_MwST_Satz.
void p6_mwst_saetze(Artikelfelder &felder);
// P7: the two date boxes: a date becomes "#yyyy-MM-dd#"; a text with "#" stays; anything else
// (the empty text included) becomes "#1000-01-01#", the stored form of "no date".
void p7_daten(Artikelfelder &felder);
// P8: Lagerartikel, then POS: empty becomes "ja".
void p8_lagerkennzeichen(Artikelfelder &felder);

// P3 to P8, in this order.
void p3_bis_p8(Artikelfelder &felder);

// --- Check and values ----------------------------------------------------------------------

// Why a box cannot be stored, for the message that names it.
struct Feldfehler
{
    int feld = -1;
    QString meldung;
};

// Checks every box as the rules will leave it: number boxes must hold a number that fits its
// column (a box holding what `getippt` says the user typed by the one rule of typed numbers),
// date boxes a date (or nothing), texts must fit their column. The first failure, in box order;
// nothing when every box can be stored. Changes no box.
std::optional<Feldfehler> felder_pruefen(const Artikelfelder &felder,
                                         const eingabe::Getippte_zahlen &getippt = {});

// The stock of box 2 (or any stock text) as the stored value, rounded to the column's four
// decimals; no value when the text is no number.
std::optional<text::Currency> bestand_lesen(const QString &text);

// The bound value of one column from the prepared boxes: a text, a number (Currency rounded to
// the column's decimals) or a date. Throws ado::Error when the box cannot be stored (the save
// checks with felder_pruefen first).
QVariant spaltenwert(const Artikelspalte &spalte, const Artikelfelder &felder);

// The INSERT of a new row with all 63 columns on `verbindung`; returns the new ID. Throws
// ado::Error (also for an ID beyond 32 bits).
qint32 artikel_einfuegen(ado::Connection &verbindung, const Artikelfelder &felder);

// The columns an edit checks and writes: every column but Bestand (the save changes the stock on
// its own, as a difference).
const QStringList &gepruefte_spalten();

// The stored values of gepruefte_spalten of article `id` (empty when there is none), for the
// edit's check. Throws ado::Error.
Public::Spaltenwerte artikel_geladen(ado::Connection &verbindung, qint32 id);

// The change of row `id` through Public::datensatz_aendern, in the caller's transaction: only
// while the row still holds `geladen` (the values of gepruefte_spalten as the edit loaded them),
// and only the columns whose value differs. Empty `geladen`: nothing is checked, every column is
// written. Throws ado::Error.
Public::Datensatzaenderung::Art artikel_aendern(ado::Connection &verbindung, qint32 id,
                                                const Artikelfelder &felder,
                                                const Public::Spaltenwerte &geladen);

} // namespace artikel
