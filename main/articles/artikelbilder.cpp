#include "main/articles/artikelbilder.h"

#include "main/articles/artikelmaske.h"
#include "main/core/programmwerte.h"
#include "platform/forms/dialogs.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <limits>

namespace artikel {

namespace {

// A scan may wait for the user at the device; past this the program stops waiting.
constexpr int scan_hoechstdauer_ms = 10 * 60 * 1000;

QString echter_pfad(const QString &pfad)
{
    const QFileInfo info(pfad);
    const QString echt = info.canonicalFilePath();
    return echt.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : echt;
}

} // namespace

int bildnummer_von_knopf(int knopf)
{
    switch (knopf) {
    case 1:
        return feld::Bild2;
    case 2:
        return feld::Bild3;
    default:
        return feld::Bild1;
    }
}

QString bild_suffix(int bildnummer)
{
    if (bildnummer == feld::Bild2)
        return QStringLiteral("_2");
    if (bildnummer == feld::Bild3)
        return QStringLiteral("_3");
    return QString();
}

QString bild_suffix_von_knopf(int knopf)
{
    return bild_suffix(bildnummer_von_knopf(knopf));
}

QString bildordner(const QString &arbeitspfad)
{
    if (arbeitspfad.trimmed().isEmpty())
        return QString();
    return QDir::cleanPath(arbeitspfad + QStringLiteral("/data/artikel/pics"));
}

std::optional<QString> bilddateiname(const QString &arbeitspfad, qint32 artikel_id, int bildnummer)
{
    const QString ordner = bildordner(arbeitspfad);
    if (ordner.isEmpty() || artikel_id <= 0 || artikel_id == std::numeric_limits<qint32>::max())
        return std::nullopt;
    return ordner + QLatin1Char('/') + QString::number(artikel_id + 1) + bild_suffix(bildnummer)
        + QStringLiteral(".jpg");
}

bool bild_als_jpeg_speichern(const QImage &bild, const QString &ziel, QString *fehler)
{
    const auto scheitern = [&](const QString &grund) {
        if (fehler)
            *fehler = grund;
        qWarning("Artikelbild %s: %s", qPrintable(ziel), qPrintable(grund));
        return false;
    };
    if (bild.isNull())
        return scheitern(QStringLiteral("kein Bild"));
    // JPEG knows no transparency: transparent parts become white, as on paper.
    QImage rgb(bild.size(), QImage::Format_RGB32);
    rgb.fill(Qt::white);
    {
        QPainter maler(&rgb);
        maler.drawImage(0, 0, bild);
    }
    QSaveFile datei(ziel);
    if (!datei.open(QIODevice::WriteOnly))
        return scheitern(datei.errorString());
    QImageWriter schreiber(&datei, "jpeg");
    schreiber.setQuality(90);
    if (!schreiber.write(rgb)) {
        datei.cancelWriting();
        return scheitern(schreiber.errorString());
    }
    if (!datei.commit())
        return scheitern(datei.errorString());
    return true;
}

bool bilddatei_als_jpeg_kopieren(const QString &quelle, const QString &ziel, QString *fehler)
{
    QImageReader leser(quelle);
    leser.setAutoTransform(true);
    const QImage bild = leser.read();
    if (bild.isNull()) {
        if (fehler)
            *fehler = leser.errorString();
        qWarning("Artikelbild %s: %s", qPrintable(quelle), qPrintable(leser.errorString()));
        return false;
    }
    return bild_als_jpeg_speichern(bild, ziel, fehler);
}

bool oeffnen_erlaubt(const QString &pfad, const QString &arbeitspfad)
{
    const QString ordner = bildordner(arbeitspfad);
    if (ordner.isEmpty() || pfad.trimmed().isEmpty())
        return false;
    const QFileInfo datei(pfad);
    if (!datei.isFile())
        return false;
    const QString echt = echter_pfad(pfad);
    const QString echter_ordner = echter_pfad(ordner) + QLatin1Char('/');
    if (!echt.startsWith(echter_ordner))
        return false;
    return QImageReader(echt).canRead();
}

Scanquelle scanquelle_ermitteln()
{
    Scanquelle q;
    q.scanimage = QStandardPaths::findExecutable(QStringLiteral("scanimage"));
    q.datei_waehlen = [] {
        return forms::dialogs().openFile(
            {QStringLiteral("Bild einlesen"),
             QStringLiteral("Bilddateien (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff)|"
                            "*.jpg;*.jpeg;*.png;*.bmp;*.gif;*.tif;*.tiff"),
             1, Hauptfenster::Global_Arbeitspfad, QString()});
    };
    return q;
}

Scanergebnis bild_scannen(const Scanquelle &quelle, const QString &ziel)
{
    if (quelle.scanimage.isEmpty()) {
        const QString datei = quelle.datei_waehlen ? quelle.datei_waehlen() : QString();
        if (datei.trimmed().isEmpty())
            return Scanergebnis::Ohne_Auswahl;
        return bilddatei_als_jpeg_kopieren(datei, ziel) ? Scanergebnis::Gespeichert
                                                        : Scanergebnis::Abgebrochen;
    }

    QTemporaryDir ablage;
    if (!ablage.isValid()) {
        qWarning("Scan: kein temporärer Ordner: %s", qPrintable(ablage.errorString()));
        return Scanergebnis::Abgebrochen;
    }
    const QString roh = ablage.filePath(QStringLiteral("scan.png"));
    QProcess scanner;
    scanner.setProgram(quelle.scanimage);
    scanner.setArguments({QStringLiteral("--format=png"), QStringLiteral("--output-file=") + roh});
    scanner.setProcessChannelMode(QProcess::MergedChannels);
    scanner.start();
    if (!scanner.waitForStarted()) {
        qWarning("Scan: %s startet nicht: %s", qPrintable(quelle.scanimage),
                 qPrintable(scanner.errorString()));
        return Scanergebnis::Abgebrochen;
    }
    if (!scanner.waitForFinished(scan_hoechstdauer_ms)) {
        scanner.kill();
        scanner.waitForFinished();
        qWarning("Scan: %s nach %d s abgebrochen", qPrintable(quelle.scanimage),
                 scan_hoechstdauer_ms / 1000);
        return Scanergebnis::Abgebrochen;
    }
    if (scanner.exitStatus() != QProcess::NormalExit || scanner.exitCode() != 0) {
        qWarning("Scan: %s endete mit %d: %s", qPrintable(quelle.scanimage), scanner.exitCode(),
                 scanner.readAll().constData());
        return Scanergebnis::Abgebrochen;
    }
    return bilddatei_als_jpeg_kopieren(roh, ziel) ? Scanergebnis::Gespeichert
                                                  : Scanergebnis::Abgebrochen;
}

QString scan_erfolg_text(const QString &datei)
{
    return QStringLiteral("Bild wurde als ") + QDir::toNativeSeparators(datei)
        + QStringLiteral(" gespeichert.");
}

QString bild_oeffnen_verweigert_text(const QString &arbeitspfad)
{
    return QStringLiteral("Geöffnet werden nur Bilddateien aus dem Bildverzeichnis des "
                          "Programms:\r")
        + QDir::toNativeSeparators(bildordner(arbeitspfad));
}

} // namespace artikel
