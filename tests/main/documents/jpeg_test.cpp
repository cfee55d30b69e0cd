// JPEG pictures: the header scan (size, colour model, what is refused) and the placed picture in
// the file.

#include "main/documents/pdf/jpeg_kopf.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/documents/pdf_testhilfe.h"

#include <QColor>
#include <QImage>

namespace {

using pdftest::Umgebung;
using Befund = pdf::JpegKopf::Befund;

// The data with the byte at the position replaced.
QByteArray geaendert(QByteArray d, qsizetype ort, int wert)
{
    d[ort] = static_cast<char>(wert);
    return d;
}

TEST(JpegKopf, Faelle)
{
    const QByteArray rgb = pdftest::jpeg(300, 150);
    const QByteArray grau = pdftest::jpeg(64, 48, true);
    const qsizetype sof = pdftest::rahmenkopf(rgb);
    ASSERT_GT(sof, 0);
    const qsizetype jfif = rgb.indexOf("JFIF");
    ASSERT_GT(jfif, 0);
    // A segment whose length runs past the end, with the end marker still in place.
    QByteArray abgeschnitten = rgb.left(sof + 4) + QByteArray(300, '\0') + "\xFF\xD9";
    abgeschnitten[sof + 2] = '\x7F';

    struct Fall
    {
        const char *name;
        QByteArray daten;
        Befund befund;
        int breite, hoehe;
        QString farbraum;
    };
    const Fall faelle[] = {
        {"baseline RGB", rgb, Befund::Ok, 300, 150, QStringLiteral("DeviceRGB")},
        {"Graustufen", grau, Befund::Ok, 64, 48, QStringLiteral("DeviceGray")},
        // Progressive and extended frames are read alike; readers of PDF 1.3 decode them.
        {"progressiv", geaendert(rgb, sof + 1, 0xC2), Befund::Ok, 300, 150,
         QStringLiteral("DeviceRGB")},
        {"CMYK", geaendert(rgb, sof + 9, 4), Befund::Ok, 300, 150, QStringLiteral("DeviceCMYK")},
        {"Füllbytes vor dem Rahmen", rgb.left(sof) + QByteArray(3, '\xFF') + rgb.mid(sof),
         Befund::Ok, 300, 150, QStringLiteral("DeviceRGB")},
        {"zwei Komponenten", geaendert(rgb, sof + 9, 2), Befund::Unbrauchbar, 0, 0, QString()},
        {"Höhe 0", geaendert(geaendert(rgb, sof + 5, 0), sof + 6, 0), Befund::Unbrauchbar, 0, 0,
         QString()},
        {"ohne Ende", rgb.left(rgb.size() - 100), Befund::Unbrauchbar, 0, 0, QString()},
        {"Segment über das Ende", abgeschnitten, Befund::Unbrauchbar, 0, 0, QString()},
        {"kein Rahmenkopf", geaendert(rgb, sof + 1, 0xC4), Befund::Unbrauchbar, 0, 0, QString()},
        {"zu kurz", rgb.left(100) + "\xFF\xD9", Befund::Unbrauchbar, 0, 0, QString()},
        {"kein JPEG", QByteArray(400, 'x'), Befund::Unbrauchbar, 0, 0, QString()},
        {"Dichte 3", geaendert(rgb, jfif + 7, 3), Befund::Aufloesung, 0, 0, QString()},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const pdf::JpegKopf k = pdf::jpeg_kopf_lesen(f.daten);
        EXPECT_EQ(k.befund, f.befund);
        if (f.befund == Befund::Ok) {
            EXPECT_EQ(k.breite, f.breite);
            EXPECT_EQ(k.hoehe, f.hoehe);
            EXPECT_EQ(k.farbraum, f.farbraum);
            EXPECT_EQ(k.bits_pro_komponente, 8);
        }
    }
    EXPECT_EQ(pdf::jpeg_kopf_lesen(geaendert(rgb, jfif + 7, 3)).dichte_einheit, 3);
    // A CMYK picture as image programs write it (Adobe header, no JFIF header).
    const pdf::JpegKopf cmyk = pdf::jpeg_kopf_lesen(pdftest::lesen(
        QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../fuzz/corpus/jpeg_kopf/cmyk.jpg")));
    EXPECT_TRUE(cmyk.ok());
    EXPECT_EQ(cmyk.farbraum, QStringLiteral("DeviceCMYK"));
    EXPECT_TRUE(cmyk.cmyk_invertiert());
    // A CMYK frame without an Adobe header, and an RGB picture with one, are taken as they are.
    EXPECT_FALSE(pdf::jpeg_kopf_lesen(geaendert(rgb, sof + 9, 4)).cmyk_invertiert());
    const QByteArray adobe("\xFF\xEE\x00\x0E"
                           "Adobe\x00\x64\x00\x00\x00\x00\x01",
                           16);
    const pdf::JpegKopf rgb_adobe = pdf::jpeg_kopf_lesen(rgb.left(2) + adobe + rgb.mid(2));
    EXPECT_TRUE(rgb_adobe.ok());
    EXPECT_TRUE(rgb_adobe.adobe);
    EXPECT_FALSE(rgb_adobe.cmyk_invertiert());
    EXPECT_EQ(cmyk.breite, 16);
    EXPECT_EQ(pdf::jpeg_kopf_lesen(geaendert(rgb, jfif + 7, 1)).aufloesung,
              QStringLiteral("Dots/inch (DPI)"));
}

class PdfBild : public Umgebung
{
};

TEST_F(PdfBild, GroesseNamenUndZweimalGesetzt)
{
    const QString logo = datei(QStringLiteral("logo.jpg"));
    ASSERT_TRUE(pdftest::schreiben(logo, pdftest::jpeg(300, 150)));
    const QString grau = datei(QStringLiteral("grau.jpeg"));
    ASSERT_TRUE(pdftest::schreiben(grau, pdftest::jpeg(64, 48, true)));

    auto p = schreiber();
    p->PDFSetUnit(2); // centimetres: one pixel is still one point
    p->PDFBeginDoc();
    EXPECT_EQ(p->PDFImageWidth(logo), 300);
    EXPECT_EQ(p->PDFImageHeight(logo), 150);
    p->PDFImage(logo, 1, 1, 0, 0);
    EXPECT_NEAR(p->currentX(), 1 + 300 / (72 / 2.54), 1e-9);
    EXPECT_TRUE(p->pageContent().startsWith("q\r\n300.00 0 0 150.00 28.35 "));
    p->PDFImage(logo, 1, 10, 4, 0); // height 4 * 150 / 300
    EXPECT_NEAR(p->currentY(), 12, 1e-9);
    p->PDFImage(grau, 12, 1, 0, 2);
    p->PDFEndPage();
    ASSERT_TRUE(p->PDFEndDoc());
    const QString pfad = datei(QStringLiteral("test.pdf"));
    const QByteArray pdf = pdftest::lesen(pfad);
    EXPECT_EQ(pdf.count("/Name /ImgJPEG"), 3);
    EXPECT_EQ(pdf.count(pdftest::lesen(logo)), 2);
    EXPECT_TRUE(pdftest::enthaelt(pdf,
                                  "/ColorSpace /DeviceGray\r\n/BitsPerComponent 8\r\n/Length "
                                      + QByteArray::number(pdftest::lesen(grau).size()) + "\r\n"));
    EXPECT_TRUE(pdftest::enthaelt(pdf, "/ImgJPEG2 "));
    EXPECT_TRUE(pdftest::qpdfSauber(pfad));
    const pdftest::Lauf bilder =
        pdftest::ausfuehren(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pfad});
    EXPECT_EQ(bilder.ausgabe.count(QStringLiteral(" jpeg ")), 3) << bilder.ausgabe.toStdString();
}

// A CMYK picture of Adobe's kind stores every value inverted; drawn as it stands it would show
// in its complementary colours. It gets the inverting decode array (RGB pictures get none), and
// a reader draws it in the colours an image program shows.
TEST_F(PdfBild, AdobeCmykInSeinenFarben)
{
    const QByteArray daten = pdftest::lesen(
        QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../fuzz/corpus/jpeg_kopf/cmyk.jpg"));
    QImage original;
    ASSERT_TRUE(original.loadFromData(daten, "JPG"));
    const QString cmyk = datei(QStringLiteral("cmyk.jpg"));
    ASSERT_TRUE(pdftest::schreiben(cmyk, daten));
    const QString rgb = datei(QStringLiteral("rgb.jpg"));
    ASSERT_TRUE(pdftest::schreiben(rgb, pdftest::jpeg(30, 30)));

    constexpr int seite = 160; // points, drawn at 72 dpi: one pixel each
    auto p = schreiber();
    p->PDFBeginDoc();
    p->PDFImage(cmyk, 0, 0, seite, seite);
    p->PDFImage(rgb, 300, 0, 50, 50);
    p->PDFEndPage();
    ASSERT_TRUE(p->PDFEndDoc());
    const QString pfad = datei(QStringLiteral("test.pdf"));
    const QByteArray pdf = pdftest::lesen(pfad);
    EXPECT_EQ(
        pdf.count("/ColorSpace /DeviceCMYK\r\n/BitsPerComponent 8\r\n/Decode [1 0 1 0 1 0 1 0]"
                  "\r\n/Length "),
        1);
    EXPECT_EQ(pdf.count("/Decode"), 1);
    EXPECT_TRUE(pdftest::qpdfSauber(pfad));

    const QString bild = datei(QStringLiteral("seite"));
    const pdftest::Lauf lauf = pdftest::ausfuehren(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), QStringLiteral("-W"),
         QString::number(seite), QStringLiteral("-H"), QString::number(seite), pfad, bild});
    ASSERT_EQ(lauf.rueckgabe, 0) << lauf.ausgabe.toStdString();
    const QImage gezeichnet(bild + QStringLiteral("-1.png"));
    ASSERT_FALSE(gezeichnet.isNull());
    // The picture is pure cyan (no magenta, yellow or black), as an image program shows it; drawn
    // inverted it would be nearly black. Readers turn CMYK into RGB each their own way (Qt gives
    // #00ffff, poppler a printed cyan, #00adef), so the test asks for cyan, not for one shade.
    EXPECT_EQ(original.pixelColor(8, 8).name(), QStringLiteral("#01ffff"));
    QStringList andere;
    for (int y = 4; y < seite; y += 8)
        for (int x = 4; x < seite; x += 8) {
            const QColor c = gezeichnet.pixelColor(x, y);
            if (c.red() > 40 || c.green() < 150 || c.blue() < 200)
                andere << QStringLiteral("%1,%2 %3").arg(x).arg(y).arg(c.name());
        }
    EXPECT_TRUE(andere.isEmpty()) << andere.join(QLatin1Char(' ')).left(200).toStdString();
}

TEST_F(PdfBild, AbgewieseneBilderSetzenNichts)
{
    const QString gross = datei(QStringLiteral("logo.JPG"));
    ASSERT_TRUE(pdftest::schreiben(gross, pdftest::jpeg(30, 30)));
    const qsizetype jfif = pdftest::jpeg(30, 30).indexOf("JFIF");
    const QString dichte = datei(QStringLiteral("dichte.jpg"));
    ASSERT_TRUE(pdftest::schreiben(dichte, geaendert(pdftest::jpeg(30, 30), jfif + 7, 3)));
    const QString kaputt = datei(QStringLiteral("kaputt.jpg"));
    ASSERT_TRUE(pdftest::schreiben(kaputt, pdftest::jpeg(30, 30).left(200)));

    forms::ScriptedDialogs dialoge;
    dialoge
        .expectMessage(QStringLiteral("Image format not supported.\nOnly JPEG images are "
                                      "supported.\nImpossible to include image in PDF file."),
                       forms::vbOK, QStringLiteral("Image File - qelPDF 1.0"))
        .expectMessage(QStringLiteral("Invalid image resolution3Valid resolution is: 0, 1, 2.\n"
                                      "Cannot add image to PDF file."),
                       forms::vbOK, QStringLiteral("File Image - qelPDF 1.0"));
    auto p = schreiber();
    p->PDFBeginDoc();
    p->PDFImage(gross, 10, 10, 0, 0);
    p->PDFImage(dichte, 10, 10, 0, 0);
    p->PDFImage(kaputt, 10, 10, 0, 0);
    p->PDFImage(QString(), 10, 10, 0, 0);
    p->PDFImage(datei(QStringLiteral("fehlt.jpg")), 10, 10, 0, 0);
    EXPECT_TRUE(p->pageContent().isEmpty());
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbCritical);
    p->PDFEndPage();
    ASSERT_TRUE(p->PDFEndDoc());
    EXPECT_FALSE(pdftest::lesen(datei(QStringLiteral("test.pdf"))).contains("ImgJPEG"));
}

} // namespace
