/*
 * Fetches one text value from an INI file in the given folder; its hex form is checked later, by
 * schluesselAusHex.
 */
#include "launcher/einstellungen.h"

#include "platform/ini/ini.h"

#include <QDir>

namespace neulader {

QString signaturschluesselLesen(const QString &programmordner)
{
    return ini::readString(QDir(programmordner).filePath(QStringLiteral("installation.ini")),
                           QStringLiteral("Update"), QStringLiteral("Update_Signaturschluessel"));
}

} // namespace neulader
