// The article window's pictures, its net-price calculation, the purchase-price take-over and the
// pick lists and date pickers that fill the record's boxes.

#include "main/articles/Artikelverwaltung.h"
#include "main/articles/artikelbilder.h"
#include "main/articles/fensterbau.h"
#include "main/articles/preiskalkulation.h"
#include "main/core/dateidialoge.h"
#include "main/core/dateien.h"
#include "main/core/eingabehilfen.h"
#include "main/core/formhilfen.h"
#include "main/core/programmwerte.h"
#include "main/core/schnellhilfe.h"
#include "platform/text/vb.h"

#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>

namespace {

// These words are both the list entries and the texts written to the record's boxes, and the
// handlers below compare against them, so lists and boxes must keep the same spelling.
const QString ja = QStringLiteral("ja");
const QString nein = QStringLiteral("nein");

} // namespace

// Creates the controls that are added in code and connects the picture, price, stock and date
// controls to their handlers. The handlers look up the mask's state and the selected slot when
// they run, not here, so they follow later changes of both.
void Artikelverwaltung::bilder_verdrahten()
{
    QWidget *seite = Bild1->parentWidget();
    cmd_oeffne_artikel_bild = new QPushButton(QStringLiteral("&öffnen"), seite);
    cmd_oeffne_artikel_bild->setObjectName(QStringLiteral("cmd_oeffne_artikel_bild"));
    cmd_oeffne_artikel_bild->setGeometry(forms::twipsRect(12900, 4860, 1100, 375));
    cmd_oeffne_artikel_bild->setToolTip(QStringLiteral("Bild öffnen"));
    for (int i : Bild_Nr.indices())
        Bild_Nr(i)->setToolTip(
            QStringLiteral("Es können bis zu 3 Fotos zu diesen Artikel zugeordnet werden..."));
    cmd_suche_Bild->setToolTip(QStringLiteral("Bild einfügen..."));
    bild_scannen_2->setToolTip(QStringLiteral("Bild von Scanner oder Kamera einlesen..."));
    Image_Bild_nicht_gefunden_warnung->setToolTip(
        QStringLiteral("Bild nicht vorhanden oder konnte nicht geladen werden!"));
    Cmd_VK_netto_Kalkulation->setToolTip(
        QStringLiteral("Aufschlag in % zum EK (Einkaufspreis) berechnen..."));
    cmd_Wareneingang_EK_als_EK_setzen->setToolTip(
        QStringLiteral("Jetzt den errechneten EK Preis aller eingebuchten Wareneingänge dieses "
                       "Artikel als Artikel EK setzen."));

    // The reduced-rate choice for its box, and the way to the purchase statistics.
    QLineEdit *ermaessigt = txtFields(artikel::feld::ermaessigter_Steuersatz_erlaubt);
    // The box's geometry is the anchor: the list goes below it with the same left edge and height,
    // and the link label goes below the list. Moving the box moves both.
    const QRect platz = ermaessigt->geometry();
    Combo_ermaessigter_steuersatz = new forms::ComboBox(ermaessigt->parentWidget());
    Combo_ermaessigter_steuersatz->setObjectName(QStringLiteral("Combo_ermaessigter_steuersatz"));
    // Below its box: to the right the offer-price list begins.
    Combo_ermaessigter_steuersatz->setGeometry(platz.x(), platz.bottom() + forms::twips(60),
                                               forms::twips(900), platz.height());
    Combo_ermaessigter_steuersatz->AddItem(ja);
    Combo_ermaessigter_steuersatz->AddItem(nein);
    Combo_ermaessigter_steuersatz->setToolTip(
        QStringLiteral("ermäßigter Steuersatz bei Ausser Haus Verkauf möglich"));
    lbl_EK_verknuepfung =
        new QLabel(QStringLiteral("mehr Infos zu Einkaufspreisen..."), ermaessigt->parentWidget());
    lbl_EK_verknuepfung->setObjectName(QStringLiteral("lbl_EK_verknuepfung"));
    lbl_EK_verknuepfung->setGeometry(
        forms::twips(120), Combo_ermaessigter_steuersatz->geometry().bottom() + forms::twips(120),
        forms::twips(2800), forms::twips(255));
    lbl_EK_verknuepfung->setStyleSheet(QStringLiteral("color:#0000c0; text-decoration:underline"));
    lbl_EK_verknuepfung->setCursor(Qt::PointingHandCursor);
    new artikel::fensterbau::Klick(lbl_EK_verknuepfung, [this] { SSTab1->setCurrentIndex(4); });
    forms::onClick(Combo_ermaessigter_steuersatz, this, [this] {
        // The list stays usable while the box is locked, so the lock is asked here; without this
        // test a choice would change an article that is not being edited.
        QLineEdit *box = txtFields(artikel::feld::ermaessigter_Steuersatz_erlaubt);
        if (!box->isReadOnly())
            box->setText(Combo_ermaessigter_steuersatz->currentText());
    });

    // The selected slot's button stays down.
    for (int i : Bild_Nr.indices()) {
        // Auto-exclusive buttons of one parent release each other, so one click both marks the new
        // slot and frees the old one.
        Bild_Nr(i)->setCheckable(true);
        Bild_Nr(i)->setAutoExclusive(true);
    }
    // setChecked emits no clicked signal, so the first button is marked without running
    // Bild_Nr_Click during the wiring.
    Bild_Nr(0)->setChecked(true);
    Bild_Nr.on(&QPushButton::clicked, this, [this](int index) { Bild_Nr_Click(index); });
    forms::onClick(cmd_suche_Bild, this, [this] { cmd_suche_Bild_Click(); });
    forms::onClick(bild_scannen_2, this, [this] { bild_scannen_2_Click(); });
    forms::onClick(cmd_oeffne_artikel_bild, this, [this] { cmd_oeffne_artikel_bild_Click(); });
    new artikel::fensterbau::Klick(Bild1, [this] { Bild1_Click(); });
    forms::onClick(Cmd_VK_netto_Kalkulation, this, [this] { Cmd_VK_netto_Kalkulation_Click(); });
    forms::onClick(cmd_Wareneingang_EK_als_EK_setzen, this,
                   [this] { cmd_Wareneingang_EK_als_EK_setzen_Click(); });

    // The open dialog of the picture key writes into the selected slot's box.
    Public::dateiziel_registrieren(
        Public::Dateidialog::Oeffnen, artikel::fenstername,
        {[self = QPointer<Artikelverwaltung>(this)](const QString &pfad) {
             // The registration can outlive the window; the QPointer is null by then and the path
             // is dropped. The slot is read when the path arrives, and Bildnummer 0, no slot
             // chosen yet, counts as Bild1.
             if (self)
                 self->txtFields(self->maske.Bildnummer == 0 ? artikel::feld::Bild1
                                                             : self->maske.Bildnummer)
                     ->setText(pfad);
         },
         {}});

    // An article whose stock is kept is a stock article; one that is no stock article keeps no
    // stock. The lists' own fields are written by the pick-list handlers.
    forms::onClick(Combo_Artikel_Bestandspflege, this, [this] {
        // Only "ja" during an entry or edit pulls the other list along. Choosing "nein" here
        // changes nothing else, since a stock article may go without stock keeping.
        if (maske.DATENSATZ_STATUS == artikel::Status::RUHE
            || Combo_Artikel_Bestandspflege->currentText() != ja)
            return;
        // This cannot bounce back and forth: the handler of the other list acts on "nein" only,
        // and this one on "ja" only.
        Combo_Artikel_Lagerkennzeichen->setCurrentText(ja);
        txtFields(artikel::feld::Lagerartikel)->setText(ja);
    });
    forms::onClick(Combo_Artikel_Lagerkennzeichen, this, [this] {
        if (maske.DATENSATZ_STATUS == artikel::Status::RUHE
            || Combo_Artikel_Lagerkennzeichen->currentText() != nein)
            return;
        // The mirror case: with Lagerkennzeichen "nein", a Bestandspflege of "ja" is turned to
        // "nein" in both the list and its box, so the pair "nein"/"ja" does not arise from a
        // choice made here.
        Combo_Artikel_Bestandspflege->setCurrentText(nein);
        txtFields(artikel::feld::POS)->setText(nein);
    });

    const std::pair<forms::DatePicker *, int> datumsfelder[] = {
        {DTPicker_Artikel_Verfall, artikel::feld::Artikel_Verfall},
        {DTPicker_Artikel_Herstellungs_Datum, artikel::feld::Herstellungs_Datum},
    };
    for (const auto &[picker, index] : datumsfelder) {
        // The init-captures copy the pointer and the index. The bindings refer into the local
        // array datumsfelder, which is gone by the time a calendar closes, so capturing them by
        // reference would dangle.
        forms::on(picker, &forms::DatePicker::CloseUp, this,
                  [this, picker = picker, index = index] {
                      // The lock is checked when the calendar closes because the boxes lock and
                      // unlock with the editing state; a locked box keeps its text and the user is
                      // told why.
                      if (txtFields(index)->isReadOnly()) {
                          forms::MsgBox(artikel::datum_gesperrt_text);
                          return;
                      }
                      txtFields(index)->setText(text::dateText(picker->Value().date()));
                  });
    }
}

// --- Pictures ----------------------------------------------------------------------------------

void Artikelverwaltung::Bild_Nr_Click(int index)
{
    // Suffix and box index come from the same button and must change together: button 1 gives "_2"
    // and feld::Bild2. The mask is told first, then the window shows the mask's texts again.
    Bild_Suffix = artikel::bild_suffix_von_knopf(index);
    maske.bild_waehlen(artikel::bildnummer_von_knopf(index));
    maske_texte_zeigen();
}

void Artikelverwaltung::cmd_suche_Bild_Click()
{
    // 0 stands for no slot chosen. It is settled before the dialog opens, so that the dialog's
    // target and nr below name the same box.
    if (maske.Bildnummer == 0)
        maske.Bildnummer = artikel::feld::Bild1;
    const int nr = maske.Bildnummer;
    const QString vorher = txtFields(nr)->text();
    // The dialog returns nothing; its registered target writes the path into the slot's box. A
    // choice is therefore recognised by comparing the box before and after, and a cancelled
    // dialog, the same file picked again or a blank text all end here.
    Public::datei_oeffnen_dialog(artikel::fenstername);
    const QString gewaehlt = txtFields(nr)->text();
    if (gewaehlt == vorher || gewaehlt.trimmed().isEmpty())
        return;
    // With any answer but yes the chosen path simply stays in the box and no copy is made.
    if (forms::MsgBox(artikel::bild_kopieren_frage, forms::vbYesNo) != forms::vbYes)
        return;

    maske_holen();
    // A new article counts as having no ID whatever the mask returns, because the copy's name is
    // built from the ID. The path picked above stays in the box in that case.
    const std::optional<qint32> id =
        maske.DATENSATZ_STATUS == artikel::Status::NEU ? std::nullopt : maske.gezeigte_id();
    if (!id) {
        forms::MsgBox(artikel::bild_ohne_id_text, forms::vbExclamation,
                      artikel::bild_ohne_id_titel);
        return;
    }
    const QString arbeitspfad = Hauptfenster::Global_Arbeitspfad;
    const std::optional<QString> ziel = artikel::bilddateiname(arbeitspfad, *id, nr);
    // Without a target there may be no work folder either, so no folder is created then.
    if (ziel)
        Public::verzeichnis_anlegen(artikel::bildordner(arbeitspfad));
    // The test of ziel must stand first: it keeps *ziel from being read when there is none. On
    // failure the box still holds the picked path, which is what the message tells the user.
    if (!ziel || !artikel::bilddatei_als_jpeg_kopieren(gewaehlt, *ziel)) {
        forms::MsgBox(artikel::bild_kopie_fehler_anfang
                          + QDir::toNativeSeparators(ziel.value_or(QString()))
                          + artikel::bild_kopie_fehler_ende,
                      forms::vbExclamation, artikel::bild_kopie_fehler_titel);
        return;
    }
    // The box is switched to the copy only after the copy was written, so a failed copy never
    // leaves the article pointing at it.
    txtFields(nr)->setText(*ziel);
    // The same name may hold a new picture: show the file again.
    maske.bild_waehlen(nr);
    maske_texte_zeigen();
}

void Artikelverwaltung::bild_scannen_2_Click()
{
    if (maske.Bildnummer == 0)
        maske.Bildnummer = artikel::feld::Bild1;
    const int nr = maske.Bildnummer;
    maske_holen();
    // Same rule as for a picked file, but checked before the scan, so that the user does not scan
    // a picture that could not be named.
    const std::optional<qint32> id =
        maske.DATENSATZ_STATUS == artikel::Status::NEU ? std::nullopt : maske.gezeigte_id();
    if (!id) {
        forms::MsgBox(artikel::bild_ohne_id_text, forms::vbExclamation,
                      artikel::bild_ohne_id_titel);
        return;
    }
    const QString arbeitspfad = Hauptfenster::Global_Arbeitspfad;
    const std::optional<QString> ziel = artikel::bilddateiname(arbeitspfad, *id, nr);
    // Ends before the device is used. The log names the missing work folder; the user sees the
    // general message that no picture was stored.
    if (!ziel) {
        qWarning("Artikelbild: kein Arbeitsverzeichnis eingestellt");
        forms::MsgBox(artikel::scan_abbruch_text, forms::vbExclamation,
                      artikel::scan_abbruch_titel);
        return;
    }
    Public::verzeichnis_anlegen(artikel::bildordner(arbeitspfad));

    Sanduhr sanduhr;
    const artikel::Scanergebnis ergebnis =
        artikel::bild_scannen(artikel::scanquelle_ermitteln(), *ziel);
    // Switched off before the switch, because its message boxes wait for the user.
    sanduhr.aus();
    // Only Gespeichert changes the box. Abgebrochen reports that nothing was stored, and
    // Ohne_Auswahl stays silent because the user picked no source or file.
    switch (ergebnis) {
    case artikel::Scanergebnis::Gespeichert:
        forms::MsgBox(artikel::scan_erfolg_text(*ziel), forms::vbOKOnly,
                      artikel::scan_erfolg_titel);
        txtFields(nr)->setText(*ziel);
        maske.bild_waehlen(nr);
        maske_texte_zeigen();
        break;
    case artikel::Scanergebnis::Abgebrochen:
        forms::MsgBox(artikel::scan_abbruch_text, forms::vbExclamation,
                      artikel::scan_abbruch_titel);
        break;
    case artikel::Scanergebnis::Ohne_Auswahl:
        break;
    }
}

void Artikelverwaltung::cmd_oeffne_artikel_bild_Click()
{
    // Falls back to Bild1 for this call only; unlike the search and the scan it leaves
    // maske.Bildnummer as it is.
    const int nr = maske.Bildnummer == 0 ? artikel::feld::Bild1 : maske.Bildnummer;
    const QString pfad = txtFields(nr)->text();
    if (pfad.trimmed().isEmpty())
        return;
    const QString arbeitspfad = Hauptfenster::Global_Arbeitspfad;
    // The box can hold any path, for instance one kept by declining the copy, so the test runs on
    // each opening. A picture outside the picture folder gets the message instead of the desktop's
    // program.
    if (!artikel::oeffnen_erlaubt(pfad, arbeitspfad)) {
        qWarning("Artikelbild nicht geöffnet (außerhalb des Bildverzeichnisses oder kein Bild): "
                 "%s",
                 qPrintable(pfad));
        forms::MsgBox(artikel::bild_oeffnen_verweigert_text(arbeitspfad), forms::vbExclamation,
                      artikel::bild_oeffnen_titel);
        return;
    }
    Public::datei_mit_standardprogramm_oeffnen(pfad);
}

void Artikelverwaltung::Bild1_Click()
{
    const int nr = maske.Bildnummer == 0 ? artikel::feld::Bild1 : maske.Bildnummer;
    const QString pfad = txtFields(nr)->text();
    // An empty box or an unreadable file is passed over without a message, since a click on the
    // picture area is no explicit command.
    if (pfad.trimmed().isEmpty() || !artikel::bilddatei_lesbar(pfad))
        return;
    auto *betrachter = forms::instance<bildbetrachter>();
    // The viewer is shown only once the picture has been fitted; after a failure its picture is
    // cleared and Show is not called.
    if (!Public::bild_einpassen(betrachter->bild1, pfad, true)) {
        betrachter->bild1->clear();
        return;
    }
    betrachter->Show();
}

// --- Prices ------------------------------------------------------------------------------------

void Artikelverwaltung::Cmd_VK_netto_Kalkulation_Click()
{
    const QString antwort = forms::InputBox(artikel::kalkulation_frage, artikel::kalkulation_titel,
                                            artikel::kalkulation_vorgabe);
    // The calculation works on the texts of the purchase-price box and the answer, and takes its
    // number of decimals from the mask.
    const artikel::Nettokalkulation k = artikel::nettopreis_kalkulieren(
        txtFields(artikel::feld::EK)->text(), antwort, maske.Rundung_Stellen);
    // Message and price are independent results: each is used if present, so a message need not
    // stop the price, and without a price the VK box keeps its text.
    if (!k.meldung.isEmpty())
        forms::MsgBox(k.meldung, forms::vbExclamation, artikel::kalkulation_titel);
    if (k.netto)
        txtFields(artikel::feld::VK)->setText(*k.netto);
}

void Artikelverwaltung::cmd_Wareneingang_EK_als_EK_setzen_Click()
{
    // The text is checked before the EK box is touched; if it yields no price, the message quotes
    // the rejected text and the old purchase price stays.
    const std::optional<QString> ek = artikel::ek_uebernahme_text(txt_neuEK->currentText());
    if (!ek) {
        forms::MsgBox(
            eingabe::zahlenfeld_meldung(QStringLiteral("neuer EK"), txt_neuEK->currentText()),
            forms::vbExclamation, artikel::ek_uebernahme_titel);
        return;
    }
    // Fills the box only; this method does not store the article itself.
    txtFields(artikel::feld::EK)->setText(*ek);
    forms::MsgBox(artikel::ek_uebernahme_text_meldung, forms::vbInformation,
                  artikel::ek_uebernahme_titel);
}
