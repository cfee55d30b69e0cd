#pragma once

// The mark of an open counter sale held by a running program: on MariaDB a named server lock
// (GET_LOCK) on a session of its own, on the embedded database an flock on a file beside the
// database file. The server or the system frees it when the program ends, also when it is
// killed, so a sale table whose lock is free belongs to no running program and may be dropped.

#include "platform/ado/engine.h"

#include <QString>
#include <memory>

namespace verkauf {

class Verkaufssperre
{
public:
    // Takes the lock of the sale table `tabelle` without waiting; none when another program (or
    // another Verkaufssperre here) holds it. Throws ado::Error when it cannot be asked for.
    static std::unique_ptr<Verkaufssperre> nehmen(const QString &tabelle);
    // Frees the lock.
    ~Verkaufssperre();
    Verkaufssperre(const Verkaufssperre &) = delete;
    Verkaufssperre &operator=(const Verkaufssperre &) = delete;

    // Drops the sale table `tabelle` (a plain name) only while this lock is proved held, and the
    // lock with it. On MariaDB the lock's session takes the lock again and drops the table in one
    // statement: a session the server lost meanwhile (a restart) is opened anew and gets the lock
    // only when no program holds it, so a workstation that took its sale's lock again keeps its
    // table. On the embedded database the lock file must still be the one locked. False when
    // another program holds the lock now: the table stays. Throws ado::Error when the lock cannot
    // be asked for or the table cannot be dropped.
    // The lock itself goes with this object.
    bool tabelle_verwerfen(const QString &tabelle);

    // Holds the lock still, or again: a MariaDB server that was restarted, or a link that broke,
    // ended the session that held it, and the sale would look left over to another program's
    // cleanup. The session is opened anew and takes the lock again. False when another program
    // holds it now. Throws ado::Error when the server cannot be asked.
    bool halten();

private:
    Verkaufssperre() = default;
    void server_sperre_nehmen(); // MariaDB: the session's settings and GET_LOCK; sets gehalten_
    bool datei_gilt() const; // embedded database: the path still names the locked file
    std::unique_ptr<ado::Engine> sitzung_; // MariaDB: the session that holds the named lock
    QString name_; // MariaDB: the lock's name
    bool gehalten_ = false;
    int datei_ = -1; // embedded database: the locked file
    QString pfad_;
};

} // namespace verkauf
