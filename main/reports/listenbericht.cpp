/*
 * Applies the set-up that several list reports share and builds their rows of free-text labels.
 * Each step runs through one Ablauf that is told to skip errors, so a failing step does not stop
 * the later ones.
 */
#include "main/reports/listenbericht.h"

#include "main/reports/berichtseinrichtung.h"
#include "main/reports/gestaltung.h"

namespace berichte {

void listenbericht_einrichten(report::DataReport &bericht, const Listeneinrichtung &e)
{
    Ablauf ablauf;
    ablauf.fehler_ueberspringen();
    fenster_platzieren(bericht, ablauf, e.breit);
    if (e.freitexte)
        ablauf([&] { freitexte_setzen(bericht, bericht.Name(), 6); });
    if (!e.waehrung.empty()) {
        QString c;
        // If the lookup fails, c stays empty and the labels show the prefix alone.
        ablauf([&] { c = waehrung_kurzname(); });
        for (const auto &[bereich, name] : e.waehrung)
            beschriften(bericht, bereich, name, e.waehrung_vorsatz + c, ablauf);
    }
    if (e.logo)
        firmenlogo_platzieren(bericht, ablauf);
}

void freitextzeilen(report::Section &abschnitt, const QString &praefix, double links,
                    std::initializer_list<double> oben, int erste)
{
    int n = erste - 1;
    for (const double y : oben) {
        // Counted up before use: with erste = 5 the first label ends in "05".
        ++n;
        abschnitt.label(praefix + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')),
                        {links, y, 10260, 285}, QString(),
                        n <= 4 ? gestaltung::schrift(9.75) : report::Look {});
    }
}

} // namespace berichte
