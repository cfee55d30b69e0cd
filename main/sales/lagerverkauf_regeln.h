#pragma once

// The counter sale's rules that need no window: reading and normalising the entry fields, the
// sales types, the payment kind, the payment term, the journal's query and the marketplace
// addresses.

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

namespace lagerverkauf {

// Indices of the entry fields txtFields.
enum Feld : int {
    f_Menge = 0,
    f_EAN = 1,
    f_Artikel_Nr = 2,
    f_Bezeichnung = 3,
    f_VK = 4,
    f_MwSt = 5,
    f_VerkArtikel_Nr = 6,
    f_Einheit = 7,
    f_VK_brutto = 8,
    f_Gesamt_netto = 9,
    f_Hinweis1 = 10,
    f_EK = 11,
    f_Gesamt = 12,
    f_Bild = 13,
    f_Hinweis2 = 14,
    f_Angebotsgebuehr = 50,
    f_Verkaufsprovision = 51,
    f_Versandkosten = 52,
    f_Beschaffungskosten = 53,
    f_Startpreis = 54,
    f_Ku_Nr = 101,
    f_Kunde_Bild = 102,
    f_Name = 107,
    f_Name2 = 108,
    f_Land = 112,
    f_E_Mail = 113,
    f_Tel1 = 114,
    f_Land_Liefer = 121,
};

// Every index of txtFields, ascending.
const QVector<int> &feldindizes();
// The column each field stands for (index 54 carries "Beschaffungskosten" like 53).
QString datenfeld(int index);
// Boxes for amounts and quantities: digits, one "." and a leading "-" only.
bool zahlenfeld(int index);

// The boxes of amounts of money: prices, EK, the line's totals and the auction costs.
bool geldfeld(int index);
// A text the window writes into box `index`: an amount of money in German form ("24.92" ->
// "24,92", eingabe::geld_zeigen), anything else as it is.
QString feld_zeigen(int index, const QString &text);

// A number of a setting or a key ("1", "0,5"): "," read as ".", trimmed, the leading number; 0
// for none. Never for a box: boxes are read by eingabe::Getippte_zahlen.
double zahl(const QString &text);

// The normalisation of a field when it is left and before its line is stored
// (Textfelder_Intigritaet_pruefen): money in German form ("1.234,50", at least the cents, every
// place it has), the quantity as the workstation writes numbers. A number box that holds no
// number keeps its text (the line is then refused naming the box).
QString feld_normalisieren(int index, const QString &text);

// Where Return in a box moves the focus: the next box's index, kNaechsterArtikel for the
// add-line button, kKundensuche / kArtikelsuche for the lookups, kTab for "as Tab".
constexpr int kTab = -1;
constexpr int kNaechsterArtikel = -2;
constexpr int kArtikelsuche = -3;
constexpr int kKundensuche = -4;
int return_ziel(int index);

// The quantity box after a refused entry (a negative quantity): the quantity it held before,
// when that is a number above 0, else "1".
QString menge_zurueck(const QString &vorher);

// The e-mail address without "(", ")", blanks and tabs.
QString email_bereinigen(const QString &adresse);

// --- Sales types ---------------------------------------------------------------------------

struct Verkaufsart
{
    QString cmd_neu; // caption of the new-sale button
    QColor farbe; // its back colour
    QString info; // lbl_Verkaufsart_info
    bool rechnungslegung = true; // invoicing box and term label shown
    bool storno = false;
};
// The entries of Combo_Verkauf_Art, sorted.
QStringList verkaufsarten();
Verkaufsart verkaufsart(const QString &art);
QString fenstertitel(const QString &art);

// --- Payment kind ---------------------------------------------------------------------------

// The entries of the payment-kind boxes (lbl_Zahlung_art, Combo_Rueckzahlung_art), in order.
QStringList zahlungsarten();
// The refund's kind preset on the page of a cancellation: the shop's stored payment kind
// (`voreinstellung`, lbl_Zahlung_art of the settings), "BAR" in any spelling as "BAR", so a shop
// that takes cash pays back in cash; "Überweisung" when none is stored.
QString rueckzahlung_vorgabe(const QString &voreinstellung);
// The payment kind TOTAL books: a cancellation pays back the way its page shows (`rueckzahlung`),
// never by the invoicing box it hides; every other sales type as that box says.
QString zahlung_art(const QString &verkauf_art, const QString &zahlungsmethode,
                    const QString &rueckzahlung);

// --- Payment term ---------------------------------------------------------------------------

QStringList zahlungsziele(); // "01" to "20", "30" ... "360", sorted as texts
// The due date as the window shows it, with the term typed.
QString zahlungsziel_info(const QDate &datum, const QString &tage);

// --- Journal --------------------------------------------------------------------------------

enum class Journalansicht { verkaeufe = 0, rechnungen = 1 };
struct Abfrage
{
    QString sql;
    QVariantList werte;
};
// The journal of the company: sale lines or invoices, filtered by invoice status ("OFFEN",
// "ERSTELLT"; any other text no filter), workstation and employee (sale lines only; a text of
// blanks is no filter, else the value begins with the text as typed), newest first.
Abfrage journal_abfrage(Journalansicht ansicht, const QString &status, const QString &arbeitsplatz,
                        const QString &mitarbeiter, int mandant_id);

// --- Marketplace addresses ------------------------------------------------------------------

// The entries of Combo_Online_tools, in order.
QStringList online_tools();
// The address for a page entry and the field's value, percent-encoded; invalid for the entries
// that open nothing.
QUrl online_adresse(const QString &eintrag, const QString &wert);

} // namespace lagerverkauf
