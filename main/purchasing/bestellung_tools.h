#pragma once

// The stock check that the till, the counter sale, the quotes and orders and the article window
// run before an article is taken (or when a user asks to propose it for reordering): from the
// calling module's settings and the article's POS flag it decides whether stock control applies,
// compares what the sale would leave (counting quantities already in the reorder queue) with the
// minimum stock, and then asks a warning or opens the reorder proposal. A confirmed bundle has
// its parts checked in turn.
//
// The answer is the function's result: each check, also the nested check of a bundle part,
// returns its own answer, so a part's check cannot overwrite the answer of the check around it.

#include <QString>
#include <set>

namespace Bestellung_Tools {

// The figures of the article checked (the proposal dialog shows them).
struct Bestandswerte
{
    double Bestand = 0;
    double Mindest_Bestand = 0;
    double in_Bestellung = 0; // queued for the article, over all suppliers and companies
    QString Hinweis; // "" or a line break and "Zur Bestellung bereits vorgeschlagen: " + sum
    // How much can be sold before the minimum is undercut, counting what is queued.
    double Differenz = 0;
};

// Reads the figures of article `artikel_id` (a missing article gives zeros).
Bestandswerte bestandswerte_laden(qint64 artikel_id);

// A number as these checks read texts: every "," is a ".", the leading number is taken, a text
// without one is 0.
double zahl(const QString &text);

// bestand_pruefen_nachbestellen. `modul`: "Kasse", "Lagerverkauf" or "Artikelverwaltung" (the
// config.ini section and key suffix). `menge` is read as a number; on return it holds that number.
// `immer_vorschlagen` opens the proposal whatever the stock; `abbruch_ausblenden` hides the
// proposal's cancel button. True when the sale may take the article (no check applied, enough
// stock, the warning answered Yes or the proposal confirmed, and no bundle part declined).
bool bestand_pruefen_nachbestellen(qint64 artikel_id, const QString &modul, double &menge,
                                   bool immer_vorschlagen, bool abbruch_ausblenden);

// The same for a quantity given as text (empty counts as 0).
bool bestand_pruefen_nachbestellen(qint64 artikel_id, const QString &modul, QString &menge,
                                   bool immer_vorschlagen, bool abbruch_ausblenden);

// The outcome of the last outermost check, for callers that read it after the call.
inline bool Nachbestellung_bestaetigt = true;

// Checks the parts of bundle `artikel_id` (with the till's settings, quantity 0, cancel hidden);
// false when one of them was declined. `besucht` holds the articles of the checks around it: a
// part met again (a bundle that contains itself) is not checked again.
bool bundle_bestand_pruefen(qint64 artikel_id, std::set<qint64> &besucht);

// The warning when no proposal dialog is wanted.
QString warnung_text(double menge, double unterschreitung);
inline const QString warnung_titel = QStringLiteral("Mindest Bestand Warnung");

// Connects the article search's take-over check and the article window's reorder proposal to
// this check; the program calls it at start.
void einrichten();

} // namespace Bestellung_Tools
