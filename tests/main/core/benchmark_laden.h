#pragma once

// The shop of the sales benchmarks, on the program's current database: the tables a till sale
// and a counter sale book into, `artikel` articles ("Artikel 0", ...) with 1 000 000 pieces each
// in "Lager 1", the walk-in customer (number 1) and Meier (number 2).

#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"

namespace bench {

inline void laden_anlegen(int artikel)
{
    for (const auto *tabellen :
         {&pruef_DB_Artikelverwaltung::tabellen(), &pruef_DB_Kunden::tabellen(),
          &pruef_DB_Verkauf::tabellen(), &pruef_DB_Rechnung::tabellen(),
          &pruef_DB_Lieferschein::tabellen(), &pruef_DB_Datenbank_Einstellungen::tabellen(),
          &pruef_DB_angebote_auftraege::tabellen()})
        schema::tabellen_pruefen(*tabellen);
    pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
    Public::buchungsschluessel_einrichten();
    for (int i = 0; i < artikel; ++i) {
        Public::Datenbank_schreiben(
            QStringLiteral("INSERT INTO Artikel (Artikel_Bezeichnung, Bestand, Hauptlager) "
                           "VALUES (?, 1000000, 'Lager 1')"),
            {QStringLiteral("Artikel %1").arg(i)});
        Public::Datenbank_schreiben(
            QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, Bestand_Lager, "
                           "Mindest_Bestand_Lager) SELECT 'Lager 1', MAX(ID), 1000000, 0 FROM "
                           "Artikel"));
    }
    Public::Datenbank_schreiben(QStringLiteral("INSERT INTO Kunden (Ku_NR, Name) VALUES (1, "
                                               "'Schnellkunde'), (2, 'Meier')"));
}

} // namespace bench
