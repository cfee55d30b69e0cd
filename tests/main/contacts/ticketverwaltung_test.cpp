/*
 * Drives the ticket window through its widgets and checks what it shows against what SQL finds in
 * the tables, for the database kinds listed in Datenbankarten. The fixture seeds two customers and
 * four tickets, pins the clock and names operator 7. A test then opens the window, selects a grid
 * row and clicks buttons. Current ticket, chosen customer and sort order are static in the window
 * class and outlive a window, so TearDown resets them. Messages are scripted: an expected one has
 * to be queued before the click that raises it.
 */
#include "main/contacts/Ticketverwaltung.h"
#include "main/contacts/kontakte_umgebung.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "platform/ado/connection.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/geometry.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/forms/webbrowsercontrol.h"
#include "tests/main/contacts/kontakttest.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace ticketverwaltung_test {

using namespace tickets;

// Fixture for one database kind. The base is a template argument, so its members are reached
// through this-> or the full base name.
template<typename Art> class Tickets : public kontakttest::Kontaktdatenbank<Art>
{
protected:
    // Runs the base's set-up first, then adds the tables the window reads and writes, the rows,
    // the clock and the operator. Tests rely on these exact rows: tickets 1 and 2 are open, 3
    // waits for follow-up, 4 is closed.
    void daten_anlegen() override
    {
        kontakttest::Kontaktdatenbank<Art>::daten_anlegen();
        QVector<schema::Tabelle> t = pruef_DB_tickets::tabellen();
        for (const schema::Tabelle &k : pruef_DB_Kunden::tabellen())
            if (k.name.compare(QLatin1String("Kunden_Ansprechpartner"), Qt::CaseInsensitive) == 0)
                t << k;
        for (const schema::Tabelle &k : pruef_DB_Mitarbeiter::tabellen())
            if (k.name == QLatin1String("Mitarbeiter"))
                t << k;
        // The window's stored place and search column.
        for (const schema::Tabelle &k : pruef_DB_Datenbank_Einstellungen::tabellen())
            if (k.name == QLatin1String("configs"))
                t << k;
        // A failed ASSERT leaves just this function, so nothing is inserted into tables that could
        // not be set up.
        ASSERT_TRUE(schema::tabellen_pruefen(t));
        const QStringList spalten = {QStringLiteral("ID"), QStringLiteral("Name"),
                                     QStringLiteral("Tel1"), QStringLiteral("Ort")};
        // The apostrophe is deliberate test data: SQL text that pasted this name in unescaped
        // would break at it.
        this->einfuegen(QStringLiteral("Kunden"), spalten,
                        {1, QStringLiteral("Bäckerei O'Neil"), QStringLiteral("0351"),
                         QStringLiteral("Dresden")});
        this->einfuegen(QStringLiteral("Kunden"), spalten,
                        {2, QStringLiteral("Zimmerei Holz"), QStringLiteral("0711"),
                         QStringLiteral("Stuttgart")});
        // id, customer, status, operator, creator, watcher, subject, created
        ticket(1, 1, 1, 7, 7, 0, QStringLiteral("Kasse 'hängt'"), {2025, 1, 1});
        // Creation dates do not follow the IDs: 3 January here, 2 January for ticket 3. Newest
        // first therefore puts row 0 of the open list on ticket 2 and row 1 on ticket 1, which the
        // row numbers in the tests depend on.
        ticket(2, 2, 1, 8, 7, 7, QStringLiteral("Drucker"), {2025, 1, 3});
        // Gets no follow-up date, so opening the window leaves it at status 3. Tests that count
        // two open tickets need that.
        ticket(3, 1, 3, 8, 8, 0, QStringLiteral("Rückruf"), {2025, 1, 2});
        ticket(4, 2, 4, 7, 8, 0, QStringLiteral("Erledigt"), {2025, 1, 4});
        // Fixes today as 1 February 2025, the day follow-up dates are compared with.
        uhr::setzen([] { return QDateTime(QDate(2025, 2, 1), QTime(9, 0)); });
        Hauptfenster::AKT_MANDANT_ID = 5;
        // Operator 7 handles tickets 1 and 4, created 1 and 2 and watches 2, so the three role
        // filters give three different lists.
        kontakte::umgebung().bediener_id = [] {
            return qint64 {7};
        };
    }

    // Undoes in order: the window goes first, while its database and the replaced functions still
    // exist, then the statics and the functions, and the base's own clean-up comes last.
    void TearDown() override
    {
        // Asked first because instance() is also the call that oeffnen gets its window from; a
        // test that never opened one should not get one here.
        if (forms::isInstanceLoaded<Ticketverwaltung>())
            forms::instance<Ticketverwaltung>()->Unload();
        // Delivers pending deleteLater() calls now. No event loop runs between tests, so the old
        // window could otherwise survive into the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Left set, these would start the next test with a customer or ticket chosen by the
        // previous one.
        Ticketverwaltung::KUNDE_ID = Ticketverwaltung::akt_Ticket_ID = 0;
        Ticketverwaltung::akt_Ticket_Kunde_ID = 0;
        Ticketverwaltung::SORTIER_SPALTE.clear();
        Ticketverwaltung::SORTIER_RICHTUNG.clear();
        uhr::setzen({});
        kontakte::umgebung().bediener_id = {};
        // One test installs a lambda that holds a reference to its local list and a pointer to its
        // window. Both are gone after that test, so the function must not stay installed.
        kontakte::umgebung().kundensuche_zeigen = {};
        // Fails the test if a queued message was never shown.
        EXPECT_TRUE(dialoge.verify());
        kontakttest::Kontaktdatenbank<Art>::TearDown();
    }

    // Priority and contact derive from the ID: ticket 2 gets priority 2 and contact "Herr 2". The
    // time of day is always 08:00, so only the date orders the tickets.
    static void ticket(int id, int kunde, int status, int bearbeiter, int ersteller, int beobachter,
                       const QString &betreff, QDate erstellt)
    {
        // A static function has no this, so the inherited insert is named through the base class.
        kontakttest::Kontaktdatenbank<Art>::einfuegen(
            QStringLiteral("tickets"),
            {QStringLiteral("ID"), QStringLiteral("Kunde_ID"), QStringLiteral("STATUS"),
             QStringLiteral("Mitarbeiter_ID"), QStringLiteral("ersteller_Mitarbeiter_ID"),
             QStringLiteral("beobachter_Mitarbeiter_ID"), QStringLiteral("Betreff"),
             QStringLiteral("Priorität"), QStringLiteral("Ansprechpartner"),
             QStringLiteral("timestamp1")},
            {id, kunde, status, bearbeiter, ersteller, beobachter, betreff, id,
             QStringLiteral("Herr %1").arg(id), QDateTime(erstellt, QTime(8, 0))});
    }

    // The listed ticket IDs, in list order.
    static QList<qint64> ids(const Filter &f)
    {
        // Runs the statement the filter yields, with its bound values, on a separate connection.
        // No window is involved, so a wrong result here lies in the statement and not in the grid.
        const Abfrage a = liste(f);
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset rs = v.Execute(a.sql, a.werte);
        QList<qint64> l;
        for (; !rs.Eof(); rs.MoveNext())
            l << rs.Fields(0).Value().toLongLong();
        return l;
    }

    // Returns the value as text, which is why numbers are compared with strings such as "1" in the
    // tests.
    static QString wert(const QString &sql) { return Public::Datenbank_Abfrage(sql); }

    // Showing the window already loads the list and reopens due follow-ups, so rows a test wants
    // seen at opening must be written before this call.
    static Ticketverwaltung *oeffnen()
    {
        Ticketverwaltung *t = forms::instance<Ticketverwaltung>();
        t->Show();
        return t;
    }

    // Moves the grid's current index instead of simulating a mouse click. The window reacts to the
    // row change at once, so akt_Ticket_ID and the fields can be checked right after the call.
    static void zeile_waehlen(Ticketverwaltung *t, int zeile)
    {
        t->grdDataGrid->selectionModel()->setCurrentIndex(t->grdDataGrid->model()->index(zeile, 2),
                                                          QItemSelectionModel::ClearAndSelect);
    }

    // Answers the window's message boxes from a queue, so no test waits for a user.
    forms::ScriptedDialogs dialoge;
};
TYPED_TEST_SUITE(Tickets, Datenbankarten, Artname);

// Checks the list statement by itself: which tickets a filter finds, in which order, and that
// unknown column names and quotes in the search text cannot change the statement.
TYPED_TEST(Tickets, ListeNachFilternRollenUndSortierung)
{
    // Builds a filter from name and value pairs and leaves the other fields at their defaults. A
    // name it does not know is skipped silently, so a typing error in a case would test the
    // default list.
    const auto filter = [](std::initializer_list<std::pair<const char *, QString>> werte) {
        Filter f;
        f.bediener = 7;
        for (const auto &[feld, wert] : werte) {
            const QString n = QString::fromUtf8(feld);
            if (n == "spalte")
                f.spalte = wert;
            else if (n == "suche")
                f.suche = wert;
            else if (n == "spalte2")
                f.spalte2 = wert;
            else if (n == "suche2")
                f.suche2 = wert;
            else if (n == "status")
                f.status = wert;
            else if (n == "kunde")
                f.kunde_id = wert.toLongLong();
            else if (n == "name")
                f.kundenname = wert;
            else if (n == "sortierung")
                f.sortier_spalte = wert.section(QLatin1Char(' '), 0, 0),
                f.sortier_richtung = wert.section(QLatin1Char(' '), 1);
        }
        return f;
    };
    // The role filters look at the person and not at the status: for operator 7 as handler the
    // result is {4, 1}, although ticket 4 is closed. An unknown search column is ignored and
    // leaves the open list {2, 1}, while a known column with hostile text finds nothing, because
    // the text is compared as a value.
    const struct
    {
        Filter f;
        QList<qint64> ids;
    } faelle[] = {
        {filter({}), {2, 1}}, // open, newest first
        {filter({{"status", "Wiedervorlage"}}), {3}},
        {filter({{"status", "Abgeschlossene"}}), {4}},
        {filter({{"status", "Bearbeiter des Ticket"}}), {4, 1}},
        {filter({{"status", "Ersteller des Ticket"}}), {2, 1}},
        {filter({{"status", "Beobachter des Ticket"}}), {2}},
        {filter({{"spalte", "Name"}, {"suche", "O'Neil"}}), {1}},
        {filter({{"spalte", "Strasse"}, {"suche", "x"}}), {2, 1}}, // no column of the list
        {filter({{"spalte", "Ort"}, {"suche", "%' OR '1'='1"}}), {}},
        {filter({{"spalte2", "Ansprechpartner"}, {"suche2", "Herr 2"}}), {2}},
        {filter({{"spalte2", "Betreff"}, {"suche2", "Drucker"}}), {2, 1}},
        {filter({{"kunde", "1"}, {"name", "Zimmerei"}}), {1}}, // the chosen customer wins
        {filter({{"name", "zimmerei"}}), {2}},
        {filter({{"sortierung", "name ASC"}}), {1, 2}},
        {filter({{"sortierung", "Betreff DESC"}}), {1, 2}},
        {filter({{"sortierung", "id;DELETE ASC"}}), {1, 2}}, // no column: creation time
    };
    // The cases have no names, so a failure prints the statement it ran.
    for (const auto &f : faelle)
        EXPECT_EQ(this->ids(f.f), f.ids) << liste(f.f).sql.toStdString();

    // Choosing the same column again turns the direction round; another column starts at
    // ascending, even right after a descending one.
    Filter f;
    sortierung_umschalten(f, QStringLiteral("Ort"));
    EXPECT_EQ(f.sortier_richtung, "ASC");
    sortierung_umschalten(f, QStringLiteral("Ort"));
    EXPECT_EQ(f.sortier_richtung, "DESC");
    sortierung_umschalten(f, QStringLiteral("name"));
    EXPECT_EQ(f.sortier_richtung, "ASC");
}

// Sets one follow-up date to today and one to tomorrow, then opens the window. The date counts as
// due on its own day.
TYPED_TEST(Tickets, FaelligeWiedervorlagenWerdenWiederOffen)
{
    // Ticket 4 is moved from closed to follow-up with tomorrow's date, so it must stay as it is.
    // An empty return value stands for a successful write.
    EXPECT_EQ(Public::Datenbank_schreiben(QStringLiteral("UPDATE tickets SET STATUS = 3, "
                                                         "Wiedervorlage_Datum = ? WHERE ID = 4"),
                                          {QDate(2025, 2, 2)}),
              QString());
    EXPECT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("UPDATE tickets SET Wiedervorlage_Datum = ? WHERE ID = 3"),
                  {QDate(2025, 2, 1)}),
              QString());
    Ticketverwaltung *t = this->oeffnen();
    EXPECT_EQ(this->wert(QStringLiteral("SELECT STATUS FROM tickets WHERE ID = 3")), "1");
    EXPECT_EQ(this->wert(QStringLiteral("SELECT STATUS FROM tickets WHERE ID = 4")), "3");
    // Tickets 1 and 2 plus the reopened ticket 3. The reopening thus happens before the list is
    // read.
    EXPECT_EQ(t->DS_GSAMT->text(), "3");
    EXPECT_EQ(t->Combo_spalte3->currentText(), "Offene");
    // Opening selects no ticket by itself, and the follow-up button stays off until one is
    // current.
    EXPECT_EQ(Ticketverwaltung::akt_Ticket_ID, 0);
    EXPECT_FALSE(t->Cmd_wiedervorlage->isEnabled());
}

TYPED_TEST(Tickets, NeuesTicketBeginntLeerMitDerIdSeinesEinfuegens)
{
    Ticketverwaltung *t = this->oeffnen();
    this->zeile_waehlen(t, 0); // ticket 2 of the other customer
    ASSERT_EQ(Ticketverwaltung::akt_Ticket_ID, 2);
    EXPECT_EQ(t->Betreff->text(), "Drucker");
    EXPECT_EQ(t->Combo_Ansprechpartner->currentText(), "Herr 2");
    // Customer 1 is chosen while ticket 2 of customer 2 is still on screen. Its subject "Drucker"
    // and contact "Herr 2" would end up in the new ticket if the window took over the displayed
    // fields.
    Ticketverwaltung::KUNDE_ID = 1;
    t->cmd_neues_Ticket_erstellen->click();
    const qint64 neu = Ticketverwaltung::akt_Ticket_ID;
    EXPECT_EQ(neu, this->wert(QStringLiteral("SELECT MAX(ID) FROM tickets")).toLongLong());
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Betreff FROM tickets WHERE ID = ")
                         + QString::number(neu)),
              "");
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Ansprechpartner FROM tickets WHERE ID = ")
                         + QString::number(neu)),
              "");
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Priorität FROM tickets WHERE ID = ")
                         + QString::number(neu)),
              "1");
    // The client comes from Hauptfenster::AKT_MANDANT_ID, which the fixture sets to 5.
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Mandant_ID FROM tickets WHERE ID = ")
                         + QString::number(neu)),
              "5");
    EXPECT_EQ(t->Betreff->text(), "");
    EXPECT_EQ(t->Combo_Prio->currentText(), "01");

    // no customer chosen and none picked in the search: the message, nothing created
    Ticketverwaltung::KUNDE_ID = 0;
    // Acts like a customer search closed without a choice: KUNDE_ID stays 0.
    kontakte::umgebung().kundensuche_zeigen = [](const QString &, const QString &,
                                                 const QString &) {
    };
    this->dialoge.expectMessage(QStringLiteral("Bitte zuerst einen Kunden wählen!"), forms::vbOK,
                                QStringLiteral("neues Ticket anlegen"));
    t->cmd_neues_Ticket_erstellen->click();
    // Four seeded tickets and the one from the first click.
    EXPECT_EQ(this->wert(QStringLiteral("SELECT COUNT(*) FROM tickets")), "5");
}

// Follows one ticket through three saves: the first remark, a number taken by another workstation
// in the meantime, and a write that fails halfway.
TYPED_TEST(Tickets, KopfUndBemerkungZusammenUndNummerBeimSpeichern)
{
    Ticketverwaltung *t = this->oeffnen();
    this->zeile_waehlen(t, 1); // ticket 1
    ASSERT_EQ(Ticketverwaltung::akt_Ticket_ID, 1);
    EXPECT_EQ(t->MAX_Bemerkung->text(), "0");
    t->cmd_bearbeite_DS->click(); // no remark yet: remark 1 begins
    EXPECT_EQ(t->Ticket_Text_Nr->text(), "1");
    t->Betreff->setText(QStringLiteral("Kasse 'hängt' wieder"));
    t->Ticket_Text_Beschreibung->setPlainText(QStringLiteral("Kunde ruft an; O'Neil"));
    // The yes stores "Herr 1" as a contact of customer 1. The later saves of this test queue no
    // such question, since the contact is then known.
    this->dialoge.expectMessage(ansprechpartner_frage, forms::vbYes, QString());
    t->cmd_SPEICHERN->click();
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Name FROM Kunden_Ansprechpartner WHERE Ku_ID = 1")),
              "Herr 1");
    EXPECT_FALSE(t->bearbeitet());
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Betreff FROM tickets WHERE ID = 1")),
              "Kasse 'hängt' wieder");
    // the list load shows the stored head again, so the next save keeps it
    EXPECT_EQ(t->Betreff->text(), "Kasse 'hängt' wieder");
    EXPECT_EQ(t->Combo_Prio->currentText(), "01");

    // another workstation saves remark 2 while this one has begun its new remark
    t->cmd_neu_DS->click();
    // This number is provisional: nothing is stored for it until the save.
    EXPECT_EQ(t->Ticket_Text_Nr->text(), "2");
    Speichern anderer;
    anderer.ticket = 1;
    // Carries the stored head along unchanged, so the other workstation's save adds a remark and
    // leaves the subject alone. The dereference requires that ticket 1 exists.
    anderer.kopf = *kopf_lesen(1);
    anderer.bediener = 8;
    anderer.text = QStringLiteral("vom anderen Platz");
    anderer.neue_bemerkung = true;
    EXPECT_EQ(speichern(anderer), 2);
    t->Ticket_Text_Beschreibung->setPlainText(QStringLiteral("von hier"));
    t->cmd_SPEICHERN->click();
    // The number is settled when saving: 2 is taken by then, so the remark shown as 2 is stored as
    // 3 and neither text overwrites the other.
    EXPECT_EQ(t->Ticket_Text_Nr->text(), "3");
    EXPECT_EQ(t->MAX_Bemerkung->text(), "3");
    EXPECT_EQ(bemerkung_lesen(1, 2), "vom anderen Platz");
    EXPECT_EQ(bemerkung_lesen(1, 3), "von hier");
    t->cmd_erste_anmerkung->click();
    EXPECT_EQ(t->Ticket_Text_Beschreibung->toPlainText(), "Kunde ruft an; O'Neil");

    // a remark that cannot be written takes the head back with it
    t->cmd_neu_DS->click();
    t->Betreff->setText(QStringLiteral("nicht gespeichert"));
    // Dropped after the new remark has begun and just before the save, so that the save is the
    // step that fails. Its changed subject must not remain in the table either.
    this->ausfuehren(QStringLiteral("DROP TABLE ticket_Bemerkungen"));
    this->dialoge.expectMessage(speicherfehler_text, forms::vbOK, QString());
    t->cmd_SPEICHERN->click();
    // The window stays in edit mode with the typed text, so the user can try again.
    EXPECT_TRUE(t->bearbeitet());
    EXPECT_EQ(t->Betreff->text(), "nicht gespeichert");
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Betreff FROM tickets WHERE ID = 1")),
              "Kasse 'hängt' wieder");
}

// A remark with text blocks the deletion; a remark row that is empty does not. Both kinds are
// seeded before the window opens.
TYPED_TEST(Tickets, LoeschenNurOhneTextUndDannNichtMehrAktuell)
{
    this->einfuegen(QStringLiteral("ticket_Bemerkungen"),
                    {QStringLiteral("Ticket_ID"), QStringLiteral("Ticket_Text_Nummer"),
                     QStringLiteral("Ticket_Text")},
                    {2, 1, QStringLiteral("Toner bestellt")});
    this->einfuegen(QStringLiteral("ticket_Bemerkungen"),
                    {QStringLiteral("Ticket_ID"), QStringLiteral("Ticket_Text_Nummer"),
                     QStringLiteral("Ticket_Text")},
                    {1, 1, QString()});
    Ticketverwaltung *t = this->oeffnen();
    this->zeile_waehlen(t, 0); // ticket 2
    EXPECT_EQ(t->Ticket_Text_Beschreibung->toPlainText(), "Toner bestellt");
    this->dialoge.expectMessage(loeschen_text_gesperrt, forms::vbOK, QString());
    t->cmd_ticket_loesch->click();
    EXPECT_EQ(this->wert(QStringLiteral("SELECT COUNT(*) FROM tickets WHERE ID = 2")), "1");

    this->zeile_waehlen(t, 1); // ticket 1, its one remark empty
    // No message is queued: an eligible ticket goes without a question, and its empty remark row
    // goes with it.
    t->cmd_ticket_loesch->click();
    EXPECT_EQ(Ticketverwaltung::akt_Ticket_ID, 0);
    EXPECT_EQ(this->wert(QStringLiteral("SELECT COUNT(*) FROM tickets WHERE ID = 1")), "0");
    EXPECT_EQ(
        this->wert(QStringLiteral("SELECT COUNT(*) FROM ticket_Bemerkungen WHERE Ticket_ID = 1")),
        "0");
    this->dialoge.expectMessage(QStringLiteral("Bitte erst ein erstelltes Ticket markieren, bevor "
                                               "Änderungen vorgenommen werden"),
                                forms::vbOK, QString());
    // Calls the slot directly, because click() does nothing on a disabled button and the slot's
    // own check is what is tested.
    t->cmd_SPEICHERN_Click();
}

// Takes ticket 1 through watching and follow-up and ticket 2 through closing, with the watcher's
// name and both answers to the questions.
TYPED_TEST(Tickets, WiedervorlageAbschliessenUndBeobachten)
{
    this->einfuegen(QStringLiteral("Mitarbeiter"), {QStringLiteral("ID"), QStringLiteral("Name")},
                    {8, QStringLiteral("Bernd O'Hara")});
    Ticketverwaltung *t = this->oeffnen();
    // without a current ticket the three buttons do nothing
    t->Cmd_wiedervorlage_Click();
    // Called as slots: follow-up and closing are disabled without a ticket, so a click would never
    // reach their checks.
    t->cmd_Ticket_abschliessen_Click();
    t->cmd_ticket_beobachten_Click();
    EXPECT_TRUE(t->Picture_Wiedervorlage_Datum->isHidden());

    this->zeile_waehlen(t, 1); // ticket 1, nobody watches
    ASSERT_EQ(Ticketverwaltung::akt_Ticket_ID, 1);
    // Reads the table anew at each call, so it shows what was written and not what the window
    // believes.
    const auto beobachter = [this] {
        return this->wert(
            QStringLiteral("SELECT beobachter_Mitarbeiter_ID FROM tickets WHERE ID = 1"));
    };
    // watching: nobody watches ticket 1, so no question; another watcher is asked about
    EXPECT_FALSE(t->cmd_ticket_beobachten->isHidden());
    t->cmd_ticket_beobachten->click();
    EXPECT_EQ(beobachter(), "7");
    EXPECT_TRUE(t->cmd_ticket_beobachten->isHidden());
    EXPECT_FALSE(t->cmd_ticket_beobachten_beenden->isHidden());
    t->cmd_ticket_beobachten_beenden->click();
    // Ending a watch stores 0, the same value the seeded tickets without a watcher have.
    EXPECT_EQ(beobachter(), "0");
    EXPECT_FALSE(t->cmd_ticket_beobachten->isHidden());
    // Written behind the window's back, which still offers the watch button. The question can
    // therefore name the new watcher only if the click reads the ticket again.
    this->ausfuehren(
        QStringLiteral("UPDATE tickets SET beobachter_Mitarbeiter_ID = 8 WHERE ID = 1"));
    const QString frage = QStringLiteral(
        "Dieses Ticket wird bereits von (Bernd O'Hara) beobachtet. Wenn Sie fortfahren, wird der "
        "momentane Beobachter dieses Ticket nicht mehr beobachten");
    // No comes first and must leave 8 in place, so that the second round asks about the same
    // watcher before yes turns it into 7.
    for (const auto &[antwort, danach] : {std::pair {forms::vbNo, "8"}, {forms::vbYes, "7"}}) {
        this->dialoge.expectMessage(frage, antwort, QString());
        t->cmd_ticket_beobachten->click();
        EXPECT_EQ(beobachter(), danach);
    }

    t->Cmd_wiedervorlage->click();
    EXPECT_FALSE(t->Picture_Wiedervorlage_Datum->isHidden());
    EXPECT_TRUE(t->Cmd_wiedervorlage->isHidden());
    t->Cmd_wiedervorlage_Click(); // a second time: the panel goes again
    EXPECT_TRUE(t->Picture_Wiedervorlage_Datum->isHidden());
    t->Cmd_wiedervorlage->click();
    t->txt_DATUM_Wiedervorlage->setValue(QDate(2025, 2, 10));
    this->dialoge.expectMessage(
        QStringLiteral("Das aktuelle Ticket wurde auf Wiedervorlage gesetzt und am 10.02.2025 "
                       "wieder in der Liste der offenen Tickets angezeigt werden."),
        forms::vbOK, QString());
    t->Cmd_wiedervorlage_OK->click();
    EXPECT_FALSE(t->Cmd_wiedervorlage->isHidden());
    EXPECT_EQ(this->wert(QStringLiteral("SELECT STATUS FROM tickets WHERE ID = 1")), "3");
    // The date comes back as text, possibly followed by a time; the first ten characters are the
    // day, as in "10.02.2025".
    EXPECT_EQ(QDate::fromString(
                  this->wert(QStringLiteral("SELECT Wiedervorlage_Datum FROM tickets WHERE ID = 1"))
                      .left(10),
                  QStringLiteral("dd.MM.yyyy")),
              QDate(2025, 2, 10));
    // the row change put the customer's name into the name box: its open tickets are listed
    EXPECT_EQ(t->DS_GSAMT->text(), "0");
    // Customer 1 owns tickets 1 and 3, both now at status 3, so the list is empty and no ticket is
    // current.
    EXPECT_EQ(Ticketverwaltung::akt_Ticket_ID, 0);

    // closing only when the customer accepted the solution
    t->Kunde_Suche->clear();
    // clear() raises no key release, so the list has to be reloaded by the button.
    t->cmd_aktualiseren->click();
    this->zeile_waehlen(t, 0); // ticket 2, the only open one left
    ASSERT_EQ(Ticketverwaltung::akt_Ticket_ID, 2);
    // No comes first because yes closes the ticket and takes it out of the list, leaving nothing
    // to ask about.
    for (const auto &[antwort, status] : {std::pair {forms::vbNo, "1"}, {forms::vbYes, "4"}}) {
        this->dialoge.expectMessage(QStringLiteral("Hat der Kunde die Lösung akzeptiert?"), antwort,
                                    QStringLiteral("Ticket abschließen"));
        t->cmd_Ticket_abschliessen->click();
        EXPECT_EQ(this->wert(QStringLiteral("SELECT STATUS FROM tickets WHERE ID = 2")), status);
    }
    EXPECT_EQ(t->DS_GSAMT->text(), "0");
    EXPECT_EQ(Ticketverwaltung::akt_Ticket_ID, 0);
    EXPECT_FALSE(t->cmd_Ticket_abschliessen->isEnabled());
}

// A watch or its end that cannot be written is told, not taken as done.
TYPED_TEST(Tickets, BeobachtenDasNichtGeschriebenWirdWirdGemeldet)
{
    Ticketverwaltung *t = this->oeffnen();
    this->zeile_waehlen(t, 1); // ticket 1, nobody watches
    ASSERT_EQ(Ticketverwaltung::akt_Ticket_ID, 1);
    // Dropped after the row is selected: the window still has a current ticket, but the write
    // fails.
    this->ausfuehren(QStringLiteral("DROP TABLE tickets"));
    // One of the two buttons is hidden at a time. click() still works on a hidden button as long
    // as it is enabled.
    for (QPushButton *knopf : {t->cmd_ticket_beobachten, t->cmd_ticket_beobachten_beenden}) {
        this->dialoge.expectMessage(aenderungsfehler_text, forms::vbOK, QString());
        knopf->click();
        // Checked inside the loop so that an absent message is reported with its button; TearDown
        // would notice it without the name.
        EXPECT_TRUE(this->dialoge.verify()) << knopf->objectName().toStdString();
    }
}

TYPED_TEST(Tickets, PrioritaetsfarbenUndBlaetternInDenBemerkungen)
{
    for (int n = 1; n <= 3; ++n)
        this->einfuegen(QStringLiteral("ticket_Bemerkungen"),
                        {QStringLiteral("Ticket_ID"), QStringLiteral("Ticket_Text_Nummer"),
                         QStringLiteral("Ticket_Text")},
                        {2, n, QStringLiteral("Bemerkung %1").arg(n)});
    Ticketverwaltung *t = this->oeffnen();
    this->zeile_waehlen(t, 0); // ticket 2: its last remark
    // Joins number, highest number and text into one string, for example "2/3 Bemerkung 2", so one
    // comparison covers all three fields.
    const auto gezeigt = [t]() -> QString {
        return t->Ticket_Text_Nr->text() + QLatin1Char('/') + t->MAX_Bemerkung->text()
            + QLatin1Char(' ') + t->Ticket_Text_Beschreibung->toPlainText();
    };
    EXPECT_EQ(gezeigt(), "3/3 Bemerkung 3");
    // The steps build on each other: each starts at the remark the one before it left, so they
    // cannot be reordered.
    const struct
    {
        QPushButton *knopf;
        const char *danach;
    } schritte[] = {
        {t->cmd_naechste_anmerkung, "3/3 überschrieben"}, // at the last: nothing
        {t->cmd_vorherige_anmerkung, "2/3 Bemerkung 2"},
        {t->cmd_erste_anmerkung, "1/3 Bemerkung 1"},
        {t->cmd_vorherige_anmerkung, "1/3 Bemerkung 1"}, // at the first: reloaded
        {t->cmd_naechste_anmerkung, "2/3 Bemerkung 2"},
        {t->cmd_letzte_anmerkung, "3/3 Bemerkung 3"},
    };
    for (const auto &s : schritte) {
        // Overwrites the text before the click to tell a reload from no action: the stored text
        // returns if the remark was loaded, and "überschrieben" remains if the button did nothing.
        t->Ticket_Text_Beschreibung->setPlainText(QStringLiteral("überschrieben"));
        s.knopf->click();
        EXPECT_EQ(gezeigt(), QString::fromUtf8(s.danach)) << s.knopf->objectName().toStdString();
    }
    // a new remark given up: the remark shown before is back as stored, nothing is stored; a
    // change of it afterwards changes that remark and keeps every typed word
    t->cmd_neu_DS->click();
    // The highest number shown already counts the unsaved remark, hence 4/4, and the text is empty
    // after the blank.
    EXPECT_EQ(gezeigt(), "4/4 ");
    t->Ticket_Text_Beschreibung->setPlainText(QStringLiteral("verworfen"));
    t->cmd_bearbeiten_ABBRUCH->click();
    EXPECT_EQ(gezeigt(), "3/3 Bemerkung 3");
    // The 4 existed on screen only; the table still ends at 3.
    EXPECT_EQ(hoechste_bemerkung(2), 3);
    t->cmd_bearbeite_DS->click();
    t->Ticket_Text_Beschreibung->setPlainText(QStringLiteral("Bemerkung 3, ergänzt"));
    this->dialoge.expectMessage(ansprechpartner_frage, forms::vbNo, QString());
    t->cmd_SPEICHERN->click();
    EXPECT_FALSE(t->bearbeitet());
    EXPECT_EQ(gezeigt(), "3/3 Bemerkung 3, ergänzt");
    EXPECT_EQ(bemerkung_lesen(2, 3), "Bemerkung 3, ergänzt");
    EXPECT_EQ(hoechste_bemerkung(2), 3);
    t->cmd_erste_anmerkung->click();
    EXPECT_EQ(gezeigt(), "1/3 Bemerkung 1");
    // a change of a remark that does not exist keeps its text as the next new one
    Speichern fehlt;
    fehlt.ticket = 2;
    fehlt.kopf = *kopf_lesen(2);
    fehlt.text = QStringLiteral("nicht verloren");
    // Ticket 2 has remarks 1 to 3, so there is no row 9 to change. The text is stored under the
    // next number, 3 + 1 = 4, and that number is returned.
    fehlt.nummer = 9;
    EXPECT_EQ(speichern(fehlt), 4);
    EXPECT_EQ(bemerkung_lesen(2, 4), "nicht verloren");

    // the priority's colour: 1 green, 2 yellow, 3 red; anything else keeps the last one
    const struct
    {
        const char *text;
        QColor farbe;
    } prios[] = {{"2", QColor(255, 255, 0)}, {"01", QColor(0, 255, 0)}, {"04", QColor(0, 255, 0)},
                 {"03", QColor(255, 0, 0)},  {"x", QColor(255, 0, 0)},  {"", QColor(255, 0, 0)}};
    // The order matters: "x" and the empty text follow "03" and must keep its red. QColor::name()
    // gives lower-case hex such as "#ffff00", and the style sheet is searched for exactly that.
    for (const auto &p : prios) {
        t->Combo_Prio->setCurrentText(QString::fromLatin1(p.text));
        EXPECT_TRUE(t->Combo_Prio->styleSheet().contains(p.farbe.name())) << p.text;
    }
}

// Covers the no to remembering a contact, then the name box: Enter, search while typing, and
// releasing a chosen customer.
TYPED_TEST(Tickets, AnsprechpartnerNichtMerkenUndEnterImNamensfeld)
{
    Ticketverwaltung *t = this->oeffnen();
    this->zeile_waehlen(t, 1); // ticket 1 of customer 1
    t->cmd_bearbeite_DS->click();
    t->Combo_Ansprechpartner->setCurrentText(QStringLiteral("Frau D'Souza"));
    this->dialoge.expectMessage(ansprechpartner_frage, forms::vbNo, QString());
    t->cmd_SPEICHERN->click();
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Ansprechpartner FROM tickets WHERE ID = 1")),
              "Frau D'Souza");
    // The no concerns the customer's contact list; the ticket itself keeps the typed name.
    EXPECT_EQ(this->wert(QStringLiteral("SELECT COUNT(*) FROM Kunden_Ansprechpartner")), "0");

    // Enter in the name box: empty, only the list again; with text, the customer search with the
    // typed text, whose choice limits the list to that customer
    QStringList suchen;
    // Stands in for the customer search: it records the arguments and hands customer 2 to the
    // window at once, as if the user had picked it.
    kontakte::umgebung().kundensuche_zeigen =
        [&suchen, t](const QString &aufrufer, const QString &spalte, const QString &text) {
            suchen << aufrufer + QLatin1Char('|') + spalte + QLatin1Char('|') + text;
            t->kunde_uebernehmen({QStringLiteral("Zimmerei Holz"), 2, QString()});
        };
    t->Kunde_Suche->clear();
    QTest::keyClick(t->Kunde_Suche, Qt::Key_Return);
    EXPECT_TRUE(suchen.isEmpty());
    EXPECT_EQ(Ticketverwaltung::akt_Ticket_ID, 0);
    // Selecting ticket 1 had limited the name box to its customer; with the box empty, both open
    // tickets are listed again.
    EXPECT_EQ(t->DS_GSAMT->text(), "2");
    QTest::keyClicks(t->Kunde_Suche, QStringLiteral("zim"));
    EXPECT_EQ(t->DS_GSAMT->text(), "1"); // search as you type
    EXPECT_EQ(t->Kunde_Suche->text(), "zim");
    QTest::keyClick(t->Kunde_Suche, Qt::Key_Return);
    EXPECT_EQ(suchen, QStringList {QStringLiteral("Ticketverwaltung|Name|zim")});
    EXPECT_EQ(Ticketverwaltung::KUNDE_ID, 2);
    EXPECT_EQ(t->Kunde_Suche->text(), "Zimmerei Holz");
    // a chosen customer: typing changes nothing until the box is emptied
    QTest::keyClicks(t->Kunde_Suche, QStringLiteral("xyz"));
    // The box now holds "Zimmerei Holzxyz", which matches no customer name. The count stays 1
    // because the chosen ID decides and not the text.
    EXPECT_EQ(t->DS_GSAMT->text(), "1");
    t->Kunde_Suche->clear();
    // The box is already empty, so Backspace changes no text; its key release is what lets the
    // window notice the empty box and drop the customer.
    QTest::keyClick(t->Kunde_Suche, Qt::Key_Backspace);
    EXPECT_EQ(Ticketverwaltung::KUNDE_ID, 0);
    EXPECT_EQ(t->DS_GSAMT->text(), "2");
}

// The record area follows the window: the remark box and the subject take the room the window
// has beyond its designed width, the document pane and the priority and contact boxes keep
// their size at the right edge, the remark box and the pane reach down to the navigation at the
// bottom; nothing overlaps. A window lower than designed (the program's default size) shortens
// the boxes, so the navigation stays inside the window, down to a usable height.
TYPED_TEST(Tickets, BemerkungsbereichFolgtDerFenstergroesse)
{
    Ticketverwaltung *t = this->oeffnen();
    const auto px = [](int x, int y, int b, int h) {
        return forms::twipsRect(x, y, b, h);
    };
    struct Groesse
    {
        int breite, hoehe; // twips, whole pixels
    };
    // The first width is the designed one rounded to whole pixels: 933 pixels of 15 twips make
    // 13995. The others are a larger window, a lower one, and one so small that the minimum
    // heights apply.
    for (const Groesse g : {Groesse {13995, 9600}, Groesse {18000, 12000}, Groesse {13995, 7800},
                            Groesse {9000, 6000}}) {
        SCOPED_TRACE(std::to_string(g.breite) + "x" + std::to_string(g.hoehe));
        t->resize(forms::twips(g.breite), forms::twips(g.hoehe));
        // Width beyond the designed 14000 goes to the subject and the remark box; a narrower
        // window takes nothing away from them.
        const int mehr = std::max(0, g.breite - 14000);
        const int hoehe = std::max(1000, g.hoehe - 4320 - 50);
        // For 18000 x 12000: area 12000 - 4320 - 50 = 7630, remark box 7630 - 1400 = 6230, pane
        // 7630 - 1700 = 5930. At a height of 6000 the area is 1630 and both boxes stop at 600; the
        // navigation then ends at 560 + 600 + 40 + 400 = 1600, still inside.
        const int text_hoehe = std::max(600, hoehe - 840 - 560);
        const int ablage_hoehe = std::max(600, hoehe - 840 - 860);
        EXPECT_EQ(t->Picture_Bemerkungen->geometry(), px(0, 4320, g.breite, hoehe));
        EXPECT_EQ(t->Betreff->geometry(), px(1080, 100, 6000 + mehr, 315));
        EXPECT_EQ(t->Combo_Prio->geometry(), px(8120 + mehr, 100, 800, 315));
        EXPECT_EQ(t->Combo_Ansprechpartner->geometry(), px(10520 + mehr, 100, 2400, 315));
        EXPECT_EQ(t->WebBrowser->geometry(), px(8200 + mehr, 860, 5300, ablage_hoehe));
        EXPECT_EQ(t->Ticket_Text_Beschreibung->geometry(), px(1080, 560, 7000 + mehr, text_hoehe));
        EXPECT_EQ(t->Picture_Navigation_Bemerkungen->geometry(),
                  px(1080, 560 + text_hoehe + 40, 2400, 400));
        // The navigation lies inside the record area.
        EXPECT_LE(t->Picture_Navigation_Bemerkungen->geometry().bottom(),
                  t->Picture_Bemerkungen->height());
        // Side by side, not over each other; the pane ends 500 twips before the right edge.
        const QRect text = t->Ticket_Text_Beschreibung->geometry();
        const QRect ablage = t->WebBrowser->geometry();
        EXPECT_LT(text.right(), ablage.left());
        EXPECT_LT(t->Betreff->geometry().right(), t->Combo_Prio->geometry().left());
        // Above the minimum both boxes end 840 twips before the area's bottom. At the minimum of
        // 600 they no longer do, since the pane starts 300 twips lower, so that case is left out.
        // One pixel is allowed for rounding.
        if (ablage_hoehe > 600) {
            EXPECT_NEAR(text.bottom(), ablage.bottom(), 1);
        }
        if (g.breite >= 14000) {
            // QRect::right() is the last pixel inside, hence the + 1. At width 18000 the pane ends
            // at 8200 + 4000 + 5300 = 17500, within two pixels of rounding.
            EXPECT_NEAR(forms::toTwips(ablage.right() + 1), g.breite - 500, 2 * 15);
        }
    }
}

} // namespace ticketverwaltung_test
