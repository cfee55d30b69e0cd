/*
 * Writes keys to the configuration and installation files of a temporary program folder, runs
 * programm_bezeichnungen_setzen and checks the program-wide values in Public and PB that result.
 * The server and TLS tests go one step further: they build the connection string from those values
 * and parse it back, so no database server is needed. Because the values are global, the fixture
 * saves many of them when it is built and puts them back in TearDown. Keys take effect at the next
 * run, so each test writes first and then calls setzen.
 */
#include "main/core/drucker.h"
#include "main/core/geheimnisse.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/people/kennwort_hash.h"
#include "main/shell/programm_bezeichnungen.h"
#include "platform/ado/odbc/connect_params.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/ini/ini.h"
#include "tests/main/core/temp_programmordner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

namespace PB = Programm_Bezeichnungen;

// GoogleTest builds a new object for each test, so the private members hold the values from before
// that test's SetUp and body. The parameterised suites below derive from it and share its helpers.
class ProgrammBezeichnungen : public ::testing::Test
{
protected:
    void SetUp() override { people::kennwort_hash_schnell(true); }
    void TearDown() override
    {
        // Only the values saved below come back here. A test that changes another global and must
        // not leave it behind has to reset it itself, as the TLS test does.
        Public::DB_Anbindung = anbindung_;
        Public::DB_Pfad = pfad_;
        Public::DB_ODBC_Treiber = treiber_;
        Public::DEBUG_Modus = debug_;
        Public::DB_Passwort_MDB = passwortMdb_;
        Public::DB_Server = server_;
        Public::DB_Port = port_;
        Public::DB_Socket = socket_;
        Public::DB_Name = name_;
        Public::DB_Passwort = passwort_;
    }

    static void config(const QString &sektion, const QString &schluessel, const QString &wert)
    {
        // A fatal assertion needs a function returning void, and it leaves only this helper: the
        // failure is recorded, but the calling test runs on.
        ASSERT_TRUE(ini::writeString(ini::configPath(), sektion, schluessel, wert));
    }
    static QString config(const QString &sektion, const QString &schluessel)
    {
        // Reads the file itself, not the Public values, so a test can tell a default that was
        // merely applied from one that was written back.
        return ini::readString(ini::configPath(), sektion, schluessel);
    }
    // A run with the bar-code keys set, so no font hint can come.
    void setzen()
    {
        // These three keys are rewritten at each call, so a test about their defaults cannot use
        // this helper.
        config(QStringLiteral("Programmeinstellungen"), QStringLiteral("BARCODE_FONT"),
               QStringLiteral("Arial"));
        config(QStringLiteral("Programmeinstellungen"), QStringLiteral("BARCODE_FONT_SIZE"),
               QStringLiteral("20"));
        config(QStringLiteral("Programmeinstellungen"), QStringLiteral("BarCode_Präfix"),
               QStringLiteral("#"));
        forms::ScriptedDialogs dialoge;
        PB::programm_bezeichnungen_setzen();
    }

    // Members are initialised in declaration order, so the folder exists before the globals below
    // are saved, and it is destroyed after them.
    TempProgrammordner ordner_;

private:
    QString anbindung_ = Public::DB_Anbindung;
    QString pfad_ = Public::DB_Pfad;
    QString treiber_ = Public::DB_ODBC_Treiber;
    bool debug_ = Public::DEBUG_Modus;
    QString passwortMdb_ = Public::DB_Passwort_MDB;
    QString server_ = Public::DB_Server;
    unsigned port_ = Public::DB_Port;
    QString socket_ = Public::DB_Socket;
    QString name_ = Public::DB_Name;
    QString passwort_ = Public::DB_Passwort;
};

// bisher is the value in place before the run, so a row with bisher equal to erwartet can show
// that an unknown option leaves it alone.
struct Anbindungsfall
{
    const char *option;
    const char *bisher;
    const char *erwartet;
};

// The angle brackets make empty texts and stray blanks visible in the name of a failing case.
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
    // Set before the run, because the earlier value is part of the result whenever the option is
    // not recognised.
    Public::DB_Anbindung = QString::fromUtf8(GetParam().bisher);
    setzen();
    EXPECT_EQ(Public::DB_Anbindung, QString::fromUtf8(GetParam().erwartet));
}

// The option is searched for the capital words: "MySQL" contains SQL and gives "SQL", while "SQL
// und MDB" contains both and MDB wins. Case counts, so "mdb" leaves an earlier "SQL" standing, and
// so does an empty option.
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
    // Starts from the opposite of the expected state, so a run that leaves the switch untouched
    // fails. For "2" it begins as true and has to become false.
    Public::DEBUG_Modus = !GetParam().an;
    setzen();
    EXPECT_EQ(Public::DEBUG_Modus, GetParam().an);
}

// "1.0" switches on as "1" does, so the value is compared as a number. Other numbers, words and an
// empty value switch off rather than keep the earlier state.
INSTANTIATE_TEST_SUITE_P(Tabelle, DebugSchalter,
                         ::testing::Values(Debugfall {"1", true}, Debugfall {"1.0", true},
                                           Debugfall {"2", false}, Debugfall {"-1", false},
                                           Debugfall {"ja", false}, Debugfall {"", false}));

TEST_F(ProgrammBezeichnungen, LiestVerbindungswerteUndPfad)
{
    const QString EI = QStringLiteral("Einstellungen");
    config(EI, QStringLiteral("txt_server"), QStringLiteral("db1"));
    config(EI, QStringLiteral("txt_tabelle"), QStringLiteral("laden"));
    // The quotation marks are part of the stored value. They are gone from the result, the blank
    // at the front stays and the two at the end are cut off.
    config(QStringLiteral("Programmeinstellungen"), QStringLiteral("DB_PFAD"),
           QStringLiteral("\" /daten/laden.mdb  \""));
    setzen();

    EXPECT_EQ(Public::DB_Server, QStringLiteral("db1"));
    EXPECT_EQ(Public::DB_Name, QStringLiteral("laden"));
    EXPECT_EQ(Public::DB_Pfad, QStringLiteral(" /daten/laden.mdb"));
    // An empty driver gets the default without being written.
    EXPECT_EQ(Public::DB_ODBC_Treiber, QStringLiteral("MySQL ODBC 5.1 Driver"));
    EXPECT_TRUE(config(EI, QStringLiteral("txt_DBSQL_Driver")).isEmpty());
    // Pins the exact version text, so a new version number needs a change here too.
    EXPECT_EQ(PB::programmversion_text(), QStringLiteral("1.148.5"));
    EXPECT_TRUE(QFileInfo(ordner_.datei(QStringLiteral("data/Update"))).isDir());
}

// The database password is read through the key file beside config.ini; a clear value of an
// older version still counts, and a value without its key file gives no password.
TEST_F(ProgrammBezeichnungen, DatenbankpasswortVerschluesseltOderAltKlar)
{
    const QString EI = QStringLiteral("Einstellungen");
    config(EI, QStringLiteral("txt_passwort"), QStringLiteral("alt-Kl4r"));
    setzen();
    EXPECT_EQ(Public::DB_Passwort, QStringLiteral("alt-Kl4r"));

    // The semicolon and "pwd=" inside the password look like connection string syntax and must
    // come back unchanged after decryption.
    const QString verschluesselt =
        Public::datenbankpasswort_speicher().verschluesseln(QStringLiteral("G3heim;pwd=x"));
    EXPECT_FALSE(verschluesselt.contains(QLatin1String("G3heim")));
    config(EI, QStringLiteral("txt_passwort"), verschluesselt);
    setzen();
    EXPECT_EQ(Public::DB_Passwort, QStringLiteral("G3heim;pwd=x"));

    // The encrypted value stays in the configuration; only its key goes. Asserting the removal
    // also proves that the key file existed.
    ASSERT_TRUE(QFile::remove(ordner_.datei(QStringLiteral("geheimschluessel.key"))));
    setzen();
    // The result must be empty: neither the encrypted text taken as a clear password nor the value
    // of the run before. A null and an empty QString compare equal.
    EXPECT_EQ(Public::DB_Passwort, QString());
}

// Port and socket stand beside server, user, password and database in section Einstellungen;
// the program-wide values carry them into the connection string, where the MariaDB engine reads
// them back. A server written by hand as "host:port" works as well.
struct Serverwertefall
{
    const char *server;
    const char *port;
    const char *socket;
    // Comes from the port key alone. A port written into the server text leaves it at 0 and shows
    // up only in verbunden_port.
    unsigned db_port; // Public::DB_Port
    const char *verbunden_server; // what the engine connects to
    unsigned verbunden_port;
    // Expected to be true exactly in the rows where a usable port is given, by its own key or
    // within the server text.
    bool tcp;
};

void PrintTo(const Serverwertefall &f, std::ostream *os)
{
    *os << "server=<" << f.server << "> port=<" << f.port << "> socket=<" << f.socket << ">";
}

class Serverwerte : public ProgrammBezeichnungen,
                    public ::testing::WithParamInterface<Serverwertefall>
{
};

TEST_P(Serverwerte, KommenBisInDieVerbindung)
{
    const Serverwertefall fall = GetParam();
    const QString EI = QStringLiteral("Einstellungen");
    config(EI, QStringLiteral("Option_Anbindung"), QStringLiteral("SQL"));
    config(EI, QStringLiteral("txt_server"), QString::fromUtf8(fall.server));
    config(EI, QStringLiteral("txt_port"), QString::fromUtf8(fall.port));
    config(EI, QStringLiteral("txt_socket"), QString::fromUtf8(fall.socket));
    config(EI, QStringLiteral("txt_tabelle"), QStringLiteral("laden"));
    setzen();

    // The server is kept as written, so "db1:3308" stays whole here and is split only on the way
    // into the connection.
    EXPECT_EQ(Public::DB_Server, QString::fromUtf8(fall.server));
    EXPECT_EQ(Public::DB_Port, fall.db_port);
    EXPECT_EQ(Public::DB_Socket, QString::fromUtf8(fall.socket));
    // Builds the string with the program's code and reads it with the engine's parser, so a key
    // that one side writes and the other does not know is noticed.
    const ado::odbc::ConnectParams p =
        ado::odbc::parseConnectionString(Public::mysql_verbindungstext());
    EXPECT_EQ(p.server, QString::fromUtf8(fall.verbunden_server));
    EXPECT_EQ(p.port, fall.verbunden_port);
    EXPECT_EQ(p.socket, QString::fromUtf8(fall.socket));
    EXPECT_EQ(p.tcp, fall.tcp);
    EXPECT_EQ(p.database, QStringLiteral("laden"));
}

// A port that is no number ("drei") or lies above 65535 ("70000") counts as not given: DB_Port is
// 0 and the engine falls back to 3306. The IPv6 rows show both spellings: in brackets the port
// follows the closing bracket, which is then dropped with its partner; without brackets the last
// colon group belongs to the host, so the port has to come from its own key.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, Serverwerte,
    ::testing::Values(Serverwertefall {"db1", "", "", 0, "db1", 3306, false},
                      Serverwertefall {"db1", "3307", "", 3307, "db1", 3307, true},
                      Serverwertefall {"localhost", "33061", "", 33061, "localhost", 33061, true},
                      Serverwertefall {"localhost", "", "/run/mysqld/mysqld.sock", 0, "localhost",
                                       3306, false},
                      Serverwertefall {"db1", "drei", "", 0, "db1", 3306, false},
                      Serverwertefall {"db1", "70000", "", 0, "db1", 3306, false},
                      Serverwertefall {"db1:3308", "", "", 0, "db1", 3308, true},
                      Serverwertefall {"[::1]:3309", "", "", 0, "::1", 3309, true},
                      Serverwertefall {"::1", "3310", "", 3310, "::1", 3310, true}));

// Verified TLS for the shop's own server is asked for beside the connection keys; without them
// the connection string stays as it was. A CA file alone means verifying against it. The online
// servers' authority is read as well.
TEST_F(ProgrammBezeichnungen, TlsWerteKommenBisInDieVerbindung)
{
    // Only "1" asks for verification; "0" and "ja" do not. A CA file with an empty pruefen
    // switches it on as well, and the blanks around the path are cut off. The path with a
    // semicolon must survive the connection string, where an unquoted value would end at "ca".
    struct Fall
    {
        const char *pruefen;
        const char *ca;
        bool verify;
        const char *ca_datei;
    } faelle[] = {
        {"", "", false, ""},
        {"0", "", false, ""},
        {"ja", "", false, ""},
        {"1", "", true, ""},
        {"1", "/etc/laden/ca;1.pem", true, "/etc/laden/ca;1.pem"},
        {"", " /etc/laden/ca.pem ", true, "/etc/laden/ca.pem"},
    };
    const QString EI = QStringLiteral("Einstellungen");
    for (const Fall &f : faelle) {
        // The cases share one test body, so this names the failing pair of values in the output.
        SCOPED_TRACE(std::string(f.pruefen) + " / " + f.ca);
        config(EI, QStringLiteral("Option_Anbindung"), QStringLiteral("SQL"));
        config(EI, QStringLiteral("txt_server"), QStringLiteral("db1"));
        config(EI, QStringLiteral("txt_tabelle"), QStringLiteral("laden"));
        // Both TLS keys are written on each pass, empty ones too; otherwise a row would inherit
        // the CA file of the row before it.
        config(EI, QStringLiteral("txt_tls_pruefen"), QString::fromUtf8(f.pruefen));
        config(EI, QStringLiteral("txt_tls_ca"), QString::fromUtf8(f.ca));
        config(EI, QStringLiteral("txt_online_tls_ca"), QStringLiteral("/etc/laden/online.pem"));
        setzen();
        const QString text = Public::mysql_verbindungstext();
        const ado::odbc::ConnectParams p = ado::odbc::parseConnectionString(text);
        EXPECT_EQ(p.tlsVerify, f.verify);
        EXPECT_EQ(p.tlsCaFile, QString::fromUtf8(f.ca_datei));
        // Shows that a semicolon in the CA path has not damaged the other keys of the string.
        EXPECT_EQ(p.database, QStringLiteral("laden"));
        if (!f.verify) {
            EXPECT_FALSE(text.contains(QLatin1String("ssl"))) << text.toStdString();
        }
        // Holds in each row, so the online authority does not depend on whether the shop's own
        // server is verified.
        EXPECT_EQ(Public::DB_Online_TLS_CA, QStringLiteral("/etc/laden/online.pem"));
    }
    // TearDown does not restore these three, and left set they would add TLS keys to the
    // connection strings of later tests.
    Public::DB_TLS_Pruefen = false;
    Public::DB_TLS_CA.clear();
    Public::DB_Online_TLS_CA.clear();
}

TEST_F(ProgrammBezeichnungen, BarcodeVorgabenWerdenEinmalGeschrieben)
{
    const QString PE = QStringLiteral("Programmeinstellungen");
    {
        // The inner block ends this object's life before the second one is created for the
        // repeated run.
        forms::ScriptedDialogs dialoge;
        // Whether the hint comes depends on the fonts of the machine running the test, so it is
        // expected only where the standard font is missing.
        if (!Public::schriftart_vorhanden(PB::standard_Barcode_Font))
            dialoge.expectMessage(
                QStringLiteral("Die Standard Barcode Schrift Art ist im System nicht installiert. "
                               "In der Konfiguration kann diese installeirt werden oder auch eine "
                               "andere Standard Schriftart für den Bar Code Druck ausgewählt "
                               "werden. Eine Bar Code Schriftart muss installiert sein, wenn der "
                               "Etikettendruck genutzt werden soll oder Bar Codes auf "
                               "Rechnungen/Lieferscheinen, usw. gedruckt werden sollen."),
                forms::vbOK, QStringLiteral("Schriftart Installation"));
        // Called directly instead of through setzen, which would fill in the keys whose defaults
        // are tested here.
        PB::programm_bezeichnungen_setzen();
    }
    // The defaults must be in the file itself, since the second run finds its values there.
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
    // The first run has no maker's address in the installation file, and no update address may be
    // made up in that case.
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
    // Opening for writing creates the file, and nothing is written to it: its presence under this
    // name is enough to change the folder in the update address.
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
    // This is the installation's own file, separate from the configuration that the config helpers
    // write.
    const QString datei = PB::installationsdatei();
    const QString sektion = QStringLiteral("Installation");
    setzen();
    // With no hash installed every word must be refused, the empty one above all, as it could
    // otherwise match the empty setting.
    EXPECT_FALSE(PB::support_passwort_pruefen(QString()));
    EXPECT_FALSE(PB::support_passwort_pruefen(QStringLiteral("x")));

    ASSERT_TRUE(ini::writeString(datei, sektion, QStringLiteral("Support_Passwort"),
                                 people::kennwort_hash(QStringLiteral("Wartung-7"))));
    // The Access database password is read from the same section, but it is stored and taken over
    // as clear text.
    ASSERT_TRUE(ini::writeString(datei, sektion, QStringLiteral("DB_Passwort_MDB"),
                                 QStringLiteral("dbwort")));
    setzen();
    EXPECT_TRUE(PB::support_passwort_pruefen(QStringLiteral("Wartung-7")));
    // Differs from the accepted word only in the case of its first letter.
    EXPECT_FALSE(PB::support_passwort_pruefen(QStringLiteral("wartung-7")));
    EXPECT_EQ(Public::DB_Passwort_MDB, QStringLiteral("dbwort"));

    // A clear word in the file is not taken.
    ASSERT_TRUE(ini::writeString(datei, sektion, QStringLiteral("Support_Passwort"),
                                 QStringLiteral("Wartung-7")));
    setzen();
    // The hash of this same word was loaded by the run before, so a refusal also proves that the
    // run has discarded it and not just ignored the new entry.
    EXPECT_FALSE(PB::support_passwort_pruefen(QStringLiteral("Wartung-7")));
}

} // namespace
