/*
 * Prints the findings of a database check as UTF-8 lines and returns 0 only for the single finding
 * "ok"; an empty list gives 1.
 */
#include "compactor/pruefmodus.h"

#include "platform/ado/jet/jet_backup.h"

#include <QStringList>
#include <cstdio>

namespace dbverdichter {

int pruefmodus(const QString &datei)
{
    const QStringList befund = ado::jet::checkDatabase(datei);
    for (const QString &zeile : befund)
        std::printf("%s\n", zeile.toUtf8().constData());
    std::fflush(stdout);
    return befund == QStringList {QStringLiteral("ok")} ? 0 : 1;
}

} // namespace dbverdichter
