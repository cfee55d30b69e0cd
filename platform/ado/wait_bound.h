#pragma once

// One bound on all the waiting of a piece of work on this thread (a booking): connecting to the
// server, waiting for its answers, lock waits and the repeats around them. While a WaitBound
// lives, the engines wait no longer than what is left of it and then fail, as a lost connection
// does on MariaDB and as a lock not granted does on the Access kind. Work outside any bound (a
// long report) keeps the engines' own, longer limits.

#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <optional>

namespace ado {

namespace wait_bound_detail {
// The moment (steady clock, milliseconds) the innermost bound of this thread ends.
inline thread_local std::optional<qint64> deadline;
} // namespace wait_bound_detail

class WaitBound
{
public:
    enum class Nesting {
        within, // never later than a bound around it
        atLeast, // at least `total` from now, also when a bound around it ends sooner
    };

    explicit WaitBound(std::chrono::milliseconds total, Nesting nesting = Nesting::within)
        : previous_(wait_bound_detail::deadline)
    {
        qint64 end = nowMs() + total.count();
        if (previous_)
            end =
                nesting == Nesting::within ? std::min(end, *previous_) : std::max(end, *previous_);
        wait_bound_detail::deadline = end;
    }
    ~WaitBound() { wait_bound_detail::deadline = previous_; }
    WaitBound(const WaitBound &) = delete;
    WaitBound &operator=(const WaitBound &) = delete;

    // Milliseconds left of this thread's bound (0 once it has passed); none outside a bound.
    static std::optional<qint64> leftMs()
    {
        if (!wait_bound_detail::deadline)
            return std::nullopt;
        return std::max<qint64>(0, *wait_bound_detail::deadline - nowMs());
    }

    // The moment (as nowMs tells it) this thread's bound ends; none outside a bound.
    static std::optional<qint64> endMs() { return wait_bound_detail::deadline; }

    static qint64 nowMs()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

private:
    std::optional<qint64> previous_;
};

} // namespace ado
