#pragma once

// Dunning: the letter of level 1 or 2 of an invoice through the PDF documents, then the
// invoice's payment status "MAHNUNG_1" / "MAHNUNG_2" and the customer's action-log line. A letter
// that was not produced (rendering failed, the printer refused, the save was cancelled) leaves
// the status and the log as they were, and so does an invoice paid or cancelled meanwhile (the
// status through belegzustand, as a booking of its own).

#include "main/documents/rechnung_daten.h"

#include <QString>

namespace belege {

// The renderer's kind "Mahnung": the invoice's head and lines.
const Belegsorte &mahnungen();

// The payment status, the print form and the action-log text of a dunning level (1 or 2).
QString mahnstatus(int stufe);
QString mahnformular(int stufe);
QString mahntext(int stufe);

struct Mahnungsergebnis
{
    bool ausgegeben = false; // the letter was produced
    bool gesetzt = false; // the invoice is at the new level
};

// Produces the letter of invoice `nummer` (customer `kunde`) with the output action `aktion`
// and, when it was produced, raises the invoice of this company to the level.
Mahnungsergebnis mahnung_erstellen(qint64 nummer, qint64 kunde, int stufe, const QString &aktion,
                                   int mandant);

inline const QString mahnstatus_fehlgeschlagen_text =
    QStringLiteral("Die Mahnung wurde ausgegeben, der Zahlungsstatus der Rechnung konnte aber "
                   "nicht gesetzt werden. Die genaue Ursache steht im Fehlerprotokoll.");
inline const QString mahnstatus_verweigert_text =
    QStringLiteral("Die Mahnung wurde ausgegeben, die Rechnung ist aber inzwischen bezahlt oder "
                   "storniert. Ihr Zahlungsstatus wurde nicht geändert.");

} // namespace belege
