#pragma once

// The article's three pictures: which box holds which slot, where the program keeps its own
// copies and how it names them, writing a copy as a real JPEG, what may be opened with the
// desktop's picture program, and getting a picture from a scanner (SANE's scanimage) or, where
// none is installed, from a picture file.
//
// Copies are named by the program only (article ID + 1, slot suffix, ".jpg"), never from
// typed text, so no name can leave the picture folder; an article without an ID gets no copy.

#include "main/core/bilddateien.h"

#include <QImage>
#include <QString>
#include <functional>
#include <optional>

namespace artikel {

// The slot of a Bild_Nr button (0 to 2): the box index of its path (45, 21, 22) and the file-name
// suffix ("", "_2", "_3"). A button outside 0 to 2 counts as the first.
int bildnummer_von_knopf(int knopf);
QString bild_suffix_von_knopf(int knopf);
// The suffix of a box index; 0 and anything but 21 and 22 count as slot 1.
QString bild_suffix(int bildnummer);

// The picture folder below the work folder; "" when no work folder is set.
QString bildordner(const QString &arbeitspfad);
// The copy's full name for the article and slot; none without a work folder or for an article
// without an ID (id <= 0), whose pictures would all share one name.
std::optional<QString> bilddateiname(const QString &arbeitspfad, qint32 artikel_id, int bildnummer);

// Writing a copy as JPEG and getting a picture from a device are shared with the other
// windows that keep pictures.
using bilddateien::bild_als_jpeg_speichern;
using bilddateien::bilddatei_als_jpeg_kopieren;

// True when the path names a readable picture file inside the picture folder (links and ".."
// resolved first).
bool oeffnen_erlaubt(const QString &pfad, const QString &arbeitspfad);

using bilddateien::bild_scannen;
using bilddateien::Scanergebnis;
using bilddateien::Scanquelle;
using bilddateien::scanquelle_ermitteln;

// --- Texts -----------------------------------------------------------------------------------

inline const QString bild_kopieren_frage = QStringLiteral(
    "Soll die ausgewählte Bilddatei in das Bild eigene Datenverzeichnis kopiert werden [JA] oder "
    "soll die Datenbank lediglich auf den ausgewählten Pfad verweisen [Nein] ?");
inline const QString bild_ohne_id_titel = QStringLiteral("Bild speichern");
inline const QString bild_ohne_id_text = QStringLiteral(
    "Bilder können erst in das Bildverzeichnis übernommen werden, wenn der Artikel gespeichert "
    "ist.\r\rBitte speichern Sie den neu angelegten Artikel zuerst.");
inline const QString bild_kopie_fehler_titel = QStringLiteral("Bild speichern");
// followed by the target and bild_kopie_fehler_ende
inline const QString bild_kopie_fehler_anfang =
    QStringLiteral("Die Bilddatei konnte nicht gespeichert werden als ");
inline const QString bild_kopie_fehler_ende =
    QStringLiteral("\r\rDie Datenbank verweist weiterhin auf den ausgewählten Pfad.");
inline const QString scan_abbruch_titel = QStringLiteral("Fehler...");
inline const QString scan_abbruch_text =
    QStringLiteral("Scanvorgang wurde abgebrochen.\rEs wurde kein Bild gespeichert.");
inline const QString scan_erfolg_titel = QStringLiteral("Speichern erfolgreich");
QString scan_erfolg_text(const QString &datei);
inline const QString bild_oeffnen_titel = QStringLiteral("Bild öffnen");
QString bild_oeffnen_verweigert_text(const QString &arbeitspfad);

} // namespace artikel
