/*
 * Downloads files over HTTPS from a local test server and checks what reaches the disk or a
 * buffer. A test puts content on the server under a name, loads it through its address, then
 * compares the result's ok, status and fehler with the bytes found at the target. The cases run
 * from complete answers through broken, cancelled and oversized ones to a refused certificate.
 * They share one rule: a failed load leaves the target as it was, whether that was an old file or
 * none.
 */
#include "platform/inet/abruf.h"
#include "tests/support/httpsserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace inet_abruf_test {

// Gives a marker text when the file cannot be opened, so a missing target never passes for the
// empty file that the case "leer" expects.
QByteArray lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// The pattern repeats after 251 bytes, which does not divide 2048. Byte 2048 is 2048 % 251 = 40
// and not 0, so a lost or doubled block of that size shifts what follows and fails the comparison.
QByteArray bytes(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b.append(char(i % 251)); // every byte value but a few, no text structure
    return b;
}

class Abruf : public ::testing::Test
{
protected:
    // A failed assertion here keeps the test body from running. ziel is only a path at this point;
    // no file exists there until a test creates one.
    void SetUp() override
    {
        ASSERT_TRUE(server.laeuft()) << server.fehler().toStdString();
        ASSERT_TRUE(ordner.isValid());
        ziel = ordner.filePath(QStringLiteral("liste.htm"));
    }
    httpsserver::Server server;
    QTemporaryDir ordner;
    QString ziel;
};

TEST_F(Abruf, VollstaendigeAntwortenErsetzenDieDateiByteFuerByte)
{
    struct Fall
    {
        const char *name;
        QByteArray inhalt;
    };
    // The order matters because the cases share one target. The last body has 5 bytes and follows
    // 70000, so a write over the old file without shortening it would leave a long tail. Its CR LF
    // must also arrive untranslated.
    const Fall faelle[] = {{"leer", {}},
                           {"genau_ein_block", bytes(2048)},
                           {"programm", bytes(70000)},
                           {"kuerzer_als_vorher", QByteArray("149\r\n")}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        server.dateiAblegen(QStringLiteral("liste.htm"), f.inhalt);
        const inet::Ergebnis e =
            inet::inDateiLaden(server.adresse(QStringLiteral("liste.htm")), ziel);
        EXPECT_TRUE(e.ok) << e.fehler.toStdString();
        EXPECT_EQ(e.status, 200);
        EXPECT_EQ(lesen(ziel), f.inhalt);
    }
}

// Opening a link for writing follows it and would overwrite the file it points to. The load must
// put a new file in the link's place, so fremd keeps its text and ziel is a plain file afterwards.
TEST_F(Abruf, EineVerknuepfungAmZielWirdErsetztNichtBeschrieben)
{
    QTemporaryDir draussen;
    ASSERT_TRUE(draussen.isValid());
    const QString fremd = draussen.filePath(QStringLiteral("fremd.bin"));
    {
        // The inner block closes the file, so its text is on disk before the load starts.
        QFile f(fremd);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("bleibt");
    }
    ASSERT_TRUE(QFile::link(fremd, ziel));
    server.dateiAblegen(QStringLiteral("liste.htm"), bytes(3000));
    const inet::Ergebnis e = inet::inDateiLaden(server.adresse(QStringLiteral("liste.htm")), ziel);
    EXPECT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_EQ(lesen(fremd), QByteArray("bleibt"));
    EXPECT_FALSE(QFileInfo(ziel).isSymLink());
    EXPECT_EQ(lesen(ziel), bytes(3000));
}

TEST_F(Abruf, FehlgeschlageneAntwortenLassenDieAlteDateiStehen)
{
    server.dateiAblegen(QStringLiteral("abgeschnitten.htm"), bytes(5000));
    // The answer stops after 1000 of 5000 bytes. Its status is still 200, so the status alone
    // cannot decide whether a load succeeded.
    server.abschneiden(QStringLiteral("abgeschnitten.htm"), 1000);
    server.statusVorgeben(QStringLiteral("fehler.htm"), 500);
    const QString basis = server.adresse();
    struct Fall
    {
        QString adresse;
        // The http address is refused before there is an HTTP answer, hence status 0 in that row.
        long status;
        QString fehler;
    };
    const Fall faelle[] = {
        {basis + QStringLiteral("fehlt.htm"), 404,
         QStringLiteral("Der Server hat die Datei %1fehlt.htm nicht geliefert (HTTP-Status 404).")
             .arg(basis)},
        {basis + QStringLiteral("fehler.htm"), 500,
         QStringLiteral("Der Server hat die Datei %1fehler.htm nicht geliefert (HTTP-Status 500).")
             .arg(basis)},
        {basis + QStringLiteral("abgeschnitten.htm"), 200,
         QStringLiteral("Die Datei %1abgeschnitten.htm kam nicht vollständig an.").arg(basis)},
        {QStringLiteral("http://127.0.0.1:1/liste.htm"), 0,
         QStringLiteral("Die Adresse http://127.0.0.1:1/liste.htm ist keine HTTPS-Adresse.")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.adresse.toStdString());
        // Written anew for each case, so damage done by one case cannot carry over into the next.
        QFile alt(ziel);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
        alt.close();
        const inet::Ergebnis e = inet::inDateiLaden(f.adresse, ziel);
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.status, f.status);
        EXPECT_EQ(e.fehler, f.fehler);
        EXPECT_EQ(lesen(ziel), "alt");
    }
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files), QStringList {QStringLiteral("liste.htm")})
        << "no partial file left beside the target";
}

TEST(AbrufZertifikat, EinServerMitUnbekanntemZertifikatLiefertNichts)
{
    // The argument false makes the difference to the fixture's server: loads from this one must
    // fail on the certificate, before any content is accepted.
    httpsserver::Server fremd(false);
    ASSERT_TRUE(fremd.laeuft()) << fremd.fehler().toStdString();
    fremd.dateiAblegen(QStringLiteral("neulader"), "gefaelscht");
    QTemporaryDir ordner;
    const QString ziel = ordner.filePath(QStringLiteral("neulader"));
    const inet::Ergebnis e = inet::inDateiLaden(fremd.adresse(QStringLiteral("neulader")), ziel);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.fehler,
              QStringLiteral("Das Zertifikat des Servers der Adresse %1 ist ungültig.")
                  .arg(fremd.adresse(QStringLiteral("neulader"))));
    EXPECT_FALSE(QFile::exists(ziel));
}

TEST_F(Abruf, FortschrittZaehltDieBytesUndKannAbbrechen)
{
    server.dateiAblegen(QStringLiteral("gross.bin"), bytes(300000));
    qint64 zuletzt = 0, gesamt = 0;
    QByteArray koerper;
    // The callback gets the bytes received so far and the total length, and returns true to go on.
    // The last call must report the whole body, since zuletzt keeps just the latest value.
    inet::Ergebnis e = inet::lesen(server.adresse(QStringLiteral("gross.bin")), &koerper,
                                   [&](qint64 empfangen, qint64 laenge) {
                                       zuletzt = empfangen;
                                       gesamt = laenge;
                                       return true;
                                   });
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_EQ(koerper, bytes(300000));
    EXPECT_EQ(zuletzt, 300000);
    EXPECT_EQ(gesamt, 300000);

    // Returns false as soon as 1000 bytes or more have come, which ends the load with its own
    // message and creates no target.
    e = inet::inDateiLaden(server.adresse(QStringLiteral("gross.bin")), ziel,
                           [](qint64 empfangen, qint64) { return empfangen < 1000; });
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.fehler,
              QStringLiteral("Das Laden von %1 wurde abgebrochen.")
                  .arg(server.adresse(QStringLiteral("gross.bin"))));
    EXPECT_FALSE(QFile::exists(ziel));
}

} // namespace inet_abruf_test

namespace inet_abruf_test {

// A longer answer than its cap, announced or not, is cut off and refused; the old file stays.
TEST_F(Abruf, EineAntwortUeberIhrerGrenzeWirdAbgebrochenUndVerworfen)
{
    server.dateiAblegen(QStringLiteral("angesagt.bin"), bytes(5000));
    server.dateiAblegen(QStringLiteral("unangesagt.bin"), bytes(5000));
    // Without an announced length the excess shows only while counting the received bytes, so this
    // file tests a different path from angesagt.bin.
    server.ohneLaenge(QStringLiteral("unangesagt.bin"));
    struct Fall
    {
        const char *datei;
        qint64 grenze;
        bool ok;
    };
    // The cap is inclusive: 5000 bytes pass a cap of 5000 and fail one of 4999.
    const Fall faelle[] = {
        {"angesagt.bin", 4999, false},
        {"unangesagt.bin", 4999, false},
        {"angesagt.bin", 5000, true},
        {"unangesagt.bin", 5000, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.datei) + " " + std::to_string(f.grenze));
        QFile alt(ziel);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
        alt.close();
        const QString adresse = server.adresse(QString::fromLatin1(f.datei));
        const inet::Ergebnis e = inet::inDateiLaden(adresse, ziel, {}, f.grenze);
        EXPECT_EQ(e.ok, f.ok);
        EXPECT_EQ(e.fehler,
                  f.ok
                      ? QString()
                      : QStringLiteral("Die Datei %1 ist größer als erlaubt (höchstens 4999 Bytes) "
                                       "und wird nicht verwendet.")
                            .arg(adresse));
        EXPECT_EQ(lesen(ziel), f.ok ? bytes(5000) : QByteArray("alt"));
    }

    // A body read into memory has the small files' cap unless the caller says more.
    server.dateiAblegen(QStringLiteral("liste.htm"), QByteArray((1 << 20) + 1, 'x'));
    // Filled beforehand to show that a refused answer empties the buffer instead of leaving old or
    // partial content. The body is 1048577 bytes, one more than the default cap.
    QByteArray koerper = "alt";
    EXPECT_FALSE(inet::lesen(server.adresse(QStringLiteral("liste.htm")), &koerper).ok);
    EXPECT_EQ(koerper, QByteArray());
    server.dateiAblegen(QStringLiteral("liste.htm"), QByteArray(1 << 20, 'x'));
    EXPECT_TRUE(inet::lesen(server.adresse(QStringLiteral("liste.htm")), &koerper).ok);
    EXPECT_EQ(koerper.size(), 1 << 20);
}

} // namespace inet_abruf_test
