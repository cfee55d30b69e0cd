// The reactions of the settings window's controls: dependent switches, print forms, devices and
// quick keys.

#include "main/core/dateidialoge.h"
#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/drucker.h"
#include "main/core/eingabehilfen.h"
#include "main/core/einstellungen.h"
#include "main/core/formhilfen.h"
#include "main/core/programmwerte.h"
#include "main/exchange/Datenexport.h"
#include "main/letters/Default_Texte_Uebersicht.h"
#include "main/letters/Textvariablen_Auswahl.h"
#include "main/reports/Druckformulare_DatenFeld_Auswahl.h"
#include "main/settings/Konfiguration_spalteneditor.h"
#include "main/till/kasse_bedienung.h"
#include "main/till/kassenbon_vorlage.h"
#include "platform/ini/ini.h"
#include "platform/text/vb.h"

#include <QButtonGroup>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// The logo's size and alignment live in this one program-wide section. The layout of a print form
// goes into a section of its own, built from "DataReport_" and the form's name.
const QString sektion_programm = QStringLiteral("Programmeinstellungen");
// Tells the shared file dialog which caller it works for. logo_waehlen gets no return value from
// that dialog and reads the chosen path from txt_firmenlogo afterwards.
const QString logo_schluessel = QStringLiteral("MandantenLogo_Konfig_Druckformulare");
const QString kein_bild = QStringLiteral("Die gewählte Datei ist kein lesbares Bild. Das "
                                         "Firmenlogo bleibt unverändert.");
const QString nicht_kopiert = QStringLiteral("Die Bilddatei konnte nicht in das Datenverzeichnis "
                                             "kopiert werden. Das bisherige Firmenlogo bleibt "
                                             "gespeichert.");

// Drives the box to exactly checked or unchecked. Qt reports a state change only when the state
// really differs, so setting a box to what it already shows stays quiet.
void setzen(QCheckBox *box, bool an)
{
    box->setCheckState(an ? Qt::Checked : Qt::Unchecked);
}

// A partially checked box counts as on, because only Unchecked is off.
bool an(const QCheckBox *box)
{
    return box->checkState() != Qt::Unchecked;
}

// Picks by visible text. findText gives -1 for an entry the list doesn't hold, and index -1 leaves
// the combo without a selection, so the spelling here has to match the list.
void waehlen(forms::ComboBox *c, const QString &eintrag)
{
    c->setCurrentIndex(c->findText(eintrag));
}

// A column box keeps its place in twips, so a stored layout reads back unchanged (pixels would
// round 925 twips to 915).
void spalte_setzen(QLineEdit *box, std::optional<int> left, std::optional<int> width)
{
    // Callers pass the result of a find() straight in, and the headings cover fewer columns than
    // the fields, so a null box is an expected case and is passed over.
    if (!box)
        return;
    // Each side is optional: an empty optional keeps the stored twips of that side. Moving a
    // column therefore leaves its width alone, and resizing leaves its left edge alone.
    if (left)
        box->setProperty("twips_left", *left);
    if (width)
        box->setProperty("twips_width", *width);
    // The geometry is worked out from the stored properties and not from the box's present pixels,
    // so repeated moves add up no rounding error. A property that was never set reads as 0. Top
    // and height stay in pixels and are untouched.
    const int l = box->property("twips_left").toInt();
    const int w = box->property("twips_width").toInt();
    box->setGeometry(forms::twips(l), box->y(), forms::twips(w), box->height());
    // A box narrower than its text shows the text's start ("Meng", not "lenge").
    if (!box->hasFocus())
        box->setCursorPosition(0);
    // A rounded box keeps its shape at its new size.
    if (!box->mask().isEmpty())
        Public::runde_ecken(box, 10);
}

// Translates the preview's pointer into a Qt cursor. The diagonals are easy to swap: north-east to
// south-west is the rising line (SizeBDiagCursor), north-west to south-east the falling one
// (SizeFDiagCursor).
Qt::CursorShape zeigerform(layoutvorschau::Zeiger z)
{
    using layoutvorschau::Zeiger;
    switch (z) {
    case Zeiger::Verschieben:
        return Qt::SizeAllCursor;
    case Zeiger::WestOst:
        return Qt::SizeHorCursor;
    case Zeiger::NordSued:
        return Qt::SizeVerCursor;
    case Zeiger::NordostSuedwest:
        return Qt::SizeBDiagCursor;
    case Zeiger::NordwestSuedost:
        return Qt::SizeFDiagCursor;
    // The arrow leaves the switch and shares the final return. With no default branch, a compiler
    // can warn when a new pointer value is added and not handled here.
    case Zeiger::Pfeil:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace

// Connects the controls to their reactions and installs the event filter. Many controls are looked
// up by object name in a string, which nothing checks at compile time. Several results are used
// without a null test, so a control renamed in the form has to be renamed here as well.
void Konfiguration::verbinden()
{
    forms::onClick(cmd_SPEICHERN, this, [this] { cmd_SPEICHERN_Click(); });
    forms::onClick(cmd_bearbeiten_ABBRUCH, this, [this] { cmd_bearbeiten_ABBRUCH_Click(); });
    forms::onClick(Cmd_Programm_Update, this, [] {
        forms::MsgBox(QStringLiteral("Bitte starten Sie das Online Update über das Hauptmenu "
                                     "[Verwaltung] - [Online Update]."),
                      forms::vbInformation, QString());
    });
    // A window entry has no layout: the preview still holds the form marked before.
    forms::onClick(SSTab1, this, [this] {
        // Tab 1 holds the print forms. Entering it ties akt_Druckformular_ to the form selected in
        // the combo, and that name decides under which section the preview is stored later.
        const QString gezeigt = Combo_Datareport_Name->currentText();
        if (SSTab1->currentIndex() == 1 && !druckform::ist_fenstereintrag(gezeigt))
            akt_Druckformular_ = gezeigt;
    });
    const auto knopf = [this](const char *name) {
        return findChild<QPushButton *>(QLatin1String(name));
    };
    forms::onClick(knopf("Label_druckformulare_aendern"), this,
                   [this] { SSTab1->setCurrentIndex(1); });
    forms::onClick(knopf("Label_weitere_kassenprogramm_einst"), this,
                   [this] { SSTab1->setCurrentIndex(2); });
    forms::onClick(knopf("Label6"), this, [this] { SSTab1->setCurrentIndex(3); });
    // The general customer templates of the covering mails.
    forms::onClick(knopf("cmd_Default_Textvorlagen"), this, [] {
        forms::instance<Default_Texte_Uebersicht>()->Fenster_Uebergabe(0, QStringLiteral("Kunde"));
    });
    // Waits, disabled, while the program has not connected the dialog.
    QPushButton *datenquellen = knopf("cmd_Datenquellen_wahl");
    // The hook is tested twice on purpose: here once, to show whether the button can be used, and
    // again at the click, because it is looked up afresh at that time.
    datenquellen->setEnabled(bool(konfiguration::umgebung().datenquellen_zeigen));
    forms::onClick(datenquellen, this, [] {
        if (konfiguration::umgebung().datenquellen_zeigen)
            konfiguration::umgebung().datenquellen_zeigen();
    });
    QPushButton *mailkonto = knopf("mail_konto");
    mailkonto->setEnabled(bool(konfiguration::umgebung().mail_konten_zeigen));
    forms::onClick(mailkonto, this, [] {
        const auto &zeigen = konfiguration::umgebung().mail_konten_zeigen;
        if (!zeigen)
            return;
        // Mail accounts belong to a company. Id 0 means that none is selected, so the user gets a
        // hint and the account window is not opened.
        if (Hauptfenster::AKT_MANDANT_ID == 0) {
            forms::MsgBox(QStringLiteral("Bitte zuerst einen Mandant (Firma) in der "
                                         "Mandantenverwaltung anlegen. Danach können E-Mail "
                                         "Einstellungen zum versenden von Mails konfiguriert "
                                         "werden."),
                          forms::vbExclamation, QString());
            return;
        }
        zeigen(Hauptfenster::AKT_MANDANT_ID);
    });

    // Stock switches.
    for (const char *n :
         {"Bestandspflege_Kasse", "Bestandkontrolle_Kasse", "Nachbestellung_Vorschlagen_Kasse",
          "Bestandspflege_Lagerverkauf", "Bestandkontrolle_Lagerverkauf",
          "Nachbestellung_Vorschlagen_Lagerverkauf"})
        forms::onClick(check(QLatin1String(n)), this, [this] { bestandsoptionen_abgleichen(); });
    // The two log boxes mirror each other: for i = 0 the partner is box 1, for i = 1 it is box 0.
    // The state is copied first and the dependency rules run afterwards, so a log box whose stock
    // control is off ends up cleared.
    for (int i = 0; i < 2; ++i) {
        QCheckBox *selbst = check(QStringLiteral("Check_Bestandsprotokoll(%1)").arg(i));
        QCheckBox *andere = check(QStringLiteral("Check_Bestandsprotokoll(%1)").arg(1 - i));
        forms::onClick(selbst, this, [this, selbst, andere] {
            andere->setCheckState(selbst->checkState());
            bestandsoptionen_abgleichen();
        });
    }
    // Touch keyboard: two boxes, one setting.
    QCheckBox *tastatur = check(QStringLiteral("Bildschirm_Tastatur_Kasse"));
    // Each box copies its state to the other. This does not go round in circles, since setting a
    // check box to the state it already has emits no further change.
    QCheckBox *tastatur2 = check(QStringLiteral("Bildschirm_Tastatur_Kasse_2"));
    forms::onClick(tastatur, this,
                   [tastatur, tastatur2] { tastatur2->setCheckState(tastatur->checkState()); });
    forms::onClick(tastatur2, this,
                   [tastatur, tastatur2] { tastatur->setCheckState(tastatur2->checkState()); });

    // VAT, country, small business, net prices, customer number.
    for (int i = 0; i < 4; ++i)
        forms::onClick(option(QStringLiteral("Option_MwSt_Satz_Vorgabe(%1)").arg(i)), this,
                       [this] { mwst_vorgabe_Click(); });
    // Run once by hand, so the panel for custom rates is shown or hidden correctly before the user
    // has touched an option.
    mwst_vorgabe_Click();
    forms::onClick(combo(QStringLiteral("Combo_Land")), this, [this] { land_Click(); });
    forms::onClick(check(QStringLiteral("Check_MwSt_ausblenden_inFormularen_Drucken")), this,
                   [this] { kleinunternehmer_Click(); });
    forms::onClick(check(QStringLiteral("Check_Netto_einzelpreis_anzeigen")), this,
                   [this] { nettopreise_Click(); });
    forms::onClick(check(QStringLiteral("Check_Kundennummer_inFormularen_Drucken")), this,
                   [this] { kundennummer_Click(); });

    // Counter-sale document defaults.
    forms::onClick(check(QStringLiteral("Check_Verkauf_Rechnung_erstellen")), this,
                   [this] { rechnung_erstellen_Click(); });
    forms::onClick(combo(QStringLiteral("Combo_Verkauf_Rechnung_STATUS")), this,
                   [this] { rechnung_status_Click(); });
    forms::onClick(combo(QStringLiteral("Combo_Verkauf_Lieferschein_STATUS")), this,
                   [this] { lieferschein_status_Click(); });

    // Packaging-unit prices.
    QCheckBox *pruefen = check(QStringLiteral("Check_VPE_Preise_bei_Menge_pruefen"));
    QCheckBox *uebernehmen = check(QStringLiteral("Check_VPE_Preise_bei_Menge_uebernehmen"));
    // Taking over the packaging price presupposes checking it, so the check box follows this one
    // in both directions: it is switched on with it and off with it.
    forms::onClick(uebernehmen, this, [pruefen, uebernehmen] { setzen(pruefen, an(uebernehmen)); });
    // Only the mouse on the first box reaches the second, as the keyboard does not.
    forms::on(static_cast<QAbstractButton *>(pruefen), &QAbstractButton::clicked, this,
              [pruefen, uebernehmen] {
                  if (!an(pruefen))
                      setzen(uebernehmen, false);
              });

    // Shipping costs.
    forms::onClick(option(QStringLiteral("Versandkosten_vorschlagen_deaktiviert")), this, [this] {
        setzen(check(QStringLiteral("Versandkosten_vorschlagen_Lagerverkauf")), false);
        setzen(check(QStringLiteral("Versandkosten_vorschlagen_Kasse")), false);
    });
    for (const char *band : {"_A_von", "_A_bis", "_A_Kosten", "_B_von", "_B_bis", "_B_Kosten",
                             "_C_von", "_C_bis", "_C_Kosten"}) {
        // Builds the full box name, for instance "Versandkosten_vorschlagen_nach_Gewicht_A_von".
        // The reaction captures the string by value, because it runs long after this loop has
        // ended.
        const QString name =
            QStringLiteral("Versandkosten_vorschlagen_nach_Gewicht") + QLatin1String(band);
        // editingFinished comes with Return or when the box loses the focus, so a half-typed
        // number is not complained about at every key.
        forms::on(text(name), &QLineEdit::editingFinished, this,
                  [this, name] { versandgewicht_pruefen(name); });
    }
    forms::onClick(knopf("CMD_install_Bar_code_font"), this,
                   [this] { barcode_schrift_installieren(); });

    // Print forms.
    forms::onClick(Combo_Datareport_Name, this, [this] { druckformular_wechseln(); });
    // Picking the entry already shown switches too (stores and reloads it).
    forms::on(Combo_Datareport_Name, &QComboBox::activated, this, [this](int index) {
        if (index == Combo_Datareport_Name->currentIndex()
            && Combo_Datareport_Name->currentText() == akt_Druckformular_)
            druckformular_wechseln();
    });
    forms::onClick(Command_Reset_Datareport_Felder, this, [this] { druckformular_reset(); });
    forms::onClick(Cmd_lade_default_text_akt_Formular, this, [this] { standardtexte_laden(); });
    QCheckBox *absender = check(QStringLiteral("Check_Keine_Absender_adresse_anzeigen"));
    // The preview label shows the opposite of the switch, as the switch says that no sender
    // address is wanted.
    forms::onClick(absender, this,
                   [this, absender] { Label_Druckformular_Absender->setVisible(!an(absender)); });
    // The date switch and the separator both change how a document number looks, so both refresh
    // the sample number in the preview.
    forms::onClick(check(QStringLiteral("check_nummernkreis_Datum_einbeziehen")), this,
                   [this] { belegnummer_anzeige_setzen(); });
    forms::onChange(text(QStringLiteral("nummernkreis_Datum_Trennzeichen")), this,
                    [this] { belegnummer_anzeige_setzen(); });
    forms::onClick(cmd_suche_Bild, this, [this] { logo_waehlen(); });
    forms::onChange(text(QStringLiteral("Bild1_weite")), this, [this] { logo_breite_Change(); });
    forms::onChange(text(QStringLiteral("Bild1_hoehe")), this, [this] { logo_hoehe_Change(); });
    forms::onClick(combo(QStringLiteral("Combo_Firmenlogo_Ausrichtung")), this,
                   [this] { logo_ausrichten(); });

    // Devices.
    forms::onClick(combo(QStringLiteral("Combo_directPrinter_Drucker_Modell")), this,
                   [this] { druckermodell_Click(); });
    forms::onClick(knopf("Label_directPrinter_default"), this,
                   [this] { druckermodell_standardwerte(); });
    // The filter is needed for this combo's focus events: eventFilter compares the model on entry
    // with the model on leaving.
    combo(QStringLiteral("Combo_directPrinter_Drucker_Modell"))->installEventFilter(this);
    for (QWidget *w : std::initializer_list<QWidget *> {Bild1, Picture_Druck_layout_vorschau}) {
        w->installEventFilter(this);
        // Without mouse tracking Qt sends move events only while a button is held. The pointer
        // shapes over the edges of the logo have to change while merely hovering.
        w->setMouseTracking(true);
    }
    // A double-click into a free text or address line offers the text variables.
    for (forms::ControlArray<QLineEdit> *feld :
         {&Kopf_Freitext0, &Fuss_Freitext0, &Kunde_Adresskopf}) {
        for (int i = 0; i < 8; ++i) {
            if (QLineEdit *box = feld->find(i))
                box->installEventFilter(this);
        }
    }
    for (int i = 0; i < druckform::spalten; ++i) {
        for (QLineEdit *box : {Label_Artikel_KZ.find(i), Artikel_KZ.find(i)}) {
            if (!box)
                continue;
            // Headings and fields share the one filter. eventFilter tells them apart by object
            // name, and the handlers read the column number from the "Index" property.
            box->installEventFilter(this);
            box->setMouseTracking(true);
        }
    }
    // Fills one device's serial defaults: the settings text, with both the DTR and RTS combos set
    // to "True". The text lists baud rate, parity, data bits and stop bits, so "9600,E,8,2" is
    // 9600 baud, even parity, 8 data bits and 2 stop bits.
    const auto standardwerte = [this](const char *einstellung, const char *dtr, const char *rts,
                                      const char *werte) {
        text(QLatin1String(einstellung))->setText(QLatin1String(werte));
        combo(QLatin1String(dtr))->setEditText(QStringLiteral("True"));
        combo(QLatin1String(rts))->setEditText(QStringLiteral("True"));
    };
    forms::onClick(knopf("Label_Kassenlade_default"), this, [this, standardwerte] {
        standardwerte("txt_KassenladeSETTINGS", "Combo_Kassenlade_DTR", "Combo_Kassenlade_RTS",
                      "9600,N,8,1");
        text(QStringLiteral("txt_KassenladeAnschluss"))->setText(QStringLiteral("1"));
    });
    forms::onClick(knopf("Label_Kundendisplay_default"), this, [standardwerte] {
        standardwerte("txt_KundendisplaySETTINGS", "Combo_Kundendisplay_DTR",
                      "Combo_Kundendisplay_RTS", "9600,E,8,2");
    });
    forms::onClick(knopf("Label_Scanner_default"), this, [standardwerte] {
        standardwerte("txt_ScannerSETTINGS", "Combo_Scanner_DTR", "Combo_Scanner_RTS",
                      "9600,E,8,2");
    });
    // Each pair is a pick list and the text box its choice is copied into. The copy goes one way:
    // typing in the text box does not move the list.
    for (const auto &[quelle, ziel] :
         {std::pair {"Combo_directPrinterPort", "txt_directPrinterCOMport"},
          std::pair {"ComboKLPort", "txt_KassenladeCOMport"},
          std::pair {"ComboKDPort", "txt_KundendisplayCOMport"},
          std::pair {"ComboSCANNERPort", "txt_ScannerCOMport"},
          std::pair {"combo_txt_Kundendisplay_lauftext",
                     "txt_Kundendisplay_lauftext_geschwindigkeit"}}) {
        forms::ComboBox *q = combo(QLatin1String(quelle));
        QLineEdit *z = text(QLatin1String(ziel));
        forms::onClick(q, this, [q, z] {
            // A list without a selection has index -1. It must not wipe the value in the text box,
            // so only a real choice is copied.
            if (q->currentIndex() >= 0)
                z->setText(q->currentText());
        });
    }
    forms::ComboBox *anschlussart = combo(QStringLiteral("Combo_KL_ANSCHLUSS_ART"));
    // The combo is editable, so picking an entry and typing or setting its text are two different
    // events. Both have to reach the same rule.
    forms::onClick(anschlussart, this, [this] { kassenlade_anschlussart_Change(); });
    forms::onChange(anschlussart, this, [this] { kassenlade_anschlussart_Change(); });
    // textEdited is emitted for input by the user only, not for setText.
    // kassenlade_anschlussart_Change writes this very box, and with textChanged the two reactions
    // would call each other.
    forms::on(text(QStringLiteral("txt_KassenladeAnschluss")), &QLineEdit::textEdited, this,
              [this] { kassenlade_anschluss_KeyUp(); });
    forms::onClick(combo(QStringLiteral("Combo_Kundendisplay_Modell")), this,
                   [this] { kundendisplay_modell_Click(); });
    forms::onClick(knopf("cmd_test_Kunden_display"), this, [this] { kundendisplay_testen(); });
    forms::onClick(knopf("cmd_konfig_grafisch_KD"), this, [] {
        // An environment hook that is not set makes the click do nothing. The same holds for the
        // receipt editor below.
        if (konfiguration::umgebung().monitorauswahl_zeigen)
            konfiguration::umgebung().monitorauswahl_zeigen();
    });
    forms::onClick(knopf("cmd_bearbeite_kassenbon"), this, [] {
        if (konfiguration::umgebung().kassenbon_editor_zeigen)
            konfiguration::umgebung().kassenbon_editor_zeigen();
    });

    // Quick keys.
    for (int i = 0; i < 10; ++i)
        forms::onClick(cmd_schnellwahltaste(i), this, [this, i] { schnellwahltaste_Click(i); });
    forms::onClick(schnellwahltaste_aendern, this, [this] { schnellwahltaste_belegen(); });
    forms::onClick(cmd_artikel_loeschen, this, [this] { schnellwahltaste_loeschen(); });
    forms::onClick(cmd_Kasse_schnell_artikel_uebersicht, this, [this] { quick_artikel_Click(); });
}

// --- Dependent switches ------------------------------------------------------------------------

void Konfiguration::bestandsoptionen_abgleichen()
{
    // One row for the till and one for warehouse sales, each ordered from the master switch to the
    // dependent ones. The two log boxes are numbered the other way round: 1 belongs to the till, 0
    // to warehouse sales.
    for (const auto &[pflege, kontrolle, nachbestellung, protokoll] :
         {std::tuple {"Bestandspflege_Kasse", "Bestandkontrolle_Kasse",
                      "Nachbestellung_Vorschlagen_Kasse", "Check_Bestandsprotokoll(1)"},
          std::tuple {"Bestandspflege_Lagerverkauf", "Bestandkontrolle_Lagerverkauf",
                      "Nachbestellung_Vorschlagen_Lagerverkauf", "Check_Bestandsprotokoll(0)"}}) {
        // The chain runs downwards and only switches off: no stock keeping means no stock control,
        // and no control means neither reorder proposals nor a log. Control is tested after this
        // step may have cleared it, so one pass settles the whole chain. Switching a master back
        // on does not restore what was cleared.
        if (!an(check(QLatin1String(pflege))))
            setzen(check(QLatin1String(kontrolle)), false);
        if (!an(check(QLatin1String(kontrolle)))) {
            setzen(check(QLatin1String(nachbestellung)), false);
            setzen(check(QLatin1String(protokoll)), false);
        }
    }
}

void Konfiguration::mwst_vorgabe_Click()
{
    // Option 3 stands for custom rates. The panel for entering them is visible only while that
    // option is selected.
    const bool eigene = option(QStringLiteral("Option_MwSt_Satz_Vorgabe(3)"))->isChecked();
    findChild<QWidget *>(QStringLiteral("Picture_mwst_satz_benutzerdef"))->setVisible(eigene);
}

void Konfiguration::land_Click()
{
    // Choosing a country fills in its currency name and short name and both VAT rates from the
    // table of presets. A country without an entry there changes nothing, so the values shown
    // before remain.
    const QString gewaehlt = combo(QStringLiteral("Combo_Land"))->currentText();
    for (const Public::Landvorgabe &l : Public::landvorgaben()) {
        if (gewaehlt != l.land)
            continue;
        text(QStringLiteral("txt_währung_name"))->setText(l.waehrung_name);
        text(QStringLiteral("txt_währung_Kurzname"))->setText(l.waehrung_kurzname);
        // The rates of the preset are entered as custom ones, so option 3 has to be selected for
        // them to count.
        option(QStringLiteral("Option_MwSt_Satz_Vorgabe(3)"))->setChecked(true);
        text(QStringLiteral("MwSt_Satz_1"))->setText(l.satz_1);
        text(QStringLiteral("MwSt_Satz_2"))->setText(l.satz_2);
    }
}

void Konfiguration::kleinunternehmer_Click()
{
    // Small-business mode hides VAT, which excludes showing net prices per line. This side handles
    // the mode being switched on while net prices are active: the net option gives way and the
    // user is told. nettopreise_Click guards the opposite order.
    QCheckBox *netto = check(QStringLiteral("Check_Netto_einzelpreis_anzeigen"));
    if (an(check(QStringLiteral("Check_MwSt_ausblenden_inFormularen_Drucken"))) && an(netto)) {
        setzen(netto, false);
        forms::MsgBox(QStringLiteral("Die Option [netto Preise pro Artikelposition (Einzel/Gesamt) "
                                     "auch anzeigen] in der Druckformular Konfiguration wurde bei "
                                     "Aktiverung der Kleinunternehmer Regelung automatisch "
                                     "deaktiviert."),
                      forms::vbInformation,
                      QStringLiteral("Nettopreise in Belegen anzeigen - deaktiviert"));
    }
}

void Konfiguration::nettopreise_Click()
{
    QCheckBox *netto = check(QStringLiteral("Check_Netto_einzelpreis_anzeigen"));
    if (an(netto) && an(check(QStringLiteral("Check_MwSt_ausblenden_inFormularen_Drucken")))) {
        // Here the small-business rule was on first, so the option just ticked is taken back.
        // Clearing it before the message means the box already shows the final state while the
        // message is open.
        setzen(netto, false);
        forms::MsgBox(QStringLiteral("Die Option [netto Preise pro Artikelposition (Einzel/Gesamt) "
                                     "auch anzeigen] kann bei gleichzeitig aktiverter "
                                     "Kleinunternehmer Regelung nicht aktiviert werden!"),
                      forms::vbInformation,
                      QStringLiteral("Nettopreise in Belegen anzeigen - deaktiviert"));
    }
}

void Konfiguration::kundennummer_Click()
{
    QCheckBox *barcode = check(QStringLiteral("Check_Kundennummer_Barcode"));
    // The barcode prints the customer number, so it can be chosen only while the number itself is
    // printed. Otherwise it is cleared as well as disabled, so that no invisible tick gets saved.
    if (an(check(QStringLiteral("Check_Kundennummer_inFormularen_Drucken")))) {
        barcode->setEnabled(true);
    } else {
        setzen(barcode, false);
        barcode->setEnabled(false);
    }
}

void Konfiguration::rechnung_erstellen_Click()
{
    // Without an invoice both of its states fall back to "OFFEN". With one, the delivery note is
    // set to "ERSTELLT", since the sale then creates it too.
    if (!an(check(QStringLiteral("Check_Verkauf_Rechnung_erstellen")))) {
        waehlen(combo(QStringLiteral("Combo_Verkauf_Rechnung_STATUS")), QStringLiteral("OFFEN"));
        waehlen(combo(QStringLiteral("Combo_Verkauf_Rechnung_ZAHLUNG_STATUS")),
                QStringLiteral("OFFEN"));
    } else {
        waehlen(combo(QStringLiteral("Combo_Verkauf_Lieferschein_STATUS")),
                QStringLiteral("ERSTELLT"));
    }
}

void Konfiguration::rechnung_status_Click()
{
    forms::ComboBox *ls = combo(QStringLiteral("Combo_Verkauf_Lieferschein_STATUS"));
    // Rules out an invoice marked "ERSTELLT" beside a delivery note that is still "OFFEN". When
    // that pair comes up, the delivery note is raised to match, and creating the invoice is
    // switched on.
    if (ls->currentText() == QLatin1String("OFFEN")
        && combo(QStringLiteral("Combo_Verkauf_Rechnung_STATUS"))->currentText()
            == QLatin1String("ERSTELLT")) {
        waehlen(ls, QStringLiteral("ERSTELLT"));
        setzen(check(QStringLiteral("Check_Verkauf_Rechnung_erstellen")), true);
    }
}

void Konfiguration::lieferschein_status_Click()
{
    forms::ComboBox *ls = combo(QStringLiteral("Combo_Verkauf_Lieferschein_STATUS"));
    QCheckBox *erstellen = check(QStringLiteral("Check_Verkauf_Rechnung_erstellen"));
    if (ls->currentText() == QLatin1String("OFFEN")
        && combo(QStringLiteral("Combo_Verkauf_Rechnung_STATUS"))->currentText()
            == QLatin1String("ERSTELLT")) {
        waehlen(ls, QStringLiteral("ERSTELLT"));
        setzen(erstellen, false);
    }
    if (ls->currentText() == QLatin1String("ERSTELLT"))
        setzen(erstellen, true);
}

void Konfiguration::versandgewicht_pruefen(const QString &name)
{
    QLineEdit *box = text(name);
    // An empty box is allowed, since a weight band need not be filled in. Any other text has to be
    // readable as a number by zahl_lesen.
    const QString t = box->text().trimmed();
    if (t.isEmpty() || eingabe::zahl_lesen(t))
        return;
    QString meldung;
    // The end of the name decides the wording: "_A_Kosten" gets the text about costs, "_A_von" the
    // one about weights. The cost test comes first because "_C_Kosten" matches the second test as
    // well.
    if (name.endsWith(QLatin1String("_Kosten")))
        meldung = QStringLiteral("Die Kosten bei der Berechnung der Versandkosten dürfen nur aus "
                                 "nummerischen Eingaben bestehen. Es sind hier keine Buchstaben "
                                 "oder Sonderzeichen zulässig. Bitte korrigieren Sie Ihre "
                                 "Eingabe!");
    else if (name.contains(QLatin1String("_C_")))
        meldung = QStringLiteral("Die Gewichtsangabe bei der Berechnung der Versandkosten darf nur "
                                 "aus nummerischen Eingaben bestehen. Es sind hier keine "
                                 "Buchstaben oder Sonderzeichen zulässig. Bitte korrigieren Sie "
                                 "Ihre Eingabe!");
    else
        meldung = QStringLiteral("Die Gewichtsangaben bei der Berechnung der Versandkosten darf "
                                 "nur aus nummerischen Eingaben bestehen. Es sind hier keine "
                                 "Buchstaben oder Sonderzeichen zulässig. Bitte korrigieren Sie "
                                 "Ihre Eingabe!");
    forms::MsgBox(meldung, forms::vbInformation,
                  QStringLiteral("Ungültige Eingabe bei Versandkostenberechnung"));
    // The focus goes back to the rejected box after the message, with the text left as typed so it
    // can be corrected.
    box->setFocus();
}

void Konfiguration::barcode_schrift_installieren()
{
    // An installed font is not installed again. The steps below run in either case, so the button
    // also brings the font, its size 23 and the "*" prefix back into the boxes.
    if (Public::schriftart_vorhanden(Public::Barcode_Schriftart_Name))
        forms::MsgBox(QStringLiteral("Die Default Bar Code Schriftart ist bereits im Windows "
                                     "System installiert."),
                      forms::vbInformation, QStringLiteral("Schriftart Installation"));
    else
        Public::barcode_schriftart_installieren();
    schriftliste_zeigen(Public::Barcode_Schriftart_Name);
    combo(QStringLiteral("CmbFontSize"))->setEditText(QStringLiteral("23"));
    text(QStringLiteral("BarCode_Prefix"))->setText(QStringLiteral("*"));
}

// --- Print forms -------------------------------------------------------------------------------

druckform::Layout Konfiguration::layout_aus_vorschau() const
{
    // Collects what the preview shows into one layout; layout_laden is the way back. The index
    // ranges follow the controls: head lines start at 1, foot lines at 1 and address lines at 0,
    // so the array slots that have no control stay at their defaults.
    druckform::Layout l;
    for (int i = 1; i <= 4; ++i)
        l.kopf[std::size_t(i)] = konfiguration::eine_zeile(Kopf_Freitext0(i)->text());
    for (int i = 1; i <= 7; ++i)
        l.fuss[std::size_t(i)] = konfiguration::eine_zeile(Fuss_Freitext0(i)->text());
    for (int i = 0; i < 5; ++i)
        l.adresse[std::size_t(i)] = konfiguration::eine_zeile(Kunde_Adresskopf(i)->text());
    l.drucker = Combo_Drucker_Auswahl->currentText();
    for (std::size_t i = 0; i < druckform::schalter.size(); ++i)
        l.schalter_an[i] = an(check(QLatin1String(druckform::schalter[i])));
    for (std::size_t i = 0; i < druckform::raender.size(); ++i)
        l.rand[i] = text(QLatin1String(druckform::raender[i]))->text();
    for (int i = 0; i < druckform::spalten; ++i) {
        druckform::Spalte &s = l.spalte[std::size_t(i)];
        // Not every column has a heading box. Columns from titelspalten on contribute a field, a
        // left edge and a width, but no title.
        if (i < druckform::titelspalten)
            s.titel = konfiguration::eine_zeile(Label_Artikel_KZ(i)->text());
        s.feld = konfiguration::eine_zeile(Artikel_KZ(i)->text());
        // Place and width come from the twips properties that spalte_setzen maintains. Reading
        // them off the pixel geometry would shift the columns a little with every save.
        s.left = Artikel_KZ(i)->property("twips_left").toInt();
        s.width = Artikel_KZ(i)->property("twips_width").toInt();
    }
    return l;
}

// Adds the logo's size and alignment and the layout to a batch the caller owns. Nothing reaches
// the file until that batch is committed, so the caller can add more entries and write them
// together.
void Konfiguration::layout_vormerken(ini::Batch &batch)
{
    batch.set(sektion_programm, QStringLiteral("Bild1_weite"),
              text(QStringLiteral("Bild1_weite"))->text());
    batch.set(sektion_programm, QStringLiteral("Bild1_hoehe"),
              text(QStringLiteral("Bild1_hoehe"))->text());
    batch.set(sektion_programm, QStringLiteral("Combo_Firmenlogo_Ausrichtung"),
              combo(QStringLiteral("Combo_Firmenlogo_Ausrichtung"))->currentText());
    // The two window entries have no layout here: their windows keep their own.
    if (!akt_Druckformular_.isEmpty() && !Combo_Datareport_Name->currentText().isEmpty()
        && !druckform::ist_fenstereintrag(akt_Druckformular_))
        druckform::schreiben(batch, akt_Druckformular_, layout_aus_vorschau());
}

bool Konfiguration::layout_speichern()
{
    ini::Batch batch(ini::configPath());
    layout_vormerken(batch);
    // Returns false only after the user has seen the reason. druckformular_wechseln relies on the
    // result to stay with the form whose changes were not saved.
    if (batch.commit())
        return true;
    forms::MsgBox(konfiguration::speicherfehler + QLatin1Char('\r') + batch.error(),
                  forms::vbCritical, QStringLiteral("Konfiguration"));
    return false;
}

void Konfiguration::druckformular_wechseln()
{
    // Switching runs in a fixed order: window entries are handled first, then the shown form is
    // saved, and only then is the new one loaded. Loading earlier would lose what the user changed
    // in the preview.
    const QString gewaehlt = Combo_Datareport_Name->currentText();
    const konfiguration::Umgebung &u = konfiguration::umgebung();
    // This entry and the receipt one below open a window of their own. They return before
    // akt_Druckformular_ changes, so the preview goes on belonging to the form shown before.
    if (gewaehlt == druckform::kassenbon_direkt) {
        if (u.kassenbon_editor_zeigen)
            u.kassenbon_editor_zeigen();
        return;
    }
    if (gewaehlt == druckform::quittung) {
        if (u.quittung_zeigen)
            u.quittung_zeigen();
        return;
    }
    // The load step only shows the stored layout; it writes nothing.
    if (!laedt_ && !layout_speichern()) {
        // The preview keeps the unsaved layout of the form shown so far.
        if (!akt_Druckformular_.isEmpty()) {
            // Putting the combo back to the old form would count as another switch and start this
            // method again, saving included. The blocker keeps the combo's signals quiet until the
            // end of this block.
            const QSignalBlocker still(Combo_Datareport_Name);
            Combo_Datareport_Name->setCurrentIndex(
                Combo_Datareport_Name->findText(akt_Druckformular_));
        }
        return;
    }
    if (gewaehlt.isEmpty())
        return;
    layout_laden(gewaehlt);
    // The logo belongs to the company and not to the form, so it has its own load step. The
    // corners are rounded last, when the columns have their final sizes.
    logo_laden();
    spalten_ecken_runden();
}

// Fills the preview from the form's section. The name passed in should also be the one selected in
// the combo, because the default titles and fields and the sample number are looked up by the
// combo's text.
void Konfiguration::layout_laden(const QString &formular)
{
    // One snapshot serves all the lookups below, so the file isn't opened again for each of the
    // many keys.
    const ini::Snapshot datei(ini::configPath());
    const QString s = QStringLiteral("DataReport_") + formular;
    const auto wert = [&](const QString &schluessel) {
        return datei.value(s, schluessel);
    };
    // Only document forms have an article list. For the others the list and its totals are hidden.
    const bool beleg = druckform::ist_belegformular(formular);
    Picture_Artikel_Liste->setVisible(beleg);
    Picture_Artikel_Liste_Summe->setVisible(beleg);
    // Val turns a missing or empty entry into 0, and 0 becomes an empty optional here. A form
    // without stored places therefore leaves that side of the box as it stands.
    const auto platz = [](QLineEdit *box, double left, double width) {
        spalte_setzen(box, left > 0 ? std::optional(int(left)) : std::nullopt,
                      width > 0 ? std::optional(int(width)) : std::nullopt);
    };
    for (int i = 0; i < druckform::titelspalten; ++i) {
        const QString titel = wert(QStringLiteral("Label_Artikel_KZ%1").arg(i));
        // An empty entry counts as not stored, so the default wording for this form and column is
        // used. The fields below follow the same rule.
        if (titel.isEmpty())
            spaltentitel_vorbelegen(i);
        else
            Label_Artikel_KZ(i)->setText(titel);
        // Heading and field of a column read the same two keys, for column 3 "Artikel_KZ_left3"
        // and "Artikel_KZ_Width3". That keeps the heading exactly above its field.
        platz(Label_Artikel_KZ(i), text::Val(wert(QStringLiteral("Artikel_KZ_left%1").arg(i))),
              text::Val(wert(QStringLiteral("Artikel_KZ_Width%1").arg(i))));
    }
    for (int i = 0; i < druckform::spalten; ++i) {
        const QString feld = wert(QStringLiteral("Artikel_KZ%1").arg(i));
        if (feld.isEmpty())
            spaltenfeld_vorbelegen(i);
        else
            Artikel_KZ(i)->setText(feld);
    }
    for (int i = 0; i < druckform::spalten; ++i)
        platz(Artikel_KZ(i), text::Val(wert(QStringLiteral("Artikel_KZ_left%1").arg(i))),
              text::Val(wert(QStringLiteral("Artikel_KZ_Width%1").arg(i))));
    // The boxes from 10 on always span the whole line. This runs after the stored places are
    // applied and overrides them.
    for (int i = 10; i < druckform::spalten; ++i)
        spalte_setzen(Artikel_KZ(i), 0, druckform::zeilenbreite);
    for (int i = 1; i <= 7; ++i)
        Fuss_Freitext0(i)->setText(wert(QStringLiteral("Fuss_Freitext0%1").arg(i)));
    for (int i = 1; i <= 4; ++i)
        Kopf_Freitext0(i)->setText(wert(QStringLiteral("Kopf_Freitext0%1").arg(i)));
    for (int i = 0; i < 5; ++i)
        Kunde_Adresskopf(i)->setText(wert(QStringLiteral("Kunde_Adresskopf%1").arg(i)));
    // From here on the preview counts as this form's, and the next save writes to its section.
    akt_Druckformular_ = formular;
    Combo_Drucker_Auswahl->setEditText(wert(QStringLiteral("StandardDrucker")));
    // Only a stored 1 switches an option on. A missing entry reads as 0, so a form stored for the
    // first time begins with these options off.
    for (const char *n : druckform::schalter)
        setzen(check(QLatin1String(n)), text::Val(wert(QLatin1String(n))) == 1);
    // Set directly as well, so the label is right even when loading did not change the state of
    // the switch.
    Label_Druckformular_Absender->setVisible(
        !an(check(QStringLiteral("Check_Keine_Absender_adresse_anzeigen"))));
    for (const char *n : druckform::raender)
        text(QLatin1String(n))->setText(druckform::randwert(wert(QLatin1String(n))));
    belegnummer_anzeige_setzen();
}

void Konfiguration::logo_laden()
{
    const QString pfad = Public::Datenbank_Abfrage(
        QStringLiteral("SELECT Bild1 FROM Mandanten WHERE ID = ?"), {Hauptfenster::AKT_MANDANT_ID});
    // The stored path appears in the box even if no file is found there, so the user can see what
    // the company's row refers to.
    txt_firmenlogo->setText(pfad);
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return;
    const QPixmap bild(pfad);
    if (bild.isNull()) {
        Bild1->clear();
        return;
    }
    Bild1->setPixmap(bild);
    // Writing the two boxes runs their change rules, which scale logo_ and redraw it. The
    // alignment follows afterwards because centring and right alignment are calculated from the
    // logo's width.
    text(QStringLiteral("Bild1_weite"))
        ->setText(Public::config_ini_lesen(sektion_programm, QStringLiteral("Bild1_weite")));
    text(QStringLiteral("Bild1_hoehe"))
        ->setText(Public::config_ini_lesen(sektion_programm, QStringLiteral("Bild1_hoehe")));
    forms::ComboBox *ausrichtung = combo(QStringLiteral("Combo_Firmenlogo_Ausrichtung"));
    ausrichtung->setEditText(QString());
    QString a =
        Public::config_ini_lesen(sektion_programm, QStringLiteral("Combo_Firmenlogo_Ausrichtung"));
    // Without a stored alignment the logo goes to the right.
    ausrichtung->setEditText(a.isEmpty() ? QStringLiteral("rechts") : a);
    logo_ausrichten();
}

void Konfiguration::spaltentitel_vorbelegen(int spalte)
{
    // Defaults depend on the form selected in the combo and on the column. Where there is none the
    // optional is empty, and the box keeps its text. spaltenfeld_vorbelegen does the same for the
    // fields.
    if (const auto t = druckform::standardtitel(Combo_Datareport_Name->currentText(), spalte))
        Label_Artikel_KZ(spalte)->setText(*t);
}

void Konfiguration::spaltenfeld_vorbelegen(int spalte)
{
    if (const auto f = druckform::standardfeld(Combo_Datareport_Name->currentText(), spalte))
        Artikel_KZ(spalte)->setText(*f);
}

void Konfiguration::druckformular_reset()
{
    // The reset changes the preview only; the file follows with the next save or switch of form.
    // Every column gets its standard place, with find() covering the columns that have no heading.
    for (int i = 0; i < druckform::spalten; ++i) {
        const druckform::Platz p = druckform::standardplatz(i);
        for (QLineEdit *box : {Label_Artikel_KZ.find(i), Artikel_KZ.find(i)})
            spalte_setzen(box, p.left, p.width);
    }
    // The wording is reset from column 1 on. Column 0 keeps the heading and field it shows.
    for (int i = 1; i < druckform::spalten; ++i) {
        if (i < druckform::titelspalten)
            spaltentitel_vorbelegen(i);
        spaltenfeld_vorbelegen(i);
    }
    // A delivery note shows no prices by default, so all prices are hidden and the net price per
    // line is switched off with them.
    if (Combo_Datareport_Name->currentText() == QLatin1String("Lieferschein_001")) {
        setzen(check(QStringLiteral("Check_Preise_komplett_ausblenden_inFormularen")), true);
        setzen(check(QStringLiteral("Check_Netto_einzelpreis_anzeigen")), false);
    }
}

void Konfiguration::standardtexte_laden()
{
    // The columns go back to their defaults first, for every form. Only then are the free texts
    // and address lines replaced, and those only if the form has standard texts.
    druckformular_reset();
    const QString formular = Combo_Datareport_Name->currentText();
    if (const auto t = druckform::standardtexte(formular)) {
        for (int i = 1; i <= 4; ++i)
            Kopf_Freitext0(i)->setText(t->kopf[std::size_t(i)]);
        for (int i = 1; i <= 7; ++i)
            Fuss_Freitext0(i)->setText(t->fuss[std::size_t(i)]);
        for (int i = 0; i < 5; ++i)
            Kunde_Adresskopf(i)->setText(t->adresse[std::size_t(i)]);
    } else if (druckform::ohne_standardtexte_melden(formular)) {
        forms::MsgBox(druckform::keine_standardtexte, forms::vbInformation, QString());
    }
}

void Konfiguration::belegnummer_anzeige_setzen()
{
    // Shows a sample document number for the selected form. It is built from the current year, the
    // date switch and the separator, so it has to be refreshed whenever one of the controls
    // involved changes.
    Label_report_Art->setText(druckform::belegnummer_text(
        Combo_Datareport_Name->currentText(),
        an(check(QStringLiteral("check_nummernkreis_Datum_einbeziehen"))),
        text(QStringLiteral("nummernkreis_Datum_Trennzeichen"))->text(),
        QDate::currentDate().year()));
}

// --- Logo --------------------------------------------------------------------------------------

namespace {

// Copies the picture beside the company's logo under a temporary name and only then puts it in
// the logo's place in one step, so a failed copy leaves the current logo as it is.
bool logo_ersetzen(const QString &quelle, const QString &ziel)
{
    const QString neu = ziel + QStringLiteral(".neu");
    // QFile::copy does not overwrite, so a leftover from an earlier attempt would make the copy
    // fail. It is removed first.
    QFile::remove(neu);
    if (!QFile::copy(quelle, neu)) {
        QFile::remove(neu);
        return false;
    }
    // std::rename works on names in the local 8-bit encoding, hence encodeName. It returns 0 on
    // success; after a failure the temporary file is removed, so nothing is left beside the logo.
    if (std::rename(QFile::encodeName(neu).constData(), QFile::encodeName(ziel).constData()) != 0) {
        QFile::remove(neu);
        return false;
    }
    return true;
}

} // namespace

void Konfiguration::logo_waehlen()
{
    // Kept so that a choice can be undone. The dialog writes into this very box, and an unchanged
    // or blank path means there is nothing to do.
    const QString vorher = txt_firmenlogo->text();
    Public::datei_oeffnen_dialog(logo_schluessel);
    const QString pfad = txt_firmenlogo->text();
    if (pfad == vorher || pfad.trimmed().isEmpty())
        return;
    // The file is actually decoded here and not judged by its extension. This happens before the
    // preview, the disk or the database are touched.
    const QImage bild(pfad);
    if (bild.isNull()) {
        // Nothing is stored for a file that is no picture.
        txt_firmenlogo->setText(vorher);
        forms::MsgBox(kein_bild, forms::vbExclamation, QStringLiteral("Firmenlogo"));
        return;
    }
    Bild1->setPixmap(QPixmap::fromImage(bild));
    const int antwort = forms::MsgBox(
        QStringLiteral("Soll die ausgewählte Bilddatei in das Bild eigene Datenverzeichnis kopiert "
                       "werden [JA] oder soll die Datenbank lediglich auf den ausgewählten Pfad "
                       "verweisen [Nein] ?"),
        forms::vbYesNo);
    // Holds the path that goes into the database: the chosen file itself for "Nein", the copy in
    // the data folder for "Ja".
    QString gespeichert = pfad;
    if (antwort == forms::vbYes) {
        const QString ordner = ini::programFolder() + QStringLiteral("/data/Mandanten/pics");
        QDir().mkpath(ordner);
        // One file per company, named by its id: company 7 gets "7.jpg". The bytes are copied
        // unchanged whatever their format, and a later copy takes the same name.
        const QString ziel = ordner + QLatin1Char('/')
            + QString::number(Hauptfenster::AKT_MANDANT_ID) + QStringLiteral(".jpg");
        // The user may pick the company's stored logo itself. Source and target are then the same
        // file and the copy is skipped. Absolute paths are compared, so a different relative
        // spelling of the same place does not matter.
        if (QFileInfo(ziel).absoluteFilePath() != QFileInfo(pfad).absoluteFilePath()
            && !logo_ersetzen(pfad, ziel)) {
            // The box and the picture show what the company's row still holds.
            const QString gespeichert_vorher = Public::Datenbank_Abfrage(
                QStringLiteral("SELECT Bild1 FROM Mandanten WHERE ID = ?"),
                {Hauptfenster::AKT_MANDANT_ID});
            txt_firmenlogo->setText(gespeichert_vorher);
            Bild1->setPixmap(QPixmap(gespeichert_vorher));
            forms::MsgBox(nicht_kopiert, forms::vbExclamation, QStringLiteral("Firmenlogo"));
            return;
        }
        txt_firmenlogo->setText(ziel);
        Bild1->clear();
        Bild1->setPixmap(QPixmap(ziel));
        gespeichert = ziel;
    }
    // Stored at once and not with the window's save button, so cancelling the settings afterwards
    // does not bring the old logo back.
    Public::Datenbank_schreiben(QStringLiteral("UPDATE Mandanten SET Bild1 = ? WHERE ID = ?"),
                                {gespeichert, Hauptfenster::AKT_MANDANT_ID});
}

void Konfiguration::logo_anwenden()
{
    // logo_ keeps the logo's rectangle in twips with fractions, and only here is it rounded for
    // the screen. Code that changes logo_ has to call this to make the change visible.
    Bild1->setGeometry(forms::twips(int(std::lround(logo_.left()))),
                       forms::twips(int(std::lround(logo_.top()))),
                       forms::twips(int(std::lround(logo_.width()))),
                       forms::twips(int(std::lround(logo_.height()))));
}

void Konfiguration::logo_breite_Change()
{
    QLineEdit *box = text(QStringLiteral("Bild1_weite"));
    const double fuehrend = text::Val(box->text());
    // 11200 is the widest value allowed. Setting the text runs this method again with the
    // corrected value, so the outer call returns at once. The preview is then 11200 * 0.8 = 8960
    // twips wide.
    if (fuehrend > 11200) {
        box->setText(QStringLiteral("11200"));
        return;
    }
    if (fuehrend > 0) {
        // Val reads a leading number, CDbl needs the whole text to be one. For "12abc" Val gives
        // 12 and CDbl nothing, so the logo keeps its size while the user is still typing.
        if (const auto wert = text::CDbl(box->text())) {
            logo_.setWidth(*wert * 0.8);
            // Without an alignment the right edge stays at 8970.
            if (combo(QStringLiteral("Combo_Firmenlogo_Ausrichtung"))->currentText().isEmpty())
                logo_.moveLeft(8970 - logo_.width());
            logo_anwenden();
        }
    }
    if (fuehrend < 0) {
        // A negative width is replaced by 100. As with the upper limit, the nested run triggered
        // by setText does the rest.
        box->setText(QStringLiteral("100"));
        return;
    }
    // A new width moves the centre and the right edge, so the logo is aligned again after each
    // change.
    logo_ausrichten();
}

void Konfiguration::logo_hoehe_Change()
{
    QLineEdit *box = text(QStringLiteral("Bild1_hoehe"));
    const double fuehrend = text::Val(box->text());
    if (fuehrend > 0) {
        if (const auto wert = text::CDbl(box->text())) {
            // The preview shows 0.7 of the height but 0.8 of the width: an entry of 2000 becomes
            // 1400 twips. logo_tooltip and logo_groesse_eintragen have to use the inverse factors.
            logo_.setHeight(*wert * 0.7);
            logo_anwenden();
        }
    }
    if (fuehrend < 0) {
        box->setText(QStringLiteral("100"));
        return;
    }
    if (QWidget *w = findChild<QWidget *>(QStringLiteral("lbl_bild1_hoehe_warning")))
        w->setVisible(fuehrend > 2500);
    logo_ausrichten();
}

void Konfiguration::logo_ausrichten()
{
    // Works in preview twips on a width of 9015. An entry of 5000 gives a logo 4000 wide: "rechts"
    // puts its left edge at 9015 - 200 - 4000 = 4815, "zentriert" at 4507.5 - 2000 = 2507.5,
    // "links" at 120. With another or empty text the left edge stays where it is.
    const QString a = combo(QStringLiteral("Combo_Firmenlogo_Ausrichtung"))->currentText();
    constexpr double vorschau = 9015;
    if (a == QLatin1String("zentriert"))
        logo_.moveLeft(vorschau / 2 - logo_.width() / 2);
    else if (a == QLatin1String("links"))
        logo_.moveLeft(120);
    else if (a == QLatin1String("rechts"))
        logo_.moveLeft(vorschau - 200 - logo_.width());
    logo_anwenden();
}

// The logo's size as the boxes hold it: the preview shows 0.8 of the width and 0.7 of the
// height; back, each is rounded half to even.
QString konfiguration::logo_tooltip(double breite, double hoehe)
{
    // The factors are 1 / 0.8 and 1 / 0.7. A logo of 4000 by 1400 twips in the preview is shown as
    // 5000 by 2000, the numbers its two boxes hold.
    return QStringLiteral("(Breite: %1   Höhe: %2)")
        .arg(std::nearbyint(breite * 1.25))
        .arg(std::nearbyint(hoehe * 1.42857142857143));
}

void Konfiguration::Spalteneditor::left_setzen(spaltenwahl::Kasten kasten, int spalte, int left)
{
    // The column editor goes through spalte_setzen as dragging does, so the twips properties stay
    // correct and the change is part of the next save.
    spalte_setzen(box(kasten, spalte), left, std::nullopt);
}

void Konfiguration::Spalteneditor::breite_setzen(spaltenwahl::Kasten kasten, int spalte, int breite)
{
    spalte_setzen(box(kasten, spalte), std::nullopt, breite);
}

void Konfiguration::textvariablen_waehlen(const QString &feld, QLineEdit *box)
{
    // The selection window is given the box to work on and this window's position and height in
    // twips, its unit for placing. The focus returns to the box afterwards.
    forms::instance<Textvariablen_Auswahl>()->init_form(
        feld, box, forms::toTwips(x()), forms::toTwips(y()), forms::toTwips(height()));
    box->setFocus();
}

void Konfiguration::spalten_ecken_runden()
{
    // Rounding the corners depends on a box's size, so this runs again after a layout is loaded
    // and after a drag.
    for (int i = 0; i < druckform::spalten; ++i) {
        Public::runde_ecken(Label_Artikel_KZ.find(i), 10);
        Public::runde_ecken(Artikel_KZ.find(i), 10);
    }
}

void Konfiguration::spalte_bearbeiten(int n)
{
    forms::instance<Druckformulare_DatenFeld_Auswahl>()->oeffnen(*spalteneditor_, this, n);
}

void Konfiguration::spalte_hervorheben(int n, bool ueber_titel)
{
    const auto stil = [](QLineEdit *box, const QString &s) {
        // This runs on every mouse move. Setting a style sheet makes Qt restyle the widget, so it
        // is done only when the style really changes.
        if (box && box->styleSheet() != s)
            box->setStyleSheet(s);
    };
    Artikel_KZ(n)->raise();
    // Over a heading the two full-width rows keep their colour.
    const int bis = ueber_titel ? druckform::titelspalten : druckform::spalten;
    for (int i = 0; i < bis; ++i) {
        if (i == n)
            continue;
        stil(Label_Artikel_KZ.find(i), layoutvorschau::titelstil(false));
        stil(Artikel_KZ.find(i), layoutvorschau::feldstil(false));
    }
    if (QLineEdit *titel = Label_Artikel_KZ.find(n)) {
        stil(titel, layoutvorschau::titelstil(true));
        titel->setToolTip(titel->text());
    }
    stil(Artikel_KZ(n), layoutvorschau::feldstil(true));
    Artikel_KZ(n)->setToolTip(Artikel_KZ(n)->text());
}

// Handles the mouse on a column heading: near an edge a drag resizes the column, elsewhere it
// moves it, and a plain click opens the column editor. The result tells eventFilter whether to
// swallow the event.
bool Konfiguration::titel_maus(QLineEdit *titel, QEvent *event)
{
    const int n = titel->property("Index").toInt();
    // Has to come before the cast below, since a focus event is no QMouseEvent.
    if (event->type() == QEvent::FocusOut) {
        zeiger_.zeiger = layoutvorschau::Zeiger::Pfeil;
        titel->setCursor(Qt::ArrowCursor);
        return false;
    }
    const auto *maus = static_cast<QMouseEvent *>(event);
    const double x = forms::toTwips(int(maus->position().x()));
    const double y = forms::toTwips(int(maus->position().y()));
    // The width is taken from the stored twips, so the edge zones and a resize start from the
    // exact value and not from the rounded pixels.
    const double w = titel->property("twips_width").toInt();
    const double h = forms::toTwips(titel->height());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (maus->button() != Qt::LeftButton)
            return false;
        layoutvorschau::titel_zonen(zeiger_, x, y, w, h);
        titel->setCursor(zeigerform(zeiger_.zeiger));
        zug_ = {};
        // Remembers the start of a drag: column, resize or move, pointer position on the screen,
        // and the left edge and width at that moment. If the pointer is in neither zone, zug_
        // stays reset.
        if (zeiger_.groesse_aendern || zeiger_.zeiger == layoutvorschau::Zeiger::Verschieben)
            zug_ = {n,
                    zeiger_.groesse_aendern,
                    int(maus->globalPosition().x()),
                    titel->property("twips_left").toInt(),
                    int(w),
                    false};
        return false;
    case QEvent::MouseMove: {
        spalte_hervorheben(n, true);
        layoutvorschau::titel_zonen(zeiger_, x, y, w, h);
        titel->setCursor(zeigerform(zeiger_.zeiger));
        // While no button is held, or the drag did not begin on this heading, a move only updates
        // highlight and cursor and goes on to the box.
        if (!(maus->buttons() & Qt::LeftButton) || zug_.spalte != n)
            return false;
        zug_.bewegt = true;
        if (zug_.breite) {
            // The right edge follows the pointer.
            if (zeiger_.groesse_aendern && zeiger_.zeiger == layoutvorschau::Zeiger::WestOst
                && x > 0)
                spalte_setzen(titel, std::nullopt, int(x));
        } else {
            // Only the horizontal place changes, inside the column area.
            const int dx = forms::toTwips(int(maus->globalPosition().x()) - zug_.start_x);
            const int flaeche = forms::toTwips(titel->parentWidget()->width());
            // Example: a column at 1000, 800 wide, in an area of 9015 twips. Dragged 750 to the
            // right it lands at 1750, and it can go no further than 8215. The inner max keeps the
            // upper limit at 0 or more, because std::clamp needs limits in the right order.
            spalte_setzen(titel, std::clamp(zug_.left + dx, 0, std::max(0, flaeche - zug_.width)),
                          std::nullopt);
        }
        // The field box follows its heading.
        spalte_setzen(Artikel_KZ(n), titel->property("twips_left").toInt(),
                      titel->property("twips_width").toInt());
        // Swallowed, so that dragging does not select text in the heading at the same time.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        zeiger_.groesse_aendern = false;
        // A click is a left release without movement in this column. Without that test every
        // finished drag would open the column editor. It is decided before zug_ is reset.
        const bool klick = maus->button() == Qt::LeftButton && !(zug_.spalte == n && zug_.bewegt);
        zug_ = {};
        // A drag may have changed the width, and the rounded corners have to fit the new size.
        spalten_ecken_runden();
        if (klick)
            spalte_bearbeiten(n);
        return false;
    }
    default:
        return false;
    }
}

// Field boxes are not dragged; they follow their headings. The mouse here highlights the column
// and opens its editor.
void Konfiguration::feld_maus(QLineEdit *feld, QEvent *event)
{
    const int n = feld->property("Index").toInt();
    switch (event->type()) {
    case QEvent::MouseMove:
        spalte_hervorheben(n, false);
        zeiger_.pfeil_ohne_groessenaenderung();
        if (zeiger_.zeiger == layoutvorschau::Zeiger::Pfeil)
            feld->setCursor(Qt::ArrowCursor);
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        spalte_bearbeiten(n);
        break;
    case QEvent::FocusIn:
        // Neighbouring boxes may overlap. The one that gets the focus comes to the front together
        // with its heading.
        feld->raise();
        if (QLineEdit *titel = Label_Artikel_KZ.find(n))
            titel->raise();
        break;
    default:
        break;
    }
}

void Konfiguration::logo_maus(QMouseEvent *maus)
{
    const QString ausrichtung =
        combo(QStringLiteral("Combo_Firmenlogo_Ausrichtung"))->currentText();
    const double x = forms::toTwips(int(maus->position().x()));
    const double y = forms::toTwips(int(maus->position().y()));
    // The zones depend on the alignment as well as on the position, and they set both the pointer
    // and whether a resize may start.
    layoutvorschau::logo_zonen(zeiger_, ausrichtung, x, y, logo_.width(), logo_.height());
    Bild1->setCursor(zeigerform(zeiger_.zeiger));
    if ((maus->buttons() & Qt::LeftButton) && zeiger_.groesse_aendern) {
        const auto neu = layoutvorschau::logo_ziehen(logo_, ausrichtung, zeiger_.zeiger, x, y);
        // An empty result means that this movement gives no new rectangle. The logo then stays as
        // it is, and the tooltip and the boxes are left alone.
        if (!neu)
            return;
        logo_ = *neu;
        logo_anwenden();
    }
    Bild1->setToolTip(konfiguration::logo_tooltip(logo_.width(), logo_.height()));
    // The size boxes are brought in line only when no button is held. Writing them during a drag
    // would run their rules, which change and realign logo_ while it is being pulled.
    if (!zeiger_.groesse_aendern && maus->buttons() == Qt::NoButton)
        logo_groesse_eintragen();
}

void Konfiguration::logo_groesse_eintragen()
{
    // The boxes run the width and height rules, which put the logo back in its place.
    const QRectF logo = logo_;
    text(QStringLiteral("Bild1_weite"))
        ->setText(QString::number(std::nearbyint(logo.width() * 1.25)));
    text(QStringLiteral("Bild1_hoehe"))
        ->setText(QString::number(std::nearbyint(logo.height() * 1.42857142857143)));
}

// One filter serves the headings, fields, free texts, logo, preview, links and printer model. True
// ends the event here. What is not swallowed reaches the form's own filter at the end, so a new
// branch should return true only if the control itself must not see the event.
bool Konfiguration::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type art = event->type();
    const bool maus = art == QEvent::MouseButtonPress || art == QEvent::MouseMove
        || art == QEvent::MouseButtonRelease || art == QEvent::MouseButtonDblClick;
    if (auto *box = qobject_cast<QLineEdit *>(watched);
        box && (maus || art == QEvent::FocusIn || art == QEvent::FocusOut)) {
        // The opening bracket is part of the prefix, so that only the elements of this array
        // match, such as "Label_Artikel_KZ(3)".
        if (box->objectName().startsWith(QLatin1String("Label_Artikel_KZ("))) {
            bool geschluckt = false;
            // Only the events that titel_maus can treat are passed on: press, move, release and
            // loss of focus. Its cast to a mouse event depends on this selection.
            if (art != QEvent::MouseButtonDblClick && art != QEvent::FocusIn)
                forms::guarded(fenstername, [&] { geschluckt = titel_maus(box, event); });
            if (geschluckt)
                return true;
        } else if (box->objectName().startsWith(QLatin1String("Artikel_KZ("))
                   && art != QEvent::MouseButtonPress && art != QEvent::FocusOut) {
            forms::guarded(fenstername, [&] { feld_maus(box, event); });
        }
    }
    if (art == QEvent::MouseButtonDblClick) {
        for (const QString &feld :
             {QStringLiteral("Kopf_Freitext0"), QStringLiteral("Fuss_Freitext0"),
              QStringLiteral("Kunde_Adresskopf")}) {
            auto *box = qobject_cast<QLineEdit *>(watched);
            // A double-click on one of these lines is consumed, so the box doesn't select a word
            // as it otherwise would.
            if (box && box->objectName().startsWith(feld + QLatin1Char('('))) {
                forms::guarded(fenstername, [&] { textvariablen_waehlen(feld, box); });
                return true;
            }
        }
    }
    // A widget with a "verweis" property acts as a link. The event type is tested before the cast,
    // because only then is the event certain to be a mouse event.
    if (const QString adresse = watched->property("verweis").toString();
        art == QEvent::MouseButtonRelease && !adresse.isEmpty()
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Public::datei_mit_standardprogramm_oeffnen(adresse);
        return true;
    }
    // The logo's own mouse events end there: the label would hand them on to the preview.
    if (watched == Bild1 && art == QEvent::MouseMove) {
        forms::guarded(fenstername, [&] { logo_maus(static_cast<QMouseEvent *>(event)); });
        return true;
    } else if (watched == Bild1 && art == QEvent::MouseButtonRelease) {
        forms::guarded(fenstername, [&] {
            // Releasing the button ends the resize and enters the new size into the boxes. Their
            // rules then limit and align the logo.
            zeiger_.groesse_aendern = false;
            logo_groesse_eintragen();
        });
        return true;
    } else if (watched == Bild1 && art == QEvent::MouseButtonPress) {
        return true;
    } else if (art == QEvent::MouseButtonRelease
               && watched->objectName() == QLatin1String("Label_csv_export_vorgabe_festlegen")) {
        // The default query of the automatic invoice export is defined there.
        forms::guarded(fenstername, [] {
            datenexport_oeffnen(
                {QStringLiteral("Rechnungen"), QStringLiteral("Verkauf,Kunden,Artikel")});
        });
        return true;
    } else if (watched == Bild1 && art == QEvent::MouseButtonDblClick) {
        forms::guarded(fenstername, [&] { logo_waehlen(); });
        return true;
    } else if (watched == Picture_Druck_layout_vorschau && art == QEvent::MouseMove) {
        // The background shows the arrow; a resize under way stays one.
        zeiger_.zeiger = layoutvorschau::Zeiger::Pfeil;
        Picture_Druck_layout_vorschau->setCursor(Qt::ArrowCursor);
    } else if (watched == combo(QStringLiteral("Combo_directPrinter_Drucker_Modell"))) {
        // Leaving the model box with another model than on entry offers its values.
        const QString jetzt =
            combo(QStringLiteral("Combo_directPrinter_Drucker_Modell"))->currentText();
        if (art == QEvent::FocusIn)
            druckermodell_beim_eintritt_ = jetzt;
        else if (art == QEvent::FocusOut && jetzt != druckermodell_beim_eintritt_) {
            // Updated before the question is asked. Another loss of focus then finds no difference
            // and does not ask again.
            druckermodell_beim_eintritt_ = jetzt;
            forms::guarded(fenstername, [&] { druckermodell_standardwerte(); });
        }
    }
    return forms::Form::eventFilter(watched, event);
}

// --- Devices -----------------------------------------------------------------------------------

void Konfiguration::serielle_scanner_daten_uebergabe(QString &code)
{
    // An empty scan leaves the last code in place.
    if (code.isEmpty())
        return;
    txtBarCode->setText(code);
    // Pending events are handled before the selection, and its length is read after them. The
    // whole code ends up selected, so typing replaces it.
    forms::DoEvents();
    txtBarCode->setSelection(0, int(txtBarCode->text().size()));
}

void Konfiguration::druckermodell_Click()
{
    // Model names and the pictures that belong to them. The names have to match the combo's
    // entries exactly; a model missing here gets the substitute label instead of a picture.
    static const std::pair<QLatin1String, QLatin1String> bilder[] = {
        {QLatin1String("TMJ 7500"), QLatin1String("Image_TMJ7500")},
        {QLatin1String("TMU 950"), QLatin1String("Image_TMU950")},
        {QLatin1String("TMT 80"), QLatin1String("ImageTM_T80")},
        {QLatin1String("TMT 88"), QLatin1String("Image_TMT88")},
    };
    const QString m = combo(QStringLiteral("Combo_directPrinter_Drucker_Modell"))->currentText();
    QLabel *ersatz = findChild<QLabel *>(QStringLiteral("Label_Drucker"));
    ersatz->hide();
    bool bild = false;
    for (const auto &[modell, name] : bilder) {
        // Every picture is set on each pass, so the one for the previous model disappears without
        // being remembered.
        findChild<QLabel *>(name)->setVisible(m == modell);
        bild = bild || m == modell;
    }
    ersatz->setVisible(!bild);
}

void Konfiguration::druckermodell_standardwerte()
{
    const QString m = combo(QStringLiteral("Combo_directPrinter_Drucker_Modell"))->currentText();
    const int antwort = forms::MsgBox(
        QStringLiteral("Wollen Sie die empfohlenen Standard Einstellungen für das ausgewählte "
                       "Druckermodell ")
            + m
            + QStringLiteral(" laden? \rDie tatsächlichen Druckereinstellungen können (z.B. "
                             "Baudrate) können jedoch trotzdem noch von denen des Drucker "
                             "abweichen. Die Protokoll Einstellungen des Drucker erhält man in "
                             "der Regel durch Ausdruck einer Testseite direkt am Drucker. Mehr "
                             "dazu in dem jeweiligem Drucker Handbuch."),
        forms::vbYesNo, QString());
    // Nothing is overwritten without consent, since the user may have entered values that fit the
    // actual printer.
    if (antwort != forms::vbYes)
        return;
    // "TMJ 7500" and "TMT 88" get 19200 baud, every other model text 9600. Parity, data bits and
    // stop bits are the same for both, as are DTR and RTS.
    const bool schnell = m == QLatin1String("TMJ 7500") || m == QLatin1String("TMT 88");
    text(QStringLiteral("txt_directPrinterSETTINGS"))
        ->setText(schnell ? QStringLiteral("19200,N,8,1") : QStringLiteral("9600,N,8,1"));
    combo(QStringLiteral("Combo_directPrinter_DTR"))->setEditText(QStringLiteral("True"));
    combo(QStringLiteral("Combo_directPrinter_RTS"))->setEditText(QStringLiteral("True"));
}

void Konfiguration::kassenlade_anschlussart_Change()
{
    const QString art = combo(QStringLiteral("Combo_KL_ANSCHLUSS_ART"))->currentText();
    // A drawer attached to the receipt printer uses the printer's line, so settings, DTR, RTS and
    // COM port are copied and the connection becomes 3. The copy is made when this runs; later
    // changes to the printer's boxes do not carry over by themselves.
    if (art == QLatin1String("direkt am Kassendrucker")) {
        text(QStringLiteral("txt_KassenladeSETTINGS"))
            ->setText(text(QStringLiteral("txt_directPrinterSETTINGS"))->text());
        combo(QStringLiteral("Combo_Kassenlade_DTR"))
            ->setEditText(combo(QStringLiteral("Combo_directPrinter_DTR"))->currentText());
        combo(QStringLiteral("Combo_Kassenlade_RTS"))
            ->setEditText(combo(QStringLiteral("Combo_directPrinter_RTS"))->currentText());
        text(QStringLiteral("txt_KassenladeAnschluss"))->setText(QStringLiteral("3"));
        text(QStringLiteral("txt_KassenladeCOMport"))
            ->setText(text(QStringLiteral("txt_directPrinterCOMport"))->text());
    } else if (art == QLatin1String("Kassenladenöffner Jarltech Port 1")) {
        text(QStringLiteral("txt_KassenladeAnschluss"))->setText(QStringLiteral("1"));
    } else if (art == QLatin1String("Kassenladenöffner Jarltech Port 2")) {
        text(QStringLiteral("txt_KassenladeAnschluss"))->setText(QStringLiteral("2"));
    }
}

void Konfiguration::kassenlade_anschluss_KeyUp()
{
    // The reverse of kassenlade_anschlussart_Change: 1 and 2 select the drawer openers, 3 the
    // receipt printer. Other input leaves the type unchanged. Setting the combo's text runs that
    // rule in turn, so typing 3 also copies the printer's settings.
    const QString t = text(QStringLiteral("txt_KassenladeAnschluss"))->text();
    forms::ComboBox *art = combo(QStringLiteral("Combo_KL_ANSCHLUSS_ART"));
    if (t == QLatin1String("1"))
        art->setEditText(QStringLiteral("Kassenladenöffner Jarltech Port 1"));
    else if (t == QLatin1String("2"))
        art->setEditText(QStringLiteral("Kassenladenöffner Jarltech Port 2"));
    else if (t == QLatin1String("3"))
        art->setEditText(QStringLiteral("direkt am Kassendrucker"));
}

void Konfiguration::kundendisplay_modell_Click()
{
    const QString m = combo(QStringLiteral("Combo_Kundendisplay_Modell"))->currentText();
    QWidget *seriell = findChild<QWidget *>(QStringLiteral("Picture_KD_seriell_Einstellungen"));
    QWidget *grafisch = findChild<QWidget *>(QStringLiteral("Picture_KD_grafisch_Einstellungen"));
    QLabel *bild_seriell = findChild<QLabel *>(QStringLiteral("Image_EPSON_KD"));
    QLabel *bild_grafisch = findChild<QLabel *>(QStringLiteral("Image_grafisches_KD"));
    // A disabled display needs neither panel. The pictures are not touched here; the other two
    // branches set them when a display is chosen.
    if (m == QLatin1String("deaktiviert")) {
        seriell->hide();
        grafisch->hide();
    } else if (m == QLatin1String("grafisches Display als PC Monitor")) {
        seriell->hide();
        grafisch->show();
        bild_seriell->hide();
        bild_grafisch->show();
    } else {
        // Every remaining model text is treated as a serial display. Only the named EPSON type
        // presets the line length of 20 characters; for others the present value stays.
        seriell->show();
        grafisch->hide();
        bild_seriell->show();
        bild_grafisch->hide();
        if (m == QLatin1String("EPSON DM-110 oder kompatibel"))
            text(QStringLiteral("txt_Kundendisplay_Zeichen_nebeneinander"))
                ->setText(QStringLiteral("20"));
    }
}

void Konfiguration::kundendisplay_einstellungen_speichern()
{
    ini::Batch batch(ini::configPath());
    kundendisplay_vormerken(batch);
    // The display is started only once its settings are in the file. If the commit fails, the user
    // sees the reason and the device is not touched.
    if (!batch.commit()) {
        forms::MsgBox(konfiguration::speicherfehler + QLatin1Char('\r') + batch.error(),
                      forms::vbCritical, QStringLiteral("Konfiguration"));
        return;
    }
    if (konfiguration::umgebung().kundendisplay_init)
        geraetefehler_melden(
            QStringLiteral("Das Kundendisplay"),
            int(text::Val(text(QStringLiteral("txt_KundendisplayCOMport"))->text())),
            konfiguration::umgebung().kundendisplay_init());
}

void Konfiguration::kundendisplay_testen()
{
    // Saving and testing are offered as one step: with "Nein" neither happens, and the entries
    // stay in the window.
    if (forms::MsgBox(QStringLiteral("Sollen die Einstellungen zum Kundendisplay jetzt "
                                     "gespeichert werden und anschließend ein Test auf des "
                                     "Kundendisplay durchgeführt werden?"),
                      forms::vbYesNo, QString())
        != forms::vbYes)
        return;
    kundendisplay_einstellungen_speichern();
    if (konfiguration::umgebung().lauftext_starten)
        konfiguration::umgebung().lauftext_starten();
}

void Konfiguration::kassenbon_vorlagen_auflisten()
{
    // Emptied first, so a second call does not list the templates twice. The preset name is put in
    // as text and does not depend on the list containing it.
    Druckformular->Clear();
    for (const QString &name : bonvorlage::formulare_auflisten(Hauptfenster::Global_Arbeitspfad))
        Druckformular->AddItem(name);
    Druckformular->setEditText(QStringLiteral("kassenbon001"));
}

// --- Quick keys --------------------------------------------------------------------------------

void Konfiguration::schnellwahltasten_beschriften()
{
    for (int n = 0; n < 10; ++n) {
        QPushButton *taste = cmd_schnellwahltaste(n);
        const kasse::Schnellwahl s = kasse::schnellwahl_lesen(n);
        // A free key only gets the tooltip and the grey colour; its caption is not touched here.
        // schnellwahltaste_loeschen therefore sets the caption itself.
        if (s.frei()) {
            taste->setToolTip(kasse::schnellwahl_frei);
            taste->setStyleSheet(QStringLiteral("background: rgb(192,192,192)"));
            continue;
        }
        taste->setToolTip(s.tooltip());
        taste->setText(s.name);
        // Colour shows the kind of assignment: customers are orange, articles violet.
        if (s.art == QLatin1String("Kunde"))
            taste->setStyleSheet(QStringLiteral("background: rgb(255,224,192)"));
        else if (s.art == QLatin1String("Artikel"))
            taste->setStyleSheet(QStringLiteral("background: rgb(216,206,253)"));
    }
}

void Konfiguration::schnellwahltaste_Click(int index)
{
    // This label is the memory for the selected key: assigning and clearing read the number from
    // it. An empty label means that no key has been chosen yet.
    lbl_akt_schnellwahltaste->setText(QString::number(index));
    // All keys are repainted first, which takes the red off the assigned or free key marked
    // before. Marking first would paint over the new mark.
    schnellwahltasten_beschriften();
    cmd_schnellwahltaste(index)->setStyleSheet(QStringLiteral("background: rgb(255,0,0)"));
}

void Konfiguration::schnellwahltaste_loeschen()
{
    if (lbl_akt_schnellwahltaste->text().isEmpty())
        return;
    const int n = lbl_akt_schnellwahltaste->text().toInt();
    ini::Batch batch(ini::configPath());
    // Name, id and kind are emptied in one batch, so the key isn't left half assigned if writing
    // fails.
    for (const QString &p :
         {kasse::schnellwahl_name, kasse::schnellwahl_id, kasse::schnellwahl_art})
        batch.set(QStringLiteral("Kasse"), kasse::schnellwahl_schluessel(p, n), QString());
    if (!batch.commit()) {
        forms::MsgBox(konfiguration::speicherfehler + QLatin1Char('\r') + batch.error(),
                      forms::vbCritical, QStringLiteral("Konfiguration"));
        return;
    }
    // The button is changed only after the commit, so it never looks free while the file still
    // holds the assignment.
    cmd_schnellwahltaste(n)->setToolTip(QString());
    cmd_schnellwahltaste(n)->setText(QStringLiteral("Schnell Wahl"));
    forms::MsgBox(QStringLiteral("Schnellwahl Taste wurde zurück gesetzt"), forms::vbInformation,
                  QString());
}

void Konfiguration::artikel_uebernehmen(const QString &bezeichnung, const QString &id)
{
    // Hands a search result over to the quick key being assigned. schnellwahltaste_belegen looks
    // at the id once its search call has returned; customers arrive the same way through
    // kunde_uebernehmen.
    Schnellwahl_belegen_akt_ID = id;
    Schnellwahl_belegen_akt_name = bezeichnung;
}

void Konfiguration::kunde_uebernehmen(const QString &name, const QString &id)
{
    Schnellwahl_belegen_akt_ID = id;
    Schnellwahl_belegen_akt_name = name;
}

void Konfiguration::schnellwahltaste_belegen()
{
    // Cleared before the search, so that an id from an earlier assignment is not taken for a new
    // choice when the user closes the search without picking anything.
    Schnellwahl_belegen_akt_ID.clear();
    Schnellwahl_belegen_akt_name.clear();
    QString art;
    const konfiguration::Umgebung &u = konfiguration::umgebung();
    const QString aufrufer = QStringLiteral("Konfiguration_Kasse_SCHNELLWAHL");
    if (forms::MsgBox(QStringLiteral("Diese Taste kann mit einem beliebigen Artikel oder Kunden "
                                     "belegt werden um diesen durch drücken der Schaltfläche "
                                     "schneller auswählen zu können.\r\rHier ist die Belegung "
                                     "z.B. von sehr häufig verwendeten Artikeln sehr praktisch."
                                     "\r\rWollen Sie diese Schnellwahl Taste nun mit einem Artikel "
                                     "oder Kunden verknüpfen?"),
                      forms::vbYesNo, QStringLiteral("Schnellwahl Taste belegen"))
        == forms::vbYes) {
        // The first question offers articles with "Ja" and customers with "Nein", and the second
        // confirms the kind. Declining the second one ends the assignment with nothing changed.
        if (forms::MsgBox(QStringLiteral("Möchten Sie die Taste mit einen Artikel verknüpfen?"),
                          forms::vbYesNo, QString())
            != forms::vbYes)
            return;
        if (u.artikelsuche_zeigen)
            u.artikelsuche_zeigen(aufrufer);
        art = QStringLiteral("Artikel");
    } else {
        if (forms::MsgBox(QStringLiteral("Möchten Sie die Taste mit einem Kunden verknüpfen?"),
                          forms::vbYesNo, QString())
            != forms::vbYes)
            return;
        if (u.kundensuche_zeigen)
            u.kundensuche_zeigen(aufrufer);
        art = QStringLiteral("Kunde");
    }
    // The result is checked directly after the search call, so the search has to return only when
    // the user has finished. An empty id means nothing was picked.
    if (Schnellwahl_belegen_akt_ID.isEmpty())
        return;
    // The caption typed here replaces the name delivered by the search. Commas become dots, so
    // "1,5 L" is stored as "1.5 L".
    Schnellwahl_belegen_akt_name =
        forms::InputBox(QStringLiteral("Wie soll die Schaltflächenbezeichnung lauten? Ein Name "
                                       "bzw. Nummer von max. 5 Zeichen wird zur optimalen Ansicht "
                                       "empfohlen. "),
                        QStringLiteral("Schnellwahl Taste Bezeichnung festlegen"), QString())
            .replace(QLatin1Char(','), QLatin1Char('.'));
    const QString nummer = lbl_akt_schnellwahltaste->text();
    const QString sektion = QStringLiteral("Kasse");
    // Stays false when no key is selected or the commit fails. Both cases lead to the message that
    // the assignment was not changed.
    bool geschrieben = false;
    if (!nummer.isEmpty()) {
        const int n = nummer.toInt();
        ini::Batch batch(ini::configPath());
        batch.set(sektion, kasse::schnellwahl_schluessel(kasse::schnellwahl_name, n),
                  konfiguration::eine_zeile(Schnellwahl_belegen_akt_name));
        batch.set(sektion, kasse::schnellwahl_schluessel(kasse::schnellwahl_id, n),
                  Schnellwahl_belegen_akt_ID);
        batch.set(sektion, kasse::schnellwahl_schluessel(kasse::schnellwahl_art, n), art);
        geschrieben = batch.commit();
        if (!geschrieben)
            forms::MsgBox(konfiguration::speicherfehler + QLatin1Char('\r') + batch.error(),
                          forms::vbCritical, QStringLiteral("Konfiguration"));
    }
    // Read back from the file, so the button and the message show what was really stored. If
    // nothing was written, an empty assignment takes its place.
    const kasse::Schnellwahl s =
        geschrieben ? kasse::schnellwahl_lesen(nummer.toInt()) : kasse::Schnellwahl {};
    if (s.frei()) {
        forms::MsgBox(QStringLiteral("Belegung der Taste wurde nicht verändert."),
                      forms::vbInformation, QString());
        return;
    }
    QPushButton *taste = cmd_schnellwahltaste(nummer.toInt());
    taste->setToolTip(s.tooltip());
    taste->setText(s.name);
    forms::MsgBox(QStringLiteral("Schnellwahl Taste wurde mit ") + s.name
                      + QStringLiteral(" verknüpft und kann nun verwendet werden."),
                  forms::vbInformation, QString());
}

void Konfiguration::quick_artikel_Click()
{
    // The window stays open afterwards: closing it would drop settings not saved yet.
    if (konfiguration::umgebung().quick_artikel_bearbeiten)
        konfiguration::umgebung().quick_artikel_bearbeiten();
}
