#pragma once

// Bulk changes of the listed articles (window Artikel_Massendaten): delete them, set a flag or
// one field, or compute one sale price from another. The articles are the IDs the article list's
// selection gives when the window opens, never text cut out of the list's query; every change
// checks the operator's right, writes one row per article and column into the change log
// Artikel_Aenderungen (what, old and new value, by whom) and runs all or nothing.

#include "main/articles/artikelliste.h"
#include "main/schema/tabellen_pruefung.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace artikel {

inline const QString massen_fenster = QStringLiteral("Artikel_Massendaten");

// The columns the field value may be written to (the entries of Combo_Kategorie, in order).
const QStringList &massen_feldliste();

// An entry of the two price boxes and the column of Artikel it stands for.
struct Preisfeld
{
    QString eintrag;
    QString spalte;
};
const QVector<Preisfeld> &preisfelder();
// The column of a price entry; no value for a text that is none of the twelve.
std::optional<QString> preisspalte(const QString &eintrag);

// The change log of bulk changes, made where it is missing before the first change.
const schema::Tabelle &aenderungsprotokoll();

// The IDs of every article under the selection (no row limit). Throws ado::Error.
QVector<qint64> gelistete_ids(const Artikelauswahl &auswahl);

// The selection's condition with its values written in, for showing only (never run).
QString bedingung_zum_zeigen(const Artikelauswahl &auswahl);

enum class Preisart { prozent, betrag };

class Massenlauf;

enum class Massenergebnis {
    ausgefuehrt,
    verweigert, // the operator has no right; nothing changed
    fehlgeschlagen, // a statement failed; everything rolled back, the failure logged
    preis_unter_null, // a sale price would fall below 0; everything rolled back
};

// What the bulk delete did with the listed articles.
struct Loeschbericht
{
    bool verweigert = false; // the operator has no right; nothing deleted
    int geloescht = 0;
    int verwendet = 0; // still used (artikel_loeschregel.h): kept
    int fehler = 0; // a statement failed: kept, the failure logged
};
// "fertig" when every article went; else how many went and why the others stayed.
QString loeschbericht_text(const Loeschbericht &bericht);

class Massenaenderung
{
public:
    Massenaenderung(QVector<qint64> ids, schema::Datenbankart art);

    // The operator's right; it tells the user itself when it refuses. Unset: allowed.
    std::function<bool()> recht;

    const QVector<qint64> &ids() const { return ids_; }

    // Deletes each listed article by the article window's rule (artikel_loeschen), in one
    // transaction per article, with a row in the change log.
    Loeschbericht loeschen();
    // `spalte`: "Lagerartikel", "POS" or an entry of massen_feldliste(); anything else is
    // refused as a failure. The value is cut to the column's width.
    Massenergebnis feld_setzen(const QString &spalte, const QString &wert);
    // Target = base × (1 + zahl / 100) or base + zahl, then for VK the gross price or for
    // VK_brutto the net price follows through MwST_Satz. `basis`, `ziel`: price columns. A
    // change that leaves a selected article with a price below 0 is refused whole.
    Massenergebnis preise_aendern(const QString &basis, const QString &ziel, Preisart art,
                                  double zahl);

private:
    Massenergebnis preise_aendern_lauf(const QString &basis, const QString &ziel, Preisart art,
                                       double zahl);
    Massenergebnis ausfuehren(const QString &schritt,
                              const std::function<void(Massenlauf &)> &arbeit);

    QVector<qint64> ids_;
    schema::Datenbankart art_;
};

} // namespace artikel
