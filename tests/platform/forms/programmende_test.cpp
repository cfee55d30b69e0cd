#include "platform/forms/programmende.h"
#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace programmende_test {

// The program's own way: the running event loop ends with the code, once.
TEST(Programmende, EndetDieEreignisschleifeEinmal)
{
    const forms::ProgramEndHandler vorher = forms::setProgramEndHandler(nullptr);
    QEventLoop schleife;
    QTimer::singleShot(0, &schleife, [] {
        forms::endProgram(3);
        forms::endProgram(4); // too late: the first request counts
    });
    const int rueckgabe = schleife.exec();
    forms::setProgramEndHandler(vorher);
    EXPECT_EQ(rueckgabe, 3);
    EXPECT_TRUE(forms::programEnding());
    EXPECT_TRUE(testenv::ereignisschleife_beendet());
    testenv::ereignisschleife_zuruecksetzen();
    forms::resetProgramEnd();
    EXPECT_FALSE(forms::programEnding());
    EXPECT_FALSE(testenv::ereignisschleife_beendet());
}

// In a test an end fails the test, unless the test says it expects one.
TEST(Programmende, UnerwartetIstEsEinFehlerErwartetWirdEsAufgezeichnet)
{
    EXPECT_NONFATAL_FAILURE(forms::endProgram(), "erwartet kein Programmende");
    forms::resetProgramEnd();
    {
        testenv::ErwartetesProgrammende ende;
        EXPECT_FALSE(ende.angefordert());
        forms::endProgram(2);
        EXPECT_TRUE(ende.angefordert());
        EXPECT_EQ(ende.rueckgabe(), 2);
    }
    EXPECT_FALSE(forms::programEnding());
    EXPECT_NONFATAL_FAILURE(forms::endProgram(), "erwartet kein Programmende");
    forms::resetProgramEnd();
    EXPECT_FALSE(testenv::ereignisschleife_beendet()) << "nothing reached the event loop";
}

// An exit of the event loop past the program's own way: seen after the test, and cleared.
TEST(Programmende, ExitAmProgrammendeVorbeiWirdBemerkt)
{
    EXPECT_FALSE(testenv::ereignisschleife_beendet());
    QCoreApplication::exit(0);
    EXPECT_TRUE(testenv::ereignisschleife_beendet());
    testenv::ereignisschleife_zuruecksetzen();
    EXPECT_FALSE(testenv::ereignisschleife_beendet());
}

} // namespace programmende_test
