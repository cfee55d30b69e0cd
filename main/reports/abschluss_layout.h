#pragma once

// The two closing summaries share their header and set-up; the variant (1: with detail lines,
// 3: the summary block alone) chooses the rest.

#include "platform/report/datareport.h"

namespace berichte {

report::Layout abschluss_layout(int variante);
void abschluss_einrichten(report::DataReport &bericht, int variante);

} // namespace berichte
