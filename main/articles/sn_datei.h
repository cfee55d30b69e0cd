#pragma once

// The file of serial numbers that the article window assigns in one go: plain text in the
// Windows code page, one number per line, no header, no separator.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace artikel {

// The lines of the file. Lines end with CR LF, LF or a lone CR; a line end after the last line
// adds no empty line. Each line as it stands: nothing is split or trimmed.
QStringList sn_zeilen(const QByteArray &inhalt);

// The file read for a chosen path: every ".txt" in it taken out and ".txt" put at its end.
QString sn_dateipfad(QString gewaehlt);

} // namespace artikel
