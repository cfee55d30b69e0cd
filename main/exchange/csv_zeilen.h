#pragma once

// The lines and fields of a CSV import file as the import window reads them: Windows-1252
// lines cut at a separator of one or more characters.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace datenimport {

inline const QString feld_waehlen = QStringLiteral("Feld wählen...");
inline constexpr int max_spalten = 33;
inline constexpr int max_vorschauzeilen = 9999;

// The fields of one line, cut at the whole separator text (at most 33); a line that does not end
// with the separator gets one, so the text after the last separator is a field too. `trimmen`:
// blanks at both ends of each field go (the run); the preview keeps them.
QStringList felder_teilen(const QString &zeile, const QString &trenner, bool trimmen);

// The lines of a Windows-1252 text: CR LF, CR or LF end a line; no line after a final break.
QStringList zeilen_lesen(const QByteArray &inhalt);

struct Vorschau
{
    int spalten_anzahl = 0; // fields of the last non-empty line shown
    QVector<QStringList> zeilen; // at most 9999, fields as in the file
};
Vorschau vorschau_lesen(const QByteArray &inhalt, const QString &trenner);

// The header cells from column 1 up to the first unassigned one ("Feld wählen...", empty or
// blank); at most 33.
QStringList zugeordnete_felder(const QStringList &kopf);

} // namespace datenimport
