#pragma once

// How the cashier works the till's line grid and keys, without the window: the value typed over
// a cell of a committed line worked into the sale, the editor that a cell gets, where the
// editor's keys move the current cell, the lines the take-away switch moves to the reduced rate,
// the quick-select keys and the keys of the on-screen keyboard.

#include "main/till/kasse_verkauf.h"
#include "platform/text/currency.h"

#include <QString>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

namespace kasse {

// The quantity rule of the detail field and of the grid alike: a quantity has no sign (a return
// is a line of its own with negative prices), one typed with it is refused and the quantity
// before it stays. Removes every "-"; true when there was one.
bool menge_vorzeichen_entfernen(QString &menge);

// A text typed into the entry cell that is a price ("12,50", ",50", "3.99"): longer than two
// characters, "," or "." third from the end, above 0. The price with "." and a leading "0";
// none for anything else (an article code).
std::optional<QString> barpreis(const QString &text);

// What the price finding found for a line whose quantity changed.
struct Preisfund
{
    QString netto; // Preis_Auswahl_netto; "0.00" when the choice was closed without a price
    QString brutto; // Preis_Auswahl_brutto; the price as set when it is not 0
    QString vpe; // Preis_Auswahl_VPE; empty: the unit stays
};

// The price of one packaging unit of a line's article (vpe_preis_ermitteln).
struct Vpepreis
{
    text::Currency netto; // VPE_Wert_1
    text::Currency brutto; // VPE_Wert_2
    QString stueck; // VPE_Wert_4: single pieces per unit
};

struct Zellpreise
{
    // The price finding for line `z` with quantity `menge`; none for a line without an article.
    std::function<std::optional<Preisfund>(const Zeile &z, const QString &menge)> preis_finden;
    // The price of unit `vpe` of article `artikel_id`.
    std::function<Vpepreis(const QString &vpe, const QString &artikel_id)> vpe_preis;
};

enum class Zellwirkung {
    keine, // nothing changed (same text, a column that is not edited, a dropped value)
    geaendert, // the line and the total changed
    loeschen, // quantity 0 or emptied: the line is to be deleted after the cashier confirms
    abgelehnt, // no number: nothing changed, the caller shows `meldung`
};

struct Zellergebnis
{
    Zellwirkung wirkung = Zellwirkung::keine;
    bool negativ_abgelehnt = false; // a negative quantity: nothing changed, the caller says so
    QString meldung; // with abgelehnt: the refusal, naming the column
    int rabattzeile = 0; // a discount line (1-based) that followed its article's change
};

// The value `eingabe` typed or chosen over column `spalte` of committed line `zeile` (1-based)
// worked into the sale: quantity (new price finding; a choice closed without a price keeps the
// line's price), net or gross unit price, VAT rate (the gross price stays), packaging unit,
// name. Other columns keep their text. The line's figures change; its amount columns follow them,
// and the discount line under it follows them (posten::rabatt_folgt).
// A quantity, price or rate that is no number ("zehn", "abc") is refused and the line stays as
// it was; only a quantity of 0, or an emptied quantity, asks to delete the line.
Zellergebnis zeile_bearbeiten(Verkauf &v, int zeile, int spalte, const QString &eingabe,
                              const Zellpreise &preise);

// The editor laid over a cell.
enum class Zelleditor { keiner, text, vpe, mwst, lager };
Zelleditor zelleditor_fuer(int zeile, int spalte, int artikelposition);

struct Zelle
{
    int row = 0;
    int col = 0;
    bool operator==(const Zelle &) const = default;
};

// Where a key of the cell editor (VB key code) moves the current cell, in a grid of `rows` by
// `cols`. The entry row is the last row that can be edited: a cell below it, and a cell of the
// entry row other than its article and quantity cells, give the entry row's article cell.
Zelle zelle_nach_taste(int taste, Zelle akt, int rows, int cols, int artikelposition);

// The lines (1-based) that the take-away switch moves to the reduced rate `satz` (as the lines
// hold rates, "7.00"): every line with another rate whose article allows the reduced rate (its
// discount line follows it, zeile_bearbeiten), and the discount line of such an article that
// holds the rate already, so that a discount is taken off the same rate as its article.
// `erlaubt` answers for an article id (false on a failing query).
QVector<int> ausser_haus_zeilen(const Verkauf &v, const QString &satz,
                                const std::function<bool(qint64 artikel_id)> &erlaubt);
// True when some line holds another rate than `satz`.
bool ausser_haus_abweichend(const Verkauf &v, const QString &satz);

// One quick-select key as config.ini binds it.
struct Schnellwahl
{
    QString art; // "Artikel", "Kunde" or what else was stored
    QString id;
    QString name;
    bool frei() const;
    QString tooltip() const;
};
inline const QString schnellwahl_frei = QStringLiteral("Schnellwahltaste ist noch frei");
inline const QString schnellwahl_hinweis = QStringLiteral(
    "Diese Taste kann mit einem beliebigen Artikel oder Kunden belegt werden um diesen durch "
    "drücken der Schaltfläche schneller auswählen zu können.\r\rHier ist die Belegung z.B. von "
    "sehr häufig verwendeten Artikeln sehr praktisch.\r\rDie Belegung der Schnellwahl Tasten "
    "kann in der Konfiguration vorgenommen werden");
// The name under which key `n` keeps one of its values in section Kasse: the prefix
// ("SCHNELL_Wahl_ID_", "SCHNELL_Wahl_Name_", "SCHNELL_Wahl_ART_"), a blank, the digit
// ("SCHNELL_Wahl_ID_ 3"). The settings window writes and the till reads by this one function.
QString schnellwahl_schluessel(const QString &praefix, int n);
inline const QString schnellwahl_id = QStringLiteral("SCHNELL_Wahl_ID_");
inline const QString schnellwahl_name = QStringLiteral("SCHNELL_Wahl_Name_");
inline const QString schnellwahl_art = QStringLiteral("SCHNELL_Wahl_ART_");
// Key `n` (0 to 9) from section Kasse of config.ini.
Schnellwahl schnellwahl_lesen(int n);

// A key of the on-screen keyboard: its index in `tast`, the text it types, its place in twips.
struct Bildschirmtaste
{
    int index;
    const char *text;
    int left, top, width, height;
};
const std::array<Bildschirmtaste, 49> &bildschirmtasten();
inline const QString taste_enter = QStringLiteral("ENTER");
inline const QString taste_zurueck = QStringLiteral("<---");
// The character a key types: upper case with shift (then "," gives ";" and "." gives ":"),
// lower case without; "\r" for ENTER and "\b" for Backspace.
QString bildschirmzeichen(const QString &text, bool umschalt);

} // namespace kasse
