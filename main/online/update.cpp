#include "main/online/update.h"

#include "launcher/einstellungen.h"
#include "launcher/manifest.h"
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/online/internet_datei.h"
#include "main/online/updatelauf.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/programmende.h"
#include "platform/inet/abruf.h"
#include "platform/ini/ini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(logUpdate, "vexa.online.update")

namespace online {

namespace {

QString listenwert(const QString &sektion, const QString &schluessel)
{
    return Public::config_ini_datei_lesen(sektion, schluessel, Public::Update_Liste_Datei,
                                          Public::Update_Verzeichnis);
}

QString programmordner()
{
    return ini::programFolder();
}

// Ends the program at once, as the list orders; the marker file tells support why.
void zwangsende()
{
    QFile marker(programmordner() + QStringLiteral("/lay"));
    if (marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
        marker.write(".\r\n");
    forms::MsgBox(QStringLiteral("Dieses Programm muss aktualisiert werden und wird nun aus "
                                 "Sicherheitsgründen beendet!"));
    forms::endProgram(0);
}

} // namespace

double version_als_zahl(const QString &text)
{
    static const QRegularExpression zahl(QStringLiteral("^\\s*([0-9]+(\\.[0-9]*)?)"));
    const QRegularExpressionMatch m = zahl.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

QString server_version_lesen()
{
    const QString version = listenwert(QStringLiteral("GLOBAL"), QStringLiteral("version"));
    if (version.contains(QLatin1Char('#'))) {
        zwangsende();
        return {};
    }
    return version;
}

qint16 update_ini_anzahl_lesen(int version)
{
    const double wert = std::nearbyint(
        version_als_zahl(listenwert(QString::number(version), QStringLiteral("anzahl"))));
    if (wert > std::numeric_limits<qint16>::max())
        return std::numeric_limits<qint16>::max();
    return qint16(wert);
}

QStringList update_dateien_lesen(int version)
{
    QStringList dateien;
    const int anzahl = update_ini_anzahl_lesen(version);
    for (int i = 1; i <= anzahl; ++i)
        dateien << listenwert(QString::number(version),
                              QString::number(i) + QStringLiteral("file"));
    return dateien;
}

Updateumgebung &updateumgebung()
{
    static Updateumgebung u;
    return u;
}

void update_pruefen()
{
    const QString sektion = QStringLiteral("Update");
    const QString zaehler = QStringLiteral("Programmstarts");
    bool ok = false;
    qint64 starts = Public::config_ini_lesen(sektion, zaehler).toLongLong(&ok);
    starts = ok && starts > 0 ? starts + 1 : 1;
    Public::config_ini_schreiben(sektion, zaehler, QString::number(starts));

    if (version_als_zahl(Public::config_ini_lesen(QStringLiteral("Programmeinstellungen"),
                                                  QStringLiteral("Check_for_updates_deaktiv")))
        == 1)
        return;
    if (starts % 10 != 2)
        return;

    online::internet_datei_laden(Public::Update_URL + Public::Update_Liste_Datei,
                                 Public::Update_Verzeichnis + Public::Update_Liste_Datei);
    const QString version = server_version_lesen();
    if (forms::programEnding())
        return;
    const double server = version_als_zahl(version);
    if (server == 0 || server <= Public::Versionsnummer)
        return;
    const QString frage =
        QStringLiteral("Es ist eine neue Programmversion verfügbar.\r\rverfügbare "
                       "Programmversion: ")
        + version + QStringLiteral("   (installierte Programmversion: ")
        + QString::number(Public::Versionsnummer)
        + QStringLiteral(")\rWollen Sie ein Programm Update jetzt durchführen?\r\rDie "
                         "automatische Suche kann in der Konfiguration jederzeit  deaktiviert "
                         "werden.");
    if (forms::MsgBox(frage, forms::vbYesNo, QStringLiteral("neue Programmversion verfügbar..."))
            == forms::vbYes
        && updateumgebung().update_fenster_zeigen)
        updateumgebung().update_fenster_zeigen();
}

namespace {

enum class Abruf { geladen, nicht_geladen, nicht_signiert };

// Fetches `name` from the update folder with the signed manifest beside it, into a folder of its
// own in the staging folder that is gone afterwards. Only when the manifest (of the installed
// release or a newer one) verifies and lists the file is it fetched, no longer than the manifest
// says, and only when it matches its entry are its bytes in *inhalt.
Abruf geprueft_abrufen(const QString &name, QByteArray *inhalt)
{
    if (Public::Update_URL.isEmpty())
        return Abruf::nicht_geladen;
    // Beside the program folder on the same disk, so that the rename at the end is atomic.
    QDir().mkpath(Public::Update_Verzeichnis);
    QTemporaryDir ordner(Public::Update_Verzeichnis + name + QStringLiteral("-XXXXXX"));
    if (!ordner.isValid())
        return Abruf::nicht_geladen;
    for (const QString &teil : {neulader::manifestDatei, neulader::signaturDatei}) {
        if (!internet_datei_laden(Public::Update_URL + teil, ordner.filePath(teil),
                                  inet::kleineDateiGrenze)) {
            qCWarning(logUpdate).noquote() << "Nicht geladen:" << teil << "für" << name;
            return Abruf::nicht_geladen;
        }
    }
    QString fehler;
    const QList<neulader::ManifestEintrag> eintrag =
        zu_ladende_dateien(ordner.path(), {name}, Public::Versionsnummer, &fehler);
    if (eintrag.isEmpty())
        return Abruf::nicht_signiert;
    if (!internet_datei_laden(Public::Update_URL + name, ordner.filePath(name),
                              ladegrenze(eintrag.first()))) {
        qCWarning(logUpdate).noquote() << "Nicht geladen:" << name;
        return Abruf::nicht_geladen;
    }
    if (!gegen_manifest_geprueft(ordner.path(), {name}, Public::Versionsnummer))
        return Abruf::nicht_signiert;
    QFile geladen(ordner.filePath(name));
    if (!geladen.open(QIODevice::ReadOnly))
        return Abruf::nicht_geladen;
    *inhalt = geladen.readAll();
    return Abruf::geladen;
}

} // namespace

QString neulader_bereitstellen()
{
    const QString ziel = programmordner() + QLatin1Char('/') + neulader_datei;
    if (QFile::exists(ziel))
        return {};
    QByteArray inhalt;
    switch (geprueft_abrufen(neulader_datei, &inhalt)) {
    case Abruf::nicht_geladen:
        return QStringLiteral("Der Programm Updater (%1) konnte nicht geladen werden.")
            .arg(neulader_datei);
    case Abruf::nicht_signiert:
        return QStringLiteral("Der geladene Programm Updater (%1) ist nicht gültig signiert und "
                              "wird nicht verwendet.")
            .arg(neulader_datei);
    case Abruf::geladen:
        break;
    }
    if (!neulader_ablegen(inhalt))
        return QStringLiteral("Der Programm Updater (%1) konnte nicht im Programmordner "
                              "abgelegt werden.")
            .arg(neulader_datei);
    return {};
}

bool programmdatei_laden(const QString &name)
{
    // A plain name of the program folder only, never a path.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')))
        return false;
    const QString ziel = programmordner() + QLatin1Char('/') + name;
    if (QFileInfo::exists(ziel))
        return QFileInfo(ziel).isFile();
    QByteArray inhalt;
    if (geprueft_abrufen(name, &inhalt) != Abruf::geladen)
        return false;
    return text_in_datei_schreiben(ziel, inhalt);
}

bool gegen_manifest_geprueft(const QString &ordner, const QStringList &dateien,
                             qint64 mindest_release, QString *grund)
{
    using Stand = neulader::ManifestPruefung::Stand;
    const neulader::ManifestPruefung pruefung = neulader::manifestPruefen(
        ordner, neulader::signaturschluesselLesen(programmordner()), mindest_release);
    if (pruefung.stand != Stand::Gueltig) {
        qCWarning(logUpdate).noquote() << "Manifest nicht gültig:" << int(pruefung.stand)
                                       << pruefung.fehler << "Release" << pruefung.release;
        if (grund && pruefung.stand == Stand::Veraltet)
            *grund = neulader::veraltetText(pruefung, mindest_release);
        return false;
    }
    for (const QString &name : dateien) {
        QFile f(QDir(ordner).filePath(name));
        const QByteArray summe =
            f.open(QIODevice::ReadOnly) ? neulader::sha256(f.readAll()) : QByteArray();
        bool gelistet = false;
        for (const neulader::ManifestEintrag &e : pruefung.eintraege)
            gelistet = gelistet || (e.name == name && e.sha256 == summe);
        if (!gelistet) {
            qCWarning(logUpdate).noquote() << "Nicht im Manifest oder verändert:" << name;
            return false;
        }
    }
    return true;
}

bool neulader_ablegen(const QByteArray &inhalt)
{
    QSaveFile datei(programmordner() + QLatin1Char('/') + neulader_datei);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size()
        || !datei.commit()) {
        qCWarning(logUpdate).noquote() << "Launcher nicht abgelegt:" << datei.errorString();
        return false;
    }
    return QFile::setPermissions(datei.fileName(),
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                     | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                     | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                     | QFileDevice::ExeOther);
}

} // namespace online
