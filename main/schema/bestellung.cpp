#include "main/schema/pruef_module_2.h"

namespace pruef_DB_Bestellung {

// Purchase-order lines and the reorder queue. EAN, number and name are copied from the article,
// so they are as wide as in Artikel; older databases get the EAN widened.
const QVector<schema::Tabelle> &tabellen()
{
    static const QVector<schema::Tabelle> t = {
        schema::Tabelle {"Bestellung",
                         {
                             {"Lieferant_ID", "Integer"},
                             {"Artikel_ID", "Integer"},
                             {"EAN", "Text(40)", {}, schema::Anpassung::text_verbreitern},
                             {"Artikel_Nr", "Text(50)"},
                             {"Artikel_Bezeichnung", "Text(100)"},
                             {"Menge", "DECIMAL(12,4)"},
                             {"STATUS", "Text(30)"},
                             {"Bestellung_Nr", "Integer"},
                             {"Lieferant", "Text(30)"},
                             {"Mandant_ID", "Integer"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {}},
        // Mandant_ID came after timestamp1 here; new tables keep that order.
        schema::Tabelle {"Bestellung_Warteschlange",
                         {
                             {"Lieferant_ID", "Integer"},
                             {"Artikel_ID", "Integer"},
                             {"EAN", "Text(40)", {}, schema::Anpassung::text_verbreitern},
                             {"Artikel_Nr", "Text(50)"},
                             {"Artikel_Bezeichnung", "Text(100)"},
                             {"Menge", "DECIMAL(12,4)"},
                             {"STATUS", "Text(30)"},
                             {"Lieferant", "Text(30)"},
                             {"Mitarbeiter", "Text(30)"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                             {"Mandant_ID", "Integer"},
                         },
                         {}},
    };
    return t;
}

void bestellung_tabellen_pruefen()
{
    schema::tabellen_pruefen(tabellen());
}

} // namespace pruef_DB_Bestellung
