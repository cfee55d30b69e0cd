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

// The width of a bank-name field as the customer record has it.
constexpr int breite = 30;

TEST_F(Bankverzeichnis, SchlaegtNamenUndBankleitzahlNach)
{
    const auto bankname = [](const char *blz) {
        return bankverzeichnis::bankname(QString::fromUtf8(blz), breite);
    };
    const auto blz = [](const char *name) {
        return bankverzeichnis::blz(QString::fromUtf8(name), breite);
    };
    EXPECT_EQ(bankname("20050550"), QStringLiteral("Hamburger Sparkasse"));
    // several rows: the first wins, both ways
    EXPECT_EQ(bankname("37040044"), QStringLiteral("Commerzbank"));
    EXPECT_EQ(blz("Commerzbank"), QStringLiteral("37040044"));
    EXPECT_EQ(blz("O'Brien Bank"), QStringLiteral("70020270"));
    EXPECT_EQ(bankname("7002027"), std::nullopt); // an incomplete code
    EXPECT_EQ(bankname("60050101"), std::nullopt); // a Null name
    EXPECT_EQ(bankname("1' OR '1'='1"), std::nullopt);
    // A name longer than the field without a short name in the file: cut at the width, and
    // found back by what was cut.
    const QString gekuerzt =
        QStringLiteral("Targobank Düsseldorf Niederlassung Rheinland").left(breite);
    EXPECT_EQ(bankname("30020900"), gekuerzt);
    EXPECT_EQ(bankverzeichnis::blz(gekuerzt, breite), QStringLiteral("30020900"));
    EXPECT_EQ(bankverzeichnis::bankname(QStringLiteral("30020900"), 60),
              QStringLiteral("Targobank Düsseldorf Niederlassung Rheinland"));
    EXPECT_EQ(bankverzeichnis::banknamen(breite),
              (QStringList {QStringLiteral("Bundesbank"), QStringLiteral("Hamburger Sparkasse"),
                            QStringLiteral("Commerzbank"), QStringLiteral("Commerzbank Köln"),
                            QStringLiteral("O'Brien Bank"), gekuerzt}));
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
        EXPECT_EQ(bankverzeichnis::bankname(QStringLiteral("50010517"), breite),
                  QStringLiteral("ING-DiBa"));
        EXPECT_EQ(bankverzeichnis::bankname(QStringLiteral("37040044"), breite),
                  QStringLiteral("Commerzbank"));
        EXPECT_EQ(bankverzeichnis::blz(QStringLiteral("Bundesbank"), breite),
                  QStringLiteral("10000000"));
        EXPECT_EQ(bankverzeichnis::bankname(QStringLiteral("1000000"), breite), std::nullopt);
        EXPECT_EQ(bankverzeichnis::bankname(QStringLiteral("12345678"), breite), std::nullopt);
        // "Postbank Ndl der DB Privat- und Firmenkundenbank": the Bundesbank's short name; a
        // field that takes the whole name gets it.
        EXPECT_EQ(bankverzeichnis::bankname(QStringLiteral("10010010"), breite),
                  QStringLiteral("Postbank Ndl DB PFK"));
        EXPECT_EQ(bankverzeichnis::blz(QStringLiteral("Postbank Ndl DB PFK"), breite),
                  QStringLiteral("10010010"));
        EXPECT_EQ(bankverzeichnis::bankname(QStringLiteral("10010010"), 60),
                  QStringLiteral("Postbank Ndl der DB Privat- und Firmenkundenbank"));
        const QStringList namen = bankverzeichnis::banknamen(breite);
        EXPECT_GT(namen.size(), 1000);
        EXPECT_EQ(namen.value(0), QStringLiteral("Bundesbank"));
        EXPECT_EQ(namen.size(), QSet<QString>(namen.cbegin(), namen.cend()).size());
        // Every name of the list fits the field; a spread of them leads back to a bank (each
        // look-up reads the whole list).
        for (qsizetype i = 0; i < namen.size(); ++i) {
            ASSERT_LE(namen[i].size(), breite) << namen[i].toStdString();
            if (i % 97 == 0) {
                ASSERT_TRUE(bankverzeichnis::blz(namen[i], breite)) << namen[i].toStdString();
            }
        }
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
