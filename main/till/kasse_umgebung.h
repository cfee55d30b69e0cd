#pragma once

// What the till reaches outside its own area: the main window's values and task bar, the
// customer search, the stock check, the payment step, and the devices (pole display, cash
// drawer). The program connects them at start (main/shell); tests set fakes. An unset part is
// skipped: no device, no task-bar button, no search window.

#include "main/till/kasse_verkauf.h"

#include <QString>
#include <functional>
#include <memory>

class Kasse;

namespace kasse {

// The pole display and the cash drawer; the defaults stand for "none configured".
class Geraete
{
public:
    virtual ~Geraete() = default;
    // A serial display (KundenDisplayPort > 0) or the graphical one is in use.
    virtual bool kundendisplay_aktiv() const { return false; }
    virtual void kundendisplay_init() { }
    virtual void kundendisplay_ausgabe(const Anzeige &anzeige) { Q_UNUSED(anzeige); }
    virtual void kundendisplay_aus() { }
    // Kassenlade_Port and KassenladeAnschluss are both above 0.
    virtual bool kassenlade_vorhanden() const { return false; }
    virtual void kassenlade_oeffnen() { }
    // "Status : Opened", "Status : Closed" or "" (Kassenlade_statusErgebnis).
    virtual QString kassenlade_status_abfragen() { return {}; }
    // The cashier cannot close the drawer: it stays off until the program starts again.
    virtual void kassenlade_deaktivieren() { }
    // The document of a booked sale ("BON", "Quittung", "Rechnung", "BON-direct-print") for
    // invoice `rechnung_nr`; `formular` names the invoice form or the receipt template.
    virtual void beleg_ausgeben(const QString &art, qint64 rechnung_nr, const QString &formular)
    {
        Q_UNUSED(art);
        Q_UNUSED(rechnung_nr);
        Q_UNUSED(formular);
    }
};

struct Umgebung
{
    std::function<void(const QString &fenster)> taskmanager;
    std::function<void(const QString &fenster)> task_kill;
    // bestand_pruefen_nachbestellen for module "Kasse": false when the cashier declined.
    std::function<bool(qint64 artikel_id, double menge)> bestand_pruefen;
    // The customer search registered for "Kasse", the name field's text as search text, shown
    // modally; it writes the chosen customer into the till (kunde_uebernehmen).
    std::function<void(Kasse &kasse, const QString &name)> kundensuche;
    // BON: the journal of past receipts.
    std::function<void()> journal;
    // TOTAL: the payment window with the sale. Unset: the sale stays open with a notice.
    std::function<void(Kasse &kasse)> total;
    // The devices; null: none.
    std::shared_ptr<Geraete> geraete;
    // The program's skin file name (Branchen_Skin); unset: none.
    std::function<QString()> branchen_skin;
};

void umgebung_setzen(Umgebung umgebung);
Umgebung &umgebung();
// The devices in use (a do-nothing set when none is connected).
Geraete &geraete();

} // namespace kasse
