#include "main/schema/pruef_module_2.h"

namespace pruef_DB_Inventur {

// The counted entries and the count lists of stock counts. A counted code is stored as EAN, so
// the column is as wide as Artikel.EAN; older databases get it widened.
const QVector<schema::Tabelle> &tabellen()
{
    static const QVector<schema::Tabelle> t = {
        schema::Tabelle {"Inventur",
                         {
                             {"Liste_Nr", "Integer"},
                             {"Art_ID", "Integer"},
                             {"Artikel_Nr", "Text(50)"},
                             {"EAN", "Text(40)", {}, schema::Anpassung::text_verbreitern},
                             {"SN", "Text(50)"},
                             {"Menge", "DECIMAL(12,4)"},
                             {"Inventur_Nr", "Integer"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                             // The book stock when the line was counted: the total, and the
                             // list's store's stock. Empty in lines of an older version.
                             {"Buchbestand", "DECIMAL(12,4)"},
                             {"Buchbestand_Lager", "DECIMAL(12,4)"},
                         },
                         {}},
        schema::Tabelle {"Inventur_Liste",
                         {
                             {"Liste_Nr", "Integer"},
                             {"Inventur_Nr", "Integer"},
                             {"STATUS", "Text(15)"},
                             {"Liste_STATUS", "Text(15)"},
                             {"Lagerort", "Text(20)"},
                             {"Mitarbeiter1", "Text(30)"},
                             {"Mitarbeiter2", "Text(30)"},
                             {"Abgeschlossen_Datum", "Date"},
                             {"Abgeschlossen_Zeit", "Time"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {}},
    };
    return t;
}

void inventur_tabellen_pruefen()
{
    schema::tabellen_pruefen(tabellen());
}

} // namespace pruef_DB_Inventur
