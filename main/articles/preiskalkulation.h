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

// The mark-up as typed: the number at the start of the answer, "," ends it ("12,5" is 12);
// empty (also Cancel) or no number is 0.
double aufschlag_lesen(const QString &antwort);

// VK netto = EK x (mark-up / 100 + 1), rounded commercially to `stellen` decimals, as an amount
// text with "." and at least two decimals ("12.50", "1.333", "0.00"). The EK is read with ","
// as "."; no number is 0. None (the price stays) for an empty answer (Cancel) and when the
// result is no finite number.
std::optional<QString> nettopreis_kalkulieren(const QString &ek, const QString &antwort,
                                              int stellen);

// The chosen purchase price ("," read as ".") as the EK box gets it: the number in the regional
// format ("12,5"); no number is "0".
QString ek_uebernahme_text(const QString &neuer_ek);
inline const QString ek_uebernahme_titel = QStringLiteral("Hinweis");
inline const QString ek_uebernahme_text_meldung = QStringLiteral(
    "Der neue Wert wurde in das EK Feld in der Registrierkarte Preis -> EK übertragen. Bitte "
    "speichern Sie die Änderung, indem Sie auf Datensatz speichern klicken...");

// The date pickers of the record while its boxes are locked.
inline const QString datum_gesperrt_text = QStringLiteral(
    "Datum kann nur geändert werden, wenn der Datensatz neu erstellt bzw. bearbeitet wird.");

} // namespace artikel
