#pragma once

#include "platform/ado/engine.h"

namespace ado::odbc {

// Opens a MariaDB session from an ODBC-style connection string ("PROVIDER=MSDASQL;driver={...};
// server=...;uid=...;pwd=...;database=...;" plus optional port= and socket=).
std::unique_ptr<Engine> open(const QString &connectionString);

} // namespace ado::odbc
