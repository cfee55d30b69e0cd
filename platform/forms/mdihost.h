#pragma once

// The main window: a form holding a QMainWindow (menus, tool and status bars) whose centre is an
// MDI area. While a host exists, non-modal module forms open as its MDI children. Unloading the
// host asks every child first; one refusal keeps everything open.

#include "platform/forms/form.h"

class QMainWindow;
class QMdiArea;

namespace forms {

class MdiHost : public Form
{
    Q_OBJECT

public:
    // Installs itself as the host when none is installed.
    explicit MdiHost(QWidget *parent = nullptr);
    ~MdiHost() override;

    QMainWindow *mainWindow() const { return mainWindow_; }
    QMdiArea *mdiArea() const { return mdiArea_; }

protected:
    QList<Form *> childForms() const override;

private:
    friend class Form;
    class FormFollower;
    QMdiSubWindow *adopt(Form *form);
    // No window inside is active although the main window is: the front one becomes active.
    void activateFront();

    QMainWindow *mainWindow_;
    QMdiArea *mdiArea_;
};

// The installed host, or nullptr.
MdiHost *mdiHost();
void setMdiHost(MdiHost *host);

} // namespace forms
