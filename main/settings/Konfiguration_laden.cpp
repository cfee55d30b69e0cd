// The load step and the save step of the settings window.

#include "main/core/betraege.h"
#include "main/core/dateidialoge.h"
#include "main/core/datenbank.h"
#include "main/core/drucker.h"
#include "main/core/eingabehilfen.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/mwst_saetze.h"
#include "main/core/programmwerte.h"
#include "main/core/verkaufszeile.h"
#include "main/letters/Textvariablen_Auswahl.h"
#include "main/people/eingriffsprotokoll.h"
#include "main/people/firmeneinstellungen.h"
#include "main/people/pws_pruefen.h"
#include "main/schema/revisionen.h"
#include "main/settings/Konfiguration.h"
#include "main/till/geraete_seriell.h"
#include "platform/ado/session.h"
#include "platform/ini/ini.h"
#include "platform/text/vb.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Section names of config.ini. The load and the save both go through these constants, so a value
// is written back to the section it was read from; changing one text here moves the whole group of
// keys and leaves the stored values behind under the old name.
const QString s_programm = QStringLiteral("Programmeinstellungen");
const QString s_kasse = QStringLiteral("Kasse");
const QString s_lager = QStringLiteral("Lagerverkauf");
const QString s_rechnung = QStringLiteral("Rechnungsverwaltung");
const QString s_lieferschein = QStringLiteral("Lieferscheinverwaltung");

const QString limora = QStringLiteral("limora.skin");

// The largest shipping weight or amount the settings take.
constexpr double versand_hoechstwert = 100000;

// The file as the load reads it: once, not once per key.
thread_local const ini::Snapshot *ladedatei = nullptr;

// Reads from the snapshot while Form_Load has one set and straight from the file otherwise. The
// loaders below fetch their values through this function, so one load sees a single consistent
// state of config.ini.
QString lesen(const QString &sektion, const QString &schluessel)
{
    if (ladedatei)
        return ladedatei->value(sektion, schluessel);
    return Public::config_ini_lesen(sektion, schluessel);
}

// The stored form of an option button or a yes/no answer. The load reads such keys with text::Val
// and compares the result with 1.
QString eins_null(bool an)
{
    return an ? QStringLiteral("1") : QStringLiteral("0");
}

// The boxes of the shipping costs (weights and amounts, [Programmeinstellungen] keys of the same
// names), with the names a refusal gives them.
struct Versandfeld
{
    // Serves as the object name of the text box and as its key, so one spelling must fit both,
    // including upper and lower case.
    QString name;
    QString bezeichnung;
};
// The single list of shipping boxes for showing and checking them: three bands with three boxes
// each plus two flat amounts, 11 entries. The save writes the values from its own list of names,
// so a new entry here is shown and checked but stored only once speichern_vorbereiten writes it as
// well.
const QVector<Versandfeld> &versandfelder()
{
    // Built on the first call and kept for the life of the program, which is why a reference can
    // be handed out.
    static const QVector<Versandfeld> felder = [] {
        QVector<Versandfeld> f;
        // Band "A" gives "Versandkosten_vorschlagen_nach_Gewicht_A", and from it the entries
        // ending in "_von", "_bis" and "_Kosten".
        for (const char *band : {"A", "B", "C"}) {
            const QString name =
                QStringLiteral("Versandkosten_vorschlagen_nach_Gewicht_") + QLatin1String(band);
            const QString bezeichnung =
                QStringLiteral("Versandkosten Gewicht ") + QLatin1String(band);
            f.append({name + QStringLiteral("_von"), bezeichnung + QStringLiteral(" von")});
            f.append({name + QStringLiteral("_bis"), bezeichnung + QStringLiteral(" bis")});
            f.append({name + QStringLiteral("_Kosten"), bezeichnung + QStringLiteral(" Kosten")});
        }
        // This name ends in a small "_kosten", unlike its neighbours. The same spelling is put
        // together again in the save.
        f.append({QStringLiteral("Versandkosten_vorschlagen_nach_Menge_kosten"),
                  QStringLiteral("Versandkosten Pauschale pro Artikel")});
        f.append({QStringLiteral("Versandkosten_vorschlagen_pro_Rechnung_einmalig_Kosten"),
                  QStringLiteral("Versandkosten Festbetrag pro Rechnung")});
        return f;
    }();
    return felder;
}

// A shipping value as stored ("4.9", from older versions also "4,90") shown as typed in German
// ("4,9"); a text that is no number is shown as it is, so the save refuses it.
// A serial device of the till page and the boxes that set its port up.
struct Geraet
{
    // Begins with the article in the nominative because the message text is built around it. Held
    // as UTF-8, so it is converted with fromUtf8.
    const char *name; // as the message names it
    // Object names of the boxes, not values. A change in one of them makes geraete_anwenden treat
    // the device as changed.
    const char *port, *settings, *dtr, *rts;
    const char *modell; // the box that changes the way it is driven, or nullptr
};

// The order here is the order in which errors are reported after a save. Only the customer display
// has a model box, and geraete_anwenden recognises it by that: giving another device a modell
// would make it report the display's error.
const Geraet seriell_geraete[] = {
    {"Der Kassendrucker", "txt_directPrinterCOMport", "txt_directPrinterSETTINGS",
     "Combo_directPrinter_DTR", "Combo_directPrinter_RTS", nullptr},
    {"Die Kassenlade", "txt_KassenladeCOMport", "txt_KassenladeSETTINGS", "Combo_Kassenlade_DTR",
     "Combo_Kassenlade_RTS", nullptr},
    {"Der Scanner", "txt_ScannerCOMport", "txt_ScannerSETTINGS", "Combo_Scanner_DTR",
     "Combo_Scanner_RTS", nullptr},
    {"Das Kundendisplay", "txt_KundendisplayCOMport", "txt_KundendisplaySETTINGS",
     "Combo_Kundendisplay_DTR", "Combo_Kundendisplay_RTS", "Combo_Kundendisplay_Modell"},
};

// Text that cannot be read as a number passes through unchanged instead of becoming 0, so a
// damaged entry stays visible to the user.
QString versandwert_anzeigen(const QString &gespeichert)
{
    const auto wert = posten::Dezimal::lesen(gespeichert);
    return wert ? wert->deutsch() : gespeichert;
}

} // namespace

// Looks for a text box first and then for a combo box of that name. A name that fits neither gives
// an empty string, which text_schreiben would store as the value, so a misspelled name empties a
// key instead of reporting an error.
QString Konfiguration::textwert(const QString &name) const
{
    if (QLineEdit *t = text(name))
        return t->text();
    if (forms::ComboBox *c = combo(name))
        return c->currentText();
    return {};
}

// Sets a check box from its key. A missing box is skipped, and a stored text from which
// schalterzustand makes no state leaves the box as it stands, so the state given in the form acts
// as the default.
void Konfiguration::schalter_laden(const QString &name, const QString &sektion,
                                   const QString &schluessel)
{
    QCheckBox *box = check(name);
    if (!box)
        return;
    if (const auto zustand = konfiguration::schalterzustand(lesen(sektion, schluessel)))
        box->setCheckState(konfiguration::schalter_anzeige(*zustand));
}

// Shows a stored text, or the default when the value read is empty. An absent key and a key stored
// empty are therefore treated alike: a box with a default cannot be kept empty across a load.
void Konfiguration::text_laden(const QString &name, const QString &sektion,
                               const QString &schluessel, const QString &vorgabe)
{
    QString wert = lesen(sektion, schluessel);
    if (wert.isEmpty())
        wert = vorgabe;
    if (QLineEdit *t = text(name))
        t->setText(wert);
    else if (forms::ComboBox *c = combo(name))
        c->setEditText(wert);
}

// For boxes whose entry must come from the list. Unlike text_laden it selects an entry and puts no
// free text into the box.
void Konfiguration::liste_laden(const QString &name, const QString &sektion,
                                const QString &schluessel, const QString &vorgabe)
{
    forms::ComboBox *c = combo(name);
    if (!c)
        return;
    // findText gives -1 for a text the list does not hold. Passing that on would clear the
    // selection, so it is applied only from 0 upwards.
    const int index = c->findText(lesen(sektion, schluessel));
    if (index >= 0)
        c->setCurrentIndex(index);
    // A value the list does not hold leaves the box as it was; an empty box takes the default.
    if (c->currentIndex() < 0 && !vorgabe.isEmpty())
        c->setCurrentIndex(c->findText(vorgabe));
}

// Fills the font boxes and then chooses the stored font. An empty name means that none is stored,
// and the box then ends with no selection.
void Konfiguration::schriftliste_zeigen(const QString &name)
{
    forms::ComboBox *schriften = combo(QStringLiteral("CmbFontName"));
    Public::schriftarten_auflisten(nullptr, schriften, combo(QStringLiteral("CmbFontSize")));
    // A stored font that the list does not hold, for example one not installed on this
    // workstation, is added at the top. Without it the box would show nothing, and the next save
    // would overwrite the stored name with an empty one.
    if (!name.isEmpty() && schriften->findText(name) < 0)
        schriften->insertItem(0, name);
    // Filling the list chooses its first font; what is stored stays chosen, nothing else.
    schriften->setCurrentIndex(name.isEmpty() ? -1 : schriften->findText(name));
}

// Puts the state of a box into the batch as a number, the counterpart of schalter_laden. When the
// box does not exist the key is not touched, whereas text_schreiben writes an empty value in that
// case.
void Konfiguration::schalter_schreiben(ini::Batch &batch, const QString &name,
                                       const QString &sektion, const QString &schluessel) const
{
    if (QCheckBox *box = check(name))
        batch.set(sektion, schluessel,
                  QString::number(konfiguration::schalter_wert(box->checkState())));
}

// Stores what the box shows, untrimmed and unchecked. Values that need a check or a fixed number
// form must be handled before this or written another way, as the shipping amounts are.
void Konfiguration::text_schreiben(ini::Batch &batch, const QString &name, const QString &sektion,
                                   const QString &schluessel) const
{
    batch.set(sektion, schluessel, textwert(name));
}

// For boxes whose object name is also their key. A box stored under a different key, such as
// Check_Debug under DEBUG, needs the form that takes both names.
void Konfiguration::schalter_laden(const QString &sektion,
                                   std::initializer_list<const char *> namen)
{
    for (const char *n : namen)
        schalter_laden(QString::fromUtf8(n), sektion, QString::fromUtf8(n));
}

// The list form for text and combo boxes. It has no place for a default, so a box that needs one,
// such as Combo_Firmenlogo_Ausrichtung, is loaded singly.
void Konfiguration::text_laden(const QString &sektion, std::initializer_list<const char *> namen)
{
    for (const char *n : namen)
        text_laden(QString::fromUtf8(n), sektion, QString::fromUtf8(n));
}

// Only adds to the batch; the file changes when speichern commits it. The boxes may be listed in
// another order than in the load, since each key is set on its own.
void Konfiguration::schalter_schreiben(ini::Batch &batch, const QString &sektion,
                                       std::initializer_list<const char *> namen) const
{
    for (const char *n : namen)
        schalter_schreiben(batch, QString::fromUtf8(n), sektion, QString::fromUtf8(n));
}

// The names must be those of existing text or combo boxes, because an unknown one is stored as
// empty by the single form.
void Konfiguration::text_schreiben(ini::Batch &batch, const QString &sektion,
                                   std::initializer_list<const char *> namen) const
{
    for (const char *n : namen)
        text_schreiben(batch, QString::fromUtf8(n), sektion, QString::fromUtf8(n));
}

// Notes the ten display keys in the batch without touching the device. The load reads nine of them
// together and txt_Kundendisplay_Zeile1 with the scanner's boxes, so a new display key has to be
// added in both places.
void Konfiguration::kundendisplay_vormerken(ini::Batch &batch) const
{
    text_schreiben(batch, s_kasse,
                   {"Combo_Kundendisplay_Modell", "txt_KundendisplayCOMport",
                    "txt_KundendisplaySETTINGS", "Combo_Kundendisplay_DTR",
                    "Combo_Kundendisplay_RTS", "txt_Kundendisplay_lauftext_geschwindigkeit",
                    "txt_Kundendisplay_zeilen_gesamt", "txt_Kundendisplay_Zeichen_nebeneinander",
                    "txt_Kundendisplay_Zeile1", "txt_Kundendisplay_Lauftext"});
}

// Prepares the window, fills it through laden and finally records the state shown. The order
// matters: stand_geladen_ is taken last, so defaults and corrections made while loading count as
// the starting state and do not lead to a question about saving when the window is closed
// untouched.
void Konfiguration::Form_Load()
{
    // Stays set while the boxes are filled and is cleared only after laden has returned, so code
    // that runs on a box change can tell filling from typing.
    laedt_ = true;
    if (forms::MdiHost *haupt = forms::mdiHost())
        setWindowIcon(haupt->windowIcon());
    move(0, 0);
    const konfiguration::Umgebung &u = konfiguration::umgebung();
    // The hooks in Umgebung may be unset, so each is tested before it is called. An image that
    // cannot be loaded gives a null pixmap, and the banner then keeps its present picture.
    if (u.skin) {
        const QPixmap banner(u.skin() + QStringLiteral("vexa_background_menu.jpg"));
        if (!banner.isNull())
            Menu_oben->setPixmap(banner);
    }
    SSTab1->setCurrentIndex(0);
    SSTab_kasse_konfig->setCurrentIndex(0);
    lbl_Programm_Version->setText(
        QStringLiteral("%1.%2").arg(Public::Versionsnummer).arg(Public::Unterversion));
    if (QWidget *g = findChild<QWidget *>(QStringLiteral("Picture_KD_grafisch_Einstellungen")))
        g->show();
    if (QWidget *s = findChild<QWidget *>(QStringLiteral("Picture_KD_seriell_Einstellungen")))
        s->hide();
    // Under this skin five controls are only hidden. The boxes among them still exist, so they are
    // loaded and saved like the visible ones and their stored values survive a save.
    if (u.branchen_skin && u.branchen_skin() == limora) {
        for (const char *name :
             {"check_rechnung_CSV_EXPORT", "Label_csv_export_vorgabe_festlegen",
              "check_rechnung_CSV_EXPORT_jedes_mal_fragen", "Check_Pfand_Beruecksichtigen_Kasse",
              "Check_Pfand_Beruecksichtigen_Lagerverkauf"}) {
            if (QWidget *w = findChild<QWidget *>(QLatin1String(name)))
                w->hide();
        }
    }
    // Registers this window as the receiver of a logo path chosen in the file dialog. The function
    // holds the window's pointer, so Form_Unload has to remove the entry under the same kind and
    // the same name.
    Public::dateiziel_registrieren(
        Public::Dateidialog::Oeffnen, QStringLiteral("MandantenLogo_Konfig_Druckformulare"),
        {[this](const QString &pfad) { txt_firmenlogo->setText(pfad); }, {}});
    {
        // The snapshot lives only in this block. ladedatei points into it and is set back to
        // nullptr before the block ends; later calls of lesen would otherwise use a destroyed
        // object.
        const ini::Snapshot datei(ini::configPath());
        ladedatei = &datei;
        laden();
        ladedatei = nullptr;
    }
    laedt_ = false;
    stand_geladen_ = stand();
}

// Takes the content of the window as name and value pairs. Two of these are compared to see
// whether something was changed, and geraete_anwenden looks up single boxes in an older one. Check
// boxes go in as their Qt state number, not as the value written to config.ini.
QHash<QString, QString> Konfiguration::stand() const
{
    QHash<QString, QString> werte;
    for (auto it = checks_.begin(); it != checks_.end(); ++it)
        werte.insert(it.key(), QString::number(int(it.value()->checkState())));
    for (auto it = texte_.begin(); it != texte_.end(); ++it)
        werte.insert(it.key(), it.value()->text());
    for (auto it = combos_.begin(); it != combos_.end(); ++it)
        werte.insert(it.key(), it.value()->currentText());
    for (auto it = optionen_.begin(); it != optionen_.end(); ++it)
        werte.insert(it.key(), it.value()->isChecked() ? QStringLiteral("1") : QString());
    // The scanner test box shows what the scanner sent, nothing to store.
    werte.remove(QStringLiteral("txtBarCode"));
    return werte;
}

// Shows a message only when there is an error text, so callers can pass the result on untested.
// The added sentence says that the settings were saved, so it may be called only after the save
// has succeeded.
void Konfiguration::geraetefehler_melden(const QString &geraet, int port, const QString &fehler)
{
    if (fehler.isEmpty())
        return;
    forms::MsgBox(geraete::nicht_geoeffnet_text(geraet, port, fehler)
                      + QStringLiteral(" Die Einstellungen wurden gespeichert."),
                  forms::vbExclamation, QStringLiteral("Konfiguration"));
}

// Runs after a successful save. It compares the boxes of each serial device with the state before
// the save and touches only devices that differ: if just Combo_Scanner_DTR was changed, the
// scanner is opened again while the drawer and the printer are left alone.
void Konfiguration::geraete_anwenden(const QHash<QString, QString> &vorher,
                                     const QString &kundendisplay_fehler)
{
    const konfiguration::Umgebung &u = konfiguration::umgebung();
    for (const Geraet &g : seriell_geraete) {
        bool geaendert = false;
        // The model takes part in the comparison for the display; for the other devices it is
        // nullptr and is skipped.
        for (const char *name : {g.port, g.settings, g.dtr, g.rts, g.modell})
            if (name && vorher.value(QLatin1String(name)) != textwert(QLatin1String(name)))
                geaendert = true;
        if (!geaendert)
            continue;
        // A changed device takes its new settings now, not at the next start.
        const int port = int(text::Val(textwert(QLatin1String(g.port))));
        QString fehler;
        // The display was already set up by speichern, so only the error from there is reported.
        // If none of its boxes changed, the loop has moved on before this point and such an error
        // is not shown.
        if (g.modell)
            fehler = kundendisplay_fehler;
        else if (QLatin1String(g.port) == QLatin1String("txt_ScannerCOMport"))
            fehler = u.scanner_oeffnen ? u.scanner_oeffnen() : QString();
        else if (u.port_pruefen)
            fehler = u.port_pruefen(port, textwert(QLatin1String(g.settings)),
                                    textwert(QLatin1String(g.dtr)), textwert(QLatin1String(g.rts)));
        geraetefehler_melden(QString::fromUtf8(g.name), port, fehler);
    }
}

// Brings the port lists into line with the port boxes, which hold the stored value. A port of "3"
// selects the entry "3"; an empty or unlisted one gives index -1 and clears the selection. The
// port boxes must therefore be loaded before this is called.
void Konfiguration::portlisten_zeigen()
{
    for (const auto &[liste, box] :
         {std::pair {"Combo_directPrinterPort", "txt_directPrinterCOMport"},
          std::pair {"ComboKLPort", "txt_KassenladeCOMport"},
          std::pair {"ComboKDPort", "txt_KundendisplayCOMport"},
          std::pair {"ComboSCANNERPort", "txt_ScannerCOMport"}}) {
        forms::ComboBox *c = combo(QLatin1String(liste));
        c->setCurrentIndex(c->findText(text(QLatin1String(box))->text().trimmed()));
    }
}

// Fills the boxes section by section. Several steps read boxes that earlier steps have set, so the
// blocks cannot be reordered freely; the places where this matters are marked below.
void Konfiguration::laden()
{
    schalter_laden(QStringLiteral("Check_for_updates_deaktiv"), s_programm,
                   QStringLiteral("Check_for_updates_deaktiv"));
    schalter_laden(QStringLiteral("Check_Debug"), s_programm, QStringLiteral("DEBUG"));

    schalter_laden(s_kasse,
                   {"Bestandspflege_Kasse", "Bestandkontrolle_Kasse",
                    "Nachbestellung_Vorschlagen_Kasse", "Check_Pfand_Beruecksichtigen_Kasse"});
    schalter_laden(s_lager,
                   {"Check_Pfand_Beruecksichtigen_Lagerverkauf", "Bestandspflege_Lagerverkauf",
                    "Bestandkontrolle_Lagerverkauf", "Nachbestellung_Vorschlagen_Lagerverkauf"});
    // Comes after the stock boxes of both the till and the warehouse sale, so it works on their
    // stored states and not on those given in the form.
    bestandsoptionen_abgleichen();

    schalter_laden(QStringLiteral("check_rechnung_direktdruck_Kasse"), s_kasse,
                   QStringLiteral("check_rechnung_direktdruck_Kasse"));
    schalter_laden(s_rechnung,
                   {"check_rechnung_direktdruck_Rechnungsverwaltung", "check_rechnung_CSV_EXPORT",
                    "check_rechnung_CSV_EXPORT_jedes_mal_fragen", "check_rechnung_PDF_EXPORT"});
    schalter_laden(QStringLiteral("check_Lieferschein_direktdruck_Lieferscheinverwaltung"),
                   s_lieferschein,
                   QStringLiteral("check_Lieferschein_direktdruck_Lieferscheinverwaltung"));

    schalter_laden(s_kasse, {"Autostart_Kasse", "Bildschirm_Tastatur_Kasse"});
    // The second keyboard box has no key of its own. It takes over the state of the first here,
    // and the save writes only the first.
    check(QStringLiteral("Bildschirm_Tastatur_Kasse_2"))
        ->setCheckState(check(QStringLiteral("Bildschirm_Tastatur_Kasse"))->checkState());
    schalter_laden(QStringLiteral("Auto_Uebernahme_Artikel_Kasse"), s_kasse,
                   QStringLiteral("Auto_Uebernahme_Artikel_Kasse"));

    text_laden(QStringLiteral("txt_Bankprogramm_Programmpfad"), QStringLiteral("Ueberweisung"),
               QStringLiteral("txt_Bankprogramm_Programmpfad"),
               QStringLiteral("C:\\Programme\\StarMoney\\smoney.exe"));
    text_laden(QStringLiteral("txt_cmd_call_externe_Anwendung1"),
               QStringLiteral("Kundenverwaltung"),
               QStringLiteral("txt_cmd_call_externe_Anwendung1"));

    schalter_laden(
        s_programm,
        {"Check_Save_artikelpreis_pro_kunde", "Check_verwende_artikelpreis_pro_kunde_automatisch"});
    // Opening the window already sets this value for the running program from config.ini, not only
    // saving it. The save sets it again in the same text form.
    Hauptfenster::SAVE_ARTIKELPREIS_PRO_KUNDE = QString::number(konfiguration::schalter_wert(
        check(QStringLiteral("Check_Save_artikelpreis_pro_kunde"))->checkState()));

    text_laden(QStringLiteral("nummernkreis_Datum_Trennzeichen"), s_programm,
               QStringLiteral("nummernkreis_Datum_Trennzeichen"));
    schalter_laden(QStringLiteral("check_nummernkreis_Datum_einbeziehen"), s_programm,
                   QStringLiteral("check_nummernkreis_Datum_einbeziehen"));
    // Called once both the separator and the date box are loaded, since both belong to the number
    // being shown.
    belegnummer_anzeige_setzen();

    schalter_laden(s_programm,
                   {"Check_Kundennummer_inFormularen_Drucken",
                    "Check_MwSt_ausblenden_inFormularen_Drucken",
                    "Check_MwST_Summe_auf_Gesamtpreis_berechnen_Lagerverkauf",
                    "Check_MwST_Summe_auf_Gesamtpreis_berechnen_Kasse",
                    "Check_Netto_einzelpreis_anzeigen", "Check_Zeige_Ebay_tools"});

    // The default comes into play only when the box has no selection after the lookup. A list that
    // already has an entry selected keeps it, even if the stored form is not in the list.
    liste_laden(QStringLiteral("Rechnungsverwaltung_Formular"), s_rechnung,
                QStringLiteral("Rechnungsverwaltung_Formular"), QStringLiteral("Rechnung_001"));
    schalter_laden(QStringLiteral("Check_Verkauf_Rechnung_erstellen"), s_lager,
                   QStringLiteral("Check_Verkauf_Rechnung_erstellen"));
    liste_laden(QStringLiteral("Combo_Verkauf_Rechnung_STATUS"), s_lager,
                QStringLiteral("Combo_Verkauf_Rechnung_STATUS"), QStringLiteral("OFFEN"));
    liste_laden(QStringLiteral("Combo_Verkauf_Lieferschein_STATUS"), s_lager,
                QStringLiteral("Combo_Verkauf_Lieferschein_STATUS"), QStringLiteral("OFFEN"));
    // Without automatic invoices the status goes back to OFFEN, whatever was stored. This has to
    // follow the loading of the status box, which would otherwise bring the stored status back;
    // the next save then writes OFFEN.
    if (check(QStringLiteral("Check_Verkauf_Rechnung_erstellen"))->checkState() == Qt::Unchecked) {
        forms::ComboBox *c = combo(QStringLiteral("Combo_Verkauf_Rechnung_STATUS"));
        c->setCurrentIndex(c->findText(QStringLiteral("OFFEN")));
    }
    liste_laden(QStringLiteral("Combo_Verkauf_Rechnung_ZAHLUNG_STATUS"), s_lager,
                QStringLiteral("Combo_Verkauf_Rechnung_ZAHLUNG_STATUS"), QStringLiteral("GEBUCHT"));
    liste_laden(QStringLiteral("Combo_Verkauf_Rechnung_ZAHLUNG_Ziel"), s_lager,
                QStringLiteral("Combo_Verkauf_Rechnung_ZAHLUNG_Ziel"), QStringLiteral("07"));

    schalter_laden(s_programm,
                   {"Check_Suche_Nach_Return_starten", "Check_DATENSATZ_ABFRAGE_LIMIT",
                    "Check_Aktion_Status_protokoll", "Check_Anruferkennung_aktiv", "Check_MA_Log",
                    "Check_MA_Log_selbst_abmelden"});

    // VAT preset: a value other than 0 to 3 selects none. The company's setting, kept in the
    // database for every workstation (config.ini's before it was taken over).
    mwst_geladen_ = Public::mwst_einstellung_lesen();
    const Public::MwStEinstellung &mwst = mwst_geladen_;
    // A stored preset of 5, for example, matches no button, so none is selected here.
    // mwst_gewaehlt starts from the loaded preset and so still returns 5 as long as the user
    // selects nothing.
    for (int i = 0; i < 4; ++i) {
        if (mwst.vorgabe == i)
            option(QStringLiteral("Option_MwSt_Satz_Vorgabe(%1)").arg(i))->setChecked(true);
    }
    if (mwst.vorgabe == 3) {
        // Shown as the number with a decimal point ("7,5" shows "7.5", empty shows "0").
        text(QStringLiteral("MwSt_Satz_1"))->setText(mwst.satz_1);
        text(QStringLiteral("MwSt_Satz_2"))->setText(mwst.satz_2);
    }
    // Country and currency are the company's as well.
    const Public::Landeinstellung land = Public::landeinstellung_lesen();
    text(QStringLiteral("txt_währung_name"))->setText(land.waehrung_name);
    text(QStringLiteral("txt_währung_Kurzname"))->setText(land.waehrung_kurzname);
    combo(QStringLiteral("Combo_Land"))->setEditText(Public::firmenland(land));
    // The defaults are tested on the boxes after the stored values have been shown, so only an
    // empty name or short name is replaced.
    if (text(QStringLiteral("txt_währung_Kurzname"))->text().isEmpty())
        text(QStringLiteral("txt_währung_Kurzname"))->setText(QStringLiteral("€"));
    if (text(QStringLiteral("txt_währung_name"))->text().isEmpty())
        text(QStringLiteral("txt_währung_name"))->setText(QStringLiteral("Euro"));
    // The defaults shown stand for what is stored: saved unchanged, nothing is written.
    land_geladen_ = land_gewaehlt();

    // The key has a space before "(0)", the button's name has none; both spellings are needed as
    // they are. Only the key for button 0 is read, and an absent one counts as 0 and selects
    // button 1.
    if (text::Val(lesen(QStringLiteral("Texteditor"),
                        QStringLiteral("Option_externe_Texte_speichern (0)")))
        == 1)
        option(QStringLiteral("Option_externe_Texte_speichern(0)"))->setChecked(true);
    else
        option(QStringLiteral("Option_externe_Texte_speichern(1)"))->setChecked(true);

    // The key begins with an underscore and differs from the name of the box, so this box cannot
    // be part of a list call.
    schalter_laden(QStringLiteral("Check_Bonuspunkt_pro_Umsatz"), s_programm,
                   QStringLiteral("_Bonuspunkt_pro_Umsatz"));
    text_laden(QStringLiteral("Combo_Bonuspunkt_pro_Umsatz"), s_programm,
               QStringLiteral("Combo_Bonuspunkt_pro_Umsatz"));

    text_laden(s_kasse,
               {"Combo_Kundendisplay_Modell", "txt_KundendisplayCOMport",
                "txt_KundendisplaySETTINGS", "Combo_Kundendisplay_DTR", "Combo_Kundendisplay_RTS",
                "txt_Kundendisplay_Lauftext", "txt_Kundendisplay_lauftext_geschwindigkeit",
                "txt_Kundendisplay_zeilen_gesamt", "txt_Kundendisplay_Zeichen_nebeneinander"});
    // Called directly after the model and port boxes are filled, so that it finds the stored model
    // in the box.
    kundendisplay_modell_Click();

    text_laden(s_kasse,
               {"txt_ScannerCOMport", "txt_ScannerSETTINGS", "Combo_Scanner_DTR",
                "Combo_Scanner_RTS", "txt_Kundendisplay_Zeile1", "txt_KassenladeCOMport",
                "txt_KassenladeSETTINGS", "Combo_Kassenlade_DTR", "Combo_Kassenlade_RTS",
                "txt_KassenladeAnschluss"});
    schalter_laden(QStringLiteral("check_KassenladeStatus"), s_kasse,
                   QStringLiteral("check_KassenladeStatus"));

    kassenbon_vorlagen_auflisten();
    Druckformular->setEditText(lesen(s_kasse, QStringLiteral("Standard_Kassenbon_Druckformular")));

    forms::ComboBox *modell = combo(QStringLiteral("Combo_directPrinter_Drucker_Modell"));
    modell->setEditText(QString());
    modell->setEditText(lesen(s_kasse, QStringLiteral("Combo_directPrinter_Drucker_Modell")));
    // Runs between loading the model and loading the port boxes. As the port boxes are filled
    // afterwards, the stored port settings replace whatever this call may have put there; the
    // other order would let the model's handling have the last word.
    druckermodell_Click();
    text_laden(s_kasse,
               {"txt_directPrinterCOMport", "txt_directPrinterSETTINGS", "Combo_directPrinter_DTR",
                "Combo_directPrinter_RTS"});

    // The printer's port is the last of the four to be loaded, so this is the earliest point at
    // which the lists can be matched.
    portlisten_zeigen();

    text_laden(QStringLiteral("Combo_KL_ANSCHLUSS_ART"), s_kasse,
               QStringLiteral("Combo_KL_ANSCHLUSS_ART"), QStringLiteral("Bitte auswählen"));
    // The separate yes/no key outranks the stored connection type: with a 1 there the box shows
    // the printer connection even if Combo_KL_ANSCHLUSS_ART holds another text. The save writes
    // both from the box, so they agree afterwards.
    if (text::Val(lesen(s_kasse, QStringLiteral("Check_KL_ist_direkt_amDrucker"))) == 1)
        combo(QStringLiteral("Combo_KL_ANSCHLUSS_ART"))
            ->setEditText(QStringLiteral("direkt am Kassendrucker"));

    schalter_laden(QStringLiteral("Check_taskkill"), QStringLiteral("Einstellungen"),
                   QStringLiteral("Check_taskkill"));
    // Only the number 1 ticks this box.
    check(QStringLiteral("ZBON_LOKAL_SPEICHERN"))
        ->setChecked(text::Val(lesen(s_programm, QStringLiteral("ZBON_LOKAL_SPEICHERN"))) == 1);
    schalter_laden(QStringLiteral("Hauptmenu_Start"), QStringLiteral("Hauptmenu"),
                   QStringLiteral("Hauptmenu_Start"));

    schnellwahltasten_beschriften();

    schalter_laden(s_lager,
                   {"Neue_Artikel_nicht_Automatisch_speichern_Lagerverkauf",
                    "Versandkosten_vorschlagen_Lagerverkauf"});
    schalter_laden(QStringLiteral("Versandkosten_vorschlagen_Kasse"), s_kasse,
                   QStringLiteral("Versandkosten_vorschlagen_Kasse"));
    schalter_laden(QStringLiteral("Versandkosten_auto_uebernahme_Lagerverkauf"), s_lager,
                   QStringLiteral("Versandkosten_auto_uebernahme_Lagerverkauf"));
    schalter_laden(QStringLiteral("Versandkosten_auto_uebernahme_Kasse"), s_kasse,
                   QStringLiteral("Versandkosten_auto_uebernahme_Kasse"));

    const QString gewicht = QStringLiteral("Versandkosten_vorschlagen_nach_Gewicht");
    if (text::Val(lesen(s_programm, gewicht)) == 1)
        option(gewicht)->setChecked(true);
    // These two are read after the weight option, and the switched-off option after them. Should
    // the file hold a 1 for more than one kind, the later ones are ticked later, so in a group
    // where only one button can be on, the last one stays.
    for (const char *art : {"Versandkosten_vorschlagen_nach_Menge",
                            "Versandkosten_vorschlagen_pro_Rechnung_einmalig"})
        if (text::Val(lesen(s_programm, QLatin1String(art))) == 1)
            option(QLatin1String(art))->setChecked(true);
    for (const Versandfeld &f : versandfelder())
        text(f.name)->setText(versandwert_anzeigen(lesen(s_programm, f.name)));
    const QString ohne = QStringLiteral("Versandkosten_vorschlagen_deaktiviert");
    if (text::Val(lesen(s_programm, ohne)) == 1)
        option(ohne)->setChecked(true);
    // Makes sure that a kind is selected. With none of the four keys at 1, as in an empty
    // config.ini, gewaehlt stays false and the shipping suggestion is shown as switched off.
    bool gewaehlt = false;
    for (QRadioButton *o :
         {option(gewicht), option(QStringLiteral("Versandkosten_vorschlagen_nach_Menge")),
          option(QStringLiteral("Versandkosten_vorschlagen_pro_Rechnung_einmalig")), option(ohne)})
        gewaehlt = gewaehlt || o->isChecked();
    if (!gewaehlt)
        option(ohne)->setChecked(true);

    text_laden(s_programm, {"Bild1_weite", "Bild1_hoehe"});
    text_laden(QStringLiteral("Combo_Firmenlogo_Ausrichtung"), s_programm,
               QStringLiteral("Combo_Firmenlogo_Ausrichtung"), QStringLiteral("rechts"));
    // Needs the alignment and the logo's size in their boxes, so it follows both.
    logo_ausrichten();

    const QString protokoll = lesen(s_programm, QStringLiteral("Check_Bestandsprotokoll"));
    // Two boxes show the one key. The save writes only box (0), so box (1) must be kept equal to
    // it while the window is open.
    schalter_laden(QStringLiteral("Check_Bestandsprotokoll(0)"), s_programm,
                   QStringLiteral("Check_Bestandsprotokoll"));
    schalter_laden(QStringLiteral("Check_Bestandsprotokoll(1)"), s_programm,
                   QStringLiteral("Check_Bestandsprotokoll"));
    schalter_laden(
        s_programm,
        {"Check_VPE_Preise_bei_Menge_uebernehmen", "Check_VPE_Preise_bei_Menge_pruefen"});
    Q_UNUSED(protokoll);

    schriftliste_zeigen(lesen(s_programm, QStringLiteral("BARCODE_FONT")));
    text_laden(QStringLiteral("CmbFontSize"), s_programm, QStringLiteral("BARCODE_FONT_SIZE"));
    // The box is named with "Prefix", the key with "Präfix". The save uses the same pair.
    text_laden(QStringLiteral("BarCode_Prefix"), s_programm, QStringLiteral("BarCode_Präfix"));

    Public::druckerliste_laden(Combo_Drucker_Auswahl);
    const int lieferschein = Combo_Datareport_Name->findText(QStringLiteral("Lieferschein_001"));
    // Setting a combo box to the index it already has sends no change signal, so the form would
    // not be shown. In that case the change is carried out by a direct call.
    if (Combo_Datareport_Name->currentIndex() == lieferschein)
        druckformular_wechseln();
    else
        Combo_Datareport_Name->setCurrentIndex(lieferschein);
    // Clears the name of the marked form that the selection above may have set, so after loading
    // no form counts as marked.
    akt_Druckformular_.clear();

    // The version comes from the database, not from config.ini, and is kept in the shared
    // DB_Version, which the label then shows.
    Datenbank_Update::DB_Version =
        int(text::Val(Public::Datenbank_Abfrage(QStringLiteral("Select DB_Version from "
                                                               "Datenbank_Version "))));
    Label_db_version->setText(QString::number(Datenbank_Update::DB_Version));
}

// Checks the input, then gathers the config.ini values in b and the values for the running program
// in w. It returns false before anything has been put into either, so the caller can simply drop
// them. It does not write the file, but it may open a form window and fill in an empty barcode
// prefix.
bool Konfiguration::speichern_vorbereiten(ini::Batch &b, konfiguration::Hauptfensterwerte &w)
{
    // Rates that are no number from 0 to 100 would make documents VAT-free or wrong.
    const bool eigene_saetze = option(QStringLiteral("Option_MwSt_Satz_Vorgabe(3)"))->isChecked();
    // The two rate boxes are checked only when the own rates are selected. With another preset
    // they are not used, and a leftover text there must not block the save.
    if (eigene_saetze) {
        eingabe::Eingabepruefung pruefung(QStringLiteral("Konfiguration"));
        pruefung
            .zahlenfeld(text(QStringLiteral("MwSt_Satz_1")), QStringLiteral("MwSt. Satz 1"), 0, 100)
            .zahlenfeld(text(QStringLiteral("MwSt_Satz_2")), QStringLiteral("MwSt. Satz 2"), 0,
                        100);
        if (!pruefung.ok()) {
            SSTab1->setCurrentIndex(0);
            return false;
        }
    }

    // Shipping weights and amounts: each a number (an empty box is none), stored in one form.
    {
        eingabe::Eingabepruefung pruefung(QStringLiteral("Konfiguration"));
        // Boxes holding nothing or only spaces are left out, since "not given" is allowed. Any
        // other text must be a number from 0 to versand_hoechstwert: "4,9" passes, "100001" stops
        // the save.
        for (const Versandfeld &f : versandfelder())
            if (!text(f.name)->text().trimmed().isEmpty())
                pruefung.zahlenfeld(text(f.name), f.bezeichnung, 0, versand_hoechstwert);
        if (!pruefung.ok()) {
            SSTab1->setCurrentIndex(0);
            return false;
        }
    }

    // 1. The layout of the marked print form (the two window entries open their windows). The
    // preview keeps the marked form's edits while one of them is shown, so they are kept too.
    const QString gezeigt = Combo_Datareport_Name->currentText();
    // The receipt entry calls one hook, the other window entry the second. These entries stand for
    // windows of their own, and an unset hook just opens nothing.
    if (druckform::ist_fenstereintrag(gezeigt)) {
        const konfiguration::Umgebung &u = konfiguration::umgebung();
        const auto &zeigen =
            gezeigt == druckform::quittung ? u.quittung_zeigen : u.kassenbon_editor_zeigen;
        if (zeigen)
            zeigen();
    }
    // Comes after both checks, so a refused save does not note a half-finished layout.
    layout_vormerken(b);

    // 2.
    schalter_schreiben(b, QStringLiteral("Check_for_updates_deaktiv"), s_programm,
                       QStringLiteral("Check_for_updates_deaktiv"));
    schalter_schreiben(b, QStringLiteral("Check_Debug"), s_programm, QStringLiteral("DEBUG"));
    w.DEBUG_Modus = check(QStringLiteral("Check_Debug"))->checkState() == Qt::Checked;
    // 3.
    schalter_schreiben(b, s_kasse,
                       {"Bestandspflege_Kasse", "Bestandkontrolle_Kasse",
                        "Nachbestellung_Vorschlagen_Kasse", "Check_Pfand_Beruecksichtigen_Kasse"});
    schalter_schreiben(b, QStringLiteral("Check_Pfand_Beruecksichtigen_Lagerverkauf"), s_lager,
                       QStringLiteral("Check_Pfand_Beruecksichtigen_Lagerverkauf"));
    schalter_schreiben(
        b, s_kasse,
        {"Autostart_Kasse", "Auto_Uebernahme_Artikel_Kasse", "check_rechnung_direktdruck_Kasse"});
    schalter_schreiben(b, s_rechnung,
                       {"check_rechnung_direktdruck_Rechnungsverwaltung",
                        "check_rechnung_CSV_EXPORT", "check_rechnung_CSV_EXPORT_jedes_mal_fragen",
                        "check_rechnung_PDF_EXPORT"});
    schalter_schreiben(b, QStringLiteral("check_Lieferschein_direktdruck_Lieferscheinverwaltung"),
                       s_lieferschein,
                       QStringLiteral("check_Lieferschein_direktdruck_Lieferscheinverwaltung"));
    schalter_schreiben(b, s_lager,
                       {"Bestandspflege_Lagerverkauf", "Bestandkontrolle_Lagerverkauf",
                        "Nachbestellung_Vorschlagen_Lagerverkauf"});
    // 4.
    text_schreiben(b, QStringLiteral("txt_Bankprogramm_Programmpfad"),
                   QStringLiteral("Ueberweisung"), QStringLiteral("txt_Bankprogramm_Programmpfad"));
    text_schreiben(b, QStringLiteral("Rechnungsverwaltung_Formular"), s_rechnung,
                   QStringLiteral("Rechnungsverwaltung_Formular"));
    schalter_schreiben(b, QStringLiteral("Check_Verkauf_Rechnung_erstellen"), s_lager,
                       QStringLiteral("Check_Verkauf_Rechnung_erstellen"));
    text_schreiben(b, s_lager,
                   {"Combo_Verkauf_Rechnung_STATUS", "Combo_Verkauf_Lieferschein_STATUS",
                    "Combo_Verkauf_Rechnung_ZAHLUNG_STATUS",
                    "Combo_Verkauf_Rechnung_ZAHLUNG_Ziel"});
    text_schreiben(b, QStringLiteral("txt_cmd_call_externe_Anwendung1"),
                   QStringLiteral("Kundenverwaltung"),
                   QStringLiteral("txt_cmd_call_externe_Anwendung1"));
    // 5.
    schalter_schreiben(b, QStringLiteral("Check_Suche_Nach_Return_starten"), s_programm,
                       QStringLiteral("Check_Suche_Nach_Return_starten"));
    // The running program gets the same number that goes into the file, so the setting works at
    // once and not only after the next start.
    w.SUCHE_NACH_RETURN_STARTEN = konfiguration::schalter_wert(
        check(QStringLiteral("Check_Suche_Nach_Return_starten"))->checkState());
    // 6.
    schalter_schreiben(b, QStringLiteral("Check_DATENSATZ_ABFRAGE_LIMIT"), s_programm,
                       QStringLiteral("Check_DATENSATZ_ABFRAGE_LIMIT"));
    // The clause depends on the database: " LIMIT 100 " when DB_Anbindung is "SQL", otherwise "
    // TOP 100 ". They are kept in separate fields because they stand at different places in a
    // query. Switching the limit off empties both.
    if (check(QStringLiteral("Check_DATENSATZ_ABFRAGE_LIMIT"))->checkState() == Qt::Checked) {
        if (Public::DB_Anbindung == QLatin1String("SQL"))
            w.DATENSATZ_LIMIT_BEGRENZUNG_SQL = QStringLiteral(" LIMIT 100 ");
        else
            w.DATENSATZ_LIMIT_BEGRENZUNG = QStringLiteral(" TOP 100 ");
    } else {
        w.DATENSATZ_LIMIT_BEGRENZUNG = QString();
        w.DATENSATZ_LIMIT_BEGRENZUNG_SQL = QString();
    }
    // 7.
    schalter_schreiben(b, s_programm,
                       {"Check_Aktion_Status_protokoll", "Check_Anruferkennung_aktiv",
                        "Check_MA_Log", "Check_MA_Log_selbst_abmelden"});
    // 8.
    text_schreiben(b, QStringLiteral("nummernkreis_Datum_Trennzeichen"), s_programm,
                   QStringLiteral("nummernkreis_Datum_Trennzeichen"));
    w.Trennzeichen_Re_Form_Datum = textwert(QStringLiteral("nummernkreis_Datum_Trennzeichen"));
    schalter_schreiben(
        b, s_programm,
        {"check_nummernkreis_Datum_einbeziehen", "Check_Kundennummer_inFormularen_Drucken",
         "Check_MwSt_ausblenden_inFormularen_Drucken", "Check_Netto_einzelpreis_anzeigen"});
    // 9.
    schalter_schreiben(b, s_programm,
                       {"Check_MwST_Summe_auf_Gesamtpreis_berechnen_Kasse",
                        "Check_MwST_Summe_auf_Gesamtpreis_berechnen_Lagerverkauf"});
    // 10.
    schalter_schreiben(b, QStringLiteral("Check_Zeige_Ebay_tools"), s_programm,
                       QStringLiteral("Check_Zeige_Ebay_tools"));
    // Taken from the batch and not from the box, so the key has to be set first. Any number but 0
    // turns the menu on, which includes a third state stored as a number other than 0.
    w.Mnu_Ebay_Tools =
        text::Val(b.value(s_programm, QStringLiteral("Check_Zeige_Ebay_tools"))) != 0;
    // 11. The VAT setting is the company's, kept in the database (cmd_SPEICHERN_Click).
    // 12. Country and currency are the company's, kept in the database (cmd_SPEICHERN_Click).
    // 14.
    const bool extern0 = option(QStringLiteral("Option_externe_Texte_speichern(0)"))->isChecked();
    // Both keys are written as opposites of button 0, so exactly one of them is 1. The load looks
    // only at the first.
    b.set(QStringLiteral("Texteditor"), QStringLiteral("Option_externe_Texte_speichern (0)"),
          eins_null(extern0));
    b.set(QStringLiteral("Texteditor"), QStringLiteral("Option_externe_Texte_speichern (1)"),
          eins_null(!extern0));
    // 15.
    schalter_schreiben(b, QStringLiteral("Check_Bonuspunkt_pro_Umsatz"), s_programm,
                       QStringLiteral("_Bonuspunkt_pro_Umsatz"));
    text_schreiben(b, QStringLiteral("Combo_Bonuspunkt_pro_Umsatz"), s_programm,
                   QStringLiteral("Combo_Bonuspunkt_pro_Umsatz"));
    // 16. The customer display's keys; it is set up again after the file is written.
    kundendisplay_vormerken(b);
    // 17.
    text_schreiben(b, QStringLiteral("txt_ScannerCOMport"), s_kasse,
                   QStringLiteral("txt_ScannerCOMport"));
    w.SCANNER_Port = text::Val(textwert(QStringLiteral("txt_ScannerCOMport")));
    text_schreiben(b, s_kasse, {"txt_ScannerSETTINGS", "Combo_Scanner_DTR", "Combo_Scanner_RTS"});
    // 18.
    text_schreiben(b, QStringLiteral("txt_KassenladeCOMport"), s_kasse,
                   QStringLiteral("txt_KassenladeCOMport"));
    w.Kassenlade_Port = text::Val(textwert(QStringLiteral("txt_KassenladeCOMport")));
    text_schreiben(b, s_kasse,
                   {"txt_KassenladeSETTINGS", "Combo_Kassenlade_DTR", "Combo_Kassenlade_RTS",
                    "txt_KassenladeAnschluss"});
    // 19.
    b.set(s_kasse, QStringLiteral("Standard_Kassenbon_Druckformular"),
          Druckformular->currentText());
    // 20.
    text_schreiben(b, QStringLiteral("Combo_directPrinter_Drucker_Modell"), s_kasse,
                   QStringLiteral("Combo_directPrinter_Drucker_Modell"));
    w.directPrinter_Modell = textwert(QStringLiteral("Combo_directPrinter_Drucker_Modell"));
    text_schreiben(b, QStringLiteral("txt_directPrinterCOMport"), s_kasse,
                   QStringLiteral("txt_directPrinterCOMport"));
    // Unlike the scanner and drawer ports, this one must be a whole number. If text::CInt gives no
    // result the port becomes 0, while the text as typed still goes into the file.
    w.directPrinter_Port =
        text::CInt(text::Val(textwert(QStringLiteral("txt_directPrinterCOMport")))).value_or(0);
    text_schreiben(
        b, s_kasse,
        {"txt_directPrinterSETTINGS", "Combo_directPrinter_DTR", "Combo_directPrinter_RTS"});
    // 21.
    const QString anschlussart = textwert(QStringLiteral("Combo_KL_ANSCHLUSS_ART"));
    // Compares with the exact text that the load puts into the box. If the wording is changed in
    // one place only, the drawer at the printer is no longer recognised.
    b.set(s_kasse, QStringLiteral("Check_KL_ist_direkt_amDrucker"),
          eins_null(anschlussart == QLatin1String("direkt am Kassendrucker")));
    b.set(s_kasse, QStringLiteral("Combo_KL_ANSCHLUSS_ART"), anschlussart);
    w.KassenladeAnschluss = textwert(QStringLiteral("txt_KassenladeAnschluss"));
    schalter_schreiben(b, QStringLiteral("check_KassenladeStatus"), s_kasse,
                       QStringLiteral("check_KassenladeStatus"));
    // Read back from the batch, where the drawer's settings were noted a few steps above; moving
    // this line before them would lose the new value.
    w.KL_Settings = b.value(s_kasse, QStringLiteral("txt_KassenladeSETTINGS"));
    w.KL_DTR = textwert(QStringLiteral("Combo_Kassenlade_DTR"));
    w.KL_RTS = textwert(QStringLiteral("Combo_Kassenlade_RTS"));
    // 22.
    schalter_schreiben(b, QStringLiteral("Bildschirm_Tastatur_Kasse"), s_kasse,
                       QStringLiteral("Bildschirm_Tastatur_Kasse"));
    // 23.
    schalter_schreiben(b, QStringLiteral("Check_verwende_artikelpreis_pro_kunde_automatisch"),
                       s_programm,
                       QStringLiteral("Check_verwende_artikelpreis_pro_kunde_automatisch"));
    w.VERWENDE_ARTIKELPREIS_PRO_KUNDE_automatisch = konfiguration::schalter_wert(
        check(QStringLiteral("Check_verwende_artikelpreis_pro_kunde_automatisch"))->checkState());
    schalter_schreiben(b, QStringLiteral("Check_Save_artikelpreis_pro_kunde"), s_programm,
                       QStringLiteral("Check_Save_artikelpreis_pro_kunde"));
    w.SAVE_ARTIKELPREIS_PRO_KUNDE = konfiguration::schalter_wert(
        check(QStringLiteral("Check_Save_artikelpreis_pro_kunde"))->checkState());
    // 24.
    schalter_schreiben(b, QStringLiteral("Hauptmenu_Start"), QStringLiteral("Hauptmenu"),
                       QStringLiteral("Hauptmenu_Start"));
    schalter_schreiben(b, QStringLiteral("Check_taskkill"), QStringLiteral("Einstellungen"),
                       QStringLiteral("Check_taskkill"));
    schalter_schreiben(b, QStringLiteral("ZBON_LOKAL_SPEICHERN"), s_programm,
                       QStringLiteral("ZBON_LOKAL_SPEICHERN"));
    // 25.
    schalter_schreiben(b, s_lager,
                       {"Neue_Artikel_nicht_Automatisch_speichern_Lagerverkauf",
                        "Versandkosten_vorschlagen_Lagerverkauf"});
    schalter_schreiben(b, QStringLiteral("Versandkosten_vorschlagen_Kasse"), s_kasse,
                       QStringLiteral("Versandkosten_vorschlagen_Kasse"));
    schalter_schreiben(b, QStringLiteral("Versandkosten_auto_uebernahme_Lagerverkauf"), s_lager,
                       QStringLiteral("Versandkosten_auto_uebernahme_Lagerverkauf"));
    schalter_schreiben(b, QStringLiteral("Versandkosten_auto_uebernahme_Kasse"), s_kasse,
                       QStringLiteral("Versandkosten_auto_uebernahme_Kasse"));
    // 26.
    const QString gewicht = QStringLiteral("Versandkosten_vorschlagen_nach_Gewicht");
    b.set(s_programm, gewicht, eins_null(option(gewicht)->isChecked()));
    // The shipping values in their stored form: "." and as few decimals as needed ("4.9"); an
    // empty box stays empty. The save checked them first.
    const auto versand_schreiben = [this, &b](const QString &name) {
        const auto wert = eingabe::zahl_lesen(text(name)->text());
        b.set(s_programm, name, wert ? posten::Dezimal::aus_currency(*wert).text() : QString());
    };
    // Writes the nine weight boxes; the two flat amounts follow with their options below. Together
    // these are the 11 names of versandfelder.
    for (const char *band : {"_A_von", "_A_bis", "_A_Kosten", "_B_von", "_B_bis", "_B_Kosten",
                             "_C_von", "_C_bis", "_C_Kosten"})
        versand_schreiben(gewicht + QLatin1String(band));
    text_schreiben(b, s_programm, {"Bild1_weite", "Bild1_hoehe"});
    // 27. The till page's box mirrors this one.
    schalter_schreiben(b, QStringLiteral("Check_Bestandsprotokoll(0)"), s_programm,
                       QStringLiteral("Check_Bestandsprotokoll"));
    w.Bestandsprotokoll_Pflege_Deaktivieren = konfiguration::schalter_wert(
        check(QStringLiteral("Check_Bestandsprotokoll(0)"))->checkState());
    // 28.
    const QString menge = QStringLiteral("Versandkosten_vorschlagen_nach_Menge");
    b.set(s_programm, menge, eins_null(option(menge)->isChecked()));
    versand_schreiben(menge + QStringLiteral("_kosten"));
    const QString einmal = QStringLiteral("Versandkosten_vorschlagen_pro_Rechnung_einmalig");
    b.set(s_programm, einmal, eins_null(option(einmal)->isChecked()));
    versand_schreiben(einmal + QStringLiteral("_Kosten"));
    const QString ohne = QStringLiteral("Versandkosten_vorschlagen_deaktiviert");
    b.set(s_programm, ohne, eins_null(option(ohne)->isChecked()));
    schalter_schreiben(
        b, s_programm,
        {"Check_VPE_Preise_bei_Menge_pruefen", "Check_VPE_Preise_bei_Menge_uebernehmen"});
    // 29.
    text_schreiben(b, QStringLiteral("CmbFontName"), s_programm, QStringLiteral("BARCODE_FONT"));
    text_schreiben(b, QStringLiteral("CmbFontSize"), s_programm,
                   QStringLiteral("BARCODE_FONT_SIZE"));
    // The asterisk is put into the box itself, before the box is read. File, running program and
    // the state recorded after the save therefore all hold the same prefix.
    if (text(QStringLiteral("BarCode_Prefix"))->text().isEmpty())
        text(QStringLiteral("BarCode_Prefix"))->setText(QStringLiteral("*"));
    text_schreiben(b, QStringLiteral("BarCode_Prefix"), s_programm,
                   QStringLiteral("BarCode_Präfix"));
    w.Barcode_Font = textwert(QStringLiteral("CmbFontName"));
    w.Barcode_Font_Size = textwert(QStringLiteral("CmbFontSize"));
    w.BarCode_Praefix = textwert(QStringLiteral("BarCode_Prefix"));
    return true;
}

// Reads country, currency name and short name in the order of the fields of Landeinstellung. The
// load uses it as well to record the starting state, so a later comparison sets box text against
// box text and finds only real edits.
Public::Landeinstellung Konfiguration::land_gewaehlt() const
{
    return {textwert(QStringLiteral("Combo_Land")), textwert(QStringLiteral("txt_währung_name")),
            textwert(QStringLiteral("txt_währung_Kurzname"))};
}

// Builds the VAT setting from the buttons, and from the rate boxes only if the own rates are
// chosen. Loaded values are the starting point so that a preset without a button is kept.
Public::MwStEinstellung Konfiguration::mwst_gewaehlt() const
{
    Public::MwStEinstellung mwst;
    mwst.vorgabe = mwst_geladen_.vorgabe;
    for (int i = 0; i < 4; ++i) {
        if (option(QStringLiteral("Option_MwSt_Satz_Vorgabe(%1)").arg(i))->isChecked())
            mwst.vorgabe = i;
    }
    if (mwst.vorgabe == 3) {
        // Checked before the save: numbers from 0 to 100, stored with ".".
        const auto satz = [this](const char *name) {
            // The fallback to an empty Currency only fills the gap for unreadable text. In a save
            // the rates have passed the range check beforehand.
            return eingabe::zahl_lesen(text(QLatin1String(name))->text())
                .value_or(text::Currency())
                .toText();
        };
        mwst.satz_1 = satz("MwSt_Satz_1");
        mwst.satz_2 = satz("MwSt_Satz_2");
    }
    return mwst;
}

// The window closes only after a complete save; after a refusal or an error it stays open with the
// input.
void Konfiguration::cmd_SPEICHERN_Click()
{
    if (speichern())
        Unload();
}

// Saves in fixed stages: check and gather, write the company's settings in an open transaction,
// write config.ini, commit the database, and only then change the running program and the devices.
// It returns true only when the last stage is reached, and the callers close the window on that
// basis.
bool Konfiguration::speichern()
{
    ini::Batch batch(ini::configPath());
    konfiguration::Hauptfensterwerte werte;
    if (!speichern_vorbereiten(batch, werte))
        return false;
    // The VAT setting, country and currency are the company's, for every workstation. They are
    // written in a transaction that is committed only once config.ini is written, so either both
    // take the save or neither: a database that refuses them, or a file that cannot be written,
    // leaves everything as it was. Unchanged, they are not written again.
    const Public::MwStEinstellung mwst = mwst_gewaehlt();
    // Each group is compared on its own with what was loaded. If neither differs, no right is
    // asked for, no transaction is opened and only config.ini is written.
    const bool mwst_neu = mwst != mwst_geladen_;
    const Public::Landeinstellung land = land_gewaehlt();
    const bool land_neu = land != land_geladen_;
    // Goes to the first page before the message. It does not roll back; the callers do that first.
    const auto firma_fehler = [this](const QString &meldung) {
        SSTab1->setCurrentIndex(0);
        forms::MsgBox(meldung, forms::vbCritical, QStringLiteral("Konfiguration"));
    };
    // Stays null when the company's settings are unchanged, and the later steps test for that. On
    // the error paths reset ends it without a commit.
    std::unique_ptr<ado::Transaktion> firma_transaktion;
    // They need the settings right (asked before the transaction opens) and leave an audit line.
    if ((mwst_neu || land_neu) && !pws_pruefen::einstellungsrecht_pruefen()) {
        SSTab1->setCurrentIndex(0);
        return false;
    }
    if (mwst_neu || land_neu) {
        try {
            firma_transaktion = Public::transaktion_beginnen();
        } catch (const ado::Error &e) {
            Public::fehler_protokollieren(e.number, e.description, QStringLiteral("Konfiguration"));
        }
        // The conditions are tested from top to bottom and stop at the first failure, so nothing
        // is written without a transaction and no audit line is made for a failed save. With only
        // the country changed, the VAT step is passed over, the country is stored and then the
        // audit line is written.
        const QString fehler = !firma_transaktion                   ? Public::mwst_speicherfehler
            : mwst_neu && !Public::mwst_einstellung_speichern(mwst) ? Public::mwst_speicherfehler
            : land_neu && !Public::landeinstellung_speichern(land)  ? Public::land_speicherfehler
            : !eingriff::protokollieren(
                  people::einstellungsaenderung(mwst_geladen_, mwst, land_geladen_, land),
                  people::einstellungsaenderungen(mwst_geladen_, mwst, land_geladen_, land))
            ? eingriff::nicht_protokolliert_text()
            : QString();
        if (!fehler.isEmpty()) {
            // Ended before the message box, because that waits for the user and the transaction
            // would otherwise stay open in the meantime.
            firma_transaktion.reset();
            firma_fehler(fehler);
            return false;
        }
    }
    // What the file held, to put back when the database then does not commit.
    QByteArray datei_vorher;
    {
        // Must be read before the batch is committed, since afterwards the file holds the new
        // values. Opened without text conversion, so the bytes can be put back exactly as they
        // were.
        QFile f(ini::configPath());
        if (f.open(QIODevice::ReadOnly))
            datei_vorher = f.readAll();
    }
    // The file is written while the database transaction is still open. That way round a failure
    // here can still be undone in the database.
    if (!batch.commit()) {
        firma_transaktion.reset(); // rolls the company's settings back
        // Window and values stay as they are; nothing reaches the main window.
        forms::MsgBox(konfiguration::speicherfehler + QLatin1Char('\r') + batch.error(),
                      forms::vbCritical, QStringLiteral("Konfiguration"));
        return false;
    }
    if (firma_transaktion) {
        try {
            firma_transaktion->Commit();
        } catch (const ado::Error &e) {
            Public::fehler_protokollieren(e.number, e.description, QStringLiteral("Konfiguration"));
            firma_transaktion.reset();
            // The database did not commit, so the earlier content replaces the new file. A short
            // write counts as a failure too, and it goes to the log, while the user gets the
            // database message below.
            QFile f(ini::configPath());
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
                || f.write(datei_vorher) != datei_vorher.size())
                Public::fehler_protokollieren(
                    0, QStringLiteral("config.ini nicht zurückgeschrieben: ") + f.errorString(),
                    QStringLiteral("Konfiguration"));
            // There is one commit for both groups, so the message names just one: VAT if it was
            // changed, otherwise the country.
            firma_fehler(mwst_neu ? Public::mwst_speicherfehler : Public::land_speicherfehler);
            return false;
        }
        // Only after the commit do the new settings become the basis for comparison. Had they been
        // taken over earlier, a second attempt after an error would see no change and would not
        // write them.
        firma_transaktion.reset();
        mwst_geladen_ = mwst;
        land_geladen_ = land;
    }
    // From here on nothing can refuse the save any more. The running program takes over the values
    // only now, so an aborted save leaves it working with the old ones.
    Public::DEBUG_Modus = werte.DEBUG_Modus;
    Hauptfenster::SAVE_ARTIKELPREIS_PRO_KUNDE =
        QString::number(int(werte.SAVE_ARTIKELPREIS_PRO_KUNDE));
    Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren =
        werte.Bestandsprotokoll_Pflege_Deaktivieren;
    // Comes after config.ini has been written and before the display and the main window are set
    // up.
    Public::programmeinstellungen_laden();
    const konfiguration::Umgebung &u = konfiguration::umgebung();
    // Runs on each successful save, even when no display box was changed. The error text is kept
    // and handed on, and geraete_anwenden decides whether to show it.
    const QString kundendisplay_fehler = u.kundendisplay_init ? u.kundendisplay_init() : QString();
    if (u.hauptfenster_setzen)
        u.hauptfenster_setzen(werte);
    // Makes the present state the new starting state and keeps the old one for the device
    // comparison. If the window is closed after this, it counts as unchanged.
    const QHash<QString, QString> vorher = std::exchange(stand_geladen_, stand());
    geraete_anwenden(vorher, kundendisplay_fehler);
    return true;
}

// Closes without saving. The question in Form_QueryUnload is tied to two other ways of closing.
void Konfiguration::cmd_bearbeiten_ABBRUCH_Click()
{
    Unload();
}

// Decides whether the window may close. Leaving cancel untouched lets it close; setting it to true
// keeps it open.
void Konfiguration::Form_QueryUnload(bool &cancel, forms::UnloadMode modus)
{
    // Closing the window, or ending the program from the main window, keeps nothing silently;
    // the cancel button discards on purpose.
    const bool fragen = modus == forms::vbFormControlMenu || modus == forms::vbFormMDIForm;
    // Compares the full content of the window, so a value changed and then changed back brings up
    // no question.
    if (!fragen || stand() == stand_geladen_)
        return;
    // Yes closes only if the save succeeded, so input that was refused is not lost. No closes and
    // drops the changes. Cancel keeps the window open with nothing saved.
    const int antwort =
        forms::MsgBox(QStringLiteral("Sollen die Änderungen gespeichert werden?"),
                      forms::vbYesNoCancel | forms::vbQuestion, QStringLiteral("Konfiguration"));
    if (antwort == forms::vbCancel)
        cancel = true;
    else if (antwort == forms::vbYes && !speichern())
        cancel = true;
}

void Konfiguration::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    // Clears the marked form's name, so that no form counts as marked once the window is gone.
    akt_Druckformular_.clear();
    // Has to match the registration in Form_Load in kind and name. If the entry stayed, a path
    // chosen later would be handed to a window that is already closed.
    Public::dateiziel_entfernen(Public::Dateidialog::Oeffnen,
                                QStringLiteral("MandantenLogo_Konfig_Druckformulare"));
    Textvariablen_Auswahl::schliessen_fuer(this);
}
