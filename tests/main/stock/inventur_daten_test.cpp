#include "main/articles/bestandsbuchung.h"
#include "main/articles/lagerbestand.h"
#include "main/core/buchungslauf.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/stock/inventur_daten.h"
#include "platform/ado/commit_probe.h"
#include "platform/ado/connection.h"
#include "platform/ado/session.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/platform/ado/qt_print.h"
#include "tests/support/deadlock.h"
#include "tests/support/lagersummen.h"
#include "tests/support/verlustproxy.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace inventur_daten_test {

using inventur::Schritt;

template<typename Art> class InventurDaten : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen;
        for (const auto *modul :
             {&pruef_DB_Artikelverwaltung::tabellen(), &pruef_DB_Artikel_Lager::tabellen(),
              &pruef_DB_Inventur::tabellen()})
            tabellen << *modul;
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = 0;
        Hauptfenster::lbl_Mitarbeiter_Name = QStringLiteral("Anna");
    }

    // An article in stock with its code; with `lager` a row for that store holding the stock.
    qint64 artikel(const QString &ean, double bestand, const QString &lager = {},
                   const QString &lagerartikel = QStringLiteral("ja"), qint64 id = 0)
    {
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel (%1EAN, Artikel_Nr, "
                                        "Artikel_Bezeichnung, Bestand, EK, Hauptlager, "
                                        "Lagerartikel, POS) VALUES (%2'%3', 'N-%3', 'Artikel "
                                        "%3', %4, 2, '', '%5', 'ja')")
                             .arg(id > 0 ? QStringLiteral("ID, ") : QString(),
                                  id > 0 ? QString::number(id) + QStringLiteral(", ") : QString(),
                                  ean, QString::number(bestand), lagerartikel));
        const qint64 neu =
            zahl(QStringLiteral("SELECT MAX(ID) FROM Artikel WHERE EAN = '%1'").arg(ean));
        if (!lager.isEmpty())
            this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, "
                                            "Bestand_Lager) VALUES ('%1', %2, %3)")
                                 .arg(lager)
                                 .arg(neu)
                                 .arg(bestand));
        return neu;
    }

    static void zaehlen(qint64 liste, qint64 id, double menge)
    {
        inventur::Zaehlzeile z;
        z.liste_nr = liste;
        z.artikel_id = id;
        z.ean = QStringLiteral("x");
        z.menge = *posten::Dezimal::aus_double(menge);
        ASSERT_TRUE(inventur::zaehlzeile_schreiben(z).ok());
    }

    // Starts an inventory, counts, finishes and processes it; returns its number.
    qint64 verarbeitet(const std::vector<std::pair<qint64, double>> &zaehlung,
                       const inventur::Filter &filter = {})
    {
        const Schritt s = inventur::inventur_beginnen({});
        EXPECT_TRUE(s.ok());
        for (const auto &[id, menge] : zaehlung)
            zaehlen(s.liste, id, menge);
        EXPECT_TRUE(inventur::zaehlliste_abschliessen(s.liste).ok());
        EXPECT_EQ(inventur::zaehllisten_verarbeiten(s.inventur, filter).art,
                  inventur::Verarbeitung::Art::verarbeitet);
        return s.inventur;
    }

    // 230 articles of stock 5, each counted 4: more than one portion of the automatic run.
    // Their IDs in order; `vorsilbe` starts their EANs.
    std::vector<qint64> ueber_zwei_portionen(QChar vorsilbe)
    {
        std::vector<qint64> ids;
        for (int i = 0; i < 230; ++i)
            ids.push_back(
                this->artikel(vorsilbe + QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), 5));
        return ids;
    }
    static std::vector<std::pair<qint64, double>> je_vier(const std::vector<qint64> &ids)
    {
        std::vector<std::pair<qint64, double>> zaehlung;
        for (qint64 id : ids)
            zaehlung.emplace_back(id, 4);
        return zaehlung;
    }

    // One correction under a key of its own.
    static inventur::Korrektur
    korrigieren(qint64 n, qint64 id, double d, const QString &grund, bool buchen,
                const QString &schluessel = Public::buchungsschluessel_neu(),
                const QString &lager = {})
    {
        return inventur::korrigieren(n, id, *posten::Dezimal::aus_double(d), grund, buchen,
                                     schluessel, lager);
    }

    // A till's booking (negative: a sale) into the store, in a booking run of its own.
    static void buchen_an_kasse(qint64 id, const QString &lager, double menge)
    {
        const Public::Buchungslauf lauf = Public::buchung_ausfuehren(
            Public::buchungsschluessel_neu(), QStringLiteral("Kasse"), [&](ado::Connection &c) {
                artikel::verkauf_abbuchen(c, static_cast<qint32>(id), lager,
                                          *text::Currency::fromDouble(-menge),
                                          QStringLiteral("Kasse_Verkauf"));
                return Public::Buchungsbeleg {};
            });
        ASSERT_EQ(lauf.ausgang, Public::Buchungsausgang::gebucht);
    }

    // The result rows of the inventory, "article|store|booked|difference", by article and store.
    static QStringList ergebniszeilen(qint64 n)
    {
        QStringList zeilen;
        ado::Connection c;
        Public::verbindung_oeffnen(c);
        for (ado::Recordset r = c.Execute(
                 QStringLiteral("SELECT Art_Id, Lager, Soll_Menge, Differenz FROM %1 ORDER BY "
                                "Art_Id, Lager")
                     .arg(inventur::ergebnistabelle(n)));
             !r.Eof(); r.MoveNext())
            zeilen << QStringLiteral("%1|%2|%3|%4")
                          .arg(r.Fields(0).Value().toLongLong())
                          .arg(r.Fields(1).Value().toString())
                          .arg(inventur::zahl(r.Fields(2).Value().toString()))
                          .arg(inventur::zahl(r.Fields(3).Value().toString()));
        return zeilen;
    }

    static qint64 zahl(const QString &sql) { return Public::Datenbank_Abfrage(sql).toLongLong(); }
    static double wert(const QString &sql)
    {
        return inventur::zahl(Public::Datenbank_Abfrage(sql));
    }
    static QString text(const QString &sql) { return Public::Datenbank_Abfrage(sql); }
};

TYPED_TEST_SUITE(InventurDaten, Datenbankarten, Artname);

// Every step of inventories and lists with its guard, in the order a count runs.
TYPED_TEST(InventurDaten, LifecycleFollowsItsGuards)
{
    qint64 inv = 0, l1 = 0, l2 = 0;
    using A = Schritt::Art;
    struct Fall
    {
        const char *schritt;
        std::function<Schritt()> tun;
        A erwartet;
    };
    const std::vector<Fall> faelle = {
        {"start",
         [&] {
             const Schritt s = inventur::inventur_beginnen(
                 {QStringLiteral("Lager 1"), QStringLiteral("Anna"), {}});
             inv = s.inventur;
             l1 = s.liste;
             return s;
         },
         A::ok},
        {"second start while open", [] { return inventur::inventur_beginnen({}); },
         A::offen_vorhanden},
        {"another list",
         [&] {
             const Schritt s = inventur::zaehlliste_erstellen(inv, {});
             l2 = s.liste;
             return s;
         },
         A::ok},
        {"list of no inventory", [&] { return inventur::zaehlliste_erstellen(inv + 5, {}); },
         A::nicht_offen},
        {"finish list 1", [&] { return inventur::zaehlliste_abschliessen(l1); }, A::ok},
        {"finish list 1 again", [&] { return inventur::zaehlliste_abschliessen(l1); },
         A::nicht_erlaubt},
        {"delete a finished list", [&] { return inventur::zaehlliste_loeschen(l1); },
         A::nicht_erlaubt},
        {"count into the finished list",
         [&] {
             inventur::Zaehlzeile z;
             z.liste_nr = l1;
             z.menge = posten::Dezimal::ganz(1);
             return inventur::zaehlzeile_schreiben(z);
         },
         A::nicht_erlaubt},
        {"count into list 2",
         [&] {
             inventur::Zaehlzeile z;
             z.liste_nr = l2;
             z.menge = posten::Dezimal::ganz(1);
             return inventur::zaehlzeile_schreiben(z);
         },
         A::ok},
        {"delete a list with lines", [&] { return inventur::zaehlliste_loeschen(l2); },
         A::nicht_erlaubt},
        {"finish list 2", [&] { return inventur::zaehlliste_abschliessen(l2); }, A::ok},
        {"close", [] { return inventur::inventur_abschliessen({}); }, A::ok},
        {"close again", [] { return inventur::inventur_abschliessen({}); }, A::nicht_offen},
        {"list of a closed inventory", [&] { return inventur::zaehlliste_erstellen(inv, {}); },
         A::nicht_offen},
        {"next start", [&] { return inventur::inventur_beginnen({}); }, A::ok},
        {"delete the open one", [&] { return inventur::inventur_loeschen(inv + 1); },
         A::offen_vorhanden},
        {"delete the closed one", [&] { return inventur::inventur_loeschen(inv); }, A::ok},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(f.tun().art, f.erwartet) << f.schritt;

    EXPECT_EQ(inv, 1);
    EXPECT_EQ(l2, l1 + 1);
    // List numbers run on across inventories; the deleted inventory's lists are gone.
    const QVector<inventur::Zaehlliste> offen = inventur::zaehllisten(2);
    ASSERT_EQ(offen.size(), 1);
    EXPECT_EQ(offen[0].liste_nr, l2 + 1);
    EXPECT_EQ(offen[0].liste_status, inventur::liste_offen);
    EXPECT_TRUE(inventur::zaehllisten(1).isEmpty());
    EXPECT_EQ(inventur::inventurnummern(), QVector<qint64>({2}));
}

TYPED_TEST(InventurDaten, ListsStoreTheirStoreAndEmployees)
{
    const Schritt s = inventur::inventur_beginnen(
        {QStringLiteral("Lager 2"), QStringLiteral("Anna"), QStringLiteral("O'Brien")});
    ASSERT_TRUE(s.ok());
    const QVector<inventur::Zaehlliste> l = inventur::zaehllisten(s.inventur);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].lagerort, QStringLiteral("Lager 2"));
    EXPECT_EQ(l[0].mitarbeiter1, QStringLiteral("Anna"));
    EXPECT_EQ(l[0].mitarbeiter2, QStringLiteral("O'Brien"));
    EXPECT_EQ(l[0].status, inventur::status_offen);
}

TYPED_TEST(InventurDaten, ProcessingBuildsTheResultTables)
{
    const qint64 gleich = this->artikel(QStringLiteral("100"), 10);
    const qint64 ungezaehlt = this->artikel(QStringLiteral("101"), 10);
    const qint64 zuviel = this->artikel(QStringLiteral("102"), 5);
    const qint64 null_bestand = this->artikel(QStringLiteral("103"), 0);
    const qint64 negativ = this->artikel(QStringLiteral("104"), -2);
    const qint64 kein_lagerartikel =
        this->artikel(QStringLiteral("105"), 4, {}, QStringLiteral("nein"));
    inventur::Auswahl auswahl;
    const inventur::Filter filter = inventur::filter_bilden(auswahl);
    const qint64 n = this->verarbeitet(
        {{gleich, 7}, {gleich, 3}, {zuviel, 8}, {null_bestand, 1}, {kein_lagerartikel, 4}, {0, 2}},
        filter);
    const QString t = inventur::ergebnistabelle(n);

    struct Zeile
    {
        qint64 id;
        double soll, gezaehlt, differenz;
        bool ek_leer;
    };
    for (const Zeile &z : {Zeile {ungezaehlt, 10, 0, 10, true}, Zeile {zuviel, 5, 8, -3, false},
                           Zeile {negativ, -2, 0, -2, true}}) {
        const QString wo = QStringLiteral(" FROM ") + t + QStringLiteral(" WHERE Art_Id = ")
            + QString::number(z.id);
        EXPECT_EQ(this->wert(QStringLiteral("SELECT Soll_Menge") + wo), z.soll) << z.id;
        EXPECT_EQ(this->wert(QStringLiteral("SELECT gezählt_Menge") + wo), z.gezaehlt) << z.id;
        EXPECT_EQ(this->wert(QStringLiteral("SELECT Differenz") + wo), z.differenz) << z.id;
        EXPECT_EQ(this->text(QStringLiteral("SELECT EK") + wo).isEmpty(), z.ek_leer) << z.id;
        EXPECT_TRUE(this->text(QStringLiteral("SELECT davon_korrigiert") + wo).isEmpty());
    }
    EXPECT_EQ(inventur::zeilen(t), 3); // equal counts, stock 0 and the non-stock article are out
    EXPECT_EQ(this->wert(QStringLiteral("SELECT EK FROM ") + t + QStringLiteral(" WHERE Art_Id = ")
                         + QString::number(zuviel)),
              16);
    // Lines outside the stock-article selection, one by one: the non-stock article and code 0.
    EXPECT_EQ(inventur::zeilen(inventur::ergebnistabelle_2(n)), 2);
    EXPECT_TRUE(inventur::alle_listen_im_status(n, inventur::liste_verarbeitet));

    // A second run is refused and changes nothing.
    EXPECT_EQ(inventur::zaehllisten_verarbeiten(n, filter).art,
              inventur::Verarbeitung::Art::schon_verarbeitet);
    EXPECT_EQ(inventur::zeilen(t), 3);
}

// A category name with quotes, a backslash or wildcards selects exactly its own articles, in
// the comparison and in the result; names that differ by the quote or a wildcard stay out.
TYPED_TEST(InventurDaten, CategoryFilterSelectsExactlyThatCategory)
{
    struct Fall
    {
        const char *kategorie;
        const char *anderer; // a neighbour the old pasted LIKE fragment took in or broke on
    };
    for (const Fall &c : {Fall {"Kinder's \"Spiel\"", "Kinders \"Spiel\""},
                          Fall {"Spiel%", "Spielwaren"}, Fall {"Back\\slash_", "Back\\slashX"}}) {
        const QString kategorie = QString::fromUtf8(c.kategorie);
        SCOPED_TRACE(c.kategorie);
        this->ausfuehren(QStringLiteral("DELETE FROM Artikel"));
        struct Artikel
        {
            const char *ean;
            QString kategorie;
            double bestand, gezaehlt;
        };
        const Artikel artikel[] = {{"810", kategorie, 5, 2},
                                   {"811", kategorie, 4, 0},
                                   {"812", QString::fromUtf8(c.anderer), 6, 1},
                                   {"813", QString(), 3, 0}};
        std::map<qint64, double> erwartet; // article -> difference, of the chosen category
        std::vector<std::pair<qint64, double>> zaehlung;
        for (const Artikel &a : artikel) {
            const qint64 id = this->artikel(QString::fromLatin1(a.ean), a.bestand);
            ado::Connection c;
            Public::verbindung_oeffnen(c, true);
            c.Execute(QStringLiteral("UPDATE Artikel SET Kategorie1 = ? WHERE ID = ?"),
                      {a.kategorie, id});
            if (a.gezaehlt != 0)
                zaehlung.emplace_back(id, a.gezaehlt);
            if (a.kategorie == kategorie)
                erwartet[id] = a.bestand - a.gezaehlt;
        }
        inventur::Auswahl auswahl;
        auswahl.kategorie1 = kategorie;
        const inventur::Filter filter = inventur::filter_bilden(auswahl);

        const Schritt s = inventur::inventur_beginnen({});
        ASSERT_TRUE(s.ok());
        for (const auto &[id, menge] : zaehlung)
            this->zaehlen(s.liste, id, menge);
        ASSERT_TRUE(inventur::zaehlliste_abschliessen(s.liste).ok());
        {
            ado::Connection c;
            Public::verbindung_oeffnen(c, true);
            ado::Recordset r =
                c.Execute(inventur::vergleich_sql(filter, s.inventur, false), filter.kategorien);
            std::set<qint64> gezeigt, auswahl;
            for (; !r.Eof(); r.MoveNext())
                gezeigt.insert(this->zahl(QStringLiteral("SELECT ID FROM Artikel WHERE EAN = '%1'")
                                              .arg(r.Fields(0).Value().toString())));
            for (const auto &[id, differenz] : erwartet)
                auswahl.insert(id);
            EXPECT_EQ(gezeigt, auswahl);
        }
        ASSERT_EQ(inventur::zaehllisten_verarbeiten(s.inventur, filter).art,
                  inventur::Verarbeitung::Art::verarbeitet);
        std::map<qint64, double> ergebnis;
        {
            ado::Connection c;
            Public::verbindung_oeffnen(c, true);
            for (ado::Recordset r = c.Execute(QStringLiteral("SELECT Art_Id, Differenz FROM ")
                                              + inventur::ergebnistabelle(s.inventur));
                 !r.Eof(); r.MoveNext())
                ergebnis[r.Fields(0).Value().toLongLong()] =
                    inventur::zahl(r.Fields(1).Value().toString());
        }
        EXPECT_EQ(ergebnis, erwartet);
        ASSERT_TRUE(inventur::inventur_abschliessen(filter).ok());
    }
}

TYPED_TEST(InventurDaten, ProcessingWaitsForEveryList)
{
    const Schritt s = inventur::inventur_beginnen({});
    ASSERT_TRUE(inventur::zaehlliste_erstellen(s.inventur, {}).ok());
    ASSERT_TRUE(inventur::zaehlliste_abschliessen(s.liste).ok());
    EXPECT_EQ(inventur::zaehllisten_verarbeiten(s.inventur, {}).art,
              inventur::Verarbeitung::Art::nicht_fertig);
    EXPECT_FALSE(inventur::zeilen(inventur::ergebnistabelle(s.inventur)).has_value());
    // A processed inventory takes no further list.
    for (const inventur::Zaehlliste &l : inventur::zaehllisten(s.inventur))
        inventur::zaehlliste_abschliessen(l.liste_nr);
    ASSERT_EQ(inventur::zaehllisten_verarbeiten(s.inventur, {}).art,
              inventur::Verarbeitung::Art::verarbeitet);
    EXPECT_EQ(inventur::zaehlliste_erstellen(s.inventur, {}).art, Schritt::Art::verarbeitet);
}

// The correction books the difference off the total and the main store and logs the signed
// change, so the log's rows add up to the stock; the proposed reason names the sign booked.
TYPED_TEST(InventurDaten, CorrectionBooksAndLogsTheSignedChange)
{
    const qint64 weniger = this->artikel(QStringLiteral("200"), 10, QStringLiteral("Lager 1"));
    const qint64 mehr = this->artikel(QStringLiteral("201"), 5);
    const qint64 n = this->verarbeitet({{weniger, 7}, {mehr, 8}});

    struct Fall
    {
        qint64 id;
        double d, neu, lager_neu;
        const char *ziellager;
        bool lagerzeile;
        const char *grund; // the proposed reason follows the sign
    };
    for (const Fall &f : {Fall {weniger, 3, 7, 7, "Lager 1", true, "Fehlbestand"},
                          Fall {mehr, -3, 8, 0, "Lager 1", false, "Mehrbestand"}}) {
        const inventur::Korrektur k =
            this->korrigieren(n, f.id, f.d, QStringLiteral("Fehlbestand"), true);
        ASSERT_EQ(k.art, inventur::Korrektur::Art::gebucht) << k.meldung.toStdString();
        EXPECT_EQ(k.lagerzeile, f.lagerzeile);
        const QString id = QString::number(f.id);
        EXPECT_EQ(this->wert(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = ") + id),
                  f.neu);
        const QString log = QStringLiteral(" FROM Bestandsaenderungen WHERE Art_ID = ") + id;
        EXPECT_EQ(this->wert(QStringLiteral("SELECT Best_Buchung_Menge") + log), -f.d);
        EXPECT_EQ(this->wert(QStringLiteral("SELECT Bestand_neu") + log), f.neu);
        EXPECT_EQ(this->wert(QStringLiteral("SELECT Bestand_neu") + log)
                      - this->wert(QStringLiteral("SELECT Bestand_alt") + log),
                  -f.d);
        EXPECT_EQ(this->text(QStringLiteral("SELECT geaendert_durch") + log),
                  QStringLiteral("Inventur ") + QString::fromUtf8(f.grund));
        EXPECT_EQ(this->text(QStringLiteral("SELECT Mitarbeiter") + log), QStringLiteral("Anna"));
        const QString zeile = QStringLiteral(" FROM ") + inventur::ergebnistabelle(n)
            + QStringLiteral(" WHERE Art_Id = ") + id;
        EXPECT_EQ(this->wert(QStringLiteral("SELECT davon_korrigiert") + zeile), f.d);
        // The store corrected; for an article without store rows the one its stock lies in.
        EXPECT_EQ(this->text(QStringLiteral("SELECT korrigiertBestimLager") + zeile),
                  QString::fromUtf8(f.ziellager));
        if (f.lagerzeile) {
            EXPECT_EQ(this->wert(QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager WHERE "
                                                "Artikel_ID = ")
                                 + id),
                      f.lager_neu);
        }
        EXPECT_EQ(
            this->zahl(QStringLiteral("SELECT COUNT(*) FROM Artikel_Lager WHERE Artikel_ID = ")
                       + id),
            f.lagerzeile ? 1 : 0); // no store row is made
    }
    EXPECT_FALSE(inventur::offene_differenzen(n));

    // A second correction of the same article books nothing, but keeps the new reason.
    const inventur::Korrektur zweite =
        this->korrigieren(n, weniger, 3, QStringLiteral("Bruch"), true);
    EXPECT_EQ(zweite.art, inventur::Korrektur::Art::schon_korrigiert);
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = ")
                         + QString::number(weniger)),
              7);
    EXPECT_EQ(this->text(QStringLiteral("SELECT KorrekturGrund FROM ")
                         + inventur::ergebnistabelle(n) + QStringLiteral(" WHERE Art_Id = ")
                         + QString::number(weniger)),
              QStringLiteral("Bruch"));
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen")), 2);
}

// A count compares with the book stock of the moment it was counted; the correction books that
// difference onto the stock as it is when corrected. Sales and receipts at a till before the
// processing, between processing and correction, or both, stay booked, and the count closes.
TYPED_TEST(InventurDaten, CorrectionBooksTheCountedDifferenceWhateverMovedMeanwhile)
{
    const QString laden = QStringLiteral("Laden"), lager = QStringLiteral("Lager 1");
    struct Fall
    {
        const char *name;
        bool ganz; // a list for all stores
        std::vector<double> vorher, danach; // till bookings before / after the processing
        bool automatisch;
    };
    const std::vector<Fall> faelle = {
        {"one sale before processing", false, {-1}, {}, false},
        {"a sale before and one after processing", false, {-1}, {-1}, false},
        {"a receipt after processing, automatic run", false, {}, {5}, true},
        {"whole count, sale before processing", true, {-1}, {}, false},
        {"whole count, sales on both sides, automatic run", true, {-2}, {-1}, true},
    };
    int nr = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        for (const char *tabelle : {"Artikel", "Artikel_Lager", "Bestandsaenderungen"})
            this->ausfuehren(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabelle)));
        const double im_laden = 35, im_lager = 10, gezaehlt = 33;
        const qint64 id = this->artikel(QStringLiteral("31%1").arg(nr++), im_laden + im_lager);
        this->ausfuehren(
            QStringLiteral("UPDATE Artikel SET Hauptlager = 'Laden' WHERE ID = %1").arg(id));
        for (const auto &[name, menge] : {std::pair {laden, im_laden}, std::pair {lager, im_lager}})
            this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, "
                                            "Bestand_Lager) VALUES ('%1', %2, %3)")
                                 .arg(name)
                                 .arg(id)
                                 .arg(menge));
        // The whole count counts the other store right.
        const Schritt s = inventur::inventur_beginnen({f.ganz ? QString() : laden, {}, {}});
        ASSERT_TRUE(s.ok());
        this->zaehlen(s.liste, id, f.ganz ? gezaehlt + im_lager : gezaehlt);
        double bewegt = 0;
        for (double m : f.vorher) {
            this->buchen_an_kasse(id, laden, m);
            bewegt += m;
        }
        ASSERT_TRUE(inventur::zaehlliste_abschliessen(s.liste).ok());
        ASSERT_EQ(inventur::zaehllisten_verarbeiten(s.inventur, {}).art,
                  inventur::Verarbeitung::Art::verarbeitet);
        for (double m : f.danach) {
            this->buchen_an_kasse(id, laden, m);
            bewegt += m;
        }
        const double differenz = im_laden - gezaehlt; // at the moment of counting
        const QString zeile = QStringLiteral(" FROM %1 WHERE Art_Id = %2")
                                  .arg(inventur::ergebnistabelle(s.inventur))
                                  .arg(id);
        EXPECT_EQ(this->wert(QStringLiteral("SELECT Soll_Menge") + zeile),
                  f.ganz ? im_laden + im_lager : im_laden);
        EXPECT_EQ(this->wert(QStringLiteral("SELECT Differenz") + zeile), differenz);

        if (f.automatisch) {
            const inventur::Korrekturlauf l =
                inventur::alle_korrigieren(s.inventur, QStringLiteral("Fehlbestand"), true);
            ASSERT_TRUE(l.ok) << l.meldung.toStdString();
            EXPECT_EQ(l.gebucht, 1);
            EXPECT_EQ(l.uebersprungen, 0);
        } else {
            const inventur::Korrektur k =
                this->korrigieren(s.inventur, id, differenz, QStringLiteral("Fehlbestand"), true,
                                  Public::buchungsschluessel_neu(), f.ganz ? QString() : laden);
            ASSERT_EQ(k.art, inventur::Korrektur::Art::gebucht) << k.meldung.toStdString();
            EXPECT_EQ(k.lager, laden);
        }
        // The shelf: what was counted, moved by what the till booked after counting.
        const double regal = gezaehlt + bewegt;
        EXPECT_EQ(testhilfe::lagerzeilen(id),
                  (QStringList {QStringLiteral("Laden=%1").arg(regal),
                                QStringLiteral("Lager 1=%1").arg(im_lager)}));
        EXPECT_EQ(this->wert(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(id)),
                  regal + im_lager);
        EXPECT_EQ(
            this->wert(
                QStringLiteral(
                    "SELECT Best_Buchung_Menge FROM Bestandsaenderungen WHERE Art_ID = %1 AND "
                    "geaendert_durch = 'Inventur Fehlbestand'")
                    .arg(id)),
            -differenz);
        EXPECT_FALSE(inventur::offene_differenzen(s.inventur));

        // Once booked, a second correction stores the reason only.
        EXPECT_EQ(this->korrigieren(s.inventur, id, differenz, QStringLiteral("Bruch"), true,
                                    Public::buchungsschluessel_neu(), f.ganz ? QString() : laden)
                      .art,
                  inventur::Korrektur::Art::schon_korrigiert);
        EXPECT_EQ(this->text(QStringLiteral("SELECT KorrekturGrund") + zeile),
                  QStringLiteral("Bruch"));
        EXPECT_EQ(this->wert(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(id)),
                  regal + im_lager);
        EXPECT_TRUE(inventur::inventur_abschliessen({}).ok());
        EXPECT_EQ(testhilfe::lagersummen_abweichungen(), QStringList());
    }
}

// A count line of an older version holds no book stock: it is compared with the stock at the
// processing, as that version did, and the correction still books its difference relatively.
TYPED_TEST(InventurDaten, CountLineWithoutBookStockComparesWithTheStockAtProcessing)
{
    const double bestand = 35, gezaehlt = 33, verkauft = 1;
    const qint64 id = this->artikel(QStringLiteral("320"), bestand, QStringLiteral("Laden"));
    const Schritt s = inventur::inventur_beginnen({QStringLiteral("Laden"), {}, {}});
    ASSERT_TRUE(s.ok());
    this->ausfuehren(QStringLiteral("INSERT INTO Inventur (Liste_Nr, Inventur_Nr, Art_ID, EAN, "
                                    "Menge) VALUES (%1, %2, %3, '320', %4)")
                         .arg(s.liste)
                         .arg(s.inventur)
                         .arg(id)
                         .arg(gezaehlt));
    this->buchen_an_kasse(id, QStringLiteral("Laden"), -verkauft);
    ASSERT_TRUE(inventur::zaehlliste_abschliessen(s.liste).ok());
    ASSERT_EQ(inventur::zaehllisten_verarbeiten(s.inventur, {}).art,
              inventur::Verarbeitung::Art::verarbeitet);
    const double differenz = bestand - verkauft - gezaehlt;
    EXPECT_EQ(
        this->wert(
            QStringLiteral("SELECT Differenz FROM %1").arg(inventur::ergebnistabelle(s.inventur))),
        differenz);
    this->buchen_an_kasse(id, QStringLiteral("Laden"), -verkauft);
    EXPECT_EQ(this->korrigieren(s.inventur, id, differenz, QStringLiteral("Fehlbestand"), true,
                                Public::buchungsschluessel_neu(), QStringLiteral("Laden"))
                  .art,
              inventur::Korrektur::Art::gebucht);
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(id)),
              bestand - 2 * verkauft - differenz);
    // Without booking only the reason is stored.
    EXPECT_EQ(this->korrigieren(s.inventur, id, differenz, QStringLiteral("gezählt"), false).art,
              inventur::Korrektur::Art::nur_grund);
}

// A counted quantity reaches the line as typed, to its fourth decimal, however large.
TYPED_TEST(InventurDaten, CountLineStoresTheQuantityExactly)
{
    const qint64 id = this->artikel(QStringLiteral("330"), 5);
    const Schritt s = inventur::inventur_beginnen({});
    ASSERT_TRUE(s.ok());
    // Ten-thousandths: 99.999.999,9999 (the column's largest), 0,0001, 2,6755, 1234,5
    const qint64 mengen[] = {999999999999, 1, 26755, 12345000};
    for (const qint64 m : mengen) {
        inventur::Zaehlzeile z;
        z.liste_nr = s.liste;
        z.artikel_id = id;
        z.ean = QStringLiteral("330");
        z.menge = posten::Dezimal::zehntausendstel(m);
        ASSERT_TRUE(inventur::zaehlzeile_schreiben(z).ok()) << m;
    }
    QList<qint64> gelesen;
    Public::Datenbank_Abfrage_Zeilen(QStringLiteral("SELECT Menge FROM Inventur ORDER BY ID"), {},
                                     [&gelesen](ado::Recordset &r) {
                                         const auto c =
                                             text::Currency::fromVariant(r.Fields(0).Value());
                                         gelesen << (c ? c->tenThousandths() : -1);
                                     });
    EXPECT_EQ(gelesen, QList<qint64>(std::begin(mengen), std::end(mengen)));
}

// The comparison the window shows before processing gives the figures the processing takes.
TYPED_TEST(InventurDaten, ComparisonShowsTheBookStockOfCounting)
{
    const qint64 id = this->artikel(QStringLiteral("330"), 35, QStringLiteral("Laden"));
    for (const QString &lager : {QStringLiteral("Laden"), QString()}) {
        SCOPED_TRACE(lager.toStdString());
        const Schritt s = inventur::inventur_beginnen({lager, {}, {}});
        ASSERT_TRUE(s.ok());
        const double vorher =
            this->wert(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(id));
        this->zaehlen(s.liste, id, vorher - 2);
        this->buchen_an_kasse(id, QStringLiteral("Laden"), -1);
        ado::Connection c;
        Public::verbindung_oeffnen(c, true);
        ado::Recordset r =
            c.Execute(inventur::vergleich_sql({}, s.inventur, inventur::lagerzaehlung(s.inventur)));
        ASSERT_FALSE(r.Eof());
        EXPECT_EQ(inventur::zahl(r.Fields(3).Value().toString()), vorher);
        EXPECT_EQ(inventur::zahl(r.Fields(5).Value().toString()), 2);
        ASSERT_TRUE(inventur::zaehlliste_abschliessen(s.liste).ok());
        ASSERT_TRUE(inventur::inventur_abschliessen({}).ok());
    }
}

TYPED_TEST(InventurDaten, AutomaticRunBooksEveryRowOnce)
{
    const qint64 a = this->artikel(QStringLiteral("400"), 10, QStringLiteral("Lager 1"));
    const qint64 b = this->artikel(QStringLiteral("401"), 5);
    const qint64 c = this->artikel(QStringLiteral("402"), 4);
    const qint64 gleich = this->artikel(QStringLiteral("403"), 2);
    const qint64 n = this->verarbeitet({{a, 7}, {b, 8}, {c, 1}, {gleich, 2}});
    this->ausfuehren(QStringLiteral("UPDATE Artikel SET Bestand = 6 WHERE ID = %1").arg(c)); // in

    const inventur::Korrekturlauf lauf =
        inventur::alle_korrigieren(n, QStringLiteral("Inventur 2026"), true);
    ASSERT_TRUE(lauf.ok) << lauf.meldung.toStdString();
    EXPECT_EQ(lauf.gebucht, 3);
    EXPECT_EQ(lauf.uebersprungen, 0);

    struct Erwartet
    {
        qint64 id;
        double bestand;
        qint64 logzeilen;
        double buchung;
        const char *ziellager;
        double lager_alt, lager_neu;
    };
    for (const Erwartet &e :
         {Erwartet {a, 7, 1, -3, "Lager 1", 10, 7}, Erwartet {b, 8, 1, 3, "", 0, 0},
          Erwartet {c, 6 - 3, 1, -3, "", 0, 0}, Erwartet {gleich, 2, 0, 0, "", 0, 0}}) {
        const QString id = QString::number(e.id);
        EXPECT_EQ(this->wert(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = ") + id),
                  e.bestand);
        const QString log = QStringLiteral(" FROM Bestandsaenderungen WHERE Art_ID = ") + id;
        ASSERT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*)") + log), e.logzeilen) << e.id;
        if (e.logzeilen == 0)
            continue;
        EXPECT_EQ(this->wert(QStringLiteral("SELECT Best_Buchung_Menge") + log), e.buchung);
        EXPECT_EQ(this->wert(QStringLiteral("SELECT Bestand_neu") + log), e.bestand);
        EXPECT_EQ(this->text(QStringLiteral("SELECT Ziellager") + log),
                  QString::fromUtf8(e.ziellager));
        EXPECT_EQ(this->wert(QStringLiteral("SELECT Bestand_alt_Ziellager") + log), e.lager_alt);
        EXPECT_EQ(this->wert(QStringLiteral("SELECT Bestand_neu_Ziellager") + log), e.lager_neu);
    }
    EXPECT_EQ(
        this->wert(
            QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager WHERE Artikel_ID = %1").arg(a)),
        7);
    EXPECT_EQ(
        this->zahl(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KorrekturGrund = 'Inventur 2026'")
                       .arg(inventur::ergebnistabelle(n))),
        3);
    EXPECT_FALSE(inventur::offene_differenzen(n));

    // Run again: nothing is booked twice.
    const inventur::Korrekturlauf zweiter =
        inventur::alle_korrigieren(n, QStringLiteral("x"), true);
    EXPECT_EQ(zweiter.gebucht, 0);
    EXPECT_EQ(zweiter.uebersprungen, 3);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen")), 3);
}

// A correction of an article that keeps store rows goes into its main store, that row made when
// missing, or into its first store when it names none; one by one or all at once, the store rows
// add up to the total afterwards.
TYPED_TEST(InventurDaten, CorrectionKeepsTheStoreRowsAddingUp)
{
    const auto mit_lager = [this](const char *ean, double bestand, const char *lager,
                                  const char *hauptlager) {
        const qint64 id = this->artikel(QString::fromUtf8(ean), bestand, QString::fromUtf8(lager));
        this->ausfuehren(QStringLiteral("UPDATE Artikel SET Hauptlager = '%1' WHERE ID = %2")
                             .arg(QString::fromUtf8(hauptlager))
                             .arg(id));
        return id;
    };
    const qint64 x = mit_lager("500", 10, "Filiale Nord", "Hauptlager");
    const qint64 y = mit_lager("501", 5, "Filiale Süd", "");
    const qint64 z = mit_lager("502", 4, "Filiale Nord", "Hauptlager");
    const qint64 n = this->verarbeitet({{x, 7}, {y, 8}, {z, 6}});
    ASSERT_EQ(this->korrigieren(n, z, -2, QStringLiteral("Fehlbestand"), true).art,
              inventur::Korrektur::Art::gebucht);
    ASSERT_TRUE(inventur::alle_korrigieren(n, QStringLiteral("Inventur"), true).ok);
    EXPECT_EQ(testhilfe::lagerzeilen(x),
              (QStringList {QStringLiteral("Filiale Nord=10"), QStringLiteral("Hauptlager=-3")}));
    EXPECT_EQ(testhilfe::lagerzeilen(y), QStringList {QStringLiteral("Filiale Süd=8")});
    EXPECT_EQ(testhilfe::lagerzeilen(z),
              (QStringList {QStringLiteral("Filiale Nord=4"), QStringLiteral("Hauptlager=2")}));
    EXPECT_EQ(testhilfe::lagersummen_abweichungen(), QStringList());
}

// A count of one or two stores compares each counted store with that store's stock and with the
// lines of its own inventory only, and books the difference into that store; a count with a list
// for all stores compares with the total. An article without store rows counts with its total in
// its main store.
TYPED_TEST(InventurDaten, StoreCountComparesAndCorrectsWithinItsStore)
{
    const QString haupt = QStringLiteral("Hauptlager"), nord = QStringLiteral("Filiale Nord");
    struct Zaehlung
    {
        QString lager; // of the list, "" for all stores
        std::vector<std::pair<int, double>> mengen; // article index, counted
    };
    struct Fall
    {
        const char *name;
        std::vector<Zaehlung> listen;
        bool automatisch;
    };
    const std::vector<Fall> faelle = {
        {"one store, single corrections", {{haupt, {{0, 162}, {1, 3}}}}, false},
        {"two stores, automatic run",
         {{haupt, {{0, 162}, {1, 3}}}, {nord, {{0, 5}, {2, 4}}}},
         true},
        {"all stores", {{QString(), {{0, 162}, {1, 3}, {2, 6}}}}, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        this->ausfuehren(QStringLiteral("DELETE FROM Artikel"));
        this->ausfuehren(QStringLiteral("DELETE FROM Artikel_Lager"));
        // Stock per article and store; the second article keeps no store rows.
        const std::vector<std::map<QString, double>> bestand = {
            {{haupt, 164}, {nord, 5}}, {{haupt, 4}}, {{nord, 6}}};
        QVector<qint64> ids;
        for (std::size_t i = 0; i < bestand.size(); ++i) {
            double gesamt = 0;
            for (const auto &[lager, menge] : bestand[i])
                gesamt += menge;
            const QString hauptlager = bestand[i].begin()->first;
            ids << this->artikel(QStringLiteral("70%1").arg(i), gesamt, {});
            this->ausfuehren(QStringLiteral("UPDATE Artikel SET Hauptlager = '%1' WHERE ID = %2")
                                 .arg(hauptlager)
                                 .arg(ids.last()));
            if (i != 1)
                for (const auto &[lager, menge] : bestand[i])
                    this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Lager (Lager, "
                                                    "Artikel_ID, Bestand_Lager) VALUES ('%1', "
                                                    "%2, %3)")
                                         .arg(lager)
                                         .arg(ids.last())
                                         .arg(menge));
        }
        qint64 n = 0;
        for (const Zaehlung &z : f.listen) {
            const Schritt s = n == 0 ? inventur::inventur_beginnen({z.lager, {}, {}})
                                     : inventur::zaehlliste_erstellen(n, {z.lager, {}, {}});
            ASSERT_TRUE(s.ok());
            n = s.inventur;
            for (const auto &[i, menge] : z.mengen)
                this->zaehlen(s.liste, ids[i], menge);
            ASSERT_TRUE(inventur::zaehlliste_abschliessen(s.liste).ok());
        }
        // A line left behind by another inventory counts for none.
        this->ausfuehren(QStringLiteral("INSERT INTO Inventur (Liste_Nr, Inventur_Nr, Art_ID, "
                                        "Menge) VALUES (999, %1, %2, 50)")
                             .arg(n + 7)
                             .arg(ids[0]));
        ASSERT_EQ(inventur::zaehllisten_verarbeiten(n, {}).art,
                  inventur::Verarbeitung::Art::verarbeitet);

        // What the test expects: per counted store (or the whole stock) booked minus counted.
        const bool ganz = f.listen.front().lager.isEmpty();
        std::map<std::pair<int, QString>, double> gezaehlt;
        for (const Zaehlung &z : f.listen)
            for (const auto &[i, menge] : z.mengen)
                gezaehlt[{i, z.lager}] += menge;
        QStringList erwartet;
        std::vector<std::map<QString, double>> danach = bestand;
        for (std::size_t i = 0; i < bestand.size(); ++i) {
            std::map<QString, double> soll;
            if (ganz)
                for (const auto &[lager, menge] : bestand[i])
                    soll[QString()] += menge;
            else
                for (const Zaehlung &z : f.listen)
                    if (bestand[i].count(z.lager))
                        soll[z.lager] = bestand[i].at(z.lager);
            for (const auto &[lager, menge] : soll) {
                const double zaehl = gezaehlt[{int(i), lager}];
                if (menge == zaehl)
                    continue;
                erwartet << QStringLiteral("%1|%2|%3|%4")
                                .arg(ids[i])
                                .arg(lager)
                                .arg(menge)
                                .arg(menge - zaehl);
                // A whole count books into the main store.
                danach[i][lager.isEmpty() ? bestand[i].begin()->first : lager] -= menge - zaehl;
            }
        }
        QStringList zeilen = this->ergebniszeilen(n);
        erwartet.sort();
        zeilen.sort();
        EXPECT_EQ(zeilen, erwartet);

        if (f.automatisch) {
            ASSERT_TRUE(inventur::alle_korrigieren(n, QStringLiteral("Inventur"), true).ok);
        } else {
            for (const QString &zeile : erwartet) {
                const QStringList teil = zeile.split(QLatin1Char('|'));
                EXPECT_EQ(this->korrigieren(n, teil[0].toLongLong(), teil[3].toDouble(),
                                            QStringLiteral("Fehlbestand"), true,
                                            Public::buchungsschluessel_neu(), teil[1])
                              .art,
                          inventur::Korrektur::Art::gebucht);
            }
        }
        for (std::size_t i = 0; i < bestand.size(); ++i) {
            double gesamt = 0;
            QStringList lager;
            for (const auto &[name, menge] : danach[i]) {
                gesamt += menge;
                lager << QStringLiteral("%1=%2").arg(name).arg(menge);
            }
            EXPECT_EQ(
                this->wert(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(ids[i])),
                gesamt)
                << i;
            if (i != 1) {
                EXPECT_EQ(testhilfe::lagerzeilen(ids[i]), lager) << i;
            }
        }
        EXPECT_EQ(testhilfe::lagersummen_abweichungen(), QStringList());
        ASSERT_TRUE(inventur::inventur_abschliessen({}).ok());
    }
}

// Articles kept in no store hold their stock in their main store ("Lager 1" without one): a count
// of that store finds it there when a code is scanned, compares with it, and corrects it there,
// as their total alone.
TYPED_TEST(InventurDaten, StockWithoutStoreRowsLiesInTheMainStore)
{
    const qint64 laden = this->artikel(QStringLiteral("800"), 40);
    this->ausfuehren(
        QStringLiteral("UPDATE Artikel SET Hauptlager = 'Laden' WHERE ID = %1").arg(laden));
    const qint64 ohne = this->artikel(QStringLiteral("801"), 35);
    // The scan check's stock: "" where the store holds nothing of the article.
    EXPECT_EQ(inventur::lagerbestand_text(laden, QStringLiteral("Laden")), QStringLiteral("40"));
    EXPECT_EQ(inventur::lagerbestand_text(ohne, QStringLiteral("Lager 1")), QStringLiteral("35"));
    EXPECT_EQ(inventur::lagerbestand_text(laden, QStringLiteral("Lager 1")), QString());

    const Schritt erste = inventur::inventur_beginnen({QStringLiteral("Laden"), {}, {}});
    ASSERT_TRUE(erste.ok());
    const qint64 n = erste.inventur;
    const Schritt zweite = inventur::zaehlliste_erstellen(n, {QStringLiteral("Lager 1"), {}, {}});
    ASSERT_TRUE(zweite.ok());
    this->zaehlen(erste.liste, laden, 38);
    this->zaehlen(zweite.liste, ohne, 30);
    for (const Schritt &s : {erste, zweite})
        ASSERT_TRUE(inventur::zaehlliste_abschliessen(s.liste).ok());
    ASSERT_EQ(inventur::zaehllisten_verarbeiten(n, {}).art,
              inventur::Verarbeitung::Art::verarbeitet);

    struct Fall
    {
        qint64 id;
        QString lager;
        double bestand, gezaehlt;
    };
    const Fall faelle[] = {{laden, QStringLiteral("Laden"), 40, 38},
                           {ohne, QStringLiteral("Lager 1"), 35, 30}};
    QStringList erwartet;
    for (const Fall &f : faelle)
        erwartet << QStringLiteral("%1|%2|%3|%4")
                        .arg(f.id)
                        .arg(f.lager)
                        .arg(f.bestand)
                        .arg(f.bestand - f.gezaehlt);
    EXPECT_EQ(this->ergebniszeilen(n), erwartet);

    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.lager.toStdString());
        const double d = f.bestand - f.gezaehlt;
        const inventur::Korrektur k =
            this->korrigieren(n, f.id, d, QStringLiteral("Fehlbestand"), true,
                              Public::buchungsschluessel_neu(), f.lager);
        ASSERT_EQ(k.art, inventur::Korrektur::Art::gebucht) << k.meldung.toStdString();
        EXPECT_EQ(k.lager, f.lager);
        EXPECT_FALSE(k.lagerzeile);
        const QString id = QString::number(f.id);
        EXPECT_EQ(this->wert(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = ") + id),
                  f.gezaehlt);
        EXPECT_EQ(this->text(QStringLiteral("SELECT korrigiertBestimLager FROM ")
                             + inventur::ergebnistabelle(n) + QStringLiteral(" WHERE Art_Id = ")
                             + id),
                  f.lager);
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Artikel_Lager WHERE "
                                            "Artikel_ID = ")
                             + id),
                  0);
    }
}

TYPED_TEST(InventurDaten, AutomaticRunWithoutLogWritesNoLogRows)
{
    const qint64 a = this->artikel(QStringLiteral("450"), 10);
    const qint64 n = this->verarbeitet({{a, 4}});
    Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = 1;
    ASSERT_TRUE(inventur::alle_korrigieren(n, QStringLiteral("F"), true).ok);
    Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = 0;
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(a)), 4);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen")), 0);
}

// An entry that matches several articles is told apart from one that matches one; IDs beyond
// 16 bits are found.
TYPED_TEST(InventurDaten, EntrySearchCountsItsMatches)
{
    this->artikel(QStringLiteral("500"), 1);
    this->artikel(QStringLiteral("5001"), 1);
    const qint64 gross = this->artikel(QStringLiteral("777"), 1, {}, QStringLiteral("ja"), 70000);
    this->artikel(QStringLiteral("888"), 1, {}, QStringLiteral("nein"));
    const QString nur_lager = inventur::filter_bilden({}).lager_pos();

    struct Fall
    {
        const char *spalte, *text;
        int treffer;
    };
    for (const Fall &f :
         {Fall {"EAN", "500", 1}, Fall {"EAN", "500%", 2}, Fall {"Artikel_Nr", "n-777", 1},
          Fall {"Artikel_Bezeichnung", "Artikel %", 3}, Fall {"EAN", "888", 0},
          Fall {"EAN", "999", 0}, Fall {"Bestand", "1", 0}}) // not a search column
        EXPECT_EQ(inventur::artikel_suchen(QString::fromUtf8(f.spalte), QString::fromUtf8(f.text),
                                           nur_lager)
                      .treffer,
                  f.treffer)
            << f.spalte << " " << f.text;
    const inventur::Artikeltreffer t =
        inventur::artikel_suchen(QStringLiteral("EAN"), QStringLiteral("777"), nur_lager);
    EXPECT_EQ(t.id, gross);
    EXPECT_EQ(gross, 70000);
    EXPECT_EQ(t.artikel_nr, QStringLiteral("N-777"));
    EXPECT_EQ(inventur::artikel_lesen(gross, nur_lager).treffer, 1);

    const Schritt s = inventur::inventur_beginnen({});
    this->zaehlen(s.liste, gross, 2.5);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Art_ID FROM Inventur")), 70000);
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Menge FROM Inventur")), 2.5);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Inventur_Nr FROM Inventur")), s.inventur);
}

// Processing and closing read every article while tills book them; chosen as a deadlock victim,
// each runs again whole and writes its rows once.
TYPED_TEST(InventurDaten, ProcessingAndClosingRunAgainAsDeadlockVictims)
{
    const qint64 a = this->artikel(QStringLiteral("600"), 3);
    const inventur::Filter filter = inventur::filter_bilden({});
    const qint64 naechste = inventur::hoechste_inventur() + 1;
    QMap<QString, int> versuche {
        {QStringLiteral("INSERT INTO %1 (").arg(inventur::ergebnistabelle(naechste)), 0},
        {QStringLiteral("INSERT INTO %1 (").arg(inventur::zaehlliste_archiv(naechste)), 0}};
    ado::setExecuteProbe([&](const QString &sql) {
        for (auto it = versuche.begin(); it != versuche.end(); ++it)
            if (sql.startsWith(it.key()) && it.value()++ == 0) {
                deadlock_werfen();
            }
    });
    const qint64 n = this->verarbeitet({{a, 3}, {a, 1}}, filter);
    const inventur::Schritt s = inventur::inventur_abschliessen(filter);
    ado::setExecuteProbe({});
    EXPECT_EQ(n, naechste);
    EXPECT_TRUE(s.ok()) << s.meldung.toStdString();
    for (auto it = versuche.begin(); it != versuche.end(); ++it)
        EXPECT_EQ(it.value(), 2) << it.key().toStdString();
    EXPECT_EQ(inventur::zeilen(inventur::ergebnistabelle(n)), 1);
    EXPECT_EQ(inventur::zeilen(inventur::zaehlliste_archiv(n)), 2);
    EXPECT_EQ(inventur::zeilen(inventur::lagerliste_archiv(n)), 1);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Inventur")), 0);
    EXPECT_EQ(inventur::inventur_status(n), inventur::status_abgeschlossen);
}

TYPED_TEST(InventurDaten, ClosingArchivesAndEmptiesTheCount)
{
    const qint64 a = this->artikel(QStringLiteral("600"), 3);
    this->artikel(QStringLiteral("601"), 0);
    this->artikel(QStringLiteral("602"), 2, {}, QStringLiteral("nein"));
    const inventur::Filter filter = inventur::filter_bilden({});
    const qint64 n = this->verarbeitet({{a, 3}, {a, 1}}, filter);
    ASSERT_TRUE(inventur::inventur_abschliessen(filter).ok());

    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Inventur")), 0);
    EXPECT_EQ(inventur::zeilen(inventur::zaehlliste_archiv(n)), 2);
    EXPECT_EQ(inventur::zeilen(inventur::lagerliste_archiv(n)), 1); // stock <> 0, stock article
    EXPECT_EQ(this->text(QStringLiteral("SELECT EAN FROM %1").arg(inventur::lagerliste_archiv(n))),
              QStringLiteral("600"));
    EXPECT_EQ(this->wert(QStringLiteral("SELECT EK FROM %1").arg(inventur::lagerliste_archiv(n))),
              6);
    for (const inventur::Zaehlliste &l : inventur::zaehllisten(n)) {
        EXPECT_EQ(l.status, inventur::status_abgeschlossen);
        EXPECT_EQ(l.liste_status, inventur::liste_abgeschlossen);
    }
    EXPECT_FALSE(this->text(QStringLiteral("SELECT MAX(Abgeschlossen_Datum) FROM Inventur_Liste"))
                     .isEmpty());

    ASSERT_TRUE(inventur::inventur_loeschen(n).ok());
    for (const QString &t : {inventur::ergebnistabelle(n), inventur::ergebnistabelle_2(n),
                             inventur::lagerliste_archiv(n), inventur::zaehlliste_archiv(n)})
        EXPECT_FALSE(inventur::zeilen(t).has_value()) << t.toStdString();
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Inventur_Liste")), 0);
}

// The stock log over receipts, sales and a count correction adds up to the stock.
TYPED_TEST(InventurDaten, StockHistoryAddsUpToTheStock)
{
    const qint64 id = this->artikel(QStringLiteral("700"), 10, QStringLiteral("Lager 1"));
    const double anfang = 10;

    artikel::Buchungsanfrage wareneingang;
    wareneingang.ean = QStringLiteral("700");
    wareneingang.menge = QStringLiteral("5");
    ASSERT_EQ(artikel::bestand_buchen(wareneingang).art, artikel::Buchungsergebnis::Art::gebucht);
    {
        const auto t = Public::transaktion_beginnen();
        ado::Connection c;
        Public::verbindung_oeffnen(c, true);
        artikel::Relativbuchung_angaben verkauf;
        verkauf.artikel_id = static_cast<qint32>(id);
        verkauf.lager = QStringLiteral("Lager 1");
        verkauf.menge = text::Currency() - *text::Currency::fromDouble(4);
        verkauf.geaendert_durch = QStringLiteral("Kasse_Verkauf");
        artikel::bestand_relativ_buchen(c, verkauf);
        t->Commit();
    }
    const qint64 n = this->verarbeitet({{id, 9}});
    ASSERT_TRUE(inventur::alle_korrigieren(n, QStringLiteral("Schwund"), true).ok);

    const double bestand =
        this->wert(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(id));
    EXPECT_EQ(bestand, 9);
    EXPECT_EQ(
        anfang
            + this->wert(
                QStringLiteral(
                    "SELECT SUM(Best_Buchung_Menge) FROM Bestandsaenderungen WHERE Art_ID = %1")
                    .arg(id)),
        bestand);
    // Every row's change is its new less its old stock.
    EXPECT_EQ(
        this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen WHERE Bestand_neu - "
                                  "Bestand_alt <> Best_Buchung_Menge")),
        0);
}

// A correction, single or automatic, chosen as a deadlock victim runs again whole and books once;
// it locks its article rows before it writes the first of them.
TYPED_TEST(InventurDaten, CorrectionRunsAgainAsDeadlockVictimAndLocksItsArticleFirst)
{
    const qint64 einzeln = this->artikel(QStringLiteral("800"), 10, QStringLiteral("Lager 1"));
    const qint64 automatisch = this->artikel(QStringLiteral("801"), 10, QStringLiteral("Lager 1"));
    const qint64 n = this->verarbeitet({{einzeln, 7}, {automatisch, 7}});
    const struct
    {
        const char *name;
        qint64 id;
    } faelle[] = {{"einzeln", einzeln}, {"automatisch", automatisch}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList anweisungen;
        int opfer = 0;
        ado::setExecuteProbe([&](const QString &sql) {
            anweisungen << sql;
            if (sql.startsWith(QLatin1String("UPDATE Artikel SET Bestand")) && opfer++ == 0) {
                anweisungen << QString(); // the run ends here
                deadlock_werfen();
            }
        });
        bool gebucht = false;
        if (f.id == automatisch) {
            const inventur::Korrekturlauf l =
                inventur::alle_korrigieren(n, QStringLiteral("Fehlbestand"), true);
            gebucht = l.ok && l.gebucht == 1;
        } else {
            gebucht = this->korrigieren(n, f.id, 3, QStringLiteral("Fehlbestand"), true).art
                == inventur::Korrektur::Art::gebucht;
        }
        ado::setExecuteProbe({});
        EXPECT_TRUE(gebucht);
        EXPECT_EQ(opfer, 2);
        const QString id = QString::number(f.id);
        EXPECT_EQ(this->wert(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = ") + id), 7);
        EXPECT_EQ(
            this->wert(QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager WHERE Artikel_ID = ")
                       + id),
            7);
        EXPECT_EQ(
            this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen WHERE Art_ID = ")
                       + id),
            1);
        // In each of the two runs the lock comes before the first write of an article row.
        bool gesperrt = false;
        int schreibende = 0;
        for (const QString &sql : anweisungen) {
            if (sql.isEmpty()) {
                gesperrt = false;
            } else if (sql.startsWith(QLatin1String("SELECT ID FROM Artikel WHERE ID IN"))) {
                gesperrt = true;
            } else if (sql.startsWith(QLatin1String("UPDATE Artikel SET"))
                       || sql.startsWith(QLatin1String("UPDATE Artikel_Lager"))
                       || sql.startsWith(QLatin1String("INSERT INTO Artikel_Lager"))) {
                ++schreibende;
                EXPECT_TRUE(gesperrt) << sql.toStdString();
            }
        }
        EXPECT_GE(schreibende, 2);
    }
}

// The commit's answer lost: the correction is looked up under its key and told as it is; saved
// again under the same key it is booked once. On MariaDB a proxy cuts the link at the COMMIT; the
// embedded database has no link, its commit is made to fail before or after it was done.
TYPED_TEST(InventurDaten, CorrectionAfterALostCommitAnswerIsToldAsItIs)
{
    using M = testenv::Verlustproxy::Modus;
    using A = inventur::Korrektur::Art;
    const qint64 antwort = this->artikel(QStringLiteral("810"), 10);
    const qint64 commit = this->artikel(QStringLiteral("811"), 10);
    const qint64 n = this->verarbeitet({{antwort, 7}, {commit, 7}});
    const struct
    {
        const char *name;
        qint64 id;
        M modus;
        A art, wieder; // the outcome told, and that of saving it again
        double bestand;
    } faelle[] = {
        {"Antwort verloren", antwort, M::antwort_verlieren, A::gebucht, A::schon_gebucht, 7},
        {"COMMIT verloren", commit, M::commit_verlieren, A::fehler, A::gebucht, 10},
    };
    const unsigned server_port = Public::DB_Port;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        const QString schluessel = Public::buchungsschluessel_neu();
        std::optional<testenv::Verlustproxy> proxy;
        if (Public::ist_mysql()) {
            proxy.emplace(Public::DB_Server, server_port);
            Public::DB_Port = proxy->port();
            ado::pool::releaseIdle();
            proxy->scharf(f.modus);
        } else {
            bool einmal = false;
            ado::setCommitProbe([&](bool committed) {
                if (!einmal && committed == (f.modus == M::antwort_verlieren)) {
                    einmal = true;
                    throw ado::Error(-2147467259, QStringLiteral("Verbindung verloren"));
                }
            });
        }
        const inventur::Korrektur k =
            this->korrigieren(n, f.id, 3, QStringLiteral("Fehlbestand"), true, schluessel);
        ado::setCommitProbe({});
        if (proxy) {
            EXPECT_EQ(proxy->verloren(), 1);
            Public::DB_Port = server_port;
            ado::pool::releaseIdle();
            proxy.reset();
        }
        EXPECT_EQ(k.art, f.art) << k.meldung.toStdString();
        const QString bestand =
            QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(f.id);
        const QString log =
            QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen WHERE Art_ID = %1").arg(f.id);
        EXPECT_EQ(this->wert(bestand), f.bestand);
        EXPECT_EQ(this->zahl(log), f.bestand == 7 ? 1 : 0);

        const inventur::Korrektur wieder =
            this->korrigieren(n, f.id, 3, QStringLiteral("Fehlbestand"), true, schluessel);
        EXPECT_EQ(wieder.art, f.wieder);
        EXPECT_EQ(this->wert(bestand), 7);
        EXPECT_EQ(this->zahl(log), 1);
    }
}

// The automatic run books in portions, each in its own transaction; between two it asks the
// window whether to go on, with no transaction open, and a stop leaves the rest as it was.
TYPED_TEST(InventurDaten, AutomaticRunStopsBetweenPortions)
{
    const qint64 n = this->verarbeitet(this->je_vier(this->ueber_zwei_portionen(QLatin1Char('9'))));

    int gefragt = 0;
    bool in_transaktion = true;
    const inventur::Korrekturlauf l = inventur::alle_korrigieren(
        n, QStringLiteral("Fehlbestand"), true, [&](const inventur::Korrekturlauf &bisher) {
            ++gefragt;
            EXPECT_EQ(bisher.gebucht, 200);
            ado::Connection c;
            Public::verbindung_oeffnen(c);
            in_transaktion = c.inTransaktion();
            return false;
        });
    EXPECT_TRUE(l.ok) << l.meldung.toStdString();
    EXPECT_TRUE(l.abgebrochen);
    EXPECT_EQ(gefragt, 1);
    EXPECT_FALSE(in_transaktion);
    EXPECT_EQ(l.gebucht, 200);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Artikel WHERE Bestand = 4")), 200);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Artikel WHERE Bestand = 5")), 30);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen")), 200);

    // Run again to the end: the rest is booked, nothing twice.
    const inventur::Korrekturlauf rest =
        inventur::alle_korrigieren(n, QStringLiteral("Fehlbestand"), true);
    EXPECT_TRUE(rest.ok);
    EXPECT_FALSE(rest.abgebrochen);
    EXPECT_EQ(rest.gebucht, 30);
    EXPECT_EQ(rest.uebersprungen, 200); // booked by the first run
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Artikel WHERE Bestand = 4")), 230);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen")), 230);
    EXPECT_FALSE(inventur::offene_differenzen(n));
}

// Each portion books only its own rows: a mark left on rows of a later portion (a run of an older
// version that stopped) is not booked with the first, and a row whose article changed meanwhile
// is booked onto its stock of now in its own portion.
TYPED_TEST(InventurDaten, AutomaticRunBooksEachPortionsOwnRowsOnly)
{
    const std::vector<qint64> ids = this->ueber_zwei_portionen(QLatin1Char('7'));
    const qint64 n = this->verarbeitet(this->je_vier(ids));
    const qint64 geaendert = ids[220];
    this->ausfuehren(QStringLiteral("UPDATE Artikel SET Bestand = 9 WHERE ID = %1").arg(geaendert));
    this->ausfuehren(
        QStringLiteral("UPDATE %1 SET Buchung_offen = 1").arg(inventur::ergebnistabelle(n)));

    const inventur::Korrekturlauf l =
        inventur::alle_korrigieren(n, QStringLiteral("Fehlbestand"), true);
    ASSERT_TRUE(l.ok) << l.meldung.toStdString();
    EXPECT_EQ(l.gebucht, 230);
    EXPECT_EQ(l.uebersprungen, 0);
    EXPECT_EQ(
        this->wert(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(geaendert)),
        9 - (5 - 4));
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Artikel WHERE Bestand = 4")), 229);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen")), 230);
    EXPECT_EQ(
        this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen WHERE Art_ID = %1")
                       .arg(geaendert)),
        1);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Buchung_offen IS NOT NULL")
                             .arg(inventur::ergebnistabelle(n))),
              0);
}

} // namespace inventur_daten_test
