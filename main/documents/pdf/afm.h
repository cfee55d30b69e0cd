#pragma once

// Character widths from Adobe font metric files (.afm) for the PDF writer. The fonts are declared
// with WinAnsiEncoding, so a width belongs to a Windows-1252 code through the glyph name: the
// "C" numbers of a metric file are the font's own (Adobe standard) encoding, in which ä, ö, ü and
// € have no code at all and 223 is not ß.

#include <QByteArray>
#include <QString>
#include <array>

namespace pdf {

// Widths in thousandths of the font size, by Windows-1252 code; 0 for codes without a glyph.
using Zeichenbreiten = std::array<int, 256>;

// The glyph name of a Windows-1252 code in WinAnsiEncoding; nullptr for codes without one (the
// control codes).
const char *winansi_glyphe(int code);

// The widths from the text of a metric file: every metric line between "StartCharMetrics" and
// "EndCharMetrics" (also those without a code) is taken by its glyph name "N" and width "WX". A
// font whose EncodingScheme is "FontSpecific" (Symbol, ZapfDingbats) has no standard glyph
// names: its codes are taken as they stand. Lines that do not parse are passed over.
Zeichenbreiten afm_breiten(const QByteArray &inhalt);

// The width of the text in points at that size: each character by its Windows-1252 byte (a
// character outside the code page counts as "?").
double textbreite(const Zeichenbreiten &breiten, const QString &text, double groesse);

} // namespace pdf
