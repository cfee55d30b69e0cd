#include "main/core/programmwerte.h"
#include "tests/main/bank/bankverzeichnis_datei.h"
#include "tests/main/core/temp_programmordner.h"

#include <QFile>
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

TEST_F(Bankverzeichnis, OhneDateiOderMitFalschemKennwortAntwortetEsNichts)
{
    Public::DB_Passwort_MDB = QStringLiteral("falsch");
    EXPECT_EQ(bankverzeichnis::bankname(QStringLiteral("20050550")), std::nullopt);
    EXPECT_TRUE(bankverzeichnis::banknamen().isEmpty());

    ASSERT_TRUE(QFile::remove(bankverzeichnis::pfad()));
    EXPECT_FALSE(bankverzeichnis::vorhanden());
    EXPECT_EQ(bankverzeichnis::blz(QStringLiteral("Bundesbank")), std::nullopt);
    EXPECT_FALSE(QFile::exists(bankverzeichnis::pfad())) << "the lookup never makes the file";
}

} // namespace bankverzeichnis_test
