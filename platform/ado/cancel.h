#pragma once

// Calling off a read from another thread. A thread that runs a read someone may drop (a window
// closed before its rows came) runs it under a CancelToken (CancelScope); the engines attach
// each statement they run for it (RunningStatement). cancel() then stops the statements running
// under the token, and every later statement under it fails at once: both with
// hr::OperationCancelled. A statement that ended before is never touched, nor one of another
// thread. Header only, as both engine libraries use it.

#include "platform/ado/engine.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace ado {

// What stops the statement a session runs now. interrupt() comes from another thread, only while
// the statement is attached to a token: the session stays open and does not reconnect meanwhile.
class Interrupter
{
public:
    virtual void interrupt() noexcept = 0;
    // The statement detached from its token (under the token's lock): a stop asked for it is
    // done with.
    virtual void statementDetached() noexcept { }

protected:
    ~Interrupter() = default;
};

// The error of a statement that was called off.
inline Error cancelledError(const QString &source)
{
    return Error(hr::OperationCancelled, QStringLiteral("Die Abfrage wurde abgebrochen."), source);
}

class CancelToken
{
public:
    // Stops the statements running under this token; those started later fail at once.
    void cancel()
    {
        // Under the lock: a statement cannot detach, nor its session close, while it is stopped.
        const std::lock_guard lock(mutex_);
        cancelled_ = true;
        for (Interrupter *session : running_)
            session->interrupt();
    }
    bool cancelled() const
    {
        const std::lock_guard lock(mutex_);
        return cancelled_;
    }
    // True while a statement runs under it.
    bool running() const
    {
        const std::lock_guard lock(mutex_);
        return !running_.empty();
    }

private:
    friend class RunningStatement;
    mutable std::mutex mutex_;
    bool cancelled_ = false;
    std::vector<Interrupter *> running_; // several: a cursor still open while another runs
};

namespace cancel_detail {
inline thread_local std::shared_ptr<CancelToken> current;
} // namespace cancel_detail

// Statements this thread runs while the scope lives go under `token`.
class CancelScope
{
public:
    explicit CancelScope(std::shared_ptr<CancelToken> token)
        : previous_(std::exchange(cancel_detail::current, std::move(token)))
    { }
    ~CancelScope() { cancel_detail::current = std::move(previous_); }
    CancelScope(const CancelScope &) = delete;
    CancelScope &operator=(const CancelScope &) = delete;

private:
    std::shared_ptr<CancelToken> previous_;
};

// For the engines: attaches a statement of `session` to the thread's token while it lives
// (nothing outside a CancelScope). Throws cancelledError() when the token was cancelled already.
class RunningStatement
{
public:
    explicit RunningStatement(Interrupter &session)
    {
        const std::shared_ptr<CancelToken> &token = cancel_detail::current;
        if (!token)
            return;
        const std::lock_guard lock(token->mutex_);
        if (token->cancelled_)
            throw cancelledError(QStringLiteral("ADODB.Connection"));
        token->running_.push_back(&session);
        token_ = token;
        session_ = &session;
    }
    ~RunningStatement()
    {
        if (!token_)
            return;
        const std::lock_guard lock(token_->mutex_);
        auto &running = token_->running_;
        running.erase(std::find(running.begin(), running.end(), session_));
        session_->statementDetached();
    }
    RunningStatement(RunningStatement &&other) noexcept
        : token_(std::move(other.token_))
        , session_(std::exchange(other.session_, nullptr))
    { }
    RunningStatement &operator=(RunningStatement &&) = delete;
    RunningStatement(const RunningStatement &) = delete;
    RunningStatement &operator=(const RunningStatement &) = delete;

    // True under a token: the engine then watches for interrupt().
    bool attached() const { return token_ != nullptr; }

private:
    std::shared_ptr<CancelToken> token_;
    Interrupter *session_ = nullptr;
};

} // namespace ado
