#pragma once

// What the stock-count windows use of the main window, set by the program once it starts: the
// task bar, the rights check, and the operator's name. Unset parts are
// skipped (the rights check then asks the employees' rights directly, the operator is the
// logged-on employee).

#include <QString>
#include <functional>

namespace inventur {

struct Umgebung
{
    std::function<void(const QString &fenster)> taskmanager;
    std::function<void(const QString &fenster)> task_kill;
    std::function<bool(const QString &recht)> recht_pruefen;
    std::function<QString()> bediener_name;
};
Umgebung &umgebung();
void umgebung_taskmanager(const QString &fenster);
void umgebung_task_kill(const QString &fenster);
// The rights check; unset: the employees' rights directly (with their messages).
bool recht(const QString &spalte);
// The operator: the main window's selected operator tab, else the logged-on employee.
QString bediener();

} // namespace inventur
