#pragma once

// The counter sale that opened a fee calculator, the only place its take-over may write to.

#include <QString>
#include <functional>

namespace gebuehren {

// Writes a fee into the sale that opened a calculator; "" when written, else why not.
using Uebernahme = std::function<QString(const QString &gebuehr)>;

struct Verkaufsziel
{
    // Set by the counter sale before the calculator is shown; both forgotten when it closes,
    // so a later opening from the menu writes nowhere.
    bool LAGERVERKAUF_ACTIV = false;
    Uebernahme uebernahme;

    void setzen(Uebernahme ziel);
    void vergessen();
    // Writes the fee; false when there is no target or it refused (said in a message).
    bool uebergeben(const QString &gebuehr, const QString &titel) const;
};

} // namespace gebuehren
