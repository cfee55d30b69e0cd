#pragma once

// The discount per piece that the till and the counter sale write right under its article: a line
// with no article of its own, named "Rabatt " and the discount ("Rabatt 10 %", "Rabatt 0.5 €"),
// with the article's quantity and a negative unit price. A discount lowers the price of the goods
// it belongs to, so wherever the article's line changes (the till's grid and take-away switch,
// the invoice and delivery-note windows), its discount line follows it by this one rule.

#include "main/core/verkaufszeile.h"

#include <QString>
#include <optional>

namespace posten {

// A line of that name and article (0 or less: none) is a discount line.
bool ist_rabattzeile(const QString &name, qint64 artikel_id);

// The discount line `rabatt` named `name` right under a line (an article's, no discount line)
// that changed from `vorher` to `nachher`, after the change: it takes that line's rate; when it
// had that line's quantity before (a discount per piece), also its new quantity, and a percentage
// the share of its new unit price in cents on the side the discount is priced on (a fixed amount
// per piece stays). None for a line that is no discount line: it stays as it is.
std::optional<Zeile> rabatt_folgt(const QString &name, const Zeile &rabatt, const Zeile &vorher,
                                  const Zeile &nachher);

} // namespace posten
