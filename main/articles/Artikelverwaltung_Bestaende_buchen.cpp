/*
 * Books a typed or scanned quantity onto an article's stock and readies the window for the next
 * article. A scan, the Enter key in an article box and the button all end in
 * cmd_WE_EAN_pruefen_Click, which builds the request, gets its key from schluessel_, calls
 * bestand_buchen and passes the outcome first to the key holder and then to the user. Code box and
 * name box exclude each other, since filling one empties the other. The label printing is one
 * function object shared by the whole program, and Form_Load looks at it once to decide whether
 * its check box can be used.
 */
#include "main/articles/Artikelverwaltung_Bestaende_buchen.h"

#include "main/articles/bestandsbuchung.h"
#include "main/articles/fensterbau.h"
#include "main/articles/lagerbestand.h"
#include "main/core/auswahllisten.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "platform/forms/mdihost.h"
#include "platform/text/vb.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace artikel {

namespace buchungsfenster_intern {

// The local static is built on the first call, so the setter may run early without depending on
// the start-up order of other globals. Setter and reader both get this same object.
Etikettdruck &etikettdruck()
{
    static Etikettdruck druck;
    return druck;
}

using fensterbau::benannt;
using fensterbau::beschriftung;

} // namespace buchungsfenster_intern

// Passing an empty function takes the printing away again. A window that is already loaded keeps
// its check box as Form_Load left it, which is why the click handler tests the function once more
// before calling it.
void etikettdruck_setzen(Etikettdruck druck)
{
    buchungsfenster_intern::etikettdruck() = std::move(druck);
}

const Etikettdruck &etikettdruck()
{
    return buchungsfenster_intern::etikettdruck();
}

Artikelverwaltung_Bestaende_buchen *bestaende_buchen_oeffnen()
{
    auto *f = forms::instance<Artikelverwaltung_Bestaende_buchen>();
    f->Show();
    return f;
}

} // namespace artikel

namespace bfi = artikel::buchungsfenster_intern;

// The child widgets get this window as parent, so Qt deletes them with it and the raw pointers
// need no delete.
Artikelverwaltung_Bestaende_buchen::Artikelverwaltung_Bestaende_buchen()
    : txt_WE_EAN(bfi::benannt(new QLineEdit(this), "txt_WE_EAN"))
    , txt_WE_Art_Bez(bfi::benannt(new QLineEdit(this), "txt_WE_Art_Bez"))
    , txt_WE_MENGE(bfi::benannt(new QLineEdit(QStringLiteral("1"), this), "txt_WE_MENGE"))
    , Combo_Lager_Auswahl(bfi::benannt(new forms::ComboBox(this), "Combo_Lager_Auswahl"))
    , Check_barcode_druck(bfi::benannt(new QCheckBox(QStringLiteral("Etikett drucken"), this),
                                       "Check_barcode_druck"))
    , cmd_WE_EAN_pruefen(bfi::benannt(new QPushButton(QStringLiteral("an Lager verbuchen"), this),
                                      "cmd_WE_EAN_pruefen"))
    , info(bfi::benannt(new QLabel(this), "info"))
    , info2(bfi::benannt(new QLabel(this), "info2"))
{
    setObjectName(artikel::buchungsfenster);
    setWindowTitle(QStringLiteral("Artikel ohne Bestellung einbuchen"));
    setFixedSize(forms::twips(7200), forms::twips(5520));

    auto *hinweis1 = bfi::beschriftung(
        this,
        QStringLiteral("Hier können die Bestände (Bestand gesamt) schnell um die angegebene Menge "
                       "heraufgesetzt werden. Die Artikelauswahl kann wahlweise durch Eingabe "
                       "oder Scannen des EAN Codes oder auch durch Eingabe der Artikel "
                       "Bezeichnung erfolgen."),
        120, 120, 6960, 720);
    hinweis1->setWordWrap(true);
    bfi::beschriftung(this, QStringLiteral("Artikel EAN/Artikel Nr."), 120, 1000, 2160);
    txt_WE_EAN->setGeometry(forms::twipsRect(2400, 960, 4680, 315));
    bfi::beschriftung(this, QStringLiteral("Artikel Bezeichnung"), 120, 1420, 2160);
    txt_WE_Art_Bez->setGeometry(forms::twipsRect(2400, 1380, 4680, 315));
    txt_WE_Art_Bez->setMaxLength(100);
    bfi::beschriftung(this, QStringLiteral("Menge"), 120, 1840, 2160);
    txt_WE_MENGE->setGeometry(forms::twipsRect(2400, 1800, 1200, 315));
    bfi::beschriftung(this, QStringLiteral("Lagerort"), 120, 2260, 2160);
    Combo_Lager_Auswahl->setGeometry(forms::twipsRect(2400, 2220, 1800, 315));
    Combo_Lager_Auswahl->setEditable(false);
    Check_barcode_druck->setGeometry(forms::twipsRect(4440, 2220, 2640, 315));
    Check_barcode_druck->setToolTip(
        QStringLiteral("Nach Bestandserhöhung im lager automatisch ein Etikett drucken"));
    cmd_WE_EAN_pruefen->setGeometry(forms::twipsRect(2400, 2700, 2640, 420));
    info->setGeometry(forms::twipsRect(120, 3300, 6960, 480));
    info->setWordWrap(true);
    info2->setGeometry(forms::twipsRect(120, 3840, 6960, 480));
    info2->setWordWrap(true);
    auto *hinweis2 = bfi::beschriftung(
        this,
        QStringLiteral("Sofern beim jeweiligem Artikel in der Artikelverwaltung ->Hauptbestand "
                       "ebenfalls Bestände in Unterlager aufgeteilt wurden, können diese hier "
                       "ebenfalls gebucht werden."),
        120, 4560, 6960, 720);
    hinweis2->setWordWrap(true);

    forms::onClick(cmd_WE_EAN_pruefen, this, [this] { cmd_WE_EAN_pruefen_Click(); });
    // These two connections keep at most one article box filled. They must clear through leeren: a
    // plain clear would fire the other box's change and wipe the text just entered.
    forms::onChange(txt_WE_EAN, this, [this] { leeren(txt_WE_Art_Bez); });
    forms::onChange(txt_WE_Art_Bez, this, [this] { leeren(txt_WE_EAN); });
    // The filter sees a key before the box does, while returnPressed comes from the box
    // afterwards. Enter therefore clears the old messages first and then books, so the new
    // messages stay visible.
    for (QLineEdit *box : {txt_WE_EAN, txt_WE_Art_Bez}) {
        box->installEventFilter(this);
        forms::on(box, &QLineEdit::returnPressed, this, [this] { cmd_WE_EAN_pruefen_Click(); });
    }
}

void Artikelverwaltung_Bestaende_buchen::leeren(QLineEdit *box)
{
    // The blocker puts the box's former signal state back at the end of the scope, so only this
    // one clear is silent.
    const QSignalBlocker b(box);
    box->clear();
}

bool Artikelverwaltung_Bestaende_buchen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == txt_WE_EAN || watched == txt_WE_Art_Bez)) {
        const auto *taste = static_cast<QKeyEvent *>(event);
        // Arrow keys and bare modifiers carry no text, so moving the cursor leaves the last
        // booking's messages in place. The Enter keys are named so that they count whatever text
        // they carry.
        if (!taste->text().isEmpty() || taste->key() == Qt::Key_Return
            || taste->key() == Qt::Key_Enter) {
            info->clear();
            info2->clear();
            leeren(watched == txt_WE_EAN ? txt_WE_Art_Bez : txt_WE_EAN);
        }
    }
    // The key is only observed here; handing it on lets the box still receive it.
    return forms::Form::eventFilter(watched, event);
}

void Artikelverwaltung_Bestaende_buchen::Form_Load()
{
    if (forms::MdiHost *haupt = forms::mdiHost())
        setWindowIcon(haupt->windowIcon());
    info->clear();
    info2->clear();
    // An empty choice books into each article's main store.
    Public::lager_liste_laden(*Combo_Lager_Auswahl, true);
    const bool drucken = static_cast<bool>(bfi::etikettdruck());
    // Without a label printing the box is disabled and also unticked, so the click handler can go
    // by the tick alone. With one, a stored "1" ticks it and "0" does not.
    Check_barcode_druck->setEnabled(drucken);
    Check_barcode_druck->setChecked(
        drucken
        && text::Val(Public::config_ini_lesen(artikel::buchungsfenster,
                                              QStringLiteral("Check_barcode_druck")))
            == 1);
}

void Artikelverwaltung_Bestaende_buchen::Form_Unload(bool &)
{
    // A disabled box shows no choice of the user: the stored one stays.
    if (Check_barcode_druck->isEnabled())
        Public::config_ini_schreiben(
            artikel::buchungsfenster, QStringLiteral("Check_barcode_druck"),
            Check_barcode_druck->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void Artikelverwaltung_Bestaende_buchen::serielle_scanner_daten_uebergabe(QString &code)
{
    if (code.isEmpty())
        return;
    // A message box of the running booking still lets events through, so a scan can arrive
    // halfway. Its code would overwrite texts that booking still reads, hence it is dropped with a
    // beep and not queued.
    if (bucht_) {
        QApplication::beep();
        return;
    }
    info->clear();
    info2->clear();
    txt_WE_EAN->setText(code); // empties the name box
    txt_WE_EAN->setFocus();
    cmd_WE_EAN_pruefen_Click();
}

void Artikelverwaltung_Bestaende_buchen::cmd_WE_EAN_pruefen_Click()
{
    // The guard lives until the function returns, so the message boxes and the label printing
    // below are covered as well. A second click or Enter meanwhile does nothing.
    const forms::ReentryGuard guard(bucht_);
    if (!guard)
        return;
    using Art = artikel::Buchungsergebnis::Art;
    // Taken before the booking so the label carries the text that was booked: the code if there is
    // one, otherwise the name.
    const QString etikett_text =
        txt_WE_EAN->text().isEmpty() ? txt_WE_Art_Bez->text() : txt_WE_EAN->text();
    artikel::Buchungsanfrage anfrage {txt_WE_EAN->text(), txt_WE_Art_Bez->text(),
                                      txt_WE_MENGE->text(), Combo_Lager_Auswahl->currentText()};
    // The key belongs to these four texts together. The separator keeps neighbouring fields apart:
    // without it, quantity "1" with store "2A" and quantity "12" with store "A" would both end in
    // "12A".
    anfrage.schluessel = schluessel_.fuer(
        QStringList {anfrage.ean, anfrage.bezeichnung, anfrage.menge, anfrage.lager}.join(
            QChar(0x1f)));
    anfrage.aufgegeben = schluessel_.aufgegeben();
    const artikel::Buchungsergebnis e = artikel::bestand_buchen(anfrage);
    // The key holder learns the outcome before any message opens. An article not found, an
    // ambiguous one or an invalid quantity is not reported to it.
    if (e.art == Art::gebucht)
        schluessel_.nach(Public::Buchungsausgang::gebucht);
    else if (e.art == Art::schon_gebucht)
        schluessel_.nach(Public::Buchungsausgang::schon_gebucht);
    else if (e.art == Art::unbekannt)
        schluessel_.nach(Public::Buchungsausgang::unbekannt);
    else if (e.art == Art::fehlgeschlagen)
        schluessel_.nach(Public::Buchungsausgang::nicht_gebucht);

    // A case that ends in return keeps the typed texts for another try; one that ends in break
    // goes on to the clearing below, even when no article was found.
    switch (e.art) {
    case Art::nicht_gefunden:
        forms::MsgBox(QStringLiteral("Artikel ID wurde nicht in der Artikeldatenbank gefunden. "
                                     "Deshalb kann der Bestand nicht aktualisiert werden"),
                      forms::vbOKOnly);
        break;
    case Art::mehrdeutig:
        forms::MsgBox(QStringLiteral("Es existieren mehrere Artikel mit der selben %1 (%2 Artikel "
                                     "insgesamt). Deshalb ist eine eindeutige Zuordnung nicht "
                                     "möglich und somit kann der Bestand nicht geändert werden.")
                          .arg(e.suchspalte)
                          .arg(e.treffer));
        break;
    case Art::menge_ungueltig:
        // The boxes keep their texts, so the quantity can be corrected.
        forms::MsgBox(QStringLiteral("Die Menge \"%1\" ist keine Zahl. Der Bestand wurde nicht "
                                     "geändert.")
                          .arg(txt_WE_MENGE->text()),
                      forms::vbExclamation);
        txt_WE_MENGE->setFocus();
        return;
    case Art::fehlgeschlagen:
        forms::MsgBox(QStringLiteral("Der Bestand konnte nicht gebucht werden. Es wurde nichts "
                                     "geändert."),
                      forms::vbExclamation);
        return;
    case Art::unbekannt:
        // The boxes keep their texts and the key: booking again stores it once.
        forms::MsgBox(artikel::buchung_unbekannt_text, forms::vbExclamation);
        return;
    case Art::schon_gebucht:
        info->setText(artikel::schon_gebucht_text);
        info2->clear();
        break;
    case Art::gebucht:
        // All four texts go in through one arg call, so a "%1" inside a typed name stays as it is;
        // chained calls would replace it.
        info->setText(
            QStringLiteral("Artikel mit %1 %2 wurde um %3 erhöht. Neuer Bestand: %4")
                .arg(e.suchspalte, e.suchtext, txt_WE_MENGE->text(), text::CStr(e.bestand_neu)));
        info2->setText(artikel::eingebucht_text(e.lager, text::CStr(e.menge)));
        break;
    }

    // The focus returns to the box that was used, which can only be told before both are emptied.
    if (!txt_WE_EAN->text().isEmpty())
        txt_WE_EAN->setFocus();
    else if (!txt_WE_Art_Bez->text().isEmpty())
        txt_WE_Art_Bez->setFocus();
    if (Check_barcode_druck->isChecked() && e.artikel_id > 0 && bfi::etikettdruck())
        bfi::etikettdruck()(etikett_text, e.artikel_id);
    // The quantity falls back to 1 so that the next scan does not inherit, say, a 12 typed for
    // this article.
    leeren(txt_WE_EAN);
    leeren(txt_WE_Art_Bez);
    txt_WE_MENGE->setText(QStringLiteral("1"));
}
