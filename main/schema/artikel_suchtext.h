#pragma once

// The narrow search table of the articles: one row per article (its ID) with one text made of
// the columns the search over all columns looks at (on MariaDB, as a rule, the weights of that
// text in the columns' collation). Triggers on Artikel keep it current on both
// kinds, so that search reads a small table instead of the wide article rows. It only narrows:
// a row it finds must still match on Artikel's own columns (a typed "%" may reach across two
// columns here).

#include "main/schema/tabellen_pruefung.h"

#include <QStringList>
#include <QVariantList>

namespace pruef_DB_Artikelverwaltung {

// Its name. Each database fills it itself, so a copy of the rows into another leaves it out.
inline const QString suchtext_tabelle = QStringLiteral("Artikel_Suchtext");

// The Artikel columns of the search over all columns, in their order.
const QStringList &suchtext_spalten();

// Creates the triggers on Artikel where one is missing or fills the table in another form than
// the article columns' collation asks for, and then fills the table afresh from Artikel (its
// rows cannot be trusted without them). Throws ado::Error.
void suchtext_einrichten(ado::Connection &verbindung);

// Whether the search table is there as this program fills it: a database the schema check has
// not seen since it came has none, or one without its column of weights. Throws ado::Error.
bool suchtext_vorhanden(ado::Connection &verbindung);

// "SELECT ID FROM Artikel_Suchtext WHERE ..." for a contains-match of `text` (as typed: "%" and
// "_" are wildcards), its values appended to `werte`. It finds every article whose columns of
// suchtext_spalten() match `text` with the kind's LIKE, and maybe a few more.
QString suchtext_ids(const QString &text, schema::Datenbankart art, QVariantList &werte);

} // namespace pruef_DB_Artikelverwaltung
