#pragma once

// A database of either kind with the customer table and the tables that name a customer (its
// own rows and the sales documents), for the tests of the customer record.

#include "main/core/datenbank.h"
#include "main/core/nummernvergabe.h"
#include "main/core/verbindung.h"
#include "main/customers/kundenzeile.h"
#include "main/people/kennwort_hash.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "tests/main/core/datenbank_arten.h"

#include <QVector>

namespace kundentest {

inline bool tabellen_anlegen(std::initializer_list<QString> namen)
{
    QVector<schema::Tabelle> tabellen;
    const QVector<schema::Tabelle> *module[] = {
        &pruef_DB_Kunden::tabellen(),       &pruef_DB_Terminkalender::tabellen(),
        &pruef_DB_Bonuspraemie::tabellen(), &pruef_DB_Artikelverwaltung::tabellen(),
        &pruef_DB_Verkauf::tabellen(),      &pruef_DB_Rechnung::tabellen(),
        &pruef_DB_Lieferschein::tabellen(), &pruef_DB_Mandanten::tabellen()};
    for (const QVector<schema::Tabelle> *m : module)
        for (const schema::Tabelle &t : *m)
            for (const QString &n : namen)
                if (t.name.compare(n, Qt::CaseInsensitive) == 0)
                    tabellen << t;
    return schema::tabellen_pruefen(tabellen);
}

template<typename Art> class Kundendatenbank : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        people::kennwort_hash_schnell(true);
        ASSERT_TRUE(
            tabellen_anlegen({QStringLiteral("Kunden"), QStringLiteral("Kunden_Ansprechpartner"),
                              QStringLiteral("Default_texte"), QStringLiteral("Terminkalender"),
                              QStringLiteral("bonus"), QStringLiteral("Artikel_Kundenpreise"),
                              QStringLiteral("Geheimschluessel")}));
        // Made by the schema check: a save's transaction reads the key record first, and on
        // MariaDB a table made after that read is not visible to it.
        Public::nummernvergabe_einrichten();
    }
    void TearDown() override
    {
        people::kennwort_hash_schnell(false);
        ArtTestdatenbank<Art>::TearDown();
    }

    // A stored customer; its ID.
    static qint64 kunde(const QString &name, int ku_nr = 0)
    {
        const QString fehler = Public::Datenbank_schreiben(
            QStringLiteral("INSERT INTO Kunden (Name, Ku_NR) VALUES (?, ?)"), {name, ku_nr});
        EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        return Public::Datenbank_Abfrage(
                   QStringLiteral("SELECT MAX(ID) FROM Kunden WHERE Name = ?"), {name})
            .toLongLong();
    }

    static QVariant wert(qint64 id, const QString &spalte)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs =
            v.Execute(QStringLiteral("SELECT %1 FROM Kunden WHERE ID = ?").arg(spalte), {id});
        return rs.Eof() ? QVariant() : rs.Fields(0).Value();
    }

    static qint64 anzahl(const QString &sql, const QVariantList &werte = {})
    {
        return Public::Datenbank_Abfrage(sql, werte).toLongLong();
    }
};

} // namespace kundentest
