#include "tests/support/testenv.h"

#include <gtest/gtest.h>

namespace testenv {

QString mariadbConnectionString()
{
    return qEnvironmentVariable("VEXA_TEST_MARIADB");
}

bool mariadbRequired()
{
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

void failTest(const QString &message)
{
    ADD_FAILURE() << message.toStdString();
}

} // namespace testenv
