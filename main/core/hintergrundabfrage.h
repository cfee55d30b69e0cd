#pragma once

// A read that would hold up a window (a sum over every article, the rest of a long list) on a
// connection of its own in a thread of its own: the window goes on taking input, and the rows
// come back to it in its own thread when they are read. Each thread opens its own session (the
// sessions are pooled per thread), with the connection values taken when the read starts.
// There is no transaction in the thread; a read in the window's own transaction stays there.

#include "main/core/verbindung.h"
#include "platform/ado/cancel.h"
#include "platform/ado/recordset.h"

#include <QElapsedTimer>
#include <QObject>
#include <functional>
#include <memory>

class QThread;

namespace Public {

class Hintergrundabfrage : public QObject
{
    Q_OBJECT

public:
    // Reads with a connection of its own and gives a complete record set (not adAsyncFetch).
    using Leser = std::function<ado::Recordset(ado::Connection &)>;
    // With the rows; with a closed record set and the error's text after a failure (logged).
    using Empfang = std::function<void(const ado::Recordset &, const QString &fehler)>;

    explicit Hintergrundabfrage(QObject *parent = nullptr);
    // Stops a read still running and waits until its thread has noticed.
    ~Hintergrundabfrage() override;

    // Starts `lesen`; `empfang` gets its rows in this object's thread. A read started before
    // and not handed over yet is dropped: only the last one's rows arrive. One started less
    // than `pause_ms` after the one before (a search typed key by key) begins only after that
    // pause, so that the reads of a text being typed do not load the server one after another.
    void starten(Leser lesen, Empfang empfang);
    static constexpr int pause_ms = 300;
    // Drops the read still running: its rows do not arrive, its statement is stopped from a
    // pool thread (this one does not wait for the server), and its thread ends by itself.
    void verwerfen();
    // Whether a read is running whose rows are still to arrive.
    bool laeuft() const;
    // Runs events until the last read's rows arrived (tests, the benchmark).
    void abwarten();

private:
    struct Lauf;
    void beginnen(const std::shared_ptr<Lauf> &lauf);

    std::shared_ptr<Lauf> lauf_;
    QElapsedTimer zuletzt_;
    QList<QThread *> threads_;
};

} // namespace Public
