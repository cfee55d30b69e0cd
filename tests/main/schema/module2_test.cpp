// The further table modules against both kinds of database: what a fresh database gets, that a
// second run changes nothing, the per-company tables, and the columns that older databases get
// widened or retyped without losing their rows.

#include "main/core/geheimnisse.h"
#include "main/core/programmwerte.h"
#include "main/schema/pruef_module_2.h"
#include "platform/ini/ini.h"
#include "tests/main/schema/schema_fixture.h"
#include "tests/main/schema/spalten_vergleich.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

using spaltenvergleich::erwartete_spalten;

// Expected columns after ID, in order; notation in spalten_vergleich.h. Tables of company 7.
const QVector<QPair<QString, QString>> weitere_tabellen = {
    {"Bestellung",
     "Lieferant_ID:I Artikel_ID:I EAN:T40 Artikel_Nr:T50 Artikel_Bezeichnung:T100 Menge:N "
     "STATUS:T30 Bestellung_Nr:I Lieferant:T30 Mandant_ID:I timestamp1:D"},
    {"Bestellung_Warteschlange",
     "Lieferant_ID:I Artikel_ID:I EAN:T40 Artikel_Nr:T50 Artikel_Bezeichnung:T100 Menge:N "
     "STATUS:T30 Lieferant:T30 Mitarbeiter:T30 timestamp1:D Mandant_ID:I"},
    {"Artikel_Lager",
     "Lager:T20 Artikel_ID:I Bestand_Lager:N Mindest_Bestand_Lager:N timestamp1:D"},
    {"Artikel_Bundle_ZUORDNUNGEN", "Artikel_ID:I ZUSATZ_ARTIKEL:I Menge:N"},
    {"Wareneingaenge",
     "Art_ID:I WE_Menge:N EK_Netto:G Lieferant:T30 Lieferant_ID:I Bestellung_Nummer:I "
     "Ziellager:T30 Mitarbeiter:T30 Bestand_alt:N Best_Buchung_Menge:N Bestand_neu:N "
     "timestamp1:D"},
    {"Bestandsaenderungen",
     "Art_ID:I Bestand_alt:N Best_Buchung_Menge:N Bestand_neu:N Ziellager:T30 "
     "Bestand_alt_Ziellager:N Bestand_neu_Ziellager:N Mitarbeiter:T30 geaendert_durch:T45 "
     "Bemerkung:T40 timestamp1:D"},
    {"Artikel_Angebotpreise",
     "Art_ID:I vkNetto1:G vkBrutto1:G Menge_verfügbar:N Angebot_Datum_Start:D "
     "Angebot_Zeit_Start:D Angebot_Datum_Ende:D Angebot_Zeit_Ende:D timestamp1:D"},
    {"Inventur",
     "Liste_Nr:I Art_ID:I Artikel_Nr:T50 EAN:T40 SN:T50 Menge:N Inventur_Nr:I timestamp1:D "
     "Buchbestand:N Buchbestand_Lager:N"},
    {"Inventur_Liste",
     "Liste_Nr:I Inventur_Nr:I STATUS:T15 Liste_STATUS:T15 Lagerort:T20 Mitarbeiter1:T30 "
     "Mitarbeiter2:T30 Abgeschlossen_Datum:D Abgeschlossen_Zeit:D timestamp1:D"},
    {"XBON7", "XBON7:D"},
    {"ZBON7", "ZBON:D Zeitraum_bis:D Rechnung_Nr_bis:I Markiert:I Schluessel:T40"},
    {"Kassenbuch7",
     "Buchungstag:D Beleg_Nr:T50 Geschäftsvorfall:T100 Beleg_Art:T100 Einnahme_in_Kasse:G "
     "Ausgabe_durch_Kasse:G Umsatzsteuer:G MwST_Satz:N STATUS:T20 Monat:T11 Jahr:T11 "
     "timestamp1:D"},
    {"Abfragen",
     "Name:T50 Typ:T50 Box:T50 SQL_Anweisung1:M SQL_Anweisung2:M SQL_Anweisung1_Summe:M "
     "SQL_Anweisung2_Summe:M timestamp1:D"},
    {"bonus", "Ku_ID:I Praemie:T50 Bonuspunkte:I timestamp1:D"},
    {"Datenexport_Einstellungen",
     "Tabelle:T50 Felder:M Abfrage_Bezeichnung:T100 EXPORTCSVPFAD:M Default_abfrage:T5 "
     "EXPORT_DATEI_ERWEITERN:T5 EXPORT_ABFRAGE_STRING:T5 EXPORT_SPALTENBEZEICHNUNG:T5 "
     "timestamp1:D"},
    {"Aktion_Status", "Rechnung_Nr:I Ku_ID:I Status:T70 Mandant_ID:I timestamp1:D"},
    {"Terminkalender",
     "Datum:D Zeit:D Termintext:T255 Notiz:M Ku_ID:I POSITION1:I Datum_Ende:D Zeit_Ende:D "
     "Priorität:I Name1:T100 Mandant_ID:I Mitarbeiter_ID:I timestamp1:D"},
    {"Druckausgabe",
     "Druckart:T255 Empfaenger_Name1:T50 Empfaenger_Name2:T50 Empfaenger_Strasse:T50 "
     "Empfaenger_PLZ_ORT:T50 Empfaenger_Land:T50 Empfaenger_Tel1:T50 STATUS:T15 Data:M "
     "timestamp1:D"},
    {"E_MAIL_Postausgang",
     "Name:T50 E_MAIL:M CC:M BCC:M Betreff:M msg_Text:M Html:M Atteachment:M timestamp1:D "
     "Mandant_ID:I"},
    {"language_global",
     "Formular:T60 Objekt:T99 Index1:I deaktiviert:I Beschriftungsart:T25 Bezeichnung_de:M "
     "Bezeichnung_Tooltip_de:M Bezeichnung_pl:M Bezeichnung_Tooltip_pl:M Bezeichnung_en:M "
     "Bezeichnung_Tooltip_en:M Bezeichnung_fr:M Bezeichnung_Tooltip_fr:M timestamp1:D"},
    {"tickets",
     "Kunde_ID:I Ansprechpartner:T30 Betreff:M Mandant_ID:I Mitarbeiter_ID:I "
     "ersteller_Mitarbeiter_ID:I beobachter_Mitarbeiter_ID:I STATUS:I Priorität:I "
     "Wiedervorlage_Datum:D timestamp1:D"},
    {"ticket_Bemerkungen", "Ticket_ID:I Ticket_Text_Nummer:I Ticket_Text:M timestamp1:D"},
};

// Keys are in lower case because the lookup uses the lower-cased table name. A table without an
// entry here is expected to have its primary key index and no other.
const QHash<QString, QStringList> weitere_indexe = {
    {"artikel_lager", {"IDX_Artikel_Lager_Artikel", "IDX_Artikel_Lager_Lager"}},
    {"artikel_bundle_zuordnungen", {"IDX_Bundle_Artikel"}},
    {"bestandsaenderungen", {"IDX_Bestandsaenderungen_Art"}},
    {"artikel_angebotpreise", {"IDX_Angebotpreise_Art"}},
    {"terminkalender", {"IDX_Termin_Kunde", "IDX_Termin_Mandant", "IDX_Termin_MA"}},
    {"tickets",
     {"IDX_tickets_MA", "IDX_tickets_beobachterMA", "IDX_tickets_Priorität", "IDX_tickets_STATUS",
      "IDX_tickets_Mandant"}},
};

// Runs the modules whose tables weitere_tabellen lists. The fresh-database test compares the two
// sets exactly, so a module added here needs its tables added there. The current company must be
// set before the call, because the cash book and closing tables carry its number in their names.
void weitere_module()
{
    pruef_DB_Bestellung::bestellung_tabellen_pruefen();
    pruef_DB_Abschluss::abschluss_tabellen_pruefen();
    DB_pruef_Abfragen::tabelle_abfragen_pruefen();
    pruef_DB_Druckausgabe::tabelle_druckausgabe_pruefen();
    pruef_DB_E_MAIL_Postausgang::tabelle_e_mail_postausgang_pruefen();
    pruef_DB_Aktion_Status::aktion_status_tabelle_pruefen();
    pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
    pruef_DB_Terminkalender::terminkalender_tabelle_pruefen();
    pruef_DB_Kassenbuch::kassenbuch_tabelle_pruefen();
    pruef_DB_Bonuspraemie::bonus_tabelle_pruefen();
    pruef_DB_Inventur::inventur_tabellen_pruefen();
    pruef_DB_Datenexport::datenexport_tabellen_pruefen();
    pruef_DB_language::language_tabellen_pruefen();
    pruef_DB_tickets::ticket_tabellen_pruefen();
}

// The current company for one test.
class AktuellerMandant
{
public:
    // vorher_ has already been initialised when this body runs, so the old company id is saved
    // before it is overwritten.
    explicit AktuellerMandant(int id) { Hauptfenster::AKT_MANDANT_ID = id; }
    ~AktuellerMandant() { Hauptfenster::AKT_MANDANT_ID = vorher_; }
    // A copy would write the saved id back a second time, at a moment that has nothing to do with
    // the scope it was meant for.
    AktuellerMandant(const AktuellerMandant &) = delete;
    AktuellerMandant &operator=(const AktuellerMandant &) = delete;

private:
    // The initialiser reads the global at construction; moving this into the constructor body
    // after the assignment would save the new id instead of the old one.
    int vorher_ = Hauptfenster::AKT_MANDANT_ID;
};

// Table keys in the catalogue are lower-case, hence toLower(); column names are compared without
// regard to case. An unknown table yields an empty list, and a missing column comes back nameless
// with type Empty, so callers compare the kind instead of testing for failure.
template<typename K>
ado::ColumnInfo spalte_von(const K &k, const QString &tabelle, const QString &name)
{
    for (const ado::ColumnInfo &c : k.spalten.value(tabelle.toLower()))
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return ado::ColumnInfo {QString(), ado::DataType::Empty};
}

// Allows two minutes in either direction, because the database and the test each read the clock. A
// default written in UTC would be off by the zone's offset and fail wherever that is more than two
// minutes. Null or unreadable values are not valid dates and give false.
bool nahe_jetzt(const QVariant &wert)
{
    const QDateTime t = wert.toDateTime();
    return t.isValid() && std::abs(t.secsTo(QDateTime::currentDateTime())) < 120;
}

} // namespace

// Adds nothing to its base; it gives these tests their own suite name, which is then run once for
// each database kind in Arten. Inherited members need this-> because the base class depends on the
// template parameter.
template<typename Art> class WeitereModuleTest : public SchemaTest<Art>
{
};
TYPED_TEST_SUITE(WeitereModuleTest, Arten);

TYPED_TEST(WeitereModuleTest, FrischeDatenbankBekommtGenauDieseTabellenSpaltenUndIndexe)
{
    const bool mysql = TypeParam::mysql;
    // Has to stand before weitere_module(): the expected list names XBON7, ZBON7 and Kassenbuch7.
    AktuellerMandant mandant(7);
    {
        // The inner block limits the dialog script to the module run; the catalogue is read after
        // it has ended.
        forms::ScriptedDialogs keine_meldung;
        weitere_module();
    }
    const auto k = this->katalog();

    QStringList erwartet;
    for (const auto &[name, spalten] : weitere_tabellen)
        erwartet << name.toLower();
    // Lower-casing comes before sorting because QString sorts by character code, where "XBON7"
    // would stand in front of "bonus". The list is then in the order that the comparison with the
    // catalogue needs.
    erwartet.sort();
    EXPECT_EQ(k.tabellen, erwartet);

    for (const auto &[name, spalten] : weitere_tabellen) {
        // The notation in weitere_tabellen leaves out ID, but the live columns start with it, so
        // the expanded list must contain it for sizes and positions to agree.
        const QStringList soll = erwartete_spalten(spalten, mysql);
        const auto ist = k.spalten.value(name.toLower());
        // A fatal check, because the loop below uses one index for both lists and would read past
        // the end if they differed in length.
        ASSERT_EQ(ist.size(), soll.size()) << qPrintable(name);
        for (int i = 0; i < soll.size(); ++i) {
            const QString istText =
                ist[i].name.toLower() + QLatin1Char(':') + spaltenvergleich::grob(ist[i]);
            // An entry has the form name:kind. Section 0 is the name, and everything from section
            // 1 on is the kind, such as T40. Names must match exactly at their position, which
            // also pins the column order.
            EXPECT_EQ(ist[i].name.toLower(), soll[i].section(QLatin1Char(':'), 0, 0))
                << qPrintable(name) << " Spalte " << i;
            // Kinds are not compared as plain text: passt() is told which database it deals with
            // and decides whether the live kind is acceptable there.
            EXPECT_TRUE(spaltenvergleich::passt(soll[i].section(QLatin1Char(':'), 1),
                                                spaltenvergleich::grob(ist[i]), mysql))
                << qPrintable(name) << ": " << qPrintable(istText) << " statt "
                << qPrintable(soll[i]);
        }
    }

    // std::as_const keeps the range-for from detaching the implicitly shared list.
    for (const QString &tabelle : std::as_const(erwartet)) {
        QStringList soll;
        for (const QString &i : weitere_indexe.value(tabelle))
            soll << i.toLower();
        // The index of the primary key has a different name in each kind of database. For
        // artikel_lager outside MySQL the sorted list is idx_artikel_lager_artikel,
        // idx_artikel_lager_lager, indexname.
        soll << (mysql ? QStringLiteral("primary") : QStringLiteral("indexname"));
        soll.sort();
        EXPECT_EQ(k.indexe.value(tabelle), soll) << qPrintable(tabelle);
    }
}

TYPED_TEST(WeitereModuleTest, ZweiterLaufAendertNichtsUndZeigtNichts)
{
    AktuellerMandant mandant(7);
    {
        forms::ScriptedDialogs keine_meldung;
        weitere_module();
    }
    // Taken between the two runs, so the comparison shows what the second one did, not what the
    // first one created.
    const auto vorher = this->katalog();
    {
        forms::ScriptedDialogs keine_meldung;
        weitere_module();
        // The second run has to be silent as well as without effect; a check that keeps finding
        // something to repair would show up here.
        EXPECT_TRUE(keine_meldung.shown().empty());
    }
    const auto nachher = this->katalog();
    EXPECT_EQ(nachher.tabellen, vorher.tabellen);
    EXPECT_EQ(nachher.indexe, vorher.indexe);
    // Going through the tables of the first catalogue is enough, since the table lists have been
    // compared before.
    for (const QString &t : vorher.tabellen) {
        const auto a = vorher.spalten.value(t), b = nachher.spalten.value(t);
        // Stops the test on different lengths, as a and b share an index below. Names and kinds
        // are then compared literally, without passt(), because both sides come from the same
        // database.
        ASSERT_EQ(a.size(), b.size()) << qPrintable(t);
        for (int i = 0; i < a.size(); ++i)
            EXPECT_EQ(a[i].name + spaltenvergleich::grob(a[i]),
                      b[i].name + spaltenvergleich::grob(b[i]));
    }
}

TYPED_TEST(WeitereModuleTest, JederMandantBekommtSeineEigenenTabellen)
{
    forms::ScriptedDialogs keine_meldung;
    // Company 0 is included and gets tables of its own. The guard is rebuilt in each round, so the
    // id from before the loop is back before the next one is set.
    for (const int id : {0, 1, 12}) {
        AktuellerMandant mandant(id);
        pruef_DB_Kassenbuch::kassenbuch_tabelle_pruefen();
        pruef_DB_Abschluss::abschluss_tabellen_pruefen();
    }
    const auto k = this->katalog();
    // The list is in text order, which puts "kassenbuch1" in front of "kassenbuch12". Creating
    // tables for one company must leave those of the others in place.
    EXPECT_EQ(k.tabellen,
              (QStringList {"kassenbuch0", "kassenbuch1", "kassenbuch12", "xbon0", "xbon1",
                            "xbon12", "zbon0", "zbon1", "zbon12"}));
    // Position 0 is ID. The column behind it carries the company number in the XBON table, but is
    // plainly called ZBON in the ZBON table.
    EXPECT_EQ(k.spalten.value(QStringLiteral("xbon12")).value(1).name.toLower(),
              QStringLiteral("xbon12"));
    EXPECT_EQ(k.spalten.value(QStringLiteral("zbon12")).value(1).name.toLower(),
              QStringLiteral("zbon"));
    // ID plus the twelve columns listed for Kassenbuch7.
    EXPECT_EQ(k.spalten.value(QStringLiteral("kassenbuch12")).size(), 13);
}

TYPED_TEST(WeitereModuleTest, KassenbuchBehaeltDieNachkommastellenDesSteuersatzes)
{
    const bool mysql = TypeParam::mysql;
    AktuellerMandant mandant(3);
    // A cash book of an older version held the rate as a whole number.
    this->ausfuehren(mysql ? QStringLiteral("CREATE TABLE Kassenbuch3 (ID INT NOT NULL "
                                            "AUTO_INCREMENT PRIMARY KEY, Beleg_Nr VARCHAR(50), "
                                            "MwST_Satz INT)")
                           : QStringLiteral("CREATE TABLE Kassenbuch3 (ID AUTOINCREMENT, "
                                            "Beleg_Nr Text(50), MwST_Satz Integer)"));
    // Written while the column is still an integer, so the row has to survive the change of type.
    this->ausfuehren(
        QStringLiteral("INSERT INTO Kassenbuch3 (Beleg_Nr, MwST_Satz) VALUES ('A-1', 19)"));
    {
        forms::ScriptedDialogs keine_meldung;
        pruef_DB_Kassenbuch::kassenbuch_tabelle_pruefen();
        // The repeated call meets the column already converted and must neither report nor change
        // anything.
        pruef_DB_Kassenbuch::kassenbuch_tabelle_pruefen();
        EXPECT_TRUE(keine_meldung.shown().empty());
    }
    EXPECT_EQ(spaltenvergleich::grob(spalte_von(this->katalog(), "Kassenbuch3", "MwST_Satz")),
              QStringLiteral("N"));
    // An integer column could not hold 8.1. Umsatzsteuer was not in the old table at all, so this
    // insert also depends on the module having added the missing columns.
    this->ausfuehren(QStringLiteral(
        "INSERT INTO Kassenbuch3 (Beleg_Nr, MwST_Satz, Umsatzsteuer) VALUES ('A-2', 8.1, 0.6075)"));
    const auto zeilen = this->abfragen(QStringLiteral(
        "SELECT Beleg_Nr, MwST_Satz, Umsatzsteuer, Buchungstag FROM Kassenbuch3 ORDER BY ID"));
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0][0].toString(), QStringLiteral("A-1"));
    EXPECT_DOUBLE_EQ(zeilen[0][1].toDouble(), 19.0);
    EXPECT_DOUBLE_EQ(zeilen[1][1].toDouble(), 8.1);
    EXPECT_DOUBLE_EQ(zeilen[1][2].toDouble(), 0.6075);
    // Checked on the second row, which was inserted after Buchungstag had been added and without a
    // value for it, so the time comes from the column's default.
    EXPECT_TRUE(nahe_jetzt(zeilen[1][3]));
}

TYPED_TEST(WeitereModuleTest, ZuSchmaleTextspaltenWerdenVerbreitertUndBehaltenIhreZeilen)
{
    const bool mysql = TypeParam::mysql;
    // alt is the width the test creates, neu the width the module must reach; modul is a plain
    // function pointer, as the table checks take no arguments.
    struct Fall
    {
        const char *tabelle, *spalte;
        int alt, neu;
        void (*modul)();
    };
    // Two cases share one module: in each, one of the two order tables exists in its narrow form
    // and the other is still missing.
    const Fall faelle[] = {
        {"Bestellung", "EAN", 30, 40, pruef_DB_Bestellung::bestellung_tabellen_pruefen},
        {"Bestellung_Warteschlange", "EAN", 30, 40,
         pruef_DB_Bestellung::bestellung_tabellen_pruefen},
        {"Inventur", "EAN", 15, 40, pruef_DB_Inventur::inventur_tabellen_pruefen},
        {"Aktion_Status", "Status", 40, 70, pruef_DB_Aktion_Status::aktion_status_tabelle_pruefen},
        {"Druckausgabe", "Druckart", 50, 255, pruef_DB_Druckausgabe::tabelle_druckausgabe_pruefen},
    };
    for (const Fall &f : faelle) {
        const QString t = QString::fromLatin1(f.tabelle), s = QString::fromLatin1(f.spalte);
        SCOPED_TRACE(f.tabelle);
        // The old table has ID and the one narrow column; the rest is left to the module. The call
        // arg(t, s) fills %1 and %2 in one pass, and the following arg(f.alt) takes the remaining
        // %3.
        this->ausfuehren(mysql ? QStringLiteral("CREATE TABLE %1 (ID INT NOT NULL AUTO_INCREMENT "
                                                "PRIMARY KEY, %2 VARCHAR(%3))")
                                     .arg(t, s)
                                     .arg(f.alt)
                               : QStringLiteral("CREATE TABLE %1 (ID AUTOINCREMENT, %2 Text(%3))")
                                     .arg(t, s)
                                     .arg(f.alt));
        // Uses the full old width, for example 30 sevens, so a conversion that shortened the text
        // would be noticed.
        this->ausfuehren(QStringLiteral("INSERT INTO %1 (%2) VALUES ('%3')")
                             .arg(t, s, QString(f.alt, QLatin1Char('7'))));
        {
            forms::ScriptedDialogs keine_meldung;
            f.modul();
        }
        // The expected kind is built from the new width, such as T40 for an EAN column that
        // started with 30.
        EXPECT_TRUE(spaltenvergleich::passt(
            QStringLiteral("T%1").arg(f.neu),
            spaltenvergleich::grob(spalte_von(this->katalog(), t, s)), mysql));
        // A value as wide as its source fits now.
        this->ausfuehren(QStringLiteral("INSERT INTO %1 (%2) VALUES ('%3')")
                             .arg(t, s, QString(f.neu, QLatin1Char('4'))));
        // Markers are numbered, not positional: t fills %1 and s fills %2 although %2 comes first,
        // giving "SELECT EAN FROM Bestellung ORDER BY ID".
        const auto zeilen =
            this->abfragen(QStringLiteral("SELECT %2 FROM %1 ORDER BY ID").arg(t, s));
        ASSERT_EQ(zeilen.size(), 2);
        EXPECT_EQ(zeilen[0][0].toString(), QString(f.alt, QLatin1Char('7')));
        // The size is what matters here: a database that cut the value instead of refusing it
        // would return fewer characters than neu.
        EXPECT_EQ(zeilen[1][0].toString().size(), f.neu);
        // The next case starts from an empty database again.
        for (const QString &tabelle : this->katalog().tabellen)
            this->ausfuehren(QStringLiteral("DROP TABLE ") + tabelle);
    }
}

TYPED_TEST(WeitereModuleTest, EinfuegezeitenLokalStandardwerteUndPreiseMitVierStellen)
{
    AktuellerMandant mandant(7);
    {
        forms::ScriptedDialogs keine_meldung;
        weitere_module();
    }
    // Names a single column, so the values read back below are the defaults: observer 0, status 1,
    // priority 1 and the insertion time.
    this->ausfuehren(QStringLiteral("INSERT INTO tickets (Kunde_ID) VALUES (5)"));
    const auto ticket = this->abfragen(QStringLiteral(
        "SELECT beobachter_Mitarbeiter_ID, STATUS, Priorität, timestamp1 FROM tickets"));
    ASSERT_EQ(ticket.size(), 1);
    EXPECT_EQ(ticket[0][0].toInt(), 0);
    EXPECT_EQ(ticket[0][1].toInt(), 1);
    EXPECT_EQ(ticket[0][2].toInt(), 1);
    EXPECT_TRUE(nahe_jetzt(ticket[0][3]));

    // An insert needs at least one column; giving ID leaves ZBON out, so its default has to supply
    // the time.
    this->ausfuehren(QStringLiteral("INSERT INTO ZBON7 (ID) VALUES (1)"));
    EXPECT_TRUE(nahe_jetzt(this->abfragen(QStringLiteral("SELECT ZBON FROM ZBON7"))[0][0]));

    // 0.0001 is the smallest step with four decimal places; a column with fewer would round it to
    // 0, and 1.2345 would lose its last digits.
    this->ausfuehren(
        QStringLiteral("INSERT INTO Wareneingaenge (EK_Netto, WE_Menge) VALUES (1.2345, 0.0001)"));
    this->ausfuehren(QStringLiteral(
        "INSERT INTO Artikel_Angebotpreise (Menge_verfügbar, vkBrutto1) VALUES (2.5, 9.9999)"));
    const auto we =
        this->abfragen(QStringLiteral("SELECT EK_Netto, WE_Menge, timestamp1 FROM Wareneingaenge"));
    EXPECT_DOUBLE_EQ(we[0][0].toDouble(), 1.2345);
    EXPECT_DOUBLE_EQ(we[0][1].toDouble(), 0.0001);
    EXPECT_TRUE(nahe_jetzt(we[0][2]));
    // Reads back through the column name with the umlaut, so that name has to pass unharmed
    // through creation, insert and select.
    const auto angebot = this->abfragen(
        QStringLiteral("SELECT Menge_verfügbar, vkBrutto1 FROM Artikel_Angebotpreise"));
    EXPECT_DOUBLE_EQ(angebot[0][0].toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(angebot[0][1].toDouble(), 9.9999);
}

TYPED_TEST(WeitereModuleTest, TerminkalenderNimmtDieDateiAusDerConfigIni)
{
    // The path held since the log-in is stale; config.ini names the database now (on MySQL
    // both keys play no part).
    const QString richtig = Public::DB_Pfad;
    for (const QString &zeilen :
         QStringList {QStringLiteral("DB_PFAD=") + richtig + QStringLiteral("   "),
                      QStringLiteral("DB_PFAD=/nirgends/x.mdb\r\nDB_PFAD_APP=1")}) {
        // Names the config text in a failure report, since both rounds run the same checks.
        SCOPED_TRACE(zeilen.toStdString());
        this->config_schreiben(zeilen);
        // Points the held path to a place where the database is not, so a module that trusted it
        // would not create the table where the test looks.
        Public::DB_Pfad = this->ordner() + QStringLiteral("/alt/daten001.mdb");
        {
            forms::ScriptedDialogs keine_meldung;
            pruef_DB_Terminkalender::terminkalender_tabelle_pruefen();
        }
        // Put back before the fixture reads the catalogue, and also needed by the next round,
        // which starts from the valid path again.
        Public::DB_Pfad = richtig;
        EXPECT_TRUE(this->katalog().tabellen.contains(QStringLiteral("terminkalender")));
        // Without the drop the second round would find the table of the first and pass without
        // having created anything.
        this->ausfuehren(QStringLiteral("DROP TABLE Terminkalender"));
    }
}

// An old clear database password in config.ini is sealed by the first table check that reaches
// the database, with the key the database then knows; it reads back the same. On a workstation
// whose key file the database does not know (here: gone) it stays as it is, and no key is made.
TYPED_TEST(WeitereModuleTest, KlaresDatenbankkennwortWirdBeimStartVersiegelt)
{
    forms::ScriptedDialogs keine_meldung;
    const QString EI = QStringLiteral("Einstellungen");
    const QString klar = QStringLiteral("alt-Kl4r");
    // The DB_PFAD line comes before the new section header and so belongs to the section that is
    // already open, which is read further down as Programmeinstellungen.
    this->config_schreiben(QStringLiteral("DB_PFAD=") + Public::DB_Pfad
                           + QStringLiteral("\r\n[Einstellungen]\r\ntxt_passwort=") + klar);
    // Reads the file anew on each call, so it shows what the check has written and not a
    // remembered value.
    const auto gespeichert = [&] {
        return ini::readString(ini::configPath(), EI, Public::datenbankpasswort_schluessel);
    };
    // Returns the raw file, so the clear text would be found anywhere in it, not just under its
    // key. Latin-1 maps each byte to one character and cannot fail on odd bytes.
    const auto datei = [] {
        QFile f(ini::configPath());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    pruef_DB_Mandanten::mandanten_tabellen_pruefen();
    EXPECT_TRUE(Public::ist_verschluesselt(gespeichert())) << gespeichert().toStdString();
    EXPECT_FALSE(datei().contains(klar));
    EXPECT_EQ(Public::datenbankpasswort_speicher().lesen(gespeichert()).text, klar);
    // Rewriting the password entry must leave the other section as it was.
    EXPECT_EQ(ini::readString(ini::configPath(), QStringLiteral("Programmeinstellungen"),
                              QStringLiteral("DB_PFAD")),
              Public::DB_Pfad);
    // Kept to show that a second check leaves a sealed value exactly as it is: it is neither
    // sealed twice nor sealed anew.
    const QString versiegelt = gespeichert();
    pruef_DB_Mandanten::mandanten_tabellen_pruefen();
    EXPECT_EQ(gespeichert(), versiegelt);

    // Both steps come before the next check: the key file is gone while the database has already
    // seen a key, and the password is back in clear text.
    ASSERT_TRUE(QFile::remove(Public::geheimschluessel_pfad()));
    ASSERT_TRUE(
        ini::writeString(ini::configPath(), EI, Public::datenbankpasswort_schluessel, klar));
    pruef_DB_Mandanten::mandanten_tabellen_pruefen();
    EXPECT_EQ(gespeichert(), klar);
    // Creating a replacement key would leave this workstation with one that the database does not
    // know, so the file must stay absent.
    EXPECT_FALSE(QFileInfo::exists(Public::geheimschluessel_pfad()));
    EXPECT_TRUE(keine_meldung.shown().empty());
}

TYPED_TEST(WeitereModuleTest, AlteKennwortzeilenBekommenDieMitarbeiterIDNurBeiEindeutigemNamen)
{
    const bool mysql = TypeParam::mysql;
    forms::ScriptedDialogs keine_meldung;
    // Creates the employee table that the inserts need. In this order Anna gets ID 1 and the two
    // Bernds get 2 and 3.
    pruef_DB_Mitarbeiter::mitarbeiter_tabellen_pruefen();
    for (const char *name : {"Anna", "Bernd", "Bernd"})
        this->ausfuehren(QStringLiteral("INSERT INTO Mitarbeiter (Name) VALUES ('%1')")
                             .arg(QLatin1String(name)));
    // PWs of an older version: rows by the employee's name, narrow password columns.
    this->ausfuehren(mysql ? QStringLiteral("CREATE TABLE PWs (ID INT NOT NULL AUTO_INCREMENT "
                                            "PRIMARY KEY, PW_Kasse VARCHAR(50), "
                                            "PW_Mitarbeiter_NAME VARCHAR(50), PW_Mandant_ID INT)")
                           : QStringLiteral("CREATE TABLE PWs (ID AUTOINCREMENT, PW_Kasse "
                                            "Text(50), PW_Mitarbeiter_NAME Text(50), "
                                            "PW_Mandant_ID Integer)"));
    this->ausfuehren(QStringLiteral("INSERT INTO PWs (PW_Kasse, PW_Mitarbeiter_NAME, "
                                    "PW_Mandant_ID) VALUES ('a', 'Anna', 1)"));
    this->ausfuehren(QStringLiteral("INSERT INTO PWs (PW_Kasse, PW_Mitarbeiter_NAME, "
                                    "PW_Mandant_ID) VALUES ('b', 'Bernd', 1)"));
    // Adds PW_Mitarbeiter_ID and fills it by name. "Anna" matches one employee and gets 1; "Bernd"
    // matches two, so his row stays without an ID.
    pruef_DB_Mandanten::mandanten_tabellen_pruefen();
    // Later runs leave the assignment alone, also when a name has become unique.
    this->ausfuehren(QStringLiteral("DELETE FROM Mitarbeiter WHERE ID = 3"));
    // One Bernd is left by now, and a lookup would find him. The row must stay unassigned all the
    // same, because the name was ambiguous when the column was first filled.
    pruef_DB_Mandanten::mandanten_tabellen_pruefen();
    EXPECT_TRUE(keine_meldung.shown().empty());

    const auto zeilen =
        this->abfragen(QStringLiteral("SELECT PW_Kasse, PW_Mitarbeiter_ID FROM PWs ORDER BY ID"));
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0][0].toString(), QStringLiteral("a"));
    EXPECT_EQ(zeilen[0][1].toInt(), 1);
    // Null, not 0: the row is marked as unassigned instead of pointing to some employee number.
    EXPECT_TRUE(zeilen[1][1].isNull());
    // The column began with 50 characters. The 97-character value written next would not fit that
    // width, but fits 255.
    EXPECT_TRUE(spaltenvergleich::passt(
        QStringLiteral("T255"),
        spaltenvergleich::grob(spalte_von(this->katalog(), "PWs", "PW_Kasse")), mysql));
    // A salted hash fits.
    this->ausfuehren(
        QStringLiteral("UPDATE PWs SET PW_Kasse = '%1'").arg(QString(97, QLatin1Char('h'))));
}
