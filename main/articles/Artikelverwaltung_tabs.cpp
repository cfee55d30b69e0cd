// The article window's detail tabs: what each tab loads, the sub-record lists and their picks,
// the stock options and the help symbols.

#include "main/articles/Artikelverwaltung.h"
#include "main/articles/artikelverweise.h"
#include "main/articles/ek_statistik.h"
#include "main/articles/lagerbestand.h"
#include "main/core/auswahllisten.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/formhilfen.h"
#include "main/core/mwst_saetze.h"
#include "main/core/programmwerte.h"
#include "platform/ado/engine.h"
#include "platform/forms/webbrowsercontrol.h"
#include "platform/text/vb.h"

#include <QDir>
#include <QSignalBlocker>
#include <functional>
#include <tuple>

namespace {

// Option_BEstandspflege_art_Click puts this tooltip on the stock and minimum-stock boxes together
// with the grey background while the stock is kept per store, and the next one with the white
// background otherwise.
const QString tt_grau = QStringLiteral(
    "Der Gesamtbestand wird aus der Summe der einzelnen Lager automatisch berechnet...");
const QString tt_weiss = QStringLiteral("Hier den Bestand eingeben...");

// Rows of a sub-record query into a list view: the first column as row text, the rest as
// sub-items. A failing query leaves the list empty and is logged.
void liste_fuellen(forms::ListView *liste, const QString &sql, const QVariantList &werte)
{
    // Emptied before the query is opened, so neither an error on opening nor an empty result
    // leaves rows of the article shown before.
    liste->ListItems.Clear();
    try {
        artikel::Abfrage a;
        a.art = artikel::aktuelle_datenbankart();
        a.sql = sql;
        a.werte = werte;
        ado::Recordset r = a.oeffnen();
        if (r.RecordCount() == 0)
            return;
        r.MoveFirst();
        // The number of columns comes from the list's headers, not from the query, so a SELECT
        // must deliver at least as many fields as its list has headers. If the first field of the
        // first row holds no valid value, the count is 0 and the rows get their row text alone.
        const int spalten = r.Fields(0).Value().isValid() ? liste->ColumnHeaders.Count() : 0;
        while (!r.Eof()) {
            forms::ListItem *z =
                liste->ListItems.Add(forms::RecordSource::displayText(r.Fields(0).Value()));
            // Sub-item n is field n of the SELECT. The click handlers read sub-items by number, so
            // moving a column in a query means changing the numbers there too: in the store list 1
            // is Lager, 2 Bestand_Lager and 3 Mindest_Bestand_Lager.
            for (int i = 1; i < spalten; ++i)
                z->setSubItems(i, forms::RecordSource::displayText(r.Fields(i).Value()));
            r.MoveNext();
        }
    } catch (const ado::Error &e) {
        // The error ends here. Callers learn of it only through the row count, so for them a
        // failed read looks like an article without sub-records.
        qWarning("Artikelverwaltung %s: %s", qPrintable(liste->objectName()),
                 qPrintable(e.description));
    }
}

} // namespace

void Artikelverwaltung::tabs_verdrahten()
{
    forms::on(SSTab1, &QTabWidget::currentChanged, this,
              [this] { SSTab1_Click(SSTab1->currentIndex()); });
    // Tab 0 holds the document folder. The other tabs stand for text boxes counted on from 3, so
    // tab 1 focuses txtFields(4) and tab 2 txtFields(5); a tab without such a box is passed over.
    forms::on(SSTab2, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 0)
            dokumentablage_laden();
        else if (txtFields.exists(3 + tab))
            txtFields(3 + tab)->setFocus();
    });
    forms::on(SSTab2->tabBar(), &QTabBar::tabBarDoubleClicked, this, [this] { SSTab2_DblClick(); });
    Option_BEstandspflege_art.on(&QRadioButton::clicked, this,
                                 [this](int index) { Option_BEstandspflege_art_Click(index); });
    Option_Bestands_Verlauf_Auswahl.on(&QRadioButton::clicked, this, [this](int index) {
        Option_Bestands_Verlauf_Auswahl_Click(index);
    });
    forms::on(Tabelle_Angebotspreise, &forms::ListView::Click, this,
              [this] { Tabelle_Angebotspreise_Click(); });
    // Tabelle_Angebotspreise_Click returns at once while the save button is disabled. In that
    // state releasing the mouse on the list goes to cmd_bearbeite_DS_Click instead.
    forms::on(Tabelle_Angebotspreise, &forms::ListView::MouseUp, this, [this] {
        if (!cmd_Angebotspreise_Artikel_save->isEnabled())
            cmd_bearbeite_DS_Click();
    });
    forms::on(Tabelle_Bundle, &forms::ListView::Click, this, [this] { Tabelle_Bundle_Click(); });
    forms::on(Tablelle_einzelne_SN_Liste, &forms::ListView::Click, this,
              [this] { Tablelle_einzelne_SN_Liste_Click(); });
    forms::on(Tablelle_Lager, &forms::ListView::Click, this, [this] { Tablelle_Lager_Click(); });
    // The number follows the box on each change, also when code fills it: Tabelle_Bundle_Click
    // sets it by writing the picked row's ID, and SSTab1_Click takes it back to 0 by emptying the
    // box.
    forms::onChange(txt_bundle_Artikel_ID, this, [this] {
        NEUE_ART_BUNDLE_ID = static_cast<int>(text::Val(txt_bundle_Artikel_ID->text()));
    });
    // Enter presses the button rather than calling its handler, so it does nothing while the
    // button is disabled.
    forms::on(txt_einzelne_SN_Liste_hinzufuegen, &QLineEdit::returnPressed, this,
              [this] { cmd_einzelne_SN_Liste_hinzufuegen->click(); });
    // A typed net price goes into maske and the texts are then shown again from there. Changes
    // made while synchron_ is set stop here and do not reach maske; the gross price below works
    // the same way.
    forms::onChange(vkNetto1, this, [this] {
        if (!synchron_) {
            maske.vkNetto1_setzen(vkNetto1->text());
            maske_texte_zeigen();
        }
    });
    forms::onChange(vkBrutto1, this, [this] {
        if (!synchron_) {
            maske.vkBrutto1_setzen(vkBrutto1->text());
            maske_texte_zeigen();
        }
    });
    angebote_verdrahten();
    // A new start or end date reloads all purchase figures, not just those of the chosen period,
    // because ek_statistik_laden fills them in one go.
    forms::on(txt_DATUM_von_EK, &forms::DatePicker::CloseUp, this,
              [this] { ek_statistik_laden(); });
    forms::on(txt_DATUM_bis_EK, &forms::DatePicker::CloseUp, this,
              [this] { ek_statistik_laden(); });

    // Pick lists that fill a box of the article while it is edited.
    const std::pair<forms::ComboBox *, int> uebernahmen[] = {
        {Combo_Einheit, 58},
        {Combo_Kategorie, 20},
        {Combo_KategorieB, 35},
        {Combo_KategorieC, 36},
        {Combo_MwST_Satz, 10},
        {Combo_HauptLager_Auswahl, 23},
        {Combo_LAGERORT_im_Lagerl_Auswahl, 59},
        {Combo_Artikel_Lagerkennzeichen, 48},
        {Combo_Artikel_Bestandspflege, 40},
    };
    // While an article is edited, a pick is written to the box with the paired index: an entry of
    // Combo_Kategorie goes to txtFields(20). At rest the boxes stay as they are. The pair is
    // copied into the lambda because the array is gone once this method returns, and it is named
    // anew because structured bindings cannot be captured directly before C++20.
    for (const auto &[combo, index] : uebernahmen) {
        forms::onClick(combo, this, [this, combo = combo, index = index] {
            if (maske.DATENSATZ_STATUS != artikel::Status::RUHE)
                txtFields(index)->setText(combo->currentText().trimmed());
            else if (combo == Combo_MwST_Satz)
                mwst_liste_folgen(); // at rest the box keeps its rate
        });
    }
    // A store typed into the main-store box is the article's main store, a new one as well.
    forms::onChange(Combo_HauptLager_Auswahl, this, [this] {
        if (maske.DATENSATZ_STATUS != artikel::Status::RUHE)
            txtFields(artikel::feld::Hauptlager)
                ->setText(Combo_HauptLager_Auswahl->currentText().trimmed());
    });
    // The main-store list shows the main store the box holds, however the box's text changes (an
    // article shown, a new one given its store, typed); a store the list lacks stays its text.
    forms::on(txtFields(artikel::feld::Hauptlager), &QLineEdit::textChanged, this,
              [this](const QString &text) {
                  const QString lager = text.trimmed();
                  // Ends the echo between list and box: the list's change handler writes the box,
                  // which calls this handler again with the text the list already shows. Comparing
                  // trimmed texts also leaves a blank just typed in the list alone.
                  if (Combo_HauptLager_Auswahl->currentText().trimmed() == lager)
                      return;
                  // Without the blocker, setting the list would run its change handler and write
                  // the box that is being followed.
                  const QSignalBlocker still(Combo_HauptLager_Auswahl);
                  // MatchFixedString ignores case, so "lager 1" finds the entry "Lager 1". The
                  // list then shows its own spelling while the box keeps the typed one.
                  const int eintrag =
                      Combo_HauptLager_Auswahl->findText(lager, Qt::MatchFixedString);
                  // The index comes before the text: a store not found gives -1, which empties an
                  // editable list, so setEditText must follow to show the name.
                  Combo_HauptLager_Auswahl->setCurrentIndex(eintrag);
                  if (eintrag < 0)
                      Combo_HauptLager_Auswahl->setEditText(lager);
              });
    // The stock flags' lists show the article's "ja" or "nein".
    Public::liste_folgt_feld(*Combo_Artikel_Lagerkennzeichen,
                             *txtFields(artikel::feld::Lagerartikel));
    Public::liste_folgt_feld(*Combo_Artikel_Bestandspflege, *txtFields(artikel::feld::POS));
    // One rate for box and list, however the box's text changes (an article shown, typed, new).
    forms::on(txtFields(artikel::feld::MwSt_Satz), &QLineEdit::textChanged, this,
              [this] { mwst_liste_folgen(); });
    // The store is set first because lager_liste_laden looks up the row for txt_Lager. The zeros
    // stand for an unsaved article, where that method returns without touching the boxes.
    forms::onClick(Combo_Lager_Auswahl, this, [this] {
        txt_Lager->setText(Combo_Lager_Auswahl->currentText());
        txt_Bestand_Lager->setText(QStringLiteral("0"));
        txt_Mindest_Bestand_Lager->setText(QStringLiteral("0"));
        lager_liste_laden();
    });
}

// Runs on each change of the main tab and has two paths. An enabled cmd_SPEICHERN counts as
// editing: lists still missing are filled and the method returns, so the record is not loaded
// again over an edit in progress. At rest the category lists are refilled, the record is loaded
// and the switch fills the chosen tab.
void Artikelverwaltung::SSTab1_Click(int tab)
{
    // Built before anything else: the tab never shows without its parts, even while editing.
    reiterteile_bauen(tab);
    if (cmd_SPEICHERN->isEnabled()) {
        // While editing the tab shows what it holds: its pick lists as read when it first
        // showed (now, the first time), and never the serial numbers of another article than
        // the edited one.
        if (tab == artikel::tab_artikeluebersicht && !einheiten_gelesen_)
            einheiten_laden();
        if (tab == artikel::tab_bestand) {
            lagerlisten_laden();
            if (!lagerorte_gelesen_)
                artikel_lagerorte_laden();
            sn_liste_nachfuehren();
        }
        return;
    }
    {
        const QSignalBlocker b1(Combo_Kategorie), b2(Combo_KategorieB), b3(Combo_KategorieC);
        Public::kategorien_listen_laden(*Combo_Kategorie, *Combo_KategorieB, *Combo_KategorieC);
    }
    // Must come before the switch, whose branches read the article's boxes: 45 for the picture, 23
    // for the main store and 1 for the name above the statistics.
    if (tab != 0)
        artikel_datensatz_laden(true);
    switch (tab) {
    case 0:
        setWindowTitle(artikel::fenstername);
        break;
    case 1: {
        einheiten_laden();
        Public::bild_einpassen(Bild1, txtFields(45)->text(), true);
        break;
    }
    case 2:
        ek_statistik_laden();
        angebotspreise_liste_laden();
        Tabelle_Angebotspreise_Click();
        break;
    case 3: {
        lagerlisten_laden();
        artikel_bestandsverlauf();
        artikel_lagerorte_laden();
        // lager_liste_laden leaves the list alone for an unsaved article. Without clearing it
        // here, rows of the previous article would decide the option below.
        Tablelle_Lager->ListItems.Clear();
        einzel_sn_liste_laden();
        lager_liste_laden();
        // The rows just read decide how the stock is kept: with at least one store row option 1
        // (per store) is chosen, with none option 0 (a single figure).
        const int option = Tablelle_Lager->ListItems.Count() > 0 ? 1 : 0;
        Option_BEstandspflege_art(option)->setChecked(true);
        // setChecked does not emit clicked, so the handler has to be called by hand. It runs after
        // setChecked because sn_bestandshinweis_setzen reads the state of the button.
        Option_BEstandspflege_art_Click(option);
        Tabelle_Bundle->ListItems.Clear();
        lbl_bundle_Artikel_Bez->setText(QString());
        // Emptying this box also resets NEUE_ART_BUNDLE_ID through its change handler, so no
        // bundle article of the previous record stays picked if the new list is empty.
        txt_bundle_Artikel_ID->setText(QString());
        bundle_liste_laden();
        Tabelle_Bundle_Click();
        // The loads above may have left another store in txt_Lager, such as the first row's or the
        // one in Combo_Lager_Auswahl. Setting the main store and loading once more makes its stock
        // the one shown and the one kept in ALTER_ZIELLAGER_BESTAND.
        txt_Lager->setText(txtFields(23)->text());
        lager_liste_laden();
        break;
    }
    case 4:
        ek_statistik_laden();
        break;
    case 5:
        // The five captions are those SSTab2_DblClick stores under "SSTab2(0)" to "SSTab2(4)". A
        // tab without a stored caption keeps its present one.
        for (int n = 0; n < 5; ++n) {
            const QString titel =
                Public::config_db_lesen(artikel::fenstername, QStringLiteral("SSTab2(%1)").arg(n),
                                        QStringLiteral("TabCaption"));
            if (!titel.isEmpty())
                SSTab2->setTabText(n, titel);
        }
        dokumentablage_laden();
        break;
    case 6: {
        // Hidden and emptied before the right is checked, so nothing of an earlier visit shows
        // when the check refuses.
        SSTab_Statistik_Ansicht->hide();
        ListView_Statistik_Detail->ListItems.Clear();
        const auto &recht = artikel::artikelverwaltung_umgebung().recht_pruefen;
        const bool erlaubt = !recht || recht(QStringLiteral("PW_Art_Kunden_Statistik"));
        if (!erlaubt) {
            // Changing the index fires currentChanged, so SSTab1_Click(0) runs to its end inside
            // this call before the method returns.
            SSTab1->setCurrentIndex(0);
            return;
        }
        SSTab_Statistik_Ansicht->show();
        Combo_Statistik_Auswahl_Click();
        SSTab_Statistik_Ansicht->setCurrentIndex(0);
        Lbl_Artikel_name->setText(txtFields(1)->text());
        break;
    }
    default:
        break;
    }
}

void Artikelverwaltung::SSTab2_DblClick()
{
    // The index carried by the signal is not used: the first press of the double click has already
    // made the tab the current one.
    const int tab = SSTab2->currentIndex();
    const QString titel = forms::InputBox(
        QStringLiteral("Bitte geben Sie einen neuen Namen für diese Registrierkarte an...\r\r"),
        QStringLiteral("Feldbezeichnung ändern"), SSTab2->tabText(tab));
    // An empty answer changes nothing, neither the tab nor the stored caption. A caption can
    // therefore be replaced but not blanked.
    if (titel.isEmpty())
        return;
    SSTab2->setTabText(tab, titel);
    Public::config_db_speichern(artikel::fenstername, QStringLiteral("SSTab2(%1)").arg(tab),
                                QStringLiteral("TabCaption"), titel);
}

void Artikelverwaltung::dokumentablage_laden()
{
    // SSTab2's handler calls this method directly, without the building done in SSTab1_Click, so
    // the parts are ensured here before WebBrowser is used.
    reiterteile_bauen(5);
    const QString basis =
        Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/artikel/Dokumentablage/");
    // The folder name keeps the blank in front of the number that older versions gave it, so
    // the documents filed there before are found.
    const QString ordner =
        basis + QLatin1Char(' ') + QString::number(static_cast<qint64>(text::Val(ARTIKEL_ID)));
    // For ARTIKEL_ID "42" the path ends in "Dokumentablage/ 42". mkpath creates missing parent
    // folders too and accepts an existing one, so showing the tab is enough to give an article its
    // folder.
    QDir().mkpath(ordner);
    WebBrowser->Navigate(ordner + QLatin1Char('/'));
}

void Artikelverwaltung::ek_statistik_laden()
{
    // A new article is looked up with an empty number whatever ID_Nummer shows, while the purchase
    // price in its box is passed on as for a saved one.
    const bool neu = maske.DATENSATZ_STATUS == artikel::Status::NEU;
    const artikel::Ek_Statistik s = artikel::ek_statistik_laden(
        neu ? QString() : ID_Nummer->text(), txtFields(artikel::feld::EK)->text(),
        txt_DATUM_von_EK->date(), txt_DATUM_bis_EK->date());
    // Figures that could not be read say so; empty boxes would read as "no goods receipts".
    const bool fehlt = !s.fehler.isEmpty();
    // Each period has two boxes that differ only in the ending: "_30days" leads to
    // txt_EK_netto_durchschnitt_30days and txt_EK_netto_summe_30days, the empty ending to the
    // figures since the beginning. The lookup result is used unchecked, so a new period needs both
    // names in ek_werte.
    const auto zeigen = [this, fehlt](const char *endung, const artikel::Ek_Werte &w) {
        const QString e = QString::fromLatin1(endung);
        ek_werte.value(QStringLiteral("txt_EK_netto_durchschnitt") + e)
            ->setText(fehlt ? artikel::ek_fehlt_text : w.durchschnitt);
        ek_werte.value(QStringLiteral("txt_EK_netto_summe") + e)
            ->setText(fehlt ? artikel::ek_fehlt_text : w.summe);
    };
    ek_werte.value(QStringLiteral("lbl_EK_Durchschnitt"))->setText(s.lbl_EK_Durchschnitt);
    zeigen("", s.seit_beginn);
    zeigen("_30days", s.tage_30);
    zeigen("_90days", s.tage_90);
    zeigen("_180days", s.tage_180);
    zeigen("_365days", s.tage_365);
    zeigen("_von_bis", s.von_bis);
    const QSignalBlocker b(txt_neuEK);
    txt_neuEK->Clear();
    for (const QString &e : s.txt_neuEK)
        txt_neuEK->AddItem(e);
    // value(0) gives an empty text when there are no prices, so this line also works on an empty
    // list.
    txt_neuEK->setCurrentText(s.txt_neuEK.value(0));
    // Shown after the boxes are filled, so they already carry the missing-figure text while the
    // message is open.
    if (fehlt)
        forms::MsgBox(s.fehler, forms::vbExclamation, QStringLiteral("Einkaufspreise"));
    artikel_einkauf_statistik();
}

void Artikelverwaltung::artikel_einkauf_statistik()
{
    // Filled whichever tab is shown: the purchase tab, shown while editing, shows what was
    // filled last.
    if (const auto &zeigen = artikel::artikelverweise().einkauf_statistik_zeigen) {
        // This method is also reached from the offer price tab and the date pickers, when tab 4
        // may not have been shown yet. Its table and chart are dereferenced in the next call, so
        // they must exist by then.
        reiterteile_bauen(4);
        zeigen(ID_Nummer->text(), *Tabelle_Statistik_Einkaufspreise,
               *RMChart_Einkaufspreis_verlauf);
    }
}

void Artikelverwaltung::einheiten_laden()
{
    // Filling the list can change its current entry. While an article is edited, the pick handler
    // would then write that entry to the unit box.
    const QSignalBlocker b(Combo_Einheit);
    Public::einheiten_liste_laden(*Combo_Einheit);
    einheiten_gelesen_ = true;
}

void Artikelverwaltung::einzel_sn_liste_laden()
{
    Tablelle_einzelne_SN_Liste->ListItems.Clear();
    const qint64 id = static_cast<qint64>(text::Val(ARTIKEL_ID));
    // Remembers whose serial numbers the list holds, 0 for an unsaved article. It is set before
    // the query, so sn_liste_nachfuehren does not repeat a failed read each time the tab is shown.
    sn_liste_artikel_ = id;
    if (id != 0)
        liste_fuellen(Tablelle_einzelne_SN_Liste,
                      QStringLiteral("SELECT Artikel_ID, SN, timestamp1 FROM Artikel_EINZELNE_SN "
                                     "WHERE Artikel_ID=? ORDER BY SN"),
                      {id});
    lbl_gefundene_Seriennummern->setText(
        QString::number(Tablelle_einzelne_SN_Liste->ListItems.Count())
        + QStringLiteral(" Einträge"));
}

void Artikelverwaltung::sn_liste_nachfuehren()
{
    // While the same article stays in the window the list is not read again, so returning to the
    // tab keeps its rows and the selected one.
    if (sn_liste_artikel_ != static_cast<qint64>(text::Val(ARTIKEL_ID)))
        einzel_sn_liste_laden();
}

void Artikelverwaltung::mwst_liste_folgen()
{
    QStringList eintraege;
    // The entries are gathered in list order, so the position mwst_eintrag returns can be used
    // directly as the list's index.
    for (int i = 0; i < Combo_MwST_Satz->count(); ++i)
        eintraege << Combo_MwST_Satz->itemText(i);
    const int eintrag =
        Public::mwst_eintrag(eintraege, txtFields(artikel::feld::MwSt_Satz)->text());
    if (eintrag == Combo_MwST_Satz->currentIndex())
        return;
    // Quietly: the list's Click would write the box it follows.
    const QSignalBlocker still(Combo_MwST_Satz);
    Combo_MwST_Satz->setListIndex(eintrag);
}

// Refills the store list and then brings the stock boxes into line with the store in txt_Lager.
// With txt_Lager empty, the first row's store is taken. The figures come from the row with exactly
// that name; if no row has it, the stock is read through lager_bestand_lesen. Callers set
// txt_Lager first and the boxes follow from it.
void Artikelverwaltung::lager_liste_laden()
{
    const qint64 id = static_cast<qint64>(text::Val(ARTIKEL_ID));
    if (id == 0)
        return; // an unsaved article: the list and the boxes stay
    liste_fuellen(Tablelle_Lager,
                  QStringLiteral("SELECT Artikel_ID, Lager, Bestand_Lager, Mindest_Bestand_Lager "
                                 "FROM Artikel_Lager WHERE Artikel_ID=? ORDER BY Lager"),
                  {id});
    if (txt_Lager->text().isEmpty() && Tablelle_Lager->ListItems.Count() > 0)
        txt_Lager->setText(Tablelle_Lager->ListItems(1)->SubItems(1));
    bool zeile = false;
    for (int i = 1; i <= Tablelle_Lager->ListItems.Count(); ++i) {
        forms::ListItem *z = Tablelle_Lager->ListItems(i);
        if (z->SubItems(1) == txt_Lager->text() && !txt_Lager->text().isEmpty()) {
            txt_Bestand_Lager->setText(z->SubItems(2));
            txt_Mindest_Bestand_Lager->setText(z->SubItems(3));
            zeile = true;
            break;
        }
    }
    // A store without its row yet: its stock is what a save books against (the main store of an
    // article kept in no store holds the whole stock), so the box and its snapshot show that.
    if (!zeile && !txt_Lager->text().trimmed().isEmpty()) {
        try {
            txt_Bestand_Lager->setText(
                artikel::lager_bestand_lesen(static_cast<qint32>(id), txt_Lager->text()).toText());
        } catch (const ado::Error &e) {
            Public::fehler_protokollieren(e.number, e.description,
                                          QStringLiteral("lager_liste_laden"));
        }
    }
    // Taken after both ways of filling the box, so the snapshot equals the stock shown, whether it
    // came from a row or from lager_bestand_lesen.
    ALTER_ZIELLAGER_BESTAND = txt_Bestand_Lager->text();
}

// Tabelle_Angebotspreise_Click relies on this column order: the row text is the ID, sub-item 2 the
// quantity, 3 and 4 the start date and time, 5 and 6 the end, 7 and 8 the net and gross price.
// Unlike lager_liste_laden, there is no early return for ID 0, so an unsaved article does not keep
// the previous one's offers on show.
void Artikelverwaltung::angebotspreise_liste_laden()
{
    const qint64 id = static_cast<qint64>(text::Val(ARTIKEL_ID));
    liste_fuellen(Tabelle_Angebotspreise,
                  QStringLiteral("SELECT ID, Art_ID, Menge_verfügbar, Angebot_Datum_Start, "
                                 "Angebot_Zeit_Start, Angebot_Datum_Ende, Angebot_Zeit_Ende, "
                                 "vkNetto1, vkBrutto1 FROM Artikel_Angebotpreise WHERE Art_ID=? "
                                 "ORDER BY ID"),
                  {id});
}

void Artikelverwaltung::artikel_lagerorte_laden()
{
    // Blocked because a changed entry would otherwise be written to the article's storage place
    // box during an edit.
    const QSignalBlocker b(Combo_LAGERORT_im_Lagerl_Auswahl);
    Public::lagerorte_liste_laden(*Combo_LAGERORT_im_Lagerl_Auswahl,
                                  txtFields(artikel::feld::Hauptlager)->text());
    lagerorte_gelesen_ = true;
}

void Artikelverwaltung::kategorien_und_lagerorte_laden(bool artikel_lagerorte)
{
    // The box of the article and the list's filter show the same categories: read once.
    const auto beide = [](QComboBox *feld, QComboBox *filter) {
        // Joins two lists into one target: clearing and adding act on both, so one read of the
        // categories fills the article's list and the filter alike. The pointers are captured by
        // value because the callbacks outlive this lambda's parameters.
        return Public::Auswahlliste(
            [feld, filter] {
                feld->clear();
                filter->clear();
            },
            [feld, filter](const QString &eintrag) {
                feld->addItem(eintrag);
                filter->addItem(eintrag);
            });
    };
    // A filter keeps what it shows: refilling it must not change the list's search.
    const auto filter_behalten = [](QComboBox *filter, const std::function<void()> &fuellen) {
        const QSignalBlocker b(filter);
        const QString gewaehlt = filter->currentText();
        fuellen();
        filter->setCurrentText(gewaehlt);
    };
    {
        const QSignalBlocker b1(Combo_Kategorie), b2(Combo_KategorieB), b3(Combo_KategorieC),
            f1(Combo_Kategorie2), f2(Combo_Kategorie2B), f3(Combo_Kategorie2C);
        // Read before loading, as the load clears the filters. One call refills all three, so they
        // are saved here together rather than through filter_behalten, which handles a single
        // filter.
        const QString gewaehlt[] = {Combo_Kategorie2->currentText(),
                                    Combo_Kategorie2B->currentText(),
                                    Combo_Kategorie2C->currentText()};
        Public::kategorien_listen_laden(beide(Combo_Kategorie, Combo_Kategorie2),
                                        beide(Combo_KategorieB, Combo_Kategorie2B),
                                        beide(Combo_KategorieC, Combo_Kategorie2C));
        Combo_Kategorie2->setCurrentText(gewaehlt[0]);
        Combo_Kategorie2B->setCurrentText(gewaehlt[1]);
        Combo_Kategorie2C->setCurrentText(gewaehlt[2]);
    }
    // The article's list holds the locations of its store, the filter those of the store the
    // list is filtered by (every store when none is chosen).
    if (artikel_lagerorte)
        artikel_lagerorte_laden();
    filter_behalten(Combo_LAGERORT_im_Lagerl_Auswahl2, [this] {
        Public::lagerorte_liste_laden(*Combo_LAGERORT_im_Lagerl_Auswahl2,
                                      Combo_HauptLager_Auswahl2->currentText());
    });
}

// The order matters: values typed on the article are first added to the stored pick lists, and
// only then are the lists read again, so a new category or storage place shows up at once.
void Artikelverwaltung::nach_dem_speichern()
{
    auswahllisten_ergaenzen();
    kategorien_und_lagerorte_laden();
    lagerlisten_laden();
    const QString suchtext = artikel::suchtext_nach_speichern(
        txt_Suchstring->text(), Combo_suche_in_Spalte->currentText(), maske.txtFields);
    if (suchtext != txt_Suchstring->text()) {
        // The list is searched once, by the save's own step.
        const QSignalBlocker b(txt_Suchstring);
        txt_Suchstring->setText(suchtext);
    }
}

void Artikelverwaltung::auswahllisten_ergaenzen()
{
    // Categories and storage places typed on the article join their pick lists.
    const auto text = [this](int feld) {
        return txtFields(feld)->text().trimmed();
    };
    const int kategorien[] = {artikel::feld::Kategorie1, artikel::feld::Kategorie2,
                              artikel::feld::Kategorie3};
    // Levels count from 1 and the array from 0: level 2 takes kategorien[1], the box of
    // Kategorie2.
    for (qint16 ebene = 1; ebene <= 3; ++ebene)
        Public::kategorie_anlegen(text(kategorien[ebene - 1]), ebene);
    // A storage place is filed together with its main store, matching artikel_lagerorte_laden,
    // which reads the places for the store in that box.
    Public::lagerort_anlegen(text(artikel::feld::Lagerort), text(artikel::feld::Hauptlager));

    const QString einheit = txtFields(artikel::feld::Einheit)->text();
    if (einheit.isEmpty())
        return;
    const QString gefunden = Public::Datenbank_Abfrage(
        QStringLiteral("SELECT id FROM Spalten_biblio WHERE Art LIKE 'Einheiten' AND "
                       "Bezeichnung LIKE ?"),
        {einheit.left(30)});
    // The unit is inserted only if the query found no id for it.
    if (gefunden.isEmpty())
        Public::Datenbank_schreiben(
            QStringLiteral("INSERT INTO Spalten_biblio (Bezeichnung, Art) VALUES (?, 'Einheiten')"),
            {einheit});
}

// Switches between one stock figure for the article (index 0) and stock per store (index 1).
// Besides clicks, SSTab1_Click calls it when the stock tab opens. Index 1 greys the two total
// boxes, shows the store frame and loads the store list; index 0 leaves the store boxes as they
// are, only hidden with their frame.
void Artikelverwaltung::Option_BEstandspflege_art_Click(int index)
{
    const bool mehrere = index == 1;
    for (int i : {artikel::feld::Bestand, artikel::feld::Mindest_Bestand}) {
        QLineEdit *box = txtFields(i);
        QPalette p = box->palette();
        p.setColor(QPalette::Base, mehrere ? QColor(224, 224, 224) : QColor(Qt::white));
        box->setPalette(p);
        box->setToolTip(mehrere ? tt_grau : tt_weiss);
    }
    Frame_UnterLager->setVisible(mehrere);
    if (mehrere) {
        txt_Bestand_Lager->setText(QStringLiteral("0"));
        txt_Mindest_Bestand_Lager->setText(QStringLiteral("0"));
        // A store chosen in the list takes precedence over the one in txt_Lager. With nothing
        // chosen txt_Lager stays, and if that is empty too, lager_liste_laden takes the first row.
        if (!Combo_Lager_Auswahl->currentText().isEmpty())
            txt_Lager->setText(Combo_Lager_Auswahl->currentText());
        lager_liste_laden();
    }
    sn_bestandshinweis_setzen();
}

void Artikelverwaltung::sn_bestandshinweis_setzen()
{
    lbl_einzelne_SN_save_info->setText(QString());
    // Only the number 1 switches this on; a missing or empty setting reads as 0 and counts as off.
    const bool pflege =
        text::Val(Public::config_ini_lesen(QStringLiteral("Lagerverkauf"),
                                           QStringLiteral("Bestandspflege_Lagerverkauf")))
        == 1;
    lbl_einzelne_SN_Bestandshinweis->setText(
        artikel::sn_bestandshinweis(pflege, Option_BEstandspflege_art(1)->isChecked()));
}

void Artikelverwaltung::Option_Bestands_Verlauf_Auswahl_Click(int index)
{
    // Option 0 shows the history without a period, so both date boxes disappear; any other option
    // brings them back. The history is then read again.
    txt_DATUM_von_Bestandsverlauf->setVisible(index != 0);
    txt_DATUM_bis_Bestandsverlauf->setVisible(index != 0);
    artikel_bestandsverlauf();
}

void Artikelverwaltung::show_help_Click()
{
    public3::hilfe_symbole_umschalten(*this);
}

void Artikelverwaltung::Tabelle_Angebotspreise_Click()
{
    // Browsing the list outside editing must not overwrite the offer boxes, so a click counts only
    // while the save button is enabled.
    if (!cmd_Angebotspreise_Artikel_save->isEnabled())
        return;
    if (forms::ListItem *z = Tabelle_Angebotspreise->SelectedItem()) {
        txt_Angebotspreise_Artikel_ID->setText(z->Text());
        txt_Angebotspreise_Menge->setText(z->SubItems(2));
        // Reads by fixed position and skips the separator: "08:30" gives "08" from position 0 and
        // "30" from position 3. A time without the leading zero would be split wrongly, so the
        // stored form must have two digits for the hour.
        const auto zeit = [](const QString &t, forms::ControlArray<QLineEdit> &boxen) {
            boxen(0)->setText(t.mid(0, 2));
            boxen(1)->setText(t.mid(3, 2));
        };
        // The first ten characters hold the date without a time part. If they cannot be read as a
        // date, the picker keeps its value.
        if (const auto d = text::CDate(z->SubItems(3).left(10)))
            txt_DATUM_von_Angebotspreise->setValue(d->date());
        zeit(z->SubItems(4), txt_Zeit_von_Angebotspreise);
        if (const auto d = text::CDate(z->SubItems(5).left(10)))
            txt_DATUM_bis_Angebotspreise->setValue(d->date());
        zeit(z->SubItems(6), txt_Zeit_bis_Angebotspreise);
        // Writing these boxes runs their change handlers from tabs_verdrahten, so the prices also
        // reach maske unless synchron_ is set.
        vkNetto1->setText(z->SubItems(7));
        vkBrutto1->setText(z->SubItems(8));
    }
    lbl_Angebotspreise_Artikel_SAve_Status->setText(QStringLiteral("(Bearbeiten)"));
    Angebotspreise_Art_DATENSATZ_STATUS = QStringLiteral("BEARBEITEN");
    cmd_art_Angebotspreise_neu_artikel->setEnabled(true);
}

void Artikelverwaltung::Tabelle_Bundle_Click()
{
    if (forms::ListItem *z = Tabelle_Bundle->SelectedItem()) {
        lbl_bundle_Artikel_Bez->setText(z->SubItems(1));
        // The box's change handler carries this ID on to NEUE_ART_BUNDLE_ID.
        txt_bundle_Artikel_ID->setText(z->SubItems(2));
        txt_bundle_Menge->setText(z->SubItems(3));
    }
    lbl_Bundle_Artikel_SAve_Status->setText(QStringLiteral("(Bearbeiten)"));
    BUndle_Art_DATENSATZ_STATUS = QStringLiteral("BEARBEITEN");
    cmd_art_Bundle_neu_artikel->setEnabled(true);
    cmd_Art_Bundle_auswaehlen->setEnabled(true);
}

void Artikelverwaltung::Tablelle_einzelne_SN_Liste_Click()
{
    // Sub-item 1 is the SN column of the query in einzel_sn_liste_laden; the row text is the
    // article's ID.
    if (forms::ListItem *z = Tablelle_einzelne_SN_Liste->SelectedItem())
        txt_einzelne_SN_Liste_hinzufuegen->setText(z->SubItems(1));
}

void Artikelverwaltung::Tablelle_Lager_Click()
{
    if (Tablelle_Lager->ListItems.Count() == 0)
        return; // nothing to pick: the store stays
    forms::ListItem *z = Tablelle_Lager->SelectedItem();
    QString lager = z ? z->SubItems(1) : QString();
    // Without a selected row, or with a row that names no store, the first row's store is taken.
    // The row count was checked above, so row 1 exists.
    if (lager.isEmpty())
        lager = Tablelle_Lager->ListItems(1)->SubItems(1);
    txt_Lager->setText(lager);
    {
        // The list's own pick handler would set the boxes to 0 and load the stores a second time.
        const QSignalBlocker b(Combo_Lager_Auswahl);
        Combo_Lager_Auswahl->setCurrentText(lager);
    }
    lager_liste_laden();
}

void Artikelverwaltung::tabelle_lager_bestand_default_load()
{
    // The first store is a default only: it is taken when stock is kept per store, no store is set
    // yet and the list has rows. A store already in txt_Lager is never replaced here.
    if (!Option_BEstandspflege_art(1)->isChecked() || !txt_Lager->text().isEmpty()
        || Tablelle_Lager->ListItems.Count() == 0)
        return;
    txt_Lager->setText(Tablelle_Lager->ListItems(1)->SubItems(1));
    lager_liste_laden();
}
