/*
 * Fills a fresh test database and gives booking tests the means to build a sale, reset between
 * cases and check what was written. A test adds lines made by zeile through hinzufuegen, then
 * passes abschluss to the booking under test. The checks read results back with plain SQL, so they
 * do not depend on what the booking reports. All of this hangs on one shared value, the name of
 * the open sale's table, which is replaced on each reset. Program-wide settings and probes outlive
 * a test and are therefore put back in TearDown.
 */
#pragma once

// A shop database for the counter-sale booking tests, on both kinds: the walk-in customer and
// Meier (price group 3), Cola (stock 10, 10 in "Lager 1"), Heft (stock 5, serial number SN-7),
// a bundle "Set" of two Cola-components, and an open sale of this workstation.

#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/sales/verkauf_buchung.h"
#include "main/sales/verkauf_tmp.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/ado/commit_probe.h"
#include "platform/ado/session.h"
#include "platform/text/vb.h"
#include "tests/main/core/datenbank_arten.h"

#include <gtest/gtest.h>

namespace buchungstest {

// Takes literals with a decimal point, such as "1.5". The result is unwrapped without a check, so
// the text must be a valid amount.
inline text::Currency geld(const char *text)
{
    return text::Currency::fromText(QString::fromLatin1(text)).value();
}

// The base class depends on Art, so its members are reached through this->; a bare ausfuehren
// would not be found. The helpers are protected because the test bodies are classes derived from
// this one.
template<typename Art> class Ladendaten : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        // The tables of all modules are collected into one list and checked together. This has to
        // succeed before the first INSERT, since every statement below needs its table. A failing
        // ASSERT leaves only this method, with the IDs still 0.
        QVector<schema::Tabelle> tabellen;
        for (const auto *modul :
             {&pruef_DB_Artikelverwaltung::tabellen(), &pruef_DB_Verkauf::tabellen(),
              &pruef_DB_Rechnung::tabellen(), &pruef_DB_Lieferschein::tabellen(),
              &pruef_DB_Kunden::tabellen(), &pruef_DB_Datenbank_Einstellungen::tabellen(),
              &pruef_DB_angebote_auftraege::tabellen()})
            tabellen << *modul;
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
        Public::buchungsschluessel_einrichten();
        Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = 0;

        this->ausfuehren(QStringLiteral("INSERT INTO Kunden (Ku_NR, Name) VALUES (1000, "
                                        "'Schnellkunde')"));
        // The highest ID is the row just inserted, as long as IDs ascend and nobody else writes to
        // this database. Each INSERT therefore has its ID read before the next one into the same
        // table.
        schnellkunde = zahl(QStringLiteral("SELECT MAX(ID) FROM Kunden"));
        this->ausfuehren(QStringLiteral("INSERT INTO Kunden (Ku_NR, Name, Preisgruppe) VALUES "
                                        "(1001, 'Meier', 3)"));
        // Meier has to stay the last customer inserted here: neu_beginnen deletes every customer
        // with a higher ID.
        meier = zahl(QStringLiteral("SELECT MAX(ID) FROM Kunden"));
        cola = artikel(QStringLiteral("Cola"), QStringLiteral("10"), QStringLiteral("0"));
        heft = artikel(QStringLiteral("Heft"), QStringLiteral("5"), QStringLiteral("0"));
        teil = artikel(QStringLiteral("Deckel"), QStringLiteral("100"), QStringLiteral("0"));
        set = artikel(QStringLiteral("Set"), QStringLiteral("20"), QStringLiteral("0"));
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, "
                                        "Bestand_Lager, Mindest_Bestand_Lager) VALUES ('Lager 1', "
                                        "%1, 10, 0)")
                             .arg(cola));
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, "
                                        "Bestand_Lager, Mindest_Bestand_Lager) VALUES ('Lager 1', "
                                        "%1, 100, 0)")
                             .arg(teil));
        // One Set holds three Deckel, so two Sets stand for 6 of the 100 in stock.
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Bundle_ZUORDNUNGEN (ARTIKEL_ID, "
                                        "ZUSATZ_ARTIKEL, Menge) VALUES (%1, %2, 3)")
                             .arg(set)
                             .arg(teil));
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel_EINZELNE_SN (ARTIKEL_ID, SN) VALUES "
                                        "(%1, 'SN-7')")
                             .arg(heft));
        // The doubled quote is SQL escaping; the stored serial number is O'Neil, with one
        // apostrophe. It belongs to the first case only, because neu_beginnen puts back just SN-7.
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel_EINZELNE_SN (ARTIKEL_ID, SN) VALUES "
                                        "(%1, 'O''Neil')")
                             .arg(heft));
        auto name = verkauf::tmp_tabelle_anlegen();
        ASSERT_TRUE(name.has_value());
        tabelle = *name;
    }
    void TearDown() override
    {
        // The probes go first, so that the statements of the cleanup below no longer run through a
        // test's hook. The base class comes last because dropping the sale tables still needs the
        // database.
        ado::setExecuteProbe({});
        ado::setCommitProbe({});
        verkauf::tmp_tabelle_loeschen(tabelle); // and its lock
        verkauf::tmp_vorrat_verwerfen(); // as the window does when it closes
        uhr::setzen({});
        verkauf::buchung_laeuft_beobachten({});
        Hauptfenster::SAVE_ARTIKELPREIS_PRO_KUNDE.clear();
        ArtTestdatenbank<Art>::TearDown();
    }

    // The sale is closed: its table holds no line, kept for this program's next sale, and it is
    // the kept table that the window's close drops.
    void geschlossen_pruefen()
    {
        // This read must succeed, which shows that the booking emptied the table but did not drop
        // it. Only after the discard may the same read throw. From then on tabelle names a table
        // that is gone, so stand and hinzufuegen need a neu_beginnen first.
        EXPECT_TRUE(verkauf::zeilen_lesen(tabelle).isEmpty());
        verkauf::tmp_vorrat_verwerfen();
        EXPECT_THROW(verkauf::zeilen_lesen(tabelle), ado::Error);
    }

    // Back to the start data with a new open sale, for the next case of a table.
    void neu_beginnen()
    {
        for (const char *sql :
             {"DELETE FROM Rechnung", "DELETE FROM Lieferschein", "DELETE FROM angebote_auftraege",
              "DELETE FROM Verkauf", "DELETE FROM Angebote", "DELETE FROM Auftraege",
              "DELETE FROM Bestandsaenderungen", "DELETE FROM Artikel_Kundenpreise",
              "DELETE FROM Artikel_EINZELNE_SN",
              "UPDATE Kunden SET Preisgruppe_zuletzt_verwendet = "
              "NULL"})
            this->ausfuehren(QString::fromLatin1(sql));
        // Removes customers that a case added, and keeps the two from the start data.
        this->ausfuehren(QStringLiteral("DELETE FROM Kunden WHERE ID > %1").arg(meier));
        // These amounts must match daten_anlegen and the start list in bestand_gleich_protokoll.
        // The same number goes to the article and to its storage place; the start data has a
        // storage row only for Cola and Deckel, so for Heft and Set the second UPDATE finds none
        // of its rows.
        const QVector<QPair<qint64, int>> bestand = {{cola, 10}, {heft, 5}, {teil, 100}, {set, 20}};
        for (const auto &[id, menge] : bestand) {
            this->ausfuehren(
                QStringLiteral("UPDATE Artikel SET Bestand = %1 WHERE ID = %2").arg(menge).arg(id));
            this->ausfuehren(QStringLiteral("UPDATE Artikel_Lager SET Bestand_Lager = %1 WHERE "
                                            "Artikel_ID = %2")
                                 .arg(menge)
                                 .arg(id));
        }
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel_EINZELNE_SN (ARTIKEL_ID, SN) VALUES "
                                        "(%1, 'SN-7')")
                             .arg(heft));
        // The counters start again (the table exists once a number was given).
        try {
            ado::Connection v;
            Public::verbindung_oeffnen(v);
            v.Execute(QStringLiteral("DELETE FROM Nummernvergabe"));
        } catch (const ado::Error &) { }
        // The name changes here, so a Verkaufsabschluss built earlier still points at the dropped
        // table. Call abschluss again for each case.
        verkauf::tmp_tabelle_loeschen(tabelle);
        tabelle = verkauf::tmp_tabelle_anlegen().value_or(QString());
    }

    // Amounts are passed as SQL number text, and the name is set between quotes as it is, so it
    // must not contain an apostrophe. No storage row is made; the caller adds one where the
    // article needs it.
    qint64 artikel(const QString &name, const QString &bestand, const QString &mindest)
    {
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel (Artikel_Bezeichnung, Bestand, "
                                        "Mindest_Bestand, Hauptlager, Gewicht_brutto) VALUES "
                                        "('%1', %2, %3, 'Lager 1', 0.5)")
                             .arg(name, bestand, mindest));
        return zahl(QStringLiteral("SELECT MAX(ID) FROM Artikel"));
    }

    // For whole numbers only: toLongLong gives 0 for text it cannot read completely, which
    // includes an empty result and "2,5".
    static qint64 zahl(const QString &sql) { return Public::Datenbank_Abfrage(sql).toLongLong(); }
    // Val reads only a point as decimal sign, so "2,5" first becomes "2.5"; otherwise the decimals
    // would be lost.
    static double dezimal(const QString &sql)
    {
        return text::Val(
            Public::Datenbank_Abfrage(sql).replace(QLatin1Char(','), QLatin1Char('.')));
    }
    static QString text(const QString &sql) { return Public::Datenbank_Abfrage(sql); }
    // Every row of `sql`, its amounts in the stored form joined by blanks ("19 23.8 3.8").
    static QStringList betraege(const QString &sql)
    {
        // Rows come in the order of the query, so a test comparing the whole list should sort in
        // its SQL.
        QStringList zeilen;
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (ado::Recordset rs = v.Execute(sql); !rs.Eof(); rs.MoveNext()) {
            QStringList w;
            // The conversion is dereferenced unchecked, so every selected column must hold an
            // amount, not a name or NULL.
            for (int i = 0; i < rs.FieldCount(); ++i)
                w << text::Currency::fromVariant(rs.Fields(i).Value())->toText();
            zeilen << w.join(u' ');
        }
        return zeilen;
    }

    // A line of `menge` pieces at a gross price with 19 % VAT, sold from "Lager 1".
    static verkauf::TmpZeile zeile(qint64 artikel_id, const char *menge, const char *brutto,
                                   const char *netto)
    {
        verkauf::TmpZeile z;
        z.art_id = static_cast<qint32>(artikel_id);
        z.bezeichnung = QStringLiteral("Artikel %1").arg(artikel_id);
        z.menge = geld(menge);
        z.vk_brutto = geld(brutto);
        z.vk = geld(netto);
        // Two pieces at 23.8 gross and 20 net give 47.6 and 40, hence 7.6 VAT. Taking VAT as the
        // difference keeps net plus VAT equal to gross. The rate below is fixed and not compared
        // with the prices, so the caller must pass a gross and net that fit it.
        z.vk_gesamt = z.vk_brutto * z.menge.toDouble();
        z.vk_gesamt_netto = z.vk * z.menge.toDouble();
        z.mwst = z.vk_gesamt - z.vk_gesamt_netto;
        z.mwst_satz = geld("19");
        z.ek = geld("4");
        z.versandkosten = geld("1.5");
        z.lagerort = QStringLiteral("Lager 1");
        return z;
    }
    qint64 hinzufuegen(const verkauf::TmpZeile &z) const
    {
        return verkauf::zeile_einfuegen(tabelle, z);
    }

    // A sale to Meier with stock keeping and the last prices on.
    verkauf::Verkaufsabschluss abschluss(const QString &art = QStringLiteral("Lagerverkauf")) const
    {
        verkauf::Verkaufsabschluss a;
        a.tmp_tabelle = tabelle;
        a.verkauf_art = art;
        a.kunden_id = meier;
        a.mandant = 1;
        a.mitarbeiter = 4;
        a.arbeitsplatz = QStringLiteral("KASSE_1_MIT_LANGEM_NAMEN");
        a.bestandspflege = true;
        a.preise_merken = true;
        a.zahlungsziel = QDate(2030, 1, 31);
        // Bonus points are text with a decimal comma, unlike the amounts given to geld.
        a.bonuspunkte = QStringLiteral("2,55");
        return a;
    }

    // Everything a booking may write, to compare before and after.
    QString stand() const
    {
        // With the start data the article stock sums to 135 and the storage stock to 110. Sums do
        // not show a shift between two articles; bestand_gleich_protokoll looks at each one.
        QString s;
        for (const char *sql :
             {"SELECT COUNT(*) FROM Rechnung", "SELECT COUNT(*) FROM Lieferschein",
              "SELECT COUNT(*) FROM angebote_auftraege", "SELECT COUNT(*) FROM Verkauf",
              "SELECT COUNT(*) FROM Angebote", "SELECT COUNT(*) FROM Auftraege",
              "SELECT COUNT(*) FROM Kunden", "SELECT COUNT(*) FROM Artikel_Kundenpreise",
              "SELECT COUNT(*) FROM Artikel_EINZELNE_SN",
              "SELECT COUNT(*) FROM Bestandsaenderungen", "SELECT SUM(Bestand) FROM Artikel",
              "SELECT SUM(Bestand_Lager) FROM Artikel_Lager",
              "SELECT SUM(Preisgruppe_zuletzt_verwendet) FROM Kunden"})
            s += text(QString::fromLatin1(sql)) + QLatin1Char('|');
        // The open sale's lines count too, by ID and shipping cost, so the table must still exist
        // when this is called.
        for (const verkauf::TmpZeile &z : verkauf::zeilen_lesen(tabelle))
            s += QString::number(z.id) + QLatin1Char(':') + z.versandkosten.toText()
                + QLatin1Char('|');
        return s;
    }

    // Every article's stock is its start plus its log.
    void bestand_gleich_protokoll() const
    {
        // Log amounts are signed: Cola starting at 10 with a logged -3 must stand at 7. An article
        // without log rows has to keep its start stock.
        const QVector<QPair<qint64, double>> start = {
            {cola, 10}, {heft, 5}, {teil, 100}, {set, 20}};
        for (const auto &[id, anfang] : start)
            EXPECT_DOUBLE_EQ(
                dezimal(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(id)),
                anfang
                    + dezimal(QStringLiteral("SELECT SUM(Best_Buchung_Menge) FROM "
                                             "Bestandsaenderungen WHERE Art_ID = %1")
                                  .arg(id)))
                << id;
    }

    // What came in cash for the sale's invoice 1 in all (`bar`); then also: each rate received
    // as its lines hold it, gross and VAT.
    void pruefen_bar(double bar, bool nach_satz) const
    {
        // The invoice number is fixed, so this suits only a sale that received the first number.
        // The tolerance absorbs rounding in the double sums.
        EXPECT_NEAR(dezimal(QStringLiteral("SELECT SUM(Betrag) FROM Bareingang WHERE Rechnung_Nr = "
                                           "1")),
                    bar, 1e-9);
        if (!nach_satz)
            return;
        // Makes four comparisons, gross and VAT for each rate. A rate the sale does not use has no
        // rows on either side and so compares equal.
        for (const char *satz : {"7", "19"})
            for (const auto &[zeile, eingang] :
                 {std::pair {"VK_GESAMT", "Betrag"}, std::pair {"MwSt", "Umsatzsteuer"}})
                EXPECT_NEAR(dezimal(QStringLiteral("SELECT SUM(%1) FROM Bareingang WHERE "
                                                   "Rechnung_Nr = 1 AND MwST_Satz = %2")
                                        .arg(QLatin1String(eingang), QLatin1String(satz))),
                            dezimal(QStringLiteral("SELECT SUM(%1) FROM Verkauf WHERE "
                                                   "Rechnung_Nr = 1 AND MwST_Satz = %2")
                                        .arg(QLatin1String(zeile), QLatin1String(satz))),
                            1e-9)
                    << satz << " " << eingang;
    }

    // IDs of the start data, 0 until daten_anlegen has run and unchanged by neu_beginnen.
    qint64 schnellkunde = 0, meier = 0, cola = 0, heft = 0, teil = 0, set = 0;
    QString tabelle;
};

} // namespace buchungstest
