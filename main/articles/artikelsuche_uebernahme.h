#pragma once

// The take-over of the article search: the chosen article, its prices for the calling sale, and
// the hand-back to the window that registered itself by name. The till, the counter sale, the
// purchase order, the stock count, quotes and orders, the offer-price overview and the quick-key
// assignments receive through the interfaces below, which those windows implement; the article
// window (no caller) receives directly; the bundle tab and the offer-price overview read the
// choice through artikel::artikel_waehlen (artikelwahl.h).

#include "main/articles/artikelwahl.h"
#include "main/core/verkaufszeile.h"
#include "platform/text/currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

namespace artikelsuche {

// Rounded to two decimals, an exact half to the even cent (0.125 -> 0.12, 0.375 -> 0.38).
double runden2(double wert);
// A number as the receiving fields take it: "." as decimal point, no grouping.
QString zahltext(double wert);

// The chosen row of Artikel, prepared as every branch hands it on. Missing (Null) texts are
// empty texts.
struct Artikeldaten
{
    int ID = 0;
    QString Artikel_Nr, EAN, SN, Artikel_Bezeichnung, Bestand;
    double VK_brutto = 0; // rounded to two decimals
    double VK = 0; // rounded to two decimals
    QString EK; // "0.00" when missing or 0
    QString MwST_Satz; // "," as "."
    QString Angebotsgebuehr, Verkaufsprovision, Versandkosten, Beschaffungskosten; // "0" missing
    QString Bild1, Hauptlager;
    std::array<std::optional<double>, 4> VK_Gruppen; // VK2 to VK5, rounded to two decimals
    QString Pfand_Bezeichnung;
    double Pfand_brutto = 0; // rounded to two decimals
    QString Pfand_MwST_Satz; // "," as "."
    QStringList VPE; // the names of VPE1 to VPE3 that are neither missing nor empty, in order
    QString Einheit, Artikel_Hinweis1, Artikel_Hinweis2;
    QString ermaessigter_Steuersatz_erlaubt;
};

// Reads the article with that ID (bound); nullopt when there is none or the query fails (then
// logged, and `fehler` set when given).
std::optional<Artikeldaten> artikel_lesen(int id, bool *fehler = nullptr);

// The chosen row's article is gone (deleted at another workstation since the search), or could
// not be read.
inline const QString artikel_fehlt_text =
    QStringLiteral("Der gewählte Artikel ist nicht mehr vorhanden, er wurde inzwischen gelöscht. "
                   "Bitte suchen Sie erneut.");
inline const QString artikel_nicht_lesbar_text =
    QStringLiteral("Der gewählte Artikel konnte nicht gelesen werden. Bitte versuchen Sie es "
                   "erneut.");

// The price group of the sale: temp_Preisgruppe when 1 or more, else the customer's group
// (Kunden.Preisgruppe, read bound), else 0.
int preisgruppe_bestimmen(int temp_Preisgruppe, const QVariant &kundeid);

// The requested quantity: "," read as ".", trimmed, the leading number; empty gives 0.
double menge_lesen(const QVariant &angeforderte_menge);

// The net price of a deposit return: gross deposit / (1 + rate / 100), rounded, negated.
double pfand_netto(double pfand_brutto, const QString &pfand_mwst_satz);

// --- What each caller kind receives ----------------------------------------------------------

// The till's article entry. The receiver writes it in this order: the fields, its ARTIKEL_ID
// and both base prices first, then the unit list (and its unit handling, which needs the
// article), the price-group prices, the line totals with the gross price, notes and picture.
struct Kassenartikel
{
    int ID = 0;
    QString EAN, Artikel_Nr, Artikel_Bezeichnung;
    QString netto; // found net price: txtFields(4) and nettoGrundpreis
    QString brutto; // found gross price when above 0 (txtFields(8)), else ""
    QString bruttoGrundpreis; // found gross price, "0" when none
    QString MwSt_Satz; // the reduced rate in a take-away sale when the article allows it
    QString Bestand, EK, SN, Einheit, Bild1, Hauptlager;
    QString Pfand_Bezeichnung, Pfand_brutto, Pfand_MwST_Satz;
    QStringList einheiten; // "Stück" and the unit names; empty: hide the unit choice
    QString einheit; // the unit shown
    QStringList preisgruppenpreise; // empty: hide the price-group choice
    QString Artikel_Hinweis1, Artikel_Hinweis2;
};

// A deposit-return line of the till: negative price, name "Rückgabe " + deposit name.
struct Pfandrueckgabe
{
    QString netto; // negative net deposit
    QString brutto; // negative gross deposit when the deposit is above 0, else ""
    QString MwSt_Satz;
    QString Artikel_Bezeichnung;
};

class Kassenempfaenger
{
public:
    virtual ~Kassenempfaenger() = default;
    virtual bool AUSSER_HAUS_Verkauf() const = 0;
    virtual void artikel_uebernehmen(const Kassenartikel &artikel) = 0;
    // Writes the return line and ends the deposit-return mode.
    virtual void pfandrueckgabe_uebernehmen(const Pfandrueckgabe &rueckgabe) = 0;
};

// The counter sale's article line, line totals included. The receiver sets ARTIKEL_ID and the
// base prices before it applies the unit.
struct Verkaufsartikel
{
    int ID = 0;
    QString EAN, Artikel_Nr, Artikel_Bezeichnung;
    QString netto; // txtFields(4) and nettoGrundpreis
    QString brutto; // txtFields(8) and bruttoGrundpreis when above 0, else "" (keep)
    QString Einheit, MwST_Satz, EK, Bild1, Hauptlager;
    QString VK_GESAMT_netto, VK_GESAMT; // txtFields(9), txtFields(12)
    QStringList einheiten; // "Stück" and the unit names; empty: hide the unit choice
    QStringList preisgruppenpreise; // empty: hide
    QString Angebotsgebuehr, Verkaufsprovision, Versandkosten, Beschaffungskosten;
    QString Artikel_Hinweis1, Artikel_Hinweis2;
};

class Lagerverkaufempfaenger
{
public:
    virtual ~Lagerverkaufempfaenger() = default;
    virtual QString Menge() const = 0; // text of the quantity field txtFields(0)
    virtual QString VK_brutto() const = 0; // text of the gross price field txtFields(8)
    virtual void artikel_uebernehmen(const Verkaufsartikel &artikel) = 0;
};

class Bestellempfaenger
{
public:
    virtual ~Bestellempfaenger() = default;
    virtual void artikel_uebernehmen(int id, const QString &ean, const QString &artikel_nr,
                                     const QString &bezeichnung) = 0;
};

class Inventurempfaenger
{
public:
    virtual ~Inventurempfaenger() = default;
    virtual void artikel_uebernehmen(int id) = 0; // ID_AUS_ARTIKEL_SUCHE
};

// The settings window's quick key and the till's quick-article button.
class Schnellwahlempfaenger
{
public:
    virtual ~Schnellwahlempfaenger() = default;
    virtual void artikel_uebernehmen(const QString &bezeichnung, const QString &id) = 0;
};

// A quote or order line as the take-over prepares it: its figures as a sale line (quantity 1
// until the quote window asks it; the price the price finding chose, the gross one where there is
// one, as the till takes it; the rate; the article, its main store and the serial number chosen
// in the search) and what the line shows besides. The quote window inserts it
// (angebote::zeile_einfuegen).
struct Angebotszeile
{
    posten::Zeile zeile;
    QString EAN, Artikel_Nr, Artikel_Bezeichnung;
    text::Currency Angebotsgebuehr, Verkaufsprovision, Versandkosten, Beschaffungskosten;
    text::Currency EK;
    QString Einheit;
    QDateTime zeitpunkt; // Verkauf_Datum and Verkauf_Zeit
    int Mandant_ID = 0;
    int Mitarbeiter_ID = 0;
    QString Arbeitsplatz; // at most 15 characters
};

class Angebotsempfaenger
{
public:
    virtual ~Angebotsempfaenger() = default;
    virtual void artikel_uebernehmen(const Angebotszeile &zeile) = 0;
};

// --- The take-over ----------------------------------------------------------------------------

// What the program connects: the receivers of the windows that are open, the stock check of
// purchasing and the values of the main window. Unset parts are skipped; a caller whose
// receiver is missing gets nothing, and the search stays open.
struct Umgebung
{
    // bestand_pruefen_nachbestellen: true lets the take-over go on. Unset: no check applies.
    std::function<bool(int artikel_id, const QString &modul, double &menge)> bestand_pruefen;
    std::function<Kassenempfaenger *()> kasse;
    std::function<Lagerverkaufempfaenger *()> lagerverkauf;
    std::function<Bestellempfaenger *()> bestellung;
    std::function<Inventurempfaenger *()> inventur;
    std::function<Angebotsempfaenger *()> angebote;
    std::function<Schnellwahlempfaenger *()> konfiguration_schnellwahl;
    std::function<Schnellwahlempfaenger *()> kasse_quick_artikel;
    // Unset: config.ini Programmeinstellungen,
    // Check_MwST_Summe_auf_Gesamtpreis_berechnen_Lagerverkauf and MwSt_Satz_2.
    std::function<bool()> mwst_auf_gesamtpreis_lagerverkauf;
    std::function<QString()> ermaessigter_mwst_satz;
    std::function<int()> mitarbeiter_id; // the operator
};
void umgebung_setzen(Umgebung umgebung);
Umgebung &umgebung();

// What the search window hands to one take-over.
struct Auswahl
{
    QString Aufrufer_Fenster;
    QString ARTIKEL_ID; // first column of the grid's current row; "" without one
    QVariant kundeid;
    int temp_Preisgruppe = 0;
    QVariant angeforderte_Menge_aus_verkauf;
    QString einzelne_SN; // text of txt_einzelne_SN_Liste_hinzufügen
};

enum class Ergebnis {
    kein_datensatz, // no valid row: the message was shown; the window stays open
    abgelehnt, // the stock check declined; the window stays open
    unbekannter_aufrufer, // no branch for the name; the window stays open
    uebergeben, // handed over: the window unloads
};

// The common part and the branch of the registered caller.
Ergebnis uebernehmen(const Auswahl &auswahl);

// The article the last take-over chose for the callers that read it once the search has closed
// (the bundle tab and the offer-price overview, through artikel::artikel_waehlen).
std::optional<artikel::Artikelwahl> &gewaehlt();

// The counter sale's line totals from its boxes as amounts, by the line rule the booking uses
// (posten::Zeile::summen; the gross price where there is one, else the net price), so the boxes
// show what is booked. Both empty when a box holds no number; an empty box is 0.
struct Zeilensummen
{
    QString netto;
    QString brutto;
};
Zeilensummen verkaufssummen(const QString &menge, const QString &netto, const QString &brutto,
                            const QString &mwst_satz, bool mwst_auf_gesamtpreis);

} // namespace artikelsuche
