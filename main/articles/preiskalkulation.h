#pragma once

// The net sales price from the purchase price and a mark-up in percent, and the take-over of a
// purchase price chosen from the goods-receipt averages.

#include <QString>
#include <optional>

namespace artikel {

inline const QString kalkulation_titel = QStringLiteral("VK Netto Kalkulation");
inline const QString kalkulation_frage =
    QStringLiteral("Kalkulation - Aufschlag in Prozent eingeben\r\r( 111 )");
inline const QString kalkulation_vorgabe = QStringLiteral("0");

// A calculation as typed: the new net price, or the warning why there is none. Neither for
// Cancel: the price stays.
struct Nettokalkulation
{
    std::optional<QString> netto;
    QString meldung;
};

// VK netto = EK x (mark-up / 100 + 1), rounded commercially to `stellen` decimals, as an amount
// text with "." and at least two decimals ("12.50", "1.333", "0.00"). The mark-up is read in the
// strict German form ("12,5" is 12,5 %), the EK as the article window's boxes are read
// (artikel::feldzahl_lesen: "1.234,50", "4.56", empty is 0). What is no number is refused with a
// warning, never read as 0 or as its first digits. An empty answer is Cancel.
Nettokalkulation nettopreis_kalkulieren(const QString &ek, const QString &antwort, int stellen);

// The chosen purchase price as the EK box gets it: the number in the regional format ("12,5"),
// read as the article window's boxes are read. None when it is no number.
std::optional<QString> ek_uebernahme_text(const QString &neuer_ek);
inline const QString ek_uebernahme_titel = QStringLiteral("Hinweis");
inline const QString ek_uebernahme_text_meldung = QStringLiteral(
    "Der neue Wert wurde in das EK Feld in der Registrierkarte Preis -> EK übertragen. Bitte "
    "speichern Sie die Änderung, indem Sie auf Datensatz speichern klicken...");

// The date pickers of the record while its boxes are locked.
inline const QString datum_gesperrt_text = QStringLiteral(
    "Datum kann nur geändert werden, wenn der Datensatz neu erstellt bzw. bearbeitet wird.");

} // namespace artikel
