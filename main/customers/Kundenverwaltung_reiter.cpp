// The customer window's tab switches and the areas around the shown customer: contact persons,
// bonus points, the free-field page and the appointments (kontaktbereiche.h).

#include "main/core/programmwerte.h"
#include "main/customers/Kundenverwaltung.h"
#include "main/customers/kontaktbereiche.h"
#include "main/customers/kundensuche_status.h"
#include "main/customers/notizen.h"

#include <QSignalBlocker>

namespace {

// The name has to match exactly. When no provider for the skin is set, the answer is false and the
// free-field page gets its ordinary look.
bool branchen_skin_aktiv()
{
    const auto &u = kunden::kundenverwaltung_umgebung();
    return u.branchen_skin && u.branchen_skin() == QLatin1String("limora.skin");
}

// The area fills the frame, below `oben` twips.
void bereich_einsetzen(QWidget *rahmen, QWidget *bereich, int oben = 0)
{
    bereich->setParent(rahmen);
    // The geometry is set once, from the frame's size at this moment; nothing here follows a later
    // resize. With `oben` at 300 the area starts 300 twips down and is shorter by the same amount.
    bereich->setGeometry(0, forms::twips(oben), rahmen->width(),
                         rahmen->height() - forms::twips(oben));
    // Qt hides a widget when its parent changes, so it has to be shown again.
    bereich->show();
}

// The area fills a page of a tab strip; pages get their size only when the strip is laid out,
// so the area takes the strip's size (what lies beyond the page is never seen).
void bereich_auf_seite(QTabWidget *reiter, int tab, QWidget *bereich)
{
    bereich->setParent(reiter->widget(tab));
    bereich->setGeometry(0, 0, reiter->width(), reiter->height());
    bereich->show();
}

} // namespace

// Builds the four areas and gives them callbacks instead of values, so that an area asks for the
// customer at the moment it loads or stores. The frames, tab strips and record boxes must exist
// before this runs. The tab signals are connected last, so a tab change that comes through them
// finds the areas already built.
void Kundenverwaltung::kontaktbereiche_einbauen()
{
    const auto id_text = [this] {
        return ID_Nummer->text();
    };

    ansprechpartner = new kunden::Ansprechpartnerbereich;
    ansprechpartner->kunden_id_text = id_text;
    bereich_einsetzen(Frame_Ansprechpartner, ansprechpartner);

    bonus = new kunden::Bonusbereich;
    bonus->kunden_id_text = id_text;
    // Below the frame's own caption.
    bereich_einsetzen(Frame_Bonuspunkte, bonus, 300);

    // The free-field page lies over the notes tab's page and takes the record boxes B1 to B28.
    behandlung = new kunden::Behandlungsbereich;
    bereich_auf_seite(SSTab_Notizen, kunden::notiz_behandlung, behandlung);
    for (int n = 1; n <= 28; ++n)
        behandlung->feld_einsetzen(n, txtFields.find(kunden::behandlungsfeld(n)));

    termine = new kunden::Terminbereich;
    termine->kunden_id_text = id_text;
    termine->kundenname = [this] {
        return Kundenname->text();
    };
    // Collected only when a new appointment is asked for, from the boxes as they stand then, so
    // unsaved texts go along. A column without a box gives an empty text.
    termine->terminkunde = [this] {
        kunden::Terminkunde k;
        const auto text = [this](const char *spalte) {
            kunden::Textfeld *f = txtFields.find(kunden::feld_von_spalte(QLatin1String(spalte)));
            return f ? f->text() : QString();
        };
        k.Anrede = text("Anrede");
        k.Name = text("Name");
        k.Name2 = text("Name2");
        k.Name_spez_Name = text("Name_Spez_Name");
        k.KUNDEN_ID = ID_Nummer->text();
        k.Bild1 = text("Bild1");
        k.Strasse = text("Strasse");
        k.PLZ = text("PLZ");
        k.Ort = text("Ort");
        k.Land = text("Land");
        k.E_Mail = text("E_Mail");
        k.Tel1 = text("Tel1");
        return k;
    };
    bereich_auf_seite(SSTab_Notizen, kunden::notiz_termine, termine);

    forms::on(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { SSTab1_Click(tab); });
    forms::on(SSTab_Notizen, &QTabWidget::currentChanged, this,
              [this](int tab) { SSTab_Notizen_Click(tab); });
    forms::on(SSTab_Notizen, &QTabWidget::tabBarDoubleClicked, this,
              [this] { kunden::notizreiter_umbenennen(*SSTab_Notizen); });
}

// Also runs when the code itself changes the tab. The record is loaded before the switch because
// the statistics label and the areas read the customer from the window's boxes.
void Kundenverwaltung::SSTab1_Click(int tab)
{
    // A record being typed keeps its texts: nothing is loaded.
    if (cmd_SPEICHERN->isEnabled())
        return;
    if (tab != kunden::tab_liste)
        kundendatensatz_neu_laden();
    switch (tab) {
    case kunden::tab_statistik: {
        const auto &u = kunden::kundenverwaltung_umgebung();
        if (u.recht_pruefen && !u.recht_pruefen(QStringLiteral("PW_Art_Kunden_Statistik"))) {
            // This changes the tab again and so runs this method a second time, nested, for the
            // list tab, which loads nothing.
            SSTab1->setCurrentIndex(kunden::tab_liste);
            return;
        }
        if (statistik_anzeigen)
            statistik_anzeigen();
        lbl_kundenname_statistik->setText(
            QStringLiteral("Kunde: \n") + txtFields(kunden::feld::Name)->text()
            + QStringLiteral("\n") + txtFields(kunden::feld::Strasse)->text() + QStringLiteral("\n")
            + txtFields(kunden::feld_von_spalte(QStringLiteral("PLZ")))->text() + QLatin1Char(' ')
            + txtFields(kunden::feld::Ort)->text());
        break;
    }
    case kunden::tab_adresse: {
        // Refilling the box would otherwise signal changes as if the user had picked a status. The
        // blocker ends with this case's braces.
        const QSignalBlocker s(Combo_Ku_Status);
        kundensuche::ku_status_liste_laden(*Combo_Ku_Status);
        break;
    }
    case kunden::tab_online:
        ansprechpartner->ansprechpartner_liste_laden();
        break;
    case kunden::tab_finanzen:
        bonus->bonuspunkte_laden();
        lbl_individuelle_Preise_pro_Artikel->setVisible(Hauptfenster::SAVE_ARTIKELPREIS_PRO_KUNDE
                                                        != QLatin1String("1"));
        break;
    case kunden::tab_notizen:
        // The notes open on their first text. If another tab was current, the change signal leads
        // to SSTab_Notizen_Click, which puts the cursor into that text.
        if (SSTab_Notizen->currentIndex() != kunden::notiz_info1)
            SSTab_Notizen->setCurrentIndex(kunden::notiz_info1);
        if (texte_liste_laden)
            texte_liste_laden();
        break;
    default:
        break;
    }
}

void Kundenverwaltung::SSTab_Notizen_Click(int tab)
{
    if (tab >= kunden::notiz_info1 && tab <= kunden::notiz_info3) {
        // The tab index itself is the offset from Kunde_Info1, so tab 1 gets the field one number
        // higher. The order of the tabs and of the field numbers must stay in step.
        if (kunden::Textfeld *f = txtFields.find(kunden::feld::Kunde_Info1 + tab))
            f->eingabe()->setFocus();
        return;
    }
    if (tab == kunden::notiz_dokumente) {
        if (texte_ansicht)
            texte_ansicht();
        return;
    }
    // Only the free-field and appointment tabs do something there; for other tabs the call has no
    // effect.
    kunden::notizreiter_gewaehlt(tab, *behandlung, *termine, branchen_skin_aktiv());
}
