#pragma once

// What the purchasing windows reach outside their area: the main window's task bar. The program
// connects it at start; unset parts are skipped.

#include <QString>
#include <QtGlobal>
#include <functional>

namespace einkauf {

struct Umgebung
{
    std::function<void(const QString &fenster)> taskmanager;
    std::function<void(const QString &fenster)> task_kill;
    // The operator's module right; unset: the password check of the employees.
    std::function<bool(const QString &spalte)> recht_pruefen;
    // The online-server disclaimer shown before a supplier's server is tested; unset: none.
    std::function<QString()> online_hinweis;
    // Signs the shop up with the supplier's online server (false: refused, the user was told);
    // unset: no sign-up, the test queries at once.
    std::function<bool(qint64 lieferant_id)> online_abfrage_anmelden;
    // Shows the supplier's articles on its online server; unset: nothing is shown.
    std::function<void(qint64 lieferant_id)> online_abfrage_zeigen;
    // The same for one article of the shop, shown modally; unset: nothing is shown.
    std::function<void(qint64 lieferant_id, qint64 artikel_id)> online_abfrage_artikel_zeigen;
    // The covering-mail templates of the supplier (0: the general ones); unset: nothing opens.
    std::function<void(qint64 lieferant_id)> textvorlagen_zeigen;
};
Umgebung &umgebung();

// The operator's right `spalte` (a column of PWs); the check tells the user itself when it
// refuses.
bool recht_pruefen(const QString &spalte);

} // namespace einkauf
