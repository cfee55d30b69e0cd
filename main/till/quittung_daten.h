#pragma once

// The cash receipt form's data apart from its window: the fields and their initial places, the
// layout stored per workstation and company in configs, the font size rule, the built-in
// receipt-pad picture and the printing of the captured receipt area.

#include <QImage>
#include <QString>
#include <array>
#include <optional>

namespace quittung {

inline const QString kategorie = QStringLiteral("Quittung"); // configs and config.ini section
inline const QString drucker_schluessel = QStringLiteral("Combo_Drucker_Auswahl");
inline const QString hintergrund_objekt = QStringLiteral("Check_disable_print_Background_picture");

// Receipt area and built-in picture, twips and pixels.
constexpr int bereich_left = 0;
constexpr int bereich_top = 840;
constexpr int bereich_breite = 6975;
constexpr int bereich_hoehe = 4815;
constexpr int bild_breite_px = 465;
constexpr int bild_hoehe_px = 322;
constexpr int feld_hoehe = 285;

struct Feld
{
    const char *name;
    int left;
    int top;
    int width;
    bool rechtsbuendig;
    bool eingabe; // the user may type into it
};

// The seven layout fields in the order they are loaded and stored, then Rechnungsnummer.
constexpr int anzahl_layoutfelder = 7;
inline constexpr std::array<Feld, 8> felder {{
    {"VK_GESAMT_netto", 5000, 260, 1095, true, false},
    {"VK_GESAMT", 5000, 980, 1095, true, false},
    {"Absender_Ort", 1800, 3140, 3255, false, false},
    {"Datum", 5280, 3140, 1455, false, false},
    {"MwSt_Satz", 3360, 600, 735, true, false},
    {"Absender_Name", 120, 1980, 5295, false, true},
    {"Empfaenger_Name", 120, 2580, 5295, false, true},
    {"Rechnungsnummer", 120, 720, 1815, false, false},
}};

// Index of a field in `felder`; -1 for an unknown name.
int feld_index(const QString &name);

// The font size a text gives: its number, or 10 when that is below 6, empty or no number.
struct Schriftgroesse
{
    QString text;
    int punkte = 10;
};
Schriftgroesse schriftgroesse(const QString &text);

// A stored place; nullopt for each coordinate that is missing or not greater than 0.
struct Platz
{
    std::optional<int> left;
    std::optional<int> top;
};

// The layout as stored for this workstation and the current company.
struct Layout
{
    QString logo;
    QString schriftgroesse;
    std::array<Platz, anzahl_layoutfelder> plaetze;
    bool hintergrund_nicht_drucken = false;
};
Layout layout_lesen();

// Stores picture path, font size and the places (twips), in this order.
void layout_speichern(const QString &logo, const QString &schriftgroesse,
                      const std::array<std::pair<int, int>, anzahl_layoutfelder> &plaetze);
void hintergrund_schalter_speichern(bool nicht_drucken);

// The values the till fills in.
struct Belegwerte
{
    QString empfaenger;
    QString mwst_satz;
    QString rechnungsnummer;
    QString vk_gesamt;
    QString absender_name;
    QString absender_ort;
};

// The VAT rates of the booked sale's lines, highest first ("19", "19 / 7"); "" when none could be
// read (logged). The receipt shows every rate the sale charged, not the last line's.
QString mwst_saetze(qint64 rechnung_nr, qint64 mandant);

// The blank receipt-pad page the window shows when no picture of its own is chosen.
QImage standardbild();

// Where a copied picture goes: program folder /data/Druckformulare/pics/Quittung_Logo_<id>.jpg.
QString logo_kopie_pfad(const QString &programmordner, int mandant_id);

// The printer a receipt goes to: the chosen one when it is installed, else the current one.
QString zieldrucker(const QString &gewaehlt);

// Prints the captured receipt at the page's top-left corner at its own size, one page. A
// failure is written to the error log; the current printer stays as it was. True when printed.
bool beleg_drucken(const QImage &beleg, const QString &gewaehlter_drucker);

} // namespace quittung
