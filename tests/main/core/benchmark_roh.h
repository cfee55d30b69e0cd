#pragma once

// The bare engines for the "/raw" side of a benchmark pair: a SQLite statement prepared once on
// the Access-kind file (with the Jet functions, so text compares and LIKE as in the program, and
// the same page cache) and run with bound values, and a MariaDB connection through Connector/C that
// sends one text query per call. Both read every column of every row as text, as a grid would.

#include "platform/ado/jet/jet_functions.h"
#include "platform/ado/odbc/odbc_engine.h"

#include <QFile>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <map>
#include <mysql.h>
#include <sqlite3.h>

namespace bench {

struct SqliteRoh
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *stmt = nullptr;

    // The connection alone, for statements that come with each call (spalte, zeilen).
    explicit SqliteRoh(const QString &pfad)
    {
        // One thread: without SQLite's lock around every call, as the program's engine opens it.
        sqlite3_open_v2(QFile::encodeName(pfad).constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        ado::jet::registerJetFunctions(db); // the columns' collation and Jet's LIKE
        // The page cache and mapping a well-set-up SQLite has for a table of this size.
        sqlite3_exec(db, "PRAGMA cache_size = -16384; PRAGMA mmap_size = 268435456", nullptr,
                     nullptr, nullptr);
    }
    SqliteRoh(const QString &pfad, const QString &sql)
        : SqliteRoh(pfad)
    {
        stmt = vorbereiten(sql);
    }
    ~SqliteRoh()
    {
        sqlite3_finalize(stmt);
        for (const auto &[text, s] : vorbereitet)
            sqlite3_finalize(s);
        sqlite3_close(db);
    }
    SqliteRoh(const SqliteRoh &) = delete;
    SqliteRoh &operator=(const SqliteRoh &) = delete;

    void binden(const QString &wert, int stelle = 1)
    {
        const QByteArray w = wert.toUtf8();
        sqlite3_bind_text(stmt, stelle, w.constData(), int(w.size()), SQLITE_TRANSIENT);
    }
    QString text(int spalte) const { return spaltentext(stmt, spalte); }
    // Binds the values in order, reads every row and column; the number of rows.
    int lesen(const QStringList &werte)
    {
        for (int i = 0; i < werte.size(); ++i)
            binden(werte.at(i), i + 1);
        const int zeilen = alle_lesen(stmt);
        sqlite3_reset(stmt);
        return zeilen;
    }

    // A statement whose text follows the rows found before, with `werte` bound (whole numbers
    // as numbers): the values of its first column. Each text is prepared once and kept, as the
    // program's engine keeps its statements.
    QVariantList spalte(const QString &sql, const QVariantList &werte)
    {
        sqlite3_stmt *s = gebunden(sql, werte);
        QVariantList ergebnis;
        while (sqlite3_step(s) == SQLITE_ROW)
            ergebnis << (sqlite3_column_type(s, 0) == SQLITE_INTEGER
                             ? QVariant(qint64(sqlite3_column_int64(s, 0)))
                             : QVariant(spaltentext(s, 0)));
        sqlite3_reset(s);
        return ergebnis;
    }
    // The same, reading every row and column; the number of rows.
    int zeilen(const QString &sql, const QVariantList &werte)
    {
        sqlite3_stmt *s = gebunden(sql, werte);
        const int n = alle_lesen(s);
        sqlite3_reset(s);
        return n;
    }

private:
    std::map<QString, sqlite3_stmt *> vorbereitet;

    sqlite3_stmt *vorbereiten(const QString &sql)
    {
        sqlite3_stmt *s = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &s, nullptr) != SQLITE_OK)
            qFatal("%s", sqlite3_errmsg(db));
        return s;
    }
    sqlite3_stmt *gebunden(const QString &sql, const QVariantList &werte)
    {
        sqlite3_stmt *&s = vorbereitet[sql];
        if (!s)
            s = vorbereiten(sql);
        sqlite3_clear_bindings(s);
        for (int i = 0; i < werte.size(); ++i) {
            const QVariant &w = werte.at(i);
            if (w.typeId() == QMetaType::Int || w.typeId() == QMetaType::LongLong) {
                sqlite3_bind_int64(s, i + 1, w.toLongLong());
            } else {
                const QByteArray t = w.toString().toUtf8();
                sqlite3_bind_text(s, i + 1, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            }
        }
        return s;
    }
    static QString spaltentext(sqlite3_stmt *s, int spalte)
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, spalte)),
                                 sqlite3_column_bytes(s, spalte));
    }
    static int alle_lesen(sqlite3_stmt *s)
    {
        int zeilen = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            ++zeilen;
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const QString t = spaltentext(s, c);
                benchmark::DoNotOptimize(t);
            }
        }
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

    // With the values of a statement whose text follows the rows found before (SqliteRoh's
    // counterparts): the values of its first column, and every row and column read.
    QVariantList spalte(const QString &sql, const QVariantList &werte)
    {
        MYSQL_RES *r = abfrage(sql, texte(werte));
        QVariantList ergebnis;
        while (MYSQL_ROW row = mysql_fetch_row(r))
            ergebnis << QString::fromUtf8(row[0], int(mysql_fetch_lengths(r)[0]));
        mysql_free_result(r);
        return ergebnis;
    }
    int zeilen(const QString &sql, const QVariantList &werte) { return lesen(sql, texte(werte)); }

private:
    static QStringList texte(const QVariantList &werte)
    {
        QStringList t;
        for (const QVariant &w : werte)
            t << w.toString();
        return t;
    }
};

} // namespace bench
