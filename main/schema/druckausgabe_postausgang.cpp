#include "main/schema/pruef_module_2.h"

namespace pruef_DB_Druckausgabe {

// The print queue of shipping labels, shared by all companies. Druckart holds the caption of a
// user-defined label type ("Benutzerdefiniert " and the layout file name), which does not fit
// 50 characters for longer file names; older tables are widened.
const QVector<schema::Tabelle> &tabellen()
{
    static const QVector<schema::Tabelle> t = {
        schema::Tabelle {"Druckausgabe",
                         {
                             {"Druckart", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                             {"Empfaenger_Name1", "Text(50)"},
                             {"Empfaenger_Name2", "Text(50)"},
                             {"Empfaenger_Strasse", "Text(50)"},
                             {"Empfaenger_PLZ_ORT", "Text(50)"},
                             {"Empfaenger_Land", "Text(50)"},
                             {"Empfaenger_Tel1", "Text(50)"},
                             {"STATUS", "Text(15)"},
                             {"Data", "longtext"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {}},
    };
    return t;
}

void tabelle_druckausgabe_pruefen()
{
    schema::tabellen_pruefen(tabellen());
}

} // namespace pruef_DB_Druckausgabe

namespace pruef_DB_E_MAIL_Postausgang {

// Mails composed but not sent yet, shared by the workstations; each row belongs to the company
// that wrote it (rows of older versions have no company and are seen by all).
const QVector<schema::Tabelle> &tabellen()
{
    static const QVector<schema::Tabelle> t = {
        schema::Tabelle {"E_MAIL_Postausgang",
                         {
                             {"Name", "Text(50)"},
                             {"E_MAIL", "longtext"},
                             {"CC", "longtext"},
                             {"BCC", "longtext"},
                             {"Betreff", "longtext"},
                             {"msg_Text", "longtext"},
                             {"Html", "longtext"},
                             {"Atteachment", "longtext"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                             {"Mandant_ID", "Integer"},
                         },
                         {}},
    };
    return t;
}

void tabelle_e_mail_postausgang_pruefen()
{
    schema::tabellen_pruefen(tabellen());
}

} // namespace pruef_DB_E_MAIL_Postausgang
