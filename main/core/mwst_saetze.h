#pragma once

// The company's VAT rates. They belong to the company, not to a workstation: they are kept in
// the shared database (table configs, one row per value for every workstation of the company),
// so every workstation books an article at the same rate. A workstation whose config.ini still
// holds rates from before hands them over once, when the database holds none yet.

#include <QString>
#include <QStringList>
#include <optional>

namespace Public {

struct MwStEinstellung
{
    // Option_MwSt_Satz_Vorgabe: 0 = 19 / 7, 1 = 20 / 10, 2 = 16 / 7, 3 = satz_1 / satz_2.
    int vorgabe = 0;
    // The own rates in the stored form ("19", "2.5"); only preset 3 uses them.
    QString satz_1, satz_2;

    friend bool operator==(const MwStEinstellung &, const MwStEinstellung &) = default;
};

// Standard and reduced rate of a setting as the windows list them ("19", " 7"; own rates as
// stored); empty for a preset that is none of the four.
QStringList mwst_saetze(const MwStEinstellung &einstellung);

// The entry of a rate list (as mwst_saetze lists them, " 7" included) that stands for `satz`
// ("7", "7.00", "7,0", "7 %"); -1 when none does or `satz` is no number. Every window's rate box
// and its list show one rate through this.
int mwst_eintrag(const QStringList &eintraege, const QString &satz);

// The setting of config.ini, section Programmeinstellungen (what older versions kept there);
// nothing when it holds no preset.
std::optional<MwStEinstellung> mwst_einstellung_aus_config_ini();

// The current company's setting. Before a company is chosen, or when the database cannot be
// read (logged): config.ini's, else preset 0. When the database holds none yet: config.ini's,
// stored now for every workstation, else preset 0 (nothing stored).
MwStEinstellung mwst_einstellung_lesen();

// Stores the setting for every workstation of the current company, all or nothing. False
// (logged) when the database refused or no company is chosen.
bool mwst_einstellung_speichern(const MwStEinstellung &einstellung);

// What a window says when the database refused the setting.
inline const QString mwst_speicherfehler = QStringLiteral(
    "Die MwSt.-Sätze konnten nicht in der Datenbank gespeichert werden. Es wurde nichts "
    "gespeichert; die genaue Ursache steht im Fehlerprotokoll.");

} // namespace Public
