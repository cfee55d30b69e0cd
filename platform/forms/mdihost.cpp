#include "platform/forms/mdihost.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace forms {

namespace {

QPointer<MdiHost> installedHost;

} // namespace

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
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow *window) {
        if (auto *form = window ? qobject_cast<Form *>(window->widget()) : nullptr)
            form->activate();
    });
    if (!installedHost)
        installedHost = this;
}

MdiHost::~MdiHost() = default;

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
    // Forms place their controls absolutely and so have no size hint: the sub-window takes the
    // size and place the form was given, or it would open as a bare title bar.
    const QRect wanted = form->geometry();
    QMdiSubWindow *window = mdiArea_->addSubWindow(form);
    // The form decides when it is destroyed (Unload), not the sub-window's close.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    if (!wanted.size().isEmpty()) {
        window->resize(wanted.size().grownBy(window->contentsMargins()));
        window->move(wanted.topLeft());
    }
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
