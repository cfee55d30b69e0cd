#pragma once

// The two dunning letters share their layout and set-up; the level (1 or 2) chooses the
// places, captions and currency labels of each.

#include "platform/report/datareport.h"

namespace berichte {

report::Layout mahnung_layout(int stufe);
void mahnung_einrichten(report::DataReport &bericht, int stufe);

} // namespace berichte
