#pragma once

// The layout section of a print form in config.ini ("DataReport_" + the form's name): free
// texts, address head, switches, margins, printer and the article-list columns; their defaults,
// the default texts and the document-number label of the preview.

#include "main/documents/beleg_pdf.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace ini {
class Batch;
class Snapshot;
} // namespace ini

namespace druckform {

// The entries of the print-form list, in their order.
const QStringList &formulare();
inline const QString kassenbon_direkt = QStringLiteral("Kassenbon-direct-print");
inline const QString quittung = QStringLiteral("Quittung");
// "Kassenbon-direct-print" and "Quittung": entries that open their own windows, without a layout.
bool ist_fenstereintrag(const QString &eintrag);
// The eight forms with an article list.
bool ist_belegformular(const QString &formular);
// A section is created with this spelling; every reader finds it under "DataReport_" too.
QString abschnitt(const QString &formular);

inline constexpr int spalten = 12; // 0 to 9 with caption, 10 and 11 full-width rows
inline constexpr int titelspalten = 10;
inline constexpr int zeilenbreite = 8550;

// The switches of a section, in the order they are stored.
inline constexpr std::array<const char *, 7> schalter = {
    "Check_Keine_Absender_adresse_anzeigen",
    "Check_Rechnung_Nr_BarCode",
    "Check_Kundennummer_Barcode",
    "Check_Preise_komplett_ausblenden_inFormularen",
    "Check_zahlung_ziel_ausblenden_inFormularen",
    "Check_zahlung_art_ausblenden_inFormularen",
    "Check_verkaufs_art_ausblenden_inFormularen"};
inline constexpr std::array<const char *, 3> raender = {"txt_offset_left_empfaenger",
                                                        "txt_offset_left", "txt_offset_top"};

struct Spalte
{
    QString titel; // columns 0 to 9
    QString feld;
    int left = 0;
    int width = 0;
};

// What the preview holds for one form.
struct Layout
{
    std::array<QString, 5> kopf; // 1 to 4
    std::array<QString, 8> fuss; // 1 to 7
    std::array<QString, 5> adresse; // 0 to 4
    QString drucker;
    std::array<bool, schalter.size()> schalter_an {};
    std::array<QString, raender.size()> rand; // as typed
    std::array<Spalte, spalten> spalte;
};

// A margin as stored: the number the text starts with ("abc" gives "0").
QString randwert(const QString &eingabe);

// Every key of the layout into the form's section, in the stored order.
void schreiben(ini::Batch &batch, const QString &formular, const Layout &layout);

// The default place of a column (reset): where the documents print it without a layout.
using Platz = public_pdf_tools::Spaltenplatz;
Platz standardplatz(int spalte);
// Default caption and data field of a column for the form; none where the table has none.
std::optional<QString> standardtitel(const QString &formular, int spalte);
std::optional<QString> standardfeld(const QString &formular, int spalte);

// The caption of the preview's number label ("[Rechnung Nr.]", with year and separator in front
// when the year is part of the number).
QString belegnummer_text(const QString &formular, bool mit_jahr, const QString &trennzeichen,
                         int jahr);

// The built-in texts of a document form; none for the other forms.
struct Texte
{
    std::array<QString, 5> kopf;
    std::array<QString, 8> fuss;
    std::array<QString, 5> adresse;
};
std::optional<Texte> standardtexte(const QString &formular);
// The forms for which the default-text button says there is no template yet.
bool ohne_standardtexte_melden(const QString &formular);
inline const QString keine_standardtexte =
    QStringLiteral("Zu diesem Formular existiert leider noch keine standard Vorlage.");

} // namespace druckform
