#include "main/core/programmwerte.h"
#include "tests/main/bank/bankverzeichnis_datei.h"
#include "tests/main/core/temp_programmordner.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace bankverzeichnis_test {

// A small directory with the database password, as the program folder holds it.
class Bankverzeichnis : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Public::DB_Passwort_MDB = QStringLiteral("geheim-42");
        bankverzeichnis_anlegen();
    }
    void TearDown() override { Public::DB_Passwort_MDB = passwort_; }

    TempProgrammordner ordner_;
    QString passwort_ = Public::DB_Passwort_MDB;
};

TEST_F(Bankverzeichnis, SchlaegtNamenUndBankleitzahlNach)
{
    using bankverzeichnis::bankname;
    using bankverzeichnis::blz;
    EXPECT_EQ(bankname(QStringLiteral("20050550")), QStringLiteral("Hamburger Sparkasse"));
    // several rows: the first wins, both ways
    EXPECT_EQ(bankname(QStringLiteral("37040044")), QStringLiteral("Commerzbank"));
    EXPECT_EQ(blz(QStringLiteral("Commerzbank")), QStringLiteral("37040044"));
    EXPECT_EQ(blz(QStringLiteral("O'Brien Bank")), QStringLiteral("70020270"));
    EXPECT_EQ(bankname(QStringLiteral("7002027")), std::nullopt); // an incomplete code
    EXPECT_EQ(bankname(QStringLiteral("60050101")), std::nullopt); // a Null name
    EXPECT_EQ(bankname(QStringLiteral("1' OR '1'='1")), std::nullopt);
    EXPECT_EQ(bankverzeichnis::banknamen(),
              (QStringList {QStringLiteral("Bundesbank"), QStringLiteral("Hamburger Sparkasse"),
                            QStringLiteral("Commerzbank"), QStringLiteral("Commerzbank Köln"),
                            QStringLiteral("O'Brien Bank")}));
}

// Without a readable Access file the Bundesbank list of the system's ktoblzcheck answers.
TEST_F(Bankverzeichnis, OhneLesbareDateiAntwortetDieListeDesSystems)
{
    ASSERT_FALSE(bankverzeichnis::systemliste_pfad().isEmpty())
        << "the Debian package libktoblzcheck1v5 is missing";
    for (const bool datei_da : {true, false}) {
        SCOPED_TRACE(datei_da ? "falsches Kennwort" : "keine Datei");
        if (datei_da)
            Public::DB_Passwort_MDB = QStringLiteral("falsch");
        else
            ASSERT_TRUE(QFile::remove(bankverzeichnis::pfad()));
        EXPECT_TRUE(bankverzeichnis::vorhanden());
        // the small file says "Commerzbank" here
        EXPECT_EQ(bankverzeichnis::bankname(QStringLiteral("50010517")),
                  QStringLiteral("ING-DiBa"));
        EXPECT_EQ(bankverzeichnis::bankname(QStringLiteral("37040044")),
                  QStringLiteral("Commerzbank"));
        EXPECT_EQ(bankverzeichnis::blz(QStringLiteral("Bundesbank")), QStringLiteral("10000000"));
        EXPECT_EQ(bankverzeichnis::bankname(QStringLiteral("1000000")), std::nullopt);
        EXPECT_EQ(bankverzeichnis::bankname(QStringLiteral("12345678")), std::nullopt);
        const QStringList namen = bankverzeichnis::banknamen();
        EXPECT_GT(namen.size(), 1000);
        EXPECT_EQ(namen.value(0), QStringLiteral("Bundesbank"));
        EXPECT_EQ(namen.size(), QSet<QString>(namen.cbegin(), namen.cend()).size());
    }
    EXPECT_FALSE(QFile::exists(bankverzeichnis::pfad())) << "the lookup never makes the file";
}

// The check digits by the bank's own method, from ktoblzcheck, whichever list names the bank.
TEST_F(Bankverzeichnis, KontonummerNachDerPruefzifferDerBank)
{
    using bankverzeichnis::Konto;
    const struct
    {
        const char *blz, *kto;
        Konto erwartet;
    } faelle[] = {
        {"37040044", "532013000", Konto::passt},      {"37040044", "0532013000", Konto::passt},
        {"50010517", "0648489890", Konto::passt},     {"20050550", "1234567897", Konto::passt},
        {"50010517", "123", Konto::falsch},           {"20050550", "1234567890", Konto::falsch},
        {"10000000", "1234567890", Konto::passt},     {"12345678", "123", Konto::ungeprueft},
        {"5001051", "0648489890", Konto::ungeprueft}, {"50010517", "12a", Konto::ungeprueft},
        {"50010517", "", Konto::ungeprueft},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(bankverzeichnis::konto_pruefen(QLatin1String(f.blz), QLatin1String(f.kto)),
                  f.erwartet)
            << f.blz << " " << f.kto;
}

} // namespace bankverzeichnis_test
