#include "main/schema/pruef_module_2.h"

namespace pruef_DB_Artikel_Lager {

// Stock per store, bundle components, goods receipts, the stock-change log and offer prices.
// Prices are money with four decimals on both kinds, as elsewhere.
const QVector<schema::Tabelle> &tabellen()
{
    static const QVector<schema::Tabelle> t = {
        schema::Tabelle {"Artikel_Lager",
                         {
                             {"Lager", "Text(20)"},
                             {"Artikel_ID", "Integer"},
                             {"Bestand_Lager", "DECIMAL(12,4)"},
                             {"Mindest_Bestand_Lager", "DECIMAL(12,4)"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         // Every stock booking finds its store row by article and store: without
                         // the index MariaDB scans (and locks) the whole table each time.
                         {{"IDX_Artikel_Lager_Artikel", {"Artikel_ID", "Lager"}},
                          // The store lists read the distinct stores from here.
                          {"IDX_Artikel_Lager_Lager", {"Lager"}}}},
        // No insert time here.
        schema::Tabelle {"Artikel_Bundle_ZUORDNUNGEN",
                         {
                             {"Artikel_ID", "Integer"},
                             {"ZUSATZ_ARTIKEL", "Integer"},
                             {"Menge", "DECIMAL(12,4)"},
                         },
                         {{"IDX_Bundle_Artikel", {"Artikel_ID"}}}},
        schema::Tabelle {"Wareneingaenge",
                         {
                             {"Art_ID", "Integer"},
                             {"WE_Menge", "DECIMAL(12,4)"},
                             {"EK_Netto", "CURRENCY"},
                             {"Lieferant", "Text(30)"},
                             {"Lieferant_ID", "Integer"},
                             {"Bestellung_Nummer", "Integer"},
                             {"Ziellager", "Text(30)"},
                             {"Mitarbeiter", "Text(30)"},
                             {"Bestand_alt", "DECIMAL(12,4)"},
                             {"Best_Buchung_Menge", "DECIMAL(12,4)"},
                             {"Bestand_neu", "DECIMAL(12,4)"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {}},
        bestandsaenderungen(),
        schema::Tabelle {
            "Artikel_Angebotpreise",
            {
                {"Art_ID", "Integer"},
                {"vkNetto1", "CURRENCY"},
                {"vkBrutto1", "CURRENCY"},
                {"Menge_verfügbar", "DECIMAL(12,4)"},
                // Moments: MySQL's DATE would drop the time of day.
                {"Angebot_Datum_Start", "Date", "DATETIME",
                 schema::Anpassung::mysql_typ_angleichen},
                {"Angebot_Zeit_Start", "Time"},
                {"Angebot_Datum_Ende", "Date", "DATETIME", schema::Anpassung::mysql_typ_angleichen},
                {"Angebot_Zeit_Ende", "Time"},
                {"timestamp1", schema::ZEITSTEMPEL},
            },
            {{"IDX_Angebotpreise_Art", {"Art_ID"}}}},
    };
    return t;
}

void artikel_lager_tabellen_pruefen()
{
    schema::tabellen_pruefen(tabellen());
}

} // namespace pruef_DB_Artikel_Lager
