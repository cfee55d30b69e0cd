#pragma once

// The stock-change log (Bestandsaenderungen) as its window lists it: for one article, or for all
// with filters on the employee, the article's name and ID, and a filter on rows whose numbers do
// not add up; and the clean-up of log rows, which never touches manual changes of the article
// window nor stock-count corrections.

#include <QString>
#include <QVariantList>

namespace bestandsprotokoll {

struct Filter
{
    qint64 artikel_id = 0; // above 0: that article only, the other filters do not apply
    QString mitarbeiter; // contains
    QString artikel_bezeichnung; // contains
    QString artikel; // the article ID typed in the filter box; "" for none
    int differenz = 2; // 0: total stock does not add up, 1: target store does not, 2: no filter
};

struct Abfrage
{
    QString sql;
    QVariantList werte;
};

// The list: id, Art_ID, Artikel_Bezeichnung, Bestand_alt, Best_Buchung_Menge, Bestand_neu,
// Ziellager, Bestand_alt_Ziellager, Bestand_neu_Ziellager, Mitarbeiter, geaendert_durch,
// Änderungsdatum; newest first; rows of deleted articles left out.
Abfrage liste(const Filter &filter);

// Deletes the log rows the list shows for `filter` (or, with `artikel` above 0, that article's
// rows) except manual changes ("Artikelverwaltung…"), stock-count corrections ("Inventur…") and
// rows without a cause, and the rows of periods a Z closing counted until they are ten years old
// (aufbewahrung). An audit line comes first. Returns the rows deleted. Throws ado::Error, also
// when the audit line could not be written (nothing deleted then).
qint64 bereinigen(const Filter &filter, qint64 artikel);

} // namespace bestandsprotokoll
