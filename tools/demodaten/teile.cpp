#include "tools/demodaten/demodaten.h"

namespace demodaten {

// One line per area, in the order the areas build on each other; a new area adds its part here.
const QVector<Teil> &teile()
{
    static const QVector<Teil> liste = {
        {"Firmen", firmen_anlegen},
        {"Mitarbeiter und Rechte", mitarbeiter_anlegen},
        {"Einstellungen und Nummernkreise", einstellungen_anlegen},
        {"Artikel, Kunden, Lieferanten und Verkäufe", artikel_verkaeufe_anlegen},
        {"Stammkunden und Schnellkunde", kunden_anlegen},
        {"Angebote und Aufträge", angebote_anlegen},
        {"Überweisungen", ueberweisungen_anlegen},
        {"Termine und Tickets", kontakte_anlegen},
    };
    return liste;
}

} // namespace demodaten
