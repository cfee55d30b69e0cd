#pragma once

// A small bank directory "Programm_DB.mdb" in the current program folder, protected by the
// database password DB_Passwort_MDB, as the bank lookups of both windows open it.

#include "main/bank/verzeichnis/bankverzeichnis.h"
#include "main/core/programmwerte.h"
#include "platform/ado/connection.h"
#include "platform/ado/jet/jet_engine.h"

inline void bankverzeichnis_anlegen()
{
    ado::jet::createDatabase(bankverzeichnis::pfad(), Public::DB_Passwort_MDB);
    ado::Connection v;
    v.Provider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
    v.Properties(QStringLiteral("Jet OLEDB:Database Password")).Value = Public::DB_Passwort_MDB;
    v.Open(bankverzeichnis::pfad());
    v.Execute(QStringLiteral("CREATE TABLE banken (BLZ Text(8), Name Text(60))"));
    const char *zeilen[][2] = {
        {"10000000", "Bundesbank"},
        {"20050550", "Hamburger Sparkasse"},
        {"37040044", "Commerzbank"},
        {"50010517", "Commerzbank"},
        {"37040044", "Commerzbank Köln"},
        {"70020270", "O'Brien Bank"},
        {"30020900", "Targobank Düsseldorf Niederlassung Rheinland"},
        {"60050101", nullptr},
    };
    for (const auto &z : zeilen)
        v.Execute(QStringLiteral("INSERT INTO banken (BLZ, Name) VALUES (?, ?)"),
                  {QString::fromUtf8(z[0]), z[1] ? QVariant(QString::fromUtf8(z[1])) : QVariant()});
}
