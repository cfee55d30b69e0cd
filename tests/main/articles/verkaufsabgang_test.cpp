#include "main/articles/verkaufsabgang.h"
#include "tests/main/articles/lagerdaten.h"

#include <QHash>
#include <functional>

using namespace artikel;

namespace {

text::Currency menge(double m)
{
    return text::Currency::fromDouble(m).value();
}

} // namespace

template<typename Art> class Verkaufsabgaenge : public Lagerdaten<Art>
{
protected:
    void daten_anlegen() override
    {
        Lagerdaten<Art>::daten_anlegen();
        if (this->HasFatalFailure())
            return;
        pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
    }

    // Books the lines in one transaction as a sale does: its articles read first, then locked
    // with their stock; `dazwischen` runs between the two (another workstation's change). The
    // articles that were gone.
    static QSet<qint32> buchen(const QVector<Verkaufsabgang> &abgaenge,
                               const std::function<void()> &dazwischen = {})
    {
        const auto transaktion = Public::transaktion_beginnen();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        QVector<qint32> ids;
        for (const Verkaufsabgang &a : abgaenge)
            ids << a.artikel_id;
        Verkaufsartikel artikel = verkaufsartikel_lesen(v, ids);
        if (dazwischen)
            dazwischen();
        verkaufsartikel_sperren(v, artikel, true);
        const QSet<qint32> fehlend = verkaeufe_abbuchen(v, artikel, abgaenge);
        v.Close();
        transaktion->Commit();
        return fehlend;
    }

    static Verkaufsabgang abgang(qint32 id, const QString &lager, double m, int nr = 7)
    {
        return {id, lager, menge(m), QStringLiteral("Kasse_Verkauf ReNr. %1").arg(nr),
                QStringLiteral("Kasse_Verkauf_Bundle ReNr. %1").arg(nr)};
    }

    // The log row of a line of `m` off a stock `alt` (the store's from `lager_alt` to
    // `lager_neu`), as protokoll() shows it.
    static QString protokollzeile(qint32 id, double alt, double m, const QString &lager,
                                  double lager_alt, double lager_neu)
    {
        return QStringLiteral("%1: %2 %3 %4 | %5 %6 %7 | Kasse_Verkauf ReNr. 7 | ")
            .arg(id)
            .arg(alt)
            .arg(-m)
            .arg(alt - m)
            .arg(lager)
            .arg(lager_alt)
            .arg(lager_neu);
    }

    static void hauptlager(qint32 id, const QString &lager)
    {
        ArtTestdatenbank<Art>::ausfuehren(
            QStringLiteral("UPDATE Artikel SET Hauptlager = '%1' WHERE ID = %2")
                .arg(lager)
                .arg(id));
    }
};
TYPED_TEST_SUITE(Verkaufsabgaenge, Datenbankarten, Artname);

// Every line in its order with the stock it meets: two lines of one article and store, a store
// the article has no row for yet, an article without store rows, a line without a store (its
// main store, else its first store by name), a return, and an empty stock counted as 0. The
// expected stock is the starting stock less what the lines took; each log row carries the stock
// before and after its own line.
TYPED_TEST(Verkaufsabgaenge, JedeZeileMitDemBestandVorIhr)
{
    const QString l1 = QStringLiteral("Lager 1");
    const QString l2 = QStringLiteral("Lager 2");
    const qint32 zwei = this->artikel_anlegen(10, {{l1, 6}});
    const qint32 ohne = this->artikel_anlegen(4);
    const qint32 haupt = this->artikel_anlegen(9, {{l1, 4}, {l2, 5}});
    this->hauptlager(haupt, l2);
    const qint32 erstes = this->artikel_anlegen(3, {{l2, 1}, {l1, 2}});
    const qint32 leer = this->artikel_anlegen(0, {{l1, 0}});
    this->ausfuehren(QStringLiteral("UPDATE Artikel SET Bestand = NULL WHERE ID = %1").arg(leer));
    this->ausfuehren(
        QStringLiteral("UPDATE Artikel_Lager SET Bestand_Lager = NULL WHERE Artikel_ID = %1")
            .arg(leer));

    const QSet<qint32> fehlend = this->buchen({
        this->abgang(zwei, l1, 2),
        this->abgang(zwei, QStringLiteral(" lager 1 "), 3), // as the database compares it
        this->abgang(zwei, l2, 1.5),
        this->abgang(ohne, l1, 1),
        this->abgang(haupt, QString(), 2),
        this->abgang(erstes, QString(), 1),
        this->abgang(leer, l1, -0.25),
    });
    EXPECT_TRUE(fehlend.isEmpty());

    EXPECT_DOUBLE_EQ(this->bestand(zwei), 10 - 2 - 3 - 1.5);
    EXPECT_DOUBLE_EQ(this->lagerbestand(zwei, l1), 6 - 2 - 3);
    EXPECT_DOUBLE_EQ(this->lagerbestand(zwei, l2), -1.5);
    EXPECT_DOUBLE_EQ(this->bestand(ohne), 4 - 1);
    EXPECT_DOUBLE_EQ(this->bestand(haupt), 9 - 2);
    EXPECT_DOUBLE_EQ(this->lagerbestand(haupt, l2), 5 - 2);
    EXPECT_DOUBLE_EQ(this->lagerbestand(haupt, l1), 4);
    EXPECT_DOUBLE_EQ(this->bestand(erstes), 3 - 1);
    EXPECT_DOUBLE_EQ(this->lagerbestand(erstes, l1), 2 - 1);
    EXPECT_DOUBLE_EQ(this->lagerbestand(erstes, l2), 1);
    EXPECT_DOUBLE_EQ(this->bestand(leer), 0.25);
    EXPECT_DOUBLE_EQ(this->lagerbestand(leer, l1), 0.25);

    const auto zeile = &Verkaufsabgaenge<TypeParam>::protokollzeile;
    EXPECT_EQ(this->protokoll(),
              QStringList({zeile(zwei, 10, 2, l1, 6, 6 - 2),
                           // the log keeps the store as the line names it
                           zeile(zwei, 10 - 2, 3, QStringLiteral("lager 1"), 6 - 2, 6 - 2 - 3),
                           zeile(zwei, 10 - 2 - 3, 1.5, l2, 0, -1.5), zeile(ohne, 4, 1, {}, 0, 0),
                           zeile(haupt, 9, 2, l2, 5, 5 - 2), zeile(erstes, 3, 1, l1, 2, 2 - 1),
                           zeile(leer, 0, -0.25, l1, 0, 0.25)}));
}

// A bundle's parts right after its line, each from its main store by its quantity per bundle
// (empty: 1); two store rows of one store both move and the total with both; a part that is also
// a line of the sale meets the stock the earlier lines left; a deleted article is reported and
// books nothing.
TYPED_TEST(Verkaufsabgaenge, BuendelDoppelteZeilenUndGeloeschteArtikel)
{
    const QString l1 = QStringLiteral("Lager 1");
    const qint32 teil = this->artikel_anlegen(20, {{l1, 20}});
    this->hauptlager(teil, l1);
    const qint32 doppelt = this->artikel_anlegen(8, {{l1, 4}, {l1, 4}});
    this->hauptlager(doppelt, l1);
    const qint32 buendel = this->artikel_anlegen(5);
    const qint32 weg = this->artikel_anlegen(1);
    this->ausfuehren(QStringLiteral("DELETE FROM Artikel WHERE ID = %1").arg(weg));
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Bundle_ZUORDNUNGEN (ARTIKEL_ID, "
                                    "ZUSATZ_ARTIKEL, Menge) VALUES (%1, %2, 3)")
                         .arg(buendel)
                         .arg(teil));
    this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Bundle_ZUORDNUNGEN (ARTIKEL_ID, "
                                    "ZUSATZ_ARTIKEL, Menge) VALUES (%1, %2, NULL)")
                         .arg(buendel)
                         .arg(doppelt));

    const QSet<qint32> fehlend = this->buchen({
        this->abgang(teil, l1, 1),
        this->abgang(buendel, QString(), 2),
        this->abgang(weg, l1, 1),
        this->abgang(doppelt, l1, 1),
    });
    EXPECT_EQ(fehlend, QSet<qint32>({weg}));

    EXPECT_DOUBLE_EQ(this->bestand(teil), 20 - 1 - 2 * 3);
    EXPECT_DOUBLE_EQ(this->lagerbestand(teil, l1), 20 - 1 - 2 * 3);
    EXPECT_DOUBLE_EQ(this->bestand(buendel), 5 - 2);
    // Two rows of one store: each moves by the quantity, the total by both.
    EXPECT_DOUBLE_EQ(this->bestand(doppelt), 8 - 2 * 2 - 2 * 1);
    EXPECT_EQ(this->wert(QStringLiteral("SELECT SUM(Bestand_Lager) FROM Artikel_Lager WHERE "
                                        "Artikel_ID = ?"),
                         {doppelt})
                  .toDouble(),
              8 - 2 * 2 - 2 * 1);
    const QStringList protokoll = this->protokoll();
    ASSERT_EQ(protokoll.size(), 5);
    EXPECT_TRUE(protokoll.at(1).startsWith(QStringLiteral("%1: 5 -2 3 |").arg(buendel)));
    EXPECT_EQ(
        protokoll.at(2),
        QStringLiteral("%1: 19 -6 13 | Lager 1 19 13 | Kasse_Verkauf_Bundle ReNr. 7 | ").arg(teil));
    EXPECT_EQ(
        protokoll.at(3),
        QStringLiteral("%1: 8 -2 4 | Lager 1 4 2 | Kasse_Verkauf_Bundle ReNr. 7 | ").arg(doppelt));
    EXPECT_EQ(protokoll.at(4),
              QStringLiteral("%1: 4 -1 2 | Lager 1 2 1 | Kasse_Verkauf ReNr. 7 | ").arg(doppelt));
}

// What changes between the sale's first read of its articles and their lock: the stock and the
// store rows are those at the lock (another till's sale in between is kept), a store row made
// meanwhile is booked and not made twice, an article deleted meanwhile is reported and books
// nothing.
TYPED_TEST(Verkaufsabgaenge, BestandGiltWieErBeiDerSperreSteht)
{
    const QString l1 = QStringLiteral("Lager 1");
    const QString l2 = QStringLiteral("Lager 2");
    const qint32 verkauft = this->artikel_anlegen(10, {{l1, 10}});
    const qint32 neues_lager = this->artikel_anlegen(5, {{l1, 5}});
    const qint32 geloescht = this->artikel_anlegen(3, {{l1, 3}});
    const QSet<qint32> fehlend = this->buchen(
        {this->abgang(verkauft, l1, 2), this->abgang(neues_lager, l2, 1),
         this->abgang(geloescht, l1, 1)},
        [&] {
            this->ausfuehren(
                QStringLiteral("UPDATE Artikel SET Bestand = Bestand - 4 WHERE ID = %1")
                    .arg(verkauft));
            this->ausfuehren(QStringLiteral("UPDATE Artikel_Lager SET Bestand_Lager = "
                                            "Bestand_Lager - 4 WHERE Artikel_ID = %1")
                                 .arg(verkauft));
            this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Lager (Lager, Artikel_ID, "
                                            "Bestand_Lager, Mindest_Bestand_Lager) VALUES "
                                            "('Lager 2', %1, 7, 0)")
                                 .arg(neues_lager));
            this->ausfuehren(
                QStringLiteral("DELETE FROM Artikel_Lager WHERE Artikel_ID = %1").arg(geloescht));
            this->ausfuehren(QStringLiteral("DELETE FROM Artikel WHERE ID = %1").arg(geloescht));
        });
    EXPECT_EQ(fehlend, QSet<qint32>({geloescht}));
    EXPECT_DOUBLE_EQ(this->bestand(verkauft), 10 - 4 - 2);
    EXPECT_DOUBLE_EQ(this->lagerbestand(verkauft, l1), 10 - 4 - 2);
    EXPECT_DOUBLE_EQ(this->bestand(neues_lager), 5 - 1);
    EXPECT_DOUBLE_EQ(this->lagerbestand(neues_lager, l2), 7 - 1);
    EXPECT_EQ(this->wert(QStringLiteral("SELECT COUNT(*) FROM Artikel_Lager WHERE Artikel_ID = ?"),
                         {neues_lager})
                  .toInt(),
              2);
    EXPECT_EQ(this->wert(QStringLiteral("SELECT COUNT(*) FROM Artikel_Lager WHERE Artikel_ID = ?"),
                         {geloescht})
                  .toInt(),
              0);
    EXPECT_EQ(this->protokoll(),
              QStringList({this->protokollzeile(verkauft, 10 - 4, 2, l1, 10 - 4, 10 - 4 - 2),
                           this->protokollzeile(neues_lager, 5, 1, l2, 7, 7 - 1)}));
}

// The statements of a sale do not grow with its lines: 3 lines and 450 (more articles than one
// statement takes) send as many, and every line is booked.
TYPED_TEST(Verkaufsabgaenge, AnweisungenJeVerkaufNichtJeZeile)
{
    const QString l1 = QStringLiteral("Lager 1");
    QVector<qint32> ids;
    for (int i = 0; i < 450; ++i)
        ids << this->artikel_anlegen(100, {{l1, 100}});
    const auto anweisungen = [&](qsizetype zeilen) {
        QVector<Verkaufsabgang> abgaenge;
        for (qsizetype i = 0; i < zeilen; ++i)
            abgaenge << this->abgang(ids.at(i), l1, 1);
        int n = 0;
        ado::setExecuteProbe([&](const QString &) { ++n; });
        this->buchen(abgaenge);
        ado::setExecuteProbe({});
        return n;
    };
    const int drei = anweisungen(3);
    const int viele = anweisungen(450);
    // 200 articles a statement: the two reads (before the lock and with it) and the two writes
    // go in three portions each, the log in three of 200 rows (2000 bound values, 10 a row).
    EXPECT_EQ(viele, drei + 4 * 2 + 2);
    for (int i = 0; i < 450; ++i) {
        const double erwartet = 100 - (i < 3 ? 2 : 1);
        ASSERT_DOUBLE_EQ(this->bestand(ids.at(i)), erwartet) << i;
        ASSERT_DOUBLE_EQ(this->lagerbestand(ids.at(i), l1), erwartet) << i;
    }
    EXPECT_EQ(this->protokoll().size(), 453);
}
