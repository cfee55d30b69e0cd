#include "main/schema/pruef_module.h"

namespace DB_pruef_ueberweisungen {

// Bank transfer orders with a customer as counterparty, shared by all companies.
const QVector<schema::Tabelle> &tabellen()
{
    static const QVector<schema::Tabelle> t = {
        schema::Tabelle {"Ueberweisungen",
                         {
                             {"Ku_ID", "Integer"},
                             {"Ku_NR", "Integer"},
                             {"Name", "Text(30)"},
                             {"VZweck1", "Text(50)"},
                             {"VZweck2", "Text(50)"},
                             {"Bankname", "Text(30)"},
                             {"KTO", "Text(30)"},
                             {"BLZ", "Text(30)"},
                             {"Kto_Inhaber", "Text(30)"},
                             {"Betrag", "CURRENCY"},
                             {"Termin", "Date"},
                             {"STATUS", "Text(30)"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {}},
    };
    return t;
}

void ueberweisungen_tabelle_pruefen()
{
    schema::tabellen_pruefen(tabellen());
}

} // namespace DB_pruef_ueberweisungen
