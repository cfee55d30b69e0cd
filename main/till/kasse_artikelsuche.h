#pragma once

// The till's article lookup: a scanned or typed code (or a quick key's article ID) to the
// article of the line being entered. Exact matches on the indexed columns (EAN, then article
// number, then name; the ID without fallback), so a scan costs an index look-up however many
// articles the shop has. One match fills the sale's detail fields with the price the price
// finder chose; none or several hand the code to the article search window.

#include "main/core/buchungslauf.h"
#include "main/till/kasse_verkauf.h"

#include <QString>
#include <QVector>
#include <functional>

// The lookup's inputs, set by the caller before each call.
namespace Artikelsuche_Scanner_eingabe {
inline QString Scanner_Suchtext;
inline QString Scanner_Suchspalte; // "EAN", "Artikel_Nr", "Artikel_Bezeichnung" or "ID"
inline QString Scanner_Uebergabe; // "Kasse" or "KASSE_PFANDRUECKGABE"
inline qint64 Scanner_Artikel_ID = 0;
} // namespace Artikelsuche_Scanner_eingabe

namespace kasse {

// The columns of the found article the till takes.
struct Artikeltreffer
{
    qint64 ID = 0;
    QString Artikel_Nr, EAN, Artikel_Bezeichnung, Bestand;
    double VK = 0, VK_brutto = 0, EK = 0; // rounded to cents
    QString MwSt_Satz, Bild1, Hauptlager, Mengeneinheit, Hinweis1, Hinweis2;
    QString Pfand_Bezeichnung;
    double Pfand_brutto = 0;
    QString Pfand_MwST_Satz;
    QVector<Einheit> einheiten; // the units whose name is not empty, in order 1 to 3
};

enum class Treffer { eins, keiner, mehrere };

struct Suchergebnis
{
    Treffer art = Treffer::keiner;
    QString spalte; // the column the lookup stopped at
    Artikeltreffer artikel; // for Treffer::eins
};

// Finds the article: equal to the trimmed code in `spalte` ("" = "EAN"), falling back from EAN
// to Artikel_Nr to Artikel_Bezeichnung while nothing matches; several matches do not fall back;
// "ID" has no fallback. Throws ado::Error.
Suchergebnis artikel_finden(const QString &code, const QString &spalte);

// The packaging units of an article (names not empty). Throws ado::Error.
QVector<Einheit> einheiten_lesen(qint64 artikel_id);

// The price group of the sale: the box's number when above 0 ("AUTO" is 0), else the customer's
// Kunden.Preisgruppe, else 0.
int preisgruppe_bestimmen(const QString &preisgruppe_box, const QString &kunden_id);

struct Lookupumgebung
{
    // The stock and reorder check of an article (module "Kasse", the quantity); false when the
    // cashier declined. Unset: no check applies.
    std::function<bool(qint64 artikel_id, double menge)> bestand_pruefen;
    // The article search window, shown modally with the code in the name column.
    std::function<void(const QString &code)> suchfenster;
};

enum class Lookup {
    nichts, // no code or no caller, or an unknown caller
    artikel, // the detail fields hold the article with its price
    preis_fehlt, // the article is in the fields, but the price choice was left without a price
    pfandrueckgabe, // the fields hold a deposit-return line
    abgelehnt, // the stock check was declined: nothing was written
    suchfenster, // handed to the article search window
    fehlgeschlagen, // the lookup failed (no database): nothing in the fields, no search window
};

// What the cashier hears when a code could not be looked up (Public::scan_suche_fehlgeschlagen):
// the till and the counter sale say the same.
inline const QString &suche_fehlgeschlagen = Public::scan_suche_fehlgeschlagen;
inline QString suche_fehlgeschlagen_text(Public::Fehlerursache ursache)
{
    return Public::scan_suche_fehlgeschlagen_text(ursache);
}

// scanner_eingabe_verarbeiten on the sale `v`, for the price-group box's text. The article's
// look-up (and the customer's price group) waits no longer than a booking
// (Public::buchung_wartegrenze), and the windows are painted meanwhile; with fehlgeschlagen,
// `ursache` (when given) says why.
Lookup scanner_eingabe_verarbeiten(Verkauf &v, const QString &preisgruppe_box,
                                   const Lookupumgebung &umgebung,
                                   Public::Fehlerursache *ursache = nullptr);

// The price finding of the article in the fields again (after a cancelled price choice); true
// when a price was chosen and is in the fields now.
bool preis_erneut_ermitteln(Verkauf &v, const QString &preisgruppe_box);

} // namespace kasse
