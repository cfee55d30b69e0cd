#include "main/core/unterklassen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace {

// One turn of the wheel as the window system delivers it: to the widget under the mouse,
// spontaneous, handed on to the parents while unused.
void radDrehen(QWidget *unterDerMaus, QPoint winkel, Qt::ScrollPhase phase = Qt::NoScrollPhase)
{
    const QPointF innen(5, 5);
    QWheelEvent rad(innen, unterDerMaus->mapToGlobal(innen), QPoint(), winkel, Qt::NoButton,
                    Qt::NoModifier, phase, false);
    // sendEvent would clear the mark; the window system's path goes through notify.
    QSpontaneKeyEvent::setSpontaneous(&rad);
    qApp->notify(unterDerMaus, &rad);
}

void radDrehen(QWidget *unterDerMaus, int delta)
{
    radDrehen(unterDerMaus, QPoint(0, delta));
}

class Mausrad : public ::testing::Test
{
protected:
    Mausrad()
        : modell(200, 3)
    {
        fenster.resize(400, 300);
        feld->setGeometry(10, 10, 100, 20);
        raster->setGeometry(10, 40, 300, 200);
        raster->setModel(&modell);
        fenster.show();
        hook.Before = [this](MsgHook::Nachricht &n) {
            deltas << n.delta;
            empfaenger << n.empfaenger.data();
            if (verschlucken)
                n.uMsg = 0;
        };
    }

    QWidget fenster;
    QLineEdit *feld = new QLineEdit(&fenster);
    QTableView *raster = new QTableView(&fenster);
    QStandardItemModel modell;
    MsgHook hook;
    QList<int> deltas;
    QList<QWidget *> empfaenger;
    bool verschlucken = false;
};

TEST_F(Mausrad, JedeDrehungImFensterEinmalVorDemSteuerelement)
{
    hook.Hook(&fenster);
    radDrehen(feld, -120); // a line edit hands the wheel on to the window
    radDrehen(raster->viewport(), 120); // a grid passes it to its scroll bar
    radDrehen(&fenster, -240);
    EXPECT_EQ(deltas, QList<int>({-120, 120, -240}));
    EXPECT_EQ(empfaenger, QList<QWidget *>({feld, raster->viewport(), &fenster}));
}

TEST_F(Mausrad, VerschluckteDrehungErreichtDasRasterNicht)
{
    hook.Hook(&fenster);
    verschlucken = true;
    radDrehen(raster->viewport(), -120);
    EXPECT_EQ(raster->verticalScrollBar()->value(), 0);

    verschlucken = false;
    radDrehen(raster->viewport(), -120);
    EXPECT_GT(raster->verticalScrollBar()->value(), 0) << "unswallowed, the grid scrolls";
    EXPECT_EQ(deltas.size(), 2);
}

TEST_F(Mausrad, AndereFensterUndAufgehobeneHooksMeldenNichts)
{
    QWidget anderes;
    auto *fremd = new QLineEdit(&anderes);
    anderes.show();

    hook.Hook(&anderes);
    hook.Hook(&fenster); // replaces the first
    radDrehen(fremd, -120);
    EXPECT_TRUE(deltas.isEmpty());

    hook.Unhook();
    radDrehen(feld, -120);
    EXPECT_TRUE(deltas.isEmpty());
    EXPECT_FALSE(hook.isHooked());

    {
        MsgHook kurz;
        kurz.Before = [this](MsgHook::Nachricht &) {
            deltas << 1;
        };
        kurz.Hook(&fenster);
    }
    radDrehen(feld, -120);
    EXPECT_TRUE(deltas.isEmpty()) << "a hook that is gone sees nothing";
}

TEST_F(Mausrad, NurDasAufrechteRadIstEineDrehung)
{
    hook.Hook(&fenster);
    struct Fall
    {
        QPoint winkel;
        Qt::ScrollPhase phase;
        QList<int> gemeldet;
    };
    const Fall faelle[] = {
        {{120, 0}, Qt::NoScrollPhase, {}}, // tilt wheel: the handlers would read 0 as "away"
        {{0, 0}, Qt::ScrollBegin, {}}, // a touch pad starts scrolling
        {{0, 0}, Qt::ScrollEnd, {}},
        {{-30, 45}, Qt::ScrollUpdate, {45}}, // diagonal: the upright part counts
        {{0, -8}, Qt::ScrollUpdate, {-8}}, // a fine step of a touch pad
    };
    for (const Fall &fall : faelle) {
        deltas.clear();
        radDrehen(feld, fall.winkel, fall.phase);
        EXPECT_EQ(deltas, fall.gemeldet) << fall.winkel.x() << "," << fall.winkel.y();
    }
}

TEST_F(Mausrad, ZuruecksetzenEntferntJedenHookDesFensters)
{
    QWidget anderes;
    auto *fremd = new QLineEdit(&anderes);
    anderes.show();
    MsgHook zweiter;
    MsgHook nebenan;
    zweiter.Before = hook.Before;
    nebenan.Before = hook.Before;
    hook.Hook(&fenster);
    zweiter.Hook(&fenster);
    nebenan.Hook(&anderes);

    modSysMenu::fensterprozedur_zuruecksetzen(&fenster);
    radDrehen(feld, -120);
    EXPECT_TRUE(deltas.isEmpty()) << "the window is back to its own handling";
    EXPECT_FALSE(hook.isHooked());
    EXPECT_FALSE(zweiter.isHooked());
    radDrehen(fremd, 120);
    EXPECT_EQ(deltas, QList<int>({120})) << "another window keeps its hook";

    modSysMenu::fensterprozedur_zuruecksetzen(&fenster); // a second call
    modSysMenu::fensterprozedur_zuruecksetzen(nullptr);
    EXPECT_TRUE(nebenan.isHooked());

    hook.Hook(&fenster); // a window loaded again hooks anew
    radDrehen(feld, -120);
    EXPECT_EQ(deltas, QList<int>({120, -120}));
}

TEST(MausradFensterende, EinHookEndetMitSeinemFenster)
{
    auto *fenster = new QWidget;
    MsgHook hook;
    hook.Before = [](MsgHook::Nachricht &) {
    };
    hook.Hook(fenster);
    delete fenster;
    EXPECT_FALSE(hook.isHooked());

    QWidget anderes;
    MsgHook nebenan;
    nebenan.Hook(&anderes);
    // The window is gone: its old address is only compared, and matches no hook.
    modSysMenu::fensterprozedur_zuruecksetzen(fenster);
    EXPECT_TRUE(nebenan.isHooked());
}

TEST(MausradFensterende, HandlerDerDasFensterSchliesst)
{
    // The window owns the hook, as the list windows do, and the window is destroyed inside the
    // handler: the hook and the control under the mouse are gone when the handler returns.
    auto *fenster = new QWidget;
    auto *raster = new QTableView(fenster);
    QStandardItemModel modell(200, 3);
    raster->setModel(&modell);
    raster->setGeometry(0, 0, 300, 200);
    fenster->resize(400, 300);
    fenster->show();
    auto *hook = new MsgHook(fenster);
    QPointer<QWidget> beobachtet(fenster);
    int gesehen = 0;
    hook->Before = [&gesehen, fenster](MsgHook::Nachricht &) {
        ++gesehen;
        delete fenster;
    };
    hook->Hook(fenster);

    radDrehen(raster->viewport(), -120);
    EXPECT_EQ(gesehen, 1);
    EXPECT_TRUE(beobachtet.isNull());
}

} // namespace
