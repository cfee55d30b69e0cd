/*
 * Describes the action log and the appointment book and passes each to schema::tabellen_pruefen.
 * The log goes there with its description alone, while the appointment book adds a
 * schema::Modullauf that replaces how the connection is opened.
 */
#include "main/schema/pruef_module_2.h"

namespace pruef_DB_Aktion_Status {

// The action log per customer and invoice. Status was 40 characters once; the log stores up to
// 70, so an older column is widened.
const QVector<schema::Tabelle> &tabellen()
{
    // The empty braces in the Status entry hold the place of a separate MySQL type, so that the
    // adjustment lands in the fourth position.
    static const QVector<schema::Tabelle> t = {
        schema::Tabelle {"Aktion_Status",
                         {
                             {"Rechnung_Nr", "Integer"},
                             {"Ku_ID", "Integer"},
                             {"Status", "String(70)", {}, schema::Anpassung::text_verbreitern},
                             {"Mandant_ID", "Integer"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {}},
    };
    return t;
}

void aktion_status_tabelle_pruefen()
{
    schema::tabellen_pruefen(tabellen());
}

} // namespace pruef_DB_Aktion_Status

namespace pruef_DB_Terminkalender {

// The appointment book.
const QVector<schema::Tabelle> &tabellen()
{
    // Day and time of day are separate columns: an appointment at 14:30 keeps its day in Datum and
    // 14:30 in Zeit. The indexes leave out the unique flag, so a customer, company or employee can
    // have many appointments.
    static const QVector<schema::Tabelle> t = {
        schema::Tabelle {"Terminkalender",
                         {
                             {"Datum", "Date"},
                             {"Zeit", "Time"},
                             {"Termintext", "Text(255)"},
                             {"Notiz", "Memo"},
                             {"Ku_ID", "Integer"},
                             {"POSITION1", "Integer"},
                             {"Datum_Ende", "Date"},
                             {"Zeit_Ende", "Time"},
                             {"Priorität", "Integer"},
                             {"Name1", "Text(100)"},
                             {"Mandant_ID", "Integer"},
                             {"Mitarbeiter_ID", "Integer"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {
                             {"IDX_Termin_Kunde", {"Ku_ID"}},
                             {"IDX_Termin_Mandant", {"Mandant_ID"}},
                             {"IDX_Termin_MA", {"Mitarbeiter_ID"}},
                         }},
    };
    return t;
}

void terminkalender_tabelle_pruefen()
{
    // The file config.ini names now, not the path held since the log-in.
    const QString pfad = schema::access_pfad_aus_config();
    // The function stored in lauf holds pfad by reference, so lauf must not be used after this
    // function returns.
    schema::Modullauf lauf;
    lauf.oeffnen = [&](ado::Connection &v) {
        schema::verbindung_oeffnen_mit_pfad(v, pfad);
    };
    // Without lauf as second argument the path read above would have no effect.
    schema::tabellen_pruefen(tabellen(), lauf);
}

} // namespace pruef_DB_Terminkalender
