/*
 * The property page and the context menu of the progress bar are operated like a user would, and
 * the bar is read afterwards to see what was written. Menu and dialogs run their own event loops
 * and block the right click. The answers are therefore queued as timers before the click, run
 * inside those loops, and leave what they saw in local variables that are checked once the click
 * has returned.
 */
#include "controls/progressbar/PropertyPage1.h"
#include "controls/progressbar/QXprogressBar.h"
#include "controls/progressbar/frmAbout.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs antwort on the pop-up menu or modal window of type T as soon as it is open. Nothing is
// left waiting once wache, the test's own object, is gone.
template<class T>
void sobaldOffen(QObject *wache, std::function<void(T *)> antwort, int versuche = 200)
{
    // The timer fires when an event loop next runs, which is the one of the opened menu or dialog.
    // Each miss queues another attempt with one try fewer, so the default of 200 allows 201 looks
    // before the test fails.
    QTimer::singleShot(0, wache, [wache, antwort, versuche] {
        QWidget *offen = QApplication::activePopupWidget();
        if (!offen)
            offen = QApplication::activeModalWidget();
        // While the page is awaited the menu may still be the open window. The cast then gives
        // null and the search goes on.
        if (auto *fenster = qobject_cast<T *>(offen))
            antwort(fenster);
        else if (versuche > 0)
            sobaldOffen<T>(wache, antwort, versuche - 1);
        else
            ADD_FAILURE() << "the window never opened";
    });
}

// Chooses an entry of an open menu as the user does, so the menu's exec returns it.
void waehlen(QMenu *menu, const QString &eintrag)
{
    for (QAction *action : menu->actions())
        if (action->text() == eintrag) {
            // Return triggers the active entry, so the entry has to be made active first.
            menu->setActiveAction(action);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(menu, &enter);
            return;
        }
    ADD_FAILURE() << "no entry " << eintrag.toStdString();
    // Without closing, the menu's event loop would keep the test waiting for good.
    menu->close();
}

void rechtsKlick(QWidget *bar)
{
    // The event carries the same point in the bar's and in screen coordinates. sendEvent returns
    // only after the handler is done, so menu and dialog are closed by then.
    QContextMenuEvent klick(QContextMenuEvent::Mouse, QPoint(5, 5), bar->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(bar, &klick);
}

class Eigenschaftsfenster : public testing::Test
{
protected:
    Eigenschaftsfenster()
    {
        // Loading comes first so that it cannot overwrite the value and styling set next. Both
        // differ from what an empty map gives, which makes them recognisable on the page.
        bar->ReadProperties({});
        bar->setValue(30);
        bar->setStyling(QXprogressBar::User);
    }

    // Held by pointer so that a test can destroy the bar while a page still refers to it.
    std::unique_ptr<QXprogressBar> bar = std::make_unique<QXprogressBar>();
    // Declared after bar and so destroyed before it, which cancels waiting timers while the bar
    // still exists.
    QObject wache;
};

TEST_F(Eigenschaftsfenster, ZeigtDieSeiteUndUebernimmtAenderungen)
{
    PropertyPage1 seite;
    EXPECT_EQ(seite.tabs->tabText(0), QStringLiteral("Main Settings"));
    EXPECT_EQ(seite.Combo1->count(), 5);
    EXPECT_EQ(seite.Combo1->currentIndex(), -1);
    EXPECT_FALSE(seite.cmdUebernehmen->isEnabled());

    seite.SelectionChanged({bar.get()});
    EXPECT_EQ(seite.txtValue->text(), QStringLiteral("30"));
    EXPECT_EQ(seite.txtmax->text(), QStringLiteral("100"));
    EXPECT_EQ(seite.Combo1->currentText(), QStringLiteral("4 - User"));
    EXPECT_EQ(seite.Combo2->currentText(), QStringLiteral("0 - Horizontal"));
    EXPECT_EQ(seite.chkPercentage->checkState(), Qt::Checked);
    EXPECT_EQ(seite.chkEnabled->checkState(), Qt::Checked);
    // Filling the fields counts as a change, so Apply is enabled before the user edits anything.
    // The flag is meaningful for edits only after Apply has cleared it.
    EXPECT_TRUE(seite.Changed()) << "loading changed the empty fields";
    EXPECT_TRUE(seite.cmdUebernehmen->isEnabled());

    seite.Combo1->setCurrentIndex(seite.Combo1->findText(QStringLiteral("5 - Picture")));
    seite.cmdUebernehmen->click();
    EXPECT_EQ(bar->Styling(), QXprogressBar::Picture);
    EXPECT_FALSE(seite.Changed());
    EXPECT_FALSE(seite.cmdUebernehmen->isEnabled());

    seite.txtValue->setText(QStringLiteral("45"));
    EXPECT_TRUE(seite.Changed());
    // Cancel writes nothing but leaves the typed 45 in the field, which is why the OK below still
    // writes it.
    seite.cmdAbbrechen->click();
    EXPECT_EQ(bar->Value(), 30) << "cancelled";
    seite.cmdOK->click();
    EXPECT_EQ(bar->Value(), 45);
}

TEST_F(Eigenschaftsfenster, EinVerschwundenerBalkenWirdNichtBeschrieben)
{
    QXprogressBar zweiter;
    zweiter.ReadProperties({});
    PropertyPage1 seite;
    seite.SelectionChanged({bar.get(), &zweiter});
    seite.txtValue->setText(QStringLiteral("80"));
    bar.reset(); // its window closed while the page was open
    // With the first bar gone, OK must write nowhere: not through the old pointer and not to the
    // second bar, whose value stays 0.
    seite.cmdOK->click();
    EXPECT_EQ(zweiter.Value(), 0) << "only the first of the selection is ever written";
}

TEST_F(Eigenschaftsfenster, KontextmenueAuchFuerDenAbgeschaltetenBalken)
{
    // The menu has to open on a disabled bar too, since the page reached through it is used here
    // to enable the bar again.
    bar->setEnabled(false);
    QString geladen;
    sobaldOffen<QMenu>(&wache, [&](QMenu *menu) {
        // Queued before the entry is chosen, because choosing it opens the page, which then blocks
        // until OK closes it.
        sobaldOffen<PropertyPage1>(&wache, [&](PropertyPage1 *seite) {
            geladen = seite->txtValue->text();
            seite->chkEnabled->setChecked(true);
            seite->cmdOK->click();
        });
        waehlen(menu, QStringLiteral("Eigenschaften…"));
    });
    rechtsKlick(bar.get());
    // If the page never opened, geladen is still empty and this fails as well.
    EXPECT_EQ(geladen, QStringLiteral("30"));
    EXPECT_TRUE(bar->Enabled());
}

TEST_F(Eigenschaftsfenster, KontextmenueZeigtDieInfo)
{
    QString version;
    sobaldOffen<QMenu>(&wache, [&](QMenu *menu) {
        sobaldOffen<frmAbout>(&wache, [&](frmAbout *about) {
            version = about->lblVersion->text();
            // Closes the dialog, so that the right click below can return.
            about->Command1->click();
        });
        waehlen(menu, QStringLiteral("Info…"));
    });
    rechtsKlick(bar.get());
    EXPECT_EQ(version, QStringLiteral("Version: 1.0.0"));
}

} // namespace
