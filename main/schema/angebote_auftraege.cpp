#include "main/schema/pruef_module.h"

namespace pruef_DB_angebote_auftraege {

// Quote and order heads; their lines are the Angebote and Auftraege rows with the number.
const QVector<schema::Tabelle> &tabellen()
{
    static const QVector<schema::Tabelle> t = {
        schema::Tabelle {"angebote_auftraege",
                         {
                             {"Angebot_Nr", "Integer"},
                             {"Auftrag_Nr", "Integer"},
                             {"Ku_ID", "Integer"},
                             {"Status", "String(10)"},
                             {"Mandant_ID", "Integer"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {
                             {"IDX_angebote_Mandant", {"Mandant_ID"}},
                             {"IDX_angebote_Ku_ID", {"Ku_ID"}},
                             {"IDX_angebote_Angebot_Nr", {"Angebot_Nr"}},
                             {"IDX_angebote_AUFTRAG_NR", {"Auftrag_Nr"}},
                             // One quote and one order per number and company; the other
                             // number of a head stays Null, which the keys allow many times.
                             {"IDX_angebote_Mandant_Angebot", {"Mandant_ID", "Angebot_Nr"}, true},
                             {"IDX_angebote_Mandant_Auftrag", {"Mandant_ID", "Auftrag_Nr"}, true},
                         }},
    };
    return t;
}

void tabelle_angebote_auftraege_pruefen()
{
    schema::tabellen_pruefen(tabellen());
}

} // namespace pruef_DB_angebote_auftraege

namespace pruef_DB_Artikel_Lager {

const schema::Tabelle &bestandsaenderungen()
{
    // One row per change of an article's stock.
    static const schema::Tabelle t {"Bestandsaenderungen",
                                    {
                                        {"Art_ID", "Integer"},
                                        {"Bestand_alt", "DECIMAL(12,4)"},
                                        {"Best_Buchung_Menge", "DECIMAL(12,4)"},
                                        {"Bestand_neu", "DECIMAL(12,4)"},
                                        {"Ziellager", "Text(30)"},
                                        {"Bestand_alt_Ziellager", "DECIMAL(12,4)"},
                                        {"Bestand_neu_Ziellager", "DECIMAL(12,4)"},
                                        {"Mitarbeiter", "Text(30)"},
                                        {"geaendert_durch", "Text(45)"},
                                        {"Bemerkung", "Text(40)"},
                                        {"timestamp1", schema::ZEITSTEMPEL},
                                    },
                                    {{"IDX_Bestandsaenderungen_Art", {"Art_ID"}}}};
    return t;
}

} // namespace pruef_DB_Artikel_Lager
