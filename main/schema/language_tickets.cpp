/*
 * Describes the table of window texts and the two tables of support tickets as data, and hands
 * each description to the shared schema check. Both namespaces work alike: tabellen() builds its
 * list on the first call and returns a reference to it, and the check function passes that list on
 * unchanged. The list can also be read without a check, as the column lookup in feldlaengen.h
 * takes the same type.
 */
#include "main/schema/pruef_module_2.h"

namespace pruef_DB_language {

// Captions and tool tips of the windows per language; a row per window, control and index.
const QVector<schema::Tabelle> &tabellen()
{
    // Each language has a pair of columns, caption and tool tip, so a further language means two
    // more entries here. The empty list at the end says that no index is described.
    static const QVector<schema::Tabelle> t = {
        schema::Tabelle {"language_global",
                         {
                             {"Formular", "Text(60)"},
                             {"Objekt", "Text(99)"},
                             {"Index1", "Int"},
                             {"deaktiviert", "Int"},
                             {"Beschriftungsart", "Text(25)"},
                             {"Bezeichnung_de", "longtext"},
                             {"Bezeichnung_Tooltip_de", "longtext"},
                             {"Bezeichnung_pl", "longtext"},
                             {"Bezeichnung_Tooltip_pl", "longtext"},
                             {"Bezeichnung_en", "longtext"},
                             {"Bezeichnung_Tooltip_en", "longtext"},
                             {"Bezeichnung_fr", "longtext"},
                             {"Bezeichnung_Tooltip_fr", "longtext"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {}},
    };
    return t;
}

void language_tabellen_pruefen()
{
    schema::tabellen_pruefen(tabellen());
}

} // namespace pruef_DB_language

namespace pruef_DB_tickets {

// Support tickets and their numbered remarks.
const QVector<schema::Tabelle> &tabellen()
{
    // The type text may carry a default: a ticket inserted without STATUS or Priorität gets 1, one
    // without an observer 0. The widths also serve feld_begrenzen(): a box for Ansprechpartner
    // takes 30 characters, one for Kunde_ID 9, and Betreff as longtext sets no limit. None of the
    // indexes is unique, so many tickets may share a value.
    static const QVector<schema::Tabelle> t = {
        schema::Tabelle {"tickets",
                         {
                             {"Kunde_ID", "Integer"},
                             {"Ansprechpartner", "Text(30)"},
                             {"Betreff", "longtext"},
                             {"Mandant_ID", "Integer"},
                             {"Mitarbeiter_ID", "Integer"},
                             {"ersteller_Mitarbeiter_ID", "Integer"},
                             {"beobachter_Mitarbeiter_ID", "Integer DEFAULT 0"},
                             {"STATUS", "Integer DEFAULT 1"},
                             {"Priorität", "Integer DEFAULT 1"},
                             {"Wiedervorlage_Datum", "Date"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {
                             {"IDX_tickets_MA", {"Mitarbeiter_ID"}},
                             {"IDX_tickets_beobachterMA", {"beobachter_Mitarbeiter_ID"}},
                             {"IDX_tickets_Priorität", {"Priorität"}},
                             {"IDX_tickets_STATUS", {"STATUS"}},
                             {"IDX_tickets_Mandant", {"Mandant_ID"}},
                         }},
        schema::Tabelle {"ticket_Bemerkungen",
                         {
                             {"Ticket_ID", "Integer"},
                             {"Ticket_Text_Nummer", "Integer"},
                             {"Ticket_Text", "longtext"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {}},
    };
    return t;
}

void ticket_tabellen_pruefen()
{
    schema::tabellen_pruefen(tabellen());
}

} // namespace pruef_DB_tickets
