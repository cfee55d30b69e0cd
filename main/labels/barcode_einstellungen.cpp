/*
 * Moves the label window's settings between config.ini and a BarcodeEinstellungen value. Reading
 * turns the stored texts into usable values: scroll values are forced into their ranges, and an
 * empty height, zoom or alignment gets its default. Writing stores the fields as they stand, so
 * the ranges are applied only on the way in. Small helpers fix the section for both directions,
 * while the printer's key carries the workstation name, so that workstations sharing one file can
 * keep different printers.
 */
#include "main/labels/barcode_einstellungen.h"

#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "platform/text/vb.h"

#include <algorithm>

namespace etiketten {

namespace {

QString lesen(const char *schluessel)
{
    return Public::config_ini_lesen(barcode_sektion, QString::fromUtf8(schluessel));
}

void schreiben(const char *schluessel, const QString &wert)
{
    Public::config_ini_schreiben(barcode_sektion, QString::fromUtf8(schluessel), wert);
}

int zahl(const char *schluessel)
{
    return static_cast<int>(text::Val(lesen(schluessel)));
}

QString schalter(bool an)
{
    return an ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString drucker_schluessel()
{
    return Hauptfenster::lbl_computer_name + QStringLiteral("_Combo_Drucker_Auswahl");
}

// An empty own entry counts as none, so a workstation saved without a printer gets the general
// key's printer again on the next read.
QString gespeicherter_drucker(const QString &sektion)
{
    const QString eigener = Public::config_ini_lesen(sektion, drucker_schluessel());
    return eigener.isEmpty()
        ? Public::config_ini_lesen(sektion, QStringLiteral("Combo_Drucker_Auswahl"))
        : eigener;
}

BarcodeEinstellungen barcode_einstellungen_lesen()
{
    BarcodeEinstellungen e;
    e.drucker = gespeicherter_drucker(barcode_sektion);
    // The clamp comes before the test for 0, so a negative height ends at the default as well: -5
    // becomes 0 and then 50, while 300 becomes 120.
    e.hoehe = std::clamp(zahl("VScroll_hoehe"), 0, 120);
    if (e.hoehe == 0)
        e.hoehe = 50;
    e.breite = std::clamp(zahl("HScroll_breite"), 0, 4);
    // Only the number 1 means on; a stored -1 or 2 reads as off. The other switches follow the
    // same rule.
    e.drucke_bei_return = zahl("Check_drucke_bei_RETURN") == 1;
    const double skalierung = text::Val(lesen("txt_Skalierung"));
    // The text is rebuilt from the number with at most six significant digits: "33.3333333" comes
    // back as "33.3333".
    e.skalierung = skalierung == 0 ? QStringLiteral("100") : QString::number(skalierung);
    e.schrift = lesen("CmbFontName");
    e.groesse = lesen("CmbFontSize");
    e.ausrichtung = lesen("CmbFontAlignment");
    e.barcode_schrift = zahl("BarCode_Font") == 1;
    e.zweite_zeile = zahl("Check_druck_2_zeile") == 1;
    e.schrift2 = lesen("CmbFontName2");
    e.groesse2 = lesen("CmbFontSize2");
    e.ausrichtung2 = lesen("CmbFontAlignment2");
    e.barcode_schrift2 = zahl("BarCode_Font2") == 1;
    e.datenwahl = lesen("Combo_bar_Code_auswahl");
    e.trennwahl = lesen("zeile2_Combo_Trennzeichen");
    e.trenn_eigen = lesen("txt_trennzeichen_benutzerdefiniert");
    const QString methode = lesen("Option_Bar_Code_Modul_Wahl");
    // Compared as text because an empty entry would turn into 0 and pick method 0; this way it
    // leaves -1 standing.
    if (methode == QLatin1String("0") || methode == QLatin1String("1"))
        e.methode = methode.toInt();
    e.xpos = lesen("txt_xpos");
    e.ypos = lesen("txt_ypos");
    for (QString *a : {&e.ausrichtung, &e.ausrichtung2})
        if (a->isEmpty())
            *a = QStringLiteral("Links");
    return e;
}

void barcode_einstellungen_schreiben(const BarcodeEinstellungen &e)
{
    Public::config_ini_schreiben(barcode_sektion, drucker_schluessel(), e.drucker);
    schreiben("VScroll_hoehe", QString::number(e.hoehe));
    schreiben("HScroll_breite", QString::number(e.breite));
    schreiben("Check_drucke_bei_RETURN", schalter(e.drucke_bei_return));
    schreiben("txt_Skalierung", e.skalierung);
    schreiben("CmbFontSize", e.groesse);
    schreiben("CmbFontName", e.schrift);
    schreiben("CmbFontSize2", e.groesse2);
    schreiben("CmbFontName2", e.schrift2);
    schreiben("Combo_bar_Code_auswahl", e.datenwahl);
    schreiben("zeile2_Combo_Trennzeichen", e.trennwahl);
    schreiben("txt_trennzeichen_benutzerdefiniert", e.trenn_eigen);
    schreiben("BarCode_Font", schalter(e.barcode_schrift));
    schreiben("BarCode_Font2", schalter(e.barcode_schrift2));
    schreiben("CmbFontAlignment", e.ausrichtung);
    schreiben("CmbFontAlignment2", e.ausrichtung2);
    schreiben("txt_ypos", e.ypos);
    schreiben("txt_xpos", e.xpos);
}

} // namespace etiketten
