#include "main/schema/pruef_module.h"

namespace pruef_DB_Rechnung {

// A Z closing marks every invoice and receipt it counts, ZBON_Nr from Null to its number. In
// InnoDB's default format a Null takes no room, so each mark grows its row and moves it in its
// page (a year's marks: two to five times the time of the same change in place); in the REDUNDANT
// format a Null number keeps its four bytes and the mark is written in place. The widest row of
// both tables stays far below the format's limit.
const QString zaehlformat = QStringLiteral("REDUNDANT");

// Invoice heads; their lines are the Verkauf rows with the same number and company.
const QVector<schema::Tabelle> &tabellen()
{
    static const QVector<schema::Tabelle> t = {
        schema::Tabelle {"Rechnung",
                         {
                             {"Rechnung_Nr", "Integer"},
                             {"Rechnung_Datum", "Date"},
                             {"Ku_ID", "Integer"},
                             {"Status", "String(10)"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                             {"Mandant_ID", "Integer"},
                             {"Zahlung_Status", "String(10)"},
                             {"Zahlung_ZIEL", "Date"},
                             {"Zahlung_Datum", "Date"},
                             {"Bonuspunkte", "Integer"},
                             {"Zahlung_Art", "String(20)"},
                             {"Zahlung_Art_bestaetigt", "String(20)"},
                             {"zahlung_Vermerk", "String(100)"},
                             {"Zahlung_Summe", "String(20)"},
                             {"Zahlung_gegeben", "String(20)"},
                             {"Zahlung_Wechselgeld", "String(20)"},
                             {"Kreditsumme", "CURRENCY"},
                             {"Kreditnummer", "String(30)"},
                             {"Versandart", "String(30)"},
                             // The Z closing that counted the invoice; Null: none yet.
                             {"ZBON_Nr", "Integer"},
                         },
                         {
                             {"IDX_Ku_Daten", {"Ku_ID"}},
                             {"IDX_Rechnungdaten_ReNr", {"Rechnung_Nr"}},
                             {"IDX_Rechnungdaten_Status", {"Status"}},
                             {"IDX_MandantNr", {"Mandant_ID"}},
                             {"IDX_Zahlung_Daten_Z_Status", {"Zahlung_Status"}},
                             {"IDX_Zahlung_Daten_Z_Ziel", {"Zahlung_ZIEL"}},
                             {"IDX_Zahlung_Daten_Z_Datum", {"Zahlung_Datum"}},
                             {"IDX_Rechnung_Mandant_ZBON", {"Mandant_ID", "ZBON_Nr"}},
                             // The statistics read a company's invoices of a period.
                             {"IDX_Rechnung_Mandant_Datum", {"Mandant_ID", "Rechnung_Datum"}},
                             // One invoice and one credit per number and company: a number
                             // handed out twice fails the second booking instead of mixing two
                             // sales. Several invoices without a credit (Null) stay allowed.
                             {"IDX_Rechnung_Mandant_ReNr", {"Mandant_ID", "Rechnung_Nr"}, true},
                             {"IDX_Rechnung_Mandant_Kredit", {"Mandant_ID", "Kreditnummer"}, true},
                         },
                         nullptr,
                         zaehlformat},
        // Cash actually received, by VAT rate, when it was received (bareingang.h); a Z closing
        // books the rows it marks into the cash book.
        schema::Tabelle {"Bareingang",
                         {
                             {"Mandant_ID", "Integer"},
                             {"Rechnung_Nr", "Integer"},
                             {"Lieferschein_Nr", "Integer"},
                             {"Zeitpunkt", "Date", "DATETIME"},
                             {"Anlass", "Text(30)"},
                             {"Betrag", "CURRENCY"},
                             {"MwST_Satz", "CURRENCY"},
                             {"Umsatzsteuer", "CURRENCY"},
                             {"ZBON_Nr", "Integer"},
                         },
                         {
                             {"IDX_Bareingang_Mandant_ZBON", {"Mandant_ID", "ZBON_Nr"}},
                             {"IDX_Bareingang_Mandant_ReNr", {"Mandant_ID", "Rechnung_Nr"}},
                             {"IDX_Bareingang_Mandant_LsNr", {"Mandant_ID", "Lieferschein_Nr"}},
                         },
                         nullptr,
                         zaehlformat},
    };
    return t;
}

void rechnung_tabelle_pruefen()
{
    schema::tabellen_pruefen(tabellen());
}

} // namespace pruef_DB_Rechnung
