#pragma once

// A database of either kind with the tables the data exchange reads and writes: sale lines,
// customers, articles with their store rows and stock log, and the stored export queries.

#include "main/core/datenbank.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "tests/main/core/datenbank_arten.h"

#include <QFile>

namespace austauschtest {

template<typename Art> class Austauschdatenbank : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        const QStringList namen {"Verkauf",        "Kunden",  "Artikel",
                                 "Mandanten",      "PWs",     "Mitarbeiter",
                                 "Spalten_biblio", "configs", "Geheimschluessel"};
        QVector<schema::Tabelle> tabellen;
        for (const auto *modul :
             {&pruef_DB_Verkauf::tabellen(), &pruef_DB_Kunden::tabellen(),
              &pruef_DB_Artikelverwaltung::tabellen(), &pruef_DB_Mandanten::tabellen(),
              &pruef_DB_Mitarbeiter::tabellen(), &pruef_DB_Datenbank_Einstellungen::tabellen(),
              &pruef_DB_Datenexport::tabellen()})
            for (const schema::Tabelle &t : *modul)
                if (namen.contains(t.name, Qt::CaseInsensitive)
                    || t.name == QLatin1String("Datenexport_Einstellungen"))
                    tabellen << t;
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        // The store rows and the stock log an imported stock is booked with.
        pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
    }
};

inline QByteArray datei_lesen(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

inline void datei_schreiben(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

} // namespace austauschtest
