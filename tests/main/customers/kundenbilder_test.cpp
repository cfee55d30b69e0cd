/*
 * Takes a customer's photo from a chosen file or a scan and checks what ends up in the record's
 * photo field and in data/kunden/pics. The fixture points the global work folder at a temporary
 * directory and hands the tested functions a photo field whose text is a plain string, so results
 * can be read without a window. Dialog answers are queued in ScriptedDialogs before the call that
 * asks for them, in the order in which they come up. Customer number 0 stands for a customer not
 * stored yet.
 */
#include "main/core/dateidialoge.h"
#include "main/core/programmwerte.h"
#include "main/customers/kundenbilder.h"
#include "platform/forms/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace kundenbilder;

// A work folder for the test, and the photo box of a window.
class Kundenfotos : public ::testing::Test
{
protected:
    // The work folder is a global, so its old value is kept here and put back in TearDown.
    void SetUp() override
    {
        vorher_ = Hauptfenster::Global_Arbeitspfad;
        Hauptfenster::Global_Arbeitspfad = arbeit_.path();
        fotoziel_registrieren(feld_);
    }
    void TearDown() override
    {
        // The lambdas in feld_ point into this fixture, so the registered target has to go before
        // the fixture is destroyed.
        Public::dateiziel_entfernen(Public::Dateidialog::Oeffnen,
                                    QStringLiteral("Kundenverwaltung"));
        Hauptfenster::Global_Arbeitspfad = vorher_;
    }
    // Writes a one-coloured image of 40 x 30 pixels and returns its path. The format argument
    // decides the content, whatever the ending of the name; missing folders are created first, as
    // QImage::save does not create them.
    QString bild(const QString &name, const char *format, QColor farbe = Qt::red)
    {
        QImage b(40, 30, QImage::Format_RGB32);
        b.fill(farbe);
        const QString pfad = arbeit_.filePath(name);
        QDir().mkpath(QFileInfo(pfad).path());
        EXPECT_TRUE(b.save(pfad, format));
        return pfad;
    }
    // Composes the path and creates nothing; an empty name gives the folder itself with a trailing
    // slash.
    QString pics(const QString &name) const
    {
        return arbeit_.filePath(QStringLiteral("data/kunden/pics/") + name);
    }

    QTemporaryDir arbeit_;
    QString feldtext_;
    // The field reads and writes feldtext_ through these two functions, so a test compares
    // feldtext_ to see what the record would hold.
    Fotofeld feld_ {[this] { return feldtext_; },
                    [this](const QString &t) {
                        feldtext_ = t;
                    }};
    QString vorher_;
};

TEST_F(Kundenfotos, KopieTraegtDieEigeneKundennummer)
{
    // A PNG is chosen on purpose: the JPEG check further down then shows that the picture was
    // converted and not merely renamed.
    const QString gewaehlt = bild(QStringLiteral("urlaub.png"), "png");
    // Another customer's photo under the name the old numbering (ID + 1) would have used.
    const QString fremd = bild(QStringLiteral("data/kunden/pics/43.jpg"), "jpeg", Qt::blue);
    // Reads the other photo before the copy is made; the lambda closes the file again before
    // foto_aus_datei runs.
    const QByteArray fremd_inhalt = [&] {
        QFile f(fremd);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    forms::ScriptedDialogs dialoge;
    dialoge.expectOpenFile(gewaehlt);
    dialoge.expectMessage(bild_kopieren_frage, forms::vbYes);
    foto_aus_datei(feld_, 42);

    EXPECT_EQ(feldtext_, pics(QStringLiteral("42.jpg")));
    EXPECT_EQ(QImageReader::imageFormat(feldtext_), QByteArray("jpeg"));
    QFile f(fremd);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), fremd_inhalt);
}

TEST_F(Kundenfotos, NeuerKundeBekommtKeineKopie)
{
    const QString gewaehlt = bild(QStringLiteral("portrait.jpg"), "jpeg");
    forms::ScriptedDialogs dialoge;
    dialoge.expectOpenFile(gewaehlt);
    dialoge.expectMessage(bild_kopieren_frage, forms::vbYes);
    // The question still comes first; only after Yes does the missing number lead to this message,
    // and the field keeps the chosen path.
    dialoge.expectMessage(foto_ohne_id_text, forms::vbOK, foto_ohne_id_titel);
    foto_aus_datei(feld_, 0);
    EXPECT_EQ(feldtext_, gewaehlt); // the record refers to the file where it lies
    // The folder may exist, but then it must be empty.
    EXPECT_FALSE(QDir(pics(QString())).exists() && !QDir(pics(QString())).isEmpty());

    // Scanning needs the ID as well: nothing is scanned for a new customer.
    dialoge.expectMessage(foto_ohne_id_text, forms::vbOK, foto_ohne_id_titel);
    bilddateien::Scanquelle quelle;
    // The number has to be tested before the source is asked, so a call of this function fails the
    // test.
    quelle.datei_waehlen = [] {
        ADD_FAILURE() << "gescannt ohne Kundennummer";
        return QString();
    };
    foto_scannen(feld_, 0, quelle);
}

TEST_F(Kundenfotos, NeinVerweistNurUndAbbruchAendertNichts)
{
    const QString gewaehlt = bild(QStringLiteral("a.jpg"), "jpeg");
    forms::ScriptedDialogs dialoge;
    dialoge.expectOpenFile(QString()); // Cancel: no question
    foto_aus_datei(feld_, 42);
    EXPECT_EQ(feldtext_, QString());
    dialoge.expectOpenFile(gewaehlt);
    dialoge.expectMessage(bild_kopieren_frage, forms::vbNo);
    foto_aus_datei(feld_, 42);
    EXPECT_EQ(feldtext_, gewaehlt);
    EXPECT_FALSE(QFileInfo::exists(pics(QStringLiteral("42.jpg"))));
}

TEST_F(Kundenfotos, DasZielSelbstGewaehltBleibtErhalten)
{
    const QString ziel = bild(QStringLiteral("data/kunden/pics/42.jpg"), "jpeg");
    const qint64 groesse = QFileInfo(ziel).size();
    // Source and target are the same file here. Emptying or removing the target before reading
    // would destroy the photo, so its size must stay as it was.
    EXPECT_TRUE(foto_uebernehmen(ziel, ziel));
    EXPECT_EQ(QFileInfo(ziel).size(), groesse);
    // A JPEG is copied byte for byte, not compressed once more.
    const QString quelle = bild(QStringLiteral("b.jpg"), "jpeg", Qt::green);
    EXPECT_TRUE(foto_uebernehmen(quelle, ziel));
    QFile a(quelle), b(ziel);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
    // A source that does not exist is reported as false.
    EXPECT_FALSE(foto_uebernehmen(arbeit_.filePath(QStringLiteral("fehlt.jpg")), ziel));
}

TEST_F(Kundenfotos, ScanUnterDerEigenenNummer)
{
    // The scan delivers a PNG, while the field and the message name 42.jpg.
    const QString vorlage = bild(QStringLiteral("scan.png"), "png");
    bilddateien::Scanquelle quelle;
    quelle.datei_waehlen = [&] {
        return vorlage;
    };
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(scan_erfolg_text(pics(QStringLiteral("42.jpg"))), forms::vbOK,
                          scan_erfolg_titel);
    foto_scannen(feld_, 42, quelle);
    EXPECT_EQ(feldtext_, pics(QStringLiteral("42.jpg")));

    quelle.datei_waehlen = [&] {
        return arbeit_.filePath(QStringLiteral("kein_bild.txt"));
    };
    // The file exists but is empty, so it cannot be read as an image and the scan ends with the
    // error message.
    QFile(arbeit_.filePath(QStringLiteral("kein_bild.txt"))).open(QIODevice::WriteOnly);
    dialoge.expectMessage(QStringLiteral("Es wurde kein Bild gespeichert.\r\nScanvorgang wurde "
                                         "abgebrochen."),
                          forms::vbOK, QStringLiteral("Fehler..."));
    foto_scannen(feld_, 42, quelle);
}

TEST_F(Kundenfotos, OeffnetNurBilddateien)
{
    EXPECT_TRUE(bilddatei_lesbar(bild(QStringLiteral("c.png"), "png")));
    // A script that exists and can be read is still refused because it holds no image; a folder
    // and an empty path are refused too.
    QFile skript(arbeit_.filePath(QStringLiteral("start.sh")));
    ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
    skript.write("#!/bin/sh\n");
    skript.close();
    EXPECT_FALSE(bilddatei_lesbar(skript.fileName()));
    EXPECT_FALSE(bilddatei_lesbar(arbeit_.path()));
    EXPECT_FALSE(bilddatei_lesbar(QString()));
}

} // namespace
