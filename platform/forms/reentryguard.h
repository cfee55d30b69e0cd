#pragma once

// DoEvents inside long work lets a second click in: the guard makes that click a no-op.
//
//     forms::ReentryGuard guard(busy_);
//     if (!guard)
//         return;

namespace forms {

class ReentryGuard
{
public:
    explicit ReentryGuard(bool &busy)
        : busy_(busy)
        , entered_(!busy)
    {
        busy_ = true;
    }
    ~ReentryGuard()
    {
        if (entered_)
            busy_ = false;
    }
    ReentryGuard(const ReentryGuard &) = delete;
    ReentryGuard &operator=(const ReentryGuard &) = delete;

    // False when the work was already running.
    explicit operator bool() const { return entered_; }

private:
    bool &busy_;
    bool entered_;
};

} // namespace forms
