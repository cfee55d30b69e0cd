/*
 * Turns a text into Code 39 bars in two stages: first a string with one character per pixel
 * column, then one filled rectangle per column on the painter. The column string needs no painter,
 * so the width of a label is known before anything is drawn. The encoder itself refuses nothing
 * and substitutes what it cannot carry; the functions for foreign characters, zoom and messages
 * let a caller refuse such a label beforehand. Both the encoder and the check rest on one
 * character table, whose order ties it to the pattern table.
 */
#include "main/labels/cBarCode.h"

#include <QFontMetrics>
#include <QPainter>
#include <array>
#include <cmath>

namespace etiketten {

namespace {

// The Code 39 character set in the standard's order and each character's nine elements (bar,
// space, bar, ...), '1' wide and '0' narrow.
constexpr char zeichensatz[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
// Entry i belongs to character i of zeichensatz, so both tables must change together. The last
// entry, index 43, is the start and stop character.
constexpr std::array<const char *, 44> muster = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000",
    "000100101", "100100100", "001100100", "100001001", "001001001", "101001000", "000011001",
    "100011000", "001011000", "000001101", "100001100", "001001100", "000011100", "100000011",
    "001000011", "101000010", "000010011", "100010010", "001010010", "000000111", "100000110",
    "001000110", "000010110", "110000001", "011000001", "111000000", "010010001", "110010000",
    "011010000", "010000101", "110000100", "011000100", "010101000", "010100010", "010001010",
    "000101010", "010010100"};

// An unknown character yields index 0, the pattern of "0", so the result is a valid index into
// muster for any input.
int code39_zeichen_index(QChar c)
{
    for (int i = 0; i < 44; ++i)
        if (c == QLatin1Char(zeichensatz[i]))
            return i;
    return 0;
}

} // namespace

// Compares without upper-casing, which is why lower case is reported: "a*Ba" gives "a*". The array
// size of 45 includes the terminating null; taking off 2 drops that and the "*", leaving 43.
QString code39_fremde_zeichen(const QString &text)
{
    // The 43 data characters; "*" only starts and stops the code.
    const QLatin1String daten(zeichensatz, sizeof zeichensatz - 2);
    QString fremd;
    for (const QChar c : text)
        if (!daten.contains(c) && !fremd.contains(c))
            fremd += c;
    return fremd;
}

// Both values go into a single arg call, so a code that itself contains "%2" is shown unchanged
// instead of being filled with the character list.
QString code39_meldung(const QString &code)
{
    return QStringLiteral("Der Code \"%1\" kann nicht als Bar Code gedruckt werden: die Zeichen "
                          "\"%2\" gibt es im Code 39 nicht, der Scanner würde einen anderen Code "
                          "lesen. Code 39 kennt nur Ziffern, Großbuchstaben, Leerzeichen und "
                          "- . $ / + %. Bitte den Code ändern oder die Bar Code Schriftart "
                          "verwenden.")
        .arg(code, code39_fremde_zeichen(code));
}

// Rounds down, so the bars never get wider than the zoom asks: 3 pixels at 50 % give 1.5 and thus
// 1, while 1 pixel at 50 % gives 0.5 and thus no value.
std::optional<int> code39_gezoomt_schmal(int schmal, double zoom)
{
    // A small allowance, so 3 x 33.3333 % counts as one whole column.
    const int breite = static_cast<int>(std::floor(schmal * zoom / 100.0 + 1e-6));
    if (breite < 1)
        return std::nullopt;
    return breite;
}

QString code39_zoom_meldung(const QString &zoom)
{
    return QStringLiteral("Bei einem Zoom von %1 % wäre ein schmaler Strich des Bar Code schmaler "
                          "als ein Bildpunkt und würde nicht gedruckt. Bitte einen größeren Zoom "
                          "oder eine größere Strichbreite wählen.")
        .arg(zoom.trimmed());
}

// Each character takes 13 narrow widths: six narrow elements, three wide ones of double width and
// the gap. "A" at width 1 becomes "*A*" and so 39 columns.
QString code39_spalten(const QString &text, int schmal)
{
    QString spalten;
    if (schmal < 1)
        return spalten;
    const QString zeichen = QLatin1Char('*') + text.toUpper() + QLatin1Char('*');
    for (const QChar c : zeichen) {
        const char *m = muster[static_cast<std::size_t>(code39_zeichen_index(c))];
        // Elements alternate starting with a bar, so even positions are black and odd ones white.
        for (int k = 0; k < 9; ++k)
            spalten += QString(schmal * (m[k] == '1' ? 2 : 1),
                               k % 2 == 0 ? QLatin1Char('1') : QLatin1Char('0'));
        spalten += QString(schmal, QLatin1Char('0'));
    }
    return spalten;
}

} // namespace etiketten

// Without a painter nothing is drawn, but left and the text place are still computed, so the call
// can serve to measure.
void cBarCode::CreateBarCode(int &left, int top)
{
    const QString spalten = etiketten::code39_spalten(barcode_, narrowBarWidth_);
    if (hdc_ && barHeight_ > 0) {
        for (int i = 0; i < spalten.size(); ++i)
            hdc_->fillRect(QRect(left + i, top, 1, barHeight_),
                           spalten[i] == QLatin1Char('1') ? Qt::black : Qt::white);
    }
    // Must come before the text place, which is taken from the new right edge: starting at 0 with
    // 39 columns, left becomes 39 and the text starts at x = 13.
    left += int(spalten.size());
    textpunkt_ = QPoint(static_cast<int>(std::lround(left / 3.0)), barHeight_);
    // drawText expects the baseline, hence the ascent added to the top-left corner. The text
    // appears as it was set, even where the bars use upper case.
    if (hdc_)
        hdc_->drawText(textpunkt_ + QPoint(0, QFontMetrics(hdc_->font()).ascent()), barcode_);
}
