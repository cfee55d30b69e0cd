/*
 * Turns the text of a font metric file into a table of 256 widths and measures text with it.
 * afm_breiten walks the lines, has metrik_lesen take each metric line apart, and collects the
 * widths by glyph name; a second pass over the codes 32 to 255 looks them up through
 * winansi_glyphe. Fonts with their own encoding skip that second pass and fill the table directly
 * by code. textbreite then adds up table entries for the bytes of a text.
 */
#include "main/documents/pdf/afm.h"

#include "platform/text/cp1252.h"

#include <QHash>
#include <QList>
#include <cmath>

namespace pdf {

namespace {

// WinAnsiEncoding from code 32 on; the codes Windows leaves undefined show the bullet, as PDF
// readers draw them.
constexpr const char *winansi[224] = {
    "space", "exclam", "quotedbl", "numbersign", "dollar", "percent", "ampersand", "quotesingle",
    "parenleft", "parenright", "asterisk", "plus", "comma", "hyphen", "period", "slash", "zero",
    "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "colon", "semicolon",
    "less", "equal", "greater", "question", "at", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J",
    "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z", "bracketleft",
    "backslash", "bracketright", "asciicircum", "underscore", "grave", "a", "b", "c", "d", "e", "f",
    "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y",
    "z", "braceleft", "bar", "braceright", "asciitilde", "bullet",
    // 128
    "Euro", "bullet", "quotesinglbase", "florin", "quotedblbase", "ellipsis", "dagger", "daggerdbl",
    "circumflex", "perthousand", "Scaron", "guilsinglleft", "OE", "bullet", "Zcaron", "bullet",
    "bullet", "quoteleft", "quoteright", "quotedblleft", "quotedblright", "bullet", "endash",
    "emdash", "tilde", "trademark", "scaron", "guilsinglright", "oe", "bullet", "zcaron",
    "Ydieresis",
    // 160
    "space", "exclamdown", "cent", "sterling", "currency", "yen", "brokenbar", "section",
    "dieresis", "copyright", "ordfeminine", "guillemotleft", "logicalnot", "hyphen", "registered",
    "macron", "degree", "plusminus", "twosuperior", "threesuperior", "acute", "mu", "paragraph",
    "periodcentered", "cedilla", "onesuperior", "ordmasculine", "guillemotright", "onequarter",
    "onehalf", "threequarters", "questiondown",
    // 192
    "Agrave", "Aacute", "Acircumflex", "Atilde", "Adieresis", "Aring", "AE", "Ccedilla", "Egrave",
    "Eacute", "Ecircumflex", "Edieresis", "Igrave", "Iacute", "Icircumflex", "Idieresis", "Eth",
    "Ntilde", "Ograve", "Oacute", "Ocircumflex", "Otilde", "Odieresis", "multiply", "Oslash",
    "Ugrave", "Uacute", "Ucircumflex", "Udieresis", "Yacute", "Thorn", "germandbls",
    // 224
    "agrave", "aacute", "acircumflex", "atilde", "adieresis", "aring", "ae", "ccedilla", "egrave",
    "eacute", "ecircumflex", "edieresis", "igrave", "iacute", "icircumflex", "idieresis", "eth",
    "ntilde", "ograve", "oacute", "ocircumflex", "otilde", "odieresis", "divide", "oslash",
    "ugrave", "uacute", "ucircumflex", "udieresis", "yacute", "thorn", "ydieresis"};

// One metric line: its code (-1 when it has none or it does not read), glyph name and width.
struct Metrik
{
    // The defaults -1 mean "not read". afm_breiten drops a metric whose width is still negative,
    // while a missing code matters just for fonts with their own encoding.
    int code = -1;
    QByteArray name;
    double breite = -1;
};

// Splits at the semicolons and goes by the key word of each part, so their order is free and
// unknown parts such as the bounding box are passed over. "C 65 ; WX 667 ; N A" gives code 65,
// width 667 and name "A".
Metrik metrik_lesen(const QByteArray &zeile)
{
    Metrik m;
    for (const QByteArray &teil : zeile.split(';')) {
        const QList<QByteArray> w = teil.simplified().split(' ');
        if (w.size() < 2)
            continue;
        bool ok = false;
        if (w[0] == "C") {
            const int c = w[1].toInt(&ok);
            m.code = ok ? c : -1;
        } else if (w[0] == "CH") {
            // The hexadecimal form stands in angle brackets: "<41>" loses its first and last
            // character and reads as 65.
            QByteArray hex = w[1];
            if (hex.startsWith('<') && hex.endsWith('>') && hex.size() > 2) {
                const int c = hex.mid(1, hex.size() - 2).toInt(&ok, 16);
                m.code = ok ? c : -1;
            }
        } else if (w[0] == "WX" || w[0] == "W0X") {
            // The upper bound keeps the later conversion to int within range; a negative or
            // non-finite width counts as not read.
            const double b = w[1].toDouble(&ok);
            if (ok && std::isfinite(b) && b >= 0 && b < 1e6)
                m.breite = b;
        } else if (w[0] == "N") {
            m.name = w[1];
        }
    }
    return m;
}

} // namespace

// The table starts at code 32, hence the shift: code 65 is entry 33, "A". Callers outside the
// range 32 to 255 have to expect nullptr.
const char *winansi_glyphe(int code)
{
    if (code < 32 || code > 255)
        return nullptr;
    return winansi[code - 32];
}

Zeichenbreiten afm_breiten(const QByteArray &inhalt)
{
    Zeichenbreiten breiten {};
    bool eigene_codes = false;
    bool in_metriken = false;
    QHash<QByteArray, int> nach_name;
    for (QByteArray zeile : inhalt.split('\n')) {
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        // The encoding line is looked for in the head alone, so it has to stand before
        // StartCharMetrics to take effect.
        if (!in_metriken) {
            if (zeile.startsWith("EncodingScheme"))
                eigene_codes = zeile.simplified() == "EncodingScheme FontSpecific";
            else if (zeile.startsWith("StartCharMetrics"))
                in_metriken = true;
            continue;
        }
        if (zeile.startsWith("EndCharMetrics"))
            break;
        const Metrik m = metrik_lesen(zeile);
        if (m.breite < 0)
            continue;
        const int b = static_cast<int>(m.breite); // the whole part, as the files are read
        if (eigene_codes) {
            // Code 0 and codes that do not fit the table are left out; the bound also protects the
            // array access.
            if (m.code > 0 && m.code < 256)
                breiten[static_cast<size_t>(m.code)] = b;
        } else if (!m.name.isEmpty() && !nach_name.contains(m.name)) {
            // The first line of a glyph name wins; later duplicates are passed over.
            nach_name.insert(m.name, b);
        }
    }
    if (!eigene_codes) {
        // One glyph can serve several codes: 32 and 160 both take the width of "space", 45 and 173
        // that of "hyphen". A glyph the font lacks gets width 0.
        for (int code = 32; code < 256; ++code)
            breiten[static_cast<size_t>(code)] = nach_name.value(winansi_glyphe(code), 0);
    }
    return breiten;
}

double textbreite(const Zeichenbreiten &breiten, const QString &text, double groesse)
{
    const QByteArray bytes = text::toCp1252(text);
    long long summe = 0;
    // The cast is needed where char is signed: "ä" is byte 0xE4 and would otherwise give a
    // negative index instead of 228.
    for (char c : bytes)
        summe += breiten[static_cast<unsigned char>(c)];
    // Widths are thousandths of the size: two characters of 556 at size 10 give 1112 * 10 / 1000 =
    // 11.12 points.
    return static_cast<double>(summe) * groesse / 1000.0;
}

} // namespace pdf
