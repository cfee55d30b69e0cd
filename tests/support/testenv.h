#pragma once

#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace testenv {

// Connection string of the private MariaDB server that tools/test.sh starts ("server=...;
// port=...;uid=...;pwd=...;database=..."), or "" when none runs.
QString mariadbConnectionString();

// True when a test that needs MariaDB must fail instead of skipping: in CI the server must be
// there.
bool mariadbRequired();

// For a fixture's SetUp right after its base's: true when the base skipped the test or failed
// fatally. The SetUp must stop then, or it would work on a fixture that was never set up.
inline bool basis_abgebrochen()
{
    return ::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure();
}

// Reports a failure of the forms kit (unexpected dialog, modal form left open) to GoogleTest.
void failTest(const QString &message);

// Any program end (forms::endProgram) fails the running test, unless the test holds one of these:
// then the request is recorded instead, and the event loop goes on. Destroying it forgets the
// request, so a later end fails again.
class ErwartetesProgrammende
{
public:
    ErwartetesProgrammende();
    ~ErwartetesProgrammende();
    ErwartetesProgrammende(const ErwartetesProgrammende &) = delete;
    ErwartetesProgrammende &operator=(const ErwartetesProgrammende &) = delete;

    // Whether the program was asked to end, and with which exit code.
    bool angefordert() const { return angefordert_; }
    int rueckgabe() const { return rueckgabe_; }

private:
    bool angefordert_ = false;
    int rueckgabe_ = -1;
    std::function<void(int)> vorher_;
};

// What test_main installs: every program end fails the running test, and so does an exit of the
// event loop asked for past forms::endProgram.
void programmende_ueberwachen();

// QCoreApplication::exit outside a running event loop leaves only a mark: every event loop
// started afterwards returns at once. Whether the mark is there (a probe loop runs the pending
// events), and clearing it.
bool ereignisschleife_beendet();
void ereignisschleife_zuruecksetzen();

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
