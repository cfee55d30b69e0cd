/*
 * Turns a mouse position into a pointer by testing zones, and a pointer plus position into a new
 * logo rectangle. The zone functions first fall back to the arrow and then let each matching zone
 * overwrite the pointer, so the last match wins. The resize flag in Zeigerzustand is the only
 * thing remembered between two mouse moves.
 */
#include "main/settings/layoutvorschau.h"

namespace layoutvorschau {

void Zeigerzustand::setzen(Zeiger z)
{
    zeiger = z;
    // The arrow is in neither branch and leaves the flag as it is.
    if (z == Zeiger::Verschieben)
        groesse_aendern = false;
    else if (z != Zeiger::Pfeil)
        groesse_aendern = true;
}

void Zeigerzustand::pfeil_ohne_groessenaenderung()
{
    // After a resize strip was touched, the pointer keeps its resize form outside the zones until
    // the move zone clears the flag.
    if (!groesse_aendern)
        zeiger = Zeiger::Pfeil;
}

void logo_zonen(Zeigerzustand &z, const QString &ausrichtung, double x, double y, double w,
                double h)
{
    z.pfeil_ohne_groessenaenderung();
    const bool zentriert = ausrichtung == QLatin1String("zentriert");
    const bool rechts = ausrichtung == QLatin1String("rechts");
    const bool links = ausrichtung == QLatin1String("links");
    if (!zentriert && !rechts && !links)
        return;
    const bool linker_streifen = 0 < x && x < rand;
    const bool rechter_streifen = w - rand < x && x < w;
    const bool oberhalb_unten = 0 < y && y < h - rand;
    const bool unterer_streifen = h - rand < y && y < h;
    if (!links && linker_streifen && oberhalb_unten)
        z.setzen(Zeiger::WestOst);
    if (!links && linker_streifen && unterer_streifen)
        z.setzen(Zeiger::NordostSuedwest);
    // For "zentriert" this also matches the lower right corner; the corner check further down then
    // replaces it with the diagonal pointer, so the order matters.
    if (unterer_streifen && x > rand && (!links || x < w - rand))
        z.setzen(Zeiger::NordSued);
    if (!rechts && rechter_streifen && oberhalb_unten)
        z.setzen(Zeiger::WestOst);
    if (!rechts && rechter_streifen && unterer_streifen)
        z.setzen(Zeiger::NordwestSuedost);
    const bool innen = y < h - rand
        && (zentriert    ? rand < x && x < w - rand
                : rechts ? x > rand
                         : 0 < x && x < w - rand);
    if (innen)
        z.setzen(Zeiger::Verschieben);
}

std::optional<QRectF> logo_ziehen(const QRectF &logo, const QString &ausrichtung, Zeiger zeiger,
                                  double x, double y)
{
    QRectF neu = logo;
    // Only "rechts" uses this sign: left of the logo's edge means growing, otherwise shrinking.
    const double r = x < 0 ? 1 : -1;
    if (zeiger == Zeiger::WestOst || zeiger == Zeiger::NordwestSuedost
        || zeiger == Zeiger::NordostSuedwest) {
        if (ausrichtung == QLatin1String("links")) {
            if (x > 0)
                neu.setWidth(x);
        } else if (ausrichtung == QLatin1String("zentriert")) {
            if (x < 0)
                return std::nullopt;
            neu.setWidth(x);
        } else if (ausrichtung == QLatin1String("rechts")) {
            // The right edge stays; each move takes 60 twips on or off the left.
            if (logo.width() + 60 * r < 0)
                return std::nullopt;
            // With left 1000, width 500 and x = -5 the left edge goes to 940 and the width to 560;
            // the right edge stays at 1500.
            neu.setLeft(logo.left() - 60 * r);
        }
    }
    if (zeiger == Zeiger::NordostSuedwest || zeiger == Zeiger::NordwestSuedost
        || zeiger == Zeiger::NordSued) {
        if (y < 0)
            return std::nullopt;
        neu.setHeight(y);
    }
    return neu;
}

void titel_zonen(Zeigerzustand &z, double x, double y, double w, double h)
{
    z.pfeil_ohne_groessenaenderung();
    if (0 < y && y < h - rand && w - titelrand < x && x < w)
        z.setzen(Zeiger::WestOst);
    if (rand < x && x < w - titelrand && y < h - titelrand)
        z.setzen(Zeiger::Verschieben);
}

QString titelstil(bool gewaehlt)
{
    return gewaehlt ? QStringLiteral("background: rgb(128,128,128)")
                    : QStringLiteral("background: rgb(255,255,128); border: none");
}

QString feldstil(bool gewaehlt)
{
    return gewaehlt ? QStringLiteral("background: rgb(128,128,128)")
                    : QStringLiteral("background: rgb(255,255,128)");
}

} // namespace layoutvorschau
