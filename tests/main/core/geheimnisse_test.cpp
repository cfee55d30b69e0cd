#include "main/core/geheimnisse.h"
#include "temp_programmordner.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using Public::Geheimnis;
using Public::Geheimnisspeicher;
using Z = Geheimnis::Zustand;

TEST(Geheimnisspeicher, RoundTripMakesThePrivateKeyFileBesideConfigIniOnFirstNeed)
{
    TempProgrammordner ordner;
    const Geheimnisspeicher speicher = Geheimnisspeicher::programm();
    EXPECT_EQ(speicher.schluesseldatei(), ordner.datei(QStringLiteral("geheimschluessel.key")));
    EXPECT_FALSE(speicher.schluessel_vorhanden());
    EXPECT_EQ(speicher.verschluesseln(QString()), QString());
    EXPECT_FALSE(speicher.schluessel_vorhanden()) << "an empty secret needs no key";

    const QString klar = QStringLiteral("Grüße'; DROP-geheim 42");
    const QString gespeichert = speicher.verschluesseln(klar);
    ASSERT_TRUE(speicher.schluessel_vorhanden());
    EXPECT_EQ(QFileInfo(speicher.schluesseldatei()).permissions()
                  & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther
                     | QFile::ExeOwner),
              QFileDevice::Permissions());
    EXPECT_EQ(QFileInfo(speicher.schluesseldatei()).size(), 32);
    EXPECT_TRUE(gespeichert.startsWith(QStringLiteral("vexa-geheim:1:")))
        << gespeichert.toStdString();
    EXPECT_FALSE(gespeichert.contains(QStringLiteral("DROP")));
    EXPECT_LE(speicher.verschluesseln(QString(30, QChar(0x20AC))).size(), 255)
        << "30 characters fit a Text(255) column";
    // Each save has its own nonce; the same key reads both.
    const QString zweites = speicher.verschluesseln(klar);
    EXPECT_NE(zweites, gespeichert);
    for (const QString &wert : {gespeichert, zweites}) {
        const Geheimnis g = Geheimnisspeicher::programm().lesen(wert);
        EXPECT_EQ(g.zustand, Z::Entschluesselt);
        EXPECT_EQ(g.text, klar);
    }
}

TEST(Geheimnisspeicher, ReadsEmptyOldClearMissingKeyForeignKeyAndDamagedValues)
{
    TempProgrammordner ordner;
    const Geheimnisspeicher a(ordner.datei(QStringLiteral("a.key")));
    const Geheimnisspeicher b(ordner.datei(QStringLiteral("b.key")));
    const Geheimnisspeicher ohne(ordner.datei(QStringLiteral("fehlt.key")));
    const QString von_a = a.verschluesseln(QStringLiteral("geheim"));
    b.verschluesseln(QStringLiteral("x"));
    QString beschaedigt = von_a;
    // One character in the middle of the ciphertext (the last ones may be padding bits only).
    const qsizetype mitte = beschaedigt.size() - 10;
    beschaedigt[mitte] = beschaedigt.at(mitte) == u'A' ? u'Q' : u'A';

    struct Fall
    {
        const Geheimnisspeicher *speicher;
        QString gespeichert;
        Z zustand;
        QString text;
    };
    const Fall faelle[] = {
        {&a, QString(), Z::Leer, QString()},
        {&ohne, QStringLiteral("altes Klartext-PW"), Z::Klar, QStringLiteral("altes Klartext-PW")},
        {&a, von_a, Z::Entschluesselt, QStringLiteral("geheim")},
        {&ohne, von_a, Z::KeinSchluessel, QString()},
        {&b, von_a, Z::Unlesbar, QString()},
        {&a, beschaedigt, Z::Unlesbar, QString()},
        {&a, QStringLiteral("vexa-geheim:1:kurz"), Z::Unlesbar, QString()},
        {&a, QStringLiteral("vexa-geheim:1:%%%%"), Z::Unlesbar, QString()},
    };
    for (const Fall &f : faelle) {
        const Geheimnis g = f.speicher->lesen(f.gespeichert);
        EXPECT_EQ(g.zustand, f.zustand) << f.gespeichert.toStdString();
        EXPECT_EQ(g.text, f.text) << f.gespeichert.toStdString();
        EXPECT_EQ(g.lesbar(),
                  f.zustand == Z::Leer || f.zustand == Z::Klar || f.zustand == Z::Entschluesselt);
    }
    EXPECT_FALSE(ohne.schluessel_vorhanden()) << "reading never makes a key";

    EXPECT_EQ(Public::geheimnis_meldung(ohne.lesen(von_a), ohne),
              QStringLiteral("Das gespeicherte Kennwort kann an diesem Arbeitsplatz nicht "
                             "gelesen werden: die Schlüsseldatei %1 fehlt. Bitte kopieren Sie "
                             "sie von dem Arbeitsplatz, an dem das Kennwort gespeichert wurde.")
                  .arg(ordner.datei(QStringLiteral("fehlt.key"))));
    EXPECT_EQ(Public::geheimnis_meldung(b.lesen(von_a), b),
              QStringLiteral("Das gespeicherte Kennwort kann mit der Schlüsseldatei %1 nicht "
                             "gelesen werden: es wurde mit einem anderen Schlüssel gespeichert "
                             "oder ist beschädigt.")
                  .arg(ordner.datei(QStringLiteral("b.key"))));
}

// What a record's save writes: typed -> encrypted, empty -> kept (an old clear value encrypted
// now), new and empty -> "", and never a new key over an encrypted value without the key file.
// A box that showed the value (mail passwords): unchanged -> kept, emptied -> "", unreadable and
// left empty -> kept.
TEST(Geheimnisspeicher, SpeicherformEinesDatensatzes)
{
    TempProgrammordner ordner;
    const Geheimnisspeicher a(ordner.datei(QStringLiteral("a.key")));
    const Geheimnisspeicher ohne(ordner.datei(QStringLiteral("fehlt.key")));
    const QString von_a = a.verschluesseln(QStringLiteral("alt"));
    enum Ergebnis { Behalten, Leer, Verschluesselt };
    struct Fall
    {
        const Geheimnisspeicher *speicher;
        const char *eingabe;
        bool neu;
        QString gespeichert;
        Ergebnis ergebnis;
        const char *klar; // what the written value reads as
        Geheimnisspeicher::Box box = Geheimnisspeicher::Box::nie_geladen;
    };
    const auto gezeigt = Geheimnisspeicher::Box::gezeigt;
    const Fall faelle[] = {
        {&a, "neu", false, von_a, Verschluesselt, "neu"},
        {&a, "", false, von_a, Behalten, ""},
        {&a, "", false, QString(), Behalten, ""},
        {&a, "", false, QStringLiteral("klar-alt"), Verschluesselt, "klar-alt"},
        {&a, "", true, QString(), Leer, ""},
        {&a, "neu", true, QString(), Verschluesselt, "neu"},
        {&ohne, "", false, von_a, Behalten, ""}, // never empty over the stored one
        {&a, "alt", false, von_a, Behalten, "", gezeigt},
        {&a, "neu", false, von_a, Verschluesselt, "neu", gezeigt},
        {&a, "", false, von_a, Leer, "", gezeigt},
        {&a, "", false, QString(), Behalten, "", gezeigt},
        {&a, "klar-alt", false, QStringLiteral("klar-alt"), Verschluesselt, "klar-alt", gezeigt},
        {&a, "", true, QString(), Leer, "", gezeigt},
        {&a, "neu", true, QString(), Verschluesselt, "neu", gezeigt},
        {&ohne, "", false, von_a, Behalten, "", gezeigt},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.eingabe) + " / " + f.gespeichert.toStdString());
        const std::optional<QString> w =
            f.speicher->speicherform(QString::fromUtf8(f.eingabe), f.neu, f.gespeichert, f.box);
        switch (f.ergebnis) {
        case Behalten:
            EXPECT_FALSE(w.has_value());
            break;
        case Leer:
            EXPECT_EQ(w, std::optional<QString>(QString()));
            break;
        case Verschluesselt:
            ASSERT_TRUE(w.has_value());
            EXPECT_TRUE(Public::ist_verschluesselt(*w));
            EXPECT_EQ(f.speicher->lesen(*w).text, QString::fromUtf8(f.klar));
            break;
        }
    }
    // Without the key file a typed secret would need a new key the other workstations lack.
    try {
        ohne.speicherform(QStringLiteral("neu"), false, von_a);
        FAIL() << "no new key over an encrypted value";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), Public::geheimnis_meldung(ohne.lesen(von_a), ohne));
    }
    EXPECT_FALSE(ohne.schluessel_vorhanden());
}

TEST(Geheimnisspeicher, ADamagedKeyFileIsNeverReplaced)
{
    TempProgrammordner ordner;
    const QString datei = ordner.datei(QStringLiteral("kaputt.key"));
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("zu kurz");
    }
    const Geheimnisspeicher speicher(datei);
    try {
        speicher.verschluesseln(QStringLiteral("x"));
        FAIL() << "a damaged key must not be used or replaced";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("Die Schlüsseldatei %1 für gespeicherte Kennwörter ist "
                                 "beschädigt.")
                      .arg(datei));
    }
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("zu kurz"));
}

} // namespace
