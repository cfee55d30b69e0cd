#pragma once

// The calculator window: a small always-on-top tool window around the calculator control.

#include "platform/forms/form.h"

class cTaschenrechner1;

class Taschenrechner : public forms::Form
{
    Q_OBJECT

public:
    Taschenrechner();

    cTaschenrechner1 *cTaschenrechner11;

protected:
    void Form_Load() override;

private:
    void an_freier_stelle_oeffnen();
};

// The menu entry "Taschenrechner": shows the one window without blocking, or brings it forward.
void taschenrechner_zeigen();
