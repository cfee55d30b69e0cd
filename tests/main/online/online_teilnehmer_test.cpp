/*
 * Checks the participant's side of an online server: registering a shop, managing the participants
 * and querying the published tables. The fixture lets one shop play both parts, as the company
 * that owns the server and as the customer who reaches it through a supplier's entry. The tests
 * prepare the server's tables directly with the owner's account, then call the program or operate
 * its windows, and compare what the tables and labels hold afterwards. Messages must be announced
 * to the scripted dialogs before the step that shows them, and the teardown verifies them.
 */
#include "main/core/einstellungen.h"
#include "main/core/online_datenbank.h"
#include "main/online/Online_Abfrage.h"
#include "main/online/Online_Server_Teilnehmer.h"
#include "main/online/online_anmeldung.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/online/online_server_fixture.h"

#include <gtest/gtest.h>

namespace online_teilnehmer_test {

// A shop (either kind) whose company 1 publishes on an online server and whose supplier 1 is
// that same server, reached through the participant account, as a customer's shop reaches it.
template<typename Art> class OnlineTeilnehmer : public ArtTestdatenbank<Art>
{
protected:
    using Basis = ArtTestdatenbank<Art>;
    // Both members stay empty until the setup has found a test server, so the teardown has to cope
    // with either of them missing.
    std::optional<online_testserver::OnlineServer> server;
    std::optional<forms::ScriptedDialogs> dialoge;

    // Both shop tables need the SYNC columns before the server can be entered in them. The online
    // database is opened before the participant is created, because the rights are granted on its
    // tables.
    void daten_anlegen() override
    {
        VEXA_REQUIRE_MARIADB();
        Basis::anlegen(QStringLiteral("CREATE TABLE Mandanten (ID AUTOINCREMENT, Name Text(50), ")
                       + online_testserver::sync_spalten + QLatin1Char(')'));
        Basis::anlegen(QStringLiteral("CREATE TABLE Lieferanten (ID AUTOINCREMENT, Name Text(50), "
                                      "SYNC_Abfrage_AKTIV Text(5), ")
                       + online_testserver::sync_spalten + QLatin1Char(')'));
        Basis::anlegen(QStringLiteral("CREATE TABLE Artikel (ID AUTOINCREMENT, Artikel_Nr "
                                      "Text(50), EAN Text(40), Artikel_Bezeichnung Text(100))"));
        server.emplace();
        server->zeile_einfuegen(QStringLiteral("Mandanten"), QStringLiteral("SQL"), false);
        // The supplier's entry names the same server as the company's, but with the participant's
        // account, so queries through it run with that account's limited rights.
        server->zeile_einfuegen(QStringLiteral("Lieferanten"), QStringLiteral("SQL"), true);
        // The company name contains a quote and a hash. It is the name a shop registers under when
        // it has set none of its own.
        Basis::ausfuehren(QStringLiteral("UPDATE Mandanten SET Name = 'Laden O''Neill #1'"));
        Basis::ausfuehren(QStringLiteral("UPDATE Lieferanten SET Name = 'Großhandel'"));
        pruef_DB_Sync_Online_Server_DBs::online_server_db_oeffnen(1, QStringLiteral("Artikel"));
        server->teilnehmer_anlegen();
        // Messages are shown, as in the program.
        Public::Fehlermeldung_aus = false;
        dialoge.emplace();
    }
    // A message that was announced but did not appear fails the test here. The dialogs go first,
    // then the server, which drops its participant account, and the shop database last.
    void TearDown() override
    {
        if (dialoge) {
            EXPECT_TRUE(dialoge->verify());
        }
        dialoge.reset();
        server.reset();
        Basis::TearDown();
    }

    // Writes both settings each time. Leaving out the name clears it, so a name set by an earlier
    // case is not carried over.
    static void kunde(const QString &nummer, const QString &name = {})
    {
        const QString sektion = QStringLiteral("Programmeinstellungen");
        Public::config_ini_schreiben(sektion, QStringLiteral("txt_Online_Kundennummer"), nummer);
        Public::config_ini_schreiben(sektion, QStringLiteral("txt_Online_Kundenname"), name);
    }

    // Inserts with the owner's account and can therefore set any permission, as a supplier would
    // grant or refuse it.
    void teilnehmer(const QString &nr, const QString &name, const QString &erlaubnis)
    {
        server->ausfuehren(
            QStringLiteral("INSERT INTO SYNC_clients (KU_NR, Name, Erlaubnis) VALUES (?, ?, ?)"),
            {nr, name, erlaubnis});
    }

    // The server's participants, "KU_NR|Name|Erlaubnis" by ID.
    QStringList teilnehmerliste()
    {
        // Ordered by ID, so the participant registered last is the last entry; the tests rely on
        // this when they look at the end of the list.
        QStringList z;
        for (ado::Recordset rs = server->abfrage(
                 QStringLiteral("SELECT KU_NR, Name, Erlaubnis FROM SYNC_clients ORDER BY ID"));
             !rs.Eof(); rs.MoveNext())
            z << rs.Fields(0).Value().toString() + QLatin1Char('|')
                    + rs.Fields(1).Value().toString() + QLatin1Char('|')
                    + rs.Fields(2).Value().toString();
        return z;
    }

    // Whether online queries are switched on for supplier 1. Registration leaves "ja" or "nein"
    // here, depending on its result.
    static QString flagge()
    {
        return Public::Datenbank_Abfrage(
            QStringLiteral("SELECT SYNC_Abfrage_AKTIV FROM Lieferanten WHERE ID = 1"));
    }
};

TYPED_TEST_SUITE(OnlineTeilnehmer, Datenbankarten, Artname);

// Compared with the message shown, so a change to the program's wording has to be repeated here.
const QString abgewiesen =
    QStringLiteral("Ihre Kundennummer wurde bei der Online Anfrage vom Server abgewiesen. Damit "
                   "Sie ebenfalls Online Abfragen bei Ihrem Lieferant nutzen können, muss der "
                   "Lieferant die Erlaubnis hierzu vorab erteilen. Bitte kontaktieren Sie Ihren "
                   "Lieferanten.");
const QString ohne_nummer =
    QStringLiteral("Für Online Abfragen bei Ihren Lieferanten wird eine gültige Kundennummer "
                   "benötigt (Programmeinstellungen, Online Kundennummer). Bitte wenden Sie sich "
                   "an Ihren Lieferanten.");

// Registration succeeds unless the shop's own row says "nein". A shop without a row is added as
// "unbekannt" and may go on; an existing row keeps its permission.
TYPED_TEST(OnlineTeilnehmer, AnmeldungNachErlaubnisUndKundennummer)
{
    // Another participant who is refused. His "nein" must not affect number 7, and his row keeps
    // the expected list size at two.
    this->teilnehmer(QStringLiteral("8"), QStringLiteral("anderer"), QStringLiteral("nein"));
    // In the last case the number "7.9" is cut to 7, so it is registered as "7" and not as a
    // number of its own.
    const struct
    {
        const char *nummer;
        const char *vorher; // the shop's own row before; nullptr: none
        bool ergebnis;
        bool meldung_abgewiesen;
        const char *danach; // the shop's row afterwards
    } faelle[] = {
        {"7", nullptr, true, false, "7|Laden O'Neill #1|unbekannt"},
        {"7", "ja", true, false, "7|Laden O'Neill #1|ja"},
        {"7", "unbekannt", true, false, "7|Laden O'Neill #1|unbekannt"},
        {"7", "nein", false, true, "7|Laden O'Neill #1|nein"},
        {"7.9", nullptr, true, false, "7|Laden O'Neill #1|unbekannt"},
    };
    for (const auto &f : faelle) {
        this->server->ausfuehren(QStringLiteral("DELETE FROM SYNC_clients WHERE KU_NR = '7'"));
        if (f.vorher)
            this->teilnehmer(QStringLiteral("7"), QStringLiteral("Laden O'Neill #1"),
                             QString::fromUtf8(f.vorher));
        // Set to "ja" before each case, so that a "nein" afterwards can come only from the
        // registration.
        this->ausfuehren(QStringLiteral("UPDATE Lieferanten SET SYNC_Abfrage_AKTIV = 'ja'"));
        this->kunde(QString::fromUtf8(f.nummer));
        if (f.meldung_abgewiesen)
            this->dialoge->expectMessage(abgewiesen);
        EXPECT_EQ(online::online_abfrage_anmelden(1), f.ergebnis) << f.nummer << f.vorher;
        EXPECT_EQ(this->teilnehmerliste().constLast(), QString::fromUtf8(f.danach));
        // Participant 8 and one row for the shop: registering again must not add a second row with
        // the same number.
        EXPECT_EQ(this->teilnehmerliste().size(), 2);
        EXPECT_EQ(this->flagge(), f.ergebnis ? QStringLiteral("ja") : QStringLiteral("nein"));
    }

    // No usable customer number: refused before anything reaches the server.
    for (const char *nummer : {"", "0", "-3", "abc"}) {
        this->kunde(QString::fromUtf8(nummer));
        this->ausfuehren(QStringLiteral("UPDATE Lieferanten SET SYNC_Abfrage_AKTIV = 'ja'"));
        // Each of the four numbers brings up the message once, so it is announced inside the loop.
        this->dialoge->expectMessage(ohne_nummer);
        EXPECT_FALSE(online::online_abfrage_anmelden(1)) << nummer;
        EXPECT_EQ(this->flagge(), QStringLiteral("nein"));
    }
    // Still participant 8 and the 7 left over from the last case above; none of the refused
    // numbers was written.
    EXPECT_EQ(this->teilnehmerliste().size(), 2);

    // A name of its own is registered as it is.
    this->server->ausfuehren(QStringLiteral("DELETE FROM SYNC_clients WHERE KU_NR = '7'"));
    // The customer name takes precedence over the company name, and its brackets, quote and hash
    // are kept.
    this->kunde(QStringLiteral("7"), QStringLiteral("[Müller's] #2"));
    EXPECT_TRUE(online::online_abfrage_anmelden(1));
    EXPECT_EQ(this->teilnehmerliste().constLast(), QStringLiteral("7|[Müller's] #2|unbekannt"));
}

// Saving and deleting apply either to the marked row or to the listed ones, depending on the
// option chosen. Rows hidden by the search must stay as they are.
TYPED_TEST(OnlineTeilnehmer, TeilnehmerfensterAendertNurGezeigteZeilen)
{
    for (const char *nr : {"1", "2", "3", "4"})
        this->teilnehmer(QString::fromUtf8(nr), QStringLiteral("Laden ") + QLatin1String(nr),
                         QStringLiteral("unbekannt"));
    this->teilnehmer(QStringLiteral("5"), QStringLiteral("Laden 5"), QStringLiteral("nein"));
    auto *f = new Online_Server_Teilnehmer;
    f->Load();
    f->zeigen(1);
    // The label says 4 although the list has five rows; participant 5 is the one whose permission
    // is "nein".
    EXPECT_EQ(f->lbl_Anzahl_User->text(), QStringLiteral("4"));
    // The access code is the part of the database name after its first 20 characters.
    EXPECT_EQ(f->lbl_Zugangskennung->text(), this->server->zugang());
    EXPECT_EQ(f->grdDataGrid->model()->rowCount(), 5);
    EXPECT_EQ(f->ID_Nummer->text(), QStringLiteral("1"));

    // Every listed row, also with the third one marked.
    const auto markieren = [f](int zeile) {
        // Rows count from zero, so row 2 is participant 3 while all five are listed.
        f->grdDataGrid->setCurrentIndex(f->grdDataGrid->model()->index(zeile, 0));
    };
    markieren(2);
    EXPECT_EQ(f->ID_Nummer->text(), QStringLiteral("3"));
    // Option 1 means all listed rows. Participants 1 and 2 stand before the marked row and must
    // change as well.
    f->KundenSelektion(1)->setChecked(true);
    f->Combo_Erlaubnis->setCurrentIndex(f->Combo_Erlaubnis->findText(QStringLiteral("nein")));
    f->cmd_schreiben->click();
    EXPECT_EQ(this->teilnehmerliste(),
              QStringList({QStringLiteral("1|Laden 1|nein"), QStringLiteral("2|Laden 2|nein"),
                           QStringLiteral("3|Laden 3|nein"), QStringLiteral("4|Laden 4|nein"),
                           QStringLiteral("5|Laden 5|nein")}));

    // The refused ones by their permission; only the marked one is allowed again.
    f->Combo_Suchspalte->setCurrentIndex(
        f->Combo_Suchspalte->findText(QStringLiteral("Erlaubnis")));
    // All five are refused by now, so a search for "n" in the permission still lists each of them.
    f->Suchwort->setText(QStringLiteral("n"));
    f->liste_aktualisieren();
    EXPECT_EQ(f->grdDataGrid->model()->rowCount(), 5);
    markieren(2);
    // Option 0 limits the change to the marked row.
    f->KundenSelektion(0)->setChecked(true);
    f->Combo_Erlaubnis->setCurrentIndex(f->Combo_Erlaubnis->findText(QStringLiteral("ja")));
    f->cmd_schreiben->click();
    EXPECT_EQ(this->teilnehmerliste().at(2), QStringLiteral("3|Laden 3|ja"));
    // Participant 3 now has "ja" and no longer matches the search. The list has been read again
    // after saving, without a call from the test.
    EXPECT_EQ(f->grdDataGrid->model()->rowCount(), 4);

    // Deleting asks first; No keeps every row. Yes removes every listed one, not only those
    // from the marked row on, and none the search does not show.
    const QString frage = QStringLiteral(
        "Soll der aktuelle Teilnehmer aus der Benutzerliste wirklich entfernt werden?");
    this->dialoge->expectMessage(frage, forms::vbNo, QStringLiteral("Datensatz löschen"));
    f->cmd_loeschen->click();
    EXPECT_EQ(this->teilnehmerliste().size(), 5);
    this->dialoge->expectMessage(frage, forms::vbYes, QStringLiteral("Datensatz löschen"));
    f->KundenSelektion(1)->setChecked(true);
    // The list now holds 1, 2, 4 and 5, so row 3 is participant 5, the last one. Deleting just
    // from the marked row on would leave the first three.
    markieren(3);
    EXPECT_EQ(f->ID_Nummer->text(), QStringLiteral("5"));
    f->cmd_loeschen->click();
    // Participant 3 is outside the search and is therefore the one who remains.
    EXPECT_EQ(this->teilnehmerliste(), QStringList({QStringLiteral("3|Laden 3|ja")}));

    // A search that finds nobody leaves no current row: saving and deleting change nothing.
    f->Suchwort->setText(QStringLiteral("x"));
    f->liste_aktualisieren();
    EXPECT_EQ(f->grdDataGrid->model()->rowCount(), 0);
    f->cmd_schreiben->click();
    // The question appears even with an empty list, and a Yes must still leave the hidden
    // participant alone.
    this->dialoge->expectMessage(frage, forms::vbYes, QStringLiteral("Datensatz löschen"));
    f->cmd_loeschen->click();
    EXPECT_EQ(this->teilnehmerliste(), QStringList({QStringLiteral("3|Laden 3|ja")}));
    EXPECT_TRUE(f->Unload());
}

TYPED_TEST(OnlineTeilnehmer, AbfrageMitSuchspalteDesServersUndLokalemArtikel)
{
    this->server->ausfuehren(QStringLiteral(
        "INSERT INTO Artikel (Artikel_Nr, EAN, Artikel_Bezeichnung) VALUES ('S1', '4001', "
        "'O''Brien Tee'), ('S2', '40011', 'Kaffee'), ('S3', '5001', 'O''Brien #2')"));
    // Tells the querying shop which column to search; the window takes its preselection from this
    // row.
    this->server->ausfuehren(
        QStringLiteral("INSERT INTO SYNC_config (Eigenschaft, Wert) VALUES ('SUCHSPALTE', 'EAN')"));
    // The shop's own article 1 shares its EAN with S1 on the server. That value becomes the search
    // word when the window opens.
    this->zeile_einfuegen(QStringLiteral("Artikel"),
                          {QStringLiteral("Artikel_Nr"), QStringLiteral("EAN")},
                          {QStringLiteral("L1"), QStringLiteral("4001")});

    auto *f = new Online_Abfrage;
    f->Load();
    Online_Abfrage::Eingaben e;
    e.ID_Nummer = 1;
    e.Abfrage_Tabelle = QStringLiteral("Artikel");
    e.LOKALE_ARTIKEL_ID = 1;
    // Opening already runs the search, so the labels and the count below are filled without a
    // separate start.
    f->oeffnen(e);
    EXPECT_EQ(f->lbl_lieferant_name->text(), QStringLiteral("Großhandel"));
    EXPECT_EQ(f->lbl_SUCHSPALTE_AUF_SERVER->text(), QStringLiteral("EAN"));
    EXPECT_EQ(f->Combo_Suchspalte->currentText(), QStringLiteral("EAN"));
    EXPECT_EQ(f->Suchwort->text(), QStringLiteral("4001"));
    // The search finds values that begin with the word: "4001" matches S1 and also "40011" of S2,
    // but not "5001" of S3.
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QStringLiteral("2"));

    // The cases run one after another in the same window, and a refused one leaves the last result
    // standing. The single row of sync_config is therefore still counted as 1 after both refusals.
    // An empty word lists all three articles, and the case of a table name does not matter.
    const struct
    {
        const char *tabelle, *spalte, *wort;
        const char *anzahl; // rows shown afterwards
        const char *meldung; // nullptr: none
    } faelle[] = {
        {"Artikel", "Artikel_Bezeichnung", "O'Brien", "2", nullptr},
        {"Artikel", "Artikel_Bezeichnung", "O'Brien #", "1", nullptr},
        {"Artikel", "Artikel_Bezeichnung", "Brien", "0", nullptr},
        {"Artikel", "EAN", "", "3", nullptr},
        {"sync_config", "", "", "1", nullptr},
        {"mysql.user", "", "", "1",
         "Die Tabelle [mysql.user] gibt es auf dem Online Server nicht. Bitte geben Sie eine "
         "dieser Tabellen ein: SYNC_clients, SYNC_config, Artikel."},
        {"Artikel", "EAN = EAN OR 1", "x", "1",
         "Das Feld [EAN = EAN OR 1] gibt es in der Tabelle Artikel nicht. Bitte wählen Sie ein "
         "Feld aus der Liste."},
    };
    for (const auto &fall : faelle) {
        // Filling the fields does not search yet; the check of table and column comes with
        // suche_starten.
        f->Text_tabelle->setText(QString::fromUtf8(fall.tabelle));
        f->Combo_Suchspalte->setEditText(QString::fromUtf8(fall.spalte));
        f->Suchwort->setText(QString::fromUtf8(fall.wort));
        if (fall.meldung)
            this->dialoge->expectMessage(QString::fromUtf8(fall.meldung), forms::vbOK,
                                         QStringLiteral("Online Abfrage"));
        f->suche_starten();
        EXPECT_EQ(f->lbl_Anzahl_DS->text(), QString::fromUtf8(fall.anzahl)) << fall.wort;
    }

    // The company's own server: the company label, no local article value without SUCHSPALTE.
    this->server->ausfuehren(QStringLiteral("DELETE FROM SYNC_config"));
    // This label is shared by the whole program. It is set just for the opening and cleared right
    // after it, so that later tests do not see it.
    Hauptfenster::lbl_Mandant = QStringLiteral("Mein Laden");
    // Emptied first, so that the supplier's number from above is gone and the company alone
    // decides which server is opened.
    e = {};
    e.Mandant_NR = 1;
    e.Abfrage_Tabelle = QStringLiteral("Artikel");
    e.LOKALE_ARTIKEL_ID = 1;
    f->oeffnen(e);
    Hauptfenster::lbl_Mandant.clear();
    EXPECT_EQ(f->lbl_lieferant_name->text(), QStringLiteral("Mein Laden"));
    // Without a stored search column the window falls back to Artikel_Bezeichnung and leaves the
    // word empty, although a local article was given. All three articles are listed.
    EXPECT_EQ(f->lbl_SUCHSPALTE_AUF_SERVER->text(), QString());
    EXPECT_EQ(f->Combo_Suchspalte->currentText(), QStringLiteral("Artikel_Bezeichnung"));
    EXPECT_EQ(f->Suchwort->text(), QString());
    EXPECT_EQ(f->lbl_Anzahl_DS->text(), QStringLiteral("3"));
    Public::Fehlermeldung_aus = true; // the placement has no configs table here
    EXPECT_TRUE(f->Unload());
}

} // namespace online_teilnehmer_test
