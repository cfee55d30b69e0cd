#pragma once

// The font metric files of the PDF writer. They are never downloaded: the metric-compatible URW
// fonts of the installation (Debian package fonts-urw-base35; Nimbus Sans has Helvetica's
// metrics and so on) are copied into the work folder's font folder under the names of the
// standard fonts, which the writer uses as base font names.

#include <QString>
#include <QStringList>

namespace documents {

// Where fonts-urw-base35 puts its metric files.
QString urw_schriftordner();

// The 14 standard font names and the URW file (without ".afm") that carries their metrics.
struct Schriftzuordnung
{
    const char *standard;
    const char *urw;
};
const QList<Schriftzuordnung> &standardschriften();

// Copies each standard font's metric file that is missing in `zielordner` (created when
// missing) from `quellordner`; existing files stay as they are. Returns the standard names that
// are still missing afterwards (empty when all are there); each failure is logged.
QStringList schriften_einrichten(const QString &zielordner,
                                 const QString &quellordner = urw_schriftordner());

} // namespace documents
