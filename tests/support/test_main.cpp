#include "platform/forms/dialogs.h"
#include "platform/forms/startup.h"
#include "tests/support/testenv.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test executable gets a QApplication, so widget tests run like the program does.
int main(int argc, char **argv)
{
    // Tests run without a display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The program's font and regional format, so text widths and dates read as in the program.
    forms::setUpApplication();
    testing::InitGoogleTest(&argc, argv);
    // Unexpected dialogs and modal forms left open fail the running test.
    forms::setTestFailureHandler(testenv::failTest);
    // A program end fails the running test unless the test expects it.
    testenv::programmende_ueberwachen();
    return RUN_ALL_TESTS();
}
