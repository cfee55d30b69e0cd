#include "main/articles/lagerbestand.h"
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

// A bundle part's quantity per bundle is exact, on the sale's booking and line by line: per
// bundle and bundles sold as stored and typed ("0,1", "1,2345"), the part's stock down by their
// product rounded half away from zero to four places. The expected stock is worked out here in
// ten-thousandths.
TYPED_TEST(Verkaufsabgaenge, BuendelteilGenauJeBuendel)
{
    struct Fall
    {
        qint64 je_buendel; // ten-thousandths
        qint64 verkauft; // ten-thousandths
    };
    const Fall faelle[] = {
        {1000, 70000}, // 0,1 × 7
        {3000, 30000}, // 0,3 × 3
        {3000, 12345}, // 0,3 × 1,2345 = 0,37035
        {1, 5000}, // 0,0001 × 0,5: half a ten-thousandth
        {25000, -15000}, // 2,5 × -1,5: a return
        {12345678912, 30000}, // 1234567,8912 × 3
        {7, 33333}, // 0,0007 × 3,3333 = 0,00233331
    };
    const qint64 start = 5000000LL * 10000;
    const auto erwartet = [&](const Fall &f) {
        const __int128 p = __int128(f.je_buendel) * f.verkauft;
        const __int128 betrag = p < 0 ? -p : p;
        const qint64 gerundet = static_cast<qint64>((betrag + 5000) / 10000);
        return start - (p < 0 ? -gerundet : gerundet);
    };
    const auto gespeichert = [&](qint32 id) {
        return text::Currency::fromVariant(
                   this->wert(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = ?"), {id}))
            .value()
            .tenThousandths();
    };
    for (const Fall &f : faelle) {
        const auto je = text::Currency::fromTenThousandths(f.je_buendel);
        const auto verkauft = text::Currency::fromTenThousandths(f.verkauft);
        const qint32 teil_verkauf = this->artikel_anlegen(5000000);
        const qint32 teil_zeile = this->artikel_anlegen(5000000);
        const qint32 buendel_verkauf = this->artikel_anlegen(0);
        const qint32 buendel_zeile = this->artikel_anlegen(0);
        this->zeile_einfuegen(QStringLiteral("Artikel_Bundle_ZUORDNUNGEN"),
                              {QStringLiteral("ARTIKEL_ID"), QStringLiteral("ZUSATZ_ARTIKEL"),
                               QStringLiteral("Menge")},
                              {buendel_verkauf, teil_verkauf, je.toVariant()});
        this->zeile_einfuegen(QStringLiteral("Artikel_Bundle_ZUORDNUNGEN"),
                              {QStringLiteral("ARTIKEL_ID"), QStringLiteral("ZUSATZ_ARTIKEL"),
                               QStringLiteral("Menge")},
                              {buendel_zeile, teil_zeile, je.toVariant()});

        this->buchen({{buendel_verkauf, QString(), verkauft, QStringLiteral("Kasse_Verkauf"),
                       QStringLiteral("Kasse_Verkauf_Bundle")}});
        {
            const auto transaktion = Public::transaktion_beginnen();
            ado::Connection v;
            Public::verbindung_oeffnen(v);
            buendelteile_abbuchen(v, buendel_zeile, verkauft,
                                  QStringLiteral("Kasse_Verkauf_Bundle"));
            v.Close();
            transaktion->Commit();
        }
        EXPECT_EQ(gespeichert(teil_verkauf), erwartet(f)) << f.je_buendel << " " << f.verkauft;
        EXPECT_EQ(gespeichert(teil_zeile), erwartet(f)) << f.je_buendel << " " << f.verkauft;
    }
}

// The stored quantity per bundle as a booking reads it: a number exactly, empty as 1, a text of
// an earlier file with "," or "."; anything else is refused with the bundle and the part named,
// never booked as 0.
TEST(Buendelmenge, GespeichertGenauLeerEinsSonstFehler)
{
    const struct
    {
        QVariant gespeichert;
        qint64 erwartet; // ten-thousandths
    } faelle[] = {
        {QVariant(), 10000},
        {QVariant(QString()), 10000},
        {QVariant(QStringLiteral("  ")), 10000},
        {QVariant(0.1), 1000},
        {QVariant(0.3), 3000},
        {QVariant(1234567.8912), 12345678912},
        {QVariant(qint64(3)), 30000},
        {QVariant(QStringLiteral("0,5")), 5000},
        {QVariant(QStringLiteral("0.0007")), 7},
        {text::Currency::fromTenThousandths(25000).toVariant(), 25000},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(buendel_je_menge(f.gespeichert, 12, 34).tenThousandths(), f.erwartet)
            << f.gespeichert.toString().toStdString();

    try {
        buendel_je_menge(QStringLiteral("zwei"), 12, 34);
        ADD_FAILURE() << "no error";
    } catch (const ado::Error &fehler) {
        EXPECT_EQ(fehler.description,
                  QStringLiteral("Die Menge je Bündel des Artikels 34 im Bündel 12 ist keine "
                                 "Zahl: \"zwei\". Bitte korrigieren Sie sie in der "
                                 "Artikelverwaltung."));
    }
}

// A quantity per bundle an earlier file keeps as a text with a decimal comma books by its
// value on both paths, not by 0. Only the embedded kind can hold a text in that column.
TYPED_TEST(Verkaufsabgaenge, BuendelteilMengeAlsTextMitKomma)
{
    if constexpr (TypeParam::brauchtServer)
        GTEST_SKIP() << "a DECIMAL column of MariaDB holds no text";
    const qint32 teil_verkauf = this->artikel_anlegen(10);
    const qint32 teil_zeile = this->artikel_anlegen(10);
    const qint32 buendel_verkauf = this->artikel_anlegen(0);
    const qint32 buendel_zeile = this->artikel_anlegen(0);
    for (const auto &[buendel, teil] :
         {std::pair(buendel_verkauf, teil_verkauf), std::pair(buendel_zeile, teil_zeile)})
        this->ausfuehren(QStringLiteral("INSERT INTO Artikel_Bundle_ZUORDNUNGEN (ARTIKEL_ID, "
                                        "ZUSATZ_ARTIKEL, Menge) VALUES (%1, %2, '0,5')")
                             .arg(buendel)
                             .arg(teil));
    this->buchen({this->abgang(buendel_verkauf, QString(), 3)});
    {
        const auto transaktion = Public::transaktion_beginnen();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        buendelteile_abbuchen(v, buendel_zeile, menge(3), QStringLiteral("Kasse_Verkauf_Bundle"));
        v.Close();
        transaktion->Commit();
    }
    EXPECT_DOUBLE_EQ(this->bestand(teil_verkauf), 10 - 3 * 0.5);
    EXPECT_DOUBLE_EQ(this->bestand(teil_zeile), 10 - 3 * 0.5);
}
