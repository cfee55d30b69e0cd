/*
 * Builds a throwaway program folder for a test and prepares an update in it. SetUp creates the
 * staging folder and a fresh key pair; the test then lays out installed and staged files, signs a
 * manifest over the staged ones and calls lauf() for an update that uses the fixture's key,
 * release and fakes. Staging comes before signing, because the manifest hashes the files as they
 * lie at that moment. Afterwards the test reads the folder and the recorded calls.
 */
#pragma once

#include "launcher/aktualisierung.h"
#include "launcher/manifest.h"
#include "tests/launcher/fakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sodium.h>

namespace testfakes {

// A program folder with a staging folder, a key pair and recording fakes.
struct Installation : ::testing::Test
{
    QTemporaryDir tmp;
    // Derived from tmp during member initialisation, which follows declaration order: tmp has to
    // stay above ordner, and ordner above update.
    QString ordner = tmp.path();
    QString update = ordner + QStringLiteral("/data/Update");
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    QString schluessel;
    qint64 eigeneRelease = 149; // the release the launcher was built with
    testfakes::Meldungen meldungen;
    testfakes::Prozesse prozesse;

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // sodium_init returns 1 when the library is already initialised, as it is for later tests
        // in the same process, so just a negative value is a failure.
        ASSERT_GE(sodium_init(), 0);
        crypto_sign_keypair(pk, sk);
        schluessel =
            QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(pk), sizeof pk).toHex());
        ASSERT_TRUE(QDir().mkpath(update));
    }

    static void schreiben(const QString &pfad, const QByteArray &inhalt)
    {
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) << pfad.toStdString();
        datei.write(inhalt);
    }
    static QByteArray lesen(const QString &pfad)
    {
        QFile datei(pfad);
        // The marker keeps a missing file apart from an empty one in comparisons.
        return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray("<fehlt>");
    }
    void bereitstellen(const QString &name, const QByteArray &inhalt)
    {
        schreiben(update + u'/' + name, inhalt);
    }
    void installieren(const QString &name, const QByteArray &inhalt)
    {
        schreiben(ordner + u'/' + name, inhalt);
    }
    QByteArray installiert(const QString &name) const { return lesen(ordner + u'/' + name); }

    static QByteArray zeile(const QByteArray &inhalt, const QString &name)
    {
        return neulader::sha256(inhalt).toHex() + "  " + name.toUtf8() + "\n";
    }
    // Manifest over every staged file as it lies now.
    QByteArray manifestAllerDateien(qint64 release = 150) const
    {
        QByteArray text = neulader::releaseZeile(release);
        const QStringList namen = QDir(update).entryList(QDir::Files, QDir::Name);
        for (const QString &name : namen) {
            // Skipping these two lets a test sign a second time without listing the earlier
            // manifest and signature.
            if (name != neulader::manifestDatei && name != neulader::signaturDatei)
                text += zeile(lesen(update + u'/' + name), name);
        }
        return text;
    }
    // Signs the exact bytes that are then staged. A null geheim means the fixture's own key;
    // another secret key gives a signature that does not fit schluessel.
    void signieren(const QByteArray &manifest, const unsigned char *geheim = nullptr)
    {
        QByteArray signatur(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char *>(signatur.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(manifest.constData()),
                             manifest.size(), geheim ? geheim : sk);
        bereitstellen(neulader::manifestDatei, manifest);
        bereitstellen(neulader::signaturDatei, signatur);
    }
    void alleSignieren() { signieren(manifestAllerDateien()); }

    neulader::Aktualisierung lauf(const QString &kommandozeile = QStringLiteral("vexa_start"))
    {
        // Key and release are taken at this call, so a test changes schluessel or eigeneRelease
        // before it.
        return neulader::Aktualisierung({ordner, kommandozeile, schluessel, eigeneRelease},
                                        meldungen, prozesse);
    }
    QStringList bereitgestellt() const { return QDir(update).entryList(QDir::Files, QDir::Name); }
    QString letzteMeldung() const
    {
        return meldungen.gezeigt.isEmpty() ? QString() : meldungen.gezeigt.last().text;
    }
    void nurHauptprogrammNeugestartet() const
    {
        // Asserted first, since the lines below index the first start.
        ASSERT_EQ(prozesse.gestartet.size(), 1);
        EXPECT_EQ(prozesse.gestartet[0].programm, ordner + QStringLiteral("/vexa_start"));
        EXPECT_TRUE(prozesse.gestartet[0].argumente.isEmpty());
        EXPECT_EQ(prozesse.gestartet[0].arbeitsordner, ordner);
    }
};

} // namespace testfakes
