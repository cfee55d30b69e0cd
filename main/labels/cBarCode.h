#pragma once

// Code 39 drawn one pixel column at a time, with start and stop character and the plain text
// under the bars: the label window's built-in way of making an article label.

#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;

namespace etiketten {

// The columns of the Code 39 of a text from the left edge: '1' a black column, '0' a white one.
// A character outside Code 39 after upper-casing counts as "0"; each character is followed by
// a narrow white gap, the stop character too. Empty for a narrow width below 1.
QString code39_spalten(const QString &text, int schmal);

// The characters of the text that Code 39 cannot carry as they stand, each once in the order of
// the text: lower case (drawn as upper case), "*" and everything outside its 43 characters
// (drawn as "0"). Such a code scans as another one; "" when every character is fine.
QString code39_fremde_zeichen(const QString &text);

// The message refusing such a code.
QString code39_meldung(const QString &code);

// The narrow width in whole pixels at the zoom (percent), so every bar keeps a whole number of
// columns; nothing when a narrow bar would be narrower than one column (it would vanish).
std::optional<int> code39_gezoomt_schmal(int schmal, double zoom);
// The message refusing such a zoom; `zoom` as the user typed it.
QString code39_zoom_meldung(const QString &zoom);

} // namespace etiketten

class cBarCode
{
public:
    // Draws the code's bars from (left, top) and its text with its top-left corner at a third of
    // the drawing's right edge and y = BarHeight (the text place ignores top, as it always did).
    // On return left is the column just right of the drawing.
    void CreateBarCode(int &left, int top);

    QString barcode() const { return barcode_; }
    void setBarcode(const QString &text) { barcode_ = text; }
    QPainter *hdc() const { return hdc_; }
    void setHdc(QPainter *painter) { hdc_ = painter; }
    int BarHeight() const { return barHeight_; }
    void setBarHeight(int pixels) { barHeight_ = pixels; }
    int NarrowBarWidth() const { return narrowBarWidth_; }
    void setNarrowBarWidth(int pixels) { narrowBarWidth_ = pixels; }

    // Where the last CreateBarCode put the text's top-left corner.
    QPoint Textpunkt() const { return textpunkt_; }

private:
    QString barcode_;
    QPainter *hdc_ = nullptr;
    int barHeight_ = 0;
    int narrowBarWidth_ = 0;
    QPoint textpunkt_;
};
