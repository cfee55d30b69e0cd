#pragma once

// Two workstations on one database: each with a config folder (config.ini) and a computer name
// of its own. am(n) makes workstation n the running one.

#include "main/core/programmwerte.h"
#include "tests/main/core/temp_programmordner.h"

#include <QString>

class ZweiArbeitsplaetze
{
public:
    void am(int n)
    {
        qputenv("VEXA_PROGRAMMORDNER", (n == 1 ? eins_ : zwei_).pfad().toLocal8Bit());
        Hauptfenster::lbl_computer_name =
            n == 1 ? QStringLiteral("KASSE1") : QStringLiteral("BUERO");
    }

private:
    // Made in this order and gone in the other: the folder before them comes back.
    TempProgrammordner eins_;
    TempProgrammordner zwei_;
};
