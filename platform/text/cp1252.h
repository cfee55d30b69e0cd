#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Windows-1252, the code page of the files the program shares with Windows programs and banks
// (config.ini, CSV, receipt text, DTAUS). Qt 6 brings no codec for it.
namespace text {

// Each byte becomes one character. 0x80-0x9F follow the Windows table (0x80 is "€"); the five
// bytes Windows leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the C1 control character
// of the same number, as Windows does, so every byte survives a decode/encode round trip.
QString fromCp1252(const QByteArray &bytes);

// Each character becomes one byte; a character the code page lacks becomes "?" (a character
// outside the Basic Multilingual Plane gives one "?", not two).
QByteArray toCp1252(const QString &text);

// True when every character of the text has a byte in the code page.
bool fitsCp1252(const QString &text);

// Reads a Windows-1252 text file as lines. Lines end with CR LF (a lone LF is accepted too); a
// line end after the last line does not add an empty line. Returns false, lines untouched, when
// the file cannot be read.
bool readCp1252Lines(const QString &path, QStringList &lines);

// Writes the lines as Windows-1252, each followed by CR LF, through a temporary file in the same
// folder that replaces the target only when complete. Returns false when that fails.
bool writeCp1252Lines(const QString &path, const QStringList &lines);

} // namespace text
