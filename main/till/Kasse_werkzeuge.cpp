// The till window's tools around the article in the detail panel and the sale's customer: the
// further prices of the article, recomputing and re-finding its price, the enlarged picture, and
// the way from the customer's address into the customer window.

#include "main/core/eingabehilfen.h"
#include "main/core/formhilfen.h"
#include "main/core/preisfindung.h"
#include "main/core/schnellhilfe.h"
#include "main/customers/Kundenverwaltung.h"
#include "main/till/Kasse.h"
#include "main/till/Kredit_suche.h"

#include <QFocusEvent>
#include <QKeyEvent>

using namespace kasse;

namespace {

bool kundenrecht()
{
    const auto &recht = kunden::kundenverwaltung_umgebung().recht_pruefen;
    return !recht || recht(QStringLiteral("PW_Kundenverwaltung"));
}

// The customer window opened afresh: an open one (perhaps with a record being edited by an
// earlier call) is closed first, as its own unload asks.
Kundenverwaltung *kundenfenster_neu_oeffnen()
{
    if (forms::isInstanceLoaded<Kundenverwaltung>()) {
        forms::instance<Kundenverwaltung>()->Unload();
        if (forms::isInstanceLoaded<Kundenverwaltung>())
            return nullptr; // the user kept it open
    }
    return kunden::kundenverwaltung_oeffnen();
}

} // namespace

void Kasse::detailwerkzeuge_verdrahten()
{
    connect(Combo_Preisgruppe_Wahl, &QComboBox::activated, this,
            [this] { forms::guarded(fenstername, [this] { Combo_Preisgruppe_Wahl_Click(); }); });
    forms::onClick(cmd_preis_neu, this, [this] { cmd_preis_neu_Click(); });
    forms::onClick(cmd_preis_neu_kalkulieren, this, [this] { cmd_preis_neu_kalkulieren_Click(); });
    forms::onClick(cmd_Kundenverwaltung, this, [this] { cmd_Kundenverwaltung_Click(); });
    forms::onClick(Kreditverkauf_aufloesen, this, [this] { Kreditverkauf_aufloesen_Click(); });
    for (QLabel *l : {lbl_name2, lbl_Strasse, lbl_Ort}) {
        l->setToolTip(QStringLiteral(
            "Um die Adresse zu ändern, bitte Doppelklick mit der Maus auf das Adress Feld..."));
        l->installEventFilter(this);
    }
    Bild1_Artikel->installEventFilter(this);
    for (QWidget *liste : std::initializer_list<QWidget *> {Combo_MwST_Satz, Combo_Verkauf_Art,
                                                            Combo_HauptLager_Auswahl})
        liste->installEventFilter(this);
}

bool Kasse::detailwerkzeuge_filter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == Text1 && ereignis->type() == QEvent::FocusOut) {
        // Switching to another window is no focus loss of the editor; once the on-screen keys
        // were touched the editor stays, so a key never types into a vanished editor.
        const Qt::FocusReason grund = static_cast<QFocusEvent *>(ereignis)->reason();
        if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason
            || Tastatur_benutzt || !Text1->isVisible())
            return false;
        forms::guarded(fenstername, [this] {
            Text1->hide();
            MSHFlexGrid1_RowColChange();
        });
        return false;
    }
    if (objekt == Text1 && ereignis->type() == QEvent::FocusIn) {
        Tastatur_Ziel = QStringLiteral("Art_Scann_Suchfenster");
        Text1->selectAll();
        return false;
    }
    if (ereignis->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(ereignis);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return false;
        // Enter in a list of the panel moves on instead of doing nothing.
        if (objekt == Combo_HauptLager_Auswahl) {
            cmd_SPEICHERN_und_weiterer_Artikel_neu->setFocus();
            return true;
        }
        if (objekt == Combo_MwST_Satz || objekt == Combo_Verkauf_Art) {
            focusNextPrevChild(true);
            return true;
        }
        return false;
    }
    if (ereignis->type() != QEvent::MouseButtonDblClick)
        return false;
    if (objekt == Bild1_Artikel) {
        forms::guarded(fenstername, [this] { Bild1_Artikel_DblClick(); });
        return true;
    }
    if (objekt == lbl_name2 || objekt == lbl_Strasse || objekt == lbl_Ort) {
        forms::guarded(fenstername, [this] { kunde_in_kundenverwaltung_oeffnen(); });
        return true;
    }
    return false;
}

void Kasse::preisgruppenpreise_zeigen(const QStringList &preise)
{
    Combo_Preisgruppe_Wahl->clear();
    for (const QString &p : preise)
        Combo_Preisgruppe_Wahl->AddItem(eingabe::geld_zeigen(p, false));
    Combo_Preisgruppe_Wahl->setVisible(!preise.isEmpty());
}

void Kasse::Combo_Preisgruppe_Wahl_Click()
{
    txtFields(f_VK)->setText(Combo_Preisgruppe_Wahl->currentText());
    txtFields_Click(f_VK);
}

void Kasse::cmd_preis_neu_Click()
{
    txtFields_Click(akt_textfeld_index);
}

void Kasse::cmd_preis_neu_kalkulieren_Click()
{
    const double kunde = zahl(txtFields(f_Kunde_ID)->text());
    // The price for the quantity typed: an empty one is 1, a word is refused.
    QLineEdit *feld = txtFields(f_Menge);
    const std::optional<posten::Dezimal> menge =
        feld->text().trimmed().isEmpty() ? posten::Dezimal::ganz(1) : eingabe_lesen(feld->text());
    if (!menge) {
        forms::MsgBox(eingabe::zahlenfeld_meldung(name_menge, feld->text()), forms::vbExclamation,
                      fenstername);
        feld->setFocus();
        feld->selectAll();
        return;
    }
    // The prices as the one reader takes the boxes, in the stored form: the price finding
    // never sees "1.234,50".
    const auto preis = [this](int f) {
        verkauf.aus_anzeige(f, txtFields(f)->text());
        const std::optional<posten::Dezimal> wert = verkauf.feldwert(f);
        return wert ? wert->text() : txtFields(f)->text();
    };
    Public::artikel_preise_ermitteln(menge->text(), Combo_VPE->currentText(), preis(f_VK),
                                     preis(f_VK_brutto), QString(), zahltext(kunde),
                                     verkauf.ARTIKEL_ID);
    if (!Public::Preis_Auswahl_netto.isEmpty())
        txtFields(f_VK)->setText(Public::Preis_Auswahl_netto);
    if (!Public::Preis_Auswahl_brutto.isEmpty())
        txtFields(f_VK_brutto)->setText(Public::Preis_Auswahl_brutto);
    txtFields_Click(f_VK);
    cmd_SPEICHERN_und_weiterer_Artikel_neu->setFocus();
}

void Kasse::Bild1_Artikel_DblClick()
{
    const QString pfad = txtFields(f_Bild)->text();
    if (pfad.isEmpty())
        return;
    const bool war_offen = forms::isInstanceLoaded<bildbetrachter>();
    auto *betrachter = forms::instance<bildbetrachter>();
    if (!Public::bild_einpassen(betrachter->bild1, pfad, true)) {
        betrachter->bild1->clear();
        betrachter->bild1->setToolTip(QString());
        if (!war_offen)
            betrachter->Unload();
        return;
    }
    betrachter->bild1->setToolTip(pfad);
    betrachter->Show();
}

void Kasse::cmd_Kundenverwaltung_Click()
{
    if (!kundenrecht())
        return;
    cmd_SPEICHERN->setFocus();
    if (Kundenverwaltung *fenster = kundenfenster_neu_oeffnen())
        fenster->cmd_neu_DS_Click();
}

void Kasse::Kreditverkauf_aufloesen_Click()
{
    kasse::kredit_suche_zeigen(SCAN_EINGABE);
}

void Kasse::kunde_in_kundenverwaltung_oeffnen()
{
    if (!kundenrecht())
        return;
    const double id = zahl(txtFields(f_Kunde_ID)->text());
    if (Schnellkunde || id <= 0) {
        cmd_Kundenverwaltung_Click();
        return;
    }
    Kundenverwaltung *fenster = kundenfenster_neu_oeffnen();
    if (!fenster)
        return;
    fenster->Combo_suche_in_Spalte->setCurrentText(QStringLiteral("ID"));
    fenster->txt_Suchstring->setText(zahltext(id));
    fenster->suche_start();
    fenster->SSTab1->setCurrentIndex(1);
    fenster->cmd_bearbeite_DS_Click();
}
