/*
 * Checks the drawn Code 39 at three levels: the pixel columns against patterns written down by
 * hand, the position of the text below the bars, and what a bar-code reader makes of the picture.
 * zeichnen() draws one code into an empty label picture, and zeile() turns a pixel row into a
 * string of 1 and 0 that compares directly with the patterns. The remaining tests cover the
 * characters Code 39 does not have and a bar width of zero.
 */
#include "main/labels/cBarCode.h"
#include "tests/main/labels/strichcode_lesen.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace cbarcode_test {

// Columns of one character at narrow width 1, its gap included, drawn by hand from the standard.
const QString stern = QStringLiteral("1001011011010");
// The digit 0, which is also drawn in place of a character that Code 39 does not have.
const QString null = QStringLiteral("1010011011010");
const QString eins = QStringLiteral("1101001010110");
const QString a = QStringLiteral("1101010010110");

// Each column repeated n times: the same code at narrow width n.
QString breit(const QString &spalten, int n)
{
    QString r;
    for (const QChar c : spalten)
        r += QString(n, c);
    return r;
}

// Result of one drawing: the picture, the column behind the last character and the point where the
// text starts.
struct Gezeichnet
{
    QImage bild;
    // Goes into CreateBarCode() as the left start and comes back as the right end, so it has to
    // begin at 0 for the widths checked below.
    int rechts = 0;
    QPoint text;
};

// Code, painter, height and narrow width have to be set before CreateBarCode(), and the text point
// is read after it because it results from the drawing.
Gezeichnet zeichnen(const QString &code, int schmal, int hoehe, int oben)
{
    Gezeichnet g;
    g.bild = QImage(577, 217, QImage::Format_RGB32); // the label picture, 8655 x 3255 twips
    g.bild.fill(Qt::white);
    QPainter p(&g.bild);
    cBarCode b;
    b.setBarcode(code);
    b.setHdc(&p);
    b.setBarHeight(hoehe);
    b.setNarrowBarWidth(schmal);
    b.CreateBarCode(g.rechts, oben);
    g.text = b.Textpunkt();
    return g;
}

// Only pure black counts as 1. A grey pixel from smoothing would turn into 0 and break the
// comparison.
QString zeile(const QImage &bild, int y, int breite)
{
    QString r;
    for (int x = 0; x < breite; ++x)
        r += bild.pixelColor(x, y) == QColor(Qt::black) ? QLatin1Char('1') : QLatin1Char('0');
    return r;
}

// What zbarimg reads in a picture file: "CODE-39:<text>" lines.
QString lesen(const QImage &bild)
{
    // The folder is removed when the function returns, so the file is read before that.
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("code.png"));
    bild.save(datei);
    return strichcode::lesen(datei);
}

struct Fall
{
    const char *code;
    int schmal;
    int oben;
    // Left empty when the pattern is not written by hand; it then comes from
    // etiketten::code39_spalten().
    QString spalten;
    QPoint text;
    const char *gelesen; // zbarimg's reading; "" when it reads nothing
};

TEST(Code39, ZeichnetSpaltenUndTextWieFestgelegt)
{
    // The star frames each code as start and stop character.
    const QString s12345 = stern + eins + QStringLiteral("1011001010110") /* 2 */
        + QStringLiteral("1101100101010") /* 3 */ + QStringLiteral("1010011010110") /* 4 */
        + QStringLiteral("1101001101010") /* 5 */ + stern;
    // The text starts at a third of the total width, rounded: "12345" is 7 x 13 = 91 columns wide
    // and gives 30, at narrow width 5 it is 455 and gives 152. The height stays 51 even where the
    // bars begin at row 10. Stars inside a code and an empty code are drawn, but the reader finds
    // nothing in them.
    const Fall faelle[] = {
        {"12345", 1, 0, s12345, {30, 51}, "CODE-39:12345"},
        {"12345", 5, 0, breit(s12345, 5), {152, 51}, "CODE-39:12345"},
        {"", 1, 0, stern + stern, {9, 51}, ""},
        {"abc", 1, 0, {}, {22, 51}, "CODE-39:ABC"},
        {"ä1", 1, 0, stern + null + eins + stern, {17, 51}, "CODE-39:01"},
        {"*A*", 1, 0, stern + stern + a + stern + stern, {22, 51}, ""},
        {"1", 2, 10, breit(stern + eins + stern, 2), {26, 51}, "CODE-39:1"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.code);
        const QString code = QString::fromUtf8(f.code);
        const Gezeichnet g = zeichnen(code, f.schmal, 51, f.oben);
        const QString erwartet =
            f.spalten.isEmpty() ? etiketten::code39_spalten(code, f.schmal) : f.spalten;
        // A character has nine elements, three of them twice as wide, plus a gap: 6 + 3 x 2 + 1 =
        // 13 columns. The 2 stands for the start and stop characters.
        EXPECT_EQ(g.rechts, 13 * f.schmal * (code.size() + 2));
        EXPECT_EQ(g.rechts, erwartet.size());
        // The five columns behind the right end have to be white, so the drawing stops where
        // rechts says.
        EXPECT_EQ(zeile(g.bild, f.oben, g.rechts + 5), erwartet + QStringLiteral("00000"));
        // The same pattern 40 rows further down shows that the bars run down without change.
        EXPECT_EQ(zeile(g.bild, f.oben + 40, g.rechts), erwartet);
        if (f.oben > 0) {
            EXPECT_EQ(zeile(g.bild, f.oben - 1, g.rechts), QString(g.rechts, QLatin1Char('0')));
        }
        EXPECT_EQ(g.text, f.text);
        EXPECT_EQ(lesen(g.bild), QString::fromUtf8(f.gelesen));
    }
    // Lower case is drawn as upper case.
    EXPECT_EQ(etiketten::code39_spalten(QStringLiteral("abc"), 1),
              etiketten::code39_spalten(QStringLiteral("ABC"), 1));
}

TEST(Code39, TextStehtUnterDenBalkenAbDemTextpunkt)
{
    const Gezeichnet g = zeichnen(QStringLiteral("4711"), 1, 51, 0);
    EXPECT_EQ(g.rechts, 78);
    EXPECT_EQ(g.text, QPoint(26, 51));
    // Ink below the bars only from the text point on.
    int links = g.bild.width();
    // The search begins at row 51, right below the bars, so none of them counts as text.
    bool tinte = false;
    for (int y = 51; y < 51 + 30; ++y)
        for (int x = 0; x < g.bild.width(); ++x)
            if (g.bild.pixelColor(x, y) != QColor(Qt::white)) {
                tinte = true;
                links = std::min(links, x);
            }
    EXPECT_TRUE(tinte);
    EXPECT_GE(links, 26);
    // Four pixels leave room for the blank strip a font puts before its first glyph.
    EXPECT_LE(links, 26 + 4);
}

// What the drawn code would change (upper-casing, "0" for a foreign character, "*" inside) is
// named, each character once; a label of such a code is refused before printing.
TEST(Code39, FremdeZeichenWerdenBenannt)
{
    // The result keeps the order of first appearance: "a_b_c" gives a, _, b, skips the second _,
    // then c. Upper and lower case count as different characters, so "Ä1ä" names both. The star is
    // foreign although it has a pattern, because it marks start and stop.
    const struct
    {
        const char *code, *fremd;
    } faelle[] = {
        {"HX-12", ""},     {"0123456789 ABCXYZ-.$/+%", ""},
        {"", ""},          {"HX_12", "_"},
        {"hx12", "hx"},    {"Ä1ä", "Ää"},
        {"A*B", "*"},      {"4711#2#", "#"},
        {"a_b_c", "a_bc"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(etiketten::code39_fremde_zeichen(QString::fromUtf8(f.code)),
                  QString::fromUtf8(f.fremd))
            << f.code;
    EXPECT_EQ(etiketten::code39_meldung(QStringLiteral("HX_12")),
              QStringLiteral("Der Code \"HX_12\" kann nicht als Bar Code gedruckt werden: die "
                             "Zeichen \"_\" gibt es im Code 39 nicht, der Scanner würde einen "
                             "anderen Code lesen. Code 39 kennt nur Ziffern, Großbuchstaben, "
                             "Leerzeichen und - . $ / + %. Bitte den Code ändern oder die Bar Code "
                             "Schriftart verwenden."));
}

// With a narrow width of 0 the right end stays at its start and the row stays white.
TEST(Code39, OhneSchmaleBreiteWirdNichtsGezeichnet)
{
    const Gezeichnet g = zeichnen(QStringLiteral("12"), 0, 51, 0);
    EXPECT_EQ(g.rechts, 0);
    EXPECT_EQ(zeile(g.bild, 0, 40), QString(40, QLatin1Char('0')));
}

} // namespace cbarcode_test
