#pragma once

// The database engines the engine-neutral Connection/Recordset tests run on. Each provides a
// fresh empty database per test, opens Connections on it in the program's form for its kind and
// knows the few statements whose text differs between the dialects.

#include "platform/ado/connection.h"
#include "platform/ado/jet/jet_engine.h"
#include "qt_print.h"
#include "tests/platform/ado/odbc/mariadb_fixture.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

// The ado::Error number that `f` throws, 0 when it runs through.
inline long errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ado::Error &e) {
        return e.number;
    }
    return 0;
}

// Each engine says whether it needs the MariaDB test server (the fixture then requires it in
// SetUp, failing in CI when it is missing); start() then creates what needs the server.
struct JetTestEngine
{
    static constexpr bool needsServer = false;
    QTemporaryDir dir;
    QString path;

    JetTestEngine()
    {
        path = dir.filePath(QStringLiteral("daten001.mdb"));
        ado::jet::createDatabase(path, {});
    }
    void start() { }
    ~JetTestEngine() { ado::pool::releaseIdle(); }

    // The Access form of the program's connections.
    void open(ado::Connection &c) const
    {
        c.Provider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
        c.Mode = 0;
        c.Properties(QStringLiteral("Jet OLEDB:Database Password")).Value = QString();
        c.Open(path);
        c.CursorLocation = ado::adUseClient;
    }
    QString transactionTarget() const { return path; }
    QString createTable(const QString &table, const QString &columns) const
    {
        return QStringLiteral("CREATE TABLE %1 (ID AUTOINCREMENT, %2)").arg(table, columns);
    }
    QString textType(int size) const { return QStringLiteral("Text(%1)").arg(size); }
    QString moneyType() const { return QStringLiteral("CURRENCY"); }
    // A read that goes on far longer than any test: counting to a trillion; and the same
    // numbers as rows.
    QString longRead() const { return QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(longRows()); }
    QString longRows() const
    {
        return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < 1000000000000) SELECT i FROM n");
    }
};

// A scratch database on the MariaDB test server, opened in the program's MySQL form.
struct MariaDbTestEngine
{
    static constexpr bool needsServer = true;
    std::optional<testenv::MariaDbScratchDatabase> scratch;

    void start() { scratch.emplace(); }
    ~MariaDbTestEngine()
    {
        ado::pool::releaseIdle(); // no pooled session may keep the database in use
        scratch.reset();
    }

    void open(ado::Connection &c) const
    {
        c.CursorLocation = ado::adUseClient;
        c.Open(scratch->connectionString());
    }
    QString transactionTarget() const { return scratch->connectionString(); }
    QString createTable(const QString &table, const QString &columns) const
    {
        return QStringLiteral("CREATE TABLE %1 (ID INT AUTO_INCREMENT PRIMARY KEY, %2)")
            .arg(table, columns);
    }
    QString textType(int size) const { return QStringLiteral("VARCHAR(%1)").arg(size); }
    QString moneyType() const { return QStringLiteral("DECIMAL(19,4)"); }
    QString longRead() const { return QStringLiteral("SELECT SLEEP(600)"); }
    QString longRows() const { return QStringLiteral("SELECT seq FROM seq_1_to_1000000000000"); }
};

// Add an engine here (one line) and every typed test runs on it as well.
using TestEngines = ::testing::Types<JetTestEngine, MariaDbTestEngine>;

// Base of the typed tests: the engine's database, ready in SetUp.
template<typename E> class EngineTest : public ::testing::Test
{
protected:
    E db;

    void SetUp() override
    {
        if constexpr (E::needsServer)
            VEXA_REQUIRE_MARIADB();
        db.start();
    }
};
