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

    // The table is dropped: the lock file goes too (frees the lock).
    static void verwerfen(std::unique_ptr<Verkaufssperre> sperre);

    // Holds the lock still, or again: a MariaDB server that was restarted, or a link that broke,
    // ended the session that held it, and the sale would look left over to another program's
    // cleanup. The session is opened anew and takes the lock again. False when another program
    // holds it now. Throws ado::Error when the server cannot be asked.
    bool halten();

private:
    Verkaufssperre() = default;
    void server_sperre_nehmen(); // MariaDB: the session's settings and GET_LOCK; sets gehalten_
    std::unique_ptr<ado::Engine> sitzung_; // MariaDB: the session that holds the named lock
    QString name_; // MariaDB: the lock's name
    bool gehalten_ = false;
    int datei_ = -1; // embedded database: the locked file
    QString pfad_;
};

} // namespace verkauf
