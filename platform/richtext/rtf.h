#pragma once

// RTF to and from QTextDocument, for the rich-text files the windows keep (receipt templates,
// letters, label layouts) and for the RTF text of a rich-text box. Our own small reader and
// writer: what WordPad and the Windows rich-edit control write is read, the rest is skipped.
//
// Read: \rtf1 header, font table (\fN names, \deffN), \fsN, \b \i \ul \ulnone \strike (with
// their 0 forms), \super \sub, colour table with \cfN and \highlightN / \cbN, \plain, \par, \line,
// \pard, \ql \qc \qr \qj, \tab with tab stops \txN (\tqr \tqc \tqdec), \li \ri \fi \sb \sa
// (twips; 15 twips are one document pixel), \'xx as Windows-1252, \uN with \ucN, \{ \} \\ \~ \-
// \_, \emdash and the other named characters. Table rows keep their text: \cell becomes a tab,
// \row a paragraph. Unknown control words are ignored, unknown \* destinations, pictures,
// objects, style sheets and the like are skipped. Any input, malformed included, is read in time
// and memory linear in its size: nesting deeper than a fixed limit is counted but not stacked,
// \binN skips at most what is left, the document ends where the input ends.
//
// Written: Windows-1252 RTF as WordPad writes it: ASCII only, \'xx for 0x80-0xFF, \uN? for
// characters outside the code page, one font table entry per family, sizes in half points,
// paragraph formats per paragraph, \par after every paragraph. Reading what was written gives
// the same text and formats back.

#include <QByteArray>
#include <QString>
#include <QStringView>

class QTextDocument;

namespace richtext {

// True when the text starts (after blanks and line ends) with "{\rtf".
bool looksLikeRtf(QStringView text);

// Replaces the content of doc with the RTF document in rtf, one character per code unit: a file
// is decoded byte by byte first (readRtfBytes). Characters above 0x7F that stand in the RTF text
// unescaped are taken as they are. Returns false, doc untouched, when rtf does not look like RTF.
bool readRtf(QStringView rtf, QTextDocument &doc);

// readRtf of a file's bytes, each byte a Windows-1252 character.
bool readRtfBytes(const QByteArray &rtf, QTextDocument &doc);

// The RTF document of doc (ASCII bytes). Text without a font of its own gets font 0, the
// document's default font.
QByteArray writeRtf(const QTextDocument &doc);

// Plain text as it may stand inside RTF text: \ { } escaped, characters beyond ASCII as \'xx or
// \uN?, tabs as \tab, each line break (CR LF, CR or LF) as \par. For values put into RTF source.
QString escapeForRtf(const QString &plain);

} // namespace richtext
