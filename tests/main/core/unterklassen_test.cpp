#include "main/core/unterklassen.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace {

// One turn of the wheel as the window system delivers it: to the widget under the mouse,
// spontaneous, handed on to the parents while unused.
void radDrehen(QWidget *unterDerMaus, int delta)
{
    const QPointF innen(5, 5);
    QWheelEvent rad(innen, unterDerMaus->mapToGlobal(innen), QPoint(), QPoint(0, delta),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent would clear the mark; the window system's path goes through notify.
    QSpontaneKeyEvent::setSpontaneous(&rad);
    qApp->notify(unterDerMaus, &rad);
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

} // namespace
