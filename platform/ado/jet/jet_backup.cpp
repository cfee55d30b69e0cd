#include "platform/ado/jet/jet_backup.h"

#include "platform/ado/engine.h"
#include "platform/ado/jet/jet_functions.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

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

// The copy while it is written, with the journal SQLite keeps beside it. It holds every row:
// made by us, the owner's only, before SQLite writes its first byte (SQLite gives the journal
// the mode of its database file), and gone with its journal unless the copy took its place.
class PartialFile
{
public:
    explicit PartialFile(const QString &path)
        : path(path)
    { }
    ~PartialFile()
    {
        if (!kept)
            remove();
    }
    PartialFile(const PartialFile &) = delete;
    PartialFile &operator=(const PartialFile &) = delete;

    // Makes it new and empty, after removing what a cut-off run left; why it could not, ""
    // when made.
    QString create()
    {
        remove();
        const int fd =
            ::open(QFile::encodeName(path).constData(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0)
            return cannotCreate(errno);
        // The umask only takes away; the mode stands as set, whatever it let through.
        if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0) {
            const int error = errno;
            ::close(fd);
            return cannotCreate(error);
        }
        ::close(fd);
        return {};
    }
    void keep() { kept = true; }

private:
    QString cannotCreate(int error) const
    {
        return QStringLiteral("'%1' kann nicht angelegt werden: %2")
            .arg(path, QString::fromLocal8Bit(std::strerror(error)));
    }
    void remove() const
    {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
    }

    QString path;
    bool kept = false;
};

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
    PartialFile file(partial);
    if (const QString why = file.create(); !why.isEmpty())
        backupFailed(source, why);
    {
        Handle to;
        if (sqlite3_open_v2(QFile::encodeName(partial).constData(), &to.db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr)
            != SQLITE_OK)
            backupFailed(source, message(to.db));
        // The check reads the indexes, which sort text by the engine's own collation.
        if (registerJetFunctions(to.db) != SQLITE_OK)
            backupFailed(source, message(to.db));
        sqlite3_backup *backup = sqlite3_backup_init(to.db, "main", from.db, "main");
        if (!backup)
            backupFailed(source, message(to.db));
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
        if (rc != SQLITE_DONE)
            backupFailed(source, QString::fromUtf8(sqlite3_errstr(rc)));
        // The backup copies pages as they are: a damaged source gives a damaged copy, which
        // must not pass for a good backup.
        if (const QString befund = findings(to.db, "PRAGMA quick_check").first();
            befund != QLatin1String("ok"))
            backupFailed(source, QStringLiteral("Die Prüfung der Kopie meldet: %1").arg(befund));
    }
    QFile::remove(target);
    if (!QFile::rename(partial, target))
        backupFailed(source, QStringLiteral("'%1' kann nicht geschrieben werden.").arg(target));
    file.keep();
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
