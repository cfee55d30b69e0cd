/*
 * Drives the update window through its load, timer and button handlers with recording fakes in
 * place of dialogs and processes. Form_Load() comes first, since it decides from the staged files
 * whether the start button and the timer are active. The handlers are then called directly, so no
 * test waits for real seconds.
 */
#include "launcher/autoupdate.h"
#include "tests/launcher/fakes.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct Fenster : ::testing::Test
{
    QTemporaryDir tmp;
    testfakes::Meldungen meldungen;
    testfakes::Prozesse prozesse;

    // The content does not matter here, just that a file of this name is staged.
    void bereitstellen(const QString &name)
    {
        ASSERT_TRUE(QDir().mkpath(tmp.filePath(QStringLiteral("data/Update"))));
        QFile datei(tmp.filePath(QStringLiteral("data/Update/") + name));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("x");
    }
};

TEST_F(Fenster, CountdownStartetDenLaufNachZehnSekunden)
{
    bereitstellen(QStringLiteral("vexa_start"));
    neulader::AutoUpdate fenster({tmp.path(), QStringLiteral("vexa_start"), QString()}, meldungen,
                                 prozesse);
    QSignalSpy beendet(&fenster, &neulader::AutoUpdate::beendet);
    ASSERT_TRUE(fenster.Form_Load());
    fenster.show();
    EXPECT_TRUE(fenster.Command1->isEnabled());
    EXPECT_TRUE(fenster.Timer1->isActive());
    EXPECT_EQ(fenster.Command1->text(), QStringLiteral("Update starten"));

    // Nine ticks bring the count from ten to one, and no run has begun yet; the tenth tick below
    // starts it.
    for (int i = 0; i < 9; ++i)
        fenster.Timer1_Timer();
    EXPECT_EQ(fenster.Command1->text(), QStringLiteral("Update  1"));
    EXPECT_TRUE(meldungen.gezeigt.isEmpty());

    fenster.Timer1_Timer();
    // The run took place (unsigned, so refused) and the launcher ends.
    EXPECT_FALSE(fenster.Timer1->isActive());
    ASSERT_EQ(meldungen.gezeigt.size(), 1);
    EXPECT_TRUE(meldungen.gezeigt[0].text.contains(QStringLiteral("nicht signiert")));
    EXPECT_FALSE(fenster.isVisible());
    // The window announces its end once, after the refused run has restarted the program.
    EXPECT_EQ(beendet.count(), 1);
    EXPECT_EQ(prozesse.gestartet.size(), 1);
}

// With nothing staged and no program name, the window still loads but can start neither an update
// nor a program.
TEST_F(Fenster, OhneHauptprogrammBleibtStartGesperrt)
{
    neulader::AutoUpdate fenster({tmp.path(), QString(), QString()}, meldungen, prozesse);
    ASSERT_TRUE(fenster.Form_Load());
    EXPECT_FALSE(fenster.Command1->isEnabled());
    EXPECT_FALSE(fenster.Timer1->isActive());
    ASSERT_EQ(meldungen.gezeigt.size(), 1);

    // Even the second button leaves the process fake unused.
    fenster.Command2_Click();
    EXPECT_TRUE(prozesse.gestartet.isEmpty());
}

} // namespace
