#pragma once

// What the compactor tests read from the files: the bytes, and rows through a handle of its own
// that knows the engine's collation and functions (the program's text indexes need them).

#include "platform/ado/jet/jet_functions.h"

#include <QFile>
#include <QStringList>
#include <sqlite3.h>

namespace dateiblick {

// Every row of the query, columns joined by "|"; the error text when it cannot be prepared.
inline QStringList abfrage(const QString &pfad, const char *sql)
{
    QStringList zeilen;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(pfad).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
            == SQLITE_OK
        && ado::jet::registerJetFunctions(db) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                QStringList spalten;
                for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                    spalten << QString::fromUtf8(
                        reinterpret_cast<const char *>(sqlite3_column_text(stmt, i)));
                zeilen << spalten.join(QLatin1Char('|'));
            }
        } else {
            zeilen << QString::fromUtf8(sqlite3_errmsg(db));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return zeilen;
}

inline QByteArray inhalt(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace dateiblick
