/*
 * Checks the clean-up of shop data at three depths: the statements befehle builds, the refusal
 * verweigerung answers, and whole runs started through durchfuehren, ausfuehren or the window's
 * button. The first test compares text and needs no database; the typed ones share a fixture that
 * fills a small two-company shop and fixes the clock, and they run once per database kind.
 * Expected counts, backup folders and audit lines all follow from that seed and that clock. Tests
 * add the tables their run touches, because a missing table makes a run fail, and some leave one
 * out for that purpose.
 */
#include "main/admin/Datenbereinigung.h"
#include "main/admin/datenbereinigung_lauf.h"
#include "main/core/uhr.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/admin/eingriffe_test.h"
#include "tests/main/core/datenbank_arten.h"

#include <QDir>
#include <gtest/gtest.h>

namespace datenbereinigung_test {

using namespace bereinigung;

// Flattens the runs into one list, so that a comparison checks the order of groups and of
// statements together. The first bound value is appended in brackets: company 3 gives "DELETE FROM
// Verkauf WHERE Mandant_ID=? [3]", and a statement without values stays bare. A second value would
// not show.
QStringList befehlstexte(const std::vector<Gruppenlauf> &laeufe)
{
    // The order of the runs and of the statements inside them is kept, since it is part of what
    // the tests expect.
    QStringList texte;
    for (const Gruppenlauf &l : laeufe)
        for (const Befehl &b : l.befehle)
            texte << b.sql
                    + (b.werte.isEmpty()
                           ? QString()
                           : QStringLiteral(" [") + b.werte.at(0).toString() + QLatin1Char(']'));
    return texte;
}

// The statements per group and method; the current company's rows only with "leeren", the
// tables all companies share left out then.
TEST(Datenbereinigung, BefehleJeGruppeUndMethode)
{
    // One row per group and method, with company 3 as the current one. An empty `befehle` says
    // that nothing may be deleted, as for the staff with Leeren; `behalten` lists the tables the
    // run has to report as left out.
    const struct
    {
        Gruppe gruppe;
        Methode methode;
        QStringList befehle;
        QStringList behalten;
    } faelle[] = {
        {Verkaeufe,
         Methode::Loeschen,
         {"DELETE FROM Verkauf", "DELETE FROM Rechnung", "DELETE FROM Lieferschein"},
         {}},
        {Verkaeufe,
         Methode::Leeren,
         {"DELETE FROM Verkauf WHERE Mandant_ID=? [3]",
          "DELETE FROM Rechnung WHERE Mandant_ID=? [3]",
          "DELETE FROM Lieferschein WHERE Mandant_ID=? [3]"},
         {}},
        {Kunden,
         Methode::Leeren,
         {"DELETE FROM Terminkalender WHERE Mandant_ID=? [3]",
          "DELETE FROM Aktion_Status WHERE Mandant_ID=? [3]"},
         {"Kunden", "bonus"}},
        // The passwords stay: emptied, every right would open.
        {Gruppe::Mitarbeiter, Methode::Leeren, {}, {"Mitarbeiter", "MA_log"}},
        {Gruppe::Mitarbeiter,
         Methode::Loeschen,
         {"DELETE FROM Mitarbeiter", "DELETE FROM MA_log"},
         {}},
        {Bestellungen,
         Methode::Leeren,
         {"DELETE FROM Bestellung WHERE Mandant_ID=? [3]",
          "DELETE FROM Bestellung_Warteschlange WHERE Mandant_ID=? [3]"},
         {"Wareneingaenge"}},
        {Firma,
         Methode::Leeren,
         {"DELETE FROM Mandanten WHERE ID=? AND ID NOT IN (SELECT Mandant_ID FROM Rechnung "
          "WHERE Mandant_ID IS NOT NULL) AND ID NOT IN (SELECT Mandant_ID FROM Lieferschein WHERE "
          "Mandant_ID IS NOT NULL) AND ID NOT IN (SELECT Mandant_ID FROM angebote_auftraege WHERE "
          "Mandant_ID IS NOT NULL) [3]",
          "DELETE FROM Mandanten_Mail_ACCOUNTS WHERE Mandant_ID=? [3]"},
         {}},
        {Artikel,
         Methode::Leeren,
         {},
         {"Artikel", "Artikel_Angebotpreise", "Artikel_Bundle_ZUORDNUNGEN", "Artikel_EINZELNE_SN",
          "Artikel_Kategorie", "Artikel_Kundenpreise", "Artikel_Lager", "Bestandsaenderungen",
          "Lagerorte"}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(int(f.gruppe));
        // A company number is passed for Loeschen too, yet the expected statements of that method
        // carry no WHERE and no value: they empty the table for all companies.
        const auto laeufe = befehle({f.gruppe}, f.methode, 3);
        // A group gives a run even when it has no statement to execute, because that run still
        // carries the tables kept. The check has to stop the test here, as at(0) below needs an
        // element.
        ASSERT_EQ(laeufe.size(), 1u);
        EXPECT_EQ(befehlstexte(laeufe), f.befehle);
        EXPECT_EQ(laeufe.at(0).behalten, f.behalten);
    }
    // Groups run in the window's order, whatever order they were ticked in.
    const auto zwei = befehle({Tickets, Lieferanten}, Methode::Loeschen, 1);
    // Tickets was passed first, but the suppliers' statement leads.
    EXPECT_EQ(befehlstexte(zwei),
              (QStringList {"DELETE FROM Lieferanten", "DELETE FROM tickets",
                            "DELETE FROM ticket_Bemerkungen"}));
}

// Fixture of the typed tests; `Art` picks the database kind. Because the base class depends on
// that parameter, its members are reached through this->, and a bare ausfuehren or befehle in a
// test means the function of namespace bereinigung instead.
template<typename Art> class DatenbereinigungLauf : public ArtTestdatenbank<Art>
{
protected:
    // Makes just the tables that the sales, the refusal and the company's conditions look at.
    // Terminkalender, Aktion_Status, bonus, the ZBON tables and others are left to the tests,
    // which depend on their absence or fill them differently.
    void daten_anlegen() override
    {
        this->anlegen(QStringLiteral("CREATE TABLE Verkauf (ID AUTOINCREMENT, Mandant_ID INTEGER, "
                                     "Lieferschein_Nr INTEGER, Menge Currency)"));
        this->anlegen(QStringLiteral("CREATE TABLE Lieferschein (ID AUTOINCREMENT, Mandant_ID "
                                     "INTEGER, Lieferschein_Nr INTEGER, Ku_ID INTEGER)"));
        this->anlegen(QStringLiteral("CREATE TABLE angebote_auftraege (ID AUTOINCREMENT, "
                                     "Mandant_ID INTEGER, Ku_ID INTEGER)"));
        this->anlegen(QStringLiteral("CREATE TABLE Rechnung (ID AUTOINCREMENT, Mandant_ID "
                                     "INTEGER, Rechnung_Nr INTEGER, Ku_ID INTEGER, Status "
                                     "Text(20), ZBON_Nr INTEGER)"));
        this->anlegen(QStringLiteral("CREATE TABLE Bareingang (ID AUTOINCREMENT, Mandant_ID "
                                     "INTEGER, Rechnung_Nr INTEGER, Betrag Currency)"));
        // The audit trace needs its table before a run, as its line is written ahead of the first
        // delete.
        eingriffe_test::tabelle_anlegen();
        // The time fixes both the audit line (10:15:00) and the name of the backup folder
        // (20260302_101500), so both can be compared as whole texts.
        uhr::setzen([] { return QDateTime(QDate(2026, 3, 2), QTime(10, 15, 0)); });
        this->anlegen(QStringLiteral("CREATE TABLE Kunden (ID AUTOINCREMENT, Name Text(20))"));
        this->anlegen(QStringLiteral("CREATE TABLE Mandanten (ID AUTOINCREMENT, Name Text(20))"));
        // The order 1, 2, 1 settles the IDs the tests address: in all three tables rows 1 and 3
        // belong to company 1 and row 2 to company 2. Two rows in three tables make the 6 that the
        // question and the trace report for company 1.
        for (int mandant : {1, 2, 1})
            for (const char *tabelle : {"Verkauf", "Rechnung", "Lieferschein"})
                this->zeile_einfuegen(QString::fromLatin1(tabelle), {QStringLiteral("Mandant_ID")},
                                      {mandant});
        // Two companies are what makes the window show its hint; the two customers belong to none
        // of them, as Kunden has no Mandant_ID.
        for (const char *name : {"Erster", "Zweiter"}) {
            this->zeile_einfuegen(QStringLiteral("Kunden"), {QStringLiteral("Name")},
                                  {QString::fromLatin1(name)});
            this->zeile_einfuegen(QStringLiteral("Mandanten"), {QStringLiteral("Name")},
                                  {QString::fromLatin1(name)});
        }
    }
    void TearDown() override
    {
        // The fixed time is taken back first, so that it does not reach into the next test.
        uhr::setzen({});
        // Asking for the instance would create the window, so it is unloaded only if a test opened
        // it. This comes before the base class takes the database down.
        if (forms::isInstanceLoaded<Datenbereinigung>())
            forms::instance<Datenbereinigung>()->Unload();
        ArtTestdatenbank<Art>::TearDown();
    }
    // Gives the first value of the query as text, which is why counts are compared with "3" and
    // not 3, and why it can fetch a name as well.
    static QString zahl(const char *sql)
    {
        return Public::Datenbank_Abfrage(QString::fromLatin1(sql));
    }
    static std::string eingriffe() { return eingriffe_test::zeilen(); }
    // The default is the fixture's clock time; a test that moves the clock has to pass the new
    // one.
    static QString sicherungsordner(const QString &zeit = QStringLiteral("20260302_101500"))
    {
        return Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/Sicherung_vor_Bereinigung/")
            + zeit;
    }
    // The run's line for a statement that fails: the statement and what the engine says to it.
    static QString grund(const QString &sql, const QVariantList &werte = {})
    {
        // The wording differs between the engines, so the statement is really executed on a
        // connection of its own and the error text taken from there. Call it only where the
        // statement must fail: one that succeeds would change the rows under test.
        ado::Connection c;
        Public::verbindung_oeffnen(c);
        try {
            c.Execute(sql, werte);
        } catch (const ado::Error &e) {
            return sql + QStringLiteral(": ") + e.description;
        }
        // Success is reported as a test failure, since the empty text returned next would make the
        // later comparison misleading.
        ADD_FAILURE() << "kein Fehler: " << sql.toStdString();
        return {};
    }
};

// Expected refusal, word for word. It names Verkäufe alone, and the same text is expected when the
// customers are asked for in the same call.
const QString aufbewahrung = QStringLiteral(
    "Die Bereiche Verkäufe werden nicht bereinigt: Es gibt bereits einen Tagesabschluss (Z-Bon), "
    "eine gebuchte Rechnung, einen gebuchten Lieferschein oder eine Barzahlung. Verkäufe, "
    "Rechnungen, Lieferscheine und das "
    "Bestandsprotokoll "
    "müssen zehn Jahre aufbewahrt werden und lassen sich nur durch Stornierung korrigieren.");

// Instantiates the typed tests below for the kinds in Datenbankarten, with Artname supplying the
// readable suffix of the test names.
TYPED_TEST_SUITE(DatenbereinigungLauf, Datenbankarten, Artname);

// With two companies, "nur AKTUELLE Firmenidentität" deletes the current company's sales and
// keeps the other's and the customers all companies share, and says so. A run one of whose
// tables is missing deletes nothing at all, the groups before and after it included, and says
// so; its audit line, written first, stays.
TYPED_TEST(DatenbereinigungLauf, AktuelleFirmaBehaeltGemeinsameTabellen)
{
    auto *fenster = forms::instance<Datenbereinigung>();
    EXPECT_FALSE(fenster->Picture_mehrmandant_hinweis->isHidden());
    EXPECT_EQ(fenster->Label_Hinweis->text(),
              QStringLiteral("Es wurden mehrere Firmenidentitäten gefunden!"));
    // The current company comes preset.
    EXPECT_TRUE(fenster->Option_loesch_Methode(1)->isChecked());
    // Ticked in the reverse of the window's order; the question below still names Kunden before
    // Verkäufe.
    fenster->Check_Verkaeufe->setChecked(true);
    fenster->Check_Kunden->setChecked(true);
    // The same question serves both runs. The 6 rows are company 1's two in each of Verkauf,
    // Rechnung and Lieferschein; Terminkalender and Aktion_Status add nothing, being missing at
    // the first run and empty at the second.
    const QString frage =
        QStringLiteral("Letzte Möglichkeit zum abbrechen! Sind Sie wirklich sicher?\n\n"
                       "Bereiche: Kunden, Verkäufe\nFirmen: nur die aktuelle Firma (Nr. 1)\n"
                       "Tabellen: Terminkalender, Aktion_Status, Verkauf, Rechnung, Lieferschein\n"
                       "Es werden 6 Zeilen gelöscht.");
    // Takes the five counts in a fixed order. The fourth repeats Verkauf for company 2, to show
    // that the rows left over are the other company's and not just the right number.
    const auto zahlen = [this] {
        QStringList z;
        for (const char *sql :
             {"select count(ID) from Verkauf", "select count(ID) from Rechnung",
              "select count(ID) from Lieferschein",
              "select count(ID) from Verkauf where Mandant_ID = 2", "select count(ID) from Kunden"})
            z << this->zahl(sql);
        return z;
    };
    // Grows by one line per run, because the trace of the failed run has to be still there after
    // the successful one.
    QStringList eingriffe;
    // The 6 at the end is the number of rows found before the run, so the line of the failed run
    // carries it too, although nothing was deleted.
    const auto eingriff = [this](const char *zeit, const char *ordner) -> QString {
        return QStringLiteral("0||KASSE_1|2026-03-02T%1|Datenbereinigung leeren (Firma 1): "
                              "Kunden, Verkäufe; Sicherung: ")
                   .arg(QString::fromLatin1(zeit))
            + this->sicherungsordner(QString::fromLatin1(ordner)) + QStringLiteral("|6");
    };

    // Terminkalender does not exist here: the first group fails at its first statement.
    {
        // The block ends this dialog script before the second run sets up its own.
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(frage, forms::vbYes, {});
        // The statement is run here with the same company number as in the window, so that the
        // expected reason is the engine's own text for the missing table.
        dialoge.expectMessage(
            QStringLiteral("Die Datenbereinigung ist fehlgeschlagen und wurde ganz "
                           "zurückgenommen, es wurde nichts gelöscht (Details im "
                           "Fehlerprotokoll):\n")
            + this->grund(QStringLiteral("DELETE FROM Terminkalender WHERE Mandant_ID=?"), {1}));
        fenster->cmd_Tabellen_loeschen->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(dialoge.shown().back().icon(), forms::vbExclamation);
        // Unchanged from the seed: three rows per table, one of company 2 in Verkauf, two
        // customers.
        EXPECT_EQ(zahlen(), (QStringList {"3", "3", "3", "1", "2"}));
        // The button has to come back after a failure as well; the second run clicks it in the
        // same window.
        EXPECT_TRUE(fenster->cmd_Tabellen_loeschen->isEnabled());
        eingriffe << eingriff("10:15:00", "20260302_101500");
        EXPECT_EQ(this->eingriffe(), eingriffe.join(QLatin1Char('\n')).toStdString());
    }

    // Left empty, so that the row count in the question stays at 6. bonus need not exist, as
    // Leeren leaves it out as a shared table.
    for (const char *tabelle : {"Terminkalender", "Aktion_Status"})
        this->anlegen(QStringLiteral("CREATE TABLE %1 (ID AUTOINCREMENT, Mandant_ID INTEGER)")
                          .arg(QString::fromLatin1(tabelle)));
    // One minute later, so the second backup gets a folder of its own and its audit line can be
    // told from the first.
    uhr::setzen([] { return QDateTime(QDate(2026, 3, 2), QTime(10, 16, 0)); });
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(frage, forms::vbYes, {});
    dialoge.expectMessage(
        QStringLiteral("Datenbereinigung wurde abgeschlossen\n\nDiese Tabellen nutzen alle Firmen "
                       "gemeinsam, sie wurden nicht geleert: Kunden, bonus"));
    fenster->cmd_Tabellen_loeschen->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(dialoge.shown().back().icon(), forms::vbInformation);
    // One of each left in company 1's tables: company 2's rows.
    EXPECT_EQ(zahlen(), (QStringList {"1", "1", "1", "1", "2"}));
    EXPECT_TRUE(fenster->cmd_Tabellen_loeschen->isEnabled());

    // A backup that holds something was made first, and the trace names it.
    const QFileInfoList gesichert = QDir(this->sicherungsordner(QStringLiteral("20260302_101600")))
                                        .entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    // Exactly one file is expected in the new folder; the test stops here otherwise, as the size
    // check reads the first entry.
    ASSERT_EQ(gesichert.size(), 1);
    EXPECT_GT(gesichert.at(0).size(), 0);
    eingriffe << eingriff("10:16:00", "20260302_101600");
    EXPECT_EQ(this->eingriffe(), eingriffe.join(QLatin1Char('\n')).toStdString());
}

// Once a Z closing or a created invoice exists where the run would delete, the sales are
// refused before the question; nothing is deleted, backed up or traced.
TYPED_TEST(DatenbereinigungLauf, VerkaeufeNachAbschlussVerweigert)
{
    // The number in the table name is the company's: a row in ZBON1 is a closing of company 1, one
    // in ZBON2 of company 2.
    this->anlegen(QStringLiteral("CREATE TABLE ZBON1 (ID AUTOINCREMENT, Markiert INTEGER)"));
    this->anlegen(QStringLiteral("CREATE TABLE ZBON2 (ID AUTOINCREMENT, Markiert INTEGER)"));
    // The cases build on each other: `vorher` changes what the case before left behind, so
    // reordering or removing one alters the meaning of those after it. For example "Menge = 2" is
    // refused because the two cases before gave delivery note 1 and its line the number 5. Where
    // nothing should change, DELETE FROM ZBON1 on the empty table fills the slot.
    const struct
    {
        const char *was;
        // One or more statements separated by semicolons; none may contain a semicolon in its
        // values.
        const char *vorher;
        Methode methode;
        bool verweigert;
    } faelle[] = {
        {"ohne Abschluss", "DELETE FROM ZBON1", Methode::Leeren, false},
        {"Z-Bon einer anderen Firma, nur aktuelle", "INSERT INTO ZBON2 (Markiert) VALUES (1)",
         Methode::Leeren, false},
        {"Z-Bon einer anderen Firma, alle", "DELETE FROM ZBON1", Methode::Loeschen, true},
        {"Z-Bon der Firma", "INSERT INTO ZBON1 (Markiert) VALUES (1)", Methode::Leeren, true},
        {"erstellte Rechnung",
         "DELETE FROM ZBON1;UPDATE Rechnung SET Status = 'ERSTELLT' WHERE ID = 1", Methode::Leeren,
         true},
        {"gezählte Rechnung", "UPDATE Rechnung SET Status = 'OFFEN', ZBON_Nr = 4 WHERE ID = 1",
         Methode::Leeren, true},
        // A booked counter sale stays OFFEN until printed: its drawn number and its cash count.
        {"offene Rechnung mit Nummer",
         "UPDATE Rechnung SET ZBON_Nr = NULL WHERE ID = 1;"
         "UPDATE Rechnung SET Rechnung_Nr = 122 WHERE ID = 3",
         Methode::Leeren, true},
        {"offene Rechnung einer anderen Firma",
         "UPDATE Rechnung SET Rechnung_Nr = NULL;UPDATE Rechnung SET Rechnung_Nr = 7 WHERE ID = 2",
         Methode::Leeren, false},
        {"Bareingang",
         "INSERT INTO Bareingang (Mandant_ID, Rechnung_Nr, Betrag) VALUES (1, 122, 5)",
         Methode::Leeren, true},
        {"Bareingang einer anderen Firma", "UPDATE Bareingang SET Mandant_ID = 2", Methode::Leeren,
         false},
        // A delivery note without an invoice is booked once its lines moved stock.
        {"Lieferschein ohne Zeilen", "UPDATE Lieferschein SET Lieferschein_Nr = 5 WHERE ID = 1",
         Methode::Leeren, false},
        {"Zeile ohne Menge (Platzhalter des Nummernkreises)",
         "UPDATE Verkauf SET Lieferschein_Nr = 5 WHERE ID = 1", Methode::Leeren, false},
        {"gebuchter Lieferschein ohne Rechnung", "UPDATE Verkauf SET Menge = 2 WHERE ID = 1",
         Methode::Leeren, true},
        {"Zeile eines anderen Lieferscheins", "UPDATE Verkauf SET Lieferschein_Nr = 6 WHERE ID = 1",
         Methode::Leeren, false},
        {"gebuchter Lieferschein einer anderen Firma, nur aktuelle",
         "UPDATE Verkauf SET Lieferschein_Nr = 5, Mandant_ID = 2 WHERE ID = 1;"
         "UPDATE Lieferschein SET Mandant_ID = 2 WHERE ID = 1",
         Methode::Leeren, false},
        {"gebuchter Lieferschein einer anderen Firma, alle", "DELETE FROM ZBON1", Methode::Loeschen,
         true},
        {"Rückgabe auf Lieferschein", "UPDATE Verkauf SET Menge = -1 WHERE ID = 1",
         Methode::Loeschen, true},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.was);
        // The statements are split and executed one at a time.
        for (const QString &sql : QString::fromUtf8(f.vorher).split(QLatin1Char(';')))
            this->ausfuehren(sql);
        // An empty text means allowed. With Leeren the records of company 2 do not count for
        // company 1; with Loeschen they do, since its rows would go as well.
        EXPECT_EQ(verweigerung({Kunden, Verkaeufe}, f.methode, 1),
                  f.verweigert ? aufbewahrung : QString());
        // Groups without kept records stay allowed.
        EXPECT_EQ(verweigerung({Kunden, Gruppe::Mitarbeiter}, f.methode, 1), QString());
        // Clears company 2's closing after its Loeschen case, so that the later Loeschen cases are
        // not refused because of it.
        if (f.methode == Methode::Loeschen)
            this->ausfuehren(QStringLiteral("DELETE FROM ZBON2"));
    }

    // The last cases moved the delivery note, its line and the cash receipt to company 2. The
    // receipt goes back to company 1, so that the window, preset to the current company, has a
    // reason to refuse.
    this->ausfuehren(QStringLiteral("UPDATE Bareingang SET Mandant_ID = 1"));
    auto *fenster = forms::instance<Datenbereinigung>();
    fenster->Check_Verkaeufe->setChecked(true);
    forms::ScriptedDialogs dialoge;
    // The refusal is the one dialog scripted: the question must not come up before it.
    dialoge.expectMessage(aufbewahrung, forms::vbOK, QStringLiteral("Datenbereinigung"));
    fenster->cmd_Tabellen_loeschen->click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(this->zahl("select count(ID) from Rechnung"), QStringLiteral("3"));
    // The clock was not moved, so the default folder is where a backup would have landed.
    EXPECT_FALSE(QFileInfo::exists(this->sicherungsordner()));
    EXPECT_TRUE(this->eingriffe().empty());
    // The run itself refuses as well, whoever calls it.
    const Ergebnis e = durchfuehren({Verkaeufe}, Methode::Leeren, 1);
    EXPECT_TRUE(e.abgelehnt);
    EXPECT_EQ(abschlussmeldung(e), aufbewahrung);
    EXPECT_EQ(this->zahl("select count(ID) from Verkauf"), QStringLiteral("3"));
}

// After a Z the customers and the company that kept documents name (invoices, delivery notes,
// quotes and orders) stay, and so do the goods receipts; the others go. Documents that the same
// run deletes keep nothing.
TYPED_TEST(DatenbereinigungLauf, BenannteKundenUndFirmaBleibenNachAbschluss)
{
    this->anlegen(QStringLiteral("CREATE TABLE ZBON1 (ID AUTOINCREMENT, Markiert INTEGER)"));
    // Goods receipts belong to the orders group but must survive its Loeschen once a closing
    // exists; one row is enough to see it.
    this->anlegen(QStringLiteral("CREATE TABLE Wareneingaenge (ID AUTOINCREMENT, Menge INTEGER)"));
    this->ausfuehren(QStringLiteral("INSERT INTO Wareneingaenge (Menge) VALUES (4)"));
    // The run at the end touches these tables in three groups. They may be empty but must exist,
    // or the whole run would be rolled back.
    for (const char *tabelle :
         {"Terminkalender", "bonus", "Aktion_Status", "Mandanten_Mail_ACCOUNTS", "Bestellung",
          "Bestellung_Warteschlange"})
        this->anlegen(QStringLiteral("CREATE TABLE %1 (ID AUTOINCREMENT, Mandant_ID INTEGER)")
                          .arg(QString::fromLatin1(tabelle)));
    this->ausfuehren(QStringLiteral("INSERT INTO ZBON1 (Markiert) VALUES (1)"));
    // Invoice 1 of company 1 names customer 2; company 2 has no invoice with a customer.
    this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Rechnung_Nr = ID, Status = 'ERSTELLT', "
                                    "ZBON_Nr = 1, Ku_ID = 2 WHERE ID = 1"));
    // Leaves invoices 1 and 3, both of company 1. Invoice 3 has no customer, so its Ku_ID is NULL.
    this->ausfuehren(QStringLiteral("DELETE FROM Rechnung WHERE Mandant_ID = 2"));
    // They follow the two seeded customers as IDs 3, 4 and 5. The fifth is named by no document
    // and has to go, like the first.
    for (const char *name : {"Dritter", "Vierter", "Fünfter"})
        this->zeile_einfuegen(QStringLiteral("Kunden"), {QStringLiteral("Name")},
                              {QString::fromUtf8(name)});
    // A booked delivery note without an invoice names customer 3, a quote customer 4.
    this->ausfuehren(QStringLiteral("UPDATE Lieferschein SET Lieferschein_Nr = 8, Ku_ID = 3 "
                                    "WHERE ID = 1"));
    // The line needs the note's number and a quantity, as a delivery note without moved stock does
    // not count as booked.
    this->ausfuehren(QStringLiteral("UPDATE Verkauf SET Lieferschein_Nr = 8, Menge = 1 WHERE ID = "
                                    "1"));
    // Removes company 2's delivery note too, so that no document names that company any more.
    this->ausfuehren(QStringLiteral("DELETE FROM Lieferschein WHERE ID <> 1"));
    this->zeile_einfuegen(QStringLiteral("angebote_auftraege"),
                          {QStringLiteral("Mandant_ID"), QStringLiteral("Ku_ID")}, {1, 4});

    EXPECT_TRUE(belege_vorhanden(Methode::Loeschen, 1));
    // Builds the expected condition, one NOT IN per document table. IS NOT NULL matters: in SQL a
    // single NULL in the subquery keeps NOT IN from being true, so invoice 3 without a customer
    // would stop any customer from being deleted.
    const auto behalten = [](const char *spalte, QStringList tabellen) {
        QStringList teile;
        for (const QString &t : tabellen)
            teile << QStringLiteral("ID NOT IN (SELECT %1 FROM %2 WHERE %1 IS NOT NULL)")
                         .arg(QString::fromLatin1(spalte), t);
        return teile.join(QStringLiteral(" AND "));
    };
    // The order of the tables is part of the expected text.
    const QStringList alle = {"Rechnung", "Lieferschein", "angebote_auftraege"};
    // The last argument tells befehle that documents are kept, matching the answer of
    // belege_vorhanden above. The tables that hang on customers and companies are still emptied
    // without a condition.
    EXPECT_EQ(befehlstexte(befehle({Kunden, Firma}, Methode::Loeschen, 1, true)),
              (QStringList {"DELETE FROM Kunden WHERE " + behalten("Ku_ID", alle),
                            "DELETE FROM Terminkalender", "DELETE FROM bonus",
                            "DELETE FROM Aktion_Status",
                            "DELETE FROM Mandanten WHERE " + behalten("Mandant_ID", alle),
                            "DELETE FROM Mandanten_Mail_ACCOUNTS"}));
    // Quotes and orders deleted in the same run name nothing any more.
    EXPECT_EQ(befehlstexte(befehle({Kunden, Angebote}, Methode::Loeschen, 1, true)).first(),
              "DELETE FROM Kunden WHERE " + behalten("Ku_ID", {"Rechnung", "Lieferschein"}));
    // With Leeren the documents' conditions are added to the one company's ID; the bound value 1
    // appears at the end.
    const auto leeren = befehle({Firma}, Methode::Leeren, 1, true);
    EXPECT_EQ(befehlstexte(leeren).first(),
              "DELETE FROM Mandanten WHERE ID=? AND " + behalten("Mandant_ID", alle) + " [1]");

    const Ergebnis e = durchfuehren({Kunden, Firma, Bestellungen}, Methode::Loeschen, 1);
    EXPECT_FALSE(e.abgelehnt);
    // An empty list also proves that no table was missing, without which the counts below would
    // show a rollback and not a clean-up.
    EXPECT_EQ(e.fehler, QStringList());
    QStringList kunden;
    Public::Datenbank_Abfrage_Zeilen(
        QStringLiteral("SELECT Name FROM Kunden ORDER BY ID"), {},
        [&](ado::Recordset &rs) { kunden << rs.Fields(0).Value().toString(); });
    // Invoice 1 keeps customer 2, the delivery note customer 3 and the quote customer 4; customers
    // 1 and 5 are gone.
    EXPECT_EQ(kunden, (QStringList {"Zweiter", "Dritter", "Vierter"}));
    EXPECT_EQ(this->zahl("select count(ID) from Lieferschein"), QStringLiteral("1"));
    EXPECT_EQ(this->zahl("select count(ID) from angebote_auftraege"), QStringLiteral("1"));
    // Company 1 is named by all three kinds of document. Company 2 is named by none and is
    // deleted.
    EXPECT_EQ(this->zahl("select Name from Mandanten"), QStringLiteral("Erster"));
    EXPECT_EQ(this->zahl("select count(ID) from Mandanten"), QStringLiteral("1"));
    EXPECT_EQ(this->zahl("select count(ID) from Wareneingaenge"), QStringLiteral("1"));
    EXPECT_EQ(this->zahl("select count(ID) from Rechnung"), QStringLiteral("2"));
}

// A group whose statement fails leaves all its tables as they were.
TYPED_TEST(DatenbereinigungLauf, GruppeGanzOderGarNicht)
{
    // Lieferschein comes last in the sales group, so the deletes on Verkauf and Rechnung have
    // already run when the third statement fails.
    this->ausfuehren(QStringLiteral("DROP TABLE Lieferschein"));
    // Executes the statements directly, without durchfuehren around them. The bare name is the
    // function under test; the this-> call above is the fixture's helper.
    const Ergebnis e = ausfuehren(befehle({Verkaeufe}, Methode::Leeren, 1));
    ASSERT_EQ(e.fehler.size(), 1);
    // The comparison ends at the colon, because the engine's text follows it.
    EXPECT_TRUE(
        e.fehler.at(0).startsWith(QStringLiteral("DELETE FROM Lieferschein WHERE Mandant_ID=?: ")))
        << e.fehler.at(0).toStdString();
    // All three rows are back, which shows that the two deletes before the failure were undone.
    EXPECT_EQ(this->zahl("select count(ID) from Verkauf"), QStringLiteral("3"));
    EXPECT_EQ(this->zahl("select count(ID) from Rechnung"), QStringLiteral("3"));
}

// A run is whole or nothing on both kinds: when a later group fails, every row of every group
// stays, those of the groups run before it included, so no quote names a deleted customer. The
// audit line, written before the run, stays.
TYPED_TEST(DatenbereinigungLauf, SpaetereGruppeScheitertAllesBleibt)
{
    // Auftraege is left out on purpose, so that the quotes group fails at its last statement.
    for (const char *tabelle :
         {"Terminkalender", "bonus", "Aktion_Status", "Angebote", "Mandanten_Mail_ACCOUNTS"})
        this->anlegen(QStringLiteral("CREATE TABLE %1 (ID AUTOINCREMENT, Mandant_ID INTEGER)")
                          .arg(QString::fromLatin1(tabelle)));
    for (const char *tabelle : {"Terminkalender", "bonus", "Aktion_Status", "Angebote"})
        for (int mandant : {1, 2})
            this->zeile_einfuegen(QString::fromLatin1(tabelle), {QStringLiteral("Mandant_ID")},
                                  {mandant});
    // A quote of company 1 names customer 1.
    this->zeile_einfuegen(QStringLiteral("angebote_auftraege"),
                          {QStringLiteral("Mandant_ID"), QStringLiteral("Ku_ID")}, {1, 1});
    const QStringList tabellen = {
        "Kunden",   "Terminkalender", "bonus",    "Aktion_Status",      "Verkauf",
        "Rechnung", "Lieferschein",   "Angebote", "angebote_auftraege", "Mandanten"};
    // Counts whole tables, with the name in front so that a mismatch shows which one changed.
    // Mandanten_Mail_ACCOUNTS is not in the list, as a case drops it.
    const auto bestand = [&] {
        QStringList z;
        for (const QString &t : tabellen)
            z << t + QLatin1Char('=')
                    + Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM ") + t);
        return z;
    };
    // Taken once for both cases: the first must leave everything in place, so the second starts
    // from the same rows.
    const QStringList vorher = bestand();

    // Each case lists its two groups in the reverse of the order they run in, and the second to
    // run is the one that fails.
    const struct
    {
        const char *was;
        std::vector<Gruppe> gruppen;
        Methode methode;
        const char *fehlt; // dropped before the run (Auftraege never was there)
        QString scheitert;
        const char *eingriff;
        // Rows counted before the run. Loeschen finds 2 customers, 2 rows in each of
        // Terminkalender, bonus, Aktion_Status and Angebote, and 1 quote: 2 + 8 + 1 = 11. Leeren
        // finds company 1's 2 rows in three sales tables: 6.
        int zeilen;
    } faelle[] = {
        // Customers run before the quotes that name them; orders are missing.
        {"löschen",
         {Angebote, Kunden},
         Methode::Loeschen,
         nullptr,
         QStringLiteral("DELETE FROM Auftraege"),
         "Datenbereinigung löschen (alle Firmen): Kunden, Angebote und Aufträge",
         2 + 2 * 4 + 1},
        // Company 1's sales run before the company (which its invoices name while they are
        // counted); its mail accounts' table is gone.
        {"leeren",
         {Firma, Verkaeufe},
         Methode::Leeren,
         "Mandanten_Mail_ACCOUNTS",
         QStringLiteral("DELETE FROM Mandanten_Mail_ACCOUNTS WHERE Mandant_ID=?"),
         "Datenbereinigung leeren (Firma 1): Verkäufe, Firmenidentität",
         2 * 3},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.was);
        if (f.fehlt)
            this->ausfuehren(QStringLiteral("DROP TABLE ") + QString::fromLatin1(f.fehlt));
        // Empties the trace, so that the one line expected below is this case's own.
        this->ausfuehren(QStringLiteral("DELETE FROM Eingriffsprotokoll"));
        // Has to come after the drop, as the statement fails only once its table is gone. Leeren
        // binds the company number, Loeschen binds nothing.
        const QString grund = this->grund(
            f.scheitert, f.methode == Methode::Leeren ? QVariantList {1} : QVariantList {});
        // The groups run in the window's order, whatever order they were ticked in: the
        // failing statement is the last of the last group.
        const auto laeufe = befehle(f.gruppen, f.methode, 1);
        ASSERT_EQ(laeufe.size(), 2u);
        EXPECT_EQ(laeufe.at(0).gruppe, f.gruppen.at(1));
        EXPECT_EQ(laeufe.at(1).gruppe, f.gruppen.at(0));
        // Cuts the bracketed value that befehlstexte appends, leaving the bare statement. Being
        // the last one, it fails after all others have succeeded, which puts the most at stake for
        // the rollback.
        EXPECT_EQ(befehlstexte({laeufe.back()}).last().section(QLatin1String(" ["), 0, 0),
                  f.scheitert);

        const Ergebnis e = durchfuehren(f.gruppen, f.methode, 1);
        EXPECT_FALSE(e.abgelehnt);
        // One entry, although two groups were to run: the reason of the failing statement and
        // nothing else.
        EXPECT_EQ(e.fehler, QStringList {grund});
        EXPECT_EQ(bestand(), vorher);
        // Counts quotes whose customer is gone; a rollback of just the failing group would leave
        // the quote naming the deleted customer 1.
        EXPECT_EQ(this->zahl("SELECT COUNT(*) FROM angebote_auftraege WHERE Ku_ID NOT IN "
                             "(SELECT ID FROM Kunden)"),
                  QStringLiteral("0"));
        const QString zeile = QStringLiteral("0||KASSE_1|2026-03-02T10:15:00|")
            + QString::fromUtf8(f.eingriff) + QStringLiteral("; Sicherung: ")
            + this->sicherungsordner() + QLatin1Char('|') + QString::number(f.zeilen);
        EXPECT_EQ(this->eingriffe(), zeile.toStdString());
        // Read directly, the message breaks the line with \r before the reason; the dialog script
        // in the window's test expects \n at the same place.
        EXPECT_EQ(abschlussmeldung(e),
                  QStringLiteral("Die Datenbereinigung ist fehlgeschlagen und wurde ganz "
                                 "zurückgenommen, es wurde nichts gelöscht (Details im "
                                 "Fehlerprotokoll):\r")
                      + grund);
    }
}

} // namespace datenbereinigung_test
