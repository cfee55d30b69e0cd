/*
 * Books goods into stock against a real test database, first through bestand_buchen and then
 * through the window that calls it. A booking looks up one article by code or name, reads the
 * quantity, changes the article's total and, where the article keeps store rows, one store's
 * stock, and adds a log row. The tests check these together, since the store rows of an article
 * have to add up to its total. The window tests reuse the same data and add scripted dialogs, a
 * replaceable label printer and settings that outlive the window. Each test runs once for every
 * database kind in Datenbankarten.
 */
#include "main/articles/Artikelverwaltung_Bestaende_buchen.h"
#include "main/articles/bestandsbuchung.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/articles/druckhilfen.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/support/lagersummen.h"
#include "tests/support/verlustnetz.h"

#include <QCoreApplication>
#include <QTest>

using namespace artikel;

namespace {

// Articles with EAN, number and name; "Apfelsaft" keeps stock in "Lager 1" and "Lager 2".
template<typename Art> class Bestandsbuchung : public ArtTestdatenbank<Art>
{
protected:
    // The rows are chosen for the search. "4001235" is an article number and nobody's EAN, EAN
    // 4007777 and the name "Doppelt" belong to two articles each, and N-1 has NULL as its stock.
    void daten_anlegen() override
    {
        ASSERT_TRUE(schema::tabellen_pruefen(pruef_DB_Artikelverwaltung::tabellen()));
        pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
        // Static text that each booking writes into its log row as Mitarbeiter. TearDown empties
        // it so that it does not reach later tests.
        Hauptfenster::lbl_Mitarbeiter_Name = QStringLiteral("Erika Muster");
        // EAN, Artikel_Nr, Artikel_Bezeichnung, Bestand
        const QVariantList zeilen[] = {
            {"4001234", "A-1", "Apfelsaft", 5},
            {"4009999", "4001235", "O'Neill Saft", 1},
            {"4007777", "D-1", "Doppelt", 2},
            {"4007777", "D-2", "Doppelt", 3},
            {"4005555", "N-1", "Ohne Bestand", QVariant()},
        };
        // Datenbank_schreiben returns an error text, and an empty one means the row was written.
        for (const QVariantList &z : zeilen)
            ASSERT_EQ(Public::Datenbank_schreiben(
                          QStringLiteral("INSERT INTO Artikel (EAN, Artikel_Nr, "
                                         "Artikel_Bezeichnung, Bestand) VALUES (?, ?, ?, ?)"),
                          z),
                      QString());
        // The stores hold 3 and 2, which is the total of 5 given to A-1 above. The two have to be
        // changed together, because later tests expect lagersummen_abweichungen to report nothing.
        for (const auto &[lager, bestand] : {std::pair {"Lager 1", 3}, std::pair {"Lager 2", 2}})
            ASSERT_EQ(Public::Datenbank_schreiben(
                          QStringLiteral("INSERT INTO Artikel_Lager (Artikel_ID, Lager, "
                                         "Bestand_Lager) VALUES (?, ?, ?)"),
                          {id(QStringLiteral("A-1")), QString::fromLatin1(lager), bestand}),
                      QString());
    }
    void TearDown() override
    {
        Hauptfenster::lbl_Mitarbeiter_Name.clear();
        ArtTestdatenbank<Art>::TearDown();
    }

    static qint64 id(const QString &nr)
    {
        return Public::Datenbank_Abfrage(QStringLiteral("SELECT ID FROM Artikel WHERE "
                                                        "Artikel_Nr = ?"),
                                         {nr})
            .toLongLong();
    }
    // Opens its own connection, so it reads what the database holds and not what the booking
    // returned. It gives the first column of the last row. Without a row the value is invalid and
    // turns into 0 or an empty text, so a missing row looks like a zero.
    static QVariant zelle(const QString &sql, const QVariantList &werte = {})
    {
        ado::Connection c;
        Public::verbindung_oeffnen(c, true);
        ado::Recordset r = c.Execute(sql, werte);
        return r.RecordCount() > 0 ? r.value(r.RecordCount() - 1, 0) : QVariant();
    }
    static double bestand(const QString &nr)
    {
        return zelle(QStringLiteral("SELECT Bestand FROM Artikel WHERE Artikel_Nr = ?"), {nr})
            .toDouble();
    }
    // Selects by store name alone, so it is meant for a store that just one article keeps.
    static double lagerbestand(const QString &lager)
    {
        return zelle(QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager WHERE Lager = ?"),
                     {lager})
            .toDouble();
    }
    static int logzeilen()
    {
        return zelle(QStringLiteral("SELECT COUNT(*) FROM Bestandsaenderungen")).toInt();
    }
};

TYPED_TEST_SUITE(Bestandsbuchung, Datenbankarten, Artname);

TYPED_TEST(Bestandsbuchung, BuchtRelativInArtikelUndLagerMitLogzeile)
{
    using A = Buchungsergebnis::Art;
    const struct
    {
        // The values stand in the order code, name, quantity, store; the booking key is left out
        // here. Quantities are text as typed, with a decimal comma.
        Buchungsanfrage anfrage;
        A art;
        const char *spalte;
        const char *nr; // the article that changes
        double menge;
        // Total after this booking. The rows build on each other: A-1 goes from 5 to 7.5 and then,
        // with 1234.5 more, to 1242. Article 4001235 goes from 1 to 2 and then to 1.5. Changing or
        // moving a row changes the expected values of those after it.
        double neu;
        // True if a store row was booked. lager_neu is then that store's new stock, for example 2
        // + 1234.5 = 1236.5 in "Lager 2", and otherwise 0.
        bool lagerzeile;
        double lager_neu;
    } faelle[] = {
        {{"4001234", {}, "2,5", "Lager 1"}, A::gebucht, "EAN", "A-1", 2.5, 7.5, true, 5.5},
        // A code that is no EAN but an article number.
        {{"4001235", {}, "1", {}}, A::gebucht, "Artikel_Nr", "4001235", 1, 2, false, 0},
        // The name must match whole; an apostrophe is a character like any other.
        {{{}, "O'Neill Saft", "-0,5", "Lager 3"},
         A::gebucht,
         "Artikel_Bezeichnung",
         "4001235",
         -0.5,
         1.5,
         false,
         0},
        {{"4001234", {}, "1.234,5", "Lager 2"},
         A::gebucht,
         "EAN",
         "A-1",
         1234.5,
         1242,
         true,
         1236.5},
        // No stock yet counts as 0.
        {{"N-1", {}, "0", {}}, A::gebucht, "Artikel_Nr", "N-1", 0, 0, false, 0},
    };
    // Number of log rows expected so far; it grows with each booking whose quantity is not 0.
    int zeilen = 0;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.anfrage.ean.toStdString() + f.anfrage.bezeichnung.toStdString());
        // Read before the booking, so that the old stock it reports and logs can be compared with
        // an independent value.
        const double vorher = this->bestand(QString::fromLatin1(f.nr));
        const Buchungsergebnis e = bestand_buchen(f.anfrage);
        ASSERT_EQ(e.art, f.art);
        EXPECT_EQ(e.suchspalte, QString::fromLatin1(f.spalte));
        EXPECT_EQ(e.artikel_id, this->id(QString::fromLatin1(f.nr)));
        EXPECT_DOUBLE_EQ(e.menge, f.menge);
        EXPECT_DOUBLE_EQ(e.bestand_alt, vorher);
        EXPECT_DOUBLE_EQ(e.bestand_neu, f.neu);
        EXPECT_DOUBLE_EQ(this->bestand(QString::fromLatin1(f.nr)), f.neu);
        EXPECT_EQ(e.lagerzeile, f.lagerzeile);
        EXPECT_DOUBLE_EQ(e.lager_neu, f.lager_neu);
        // A booking of nothing changes nothing and leaves no log row.
        if (f.menge == 0) {
            EXPECT_EQ(this->logzeilen(), zeilen);
            // The newest log row belongs to an earlier booking here, so the checks below would
            // compare the wrong one.
            continue;
        }
        EXPECT_EQ(this->logzeilen(), ++zeilen);
        // The log row of this booking.
        const QString letzte =
            QStringLiteral("SELECT %1 FROM Bestandsaenderungen WHERE ID = (SELECT MAX(ID) FROM "
                           "Bestandsaenderungen)");
        // The highest ID picks the newest row, which is the one just written because nothing else
        // books during the test. The placeholder takes one column name per query.
        EXPECT_EQ(this->zelle(letzte.arg(QStringLiteral("Art_ID"))).toLongLong(), e.artikel_id);
        EXPECT_DOUBLE_EQ(this->zelle(letzte.arg(QStringLiteral("Bestand_alt"))).toDouble(), vorher);
        EXPECT_DOUBLE_EQ(this->zelle(letzte.arg(QStringLiteral("Best_Buchung_Menge"))).toDouble(),
                         f.menge);
        EXPECT_DOUBLE_EQ(this->zelle(letzte.arg(QStringLiteral("Bestand_neu"))).toDouble(), f.neu);
        EXPECT_DOUBLE_EQ(
            this->zelle(letzte.arg(QStringLiteral("Bestand_neu_Ziellager"))).toDouble(),
            f.lager_neu);
        // The store booked: none for an article without store rows.
        EXPECT_EQ(this->zelle(letzte.arg(QStringLiteral("Ziellager"))).toString(),
                  f.lagerzeile ? f.anfrage.lager : QString());
        EXPECT_EQ(this->zelle(letzte.arg(QStringLiteral("Mitarbeiter"))).toString(),
                  QStringLiteral("Erika Muster"));
        EXPECT_EQ(this->zelle(letzte.arg(QStringLiteral("geaendert_durch"))).toString(),
                  QStringLiteral("Artikelverwaltung_Bestaende_buchen"));
    }
    // No store row was made for "Lager 3": that article keeps none.
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT COUNT(*) FROM Artikel_Lager")).toInt(), 2);
    // Only the first case touched this store: 3 + 2.5 = 5.5.
    EXPECT_DOUBLE_EQ(this->lagerbestand(QStringLiteral("Lager 1")), 5.5);
    EXPECT_EQ(testhilfe::lagersummen_abweichungen(), QStringList());
}

// The answer to the booking's commit lost and not to be looked up: the outcome is unknown; the
// same booking again under the same key books nothing a second time.
TYPED_TEST(Bestandsbuchung, VerloreneAntwortBuchtBeimWiederholenNichtNochEinmal)
{
    using A = Buchungsergebnis::Art;
    Buchungsanfrage anfrage {
        QStringLiteral("4001234"), {}, QStringLiteral("2"), QStringLiteral("Lager 1")};
    // The key is made once by the caller and kept for the repeat. A new key for the second call
    // would make it a booking of its own.
    anfrage.schluessel = Public::buchungsschluessel_neu();
    const Buchungsergebnis e = antwort_verloren_unbekannt([&] { return bestand_buchen(anfrage); });
    EXPECT_EQ(e.art, A::unbekannt);
    // The commit did reach the database, 5 + 2 = 7, although the caller was told the outcome is
    // unknown. That is why a plain repeat without the key would be wrong.
    EXPECT_DOUBLE_EQ(this->bestand(QStringLiteral("A-1")), 7);

    // The key is recognised, so total, store and log stay as the first call left them: 7, 3 + 2 =
    // 5 and one row.
    EXPECT_EQ(bestand_buchen(anfrage).art, A::schon_gebucht);
    EXPECT_DOUBLE_EQ(this->bestand(QStringLiteral("A-1")), 7);
    EXPECT_DOUBLE_EQ(this->lagerbestand(QStringLiteral("Lager 1")), 5);
    EXPECT_EQ(this->logzeilen(), 1);
    EXPECT_EQ(testhilfe::lagersummen_abweichungen(), QStringList());
}

TYPED_TEST(Bestandsbuchung, OhneEindeutigenArtikelOderZahlWirdNichtsGeschrieben)
{
    using A = Buchungsergebnis::Art;
    const struct
    {
        Buchungsanfrage anfrage;
        A art;
        // Number of articles the search found. It is 1 even where the quantity is refused, so a
        // caller can tell a wrong quantity from a failed search. "Apfel" finds 0, because part of
        // a name is no match.
        int treffer;
    } faelle[] = {
        {{"4007777", {}, "1", {}}, A::mehrdeutig, 2},
        {{{}, "Doppelt", "1", {}}, A::mehrdeutig, 2},
        {{"0000", {}, "1", {}}, A::nicht_gefunden, 0},
        {{{}, "Apfel", "1", {}}, A::nicht_gefunden, 0},
        {{{}, {}, "1", {}}, A::nicht_gefunden, 0},
        {{"4001234", {}, "zwei", {}}, A::menge_ungueltig, 1},
        {{"4001234", {}, "2 Stück", {}}, A::menge_ungueltig, 1},
        // An empty quantity is none, and "2.500" could be 2500 or 2,5.
        {{"4001234", {}, "", {}}, A::menge_ungueltig, 1},
        {{"4001234", {}, "2.500", {}}, A::menge_ungueltig, 1},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.anfrage.ean.toStdString() + f.anfrage.bezeichnung.toStdString()
                     + f.anfrage.menge.toStdString());
        const Buchungsergebnis e = bestand_buchen(f.anfrage);
        EXPECT_EQ(e.art, f.art);
        EXPECT_EQ(e.treffer, f.treffer);
    }
    // Checked once after all the cases, so a single write by any of them shows up here.
    EXPECT_EQ(this->logzeilen(), 0);
    EXPECT_DOUBLE_EQ(this->bestand(QStringLiteral("A-1")), 5);
    EXPECT_DOUBLE_EQ(this->bestand(QStringLiteral("D-1")), 2);
    EXPECT_DOUBLE_EQ(this->lagerbestand(QStringLiteral("Lager 1")), 3);
}

// --- The window ----------------------------------------------------------------------------

template<typename Art> class BuchungsFenster : public Bestandsbuchung<Art>
{
protected:
    // The order matters. The window is unloaded and its delayed deletion carried out while the
    // database still exists. The label function is then removed, since the one set by a test
    // refers to a local list that is gone by now.
    void TearDown() override
    {
        if (forms::isInstanceLoaded<Artikelverwaltung_Bestaende_buchen>())
            forms::instance<Artikelverwaltung_Bestaende_buchen>()->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        etikettdruck_setzen({});
        Bestandsbuchung<Art>::TearDown();
    }
    // Expected messages have to be announced before the click that raises them; verify() at the
    // end of a test settles the account.
    forms::ScriptedDialogs dialoge;
};

TYPED_TEST_SUITE(BuchungsFenster, Datenbankarten, Artname);

TYPED_TEST(BuchungsFenster, BuchtPerEnterZeigtDasErgebnisUndDrucktDasEtikett)
{
    QStringList etiketten;
    // Stands in for the label printer and notes the text and article ID of each call. It is set
    // before the window opens, because without a label function the check box is locked.
    etikettdruck_setzen([&](const QString &text, qint64 id) {
        etiketten << text + QLatin1Char('/') + QString::number(id);
    });
    // Stored before the window opens, which takes the state of its check box from here.
    Public::config_ini_schreiben(buchungsfenster, QStringLiteral("Check_barcode_druck"),
                                 QStringLiteral("1"));
    Artikelverwaltung_Bestaende_buchen *f = bestaende_buchen_oeffnen();
    EXPECT_TRUE(f->Check_barcode_druck->isChecked());
    EXPECT_TRUE(f->info->text().isEmpty());

    // The two article boxes exclude each other.
    f->txt_WE_Art_Bez->setText(QStringLiteral("Apfelsaft"));
    // Sent as single key presses, as a user or a typing scanner would do it; the name set above
    // has to vanish through this typing.
    QTest::keyClicks(f->txt_WE_EAN, QStringLiteral("4001234"));
    EXPECT_TRUE(f->txt_WE_Art_Bez->text().isEmpty());
    EXPECT_EQ(f->txt_WE_EAN->text(), QStringLiteral("4001234"));
    f->txt_WE_MENGE->setText(QStringLiteral("2,5"));
    f->Combo_Lager_Auswahl->setCurrentText(QString());
    // Enter in the code box books just as the button does.
    QTest::keyClick(f->txt_WE_EAN, Qt::Key_Return);

    // 5 + 2.5 = 7.5, shown with a decimal comma.
    EXPECT_EQ(f->info->text(),
              QStringLiteral("Artikel mit EAN 4001234 wurde um 2,5 erhöht. Neuer Bestand: 7,5"));
    // No store chosen: the article's main store, here its first.
    EXPECT_EQ(f->info2->text(),
              QStringLiteral("Der Bestand im Lager \"Lager 1\" wurde um 2,5 erhöht."));
    // After a booking the window is ready for the next article: the code is cleared and the
    // quantity is back at 1, while the store choice stays as it was, here empty.
    EXPECT_EQ(f->Combo_Lager_Auswahl->currentText(), QString());
    EXPECT_TRUE(f->txt_WE_EAN->text().isEmpty());
    EXPECT_EQ(f->txt_WE_MENGE->text(), QStringLiteral("1"));
    // The label gets the code as typed and the ID of the article found.
    EXPECT_EQ(
        lesbar(etiketten),
        lesbar(QStringList {QStringLiteral("4001234/%1").arg(this->id(QStringLiteral("A-1")))}));

    // Several articles: no booking, but a label for the one the search gave.
    this->dialoge.expectMessage(QStringLiteral(
        "Es existieren mehrere Artikel mit der selben Artikel_Bezeichnung (2 Artikel insgesamt). "
        "Deshalb ist eine eindeutige Zuordnung nicht möglich und somit kann der Bestand nicht "
        "geändert werden."));
    f->txt_WE_Art_Bez->setText(QStringLiteral("Doppelt"));
    f->cmd_WE_EAN_pruefen->click();
    // One label from the booking before and one from this search, although nothing was booked.
    EXPECT_EQ(etiketten.size(), 2);
    // The sum of both articles, 2 + 3, is checked because a wrong booking could have hit either of
    // them.
    EXPECT_DOUBLE_EQ(this->bestand(QStringLiteral("D-1")) + this->bestand(QStringLiteral("D-2")),
                     5);

    // A quantity that is no number keeps the boxes for a correction.
    this->dialoge.expectMessage(
        QStringLiteral("Die Menge \"2 Kisten\" ist keine Zahl. Der Bestand wurde nicht geändert."));
    // An article number typed into the code box is found as well, so the only thing wrong here is
    // the quantity.
    f->txt_WE_EAN->setText(QStringLiteral("A-1"));
    f->txt_WE_MENGE->setText(QStringLiteral("2 Kisten"));
    f->cmd_WE_EAN_pruefen->click();
    EXPECT_EQ(f->txt_WE_EAN->text(), QStringLiteral("A-1"));
    // Still the stock from the first booking.
    EXPECT_DOUBLE_EQ(this->bestand(QStringLiteral("A-1")), 7.5);

    this->dialoge.expectMessage(QStringLiteral("Artikel ID wurde nicht in der Artikeldatenbank "
                                               "gefunden. Deshalb kann der Bestand nicht "
                                               "aktualisiert werden"));
    f->txt_WE_EAN->setText(QStringLiteral("unbekannt"));
    f->txt_WE_MENGE->setText(QStringLiteral("1"));
    f->cmd_WE_EAN_pruefen->click();
    // Unlike after a bad quantity, the code is cleared, as there is no article to correct the
    // entry for.
    EXPECT_TRUE(f->txt_WE_EAN->text().isEmpty());

    // The label choice is kept for the next start.
    f->Check_barcode_druck->setChecked(false);
    // Unloading writes the state of the check box to the settings, so the value is read only after
    // it.
    f->Unload();
    EXPECT_EQ(Public::config_ini_lesen(buchungsfenster, QStringLiteral("Check_barcode_druck")),
              QStringLiteral("0"));
    EXPECT_TRUE(this->dialoge.verify());
}

// A code from the serial scanner, handed over as the main window hands it to the active window,
// goes into the code box and is booked with the quantity shown, as a typing scanner's Enter.
TYPED_TEST(BuchungsFenster, ScanBuchtDenGescanntenArtikel)
{
    Artikelverwaltung_Bestaende_buchen *f = bestaende_buchen_oeffnen();
    // Goes through the base class and asks at run time for the scanner interface, so the test also
    // fails if the window no longer offers it.
    auto *empfaenger = dynamic_cast<Public::ScannerEmpfaenger *>(static_cast<forms::Form *>(f));
    ASSERT_NE(empfaenger, nullptr);
    // A name left over from earlier typing. It must not take part in the search, and it has to be
    // gone after the scan.
    f->txt_WE_Art_Bez->setText(QStringLiteral("Birnensaft"));
    f->txt_WE_MENGE->setText(QStringLiteral("3"));
    QString code = QStringLiteral("4001234");
    empfaenger->serielle_scanner_daten_uebergabe(code);
    // 5 in stock, 3 received.
    EXPECT_DOUBLE_EQ(this->bestand(QStringLiteral("A-1")), 8);
    EXPECT_EQ(f->info->text(),
              QStringLiteral("Artikel mit EAN 4001234 wurde um 3 erhöht. Neuer Bestand: 8"));
    EXPECT_TRUE(f->txt_WE_EAN->text().isEmpty());
    EXPECT_TRUE(f->txt_WE_Art_Bez->text().isEmpty());
    EXPECT_EQ(f->txt_WE_MENGE->text(), QStringLiteral("1"));
    EXPECT_TRUE(this->dialoge.verify());
}

// An article made with its main store typed and 40 in stock keeps no store rows: the goods go
// into that store, as its total, with the store preset or chosen.
TYPED_TEST(BuchungsFenster, ZeilenlosesHauptlagerNimmtDieWareAuf)
{
    // Hauptlager names the store, but no row goes into Artikel_Lager, so the 40 pieces exist only
    // as the article's total.
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Artikel (EAN, Artikel_Nr, Artikel_Bezeichnung, "
                                 "Bestand, Hauptlager) VALUES ('4003333', 'H-1', 'Hauptlager', "
                                 "40, 'Laden')")),
              QString());
    Artikelverwaltung_Bestaende_buchen *f = bestaende_buchen_oeffnen();
    double gesamt = 40;
    // The empty entry leaves the choice to the article's main store, the second names that store
    // outright. Both have to end in "Laden", with totals of 45 and then 50.
    for (const char *lager : {"", "Laden"}) {
        SCOPED_TRACE(lager);
        f->txt_WE_EAN->setText(QStringLiteral("H-1"));
        f->txt_WE_MENGE->setText(QStringLiteral("5"));
        f->Combo_Lager_Auswahl->setCurrentText(QString::fromLatin1(lager));
        f->cmd_WE_EAN_pruefen->click();
        gesamt += 5;
        EXPECT_EQ(f->info2->text(),
                  QStringLiteral("Der Bestand im Lager \"Laden\" wurde um 5 erhöht."));
        EXPECT_DOUBLE_EQ(this->bestand(QStringLiteral("H-1")), gesamt);
    }
    // Still no store row. A row holding just the 5 new pieces would no longer add up to the total.
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT COUNT(*) FROM Artikel_Lager WHERE Artikel_ID = ?"),
                          {this->id(QStringLiteral("H-1"))})
                  .toInt(),
              0);
    EXPECT_EQ(testhilfe::lagersummen_abweichungen(), QStringList());
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(BuchungsFenster, OhneEtikettendruckIstDieAuswahlGesperrt)
{
    // Adds a third store name to the list, held by an article that had no store rows until now.
    ASSERT_EQ(Public::Datenbank_schreiben(
                  QStringLiteral("INSERT INTO Artikel_Lager (Artikel_ID, "
                                 "Lager, Bestand_Lager) VALUES (?, ?, 1)"),
                  {this->id(QStringLiteral("D-1")), QStringLiteral("Filiale Süd")}),
              QString());
    // Lowers the total of D-1 from 2 to 1 to match its new store row; otherwise the sum check
    // below would report the test's own data.
    ASSERT_EQ(
        Public::Datenbank_schreiben(QStringLiteral("UPDATE Artikel SET Bestand = 1 WHERE ID = ?"),
                                    {this->id(QStringLiteral("D-1"))}),
        QString());
    Public::config_ini_schreiben(buchungsfenster, QStringLiteral("Check_barcode_druck"),
                                 QStringLiteral("1"));
    Artikelverwaltung_Bestaende_buchen *f = bestaende_buchen_oeffnen();
    // The stores that exist, after an empty entry (each article's main store); no fixed ones.
    QStringList lager;
    for (int i = 0; i < f->Combo_Lager_Auswahl->ListCount(); ++i)
        lager << f->Combo_Lager_Auswahl->List(i);
    EXPECT_EQ(lager,
              (QStringList {QString(), QStringLiteral("Filiale Süd"), QStringLiteral("Lager 1"),
                            QStringLiteral("Lager 2")}));
    // No label function is set in this test, so the box is locked and shown empty although the
    // settings hold "1".
    EXPECT_FALSE(f->Check_barcode_druck->isEnabled());
    EXPECT_FALSE(f->Check_barcode_druck->isChecked());
    // A store the article keeps no row for gets one; an article without any keeps its total,
    // which lies in its main store ("Lager 1" without one), and is told so.
    f->txt_WE_EAN->setText(QStringLiteral("4001234"));
    // The quantity is not touched, so the preset 1 is booked. A-1 then has 3 + 2 + 1 = 6 in its
    // stores, the same as its total.
    f->Combo_Lager_Auswahl->setCurrentText(QStringLiteral("Filiale Süd"));
    f->cmd_WE_EAN_pruefen->click();
    EXPECT_EQ(f->info2->text(),
              QStringLiteral("Der Bestand im Lager \"Filiale Süd\" wurde um 1 erhöht."));
    f->txt_WE_EAN->setText(QStringLiteral("4001235"));
    f->Combo_Lager_Auswahl->setCurrentText(QStringLiteral("Filiale Süd"));
    f->cmd_WE_EAN_pruefen->click();
    // The message names the store that really took the goods and not the one chosen.
    EXPECT_EQ(f->info2->text(),
              QStringLiteral("Der Bestand im Lager \"Lager 1\" wurde um 1 erhöht."));
    EXPECT_EQ(testhilfe::lagersummen_abweichungen(), QStringList());
    f->Unload();
    // The stored choice stays while the box cannot be used.
    EXPECT_EQ(Public::config_ini_lesen(buchungsfenster, QStringLiteral("Check_barcode_druck")),
              QStringLiteral("1"));
    EXPECT_TRUE(this->dialoge.verify());
}

} // namespace
