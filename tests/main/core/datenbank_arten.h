#pragma once

// The two kinds of database the program runs on, for typed tests: a fresh Access-kind file, or a
// scratch database on the MariaDB test server. Both are reached through the program's runners
// (Public::DB_Anbindung and the values beside it), which each kind puts back when it goes.

#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "platform/ado/jet/jet_engine.h"
#include "platform/ado/session.h"
#include "tests/main/core/temp_programmordner.h"
#include "tests/platform/ado/odbc/mariadb_fixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <optional>
#include <string>

// A CREATE TABLE written in Jet words, as the current kind takes it: on MySQL Text(n) becomes
// VARCHAR(n), Currency DECIMAL(19,4), Memo LONGTEXT and AUTOINCREMENT an INT primary key.
inline QString tabellenbefehl(const QString &jet)
{
    if (Public::DB_Anbindung != QLatin1String("SQL"))
        return jet;
    const auto wort = [](const char *muster) {
        return QRegularExpression(QString::fromUtf8(muster),
                                  QRegularExpression::CaseInsensitiveOption);
    };
    QString sql = jet;
    sql.replace(wort(R"(\bText\s*\((\d+)\))"), QStringLiteral("VARCHAR(\\1)"));
    sql.replace(wort(R"(\bCurrency\b)"), QStringLiteral("DECIMAL(19,4)"));
    sql.replace(wort(R"(\bMemo\b)"), QStringLiteral("LONGTEXT"));
    sql.replace(wort(R"(\bAUTOINCREMENT\b)"), QStringLiteral("INT AUTO_INCREMENT PRIMARY KEY"));
    return sql;
}

// The database values a kind changes, put back when it goes; open slots and pooled connections
// are let go first, so nothing holds on to a database that is about to disappear.
class Datenbankwerte
{
public:
    Datenbankwerte() = default;
    Datenbankwerte(const Datenbankwerte &) = delete;
    Datenbankwerte &operator=(const Datenbankwerte &) = delete;

    // Closes the open slots and pooled connections of this thread.
    static void verbindungen_freigeben()
    {
        Public::datenbank_slots_schliessen();
        Public::Multi_Abfrage_Recordset = ado::Recordset();
        Public::Multi_Abfrage_2_Recordset = ado::Recordset();
        ado::pool::releaseIdle();
    }
    ~Datenbankwerte()
    {
        verbindungen_freigeben();
        Public::DB_Anbindung = anbindung_;
        Public::DB_Pfad = pfad_;
        Public::DB_Passwort_MDB = passwortMdb_;
        Public::DB_Server = server_;
        Public::DB_Port = port_;
        Public::DB_User = user_;
        Public::DB_Passwort = passwort_;
        Public::DB_Name = name_;
    }

private:
    QString anbindung_ = Public::DB_Anbindung, pfad_ = Public::DB_Pfad,
            passwortMdb_ = Public::DB_Passwort_MDB, server_ = Public::DB_Server,
            user_ = Public::DB_User, passwort_ = Public::DB_Passwort, name_ = Public::DB_Name;
    unsigned port_ = Public::DB_Port;
};

// The Access kind: a fresh file in the given folder.
struct JetArt : Datenbankwerte
{
    static constexpr bool brauchtServer = false;
    static constexpr const char *bezeichnung = "Jet";

    void einrichten(const QString &ordner)
    {
        Public::DB_Anbindung = QStringLiteral("MDB");
        Public::DB_Pfad = ordner + QStringLiteral("/daten001.mdb");
        Public::DB_Passwort_MDB.clear();
        ado::jet::createDatabase(Public::DB_Pfad, {});
    }
};

// The MySQL kind: a scratch database on the test server. Check VEXA_REQUIRE_MARIADB() first.
struct MariaDbArt : Datenbankwerte
{
    static constexpr bool brauchtServer = true;
    static constexpr const char *bezeichnung = "MariaDb";

    void einrichten(const QString &)
    {
        scratch.emplace();
        const ado::odbc::ConnectParams p = scratch->params();
        Public::DB_Anbindung = QStringLiteral("SQL");
        Public::DB_Server = p.server;
        Public::DB_Port = p.port;
        Public::DB_User = p.user;
        Public::DB_Passwort = p.password;
        Public::DB_Name = p.database;
    }
    // Runs before the scratch database is dropped.
    ~MariaDbArt() { verbindungen_freigeben(); }

    std::optional<testenv::MariaDbScratchDatabase> scratch;
};

using Datenbankarten = ::testing::Types<JetArt, MariaDbArt>;

// Names the typed tests "Suite/Jet.Test" and "Suite/MariaDb.Test".
struct Artname
{
    template<typename Art> static std::string GetName(int) { return Art::bezeichnung; }
};

// A fresh database of the kind for one test, with the program values the business helpers read
// (workstation, company 1, errors logged without boxes), in a program folder of its own.
// Fixtures fill it in daten_anlegen(), which runs only once the database is there.
template<typename Art> class ArtTestdatenbank : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if constexpr (Art::brauchtServer)
            VEXA_REQUIRE_MARIADB();
        Public::Fehlermeldung_aus = true;
        Hauptfenster::Global_Arbeitspfad = ordner_.pfad();
        Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_1");
        Hauptfenster::AKT_MANDANT_ID = 1;
        art_.einrichten(ordner_.pfad());
        daten_anlegen();
    }

    void TearDown() override
    {
        Public::Fehlermeldung_aus = meldungAus_;
        Hauptfenster::Global_Arbeitspfad = arbeitspfad_;
        Hauptfenster::lbl_computer_name = rechner_;
        Hauptfenster::AKT_MANDANT_ID = mandant_;
    }

    virtual void daten_anlegen() { }

    // Runs a statement of the test's set-up; a failure stops the test.
    static void ausfuehren(const QString &sql)
    {
        const QString fehler = Public::Datenbank_schreiben(sql);
        ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString() << "\n" << sql.toStdString();
    }
    // A table written in Jet words, created on the kind.
    static void anlegen(const QString &jet) { ausfuehren(tabellenbefehl(jet)); }

    // Inserts a row of bound values.
    static void zeile_einfuegen(const QString &tabelle, const QStringList &spalten,
                                const QVariantList &werte)
    {
        QStringList marken;
        for (qsizetype i = 0; i < spalten.size(); ++i)
            marken << QStringLiteral("?");
        const QString fehler =
            Public::Datenbank_schreiben(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(tabelle, spalten.join(QStringLiteral(", ")),
                                                 marken.join(QStringLiteral(", "))),
                                        werte);
        EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    }

private:
    TempProgrammordner ordner_;
    bool meldungAus_ = Public::Fehlermeldung_aus;
    QString arbeitspfad_ = Hauptfenster::Global_Arbeitspfad;
    QString rechner_ = Hauptfenster::lbl_computer_name;
    int mandant_ = Hauptfenster::AKT_MANDANT_ID;
    Art art_;
};
