/*
 * Checks that an exception thrown in a form's event handler or in Form_Load is logged, shown as a
 * program error and stopped there. The fixture installs an error sink that collects what is logged
 * and a translator that knows one exception type, while a script expects the message box. The
 * tests then provoke the failure and compare module, number and text in the log and in the box.
 */
#include "platform/forms/forms.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/platform/forms/formstest.h"

#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace errors_test {

// Its own text differs from the translated one, so the test can tell which of the two was used.
struct DatabaseError : std::runtime_error
{
    DatabaseError()
        : std::runtime_error("Tabelle fehlt")
    { }
};

// The click handler counts first and throws afterwards, so clicks shows that it ran even though it
// failed. The test fills in failure before it clicks.
class Lieferanten : public forms::Form
{
    Q_OBJECT

public:
    Lieferanten()
        : cmd_SPEICHERN(new QPushButton(this))
    {
        cmd_SPEICHERN->setObjectName(QStringLiteral("cmd_SPEICHERN"));
        forms::onClick(cmd_SPEICHERN, this, [this] {
            ++clicks;
            failure();
        });
    }

    QPushButton *cmd_SPEICHERN;
    std::function<void()> failure;
    int clicks = 0;
};

struct Logged
{
    QString module;
    long number = -1;
    QString text;
};

struct Case
{
    const char *what;
    std::function<void()> failure;
    long number;
    QString text;
};

class HandlerErrors : public testing::Test
{
protected:
    void SetUp() override
    {
        forms::setErrorSink([this](const QString &module, long number, const QString &text) {
            logged.push_back({module, number, text});
        });
        // Returning false leaves the exception to the default treatment: number 0 and the text of
        // what(). Returning true makes the number and text set here count.
        forms::setErrorTranslator([](const std::exception &e, long &number, QString &text) {
            if (!dynamic_cast<const DatabaseError *>(&e))
                return false;
            number = -2147217865;
            text = QStringLiteral("Tabelle fehlt (Datenbank)");
            return true;
        });
    }
    void TearDown() override
    {
        // The sink captures the fixture, so it must be gone before the fixture is destroyed.
        forms::setErrorSink({});
        forms::setErrorTranslator({});
    }

    std::vector<Logged> logged;
};

TEST_F(HandlerErrors, AreLoggedAndShownAsProgramErrorAndGoNoFurther)
{
    // The last row throws an int, which is no std::exception and has no text to show, so a fixed
    // one takes its place.
    const Case cases[] = {
        {"std::exception", [] { throw std::runtime_error("Division durch Null"); }, 0,
         QStringLiteral("Division durch Null")},
        {"translated", [] { throw DatabaseError(); }, -2147217865,
         QStringLiteral("Tabelle fehlt (Datenbank)")},
        {"anything else", [] { throw 42; }, 0, QStringLiteral("Unbekannter Fehler")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        logged.clear();
        forms::ScriptedDialogs dialogs;
        dialogs.expectMessage(
            formstest::programmfehler(QStringLiteral("Lieferanten"), c.number, c.text), forms::vbOK,
            QStringLiteral("Programmfehler"));
        Lieferanten form;
        form.failure = c.failure;

        form.cmd_SPEICHERN->click(); // must not throw

        EXPECT_EQ(form.clicks, 1);
        ASSERT_EQ(logged.size(), 1u);
        // The module is the class name without the namespace errors_test.
        EXPECT_EQ(logged[0].module, QStringLiteral("Lieferanten"));
        EXPECT_EQ(logged[0].number, c.number);
        EXPECT_EQ(logged[0].text, c.text);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].icon(), forms::vbCritical);
    }
}

class FailingLoad : public forms::Form
{
    Q_OBJECT

protected:
    void Form_Load() override { throw std::runtime_error("Ladefehler"); }
};

TEST_F(HandlerErrors, FailingFormLoadLeavesTheFormLoaded)
{
    forms::ScriptedDialogs dialogs;
    dialogs.expectMessage(
        formstest::programmfehler(QStringLiteral("FailingLoad"), 0, QStringLiteral("Ladefehler")),
        forms::vbOK, QStringLiteral("Programmfehler"));

    FailingLoad *form = forms::instance<FailingLoad>();

    EXPECT_TRUE(form->isLoaded());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].module, QStringLiteral("FailingLoad"));
    // instance() created the form and the test does not own it; destroying it here keeps it from
    // reaching later tests.
    formstest::destroyAllForms();
}

} // namespace errors_test

#include "errors_test.moc"
