#pragma once

// A window that its opener sets up through public members before showing it. The default
// instance is loaded at the opener's first touch, before those members are set, so the steps of
// loading that read them run when the window is first shown.

#include "platform/forms/forms.h"

#include <QShowEvent>

class Oeffnerfenster : public forms::Form
{
    Q_OBJECT

protected:
    virtual void beim_ersten_zeigen() = 0;

    void showEvent(QShowEvent *event) override
    {
        forms::Form::showEvent(event);
        if (gezeigt_)
            return;
        gezeigt_ = true;
        forms::guarded(objectName(), [this] { beim_ersten_zeigen(); });
    }

private:
    bool gezeigt_ = false;
};
