#pragma once

// The company's country and currency. They belong to the company, not to a workstation: kept in
// the shared database (firmenwerte) for every workstation, as the VAT rates are. A value that
// only an older workstation's config.ini holds (section Programmeinstellungen) is handed over
// once, when the database holds none yet.

#include <QString>
#include <QStringList>
#include <QVector>

namespace Public {

struct Landeinstellung
{
    QString land; // Combo_Land
    QString waehrung_name; // txt_währung_name
    QString waehrung_kurzname; // txt_währung_Kurzname

    friend bool operator==(const Landeinstellung &, const Landeinstellung &) = default;
};

// config.ini's values, each "" when missing.
Landeinstellung landeinstellung_aus_config_ini();

// The current company's values, each "" when none is stored. A value the database lacks and
// config.ini holds is stored now for every workstation. Before a company is chosen, or when the
// database cannot be read (logged): config.ini's.
Landeinstellung landeinstellung_lesen();

// The country the program goes by: the stored one, "Deutschland" when none is stored.
QString firmenland(const Landeinstellung &einstellung);

// Stores all three for every workstation of the current company, all or nothing. False (logged)
// when the database refused or no company is chosen.
bool landeinstellung_speichern(const Landeinstellung &einstellung);

// A country the windows know, with the currency and VAT rates it presets.
struct Landvorgabe
{
    QString land, waehrung_name, waehrung_kurzname;
    QString satz_1, satz_2; // stored form, own rates (preset 3)
};
const QVector<Landvorgabe> &landvorgaben();
// The country list of the first steps and the settings window: the countries above, then
// "anderes".
QStringList laenderliste();

// What a window says when the database refused the setting.
inline const QString land_speicherfehler = QStringLiteral(
    "Land und Währung konnten nicht in der Datenbank gespeichert werden. Es wurde nichts "
    "gespeichert; die genaue Ursache steht im Fehlerprotokoll.");

} // namespace Public
