#pragma once

// The pictures of the device page and the maker's page, drawn by the program itself (no picture
// files to install or lose).

#include <QPixmap>
#include <QSize>

namespace geraetebilder {

enum class Motiv {
    TMU_950, // impact printer with slip table
    TMJ_7500, // ink-jet printer with cheque slot
    TMT_80, // compact thermal printer, light
    TMT_88, // compact thermal printer, dark
    Kundendisplay_seriell, // two-line pole display
    Kundendisplay_grafisch, // second monitor
    Hersteller_Marke, // the maker's service brand
};

// The picture in the given size (pixels), drawn on a transparent background.
QPixmap bild(Motiv motiv, const QSize &groesse);

} // namespace geraetebilder
