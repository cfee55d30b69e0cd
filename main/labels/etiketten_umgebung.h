#pragma once

// What the label windows use of the main window, set by the program once it starts. Unset parts
// are skipped: no task-bar button, every key builds, the standard bar-code font.

#include <QString>
#include <functional>

namespace etiketten {

struct Umgebung
{
    std::function<void(const QString &fenster)> taskmanager;
    std::function<void(const QString &fenster)> task_kill;
    // Start_Form.SUCHE_NACH_RETURN_STARTEN: 1 means entry fields act on Enter only.
    std::function<int()> suche_nach_return;
    // The program-wide bar-code font (Programmeinstellungen, BARCODE_FONT).
    std::function<QString()> barcode_font;
    // The customer search for a caller ("Versandaufkleber", "Versandaufkleber_Liefer"), modal;
    // its take-over writes the recipient fields.
    std::function<void(const QString &aufrufer)> kundensuche;
};
Umgebung &umgebung();

} // namespace etiketten
