#pragma once

// The article window's hand-overs to other windows: purchase orders, the reorder proposal, the
// goods receipts, the bulk change, the customer and the invoice of a sale, the label window and
// the table explorer.
// The areas that build those windows set the hooks when the program starts; a hook that is not
// set means its window is not there, and the window keeps the button disabled.

#include "main/articles/artikelliste.h"

#include <QString>
#include <functional>
#include <optional>

namespace chart {
class RMChart;
}
namespace forms {
class ListView;
}

namespace artikel {

struct Artikelverweise
{
    // Start_Form.Menu_Bestellung_Click, with its right check PW_Bestellung.
    std::function<void()> bestellprogramm_oeffnen;
    // bestand_pruefen_nachbestellen(id, "Artikelverwaltung", "0", explicit request).
    std::function<void(const QString &id)> nachbestellung_vormerken;
    // Wareneingaenge.SQL_String_Wareneingang_Abfrage and .ARTIKEL_ID_Nr set, the window shown.
    std::function<void(const QString &sql, const QString &id)> wareneingaenge_zeigen;
    // Artikel_Massendaten on the list's articles, modal; returns when it is closed.
    std::function<void(const Artikelauswahl &auswahl)> massendaten_bearbeiten;
    // KundenVerwaltung closed when visible, then opened searching the name in "Name", tab 0.
    std::function<void(const QString &name)> kunde_zeigen;
    // Bestand_protokoll on the article whose ID caption is given, shown.
    std::function<void(const QString &id_nummer)> bestandsprotokoll_zeigen;
    // Rechnungsverwaltung on tab 0 searching the number, its list reloaded, shown.
    std::function<void(const QString &nummer)> rechnung_zeigen;
    // The label window barcode shown (not modal); its queue List_uebernommene_E_Mail_Adressen.
    std::function<forms::ListView *()> etikettenfenster_zeigen;
    // barcode.Label_Anzahl.
    std::function<void(const QString &anzahl)> etiketten_anzahl_setzen;
    // The label window barcode: the code into txtBarCode, ID_Nummer set when an article ID is
    // given (a serial number's label sets none), the label built and the window shown (not modal).
    std::function<void(const QString &code, const std::optional<QString> &artikel_id)>
        etikett_erstellen;
    // artikel_einkauf_statistik: the purchase prices of this year's months for the article whose
    // ID caption is given, into the list and the chart.
    std::function<void(const QString &id_nummer, forms::ListView &tabelle, chart::RMChart &chart)>
        einkauf_statistik_zeigen;
    // datenbank_explorer on the one table named (categories, store locations), shown not modal.
    std::function<void(const QString &tabelle)> tabelle_bearbeiten;
};
void artikelverweise_setzen(Artikelverweise verweise);
const Artikelverweise &artikelverweise();

// The query the goods-receipt window is given; it adds its own condition.
extern const QString wareneingang_abfrage;

// "diesen Artikel für Bestellung vormerken": refused with a warning unless the shown article's
// POS field is "ja"; else the reorder proposal for it.
void akt_artikel_bestellen(const QString &pos, const QString &id);

// The customer of a sale row: nothing for an empty name; the right PW_Kundenverwaltung
// (`recht`, unset: granted) and a question first.
void kunde_der_zeile_zeigen(const QString &name, const std::function<bool(const QString &)> &recht);

// The invoice of a sale row: nothing when its number reads as 0; the right
// PW_Rechnungsverwaltung and a question first.
void rechnung_der_zeile_zeigen(const QString &nummer,
                               const std::function<bool(const QString &)> &recht);

} // namespace artikel
