/*
 * Runs the documents panel, which has three views over one file list: pictures, text documents and
 * the customer's own document folder. Two flags tell the views apart, both false meaning the
 * folder view, and the click handlers set them before they load the list and switch the controls.
 * Actions on a file start from the list's selection and the folder the list was loaded from;
 * rotating instead uses the path of the picture on display. After a file is created or a picture
 * rotated the list is loaded again, which drops the selection, so handlers that still need a file
 * keep its path in a local first.
 */
#include "main/customers/kundendokumente_panel.h"

#include "main/articles/fensterbau.h"
#include "main/core/dateien.h"
#include "main/core/formhilfen.h"
#include "main/core/programmwerte.h"
#include "main/core/schnellhilfe.h"
#include "main/customers/kundenbilder.h"
#include "main/customers/kundendokumente.h"
#include "platform/forms/forms.h"
#include "platform/forms/listbox.h"
#include "platform/forms/webbrowsercontrol.h"
#include "platform/richtext/richtextbox.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using artikel::fensterbau::benannt;

} // namespace

// The controls are children of the panel, so Qt deletes them with it. They are placed by anordnen,
// not by a layout.
KundenDokumente::KundenDokumente(QWidget *parent)
    : QWidget(parent)
    , Listbox_externe_texte(benannt(new forms::ListBox(this), "Listbox_externe_texte"))
    , picScanBild(benannt(new QLabel(this), "picScanBild"))
    , txt_mail_textfeld(benannt(new richtext::RichTextBox(this), "txt_mail_textfeld"))
    , WebBrowser(benannt(new forms::WebBrowserControl(this), "WebBrowser"))
    , Label_Ablage(
          benannt(new QLabel(QStringLiteral("Dokumentenablage des Kunden"), this), "Label_Ablage"))
    , txt_doku_ablage_Pfad_info(benannt(new QLineEdit(this), "txt_doku_ablage_Pfad_info"))
    , cmd_oeffne_Dokument_PFad_im_explorer(
          benannt(new QPushButton(QStringLiteral("Datei&manager"), this),
                  "cmd_oeffne_Dokument_PFad_im_explorer"))
    , Label_Auswahl_Ansicht(
          benannt(new QLabel(QStringLiteral(" Auswahl Ansicht: Bilder/Dokumente"), this),
                  "Label_Auswahl_Ansicht"))
    , cmd_bilder_ankucken(
          benannt(new QPushButton(QStringLiteral("Bilder"), this), "cmd_bilder_ankucken"))
    , cmd_texte_ankucken(
          benannt(new QPushButton(QStringLiteral("Dokumente"), this), "cmd_texte_ankucken"))
    , cmd_explorer_ankucken(
          benannt(new QPushButton(QStringLiteral("Explorer"), this), "cmd_explorer_ankucken"))
    , Label_aktuelles_Dokument(benannt(new QLabel(QStringLiteral("aktuelles Dokument:"), this),
                                       "Label_aktuelles_Dokument"))
    , bild_scannen(
          benannt(new QPushButton(QStringLiteral("Bild von Scanner oder Kamera einlesen"), this),
                  "bild_scannen"))
    , bild_drehen(benannt(new QPushButton(QStringLiteral("Bild drehen"), this), "bild_drehen"))
    , externe_texte_neu(benannt(new QPushButton(QStringLiteral("&neues Text Dokument"), this),
                                "externe_texte_neu"))
    , externe_texte_speichern_text(benannt(new QPushButton(QStringLiteral("&speichern"), this),
                                           "externe_texte_speichern_text"))
    , externe_texte_oeffnen(
          benannt(new QPushButton(QStringLiteral("&öffnen"), this), "externe_texte_oeffnen"))
    , externe_texte_loeschen(
          benannt(new QPushButton(QStringLiteral("&löschen"), this), "externe_texte_loeschen"))
    , cmd_call_externe_Anwendung1(
          benannt(new QPushButton(QStringLiteral("externe Anwendung"), this),
                  "cmd_call_externe_Anwendung1"))
{
    setObjectName(QStringLiteral("KundenDokumente"));
    txt_doku_ablage_Pfad_info->setReadOnly(true);
    picScanBild->setFrameShape(QFrame::Panel);
    picScanBild->setFrameShadow(QFrame::Sunken);
    picScanBild->setAlignment(Qt::AlignCenter);
    externe_texte_loeschen->setToolTip(QStringLiteral("Gewählte Datei löschen"));
    cmd_oeffne_Dokument_PFad_im_explorer->setToolTip(
        QStringLiteral("Dokumentenablage im Dateimanager öffnen"));
    cmd_call_externe_Anwendung1->setToolTip(QStringLiteral(
        "Externe Anwendung starten und aktuelles Dokument Verzeichnis mit übergeben. Die zu "
        "startende Anwendung kann in den Einstellungen angegeben werden..."));

    // Before the first switch the panel shows only the list and the selectors.
    for (QWidget *w : std::initializer_list<QWidget *> {
             picScanBild, txt_mail_textfeld, WebBrowser, bild_scannen, bild_drehen,
             externe_texte_neu, externe_texte_speichern_text, cmd_call_externe_Anwendung1})
        w->hide();

    // The buttons go through the same methods that the other handlers and the window call
    // directly, so a view is set up the same way however it is reached.
    forms::onClick(cmd_bilder_ankucken, this, [this] { cmd_bilder_ankucken_Click(); });
    forms::onClick(cmd_texte_ankucken, this, [this] { cmd_texte_ankucken_Click(); });
    forms::onClick(cmd_explorer_ankucken, this, [this] { cmd_explorer_ankucken_Click(); });
    forms::onClick(cmd_oeffne_Dokument_PFad_im_explorer, this,
                   [this] { cmd_oeffne_Dokument_PFad_im_explorer_Click(); });
    forms::on(Listbox_externe_texte, &forms::ListBox::Click, this,
              [this] { Listbox_externe_texte_Click(); });
    forms::onClick(externe_texte_neu, this, [this] { externe_texte_neu_Click(); });
    forms::onClick(externe_texte_speichern_text, this,
                   [this] { externe_texte_speichern_text_Click(); });
    forms::onClick(externe_texte_oeffnen, this, [this] { externe_texte_oeffnen_Click(); });
    forms::onClick(externe_texte_loeschen, this, [this] { externe_texte_loeschen_Click(); });
    forms::onClick(bild_scannen, this, [this] { bild_scannen_Click(); });
    forms::onClick(bild_drehen, this, [this] { bild_drehen_Click(); });
    forms::onClick(cmd_call_externe_Anwendung1, this,
                   [this] { cmd_call_externe_Anwendung1_Click(); });
    // Gives the panel a size to work with until its page sets the real one. anordnen is called
    // directly because Qt holds back the resize event of a widget that isn't shown yet.
    resize(forms::twips(13000), forms::twips(4200));
    anordnen();
}

// Nothing here moves by itself with the panel, so each new size needs a full pass of anordnen.
void KundenDokumente::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    anordnen();
}

// Works out every position afresh from the panel's width and height. The top left and bottom rows
// keep fixed widths; the path box, the list's height and the display take up the rest. Lower
// limits keep these usable, though overlapping, when the panel is very small.
void KundenDokumente::anordnen()
{
    const int rand = forms::twips(120);
    const int b = width();
    const int h = height();
    const int zeile = forms::twips(345);
    Label_Auswahl_Ansicht->setGeometry(forms::twipsRect(120, 105, 2900, 255));
    cmd_bilder_ankucken->setGeometry(forms::twipsRect(3060, 60, 1100, 345));
    cmd_texte_ankucken->setGeometry(forms::twipsRect(4220, 60, 1100, 345));
    cmd_explorer_ankucken->setGeometry(forms::twipsRect(5380, 60, 1100, 345));
    const int ablage_x = forms::twips(6700);
    Label_Ablage->setGeometry(ablage_x, forms::twips(105), forms::twips(2500), forms::twips(255));
    const int knopf_b = forms::twips(1300);
    cmd_oeffne_Dokument_PFad_im_explorer->setGeometry(b - rand - knopf_b, forms::twips(60), knopf_b,
                                                      zeile);
    const int pfad_x = ablage_x + forms::twips(2560);
    // In twips, a panel 13000 wide leaves the path box 13000 - 120 - 1300 - 60 - 9260 = 2260,
    // since it starts at 6700 + 2560 = 9260. Below 600 the limit takes over, as a width must not
    // become negative.
    txt_doku_ablage_Pfad_info->setGeometry(
        pfad_x, forms::twips(60),
        std::max(forms::twips(600), b - rand - knopf_b - forms::twips(60) - pfad_x), zeile);

    const int oben = forms::twips(480);
    const int unten = h - forms::twips(480);
    const int liste_b = forms::twips(3000);
    // The strips above and below take 480 each, so a height of 4200 leaves the list 3720 - 480 =
    // 3240.
    Listbox_externe_texte->setGeometry(rand, oben, liste_b, std::max(zeile, unten - oben));
    // At a width of 13000 the display starts at 3240 and is 13000 - 240 - 3000 - 120 = 9640 wide,
    // ending at 12880, one margin before the edge.
    const QRect anzeige(rand + liste_b + forms::twips(120), oben,
                        std::max(forms::twips(600), b - 2 * rand - liste_b - forms::twips(120)),
                        std::max(zeile, unten - oben));
    // The three displays share one rectangle, because ansicht_setzen shows just one of them at a
    // time.
    picScanBild->setGeometry(anzeige);
    txt_mail_textfeld->setGeometry(anzeige);
    WebBrowser->setGeometry(anzeige);

    const int y = h - forms::twips(420);
    Label_aktuelles_Dokument->setGeometry(rand, y + forms::twips(45), forms::twips(1500),
                                          forms::twips(255));
    int x = rand + forms::twips(1560);
    // These three share one place as well: each belongs to a different view. The same goes for
    // saving and rotating in the next slot.
    for (QPushButton *knopf : {externe_texte_neu, bild_scannen, cmd_call_externe_Anwendung1})
        knopf->setGeometry(x, y, forms::twips(3400), zeile);
    x += forms::twips(3460);
    for (QPushButton *knopf : {externe_texte_speichern_text, bild_drehen})
        knopf->setGeometry(x, y, forms::twips(1300), zeile);
    // Each step is the button's width plus a gap of 60. The slots start at 1680, 5140, 6500 and
    // 7660 twips; a wider button needs a wider step here too.
    x += forms::twips(1360);
    externe_texte_oeffnen->setGeometry(x, y, forms::twips(1100), zeile);
    x += forms::twips(1160);
    externe_texte_loeschen->setGeometry(x, y, forms::twips(1100), zeile);
}

// Full path of the selected file, or an empty string when nothing is selected or the name would
// lead out of the folder. The callers treat both as nothing to do. It joins the name with
// listenordner_, not with the folder in the path box, as the two can differ in the folder view.
QString KundenDokumente::gewaehlte_datei() const
{
    const int index = Listbox_externe_texte->ListIndex();
    if (index < 0)
        return QString();
    return kundendokumente::pfad_im_ordner(listenordner_, Listbox_externe_texte->List(index))
        .value_or(QString());
}

// Tells the user when there is no customer to create files for. The caller only has to stop on a
// value of 0 or less, without a message of its own.
qint32 KundenDokumente::id_fuer_neue_datei() const
{
    const qint32 kunde = id();
    if (kunde <= 0)
        forms::MsgBox(kundendokumente::ohne_kunde_text, forms::vbExclamation,
                      kundendokumente::ohne_kunde_titel);
    return kunde;
}

// --- Views ---------------------------------------------------------------------------------------

void KundenDokumente::ansicht_setzen(Ansicht ansicht)
{
    // Only switches controls. The two view flags belong to the click handlers, which must set them
    // themselves. The list and the buttons for opening and deleting aren't touched and stay in all
    // three views.
    const bool bilder = ansicht == Ansicht::Bilder;
    const bool texte = ansicht == Ansicht::Texte;
    const bool ablage = ansicht == Ansicht::Ablage;
    txt_mail_textfeld->setVisible(texte);
    picScanBild->setVisible(bilder);
    bild_scannen->setVisible(bilder);
    bild_drehen->setVisible(bilder);
    externe_texte_neu->setVisible(texte);
    externe_texte_speichern_text->setVisible(texte);
    WebBrowser->setVisible(ablage);
    cmd_call_externe_Anwendung1->setVisible(ablage);
    // The pressed look marks the current view. setDown changes just the look and sends no click,
    // so this can't start the handlers again.
    cmd_bilder_ankucken->setDown(bilder);
    cmd_texte_ankucken->setDown(texte);
    cmd_explorer_ankucken->setDown(ablage);
}

// Fills the list for the customer shown now and notes the folder it came from. listenordner_ and
// the entries must change together, or gewaehlte_datei would join a name with the wrong folder.
void KundenDokumente::liste_laden(const QString &ordner, const QStringList &endungen)
{
    Public::verzeichnis_anlegen(ordner);
    listenordner_ = ordner;
    Listbox_externe_texte->Clear();
    for (const QString &name : kundendokumente::dateien_des_kunden(ordner, id(), endungen))
        Listbox_externe_texte->AddItem(name);
    ablage_zeigen(ordner);
}

// Keeps the folder with a closing slash for the program and shows it in the platform's own
// spelling. An empty folder stays empty instead of becoming "/", which would name the root of the
// file system.
void KundenDokumente::ablage_zeigen(const QString &ordner)
{
    ablage_pfad_ = ordner.isEmpty() ? QString() : ordner + QLatin1Char('/');
    txt_doku_ablage_Pfad_info->setText(QDir::toNativeSeparators(ablage_pfad_));
    txt_doku_ablage_Pfad_info->setToolTip(txt_doku_ablage_Pfad_info->text());
}

void KundenDokumente::bilder_liste_laden()
{
    liste_laden(kundendokumente::bilderordner(Hauptfenster::Global_Arbeitspfad),
                kundenbilder::bild_endungen);
}

void KundenDokumente::texte_liste_laden()
{
    liste_laden(kundendokumente::texteordner(Hauptfenster::Global_Arbeitspfad),
                kundendokumente::text_endungen);
}

// Leaves the list and listenordner_ alone: the entries of the view before stay, and their files
// can still be deleted from here.
void KundenDokumente::dokumentablage_anzeigen()
{
    const QString ordner = kundendokumente::dokumentablage(Hauptfenster::Global_Arbeitspfad, id());
    // Without a customer no folder is created and the browser isn't sent anywhere; only the path
    // is emptied.
    if (ordner.isEmpty()) {
        ablage_zeigen(QString());
        return;
    }
    Public::verzeichnis_anlegen(ordner);
    WebBrowser->Navigate(ordner + QLatin1Char('/'));
    ablage_zeigen(ordner);
}

// Serves as a reload too: after a scan, a rotation or a deletion. It empties the display each
// time, so a caller that wants a picture to stay has to show it again afterwards.
void KundenDokumente::cmd_bilder_ankucken_Click()
{
    texte_ansicht_aktiv_ = false;
    bilder_ansicht_aktiv_ = true;
    bilder_liste_laden();
    picScanBild->clear();
    // Goes with the emptied display. A path left here would let the rotate button change a file
    // nobody sees.
    angezeigtes_bild_.clear();
    ansicht_setzen(Ansicht::Bilder);
}

// The window calls this as well, when the documents tab comes to the front. The editor is emptied
// first, because the new list may belong to another customer; text not saved by then is gone.
void KundenDokumente::cmd_texte_ankucken_Click()
{
    texte_ansicht_aktiv_ = true;
    bilder_ansicht_aktiv_ = false;
    txt_mail_textfeld->clear();
    // Typing is possible once a document is chosen: text without a file would be lost.
    txt_mail_textfeld->setReadOnly(true);
    texte_liste_laden();
    ansicht_setzen(Ansicht::Texte);
}

// Both flags off stand for the folder view. Clicking the list, opening and saving test the flags
// and do nothing here; deleting has a branch of its own.
void KundenDokumente::cmd_explorer_ankucken_Click()
{
    texte_ansicht_aktiv_ = false;
    bilder_ansicht_aktiv_ = false;
    dokumentablage_anzeigen();
    ansicht_setzen(Ansicht::Ablage);
}

void KundenDokumente::cmd_oeffne_Dokument_PFad_im_explorer_Click()
{
    // cleanPath takes off the closing slash that ablage_zeigen added.
    if (!ablage_pfad_.isEmpty())
        Public::datei_mit_standardprogramm_oeffnen(QDir::cleanPath(ablage_pfad_));
}

// --- The list's file -----------------------------------------------------------------------------

bool KundenDokumente::bild_zeigen(const QString &pfad)
{
    // Keeps angezeigtes_bild_ in step with the display: it holds a path only after the picture
    // could be shown, and rotating relies on that.
    if (!kundenbilder::bild_anzeigen(picScanBild, pfad)) {
        angezeigtes_bild_.clear();
        return false;
    }
    angezeigtes_bild_ = pfad;
    return true;
}

void KundenDokumente::Listbox_externe_texte_Click()
{
    const QString pfad = gewaehlte_datei();
    if (pfad.isEmpty())
        return;
    // Loads a text into the editor or shows a picture, depending on the view.
    if (texte_ansicht_aktiv_) {
        try {
            txt_mail_textfeld->LoadFile(pfad, richtext::rtfRTF);
            // Comes after LoadFile, which throws on failure, so the editor opens for typing only
            // with a loaded document.
            txt_mail_textfeld->setReadOnly(false);
        } catch (const richtext::FileError &fehler) {
            // Removes what was there before, so the text of the previous document doesn't stand
            // under the newly selected name.
            txt_mail_textfeld->clear();
            txt_mail_textfeld->setReadOnly(true);
            forms::MsgBox(kundendokumente::laden_fehler_text(fehler.description()),
                          forms::vbExclamation, kundendokumente::dokument_titel);
        }
    } else if (bilder_ansicht_aktiv_) {
        // The name is taken over only when the picture could be shown; after a failure the earlier
        // name stays.
        if (bild_zeigen(pfad))
            aktuelle_bilddatei_ = QFileInfo(pfad).fileName();
    }
}

// Asks for the name first, then checks customer and name, so cancelling the input costs no further
// message. The ID is fetched once and used for the new file.
void KundenDokumente::externe_texte_neu_Click()
{
    const QString eingabe =
        forms::InputBox(kundendokumente::name_frage, kundendokumente::name_titel,
                        kundendokumente::textdokument_vorschlag);
    if (eingabe.isEmpty())
        return;
    const qint32 kunde = id_fuer_neue_datei();
    if (kunde <= 0)
        return;
    // Checked ahead of textdokument_anlegen, which gives nothing back for any failure and puts the
    // reason in the log. This way a bad name gets its own message.
    if (!Public::sicherer_dateiname(eingabe)) {
        forms::MsgBox(kundendokumente::name_ungueltig_text, forms::vbExclamation,
                      kundendokumente::name_titel);
        return;
    }
    const QString arbeitspfad = Hauptfenster::Global_Arbeitspfad;
    const std::optional<QString> name =
        kundendokumente::textdokument_anlegen(arbeitspfad, kunde, eingabe);
    if (name)
        forms::MsgBox(kundendokumente::textdokument_erzeugt_text(
                          kundendokumente::texteordner(arbeitspfad), *name),
                      forms::vbInformation);
    // Runs after a failure too, so the list shows what is really in the folder. The new document
    // isn't selected; the user has to click it before typing.
    texte_liste_laden();
}

// Writes the editor's text over the selected file. If that fails the text stays in the editor and
// the user can try again.
void KundenDokumente::externe_texte_speichern_text_Click()
{
    const QString pfad = gewaehlte_datei();
    if (!texte_ansicht_aktiv_ || pfad.isEmpty())
        return;
    try {
        txt_mail_textfeld->SaveFile(pfad, richtext::rtfRTF);
    } catch (const richtext::FileError &fehler) {
        forms::MsgBox(kundendokumente::speichern_fehler_text(fehler.description()),
                      forms::vbExclamation, kundendokumente::dokument_titel);
    }
}

// Opens the file as it is on disk; typing not saved yet isn't written first. Texts go to the
// program's own editor if the window supplied one, else to the system's standard program.
void KundenDokumente::externe_texte_oeffnen_Click()
{
    const QString pfad = gewaehlte_datei();
    if (pfad.isEmpty())
        return;
    if (texte_ansicht_aktiv_) {
        if (texteditor_oeffnen)
            texteditor_oeffnen(pfad);
        else
            Public::datei_mit_standardprogramm_oeffnen(pfad);
    } else if (bilder_ansicht_aktiv_) {
        auto *betrachter = forms::instance<bildbetrachter>();
        // The picture is fitted in before Show, so a file that can't be loaded doesn't bring up an
        // empty viewer.
        if (!Public::bild_einpassen(betrachter->bild1, pfad, true)) {
            betrachter->Unload();
            return;
        }
        betrachter->bild1->setToolTip(pfad);
        betrachter->Show();
    }
}

// The question and the deleting happen in datei_loeschen_nach_frage; everything after it runs only
// when the file is really gone.
void KundenDokumente::externe_texte_loeschen_Click()
{
    const QString pfad = gewaehlte_datei();
    if (pfad.isEmpty() || !kundendokumente::datei_loeschen_nach_frage(pfad))
        return;
    // Tested without regard to the view: after a change from pictures to the folder view the
    // hidden display still holds its picture, which can be deleted from the list.
    if (pfad == angezeigtes_bild_) {
        picScanBild->clear();
        angezeigtes_bild_.clear();
    }
    if (texte_ansicht_aktiv_) {
        txt_mail_textfeld->clear();
        txt_mail_textfeld->setReadOnly(true);
        texte_liste_laden();
    } else if (bilder_ansicht_aktiv_) {
        cmd_bilder_ankucken_Click();
    } else {
        // In the folder view no flag tells which kind of files the list holds, so it can't be
        // loaded again; the one entry is taken out instead.
        Listbox_externe_texte->RemoveItem(Listbox_externe_texte->ListIndex());
    }
}

// --- Pictures ------------------------------------------------------------------------------------

void KundenDokumente::bild_scannen_Click()
{
    const QString eingabe = forms::InputBox(
        kundendokumente::name_frage, kundendokumente::name_titel, kundenbilder::bild_vorschlag);
    if (eingabe.isEmpty())
        return;
    const qint32 kunde = id_fuer_neue_datei();
    if (kunde <= 0)
        return;
    const QString ordner = kundendokumente::bilderordner(Hauptfenster::Global_Arbeitspfad);
    // Comes before the name is chosen and the scan is written, as both work in this folder.
    Public::verzeichnis_anlegen(ordner);
    // For customer 12 with three pictures in the folder the number starts at 3, so the name is
    // "12_3_<name>.jpg", or "12_4_<name>.jpg" if that is taken.
    const std::optional<QString> name = kundendokumente::neuer_dateiname(
        ordner, kunde, eingabe, QStringLiteral("jpg"), kundenbilder::bild_endungen);
    // The customer was checked above, so a missing name can only mean that the typed text leaves
    // no usable file name.
    if (!name) {
        forms::MsgBox(kundendokumente::name_ungueltig_text, forms::vbExclamation,
                      kundendokumente::name_titel);
        return;
    }
    const QString ziel = QDir(ordner).filePath(*name);
    Sanduhr sanduhr;
    const bilddateien::Scanergebnis ergebnis = bilddateien::bild_scannen(scanquelle(), ziel);
    // Ended before the messages below, which wait for the user and shouldn't do so under a busy
    // cursor.
    sanduhr.aus();
    switch (ergebnis) {
    case bilddateien::Scanergebnis::Gespeichert:
        forms::MsgBox(kundenbilder::scan_erfolg_text(ziel), forms::vbOKOnly,
                      kundenbilder::scan_erfolg_titel);
        // The order matters: this loads the list with the new file but empties the display, and
        // bild_zeigen then puts the scan there.
        cmd_bilder_ankucken_Click();
        bild_zeigen(ziel);
        break;
    case bilddateien::Scanergebnis::Abgebrochen:
        forms::MsgBox(kundenbilder::scan_abbruch_text, forms::vbExclamation,
                      kundenbilder::scan_abbruch_titel);
        break;
    // Leaving without choosing anything ends without a message, unlike a scan that broke off.
    case bilddateien::Scanergebnis::Ohne_Auswahl:
        break;
    }
}

void KundenDokumente::bild_drehen_Click()
{
    // Only the picture the display shows is ever written.
    if (!bilder_ansicht_aktiv_ || angezeigtes_bild_.isEmpty())
        return;
    // A copy, because reloading the view below clears angezeigtes_bild_.
    const QString pfad = angezeigtes_bild_;
    // Changes the file itself, not just the view; on failure the display stays as it was.
    if (!bilddateien::bilddatei_drehen(pfad)) {
        forms::MsgBox(kundenbilder::drehen_fehler_text, forms::vbExclamation,
                      kundenbilder::drehen_titel);
        return;
    }
    const QString name = QFileInfo(pfad).fileName();
    cmd_bilder_ankucken_Click();
    // The reload dropped the selection, so the entry is looked up by its name without folder, the
    // form the list holds. It may be missing if the customer changed in the meantime.
    const QList<QListWidgetItem *> treffer =
        Listbox_externe_texte->findItems(name, Qt::MatchExactly);
    if (!treffer.isEmpty())
        Listbox_externe_texte->setListIndex(Listbox_externe_texte->row(treffer.constFirst()));
    // Reads the file again, so the display shows the rotated picture.
    bild_zeigen(pfad);
}

void KundenDokumente::cmd_call_externe_Anwendung1_Click()
{
    // Without a function from the window the program is started with empty customer fields. The
    // folder goes along just as the path box shows it, with the platform's separators and a
    // closing one, or empty when there is none.
    kommunikation::externe_anwendung_starten(kundenfelder ? kundenfelder()
                                                          : kommunikation::Kundenfelder {},
                                             txt_doku_ablage_Pfad_info->text());
}
