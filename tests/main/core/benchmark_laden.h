#pragma once

// The shop of the sales benchmarks, on the program's current database: the tables a till sale
// and a counter sale book into, `artikel` articles ("Artikel 0", ...) with 1 000 000 pieces each
// in "Lager 1", the walk-in customer (number 1) and Meier (number 2). The bookings of 20 lines
// sell articles of the generated shop instead (verteilte_artikel).

#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/ado/connection.h"
#include "tests/support/datengenerator.h"

#include <vector>

namespace bench {

inline void laden_anlegen(int artikel)
{
    for (const auto *tabellen :
         {&pruef_DB_Artikelverwaltung::tabellen(), &pruef_DB_Kunden::tabellen(),
          &pruef_DB_Verkauf::tabellen(), &pruef_DB_Rechnung::tabellen(),
          &pruef_DB_Lieferschein::tabellen(), &pruef_DB_angebote_auftraege::tabellen()})
        schema::tabellen_pruefen(*tabellen);
    pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
    // As every workstation's start checks them: with the counters' and the sale keys' tables. A
    // till never meets a database without them; made by the first bookings instead, inside
    // their transactions while the other tills wait for the numbers, they cost each till's first
    // sale a new session and a table of its own making.
    pruef_DB_Datenbank_Einstellungen::einstellungs_tabellen_pruefen();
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

// An article a benchmark sells, with its main store.
struct Verkaufsartikel
{
    qint64 id = 0;
    QString bezeichnung;
    QString lager;
};

// `anzahl` articles of the generated shop of `artikelzahl` articles, spread over the whole
// catalogue (every 7919th, wrapping round): a day's sales touch pages all over the article and
// stock tables, not only the last ones written.
inline std::vector<Verkaufsartikel> verteilte_artikel(int anzahl, int artikelzahl)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    std::vector<Verkaufsartikel> liste;
    for (int i = 0; i < anzahl; ++i) {
        const int nr = int((qint64(i) * 7919 + 1) % artikelzahl);
        ado::Recordset r = v.Execute(QStringLiteral("SELECT ID, Artikel_Bezeichnung, Hauptlager "
                                                    "FROM Artikel WHERE Artikel_Nr = ?"),
                                     {datengenerator::artikel_nr(nr)});
        if (r.Eof())
            qFatal("Artikel %s fehlt", qPrintable(datengenerator::artikel_nr(nr)));
        liste.push_back({r.Fields(0).Value().toLongLong(), r.Fields(1).Value().toString(),
                         r.Fields(2).Value().toString()});
    }
    v.Close();
    return liste;
}

} // namespace bench
