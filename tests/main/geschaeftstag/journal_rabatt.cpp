// A cash sale at the counter with a discount on its first line, that line deleted in the journal
// right after: the discount goes with it, and the cash the day expects is the sale's total as its
// lines stand afterwards (the sale's report and the deletion's, journal_loeschen).

#include "tests/main/geschaeftstag/abfrage.h"
#include "tests/main/geschaeftstag/arbeitsplatz.h"

namespace geschaeftstag {

void Arbeitsplatz::journal_rabatt(int mandant)
{
    // The sale's tag, as thekenverkauf draws it for this operation.
    const QString tag = neues_tag();
    thekenverkauf(mandant, Theke::offen_bar_rabatt);
    // Its first line ("Tee", one piece, 15 % off), while its invoice is open: another
    // workstation may have printed it meanwhile.
    const QStringList zeile = spalte(QStringLiteral("SELECT MIN(ID) FROM Verkauf WHERE "
                                                    "Mandant_ID = ? AND Artikel_Hinweis2 = ? AND "
                                                    "ART_ID = ?"),
                                     {mandant, tag, ids_.at(sortimentsplatz("Tee"))});
    if (zeile.isEmpty() || zeile.first().isEmpty())
        return;
    journal_loeschen(mandant, QStringLiteral(" AND v.ID = ") + zeile.first());
}

} // namespace geschaeftstag
