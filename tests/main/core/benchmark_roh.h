#pragma once

// The bare engines for the "/raw" side of a benchmark pair: a SQLite statement prepared once on
// the Access-kind file (with the Jet functions, so text compares and LIKE as in the program, and
// the same page cache) and run with bound values, and a MariaDB connection through Connector/C that sends one text query
// per call. Both read every column of every row as text, as a grid would.

#include "platform/ado/jet/jet_functions.h"
#include "platform/ado/odbc/odbc_engine.h"

#include <QFile>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <mysql.h>
#include <sqlite3.h>

namespace bench {

struct SqliteRoh
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *stmt = nullptr;

    SqliteRoh(const QString &pfad, const QString &sql)
    {
        sqlite3_open_v2(QFile::encodeName(pfad).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        ado::jet::registerJetFunctions(db); // the columns' collation and Jet's LIKE
        // The page cache and mapping a well-set-up SQLite has for a table of this size.
        sqlite3_exec(db, "PRAGMA cache_size = -16384; PRAGMA mmap_size = 268435456", nullptr,
                     nullptr, nullptr);
        const QByteArray s = sql.toUtf8();
        if (sqlite3_prepare_v2(db, s.constData(), int(s.size()), &stmt, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(db));
    }
    ~SqliteRoh()
    {
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    SqliteRoh(const SqliteRoh &) = delete;
    SqliteRoh &operator=(const SqliteRoh &) = delete;

    void binden(const QString &wert, int stelle = 1)
    {
        const QByteArray w = wert.toUtf8();
        sqlite3_bind_text(stmt, stelle, w.constData(), int(w.size()), SQLITE_TRANSIENT);
    }
    QString text(int spalte) const
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, spalte)),
                                 sqlite3_column_bytes(stmt, spalte));
    }
    // Binds the values in order, reads every row and column; the number of rows.
    int lesen(const QStringList &werte)
    {
        for (int i = 0; i < werte.size(); ++i)
            binden(werte.at(i), i + 1);
        int zeilen = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            ++zeilen;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const QString t = text(c);
                benchmark::DoNotOptimize(t);
            }
        }
        sqlite3_reset(stmt);
        return zeilen;
    }
};

struct MariaDbRoh
{
    MYSQL *mysql = mysql_init(nullptr);

    MariaDbRoh(const ado::odbc::ConnectParams &s, const QString &datenbank)
    {
        mysql_optionsv(mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");
        const QByteArray host = s.server.toUtf8(), user = s.user.toUtf8(), pw = s.password.toUtf8(),
                         db = datenbank.toUtf8(), sock = s.socket.toUtf8();
        if (!mysql_real_connect(mysql, host.constData(), user.constData(), pw.constData(),
                                db.constData(), s.port,
                                s.socket.isEmpty() ? nullptr : sock.constData(), 0))
            qFatal("%s", mysql_error(mysql));
    }
    ~MariaDbRoh() { mysql_close(mysql); }
    MariaDbRoh(const MariaDbRoh &) = delete;
    MariaDbRoh &operator=(const MariaDbRoh &) = delete;

    // Runs the statement with each "?" replaced by the next value, quoted; returns the rows.
    MYSQL_RES *abfrage(const QString &sql, const QStringList &werte)
    {
        QByteArray text;
        qsizetype n = 0;
        for (const QChar c : sql) {
            if (c != QLatin1Char('?') || n >= werte.size()) {
                text += QString(c).toUtf8();
                continue;
            }
            const QByteArray w = werte.at(n++).toUtf8();
            QByteArray escaped(w.size() * 2 + 1, Qt::Uninitialized);
            escaped.truncate(qsizetype(
                mysql_real_escape_string(mysql, escaped.data(), w.constData(), w.size())));
            text += '\'' + escaped + '\'';
        }
        if (mysql_real_query(mysql, text.constData(), text.size()) != 0)
            qFatal("%s", mysql_error(mysql));
        return mysql_store_result(mysql);
    }
    // Runs it and reads every row and column; the number of rows.
    int lesen(const QString &sql, const QStringList &werte)
    {
        MYSQL_RES *r = abfrage(sql, werte);
        int zeilen = 0;
        const unsigned spalten = mysql_num_fields(r);
        while (MYSQL_ROW row = mysql_fetch_row(r)) {
            ++zeilen;
            const unsigned long *l = mysql_fetch_lengths(r);
            for (unsigned c = 0; c < spalten; ++c) {
                const QString t = QString::fromUtf8(row[c], int(l[c]));
                benchmark::DoNotOptimize(t);
            }
        }
        mysql_free_result(r);
        return zeilen;
    }
};

} // namespace bench
