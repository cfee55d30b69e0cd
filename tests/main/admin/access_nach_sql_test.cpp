#include "main/admin/Datenbank_convert_mdb_to_SQL.h"
#include "main/admin/Datenquellen_Wahl.h"
#include "main/admin/access_nach_sql.h"
#include "main/admin/datenbank_anlegen.h"
#include "main/core/dateien.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/serverzugang.h"
#include "main/core/verbindung.h"
#include "main/customers/kunde_id_0.h"
#include "main/customers/schnellkunde.h"
#include "main/people/mitarbeiter_anmeldung.h"
#include "main/schema/pruef_db_alle.h"
#include "main/schema/pruef_module_2.h"
#include "main/schema/revisionen.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/text/currency.h"
#include "tests/main/admin/eingriffe_test.h"
#include "tests/main/admin/servereintrag.h"
#include "tests/main/admin/temp_benutzerordner.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/feste_uhr.h"
#include "tests/main/core/temp_programmordner.h"
#include "tests/main/schema/programmschema.h"
#include "tests/support/datengenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace access_nach_sql_test {

// A value as both kinds give it back, in one text form: money and other numbers with a fraction
// to four decimals, yes/no as 1 or 0, dates in ISO form.
QString wort(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("NULL");
    if (v.metaType() == QMetaType::fromType<text::Currency>())
        return v.value<text::Currency>().toText();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
        return text::Currency::fromDouble(v.toDouble())->toText();
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    default:
        return v.toString();
    }
}

// Rows as one text for readable failures.
std::string text(const QStringList &zeilen)
{
    return zeilen.join(u'\n').toStdString();
}

QStringList zeilen(ado::Connection &c, const QString &sql)
{
    QStringList aus;
    ado::Recordset rs = c.Execute(sql);
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList werte;
        for (int i = 0; i < rs.FieldCount(); ++i)
            werte << wort(rs.Fields(i).Value());
        aus << werte.join(u'|');
    }
    return aus;
}

// The Access-kind file is the program's database; the MySQL settings of config.ini name a second
// database on the test server, the target of the copy. Both hold the audit table, as the program
// makes it.
class AccessNachSql : public ArtTestdatenbank<JetArt>
{
protected:
    void SetUp() override
    {
        VEXA_REQUIRE_MARIADB();
        ArtTestdatenbank<JetArt>::SetUp();
        if (testenv::basis_abgebrochen())
            return;
        ziel_.emplace();
        const ado::odbc::ConnectParams p = ziel_->params();
        server_eintragen(p);
        Public::serverwerte_lesen();
        eingriffe_test::tabelle_anlegen();
        const QString art = Public::DB_Anbindung;
        Public::DB_Anbindung = QStringLiteral("SQL");
        eingriffe_test::tabelle_anlegen();
        Public::DB_Anbindung = art;
    }
    void TearDown() override
    {
        if (forms::isInstanceLoaded<Datenbank_convert_mdb_to_SQL>())
            forms::instance<Datenbank_convert_mdb_to_SQL>()->Unload();
        if (forms::isInstanceLoaded<PRUEF_DB_ALLE_DATENBANKEN>())
            forms::instance<PRUEF_DB_ALLE_DATENBANKEN>()->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Public::datenbank_slots_schliessen();
        ado::pool::releaseIdle();
        ziel_.reset();
        Mitarbeiter::Bediener_ID = 0;
        ArtTestdatenbank<JetArt>::TearDown();
    }

    ado::Connection ziel()
    {
        ado::Connection c;
        c.Open(ziel_->params());
        return c;
    }
    static ado::Connection quelle()
    {
        ado::Connection c;
        Public::access_verbindung_oeffnen(c, Public::DB_Pfad);
        return c;
    }
    void auf_dem_ziel(const QString &sql)
    {
        ado::Connection c = ziel();
        c.Execute(sql);
    }

    // The rows of a table on both sides, every column of the source, in ID order.
    QStringList quellzeilen(const QString &tabelle, const QString &ordnung = QStringLiteral("ID"))
    {
        ado::Connection c = quelle();
        return zeilen(c, QStringLiteral("SELECT * FROM [%1] ORDER BY [%2]").arg(tabelle, ordnung));
    }
    QStringList zielzeilen(const QString &tabelle, const QString &ordnung = QStringLiteral("ID"))
    {
        ado::Connection q = quelle();
        QStringList spalten;
        for (const ado::ColumnInfo &c : q.engine().columns(tabelle))
            spalten << QLatin1Char('`') + c.name + QLatin1Char('`');
        ado::Connection c = ziel();
        return zeilen(c,
                      QStringLiteral("SELECT %1 FROM `%2` ORDER BY `%3`")
                          .arg(spalten.join(u','), tabelle, ordnung));
    }

    // The closing message's first sentence when every row of the file arrives (the search
    // table's are the server's own; the file's audit lines are new to the server).
    static QString alles_uebertragen()
    {
        ado::Connection q = quelle();
        qint64 zeilen_gesamt = 0;
        int tabellen = 0;
        for (const QString &t : q.engine().tables()) {
            if (t == QLatin1String("Artikel_Suchtext") || t == QLatin1String("Artikel_Trigramme")
                || t == QLatin1String("Kunden_Trigramme")
                || t == QLatin1String("Suchtrigramm_Stellen")
                || t == QLatin1String("Artikel_Woerter") || t == QLatin1String("Artikel_Wortschatz")
                || t == QLatin1String("Artikel_Wortschatz_Enden"))
                continue;
            ++tabellen;
            zeilen_gesamt +=
                zeilen(q, QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(t)).first().toLongLong();
        }
        return QStringLiteral("Es wurden %1 Datensätze in insgesamt %2 Tabellen übertragen.")
            .arg(zeilen_gesamt)
            .arg(tabellen);
    }

    // The closing message of a copy that went through, as the window shows it while config.ini
    // still names the file as the kind of database.
    static QString fertig(const QString &abschluss)
    {
        return abschluss
            + QStringLiteral("\n\nUm mit der SQL Datenbank zu arbeiten, wählen Sie im "
                             "Datenquellen-Assistenten (Konfiguration, \"Datenquellen und "
                             "Arbeitsverzeichnisse...\") den MySQL Datenbank Server und starten "
                             "das Programm danach neu.");
    }

    // The tables of the target database, as the server counts them.
    qint64 zieltabellen()
    {
        ado::Connection z = ziel();
        return zeilen(z,
                      QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE "
                                     "TABLE_SCHEMA = DATABASE()"))
            .first()
            .toLongLong();
    }

    // The table creation on a new server: one box, no notes of a revision run.
    void tabellen_erstellen()
    {
        forms::ScriptedDialogs keine_meldung;
        const access_nach_sql::Erstellung e = access_nach_sql::tabellen_erstellen();
        ASSERT_TRUE(e.erstellt) << e.meldung.toStdString();
        ASSERT_TRUE(keine_meldung.verify());
    }

    // The question before the copy replaces rows the server holds, naming those tables.
    static QString ueberschreiben(const QString &tabellen)
    {
        return QStringLiteral("Die SQL Datenbank \"") + Public::DB_Name
            + QStringLiteral("\" enthält bereits Datensätze in den Tabellen: ") + tabellen
            + QStringLiteral(".\n\nDie Übertragung ersetzt dort Datensätze mit gleichem "
                             "Schlüssel durch die der Access Datenbank. Wollen Sie die Daten "
                             "trotzdem übertragen?");
    }

    // Small tables of every kind of value on the source, and the same on the target.
    void probetabellen()
    {
        anlegen(QStringLiteral("CREATE TABLE Probe (ID AUTOINCREMENT, Name Text(50), Betrag "
                               "Currency, Am Date, Ja YesNo, Menge Double, Stueck Long)"));
        const QStringList spalten = {"Name", "Betrag", "Am", "Ja", "Menge", "Stueck"};
        zeile_einfuegen(QStringLiteral("Probe"), spalten,
                        {QStringLiteral("O'Brien \\ ; -- \"x\""),
                         text::Currency::fromText(QStringLiteral("1234567.8912"))->toVariant(),
                         QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10)), true, 0.125, 7});
        zeile_einfuegen(QStringLiteral("Probe"), spalten,
                        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
        for (int i = 3; i <= 7; ++i)
            zeile_einfuegen(QStringLiteral("Probe"), spalten,
                            {QStringLiteral("Zeile %1").arg(i), -0.05 * i,
                             QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)), false, -1.5, i});
        auf_dem_ziel(QStringLiteral(
            "CREATE TABLE Probe (ID INT AUTO_INCREMENT PRIMARY KEY, Name VARCHAR(64), Betrag "
            "DECIMAL(19,4), Am DATETIME, Ja TINYINT(1), Menge DOUBLE, Stueck INT)"));
    }

    TempProgrammordner programm_;
    std::optional<testenv::MariaDbScratchDatabase> ziel_;
};

// The program's own tables, made on both sides by the schema check, arrive row for row with
// every column: customers past their 100th column, articles, stock, sales, with texts holding
// quotes and backslashes, dates, money, numbers, yes/no and Null. The search table of the
// articles is the server's own (its triggers fill it from the articles), and the table creation
// leaves the kind of database in use as it was.
TEST_F(AccessNachSql, ProgrammtabellenKommenMitJederSpalteAn)
{
    programmschema_anlegen();
    datengenerator::Umfang u;
    u.artikel = 40;
    u.kunden = 12;
    u.lieferanten = 3;
    u.belege = 15;
    u.zeilen = 50;
    u.tage = 5;
    datengenerator::erzeugen(u, 11);

    // One customer with a value in every column, by the column's type.
    ado::Connection q = quelle();
    const QVector<ado::ColumnInfo> kundenspalten = q.engine().columns(QStringLiteral("Kunden"));
    ASSERT_GT(kundenspalten.size(), 100);
    QStringList namen;
    QVariantList werte;
    for (qsizetype k = 0; k < kundenspalten.size(); ++k) {
        const ado::ColumnInfo &c = kundenspalten.at(k);
        if (c.name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            continue;
        namen << c.name;
        switch (c.type) {
        case ado::DataType::Currency:
            werte << text::Currency::fromTenThousandths(123456789 + k).toVariant();
            break;
        case ado::DataType::Date:
            // Some of them are days only on MariaDB; the time of day is in the small tables.
            werte << QDateTime(QDate(2024, 2, 29).addDays(k), QTime(0, 0));
            break;
        case ado::DataType::Boolean:
            werte << (k % 2 == 0);
            break;
        case ado::DataType::Double:
        case ado::DataType::Single:
        case ado::DataType::Decimal:
        case ado::DataType::Numeric:
            werte << 0.5 + double(k);
            break;
        case ado::DataType::VarWChar:
        case ado::DataType::LongVarWChar:
            werte << QStringLiteral("'\\%1").arg(k).left(std::max(1, c.definedSize));
            break;
        default:
            werte << qint64(k);
        }
    }
    zeile_einfuegen(QStringLiteral("Kunden"), namen, werte);
    zeile_einfuegen(QStringLiteral("Kunden"), {QStringLiteral("Name")}, {QVariant()});
    // The cash book and closings of a second company, whose tables the server gets too.
    schema::tabellen_pruefen(pruef_DB_Abschluss::tabellen(2) << pruef_DB_Kassenbuch::tabelle(2));
    zeile_einfuegen(QStringLiteral("ZBON2"), {QStringLiteral("ZBON"), QStringLiteral("Markiert")},
                    {QDateTime(QDate(2026, 12, 1), QTime(18, 30)), 1});

    tabellen_erstellen();
    EXPECT_EQ(Public::DB_Anbindung, QStringLiteral("MDB"));

    // Every row of every table but the search table arrives.
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(fertig(alles_uebertragen()));
    forms::instance<Datenbank_convert_mdb_to_SQL>()->Cmd_start->click();
    EXPECT_TRUE(dialoge.verify());

    for (const char *tabelle :
         {"Kunden", "Artikel", "Artikel_Lager", "Lieferanten", "Rechnung", "Verkauf", "ZBON2"}) {
        const QString t = QString::fromLatin1(tabelle);
        const QStringList vorher = quellzeilen(t);
        EXPECT_FALSE(vorher.isEmpty()) << tabelle;
        EXPECT_EQ(text(zielzeilen(t)), text(vorher)) << tabelle;
    }
    ado::Connection z = ziel();
    EXPECT_EQ(zeilen(z, QStringLiteral("SELECT COUNT(*) FROM Artikel_Suchtext")),
              QStringList {QString::number(u.artikel)});
    // The server fills its trigram tables itself, as the file holds them.
    ado::Connection datei = quelle();
    for (const char *t : {"Artikel_Trigramme", "Kunden_Trigramme", "Suchtrigramm_Stellen"}) {
        const QString zaehlen = QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t));
        EXPECT_EQ(zeilen(z, zaehlen), zeilen(datei, zaehlen)) << t;
    }
    // The tables a Z closing marks have the row format a database the program made has.
    EXPECT_EQ(zeilen(z,
                     QStringLiteral("SELECT ROW_FORMAT FROM information_schema.TABLES WHERE "
                                    "TABLE_SCHEMA = DATABASE() AND TABLE_NAME IN ('rechnung', "
                                    "'bareingang')")),
              (QStringList {QStringLiteral("Redundant"), QStringLiteral("Redundant")}));
}

// The table creation writes rows of its own on the empty server: the revision, and through the
// revision run the walk-in customer with its setting and counter row. The file's rows with those
// keys replace them, so the shop's customer 1 keeps its documents and the settings, categories
// and number ranges are the file's; a program started on the server afterwards finds the file's
// walk-in customer and revision and writes no row of its own.
TEST_F(AccessNachSql, DateiErsetztDieZeilenDerTabellenerstellung)
{
    programmschema_anlegen();
    struct Zeile
    {
        const char *tabelle;
        QStringList spalten;
        QVariantList werte;
    };
    const Zeile datei[] = {
        {"Datenbank_Version", {"ID", "DB_Version"}, {1, 16}},
        {"Datenbank_Version",
         {"ID", "DB_Version", "PROGRAMM_Version", "PROGRAMM_SUB_Version", "Arbeitsplatz"},
         {2, 16, 150, 3, "KASSE_1"}},
        {"Kunden", {"ID", "Name", "Ku_NR"}, {1, "Müller Werkstatt", 10001}},
        {"Kunden", {"ID", "Name"}, {2, "Schnellkunde"}},
        {"Rechnung", {"ID", "Rechnung_Nr", "Ku_ID", "Mandant_ID"}, {1, 1057, 1, 1}},
        {"Verkauf", {"ID", "Rechnung_Nr", "Kunde_ID", "Mandant_ID"}, {1, 1057, 1, 1}},
        {"Artikel_Kategorie", {"ID", "Kategorie", "Nr"}, {1, "Werkzeug (umbenannt)", 1}},
        {"Nummernvergabe", {"Kreis", "Nummer"}, {"Verkauf.Rechnung_Nr.1", 1060}},
        {"Nummernvergabe", {"Kreis", "Nummer"}, {"Kunden.Schnellkunde", 0}},
        {"configs",
         {"ID", "Kategorie", "Objekt", "Objekt_Eigenschaft", "Wert", "Arbeitsplatz", "Mandant_ID"},
         {1, "Kasse", "Bon", "Fusszeile", "Danke für Ihren Einkauf", "", 1}},
        {"configs",
         {"ID", "Kategorie", "Objekt", "Objekt_Eigenschaft", "Wert", "Value_Wert", "Arbeitsplatz",
          "Mandant_ID"},
         {2, "Kunden", "Schnellkunde", "ID", "2", 2, "", 0}},
    };
    for (const Zeile &z : datei)
        zeile_einfuegen(QString::fromLatin1(z.tabelle), z.spalten, z.werte);

    // The program's revision run makes the walk-in customer when the server has none.
    Datenbank_Update::kunde_id_0_bereinigen_registrieren(
        [] { public_Kunden::kunde_id_0_bereinigen(); });
    struct Abmelden
    {
        ~Abmelden() { Datenbank_Update::kunde_id_0_bereinigen_registrieren({}); }
    } abmelden;
    tabellen_erstellen();
    {
        ado::Connection z = ziel();
        ASSERT_EQ(zeilen(z, QStringLiteral("SELECT ID, Name FROM Kunden")),
                  QStringList {QStringLiteral("1|Schnellkunde")});
    }

    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(
        fertig(alles_uebertragen()
               + QStringLiteral("\n\nDavon ersetzten 4 Datensätze die Datensätze mit "
                                "gleichem Schlüssel, die vorher schon auf dem SQL "
                                "Server standen; sie stehen im Fehlerprotokoll.")));
    forms::instance<Datenbank_convert_mdb_to_SQL>()->Cmd_start->click();
    ASSERT_TRUE(dialoge.verify());
    EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbInformation);

    struct Fall
    {
        const char *tabelle, *ordnung;
    };
    const Fall faelle[] = {{"Datenbank_Version", "ID"},
                           {"Kunden", "ID"},
                           {"Rechnung", "ID"},
                           {"Verkauf", "ID"},
                           {"Artikel_Kategorie", "ID"},
                           {"Nummernvergabe", "Kreis"},
                           {"configs", "ID"}};
    const auto gleich_der_datei = [&] {
        for (const Fall &f : faelle) {
            const QString t = QString::fromLatin1(f.tabelle), o = QString::fromLatin1(f.ordnung);
            EXPECT_EQ(text(zielzeilen(t, o)), text(quellzeilen(t, o))) << f.tabelle;
        }
    };
    gleich_der_datei();
    QFile log(Public::fehlerprotokoll_pfad());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString protokoll = QString::fromLatin1(log.readAll());
    for (const char *ersetzt :
         {"Tabelle Kunden, ID 1 ersetzt den Datensatz des SQL Servers",
          "Tabelle configs, ID 1 ersetzt den Datensatz des SQL Servers",
          "Tabelle Datenbank_Version, ID 1 ersetzt den Datensatz des SQL Servers",
          "Tabelle Nummernvergabe, Kreis Kunden.Schnellkunde ersetzt den Datensatz des SQL "
          "Servers"})
        EXPECT_TRUE(protokoll.contains(QString::fromLatin1(ersetzt))) << ersetzt;

    // The program started on the server: at the current revision, with the file's walk-in
    // customer.
    Public::DB_Anbindung = QStringLiteral("SQL");
    forms::ScriptedDialogs keine_meldung;
    Datenbank_Update::datenbank_aktualisieren();
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("Select DB_Version from Datenbank_Version")),
              QStringLiteral("16"));
    EXPECT_EQ(public_Kunden::schnellkunde_ermitteln(), 2);
    EXPECT_TRUE(keine_meldung.verify());
    Public::DB_Anbindung = QStringLiteral("MDB");
    gleich_der_datei();
}

// Tables named "MSys" are Access's own and stay out; the same letters in another case are a
// table of the shop. A table without rows and one of a single column count; a row whose ID the
// server holds already replaces that row and is counted as such; a row the server refuses (here
// by another unique key) is counted, the other rows of its table arrive; a table the server
// lacks, or lacks a column of, is named with its rows counted as not copied.
TEST_F(AccessNachSql, ZaehltGespeicherteUndAbgelehnteZeilen)
{
    probetabellen();
    auf_dem_ziel(QStringLiteral("CREATE UNIQUE INDEX Probe_Name ON Probe (Name)"));
    auf_dem_ziel(QStringLiteral("INSERT INTO Probe (ID, Name) VALUES (2, 'schon da')"));
    auf_dem_ziel(QStringLiteral("INSERT INTO Probe (ID, Name) VALUES (9, 'Zeile 5')"));
    for (const char *t : {"MSysKonten", "msysnotiz", "Leer", "Fehlt"}) {
        anlegen(QStringLiteral("CREATE TABLE %1 (ID AUTOINCREMENT, Name Text(20))")
                    .arg(QLatin1String(t)));
        zeile_einfuegen(QString::fromLatin1(t), {QStringLiteral("Name")}, {QStringLiteral("a")});
    }
    zeile_einfuegen(QStringLiteral("Fehlt"), {QStringLiteral("Name")}, {QStringLiteral("b")});
    ausfuehren(QStringLiteral("DELETE FROM Leer"));
    anlegen(QStringLiteral("CREATE TABLE Eins (Wert Text(10))"));
    for (const char *w : {"x", "y"})
        zeile_einfuegen(QStringLiteral("Eins"), {QStringLiteral("Wert")}, {QString::fromLatin1(w)});
    anlegen(QStringLiteral("CREATE TABLE Schmal (ID AUTOINCREMENT, Name Text(20), Extra Long)"));
    zeile_einfuegen(QStringLiteral("Schmal"), {QStringLiteral("Name")}, {QStringLiteral("s")});
    for (const char *t : {"msysnotiz", "Leer"})
        auf_dem_ziel(QStringLiteral("CREATE TABLE %1 (ID INT PRIMARY KEY, Name VARCHAR(64))")
                         .arg(QLatin1String(t)));
    auf_dem_ziel(QStringLiteral("CREATE TABLE Eins (Wert VARCHAR(64))"));
    auf_dem_ziel(QStringLiteral("CREATE TABLE Schmal (ID INT PRIMARY KEY, Name VARCHAR(64))"));
    const QStringList probe = quellzeilen(QStringLiteral("Probe"));

    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(ueberschreiben(QStringLiteral("probe")), forms::vbYes);
    dialoge.expectMessage(fertig(QStringLiteral(
        "Es wurden 9 Datensätze in insgesamt 7 Tabellen übertragen.\n\nDavon ersetzten 1 "
        "Datensätze die Datensätze mit gleichem Schlüssel, die vorher schon auf dem "
        "SQL Server standen; sie stehen im Fehlerprotokoll.\n\n4 Datensätze "
        "wurden nicht übertragen; die Gründe stehen im Fehlerprotokoll.\n\nNicht "
        "oder nicht "
        "vollständig übertragene Tabellen:\nFehlt: fehlt auf dem SQL Server\n"
        "Schmal: Spalten fehlen auf dem SQL Server: Extra")));
    auto *fenster = forms::instance<Datenbank_convert_mdb_to_SQL>();
    fenster->Cmd_start->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(dialoge.shown().at(1).icon(), forms::vbExclamation);
    EXPECT_TRUE(fenster->Cmd_start->isEnabled());

    QStringList erwartet = probe;
    erwartet.removeAt(4);
    erwartet << QStringLiteral("9|Zeile 5|NULL|NULL|NULL|NULL|NULL");
    EXPECT_EQ(text(zielzeilen(QStringLiteral("Probe"))), text(erwartet));
    EXPECT_EQ(zielzeilen(QStringLiteral("msysnotiz")), QStringList {QStringLiteral("1|a")});
    EXPECT_EQ(zielzeilen(QStringLiteral("Eins"), QStringLiteral("Wert")),
              (QStringList {QStringLiteral("x"), QStringLiteral("y")}));
    ado::Connection z = ziel();
    EXPECT_EQ(zeilen(z, QStringLiteral("SELECT COUNT(*) FROM Leer")), QStringList {"0"});
    EXPECT_EQ(zeilen(z, QStringLiteral("SELECT COUNT(*) FROM Schmal")), QStringList {"0"});
    QFile log(Public::fehlerprotokoll_pfad());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString protokoll = QString::fromLatin1(log.readAll());
    EXPECT_TRUE(protokoll.contains(QStringLiteral("Tabelle Probe, ID 5 nicht übertragen: ")));
    EXPECT_TRUE(
        protokoll.contains(QStringLiteral("Tabelle Probe, ID 2 ersetzt den Datensatz des SQL "
                                          "Servers")));
    EXPECT_TRUE(protokoll.contains(
        QStringLiteral("Tabelle Fehlt nicht übertragen: fehlt auf dem SQL Server")));
}

// However the rows are read in pages and sent in statements, the same rows arrive in the same
// order, the row replacing the server's replaces it, and the refused row in the middle of a page
// costs only itself.
TEST_F(AccessNachSql, SeitenUndBefehleTeilenDieZeilenOhneVerlust)
{
    probetabellen();
    auf_dem_ziel(QStringLiteral("CREATE UNIQUE INDEX Probe_Name ON Probe (Name)"));
    const QStringList probe = quellzeilen(QStringLiteral("Probe"));
    struct Fall
    {
        int seite;
        int werte;
    };
    for (const Fall f : {Fall {2000, 4000}, Fall {2, 4000}, Fall {2000, 1}, Fall {3, 14}}) {
        SCOPED_TRACE(testing::Message() << "Seite " << f.seite << ", Werte " << f.werte);
        auf_dem_ziel(QStringLiteral("DELETE FROM Probe"));
        auf_dem_ziel(QStringLiteral("INSERT INTO Probe (ID, Name) VALUES (2, 'schon da')"));
        auf_dem_ziel(QStringLiteral("INSERT INTO Probe (ID, Name) VALUES (9, 'Zeile 4')"));
        ado::Connection q = quelle();
        ado::Connection z = ziel();
        access_nach_sql::Kopie kopie(q, z);
        kopie.seitengroesse = f.seite;
        kopie.werte_je_befehl = f.werte;
        const access_nach_sql::Ergebnis e = kopie.kopieren();
        EXPECT_EQ(e.tabellen, 2); // and the (empty) audit trail
        EXPECT_EQ(e.gespeichert, 6);
        EXPECT_EQ(e.ersetzt, 1);
        EXPECT_EQ(e.abgelehnt, 1);
        EXPECT_EQ(e.nicht_kopiert, QStringList());
        QStringList erwartet = probe;
        erwartet.removeAt(3);
        erwartet << QStringLiteral("9|Zeile 4|NULL|NULL|NULL|NULL|NULL");
        EXPECT_EQ(text(zielzeilen(QStringLiteral("Probe"))), text(erwartet));
    }
}

// With MySQL as the kind in use, the rows still come from the Access file (the server's own rows
// stay as they are).
TEST_F(AccessNachSql, MysqlAlsAktuelleArtLiestAusDerAccessDatei)
{
    probetabellen();
    auf_dem_ziel(QStringLiteral("INSERT INTO Probe (ID, Name) VALUES (9, 'Server')"));
    const QStringList probe = quellzeilen(QStringLiteral("Probe"));
    Public::DB_Anbindung = QStringLiteral("SQL");
    eingriffe_test::tabelle_anlegen();
    Feste_uhr uhr(QDateTime(QDate(2026, 3, 2), QTime(11, 0)));

    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(ueberschreiben(QStringLiteral("probe")), forms::vbYes);
    const auto ergebnis = access_nach_sql::uebertragen();

    ASSERT_TRUE(dialoge.verify());
    ASSERT_TRUE(std::holds_alternative<access_nach_sql::Ergebnis>(ergebnis));
    EXPECT_EQ(access_nach_sql::abschlussmeldung(std::get<access_nach_sql::Ergebnis>(ergebnis)),
              QStringLiteral("Es wurden 7 Datensätze in insgesamt 2 Tabellen übertragen."));
    // The audit line went into the database in use, before the copy; the copy's own line
    // follows it there, the line before kept.
    const QString uebertragung = QStringLiteral("0||KASSE_1|2026-03-02T11:00:00|Übertragung der "
                                                "Access Datenbank ")
        + Public::DB_Pfad + QStringLiteral(" in die SQL Datenbank ") + Public::DB_Name
        + QStringLiteral(" auf ") + Public::serverangabe_text(Public::DB_Server, Public::DB_Port);
    EXPECT_EQ(eingriffe_test::zeilen(),
              (QStringList {uebertragung + QStringLiteral("|"),
                            uebertragung
                                + QStringLiteral(": 7 Datensätze in 2 Tabellen, abgeschlossen|7")})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    EXPECT_EQ(text(zielzeilen(QStringLiteral("Probe"))),
              text(probe + QStringList {QStringLiteral("9|Server|NULL|NULL|NULL|NULL|NULL")}));
}

// A server that already holds booked rows is a database in use: the copy refuses it before it
// writes anything or leaves a trace. Payments and cash books are booked records too.
TEST_F(AccessNachSql, ServerMitGebuchtenDatenWirdAbgelehnt)
{
    probetabellen();
    for (const char *tabelle : {"Rechnung", "Kassenbuch1", "Artikel"})
        auf_dem_ziel(QStringLiteral("CREATE TABLE %1 (ID INT AUTO_INCREMENT PRIMARY KEY, Nr INT)")
                         .arg(QLatin1String(tabelle)));
    // Master data is no booked record: the copy asks and goes on.
    auf_dem_ziel(QStringLiteral("INSERT INTO Artikel (Nr) VALUES (1)"));
    {
        forms::ScriptedDialogs frage;
        frage.expectMessage(ueberschreiben(QStringLiteral("artikel")), forms::vbYes);
        const auto ergebnis = access_nach_sql::uebertragen();
        ASSERT_TRUE(frage.verify());
        ASSERT_TRUE(std::holds_alternative<access_nach_sql::Ergebnis>(ergebnis))
            << std::get<QString>(ergebnis).toStdString();
    }
    auf_dem_ziel(QStringLiteral("DELETE FROM Probe"));
    ASSERT_TRUE(
        Public::Datenbank_schreiben(QStringLiteral("DELETE FROM Eingriffsprotokoll")).isEmpty());
    auf_dem_ziel(QStringLiteral("INSERT INTO Rechnung (Nr) VALUES (1057)"));
    auf_dem_ziel(QStringLiteral("INSERT INTO Kassenbuch1 (Nr) VALUES (1)"));

    // The server names its tables in lower case.
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(
        QStringLiteral("Die SQL Datenbank \"") + Public::DB_Name
            + QStringLiteral("\" enthält bereits gebuchte Daten (Kassenbuch "
                             "(Mandant 1), Rechnungen). Die Übertragung überschreibt keine "
                             "Datenbank, mit der schon gearbeitet wird. Bitte "
                             "wählen Sie eine neue, leere SQL Datenbank. Es "
                             "wurden keine Daten übertragen."),
        forms::vbOK, {});
    forms::instance<Datenbank_convert_mdb_to_SQL>()->Cmd_start->click();
    EXPECT_TRUE(dialoge.verify());
    ado::Connection z = ziel();
    EXPECT_EQ(zeilen(z, QStringLiteral("SELECT COUNT(*) FROM Probe")), QStringList {"0"});
    EXPECT_TRUE(eingriffe_test::zeilen().empty());
    // No snapshot stays behind.
    EXPECT_TRUE(QDir(Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/tmp"))
                    .entryList(QDir::Files)
                    .isEmpty());
}

// Rows already on the server that are no booked records (customers typed in there) are replaced
// only when the user says so: the question names the tables that hold rows, "Nein" is preset,
// and "Nein" leaves the server as it was, without a trace.
TEST_F(AccessNachSql, ServerMitDatenFragtVorDemUeberschreiben)
{
    probetabellen();
    auf_dem_ziel(QStringLiteral(
        "CREATE TABLE Kunden (ID INT AUTO_INCREMENT PRIMARY KEY, Name VARCHAR(30))"));
    auf_dem_ziel(QStringLiteral("INSERT INTO Kunden (Name) VALUES ('Server')"));
    auf_dem_ziel(QStringLiteral("INSERT INTO Probe (ID, Name) VALUES (1, 'Server')"));
    const QString frage = ueberschreiben(QStringLiteral("kunden, probe"));
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(frage, forms::vbNo)
            .expectMessage(QStringLiteral("Es wurden keine Daten übertragen."), forms::vbOK, {});
        forms::instance<Datenbank_convert_mdb_to_SQL>()->Cmd_start->click();
        ASSERT_TRUE(dialoge.verify());
        EXPECT_EQ(dialoge.shown().at(0).style,
                  forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
    }
    {
        ado::Connection z = ziel();
        EXPECT_EQ(zeilen(z, QStringLiteral("SELECT ID, Name FROM Probe")),
                  QStringList {QStringLiteral("1|Server")});
        EXPECT_EQ(zeilen(z, QStringLiteral("SELECT Name FROM Kunden")),
                  QStringList {QStringLiteral("Server")});
    }
    EXPECT_TRUE(eingriffe_test::zeilen().empty());

    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(frage, forms::vbYes);
    const auto ergebnis = access_nach_sql::uebertragen();
    ASSERT_TRUE(std::holds_alternative<access_nach_sql::Ergebnis>(ergebnis))
        << std::get<QString>(ergebnis).toStdString();
    EXPECT_TRUE(dialoge.verify());
    ado::Connection z = ziel();
    EXPECT_EQ(zeilen(z, QStringLiteral("SELECT Name FROM Probe WHERE ID = 1")),
              QStringList {QStringLiteral("O'Brien \\ ; -- \"x\"")});
}

// The rows the table creation writes (revision, walk-in customer with its setting and counter
// row) ask nothing; any other row typed on the server after it does, named by its table, a
// customer without a name too.
TEST_F(AccessNachSql, ZeilenNachDerTabellenerstellungWerdenErfragt)
{
    programmschema_anlegen();
    Datenbank_Update::kunde_id_0_bereinigen_registrieren(
        [] { public_Kunden::kunde_id_0_bereinigen(); });
    struct Abmelden
    {
        ~Abmelden() { Datenbank_Update::kunde_id_0_bereinigen_registrieren({}); }
    } abmelden;
    tabellen_erstellen();
    struct Fall
    {
        const char *einfuegen, *loeschen, *tabellen;
    };
    const Fall faelle[] = {
        {"INSERT INTO Kunden (Name) VALUES ('Ladenkunde')",
         "DELETE FROM Kunden WHERE Name = "
         "'Ladenkunde'",
         "kunden"},
        {"INSERT INTO Kunden (Name) VALUES (NULL)", "DELETE FROM Kunden WHERE Name IS NULL",
         "kunden"},
        {"INSERT INTO configs (Kategorie, Objekt, Objekt_Eigenschaft, Wert, Arbeitsplatz, "
         "Mandant_ID) VALUES ('Kasse', 'Bon', 'Fusszeile', 'Danke', '', 1)",
         "DELETE FROM configs WHERE Kategorie = 'Kasse'", "configs"},
        {"INSERT INTO Nummernvergabe (Kreis, Nummer) VALUES ('Verkauf.Rechnung_Nr.1', 7)",
         "DELETE FROM Nummernvergabe WHERE Kreis = 'Verkauf.Rechnung_Nr.1'", "nummernvergabe"},
    };
    for (const Fall &f : faelle) {
        auf_dem_ziel(QString::fromLatin1(f.einfuegen));
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(ueberschreiben(QString::fromLatin1(f.tabellen)), forms::vbNo)
            .expectMessage(QStringLiteral("Es wurden keine Daten übertragen."), forms::vbOK, {});
        forms::instance<Datenbank_convert_mdb_to_SQL>()->Cmd_start->click();
        EXPECT_TRUE(dialoge.verify()) << f.einfuegen;
        auf_dem_ziel(QString::fromLatin1(f.loeschen));
    }
    // With the rows gone again, the copy goes on without a question.
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(fertig(alles_uebertragen()));
    forms::instance<Datenbank_convert_mdb_to_SQL>()->Cmd_start->click();
    EXPECT_TRUE(dialoge.verify());
}

// A copy stopped half way (the program killed after the invoice heads, before the sale lines)
// leaves its target marked as unfinished; the start names it so, and the copy run again over it
// fills it from the file (the heads it wrote before give way) and takes the mark away.
TEST_F(AccessNachSql, AbgebrochenerLaufBleibtUnfertigBisErNeuLaeuft)
{
    const QDateTime beginn(QDate(2026, 11, 3), QTime(18, 42, 7));
    const Feste_uhr uhr(beginn);
    const auto platz = qScopeGuard(
        [bisher = Hauptfenster::lbl_computer_name] { Hauptfenster::lbl_computer_name = bisher; });
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_2");
    anlegen(QStringLiteral("CREATE TABLE Rechnung (ID AUTOINCREMENT PRIMARY KEY, Rechnung_Nr Long, "
                           "Betrag Currency)"));
    anlegen(QStringLiteral("CREATE TABLE Verkauf (ID AUTOINCREMENT PRIMARY KEY, Rechnung_Nr Long, "
                           "Bezeichnung Text(40))"));
    for (int nr = 1001; nr <= 1003; ++nr) {
        zeile_einfuegen(QStringLiteral("Rechnung"),
                        {QStringLiteral("Rechnung_Nr"), QStringLiteral("Betrag")},
                        {nr, text::Currency::fromTenThousandths(nr * 125).toVariant()});
        for (int z = 1; z <= 2; ++z)
            zeile_einfuegen(QStringLiteral("Verkauf"),
                            {QStringLiteral("Rechnung_Nr"), QStringLiteral("Bezeichnung")},
                            {nr, QStringLiteral("Zeile %1").arg(z)});
    }
    auf_dem_ziel(QStringLiteral("CREATE TABLE Rechnung (ID INT AUTO_INCREMENT PRIMARY KEY, "
                                "Rechnung_Nr INT, Betrag DECIMAL(19,4))"));
    auf_dem_ziel(QStringLiteral("CREATE TABLE Verkauf (ID INT AUTO_INCREMENT PRIMARY KEY, "
                                "Rechnung_Nr INT, Bezeichnung VARCHAR(64))"));

    // The program ends while it turns to the sale lines.
    struct Beendet
    {
    };
    bool beendet = false;
    try {
        access_nach_sql::uebertragen([](const QString &zeile) {
            if (zeile == QLatin1String("Bearbeite Tabelle Verkauf"))
                throw Beendet {};
        });
    } catch (const Beendet &) {
        beendet = true;
    }
    ASSERT_TRUE(beendet);
    ASSERT_EQ(text(zielzeilen(QStringLiteral("Rechnung"))),
              text(quellzeilen(QStringLiteral("Rechnung"))));
    {
        ado::Connection z = ziel();
        ASSERT_EQ(zeilen(z, QStringLiteral("SELECT COUNT(*) FROM Verkauf")), QStringList {"0"});
        const auto u = access_nach_sql::unterbrochene_uebertragung(z);
        ASSERT_TRUE(u.has_value());
        EXPECT_EQ(u->begonnen, beginn);
        EXPECT_EQ(u->arbeitsplatz, QStringLiteral("KASSE_2"));
        EXPECT_EQ(u->quelle, Public::DB_Pfad);
        EXPECT_EQ(access_nach_sql::unterbrochen_meldung(*u),
                  QStringLiteral("Die Übertragung der Access Datenbank in die SQL Datenbank \"")
                      + Public::DB_Name
                      + QStringLiteral("\" (begonnen am 03.11.2026 um 18:42 Uhr am Arbeitsplatz "
                                       "KASSE_2) wurde nicht abgeschlossen. Die SQL Datenbank ist "
                                       "unvollständig, mit ihr kann nicht gearbeitet werden.\r\r"
                                       "Bitte führen Sie die Übertragung erneut aus (mit der "
                                       "Access Datenbank angemeldet: Datenbank Administration, "
                                       "\"Übertragen\", dann \"Start\"). Sie setzt die "
                                       "unvollständige SQL Datenbank fort."));
    }

    // Run again: the three heads of the first run are replaced by the file's, the lines arrive,
    // and the audit line the first run wrote into the file after its snapshot.
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(fertig(QStringLiteral(
        "Es wurden 10 Datensätze in insgesamt 3 Tabellen übertragen.\n\nDavon ersetzten 3 "
        "Datensätze die Datensätze mit gleichem Schlüssel, die vorher schon auf dem SQL Server "
        "standen; sie stehen im Fehlerprotokoll.")));
    forms::instance<Datenbank_convert_mdb_to_SQL>()->Cmd_start->click();
    EXPECT_TRUE(dialoge.verify());
    for (const char *t : {"Rechnung", "Verkauf"})
        EXPECT_EQ(text(zielzeilen(QString::fromLatin1(t))),
                  text(quellzeilen(QString::fromLatin1(t))))
            << t;
    ado::Connection z = ziel();
    EXPECT_FALSE(access_nach_sql::unterbrochene_uebertragung(z).has_value());
    // A finished target is a database in use again: a third run is refused.
    const auto dritter = access_nach_sql::uebertragen();
    ASSERT_TRUE(std::holds_alternative<QString>(dritter));
    EXPECT_TRUE(
        std::get<QString>(dritter).contains(QStringLiteral("enthält bereits gebuchte Daten")));
}

// A table that breaks off while it is copied (the server gone in the middle of it) leaves the
// target marked as unfinished, and the closing message says to run the copy again.
TEST_F(AccessNachSql, AbgebrocheneTabelleLaesstDieMarke)
{
    probetabellen();
    const auto ergebnis = access_nach_sql::uebertragen([](const QString &zeile) {
        if (zeile == QLatin1String("Lese Tabelle Probe"))
            throw ado::Error(ado::hr::Fail, QStringLiteral("Verbindung verloren"));
    });
    ASSERT_TRUE(std::holds_alternative<access_nach_sql::Ergebnis>(ergebnis))
        << std::get<QString>(ergebnis).toStdString();
    const auto &e = std::get<access_nach_sql::Ergebnis>(ergebnis);
    EXPECT_FALSE(e.vollstaendig);
    EXPECT_EQ(access_nach_sql::abschlussmeldung(e),
              QStringLiteral("Es wurden 0 Datensätze in insgesamt 2 Tabellen übertragen.\r\rNicht "
                             "oder nicht vollständig übertragene Tabellen:\rProbe: Verbindung "
                             "verloren\r\rDie Übertragung ist nicht abgeschlossen. Bitte führen "
                             "Sie die Übertragung erneut aus (mit der Access Datenbank "
                             "angemeldet: Datenbank Administration, \"Übertragen\", dann "
                             "\"Start\"). Sie setzt die unvollständige SQL Datenbank fort."));
    ado::Connection z = ziel();
    EXPECT_TRUE(access_nach_sql::unterbrochene_uebertragung(z).has_value());
}

// Both databases are opened before anything is written: a missing file, or a server that refuses
// the log-in, stops the copy with a message and leaves the target as it was.
TEST_F(AccessNachSql, VerbindungenWerdenVorDemSchreibenGeprueft)
{
    probetabellen();
    const QString datei = Public::DB_Pfad;
    const QString fehlt = datei + QStringLiteral(".weg");
    const QString server = Public::serverangabe_text(Public::DB_Server, Public::DB_Port);
    const QString name = Public::DB_Name;
    struct Fall
    {
        QString pfad, passwort,
            meldung; // meldung: the whole text, or its start before the server's
        bool ganz;
    };
    const Fall faelle[] = {
        {fehlt, Public::DB_Passwort,
         QStringLiteral("Die Access Datenbank ") + fehlt
             + QStringLiteral(" konnte nicht geöffnet werden. Es wurden keine Daten übertragen."
                              "\r\rFehler: Datei '")
             + fehlt + QStringLiteral("' nicht gefunden."),
         true},
        {QStringLiteral("  "), Public::DB_Passwort,
         QStringLiteral("Die Access Datenbank    konnte nicht geöffnet werden. Es wurden keine "
                        "Daten übertragen.\r\rFehler: Es ist kein Pfad angegeben."),
         true},
        {datei, Public::DB_Passwort + QStringLiteral("falsch"),
         QStringLiteral("Die SQL Datenbank \"") + name + QStringLiteral("\" auf dem Server ")
             + server
             + QStringLiteral(" konnte nicht geöffnet werden. Es wurden keine Daten übertragen."
                              "\r\rFehler: "),
         false},
    };
    const QString passwort = Public::DB_Passwort;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.meldung.toStdString());
        Public::DB_Pfad = f.pfad;
        Public::config_ini_schreiben(QStringLiteral("Einstellungen"),
                                     QStringLiteral("txt_passwort"), f.passwort);
        const auto ergebnis = access_nach_sql::uebertragen();
        Public::DB_Pfad = datei;
        Public::config_ini_schreiben(QStringLiteral("Einstellungen"),
                                     QStringLiteral("txt_passwort"), passwort);
        Public::DB_Passwort = passwort;
        ASSERT_TRUE(std::holds_alternative<QString>(ergebnis));
        const QString meldung = std::get<QString>(ergebnis);
        if (f.ganz)
            EXPECT_EQ(meldung, f.meldung);
        else
            EXPECT_TRUE(meldung.startsWith(f.meldung) && meldung.size() > f.meldung.size())
                << meldung.toStdString();
        ado::Connection z = ziel();
        EXPECT_EQ(zeilen(z, QStringLiteral("SELECT COUNT(*) FROM Probe")), QStringList {"0"});
    }
}

// The move as a shopkeeper makes it, started without a server: the copy window sends him to the
// data-source window; what he saves there counts at the next press, without a restart. The table
// creation on the new server shows no notes for older versions and says what it made (a second
// press what it checked), the copy says to start again, and until then the program stays on the
// file.
TEST_F(AccessNachSql, UmzugWieDieFensterIhnFuehren)
{
    TempBenutzerordner benutzer;
    programmschema_anlegen();
    const ado::odbc::ConnectParams p = ziel_->params();
    const QString e = QStringLiteral("Einstellungen");
    for (const char *k : {"txt_server", "txt_port", "txt_user", "txt_passwort", "txt_tabelle"})
        Public::config_ini_schreiben(e, QString::fromLatin1(k), {});
    // A workstation that never had a server: no key file either.
    QFile::remove(programm_.datei(QStringLiteral("geheimschluessel.key")));
    Public::serverwerte_lesen(); // the program started without a server
    const QString datei = Public::DB_Pfad;
    auto *kopie = forms::instance<Datenbank_convert_mdb_to_SQL>();
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(access_nach_sql::kein_server_text, forms::vbOK,
                              QStringLiteral("Tabellen erstellen"));
        kopie->cmd_tabellen_pruefen->click();
        ASSERT_TRUE(dialoge.verify());
    }

    const QString ort = p.server + u':' + QString::number(p.port);
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(
            QStringLiteral("Das Datenbankkennwort wurde mit der neuen Schlüsseldatei %1 "
                           "verschlüsselt gespeichert. Jeder weitere Arbeitsplatz dieser "
                           "Datenbank braucht eine Kopie dieser Datei, bevor dort der "
                           "Datenquellen-Assistent gespeichert wird.")
                .arg(programm_.datei(QStringLiteral("geheimschluessel.key"))),
            forms::vbOK, QStringLiteral("Datenbankverbindung"));
        auto *wahl = forms::instance<Datenquellen_Wahl>();
        wahl->Option_Anbindung(1)->setChecked(true);
        wahl->txt_server->setText(ort);
        wahl->txt_user->setText(p.user);
        wahl->txt_passwort->setText(p.password);
        wahl->txt_tabelle->setText(p.database);
        wahl->cmd_SPEICHERN->click();
        ASSERT_TRUE(dialoge.verify());
        ASSERT_TRUE(wahl->isUnloaded());
    }
    Public::DB_Pfad = datei; // the program still works on its file
    EXPECT_EQ(datenquellen::wechsel_hinweis(),
              QStringLiteral("Ab dem nächsten Programmstart arbeitet das Programm mit der SQL "
                             "Datenbank \"")
                  + p.database
                  + QStringLiteral("\". Bis dahin arbeitet es weiter mit der Access Datenbank ")
                  + datei
                  + QStringLiteral(". Sollen deren Daten in die SQL Datenbank, übertragen Sie "
                                   "sie vor dem Neustart (Datenbank Administration, "
                                   "\"Übertragen\": \"Tabellen auf dem SQL Server erstellen\", "
                                   "dann \"Start\")."));

    const QString tabellen = QStringLiteral("Die Tabellen der SQL Datenbank \"") + p.database
        + QStringLiteral("\" auf dem Server ") + ort;
    const QString weiter =
        QStringLiteral(", Datenbank Revision 16.\n\nDas Programm arbeitet weiter mit der "
                       "Access Datenbank ")
        + datei
        + QStringLiteral(". Übertragen Sie jetzt die Daten mit \"Start\" und starten Sie das "
                         "Programm erst danach neu.");
    struct Druck
    {
        const char *was;
    };
    for (const Druck d : {Druck {" wurden erstellt: "}, Druck {" wurden geprüft und ergänzt: "}}) {
        SCOPED_TRACE(d.was);
        const qint64 vorher = zieltabellen();
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessageContaining(QString(), forms::vbOK,
                                        QStringLiteral("Tabellen erstellen"));
        kopie->cmd_tabellen_pruefen->click();
        ASSERT_TRUE(dialoge.verify());
        const qint64 neu = zieltabellen() - vorher;
        EXPECT_EQ(dialoge.shown().at(0).text,
                  tabellen + QString::fromUtf8(d.was) + QString::number(neu)
                      + QStringLiteral(" neue Tabellen") + weiter);
        EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbInformation);
        EXPECT_EQ(Public::DB_Anbindung, QStringLiteral("MDB"));
    }

    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(alles_uebertragen()
                          + QStringLiteral("\n\nBitte starten Sie das Programm jetzt neu: Es "
                                           "arbeitet dann mit der SQL Datenbank \"")
                          + p.database + QStringLiteral("\"."));
    kopie->Cmd_start->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(Public::DB_Anbindung, QStringLiteral("MDB"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Eingriffsprotokoll")),
              QStringLiteral("1")); // the file's own line of the copy: it still works on the file
}

// The file's audit trail goes with the data: its lines are added to the server's (whose own line
// keeps its place, though the file has a line of the same ID), and the copy ends with its own
// line there: the operator as the copied staff names him, the workstation, the time and the rows
// copied. A copy run again adds only what the server lacks.
TEST_F(AccessNachSql, ProtokollGehtMitUndDieUebertragungSchreibtIhreZeile)
{
    probetabellen();
    anlegen(QStringLiteral("CREATE TABLE Mitarbeiter (ID Long PRIMARY KEY, Name Text(30))"));
    zeile_einfuegen(QStringLiteral("Mitarbeiter"), {QStringLiteral("ID"), QStringLiteral("Name")},
                    {7, QStringLiteral("Anna")});
    auf_dem_ziel(QStringLiteral("CREATE TABLE Mitarbeiter (ID INT PRIMARY KEY, Name VARCHAR(64))"));
    const QStringList spalten = {"Zeitpunkt",    "Bediener_ID", "Bediener",
                                 "Arbeitsplatz", "Eingriff",    "Zeilen"};
    struct Linie
    {
        QDateTime zeit;
        int bediener;
        const char *name, *platz, *eingriff;
        QVariant zeilen;
    };
    const Linie datei[] = {
        {QDateTime(QDate(2025, 1, 2), QTime(9, 15, 30, 250)), 7, "Anna", "KASSE_1",
         "Bereinigung Verkauf älter als 400 Tage", 1200},
        {QDateTime(QDate(2025, 6, 30), QTime(18, 0, 1)), 0, "", "BUERO",
         "SQL Befehl: DELETE FROM Kunden WHERE ID = 9", QVariant()},
        {QDateTime(QDate(2026, 2, 1), QTime(8, 30, 0, 999)), 7, "Anna", "KASSE_1",
         "Inhaber der Datenbank festgelegt: Mitarbeiter Anna", 1},
    };
    QStringList erwartet = {QStringLiteral("0||SERVER|2026-03-01T07:00:00|Datenbank angelegt|")};
    auf_dem_ziel(QStringLiteral("INSERT INTO Eingriffsprotokoll (ID, Zeitpunkt, Bediener_ID, "
                                "Bediener, Arbeitsplatz, Eingriff) VALUES (1, '2026-03-01 "
                                "07:00:00', 0, '', 'SERVER', 'Datenbank angelegt')"));
    for (const Linie &l : datei) {
        zeile_einfuegen(QStringLiteral("Eingriffsprotokoll"), spalten,
                        {l.zeit, l.bediener, QString::fromUtf8(l.name), QString::fromUtf8(l.platz),
                         QString::fromUtf8(l.eingriff), l.zeilen});
        erwartet << QStringList {QString::number(l.bediener),
                                 QString::fromUtf8(l.name),
                                 QString::fromUtf8(l.platz),
                                 l.zeit.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")),
                                 QString::fromUtf8(l.eingriff),
                                 l.zeilen.isNull() ? QString() : l.zeilen.toString()}
                        .join(u'|');
    }
    const qsizetype probe = quellzeilen(QStringLiteral("Probe")).size();
    const qint64 kopiert = probe + 1 + qint64(std::size(datei)); // Probe, the employee, the trail
    Mitarbeiter::Bediener_ID = 7;
    const Feste_uhr uhr(QDateTime(QDate(2026, 3, 2), QTime(11, 0)));

    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(fertig(QStringLiteral("Es wurden %1 Datensätze in insgesamt 3 Tabellen "
                                                "übertragen.")
                                     .arg(kopiert)));
    forms::instance<Datenbank_convert_mdb_to_SQL>()->Cmd_start->click();
    ASSERT_TRUE(dialoge.verify());

    erwartet << QStringLiteral("7|Anna|KASSE_1|2026-03-02T11:00:00|Übertragung der Access "
                               "Datenbank ")
            + Public::DB_Pfad + QStringLiteral(" in die SQL Datenbank ") + Public::DB_Name
            + QStringLiteral(" auf ")
            + Public::serverangabe_text(Public::DB_Server, Public::DB_Port)
            + QStringLiteral(": %1 Datensätze in 3 Tabellen, abgeschlossen|%1").arg(kopiert);
    const auto server_protokoll = [&] {
        const QString art = Public::DB_Anbindung;
        Public::DB_Anbindung = QStringLiteral("SQL");
        const std::string z = eingriffe_test::zeilen();
        Public::DB_Anbindung = art;
        return z;
    };
    EXPECT_EQ(server_protokoll(), erwartet.join(u'\n').toStdString());

    // Again, from the file as it is now: only the line the copy wrote into it before is new.
    ado::Connection q = quelle();
    ado::Connection z = ziel();
    access_nach_sql::Kopie(q, z).kopieren();
    erwartet << QStringLiteral("7|Anna|KASSE_1|2026-03-02T11:00:00|Übertragung der Access "
                               "Datenbank ")
            + Public::DB_Pfad + QStringLiteral(" in die SQL Datenbank ") + Public::DB_Name
            + QStringLiteral(" auf ")
            + Public::serverangabe_text(Public::DB_Server, Public::DB_Port) + QStringLiteral("|");
    EXPECT_EQ(server_protokoll(), erwartet.join(u'\n').toStdString());
}

// Started on the new server before the copy: the log-in offers to go back to the file while the
// server holds no company and the file does; not while the file holds none, nor once the server
// holds one.
TEST_F(AccessNachSql, LeererServerBietetDieDateiAn)
{
    anlegen(QStringLiteral("CREATE TABLE Mandanten (ID AUTOINCREMENT PRIMARY KEY, Name Text(50))"));
    auf_dem_ziel(QStringLiteral(
        "CREATE TABLE Mandanten (ID INT AUTO_INCREMENT PRIMARY KEY, Name VARCHAR(64))"));
    const auto art = qScopeGuard([] { Public::DB_Anbindung = QStringLiteral("MDB"); });
    const auto fragen = [] {
        Public::DB_Anbindung = QStringLiteral("SQL");
        const QString frage = access_nach_sql::leerer_server_frage();
        Public::DB_Anbindung = QStringLiteral("MDB");
        return frage;
    };
    EXPECT_EQ(fragen(), QString());
    zeile_einfuegen(QStringLiteral("Mandanten"), {QStringLiteral("Name")},
                    {QStringLiteral("Laden Nord")});
    EXPECT_EQ(fragen(),
              QStringLiteral("Die SQL Datenbank \"") + Public::DB_Name
                  + QStringLiteral("\" auf dem Server ")
                  + Public::serverangabe_text(Public::DB_Server, Public::DB_Port)
                  + QStringLiteral(" enthält noch keinen Mandanten, die Access Datenbank ")
                  + Public::DB_Pfad
                  + QStringLiteral(" dagegen schon. Sollen deren Daten in die SQL Datenbank, "
                                   "wechseln Sie zurück zur Access Datenbank und übertragen sie "
                                   "von dort (Datenbank Administration, \"Übertragen\").\r\r"
                                   "Zurück zur Access Datenbank wechseln?"));
    auf_dem_ziel(QStringLiteral("INSERT INTO Mandanten (Name) VALUES ('Laden Nord')"));
    EXPECT_EQ(fragen(), QString());
}

// "Tabellen auf dem SQL Server erstellen" without a server in config.ini, or with one that does
// not answer: one German box, the kind of database unchanged, no schema check or revision run
// afterwards.
TEST(AccessNachSqlFenster, TabellenErstellenOhneServerFragtZuerstDanach)
{
    struct Fall
    {
        const char *server, *name, *port;
        QString meldung;
    };
    const Fall faelle[] = {
        {"", "vexa", "", access_nach_sql::kein_server_text},
        {"127.0.0.1", "", "3306", access_nach_sql::kein_server_text},
        {"127.0.0.1", "vexa", "1",
         Public::server_nicht_erreichbar_text(QStringLiteral("127.0.0.1"), 1)
             + QStringLiteral(" Es wurden keine Tabellen erstellt.")},
    };
    TempProgrammordner programm;
    const QString anbindung = Public::DB_Anbindung;
    const auto zurueck = qScopeGuard([server = Public::DB_Server, name = Public::DB_Name,
                                      port = Public::DB_Port, socket = Public::DB_Socket] {
        Public::DB_Server = server;
        Public::DB_Name = name;
        Public::DB_Port = port;
        Public::DB_Socket = socket;
    });
    auto *fenster = forms::instance<Datenbank_convert_mdb_to_SQL>();
    const QString e = QStringLiteral("Einstellungen");
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.meldung.toStdString());
        Public::config_ini_schreiben(e, QStringLiteral("txt_server"),
                                     QString::fromLatin1(f.server));
        Public::config_ini_schreiben(e, QStringLiteral("txt_tabelle"), QString::fromLatin1(f.name));
        Public::config_ini_schreiben(e, QStringLiteral("txt_port"), QString::fromLatin1(f.port));
        forms::ScriptedDialogs dialoge; // the schema check's window or boxes would fail here
        dialoge.expectMessage(f.meldung, forms::vbOK, QStringLiteral("Tabellen erstellen"));
        fenster->cmd_tabellen_pruefen->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbExclamation);
        EXPECT_EQ(Public::DB_Anbindung, anbindung);
        EXPECT_FALSE(forms::isInstanceLoaded<PRUEF_DB_ALLE_DATENBANKEN>());
    }
    fenster->Unload();
}

// The converter's link reaches the desktop only as a web address; the box can be edited, and a
// program path or a local file typed there is refused with a message.
TEST(AccessNachSqlFenster, LinkNurAlsWebadresse)
{
    QList<QUrl> geoeffnet;
    const Public::Oeffner vorher = Public::dateioeffner_setzen([&](const QUrl &u) {
        geoeffnet << u;
        return true;
    });
    auto *fenster = forms::instance<Datenbank_convert_mdb_to_SQL>();
    const QString vorgabe = fenster->txt_link1->text();
    {
        forms::ScriptedDialogs dialoge;
        fenster->cmd_open_sql_freewaretool->click();
        for (const char *eingabe : {"/usr/bin/xterm", "file:///etc/passwd"}) {
            dialoge.expectMessage(QStringLiteral("Die Adresse kann nicht geöffnet werden: ")
                                  + QString::fromLatin1(eingabe));
            fenster->txt_link1->setText(QString::fromLatin1(eingabe));
            fenster->cmd_open_sql_freewaretool->click();
        }
        EXPECT_TRUE(dialoge.verify());
    }
    Public::dateioeffner_setzen(vorher);
    fenster->Unload();
    EXPECT_EQ(geoeffnet, QList<QUrl> {QUrl(vorgabe)});
    EXPECT_TRUE(vorgabe.startsWith(QLatin1String("https://")));
}

} // namespace access_nach_sql_test
