/*
 * Checks the multi-monitor helpers: ordering monitors, finding the one under a point or rectangle,
 * centring windows, sizing the desktop picture, and the selection dialog. Nearly all cases run on
 * hand-built monitor records, mostly a primary at the origin and a secondary to its left with
 * negative x, so the expected numbers do not depend on the machine. The dialog is driven by modal
 * hooks that click its buttons while the call under test is still waiting. Only the last test
 * reads the real primary screen, and the tests with widgets need a running QApplication.
 */
#include "main/core/monitore.h"
#include "platform/forms/scripteddialogs.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

using namespace monitore;

namespace {

// Handle 2, covering x from -1920 to -1. Its work area equals its full area, so centring on it has
// no task bar offset.
clsMonitor links()
{
    return monitor_satz(2, QRect(-1920, 0, 1920, 1080), QRect(-1920, 0, 1920, 1080));
}
clsMonitor haupt()
{
    return monitor_satz(1, QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)); // task bar 40 px
}
// The bounding rectangle of both monitors: 1920 + 1920 = 3840 wide, starting at the secondary's
// left edge.
const QRect zweiDesktop(-1920, 0, 3840, 1080);

// Reduces a list to its handles, so that a comparison checks the order alone.
QList<int> handles(const QList<clsMonitor> &monitore)
{
    QList<int> ergebnis;
    for (const clsMonitor &m : monitore)
        ergebnis << m.Handle;
    return ergebnis;
}

TEST(Monitore, EinMonitorMitSeinenMassen)
{
    const clsMonitors liste({haupt()}, QRect(0, 0, 1920, 1080), 1);
    ASSERT_EQ(liste.Monitors.size(), 1);
    EXPECT_EQ(liste.Monitors[0].Width, 1920);
    EXPECT_EQ(liste.Monitors[0].Height, 1080);
    // Right is left + width, one past the last pixel; QRect::right() would give 1919.
    EXPECT_EQ(liste.Monitors[0].Right, 1920);
    EXPECT_EQ(liste.Monitors[0].WorkBottom, 1040);
    EXPECT_NE(liste.monitor(1), nullptr);
}

TEST(Monitore, ReihenfolgeDesRasters)
{
    struct Fall
    {
        QList<clsMonitor> monitore;
        QRect desktop;
        QList<int> reihenfolge;
    };
    const clsMonitor oben =
        monitor_satz(3, QRect(0, -1080, 1920, 1080), QRect(0, -1080, 1920, 1080));
    const clsMonitor winzig = monitor_satz(4, QRect(1920, 0, 200, 100), QRect(1920, 0, 200, 100));
    const Fall faelle[] = {
        // the secondary monitor on the left comes first
        {{haupt(), links()}, zweiDesktop, {2, 1}},
        // rows from the top
        {{haupt(), oben}, QRect(0, -1080, 1920, 2160), {3, 1}},
        // a monitor too small for the grid is kept, after the others
        {{winzig, haupt()}, QRect(0, 0, 2120, 1080), {1, 4}},
    };
    for (const Fall &fall : faelle)
        EXPECT_EQ(handles(monitore_ordnen(fall.monitore, fall.desktop)), fall.reihenfolge);
}

TEST(Monitore, MonitorAmPunkt)
{
    const QList<clsMonitor> beide = {links(), haupt()};
    struct Fall
    {
        QPoint punkt;
        int vorgabe;
        int handle;
    };
    // The right edge is exclusive: x = 1919 still belongs to the primary, x = 1920 to no monitor.
    // For such a miss the default decides: 0, the primary's handle or the nearest monitor.
    const Fall faelle[] = {
        {{1, 1}, Hauptmonitor, 1},          {{-5, 500}, KeinMonitor, 2},
        {{1919, 1079}, KeinMonitor, 1},     {{1920, 500}, KeinMonitor, 0}, // right of the desktop
        {{1920, 500}, Hauptmonitor, 1},     {{-3000, 500}, NaechsterMonitor, 2},
        {{500, 5000}, NaechsterMonitor, 1},
    };
    for (const Fall &fall : faelle)
        EXPECT_EQ(monitor_an_punkt(beide, fall.punkt, fall.vorgabe, 1), fall.handle)
            << fall.punkt.x() << "," << fall.punkt.y();

    // The rectangle spans x from -300 to 99, so 300 of its 400 columns lie on the secondary.
    EXPECT_EQ(monitor_fuer_rechteck(beide, QRect(-300, 100, 400, 300), KeinMonitor, 1), 2)
        << "the larger share decides";
    EXPECT_EQ(monitor_fuer_rechteck(beide, QRect(5000, 100, 400, 300), KeinMonitor, 1), 0);
}

TEST(Monitore, ZentrierenTabelle)
{
    struct Fall
    {
        clsMonitor monitor;
        QSize fenster;
        QPoint ergebnis;
    };
    // Each offset is half of work area minus window: (1920 - 800) / 2 = 560 and (1040 - 600) / 2 =
    // 220. With an 801 x 601 window the halves 559.5 and 219.5 become 559 and 219.
    const Fall faelle[] = {
        // a 40 px task bar at the bottom: the centre 20 px above the monitor's centre
        {haupt(), {800, 600}, {560, 220}},
        {haupt(), {801, 601}, {559, 219}}, // halves truncated
        {haupt(), {2000, 1100}, {-40, -30}}, // larger than the work area: toward zero
        {links(), {800, 600}, {-1920 + 560, 240}},
        // offset from the monitor's corner, size from the work area (task bar on top)
        {monitor_satz(5, QRect(0, 0, 1920, 1080), QRect(0, 40, 1920, 1040)),
         {800, 600},
         {560, 220}},
    };
    for (const Fall &fall : faelle)
        EXPECT_EQ(auf_monitor_zentrieren(fall.monitor, fall.fenster), fall.ergebnis);
    EXPECT_EQ(auf_bildschirm_zentrieren({1024, 768}, {401, 300}), QPoint(311, 234));
}

TEST(Monitore, DesktopbildTabelle)
{
    // The width is a quarter of the first argument, whatever the desktop's width; doubling the
    // desktop from 1920 to 3840 doubles the height from 144 to 288. A first argument of 0 must
    // give an empty size.
    EXPECT_EQ(desktopbild_groesse(1920, 3840, 1080), QSize(480, 288));
    EXPECT_EQ(desktopbild_groesse(1920, 1920, 1080), QSize(480, 144));
    EXPECT_EQ(desktopbild_groesse(1080, 1080, 1920), QSize(270, 384)); // portrait: 0.75
    EXPECT_EQ(desktopbild_groesse(0, 1920, 1080), QSize(0, 0));
}

TEST(Monitore, FormularAufDenHauptmonitorZentrieren)
{
    const clsMonitors liste({haupt(), links()}, zweiDesktop, 1);
    QWidget fenster;
    fenster.resize(800, 600);
    EXPECT_FALSE(liste.CenterFormOnMonitor(fenster));
    EXPECT_EQ(fenster.pos(), QPoint(560, 220));

    // The reference window lies wholly on the secondary, so the form moves there; without a
    // reference it went to the primary.
    QWidget referenz;
    referenz.setGeometry(-1500, 100, 300, 200);
    liste.CenterFormOnMonitor(fenster, &referenz);
    EXPECT_EQ(fenster.pos(), QPoint(-1920 + 560, 240));
}

TEST(Monitorauswahl, OkErstNachWahlUndAbbrechenGibtNull)
{
    clsMonitors liste({haupt(), links()}, zweiDesktop, 1);
    forms::ScriptedDialogs dialoge;

    bool okAnfangsGesperrt = false;
    QStringList beschriftungen;
    int linkerRand = 0;
    int rechterRand = 0;
    // Runs while ShowMonitorDialog is modal. The dialog's state is copied into the outer variables
    // here and compared after the call. The cast to a reference throws if another form opens.
    forms::ModalHookGuard wahl([&](forms::Form &form) {
        auto &dialog = dynamic_cast<frmMonitor &>(form);
        okAnfangsGesperrt = !dialog.cmdAction(0)->isEnabled();
        beschriftungen << dialog.cmdMonitor(0)->text() << dialog.cmdMonitor(1)->text();
        linkerRand = dialog.cmdMonitor(0)->x();
        rechterRand = dialog.cmdMonitor(1)->x();
        EXPECT_EQ(dialog.windowTitle(), "Virtual Desktop");
        EXPECT_EQ(dialog.lblPrompt->text(), "Choose a monitor");
        EXPECT_EQ(dialog.picDesktop->size(), QSize(480, 288));
        dialog.cmdMonitor(1)->click();
        EXPECT_TRUE(dialog.cmdMonitor(1)->font().bold());
        EXPECT_FALSE(dialog.cmdMonitor(0)->font().bold());
        dialog.cmdAction(0)->click();
    });
    // The result is the position in the ordered list, counted from 1, not the handle: the second
    // button stands for the primary, whose handle is 1, yet 2 is returned.
    EXPECT_EQ(liste.ShowMonitorDialog(QStringLiteral("Choose a monitor"),
                                      QStringLiteral("Virtual Desktop")),
              2);
    EXPECT_TRUE(okAnfangsGesperrt);
    EXPECT_EQ(beschriftungen,
              QStringList({QStringLiteral("Monitor 1"), QStringLiteral("Monitor 2")}));
    EXPECT_EQ(linkerRand, 0) << "the left monitor is listed first, at the picture's left";
    // The primary begins 1920 px into the 3840 px desktop, which is 240 px in the 480 px picture.
    EXPECT_EQ(rechterRand, 240);

    // A monitor is chosen before cancelling, so the 0 comes from the cancel button and not from a
    // missing choice.
    forms::ModalHookGuard abbrechen([](forms::Form &form) {
        auto &dialog = dynamic_cast<frmMonitor &>(form);
        dialog.cmdMonitor(0)->click();
        dialog.cmdAction(1)->click();
    });
    EXPECT_EQ(liste.ShowMonitorDialog(QStringLiteral("p"), QStringLiteral("c")), 0);
}

TEST(MonitorMulti, InfoTextZeigtDenMonitorDesFensters)
{
    QScreen *bildschirm = QGuiApplication::primaryScreen();
    ASSERT_NE(bildschirm, nullptr);
    const QRect g = bildschirm->geometry();
    QWidget fenster;
    // Placed 10 px inside the primary screen, so its top left corner lies there whatever that
    // screen's origin is.
    fenster.setGeometry(g.x() + 10, g.y() + 10, 200, 100);

    forms::ScriptedDialogs dialoge;
    // The expected box has to be registered before the call that shows it. Right and Bottom are
    // again origin plus size, not QRect's inclusive edges.
    dialoge.expectMessage(QStringLiteral("Monitor Nummer: 1\nLeft: %1\nTop: %2\nRight: %3\nBottom: "
                                         "%4\nWidth: %5\nHeight: %6")
                              .arg(g.left())
                              .arg(g.top())
                              .arg(g.left() + g.width())
                              .arg(g.top() + g.height())
                              .arg(g.width())
                              .arg(g.height()));
    EXPECT_EQ(monitor_multi::monitor_info_text(fenster), 1);
    EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbInformation);
    // monitor_info_text also leaves the monitor it found in the shared Monitor_aktuell, so this
    // check depends on the call above.
    EXPECT_EQ(monitor_multi::Monitor_aktuell.Width, g.width());
    EXPECT_EQ(monitor_multi::anzahl_monitore(), QGuiApplication::screens().size());
}

} // namespace
