/*
 * Helpers that windows share: scaling controls with their window, filtering what goes into number
 * boxes, moving focus, shaping and dragging windows, loading and saving pictures, formatting rich
 * text and lining up search boxes with grid columns. Most are free functions that act at once on
 * the widgets they are given. Three parts work through events instead: the number filter, the
 * control drag and Scaneingabe, which puts the focus back into a window once it is active again.
 * FokusRueckgabe works with the last: it notes window and focus when created and, when destroyed,
 * reactivates the window and lets its Scaneingabe, if it has one, choose the field.
 */
#include "main/core/formhilfen.h"

#include "platform/forms/dialogs.h"
#include "platform/forms/geometry.h"
#include "platform/forms/mdihost.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImageReader>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <algorithm>
#include <cmath>

// ---- FormResize

FormResize::Anteil FormResize::anteil_erfassen(const QRect &steuerelement, const QSize &innen)
{
    // Shares are percentages of the inner size, which must not be zero. A control at x 50 and 200
    // wide in a window 400 wide gets left 12.5 and width 50.
    const float w = float(innen.width());
    const float h = float(innen.height());
    Anteil anteil;
    anteil.left = float(steuerelement.x()) * 100.0f / w;
    anteil.top = float(steuerelement.y()) * 100.0f / h;
    anteil.width = float(steuerelement.width()) * 100.0f / w;
    anteil.height = float(steuerelement.height()) * 100.0f / h;
    return anteil;
}

QRect FormResize::anteil_anwenden(const Anteil &anteil, const QSize &innen)
{
    const float w = float(innen.width());
    const float h = float(innen.height());
    // The reverse step: the shares 12.5 and 50 give x 75 and width 300 once the window is 600
    // wide. Since the shares themselves stay unrounded, rounding errors do not add up over many
    // resizes.
    return QRect(
        int(std::lround(w * anteil.left / 100.0f)), int(std::lround(h * anteil.top / 100.0f)),
        int(std::lround(w * anteil.width / 100.0f)), int(std::lround(h * anteil.height / 100.0f)));
}

void FormResize::setForm(QWidget *form)
{
    // The shares are measured here and not again in Resize, so the controls must already stand at
    // their designed places and the window must have its designed size.
    form_ = form;
    // The shares divide by the inner size: a window without one has nothing to record.
    if (form_ && form_->width() > 0 && form_->height() > 0)
        steuerelemente_erfassen(form_);
}

void FormResize::steuerelemente_erfassen(QWidget *behaelter)
{
    const QList<QWidget *> kinder = behaelter->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *kind : kinder) {
        if (kind->isWindow())
            continue;
        // Controls are the named widgets the window placed itself; Qt's own parts of a control
        // ("qt_..."), unnamed helpers and widgets a layout places are not moved by us.
        const QString name = kind->objectName();
        const bool vonLayout = behaelter->layout() && behaelter->layout()->indexOf(kind) >= 0;
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")) && !vonLayout)
            steuerelement_hinzufuegen(kind);
        // Descends into skipped widgets too, so a named control inside an unnamed or layout-placed
        // container is still recorded.
        steuerelemente_erfassen(kind);
    }
}

void FormResize::steuerelement_hinzufuegen(QWidget *steuerelement)
{
    // The geometry is relative to the control's own container, yet the shares are taken of the
    // whole form. Resize multiplies by the form's size again, so nested controls grow by the same
    // factor as their container.
    steuerelemente_.push_back(
        {steuerelement, anteil_erfassen(steuerelement->geometry(), form_->size())});
}

void FormResize::Resize()
{
    if (!form_)
        return;
    const QSize innen = form_->size();
    for (const Eintrag &eintrag : steuerelemente_) {
        if (!eintrag.steuerelement)
            continue;
        // setGeometry keeps a control within its minimum and maximum size, as a control whose
        // height cannot be set keeps it and still moves and widens.
        eintrag.steuerelement->setGeometry(anteil_anwenden(eintrag.anteil, innen));
    }
}

// ---- number boxes

namespace Check_Textformat {

// Returns the character code to enter: the key itself, a replacement for it, or 0 to refuse it.
// The first character of trennzeichen is the decimal sign, an optional second one the grouping
// sign; an empty string allows whole numbers only.
int zahlentaste_pruefen(const QString &text, int caret, int taste, bool minus_erlaubt,
                        const QString &trennzeichen)
{
    const int s = trennzeichen.isEmpty() ? 0 : trennzeichen.at(0).unicode();
    const int gruppe = trennzeichen.size() > 1 ? trennzeichen.at(1).unicode() : 0;
    int k = taste;
    if (!((k >= '0' && k <= '9') || k == s || (gruppe > 0 && k == gruppe))) {
        if (k == 8 || k == 13) {
            // passes
        } else if (k == ',' || k == '.') {
            // Either key stands for the decimal sign: with trennzeichen "," a typed "." becomes
            // ",". With ",." the point is the grouping sign and has passed above unchanged.
            // Without a decimal sign s is 0, which refuses the key.
            k = s;
        } else if (k == '-') {
            if (!(minus_erlaubt && caret == 0))
                k = 0;
        } else {
            k = 0;
        }
    }
    // Tested after the replacement above, so a point turned into a comma is also refused when the
    // text is already "1,5".
    if (s > 0 && k == s && text.contains(QChar(s)))
        k = 0;
    return k;
}

void zahleneingabe_pruefen(const QLineEdit *box, int &KeyAscii, bool minus_erlaubt,
                           const QString &trennzeichen)
{
    // A typed key replaces the selection, so its start is where the character will land. This lets
    // a minus through when the whole text is selected, wherever the cursor stands.
    const int caret = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    KeyAscii = zahlentaste_pruefen(box->text(), caret, KeyAscii, minus_erlaubt, trennzeichen);
}

QString eingefuegten_text_pruefen(const QString &text, int caret, const QString &eingefuegt,
                                  bool minus_erlaubt, const QString &trennzeichen)
{
    // Checks the pasted text as if it were typed key by key, with stand as the box's text so far.
    // Pasting "€ 12,50" with the decimal sign "," yields "12,50": the first two characters are
    // refused and do not advance the position. For the same reason a minus after a leading space
    // still counts as being at position 0.
    QString ergebnis;
    QString stand = text;
    int position = std::clamp(caret, 0, int(text.size()));
    for (const QChar zeichen : eingefuegt) {
        const int k =
            zahlentaste_pruefen(stand, position, zeichen.unicode(), minus_erlaubt, trennzeichen);
        if (k == 0 || k == 8 || k == 13)
            continue;
        stand.insert(position, QChar(k));
        ergebnis.append(QChar(k));
        ++position;
    }
    return ergebnis;
}

namespace {

// Stands in front of a number box and sends typed keys and pasted text through the checks above.
// Pasting by shortcut, context menu or middle button ends in einfuegen(). The box is its parent
// and so deletes it.
class Zahlenfilter : public QObject
{
public:
    Zahlenfilter(QLineEdit *box, bool minus_erlaubt, QString trennzeichen)
        : QObject(box)
        , box_(box)
        , minus_(minus_erlaubt)
        , trennzeichen_(std::move(trennzeichen))
    { }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != box_)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return taste(static_cast<QKeyEvent *>(event));
        case QEvent::ContextMenu:
            kontextmenue(static_cast<QContextMenuEvent *>(event));
            return true;
        case QEvent::MouseButtonRelease: {
            const auto *maus = static_cast<QMouseEvent *>(event);
            const QClipboard *ablage = QGuiApplication::clipboard();
            // Where the platform has no selection clipboard, a middle click pastes nothing and is
            // left to the box.
            if (maus->button() != Qt::MiddleButton || !ablage->supportsSelection())
                return false;
            // The text goes in where the user clicked, not at the old cursor. Returning true
            // afterwards keeps the box from pasting the same text again, unfiltered.
            box_->setCursorPosition(box_->cursorPositionAt(maus->position().toPoint()));
            einfuegen(ablage->text(QClipboard::Selection));
            return true;
        }
        default:
            return false;
        }
    }

private:
    bool taste(QKeyEvent *ereignis)
    {
        // Must come before the test for control keys: Ctrl+V carries a control character as its
        // text and would be passed on to the box, which pastes without the filter.
        if (ereignis->matches(QKeySequence::Paste)) {
            einfuegen(QGuiApplication::clipboard()->text());
            return true;
        }
        const QString text = ereignis->text();
        // Keys without text (arrows, Delete) and control keys (Backspace, Return, Ctrl+C) are
        // the box's own business.
        if (text.size() != 1 || text.at(0).unicode() < 32)
            return false;
        int k = text.at(0).unicode();
        Check_Textformat::zahleneingabe_pruefen(box_, k, minus_, trennzeichen_);
        // An accepted key goes on to the box, which enters it itself. A replaced one is inserted
        // here and the key press swallowed, and a refused one (0) is just swallowed.
        if (k == text.at(0).unicode())
            return false;
        if (k != 0)
            box_->insert(QString(QChar(k)));
        return true;
    }

    void einfuegen(const QString &eingefuegt)
    {
        // insert() is a change by the program, which a read-only box does not hold back, so the
        // test is needed here.
        if (box_->isReadOnly())
            return;
        // insert() replaces the selection, so the check runs on the text without it. With "2,5"
        // selected in "12,5", pasting "3,7" is checked against "1" at position 1; the comma passes
        // and the box ends with "13,7".
        QString ohneAuswahl = box_->text();
        int caret = box_->cursorPosition();
        if (box_->hasSelectedText()) {
            caret = box_->selectionStart();
            ohneAuswahl.remove(caret, box_->selectedText().size());
        }
        const QString rest =
            eingefuegten_text_pruefen(ohneAuswahl, caret, eingefuegt, minus_, trennzeichen_);
        if (!rest.isEmpty())
            box_->insert(rest);
    }

    void kontextmenue(QContextMenuEvent *ereignis)
    {
        QMenu *menue = box_->createStandardContextMenu();
        // The entry that pastes is the one wired to the box's paste(): it pastes through the
        // filter instead.
        for (QAction *aktion : menue->actions()) {
            // disconnect() returns true just where this connection existed. That finds the paste
            // entry without relying on its translated caption, and removes the unfiltered paste in
            // the same step.
            if (!QObject::disconnect(aktion, SIGNAL(triggered()), box_, SLOT(paste())))
                continue;
            QObject::connect(aktion, &QAction::triggered, box_,
                             [this] { einfuegen(QGuiApplication::clipboard()->text()); });
        }
        // exec() returns after the menu has closed, so the chosen entry has run before the menu is
        // deleted.
        menue->exec(ereignis->globalPos());
        delete menue;
    }

    QLineEdit *box_;
    bool minus_;
    QString trennzeichen_;
};

} // namespace

void zahlenfilter_setzen(QLineEdit *box, bool minus_erlaubt, const QString &trennzeichen)
{
    if (!box)
        return;
    // Dropped text would pass by the filter; a number box does not need drops.
    box->setAcceptDrops(false);
    // The filter belongs to the box and needs no further care. Call this once per box: a second
    // call adds another filter in front of the first instead of replacing it.
    box->installEventFilter(new Zahlenfilter(box, minus_erlaubt, trennzeichen));
}

} // namespace Check_Textformat

// ---- windows and pictures

namespace {

// A control handed to the drag follows the pointer inside its container until the left button
// is released: the grip point under the pointer stays under it, the control stays inside.
class Kontrollziehen : public QObject
{
public:
    // Object name by which fenster_ziehen recognises that a drag of this control is already
    // running.
    static constexpr const char *name = "vexa_kontrollziehen";

    // Takes the grip point from the pointer's present position, so it must be created while the
    // button is down and the pointer is on the control. The control needs a parent, because the
    // moves are worked out in the parent's coordinates.
    explicit Kontrollziehen(QWidget *kontrolle)
        : QObject(kontrolle)
        , kontrolle_(kontrolle)
        , griff_(kontrolle->mapFromGlobal(QCursor::pos()))
    {
        setObjectName(name);
        kontrolle->installEventFilter(this);
        // With the mouse grabbed, moves and the release reach the control even when the pointer
        // has left it.
        kontrolle->grabMouse();
    }

protected:
    bool eventFilter(QObject *, QEvent *ereignis) override
    {
        if (ereignis->type() == QEvent::MouseMove) {
            const auto *maus = static_cast<QMouseEvent *>(ereignis);
            const QWidget *behaelter = kontrolle_->parentWidget();
            // With the grip at (10, 5) and the pointer at (200, 80) in the container, the
            // control's corner should go to (190, 75). In a container 300 wide a control 120 wide
            // may go up to x 180, so it stops there.
            const QPoint ziel = behaelter->mapFromGlobal(maus->globalPosition().toPoint()) - griff_;
            // Not below 0, since std::clamp needs a lower bound no greater than the upper one. A
            // control wider than its container stays at x 0.
            const int x_max = std::max(0, behaelter->width() - kontrolle_->width());
            const int y_max = std::max(0, behaelter->height() - kontrolle_->height());
            kontrolle_->move(std::clamp(ziel.x(), 0, x_max), std::clamp(ziel.y(), 0, y_max));
            return true;
        }
        if (ereignis->type() == QEvent::MouseButtonRelease) {
            kontrolle_->releaseMouse();
            kontrolle_->removeEventFilter(this);
            // Deleted later, because this object is still running its own event filter.
            deleteLater();
            return true;
        }
        return false;
    }

private:
    QWidget *kontrolle_;
    QPoint griff_;
};

} // namespace

namespace Public {

bool eingabe_offen(const QWidget *feld, const QWidget &fenster)
{
    // The cast yields null for a null pointer and for anything but a line edit, so both count as
    // not open.
    const auto *zeile = qobject_cast<const QLineEdit *>(feld);
    return zeile && zeile->isVisible() && zeile->isEnabled() && !zeile->isReadOnly()
        && fenster.isAncestorOf(zeile);
}

Scaneingabe::Scaneingabe(QWidget &fenster, Bereit bereit)
    : QObject(&fenster)
    , fenster_(fenster)
    , bereit_(std::move(bereit))
{
    fenster.installEventFilter(this);
    // The window may already sit in an MDI sub-window. If it is put into one later, the
    // ParentChange event brings the call again.
    unterfenster_verbinden();
}

Scaneingabe::Scaneingabe(QWidget &fenster, std::function<QLineEdit *()> feld,
                         std::function<bool(const QWidget *)> zeilenfeld)
    : Scaneingabe(
        fenster,
        [&fenster, feld = std::move(feld), zeilenfeld = std::move(zeilenfeld)](QWidget *vorher) {
            // Back to the field used before if zeilenfeld accepts it and it still takes input.
            // Otherwise the scan field gets the focus with its content selected, so that the next
            // input replaces it.
            if (eingabe_offen(vorher, fenster) && zeilenfeld(vorher)) {
                vorher->setFocus();
                return;
            }
            QLineEdit *scanfeld = feld();
            if (!eingabe_offen(scanfeld, fenster))
                return;
            scanfeld->setFocus();
            scanfeld->selectAll();
        })
{
    // Also lets the user's own field keep the focus on a plain reactivation, see vormerken().
    eingabe_behalten_ = true;
}

// Called when a window opened from this one has closed. It sets the focus at once and notes in
// zurueck_ that the sub-window must be made active again as well.
void Scaneingabe::bereit_machen()
{
    if (!fenster_.isVisible())
        return;
    bereit_(fenster_.focusWidget());
    // Once the window manager made the main window active again, this window is the active
    // one inside.
    zurueck_ = true;
    // An already active window may get no further activation event, so the follow-up is queued
    // here. Otherwise WindowActivate brings it.
    if (fenster_.isActiveWindow())
        vormerken();
}

Scaneingabe *Scaneingabe::von(QWidget *fenster)
{
    // Accepts the sub-window or the window inside it, because the Scaneingabe hangs on the inner
    // one as a direct child.
    if (auto *unterfenster = qobject_cast<QMdiSubWindow *>(fenster))
        fenster = unterfenster->widget();
    return fenster ? fenster->findChild<Scaneingabe *>(QString(), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

bool Scaneingabe::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == &fenster_) {
        // Sent to the windows inside the main window too when it is active again.
        if (ereignis->type() == QEvent::WindowActivate)
            vormerken();
        else if (ereignis->type() == QEvent::ParentChange)
            unterfenster_verbinden();
    }
    // Events are merely watched here; the window still handles them itself.
    return false;
}

void Scaneingabe::unterfenster_verbinden()
{
    auto *unterfenster = qobject_cast<QMdiSubWindow *>(fenster_.parentWidget());
    // Stops a repeated call from connecting the same sub-window twice, which would report each
    // activation twice.
    if (unterfenster == unterfenster_)
        return;
    disconnect(aktiviert_);
    unterfenster_ = unterfenster;
    if (!unterfenster)
        return;
    // The task bar or a click switches between the windows inside the main window.
    aktiviert_ = connect(unterfenster, &QMdiSubWindow::windowStateChanged, this,
                         [this](Qt::WindowStates vorher, Qt::WindowStates jetzt) {
                             // Reacts to the change from inactive to active. Maximising a window
                             // that is already active changes its state too, but must not move the
                             // focus.
                             if (!(vorher & Qt::WindowActive) && (jetzt & Qt::WindowActive))
                                 vormerken();
                         });
}

// Queues one run of the focus logic. An activation may arrive both as a window event and as a
// state change; vorgemerkt_ folds them into one run until the timer fires.
void Scaneingabe::vormerken()
{
    if (vorgemerkt_)
        return;
    vorgemerkt_ = true;
    // Taken now: the activation goes on to put the focus on the next field when its own is
    // hidden.
    QPointer<QWidget> vorher = fenster_.focusWidget();
    // After the activation is done, and after the code that ran the closed window.
    QTimer::singleShot(0, this, [this, vorher] {
        vorgemerkt_ = false;
        QMdiArea *bereich = unterfenster_ ? unterfenster_->mdiArea() : nullptr;
        // Coming back from an opened window goes first and leads on to bereit_ even if a field is
        // open for input. If the main window is not active yet or a modal box is up, zurueck_
        // stays set for the next activation.
        if (zurueck_ && bereich && fenster_.isActiveWindow()
            && !QApplication::activeModalWidget()) {
            // Back from a window it opened: the main window may come back with no window
            // inside active.
            zurueck_ = false;
            if (bereich->activeSubWindow() != unterfenster_)
                bereich->setActiveSubWindow(unterfenster_);
        } else if (eingabe_behalten_ && eingabe_offen(vorher, fenster_)) {
            // The user switched windows while in an open field: the focus, cursor and selection
            // there stay untouched.
            return;
        }
        // Asked again at this moment, since a modal box may have opened or another sub-window come
        // to the front since the call was queued. Taking the focus then would pull it away from
        // there.
        if (fenster_.isVisible() && fenster_.isActiveWindow() && !QApplication::activeModalWidget()
            && (!bereich || bereich->currentSubWindow() == unterfenster_))
            bereit_(vorher);
    });
}

// Tries pixel sizes downwards from groesste_px and takes the first at which the text fits. If 115
// pixels are free and the text needs 121 at size 13 and 112 at size 12, it takes 12. Size 6 is the
// floor and is used even if the text is still too wide. A widget that is neither label nor line
// edit counts as empty and gets the largest size.
void schrift_einpassen(QWidget *feld, int groesste_px)
{
    QString text;
    int breite = feld->contentsRect().width();
    if (auto *label = qobject_cast<QLabel *>(feld)) {
        text = label->text();
        // An unset indent is -1 and must not widen the space.
        breite -= 2 * label->margin() + std::max(0, label->indent());
    } else if (auto *box = qobject_cast<QLineEdit *>(feld)) {
        text = box->text();
        // The frame and the box's own margin of two pixels on each side.
        const QMargins rand = box->textMargins();
        breite -= 2 * feld->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4 + rand.left()
            + rand.right();
    }
    QFont schrift = feld->font();
    int px = groesste_px;
    for (; px > 6; --px) {
        schrift.setPixelSize(px);
        if (QFontMetrics(schrift).horizontalAdvance(text) <= breite)
            break;
    }
    schrift.setPixelSize(px);
    if (feld->font() != schrift)
        feld->setFont(schrift);
}

// Create it before another window opens and let it go out of scope after that window has closed.
// The current MDI sub-window is preferred to the active window, since the latter would be the main
// window around it.
FokusRueckgabe::FokusRueckgabe()
    : fokus_(QApplication::focusWidget())
{
    if (forms::MdiHost *host = forms::mdiHost())
        fenster_ = host->mdiArea()->currentSubWindow();
    if (!fenster_)
        fenster_ = QApplication::activeWindow();
}

FokusRueckgabe::~FokusRueckgabe()
{
    if (!fenster_)
        return;
    auto *unterfenster = qobject_cast<QMdiSubWindow *>(fenster_.data());
    if (unterfenster && unterfenster->mdiArea() && unterfenster->isVisible()) {
        // The main window first, then the sub-window in it: the sub-window can get keyboard input
        // just when the window around it is active.
        unterfenster->mdiArea()->window()->activateWindow();
        unterfenster->mdiArea()->setActiveSubWindow(unterfenster);
    } else if (fenster_->isVisible()) {
        fenster_->activateWindow();
    }
    // A window with a Scaneingabe chooses its field by its own rule, so the noted focus is not
    // used there.
    if (Scaneingabe *eingabe = Scaneingabe::von(fenster_)) {
        eingabe->bereit_machen();
        return;
    }
    // The field may have been hidden, disabled or moved elsewhere in the meantime; then the window
    // keeps the focus it has.
    if (fokus_ && fokus_->isVisible() && fokus_->isEnabled() && fenster_->isAncestorOf(fokus_))
        fokus_->setFocus(Qt::ActiveWindowFocusReason);
}

void fenster_ziehen(QWidget *fenster)
{
    if (!fenster)
        return;
    if (fenster->isWindow()) {
        // Top-level windows are moved by the window system. Before the native window exists there
        // is no handle, and nothing happens.
        if (QWindow *handle = fenster->windowHandle())
            handle->startSystemMove();
        return;
    }
    // Starts a drag unless one is running on this control. The new object belongs to the control
    // and deletes itself on release, so no pointer to it is kept.
    if (fenster->parentWidget()
        && !fenster->findChild<QObject *>(QString::fromLatin1(Kontrollziehen::name),
                                          Qt::FindDirectChildrenOnly))
        new Kontrollziehen(fenster);
}

void enter_als_tab(int KeyAscii)
{
    if (KeyAscii != 13)
        return;
    QWidget *feld = QApplication::focusWidget();
    // Without a focus widget in the application, the active window still knows which of its fields
    // last had the focus.
    if (!feld && QApplication::activeWindow())
        feld = QApplication::activeWindow()->focusWidget();
    if (!feld)
        return;
    // A real Tab key press rather than a direct change of focus, so event filters and the field's
    // own key handling take part. sendEvent() delivers at once and does not take ownership, so the
    // event may live on the stack.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(feld, &tab);
}

void liste_folgt_feld(QComboBox &liste, QLineEdit &feld,
                      std::function<int(const QString &wert)> eintrag_fuer)
{
    // Without a rule of the caller's own, the entry whose text equals the trimmed field text is
    // taken. findText() gives -1 when there is none, which leaves the list without a selection.
    if (!eintrag_fuer)
        eintrag_fuer = [&liste](const QString &wert) {
            return liste.findText(wert.trimmed(), Qt::MatchExactly);
        };
    const auto folgen = [&liste, &feld, eintrag_fuer] {
        const int eintrag = eintrag_fuer(feld.text());
        if (eintrag == liste.currentIndex())
            return;
        // The list follows silently. Its change signal could otherwise run a handler that writes
        // the entry back into the field while the user is typing.
        const QSignalBlocker still(&liste);
        liste.setCurrentIndex(eintrag);
    };
    // The list is the context object, so the connection ends when either the list or the field is
    // destroyed.
    QObject::connect(&feld, &QLineEdit::textChanged, &liste, folgen);
    // Runs once right away, so that the list matches the text already in the field.
    folgen();
}

QRegion runde_region(const QSize &groesse, int radius)
{
    const QRect rechteck(QPoint(0, 0), groesse);
    if (radius <= 0)
        return QRegion(rechteck);
    QPainterPath pfad;
    // The parameter is the full width of the corner ellipse: radius 20 rounds each corner by 10
    // pixels.
    pfad.addRoundedRect(QRectF(rechteck), radius / 2.0, radius / 2.0);
    return QRegion(pfad.toFillPolygon().toPolygon());
}

void form_runde_ecken(QWidget *fenster, int radius)
{
    if (!fenster)
        return;
    // Here 0 means the default of 10, while runde_ecken takes 0 as square corners. The mask fits
    // the present size, so it has to be set again after a resize.
    fenster->setMask(runde_region(fenster->size(), radius == 0 ? 10 : radius));
}

void runde_ecken(QWidget *steuerelement, int radius)
{
    if (!steuerelement)
        return;
    steuerelement->setMask(runde_region(steuerelement->size(), radius));
}

std::array<QPoint, 3> bild_drehen_punkte(const QSize &quelle, const QSize &ziel, int drehung,
                                         int skalierung, int kippung_x, int kippung_y)
{
    constexpr double grad = 3.14159265358979 / 180.0;
    const double sw = quelle.width();
    const double sh = quelle.height();
    // Corners rounded half to even, as the original's integer conversion did.
    const std::array<QPointF, 3> ecken = {
        QPointF(std::nearbyint(-sw / 2), std::nearbyint(-sh / 2)),
        QPointF(std::nearbyint(sw / 2), std::nearbyint(-sh / 2)),
        QPointF(std::nearbyint(-sw / 2), std::nearbyint(sh / 2)),
    };
    const double a = drehung * grad;
    // The scale is given as an angle whose tangent is the factor: 45 keeps the size, 0 shrinks the
    // picture to a point.
    const double f = std::tan(skalierung * grad);
    // A tilt narrows one axis of the target by its cosine: 60 halves it, 90 flattens it to a line.
    const double fx = f * std::cos(kippung_x * grad);
    const double fy = f * std::cos(kippung_y * grad);
    std::array<QPoint, 3> punkte;
    for (std::size_t i = 0; i < ecken.size(); ++i) {
        const double x = ecken[i].x();
        const double y = ecken[i].y();
        // A picture of 100 x 50 on a target of 200 x 200, turned by 90 at scale 45 without tilt:
        // the top left corner (-50, -25) lands at (125, 50), the top right at (125, 150), the
        // bottom left at (75, 50). The picture is turned clockwise about the target's centre.
        punkte[i] = QPoint(
            int(std::nearbyint(ziel.width() / 2.0 + (x * std::cos(a) - y * std::sin(a)) * fx)),
            int(std::nearbyint(ziel.height() / 2.0 + (x * std::sin(a) + y * std::cos(a)) * fy)));
    }
    return punkte;
}

void bild_drehen(QLabel *quelle, QLabel *ziel, int drehung, int skalierung, int kippung_x,
                 int kippung_y)
{
    if (!quelle || !ziel)
        return;
    const QPixmap bild = quelle->pixmap();
    // The source label is hidden even when it holds no picture; the target then keeps what it
    // shows.
    quelle->setVisible(false);
    if (bild.isNull())
        return;
    const QSize zielGroesse = ziel->size();
    const auto p =
        bild_drehen_punkte(bild.size(), zielGroesse, drehung, skalierung, kippung_x, kippung_y);
    QPixmap ergebnis(zielGroesse);
    // Fills what the turned picture leaves uncovered; a new pixmap has undefined content.
    ergebnis.fill(ziel->palette().color(ziel->backgroundRole()));
    {
        QPainter maler(&ergebnis);
        maler.setRenderHint(QPainter::SmoothPixmapTransform);
        // Maps the source rectangle onto the parallelogram of the three points.
        const QTransform abbildung(double(p[1].x() - p[0].x()) / bild.width(),
                                   double(p[1].y() - p[0].y()) / bild.width(),
                                   double(p[2].x() - p[0].x()) / bild.height(),
                                   double(p[2].y() - p[0].y()) / bild.height(), p[0].x(), p[0].y());
        // For the quarter turn worked out in bild_drehen_punkte, a step to the right in the source
        // becomes a step down in the target, and a step down becomes a step to the left.
        maler.setTransform(abbildung);
        maler.drawPixmap(0, 0, bild);
    }
    ziel->setPixmap(ergebnis);
}

bool bild_einpassen(QLabel *bild, const QString &pfad, bool strecken)
{
    if (!bild)
        return false;
    // Cleared first, so an unreadable file leaves an empty label and not the former picture.
    bild->clear();
    QImageReader leser(pfad);
    // The content decides the format, so a JPEG named .png still loads.
    leser.setDecideFormatFromContent(true);
    leser.setAutoTransform(true); // a turned JPEG carries its turn in its Exif mark
    const QImage geladen = leser.read();
    if (geladen.isNull())
        return false;
    // With strecken the picture takes the label's size without keeping its proportions; without it
    // the label takes the picture's size.
    if (strecken) {
        bild->setScaledContents(false);
        bild->setPixmap(QPixmap::fromImage(
            geladen.scaled(bild->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    } else {
        bild->setPixmap(QPixmap::fromImage(geladen));
        bild->resize(geladen.size());
    }
    return true;
}

bool bilddatei_kopieren(const QString &quelle, const QString &ziel)
{
    QImageReader leser(quelle);
    leser.setDecideFormatFromContent(true);
    // Refuses files that are not readable pictures before the target is touched.
    if (!leser.canRead())
        return false;
    // Source and target are the same file, so nothing is left to do. The paths are compared in
    // canonical form, which sees through links and relative parts. That form is empty for a
    // missing file, hence the additional test for existence.
    if (QFileInfo(quelle).canonicalFilePath() == QFileInfo(ziel).canonicalFilePath()
        && QFileInfo::exists(ziel))
        return true;
    QFile datei(quelle);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inhalt = datei.readAll();
    // Written through a temporary file: a failed copy leaves the old picture in place.
    QSaveFile kopie(ziel);
    if (!kopie.open(QIODevice::WriteOnly))
        return false;
    kopie.write(inhalt);
    // commit() also fails when an earlier write did, so the result of write() needs no test of its
    // own.
    return kopie.commit();
}

bool bild_speichern(const QImage &bild, const QString &ziel)
{
    if (bild.isNull())
        return false;
    // An existing target keeps the format of its content, whatever its name says. For a new file
    // the suffix decides if Qt can write that format, otherwise PNG is written under the given
    // name.
    QByteArray format = QImageReader::imageFormat(ziel);
    if (format.isEmpty()) {
        const QByteArray endung = QFileInfo(ziel).suffix().toLower().toLatin1();
        format =
            QImageWriter::supportedImageFormats().contains(endung) ? endung : QByteArray("png");
    }
    QSaveFile datei(ziel);
    if (!datei.open(QIODevice::WriteOnly))
        return false;
    QImageWriter schreiber(&datei, format);
    // Leaving without commit() discards the temporary file, and an existing target stays as it
    // was.
    if (!schreiber.write(bild))
        return false;
    return datei.commit();
}

} // namespace Public

// ---- rich-text tool bar

namespace public2 {

namespace {

// True when every character of the selection (or the cursor's format without one) has it.
bool ueberall(const QTextCursor &cursor, const std::function<bool(const QTextCharFormat &)> &hat)
{
    if (!cursor.hasSelection())
        return hat(cursor.charFormat());
    const int anfang = cursor.selectionStart();
    const int ende = cursor.selectionEnd();
    QTextBlock block = cursor.document()->findBlock(anfang);
    for (; block.isValid() && block.position() < ende; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment stueck = it.fragment();
            // The end of a range is exclusive: for a selection from 5 to 10, a fragment from 0 to
            // 5 and one starting at 10 are outside. Empty paragraphs have no fragments and
            // therefore do not count against the result.
            if (stueck.position() + stueck.length() <= anfang || stueck.position() >= ende)
                continue;
            if (!hat(stueck.charFormat()))
                return false;
        }
    }
    return true;
}

void umschalten(QTextEdit *text, QAction *knopf,
                const std::function<bool(const QTextCharFormat &)> &hat,
                const std::function<void(QTextCharFormat &, bool)> &setzen)
{
    // A mixed selection is switched on as a whole; it is switched off when all of it has the
    // property already.
    const bool an = !ueberall(text->textCursor(), hat);
    QTextCharFormat format;
    setzen(format, an);
    // The format holds just the one property that setzen put in, so merging leaves font, colour
    // and the other styles alone.
    text->mergeCurrentCharFormat(format);
    if (knopf) {
        knopf->setCheckable(true);
        // A click has already flipped a checkable button by itself. This sets it to what the text
        // now has, which may differ for a mixed selection.
        knopf->setChecked(an);
    }
}

} // namespace

// knopf counts from 1 in the order of the bar's actions: 1 to 4 switch a character style, 5 to 7
// set the paragraph alignment, other numbers do nothing.
void richtext_formatieren(QTextEdit *text, QToolBar *leiste, int knopf)
{
    if (!text || !leiste)
        return;
    const QList<QAction *> knoepfe = leiste->actions();
    const auto knopfNr = [&knoepfe](int nr) {
        // value() gives null for a number beyond the bar's end, so a shorter bar still works.
        return knoepfe.value(nr - 1);
    };
    const auto ausrichten = [&](Qt::Alignment ausrichtung) {
        text->setAlignment(ausrichtung);
        // The three alignment buttons act as a group: the one clicked is checked, the other two
        // are cleared.
        for (int nr = 5; nr <= 7; ++nr) {
            if (QAction *aktion = knopfNr(nr)) {
                aktion->setCheckable(true);
                aktion->setChecked(nr == knopf);
            }
        }
    };
    switch (knopf) {
    case 1:
        umschalten(
            text, knopfNr(1),
            [](const QTextCharFormat &f) { return f.fontWeight() >= QFont::Bold; },
            [](QTextCharFormat &f, bool an) { f.setFontWeight(an ? QFont::Bold : QFont::Normal); });
        break;
    case 2:
        umschalten(
            text, knopfNr(2), [](const QTextCharFormat &f) { return f.fontItalic(); },
            [](QTextCharFormat &f, bool an) { f.setFontItalic(an); });
        break;
    case 3:
        umschalten(
            text, knopfNr(3), [](const QTextCharFormat &f) { return f.fontUnderline(); },
            [](QTextCharFormat &f, bool an) { f.setFontUnderline(an); });
        break;
    case 4:
        umschalten(
            text, knopfNr(4), [](const QTextCharFormat &f) { return f.fontStrikeOut(); },
            [](QTextCharFormat &f, bool an) { f.setFontStrikeOut(an); });
        break;
    case 5:
        ausrichten(Qt::AlignLeft);
        break;
    case 6:
        ausrichten(Qt::AlignHCenter);
        break;
    case 7:
        ausrichten(Qt::AlignRight);
        break;
    default:
        break;
    }
}

QToolBar *formatierleiste(QWidget *eltern, const QString &name,
                          const std::function<void(int knopf)> &geklickt)
{
    auto *leiste = new QToolBar(eltern);
    leiste->setObjectName(name);
    struct Knopf
    {
        const char *text, *tipp;
    };
    // The order is fixed by the button numbers: richtext_formatieren and formatierleiste_anwenden
    // rely on it.
    static const Knopf knoepfe[] = {
        {"F", "Fett"},        {"K", "Kursiv"},    {"U", "Unterstrichen"}, {"S", "Durchgestrichen"},
        {"L", "Linksbündig"}, {"Z", "Zentriert"}, {"R", "Rechtsbündig"}};
    for (int i = 0; i < 7; ++i) {
        QAction *a = leiste->addAction(QString::fromUtf8(knoepfe[i].text));
        a->setToolTip(QString::fromUtf8(knoepfe[i].tipp));
        a->setCheckable(true);
        QFont schrift = a->font();
        // The first four letters show their own effect: the F is bold, the K italic, the U
        // underlined and the S struck out.
        schrift.setBold(i == 0);
        schrift.setItalic(i == 1);
        schrift.setUnderline(i == 2);
        schrift.setStrikeOut(i == 3);
        a->setFont(schrift);
        // Passes the number counted from 1. The callback is copied into the connection, so the
        // caller's own object may go.
        QObject::connect(a, &QAction::triggered, leiste, [geklickt, i] { geklickt(i + 1); });
    }
    return leiste;
}

// Gives the whole document the character styles of the first four buttons. An unchecked button
// removes its style everywhere, and the alignment is left alone. Both pointers must be valid.
void formatierleiste_anwenden(QTextEdit *text, const QToolBar *leiste)
{
    const QList<QAction *> k = leiste->actions();
    const auto an = [&k](int nr) {
        return nr <= k.size() && k[nr - 1]->isChecked();
    };
    QTextCharFormat format;
    format.setFontWeight(an(1) ? QFont::Bold : QFont::Normal);
    format.setFontItalic(an(2));
    format.setFontUnderline(an(3));
    format.setFontStrikeOut(an(4));
    QTextCursor alles(text->document());
    alles.select(QTextCursor::Document);
    alles.mergeCharFormat(format);
}

} // namespace public2

// ---- list windows

namespace public3 {

QString aktives_fenster_titel()
{
    const QWidget *fenster = QApplication::activeWindow();
    return fenster ? fenster->windowTitle().left(254) : QString();
}

void suchfelder_an_spalten_ausrichten(int n, forms::ControlArray<QLineEdit> &felder,
                                      QTableView *raster)
{
    if (n == 0 || !raster)
        return;
    // Lets pending events run first, so that the column positions read below are up to date.
    forms::DoEvents();
    for (int i = 1; i <= n; ++i) {
        // Boxes from 1 to n are created when first needed and reused afterwards; number 0 serves
        // as the template for their height on the window.
        QLineEdit *feld = felder.exists(i) ? felder(i) : felder.Load(i);
        feld->setVisible(true);
    }
    QLineEdit *vorlage = felder.find(0);
    // Column positions relative to the grid, as the grid's own columns report them. The row
    // header counts whenever the grid shows it, also while the window is not yet on screen.
    const int spaltenAnfang = raster->frameWidth()
        + (raster->verticalHeader()->isVisibleTo(raster) ? raster->verticalHeader()->width() : 0);
    const int spalten = raster->model() ? raster->model()->columnCount() : 0;
    const auto waagrecht = [raster](const QLineEdit *feld, int x) {
        // Goes through screen coordinates, because the boxes and the grid may have different
        // parents.
        const QPoint global = raster->mapToGlobal(QPoint(x, 0));
        return feld->parentWidget() ? feld->parentWidget()->mapFromGlobal(global).x() : global.x();
    };
    // The grid's inner edge, known before the grid is first shown (its viewport is not).
    const int sichtbar = raster->contentsRect().right() + 1;
    for (int i = 0; i <= n; ++i) {
        QLineEdit *feld = felder.find(i);
        if (!feld || i >= spalten)
            continue;
        // The column's left edge where the boxes sit, then 120 twips to the right.
        const int links =
            waagrecht(feld, spaltenAnfang + raster->columnViewportPosition(i)) + forms::twips(120);
        feld->move(links, vorlage ? vorlage->y() : feld->y());
        // A box ends where the grid ends; the box of a column scrolled out of sight goes with
        // it, so that the row never reaches beyond the grid.
        const int rest = waagrecht(feld, sichtbar) - links;
        const int links_sichtbar = waagrecht(feld, spaltenAnfang);
        // Box 0 stays hidden, as does a box whose column starts left of the visible area or beyond
        // the grid's right edge.
        feld->setVisible(i > 0 && links >= links_sichtbar && rest > 0);
        // If the grid ends at 500 and the box starts at 460, a column 100 wide still gets a box of
        // at most 40.
        feld->resize(std::min(raster->columnWidth(i) - forms::twips(20), rest), feld->height());
        feld->setToolTip(QStringLiteral("Suchbegriff eingeben, um Anzeige zu filtern nach ")
                         + raster->model()->headerData(i, Qt::Horizontal).toString());
    }
}

void hilfe_symbole_umschalten(QWidget &fenster)
{
    // One switch for the whole program, flipped with each call, while just the given window is
    // updated here.
    Hilfe_Symbole_sichtbar = !Hilfe_Symbole_sichtbar;
    static const QRegularExpression element(QStringLiteral("^help\\(\\d+\\)$"));
    for (QWidget *symbol : fenster.findChildren<QWidget *>()) {
        // Matches names such as help(3), the form of a control array's element; help or help(a) is
        // left alone.
        if (element.match(symbol->objectName()).hasMatch())
            symbol->setVisible(Hilfe_Symbole_sichtbar);
    }
}

} // namespace public3
