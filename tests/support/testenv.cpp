#include "tests/support/testenv.h"

#include "platform/forms/programmende.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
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

namespace {

void unerwartetesProgrammende(int rueckgabe)
{
    ADD_FAILURE() << "Das Programm sollte enden (forms::endProgram(" << rueckgabe
                  << ")), aber der Test erwartet kein Programmende "
                     "(testenv::ErwartetesProgrammende)";
}

class Programmendewaechter : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override { forms::resetProgramEnd(); }
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        if (!ereignisschleife_beendet())
            return;
        ADD_FAILURE() << "Die Ereignisschleife wurde beendet (QCoreApplication::exit/quit), "
                         "vorbei an forms::endProgram";
        ereignisschleife_zuruecksetzen();
    }
};

} // namespace

// A loop that ends itself by a timer returns -1 at once when the mark is there.
bool ereignisschleife_beendet()
{
    QEventLoop probe;
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(0); });
    return probe.exec() == -1;
}

// QCoreApplication::exec clears the mark when it returns.
void ereignisschleife_zuruecksetzen()
{
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

ErwartetesProgrammende::ErwartetesProgrammende()
{
    forms::resetProgramEnd();
    vorher_ = forms::setProgramEndHandler([this](int rueckgabe) {
        angefordert_ = true;
        rueckgabe_ = rueckgabe;
    });
}

ErwartetesProgrammende::~ErwartetesProgrammende()
{
    forms::setProgramEndHandler(std::move(vorher_));
    forms::resetProgramEnd();
}

void programmende_ueberwachen()
{
    forms::setProgramEndHandler(unerwartetesProgrammende);
    // Test ends reach the listeners last added first: this one comes before the result printer,
    // so a failure found here is printed with the test.
    ::testing::UnitTest::GetInstance()->listeners().Append(new Programmendewaechter);
}

} // namespace testenv
