#pragma once

// The audit line of a change to what every workstation uses: VAT rates, country and currency.

#include "main/core/landeinstellung.h"
#include "main/core/mwst_saetze.h"

#include <QString>

namespace people {

// What changed, old → new, for the audit trail ("MwSt.: 19 % / 7 % → 20 % / 10 %; Währung
// Kurzname: € → EUR"); "" when nothing did.
QString einstellungsaenderung(const Public::MwStEinstellung &mwst_alt,
                              const Public::MwStEinstellung &mwst_neu,
                              const Public::Landeinstellung &land_alt,
                              const Public::Landeinstellung &land_neu);

// The number of values einstellungsaenderung names.
int einstellungsaenderungen(const Public::MwStEinstellung &mwst_alt,
                            const Public::MwStEinstellung &mwst_neu,
                            const Public::Landeinstellung &land_alt,
                            const Public::Landeinstellung &land_neu);

} // namespace people
