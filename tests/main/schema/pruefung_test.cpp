// The rule from Access type words to MySQL's, the failure paths of a module run and the
// database-open failure dialog of the employee module.

#include "main/schema/pruef_module.h"
#include "tests/main/schema/schema_fixture.h"
#include "tests/support/testenv.h"

#include <QDir>

TEST(MysqlTyp, EineRegelFuerAlleTabellen)
{
    const QList<QPair<QString, QString>> faelle = {
        {"Text(30)", "VARCHAR(64)"},
        {"Text (5)", "VARCHAR(64)"},
        {"String(100)", "VARCHAR(100)"},
        {"String(199)", "VARCHAR(199)"},
        {"Memo", "LONGTEXT"},
        {"longtext", "LONGTEXT"},
        {"CURRENCY", "DECIMAL(19,4)"},
        {"Currency", "DECIMAL(19,4)"},
        {"DECIMAL (8,2)", "DECIMAL(8,2)"},
        {"DECIMAL(12,4)", "DECIMAL(12,4)"},
        {"Integer", "INT"},
        {"Int", "INT"},
        {"Integer DEFAULT 1", "INT DEFAULT 1"},
        {"Date", "DATE"},
        {"Time", "TIME"},
        {"TIMESTAMP DEFAULT NOW", "TIMESTAMP DEFAULT CURRENT_TIMESTAMP"},
        {"TIMESTAMP  DEFAULT NOW", "TIMESTAMP DEFAULT CURRENT_TIMESTAMP"},
    };
    for (const auto &[access, mysql] : faelle)
        EXPECT_EQ(schema::mysql_typ(access), mysql) << access.toStdString();

    const schema::Spalte bild {"Bild1", "String(199)", "longtext"};
    EXPECT_EQ(schema::spaltentyp(bild, schema::Datenbankart::Access),
              QStringLiteral("String(199)"));
    EXPECT_EQ(schema::spaltentyp(bild, schema::Datenbankart::MySQL), QStringLiteral("LONGTEXT"));
    const schema::Spalte zeit {"Anmelde_Zeit", "Date", "time"};
    EXPECT_EQ(schema::spaltentyp(zeit, schema::Datenbankart::MySQL), QStringLiteral("TIME"));
}

TEST(Modullauf, GeschlosseneVerbindungZeigtDenFehlerKasten)
{
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(
        QStringLiteral("3704\nDer Vorgang ist für ein geschlossenes Objekt nicht zulässig."),
        forms::vbOK, QStringLiteral("Fehler"));
    schema::Modullauf lauf;
    lauf.oeffnen = [](ado::Connection &) {
    }; // never opened
    EXPECT_FALSE(schema::tabellen_pruefen(pruef_DB_Lieferanten::tabellen(), lauf));
    ASSERT_EQ(dialoge.shown().size(), 1u);
    EXPECT_EQ(dialoge.shown()[0].icon(), forms::vbInformation);
}

using JetSchemaTest = SchemaTest<SchemaJet>;

TEST_F(JetSchemaTest, MandantenOeffnenDieDateiAusDerConfig)
{
    // DB_PFAD_APP = 1: daten001.mdb in the program folder, whatever DB_PFAD says; otherwise
    // DB_PFAD without its trailing blanks.
    Public::DB_Pfad = QStringLiteral("/gibt/es/nicht.mdb");
    config_schreiben(QStringLiteral("DB_PFAD=/gibt/es/auch/nicht.mdb\r\nDB_PFAD_APP=1"));
    {
        forms::ScriptedDialogs keine_meldung;
        pruef_DB_Mandanten::mandanten_tabellen_pruefen();
    }
    EXPECT_EQ(schema::access_pfad_aus_config(), ordner() + QStringLiteral("/daten001.mdb"));

    const QString andere = ordner() + QStringLiteral("/andere.mdb");
    ado::jet::createDatabase(andere, QString());
    config_schreiben(QStringLiteral("DB_PFAD=") + andere + QStringLiteral("   \r\nDB_PFAD_APP=2"));
    {
        forms::ScriptedDialogs keine_meldung;
        pruef_DB_Mandanten::mandanten_tabellen_pruefen();
    }
    Public::DB_Pfad = art.pfad;
    EXPECT_TRUE(katalog().tabellen.contains(QStringLiteral("mandanten")));
    Public::DB_Pfad = andere;
    EXPECT_EQ(katalog().tabellen,
              (QStringList {"geheimschluessel", "mandanten", "mandanten_mail_accounts", "pws"}));
}

// The employee module on a database that cannot be opened (a missing file, a database the
// server does not have): the opening error is passed over, the first statement meets the closed
// connection (3704), and the question names that error and where the database was looked for:
// the file config.ini names, or on MySQL the server and the database. "No", or a data-source
// window that names no database, ends the program; a working choice is checked and used.
template<typename Art> class MitarbeiterOhneDatenbank : public SchemaTest<Art>
{
protected:
    void TearDown() override
    {
        pruef_DB_Mitarbeiter::setDatenquellenWahl({});
        SchemaTest<Art>::TearDown();
    }
};
TYPED_TEST_SUITE(MitarbeiterOhneDatenbank, Arten);

TYPED_TEST(MitarbeiterOhneDatenbank, OhneNeuenSpeicherortEndetDasProgramm)
{
    struct Fall
    {
        int antwort;
        QString neuer_pfad; // written by the data-source window; "-" when it is not shown
        QString danach; // text of the box after the window, "" for none
        int danach_symbol;
    };
    const QList<Fall> faelle = {
        {forms::vbNo, "-", "", 0},
        {forms::vbYes, "",
         "Der Versuch eine neue Datenbank aus der Vorlage zu erstellen scheiterte!\n\nBitte "
         "installieren Sie das Programm erneut bzw. wenden sich an den Hersteller.",
         forms::vbCritical},
    };
    const QString fehlt = this->ordner() + QStringLiteral("/fehlt/daten001.mdb");
    this->art.unerreichbar(this->ordner());
    const QString wo = TypeParam::mysql
        ? QStringLiteral("Die Datenbank \"%1\" auf dem MySQL Server %2:%3 konnte nicht geöffnet "
                         "werden. \n\nDatenbankeinstellungen jetzt ändern?")
              .arg(Public::DB_Name, Public::DB_Server)
              .arg(Public::DB_Port)
        : QStringLiteral("Die Datenbank konnte nicht im Verzeichnis ") + fehlt
            + QStringLiteral(" geöffnet werden. \n\nDatenbank Speicherort jetzt ändern?");
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.neuer_pfad.toStdString());
        this->config_schreiben(QStringLiteral("DB_PFAD=") + fehlt);
        bool gezeigt = false;
        pruef_DB_Mitarbeiter::setDatenquellenWahl([&] {
            gezeigt = true;
            this->config_schreiben(QStringLiteral("DB_PFAD=") + fall.neuer_pfad);
        });
        testenv::ErwartetesProgrammende ende;
        {
            forms::ScriptedDialogs dialoge;
            dialoge.expectMessage(
                QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht zulässig.\n\n"
                               "Datenbankeinstellungen bitte in der datei config.ini prüfen. "
                               "(Fehlernummer: 3704)\n")
                    + wo,
                fall.antwort, QStringLiteral("Datenbank anlegen"));
            if (!fall.danach.isEmpty())
                dialoge.expectMessage(
                    fall.danach, forms::vbOK,
                    fall.danach_symbol == forms::vbCritical ? QStringLiteral("Fehler") : QString());
            pruef_DB_Mitarbeiter::mitarbeiter_tabellen_pruefen();
            ASSERT_EQ(dialoge.shown().size(), fall.danach.isEmpty() ? 1u : 2u);
            EXPECT_EQ(dialoge.shown()[0].buttonSet(), forms::vbYesNo);
            EXPECT_EQ(dialoge.shown()[0].icon(), 0);
            if (!fall.danach.isEmpty()) {
                EXPECT_EQ(dialoge.shown()[1].icon(), fall.danach_symbol);
            }
        }
        EXPECT_TRUE(ende.angefordert());
        EXPECT_EQ(gezeigt, fall.neuer_pfad != QLatin1String("-"));
    }
    EXPECT_FALSE(QDir(this->ordner() + QStringLiteral("/fehlt")).exists());
}

// After the data-source window has stored a database that works, the company and employee
// checks run on it at once and the program goes on: no second question, no restart.
TYPED_TEST(MitarbeiterOhneDatenbank, NachDerKorrekturGehtEsWeiter)
{
    // The server kind keeps no file; the window still names one in config.ini.
    const QString richtig_pfad =
        TypeParam::mysql ? this->ordner() + QStringLiteral("/daten001.mdb") : Public::DB_Pfad;
    const QString richtig_name = Public::DB_Name;
    this->config_schreiben(QStringLiteral("DB_PFAD=") + this->ordner()
                           + QStringLiteral("/fehlt/daten001.mdb"));
    this->art.unerreichbar(this->ordner());
    int gezeigt = 0;
    pruef_DB_Mitarbeiter::setDatenquellenWahl([&] {
        ++gezeigt;
        this->config_schreiben(QStringLiteral("DB_PFAD=") + richtig_pfad);
        if (!TypeParam::mysql)
            Public::DB_Pfad = richtig_pfad;
        Public::DB_Name = richtig_name;
    });
    testenv::ErwartetesProgrammende ende;
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(
        QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht "
                       "zulässig.\n\nDatenbankeinstellungen bitte in der datei "
                       "config.ini prüfen. (Fehlernummer: 3704)\n")
            + (TypeParam::mysql
                   ? QStringLiteral("Die Datenbank \"%1\" auf dem MySQL Server "
                                    "%2:%3 konnte nicht geöffnet werden. \n\n"
                                    "Datenbankeinstellungen jetzt ändern?")
                         .arg(richtig_name + QStringLiteral("_x"), Public::DB_Server)
                         .arg(Public::DB_Port)
                   : QStringLiteral("Die Datenbank konnte nicht im Verzeichnis ") + this->ordner()
                       + QStringLiteral("/fehlt/daten001.mdb geöffnet werden. "
                                        "\n\nDatenbank Speicherort jetzt "
                                        "ändern?")),
        forms::vbYes, QStringLiteral("Datenbank anlegen"));
    pruef_DB_Mitarbeiter::mitarbeiter_tabellen_pruefen();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(gezeigt, 1);
    EXPECT_FALSE(ende.angefordert());
    const QStringList tabellen = this->katalog().tabellen;
    for (const char *t : {"mandanten", "mitarbeiter"})
        EXPECT_TRUE(tabellen.contains(QString::fromLatin1(t))) << t;
}

// An opening that fails for another reason (a refused file password) shows the "Fehler" box at
// once; no question, and the program goes on.
using MitarbeiterOhneJetDatenbank = MitarbeiterOhneDatenbank<SchemaJet>;
TEST_F(MitarbeiterOhneJetDatenbank, AndererOeffnungsfehlerZeigtNurDenFehlerKasten)
{
    art.kennwort_falsch(ordner());
    config_schreiben(QStringLiteral("DB_PFAD=") + Public::DB_Pfad);
    const ado::Error oeffnungsfehler = [] {
        try {
            ado::Connection v;
            Public::verbindung_oeffnen(v);
        } catch (const ado::Error &e) {
            return e;
        }
        return ado::Error();
    }();
    ASSERT_EQ(oeffnungsfehler.number, ado::hr::WrongPassword);
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QString::number(oeffnungsfehler.number) + QStringLiteral("\n")
                              + oeffnungsfehler.description,
                          forms::vbOK, QStringLiteral("Fehler"));
    pruef_DB_Mitarbeiter::mitarbeiter_tabellen_pruefen();
}

using MariaDbSchemaTest = SchemaTest<SchemaMariaDb>;

// An older MySQL database whose text columns are of the TEXT family: the indexes are made with
// a key length instead of failing at every run.
TEST_F(MariaDbSchemaTest, IndexeAufTextspaltenEinerAltenDatenbank)
{
    ausfuehren(QStringLiteral("CREATE TABLE Artikel (ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                              "Artikel_Nr TINYTEXT, EAN TINYTEXT, SN TINYTEXT, "
                              "Artikel_Bezeichnung TEXT, Kategorie1 TEXT, Kategorie2 TEXT, "
                              "Kategorie3 TEXT, Hauptlager TINYTEXT)"));
    {
        forms::ScriptedDialogs keine_meldung;
        pruef_DB_Artikelverwaltung::artikel_tabellen_pruefen();
        pruef_DB_Artikelverwaltung::artikel_tabellen_pruefen();
    }
    EXPECT_EQ(katalog().indexe.value(QStringLiteral("artikel")).size(), 9);
}
