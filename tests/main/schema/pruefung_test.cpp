// The rule from Access type words to MySQL's, the failure paths of a module run and the
// database-open failure dialog of the employee module.

#include "main/core/fehlerprotokoll.h"
#include "main/schema/pruef_module.h"
#include "tests/main/schema/schema_fixture.h"
#include "tests/support/testenv.h"

#include <QDir>
#include <QFile>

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
    EXPECT_EQ(katalog().indexe.value(QStringLiteral("artikel")).size(), 10);
}

namespace {

QString zeilenformat(const QString &tabelle)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    ado::Recordset rs = v.Execute(QStringLiteral("SELECT ROW_FORMAT FROM information_schema.TABLES "
                                                 "WHERE TABLE_SCHEMA = DATABASE() AND "
                                                 "TABLE_NAME = ?"),
                                  {tabelle.toLower()});
    return rs.Eof() ? QString() : rs.Fields(0).Value().toString();
}

// The invoice tables as an older version made them: the same columns and indexes in the
// server's default row format.
QVector<schema::Tabelle> rechnung_wie_frueher()
{
    QVector<schema::Tabelle> t = pruef_DB_Rechnung::tabellen();
    for (schema::Tabelle &tabelle : t)
        tabelle.zeilenformat.clear();
    return t;
}

} // namespace

// The tables a Z closing marks are kept in the format that writes the mark in place: a new
// database gets it, and an older one is brought to it with its rows and the same columns and
// indexes as a new one.
TEST_F(MariaDbSchemaTest, ZaehltabellenNeuUndAktualisiertImSelbenZeilenformat)
{
    const QStringList tabellen = {QStringLiteral("Rechnung"), QStringLiteral("Bareingang")};
    {
        forms::ScriptedDialogs keine_meldung;
        pruef_DB_Rechnung::rechnung_tabelle_pruefen();
    }
    const Katalog neu = katalog();
    for (const QString &t : tabellen)
        EXPECT_EQ(zeilenformat(t), QStringLiteral("Redundant")) << t.toStdString();

    for (const QString &t : tabellen)
        ausfuehren(QStringLiteral("DROP TABLE ") + t);
    ASSERT_TRUE(schema::tabellen_pruefen(rechnung_wie_frueher()));
    for (const QString &t : tabellen)
        ASSERT_EQ(zeilenformat(t), QStringLiteral("Dynamic")) << t.toStdString();
    ausfuehren(QStringLiteral("INSERT INTO Rechnung (Rechnung_Nr, Mandant_ID, Status) VALUES (7, "
                              "1, 'ERSTELLT')"));
    ausfuehren(QStringLiteral("INSERT INTO Bareingang (Rechnung_Nr, Mandant_ID, Betrag) VALUES "
                              "(7, 1, 11.9)"));
    {
        forms::ScriptedDialogs keine_meldung;
        pruef_DB_Rechnung::rechnung_tabelle_pruefen();
    }
    for (const QString &t : tabellen)
        EXPECT_EQ(zeilenformat(t), QStringLiteral("Redundant")) << t.toStdString();
    const Katalog aktualisiert = katalog();
    for (const QString &t : tabellen) {
        const QString k = t.toLower();
        EXPECT_EQ(aktualisiert.indexe.value(k), neu.indexe.value(k)) << t.toStdString();
        QStringList spalten_neu, spalten_aktualisiert;
        for (const ado::ColumnInfo &c : neu.spalten.value(k))
            spalten_neu << c.name + QString::number(int(c.type)) + QString::number(c.definedSize);
        for (const ado::ColumnInfo &c : aktualisiert.spalten.value(k))
            spalten_aktualisiert << c.name + QString::number(int(c.type))
                    + QString::number(c.definedSize);
        EXPECT_EQ(spalten_aktualisiert, spalten_neu) << t.toStdString();
    }
    EXPECT_EQ(abfragen(QStringLiteral("SELECT Rechnung_Nr, Status FROM Rechnung")),
              (QVector<QVariantList> {{qint64(7), QStringLiteral("ERSTELLT")}}));
    EXPECT_EQ(abfragen(QStringLiteral("SELECT COUNT(*) FROM Bareingang WHERE Rechnung_Nr = 7")),
              (QVector<QVariantList> {{qint64(1)}}));
}

// The widest row the invoice tables can hold fits their format: every text column filled to its
// width on the server with characters of four bytes each.
TEST_F(MariaDbSchemaTest, BreitesteZeileDerZaehltabellenPasst)
{
    {
        forms::ScriptedDialogs keine_meldung;
        pruef_DB_Rechnung::rechnung_tabelle_pruefen();
    }
    const Katalog k = katalog();
    const QString zeichen = QString::fromUtf8("\xF0\x9D\x84\x9E"); // U+1D11E, four bytes
    for (const QString &tabelle : {QStringLiteral("Rechnung"), QStringLiteral("Bareingang")}) {
        SCOPED_TRACE(tabelle.toStdString());
        QStringList spalten, marken;
        QVariantList werte;
        for (const ado::ColumnInfo &c : k.spalten.value(tabelle.toLower())) {
            if (c.type != ado::DataType::VarWChar)
                continue;
            spalten << c.name;
            marken << QStringLiteral("?");
            werte << zeichen.repeated(c.definedSize);
        }
        ASSERT_FALSE(spalten.isEmpty());
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(tabelle, spalten.join(QStringLiteral(", ")),
                           marken.join(QStringLiteral(", "))),
                  werte);
        ado::Recordset rs = v.Execute(
            QStringLiteral("SELECT %1 FROM %2").arg(spalten.join(QStringLiteral(", ")), tabelle));
        ASSERT_FALSE(rs.Eof());
        for (int i = 0; i < spalten.size(); ++i)
            EXPECT_EQ(rs.Fields(i).Value().toString(), werte.at(i).toString())
                << spalten.at(i).toStdString();
    }
}

// A table some row of which could not fit the described format keeps its own, and the check goes
// on (the refusal is in the error log); any other failure of the change fails the check.
TEST_F(MariaDbSchemaTest, ZeilenformatNurWoJedeZeilePasst)
{
    const QString arbeitspfad = Hauptfenster::Global_Arbeitspfad;
    Hauptfenster::Global_Arbeitspfad = ordner();
    schema::Tabelle breit {QStringLiteral("Breit"), {}, {}, nullptr, QStringLiteral("REDUNDANT")};
    for (int i = 1; i <= 12; ++i)
        breit.spalten.append({QStringLiteral("Notiz%1").arg(i), QStringLiteral("Memo")});
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        EXPECT_NO_THROW(schema::tabelle_pruefen(v, breit));
        EXPECT_NO_THROW(schema::tabelle_pruefen(v, breit));
    }
    EXPECT_EQ(zeilenformat(breit.name), QStringLiteral("Dynamic"));
    EXPECT_EQ(katalog().spalten.value(QStringLiteral("breit")).size(), 13);
    QFile log(Public::fehlerprotokoll_pfad());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(log.readAll())
                    .contains(QStringLiteral("Tabelle Breit behält ihr Zeilenformat: Row size "
                                             "too large")));

    schema::Tabelle unbekannt {QStringLiteral("Unbekannt"),
                               {{QStringLiteral("Nr"), QStringLiteral("Integer")}},
                               {},
                               nullptr,
                               QStringLiteral("GIBTSNICHT")};
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    EXPECT_THROW(schema::tabelle_pruefen(v, unbekannt), ado::Error);
    Hauptfenster::Global_Arbeitspfad = arbeitspfad;
}
