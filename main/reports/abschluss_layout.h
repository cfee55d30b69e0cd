#pragma once

// The two closing summaries share their header and set-up; the variant (1: with detail lines,
// 3: the summary block alone) chooses the rest.

#include "platform/report/datareport.h"

namespace berichte {

report::Layout abschluss_layout(int variante);
void abschluss_einrichten(report::DataReport &bericht, int variante);
// An own VAT rate of the company's setting as the row captions show it: "7,5" and " 7.50 " both
// become "7.5", a missing one "0".
QString satz_beschriftung(const QString &satz);

} // namespace berichte
