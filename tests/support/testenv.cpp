#include "tests/support/testenv.h"

namespace testenv {

QString mariadbConnectionString()
{
    return qEnvironmentVariable("VEXA_TEST_MARIADB");
}

bool mariadbRequired()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

} // namespace testenv
