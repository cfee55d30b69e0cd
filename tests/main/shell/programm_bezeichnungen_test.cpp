#include "main/core/drucker.h"
#include "main/core/programmwerte.h"
#include "main/people/kennwort_hash.h"
#include "main/shell/programm_bezeichnungen.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/ini/ini.h"
#include "tests/main/core/temp_programmordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

namespace PB = Programm_Bezeichnungen;

class ProgrammBezeichnungen : public ::testing::Test
{
protected:
    void SetUp() override { people::kennwort_hash_schnell(true); }
    void TearDown() override
    {
        Public::DB_Anbindung = anbindung_;
        Public::DB_Pfad = pfad_;
        Public::DB_ODBC_Treiber = treiber_;
        Public::DEBUG_Modus = debug_;
        Public::DB_Passwort_MDB = passwortMdb_;
    }

    static void config(const QString &sektion, const QString &schluessel, const QString &wert)
    {
        ASSERT_TRUE(ini::writeString(ini::configPath(), sektion, schluessel, wert));
    }
    static QString config(const QString &sektion, const QString &schluessel)
    {
        return ini::readString(ini::configPath(), sektion, schluessel);
    }
    // A run with the bar-code keys set, so no font hint can come.
    void setzen()
    {
        config(QStringLiteral("Programmeinstellungen"), QStringLiteral("BARCODE_FONT"),
               QStringLiteral("Arial"));
        config(QStringLiteral("Programmeinstellungen"), QStringLiteral("BARCODE_FONT_SIZE"),
               QStringLiteral("20"));
        config(QStringLiteral("Programmeinstellungen"), QStringLiteral("BarCode_Präfix"),
               QStringLiteral("#"));
        forms::ScriptedDialogs dialoge;
        PB::programm_bezeichnungen_setzen();
    }

    TempProgrammordner ordner_;

private:
    QString anbindung_ = Public::DB_Anbindung;
    QString pfad_ = Public::DB_Pfad;
    QString treiber_ = Public::DB_ODBC_Treiber;
    bool debug_ = Public::DEBUG_Modus;
    QString passwortMdb_ = Public::DB_Passwort_MDB;
};

struct Anbindungsfall
{
    const char *option;
    const char *bisher;
    const char *erwartet;
};

void PrintTo(const Anbindungsfall &f, std::ostream *os)
{
    *os << "Option=<" << f.option << "> bisher=<" << f.bisher << ">";
}

class Datenbankart : public ProgrammBezeichnungen,
                     public ::testing::WithParamInterface<Anbindungsfall>
{
};

TEST_P(Datenbankart, FolgtOptionAnbindung)
{
    config(QStringLiteral("Einstellungen"), QStringLiteral("Option_Anbindung"),
           QString::fromUtf8(GetParam().option));
    Public::DB_Anbindung = QString::fromUtf8(GetParam().bisher);
    setzen();
    EXPECT_EQ(Public::DB_Anbindung, QString::fromUtf8(GetParam().erwartet));
}

INSTANTIATE_TEST_SUITE_P(
    Tabelle, Datenbankart,
    ::testing::Values(Anbindungsfall {"SQL", "", "SQL"}, Anbindungsfall {"MDB", "SQL", "MDB"},
                      Anbindungsfall {"SQL und MDB", "", "MDB"},
                      Anbindungsfall {"MySQL", "", "SQL"}, Anbindungsfall {"sql", "", ""},
                      Anbindungsfall {"mdb", "SQL", "SQL"}, Anbindungsfall {"", "SQL", "SQL"}));

struct Debugfall
{
    const char *wert;
    bool an;
};

void PrintTo(const Debugfall &f, std::ostream *os)
{
    *os << "DEBUG=<" << f.wert << ">";
}

class DebugSchalter : public ProgrammBezeichnungen, public ::testing::WithParamInterface<Debugfall>
{
};

TEST_P(DebugSchalter, NurEinsSchaltetEin)
{
    config(QStringLiteral("Einstellungen"), QStringLiteral("DEBUG"),
           QString::fromUtf8(GetParam().wert));
    Public::DEBUG_Modus = !GetParam().an;
    setzen();
    EXPECT_EQ(Public::DEBUG_Modus, GetParam().an);
}

INSTANTIATE_TEST_SUITE_P(Tabelle, DebugSchalter,
                         ::testing::Values(Debugfall {"1", true}, Debugfall {"1.0", true},
                                           Debugfall {"2", false}, Debugfall {"-1", false},
                                           Debugfall {"ja", false}, Debugfall {"", false}));

TEST_F(ProgrammBezeichnungen, LiestVerbindungswerteUndPfad)
{
    const QString EI = QStringLiteral("Einstellungen");
    config(EI, QStringLiteral("txt_server"), QStringLiteral("db1"));
    config(EI, QStringLiteral("txt_tabelle"), QStringLiteral("laden"));
    config(QStringLiteral("Programmeinstellungen"), QStringLiteral("DB_PFAD"),
           QStringLiteral("\" /daten/laden.mdb  \""));
    setzen();

    EXPECT_EQ(Public::DB_Server, QStringLiteral("db1"));
    EXPECT_EQ(Public::DB_Name, QStringLiteral("laden"));
    EXPECT_EQ(Public::DB_Pfad, QStringLiteral(" /daten/laden.mdb"));
    // An empty driver gets the default without being written.
    EXPECT_EQ(Public::DB_ODBC_Treiber, QStringLiteral("MySQL ODBC 5.1 Driver"));
    EXPECT_TRUE(config(EI, QStringLiteral("txt_DBSQL_Driver")).isEmpty());
    EXPECT_EQ(PB::programmversion_text(), QStringLiteral("1.148.5"));
    EXPECT_TRUE(QFileInfo(ordner_.datei(QStringLiteral("data/Update"))).isDir());
}

TEST_F(ProgrammBezeichnungen, BarcodeVorgabenWerdenEinmalGeschrieben)
{
    const QString PE = QStringLiteral("Programmeinstellungen");
    {
        forms::ScriptedDialogs dialoge;
        if (!Public::schriftart_vorhanden(PB::standard_Barcode_Font))
            dialoge.expectMessage(QStringLiteral("Die Standard Barcode Schrift Art ist im System "
                                                 "nicht installiert."),
                                  forms::vbOK, QStringLiteral("Schriftart Installation"));
        PB::programm_bezeichnungen_setzen();
    }
    EXPECT_EQ(config(PE, QStringLiteral("BARCODE_FONT")), QStringLiteral("Free 3 of 9 Extended"));
    EXPECT_EQ(config(PE, QStringLiteral("BARCODE_FONT_SIZE")), QStringLiteral("23"));
    EXPECT_EQ(config(PE, QStringLiteral("BarCode_Präfix")), QStringLiteral("*"));
    EXPECT_EQ(PB::BarCode_Praefix, QStringLiteral("*"));

    // The next start reads the keys as set: no hint, even though the font is still missing.
    forms::ScriptedDialogs still;
    PB::programm_bezeichnungen_setzen();
    EXPECT_TRUE(still.shown().empty());
}

TEST_F(ProgrammBezeichnungen, SkinDateiWaehltDenDownloadPfad)
{
    setzen();
    EXPECT_TRUE(Public::Update_URL.isEmpty()); // no maker's address installed
    ASSERT_TRUE(ini::writeString(PB::installationsdatei(), QStringLiteral("Installation"),
                                 QStringLiteral("Hersteller_URL"),
                                 QStringLiteral("https://hersteller.example/")));
    setzen();
    EXPECT_EQ(PB::Hersteller_URL, QStringLiteral("https://hersteller.example"));
    EXPECT_EQ(PB::Hersteller_URL_www, QStringLiteral("https://www.hersteller.example"));
    EXPECT_EQ(Public::Update_URL,
              QStringLiteral("https://hersteller.example/software/download/vexa/update/"));
    QFile marker(ordner_.datei(QStringLiteral("limora.skin")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    setzen();
    EXPECT_EQ(PB::Branchen_Skin, QStringLiteral("limora.skin"));
    EXPECT_EQ(Public::Update_URL,
              QStringLiteral("https://hersteller.example/software/download/limora/update/"));
}

// The support word comes from the installation, as a hash; nothing is derived from the date.
TEST_F(ProgrammBezeichnungen, SupportwortNurAlsHashDerInstallation)
{
    const QString datei = PB::installationsdatei();
    const QString sektion = QStringLiteral("Installation");
    setzen();
    EXPECT_FALSE(PB::support_passwort_pruefen(QString()));
    EXPECT_FALSE(PB::support_passwort_pruefen(QStringLiteral("x")));

    ASSERT_TRUE(ini::writeString(datei, sektion, QStringLiteral("Support_Passwort"),
                                 people::kennwort_hash(QStringLiteral("Wartung-7"))));
    ASSERT_TRUE(ini::writeString(datei, sektion, QStringLiteral("DB_Passwort_MDB"),
                                 QStringLiteral("dbwort")));
    setzen();
    EXPECT_TRUE(PB::support_passwort_pruefen(QStringLiteral("Wartung-7")));
    EXPECT_FALSE(PB::support_passwort_pruefen(QStringLiteral("wartung-7")));
    EXPECT_EQ(Public::DB_Passwort_MDB, QStringLiteral("dbwort"));

    // A clear word in the file is not taken.
    ASSERT_TRUE(ini::writeString(datei, sektion, QStringLiteral("Support_Passwort"),
                                 QStringLiteral("Wartung-7")));
    setzen();
    EXPECT_FALSE(PB::support_passwort_pruefen(QStringLiteral("Wartung-7")));
}

} // namespace
