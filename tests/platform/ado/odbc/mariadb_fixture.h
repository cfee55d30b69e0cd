#pragma once

// A database of its own on the private MariaDB test server, for tests that run in parallel.

#include "platform/ado/odbc/odbc_engine.h"
#include "tests/support/testenv.h"

#include <QUuid>
#include <gtest/gtest.h>
#include <optional>

namespace testenv {

// Creates a fresh, empty database on the test server and drops it again. Needs
// VEXA_TEST_MARIADB (check with VEXA_REQUIRE_MARIADB() first).
class MariaDbScratchDatabase
{
public:
    MariaDbScratchDatabase()
        : server_(ado::odbc::parseConnectionString(mariadbConnectionString()))
        , name_(QStringLiteral("vexa_t_") + QUuid::createUuid().toString(QUuid::Id128))
    {
        ado::odbc::open(server_)->execute(
            QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4").arg(name_), {}, nullptr);
    }
    ~MariaDbScratchDatabase()
    {
        try {
            ado::odbc::open(server_)->execute(
                QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name_), {}, nullptr);
        } catch (const std::exception &) {
            // The server went away; its folder is temporary anyway.
        }
    }
    MariaDbScratchDatabase(const MariaDbScratchDatabase &) = delete;
    MariaDbScratchDatabase &operator=(const MariaDbScratchDatabase &) = delete;

    const QString &name() const { return name_; }

    // Login values for this database.
    ado::odbc::ConnectParams params() const
    {
        ado::odbc::ConnectParams p = server_;
        p.database = name_;
        return p;
    }

    // The same as the program's ODBC connection string, with port and socket when set.
    QString connectionString() const
    {
        QString s = QStringLiteral("PROVIDER=MSDASQL;driver={MySQL ODBC 5.1 Driver};server=")
            + server_.server;
        if (server_.port != 3306)
            s += QStringLiteral(";port=") + QString::number(server_.port);
        if (!server_.socket.isEmpty())
            s += QStringLiteral(";socket=") + server_.socket;
        return s + QStringLiteral(";uid=") + server_.user + QStringLiteral(";pwd=")
            + server_.password + QStringLiteral(";database=") + name_ + QLatin1Char(';');
    }

private:
    ado::odbc::ConnectParams server_;
    QString name_;
};

// Fixture: every test gets its own scratch database and an open engine on it.
class MariaDbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VEXA_REQUIRE_MARIADB();
        db_.emplace();
        engine = ado::odbc::open(db_->params());
    }
    void TearDown() override
    {
        engine.reset();
        db_.reset();
    }

    const MariaDbScratchDatabase &database() const { return *db_; }

    // Runs a statement on `engine` and returns its rows.
    ado::ResultTable query(const QString &sql, const QVariantList &params = {})
    {
        ado::ResultTable t;
        engine->execute(sql, params, &t);
        return t;
    }

    std::unique_ptr<ado::Engine> engine;

private:
    std::optional<MariaDbScratchDatabase> db_;
};

} // namespace testenv
