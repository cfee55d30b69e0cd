#include "platform/ado/jet/jet_backup.h"

#include "platform/ado/engine.h"
#include "platform/ado/jet/jet_functions.h"

#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <sqlite3.h>
#include <thread>

namespace ado::jet {

namespace {

struct Handle
{
    sqlite3 *db = nullptr;
    ~Handle() { close(); }
    void close()
    {
        sqlite3_close_v2(db);
        db = nullptr;
    }
};

[[noreturn]] void backupFailed(const QString &source, const QString &why)
{
    throw Error(
        hr::Fail,
        QStringLiteral("Die Datenbank '%1' konnte nicht gesichert werden: %2").arg(source, why),
        QStringLiteral("Jet"));
}

QString message(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("kein Speicher");
}

// The findings of a check pragma, ["ok"] for a sound file; the error when it cannot run.
QStringList findings(sqlite3 *db, const char *pragma)
{
    sqlite3_stmt *st = nullptr;
    QStringList befund;
    if (sqlite3_prepare_v2(db, pragma, -1, &st, nullptr) != SQLITE_OK) {
        befund << message(db);
    } else {
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            befund << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        if (rc != SQLITE_DONE)
            befund << message(db);
    }
    sqlite3_finalize(st);
    if (befund.isEmpty())
        befund << QStringLiteral("keine Antwort");
    return befund;
}

} // namespace

void backupDatabase(const QString &source, const QString &target)
{
    if (!QFileInfo(source).isFile())
        backupFailed(source, QStringLiteral("Datei nicht gefunden."));
    Handle from;
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &from.db, SQLITE_OPEN_READONLY,
                        nullptr)
        != SQLITE_OK)
        backupFailed(source, message(from.db));
    // A writer holds its lock for milliseconds; wait as the engine's statements do.
    sqlite3_busy_timeout(from.db, 30000);

    const QString partial = target + QStringLiteral(".teil");
    QFile::remove(partial);
    {
        Handle to;
        if (sqlite3_open_v2(QFile::encodeName(partial).constData(), &to.db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            != SQLITE_OK) {
            const QString why = message(to.db);
            QFile::remove(partial);
            backupFailed(source, why);
        }
        // The check reads the indexes, which sort text by the engine's own collation.
        if (registerJetFunctions(to.db) != SQLITE_OK) {
            const QString why = message(to.db);
            to.close();
            QFile::remove(partial);
            backupFailed(source, why);
        }
        sqlite3_backup *backup = sqlite3_backup_init(to.db, "main", from.db, "main");
        if (!backup) {
            const QString why = message(to.db);
            QFile::remove(partial);
            backupFailed(source, why);
        }
        // All pages in one step: one read transaction, so the copy is one state of the file
        // even while another process commits.
        int rc = SQLITE_OK;
        for (int attempt = 0; attempt < 300; ++attempt) {
            rc = sqlite3_backup_step(backup, -1);
            if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) {
            const QString why = QString::fromUtf8(sqlite3_errstr(rc));
            QFile::remove(partial);
            backupFailed(source, why);
        }
        // The backup copies pages as they are: a damaged source gives a damaged copy, which
        // must not pass for a good backup.
        if (const QString befund = findings(to.db, "PRAGMA quick_check").first();
            befund != QLatin1String("ok")) {
            to.close();
            QFile::remove(partial);
            backupFailed(source, QStringLiteral("Die Prüfung der Kopie meldet: %1").arg(befund));
        }
    }
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        backupFailed(source, QStringLiteral("'%1' kann nicht geschrieben werden.").arg(target));
    }
}

QStringList checkDatabase(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return {QStringLiteral("Datei '%1' nicht gefunden.").arg(path)};
    Handle db;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db.db, SQLITE_OPEN_READONLY, nullptr)
            != SQLITE_OK
        || registerJetFunctions(db.db) != SQLITE_OK)
        return {message(db.db)};
    sqlite3_busy_timeout(db.db, 30000);
    return findings(db.db, "PRAGMA integrity_check");
}

} // namespace ado::jet
