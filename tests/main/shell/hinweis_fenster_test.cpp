#include "controls/calculator/cTaschenrechner1.h"
#include "main/shell/hinweis_fenster.h"
#include "main/shell/taschenrechner_fenster.h"
#include "platform/forms/forms.h"
#include "platform/forms/scripteddialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Types into the prompt, then finishes it with `taste` (Enter, Escape) or a click.
std::optional<QString> abfrage(const QString &getippt,
                               const std::function<void(Hinweis_fenster &)> &ende)
{
    forms::ModalHookGuard hook([&](forms::Form &form) {
        auto &f = dynamic_cast<Hinweis_fenster &>(form);
        EXPECT_TRUE(f.pword->isVisibleTo(&f));
        EXPECT_EQ(f.INFO1->text(), QStringLiteral("Kennwort Kasse"));
        QTest::keyClicks(f.pword, getippt);
        ende(f);
    });
    return hinweis_passwort_abfragen(QStringLiteral("Kennwort Kasse"));
}

} // namespace

TEST(Hinweis_fenster, EnterOrOkReturnsTheTypedTextEscapeOrCloseReturnsNothing)
{
    struct Fall
    {
        const char *name;
        std::function<void(Hinweis_fenster &)> ende;
        QString erwartet;
    };
    const std::vector<Fall> faelle = {
        {"Enter", [](Hinweis_fenster &f) { QTest::keyClick(f.pword, Qt::Key_Return); }, "geheim"},
        {"OK", [](Hinweis_fenster &f) { f.cmd_ok->click(); }, "geheim"},
        {"Escape", [](Hinweis_fenster &f) { QTest::keyClick(f.pword, Qt::Key_Escape); }, ""},
        {"Schliessen", [](Hinweis_fenster &f) { f.Picture_exit->click(); }, ""},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        const auto antwort = abfrage(QStringLiteral("geheim"), fall.ende);
        ASSERT_TRUE(antwort.has_value());
        EXPECT_EQ(*antwort, fall.erwartet);
    }
    // Nothing typed survives into the next prompt.
    forms::ModalHookGuard hook([](forms::Form &form) {
        auto &f = dynamic_cast<Hinweis_fenster &>(form);
        EXPECT_TRUE(f.pword->text().isEmpty());
        EXPECT_TRUE(f.passworteingabe.isEmpty());
        f.cmd_ok->click();
    });
    EXPECT_EQ(hinweis_passwort_abfragen(QStringLiteral("x")), QString());
}

TEST(Hinweis_fenster, ANoticeShowsItsTextWithoutPasswordBoxAndOneIsNotTrue)
{
    for (qint16 wert : {qint16(0), qint16(1)}) {
        forms::ModalHookGuard hook([](forms::Form &form) {
            auto &f = dynamic_cast<Hinweis_fenster &>(form);
            EXPECT_FALSE(f.pword->isVisibleTo(&f));
            EXPECT_EQ(f.INFO1->text(), QString());
            f.cmd_ok->click();
        });
        auto *f = forms::instance<Hinweis_fenster>();
        f->passwortfenster = wert;
        f->Meldung.clear();
        f->Show(forms::vbModal);
    }
}

TEST(Taschenrechner, OpenedTwiceStaysOneWindowAndDivisionByZeroGoesThroughTheDialogs)
{
    taschenrechner_zeigen();
    auto *erster = forms::instance<Taschenrechner>();
    taschenrechner_zeigen();
    EXPECT_EQ(forms::instance<Taschenrechner>(), erster);
    EXPECT_TRUE(erster->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Division durch Null ist nicht möglich"), forms::vbOK,
                          QStringLiteral("Rechner"));
    auto *rechner = erster->cTaschenrechner11;
    rechner->Number[5]->click();
    rechner->Operator[0]->click(); // "/"
    rechner->Number[0]->click();
    rechner->Operator[4]->click(); // "="
    EXPECT_TRUE(dialoge.verify());
    erster->Unload();
}
