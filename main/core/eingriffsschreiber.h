#pragma once

// The audit line of an intervention the core's own tools make (moving the number ranges on): the
// operators' area, which keeps the trail, sets the writer as soon as it is linked in. A tool that
// finds none leaves its intervention undone.

#include <QString>
#include <functional>

namespace ado {
class Connection;
}

namespace Public {

// Writes the line on `verbindung` (inside the caller's transaction); throws ado::Error.
using Eingriffsschreiber =
    std::function<void(ado::Connection &verbindung, const QString &was, qint64 zeilen)>;
Eingriffsschreiber &eingriffsschreiber();

} // namespace Public
