/*
 * Checks the parsing and verification that an update rests on: the manifest's text form, its
 * signature and the key read from the settings file. The manifest tests feed manifestLesen() short
 * texts and compare the entries or the error message. File hashes, the release and file sizes
 * share one line form, told apart by the name at the end, so many cases vary a single part of such
 * a line. The settings tests write small ini files into a temporary folder and read the key back.
 */
#include "launcher/einstellungen.h"
#include "launcher/manifest.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sodium.h>

using namespace neulader;

namespace {

// As a hash field this reads as 32 bytes of 0xaa; the tests need a well-formed hash, not that of a
// real file.
const QByteArray hashA = QByteArray(64, 'a');

// Accepts blank lines, both kinds of line end, upper-case hex digits, the "*" that sha256sum puts
// before names read in binary mode, and spaces within a name.
TEST(Manifest, LiestZeilenImSha256sumFormat)
{
    QString fehler;
    const auto eintraege = manifestLesen("\r\n" + hashA + "  vexa_start\r\n" + QByteArray(64, 'F')
                                             + " *lib mit leer.so\n\n",
                                         &fehler);
    ASSERT_TRUE(eintraege) << fehler.toStdString();
    ASSERT_EQ(eintraege->size(), 2);
    EXPECT_EQ((*eintraege)[0].name, QStringLiteral("vexa_start"));
    EXPECT_EQ((*eintraege)[0].sha256, QByteArray(32, '\xaa'));
    EXPECT_EQ((*eintraege)[1].name, QStringLiteral("lib mit leer.so"));
    EXPECT_EQ((*eintraege)[1].sha256, QByteArray(32, '\xff'));
}

// The release uses the hash field as a decimal number padded with zeros to 64 digits: 151 becomes
// 61 zeros and "151". It is handed back separately and does not appear among the entries.
TEST(Manifest, DieReleasezeileIstKeinEintragUndNurAlsZahlGueltig)
{
    QString fehler;
    qint64 release = -1;
    const QByteArray zeile = releaseZeile(151);
    EXPECT_EQ(zeile, QByteArray(61, '0') + "151  .release\n");
    // Placed after a file line here, so its position does not matter to the reader.
    const auto eintraege = manifestLesen(hashA + "  vexa_start\n" + zeile, &fehler, &release);
    ASSERT_TRUE(eintraege) << fehler.toStdString();
    EXPECT_EQ(release, 151);
    ASSERT_EQ(eintraege->size(), 1);
    EXPECT_EQ((*eintraege)[0].name, QStringLiteral("vexa_start"));

    EXPECT_TRUE(manifestLesen(hashA + "  vexa_start\n", &fehler, &release));
    // The variable still held 151 from the call before, so the reader has to reset it.
    EXPECT_EQ(release, 0) << "a manifest without the line has no release";

    // In turn: a hex digit that is not a decimal one, the number zero, twenty nines, which exceed
    // the largest qint64 (9223372036854775807, nineteen digits), and the line given twice.
    const QList<QByteArray> falsch = {
        QByteArray(63, '0') + "a  .release",
        QByteArray(64, '0') + "  .release",
        QByteArray(44, '0') + QByteArray(20, '9') + "  .release",
        zeile + zeile,
    };
    for (const QByteArray &text : falsch) {
        // No release pointer is passed: a bad release line is an error even for a caller that does
        // not ask for the number.
        EXPECT_FALSE(manifestLesen(text + "\n", &fehler)) << text.toStdString();
        EXPECT_TRUE(fehler.endsWith(QStringLiteral("ungültige Releasenummer")))
            << fehler.toStdString();
    }
}

// Sizes are lines of the file form too, signed with the rest; a manifest without them (the older
// form) still reads, its entries without a size.
TEST(Manifest, GroessenzeilenGebenDenEintraegenIhreLaenge)
{
    const QByteArray zeile = groessenZeile(QStringLiteral("vexa_start"), 5000);
    EXPECT_EQ(zeile, QByteArray(60, '0') + "5000  .groesse:vexa_start\n");
    QString fehler;
    // One size line stands before its file line and the other after it, so sizes can be matched to
    // names just once the text is known. The entries keep the order of the file lines: vexa_start,
    // lib.so, ohne.
    const auto eintraege =
        manifestLesen(groessenZeile(QStringLiteral("lib.so"), 0) + hashA + "  vexa_start\n" + zeile
                          + hashA + "  lib.so\n" + hashA + "  ohne\n",
                      &fehler);
    ASSERT_TRUE(eintraege) << fehler.toStdString();
    ASSERT_EQ(eintraege->size(), 3);
    EXPECT_EQ((*eintraege)[0].groesse, 5000);
    // A size of 0 is a real value, distinct from the missing size of the next entry.
    EXPECT_EQ((*eintraege)[1].groesse, 0);
    EXPECT_EQ((*eintraege)[2].groesse, std::nullopt);

    // In turn: a character that is no digit, a number too large for qint64, a second size for the
    // same file even with the same value, a name with a path, and a size for a file that is not
    // listed.
    const struct
    {
        QByteArray text;
        const char *fehler;
    } falsch[] = {
        {hashA + "  a\n" + QByteArray(63, '0') + "x  .groesse:a\n",
         "Zeile 2: ungültige Größenangabe"},
        {hashA + "  a\n" + QByteArray(44, '0') + QByteArray(20, '9') + "  .groesse:a\n",
         "Zeile 2: ungültige Größenangabe"},
        {hashA + "  a\n" + groessenZeile(QStringLiteral("a"), 1)
             + groessenZeile(QStringLiteral("a"), 1),
         "Zeile 3: ungültige Größenangabe"},
        {groessenZeile(QStringLiteral("../a"), 1) + hashA + "  a\n",
         "Zeile 1: ungültige Größenangabe"},
        {hashA + "  a\n" + groessenZeile(QStringLiteral("b"), 1),
         "Zeile 2: Größe für die nicht aufgeführte Datei \"b\""},
    };
    for (const auto &f : falsch) {
        EXPECT_FALSE(manifestLesen(f.text, &fehler)) << f.text.toStdString();
        // Compared in full, so the line number is checked too: in the repeated size it is the
        // third line that is reported, not the second.
        EXPECT_EQ(fehler, QString::fromUtf8(f.fehler));
    }
}

// Names may not hold a path, be "." or ".." or be empty, and a backslash is refused like a slash.
// The hash must have exactly 64 hex digits, followed by two separating characters: one space is
// not enough.
TEST(Manifest, WeistFehlerhafteZeilenAb)
{
    const QList<QByteArray> zeilen = {
        hashA + "  ../config.ini",
        hashA + "  /etc/passwd",
        hashA + "  sub/datei",
        hashA + "  ..",
        hashA + "  .",
        hashA + "  a\\b",
        hashA + "  ",
        hashA + " datei",
        QByteArray(63, 'a') + "  datei",
        QByteArray(64, 'g') + "  datei",
        "datei",
    };
    for (const QByteArray &zeile : zeilen) {
        QString fehler;
        EXPECT_FALSE(manifestLesen(zeile + "\n", &fehler)) << zeile.toStdString();
        EXPECT_TRUE(fehler.startsWith(QStringLiteral("Zeile 1"))) << fehler.toStdString();
    }
    // A repeated name needs two lines, each valid by itself, so it is tested outside the loop.
    QString fehler;
    EXPECT_FALSE(manifestLesen(hashA + "  a\n" + hashA + "  a\n", &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("doppelt"))) << fehler.toStdString();
}

// Changes one input at a time, starting from a signature that fits: the text, the key, then the
// signature's length.
TEST(Manifest, SignaturPasstNurZuDiesenBytesUndDiesemSchluessel)
{
    ASSERT_GE(sodium_init(), 0);
    unsigned char pk[crypto_sign_PUBLICKEYBYTES], sk[crypto_sign_SECRETKEYBYTES];
    unsigned char pk2[crypto_sign_PUBLICKEYBYTES], sk2[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    crypto_sign_keypair(pk2, sk2);
    const QByteArray text = hashA + "  vexa_start\n";
    QByteArray signatur(crypto_sign_BYTES, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signatur.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(text.constData()), text.size(),
                         sk);
    const QByteArray schluessel(reinterpret_cast<const char *>(pk), sizeof pk);
    const QByteArray fremd(reinterpret_cast<const char *>(pk2), sizeof pk2);

    EXPECT_TRUE(signaturGueltig(text, signatur, schluessel));
    // One more line end is enough to break the signature, so the manifest has to be checked as the
    // bytes read, before its text is normalised.
    EXPECT_FALSE(signaturGueltig(text + "\n", signatur, schluessel));
    EXPECT_FALSE(signaturGueltig(text, signatur, fremd));
    // One byte short of the 64 a signature has.
    EXPECT_FALSE(signaturGueltig(text, signatur.left(63), schluessel));
    EXPECT_EQ(schluesselAusHex(QString::fromLatin1(schluessel.toHex().toUpper())), schluessel);
    // 62 hex digits give 31 bytes, one short of a public key.
    EXPECT_FALSE(schluesselAusHex(QString::fromLatin1(schluessel.toHex().left(62))));
    EXPECT_FALSE(schluesselAusHex(QString()));
}

// Section and key names are matched without regard to case, blanks around them and the value are
// dropped, and one pair of single or double quotes is removed. The first matching key wins, just
// the first [Update] section is searched, and a key outside a section is not found.
TEST(Einstellungen, LiestDenSchluesselNachDenProfilregeln)
{
    struct Fall
    {
        const char *ini;
        const char *erwartet;
    };
    const Fall faelle[] = {
        {"[Update]\r\nUpdate_Signaturschluessel=abc\r\n", "abc"},
        {"[ update ]\nupdate_signaturSCHLUESSEL =  \"abc\"  \n", "abc"},
        {"[Update]\nUpdate_Signaturschluessel='abc'\n", "abc"},
        {"[Andere]\nUpdate_Signaturschluessel=x\n[Update]\nUpdate_Signaturschluessel=abc\n", "abc"},
        {"[Update]\nUpdate_Signaturschluessel=erst\nUpdate_Signaturschluessel=zweit\n", "erst"},
        {"[Update]\nx=1\n[Update]\nUpdate_Signaturschluessel=spaeter\n", ""},
        {"[Update]\n", ""},
        {"Update_Signaturschluessel=ohne Abschnitt\n", ""},
    };
    QTemporaryDir ordner;
    for (const Fall &fall : faelle) {
        QFile ini(ordner.filePath(QStringLiteral("installation.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(fall.ini);
        // Closing writes the buffered text to disk before the reader opens the file.
        ini.close();
        EXPECT_EQ(signaturschluesselLesen(ordner.path()), QString::fromLatin1(fall.erwartet))
            << fall.ini;
    }
    QFile ini(ordner.filePath(QStringLiteral("installation.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[Update]\nUpdate_Signaturschluessel=" + QByteArray(250, 'a') + "\n");
    ini.close();
    // Longer values are cut to 199 characters: 250 are written and 199 come back.
    EXPECT_EQ(signaturschluesselLesen(ordner.path()).size(), 199);
    EXPECT_EQ(signaturschluesselLesen(ordner.filePath(QStringLiteral("fehlt"))), QString());
}

// config.ini is rewritten by the program itself: a key there alone is not trusted.
TEST(Einstellungen, EinSchluesselNurInDerConfigIniGiltNicht)
{
    QTemporaryDir ordner;
    const QByteArray schluessel =
        "[Update]\nUpdate_Signaturschluessel=" + QByteArray(64, 'a') + "\n";
    QFile config(ordner.filePath(QStringLiteral("config.ini")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(schluessel);
    config.close();
    // The same lines in installation.ini would give the key, so it is the file name that makes the
    // difference.
    EXPECT_EQ(signaturschluesselLesen(ordner.path()), QString());

    QFile installation(ordner.filePath(QStringLiteral("installation.ini")));
    ASSERT_TRUE(installation.open(QIODevice::WriteOnly));
    installation.write("[Installation]\nHersteller_URL=https://x\n[Update]\n"
                       "Update_Signaturschluessel="
                       + QByteArray(64, 'b') + "\n");
    installation.close();
    // With both files present the key of installation.ini is returned, the one made of "b",
    // although its section is not the first there.
    EXPECT_EQ(signaturschluesselLesen(ordner.path()), QString(64, u'b'));
}

} // namespace
