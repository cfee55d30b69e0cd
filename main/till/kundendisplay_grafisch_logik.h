#pragma once

// The rules of the graphical customer display that need no window: which layout records apply
// to which object, how their values read, which monitor carries the display and where the window
// goes on it, and the texts of the monitor choice.

#include "main/core/monitore.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QWidget;

namespace kd_grafisch {

// Category of the layout records in table configs.
inline const QString kategorie = QStringLiteral("Kundendisplay_grafisch");
// The window itself as an object of the layout records.
inline const QString fenster_objekt = QStringLiteral("Kundendisplay_grafisch");
// config.ini section Kasse: the number of the monitor that carries the display.
inline const QString monitor_schluessel = QStringLiteral("txt_Bildschirm_Nr_grafisches_KD");

// The editable objects, in the editor's order (the window last), and their properties in the
// order they are applied and stored.
const QStringList &objekte();
const QStringList &eigenschaften();
// Whether the layout records carry that property for that object.
bool eigenschaft_erlaubt(const QString &objekt, const QString &eigenschaft);

// A stored colour: red + 256 × green + 65536 × blue as a whole number. System colours (negative)
// and anything else have no fixed colour here: nothing.
std::optional<QColor> farbe_aus_wert(const QString &wert);
QString farbe_als_wert(const QColor &farbe);
// A stored font size in points (German number format); nothing unless above 0.
std::optional<double> schriftgroesse(const QString &wert);

// Loads a picture file (its content decides the format) stretched over the label; a file that
// holds no picture leaves the label's picture as it was.
bool bild_laden(QLabel &bild, const QString &pfad);

// Applies the layout records that `lesen` (object, property) gives to the window's objects
// (found by object name) and to the window; empty and unusable values are skipped.
void layout_anwenden(
    QWidget &fenster,
    const std::function<QString(const QString &objekt, const QString &eigenschaft)> &lesen);

// The current value of one property of a display object as the layout records store it: colours
// as colour values, the caption, the font name, the size in the German number format, and for a
// picture its tool tip (the path of its file).
QString wert_lesen(const QWidget &objekt, const QString &eigenschaft);
// Applies one value to a display object; false when the object does not carry the property or
// the value cannot be applied. A picture that cannot be loaded still sets the tool tip.
bool wert_setzen(QWidget &objekt, const QString &eigenschaft, const QString &wert);

// The editor's property panels an object shows, stacked from the top in twips.
struct Panel
{
    QString name;
    int top = 0;
    bool operator==(const Panel &) const = default;
};
QList<Panel> panels_fuer(const QString &objekt);
// Where the editor copies a picture chosen for the object.
QString bildordner(const QString &arbeitspfad);
QString bildkopie(const QString &arbeitspfad, const QString &objekt);

// The monitor number in the box: nothing when the text is empty, no number, or 0.
std::optional<int> monitor_nummer(const QString &text);
// Top left of a window of that size centred on monitor n (counted from 1) of the list, nothing
// when there is no such monitor.
std::optional<QPoint> position_auf_monitor(const QList<clsMonitor> &monitore, int nummer,
                                           const QSize &fenster);
QString monitor_warnung(const QString &text);
QString anzahl_monitore_text(int anzahl);

// Font size of both left line parts: the height of line 1 in twips divided by 30.
double zeilen_schriftgroesse(int hoehe_pixel);
// The welcome line grows with the window from its stored or design size (never compounding).
double willkommen_schriftgroesse(double basis_pt, int hoehe_pixel, int design_hoehe_pixel);

// The clock: short date and long time of the German regional format ("15.12.2025 14:03:07").
QString uhrzeit_text(const QDateTime &zeit);

// Where the display reads the monitors from (tests give a fixed set-up).
struct Umgebung
{
    std::function<std::unique_ptr<clsMonitors>()> monitore;
};
Umgebung &umgebung();
std::unique_ptr<clsMonitors> monitore_lesen();

} // namespace kd_grafisch
