#pragma once

// Picture files the windows keep below the work folder (article and customer pictures): writing
// a copy as a real JPEG, checking that a path lies inside a folder, turning a picture file by a
// quarter turn in its own format, and getting a picture from a scanner (SANE's scanimage) or,
// where none is installed, from a picture file.

#include <QImage>
#include <QString>
#include <functional>

namespace bilddateien {

// Writes the picture as JPEG (transparency over white) to the target, replacing it only once
// the new file is complete. False, with the reason in `fehler`, when it cannot be written.
bool bild_als_jpeg_speichern(const QImage &bild, const QString &ziel, QString *fehler = nullptr);
// The picture file read and written as JPEG to the target; false for a file that holds no
// picture or a target that cannot be written.
bool bilddatei_als_jpeg_kopieren(const QString &quelle, const QString &ziel,
                                 QString *fehler = nullptr);

// True when the path names an existing file inside the folder (links and ".." resolved first).
bool datei_im_ordner(const QString &pfad, const QString &ordner);

// Turns the picture file a quarter turn clockwise and keeps its format. Formats without loss
// (PNG, BMP, ...) are turned pixel by pixel; a JPEG keeps its picture data and gets the turn in
// its orientation mark (Exif), which viewers and our own loader apply, so no quality is lost.
// False, with the reason in `fehler`, when the file holds no picture or its format cannot be
// written (GIF); the file is then unchanged.
bool bilddatei_drehen(const QString &pfad, QString *fehler = nullptr);

// --- Getting a picture from a device ------------------------------------------------------

// What a scan gave.
enum class Scanergebnis {
    Gespeichert, // the picture is in the target file
    Abgebrochen, // the device or the user stopped, or the picture could not be written
    Ohne_Auswahl, // the file import was cancelled: nothing to report
};

struct Scanquelle
{
    // The scanner program, "" when none is installed (the picture then comes from a file).
    QString scanimage;
    // Asks for the picture file of the import; "" for Cancel. The default opens the file dialog.
    std::function<QString()> datei_waehlen;
};

// scanimage from PATH, or a file import through the dialogs.
Scanquelle scanquelle_ermitteln();

// Runs the scanner program on its default device into a temporary file, or imports the chosen
// file, and writes the picture as JPEG to `ziel`. Failures go to the log with the program's
// output.
Scanergebnis bild_scannen(const Scanquelle &quelle, const QString &ziel);

} // namespace bilddateien
