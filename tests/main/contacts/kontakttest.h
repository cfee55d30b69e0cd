#pragma once

// A database of either kind with the tables of the contacts area and the ones they read:
// action log, appointments, tickets, customers and companies.

#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "tests/main/core/datenbank_arten.h"

namespace kontakttest {

template<typename Art> class Kontaktdatenbank : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen = pruef_DB_Aktion_Status::tabellen();
        for (const schema::Tabelle &t : pruef_DB_Kunden::tabellen())
            if (t.name.compare(QLatin1String("Kunden"), Qt::CaseInsensitive) == 0)
                tabellen << t;
        for (const schema::Tabelle &t : pruef_DB_Mandanten::tabellen())
            if (t.name.compare(QLatin1String("Mandanten"), Qt::CaseInsensitive) == 0)
                tabellen << t;
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
    }

    static void protokoll_schalten(const QString &wert)
    {
        Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                     QStringLiteral("Check_Aktion_Status_protokoll"), wert);
    }

    static void einfuegen(const QString &tabelle, const QStringList &spalten,
                          const QVariantList &werte)
    {
        ArtTestdatenbank<Art>::zeile_einfuegen(tabelle, spalten, werte);
    }

    // Every line of the action log as "Rechnung_Nr|Ku_ID|Mandant_ID|Status" (empty for Null),
    // in the order of insertion.
    static QStringList protokollzeilen()
    {
        QStringList zeilen;
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs = v.Execute(QStringLiteral(
            "SELECT Rechnung_Nr, Ku_ID, Mandant_ID, Status FROM Aktion_Status ORDER BY ID"));
        while (!rs.Eof()) {
            QStringList teile;
            for (int i = 0; i < 4; ++i) {
                const QVariant w = rs.Fields(i).Value();
                teile << (w.isNull() ? QString() : w.toString());
            }
            zeilen << teile.join(QLatin1Char('|'));
            rs.MoveNext();
        }
        return zeilen;
    }
};

} // namespace kontakttest
