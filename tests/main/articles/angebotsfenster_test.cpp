/*
 * Drives the offer-price overview and the article window the way a user does, by setting fields
 * and clicking, and then compares the lists and fields with what the database holds. The fixture
 * stores two articles with one offer each, opens no window itself, and closes whatever a test
 * opened. Dialogs are answered from a script: a test queues the expected text and answer before
 * the click that raises it and calls verify() at the end. Each test builds on its own earlier
 * steps, so the order of the blocks inside it matters.
 */
#include "main/articles/Angebotspreise_uebersicht.h"
#include "main/articles/Artikelverwaltung.h"
#include "main/articles/artikelwahl.h"
#include "main/articles/bundle.h"
#include "main/core/datenbank.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/articles/artikelfenster.h"
#include "tests/main/core/datenbank_arten.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace artikel;

namespace {

// The offer-price overview and the article window's offer-price and bundle areas on two
// articles with offers in December 2024.
template<typename Art> class Angebotsfenster : public ArtTestdatenbank<Art>
{
protected:
    // The articles differ in their VAT rate, 19 and 7, so a price worked out at the wrong rate
    // shows up in the checks.
    void daten_anlegen() override
    {
        // A fatal failure in a helper ends only that helper. The macro passes the stop on, so that
        // no rows are inserted into tables that were not made.
        ASSERT_NO_FATAL_FAILURE(artikelfenster_tabellen_anlegen());
        this->ausfuehren(QStringLiteral(
            "INSERT INTO Artikel (Artikel_Nr, EAN, Artikel_Bezeichnung, Bestand, VK, MwSt_Satz, "
            "VK_brutto, Lagerartikel, POS) VALUES ('A-1', '4001', 'Apfelsaft', 5, 2, 19, 2.38, "
            "'ja', 'ja')"));
        this->ausfuehren(QStringLiteral(
            "INSERT INTO Artikel (Artikel_Nr, EAN, Artikel_Bezeichnung, Bestand, VK, MwSt_Satz, "
            "VK_brutto, Lagerartikel, POS) VALUES ('B-1', '4002', 'Birnensaft', 4, 2.5, 7, 2.68, "
            "'ja', 'ja')"));
        // The database hands out the IDs, so they are read back by EAN instead of being assumed.
        apfel = zelle(QStringLiteral("SELECT ID FROM Artikel WHERE EAN = '4001'")).toInt();
        birne = zelle(QStringLiteral("SELECT ID FROM Artikel WHERE EAN = '4002'")).toInt();
        // The first start date carries its time of day, the second does not, although both rows
        // get 08:30 in Angebot_Zeit_Start. Both end at midnight, so the first offer is over as 10
        // December begins.
        for (const auto &[art, beginn, ende] :
             {std::tuple {apfel, "#2024-12-01 08:30:00#", "#2024-12-10#"},
              std::tuple {birne, "#2024-12-05#", "#2024-12-24#"}})
            this->ausfuehren(
                QStringLiteral("INSERT INTO Artikel_Angebotpreise (Art_ID, Menge_verfügbar, "
                               "Angebot_Datum_Start, Angebot_Datum_Ende, Angebot_Zeit_Start, "
                               "Angebot_Zeit_Ende, vkNetto1, vkBrutto1) VALUES (%1, 10, %2, %3, "
                               "#08:30:00#, #00:00:00#, 1.5, 1.79)")
                    .arg(art)
                    .arg(QLatin1String(beginn), QLatin1String(ende)));
    }

    // Windows go first and the base class last, so that no window outlives the test database it
    // works on.
    void TearDown() override
    {
        // Asked first because the article window test never opens the overview.
        if (forms::isInstanceLoaded<Angebotspreise_uebersicht>())
            forms::instance<Angebotspreise_uebersicht>()->Unload();
        artikelfenster_schliessen();
        // Objects given to deleteLater() go away only when that event is handled, and no event
        // loop is running here, so the events are delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ArtTestdatenbank<Art>::TearDown();
    }

    // Results are compared as text: a count is "3", and a fraction comes with a decimal comma, as
    // in "2,5".
    static QString zelle(const QString &sql, const QVariantList &werte = {})
    {
        return Public::Datenbank_Abfrage(sql, werte);
    }

    // Rows count from 1. No mouse is involved, so the Click signal is emitted by hand after the
    // row has been made current.
    static void klick(forms::ListView *liste, int zeile)
    {
        liste->setCurrentItem(liste->ListItems(zeile));
        Q_EMIT liste->Click();
    }

    // The parameter is auto because both windows have fields of these names. Index 0 of a time
    // field is the hour and index 1 the minute, given as text just as typed, so "0" and "00" both
    // occur.
    static void zeitraum(auto *f, QDate von, const char *vs, const char *vm, QDate bis,
                         const char *bs, const char *bm)
    {
        f->txt_DATUM_von_Angebotspreise->setValue(von);
        f->txt_Zeit_von_Angebotspreise(0)->setText(QString::fromLatin1(vs));
        f->txt_Zeit_von_Angebotspreise(1)->setText(QString::fromLatin1(vm));
        f->txt_DATUM_bis_Angebotspreise->setValue(bis);
        f->txt_Zeit_bis_Angebotspreise(0)->setText(QString::fromLatin1(bs));
        f->txt_Zeit_bis_Angebotspreise(1)->setText(QString::fromLatin1(bm));
    }

    // Both are 0 until daten_anlegen() has stored the articles.
    qint32 apfel = 0;
    qint32 birne = 0;
    forms::ScriptedDialogs dialoge;
};

// Every test below runs once for each type in Datenbankarten. As the base class depends on that
// type, the tests reach the fixture's members through this->.
TYPED_TEST_SUITE(Angebotsfenster, Datenbankarten, Artname);

TYPED_TEST(Angebotsfenster, UebersichtZeigtAlleAngeboteUndFuelltBeimKlick)
{
    Angebotspreise_uebersicht *f = angebotspreise_uebersicht_oeffnen();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Angebotspreise Gesamt Übersicht"));
    ASSERT_EQ(f->Tabelle_Angebotspreise->ListItems.Count(), 2);
    forms::ListItem *z = f->Tabelle_Angebotspreise->ListItems(1);
    EXPECT_EQ(z->SubItems(1), QString::number(this->apfel));
    EXPECT_EQ(z->SubItems(2), QStringLiteral("Apfelsaft"));
    EXPECT_EQ(z->SubItems(4), QStringLiteral("4001"));
    EXPECT_EQ(z->SubItems(5), QStringLiteral("10"));
    EXPECT_EQ(z->SubItems(6), QStringLiteral("01.12.2024 08:30:00"));
    // The start shows its time because the stored date contains one; the end, stored as midnight,
    // appears as a bare date in column 8.
    EXPECT_EQ(z->SubItems(7), QStringLiteral("08:30:00"));
    EXPECT_EQ(z->SubItems(8), QStringLiteral("10.12.2024"));
    EXPECT_EQ(z->SubItems(10), QStringLiteral("1,5"));
    EXPECT_EQ(z->SubItems(12), QStringLiteral("2"));

    // Right after opening a click fills nothing: save is not enabled yet.
    this->klick(f->Tabelle_Angebotspreise, 2);
    EXPECT_EQ(f->lbl_Angebotspreise_Artikel_Bez->text(), QStringLiteral("-"));
    // Once the list has seen a MouseUp, the very same click fills the fields.
    Q_EMIT f->Tabelle_Angebotspreise->MouseUp(1, 0, 0, 0);
    this->klick(f->Tabelle_Angebotspreise, 2);
    EXPECT_EQ(f->lbl_Angebotspreise_Artikel_Bez->text(), QStringLiteral("Birnensaft"));
    EXPECT_EQ(f->ARTIKEL_ID, QString::number(this->birne));
    EXPECT_EQ(f->MwSteuersatz->text(), QStringLiteral("7"));
    EXPECT_EQ(f->txt_DATUM_von_Angebotspreise->date(), QDate(2024, 12, 5));
    // This offer's start date was stored without a time, so 08 and 30 come from
    // Angebot_Zeit_Start.
    EXPECT_EQ(f->txt_Zeit_von_Angebotspreise(0)->text(), QStringLiteral("08"));
    EXPECT_EQ(f->txt_Zeit_von_Angebotspreise(1)->text(), QStringLiteral("30"));
    // The stored prices, not recomputed at the article's rate.
    EXPECT_EQ(f->vkNetto1->text(), QStringLiteral("1,5"));
    // At this article's 7 % a net price of 1.5 would give 1.605, so 1,79 can only be the stored
    // value.
    EXPECT_EQ(f->vkBrutto1->text(), QStringLiteral("1,79"));
    EXPECT_EQ(f->Angebotspreise_Art_DATENSATZ_STATUS, QStringLiteral("BEARBEITEN"));
    EXPECT_EQ(f->lbl_Angebotspreise_Artikel_SAve_Status->text(), QStringLiteral("(Bearbeiten)"));
    // Typing a gross price computes the net one at 7 %, and only that.
    f->vkBrutto1->setText(QStringLiteral("10,7"));
    // 10.7 / 1.07 = 10. The computed net price must not trigger a computation back, which could
    // rewrite the gross price while it is being typed.
    EXPECT_EQ(f->vkNetto1->text(), QStringLiteral("10"));
    EXPECT_EQ(f->vkBrutto1->text(), QStringLiteral("10,7"));

    // Filter by text.
    f->Combo_suchspalte->setCurrentText(QStringLiteral("EAN"));
    // Setting the text is enough to filter; no button is clicked. The column is chosen beforehand
    // so that the text is looked for in the EAN.
    f->txt_suche->setText(QStringLiteral("4001"));
    ASSERT_EQ(f->Tabelle_Angebotspreise->ListItems.Count(), 1);
    EXPECT_EQ(f->Tabelle_Angebotspreise->ListItems(1)->SubItems(2), QStringLiteral("Apfelsaft"));
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(Angebotsfenster, UebersichtLegtAnWeistUeberschneidungAbUndLoescht)
{
    Angebotspreise_uebersicht *f = angebotspreise_uebersicht_oeffnen();
    // No article search registered: the article is asked for by its code.
    this->dialoge.expectInput(QStringLiteral("4001"), artikelwahl_frage, artikelwahl_titel);
    f->cmd_art_Angebotspreise_neu_artikel->click();
    EXPECT_EQ(f->ARTIKEL_ID, QString::number(this->apfel));
    EXPECT_EQ(f->lbl_Angebotspreise_Artikel_Bez->text(), QStringLiteral("Apfelsaft"));
    EXPECT_EQ(f->MwSteuersatz->text(), QStringLiteral("19"));
    EXPECT_FALSE(f->cmd_art_Angebotspreise_neu_artikel->isEnabled());
    EXPECT_TRUE(f->cmd_Angebotspreise_Artikel_save->isEnabled());

    // Starts when the first offer ends: stored.
    this->zeitraum(f, QDate(2024, 12, 10), "0", "0", QDate(2024, 12, 20), "18", "00");
    f->txt_Angebotspreise_Menge->setText(QStringLiteral("2,5"));
    f->vkNetto1->setText(QStringLiteral("1,68"));
    // 1.68 * 1.19 = 1.9992, which is rounded to 2.00 and shown without the empty decimals.
    EXPECT_EQ(f->vkBrutto1->text(), QStringLiteral("2"));
    f->cmd_Angebotspreise_Artikel_save->click();
    // Picks out the new row: the article's older offer ends on 10 December, and the other offer
    // that ends after the 19th belongs to the other article.
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT Menge_verfügbar FROM Artikel_Angebotpreise "
                                         "WHERE Angebot_Datum_Ende > ? AND Art_ID = ?"),
                          {QDateTime(QDate(2024, 12, 19), QTime(0, 0)), this->apfel}),
              QStringLiteral("2,5"));
    EXPECT_EQ(f->Tabelle_Angebotspreise->ListItems.Count(), 3);
    EXPECT_TRUE(f->cmd_art_Angebotspreise_neu_artikel->isEnabled());

    // The same again overlaps the one just stored: refused.
    this->dialoge.expectMessageContaining(
        QStringLiteral("Der Angebotspreis wurde nicht gespeichert: Für diesen Artikel gilt bereits "
                       "ein Angebotspreis vom 10.12.2024 00:00 bis 20.12.2024 18:00"),
        forms::vbOK, angebot_speichern_titel);
    // The fields still hold the period just stored, so the second click tries to add it once more.
    f->cmd_Angebotspreise_Artikel_save->click();
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT Count(*) FROM Artikel_Angebotpreise")),
              QStringLiteral("3"));

    // Zero prices are asked about; No writes nothing and leaves "0.00".
    this->zeitraum(f, QDate(2025, 1, 1), "0", "0", QDate(2025, 1, 2), "0", "0");
    f->vkNetto1->setText(QString());
    f->vkBrutto1->setText(QString());
    this->dialoge.expectMessage(nullpreis_frage(false), forms::vbNo, QString());
    f->cmd_Angebotspreise_Artikel_save->click();
    EXPECT_EQ(f->vkNetto1->text(), QStringLiteral("0.00"));
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT Count(*) FROM Artikel_Angebotpreise")),
              QStringLiteral("3"));

    // In state "NEU" the ID box holds the article: delete refuses instead of hitting an offer.
    this->dialoge.expectMessage(kein_angebot_gewaehlt_text, forms::vbOK, QString());
    f->cmd_Angebotspreise_Artikel_loesch->click();
    // An article's ID may also be the ID of some offer, so the count confirms that no row was
    // deleted.
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT Count(*) FROM Artikel_Angebotpreise")),
              QStringLiteral("3"));

    // Delete all shown: only the filtered ones.
    f->Combo_suchspalte->setCurrentText(QStringLiteral("Artikel_Bezeichnung"));
    f->txt_suche->setText(QStringLiteral("Apfel"));
    // Part of the name is enough to match. The two rows are the article's original offer and the
    // one stored above.
    ASSERT_EQ(f->Tabelle_Angebotspreise->ListItems.Count(), 2);
    this->dialoge.expectMessage(alle_loeschen_frage, forms::vbYes, angebot_loeschen_titel);
    f->cmd_loesch_alle->click();
    EXPECT_EQ(f->Tabelle_Angebotspreise->ListItems.Count(), 0);
    // The offer hidden by the filter is still there. That it is the only one left shows further
    // down, where deleting a single offer brings the count to 0.
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT Art_ID FROM Artikel_Angebotpreise")),
              QString::number(this->birne));

    // Delete the chosen one.
    f->txt_suche->setText(QString());
    // With the filter cleared the remaining offer is listed again, now as row 1.
    this->klick(f->Tabelle_Angebotspreise, 1);
    this->dialoge.expectMessage(angebot_loeschen_frage(this->birne), forms::vbYes,
                                angebot_loeschen_titel);
    f->cmd_Angebotspreise_Artikel_loesch->click();
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT Count(*) FROM Artikel_Angebotpreise")),
              QStringLiteral("0"));
    // After deleting, the window holds no offer any more: the ID box is back to 0 and the delete
    // button is locked, so a second click cannot hit anything.
    EXPECT_EQ(f->txt_Angebotspreise_Artikel_ID->text(), QStringLiteral("0"));
    EXPECT_FALSE(f->cmd_Angebotspreise_Artikel_loesch->isEnabled());
    EXPECT_TRUE(this->dialoge.verify());
}

TYPED_TEST(Angebotsfenster, ArtikelfensterSpeichertAngeboteUndBundleteile)
{
    Artikelverwaltung *f = artikelverwaltung_oeffnen();
    // The window opens on the first article by itself; the offers and bundle parts below are
    // stored for that one.
    ASSERT_EQ(f->ARTIKEL_ID, QString::number(this->apfel));
    f->SSTab1->setCurrentIndex(2);
    // Only the offer of the article shown, where the overview lists those of both.
    ASSERT_EQ(f->Tabelle_Angebotspreise->ListItems.Count(), 1);

    // New enters the edit state; an overlapping period is refused.
    f->cmd_art_Angebotspreise_neu_artikel->click();
    // Two states run side by side: the article is being edited while the offer within it is new.
    EXPECT_EQ(f->DATENSATZ_STATUS, QStringLiteral("BEARBEITEN"));
    EXPECT_EQ(f->Angebotspreise_Art_DATENSATZ_STATUS, QStringLiteral("NEU"));
    // Starts at 23:00 on 9 December, one hour before the stored offer ends, which is enough to be
    // refused.
    this->zeitraum(f, QDate(2024, 12, 9), "23", "0", QDate(2024, 12, 31), "0", "0");
    f->vkNetto1->setText(QStringLiteral("1"));
    this->dialoge.expectMessageContaining(
        QStringLiteral("bereits ein Angebotspreis vom 01.12.2024 08:30 bis 10.12.2024 00:00"),
        forms::vbOK, angebot_speichern_titel);
    f->cmd_Angebotspreise_Artikel_save->click();
    // Starting at the end of the other one it is stored and listed.
    f->txt_DATUM_von_Angebotspreise->setValue(QDate(2024, 12, 10));
    // Only date and hour are changed. The minute, the end and the price must have survived the
    // refusal, or the save below would store something else.
    f->txt_Zeit_von_Angebotspreise(0)->setText(QStringLiteral("0"));
    f->cmd_Angebotspreise_Artikel_save->click();
    EXPECT_EQ(f->Tabelle_Angebotspreise->ListItems.Count(), 2);
    // Only the net price 1 was typed; the gross price was computed at 19 % and stored with it.
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT vkBrutto1 FROM Artikel_Angebotpreise WHERE "
                                         "Art_ID = ? AND vkNetto1 = 1"),
                          {this->apfel}),
              QStringLiteral("1,19"));

    // A bundle part chosen by its EAN, with a German quantity.
    f->SSTab1->setCurrentIndex(3);
    this->dialoge.expectInput(QStringLiteral("4002"), artikelwahl_frage, artikelwahl_titel);
    f->cmd_art_Bundle_neu_artikel->click();
    // The chosen part is only remembered here; it becomes a row when the save button is clicked.
    EXPECT_EQ(f->NEUE_ART_BUNDLE_ID, this->birne);
    f->txt_bundle_Menge->setText(QStringLiteral("2,5"));
    f->cmd_bundle_Artikel_save->click();
    ASSERT_EQ(f->Tabelle_Bundle->ListItems.Count(), 1);
    EXPECT_EQ(f->Tabelle_Bundle->ListItems(1)->SubItems(1), QStringLiteral("Birnensaft"));
    EXPECT_EQ(f->Tabelle_Bundle->ListItems(1)->SubItems(3), QStringLiteral("2,5"));

    // Changing the quantity, then removing the part.
    this->klick(f->Tabelle_Bundle, 1);
    // The click has selected the stored part, so saving now changes its quantity and does not add
    // a second row.
    f->txt_bundle_Menge->setText(QStringLiteral("3"));
    f->cmd_bundle_Artikel_save->click();
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT Menge FROM Artikel_Bundle_ZUORDNUNGEN")),
              QStringLiteral("3"));
    this->dialoge.expectMessage(bundle_loeschen_frage(this->birne), forms::vbYes,
                                bundle_loeschen_titel);
    f->cmd_bundle_Artikel_loesch->click();
    // Removing one part leaves none, which also shows that the changed quantity was not stored as
    // an extra row.
    EXPECT_EQ(this->zelle(QStringLiteral("SELECT Count(*) FROM Artikel_Bundle_ZUORDNUNGEN")),
              QStringLiteral("0"));
    EXPECT_EQ(f->Tabelle_Bundle->ListItems.Count(), 0);
    EXPECT_TRUE(this->dialoge.verify());
}

} // namespace
