#include "platform/ado/odbc/odbc_engine.h"

namespace ado::odbc {

std::unique_ptr<Engine> open(const QString &)
{
    throw Error(hr::Fail, QStringLiteral("Die MySQL-Anbindung ist noch nicht gebaut."), "ODBC");
}

} // namespace ado::odbc
