// The customer window: loading, the shown customer, the record commands and unloading.

#include "main/customers/Kundenverwaltung.h"

#include "main/articles/fensterbau.h"
#include "main/bank/verzeichnis/bankverzeichnis.h"
#include "main/core/auswahllisten.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/formhilfen.h"
#include "main/core/programmwerte.h"
#include "main/core/schnellhilfe.h"
#include "main/core/verbindung.h"
#include "main/customers/kontaktbereiche.h"
#include "main/customers/kundenkennwort.h"
#include "main/customers/kundensuche_status.h"
#include "platform/forms/events.h"
#include "platform/text/vb.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <exception>

namespace kunden {

namespace {

// Built on first use, so it exists before other static objects could ask for it. Its callbacks may
// be empty until kundenverwaltung_umgebung_setzen has run, so they are checked before a call.
KundenverwaltungUmgebung &umgebung()
{
    static KundenverwaltungUmgebung u;
    return u;
}

// The pickers of the record and the box each writes into.
struct Auswahlziel
{
    // A pointer to member, not to a control: the table is constant and shared, and verdrahten
    // resolves it for its own window with `this->*`.
    forms::ComboBox *Kundenverwaltung::*auswahl;
    int feld;
};
// A further picker needs just a line here; verdrahten wires the table in a loop. The pair must
// name the picker and the field it fills, since nothing else checks that they belong together.
constexpr Auswahlziel auswahlziele[] = {
    {&Kundenverwaltung::Combo_Anrede, feld::Anrede},
    {&Kundenverwaltung::Combo_Anrede_Liefer_Adr, feld::Anrede_Liefer_Adr},
    {&Kundenverwaltung::Combo_Bundesland, feld::Bundesland},
    {&Kundenverwaltung::Combo_Bundesland_Liefer_Adr, feld::Bundesland_Liefer_Adr},
    {&Kundenverwaltung::Combo_Land, feld::Land},
    {&Kundenverwaltung::Combo_Land_Liefer_Adr, feld::Land_Liefer_Adr},
    {&Kundenverwaltung::Combo_Ku_Status, feld::KU_STATUS},
    {&Kundenverwaltung::Combo_Mitarbeiter, feld::Kundenberater},
    {&Kundenverwaltung::Combo_individuell_preis_Kunde_auswahl, feld::individuell_preis_Teilnahme},
};

} // namespace

// Replaces the whole environment: a callback missing in `u` is empty afterwards, even if it was
// set before.
void kundenverwaltung_umgebung_setzen(KundenverwaltungUmgebung u)
{
    umgebung() = std::move(u);
}

// Code elsewhere gets a read-only view; changes go through kundenverwaltung_umgebung_setzen.
const KundenverwaltungUmgebung &kundenverwaltung_umgebung()
{
    return umgebung();
}

Kundenverwaltung *kundenverwaltung_oeffnen()
{
    auto *fenster = forms::instance<Kundenverwaltung>();
    fenster->Show();
    // An already open window may lie behind others, so its frame is brought to the front as well.
    fenster->container()->raise();
    return fenster;
}

} // namespace kunden

using kunden::Status;

Kundenverwaltung::~Kundenverwaltung() = default;

void Kundenverwaltung::verdrahten()
{
    // A function and not a stored name: the operator is looked up at the time of the command, so a
    // change of employee counts without wiring again.
    befehle.bediener = [] {
        if (kunden::umgebung().bediener_name)
            return kunden::umgebung().bediener_name();
        return Hauptfenster::lbl_Mitarbeiter_Name;
    };

    forms::onClick(cmd_neu_DS, this, [this] { cmd_neu_DS_Click(); });
    forms::onClick(cmd_bearbeite_DS, this, [this] { cmd_bearbeite_DS_Click(); });
    forms::onClick(cmd_bearbeiten_ABBRUCH, this, [this] { cmd_bearbeiten_ABBRUCH_Click(); });
    forms::onClick(cmd_SPEICHERN, this, [this] { cmd_SPEICHERN_Click(); });
    forms::onClick(cmd_SPEICHERN_exit, this, [this] { cmd_SPEICHERN_exit_Click(); });
    forms::onClick(cmd_loesche_DS, this, [this] { cmd_loesche_DS_Click(); });
    forms::onClick(cmd_alle_loesch, this, [this] { cmd_alle_loesch_Click(); });
    forms::onClick(cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr, this,
                   [this] { cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr_Click(); });
    forms::onClick(cmd_insert_standard_Zahlung_text, this,
                   [this] { cmd_insert_standard_Zahlung_text_Click(); });
    forms::onClick(cmd_suche_Bank, this, [this] { cmd_suche_Bank_Click(); });
    forms::onClick(cmd_ueberweisung, this, [this] { cmd_ueberweisung_Click(); });
    forms::onClick(Combo_Bankname, this, [this] { Combo_Bankname_Click(); });
    forms::onClick(cmd_Kennwort_anzeigen, this, [this] { cmd_Kennwort_anzeigen_Click(); });
    forms::onClick(show_help, this, [this] { public3::hilfe_symbole_umschalten(*this); });
    forms::onClick(Check_kundenberater, this, [this] { suche_start(); });

    // At rest a choice is ignored. While a record is being edited it goes into the mask first and
    // from there into the boxes, so the mask stays the one place that holds the record.
    for (const kunden::Auswahlziel &z : kunden::auswahlziele) {
        forms::ComboBox *c = this->*(z.auswahl);
        const int index = z.feld;
        // The picker and the index are captured by value, since the loop's variables are gone when
        // the click comes.
        forms::onClick(c, this, [this, c, index] {
            if (maske.DATENSATZ_STATUS == Status::RUHE)
                return;
            maske.setzen(index, c->currentText());
            maske_zeigen();
        });
    }
    // Works like the pickers above, with the date written as text: 5 March 1980 becomes
    // "05.03.1980". CloseUp is used because the picker shows a date from the start (Form_Load sets
    // today), which must not count as a birthday.
    forms::on(DTPicker_Geburtsdatum, &forms::DatePicker::CloseUp, this, [this] {
        if (maske.DATENSATZ_STATUS == Status::RUHE)
            return;
        maske.setzen(kunden::feld::Geburtsdatum,
                     DTPicker_Geburtsdatum->Value().toString(QStringLiteral("dd.MM.yyyy")));
        maske_zeigen();
    });

    // The filter sits on the inner input widget, which receives the keys and the focus. The two
    // properties tell eventFilter that the sender is a record box and which field it holds.
    txtFields.wire([this](int index, kunden::Textfeld *box) {
        box->eingabe()->installEventFilter(this);
        box->eingabe()->setProperty("Index", index);
        box->eingabe()->setProperty("txtFields", true);
        connect(box, &kunden::Textfeld::textChanged, this,
                [this, index] { txtFields_Change(index); });
    });
}

// --- The record into the controls -------------------------------------------------------------

void Kundenverwaltung::maske_zeigen()
{
    // setText reports a change for each box that gets a new text. With this flag txtFields_Change
    // ignores these, so that copying the mask out does not write back into it.
    synchron_ = true;
    // Not each index needs a box: find gives null for a field without one, and that field lives in
    // the mask alone.
    for (int i = 0; i < kunden::anzahl_felder; ++i)
        if (kunden::Textfeld *box = txtFields.find(i))
            box->setText(maske.txtFields.at(static_cast<std::size_t>(i)));
    synchron_ = false;
    ID_Nummer->setText(maske.ID_Nummer);
    Kundenname->setText(maske.txtFields.at(kunden::feld::Name));
    lbl_Kundenberater->setText(maske.lbl_Kundenberater);
    setWindowTitle(maske.caption);
    // A stored remote password shows only as a hint.
    if (auto *pw = txtFields.find(kunden::feld::Login_PW))
        pw->setToolTip(maske.kennwort_gespeichert
                           ? QStringLiteral("Ein Kennwort ist gespeichert. Leer lassen, um es zu "
                                            "behalten.")
                           : QStringLiteral("Wird verschlüsselt gespeichert und nicht wieder "
                                            "angezeigt."));
    // Comes with each display, so the locks and buttons follow the status whenever a command has
    // changed it.
    steuerzustand_anwenden(maske.DATENSATZ_STATUS);
}

// Applies the table of a status. `wert` has two meanings: for an entry with an index it is the
// read-only state of a box, for one with a name the enabled state of a control. True therefore
// locks a box but opens a button.
void Kundenverwaltung::steuerzustand_anwenden(kunden::Status status)
{
    for (const kunden::Steuerwert &w : kunden::steuerzustand(status)) {
        if (w.index >= 0) {
            if (kunden::Textfeld *box = txtFields.find(w.index))
                box->setReadOnly(w.wert);
            continue;
        }
        // A name without a matching control is skipped silently, so a misspelt entry in the table
        // shows up only as a button that does not change.
        if (QWidget *c = findChild<QWidget *>(w.name))
            c->setEnabled(w.wert);
    }
    // Edit and delete need a shown customer at rest.
    if (status == Status::RUHE && !maske.gezeigte_id()) {
        // Must follow the loop, whose entries may have enabled the two buttons again.
        cmd_bearbeite_DS->setEnabled(false);
        cmd_loesche_DS->setEnabled(false);
    }
}

void Kundenverwaltung::txtFields_Change(int index)
{
    // The text came from the mask itself in maske_zeigen, not from the user.
    if (synchron_)
        return;
    maske.setzen(index, txtFields(index)->text());
    // The heading follows while the name is typed. It is read back from the mask, so it shows the
    // value as setzen stored it.
    if (index == kunden::feld::Name)
        Kundenname->setText(maske.txtFields.at(kunden::feld::Name));
}

// Carries out what a command decided, in a fixed order: the search text before the search that
// reads it, the tab before the focus, because a control on a hidden page cannot take it, the
// message when the window already shows the new state, and closing last, since nothing of the
// window may be used after it.
void Kundenverwaltung::folge_ausfuehren(const kunden::Folge &folge)
{
    if (!folge.suchtext.isEmpty())
        txt_Suchstring->setText(folge.suchtext);
    if (folge.liste_suchen)
        suche_start();
    maske_zeigen();
    if (folge.tab >= 0)
        SSTab1->setCurrentIndex(folge.tab);
    // The focus target is given by object name; an unknown name leaves the focus where it is.
    if (!folge.fokus.isEmpty())
        if (QWidget *w = findChild<QWidget *>(folge.fokus))
            w->setFocus();
    if (!folge.meldung.isEmpty())
        forms::MsgBox(folge.meldung, forms::vbOKOnly);
    if (folge.schliessen)
        Unload();
}

// --- The shown customer -----------------------------------------------------------------------

void Kundenverwaltung::suche_start()
{
    // The list's search is plugged in as a function. If it is set, it does the whole job,
    // including which customer is shown.
    if (suche_start_umsetzung) {
        suche_start_umsetzung();
        return;
    }
    // Without the list: the shown customer afresh.
    if (const auto id = maske.gezeigte_id())
        kunde_zeigen(*id);
    else
        maske_zeigen();
}

// Loads a customer into the mask and shows it. A customer that is not found, or whose reading
// fails, leads to an empty mask, so that the previous customer's data does not stand under a wrong
// number.
void Kundenverwaltung::kunde_zeigen(qint64 id)
{
    // While a record is being edited, loading would overwrite the input.
    if (maske.DATENSATZ_STATUS != Status::RUHE)
        return;
    std::optional<kunden::Kundenfelder> felder;
    Public::Spaltenwerte geladen;
    bool kennwort = false;
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        felder = kunden::kunde_lesen(v, id, &geladen);
        // Asks only whether a password is stored: the query returns the ID and not the password,
        // and a non-empty answer means there is one. maske_zeigen turns this into the hint at the
        // box.
        if (felder)
            kennwort =
                !Public::Datenbank_Abfrage(
                     QStringLiteral("SELECT ID FROM Kunden WHERE ID = ? AND Login_PW <> ''"), {id})
                     .isEmpty();
    } catch (const ado::Error &e) {
        // The failure goes to the log without a message box; the user sees the empty mask.
        qWarning("Kundenverwaltung kunde_zeigen: %s", qPrintable(e.description));
    }
    maske.alle_setzen(felder.value_or(kunden::Kundenfelder {}));
    maske.kennwort_gespeichert = kennwort;
    maske.geladen = geladen;
    // "0000" stands for no customer.
    maske.ID_Nummer = felder ? QString::number(id) : QStringLiteral("0000");
    maske_zeigen();
    // Must follow maske_zeigen: the counting takes the number from the label that maske_zeigen has
    // just set.
    offene_posten_zaehlen();
}

// The result says whether a customer was there to reload, not whether the reading succeeded.
// During editing kunde_zeigen returns without loading, and the result is still true.
bool Kundenverwaltung::kundendatensatz_neu_laden(bool meldung)
{
    const std::optional<qint64> id = maske.gezeigte_id();
    if (!id) {
        // A caller that reloads on its own account passes false and gets no message.
        if (meldung)
            forms::MsgBox(kunden::nicht_markiert_text, forms::vbExclamation,
                          kunden::nicht_markiert_titel);
        return false;
    }
    kunde_zeigen(*id);
    return true;
}

void Kundenverwaltung::offene_posten_zaehlen()
{
    const QString id = ID_Nummer->text();
    // Before the first customer is shown the label can be empty, and the counters stay as they
    // are.
    if (id.isEmpty())
        return;
    // One value for one placeholder: a new query in the table below must also have exactly one
    // `?`. The label's "0000" is read as the number 0.
    const QVariantList werte = {static_cast<qint64>(text::Val(id))};
    // The first counter takes invoices whose payment status is filled and not 'GEBUCHT'; a NULL
    // status is not counted, because a comparison with NULL is not true in SQL, negated or not.
    // The third one looks at the invoice's own STATUS instead, so one invoice can be in both.
    const std::pair<QLabel *, const char *> zaehler[] = {
        {lbl_zahlungen_offen,
         "SELECT count(ID) FROM rechnung WHERE Ku_ID = ? AND NOT "
         "Zahlung_Status = '' AND NOT Zahlung_Status = 'GEBUCHT'"},
        {lbl_ueberweisungen_offen,
         "SELECT count(ID) FROM ueberweisungen WHERE Ku_ID = ? AND STATUS = 'OFFEN'"},
        {lbl_offene_Rechnungen,
         "SELECT count(ID) FROM rechnung WHERE Ku_ID = ? AND STATUS = "
         "'OFFEN'"},
        {lbl_offene_Lieferscheine,
         "SELECT count(ID) FROM lieferschein WHERE Ku_ID = ? AND STATUS = 'OFFEN'"},
    };
    // The count is shown as the text the query returns, without conversion.
    for (const auto &[label, sql] : zaehler)
        label->setText(Public::Datenbank_Abfrage(QString::fromLatin1(sql), werte));
}

// Shows the given customers, as the search window does with its choice. During editing the lock
// returns a message, and the open record stays untouched.
void Kundenverwaltung::erweiterte_suche(const QVector<qint64> &ids)
{
    if (const auto sperre = kunden::erweiterte_suche_sperre(maske.DATENSATZ_STATUS)) {
        forms::MsgBox(*sperre, forms::vbInformation);
        return;
    }
    // The plugged-in search has no parameters, so the ids are left in the member for it to pick
    // up. Without it just the first id can be shown; an empty list then shows nothing new.
    ERWEITERTE_SUCHE_IDS = ids;
    artikel::fensterbau::fensterschritt("Kundenverwaltung", "erweiterte_suche", [this] {
        if (suche_start_umsetzung)
            suche_start_umsetzung();
        else if (!ERWEITERTE_SUCHE_IDS.isEmpty())
            kunde_zeigen(ERWEITERTE_SUCHE_IDS.constFirst());
    });
    // Cleared once the search is done, or the next ordinary search would still find the ids there.
    ERWEITERTE_SUCHE_IDS.clear();
}

// --- Record commands --------------------------------------------------------------------------

void Kundenverwaltung::befehlsrahmen_setzen()
{
    befehle.txt_Suchstring = txt_Suchstring->text();
    befehle.Combo_suche_in_Spalte = Combo_suche_in_Spalte->currentText();
}

void Kundenverwaltung::cmd_neu_DS_Click()
{
    // The pattern of the record commands: `befehle` decides and returns the consequences, and
    // folge_ausfuehren alone applies them to the controls.
    folge_ausfuehren(befehle.cmd_neu_DS_Click());
}

void Kundenverwaltung::cmd_bearbeite_DS_Click()
{
    // The command gets the reading as a function, so it can fetch the record at the start of
    // editing instead of trusting what is on screen. The connection exists for this one read and
    // goes when the function returns.
    const kunden::Folge f =
        befehle.cmd_bearbeite_DS_Click([](qint64 id, Public::Spaltenwerte *geladen) {
            ado::Connection v;
            Public::verbindung_oeffnen(v);
            return kunden::kunde_lesen(v, id, geladen);
        });
    folge_ausfuehren(f);
}

void Kundenverwaltung::cmd_bearbeiten_ABBRUCH_Click()
{
    folge_ausfuehren(befehle.cmd_bearbeiten_ABBRUCH_Click());
}

void Kundenverwaltung::cmd_SPEICHERN_Click()
{
    // Before the command, which may need the search text and column in its result.
    befehlsrahmen_setzen();
    folge_ausfuehren(befehle.cmd_SPEICHERN_Click());
}

void Kundenverwaltung::cmd_SPEICHERN_exit_Click()
{
    befehlsrahmen_setzen();
    folge_ausfuehren(befehle.cmd_SPEICHERN_exit_Click());
}

void Kundenverwaltung::cmd_loesche_DS_Click()
{
    folge_ausfuehren(befehle.cmd_loesche_DS_Click());
}

// Deletes what the list holds, not just the marked customer. If the list is connected its ids
// count even when there are none: an empty list stays empty and does not fall back to the shown
// customer, who is used only without a list.
void Kundenverwaltung::cmd_alle_loesch_Click()
{
    QVector<qint64> ids;
    if (gelistete_ids)
        ids = gelistete_ids();
    else if (const auto id = maske.gezeigte_id())
        ids = {*id};
    folge_ausfuehren(befehle.cmd_alle_loesch_Click(ids));
}

void Kundenverwaltung::cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr_Click()
{
    if (maske.DATENSATZ_STATUS == Status::RUHE)
        return;
    // Changes the mask's array directly, so the boxes show the copied address only after
    // maske_zeigen.
    kunden::rechnungsadresse_uebernehmen(maske.txtFields);
    maske_zeigen();
}

void Kundenverwaltung::cmd_insert_standard_Zahlung_text_Click()
{
    // Unlike most edit commands, which do nothing at rest, this one says why.
    if (maske.DATENSATZ_STATUS == Status::RUHE) {
        forms::MsgBox(kunden::zahlungstext_gesperrt, forms::vbInformation, QString());
        return;
    }
    // Replaces the text that is in the field; nothing is appended.
    maske.setzen(kunden::feld::Kunde_Zahlung_ZIEL_Hinweis, kunden::standard_zahlungstext);
    maske_zeigen();
}

void Kundenverwaltung::cmd_suche_Bank_Click()
{
    // Checked before the status, so that the message also appears at rest.
    if (!bankverzeichnis::vorhanden()) {
        // No directory is shipped: the button says so instead of doing nothing.
        forms::MsgBox(kunden::kein_bankverzeichnis_text, forms::vbOKOnly | forms::vbInformation,
                      kunden::kein_bankverzeichnis_titel);
        return;
    }
    if (maske.DATENSATZ_STATUS == Status::RUHE)
        return;
    // Looks up the name for the bank code in the mask, which holds what was typed even before
    // saving. Without a match the mask keeps its bank name.
    if (const auto name = bankverzeichnis::bankname(maske.txtFields[kunden::feld::BLZ],
                                                    kunden::bankname_breite())) {
        maske.setzen(kunden::feld::Bankname, *name);
        maske_zeigen();
    }
}

void Kundenverwaltung::cmd_ueberweisung_Click()
{
    // Works on the shown customer in any status, since nothing in the record is changed.
    const std::optional<qint64> id = maske.gezeigte_id();
    if (!id) {
        forms::MsgBox(QStringLiteral("Bitte wählen Sie zuerst einen gültigen Kunden aus!"),
                      forms::vbExclamation, QStringLiteral("Überweisungen anzeigen - Fehler"));
        return;
    }
    const auto &u = kunden::kundenverwaltung_umgebung();
    // A missing check refuses here: without recht_pruefen nobody gets to the transfers. The menu
    // command of the search window treats a missing check the other way round.
    if (!u.recht_pruefen || !u.recht_pruefen(QStringLiteral("PW_Ueberweisungen")))
        return;
    if (u.ueberweisungen_zeigen)
        u.ueberweisungen_zeigen(*id);
}

// The reverse of cmd_suche_Bank_Click: the chosen name gives the bank code. The name is taken over
// in any case, the code only if the directory knows it; otherwise the old code stays in the mask.
void Kundenverwaltung::Combo_Bankname_Click()
{
    if (maske.DATENSATZ_STATUS == Status::RUHE)
        return;
    maske.setzen(kunden::feld::Bankname, Combo_Bankname->currentText());
    // The same width as in cmd_suche_Bank_Click, so both directions look for names of the same
    // length.
    if (const auto blz =
            bankverzeichnis::blz(Combo_Bankname->currentText(), kunden::bankname_breite()))
        maske.setzen(kunden::feld::BLZ, *blz);
    maske_zeigen();
}

void Kundenverwaltung::cmd_Kennwort_anzeigen_Click()
{
    const std::optional<qint64> id = maske.gezeigte_id();
    if (!id)
        return;
    const auto &recht = kunden::kundenverwaltung_umgebung().recht_pruefen;
    // The right is checked before the password is read, and a missing check counts as a refusal.
    if (!recht || !recht(QStringLiteral("PW_Kundenverwaltung")))
        return;
    // The password goes from here into the message box and not into the mask, so it does not end
    // up in a box or in a later save.
    const kunden::Kennwortanzeige a = kunden::kennwort_anzeigen(*id);
    if (!a.gezeigt) {
        forms::MsgBox(a.meldung, forms::vbOKOnly | forms::vbExclamation, kunden::kennwort_titel);
        return;
    }
    forms::MsgBox(QStringLiteral("Login Kennwort: ") + a.text, forms::vbOKOnly,
                  kunden::kennwort_titel);
}

// --- Scanner, keys ----------------------------------------------------------------------------

void Kundenverwaltung::serielle_scanner_daten_uebergabe(const QString &code)
{
    // An empty code would otherwise clear the search text or the customer number.
    if (code.isEmpty())
        return;
    // The status and the tab decide what a scan means: at rest on the list it is a search for a
    // customer number, during editing on the address tab it is the new customer number. In the
    // other combinations the code is dropped.
    if (maske.DATENSATZ_STATUS == Status::RUHE && SSTab1->currentIndex() == kunden::tab_liste) {
        txt_Suchstring->setText(code);
        Combo_suche_in_Spalte->setCurrentText(QStringLiteral("KU_NR"));
        suche_start();
    } else if (maske.DATENSATZ_STATUS != Status::RUHE
               && SSTab1->currentIndex() == kunden::tab_adresse) {
        // The scan replaces the whole number; it is not inserted at the cursor.
        maske.setzen(kunden::feld::Ku_Nr, code);
        maske_zeigen();
        if (auto *box = qobject_cast<QLineEdit *>(txtFields(kunden::feld::Ku_Nr)->eingabe())) {
            // The cursor goes behind the number and nothing stays selected, so that the next key
            // does not overwrite what was scanned.
            box->setCursorPosition(box->text().size());
            box->deselect();
            box->setFocus();
        }
    }
    forms::DoEvents();
}

bool Kundenverwaltung::eventFilter(QObject *watched, QEvent *event)
{
    // The help symbols are recognised by their object name and carry their number in the property
    // "Index". The event is passed on afterwards.
    if (event->type() == QEvent::MouseButtonRelease
        && watched->objectName().startsWith(QLatin1String("help("))) {
        const int n = watched->property("Index").toInt();
        forms::guarded(forms::moduleOf(this),
                       [this, n] { public3::quick_help_text_zeigen(*this, n); });
    }
    // Set in verdrahten. An object without the property gives false and skips this part.
    if (watched->property("txtFields").toBool()) {
        const int index = watched->property("Index").toInt();
        // Remembers which box was entered last, so that it is still known after a button has taken
        // the focus.
        if (event->type() == QEvent::FocusIn)
            letztes_feld_Nr = index;
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            const bool eingabe = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            // Return moves on, but makes a new line in the long notes.
            if (eingabe && !kunden::mehrzeilig(index)) {
                // True ends the event here; passed on, the key would also reach the box or the
                // window.
                focusNextChild();
                return true;
            }
            // The customer number takes digits and a leading minus only.
            if (index == kunden::feld::Ku_Nr && !k->text().isEmpty()) {
                // Null for an input that is not a line edit; a minus is then refused, because its
                // position cannot be told.
                auto *box = qobject_cast<QLineEdit *>(static_cast<QWidget *>(watched));
                const QChar c = k->text().at(0);
                // "-5" can be typed, "5-" cannot: the minus counts only with the cursor at the
                // very start.
                const bool minus = c == QLatin1Char('-') && box && box->cursorPosition() == 0;
                // Characters that do not print, such as Backspace, pass, or the number could not
                // be corrected.
                if (c.isPrint() && !c.isDigit() && !minus)
                    return true;
            }
        }
    }
    return forms::Form::eventFilter(watched, event);
}

// --- Load and unload --------------------------------------------------------------------------

void Kundenverwaltung::Form_Load()
{
    container()->raise();
    // Reports the window under its name; Form_Unload takes it back under the same name.
    if (kunden::umgebung().taskmanager)
        kunden::umgebung().taskmanager(kunden::fenstername);
    {
        // The new range lifts the value from 0 to 1, which must not be reported as scrolling.
        const QSignalBlocker sperre(VScroll_grid);
        VScroll_grid->setRange(1, 200);
    }
    // The stored position comes first and the frame is fitted afterwards; in the other order the
    // stored position would undo the fitting.
    Public::fenster_position_laden(*this);
    artikel::fensterbau::rahmen_einpassen(container(), this);
    // There may be no active window, for example while the program is in the background; the icon
    // then stays as it is.
    if (QWidget *haupt = QApplication::activeWindow())
        setWindowIcon(haupt->windowIcon());

    artikel::fensterbau::fensterschritt("Kundenverwaltung", "Bilder", [this] {
        if (!kunden::umgebung().skin)
            return;
        const QString skin = kunden::umgebung().skin();
        Public::bild_einpassen(Menu_oben, skin + QStringLiteral("vexa_background_menu.jpg"), true);
        // The second picture is shown only if it could be loaded; otherwise the control stays as
        // it was built.
        if (Public::bild_einpassen(Image1_rechnungs_auswertungsdetails,
                                   skin + QStringLiteral("vexa_background_quickview_menu.jpg"),
                                   true))
            Image1_rechnungs_auswertungsdetails->show();
    });
    lbl_Kundenberater->clear();
    const QDate heute = QDate::currentDate();
    {
        // Start values are not input: without the blockers the tabs and date pickers would report
        // changes while the window is half filled. They end with this block, so these controls
        // report again for the rest of the loading.
        const QSignalBlocker b1(txt_DATUM_von), b2(txt_DATUM_bis), b3(DTPicker_Geburtsdatum),
            b4(SSTab1), b5(SSTab_Notizen);
        txt_DATUM_von->setValue(heute);
        txt_DATUM_bis->setValue(heute.addDays(1));
        DTPicker_Geburtsdatum->setValue(heute);
        SSTab1->setCurrentIndex(kunden::tab_liste);
        SSTab_Notizen->setCurrentIndex(0);
    }
    // Must stand before the first search: kunde_zeigen loads nothing in another status.
    maske.DATENSATZ_STATUS = Status::RUHE;

    // These blockers last to the end of Form_Load, so filling the search controls starts no search
    // and the list is searched once, in the last step.
    const QSignalBlocker b1(Combo_suche_in_Spalte), b2(Check_kundenberater),
        b3(Combo_Ku_Status_suche), b4(Check_kundensuche_online_daten),
        b5(Check_kundensuche_diverse_felder), b6(Combo_suche_nach_Datum);
    artikel::fensterbau::fensterschritt("Kundenverwaltung", "Suchspalten", [this] {
        const QString kundensuche = QStringLiteral("KundenSuche");
        // With this skin the option for the online columns is not read from the settings and keeps
        // the state the window was built with.
        const bool branche = kunden::umgebung().branchen_skin
            && kunden::umgebung().branchen_skin() == QLatin1String("limora.skin");
        if (!branche)
            Check_kundensuche_online_daten->setChecked(
                text::Val(Public::config_ini_lesen(
                    kundensuche, QStringLiteral("Check_kundensuche_online_daten")))
                == 1);
        Check_kundensuche_diverse_felder->setChecked(
            text::Val(Public::config_ini_lesen(kundensuche,
                                               QStringLiteral("Check_kundensuche_diverse_felder")))
            == 1);
        // Needs the two check boxes set just above, since they decide which columns are offered.
        Combo_suche_in_Spalte->clear();
        Combo_suche_in_Spalte->addItems(
            kunden::suchspalten(Check_kundensuche_online_daten->isChecked(),
                                Check_kundensuche_diverse_felder->isChecked()));
        // The column and the employee filter have the window's own section. The status and the two
        // column options are in the search window's section, so both windows work with the same
        // values.
        QString spalte = Public::config_ini_lesen(QStringLiteral("Kundenverwaltung"),
                                                  QStringLiteral("Combo_suche_in_Spalte"));
        // A stored column the picker does not offer (the password) falls back too.
        if (spalte.isEmpty() || Combo_suche_in_Spalte->findText(spalte) < 0)
            spalte = QStringLiteral("Ku_Nr");
        Combo_suche_in_Spalte->setCurrentText(spalte);
        // Any stored text with a 1 in it counts as checked, as in the search window.
        Check_kundenberater->setChecked(
            Public::config_ini_lesen(QStringLiteral("Kundenverwaltung"),
                                     QStringLiteral("Check_kundenberater"))
                .contains(QLatin1Char('1')));
        Combo_Ku_Status_suche->setCurrentText(
            Public::config_ini_lesen(kundensuche, QStringLiteral("Combo_Ku_Status_suche")));
    });
    artikel::fensterbau::fensterschritt("Kundenverwaltung", "Jahre", [this] {
        Combo_Statistik_Auswahl->clear();
        const int jahr = QDate::currentDate().year();
        // The current year and the four before it: in 2030 the list runs from 2030 down to 2026.
        for (int i = 0; i < 5; ++i)
            Combo_Statistik_Auswahl->addItem(QString::number(jahr - i));
        Combo_Statistik_Auswahl->setCurrentText(QString::number(jahr));
    });
    artikel::fensterbau::fensterschritt("Kundenverwaltung", "Datumsfilter", [this] {
        Combo_suche_nach_Datum->clear();
        // The empty first entry lets the user take a chosen date column back.
        Combo_suche_nach_Datum->addItems({QString(), QStringLiteral("Geburtsdatum"),
                                          QStringLiteral("Kunde_seit_Dat"),
                                          QStringLiteral("timestamp1")});
        Combo_suche_nach_Datum->setCurrentIndex(-1);
    });
    artikel::fensterbau::fensterschritt("Kundenverwaltung", "Auswahllisten", [this] {
        // Clearing and filling move the current entry, and these pickers write into the mask when
        // clicked.
        const QSignalBlocker s1(Combo_Anrede), s2(Combo_Anrede_Liefer_Adr), s3(Combo_Bundesland),
            s4(Combo_Bundesland_Liefer_Adr), s5(Combo_Land), s6(Combo_Land_Liefer_Adr),
            s7(Combo_individuell_preis_Kunde_auswahl);
        for (forms::ComboBox *c : {Combo_Anrede, Combo_Anrede_Liefer_Adr}) {
            c->clear();
            c->addItems(kunden::anreden());
            // Qt makes the first entry current when an empty list is filled. Without this step the
            // picker would show a value the record does not have.
            c->setCurrentIndex(-1);
        }
        for (forms::ComboBox *c : {Combo_Bundesland, Combo_Bundesland_Liefer_Adr}) {
            c->clear();
            c->addItems(kunden::bundeslaender());
            c->setCurrentIndex(-1);
        }
        for (forms::ComboBox *c : {Combo_Land, Combo_Land_Liefer_Adr}) {
            c->clear();
            c->addItems(kunden::laender());
            c->setCurrentIndex(-1);
        }
        Combo_individuell_preis_Kunde_auswahl->clear();
        Combo_individuell_preis_Kunde_auswahl->addItems(
            {QStringLiteral("ja"), QStringLiteral("nein")});
        Combo_individuell_preis_Kunde_auswahl->setCurrentIndex(-1);
    });
    artikel::fensterbau::fensterschritt("Kundenverwaltung", "Mitarbeiter", [this] {
        const QSignalBlocker s(Combo_Mitarbeiter);
        // The order of adding is the order in the list: the empty entry, the employees, then
        // "ALLE", which is also the start value.
        Combo_Mitarbeiter->clear();
        Combo_Mitarbeiter->addItem(QString());
        Public::mitarbeiter_liste_laden(Public::Auswahlliste(
            [] {}, [this](const QString &name) { Combo_Mitarbeiter->addItem(name); }));
        Combo_Mitarbeiter->addItem(QStringLiteral("ALLE"));
        Combo_Mitarbeiter->setCurrentText(QStringLiteral("ALLE"));
    });
    artikel::fensterbau::fensterschritt("Kundenverwaltung", "Status", [this] {
        const QSignalBlocker s(Combo_Ku_Status);
        // The same loader as in the search window, so both offer the same statuses.
        kundensuche::ku_status_liste_laden(*Combo_Ku_Status);
    });
    artikel::fensterbau::fensterschritt("Kundenverwaltung", "Notizreiter", [this] {
        kunden::notizreiter_beschriftungen_laden(*SSTab_Notizen);
    });
    // Puts boxes, locks and buttons into the state for rest before the list is searched, so the
    // window is usable even if the search brings nothing.
    maske_zeigen();
    artikel::fensterbau::fensterschritt("Kundenverwaltung", "Liste", [this] { suche_start(); });
}

void Kundenverwaltung::Form_QueryUnload(bool &cancel, forms::UnloadMode)
{
    // Unsaved input is dropped only when the user says so.
    if (!befehle.schliessen_erlaubt())
        cancel = true;
}

void Kundenverwaltung::Form_Unload(bool &)
{
    // The commands let go of their work first; Form_QueryUnload has already asked about unsaved
    // input by then.
    befehle.entladen();
    artikel::fensterbau::fensterschritt("Kundenverwaltung", "Einstellungen", [this] {
        const QString kv = QStringLiteral("Kundenverwaltung");
        const QString ks = QStringLiteral("KundenSuche");
        // Writes "1" or "0", which fits both ways of reading in Form_Load: the comparison with 1
        // and the search for the digit.
        const auto wert = [](QCheckBox *c) {
            return QString::number(c->isChecked() ? 1 : 0);
        };
        Public::config_ini_schreiben(kv, QStringLiteral("Combo_suche_in_Spalte"),
                                     Combo_suche_in_Spalte->currentText());
        Public::config_ini_schreiben(kv, QStringLiteral("Check_kundenberater"),
                                     wert(Check_kundenberater));
        // The search window writes this key too, so the value of the window that wrote last is
        // kept.
        Public::config_ini_schreiben(ks, QStringLiteral("Combo_Ku_Status_suche"),
                                     Combo_Ku_Status_suche->currentText());
        // The search window has no controls for these two options; it reads them when it loads. A
        // change made here therefore shows there the next time it is opened.
        Public::config_ini_schreiben(ks, QStringLiteral("Check_kundensuche_online_daten"),
                                     wert(Check_kundensuche_online_daten));
        Public::config_ini_schreiben(ks, QStringLiteral("Check_kundensuche_diverse_felder"),
                                     wert(Check_kundensuche_diverse_felder));
    });
    // Saved while the window still exists, for fenster_position_laden at the next load.
    artikel::fensterbau::fensterschritt("Kundenverwaltung", "Position",
                                        [this] { Public::fenster_position_speichern(*this); });
    if (kunden::umgebung().task_kill)
        kunden::umgebung().task_kill(kunden::fenstername);
}
