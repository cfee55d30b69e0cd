#pragma once

// The queue of the writers of one database file, across processes and connections. SQLite's own
// write lock is taken by polling: a writer that has waited long sleeps longer between its tries
// than one that has just come, so at several tills one booking could be passed over for seconds.
// A writer first waits in this queue (a blocking lock on a file beside the database, which the
// kernel grants in turn), and only then takes SQLite's lock, which is then free but for a moment.
// The kernel lets go of the lock of a process that dies, so a till that crashed in its turn, or
// while it waited for it, keeps no other waiting.

#include <QByteArray>
#include <QtGlobal>

namespace ado::jet {

class WriteQueue
{
public:
    // The queue beside the database file `databasePath` (native encoding).
    explicit WriteQueue(const QByteArray &databasePath);
    ~WriteQueue();
    WriteQueue(const WriteQueue &) = delete;
    WriteQueue &operator=(const WriteQueue &) = delete;

    // Waits for this connection's turn, at most `waitMs`, ticking the program's wait tick in
    // between, in its place in the queue all along. False when the time ran out, or there is no
    // queue (the file cannot be made, as on a read-only medium, or takes no locks; said once in
    // the log): the writer then meets SQLite's lock as it is.
    bool enter(qint64 waitMs);
    // Gives the turn to the next writer; nothing when not entered.
    void leave();
    bool entered() const { return entered_; }

    // The queue file of a database file.
    static QByteArray queuePath(const QByteArray &databasePath);

private:
    // Says in the log, once, why there is no queue (`errno` tells the rest).
    void withoutQueue(const char *why);

    QByteArray path_;
    int fd_ = -1;
    bool entered_ = false;
    bool warned_ = false; // that there is no queue
};

} // namespace ado::jet
