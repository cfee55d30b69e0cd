/*
 * Describes three tables as data, one per namespace, and hands each description to
 * schema::tabellen_pruefen, which works on the database. In each namespace tabellen() holds the
 * description and a function without parameters passes it on, so a caller needs neither a
 * connection nor a table list. The namespaces share no data here.
 */
#include "main/schema/pruef_module_2.h"

namespace DB_pruef_Abfragen {

// The stored queries of the evaluation window.
const QVector<schema::Tabelle> &tabellen()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls get the same list.
    static const QVector<schema::Tabelle> t = {
        schema::Tabelle {"Abfragen",
                         {
                             {"Name", "String(50)"},
                             {"Typ", "String(50)"},
                             {"Box", "String(50)"},
                             {"SQL_Anweisung1", "Memo"},
                             {"SQL_Anweisung2", "Memo"},
                             {"SQL_Anweisung1_Summe", "Memo"},
                             {"SQL_Anweisung2_Summe", "Memo"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {}},
    };
    return t;
}

void tabelle_abfragen_pruefen()
{
    schema::tabellen_pruefen(tabellen());
}

} // namespace DB_pruef_Abfragen

namespace pruef_DB_Bonuspraemie {

// Bonus premiums that customers redeemed.
const QVector<schema::Tabelle> &tabellen()
{
    // Neither the table name nor a column carries a company's ID, so a row does not tell which
    // company it belongs to.
    static const QVector<schema::Tabelle> t = {
        schema::Tabelle {"bonus",
                         {
                             {"Ku_ID", "Integer"},
                             {"Praemie", "String(50)"},
                             {"Bonuspunkte", "Integer"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {}},
    };
    return t;
}

void bonus_tabelle_pruefen()
{
    schema::tabellen_pruefen(tabellen());
}

} // namespace pruef_DB_Bonuspraemie

namespace pruef_DB_Datenexport {

// The stored definitions of the CSV export, one per table and name.
const QVector<schema::Tabelle> &tabellen()
{
    static const QVector<schema::Tabelle> t = {
        schema::Tabelle {"Datenexport_Einstellungen",
                         {
                             {"Tabelle", "Text(50)"},
                             {"Felder", "longtext"},
                             {"Abfrage_Bezeichnung", "Text(100)"},
                             {"EXPORTCSVPFAD", "Memo"},
                             {"Default_abfrage", "Text(5)"},
                             {"EXPORT_DATEI_ERWEITERN", "Text(5)"},
                             {"EXPORT_ABFRAGE_STRING", "Text(5)"},
                             {"EXPORT_SPALTENBEZEICHNUNG", "Text(5)"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {}},
    };
    return t;
}

// Passes no schema::Modullauf, so opening the connection is left to schema::tabellen_pruefen; the
// appointment book supplies its own way.
void datenexport_tabellen_pruefen()
{
    schema::tabellen_pruefen(tabellen());
}

} // namespace pruef_DB_Datenexport
