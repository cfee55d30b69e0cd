#pragma once

// The value forms of the settings file as the settings window shows them, the checks of what it
// stores, and the values its save hands to the main window.

#include <QString>
#include <QStringList>
#include <Qt>
#include <optional>

namespace konfiguration {

// A switch as stored: the number at the start of the text, rounded; "" or no number gives 0
// ("1abc" is 1, "abc" is 0).
int schalterwert(const QString &gespeichert);
// The check state a stored switch shows: 0 clear, 1 ticked, 2 grey; any other number leaves
// the box as it was (no value).
std::optional<int> schalterzustand(const QString &gespeichert);
// A switch value (0 clear, 1 ticked, 2 grey) as a check box state and back.
Qt::CheckState schalter_anzeige(int wert);
int schalter_wert(Qt::CheckState zustand);
// The index of the entry equal to the text, or -1.
int listeneintrag(const QStringList &eintraege, const QString &text);

// Free texts, addresses and captions are one line of at most this many characters, so what is
// read back is what was typed.
inline constexpr int textlaenge = 199;
// The text as it can be stored: line breaks become blanks, cut to textlaenge.
QString eine_zeile(const QString &text);

// The logo's tooltip on the preview for its width and height there (twips).
QString logo_tooltip(double breite, double hoehe);

inline const QString speicherfehler =
    QStringLiteral("Die Einstellungen konnten nicht gespeichert werden.");

// What the save puts into the main window and the program-wide values at once.
struct Hauptfensterwerte
{
    double SUCHE_NACH_RETURN_STARTEN = 0;
    // Unset: the value stays as it was.
    std::optional<QString> DATENSATZ_LIMIT_BEGRENZUNG;
    std::optional<QString> DATENSATZ_LIMIT_BEGRENZUNG_SQL;
    QString Trennzeichen_Re_Form_Datum;
    double SCANNER_Port = 0;
    double Kassenlade_Port = 0;
    QString KassenladeAnschluss;
    QString directPrinter_Modell;
    int directPrinter_Port = 0;
    QString KL_Settings;
    QString KL_DTR;
    QString KL_RTS;
    int VERWENDE_ARTIKELPREIS_PRO_KUNDE_automatisch = 0; // switches, 0 or 1
    int SAVE_ARTIKELPREIS_PRO_KUNDE = 0;
    int Bestandsprotokoll_Pflege_Deaktivieren = 0;
    bool Mnu_Ebay_Tools = false;
    bool DEBUG_Modus = false;
    QString Barcode_Font;
    QString Barcode_Font_Size;
    QString BarCode_Praefix;
};

} // namespace konfiguration
