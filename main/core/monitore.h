#pragma once

// The monitors of the workstation: records of their rectangles (screen pixels of the virtual
// desktop), the choice of a monitor for a window, centring a window on a monitor and the chooser
// dialog. The arithmetic is kept in free functions over rectangles; clsMonitors reads the
// screens through Qt or takes a given set-up.

#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

class QLabel;
class QPushButton;

// One monitor: the monitor rectangle and its work area (without task bars), in pixels.
struct clsMonitor
{
    int Handle = 0;
    int Height = 0;
    int Width = 0;
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
    int WorkLeft = 0;
    int WorkRight = 0;
    int WorkTop = 0;
    int WorkBottom = 0;

    bool operator==(const clsMonitor &) const = default;
};

namespace monitore {

// Which monitor a point or window falls back to when it lies on none.
enum Vorgabe : int { KeinMonitor = 0, Hauptmonitor = 1, NaechsterMonitor = 2 };

clsMonitor monitor_satz(int handle, const QRect &bereich, const QRect &arbeitsbereich);

// The monitors in the order a scan of the desktop in 640 x 480 cells, rows from the top and left
// to right, first hits them (at each cell's centre). A monitor too small for the grid to hit
// follows in the given order instead of being lost.
QList<clsMonitor> monitore_ordnen(const QList<clsMonitor> &monitore, const QRect &desktop);

// The handle of the monitor holding the point; off every monitor, by the fallback: 0, the
// primary monitor's handle, or the nearest monitor's.
int monitor_an_punkt(const QList<clsMonitor> &monitore, const QPoint &punkt, int vorgabe,
                     int hauptmonitor);
// The monitor sharing the largest area with the rectangle; else the fallback as above.
int monitor_fuer_rechteck(const QList<clsMonitor> &monitore, const QRect &rechteck, int vorgabe,
                          int hauptmonitor);

// Top left of a window of that outer size centred on the monitor: the size from the work area,
// the offset from the monitor's own corner; halves truncated toward zero.
QPoint auf_monitor_zentrieren(const clsMonitor &monitor, const QSize &fenster);
// The same on a plain screen of that size.
QPoint auf_bildschirm_zentrieren(const QSize &bildschirm, const QSize &fenster);

// Size in pixels of the chooser's desktop picture: a quarter of the dialog's monitor width wide,
// and (DW \ twips per pixel) / that width * DH * (0.5 for a wide desktop, else 0.75) high.
QSize desktopbild_groesse(int monitorbreite, int desktopBreite, int desktopHoehe,
                          int twipsProPixel = 15);

} // namespace monitore

class clsMonitors
{
public:
    // Reads the screens.
    clsMonitors();
    // A given set-up: the monitors in any order, the virtual desktop and the primary monitor.
    clsMonitors(const QList<clsMonitor> &monitore, const QRect &desktop, int hauptmonitor);

    // In the order of monitore_ordnen.
    QList<clsMonitor> Monitors;

    int DesktopLeft() const { return desktop_.left(); }
    int DesktopTop() const { return desktop_.top(); }
    int DesktopWidth() const { return desktop_.width(); }
    int DesktopHeight() const { return desktop_.height(); }

    // The record with that handle, nullptr when there is none.
    const clsMonitor *monitor(int handle) const;

    int GetMonitorFromWindow(const QWidget *fenster, int dwFlags) const;
    int GetMonitorFromXYPoint(int x, int y, int dwFlags) const;
    // Moves the window (keeping its size) to the middle of the reference window's monitor, or of
    // the primary monitor without one. Always false, as callers expect.
    bool CenterFormOnMonitor(QWidget &fenster, const QWidget *referenz = nullptr) const;
    // Reads the screens again (a given set-up stays as it was given).
    void Refresh();
    // The chooser: the monitor number picked (1 for the first), 0 when cancelled.
    int ShowMonitorDialog(const QString &prompt, const QString &caption, QWidget *owner = nullptr);

private:
    bool vonBildschirmen_ = true;
    QRect desktop_;
    int hauptmonitor_ = 0;
    QList<clsMonitor> gegeben_;
};

// The chooser dialog: the desktop in miniature with one button per monitor.
class frmMonitor : public forms::Form
{
    Q_OBJECT

public:
    frmMonitor();

    QWidget *picDesktop;
    forms::ControlArray<QPushButton> cmdMonitor;
    forms::ControlArray<QPushButton> cmdAction;
    QLabel *lblPrompt;

    clsMonitors *cMonitorClass = nullptr;

    void setOwner(QWidget *owner) { owner_ = owner; }
    void setDialogCaption(const QString &caption);
    void setPrompt(const QString &prompt);
    int DialogResult() const { return dialogResult_; }
    void ShowDialog();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildAndShowDialog();
    void cmdMonitor_Click(int index);
    void cmdAction_Click(int index);

    QWidget *owner_ = nullptr;
    int dialogResult_ = 0;
    int ausgewaehlt_ = 0;
};

// Entry points of the customer-display settings.
namespace monitor_multi {

inline std::unique_ptr<clsMonitors> Monitor_Liste;
inline clsMonitor Monitor_aktuell;
inline int Monitor_Auswahl = 0; // the number last chosen in the dialog, 0 when cancelled

void monitore_neu_anlegen();
int anzahl_monitore();
void monitor_auswahl_dialog(QWidget &fenster);
// Shows the record of the window's monitor and returns its handle.
int monitor_info_text(QWidget &fenster);

} // namespace monitor_multi
