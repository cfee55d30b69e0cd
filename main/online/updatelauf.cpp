#include "main/online/updatelauf.h"

#include "main/core/programmwerte.h"
#include "main/online/update.h"
#include "platform/forms/programmende.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace online {

Dateiliste dateiliste_aufbauen(int vergleichsversion)
{
    Dateiliste liste;
    liste.server_version = server_version_lesen();
    if (forms::programEnding())
        return liste;
    const double server = version_als_zahl(liste.server_version);
    if (vergleichsversion == 0 || server < vergleichsversion)
        return liste;
    liste.versionszeile = QStringLiteral("Programmversion: ") + QString::number(vergleichsversion)
        + QStringLiteral(". (Update auf Server: ") + liste.server_version + QStringLiteral(")");
    if (server == vergleichsversion) {
        liste.info =
            QStringLiteral("Ihre Programmversion befindet sich bereits auf dem aktuellen Stand.");
        return liste;
    }
    for (int v = vergleichsversion + 1; v <= server; ++v) {
        QCoreApplication::processEvents();
        const QStringList dateien = update_dateien_lesen(v);
        if (dateien.isEmpty())
            return liste;
        for (const QString &name : dateien) {
            if (!name.isEmpty() && !liste.dateien.contains(name, Qt::CaseInsensitive))
                liste.dateien << name;
        }
    }
    liste.schritt = 2;
    return liste;
}

QString update_dateien_pruefen(const QStringList &dateien)
{
    if (gegen_manifest_geprueft(Public::Update_Verzeichnis, dateien))
        return {};
    return QStringLiteral(
        "Die geladenen Update Dateien sind nicht gültig signiert. Es wird nichts aktualisiert.");
}

bool neulader_aus_update_uebernehmen()
{
    QFile neu(QDir(Public::Update_Verzeichnis).filePath(neulader_datei));
    return neu.open(QIODevice::ReadOnly) && neulader_ablegen(neu.readAll());
}

} // namespace online
