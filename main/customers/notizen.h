#pragma once

// The notes of the customer window without a window: the captions of the notes tabs (config.ini
// as installed, a caption the user gave in table configs per workstation and company), the
// captions of the free-field page (config.ini, the same for every customer), and which record
// box holds which free field B1 to B28.

#include <QString>
#include <array>

namespace kunden {

// The notes tabs of SSTab_Notizen.
inline constexpr int notiz_info1 = 0;
inline constexpr int notiz_info2 = 1;
inline constexpr int notiz_info3 = 2;
inline constexpr int notiz_dokumente = 3;
inline constexpr int notiz_behandlung = 4;
inline constexpr int notiz_termine = 5;
inline constexpr int notizreiter_anzahl = 6;

// The caption a notes tab carries as designed.
QString notizreiter_vorgabe(int tab);

// The caption of notes tab `tab` as stored: a non-empty configs value (this workstation and
// company) wins over config.ini section Kundenverwaltung, key "SSTab_Notizen(tab)"; "" when
// neither has one (the tab keeps its caption).
QString notizreiter_beschriftung(int tab);

// Stores a caption the user gave notes tab `tab` in configs for this workstation and company.
void notizreiter_beschriftung_speichern(int tab, const QString &beschriftung);

// --- The free-field page ---------------------------------------------------------------------

inline constexpr int behandlung_anzahl = 24; // caption labels Behandlung(0) to (23)

// The config.ini key (section Kundenverwaltung) of caption label i.
QString behandlung_schluessel(int i);

// The captions of the other product's skin, which the labels also carry as designed.
const std::array<QString, behandlung_anzahl> &behandlung_vorgaben();

// The caption of a label without a stored one: "Info:", two blanks and the index.
QString info_beschriftung(int i);

// The captions of the 24 labels as the page shows them when it is opened: each stored caption;
// an empty one becomes, with the other product's skin, its preset, which is then stored, and
// otherwise the info caption (nothing stored).
std::array<QString, behandlung_anzahl> behandlung_beschriftungen(bool branchen_skin);

// Stores the caption of label i (renamed by the user).
void behandlung_umbenennen(int i, const QString &beschriftung);

// The record box (index of txtFields) of free field Bn, n from 1 to 28; -1 outside.
int behandlungsfeld(int n);

} // namespace kunden
