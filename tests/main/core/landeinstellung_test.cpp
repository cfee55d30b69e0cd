#include "main/core/einstellungen.h"
#include "main/core/landeinstellung.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/ini/ini.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/mehrprozess.h"
#include "tests/main/core/zwei_arbeitsplaetze.h"

#include <QFile>
#include <QMultiMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace landeinstellung_test {

using Public::Landeinstellung;

void ini(const char *schluessel, const QString &wert)
{
    Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                 QString::fromUtf8(schluessel), wert);
}

// Country and currency of a company on both kinds of database, seen from two workstations.
template<typename Art> class Landeinstellungen : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        this->anlegen(QStringLiteral(
            "CREATE TABLE configs (ID AUTOINCREMENT, Kategorie Text(100), Objekt Text(100), "
            "Objekt_Eigenschaft Text(100), Wert Text(200), Value_Wert Integer, Arbeitsplatz "
            "Text(50), Mandant_ID Integer)"));
    }
    static int zeilen()
    {
        return Public::Datenbank_Abfrage(
                   QStringLiteral("SELECT COUNT(*) FROM configs WHERE Objekt = 'Land'"))
            .toInt();
    }
    ZweiArbeitsplaetze plaetze;
};
TYPED_TEST_SUITE(Landeinstellungen, Datenbankarten, Artname);

// The first workstation's older config.ini hands its country and currency over once; the second
// workstation, whose config.ini says otherwise, goes by them and writes nothing back; what the
// second stores, the first reads.
TYPED_TEST(Landeinstellungen, ZweiArbeitsplaetzeEinLand)
{
    this->plaetze.am(1);
    ini("Combo_Land", QStringLiteral("Österreich"));
    ini("txt_währung_name", QStringLiteral("Euro"));
    ini("txt_währung_Kurzname", QStringLiteral("€"));
    const Landeinstellung oesterreich {QStringLiteral("Österreich"), QStringLiteral("Euro"),
                                       QStringLiteral("€")};
    EXPECT_EQ(Public::landeinstellung_lesen(), oesterreich);
    EXPECT_EQ(this->zeilen(), 3);

    this->plaetze.am(2);
    ini("Combo_Land", QStringLiteral("Deutschland"));
    ini("txt_währung_name", QStringLiteral("Mark"));
    EXPECT_EQ(Public::landeinstellung_lesen(), oesterreich);
    Public::programmeinstellungen_laden();
    EXPECT_EQ(Public::Programm_Land, QStringLiteral("Österreich"));
    EXPECT_EQ(Public::Waehrung_Name, QStringLiteral("Euro"));
    EXPECT_EQ(Public::Waehrung_Kurzname, QStringLiteral("€"));
    EXPECT_EQ(this->zeilen(), 3);

    const Landeinstellung schweiz {QStringLiteral("Schweiz"), QStringLiteral("CHF"),
                                   QStringLiteral("Fr")};
    ASSERT_TRUE(Public::landeinstellung_speichern(schweiz));
    this->plaetze.am(1);
    EXPECT_EQ(Public::landeinstellung_lesen(), schweiz);
    Public::programmeinstellungen_laden();
    EXPECT_EQ(Public::Programm_Land, QStringLiteral("Schweiz"));
    EXPECT_EQ(this->zeilen(), 3);
    // Nothing of it went into a config.ini.
    EXPECT_EQ(Public::config_ini_lesen(QStringLiteral("Programmeinstellungen"),
                                       QStringLiteral("Combo_Land")),
              QStringLiteral("Österreich"));
}

// A value the database lacks comes from the config.ini that still holds it, also when another
// workstation handed over the rest; with none anywhere the program goes by its defaults and
// stores nothing. Another company has its own values.
TYPED_TEST(Landeinstellungen, FehlendeWerteEinzelnUebernommen)
{
    this->plaetze.am(1);
    ini("Combo_Land", QStringLiteral("Schweiz"));
    EXPECT_EQ(Public::landeinstellung_lesen(),
              (Landeinstellung {QStringLiteral("Schweiz"), QString(), QString()}));
    Public::programmeinstellungen_laden();
    EXPECT_EQ(Public::Waehrung_Name, QString());
    EXPECT_EQ(Public::Waehrung_Kurzname, QStringLiteral("€"));
    EXPECT_EQ(this->zeilen(), 1);

    this->plaetze.am(2);
    ini("Combo_Land", QStringLiteral("Deutschland"));
    ini("txt_währung_Kurzname", QStringLiteral("Fr"));
    EXPECT_EQ(Public::landeinstellung_lesen(),
              (Landeinstellung {QStringLiteral("Schweiz"), QString(), QStringLiteral("Fr")}));
    EXPECT_EQ(this->zeilen(), 2);

    Hauptfenster::AKT_MANDANT_ID = 2;
    QFile::remove(ini::configPath());
    EXPECT_EQ(Public::landeinstellung_lesen(), Landeinstellung {});
    Public::programmeinstellungen_laden();
    EXPECT_EQ(Public::Programm_Land, QStringLiteral("Deutschland"));
    EXPECT_EQ(this->zeilen(), 2);
}

// Before a company is chosen, and with a database that cannot be read, config.ini's values
// stand; nothing can be stored then.
TYPED_TEST(Landeinstellungen, OhneFirmaOderTabelleDieConfigIni)
{
    this->plaetze.am(1);
    ini("Combo_Land", QStringLiteral("Österreich"));
    const Landeinstellung ini_werte {QStringLiteral("Österreich"), QString(), QString()};
    Hauptfenster::AKT_MANDANT_ID = 0;
    EXPECT_EQ(Public::landeinstellung_lesen(), ini_werte);
    EXPECT_FALSE(Public::landeinstellung_speichern(ini_werte));
    EXPECT_EQ(this->zeilen(), 0);

    Hauptfenster::AKT_MANDANT_ID = 1;
    this->ausfuehren(QStringLiteral("DROP TABLE configs"));
    EXPECT_EQ(Public::landeinstellung_lesen(), ini_werte);
    EXPECT_FALSE(Public::landeinstellung_speichern(ini_werte));
}

// Three older workstations start together on companies whose database holds no country and no
// VAT rates yet, each with values of its own in its config.ini: every company is left with one
// row per value, all of them from one workstation, and every workstation goes by those.
TYPED_TEST(Landeinstellungen, GleichzeitigeUebernahmeEineZeileJeWert)
{
    constexpr int prozesse = 3;
    constexpr int runden = 30;
    QTemporaryDir ordner;
    const auto laeufe = arbeitsplaetze_laufen_lassen(QStringLiteral("firmenwerte"), prozesse,
                                                     runden, ordner.path());
    for (const Arbeitsplatzlauf &lauf : laeufe) {
        EXPECT_TRUE(lauf.ok) << lauf.fehler.toStdString();
        ASSERT_EQ(lauf.zahlen.size(), 2 * runden);
        EXPECT_FALSE(QFile::exists(lauf.protokollordner + QStringLiteral("/fehlerprotokoll.txt")));
    }
    for (int runde = 0; runde < runden; ++runde) {
        SCOPED_TRACE(runde);
        QMultiMap<QString, QString> zeilen;
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        for (ado::Recordset rs = v.Execute(
                 QStringLiteral("SELECT Objekt, Objekt_Eigenschaft, Wert FROM configs WHERE "
                                "Mandant_ID = ? AND Arbeitsplatz = '*'"),
                 {1000 + runde});
             !rs.Eof(); rs.MoveNext())
            zeilen.insert(rs.Fields(0).Value().toString() + u'.' + rs.Fields(1).Value().toString(),
                          rs.Fields(2).Value().toString());
        EXPECT_EQ(zeilen.size(), 6);
        // The workstation whose country was stored, and whose rates.
        const QString land = zeilen.value(QStringLiteral("Land.Combo_Land"));
        const QString p = land.mid(5);
        ASSERT_TRUE(land.startsWith(QLatin1String("Land ")) && p.toInt() >= 1
                    && p.toInt() <= prozesse)
            << land.toStdString();
        const QString m = zeilen.value(QStringLiteral("MwSt.MwSt_Satz_1"));
        ASSERT_TRUE(m.toInt() >= 1 && m.toInt() <= prozesse) << m.toStdString();
        const QMultiMap<QString, QString> erwartet = {
            {QStringLiteral("Land.Combo_Land"), land},
            {QStringLiteral("Land.txt_währung_name"), QStringLiteral("Währung ") + p},
            {QStringLiteral("Land.txt_währung_Kurzname"), QStringLiteral("W") + p},
            {QStringLiteral("MwSt.Option_MwSt_Satz_Vorgabe"), QStringLiteral("3")},
            {QStringLiteral("MwSt.MwSt_Satz_1"), m},
            {QStringLiteral("MwSt.MwSt_Satz_2"), QStringLiteral("0.5")}};
        EXPECT_EQ(zeilen, erwartet);
        for (const Arbeitsplatzlauf &lauf : laeufe) {
            EXPECT_EQ(lauf.zahlen.at(2 * runde), p.toInt());
            EXPECT_EQ(lauf.zahlen.at(2 * runde + 1), m.toInt());
        }
    }
}

} // namespace landeinstellung_test
