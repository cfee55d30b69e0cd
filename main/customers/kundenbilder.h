#pragma once

// The customer's pictures: the photo (path in Kunden.Bild1, shown on the address tab) and the
// pictures of the documents panel. The photo copy or scan is named after the customer's own ID
// (pics/<ID>.jpg), so it is taken only once the customer is saved; pictures of the panel follow
// the panel's naming (kundendokumente.h).

#include "main/core/bilddateien.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QLabel;

namespace kundenbilder {

inline const QStringList bild_endungen = {QStringLiteral("bmp"),  QStringLiteral("jpg"),
                                          QStringLiteral("jpeg"), QStringLiteral("gif"),
                                          QStringLiteral("tif"),  QStringLiteral("png")};

// pics/<ID>.jpg below the work folder; nothing for no customer or without a work folder.
std::optional<QString> fotodatei(const QString &arbeitspfad, qint32 kunden_id);

// Copies the chosen picture to the target: a JPEG byte for byte, any other picture written as
// JPEG. The chosen file being the target itself is kept as it is. False when nothing usable is
// at the target.
bool foto_uebernehmen(const QString &quelle, const QString &ziel);

// True when the path names an existing, readable picture file: only such a file is handed to
// the desktop (a path from the database naming a program is not).
bool bilddatei_lesbar(const QString &pfad);

// Shows the picture file whole and undistorted in the box (turned as its Exif mark says);
// the box stays empty and the result is false when the file holds no picture.
bool bild_anzeigen(QLabel *box, const QString &pfad);

// The photo box of the window: reading and writing txtFields(45).
struct Fotofeld
{
    std::function<QString()> lesen;
    std::function<void(const QString &)> setzen;
};

// "Foto auswählen...": the open dialog of the key "Kundenverwaltung" (which writes the chosen
// path into the box); on a new path the question whether to copy it, and on Yes the copy named
// after the customer. kunden_id 0: no customer with an ID (a new one): it is told to save first,
// and the box refers to the chosen file.
void foto_aus_datei(const Fotofeld &feld, qint32 kunden_id);
// Scans the photo into pics/<ID>.jpg (scanner or file import, as the article pictures).
void foto_scannen(const Fotofeld &feld, qint32 kunden_id, const bilddateien::Scanquelle &quelle);
// "&öffnen" next to the photo: the desktop's picture program, for a readable picture file only.
void foto_oeffnen(const QString &pfad);
// A click on the photo: the picture viewer, modal; nothing when the file is no picture.
void foto_zeigen(const QString &pfad);

// Registers the photo box as the target of the open dialog "Kundenverwaltung"; the window does
// it when it loads and ends it with dateiziel_entfernen when it unloads.
void fotoziel_registrieren(const Fotofeld &feld);

// --- Texts -----------------------------------------------------------------------------------

inline const QString bild_kopieren_frage = QStringLiteral(
    "Soll die ausgewählte Bilddatei in das Bild eigene Datenverzeichnis kopiert werden [JA] oder "
    "soll die Datenbank lediglich auf den ausgewählten Pfad verweisen [Nein] ?");
inline const QString bild_import_fehler_text =
    QStringLiteral("Das Bild konnte nicht übernommen werden");
inline const QString bild_import_fehler_titel = QStringLiteral("Fehler Bildimport");
inline const QString foto_ohne_id_titel = QStringLiteral("Kundenfoto");
inline const QString foto_ohne_id_text =
    QStringLiteral("Fotos können erst in das Bildverzeichnis übernommen werden, wenn der Kunde "
                   "gespeichert ist.\r\rBitte speichern Sie den neu angelegten Kunden zuerst.");
inline const QString scan_abbruch_titel = QStringLiteral("Fehler...");
inline const QString scan_abbruch_text =
    QStringLiteral("Es wurde kein Bild gespeichert.\r\nScanvorgang wurde abgebrochen.");
inline const QString scan_erfolg_titel = QStringLiteral("Speichern erfolgreich");
QString scan_erfolg_text(const QString &datei);
inline const QString bild_vorschlag = QStringLiteral("Neues_Bild");
inline const QString drehen_titel = QStringLiteral("Bild drehen");
inline const QString drehen_fehler_text = QStringLiteral(
    "Das Bild konnte nicht gedreht werden.\rBilder im Format GIF und beschädigte Bilddateien "
    "können nicht gedreht werden.");

} // namespace kundenbilder
