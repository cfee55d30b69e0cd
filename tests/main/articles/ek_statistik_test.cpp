#include "main/articles/ek_statistik.h"
#include "main/core/datenbank.h"
#include "main/core/fehlerprotokoll.h"
#include "main/schema/pruef_module_2.h"
#include "tests/main/articles/druckhilfen.h"
#include "tests/main/articles/warnungen.h"
#include "tests/main/core/datenbank_arten.h"

#include <QDateTime>
#include <QFile>

using namespace artikel;

namespace artikel {
void PrintTo(const Ek_Werte &w, std::ostream *os)
{
    *os << "{durchschnitt \"" << w.durchschnitt.toStdString() << "\", summe \""
        << w.summe.toStdString() << "\"}";
}
} // namespace artikel

namespace {

const QDate stichtag(2024, 3, 10);

template<typename Art> class EkStatistik : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        QVector<schema::Tabelle> tabellen;
        for (const schema::Tabelle &t : pruef_DB_Artikel_Lager::tabellen())
            if (t.name == QLatin1String("Wareneingaenge"))
                tabellen << t;
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));

        // Art_ID, EK_Netto, WE_Menge, timestamp1.
        const QVariantList eingaenge[] = {
            {7, 5.0, 10, QDateTime(stichtag, QTime(9, 0))}, // today
            {7, 8.0, 1, QDateTime(stichtag.addDays(-30), QTime(0, 0))}, // first day of 30
            {7, 6.0, 2, QDateTime(stichtag.addDays(-31), QTime(23, 59, 59))}, // just before
            {7, 4.5, 4, QDateTime(stichtag.addDays(-365), QTime(0, 0))}, // first day of 365
            {7, 9.99, 3, QDateTime(stichtag.addDays(-366), QTime(23, 0))}, // before every period
            {7, QVariant(), 5, QDateTime(stichtag, QTime(8, 0))}, // no price: says nothing
            {8, 1.0, 100, QDateTime(stichtag, QTime(9, 0))}, // another article
            {10, 5.0, 2, QDateTime(stichtag, QTime(9, 0))}, // received and sent back
            {10, 5.0, -2, QDateTime(stichtag, QTime(10, 0))},
            {11, 0.125, 1, QDateTime(stichtag, QTime(9, 0))}, // half cents
            {11, 0.125, 1, QDateTime(stichtag, QTime(9, 0))},
            {12, 0.135, 1, QDateTime(stichtag, QTime(9, 0))},
        };
        for (const QVariantList &e : eingaenge) {
            const QString fehler = Public::Datenbank_schreiben(
                QStringLiteral("INSERT INTO Wareneingaenge (Art_ID, EK_Netto, WE_Menge, "
                               "timestamp1) VALUES (?, ?, ?, ?)"),
                e);
            ASSERT_TRUE(fehler.isEmpty()) << fehler.toStdString();
        }
    }
};

TYPED_TEST_SUITE(EkStatistik, Datenbankarten, Artname);

TYPED_TEST(EkStatistik, GewichteteDurchschnitteUndSummenJeZeitraum)
{
    // Own period: the two days 31 and 30 days ago, the end date included.
    const Ek_Statistik st =
        ek_statistik_laden(QStringLiteral("7"), QStringLiteral("4.80"), stichtag.addDays(-31),
                           stichtag.addDays(-30), stichtag);
    EXPECT_EQ(st.lbl_EK_Durchschnitt, QStringLiteral("4.80"));
    // 30 days: 10 x 5.00 today + 1 x 8.00 = 58.00 for 11 units.
    EXPECT_EQ(st.tage_30, (Ek_Werte {"5.27", "58.00"}));
    // 90 and 180 days: + 2 x 6.00 = 70.00 for 13 units.
    EXPECT_EQ(st.tage_90, (Ek_Werte {"5.38", "70.00"}));
    EXPECT_EQ(st.tage_180, (Ek_Werte {"5.38", "70.00"}));
    // 365 days: + 4 x 4.50 = 88.00 for 17 units.
    EXPECT_EQ(st.tage_365, (Ek_Werte {"5.18", "88.00"}));
    // Since the first receipt: + 3 x 9.99 = 117.97 for 20 units.
    EXPECT_EQ(st.seit_beginn, (Ek_Werte {"5.90", "117.97"}));
    // 2 x 6.00 late on its first day + 1 x 8.00 at the start of its last = 20.00 for 3.
    EXPECT_EQ(st.von_bis, (Ek_Werte {"6.67", "20.00"}));
    EXPECT_EQ(lesbar(st.txt_neuEK),
              lesbar(QStringList({"4.80", "5.90", "5.27", "5.38", "5.38", "5.18", "6.67"})));
}

TYPED_TEST(EkStatistik, OhneEingaengeOderOhneIdBleibenDieZahlenLeer)
{
    const Ek_Statistik keine = ek_statistik_laden(QStringLiteral("9"), QStringLiteral("3.00"),
                                                  stichtag.addDays(-30), stichtag, stichtag);
    EXPECT_EQ(keine.fehler, QString());
    for (const Ek_Werte &w : {keine.seit_beginn, keine.tage_30, keine.tage_90, keine.tage_180,
                              keine.tage_365, keine.von_bis})
        EXPECT_EQ(w, Ek_Werte {});
    EXPECT_EQ(lesbar(keine.txt_neuEK), lesbar(QStringList({"3.00", "", "", "", "", "", ""})));

    // A new article: only the current EK, nothing asked of the database.
    const Ek_Statistik neu =
        ek_statistik_laden(QString(), QStringLiteral("0.00"), stichtag, stichtag, stichtag);
    EXPECT_EQ(neu.lbl_EK_Durchschnitt, QStringLiteral("0.00"));
    EXPECT_EQ(neu.seit_beginn, Ek_Werte {});
    EXPECT_EQ(lesbar(neu.txt_neuEK), lesbar(QStringList {"0.00"}));

    // An own period ending before it starts, or without a date, has no receipts.
    const Ek_Statistik verkehrt = ek_statistik_laden(QStringLiteral("7"), QString(), stichtag,
                                                     stichtag.addDays(-1), stichtag);
    EXPECT_EQ(verkehrt.von_bis, Ek_Werte {});
    EXPECT_EQ(
        ek_statistik_laden(QStringLiteral("7"), QString(), QDate(), stichtag, stichtag).von_bis,
        Ek_Werte {});
}

// A failing query is told, not shown as an article without goods receipts: the figures are
// empty, the reason is set, and no empty average is offered as the new EK.
TYPED_TEST(EkStatistik, FehlschlagendeAbfrageWirdProtokolliertUndGemeldet)
{
    this->ausfuehren(QStringLiteral("DROP TABLE Wareneingaenge"));
    Warnungen warnungen;
    const Ek_Statistik st = ek_statistik_laden(QStringLiteral("7"), QStringLiteral("4.80"),
                                               stichtag, stichtag, stichtag);
    EXPECT_EQ(st.fehler, ek_lesefehler_text);
    EXPECT_EQ(st.seit_beginn, Ek_Werte {});
    EXPECT_EQ(st.von_bis, Ek_Werte {});
    EXPECT_EQ(lesbar(st.txt_neuEK), lesbar(QStringList({"4.80"})));
    ASSERT_EQ(Warnungen::zeilen().size(), 1);
    EXPECT_TRUE(Warnungen::zeilen().at(0).startsWith("ek_statistik_laden: Artikel 7 - "));
    QFile protokoll(Public::fehlerprotokoll_pfad());
    ASSERT_TRUE(protokoll.open(QIODevice::ReadOnly));
    EXPECT_TRUE(protokoll.readAll().contains("[ek_statistik_laden]"));
}

TYPED_TEST(EkStatistik, MengeNullTeiltNichtUndHalbeCentRundenZurGeradenZiffer)
{
    // Received and sent back: a total of 0.00, no average.
    const Ek_Statistik null =
        ek_statistik_laden(QStringLiteral("10"), QString(), stichtag, stichtag, stichtag);
    EXPECT_EQ(null.seit_beginn, (Ek_Werte {"", "0.00"}));
    EXPECT_EQ(null.von_bis, (Ek_Werte {"", "0.00"}));
    // Exact sums, one rounding to cents, a half to the even digit: 0.25 / 2 = 0.125 shows
    // 0.12, 0.135 shows 0.14.
    const Ek_Statistik halb =
        ek_statistik_laden(QStringLiteral("11"), QString(), stichtag, stichtag, stichtag);
    EXPECT_EQ(halb.tage_30, (Ek_Werte {"0.12", "0.25"}));
    const Ek_Statistik ungerade =
        ek_statistik_laden(QStringLiteral("12"), QString(), stichtag, stichtag, stichtag);
    EXPECT_EQ(ungerade.tage_30, (Ek_Werte {"0.14", "0.14"}));
}

} // namespace
