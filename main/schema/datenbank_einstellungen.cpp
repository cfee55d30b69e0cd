/*
 * Lays out the tables for versions, counters, pick lists and settings, and brings them up to date.
 * The check of the list comes first, then the set-up of number assignment and of the booking keys.
 * The table that records a transfer is described apart from the list, so the check here does not
 * cover it.
 */
#include "main/core/buchungslauf.h"
#include "main/core/nummernvergabe.h"
#include "main/schema/pruef_module.h"

namespace pruef_DB_Datenbank_Einstellungen {

// Schema revision and workstation versions, two counters, pick lists, per-workstation values.
const QVector<schema::Tabelle> &tabellen()
{
    static const QVector<schema::Tabelle> t = {
        schema::Tabelle {"Datenbank_Version",
                         {
                             {"DB_Version", "Integer"},
                             {"PROGRAMM_Version", "Integer"},
                             {"PROGRAMM_SUB_Version", "Integer"},
                             {"Arbeitsplatz", "Text(35)"},
                         },
                         {}},
        schema::Tabelle {"Datenbank_Einstellungen2",
                         {
                             {"Bestellung_Nr_Count", "Integer"},
                         },
                         {}},
        schema::Tabelle {"Datenbank_Einstellungen4",
                         {
                             {"lastKredit_NR", "Integer"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {}},
        schema::Tabelle {"Spalten_biblio",
                         {
                             {"Art", "String(30)"},
                             {"Bezeichnung", "String(30)"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {}},
        schema::Tabelle {"configs",
                         {
                             {"Kategorie", "String(100)"},
                             {"Objekt", "String(100)"},
                             {"Objekt_Eigenschaft", "String(100)"},
                             {"Wert", "String(200)"},
                             {"Value_Wert", "Integer"},
                             {"Arbeitsplatz", "String(50)"},
                             {"Mandant_ID", "Integer"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {}},
    };
    return t;
}

// Handed out singly because it is not part of tabellen(): code that needs this table has to see to
// its creation itself.
const schema::Tabelle &uebertragung_tabelle()
{
    // The start has a second type, DATETIME, because a plain DATE column in MariaDB would keep the
    // day and lose the time.
    static const schema::Tabelle t {"Datenbank_Uebertragung",
                                    {
                                        {"Begonnen", "Date", "DATETIME"},
                                        {"Arbeitsplatz", "Text(35)"},
                                        {"Quelle", "Memo"},
                                    },
                                    {}};
    return t;
}

void einstellungs_tabellen_pruefen()
{
    schema::tabellen_pruefen(tabellen());
    // Both set-ups run after the check, when the tables of the list have been brought up to date.
    // If the check throws, neither of them runs.
    Public::nummernvergabe_einrichten();
    Public::buchungsschluessel_einrichten();
}

} // namespace pruef_DB_Datenbank_Einstellungen
