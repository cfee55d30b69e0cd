#pragma once

#include <QString>

namespace testenv {

// Connection string of the private MariaDB server that tools/test.sh starts ("server=...;
// port=...;uid=...;pwd=...;database=..."), or "" when none runs.
QString mariadbConnectionString();

// True when a test that needs MariaDB must fail instead of skipping: in CI the server must be
// there.
bool mariadbRequired();

// Reports a failure of the forms kit (unexpected dialog, modal form left open) to GoogleTest.
void failTest(const QString &message);

} // namespace testenv

// Use at the top of a test that needs the MariaDB server.
#define VEXA_REQUIRE_MARIADB()                                                                     \
    do {                                                                                           \
        if (testenv::mariadbConnectionString().isEmpty()) {                                        \
            if (testenv::mariadbRequired())                                                        \
                FAIL() << "VEXA_TEST_MARIADB ist nicht gesetzt: tools/test.sh startet den Server"; \
            GTEST_SKIP() << "kein MariaDB-Testserver (tools/test.sh startet einen)";               \
        }                                                                                          \
    } while (false)
