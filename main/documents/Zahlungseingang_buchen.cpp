/*
 * Builds and runs the dialog that books the payment of one invoice. The constructor lays out the
 * boxes and wires them; loading the form draws a booking key and fills the boxes with what is
 * stored for the invoice. Saving checks amount and date, hands the values to
 * belege::zahlung_buchen and turns its outcome into a closed dialog, a message or another try. The
 * caller must set rechnungnummer before the form loads, since both the filling and the booking
 * take the invoice from it.
 */
#include "main/documents/Zahlungseingang_buchen.h"

#include "main/articles/fensterbau.h"
#include "main/core/buchungslauf.h"
#include "main/core/eingabehilfen.h"
#include "main/core/einstellungen.h"
#include "main/core/formhilfen.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/documents/rechnung_daten.h"
#include "main/documents/zahlung_buchung.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/geometry.h"
#include "platform/text/vb.h"

#include <QLabel>
#include <QStyle>

namespace {

// Places a label that wraps, so the long hints fill the height they are given. Bold is set on a
// copy of the label's font, which takes effect only through setFont.
QLabel *buchen_text(QWidget *eltern, const QString &text, int links, int oben, int breite,
                    int hoehe, bool fett = false)
{
    auto *l = artikel::fensterbau::beschriftung(eltern, text, links, oben, breite, hoehe);
    l->setWordWrap(true);
    if (fett) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

// Lays out the controls without reading the invoice: rechnungnummer is set only after
// construction, so everything that depends on it waits for Form_Load.
Zahlungseingang_buchen::Zahlungseingang_buchen()
{
    using artikel::fensterbau::auswahlliste;
    using artikel::fensterbau::benannt;
    setObjectName(fenstername);
    setWindowTitle(QStringLiteral("Zahlungseingang buchen"));
    resize(forms::twips(6600), forms::twips(6900));

    buchen_text(this, QStringLiteral("Zahlungseingang bestätigen"), 240, 120, 6100, 360, true);
    buchen_text(this, QStringLiteral("Zahlungsmethode"), 240, 600, 6100, 255, true);
    buchen_text(this, QStringLiteral("geplante Zahlungsmethode des Verkauf Vorgang lautete:"), 240,
                900, 6100, 255);
    lbl_Zahlung_art = auswahlliste(this, "lbl_Zahlung_art", 240, 1180, 3000, true);
    buchen_text(this, QStringLiteral("Wie wurde die Zahlung vom Käufer tatsächlich vorgenommen?"),
                240, 1600, 6100, 255);
    lbl_Zahlung_art_bestaetigt =
        auswahlliste(this, "lbl_Zahlung_art_bestaetigt", 240, 1880, 3000, true);
    // Both boxes offer the same kinds and start on the first one until the load puts in the stored
    // kind. The list of kinds must not be empty, because first() needs an element.
    for (forms::ComboBox *c : {lbl_Zahlung_art, lbl_Zahlung_art_bestaetigt}) {
        for (const QString &art : belege::zahlungsarten())
            c->AddItem(art);
        c->setEditText(belege::zahlungsarten().first());
    }
    buchen_text(this,
                QStringLiteral("Wenn der Rechnung Status bisher OFFEN ist, kann nach "
                               "Zahlungseinang hier die Zahlungsmethode des Verkauf noch geändert "
                               "werden. Wurde die Rechnung bereits zuvor erstellt, ist die "
                               "Zahlungsmethode nicht mehr änderbar, da bereits "
                               "Rechnungsabschlüsse erstellt sein könnten."),
                240, 2280, 6100, 1000);
    buchen_text(this, QStringLiteral("Versandart:"), 240, 3360, 6100, 255, true);
    buchen_text(this, QStringLiteral("Wie wird der Artikel an den Kunden übergeben?:"), 240, 3640,
                6100, 255);
    Combo_Versandart = auswahlliste(this, "Combo_Versandart", 240, 3920, 3000, true);
    Combo_Versandart->setEditText(QStringLiteral("Standard"));
    buchen_text(this, QStringLiteral("eventuelle Bemerkungen zur Buchung"), 240, 4380, 6100, 255);
    txt_Buchungsvermerk = benannt(new QLineEdit(this), "txt_Buchungsvermerk");
    txt_Buchungsvermerk->setGeometry(forms::twipsRect(240, 4660, 6100, 315));
    txt_Buchungsvermerk->setMaxLength(100);
    buchen_text(this, QStringLiteral("Betrag:"), 240, 5160, 1200, 255, true);
    txt_Betrag = benannt(new QLineEdit(this), "txt_Betrag");
    txt_Betrag->setGeometry(forms::twipsRect(1500, 5120, 1500, 315));
    txt_Betrag->setAlignment(Qt::AlignRight);
    buchen_text(this, QStringLiteral("Zahlungsdatum:"), 3200, 5160, 1600, 255, true);
    txt_Zahlung_Datum = benannt(new QLineEdit(this), "txt_Zahlung_Datum");
    txt_Zahlung_Datum->setGeometry(forms::twipsRect(4840, 5120, 1500, 315));
    cmd_Abbrechen = benannt(new QPushButton(QStringLiteral("Abbrechen"), this), "cmd_Abbrechen");
    cmd_Abbrechen->setGeometry(forms::twipsRect(3700, 6000, 1800, 420));
    cmd_Zahlung_Status_gebucht = benannt(new QPushButton(this), "cmd_Zahlung_Status_gebucht");
    cmd_Zahlung_Status_gebucht->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    cmd_Zahlung_Status_gebucht->setGeometry(forms::twipsRect(5700, 5900, 640, 560));
    cmd_Zahlung_Status_gebucht->setToolTip(QStringLiteral("Zahlung für diese Rechnung erhalten"));

    // Enter moves on from box to box; in the note it saves.
    const auto weiter = [this](QComboBox *von, QWidget *nach) {
        // lineEdit() exists only on an editable combo box, so the boxes passed here have to stay
        // editable.
        connect(von->lineEdit(), &QLineEdit::returnPressed, this, [nach] { nach->setFocus(); });
    };
    weiter(lbl_Zahlung_art, lbl_Zahlung_art_bestaetigt);
    weiter(lbl_Zahlung_art_bestaetigt, Combo_Versandart);
    weiter(Combo_Versandart, txt_Buchungsvermerk);
    connect(txt_Buchungsvermerk, &QLineEdit::returnPressed, this,
            [this] { cmd_Zahlung_Status_gebucht_Click(); });
    // Choosing a planned kind carries it over to the kind actually used, which can then be changed
    // on its own; nothing is copied the other way. The signal comes from a user's choice, not from
    // setEditText, so filling the dialog does not set it off.
    connect(lbl_Zahlung_art, &QComboBox::activated, this,
            [this] { lbl_Zahlung_art_bestaetigt->setEditText(lbl_Zahlung_art->currentText()); });
    forms::onClick(cmd_Zahlung_Status_gebucht, this,
                   [this] { cmd_Zahlung_Status_gebucht_Click(); });
    forms::onClick(cmd_Abbrechen, this, [this] { Unload(); });
}

void Zahlungseingang_buchen::Form_Load()
{
    Public::form_runde_ecken(this, 10);
    // One key while the dialog is open: a save again after a lost answer is not booked twice.
    schluessel_ = Public::buchungsschluessel_neu();
    zahlung_eingang_speichern();
}

// Loads the shipping methods, the stored payment kind, the invoice total and today's date into the
// boxes, and keeps the total in rechnungsbetrag_ for the check made on saving.
void Zahlungseingang_buchen::zahlung_eingang_speichern()
{
    // Cleared first, so that a second call does not list each method twice.
    Combo_Versandart->Clear();
    for (const QString &art : belege::versandarten())
        Combo_Versandart->AddItem(art);
    const QString gemerkt =
        Public::config_ini_lesen(fenstername, QStringLiteral("Combo_Versandart"));
    // The remembered method is put in as text without looking it up in the list; with nothing
    // remembered the box shows "Standard".
    Combo_Versandart->setEditText(gemerkt.isEmpty() ? QStringLiteral("Standard") : gemerkt);
    const qint64 nummer = belege::nummer_von(rechnungnummer.toString());
    const belege::Zahlungsvorlage v =
        belege::zahlungsvorlage_lesen(nummer, Hauptfenster::AKT_MANDANT_ID);
    lbl_Zahlung_art->setEditText(v.zahlung_art);
    lbl_Zahlung_art_bestaetigt->setEditText(v.zahlung_art);
    // The planned kind can be edited only while the status reads exactly OFFEN; the kind actually
    // used stays editable in every status.
    lbl_Zahlung_art->setEnabled(v.status == QLatin1String("OFFEN"));
    rechnungsbetrag_ = belege::rechnungsbetrag(nummer, Hauptfenster::AKT_MANDANT_ID);
    // If no total could be read, the box stays empty and the user has to type an amount, which is
    // then not compared with anything on this side.
    txt_Betrag->setText(rechnungsbetrag_ ? rechnungsbetrag_->toGermanText(2) : QString());
    txt_Zahlung_Datum->setText(text::dateText(uhr::heute()));
}

void Zahlungseingang_buchen::cmd_Zahlung_Status_gebucht_Click()
{
    if (speichert_)
        return;
    // The typed values first, each refusal naming its box; nothing is written before.
    const auto betrag =
        eingabe::zahl_oder_meldung(txt_Betrag, QStringLiteral("Betrag"), windowTitle());
    if (!betrag)
        return;
    // Both sides are rounded to two places because the box shows only two. A total of 19.994
    // appears as 19,99, and comparing it unrounded would refuse the amount the dialog filled in
    // itself.
    if (rechnungsbetrag_ && betrag->rounded(2) != rechnungsbetrag_->rounded(2)) {
        forms::MsgBox(belege::betrag_abweichend_text(*betrag, *rechnungsbetrag_),
                      forms::vbExclamation, windowTitle());
        txt_Betrag->setFocus();
        return;
    }
    const QString datum_text = txt_Zahlung_Datum->text().trimmed();
    // An emptied box counts as today; other text has to be readable as a date.
    const std::optional<QDate> datum = datum_text.isEmpty() ? std::optional<QDate>(uhr::heute())
                                                            : eingabe::datum_lesen(datum_text);
    // The missing date is tested first, since *datum may be read only when there is one. The same
    // test picks the message: a date that was read can only have failed for lying in the future.
    if (!datum || *datum > uhr::heute()) {
        forms::MsgBox(
            datum ? belege::zahlungsdatum_zukunft_text(*datum)
                  : eingabe::datumsfeld_meldung(QStringLiteral("Zahlungsdatum"), datum_text),
            forms::vbExclamation, windowTitle());
        txt_Zahlung_Datum->setFocus();
        return;
    }
    // Set only after the checks, so the refusals above need not reset it. Until zahlung_buchen has
    // returned, a further click or Enter ends at the test at the top.
    speichert_ = true;
    belege::Zahlungsbuchung b;
    b.datum = *datum;
    b.betrag = betrag;
    b.nummer = belege::nummer_von(rechnungnummer.toString());
    b.zahlung_art = lbl_Zahlung_art->currentText();
    b.zahlung_art_bestaetigt = lbl_Zahlung_art_bestaetigt->currentText();
    b.versandart = Combo_Versandart->currentText();
    b.vermerk = txt_Buchungsvermerk->text();
    b.schluessel = schluessel_;
    Public::Fehlerursache ursache = Public::Fehlerursache::sonstige;
    const belege::Buchungsausgang a =
        belege::zahlung_buchen(b, Hauptfenster::AKT_MANDANT_ID, &ursache);
    speichert_ = false;
    if (a == belege::Buchungsausgang::gebucht) {
        // Stored before gebucht() runs, so the callback can already read the day from the dialog;
        // the dialog closes only after it.
        zahlung_datum = *datum;
        if (gebucht)
            gebucht();
        Unload();
        return;
    }
    // Nothing was booked and the dialog stays open. The next save compares the typed amount with
    // the total read again here and goes out under the same key.
    if (a == belege::Buchungsausgang::betrag_abweichend) {
        // The lines changed since the dialog opened: it shows the total as it is now.
        rechnungsbetrag_ = belege::rechnungsbetrag(b.nummer, Hauptfenster::AKT_MANDANT_ID);
        forms::MsgBox(rechnungsbetrag_ ? belege::betrag_abweichend_text(*betrag, *rechnungsbetrag_)
                                       : belege::zahlung_nicht_gebucht_text,
                      forms::vbExclamation, windowTitle());
        return;
    }
    // Handles the outcomes that have no treatment of their own. Except after fehlgeschlagen the
    // dialog closes, and it does so without calling gebucht, so the caller is not told of a
    // booking.
    if (a != belege::Buchungsausgang::zahlungsart_abgerechnet) {
        forms::MsgBox(belege::zahlung_meldung(a, ursache), forms::vbExclamation | forms::vbOKOnly,
                      QStringLiteral("Fehler"));
        // After a failure the dialog stays open with what was typed: the user may try again.
        if (a != belege::Buchungsausgang::fehlgeschlagen)
            Unload();
        return;
    }
    // The dialog stays open: the payment may be booked under the stored kind.
    const belege::Zahlungsvorlage v =
        belege::zahlungsvorlage_lesen(b.nummer, Hauptfenster::AKT_MANDANT_ID);
    forms::MsgBox(v.abgerechnet ? belege::zahlungsart_abgerechnet_text
                                : belege::zahlungsart_erstellt_text,
                  forms::vbExclamation | forms::vbOKOnly, QStringLiteral("Fehler"));
    // Puts the stored kind back in place of the refused one and sets the lock by the status as it
    // is now. The kind actually used and the other boxes keep what was typed.
    lbl_Zahlung_art->setEditText(v.zahlung_art);
    lbl_Zahlung_art->setEnabled(v.status == QLatin1String("OFFEN"));
}
