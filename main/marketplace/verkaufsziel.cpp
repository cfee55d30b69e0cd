/*
 * Keeps the callback into the open sale between setzen and vergessen; uebergeben passes it the fee
 * and shows the reason if the callback refuses.
 */
#include "main/marketplace/verkaufsziel.h"

#include "platform/forms/dialogs.h"

namespace gebuehren {

void Verkaufsziel::setzen(Uebernahme ziel)
{
    LAGERVERKAUF_ACTIV = true;
    uebernahme = std::move(ziel);
}

void Verkaufsziel::vergessen()
{
    LAGERVERKAUF_ACTIV = false;
    uebernahme = {};
}

bool Verkaufsziel::uebergeben(const QString &gebuehr, const QString &titel) const
{
    // Calling an empty std::function would throw, so it counts as no target.
    if (!LAGERVERKAUF_ACTIV || !uebernahme)
        return false;
    const QString grund = uebernahme(gebuehr);
    if (!grund.isEmpty())
        forms::MsgBox(grund, forms::vbExclamation, titel);
    return grund.isEmpty();
}

} // namespace gebuehren
