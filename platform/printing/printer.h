#pragma once

// VB's Printer object and Printers collection on Qt PrintSupport. A job goes to a printer chosen
// by its device name, never by switching the system's default printer. Positions and sizes are
// twips (1440 per inch), measured like VB's Printer from the top-left corner of the printable
// area. Every PDF the program writes (report export, test printers) goes through here as well,
// so starting, paging, ending and cancelling a print job is written once.

#include <QImage>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

class QPainter;
class QPrinter;
class QTextDocument;

namespace printing {

// A printer that cannot be used: not installed, no printer at all, an output file that cannot
// be written, a device that refuses the job. description is German, for the user.
class PrintError : public std::runtime_error
{
public:
    explicit PrintError(const QString &text);
    QString description;
};

// The choice that prints into a PDF file the user names instead of onto a printer: offered in
// the label windows' printer lists, and what the printer dialog gives for its "Print to File
// (PDF)". No printer of this name is installed.
inline const QString pdfPrinterName = QStringLiteral("PDF-Datei");

// VB's Printers collection: the device names of the installed printers in the platform's order
// (CUPS through Qt), followed by the test printers of PdfTestPrinter.
QStringList installedPrinters();
// The system's default printer; "" when there is none.
QString defaultPrinterName();
// True when a printer of exactly this device name (case-sensitive) is installed.
bool isInstalled(const QString &deviceName);

// Points a QPrinter at the printer of that device name (a test printer: its PDF file); "" keeps
// the system's default printer. False, the QPrinter unchanged, when no such printer exists.
bool setUpPrinter(QPrinter &printer, const QString &deviceName);

// Prints a text as a word processor does: paged to the printer's paper, 2 cm margins where the
// printer sets none, and nothing added (QTextDocument::print numbers the pages of a text that is
// not paged yet).
void printText(const QTextDocument &text, QPrinter &printer);

// For tests: while it lives, a printer of this device name is installed, and whatever is printed
// on it goes to the PDF file pdfPath (written when the job ends; a cancelled job writes nothing).
class PdfTestPrinter
{
public:
    PdfTestPrinter(const QString &deviceName, const QString &pdfPath);
    ~PdfTestPrinter();
    PdfTestPrinter(const PdfTestPrinter &) = delete;
    PdfTestPrinter &operator=(const PdfTestPrinter &) = delete;

private:
    QString deviceName_;
};

// VB's orientation constants.
enum Orientation : int { vbPRORPortrait = 1, vbPRORLandscape = 2 };

// One print job at a time on one printer, as VB's Printer object: set the font, place text with
// CurrentX/CurrentY and Print, draw lines and pictures, NewPage, and EndDoc to print or KillDoc
// to throw the job away. The job starts with the first output; after EndDoc or KillDoc the next
// output starts a new job. A Printer destroyed with a job open discards it (nothing half-done is
// printed when the caller ran into an error).
class Printer
{
public:
    // The printer of that device name; "" is the system's default printer. Throws PrintError
    // when there is no such printer.
    explicit Printer(const QString &deviceName = {});
    // A job written to a PDF file instead of a printer (the report export); the file appears
    // when the job ends and is left untouched when it is cancelled.
    static Printer pdfFile(const QString &path);
    ~Printer();
    Printer(Printer &&) noexcept;
    Printer &operator=(Printer &&) noexcept;

    QString DeviceName() const;

    // Paper: A4 for PDF files, the printer's own paper otherwise. Orientation may change only
    // while no job is open.
    int Orientation() const;
    void setOrientation(int orientation);
    // The paper and the printable area in twips (in the current orientation).
    double PaperWidth() const;
    double PaperHeight() const;
    double ScaleWidth() const;
    double ScaleHeight() const;

    QString FontName() const;
    void setFontName(const QString &name);
    double FontSize() const; // points
    void setFontSize(double points);
    bool FontBold() const;
    void setFontBold(bool on);
    bool FontItalic() const;
    void setFontItalic(bool on);
    bool FontUnderline() const;
    void setFontUnderline(bool on);

    double CurrentX() const;
    void setCurrentX(double twips);
    double CurrentY() const;
    void setCurrentY(double twips);

    // Prints the text at CurrentX/CurrentY in the printer's font; CR, LF or CR LF start a new
    // line at the left edge. Afterwards CurrentX is 0 and CurrentY the next line's top. A line
    // that would run past the bottom of the printable area goes onto a new page.
    void Print(const QString &text = {});
    // A line from (x1, y1) to (x2, y2).
    void Line(double x1, double y1, double x2, double y2, const QColor &color = Qt::black);
    // The picture at (x, y); a negative width or height is the picture's own size (15 twips a
    // pixel, as on the screen).
    void PaintPicture(const QImage &picture, double x, double y, double width = -1,
                      double height = -1);
    // The rich text with its formats, its top-left corner at (x, y), its lines broken at the
    // right edge of the printable area; CurrentY is then the bottom of the text.
    void PrintDocument(const QTextDocument &document, double x, double y);
    // The page being printed, 1 for the first; 0 while no job is open.
    int Page() const;
    void NewPage();
    // Ends the job: the printer prints it (the PDF file is written).
    void EndDoc();
    // Throws the job away: nothing is printed, no PDF file is written.
    void KillDoc();

    // For the platform's own page output (reports): a painter of the open page whose unit is
    // one twip, with the origin at the paper's top-left corner. Opens the job if needed.
    QPainter &paperPainter();

private:
    struct Impl;
    struct Unset
    {
    };
    explicit Printer(Unset);
    std::unique_ptr<Impl> d;
};

} // namespace printing
