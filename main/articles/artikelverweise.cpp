/*
 * Keeps one process-wide set of hooks and builds three guarded actions on it. Each action tests
 * its precondition first; the two that open a sale's customer or invoice then check a right and
 * ask the user, and only after that is the hook looked up and called. Setting hooks replaces the
 * whole set, so hooks missing from a later call are gone.
 */
#include "main/articles/artikelverweise.h"

#include "platform/forms/dialogs.h"
#include "platform/text/vb.h"

namespace artikel {

namespace {

Artikelverweise &verweise()
{
    // Built on first use, so hooks can be set at any point of the program start.
    static Artikelverweise v;
    return v;
}

bool erlaubt(const std::function<bool(const QString &)> &recht, const QString &name)
{
    // Calling an empty std::function would throw, hence the test before the call.
    return !recht || recht(name);
}

} // namespace

void artikelverweise_setzen(Artikelverweise v)
{
    verweise() = std::move(v);
}

const Artikelverweise &artikelverweise()
{
    return verweise();
}

// The tables are listed without a join, so the appended condition has to link Art_ID to the
// article. The trailing blanks keep that condition apart from the table name.
const QString wareneingang_abfrage = QStringLiteral(
    "Select Wareneingaenge.id,Wareneingaenge.Art_ID, Artikel.Artikel_Bezeichnung, "
    "Wareneingaenge.WE_Menge ,Wareneingaenge.EK_netto , Wareneingaenge.Lieferant, "
    "Wareneingaenge.Lieferant_ID, Wareneingaenge.Bestellung_Nummer, Wareneingaenge.Ziellager, "
    "Wareneingaenge.Mitarbeiter, Wareneingaenge.timestamp1 as Datum_eingebucht  from "
    "Wareneingaenge, Artikel  ");

void akt_artikel_bestellen(const QString &pos, const QString &id)
{
    // The comparison is exact: "Ja" or an empty text is refused as well.
    if (pos != QLatin1String("ja")) {
        forms::MsgBox(QStringLiteral("Der Artikel muss zuerst auf POS gesetzt werden ,bevor diese "
                                     "Funktion genutzt werden kann!"),
                      forms::vbExclamation, QString());
        return;
    }
    if (verweise().nachbestellung_vormerken)
        verweise().nachbestellung_vormerken(id);
}

void kunde_der_zeile_zeigen(const QString &name, const std::function<bool(const QString &)> &recht)
{
    if (name.isEmpty() || !erlaubt(recht, QStringLiteral("PW_Kundenverwaltung")))
        return;
    if (forms::MsgBox(QStringLiteral("Wollen Sie den Kunden ") + name
                          + QStringLiteral(" anzeigen?"),
                      forms::vbYesNo, QStringLiteral("Kunde Details öffnen"))
        != forms::vbYes)
        return;
    if (verweise().kunde_zeigen)
        verweise().kunde_zeigen(name);
}

void rechnung_der_zeile_zeigen(const QString &nummer,
                               const std::function<bool(const QString &)> &recht)
{
    // Only the leading number counts for this test; the hook later gets the full text.
    if (text::Val(nummer) == 0 || !erlaubt(recht, QStringLiteral("PW_Rechnungsverwaltung")))
        return;
    if (forms::MsgBox(QStringLiteral("Wollen Sie die Rechnung ") + nummer
                          + QStringLiteral(" anzeigen?"),
                      forms::vbYesNo, QStringLiteral("Rechnung öffnen"))
        != forms::vbYes)
        return;
    if (verweise().rechnung_zeigen)
        verweise().rechnung_zeigen(nummer);
}

} // namespace artikel
