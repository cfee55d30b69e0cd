/*
 * Shows a filtered, sortable ticket list and, below it, the head, numbered remarks and document
 * folder of one current ticket. akt_Ticket_ID ties these parts together, with 0 meaning that no
 * ticket is current. ticketliste_laden is the common refresh: it builds the query from the search
 * fields through filter(), swaps the grid's records, then redraws head, remark and buttons. A row
 * change in the grid works the other way and makes the chosen row the current ticket. bearbeitung
 * opens and closes the edit cycle, which locks list and search area. Changes to tickets go through
 * the functions in tickets, other windows through the hooks in kontakte::umgebung().
 */
#include "main/contacts/Ticketverwaltung.h"

#include "main/articles/fensterbau.h"
#include "main/contacts/kontakte_umgebung.h"
#include "main/contacts/terminbuch_daten.h"
#include "main/contacts/ticketlayout.h"
#include "main/core/auswahllisten.h"
#include "main/core/dateien.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/datepicker.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/events.h"
#include "platform/forms/geometry.h"
#include "platform/forms/listenbreite.h"
#include "platform/forms/recordsetsource.h"
#include "platform/forms/webbrowsercontrol.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tv = artikel::fensterbau;

namespace ticketfenster {

// Shared by the edit and the save handler, which both refuse to run without a current ticket.
const QString keine_auswahl_text = QStringLiteral(
    "Bitte erst ein erstelltes Ticket markieren, bevor Änderungen vorgenommen werden");

// The heading "Priorität" needs more than the designed 600.
const int spaltenbreiten[] = {0, 0, 2200, 1700, 800, 2000, 3200, 700, 1800};

// Gives the id of the current operator, or 0 when the environment has no bediener_id hook. It is
// asked anew at each call, so nothing here keeps an old operator.
qint64 bediener()
{
    // The hooks are callables that may be empty, and calling an empty std::function throws, so the
    // callers in this window test a hook before using it.
    const kontakte::Umgebung &u = kontakte::umgebung();
    return u.bediener_id ? u.bediener_id() : 0;
}

} // namespace ticketfenster

namespace tf2 = ticketfenster;

// Builds the widgets with their designed positions in twips, then wires the signals, then sets the
// resting state. Queries wait for Form_Load, so constructing the window reads no tickets.
Ticketverwaltung::Ticketverwaltung()
{
    setObjectName(fenstername);
    setWindowTitle(QStringLiteral("Ticket Verwaltung"));
    resize(forms::twips(14000), forms::twips(9600));

    Picture_Suchbereich = tv::benannt(new QWidget(this), "Picture_Suchbereich");
    Picture_Suchbereich->setGeometry(forms::twipsRect(0, 0, 14000, 1695));
    QWidget *s = Picture_Suchbereich;
    cmd_neues_Ticket_erstellen = tv::knopf(
        s, "cmd_neues_Ticket_erstellen", QStringLiteral("&neues Ticket erstellen"), 120, 60, 2200);
    cmd_ticket_loesch = tv::knopf(s, "cmd_ticket_loesch", QStringLiteral("löschen"), 2400, 60, 900);
    cmd_ticket_loesch->setToolTip(QStringLiteral("Ticket löschen"));
    cmd_aktualiseren =
        tv::knopf(s, "cmd_aktualiseren", QStringLiteral("aktualisieren"), 3380, 60, 1300);
    cmd_aktualiseren->setToolTip(QStringLiteral("Ansicht aktualisieren"));
    cmd_ticket_beobachten = tv::knopf(s, "cmd_ticket_beobachten",
                                      QStringLiteral("dieses Ticket beobachten"), 4760, 60, 2900);
    cmd_ticket_beobachten_beenden =
        tv::knopf(s, "cmd_ticket_beobachten_beenden",
                  QStringLiteral("dieses Ticket NICHT mehr beobachten"), 4760, 60, 2900);
    // Lies on the same rectangle as cmd_ticket_beobachten. beobachter_anzeigen shows exactly one
    // of the two, so they must keep the same position and size.
    cmd_ticket_beobachten_beenden->hide();
    Cmd_wiedervorlage = tv::knopf(
        s, "Cmd_wiedervorlage", QStringLiteral("Ticket auf Wiedervorlage setzen"), 7740, 60, 2700);
    Picture_Wiedervorlage_Datum = tv::benannt(new QWidget(s), "Picture_Wiedervorlage_Datum");
    Picture_Wiedervorlage_Datum->setGeometry(forms::twipsRect(7740, 60, 2700, 375));
    txt_DATUM_Wiedervorlage =
        tv::benannt(new forms::DatePicker(Picture_Wiedervorlage_Datum), "txt_DATUM_Wiedervorlage");
    txt_DATUM_Wiedervorlage->setGeometry(forms::twipsRect(0, 0, 1800, 375));
    Cmd_wiedervorlage_OK = tv::knopf(Picture_Wiedervorlage_Datum, "Cmd_wiedervorlage_OK",
                                     QStringLiteral("&OK"), 1860, 0, 800);
    // The date panel covers the place of Cmd_wiedervorlage and stays hidden until that button
    // swaps itself for it.
    Picture_Wiedervorlage_Datum->hide();
    // The name given here is spelled with ß while the member has ss, so a lookup by name has to
    // use the ß form.
    cmd_Ticket_abschliessen = tv::knopf(s, "cmd_Ticket_abschließen",
                                        QStringLiteral("Ticket abschließen"), 10520, 60, 1800);
    tv::beschriftung(s, QStringLiteral("Tickets gesamt:"), 12400, 60, 1300);
    DS_GSAMT = tv::benannt(tv::beschriftung(s, QStringLiteral("0"), 13700, 60, 800), "DS_GSAMT");
    tv::beschriftung(s, QStringLiteral("aktives Ticket:"), 12400, 360, 1300);
    lbl_ticket_nummer_info =
        tv::benannt(tv::beschriftung(s, QString(), 13700, 360, 800), "lbl_ticket_nummer_info");

    tv::beschriftung(s, QStringLiteral("Name:"), 120, 660, 600);
    Kunde_Suche = tv::benannt(new QLineEdit(s), "Kunde_Suche");
    Kunde_Suche->setGeometry(forms::twipsRect(760, 620, 2400, 315));
    Kunde_Suche->setToolTip(
        QStringLiteral("Name eingeben... RETURN drücken, um die Kundensuche anzuzeigen..."));
    // Key releases in this field arrive in eventFilter, which reloads the list. Setting the text
    // from code sends no key event and so reloads nothing, which grdDataGrid_RowColChange relies
    // on.
    Kunde_Suche->installEventFilter(this);
    Combo_suche_in_Spalte = tv::benannt(new QComboBox(s), "Combo_suche_in_Spalte");
    Combo_suche_in_Spalte->setGeometry(forms::twipsRect(3220, 620, 1500, 315));
    Combo_suche_in_Spalte->setToolTip(QStringLiteral("Kundensuche mit folgender Spalte starten"));
    forms::ganze_eintraege_zeigen(Combo_suche_in_Spalte);
    cmd_suche_Kunde = tv::knopf(s, "cmd_suche_Kunde", QStringLiteral("Kunde..."), 4780, 600, 1100);
    cmd_suche_Kunde->setToolTip(QStringLiteral("bereits existierenden Kunden suchen [STRG+K] ..."));
    tv::beschriftung(s, QStringLiteral("Status:"), 6000, 660, 700);
    Combo_spalte3 = tv::benannt(new QComboBox(s), "Combo_spalte3");
    Combo_spalte3->setGeometry(forms::twipsRect(6720, 620, 2300, 315));
    Combo_spalte3->addItems(tickets::statusfilter);
    cmd_texteditor =
        tv::knopf(s, "cmd_texteditor", QStringLiteral("Textverarbeitung"), 9100, 600, 1600);
    cmd_texteditor->setToolTip(QStringLiteral("Textverarbeitung"));
    cmd_Kundenverwaltung =
        tv::knopf(s, "cmd_Kundenverwaltung", QStringLiteral("Kundenverwaltung"), 10780, 600, 1700);
    cmd_Kundenverwaltung->setToolTip(QStringLiteral("Kundenverwaltung"));
    Kunde_Bild_Pfad = tv::benannt(new QLineEdit(s), "Kunde_Bild_Pfad");
    Kunde_Bild_Pfad->hide();
    Bild1_Kunde = tv::benannt(new QLabel(s), "Bild1_Kunde");
    Bild1_Kunde->setGeometry(forms::twipsRect(12600, 700, 900, 900));
    Bild1_Kunde->setScaledContents(true);

    tv::beschriftung(s, QStringLiteral("Suchbegriff:"), 120, 1140, 1100);
    txt_suche = tv::benannt(new QLineEdit(s), "txt_suche");
    txt_suche->setGeometry(forms::twipsRect(1240, 1100, 1800, 315));
    tv::beschriftung(s, QStringLiteral("in Spalte:"), 3120, 1140, 900);
    Combo_spalte = tv::benannt(new QComboBox(s), "Combo_spalte");
    Combo_spalte->setEditable(true);
    Combo_spalte->addItems({QStringLiteral("Name"), QStringLiteral("Tel1"), QStringLiteral("PLZ"),
                            QStringLiteral("Ort")});
    // Index -1 leaves the editable box empty. As long as no column is named, typing in txt_suche
    // does not reload the list.
    Combo_spalte->setCurrentIndex(-1);
    Combo_spalte->setGeometry(forms::twipsRect(4040, 1100, 1500, 315));
    tv::beschriftung(s, QStringLiteral("Suchbegriff2:"), 5700, 1140, 1200);
    txt_suche2 = tv::benannt(new QLineEdit(s), "txt_suche2");
    txt_suche2->setGeometry(forms::twipsRect(6920, 1100, 1800, 315));
    tv::beschriftung(s, QStringLiteral("in Spalte:"), 8800, 1140, 900);
    Combo_spalte2 = tv::benannt(new QComboBox(s), "Combo_spalte2");
    Combo_spalte2->setEditable(true);
    Combo_spalte2->addItems({QStringLiteral("Ansprechpartner"), QStringLiteral("Priorität")});
    Combo_spalte2->setCurrentIndex(-1);
    Combo_spalte2->setGeometry(forms::twipsRect(9720, 1100, 1800, 315));

    grdDataGrid = tv::benannt(new forms::DataGrid(this), "grdDataGrid");
    grdDataGrid->setGeometry(forms::twipsRect(120, 1680, 13500, 2535));
    grdDataGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDataGrid->setSelectionMode(QAbstractItemView::SingleSelection);

    Picture_Bemerkungen = tv::benannt(new QWidget(this), "Picture_Bemerkungen");
    Picture_Bemerkungen->setGeometry(forms::twipsRect(0, 4320, 14000, 5000));
    QWidget *b = Picture_Bemerkungen;
    tv::beschriftung(b, QStringLiteral("Betreff:"), 120, 120, 900);
    Betreff = tv::benannt(new QLineEdit(b), "Betreff");
    Betreff->setGeometry(forms::twipsRect(1080, 100, 6000, 315));
    lbl_prio_ = tv::beschriftung(b, QStringLiteral("Priorität:"), 7200, 120, 900);
    Combo_Prio = tv::benannt(new QComboBox(b), "Combo_Prio");
    Combo_Prio->setEditable(true);
    Combo_Prio->addItems(
        {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")});
    Combo_Prio->setGeometry(forms::twipsRect(8120, 100, 800, 315));
    lbl_ansprechpartner_ = tv::beschriftung(b, QStringLiteral("Ansprechpartner:"), 9000, 120, 1500);
    Combo_Ansprechpartner = tv::benannt(new QComboBox(b), "Combo_Ansprechpartner");
    Combo_Ansprechpartner->setEditable(true);
    Combo_Ansprechpartner->setGeometry(forms::twipsRect(10520, 100, 2400, 315));
    Ticket_Text_Beschreibung = tv::benannt(new QPlainTextEdit(b), "Ticket_Text_Beschreibung");
    Ticket_Text_Beschreibung->setGeometry(forms::twipsRect(1080, 560, 7000, 3600));
    tv::beschriftung(b, QStringLiteral("Bemerkung"), 120, 600, 950);
    Ticket_Text_Nr = tv::benannt(new QLineEdit(QStringLiteral("1"), b), "Ticket_Text_Nr");
    Ticket_Text_Nr->setGeometry(forms::twipsRect(120, 960, 400, 315));
    tv::beschriftung(b, QStringLiteral("/"), 540, 960, 80);
    MAX_Bemerkung = tv::benannt(new QLineEdit(QStringLiteral("0"), b), "MAX_Bemerkung");
    MAX_Bemerkung->setGeometry(forms::twipsRect(620, 960, 400, 315));
    // These two fields hold the state of the remark navigation: the number shown and the highest
    // number. The handlers read them back through nummer(), so the user may not type into them.
    for (QLineEdit *e : {Ticket_Text_Nr, MAX_Bemerkung})
        e->setReadOnly(true);
    cmd_neu_DS = tv::knopf(b, "cmd_neu_DS", QStringLiteral("neu"), 120, 1400, 900);
    cmd_bearbeite_DS = tv::knopf(b, "cmd_bearbeite_DS", QStringLiteral("ändern"), 120, 1820, 900);
    cmd_SPEICHERN = tv::knopf(b, "cmd_SPEICHERN", QStringLiteral("Speichern"), 120, 2240, 900);
    cmd_bearbeiten_ABBRUCH =
        tv::knopf(b, "cmd_bearbeiten_ABBRUCH", QStringLiteral("Abbruch"), 120, 2660, 900);
    Picture_Navigation_Bemerkungen = tv::benannt(new QWidget(b), "Picture_Navigation_Bemerkungen");
    Picture_Navigation_Bemerkungen->setGeometry(forms::twipsRect(1080, 4200, 2400, 400));
    QWidget *n = Picture_Navigation_Bemerkungen;
    cmd_erste_anmerkung = tv::knopf(n, "cmd_erste_anmerkung", QStringLiteral("|<"), 0, 0, 550);
    cmd_vorherige_anmerkung =
        tv::knopf(n, "cmd_vorherige_anmerkung", QStringLiteral("<"), 600, 0, 550);
    cmd_naechste_anmerkung =
        tv::knopf(n, "cmd_naechste_anmerkung", QStringLiteral(">"), 1200, 0, 550);
    cmd_letzte_anmerkung = tv::knopf(n, "cmd_letzte_anmerkung", QStringLiteral(">|"), 1800, 0, 550);
    lbl_dokumente_ =
        tv::beschriftung(b, QStringLiteral("Dokumente zum aktuellen Ticket"), 8200, 560, 3000);
    WebBrowser = tv::benannt(new forms::WebBrowserControl(b), "WebBrowser");
    WebBrowser->setGeometry(forms::twipsRect(8200, 860, 5300, 3300));

    // The window is the parent and deletes the source. The grid only gets a pointer, and
    // ticketliste_laden later swaps the records inside this one object.
    liste_ = new forms::RecordsetSource({}, this);
    grdDataGrid->setRecordSource(liste_);
    // Swapping the records can move the grid's row. With laedt_ set, such a move is not taken for
    // a choice by the user and cannot replace the current ticket.
    connect(grdDataGrid, &forms::DataGrid::RowColChange, this, [this] {
        if (!laedt_)
            grdDataGrid_RowColChange();
    });
    connect(grdDataGrid, &forms::DataGrid::HeadClick, this,
            [this](int spalte) { grdDataGrid_HeadClick(spalte); });

    // Pairs of button and handler. A new button with a plain handler needs just one more row here;
    // cmd_aktualiseren is wired separately because its click does two things.
    const struct
    {
        QPushButton *k;
        void (Ticketverwaltung::*h)();
    } knoepfe[] = {
        {cmd_neues_Ticket_erstellen, &Ticketverwaltung::cmd_neues_Ticket_erstellen_Click},
        {cmd_neu_DS, &Ticketverwaltung::cmd_neu_DS_Click},
        {cmd_bearbeite_DS, &Ticketverwaltung::cmd_bearbeite_DS_Click},
        {cmd_SPEICHERN, &Ticketverwaltung::cmd_SPEICHERN_Click},
        {cmd_bearbeiten_ABBRUCH, &Ticketverwaltung::cmd_bearbeiten_ABBRUCH_Click},
        {cmd_erste_anmerkung, &Ticketverwaltung::cmd_erste_anmerkung_Click},
        {cmd_vorherige_anmerkung, &Ticketverwaltung::cmd_vorherige_anmerkung_Click},
        {cmd_naechste_anmerkung, &Ticketverwaltung::cmd_naechste_anmerkung_Click},
        {cmd_letzte_anmerkung, &Ticketverwaltung::cmd_letzte_anmerkung_Click},
        {Cmd_wiedervorlage, &Ticketverwaltung::Cmd_wiedervorlage_Click},
        {Cmd_wiedervorlage_OK, &Ticketverwaltung::Cmd_wiedervorlage_OK_Click},
        {cmd_Ticket_abschliessen, &Ticketverwaltung::cmd_Ticket_abschliessen_Click},
        {cmd_ticket_beobachten, &Ticketverwaltung::cmd_ticket_beobachten_Click},
        {cmd_ticket_beobachten_beenden, &Ticketverwaltung::cmd_ticket_beobachten_beenden_Click},
        {cmd_ticket_loesch, &Ticketverwaltung::cmd_ticket_loesch_Click},
        {cmd_suche_Kunde, &Ticketverwaltung::cmd_suche_Kunde_Click},
        {cmd_Kundenverwaltung, &Ticketverwaltung::cmd_Kundenverwaltung_Click},
        {cmd_texteditor, &Ticketverwaltung::cmd_texteditor_Click}};
    // The lambda copies the member pointer out of the row, because the table is local and gone
    // when the constructor returns.
    for (const auto &k : knoepfe)
        forms::onClick(k.k, this, [this, h = k.h] { (this->*h)(); });
    // Due follow-ups are handled before the list is read, so a ticket that becomes due today can
    // already appear in this refresh.
    forms::onClick(cmd_aktualiseren, this, [this] {
        tickets::faellige_wiedervorlagen_oeffnen(uhr::heute());
        ticketliste_laden();
    });
    // activated fires on a choice by the user, not on setCurrentIndex. ticketliste_laden can
    // therefore set the status box itself without calling itself again.
    for (QComboBox *c : {Combo_spalte, Combo_spalte2, Combo_spalte3})
        connect(c, &QComboBox::activated, this, [this] { ticketliste_laden(); });
    connect(txt_suche, &QLineEdit::textChanged, this, [this] {
        if (!Combo_spalte->currentText().isEmpty())
            ticketliste_laden();
    });
    connect(txt_suche2, &QLineEdit::textChanged, this, [this] {
        if (!Combo_spalte2->currentText().isEmpty())
            ticketliste_laden();
    });
    // Also fires when kopf_zeigen sets the priority from code, so the colour follows a change of
    // ticket as well as typing.
    connect(Combo_Prio, &QComboBox::currentTextChanged, this, [this] { prio_faerben(); });
    connect(txt_DATUM_Wiedervorlage, &forms::DatePicker::CloseUp, this,
            [this] { Picture_Wiedervorlage_Datum->hide(); });
    // Must come last, since it switches widgets from all parts of the window and they have to
    // exist by then.
    bearbeitung(false);
}

// Prepares the window once before use: position, search columns, the remembered column, due
// follow-ups and the first list. The lists in the boxes must be filled before a stored choice can
// be selected in them.
void Ticketverwaltung::Form_Load()
{
    const kontakte::Umgebung &u = kontakte::umgebung();
    if (u.taskmanager)
        u.taskmanager(fenstername);
    Public::fenster_position_laden(*this);
    Combo_suche_in_Spalte->addItems(
        {QStringLiteral("ALLE"), QStringLiteral("Ku_Nr"), QStringLiteral("Name"),
         QStringLiteral("Name2"), QStringLiteral("Name_Spez_Name"), QStringLiteral("E_Mail"),
         QStringLiteral("Tel1"), QStringLiteral("Tel2"), QStringLiteral("mobil"),
         QStringLiteral("Fax"), QStringLiteral("Strasse"), QStringLiteral("Stadtteil"),
         QStringLiteral("PLZ"), QStringLiteral("Ort"), QStringLiteral("Bundesland"),
         QStringLiteral("Land"), QStringLiteral("Kundenberater"), QStringLiteral("ID")});
    // In a box that is not editable, setCurrentText selects a matching entry and otherwise changes
    // nothing. Starting from -1, an unknown or empty stored value leaves no column chosen, and
    // cmd_suche_Kunde_Click then falls back to "Name".
    Combo_suche_in_Spalte->setCurrentIndex(-1);
    // Stored by the settings, never by this window.
    Combo_suche_in_Spalte->setCurrentText(Public::config_db_lesen(
        fenstername, QStringLiteral("Combo_suche_in_Spalte"), QStringLiteral("Text")));
    txt_DATUM_Wiedervorlage->setValue(uhr::heute());
    // Has to run before ticketliste_laden, or the first list would still show the state from
    // before today's follow-ups were handled.
    tickets::faellige_wiedervorlagen_oeffnen(uhr::heute());
    ticketliste_laden();
}

void Ticketverwaltung::Form_Unload(bool &)
{
    Public::fenster_position_speichern(*this);
    // The counterpart of the taskmanager call in Form_Load; both use fenstername, so the entry
    // that was announced is the one taken away.
    if (const auto &weg = kontakte::umgebung().task_kill)
        weg(fenstername);
}

// Takes a snapshot of the search fields, the chosen customer, the operator and the sort order.
// Both the list query and the sort toggle start from it, so a new search criterion belongs here.
tickets::Filter Ticketverwaltung::filter() const
{
    tickets::Filter f;
    f.spalte = Combo_spalte->currentText();
    f.suche = txt_suche->text();
    f.spalte2 = Combo_spalte2->currentText();
    f.suche2 = txt_suche2->text();
    f.status = Combo_spalte3->currentText();
    f.kunde_id = KUNDE_ID;
    f.kundenname = Kunde_Suche->text();
    f.bediener = tf2::bediener();
    f.sortier_spalte = SORTIER_SPALTE;
    f.sortier_richtung = SORTIER_RICHTUNG;
    return f;
}

// Reads a number field such as Ticket_Text_Nr. Text that is not a whole number gives 0, which the
// remark code treats as "no remark".
int Ticketverwaltung::nummer(const QLineEdit *feld) const
{
    return terminbuch::ganze_zahl(feld->text()).value_or(0);
}

// Reloads the list by the present filter and redraws the current ticket from storage. The current
// ticket is kept as long as the list has at least one row, even if the filter no longer shows that
// ticket; with no rows it is dropped.
void Ticketverwaltung::ticketliste_laden()
{
    DS_GSAMT->setText(QStringLiteral("0"));
    if (Combo_spalte3->currentText().isEmpty())
        Combo_spalte3->setCurrentIndex(0);
    // The direction has to be set before filter() copies it into the query. Until a heading is
    // clicked, the list sorts descending.
    if (SORTIER_RICHTUNG.isEmpty())
        SORTIER_RICHTUNG = QStringLiteral("DESC");
    // The query comes as SQL text plus separate values, which liste_oeffnen receives side by side.
    // Search terms should stay among the values rather than being joined into the text.
    const tickets::Abfrage a = tickets::liste(filter());
    const std::optional<ado::Recordset> gelesen =
        kontakte::liste_oeffnen(a.sql, a.werte, fenstername);
    // A failing load leaves an empty list and no current ticket.
    if (!gelesen)
        akt_Ticket_ID = 0;
    // After a failed load an empty record set replaces the old one, so the grid does not go on
    // showing rows from an earlier filter.
    const ado::Recordset rs = gelesen.value_or(ado::Recordset());
    laedt_ = true;
    liste_->setRecordset(rs);
    laedt_ = false;
    DS_GSAMT->setText(QString::number(liste_->rowCount()));
    if (liste_->rowCount() == 0)
        akt_Ticket_ID = 0;
    // The current ticket shows its head as stored, so a save never writes an emptied one.
    kopf_zeigen();
    // Runs after kopf_zeigen, which may set akt_Ticket_ID to 0 when the ticket cannot be read.
    // Remark and buttons then follow the corrected id; in the other order they would still belong
    // to the lost ticket.
    bemerkung_laden();
    schaltflaechen_setzen();
    // Stops at the shorter of both lengths. There are nine widths, so with eleven fields the last
    // two keep their own width. Columns 0 and 1 get width 0 because they carry the ids that
    // grdDataGrid_RowColChange reads.
    for (int i = 0; i < liste_->fieldCount() && i < int(std::size(tf2::spaltenbreiten)); ++i)
        grdDataGrid->setColWidth(i, tf2::spaltenbreiten[i]);
}

// Fills subject, priority, contact and ticket number from the stored head. Without a ticket the
// fields become empty and the priority goes back to 1.
void Ticketverwaltung::kopf_zeigen()
{
    const std::optional<tickets::Kopf> k =
        akt_Ticket_ID > 0 ? tickets::kopf_lesen(akt_Ticket_ID) : std::nullopt;
    if (akt_Ticket_ID > 0 && !k)
        akt_Ticket_ID = 0; // gone meanwhile
    Betreff->setText(k ? k->betreff : QString());
    // Pads to two digits to match the entries of the box: priority 3 becomes "03". The new text
    // also triggers prio_faerben.
    Combo_Prio->setCurrentText(
        QStringLiteral("%1").arg(k ? k->prioritaet : 1, 2, 10, QLatin1Char('0')));
    Combo_Ansprechpartner->setCurrentText(k ? k->ansprechpartner : QString());
    lbl_ticket_nummer_info->setText(akt_Ticket_ID > 0 ? QString::number(akt_Ticket_ID) : QString());
}

// Disables just the three actions that would return without a word when no ticket is current.
// Deleting stays enabled and explains itself with a message instead.
void Ticketverwaltung::schaltflaechen_setzen()
{
    const bool da = akt_Ticket_ID != 0;
    for (QPushButton *k : {cmd_ticket_beobachten, Cmd_wiedervorlage, cmd_Ticket_abschliessen})
        k->setEnabled(da);
}

// Toggles the order on a copy of the filter and stores only column and direction, so the other
// criteria stay untouched. The column is known by its field name, not by its heading.
void Ticketverwaltung::grdDataGrid_HeadClick(int spalte)
{
    tickets::Filter f = filter();
    tickets::sortierung_umschalten(f, liste_->fieldName(spalte));
    SORTIER_SPALTE = f.sortier_spalte;
    SORTIER_RICHTUNG = f.sortier_richtung;
    ticketliste_laden();
}

// Makes the chosen row the current ticket and loads all that belongs to it. The row's first fields
// must stay ticket id, customer id and customer name in this order, as they are read by position.
void Ticketverwaltung::grdDataGrid_RowColChange()
{
    const int zeile = liste_->position();
    // Cleared before the range test, so a position outside the list leaves no ticket current
    // rather than the previous one.
    akt_Ticket_ID = 0;
    if (zeile < 0 || zeile >= liste_->rowCount())
        return;
    akt_Ticket_ID = liste_->value(zeile, 0).toLongLong();
    // This is the customer of the ticket. KUNDE_ID is a different thing: the customer picked in
    // the search, who filters the list and receives new tickets.
    akt_Ticket_Kunde_ID = liste_->value(zeile, 1).toLongLong();
    schaltflaechen_setzen();
    // The contacts are filled before kopf_zeigen, which then sets the name stored with the ticket.
    ansprechpartner_laden();
    // filter() reads this field too, so the name takes part in the next reload unless it is
    // cleared first, as the save does.
    Kunde_Suche->setText(liste_->value(zeile, 2).toString());
    kopf_zeigen();
    // The count must be fresh before the jump to the last remark, which simply copies the number
    // from MAX_Bemerkung.
    bemerkungen_zaehlen();
    cmd_letzte_anmerkung_Click();
    beobachter_anzeigen();
    dokumentablage_anzeigen();
}

// Refilling the box would lose the name in it, so the text is kept and put back. As the box is
// editable, a name that is not among the customer's contacts survives too.
void Ticketverwaltung::ansprechpartner_laden()
{
    const QString text = Combo_Ansprechpartner->currentText();
    Public::ansprechpartner_liste_laden(Public::Auswahlliste(*Combo_Ansprechpartner),
                                        QString::number(akt_Ticket_Kunde_ID));
    Combo_Ansprechpartner->setCurrentText(text);
}

// Only listens and passes the event on, so the field handles its keys as usual. On release the
// typed character is already in the text, which a key press would not yet show.
bool Ticketverwaltung::eventFilter(QObject *beobachtet, QEvent *ereignis)
{
    if (beobachtet == Kunde_Suche && ereignis->type() == QEvent::KeyRelease)
        Kunde_Suche_KeyUp(static_cast<QKeyEvent *>(ereignis)->key());
    return forms::Form::eventFilter(beobachtet, ereignis);
}

// Reloads the list after each key released in the name field. Emptying the field also drops the
// chosen customer; changing the text without emptying it leaves KUNDE_ID as it was.
void Ticketverwaltung::Kunde_Suche_KeyUp(int taste)
{
    if (Kunde_Suche->text().isEmpty()) {
        akt_Ticket_ID = 0;
        KUNDE_ID = 0;
    }
    ticketliste_laden();
    // Enter opens the customer search, but not on an empty field. The handler reloads the list
    // again afterwards, because the search may have chosen another customer.
    if (!Kunde_Suche->text().isEmpty() && (taste == Qt::Key_Return || taste == Qt::Key_Enter))
        cmd_suche_Kunde_Click();
}

// --- The current ticket ----------------------------------------------------------------------

void Ticketverwaltung::bearbeitung(bool an)
{
    // Switches between showing (false) and editing (true). While editing, grid and search area are
    // disabled, and with the area all buttons on it, so these controls cannot change the current
    // ticket under unsaved text. Save and cancel are enabled only then.
    bearbeitet_ = an;
    grdDataGrid->setEnabled(!an);
    Picture_Suchbereich->setEnabled(!an);
    Betreff->setReadOnly(!an);
    Ticket_Text_Beschreibung->setReadOnly(!an);
    Combo_Prio->setEnabled(an);
    Combo_Ansprechpartner->setEnabled(an);
    cmd_neu_DS->setEnabled(!an);
    cmd_bearbeite_DS->setEnabled(!an);
    Picture_Navigation_Bemerkungen->setEnabled(!an);
    cmd_SPEICHERN->setEnabled(an);
    cmd_bearbeiten_ABBRUCH->setEnabled(an);
}

// Creates a ticket for the customer chosen in the search and opens the search first if there is
// none.
void Ticketverwaltung::cmd_neues_Ticket_erstellen_Click()
{
    if (KUNDE_ID == 0)
        cmd_suche_Kunde_Click();
    // The second test covers a search closed without a choice. It counts on the search hook
    // returning only after kunde_uebernehmen has run; a hook that returned earlier would lead to
    // this message.
    if (KUNDE_ID == 0) {
        forms::MsgBox(QStringLiteral("Bitte zuerst einen Kunden wählen!"), forms::vbExclamation,
                      QStringLiteral("neues Ticket anlegen"));
        return;
    }
    const std::optional<qint64> id =
        tickets::anlegen(KUNDE_ID, Hauptfenster::AKT_MANDANT_ID, tf2::bediener());
    if (!id) {
        forms::MsgBox(tickets::anlegefehler_text, forms::vbExclamation,
                      QStringLiteral("neues Ticket anlegen"));
        return;
    }
    // Set before the reload, so that ticketliste_laden already shows the head of the new ticket.
    akt_Ticket_ID = *id;
    akt_Ticket_Kunde_ID = KUNDE_ID;
    ticketliste_laden();
    beobachter_anzeigen();
    ansprechpartner_laden();
    dokumentablage_anzeigen();
}

void Ticketverwaltung::cmd_neu_DS_Click()
{
    if (akt_Ticket_ID == 0) {
        forms::MsgBox(QStringLiteral("Wählen Sie bitte erst ein vorhandenes Ticket aus oder "
                                     "erstellen Sie zuerst ein neues Ticket, bevor Sie eine neue "
                                     "Bemerkung anlegen!"),
                      forms::vbInformation, QStringLiteral("Neue Bemerkung erstellen"));
        return;
    }
    // The number is given at the save; until then it shows the next free one.
    vorherige_bemerkung_ = nummer(Ticket_Text_Nr);
    // Example: with remark 2 of 3 on show, vorherige_bemerkung_ becomes 2 and both fields show 4.
    // Cancelling brings back 2, and the recount sets the maximum to 3 again.
    Ticket_Text_Nr->setText(QString::number(nummer(MAX_Bemerkung) + 1));
    MAX_Bemerkung->setText(Ticket_Text_Nr->text());
    Ticket_Text_Beschreibung->clear();
    neue_bemerkung_ = true;
    bearbeitung(true);
}

void Ticketverwaltung::cmd_bearbeite_DS_Click()
{
    if (akt_Ticket_ID == 0) {
        forms::MsgBox(tf2::keine_auswahl_text, forms::vbExclamation, QString());
        return;
    }
    // Number 0 means the ticket has no remark yet, so editing turns into adding the first one:
    // with a maximum of 0 both fields show 1, and the save is told that the remark is new.
    neue_bemerkung_ = nummer(Ticket_Text_Nr) == 0;
    if (neue_bemerkung_) {
        Ticket_Text_Nr->setText(QString::number(nummer(MAX_Bemerkung) + 1));
        MAX_Bemerkung->setText(Ticket_Text_Nr->text());
    }
    bearbeitung(true);
}

void Ticketverwaltung::cmd_bearbeiten_ABBRUCH_Click()
{
    // A new remark not saved does not exist: back to the one shown before, as stored.
    if (neue_bemerkung_)
        Ticket_Text_Nr->setText(QString::number(vorherige_bemerkung_));
    neue_bemerkung_ = false;
    bearbeitung(false);
    // Reads the remark's text again, dropping what was typed, and recounts, which undoes the
    // maximum raised for a new remark.
    bemerkung_laden();
}

// Checks ticket and priority, hands head and remark over together, then leaves the edit state and
// reloads.
void Ticketverwaltung::cmd_SPEICHERN_Click()
{
    if (akt_Ticket_ID == 0) {
        forms::MsgBox(tf2::keine_auswahl_text, forms::vbExclamation, QString());
        return;
    }
    const std::optional<int> prio = terminbuch::ganze_zahl(Combo_Prio->currentText());
    // The box is editable, so anything can be typed there. An unreadable text or a number outside
    // 1 to 4 ends the save before anything is written, and editing goes on.
    if (!prio || *prio < 1 || *prio > 4) {
        forms::MsgBox(QStringLiteral("Bitte wählen Sie eine Priorität von 1 bis 4."),
                      forms::vbExclamation, QString());
        return;
    }
    tickets::Speichern s;
    s.ticket = akt_Ticket_ID;
    s.kopf.betreff = Betreff->text();
    s.kopf.ansprechpartner = Combo_Ansprechpartner->currentText();
    s.kopf.prioritaet = *prio;
    s.bediener = tf2::bediener();
    s.text = Ticket_Text_Beschreibung->toPlainText();
    s.neue_bemerkung = neue_bemerkung_;
    s.nummer = nummer(Ticket_Text_Nr);
    const std::optional<int> gespeichert = tickets::speichern(s);
    // On failure the window stays in the edit state with the typed text, so the user can try again
    // or cancel.
    if (!gespeichert) {
        forms::MsgBox(tickets::speicherfehler_text, forms::vbExclamation, QString());
        return;
    }
    // The number returned by the save counts, not the one shown while editing. The reload below
    // uses it to read the remark back.
    Ticket_Text_Nr->setText(QString::number(*gespeichert));
    ansprechpartner_vorschlagen();
    neue_bemerkung_ = false;
    bearbeitung(false);
    // Choosing a row put the customer's name here. Left in place, it would go into the filter as
    // kundenname on the reload.
    Kunde_Suche->clear();
    ticketliste_laden();
}

// Offers to store the ticket's contact with the customer if the name is not known there yet. A
// refusal has no effect on the ticket, which is already saved at this point.
void Ticketverwaltung::ansprechpartner_vorschlagen()
{
    const QString name = Combo_Ansprechpartner->currentText();
    // An empty name is nobody to store.
    if (akt_Ticket_Kunde_ID == 0 || name.isEmpty()
        || tickets::ansprechpartner_bekannt(akt_Ticket_Kunde_ID, name))
        return;
    if (forms::MsgBox(tickets::ansprechpartner_frage, forms::vbYesNo, QString()) != forms::vbYes)
        return;
    // The list is refilled only after a successful store; ansprechpartner_laden keeps the name in
    // the box while doing so.
    if (tickets::ansprechpartner_speichern(akt_Ticket_Kunde_ID, name))
        ansprechpartner_laden();
}

// Shows the remark whose number stands in Ticket_Text_Nr, so callers set that field first. Without
// a ticket, bemerkungen_zaehlen empties the remark fields instead.
void Ticketverwaltung::bemerkung_laden()
{
    if (akt_Ticket_ID > 0) {
        // Writes the parsed number back, so an empty field or one without a number shows 0, the
        // same value the read below uses.
        Ticket_Text_Nr->setText(QString::number(nummer(Ticket_Text_Nr)));
        Ticket_Text_Beschreibung->setPlainText(
            tickets::bemerkung_lesen(akt_Ticket_ID, nummer(Ticket_Text_Nr)));
    }
    bemerkungen_zaehlen();
}

// With a ticket only the maximum is refreshed and number and text stay. Without one, all three are
// reset, so no remark of an earlier ticket stays on show.
void Ticketverwaltung::bemerkungen_zaehlen()
{
    if (akt_Ticket_ID != 0) {
        MAX_Bemerkung->setText(QString::number(tickets::hoechste_bemerkung(akt_Ticket_ID)));
        return;
    }
    MAX_Bemerkung->setText(QStringLiteral("0"));
    Ticket_Text_Nr->setText(QStringLiteral("0"));
    Ticket_Text_Beschreibung->clear();
}

void Ticketverwaltung::cmd_erste_anmerkung_Click()
{
    Ticket_Text_Nr->setText(QStringLiteral("1"));
    bemerkung_laden();
}

void Ticketverwaltung::cmd_vorherige_anmerkung_Click()
{
    // Stops at remark 1, since numbering starts there. The text is read again in any case.
    if (nummer(Ticket_Text_Nr) > 1)
        Ticket_Text_Nr->setText(QString::number(nummer(Ticket_Text_Nr) - 1));
    bemerkung_laden();
}

void Ticketverwaltung::cmd_naechste_anmerkung_Click()
{
    // On the last remark there is nothing further to show, so the text is not read again either.
    if (nummer(Ticket_Text_Nr) == nummer(MAX_Bemerkung))
        return;
    Ticket_Text_Nr->setText(QString::number(nummer(Ticket_Text_Nr) + 1));
    bemerkung_laden();
}

void Ticketverwaltung::cmd_letzte_anmerkung_Click()
{
    // Relies on an up-to-date MAX_Bemerkung. For a ticket without remarks it copies 0, which
    // cmd_bearbeite_DS_Click takes as the sign to add the first one.
    Ticket_Text_Nr->setText(MAX_Bemerkung->text());
    bemerkung_laden();
}

// Colours the box by priority: 1 green, 2 yellow, 3 red. The range test keeps n - 1 inside the
// three colours; priority 2, for example, picks farben[1].
void Ticketverwaltung::prio_faerben()
{
    const QColor farben[] = {QColor(0, 255, 0), QColor(255, 255, 0), QColor(255, 0, 0)};
    const int n = terminbuch::ganze_zahl(Combo_Prio->currentText()).value_or(0);
    if (n >= 1 && n <= 3)
        Combo_Prio->setStyleSheet(
            QStringLiteral("QComboBox { background-color: %1; }").arg(farben[n - 1].name()));
}

// --- Follow-up, closing, watching, deleting --------------------------------------------------

void Ticketverwaltung::Cmd_wiedervorlage_Click()
{
    if (akt_Ticket_ID == 0)
        return;
    // isHidden tells whether the panel itself was hidden, whatever its parents do; isVisible would
    // also be false while the window is not on screen.
    const bool zeigen = Picture_Wiedervorlage_Datum->isHidden();
    Cmd_wiedervorlage->setVisible(!zeigen);
    Picture_Wiedervorlage_Datum->setVisible(zeigen);
}

// Takes the date, puts the button back in the panel's place and then sets the follow-up. The
// button returns even if no ticket is current or the change fails.
void Ticketverwaltung::Cmd_wiedervorlage_OK_Click()
{
    const QDate datum = txt_DATUM_Wiedervorlage->date();
    Cmd_wiedervorlage->show();
    Picture_Wiedervorlage_Datum->hide();
    if (akt_Ticket_ID == 0)
        return;
    if (!tickets::wiedervorlage_setzen(akt_Ticket_ID, datum)) {
        forms::MsgBox(tickets::aenderungsfehler_text, forms::vbExclamation, QString());
        return;
    }
    // Reloads before the message, so the list behind the box already shows the result.
    ticketliste_laden();
    forms::MsgBox(
        QStringLiteral("Das aktuelle Ticket wurde auf Wiedervorlage gesetzt und am ")
            + datum.toString(QStringLiteral("dd.MM.yyyy"))
            + QStringLiteral(" wieder in der Liste der offenen Tickets angezeigt werden."),
        forms::vbInformation, QString());
}

void Ticketverwaltung::cmd_Ticket_abschliessen_Click()
{
    if (akt_Ticket_ID == 0)
        return;
    if (forms::MsgBox(QStringLiteral("Hat der Kunde die Lösung akzeptiert?"), forms::vbYesNo,
                      QStringLiteral("Ticket abschließen"))
        != forms::vbYes)
        return;
    if (!tickets::abschliessen(akt_Ticket_ID))
        forms::MsgBox(tickets::aenderungsfehler_text, forms::vbExclamation, QString());
    // Runs after a failure too, so the list shows what is really stored. Answering no leaves
    // before this point and changes nothing.
    ticketliste_laden();
}

// Reads the watcher from storage instead of trusting the last known id, as another user may have
// changed it meanwhile. 0 stands for nobody, also when the head cannot be read.
void Ticketverwaltung::beobachter_anzeigen()
{
    akt_Beobachter_ID = 0;
    if (akt_Ticket_ID != 0)
        if (const std::optional<tickets::Kopf> k = tickets::kopf_lesen(akt_Ticket_ID))
            akt_Beobachter_ID = k->beobachter;
    const bool selbst = akt_Beobachter_ID == tf2::bediener();
    cmd_ticket_beobachten->setVisible(!selbst);
    cmd_ticket_beobachten_beenden->setVisible(selbst);
}

void Ticketverwaltung::cmd_ticket_beobachten_Click()
{
    if (akt_Ticket_ID == 0)
        return;
    // Refreshes akt_Beobachter_ID first, because the question below depends on who is watching at
    // this moment.
    beobachter_anzeigen();
    const qint64 ich = tf2::bediener();
    // A ticket has one watcher, and setting a new one replaces the old. The question therefore
    // comes only if somebody else is watching; with no watcher or the operator already watching,
    // it is skipped.
    if (akt_Beobachter_ID > 0 && akt_Beobachter_ID != ich
        && forms::MsgBox(QStringLiteral("Dieses Ticket wird bereits von (")
                             + tickets::mitarbeitername(akt_Beobachter_ID)
                             + QStringLiteral(") beobachtet. Wenn Sie fortfahren, wird der "
                                              "momentane Beobachter dieses Ticket nicht mehr "
                                              "beobachten"),
                         forms::vbYesNo, QString())
            != forms::vbYes)
        return;
    if (!tickets::beobachter_setzen(akt_Ticket_ID, ich))
        forms::MsgBox(tickets::aenderungsfehler_text, forms::vbExclamation, QString());
    // Reads the result back instead of assuming it, so after a failed change the buttons still
    // match what is stored.
    beobachter_anzeigen();
}

void Ticketverwaltung::cmd_ticket_beobachten_beenden_Click()
{
    if (akt_Ticket_ID == 0)
        return;
    // Writing 0 as watcher means that nobody watches the ticket any longer.
    if (!tickets::beobachter_setzen(akt_Ticket_ID, 0))
        forms::MsgBox(tickets::aenderungsfehler_text, forms::vbExclamation, QString());
    beobachter_anzeigen();
}

void Ticketverwaltung::cmd_ticket_loesch_Click()
{
    if (akt_Ticket_ID == 0) {
        forms::MsgBox(QStringLiteral("Bitte erst ein Ticket markieren, welches gelöscht werden "
                                     "soll!"),
                      forms::vbInformation, QString());
        return;
    }
    // The two refusals return at once and leave ticket and list as they are. Only a real deletion
    // clears the current ticket and goes on to the reload.
    switch (tickets::loeschen(akt_Ticket_ID)) {
    case tickets::Loeschen::hat_text:
        forms::MsgBox(tickets::loeschen_text_gesperrt, forms::vbExclamation, QString());
        return;
    case tickets::Loeschen::fehler:
        forms::MsgBox(tickets::aenderungsfehler_text, forms::vbExclamation, QString());
        return;
    case tickets::Loeschen::geloescht:
        // A deleted ticket takes no more remarks.
        akt_Ticket_ID = 0;
        break;
    }
    ticketliste_laden();
    // With no current ticket this hides the document view, which would otherwise still show the
    // folder of the deleted ticket.
    dokumentablage_anzeigen();
}

// --- Customer, editor, documents --------------------------------------------------------------

void Ticketverwaltung::kunde_uebernehmen(const kundensuche::Ticketkunde &kunde)
{
    // Old name and picture path go first, so nothing of the previous customer remains. The list is
    // not reloaded here; cmd_suche_Kunde_Click does that once the search is done.
    Kunde_Suche->clear();
    Kunde_Bild_Pfad->clear();
    Kunde_Suche->setText(kunde.Kunde_Suche);
    // An id that cannot be read as a number gives 0, which counts as no customer chosen.
    KUNDE_ID = kunde.KUNDE_ID.toLongLong();
    Kunde_Bild_Pfad->setText(kunde.Kunde_Bild_Pfad);
}

// Opens the customer search with column and name, then shows the chosen customer's picture and
// reloads the list. The answer comes back through kunde_uebernehmen, not as a return value.
void Ticketverwaltung::cmd_suche_Kunde_Click()
{
    const kontakte::Umgebung &u = kontakte::umgebung();
    if (Combo_suche_in_Spalte->currentText().isEmpty())
        Combo_suche_in_Spalte->setCurrentText(QStringLiteral("Name"));
    if (u.kundensuche_zeigen)
        u.kundensuche_zeigen(fenstername, Combo_suche_in_Spalte->currentText(),
                             Kunde_Suche->text());
    QPixmap bild;
    // Has to follow the search, as kunde_uebernehmen may have changed the path by then. An empty
    // path or a picture that cannot be loaded clears the label, so no earlier customer's picture
    // stays.
    if (Kunde_Bild_Pfad->text().isEmpty() || !bild.load(Kunde_Bild_Pfad->text()))
        Bild1_Kunde->clear();
    else
        Bild1_Kunde->setPixmap(bild);
    ticketliste_laden();
}

void Ticketverwaltung::cmd_Kundenverwaltung_Click()
{
    const kontakte::Umgebung &u = kontakte::umgebung();
    // Opens the customer of the current ticket, not the one picked in the search. Where a rights
    // check is set, it must grant the named right; a refusal ends here without a message.
    if (akt_Ticket_Kunde_ID == 0 || !u.kunde_bearbeiten
        || (u.recht_pruefen && !u.recht_pruefen(QStringLiteral("PW_Kundenverwaltung"))))
        return;
    u.kunde_bearbeiten(akt_Ticket_Kunde_ID, {});
}

void Ticketverwaltung::cmd_texteditor_Click()
{
    if (kontakte::umgebung().texteditor_zeigen)
        kontakte::umgebung().texteditor_zeigen(akt_Ticket_Kunde_ID);
}

// Shows the ticket's own folder below the working path. For a working path /daten and ticket 42
// that is /daten/data/tickets/Dokumentablage/42/. Without a ticket the view is hidden.
void Ticketverwaltung::dokumentablage_anzeigen()
{
    WebBrowser->setVisible(akt_Ticket_ID != 0);
    if (akt_Ticket_ID == 0 || Hauptfenster::Global_Arbeitspfad.isEmpty())
        return;
    const QString ordner = Hauptfenster::Global_Arbeitspfad
        + QStringLiteral("/data/tickets/Dokumentablage/") + QString::number(akt_Ticket_ID);
    // A new ticket has no folder yet, so it is created before the view goes there.
    Public::verzeichnis_anlegen(ordner);
    WebBrowser->Navigate(ordner + QLatin1Char('/'));
}

// Lays the window out again for its new size. ticketlayout calculates in twips, so the size is
// converted on the way in and the rectangles on the way out.
void Ticketverwaltung::resizeEvent(QResizeEvent *ereignis)
{
    forms::Form::resizeEvent(ereignis);
    const tickets::Ticketlayout l =
        tickets::ticketlayout(forms::toTwips(width()), forms::toTwips(height()));
    // Only these widgets move with the window; the others keep their place from the constructor.
    // Rectangles count from the parent widget, so those for parts of Picture_Bemerkungen start at
    // that panel's corner.
    const std::pair<QWidget *, QRect> teile[] = {
        {Picture_Suchbereich, l.Picture_Suchbereich},
        {grdDataGrid, l.grdDataGrid},
        {Picture_Bemerkungen, l.Picture_Bemerkungen},
        {Betreff, l.Betreff},
        {lbl_prio_, l.Label_Prioritaet},
        {Combo_Prio, l.Combo_Prio},
        {lbl_ansprechpartner_, l.Label_Ansprechpartner},
        {Combo_Ansprechpartner, l.Combo_Ansprechpartner},
        {Ticket_Text_Beschreibung, l.Ticket_Text_Beschreibung},
        {Picture_Navigation_Bemerkungen, l.Picture_Navigation_Bemerkungen},
        {lbl_dokumente_, l.Label_Dokumente},
        {WebBrowser, l.WebBrowser},
    };
    for (const auto &[teil, r] : teile)
        teil->setGeometry(forms::twipsRect(r.x(), r.y(), r.width(), r.height()));
}
