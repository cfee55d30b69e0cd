/*
 * Holds the rules for a customer display whose look is stored as texts, one per object and
 * property. layout_anwenden walks the known objects and properties, lets eigenschaft_erlaubt drop
 * pairs that do not belong together, fetches the text through the caller's function and applies it
 * to the widget. wert_lesen and wert_setzen handle a single property in either direction without
 * that check. The remaining functions are small calculations on monitors, font sizes, panels and
 * paths; the one changeable state is the monitor source in umgebung().
 */
#include "main/till/kundendisplay_grafisch_logik.h"

#include "platform/forms/geometry.h"
#include "platform/text/vb.h"

#include <QImageReader>
#include <QLabel>
#include <QLoggingCategory>
#include <QPixmap>
#include <QWidget>
#include <cmath>

namespace kd_grafisch {

namespace {

Q_LOGGING_CATEGORY(logKdGrafisch, "vexa.till.kundendisplay_grafisch", QtInfoMsg)

const QString e_vorder = QStringLiteral("forecolor");
const QString e_hinter = QStringLiteral("backcolor");
const QString e_bez = QStringLiteral("Bezeichnung");
const QString e_schrift = QStringLiteral("Schriftart");
const QString e_groesse = QStringLiteral("Schriftgröße");
const QString e_bild = QStringLiteral("Bild");

bool kd_ist_beschriftung(const QString &objekt)
{
    return objekt.startsWith(QLatin1String("Label_"));
}

// Applies one value; false when it cannot be applied.
bool kd_wert_anwenden(QWidget &ziel, const QString &eigenschaft, const QString &wert)
{
    if (eigenschaft == e_vorder || eigenschaft == e_hinter) {
        const auto farbe = farbe_aus_wert(wert);
        if (!farbe)
            return false;
        // Changing one role in a copy of the current palette keeps the other colour when
        // foreground and background are applied one after the other.
        QPalette p = ziel.palette();
        if (eigenschaft == e_vorder) {
            p.setColor(QPalette::WindowText, *farbe);
        } else {
            // Qt does not fill a child widget with its Window colour by default, so without
            // autoFillBackground the new background would not show.
            p.setColor(QPalette::Window, *farbe);
            ziel.setAutoFillBackground(true);
        }
        ziel.setPalette(p);
        return true;
    }
    if (eigenschaft == e_bez) {
        auto *label = qobject_cast<QLabel *>(&ziel);
        if (!label)
            return false;
        label->setText(wert);
        return true;
    }
    if (eigenschaft == e_schrift || eigenschaft == e_groesse) {
        // Family and size go through a copy of the current font, so applying one does not reset
        // the other.
        QFont schrift = ziel.font();
        if (eigenschaft == e_schrift) {
            schrift.setFamily(wert);
        } else {
            const auto pt = schriftgroesse(wert);
            if (!pt)
                return false;
            schrift.setPointSizeF(*pt);
        }
        ziel.setFont(schrift);
        return true;
    }
    if (eigenschaft == e_bild) {
        auto *label = qobject_cast<QLabel *>(&ziel);
        if (!label || !bild_laden(*label, wert))
            return false;
        // wert_lesen returns this tool tip as the picture's path; on this route it changes only
        // after the picture has loaded.
        label->setToolTip(wert);
        return true;
    }
    return false;
}

} // namespace

bool bild_laden(QLabel &bild, const QString &pfad)
{
    QImageReader leser(pfad);
    // Going by content lets a PNG load under the .jpg name that bildkopie gives it;
    // setAutoTransform turns photos by their stored orientation.
    leser.setDecideFormatFromContent(true);
    leser.setAutoTransform(true);
    const QImage geladen = leser.read();
    if (geladen.isNull())
        return false;
    bild.setScaledContents(true);
    bild.setPixmap(QPixmap::fromImage(geladen));
    return true;
}

const QStringList &objekte()
{
    static const QStringList liste = {
        QStringLiteral("Label_Welcome_Msg_Data"),
        QStringLiteral("Label_Zeile1_Data"),
        QStringLiteral("Label_Zeile1_Data2"),
        QStringLiteral("Label_Zeile2_Data"),
        QStringLiteral("Label_Zeile2_Data2"),
        QStringLiteral("Label_Bediener_Caption"),
        QStringLiteral("Label_Bediener_Data"),
        QStringLiteral("Label_Datum_Uhrzeit"),
        QStringLiteral("Picture_Menu_oben"),
        QStringLiteral("Picture_Menu_unten"),
        fenster_objekt,
        QStringLiteral("Picture_Firmenlogo"),
        QStringLiteral("Picture_Hintergrund"),
    };
    return liste;
}

const QStringList &eigenschaften()
{
    static const QStringList liste = {e_vorder, e_hinter, e_bez, e_schrift, e_groesse, e_bild};
    return liste;
}

// Unknown objects carry nothing. Label_Zeile1_Data, for example, takes forecolor, font and size
// but no caption, because its text is not part of the layout; Label_Bediener_Caption takes the
// caption as well.
bool eigenschaft_erlaubt(const QString &objekt, const QString &eigenschaft)
{
    if (!objekte().contains(objekt))
        return false;
    if (kd_ist_beschriftung(objekt)) {
        if (eigenschaft == e_bez)
            return objekt == QLatin1String("Label_Bediener_Caption");
        return eigenschaft == e_vorder || eigenschaft == e_schrift || eigenschaft == e_groesse;
    }
    if (objekt.startsWith(QLatin1String("Picture_Menu_")) || objekt == fenster_objekt)
        return eigenschaft == e_hinter;
    return eigenschaft == e_bild; // the logo and the background picture
}

std::optional<QColor> farbe_aus_wert(const QString &wert)
{
    const auto zahl = text::CDbl(wert);
    // The range is checked before the cast because converting a negative double to quint32 is
    // undefined. Fractions such as 12.5 fail the floor test.
    if (!zahl || *zahl < 0 || *zahl > 0xFFFFFF || std::floor(*zahl) != *zahl)
        return std::nullopt;
    const auto v = static_cast<quint32>(*zahl);
    // Red sits in the lowest byte: 33023 is 0x0080FF and gives red 255, green 128, blue 0.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QString farbe_als_wert(const QColor &farbe)
{
    // Reverses farbe_aus_wert, so 255, 128, 0 becomes 255 + 32768 + 0 = 33023. Alpha is dropped.
    return QString::number(farbe.red() + 256 * farbe.green() + 65536 * farbe.blue());
}

std::optional<double> schriftgroesse(const QString &wert)
{
    const auto zahl = text::CDbl(wert);
    if (!zahl || *zahl <= 0)
        return std::nullopt;
    return *zahl;
}

void layout_anwenden(QWidget &fenster,
                     const std::function<QString(const QString &, const QString &)> &lesen)
{
    for (const QString &objekt : objekte()) {
        // The window is not its own child, so findChild would miss it. An object without a
        // matching widget is skipped.
        QWidget *ziel = objekt == fenster_objekt ? &fenster : fenster.findChild<QWidget *>(objekt);
        if (!ziel)
            continue;
        for (const QString &eigenschaft : eigenschaften()) {
            if (!eigenschaft_erlaubt(objekt, eigenschaft))
                continue;
            const QString wert = lesen(objekt, eigenschaft);
            if (wert.isEmpty())
                continue;
            // One unusable value is logged and the loop goes on, so the rest of the layout still
            // takes effect.
            if (!kd_wert_anwenden(*ziel, eigenschaft, wert))
                qCInfo(logKdGrafisch)
                    << "Layoutwert übersprungen:" << objekt << eigenschaft << wert;
        }
    }
}

std::optional<int> monitor_nummer(const QString &text)
{
    const auto zahl = text::CDbl(text);
    if (!zahl)
        return std::nullopt;
    const auto nummer = text::CInt(*zahl);
    // Zero is tested after the conversion to a whole number, so a fraction that rounds to 0 counts
    // as no monitor too. Negative numbers pass here and are refused by position_auf_monitor.
    if (!nummer || *nummer == 0)
        return std::nullopt;
    return nummer;
}

std::optional<QPoint> position_auf_monitor(const QList<clsMonitor> &monitore, int nummer,
                                           const QSize &fenster)
{
    if (nummer < 1 || nummer > monitore.size())
        return std::nullopt;
    const clsMonitor &m = monitore.at(nummer - 1);
    // The centred offset is relative to the monitor, so its own corner is added: an offset of
    // (560, 240) on a monitor at Left 1920, Top 0 gives (2480, 240).
    return QPoint(m.Left, m.Top)
        + monitore::auf_bildschirm_zentrieren(QSize(m.Width, m.Height), fenster);
}

QString monitor_warnung(const QString &text)
{
    return QStringLiteral("Das grafische Kundendisplay konnte nicht auf dem Bildschirm Nr. ") + text
        + QStringLiteral(" angesprochen werden.");
}

QString anzahl_monitore_text(int anzahl)
{
    return QStringLiteral("Es wurden %1 Monitor%2 im System gefunden.")
        .arg(anzahl)
        .arg(anzahl > 1 ? QStringLiteral("e") : QString());
}

double zeilen_schriftgroesse(int hoehe_pixel)
{
    return hoehe_pixel * forms::twipsPerPixel / 30.0;
}

double willkommen_schriftgroesse(double basis_pt, int hoehe_pixel, int design_hoehe_pixel)
{
    // Also keeps the division below from meeting a zero design height. The size never shrinks: 24
    // pt at 900 pixels with a design height of 600 gives 36 pt, at 500 pixels it stays 24 pt.
    // Callers must pass the base size, not the last result.
    if (design_hoehe_pixel <= 0 || hoehe_pixel <= design_hoehe_pixel)
        return basis_pt;
    return basis_pt * hoehe_pixel / design_hoehe_pixel;
}

QString uhrzeit_text(const QDateTime &zeit)
{
    return zeit.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

QString wert_lesen(const QWidget &objekt, const QString &eigenschaft)
{
    if (eigenschaft == e_vorder)
        return farbe_als_wert(objekt.palette().color(QPalette::WindowText));
    if (eigenschaft == e_hinter)
        return farbe_als_wert(objekt.palette().color(QPalette::Window));
    if (eigenschaft == e_bez) {
        const auto *label = qobject_cast<const QLabel *>(&objekt);
        return label ? label->text() : QString();
    }
    if (eigenschaft == e_schrift)
        return objekt.font().family();
    // Qt reports -1 for a font whose size was set in pixels; schriftgroesse would refuse that
    // value when it is applied again.
    if (eigenschaft == e_groesse)
        return text::CStr(objekt.font().pointSizeF());
    if (eigenschaft == e_bild)
        return objekt.toolTip();
    return {};
}

bool wert_setzen(QWidget &objekt, const QString &eigenschaft, const QString &wert)
{
    // Handled ahead of kd_wert_anwenden, which sets the tool tip only after a successful load.
    // Here the path is kept first, so a false result does not mean the widget is unchanged.
    if (eigenschaft == e_bild) {
        auto *label = qobject_cast<QLabel *>(&objekt);
        if (!label)
            return false;
        label->setToolTip(wert);
        return bild_laden(*label, wert);
    }
    return kd_wert_anwenden(objekt, eigenschaft, wert);
}

QList<Panel> panels_fuer(const QString &objekt)
{
    struct Eintrag
    {
        const char *panel;
        const QString *eigenschaft;
        int hoehe;
    };
    const Eintrag reihe[] = {
        {"Picture_textfarbe", &e_vorder, 375}, {"Picture_Hintergrundfarbe", &e_hinter, 375},
        {"Picture_Bezeichnung", &e_bez, 375},  {"Picture_Schriftart", &e_schrift, 375},
        {"Picture_Bild", &e_bild, 255},
    };
    QList<Panel> panels;
    // Only shown panels move the position on, so there are no gaps. Label_Bediener_Caption gets
    // text colour at 720, caption at 720 + 375 + 50 = 1145 and font at 1570. The font size has no
    // entry of its own in the row.
    int top = 720;
    for (const Eintrag &e : reihe) {
        if (!eigenschaft_erlaubt(objekt, *e.eigenschaft))
            continue;
        panels.append({QLatin1String(e.panel), top});
        top += e.hoehe + 50;
    }
    return panels;
}

QString bildordner(const QString &arbeitspfad)
{
    return arbeitspfad + QStringLiteral("/data/KD_grafisch/pics");
}

QString bildkopie(const QString &arbeitspfad, const QString &objekt)
{
    return bildordner(arbeitspfad) + QLatin1Char('/') + objekt + QStringLiteral(".jpg");
}

Umgebung &umgebung()
{
    // One shared instance for the whole program: a function stored in it is used by later
    // monitore_lesen calls, and while it is empty they build a plain clsMonitors.
    static Umgebung u;
    return u;
}

std::unique_ptr<clsMonitors> monitore_lesen()
{
    if (umgebung().monitore)
        return umgebung().monitore();
    return std::make_unique<clsMonitors>();
}

} // namespace kd_grafisch
