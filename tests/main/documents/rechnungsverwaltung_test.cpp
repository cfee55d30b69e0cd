/*
 * Drives the invoice and delivery-note managers as a user would, through tabs, boxes and click
 * handlers, and compares their labels, lists and messages with the rows in the database.
 * Belegfenster fills the same small set of documents for each database kind and unloads the
 * windows before the database goes. Dialog answers are queued in ScriptedDialogs before the action
 * that asks for them, and Ausgabeattrappe decides whether an output succeeds. The steps inside a
 * test build on each other: the current document, the tab and the saved settings carry over from
 * one block to the next. The last test needs neither window nor database.
 */
#include "main/core/uhr.h"
#include "main/documents/Lieferscheinverwaltung.h"
#include "main/documents/Rechnungsverwaltung.h"
#include "main/documents/statistikseite.h"
#include "platform/forms/listview.h"
#include "platform/forms/recordsetsource.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/documents/rechnung_testdaten.h"
#include "tests/main/shell/textbreite_messung.h"

#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

namespace rechnungtest {

// Invoice and delivery note 7 (created, older) and 8 (open, newer, one line) of company 1; an
// open 8 of company 2.
template<typename Art> class Belegfenster : public Belegdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        // The base comes first: it checks the tables and makes the customers whose IDs the heads
        // below refer to.
        Belegdatenbank<Art>::daten_anlegen();
        for (const belege::Belegsorte *s : {&belege::rechnungen(), &belege::lieferscheine()}) {
            this->kopf(*s, 7, 1, QStringLiteral("ERSTELLT"), this->meier,
                       QStringLiteral("2026-12-01 09:00:00"));
            this->kopf(*s, 8, 1, QStringLiteral("OFFEN"), this->schulze,
                       QStringLiteral("2026-12-05 09:00:00"));
            // Shares its number with the open document of company 1 and, by the default time of
            // kopf(), is newer than both of its heads. A list that forgot the company would show
            // it first.
            this->kopf(*s, 8, 2, QStringLiteral("OFFEN"), this->meier);
        }
        // Links note 7 to invoice 7, while note 8 stays without an invoice; the tests of the
        // invoice controls need one note of each sort.
        this->ausfuehren(QStringLiteral("UPDATE Lieferschein SET Rechnung_Nr = 7 WHERE "
                                        "Lieferschein_Nr = 7"));
        typename Belegdatenbank<Art>::Zeile z;
        // The same z serves three lines, each changing only what differs: invoice 8, then note 8
        // of company 1, then note 8 of company 2. The invoice number must go back to 0, or the
        // note lines would count for the invoice too.
        z.rechnung = 8;
        this->zeile(z);
        z.rechnung = 0;
        z.lieferschein = 8;
        this->zeile(z);
        z.mandant = 2;
        this->zeile(z);
    }
    void TearDown() override
    {
        // Asks first whether the window is loaded, because instance() would open a new one just to
        // close it. Both windows go before the base tears down the database they work on.
        if (forms::isInstanceLoaded<Rechnungsverwaltung>())
            forms::instance<Rechnungsverwaltung>()->Unload();
        if (forms::isInstanceLoaded<Lieferscheinverwaltung>())
            forms::instance<Lieferscheinverwaltung>()->Unload();
        Belegdatenbank<Art>::TearDown();
    }

    static QString status(const QString &tabelle, int nummer)
    {
        // The table name is also the start of its number column: "Rechnung" gives Rechnung_Nr. The
        // status is read from the database and not from the window, so it shows what was really
        // booked.
        return Public::Datenbank_Abfrage(
            QStringLiteral("SELECT Status FROM %1 WHERE Mandant_ID = 1 AND %1_Nr = %2")
                .arg(tabelle)
                .arg(nummer));
    }
};

// Each TYPED_TEST below runs once per kind in Datenbankarten; Artname supplies the name of the
// kind in the test output.
TYPED_TEST_SUITE(Belegfenster, Datenbankarten, Artname);

// The invoice manager: the company's list newest first with its sums and open count, the rules
// of the position corrections per status tab, and the output that books only what was produced.
TYPED_TEST(Belegfenster, RechnungsverwaltungListeLoeschregelnUndAusgabe)
{
    // Stands before the window is opened, so that a message during loading would already meet the
    // script.
    forms::ScriptedDialogs dialoge;
    Ausgabeattrappe ausgabe;
    auto *w = forms::instance<Rechnungsverwaltung>();
    // Three invoice heads exist, but only 7 and 8 of company 1 belong in the list; 8 is the newer
    // one and so becomes current.
    EXPECT_EQ(w->liste()->rowCount(), 2);
    EXPECT_EQ(w->akt_Rechnung_Nr(), 8);
    // Company 2 has an open invoice as well, so a count over all companies would give 2.
    EXPECT_EQ(w->lbl_Anzahl_Offene_Rechnungen->text(), QStringLiteral("1"));
    // One line of 2 pieces at 11.90 gross makes 23.80.
    EXPECT_EQ(w->lbl_Posten_Summe_brutto->text(), QStringLiteral("23,80"));
    EXPECT_EQ(w->lbl_Posten_Anzahl->text(), QStringLiteral("1"));
    EXPECT_FALSE(w->cmd_posten_loeschen->isEnabled());
    // The positions' headings show whole at their default widths.
    EXPECT_EQ(textbreite::kopfbefunde(w->DataGrid_Posten).join(u'\n').toStdString(), "");

    // The handler is called directly although its button is disabled, which tests its own check.
    // Invoice 8 is open, yet the deletion is refused because the tab "Offen" is not the one
    // selected.
    dialoge.expectMessage(
        QStringLiteral("Bitte setzen Sie zuerst den Filter für Rechnungsstatus auf Status OFFEN"));
    w->cmd_posten_loeschen_Click();

    w->SSTab_LS_Status_Auswahl->setCurrentIndex(Rechnungsverwaltung::tab_erstellt);
    EXPECT_EQ(w->akt_Rechnung_Nr(), 7);
    EXPECT_EQ(w->lbl_rechnung_buchung_info->text(), QStringLiteral("Rechnung bereits erstellt."));
    // Deleting all positions and editing a cell refuse a created invoice with different texts, so
    // each message is queued right before its own call.
    dialoge.expectMessage(QStringLiteral("Nicht möglich, da Rechnung Status bereits erstellt!"));
    w->cmd_ALLE_posten_loeschen_Click();
    dialoge.expectMessage(
        QStringLiteral("Es können nur Daten von Rechnungen geändert werden welche Rechnung Status "
                       "OFFEN besitzen und in der Liste OFFEN angezeigt werden."));
    w->posten_zelle_aendern();
    // Settles the refusals here, before the part of the test that does change data.
    EXPECT_TRUE(dialoge.verify());

    w->SSTab_LS_Status_Auswahl->setCurrentIndex(Rechnungsverwaltung::tab_offen);
    EXPECT_EQ(w->akt_Rechnung_Nr(), 8);
    EXPECT_TRUE(w->cmd_ALLE_posten_loeschen->isEnabled());
    EXPECT_EQ(w->lbl_rechnung_buchung_info->text(),
              QStringLiteral("Rechnung noch nicht erstellt. Umsatz noch nicht gebucht."));
    // The quantity through the cell edit: the totals and sums follow.
    w->DataGrid_Posten->setCurrentIndex(w->DataGrid_Posten->model()->index(0, 1));
    // The new quantity gives 3 × 11.90 = 35.70, so the line total must be worked out again and not
    // just the quantity stored.
    dialoge.expectInput(QStringLiteral("3"), QStringLiteral("Bitte neuen Wert eingeben"),
                        QStringLiteral("Daten nachträglich ändern"));
    w->posten_zelle_aendern();
    EXPECT_EQ(w->lbl_Posten_Summe_brutto->text(), QStringLiteral("35,70"));
    // An answer that is no amount changes nothing, and the cell keeps its old value.
    const QModelIndex netto = w->DataGrid_Posten->model()->index(0, 7);
    // Kept as text before the edit, to compare with what the grid shows after the refusal.
    const QString netto_vorher = netto.data().toString();
    w->DataGrid_Posten->setCurrentIndex(netto);
    // The answer begins with a valid number but is refused as a whole; taking the leading 12,5
    // would silently store an amount nobody confirmed.
    dialoge.expectInput(QStringLiteral("12,5 EUR"), QStringLiteral("Bitte neuen Wert eingeben"),
                        QStringLiteral("Daten nachträglich ändern"));
    dialoge.expectMessage(QStringLiteral("Im Feld \"G_Netto\" steht \"12,5 EUR\". Das ist keine "
                                         "Zahl. Bitte geben Sie dort eine Zahl wie 12,5 oder "
                                         "1.234,50 ein."),
                          forms::vbOK, QStringLiteral("Fehler"));
    w->posten_zelle_aendern();
    // The cell is fetched from the model again, since an index taken before the edit need not
    // outlive a reload of the grid.
    EXPECT_EQ(w->DataGrid_Posten->model()->index(0, 7).data().toString(), netto_vorher);
    EXPECT_EQ(w->lbl_Posten_Summe_brutto->text(), QStringLiteral("35,70"));

    // Two questions follow each other: yes to deleting the positions, no to deleting the invoice
    // itself.
    dialoge.expectMessage(QStringLiteral("Sollen wirklich alle Postitionen der aktuellen Rechnung "
                                         "unwiederruflich gelöscht werden?"),
                          forms::vbYes, QStringLiteral("Löschen bestätigen"));
    dialoge.expectMessage(QStringLiteral("Alle Positionen des im aktuellen Rechnung wurden "
                                         "gelöscht. Soll die Rechnung selbst ebenfalls gelöscht "
                                         "werden?"),
                          forms::vbNo);
    w->cmd_ALLE_posten_loeschen_Click();
    // The head stays, listed without lines.
    EXPECT_EQ(w->akt_Rechnung_Nr(), 8);
    EXPECT_EQ(w->lbl_Posten_Anzahl->text(), QStringLiteral("0"));
    EXPECT_EQ(w->lbl_Posten_Summe_brutto->text(), QStringLiteral("0,00"));
    // Loading the list again shows that the head is still in the database and not merely left over
    // on the screen.
    w->liste_laden();
    EXPECT_EQ(w->akt_Rechnung_Nr(), 8);

    // The failing output comes first, while the invoice is still open: nothing may be booked, so
    // the same invoice can be put out again below.
    ausgabe.erfolg = false;
    w->cmd_Rechnung_Vorschau_Click();
    EXPECT_EQ(TestFixture::status(QStringLiteral("Rechnung"), 8), QStringLiteral("OFFEN"));
    EXPECT_EQ(w->lbl_rechnung_buchung_info->text(),
              QStringLiteral("Die Rechnung wurde nicht ausgegeben und bleibt offen. Umsatz nicht "
                             "gebucht."));
    // The positions were deleted above, so the amount booked is 0,00 and the invoice becomes
    // created all the same.
    ausgabe.erfolg = true;
    w->cmd_Rechnung_Vorschau_Click();
    EXPECT_EQ(TestFixture::status(QStringLiteral("Rechnung"), 8), QStringLiteral("ERSTELLT"));
    EXPECT_EQ(w->lbl_rechnung_buchung_info->text(),
              QStringLiteral("Umsatz 0,00 € wurde gebucht (Rechnung 8)."));
    // Booked, it left the tab "Offen": nothing is current now.
    EXPECT_EQ(w->akt_Rechnung_Nr(), 0);
    // With no current invoice the click ends in a message and must not reach the output.
    dialoge.expectMessage(QStringLiteral("Bitte wählen Sie zuerst eine Rechnung aus."), forms::vbOK,
                          QStringLiteral("Fehler"));
    w->cmd_Rechnung_Vorschau_Click();
    // The failed and the successful output make two orders; the third click added none.
    EXPECT_EQ(ausgabe.auftraege.size(), 2);
    EXPECT_TRUE(dialoge.verify());
}

// The list showed invoice 8 open; another workstation cancelled it meanwhile: the print is a
// copy, the invoice stays cancelled and the info line says so.
TYPED_TEST(Belegfenster, RechnungsverwaltungDrucktStornierteNurAlsKopie)
{
    forms::ScriptedDialogs dialoge;
    Ausgabeattrappe ausgabe;
    auto *w = forms::instance<Rechnungsverwaltung>();
    // The rest has a meaning only if the window holds invoice 8 as open, so a mismatch ends the
    // test here.
    ASSERT_EQ(w->akt_Rechnung_Nr(), 8);
    ASSERT_EQ(w->akt_Rechnung_Status(), QStringLiteral("OFFEN"));
    // Written straight to the database, behind the window's back: the window still believes the
    // invoice is open, and only a fresh look at the row at printing time can tell otherwise.
    this->ausfuehren(QStringLiteral("UPDATE Rechnung SET Status = 'STORNIERT', Zahlung_Status = "
                                    "'STORNIERT' WHERE Rechnung_Nr = 8 AND Mandant_ID = 1"));
    w->cmd_Rechnung_Vorschau_Click();
    // The output is still asked for once; what must not happen is the change from cancelled to
    // created.
    EXPECT_EQ(ausgabe.auftraege, QStringList {QStringLiteral("Rechnung 8 anzeigen")});
    EXPECT_EQ(TestFixture::status(QStringLiteral("Rechnung"), 8), QStringLiteral("STORNIERT"));
    EXPECT_EQ(w->lbl_rechnung_buchung_info->text(),
              QStringLiteral("Die Rechnung ist storniert und wurde nur als Kopie ausgegeben. "
                             "Umsatz nicht gebucht."));
    // A copy leaves no entry in the action log.
    EXPECT_TRUE(ausgabe.protokoll.isEmpty());
    EXPECT_TRUE(dialoge.verify());
}

// The settings of the window come back at the next opening; another window shows one invoice.
TYPED_TEST(Belegfenster, RechnungsverwaltungEinstellungenUndUebergabe)
{
    forms::ScriptedDialogs dialoge;
    auto *w = forms::instance<Rechnungsverwaltung>();
    // The values of a first opening, before any setting was saved; the choices made below differ
    // from them, so finding those later proves they were stored.
    EXPECT_EQ(w->Rechnungsverwaltung_Formular->currentText(), QStringLiteral("Rechnung_001"));
    EXPECT_EQ(w->Combo_Report_Aktion->currentText(), QStringLiteral("anzeigen"));
    EXPECT_FALSE(w->Check_Verkauf_Datum->isChecked());
    w->SSTab_LS_Status_Auswahl->setCurrentIndex(Rechnungsverwaltung::tab_offen);
    w->Combo_Report_Aktion->setListIndex(
        w->Combo_Report_Aktion->findText(QStringLiteral("Direktdruck")));
    w->Rechnungsverwaltung_Formular->setListIndex(
        w->Rechnungsverwaltung_Formular->findText(QStringLiteral("Rechnung_002")));
    w->Unload();

    // The window is fetched anew after Unload(); the earlier pointer must not be used any more.
    w = forms::instance<Rechnungsverwaltung>();
    EXPECT_EQ(w->SSTab_LS_Status_Auswahl->currentIndex(), Rechnungsverwaltung::tab_offen);
    EXPECT_EQ(w->Combo_Report_Aktion->currentText(), QStringLiteral("Direktdruck"));
    EXPECT_EQ(w->Rechnungsverwaltung_Formular->currentText(), QStringLiteral("Rechnung_002"));

    // The record navigation: past the last row, no further, and back to it.
    w->SSTab_LS_Status_Auswahl->setCurrentIndex(Rechnungsverwaltung::tab_alle);
    EXPECT_EQ(w->akt_Rechnung_Nr(), 8);
    // The list has row 0 with invoice 8 and row 1 with invoice 7. The second step forward reaches
    // position 2, just past the last row, the third stays there, and one step back lands on row 1
    // again.
    w->Command_weiter_Click();
    EXPECT_EQ(w->akt_Rechnung_Nr(), 7);
    w->Command_weiter_Click();
    EXPECT_EQ(w->liste()->position(), 2);
    w->Command_weiter_Click();
    EXPECT_EQ(w->liste()->position(), 2);
    w->Command_zurueck_Click();
    EXPECT_EQ(w->liste()->position(), 1);
    EXPECT_EQ(w->akt_Rechnung_Nr(), 7);

    // Year mode: the invoice-number search narrows the date range to a year typed beside it.
    Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                 QStringLiteral("check_nummernkreis_Datum_einbeziehen"),
                                 QStringLiteral("1"));
    // The column is left and chosen again, because it is the change to the invoice number that
    // brings up the year box under the new setting.
    w->Combo_suche_in_Spalte_Artikel_Rechnung->setListIndex(2);
    w->Combo_suche_in_Spalte_Artikel_Rechnung->setListIndex(0);
    // The year box starts from the real current date here, so the expected range is worked out
    // from it and not written as a fixed year.
    const int jahr = QDate::currentDate().year();
    EXPECT_FALSE(w->txt_nu_kreis_jahr->isHidden());
    EXPECT_EQ(w->txt_nu_kreis_jahr->text(), QString::number(jahr));
    EXPECT_EQ(w->txt_DATUM_von->date(), QDate(jahr, 1, 1));
    EXPECT_EQ(w->txt_DATUM_bis->date(), QDate(jahr, 12, 31));
    EXPECT_TRUE(w->Check_Verkauf_Datum->isChecked());
    // The lower limit of the year: 1899 is not taken and the range stays on the current year, 1900
    // is the first that counts. The refused year stands first, while the range still is the
    // current year's.
    const struct
    {
        const char *getippt;
        QDate von;
    } jahre[] = {
        {"1899", QDate(jahr, 1, 1)}, {"1900", QDate(1900, 1, 1)}, {"2026", QDate(2026, 1, 1)}};
    for (const auto &j : jahre) {
        w->txt_nu_kreis_jahr->clear();
        // Real key presses reach the box digit by digit, so the handler also meets unfinished
        // years such as "1", "19" and "190" on the way.
        QTest::keyClicks(w->txt_nu_kreis_jahr, QString::fromLatin1(j.getippt));
        EXPECT_EQ(w->txt_DATUM_von->date(), j.von) << j.getippt;
    }
    // The invoices of 2026 only: both are listed.
    EXPECT_EQ(w->liste()->rowCount(), 2);
    // Another column covers the year box again and keeps the range.
    w->Combo_suche_in_Spalte_Artikel_Rechnung->setListIndex(2);
    // Hiding the box does not undo the filter: the date range remains switched on until the user
    // takes it off, as the test does next.
    EXPECT_TRUE(w->txt_nu_kreis_jahr->isHidden());
    EXPECT_TRUE(w->Check_Verkauf_Datum->isChecked());
    w->Check_Verkauf_Datum->setChecked(false);
    w->Combo_suche_in_Spalte_Artikel_Rechnung->setListIndex(0);
    // The handover brings its own view: the tab with all invoices and the number as filter, so one
    // row is left of the two.
    w->Re_Nr_Uebergabe(QStringLiteral("7"));
    EXPECT_EQ(w->SSTab_LS_Status_Auswahl->currentIndex(), Rechnungsverwaltung::tab_alle);
    EXPECT_EQ(w->liste()->rowCount(), 1);
    EXPECT_EQ(w->akt_Rechnung_Nr(), 7);
    EXPECT_TRUE(dialoge.verify());
}

// The delivery-note manager: the invoice made from a note, the positions of the company's note
// and its output.
// The "Statistik" tab: the invoice manager shows the year when the tab opens and follows the
// unit; the delivery-note manager takes a new unit only with the next year.
TYPED_TEST(Belegfenster, StatistikreiterZeigtDasJahrNachMonaten)
{
    // Holds the program's clock in December 2026, so the year in the selection and the twelfth
    // month do not depend on the day the test runs.
    uhr::setzen([] { return QDateTime(QDate(2026, 12, 17), QTime(12, 0)); });
    // The clock is reset on every way out of the test, or the tests after it would go on living in
    // 2026.
    const auto zurueck = qScopeGuard([] { uhr::setzen({}); });
    // kopf() sets no document date, so the documents numbered 7 get one in December here; the
    // documents numbered 8 stay without.
    for (const char *t : {"Rechnung", "Lieferschein"})
        this->ausfuehren(QStringLiteral("UPDATE %1 SET %1_Datum = #2026-12-01 00:00:00# WHERE "
                                        "%1_Nr = 7")
                             .arg(QString::fromLatin1(t)));
    // Invoice 7 gets 2 pieces, 23.80 gross; note 7 gets 1 piece, 11.90 gross and 10.00 net. The
    // different amounts show which manager's lines were added up.
    typename Belegdatenbank<TypeParam>::Zeile z;
    z.rechnung = 7;
    this->zeile(z);
    z.rechnung = 0;
    z.lieferschein = 7;
    z.menge = 1;
    this->zeile(z);
    // Gives the twelfth row as "month=value". With any other number of rows it returns that number
    // as text, so a failed comparison shows what the table held instead of reading a row that is
    // not there.
    const auto dezember = [](belege::Belegverwaltung *w) {
        const forms::ListView &t = *w->Picture_Statistik->Tabelle_Statistik;
        return t.ListItems.Count() == 12
            ? t.ListItems(12)->SubItems(1) + QLatin1Char('=') + t.ListItems(12)->SubItems(2)
            : QStringLiteral("%1 Zeilen").arg(t.ListItems.Count());
    };

    auto *r = forms::instance<Rechnungsverwaltung>();
    EXPECT_EQ(r->SSTab1->tabText(2), QStringLiteral("Statistik"));
    EXPECT_EQ(r->Picture_Statistik->Combo_Statistik_Auswahl->currentText(),
              QStringLiteral("erstellte Rechnungen Jahr: 2026"));
    // The table is read only after this switch, since opening the tab is what fills it for the
    // invoice manager.
    r->SSTab1->setCurrentIndex(2);
    EXPECT_EQ(r->Picture_Statistik->Combo_Statistik_Auswahl_Einheit->currentText(),
              QStringLiteral("brutto"));
    // Invoice 8 has a line of 23.80 too, but it is still open and has no date; counted in, it
    // would make 47,60.
    EXPECT_EQ(dezember(r), QStringLiteral("12.2026=23,80"));
    r->Picture_Statistik->Combo_Statistik_Auswahl_Einheit->setCurrentIndex(3); // Anzahl
    EXPECT_EQ(dezember(r), QStringLiteral("12.2026=1"));
    // Entry 1 is the year before. The unit is still the count, so the empty month shows "0" and
    // not an amount with decimals.
    r->Picture_Statistik->Combo_Statistik_Auswahl->setCurrentIndex(1);
    EXPECT_EQ(dezember(r), QStringLiteral("12.2025=0"));

    auto *l = forms::instance<Lieferscheinverwaltung>();
    EXPECT_EQ(l->Picture_Statistik->Combo_Statistik_Auswahl->count(), 3);
    // Going to the other year and back makes this manager calculate, because it reacts to a change
    // of the year.
    l->Picture_Statistik->Combo_Statistik_Auswahl->setCurrentIndex(1);
    l->Picture_Statistik->Combo_Statistik_Auswahl->setCurrentIndex(0);
    EXPECT_EQ(dezember(l), QStringLiteral("12.2026=11,90"));
    // The unit now says net, yet the table keeps the gross 11,90; only the next change of year
    // brings 10,00.
    l->Picture_Statistik->Combo_Statistik_Auswahl_Einheit->setCurrentIndex(1); // netto
    EXPECT_EQ(dezember(l), QStringLiteral("12.2026=11,90"));
    l->Picture_Statistik->Combo_Statistik_Auswahl->setCurrentIndex(1);
    l->Picture_Statistik->Combo_Statistik_Auswahl->setCurrentIndex(0);
    EXPECT_EQ(dezember(l), QStringLiteral("12.2026=10,00"));
}

// Checks that the note manager keeps to its company, refuses changes to a created note, and books
// a note as created once it was put out.
TYPED_TEST(Belegfenster, LieferscheinverwaltungListeUndAusgabe)
{
    forms::ScriptedDialogs dialoge;
    Ausgabeattrappe ausgabe;
    auto *w = forms::instance<Lieferscheinverwaltung>();
    EXPECT_EQ(w->akt_Lieferschein_Nr(), 8);
    // Note 8 of company 2 has a line of its own, so a count by number alone would give 2.
    EXPECT_EQ(w->lbl_Posten_Anzahl->text(), QStringLiteral("1"));
    EXPECT_EQ(w->lbl_Anzahl_Offene_Lieferscheine->text(), QStringLiteral("1"));
    w->SSTab_LS_Status_Auswahl->setCurrentIndex(Lieferscheinverwaltung::tab_erstellt);
    EXPECT_EQ(w->akt_Lieferschein_Nr(), 7);
    EXPECT_EQ(w->akt_LS_Rechnung_Nr(), 7);
    // On another tab than "Offen" the cell edit is silent.
    w->posten_zelle_aendern();
    // Queued only after the silent cell edit above, so a message from that edit could not be
    // mistaken for this one.
    dialoge.expectMessage(
        QStringLiteral("Nicht möglich, da Lieferschein Status bereits erstellt!"));
    w->cmd_posten_loeschen_Click();

    // On the tab with all notes the newest, 8, is current again; the output works from here and
    // does not need the tab "Offen".
    w->SSTab_LS_Status_Auswahl->setCurrentIndex(Lieferscheinverwaltung::tab_alle);
    w->cmd_Lieferschein_Vorschau_Click();
    EXPECT_EQ(TestFixture::status(QStringLiteral("Lieferschein"), 8), QStringLiteral("ERSTELLT"));
    EXPECT_EQ(ausgabe.auftraege, QStringList {QStringLiteral("Lieferschein 8 anzeigen")});
    EXPECT_TRUE(dialoge.verify());
}

// The controls for an invoice made from the current note follow its invoice number; the payment
// term proposed is the customer's own (yellow), else the counter sale's default, else "07".
TYPED_TEST(Belegfenster, LieferscheinZahlungszielUndRechnungssteuerung)
{
    forms::ScriptedDialogs dialoge;
    // The term is set before the window opens, because note 8 of this customer becomes current
    // while loading and its term is proposed right then.
    this->ausfuehren(QStringLiteral("UPDATE Kunden SET Kunde_Zahlung_ZIEL = 14 WHERE ID = %1")
                         .arg(this->schulze));
    auto *w = forms::instance<Lieferscheinverwaltung>();
    const QDate heute = QDate::currentDate();
    // The colour is the only sign of where the proposed term comes from, so the style sheet is
    // searched for it.
    const auto gelb = [w] {
        return w->Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->styleSheet().contains(
            QStringLiteral("yellow"));
    };
    EXPECT_EQ(w->Combo_Verkauf_Rechnung_ZAHLUNG_STATUS->currentText(), QStringLiteral("GEBUCHT"));

    // Note 8 of the customer with 14 days, no invoice yet.
    EXPECT_EQ(w->akt_Lieferschein_Nr(), 8);
    EXPECT_EQ(w->Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->currentText(), QStringLiteral("14"));
    EXPECT_TRUE(gelb());
    EXPECT_EQ(w->txt_DATUM_Zahlungsziel->date(), heute.addDays(14));
    EXPECT_FALSE(w->cmd_Rechnung_aus_LS_erstellen->isHidden());
    // Note 8 has no invoice, so one can be made from it, while the button for an existing invoice
    // is off.
    EXPECT_TRUE(w->cmd_Rechnung_aus_LS_erstellen->isEnabled());
    EXPECT_TRUE(w->Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->isEnabled());
    EXPECT_FALSE(w->cmd_Rechnung->isEnabled());

    // A term typed by hand moves the due date; one without a number gives today.
    w->Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->setEditText(QStringLiteral("30"));
    EXPECT_EQ(w->txt_DATUM_Zahlungsziel->date(), heute.addDays(30));
    w->Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->setEditText(QStringLiteral("bald"));
    EXPECT_EQ(w->txt_DATUM_Zahlungsziel->date(), heute);

    // Note 7 already has invoice 7; its customer has no term and config.ini no default.
    w->SSTab_LS_Status_Auswahl->setCurrentIndex(Lieferscheinverwaltung::tab_erstellt);
    EXPECT_EQ(w->akt_LS_Rechnung_Nr(), 7);
    // "07" is text in the box, but as a term it counts 7 days, as the due date below shows.
    EXPECT_EQ(w->Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->currentText(), QStringLiteral("07"));
    EXPECT_FALSE(gelb());
    EXPECT_EQ(w->txt_DATUM_Zahlungsziel->date(), heute.addDays(7));
    // The button is both hidden and disabled, and the payment boxes are locked too: the invoice
    // already exists, so nothing entered here could still flow into it.
    EXPECT_TRUE(w->cmd_Rechnung_aus_LS_erstellen->isHidden());
    EXPECT_FALSE(w->cmd_Rechnung_aus_LS_erstellen->isEnabled());
    EXPECT_FALSE(w->Combo_Verkauf_Rechnung_ZAHLUNG_STATUS->isEnabled());
    EXPECT_FALSE(w->Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->isEnabled());
    EXPECT_FALSE(w->txt_DATUM_Zahlungsziel->isEnabled());
    EXPECT_TRUE(w->cmd_Rechnung->isEnabled());

    // An empty list: no note, the counter sale's default term, the controls for a new invoice.
    Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                 QStringLiteral("Combo_Verkauf_Rechnung_ZAHLUNG_Ziel"),
                                 QStringLiteral("45"));
    // The search matches no customer and empties the list. The default term has to be in the
    // settings before that, because the new proposal is made when the current note changes.
    w->txt_Suchstring->setText(QStringLiteral("niemand"));
    EXPECT_EQ(w->akt_Lieferschein_Nr(), 0);
    EXPECT_EQ(w->lbl_Posten_Anzahl->text(), QStringLiteral("0"));
    EXPECT_EQ(w->lbl_Posten_Summe_porto->text(), QStringLiteral("0,00"));
    // With no note there is no customer's own term either, so the 45 from the settings is proposed
    // and "07" is not needed.
    EXPECT_EQ(w->Combo_Verkauf_Rechnung_ZAHLUNG_Ziel->currentText(), QStringLiteral("45"));
    EXPECT_FALSE(w->cmd_Rechnung_aus_LS_erstellen->isHidden());
    EXPECT_FALSE(w->cmd_Rechnung->isEnabled());
    EXPECT_TRUE(dialoge.verify());
}

// The number at the start of the text counts, so "14 Tage" gives 14 days. An empty text, a word or
// a number far too large for a count of days, such as 1e300, gives the start date itself.
TEST(Belegzahlungsziel, TageZumDatum)
{
    // The start date is passed in, so the cases do not depend on the clock; 360 days from here
    // reach 12 December 2027, across the turn of the year.
    const QDate heute(2026, 12, 17);
    const struct
    {
        const char *tage;
        QDate datum;
    } faelle[] = {
        {"07", heute.addDays(7)},
        {"30", heute.addDays(30)},
        {"360", heute.addDays(360)},
        {"14 Tage", heute.addDays(14)},
        {"", heute},
        {"bald", heute},
        {"1e300", heute},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(belege::zahlungsziel(heute, QString::fromLatin1(f.tage)), f.datum) << f.tage;
}

} // namespace rechnungtest
