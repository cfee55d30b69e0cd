// The file of the PDF writer: its byte layout (objects, offsets, cross-reference table, trailer),
// the document settings, escaped strings, and what happens when the file cannot be written.

#include "main/documents/pdf/pdf_format.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/documents/pdf_testhilfe.h"

#include <QDir>
#include <QFileDevice>
#include <QRegularExpression>

namespace {

using pdftest::Umgebung;

// Checks the cross-reference table: every entry names the first byte of "k 0 obj", "startxref"
// the "x" of "xref", and each entry is 20 bytes long.
::testing::AssertionResult querverweiseStimmen(const QByteArray &pdf)
{
    // The last occurrence counts, since it is the one at the end of the file that readers use.
    const qsizetype s = pdf.lastIndexOf("startxref\r\n");
    if (s < 0)
        return ::testing::AssertionFailure() << "kein startxref";
    // "startxref" and its line break are 11 bytes. Text that is no number becomes 0, where the
    // file has its "%PDF" header, so the next check refuses it.
    const qsizetype xref = pdf.mid(s + 11).split('\r').at(0).toLongLong();
    if (!pdftest::beginnt(pdf.mid(xref), "xref\r\n0 "))
        return ::testing::AssertionFailure() << "startxref zeigt nicht auf xref: " << xref;
    // "xref" and its line break are 6 bytes, followed by "0 " and the number of entries. For "0
    // 23" the line ends at xref + 10, so the three bytes from xref + 7 are " 23"; toInt skips the
    // blank.
    const qsizetype kopfende = pdf.indexOf("\r\n", xref + 6);
    const int n = pdf.mid(xref + 7, kopfende - xref - 7).toInt();
    qsizetype eintrag = kopfende + 2;
    // Entry 0 belongs to no object: it heads the list of free entries. It is counted in n, so the
    // objects run from 1 to n - 1.
    if (pdf.mid(eintrag, 20) != "0000000000 65535 f\r\n")
        return ::testing::AssertionFailure() << "erster Eintrag falsch";
    for (int k = 1; k < n; ++k) {
        // Readers find an entry by its number times 20 bytes, and so does this loop. One entry a
        // byte too short or too long would shift all that follow, and the comparison of their
        // endings fails.
        eintrag += 20;
        const QByteArray e = pdf.mid(eintrag, 20);
        if (!e.endsWith(" 00000 n\r\n"))
            return ::testing::AssertionFailure() << "Eintrag " << k << ": " << e.constData();
        // The first 10 digits are the offset, padded with zeros: "0000000017" is byte 17.
        const qsizetype ort = e.left(10).toLongLong();
        if (!pdftest::beginnt(pdf.mid(ort), QByteArray::number(k) + " 0 obj\r\n"))
            return ::testing::AssertionFailure() << "Objekt " << k << " nicht bei " << ort;
    }
    // `eintrag` still stands on the last entry, so the trailer must begin 20 bytes on. Its /Size
    // has to be the same count as in the table's head.
    if (!pdftest::beginnt(pdf.mid(eintrag + 20),
                          "trailer\r\n<< /Size " + QByteArray::number(n) + "\r\n"))
        return ::testing::AssertionFailure() << "kein trailer nach " << n << " Einträgen";
    return ::testing::AssertionSuccess();
}

class PdfDatei : public Umgebung
{
};

TEST_F(PdfDatei, EineSeiteMitBildAufbauUndQuerverweise)
{
    const QString logo = datei(QStringLiteral("logo.jpg"));
    ASSERT_TRUE(pdftest::schreiben(logo, pdftest::jpeg(40, 20)));
    auto p = schreiber();
    p->PDFBeginDoc();
    p->PDFSetFont(0, 10, 0);
    double x = 50, y = 100;
    p->PDFTextOut(QStringLiteral("Hallo"), x, y);
    p->PDFImage(logo, 300, 50, 0, 0);
    p->PDFEndPage();
    // Everything below reads the finished file, so the test stops here on failure and shows the
    // writer's own error text.
    ASSERT_TRUE(p->PDFEndDoc()) << p->fehler().toStdString();

    const QByteArray pdf = pdftest::lesen(datei(QStringLiteral("test.pdf")));
    EXPECT_TRUE(pdf.startsWith("%PDF-1.3\r\n1 0 obj\r\n<<\r\n/Producer ("));
    EXPECT_TRUE(pdf.endsWith("\r\n\r\n%%EOF\r\n"));
    EXPECT_TRUE(querverweiseStimmen(pdf));
    // The fonts take the objects 4 to 17, which moves all later ones: page tree 18, resources 19,
    // image 20, page 21, catalog 22. Another number of fonts changes only this constant.
    const int F = 14;
    // 1 information, 2 content, 3 its length, fonts, page tree, resources, image, page, catalog.
    EXPECT_TRUE(pdftest::enthaelt(pdf,
                                  "\r\n\r\n" + QByteArray::number(4 + F)
                                      + " 0 obj\r\n<< /Type /Pages\r\n"
                                        "/Kids [\r\n"
                                      + QByteArray::number(7 + F) + " 0 R\r\n]\r\n/Count 1\r\n"));
    // The JPEG file goes into the stream byte for byte, since /DCTDecode leaves the decoding to
    // the reader; /Length is therefore the size of the file.
    EXPECT_TRUE(pdftest::enthaelt(
        pdf,
        QByteArray::number(6 + F)
            + " 0 obj\r\n<</Type /XObject\r\n"
              "/Subtype /Image\r\n/Filter [/DCTDecode ]\r\n/Width 40\r\n/Height 20\r\n"
              "/ColorSpace /DeviceRGB\r\n/BitsPerComponent 8\r\n/Length "
            + QByteArray::number(pdftest::lesen(logo).size())
            + "\r\n/Name /ImgJPEG1>>\r\nstream\r\n" + pdftest::lesen(logo)
            + "\r\nendstream\r\nendobj\r\n"));
    EXPECT_TRUE(pdftest::enthaelt(pdf,
                                  QByteArray::number(7 + F) + " 0 obj\r\n<< /Type /Page\r\n/Parent "
                                      + QByteArray::number(4 + F)
                                      + " 0 R\r\n/MediaBox [ 0 0 595 842]\r\n"
                                        "/Resources "
                                      + QByteArray::number(5 + F) + " 0 R\r\n/Contents 2 0 R\r\n"));
    // The resource name must be the one the page content uses to draw the picture, and must lead
    // to the image object.
    EXPECT_TRUE(pdftest::enthaelt(
        pdf, "/XObject << \r\n/ImgJPEG1 " + QByteArray::number(6 + F) + " 0 R\r\n>>"));
    EXPECT_TRUE(
        pdftest::enthaelt(pdf, "/Root " + QByteArray::number(8 + F) + " 0 R\r\n/Info 1 0 R\r\n"));
    // 22 objects and the free entry 0 make 23.
    EXPECT_TRUE(pdftest::enthaelt(pdf, "<< /Size " + QByteArray::number(9 + F) + "\r\n"));
    // Catalog as the builder sets it up: whole page, no layout entry, outline panel without an
    // outline to name.
    EXPECT_TRUE(pdftest::enthaelt(pdf,
                                  "/Type /Catalog\r\n/Pages " + QByteArray::number(4 + F)
                                      + " 0 R\r\n/OpenAction [" + QByteArray::number(7 + F)
                                      + " 0 R /Fit]\r\n/PageMode /UseOutlines\r\n>>\r\nendobj"));
    // Object 0 is never a real object, so a catalog without bookmarks must leave the entry out.
    EXPECT_FALSE(pdf.contains("/Outlines 0 0 R"));
    // The content stream's length is that of its lines.
    const qsizetype anfang = pdf.indexOf("stream\r\n") + 8;
    // The first "stream" in the file is that of the page content, object 2, as the image comes
    // later. The length counts up to "endstream" and so includes the last line's own line break.
    const qsizetype ende = pdf.indexOf("endstream", anfang);
    EXPECT_TRUE(
        pdftest::enthaelt(pdf, "3 0 obj\r\n" + QByteArray::number(ende - anfang) + "\r\nendobj"));
    EXPECT_TRUE(pdftest::qpdfSauber(datei(QStringLiteral("test.pdf"))));
    // Trimmed, because pdftotext adds line ends and a form feed after the page.
    EXPECT_EQ(pdftest::pdftext(datei(QStringLiteral("test.pdf"))).trimmed(),
              QStringLiteral("Hallo"));
}

TEST_F(PdfDatei, LeereSeiteHatLeerenStrom)
{
    auto p = schreiber();
    p->PDFBeginDoc();
    p->PDFEndPage();
    ASSERT_TRUE(p->PDFEndDoc());
    const QByteArray pdf = pdftest::lesen(datei(QStringLiteral("test.pdf")));
    // The length is an object of its own, number 3, and must be 0 here: "endstream" follows
    // "stream" with nothing between, not even an empty line.
    EXPECT_TRUE(
        pdftest::enthaelt(pdf,
                          "2 0 obj\r\n<< /Length 3 0 R\r\n >>\r\nstream\r\nendstream\r\nendobj\r\n"
                          "\r\n3 0 obj\r\n0\r\nendobj\r\n"));
    EXPECT_TRUE(pdftest::enthaelt(pdf, "/XObject << \r\n>>\r\n"));
    EXPECT_TRUE(pdftest::qpdfSauber(datei(QStringLiteral("test.pdf"))));
}

TEST_F(PdfDatei, InfoTexteUndLesezeichenWerdenMaskiert)
{
    // Holds what a PDF string in parentheses cannot take as it stands: a backslash and a closing
    // parenthesis without a partner, which would end the string early. The title below has the
    // opposite case, an opening one never closed.
    const QString firma = QStringLiteral("Müller (Süd) \\ Söhne)");
    auto p = schreiber();
    p->PDFAuthor(firma);
    p->PDFTitle(QStringLiteral("Rechnung (Kopie"));
    p->PDFSubject(QStringLiteral("zwei\r\nZeilen"));
    p->PDFBeginDoc();
    p->PDFSetBookmark(firma, 0, 10);
    p->PDFEndPage();
    ASSERT_TRUE(p->PDFEndDoc());
    const QString pfad = datei(QStringLiteral("test.pdf"));
    const QByteArray pdf = pdftest::lesen(pfad);
    // Parentheses and the backslash get a backslash in front, and each umlaut is one byte. The
    // literal is split after \xFC because the "d" that follows is a hex digit and would be read as
    // part of the escape.
    EXPECT_TRUE(pdftest::enthaelt(pdf,
                                  "/Author (M\xFCller \\(S\xFC"
                                  "d\\) \\\\ S\xF6hne\\))\r\n"));
    // A line break inside a value is written as the escapes \r and \n, so the entry stays on one
    // line of the file.
    EXPECT_TRUE(pdftest::enthaelt(pdf, "/Subject (zwei\\r\\nZeilen)\r\n"));
    EXPECT_TRUE(pdftest::enthaelt(pdf,
                                  "<</Title (M\xFCller \\(S\xFC"
                                  "d\\) \\\\ S\xF6hne\\))\r\n"));
    EXPECT_TRUE(pdftest::qpdfSauber(pfad));
    // Escaping is only half of it: another program must read back the very text that was set.
    const pdftest::Lauf info = pdftest::ausfuehren(
        QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pfad});
    EXPECT_TRUE(
        info.ausgabe.contains(QStringLiteral("Author:          ") + firma + QLatin1Char('\n')))
        << info.ausgabe.toStdString();
    EXPECT_TRUE(info.ausgabe.contains(QStringLiteral("Title:           Rechnung (Kopie\n")));
    const pdftest::Lauf json = pdftest::ausfuehren(
        QStringLiteral("qpdf"),
        {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), pfad});
    // The doubled backslash comes from JSON's own escaping; the title itself holds one.
    EXPECT_TRUE(json.ausgabe.contains(QStringLiteral("\"title\": \"Müller (Süd) \\\\ Söhne)\"")))
        << json.ausgabe.toStdString();
}

TEST_F(PdfDatei, ZieldateiErstBeiVollstaendigemDokument)
{
    const QString ziel = datei(QStringLiteral("test.pdf"));
    // Old content in the target shows at each later step whether the file was touched.
    ASSERT_TRUE(pdftest::schreiben(ziel, "alte Rechnung"));
    {
        // The block ends the writer's life before the folder is listed, so whatever it still held
        // is released by then.
        auto p = schreiber();
        p->PDFBeginDoc();
        p->PDFSetFont(0, 10, 0);
        for (int i = 0; i < 200; ++i) {
            // The height starts again after 60 lines and ends at 20 + 59 x 12 = 728, so all 200
            // lines fit on the one page.
            double x = 50, y = 20 + (i % 60) * 12;
            p->PDFTextOut(QStringLiteral("Zeile"), x, y);
        }
        // While the document is built, the target keeps what it held.
        EXPECT_EQ(pdftest::lesen(ziel), "alte Rechnung");
        p->PDFEndPage();
        ASSERT_TRUE(p->PDFEndDoc());
    }
    EXPECT_TRUE(pdftest::qpdfSauber(ziel));
    // Only the target may be left in the folder; a leftover working file would show up here.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList {QStringLiteral("test.pdf")});

    // A document that cannot be finished (no font known) is a failure and leaves the target.
    ASSERT_TRUE(pdftest::schreiben(ziel, "alte Rechnung"));
    // Built without the fixture's schreiber(), and pointed at a font folder the test never
    // creates. The failure shows only at PDFEndDoc(), and its text names that folder.
    pdf::qelPDF ohne;
    ohne.PDFFileName(ziel);
    ohne.PDFPathConfiguration(datei(QStringLiteral("leer")));
    ohne.PDFBeginDoc();
    EXPECT_FALSE(ohne.PDFEndDoc());
    EXPECT_EQ(ohne.fehler(),
              QStringLiteral("Keine Schriftart im Font Ordner ") + datei(QStringLiteral("leer")));
    EXPECT_EQ(pdftest::lesen(ziel), "alte Rechnung");
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList {QStringLiteral("test.pdf")});

    // Without a file name nothing is written and nothing is shown.
    auto leer = schreiber(QString());
    leer->PDFFileName(QString());
    leer->PDFBeginDoc();
    EXPECT_FALSE(leer->PDFEndDoc());
    EXPECT_EQ(leer->fehler(), QStringLiteral("Keine Zieldatei angegeben"));
}

TEST_F(PdfDatei, ZieldateiNichtAnlegbar)
{
    // `nummer` is the error number the message has to name, and it also marks the case that brings
    // up two messages.
    struct Fall
    {
        const char *name;
        QString pfad;
        int nummer;
    };
    const QString gesperrt = datei(QStringLiteral("gesperrt"));
    ASSERT_TRUE(QDir().mkpath(gesperrt));
    // Reading and entering stay allowed, writing does not: the folder is found, but no file can be
    // created in it.
    ASSERT_TRUE(QFile::setPermissions(gesperrt, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // A folder that bears the name of the target file.
    ASSERT_TRUE(QDir().mkpath(datei(QStringLiteral("ordner.pdf"))));
    const Fall faelle[] = {
        {"Ordner fehlt", datei(QStringLiteral("fehlt/beleg.pdf")), 76},
        {"Ziel ist ein Ordner", datei(QStringLiteral("ordner.pdf")), 75},
        {"Ordner gesperrt", gesperrt + QStringLiteral("/beleg.pdf"), 70},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.nummer == 70 && QFileInfo(gesperrt).isWritable())
            continue; // root writes into every folder
        // A new script for each case, so a message missing in one cannot be made up for by the
        // next.
        forms::ScriptedDialogs dialoge;
        // The script is answered in order: for a locked folder the longer message comes first,
        // then the one with the number.
        if (f.nummer == 70)
            dialoge.expectMessage(
                QStringLiteral("Fehler bei der Erstellung des PDF Dokument. Eventuell ist das "
                               "Dokument bereits geöffnet oder es wurde der Beleg zu oft und zu "
                               "schnell hintereinander erneut erzeugt."),
                forms::vbOK, QStringLiteral("PDF speichern - Fehler"));
        dialoge.expectMessage(QStringLiteral("Fehler ") + QString::number(f.nummer)
                              + QStringLiteral(" beim speichern des PDF. Eventuell keine "
                                               "Zugriffsrechte oder Datenträger nicht verfügbar"));
        pdf::qelPDF p;
        p.PDFFileName(f.pfad);
        p.PDFLoadAfm(fonts());
        p.PDFBeginDoc();
        EXPECT_FALSE(p.PDFEndDoc());
        EXPECT_EQ(p.fehler(), QStringLiteral("Zieldatei nicht angelegt: ") + f.pfad);
        // isFile() is also false for the folder standing in the target's place, so the check holds
        // in all three cases.
        EXPECT_FALSE(QFileInfo(f.pfad).isFile());
        EXPECT_TRUE(dialoge.verify());
    }
    // The loop uses only EXPECT checks, which do not end the test, so the permission is given back
    // even after a failed case.
    QFile::setPermissions(gesperrt,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(PdfDatei, EinstellungenMitMeldungUndRueckfall)
{
    // One wrong setting and the exact message it must bring up.
    struct Fall
    {
        const char *name;
        std::function<void(pdf::qelPDF &)> aufruf;
        QString text;
        QString titel;
    };
    // "A4" as text is refused although the fallback is A4 too, and a colour is refused both
    // without its "#" and with a character that is no hex digit.
    const Fall faelle[] = {
        {"Einheit", [](pdf::qelPDF &p) { p.PDFSetUnit(7); },
         QStringLiteral("Incorrect Unit of Measure : 7.\nUsing centimeter "),
         QStringLiteral("Error in measurement unit - qelPDF 1.0")},
        {"Layout", [](pdf::qelPDF &p) { p.PDFSetLayoutMode(-1); },
         QStringLiteral("Layout incorrect : -1.\nLayout will be set to simple single page."),
         QStringLiteral("Layout Mode - qelPDF 1.0")},
        {"Ausrichtung", [](pdf::qelPDF &p) { p.PDFOrientation(2); },
         QStringLiteral("Orientation set incorrectly: 2.\nOrientation set to portrait."),
         QStringLiteral("Error in orientation - qelPDF 1.0")},
        {"Format Code", [](pdf::qelPDF &p) { p.PDFFormatPage(5); },
         QStringLiteral("Format page set incorrectly : 5.\nFormat page set to A4."),
         QStringLiteral("Format Page - qelPDF 1.0")},
        {"Format Text", [](pdf::qelPDF &p) { p.PDFFormatPage(QStringLiteral("A4")); },
         QStringLiteral("Format page set incorrectly : A4.\nFormat page set to A4"),
         QStringLiteral("Format Page - qelPDF 1.0")},
        {"Linienstil", [](pdf::qelPDF &p) { p.PDFSetLineStyle(9); },
         QStringLiteral("Line style set incorrectly : 9.\nLine style set to solid."),
         QStringLiteral("Line Style - qelPDF 1.0")},
        {"Zeichenmodus", [](pdf::qelPDF &p) { p.PDFSetDrawMode(4); },
         QStringLiteral("Draw Mode set incorrectly : 4.\nDraw mode set to normal"),
         QStringLiteral("Object Rectangle - qelPDF 1.0")},
        {"Schrift", [](pdf::qelPDF &p) { p.PDFSetFont(7, 10, 2); },
         QStringLiteral("Font name set incorrectly : 7.\nFont set to Times New Roman."),
         QStringLiteral("Font name - qelPDF 1.0")},
        {"Textausrichtung", [](pdf::qelPDF &p) { p.PDFSetAlignement(5); },
         QStringLiteral("Invalid alignment set. : 5.\nUsing left alignment."),
         QStringLiteral("Alignment - qelPDF 1.0")},
        {"Zeichenfarbe", [](pdf::qelPDF &p) { p.PDFSetDrawColor(QStringLiteral("FF0000")); },
         QStringLiteral("Invalid Draw Color set FF0000.\nUsing black."),
         QStringLiteral("Draw Color - qelPDF 1.0")},
        {"Textfarbe", [](pdf::qelPDF &p) { p.PDFSetTextColor(QStringLiteral("#12x456")); },
         QStringLiteral("Invalid HTMl color set#12x456.\nSet color to  black."),
         QStringLiteral("Text Color qelPDF 1.0")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(f.text, forms::vbOK, f.titel);
        pdf::qelPDF p;
        // Two valid settings first. The script holds one message only, and that belongs to the
        // wrong setting, so these must bring up none.
        p.PDFSetUnit(0);
        p.PDFSetTextColor(255);
        f.aufruf(p);
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbCritical);
    }
    // The fallbacks.
    forms::ScriptedDialogs dialoge;
    // One message for each of the seven wrong settings below. Their wording is checked above, so a
    // full stop is enough to match here.
    for (int i = 0; i < 7; ++i)
        dialoge.expectMessageContaining(QStringLiteral("."));
    pdf::qelPDF p;
    p.PDFSetUnit(7);
    EXPECT_EQ(p.PDFGetUnit(), QStringLiteral("cm"));
    p.PDFSetLayoutMode(4);
    EXPECT_EQ(p.PDFGetLayoutMode(), 0);
    p.PDFFormatPage(5);
    // The fallback has A4 with its decimals, while format 0 with orientation 1 gives the whole
    // numbers 595 and 842.
    EXPECT_EQ(p.PDFGetPageWidth(), 595.28);
    EXPECT_EQ(p.PDFGetPageHeight(), 841.89);
    p.PDFSetLineStyle(9);
    // An empty dash pattern is the PDF operator for a solid line.
    EXPECT_EQ(p.lineStyleOp(), QStringLiteral("[] 0 d"));
    p.PDFSetDrawMode(3);
    EXPECT_EQ(p.drawMode(), QString());
    p.PDFSetFont(7, 10, 2);
    // The fallback is the plain face: the style 2 passed along with the unknown font does not show
    // in its name.
    EXPECT_EQ(p.fontName(), QStringLiteral("Times-Roman"));
    p.PDFSetTextColor(QStringLiteral("#GG0000"));
    EXPECT_EQ(p.PDFGetTextColor(), QStringLiteral("0.000 0.000 0.000 rg"));
    EXPECT_TRUE(dialoge.verify());
}

TEST(PdfEinstellungen, FormatAusrichtungEinheitRaender)
{
    pdf::qelPDF p;
    EXPECT_EQ(p.PDFGetUnit(), QStringLiteral("cm"));
    EXPECT_EQ(p.PDFGetLeftMargin(), 1);
    EXPECT_EQ(p.PDFGetCellMargin(), 3);
    p.PDFSetUnit(0);
    EXPECT_EQ(p.PDFGetUnit(), QStringLiteral("pt"));
    EXPECT_EQ(p.PDFGetTopMargin(), 1);
    p.PDFSetUnit(1);
    EXPECT_EQ(p.PDFGetUnit(), QStringLiteral("mm"));

    // 612 by 792 points is US Letter.
    p.PDFFormatPage(3);
    EXPECT_EQ(p.PDFGetPageWidth(), 612);
    EXPECT_EQ(p.PDFGetPageHeight(), 792);
    // A list sets a size of its own, width first.
    p.PDFFormatPage(QVariantList {300.0, 400.0});
    EXPECT_EQ(p.PDFGetPageWidth(), 300);
    EXPECT_EQ(p.PDFGetPageHeight(), 400);

    p.PDFFormatPage(0);
    p.PDFOrientation(1);
    EXPECT_EQ(p.PDFGetPageWidth(), 595);
    EXPECT_EQ(p.PDFGetPageHeight(), 842);
    // Orientation 0 swaps width and height at each call: 595 x 842 becomes 842 x 595, and the
    // second call turns it back, while orientation() stays "l". A caller that wants landscape
    // therefore sets it once after choosing the format.
    p.PDFOrientation(0);
    EXPECT_EQ(p.PDFGetPageWidth(), 842);
    EXPECT_EQ(p.orientation(), QStringLiteral("l"));
    p.PDFOrientation(0);
    EXPECT_EQ(p.PDFGetPageWidth(), 595);
    EXPECT_EQ(p.PDFGetPageHeight(), 842);
    EXPECT_EQ(p.orientation(), QStringLiteral("l"));

    // Margins are rounded to whole numbers, halves to the even neighbour: 2.5 becomes 2 and 3.5
    // becomes 4.
    p.PDFSetLeftMargin(2.5);
    EXPECT_EQ(p.PDFGetLeftMargin(), 2);
    p.PDFSetLeftMargin(3.5);
    EXPECT_EQ(p.PDFGetLeftMargin(), 4);
    // With -1 the right margin takes the left one's value and the bottom margin the top one's.
    p.PDFSetMargins(2, 3, -1, -1);
    EXPECT_EQ(p.PDFGetLeftMargin(), 2);
    EXPECT_EQ(p.PDFGetTopMargin(), 3);
    EXPECT_EQ(p.PDFGetRightMargin(), 2);
    EXPECT_EQ(p.PDFGetBottomMargin(), 3);
}

TEST(PdfZahlen, FesteUndAllgemeineForm)
{
    EXPECT_EQ(pdf::formatNumber(0.5, 2), QStringLiteral("0.50"));
    EXPECT_EQ(pdf::formatNumber(-3.14159, 2), QStringLiteral("-3.14"));
    EXPECT_EQ(pdf::formatNumber(821.89, 2), QStringLiteral("821.89"));
    // A colour part from 0 to 255 as PDF wants it, from 0 to 1: 192 / 255 = 0.75294.
    EXPECT_EQ(pdf::formatNumber(192 / 255.0, 3), QStringLiteral("0.753"));
    // What is left of a cosine of 90 degrees must come out as plain zeros, since PDF numbers have
    // no exponent form.
    EXPECT_EQ(pdf::formatNumber(6.123233995736766e-17, 5), QStringLiteral("0.00000"));
    EXPECT_EQ(pdf::formatNumber(12, 0), QStringLiteral("12"));
    // The general form writes only the digits a number needs, without trailing zeros.
    EXPECT_EQ(pdf::formatAllgemein(595.28), QStringLiteral("595.28"));
    EXPECT_EQ(pdf::formatAllgemein(612), QStringLiteral("612"));
    // Negative zero loses its sign.
    EXPECT_EQ(pdf::formatAllgemein(-0.0), QStringLiteral("0"));
    // Cut to 15 significant digits: two before the point and thirteen after it.
    EXPECT_EQ(pdf::formatAllgemein(72.0 / 2.54), QStringLiteral("28.3464566929134"));
    EXPECT_EQ(pdf::pdfString(QStringLiteral("a\\b(c)")), QStringLiteral("a\\\\b\\(c\\)"));
}

} // namespace
