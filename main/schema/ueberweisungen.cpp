#include "main/schema/pruef_module.h"

namespace DB_pruef_ueberweisungen {

namespace {

// Transfers from before they carried their company: with one company they are its own; with
// several they stay without one until the user assigns them (the DTA export lists them).
void alte_zuordnen(ado::Connection &v)
{
    for (const QString &name : v.engine().tables())
        if (name.compare(QLatin1String("Mandanten"), Qt::CaseInsensitive) == 0) {
            v.Execute(QStringLiteral(
                "UPDATE Ueberweisungen SET Mandant_ID = (SELECT MIN(ID) FROM Mandanten) WHERE "
                "Mandant_ID IS NULL AND (SELECT COUNT(*) FROM Mandanten) = 1"));
            return;
        }
}

} // namespace

// Bank transfer orders with a customer as counterparty; each is paid from the account of the
// company it was entered under.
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
                             {"Mandant_ID", "Integer"},
                         },
                         {{"IDX_Ueberweisungen_Mandant", {"Mandant_ID"}}},
                         alte_zuordnen},
    };
    return t;
}

void ueberweisungen_tabelle_pruefen()
{
    schema::tabellen_pruefen(tabellen());
}

} // namespace DB_pruef_ueberweisungen
