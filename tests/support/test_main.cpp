#include "platform/ado/session.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/startup.h"
#include "tests/support/testenv.h"

#include <QAbstractEventDispatcher>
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
    // The event loop never runs while a transaction is open: a sale booked from it would join
    // the transaction and go with its rollback.
    forms::setEventLoopCheck([](const char *was) {
        if (ado::transaktionOffen())
            testenv::failTest(
                QStringLiteral("%1 bei offener Datenbanktransaktion").arg(QLatin1String(was)));
    });
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                     [] { forms::checkEventLoop("Ereignisschleife"); });
    return RUN_ALL_TESTS();
}
