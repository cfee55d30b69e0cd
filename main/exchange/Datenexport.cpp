/*
 * Lets the user pick table fields, keep them as a saved export query and write the CSV file.
 * datenexport_oeffnen hands over the calling window, its tables and its SQL condition, fills the
 * lists and shows the form; cmd_uebernehmen_Click saves a new query, starts the export where the
 * caller qualifies for one and closes the form. The text in abfrageFelder switches between two
 * ways of working: filled, it holds the fields of a loaded query; empty, the fields come from the
 * right-hand list. Saved queries go through exportabfragen under the name of the calling window.
 */
#include "main/exchange/Datenexport.h"

#include "main/core/dateidialoge.h"
#include "main/core/dateien.h"
#include "main/core/programmwerte.h"
#include "main/exchange/Datenexport_work.h"
#include "main/exchange/exportabfragen.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/events.h"
#include "platform/forms/forms.h"
#include "platform/forms/geometry.h"
#include "platform/forms/listview.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Starts with the slash because it is joined straight to the work folder's path.
const QString exportende = QStringLiteral("/export.csv");

template<class T> T *benannt(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel *text_an(QWidget *eltern, const QString &text, const QRect &ort)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(ort);
    l->setWordWrap(true);
    return l;
}

QPushButton *knopf_an(QWidget *eltern, const char *name, const QString &text, const QRect &ort)
{
    auto *k = benannt(new QPushButton(text, eltern), name);
    k->setGeometry(ort);
    return k;
}

forms::ListView *feldliste(QWidget *eltern, const char *name, int links)
{
    auto *l = benannt(new forms::ListView(eltern), name);
    l->setGeometry(forms::twipsRect(links, 1440, 3300, 3600));
    l->ColumnHeaders.Add(QStringLiteral("Feldbezeichnung"), 3000);
    return l;
}

// A check box whose long caption wraps in a label beside it.
QCheckBox *schalter(QWidget *eltern, const char *name, const QString &text, int oben)
{
    auto *c = benannt(new QCheckBox(eltern), name);
    c->setGeometry(forms::twipsRect(120, oben, 300, 300));
    // The box itself has no text, so screen readers need the caption as its accessible name.
    c->setAccessibleName(text);
    QLabel *l = text_an(eltern, text, forms::twipsRect(450, oben, 11000, 400));
    l->setBuddy(c);
    return c;
}

QStringList eintraege(const forms::ListView &liste)
{
    QStringList texte;
    // ListItems counts from 1, so the loop includes Count(). The texts are copied out, which lets
    // a caller change a list while it walks through the result.
    for (int i = 1; i <= liste.ListItems.Count(); ++i)
        texte << liste.ListItems(i)->Text();
    return texte;
}

} // namespace

Datenexport::Datenexport()
{
    setObjectName(QStringLiteral("Datenexport"));
    setMdiChild(false);
    setWindowTitle(QStringLiteral("Datenexport "));
    resize(forms::twips(11700), forms::twips(9100));

    text_an(this, QStringLiteral("Datenbank Tabelle für Export"),
            forms::twipsRect(120, 120, 3000, 240));
    Combo_Tabelle = benannt(new forms::ComboBox(this), "Combo_Tabelle");
    // Editable so that setCurrentText can also show a text outside the three entries, such as the
    // tables passed to datenexport_oeffnen.
    Combo_Tabelle->setEditable(true);
    Combo_Tabelle->addItems(
        {QStringLiteral("Kunden"), QStringLiteral("Artikel"), QStringLiteral("Verkauf")});
    // Set before the handlers are connected further down, so building the form does not yet query
    // the database for fields.
    Combo_Tabelle->setCurrentText(QStringLiteral("Kunden"));
    Combo_Tabelle->setGeometry(forms::twipsRect(120, 360, 2800, 315));
    cmd_lade_verfuegbare_felder =
        knopf_an(this, "cmd_lade_verfügbare_felder", QStringLiteral("aktualisieren"),
                 forms::twipsRect(3000, 360, 1400, 315));
    text_an(this,
            QStringLiteral("Wählen Sie aus der linken Liste die gewünschten Datenfelder, welche "
                           "im Export mit einbezogen werden sollen."),
            forms::twipsRect(120, 760, 7800, 420));
    text_an(this, QStringLiteral("verfügbare Felder in Datenbank"),
            forms::twipsRect(120, 1200, 3300, 240));
    Tabelle_Ergebnis = feldliste(this, "Tabelle_Ergebnis", 120);
    text_an(this, QStringLiteral("selektierte Felder zum Export"),
            forms::twipsRect(4320, 1200, 3300, 240));
    List_uebernommene_E_Mail_Adressen = feldliste(this, "List_uebernommene_E_Mail_Adressen", 4320);
    cmd_uebernehme_selektierte_Adr =
        knopf_an(this, "cmd_uebernehme_selektierte_Adr", QStringLiteral(">"),
                 forms::twipsRect(3540, 1800, 660, 400));
    cmd_uebernehme_alle_Adr = knopf_an(this, "cmd_uebernehme_alle_Adr", QStringLiteral(">>"),
                                       forms::twipsRect(3540, 2300, 660, 400));
    cmd_entferne_selektierte_Adr =
        knopf_an(this, "cmd_entferne_selektierte_Adr", QStringLiteral("<"),
                 forms::twipsRect(3540, 2900, 660, 400));
    cmd_alle_selektierte_Adr = knopf_an(this, "cmd_alle_selektierte_Adr", QStringLiteral("<<"),
                                        forms::twipsRect(3540, 3400, 660, 400));
    cmd_schiebe_hoch = knopf_an(this, "cmd_schiebe_hoch", QStringLiteral("hoch"),
                                forms::twipsRect(7740, 2300, 900, 400));
    cmd_schiebe_hoch->setToolTip(QStringLiteral("Eintrag eine Zeile nach oben verschieben"));
    cmd_schiebe_runter = knopf_an(this, "cmd_schiebe_runter", QStringLiteral("runter"),
                                  forms::twipsRect(7740, 2800, 900, 400));
    cmd_schiebe_runter->setToolTip(QStringLiteral("Eintrag eine Zeile nach unten verschieben"));

    text_an(this,
            QStringLiteral("Sie können eine der letzten gespeicherten Selektierungen wieder "
                           "verwenden..."),
            forms::twipsRect(8760, 760, 2800, 640));
    Listview1 = benannt(new forms::ListView(this), "Listview1");
    Listview1->setGeometry(forms::twipsRect(8760, 1440, 2800, 3120));
    Listview1->ColumnHeaders.Add(QStringLiteral("ID"), 600);
    Listview1->ColumnHeaders.Add(QStringLiteral("Abfrage"), 2100);
    cmd_abfragen_loeschen =
        knopf_an(this, "cmd_abfragen_loeschen", QStringLiteral("Abfrage löschen"),
                 forms::twipsRect(8760, 4640, 2800, 400));

    text_an(this, QStringLiteral("... oder eine neue Abfrage erstellen:"),
            forms::twipsRect(120, 5160, 4000, 240));
    text_an(this, QStringLiteral("Titel für diese Abfrage:"),
            forms::twipsRect(120, 5520, 2200, 240));
    txt_abfrage_bez = benannt(new QLineEdit(this), "txt_abfrage_bez");
    txt_abfrage_bez->setGeometry(forms::twipsRect(2400, 5490, 6200, 315));
    txt_abfrage_bez->setToolTip(
        QStringLiteral("Abfrage wird gespeichert und kann später erneut ausgewählt werden. Bitte "
                       "hier für eine Bezeichnung angeben damit diese später leichter wieder "
                       "gefunden werden kann."));
    abfrageFelder = benannt(new QLineEdit(this), "abfrageFelder");
    abfrageFelder->setGeometry(forms::twipsRect(2400, 5880, 6200, 315));
    // Read-only because cmd_uebernehmen_Click takes any text in here for the field list of a saved
    // query. Listview1_Click fills it, and the buttons that add fields empty it.
    abfrageFelder->setReadOnly(true);
    abfrageFelder->setToolTip(
        QStringLiteral("DIese Felder werden bei dieser bereits gespeicherten Abfrage aus der "
                       "Datenbank ausgelesen und exportiert..."));
    text_an(this, QStringLiteral("Name und Zielverzeichnis der Export Datei:"),
            forms::twipsRect(120, 6240, 2200, 420));
    // Starts empty, so the list load proposes the work folder's export.csv (a drive path means
    // nothing here).
    txt_export_CSV = benannt(new QLineEdit(this), "txt_export_CSV");
    txt_export_CSV->setGeometry(forms::twipsRect(2400, 6270, 5700, 315));
    cmd_export_datei_wahl = knopf_an(this, "cmd_export_datei_wahl", QStringLiteral("..."),
                                     forms::twipsRect(8160, 6270, 440, 315));
    text_an(this, QStringLiteral("Weitere Eigenschaften dieser Abfrage:"),
            forms::twipsRect(120, 6720, 4000, 240));
    Check_Daten_an_vorh_anhaengen =
        schalter(this, "Check_Daten_an_vorh_anhaengen",
                 QStringLiteral("bereits vorhandene nicht löschen, sondern neue Daten mit "
                                "anhängen falls Exportdatei schon vorhanden."),
                 7000);
    Check_SpaltenBezeichnung_exp =
        schalter(this, "Check_SpaltenBezeichnung_exp",
                 QStringLiteral("Spaltenbezeichnungen exportieren"), 7320);
    Check_Abfrage_string_exp =
        schalter(this, "Check_Abfrage_string_exp",
                 QStringLiteral("SQL Abfrage String ebenfalls  exportieren"), 7640);
    Check_default_abfrage =
        schalter(this, "Check_default_abfrage",
                 QStringLiteral("aktuelle Abfrage soll als Default Abfrage gespeichert werden und "
                                "bei aktivierten automatischen Export immer verwendet werden"),
                 7960);
    cmd_save_konfig =
        knopf_an(this, "cmd_save_konfig", QStringLiteral("geänderte Voreinstellungen speichern"),
                 forms::twipsRect(120, 8480, 4200, 420));
    INFO1 =
        benannt(text_an(this, QStringLiteral(" Status:"), forms::twipsRect(4440, 8480, 5000, 420)),
                "INFO1");
    cmd_uebernehmenfghfghfgh =
        knopf_an(this, "cmd_uebernehmenfghfghfgh", QStringLiteral("übernehmen"),
                 forms::twipsRect(9600, 8480, 1960, 420));

    forms::onClick(cmd_lade_verfuegbare_felder, this,
                   [this] { cmd_lade_verfuegbare_felder_Click(); });
    forms::onClick(Combo_Tabelle, this, [this] { cmd_lade_verfuegbare_felder_Click(); });
    forms::onClick(cmd_uebernehme_selektierte_Adr, this,
                   [this] { cmd_uebernehme_selektierte_Adr_Click(); });
    connect(Tabelle_Ergebnis, &forms::ListView::DblClick, this,
            [this] { cmd_uebernehme_selektierte_Adr_Click(); });
    forms::onClick(cmd_uebernehme_alle_Adr, this, [this] { cmd_uebernehme_alle_Adr_Click(); });
    forms::onClick(cmd_entferne_selektierte_Adr, this,
                   [this] { cmd_entferne_selektierte_Adr_Click(); });
    connect(List_uebernommene_E_Mail_Adressen, &forms::ListView::DblClick, this,
            [this] { cmd_entferne_selektierte_Adr_Click(); });
    forms::onClick(cmd_alle_selektierte_Adr, this, [this] { cmd_alle_selektierte_Adr_Click(); });
    forms::onClick(cmd_schiebe_hoch, this, [this] { cmd_schiebe_hoch_Click(); });
    forms::onClick(cmd_schiebe_runter, this, [this] { cmd_schiebe_runter_Click(); });
    forms::onClick(Listview1, this, [this] { Listview1_Click(); });
    // Moving through the list by keyboard has to load the query as a click does; otherwise the
    // form would show one query while another is selected.
    connect(Listview1, &forms::ListView::KeyUp, this, [this] { Listview1_Click(); });
    forms::onClick(cmd_abfragen_loeschen, this, [this] { cmd_abfragen_loeschen_Click(); });
    forms::onClick(cmd_save_konfig, this, [this] { cmd_save_konfig_Click(); });
    forms::onClick(cmd_export_datei_wahl, this, [this] { cmd_export_datei_wahl_Click(); });
    forms::onClick(cmd_uebernehmenfghfghfgh, this, [this] { cmd_uebernehmen_Click(); });
    // These controls act when they lose the focus, not on each change; eventFilter passes that on
    // to the LostFocus methods.
    txt_export_CSV->installEventFilter(this);
    for (QCheckBox *c : {Check_Daten_an_vorh_anhaengen, Check_SpaltenBezeichnung_exp,
                         Check_Abfrage_string_exp, Check_default_abfrage})
        c->installEventFilter(this);
}

void Datenexport::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
    // The callback is shared by the whole program and captures this form, so it must not outlive
    // it; Form_Unload resets it.
    Datenexport_work::statuszeile = [this](const QString &t) {
        INFO1->setText(t);
    };
    // The chosen path arrives through this callback and not as a return value of the dialog. The
    // key has to be the same here, in Form_Unload and in cmd_export_datei_wahl_Click.
    Public::dateiziel_registrieren(
        Public::Dateidialog::Speichern, QStringLiteral("Datenexport_csv_Export"),
        {[this](const QString &p) { CSV_DAT_NAME_ZU_SPEICHERN = p; }, {}});
    abfragen_liste_laden();
}

void Datenexport::Form_Unload(bool &)
{
    Datenexport_work::statuszeile = nullptr;
    Public::dateiziel_entfernen(Public::Dateidialog::Speichern,
                                QStringLiteral("Datenexport_csv_Export"));
}

bool Datenexport::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // Qt also sends FocusOut when the whole window is deactivated, so the LostFocus methods can
    // run without the user having moved to another control. They must therefore tolerate repeated
    // calls with unchanged values.
    if (ereignis->type() == QEvent::FocusOut) {
        if (objekt == txt_export_CSV)
            txt_export_CSV_LostFocus();
        else if (auto *c = qobject_cast<QCheckBox *>(objekt))
            optionen_LostFocus(c);
    }
    return forms::Form::eventFilter(objekt, ereignis);
}

// Puts the form back to "no query loaded": the chosen fields go, and the save button stays hidden
// until Listview1_Click has loaded a query. UEBERGABE_Fenster_export must be set before, since it
// decides which queries are listed.
void Datenexport::abfragen_liste_laden()
{
    List_uebernommene_E_Mail_Adressen->ListItems.Clear();
    cmd_save_konfig->hide();
    Listview1->ListItems.Clear();
    for (const exportabfragen::Abfrage &a : exportabfragen::liste(UEBERGABE_Fenster_export)) {
        forms::ListItem *z = Listview1->ListItems.Add(QString::number(a.id));
        // A query without a title is shown by its fields: "Name,Ort" appears as "Abfrage:
        // Name,Ort". The first column holds the ID, which gewaehlte_abfrage reads back from the
        // text.
        z->setSubItems(1, a.titel.isEmpty() ? QStringLiteral("Abfrage: ") + a.felder : a.titel);
    }
    // Fills in a proposal just for an empty box, so a path that was typed or loaded survives a
    // reload of the list.
    if (txt_export_CSV->text().isEmpty())
        txt_export_CSV->setText(Hauptfenster::Global_Arbeitspfad + exportende);
}

void Datenexport::cmd_lade_verfuegbare_felder_Click()
{
    // Without a table name the old field list stays as it is; datenexport_oeffnen clears it
    // beforehand for that reason.
    if (Combo_Tabelle->currentText().isEmpty())
        return;
    Tabelle_Ergebnis->ListItems.Clear();
    for (const QString &feld : exportabfragen::verfuegbare_felder(Combo_Tabelle->currentText()))
        Tabelle_Ergebnis->ListItems.Add(feld);
}

void Datenexport::cmd_uebernehme_selektierte_Adr_Click()
{
    // Adding a field starts a new query. If the fields of a loaded one stayed here,
    // cmd_uebernehmen_Click would export those and ignore the list; the title goes too, so that
    // the new query does not inherit it. The field is copied, not moved: the left list keeps it,
    // and a second click adds it once more.
    abfrageFelder->clear();
    txt_abfrage_bez->clear();
    if (const forms::ListItem *z = Tabelle_Ergebnis->SelectedItem())
        List_uebernommene_E_Mail_Adressen->ListItems.Add(z->Text());
}

void Datenexport::cmd_uebernehme_alle_Adr_Click()
{
    abfrageFelder->clear();
    for (const QString &feld : eintraege(*Tabelle_Ergebnis))
        List_uebernommene_E_Mail_Adressen->ListItems.Add(feld);
}

void Datenexport::cmd_entferne_selektierte_Adr_Click()
{
    if (const forms::ListItem *z = List_uebernommene_E_Mail_Adressen->SelectedItem())
        List_uebernommene_E_Mail_Adressen->ListItems.Remove(z->Index());
}

void Datenexport::cmd_alle_selektierte_Adr_Click()
{
    List_uebernommene_E_Mail_Adressen->ListItems.Clear();
}

// Moves the selected field by one place, which changes the column order of a new query. Positions
// count from 1: in a list of five, entry 3 with richtung 1 is removed, the former entry 4 moves up
// to 3, and inserting at 4 puts the field right behind it. Entry 5 would go to 6, beyond the end,
// so nothing happens; the same holds for entry 1 moving up to 0.
void Datenexport::verschieben(int richtung)
{
    forms::ListView &liste = *List_uebernommene_E_Mail_Adressen;
    const forms::ListItem *z = liste.SelectedItem();
    if (!z)
        return;
    const int i = z->Index();
    const int ziel = i + richtung;
    if (ziel < 1 || ziel > liste.ListItems.Count())
        return;
    // The text is copied first because z points to the entry that Remove takes away. The new entry
    // is selected again, so repeated clicks keep moving the same field.
    const QString text = z->Text();
    liste.ListItems.Remove(i);
    liste.setSelectedItem(liste.ListItems.Add(ziel, QString(), text));
}

void Datenexport::cmd_schiebe_hoch_Click()
{
    verschieben(-1);
}

void Datenexport::cmd_schiebe_runter_Click()
{
    verschieben(1);
}

// Returns 0 when nothing is selected or the text is not a number. Callers treat 0 as "no saved
// query".
qint64 Datenexport::gewaehlte_abfrage() const
{
    const forms::ListItem *z = Listview1->SelectedItem();
    return z ? z->Text().toLongLong() : 0;
}

void Datenexport::Listview1_Click()
{
    // Emptied before loading, so that a query that cannot be loaded does not leave the fields of
    // the previous one in effect.
    abfrageFelder->clear();
    const std::optional<exportabfragen::Abfrage> a =
        exportabfragen::laden(gewaehlte_abfrage(), UEBERGABE_Fenster_export);
    if (!a)
        return;
    abfrageFelder->setText(a->felder);
    txt_export_CSV->setText(a->pfad.isEmpty() ? Hauptfenster::Global_Arbeitspfad + exportende
                                              : a->pfad);
    // Setting the boxes from code shows none of the messages in optionen_LostFocus, because that
    // method reacts to the loss of focus and not to a changed tick.
    Check_default_abfrage->setChecked(a->standard);
    Check_Daten_an_vorh_anhaengen->setChecked(a->anhaengen);
    Check_SpaltenBezeichnung_exp->setChecked(a->spaltenbezeichnung);
    Check_Abfrage_string_exp->setChecked(a->abfragestring);
    txt_abfrage_bez->setText(a->titel);
    cmd_save_konfig->show();
    // The loaded fields now stand in abfrageFelder, and a leftover selection in this list would
    // suggest that it is still going to be exported.
    List_uebernommene_E_Mail_Adressen->ListItems.Clear();
}

void Datenexport::cmd_save_konfig_Click()
{
    // Without loaded fields there is no saved query to change; a new one is stored by
    // cmd_uebernehmen_Click instead.
    if (abfrageFelder->text().isEmpty())
        return;
    // The values are positional: ID, title, fields and path, then the flags for default, append,
    // column names and query text. Four flags in a row can be swapped without the compiler
    // noticing, so keep this order in step with cmd_uebernehmen_Click.
    exportabfragen::aendern(UEBERGABE_Fenster_export,
                            {gewaehlte_abfrage(), txt_abfrage_bez->text(), abfrageFelder->text(),
                             txt_export_CSV->text(), Check_default_abfrage->isChecked(),
                             Check_Daten_an_vorh_anhaengen->isChecked(),
                             Check_SpaltenBezeichnung_exp->isChecked(),
                             Check_Abfrage_string_exp->isChecked()});
}

void Datenexport::cmd_abfragen_loeschen_Click()
{
    const qint64 id = gewaehlte_abfrage();
    // Stops before the question is asked, so the user is not prompted to delete when no query is
    // selected.
    if (id <= 0)
        return;
    if (forms::MsgBox(QStringLiteral("Wollen Sie die aktuelle Abfragen Vorlage wirklich löschen?"),
                      forms::vbYesNo, QStringLiteral("History löschen"))
        != forms::vbYes)
        return;
    exportabfragen::loeschen(id, UEBERGABE_Fenster_export);
    abfragen_liste_laden();
}

void Datenexport::cmd_export_datei_wahl_Click()
{
    // With EXP_Ordner set to "kunden", the dialog starts in data/kunden/export/ below the work
    // folder.
    const QString ordner = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/") + EXP_Ordner
        + QStringLiteral("/export/");
    Public::verzeichnis_anlegen(ordner);
    // Has to be set before the dialog opens, as the call below passes nothing but the key.
    Public::Dialog_Startordner = ordner;
    Public::datei_speichern_dialog(QStringLiteral("Datenexport_csv_Export"));
    // Reads what the callback from Form_Load stored. If no file name results, the path already in
    // the box is kept.
    const QString pfad = exportabfragen::csv_dateiname(CSV_DAT_NAME_ZU_SPEICHERN);
    if (!pfad.isEmpty())
        txt_export_CSV->setText(pfad);
}

void Datenexport::txt_export_CSV_LostFocus()
{
    // The query is identified by its fields and not by its ID here. The path is handed on as soon
    // as the box loses the focus, without a click on the save button.
    exportabfragen::pfad_setzen(UEBERGABE_Fenster_export, abfrageFelder->text(),
                                txt_export_CSV->text());
}

void Datenexport::optionen_LostFocus(QCheckBox *box)
{
    // Appending excludes column names and query text, which would otherwise land in the middle of
    // existing data. The box just left wins: leaving a ticked "Spaltenbezeichnungen" clears the
    // append box without a message, while leaving a ticked append box explains the effect and
    // clears the other two.
    if ((box == Check_SpaltenBezeichnung_exp || box == Check_Abfrage_string_exp)
        && box->isChecked()) {
        Check_Daten_an_vorh_anhaengen->setChecked(false);
    } else if (box == Check_Daten_an_vorh_anhaengen && box->isChecked()
               && (Check_SpaltenBezeichnung_exp->isChecked()
                   || Check_Abfrage_string_exp->isChecked())) {
        forms::MsgBox(QStringLiteral("Um diese Funktion nutzen zu können, wird das Exportieren der "
                                     "Spaltenbezeichnungen und des Abfragestring allerdings "
                                     "deaktivert, da sonst der Inhalt der Exportdatei "
                                     "unübersichtlich wird"),
                      forms::vbInformation);
        Check_SpaltenBezeichnung_exp->setChecked(false);
        Check_Abfrage_string_exp->setChecked(false);
    } else if (box == Check_default_abfrage && !box->isChecked()) {
        forms::MsgBox(QStringLiteral("Haken kann hier nicht entfernt werden. Wenn eine andere "
                                     "Abfrage als neue DEFAULT Abfrage (zum automatischen Export, "
                                     "wenn in Konfiguration aktivert) verwendet werden soll, dann "
                                     "laden Sie diese bitte und setzen dort den Haken."),
                      forms::vbInformation);
        box->setChecked(true);
    }
}

void Datenexport::cmd_uebernehmen_Click()
{
    // A loaded query is used as it stands and is not stored again. Otherwise the right-hand list
    // is joined in its order, so the entries Name and Ort become "Name,Ort"; if that list is empty
    // too, the form stays open and nothing is saved.
    QString felder = abfrageFelder->text();
    if (felder.isEmpty()) {
        felder = eintraege(*List_uebernommene_E_Mail_Adressen).join(u',');
        if (felder.isEmpty())
            return;
        exportabfragen::neu_speichern(
            UEBERGABE_Fenster_export,
            {0, txt_abfrage_bez->text(), felder, txt_export_CSV->text(),
             Check_default_abfrage->isChecked(), Check_Daten_an_vorh_anhaengen->isChecked(),
             Check_SpaltenBezeichnung_exp->isChecked(), Check_Abfrage_string_exp->isChecked()});
    }
    // Just these windows can start an export from here, and they must also have passed a
    // condition. For other callers the button saves a new query and closes the form.
    static const QStringList exportierende = {
        QStringLiteral("Rechnungen"),         QStringLiteral("Artikelverwaltung"),
        QStringLiteral("KundenVerwaltung"),   QStringLiteral("Datenbank"),
        QStringLiteral("datenbank_explorer"), QStringLiteral("Auswertungen"),
        QStringLiteral("Rechnungsabschluss")};
    if (exportierende.contains(UEBERGABE_Fenster_export) && !SQL_Bedingung_CSV_EXP.isEmpty()) {
        // A running export blocks a second one. The click then offers to cancel instead, and the
        // question is skipped once cancelling has been requested. The form stays open in both
        // cases, because the return comes before Unload.
        if (Datenexport_work::csv_export_laeuft != 0) {
            if (!Datenexport_work::csv_export_abbrechen
                && forms::MsgBox(QStringLiteral("Soll der Export jetzt abgebrochen werden?"),
                                 forms::vbYesNo)
                    == forms::vbYes)
                Datenexport_work::csv_export_abbrechen = true;
            return;
        }
        // The options come from the boxes as they stand now, not from the saved query, so unsaved
        // changes take effect. The condition and SQL_Bedingung_werte belong together: its
        // placeholders need those values in their order.
        Datenexport_work::csv_export_schreiben(
            felder, Combo_Tabelle->currentText(), SQL_Bedingung_CSV_EXP, txt_export_CSV->text(),
            EXP_Ordner, Check_Daten_an_vorh_anhaengen->isChecked() ? 1 : 0,
            Check_SpaltenBezeichnung_exp->isChecked() ? 1 : 0,
            Check_Abfrage_string_exp->isChecked() ? 1 : 0, 0, QString(), SQL_Bedingung_werte,
            SQL_Tabellen_verknuepfung);
    }
    Unload();
}

// Prepares the form for one caller. The window name comes first because abfragen_liste_laden
// selects the saved queries by it, and the table text has to be in place before the fields are
// loaded.
void datenexport_oeffnen(const Exportaufruf &aufruf)
{
    auto *f = forms::instance<Datenexport>();
    f->UEBERGABE_Fenster_export = aufruf.fenster;
    f->abfragen_liste_laden();
    // cmd_lade_verfuegbare_felder_Click leaves the list alone when the table text is empty, so
    // fields from before have to be removed here.
    f->Tabelle_Ergebnis->ListItems.Clear();
    f->Combo_Tabelle->setCurrentText(aufruf.tabellen);
    // Locked because the condition was written for the caller's tables; another table would not
    // fit it.
    f->Combo_Tabelle->setEnabled(false);
    f->cmd_lade_verfuegbare_felder_Click();
    f->export_direct = aufruf.export_direct;
    f->SQL_Bedingung_CSV_EXP = aufruf.bedingung;
    f->SQL_Bedingung_werte = aufruf.werte;
    f->SQL_Tabellen_verknuepfung = aufruf.verknuepfung;
    f->EXP_Ordner = aufruf.ordner;
    // A modal call returns after the form has been closed, so the values for the export have to be
    // set before it.
    f->Show(forms::vbModal);
}
