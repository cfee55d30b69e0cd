/*
 * Runs the database maintenance actions against test databases and checks what they delete, keep,
 * copy and log. The typed tests share one course: create tables and rows, pin the clock where
 * dates matter, script the expected dialogs, click a button of the tools window, then read back
 * tables, labels and audit lines. A few call the datenbankpflege functions directly instead.
 * Tables and dialog answers have to be in place before the click, because the results are checked
 * straight after it. The window comes from forms::instance, so the fixture unloads it between
 * tests.
 */
#include "main/admin/Datenbank.h"
#include "main/admin/datenbankpflege.h"
#include "main/admin/eingriffsprotokoll.h"
#include "main/core/verbindung.h"
#include "main/sales/verkauf_sperre.h"
#include "main/schema/pruef_module_2.h"
#include "main/schema/tabellen_pruefung.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/ini/ini.h"
#include "tests/main/admin/eingriffe_test.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/feste_uhr.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace datenbank_werkzeuge_test {

TEST(DatenbankWerkzeuge, AlterNurAlsGanzeZahlAbEins)
{
    // An empty optional in tage stands for a refused input, so one comparison covers both
    // outcomes. Blanks around the number are accepted (" 7 " gives 7), but the rest must be a
    // number as a whole: "12abc" is not cut down to 12, nor "1,5" to 1.
    const struct
    {
        const char *eingabe;
        std::optional<int> tage;
    } faelle[] = {{"365", 365},
                  {" 7 ", 7},
                  {"1", 1},
                  {"abc", std::nullopt},
                  {"", std::nullopt},
                  {"0", std::nullopt},
                  {"-1", std::nullopt},
                  {"1,5", std::nullopt},
                  {"12abc", std::nullopt}};
    for (const auto &f : faelle)
        EXPECT_EQ(datenbankpflege::alter_in_tagen(QString::fromLatin1(f.eingabe)), f.tage)
            << f.eingabe;
}

TEST(DatenbankWerkzeuge, Grenzdatum)
{
    // The age counts calendar days, not a year: 29 February 2024 lies in between, so 365 days back
    // from 15 March 2024 is 16 March 2023, not 15 March. The age tests further down build their
    // rows around this same limit.
    EXPECT_EQ(datenbankpflege::grenzdatum(QDate(2024, 3, 15), 365), QDate(2023, 3, 16));
    // One day back from 1 March has to land on the leap day.
    EXPECT_EQ(datenbankpflege::grenzdatum(QDate(2024, 3, 1), 1), QDate(2024, 2, 29));
}

// Fixture for the window tests, built on a test database of the kind Art. As the base class
// depends on the template parameter, the tests have to reach its helpers through this->.
template<typename Art> class DatenbankFenster : public ArtTestdatenbank<Art>
{
protected:
    void TearDown() override
    {
        // The window goes before the base class takes its database down, so that no loaded form
        // outlives the database it works on. Asking isInstanceLoaded first spares tests that never
        // opened the window from creating one here.
        if (forms::isInstanceLoaded<Datenbank>())
            forms::instance<Datenbank>()->Unload();
        ArtTestdatenbank<Art>::TearDown();
    }
    // The result comes back as text, which is why the counts in the tests are compared with
    // strings such as "3" and not with numbers.
    static QString zahl(const QString &sql) { return Public::Datenbank_Abfrage(sql); }
};

// Each typed test of this fixture runs once for every kind in Datenbankarten, so its SQL and its
// expectations have to hold for all of them or branch on the kind.
TYPED_TEST_SUITE(DatenbankFenster, Datenbankarten, Artname);

// Rows before the limit date's midnight go, rows of that day and later stay; manual stock
// changes and stock counts always stay. An age that is no whole number of at least one day is
// refused before anything is asked or deleted.
TYPED_TEST(DatenbankFenster, AltersbereinigungMitGrenzdatumUndAblehnung)
{
    this->anlegen(QStringLiteral("CREATE TABLE Bestandsaenderungen (ID AUTOINCREMENT, "
                                 "geaendert_durch Text(50), timestamp1 DateTime)"));
    const QStringList spalten = {QStringLiteral("geaendert_durch"), QStringLiteral("timestamp1")};
    // The last second before the limit date and, below, its very first moment: the two rows pin
    // the comparison to "earlier than midnight", so a clean-up that also took rows equal to the
    // limit would fail.
    const QDateTime alt(QDate(2023, 3, 15), QTime(23, 59, 59));
    const QDateTime grenze(QDate(2023, 3, 16), QTime(0, 0));
    // Of the four rows just one may go, "Verkauf" at 23:59:59. "Verkauf" at midnight is saved by
    // its time, the other two by who made the change, although they are as old as the deleted one.
    for (const auto &[wer, wann] :
         {std::pair {"Verkauf", alt}, std::pair {"Verkauf", grenze},
          std::pair {"Artikelverwaltung Hand", alt}, std::pair {"Inventur 3", alt}})
        this->zeile_einfuegen(QStringLiteral("Bestandsaenderungen"), spalten,
                              {QString::fromLatin1(wer), wann});
    // With today pinned to 15 March 2024, the 365 days typed in below give 16 March 2023 as the
    // limit, the midnight stored in grenze. With the real date both "Verkauf" rows would be too
    // old.
    Feste_uhr uhr(QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
    // The clean-up writes an audit line, so the table for it has to exist before the button is
    // clicked.
    eingriffe_test::tabelle_anlegen();
    auto *fenster = forms::instance<Datenbank>();
    const QString anzahl = QStringLiteral("select count(ID) from Bestandsaenderungen");

    for (const char *falsch : {"abc", "", "0", "-1"}) {
        SCOPED_TRACE(falsch);
        // A fresh script for each input expects a single message and no confirmation: the refusal
        // has to come before the question whether to delete.
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(datenbankpflege::alter_meldung);
        fenster->txt_tage_Bestandsprotokoll_loesch->setText(QString::fromLatin1(falsch));
        fenster->cmd_Bestandsprotokoll_bereinigen->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbExclamation);
        // All four rows must still be there after each refused input, including "0" and "-1",
        // which are numbers but would put the limit at today or in the future.
        EXPECT_EQ(this->zahl(anzahl), QStringLiteral("4"));
    }

    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(
        QStringLiteral("Letzte Möglichkeit zum abbrechen! Sind Sie wirklich sicher, dass Sie die "
                       "mitgeschriebenen Bestandsveränderungen im Verkauf und Wareneingang und "
                       "Rechnung Stornos der letzten 365 Tage löschen wollen (manuell vorgenommene "
                       "Bestandsänderungsprotokollierungen in der Artikelverwaltung durch den "
                       "Anwender werden NICHT bereinigt?"),
        forms::vbYes, {});
    fenster->txt_tage_Bestandsprotokoll_loesch->setText(QStringLiteral("365"));
    fenster->cmd_Bestandsprotokoll_bereinigen->click();
    EXPECT_TRUE(dialoge.verify());
    // Four rows less the one old sale leaves 3. The next check makes sure that it was a "Verkauf"
    // row that went and not one of the protected ones.
    EXPECT_EQ(this->zahl(anzahl), QStringLiteral("3"));
    EXPECT_EQ(this->zahl(QStringLiteral("select count(ID) from Bestandsaenderungen where "
                                        "geaendert_durch = 'Verkauf'")),
              QStringLiteral("1"));
    // The label has to show the count after the deletion, so the window must refresh it once the
    // rows are gone.
    EXPECT_EQ(fenster->lbl_anzahl_DS_Bestandsprotokolle->text(),
              QStringLiteral("(insgesamt 3 Datensätze)"));
}

// Stock-log rows up to the latest Z closing of any company stay until ten years have passed
// since the end of their year; the clean-up writes its audit line with the rows it deletes.
TYPED_TEST(DatenbankFenster, BestandsprotokollGezaehlterZeitraeumeBleibt)
{
    this->anlegen(QStringLiteral("CREATE TABLE Bestandsaenderungen (ID AUTOINCREMENT, "
                                 "geaendert_durch Text(50), timestamp1 DateTime)"));
    // The closings of companies 1 and 2 live in separate tables; the inserts into ZBON1 and ZBON2
    // below rely on these calls having set them up.
    ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Abschluss::tabellen(1)));
    ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Abschluss::tabellen(2)));
    eingriffe_test::tabelle_anlegen();
    // Company 2 closed later than company 1: its closing counts.
    this->zeile_einfuegen(QStringLiteral("ZBON1"), {QStringLiteral("ZBON")},
                          {QDateTime(QDate(2022, 12, 31), QTime(20, 0))});
    this->zeile_einfuegen(QStringLiteral("ZBON2"), {QStringLiteral("ZBON")},
                          {QDateTime(QDate(2023, 2, 1), QTime(20, 0))});
    // Each row hits one side of a rule, with today at 15 March 2024, the limit at 16 March 2023
    // and the latest closing on 1 February 2023 at 20:00. For a row of 2013 the ten years ended
    // with 2023, so it goes; for one of January 2014 they run to the end of 2024, so it stays.
    // 19:59 is covered by the closing, 20:01 is not and is older than the limit, so it goes. The
    // rows are listed in order of time, which the comparison below needs.
    const struct
    {
        const char *bemerkung;
        QDateTime zeit;
        bool bleibt;
    } zeilen[] = {
        {"older than ten years", QDateTime(QDate(2013, 12, 31), QTime(23, 0)), false},
        {"tenth year not yet over", QDateTime(QDate(2014, 1, 2), QTime(8, 0)), true},
        {"counted", QDateTime(QDate(2023, 2, 1), QTime(19, 59)), true},
        {"after the last closing", QDateTime(QDate(2023, 2, 1), QTime(20, 1)), false},
        {"younger than the limit", QDateTime(QDate(2023, 3, 16), QTime(0, 0)), true},
    };
    for (const auto &z : zeilen)
        this->zeile_einfuegen(QStringLiteral("Bestandsaenderungen"),
                              {QStringLiteral("geaendert_durch"), QStringLiteral("timestamp1")},
                              {QString::fromLatin1(z.bemerkung), z.zeit});
    Feste_uhr uhr(QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE-1");

    // An empty string means that the clean-up ran without an error. The limit date is handed over
    // directly here, so neither the age field nor the dialogs are involved.
    EXPECT_EQ(datenbankpflege::nach_alter_bereinigen(
                  datenbankpflege::Protokoll::Bestandsaenderungen, QDate(2023, 3, 16)),
              QString());
    // Collected in the order of zeilen, which matches the ORDER BY timestamp1 of the query below;
    // a row added out of order would break the comparison although the right rows stayed.
    QStringList erwartet;
    for (const auto &z : zeilen)
        if (z.bleibt)
            erwartet << QString::fromLatin1(z.bemerkung);
    QStringList geblieben;
    Public::Datenbank_Abfrage_Zeilen(
        QStringLiteral("SELECT geaendert_durch FROM Bestandsaenderungen ORDER BY timestamp1"), {},
        [&](ado::Recordset &rs) { geblieben << rs.Fields(0).Value().toString(); });
    EXPECT_EQ(geblieben, erwartet);
    QString protokoll = QString::fromStdString(eingriffe_test::zeilen());
    // Replaces the time field of the audit line by a fixed word. The pattern needs a bar, four
    // digits and a hyphen, so the date 16.03.2023 in the text is left alone and still checked.
    protokoll.replace(QRegularExpression(QStringLiteral("\\|\\d{4}-[^|]*\\|")),
                      QStringLiteral("|ZEIT|"));
    // The last field is the number of deleted rows: five inserted less three that stay gives 2.
    EXPECT_EQ(
        protokoll,
        QStringLiteral("0||KASSE-1|ZEIT|Bereinigung Bestandsaenderungen vor dem 16.03.2023|%1")
            .arg(std::size(zeilen) - erwartet.size()));
}

// Only tables whose name holds "verkauf_tmp" are dropped, and the message counts them; the
// table of a sale open at a workstation (its sale lock held) stays.
TYPED_TEST(DatenbankFenster, TemporaereVerkaufstabellenWerdenEntfernt)
{
    // The names put the searched text at the start and at the end, so a match on the prefix alone
    // would miss "alt_verkauf_tmp". "verkauf_tmp_offen" matches as well and can be kept only
    // because of its lock.
    for (const char *name :
         {"verkauf_tmp_1", "alt_verkauf_tmp", "Kundenliste", "verkauf_tmp_offen"})
        this->anlegen(QStringLiteral("CREATE TABLE %1 (ID AUTOINCREMENT, Name Text(20))")
                          .arg(QString::fromLatin1(name)));
    // Has to be taken before the click and kept in a variable until after it, since the lock
    // stands for the open sale during the clean-up.
    const auto offen = verkauf::Verkaufssperre::nehmen(QStringLiteral("verkauf_tmp_offen"));
    ASSERT_TRUE(offen);
    auto *fenster = forms::instance<Datenbank>();
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Achtung! Es dürfen keine Verkaufsvorgänge im "
                                         "Verkaufsmodul Lagerverkauf aktiv sein! Stellen Sie "
                                         "sicher, dass das Programm an allen Arbeitsplätzen "
                                         "geschlossen ist! Fortfahren?"),
                          forms::vbYes, {});
    dialoge.expectMessage(
        QStringLiteral("Es wurden  2 alte temporäre Verkaufstabelllen bereinigt."));
    fenster->cmd_temporaere_Verk_Tabellen_loeschen->click();
    EXPECT_TRUE(dialoge.verify());
    // If the list of tables cannot be read, value_or turns that into an empty list, which then
    // fails the comparison below.
    QStringList uebrig = datenbankpflege::tabellen().value_or(QStringList());
    // Brings the one name with a capital letter to lower case, so that the comparison does not
    // depend on the case in which a database kind reports table names. Sorting does the same for
    // their order.
    uebrig.replaceInStrings(QStringLiteral("Kundenliste"), QStringLiteral("kundenliste"));
    uebrig.sort();
    EXPECT_EQ(uebrig,
              (QStringList {QStringLiteral("kundenliste"), QStringLiteral("verkauf_tmp_offen")}));
    EXPECT_EQ(fenster->lbl_anzahl_DS_Verkauf_Dateien->text(), QStringLiteral("2"));
}

// Yes resets the places of the current company on this workstation only, No those of every
// company and workstation; other stored values stay.
TYPED_TEST(DatenbankFenster, FensterplaetzeBeideWege)
{
    this->anlegen(QStringLiteral("CREATE TABLE configs (ID AUTOINCREMENT, Kategorie Text(50), "
                                 "Objekt Text(50), Objekt_Eigenschaft Text(50), Wert Text(200), "
                                 "Arbeitsplatz Text(50), Mandant_ID INTEGER)"));
    // Empties the table and fills it anew, because each answer deletes rows and the second round
    // has to start from the same five. Every row differs from the current company 1 at KASSE_1 in
    // at most one respect, so a condition missing from the deletion shows up in the count.
    const auto fuellen = [this] {
        this->ausfuehren(QStringLiteral("DELETE FROM configs"));
        const QStringList spalten = {QStringLiteral("Objekt_Eigenschaft"),
                                     QStringLiteral("Arbeitsplatz"), QStringLiteral("Mandant_ID")};
        for (const auto &[eigenschaft, platz, mandant] :
             {std::tuple {"Width", "KASSE_1", 1}, std::tuple {"WindowState", "KASSE_1", 1},
              std::tuple {"Width", "KASSE_1", 2}, std::tuple {"Top", "KASSE_2", 1},
              std::tuple {"Farbe", "KASSE_1", 1}})
            this->zeile_einfuegen(
                QStringLiteral("configs"), spalten,
                {QString::fromLatin1(eigenschaft), QString::fromLatin1(platz), mandant});
    };
    const QString frage1 = QStringLiteral(
        "Letzte Möglichkeit zum abbrechen! Sind Sie wirklich sicher, dass Sie die gespeichten "
        "Fenstergrößen und Positionen zurück setzen wollen?");
    const QString frage2 = QStringLiteral(
        "Sollen die gespeichten Positionen der Fenster nur von dem aktuell angemeldeten Mandant an "
        "diesem Arbeitsplatz zurück gesetzt werden?\n\nWählen Sie [nein], wenn die gespeichten "
        "Positionen der Fenster komplett zurück gesetzt werden sollen. Dann werden alle Fenster "
        "wieder mit den Standard Werten angezeigt, unabhängig vom Arbeitsplatz oder angemeldeten "
        "Mandant (Benutzer).");
    const QString rest = QStringLiteral("select count(ID) from configs");
    auto *fenster = forms::instance<Datenbank>();
    // Yes removes "Width" and "WindowState" of company 1 at KASSE_1 and leaves 3 of the 5 rows. No
    // also removes the "Width" of company 2 and the "Top" of KASSE_2, leaving just "Farbe", which
    // is no window place.
    for (const auto &[antwort, bleiben] :
         {std::pair {forms::vbYes, "3"}, std::pair {forms::vbNo, "1"}}) {
        fuellen();
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(frage1, forms::vbYes, {});
        dialoge.expectMessage(frage2, antwort, {});
        dialoge.expectMessage(QStringLiteral("Zurücksetzen der Fenstergrößen wurde abgeschlossen"));
        fenster->cmd_fix_fenster_groessen->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(this->zahl(rest), QString::fromLatin1(bleiben)) << antwort;
        EXPECT_EQ(this->zahl(QStringLiteral("select count(ID) from configs where "
                                            "Objekt_Eigenschaft = 'Farbe'")),
                  QStringLiteral("1"));
    }
}

// Tells whether a path still leads to the same file: a file replaced by another gets a different
// inode even if the bytes are equal. Gives 0 if stat fails.
ino_t inode(const QString &pfad)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? st.st_ino : 0;
}

// Reads the whole file for a comparison byte by byte; a file that cannot be opened gives an empty
// array.
QByteArray bytes(const QString &pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The copy is preset to a folder beside the database, which on a default installation is the
// work folder too. A folder of the live data (the database's own, also through a link, the
// program folder, the snapshots' folder) is refused before anything is written: the live file
// stays (same inode, same bytes) and a connection open meanwhile, as a till's, keeps every row it
// writes. A copy writes its audit line. The server kind has no file to copy.
TYPED_TEST(DatenbankFenster, DatenbankkopieNieInDenOrdnerDerLaufendenDatenbank)
{
    Feste_uhr uhr(QDateTime(QDate(2026, 3, 2), QTime(10, 15)));
    eingriffe_test::tabelle_anlegen();
    this->anlegen(QStringLiteral("CREATE TABLE Probe (ID AUTOINCREMENT, Name Text(20))"));
    this->ausfuehren(QStringLiteral("INSERT INTO Probe (Name) VALUES ('vorher')"));
    auto *fenster = forms::instance<Datenbank>();
    fenster->Show();
    // %1 takes the target folder as it stands in the text field and %2 the reason, so both the
    // refusals here and the server case share this text.
    const QString nicht_fertig = QStringLiteral("Kopiervorgang nicht ordungsgemäß abgeschlossen: ")
        + Public::DB_Pfad + QStringLiteral(" nach %1\n\nGrund: %2");
    // For the server kind the click must end in the refusal and leave the audit table empty. The
    // rest of the test works on a database file, hence the early return.
    if (Public::ist_mysql()) {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(nicht_fertig.arg(fenster->Text_DB_Copy_Dir->text(),
                                               QStringLiteral("Die Datenbank liegt auf dem SQL "
                                                              "Server; sichern Sie sie mit der "
                                                              "Datensicherung.")));
        fenster->cmd_DB_copy->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(eingriffe_test::zeilen(), "");
        return;
    }
    const QString db_ordner = QFileInfo(Public::DB_Pfad).absolutePath();
    const QString vorgabe = db_ordner + QStringLiteral("/Datenbankkopie");
    EXPECT_EQ(fenster->Text_DB_Copy_Dir->text(), vorgabe);
    // The checks below assume that database and work folder are the same. The preset folder lies
    // inside it and is still allowed, so the refusal must not extend to every subfolder.
    ASSERT_EQ(QDir(Hauptfenster::Global_Arbeitspfad).absolutePath(), db_ordner);
    // The link sits beside the database folder and has a different path text, so it is recognised
    // only if the copy resolves links before comparing folders.
    const QString link = db_ordner + QStringLiteral("/../") + QFileInfo(db_ordner).fileName()
        + QStringLiteral("_link");
    ASSERT_TRUE(QFile::link(db_ordner, link));
    // Removes the link on every way out of the test, also when an ASSERT returns early.
    // QFile::remove takes away the link itself, not the folder behind it.
    struct LinkWeg
    {
        QString pfad;
        ~LinkWeg() { QFile::remove(pfad); }
    } link_weg {link};

    // Plays the till: opened before the first attempt and kept open throughout. If a copy replaced
    // the live file, this connection would go on writing into the old one and its rows would be
    // missing from the count at the end.
    ado::Connection offen;
    Public::access_verbindung_oeffnen(offen, Public::DB_Pfad);
    // Counts the rows that Probe should hold, starting with "vorher". Four refused targets add one
    // each, which makes 5 when the copy is taken; "danach" makes it 6 in the live file.
    int geschrieben = 1;
    const QStringList ziele = {db_ordner, link, ini::programFolder(),
                               Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/tmp")};
    for (const QString &ziel : ziele) {
        SCOPED_TRACE(ziel.toStdString());
        // Inode and content are read anew in each round, because the insert at the end of the
        // round before belongs in the file and must not count as a change made by the copy.
        const ino_t vorher = inode(Public::DB_Pfad);
        const QByteArray inhalt = bytes(Public::DB_Pfad);
        fenster->Text_DB_Copy_Dir->setText(ziel);
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(nicht_fertig.arg(
            ziel,
            QStringLiteral("Der Zielordner ") + ziel
                + QStringLiteral(" ist ein Ordner der laufenden Datenbank oder des Programms. "
                                 "Bitte einen eigenen Ordner für die Kopie wählen.")));
        fenster->cmd_DB_copy->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(dialoge.shown().at(0).icon(), forms::vbExclamation);
        EXPECT_EQ(inode(Public::DB_Pfad), vorher);
        EXPECT_EQ(bytes(Public::DB_Pfad), inhalt);
        // The snapshots' folder is not where the live file lies, so an unchanged live file would
        // not reveal a copy there; this looks for the copy itself.
        EXPECT_FALSE(QFileInfo::exists(Hauptfenster::Global_Arbeitspfad
                                       + QStringLiteral("/data/tmp/daten001.mdb")));
        offen.Execute(QStringLiteral("INSERT INTO Probe (Name) VALUES ('Verkauf')"));
        ++geschrieben;
    }
    // Refused targets leave no audit line, unlike a copy that was started and failed.
    EXPECT_EQ(eingriffe_test::zeilen(), "");

    // The preset folder is made and receives the copy; the till's connection goes on writing
    // into the live file.
    fenster->Text_DB_Copy_Dir->setText(vorgabe);
    const ino_t vorher = inode(Public::DB_Pfad);
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("Kopiervorgang abgeschlossen. Soll der Zielordner "
                                             "nun im Windows Explorer angezeigt werden?"),
                              forms::vbNo, {});
        fenster->cmd_DB_copy->click();
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_EQ(inode(Public::DB_Pfad), vorher);
    offen.Execute(QStringLiteral("INSERT INTO Probe (Name) VALUES ('danach')"));
    ++geschrieben;
    // Counts through the program's own connection, so the rows written by the other connection
    // must have reached the file that the program is using.
    EXPECT_EQ(this->zahl(QStringLiteral("select count(ID) from Probe")),
              QString::number(geschrieben));
    const QString kopie = vorgabe + QStringLiteral("/daten001.mdb");
    {
        ado::Connection c;
        Public::access_verbindung_oeffnen(c, kopie);
        ado::Recordset rs = c.Execute(QStringLiteral("SELECT COUNT(*) FROM Probe"));
        // The copy was taken before "danach" was written, so it holds one row less than the live
        // file: 5 against 6.
        EXPECT_EQ(rs.Fields(0).Value().toInt(), geschrieben - 1);
    }
    // Neither group nor others may read the copy, as it holds the full data of the database.
    EXPECT_EQ(QFileInfo(kopie).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
              QFileDevice::Permissions());
    EXPECT_EQ(eingriffe_test::zeilen(),
              "0||KASSE_1|2026-03-02T10:15:00|Datenbank kopiert nach " + kopie.toStdString() + "|");
    // The test's own connection to the file is closed, and idle pooled ones are released, before
    // TearDown takes the database away.
    offen.Close();
    ado::pool::releaseIdle();
}

// Adds nothing to the fixture; it exists because a typed suite has one list of types, and the
// tests on copied files need a list with JetArt alone.
template<typename Art> class Datenbankkopie : public DatenbankFenster<Art>
{
};

// The server kind has no file to copy.
TYPED_TEST_SUITE(Datenbankkopie, ::testing::Types<JetArt>, Artname);

// The audit line follows the copy and tells what happened, with the whole path the copy went to:
// a folder typed relative is named absolute and cleaned, a copy that failed stands as failed with
// its reason and leaves nothing at its target, and a copy whose line cannot be written is removed
// again.
TYPED_TEST(Datenbankkopie, ProtokollzeileNachDerKopieMitGanzemPfad)
{
    Feste_uhr uhr(QDateTime(QDate(2026, 3, 2), QTime(10, 15)));
    eingriffe_test::tabelle_anlegen();
    // Declared before zurueck, and so destroyed after it: the process leaves this folder before
    // the folder is deleted.
    QTemporaryDir basis;
    const QString vorher = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(basis.path()));
    // The working directory belongs to the whole process, so it is put back even if an ASSERT ends
    // the test early; otherwise later tests would resolve relative paths in a folder that is gone.
    struct Zurueck
    {
        QString pfad;
        ~Zurueck() { QDir::setCurrent(pfad); }
    } zurueck {vorher};
    // Read back from the system instead of taken from basis, since the two can differ if the
    // temporary path contains a link, and the expected paths have to match what the copy resolves.
    const QString hier = QDir::currentPath();
    // Where the copy's file would go stands a folder with content: it cannot be replaced.
    ASSERT_TRUE(QDir(hier).mkpath(QStringLiteral("besetzt/daten001.mdb/drin")));
    const QString db = Public::DB_Pfad;
    const QString kopie = hier + QStringLiteral("/Kopie/daten001.mdb");
    const QString besetzt = hier + QStringLiteral("/besetzt/daten001.mdb");
    const QString grund = QStringLiteral("Die Datenbank '") + db
        + QStringLiteral("' konnte nicht gesichert werden: '") + besetzt
        + QStringLiteral("' kann nicht geschrieben werden.");
    // The first folder is typed with "./" and a trailing slash, and neither may show up in the
    // logged path. For the second the same reason must appear in the returned error and in the
    // audit line.
    const struct
    {
        const char *ordner;
        std::optional<QString> fehler;
        QString zeile;
    } faelle[] = {
        {"./Kopie/", std::nullopt, QStringLiteral("Datenbank kopiert nach ") + kopie},
        {"besetzt", grund,
         QStringLiteral("Kopie der Datenbank nach ") + besetzt + QStringLiteral(" fehlgeschlagen: ")
             + grund},
    };
    QStringList zeilen;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.ordner);
        EXPECT_EQ(datenbankpflege::datenbank_kopieren(db, QString::fromLatin1(f.ordner)), f.fehler);
        // The lines add up, so the second round expects the success line first and the failure
        // line after it. That also shows that a failed copy does not touch earlier lines.
        zeilen << QStringLiteral("0||KASSE_1|2026-03-02T10:15:00|") + f.zeile + QLatin1Char('|');
        EXPECT_EQ(eingriffe_test::zeilen(), zeilen.join(QLatin1Char('\n')).toStdString());
    }
    EXPECT_EQ(QFileInfo(kopie).permissions()
                  & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                     | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    // Hidden entries are listed too, so a half-written or temporary file left by the failed copy
    // would be noticed. Just the blocking folder from the set-up may be there.
    EXPECT_EQ(QDir(hier + QStringLiteral("/besetzt"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList {QStringLiteral("daten001.mdb")});

    // Without its table the audit line cannot be written. This has to come last, as the checks
    // above read that table.
    this->ausfuehren(QStringLiteral("DROP TABLE Eingriffsprotokoll"));
    EXPECT_EQ(datenbankpflege::datenbank_kopieren(db, QStringLiteral("Dritte")),
              eingriff::nicht_protokolliert_text());
    // The list is empty whether the folder "Dritte" was left without content or is not there at
    // all; what counts is that no copy remains without its audit line.
    EXPECT_EQ(QDir(hier + QStringLiteral("/Dritte"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
}

// Moving the number ranges on from the tools window writes its audit line: who, when, what.
TYPED_TEST(DatenbankFenster, NummernkreisSchreibtEineProtokollzeile)
{
    Feste_uhr uhr(QDateTime(QDate(2026, 3, 2), QTime(10, 15)));
    eingriffe_test::tabelle_anlegen();
    // The three tables stay empty, so the numbers in the result come from the two inputs and not
    // from sales already stored.
    this->anlegen(QStringLiteral("CREATE TABLE Verkauf (ID AUTOINCREMENT, Rechnung_Nr Integer, "
                                 "Lieferschein_Nr Integer, Mandant_ID Integer)"));
    this->anlegen(QStringLiteral("CREATE TABLE Rechnung (ID AUTOINCREMENT, Rechnung_Nr Integer, "
                                 "Mandant_ID Integer)"));
    this->anlegen(QStringLiteral("CREATE TABLE Lieferschein (ID AUTOINCREMENT, Rechnung_Nr "
                                 "Integer, Lieferschein_Nr Integer, Mandant_ID Integer)"));
    auto *fenster = forms::instance<Datenbank>();
    forms::ScriptedDialogs dialoge;
    // The script follows the order in which the window asks: confirmation, invoice number,
    // delivery note number, closing message. The closing message repeats 100 and 7, so swapped
    // inputs would show there as well as in the audit line.
    dialoge
        .expectMessage(QStringLiteral("Letzte Möglichkeit zum abbrechen! Sind Sie wirklich "
                                      "sicher, dass Sie fortfahren wollen?"),
                       forms::vbYes, {})
        .expectInput(QStringLiteral("100"),
                     QStringLiteral("Mit welcher Rechnungsnummer soll der nächste Verkauf "
                                    "fortgeführt werden? Diese Option dient dazu, dass beim "
                                    "Beginn der Nutzung dieser Software die Rechnungen nicht ab "
                                    "Rechnung Nr. 1 sondern ab einer beliebigen Nummer begonnen "
                                    "werden"))
        .expectInput(QStringLiteral("7"),
                     QStringLiteral("Welche Lieferscheinnummer soll als "
                                    "nächste verwendet werden?"))
        .expectMessage(QStringLiteral("Neuer Rechnung und Lieferschein Nummern Kreise wurden "
                                      "festgelegt.\n\nBeginn nächste Rechnung Nr. : 100\nBeginn "
                                      "nächste Lieferschein Nr.: 7"));
    fenster->cmd_Rechnung_Nr_start->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(eingriffe_test::zeilen(),
              "0||KASSE_1|2026-03-02T10:15:00|Nummernkreise der Firma 1 festgelegt: nächste "
              "Rechnung Nr. 100, nächster Lieferschein Nr. 7|3");
}

} // namespace datenbank_werkzeuge_test
