/*
 * Holds one shared set of callbacks and forwards the stock-count windows' calls to it, with a
 * fallback or no action where a callback is unset.
 */
#include "main/stock/inventur_umgebung.h"

#include "main/core/programmwerte.h"
#include "main/people/pws_pruefen.h"

namespace inventur {

Umgebung &umgebung()
{
    // Created at the first call; callers get a reference, so a callback set through it counts for
    // the next call.
    static Umgebung u;
    return u;
}

void umgebung_taskmanager(const QString &fenster)
{
    if (umgebung().taskmanager)
        umgebung().taskmanager(fenster);
}

void umgebung_task_kill(const QString &fenster)
{
    if (umgebung().task_kill)
        umgebung().task_kill(fenster);
}

bool recht(const QString &spalte)
{
    return umgebung().recht_pruefen ? umgebung().recht_pruefen(spalte)
                                    : pws_pruefen::modul_pw_pruefen(spalte);
}

QString bediener()
{
    return umgebung().bediener_name ? umgebung().bediener_name()
                                    : Hauptfenster::lbl_Mitarbeiter_Name;
}

} // namespace inventur
