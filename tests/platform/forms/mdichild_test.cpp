#include "platform/forms/forms.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/platform/forms/formstest.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <functional>
#include <gtest/gtest.h>

namespace mdichild_test {

QStringList eventLog;

class Start_Form : public forms::MdiHost
{
    Q_OBJECT
};

// Centres itself against the MDI area in Form_Load, as the error-log viewer does.
class fehlerprot : public forms::Form
{
    Q_OBJECT

public:
    fehlerprot() { resize(600, 400); }

protected:
    void Form_Load() override
    {
        eventLog << QStringLiteral("Load");
        if (QWidget *area = container()->parentWidget())
            container()->move((area->width() - container()->width()) / 2,
                              (area->height() - container()->height()) / 2);
    }
    void Form_Activate() override { eventLog << QStringLiteral("Activate"); }
};

// Sizes itself in Form_Load, then centres by its own width, as the first-steps dialog does.
class erste_hinweise : public forms::Form
{
    Q_OBJECT

protected:
    void Form_Load() override
    {
        resize(500, 300);
        if (QWidget *area = container()->parentWidget())
            container()->move((area->width() - width()) / 2, (area->height() - height()) / 2);
    }
};

// Borderless, shows itself in Form_Load and fills the MDI area, as the tile menu does.
class Hauptmenu : public forms::Form
{
    Q_OBJECT

public:
    Hauptmenu() { setWindowFlags(Qt::FramelessWindowHint); }

protected:
    void Form_Load() override
    {
        eventLog << QStringLiteral("Load");
        show();
        if (QWidget *area = container()->parentWidget())
            container()->resize(area->width() - 12, area->height() - 90);
        eventLog << QStringLiteral("Load end");
    }
    void Form_Activate() override { eventLog << QStringLiteral("Activate"); }
};

class Rechner : public forms::Form
{
    Q_OBJECT
};

// Records every window (top level) that is shown.
class ShownWindows : public QObject
{
public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }

    QStringList names;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && widget && widget->isWindow())
            names << QString::fromLatin1(widget->metaObject()->className());
        return false;
    }
};

class MdiChild : public testing::Test
{
protected:
    void SetUp() override
    {
        eventLog.clear();
        host = new Start_Form;
        host->resize(1200, 900);
    }
    void TearDown() override { formstest::destroyAllForms(); }

    QWidget *area() const { return host->mdiArea()->viewport(); }
    static QPoint centre(const QRect &r) { return r.center(); }

    Start_Form *host = nullptr;
};

// Loading a child shows the main window first (VB does the same), so Form_Load measures the
// real MDI area; the child is never shown as a window of its own.
TEST_F(MdiChild, AFormCentredInItsLoadEndsCentredInTheMainWindow)
{
    ShownWindows shown;
    host->Load(); // loaded, not yet shown
    auto *f = forms::instance<fehlerprot>();
    f->Show();

    ASSERT_NE(f->container(), f);
    EXPECT_TRUE(f->Visible());
    EXPECT_EQ(f->size(), QSize(600, 400));
    const QPoint mitte = centre(QRect(QPoint(), area()->size()));
    EXPECT_LE((centre(f->container()->geometry()) - mitte).manhattanLength(), 2)
        << f->container()->geometry().x() << "," << f->container()->geometry().y();
    EXPECT_EQ(shown.names.join(u',').toStdString(), "mdichild_test::Start_Form");
    EXPECT_EQ(eventLog.join(u',').toStdString(), "Load,Activate");
}

TEST_F(MdiChild, AFormSizedInItsLoadGetsAWindowOfThatSize)
{
    host->Show();
    auto *f = forms::instance<erste_hinweise>();
    f->Show();

    auto *window = qobject_cast<QMdiSubWindow *>(f->container());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(f->size(), QSize(500, 300));
    EXPECT_EQ(window->size(), QSize(500, 300).grownBy(window->contentsMargins()));
    const QPoint mitte = centre(QRect(QPoint(), area()->size()));
    EXPECT_LE((centre(window->geometry()) - mitte).manhattanLength(),
              window->contentsMargins().top());

    // Sized again in code while shown: the window follows.
    f->resize(400, 200);
    EXPECT_EQ(window->size(), QSize(400, 200).grownBy(window->contentsMargins()));
}

TEST_F(MdiChild, ABorderlessFormShowingItselfInItsLoadStaysInsideTheMainWindow)
{
    host->Show();
    ShownWindows shown;
    auto *menu = forms::instance<Hauptmenu>();
    menu->Show();

    auto *window = qobject_cast<QMdiSubWindow *>(menu->container());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(menu->Visible());
    EXPECT_EQ(window->size(), area()->size() - QSize(12, 90));
    EXPECT_EQ(menu->size(), window->size()) << "no frame around a borderless form";
    EXPECT_TRUE(shown.names.isEmpty()) << shown.names.join(u',').toStdString();
    EXPECT_EQ(eventLog.join(u',').toStdString(), "Load,Load end,Activate");
}

// A form loaded as an MDI child and then shown modally leaves the MDI area.
TEST_F(MdiChild, AModalShowTakesTheFormOutOfTheMdiArea)
{
    host->Show();
    auto *rechner = forms::instance<Rechner>();
    ASSERT_NE(rechner->container(), rechner);
    bool windowOfItsOwn = false;
    forms::ModalHookGuard hook([&](forms::Form &form) {
        windowOfItsOwn = form.isWindow() && form.container() == &form && form.isVisible();
        form.Hide();
    });
    rechner->Show(forms::vbModal);

    EXPECT_TRUE(windowOfItsOwn);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(host->mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(rechner->isLoaded());
}

TEST_F(MdiChild, TheIconSetAfterLoadIsTheWindowsIcon)
{
    host->Show();
    auto *rechner = forms::instance<Rechner>();
    QPixmap bild(16, 16);
    bild.fill(Qt::red);
    const QIcon icon(bild);
    rechner->setWindowIcon(icon);
    rechner->Show();
    EXPECT_EQ(rechner->container()->windowIcon().cacheKey(), icon.cacheKey());
}

// The sub-window follows the form only when code sizes the form: what the user does with the
// window stays, and the form follows the window.
TEST_F(MdiChild, TheUsersSizeAndStateOfTheWindowStay)
{
    host->Show();
    auto *rechner = forms::instance<Rechner>();
    rechner->resize(300, 200);
    rechner->Show();
    auto *window = qobject_cast<QMdiSubWindow *>(rechner->container());
    ASSERT_NE(window, nullptr);
    window->move(50, 60);
    const QRect normal = window->geometry();
    using Zustand = std::function<void(QMdiSubWindow *)>;
    for (const Zustand &zustand :
         {Zustand(&QMdiSubWindow::showMinimized), Zustand(&QMdiSubWindow::showMaximized),
          Zustand(&QMdiSubWindow::showShaded)}) {
        zustand(window);
        window->showNormal();
        EXPECT_EQ(window->geometry(), normal);
        EXPECT_EQ(rechner->size(), QSize(300, 200));
    }
    window->resize(500, 400);
    EXPECT_EQ(window->size(), QSize(500, 400));
    EXPECT_EQ(rechner->size().grownBy(window->contentsMargins()), QSize(500, 400));
}

// A window larger than the MDI area (the employee window at its default size) can be scrolled
// to its last row of buttons.
TEST_F(MdiChild, AWindowLargerThanTheAreaCanBeScrolledToItsBottom)
{
    host->Show();
    auto *rechner = forms::instance<Rechner>();
    rechner->resize(area()->width() + 200, area()->height() + 300);
    rechner->Show();
    QCoreApplication::processEvents();
    auto *window = qobject_cast<QMdiSubWindow *>(rechner->container());
    ASSERT_NE(window, nullptr);
    window->move(0, 0);
    QCoreApplication::processEvents();

    QScrollBar *senkrecht = host->mdiArea()->verticalScrollBar();
    QScrollBar *waagerecht = host->mdiArea()->horizontalScrollBar();
    ASSERT_TRUE(senkrecht->isVisible());
    ASSERT_TRUE(waagerecht->isVisible());
    senkrecht->setValue(senkrecht->maximum());
    waagerecht->setValue(waagerecht->maximum());
    QCoreApplication::processEvents();
    EXPECT_LE(window->geometry().bottom(), area()->height() - 1);
    EXPECT_LE(window->geometry().right(), area()->width() - 1);
    EXPECT_GE(window->geometry().bottom(), area()->height() - 2) << "scrolled to its bottom";
}

} // namespace mdichild_test

#include "mdichild_test.moc"
