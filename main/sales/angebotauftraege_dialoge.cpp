/*
 * Asks the user for what a change to a quote or order needs, in three dialogs: the kind of a new
 * line, a free-text line with its price, and the payment of the invoice a conversion creates. The
 * constructors place the controls and connect the clicks; Form_Load sets the starting choices. A
 * confirming click copies the answer into members and only hides the form, so the caller can read
 * them before unloading it. In the free-text dialog basis_ links the steps: typing and clicking
 * set it, and eingabe reads the line by it for both the shown totals and the saved line.
 */
#include "main/sales/angebotauftraege_dialoge.h"

#include "main/articles/Artikelverwaltung.h"
#include "main/articles/fensterbau.h"
#include "main/core/betraege.h"
#include "main/core/eingabehilfen.h"
#include "main/core/einstellungen.h"
#include "main/core/mwst_saetze.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/documents/zahlung_buchung.h"
#include "main/people/mitarbeiter_anmeldung.h"
#include "main/sales/angebot_daten.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/geometry.h"
#include "platform/text/vb.h"

#include <QDateTime>

namespace {

// Positions and sizes are in twips, 1440 to the inch, so the default height of 255 is 17 pixels at
// 96 dpi. The label belongs to eltern, which deletes it; callers keep the pointer only to set word
// wrap.
QLabel *dialog_beschriftung(QWidget *eltern, const QString &text, int links, int oben, int breite,
                            int hoehe = 255)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(forms::twipsRect(links, oben, breite, hoehe));
    return l;
}

// Hands back the same pointer with its own type, so a control can be created and named in one
// expression inside a constructor's initialiser list.
template<class T> T *dialog_benannt(T *w, const char *name)
{
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

} // namespace

// --- The kind of the new line --------------------------------------------------------------------

angebotauftraege_neu_art_auswahl::angebotauftraege_neu_art_auswahl()
    : Preisgruppe(dialog_benannt(new forms::ComboBox(this), "Preisgruppe"))
    , cmd_normal_artikel(dialog_benannt(
          new QPushButton(QStringLiteral("normaler Artikel über Artikelsuche hinzufügen"), this),
          "cmd_normal_artikel"))
    , cmd_schnell_artikel(dialog_benannt(
          new QPushButton(
              QStringLiteral("einen frei Text + Preis hinzufügen (kein Artikel aus dem Lager)"),
              this),
          "cmd_schnell_artikel"))
{
    setMdiChild(false);
    setWindowTitle(QStringLiteral("neuen Artikel hinzufügen"));
    setFixedSize(forms::twips(6600), forms::twips(3300));
    auto *frage = dialog_beschriftung(
        this,
        QStringLiteral("Was für einen Artikel bzw. Dienstleistung möchten Sie dem aktuellen "
                       "Angebot/Auftrag hinzufügen?"),
        240, 180, 6120, 500);
    frage->setWordWrap(true);
    dialog_beschriftung(this, QStringLiteral("Preisgruppe"), 240, 840, 1200);
    Preisgruppe->setGeometry(forms::twipsRect(1500, 800, 1500, 315));
    Preisgruppe->setToolTip(
        QStringLiteral("Wenn dem Artikel mehr als ein VK Preis hinterlegt wurde, wird bei AUTO "
                       "die beim Kunden hinterlegte Preisgruppe verwendet oder die manuell "
                       "festfesetzte Preisgruppe"));
    // The entries 1 to 5 carry a leading space, and the click below passes the text on untrimmed:
    // choosing the second entry yields " 1", not "1". Code that compares or converts the price
    // group has to allow for that. "AUTO" must stay first, because Form_Load selects index 0.
    for (const char *g : {"AUTO", " 1", " 2", " 3", " 4", " 5"})
        Preisgruppe->AddItem(QString::fromUtf8(g));
    cmd_normal_artikel->setGeometry(forms::twipsRect(240, 1380, 6120, 555));
    cmd_schnell_artikel->setGeometry(forms::twipsRect(240, 2100, 6120, 555));
    // Preisgruppe is the combo box and preisgruppe the answer taken from it; the two differ only
    // in the first letter. Both members are set before Hide, so they are complete when the caller
    // goes on.
    forms::onClick(cmd_normal_artikel, this, [this] {
        artikelartauswahl = QStringLiteral("LAGERARTIKEL");
        preisgruppe = Preisgruppe->currentText();
        Hide(); // the caller reads the choice, then unloads
    });
    // A free-text line has no stored sales prices to choose from, so this choice leaves
    // preisgruppe as it was.
    forms::onClick(cmd_schnell_artikel, this, [this] {
        artikelartauswahl = QStringLiteral("FREIARTIKEL");
        Hide();
    });
}

void angebotauftraege_neu_art_auswahl::Form_Load()
{
    Preisgruppe->setListIndex(0); // "AUTO"
}

// --- The free-text line ----------------------------------------------------------------------

angebotauftraege_frei_text_artikel::angebotauftraege_frei_text_artikel()
    : txtFields(this, QStringLiteral("txtFields"))
    , Combo_MwST_Satz(dialog_benannt(new forms::ComboBox(this), "Combo_MwST_Satz"))
    , cmd_preis_neu(
          dialog_benannt(new QPushButton(QStringLiteral("neu berechnen"), this), "cmd_preis_neu"))
    , cmd_SPEICHERN_exit(
          dialog_benannt(new QPushButton(QStringLiteral("Speichern"), this), "cmd_SPEICHERN_exit"))
    , cmd_bearbeiten_ABBRUCH(dialog_benannt(new QPushButton(QStringLiteral("Abbruch"), this),
                                            "cmd_bearbeiten_ABBRUCH"))
    , Waehrung_Kurzname(this, QStringLiteral("Währung_Kurzname"))
{
    setMdiChild(false);
    setWindowTitle(QStringLiteral(
        "Dienstleistung bzw. Artikel (der nicht in Artikelverwaltung vorhanden ist) hinzufügen"));
    setFixedSize(forms::twips(8400), forms::twips(4200));
    auto *hinweis = dialog_beschriftung(
        this,
        QStringLiteral("Bitte geben Sie hier einen freien Text und Preis ein, welchen Sie dem "
                       "aktuellen Angebot bzw. Auftrag hinzufügen möchten. Hier können Artikel "
                       "beliebig eingefügt werden, die nicht in der Artikelverwaltung gepflegt "
                       "sind."),
        240, 120, 7920, 700);
    hinweis->setWordWrap(true);

    // The index given here is the field's identity in the rest of the class: 0 quantity, 3 text, 4
    // net price, 5 VAT rate, 8 gross price, 9 net total, 12 gross total. preise_rechnen and
    // eingabe address the boxes by these numbers, so a box can be moved freely but not renumbered
    // alone.
    const auto feld = [this](int index, int links, int oben, int breite) {
        auto *f = txtFields.add(index, new QLineEdit(this));
        f->setGeometry(forms::twipsRect(links, oben, breite, 315));
        return f;
    };
    dialog_beschriftung(this, QStringLiteral("Menge:"), 240, 1000, 1100);
    feld(0, 1400, 960, 900)->setText(QStringLiteral("1"));
    dialog_beschriftung(this, QStringLiteral("Artikel:"), 240, 1420, 1100);
    feld(3, 1400, 1380, 6760);
    dialog_beschriftung(this, QStringLiteral("netto"), 1400, 1820, 1300);
    dialog_beschriftung(this, QStringLiteral("brutto"), 2900, 1820, 1300);
    dialog_beschriftung(this, QStringLiteral("MwSt. %"), 4400, 1820, 1300);
    dialog_beschriftung(this, QStringLiteral("Einzelpreis:"), 240, 2120, 1100);
    auto *netto = feld(4, 1400, 2080, 1300);
    netto->setText(QStringLiteral("0.00"));
    netto->setToolTip(QStringLiteral(
        "Hier kann Artikelpreis eingegeben werden. Anschließend nochmal Mausklick auf den Preis "
        "um brutto Wert und die Gesamtsummen ebenfalls neu zu berechnen."));
    auto *brutto = feld(8, 2900, 2080, 1300);
    brutto->setText(QStringLiteral("0.00"));
    brutto->setToolTip(QStringLiteral(
        "Hier kann Artikelpreis eingegeben werden. Anschließend nochmal Mausklick auf den Preis "
        "um netto Wert und die Gesamtsummen ebenfalls neu zu berechnen."));
    feld(5, 4400, 2080, 700);
    Combo_MwST_Satz->setGeometry(forms::twipsRect(5200, 2080, 900, 315));
    Combo_MwST_Satz->setToolTip(
        QStringLiteral("MwSt. Satz (Bei manueller Änderung wird der Brutto Preis neu berechnet."));
    dialog_beschriftung(this, QStringLiteral("Gesamt"), 240, 2620, 1100);
    // The totals are read-only because preise_rechnen overwrites or clears them; eingabe never
    // reads them back.
    for (int i : {9, 12}) {
        auto *g = feld(i, i == 9 ? 1400 : 2900, 2580, 1300);
        g->setReadOnly(true);
        g->setToolTip(QStringLiteral("automatisch errechneter Gesamtpreis * Menge"));
    }
    // Label 0 stands in the row of the single price, label 1 behind the net total. Form_Load gives
    // both their text.
    for (int i = 0; i < 2; ++i) {
        auto *w = Waehrung_Kurzname.add(i, new QLabel(this));
        w->setGeometry(forms::twipsRect(i == 0 ? 6200 : 4250, i == 0 ? 2120 : 2620, 400, 255));
    }
    cmd_preis_neu->setGeometry(forms::twipsRect(6200, 2540, 1960, 400));
    cmd_preis_neu->setToolTip(
        QStringLiteral("Preise jetzt neu berechnen... (nach manueller Änderung eines Wertes. "
                       "Alternativ Mausklick auf geänderten Preis)"));
    cmd_SPEICHERN_exit->setGeometry(forms::twipsRect(4300, 3360, 1900, 450));
    cmd_SPEICHERN_exit->setToolTip(QStringLiteral("Speichern und Fenster schließen"));
    cmd_bearbeiten_ABBRUCH->setGeometry(forms::twipsRect(6260, 3360, 1900, 450));
    cmd_bearbeiten_ABBRUCH->setToolTip(QStringLiteral("Abbruch"));

    // Has to run after the last call of feld, since only the indices that exist by now get a click
    // handler. The text and the totals are included: a click there refreshes the totals and leaves
    // basis_ alone.
    for (int i : txtFields.indices())
        new artikel::fensterbau::Klick(txtFields(i), [this, i] { preise_rechnen(i); });
    // The price typed into last is the price as set, also before a click recomputes.
    forms::on(txtFields(4), &QLineEdit::textEdited, this,
              [this] { basis_ = posten::Basis::netto; });
    // textEdited is sent for the user's typing only, not for setText. With textChanged, the
    // counterpart price that preise_rechnen writes would switch basis_ to the box just calculated.
    forms::on(txtFields(8), &QLineEdit::textEdited, this,
              [this] { basis_ = posten::Basis::brutto; });
    // Index 4 makes the net price the fixed one, so a new rate moves the gross price: net 10.00
    // goes from 11.90 at 19 % to 10.70 at 7 %. The rate must be in box 5 first, because eingabe
    // reads it from there and not from the combo box.
    forms::onClick(Combo_MwST_Satz, this, [this] {
        txtFields(5)->setText(Combo_MwST_Satz->currentText().trimmed());
        preise_rechnen(4);
    });
    // Repeats the calculation for the box clicked last, including that box's effect on basis_.
    forms::onClick(cmd_preis_neu, this, [this] { preise_rechnen(letzter_Feld_Index); });
    forms::onClick(cmd_SPEICHERN_exit, this, [this] { cmd_SPEICHERN_exit_Click(); });
    // Leaves zeile untouched; it is filled only at the end of a successful save.
    forms::onClick(cmd_bearbeiten_ABBRUCH, this, [this] { Unload(); });
}

// Refills the list on each load, so a changed VAT setting or currency name shows up without
// rebuilding the dialog.
void angebotauftraege_frei_text_artikel::Form_Load()
{
    Combo_MwST_Satz->Clear();
    const Public::MwStEinstellung mwst = Public::mwst_einstellung_lesen();
    const QStringList saetze =
        artikel::mwst_eintraege(QString::number(mwst.vorgabe), mwst.satz_1, mwst.satz_2);
    for (const QString &s : saetze)
        Combo_MwST_Satz->AddItem(s);
    if (!saetze.isEmpty()) {
        Combo_MwST_Satz->setListIndex(0);
        // The rate box starts with the rate the combo box shows, so an untouched dialog does not
        // store a line without VAT.
        txtFields(5)->setText(saetze.first().trimmed());
    }
    Waehrung_Kurzname(0)->setText(Public::Waehrung_Kurzname);
    Waehrung_Kurzname(1)->setText(Public::Waehrung_Kurzname);
}

// Turns the boxes into a line, or returns nothing if a number cannot be read. Only the price named
// by basis_ is read; the other is derived from it, so its rounding to two decimals does not enter
// the line. It does not check the sign or size of the values; the save does that for the quantity.
std::optional<posten::Zeile> angebotauftraege_frei_text_artikel::eingabe(QString *fehler) const
{
    const auto lesen = [&](int index, const QString &bezeichnung) {
        const QString text = txtFields(index)->text();
        const auto wert = eingabe::zahl_lesen(text);
        // Keeps the first message only: all three boxes are read even after a failure, and a later
        // one must not replace the text. The caller therefore passes an empty string, or null if
        // it wants no message.
        if (!wert && fehler && fehler->isEmpty())
            *fehler = eingabe::zahlenfeld_meldung(bezeichnung, text);
        return wert;
    };
    const bool brutto = basis_ == posten::Basis::brutto;
    const auto menge = lesen(0, QStringLiteral("Menge"));
    const auto preis =
        lesen(brutto ? 8 : 4,
              brutto ? QStringLiteral("Einzelpreis brutto") : QStringLiteral("Einzelpreis netto"));
    const auto satz = lesen(5, QStringLiteral("MwSt. %"));
    if (!menge || !preis || !satz)
        return std::nullopt;
    posten::Zeile w;
    w.menge = posten::Dezimal::aus_currency(*menge);
    w.basis = basis_;
    w.preis = *preis;
    w.satz = posten::Dezimal::aus_currency(*satz);
    return w;
}

// Recalculates after a click on box index. Quantity and gross price make gross the fixed price,
// net price and rate make net the fixed one; other boxes keep the current basis. A click on a
// calculated price thus turns its rounded value into the new starting point.
void angebotauftraege_frei_text_artikel::preise_rechnen(int index)
{
    letzter_Feld_Index = index;
    if (index == 0 || index == 8)
        basis_ = posten::Basis::brutto;
    else if (index == 4 || index == 5)
        basis_ = posten::Basis::netto;
    const auto betrag = [](text::Currency c) {
        return Public::betrag_formatieren(c.toText());
    };
    const std::optional<posten::Zeile> w = eingabe();
    // Unreadable input gives no message here, as the user may still be typing. The totals are
    // emptied so that they do not show the result of earlier values.
    if (!w) {
        txtFields(9)->clear();
        txtFields(12)->clear();
        return;
    }
    // Fills the price that is not fixed. With gross 11.90 at 19 % as the basis, box 4 gets 10.00.
    // A price of zero empties the counterpart instead of showing 0.00, which is why the save has
    // to accept an empty price box.
    if (index == 0 || index == 8 || index == 4 || index == 5) {
        const bool brutto = basis_ == posten::Basis::brutto;
        txtFields(brutto ? 4 : 8)
            ->setText(w->preis == text::Currency()
                          ? QString()
                          : betrag(brutto ? w->einzel_netto(2) : w->einzel_brutto(2)));
    }
    // Adds up from the line itself and not from the rounded counterpart in the box. The program
    // setting is handed over as a flag for the way summen works out the totals.
    const posten::Summen s = w->summen(Public::MwSt_Summe_Gesamtpreis_Lagerverkauf != 0);
    txtFields(9)->setText(betrag(s.netto));
    txtFields(12)->setText(betrag(s.brutto));
}

void angebotauftraege_frei_text_artikel::cmd_SPEICHERN_exit_Click()
{
    // An empty price counts as zero and must be filled in before eingabe reads the boxes. A line
    // without a price can therefore be saved, for example a plain remark.
    if (txtFields(4)->text().isEmpty())
        txtFields(4)->setText(QStringLiteral("0.00"));
    if (txtFields(8)->text().isEmpty())
        txtFields(8)->setText(QStringLiteral("0.00"));
    // Caught before eingabe so the user gets a message about the quantity. The 0 written into the
    // box does not pass on a second click either, because the check further down demands more than
    // zero.
    if (txtFields(0)->text().trimmed().isEmpty()) {
        txtFields(0)->setText(QStringLiteral("0"));
        forms::MsgBox(QStringLiteral("Bitte eine gültige Menge des Artikel angeben."),
                      forms::vbExclamation);
        return;
    }
    QString fehler;
    const std::optional<posten::Zeile> w = eingabe(&fehler);
    if (!w) {
        forms::MsgBox(fehler, forms::vbExclamation);
        return;
    }
    if (!(w->menge > posten::Dezimal())) {
        forms::MsgBox(angebote::menge_ungueltig_text, forms::vbExclamation);
        return;
    }
    // Built completely before it is assigned to zeile, so each early return above leaves the
    // member as it was and the dialog open for correction. The workstation name is cut to 15
    // characters.
    artikelsuche::Angebotszeile z;
    z.zeile = *w;
    z.Artikel_Bezeichnung = txtFields(3)->text();
    z.zeitpunkt = uhr::jetzt();
    z.Mandant_ID = Hauptfenster::AKT_MANDANT_ID;
    z.Mitarbeiter_ID = Mitarbeiter::Bediener_ID;
    z.Arbeitsplatz = Hauptfenster::lbl_computer_name.left(15);
    zeile = z;
    Hide(); // the caller reads the line, then unloads
}

// --- The payment of the invoice a conversion creates -----------------------------------------

angebotauftraege_zahlung::angebotauftraege_zahlung()
    : Combo_Zahlung_Art(dialog_benannt(new forms::ComboBox(this), "Combo_Zahlung_Art"))
    , Combo_Zahlung_Status(dialog_benannt(new forms::ComboBox(this), "Combo_Zahlung_Status"))
    , cmd_umwandeln(dialog_benannt(new QPushButton(QStringLiteral("Rechnung erstellen"), this),
                                   "cmd_umwandeln"))
    , cmd_abbruch(dialog_benannt(new QPushButton(QStringLiteral("Abbruch"), this), "cmd_abbruch"))
{
    setMdiChild(false);
    setWindowTitle(QStringLiteral("Zahlung der Rechnung"));
    setFixedSize(forms::twips(5600), forms::twips(2700));
    auto *frage = dialog_beschriftung(
        this,
        QStringLiteral("Wie wird die Rechnung bezahlt, die aus dem Angebot bzw. Auftrag erstellt "
                       "wird?"),
        240, 180, 5120, 500);
    frage->setWordWrap(true);
    dialog_beschriftung(this, QStringLiteral("Zahlungsmethode"), 240, 900, 1700);
    Combo_Zahlung_Art->setGeometry(forms::twipsRect(2040, 860, 1900, 315));
    dialog_beschriftung(this, QStringLiteral("Zahlung Status"), 240, 1320, 1700);
    Combo_Zahlung_Status->setGeometry(forms::twipsRect(2040, 1280, 1900, 315));
    Combo_Zahlung_Status->setToolTip(
        QStringLiteral("GEBUCHT: die Rechnung ist mit der Umwandlung bezahlt; OFFEN: die Zahlung "
                       "wird später gebucht"));
    cmd_umwandeln->setGeometry(forms::twipsRect(1440, 1920, 2000, 450));
    cmd_abbruch->setGeometry(forms::twipsRect(3520, 1920, 1840, 450));
    // Both buttons hide the form, so gewaehlt is what tells a confirmed answer from a cancelled
    // one. Neither the cancel button nor Form_Load resets it.
    forms::onClick(cmd_umwandeln, this, [this] {
        zahlung_art = Combo_Zahlung_Art->currentText();
        // Compares with the text of the list entry, so renaming "GEBUCHT" in Form_Load alone would
        // make each invoice count as unpaid.
        bezahlt = Combo_Zahlung_Status->currentText() == QLatin1String("GEBUCHT");
        gewaehlt = true;
        Hide(); // the caller reads the choice, then unloads
    });
    forms::onClick(cmd_abbruch, this, [this] { Hide(); });
}

void angebotauftraege_zahlung::Form_Load()
{
    Combo_Zahlung_Art->Clear();
    for (const QString &art : belege::zahlungsarten())
        Combo_Zahlung_Art->AddItem(art);
    Combo_Zahlung_Art->setListIndex(0);
    Combo_Zahlung_Status->Clear();
    // The order matters: the preselection below goes by position, and index 1 has to remain
    // "OFFEN".
    for (const char *status : {"GEBUCHT", "OFFEN"})
        Combo_Zahlung_Status->AddItem(QString::fromUtf8(status));
    // Paid only when the user says so.
    Combo_Zahlung_Status->setListIndex(1);
}
