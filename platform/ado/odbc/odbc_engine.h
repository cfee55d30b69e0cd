#pragma once

#include "platform/ado/engine.h"
#include "platform/ado/odbc/connect_params.h"

namespace ado::odbc {

// Opens a MariaDB session from an ODBC-style connection string ("PROVIDER=MSDASQL;driver={...};
// server=...;uid=...;pwd=...;database=...;" plus optional port= and socket=).
std::unique_ptr<Engine> open(const QString &connectionString);

// Opens a MariaDB session from separate values, so that a password holding ";" stays whole.
// Throws ado::Error: WrongPassword when the login is refused, Fail when the server cannot be
// reached or does not run with lower_case_table_names=1.
std::unique_ptr<Engine> open(const ConnectParams &params);

} // namespace ado::odbc
