#pragma once

// A fresh database of either kind for one schema test, reached through the program-wide values
// (and, for the modules that read their file from config.ini, through a config.ini in a program
// folder of the test's own). The values it changes are restored afterwards.

#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/schema/tabellen_pruefung.h"
#include "platform/ado/jet/jet_engine.h"
#include "platform/ado/session.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/meldungstexte.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

// The shared database kinds, plus what the schema tests do to them: point the program at a
// database that is not there, and put a view where a table is expected.
struct SchemaJet : JetArt
{
    static constexpr bool mysql = false;
    QString pfad;
    void einrichten(const QString &ordner)
    {
        JetArt::einrichten(ordner);
        pfad = Public::DB_Pfad;
    }
    void unerreichbar(const QString &ordner)
    {
        Public::DB_Pfad = ordner + QStringLiteral("/fehlt/daten001.mdb");
    }
    // A file that refuses the program's password.
    void kennwort_falsch(const QString &ordner)
    {
        Public::DB_Pfad = ordner + QStringLiteral("/geschuetzt.mdb");
        ado::jet::createDatabase(Public::DB_Pfad, QStringLiteral("richtig"));
        Public::DB_Passwort_MDB = QStringLiteral("falsch");
    }
    // A view under a table's name: listed like a table, but no column can be added to it.
    void sicht_anlegen(const QString &name)
    {
        ado::pool::releaseIdle();
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(pfad.toUtf8().constData(), &db), SQLITE_OK);
        const QByteArray sql = "CREATE VIEW " + name.toUtf8() + " AS SELECT 1 AS x";
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
};

struct SchemaMariaDb : MariaDbArt
{
    static constexpr bool mysql = true;
    void unerreichbar(const QString &) { Public::DB_Name = scratch->name() + QStringLiteral("_x"); }
    void sicht_anlegen(const QString &name)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(QStringLiteral("CREATE VIEW %1 AS SELECT 1 AS x").arg(name));
    }
};

template<typename Art> class SchemaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if constexpr (Art::mysql)
            VEXA_REQUIRE_MARIADB();
        qputenv("VEXA_PROGRAMMORDNER", ordner_.path().toLocal8Bit());
        art.einrichten(ordner_.path());
        config_schreiben(QStringLiteral("DB_PFAD=") + Public::DB_Pfad);
    }
    void TearDown() override
    {
        ado::pool::releaseIdle();
        if (hatteOrdner_)
            qputenv("VEXA_PROGRAMMORDNER", vorher_);
        else
            qunsetenv("VEXA_PROGRAMMORDNER");
    }

    QString ordner() const { return ordner_.path(); }

    // config.ini with section Programmeinstellungen and the given lines.
    void config_schreiben(const QString &zeilen)
    {
        QFile f(ordner_.filePath(QStringLiteral("config.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("[Programmeinstellungen]\r\n" + zeilen + "\r\n").toLatin1());
    }

    // Runs statements in the dialect of the kind under test.
    static void ausfuehren(const QString &sql)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(sql);
    }

    // The "Fehler" box of a module that finds a view (sicht_anlegen) under a table's name. MySQL
    // does not list the view as a table, so the table's creation fails; on Access adding its
    // first column fails.
    static QString sicht_fehlerkasten(const QVector<schema::Tabelle> &tabellen, const QString &name)
    {
        for (const schema::Tabelle &t : tabellen) {
            if (t.name.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const schema::Spalte &s = t.spalten.at(0);
            const QString sql = Art::mysql
                ? QStringLiteral("CREATE TABLE `%1` (ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY)")
                      .arg(t.name)
                : QStringLiteral("ALTER TABLE [%1] ADD COLUMN [%2] %3")
                      .arg(t.name, s.name, schema::spaltentyp(s, schema::Datenbankart::Access));
            const ado::Error fehler = meldungstexte::fehler_von(sql);
            EXPECT_NE(fehler.number, 0) << sql.toStdString();
            return meldungstexte::fehlerkasten(fehler);
        }
        ADD_FAILURE() << "keine Tabelle " << name.toStdString();
        return {};
    }

    static QVector<QVariantList> abfragen(const QString &sql)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs = v.Execute(sql);
        QVector<QVariantList> zeilen;
        for (; !rs.Eof(); rs.MoveNext()) {
            QVariantList z;
            for (int i = 0; i < rs.FieldCount(); ++i)
                z << rs.Fields(i).Value();
            zeilen << z;
        }
        return zeilen;
    }

    // The live catalogue: tables (lower case) with their columns and index names.
    struct Katalog
    {
        QStringList tabellen;
        QHash<QString, QVector<ado::ColumnInfo>> spalten;
        QHash<QString, QStringList> indexe;
    };
    static Katalog katalog()
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Engine &e = v.engine();
        Katalog k;
        for (const QString &t : e.tables()) {
            k.tabellen << t.toLower();
            k.spalten.insert(t.toLower(), e.columns(t));
            QStringList namen;
            for (const ado::IndexInfo &i : e.indexes(t))
                namen << i.name.toLower();
            namen.sort();
            k.indexe.insert(t.toLower(), namen);
        }
        k.tabellen.sort();
        return k;
    }

    Art art;

private:
    QTemporaryDir ordner_;
    QByteArray vorher_ = qgetenv("VEXA_PROGRAMMORDNER");
    bool hatteOrdner_ = qEnvironmentVariableIsSet("VEXA_PROGRAMMORDNER");
};

using Arten = ::testing::Types<SchemaJet, SchemaMariaDb>;

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']';
}
