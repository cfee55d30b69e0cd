#pragma once

// The counter sale's look-up of a code typed or scanned into its name box: the one article of
// that number, else the one of that EAN; several go to the search window.

#include <QString>

namespace lagerverkauf {

enum class Direkttreffer {
    keiner, // no article has the text as its number or EAN
    artikel_nr, // exactly one article has it as its number
    ean, // none as its number, exactly one as its EAN
    mehrere, // several share it (as number, or as EAN when no number matched)
};

// The look-up waits no longer than a booking (Public::buchung_wartegrenze), the windows painted
// meanwhile; a database that fails or does not answer in time throws ado::Error.
Direkttreffer direkt_finden(const QString &text);

} // namespace lagerverkauf
