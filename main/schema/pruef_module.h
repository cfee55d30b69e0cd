#pragma once

// The table modules of the shared database, one namespace per module. Each check routine opens
// a connection of its own, brings its tables up to their descriptions and shows the "Fehler" box
// for a failure; callers call them as statements and go on whatever happened. The tables()
// functions give the descriptions, for the revisions and the tests of other areas.

#include "main/schema/tabellen_pruefung.h"

#include <functional>

namespace DB_pruef_ueberweisungen {
const QVector<schema::Tabelle> &tabellen();
void ueberweisungen_tabelle_pruefen();
} // namespace DB_pruef_ueberweisungen

namespace pruef_DB_Artikelverwaltung {
const QVector<schema::Tabelle> &tabellen();
void artikel_tabellen_pruefen();
} // namespace pruef_DB_Artikelverwaltung

namespace pruef_DB_Datenbank_Einstellungen {
const QVector<schema::Tabelle> &tabellen();
void einstellungs_tabellen_pruefen();
// The mark of an unfinished copy of an Access-kind file into a MariaDB database: only the copy
// makes it, on its target (access_nach_sql.h).
const schema::Tabelle &uebertragung_tabelle();
} // namespace pruef_DB_Datenbank_Einstellungen

namespace pruef_DB_Kunden {
const QVector<schema::Tabelle> &tabellen();
void kunden_tabellen_pruefen();
} // namespace pruef_DB_Kunden

namespace pruef_DB_Lieferanten {
const QVector<schema::Tabelle> &tabellen();
void lieferanten_tabelle_pruefen();
} // namespace pruef_DB_Lieferanten

namespace pruef_DB_Lieferschein {
const QVector<schema::Tabelle> &tabellen();
void lieferschein_tabelle_pruefen();
} // namespace pruef_DB_Lieferschein

// On Access this module opens the file that config.ini names (schema::access_pfad_aus_config).
namespace pruef_DB_Mandanten {
const QVector<schema::Tabelle> &tabellen();
void mandanten_tabellen_pruefen();
// Gives the PWs rows of an older version the ID of the one employee of their name (right after
// the column PW_Mitarbeiter_ID came; an ambiguous name stays unassigned and so grants nothing).
void pws_mitarbeiter_zuordnen(ado::Connection &verbindung);
} // namespace pruef_DB_Mandanten

// On Access this module opens the file that config.ini names. A database that cannot be opened
// leads to the question whether the user wants to choose another database location. After a
// choice the company and employee checks run again on it (the program goes on there); "No", or a
// choice that names no database, ends the program (forms::endProgram), and the module returns.
namespace pruef_DB_Mitarbeiter {
const QVector<schema::Tabelle> &tabellen();
void mitarbeiter_tabellen_pruefen();

// The data-source window Datenquellen_Wahl, shown modally; it writes DB_PFAD and DB_PFAD_APP (or
// the server values), and the program's database values are read again from config.ini after it.
void setDatenquellenWahl(std::function<void()> zeigen);
} // namespace pruef_DB_Mitarbeiter

namespace pruef_DB_Rechnung {
const QVector<schema::Tabelle> &tabellen();
void rechnung_tabelle_pruefen();
} // namespace pruef_DB_Rechnung

namespace pruef_DB_Verkauf {
const QVector<schema::Tabelle> &tabellen();
void verkauf_tabellen_pruefen();

// The temporary sale table of one counter sale, in the current database. The name must consist
// of letters, digits and "_". False when the table could not be completed (a "Fehler" box told
// why) or the name is not allowed; a failure to open the database is thrown (ado::Error).
bool verkauf_tmp_tabelle_anlegen(const QString &name);
// The description of the temporary sale table under a name.
schema::Tabelle verkauf_tmp_tabelle(const QString &name);
} // namespace pruef_DB_Verkauf

namespace pruef_DB_angebote_auftraege {
const QVector<schema::Tabelle> &tabellen();
void tabelle_angebote_auftraege_pruefen();
} // namespace pruef_DB_angebote_auftraege

// The stock-change log; its module (pruef_DB_Artikel_Lager) holds four more tables.
namespace pruef_DB_Artikel_Lager {
const schema::Tabelle &bestandsaenderungen();
} // namespace pruef_DB_Artikel_Lager
