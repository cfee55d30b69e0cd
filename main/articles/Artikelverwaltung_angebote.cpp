// The article window's offer prices and bundle parts: their buttons, the save and delete of
// each, and the bundle list. The table work is in angebotspreise.h and bundle.h.

#include "main/articles/Angebotspreise_uebersicht.h"
#include "main/articles/Artikelverwaltung.h"
#include "main/articles/angebotspreise.h"
#include "main/articles/artikelwahl.h"
#include "main/articles/bundle.h"
#include "platform/ado/engine.h"
#include "platform/forms/recordsource.h"
#include "platform/text/vb.h"

#include <limits>

namespace {

// The log gets the plain database description, the user the wording made by angebot_fehler_text.
// Offers and bundle parts share it.
void db_fehler_zeigen(const ado::Error &e)
{
    qWarning("Artikelverwaltung Angebote/Bundle: %s", qPrintable(e.description));
    forms::MsgBox(artikel::angebot_fehler_text(e.description), forms::vbExclamation,
                  artikel::fenstername);
}

} // namespace

// Call this once, after the window's widgets exist: it reads the save button's parent, and a
// second call would add another planning button and run each click handler twice.
void Artikelverwaltung::angebote_verdrahten()
{
    QWidget *preisseite = cmd_Angebotspreise_Artikel_save->parentWidget();
    cmd_angebotspreise_planen =
        new QPushButton(QStringLiteral("Angebotspreise planen"), preisseite);
    cmd_angebotspreise_planen->setObjectName(QStringLiteral("cmd_angebotspreise_planen"));
    cmd_angebotspreise_planen->setGeometry(forms::twipsRect(9200, 6950, 4900, 375));
    // Choosing a part stays locked until a new bundle part is begun; saving or deleting one locks
    // it again.
    cmd_Art_Bundle_auswaehlen->setEnabled(false);

    forms::onClick(cmd_art_Angebotspreise_neu_artikel, this,
                   [this] { cmd_art_Angebotspreise_neu_artikel_Click(); });
    forms::onClick(cmd_Angebotspreise_Artikel_save, this,
                   [this] { cmd_Angebotspreise_Artikel_save_Click(); });
    forms::onClick(cmd_Angebotspreise_Artikel_loesch, this,
                   [this] { cmd_Angebotspreise_Artikel_loesch_Click(); });
    forms::onClick(cmd_angebotspreise_planen, this, [this] { cmd_angebotspreise_planen_Click(); });
    forms::onClick(cmd_art_Bundle_neu_artikel, this,
                   [this] { cmd_art_Bundle_neu_artikel_Click(); });
    forms::onClick(cmd_Art_Bundle_auswaehlen, this, [this] { cmd_Art_Bundle_auswaehlen_Click(); });
    forms::onClick(cmd_bundle_Artikel_save, this, [this] { cmd_bundle_Artikel_save_Click(); });
    forms::onClick(cmd_bundle_Artikel_loesch, this, [this] { cmd_bundle_Artikel_loesch_Click(); });
}

// Gives the ID under which offers and bundle parts are stored, or 0 when there is no saved
// article. Callers must test for 0 before they write.
qint32 Artikelverwaltung::unterlisten_artikel() const
{
    // A new article has no ID yet, whatever row the list still points at.
    if (maske.DATENSATZ_STATUS == artikel::Status::NEU)
        return 0;
    // The range is tested on the double because converting one that does not fit is undefined.
    // 2147483647 passes, 2147483648 gives 0, and 0.5 passes the test but is cut to 0.
    const double id = text::Val(ARTIKEL_ID);
    return id > 0 && id <= std::numeric_limits<qint32>::max() ? static_cast<qint32>(id) : 0;
}

// --- Offer prices ------------------------------------------------------------------------------

void Artikelverwaltung::cmd_art_Angebotspreise_neu_artikel_Click()
{
    // Only the status is prepared here; nothing is stored until the save button is clicked. The
    // button for a new offer stays disabled until a save succeeds or a deletion is confirmed.
    lbl_Angebotspreise_Artikel_SAve_Status->setText(QStringLiteral("(Neu)"));
    Angebotspreise_Art_DATENSATZ_STATUS = QStringLiteral("NEU");
    cmd_art_Angebotspreise_neu_artikel->setEnabled(false);
    txt_Angebotspreise_Menge->setText(QStringLiteral("1"));
    // A disabled save button is taken as the sign that the article is not being edited yet, so
    // editing is started first.
    if (!cmd_Angebotspreise_Artikel_save->isEnabled())
        cmd_bearbeite_DS_Click();
}

// Returns true only when an offer was stored. The checks run from the article over the status and
// the fields to the overlap with other offers, and the first one that fails ends the save.
bool Artikelverwaltung::angebotspreis_speichern()
{
    const qint32 id = unterlisten_artikel();
    if (id == 0) {
        forms::MsgBox(artikel::ungespeichert_text, forms::vbExclamation,
                      artikel::ungespeichert_titel);
        return false;
    }
    // Both price boxes are rewritten before they are read, so the user sees the normalised prices
    // even when a later check refuses the offer.
    vkNetto1->setText(artikel::preisfeld_normalisieren(vkNetto1->text()));
    vkBrutto1->setText(artikel::preisfeld_normalisieren(vkBrutto1->text()));
    const QString status = Angebotspreise_Art_DATENSATZ_STATUS;
    if (status != QLatin1String("NEU") && status != QLatin1String("BEARBEITEN"))
        return false;
    const artikel::Angebotslesung lesung = artikel::angebot_lesen(artikel::angebotsfelder_lesen(
        txt_Angebotspreise_Menge, txt_DATUM_von_Angebotspreise, txt_Zeit_von_Angebotspreise,
        txt_DATUM_bis_Angebotspreise, txt_Zeit_bis_Angebotspreise, vkNetto1, vkBrutto1));
    if (!lesung.angebot) {
        forms::MsgBox(lesung.fehler, forms::vbExclamation, artikel::angebot_speichern_titel);
        return false;
    }
    artikel::Angebotspreis a = *lesung.angebot;
    a.art_id = id;
    // An edited offer needs the ID of its row, and without a positive one nothing is written. A
    // new offer keeps the default ID and receives its own on saving.
    if (status == QLatin1String("BEARBEITEN")) {
        a.id = static_cast<qint64>(text::Val(txt_Angebotspreise_Artikel_ID->text()));
        if (a.id <= 0)
            return false;
    }
    try {
        const artikel::Angebotsspeicherung s = artikel::angebot_speichern(a);
        // An overlapping offer comes back as a result and not as an exception; the message
        // describes that offer, and the caller treats the save as failed.
        if (s.konflikt) {
            forms::MsgBox(artikel::ueberschneidung_text(*s.konflikt), forms::vbExclamation,
                          artikel::angebot_speichern_titel);
            return false;
        }
        return s.id != 0;
    } catch (const ado::Error &e) {
        db_fehler_zeigen(e);
        return false;
    }
}

void Artikelverwaltung::cmd_Angebotspreise_Artikel_save_Click()
{
    // This is only a hint and does not stop the save; whether the quantity is acceptable is
    // decided by the field check in angebotspreis_speichern.
    if (artikel::angebotsfeld_lesen(txt_Angebotspreise_Menge->text()) == text::Currency())
        forms::MsgBox(artikel::mengenhinweis_text, forms::vbInformation, QString());
    // After a failed save the list is not reloaded and the status stays, so the input can be
    // corrected and saved again.
    if (!angebotspreis_speichern())
        return;
    angebotspreise_liste_laden();
    cmd_art_Angebotspreise_neu_artikel->setEnabled(true);
}

// Asks a question of its own, after the one in cmd_Angebotspreise_Artikel_loesch_Click, so the
// button deletes only after two confirmations.
void Artikelverwaltung::angebotspreis_loeschen()
{
    const qint32 id = unterlisten_artikel();
    if (forms::MsgBox(artikel::angebot_loeschen_frage(id), forms::vbYesNo,
                      artikel::angebot_loeschen_titel)
        == forms::vbNo)
        return;
    const qint64 angebot = static_cast<qint64>(text::Val(txt_Angebotspreise_Artikel_ID->text()));
    // Without an offer ID or a saved article nothing is deleted, but the list is still reloaded. A
    // database error leaves the list as it was.
    if (angebot > 0 && id > 0) {
        try {
            // Only an offer of the shown article, whatever the box holds.
            artikel::angebot_loeschen(angebot, id);
        } catch (const ado::Error &e) {
            db_fehler_zeigen(e);
            return;
        }
    }
    angebotspreise_liste_laden();
}

void Artikelverwaltung::cmd_Angebotspreise_Artikel_loesch_Click()
{
    if (forms::MsgBox(QStringLiteral("Soll der markierte Angebotspreis wirklich gelöscht werden?"),
                      forms::vbYesNo, QString())
        != forms::vbYes)
        return;
    angebotspreis_loeschen();
    cmd_art_Angebotspreise_neu_artikel->setEnabled(true);
}

void Artikelverwaltung::cmd_angebotspreise_planen_Click()
{
    artikel::angebotspreise_uebersicht_oeffnen();
}

// --- Bundle parts ------------------------------------------------------------------------------

void Artikelverwaltung::bundle_liste_laden()
{
    const qint32 id = unterlisten_artikel();
    if (id == 0)
        return;
    // The parts are read completely before the list is cleared, so a failed read leaves the old
    // rows standing. That failure is only logged, without a message box.
    QVector<artikel::Bundleteil> teile;
    try {
        teile = artikel::bundle_teile(id);
    } catch (const ado::Error &e) {
        qWarning("Artikelverwaltung Tabelle_Bundle: %s", qPrintable(e.description));
        return;
    }
    Tabelle_Bundle->ListItems.Clear();
    for (const artikel::Bundleteil &t : teile) {
        forms::ListItem *z = Tabelle_Bundle->ListItems.Add(QString::number(t.bundle_id));
        z->setSubItems(1, t.bezeichnung);
        // Column 2 must hold the part ID: bundle_zuordnung_speichern reads it back from the
        // selected row to know which part is being replaced.
        z->setSubItems(2, QString::number(t.teil_id));
        z->setSubItems(3, forms::RecordSource::displayText(t.menge));
        z->setSubItems(4, forms::RecordSource::displayText(t.bestand));
        z->setSubItems(5, forms::RecordSource::displayText(t.mindest_bestand));
        // A part without a stock value still gets its row; the hint appears once for each such
        // part, on each load of the list.
        if (t.bestand.isNull() || !t.bestand.isValid())
            forms::MsgBox(artikel::bundle_bestand_hinweis(t.bezeichnung), forms::vbInformation,
                          QString());
    }
}

// Expects NEUE_ART_BUNDLE_ID to be set already, as cmd_bundle_Artikel_save_Click does. Under a
// status other than the two tested below nothing is written and the list is merely reloaded.
void Artikelverwaltung::bundle_zuordnung_speichern()
{
    const qint32 id = unterlisten_artikel();
    if (id == 0) {
        forms::MsgBox(artikel::ungespeichert_text, forms::vbExclamation,
                      artikel::ungespeichert_titel);
        return;
    }
    const auto menge = artikel::bundle_menge_lesen(txt_bundle_Menge->text());
    if (!menge) {
        forms::MsgBox(artikel::bundle_menge_fehler, forms::vbExclamation, artikel::fenstername);
        return;
    }
    try {
        if (BUndle_Art_DATENSATZ_STATUS == QLatin1String("NEU")) {
            artikel::bundle_teil_hinzufuegen(id, NEUE_ART_BUNDLE_ID, *menge);
        } else if (BUndle_Art_DATENSATZ_STATUS == QLatin1String("BEARBEITEN")) {
            // A part chosen anew while editing replaces the part picked in the list.
            const forms::ListItem *z = Tabelle_Bundle->SelectedItem();
            // With part 17 selected and 23 chosen, 17 is replaced by 23. With no row selected the
            // chosen part stands for both, so only its quantity can change.
            const qint32 alter_teil =
                z ? static_cast<qint32>(text::Val(z->SubItems(2))) : NEUE_ART_BUNDLE_ID;
            artikel::bundle_teil_aendern(id, alter_teil, NEUE_ART_BUNDLE_ID, *menge);
        }
    } catch (const ado::Error &e) {
        db_fehler_zeigen(e);
    }
    // Reloaded after a database error too, so the list shows what is really stored.
    bundle_liste_laden();
}

void Artikelverwaltung::bundle_zuordnung_loeschen(qint64 teil_id)
{
    if (forms::MsgBox(artikel::bundle_loeschen_frage(teil_id), forms::vbYesNo,
                      artikel::bundle_loeschen_titel)
        == forms::vbNo)
        return;
    const qint32 id = unterlisten_artikel();
    // The ID arrives with 64 bits so that one too large can be refused. Narrowed without this
    // test, 4294967301 would become 5 and name a different part.
    if (id == 0 || teil_id <= 0 || teil_id > std::numeric_limits<qint32>::max())
        return;
    try {
        artikel::bundle_teil_loeschen(id, static_cast<qint32>(teil_id));
    } catch (const ado::Error &e) {
        db_fehler_zeigen(e);
        return;
    }
    bundle_liste_laden();
}

// Starts a new bundle part and opens the article choice at once; the part is stored only by the
// save button.
void Artikelverwaltung::cmd_art_Bundle_neu_artikel_Click()
{
    lbl_Bundle_Artikel_SAve_Status->setText(QStringLiteral("(Neu)"));
    BUndle_Art_DATENSATZ_STATUS = QStringLiteral("NEU");
    cmd_art_Bundle_neu_artikel->setEnabled(false);
    cmd_Art_Bundle_auswaehlen->setEnabled(true);
    txt_bundle_Menge->setText(QStringLiteral("1"));
    cmd_Art_Bundle_auswaehlen_Click();
}

void Artikelverwaltung::cmd_Art_Bundle_auswaehlen_Click()
{
    if (!cmd_bundle_Artikel_save->isEnabled())
        cmd_bearbeite_DS_Click();
    const auto wahl = artikel::artikel_waehlen(QStringLiteral("Artikelverwaltung_Bundle_Auswahl"));
    // When no article is chosen, the ID and name already shown stay as they were.
    if (wahl) {
        txt_bundle_Artikel_ID->setText(QString::number(wahl->id));
        lbl_bundle_Artikel_Bez->setText(wahl->bezeichnung);
    }
    cmd_bundle_Artikel_save->setFocus();
}

void Artikelverwaltung::cmd_bundle_Artikel_save_Click()
{
    // The member hands the chosen part to bundle_zuordnung_speichern and so must be set before
    // that call. With 0, no part is chosen and the buttons stay as they are, ready for a choice.
    NEUE_ART_BUNDLE_ID = static_cast<int>(text::Val(txt_bundle_Artikel_ID->text()));
    if (NEUE_ART_BUNDLE_ID == 0)
        return;
    bundle_zuordnung_speichern();
    cmd_Art_Bundle_auswaehlen->setEnabled(false);
    cmd_art_Bundle_neu_artikel->setEnabled(true);
}

void Artikelverwaltung::cmd_bundle_Artikel_loesch_Click()
{
    // The part is taken from the ID box, not from the selected row. The buttons then return to
    // their idle state even if the user declines the question.
    bundle_zuordnung_loeschen(static_cast<qint64>(text::Val(txt_bundle_Artikel_ID->text())));
    cmd_Art_Bundle_auswaehlen->setEnabled(false);
    cmd_art_Bundle_neu_artikel->setEnabled(true);
}
