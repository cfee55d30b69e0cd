#pragma once

// The windows that take bar-code scanner codes (till, label printing, articles, ...) implement
// this; the main window hands each code to the active module window through
// scanner_code_zustellen. It lives here, below every window area, so that each area can
// implement it and every scan goes through the one dispatch.

#include <QString>

namespace forms {
class Form;
}

namespace Public {

class ScannerEmpfaenger
{
public:
    virtual ~ScannerEmpfaenger() = default;
    virtual void serielle_scanner_daten_uebergabe(QString &code) = 0;
};

// Hands the code to `fenster` when it takes scanner codes; false when it was dropped. A scan
// never runs inside other work: while a scan is being handled, or a question, a modal window or
// DoEvents runs (forms::insideNestedLoop), the code waits, and once that has ended and the code
// that waited is done, the waiting codes run one by one, in the order they came, each as an
// entry of its own. One whose window was closed meanwhile is refused with a beep and a message.
// A failure inside the receiver loses that code only.
bool scanner_code_zustellen(const QString &code, forms::Form *fenster);

// How a question about an article names it: its number and its name; an article that is not
// stored, by the code that was entered.
QString artikel_benennen(const QString &nummer, const QString &bezeichnung,
                         const QString &eingabe = {});

} // namespace Public
