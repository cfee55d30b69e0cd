#pragma once

// What the program does while an engine waits within a bound (a stalled server, another
// workstation's lock): it may paint its windows again, nothing more. A tick never touches a
// database and never runs the event loop, so no click, key or timer gets into an open booking.

#include <atomic>

namespace ado {

using WaitTick = void (*)();

namespace wait_tick_detail {
inline std::atomic<WaitTick> tick {nullptr};
} // namespace wait_tick_detail

// How often a waiting engine looks up from its wait to tick.
inline constexpr int waitTickMs = 200;

// Set at start by the windowing layer; nullptr takes it away. Returns the tick before.
inline WaitTick setWaitTick(WaitTick tick)
{
    return wait_tick_detail::tick.exchange(tick);
}

inline bool hasWaitTick()
{
    return wait_tick_detail::tick.load(std::memory_order_relaxed) != nullptr;
}

// Called by the engines between the steps of a wait, on the waiting thread.
inline void waitTick()
{
    if (const WaitTick tick = wait_tick_detail::tick.load(std::memory_order_relaxed))
        tick();
}

} // namespace ado
