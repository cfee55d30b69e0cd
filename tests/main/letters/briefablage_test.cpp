#include "main/core/programmwerte.h"
#include "main/letters/briefablage.h"
#include "tests/platform/ado/qt_print.h"

#include <gtest/gtest.h>

namespace {

using namespace briefablage;

TEST(Briefablage, PfadeDerBriefdokumente)
{
    const struct
    {
        const char *gewaehlt, *doc, *btf;
    } faelle[] = {
        {"/tmp/Brief", "/tmp/Brief.doc", "/tmp/Brief.btf"},
        {"/tmp/Brief.doc", "/tmp/Brief.doc", "/tmp/Brief.btf"},
        {"/tmp/Brief.DOC", "/tmp/Brief.DOC", "/tmp/Brief.btf"},
        {"/tmp/Brief.txt", "/tmp/Brief.txt.doc", "/tmp/Brief.txt.btf"},
    };
    for (const auto &f : faelle) {
        const QString doc = speichern_unter_pfad(QString::fromUtf8(f.gewaehlt));
        EXPECT_EQ(doc, QString::fromUtf8(f.doc));
        EXPECT_EQ(betreff_pfad(doc), QString::fromUtf8(f.btf));
    }
    EXPECT_FALSE(speicherbar(QString()));
    EXPECT_FALSE(speicherbar(QStringLiteral("/tmp/Vorlage.vor")));
    EXPECT_TRUE(speicherbar(QStringLiteral("/tmp/A.Doc ")));
    EXPECT_EQ(zeitname(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 33))),
              QStringLiteral("05_03_202414_07_33"));
}

TEST(Briefablage, KundentextNamen)
{
    const QString vorher = Hauptfenster::Global_Arbeitspfad;
    Hauptfenster::Global_Arbeitspfad = QStringLiteral("/srv/laden");
    EXPECT_EQ(kundentext_pfad(12, QStringLiteral("05_03_202414_07_33")),
              QStringLiteral("/srv/laden/data/kunden/texte/12_05_03_202414_07_33.doc"));
    EXPECT_EQ(kundentext_pfad(40000, QStringLiteral("Mahnung März")),
              QStringLiteral("/srv/laden/data/kunden/texte/40000_Mahnung März.doc"));
    for (const char *name :
         {"../../etc/passwd", "a/b", "a\\b", "..", "Brief*", "Brief?", "", "   ", "a..b"})
        EXPECT_FALSE(kundentext_pfad(12, QString::fromUtf8(name))) << name;
    Hauptfenster::Global_Arbeitspfad = vorher;
}

TEST(Briefablage, EinstellungZumAblegen)
{
    const struct
    {
        const char *k0, *k1;
        Ablage ablage;
    } faelle[] = {
        {"1", "", Ablage::ohne_frage}, {"1", "1", Ablage::ohne_frage},
        {"", "", Ablage::nach_frage},  {"0", "0", Ablage::nach_frage},
        {"0", "1", Ablage::keine},     {"2", "0", Ablage::keine},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(ablage_einstellung(QString::fromLatin1(f.k0), QString::fromLatin1(f.k1)),
                  f.ablage)
            << f.k0 << "/" << f.k1;
}

TEST(Briefablage, MailtoKodiertBetreffUndText)
{
    EXPECT_EQ(mailto_text(QStringLiteral("kunde@example.org"), QStringLiteral("Preise & Termine"),
                          QStringLiteral("Hallo,\r\nbis bald?&cc=x@y.z")),
              QStringLiteral("mailto:kunde@example.org?Subject=Preise%20%26%20Termine&Body=Hallo%2C"
                             "%0D%0Abis%20bald%3F%26cc%3Dx%40y.z"));
    EXPECT_EQ(mailto_text(QString(), QStringLiteral("-"), QString()),
              QStringLiteral("mailto:bitte-Empfaenger-eintragen@example.invalid?Subject=-&Body="));
}

} // namespace
