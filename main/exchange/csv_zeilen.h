#pragma once

// The records and fields of a CSV import file as the import window reads them: UTF-8 or
// Windows-1252 text, fields cut at a separator of one or more characters, quoted as the
// program's own exports and spreadsheets quote them (RFC 4180).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace datenimport {

inline const QString feld_waehlen = QStringLiteral("Feld wählen...");
inline constexpr int max_spalten = 33;
inline constexpr int max_vorschauzeilen = 9999;

enum class Zeichensatz { utf8, windows1252 };
// "UTF-8" or "Windows-1252", as the preview names it.
QString zeichensatz_name(Zeichensatz z);

struct Dateitext
{
    QString text;
    Zeichensatz zeichensatz = Zeichensatz::windows1252;
};
// A file with a UTF-8 byte-order mark, or one that is valid UTF-8 and holds a byte above 127, is
// UTF-8 (the mark is dropped); every other file is Windows-1252, whose every byte is a character.
Dateitext text_lesen(const QByteArray &inhalt);

struct Satz
{
    int zeile = 0; // line of the file where the record begins, from 1
    QStringList felder; // every field, without its quotes, blanks kept
};

// The records of the text. A field that begins with a quote runs to the closing quote: separators
// and line breaks inside belong to it, "" is one quote, text between the closing quote and the
// next separator is kept. A quote that is never closed is an ordinary character. A record ends at
// CR LF, CR or LF outside quotes; no record after a final break; an empty line has no field.
// When every record that has a field ends with the separator (the program's own exports), no
// record has an empty field after it; otherwise (spreadsheets) a final separator ends an empty
// last cell. A separator holding a quote turns quoting off; one holding a line break never
// separates.
QVector<Satz> saetze_lesen(const QString &text, const QString &trenner);

struct Vorschau
{
    Zeichensatz zeichensatz = Zeichensatz::windows1252;
    int spalten_anzahl = 0; // most fields of a record shown, at most 33
    QVector<QStringList> zeilen; // at most 9999 records, at most 33 fields each, as in the file
    int saetze = 0; // every record of the file: a line break inside quotes starts none
};
Vorschau vorschau_lesen(const QByteArray &inhalt, const QString &trenner);

// The header cells from column 1 up to the first unassigned one ("Feld wählen...", empty or
// blank); at most 33.
QStringList zugeordnete_felder(const QStringList &kopf);

// What the import leaves out: the columns, from 1, that name a field but follow the first
// unassigned one (only columns up to it are imported); empty when there are none.
QString ausgelassene_spalten_meldung(const QStringList &kopf);

} // namespace datenimport
