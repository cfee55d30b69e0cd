/*
 * Matches print form names with the report designers that serve them. One table holds a name and a
 * factory for each form; one function lists the names in table order, the other looks a name up
 * and runs its factory, so a new row reaches both at once.
 */
#include "main/reports/belegberichte.h"

#include "main/reports/DataReport_Angebot_001.h"
#include "main/reports/DataReport_Angebot_002.h"
#include "main/reports/DataReport_Bestellung_001.h"
#include "main/reports/DataReport_Gekaufte_Art_Liste_Gesamt1.h"
#include "main/reports/DataReport_Lieferschein_001.h"
#include "main/reports/DataReport_Mahnung_001.h"
#include "main/reports/DataReport_Mahnung_002.h"
#include "main/reports/DataReport_Rechnung_001.h"
#include "main/reports/DataReport_Rechnung_002.h"
#include "main/reports/DataReport_Rechnungabschluss_001.h"
#include "main/reports/datareport_rechnungabschluss_003.h"

#include <functional>

namespace berichte {

namespace {

struct Formular
{
    const char *name;
    std::function<std::unique_ptr<report::DataReport>()> neu;
};

// Gives every designer the same factory signature, so the table can hold unrelated classes;
// Bericht needs a default constructor and DataReport as its base.
template<class Bericht> std::unique_ptr<report::DataReport> neuer_bericht()
{
    return std::make_unique<Bericht>();
}

// Filled at program start, because std::function needs run-time construction; static initialisers
// elsewhere must not rely on it.
const Formular formulare[] = {
    {"Lieferschein_001", &neuer_bericht<DataReport_Lieferschein_001>},
    {"Rechnung_001", &neuer_bericht<DataReport_Rechnung_001>},
    {"Rechnung_002", &neuer_bericht<DataReport_Rechnung_002>},
    {"Mahnung_001", &neuer_bericht<DataReport_Mahnung_001>},
    {"Mahnung_002", &neuer_bericht<DataReport_Mahnung_002>},
    {"Bestellung_001", &neuer_bericht<DataReport_Bestellung_001>},
    {"Angebot_001", &neuer_bericht<DataReport_Angebot_001>},
    {"Angebot_002", &neuer_bericht<DataReport_Angebot_002>},
    {"Rechnungabschluss_001", &neuer_bericht<DataReport_Rechnungabschluss_001>},
    {"rechnungabschluss_003", &neuer_bericht<datareport_rechnungabschluss_003>},
    {"Gekaufte_Art_Liste_Gesamt1", &neuer_bericht<DataReport_Gekaufte_Art_Liste_Gesamt1>},
};

} // namespace

QStringList druckformulare()
{
    QStringList namen;
    for (const Formular &f : formulare)
        namen << QLatin1String(f.name);
    return namen;
}

std::unique_ptr<report::DataReport> bericht_zum_formular(const QString &formular)
{
    for (const Formular &f : formulare) {
        // Compares the whole name, so "RECHNUNG_001" finds Rechnung_001 but "Rechnung" finds
        // nothing and ends in the null result.
        if (formular.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return f.neu();
    }
    return nullptr;
}

} // namespace berichte
