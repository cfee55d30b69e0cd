#include "main/core/verbindung.h"
#include "main/schema/feldlaengen.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/schema/suchtrigramme.h"
#include "main/schema/suchwoerter.h"
#include "platform/text/currency.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/geschaeftstag/buecher.h"
#include "tests/support/datengenerator.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>
#include <utility>

namespace {

using datengenerator::Umfang;
namespace buecher = geschaeftstag::buecher;

Umfang klein()
{
    Umfang u;
    u.artikel = 60;
    u.kunden = 25;
    u.lieferanten = 6;
    u.belege = 40;
    u.zeilen = 130;
    u.lager = 3;
    u.tage = 10;
    u.mandant_id = 2;
    u.erste_rechnung_nr = 501;
    return u;
}

const QStringList tabellen = {
    "Lagerorte", "Artikel_Kategorie", "Lieferanten", "Artikel", "Artikel_Lager",
    "Kunden",    "Rechnung",          "Verkauf"};

// The tables the database holds now.
QStringList tabellen_der_datenbank()
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    return v.engine().tables();
}

template<typename Art> class Datengenerator : public ArtTestdatenbank<Art>
{
protected:
    static QVector<QVector<QVariant>> zeilen(const QString &sql, const QVariantList &werte = {})
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs = v.Execute(sql, werte);
        QVector<QVector<QVariant>> out;
        for (qint64 r = 0; r < rs.RecordCount(); ++r) {
            QVector<QVariant> zeile;
            for (int c = 0; c < rs.FieldCount(); ++c)
                zeile << rs.value(r, c);
            out << zeile;
        }
        return out;
    }
    static qint64 zahl(const QString &sql) { return zeilen(sql).value(0).value(0).toLongLong(); }

    // Every generated table as text, rows by ID, without the insert times.
    static QStringList inhalt()
    {
        QStringList out;
        for (const QString &t : tabellen) {
            ado::Connection v;
            Public::verbindung_oeffnen(v);
            ado::Recordset rs = v.Execute(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(t));
            for (qint64 r = 0; r < rs.RecordCount(); ++r) {
                QStringList zeile {t};
                for (int c = 0; c < rs.FieldCount(); ++c)
                    if (rs.columns()[c].name.compare(QLatin1String("timestamp1"),
                                                     Qt::CaseInsensitive)
                        != 0)
                        zeile << rs.value(r, c).toString();
                out << zeile.join(u'|');
            }
        }
        return out;
    }
    static void loeschen()
    {
        for (const QString &t : tabellen)
            ArtTestdatenbank<Art>::ausfuehren(QStringLiteral("DROP TABLE ") + t);
    }
    // Every table's rows with their IDs and the triggers, and on MariaDB how each table is
    // defined (without its next AUTO_INCREMENT value, which a copy takes from its rows), sorted:
    // what a copy of the database must give back.
    static QStringList abbild()
    {
        const bool mysql = Public::ist_mysql();
        QStringList out;
        for (const QString &t : tabellen_der_datenbank()) {
            if (mysql)
                out << zeilen(QStringLiteral("SHOW CREATE TABLE ") + t)
                           .value(0)
                           .value(1)
                           .toString()
                           .remove(QRegularExpression(QStringLiteral(" AUTO_INCREMENT=\\d+")));
            for (const auto &z : zeilen(QStringLiteral("SELECT * FROM ") + t)) {
                QStringList zeile {t.toLower()};
                for (const QVariant &wert : z)
                    zeile << wert.toString();
                out << zeile.join(u'|');
            }
        }
        for (const auto &z : zeilen(
                 mysql ? QStringLiteral("SELECT TRIGGER_NAME, EVENT_OBJECT_TABLE, ACTION_TIMING, "
                                        "EVENT_MANIPULATION, ACTION_ORDER, ACTION_STATEMENT FROM "
                                        "information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = "
                                        "DATABASE()")
                       : QStringLiteral("SELECT name, tbl_name, sql FROM sqlite_master WHERE type "
                                        "= 'trigger'"))) {
            QStringList zeile {QStringLiteral("ausloeser")};
            for (const QVariant &wert : z)
                zeile << wert.toString();
            out << zeile.join(u'|');
        }
        out.sort();
        return out;
    }
    // Every table dropped, with its triggers: the database is as new.
    static void alles_loeschen()
    {
        for (const QString &t : tabellen_der_datenbank())
            ArtTestdatenbank<Art>::ausfuehren(QStringLiteral("DROP TABLE ") + t);
    }
};

// Every table's rows as text, sorted, without IDs and insert times: what two ways of filling
// the same tables must agree on.
QStringList alle_zeilen()
{
    QStringList out;
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    for (const QString &t : v.engine().tables()) {
        // The ends of the vocabulary's words by the word: its IDs follow the order it was filled.
        const bool enden = t.compare(suchtrigramme::wortschatz().tabelle, Qt::CaseInsensitive) == 0;
        ado::Recordset rs = v.Execute(
            enden ? QStringLiteral("SELECT e.Gruppe, e.Trigramm, w.Gruppe, w.Roh FROM %1 e JOIN "
                                   "%2 w ON w.ID = e.Zeile")
                        .arg(t, suchwoerter::wortschatz_tabelle)
                  : QStringLiteral("SELECT * FROM %1").arg(t));
        for (qint64 r = 0; r < rs.RecordCount(); ++r) {
            QStringList zeile {t.toLower()};
            for (int c = 0; c < rs.FieldCount(); ++c) {
                const QString spalte = rs.columns()[c].name.toLower();
                if (spalte != QLatin1String("id") && spalte != QLatin1String("timestamp1"))
                    zeile << rs.value(r, c).toString();
            }
            out << zeile.join(u'|');
        }
    }
    out.sort();
    return out;
}

// VEXA_BENCH_LAEDEN set for one test, as tools/bench.sh sets it for a run.
class Ladenordner
{
public:
    Ladenordner() { qputenv("VEXA_BENCH_LAEDEN", ordner.path().toUtf8()); }
    ~Ladenordner() { qunsetenv("VEXA_BENCH_LAEDEN"); }
    Ladenordner(const Ladenordner &) = delete;
    Ladenordner &operator=(const Ladenordner &) = delete;

    QTemporaryDir ordner;
};

TYPED_TEST_SUITE(Datengenerator, Datenbankarten, Artname);

TYPED_TEST(Datengenerator, SchreibtDieVerlangtenZeilenUndSieGehoerenZusammen)
{
    const Umfang u = klein();
    const datengenerator::Ergebnis e = datengenerator::erzeugen(u, 7);
    EXPECT_EQ(e.artikel, u.artikel);
    EXPECT_EQ(e.kunden, u.kunden);
    EXPECT_EQ(e.lieferanten, u.lieferanten);
    EXPECT_EQ(e.belege, u.belege);
    EXPECT_EQ(e.zeilen, u.zeilen);
    const QVector<QPair<const char *, qint64>> erwartet = {
        {"Artikel", u.artikel},         {"Kunden", u.kunden},
        {"Lieferanten", u.lieferanten}, {"Rechnung", u.belege},
        {"Verkauf", u.zeilen},          {"Lagerorte", 4 * u.lager},
        {"Artikel_Kategorie", 10},      {"Artikel_Lager", e.artikel_lager}};
    for (const auto &[tabelle, anzahl] : erwartet)
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabelle)),
                  anzahl)
            << tabelle;
    // Every article is in its main store, some in others too.
    EXPECT_GE(e.artikel_lager, u.artikel);
    EXPECT_LE(e.artikel_lager, u.artikel * u.lager);

    // Each receipt has lines; its payment is the sum of its lines; the lines name real articles
    // with the article's number, code and gross price.
    EXPECT_EQ(this->zahl(QStringLiteral(
                  "SELECT COUNT(*) FROM Rechnung r WHERE NOT EXISTS (SELECT 1 FROM Verkauf v WHERE "
                  "v.Rechnung_Nr = r.Rechnung_Nr AND v.Mandant_ID = r.Mandant_ID)")),
              0);
    const auto summen = this->zeilen(QStringLiteral(
        "SELECT r.Rechnung_Nr, r.Zahlung_Summe, SUM(v.VK_GESAMT), MIN(r.Mandant_ID) FROM Rechnung "
        "r, "
        "Verkauf v WHERE v.Rechnung_Nr = r.Rechnung_Nr GROUP BY r.Rechnung_Nr, r.Zahlung_Summe "
        "ORDER BY r.Rechnung_Nr"));
    ASSERT_EQ(summen.size(), u.belege);
    EXPECT_EQ(summen.first()[0].toInt(), u.erste_rechnung_nr);
    for (const auto &z : summen) {
        // In the till's form: "109.57".
        EXPECT_EQ(z[1].toString(), QString::number(z[2].toDouble(), 'f', 2)) << z[0].toInt();
        EXPECT_EQ(z[3].toInt(), u.mandant_id);
    }
    EXPECT_EQ(this->zahl(QStringLiteral(
                  "SELECT COUNT(*) FROM Verkauf v, Artikel a WHERE v.ART_ID = a.ID AND "
                  "v.Artikel_Nr = a.Artikel_Nr AND v.EAN = a.EAN AND v.VK_brutto = a.VK_brutto")),
              u.zeilen);
    // The net price and the gross price belong together (to a cent, at the article's rate).
    for (const auto &z :
         this->zeilen(QStringLiteral("SELECT ID, VK, VK_brutto, MwSt_Satz FROM Artikel")))
        EXPECT_NEAR(z[1].toDouble() * (100 + z[3].toDouble()) / 100, z[2].toDouble(), 0.01)
            << z[0].toInt();
    // The stock of an article is the sum over its stores.
    EXPECT_EQ(this->zahl(QStringLiteral(
                  "SELECT COUNT(*) FROM Artikel a WHERE a.Bestand <> (SELECT SUM(l.Bestand_Lager) "
                  "FROM Artikel_Lager l WHERE l.Artikel_ID = a.ID)")),
              0);
    // Receipts lie in the period, in order of their numbers.
    const auto daten =
        this->zeilen(QStringLiteral("SELECT Rechnung_Datum FROM Rechnung ORDER BY Rechnung_Nr"));
    ASSERT_EQ(daten.size(), u.belege);
    EXPECT_EQ(daten.first()[0].toDate(), u.von);
    EXPECT_EQ(daten.last()[0].toDate(), u.von.addDays(u.tage - 1));
    for (int i = 1; i < daten.size(); ++i)
        EXPECT_LE(daten[i - 1][0].toDate(), daten[i][0].toDate()) << i;
}

// Delivery notes as the till writes them with its receipts: the head names the receipt, its
// customer and company and is dated on the receipt's day; the receipt's lines carry its number.
TYPED_TEST(Datengenerator, LieferscheineGehoerenZuIhrenBelegen)
{
    Umfang u = klein();
    u.lieferscheine = 15;
    u.erste_lieferschein_nr = 301;
    EXPECT_EQ(datengenerator::erzeugen(u, 7).lieferscheine, u.lieferscheine);
    const auto koepfe = this->zeilen(QStringLiteral(
        "SELECT l.Lieferschein_Nr, l.Rechnung_Nr, l.Ku_ID, r.Ku_ID, l.Status, "
        "l.Lieferschein_Datum, r.Rechnung_Datum FROM Lieferschein l INNER JOIN Rechnung r ON "
        "r.Rechnung_Nr = l.Rechnung_Nr AND r.Mandant_ID = l.Mandant_ID ORDER BY "
        "l.Lieferschein_Nr"));
    ASSERT_EQ(koepfe.size(), u.lieferscheine);
    for (int k = 0; k < koepfe.size(); ++k) {
        const auto &z = koepfe[k];
        EXPECT_EQ(z[0].toInt(), u.erste_lieferschein_nr + k);
        EXPECT_EQ(z[2].toLongLong(), z[3].toLongLong()) << k;
        EXPECT_EQ(z[4].toString(), QStringLiteral("ERSTELLT"));
        EXPECT_EQ(z[5].toDateTime().date(), z[6].toDate()) << k;
    }
    // Evenly over the receipts, up to the last one.
    EXPECT_EQ(koepfe.first()[1].toInt(), u.erste_rechnung_nr + 2);
    EXPECT_EQ(koepfe.last()[1].toInt(), u.erste_rechnung_nr + u.belege - 1);
    EXPECT_GT(this->zahl(
                  QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE Lieferschein_Nr IS NOT NULL")),
              u.lieferscheine);
    EXPECT_EQ(this->zahl(QStringLiteral(
                  "SELECT COUNT(*) FROM Verkauf v LEFT JOIN Lieferschein l ON l.Rechnung_Nr = "
                  "v.Rechnung_Nr AND l.Mandant_ID = v.Mandant_ID WHERE NOT (v.Lieferschein_Nr = "
                  "l.Lieferschein_Nr OR (v.Lieferschein_Nr IS NULL AND l.ID IS NULL))")),
              0);
}

TYPED_TEST(Datengenerator, EanCodesSindGueltigUndEinmalig)
{
    datengenerator::erzeugen(klein(), 11);
    QSet<QString> gesehen;
    for (const auto &z : this->zeilen(QStringLiteral("SELECT EAN, Artikel_Nr FROM Artikel"))) {
        const QString ean = z[0].toString();
        EXPECT_TRUE(datengenerator::ean13_gueltig(ean)) << ean.toStdString();
        EXPECT_FALSE(gesehen.contains(ean)) << ean.toStdString();
        gesehen.insert(ean);
    }
    EXPECT_EQ(gesehen.size(), klein().artikel);
}

// MariaDB's text columns are at least 64 wide, so only this check holds the data to what the
// Access kind and the windows take.
TYPED_TEST(Datengenerator, TextePassenInIhreSpalten)
{
    datengenerator::erzeugen(klein(), 3);
    QVector<schema::Tabelle> beschreibung;
    for (const auto *m :
         {&pruef_DB_Artikelverwaltung::tabellen(), &pruef_DB_Artikel_Lager::tabellen(),
          &pruef_DB_Kunden::tabellen(), &pruef_DB_Lieferanten::tabellen(),
          &pruef_DB_Rechnung::tabellen(), &pruef_DB_Verkauf::tabellen()})
        beschreibung += *m;
    bool umlaute = false;
    int texte = 0;
    for (const QString &t : tabellen) {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs = v.Execute(QStringLiteral("SELECT * FROM ") + t);
        ASSERT_GT(rs.RecordCount(), 0) << t.toStdString();
        for (int c = 0; c < rs.FieldCount(); ++c) {
            const QString name = rs.columns()[c].name;
            const schema::Spalte *s = schema::spalte_finden(beschreibung, t, name);
            const int breite = s ? schema::textbreite(s->access) : 0;
            if (breite == 0)
                continue;
            for (qint64 r = 0; r < rs.RecordCount(); ++r) {
                const QString text = rs.value(r, c).toString();
                ++texte;
                EXPECT_LE(text.size(), breite)
                    << QString(t + u'.' + name + QStringLiteral(": ") + text).toStdString();
                umlaute = umlaute || text.contains(QRegularExpression(QStringLiteral("[äöüÄÖÜß]")));
            }
        }
    }
    EXPECT_GT(texte, 0);
    EXPECT_TRUE(umlaute);
}

TYPED_TEST(Datengenerator, GleicherSeedGleicheDaten)
{
    datengenerator::erzeugen(klein(), 42);
    const QStringList erster = this->inhalt();
    ASSERT_FALSE(erster.isEmpty());
    this->loeschen();
    datengenerator::erzeugen(klein(), 42);
    EXPECT_EQ(this->inhalt(), erster);
    this->loeschen();
    datengenerator::erzeugen(klein(), 43);
    EXPECT_NE(this->inhalt(), erster);
}

// In a run of the benchmarks, a shop made once comes back into the next new database whole: the
// same rows, and the triggers that keep the search table current. Other sizes or another seed
// are made afresh; a database that already holds a table is refused, on either path.
TYPED_TEST(Datengenerator, GeteilterLadenKommtGleichWieder)
{
    const Ladenordner laeden;
    Umfang u = klein();
    u.lieferscheine = 10;
    datengenerator::erzeugen_geteilt(u, 42);
    const QStringList gemacht = this->inhalt();
    ASSERT_FALSE(gemacht.isEmpty());
    const qint64 suchtexte = this->zahl(QStringLiteral("SELECT COUNT(*) FROM Artikel_Suchtext"));
    ASSERT_EQ(suchtexte, u.artikel);
    EXPECT_THROW(datengenerator::erzeugen_geteilt(u, 42), std::logic_error);

    this->alles_loeschen();
    datengenerator::erzeugen_geteilt(u, 42);
    EXPECT_EQ(this->inhalt(), gemacht);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Lieferschein")), 10);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Artikel_Suchtext")), suchtexte);
    this->ausfuehren(
        QStringLiteral("INSERT INTO Artikel (Artikel_Bezeichnung) VALUES ('Nachgetragen')"));
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Artikel_Suchtext WHERE ID = "
                                        "(SELECT MAX(ID) FROM Artikel)")),
              1);
    EXPECT_THROW(datengenerator::erzeugen_geteilt(u, 42), std::logic_error);

    // Another seed, and another size: their own rows, not the kept ones.
    this->alles_loeschen();
    datengenerator::erzeugen_geteilt(u, 43);
    EXPECT_NE(this->inhalt(), gemacht);
    this->alles_loeschen();
    Umfang mehr = u;
    mehr.kunden += 1;
    datengenerator::erzeugen_geteilt(mehr, 42);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Kunden")), mehr.kunden);
}

// A database kept in a program comes back whole into a new one: every table with its rows and
// their IDs, its columns and indexes, and the triggers, which keep the search tables current
// after it as before. A name never kept brings nothing.
TYPED_TEST(Datengenerator, BehalteneDatenbankKommtGleichWieder)
{
    Umfang u = klein();
    u.lieferscheine = 10;
    datengenerator::erzeugen(u, 5);
    const QStringList gemacht = this->abbild();
    ASSERT_GT(gemacht.size(), u.artikel + u.kunden + u.zeilen);
    const QString vorrat =
        QStringLiteral("vexa_test_vorrat_") + QUuid::createUuid().toString(QUuid::Id128);
    datengenerator::datenbank_behalten(vorrat);
    EXPECT_EQ(this->abbild(), gemacht);

    this->alles_loeschen();
    EXPECT_FALSE(datengenerator::datenbank_holen(vorrat + QStringLiteral("_nie")));
    EXPECT_TRUE(tabellen_der_datenbank().isEmpty());
    ASSERT_TRUE(datengenerator::datenbank_holen(vorrat));
    EXPECT_EQ(this->abbild(), gemacht);
    const qint64 erster = this->zahl(QStringLiteral("SELECT MIN(ID) FROM Artikel"));
    this->ausfuehren(
        QStringLiteral("UPDATE Artikel SET EAN = '4000000000017' WHERE ID = %1").arg(erster));
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Artikel_Trigramme WHERE Trigramm = "
                                        "'4000000000017'")),
              1);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Zeile FROM Artikel_Trigramme WHERE Trigramm = "
                                        "'4000000000017'")),
              erster);

    if (Public::ist_mysql()) {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(QStringLiteral("DROP DATABASE `%1`").arg(vorrat));
        v.Close();
    }
}

// The search tables over articles and customers hold the same rows whether their triggers were
// there before the generator wrote (a program's check first) or come after it on a new database.
TYPED_TEST(Datengenerator, SuchtabellenWieVonIhrenAusloesern)
{
    schema::tabellen_pruefen(pruef_DB_Artikelverwaltung::tabellen());
    schema::tabellen_pruefen(pruef_DB_Kunden::tabellen());
    datengenerator::erzeugen(klein(), 9);
    const QStringList vorher = alle_zeilen();
    ASSERT_GT(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Artikel_Suchtext")), 0);
    this->alles_loeschen();
    datengenerator::erzeugen(klein(), 9);
    EXPECT_EQ(alle_zeilen(), vorher);
}

// The receipts keep the books as the till keeps them, judged by the books' own rules: each line by
// the line rule, each receipt's VAT per rate from the rate's total, every receipt with its payment
// kind, the cash of every cash sale received, once, and nothing for the others.
TYPED_TEST(Datengenerator, BelegeHaltenDieBuecher)
{
    Umfang u = klein();
    u.lieferscheine = u.belege;
    const datengenerator::Ergebnis e = datengenerator::erzeugen(u, 7);
    const auto gesamtpreis = [](int) {
        return false;
    };
    for (const QVector<geschaeftstag::Befund> &befunde :
         {buecher::zeilenregel(gesamtpreis), buecher::mwst_je_satz(), buecher::zahlungsarten(),
          buecher::nummern()})
        for (const geschaeftstag::Befund &b : befunde)
            ADD_FAILURE() << b.text.toStdString();
    QMap<qint64, qint64> bar;
    for (const auto &z : this->zeilen(QStringLiteral(
             "SELECT r.Rechnung_Nr, SUM(v.VK_GESAMT) FROM Rechnung r, Verkauf v WHERE "
             "r.Zahlung_Art = 'BAR' AND v.Mandant_ID = r.Mandant_ID AND v.Rechnung_Nr = "
             "r.Rechnung_Nr GROUP BY r.Rechnung_Nr")))
        bar[z[0].toLongLong()] = text::Currency::fromVariant(z[1]).value().tenThousandths();
    ASSERT_FALSE(bar.isEmpty());
    EXPECT_EQ(buecher::bareingaenge(u.mandant_id), bar);
    EXPECT_EQ(e.bareingaenge, this->zahl(QStringLiteral("SELECT COUNT(*) FROM Bareingang")));
}

// A table the database refuses is rolled back whole; the tables before it stay.
TYPED_TEST(Datengenerator, EineAbgelehnteTabelleBleibtLeer)
{
    // A receipt of another run holds a number the new receipts will use.
    this->anlegen(QStringLiteral("CREATE TABLE Rechnung (ID AUTOINCREMENT, Rechnung_Nr Integer)"));
    this->ausfuehren(QStringLiteral("CREATE UNIQUE INDEX IDX_Nr ON Rechnung (Rechnung_Nr)"));
    const Umfang u = klein();
    this->ausfuehren(QStringLiteral("INSERT INTO Rechnung (Rechnung_Nr) VALUES (%1)")
                         .arg(u.erste_rechnung_nr + 5));
    EXPECT_THROW(datengenerator::erzeugen(u, 1), ado::Error);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")), 1);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Kunden")), u.kunden);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), 0);
}

TEST(Ean13, PruefzifferUndGueltigkeit)
{
    struct Fall
    {
        const char *zwoelf;
        const char *ean;
    };
    for (const Fall &f :
         {Fall {"400638133393", "4006381333931"}, Fall {"978020137962", "9780201379624"},
          Fall {"000000000000", "0000000000000"}, Fall {"400000000001", "4000000000013"}}) {
        EXPECT_EQ(datengenerator::ean13(QLatin1String(f.zwoelf)), QLatin1String(f.ean));
        EXPECT_TRUE(datengenerator::ean13_gueltig(QLatin1String(f.ean)));
    }
    for (const char *falsch : {"4006381333932", "400638133393", "40063813339310", "400638133393a",
                               "", "４００６３８１３３３９３１"})
        EXPECT_FALSE(datengenerator::ean13_gueltig(QString::fromUtf8(falsch))) << falsch;
    EXPECT_THROW(datengenerator::ean13(QStringLiteral("40063813339")), std::invalid_argument);
    EXPECT_THROW(datengenerator::ean13(QStringLiteral("40063813339x")), std::invalid_argument);
}

TEST(Datengenerator, UnmoeglicheUmfaengeWerdenAbgelehnt)
{
    const auto mit = [](auto aendern) {
        Umfang u = klein();
        aendern(u);
        return u;
    };
    for (const Umfang &u :
         {mit([](Umfang &u) { u.artikel = -1; }), mit([](Umfang &u) { u.belege = 0; }),
          mit([](Umfang &u) { u.zeilen = u.belege - 1; }), mit([](Umfang &u) { u.artikel = 0; }),
          mit([](Umfang &u) { u.lager = 0; }), mit([](Umfang &u) { u.lieferscheine = -1; }),
          mit([](Umfang &u) { u.lieferscheine = u.belege + 1; })})
        EXPECT_THROW(datengenerator::erzeugen(u, 1), std::invalid_argument);
    EXPECT_EQ(datengenerator::artikel_nr(0), QStringLiteral("AR000001"));
    EXPECT_EQ(datengenerator::artikel_nr(99999), QStringLiteral("AR100000"));
}

// Shops that differ in any one size or the seed have different descriptions, so one is never
// taken for the other.
TEST(Datengenerator, BeschreibungNenntJedeGroesse)
{
    const Umfang basis;
    const auto mit = [&basis](auto aendern) {
        Umfang u = basis;
        aendern(u);
        return u;
    };
    const QString ausgang = datengenerator::beschreibung(basis, 1);
    EXPECT_EQ(datengenerator::beschreibung(Umfang {}, 1), ausgang);
    EXPECT_NE(datengenerator::beschreibung(basis, 2), ausgang);
    const Umfang anders[] = {
        mit([](Umfang &u) { u.artikel += 1; }),
        mit([](Umfang &u) { u.kunden += 1; }),
        mit([](Umfang &u) { u.lieferanten += 1; }),
        mit([](Umfang &u) { u.belege += 1; }),
        mit([](Umfang &u) { u.zeilen += 1; }),
        mit([](Umfang &u) { u.lager += 1; }),
        mit([](Umfang &u) { u.von = u.von.addDays(1); }),
        mit([](Umfang &u) { u.tage += 1; }),
        mit([](Umfang &u) { u.mandant_id += 1; }),
        mit([](Umfang &u) { u.erste_rechnung_nr += 1; }),
        mit([](Umfang &u) { u.lieferscheine += 1; }),
        mit([](Umfang &u) { u.erste_lieferschein_nr += 1; }),
        // Two sizes swapped.
        mit([](Umfang &u) { std::swap(u.kunden, u.lieferanten); }),
    };
    QSet<QString> gesehen {ausgang};
    for (const Umfang &u : anders) {
        const QString text = datengenerator::beschreibung(u, 1);
        EXPECT_FALSE(gesehen.contains(text)) << text.toStdString();
        gesehen.insert(text);
    }
}

} // namespace
