#pragma once

// Windows with VB's life cycle. A window class derives from Form, builds its controls in its
// constructor (member pointers named like the controls, with the same objectName) and puts its
// start-up code into Form_Load. Forms live on the heap: Unload destroys them (deleteLater).

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <type_traits>
#include <typeindex>

class QEventLoop;
class QKeyEvent;
class QMdiSubWindow;

namespace forms {

// Why a form is being unloaded, with VB's numbers.
enum UnloadMode : int {
    vbFormControlMenu = 0, // the user closed the window
    vbFormCode = 1, // Unload in code
    vbAppWindows = 2,
    vbAppTaskManager = 3,
    vbFormMDIForm = 4, // the MDI main window is closing
    vbFormOwner = 5,
};

enum ShowMode : int { vbModeless = 0, vbModal = 1 };

class MdiHost;
class FormKeyFilter;

class Form : public QWidget
{
    Q_OBJECT

public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    // Runs Form_Load once; later calls do nothing.
    void Load();
    // Loads if needed, shows and activates. Modal: returns when the form is hidden or unloaded.
    void Show(ShowMode mode = vbModeless);
    void Hide();
    // QueryUnload (may refuse), Unload (may refuse), then the form is gone. False when refused.
    bool Unload(UnloadMode mode = vbFormCode);

    bool isLoaded() const { return state_ == State::Loaded; }
    bool isUnloaded() const { return state_ == State::Unloaded; }
    bool isShownModal() const { return modalLoop_ != nullptr || modalShowing_; }
    // Visible on screen, in the MDI area or on its own.
    bool Visible() const;
    // A window of its own is placed on the screen before it comes up.
    void setVisible(bool visible) override;
    // The form's name as the error log and task lists use it: the class name.
    QString formName() const;

    // Non-modal forms become MDI children when a host is installed, unless switched off here
    // (in the constructor: the host takes its children in before Form_Load runs, so that
    // Form_Load sizes and centres them against the main window).
    void setMdiChild(bool on) { mdiChild_ = on; }
    bool mdiChild() const { return mdiChild_; }
    // The window the user sees: the MDI sub-window or the form itself.
    QWidget *container() const;

    // VB's KeyPreview: when set, Form_KeyDown, Form_KeyPress and Form_KeyUp see every key of
    // the form's controls before the focused control does.
    bool KeyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }

    // While the program waits for its database (waitpainting.h), before the form is painted
    // again: what the form shows that moves by itself, a clock, is brought up to date. Never
    // touches a database.
    virtual void whileWaiting() { }

protected:
    virtual void Form_Load() { }
    virtual void Form_Activate() { }
    virtual void Form_QueryUnload(bool &cancel, UnloadMode unloadMode)
    {
        Q_UNUSED(cancel);
        Q_UNUSED(unloadMode);
    }
    virtual void Form_Unload(bool &cancel) { Q_UNUSED(cancel); }
    // The form's keys, with VB's codes (keys.h): raised while the form itself has the focus (no
    // control on it can take the focus), and with KeyPreview for the keys of its controls too.
    // Setting KeyCode (KeyAscii) to 0 swallows the key: the focused control never gets it.
    virtual void Form_KeyDown(int &KeyCode, int Shift)
    {
        Q_UNUSED(KeyCode);
        Q_UNUSED(Shift);
    }
    virtual void Form_KeyPress(int &KeyAscii) { Q_UNUSED(KeyAscii); }
    virtual void Form_KeyUp(int &KeyCode, int Shift)
    {
        Q_UNUSED(KeyCode);
        Q_UNUSED(Shift);
    }
    // Forms unloaded together with this one (the MDI children of a main window).
    virtual QList<Form *> childForms() const { return {}; }

    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class MdiHost;
    friend class FormKeyFilter;
    enum class State { Created, Loaded, Unloaded };

    void activate();
    bool queryUnload(UnloadMode mode);
    bool finishUnload();
    void showModal();
    // Becomes an MDI child of the installed host when it is one.
    void joinHost();
    void leaveHost();
    // Code may size or move the form or its sub-window while it is hidden; the other follows.
    void fitContainer();
    // Raises the form's key events for a key on its way to a control; true when swallowed.
    bool raiseKeys(const QKeyEvent &event);

    State state_ = State::Created;
    bool mdiChild_ = true;
    bool unloading_ = false;
    bool modalShowing_ = false;
    bool inFormLoad_ = false;
    bool keyPreview_ = false;
    QPointer<QMdiSubWindow> subWindow_;
    // The form's place and size when its sub-window was last fitted to it.
    QPoint fittedPos_;
    QSize fittedSize_;
    QPoint ownPos_; // where the form stood before it joined the host
    QEventLoop *modalLoop_ = nullptr;
};

// VB's Forms collection: every loaded form, in load order.
QList<Form *> loadedForms();
// Screen.ActiveForm as far as the kit tracks it (the last form activated).
Form *activeForm();

// Runs whenever a form is shown modally, after Form_Activate. Tests fill the form, click and
// close it here; a form still open afterwards is a test failure and gets hidden.
using ModalHook = std::function<void(Form &)>;
ModalHook setModalHook(ModalHook hook);

class ModalHookGuard
{
public:
    explicit ModalHookGuard(ModalHook hook);
    ~ModalHookGuard();
    ModalHookGuard(const ModalHookGuard &) = delete;
    ModalHookGuard &operator=(const ModalHookGuard &) = delete;

private:
    ModalHook previous_;
};

namespace detail {
Form *findInstance(std::type_index type);
void registerInstance(std::type_index type, Form *form);
} // namespace detail

// The default instance of T: created and loaded on first touch, the same object until it is
// unloaded; the next touch after that makes a fresh one.
template<class T> T *instance()
{
    static_assert(std::is_base_of_v<Form, T>);
    if (Form *existing = detail::findInstance(typeid(T)))
        return static_cast<T *>(existing);
    auto *form = new T();
    detail::registerInstance(typeid(T), form);
    form->Load();
    return form;
}

// True while T's default instance is loaded; does not load it.
template<class T> bool isInstanceLoaded()
{
    return detail::findInstance(typeid(T)) != nullptr;
}

} // namespace forms
