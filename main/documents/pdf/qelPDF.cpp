/*
 * Writes a PDF file object by object while the pages are being drawn. Settings, target file and
 * document texts come first; PDFBeginDoc writes the head and opens the first page, drawing calls
 * collect into pageContent_, and PDFNewPage closes one content stream and opens the next.
 * PDFEndDoc adds fonts, images, page objects, outline, catalog and the cross-reference table, then
 * commits the file. Everything goes through schreiben, whose byte count supplies the object
 * offsets, and objects refer to each other by numbers computed in advance, so the order of writing
 * is part of the format.
 */
#include "main/documents/pdf/qelPDF.h"

#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/documents/pdf/jpeg_kopf.h"
#include "main/documents/pdf/pdf_format.h"
#include "main/schema/programmversion.h"
#include "platform/forms/dialogs.h"
#include "platform/ini/ini.h"
#include "platform/text/cp1252.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace pdf {

namespace {

const QString crlf = QStringLiteral("\r\n");

QString titel(const char *thema)
{
    return QString::fromUtf8(thema) + QStringLiteral("qelPDF 1.0");
}

void fehlerbox(const QString &text, const char *thema)
{
    forms::MsgBox(text, forms::vbCritical, titel(thema));
}

// One output line in Windows-1252, the code page that the fonts' WinAnsiEncoding expects.
QByteArray zeile(const QString &z)
{
    return text::toCp1252(z) + "\r\n";
}

QByteArray zahl(qint64 n)
{
    return QByteArray::number(n);
}

} // namespace

// A new object has all defaults and the font list at once, but no target file and no open
// document.
qelPDF::qelPDF()
{
    PDFInit();
}

qelPDF::~qelPDF() = default;

// --- settings -----------------------------------------------------------------------------

void qelPDF::PDFPathConfiguration(const QString &ordner)
{
    // Changes where widths are read from, not the list of font names, which PDFLoadAfm builds. The
    // cache is keyed by font name alone, so widths from the former folder have to go.
    afmFolder_ = ordner;
    breitenCache_.clear();
}

void qelPDF::PDFSetViewerPreferences(long ziffern)
{
    // Each decimal digit is a switch, and their order does not matter: 136 hides the toolbar (1)
    // and the window controls (3) and shows the document title (6). PDFEndDoc evaluates the
    // digits.
    viewerPreferences_ = ziffern;
    viewerPreferencesSet_ = true;
}

void qelPDF::PDFWatermark(const QString &text)
{
    // Nothing is drawn yet: the text is put on a page when that page ends, so a call while a page
    // is open still covers that page and the ones after it.
    watermarkText_ = text;
    watermarkSet_ = true;
}

void qelPDF::PDFSetZoomMode(long modus)
{
    // 0 fits the page, 1 fits the width, 2 is full size; another value is a percentage, so 150
    // becomes the factor 1.50 in the catalog.
    zoomMode_ = modus;
}

void qelPDF::PDFSetLayoutMode(long modus)
{
    // 3 is accepted too and makes PDFEndDoc leave out the /PageLayout entry.
    if (modus < 0 || modus > 3) {
        fehlerbox(QStringLiteral("Layout incorrect : ") + QString::number(modus)
                      + QStringLiteral(".") + crlf
                      + QStringLiteral("Layout will be set to simple single page."),
                  "Layout Mode - ");
        modus = 0;
    }
    layoutMode_ = modus;
}

// scaleFactor_ is the number of points per unit, about 2.83 for millimetres and 28.35 for
// centimetres. Coordinates already drawn keep the factor they were written with.
void qelPDF::PDFSetUnit(long einheit)
{
    switch (einheit) {
    case 0:
        scaleFactor_ = 1;
        break;
    case 1:
        scaleFactor_ = 72.0 / 25.4;
        break;
    case 2:
        scaleFactor_ = 72.0 / 2.54;
        break;
    default:
        fehlerbox(QStringLiteral("Incorrect Unit of Measure : ") + QString::number(einheit)
                      + QStringLiteral(".") + crlf + QStringLiteral("Using centimeter "),
                  "Error in measurement unit - ");
        scaleFactor_ = 72.0 / 2.54;
    }
}

// Exact comparison of doubles works here because PDFSetUnit and PDFInit assign the very same
// expressions. A factor computed in another way would give an empty string.
QString qelPDF::PDFGetUnit() const
{
    if (scaleFactor_ == 1)
        return QStringLiteral("pt");
    if (scaleFactor_ == 72.0 / 25.4)
        return QStringLiteral("mm");
    if (scaleFactor_ == 72.0 / 2.54)
        return QStringLiteral("cm");
    return {};
}

// Afterwards the entry at pageIndex_ - 1 exists in all three lists, which the setters rely on when
// they index without a check. A new page inherits the format of the page before; the first one is
// A4 portrait in points.
void qelPDF::seitenformatWachsen()
{
    while (pageWidths_.size() < pageIndex_) {
        pageWidths_.append(pageWidths_.isEmpty() ? 595.28 : pageWidths_.last());
        pageHeights_.append(pageHeights_.isEmpty() ? 841.89 : pageHeights_.last());
        pageOrientations_.append(pageOrientations_.isEmpty() ? QStringLiteral("p")
                                                             : pageOrientations_.last());
    }
}

// Rounds the size to whole points first, so A4 in landscape becomes 842 x 595. Code 0 swaps the
// sizes found there, so PDFFormatPage has to come before it; called afterwards it would put the
// unswapped size back.
void qelPDF::PDFOrientation(long code)
{
    seitenformatWachsen();
    const qsizetype i = pageIndex_ - 1;
    pageWidths_[i] = cint(pageWidths_[i]);
    pageHeights_[i] = cint(pageHeights_[i]);
    if (code == 0) {
        pageOrientations_[i] = QStringLiteral("l");
        std::swap(pageWidths_[i], pageHeights_[i]);
        return;
    }
    if (code != 1)
        fehlerbox(QStringLiteral("Orientation set incorrectly: ") + QString::number(code)
                      + QStringLiteral(".") + crlf + QStringLiteral("Orientation set to portrait."),
                  "Error in orientation - ");
    pageOrientations_[i] = QStringLiteral("p");
}

QString qelPDF::orientation() const
{
    return pageOrientations_.value(pageIndex_ - 1, QStringLiteral("p"));
}

// Takes a whole number from 0 to 4 for a fixed portrait size, or a list of exactly two
// floating-point values, width and height in points. A list of integers is refused, {612.0, 792.0}
// is taken; a refused value brings a message and A4.
void qelPDF::PDFFormatPage(const QVariant &format)
{
    seitenformatWachsen();
    const qsizetype i = pageIndex_ - 1;
    double w = 595.28, h = 841.89;
    const int typ = format.typeId();
    if (typ == QMetaType::Int || typ == QMetaType::Long || typ == QMetaType::LongLong) {
        switch (format.toLongLong()) {
        case 0:
            break;
        case 1:
            w = 841.89, h = 1190.55;
            break;
        case 2:
            w = 420.94, h = 595.28;
            break;
        case 3:
            w = 612, h = 792;
            break;
        case 4:
            w = 612, h = 1008;
            break;
        default:
            fehlerbox(QStringLiteral("Format page set incorrectly : ") + format.toString()
                          + QStringLiteral(".") + crlf + QStringLiteral("Format page set to A4."),
                      "Format Page - ");
        }
    } else {
        bool ok = typ != QMetaType::QString && typ != QMetaType::QByteArray
            && format.canConvert<QVariantList>();
        const QVariantList liste = ok ? format.toList() : QVariantList();
        ok = ok && liste.size() == 2;
        for (const QVariant &v : liste) {
            const int t = v.typeId();
            ok = ok && (t == QMetaType::Double || t == QMetaType::Float);
        }
        if (ok) {
            w = liste[0].toDouble();
            h = liste[1].toDouble();
        } else {
            fehlerbox(QStringLiteral("Format page set incorrectly : ") + format.toString()
                          + QStringLiteral(".") + crlf + QStringLiteral("Format page set to A4"),
                      "Format Page - ");
        }
    }
    pageWidths_[i] = w;
    pageHeights_[i] = h;
}

// Has to come before PDFBeginDoc: blocks written without a stream are counted but go nowhere.
// QSaveFile writes beside the target and replaces it on commit, so an existing document survives
// until PDFEndDoc succeeds. When opening fails no stream is left, and PDFEndDoc reports that.
void qelPDF::PDFFileName(const QString &pfad)
{
    fileName_ = pfad;
    // An empty path clears the name and leaves a stream opened earlier as it is.
    if (pfad.isEmpty())
        return;
    outputPath_ = pfad;
    outputStream_.reset();
    auto datei = std::make_unique<QSaveFile>(outputPath_);
    if (datei->open(QIODevice::WriteOnly)) {
        outputStream_ = std::move(datei);
        return;
    }
    const QFileInfo ziel(outputPath_);
    const QFileInfo ordner(ziel.absolutePath());
    // Finds the likely cause afterwards from the state of folder and file, most specific last; 75
    // stays when neither check explains the failure.
    int nummer = 75; // path/file access error
    if (!ordner.isDir())
        nummer = 76; // path not found
    else if ((ziel.exists() && !ziel.isWritable()) || !ordner.isWritable())
        nummer = 70; // permission denied
    Public::fehler_protokollieren(nummer,
                                  QStringLiteral("PDF-Datei kann nicht angelegt werden: ")
                                      + outputPath_ + QStringLiteral(" (") + datei->errorString()
                                      + QStringLiteral(")"),
                                  QStringLiteral("qelPDF - PDFFileName"));
    if (nummer == 70)
        forms::MsgBox(QStringLiteral("Fehler bei der Erstellung des PDF Dokument. Eventuell ist "
                                     "das Dokument bereits geöffnet oder es wurde der Beleg zu "
                                     "oft und zu schnell hintereinander erneut erzeugt."),
                      forms::vbExclamation, QStringLiteral("PDF speichern - Fehler"));
    forms::MsgBox(QStringLiteral("Fehler ") + QString::number(nummer)
                      + QStringLiteral(" beim speichern des PDF. Eventuell keine Zugriffsrechte "
                                       "oder Datenträger nicht verfügbar"),
                  forms::vbInformation, QString());
}

void qelPDF::PDFPageHeight(double punkte)
{
    seitenformatWachsen();
    pageHeights_[pageIndex_ - 1] = punkte;
}

// A page without an entry of its own has the size of the last known page; 0 is returned when there
// is none at all.
double qelPDF::PDFGetPageHeight() const
{
    return pageHeights_.value(pageIndex_ - 1, pageHeights_.isEmpty() ? 0 : pageHeights_.last());
}

void qelPDF::PDFPageWidth(double punkte)
{
    seitenformatWachsen();
    pageWidths_[pageIndex_ - 1] = punkte;
}

double qelPDF::PDFGetPageWidth() const
{
    return pageWidths_.value(pageIndex_ - 1, pageWidths_.isEmpty() ? 0 : pageWidths_.last());
}

double qelPDF::hoehe() const
{
    return PDFGetPageHeight();
}

// Margins are whole units: cint rounds halves to the even number, so 2.5 becomes 2 and 3.5 becomes
// 4.
void qelPDF::PDFSetLeftMargin(double v)
{
    leftMargin_ = static_cast<qint16>(cint(v));
}

void qelPDF::PDFSetRightMargin(double v)
{
    rightMargin_ = static_cast<qint16>(cint(v));
}

void qelPDF::PDFSetTopMargin(double v)
{
    topMargin_ = static_cast<qint16>(cint(v));
}

void qelPDF::PDFSetBottomMargin(double v)
{
    bottomMargin_ = static_cast<qint16>(cint(v));
}

void qelPDF::PDFSetCellMargin(double v)
{
    cellMargin_ = static_cast<qint16>(cint(v));
}

// -1 stands for "like the opposite side": right takes the left margin, bottom the top one.
void qelPDF::PDFSetMargins(int links, int oben, int rechts, int unten)
{
    leftMargin_ = links;
    topMargin_ = oben;
    rightMargin_ = rechts == -1 ? links : rechts;
    bottomMargin_ = unten == -1 ? oben : unten;
}

int qelPDF::PDFGetX() const
{
    return static_cast<int>(cint(currentX_));
}

int qelPDF::PDFGetY() const
{
    return static_cast<int>(cint(currentY_));
}

// --- fonts --------------------------------------------------------------------------------

void qelPDF::PDFLoadAfm(const QString &ordner)
{
    // A folder that is missing or holds no metric file leaves the former list, folder and cache in
    // place.
    const QDir dir(ordner);
    if (ordner.isEmpty() || !dir.exists())
        return;
    QStringList namen;
    for (const QString &datei : dir.entryList(QDir::Files, QDir::Name)) {
        if (datei.endsWith(QLatin1String(".afm"), Qt::CaseInsensitive))
            namen.append(datei.left(datei.size() - 4));
    }
    if (namen.isEmpty())
        return;
    // The list is sorted by name, and the place in it is the font's number: fontResource and the
    // font objects of PDFEndDoc both count by it. Loading another set of fonts while a document is
    // open would make numbers already drawn point to other fonts.
    afmFontNames_ = namen;
    afmFolder_ = ordner;
    breitenCache_.clear();
}

void qelPDF::schriftFehlt(const QString &pfad)
{
    const QChar cr(QLatin1Char('\r'));
    forms::MsgBox(QStringLiteral("Die benötigte PDF Schriftart wurde nicht gefunden. Diese muss "
                                 "manuell in das Programmverzeichnis oder direkt in den PDF Font "
                                 "Ordner kopiert werden:")
                      + cr + cr + pfad + cr + QStringLiteral("oder nach: ") + cr
                      + ini::programFolder() + cr + cr
                      + QStringLiteral("und starten anschließend die Anwendung neu."),
                  forms::vbExclamation, QStringLiteral("Schriftart nicht gefunden"));
}

// Reads a metric file on first use and answers from the cache afterwards. A missing file is not
// remembered, so each further request tries again and shows the message again. The pointer lies
// inside the cache and is to be used before the cache changes.
const Zeichenbreiten *qelPDF::breitenVon(const QString &schrift)
{
    const auto gefunden = breitenCache_.constFind(schrift);
    if (gefunden != breitenCache_.constEnd())
        return &gefunden.value();
    const QString pfad = afmFolder_ + QLatin1Char('/') + schrift + QStringLiteral(".afm");
    QFile datei(pfad);
    if (schrift.isEmpty() || !datei.open(QIODevice::ReadOnly)) {
        schriftFehlt(pfad);
        return nullptr;
    }
    return &breitenCache_.insert(schrift, afm_breiten(datei.readAll())).value();
}

// The result is in points, not in the unit of PDFSetUnit; an empty font name means the current
// font. 0 can also mean that the metric file was not found.
double qelPDF::PDFGetStringWidth(const QString &text, const QString &schrift, int groesse)
{
    const Zeichenbreiten *b = breitenVon(schrift.isEmpty() ? fontName_ : schrift);
    return b ? textbreite(*b, text, groesse) : 0;
}

int qelPDF::fontResource() const
{
    // Without a chosen font the first one is taken. Otherwise the number is the place in the list
    // counted from 1; a name that is not listed gives 0.
    if (fontName_.isEmpty())
        return 1;
    return static_cast<int>(afmFontNames_.indexOf(fontName_)) + 1;
}

// --- images -------------------------------------------------------------------------------

bool qelPDF::dateinameGeeignet(const QString &pfad) const
{
    // A path without a dot is passed over in silence, another ending brings the message. The
    // endings are compared with case, so "logo.JPG" counts as unsupported.
    if (!pfad.contains(QLatin1Char('.')))
        return false;
    if (pfad.endsWith(QLatin1String("jpg")) || pfad.endsWith(QLatin1String("jpeg")))
        return true;
    forms::MsgBox(QStringLiteral("Image format not supported.") + crlf
                      + QStringLiteral("Only JPEG images are supported.") + crlf
                      + QStringLiteral("Impossible to include image in PDF file."),
                  forms::vbCritical, titel("Image File - "));
    return false;
}

// Reads the whole file, because its bytes are later copied unchanged into the PDF. A message
// appears for a wrong density unit alone; a file that cannot be opened or used gives just false.
// `bild` may be null when only the check is wanted.
bool qelPDF::bildLesen(const QString &pfad, Bild *bild)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    QByteArray daten = datei.readAll();
    const JpegKopf kopf = jpeg_kopf_lesen(daten);
    if (kopf.befund == JpegKopf::Befund::Aufloesung) {
        forms::MsgBox(QStringLiteral("Invalid image resolution")
                          + QString::number(kopf.dichte_einheit)
                          + QStringLiteral("Valid resolution is: 0, 1, 2.") + crlf
                          + QStringLiteral("Cannot add image to PDF file."),
                      forms::vbCritical, titel("File Image - "));
        return false;
    }
    if (!kopf.ok())
        return false;
    if (bild) {
        bild->breite = kopf.breite;
        bild->hoehe = kopf.hoehe;
        bild->farbraum = kopf.farbraum;
        bild->bits = kopf.bits_pro_komponente;
        bild->cmyk_invertiert = kopf.cmyk_invertiert();
        // Moved last, after the header has been read from the same bytes.
        bild->daten = std::move(daten);
    }
    return true;
}

// Width in pixels, not in document units; 0 when the picture cannot be used.
double qelPDF::PDFImageWidth(const QString &pfad)
{
    Bild b;
    return dateinameGeeignet(pfad) && bildLesen(pfad, &b) ? b.breite : 0;
}

double qelPDF::PDFImageHeight(const QString &pfad)
{
    Bild b;
    return dateinameGeeignet(pfad) && bildLesen(pfad, &b) ? b.hoehe : 0;
}

void qelPDF::PDFImage(const QString &pfad, double x, double y, double w, double h,
                      const QString &link)
{
    Bild b;
    if (!dateinameGeeignet(pfad) || !bildLesen(pfad, &b))
        return;
    // Without a size one pixel becomes one point, whatever the unit: 300 pixels are 300 / 28.35 =
    // 10.58 cm.
    if (w == 0 && h == 0) {
        w = b.breite / scaleFactor_;
        h = b.hoehe / scaleFactor_;
    }
    // One missing side follows from the picture's proportions: 400 x 200 pixels with w = 10 and h
    // = 0 give h = 200 * 10 / 400 = 5.
    if (w == 0)
        w = b.breite * h / b.hoehe;
    if (h == 0)
        h = b.hoehe * w / b.breite;
    // From here on `b` is emptied, so the sizes had to be computed before. The new count is the
    // picture's number, and PDFEndDoc names the image objects by the same count. The same file
    // placed twice is stored twice.
    images_.append(std::move(b));
    const qsizetype j = images_.size();
    const double k = scaleFactor_;
    // q and Q save and restore the graphics state; without them the scaling matrix would also
    // apply to what is drawn next.
    appendLine(QByteArray("q"));
    // PDF measures from the lower left corner, callers from the top, so the lower edge is turned
    // over: on A4 in centimetres, y = 2 and h = 3 give 841.89 - 5 * 28.346 = 700.16 points.
    appendLine(formatNumber(w * k, 2) + QStringLiteral(" 0 0 ") + formatNumber(h * k, 2)
               + QLatin1Char(' ') + formatNumber(x * k, 2) + QLatin1Char(' ')
               + formatNumber(hoehe() - (y + h) * k, 2) + QStringLiteral(" cm /ImgJPEG")
               + QString::number(j) + QStringLiteral(" Do Q"));
    imageWidth_ = w;
    imageHeight_ = h;
    attachLink(link, QStringLiteral("IMAGE"), x, y);
    currentX_ = x + w;
    currentY_ = y + h;
}

// --- document -----------------------------------------------------------------------------

void qelPDF::PDFInit()
{
    // A folder set earlier is kept; the program folder is the fallback.
    if (afmFolder_.isEmpty())
        afmFolder_ = ini::programFolder();
    PDFLoadAfm(afmFolder_);
    scaleFactor_ = 72.0 / 2.54;
    // 28.346 / 28.35 rounds to 1, a margin of one centimetre. The cell margin is a tenth of that
    // in points: 2.83, rounded to 3.
    const int m = static_cast<int>(cint(scaleFactor_ / 28.35));
    PDFSetMargins(m, m, -1, -1);
    cellMargin_ = static_cast<int>(cint(m / 10.0 * scaleFactor_));
    currentX_ = leftMargin_;
    currentY_ = topMargin_;
    lineWidth_ = 0.567;
    pageIndex_ = 1;
    pageWidths_ = {595.28};
    pageHeights_ = {841.89};
    pageOrientations_ = {QStringLiteral("p")};
    linkCount_ = 0;
    underline_ = italic_ = bold_ = false;
    fontCounter_ = 1;
    lineColorOp_ = QStringLiteral("0 G");
    drawColorOp_ = textColorOp_ = QStringLiteral("0 g");
    objectText_.clear();
    pageContent_.clear();
    pageLinks_.clear();
    bookmarks_.clear();
    const QString url = Datenbank_Update::Hersteller_URL;
    producer_ =
        url.isEmpty() ? QStringLiteral("Vexa Kontor") : QStringLiteral("Vexa Kontor von ") + url;
    // These texts go into the information object that PDFBeginDoc writes, so changes to them must
    // be made between this call and PDFBeginDoc.
    author_ = Hauptfenster::lbl_Mandant;
    creator_ = Hauptfenster::lbl_Mitarbeiter_Name;
    keywords_.clear();
    subject_.clear();
    title_.clear();
}

// Collects into the open page, not into the file: the stream is written as one block when the page
// closes.
void qelPDF::appendLine(const QString &z)
{
    pageContent_ += text::toCp1252(z);
    pageContent_ += "\r\n";
}

void qelPDF::appendLine(const QByteArray &z)
{
    pageContent_ += z;
    pageContent_ += "\r\n";
}

// The one place that writes and counts. The two bytes of the line end belong to the count:
// "%PDF-1.3" takes 8 + 2 bytes, so the first object starts at offset 10. Counting goes on without
// a stream or after an error, and a write error is kept in schreibfehler_ until PDFEndDoc reports
// it.
void qelPDF::schreiben(const QByteArray &block)
{
    if (outputStream_ && !schreibfehler_) {
        if (outputStream_->write(block) != block.size() || outputStream_->write("\r\n", 2) != 2)
            schreibfehler_ = true;
    }
    bytesWritten_ += block.size() + 2;
}

// The length is not known yet, so it is named as a reference to the next object number, which
// inhaltSchliessen fills. The offset is noted now although the block is written on closing; this
// holds as long as no other object is numbered or written in between.
void qelPDF::inhaltOeffnen()
{
    const int c = ++objectCount_;
    objectOffsets_.append(bytesWritten_);
    objectText_ = zahl(c) + " 0 obj\r\n<< /Length " + zahl(c + 1) + " 0 R\r\n >>\r\nstream\r\n";
}

void qelPDF::inhaltSchliessen()
{
    // Taken before the content is joined to the object text, so it covers the stream's bytes
    // alone, without the "endstream" line.
    const qint64 laenge = pageContent_.size();
    objectText_ += pageContent_;
    objectText_ += "endstream\r\nendobj\r\n";
    pageContent_.clear();
    schreiben(objectText_);
    objectText_.clear();
    // This has to become the number promised in inhaltOeffnen. With the information object as
    // number 1, page i thus has its content in object 2 * i and the length in 2 * i + 1.
    const int n = ++objectCount_;
    objectOffsets_.append(bytesWritten_);
    schreiben(zahl(n) + " 0 obj\r\n" + zahl(laenge) + "\r\nendobj\r\n");
}

// Starts numbering and byte count afresh. Page formats and the other settings are left alone, so
// they can be made beforehand.
void qelPDF::PDFBeginDoc()
{
    pageNumber_ = 1;
    images_.clear();
    objectCount_ = 0;
    bytesWritten_ = 0;
    objectOffsets_.clear();
    objectText_.clear();
    pageContent_.clear();
    pageLinks_ = {{}};
    watermarkGezeichnet_ = {false};
    begonnen_ = true;
    schreiben("%PDF-1.3");
    // Must be the first object, since the trailer names it as "1 0 R".
    const int info = ++objectCount_;
    objectOffsets_.append(bytesWritten_);
    const QString jetzt = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QByteArray o = zahl(info) + " 0 obj\r\n<<\r\n";
    o += zeile(QStringLiteral("/Producer (") + pdfString(producer_) + QLatin1Char(')'));
    o += zeile(QStringLiteral("/Author (") + pdfString(author_) + QLatin1Char(')'));
    o += zeile(QStringLiteral("/CreationDate (D:") + jetzt + QLatin1Char(')'));
    o += zeile(QStringLiteral("/Creator (") + pdfString(creator_) + QLatin1Char(')'));
    o += zeile(QStringLiteral("/Keywords (") + pdfString(keywords_) + QLatin1Char(')'));
    o += zeile(QStringLiteral("/Subject (") + pdfString(subject_) + QLatin1Char(')'));
    o += zeile(QStringLiteral("/Title (") + pdfString(title_) + QLatin1Char(')'));
    o += "/ModDate ()\r\n>>\r\nendobj\r\n";
    schreiben(o);
    inhaltOeffnen();
}

void qelPDF::watermarkAmSeitenende()
{
    const qsizetype i = pageNumber_ - 1;
    // Guards against a second watermark: both PDFEndPage and PDFNewPage come here for the same
    // page, and PDFEndDoc for the last one.
    if (!watermarkSet_ || i < 0 || i >= watermarkGezeichnet_.size() || watermarkGezeichnet_[i])
        return;
    watermarkGezeichnet_[i] = true;
    drawWatermark();
}

void qelPDF::PDFNewPage()
{
    currentX_ = leftMargin_;
    currentY_ = topMargin_;
    // Each page gets its watermark once, also the first one and those begun by a page break.
    watermarkAmSeitenende();
    // pageLinks_ and watermarkGezeichnet_ get one entry per page and must grow together with this
    // number, which is also the page count in PDFEndDoc.
    ++pageNumber_;
    linkCount_ = 0;
    pageLinks_.append(QList<Verweis>());
    watermarkGezeichnet_.append(false);
    // Closing before opening keeps the pairs of content and length objects in sequence.
    inhaltSchliessen();
    inhaltOeffnen();
}

// Moves on just the index that the format setters use, so the next page's size can be set before
// PDFNewPage. The content stream stays open until PDFNewPage or PDFEndDoc closes it.
void qelPDF::PDFEndPage()
{
    ++pageIndex_;
    seitenformatWachsen();
    watermarkAmSeitenende();
}

// `seite` counts from 1. Pages beyond the list take the last format; the list is never empty here,
// as PDFInit puts in one entry.
double qelPDF::seitenbreite(int seite) const
{
    return pageWidths_.value(seite - 1, pageWidths_.last());
}

double qelPDF::seitenhoehe(int seite) const
{
    return pageHeights_.value(seite - 1, pageHeights_.last());
}

void qelPDF::dateiVerwerfen()
{
    // Drops the unfinished output, so the file at the target path stays as it was.
    if (outputStream_)
        outputStream_->cancelWriting();
    outputStream_.reset();
}

// Returns false with the reason in fehler_ when no document is open, no font is loaded, or the
// file was not created or written. Once begun, a document is finished by this call whether it
// succeeds or not; another one needs PDFBeginDoc.
bool qelPDF::PDFEndDoc()
{
    fehler_.clear();
    if (!begonnen_) {
        fehler_ = QStringLiteral("PDFEndDoc ohne PDFBeginDoc");
        return false;
    }
    begonnen_ = false;
    watermarkAmSeitenende();
    inhaltSchliessen();
    const int n = pageNumber_;
    const int F = static_cast<int>(afmFontNames_.size());
    const int I = static_cast<int>(images_.size());
    if (F == 0) {
        fehler_ = QStringLiteral("Keine Schriftart im Font Ordner ") + afmFolder_;
    } else if (!outputStream_) {
        fehler_ = fileName_.isEmpty() ? QStringLiteral("Keine Zieldatei angegeben")
                                      : QStringLiteral("Zieldatei nicht angelegt: ") + fileName_;
    }
    if (!fehler_.isEmpty()) {
        // A file that could not be opened was already logged by PDFFileName.
        if (F == 0)
            Public::fehler_protokollieren(0, fehler_, QStringLiteral("qelPDF - PDFEndDoc"));
        dateiVerwerfen();
        return false;
    }

    // Notes the offset and hands out the next number, so it has to be called directly before the
    // object is written, with no other write in between.
    auto objekt = [this] {
        objectOffsets_.append(bytesWritten_);
        return ++objectCount_;
    };

    QList<int> fontObjekte;
    for (int f = 1; f <= F; ++f) {
        const int o = objekt();
        fontObjekte.append(o);
        schreiben(zahl(o) + " 0 obj\r\n<< /Type /Font\r\n/Subtype /Type1\r\n/Name /F" + zahl(f)
                  + "\r\n/BaseFont /" + text::toCp1252(afmFontNames_[f - 1])
                  + "\r\n/Encoding /WinAnsiEncoding\r\n>>\r\nendobj\r\n");
    }

    // The numbers after this are known in advance: resources R, then the images, then the pages.
    // With 2 pages, 3 fonts and 1 image, objects 1 to 5 exist, the fonts are 6 to 8, P is 9, R is
    // 10, the image 11 and the pages 12 and 13. Changing the order of the blocks below would break
    // these references.
    const int P = objekt();
    const int R = P + 1;
    QByteArray o = zahl(P) + " 0 obj\r\n<< /Type /Pages\r\n/Kids [\r\n";
    for (int i = 1; i <= n; ++i)
        o += zahl(R + I + i) + " 0 R\r\n";
    o += "]\r\n/Count " + zahl(n) + "\r\n>>\r\nendobj\r\n";
    schreiben(o);

    // The number returned is R, as nothing was numbered since P; the call is needed for the
    // offset.
    objekt();
    o = zahl(R) + " 0 obj\r\n<< /ProcSet [ /PDF /Text /ImageC]\r\n/XObject << \r\n";
    for (int j = 1; j <= I; ++j)
        o += "/ImgJPEG" + zahl(j) + " " + zahl(R + j) + " 0 R\r\n";
    o += ">>\r\n/Font << \r\n";
    for (int f = 1; f <= F; ++f)
        o += "/F" + zahl(f) + " " + zahl(fontObjekte[f - 1]) + " 0 R \r\n";
    o += ">>\r\n>>\r\nendobj\r\n";
    schreiben(o);

    for (int j = 1; j <= I; ++j) {
        const Bild &b = images_[j - 1];
        const int nr = objekt();
        o = zahl(nr) + " 0 obj\r\n<</Type /XObject\r\n/Subtype /Image\r\n/Filter [/DCTDecode ]\r\n"
            + "/Width " + zahl(b.breite) + "\r\n/Height " + zahl(b.hoehe) + "\r\n/ColorSpace /"
            + b.farbraum.toLatin1() + "\r\n/BitsPerComponent " + zahl(b.bits) + "\r\n"
            + (b.cmyk_invertiert ? QByteArray("/Decode [1 0 1 0 1 0 1 0]\r\n") : QByteArray())
            + "/Length " + zahl(b.daten.size()) + "\r\n/Name /ImgJPEG" + zahl(j)
            + ">>\r\nstream\r\n";
        o += b.daten;
        o += "\r\nendstream\r\nendobj\r\n";
        schreiben(o);
        // The bytes are in the output now, so each picture's memory is released before the next
        // one is built.
        images_[j - 1].daten.clear();
    }

    QList<int> seitenObjekte;
    for (int i = 1; i <= n; ++i) {
        const int nr = objekt();
        seitenObjekte.append(nr);
        o = zahl(nr) + " 0 obj\r\n<< /Type /Page\r\n/Parent " + zahl(P) + " 0 R\r\n/MediaBox [ 0 0 "
            + text::toCp1252(formatAllgemein(seitenbreite(i))) + " "
            + text::toCp1252(formatAllgemein(seitenhoehe(i))) + "]\r\n/Resources " + zahl(R)
            + " 0 R\r\n";
        const QList<Verweis> &links = pageLinks_.value(i - 1);
        if (!links.isEmpty()) {
            QString a = QStringLiteral("/Annots [");
            for (const Verweis &v : links) {
                // The rectangle goes from the upper edge y down to y - h, in PDF coordinates.
                a += QStringLiteral("<</Type /Annot /Subtype /Link /Rect [") + formatAllgemein(v.x)
                    + QLatin1Char(' ') + formatAllgemein(v.y) + QLatin1Char(' ')
                    + formatAllgemein(v.x + v.w) + QLatin1Char(' ') + formatAllgemein(v.y - v.h)
                    + QStringLiteral("] /Border [0 0 0] /A <</S /URI /URI (") + pdfString(v.ziel)
                    + QStringLiteral(")>>>>") + crlf;
            }
            o += zeile(a + QLatin1Char(']'));
        }
        // Relies on the numbering of the content objects in pairs after the information object.
        o += "/Contents " + zahl(2 * i) + " 0 R\r\n>>\r\nendobj\r\n";
        schreiben(o);
    }

    // Outline: items, then the root.
    int outlineWurzel = 0;
    const int B = static_cast<int>(bookmarks_.size());
    if (B > 0) {
        // Holds the latest bookmark of each level. Levels 0, 1, 1, 0 make bookmarks 1 and 2
        // children of 0, link 1 and 2 as neighbours, and then link 0 and 3 on the top level.
        QHash<int, int> lru;
        int vorher = 0;
        for (int i = 0; i < B; ++i) {
            Lesezeichen &z = bookmarks_[i];
            const int L = z.ebene;
            if (L <= 0 || !lru.contains(L - 1)) {
                // B is one past the last bookmark and stands for the root, which is written
                // directly after the items. A level without a parent level before it hangs there
                // as well.
                z.parent = B;
            } else {
                z.parent = lru.value(L - 1);
                Lesezeichen &p = bookmarks_[z.parent];
                p.last = i;
                p.hasLast = true;
                // Going one level deeper starts a new list of children, so this bookmark is the
                // parent's first; later ones on the level just move `last`.
                if (L > vorher) {
                    p.first = i;
                    p.hasFirst = true;
                }
            }
            // Links neighbours when the level stays or drops. After a step deeper, the entry in
            // `lru` may belong to another parent's children.
            if (L <= vorher && i > 0 && lru.contains(L)) {
                Lesezeichen &v = bookmarks_[lru.value(L)];
                v.next = i;
                v.hasNext = true;
                z.prev = lru.value(L);
                z.hasPrev = true;
            }
            lru.insert(L, i);
            vorher = L;
        }
        // Turns list positions into object numbers: with 20 as the first, four bookmarks are 20 to
        // 23 and the root is 24, which is also erstes + B.
        const int erstes = objectCount_ + 1;
        for (int i = 0; i < B; ++i) {
            const Lesezeichen &z = bookmarks_[i];
            const int nr = objekt();
            QString t = QString::number(nr) + QStringLiteral(" 0 obj") + crlf
                + QStringLiteral("<</Title (") + pdfString(z.titel) + QLatin1Char(')') + crlf
                + QStringLiteral("/Parent ") + QString::number(erstes + z.parent)
                + QStringLiteral(" 0 R") + crlf;
            if (z.hasPrev)
                t += QStringLiteral("/Prev ") + QString::number(erstes + z.prev)
                    + QStringLiteral(" 0 R") + crlf;
            if (z.hasNext)
                t += QStringLiteral("/Next ") + QString::number(erstes + z.next)
                    + QStringLiteral(" 0 R") + crlf;
            if (z.hasFirst)
                t += QStringLiteral("/First ") + QString::number(erstes + z.first)
                    + QStringLiteral(" 0 R") + crlf;
            if (z.hasLast)
                t += QStringLiteral("/Last ") + QString::number(erstes + z.last)
                    + QStringLiteral(" 0 R") + crlf;
            // A bookmark pointing before the first or past the last page is led to the nearest
            // one, which also keeps the index into seitenObjekte valid.
            const int seite = std::clamp(z.seite, 1, n);
            t += QStringLiteral("/Dest [") + QString::number(seitenObjekte[seite - 1])
                + QStringLiteral(" 0 R /XYZ 0 ")
                + formatNumber(seitenhoehe(seite) - z.y * scaleFactor_, 2)
                + QStringLiteral(" null]") + crlf + QStringLiteral("/Count 0>>") + crlf
                + QStringLiteral("endobj") + crlf;
            schreiben(text::toCp1252(t));
        }
        outlineWurzel = objekt();
        int letztes = 0;
        for (int i = 0; i < B; ++i) {
            if (bookmarks_[i].parent == B)
                letztes = i;
        }
        schreiben(zahl(outlineWurzel) + " 0 obj\r\n<</Type /Outlines /First " + zahl(erstes)
                  + " 0 R\r\n/Last " + zahl(erstes + letztes) + " 0 R>>\r\nendobj\r\n");
    }

    const int C = objekt();
    const QByteArray K1 = zahl(seitenObjekte.value(0));
    o = zahl(C) + " 0 obj\r\n<<\r\n/Type /Catalog\r\n/Pages " + zahl(P) + " 0 R\r\n";
    if (zoomMode_ == 0)
        o += "/OpenAction [" + K1 + " 0 R /Fit]\r\n";
    else if (zoomMode_ == 1)
        o += "/OpenAction [" + K1 + " 0 R /FitH null]\r\n";
    else if (zoomMode_ == 2)
        o += "/OpenAction [" + K1 + " 0 R /XYZ null null 1]\r\n";
    else
        o += "/OpenAction [" + K1 + " 0 R /XYZ null null "
            + text::toCp1252(formatNumber(zoomMode_ / 100.0, 2)) + "]\r\n";
    if (layoutMode_ == 0)
        o += "/PageLayout /SinglePage\r\n";
    else if (layoutMode_ == 1)
        o += "/PageLayout /OneColumn\r\n";
    else if (layoutMode_ == 2)
        o += "/PageLayout /TwoColumnLeft\r\n";
    if (useThumbs_)
        o += "/PageMode /UseThumbs\r\n";
    if (useOutlines_) {
        // Without bookmarks there is no outline to name: a reference to object 0 would be broken.
        if (outlineWurzel > 0)
            o += "/Outlines " + zahl(outlineWurzel) + " 0 R\r\n";
        o += "/PageMode /UseOutlines\r\n";
    }
    if (viewerPreferencesSet_) {
        // The digits are searched in the number's text, so their order and repetition make no
        // difference.
        const QString z = QString::number(viewerPreferences_);
        o += "/ViewerPreferences<<\r\n";
        if (z.contains(QLatin1Char('2')))
            o += "/HideMenubar true\r\n";
        if (z.contains(QLatin1Char('1')))
            o += "/HideToolbar true\r\n";
        if (z.contains(QLatin1Char('3')))
            o += "/HideWindowUI true\r\n";
        if (z.contains(QLatin1Char('6')))
            o += "/DisplayDocTitle true\r\n";
        if (z.contains(QLatin1Char('5')))
            o += "/CenterWindow true\r\n";
        if (z.contains(QLatin1Char('4')))
            o += "/FitWindow true\r\n";
        o += ">>\r\n";
    }
    o += ">>\r\nendobj\r\n";
    schreiben(o);

    // Must be read before the table is written, because startxref names the byte where the table
    // begins.
    const qint64 xref = bytesWritten_;
    // One more than the objects written, for the free entry 0 that heads the table.
    const int N = objectCount_ + 1;
    o = "xref\r\n0 " + zahl(N) + "\r\n0000000000 65535 f\r\n";
    // Every entry has to be exactly 20 bytes, as readers compute positions in the table: ten
    // digits, a space, five digits, a space, the letter and the line end. Offset 10 becomes
    // "0000000010 00000 n".
    for (int k = 1; k < N; ++k)
        o += zahl(objectOffsets_[k - 1]).rightJustified(10, '0') + " 00000 n\r\n";
    o += "trailer\r\n<< /Size " + zahl(N) + "\r\n/Root " + zahl(C) + " 0 R\r\n/Info 1 0 R\r\n>>\r\n"
        + "startxref\r\n" + zahl(xref) + "\r\n";
    schreiben(o);
    schreiben("%%EOF");

    // After a write error commit is not tried, so the damaged output never replaces the target.
    // The error text is read before the reset, since it belongs to the stream.
    if (schreibfehler_ || !outputStream_->commit()) {
        fehler_ = QStringLiteral("PDF-Datei nicht geschrieben: ") + outputPath_
            + QStringLiteral(" (") + outputStream_->errorString() + QStringLiteral(")");
        Public::fehler_protokollieren(75, fehler_, QStringLiteral("qelPDF - PDFEndDoc"));
        outputStream_.reset();
        return false;
    }
    outputStream_.reset();
    if (confirm_)
        forms::MsgBox(QStringLiteral("PDF  erstellt."), forms::vbOKOnly,
                      titel("Generated PDF file - "));
    return true;
}

} // namespace pdf
