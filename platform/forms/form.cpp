#include "platform/forms/form.h"

#include "platform/forms/dialogs.h"
#include "platform/forms/errors.h"
#include "platform/forms/keys.h"
#include "platform/forms/mdihost.h"
#include "platform/forms/placement.h"
#include "platform/forms/startup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QEventLoop>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <unordered_map>
#include <vector>

namespace forms {

namespace {

// VB's global form state: the Forms collection, the default instances, the active form.
std::vector<QPointer<Form>> &loaded()
{
    static std::vector<QPointer<Form>> forms;
    return forms;
}

std::unordered_map<std::type_index, QPointer<Form>> &defaultInstances()
{
    static std::unordered_map<std::type_index, QPointer<Form>> instances;
    return instances;
}

QPointer<Form> currentActive;
ModalHook modalHook;

// A caption's text as VB shows it on a label without a focus partner: "&&" is one "&", a single
// "&" only marks the access key and is not drawn.
QString withoutAccessKeys(const QString &caption)
{
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption.at(i);
    }
    return shown;
}

// Labels drawn by Qt show "&" literally unless they have a buddy. A label the window gave a buddy
// keeps its access key (Qt then draws it as VB does); the others show their caption without the
// marks. Only the captions the window was built with count: text set later is data.
void showCaptionsAsVb(QWidget *form)
{
    for (QLabel *label : form->findChildren<QLabel *>()) {
        const QString caption = label->text();
        if (label->buddy() || !caption.contains(u'&'))
            continue;
        const Qt::TextFormat format = label->textFormat();
        if (format == Qt::RichText || format == Qt::MarkdownText
            || (format == Qt::AutoText && Qt::mightBeRichText(caption)))
            continue;
        label->setText(withoutAccessKeys(caption));
    }
}

void forget(Form *form)
{
    auto &forms = loaded();
    std::erase_if(forms, [form](const QPointer<Form> &f) { return f.isNull() || f == form; });
    std::erase_if(defaultInstances(), [form](const auto &entry) {
        return entry.second.isNull() || entry.second == form;
    });
    if (currentActive == form)
        currentActive = nullptr;
}

} // namespace

// Hands keys to the forms before their controls get them. Qt gives a key first to the focus
// widget (or, with none, to the active window) and then to its parents while nobody accepts it;
// the form must see it once, at that first step.
class FormKeyFilter : public QObject
{
public:
    using QObject::QObject;

    static void install()
    {
        static QPointer<FormKeyFilter> filter;
        if (!filter && qApp) {
            filter = new FormKeyFilter(qApp);
            qApp->installEventFilter(filter);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || !firstReceiver(widget))
            return false;
        bool own = false;
        Form *form = formOf(widget, own);
        if (!form || !form->isLoaded() || (!own && !form->keyPreview_))
            return false;
        return form->raiseKeys(*static_cast<QKeyEvent *>(event));
    }

private:
    static bool firstReceiver(const QWidget *widget)
    {
        const QWidget *focus = QApplication::focusWidget();
        return focus ? widget == focus : widget->isWindow();
    }

    // The innermost form around the widget; own when the key is the form's (its sub-window's).
    static Form *formOf(QWidget *widget, bool &own)
    {
        for (QWidget *w = widget; w; w = w->parentWidget()) {
            if (auto *form = qobject_cast<Form *>(w)) {
                own = w == widget;
                return form;
            }
            if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
                if (auto *form = qobject_cast<Form *>(sub->widget())) {
                    own = w == widget;
                    return form;
                }
            }
        }
        return nullptr;
    }
};

Form::Form(QWidget *parent)
    : QWidget(parent)
{
    FormKeyFilter::install();
}

bool Form::raiseKeys(const QKeyEvent &event)
{
    const KeyHandlers handlers {
        [this](int &code, int shift) { guarded(formName(), [&] { Form_KeyDown(code, shift); }); },
        [this](int &ascii) { guarded(formName(), [&] { Form_KeyPress(ascii); }); },
        [this](int &code, int shift) { guarded(formName(), [&] { Form_KeyUp(code, shift); }); },
    };
    return raiseKeyEvents(this, event, handlers);
}

Form::~Form()
{
    forget(this);
    if (modalLoop_)
        modalLoop_->quit();
}

QString Form::formName() const
{
    QString name = QString::fromLatin1(metaObject()->className());
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    return colons >= 0 ? name.mid(colons + 2) : name;
}

QWidget *Form::container() const
{
    if (subWindow_)
        return subWindow_;
    return const_cast<Form *>(this);
}

bool Form::Visible() const
{
    return container()->isVisible();
}

void Form::Load()
{
    if (state_ != State::Created)
        return;
    state_ = State::Loaded;
    loaded().push_back(this);
    // An MDI child lives in the main window before its Load event, as in VB: Form_Load may size
    // and centre it against the MDI area, and a Show inside Form_Load shows it there.
    joinHost();
    // Form_Load may read the date boxes' texts: they are German before it runs, not only once
    // they are first shown.
    for (QDateTimeEdit *edit : findChildren<QDateTimeEdit *>())
        useGermanDateFormat(edit);
    showCaptionsAsVb(this);
    QPointer<Form> self(this);
    inFormLoad_ = true;
    guarded(formName(), [this] { Form_Load(); });
    if (!self)
        return;
    inFormLoad_ = false;
    fitContainer();
}

void Form::joinHost()
{
    MdiHost *host = mdiHost();
    if (mdiChild_ && host && host != this && !host->isUnloaded() && !subWindow_ && isWindow())
        subWindow_ = host->adopt(this);
}

void Form::leaveHost()
{
    QMdiSubWindow *window = subWindow_;
    subWindow_ = nullptr;
    const QSize keep = size();
    window->setWidget(nullptr); // takes the form out: it is a window of its own again
    window->deleteLater();
    setGeometry(QRect(ownPos_, keep));
}

void Form::fitContainer()
{
    if (!subWindow_)
        return;
    const QRect inside = subWindow_->contentsRect();
    if (pos() != inside.topLeft()) {
        // Code moving the form moves its window in the MDI area, as VB's Move of an MDI child.
        if (pos() != fittedPos_)
            subWindow_->move(pos());
        move(inside.topLeft());
    }
    if (size() != inside.size()) {
        if (size() != fittedSize_ && !size().isEmpty())
            subWindow_->resize(size().grownBy(subWindow_->contentsMargins()));
        else
            resize(inside.size()); // the window was resized while hidden: the form follows
    }
    fittedPos_ = pos();
    fittedSize_ = size();
}

void Form::Show(ShowMode mode)
{
    if (state_ == State::Unloaded) {
        qWarning("%s: Show nach Unload", qUtf8Printable(formName()));
        return;
    }
    QPointer<Form> self(this);
    Load();
    if (!self || state_ != State::Loaded)
        return;
    if (mode == vbModal) {
        // A modal form is a window of its own, also one loaded as an MDI child.
        if (subWindow_)
            leaveHost();
        showModal();
        return;
    }
    joinHost(); // loaded before the host existed
    fitContainer();
    if (subWindow_) {
        if (!subWindow_->isVisible()) {
            // Its title bar stays inside the main window, also for a form centred there by
            // code that is larger than the area.
            const QRect area = subWindow_->mdiArea()->viewport()->rect();
            subWindow_->move(keepInside(subWindow_->geometry(), area));
        }
        subWindow_->show();
        subWindow_->mdiArea()->setActiveSubWindow(subWindow_);
        show();
    } else {
        show();
        raise();
    }
    activate();
}

void Form::showModal()
{
    checkEventLoop("modales Fenster");
    const NestedLoop nested;
    QPointer<Form> self(this);
    setWindowModality(Qt::ApplicationModal);
    modalShowing_ = true;
    container()->show();
    raise();
    activate();
    const auto finish = [&self] {
        if (self) {
            self->modalShowing_ = false;
            self->setWindowModality(Qt::NonModal);
        }
    };
    if (modalHook) {
        ModalHook hook = modalHook;
        hook(*this);
        if (self && self->isLoaded() && self->Visible()) {
            reportTestFailure(QStringLiteral("modal form %1 is still open after the modal hook")
                                  .arg(self->formName()));
            self->Hide();
        }
        finish();
        return;
    }
    if (!dialogs().canBlock()) {
        reportTestFailure(
            QStringLiteral("modal form %1 shown without a modal hook").arg(formName()));
        Hide();
        finish();
        return;
    }
    if (!Visible()) {
        finish();
        return;
    }
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (self)
        self->modalLoop_ = nullptr;
    finish();
}

void Form::setVisible(bool visible)
{
    // Every way a window of its own comes up (Show, show, setVisible in Form_Load) places it.
    if (visible && isWindow() && !isVisible())
        placeOnScreen(this);
    QWidget::setVisible(visible);
}

void Form::Hide()
{
    QPointer<Form> self(this);
    Load();
    if (!self)
        return;
    container()->hide();
    if (modalLoop_)
        modalLoop_->quit();
}

bool Form::queryUnload(UnloadMode mode)
{
    bool cancel = false;
    guarded(formName(), [&] { Form_QueryUnload(cancel, mode); });
    return !cancel;
}

bool Form::finishUnload()
{
    bool cancel = false;
    guarded(formName(), [&] { Form_Unload(cancel); });
    if (cancel)
        return false;
    state_ = State::Unloaded;
    forget(this);
    if (modalLoop_)
        modalLoop_->quit();
    container()->hide();
    container()->deleteLater();
    return true;
}

bool Form::Unload(UnloadMode mode)
{
    if (state_ == State::Unloaded || unloading_)
        return true;
    if (state_ == State::Created) {
        // Never loaded: nothing ran, so nothing is asked.
        state_ = State::Unloaded;
        forget(this);
        container()->deleteLater();
        return true;
    }
    QPointer<Form> self(this);
    unloading_ = true;
    const auto done = [&self](bool result) {
        if (self)
            self->unloading_ = false;
        return result;
    };
    if (!queryUnload(mode))
        return done(false);
    const QList<Form *> children = childForms();
    for (Form *child : children) {
        if (!child->queryUnload(vbFormMDIForm))
            return done(false);
    }
    for (Form *child : children) {
        if (!child->isLoaded())
            continue;
        child->unloading_ = true;
        const bool gone = child->finishUnload();
        child->unloading_ = false;
        if (!gone)
            return done(false);
    }
    return done(finishUnload());
}

void Form::activate()
{
    if (state_ != State::Loaded || currentActive == this)
        return;
    currentActive = this;
    guarded(formName(), [this] { Form_Activate(); });
}

void Form::closeEvent(QCloseEvent *event)
{
    if (state_ != State::Loaded || unloading_ || Unload(vbFormControlMenu))
        event->accept();
    else
        event->ignore();
}

void Form::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow())
        activate();
}

QList<Form *> loadedForms()
{
    QList<Form *> forms;
    for (const QPointer<Form> &form : loaded()) {
        if (form && form->isLoaded())
            forms << form.data();
    }
    return forms;
}

Form *activeForm()
{
    return currentActive;
}

ModalHook setModalHook(ModalHook hook)
{
    ModalHook previous = std::move(modalHook);
    modalHook = std::move(hook);
    return previous;
}

ModalHookGuard::ModalHookGuard(ModalHook hook)
    : previous_(setModalHook(std::move(hook)))
{ }

ModalHookGuard::~ModalHookGuard()
{
    setModalHook(std::move(previous_));
}

namespace detail {

Form *findInstance(std::type_index type)
{
    auto &instances = defaultInstances();
    const auto found = instances.find(type);
    if (found == instances.end() || found->second.isNull() || found->second->isUnloaded())
        return nullptr;
    return found->second.data();
}

void registerInstance(std::type_index type, Form *form)
{
    defaultInstances()[type] = form;
}

} // namespace detail

} // namespace forms
