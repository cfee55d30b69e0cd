#include "main/online/updatelauf.h"

#include "launcher/einstellungen.h"
#include "launcher/manifest.h"
#include "main/core/programmwerte.h"
#include "main/online/update.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/programmende.h"
#include "platform/inet/abruf.h"
#include "platform/ini/ini.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(logUpdatelauf, "vexa.online.updatelauf")

namespace online {

namespace {

const QString nicht_signiert_text = QStringLiteral(
    "Die geladenen Update Dateien sind nicht gültig signiert. Es wird nichts aktualisiert.");

} // namespace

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
        forms::DoEvents();
        const QStringList dateien = update_dateien_lesen(v);
        if (dateien.isEmpty())
            return liste;
        for (const QString &name : dateien) {
            if (name.isEmpty())
                continue;
            if (!neulader::sichererDateiname(name)) {
                qCWarning(logUpdatelauf).noquote() << "Unzulässiger Name in der Liste:" << name;
                liste.fehler = QStringLiteral("Die Update Liste nennt den unzulässigen Dateinamen "
                                              "\"%1\". Es wird nichts geladen.")
                                   .arg(name);
                liste.dateien.clear();
                return liste;
            }
            if (!liste.dateien.contains(name, Qt::CaseInsensitive))
                liste.dateien << name;
        }
    }
    liste.schritt = 2;
    return liste;
}

QList<neulader::ManifestEintrag> zu_ladende_dateien(const QString &ordner,
                                                    const QStringList &listennamen,
                                                    qint64 mindest_release, QString *fehler)
{
    const neulader::ManifestPruefung pruefung = neulader::manifestPruefen(
        ordner, neulader::signaturschluesselLesen(ini::programFolder()), mindest_release);
    if (pruefung.stand != neulader::ManifestPruefung::Stand::Gueltig) {
        qCWarning(logUpdatelauf).noquote() << "Manifest nicht gültig:" << int(pruefung.stand)
                                           << pruefung.fehler << "Release" << pruefung.release;
        *fehler = pruefung.stand == neulader::ManifestPruefung::Stand::Veraltet
            ? neulader::veraltetText(pruefung, mindest_release)
            : nicht_signiert_text;
        return {};
    }
    QList<neulader::ManifestEintrag> eintraege;
    for (const QString &listenname : listennamen) {
        const neulader::ManifestEintrag *gefunden = nullptr;
        for (const neulader::ManifestEintrag &e : pruefung.eintraege) {
            if (e.name == listenname) {
                gefunden = &e;
                break;
            }
            if (!gefunden && e.name.compare(listenname, Qt::CaseInsensitive) == 0)
                gefunden = &e;
        }
        if (!gefunden) {
            *fehler = QStringLiteral("Die Datei %1 steht nicht im signierten Verzeichnis des "
                                     "Updates. Es wird nichts geladen.")
                          .arg(listenname);
            return {};
        }
        const bool schon = std::any_of(eintraege.cbegin(), eintraege.cend(),
                                       [&](const auto &e) { return e.name == gefunden->name; });
        if (!schon)
            eintraege << *gefunden;
    }
    return eintraege;
}

qint64 ladegrenze(const neulader::ManifestEintrag &eintrag)
{
    return std::min(eintrag.groesse.value_or(inet::programmdateiGrenze), inet::programmdateiGrenze);
}

QString update_dateien_pruefen(const QString &ordner, const QStringList &dateien,
                               qint64 mindest_release)
{
    QString grund;
    if (gegen_manifest_geprueft(ordner, dateien, mindest_release, &grund))
        return {};
    return grund.isEmpty() ? nicht_signiert_text : grund;
}

bool in_staging_uebernehmen(const QString &ordner, const QStringList &dateien)
{
    const QDir quelle(ordner);
    QDir ziel(Public::Update_Verzeichnis);
    for (const QString &name :
         dateien + QStringList {neulader::manifestDatei, neulader::signaturDatei}) {
        ziel.remove(name);
        if (!QFile::rename(quelle.filePath(name), ziel.filePath(name))) {
            qCWarning(logUpdatelauf).noquote() << "Nicht in den Update Ordner verschoben:" << name;
            return false;
        }
    }
    return true;
}

bool neulader_aus_update_uebernehmen()
{
    QFile neu(QDir(Public::Update_Verzeichnis).filePath(neulader_datei));
    return neu.open(QIODevice::ReadOnly) && neulader_ablegen(neu.readAll());
}

} // namespace online
