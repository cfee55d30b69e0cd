#include "main/core/bilddateien.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using bilddateien::bilddatei_drehen;

// 4 x 2 pixels, each its own colour: a turn shows exactly where every pixel went.
QImage muster()
{
    QImage bild(4, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            bild.setPixel(x, y, qRgb(40 * x, 100 * y, 200));
    return bild;
}

// A quarter turn clockwise: the left column becomes the top row.
QImage viertel_rechts(const QImage &bild)
{
    QImage ergebnis(bild.height(), bild.width(), bild.format());
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            ergebnis.setPixel(bild.height() - 1 - y, x, bild.pixel(x, y));
    return ergebnis;
}

QByteArray bilddatei_bytes(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QImage laden(const QString &pfad)
{
    QImageReader leser(pfad);
    leser.setAutoTransform(true);
    return leser.read().convertToFormat(QImage::Format_RGB32);
}

// The compressed picture data of a JPEG: everything from the start of scan on.
QByteArray bilddaten(const QByteArray &jpeg)
{
    return jpeg.mid(jpeg.indexOf(QByteArray("\xff\xda", 2)));
}

// A JPEG 64 x 32, left half red, right half blue: colours a JPEG keeps recognisable.
QImage halbe()
{
    QImage bild(64, 32, QImage::Format_RGB32);
    bild.fill(Qt::blue);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            bild.setPixel(x, y, qRgb(255, 0, 0));
    return bild;
}

bool rot(QRgb p)
{
    return qRed(p) > 200 && qBlue(p) < 60;
}

TEST(Bilddrehung, DrehtVerlustfreieFormateImEigenenFormat)
{
    QTemporaryDir ordner;
    // The name says nothing of the format: the content decides, and stays.
    for (const char *format : {"png", "bmp", "ppm"}) {
        SCOPED_TRACE(format);
        const QString pfad = ordner.filePath(QStringLiteral("7_0_bild.") + QLatin1String(format));
        ASSERT_TRUE(muster().save(pfad, format));
        ASSERT_TRUE(bilddatei_drehen(pfad));
        EXPECT_EQ(QImageReader::imageFormat(pfad), QByteArray(format));
        EXPECT_EQ(laden(pfad), viertel_rechts(muster()));
        // Four turns give the picture back, pixel for pixel.
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(bilddatei_drehen(pfad));
        EXPECT_EQ(laden(pfad), muster());
    }
}

TEST(Bilddrehung, DrehtJpegOhneNeuKodierung)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("7_1_foto.jpg"));
    ASSERT_TRUE(halbe().save(pfad, "jpeg"));
    const QByteArray vorher = bilddatei_bytes(pfad);

    ASSERT_TRUE(bilddatei_drehen(pfad));
    const QByteArray nachher = bilddatei_bytes(pfad);
    EXPECT_EQ(QImageReader::imageFormat(pfad), QByteArray("jpeg"));
    EXPECT_EQ(bilddaten(nachher), bilddaten(vorher)); // the picture data are untouched
    const QImage gedreht = laden(pfad);
    ASSERT_EQ(gedreht.size(), QSize(32, 64));
    EXPECT_TRUE(rot(gedreht.pixel(16, 8))); // the left half is now on top
    EXPECT_FALSE(rot(gedreht.pixel(16, 56)));

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(bilddatei_drehen(pfad));
    const QImage zurueck = laden(pfad);
    ASSERT_EQ(zurueck.size(), QSize(64, 32));
    EXPECT_TRUE(rot(zurueck.pixel(8, 16)));
    EXPECT_EQ(bilddaten(bilddatei_bytes(pfad)), bilddaten(vorher));
}

TEST(Bilddrehung, DrehtJpegMitVorhandenemExif)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("foto.jpg"));
    ASSERT_TRUE(halbe().save(pfad, "jpeg"));
    QByteArray jpeg = bilddatei_bytes(pfad);
    // A camera's Exif block (little-endian) without an orientation: one other entry
    // (0x010F, the maker, 4 ASCII bytes in the value field).
    const QByteArray exif("Exif\0\0II\x2a\0\x08\0\0\0\x01\0\x0f\x01\x02\0\x04\0\0\0Cam\0\0\0\0\0",
                          32);
    QByteArray segment("\xff\xe1", 2);
    segment.append(char(0)).append(char(exif.size() + 2)).append(exif);
    jpeg.insert(2, segment);
    {
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(jpeg);
    }
    ASSERT_TRUE(bilddatei_drehen(pfad));
    EXPECT_EQ(laden(pfad).size(), QSize(32, 64));
    EXPECT_TRUE(bilddatei_bytes(pfad).contains("Cam")); // the camera's data stay
    ASSERT_TRUE(bilddatei_drehen(pfad)); // the orientation is there now and is turned on
    const QImage halb = laden(pfad);
    ASSERT_EQ(halb.size(), QSize(64, 32));
    EXPECT_FALSE(rot(halb.pixel(8, 16))); // half a turn: red is on the right
    EXPECT_TRUE(rot(halb.pixel(56, 16)));
}

TEST(Bilddrehung, LaesstNichtDrehbaresUnveraendert)
{
    QTemporaryDir ordner;
    const struct
    {
        const char *name;
        QByteArray inhalt;
    } faelle[] = {
        // GIF: Qt reads it but cannot write it.
        {"a.gif", QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs=")},
        {"b.jpg", QByteArray("\xff\xd8\xff\xe0\x00", 5)}, // cut off
        {"c.bmp", "kein Bild"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad = ordner.filePath(QLatin1String(f.name));
        QFile d(pfad);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(f.inhalt);
        d.close();
        QString fehler;
        EXPECT_FALSE(bilddatei_drehen(pfad, &fehler));
        EXPECT_FALSE(fehler.isEmpty());
        EXPECT_EQ(bilddatei_bytes(pfad), f.inhalt);
    }
    EXPECT_FALSE(bilddatei_drehen(ordner.filePath(QStringLiteral("fehlt.png"))));
}

TEST(Bildordner, DateiImOrdner)
{
    QTemporaryDir ordner;
    QDir(ordner.path()).mkpath(QStringLiteral("pics"));
    const QString pics = ordner.filePath(QStringLiteral("pics"));
    QFile(ordner.filePath(QStringLiteral("pics/1.jpg"))).open(QIODevice::WriteOnly);
    QFile(ordner.filePath(QStringLiteral("draussen.jpg"))).open(QIODevice::WriteOnly);
    QFile::link(ordner.filePath(QStringLiteral("draussen.jpg")), pics + QStringLiteral("/l.jpg"));
    EXPECT_TRUE(bilddateien::datei_im_ordner(pics + QStringLiteral("/1.jpg"), pics));
    EXPECT_FALSE(bilddateien::datei_im_ordner(pics + QStringLiteral("/../draussen.jpg"), pics));
    EXPECT_FALSE(bilddateien::datei_im_ordner(pics + QStringLiteral("/l.jpg"), pics));
    EXPECT_FALSE(bilddateien::datei_im_ordner(pics, ordner.path()));
    EXPECT_FALSE(bilddateien::datei_im_ordner(pics + QStringLiteral("/1.jpg"), QString()));
}

} // namespace
