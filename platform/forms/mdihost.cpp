#include "platform/forms/mdihost.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>

namespace forms {

namespace {

QPointer<MdiHost> installedHost;

} // namespace

// Sizes and places the sub-window when code sizes or moves the form inside it, and shows the
// icon code gives the form (the title follows by itself).
class MdiHost::FormFollower : public QObject
{
public:
    FormFollower(MdiHost *host, Form *form, QMdiSubWindow *window)
        : QObject(window)
        , host_(host)
        , form_(form)
        , window_(window)
    {
        form->installEventFilter(this);
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window_) {
            // A window closed or hidden leaves no window inside active: once that is done, the
            // one left in front becomes the active one, so keys and scans reach it.
            if (event->type() == QEvent::Hide && host_)
                QTimer::singleShot(0, host_.data(), [host = host_] {
                    if (host)
                        host->activateFront();
                });
            return false;
        }
        if (watched != form_ || form_->subWindow_ != window_)
            return false;
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move:
            form_->fitContainer();
            break;
        case QEvent::WindowIconChange:
            // Setting the sub-window's icon notifies the form again: only a new icon is passed.
            if (form_->windowIcon().cacheKey() != window_->windowIcon().cacheKey())
                window_->setWindowIcon(form_->windowIcon());
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<MdiHost> host_;
    QPointer<Form> form_;
    QMdiSubWindow *window_;
};

MdiHost::MdiHost(QWidget *parent)
    : Form(parent)
    , mainWindow_(new QMainWindow(this))
    , mdiArea_(new QMdiArea(mainWindow_))
{
    setMdiChild(false);
    // QMainWindow always makes itself a window; here it is embedded in the form.
    mainWindow_->setWindowFlags(Qt::Widget);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mainWindow_);
    mainWindow_->setCentralWidget(mdiArea_);
    // A module window taller or wider than the area (a small screen, the default size) stays
    // reachable: its buttons at the bottom are scrolled to, not cut off.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow *window) {
        // A form showing itself in Form_Load is activated after its Load, by Show.
        auto *form = window ? qobject_cast<Form *>(window->widget()) : nullptr;
        if (form && !form->inFormLoad_)
            form->activate();
    });
    if (!installedHost)
        installedHost = this;
}

MdiHost::~MdiHost() = default;

void MdiHost::activateFront()
{
    // Only while the main window itself is the active one: a dialog or another program in front
    // keeps its focus.
    // The area may still hold a hidden window as its active one.
    const QMdiSubWindow *active = mdiArea_->activeSubWindow();
    if ((active && active->isVisible()) || !mainWindow_->isActiveWindow()
        || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    const QList<QMdiSubWindow *> order = mdiArea_->subWindowList(QMdiArea::StackingOrder);
    for (auto it = order.crbegin(); it != order.crend(); ++it) {
        QMdiSubWindow *window = *it;
        if (window->isVisible() && !window->isMinimized() && window->widget()) {
            mdiArea_->setActiveSubWindow(window);
            return;
        }
    }
}

QList<Form *> MdiHost::childForms() const
{
    QList<Form *> children;
    for (QMdiSubWindow *window : mdiArea_->subWindowList()) {
        if (auto *form = qobject_cast<Form *>(window->widget()); form && form->isLoaded())
            children << form;
    }
    return children;
}

QMdiSubWindow *MdiHost::adopt(Form *form)
{
    // Loading an MDI child shows the main window (VB does the same), so the MDI area has its
    // real size when the child's Form_Load measures it.
    if (isLoaded() && !isVisible())
        show();
    // Forms place their controls absolutely and so have no size hint: the sub-window takes the
    // size and place the form was given, or it would open as a bare title bar. A borderless form
    // (the tile menu) stays borderless inside the main window.
    const QRect wanted = form->geometry();
    QMdiSubWindow *window =
        mdiArea_->addSubWindow(form, form->windowFlags() & Qt::FramelessWindowHint);
    // The form decides when it is destroyed (Unload), not the sub-window's close.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // Inside the area the layout no longer bounds the sub-window: it keeps the form's minimum
    // itself, so that code or a stored placement never cuts the form's lowest rows.
    window->setMinimumSize(form->minimumSize().grownBy(window->contentsMargins()));
    if (!wanted.size().isEmpty()) {
        window->resize(wanted.size().grownBy(window->contentsMargins()));
        form->setGeometry(window->contentsRect());
    }
    window->move(wanted.topLeft());
    form->ownPos_ = wanted.topLeft();
    form->fittedPos_ = form->pos();
    form->fittedSize_ = form->size();
    new FormFollower(this, form, window);
    return window;
}

MdiHost *mdiHost()
{
    return installedHost;
}

void setMdiHost(MdiHost *host)
{
    installedHost = host;
}

} // namespace forms
