#pragma once

// The open sale of the till, without a window: the detail fields of the line being entered,
// the committed lines (the grid's 22 columns as texts), the running total and bonus points, the
// packaging-unit choice and the completion of a line with its discount and deposit lines.
// The window Kasse shows this state and hands its keys and fields to it.
//
// Amounts in fields and lines are texts with "." as decimal point; the boxes show the till's
// own amounts in the German form (Verkauf::anzeige) and give them back unchanged. Each
// committed line keeps its figures as a posten::Zeile (quantity, the price as set, rate, article,
// store, serial number); the grid texts of these are made from it and never read back. The total
// is the sale rule over those figures.

#include "main/core/eingabehilfen.h"
#include "main/core/verkaufszeile.h"
#include "platform/text/currency.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>
#include <optional>

namespace kasse {

// The grid's columns.
enum Spalte : int {
    sp_Artikel = 1,
    sp_EAN = 2,
    sp_Artikel_Nr = 3,
    sp_Menge = 4,
    sp_VPE = 5,
    sp_netto = 6,
    sp_brutto = 7,
    sp_Gesamt = 8,
    sp_MwSt = 9,
    sp_Verkaufsart = 10,
    sp_Artikel_ID = 11,
    sp_Gesamt_netto = 12,
    sp_Lager = 13,
    sp_EK = 14,
    sp_Versand = 15,
    sp_VPE_Menge = 16,
    sp_SN = 17,
    sp_Einheit = 18,
    sp_Hinweis1 = 19,
    sp_Hinweis2 = 20,
    sp_Int_Art_Art = 21,
};
constexpr int spaltenzahl = 22;
using Zeile = std::array<QString, spaltenzahl>;

// The detail fields txtFields(0) to txtFields(19).
enum Feld : int {
    f_Menge = 0,
    f_EAN = 1,
    f_Artikel_Nr = 2,
    f_Bezeichnung = 3,
    f_VK = 4,
    f_MwSt = 5,
    f_Kunde_ID = 6,
    f_Kunde = 7,
    f_VK_brutto = 8,
    f_Gesamt_netto = 9,
    f_SN = 10,
    f_EK = 11,
    f_Gesamt = 12,
    f_Bild = 13,
    f_Einheit = 14,
    f_Kunde_Bild = 15,
    f_Versandkosten = 16,
    f_Hinweis1 = 17,
    f_Hinweis2 = 18,
    f_Int_Art_Art = 19,
};
constexpr int feldzahl = 20;

inline const QString stueck = QStringLiteral("Stück");

// A text the program keeps (an ID, a setting) as a number: "," read as ".", blanks trimmed, the
// leading number; 0 for none. Never for what a user typed: see eingabe_lesen.
double zahl(const QString &text);
// Rounded to cents, an exact half to the even cent.
double runden2(double wert);
// A number as the fields and columns hold it: "." as decimal point, no grouping.
QString zahltext(double wert);
// An amount as the grid holds it: two places, "." as decimal point ("23.97", "-1.50").
QString betrag(text::Currency wert);
// A number typed into a field or a cell of the till: eingabe::zahl_lesen, exact. None for
// anything else, an empty text and an ambiguous "1.234" included, so nothing typed is ever read
// as 0 or guessed.
std::optional<posten::Dezimal> eingabe_lesen(const QString &text);
// A number the till wrote itself ("10.084", "0.375"): eingabe::gezeigte_zahl_lesen, exact.
std::optional<posten::Dezimal> eigene_zahl_lesen(const QString &text);
// An amount as eigene_zahl_lesen reads it, 0 when the text holds none: for texts the till keeps
// itself (a base or deposit price, a result of the price finding) and for fields eingabe_pruefen
// has passed. What a user types is refused, never read so.
text::Currency betrag_oder_null(const QString &text);
// The names the refusals give the fields and columns typed into.
inline const QString name_menge = QStringLiteral("Menge");
inline const QString name_netto = QStringLiteral("Einzelpreis netto");
inline const QString name_brutto = QStringLiteral("Einzelpreis brutto");
inline const QString name_mwst = QStringLiteral("MwSt. Satz");
// The largest quantity one line takes, either way: a bar code scanned or a key held down in the
// quantity is refused, never sold.
inline constexpr qint64 hoechstmenge = 99999;
// The refusal of the quantity typed as `text` (read as `menge`) when it lies beyond hoechstmenge.
std::optional<QString> menge_ausser_grenzen(const posten::Dezimal &menge, const QString &text);
inline const QString name_versand = QStringLiteral("Versandkosten");
// What the grid shows of column `spalte` of a line: amounts German with every place they have
// and at least two ("7,99", "10,084"), the rate with two ("19,00"), quantities German with their
// decimals ("0,375"), every other column as the line holds it. The line keeps the stored form;
// the grid is never read for the figures.
QString zellentext(int spalte, const QString &gespeichert);
// The columns of `z` that show the line's figures (quantity, both unit prices, both totals,
// rate, pieces per unit) and its article, store and serial number, made from the figures.
void zahlen_eintragen(Zeile &z, const posten::Zeile &w, bool mwst_auf_gesamtpreis);

// The detail fields of amounts of money: both unit prices, both line totals, EK, shipping.
bool geldfeld(int feld);

// The discount of the sale (tab "Rabatt").
struct Rabatt
{
    bool pro_artikel = false; // "Rabatt pro Artikel"; else "kein Rabatt"
    bool prozent = true; // "Prozentsatz"; else "Festbetrag"
    bool auf_brutto = true; // "auf Brutto Preis"; else "auf Netto Preis"
    QString wert; // txt_Rabatt
    QString einheit = QStringLiteral("%"); // lbl_Rabatt_Art_Anzeige
};

struct Einstellungen
{
    bool mwst_auf_gesamtpreis = false; // MwSt_Summe_Gesamtpreis_Kasse
    bool pfand_beruecksichtigen = false; // Check_Pfand_Beruecksichtigen_Kasse
    bool bonuspunkte = false; // _Bonuspunkt_pro_Umsatz
    double umsatz_pro_bonuspunkt = 0; // Combo_Bonuspunkt_pro_Umsatz
};

// One packaging unit of an article (VPEn, VPEn_Menge, VPEn_VK, VPEn_VK_brutto,
// VPEn_VK_Mehrpreis).
struct Einheit
{
    QString name;
    posten::Dezimal menge;
    text::Currency vk;
    text::Currency vk_brutto;
    text::Currency mehrpreis;
};

// What the customer display shows after a line: two text lines for a pole display and the four
// values of the graphical display.
struct Anzeige
{
    QString zeile1, zeile2;
    QString text1, wert1, text2, wert2;
};

// The pole display after the amount given is entered: "Gegeben:" and "Zurück:" with German
// amounts, each line 20 characters.
Anzeige zahlungsanzeige(const text::Currency &gegeben, const text::Currency &zurueck);

enum class Uebernahme {
    nichts, // neither name nor net price: nothing written
    preis_fehlt, // an article whose price was never set: the cashier is asked again
    keine_zahl, // a number field holds no number: nothing written (eingabe_pruefen says which)
    uebernommen,
};

// A number field of the line being entered that holds no number: the field and the message.
struct Eingabefehler
{
    int feld = 0;
    QString meldung;
};

class Verkauf
{
public:
    // The fields' texts. The till writes its numbers in the stored form ("10.084"); what the
    // cashier types goes in by eintippen.
    std::array<QString, feldzahl> feld;
    QString ARTIKEL_ID;
    posten::Dezimal VPE_Menge = posten::Dezimal::ganz(1);
    // Combo_VPE: its list, its text and its tool tip; shown only for an article with units.
    QStringList vpe_liste {stueck};
    QString vpe_text = stueck;
    QString vpe_tooltip;
    bool vpe_sichtbar = false;
    QString bruttoGrundpreis, nettoGrundpreis;
    QString Pfand_Bezeichnung, Pfand_brutto, Pfand_MwST_Satz;
    bool Pfandrueckgabe = false;
    QString Verkaufsart = QStringLiteral("Barverkauf");
    QString Lager;
    QString Bestand; // lbl_Bestand_Gesamt
    QString erster_mwst_satz = QStringLiteral("19"); // first entry of Combo_MwST_Satz
    Rabatt rabatt;
    Einstellungen einstellungen;
    // The customer display, after every line taken over, changed (quantity, price, rate) or
    // removed; unset when none is in use.
    std::function<void(const Anzeige &)> kundendisplay;

    const QVector<Zeile> &zeilen() const { return zeilen_; }
    // The committed lines' figures, in the order of zeilen(): what the booking writes.
    const QVector<posten::Zeile> &werte() const { return werte_; }
    // The sale rule over the committed lines: the figures per line and rate the booking stores.
    posten::Belegsummen belegsummen() const;
    // The grid row of the line being entered; the sale has artikelposition() - 1 lines.
    int artikelposition() const { return static_cast<int>(zeilen_.size()) + 1; }
    text::Currency summe() const { return summe_; }
    // txt_Summe: German, exact, without grouping ("12,50", "1234,50").
    QString summe_text() const;
    // txt_bonuspunkte: the total divided by the turnover per point, unrounded; "0" when off.
    QString bonuspunkte() const;

    // A new sale: no lines, total 0, quantity "1", the first rate, no serial number, shipping
    // "0", VPE_Menge 1. The customer fields stay.
    void neu();
    // The recomputation after field `index` was clicked or set: the other unit price (from the
    // gross one for 0 and 8, from the net one for 4 and 5) and both line totals.
    void felder_berechnen(int index);
    // The article fields emptied (quantity, customer fields and field 19 stay), VAT field the
    // first rate, ARTIKEL_ID empty, VPE_Menge 1.
    void artikelfelder_leeren();
    // The fields hold a line: a name, or a net price that is neither empty nor "0.00".
    bool hat_position() const;
    // "übernehmen": refuses fields that hold no number, recomputes from the gross price,
    // completes the line (discount and deposit lines) and prepares the next one.
    Uebernahme uebernehmen();
    // The first number field of the line being entered (quantity, net and gross unit price, VAT
    // rate, shipping) whose text is not empty and no number, else the empty rate of a line that
    // holds a position; none when all can be read.
    std::optional<Eingabefehler> eingabe_pruefen() const;
    // The packaging unit `name` applied to the line (Combo_VPE_Click), with the article's units.
    // False when the unit holds 0 pieces (the message was shown; the prices stay).
    bool einheit_waehlen(const QString &name, const QVector<Einheit> &einheiten);
    // Removes committed line `zeile` (1-based) and takes its gross total off the sum.
    void zeile_loeschen(int zeile);
    // The store committed line `zeile` (1-based) is sold from.
    void lager_setzen(int zeile, const QString &lager);
    // Committed line `zeile` replaced by `neu` with the figures `wert`; the total follows, and
    // the columns of figures, article, store and serial number show `wert`.
    void zeile_ersetzen(int zeile, const Zeile &neu, const posten::Zeile &wert);
    // The figures of the line being entered, as the fields and the price side hold them.
    posten::Zeile eingabewert() const;
    // Field `index` holds what the cashier typed. While it holds that text, it is read as typed
    // input (eingabe_lesen: "1.234" is refused); a text the till writes over it is its own.
    void eintippen(int index, const QString &text);
    // The number in field `index`: eingabe_lesen for what the cashier typed, else
    // eigene_zahl_lesen.
    std::optional<posten::Dezimal> feldwert(int index) const;
    // The text box `index` shows of its field: an amount of money the till wrote itself in the
    // German form with every place it has ("10.084" as "10,084", "24.92" as "24,92"), what the
    // cashier typed as typed, anything else as the field holds it.
    QString anzeige(int index) const;
    // The box's text taken into field `index`: a box that still shows what anzeige made of the
    // field leaves the field as it is (the stored form, exact); anything else is the box's text.
    void aus_anzeige(int index, const QString &text);

private:
    void position_abschliessen();
    // The pole display: `text` ("Preis:", "Storno:") with an amount and its note, the total.
    void anzeige_senden(const QString &text, const QString &preis, const QString &zusatz) const;
    bool zeile_schreiben();

    void summe_neu();

    // The text last typed into each field.
    eingabe::Getippte_zahlen getippt_;
    QVector<Zeile> zeilen_;
    QVector<posten::Zeile> werte_;
    text::Currency summe_;
    // The side of the unit price the cashier or the price finding set last.
    posten::Basis basis_ = posten::Basis::brutto;
};

} // namespace kasse
