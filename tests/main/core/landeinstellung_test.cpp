#include "main/core/einstellungen.h"
#include "main/core/landeinstellung.h"
#include "main/core/programmwerte.h"
#include "platform/ini/ini.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/zwei_arbeitsplaetze.h"

#include <QFile>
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

} // namespace landeinstellung_test
