// The purchase-order window: an order put together and saved, and the goods receipt of a line.

#include "main/articles/Artikelverwaltung_Bestaende_buchen.h"
#include "main/core/einstellungen.h"
#include "main/purchasing/Bestellung.h"
#include "main/purchasing/Bestellung_Lieferantensuche.h"
#include "main/purchasing/Lieferantensuche.h"
#include "main/purchasing/bestellung_daten.h"
#include "main/purchasing/warteschlange.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/purchasing/einkaufsdaten.h"

#include <QScopeGuard>
#include <QTest>
#include <tuple>

namespace bestellfenster_test {

// Runs the purchase-order window against each database kind. Its helpers bring a sent order to
// goods receipt in the steps a user takes, and TearDown closes the window so that no test inherits
// an order another one left open.
template<typename Art> class Bestellfenster : public Einkaufsdaten<Art>
{
protected:
    void daten_anlegen() override
    {
        Einkaufsdaten<Art>::daten_anlegen();
        pruef_DB_Datenbank_Einstellungen::einstellungs_tabellen_pruefen();
    }
    void TearDown() override
    {
        // The window is a single shared instance, so it must be closed before the base class takes
        // its data down. It is asked for only if loaded, because forms::instance would otherwise
        // create a new one just to close it.
        if (forms::isInstanceLoaded<Bestellung>())
            forms::instance<Bestellung>()->Unload();
        Einkaufsdaten<Art>::TearDown();
    }

    // Types into the box as the user does (a text set by code is not the user's).
    static void tippen(QLineEdit *box, const QString &text)
    {
        // Key clicks make Qt emit textEdited, which setText and clear do not. The booking tests
        // need this difference, as a typed price is treated differently from one the window filled
        // in.
        box->clear();
        QTest::keyClicks(box, text);
    }

    // A sent order of five pieces of the article (code 4001), opened for goods receipt.
    static void gesendet_oeffnen(Bestellung *b, qint64 artikel, qint64 lieferant)
    {
        const qint64 nr = bestellung::bestellung_speichern(
                              lieferant, QStringLiteral("Holz Bau"),
                              {{artikel, posten::Dezimal::ganz(5), QStringLiteral("4001"),
                                QStringLiteral("A-1"), QStringLiteral("Brett")}})
                              .nummer;
        // Only a sent order can be opened for goods receipt. A failed ASSERT leaves just this
        // helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
        ASSERT_EQ(bestellung::status_setzen(nr, bestellung::status_gesendet), QString());
        // The tab is changed after the order is saved, because callers may have loaded the window
        // before this order existed. Row 1 is the first order, as row 0 holds the headings.
        b->SSTab1->setCurrentIndex(2);
        b->DataGrid_WE_Liste->setRow(1);
        b->wareneingang_oeffnen();
        ASSERT_EQ(b->Tabelle_Ergebnis->ListItems.Count(), 1);
    }

    // Motor (EK 58,19, main store "Halle") and Kabel (EK 4,56, "Keller") with the stocks given;
    // a sent order of 2 Motor and 3 Kabel opened for goods receipt, the Motor line clicked.
    struct MotorUndKabel
    {
        qint64 motor = 0, kabel = 0;
    };
    // Returns both article IDs so that a test can tell whose receipt was booked. The two stocks
    // are parameters because one test compares the stock shown for each article.
    MotorUndKabel motor_und_kabel_oeffnen(Bestellung *b, double motor_bestand, double kabel_bestand)
    {
        MotorUndKabel a;
        a.motor = this->artikel(QStringLiteral("Motor"), motor_bestand, 0);
        a.kabel = this->artikel(QStringLiteral("Kabel"), kabel_bestand, 0);
        // Price and main store are set on the articles, since the order lines below carry neither.
        // They differ between the two articles, so a value taken from the wrong one shows up in
        // the receipt.
        this->ausfuehren(
            QStringLiteral("UPDATE Artikel SET EK = 58.19, Hauptlager = 'Halle' WHERE ID = %1")
                .arg(a.motor));
        this->ausfuehren(
            QStringLiteral("UPDATE Artikel SET EK = 4.56, Hauptlager = 'Keller' WHERE ID = %1")
                .arg(a.kabel));
        const qint64 lieferant = this->lieferant(QStringLiteral("Holz Bau"));
        const qint64 nr = bestellung::bestellung_speichern(
                              lieferant, QStringLiteral("Holz Bau"),
                              {{a.motor, posten::Dezimal::ganz(2), QStringLiteral("400Mot"),
                                QStringLiteral("A-Mot"), QStringLiteral("Motor")},
                               {a.kabel, posten::Dezimal::ganz(3), QStringLiteral("400Kab"),
                                QStringLiteral("A-Kab"), QStringLiteral("Kabel")}})
                              .nummer;
        // EXPECT and not ASSERT, because gtest's fatal checks return without a value and so do not
        // compile in a function that returns one.
        EXPECT_EQ(bestellung::status_setzen(nr, bestellung::status_gesendet), QString());
        b->SSTab1->setCurrentIndex(2);
        b->DataGrid_WE_Liste->setRow(1);
        b->wareneingang_oeffnen();
        EXPECT_EQ(b->Tabelle_Ergebnis->ListItems.Count(), 2);
        // The Motor line is looked up by its name, so the helper does not depend on the order in
        // which the lines are listed.
        for (int n = 1; n <= b->Tabelle_Ergebnis->ListItems.Count(); ++n)
            if (b->Tabelle_Ergebnis->ListItems(n)->SubItems(3) == QLatin1String("Motor"))
                b->Tabelle_Ergebnis->setSelectedItem(b->Tabelle_Ergebnis->ListItems(n));
        // The click handler runs after the selection is set, for it is the click that brings the
        // line's price, store and stock into the boxes.
        b->Tabelle_Ergebnis_Click();
        return a;
    }
};
TYPED_TEST_SUITE(Bestellfenster, Datenbankarten, Artname);

TYPED_TEST(Bestellfenster, NeueBestellungMitLieferantUndArtikelWirdGespeichert)
{
    const qint64 lieferant = this->lieferant(QStringLiteral("Holz Bau"));
    const qint64 artikel = this->artikel(QStringLiteral("Brett"), 1, 0);
    auto *b = forms::instance<Bestellung>();

    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Bitte wählen Sie erst einen gültigen Artikel aus der "
                                         "Liste aus!"),
                          forms::vbOK, QStringLiteral("Fehler - Kein Artikel ausgewählt"));
    // Starting a new order opens the supplier search as a modal window. The hook answers it from
    // inside; without it the test would wait there.
    forms::ModalHookGuard hook([](forms::Form &form) {
        auto &suche = dynamic_cast<Lieferantensuche &>(form);
        suche.cmd_uebernehmen_Click(); // the only supplier is the current row
    });
    b->cmd_neu_DS_Click();
    EXPECT_EQ(b->lbl_Bestellung_Lieferant_ID->text(), QString::number(lieferant));
    EXPECT_EQ(b->lbl_Bestellung_Lieferant->text(), QStringLiteral("Holz Bau"));

    b->cmd_naechster_Artikel_Click(); // no article yet: the message, no line
    EXPECT_EQ(b->Anzahl_Positionen, 0);
    // Puts the article into the entry boxes only. It becomes a line of the order with "next
    // article" or with saving, whichever comes first.
    b->artikel_uebernehmen(static_cast<int>(artikel), QStringLiteral("4001"), QStringLiteral("A-1"),
                           QStringLiteral("Brett"));
    b->txtFields(3)->setText(QStringLiteral("2,5"));
    b->cmd_SPEICHERN_Click(); // the pending article becomes the line
    // After a successful save the entry grid is empty again and the window is back in its resting
    // state, ready for the next order.
    EXPECT_EQ(b->Anzahl_Positionen, 0);
    EXPECT_EQ(b->DATENSATZ_STATUS, QStringLiteral("RUHE"));
    // The first order in an empty table gets number 1, and a new line starts as OFFEN. The
    // quantity comes back as the 2,5 that was typed.
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Bestellung_Nr, Lieferant_ID, Lieferant, "
                                          "Artikel_ID, Menge, EAN, STATUS FROM Bestellung")),
              QStringList {
                  QStringLiteral("1|%1|Holz Bau|%2|2,5|4001|OFFEN").arg(lieferant).arg(artikel)});
}

// Typed quantities reach the order exactly, also the smallest and one with grouping; a line
// whose quantity is no number stores nothing and says which line it is.
TYPED_TEST(Bestellfenster, MengenGehenGenauInDieBestellung)
{
    this->lieferant(QStringLiteral("Holz Bau")); // the search's only row, so its current one
    const qint64 artikel = this->artikel(QStringLiteral("Brett"), 1, 0);
    auto *b = forms::instance<Bestellung>();
    forms::ModalHookGuard hook(
        [](forms::Form &form) { dynamic_cast<Lieferantensuche &>(form).cmd_uebernehmen_Click(); });
    // Enters one line the way a user does: article, quantity, next article. The quantity stays
    // text up to the window, so the window's own reading of it is what gets tested.
    const auto zeile = [&](const char *menge) {
        b->artikel_uebernehmen(static_cast<int>(artikel), QStringLiteral("4001"),
                               QStringLiteral("A-1"), QStringLiteral("Brett"));
        b->txtFields(3)->setText(QString::fromUtf8(menge));
        b->cmd_naechster_Artikel_Click();
    };
    b->cmd_neu_DS_Click();
    zeile("0,0001");
    zeile("1.234,5678");
    zeile("3");
    ASSERT_EQ(b->Anzahl_Positionen, 3);
    // The grouping dot is dropped when the line is taken over, while all four decimals stay.
    EXPECT_EQ(b->MSHFlexGrid1->TextMatrix(2, 2), QStringLiteral("1234,5678"));

    // Written straight into the grid, past the check made on the quantity box, so the save has to
    // read each line strictly by itself.
    b->MSHFlexGrid1->setTextMatrix(3, 2, QStringLiteral("3 Stk"));
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("Die Menge der Position 3 (\"3 Stk\") ist keine "
                                             "Zahl. Die Bestellung wurde nicht gespeichert."),
                              forms::vbOK, QStringLiteral("Bestellung speichern"));
        b->cmd_SPEICHERN_Click();
        EXPECT_TRUE(dialoge.verify());
    }
    // One unreadable line stops the whole order: the two good lines are not stored either.
    EXPECT_EQ(this->anzahl(QStringLiteral("Bestellung")), 0);
    EXPECT_EQ(b->Anzahl_Positionen, 3); // nothing typed is lost

    b->MSHFlexGrid1->setTextMatrix(3, 2, QStringLiteral("3"));
    b->cmd_SPEICHERN_Click();
    EXPECT_EQ(
        this->zeilen(QStringLiteral("SELECT Menge FROM Bestellung ORDER BY ID")),
        (QStringList {QStringLiteral("0,0001"), QStringLiteral("1234,5678"), QStringLiteral("3")}));
    // Summed in the database as stored: 1237,5679 pieces.
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT SUM(Menge) FROM Bestellung")),
              QStringList {QStringLiteral("1237,5679")});
}

// The saved orders and an opened order's lines head their columns in words; the opened order
// sums its pieces as exact decimals and its purchase value as money.
TYPED_TEST(Bestellfenster, ListenZeigenWoerterUndDeutscheZahlen)
{
    const qint64 lieferant = this->lieferant(QStringLiteral("Holz Bau"));
    const qint64 brett = this->artikel(QStringLiteral("Brett"), 1, 0);
    const qint64 leiste = this->artikel(QStringLiteral("Leiste"), 1, 0);
    this->ausfuehren(QStringLiteral("UPDATE Artikel SET EK = 1.25 WHERE ID = %1").arg(brett));
    this->ausfuehren(QStringLiteral("UPDATE Artikel SET EK = 0.5 WHERE ID = %1").arg(leiste));
    // 25000 ten-thousandths are 2,5 pieces. A number above 0 shows that the order was stored.
    ASSERT_GT(bestellung::bestellung_speichern(
                  lieferant, QStringLiteral("Holz Bau"),
                  {{brett, posten::Dezimal::zehntausendstel(25000), QStringLiteral("4001"),
                    QStringLiteral("A-1"), QStringLiteral("Brett")},
                   {leiste, posten::Dezimal::ganz(1000), QStringLiteral("4002"),
                    QStringLiteral("A-2"), QStringLiteral("Leiste")}})
                  .nummer,
              0);
    // Reads the heading row, which is row 0 of the grid. The result is a std::string because gtest
    // prints that as readable text when a comparison fails.
    const auto koepfe = [](const forms::FlexGrid *grid) {
        QStringList k;
        for (int c = 0; c < grid->Cols(); ++c)
            k << grid->TextMatrix(0, c);
        return k.join(u'|').toStdString();
    };
    auto *b = forms::instance<Bestellung>();
    b->bestellliste_laden();
    EXPECT_EQ(koepfe(b->DataGrid_Bestellung_Liste1),
              "Bestell-Nr.|Lieferanten-ID|Lieferant|Erfassungsdatum");
    b->DataGrid_Bestellung_Liste1->setRow(1);
    b->bestellung_waehlen();
    EXPECT_EQ(koepfe(b->MSHFlexGrid2), "Menge|EAN|Art.-Nr.|Artikelbezeichnung|EK|MwSt.-Satz|ID");
    // 2,5 + 1000 pieces; 2,5 x 1,25 + 1000 x 0,50 = 503,125, shown to the cent.
    EXPECT_EQ(b->lbl_Anzahl_Artikel->text().toStdString(), "1002,5");
    // The half cent is rounded up: 503,125 shows as 503,13, not as 503,12.
    EXPECT_EQ(b->lbl_Summe_Einkaufswert->text().toStdString(), "503,13");
    QStringList warteschlange;
    // The queue is a list view whose columns count from 1, unlike the grids above, which count
    // from 0.
    for (int c = 1; c <= b->grid_warteschlange->ColumnHeaders.Count(); ++c)
        warteschlange << b->grid_warteschlange->ColumnHeaders.Text(c);
    EXPECT_EQ(warteschlange.join(u'|').toStdString(),
              "ID|ARTIKEL_ID|Menge|EAN|Artikel-Nr.|Artikel Bezeichnung|angefordert am|MA");
    EXPECT_EQ(b->Option_Art_nr_EAN_Eingabe_wahl(1)->text().toStdString(), "Artikel-Nr.");
}

// Follows one partial delivery through the window: refused without an order, refused without a
// code, then booked on exactly the line that was clicked, with stock, receipt and display checked
// afterwards.
TYPED_TEST(Bestellfenster, WareneingangBuchtDieAngeklickteZeileUndNieOhneCode)
{
    const qint64 artikel = this->artikel(QStringLiteral("Brett"), 10, 0);
    const qint64 lieferant = this->lieferant(QStringLiteral("Holz Bau"));
    // The first two lines share article and code, so only the click can tell them apart. The third
    // has an article but no code, and the fourth has a code but no article.
    const QVector<bestellung::Bestellzeile> zeilen = {
        {artikel, posten::Dezimal::ganz(5), QStringLiteral("4001"), QStringLiteral("A-1"),
         QStringLiteral("Brett a")},
        {artikel, posten::Dezimal::ganz(8), QStringLiteral("4001"), QStringLiteral("A-1"),
         QStringLiteral("Brett b")},
        {artikel, posten::Dezimal::ganz(1), QString(), QString(), QStringLiteral("ohne Code")},
        {0, posten::Dezimal::ganz(1), QStringLiteral("4009"), QString(),
         QStringLiteral("ohne Artikel")},
    };
    const qint64 nr =
        bestellung::bestellung_speichern(lieferant, QStringLiteral("Holz Bau"), zeilen).nummer;
    ASSERT_EQ(bestellung::status_setzen(nr, bestellung::status_gesendet), QString());

    auto *b = forms::instance<Bestellung>();
    b->SSTab1->setCurrentIndex(2);
    // Before an order is opened a code books nothing and says why.
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(
            QStringLiteral("Es ist keine Bestellung geöffnet. Bitte wählen Sie in der Liste die "
                           "Bestellung, deren Ware eingegangen ist, und klicken Sie auf "
                           "\"Bestellung öffnen\". Es wurde nichts gebucht."),
            forms::vbOK, QStringLiteral("Wareneingang"));
        b->txt_WE_EAN->setText(QStringLiteral("4001"));
        // The code is a valid one of the sent order, so the refusal comes only from no order being
        // open yet.
        b->cmd_WE_EAN_pruefen->click();
        EXPECT_TRUE(dialoge.verify());
    }
    b->DataGrid_WE_Liste->setRow(1);
    b->wareneingang_oeffnen();
    // The line without an article is not listed, but it is still counted as open.
    ASSERT_EQ(b->Tabelle_Ergebnis->ListItems.Count(), 3);
    EXPECT_EQ(b->lbl_WE_Anzahl_Gesamt->text(), QStringLiteral("4"));
    EXPECT_TRUE(b->Picture_WE_Artikelpositionen->isVisibleTo(b));
    EXPECT_FALSE(b->Picture_WE_Bestell_Liste->isVisibleTo(b));

    // An empty code books nothing, not the line without code, and says why.
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Bitte wählen Sie zuerst eine Bestellposition aus der "
                                         "Liste oder geben Sie ihre EAN bzw. Artikel Nr. ein."),
                          forms::vbOK, QStringLiteral("Wareneingang"));
    b->txt_WE_EAN->clear();
    b->cmd_WE_EAN_pruefen_Click();
    EXPECT_TRUE(dialoge.verify());
    // The second line with that code is the one clicked.
    forms::ListItem *zweite = b->Tabelle_Ergebnis->ListItems(2);
    // Makes sure the second row is "Brett b" before it is booked; with another order of rows the
    // quantities checked below would prove nothing.
    ASSERT_EQ(zweite->SubItems(3), QStringLiteral("Brett b"));
    b->Tabelle_Ergebnis->setSelectedItem(zweite);
    b->Tabelle_Ergebnis_Click();
    // The price is set after the click, because the click itself fills this box.
    b->txt_EK->setText(QStringLiteral("1,50"));
    b->txt_WE_EAN->setText(QStringLiteral("4001"));
    b->txt_WE_MENGE->setText(QStringLiteral("3"));
    b->cmd_WE_EAN_pruefen_Click();

    // "Brett b" falls from 8 to 5, while "Brett a" keeps its 5. Had the first line with the code
    // been booked, the two would read 2 and 8. With 5 pieces still open, the line stays GESENDET.
    EXPECT_EQ(
        this->zeilen(QStringLiteral("SELECT Artikel_Bezeichnung, Menge, STATUS FROM "
                                    "Bestellung ORDER BY ID")),
        (QStringList {QStringLiteral("Brett a|5|GESENDET"), QStringLiteral("Brett b|5|GESENDET"),
                      QStringLiteral("ohne Code|1|GESENDET"),
                      QStringLiteral("ohne Artikel|1|GESENDET")}));
    // 10 in stock and 3 received make 13.
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Bestand FROM Artikel")),
              QStringList {QStringLiteral("13")});
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT WE_Menge, EK_netto, Lieferant, Ziellager FROM "
                                          "Wareneingaenge")),
              QStringList {QStringLiteral("3|1,5|Holz Bau|Lager 1")});
    // The list row is read through the pointer taken before the booking, so the booking must
    // update the row in place and not rebuild the list.
    EXPECT_EQ(zweite->Text(), QStringLiteral("5"));
    // The count is one of open lines, not pieces. A part delivery completes no line, so it stays
    // at 4.
    EXPECT_EQ(b->lbl_WE_Anzahl_Gesamt->text(), QStringLiteral("4"));
    EXPECT_EQ(
        b->lbl_We_buchung_Status->text(),
        QStringLiteral("Artikel Bestand gebucht.(Menge: 3) [ALTER Bestand:10 NEU Bestand:13]"));
    EXPECT_EQ(b->info2->text(),
              QStringLiteral("Dieser Artikel führt seinen Bestand in keinem "
                             "Lager. Deshalb wurde nur der Gesamtbestand "
                             "gebucht."));
    // The price and the store stay for the next booking.
    EXPECT_EQ(b->txt_EK->text(), QStringLiteral("1,50"));
    // Code and quantity are reset for the next scan, the quantity to 1, so a forgotten amount does
    // not carry over to another article.
    EXPECT_EQ(b->txt_WE_EAN->text(), QString());
    EXPECT_EQ(b->txt_WE_MENGE->text(), QStringLiteral("1"));
}

// After a line was clicked (its price in the box), a scanned other article is booked at its own
// ordered price and into its own main store, not at the clicked line's.
TYPED_TEST(Bestellfenster, GescannterArtikelBringtSeinenPreisMit)
{
    auto *b = forms::instance<Bestellung>();
    // The binding follows the order of the fields in MotorUndKabel: the first is Motor at 58,19,
    // the second Kabel at 4,56.
    const auto [teuer, billig] = this->motor_und_kabel_oeffnen(b, 0, 0);
    EXPECT_EQ(b->txt_EK->text(), QStringLiteral("58,19"));
    // Only 1 of the 2 ordered Motor is booked, so its line stays open and could still lend its
    // values to the next scan.
    b->txt_WE_MENGE->setText(QStringLiteral("1"));
    b->cmd_WE_EAN_pruefen_Click(); // the clicked line, by its code
    b->txt_WE_EAN->setText(QStringLiteral("400Kab"));
    b->txt_WE_MENGE->setText(QStringLiteral("3"));
    b->cmd_WE_EAN_pruefen_Click();
    // Kabel has to arrive with 4,56 and "Keller". Values kept from the clicked line would give
    // 58,19 and "Halle" in the second row.
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Art_ID, WE_Menge, EK_netto, Ziellager FROM "
                                          "Wareneingaenge ORDER BY ID")),
              (QStringList {QStringLiteral("%1|1|58,19|Halle").arg(teuer),
                            QStringLiteral("%1|3|4,56|Keller").arg(billig)}));
}

// A code typed or scanned with its Enter and no line clicked since the order was opened books at
// the line's own price and into the article's own store, not at what the boxes still show; a
// code of no open line is refused with a message.
TYPED_TEST(Bestellfenster, CodeOhneKlickBringtPreisUndLagerSeinerZeile)
{
    auto *b = forms::instance<Bestellung>();
    const qint64 kabel = this->motor_und_kabel_oeffnen(b, 0, 0).kabel;
    b->wareneingang_oeffnen(); // reopened: the boxes still show the Motor line's values
    // These two checks secure the starting point: the boxes must really show the Motor's store and
    // price, or the booking below could not show that they are ignored.
    ASSERT_EQ(b->Combo_Lager_Auswahl->currentText(), QStringLiteral("Halle"));
    ASSERT_EQ(b->txt_EK->text(), QStringLiteral("58,19"));

    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Der Code \"400Xyz\" gehört zu keiner offenen Position "
                                         "dieser Bestellung. Es wurde nichts gebucht."),
                          forms::vbOK, QStringLiteral("Wareneingang"));
    b->txt_WE_EAN->setText(QStringLiteral("400Xyz"));
    // Enter in the code box starts the booking just as the button does, which is how a scanner
    // that sends a closing Enter works.
    QTest::keyClick(b->txt_WE_EAN, Qt::Key_Return);
    EXPECT_EQ(this->anzahl(QStringLiteral("Wareneingaenge")), 0);

    b->txt_WE_EAN->setText(QStringLiteral("400Kab"));
    b->txt_WE_MENGE->setText(QStringLiteral("3"));
    QTest::keyClick(b->txt_WE_EAN, Qt::Key_Return);
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Art_ID, WE_Menge, EK_netto, Ziellager FROM "
                                          "Wareneingaenge")),
              QStringList {QStringLiteral("%1|3|4,56|Keller").arg(kabel)});
    // The store box follows the line that was booked, so what the user sees afterwards matches the
    // stored receipt.
    EXPECT_EQ(b->Combo_Lager_Auswahl->currentText(), QStringLiteral("Keller"));
    EXPECT_TRUE(dialoge.verify());
}

// A scan that books nothing yet (the focus elsewhere) shows the scanned article's price, store
// and stock at once, not the clicked line's; after its booking the stock shown is the new one.
TYPED_TEST(Bestellfenster, ScanZeigtDieWerteDesGescanntenArtikels)
{
    auto *b = forms::instance<Bestellung>();
    // The stocks of 7 and 2,5 differ, so the stock label alone shows which article the window is
    // displaying.
    const qint64 kabel = this->motor_und_kabel_oeffnen(b, 7, 2.5).kabel;
    EXPECT_EQ(b->txt_EK->text(), QStringLiteral("58,19"));
    EXPECT_EQ(b->lbl_alt_Hauptbestand->text(), QStringLiteral("7"));

    // By its article number, as a scanner may send it.
    QString code = QStringLiteral("A-Kab");
    // The scanner's text reaches the window directly, not through the keyboard. Here it fills the
    // code box and the values that belong to it, and the booking waits for the button below.
    b->serielle_scanner_daten_uebergabe(code);
    EXPECT_EQ(this->anzahl(QStringLiteral("Wareneingaenge")), 0);
    EXPECT_EQ(b->txt_WE_EAN->text(), QStringLiteral("A-Kab"));
    EXPECT_EQ(b->txt_EK->text(), QStringLiteral("4,56"));
    EXPECT_EQ(b->Combo_Lager_Auswahl->currentText(), QStringLiteral("Keller"));
    EXPECT_EQ(b->lbl_alt_Hauptbestand->text(), QStringLiteral("2,5"));

    b->txt_WE_MENGE->setText(QStringLiteral("3"));
    b->cmd_WE_EAN_pruefen_Click();
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Art_ID, WE_Menge, EK_netto, Ziellager FROM "
                                          "Wareneingaenge")),
              QStringList {QStringLiteral("%1|3|4,56|Keller").arg(kabel)});
    // 2,5 in stock and 3 received.
    EXPECT_EQ(b->lbl_alt_Hauptbestand->text(), QStringLiteral("5,5"));
}

// Goods receipt with "Etikett drucken": one label per booking (the typed code and the line's
// article), whatever the quantity; without the label window the box is off and keeps its key.
TYPED_TEST(Bestellfenster, WareneingangDrucktJeBuchungEinEtikett)
{
    const qint64 artikel = this->artikel(QStringLiteral("Brett"), 10, 0);
    const qint64 lieferant = this->lieferant(QStringLiteral("Holz Bau"));
    // The option is stored as ticked before the window loads, so the unticked box below comes from
    // the absent label function and not from the setting.
    Public::config_ini_schreiben(QStringLiteral("Bestellung"),
                                 QStringLiteral("Check_barcode_druck"), QStringLiteral("1"));
    auto *b = forms::instance<Bestellung>();
    EXPECT_FALSE(b->Check_barcode_druck->isEnabled());
    EXPECT_FALSE(b->Check_barcode_druck->isChecked());
    b->Unload();
    // Closing the window must not write the forced "off" over the user's choice: the stored 1 is
    // still there for when labels can be printed.
    EXPECT_EQ(Public::config_ini_lesen(QStringLiteral("Bestellung"),
                                       QStringLiteral("Check_barcode_druck")),
              QStringLiteral("1"));

    QStringList etiketten;
    // Stands in for the label window and notes the code and article ID of each label. The window
    // has to be loaded after this, since the box was still off in the one loaded before.
    artikel::etikettdruck_setzen([&](const QString &code, qint64 id) {
        etiketten << code + QLatin1Char('/') + QString::number(id);
    });
    // The function holds a reference to etiketten. The guard is declared after the list and so
    // runs before the list goes, and it also runs when an ASSERT leaves the test early.
    const auto zuruecksetzen = qScopeGuard([] { artikel::etikettdruck_setzen({}); });
    b = forms::instance<Bestellung>();
    EXPECT_TRUE(b->Check_barcode_druck->isChecked());
    ASSERT_NO_FATAL_FAILURE(this->gesendet_oeffnen(b, artikel, lieferant));
    this->tippen(b->txt_EK, QStringLiteral("1,50")); // typed: the booking takes it
    // Two bookings of 2 pieces, one with the box ticked and one without. Together they take 4 of
    // the 5 ordered, so the line stays open and no message about a complete order comes up.
    for (bool ticked : {true, false}) {
        b->Check_barcode_druck->setChecked(ticked);
        b->txt_WE_EAN->setText(QStringLiteral("4001"));
        b->txt_WE_MENGE->setText(QStringLiteral("2"));
        b->cmd_WE_EAN_pruefen_Click();
    }
    // Both bookings count in the stock: 10 + 2 + 2 = 14. Only the ticked one printed, and it gave
    // one label for its 2 pieces.
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Bestand FROM Artikel")),
              QStringList {QStringLiteral("14")});
    EXPECT_EQ(etiketten, QStringList {QStringLiteral("4001/%1").arg(artikel)});
}

// Quantities and the purchase price are read strictly: a word is refused with a message naming
// the box, nothing is added or booked and the text stays.
TYPED_TEST(Bestellfenster, MengenUndEinkaufspreisNurAlsZahl)
{
    const qint64 artikel = this->artikel(QStringLiteral("Brett"), 10, 0);
    const qint64 lieferant = this->lieferant(QStringLiteral("Holz Bau"));
    // Builds the expected message from the box's name and the refused text. The stated return type
    // makes the result a real QString even where Qt's string builder is switched on, whose sum
    // could refer to temporaries already gone.
    const auto meldung = [](const char *feld, const char *text) -> QString {
        return QStringLiteral("Im Feld \"") + QString::fromUtf8(feld)
            + QStringLiteral("\" steht \"") + QString::fromUtf8(text)
            + QStringLiteral("\". Das ist keine Zahl. Bitte geben Sie dort eine Zahl wie 12,5 oder "
                             "1.234,50 ein.");
    };
    auto *b = forms::instance<Bestellung>();
    forms::ScriptedDialogs dialoge;
    {
        // The hook is held only for the supplier search; its block ends before any other window or
        // message is expected.
        forms::ModalHookGuard hook([](forms::Form &form) {
            dynamic_cast<Lieferantensuche &>(form).cmd_uebernehmen_Click();
        });
        b->cmd_neu_DS_Click();
    }
    b->artikel_uebernehmen(static_cast<int>(artikel), QStringLiteral("4001"), QStringLiteral("A-1"),
                           QStringLiteral("Brett"));
    // A word, a number with two commas, and a number with letters after it. The last must not be
    // taken as 25 just because it begins with digits.
    for (const char *falsch : {"zehn", "12,5,3", "25abc"}) {
        dialoge.expectMessage(meldung("Menge", falsch), forms::vbOK, QStringLiteral("Bestellung"));
        b->txtFields(3)->setText(QString::fromUtf8(falsch));
        b->cmd_naechster_Artikel_Click();
        EXPECT_TRUE(dialoge.verify()) << falsch;
        EXPECT_EQ(b->Anzahl_Positionen, 0) << falsch;
        // The refused text and the chosen article both stay in the boxes, so the user corrects the
        // quantity without picking the article again.
        EXPECT_EQ(b->txtFields(3)->text(), QString::fromUtf8(falsch));
        EXPECT_EQ(b->txtFields(2)->text(), QStringLiteral("Brett"));
    }
    // The dot groups thousands and the comma starts the decimals, so "1.000,0" is one thousand and
    // not 1. Only the quantity is replaced; the article from before is still pending.
    b->txtFields(3)->setText(QStringLiteral("1.000,0"));
    b->cmd_naechster_Artikel_Click();
    EXPECT_EQ(b->Anzahl_Positionen, 1);
    EXPECT_EQ(b->MSHFlexGrid1->TextMatrix(1, 2), QStringLiteral("1000"));
    // The order now holds a line, so giving it up asks first. It is discarded before the second
    // half of the test turns to goods receipt.
    dialoge.expectMessage(QStringLiteral("Wollen Sie die aktuelle Bestellung verwerfen?"),
                          forms::vbYes, QStringLiteral("Abbruch"));
    b->cmd_bearbeiten_ABBRUCH_Click();
    EXPECT_TRUE(dialoge.verify());

    ASSERT_NO_FATAL_FAILURE(this->gesendet_oeffnen(b, artikel, lieferant));
    b->Tabelle_Ergebnis->setSelectedItem(b->Tabelle_Ergebnis->ListItems(1));
    // One booking with a single unreadable value: feld is the box the message must name and falsch
    // the text it must quote.
    struct Fall
    {
        const char *menge, *ek, *feld, *falsch;
    };
    // In each row one value is good and the other is not, so the message has to name the right
    // box. "1,5,0" must not pass as 1,5.
    const Fall faelle[] = {
        {"drei", "1,50", "Menge", "drei"},
        {"3", "abc", "Einzel Einkaufspreis", "abc"},
        {"3", "1,5,0", "Einzel Einkaufspreis", "1,5,0"},
    };
    for (const Fall &f : faelle) {
        dialoge.expectMessage(meldung(f.feld, f.falsch), forms::vbOK,
                              QStringLiteral("Wareneingang"));
        b->txt_WE_EAN->setText(QStringLiteral("4001"));
        b->txt_WE_MENGE->setText(QString::fromUtf8(f.menge));
        this->tippen(b->txt_EK, QString::fromUtf8(f.ek));
        b->cmd_WE_EAN_pruefen_Click();
        EXPECT_TRUE(dialoge.verify()) << f.falsch;
        // Receipt and stock are both checked, because a refusal must come before either is
        // written: no receipt, and the stock still at 10.
        EXPECT_EQ(this->zeilen(QStringLiteral("SELECT COUNT(*) FROM Wareneingaenge")),
                  QStringList {QStringLiteral("0")});
        EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Bestand FROM Artikel")),
                  QStringList {QStringLiteral("10")});
        EXPECT_EQ(b->txt_WE_MENGE->text(), QString::fromUtf8(f.menge));
        EXPECT_EQ(b->txt_EK->text(), QString::fromUtf8(f.ek));
    }
    // Code and quantity are still in their boxes from the last refused attempt, so correcting the
    // price is enough to book 3 pieces at 1234,5. That leaves 2 of the 5 open, and no completion
    // message follows.
    this->tippen(b->txt_EK, QStringLiteral("1.234,50"));
    b->cmd_WE_EAN_pruefen_Click();
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT WE_Menge, EK_netto FROM Wareneingaenge")),
              QStringList {QStringLiteral("3|1234,5")});
    EXPECT_TRUE(dialoge.verify());
}

// "nicht lieferbar" on the last line a quick filter shows completes that line only: the order
// stays open while hidden lines are open.
TYPED_TEST(Bestellfenster, NichtLieferbarMitSchnellfilterMeldetNurEchtesEnde)
{
    const qint64 brett = this->artikel(QStringLiteral("Brett"), 10, 0);
    const qint64 latte = this->artikel(QStringLiteral("Latte"), 4, 0);
    const qint64 lieferant = this->lieferant(QStringLiteral("Holz Bau"));
    const qint64 nr =
        bestellung::bestellung_speichern(lieferant, QStringLiteral("Holz Bau"),
                                         {{brett, posten::Dezimal::ganz(5), QStringLiteral("4001"),
                                           QStringLiteral("A-1"), QStringLiteral("Brett")},
                                          {latte, posten::Dezimal::ganz(2), QStringLiteral("4002"),
                                           QStringLiteral("A-2"), QStringLiteral("Latte")}})
            .nummer;
    ASSERT_EQ(bestellung::status_setzen(nr, bestellung::status_gesendet), QString());

    auto *b = forms::instance<Bestellung>();
    b->SSTab1->setCurrentIndex(2);
    b->DataGrid_WE_Liste->setRow(1);
    // "att" occurs in "Latte" but not in "Brett", so the filter matches inside the name and leaves
    // one line.
    b->Text_schnellfilter->setText(QStringLiteral("att"));
    // Enter in the filter box also opens the order of the selected row, so no separate call of
    // wareneingang_oeffnen is needed here.
    QTest::keyClick(b->Text_schnellfilter, Qt::Key_Return);
    ASSERT_EQ(b->Tabelle_Ergebnis->ListItems.Count(), 1);
    // The label counts the open lines of the whole order and not the filtered list: one line is
    // shown, two are open.
    EXPECT_EQ(b->lbl_WE_Anzahl_Gesamt->text(), QStringLiteral("2"));

    forms::ScriptedDialogs dialoge;
    // The undeliverable amount leaves the expected quantity in either case; the answer only
    // decides whether it goes to the reorder queue. With Yes, it becomes a new entry there.
    dialoge.expectMessage(
        QStringLiteral("Es wird die nicht lieferbare Menge 2 von der erwarteten "
                       "Wareneingangsmenge abgezogen.Soll diese Menge als neuer Eintrag in die "
                       "Warteschlange der Nachbestellung für eine nächste Bestellung vorgemerkt "
                       "werden?"),
        forms::vbYes, QString());
    b->Tabelle_Ergebnis->setSelectedItem(b->Tabelle_Ergebnis->ListItems(1));
    b->txt_WE_EAN->setText(QStringLiteral("4002"));
    b->txt_WE_MENGE->setText(QStringLiteral("2"));
    b->cmd_WE_EAN_loeschen_Click();
    EXPECT_TRUE(dialoge.verify());
    // The visible list is empty now, but Brett is still open behind the filter. Whether the order
    // is complete must therefore be judged by its stored lines and not by the list.
    EXPECT_EQ(b->Tabelle_Ergebnis->ListItems.Count(), 0);
    EXPECT_EQ(b->lbl_WE_Anzahl_Gesamt->text(), QStringLiteral("1"));
    EXPECT_TRUE(b->Picture_WE_Artikelpositionen->isVisibleTo(b)); // not reported complete
    EXPECT_EQ(
        this->zeilen(QStringLiteral("SELECT Artikel_Bezeichnung, STATUS FROM Bestellung "
                                    "ORDER BY ID")),
        (QStringList {QStringLiteral("Brett|GESENDET"), QStringLiteral("Latte|WE_KOMPLETT")}));
    // The queue entry takes the 2 pieces, the code and the name from the order line. As with other
    // queue entries, the name begins with a blank.
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Artikel_ID, Menge, EAN, Artikel_Bezeichnung FROM "
                                          "Bestellung_Warteschlange")),
              QStringList {QStringLiteral("%1|2|4002| Latte").arg(latte)});
    // Nothing was delivered, so Latte stays at 4 and Brett at 10.
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Bestand FROM Artikel ORDER BY ID")),
              (QStringList {QStringLiteral("10"), QStringLiteral("4")}));

    // The last open line: "Bestellung vollständig" and back to the list of sent orders.
    b->Text_schnellfilter->clear();
    // Applying the empty filter brings Brett back, while the finished Latte line is not listed
    // again.
    QTest::keyClick(b->Text_schnellfilter, Qt::Key_Return);
    ASSERT_EQ(b->Tabelle_Ergebnis->ListItems.Count(), 1);
    dialoge.expectMessage(QStringLiteral("Alle Artikel dieser Bestellung sind nun verbucht."),
                          forms::vbOK, QStringLiteral("Bestellung vollständig"));
    this->tippen(b->txt_EK, QStringLiteral("2"));
    b->txt_WE_EAN->setText(QStringLiteral("A-1")); // the article number finds the line too
    // All 5 of the ordered 5 are booked, which closes the last open line and so brings the
    // completion message.
    b->txt_WE_MENGE->setText(QStringLiteral("5"));
    b->cmd_WE_EAN_pruefen_Click();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_TRUE(b->Picture_WE_Bestell_Liste->isVisibleTo(b));
    EXPECT_EQ(b->DataGrid_WE_Liste->TextMatrix(1, 0), QString()); // no sent order left
}

// The queue view: its filters, the column names it accepts, taking every listed entry over and
// deleting the whole queue.
TYPED_TEST(Bestellfenster, WarteschlangeFilternUndAlleUebernehmen)
{
    const qint64 brett = this->artikel(QStringLiteral("Brett"), 1, 5, QStringLiteral("ja"),
                                       QStringLiteral("Holz Bau"));
    const qint64 latte = this->artikel(QStringLiteral("Latte"), 1, 5, QStringLiteral("ja"),
                                       QStringLiteral("Sägewerk"));
    const qint64 lieferant = this->lieferant(QStringLiteral("Holz Bau"));
    // The quantities are ten-thousandths: 20000 is 2 pieces, 30000 is 3 and 15000 is 1,5. Brett is
    // requested twice by different employees, which lets the filters and the takeover be told
    // apart.
    for (const auto &[artikel, menge, ma] :
         {std::tuple {brett, 20000, "Anna"}, std::tuple {latte, 30000, "Bert"},
          std::tuple {brett, 15000, "Bert"}})
        ASSERT_EQ(bestellung::warteschlange_eintragen({artikel, QString(), QString::fromUtf8(ma),
                                                       posten::Dezimal::zehntausendstel(menge)}),
                  QString());

    auto *b = forms::instance<Bestellung>();
    // Lists the article and the employee of each visible row. SubItems count from the second
    // column, since the first is the row's own Text, so 5 is the name and 7 the employee.
    const auto gelistet = [b] {
        QStringList l;
        for (int i = 1; i <= b->grid_warteschlange->ListItems.Count(); ++i)
            l << b->grid_warteschlange->ListItems(i)->SubItems(5) + QLatin1Char('|')
                    + b->grid_warteschlange->ListItems(i)->SubItems(7);
        return l;
    };
    EXPECT_EQ(gelistet().size(), 3);
    // The filter works as soon as the text changes, finds parts of a name and ignores case: "ber"
    // matches "Bert".
    b->Text_Wunsch_MA->setText(QStringLiteral("ber"));
    EXPECT_EQ(gelistet(),
              (QStringList {QStringLiteral(" Latte|Bert"), QStringLiteral(" Brett|Bert")}));
    // "aus" switches the employee filter off although "ber" is still in its box. Setting the combo
    // alone is not relied on; the button reloads the list.
    b->Combo_Wunsch_MA->setEditText(QStringLiteral("aus"));
    b->cmd_zeige_Bestell_Warteschlange_Click();
    EXPECT_EQ(gelistet().size(), 3); // the employee filter is off
    // The combo accepts typed text, so the column name is compared with the columns of the list
    // before it is used. This one matches none, and the result is an empty list with a count of 0,
    // not an unfiltered one.
    b->COmbo_Bestell_Warteschlange_Filter_Lieferant->setEditText(QStringLiteral("Name) OR (1=1"));
    b->text_Bestell_Warteschlange_Filter_Lieferant->setText(QStringLiteral("x"));
    EXPECT_EQ(gelistet(), QStringList {}); // not a column of the list: refused
    EXPECT_EQ(b->Anzahl_Warteschlange, 0);

    // Choosing the supplier narrows the queue to the articles it supplies first.
    forms::ModalHookGuard hook(
        [](forms::Form &form) { dynamic_cast<Lieferantensuche &>(form).cmd_uebernehmen_Click(); });
    // Choosing the supplier writes its name into the filter and also replaces the refused column
    // name from above, as the list would otherwise stay empty.
    b->cmd_neu_DS_Click();
    EXPECT_EQ(b->text_Bestell_Warteschlange_Filter_Lieferant->text(), QStringLiteral("Holz Bau"));
    EXPECT_EQ(gelistet(),
              (QStringList {QStringLiteral(" Brett|Anna"), QStringLiteral(" Brett|Bert")}));
    // With this box ticked, an entry leaves the queue when it is taken into the order.
    b->Check_automatisch_Warteschlnage_leeren->setChecked(true);
    b->cmd_uebernehme_ALLE_Warteschlange_Art_in_Bestellung_Click();
    // The two requests for Brett become two lines and are not added up: the second line keeps its
    // own 1,5.
    EXPECT_EQ(b->Anzahl_Positionen, 2);
    EXPECT_EQ(b->MSHFlexGrid1->TextMatrix(2, 2), QStringLiteral("1,5"));
    // Only the entries taken over left the queue.
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Artikel_Bezeichnung FROM "
                                          "Bestellung_Warteschlange")),
              QStringList {QStringLiteral(" Latte")});
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Sollen ALLE die zur Nachbestellung noch angeforderten "
                                         "Artikel gelöscht werden?"),
                          forms::vbYes, QStringLiteral("Löschen Bestätigen"));
    // Deletes the whole queue and not just the listed part: Latte, which the supplier filter from
    // above does not cover, goes too.
    b->cmd_loesche_Bestell_Warteschlange_ALLE_LOESCHEN_Click();
    EXPECT_EQ(this->anzahl(QStringLiteral("Bestellung_Warteschlange")), 0);
    dialoge.expectMessage(QStringLiteral("Wollen Sie die aktuelle Bestellung verwerfen?"),
                          forms::vbYes, QStringLiteral("Abbruch"));
    // The taken-over lines were never saved, so they are discarded here and TearDown closes a
    // window without a pending order.
    b->cmd_bearbeiten_ABBRUCH_Click();
    EXPECT_TRUE(dialoge.verify());
    // The supplier only has to exist so that the search has a row to offer; its ID is not needed.
    Q_UNUSED(lieferant);
}

// The list of stored orders by sub-tab and number, the line search of an opened order, and a
// change that replaces the order's lines under its number.
TYPED_TEST(Bestellfenster, BestelllisteSucheUndAendern)
{
    const qint64 brett = this->artikel(QStringLiteral("Brett"), 1, 0);
    const qint64 latte = this->artikel(QStringLiteral("Latte"), 1, 0);
    const qint64 lieferant = this->lieferant(QStringLiteral("Holz Bau"));
    // Saves an order with one line and returns its number. The line's name is "x" for both
    // articles, so a search by name cannot confuse the line's text with the article's own name.
    const auto speichern = [&](qint64 artikel) {
        return bestellung::bestellung_speichern(
                   lieferant, QStringLiteral("Holz Bau"),
                   {{artikel, posten::Dezimal::ganz(2), QStringLiteral("40"), QStringLiteral("A"),
                     QStringLiteral("x")}})
            .nummer;
    };
    const qint64 erste = speichern(brett);
    const qint64 zweite = speichern(latte);
    // The first order is sent and the second stays open, so the sub-tabs have to show different
    // counts.
    ASSERT_EQ(bestellung::status_setzen(erste, bestellung::status_gesendet), QString());

    auto *b = forms::instance<Bestellung>();
    b->SSTab1->setCurrentIndex(1);
    // The first sub-tab lists only the open order. The third lists both, and there the send button
    // is hidden.
    EXPECT_EQ(b->lbl_Anzahl_Bestellauftraege->text(), QStringLiteral("1"));
    b->Tab_Bestellung_Auswahl->setCurrentIndex(2);
    EXPECT_EQ(b->lbl_Anzahl_Bestellauftraege->text(), QStringLiteral("2"));
    EXPECT_FALSE(b->cmd_best_send->isVisibleTo(b));
    // The number search goes by the leading digits and ignores the letters after them, unlike the
    // quantity boxes, which refuse such a text.
    b->txt_suche_Bestellung_Nr->setText(QString::number(erste) + QStringLiteral("abc"));
    QTest::keyClick(b->txt_suche_Bestellung_Nr, Qt::Key_Return);
    ASSERT_EQ(b->lbl_Anzahl_Bestellauftraege->text(), QStringLiteral("1"));
    EXPECT_EQ(b->DataGrid_Bestellung_Liste1->TextMatrix(1, 0), QString::number(erste));
    // The number is cleared before going back to the open orders. It belongs to the sent order and
    // would leave that sub-tab empty.
    b->txt_suche_Bestellung_Nr->clear();
    b->Tab_Bestellung_Auswahl->setCurrentIndex(0);
    ASSERT_EQ(b->lbl_Anzahl_Bestellauftraege->text(), QStringLiteral("1"));

    // Choosing the row opens the order; the line search takes only a column of its list.
    b->DataGrid_Bestellung_Liste1->setRow(1);
    b->bestellung_waehlen();
    EXPECT_EQ(b->Auswahl_Bestellung_Nr, QString::number(zweite));
    EXPECT_EQ(b->lbl_Anzahl_Artikel->text(), QStringLiteral("2"));
    EXPECT_EQ(b->MSHFlexGrid2->TextMatrix(1, 0), QStringLiteral("2"));
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Bitte wählen Sie eine Spalte aus der Liste aus."),
                          forms::vbOK, QStringLiteral("Artikel Suche"));
    // The column combo can be typed into, so its text must be a column of the list. Here the user
    // gets a message, where the queue's filter just shows nothing.
    b->Combo_suche_in_Spalte->setEditText(QStringLiteral("EAN) OR (1=1"));
    b->txt_suche_Artikel_in_akt_Bestellung->setText(QStringLiteral("x"));
    b->Cmd_Bestellung_zeigen_Click();
    EXPECT_TRUE(dialoge.verify());
    b->Combo_suche_in_Spalte->setEditText(QStringLiteral("Artikel_Bezeichnung"));
    b->txt_suche_Artikel_in_akt_Bestellung->setText(QStringLiteral("Brett"));
    b->Cmd_Bestellung_zeigen_Click();
    // Column 6 holds the line's ID, so an empty cell in row 1 means that no line was found. The
    // order's only line is named "x".
    EXPECT_EQ(b->MSHFlexGrid2->TextMatrix(1, 6), QString()); // the order holds no Brett
    // An empty search text shows all lines of the order again.
    b->txt_suche_Artikel_in_akt_Bestellung->clear();
    b->Cmd_Bestellung_zeigen_Click();

    // "ändern": the lines come into the entry grid; saving replaces them under the number.
    b->cmd_bearbeite_DS_Click();
    EXPECT_EQ(b->DATENSATZ_STATUS, QStringLiteral("BEARBEITEN"));
    EXPECT_EQ(b->SSTab1->currentIndex(), 0);
    ASSERT_EQ(b->Anzahl_Positionen, 1);
    // The new line is left pending on purpose: saving a changed order must take it in, as saving a
    // new one does.
    b->artikel_uebernehmen(static_cast<int>(brett), QStringLiteral("41"), QStringLiteral("B"),
                           QStringLiteral("Brett"));
    b->txtFields(3)->setText(QStringLiteral("4"));
    b->cmd_SPEICHERN_Click();
    EXPECT_EQ(b->DATENSATZ_STATUS, QStringLiteral("RUHE"));
    // Both lines stand under the old number, the kept one with 2 and the added one with 4, and
    // both are OFFEN. The number is bound as a parameter, so only this order is read.
    EXPECT_EQ(this->zeilen(QStringLiteral("SELECT Bestellung_Nr, Artikel_ID, Menge, STATUS FROM "
                                          "Bestellung WHERE Bestellung_Nr = ? ORDER BY ID"),
                           {zweite}),
              (QStringList {QStringLiteral("%1|%2|2|OFFEN").arg(zweite).arg(latte),
                            QStringLiteral("%1|%2|4|OFFEN").arg(zweite).arg(brett)}));
    // A sent order cannot be replaced.
    EXPECT_EQ(bestellung::bestellung_ersetzen(erste, lieferant, QStringLiteral("Holz Bau"),
                                              {{brett, posten::Dezimal::ganz(1), {}, {}, {}}})
                  .meldung,
              bestellung::nicht_mehr_offen);
}

// The simple picker: every supplier by name; a double click fills the order's supplier.
TYPED_TEST(Bestellfenster, EinfacheLieferantenauswahlFuelltDieBestellung)
{
    this->lieferant(QStringLiteral("Zimmerei"));
    const qint64 holz = this->lieferant(QStringLiteral("Holz Bau"));
    auto *p = forms::instance<Bestellung_Lieferantensuche>();
    EXPECT_EQ(p->grdDataGrid->toolTip(), QStringLiteral("2 Datensätze vorhanden"));
    // "Holz Bau" was stored second but comes first by name, so the picker is sorted and starts on
    // its first row.
    EXPECT_EQ(p->txtFields(1)->text(), QStringLiteral("Holz Bau"));
    // The double click hands the supplier to the order window and closes the picker, so p must not
    // be used again until it is fetched anew.
    p->grdDataGrid_DblClick();
    auto *b = forms::instance<Bestellung>();
    EXPECT_EQ(b->lbl_Bestellung_Lieferant_ID->text(), QString::number(holz));
    EXPECT_EQ(b->lbl_Bestellung_Lieferant->text(), QStringLiteral("Holz Bau"));
    EXPECT_FALSE(forms::isInstanceLoaded<Bestellung_Lieferantensuche>());

    // Without a supplier row: the message, the picker stays and the order keeps its supplier.
    Public::Datenbank_schreiben(QStringLiteral("DELETE FROM Lieferanten"));
    // The picker was unloaded above, so this creates a new one, which now finds no supplier to
    // stand on.
    p = forms::instance<Bestellung_Lieferantensuche>();
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(QStringLiteral("Es wurde kein gültiger Datensatz ausgewählt!"),
                          forms::vbOK, QStringLiteral("Abbruch"));
    p->grdDataGrid_DblClick();
    EXPECT_TRUE(dialoge.verify());
    EXPECT_TRUE(forms::isInstanceLoaded<Bestellung_Lieferantensuche>());
    // The refused choice must not empty the order: it keeps the supplier picked before, even
    // though that row is no longer in the table.
    EXPECT_EQ(b->lbl_Bestellung_Lieferant->text(), QStringLiteral("Holz Bau"));
    // Closed by hand, because the TearDown above unloads the order window and not this picker.
    p->Unload();
}

} // namespace bestellfenster_test
