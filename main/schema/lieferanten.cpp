/*
 * Describes the supplier table as data and passes the description to the shared schema check.
 * tabellen() builds the list once and returns a reference, so a window can take a column's width
 * from the same entry that the check uses.
 */
#include "main/schema/pruef_module.h"

namespace pruef_DB_Lieferanten {

// Suppliers, shared by all companies.
const QVector<schema::Tabelle> &tabellen()
{
    // No column names a company, which is what makes a supplier row common to them all. The widths
    // count characters: a box bound to Name takes 30, one bound to Mindest_Bestell_Wert 9 as an
    // Integer.
    static const QVector<schema::Tabelle> t = {
        schema::Tabelle {"Lieferanten",
                         {
                             {"Lieferant_Nr", "Text(30)"},
                             {"Ku_NR", "Text(15)"},
                             {"Name", "Text(30)"},
                             {"Name2", "Text(30)"},
                             {"Name_Spez_Name", "Text(30)"},
                             {"Anrede", "Text(10)"},
                             {"Strasse", "Text(30)"},
                             {"PLZ", "Text(15)"}, // text, so that 01067 keeps its zero
                             {"Ort", "Text(30)"},
                             {"Land", "Text(30)"},
                             {"Tel1", "Text(30)"},
                             {"Tel2", "Text(30)"},
                             {"mobil", "Text(30)"},
                             {"Fax", "Text(30)"},
                             {"E_Mail", "Text(30)"},
                             {"Bundesland", "Text(30)"},
                             {"Mindest_Bestell_Wert", "Integer"},
                             {"Lieferant_Info1", "Text(50)"},
                             {"Lieferant_Info2", "Text(50)"},
                             {"Lieferant_Info3", "Text(50)"},
                             {"SYNC_Methode", "Text(20)"},
                             {"SYNC_server", "Text(50)"},
                             {"SYNC_user", "Text(50)"},
                             // Written by the secret store (Public::Geheimnisspeicher).
                             {"SYNC_passwort", "Text(255)", {},
                              schema::Anpassung::text_verbreitern},
                             {"SYNC_DB", "Text(25)"},
                             {"SYNC_Abfrage_AKTIV", "Text(5)"},
                             {"SYNC_ZugangID", "Text(15)"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {}},
    };
    return t;
}

// Has to run before pruef_DB_Mandanten::mandanten_tabellen_pruefen(), whose last part encrypts
// secrets left in clear and counts on the supplier table, with its widened SYNC_passwort, being
// there.
void lieferanten_tabelle_pruefen()
{
    schema::tabellen_pruefen(tabellen());
}

} // namespace pruef_DB_Lieferanten
