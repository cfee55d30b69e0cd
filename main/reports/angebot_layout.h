#pragma once

// The two quote forms share their layout and set-up; the variant (1 or 2) chooses the places of
// the controls and the section the set-up reads.

#include "platform/report/datareport.h"

namespace berichte {

report::Layout angebot_layout(int variante);
void angebot_einrichten(report::DataReport &bericht, int variante);

} // namespace berichte
