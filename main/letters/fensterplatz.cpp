#include "main/letters/fensterplatz.h"

#include "platform/forms/form.h"
#include "platform/forms/mdihost.h"

#include <QMdiArea>
#include <algorithm>

namespace briefe {

void im_dokumentbereich(forms::Form &fenster, QSize groesse)
{
    if (forms::MdiHost *host = forms::mdiHost(); host && fenster.container() != &fenster) {
        QWidget *rahmen = fenster.container();
        const QMargins rand = rahmen->contentsMargins();
        groesse = groesse.boundedTo(host->mdiArea()->viewport()->size().shrunkBy(rand));
        rahmen->resize(groesse.grownBy(rand));
        rahmen->move(0, 0);
    }
    fenster.resize(groesse);
}

QRect neben_dem_fenster(const QRect &fenster, const QRect &zeile, QSize groesse,
                        const QRect &bildschirm, int mindesthoehe)
{
    const int breite = groesse.width();
    const auto senkrecht = [&](int oben, int hoehe) {
        oben = std::clamp(oben, bildschirm.top(), bildschirm.bottom());
        return std::pair {oben, std::min(hoehe, bildschirm.bottom() + 1 - oben)};
    };
    if (fenster.right() + breite <= bildschirm.right()) {
        const auto [oben, hoehe] = senkrecht(fenster.top(), groesse.height());
        return {fenster.right() + 1, oben, breite, hoehe};
    }
    if (fenster.left() - breite >= bildschirm.left()) {
        const auto [oben, hoehe] = senkrecht(fenster.top(), groesse.height());
        return {fenster.left() - breite, oben, breite, hoehe};
    }
    const int links = std::clamp(zeile.left(), bildschirm.left(),
                                 std::max(bildschirm.left(), bildschirm.right() + 1 - breite));
    const int unten_frei = bildschirm.bottom() - zeile.bottom();
    if (unten_frei >= std::min(groesse.height(), mindesthoehe)) {
        const auto [oben, hoehe] = senkrecht(zeile.bottom() + 1, groesse.height());
        return {links, oben, breite, hoehe};
    }
    const int hoehe = std::min(groesse.height(), zeile.top() - bildschirm.top());
    return {links, zeile.top() - hoehe, breite, hoehe};
}

} // namespace briefe
