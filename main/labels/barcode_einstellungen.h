#pragma once

// The article label window's settings, section Barcode of config.ini; the printer per
// workstation (key "<workstation>_Combo_Drucker_Auswahl", the key without the name only read).

#include <QString>

namespace etiketten {

inline const QString barcode_sektion = QStringLiteral("Barcode");

struct BarcodeEinstellungen
{
    QString drucker;
    int hoehe = 50; // VScroll_hoehe: bar height minus 1; 0 stored reads as 50
    int breite = 0; // HScroll_breite: narrow width minus 1
    bool drucke_bei_return = false;
    QString skalierung = QStringLiteral("100"); // 0 stored reads as "100"
    QString schrift, groesse, ausrichtung = QStringLiteral("Links");
    bool barcode_schrift = false;
    bool zweite_zeile = false;
    QString schrift2, groesse2, ausrichtung2 = QStringLiteral("Links");
    bool barcode_schrift2 = false;
    QString datenwahl, trennwahl, trenn_eigen;
    int methode = -1; // -1: none stored, the design's choice stays
    QString xpos, ypos;
};

// A stored scroll value outside its range is taken at the range's nearest end.
BarcodeEinstellungen barcode_einstellungen_lesen();
// Everything the window writes when it closes (the line-2 switch and the method are written at
// once on every change, not here).
void barcode_einstellungen_schreiben(const BarcodeEinstellungen &e);

// The key of the printer of this workstation in a window's section.
QString drucker_schluessel();
// The stored printer: this workstation's, else the general key's.
QString gespeicherter_drucker(const QString &sektion);

} // namespace etiketten
