#include "controls/calculator/cTaschenrechner1.h"
#include "main/core/hinweis_fenster.h"
#include "main/shell/taschenrechner_fenster.h"
#include "platform/forms/forms.h"
#include "platform/forms/scripteddialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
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

class Hauptfenster_Probe : public forms::MdiHost
{
    Q_OBJECT
};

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

// The calculator opens inside the main window's work area, not over its menu bar, and wholly
// on the screen; without a main window it still opens on the screen's free area.
TEST(Taschenrechner, OpensInsideTheMainWindowsWorkArea)
{
    QPointer<Hauptfenster_Probe> haupt = new Hauptfenster_Probe;
    haupt->mainWindow()->menuBar()->addMenu(QStringLiteral("Datei"));
    haupt->move(40, 30);
    haupt->resize(900, 700);
    haupt->Show();
    ASSERT_EQ(forms::mdiHost(), haupt.data());

    taschenrechner_zeigen();
    auto *rechner = forms::instance<Taschenrechner>();
    const QRect flaeche(haupt->mdiArea()->mapToGlobal(QPoint(0, 0)), haupt->mdiArea()->size());
    EXPECT_TRUE(flaeche.contains(rechner->geometry()))
        << rechner->geometry().x() << "," << rechner->geometry().y();
    EXPECT_TRUE(rechner->screen()->availableGeometry().contains(rechner->geometry()));
    rechner->Unload();
    haupt->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(haupt.isNull());
    forms::setMdiHost(nullptr);

    taschenrechner_zeigen();
    rechner = forms::instance<Taschenrechner>();
    const QRect frei = rechner->screen()->availableGeometry();
    EXPECT_TRUE(frei.contains(rechner->geometry()));
    EXPECT_NE(rechner->geometry().topLeft(), frei.topLeft()) << "a little inside, as the desktop";
    rechner->Unload();
}

#include "hinweis_fenster_test.moc"
