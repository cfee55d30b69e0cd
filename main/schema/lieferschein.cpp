#include "main/schema/pruef_module.h"

namespace pruef_DB_Lieferschein {

// Delivery-note heads.
const QVector<schema::Tabelle> &tabellen()
{
    static const QVector<schema::Tabelle> t = {
        schema::Tabelle {"Lieferschein",
                         {
                             {"Lieferschein_Nr", "Integer"},
                             {"Rechnung_Nr", "Integer"},
                             {"Lieferschein_Datum", "Date"},
                             {"Ku_ID", "Integer"},
                             {"Status", "String(10)"},
                             {"Mandant_ID", "Integer"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                             // How a note booked without an invoice was paid at its sale (Null:
                             // a note of an older version, or one made with its invoice, whose
                             // payment is the invoice's).
                             {"Zahlung_Status", "String(10)"},
                             {"Zahlung_Art", "String(20)"},
                         },
                         {
                             {"IDX_LS_Daten_LS_Nr", {"Lieferschein_Nr"}},
                             {"IDX_LS_Daten_Re_Nr", {"Rechnung_Nr"}},
                             {"IDX_LS_Daten_Status", {"Status"}},
                             {"IDX_LS_Kunde_Daten", {"Ku_ID"}},
                             {"IDX_LS_Mandant", {"Mandant_ID"}},
                             // The month statistic reads a company's notes of a period.
                             {"IDX_LS_Mandant_Datum", {"Mandant_ID", "Lieferschein_Datum"}},
                             // One delivery note per number and company.
                             {"IDX_LS_Mandant_LSNr", {"Mandant_ID", "Lieferschein_Nr"}, true},
                         }},
    };
    return t;
}

void lieferschein_tabelle_pruefen()
{
    schema::tabellen_pruefen(tabellen());
}

} // namespace pruef_DB_Lieferschein
