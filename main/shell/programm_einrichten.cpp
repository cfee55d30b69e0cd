/*
 * Joins the program's areas at start: registers the windows under their names and fills the hook
 * structures through which one area opens or asks another without knowing its window.
 * programm_einrichten runs the steps in order; registration comes before the wiring, because some
 * hooks are set only when their window is registered. Several structures are filled in more than
 * one step: they are fetched, extended and stored again, so that hooks set earlier survive. The
 * hooks themselves run later, when a window needs them, and look for the main window at that
 * moment; without one they do nothing or return an empty value.
 */
#include "main/shell/programm_einrichten.h"

#include "main/admin/Datenbank.h"
#include "main/admin/Datenbank_convert_mdb_to_SQL.h"
#include "main/admin/Datenbereinigung.h"
#include "main/admin/Datenquellen_Wahl.h"
#include "main/admin/Datensicherung.h"
#include "main/admin/datenbank_anlegen.h"
#include "main/admin/datenbank_explorer.h"
#include "main/articles/Angebotspreise_uebersicht.h"
#include "main/articles/Artikel_Massendaten.h"
#include "main/articles/Artikelsuche.h"
#include "main/articles/Artikelverwaltung.h"
#include "main/articles/Artikelverwaltung_Bestaende_buchen.h"
#include "main/articles/artikelsuche_uebernahme.h"
#include "main/articles/artikelverweise.h"
#include "main/articles/eigene_Ansicht_Editor.h"
#include "main/articles/fensterbau.h"
#include "main/articles/lagerbestand.h"
#include "main/bank/Ueberweisung.h"
#include "main/closing/Journal.h"
#include "main/closing/Kassenbuch.h"
#include "main/closing/Rechnungsabschluss.h"
#include "main/closing/zbon_altbestand.h"
#include "main/contacts/kontakte_umgebung.h"
#include "main/contacts/waehlhilfe.h"
#include "main/core/drucker.h"
#include "main/core/email.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/hinweis_fenster.h"
#include "main/core/programmwerte.h"
#include "main/core/spaltentitel.h"
#include "main/customers/Kundensuche.h"
#include "main/customers/Kundenverwaltung.h"
#include "main/customers/kommunikation.h"
#include "main/customers/kontaktbereiche.h"
#include "main/customers/kunde_id_0.h"
#include "main/customers/kundenexport.h"
#include "main/customers/kundenliste_fenster.h"
#include "main/customers/kundensuche_uebernahme.h"
#include "main/documents/Lieferscheinverwaltung.h"
#include "main/documents/PDF_VIEWER.h"
#include "main/documents/Rechnungsverwaltung.h"
#include "main/documents/Zahlungseingaenge.h"
#include "main/documents/beleg_ausgabe.h"
#include "main/documents/beleg_pdf.h"
#include "main/documents/beleg_werkzeuge.h"
#include "main/exchange/Datenexport.h"
#include "main/exchange/Datenexport_work.h"
#include "main/exchange/Datenimport.h"
#include "main/exchange/datenimport_logik.h"
#include "main/labels/Versandaufkleber.h"
#include "main/labels/barcode.h"
#include "main/labels/etiketten_umgebung.h"
#include "main/letters/Default_Texte_Uebersicht.h"
#include "main/letters/TextEditor.h"
#include "main/letters/Textvariablen_Auswahl.h"
#include "main/letters/mail_Kontoverwaltung.h"
#include "main/letters/mail_send.h"
#include "main/letters/mail_send_Adressauswahl.h"
#include "main/letters/textvariablen.h"
#include "main/marketplace/Angebotsgebuehr_Rechner.h"
#include "main/marketplace/Datenimport_Lagerverkauf_Filter_Festlegen.h"
#include "main/marketplace/Einstellungen_Verk_PROV_Einstell_GEB.h"
#include "main/marketplace/Verkaufsprovision_Rechner.h"
#include "main/online/Online_Abfrage.h"
#include "main/online/Online_Server_Teilnehmer.h"
#include "main/online/Online_Server_synchronisieren.h"
#include "main/online/Programm_Update.h"
#include "main/online/online_anmeldung.h"
#include "main/online/update.h"
#include "main/people/Mandatenverwaltung.h"
#include "main/people/MitarbeiterVerwaltung.h"
#include "main/people/mitarbeiter_anmeldung.h"
#include "main/people/pws_pruefen.h"
#include "main/purchasing/Bestellung.h"
#include "main/purchasing/Lieferanten.h"
#include "main/purchasing/Lieferantensuche.h"
#include "main/purchasing/bestellung_tools.h"
#include "main/purchasing/einkauf_umgebung.h"
#include "main/reports/Auswertungen.h"
#include "main/reports/Druckformulare_DatenFeld_Auswahl.h"
#include "main/reports/berichtseinrichtung.h"
#include "main/sales/Lagerverkauf.h"
#include "main/sales/angebotauftraege.h"
#include "main/sales/lagerverkauf_anbindung.h"
#include "main/schema/pruef_db_alle.h"
#include "main/schema/pruef_module.h"
#include "main/schema/revisionen.h"
#include "main/settings/Konfiguration.h"
#include "main/shell/erste_hinweise.h"
#include "main/shell/fehlerprot.h"
#include "main/shell/frmLogin_Mandant.h"
#include "main/shell/geraete_anbindung.h"
#include "main/shell/hauptmenu.h"
#include "main/shell/language.h"
#include "main/shell/modulfenster.h"
#include "main/shell/programm_bezeichnungen.h"
#include "main/shell/start_form.h"
#include "main/shell/taschenrechner_fenster.h"
#include "main/stock/Bestand_protokoll.h"
#include "main/stock/Inventur.h"
#include "main/stock/Wareneingaenge.h"
#include "main/stock/einkauf_statistik.h"
#include "main/stock/inventur_umgebung.h"
#include "main/till/Kasse.h"
#include "main/till/Kasse_Zahlung.h"
#include "main/till/Kasse_schnell_artikel_uebersicht.h"
#include "main/till/Kassenbon_editor.h"
#include "main/till/Kredit_suche.h"
#include "main/till/Kundendisplay_grafisch_Auswahl_Einstellungen.h"
#include "main/till/Quittung.h"
#include "main/till/geraete_seriell.h"
#include "main/till/kasse_umgebung.h"
#include "main/till/kassenbon_seriell.h"
#include "main/till/preis_auswahl.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/forms.h"
#include "platform/text/vb.h"

#include <QComboBox>
#include <QDate>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

namespace shell {

namespace {

// The main window when it is loaded; nullptr before the log-in opened it and after the
// shutdown. Touching the default instance would load a second main window.
Start_Form *hauptfenster()
{
    return forms::isInstanceLoaded<Start_Form>() ? forms::instance<Start_Form>() : nullptr;
}

// Passes a window's name to the main window's task bar. Without a main window the call is dropped,
// not kept for later, so windows may report themselves at any time.
void taskmanager(const QString &fenster)
{
    if (Start_Form *h = hauptfenster())
        h->taskmanager(fenster);
}

// Counterpart of taskmanager, dropped in the same way when there is no main window.
void task_kill(const QString &fenster)
{
    if (Start_Form *h = hauptfenster())
        h->task_kill(fenster);
}

// The till's customer search: registered for "Kasse", the name as search text, shown modally; the
// take-over writes the customer into this till.
void kundensuche_fuer_kasse(Kasse &kasse, const QString &name)
{
    struct Empfaenger : kundensuche::Kassenempfaenger
    {
        // A reference to the caller's till, not to the default instance, so the customer lands in
        // exactly the till that asked. It must outlive the search.
        Kasse &ziel;
        explicit Empfaenger(Kasse &k)
            : ziel(k)
        { }
        void kunde_uebernehmen(const kundensuche::Kassenkunde &k) override
        {
            ziel.kunde_uebernehmen(k.Kunde_ID, k.Kunde, k.lbl_name2, k.lbl_Strasse, k.lbl_Ort,
                                   k.Bild1);
            // Cleared after the take-over, because the till now holds a customer from the customer
            // table.
            ziel.Schnellkunde = false;
        }
    } empfaenger(kasse);
    kundensuche::Umgebung &u = kundensuche::umgebung();
    // Puts this call's receiver in place and keeps the previous one. The hook returns the address
    // of a local object, so it may stay set only while this function runs.
    const auto vorher = std::exchange(u.kasse, [&empfaenger] { return &empfaenger; });
    kundensuche::kundensuche_fuer_aufrufer(QStringLiteral("Kasse"), [&name](KundenSuche &suche) {
        suche.txt_Suchstring->setText(name);
        // The cursor goes behind the name, so further typing extends it instead of going in front.
        suche.txt_Suchstring->setCursorPosition(name.size());
        // The column is looked up by its text, not by a fixed position, so a reordered list still
        // finds it.
        suche.Combo_suche_in_Spalte->setListIndex(
            suche.Combo_suche_in_Spalte->findText(QStringLiteral("Name")));
    });
    // Reached after the modal search has closed. Without putting the old hook back, the next
    // search would get the address of a receiver that no longer exists.
    u.kasse = vorher;
}

// What the report layouts read of the main window and the log-in, and the till's article entry
// that an invoice report opened by the till hands back to when it closes.
void berichte_einrichten()
{
    // Worked on as a copy and stored as a whole below; fields not named here keep what they held.
    berichte::Umgebung u = berichte::umgebung();
    u.hauptfenster_hoehe = [] {
        // Converts pixels to twips, the unit asked for here: at 15 twips per pixel a frame of 600
        // pixels gives 9000. Without a main window the height is 0.
        Start_Form *h = hauptfenster();
        return h ? h->frameGeometry().height() * forms::twipsPerPixel : 0.0;
    };
    // The bar-code values are read at each call, not copied now. The settings window changes the
    // same variables through hauptfenster_setzen, and the next report already uses the new ones.
    u.barcode_font = [] {
        return Programm_Bezeichnungen::Barcode_Font;
    };
    u.barcode_font_size = [] {
        return Programm_Bezeichnungen::Barcode_Font_Size;
    };
    u.barcode_praefix = [] {
        return Programm_Bezeichnungen::BarCode_Praefix;
    };
    // The loaded check comes first, because asking for the default instance would open a till when
    // the report was started from somewhere else.
    u.kasse_artikeleingabe = [] {
        if (forms::isInstanceLoaded<Kasse>())
            forms::instance<Kasse>()->Springe_zu_neu_artikel_Eingabe();
    };
    berichte::umgebung_setzen(std::move(u));
    // This structure is a reference and is changed in place, so nothing has to be stored back.
    auswertung::Umgebung &a = auswertung::umgebung();
    a.taskmanager = taskmanager;
    a.task_kill = task_kill;
    // Asked at each call, so a change of operator after the start counts at once.
    a.bediener_id = [] {
        return qint64 {Mitarbeiter::Bediener_ID};
    };
}

// The online query with the inputs of one opening; the reorder dialog waits for it.
void online_abfrage_zeigen(const Online_Abfrage::Eingaben &eingaben, bool modal)
{
    // A query that is already open would be standing there modeless, so it is closed before the
    // modal showing. When it refuses to close, nothing is opened and its inputs stay.
    if (modal && forms::isInstanceLoaded<Online_Abfrage>()
        && !forms::instance<Online_Abfrage>()->Unload())
        return;
    // The cast holds because fenster_registrieren puts exactly this class under the name; nullptr
    // means that no window is registered.
    auto *f = static_cast<Online_Abfrage *>(modulfenster_laden(Online_Abfrage::fenstername));
    if (!f)
        return;
    // The inputs are set before either kind of showing, since the modal Show does not return until
    // the window closes.
    f->oeffnen(eingaben);
    if (modal) {
        // When this returns, the user is done with the window and it may be unloaded, so it is not
        // touched again.
        f->Show(forms::vbModal);
        return;
    }
    f->Show();
    fenster_nach_vorne(f);
}

// The factory for windows that need no preparation. It ignores the menu entry's name, and since
// the instance is asked for inside the lambda, the window is loaded at its first opening, not
// while it is registered.
template<class T> void registrieren(const QString &fenster)
{
    modulfenster_registrieren(
        fenster, [](const QString &) -> forms::Form * { return forms::instance<T>(); });
}

// Registers the windows by the name under which menus, hooks and task bar ask for them. Windows
// that need preparation go through their own opening function, the others through registrieren.
// Must run before fenster_verbinden, which leaves out hooks whose window is not registered. The
// backup, database and table windows follow in sicherung_einrichten.
void fenster_registrieren()
{
    modulfenster_registrieren(
        QStringLiteral("MitarbeiterVerwaltung"),
        [](const QString &) -> forms::Form * { return people::mitarbeiterverwaltung_oeffnen(); });
    modulfenster_registrieren(
        QStringLiteral("Mandatenverwaltung"),
        [](const QString &) -> forms::Form * { return people::mandatenverwaltung_oeffnen(); });
    modulfenster_registrieren(
        QStringLiteral("Artikelverwaltung"),
        [](const QString &) -> forms::Form * { return artikel::artikelverwaltung_oeffnen(); });
    modulfenster_registrieren(kunden::fenstername, [](const QString &) -> forms::Form * {
        return kunden::kundenverwaltung_oeffnen();
    });
    // Opened by the article window's "Angebotspreise planen"; the task bar brings it forward.
    registrieren<Angebotspreise_uebersicht>(artikel::uebersicht_fenstername);
    registrieren<Artikelsuche>(QStringLiteral("Artikelsuche"));
    registrieren<Kasse>(Kasse::fenstername);
    // The receipt template editor: shown modally when a receipt template part is missing.
    registrieren<Kassenbon>(Kassenbon::fenstername);
    registrieren<Kasse_schnell_artikel_uebersicht>(Kasse_schnell_artikel_uebersicht::fenstername);
    // The cash receipt form: filled and shown by the payment window for the kind "Quittung".
    registrieren<Quittung>(Quittung::fenstername);
    // The text-variable picker: opened by the letter editor and the settings window's preview.
    registrieren<Textvariablen_Auswahl>(QStringLiteral("Textvariablen_Auswahl"));
    registrieren<TextEditor>(TextEditor::fenstername);
    registrieren<Default_Texte_Uebersicht>(Default_Texte_Uebersicht::fenstername);
    registrieren<Ueberweisung>(Ueberweisung::fenstername);
    registrieren<Kundendisplay_grafisch_Auswahl_Einstellungen>(
        Kundendisplay_grafisch_Auswahl_Einstellungen::fenstername);
    registrieren<Konfiguration>(Konfiguration::fenstername);
    registrieren<Auswertungen>(Auswertungen::fenstername);
    // The export designer, shown modally by the windows that export through it.
    registrieren<Datenexport>(QStringLiteral("Datenexport"));
    registrieren<Datenimport>(Datenimport::fenstername);
    // Also opened by the import window's button "Datensicherung".
    registrieren<Datensicherung>(Datensicherung::fenstername);
    // The column chooser of the settings window's print-form layout, opened from its columns.
    registrieren<Druckformulare_DatenFeld_Auswahl>(Druckformulare_DatenFeld_Auswahl::fenstername);
    registrieren<Inventur>(Inventur::fenstername);
    registrieren<Wareneingaenge>(Wareneingaenge::fenstername);
    registrieren<Bestand_protokoll>(Bestand_protokoll::fenstername);
    registrieren<Rechnungsabschluss>(Rechnungsabschluss::fenstername);
    registrieren<Kassenbuch>(Kassenbuch::fenstername);
    registrieren<Journal>(Journal::fenstername);
    registrieren<KundenSuche>(QStringLiteral("KundenSuche"));
    registrieren<Lagerverkauf>(Lagerverkauf::fenstername);
    registrieren<angebotauftraege>(QStringLiteral("angebotauftraege"));
    // The article tools: opened by the article window (the booking also by the purchase orders).
    registrieren<Artikelverwaltung_Bestaende_buchen>(artikel::buchungsfenster);
    // Loaded through the article area's own function rather than as a bare default instance, so
    // opening it by name and from the article window can take the same way.
    modulfenster_registrieren(artikel::massen_fenster, [](const QString &) -> forms::Form * {
        return artikel::massendaten_fenster_laden();
    });
    modulfenster_registrieren(
        QStringLiteral("eigene_Ansicht_Editor"),
        [](const QString &) -> forms::Form * { return artikel::eigene_ansicht_editor_laden(); });
    registrieren<Bestellung>(Bestellung::fenstername);
    registrieren<Lieferanten>(Lieferanten::fenstername);
    registrieren<Lieferantensuche>(QStringLiteral("Lieferantensuche"));
    registrieren<Taschenrechner>(QStringLiteral("Taschenrechner"));
    // The document viewer: shown by the output of a document ("anzeigen") and for a mail
    // attachment; the task bar brings it forward.
    registrieren<PDF_VIEWER>(QStringLiteral("PDF_VIEWER"));
    registrieren<Rechnungsverwaltung>(Rechnungsverwaltung::fenstername);
    registrieren<Lieferscheinverwaltung>(Lieferscheinverwaltung::fenstername);
    registrieren<Zahlungseingaenge>(Zahlungseingaenge::fenstername);
    registrieren<Hauptmenu>(QStringLiteral("Hauptmenu"));
    registrieren<barcode>(barcode::fenstername);
    registrieren<Versandaufkleber>(Versandaufkleber::fenstername);
    registrieren<mail_send>(mail_send::fenstername);
    registrieren<mail_Kontoverwaltung>(mail_Kontoverwaltung::fenstername);
    // The mass-mail picker: modal from the composer, modeless from the customer window's list.
    registrieren<mail_send_Adressauswahl>(mail_send_Adressauswahl::fenstername);
    registrieren<erste_hinweise>(QStringLiteral("erste_hinweise"));
    // The fee calculators compute their price before they are shown; the fee rules open from
    // their "Berechnung Grundlagen".
    modulfenster_registrieren(Verkaufsprovision_Rechner::fenstername,
                              [](const QString &) -> forms::Form * {
                                  return marktplatz::verkaufsprovision_rechner_laden();
                              });
    modulfenster_registrieren(Angebotsgebuehr_Rechner::fenstername,
                              [](const QString &) -> forms::Form * {
                                  return marktplatz::angebotsgebuehr_rechner_laden();
                              });
    registrieren<Einstellungen_Verk_PROV_Einstell_GEB>(
        Einstellungen_Verk_PROV_Einstell_GEB::fenstername);
    registrieren<Datenimport_Lagerverkauf_Filter_Festlegen>(
        Datenimport_Lagerverkauf_Filter_Festlegen::fenstername);
    registrieren<fehlerprot>(QStringLiteral("fehlerprot"));
    registrieren<language_set>(QStringLiteral("language_set"));
    registrieren<Programm_Update>(QStringLiteral("Programm_Update"));
    // Publishing to the company's online server, opened by the company window.
    registrieren<Online_Server_synchronisieren>(Online_Server_synchronisieren::fenstername);
    // Its participants, opened by its button; the online query, opened by the connection tests
    // of the company and supplier windows and by the reorder dialog.
    registrieren<Online_Server_Teilnehmer>(Online_Server_Teilnehmer::fenstername);
    registrieren<Online_Abfrage>(Online_Abfrage::fenstername);
    // The company switch. A single company without password is logged into while the window
    // loads, which closes it again: then there is nothing left to show.
    modulfenster_registrieren(QStringLiteral("frmLogin_Mandant"),
                              [](const QString &) -> forms::Form * {
                                  // The pointer alone does not tell whether the window is still
                                  // there after loading; isLoaded does. The nullptr passes through
                                  // modulfenster_laden, whose callers then show nothing.
                                  auto *anmeldung = forms::instance<frmLogin_Mandant>();
                                  return anmeldung->isLoaded() ? anmeldung : nullptr;
                              });
}

// The quote and order window reaches the counter sale and the invoice window through their
// controls, as the other windows' buttons would set them.
void angebote_verbinden()
{
    // Runs first, so the assignments below win over anything it puts into the same fields.
    angebote::angebote_einrichten();
    angebote::Fensterumgebung &u = angebote::fensterumgebung();
    u.taskmanager = taskmanager;
    u.task_kill = task_kill;
    // The two zeros are the invoice and the delivery note: the letter belongs to the customer
    // alone.
    u.texteditor_oeffnen = [](qint64 kunde) {
        texteditor_oeffnen(kunde, 0, 0);
    };
    u.rechnung_csv_export = [](qint64 von, qint64 bis) {
        Datenexport_work::rechnung_csv_export(von, bis);
    };
    // Finds a control by its object name and class, first as a combo box, then as a line edit, and
    // does nothing when there is neither. A text missing from a combo box gives index -1, which
    // clears its selection. A renamed control therefore fails silently here.
    const auto setzen = [](forms::Form *f, const char *name, const QString &text) {
        if (auto *c = f->findChild<QComboBox *>(QString::fromUtf8(name)))
            c->setCurrentIndex(c->findText(text));
        else if (auto *t = f->findChild<QLineEdit *>(QString::fromUtf8(name)))
            t->setText(text);
    };
    // The hook is set only for a registered window and otherwise stays as it was. The check is
    // made once, now: a window registered later would not be noticed.
    if (modulfenster_registriert(QStringLiteral("Lagerverkauf")))
        u.neu_im_lagerverkauf = [setzen](const QString &belegart) {
            if (forms::Form *f = modulfenster_laden(QStringLiteral("Lagerverkauf"))) {
                // Shown before its field is set, so the document kind is chosen in a window that
                // is already open, as a click would do it.
                f->Show();
                setzen(f, "Combo_Verkauf_Art", belegart);
                fenster_nach_vorne(f);
            }
        };
    if (modulfenster_registriert(QStringLiteral("Rechnungsverwaltung"))) {
        u.rechnungen_des_kunden = [setzen](const QString &name) {
            if (forms::Form *f = modulfenster_laden(QStringLiteral("Rechnungsverwaltung"))) {
                f->Show();
                // The column is set before the text, so a search started by the text already looks
                // in the name column.
                setzen(f, "Combo_suche_in_Spalte", QStringLiteral("Name"));
                setzen(f, "txt_Suchstring", name);
            }
        };
        // Inside the same condition, since showing a single invoice also needs the invoice window.
        u.rechnung_zeigen = [](qint64 nummer) {
            belege::rechnung_zeigen(nummer);
        };
    }
}

// The label windows: the task bar and the main window's values they read; the windows that hand
// codes and labels to them.
void etiketten_verbinden()
{
    etiketten::Umgebung &u = etiketten::umgebung();
    u.taskmanager = taskmanager;
    u.task_kill = task_kill;
    // The main window's switch as a number; 0 when there is no main window to ask.
    u.suche_nach_return = [] {
        const Start_Form *h = hauptfenster();
        return h ? static_cast<int>(h->SUCHE_NACH_RETURN_STARTEN) : 0;
    };
    u.barcode_font = [] {
        return Programm_Bezeichnungen::Barcode_Font;
    };
    // By now fenster_verbinden has stored its own hooks in this structure. It is fetched, extended
    // and stored again; starting from an empty one would drop them.
    artikel::Artikelverweise verweise = artikel::artikelverweise();
    // Returns the window's own list for the caller to fill. The list belongs to the window, so the
    // pointer is good only while that window stays loaded.
    verweise.etikettenfenster_zeigen = []() -> forms::ListView * {
        auto *b = forms::instance<barcode>();
        b->Show();
        fenster_nach_vorne(b);
        return b->List_uebernommene_E_Mail_Adressen;
    };
    // Goes through the default instance, so the label window is loaded if it is not there yet.
    verweise.etiketten_anzahl_setzen = [](const QString &anzahl) {
        forms::instance<barcode>()->Label_Anzahl->setText(anzahl);
    };
    // The ID is optional: without one the label is made from the code alone.
    verweise.etikett_erstellen = [](const QString &code, const std::optional<QString> &id) {
        etiketten::etikett_zeigen(code, id, false);
        fenster_nach_vorne(forms::instance<barcode>());
    };
    artikel::artikelverweise_setzen(std::move(verweise));
    artikel::etikettdruck_setzen(etiketten::wareneingang_etikett_drucken);
    datenimport::bestandsbuchung_setzen(artikel::import_bestand_buchen);
    // Wrapped in a lambda because the search function can also take a second argument, a function
    // that prepares the window, as the till uses it; here the name of the caller is enough.
    u.kundensuche = [](const QString &aufrufer) {
        kundensuche::kundensuche_fuer_aufrufer(aufrufer);
    };
    // The customer search's take-over writes the shown window's recipient fields and customer.
    struct Empfaengerfelder : kundensuche::Versandaufkleberempfaenger
    {
        void txtFields(int index, const QString &text) override
        {
            // The window has seven fields, 0 to 6; index 7 or -1 is ignored. The window may also
            // have been closed while the search was open, and is not loaded again just to be
            // filled.
            if (index >= 0 && index < 7 && forms::isInstanceLoaded<Versandaufkleber>())
                forms::instance<Versandaufkleber>()->txtFields[index]->setText(text);
        }
        void KUNDEN_ID(qint64 id) override
        {
            // The same guard as for the fields: a take-over for a closed window is dropped.
            if (forms::isInstanceLoaded<Versandaufkleber>())
                forms::instance<Versandaufkleber>()->kunde_uebernommen(id);
        }
    };
    // The receiver has no state of its own and lives as long as the program, so the returned
    // address stays valid. nullptr tells the search that no label window is open to take a
    // customer.
    kundensuche::umgebung().versandaufkleber = []() -> kundensuche::Versandaufkleberempfaenger * {
        static Empfaengerfelder felder;
        return forms::isInstanceLoaded<Versandaufkleber>() ? &felder : nullptr;
    };
    // Loads, shows and raises the window in one step. The hooks below capture it by value, because
    // they are called long after this function has returned.
    const auto versandfenster = [] {
        auto *v = forms::instance<Versandaufkleber>();
        v->Show();
        fenster_nach_vorne(v);
        return v;
    };
    // Two functions share this structure: the label hook comes from here, the address picker from
    // mail_verbinden. Each fetches before it stores, so neither removes the other's hook.
    kunden::Listenuebergaben l = kunden::listenuebergaben();
    l.versandaufkleber = [versandfenster](const QVector<qint64> &ids) {
        versandfenster()->kunden_uebernehmen(ids);
    };
    kunden::listenuebergaben_setzen(std::move(l));
    // Also shared with mail_verbinden, which runs earlier and has already put the composer's hook
    // in; the copy carries it along.
    public2::Fensteranbindung a = public2::fensteranbindung();
    a.versandaufkleber_zeigen = [versandfenster](const QStringList &felder, qint64 kunde) {
        versandfenster()->kunde_zeigen(felder, kunde);
    };
    public2::fensteranbindung_setzen(std::move(a));
    lagerverkauf::fensteranbindung().versandaufkleber = [](qint64 kunde, qint64 rechnung) {
        public2::versandaufkleber_fuer_kunde(static_cast<qint32>(kunde),
                                             static_cast<qint32>(rechnung));
    };
    // No ID goes along, in contrast to the article window's call, which passes on the one it has.
    lagerverkauf::fensteranbindung().etikett_zeigen = [](const QString &code) {
        etiketten::etikett_zeigen(code, std::nullopt, true);
    };
}

// The mail composer: the task bar, and the hand-overs of the reports and the customer window.
void mail_verbinden()
{
    // Filled by position: the two task bar functions, then the viewer for an attachment. The order
    // must match the members of the structure.
    mail_send::umgebung_setzen({taskmanager, task_kill, [](const QString &pfad) {
                                    PDF_VIEWER::Datei_laden_zeigen(pfad, {}, false, {}, {}, {});
                                }});
    public2::Fensteranbindung a = public2::fensteranbindung();
    // The result tells the caller whether the composer took the hand-over: false when the window
    // is not registered or the hand-over itself fails. The cast passes a nullptr through, so the
    // test of f covers both cases.
    a.mail_send_zeigen = [](const public2::MailFensterUebergabe &u) {
        auto *f = qobject_cast<mail_send *>(modulfenster_laden(mail_send::fenstername));
        return f && f->uebergabe_zeigen(u);
    };
    public2::fensteranbindung_setzen(std::move(a));
    // Starts empty and is stored as a whole at the end, so this function owns the complete set of
    // hooks; one set elsewhere before would be replaced.
    kommunikation::Anbindung k;
    k.mail_send = [](const QString &an, const QString &betreff, const QString &text) {
        if (auto *f = qobject_cast<mail_send *>(modulfenster_laden(mail_send::fenstername))) {
            // The composer is shown before it receives address, subject and text; the three empty
            // arguments are what a plain message leaves out.
            f->Show();
            f->uebernehmen(an, betreff, text, {}, {}, {});
            fenster_nach_vorne(f);
        }
    };
    k.texteditor = [](qint64 kunde) {
        texteditor_oeffnen(kunde, 0, 0);
    };
    k.texteditor_datei = [](const QString &pfad) {
        texteditor_datei_oeffnen(pfad);
    };
    // The second argument says whose ID the first one is: "Kunde" here, "Lieferant" in the
    // purchasing hook. The same number means different people in the two tables.
    k.textvorlagen = [](qint64 kunde) {
        forms::instance<Default_Texte_Uebersicht>()->Fenster_Uebergabe(kunde,
                                                                       QStringLiteral("Kunde"));
    };
    kommunikation::anbindung_setzen(std::move(k));

    mail_send_Adressauswahl::Umgebung p;
    // Writing the composer's fields opens it when it is not.
    p.composer = []() -> mail_send * {
        // Noted before the next line, which loads the window and would make the answer true in any
        // case.
        const bool offen = forms::isInstanceLoaded<mail_send>();
        auto *f = qobject_cast<mail_send *>(modulfenster_laden(mail_send::fenstername));
        // Only a composer loaded by this call still has to be shown; one that was already open
        // keeps its place and state.
        if (f && !offen)
            f->Show();
        return f;
    };
    // Read when the picker asks, so it follows a change of operator.
    p.bediener = [] {
        return Hauptfenster::lbl_Mitarbeiter_Name;
    };
    p.hersteller_url = [] {
        return Programm_Bezeichnungen::Hersteller_URL_www;
    };
    mail_send_Adressauswahl::umgebung_setzen(std::move(p));
    kunden::Listenuebergaben l = kunden::listenuebergaben();
    l.adressauswahl = [](const QVector<qint64> &ids) {
        auto *f = qobject_cast<mail_send_Adressauswahl *>(
            modulfenster_laden(mail_send_Adressauswahl::fenstername));
        if (!f)
            return;
        // The list is filled before the window appears, so it opens with the addresses already in
        // it.
        f->ergebnis_setzen(adressauswahl::kunden_adressen(ids));
        f->Show();
        fenster_nach_vorne(f);
    };
    kunden::listenuebergaben_setzen(std::move(l));
}

// Drops the window pointer that the opening function returns, so the function can be used for
// hooks that expect no result.
void mitarbeiterverwaltung_zeigen()
{
    people::mitarbeiterverwaltung_oeffnen();
}

// Connects the areas with each other after their windows are registered. Some structures are
// assigned as a whole and then extended field by field, so the order inside matters. It ends with
// mail_verbinden and etiketten_verbinden, which extend structures that may already be filled.
void fenster_verbinden()
{
    // Document address heads, free texts and covering mails fill their text variables.
    public_pdf_tools::textvariablen_setzen([](const QString &tabelle, qint64 id,
                                              const QString &re_nr, const QString &ls_nr,
                                              const QString &text) {
        return Public_Textvariablen::textvariablen_ersetzen(tabelle, id, re_nr, ls_nr, text);
    });
    // The letter editor's customer buttons open what the document windows open, with their checks.
    TextEditor::taskmanager = taskmanager;
    TextEditor::task_kill = task_kill;
    // Assigned by position: customer, action status, payments. Swapping two of them may still
    // compile, but the buttons would open the wrong window.
    TextEditor::kundenfenster() = {belege::kunde_oeffnen, belege::aktion_status_oeffnen,
                                   belege::zahlungen_des_kunden};
    // The letter editor: the customer search's take-over and the counter sale's letter button.
    kundensuche::umgebung().texteditor = []() -> kundensuche::Texteditorempfaenger * {
        // Only an editor that is already loaded receives the customer; the search does not open
        // one.
        return forms::isInstanceLoaded<TextEditor>() ? forms::instance<TextEditor>() : nullptr;
    };
    // The counter sale's letter: its chosen template of the template folder is loaded.
    lagerverkauf::fensteranbindung().texteditor_oeffnen = [](const lagerverkauf::Brief &b) {
        // The path merely tells whether a template was chosen; the template itself is then loaded
        // by its name. Without a path the letter starts as the editor opened it.
        TextEditor *e = texteditor_oeffnen(b.kunden_id, b.rechnung_nr, b.ls_nr);
        if (!b.vorlage_pfad.isEmpty())
            e->dateivorlage_laden(b.vorlage_name);
    };
    // The template list: the person chosen in the customer or supplier search.
    kundensuche::umgebung().default_texte = []() -> kundensuche::Vorlagenempfaenger * {
        // As for the letter editor: nullptr when the list is not loaded, so the search has nobody
        // to hand the customer to.
        return forms::isInstanceLoaded<Default_Texte_Uebersicht>()
            ? forms::instance<Default_Texte_Uebersicht>()
            : nullptr;
    };
    // The search keeps its receivers by window name. The same name is given to
    // UEBERGABE_VON_Fenster below, which is how the chosen supplier finds its way back to this
    // entry.
    Lieferantensuche::empfaenger()[Default_Texte_Uebersicht::fenstername] = [](qint64 id,
                                                                               const QString &) {
        // The list may have been closed while the search was open; the choice is then dropped
        // instead of loading the list again.
        if (forms::isInstanceLoaded<Default_Texte_Uebersicht>())
            forms::instance<Default_Texte_Uebersicht>()->ID_Nummer(id);
    };
    // The chosen supplier's address is handed on to the customer search's text variables, so
    // letters to suppliers use the same path as letters to customers.
    Lieferantensuche::adressat_setzen = [](const lieferanten::Lieferant &l) {
        kundensuche::textvariablen_setzen(l.adresse);
    };
    Default_Texte_Uebersicht::lieferantensuche_zeigen = [] {
        // The caller is named before the window is shown, so the choice made in it already has its
        // receiver.
        Lieferantensuche::UEBERGABE_VON_Fenster(Default_Texte_Uebersicht::fenstername);
        forms::instance<Lieferantensuche>()->Show();
    };
    public_pdf_tools::hersteller_url = [] {
        return Programm_Bezeichnungen::Hersteller_URL;
    };
    Hauptmenu::programmende = [] {
        if (Start_Form *h = hauptfenster())
            h->Programmende();
    };

    // Filled completely before it is moved into the window's static member, so the dialog does not
    // see a half-set structure.
    erste_hinweise::Anbindung erste;
    erste.taskmanager = taskmanager;
    erste.task_kill = task_kill;
    erste.mitarbeiterverwaltung_zeigen = mitarbeiterverwaltung_zeigen;
    // The settings and update windows come with later areas; until they register, nothing opens.
    erste.konfiguration_modal_zeigen = [] {
        if (forms::Form *f = modulfenster_laden(QStringLiteral("Konfiguration")))
            f->Show(forms::vbModal);
    };
    erste.programm_update_zeigen = [] {
        // Goes through the main window's menu handler, so the update opens here exactly as it does
        // from the menu.
        if (Start_Form *h = hauptfenster())
            h->update_Click();
    };
    erste.schnittstellen_freigeben = [] {
        Start_Form *h = hauptfenster();
        // The scanner pointer is empty when no scanner port is in use; then there is nothing to
        // release.
        if (h && h->MSComm_SCANNER) {
            // The port is closed first and the object dropped after. From then on the main window
            // has no scanner until it opens one again.
            h->MSComm_SCANNER->schliessen();
            h->MSComm_SCANNER.reset();
        }
    };
    erste_hinweise::anbindung = std::move(erste);

    // The serial receipt: the notice for a missing printer, the editor for a missing template.
    kassenbon_seriell::umgebung() = {
        [](const QString &meldung) { hinweis_zeigen(meldung); },
        // Through the settings window: its print-form page opens the template editor. Loaded
        // hidden for that alone, it goes again after, so nobody is asked later to save what
        // only the way to the editor changed.
        [] {
            // Noted before loading, because it decides at the end whether the window may be closed
            // again.
            const bool war_geladen = forms::isInstanceLoaded<Konfiguration>();
            if (auto *k =
                    qobject_cast<Konfiguration *>(modulfenster_laden(Konfiguration::fenstername))) {
                // Turns to the print-form page before its list is used.
                k->SSTab1->setCurrentIndex(1);
                const int eintrag = k->Combo_Datareport_Name->findText(druckform::kassenbon_direkt);
                // A combo box reports a change only when the index really changes. If the receipt
                // entry is already selected, setting it again would do nothing, so the handler is
                // called directly; otherwise the change itself triggers it.
                if (k->Combo_Datareport_Name->currentIndex() == eintrag)
                    k->druckformular_wechseln();
                else
                    k->Combo_Datareport_Name->setCurrentIndex(eintrag);
                // A settings window the user had open stays. One loaded here is closed, but only
                // if it is still loaded, as it may have gone while the editor was in use.
                if (!war_geladen && k->isLoaded())
                    k->Unload();
            }
        },
    };

    // Filled by position: task bar entry and removal, table check, skin, dialling. A new member in
    // the middle of the structure would shift the rest.
    people::mitarbeiterverwaltung_umgebung_setzen({
        taskmanager,
        task_kill,
        [] { pruef_DB_Mitarbeiter::mitarbeiter_tabellen_pruefen(); },
        [] {
            const Start_Form *h = hauptfenster();
            return h ? h->skin : QString();
        },
        waehlhilfe::telefonnummer_waehlen,
    });

    artikel::ArtikelverwaltungUmgebung artikelfenster;
    artikelfenster.taskmanager = taskmanager;
    artikelfenster.task_kill = task_kill;
    // Asked each time, since the main window does not exist yet when the hooks are set; "" stands
    // for no skin.
    artikelfenster.skin = [] {
        const Start_Form *h = hauptfenster();
        return h ? h->skin : QString();
    };
    artikelfenster.suche_nach_return = [] {
        const Start_Form *h = hauptfenster();
        return h ? static_cast<int>(h->SUCHE_NACH_RETURN_STARTEN) : 0;
    };
    // True when at least one of the two limits is set: with the first empty and the second filled,
    // the inner test is false and the result true. Both empty, or no main window, means no limit.
    artikelfenster.zeilenlimit = [] {
        const Start_Form *h = hauptfenster();
        return h
            && !(h->DATENSATZ_LIMIT_BEGRENZUNG.isEmpty()
                 && h->DATENSATZ_LIMIT_BEGRENZUNG_SQL.isEmpty());
    };
    artikelfenster.recht_pruefen = [](const QString &recht) {
        return pws_pruefen::modul_pw_pruefen(recht);
    };
    artikel::artikelverwaltung_umgebung_setzen(std::move(artikelfenster));
    artikel::artikelsuche_einrichten();
    lagerverkauf::einrichten();
    lagerverkauf::fensteranbindung().verkaufsprovision_rechner =
        marktplatz::verkaufsprovision_fuer_verkauf;
    lagerverkauf::fensteranbindung().angebotsgebuehr_rechner =
        marktplatz::angebotsgebuehr_fuer_verkauf;
    // Passes false, while the settings window's hook for the same dialog passes true; the two
    // callers must keep their own value.
    lagerverkauf::fensteranbindung().importfilter_festlegen = [] {
        marktplatz::importfilter_festlegen(false);
    };
    // Replaces the whole structure with just the two task bar functions. The single fields below
    // must therefore be set after this line, or they would be emptied again.
    einkauf::umgebung() = {taskmanager, task_kill};
    einkauf::umgebung().textvorlagen_zeigen = [](qint64 lieferant) {
        forms::instance<Default_Texte_Uebersicht>()->Fenster_Uebergabe(lieferant,
                                                                       QStringLiteral("Lieferant"));
    };
    einkauf::umgebung().online_hinweis = [] {
        return Programm_Bezeichnungen::Online_Server_Hinweis;
    };
    einkauf::umgebung().online_abfrage_anmelden = online::online_abfrage_anmelden;
    // The first number is the supplier, the second the company, the last the article. Here only
    // the supplier is known; supplier 5 gives {5, 0, ..., 0}. Shown modeless.
    einkauf::umgebung().online_abfrage_zeigen = [](qint64 lieferant) {
        online_abfrage_zeigen({lieferant, 0, QStringLiteral("Artikel"), {}, {}, 0}, false);
    };
    // The same query for one article, but modal: the reorder dialog goes on only after the user
    // has closed it.
    einkauf::umgebung().online_abfrage_artikel_zeigen = [](qint64 lieferant, qint64 artikel) {
        online_abfrage_zeigen({lieferant, 0, QStringLiteral("Artikel"), {}, {}, artikel}, true);
    };
    Bestellung_Tools::einrichten();
    artikelsuche::umgebung().mitarbeiter_id = [] {
        return Mitarbeiter::Bediener_ID;
    };
    // The purchase-order window opens as its menu entry does, once it is registered.
    artikel::Artikelverweise verweise = artikel::artikelverweise();
    verweise.massendaten_bearbeiten = artikel::massendaten_bearbeiten;
    verweise.kunde_zeigen = [](const QString &name) {
        if (Kundenverwaltung *k = kunden::kundenverwaltung_oeffnen()) {
            // Column and text are set first, then the search is started by an explicit call, and
            // last the list page is turned up, where the result can be seen.
            artikel::fensterbau::waehlen(k->Combo_suche_in_Spalte, QStringLiteral("Name"));
            k->txt_Suchstring->setText(name);
            k->suche_start();
            k->SSTab1->setCurrentIndex(kunden::tab_liste);
            fenster_nach_vorne(k);
        }
    };
    verweise.bestandsprotokoll_zeigen = [](const QString &id) {
        auto *protokoll = forms::instance<Bestand_protokoll>();
        // The ID arrives as text and is read as a number: "12" gives 12, a text without a number
        // 0. It is set before Show, so the window opens for this article.
        protokoll->ARTIKEL_ID_Nr = static_cast<qint64>(text::Val(id));
        protokoll->Show();
        fenster_nach_vorne(protokoll);
    };
    verweise.rechnung_zeigen = [](const QString &nummer) {
        auto *rechnungen = forms::instance<Rechnungsverwaltung>();
        rechnungen->Re_Nr_Uebergabe(nummer);
        fenster_nach_vorne(rechnungen);
    };
    // Opens through the main window's menu handler instead of loading the window directly, so the
    // checks of the menu entry apply here too.
    if (shell::modulfenster_registriert(QStringLiteral("Bestellung")))
        verweise.bestellprogramm_oeffnen = [] {
            if (Start_Form *h = hauptfenster())
                h->Menu_Bestellung_Click();
        };
    // The figures are read for the current year, determined at each call, and written into the
    // table and chart that belong to the caller.
    verweise.einkauf_statistik_zeigen = [](const QString &id, forms::ListView &tabelle,
                                           chart::RMChart &chart) {
        artikel_einkauf::einkauf_statistik_zeigen(
            artikel_einkauf::einkauf_statistik_lesen(static_cast<qint64>(text::Val(id)),
                                                     QDate::currentDate().year()),
            tabelle, chart);
    };
    verweise.wareneingaenge_zeigen = [](const QString &sql, const QString &id) {
        auto *w = forms::instance<Wareneingaenge>();
        // Query and article are set before Show, so the window opens with the selection the
        // article window asked for.
        w->SQL_String_Wareneingang_Abfrage = sql;
        w->ARTIKEL_ID_Nr = id;
        w->Show();
        fenster_nach_vorne(w);
    };
    // Stored here with the hooks known so far; etiketten_verbinden and sicherung_einrichten fetch
    // the structure again and add theirs.
    artikel::artikelverweise_setzen(std::move(verweise));

    inventur::Umgebung &inventur_umgebung = inventur::umgebung();
    inventur_umgebung.taskmanager = taskmanager;
    inventur_umgebung.task_kill = task_kill;
    inventur_umgebung.recht_pruefen = [](const QString &recht) {
        return pws_pruefen::modul_pw_pruefen(recht);
    };
    // The selected employee tab names the operator. Without a main window, or with no tab selected
    // (index -1), the name kept in Hauptfenster is used.
    inventur_umgebung.bediener_name = [] {
        const Start_Form *h = hauptfenster();
        return h && h->Tab_Mitarbeiter->currentIndex() >= 0
            ? h->Tab_Mitarbeiter->tabText(h->Tab_Mitarbeiter->currentIndex())
            : Hauptfenster::lbl_Mitarbeiter_Name;
    };

    // The copy carries along what kasse_einrichten has set before, which is why that step has to
    // come earlier in programm_einrichten.
    kasse::Umgebung kasse_umgebung = kasse::umgebung();
    kasse_umgebung.taskmanager = taskmanager;
    kasse_umgebung.task_kill = task_kill;
    kasse_umgebung.kundensuche = kundensuche_fuer_kasse;
    kasse_umgebung.total = kasse::zahlung_zeigen;
    kasse_umgebung.journal = [] {
        forms::instance<Journal>()->Show();
    };
    kasse_umgebung.branchen_skin = [] {
        const Start_Form *h = hauptfenster();
        return h ? h->skin : QString();
    };
    kasse::umgebung_setzen(std::move(kasse_umgebung));
    angebote_verbinden();
    // Assigned as a whole: the closing windows get the two task bar functions and nothing else
    // from here.
    abschluss::umgebung() = {taskmanager, task_kill};

    // By position: task bar entry and removal, skin, and the separator from the main window's
    // settings, both empty without a main window.
    belege::fensterumgebung_setzen({taskmanager, task_kill,
                                    [] {
                                        const Start_Form *h = hauptfenster();
                                        return h ? h->skin : QString();
                                    },
                                    [] {
                                        const Start_Form *h = hauptfenster();
                                        return h ? h->Trennzeichen_Re_Form_Datum : QString();
                                    }});
    // The payments window edits an invoice's credit in the till's credit window.
    belege::Zahlungsumgebung zahlungen;
    zahlungen.kredit_bearbeiten = kasse::kredit_aus_zahlung_zeigen;
    zahlungen.mitarbeiter_id = [] {
        return qint64 {Mitarbeiter::Bediener_ID};
    };
    belege::zahlungsumgebung_setzen(std::move(zahlungen));
    // The document windows' side tools open other windows only after the checks of those
    // windows' own menu entries.
    belege::Werkzeugumgebung werkzeuge;
    // Runs the checks of a menu entry without opening its window. An unknown entry counts as
    // refused, and testing e first keeps the later parts from using a null pointer. The main
    // window's own check environment is preferred, so parts replaced there apply here as well;
    // without a main window the standard one is used. Refusals may show their message to the user.
    werkzeuge.menueintrag_pruefen = [](const QString &menu) {
        const Menueintrag *e = menueintrag(menu);
        const Start_Form *h = hauptfenster();
        return e
            && module_pruefen(e->pruefungen, e->recht,
                              h ? h->pruefumgebung : standard_pruefumgebung())
            == Pruefergebnis::offen;
    };
    // Selects exactly one customer by number through the extended search, so people of the same
    // name do not appear with him.
    werkzeuge.kunde_zeigen = [](qint64 kunde) {
        if (Kundenverwaltung *k = kunden::kundenverwaltung_oeffnen())
            k->erweiterte_suche({kunde});
    };
    werkzeuge.artikel_zeigen = [](const QString &artikel_nr) {
        if (Artikelverwaltung *a = artikel::artikelverwaltung_oeffnen()) {
            a->txt_Suchstring->setText(artikel_nr);
            artikel::fensterbau::waehlen(a->Combo_suche_in_Spalte, QStringLiteral("Artikel_Nr"));
            a->Show();
            fenster_nach_vorne(a);
        }
    };
    // The hook exists only if a window is registered under exactly this text, umlaut included. The
    // lambda still tests the loaded window, because the registration may have been removed by the
    // time it runs.
    if (modulfenster_registriert(QStringLiteral("Zahlungseingänge"))) {
        werkzeuge.zahlungen_zeigen = [](const QString &name) {
            if (forms::Form *f = modulfenster_laden(QStringLiteral("Zahlungseingänge"))) {
                f->Show();
                if (auto *t = f->findChild<QLineEdit *>(QStringLiteral("txt_Suchstring")))
                    t->setText(name);
                // An open window may be standing on another status tab; index 0 puts it on the
                // first one for the new search.
                if (auto *tab = f->findChild<QTabBar *>(QStringLiteral("SSTab_LS_Status_Auswahl")))
                    tab->setCurrentIndex(0);
                fenster_nach_vorne(f);
            }
        };
        // The counter sale's "Zahlungseingang" opens the same window on its customer.
        lagerverkauf::fensteranbindung().zahlungen_zeigen = werkzeuge.zahlungen_zeigen;
    }
    werkzeuge.texteditor_zeigen = [](qint64 kunde, qint64 rechnung, qint64 lieferschein) {
        texteditor_oeffnen(kunde, rechnung, lieferschein);
    };
    // Moving empties the local structure, so the counter sale's copy of the payments hook has to
    // be taken before this line.
    belege::werkzeugumgebung_setzen(std::move(werkzeuge));

    kunden::KundenverwaltungUmgebung kundenfenster;
    kundenfenster.taskmanager = taskmanager;
    kundenfenster.task_kill = task_kill;
    kundenfenster.skin = [] {
        const Start_Form *h = hauptfenster();
        return h ? h->skin : QString();
    };
    // Unlike the inventory's hook this one has no second source: without a selected tab the name
    // is empty.
    kundenfenster.bediener_name = [] {
        const Start_Form *h = hauptfenster();
        return h && h->Tab_Mitarbeiter->currentIndex() >= 0
            ? h->Tab_Mitarbeiter->tabText(h->Tab_Mitarbeiter->currentIndex())
            : QString();
    };
    kundenfenster.branchen_skin = [] {
        return Programm_Bezeichnungen::Branchen_Skin;
    };
    kundenfenster.recht_pruefen = [](const QString &recht) {
        return pws_pruefen::modul_pw_pruefen(recht);
    };
    kundenfenster.ueberweisungen_zeigen = [](qint64 kunde_id) {
        // Does nothing when the window is not registered. The static cast relies on this name
        // being registered with exactly this class.
        if (forms::Form *f = modulfenster_laden(Ueberweisung::fenstername)) {
            f->Show();
            static_cast<Ueberweisung *>(f)->kunde_zeigen(kunde_id);
            fenster_nach_vorne(f);
        }
    };
    kunden::kundenverwaltung_umgebung_setzen(std::move(kundenfenster));
    // The transfer window's customer search and its take-over.
    Ueberweisung::taskmanager = taskmanager;
    Ueberweisung::task_kill = task_kill;
    Ueberweisung::skin = [] {
        const Start_Form *h = hauptfenster();
        return h ? h->skin : QString();
    };
    // The window gives its own name as the caller; the chosen customer comes back through the
    // receiver hook set next.
    Ueberweisung::kundensuche_zeigen = [] {
        kundensuche::kundensuche_fuer_aufrufer(Ueberweisung::fenstername);
    };
    kundensuche::umgebung().ueberweisung = []() -> kundensuche::Ueberweisungsempfaenger * {
        return forms::isInstanceLoaded<Ueberweisung>() ? forms::instance<Ueberweisung>() : nullptr;
    };
    kunden::kundenliste_umgebung_setzen({[] {
        const Start_Form *h = hauptfenster();
        return h ? static_cast<int>(h->SUCHE_NACH_RETURN_STARTEN) : 0;
    }});
    kundensuche::kundensuche_einrichten();
    // Starts empty and replaces the stored structure. sicherung_einrichten later fetches it to add
    // the contact-person editor; run the other way round, that hook would be lost here.
    kunden::Kontaktverweise kontaktverweise;
    kontaktverweise.bediener_id = [] {
        return qint64 {Mitarbeiter::Bediener_ID};
    };
    kunden::kontaktverweise_setzen(std::move(kontaktverweise));

    Mandatenverwaltung::Umgebung mandanten;
    mandanten.mitarbeiterverwaltung_zeigen = mitarbeiterverwaltung_zeigen;
    // The dialling function takes a third argument that the company window has no value for, so it
    // is passed empty.
    mandanten.waehlen = [](const QString &nummer, const QString &name) {
        waehlhilfe::telefonnummer_waehlen(nummer, name, {});
    };
    mandanten.taskmanager = taskmanager;
    mandanten.task_kill = task_kill;
    // The second argument differs by caller: false from the company window, true from the settings
    // window.
    mandanten.mail_konten_zeigen = [](int mandant_id) {
        mail_Kontoverwaltung::fuer_mandant_zeigen(mandant_id, false);
    };
    // Here the company is known and the supplier is not, so the company's number goes into the
    // second place: company 3 gives {0, 3, ..., 0}.
    mandanten.online_abfrage_zeigen = [](int mandant_id) {
        online_abfrage_zeigen({0, mandant_id, QStringLiteral("Artikel"), {}, {}, 0}, false);
    };
    Online_Server_synchronisieren::teilnehmer_zeigen = [](long mandant_id) {
        if (forms::Form *f = modulfenster_laden(Online_Server_Teilnehmer::fenstername)) {
            // The company is handed over before the window is shown, so it does not appear first
            // with the participants of another one.
            static_cast<Online_Server_Teilnehmer *>(f)->zeigen(mandant_id);
            f->Show();
            fenster_nach_vorne(f);
        }
    };
    mandanten.online_sync_zeigen = [](int mandant_id) {
        if (forms::Form *f = modulfenster_laden(Online_Server_synchronisieren::fenstername)) {
            auto *sync = static_cast<Online_Server_synchronisieren *>(f);
            // Company and table are set before Show; an instance that is still loaded could
            // otherwise open with the values of the last call.
            sync->Mandant_NR = mandant_id;
            sync->Tabelle = QStringLiteral("Artikel");
            sync->Show();
            fenster_nach_vorne(sync);
        }
    };
    Mandatenverwaltung::umgebung_setzen(std::move(mandanten));
    // Both fetch the shared structures before changing them, so the hooks stored by the one
    // survive the other.
    mail_verbinden();
    etiketten_verbinden();
}

} // namespace

// Connects the settings window: the module sets itself up first, then the hooks below reach into
// the main window, the devices and other windows. They look everything up when called, so this may
// run before the main window exists.
void konfiguration_einrichten()
{
    konfiguration::einrichten();
    konfiguration::Umgebung &u = konfiguration::umgebung();
    u.skin = [] {
        const Start_Form *h = hauptfenster();
        return h ? h->skin : QString();
    };
    u.branchen_skin = [] {
        return Programm_Bezeichnungen::Branchen_Skin;
    };
    // The service is looked up at each call, so one that is set after this function has run is
    // found too. If none is set, the result is "" instead of a call into an empty function.
    u.kundendisplay_init = [] {
        const auto &init = hauptfensterdienste().kundendisplay_init;
        return init ? init() : QString();
    };
    u.scanner_oeffnen = [] {
        Start_Form *h = hauptfenster();
        return h ? h->scanner_oeffnen() : QString();
    };
    u.port_pruefen = [](int port, const QString &settings, const QString &dtr, const QString &rts) {
        return geraete::port_pruefen(port, settings, dtr, rts);
    };
    // Modal, so the hint is asked for only after the user has closed the window. An empty hint
    // shows no message.
    u.datenquellen_zeigen = [] {
        forms::instance<Datenquellen_Wahl>()->Show(forms::vbModal);
        if (const QString hinweis = datenquellen::wechsel_hinweis(); !hinweis.isEmpty())
            forms::MsgBox(hinweis, forms::vbInformation, QStringLiteral("Datenquellen"));
    };
    u.mail_konten_zeigen = [](int mandant_id) {
        mail_Kontoverwaltung::fuer_mandant_zeigen(mandant_id, true);
    };
    u.gebuehrenregeln_zeigen = gebuehren::regeln_fenster_zeigen;
    u.importfilter_festlegen = [] {
        marktplatz::importfilter_festlegen(true);
    };
    // The first address comes from memory, already without closing slash; the other two are read
    // from installation.ini at each call.
    u.herstelleradressen = [] {
        return konfiguration::Herstelleradressen {
            Programm_Bezeichnungen::Hersteller_URL,
            Programm_Bezeichnungen::installationswert(QStringLiteral("Hersteller_Marke_URL")),
            Programm_Bezeichnungen::installationswert(QStringLiteral("Hersteller_Kontakt"))};
    };
    u.lauftext_starten = [] {
        if (Start_Form *h = hauptfenster())
            h->Timer_Kundendisplay_Lauftext->start();
    };
    // Applies saved settings to the running program without a restart. The bar-code values live
    // outside the main window and are taken in any case; all others are fields of the main window
    // and are left out when it is not loaded.
    u.hauptfenster_setzen = [](const konfiguration::Hauptfensterwerte &w) {
        Programm_Bezeichnungen::Barcode_Font = w.Barcode_Font;
        Programm_Bezeichnungen::Barcode_Font_Size = w.Barcode_Font_Size;
        Programm_Bezeichnungen::BarCode_Praefix = w.BarCode_Praefix;
        Start_Form *h = hauptfenster();
        if (!h)
            return;
        h->SUCHE_NACH_RETURN_STARTEN = w.SUCHE_NACH_RETURN_STARTEN;
        // An unset value leaves the present limit alone, whereas a set but empty one clears it.
        // When both limits are empty, the article window's zeilenlimit reports false.
        if (w.DATENSATZ_LIMIT_BEGRENZUNG)
            h->DATENSATZ_LIMIT_BEGRENZUNG = *w.DATENSATZ_LIMIT_BEGRENZUNG;
        if (w.DATENSATZ_LIMIT_BEGRENZUNG_SQL)
            h->DATENSATZ_LIMIT_BEGRENZUNG_SQL = *w.DATENSATZ_LIMIT_BEGRENZUNG_SQL;
        h->Trennzeichen_Re_Form_Datum = w.Trennzeichen_Re_Form_Datum;
        h->SCANNER_Port = w.SCANNER_Port;
        h->Kassenlade_Port = w.Kassenlade_Port;
        // The setting is text, the main window's field a number: "2" gives 2, an empty text 0.
        h->KassenladeAnschluss = text::Val(w.KassenladeAnschluss);
        h->directPrinter_Modell = w.directPrinter_Modell;
        h->directPrinter_Port = qint16(w.directPrinter_Port);
        h->KL_Settings = w.KL_Settings;
        h->KL_DTR = w.KL_DTR;
        h->KL_RTS = w.KL_RTS;
        h->VERWENDE_ARTIKELPREIS_PRO_KUNDE_automatisch =
            w.VERWENDE_ARTIKELPREIS_PRO_KUNDE_automatisch;
        // The menu may be missing. It is hidden through its action, because that is the entry seen
        // in the menu bar; hiding the menu itself would not remove it.
        if (h->Mnu_Ebay_Tools)
            h->Mnu_Ebay_Tools->menuAction()->setVisible(w.Mnu_Ebay_Tools);
    };
}

// Only stores the update functions; nothing is checked or downloaded while this runs.
void update_einrichten()
{
    // At every start: a missing launcher first, then the check (it counts the start itself).
    hauptfensterdienste().update_pruefen = [] {
        // A launcher that cannot be provided is only logged: the text is empty on success, and the
        // update check runs either way.
        const QString fehlt = online::neulader_bereitstellen();
        if (!fehlt.isEmpty())
            qWarning().noquote() << fehlt;
        online::update_pruefen();
    };
    online::updateumgebung().update_fenster_zeigen = [] {
        if (forms::Form *f = modulfenster_laden(QStringLiteral("Programm_Update")))
            f->Show();
    };
    // A missing bar-code font comes from the update folder, checked as the launcher is.
    Public::programmdatei_quelle_setzen(online::programmdatei_laden);
}

// The table explorer opened by a menu entry shows that entry's table; the same table shown
// already stays as it is.
forms::Form *explorer_fuer_menue(const QString &menueintrag)
{
    // Built once, at the first call. "mnu_Lagerorte_edit" leads to the table "Lagerorte"; a name
    // not listed, or an empty one, gives an empty table name.
    static const QHash<QString, QString> tabellen = {
        {QStringLiteral("mnu_Lagerorte_edit"), QStringLiteral("Lagerorte")},
        {QStringLiteral("mnu_artikel_kategorien_edit"), QStringLiteral("Artikel_Kategorie")},
        {QStringLiteral("mnu_Spalten_biblio_edit"), QStringLiteral("Spalten_biblio")},
    };
    return datenbank_explorer::laden(tabellen.value(menueintrag));
}

// The backup window reports into the main window's status line and hands it the backup time;
// the main window runs the automatic backup at its start, its end and from its clock. The
// database tools window opens the windows of other areas.
void sicherung_einrichten()
{
    Datensicherung::Umgebung &u = Datensicherung::umgebung();
    // A message sent while there is no main window is dropped.
    u.statusmeldung = [](const QString &zeile) {
        if (Start_Form *h = hauptfenster())
            h->STATUSMELDUNG->setText(zeile);
    };
    // The hour is replaced in any case, the minute only when one is given: ("22", nothing) moves a
    // time of 20:15 to 22:15.
    u.zeit_setzen = [](const QString &stunde, std::optional<qint16> minute) {
        if (Start_Form *h = hauptfenster()) {
            h->Start_zeit_dasi_HH = stunde;
            if (minute)
                h->Start_zeit_dasi_MM = *minute;
        }
    };
    u.recht_pruefen = pws_pruefen::modul_pw_pruefen;
    // Handed to the main window as a service, so it can start the backup without knowing the
    // backup window.
    hauptfensterdienste().auto_datensicherung = [] {
        Datensicherung::automatisch_sichern();
    };
    // Registered after fenster_verbinden has run, so a registration check made there would not
    // find these windows.
    registrieren<Datenbank>(Datenbank::fenstername);
    registrieren<Datenbereinigung>(Datenbereinigung::fenstername);
    registrieren<Datenbank_convert_mdb_to_SQL>(Datenbank_convert_mdb_to_SQL::fenstername);
    Datenbank::Umgebung &db = Datenbank::umgebung();
    db.taskmanager = taskmanager;
    db.task_kill = task_kill;
    db.fehlerprotokoll_zeigen = [] {
        if (forms::Form *f = modulfenster_laden(QStringLiteral("fehlerprot")))
            f->Show();
    };
    // The tools the tools window opens work under its right.
    const QString werkzeugrecht = QStringLiteral("PW_DB_Tools");
    // Each hook holds its own copy of the right's name, because the local one is gone when the
    // hook runs.
    db.bereinigung_zeigen = [werkzeugrecht] {
        if (forms::Form *f = modulfenster_laden(Datenbereinigung::fenstername)) {
            // Remembered before the window is shown, so a company change finds it together with
            // its right and closes it if that right is denied in the new company.
            unter_recht_geoeffnet(f, werkzeugrecht);
            f->Show();
            fenster_nach_vorne(f);
        }
    };
    db.access_nach_sql_zeigen = [werkzeugrecht] {
        if (forms::Form *f = modulfenster_laden(Datenbank_convert_mdb_to_SQL::fenstername)) {
            unter_recht_geoeffnet(f, werkzeugrecht);
            f->Show();
            fenster_nach_vorne(f);
        }
    };
    // The table explorer: for the whole database from the tools window; for one table from the
    // menu entries, the customer window's contact persons, the article window's categories and
    // store locations and the translation window.
    modulfenster_registrieren(datenbank_explorer::fenstername,
                              [](const QString &menueintrag) -> forms::Form * {
                                  // Here the menu entry's name counts, in contrast to the
                                  // factories made by registrieren: it decides which table the
                                  // window shows.
                                  return explorer_fuer_menue(menueintrag);
                              });
    tabellen_explorer::umgebung().support_pruefen =
        Programm_Bezeichnungen::support_passwort_pruefen;
    tabellen_explorer::umgebung().recht_pruefen = pws_pruefen::modul_pw_pruefen;
    // One function for the translation window and the article window. The explorer's opening
    // function returns its window, which only has to be brought to the front.
    const auto auf_tabelle = [](const QString &tabelle) {
        fenster_nach_vorne(datenbank_explorer::oeffnen(tabelle));
    };
    // The empty name stands for the whole database, not for one table. The window is remembered
    // under the tools right like the other two tools.
    db.explorer_zeigen = [werkzeugrecht] {
        forms::Form *f = datenbank_explorer::oeffnen({});
        unter_recht_geoeffnet(f, werkzeugrecht);
        fenster_nach_vorne(f);
    };
    language_set::tabelle_bearbeiten = auf_tabelle;
    // Fetched again instead of started empty, because fenster_verbinden and etiketten_verbinden
    // have already stored their hooks in it.
    artikel::Artikelverweise artikelseite = artikel::artikelverweise();
    artikelseite.tabelle_bearbeiten = auf_tabelle;
    artikel::artikelverweise_setzen(std::move(artikelseite));
    // Has to come after fenster_verbinden, which stores a fresh structure; the copy keeps the
    // operator hook set there.
    kunden::Kontaktverweise kontakte = kunden::kontaktverweise();
    // Only the shown customer's contact persons: the table holds every customer's.
    kontakte.ansprechpartner_bearbeiten = [](qint64 kunde) {
        // The pair of column and value restricts the table: for customer 17 the rows whose Ku_ID
        // is 17.
        fenster_nach_vorne(datenbank_explorer::oeffnen(QStringLiteral("Kunden_Ansprechpartner"),
                                                       {QStringLiteral("Ku_ID"), kunde}));
    };
    kunden::kontaktverweise_setzen(std::move(kontakte));
    db.kunde_id_0_bereinigen = [] {
        public_Kunden::kunde_id_0_bereinigen();
    };
    db.hersteller_url = [] {
        return Programm_Bezeichnungen::Hersteller_URL;
    };
    Datenimport::taskmanager = taskmanager;
    Datenimport::task_kill = task_kill;
    Datenimport::datensicherung_zeigen = [] {
        if (forms::Form *f = modulfenster_laden(Datensicherung::fenstername)) {
            f->Show();
            fenster_nach_vorne(f);
        }
    };
}

// Ends the program at the user's request. With a main window its own shutdown does the work.
// Without one every loaded window is asked to close, and a single refusal stops the end; windows
// closed before it stay closed.
void programm_auf_wunsch_beenden()
{
    if (Start_Form *h = hauptfenster()) {
        h->Programmende();
        return;
    }
    // The list is copied first, because unloading a window changes the list of loaded ones. The
    // guarded pointers turn null when closing one window also deletes another.
    QList<QPointer<forms::Form>> offen;
    for (forms::Form *f : forms::loadedForms())
        offen << f;
    // Windows that have gone in the meantime are skipped. The close reason tells each remaining
    // one that the whole program is ending, not just this window.
    for (const QPointer<forms::Form> &f : offen)
        if (f && f->isLoaded() && !f->Unload(forms::vbAppWindows))
            return;
    forms::endProgram();
}

// Sets up the whole program before its windows are used. The order carries dependencies: the
// till's own setup before the hooks that extend it, registration before the wiring that checks it,
// and the backup step last, since it adds to structures the wiring has stored.
void programm_einrichten()
{
    // The title of every message box that names none.
    forms::setApplicationTitle(QStringLiteral("VexaKontor"));
    // Grids head the database's columns in German words.
    forms::DataGrid::setDefaultHeadings(Public::spaltentitel);
    Public::fehlerprotokoll_fuer_fenster_einrichten();
    schema::einrichten();
    // The schema code gets this clean-up as a function, so it can run it without depending on the
    // customer area; the next call does the same for the closing area.
    Datenbank_Update::kunde_id_0_bereinigen_registrieren(
        [] { public_Kunden::kunde_id_0_bereinigen(); });
    Datenbank_Update::zbon_altbestand_registrieren(abschluss::altbestand_uebernehmen);
    // The wizard is modal, so the connection values are read again only after the choice is made.
    // Without the second line the caller would go on with the old data source.
    pruef_DB_Mitarbeiter::setDatenquellenWahl([] {
        forms::instance<Datenquellen_Wahl>()->Show(forms::vbModal);
        Programm_Bezeichnungen::datenbankwerte_setzen();
    });
    // Before fenster_verbinden, which takes a copy of the till's environment and extends it.
    kasse::kasse_einrichten();
    berichte_einrichten();
    konfiguration_einrichten();
    // Must precede the next call, which asks by name whether certain windows are registered and
    // leaves their hooks out if not.
    fenster_registrieren();
    fenster_verbinden();
    kontakte::umgebung().taskmanager = taskmanager;
    kontakte::umgebung().task_kill = task_kill;
    kontakte_einrichten();
    geraete_einrichten();
    update_einrichten();
    // After fenster_verbinden, because that function stores the customer contact hooks afresh and
    // would remove the one added here.
    sicherung_einrichten();
}

} // namespace shell
