/*
 * Describes the attached monitors, finds the one for a point, window or rectangle, and lets the
 * user pick one from a scaled picture of the desktop. The functions in namespace monitore
 * calculate on plain records, and clsMonitors feeds them either from Qt's screens or from a given
 * list. Refresh fills Monitors, and the lookups, the centring and the dialog all work on that
 * state. Handle 0 stands for no monitor throughout. The monitor_multi functions renew a shared
 * list before each use, so they see the current screens.
 */
#include "main/core/monitore.h"

#include "platform/forms/dialogs.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <climits>
#include <cmath>

namespace monitore {

namespace {

// Right and Bottom are exclusive: with Left 0 and Right 1920, x = 1919 is inside and x = 1920
// belongs to the neighbour, so adjoining monitors never both claim a point.
bool enthaelt(const clsMonitor &monitor, const QPoint &punkt)
{
    return punkt.x() >= monitor.Left && punkt.x() < monitor.Right && punkt.y() >= monitor.Top
        && punkt.y() < monitor.Bottom;
}

QRect rechteckVon(const clsMonitor &monitor)
{
    return QRect(QPoint(monitor.Left, monitor.Top), QSize(monitor.Width, monitor.Height));
}

// The squared distance to the nearest pixel of the monitor, 0 inside it. As Right is exclusive,
// the 1 is added: x = 1920 beside a monitor ending at 1920 is 1 away. Comparing squares needs no
// root, and long long keeps large coordinates from overflowing.
long long abstandQuadrat(const clsMonitor &monitor, const QPoint &punkt)
{
    const long long dx = punkt.x() < monitor.Left ? monitor.Left - punkt.x()
        : punkt.x() >= monitor.Right              ? punkt.x() - monitor.Right + 1
                                                  : 0;
    const long long dy = punkt.y() < monitor.Top ? monitor.Top - punkt.y()
        : punkt.y() >= monitor.Bottom            ? punkt.y() - monitor.Bottom + 1
                                                 : 0;
    return dx * dx + dy * dy;
}

// Decides when no monitor was hit: the primary one, the nearest one, or 0 for any other vorgabe
// and for an empty list. Of two equally near monitors the first in the list wins.
int ersatzMonitor(const QList<clsMonitor> &monitore, const QPoint &punkt, int vorgabe,
                  int hauptmonitor)
{
    if (vorgabe == Hauptmonitor)
        return hauptmonitor;
    if (vorgabe != NaechsterMonitor || monitore.isEmpty())
        return 0;
    const auto naechster = std::min_element(
        monitore.begin(), monitore.end(), [&punkt](const clsMonitor &a, const clsMonitor &b) {
            return abstandQuadrat(a, punkt) < abstandQuadrat(b, punkt);
        });
    return naechster->Handle;
}

} // namespace

// The edges come from left plus width because QRect::right() is one less: left 1920 and width 1280
// give Right 3200, not 3199. Width and Height then follow as plain differences.
clsMonitor monitor_satz(int handle, const QRect &bereich, const QRect &arbeitsbereich)
{
    clsMonitor monitor;
    monitor.Handle = handle;
    monitor.Left = bereich.left();
    monitor.Right = bereich.left() + bereich.width();
    monitor.Top = bereich.top();
    monitor.Bottom = bereich.top() + bereich.height();
    monitor.WorkLeft = arbeitsbereich.left();
    monitor.WorkRight = arbeitsbereich.left() + arbeitsbereich.width();
    monitor.WorkTop = arbeitsbereich.top();
    monitor.WorkBottom = arbeitsbereich.top() + arbeitsbereich.height();
    monitor.Height = monitor.Bottom - monitor.Top;
    monitor.Width = monitor.Right - monitor.Left;
    return monitor;
}

// Sorts by position: the desktop is scanned row by row in cells of 640 by 480, and a monitor is
// taken when it first contains a cell's centre. With two 1920 by 1080 monitors side by side from
// 0,0, the centre 320,240 finds the left one and 2240,240 the right one, whatever order they were
// given in.
QList<clsMonitor> monitore_ordnen(const QList<clsMonitor> &monitore, const QRect &desktop)
{
    QList<clsMonitor> geordnet;
    // Compares handles, so a second record with the same handle is dropped.
    const auto aufgenommen = [&geordnet](const clsMonitor &monitor) {
        return std::any_of(geordnet.begin(), geordnet.end(),
                           [&monitor](const clsMonitor &m) { return m.Handle == monitor.Handle; });
    };
    // The bounds are the desktop's width and height, as the scan always had them; with the
    // primary monitor at 0,0 they still reach every monitor's cells.
    for (int y = desktop.top(); y <= desktop.height(); y += 480) {
        for (int x = desktop.left(); x <= desktop.width(); x += 640) {
            const QPoint mitte(x + 320, y + 240);
            for (const clsMonitor &monitor : monitore) {
                if (enthaelt(monitor, mitte) && !aufgenommen(monitor)) {
                    geordnet.append(monitor);
                    break;
                }
            }
        }
    }
    // A monitor that contains no cell centre, for example a very small one, is appended here in
    // its given order and not lost.
    for (const clsMonitor &monitor : monitore) {
        if (!aufgenommen(monitor))
            geordnet.append(monitor);
    }
    return geordnet;
}

int monitor_an_punkt(const QList<clsMonitor> &monitore, const QPoint &punkt, int vorgabe,
                     int hauptmonitor)
{
    for (const clsMonitor &monitor : monitore) {
        if (enthaelt(monitor, punkt))
            return monitor.Handle;
    }
    return ersatzMonitor(monitore, punkt, vorgabe, hauptmonitor);
}

// Picks the monitor that shows the largest part of the rectangle; with equal parts the earlier one
// stays, as only a larger area replaces it.
int monitor_fuer_rechteck(const QList<clsMonitor> &monitore, const QRect &rechteck, int vorgabe,
                          int hauptmonitor)
{
    int bester = 0;
    long long besteFlaeche = 0;
    for (const clsMonitor &monitor : monitore) {
        const QRect schnitt = rechteckVon(monitor).intersected(rechteck);
        // The 1LL widens the product before it is calculated, so large areas do not overflow int.
        const long long flaeche = schnitt.isEmpty() ? 0 : 1LL * schnitt.width() * schnitt.height();
        if (flaeche > besteFlaeche) {
            besteFlaeche = flaeche;
            bester = monitor.Handle;
        }
    }
    if (bester != 0)
        return bester;
    // Reached when the rectangle touches no monitor; its centre then stands for it in the search
    // for the nearest.
    return ersatzMonitor(monitore, rechteck.center(), vorgabe, hauptmonitor);
}

QPoint auf_monitor_zentrieren(const clsMonitor &monitor, const QSize &fenster)
{
    const int breite = monitor.WorkRight - monitor.WorkLeft;
    const int hoehe = monitor.WorkBottom - monitor.WorkTop;
    return QPoint(monitor.Left + (breite - fenster.width()) / 2,
                  monitor.Top + (hoehe - fenster.height()) / 2);
}

// A window larger than the screen gets negative coordinates and so overhangs evenly on both sides.
QPoint auf_bildschirm_zentrieren(const QSize &bildschirm, const QSize &fenster)
{
    return QPoint((bildschirm.width() - fenster.width()) / 2,
                  (bildschirm.height() - fenster.height()) / 2);
}

QSize desktopbild_groesse(int monitorbreite, int desktopBreite, int desktopHoehe, int twipsProPixel)
{
    const int breite = int(std::lround(monitorbreite * 0.25));
    // Both values are divisors below. A quarter of the monitor's width can round to 0, as it does
    // for a width of 1, while 1920 gives 480.
    if (breite <= 0 || twipsProPixel <= 0)
        return QSize(0, 0);
    const double anteil = desktopBreite > desktopHoehe ? 0.5 : 0.75;
    const double hoehe = double(desktopBreite / twipsProPixel) / breite * desktopHoehe * anteil;
    return QSize(breite, int(std::lround(hoehe)));
}

} // namespace monitore

using namespace monitore;

clsMonitors::clsMonitors()
{
    Refresh();
}

// Works on a fixed list without asking Qt for screens. The members must be set before Refresh,
// which reads them.
clsMonitors::clsMonitors(const QList<clsMonitor> &monitore, const QRect &desktop, int hauptmonitor)
    : vonBildschirmen_(false)
    , desktop_(desktop)
    , hauptmonitor_(hauptmonitor)
    , gegeben_(monitore)
{
    Refresh();
}

// Replaces Monitors as a whole, so pointers obtained from monitor() before are no longer valid
// afterwards.
void clsMonitors::Refresh()
{
    if (!vonBildschirmen_) {
        Monitors = monitore_ordnen(gegeben_, desktop_);
        return;
    }
    const QList<QScreen *> bildschirme = QGuiApplication::screens();
    QScreen *primaer = QGuiApplication::primaryScreen();
    QList<clsMonitor> gefunden;
    for (int i = 0; i < bildschirme.size(); ++i) {
        // Qt has no monitor handles: the screen's place in Qt's list, from 1, stands for one.
        gefunden.append(
            monitor_satz(i + 1, bildschirme[i]->geometry(), bildschirme[i]->availableGeometry()));
        if (bildschirme[i] == primaer)
            hauptmonitor_ = i + 1;
    }
    // Without a screen the list still gets one record, empty and with handle 0, so that reading
    // the first entry works.
    if (!primaer || gefunden.isEmpty()) {
        desktop_ = QRect();
        hauptmonitor_ = 0;
        Monitors = {monitor_satz(0, QRect(), QRect())};
        return;
    }
    // The area spanned by all screens together; it can start at negative coordinates when a screen
    // lies left of or above the primary one. It must be set before the sorting that scans it.
    desktop_ = primaer->virtualGeometry();
    Monitors = monitore_ordnen(gefunden, desktop_);
}

// The pointer leads into Monitors and is valid only until that list changes. Unknown handles give
// nullptr.
const clsMonitor *clsMonitors::monitor(int handle) const
{
    for (const clsMonitor &monitor : Monitors) {
        if (monitor.Handle == handle)
            return &monitor;
    }
    return nullptr;
}

int clsMonitors::GetMonitorFromWindow(const QWidget *fenster, int dwFlags) const
{
    // With no window the empty list matches nothing, so dwFlags alone decides: Hauptmonitor gives
    // the primary monitor, other values 0.
    if (!fenster)
        return monitor_an_punkt({}, QPoint(), dwFlags, hauptmonitor_);
    // A top-level window counts with its frame. A child widget's position is relative to its
    // parent, so it is converted to screen coordinates first.
    const QRect rechteck = fenster->isWindow()
        ? fenster->frameGeometry()
        : QRect(fenster->mapToGlobal(QPoint(0, 0)), fenster->size());
    return monitor_fuer_rechteck(Monitors, rechteck, dwFlags, hauptmonitor_);
}

int clsMonitors::GetMonitorFromXYPoint(int x, int y, int dwFlags) const
{
    return monitor_an_punkt(Monitors, QPoint(x, y), dwFlags, hauptmonitor_);
}

bool clsMonitors::CenterFormOnMonitor(QWidget &fenster, const QWidget *referenz) const
{
    // Without a reference window the monitor at point 1,1 is used, or the primary one if none lies
    // there.
    const int handle = referenz ? GetMonitorFromWindow(referenz, Hauptmonitor)
                                : GetMonitorFromXYPoint(1, 1, Hauptmonitor);
    const QSize groesse = fenster.frameGeometry().size();
    QPoint ziel;
    if (handle != 0) {
        const clsMonitor *monitor = this->monitor(handle);
        if (!monitor)
            return false;
        ziel = auf_monitor_zentrieren(*monitor, groesse);
    } else {
        // Handle 0 means that not even a primary monitor is known to this object, so Qt is asked
        // directly.
        const QScreen *bildschirm = QGuiApplication::primaryScreen();
        if (!bildschirm)
            return false;
        ziel = auf_bildschirm_zentrieren(bildschirm->size(), groesse);
    }
    // move() expects the parent's coordinates for an embedded widget, so the screen position is
    // converted for it.
    if (fenster.isWindow() || !fenster.parentWidget())
        fenster.move(ziel);
    else
        fenster.move(fenster.parentWidget()->mapFromGlobal(ziel));
    return false;
}

// Blocks until the dialog is closed. The result is the chosen monitor's place in Monitors counted
// from 1, or 0 after Cancel; it is not a Handle, since sorting can change the order.
int clsMonitors::ShowMonitorDialog(const QString &prompt, const QString &caption, QWidget *owner)
{
    auto *dialog = forms::instance<frmMonitor>();
    // Must be set before ShowDialog, which returns at once without it.
    dialog->cMonitorClass = this;
    if (owner)
        dialog->setOwner(owner);
    dialog->setDialogCaption(caption);
    dialog->setPrompt(prompt);
    dialog->ShowDialog();
    // Read before Unload, while the form still holds the choice.
    const int ergebnis = dialog->DialogResult();
    dialog->Unload();
    return ergebnis;
}

namespace {

constexpr int monitorRand = 8; // pixels around the picture and between the controls
constexpr int knopfBreite = 75;
constexpr int knopfHoehe = 25;

} // namespace

frmMonitor::frmMonitor()
    : picDesktop(new QWidget(this))
    , cmdMonitor(picDesktop, QStringLiteral("cmdMonitor"))
    , cmdAction(this, QStringLiteral("cmdAction"))
    , lblPrompt(new QLabel(QStringLiteral("Prompt"), this))
{
    setMdiChild(false);
    setWindowTitle(QStringLiteral("Monitor wählen"));
    picDesktop->setObjectName(QStringLiteral("picDesktop"));
    picDesktop->move(monitorRand, monitorRand);
    picDesktop->setAutoFillBackground(true);
    picDesktop->setBackgroundRole(QPalette::Dark);
    // Only the first monitor button is made here; BuildAndShowDialog loads one more for each
    // further monitor.
    cmdMonitor.add(0, new QPushButton(QStringLiteral("Monitor"), picDesktop));
    auto *ok = cmdAction.add(0, new QPushButton(QStringLiteral("OK"), this));
    // Stays disabled until a monitor is clicked, so OK cannot confirm an empty choice.
    ok->setEnabled(false);
    cmdAction.add(1, new QPushButton(QStringLiteral("Cancel"), this));
    for (int i : cmdAction.indices())
        cmdAction(i)->resize(knopfBreite, knopfHoehe);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setWordWrap(true);
    cmdMonitor.on(&QPushButton::clicked, this, [this](int index) { cmdMonitor_Click(index); });
    cmdAction.on(&QPushButton::clicked, this, [this](int index) { cmdAction_Click(index); });
}

void frmMonitor::setDialogCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void frmMonitor::setPrompt(const QString &prompt)
{
    lblPrompt->setText(prompt);
}

void frmMonitor::ShowDialog()
{
    BuildAndShowDialog();
}

void frmMonitor::BuildAndShowDialog()
{
    if (!cMonitorClass)
        return;
    const int dw = cMonitorClass->DesktopWidth();
    const int dh = cMonitorClass->DesktopHeight();
    const int dl = cMonitorClass->DesktopLeft();
    const int dt = cMonitorClass->DesktopTop();

    const clsMonitor *eigener =
        cMonitorClass->monitor(cMonitorClass->GetMonitorFromWindow(this, monitore::Hauptmonitor));
    // The picture is scaled to the monitor the dialog is on, or to the whole desktop's width when
    // that monitor is not known.
    const QSize bild = monitore::desktopbild_groesse(eigener ? eigener->Width : dw, dw, dh);
    picDesktop->setGeometry(monitorRand, monitorRand, bild.width(), bild.height());

    const int innenBreite = bild.width() + 2 * monitorRand;
    const int knopfOben = monitorRand + bild.height() + monitorRand;
    // Everything is laid out from the picture's size, and the window gets its final size before
    // CenterFormOnMonitor measures it.
    setFixedSize(innenBreite, knopfOben + knopfHoehe + monitorRand);
    // Placed from right to left: Cancel at the edge, OK beside it, and the prompt takes the width
    // that remains.
    cmdAction(1)->move(innenBreite - monitorRand - knopfBreite, knopfOben);
    cmdAction(0)->move(cmdAction(1)->x() - monitorRand - knopfBreite, knopfOben);
    lblPrompt->setGeometry(monitorRand, knopfOben, cmdAction(0)->x() - monitorRand, knopfHoehe);

    cMonitorClass->CenterFormOnMonitor(*this, owner_);

    // The buttons show the monitors' arrangement in the picture's scale.
    const double sx = dw > 0 ? double(bild.width()) / dw : 0;
    const double sy = dh > 0 ? double(bild.height()) / dh : 0;
    for (int i = 0; i < cMonitorClass->Monitors.size(); ++i) {
        const clsMonitor &monitor = cMonitorClass->Monitors.at(i);
        QPushButton *knopf = cmdMonitor.exists(i) ? cmdMonitor(i) : cmdMonitor.Load(i);
        // Subtracting the desktop's origin keeps positions within the picture. With a desktop from
        // -1920, 3840 wide, and a picture of 480, sx is 0.125, so a monitor at Left 0 and 1920
        // wide gets a button at 240 with a width of 240.
        knopf->setGeometry(
            int(std::lround((monitor.Left - dl) * sx)), int(std::lround((monitor.Top - dt) * sy)),
            int(std::lround(monitor.Width * sx)), int(std::lround(monitor.Height * sy)));
        knopf->setText(QStringLiteral("Monitor ") + QString::number(i + 1));
        knopf->setVisible(true);
    }
    Show(forms::vbModal);
}

void frmMonitor::cmdMonitor_Click(int index)
{
    // Enabled before the setFocus below, because a disabled button cannot take the focus.
    cmdAction(0)->setEnabled(true);
    for (int i : cmdMonitor.indices()) {
        // Runs over all buttons so that the previously chosen one loses its bold type.
        QFont schrift = cmdMonitor(i)->font();
        schrift.setBold(i == index);
        cmdMonitor(i)->setFont(schrift);
    }
    // Counted from 1, which leaves 0 free for Cancel.
    ausgewaehlt_ = index + 1;
    cmdAction(0)->setFocus();
}

void frmMonitor::cmdAction_Click(int index)
{
    dialogResult_ = index == 0 ? ausgewaehlt_ : 0;
    // Hides the form but does not unload it: this ends the modal Show, and ShowMonitorDialog can
    // still fetch the result before it unloads the form.
    Hide();
}

void frmMonitor::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    // The prompt may reach only as far as the OK button; the 0 prevents a negative width when that
    // button lies further left.
    lblPrompt->resize(std::max(0, cmdAction(0)->x() - lblPrompt->x()), lblPrompt->height());
}

namespace monitor_multi {

// Destroys the previous list, so pointers into it must not be kept across a call. Each function
// below starts with this.
void monitore_neu_anlegen()
{
    Monitor_aktuell = clsMonitor();
    Monitor_Liste = std::make_unique<clsMonitors>();
}

int anzahl_monitore()
{
    monitore_neu_anlegen();
    return int(Monitor_Liste->Monitors.size());
}

// Monitor_Auswahl becomes 0 when the user cancels, and a choice made earlier is overwritten.
void monitor_auswahl_dialog(QWidget &fenster)
{
    monitore_neu_anlegen();
    Monitor_Auswahl = Monitor_Liste->ShowMonitorDialog(QStringLiteral("Choose a monitor"),
                                                       QStringLiteral("Virtual Desktop"), &fenster);
}

int monitor_info_text(QWidget &fenster)
{
    monitore_neu_anlegen();
    Monitor_Liste->Refresh();
    const int handle = Monitor_Liste->GetMonitorFromWindow(&fenster, monitore::KeinMonitor);
    const clsMonitor *satz = handle > 0 ? Monitor_Liste->monitor(handle) : nullptr;
    // A window outside every monitor is described by the first monitor's values, while the
    // returned handle stays 0.
    if (!satz && !Monitor_Liste->Monitors.isEmpty())
        satz = &Monitor_Liste->Monitors.first();
    // Copied because satz points into Monitor_Liste, which the next call replaces.
    if (satz)
        Monitor_aktuell = *satz;
    const clsMonitor &m = Monitor_aktuell;
    forms::MsgBox(QStringLiteral("Monitor Nummer: ") + QString::number(m.Handle)
                      + QStringLiteral("\rLeft: ") + QString::number(m.Left)
                      + QStringLiteral("\r\nTop: ") + QString::number(m.Top)
                      + QStringLiteral("\r\nRight: ") + QString::number(m.Right)
                      + QStringLiteral("\r\nBottom: ") + QString::number(m.Bottom)
                      + QStringLiteral("\r\nWidth: ") + QString::number(m.Width)
                      + QStringLiteral("\r\nHeight: ") + QString::number(m.Height),
                  forms::vbInformation);
    return handle;
}

} // namespace monitor_multi
