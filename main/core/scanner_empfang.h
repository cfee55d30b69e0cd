#pragma once

// The windows that take bar-code scanner codes (till, label printing, articles, ...) implement
// this; the main window hands each code to the active module window through it. It lives here,
// below every window area, so that each area can implement it.

#include <QString>

namespace Public {

class ScannerEmpfaenger
{
public:
    virtual ~ScannerEmpfaenger() = default;
    virtual void serielle_scanner_daten_uebergabe(QString &code) = 0;
};

} // namespace Public
