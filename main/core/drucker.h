#pragma once

// Printers and fonts. The program's current printer is chosen by name and given to each print
// job (drucker_anwenden); the system's default printer is never switched.

#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QListWidget;
class QPrinter;
class QTextEdit;
class QUrl;

namespace Public {

// The family name the bar-code font file provides, and the file's name in the program folder.
inline const QString Barcode_Schriftart_Name = QStringLiteral("Free 3 of 9 Extended");
inline const QString Barcode_Schriftart_Datei = QStringLiteral("FRE3OF9X.ttf");

// The installed printers in the platform's order (CUPS through Qt); empty when there are none.
QStringList installierte_drucker();

// The device name print output goes to: the printer chosen with drucker_setzen, else the
// system's default printer ("" when there is none).
QString aktueller_drucker();

// Makes the printer of that exact name (case-sensitive) current, also the PDF choice
// (printing::pdfPrinterName). False, and the current printer unchanged, when no installed printer
// has that name.
bool drucker_setzen(const QString &geraetename);
// The same decision over a given printer list.
bool drucker_setzen(const QString &geraetename, const QStringList &installiert);

// The printer stored for a print form: config.ini, the form's section, key StandardDrucker.
QString standarddrucker_lesen(const QString &sektion);

// Entries of a printer pick list: "" first, then every installed printer; auswahl is the first
// entry equal to the current printer, -1 when it is not there or there is no current printer.
struct Druckerliste
{
    QStringList eintraege;
    int auswahl = -1;
};
Druckerliste druckerliste_bilden(const QStringList &installiert, const QString &aktueller);

// Fills the pick list from the installed printers and selects the current one.
void druckerliste_laden(QComboBox *liste);
void druckerliste_laden(QListWidget *liste);

// A print on the PDF choice: the file it goes to, asked of the user unless the print dialog named
// it already (im_druckdialog; that dialog asked about replacing it). A replaced file is removed
// first, so a failed job leaves none; "" when the user cancelled.
QString pdf_ziel_fragen(const QString &titel, const QString &im_druckdialog = {});
// After the job: tells the user where the file is, or that it was not written (false).
bool pdf_ergebnis_melden(const QString &pfad, const QString &titel);

// Points a print job at the current printer.
void drucker_anwenden(QPrinter &drucker);

// True when a font family of exactly this name is available.
bool schriftart_vorhanden(const QString &name);

// Adds a font file for this run of the program. A file that holds no usable font gives the
// message "Die Funktion ist gescheitert" and false.
bool schriftart_laden(const QString &pfad);

// How a file missing from the program folder (the bar-code font) is fetched: set by the update
// area at program start (from the update folder, checked against its signed manifest); true
// when the file is there afterwards. Unset, nothing is fetched.
void programmdatei_quelle_setzen(std::function<bool(const QString &datei)> quelle);

// Loads the bar-code font from FRE3OF9X.ttf in the program folder, fetched first through the
// program-file source when it is missing. When it is still missing, that is reported, and the
// download page configured under Programmeinstellungen / BARCODE_FONT_URL (http or https) is
// opened through seite_oeffnen (the desktop's browser when not given) so the user can fetch the
// file by hand. A file that does not provide the bar-code font is not kept loaded.
void barcode_schriftart_installieren(std::function<bool(const QUrl &)> seite_oeffnen = {});

// Fills the font list with the screen's fonts and the size list with 1, 3, ... 69, and shows
// the font and size at the text box's cursor.
void schriftarten_auflisten(QTextEdit *text, QComboBox *schriften, QComboBox *groessen);

} // namespace Public
