/*
 * Tests bulk changes to the articles that a search lists, first on Massenaenderung itself and then
 * through the window Artikel_Massendaten. A search text becomes a selection, gelistete_ids turns
 * it into a list of IDs, and the change writes to those articles and logs to Artikel_Aenderungen.
 * The tests read the tables back, including articles outside the search, to show that nothing else
 * moved. The window tests inherit the same five articles, script the expected messages beforehand
 * and operate the controls from a hook that runs while the window is open.
 */
#include "main/articles/Artikel_Massendaten.h"
#include "main/articles/Artikelverwaltung.h"
#include "main/articles/massenaenderung.h"
#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/articles/druckhilfen.h"
#include "tests/main/core/datenbank_arten.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

using namespace artikel;

namespace {

// Five articles; the list searched for "saft" in the name shows the first three.
template<typename Art> class Massenaenderungen : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        // The tables have to exist before the articles are inserted below.
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Artikelverwaltung::tabellen()));
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Datenbank_Einstellungen::tabellen()));
        pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
        // The log takes the employee's name from this global, so it has to be set before a change
        // runs.
        Hauptfenster::lbl_Mitarbeiter_Name = QStringLiteral("Erika Muster");
        // Artikel_Nr, Artikel_Bezeichnung, VK, MwST_Satz, VK_brutto, VK3
        const QVariantList zeilen[] = {
            {"A-1", "Apfelsaft", 2.0, 19, 2.38, 5.0},
            {"B-1", "Birnensaft", 2.5, 19, 2.975, 6.0},
            {"K-1", "Kirschsaft ORDER BY Farbe", 1.0, 7, 1.07, 7.0},
            {"C-1", "Cola", 1.0, 7, 1.07, 8.0},
            {"W-1", "Wasser WHERE", 0.5, 7, 0.535, 9.0},
        };
        // The gross prices fit the net price and VAT rate, for example 2.5 plus 19 % is 2.975, so
        // a recalculated price can be checked against the same rule. All five start with
        // Kategorie1 'alt' and Lagerartikel 'nein', which later checks rely on. An empty return
        // text means that the insert worked.
        for (const QVariantList &z : zeilen)
            ASSERT_EQ(
                Public::Datenbank_schreiben(
                    QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung, VK, "
                                   "MwST_Satz, VK_brutto, VK3, Kategorie1, Lagerartikel) "
                                   "VALUES (?, ?, ?, ?, ?, ?, 'alt', 'nein')"),
                    z),
                QString());
    }
    void TearDown() override
    {
        // The name is a global and would otherwise still be set for tests that run later.
        Hauptfenster::lbl_Mitarbeiter_Name.clear();
        ArtTestdatenbank<Art>::TearDown();
    }

    // Gives the selection that belongs to a search in the name column of view 0, the same kind of
    // value that massendaten_bearbeiten takes.
    static Artikelauswahl suche(const QString &wort)
    {
        Listensteuerung s;
        s.ansicht = 0;
        s.Combo_suche_in_Spalte = QStringLiteral("Artikel_Bezeichnung");
        s.txt_Suchstring = wort;
        return artikelliste_abfrage(s, aktuelle_datenbankart()).SQL_Bedingung_Artikelliste;
    }
    // The IDs are looked up here, once. The object keeps working on these articles however often
    // it is used and whatever happens to their names or prices.
    static Massenaenderung aenderung(const QString &wort)
    {
        return Massenaenderung(gelistete_ids(suche(wort)), aktuelle_datenbankart());
    }
    static QString wert(const QString &sql, const QVariantList &werte = {})
    {
        return Public::Datenbank_Abfrage(sql, werte);
    }
    // The column name is put into the SQL text because a name cannot be bound as a parameter; the
    // article number is bound. The article must exist, since row 0 is read without a check.
    static double zahl(const QString &spalte, const QString &nr)
    {
        ado::Connection c;
        Public::verbindung_oeffnen(c, true);
        ado::Recordset r = c.Execute(
            QStringLiteral("SELECT %1 FROM Artikel WHERE Artikel_Nr = ?").arg(spalte), {nr});
        return r.value(0, 0).toDouble();
    }
    // Artikel_Nr of the changed articles in the log, sorted, for one field.
    static QStringList protokollierte(const QString &feld)
    {
        ado::Connection c;
        Public::verbindung_oeffnen(c, true);
        // The join leaves out log rows whose article no longer exists, so this reader is of no use
        // after a deletion.
        ado::Recordset r = c.Execute(
            QStringLiteral("SELECT a.Artikel_Nr FROM Artikel_Aenderungen p, Artikel a WHERE "
                           "a.ID = p.Art_ID AND p.Feld = ? ORDER BY a.Artikel_Nr"),
            {feld});
        QStringList nr;
        for (qint64 i = 0; i < r.RecordCount(); ++i)
            nr << r.value(i, 0).toString();
        return nr;
    }
    // Counts the log without a join, so rows of deleted articles are included.
    static int protokollzeilen()
    {
        return wert(QStringLiteral("SELECT COUNT(*) FROM Artikel_Aenderungen")).toInt();
    }
};

TYPED_TEST_SUITE(Massenaenderungen, Datenbankarten, Artname);

TYPED_TEST(Massenaenderungen, FeldwertTrifftGenauDieGelistetenArtikelUndWirdProtokolliert)
{
    Massenaenderung m = this->aenderung(QStringLiteral("saft"));
    ASSERT_EQ(m.ids().size(), 3);
    // The quotes inside the value would end an SQL string literal early. Finding it again through
    // a bound parameter shows that it was stored unchanged.
    EXPECT_EQ(m.feld_setzen(QStringLiteral("Kategorie1"), QStringLiteral("Säfte 'frisch'")),
              Massenergebnis::ausgefuehrt);
    EXPECT_EQ(this->wert(QStringLiteral("SELECT COUNT(*) FROM Artikel WHERE Kategorie1 = ?"),
                         {QStringLiteral("Säfte 'frisch'")}),
              QStringLiteral("3"));
    // Cola is not among the hits for "saft" and must keep its old value.
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Kategorie1 FROM Artikel WHERE Artikel_Nr = 'C-1'")),
              QStringLiteral("alt"));
    EXPECT_EQ(lesbar(this->protokollierte(QStringLiteral("Kategorie1"))),
              lesbar(QStringList({"A-1", "B-1", "K-1"})));
    // The query matches three log rows and wert gives back one value. Which row it comes from does
    // not matter, as all three hold the same old value, new value and name.
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Wert_alt FROM Artikel_Aenderungen")),
              QStringLiteral("alt"));
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Wert_neu FROM Artikel_Aenderungen")),
              QStringLiteral("Säfte 'frisch'"));
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Mitarbeiter FROM Artikel_Aenderungen")),
              QStringLiteral("Erika Muster"));

    // A value longer than the column is cut to it, on both kinds alike.
    Massenaenderung einer = this->aenderung(QStringLiteral("Cola"));
    // 40 characters go in and 25 are stored; the call still counts as carried out.
    EXPECT_EQ(einer.feld_setzen(QStringLiteral("Farbe"), QString(40, QLatin1Char('x'))),
              Massenergebnis::ausgefuehrt);
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Farbe FROM Artikel WHERE Artikel_Nr = 'C-1'")),
              QString(25, QLatin1Char('x')));
    // A column outside the lists is never written.
    EXPECT_EQ(einer.feld_setzen(QStringLiteral("VK"), QStringLiteral("0")),
              Massenergebnis::fehlgeschlagen);
    EXPECT_DOUBLE_EQ(this->zahl(QStringLiteral("VK"), QStringLiteral("C-1")), 1.0);
}

// The list's words "WHERE" and "ORDER BY" inside a search text once cut the condition short;
// the change now takes the IDs the list shows.
TYPED_TEST(Massenaenderungen, SuchwoerterWieWhereOderOrderByAendernNurDieTreffer)
{
    const struct
    {
        const char *wort;
        QStringList treffer;
    } faelle[] = {
        {"ORDER BY", {"K-1"}},
        {"WHERE", {"W-1"}},
        {"gibt es nicht", {}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.wort);
        Massenaenderung m = this->aenderung(QString::fromUtf8(f.wort));
        // A search without hits gives an empty ID list. The change then reports success and
        // touches no article; it must not widen to the whole table.
        EXPECT_EQ(m.feld_setzen(QStringLiteral("Lagerartikel"), QStringLiteral("ja")),
                  Massenergebnis::ausgefuehrt);
        ado::Connection c;
        Public::verbindung_oeffnen(c, true);
        // Reads every article marked 'ja', not just the expected ones, so that one changed by
        // mistake would show up.
        ado::Recordset r = c.Execute(QStringLiteral(
            "SELECT Artikel_Nr FROM Artikel WHERE Lagerartikel = 'ja' ORDER BY Artikel_Nr"));
        QStringList ja;
        for (qint64 i = 0; i < r.RecordCount(); ++i)
            ja << r.value(i, 0).toString();
        EXPECT_EQ(lesbar(ja), lesbar(f.treffer));
        // Puts all articles back to 'nein', or the hits of this case would be counted in the next.
        ASSERT_EQ(Public::Datenbank_schreiben(QStringLiteral("UPDATE Artikel SET Lagerartikel = "
                                                             "'nein'")),
                  QString());
    }
}

TYPED_TEST(Massenaenderungen, PreiseMitFolgepreisUndProtokoll)
{
    // 10 % on the net price: the gross price follows through the VAT rate.
    Massenaenderung saefte = this->aenderung(QStringLiteral("saft"));
    EXPECT_EQ(
        saefte.preise_aendern(QStringLiteral("VK"), QStringLiteral("VK"), Preisart::prozent, 10),
        Massenergebnis::ausgefuehrt);
    // A-1: 2.00 plus 10 % is 2.20, and 2.20 plus 19 % VAT is 2.618. K-1 has 7 % VAT: 1.10 becomes
    // 1.177.
    EXPECT_NEAR(this->zahl(QStringLiteral("VK"), QStringLiteral("A-1")), 2.2, 1e-9);
    EXPECT_NEAR(this->zahl(QStringLiteral("VK_brutto"), QStringLiteral("A-1")), 2.618, 1e-9);
    EXPECT_NEAR(this->zahl(QStringLiteral("VK"), QStringLiteral("K-1")), 1.1, 1e-9);
    EXPECT_NEAR(this->zahl(QStringLiteral("VK_brutto"), QStringLiteral("K-1")), 1.177, 1e-9);
    EXPECT_NEAR(this->zahl(QStringLiteral("VK"), QStringLiteral("C-1")), 1.0, 1e-9);
    EXPECT_EQ(lesbar(this->protokollierte(QStringLiteral("VK"))),
              lesbar(QStringList({"A-1", "B-1", "K-1"})));
    // The price that follows gets log rows of its own, so one call writes two rows for each
    // article.
    EXPECT_EQ(lesbar(this->protokollierte(QStringLiteral("VK_brutto"))),
              lesbar(QStringList({"A-1", "B-1", "K-1"})));
    ado::Connection c;
    Public::verbindung_oeffnen(c, true);
    ado::Recordset r = c.Execute(QStringLiteral(
        "SELECT p.Preis_alt, p.Preis_neu FROM Artikel_Aenderungen p, Artikel a WHERE a.ID = "
        "p.Art_ID AND a.Artikel_Nr = 'B-1' AND p.Feld = 'VK_brutto'"));
    // Exactly one row for this article and field; the values below are read from row 0, so the
    // test stops here otherwise.
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_NEAR(r.value(0, 0).toDouble(), 2.975, 1e-9);
    EXPECT_NEAR(r.value(0, 1).toDouble(), 3.273, 1e-9); // 2.75 + 19 %, at three decimals

    // Minus 0.50 on the gross price: the net price is worked back out of it.
    Massenaenderung cola = this->aenderung(QStringLiteral("Cola"));
    EXPECT_EQ(cola.preise_aendern(QStringLiteral("VK_brutto"), QStringLiteral("VK_brutto"),
                                  Preisart::betrag, -0.5),
              Massenergebnis::ausgefuehrt);
    // 1.07 minus 0.50 is 0.57; taking out 7 % VAT gives 0.5327, stored as 0.533.
    EXPECT_NEAR(this->zahl(QStringLiteral("VK_brutto"), QStringLiteral("C-1")), 0.57, 1e-9);
    EXPECT_NEAR(this->zahl(QStringLiteral("VK"), QStringLiteral("C-1")), 0.533, 1e-9);

    // Another target changes alone.
    EXPECT_EQ(
        cola.preise_aendern(QStringLiteral("VK3"), QStringLiteral("VK3"), Preisart::prozent, -100),
        Massenergebnis::ausgefuehrt);
    // VK3 has no price that follows it: it drops to 0 while VK stays at 0.533. A-1 was not in this
    // selection and keeps its 5.
    EXPECT_NEAR(this->zahl(QStringLiteral("VK3"), QStringLiteral("C-1")), 0, 1e-9);
    EXPECT_NEAR(this->zahl(QStringLiteral("VK"), QStringLiteral("C-1")), 0.533, 1e-9);
    EXPECT_NEAR(this->zahl(QStringLiteral("VK3"), QStringLiteral("A-1")), 5, 1e-9);

    // A change that takes a sale price below 0 is refused whole: the juices at 2,20 and 1,10
    // net, minus 2,00.
    const qint64 protokoll = this->protokollierte(QStringLiteral("VK")).size();
    // A-1 would still end at 0.20, but K-1 would fall to -0.90. One such article is enough to
    // refuse the change for all of them.
    EXPECT_EQ(
        saefte.preise_aendern(QStringLiteral("VK"), QStringLiteral("VK"), Preisart::betrag, -2),
        Massenergebnis::preis_unter_null);
    EXPECT_NEAR(this->zahl(QStringLiteral("VK"), QStringLiteral("A-1")), 2.2, 1e-9);
    EXPECT_NEAR(this->zahl(QStringLiteral("VK"), QStringLiteral("K-1")), 1.1, 1e-9);
    EXPECT_NEAR(this->zahl(QStringLiteral("VK_brutto"), QStringLiteral("K-1")), 1.177, 1e-9);
    // The count taken before the call is unchanged, so the refused change left no log rows either.
    EXPECT_EQ(this->protokollierte(QStringLiteral("VK")).size(), protokoll);
    // Minus 100 % ends at exactly 0, which is allowed; only a price below 0 is refused.
    EXPECT_EQ(
        saefte.preise_aendern(QStringLiteral("VK"), QStringLiteral("VK"), Preisart::prozent, -100),
        Massenergebnis::ausgefuehrt);
    EXPECT_NEAR(this->zahl(QStringLiteral("VK"), QStringLiteral("A-1")), 0, 1e-9);
}

TYPED_TEST(Massenaenderungen, OhneRechtAendertSichNichts)
{
    Massenaenderung m = this->aenderung(QStringLiteral("saft"));
    int gefragt = 0;
    // Asked once by each call that needs the right, which makes two after the deletion and the
    // price change below. The other tests on this fixture leave it unset, and their changes go
    // through.
    m.recht = [&] {
        ++gefragt;
        return false;
    };
    // A deletion reports the refusal as a flag in its report, a price change as its result value.
    EXPECT_TRUE(m.loeschen().verweigert);
    EXPECT_EQ(m.preise_aendern(QStringLiteral("VK"), QStringLiteral("VK"), Preisart::prozent, 10),
              Massenergebnis::verweigert);
    EXPECT_EQ(gefragt, 2);
    EXPECT_EQ(this->wert(QStringLiteral("SELECT COUNT(*) FROM Artikel")), QStringLiteral("5"));
    EXPECT_NEAR(this->zahl(QStringLiteral("VK"), QStringLiteral("A-1")), 2.0, 1e-9);

    m.recht = [] {
        return true;
    };
    // The refusal is not remembered: the same object deletes as soon as the callback agrees. Three
    // of the five articles go.
    const Loeschbericht b = m.loeschen();
    EXPECT_EQ(b.geloescht, 3);
    EXPECT_EQ(loeschbericht_text(b), QStringLiteral("fertig"));
    EXPECT_EQ(this->wert(QStringLiteral("SELECT COUNT(*) FROM Artikel")), QStringLiteral("2"));
    // Deletions are logged with 'gelöscht' in Feld, and these rows outlast their articles. They
    // are counted directly because a join with Artikel would find none.
    EXPECT_EQ(this->wert(QStringLiteral("SELECT COUNT(*) FROM Artikel_Aenderungen WHERE Feld = "
                                        "'gelöscht'")),
              QStringLiteral("3"));
}

// A failing follow-up step takes the price change and its log rows back with it. The log
// holds a row that the gross price's log row may not repeat (a unique index), so the step
// after the net price's update fails.
TYPED_TEST(Massenaenderungen, FehlerNimmtAllesZurueck)
{
    {
        // The inner block closes this connection before the change is started.
        ado::Connection c;
        Public::verbindung_oeffnen(c);
        // The index and the planted row need the log table, and no change has run in this test
        // yet.
        schema::tabelle_pruefen(c, aenderungsprotokoll());
        // Allows one row per article and field. An ordinary price change on a fresh log would fit,
        // as it writes VK and VK_brutto once each; only the planted row for K-1 makes it collide.
        c.Execute(QStringLiteral("CREATE UNIQUE INDEX IDX_Sperre ON Artikel_Aenderungen (Art_ID, "
                                 "Feld)"));
        c.Execute(QStringLiteral("INSERT INTO Artikel_Aenderungen (Art_ID, Feld, Vorgang) VALUES "
                                 "(?, 'VK_brutto', 'frueher')"),
                  {this->wert(QStringLiteral("SELECT ID FROM Artikel WHERE Artikel_Nr = 'K-1'"))
                       .toLongLong()});
    }
    Massenaenderung m = this->aenderung(QStringLiteral("saft"));
    EXPECT_EQ(m.preise_aendern(QStringLiteral("VK"), QStringLiteral("VK"), Preisart::prozent, 10),
              Massenergebnis::fehlgeschlagen);
    // A-1 has no conflict of its own, yet it must return to 2.0 as well: the failure at K-1 undoes
    // the change for every article.
    for (const char *nr : {"A-1", "K-1"})
        EXPECT_NEAR(this->zahl(QStringLiteral("VK"), QString::fromLatin1(nr)),
                    nr[0] == 'A' ? 2.0 : 1.0, 1e-9)
            << nr;
    EXPECT_NEAR(this->zahl(QStringLiteral("VK_brutto"), QStringLiteral("A-1")), 2.38, 1e-9);
    // Only the planted row is left, so the log rows written before the failure are gone too.
    EXPECT_EQ(this->protokollzeilen(), 1);
}

// --- The window ----------------------------------------------------------------------------

template<typename Art> class MassendatenFenster : public Massenaenderungen<Art>
{
protected:
    void TearDown() override
    {
        // Windows marked for deferred deletion are destroyed now, while the database and the
        // scripted dialogs still exist. The environment is reset because its callback may refer to
        // local variables of the finished test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        artikel::artikelverwaltung_umgebung_setzen({});
        Massenaenderungen<Art>::TearDown();
    }
    // Holds the messages a test expects together with the answers to give; verify() tells whether
    // the script was fulfilled.
    forms::ScriptedDialogs dialoge;
};

TYPED_TEST_SUITE(MassendatenFenster, Datenbankarten, Artname);

// The question is whether to cancel, so vbNo is the answer that lets the change go on.
const QString letzte_chance =
    QStringLiteral("\r\rLetzte Chance um abzubrechen... Jetzt abbrechen?");

TYPED_TEST(MassendatenFenster, OhneUebergabeMeldetUndSchliesst)
{
    this->dialoge.expectMessage(
        QStringLiteral("Es wurde keine Bedingung von der Artikelverwaltung übergeben, welche "
                       "Artikel geändert werden sollen! Das Fenster wird deshalb nun wieder "
                       "beendet."));
    // The pointer turns null if the window is destroyed while closing. The check below therefore
    // accepts either a deleted window or one that is no longer loaded.
    QPointer<Artikel_Massendaten> f = new Artikel_Massendaten;
    f->Show(forms::vbModal);
    EXPECT_TRUE(!f || !f->isLoaded());
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(MassendatenFenster, PreisanpassungFragtUndSchreibtDenBetragMitPunkt)
{
    int rechte = 0;
    ArtikelverwaltungUmgebung u;
    u.recht_pruefen = [&](const QString &recht) {
        EXPECT_EQ(recht, QStringLiteral("PW_Artikelverwaltung"));
        ++rechte;
        return true;
    };
    artikelverwaltung_umgebung_setzen(u);
    const QString zahl_fehlt = QStringLiteral("Im Feld \"Betrag\" steht \"zehn\". Das ist keine "
                                              "Zahl. Bitte geben Sie dort eine Zahl wie 12,5 oder "
                                              "1.234,50 ein.");
    // Typed, a German "1.000" is a thousand or one: refused, never taken as 1.
    const QString mehrdeutig = QStringLiteral(
        "Im Feld \"Betrag\" steht \"1.000\". Das ist nicht eindeutig: gemeint sein kann 1000 "
        "oder 1,000. Bitte schreiben Sie die Zahl ohne Punkt (1000) oder mit Komma (1,000).");
    const QString frage = QStringLiteral(
        "Das ändern der Verkaufspreise aller  3 selektierten Artikel per Massendatenverarbeitung "
        "sollte gut überlegt werden!\rBei Veränderung des Artikel Bruttopreis wird der vk "
        "Nettopreis ebenalls automatisch neu berechnet.");
    const QString sicher = QStringLiteral(
        "Sind sie ganz sicher, dass Sie wirklich ALLE 3 angezeigten Artikel ändern wollen?");
    // The script covers three clicks. The first two pass the opening question and stop at the
    // amount; only the third reaches the second confirmation. The answers that continue are
    // opposite: vbNo to "cancel now?", then vbYes to "are you sure?".
    this->dialoge.expectMessage(frage + letzte_chance, forms::vbNo)
        .expectMessage(zahl_fehlt, forms::vbOK)
        .expectMessage(frage + letzte_chance, forms::vbNo)
        .expectMessage(mehrdeutig, forms::vbOK)
        .expectMessage(frage + letzte_chance, forms::vbNo)
        .expectMessage(sicher, forms::vbYes,
                       QStringLiteral("angezeigte Artikel per Masse "
                                      "bearbeiten"))
        .expectMessage(QStringLiteral("Preisänderung wurde durchgeführt. Bitte prüfen..."));
    // Shows that the hook ran to its end. Without it, checks inside a hook that was never called
    // would go unnoticed.
    bool gelaufen = false;
    // The hook has to be in place before massendaten_bearbeiten opens the window. It works the
    // controls while that call is waiting, and Unload at its end closes the window.
    forms::ModalHookGuard hook([&](forms::Form &form) {
        auto &f = dynamic_cast<Artikel_Massendaten &>(form);
        EXPECT_EQ(f.windowTitle(),
                  QStringLiteral("Artikel Massendatenverarbeitung für 3 Datensätze"));
        f.Combo_VK_Preis_Feld_Grundlage->setCurrentText(QStringLiteral("VK bruttoPreis standard"));
        f.Combo_VK_Preis_Feld_Ziel->setCurrentText(QStringLiteral("VK bruttoPreis standard"));
        f.Option_Neuberechnung_art(1)->click();
        // isVisibleTo asks whether the panel would show if the window did, so the result does not
        // depend on the window being on screen.
        EXPECT_TRUE(f.Picture_Berechnung_festbetrag->isVisibleTo(&f));
        EXPECT_FALSE(f.Picture_Berechnung_prozent->isVisibleTo(&f));
        f.txt_Festbetrag_Preisberechnung->setText(QStringLiteral("zehn"));
        f.cmd_Preisanpassung_vornehmen->click();
        f.txt_Festbetrag_Preisberechnung->clear();
        // Sent as key presses, because the refusal of "1.000" concerns typed text. The field is
        // cleared first, or the keys would be added to "zehn".
        QTest::keyClicks(f.txt_Festbetrag_Preisberechnung, QStringLiteral("1.000"));
        f.cmd_Preisanpassung_vornehmen->click();
        // A refused amount stays in the field as typed, so that it can be corrected.
        EXPECT_EQ(f.txt_Festbetrag_Preisberechnung->text(), QStringLiteral("1.000"));
        f.txt_Festbetrag_Preisberechnung->setText(QStringLiteral("-0,50"));
        f.cmd_Preisanpassung_vornehmen->click();
        // An accepted amount is written back with a decimal point: "-0,50" becomes "-0.50".
        EXPECT_EQ(f.txt_Festbetrag_Preisberechnung->text(), QStringLiteral("-0.50"));
        gelaufen = true;
        f.Unload();
    });
    massendaten_bearbeiten(this->suche(QStringLiteral("saft")));
    EXPECT_TRUE(gelaufen);
    // Three clicks, but the right was asked for only once.
    EXPECT_EQ(rechte, 1);
    // 2.38 minus 0.50 is 1.88. Cola, outside the search, keeps 1.07.
    EXPECT_NEAR(this->zahl(QStringLiteral("VK_brutto"), QStringLiteral("A-1")), 1.88, 1e-9);
    EXPECT_NEAR(this->zahl(QStringLiteral("VK_brutto"), QStringLiteral("C-1")), 1.07, 1e-9);
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(MassendatenFenster, VorschlaegeUndFeldwert)
{
    // Supplies the suggestion that is picked for Kategorie2 further down.
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Artikel_Kategorie (Kategorie, Nr) VALUES (?, 2)"),
                  {QStringLiteral("Getränke")}),
              QString());
    // Setting a field asks one question only; the second confirmation of the price change does not
    // appear here.
    this->dialoge
        .expectMessage(QStringLiteral("Das ändern dieses Feldes aller  1 selektierten Artikel per "
                                      "Massendatenverarbeitung sollte gut überlegt werden!")
                           + letzte_chance,
                       forms::vbNo)
        .expectMessage(QStringLiteral("fertig"));
    forms::ModalHookGuard hook([&](forms::Form &form) {
        auto &f = dynamic_cast<Artikel_Massendaten &>(form);
        f.Combo_Kategorie->setCurrentText(QStringLiteral("ermaessigter_Steuersatz_erlaubt"));
        EXPECT_EQ(f.combo_wert_Vorschlag->ListCount(), 2);
        EXPECT_EQ(f.combo_wert_Vorschlag->List(1), QStringLiteral("nein"));
        f.Combo_Kategorie->setCurrentText(QStringLiteral("EAN"));
        // Changing the field empties the suggestions of the one before, and the length of the
        // input is limited to suit the chosen column, here 40 characters.
        EXPECT_EQ(f.combo_wert_Vorschlag->ListCount(), 0);
        EXPECT_EQ(f.txt_Kategorie->maxLength(), 40);
        f.Combo_Kategorie->setCurrentText(QStringLiteral("Kategorie2"));
        // Index 1 is selected next, so the list must have that entry.
        ASSERT_EQ(f.combo_wert_Vorschlag->ListCount(), 2);
        // Picking a suggestion copies it into the text field, whose content the button then
        // writes.
        f.combo_wert_Vorschlag->setListIndex(1);
        EXPECT_EQ(f.txt_Kategorie->text(), QStringLiteral("Getränke"));
        f.cmd_kategorie_setzen->click();
        f.Unload();
    });
    massendaten_bearbeiten(this->suche(QStringLiteral("Cola")));
    EXPECT_EQ(this->wert(QStringLiteral("SELECT Kategorie2 FROM Artikel WHERE Artikel_Nr = 'C-1'")),
              QStringLiteral("Getränke"));
    // Counts over all articles: only Cola may have the new category.
    EXPECT_EQ(this->wert(QStringLiteral("SELECT COUNT(*) FROM Artikel WHERE Kategorie2 = ?"),
                         {QStringLiteral("Getränke")}),
              QStringLiteral("1"));
    EXPECT_TRUE(this->dialoge.verify());
}

} // namespace
