/*
 * Keeps one print job around a single QPainter whose unit is a twip. The first output opens the
 * job on a QPrinter or on a QPdfWriter that writes through a QSaveFile; later output draws on the
 * same painter until the job is kept or thrown away. Whether the painter is active is the only
 * record that a job is open, so its order of begin and end matters. Test printers sit in a
 * process-wide map from name to PDF path, which is asked before a name is treated as a real
 * printer.
 */
#include "platform/printing/printer.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QTextDocument>

namespace printing {

namespace {

constexpr double twipsPerInch = 1440.0;
constexpr double twipsPerPoint = 20.0;
constexpr double twipsPerPixel = 15.0;
// A4 is 210 mm wide: 210 * 1440 / 25.4 gives about 11905.5 twips.
constexpr double twipsPerMillimetre = twipsPerInch / 25.4;

// Test printers: device name -> PDF file.
QMap<QString, QString> &testPrinters()
{
    // Built on first use, so registering a test printer does not depend on the order of static
    // initialisation.
    static QMap<QString, QString> printers;
    return printers;
}

QString pdfFileOf(const QString &deviceName)
{
    // An unknown name gives an empty string, which the callers read as "a real printer".
    return testPrinters().value(deviceName);
}

} // namespace

PrintError::PrintError(const QString &text)
    : std::runtime_error(text.toStdString())
    , description(text)
{ }

QStringList installedPrinters()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    // A test printer named like a real one is listed once, at the real one's place; its output
    // still goes to the PDF file.
    for (auto it = testPrinters().cbegin(); it != testPrinters().cend(); ++it)
        if (!names.contains(it.key()))
            names << it.key();
    return names;
}

QString defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

bool isInstalled(const QString &deviceName)
{
    return !deviceName.isEmpty() && installedPrinters().contains(deviceName, Qt::CaseSensitive);
}

bool setUpPrinter(QPrinter &printer, const QString &deviceName)
{
    if (deviceName.isEmpty())
        return true;
    // Checked before any setter runs, which is what leaves the QPrinter unchanged on failure.
    if (!isInstalled(deviceName))
        return false;
    const QString pdf = pdfFileOf(deviceName);
    if (!pdf.isEmpty()) {
        // Set outright, so that a path without the suffix .pdf gives a PDF as well.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    }
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(deviceName);
    return true;
}

void printText(const QTextDocument &text, QPrinter &printer)
{
    if (printer.pageLayout().margins(QPageLayout::Millimeter).isNull())
        printer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    // Paint device and page size are set on a copy; the caller's document keeps its own layout.
    std::unique_ptr<QTextDocument> seiten(text.clone());
    seiten->documentLayout()->setPaintDevice(&printer);
    // Counted in the dots of the device the copy is laid out on. With a page size set,
    // QTextDocument::print takes the text as already paged.
    seiten->setPageSize(QSizeF(printer.pageLayout().paintRectPixels(printer.resolution()).size()));
    seiten->print(&printer);
}

PdfTestPrinter::PdfTestPrinter(const QString &deviceName, const QString &pdfPath)
    : deviceName_(deviceName)
{
    // Keyed by name alone: registering a name again replaces its path.
    testPrinters().insert(deviceName, pdfPath);
}

PdfTestPrinter::~PdfTestPrinter()
{
    // A Printer constructed earlier holds its own copy of the path and goes on writing there.
    testPrinters().remove(deviceName_);
}

// Once a Printer is constructed, either pdfPath is set or printer is, and begin() picks the device
// by that. The settings (page, font, size) outlive a job; finish() clears the position and the
// page number.
struct Printer::Impl
{
    QString deviceName;
    QString pdfPath; // set: the job is written to this PDF file
    std::unique_ptr<QPrinter> printer; // a real printer
    // Reaches the device only in begin(), so a change takes effect with the next job.
    QPageLayout page {QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()};

    // The open job.
    std::unique_ptr<QSaveFile> file;
    // Stands between file and painter because members are destroyed in reverse order: the painter
    // goes before its device, the writer before the file it writes to.
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    int pageNumber = 0;

    // Carries family and style only; the size is kept in fontPoints and joined to it in
    // scaledFont().
    QFont font {QStringLiteral("Arial")};
    double fontPoints = 10;
    double currentX = 0;
    double currentY = 0;

    // The printer's unprintable edges, in points.
    QMarginsF minimumMarginsPoints() const
    {
        // Needs a real printer, so callers test the pointer first. The units are changed on a copy
        // of the layout.
        QPageLayout layout = printer->pageLayout();
        layout.setUnits(QPageLayout::Point);
        return layout.minimumMargins();
    }

    // Where the printable area begins on the paper, in twips.
    QPointF printableOrigin() const
    {
        if (!printer)
            return {};
        // An unprintable edge of 12 points at the left puts the origin at 12 * 20 = 240 twips.
        const QMarginsF m = minimumMarginsPoints();
        return {m.left() * twipsPerPoint, m.top() * twipsPerPoint};
    }

    QSizeF paperTwips() const
    {
        // Millimetres: whole points would make A4 11900 twips wide instead of 11906.
        return page.fullRect(QPageLayout::Millimeter).size() * twipsPerMillimetre;
    }

    QSizeF printableTwips() const
    {
        if (!printer)
            return paperTwips();
        // With edges of 12 points left and right, A4 keeps 11905.5 - 2 * 240 = 11425.5 twips of
        // width.
        const QMarginsF m = minimumMarginsPoints() * twipsPerPoint;
        return paperTwips().shrunkBy(m);
    }

    QFont scaledFont() const
    {
        // 10 points become a pixel size of 200. The lower bound of 1 is there because a tiny size
        // would round to 0, which setPixelSize does not accept.
        QFont f = font;
        // The painter's unit is a twip, so the size is given in twips.
        f.setPixelSize(qMax(1, qRound(fontPoints * twipsPerPoint)));
        return f;
    }

    bool open() const { return painter.isActive(); }

    // A job still open is thrown away, also when a Printer is assigned over.
    ~Impl() { finish(false); }

    // Does nothing while a job is open, so each output method can call it first. When it throws,
    // no job is open and the next output tries again.
    void begin()
    {
        if (open())
            return;
        QPagedPaintDevice *device = nullptr;
        if (!pdfPath.isEmpty()) {
            // QSaveFile writes to a temporary file and replaces the target only on commit, so a
            // job thrown away leaves an existing file as it was.
            file = std::make_unique<QSaveFile>(pdfPath);
            if (!file->open(QIODevice::WriteOnly)) {
                const QString reason = file->errorString();
                file.reset();
                throw PrintError(QStringLiteral("Die Datei ") + pdfPath
                                 + QStringLiteral(" kann nicht geschrieben werden: ") + reason);
            }
            writer = std::make_unique<QPdfWriter>(file.get());
            // Must precede painter.begin(), which starts the first page with this layout.
            writer->setPageLayout(page);
            writer->setCreator(QStringLiteral("vexa"));
            device = writer.get();
        } else {
            printer->setPageLayout(page);
            // Puts the device's origin at the paper's corner; the drawing methods therefore add
            // printableOrigin() themselves.
            printer->setFullPage(true);
            device = printer.get();
        }
        if (!painter.begin(device)) {
            // The writer goes first because it still points at the file.
            writer.reset();
            file.reset();
            throw PrintError(QStringLiteral("Der Drucker \"") + deviceName
                             + QStringLiteral("\" kann nicht drucken."));
        }
        // At 600 dpi the factor is 600 / 1440, so 1440 twips cover 600 dots, one inch.
        painter.scale(device->logicalDpiX() / twipsPerInch, device->logicalDpiY() / twipsPerInch);
        pageNumber = 1;
    }

    void newPage()
    {
        begin();
        // The cast holds because begin() only ever gives the painter a QPdfWriter or a QPrinter.
        auto *device = static_cast<QPagedPaintDevice *>(painter.device());
        if (!device->newPage())
            throw PrintError(QStringLiteral("Der Drucker \"") + deviceName
                             + QStringLiteral("\" kann keine neue Seite beginnen."));
        ++pageNumber;
        currentX = currentY = 0;
    }

    void finish(bool keep)
    {
        if (!open())
            return;
        // Must come before painter.end(), which would hand the job over to be printed.
        if (!keep && printer)
            printer->abort();
        painter.end();
        pageNumber = 0;
        currentX = currentY = 0;
        writer.reset();
        if (file) {
            // Taken out of the member first: if the commit fails and throws, the Printer is
            // already back in its state without a job. The destructor passes false and so never
            // reaches that throw.
            std::unique_ptr<QSaveFile> done = std::move(file);
            if (!keep)
                done->cancelWriting();
            else if (!done->commit())
                throw PrintError(QStringLiteral("Die Datei ") + pdfPath
                                 + QStringLiteral(" kann nicht geschrieben werden: ")
                                 + done->errorString());
        }
    }
};

Printer::Printer(Unset)
    : d(std::make_unique<Impl>())
{ }

Printer::Printer(const QString &deviceName)
    : Printer(Unset())
{
    QString name = deviceName.isEmpty() ? defaultPrinterName() : deviceName;
    if (name.isEmpty())
        throw PrintError(QStringLiteral("Es ist kein Drucker eingerichtet."));
    if (!isInstalled(name))
        throw PrintError(QStringLiteral("Der Drucker \"") + name
                         + QStringLiteral("\" ist nicht eingerichtet."));
    d->deviceName = name;
    d->pdfPath = pdfFileOf(name);
    if (d->pdfPath.isEmpty()) {
        d->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        d->printer->setPrinterName(name);
        d->page = d->printer->pageLayout();
        d->page.setMargins(QMarginsF());
    }
}

// The path is not opened here; one that cannot be written shows as a PrintError at the first
// output.
Printer Printer::pdfFile(const QString &path)
{
    Printer p {Unset()};
    p.d->deviceName = QFileInfo(path).fileName();
    p.d->pdfPath = path;
    return p;
}

// Defined here, where Impl is complete, as unique_ptr needs for deleting it.
Printer::~Printer() = default;

Printer::Printer(Printer &&) noexcept = default;
Printer &Printer::operator=(Printer &&) noexcept = default;

QString Printer::DeviceName() const
{
    return d->deviceName;
}

int Printer::Orientation() const
{
    return d->page.orientation() == QPageLayout::Landscape ? vbPRORLandscape : vbPRORPortrait;
}

void Printer::setOrientation(int orientation)
{
    // The open job's device already has its page layout.
    if (d->open())
        throw PrintError(QStringLiteral("Die Ausrichtung kann während des Druckens nicht "
                                        "geändert werden."));
    d->page.setOrientation(orientation == vbPRORLandscape ? QPageLayout::Landscape
                                                          : QPageLayout::Portrait);
}

double Printer::PaperWidth() const
{
    return d->paperTwips().width();
}

double Printer::PaperHeight() const
{
    return d->paperTwips().height();
}

double Printer::ScaleWidth() const
{
    return d->printableTwips().width();
}

double Printer::ScaleHeight() const
{
    return d->printableTwips().height();
}

QString Printer::FontName() const
{
    return d->font.family();
}

void Printer::setFontName(const QString &name)
{
    d->font.setFamily(name);
}

double Printer::FontSize() const
{
    return d->fontPoints;
}

void Printer::setFontSize(double points)
{
    // Zero and negative sizes are ignored and the previous size stays.
    if (points > 0)
        d->fontPoints = points;
}

bool Printer::FontBold() const
{
    return d->font.bold();
}

void Printer::setFontBold(bool on)
{
    d->font.setBold(on);
}

bool Printer::FontItalic() const
{
    return d->font.italic();
}

void Printer::setFontItalic(bool on)
{
    d->font.setItalic(on);
}

bool Printer::FontUnderline() const
{
    return d->font.underline();
}

void Printer::setFontUnderline(bool on)
{
    d->font.setUnderline(on);
}

double Printer::CurrentX() const
{
    return d->currentX;
}

void Printer::setCurrentX(double twips)
{
    // Opens no job; a position set before the first output is kept by begin().
    d->currentX = twips;
}

double Printer::CurrentY() const
{
    return d->currentY;
}

void Printer::setCurrentY(double twips)
{
    d->currentY = twips;
}

void Printer::Print(const QString &text)
{
    // Has to come first: the metrics below need the painter's device.
    d->begin();
    QString lines = text;
    // CR LF is replaced first, otherwise it would count as two breaks. An empty text still splits
    // into one empty line and so moves down by one line.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), '\n');
    const QFont font = d->scaledFont();
    const QFontMetricsF metrics(font, d->painter.device());
    const QPointF origin = d->printableOrigin();
    for (const QString &line : lines.split(QLatin1Char('\n'))) {
        // The test for currentY > 0 keeps a line taller than the page from leaving an empty page
        // before it.
        if (d->currentY > 0 && d->currentY + metrics.height() > ScaleHeight())
            d->newPage();
        d->painter.setFont(font);
        d->painter.setPen(Qt::black);
        // drawText places the baseline, so the ascent is added to make CurrentY the top of the
        // line.
        d->painter.drawText(
            QPointF(origin.x() + d->currentX, origin.y() + d->currentY + metrics.ascent()), line);
        d->currentX = 0;
        d->currentY += metrics.height();
    }
}

void Printer::Line(double x1, double y1, double x2, double y2, const QColor &color)
{
    d->begin();
    const QPointF origin = d->printableOrigin();
    d->painter.setPen(QPen(color, twipsPerPixel));
    d->painter.drawLine(QPointF(x1, y1) + origin, QPointF(x2, y2) + origin);
    d->currentX = x2;
    d->currentY = y2;
}

void Printer::PaintPicture(const QImage &picture, double x, double y, double width, double height)
{
    d->begin();
    // Tested after begin(), so even a null picture opens the job.
    if (picture.isNull())
        return;
    // Each side is decided by itself: 200 pixels with a negative width become 3000 twips, whatever
    // the height is.
    const double w = width < 0 ? picture.width() * twipsPerPixel : width;
    const double h = height < 0 ? picture.height() * twipsPerPixel : height;
    d->painter.drawImage(QRectF(QPointF(x, y) + d->printableOrigin(), QSizeF(w, h)), picture);
}

void Printer::PrintDocument(const QTextDocument &document, double x, double y)
{
    d->begin();
    // Laid out on a device of 1440 dots per inch, the document's units are twips, the painter's.
    QImage twipsgeraet(1, 1, QImage::Format_RGB32);
    // 1440 / 0.0254 rounds to 56693 dots per metre.
    const int punkte_pro_meter = qRound(1440 / 0.0254);
    twipsgeraet.setDotsPerMeterX(punkte_pro_meter);
    twipsgeraet.setDotsPerMeterY(punkte_pro_meter);
    std::unique_ptr<QTextDocument> kopie(document.clone());
    kopie->documentLayout()->setPaintDevice(&twipsgeraet);
    kopie->setDocumentMargin(0);
    // At least 1, since a negative text width would switch line breaking off when x lies beyond
    // the right edge.
    kopie->setTextWidth(qMax(1.0, ScaleWidth() - x));
    // Without save and restore the shift would move all later output too.
    d->painter.save();
    d->painter.translate(QPointF(x, y) + d->printableOrigin());
    // Draws the whole text on the current page; nothing here starts another one.
    kopie->drawContents(&d->painter);
    d->painter.restore();
    d->currentX = 0;
    d->currentY = y + kopie->size().height();
}

int Printer::Page() const
{
    return d->pageNumber;
}

// With no job open this leaves page 1 blank and goes on with page 2.
void Printer::NewPage()
{
    if (!d->open())
        d->begin();
    d->newPage();
}

void Printer::EndDoc()
{
    d->finish(true);
}

void Printer::KillDoc()
{
    d->finish(false);
}

QPainter &Printer::paperPainter()
{
    // The painter is usable only until the job ends, and drawing through it does not move CurrentX
    // or CurrentY.
    d->begin();
    return d->painter;
}

} // namespace printing
