// The quote and order window on an Access-kind database: the lists and totals it shows, the
// print of a quote (read back with pdftotext), its conversion, and the edits it refuses.

#include "main/core/einstellungen.h"
#include "main/documents/schriften.h"
#include "main/sales/angebot_daten.h"
#include "main/sales/angebotauftraege.h"
#include "main/sales/angebotauftraege_dialoge.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/ado/commit_probe.h"
#include "platform/forms/forms.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/jet_testdatenbank.h"
#include "tests/main/documents/pdf_testhilfe.h"

#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

namespace angebotsfenster_test {

// Fixture for the tests below: a checked set of tables holding one client, one customer and open
// quote 100 with two lines. The figures the tests expect start from those lines: 2 x 50 + 3.70 =
// 103.70 net and 119 + 4.40 = 123.40 gross. Changing a seed value therefore means recalculating
// the expected labels, the printed sums and the booked amounts.
class Angebotsfenster : public JetTestdatenbank
{
protected:
    void SetUp() override
    {
        // The base class goes first, because the table checks, settings and inserts that follow
        // work on the database it sets up.
        JetTestdatenbank::SetUp();
        QVector<schema::Tabelle> tabellen;
        // The modules' lists are joined into one, so a single call checks them together. The loop
        // holds pointers, so the only copying is the append.
        for (const auto *modul :
             {&pruef_DB_Artikelverwaltung::tabellen(), &pruef_DB_Verkauf::tabellen(),
              &pruef_DB_Rechnung::tabellen(), &pruef_DB_Lieferschein::tabellen(),
              &pruef_DB_Kunden::tabellen(), &pruef_DB_Mandanten::tabellen(),
              &pruef_DB_Datenbank_Einstellungen::tabellen(),
              &pruef_DB_angebote_auftraege::tabellen()})
            tabellen << *modul;
        // A failed assertion here ends SetUp, and GoogleTest then skips the test body but still
        // runs TearDown.
        ASSERT_TRUE(schema::tabellen_pruefen(tabellen));
        pruef_DB_Artikel_Lager::artikel_lager_tabellen_pruefen();
        Public::Waehrung_Kurzname = QStringLiteral("€");
        // With this setting and the next one the window shows one point per 10 of gross turnover:
        // 123.40 gives 12,34.
        Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                     QStringLiteral("_Bonuspunkt_pro_Umsatz"), QStringLiteral("1"));
        Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                     QStringLiteral("Combo_Bonuspunkt_pro_Umsatz"),
                                     QStringLiteral("10"));
        // Has to be stored before a test first asks for the window, which takes its starting tab
        // from it; the first test expects index 1, the open list.
        Public::config_ini_schreiben(QStringLiteral("angebotauftraege"),
                                     QStringLiteral("SSTab_LS_Status_Auswahl"),
                                     QStringLiteral("1"));

        // The postcode is written as text, since a number would lose its leading zero.
        ausfuehren(QStringLiteral("INSERT INTO Mandanten (Mandant_NR, Name, Strasse, PLZ, Ort) "
                                  "VALUES (1, 'Muster GmbH', 'Marktplatz 3', '01067', 'Dresden')"));
        ausfuehren(QStringLiteral("INSERT INTO Kunden (Ku_NR, Anrede, Name, Strasse, PLZ, Ort) "
                                  "VALUES (4711, 'Herr', 'Meier', 'Hauptstr. 1', '12345', "
                                  "'Berlin')"));
        // The quote and its lines refer to the customer by the generated ID, not by the number
        // 4711. The row was inserted just before, so the highest ID is the one wanted.
        kunde = Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Kunden")).toInt();
        ausfuehren(QStringLiteral("INSERT INTO angebote_auftraege (Angebot_Nr, Ku_ID, Status, "
                                  "Mandant_ID) VALUES (100, %1, 'ERSTELLT', 1)")
                       .arg(kunde));
        // Both unit prices and both line totals are given by hand: 2 x 50 = 100 net and 2 x 59.50
        // = 119 gross. The second line has quantity 1, so its totals equal its unit prices.
        zeile(QStringLiteral("Schraube"), 2, 50, 59.5, 100, 119);
        zeile(QStringLiteral("Mutter"), 1, 3.7, 4.4, 3.7, 4.4);
    }

    void TearDown() override
    {
        // The window is shared through forms::instance, so it is unloaded here to keep one test's
        // selection out of the next, and while the database is still up. The check comes first so
        // that a window no test opened is not created just to be unloaded.
        if (forms::isInstanceLoaded<angebotauftraege>())
            forms::instance<angebotauftraege>()->Unload();
        JetTestdatenbank::TearDown();
    }

    // Adds one line to quote 100 at 19 % VAT. Nothing is calculated except the VAT amount, gross
    // total minus net total, so the caller must pass figures that agree. VK_GESAMT takes the gross
    // total and VK_GESAMT_netto the net one, which is why brutto_ges is passed before netto_ges.
    // The name fills %3 twice: as the description and, with "A-" in front, as the article number.
    void zeile(const QString &name, double menge, double vk, double brutto, double netto_ges,
               double brutto_ges)
    {
        ausfuehren(QStringLiteral("INSERT INTO Angebote (Angebot_Nr, Mandant_ID, Kunde_ID, Menge, "
                                  "Artikel_Nr, Artikel_Bezeichnung, VK, VK_brutto, VK_GESAMT, "
                                  "VK_GESAMT_netto, MwST_Satz, MwST, Verkauf_Art) VALUES (100, 1, "
                                  "%1, %2, 'A-%3', '%3', %4, %5, %6, %7, 19, %8, 'Lagerverkauf')")
                       .arg(kunde)
                       .arg(menge)
                       .arg(name)
                       .arg(vk)
                       .arg(brutto)
                       .arg(brutto_ges)
                       .arg(netto_ges)
                       .arg(brutto_ges - netto_ges));
    }

    // Generated ID of the seeded customer. SetUp must fill it before it calls zeile, which writes
    // it into each line.
    int kunde = 0;
};

// The open quote with its lines and totals; printed as a PDF file that reads back with its
// lines and sums.
TEST_F(Angebotsfenster, ZeigtUndDrucktDasAngebot)
{
    // Needed before printing. The call returns something empty when it succeeds, and without the
    // fonts there is no point in going on.
    ASSERT_TRUE(
        documents::schriften_einrichten(Hauptfenster::Global_Arbeitspfad + QStringLiteral("/fonts"))
            .isEmpty());
    // The first access creates the window, which loads its lists by itself; the checks that follow
    // read that first state with no click or selection made.
    auto *f = forms::instance<angebotauftraege>();
    EXPECT_EQ(f->Combo_Art->currentText(), QStringLiteral("Angebote"));
    EXPECT_EQ(f->SSTab_LS_Status_Auswahl->currentIndex(), 1);
    EXPECT_EQ(f->akt_Beleg_Nr, QStringLiteral("100"));
    EXPECT_EQ(f->akt_Beleg_Status, QStringLiteral("ERSTELLT"));
    EXPECT_EQ(f->lbl_Anzahl_Offene_angeb_auftraege->text(), QStringLiteral("1"));
    EXPECT_EQ(f->lbl_Summe_brutto_Offene_angeb_auftraege->text(), QStringLiteral("123,40"));
    // Two lines: net 100 + 3.70 = 103.70, gross 119 + 4.40 = 123.40, and VAT the difference,
    // 19.70.
    EXPECT_EQ(f->lbl_Posten_Anzahl->text(), QStringLiteral("2"));
    EXPECT_EQ(f->lbl_Posten_Summe_brutto->text(), QStringLiteral("123,40"));
    EXPECT_EQ(f->lbl_Posten_Summe_netto->text(), QStringLiteral("103,70"));
    EXPECT_EQ(f->lbl_Posten_Summe_mwst->text(), QStringLiteral("19,70"));
    EXPECT_EQ(f->txt_bonuspunkte->text(), QStringLiteral("12,34"));
    EXPECT_EQ(f->DataGrid_Posten->model()->rowCount(), 2);
    EXPECT_TRUE(f->cmd_Rechnung_Vorschau->isVisibleTo(f));

    // The file must not exist yet, because the script below expects the question whether to create
    // it.
    const QString datei = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/angebot.pdf");
    {
        // The answers are queued before the click, in the order the window asks: path, creation,
        // then display. verify() tells whether the whole script was used up. The block ends the
        // script before the file is looked at.
        forms::ScriptedDialogs dialoge;
        dialoge.expectSaveFile(datei);
        dialoge.expectMessage(QStringLiteral("angebot.pdf existiert nicht.\nSoll die Datei "
                                             "erstellt werden?"),
                              forms::vbYes, QStringLiteral("PDF speichern unter"));
        dialoge.expectMessage(QStringLiteral("Datei wurde erfolgreich gespeichert in: ") + datei
                                  + QStringLiteral("\r\rDatei anzeigen?"),
                              forms::vbNo, QStringLiteral("Speichern"));
        f->Combo_Report_Aktion->setCurrentText(QStringLiteral("speichern unter..."));
        f->cmd_Angebot_auftrag_drucken->click();
        EXPECT_TRUE(dialoge.verify());
    }
    // Fatal, because the text extraction below needs the file.
    ASSERT_TRUE(QFileInfo(datei).isFile());
    // Reading the text back shows that the lines and sums reached the page, which the file's
    // existence alone would not. If a part is missing, the whole extracted text is printed with
    // the failure.
    const QString text = pdftest::pdftext(datei);
    for (const char *teil : {"Angebot 100", "Meier", "Schraube", "Mutter",
                             "Summe netto:", "103,70 €", "Summe brutto:", "123,40 €"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << "\n" << text.toStdString();
}

// Converting from the window: the payment is asked first (cancelled, nothing is booked); the
// invoice gets the payment kind and state chosen, paid in cash its receipt; the quote leaves the
// open list; in the list of done ones, an edit of its lines is refused with a message and changes
// nothing.
TEST_F(Angebotsfenster, UmwandelnUndDanachKeineAenderung)
{
    auto *f = forms::instance<angebotauftraege>();
    // Captured by reference, so one hook serves both clicks: it cancels while this is true and
    // converts once the test clears it.
    bool abbrechen = true;
    int gefragt = 0;
    // Runs for each modal form the window opens. The fatal assertion leaves only this lambda, not
    // the test, so the count in gefragt is what shows that the payment dialog really came up.
    forms::ModalHookGuard hook([&](forms::Form &form) {
        auto *zahlung = qobject_cast<angebotauftraege_zahlung *>(&form);
        ASSERT_NE(zahlung, nullptr);
        ++gefragt;
        // Checked on both passes, so the second one also shows that the cancelled dialog left the
        // presets as they were.
        EXPECT_EQ(zahlung->Combo_Zahlung_Art->currentText(), QStringLiteral("Überweisung"));
        EXPECT_EQ(zahlung->Combo_Zahlung_Status->currentText(), QStringLiteral("OFFEN"));
        if (abbrechen) {
            zahlung->cmd_abbruch->click();
            return;
        }
        zahlung->Combo_Zahlung_Art->setCurrentText(QStringLiteral("BAR"));
        zahlung->Combo_Zahlung_Status->setCurrentText(QStringLiteral("GEBUCHT"));
        zahlung->cmd_umwandeln->click();
    });
    f->cmd_Rechnung_Vorschau->click();
    EXPECT_EQ(gefragt, 1);
    // After the cancel the quote is still selected and can be converted, and no invoice row
    // exists.
    EXPECT_EQ(f->akt_Beleg_Nr, QStringLiteral("100"));
    EXPECT_TRUE(f->cmd_Rechnung_Vorschau->isVisibleTo(f));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Rechnung")),
              QStringLiteral("0"));

    abbrechen = false;
    {
        forms::ScriptedDialogs dialoge;
        // Answered with no, so the test stays in this window and can go on checking its state.
        dialoge.expectMessage(QStringLiteral("Aus dem Angebot wurde eine Rechnung erzeugt. Soll "
                                             "diese nun angezeigt werden?"),
                              forms::vbNo);
        f->cmd_Rechnung_Vorschau->click();
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_EQ(gefragt, 2);
    // Both tables start empty, so the invoice and the delivery note each get number 1.
    EXPECT_EQ(f->lbl_rechnung_buchung_info->text(),
              QStringLiteral("Rechnung Nr. 1 - Lieferschein Nr. 1"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Zahlung_Art FROM Rechnung")),
              QStringLiteral("BAR"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Zahlung_Status FROM Rechnung")),
              QStringLiteral("GEBUCHT"));
    // The cash taken: 2 x 59,50 + 4,40 at 19 %, whose VAT is 123,40 - 123,40 / 1,19 = 19,70.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Bareingang")),
              QStringLiteral("1"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Betrag FROM Bareingang")),
              QStringLiteral("123,4"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Umsatzsteuer FROM Bareingang")),
              QStringLiteral("19,7"));
    // The only open quote is gone from the list, so the window falls back to number 0 and an empty
    // grid.
    EXPECT_EQ(f->akt_Beleg_Nr, QStringLiteral("0"));
    EXPECT_EQ(f->grdDataGrid->model()->rowCount(), 0);
    // Each of the two quote lines becomes one sales row.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Verkauf WHERE "
                                                       "Rechnung_Nr = 1")),
              QStringLiteral("2"));
    // The window showed 12,34 points, but the invoice stores whole points: 12.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Bonuspunkte FROM Rechnung")),
              QStringLiteral("12"));

    // Index 2 lists the converted quotes. The assertion is fatal because the edit tried next needs
    // quote 100 to be selected.
    f->SSTab_LS_Status_Auswahl->setCurrentIndex(2);
    ASSERT_EQ(f->akt_Beleg_Nr, QStringLiteral("100"));
    EXPECT_EQ(f->lbl_rechnung_buchung_info->text(), QStringLiteral("bereits abgearbeitet."));
    // posten_zelle_bearbeiten works on the grid's current cell, so one is chosen first.
    f->DataGrid_Posten->setCurrentIndex(f->DataGrid_Posten->model()->index(0, 11));
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("Dieses Angebot wurde bereits in einen Verkauf "
                                             "umgewandelt und kann nicht mehr geändert werden."));
        f->posten_zelle_bearbeiten();
        EXPECT_TRUE(dialoge.verify());
    }
    {
        // The button is there only in the open list; clicked anyway, it does not convert again.
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("Angebot wurde bereits in einen Verkauf "
                                             "umgewandelt. Rechnung in Rechnungsverwaltung "
                                             "öffnen?"),
                              forms::vbNo);
        f->cmd_Rechnung_Vorschau_Click();
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Rechnung")),
              QStringLiteral("1"));
    // The quantities are still 2 + 1 = 3, so the refused edit changed no line.
    EXPECT_DOUBLE_EQ(angebote::zahl(Public::Datenbank_Abfrage(
                         QStringLiteral("SELECT SUM(Menge) FROM Angebote WHERE Angebot_Nr = 100"))),
                     3);
}

// When the answer to the conversion's commit is lost and cannot be looked up, the window says so
// and keeps the quote chosen with the conversion's key: the next click tells the invoice it made
// and books nothing again.
TEST_F(Angebotsfenster, UnbekannterAusgangWirdMitDemSchluesselGeklaert)
{
    auto *f = forms::instance<angebotauftraege>();
    // Accepts the payment dialog with its presets, on the first click and again on the repeat.
    forms::ModalHookGuard hook([](forms::Form &form) {
        if (auto *zahlung = qobject_cast<angebotauftraege_zahlung *>(&form))
            zahlung->cmd_umwandeln->click();
    });
    // Shared by the two probes: the commit probe sets it, and from then on the execute probe fails
    // every statement.
    bool abgebrochen = false;
    // Acts only when the commit has gone through, so the data is stored while the caller sees an
    // error. std::exchange returns the old value, which limits the throw to the first such commit.
    ado::setCommitProbe([&](bool committed) {
        if (committed && !std::exchange(abgebrochen, true))
            throw ado::Error(ado::hr::Fail, QStringLiteral("Verbindung abgebrochen"));
    });
    // Stays quiet while the conversion writes its rows. After the lost commit it also blocks the
    // query that would find out how the conversion ended, which leaves the window with an unknown
    // outcome.
    ado::setExecuteProbe([&](const QString &) {
        if (abgebrochen)
            throw ado::Error(ado::hr::Fail, QStringLiteral("Server nicht erreichbar"));
    });
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral(
            "Die Verbindung zur Datenbank ist beim Speichern abgebrochen. Ob das Angebot Nr. 100 "
            "in einen Verkauf umgewandelt wurde, ließ sich nicht feststellen. Bitte prüfen Sie die "
            "Verbindung und wandeln Sie es danach erneut um: eine bereits gespeicherte Umwandlung "
            "wird dabei nicht noch einmal gebucht."));
        f->cmd_Rechnung_Vorschau->click();
        EXPECT_TRUE(dialoge.verify());
    }
    // Both probes refer to a local variable and must be gone before the test ends. They also have
    // to go before the second click: abgebrochen stays true, so each later statement would fail,
    // including the checks.
    ado::setCommitProbe({});
    ado::setExecuteProbe({});
    // The quote must stay selected, since the repeat below clicks convert without choosing it
    // again.
    EXPECT_EQ(f->akt_Beleg_Nr, QStringLiteral("100"));
    {
        // The same button now finds the stored conversion, names its numbers and then asks the
        // usual question about showing the invoice.
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral("Das Angebot Nr. 100 wurde bereits in einen Verkauf "
                                             "umgewandelt: Rechnung Nr. 1, Lieferschein Nr. 1. Es "
                                             "wurde nichts noch einmal gebucht."));
        dialoge.expectMessage(QStringLiteral("Aus dem Angebot wurde eine Rechnung erzeugt. Soll "
                                             "diese nun angezeigt werden?"),
                              forms::vbNo);
        f->cmd_Rechnung_Vorschau->click();
        EXPECT_TRUE(dialoge.verify());
    }
    // One invoice and two sales rows are what a single conversion leaves; a second booking would
    // double both.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Rechnung")),
              QStringLiteral("1"));
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Verkauf")),
              QStringLiteral("2"));
}

// At its first size and when made larger, the convert button, the print controls and the status
// tabs lie whole inside their panels, and the search panel beside the list never covers the
// action strip below it.
TEST_F(Angebotsfenster, KnoepfeUndReiterLiegenFrei)
{
    auto *f = forms::instance<angebotauftraege>();
    // Shown first, so that the layout has run and the geometries compared below are real.
    f->Show();
    // The starting size is read once, before the loop resizes anything. The other two ask for a
    // large window and then a small one, so shrinking after growth is covered as well.
    for (const QSize groesse : {f->size(), QSize(1600, 1100), QSize(700, 500)}) {
        SCOPED_TRACE(groesse.width());
        f->resize(groesse);
        QWidget *leiste = f->Picture_DataGrid_Posten_Aktionen;
        // The casts give the braced list one element type. rect() is in the panel's own
        // coordinates and geometry() in those of the widget's parent, so the test is meaningful
        // only for direct children of the panel.
        for (QWidget *w : {static_cast<QWidget *>(f->cmd_Rechnung_Vorschau),
                           static_cast<QWidget *>(f->cmd_Angebot_auftrag_drucken),
                           static_cast<QWidget *>(f->Combo_Report_Aktion)})
            EXPECT_TRUE(leiste->rect().contains(w->geometry())) << w->objectName().toStdString();
        EXPECT_TRUE(f->Picture_Hauptliste->rect().contains(f->SSTab_LS_Status_Auswahl->geometry()));
        QWidget *suche = f->findChild<QWidget *>(QStringLiteral("Picture_Suche"));
        ASSERT_NE(suche, nullptr);
        // bottom() is the last pixel row inside the rectangle, so this comparison alone would let
        // the two share one row; the intersection check catches that case. Both geometries must be
        // relative to the same parent.
        EXPECT_LE(suche->geometry().bottom(), leiste->geometry().top());
        EXPECT_FALSE(suche->geometry().intersects(leiste->geometry()));
    }
}

// Editing in the open list: the number column is refused; a price change recomputes the line.
TEST_F(Angebotsfenster, ZelleBearbeiten)
{
    auto *f = forms::instance<angebotauftraege>();
    // Finds a cell of the first line by its column heading, so the test does not depend on the
    // column order. An unknown heading gives an invalid index, which leaves the grid without a
    // current cell.
    const auto zelle = [f](const QString &feld) {
        auto *m = f->DataGrid_Posten->model();
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->headerData(c, Qt::Horizontal).toString() == feld)
                return m->index(0, c);
        }
        return QModelIndex();
    };
    f->DataGrid_Posten->setCurrentIndex(zelle(QStringLiteral("Angebot_Nr")));
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(QStringLiteral(
            "Die Nummer einer Position kann nicht geändert werden. Um einen Artikel einem anderen "
            "Angebot zuzuordnen, löschen Sie die Position hier und fügen Sie den Artikel dort neu "
            "hinzu."));
        f->posten_zelle_bearbeiten();
        EXPECT_TRUE(dialoge.verify());
    }
    f->DataGrid_Posten->setCurrentIndex(zelle(QStringLiteral("VK_netto")));
    {
        forms::ScriptedDialogs dialoge;
        // The new price is typed with a decimal comma. The prompt calls the field VK, although the
        // column is headed VK_netto.
        dialoge.expectInput(QStringLiteral("60,4"),
                            QStringLiteral("Bitte neuen Wert für VK eingeben"),
                            QStringLiteral("Daten ändern"));
        f->posten_zelle_bearbeiten();
        EXPECT_TRUE(dialoge.verify());
    }
    // Net: 2 x 60.40 = 120.80, plus 3.70 makes 124.50. Gross: 120.80 x 1.19 = 143.752, rounded to
    // 143.75, plus 4.40 makes 148.15. Rounding the unit price first would give 2 x 71.88 = 143.76
    // and a total one cent too high.
    EXPECT_EQ(f->lbl_Posten_Summe_netto->text(), QStringLiteral("124,50"));
    // The changed line's gross total is its net total + 19 %, rounded once.
    EXPECT_EQ(f->lbl_Posten_Summe_brutto->text(), QStringLiteral("148,15"));
    // The number refused at the start is still the stored one.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT Angebot_Nr FROM Angebote WHERE "
                                                       "Artikel_Bezeichnung = 'Schraube'")),
              QStringLiteral("100"));
}

// A free-text line through the window's road (choice dialog, free-text dialog): stored with its
// quantity and the price as typed, net or gross, the totals follow by the sale rule; a quantity
// that is no positive number or a price that is no number is refused in the dialog with the
// field's name and stores nothing.
TEST_F(Angebotsfenster, FreitextzeileUeberDieAuswahl)
{
    auto *f = forms::instance<angebotauftraege>();
    // One pass through the dialog and the state expected after it. The cases run in order on the
    // same quote, so each one starts from the totals the one before left behind.
    struct Fall
    {
        const char *menge, *netto, *brutto; // brutto typed into its box and clicked, or none
        const char *meldung; // "" for none
        const char *gesamt; // the dialog's gross line total
        // Line count and sums of the whole quote after the case, not of the new line. A refused
        // case repeats the values of the case before it.
        const char *anzahl, *netto_summe, *brutto_summe;
    };
    const QString keine_zahl = QStringLiteral(
        "Im Feld \"Einzelpreis brutto\" steht \"7,9x\". Das ist keine Zahl. Bitte geben Sie "
        "dort eine Zahl wie 12,5 oder 1.234,50 ein.");
    // The quote holds 119,00 and 4,40 at 19 %. 2,5 x 10,00 net + 19 % = 29,75 gross: 153,15 at
    // 19 %, net 153,15 / 1,19 = 128,70. Then 3 x 7,99 gross = 23,97 (never 3 x 6,71 net + 19 % =
    // 23,95): 177,12 at 19 %, net 177,12 / 1,19 = 148,84.
    const Fall faelle[] = {
        {"2,5", "10", nullptr, "", "29.75", "3", "128,70", "153,15"},
        {"0", "10", nullptr,
         "Die Menge muss größer als 0 sein. Um Artikel zu stornieren, löschen Sie bitte die "
         "Position.",
         "0.00", "3", "128,70", "153,15"},
        {"-1", "10", nullptr,
         "Die Menge muss größer als 0 sein. Um Artikel zu stornieren, löschen Sie bitte die "
         "Position.",
         "-11.90", "3", "128,70", "153,15"},
        {"3", "0.00", "7,9x", "", "", "3", "128,70", "153,15"},
        {"3", "0.00", "7,99", "", "23.97", "4", "148,84", "177,12"},
    };
    // The hook is installed once and reads the current case through this pointer, so the loop must
    // set it before it clicks.
    const Fall *fall = nullptr;
    QString gesamt;
    // Serves both dialogs in turn: the click in the choice dialog leads to the free-text dialog,
    // which reaches this hook as a form of its own.
    forms::ModalHookGuard hook([&](forms::Form &form) {
        if (auto *wahl = qobject_cast<angebotauftraege_neu_art_auswahl *>(&form)) {
            wahl->cmd_schnell_artikel->click();
        } else if (auto *frei = qobject_cast<angebotauftraege_frei_text_artikel *>(&form)) {
            // The fields are reached by index: 0 quantity, 3 description, 4 net price, 5 VAT rate,
            // 8 gross price, 12 gross line total.
            frei->txtFields(0)->setText(QString::fromUtf8(fall->menge));
            frei->txtFields(3)->setText(QStringLiteral("Montage"));
            frei->txtFields(4)->setText(QString::fromUtf8(fall->netto));
            frei->txtFields(5)->setText(QStringLiteral("19"));
            // The gross price goes in as real key presses and a mouse click, because setText does
            // not count as user editing in Qt. The box is cleared first, as the keys would
            // otherwise add to its old text. The net path sets the text directly and so has to
            // start the calculation itself, with the index of the net field.
            if (fall->brutto) {
                frei->txtFields(8)->clear();
                QTest::keyClicks(frei->txtFields(8), QString::fromUtf8(fall->brutto));
                QTest::mouseClick(frei->txtFields(8), Qt::LeftButton);
            } else {
                frei->preise_rechnen(4);
            }
            // Read before saving, which closes the dialog on success. The total is worked out
            // before the quantity is judged: -1 x 10 + 19 % shows -11.90 although saving is then
            // refused.
            gesamt = frei->txtFields(12)->text();
            frei->cmd_SPEICHERN_exit->click();
            // A refused save leaves the dialog open, and without this cancel the modal call would
            // not return to the test.
            if (frei->isVisible())
                frei->cmd_bearbeiten_ABBRUCH->click();
        }
    });
    for (const Fall &f_ : faelle) {
        fall = &f_;
        SCOPED_TRACE(std::string(fall->menge) + " " + (fall->brutto ? fall->brutto : fall->netto));
        forms::ScriptedDialogs dialoge;
        // An empty meldung does not always mean silence: the case with "7,9x" expects the message
        // about the field that holds no number. For the remaining cases nothing is queued.
        if (*fall->meldung)
            dialoge.expectMessage(QString::fromUtf8(fall->meldung));
        else if (fall->brutto && QString::fromUtf8(fall->brutto).contains(u'x'))
            dialoge.expectMessage(keine_zahl);
        // This one click runs the whole chain through both dialogs, so the totals can be checked
        // as soon as it returns.
        f->cmd_suche_Artikel->click();
        EXPECT_TRUE(dialoge.verify());
        EXPECT_EQ(gesamt, QString::fromUtf8(fall->gesamt));
        EXPECT_EQ(f->lbl_Posten_Anzahl->text(), QString::fromUtf8(fall->anzahl));
        EXPECT_EQ(f->lbl_Posten_Summe_netto->text(), QString::fromUtf8(fall->netto_summe));
        EXPECT_EQ(f->lbl_Posten_Summe_brutto->text(), QString::fromUtf8(fall->brutto_summe));
    }
    // Exactly one row means the valid line was stored once. The SQL literal takes a decimal point,
    // while values read back as text, like the price below, carry a comma.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Angebote WHERE "
                                                       "Artikel_Bezeichnung = 'Montage' AND "
                                                       "Menge = 2.5")),
              QStringLiteral("1"));
    // The gross price stays as typed.
    EXPECT_EQ(Public::Datenbank_Abfrage(QStringLiteral("SELECT VK_brutto FROM Angebote WHERE "
                                                       "Artikel_Bezeichnung = 'Montage' AND "
                                                       "Menge = 3")),
              QStringLiteral("7,99"));
}

} // namespace angebotsfenster_test
