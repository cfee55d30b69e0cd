/*
 * Reads, converts, turns and scans picture files, and writes each result through a save file that
 * replaces the target only on commit, so a failure before that leaves the old picture in place.
 * Scans and imports both end in the same step: decode the source, flatten it onto white and encode
 * it as JPEG. Turning takes its own path, because it keeps the file's format. Failures of these
 * steps pass through one helper that logs the reason and returns false; the scan logs its device
 * errors itself and reduces the outcome to its result value.
 */
#include "main/core/bilddateien.h"

#include "main/core/jpeg_exif.h"
#include "main/core/programmwerte.h"
#include "platform/forms/dialogs.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTransform>

namespace bilddateien {

namespace {

// A scan may wait for the user at the device; past this the program stops waiting.
constexpr int scan_hoechstdauer_ms = 10 * 60 * 1000;

// A path that does not exist has no canonical form and comes back empty; the cleaned absolute path
// then stands in, with links unresolved.
QString echter_pfad(const QString &pfad)
{
    const QFileInfo info(pfad);
    const QString echt = info.canonicalFilePath();
    return echt.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : echt;
}

// Returns false in every case, so a caller can report and leave in one statement. The log gets the
// reason even when the caller passed no place for it.
bool scheitern(QString *fehler, const QString &pfad, const QString &grund)
{
    if (fehler)
        *fehler = grund;
    qWarning("Bilddatei %s: %s", qPrintable(pfad), qPrintable(grund));
    return false;
}

// The size comparison catches a short write; without a successful commit the file at the path
// stays as it was.
bool schreiben(const QString &pfad, const QByteArray &inhalt, QString *fehler)
{
    QSaveFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size()
        || !datei.commit())
        return scheitern(fehler, pfad, datei.errorString());
    return true;
}

} // namespace

bool bild_als_jpeg_speichern(const QImage &bild, const QString &ziel, QString *fehler)
{
    if (bild.isNull())
        return scheitern(fehler, ziel, QStringLiteral("kein Bild"));
    // JPEG knows no transparency: transparent parts become white, as on paper.
    QImage rgb(bild.size(), QImage::Format_RGB32);
    rgb.fill(Qt::white);
    {
        // The inner block ends the painter before the picture is encoded.
        QPainter maler(&rgb);
        maler.drawImage(0, 0, bild);
    }
    QSaveFile datei(ziel);
    if (!datei.open(QIODevice::WriteOnly))
        return scheitern(fehler, ziel, datei.errorString());
    QImageWriter schreiber(&datei, "jpeg");
    schreiber.setQuality(90);
    if (!schreiber.write(rgb)) {
        // The encoder may already have written part of the data; cancelling drops it and the
        // target keeps its old content.
        datei.cancelWriting();
        return scheitern(fehler, ziel, schreiber.errorString());
    }
    if (!datei.commit())
        return scheitern(fehler, ziel, datei.errorString());
    return true;
}

bool bilddatei_als_jpeg_kopieren(const QString &quelle, const QString &ziel, QString *fehler)
{
    QImageReader leser(quelle);
    // Only pixels go on to the JPEG writer, so an orientation mark in the source has to be applied
    // to them here or the copy would lie on its side.
    leser.setAutoTransform(true);
    const QImage bild = leser.read();
    if (bild.isNull())
        return scheitern(fehler, quelle, leser.errorString());
    return bild_als_jpeg_speichern(bild, ziel, fehler);
}

bool datei_im_ordner(const QString &pfad, const QString &ordner)
{
    if (ordner.trimmed().isEmpty() || pfad.trimmed().isEmpty() || !QFileInfo(pfad).isFile())
        return false;
    // The added slash keeps a neighbour out: "/a/bilder2/x.jpg" does not start with "/a/bilder/",
    // though it does start with "/a/bilder". Files in deeper subfolders count as inside.
    return echter_pfad(pfad).startsWith(echter_pfad(ordner) + QLatin1Char('/'));
}

bool bilddatei_drehen(const QString &pfad, QString *fehler)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        return scheitern(fehler, pfad, datei.errorString());
    const QByteArray inhalt = datei.readAll();
    datei.close();
    const QByteArray format = QImageReader::imageFormat(pfad);
    // A JPEG is handled as bytes and never decoded here, so it is not compressed a second time.
    if (format == "jpeg" || format == "jpg") {
        const std::optional<QByteArray> gedreht = jpeg_drehen(inhalt);
        if (!gedreht)
            return scheitern(fehler, pfad, QStringLiteral("JPEG-Aufbau nicht lesbar"));
        return schreiben(pfad, *gedreht, fehler);
    }
    if (format.isEmpty())
        return scheitern(fehler, pfad, QStringLiteral("kein Bild"));
    // Checked before anything is decoded or opened for writing: a format that can be read but not
    // written stops here with its file untouched.
    if (!QImageWriter::supportedImageFormats().contains(format))
        return scheitern(fehler, pfad,
                         QStringLiteral("Format %1 kann nicht geschrieben werden")
                             .arg(QString::fromLatin1(format)));
    QImageReader leser(pfad, format);
    const QImage bild = leser.read();
    if (bild.isNull())
        return scheitern(fehler, pfad, leser.errorString());
    // A quarter turn moves pixels only: nothing is recomputed, so nothing is lost.
    const QImage gedreht = bild.transformed(QTransform().rotate(90));
    QSaveFile ziel(pfad);
    if (!ziel.open(QIODevice::WriteOnly))
        return scheitern(fehler, pfad, ziel.errorString());
    // The format is named explicitly, so the result keeps the format found in the content even
    // under a different file extension.
    QImageWriter schreiber(&ziel, format);
    if (!schreiber.write(gedreht)) {
        ziel.cancelWriting();
        return scheitern(fehler, pfad, schreiber.errorString());
    }
    if (!ziel.commit())
        return scheitern(fehler, pfad, ziel.errorString());
    return true;
}

Scanquelle scanquelle_ermitteln()
{
    Scanquelle q;
    q.scanimage = QStandardPaths::findExecutable(QStringLiteral("scanimage"));
    // The work folder is read when the dialog opens, not when the source is determined.
    q.datei_waehlen = [] {
        return forms::dialogs().openFile(
            {QStringLiteral("Bild einlesen"),
             QStringLiteral("Bilddateien (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff)|"
                            "*.jpg;*.jpeg;*.png;*.bmp;*.gif;*.tif;*.tiff"),
             1, Hauptfenster::Global_Arbeitspfad, QString()});
    };
    return q;
}

// Blocks the caller until the device or the dialog is done. Without a scanner program, a missing
// chooser function counts as a cancelled choice, while a chosen file that cannot be converted
// gives Abgebrochen.
Scanergebnis bild_scannen(const Scanquelle &quelle, const QString &ziel)
{
    if (quelle.scanimage.isEmpty()) {
        const QString datei = quelle.datei_waehlen ? quelle.datei_waehlen() : QString();
        if (datei.trimmed().isEmpty())
            return Scanergebnis::Ohne_Auswahl;
        return bilddatei_als_jpeg_kopieren(datei, ziel) ? Scanergebnis::Gespeichert
                                                        : Scanergebnis::Abgebrochen;
    }

    // The folder and the raw scan in it are deleted on every return, so the conversion to the
    // target has to happen before this function ends.
    QTemporaryDir ablage;
    if (!ablage.isValid()) {
        qWarning("Scan: kein temporärer Ordner: %s", qPrintable(ablage.errorString()));
        return Scanergebnis::Abgebrochen;
    }
    const QString roh = ablage.filePath(QStringLiteral("scan.png"));
    QProcess scanner;
    scanner.setProgram(quelle.scanimage);
    scanner.setArguments({QStringLiteral("--format=png"), QStringLiteral("--output-file=") + roh});
    // The picture goes to its own file, so the channels carry only messages; merged, they can be
    // logged together when the scan fails.
    scanner.setProcessChannelMode(QProcess::MergedChannels);
    scanner.start();
    if (!scanner.waitForStarted()) {
        qWarning("Scan: %s startet nicht: %s", qPrintable(quelle.scanimage),
                 qPrintable(scanner.errorString()));
        return Scanergebnis::Abgebrochen;
    }
    if (!scanner.waitForFinished(scan_hoechstdauer_ms)) {
        // The second wait lets the killed process end before its object and the temporary folder
        // are destroyed. The limit of 600000 ms is logged as 600 s.
        scanner.kill();
        scanner.waitForFinished();
        qWarning("Scan: %s nach %d s abgebrochen", qPrintable(quelle.scanimage),
                 scan_hoechstdauer_ms / 1000);
        return Scanergebnis::Abgebrochen;
    }
    // The exit code means something only after a normal exit, so a crash is tested for first.
    if (scanner.exitStatus() != QProcess::NormalExit || scanner.exitCode() != 0) {
        qWarning("Scan: %s endete mit %d: %s", qPrintable(quelle.scanimage), scanner.exitCode(),
                 scanner.readAll().constData());
        return Scanergebnis::Abgebrochen;
    }
    // An exit code of 0 is not enough: a missing or unreadable scan file fails in the decoding
    // here and gives Abgebrochen.
    return bilddatei_als_jpeg_kopieren(roh, ziel) ? Scanergebnis::Gespeichert
                                                  : Scanergebnis::Abgebrochen;
}

} // namespace bilddateien
