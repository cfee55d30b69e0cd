#include "main/articles/angebotspreise.h"
#include "main/core/buchungslauf.h"
#include "main/core/einstellungen.h"
#include "main/core/nummernvergabe.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "main/till/Kredit_suche.h"
#include "main/till/kasse_buchung.h"
#include "main/till/kasse_kredit.h"
#include "main/till/kasse_kunde.h"
#include "platform/ado/commit_probe.h"
#include "platform/ado/jet/jet_engine.h"
#include "platform/ado/odbc/odbc_engine.h"
#include "platform/ado/session.h"
#include "platform/ado/wait_bound.h"
#include "platform/ado/wait_tick.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/gehaltener_commit.h"
#include "tests/support/lagersummen.h"
#include "tests/support/verlorene_antwort.h"
#include "tests/support/verlustproxy.h"
#include "tests/support/wartegrenze.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

using kasse::Zeile;

template<typename Art> class KasseBuchung : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen;
        for (const auto *modul :
             {&pruef_DB_Artikelverwaltung::tabellen(), &pruef_DB_Verkauf::tabellen(),
              &pruef_DB_Rechnung::tabellen(), &pruef_DB_Lieferschein::tabellen(),
              &pruef_DB_Kunden::tabellen(), &pruef_DB_Datenbank_Einstellungen::tabellen()})
            tabellen << *modul;
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
        Public::buchungsschluessel_einrichten();
        Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = 0;

        // Customer 1 is the walk-in customer; only from 2 on is the price group remembered.
        this->ausfuehren(QStringLiteral("INSERT INTO Kunden (Ku_NR, Name) VALUES (1000, "
                                        "'Schnellkunde')"));
        this->ausfuehren(QStringLiteral("INSERT INTO Kunden (Ku_NR, Name, Preisgruppe) VALUES "
                                        "(1001, 'Meier', 3)"));
        kunde = zahl(QStringLiteral("SELECT MAX(ID) FROM Kunden"));
        cola = artikel(QStringLiteral("Cola"), 10, 1);
        heft = artikel(QStringLiteral("Heft"), 5, 0);
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, "
                                        "Bestand_Lager, Mindest_Bestand_Lager) VALUES ('Lager 1', "
                                        "%1, 10, 0)")
                             .arg(cola));
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel_EINZELNE_SN (ARTIKEL_ID, SN) VALUES "
                                        "(%1, 'SN-7')")
                             .arg(heft));
    }
    void TearDown() override
    {
        uhr::setzen({});
        ado::setExecuteProbe({});
        ado::setCommitProbe({});
        ArtTestdatenbank<Art>::TearDown();
    }

    qint64 artikel(const QString &name, double bestand, int)
    {
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel (Artikel_Bezeichnung, Bestand, "
                                        "Hauptlager) VALUES ('%1', %2, 'Lager 1')")
                             .arg(name)
                             .arg(bestand));
        return zahl(QStringLiteral("SELECT MAX(ID) FROM Artikel"));
    }

    static qint64 zahl(const QString &sql) { return Public::Datenbank_Abfrage(sql).toLongLong(); }
    // Each row of `sql` as its values joined by `trenner`: numbers in the stored form ("0.375"),
    // Null as nothing.
    static QStringList zeilen_lesen(const QString &sql, const QVariantList &werte = {},
                                    QChar trenner = u' ')
    {
        QStringList zeilen;
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (ado::Recordset rs = v.Execute(sql, werte); !rs.Eof(); rs.MoveNext()) {
            QStringList teile;
            for (int i = 0; i < rs.FieldCount(); ++i) {
                const QVariant w = rs.Fields(i).Value();
                const auto c = w.typeId() == QMetaType::QString ? std::nullopt
                                                                : text::Currency::fromVariant(w);
                teile << (c ? c->toText() : w.toString());
            }
            zeilen << teile.join(trenner);
        }
        v.Close();
        return zeilen;
    }
    static double dezimal(const QString &sql)
    {
        return kasse::zahl(
            Public::Datenbank_Abfrage(sql).replace(QLatin1Char(','), QLatin1Char('.')));
    }

    static Zeile zeile(const QString &name, qint64 id, const QString &menge, const QString &brutto,
                       const QString &gesamt, const QString &lager, const QString &sn = {})
    {
        Zeile z;
        z[kasse::sp_Artikel] = name;
        z[kasse::sp_Artikel_ID] = id ? QString::number(id) : QString();
        z[kasse::sp_Menge] = menge;
        z[kasse::sp_netto] = brutto;
        z[kasse::sp_brutto] = brutto;
        z[kasse::sp_Gesamt] = gesamt;
        z[kasse::sp_Gesamt_netto] = gesamt;
        z[kasse::sp_MwSt] = QStringLiteral("19");
        z[kasse::sp_Verkaufsart] = QStringLiteral("Barverkauf");
        z[kasse::sp_Lager] = lager;
        z[kasse::sp_VPE_Menge] = QStringLiteral("1");
        z[kasse::sp_SN] = sn;
        return z;
    }

    // The figures of a line at 19 %: quantity and net unit price as set (offers are net), the
    // article, its store and serial number.
    static posten::Zeile wert(const char *menge, const char *netto, qint64 id = 0,
                              const QString &lager = {}, const QString &sn = {})
    {
        posten::Zeile w;
        w.menge = *posten::Dezimal::lesen(QString::fromLatin1(menge));
        w.preis = *text::Currency::fromText(QString::fromLatin1(netto));
        w.basis = posten::Basis::netto;
        w.satz = posten::Dezimal::ganz(19);
        w.artikel_id = id;
        w.lager = lager;
        w.seriennummer = sn;
        return w;
    }

    // Three lines: 2 Cola from "Lager 1", one Heft with its serial number while it has one (no
    // store row), and a discount line without an article; paid 20,00 on 12,50.
    kasse::Buchung verkauf() const
    {
        const QString sn = Public::Datenbank_Abfrage(
            QStringLiteral("SELECT MIN(SN) FROM Artikel_EINZELNE_SN WHERE ARTIKEL_ID = %1")
                .arg(heft));
        kasse::Buchung b;
        b.zeilen = {zeile(QStringLiteral("Cola"), cola, QStringLiteral("2"), QStringLiteral("3.00"),
                          QStringLiteral("6.00"), QStringLiteral("Lager 1")),
                    zeile(QStringLiteral("Heft"), heft, QStringLiteral("1"), QStringLiteral("7.50"),
                          QStringLiteral("7.50"), QStringLiteral("Lager 1"), sn),
                    zeile(QStringLiteral("Rabatt 1 €"), 0, QStringLiteral("1"),
                          QStringLiteral("-1.00"), QStringLiteral("-1.00"), QString())};
        const QString lager = QStringLiteral("Lager 1");
        b.werte = {wert("2", "3.00", cola, lager), wert("1", "7.50", heft, lager, sn),
                   wert("1", "-1.00")};
        b.mandant = 1;
        b.kunde = kunde;
        b.datum = QDate(2026, 12, 17);
        b.zeit = QTime(9, 30);
        b.preise_merken = true;
        b.bestandspflege = true;
        b.zahlung.summe = text::Currency::fromText(QStringLiteral("12.50")).value();
        b.zahlung.gegeben = text::Currency::fromText(QStringLiteral("20")).value();
        b.zahlung.wechselgeld = b.zahlung.gegeben - b.zahlung.summe;
        return b;
    }

    // The sale above under a key of its own.
    kasse::Buchung verkauf_mit_schluessel() const
    {
        kasse::Buchung b = verkauf();
        b.schluessel = Public::buchungsschluessel_neu();
        return b;
    }

    // What a booking leaves in the tables, to compare "whole or absent".
    struct Stand
    {
        qint64 verkauf, rechnungen, lieferscheine, log, sn, kundenpreise;
        double cola, cola_lager, heft;
        bool operator==(const Stand &) const = default;
    };
    Stand stand() const
    {
        return {zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")),
                zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")),
                zahl(QStringLiteral("SELECT COUNT(*) FROM Lieferschein")),
                zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen")),
                zahl(QStringLiteral("SELECT COUNT(*) FROM Artikel_EINZELNE_SN")),
                zahl(QStringLiteral("SELECT COUNT(*) FROM Artikel_Kundenpreise")),
                dezimal(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(cola)),
                dezimal(QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager WHERE "
                                       "Artikel_ID = %1")
                            .arg(cola)),
                dezimal(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(heft))};
    }
    // Every article's stock is its start plus what its log rows booked.
    void bestand_gleich_protokoll() const
    {
        for (const auto &[id, start] : {std::pair {cola, 10.0}, std::pair {heft, 5.0}})
            EXPECT_DOUBLE_EQ(
                dezimal(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(id)),
                start
                    + dezimal(QStringLiteral("SELECT SUM(Best_Buchung_Menge) FROM "
                                             "Bestandsaenderungen WHERE Art_ID = %1")
                                  .arg(id)))
                << id;
    }

    // A till in a process of its own (kasse_buchung_helfer.cpp) booking `runden` sales; it
    // starts once `start` exists.
    static std::unique_ptr<QProcess> till_starten(int runden, int prozess, const QString &start)
    {
        const QString ordner = QDir::tempPath()
            + QStringLiteral("/vexa-kasse-%1-%2")
                  .arg(QCoreApplication::applicationPid())
                  .arg(prozess);
        QDir().mkpath(ordner);
        auto p = std::make_unique<QProcess>();
        p->setProgram(QStringLiteral(VEXA_KASSE_BUCHUNG_HELFER));
        p->setArguments(
            {QString::number(runden), QString::number(prozess), start, ordner,
             Public::ist_mysql() ? QStringLiteral("--mariadb") : QStringLiteral("--jet"),
             Public::ist_mysql() ? Public::mysql_verbindungstext() : Public::DB_Pfad});
        p->start();
        // Connected and the articles read: "bereit".
        while (!p->canReadLine() && p->waitForReadyRead(30000)) { }
        EXPECT_EQ(p->readLine().trimmed(), QByteArray("bereit"))
            << p->readAllStandardError().data();
        return p;
    }

    // Every sale of the helpers whole: its head, its delivery note, its three lines, its two log
    // rows and its stock; nothing of a sale that is not there. Returns the number of sales.
    qint64 alles_ganz() const
    {
        const qint64 n = zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung"));
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Lieferschein")), n);
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), 3 * n);
        EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen")), 2 * n);
        EXPECT_EQ(zahl(QStringLiteral(
                      "SELECT COUNT(*) FROM Rechnung r WHERE 3 <> (SELECT COUNT(*) FROM Verkauf v "
                      "WHERE v.Mandant_ID = r.Mandant_ID AND v.Rechnung_Nr = r.Rechnung_Nr)")),
                  0);
        EXPECT_EQ(zahl(QStringLiteral(
                      "SELECT COUNT(*) FROM Lieferschein l WHERE NOT EXISTS (SELECT 1 FROM "
                      "Rechnung r WHERE r.Mandant_ID = l.Mandant_ID AND r.Rechnung_Nr = "
                      "l.Rechnung_Nr)")),
                  0);
        EXPECT_DOUBLE_EQ(
            dezimal(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(cola)),
            10.0 - 2 * double(n));
        EXPECT_DOUBLE_EQ(
            dezimal(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(heft)),
            5.0 - double(n));
        bestand_gleich_protokoll();
        // Numbers without gaps per company, also where a killed booking had drawn one.
        for (const QString &spalte :
             {QStringLiteral("Rechnung_Nr"), QStringLiteral("Lieferschein_Nr")})
            for (int m = 1; m <= 2; ++m)
                EXPECT_EQ(zahl(QStringLiteral("SELECT MAX(%1) FROM Lieferschein WHERE Mandant_ID "
                                              "= %2")
                                   .arg(spalte)
                                   .arg(m)),
                          zahl(QStringLiteral("SELECT COUNT(DISTINCT %1) FROM Lieferschein WHERE "
                                              "Mandant_ID = %2")
                                   .arg(spalte)
                                   .arg(m)))
                    << spalte.toStdString() << " " << m;
        return n;
    }

    qint64 kunde = 0, cola = 0, heft = 0;
};

TYPED_TEST_SUITE(KasseBuchung, Datenbankarten, Artname);

// The whole sale: heads with the payment as numbers, one Verkauf row per line, stock and its log
// booked relatively, the serial number gone, the last prices and the price group remembered.
TYPED_TEST(KasseBuchung, BuchtDenGanzenVerkauf)
{
    const kasse::Buchungsergebnis e = kasse::verkauf_buchen(this->verkauf());
    ASSERT_TRUE(e.gebucht) << e.meldung.toStdString();
    EXPECT_EQ(e.rechnung_nr, 1);
    EXPECT_EQ(e.lieferschein_nr, 1);
    EXPECT_TRUE(e.kreditnummer.isEmpty());
    using S = typename TestFixture::Stand;
    EXPECT_EQ(this->stand(), (S {3, 1, 1, 2, 0, 2, 8, 8, 4}));
    this->bestand_gleich_protokoll();
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral(
                  "SELECT Zahlung_Art FROM Rechnung WHERE Rechnung_Nr = 1 AND Mandant_ID = 1")),
              QStringLiteral("BAR"));
    for (const auto &[spalte, wert] :
         {std::pair {"Zahlung_Summe", "12.50"}, std::pair {"Zahlung_gegeben", "20.00"},
          std::pair {"Zahlung_Wechselgeld", "7.50"}, std::pair {"Zahlung_Status", "GEBUCHT"}})
        EXPECT_EQ(Public::Datenbank_Abfrage(
                      QStringLiteral("SELECT %1 FROM Rechnung").arg(QLatin1String(spalte))),
                  QString::fromUtf8(wert))
            << spalte;
    EXPECT_EQ(TestFixture::zahl(QStringLiteral("SELECT Preisgruppe_zuletzt_verwendet FROM Kunden "
                                               "WHERE ID = %1")
                                    .arg(this->kunde)),
              3);
    EXPECT_EQ(TestFixture::zahl(QStringLiteral(
                  "SELECT COUNT(*) FROM Verkauf WHERE Rechnung_Nr = 1 AND Lieferschein_Nr = 1")),
              3);
    // The next sale takes the next numbers.
    const kasse::Buchungsergebnis zweite = kasse::verkauf_buchen(this->verkauf());
    EXPECT_EQ(zweite.rechnung_nr, 2);
}

// The lines are stored from their figures, never from the grid's texts: a weighed quantity
// exactly (stock and log too), and the VAT of the rate computed once from its total (15,98 at
// 7 % gives 1,05, where the lines alone give 1,04) and shared out so the lines add up to it.
TYPED_TEST(KasseBuchung, ZeilenNachDerBelegregel)
{
    kasse::Buchung b = this->verkauf();
    const auto wert = [](const char *menge, const char *brutto, qint64 id) {
        posten::Zeile w;
        w.menge = *posten::Dezimal::lesen(QString::fromLatin1(menge));
        w.preis = *text::Currency::fromText(QString::fromLatin1(brutto));
        w.satz = posten::Dezimal::ganz(7);
        w.artikel_id = id;
        w.lager = QStringLiteral("Lager 1");
        return w;
    };
    // Grid texts that disagree with the figures: the figures count.
    b.zeilen = {TestFixture::zeile(QStringLiteral("Tee lose"), this->cola, QStringLiteral("0.38"),
                                   QStringLiteral("9.99"), QStringLiteral("9.99"),
                                   QStringLiteral("Lager 1")),
                TestFixture::zeile(QStringLiteral("Heft"), this->heft, QStringLiteral("1"),
                                   QStringLiteral("5.53"), QStringLiteral("0"), QString()),
                TestFixture::zeile(QStringLiteral("Freie Zeile"), 0, QStringLiteral("1"),
                                   QStringLiteral("5.25"), QStringLiteral("5.25"), QString())};
    b.werte = {wert("0.375", "13.86", this->cola), wert("1", "5.53", this->heft),
               wert("1", "5.25", 0)};
    ASSERT_TRUE(kasse::verkauf_buchen(b).gebucht);

    EXPECT_EQ(TestFixture::zeilen_lesen(QStringLiteral(
                  "SELECT Menge, VK, VK_brutto, VK_GESAMT, VK_GESAMT_netto, MwSt, MwST_Satz FROM "
                  "Verkauf ORDER BY ID")),
              QStringList({QStringLiteral("0.375 12.9533 13.86 5.2 4.86 0.34 7"),
                           QStringLiteral("1 5.1682 5.53 5.53 5.17 0.36 7"),
                           QStringLiteral("1 4.9065 5.25 5.25 4.9 0.35 7")}));
    EXPECT_DOUBLE_EQ(TestFixture::dezimal(QStringLiteral("SELECT SUM(MwSt) FROM Verkauf")), 1.05);
    EXPECT_DOUBLE_EQ(
        TestFixture::dezimal(
            QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(this->cola)),
        9.625);
    EXPECT_DOUBLE_EQ(TestFixture::dezimal(QStringLiteral("SELECT Best_Buchung_Menge FROM "
                                                         "Bestandsaenderungen WHERE Art_ID = %1")
                                              .arg(this->cola)),
                     -0.375);
}

// A long sale (more lines than one statement writes): every line stored once, in its order and
// with its own quantity and total, and the stock and its log moved by each line.
TYPED_TEST(KasseBuchung, LangerVerkaufJedeZeileEinmal)
{
    kasse::Buchung b = this->verkauf();
    b.zeilen.clear();
    b.werte.clear();
    constexpr int zeilen = 130;
    QStringList erwartet;
    int stueck = 0;
    for (int i = 1; i <= zeilen; ++i) {
        const QByteArray menge = QByteArray::number(i % 7 + 1);
        b.zeilen << TestFixture::zeile(QStringLiteral("Cola %1").arg(i), this->cola,
                                       QString::fromLatin1(menge), QStringLiteral("1.19"),
                                       QStringLiteral("0"), QStringLiteral("Lager 1"));
        b.werte << TestFixture::wert(menge.constData(), "1.00", this->cola,
                                     QStringLiteral("Lager 1"));
        erwartet << QStringLiteral("Cola %1 %2").arg(i).arg(QString::fromLatin1(menge));
        stueck += i % 7 + 1;
    }
    const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
    ASSERT_TRUE(e.gebucht) << e.meldung.toStdString();
    EXPECT_EQ(TestFixture::zeilen_lesen(
                  QStringLiteral("SELECT Artikel_Bezeichnung, Menge FROM Verkauf ORDER BY ID")),
              erwartet);
    // 1,00 net at 19 % per piece.
    EXPECT_DOUBLE_EQ(TestFixture::dezimal(QStringLiteral("SELECT SUM(VK_GESAMT_netto) FROM "
                                                         "Verkauf")),
                     double(stueck));
    EXPECT_DOUBLE_EQ(
        TestFixture::dezimal(
            QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(this->cola)),
        10.0 - stueck);
    EXPECT_EQ(TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen")),
              zeilen);
    this->bestand_gleich_protokoll();
}

// A bundle sold twice books each part by its quantity per bundle (empty: 1), off the part's main
// store, whatever stock values the parts keep (the first here has none at all).
TYPED_TEST(KasseBuchung, BuendelBuchtJedenTeil)
{
    const qint64 set = this->artikel(QStringLiteral("Set"), 20, 0);
    this->ausfuehren(QStringLiteral("UPDATE Artikel SET Bestand = NULL, Mindest_Bestand = NULL "
                                    "WHERE ID = %1")
                         .arg(this->heft));
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Bundle_ZUORDNUNGEN (ARTIKEL_ID, "
                                    "ZUSATZ_ARTIKEL, Menge) VALUES (%1, %2, NULL)")
                         .arg(set)
                         .arg(this->heft));
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Bundle_ZUORDNUNGEN (ARTIKEL_ID, "
                                    "ZUSATZ_ARTIKEL, Menge) VALUES (%1, %2, 3)")
                         .arg(set)
                         .arg(this->cola));
    kasse::Buchung b = this->verkauf();
    b.zeilen = {TestFixture::zeile(QStringLiteral("Set"), set, QStringLiteral("2"),
                                   QStringLiteral("9.00"), QStringLiteral("18.00"),
                                   QStringLiteral("Lager 1"))};
    b.werte = {TestFixture::wert("2", "9.00", set, QStringLiteral("Lager 1"))};
    const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
    ASSERT_TRUE(e.gebucht) << e.meldung.toStdString();
    const QString bestand = QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1");
    EXPECT_DOUBLE_EQ(TestFixture::dezimal(bestand.arg(set)), 18);
    EXPECT_DOUBLE_EQ(TestFixture::dezimal(bestand.arg(this->heft)), -2);
    EXPECT_DOUBLE_EQ(TestFixture::dezimal(bestand.arg(this->cola)), 4);
    EXPECT_DOUBLE_EQ(TestFixture::dezimal(QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager "
                                                         "WHERE Artikel_ID = %1")
                                              .arg(this->cola)),
                     4);
    for (const auto &[id, menge] : {std::pair {this->heft, -2.0}, std::pair {this->cola, -6.0}})
        EXPECT_DOUBLE_EQ(TestFixture::dezimal(QStringLiteral("SELECT SUM(Best_Buchung_Menge) FROM "
                                                             "Bestandsaenderungen WHERE Art_ID = "
                                                             "%1")
                                                  .arg(id)),
                         menge)
            << id;
}

// A sale books into the line's store; a store the article has no row for gets one, an empty
// store means the article's main store, and an article without store rows keeps its total only.
// Whatever the store, the store rows add up to the total afterwards.
TYPED_TEST(KasseBuchung, VerkaufBuchtInEinLagerMitZeile)
{
    struct Fall
    {
        const char *lager;
        QStringList zeilen; // the cola's store rows afterwards, "store=stock"
    };
    const Fall faelle[] = {
        {"Lager 1", {QStringLiteral("Lager 1=8")}},
        {"", {QStringLiteral("Lager 1=8")}},
        {"Filiale Nord", {QStringLiteral("Filiale Nord=-2"), QStringLiteral("Lager 1=10")}},
    };
    for (const Fall &f : faelle) {
        this->ausfuehren(QStringLiteral("DELETE FROM Artikel_Lager WHERE Artikel_ID = %1 AND "
                                        "Lager <> 'Lager 1'")
                             .arg(this->cola));
        this->ausfuehren(
            QStringLiteral("UPDATE Artikel_Lager SET Bestand_Lager = 10 WHERE Artikel_ID = %1")
                .arg(this->cola));
        this->ausfuehren(
            QStringLiteral("UPDATE Artikel SET Bestand = 10 WHERE ID = %1").arg(this->cola));
        kasse::Buchung b = this->verkauf();
        b.werte[0].lager = QString::fromUtf8(f.lager);
        b.werte[1].lager = QString::fromUtf8(f.lager);
        const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
        ASSERT_TRUE(e.gebucht) << e.meldung.toStdString();
        EXPECT_EQ(testhilfe::lagerzeilen(this->cola), f.zeilen) << f.lager;
        EXPECT_EQ(testhilfe::lagerzeilen(this->heft), QStringList()) << f.lager;
        EXPECT_EQ(testhilfe::lagersummen_abweichungen(), QStringList()) << f.lager;
    }
}

// A shortfall kept as credit: a credit number of the company, status "OFFEN" and the negative
// sum; the counter of older versions is continued, not repeated.
TYPED_TEST(KasseBuchung, KreditMitNummerDesMandanten)
{
    this->ausfuehren(
        QStringLiteral("INSERT INTO Datenbank_Einstellungen4 (lastKredit_NR) VALUES (4)"));
    kasse::Buchung b = this->verkauf();
    Hauptfenster::AKT_MANDANT_ID = 2;
    b.mandant = 2;
    b.zahlung.art = QStringLiteral("Kredit");
    b.zahlung.gegeben = text::Currency::fromText(QStringLiteral("10")).value();
    b.zahlung.wechselgeld = b.zahlung.gegeben - b.zahlung.summe;
    b.zahlung.kreditsumme = b.zahlung.wechselgeld;
    const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
    ASSERT_TRUE(e.gebucht);
    EXPECT_EQ(e.kreditnummer, QStringLiteral("2-01-KR5"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Zahlung_Status FROM Rechnung")),
              QStringLiteral("OFFEN"));
    EXPECT_DOUBLE_EQ(TestFixture::dezimal(QStringLiteral("SELECT Kreditsumme FROM Rechnung")),
                     -2.5);
    b.werte[1].seriennummer.clear(); // sold with the first
    EXPECT_EQ(kasse::verkauf_buchen(b).kreditnummer, QStringLiteral("2-01-KR6"));
}

// A failure at any statement of the booking leaves nothing behind: no line, no head, no stock
// change, no log row, the serial number still there and no number used up. The statements are
// counted on a booking that succeeds, then each one fails in turn.
TYPED_TEST(KasseBuchung, FehlerInJederAnweisungLaesstNichtsZurueck)
{
    const auto vorher = this->stand();
    QStringList anweisungen;
    // Counted on bookings that are rolled back: the same path as the real booking. The second
    // count is taken, as the first may create the counter table on the way.
    const kasse::Buchung b = this->verkauf();
    for (int lauf = 0; lauf < 2; ++lauf) {
        anweisungen.clear();
        ado::setExecuteProbe([&](const QString &sql) { anweisungen << sql; });
        const auto transaktion = Public::transaktion_beginnen();
        ASSERT_TRUE(kasse::verkauf_buchen(b).gebucht);
        ado::setExecuteProbe({});
        transaktion->Rollback();
    }
    ASSERT_EQ(this->stand(), vorher);
    ASSERT_GT(anweisungen.size(), 15);

    for (int scheitern = 0; scheitern < anweisungen.size(); ++scheitern) {
        int n = 0;
        ado::setExecuteProbe([&](const QString &sql) {
            if (n++ == scheitern)
                throw ado::Error(ado::hr::Fail, QStringLiteral("Testfehler bei: ") + sql);
        });
        const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
        ado::setExecuteProbe({});
        EXPECT_FALSE(e.gebucht) << scheitern << ": " << anweisungen[scheitern].toStdString();
        EXPECT_EQ(e.meldung, kasse::buchung_fehlgeschlagen);
        EXPECT_EQ(this->stand(), vorher)
            << scheitern << ": " << anweisungen[scheitern].toStdString();
        this->bestand_gleich_protokoll();
    }
    // The numbers were given back with each rollback.
    const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
    ASSERT_TRUE(e.gebucht);
    EXPECT_EQ(e.rechnung_nr, 1);
    this->bestand_gleich_protokoll();
}

// Lines priced at the running offer use up its quantity once, within the booking: a booking that
// fails after the offers were lowered leaves them as they were; a line at another price or
// after the offer's end leaves its offer.
TYPED_TEST(KasseBuchung, AngebotsmengeSinktMitDemVerkauf)
{
    const auto angebot = [](qint64 artikel, const char *netto) {
        artikel::Angebotspreis a;
        a.art_id = static_cast<qint32>(artikel);
        a.beginn = QDateTime(QDate(2026, 12, 1), QTime(8, 0));
        a.ende = QDateTime(QDate(2026, 12, 24), QTime(18, 0));
        a.menge = text::Currency::fromText(QStringLiteral("5")).value();
        a.netto = text::Currency::fromText(QString::fromLatin1(netto)).value();
        a.brutto = a.netto;
        return artikel::angebot_speichern(a).id;
    };
    const qint64 cola_angebot = angebot(this->cola, "3");
    const qint64 heft_angebot = angebot(this->heft, "7.5");
    const auto mengen = [&] {
        const auto menge = [](qint64 id) {
            return TestFixture::dezimal(
                QStringLiteral("SELECT Menge_verfügbar FROM Artikel_Angebotpreise WHERE ID = %1")
                    .arg(id));
        };
        return std::pair {menge(cola_angebot), menge(heft_angebot)};
    };

    // The booking fails at the statement after the offers were lowered.
    ado::setExecuteProbe([gesenkt = false](const QString &sql) mutable {
        if (gesenkt)
            throw ado::Error(ado::hr::Fail, QStringLiteral("Testfehler"));
        gesenkt = sql.startsWith(QStringLiteral("UPDATE Artikel_Angebotpreise"));
    });
    EXPECT_FALSE(kasse::verkauf_buchen(this->verkauf()).gebucht);
    ado::setExecuteProbe({});
    EXPECT_EQ(mengen(), std::pair(5.0, 5.0));

    ASSERT_TRUE(kasse::verkauf_buchen(this->verkauf()).gebucht);
    EXPECT_EQ(mengen(), std::pair(3.0, 4.0));

    this->ausfuehren(QStringLiteral("UPDATE Artikel_Angebotpreise SET vkNetto1 = 7 WHERE ID = %1")
                         .arg(heft_angebot));
    ASSERT_TRUE(kasse::verkauf_buchen(this->verkauf()).gebucht);
    EXPECT_EQ(mengen(), std::pair(1.0, 4.0));

    kasse::Buchung spaet = this->verkauf();
    spaet.datum = QDate(2026, 12, 27);
    ASSERT_TRUE(kasse::verkauf_buchen(spaet).gebucht);
    EXPECT_EQ(mengen(), std::pair(1.0, 4.0));
}

// A sale booked under its key is never booked again: a second TOTAL (the same key) reports the
// stored numbers and changes nothing; another sale (another key) books anew.
TYPED_TEST(KasseBuchung, GleicherSchluesselBuchtNurEinmal)
{
    kasse::Buchung b = this->verkauf();
    b.schluessel = Public::buchungsschluessel_neu();
    const kasse::Buchungsergebnis erste = kasse::verkauf_buchen(b);
    ASSERT_TRUE(erste.gebucht) << erste.meldung.toStdString();
    EXPECT_FALSE(erste.schon_gebucht);
    const auto nach_erster = this->stand();
    const kasse::Buchungsergebnis zweite = kasse::verkauf_buchen(b);
    EXPECT_TRUE(zweite.gebucht);
    EXPECT_TRUE(zweite.schon_gebucht);
    EXPECT_EQ(std::tuple(zweite.rechnung_nr, zweite.lieferschein_nr), std::tuple(1, 1));
    EXPECT_EQ(this->stand(), nach_erster);
    b.schluessel = Public::buchungsschluessel_neu();
    b.werte[1].seriennummer.clear(); // sold with the first
    EXPECT_EQ(kasse::verkauf_buchen(b).rechnung_nr, 2);
}

// A serial number is sold once: a second sale of it (another till sold it meanwhile) is not
// booked at all and names the number.
TYPED_TEST(KasseBuchung, SeriennummerNurEinmalVerkauft)
{
    const kasse::Buchung b = this->verkauf();
    ASSERT_TRUE(kasse::verkauf_buchen(b).gebucht);
    const auto nach_erster = this->stand();
    const kasse::Buchungsergebnis zweite = kasse::verkauf_buchen(b);
    EXPECT_FALSE(zweite.gebucht);
    EXPECT_EQ(zweite.meldung,
              QStringLiteral("Seriennummer SN-7 ist nicht mehr im Bestand. Der "
                             "Verkauf wurde nicht gebucht."));
    EXPECT_EQ(this->stand(), nach_erster);
    this->bestand_gleich_protokoll();
    // Its numbers were given back: the next sale takes 2.
    EXPECT_EQ(kasse::verkauf_buchen(this->verkauf()).rechnung_nr, 2);
}

// Invoice and delivery-note numbers count the heads too: a head stored without lines keeps its
// number (the next sale failed on the unique key before).
TYPED_TEST(KasseBuchung, NummernZaehlenAuchDieKoepfe)
{
    this->ausfuehren(
        QStringLiteral("INSERT INTO Rechnung (Mandant_ID, Rechnung_Nr) VALUES (1, 7)"));
    this->ausfuehren(QStringLiteral("INSERT INTO Lieferschein (Mandant_ID, Lieferschein_Nr) "
                                    "VALUES (1, 4)"));
    this->ausfuehren(
        QStringLiteral("INSERT INTO Rechnung (Mandant_ID, Rechnung_Nr) VALUES (2, 30)"));
    const kasse::Buchungsergebnis e = kasse::verkauf_buchen(this->verkauf());
    ASSERT_TRUE(e.gebucht) << e.meldung.toStdString();
    EXPECT_EQ(std::tuple(e.rechnung_nr, e.lieferschein_nr), std::tuple(8, 5));
}

// The till's head shows the shop's last numbers as the allocation knows them: the heads'
// numbers, this till's booking, and a number another workstation took without a stored row
// yet (a booking still running there), never those of another company.
TYPED_TEST(KasseBuchung, LetzteNummernDesLadens)
{
    const auto nummern = [] {
        const std::optional<kasse::LetzteNummern> n = kasse::letzte_nummern(1);
        EXPECT_TRUE(n);
        return n ? std::tuple(n->rechnung, n->lieferschein) : std::tuple(qint64(-1), qint64(-1));
    };
    EXPECT_EQ(nummern(), std::tuple(0, 0));
    this->ausfuehren(
        QStringLiteral("INSERT INTO Rechnung (Mandant_ID, Rechnung_Nr) VALUES (1, 7)"));
    this->ausfuehren(
        QStringLiteral("INSERT INTO Rechnung (Mandant_ID, Rechnung_Nr) VALUES (2, 30)"));
    EXPECT_EQ(nummern(), std::tuple(7, 0));
    const kasse::Buchungsergebnis e = kasse::verkauf_buchen(this->verkauf());
    ASSERT_TRUE(e.gebucht) << e.meldung.toStdString();
    EXPECT_EQ(nummern(), std::tuple(e.rechnung_nr, e.lieferschein_nr));
    ASSERT_TRUE(Public::nummer_vergeben(Public::rechnungsnummern(1)).ok());
    ASSERT_TRUE(Public::nummer_vergeben(Public::lieferscheinnummern(1)).ok());
    EXPECT_EQ(nummern(), std::tuple(e.rechnung_nr + 1, e.lieferschein_nr + 1));
}

// A till left open past midnight books the sale on the day it is paid: lines and heads.
TYPED_TEST(KasseBuchung, NachMitternachtMitDemBuchungstag)
{
    uhr::setzen([] { return QDateTime(QDate(2026, 12, 18), QTime(0, 0, 5)); });
    kasse::Buchung b = this->verkauf();
    b.datum = {};
    b.zeit = {};
    ASSERT_TRUE(kasse::verkauf_buchen(b).gebucht);
    EXPECT_EQ(Public::Datenbank_Abfrage(
                  QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE Verkauf_Datum = ?"),
                  {QDate(2026, 12, 18)}),
              QStringLiteral("3"));
    for (const char *sql :
         {"SELECT Rechnung_Datum FROM Rechnung", "SELECT Lieferschein_Datum FROM Lieferschein"})
        EXPECT_TRUE(Public::Datenbank_Abfrage(QString::fromUtf8(sql))
                        .startsWith(QStringLiteral("18.12.2026")))
            << sql << ": " << Public::Datenbank_Abfrage(QString::fromUtf8(sql)).toStdString();
}

// An article deleted at another workstation meanwhile: its line is stored without stock and
// named in the notice; the other lines book as usual.
TYPED_TEST(KasseBuchung, GeloeschterArtikelOhneBestand)
{
    this->ausfuehren(QStringLiteral("DELETE FROM Artikel WHERE ID = %1").arg(this->cola));
    const kasse::Buchungsergebnis e = kasse::verkauf_buchen(this->verkauf());
    ASSERT_TRUE(e.gebucht) << e.meldung.toStdString();
    EXPECT_EQ(e.hinweis,
              QStringLiteral("Der Verkauf wurde gebucht. Diese Artikel wurden inzwischen an einem "
                             "anderen Arbeitsplatz gelöscht; ihre Zeilen wurden ohne Lagerbuchung "
                             "gespeichert:\r- Cola"));
    EXPECT_EQ(TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), 3);
    EXPECT_DOUBLE_EQ(
        TestFixture::dezimal(
            QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(this->heft)),
        4);
    EXPECT_EQ(TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen")), 1);
}

// The answer to the commit lost on the way (a proxy in front of the server cuts the link at the
// COMMIT): the booking looks for its key on a new connection and reports what is true; the same
// sale booked again is never stored twice.
TYPED_TEST(KasseBuchung, VerloreneAntwortAufDasCommit)
{
    if (!Public::ist_mysql())
        GTEST_SKIP() << "nur über ein Netz";
    using M = testenv::Verlustproxy::Modus;
    const struct
    {
        const char *name;
        M modus;
        bool gesperrt; // no new connection afterwards: the outcome cannot be checked
        bool gebucht;
        bool unbekannt;
    } faelle[] = {
        {"Antwort verloren", M::antwort_verlieren, false, true, false},
        {"COMMIT verloren", M::commit_verlieren, false, false, false},
        {"Antwort verloren, Server nicht mehr erreichbar", M::antwort_verlieren, true, false, true},
    };
    testenv::Verlustproxy proxy(Public::DB_Server, Public::DB_Port);
    const unsigned server_port = Public::DB_Port;
    Public::DB_Port = proxy.port();
    qint64 verkaeufe = 0;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        kasse::Buchung b = this->verkauf();
        b.schluessel = Public::buchungsschluessel_neu();
        proxy.scharf(f.modus, f.gesperrt);
        const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
        proxy.freigeben();
        EXPECT_EQ(e.gebucht, f.gebucht) << e.meldung.toStdString();
        EXPECT_EQ(e.ausgang_unbekannt, f.unbekannt);
        EXPECT_EQ(e.meldung,
                  f.gebucht         ? QString()
                      : f.unbekannt ? Public::buchung_ausgang_unbekannt_text
                                    : kasse::buchung_fehlgeschlagen);
        const bool gespeichert = f.modus == M::antwort_verlieren;
        verkaeufe += gespeichert ? 1 : 0;
        EXPECT_EQ(TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")), verkaeufe);
        // TOTAL again: the stored sale is reported, not booked again; the lost one is booked now.
        const kasse::Buchungsergebnis wieder = kasse::verkauf_buchen(b);
        EXPECT_TRUE(wieder.gebucht) << wieder.meldung.toStdString();
        EXPECT_EQ(wieder.schon_gebucht, gespeichert);
        verkaeufe += gespeichert ? 0 : 1;
        EXPECT_EQ(TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")), verkaeufe);
        EXPECT_EQ(TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), 3 * verkaeufe);
    }
    EXPECT_EQ(proxy.verloren(), 3);
    this->bestand_gleich_protokoll();
    Public::DB_Port = server_port;
    ado::pool::releaseIdle();
}

// The answer to the commit lost and the server gone with it: every TOTAL while it stays away says
// the outcome is unknown, in the words of the first time, never that nothing was stored; once it
// is back the stored sale is reported with its numbers and not booked again.
TYPED_TEST(KasseBuchung, AusgangBleibtUnbekanntBisDerServerAntwortet)
{
    if (!Public::ist_mysql())
        GTEST_SKIP() << "nur über ein Netz";
    UeberProxy netz;
    const kasse::Buchung b = this->verkauf_mit_schluessel();
    netz.proxy.scharf(testenv::Verlustproxy::Modus::antwort_verlieren, true);
    for (int total = 1; total <= 3; ++total) {
        SCOPED_TRACE(total);
        const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
        EXPECT_FALSE(e.gebucht);
        EXPECT_TRUE(e.ausgang_unbekannt);
        EXPECT_EQ(e.meldung, Public::buchung_ausgang_unbekannt_text);
    }
    netz.proxy.freigeben();
    const kasse::Buchungsergebnis zurueck = kasse::verkauf_buchen(b);
    EXPECT_TRUE(zurueck.gebucht) << zurueck.meldung.toStdString();
    EXPECT_TRUE(zurueck.schon_gebucht);
    EXPECT_FALSE(zurueck.ausgang_unbekannt);
    EXPECT_EQ(TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")), 1);
    EXPECT_EQ(TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")), 3);
    EXPECT_EQ(zurueck.rechnung_nr,
              TestFixture::zahl(QStringLiteral("SELECT Rechnung_Nr FROM Rechnung")));
    EXPECT_EQ(netz.proxy.verloren(), 1);
}

// The server killed while the till is in use, and back: meanwhile a sale fails at once with a
// message that says what the cashier can do; the next TOTAL once it is back books the sale on a
// fresh session, once.
TYPED_TEST(KasseBuchung, ServerWegUndZurueck)
{
    if (!Public::ist_mysql())
        GTEST_SKIP() << "nur über ein Netz";
    UeberProxy netz;
    const kasse::Buchung b = this->verkauf_mit_schluessel();
    ASSERT_TRUE(kasse::verkauf_buchen(b).gebucht); // the pool holds a session now
    const kasse::Buchung zweiter = this->verkauf_mit_schluessel();
    netz.proxy.abwuergen();
    const kasse::Buchungsergebnis weg = kasse::verkauf_buchen(zweiter);
    EXPECT_FALSE(weg.gebucht);
    EXPECT_FALSE(weg.ausgang_unbekannt);
    EXPECT_EQ(weg.meldung, kasse::buchung_server_weg);
    netz.proxy.freigeben();
    const kasse::Buchungsergebnis zurueck = kasse::verkauf_buchen(zweiter);
    EXPECT_TRUE(zurueck.gebucht) << zurueck.meldung.toStdString();
    EXPECT_FALSE(zurueck.schon_gebucht);
    EXPECT_EQ(TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")), 2);
    this->bestand_gleich_protokoll();
}

// A server that stops answering (stopped, its connections kept open): the sale fails within the
// booking's bound, with the message for a server that does not answer, whether the till had a
// session or must connect; nothing is stored, and once the server goes on the sale books.
TYPED_TEST(KasseBuchung, AngehaltenerServerInnerhalbDerGrenze)
{
    if (!Public::ist_mysql())
        GTEST_SKIP() << "nur über ein Netz";
    UeberProxy netz;
    const kasse::Buchung b = this->verkauf_mit_schluessel();
    ASSERT_TRUE(kasse::verkauf_buchen(b).gebucht);
    for (const bool neu_verbinden : {false, true}) {
        SCOPED_TRACE(neu_verbinden ? "neue Verbindung" : "Sitzung im Vorrat");
        const kasse::Buchung weiterer = this->verkauf_mit_schluessel();
        if (neu_verbinden)
            ado::pool::releaseIdle();
        netz.proxy.anhalten();
        const Tickzaehler tick;
        QElapsedTimer uhr;
        uhr.start();
        const kasse::Buchungsergebnis e = kasse::verkauf_buchen(weiterer);
        const qint64 gedauert = uhr.elapsed();
        netz.proxy.weiter();
        EXPECT_TRUE(Tickzaehler::oft_genug(gedauert)) << Tickzaehler::ticks << " in " << gedauert;
        EXPECT_FALSE(e.gebucht);
        EXPECT_FALSE(e.ausgang_unbekannt);
        EXPECT_EQ(e.meldung, kasse::buchung_server_weg);
        EXPECT_LT(gedauert, grenze_mit_rand_ms);
        EXPECT_EQ(TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")), 1);
    }
    const kasse::Buchung danach = this->verkauf_mit_schluessel();
    EXPECT_TRUE(kasse::verkauf_buchen(danach).gebucht);
    EXPECT_EQ(TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")), 2);
}

// A TOTAL without a customer looks the walk-in customer up first: a server that stops answering
// ends that look-up within the booking's bound, with the booking's own message for it, and
// nothing is booked; once it goes on, the walk-in customer is found again.
TYPED_TEST(KasseBuchung, SchnellkundeBeiAngehaltenemServerInnerhalbDerGrenze)
{
    if (!Public::ist_mysql())
        GTEST_SKIP() << "nur über ein Netz";
    UeberProxy netz;
    const qint64 schnellkunde =
        TestFixture::zahl(QStringLiteral("SELECT ID FROM Kunden WHERE Name = 'Schnellkunde'"));
    ASSERT_EQ(kasse::schnellkunde_ermitteln().id, schnellkunde); // the pool holds a session now
    netz.proxy.anhalten();
    QElapsedTimer uhr;
    uhr.start();
    const kasse::Schnellkunde s = kasse::schnellkunde_ermitteln();
    const qint64 gedauert = uhr.elapsed();
    netz.proxy.weiter();
    EXPECT_EQ(s.id, 0);
    EXPECT_EQ(s.meldung, kasse::buchung_server_weg);
    EXPECT_LT(gedauert, grenze_mit_rand_ms);
    EXPECT_EQ(TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")), 0);
    const kasse::Schnellkunde zurueck = kasse::schnellkunde_ermitteln();
    EXPECT_EQ(zurueck.id, schnellkunde);
    EXPECT_EQ(zurueck.meldung, QString());
}

// A sale without a customer is booked on the walk-in customer's row, whether its ID is stored
// already or the look-up stores it now.
TYPED_TEST(KasseBuchung, VerkaufOhneKundeAufDemSchnellkunden)
{
    const qint64 schnellkunde =
        TestFixture::zahl(QStringLiteral("SELECT ID FROM Kunden WHERE Name = 'Schnellkunde'"));
    for (int verkauf = 1; verkauf <= 2; ++verkauf) {
        SCOPED_TRACE(verkauf);
        kasse::Buchung b = this->verkauf_mit_schluessel();
        const kasse::Schnellkunde s = kasse::schnellkunde_ermitteln();
        EXPECT_EQ(s.meldung, QString());
        b.kunde = s.id;
        const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
        ASSERT_TRUE(e.gebucht) << e.meldung.toStdString();
        EXPECT_EQ(TestFixture::zahl(QStringLiteral("SELECT Ku_ID FROM Rechnung WHERE "
                                                   "Rechnung_Nr = %1")
                                        .arg(e.rechnung_nr)),
                  schnellkunde);
    }
    EXPECT_EQ(TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Kunden WHERE Name = "
                                               "'Schnellkunde'")),
              1);
}

// Another workstation frozen inside a booking holds what the sale needs (the file's write lock on
// the embedded kind, the article's row on MariaDB): the sale fails within the booking's bound,
// with the message that names the lock; once it is let go the sale books.
TYPED_TEST(KasseBuchung, GesperrteDatenInnerhalbDerGrenze)
{
    const kasse::Buchung b = this->verkauf_mit_schluessel();
    std::unique_ptr<ado::Engine> andere = Public::ist_mysql()
        ? ado::odbc::open(ado::sessionTarget({}, Public::mysql_verbindungstext(), {}).odbc)
        : ado::jet::open(Public::DB_Pfad, Public::DB_Passwort_MDB);
    andere->beginTransaction();
    if (Public::ist_mysql())
        andere->execute(QStringLiteral("UPDATE Artikel SET Bestand = Bestand WHERE ID = ?"),
                        {this->cola}, nullptr);
    const Tickzaehler tick;
    QElapsedTimer uhr;
    uhr.start();
    const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
    const qint64 gedauert = uhr.elapsed();
    andere->rollback();
    EXPECT_TRUE(Tickzaehler::oft_genug(gedauert)) << Tickzaehler::ticks << " in " << gedauert;
    EXPECT_FALSE(e.gebucht);
    EXPECT_FALSE(e.ausgang_unbekannt);
    EXPECT_EQ(e.meldung, kasse::buchung_gesperrt);
    EXPECT_LT(gedauert, grenze_mit_rand_ms);
    EXPECT_EQ(TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")), 0);
    EXPECT_TRUE(kasse::verkauf_buchen(b).gebucht);
    EXPECT_EQ(TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")), 1);
}

// The same invoice number twice for one company is refused by the unique key.
TYPED_TEST(KasseBuchung, RechnungsnummerJeMandantEindeutig)
{
    const QString kopf = QStringLiteral("INSERT INTO Rechnung (Mandant_ID, Rechnung_Nr) VALUES "
                                        "(%1, 7)");
    this->ausfuehren(kopf.arg(1));
    this->ausfuehren(kopf.arg(2));
    EXPECT_FALSE(Public::Datenbank_schreiben(kopf.arg(1)).isEmpty());
}

// The credit search finds a credit by its number (short form completed with the current
// company) or by the company's invoice number, and stores a changed sum only for a sale that left
// a credit, only as an amount, and only while the sum is still the one shown.
TYPED_TEST(KasseBuchung, KreditSucheUndNeueSumme)
{
    Hauptfenster::AKT_MANDANT_ID = 2;
    kasse::Buchung b = this->verkauf();
    b.mandant = 2;
    ASSERT_TRUE(kasse::verkauf_buchen(b).gebucht); // invoice 1, no credit
    b.werte[1].seriennummer.clear(); // sold with it
    b.zahlung.art = QStringLiteral("Kredit");
    b.zahlung.gegeben = text::Currency::fromText(QStringLiteral("10")).value();
    b.zahlung.wechselgeld = b.zahlung.gegeben - b.zahlung.summe;
    b.zahlung.kreditsumme = b.zahlung.wechselgeld;
    ASSERT_EQ(kasse::verkauf_buchen(b).kreditnummer, QStringLiteral("2-01-KR1")); // invoice 2

    for (const auto &[eingabe, erwartet] :
         {std::pair {"-kr1", "2-01-KR1"}, std::pair {"-KR1", "2-01-KR1"},
          std::pair {"2-01-kr7", "2-01-KR7"}, std::pair {"-Kr5", "-Kr5"}})
        EXPECT_EQ(kasse::kredit_suchtext(QString::fromUtf8(eingabe), 2),
                  QString::fromUtf8(erwartet));
    const auto summe = [](const char *spalte, const char *text, qint64 mandant) {
        const auto k =
            kasse::kredit_suchen(QString::fromUtf8(spalte), QString::fromUtf8(text), mandant);
        return k && k->kreditsumme ? k->kreditsumme->toText() : QStringLiteral("-");
    };
    EXPECT_EQ(summe("Kreditnummer", "2-01-KR1", 2), QStringLiteral("-2.5"));
    EXPECT_EQ(summe("Rechnung_Nr", "2", 2), QStringLiteral("-2.5"));
    EXPECT_EQ(summe("Rechnung_Nr", "2", 1), QStringLiteral("-")); // another company's invoice
    EXPECT_EQ(summe("Kreditnummer", "2-01-KR1", 1), QStringLiteral("-")); // and its credit
    EXPECT_EQ(summe("Rechnung_Nr", "2x", 2), QStringLiteral("-"));
    EXPECT_EQ(summe("Kunden", "2", 2), QStringLiteral("-"));

    const auto gezeigt = text::Currency::fromText(QStringLiteral("-2.5"));
    using K = kasse::Kreditspeicherung;
    const auto bezahlen = [&](const char *spalte, const char *text, const char *bezahlt) {
        return kasse::kredit_bezahlen(QString::fromUtf8(spalte), QString::fromUtf8(text), 2,
                                      QString::fromUtf8(bezahlt), gezeigt);
    };
    EXPECT_EQ(bezahlen("Kreditnummer", "2-01-KR1", "abc"), K::keine_zahl);
    EXPECT_EQ(bezahlen("Kreditnummer", "2-01-KR1", ""), K::keine_zahl);
    EXPECT_EQ(bezahlen("Kreditnummer", "2-01-KR1", "2,51"), K::positiv);
    EXPECT_EQ(bezahlen("Rechnung_Nr", "1", "2,5"), K::kein_kredit); // paid in full, no credit
    EXPECT_EQ(bezahlen("Kreditnummer", "2-01-KR9", "2,5"), K::kein_kredit);
    EXPECT_EQ(bezahlen("Kreditnummer", "2-01-KR1", "1"), K::gespeichert);
    EXPECT_EQ(summe("Kreditnummer", "2-01-KR1", 2), QStringLiteral("-1.5"));
    // Shown before that change: refused.
    EXPECT_EQ(bezahlen("Kreditnummer", "2-01-KR1", "1,5"), K::geaendert);
    EXPECT_EQ(summe("Rechnung_Nr", "1", 2), QStringLiteral("-")); // paid: not offered

    // The window: without the right nothing is stored and the window stays.
    forms::ScriptedDialogs dialoge;
    Kredit_suche::recht_pruefen = [] {
        return false;
    };
    dialoge.expectMessage(Kredit_suche::kein_recht, forms::vbOK, Kredit_suche::meldungstitel);
    auto *suche = forms::instance<Kredit_suche>();
    suche->Suchfeld->setText(QStringLiteral("-kr1"));
    suche->combo_Suche->setCurrentText(QStringLiteral("Kreditnummer"));
    suche->suche_start();
    EXPECT_EQ(suche->Suchfeld->text(), QStringLiteral("2-01-KR1"));
    EXPECT_EQ(suche->Restkreditsumme->text(), QStringLiteral("1,50"));
    EXPECT_EQ(suche->txt_bezahlt->text(), QStringLiteral("1,50"));
    suche->cmd_SPEICHERN_Click();
    EXPECT_EQ(summe("Kreditnummer", "2-01-KR1", 2), QStringLiteral("-1.5"));
    EXPECT_TRUE(forms::isInstanceLoaded<Kredit_suche>());
    Kredit_suche::recht_pruefen = [] {
        return true;
    };
    dialoge.expectMessage(QStringLiteral("Es wurden 1,50 € bar kassiert und gebucht.\r\rDer "
                                         "Kredit ist damit vollständig bezahlt."),
                          forms::vbOK, Kredit_suche::meldungstitel);
    suche->cmd_SPEICHERN_Click();
    // Paid off at the till: the invoice is paid and no longer offered.
    EXPECT_EQ(summe("Kreditnummer", "2-01-KR1", 2), QStringLiteral("-"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Kreditsumme FROM Rechnung WHERE "
                                                       "Kreditnummer = '2-01-KR1'")),
              QStringLiteral("0"));
    EXPECT_FALSE(forms::isInstanceLoaded<Kredit_suche>());
    Kredit_suche::recht_pruefen = {};
    EXPECT_TRUE(dialoge.verify());
}

// Tills killed (SIGKILL) at random points while they book 200 sales: after reopening, each sale
// is whole or absent, stock agrees with its log and no number is missing.
TYPED_TEST(KasseBuchung, AbgebrochenerProzessLaesstNurGanzeVerkaeufe)
{
    const QString start = QDir::tempPath()
        + QStringLiteral("/vexa-kasse-start-%1").arg(QCoreApplication::applicationPid());
    QFile(start).open(QIODevice::WriteOnly);
    QRandomGenerator zufall(20261217);
    constexpr int ziel = 200;
    // Short runs, so that a fast build is still killed while it books; a kill counts only when it
    // met a running till.
    constexpr int je_lauf = 25;
    int abgebrochen = 0;
    for (int lauf = 0; lauf < 60; ++lauf) {
        const qint64 gebucht = TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung"));
        if (gebucht >= ziel)
            break;
        auto p =
            TestFixture::till_starten(int(std::min<qint64>(ziel - gebucht, je_lauf)), 1, start);
        if (lauf < 30) {
            QThread::msleep(zufall.bounded(1, 60));
            if (p->state() == QProcess::Running) {
                p->kill();
                ++abgebrochen;
            }
        }
        p->waitForFinished(-1);
    }
    QFile::remove(start);
    EXPECT_GT(abgebrochen, 5);
    EXPECT_EQ(this->alles_ganz(), ziel);
}

// Two tills booking 200 sales each at the same time for two companies: every invoice, delivery
// note and credit number once per company, without gaps.
TYPED_TEST(KasseBuchung, ZweiKassenGleichzeitig)
{
    const QString start = QDir::tempPath()
        + QStringLiteral("/vexa-kasse-start-%1").arg(QCoreApplication::applicationPid());
    QFile::remove(start);
    auto erste = TestFixture::till_starten(200, 1, start);
    auto zweite = TestFixture::till_starten(200, 2, start);
    QFile(start).open(QIODevice::WriteOnly);
    QStringList gemeldet;
    for (QProcess *p : {erste.get(), zweite.get()}) {
        p->waitForFinished(-1);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().data();
        for (const QByteArray &z : p->readAllStandardOutput().split('\n'))
            if (!z.trimmed().isEmpty())
                gemeldet << QString::fromUtf8(z.trimmed());
    }
    QFile::remove(start);
    EXPECT_EQ(gemeldet.size(), 400);
    EXPECT_EQ(this->alles_ganz(), 400);
    for (int m = 1; m <= 2; ++m) {
        EXPECT_EQ(TestFixture::zahl(
                      QStringLiteral("SELECT COUNT(DISTINCT Rechnung_Nr) FROM Rechnung WHERE "
                                     "Mandant_ID = %1 AND Rechnung_Nr BETWEEN 1 AND 200")
                          .arg(m)),
                  200);
        // 40 credits per company: m-01-KR1 to m-01-KR40, each once.
        QStringList kredite;
        for (const QString &z : gemeldet)
            if (z.startsWith(QString::number(m) + QLatin1Char(' ')) && z.count(u' ') == 3)
                kredite << z.section(u' ', 3);
        kredite.sort();
        QStringList erwartet;
        for (int k = 1; k <= 40; ++k)
            erwartet << kasse::kreditnummer_text(m, k);
        erwartet.sort();
        EXPECT_EQ(kredite, erwartet) << m;
        EXPECT_EQ(TestFixture::zahl(QStringLiteral("SELECT COUNT(DISTINCT Kreditnummer) FROM "
                                                   "Rechnung WHERE Mandant_ID = %1")
                                        .arg(m)),
                  40);
    }
}

// Four tills at once, one of them killed while it books (holding the file's write or waiting for
// it): the others book all their sales, each sale is whole, and the dead till's sales count as
// far as they were committed (those it reported, and at most the one whose report it did not
// live to print).
TYPED_TEST(KasseBuchung, VierKassenEineAbgestuerzt)
{
    const QString start = QDir::tempPath()
        + QStringLiteral("/vexa-kasse-start-%1").arg(QCoreApplication::applicationPid());
    QFile::remove(start);
    constexpr int je_kasse = 60;
    std::vector<std::unique_ptr<QProcess>> kassen;
    for (int prozess = 1; prozess <= 4; ++prozess)
        kassen.push_back(TestFixture::till_starten(je_kasse, prozess, start));
    QFile(start).open(QIODevice::WriteOnly);
    QProcess &abgestuerzt = *kassen.back();
    // Once it has booked a few, while the others book too.
    qint64 gemeldet_vom_abgestuerzten = 0;
    while (gemeldet_vom_abgestuerzten < 5 && abgestuerzt.waitForReadyRead(30000))
        while (abgestuerzt.canReadLine()) {
            abgestuerzt.readLine();
            ++gemeldet_vom_abgestuerzten;
        }
    abgestuerzt.kill();
    abgestuerzt.waitForFinished(-1);
    gemeldet_vom_abgestuerzten += abgestuerzt.readAllStandardOutput().count('\n');
    for (std::size_t i = 0; i + 1 < kassen.size(); ++i) {
        kassen[i]->waitForFinished(-1);
        EXPECT_EQ(kassen[i]->exitCode(), 0) << kassen[i]->readAllStandardError().data();
    }
    QFile::remove(start);
    const qint64 gebucht = this->alles_ganz();
    EXPECT_GE(gebucht, 3 * je_kasse + gemeldet_vom_abgestuerzten);
    EXPECT_LE(gebucht, 3 * je_kasse + gemeldet_vom_abgestuerzten + 1);
}

// The booking takes the article, its store and its serial number from the line's figures, never
// from the grid's texts, and stores store and serial number on the line for a cancellation.
TYPED_TEST(KasseBuchung, ArtikelLagerUndSeriennummerAusDenZahlen)
{
    kasse::Buchung b = this->verkauf();
    const QString sn = b.werte[1].seriennummer;
    ASSERT_EQ(sn, QStringLiteral("SN-7"));
    // Texts that disagree with the figures: another article, a store that does not exist, a
    // serial number that is not in stock.
    for (kasse::Zeile &z : b.zeilen) {
        z[kasse::sp_Artikel_ID] = QString::number(this->heft);
        z[kasse::sp_Lager] = QStringLiteral("Falsch");
        z[kasse::sp_SN] = QStringLiteral("SN-X");
    }
    const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
    ASSERT_TRUE(e.gebucht) << e.meldung.toStdString();
    EXPECT_EQ(
        TestFixture::zeilen_lesen(
            QStringLiteral("SELECT Art_ID, Lagerort, EINZELNE_SN FROM Verkauf ORDER BY ID"), {},
            u'|'),
        QStringList({QStringLiteral("%1|Lager 1|").arg(this->cola),
                     QStringLiteral("%1|Lager 1|SN-7").arg(this->heft), QStringLiteral("0||")}));
    using S = typename TestFixture::Stand;
    EXPECT_EQ(this->stand(), (S {3, 1, 1, 2, 0, 2, 8, 8, 4}));
    EXPECT_EQ(testhilfe::lagerzeilen(this->cola), QStringList({QStringLiteral("Lager 1=8")}));
    EXPECT_EQ(TestFixture::zahl(
                  QStringLiteral("SELECT COUNT(*) FROM Artikel_Lager WHERE Lager = 'Falsch'")),
              0);
}

// The lock order of every booking: the customer (its price group), then all articles of the
// sale by ID, bundle parts included, and only then anything of an article is written: last
// prices, serial numbers, stock and its log, offers.
TYPED_TEST(KasseBuchung, SperrtAlleArtikelVorDemErstenArtikelschreiben)
{
    const qint64 set = this->artikel(QStringLiteral("Set"), 20, 0);
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Bundle_ZUORDNUNGEN (ARTIKEL_ID, "
                                    "ZUSATZ_ARTIKEL, Menge) VALUES (%1, %2, 1)")
                         .arg(set)
                         .arg(this->cola));
    kasse::Buchung b = this->verkauf();
    // The bundle first, its part (a lower ID) and the other article after it.
    b.zeilen.prepend(TestFixture::zeile(QStringLiteral("Set"), set, QStringLiteral("1"),
                                        QStringLiteral("9.00"), QStringLiteral("9.00"),
                                        QStringLiteral("Lager 1")));
    b.werte.prepend(TestFixture::wert("1", "9.00", set, QStringLiteral("Lager 1")));
    QStringList anweisungen;
    ado::setExecuteProbe([&](const QString &sql) { anweisungen << sql; });
    const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
    ado::setExecuteProbe({});
    ASSERT_TRUE(e.gebucht) << e.meldung.toStdString();

    const QRegularExpression artikel_schreiben(
        QStringLiteral("^\\s*(INSERT\\s+INTO|UPDATE|DELETE\\s+FROM)\\s+(Artikel\\w*|"
                       "Bestandsaenderungen)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    int kunde = -1, sperre = -1, erstes = -1;
    for (int i = 0; i < anweisungen.size(); ++i) {
        const QString &a = anweisungen.at(i);
        if (kunde < 0 && a.startsWith(QLatin1String("UPDATE Kunden")))
            kunde = i;
        // The lock alone, or with the stock and the store rows.
        if (sperre < 0
            && (a.startsWith(QLatin1String("SELECT ID FROM Artikel WHERE ID IN"))
                || a.contains(QLatin1String("FROM Artikel a LEFT JOIN Artikel_Lager l"))))
            sperre = i;
        if (erstes < 0 && artikel_schreiben.match(a).hasMatch())
            erstes = i;
    }
    ASSERT_GE(kunde, 0);
    ASSERT_GE(sperre, 0) << "keine Artikelsperre";
    ASSERT_GE(erstes, 0);
    EXPECT_LT(kunde, sperre);
    EXPECT_LT(sperre, erstes) << anweisungen.at(erstes).toStdString();
    // Cola, Heft and the set: three rows locked at once.
    EXPECT_EQ(anweisungen.at(sperre).count(u'?'), 3) << anweisungen.at(sperre).toStdString();
}

// The cash the till takes reaches the cash book's source once, in the sale's own booking, by
// the rates of its lines: the whole total for "BAR" (a return pays out), the money given for a
// credit sale (total + Kreditsumme) when there is any, nothing for the other kinds.
TYPED_TEST(KasseBuchung, BareingangJeZahlungsart)
{
    const auto geld = [](const char *t) {
        return *text::Currency::fromText(QString::fromLatin1(t));
    };
    const auto zeile = [&](const char *name, qint64 id, const char *menge, const char *brutto,
                           int satz) {
        posten::Zeile w;
        w.menge = *posten::Dezimal::lesen(QString::fromLatin1(menge));
        w.preis = geld(brutto);
        w.satz = posten::Dezimal::ganz(satz);
        w.artikel_id = id;
        w.lager = QStringLiteral("Lager 1");
        return std::pair {TestFixture::zeile(QString::fromUtf8(name), id,
                                             QString::fromLatin1(menge),
                                             QString::fromLatin1(brutto), QString(), QString()),
                          w};
    };
    const struct
    {
        const char *name;
        const char *art;
        bool rueckgabe;
        const char *gegeben;
        const char *kreditsumme;
        QStringList eingang; // "rate gross VAT", ascending by rate
    } faelle[] = {
        // 2 × 11,90 at 19 % and 5,35 at 7 %: 29,15.
        {"bar", "BAR", false, "50", "0", {"7 5.35 0.35", "19 23.8 3.8"}},
        // 20,00 of 29,15 given: 2000 cents by 2380 : 535 is 1632,93 and 367,07; the cent left
        // goes to the larger remainder. VAT by the line rule: 16,33 - 13,72 and 3,67 - 3,43.
        {"Kredit mit Anzahlung", "Kredit", false, "20", "-9.15", {"7 3.67 0.24", "19 16.33 2.61"}},
        {"Kredit ohne Anzahlung", "Kredit", false, "0", "-29.15", {}},
        {"Kredit ohne Fehlbetrag", "Kredit", false, "29.15", "0", {"7 5.35 0.35", "19 23.8 3.8"}},
        {"EC", "EC", false, "29.15", "0", {}},
        {"Kreditkarte", "Kreditkarte", false, "29.15", "0", {}},
        {"Paypal", "Paypal", false, "29.15", "0", {}},
        {"Überweisung", "Überweisung", false, "29.15", "0", {}},
        {"Rückgabe bar", "BAR", true, "0", "0", {"7 -5.35 -0.35"}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        kasse::Buchung b = this->verkauf();
        b.zeilen.clear();
        b.werte.clear();
        const auto hinzu = [&b](const std::pair<kasse::Zeile, posten::Zeile> &z) {
            b.zeilen << z.first;
            b.werte << z.second;
        };
        if (f.rueckgabe) {
            hinzu(zeile("Rückgabe Heft", 0, "1", "-5.35", 7));
        } else {
            hinzu(zeile("Cola", this->cola, "2", "11.90", 19));
            hinzu(zeile("Heft", this->heft, "1", "5.35", 7));
        }
        b.zahlung.art = QString::fromUtf8(f.art);
        b.zahlung.summe = f.rueckgabe ? geld("-5.35") : geld("29.15");
        b.zahlung.gegeben = geld(f.gegeben);
        b.zahlung.wechselgeld = b.zahlung.gegeben - b.zahlung.summe;
        b.zahlung.kreditsumme = geld(f.kreditsumme);
        const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
        ASSERT_TRUE(e.gebucht) << e.meldung.toStdString();
        EXPECT_EQ(TestFixture::zeilen_lesen(
                      QStringLiteral("SELECT MwST_Satz, Betrag, Umsatzsteuer FROM Bareingang "
                                     "WHERE Rechnung_Nr = ? AND Mandant_ID = 1 AND Anlass = "
                                     "'Verkauf' AND ZBON_Nr IS NULL ORDER BY MwST_Satz"),
                      {e.rechnung_nr}),
                  f.eingang);
        // Nothing else for the invoice: no other kind of receipt, none counted by a Z yet.
        EXPECT_EQ(TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Bareingang WHERE "
                                                   "Rechnung_Nr = %1")
                                        .arg(e.rechnung_nr)),
                  f.eingang.size());
    }
}

// One last price per article and customer: a second sale updates it in place, also a row that
// holds no price yet, and the unique index refuses a second row for the pair.
TYPED_TEST(KasseBuchung, EinLetzterPreisJePaar)
{
    const QString paar = QStringLiteral("SELECT %1 FROM Artikel_Kundenpreise WHERE Ku_ID = %2 AND "
                                        "Art_ID = %3");
    const auto anzahl = [&](qint64 artikel) {
        return TestFixture::zahl(
            paar.arg(QStringLiteral("COUNT(*)")).arg(this->kunde).arg(artikel));
    };
    const auto brutto = [&](qint64 artikel) {
        return TestFixture::dezimal(
            paar.arg(QStringLiteral("VK_brutto_zuletzt_verwendet")).arg(this->kunde).arg(artikel));
    };
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Kundenpreise (Art_ID, Ku_ID) VALUES "
                                    "(%1, %2)")
                         .arg(this->heft)
                         .arg(this->kunde));
    kasse::Buchung b = this->verkauf();
    ASSERT_TRUE(kasse::verkauf_buchen(b).gebucht);
    EXPECT_EQ(std::pair(anzahl(this->cola), anzahl(this->heft)), std::pair(1LL, 1LL));
    // 3,00 and 7,50 net at 19 %.
    EXPECT_DOUBLE_EQ(brutto(this->cola), 3.57);
    EXPECT_DOUBLE_EQ(brutto(this->heft), 8.925);

    b.werte[0].preis = *text::Currency::fromText(QStringLiteral("4.00"));
    b.werte[1].seriennummer.clear(); // sold with the first
    ASSERT_TRUE(kasse::verkauf_buchen(b).gebucht);
    EXPECT_EQ(std::pair(anzahl(this->cola), anzahl(this->heft)), std::pair(1LL, 1LL));
    EXPECT_DOUBLE_EQ(brutto(this->cola), 4.76);
    EXPECT_EQ(TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Artikel_Kundenpreise")), 2);
    EXPECT_FALSE(
        Public::Datenbank_schreiben(QStringLiteral("INSERT INTO Artikel_Kundenpreise (Art_ID, "
                                                   "Ku_ID) VALUES (%1, %2)")
                                        .arg(this->cola)
                                        .arg(this->kunde))
            .isEmpty());
}

// A database of an older version holds pairs more than once under a non-unique index: the
// schema check keeps each pair's newest row with a price (else its newest row), makes the
// unique index and drops the old one; a second check changes nothing.
TYPED_TEST(KasseBuchung, SchemaFuehrtDoppeltePreiseZusammen)
{
    this->ausfuehren(
        QStringLiteral("DROP INDEX IDX_Artikel_Kundenpreise_Paar ON Artikel_Kundenpreise"));
    this->ausfuehren(QStringLiteral("CREATE INDEX IDX_Artikel_Kundenpreise_Art_Ku ON "
                                    "Artikel_Kundenpreise (ART_ID, Ku_ID)"));
    // In the order inserted, oldest first.
    const struct
    {
        int artikel, kunde;
        const char *vk; // nullptr: no price
        bool bleibt;
    } zeilen[] = {
        {1, 2, "3.00", false},  {1, 2, "1.00", false}, {1, 2, "2.00", true}, // the newest price
        {1, 2, nullptr, false}, // newer, but without a price
        {1, 3, nullptr, false}, {1, 3, nullptr, true}, // no price at all: the newest row
        {2, 2, "5.00", true}, // alone
    };
    QStringList bleiben;
    for (const auto &z : zeilen) {
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Kundenpreise (ART_ID, Ku_ID, "
                                        "VK_zuletzt_verwendet) VALUES (%1, %2, %3)")
                             .arg(z.artikel)
                             .arg(z.kunde)
                             .arg(z.vk ? QString::fromLatin1(z.vk) : QStringLiteral("NULL")));
        if (z.bleibt)
            bleiben << Public::Datenbank_Abfrage(
                QStringLiteral("SELECT MAX(ID) FROM Artikel_Kundenpreise"));
    }

    const auto indexe = [] {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        QStringList namen;
        for (const ado::IndexInfo &i : v.engine().indexes(QStringLiteral("Artikel_Kundenpreise")))
            if (!i.primary && i.name.compare(QLatin1String("INDEXNAME"), Qt::CaseInsensitive) != 0)
                namen << i.name + (i.unique ? QStringLiteral(" eindeutig") : QString());
        return namen;
    };
    const auto ids = [] {
        return TestFixture::zeilen_lesen(
            QStringLiteral("SELECT ID FROM Artikel_Kundenpreise ORDER BY ID"));
    };
    for (int lauf = 0; lauf < 2; ++lauf) {
        SCOPED_TRACE(lauf);
        forms::ScriptedDialogs keine_meldung;
        pruef_DB_Artikelverwaltung::artikel_tabellen_pruefen();
        EXPECT_TRUE(keine_meldung.verify());
        EXPECT_EQ(ids(), bleiben);
        EXPECT_EQ(indexe(),
                  QStringList({QStringLiteral("IDX_Artikel_Kundenpreise_Paar eindeutig")}));
    }
}

// After the answer to a booking was lost, the open sale's key decides: the same sale goes again
// under the same key; a changed one is first cleared up by the old key, stored (the change is
// not booked), not stored (a new key, the changed sale books), or still unknown (nothing).
TYPED_TEST(KasseBuchung, GeaenderterVerkaufNachVerlorenerAntwort)
{
    using Lage = kasse::Verkaufsschluessel::Lage;
    const auto verkaeufe = [] {
        return std::pair {TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")),
                          TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf"))};
    };

    for (const bool gespeichert : {true, false}) {
        SCOPED_TRACE(gespeichert ? "gespeichert" : "nicht gespeichert");
        const auto vorher = verkaeufe();
        kasse::Verkaufsschluessel schluessel;
        kasse::Buchung b = this->verkauf();
        b.werte[1].seriennummer.clear();
        b.zeilen[1][kasse::sp_SN].clear();
        ASSERT_EQ(schluessel.pruefen(b, true).lage, Lage::buchen);
        const QString erster = schluessel.schluessel();
        b.schluessel = erster;
        VerloreneAntwort verloren(gespeichert);
        const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
        schluessel.gesendet(b, e);
        ASSERT_TRUE(e.ausgang_unbekannt) << e.meldung.toStdString();
        EXPECT_TRUE(schluessel.offen());

        // The cashier adds a line; while the old key cannot be looked up nothing is booked.
        kasse::Buchung geaendert = b;
        geaendert.zeilen << TestFixture::zeile(QStringLiteral("Tasche"), 0, QStringLiteral("1"),
                                               QStringLiteral("2.00"), QStringLiteral("2.00"),
                                               QString());
        geaendert.werte << TestFixture::wert("1", "2.00");
        EXPECT_EQ(schluessel.pruefen(geaendert, true).lage, Lage::unklar);
        EXPECT_TRUE(schluessel.offen());
        // The same sale is no change: its key goes again, the booking run looks it up.
        EXPECT_EQ(schluessel.pruefen(b, true).lage, Lage::buchen);
        EXPECT_EQ(schluessel.schluessel(), erster);
        verloren.wieder_da();
        EXPECT_EQ(verkaeufe(),
                  gespeichert ? std::pair(vorher.first + 1, vorher.second + 3) : vorher);

        const kasse::Verkaufsschluessel::Pruefung p = schluessel.pruefen(geaendert, true);
        if (gespeichert) {
            // The sale as it stood is stored: the change is not booked, nor under a new key.
            EXPECT_EQ(p.lage, Lage::gespeichert);
            EXPECT_EQ(p.beleg.rechnung_nr, vorher.first + 1);
            EXPECT_FALSE(p.nicht_gespeichert);
            EXPECT_EQ(verkaeufe(), std::pair(vorher.first + 1, vorher.second + 3));
            continue;
        }
        // Not stored: the changed sale gets a key of its own and books, once.
        EXPECT_EQ(p.lage, Lage::buchen);
        EXPECT_TRUE(p.nicht_gespeichert);
        EXPECT_FALSE(schluessel.offen());
        EXPECT_NE(schluessel.schluessel(), erster);
        geaendert.schluessel = schluessel.schluessel();
        const kasse::Buchungsergebnis neu = kasse::verkauf_buchen(geaendert);
        ASSERT_TRUE(neu.gebucht) << neu.meldung.toStdString();
        EXPECT_FALSE(neu.schon_gebucht);
        EXPECT_EQ(verkaeufe(), std::pair(vorher.first + 1, vorher.second + 4));
        EXPECT_FALSE(Public::buchung_suchen(erster).has_value());
    }
}

// The sale's COMMIT held on the way past the booking's bound (the link down, back before the
// server ends the transaction), then the cashier changes the sale and presses TOTAL, and the
// held COMMIT arrives: one sale is stored, the one sent first, with its stock and its cash once,
// and the cashier is told so. The look for the old key waits for the held transaction; a look
// that does not (the plain read) lets the changed sale book, whose booking then waits for the
// old one on the key it gives up and reports it.
TYPED_TEST(KasseBuchung, GeaenderterVerkaufNachSpaetemCommit)
{
    if (!Public::ist_mysql())
        GTEST_SKIP() << "nur über ein Netz";
    using Lage = kasse::Verkaufsschluessel::Lage;
    for (const bool wartend : {true, false}) {
        SCOPED_TRACE(wartend ? "Blick wartet" : "Blick ohne Warten");
        const auto stand = [this] {
            return std::tuple {
                TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung")),
                TestFixture::zahl(QStringLiteral("SELECT COUNT(*) FROM Verkauf")),
                TestFixture::dezimal(
                    QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(this->cola)),
                TestFixture::dezimal(
                    QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(this->heft)),
                TestFixture::zahl(QStringLiteral(
                    "SELECT ROUND(COALESCE(SUM(Betrag), 0) * 100) FROM Bareingang"))};
        };
        const auto [rechnungen, zeilen, cola, heft, bar] = stand();
        kasse::Verkaufsschluessel schluessel = wartend
            ? kasse::Verkaufsschluessel()
            : kasse::Verkaufsschluessel(&Public::buchung_suchen);
        kasse::Buchung b = this->verkauf();
        b.werte[1].seriennummer.clear();
        b.zeilen[1][kasse::sp_SN].clear();
        GehaltenerCommit netz;
        ASSERT_EQ(schluessel.pruefen(b, true).lage, Lage::buchen);
        b.schluessel = schluessel.schluessel();
        {
            const ado::WaitBound kurz(std::chrono::seconds(2));
            const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
            schluessel.gesendet(b, e);
            ASSERT_TRUE(e.ausgang_unbekannt) << e.meldung.toStdString();
        }
        netz.zurueck();

        // The cashier adds a line and presses TOTAL, while the old COMMIT is still on its way.
        kasse::Buchung geaendert = b;
        geaendert.zeilen << TestFixture::zeile(QStringLiteral("Tasche"), 0, QStringLiteral("1"),
                                               QStringLiteral("2.00"), QStringLiteral("2.00"),
                                               QString());
        geaendert.werte << TestFixture::wert("1", "2.00");
        geaendert.zahlung.summe = *text::Currency::fromText(QStringLiteral("14.50"));
        geaendert.zahlung.wechselgeld = geaendert.zahlung.gegeben - geaendert.zahlung.summe;
        struct Total
        {
            kasse::Verkaufsschluessel::Pruefung p;
            kasse::Buchungsergebnis e;
        };
        std::future<Total> total = std::async(std::launch::async, [&] {
            Total t;
            t.p = schluessel.pruefen(geaendert, true);
            if (t.p.lage == Lage::buchen) {
                geaendert.schluessel = schluessel.schluessel();
                geaendert.aufgegeben = schluessel.aufgegeben();
                t.e = kasse::verkauf_buchen(geaendert);
                schluessel.gesendet(geaendert, t.e);
            }
            ado::pool::releaseIdle();
            return t;
        });
        GehaltenerCommit::warten_bis_einer_wartet();
        netz.loslassen();
        const Total t = total.get();

        const qint64 rechnung =
            TestFixture::zahl(QStringLiteral("SELECT MAX(Rechnung_Nr) FROM Rechnung"));
        if (wartend) {
            EXPECT_EQ(t.p.lage, Lage::gespeichert);
            EXPECT_EQ(t.p.beleg.rechnung_nr, rechnung);
        } else {
            EXPECT_EQ(t.p.lage, Lage::buchen);
            EXPECT_TRUE(t.e.gebucht) << t.e.meldung.toStdString();
            EXPECT_TRUE(t.e.schon_gebucht);
            EXPECT_TRUE(t.e.vor_der_aenderung);
            EXPECT_EQ(t.e.rechnung_nr, rechnung);
        }
        EXPECT_FALSE(schluessel.offen());
        // The old sale alone: three lines, 2 Cola and 1 Heft off stock, and in cash its net
        // 2 × 3,00 + 7,50 - 1,00 = 12,50 with 19 % VAT, 14,875, in cents.
        EXPECT_EQ(stand(), std::tuple(rechnungen + 1, zeilen + 3, cola - 2, heft - 1, bar + 1488));
        this->bestand_gleich_protokoll();
    }
}

// Before the payment is entered only the sale counts; a payment changed after the lost answer
// is a change like a line.
TEST(KasseSchluessel, ZahlungZaehltErstMitDerZahlung)
{
    int gesucht = 0;
    kasse::Verkaufsschluessel s([&gesucht](const QString &) {
        ++gesucht;
        return std::optional<Public::Buchungsbeleg>();
    });
    kasse::Buchung b;
    b.werte = {posten::Zeile()};
    b.zeilen = {kasse::Zeile()};
    ASSERT_EQ(s.pruefen(b, true).lage, kasse::Verkaufsschluessel::Lage::buchen);
    const QString erster = s.schluessel();
    kasse::Buchungsergebnis unbekannt;
    unbekannt.ausgang_unbekannt = true;
    s.gesendet(b, unbekannt);
    kasse::Buchung anders = b;
    anders.zahlung.art = QStringLiteral("EC");
    // Another moment is no change.
    anders.datum = QDate(2026, 12, 18);
    EXPECT_EQ(s.pruefen(anders, false).lage, kasse::Verkaufsschluessel::Lage::buchen);
    EXPECT_EQ(std::pair(gesucht, s.schluessel()), std::pair(0, erster));
    EXPECT_TRUE(s.offen());
    const auto p = s.pruefen(anders, true);
    EXPECT_EQ(p.lage, kasse::Verkaufsschluessel::Lage::buchen);
    EXPECT_TRUE(p.nicht_gespeichert);
    EXPECT_EQ(gesucht, 1);
    EXPECT_NE(s.schluessel(), erster);
    // A sale booked or refused leaves nothing open; a new sale starts without a key.
    s.gesendet(anders, kasse::Buchungsergebnis());
    EXPECT_FALSE(s.offen());
    s.neu();
    EXPECT_TRUE(s.schluessel().isEmpty());
}

} // namespace

// Amounts as the cashier types them into the payment window; nothing typed is read as 0.
TEST(KasseBetrag, LiestDeutscheUndGespeicherteSchreibweise)
{
    const struct
    {
        const char *text;
        std::optional<double> wert;
    } faelle[] = {{"1.234,56", 1234.56},  {"12,5", 12.5},          {"12.50", 12.5},
                  {" 20 ", 20},           {"", std::nullopt},      {"-2,50", -2.5},
                  {"abc", std::nullopt},  {"12,5x", std::nullopt}, {"zwanzig", std::nullopt},
                  {"1,2,3", std::nullopt}};
    for (const auto &f : faelle) {
        const auto c = kasse::betrag_lesen(QString::fromUtf8(f.text));
        ASSERT_EQ(c.has_value(), f.wert.has_value()) << f.text;
        if (c) {
            EXPECT_DOUBLE_EQ(c->toDouble(), *f.wert) << f.text;
        }
    }
}
