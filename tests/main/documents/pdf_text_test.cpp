// Text, page breaks, cells, links, bookmarks, shapes and colours of the PDF writer: the operator
// lines of the page content, and what readers make of the finished file (pdftotext, qpdf).

#include "main/documents/pdf/pdf_format.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/documents/pdf_testhilfe.h"

#include <QRegularExpression>

namespace {

using pdftest::Umgebung;

// Splits page content at CRLF. The CRLF that ends the content would give one empty piece, which is
// dropped; blank lines inside stay as empty entries, so "a\r\n\r\nb\r\n" becomes "a", "", "b".
// Tests that use line indexes rely on this.
QStringList zeilen(const QByteArray &inhalt)
{
    QStringList z = QString::fromLatin1(inhalt).split(QStringLiteral("\r\n"));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

// The texts of the "(...) Tj" lines, unescaped.
QStringList tj_texte(const QString &inhalt)
{
    QStringList t;
    // The pattern takes the CRLF on both sides, so a whole line has to match. It also uses up the
    // CRLF after a hit, so a "Tj" line directly below another one would be passed over; lines of
    // other operators must stand between them.
    static const QRegularExpression tj(QStringLiteral("\\r\\n\\((.*)\\) Tj\\r\\n"));
    // The CRLF put in front lets a text in the very first line match too.
    auto it = tj.globalMatch(QStringLiteral("\r\n") + inhalt);
    while (it.hasNext()) {
        QString s = it.next().captured(1);
        s.replace(QLatin1String("\\("), QLatin1String("("))
            .replace(QLatin1String("\\)"), QLatin1String(")"));
        t.append(s);
    }
    return t;
}

// GoogleTest builds a new fixture for every TEST_F, so each test has its own temporary folder and
// the repeated name "test.pdf" does not collide.
class PdfText : public Umgebung
{
};

// Pins the full operator sequence of one text. The caller's y runs down from the top, PDF's up
// from the bottom: 842 - 100 = 742. The x in the file is one point right of the one passed, 60 + 1
// = 61.
TEST_F(PdfText, TextzeileMitMaskiertenKlammern)
{
    auto p = schreiber();
    p->PDFBeginDoc();
    p->PDFSetFont(0, 8, 0);
    double x = 60, y = 100;
    p->PDFTextOut(QStringLiteral("Summe (netto) C:\\"), x, y);
    // The resource number follows from the font's place in the writer's list, so it is looked up
    // instead of being written into the expected lines.
    const int f = schriftnummer(*p, QStringLiteral("Helvetica"));
    EXPECT_EQ(zeilen(p->pageContent()),
              QStringList({QStringLiteral("q 0 g "), QStringLiteral("%DEBUT_TEXT/%"),
                           QStringLiteral("BT"), QStringLiteral("61.00 742.00 Td"),
                           QStringLiteral("/F%1 8.00 Tf").arg(f),
                           QStringLiteral("(Summe \\(netto\\) C:\\\\) Tj"), QStringLiteral("ET"),
                           QStringLiteral("Q"), QStringLiteral("%FIN_TEXT/%")}));
    // The position moves right by the text's width and one size down.
    EXPECT_NEAR(p->currentX(),
                60 + p->PDFGetStringWidth(QStringLiteral("Summe (netto) C:\\"), QString(), 8),
                1e-9);
    EXPECT_EQ(p->currentY(), 108);
}

TEST_F(PdfText, UnterstreichenNurFuerDenNaechstenText)
{
    auto p = schreiber();
    p->PDFBeginDoc();
    p->PDFSetFont(0, 10, 3);
    double x = 10, y = 20;
    p->PDFTextOut(QStringLiteral("eins"), x, y);
    const QStringList erste = zeilen(p->pageContent());
    // Nine lines as for a plain text plus one for the underline, a filled rectangle after "ET" at
    // index 7. The assertion stops the test before that index is read from a shorter list.
    ASSERT_EQ(erste.size(), 10);
    EXPECT_TRUE(erste[7].endsWith(QLatin1String(" re f"))) << erste[7].toStdString();
    double x2 = 10, y2 = 40;
    p->PDFTextOut(QStringLiteral("zwei"), x2, y2);
    // 10 + 9 = 19: the second text adds no rectangle, so the underline has ended without another
    // PDFSetFont.
    EXPECT_EQ(zeilen(p->pageContent()).size(), 19);
}

TEST_F(PdfText, DrehungGiltFuerEinenText)
{
    auto p = schreiber();
    p->PDFBeginDoc();
    p->PDFSetFont(0, 10, 0);
    p->PDFSetRotation(90);
    double x = 100, y = 200;
    p->PDFTextOut(QStringLiteral("hoch"), x, y);
    p->PDFTextOut(QStringLiteral("quer"), x, y);
    const QStringList z = zeilen(p->pageContent());
    // The matrix is cos, sin, -sin, cos, which for 90 degrees gives 0 1 -1 0. The rotated text
    // stands at x itself, 100.00, without the one point added to plain texts.
    EXPECT_EQ(z[3], QStringLiteral("0.00000 1.00000 -1.00000 0.00000 100.00 642.00 Tm"));
    // The second text's lines start at index 9, so its position is at 9 + 3 = 12. It is a plain
    // "Td" again, and 101.00 shows that the first call left the caller's x at 100.
    EXPECT_EQ(z[12], QStringLiteral("101.00 642.00 Td"));
}

// The builder passes its own running y: a page break moves it to the top of the new page.
TEST_F(PdfText, SeitenumbruchUnterhalbVon800)
{
    // The bound writer changes this object itself, as the checks on its fields below show. It is
    // declared before the writer so that it is destroyed after it.
    pdf::Zeilenstand stand;
    auto p = schreiber();
    p->zeilenstandBinden(stand);
    p->PDFBeginDoc();
    p->PDFSetFont(0, 10, 0);
    stand.PDF_PageNo = 1;
    stand.PDF_CurrentY = 790;
    double x = 50;
    // The running y is passed as the variable itself, because a page break has to write the new
    // position back into it. 790 still fits on page 1; 810 below does not.
    p->PDFTextOut(QStringLiteral("unten"), x, stand.PDF_CurrentY);
    EXPECT_EQ(p->PDFPageNumber(), 1);
    stand.PDF_CurrentY = 810;
    p->PDFTextOut(QStringLiteral("neue Seite"), x, stand.PDF_CurrentY);
    EXPECT_EQ(p->PDFPageNumber(), 2);
    EXPECT_EQ(stand.PDF_PageNo, 2);
    EXPECT_EQ(stand.PDF_CurrentY, 40);
    EXPECT_EQ(stand.PDF_FontSize, 10);
    EXPECT_EQ(p->lastUsed_CurrentY, 40);
    EXPECT_TRUE(p->pageContent().contains("51.00 802.00 Td")); // 842 - 40
    // Texts on one line below 800 break once.
    double y1 = 810, y2 = 810;
    p->PDFTextOut(QStringLiteral("a"), x, y1);
    // y2 is a variable of its own, still 810 after the break for "a"; a shared one would already
    // have been moved up and would test nothing. The writer has to recognise the same line and put
    // "b" on page 3 as well.
    p->PDFTextOut(QStringLiteral("b"), x, y2);
    EXPECT_EQ(p->PDFPageNumber(), 3);
    p->PDFEndPage();
    ASSERT_TRUE(p->PDFEndDoc());
    const QString pfad = datei(QStringLiteral("test.pdf"));
    EXPECT_TRUE(pdftest::qpdfSauber(pfad));
    EXPECT_EQ(pdftest::pdftext(pfad).split(QLatin1Char('\f')).size(), 4); // 3 pages and the end
}

TEST_F(PdfText, MehrseitigesDokumentInLesereihenfolge)
{
    pdf::Zeilenstand stand;
    auto p = schreiber();
    p->zeilenstandBinden(stand);
    p->PDFBeginDoc();
    p->PDFSetFont(0, 10, 0);
    stand.PDF_CurrentY = 60;
    stand.PDF_PageNo = 1;
    QStringList erwartet;
    // The first page takes y from 60 to 792, 62 lines. The next line would be at 804, so it moves
    // to 40, and page 2 takes 64 lines up to 796. The remaining 24 go on page 3.
    for (int i = 1; i <= 150; ++i) {
        // Umlauts, the euro sign, parentheses and a backslash have to survive encoding and
        // escaping. The backslash is last on purpose: unescaped, it would mask the parenthesis
        // that closes the PDF string.
        const QString text = QStringLiteral("Pos. %1 Größe Süßes für 9,99 € (netto) \\").arg(i);
        erwartet.append(text);
        double x = 40;
        p->PDFTextOut(text, x, stand.PDF_CurrentY);
        // Counts on from whatever the call left in y, so after a page break the next line is at 40
        // + 12 = 52.
        stand.PDF_CurrentY += 12;
    }
    p->PDFEndPage();
    ASSERT_TRUE(p->PDFEndDoc());
    const QString pfad = datei(QStringLiteral("test.pdf"));
    EXPECT_TRUE(pdftest::qpdfSauber(pfad));
    const pdftest::Lauf info = pdftest::ausfuehren(QStringLiteral("pdfinfo"), {pfad});
    EXPECT_TRUE(info.ausgabe.contains(QRegularExpression(QStringLiteral("Pages: +3\\n"))))
        << info.ausgabe.toStdString();
    EXPECT_EQ(stand.PDF_PageNo, 3);
    QStringList gelesen;
    for (const QString &z : pdftest::pdftext(pfad).split(QLatin1Char('\n'))) {
        // pdftotext puts a form feed between pages, which ends up in front of the next page's
        // first line; it has to go before the comparison with the expected text.
        const QString t = QString(z).remove(QLatin1Char('\f')).trimmed();
        if (!t.isEmpty())
            gelesen.append(t);
    }
    EXPECT_EQ(gelesen, erwartet);
}

TEST_F(PdfText, ZelleRahmenJeZeileUndUmbruch)
{
    auto p = schreiber();
    p->PDFBeginDoc();
    p->PDFSetFont(0, 10, 0);
    p->PDFSetBorder(1);
    // wmax = (106 - 6) * 10 / 10 = 100 points: three lines.
    const QString text =
        QStringLiteral("eins zwei drei vier fuenf sechs sieben acht neun zehn elf");
    p->PDFCell(text, 10, 10, 106, 12);
    const QString inhalt = QString::fromLatin1(p->pageContent());
    const int n = static_cast<int>(inhalt.count(QStringLiteral(") Tj")));
    EXPECT_GE(n, 3);
    // After the call border() holds the edges of the last line drawn, not the full frame that was
    // set.
    EXPECT_EQ(p->border(), QStringLiteral("LRB"));
    // Each line draws its own edges: left, top and right; left and right; left, right, bottom.
    EXPECT_EQ(inhalt.count(QStringLiteral(" l S")), 3 + 2 * (n - 2) + 3);
    // The blank at a line break belongs to neither piece, so joining with one blank gives back the
    // exact text.
    EXPECT_EQ(tj_texte(inhalt).join(QLatin1Char(' ')), text);
    EXPECT_TRUE(inhalt.startsWith(QLatin1String("%DEBUT_CELL/%")));
    EXPECT_TRUE(inhalt.endsWith(QLatin1String("%FIN_CELL/%\r\n")));

    // A word wider than the cell breaks inside the word; those pieces stand at x, the last line
    // (and lines broken at a blank) one cell margin further left.
    auto q = schreiber(QStringLiteral("zwei.pdf"));
    q->PDFBeginDoc();
    q->PDFSetFont(0, 10, 0);
    q->PDFSetBorder(0);
    // By the same formula this cell leaves (46 - 6) * 10 / 10 = 40 points, too few for the word,
    // which has no blank to break at.
    q->PDFCell(QStringLiteral("Donaudampfschifffahrt"), 10, 10, 46, 12);
    const QString z = QString::fromLatin1(q->pageContent());
    const QStringList teile = tj_texte(z);
    EXPECT_GE(teile.size(), 2);
    // Joined without a separator: a break inside a word must neither lose a letter nor add a
    // hyphen.
    EXPECT_EQ(teile.join(QString()), QStringLiteral("Donaudampfschifffahrt"));
    EXPECT_TRUE(z.contains(QLatin1String("\r\n16.00 ")));
    EXPECT_TRUE(z.contains(QLatin1String("\r\n13.00 ")));
    q->PDFEndPage();
    ASSERT_TRUE(q->PDFEndDoc());
    EXPECT_TRUE(pdftest::qpdfSauber(datei(QStringLiteral("zwei.pdf"))));
}

TEST_F(PdfText, ZellzeileMittigUndBlocksatz)
{
    auto p = schreiber();
    p->PDFBeginDoc();
    p->PDFSetFont(0, 10, 0);
    p->PDFSetBorder(42); // "LT"
    EXPECT_EQ(p->border(), QStringLiteral("LT"));
    p->PDFSetAlignement(0);
    const double tw = p->PDFGetStringWidth(QStringLiteral("Text"), QString(), 10);
    p->PDFCell(QStringLiteral("Text"), 100, 100, 100, 20);
    // Repeats the writer's rounding in both steps. With a width of 19.45, for example, 19 is used
    // and 81 / 2 = 40.5 becomes 40, since nearbyint takes halves to the even number by default;
    // the text then starts at 137.00.
    const double dx = std::nearbyint((100 - std::nearbyint(tw)) / 2);
    EXPECT_TRUE(pdftest::enthaelt(p->pageContent(),
                                  "\r\n" + pdf::formatNumber(97 + dx, 2).toLatin1()
                                      + " 729.00 Td\r\n(Text) Tj"))
        << p->pageContent().constData();
    EXPECT_EQ(p->PDFGetAlignement(), QStringLiteral("Center"));
    p->PDFSetAlignement(3);
    // Alignment 3 reads back as "Left", so the getter's name alone does not tell that the cell
    // will be justified.
    EXPECT_EQ(p->PDFGetAlignement(), QStringLiteral("Left"));
    p->PDFCell(QStringLiteral("a b"), 100, 200, 100, 20);
    EXPECT_TRUE(p->pageContent().contains(" Tw\r\n"));
    // Word spacing is part of the PDF text state and outlasts "ET". The cell has to end by setting
    // it to 0, or later texts would be spread as well.
    EXPECT_TRUE(p->pageContent().endsWith("0 Tw\r\n%FIN_CELL/%\r\n"));
}

TEST_F(PdfText, VerweiseWerdenAnmerkungen)
{
    auto p = schreiber();
    p->PDFBeginDoc();
    p->PDFSetFont(0, 12, 0);
    // With an empty target the shown text becomes the address and is written back into the
    // variable; a target that is already filled, as in the next two links, is used as it is.
    QString ziel;
    p->PDFLink(50, 100, QStringLiteral("https://example.org/a(b)"), ziel);
    EXPECT_EQ(ziel, QStringLiteral("https://example.org/a(b)"));
    QString zweites = QStringLiteral("mailto:info@example.org");
    p->PDFLink(50, 150, QStringLiteral("Mail"), zweites);
    p->PDFNewPage();
    QString drittes = QStringLiteral("https://example.org/seite2");
    p->PDFLink(50, 100, QStringLiteral("Seite 2"), drittes);
    p->PDFEndPage();
    ASSERT_TRUE(p->PDFEndDoc());
    const QString pfad = datei(QStringLiteral("test.pdf"));
    const QByteArray pdf = pdftest::lesen(pfad);
    // In the raw file the address is a PDF string, so its parentheses are escaped; pdfinfo further
    // down shows them plain again.
    EXPECT_TRUE(pdftest::enthaelt(pdf, "/URI (https://example.org/a\\(b\\))>>>>\r\n"));
    EXPECT_TRUE(pdftest::qpdfSauber(pfad));
    const QString text = pdftest::pdftext(pfad);
    EXPECT_TRUE(text.contains(QStringLiteral("https://example.org/a(b)")));
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 2")));
    // The links resolve: pdfinfo lists the URIs of the annotations.
    const pdftest::Lauf urls =
        pdftest::ausfuehren(QStringLiteral("pdfinfo"), {QStringLiteral("-url"), pfad});
    EXPECT_EQ(urls.ausgabe.count(QStringLiteral("Annotation")), 3) << urls.ausgabe.toStdString();
    EXPECT_TRUE(urls.ausgabe.contains(QStringLiteral("https://example.org/a(b)")));
    EXPECT_TRUE(urls.ausgabe.contains(QStringLiteral("mailto:info@example.org")));
    // The number in front is the page, which proves that the third link hangs on page 2 and not on
    // the first.
    EXPECT_TRUE(urls.ausgabe.contains(
        QRegularExpression(QStringLiteral("\\n +2 +Annotation +https://example.org/seite2"))));
}

TEST_F(PdfText, LesezeichenVerkettetUndAufgeloest)
{
    auto p = schreiber();
    p->PDFBeginDoc();
    // The arguments are title, level and y. Level 1 makes "A.1" a child of the level 0 entry
    // before it.
    p->PDFSetBookmark(QStringLiteral("A"), 0, 100);
    p->PDFSetBookmark(QStringLiteral("A.1"), 1, 200);
    p->PDFNewPage();
    p->PDFSetBookmark(QStringLiteral("B"), 0, 50);
    p->PDFSetBookmark(QStringLiteral("C"), 0, 60);
    p->PDFEndPage();
    ASSERT_TRUE(p->PDFEndDoc());
    const QString pfad = datei(QStringLiteral("test.pdf"));
    const QByteArray pdf = pdftest::lesen(pfad);
    EXPECT_TRUE(pdftest::qpdfSauber(pfad));
    // Objects: 1, 2 to 5 content, 14 fonts (6-19), pages 20, resources 21, page objects 22 and 23,
    // bookmarks 24-27, root 28.
    EXPECT_TRUE(pdftest::enthaelt(
        pdf,
        "24 0 obj\r\n<</Title (A)\r\n/Parent 28 0 R\r\n/Next 26 0 R\r\n"
        "/First 25 0 R\r\n/Last 25 0 R\r\n/Dest [22 0 R /XYZ 0 742.00 null]\r\n"));
    EXPECT_TRUE(
        pdftest::enthaelt(pdf, "25 0 obj\r\n<</Title (A.1)\r\n/Parent 24 0 R\r\n/Dest [22 0 R"));
    EXPECT_TRUE(pdftest::enthaelt(pdf,
                                  "26 0 obj\r\n<</Title (B)\r\n/Parent 28 0 R\r\n/Prev 24 0 R\r\n"
                                  "/Next 27 0 R\r\n/Dest [23 0 R /XYZ 0 792.00 null]\r\n"));
    EXPECT_TRUE(
        pdftest::enthaelt(pdf, "28 0 obj\r\n<</Type /Outlines /First 24 0 R\r\n/Last 27 0 R>>"));
    EXPECT_TRUE(pdftest::enthaelt(pdf, "/Outlines 28 0 R\r\n/PageMode /UseOutlines\r\n"));
    const pdftest::Lauf json = pdftest::ausfuehren(
        QStringLiteral("qpdf"),
        {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), pfad});
    const QString j = json.ausgabe;
    // qpdf resolves the destinations to page positions: "A" and "A.1" lie on page 1, "B" and "C"
    // on page 2.
    EXPECT_EQ(j.count(QStringLiteral("\"destpageposfrom1\": 1")), 2) << j.toStdString();
    EXPECT_EQ(j.count(QStringLiteral("\"destpageposfrom1\": 2")), 2);
}

TEST_F(PdfText, LinienUndFarben)
{
    auto p = schreiber();
    p->PDFBeginDoc();
    p->PDFPageHeight(841.89);
    p->PDFDrawLineHor(10, 20, 100);
    // The height set above replaces 842, so y is 841.89 - 20 = 821.89. The empty entry is a blank
    // line the writer puts out after the marker.
    EXPECT_EQ(
        zeilen(p->pageContent()),
        QStringList({QStringLiteral("%DEBUT_LNH/%"), QString(), QStringLiteral("10.00 821.89 m"),
                     QStringLiteral("110.00 821.89 l"), QStringLiteral("0 G"),
                     QStringLiteral("0.57 w S"), QStringLiteral("%FIN_LNH/%")}));
    EXPECT_EQ(p->currentX(), 110);
    EXPECT_EQ(p->currentY(), 20);

    p->PDFSetLineColor(QStringLiteral("#FF0000"));
    p->PDFDrawLineVer(10, 20, 100);
    EXPECT_EQ(p->PDFGetDrawColor(), QStringLiteral("1.000 0.000 0.000 rg"));

    struct Farbe
    {
        QVariant wert;
        QString op;
    };
    // Integers carry red in the lowest byte, so 255 is red and 16711680 (255 * 65536) is blue. Hex
    // strings are read with blue last, so "#ff" is blue. Components are divided by 255: 192 / 255
    // = 0.753.
    const Farbe farben[] = {
        {QVariantList {255, 192, 203}, QStringLiteral("1.000 0.753 0.796 rg")},
        {255, QStringLiteral("1.000 0.000 0.000 rg")},
        {16711680, QStringLiteral("0.000 0.000 1.000 rg")},
        {16777215, QStringLiteral("1.000 1.000 1.000 rg")},
        {QStringLiteral("#c0c0c0"), QStringLiteral("0.753 0.753 0.753 rg")},
        {QStringLiteral("#ff"), QStringLiteral("0.000 0.000 1.000 rg")},
    };
    for (const Farbe &f : farben) {
        p->PDFSetTextColor(f.wert);
        EXPECT_EQ(p->PDFGetTextColor(), f.op) << f.wert.toString().toStdString();
    }

    p->PDFSetLineStyle(1);
    EXPECT_EQ(p->lineStyleOp(), QStringLiteral("[16 8 ] 0 d"));
    pdf::qelPDF cm;
    cm.PDFSetLineStyle(1);
    // Without PDFSetUnit the writer is in centimetres, and the same pattern is scaled by about
    // 28.35 points: 16 gives 453.6 and 8 gives 226.8, both cut to whole numbers.
    EXPECT_EQ(cm.lineStyleOp(), QStringLiteral("[453 226 ] 0 d"));

    p->PDFSetDrawMode(1);
    p->PDFDrawRectangle(10, 10, 50, 20);
    // The loop above ended with blue, so the filled rectangle has switched the text colour to
    // white. The fill itself uses the line colour, red.
    EXPECT_EQ(p->PDFGetTextColor(), QStringLiteral("1.000 1.000 1.000 rg"));
    // A height of 0 asks for a circle: the writer takes the width and writes it back. The four
    // curves counted below are its quarters.
    double h = 0;
    p->PDFDrawEllipse(100, 100, 40, h);
    EXPECT_EQ(h, 40);
    p->PDFDrawPolygon({10, 10, 50, 10, 30, 40});
    const QString inhalt = QString::fromLatin1(p->pageContent());
    EXPECT_TRUE(
        inhalt.contains(QLatin1String("%DEBUT_RECT/%\r\n1.000 0.000 0.000 rg\r\n[16 8 ] 0 d\r\n"
                                      "10.00 831.89 50.00 -20.00 re f\r\n0.57 w S\r\n")));
    EXPECT_EQ(inhalt.count(QStringLiteral(" c\r\n")), 4);
    // Three corners give three lines, the last one back to the start. y is flipped as before:
    // 841.89 - 40 = 801.89.
    EXPECT_TRUE(
        inhalt.contains(QLatin1String("10.00 831.89 m\r\n50.00 831.89 l\r\n30.00 801.89 l\r\n"
                                      "10.00 831.89 l\r\n0.57 w h f\r\n%FIN_POLY/%")));
    p->PDFEndPage();
    ASSERT_TRUE(p->PDFEndDoc());
    EXPECT_TRUE(pdftest::qpdfSauber(datei(QStringLiteral("test.pdf"))));
}

// The watermark on every page, also the first one and those begun by a page break, and the
// caller's font and colour go on unchanged after it.
TEST_F(PdfText, WasserzeichenAufJederSeite)
{
    pdf::Zeilenstand stand;
    auto p = schreiber();
    p->zeilenstandBinden(stand);
    // Set before PDFBeginDoc so that the first page gets it too.
    p->PDFWatermark(QStringLiteral("ENTWURF"));
    p->PDFBeginDoc();
    p->PDFSetFont(1, 9, 0);
    p->PDFSetTextColor(QStringLiteral("#000080"));
    stand.PDF_CurrentY = 700;
    for (int i = 0; i < 20; ++i) {
        double x = 40;
        p->PDFTextOut(QStringLiteral("Zeile %1").arg(i), x, stand.PDF_CurrentY);
        stand.PDF_CurrentY += 12;
    }
    EXPECT_EQ(p->fontName(), QStringLiteral("Courier"));
    EXPECT_EQ(p->fontSize(), 9);
    EXPECT_EQ(p->PDFGetTextColor(), QStringLiteral("0.000 0.000 0.502 rg"));
    p->PDFEndPage();
    ASSERT_TRUE(p->PDFEndDoc());
    const QString pfad = datei(QStringLiteral("test.pdf"));
    EXPECT_TRUE(pdftest::qpdfSauber(pfad));
    const QByteArray pdf = pdftest::lesen(pfad);
    EXPECT_EQ(pdf.count("(ENTWURF) Tj"), 2);
    // The content streams of pages 1 and 2 are objects 2 and 4.
    for (const char *objekt : {"\r\n2 0 obj\r\n", "\r\n4 0 obj\r\n"}) {
        // The leading CRLF in the search text keeps "2 0 obj" from matching inside "12 0 obj".
        // Together with the count of 2 above, a hit in both streams means exactly one watermark
        // per page.
        const qsizetype anfang = pdf.indexOf(objekt);
        ASSERT_GT(anfang, 0);
        EXPECT_TRUE(
            pdf.mid(anfang, pdf.indexOf("endobj", anfang) - anfang).contains("(ENTWURF) Tj"))
            << objekt;
    }
    const QStringList seiten = pdftest::pdftext(pfad).split(QLatin1Char('\f'));
    // Two pages and the empty rest after the last form feed; checked before seiten[1] is read.
    ASSERT_EQ(seiten.size(), 3);
    EXPECT_TRUE(seiten[1].contains(QLatin1String("Zeile 19")));
}

} // namespace
