#pragma once

// Scripted message boxes that can let another workstation act while the first box waits.

#include "platform/forms/scripteddialogs.h"

#include <functional>
#include <utility>

// Answers from the script; the first message box runs `bei_meldung` first (another workstation
// acting while the box waits).
class Dialoge : public forms::ScriptedDialogs
{
public:
    std::function<void()> bei_meldung;

    int message(const forms::MessageRequest &request) override
    {
        if (bei_meldung)
            std::exchange(bei_meldung, nullptr)();
        return ScriptedDialogs::message(request);
    }
};
