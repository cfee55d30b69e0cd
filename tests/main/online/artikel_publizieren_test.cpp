/*
 * Checks how shop articles reach an online server: first the query that a selection is turned
 * into, then the transfer of its rows to a real MariaDB database. Publizieren creates the shop
 * tables, adds articles, builds the query and flattens its result into strings.
 * PublizierenAufServer derives from it, adds the online server and reads the outcome back through
 * the participant account. Its setup runs in a fixed order, because each step uses what the one
 * before it left behind. The last test takes the same path through the window, with the answers to
 * its messages scripted in advance.
 */
#include "main/core/online_datenbank.h"
#include "main/core/online_server_db.h"
#include "main/online/Online_Server_synchronisieren.h"
#include "main/online/artikel_publizieren.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/online/online_server_fixture.h"

#include <QDate>
#include <gtest/gtest.h>

namespace publizieren_test {

// The shop's articles: the columns publishing reads, on either kind of shop database.
template<typename Art> class Publizieren : public ArtTestdatenbank<Art>
{
protected:
    using Basis = ArtTestdatenbank<Art>;

    // PublizierenAufServer calls this before it enters its server, since that row goes into
    // Mandanten and fills the SYNC columns created here.
    void daten_anlegen() override
    {
        // Preisgruppe_intern is a column the online server lacks. It lets the tests tell a name
        // the shop knows from a name both sides know.
        Basis::anlegen(QStringLiteral(
            "CREATE TABLE Artikel (ID AUTOINCREMENT, Artikel_Nr Text(50), EAN Text(40), SN "
            "Text(50), Artikel_Bezeichnung Text(100), Bestand DECIMAL(12,4), POS Text(5), "
            "Lagerartikel Text(5), VK Currency, VK_brutto Currency, Herstellungs_Ort Text(50), "
            "Herstellungs_Datum Date, Artikel_Info1 Memo, Preisgruppe_intern Text(10))"));
        Basis::anlegen(QStringLiteral("CREATE TABLE Mandanten (ID AUTOINCREMENT, Name Text(50), ")
                       + online_testserver::sync_spalten + QLatin1Char(')'));
    }

    // Adds one article. The values in `weitere` are matched to columns by position, so a later
    // column needs placeholders before it: {"400", "ja", "ja", 12.5} fills EAN, POS, Lagerartikel
    // and VK and leaves Herstellungs_Ort out of the INSERT.
    void artikel(const QString &nr, const QString &name, const QVariant &bestand,
                 const QVariantList &weitere = {})
    {
        QVariantList werte = {nr, name, bestand};
        QStringList spalten = {QStringLiteral("Artikel_Nr"), QStringLiteral("Artikel_Bezeichnung"),
                               QStringLiteral("Bestand")};
        const QStringList folgende = {QStringLiteral("EAN"), QStringLiteral("POS"),
                                      QStringLiteral("Lagerartikel"), QStringLiteral("VK"),
                                      QStringLiteral("Herstellungs_Ort")};
        // `weitere` may hold at most five values, because each one takes its column name from the
        // same index in `folgende`.
        for (qsizetype i = 0; i < weitere.size(); ++i) {
            spalten << folgende.at(i);
            werte << weitere.at(i);
        }
        Basis::zeile_einfuegen(QStringLiteral("Artikel"), spalten, werte);
    }

    // Fetches the column list again on each call and checks the selection against it. The result
    // holds either a query or a message saying why there is none.
    online::Auswahl bauen(const online::Artikelauswahl &a)
    {
        return online::auswahl_bauen(a, online::artikelspalten_lesen());
    }

    // The selection's rows as the shop's runner gives them, each row's values joined by "|".
    QStringList zeilen(const online::Auswahlabfrage &q)
    {
        // The order is appended to the finished SQL, so the query must end where an ORDER BY may
        // follow. Without it the rows could come in another order and the joined strings would not
        // compare.
        QString sql = q.sql + QStringLiteral(" ORDER BY ID");
        // The runner leaves its result in a recordset shared by the program, so the rows have to
        // be read before another query goes the same way.
        Public::Datenbank_Multi_Abfrage(sql, q.werte);
        QStringList z;
        for (ado::Recordset &rs = Public::Multi_Abfrage_Recordset; !rs.Eof(); rs.MoveNext()) {
            QStringList werte;
            // A missing value turns into an empty string but keeps its place, so an article
            // without stock reads "A3|Kaffee||nein".
            for (int i = 0; i < rs.FieldCount(); ++i)
                werte << rs.Fields(i).Value().toString();
            z << werte.join(QLatin1Char('|'));
        }
        return z;
    }

    // A small selection that is accepted as it stands. Tests change single fields of it, so a
    // refusal can be traced to the field that was changed.
    static online::Artikelauswahl standard()
    {
        online::Artikelauswahl a;
        a.schluessel = QStringLiteral("Artikel_Nr");
        a.name = QStringLiteral("Artikel_Bezeichnung");
        a.bestand = QStringLiteral("Bestand");
        a.schwelle = QStringLiteral("0");
        return a;
    }
};

TYPED_TEST_SUITE(Publizieren, Datenbankarten, Artname);

// Column names become part of the SQL text and cannot be bound as values, so they must match a
// known column. The key column has to exist in the shop and on the server, the search column just
// in the shop: Preisgruppe_intern is refused as key and accepted for the search. Blanks around the
// name and its case do not matter, as " ean " shows.
TYPED_TEST(Publizieren, NamenNurAusDerGemeinsamenSpaltenliste)
{
    const struct
    {
        const char *feld; // typed into the key column (or the search column with *)
        bool suchspalte;
        const char *meldung; // empty: accepted
    } faelle[] = {
        {"EAN", false, ""},
        {" ean ", false, ""},
        {"Artikel_Nr; DROP TABLE Artikel", false,
         "Das Feld [Artikel_Nr; DROP TABLE Artikel] gibt es in der Tabelle Artikel nicht. Bitte "
         "wählen Sie ein Feld aus der Liste."},
        // the shop has it, the server does not
        {"Preisgruppe_intern", false,
         "Das Feld [Preisgruppe_intern] gibt es in der Tabelle Artikel nicht. Bitte wählen Sie ein "
         "Feld aus der Liste."},
        // the server has it, the shop does not
        {"Lagerort", false,
         "Das Feld [Lagerort] gibt es in der Tabelle Artikel nicht. Bitte wählen Sie ein Feld aus "
         "der Liste."},
        {"Preisgruppe_intern", true, ""},
        {"Name' OR '1'='1", true,
         "Das Feld [Name' OR '1'='1] gibt es in der Tabelle Artikel nicht. Bitte wählen Sie ein "
         "Feld aus der Liste."},
    };
    for (const auto &f : faelle) {
        // Members are reached through `this` because the base class depends on the type parameter,
        // and the compiler would not look them up there otherwise.
        online::Artikelauswahl a = this->standard();
        if (f.suchspalte) {
            a.suchspalte = QString::fromUtf8(f.feld);
            // The search column is tried together with a word, so that the case describes a
            // complete search; the key stays at the accepted Artikel_Nr.
            a.suchwort = QStringLiteral("x");
        } else {
            a.schluessel = QString::fromUtf8(f.feld);
        }
        const online::Auswahl ergebnis = this->bauen(a);
        EXPECT_EQ(ergebnis.meldung, QString::fromUtf8(f.meldung)) << f.feld;
        // Query and message exclude each other: an accepted name gives a query and no message, a
        // refused one a message and no query.
        EXPECT_EQ(ergebnis.abfrage.has_value(), ergebnis.meldung.isEmpty()) << f.feld;
    }
}

// An article counts as available when its stock is above the threshold, not equal to it. With
// "2,5" the stock 2.5 of A1 gives "nein" and the 3 of A2 gives "ja"; with " 2 " both give "ja". A3
// has no stock value and stays at "nein" throughout.
TYPED_TEST(Publizieren, AuswahlMitSchwelleLueckenFilterUndSuchwort)
{
    // The name carries a quote and a percent sign, which the searches further down depend on.
    this->artikel(QStringLiteral("A1"), QStringLiteral("O'Brien 100%"), 2.5,
                  {QStringLiteral("400"), QStringLiteral("ja"), QStringLiteral("ja"), 12.5});
    this->artikel(QStringLiteral("A2"), QStringLiteral("O'Brien Tee"), 3,
                  {QString(), QStringLiteral("nein"), QStringLiteral("ja"), QVariant()});
    this->artikel(QStringLiteral("A3"), QStringLiteral("Kaffee"), QVariant(),
                  {QString(), QStringLiteral("ja"), QStringLiteral("nein")});

    // Comma and point both work as decimal sign, blanks are ignored, and an empty threshold is
    // accepted too.
    const struct
    {
        const char *schwelle;
        const char *zeilen; // rows joined by ";"
    } schwellen[] = {
        {"2,5", "A1|O'Brien 100%|2.5|nein;A2|O'Brien Tee|3|ja;A3|Kaffee||nein"},
        {"2.5", "A1|O'Brien 100%|2.5|nein;A2|O'Brien Tee|3|ja;A3|Kaffee||nein"},
        {"", "A1|O'Brien 100%|2.5|ja;A2|O'Brien Tee|3|ja;A3|Kaffee||nein"},
        {" 2 ", "A1|O'Brien 100%|2.5|ja;A2|O'Brien Tee|3|ja;A3|Kaffee||nein"},
    };
    for (const auto &s : schwellen) {
        online::Artikelauswahl a = this->standard();
        a.schwelle = QString::fromUtf8(s.schwelle);
        const online::Auswahl ergebnis = this->bauen(a);
        // Stops the test here, because the next check dereferences the query.
        ASSERT_TRUE(ergebnis.abfrage) << s.schwelle;
        EXPECT_EQ(this->zeilen(*ergebnis.abfrage).join(QLatin1Char(';')),
                  QString::fromUtf8(s.zeilen))
            << s.schwelle;
    }
    // The whole text has to be a number. "2,5x" begins with one and is still refused, instead of
    // being read as 2.5.
    for (const char *falsch : {"abc", "2,5x", "zwei"}) {
        online::Artikelauswahl a = this->standard();
        a.schwelle = QString::fromUtf8(falsch);
        const online::Auswahl ergebnis = this->bauen(a);
        EXPECT_FALSE(ergebnis.abfrage) << falsch;
        EXPECT_EQ(ergebnis.meldung,
                  QStringLiteral("Bitte geben Sie bei \"lieferbar ab Lagermenge\" eine Zahl ein "
                                 "(zum Beispiel 0 oder 2,5)."));
    }

    // An optional column after a gap, both flags, and a search word that begins the name.
    online::Artikelauswahl a = this->standard();
    // Empty entries among the optional columns are skipped and leave no hole: VK stands second
    // here but follows directly after lieferbar in the query.
    a.optionale = {QString(), QStringLiteral("VK"), QString(), QString()};
    a.nur_lagerartikel = true;
    a.suchspalte = QStringLiteral("Artikel_Bezeichnung");
    a.suchwort = QStringLiteral("O'Brien");
    online::Auswahl ergebnis = this->bauen(a);
    ASSERT_TRUE(ergebnis.abfrage);
    // The server's column names run in the same order as the values of each row. lieferbar has no
    // column in the shop; it is worked out from stock and threshold.
    EXPECT_EQ(ergebnis.abfrage->serverspalten,
              QStringList({QStringLiteral("Artikel_Nr"), QStringLiteral("Artikel_Bezeichnung"),
                           QStringLiteral("Bestand"), QStringLiteral("lieferbar"),
                           QStringLiteral("VK")}));
    // The quote in the search word must not end the SQL string. A3 is missing, and A2 ends in an
    // empty field because it has no price.
    EXPECT_EQ(this->zeilen(*ergebnis.abfrage),
              QStringList({QStringLiteral("A1|O'Brien 100%|2.5|ja|12.5"),
                           QStringLiteral("A2|O'Brien Tee|3|ja|")}));
    // "%" of the word is a letter, not a wildcard; the word must begin the value.
    a.nur_pos = true;
    a.suchwort = QStringLiteral("O'Brien 1");
    ergebnis = this->bauen(a);
    EXPECT_EQ(this->zeilen(*ergebnis.abfrage),
              QStringList {QStringLiteral("A1|O'Brien 100%|2.5|ja|12.5")});
    // A1 passes both flags, so it would show up if the sign worked as a wildcard. The empty result
    // therefore comes from the word alone.
    a.suchwort = QStringLiteral("%");
    EXPECT_TRUE(this->zeilen(*this->bauen(a).abfrage).isEmpty());
    a.suchwort = QStringLiteral("Brien");
    EXPECT_TRUE(this->zeilen(*this->bauen(a).abfrage).isEmpty());
}

// Publishing to a real online database; the participant account reads what was published.
template<typename Art> class PublizierenAufServer : public Publizieren<Art>
{
protected:
    // Optional, because it can be created only once the setup knows that a test server is there,
    // and has to go before the shop database does.
    std::optional<online_testserver::OnlineServer> server;
    // The access data of company 1, looked up once in the setup and used by each call of senden.
    std::optional<Public::OnlineZugang> zugang;

    // The order is binding: the shop tables come first, then the row naming the server, then the
    // opening of the online database. The participant's rights are granted last, on tables that
    // must exist by then.
    void daten_anlegen() override
    {
        VEXA_REQUIRE_MARIADB();
        Publizieren<Art>::daten_anlegen();
        server.emplace();
        // Entered with the server's own account, not the participant's, because publishing has to
        // write.
        server->zeile_einfuegen(QStringLiteral("Mandanten"), QStringLiteral("SQL"), false);
        pruef_DB_Sync_Online_Server_DBs::online_server_db_oeffnen(1, QStringLiteral("Artikel"));
        server->teilnehmer_anlegen();
        zugang = Public::online_zugang_ermitteln(0, 1);
        ASSERT_TRUE(zugang);
    }
    // Releasing the server drops the participant account and clears the certificate setting, so
    // this happens before the shop database is taken down. After a skipped setup there is nothing
    // to release.
    void TearDown() override
    {
        server.reset();
        Publizieren<Art>::TearDown();
    }

    // Goes the whole way from selection to server: builds the query, runs it on the shop and hands
    // the open result to publizieren. The selection must be one that is accepted. `weiter` can
    // stop the transfer by returning false; without it the transfer runs through.
    online::Publikation senden(const online::Artikelauswahl &a,
                               std::function<bool(qint64, qint64)> weiter = {})
    {
        const online::Auswahl auswahl = this->bauen(a);
        EXPECT_TRUE(auswahl.abfrage) << auswahl.meldung.toStdString();
        QString sql = auswahl.abfrage->sql;
        Public::Datenbank_Multi_Abfrage(sql, auswahl.abfrage->werte);
        // Taken out of the shared variable, so that the transfer works on a recordset variable of
        // its own.
        ado::Recordset zeilen = Public::Multi_Abfrage_Recordset;
        return online::publizieren(
            *zugang, *auswahl.abfrage, zeilen,
            weiter ? weiter : [](qint64, qint64) { return true; });
    }

    // The published catalogue as the participant reads it.
    QStringList katalog(const QString &spalten =
                            QStringLiteral("Artikel_Nr, Artikel_Bezeichnung, Bestand, lieferbar"))
    {
        // Logs in as the participant instead of the server's owner. Each comparison of the
        // catalogue thus also shows that the participant can still read the table after it was
        // replaced.
        ado::odbc::ConnectParams p = server->params();
        p.user = server->teilnehmer();
        p.password = online_testserver::OnlineServer::teilnehmer_passwort();
        ado::Connection c;
        c.Open(p);
        QStringList z;
        for (ado::Recordset rs = c.Execute(QStringLiteral("SELECT ") + spalten
                                           + QStringLiteral(" FROM Artikel "
                                                            "ORDER BY ID"));
             !rs.Eof(); rs.MoveNext()) {
            QStringList werte;
            for (int i = 0; i < rs.FieldCount(); ++i)
                werte << rs.Fields(i).Value().toString();
            z << werte.join(QLatin1Char('|'));
        }
        return z;
    }
};

TYPED_TEST_SUITE(PublizierenAufServer, Datenbankarten, Artname);

TYPED_TEST(PublizierenAufServer, WerteKommenUnveraendertAnUndDieSuchspalteWirdGesetzt)
{
    // Hash, brackets, both kinds of quotes and an umlaut must arrive exactly as they were entered.
    this->artikel(QStringLiteral("#1"), QStringLiteral("Regal #3 [oben] \"O'Brien\""), 12.5,
                  {QStringLiteral("4001"), QString(), QString(), 1234.56, QStringLiteral("Köln")});
    this->artikel(QStringLiteral("A2"), QStringLiteral("ohne Bestand"), QVariant(),
                  {QStringLiteral("4002")});
    online::Artikelauswahl a = this->standard();
    a.schluessel = QStringLiteral("EAN");
    // Again with gaps: the price and the place of origin are sent, the empty entries are not.
    a.optionale = {QString(), QStringLiteral("VK"), QStringLiteral("Herstellungs_Ort"), QString()};
    const online::Publikation p = this->senden(a);
    EXPECT_TRUE(p.getauscht);
    EXPECT_EQ(p.bearbeitet, 2);
    EXPECT_EQ(online::publikation_meldung(p), QStringLiteral("Datenabgleich fertig gestellt."));
    // Only selected columns are filled. EAN took the place of the key, so Artikel_Nr stays empty
    // on the server although the shop has "#1". The missing stock of A2 arrives as 0, not as an
    // empty value.
    EXPECT_EQ(this->katalog(QStringLiteral("EAN, Artikel_Bezeichnung, Bestand, lieferbar, VK, "
                                           "Herstellungs_Ort, Artikel_Nr")),
              QStringList({QStringLiteral("4001|Regal #3 [oben] \"O'Brien\"|12.5|ja|1234.56|Köln|"),
                           QStringLiteral("4002|ohne Bestand|0|nein|||")}));
    // The name of the key column is stored on the server beside the catalogue, in a single row, so
    // that a querying shop can learn which column to search.
    ado::Recordset suchspalte = this->server->abfrage(
        QStringLiteral("SELECT Wert FROM SYNC_config WHERE Eigenschaft = 'SUCHSPALTE'"));
    ASSERT_EQ(suchspalte.RecordCount(), 1);
    EXPECT_EQ(suchspalte.Fields(0).Value().toString(), QStringLiteral("EAN"));

    // A second run replaces the catalogue; the participant still reads it and may not change it.
    this->artikel(QStringLiteral("A3"), QStringLiteral("neu"), 1, {QStringLiteral("4003")});
    // VK is no longer selected. The price 1234.56 from the first run must be gone, which shows
    // that the rows were replaced and not updated.
    a.optionale = {};
    EXPECT_TRUE(this->senden(a).getauscht);
    EXPECT_EQ(
        this->katalog(QStringLiteral("EAN, VK")),
        QStringList({QStringLiteral("4001|"), QStringLiteral("4002|"), QStringLiteral("4003|")}));
    ado::odbc::ConnectParams tn = this->server->params();
    tn.user = this->server->teilnehmer();
    tn.password = online_testserver::OnlineServer::teilnehmer_passwort();
    ado::Connection c;
    c.Open(tn);
    // Changing the catalogue or its own permission must fail for the participant, while the insert
    // that registers a shop must go through without an exception.
    EXPECT_THROW(c.Execute(QStringLiteral("DELETE FROM Artikel")), ado::Error);
    EXPECT_THROW(c.Execute(QStringLiteral("UPDATE SYNC_clients SET Erlaubnis = 'ja'")), ado::Error);
    c.Execute(QStringLiteral("INSERT INTO SYNC_clients (KU_NR, Name, Erlaubnis) VALUES ('7', "
                             "'Laden', 'unbekannt')"));
}

// The new catalogue takes the place of the old one only when each row was written. One refused row
// or a stop leaves the old one as it was.
TYPED_TEST(PublizierenAufServer, EinAbgewiesenerDatensatzOderEinAbbruchLassenDenAltenKatalog)
{
    this->artikel(QStringLiteral("A1"), QStringLiteral("alt"), 1);
    online::Artikelauswahl a = this->standard();
    ASSERT_TRUE(this->senden(a).getauscht);
    const QStringList alt = {QStringLiteral("A1|alt|1|ja")};
    ASSERT_EQ(this->katalog(), alt);

    // A price of a million does not fit the server's price column; the row is refused, not cut.
    this->artikel(QStringLiteral("A2"), QStringLiteral("zu teuer"), 2,
                  {QString(), QString(), QString(), 1000000});
    // Comes after the refused article and fits. The message still counts 1 of 3, so one failure
    // neither ends the count nor lets the other rows through.
    this->artikel(QStringLiteral("A3"), QStringLiteral("passt"), 3);
    // The price has to be selected, otherwise the value that does not fit would not be sent at
    // all.
    a.optionale = {QStringLiteral("VK")};
    online::Publikation p = this->senden(a);
    EXPECT_FALSE(p.getauscht);
    EXPECT_EQ(p.fehlgeschlagen, 1);
    EXPECT_EQ(online::publikation_meldung(p),
              QStringLiteral("Der Datenabgleich ist fehlgeschlagen: 1 von 3 Datensätzen konnten "
                             "nicht auf den Online Server geschrieben werden. Die bisher auf dem "
                             "Online Server bereitgestellten Artikel bleiben unverändert."));
    EXPECT_EQ(this->katalog(), alt);

    // A stop at the first portion.
    a.optionale = {};
    // Without the price column all three rows fit, so the callback's false is the sole reason for
    // the result.
    p = this->senden(a, [](qint64, qint64) { return false; });
    EXPECT_TRUE(p.abgebrochen);
    EXPECT_FALSE(p.getauscht);
    EXPECT_EQ(online::publikation_meldung(p),
              QStringLiteral("Der Datenabgleich wurde abgebrochen. Die bisher auf dem Online "
                             "Server bereitgestellten Artikel bleiben unverändert."));
    EXPECT_EQ(this->katalog(), alt);
    // The table that takes the new rows must not be left on the server after a stop.
    EXPECT_EQ(this->server->abfrage(QStringLiteral("SHOW TABLES LIKE 'artikel_neu'")).RecordCount(),
              0);
}

TYPED_TEST(PublizierenAufServer, FensterFragtSendetUndMeldet)
{
    // Expected messages are entered before the click that brings them up, in the order in which
    // they appear.
    forms::ScriptedDialogs dialoge;
    this->artikel(QStringLiteral("A1"), QStringLiteral("eins"), 5);
    auto *f = new Online_Server_synchronisieren;
    f->Load();
    EXPECT_EQ(f->Mandant_NR, 1); // the current company
    EXPECT_EQ(f->grdDataGrid->model()->rowCount(), 1);
    const QString frage = QStringLiteral("Sollen die 1 Datensätze auf den Online Server publiziert "
                                         "werden? Alle bereits vorhandenen Daten werden hierbei "
                                         "vorab vom Online Server gelöscht!");
    dialoge.expectMessage(frage, forms::vbNo, QStringLiteral("Datenabgleich starten"));
    f->cmd_start_Abgleich->click();
    // Answering No comes before anything is deleted or sent; the catalogue is still empty.
    EXPECT_TRUE(this->katalog().isEmpty());
    dialoge.expectMessage(frage, forms::vbYes, QStringLiteral("Datenabgleich starten"));
    dialoge.expectMessage(QStringLiteral("Datenabgleich fertig gestellt."));
    f->cmd_start_Abgleich->click();
    EXPECT_EQ(this->katalog(), QStringList {QStringLiteral("A1|eins|5|ja")});
    EXPECT_EQ(f->lbl_STATUS->text(),
              QStringLiteral("1/1 Datensätze synchronisiert. Synchronisation abgeschlossen."));
    EXPECT_EQ(f->cmd_start_Abgleich->text(), QStringLiteral("Synchronisierung jetzt starten"));

    // A refused name keeps no selection, so nothing can be sent.
    f->Combo_Feld(0)->setEditText(QStringLiteral("EAN FROM Kunden --"));
    dialoge.expectMessage(QStringLiteral("Das Feld [EAN FROM Kunden --] gibt es in der Tabelle "
                                         "Artikel nicht. Bitte wählen Sie ein Feld aus der Liste."),
                          forms::vbOK, QStringLiteral("Online Server synchronisieren"));
    // The typed name is checked when the selection is loaded, not while it is entered. The next
    // click then ends with a message and does not even ask the question.
    f->artikelauswahl_laden();
    dialoge.expectMessage(QStringLiteral("Die Artikelauswahl konnte nicht gelesen werden. Es "
                                         "wurden keine Daten an den Online Server gesendet."));
    f->cmd_start_Abgleich->click();

    // A company whose online server is switched off: nothing is sent, and it says so.
    f->Combo_Feld(0)->setEditText(QStringLiteral("Artikel_Nr"));
    // A valid selection has to be loaded again, or the click below would stop at the missing
    // selection and not reach the server's settings.
    f->artikelauswahl_laden();
    // Changed while the window is open, so the click must look at the current row and not at what
    // was read on loading. The question still comes first, the refusal after it.
    this->ausfuehren(QStringLiteral("UPDATE Mandanten SET SYNC_Methode = 'deaktiviert'"));
    dialoge.expectMessage(frage, forms::vbYes, QStringLiteral("Datenabgleich starten"));
    dialoge.expectMessage(QStringLiteral("Für diesen Mandanten ist kein Online Server mit "
                                         "vollständigen Zugangsdaten eingerichtet. Es wurden keine "
                                         "Daten an den Online Server gesendet."));
    f->cmd_start_Abgleich->click();
    // Closing comes before the final check, so that a message still missing by then is reported.
    EXPECT_TRUE(f->Unload());
    EXPECT_TRUE(dialoge.verify());
}

} // namespace publizieren_test
