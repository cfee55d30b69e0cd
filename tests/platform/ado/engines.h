#pragma once

// The database engines the engine-neutral Connection/Recordset tests run on. Each provides a
// fresh empty database per test, opens Connections on it in the program's form for its kind and
// knows the few statements whose text differs between the dialects.

#include "platform/ado/connection.h"
#include "platform/ado/jet/jet_engine.h"
#include "qt_print.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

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

struct JetTestEngine
{
    QTemporaryDir dir;
    QString path;

    JetTestEngine()
    {
        path = dir.filePath(QStringLiteral("daten001.mdb"));
        ado::jet::createDatabase(path, {});
    }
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
};

// Add an engine here (one line) and every typed test runs on it as well.
using TestEngines = ::testing::Types<JetTestEngine>;
