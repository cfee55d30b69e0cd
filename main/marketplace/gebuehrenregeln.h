#pragma once

// The fee rules of the two auction fee calculators: 57 text values in section
// Verkaufsprovision_Rechner of config.ini, their defaults, their save and the check of the
// price bands.

#include <QMap>
#include <QString>
#include <utility>
#include <vector>

namespace gebuehren {

inline const QString sektion = QStringLiteral("Verkaufsprovision_Rechner");

struct Regel
{
    QString schluessel; // key in config.ini
    QString feld; // objectName of its box in the rules window
    QString standard; // built-in default
    QString name; // how a message names the box
    bool band_oder_satz; // a bound or rate whose emptiness decides the default rule
};

// All 57, in the order they are saved.
const std::vector<Regel> &regeln();
const Regel *regel(const QString &schluessel);

// Key -> value; a key that is missing counts as empty.
using Regelwerte = QMap<QString, QString>;

// Every key as config.ini holds it.
Regelwerte regeln_lesen();
Regelwerte standardwerte();
// True when all 33 bounds and rates are blank: the window then shows the defaults in all boxes.
bool standard_noetig(const Regelwerte &werte);

// What is stored for a typed value: every "," as ".", blanks at both ends removed.
QString normalisiert(const QString &wert);

// The save: refuses (with the message for the user, nothing written) a value that is no
// plain non-negative number once normalised; else writes all 57 keys in one replacement of
// config.ini. Returns "" when saved, else the message.
QString speichern(const Regelwerte &werte);

// The check of one table of price bands, each as the texts of its VON and BIS boxes: every
// finding in one report, or "Keine Fehler gefunden." when there is none.
QString regeln_pruefen(const std::vector<std::pair<QString, QString>> &baender);

} // namespace gebuehren
