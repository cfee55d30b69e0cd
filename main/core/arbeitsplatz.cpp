/*
 * Reads the machine's host name and copies the current company's address block from the database
 * into the shared Mandant_* values that other code reads.
 */
#include "main/core/arbeitsplatz.h"

#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"

#include <QSysInfo>

namespace Public {

QString rechnername_ermitteln()
{
    QString name = QSysInfo::machineHostName();
    name.remove(QLatin1Char(' '));
    name.remove(QLatin1String("\n\r"));
    return name;
}

void mandant_daten_laden()
{
    const QString zeile = QLatin1String(" FROM Mandanten WHERE ID = ")
        + QString::number(Hauptfenster::AKT_MANDANT_ID);
    // One query per column, all ending in the same condition. The column name becomes part of the
    // SQL text, so pass literals only.
    const auto spalte = [&zeile](const char *name) {
        return Datenbank_Abfrage(QLatin1String("SELECT ") + QLatin1String(name) + zeile);
    };
    Mandant_Name = spalte("Name");
    Mandant_Strasse = spalte("strasse");
    Mandant_PLZ = spalte("PLZ");
    Mandant_Ort = spalte("Ort");
    Mandant_Bild1 = spalte("Bild1");
    Mandant_Tel1 = spalte("tel1");
    Mandant_E_Mail = spalte("E_Mail");
    Mandant_Name2 = spalte("Name2");
}

} // namespace Public
