/*
 * Checks the scrambling of texts with a repeating key, first on hand-worked single characters,
 * then on a long run of codes, and last with keys read from config.ini. The expected values follow
 * from adding the key character's code to the text character's code and taking 255 off a sum above
 * 255; unscrambling subtracts and adds 255 to a negative result. The first two tests share one
 * fixed key, while the last takes its keys from the settings.
 */
#include "main/core/einstellungen.h"
#include "main/people/verschluesselung.h"
#include "tests/main/core/temp_programmordner.h"

#include <gtest/gtest.h>

using Verschluesselung::text_entschluesseln;
using Verschluesselung::text_verschluesseln;

namespace {

const QString schluessel = QStringLiteral("ABCDEFGHIJK"); // codes 65 to 75

QString zeichen(int code)
{
    return QString(QChar(code)); // codes below 0x80 and from 0xA0 are the same in Windows-1252
}

} // namespace

TEST(Verschluesselung, EinzelneZeichenUndUeberlauf)
{
    struct Fall
    {
        const char *was;
        QString klar;
        QString verschluesselt;
        // Kept apart from klar because 255 does not survive: 255 + 65 = 320 becomes 65, the same
        // as for code 0, and 65 - 65 gives 0.
        QString zurueck;
    };
    const Fall faelle[] = {
        {"leer", QString(), QString(), QString()},
        {"einfach", QStringLiteral("a"), zeichen(97 + 65), QStringLiteral("a")},
        {"Summe genau 255", zeichen(190), zeichen(255), zeichen(190)},
        {"Summe 256 wird 1", zeichen(191), zeichen(1), zeichen(191)},
        {"ÿ kommt als Code 0 zurück", zeichen(255), zeichen(65), zeichen(0)},
        {"12. Zeichen nimmt wieder das erste Schlüsselzeichen", QStringLiteral("aaaaaaaaaaaa"),
         zeichen(162) + zeichen(163) + zeichen(164) + zeichen(165) + zeichen(166) + zeichen(167)
             + zeichen(168) + zeichen(169) + zeichen(170) + zeichen(171) + zeichen(172)
             + zeichen(162),
         QStringLiteral("aaaaaaaaaaaa")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        const QString v = text_verschluesseln(f.klar, schluessel);
        EXPECT_EQ(v, f.verschluesselt);
        EXPECT_EQ(text_entschluesseln(v, schluessel), f.zurueck);
    }
}

TEST(Verschluesselung, JederCodeBis254KommtZurueck)
{
    QString alle;
    // Stops at 254 because 255 would come back as 0 and break the comparison of the whole text.
    for (int code = 0; code <= 254; ++code)
        alle += QChar(code < 0x80 || code >= 0xA0 ? code : 0x20AC); // € stands for 0x80..0x9F
    const QString v = text_verschluesseln(alle, schluessel);
    EXPECT_EQ(v.size(), alle.size());
    EXPECT_FALSE(v.contains(QChar(0))) << "scrambling never gives code 0";
    EXPECT_EQ(text_entschluesseln(v, schluessel), alle);
    // The other way round: every text without code 0 survives unscrambling and scrambling.
    EXPECT_EQ(text_verschluesseln(text_entschluesseln(v, schluessel), schluessel), v);
    // Code 0 is the exception: 0 - 65 + 255 = 190, and 190 + 65 = 255, so it returns as 255.
    EXPECT_EQ(text_verschluesseln(text_entschluesseln(zeichen(0), schluessel), schluessel),
              zeichen(255));
}

TEST(Verschluesselung, SchluesselAusConfigIniSonstVorgabe)
{
    TempProgrammordner ordner;
    EXPECT_EQ(Verschluesselung::schluessel_kennwoerter().size(), 11);
    EXPECT_EQ(Verschluesselung::schluessel_zbon().size(), 10);
    // Fetched before the entry is written, so that the stored text depends on the default key.
    const QString vorgabe = Verschluesselung::schluessel_zbon();
    const QString bericht = QStringLiteral("Z-Bericht Nr. 17\r\nSumme: 123,45 €");
    const QString gespeichert = text_verschluesseln(bericht, vorgabe);

    Public::config_ini_schreiben(QStringLiteral("Verschluesselung"),
                                 QStringLiteral("Schluessel_ZBON"), QStringLiteral("anders1234"));
    EXPECT_EQ(Verschluesselung::schluessel_zbon(), QStringLiteral("anders1234"));
    EXPECT_NE(text_entschluesseln(gespeichert, Verschluesselung::schluessel_zbon()), bericht);

    // An empty entry counts like a missing one, so the default key applies again and the old text
    // is readable.
    Public::config_ini_schreiben(QStringLiteral("Verschluesselung"),
                                 QStringLiteral("Schluessel_ZBON"), QString());
    EXPECT_EQ(text_entschluesseln(gespeichert, Verschluesselung::schluessel_zbon()), bericht);
}
