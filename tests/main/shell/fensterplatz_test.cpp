#include "platform/forms/mdihost.h"
#include "tests/main/shell/programmfenster_test.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

bool bedienbar(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
        || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w)
        || qobject_cast<const QAbstractItemView *>(w);
}

// A control inside a scrolling view (a grid's editor, a list's row) is the view's business.
bool in_eigener_ansicht(const QWidget *w, const QWidget *form)
{
    for (const QWidget *p = w->parentWidget(); p && p != form; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(p) || qobject_cast<const QComboBox *>(p)
            || qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QTabBar *>(p))
            return true;
    }
    return false;
}

// The controls of the form's current view that the user cannot bring into sight: cut by the
// box they lie in (a page, a frame, the form), or beyond what the main window's area scrolls to.
QStringList unerreichbar(forms::Form *f, const QString &name)
{
    QStringList befunde;
    QMdiArea *area = forms::mdiHost()->mdiArea();
    QWidget *sicht = area->viewport();
    QScrollBar *senkrecht = area->verticalScrollBar();
    QScrollBar *waagrecht = area->horizontalScrollBar();
    const auto ort = [&](const QWidget *w) {
        return QRect(w->mapTo(sicht, QPoint(0, 0)), w->size());
    };
    for (QWidget *w : f->findChildren<QWidget *>()) {
        if (!bedienbar(w) || !w->isVisibleTo(f) || w->size().isEmpty() || in_eigener_ansicht(w, f))
            continue;
        const QString was = QStringLiteral("%1.%2").arg(name, w->objectName());
        for (const QWidget *p = w; p != f; p = p->parentWidget()) {
            const QWidget *box = p->parentWidget();
            if (!box->rect().contains(p->geometry())) {
                befunde << QStringLiteral("%1: cut by %2").arg(was, box->objectName());
                break;
            }
        }
        senkrecht->setValue(senkrecht->maximum());
        waagrecht->setValue(waagrecht->maximum());
        const QRect spaet = ort(w);
        senkrecht->setValue(senkrecht->minimum());
        waagrecht->setValue(waagrecht->minimum());
        const QRect frueh = ort(w);
        if (spaet.bottom() > sicht->rect().bottom() || spaet.right() > sicht->rect().right()
            || frueh.top() < 0 || frueh.left() < 0)
            befunde << QStringLiteral("%1: out of reach").arg(was);
    }
    return befunde;
}

class Fensterplatz : public ProgrammFenster
{
};

// At the main window's default size, every control of every registered window, each tab page
// of it, lies within its box and can be scrolled into the main window's area.
TEST_F(Fensterplatz, JedesSteuerelementIstImHauptfensterErreichbar)
{
    forms::ModalHookGuard hook([](forms::Form &f) { f.Hide(); });
    Start_Form *haupt = starten();
    ASSERT_TRUE(dialoge.verify());
    ASSERT_FALSE(haupt->isMaximized());

    QStringList fehler;
    for (const QString &name : shell::registrierte_modulfenster()) {
        SCOPED_TRACE(name.toStdString());
        vorbereiten(name);
        forms::Form *f = shell::modulfenster_laden(name);
        ASSERT_NE(f, nullptr);
        f->Show();
        QCoreApplication::processEvents();
        if (!f->isLoaded() || !f->container()->isVisible()
            || !f->container()->inherits("QMdiSubWindow")) {
            module_schliessen();
            continue;
        }
        // Every tab page in turn.
        QList<QTabWidget *> reiter = f->findChildren<QTabWidget *>();
        fehler << unerreichbar(f, name);
        for (QTabWidget *t : reiter) {
            if (!t->isVisibleTo(f))
                continue;
            const int vorher = t->currentIndex();
            for (int i = 0; i < t->count(); ++i) {
                if (i == vorher || !t->isTabEnabled(i))
                    continue;
                // Only the page is shown: what a page change does is not the point here.
                const QSignalBlocker still(t);
                t->setCurrentIndex(i);
                QCoreApplication::processEvents();
                fehler << unerreichbar(f, QStringLiteral("%1[%2]").arg(name, t->tabText(i)));
            }
        }
        module_schliessen();
    }
    fehler.removeDuplicates();
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " Befunde:\n"
                                  << fehler.join(u'\n').toStdString();
}

} // namespace
