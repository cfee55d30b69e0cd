#pragma once

// Printing a label: the printer the label window names (the current printer when that one is
// not installed), one print job per label, positions in millimetres from the top-left corner of
// the printable area.

#include <QString>
#include <functional>

class QComboBox;
class QImage;
class QTextDocument;

namespace printing {
class Printer;
}

namespace etiketten {

double mm_zu_twips(double mm);

// The label windows' printer list: the installed printers and the PDF choice
// (printing::pdfPrinterName), so a shop without a printer prints its labels into a file.
void druckerliste_laden(QComboBox *liste);

// Makes the named printer current when it is installed and gives the device name the label goes
// to: the named one (the PDF choice without making it current), else the printer that was
// current. "" when nothing can print (no name given, or no printer at all).
QString etikettendrucker_waehlen(const QString &name);

// One print job on that printer: `ausgabe` draws it, then it is printed. On the PDF choice the
// user names the file first (nothing is printed when he cancels) and is told whether it was
// written. Throws printing::PrintError.
void drucken(const QString &drucker, const std::function<void(printing::Printer &)> &ausgabe);

// One label page: the picture at its own size (15 twips a pixel) at (x, y) millimetres.
// Throws printing::PrintError.
void bild_drucken(const QString &drucker, const QImage &bild, double x_mm, double y_mm);
// One label page: the rich text from the top of the page, x millimetres from the left.
// Throws printing::PrintError.
void text_drucken(const QString &drucker, const QTextDocument &seite, double x_mm);

// The user's message for a label that could not be printed; shown once per print run
// (`gemeldet` remembers it).
void druckfehler_melden(const QString &ursache, bool &gemeldet);

// A label whose data could not be read from the database (the reader logged the failure): the
// user learns what was not read, that nothing is printed, and the database's description.
// `was` names it: "Der Absender".
QString lesefehler_text(const QString &was, const QString &fehler);
void lesefehler_melden(const QString &was, const QString &fehler);

} // namespace etiketten
