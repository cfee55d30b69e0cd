#pragma once

// The stock-change log (table Bestandsaenderungen) and the number-range dialog that sets the
// next invoice and delivery-note numbers of the current company.

#include <QString>

namespace Public {

// The article's stock as text with "." as decimal point; "0" when it has none or the article
// is not found; "" (nothing read) while the log is switched off.
QString artikel_bestand_lesen(const QString &artikel_id);

// One row of the stock-change log for a change from bestand_alt to bestand_neu. Nothing is
// written while the log is switched off or when the change is 0 at four decimals. The stock
// values are numbers with "." as decimal point, as artikel_bestand_lesen returns them.
void bestandsaenderung_protokollieren(const QString &artikel_id, const QString &bestand_alt,
                                      const QString &bestand_neu, const QString &ziellager,
                                      const QString &bestand_alt_ziellager,
                                      const QString &bestand_neu_ziellager,
                                      const QString &geaendert_durch, const QString &bemerkung);

// Asks for the next invoice and delivery-note numbers of the current company and writes the
// placeholder rows (the numbers minus one) into Rechnung, Lieferschein and Verkauf, all or
// nothing, moving both ranges of the number allocation (nummernvergabe.h) on to them.
void nummernkreis_festlegen();

} // namespace Public
