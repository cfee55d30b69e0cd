/*
 * Prints a window or a chart on one landscape page, or saves a chart as a file. Both print
 * functions set the orientation before they read a page measure, paint through the printer's own
 * painter and end the job with EndDoc.
 */
#include "main/reports/fensterdruck.h"

#include "platform/chart/rmchart.h"
#include "platform/forms/dialogs.h"
#include "platform/printing/printer.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace berichte {

void fenster_drucken(QWidget &fenster, const QString &drucker)
{
    printing::Printer p(drucker);
    p.setOrientation(printing::vbPRORLandscape);
    // 15 twips a pixel, as on the screen.
    const double breite = fenster.width() * 15.0, hoehe = fenster.height() * 15.0;
    // The 1.0 keeps a small window from being enlarged. A window 1000 pixels wide is 15000 twips;
    // with 12000 printable twips the factor becomes 0.8, unless the height asks for less.
    const double faktor = std::min({1.0, p.ScaleWidth() / breite, p.ScaleHeight() / hoehe});
    QPainter &maler = p.paperPainter();
    maler.save();
    maler.translate((p.PaperWidth() - breite * faktor) / 2, (p.PaperHeight() - hoehe * faktor) / 2);
    maler.scale(15.0 * faktor, 15.0 * faktor);
    // Painted, not photographed: the texts stay texts on the page.
    fenster.render(&maler);
    maler.restore();
    p.EndDoc();
}

void grafik_drucken(chart::RMChart &grafik, const QString &drucker)
{
    printing::Printer p(drucker);
    p.setOrientation(printing::vbPRORLandscape);
    QPainter &maler = p.paperPainter();
    grafik.render(maler, QRectF(720, 720, p.PaperWidth() - 1440, p.PaperHeight() - 1440));
    p.EndDoc();
}

bool grafik_speichern(chart::RMChart &grafik, const QString &datei, bool erfolg_melden)
{
    // The folder comes first: when it cannot be made, SaveToFile is not tried and the same message
    // appears.
    if (!QDir().mkpath(QFileInfo(datei).absolutePath()) || !grafik.SaveToFile(datei)) {
        forms::MsgBox(QStringLiteral("Das Diagramm konnte nicht als ") + datei
                          + QStringLiteral(" gespeichert werden."),
                      forms::vbExclamation, QStringLiteral("Speichern"));
        return false;
    }
    if (erfolg_melden)
        forms::MsgBox(QStringLiteral("Die Daten wurden nach ") + datei
                      + QStringLiteral(" exportiert."));
    return true;
}

} // namespace berichte
