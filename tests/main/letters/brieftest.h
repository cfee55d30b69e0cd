#pragma once

// A database of either kind with the tables the letters read and write: company, customers,
// suppliers, sale lines, invoice heads and text templates.

#include "main/core/datenbank.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/platform/ado/qt_print.h"

namespace brieftest {

template<typename Art> class Briefdatenbank : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        const QStringList namen {"Verkauf",   "Rechnung",    "Kunden",
                                 "Mandanten", "Lieferanten", "Default_texte"};
        QVector<schema::Tabelle> tabellen;
        for (const auto *modul : {&pruef_DB_Verkauf::tabellen(), &pruef_DB_Rechnung::tabellen(),
                                  &pruef_DB_Kunden::tabellen(), &pruef_DB_Mandanten::tabellen(),
                                  &pruef_DB_Lieferanten::tabellen()})
            for (const schema::Tabelle &t : *modul)
                if (namen.contains(t.name, Qt::CaseInsensitive))
                    tabellen << t;
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
    }

    // Inserts a row of bound values; returns its ID.
    static qint64 einfuegen(const QString &tabelle, const QStringList &spalten,
                            const QVariantList &werte)
    {
        ArtTestdatenbank<Art>::zeile_einfuegen(tabelle, spalten, werte);
        return Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM ") + tabelle)
            .toLongLong();
    }
};

} // namespace brieftest
