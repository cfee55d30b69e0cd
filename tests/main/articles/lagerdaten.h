/*
 * Builds a test database with articles, their store rows, serial numbers and a stock log, and
 * gives tests short ways to fill, change and read it. A fixture that overrides daten_anlegen calls
 * this version first, because artikel_anlegen needs the tables. The static helpers work on
 * connections of their own, so they read what is stored and not what a window still holds. Two
 * process-wide values of Hauptfenster are changed for the test and put back in TearDown.
 */
#pragma once

// A database of either kind with the article tables the store stock and the serial numbers use:
// Artikel, Artikel_Lager, Artikel_EINZELNE_SN and the stock log.

#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "tests/main/core/datenbank_arten.h"

#include <QStringList>

template<typename Art> class Lagerdaten : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen;
        // Just these two tables of the module are created here; a fixture that opens the whole
        // article window goes through the full list itself.
        for (const schema::Tabelle &t : pruef_DB_Artikelverwaltung::tabellen())
            if (t.name == QLatin1String("Artikel")
                || t.name == QLatin1String("Artikel_EINZELNE_SN"))
                tabellen << t;
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        // Artikel_Lager and the stock log, with the module's other tables.
        pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
        Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = 0;
        Hauptfenster::lbl_Mitarbeiter_Name = QStringLiteral("Anna Kassiererin");
    }
    // The Hauptfenster values are static and outlive the fixture. Without the reset a later test
    // in the same process would run with this log setting and employee name.
    void TearDown() override
    {
        Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = aus_;
        Hauptfenster::lbl_Mitarbeiter_Name = mitarbeiter_;
        ArtTestdatenbank<Art>::TearDown();
    }

    // A new article with the stock and the store stocks ("Lager 1" = 3, ...); its ID.
    static qint32 artikel_anlegen(double bestand, const QVector<QPair<QString, double>> &lager = {})
    {
        // The total and the store stocks are stored as given, without a check against each other.
        // For rows that add up the caller passes matching numbers, such as 5 with stores of 2 and
        // 3.
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(
            QStringLiteral("INSERT INTO Artikel (Artikel_Bezeichnung, Bestand) VALUES (?, ?)"),
            {QStringLiteral("Testartikel"), bestand});
        // Read right after the insert on the same connection: the highest ID is the new row as
        // long as IDs rise and nothing else inserts in between.
        const qint32 id =
            v.Execute(QStringLiteral("SELECT MAX(ID) FROM Artikel")).Fields(0).Value().toInt();
        for (const auto &[name, menge] : lager)
            v.Execute(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, Bestand_Lager, "
                                     "Mindest_Bestand_Lager) VALUES (?, ?, ?, 0)"),
                      {name, id, menge});
        return id;
    }

    // First column of the first row, or an invalid QVariant when no row is found. Converting that
    // gives 0, so a caller that must tell "no row" from zero tests isValid, as lagerbestand does.
    static QVariant wert(const QString &sql, const QVariantList &werte)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs = v.Execute(sql, werte);
        return rs.Eof() ? QVariant() : rs.Fields(0).Value();
    }
    static double bestand(qint32 id)
    {
        return wert(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = ?"), {id}).toDouble();
    }
    // The store's stock; -1 when the article has no row for it.
    static double lagerbestand(qint32 id, const QString &lager)
    {
        const QVariant w = wert(QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager WHERE "
                                               "Artikel_ID = ? AND Lager = ?"),
                                {id, lager});
        return w.isValid() ? w.toDouble() : -1;
    }
    static qint64 seriennummern(qint32 id)
    {
        return wert(QStringLiteral("SELECT COUNT(*) FROM Artikel_EINZELNE_SN WHERE Artikel_ID = ?"),
                    {id})
            .toLongLong();
    }

    // The stock log, one "Art_ID: alt Menge neu | Ziellager alt neu | durch | Bemerkung" per row.
    static QStringList protokoll()
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs = v.Execute(QStringLiteral(
            "SELECT Art_ID, Bestand_alt, Best_Buchung_Menge, Bestand_neu, Ziellager, "
            "Bestand_alt_Ziellager, Bestand_neu_Ziellager, geaendert_durch, "
            "Bemerkung, Mitarbeiter FROM Bestandsaenderungen ORDER BY ID"));
        QStringList zeilen;
        for (; !rs.Eof(); rs.MoveNext()) {
            // Checked here and left out of the text. A mismatch fails the test without ending the
            // loop, so the list stays complete. The name has to match the one set in
            // daten_anlegen.
            EXPECT_EQ(rs.Fields(9).Value().toString(), QStringLiteral("Anna Kassiererin"));
            // Numbers are written with a decimal point and no trailing zeros: 6.5 gives "6.5", 7.0
            // gives "7".
            zeilen << QStringLiteral("%1: %2 %3 %4 | %5 %6 %7 | %8 | %9")
                          .arg(rs.Fields(0).Value().toString())
                          .arg(rs.Fields(1).Value().toDouble())
                          .arg(rs.Fields(2).Value().toDouble())
                          .arg(rs.Fields(3).Value().toDouble())
                          .arg(rs.Fields(4).Value().toString())
                          .arg(rs.Fields(5).Value().toDouble())
                          .arg(rs.Fields(6).Value().toDouble())
                          .arg(rs.Fields(7).Value().toString())
                          .arg(rs.Fields(8).Value().toString());
        }
        return zeilen;
    }

    // Another workstation sells from the store, on a connection of its own.
    static void verkaufen(qint32 id, const QString &lager, double menge)
    {
        // Both updates subtract the same amount, so selling 1 from a store with 3 of 5 leaves 2 of
        // 4. The store needs a row already; without one only the total falls.
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(QStringLiteral("UPDATE Artikel_Lager SET Bestand_Lager = Bestand_Lager - ? WHERE "
                                 "Artikel_ID = ? AND Lager = ?"),
                  {menge, id, lager});
        v.Execute(QStringLiteral("UPDATE Artikel SET Bestand = Bestand - ? WHERE ID = ?"),
                  {menge, id});
    }

private:
    // Taken while the fixture is constructed, before daten_anlegen can overwrite the values.
    int aus_ = Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren;
    QString mitarbeiter_ = Hauptfenster::lbl_Mitarbeiter_Name;
};
