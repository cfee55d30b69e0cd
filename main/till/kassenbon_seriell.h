#pragma once

// The receipt of a booked till sale for the serial receipt printer ("BON-direct-print"): the
// sale read back from the database, filled into the chosen receipt template, folded for the
// printer and sent through the printer output of the till devices. Reads only.

#include "main/till/kassenbon_vorlage.h"

#include <QString>
#include <functional>
#include <optional>

namespace geraete {
class Bondrucker;
}

namespace kassenbon_seriell {

inline const QString kein_drucker_hinweis =
    QStringLiteral("In der Konfiguration wurde kein serieller Kassendrucker eingetragen oder er "
                   "wurde temporär deaktiviert weil nicht erreichbar");
inline const QString formular_fehlt_titel = QStringLiteral("Fehlendes Druckformular");
inline const QString formular_fehlt =
    QStringLiteral("Das Druckformular zum Drucken eines Kassenbon auf einen seriellen BON Drucker "
                   "muss einmalig in der [Konfiguration] -> [Druckformulare] -> "
                   "[Kassenbon-direct-print] eingestellt werden.\rJetzt Druckformular "
                   "einstellen?");

// What the program connects: the notice window and the template editor (shown modally). Unset:
// a plain message box, and no editor.
struct Umgebung
{
    std::function<void(const QString &meldung)> hinweis;
    std::function<void()> formular_einstellen;
};
Umgebung &umgebung();

// The receipt printer's port from config.ini section Kasse, key txt_directPrinterCOMport.
int drucker_port();
// The notice for a missing receipt printer.
void kein_drucker_melden();

// The sale whose receipt is printed.
struct Verkauf
{
    int mandant = 0;
    QString rechnungsnummer; // as the till shows it
    QString kunde_id; // the till's customer field
    QString mitarbeiter; // the operator shown on the main window
    QString waehrung;
};

// The receipt values of the sale. A read that fails is logged and leaves its values empty (or
// at their fallbacks); nothing is kept from an earlier receipt.
bonvorlage::Bonwerte werte_lesen(const Verkauf &verkauf);

// The template a receipt is printed with: the named one, or without its files the built-in
// default of the printer model (logged once per printer). None when the HEADER is there but the
// MAIN or FOOTER part cannot be read.
std::optional<bonvorlage::Vorlage> vorlage_waehlen(geraete::Bondrucker &drucker,
                                                   const QString &arbeitspfad, const QString &name);

// kassenbon_seriell_drucken: sets up the printer's port (nothing else when none is configured),
// reads the sale and fills the template that `formular` names at the time of each try. Without
// its files the built-in default template of the printer model is used (logged once per
// printer). A missing MAIN or FOOTER part asks whether to set the template up now; Yes shows the
// editor and tries again, No leaves the receipt empty. Returns the receipt text.
QString kassenbon_seriell_drucken(geraete::Bondrucker &drucker, const Verkauf &verkauf,
                                  const QString &arbeitspfad,
                                  const std::function<QString()> &formular);

// kassenbon_seriell_senden: folds the text in place and hands CR + text to the printer output.
void kassenbon_seriell_senden(geraete::Bondrucker &drucker, QString &druckausgabe);

} // namespace kassenbon_seriell
