#pragma once

// qelPDF: the program's own PDF 1.3 writer. One object per document: set the properties, name the
// file, PDFBeginDoc, draw and write page by page, PDFEndPage, PDFEndDoc. Positions are in a user
// unit (PDFSetUnit) from the top-left corner of the page, y growing downward. Only the standard
// Type 1 fonts are used, measured with the metric files (*.afm) of a font folder.
//
// The file is written to a temporary file beside the target while the document is built and
// takes the target's place only when PDFEndDoc has written it completely; PDFEndDoc returns
// whether that happened, and a failed document leaves an existing target untouched.

#include "main/documents/pdf/afm.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

class QSaveFile;

namespace pdf {

// The line state of the document builder that an automatic page break inside PDFTextOut moves:
// the running y, the line-height basis and the page counter.
struct Zeilenstand
{
    double PDF_CurrentY = 0;
    int PDF_FontSize = 0;
    int PDF_PageNo = 0;
};

class qelPDF
{
public:
    qelPDF();
    ~qelPDF();
    qelPDF(const qelPDF &) = delete;
    qelPDF &operator=(const qelPDF &) = delete;

    // y of the last text written (0 until then).
    double lastUsed_CurrentY = 0;

    // The builder's line state that PDFTextOut changes at a page break; without a binding the
    // object uses one of its own.
    void zeilenstandBinden(Zeilenstand &stand) { stand_ = &stand; }
    Zeilenstand &zeilenstand() { return *stand_; }

    // --- settings
    void PDFPathConfiguration(const QString &ordner);
    void PDFSetViewerPreferences(long ziffern);
    void PDFWatermark(const QString &text);
    void PDFSetZoomMode(long modus);
    long PDFGetZoomMode() const { return zoomMode_; }
    void PDFUseThumbs(bool an) { useThumbs_ = an; }
    void PDFUseOutlines(bool an) { useOutlines_ = an; }
    void PDFSetLayoutMode(long modus);
    long PDFGetLayoutMode() const { return layoutMode_; }
    void PDFSetUnit(long einheit);
    QString PDFGetUnit() const;
    void PDFOrientation(long code);
    // A 32-bit code (0 A4, 1 A3, 2 A5, 3 Letter, 4 Legal) or a list of two reals (width, height
    // in points); anything else falls back to A4 with a message.
    void PDFFormatPage(const QVariant &format);
    int PDFPageNumber() const { return pageNumber_; }
    int PDFNbPage() const { return pageNumber_; }
    void PDFProducer(const QString &t) { producer_ = t; }
    void PDFSubject(const QString &t) { subject_ = t; }
    void PDFKeywords(const QString &t) { keywords_ = t; }
    void PDFCreator(const QString &t) { creator_ = t; }
    void PDFAuthor(const QString &t) { author_ = t; }
    void PDFTitle(const QString &t) { title_ = t; }
    // Names the output file; "" names none. A folder that cannot take the file is reported here
    // (two boxes) and the document cannot be written.
    void PDFFileName(const QString &pfad);
    QString PDFGetFileName() const { return fileName_; }
    void PDFConfirm(bool an) { confirm_ = an; }
    void PDFView(bool an) { view_ = an; }
    void PDFPageHeight(double punkte);
    double PDFGetPageHeight() const;
    void PDFPageWidth(double punkte);
    double PDFGetPageWidth() const;
    void PDFSetLeftMargin(double v);
    double PDFGetLeftMargin() const { return leftMargin_; }
    void PDFSetRightMargin(double v);
    double PDFGetRightMargin() const { return rightMargin_; }
    void PDFSetTopMargin(double v);
    double PDFGetTopMargin() const { return topMargin_; }
    void PDFSetBottomMargin(double v);
    double PDFGetBottomMargin() const { return bottomMargin_; }
    void PDFSetCellMargin(double v);
    double PDFGetCellMargin() const { return cellMargin_; }
    void PDFSetMargins(int links, int oben, int rechts, int unten);
    int PDFGetX() const;
    int PDFGetY() const;

    // --- lines, shapes, colours
    void PDFSetLineStyle(long code);
    void PDFSetLineWidth(double breite) { lineWidth_ = breite; }
    void PDFSetDrawMode(long modus);
    void PDFSetFont(long code, int groesse, long stil);
    // h = 0 draws a circle of width w and sets h to w.
    void PDFDrawEllipse(double x, double y, double w, double &h, const QString &url = {});
    // x1, y1, x2, y2, ...: a closed polygon; a trailing single value is ignored.
    void PDFDrawPolygon(const QList<double> &punkte);
    void PDFDrawLineHor(double x, double y, double breite);
    void PDFDrawLineVer(double x, double y, double hoehe);
    void PDFDrawLine(double x1, double y1, double x2, double y2);
    void PDFDrawRectangle(double x, double y, double w, double h, const QString &url = {});
    // A colour: a list of red, green, blue; a text "#rrggbb"; or a number in Windows order.
    void PDFSetTextColor(const QVariant &farbe);
    QString PDFGetTextColor() const { return textColorOp_; }
    void PDFSetLineColor(const QVariant &farbe);
    QString PDFGetLineColor() const { return lineColorOp_; }
    void PDFSetDrawColor(const QVariant &farbe);
    QString PDFGetDrawColor() const { return drawColorOp_; }

    // --- text, cells, links
    void PDFSetAlignement(long code);
    QString PDFGetAlignement() const;
    // A link area with its text at (x, y); an empty target becomes the text. Throws
    // std::out_of_range beyond 1000 pages or 1000 links of a page.
    void PDFLink(double x, double y, const QString &text, QString &ziel);
    double PDFTextHeight() const { return fontSize_ * scaleFactor_; }
    void PDFSetRotation(double grad) { rotation_ = -grad; }
    // One line of text; x or y of 0 take the current position, and both come back as used. A
    // text below y 800 after one further up starts a new page first (Zeilenstand).
    void PDFTextOut(const QString &text, double &x, double &y);
    void PDFSetBorder(long code);
    void PDFSetFill(bool an) { fill_ = an; }
    void PDFCell(const QString &text, double x, double y, double w, double h,
                 const QString &link = {});

    // --- images
    double PDFImageWidth(const QString &pfad);
    double PDFImageHeight(const QString &pfad);
    // Places a JPEG picture; w and h of 0 take its size (one pixel per point) or keep its
    // proportions.
    void PDFImage(const QString &pfad, double x, double y, double w, double h,
                  const QString &link = {});

    // --- document
    void PDFBeginDoc();
    // True when the file is complete and in place of the target; false (logged, the target left
    // as it was) when no file was named, it could not be written, or no font is known.
    bool PDFEndDoc();
    void PDFEndPage();
    void PDFNewPage();
    double PDFGetStringWidth(const QString &text, const QString &schrift, int groesse);
    void PDFLoadAfm(const QString &ordner);
    void PDFInit();
    void PDFSetBookmark(const QString &titel, int ebene, double y = -1);

    // Why PDFEndDoc failed; "" after success.
    QString fehler() const { return fehler_; }

    // --- read by tests
    QString afmFolder() const { return afmFolder_; }
    QStringList afmFontNames() const { return afmFontNames_; }
    QString fontName() const { return fontName_; }
    int fontSize() const { return fontSize_; }
    QByteArray pageContent() const { return pageContent_; }
    QString border() const { return border_; }
    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }
    QString lineStyleOp() const { return lineStyleOp_; }
    QString drawMode() const { return drawMode_; }
    double scaleFactor() const { return scaleFactor_; }
    QString orientation() const;

private:
    struct Bild
    {
        int breite = 0, hoehe = 0;
        QString farbraum;
        int bits = 8;
        bool cmyk_invertiert = false;
        QByteArray daten;
    };
    struct Verweis
    {
        double x, y, w, h;
        QString ziel;
    };
    struct Lesezeichen
    {
        QString titel;
        int ebene = 0;
        double y = 0;
        int seite = 1;
        bool hasPrev = false, hasNext = false, hasFirst = false, hasLast = false;
        int first = 0, next = 0, prev = 0, last = 0, parent = 0;
    };

    void drawRotatedText(double x, double y, const QString &text, int winkel);
    void drawWatermark();
    QString lineStyleOps(long code);
    void curveOps(double x1, double y1, double x2, double y2, double x3, double y3);
    void moveToOps(double x, double y);
    void lineToOps(double x, double y);
    QString colorOps(int rot, int gruen, int blau, bool strich) const;
    bool farbeLesen(const QVariant &farbe, int &r, int &g, int &b) const;
    void shapeColorLines();
    QString shapePaintOp(bool rechteck) const;
    void registerLink(double x, double y, double w, double h, const QString &text,
                      const QString &ziel);
    QString rotationOps(double x, double y) const;
    void drawCellLine(const QString &text, double x, double y, double w, double h,
                      const QString &ziel);
    void attachLink(const QString &ziel, const QString &art, double x, double y);
    QString underlineOps(bool zelle, const QString &text, double x, double y);
    int fontResource() const;
    const Zeichenbreiten *breitenVon(const QString &schrift);
    void schriftFehlt(const QString &pfad);
    bool bildLesen(const QString &pfad, Bild *bild);
    bool dateinameGeeignet(const QString &pfad) const;
    void seitenformatWachsen();
    double hoehe() const; // the current page format's height in points
    QString X(double x) const;
    QString Y(double y) const;
    QString K(double v) const;

    void appendLine(const QString &zeile);
    void appendLine(const QByteArray &zeile);
    void schreiben(const QByteArray &block);
    void inhaltOeffnen();
    void inhaltSchliessen();
    void watermarkAmSeitenende();
    double seitenbreite(int seite) const;
    double seitenhoehe(int seite) const;
    void dateiVerwerfen();

    Zeilenstand eigenerStand_;
    Zeilenstand *stand_ = &eigenerStand_;

    // settings
    double scaleFactor_ = 72.0 / 2.54;
    QList<double> pageWidths_, pageHeights_;
    QStringList pageOrientations_;
    int pageIndex_ = 1;
    int leftMargin_ = 1, topMargin_ = 1, rightMargin_ = 1, bottomMargin_ = 1;
    int cellMargin_ = 3;
    double currentX_ = 1, currentY_ = 1;
    long zoomMode_ = 0, layoutMode_ = 0, viewerPreferences_ = 0;
    bool viewerPreferencesSet_ = false, useThumbs_ = false, useOutlines_ = false;
    bool watermarkSet_ = false;
    QString watermarkText_;
    bool confirm_ = false, view_ = false;
    QString title_, author_, creator_, keywords_, subject_, producer_;
    QString fileName_, outputPath_;
    std::unique_ptr<QSaveFile> outputStream_;
    QString afmFolder_;
    QStringList afmFontNames_;
    QHash<QString, Zeichenbreiten> breitenCache_;

    // graphic and text state
    QString lineStyleOp_, drawMode_;
    double lineWidth_ = 0.567;
    QString lineColorOp_ = QStringLiteral("0 G"), drawColorOp_ = QStringLiteral("0 g"),
            textColorOp_ = QStringLiteral("0 g");
    QString fontFamily_, fontName_;
    int fontSize_ = 0, fontCounter_ = 1, fontNumber_ = 0;
    bool italic_ = false, bold_ = false, underline_ = false;
    double rotation_ = 0;
    QString alignment_, border_;
    bool fill_ = false;
    double wordSpacing_ = 0;
    QString linkCaption_, linkSource_;
    long linkRectWidth_ = 0;
    bool linkFromImage_ = false;
    double linkOriginX_ = 0, linkOriginY_ = 0;
    double imageWidth_ = 0, imageHeight_ = 0;

    // document
    bool begonnen_ = false, schreibfehler_ = false;
    QString fehler_;
    qint64 bytesWritten_ = 0;
    QList<qint64> objectOffsets_; // entry k - 1: offset of object k
    int objectCount_ = 0;
    QByteArray objectText_, pageContent_;
    int pageNumber_ = 0;
    QList<Bild> images_;
    QList<QList<Verweis>> pageLinks_; // by page - 1
    int linkCount_ = 0;
    QList<Lesezeichen> bookmarks_;
    QList<bool> watermarkGezeichnet_; // by page - 1
};

} // namespace pdf
