/*
 * Prints through the printing layer into PDF files in a temporary folder and reads them back with
 * the helpers of pdfwerkzeug. A PdfTestPrinter guard makes a printer name known while it lives and
 * sends that printer's jobs to one file. Tests place output in twips and read it back in points,
 * 20 twips to the point. The PDF can be read only after EndDoc, because the job writes its file
 * there.
 */
#include "platform/printing/printer.h"
#include "tests/platform/printing/pdfwerkzeug.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

using printing::PdfTestPrinter;
using printing::Printer;

namespace {

class DruckerTest : public ::testing::Test
{
protected:
    // The default name is the file behind the fixture's printer, so a bare pdf() in a test means
    // that printer's output.
    QString pdf(const QString &name = QStringLiteral("druck.pdf")) const
    {
        return ordner.filePath(name);
    }

    // Must stay declared before bondrucker: members are initialised in this order, and the
    // initialiser of bondrucker calls pdf(), which reads ordner.
    QTemporaryDir ordner;
    PdfTestPrinter bondrucker {QStringLiteral("Bondrucker"), pdf()};
};

TEST_F(DruckerTest, EinTestdruckerIstUnterSeinemGenauenNamenEingerichtet)
{
    EXPECT_TRUE(printing::installedPrinters().contains(QStringLiteral("Bondrucker")));
    EXPECT_TRUE(printing::isInstalled(QStringLiteral("Bondrucker")));
    // The lookup is case-sensitive, so a name that differs only in its first letter is unknown,
    // and so is the empty name.
    EXPECT_FALSE(printing::isInstalled(QStringLiteral("bondrucker")));
    EXPECT_FALSE(printing::isInstalled(QString()));

    {
        // The inner block ends the guard's life before the last check; its destructor takes the
        // name out again.
        PdfTestPrinter zweiter(QStringLiteral("Etiketten"), pdf(QStringLiteral("e.pdf")));
        EXPECT_TRUE(printing::isInstalled(QStringLiteral("Etiketten")));
    }
    EXPECT_FALSE(printing::isInstalled(QStringLiteral("Etiketten"))) << "gone with its guard";
}

TEST_F(DruckerTest, EinFehlenderDruckerWirdGenanntUndDerQPrinterBleibt)
{
    try {
        Printer drucker(QStringLiteral("Kyocera FS-1020"));
        FAIL() << "a printer that is not installed";
    } catch (const printing::PrintError &fehler) {
        EXPECT_EQ(fehler.description, "Der Drucker \"Kyocera FS-1020\" ist nicht eingerichtet.");
    }

    // setUpPrinter reports an unknown name by returning false, where the constructor of Printer
    // throws. The file name set beforehand shows that a failed call leaves the QPrinter as it was.
    QPrinter qprinter;
    qprinter.setOutputFileName(QStringLiteral("/tmp/unveraendert.pdf"));
    EXPECT_FALSE(printing::setUpPrinter(qprinter, QStringLiteral("Kyocera FS-1020")));
    EXPECT_EQ(qprinter.outputFileName(), "/tmp/unveraendert.pdf");

    // The same QPrinter is used again, so a successful call must replace the output file name set
    // above.
    ASSERT_TRUE(printing::setUpPrinter(qprinter, QStringLiteral("Bondrucker")));
    EXPECT_EQ(qprinter.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(qprinter.outputFileName(), pdf());
}

TEST_F(DruckerTest, PrintSchreibtZeilenUntereinanderInDerSchriftDesDruckers)
{
    Printer drucker(QStringLiteral("Bondrucker"));
    EXPECT_EQ(drucker.DeviceName(), "Bondrucker");
    drucker.setFontName(QStringLiteral("Courier New"));
    drucker.setFontSize(12);
    drucker.setFontBold(true);
    EXPECT_EQ(drucker.Page(), 0) << "no job before the first output";

    // The start position holds for the first line only. The line break inside the text leads back
    // to x 0, and Print leaves CurrentX at 0 as well.
    drucker.setCurrentX(1440);
    drucker.Print(QStringLiteral("Kassenabschluß Nr. 7\r\nSumme: 1.234,50 €"));
    EXPECT_EQ(drucker.CurrentX(), 0);
    const double zweiZeilen = drucker.CurrentY();
    // 12 pt are 240 twips. Two lines with a spacing of 1.13 make about 542 twips, and the
    // tolerance of 72 leaves room for the metrics of the font that is found.
    EXPECT_NEAR(zweiZeilen, 2 * 12 * 20 * 1.13, 2 * 12 * 20 * 0.15) << "two lines of 12 pt";
    drucker.Print(QStringLiteral("Größe ÄÖÜ"));
    // Three lines now stand where there were two, so CurrentY must have grown by half, whatever
    // the line height of the font is.
    EXPECT_NEAR(drucker.CurrentY(), zweiZeilen * 1.5, 1);
    EXPECT_EQ(drucker.Page(), 1);
    EXPECT_FALSE(QFile::exists(pdf())) << "written when the job ends";
    drucker.EndDoc();

    // An assertion, because the text checks below mean little when the file is broken.
    ASSERT_EQ(pdfwerkzeug::qpdfCheck(pdf()).exitCode, 0)
        << pdfwerkzeug::qpdfCheck(pdf()).ausgabe.toStdString();
    const QStringList seiten = pdfwerkzeug::seiten(pdf());
    ASSERT_EQ(seiten.size(), 1);
    EXPECT_EQ(pdfwerkzeug::zeilen(seiten[0]),
              QStringList({"Kassenabschluß Nr. 7", "Summe: 1.234,50 €", "Größe ÄÖÜ"}));
    const auto woerter = pdfwerkzeug::woerter(pdf());
    EXPECT_NEAR(pdfwerkzeug::wort(woerter, QStringLiteral("Kassenabschluß")).xMin, 72, 2)
        << "CurrentX 1440 twips is one inch";
    EXPECT_LT(pdfwerkzeug::wort(woerter, QStringLiteral("Summe:")).xMin, 3)
        << "the next line starts at the left edge";
}

TEST_F(DruckerTest, PrintDocumentSetztDenRichTextAnSeinePositionInSeinerGroesse)
{
    QTextDocument dokument;
    dokument.setHtml(QStringLiteral("<p style=\"font-family:Arial; font-size:12pt\"><b>Paket</b> "
                                    "an</p><p style=\"font-family:Arial; font-size:24pt\">"
                                    "Musterstraße</p>"));
    Printer drucker(QStringLiteral("Bondrucker"));
    drucker.PrintDocument(dokument, 1440, 2880);
    // The font sizes alone take (12 + 24) * 20 = 720 twips, so CurrentY must pass 3600; the upper
    // bound of 4032 leaves 60 percent for line spacing, but none for a large gap between the
    // paragraphs.
    EXPECT_GT(drucker.CurrentY(), 2880 + (12 + 24) * 20);
    EXPECT_LT(drucker.CurrentY(), 2880 + (12 + 24) * 20 * 1.6);
    drucker.EndDoc();

    const auto woerter = pdfwerkzeug::woerter(pdf());
    const auto paket = pdfwerkzeug::wort(woerter, QStringLiteral("Paket"));
    const auto strasse = pdfwerkzeug::wort(woerter, QStringLiteral("Musterstraße"));
    EXPECT_NEAR(paket.xMin, 72, 2) << "x 1440 twips is one inch";
    EXPECT_NEAR(paket.yMin, 144, 6) << "y 2880 twips is two inches";
    EXPECT_NEAR(strasse.xMin, 72, 3);
    EXPECT_GT(strasse.yMin - paket.yMin, 12) << "the second line under the 12 pt one";
    // At most 14.4 + 12 = 26.4 points between the tops of the two words, which also catches text
    // drawn at the wrong scale.
    EXPECT_LT(strasse.yMin - paket.yMin, 12 * 1.2 + 24 * 0.5);
}

TEST_F(DruckerTest, TextDerNichtMehrAufDieSeitePasstKommtAufDieNaechste)
{
    Printer drucker(QStringLiteral("Bondrucker"));
    const int zeilen = 160; // 75 lines of 10 pt fit on an A4 page
    for (int i = 1; i <= zeilen; ++i)
        drucker.Print(QStringLiteral("Zeile ") + QString::number(i));
    // 75 + 75 + 10 lines fill two pages and begin a third.
    EXPECT_EQ(drucker.Page(), 3);
    drucker.NewPage();
    drucker.Print(QStringLiteral("Letzte Seite"));
    EXPECT_EQ(drucker.Page(), 4);
    drucker.EndDoc();
    // Page is 0 whenever no job is open, after EndDoc as before the first output.
    EXPECT_EQ(drucker.Page(), 0);

    const QStringList seiten = pdfwerkzeug::seiten(pdf());
    ASSERT_EQ(seiten.size(), 4);
    QStringList alle;
    // The first three pages only; the fourth holds the text printed after NewPage and is compared
    // on its own.
    for (int s = 0; s < 3; ++s)
        alle << pdfwerkzeug::zeilen(seiten[s]);
    ASSERT_EQ(alle.size(), zeilen) << "no line lost or doubled at a page break";
    for (int i = 0; i < zeilen; ++i)
        EXPECT_EQ(alle[i], QStringLiteral("Zeile ") + QString::number(i + 1));
    EXPECT_EQ(pdfwerkzeug::zeilen(seiten[3]), QStringList({"Letzte Seite"}));
}

TEST_F(DruckerTest, EinVerworfenerAuftragDrucktNichts)
{
    // The file already has content, so the test can tell an untouched file from one that was
    // emptied or replaced.
    QFile alt(pdf());
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("voriger Druck");
    alt.close();

    {
        Printer drucker(QStringLiteral("Bondrucker"));
        drucker.Print(QStringLiteral("verworfen"));
        drucker.KillDoc();
        // KillDoc ends the job but not the printer object: the next Print opens a new job on it.
        EXPECT_EQ(drucker.Page(), 0);
        drucker.Print(QStringLiteral("nie beendet")); // the destructor throws it away
    }
    // Read only after the block, when the destructor of Printer has run with its job still open.
    ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
    EXPECT_EQ(alt.readAll(), "voriger Druck");
}

TEST_F(DruckerTest, PaintPictureUndLineKommenAufDieSeite)
{
    QImage bild(80, 40, QImage::Format_RGB32);
    bild.fill(Qt::red);
    Printer drucker(QStringLiteral("Bondrucker"));
    drucker.PaintPicture(bild, 0, 0);
    drucker.Line(0, 700, 1440, 700);
    EXPECT_EQ(drucker.CurrentX(), 1440) << "Line ends at its end point";
    drucker.EndDoc();

    EXPECT_EQ(pdfwerkzeug::qpdfCheck(pdf()).exitCode, 0);
    // The drawn line must not count as a picture, nor may the image be stored twice.
    EXPECT_EQ(pdfwerkzeug::bilder(pdf()), 1);
}

TEST_F(DruckerTest, EinePdfDateiHatA4UndDieAusrichtungVorDemAuftrag)
{
    Printer datei = Printer::pdfFile(pdf(QStringLiteral("export.pdf")));
    // A4 is 210 by 297 mm, which is 11906 by 16838 twips at 1440 to the inch.
    EXPECT_NEAR(datei.PaperWidth(), 11906, 1);
    EXPECT_NEAR(datei.PaperHeight(), 16838, 1);
    datei.setOrientation(printing::vbPRORLandscape);
    EXPECT_NEAR(datei.PaperWidth(), 16838, 1);
    datei.Print(QStringLiteral("quer"));
    // The orientation is fixed once the job has output. The refused change leaves the job usable,
    // so EndDoc still writes its one page.
    EXPECT_THROW(datei.setOrientation(printing::vbPRORPortrait), printing::PrintError);
    datei.EndDoc();
    EXPECT_EQ(pdfwerkzeug::seiten(pdf(QStringLiteral("export.pdf"))).size(), 1);
}

} // namespace
