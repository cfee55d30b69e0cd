/*
 * Puts the purchasing tables into the test database of one database kind and gives the tests small
 * helpers that insert rows and read them back as text. daten_anlegen builds the tables and then
 * overwrites two program-wide values; TearDown puts back what the private members saved when the
 * fixture was constructed. The helpers are static and open a connection of their own on each call,
 * so they share nothing but the database itself. Inserting helpers hand back the new ID where a
 * later row needs it as a reference.
 */
#pragma once

// A database of either kind with the tables purchasing works on: articles with their stock log
// and bundles, suppliers, purchase orders and the reorder queue.

#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/text/vb.h"
#include "tests/main/core/datenbank_arten.h"

#include <QStringList>

// The base class depends on the template parameter, so typed tests have to reach the inherited
// helpers through this->.
template<typename Art> class Einkaufsdaten : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        // Picked by name from larger modules; a name that matches no table adds nothing here and
        // shows up only when a test uses the table.
        QVector<schema::Tabelle> tabellen;
        for (const schema::Tabelle &t : pruef_DB_Artikelverwaltung::tabellen())
            if (t.name == QLatin1String("Artikel"))
                tabellen << t;
        // Where the key for stored passwords is recorded.
        for (const schema::Tabelle &t : pruef_DB_Mandanten::tabellen())
            if (t.name == QLatin1String("Geheimschluessel"))
                tabellen << t;
        // ASSERT_TRUE leaves only this function on failure: the tables and values below are then
        // not set up.
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
        pruef_DB_Bestellung::bestellung_tabellen_pruefen();
        pruef_DB_Lieferanten::lieferanten_tabelle_pruefen();
        // Both values are static and outlive the test, hence the saved copies in the private
        // members.
        Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = 0;
        Hauptfenster::lbl_Mitarbeiter_Name = QStringLiteral("Anna");
    }
    void TearDown() override
    {
        Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = protokoll_aus_;
        Hauptfenster::lbl_Mitarbeiter_Name = mitarbeiter_;
        ArtTestdatenbank<Art>::TearDown();
    }

    // The ID is read back as the highest one in the table, so tabelle must be the table that sql
    // inserts into, and its IDs must grow. The table name becomes part of the SQL text; the values
    // are bound.
    static qint64 einfuegen(const QString &sql, const QVariantList &werte, const QString &tabelle)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(sql, werte);
        return v.Execute(QStringLiteral("SELECT MAX(ID) FROM %1").arg(tabelle))
            .Fields(0)
            .Value()
            .toLongLong();
    }

    // A new article; its ID.
    static qint64 artikel(const QString &bezeichnung, double bestand, double mindest,
                          const QString &pos = QStringLiteral("ja"), const QString &lieferant1 = {})
    {
        // EAN and number come from the first three letters: "Regal" gives "400Reg" and "A-Reg".
        // Articles that start with the same three letters share both.
        return einfuegen(QStringLiteral("INSERT INTO Artikel (Artikel_Bezeichnung, EAN, "
                                        "Artikel_Nr, Bestand, Mindest_Bestand, POS, Lieferant1) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                         {bezeichnung, QString(QStringLiteral("400") + bezeichnung.left(3)),
                          QString(QStringLiteral("A-") + bezeichnung.left(3)), bestand, mindest,
                          pos, lieferant1},
                         QStringLiteral("Artikel"));
    }

    static qint64 lieferant(const QString &name)
    {
        return einfuegen(QStringLiteral("INSERT INTO Lieferanten (Name) VALUES (?)"), {name},
                         QStringLiteral("Lieferanten"));
    }

    // Both IDs are articles: the bundle and the part it contains.
    static void bundleteil(qint64 bundle, qint64 teil, double menge = 1)
    {
        einfuegen(QStringLiteral("INSERT INTO Artikel_Bundle_ZUORDNUNGEN (Artikel_ID, "
                                 "ZUSATZ_ARTIKEL, Menge) VALUES (?, ?, ?)"),
                  {bundle, teil, menge}, QStringLiteral("Artikel_Bundle_ZUORDNUNGEN"));
    }

    // The rows of a query, fields joined by "|"; numbers as the program shows them, Null as "".
    static QStringList zeilen(const QString &sql, const QVariantList &werte = {})
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        QStringList ergebnis;
        for (ado::Recordset rs = v.Execute(sql, werte); !rs.Eof(); rs.MoveNext()) {
            QStringList felder;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QVariant w = rs.Fields(i).Value();
                if (w.isNull())
                    felder << QString();
                else if (w.typeId() == QMetaType::QString)
                    felder << w.toString();
                else
                    felder << text::CStr(w.toDouble());
            }
            ergebnis << felder.join(QLatin1Char('|'));
        }
        return ergebnis;
    }

    static qint64 anzahl(const QString &tabelle)
    {
        return zeilen(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabelle)).value(0).toLongLong();
    }

private:
    // Initialised during construction, before the overridden daten_anlegen can run, so these hold
    // the values from before the test.
    int protokoll_aus_ = Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren;
    QString mitarbeiter_ = Hauptfenster::lbl_Mitarbeiter_Name;
};
