#pragma once

// What the contacts windows read of the main program, set by the shell at start.

#include "platform/capi/capi.h"

#include <QString>
#include <functional>
#include <memory>

namespace kontakte {

struct Umgebung
{
    // The folder of the current skin's pictures, ending with "/" ("" before the log-in).
    std::function<QString()> skin;
    // The caller of an incoming call to the main window, which looks the customer up.
    std::function<void(const QString &anrufer)> anrufer_melden;
    // modul_pw_pruefen of a right ("PW_Kundenverwaltung").
    std::function<bool(const QString &recht)> recht_pruefen;
    // The customer window, searched by the first telephone number.
    std::function<void(const QString &nummer)> kunde_nach_telefon_zeigen;
    // The CAPI interface of this workstation; nullptr when there is none.
    std::function<std::unique_ptr<capi::Schnittstelle>()> capi_oeffnen = capi::libcapi20_oeffnen;
};
Umgebung &umgebung();

} // namespace kontakte
