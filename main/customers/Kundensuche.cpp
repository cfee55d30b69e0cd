/*
 * Builds the customer search window, turns its controls into a query, pages the hits into a grid
 * and hands the chosen customer to the registered caller. Most control events end in
 * suchen_wenn_bereit, which stays quiet while Form_Load fills the controls; kundensuche_starten
 * then reads the controls, queries, fills the record source and binds the hidden ID box to it. The
 * take-over reads the customer from that box, so it follows the grid's current row. The caller's
 * name is static: it is registered before the window loads and is cleared by the take-over. The
 * functions at the end open the window from the menu, for a caller, or run a take-over without the
 * user.
 */
#include "main/customers/Kundensuche.h"

#include "main/articles/fensterbau.h"
#include "main/core/einstellungen.h"
#include "main/core/formhilfen.h"
#include "main/core/programmwerte.h"
#include "main/core/unterklassen.h"
#include "main/customers/Kundenverwaltung.h"
#include "main/customers/kundenliste_fenster.h"
#include "main/customers/kundensuche_status.h"
#include "platform/forms/pagedrecordsource.h"
#include "platform/text/vb.h"

#include <QDebug>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>

namespace {

using kundensuche::sektion;

using artikel::fensterbau::auswahlliste;
using artikel::fensterbau::benannt;
using artikel::fensterbau::ladeschritt;
using artikel::fensterbau::waehlen;
using artikel::fensterbau::zeilenbeschriftung;

// Only a value that reads as exactly 1 switches the option on; 0, 2 or -1 leave it off.
bool schalter(const QString &schluessel)
{
    return text::Val(Public::config_ini_lesen(sektion, schluessel)) == 1;
}

} // namespace

// aufbauen must come first: verdrahten connects through the widget pointers, which hold nothing
// valid until aufbauen has set them.
KundenSuche::KundenSuche()
    : txtFields(this, QStringLiteral("txtFields"))
{
    setWindowTitle(QStringLiteral("Kundensuche"));
    aufbauen();
    verdrahten();
}

// Defined here and not in the header because the header only forward-declares MsgHook, and
// destroying the unique_ptr needs the complete type.
KundenSuche::~KundenSuche() = default;

// Positions are absolute and in twips, without a layout, so a new control needs a free rectangle
// inside breite x hoehe. The widgets have the window as parent and go with it; nothing here is
// deleted by hand.
void KundenSuche::aufbauen()
{
    resize(forms::twips(breite), forms::twips(hoehe));

    Menueleiste = benannt(new QMenuBar(this), "Menueleiste");
    Menueleiste->setGeometry(0, 0, forms::twips(breite), forms::twips(330));
    Mnu_tools = benannt(Menueleiste->addMenu(QStringLiteral("Tools")), "Mnu_tools");
    Mnu_Kundenverwaltung_oeffnen =
        benannt(Mnu_tools->addAction(QStringLiteral("Kundenverwaltung öffnen")),
                "Mnu_Kundenverwaltung_öffnen");

    txt_Suchstring = benannt(new QLineEdit(this), "txt_Suchstring");
    txt_Suchstring->setGeometry(forms::twipsRect(120, 480, 3600, 375));
    txt_Suchstring->setToolTip(QStringLiteral(
        "Hier Suchbegriff eingeben und anschließend rechts die Spalte auswählen in der gesucht "
        "werden soll..."));
    Combo_suche_in_Spalte = auswahlliste(this, "Combo_suche_in_Spalte", 3840, 510, 2100);
    Combo_suche_in_Spalte->setToolTip(
        QStringLiteral("Feld der Kunden, das mit dem Suchbegriff durchsucht werden soll..."));
    cmd_uebernehmen =
        benannt(new QPushButton(QStringLiteral("Auswahl übernehmen"), this), "cmd_uebernehmen");
    cmd_uebernehmen->setGeometry(forms::twipsRect(10800, 450, 2160, 495));

    Label_Datum = zeilenbeschriftung(this, "Label_Datum", QStringLiteral("Datum eingrenzen"), 120,
                                     1050, 1440);
    Combo_suche_nach_Datum = auswahlliste(this, "Combo_suche_nach_Datum", 1620, 1020, 1700);
    txt_DATUM_von = benannt(new forms::DatePicker(this), "txt_DATUM_von");
    txt_DATUM_von->setGeometry(forms::twipsRect(3420, 1020, 1440, 315));
    txt_DATUM_bis = benannt(new forms::DatePicker(this), "txt_DATUM_bis");
    txt_DATUM_bis->setGeometry(forms::twipsRect(4920, 1020, 1440, 315));
    Label_Status =
        zeilenbeschriftung(this, "Label_Status", QStringLiteral("Status:"), 6600, 1050, 660);
    Combo_Ku_Status_suche = auswahlliste(this, "Combo_Ku_Status_suche", 7320, 1020, 1800);
    // Editable, so a status that is not in the list can be searched too. That is why verdrahten
    // listens to its change as well as to its click.
    Combo_Ku_Status_suche->setEditable(true);

    Check_kundenberater =
        benannt(new QCheckBox(QStringLiteral("Nur Kunden des akt.Mitarbeiter"), this),
                "Check_kundenberater");
    Check_kundenberater->setGeometry(forms::twipsRect(120, 1440, 3600, 315));
    Check_kundenberater->setToolTip(
        QStringLiteral("Zeigt nur Kunden, deren eingetragener KUNDENBERATER gleich der aktuelle "
                       "Mitarbeiter ist."));

    // The tab's index is passed on as `ansicht` and picks the columns and widths in suchansicht,
    // so the order of the titles must match the order of the views. Adding the tabs starts no
    // search, since verdrahten connects the signal later.
    SSTab1_Ansicht = benannt(new QTabBar(this), "SSTab1_Ansicht");
    for (const char *t :
         {"Adresse", "Telefon/E-Mail", "Daten/Infos", "Lieferadresse", "Bank/Karte"})
        SSTab1_Ansicht->addTab(QString::fromUtf8(t));
    SSTab1_Ansicht->setGeometry(forms::twipsRect(120, 1860, 7200, 360));
    SSTab1_Ansicht->setExpanding(false);
    grdDataGrid = benannt(new forms::DataGrid(this), "grdDataGrid");
    grdDataGrid->setGeometry(forms::twipsRect(120, 2220, 12600, 4320));
    grdDataGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDataGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // This bar stands beside the grid and does not hold a row number: VScroll_grid_Change only
    // looks at the direction in which its value moved.
    VScroll_grid = benannt(new QScrollBar(Qt::Vertical, this), "VScroll_grid");
    VScroll_grid->setGeometry(forms::twipsRect(12720, 2220, 255, 4320));
    VScroll_grid->setSingleStep(1);
    VScroll_grid->setPageStep(1);
    lbl_Anzahl_DS = zeilenbeschriftung(this, "lbl_Anzahl_DS", QString(), 120, 6630, 4000);

    // The frame stays hidden. Its one box receives the ID of the source's current row through the
    // binding in kundensuche_starten, and aktuelle_id reads it from there.
    Frame2 = benannt(new QFrame(this), "Frame2");
    Frame2->setGeometry(forms::twipsRect(7440, 6600, 1200, 375));
    Frame2->hide();
    QLineEdit *id = txtFields.Load(0);
    id->setParent(Frame2);
    id->setReadOnly(true);

    // Not part of the menu bar: eventFilter pops it up on a right click in the grid.
    Menu_suche = benannt(new QMenu(QStringLiteral("Suche"), this), "Menu_suche");
    Menu_suchen = benannt(Menu_suche->addAction(QStringLiteral("suchen")), "Menu_suchen");
    Menu_schliessen =
        benannt(Menu_suche->addAction(QStringLiteral("Fenster schließen")), "Menu_schließen");
}

void KundenSuche::verdrahten()
{
    // Created once and refilled by each successful search through setRows, so the grid keeps the
    // same source for the life of the window.
    quelle_ = new forms::PagedRecordSource(this);
    grdDataGrid->setRecordSource(quelle_);
    // With scrolling per item a step of 1 is one row, which VScroll_grid_Change relies on; per
    // pixel, the same step would hardly move the grid.
    grdDataGrid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    forms::onClick(cmd_uebernehmen, this, [this] { cmd_uebernehmen_Click(); });
    forms::on(Menu_suchen, &QAction::triggered, this, [this] { suchen_wenn_bereit(); });
    forms::on(Menu_schliessen, &QAction::triggered, this, [this] { Unload(); });
    forms::on(Mnu_Kundenverwaltung_oeffnen, &QAction::triggered, this,
              [this] { Mnu_Kundenverwaltung_oeffnen_Click(); });

    // When the search waits for Return, typing does nothing here and the key handling in
    // eventFilter starts the search.
    forms::onChange(txt_Suchstring, this, [this] {
        if (sucht_beim_tippen())
            suchen_wenn_bereit();
    });
    txt_Suchstring->installEventFilter(this);
    Combo_suche_in_Spalte->installEventFilter(this);
    forms::onClick(Combo_suche_in_Spalte, this, [this] {
        // Form_Load fills this list and selects in it. Without the check that would count as the
        // user's choice and mark the settings for saving.
        if (Ladevorgang)
            return;
        // One search in either case: from tab 3 the switch to tab 0 emits the tab's change, which
        // searches; on tab 0 setCurrentIndex would emit nothing, so the search is called directly.
        if (SSTab1_Ansicht->currentIndex() != 0)
            SSTab1_Ansicht->setCurrentIndex(0); // its change runs the search
        else
            suchen_wenn_bereit();
        einstellungen_merken = true;
    });
    forms::onClick(Combo_suche_nach_Datum, this, [this] {
        if (Ladevorgang)
            return;
        suchen_wenn_bereit();
        einstellungen_merken = true;
    });
    // The search runs when the calendar closes, not on each value change, so setting the dates in
    // Form_Load starts nothing.
    for (forms::DatePicker *d : {txt_DATUM_von, txt_DATUM_bis})
        forms::on(d, &forms::DatePicker::CloseUp, this, [this] { suchen_wenn_bereit(); });
    forms::onClick(Check_kundenberater, this, [this] { suchen_wenn_bereit(); });
    forms::onClick(Combo_Ku_Status_suche, this, [this] { suchen_wenn_bereit(); });
    forms::onChange(Combo_Ku_Status_suche, this, [this] { suchen_wenn_bereit(); });
    forms::on(SSTab1_Ansicht, &QTabBar::currentChanged, this, [this] { suchen_wenn_bereit(); });

    forms::on(grdDataGrid, &forms::DataGrid::Click, this, [this] { grdDataGrid_Click(); });
    forms::on(grdDataGrid, &forms::DataGrid::DblClick, this, [this] { cmd_uebernehmen_Click(); });
    forms::on(grdDataGrid, &forms::DataGrid::HeadClick, this, [this](int spalte) {
        if (spalte < 0 || spalte >= quelle_->fieldCount())
            return;
        // The new order is written into steuerung_ before the search, because steuerung_lesen
        // starts from a copy of steuerung_ and no control holds the sorting.
        kundensuche::sortierung_umschalten(steuerung_, quelle_->fieldName(spalte));
        suchen_wenn_bereit();
    });
    forms::on(grdDataGrid, &forms::DataGrid::KeyDown, this, [this](int &taste, int) {
        // `taste` is a reference; setting it to 0 uses the key up, so the grid does not act on
        // Escape or Return as well.
        if (taste == forms::vbKeyEscape) {
            taste = 0;
            Unload();
        } else if (taste == forms::vbKeyReturn) {
            taste = 0;
            cmd_uebernehmen_Click();
        }
    });
    // An item view gets its mouse events on the viewport, so a filter on the grid itself would
    // miss the clicks.
    grdDataGrid->viewport()->installEventFilter(this);
    forms::on(VScroll_grid, &QScrollBar::valueChanged, this, [this] { VScroll_grid_Change(); });
}

// Searching while typing is the default: it is switched off only when the callback is set and
// returns 1.
bool KundenSuche::sucht_beim_tippen() const
{
    const auto &u = kunden::kundenliste_umgebung();
    return !u.suche_nach_return || u.suche_nach_return() != 1;
}

// --- Load and unload -------------------------------------------------------------------------

void KundenSuche::Form_Load()
{
    // Until this is taken back, suchen_wenn_bereit ignores the changes made below. Otherwise each
    // preset would run a search on half-filled controls.
    Ladevorgang = true;
    Msg = std::make_unique<MsgHook>();
    Msg->Hook(this);
    Msg->Before = [this](MsgHook::Nachricht &n) {
        // Climbs from the widget under the message to its parents, since the receiver is often a
        // child such as the grid's viewport. Once the grid or the bar is met the message is
        // cancelled, so that the grid does not scroll by itself in addition to the step below.
        for (QWidget *w = n.empfaenger; w; w = w->parentWidget())
            if (w == grdDataGrid || w == VScroll_grid) {
                n.uMsg = 0; // the grid moves through VScroll_grid only
                break;
            }
        // The wheel moves the grid once a row area has been clicked (eventFilter sets the target),
        // wherever the pointer is then.
        if (mausrad_ziel == QLatin1String("grid"))
            Msg_Before(n.delta);
        forms::DoEvents();
    };
    {
        // The new range lifts the bar's value from 0 to 1. Unblocked, that would reach
        // VScroll_grid_Change as a step down.
        const QSignalBlocker sperre(VScroll_grid);
        VScroll_grid->setRange(1, 200);
    }
    ladeschritt("KundenSuche", "Ecken", [this] { Public::runde_ecken(txt_Suchstring, 10); });
    const QDate heute = QDate::currentDate();
    txt_DATUM_von->setValue(heute);
    txt_DATUM_bis->setValue(heute.addDays(1));
    // Centred on the main window's client area.
    if (QWidget *rahmen = container(); rahmen && rahmen != this && rahmen->parentWidget()) {
        const QSize flaeche = rahmen->parentWidget()->size();
        // The lower bound of 0 keeps the top left corner reachable: a frame 900 wide in an area of
        // 800 would otherwise start at -50.
        rahmen->move(std::max(0, (flaeche.width() - rahmen->width()) / 2),
                     std::max(0, (flaeche.height() - rahmen->height()) / 2));
    }

    ladeschritt("KundenSuche", "Einstellungen", [this] {
        txt_Suchstring->setText(
            Public::config_ini_lesen(sektion, QStringLiteral("txt_Suchstring")));
        // Checked for a stored text that contains the digit 1, so both "1" and "-1" count.
        Check_kundenberater->setChecked(
            Public::config_ini_lesen(sektion, QStringLiteral("Check_kundenberater"))
                .contains(QLatin1Char('1')));
        // The columns go in before the stored one is selected, because a selection needs its entry
        // to exist.
        for (const QString &s :
             kundensuche::suchspalten(schalter(QStringLiteral("Check_kundensuche_online_daten")),
                                      schalter(QStringLiteral("Check_kundensuche_diverse_felder"))))
            Combo_suche_in_Spalte->AddItem(s);
        // A stored column no longer offered (its group switched off) searches "ALLE".
        waehlen(Combo_suche_in_Spalte,
                Public::config_ini_lesen(sektion, QStringLiteral("Combo_suche_in_Spalte")));
        if (Combo_suche_in_Spalte->currentText().isEmpty())
            waehlen(Combo_suche_in_Spalte, QStringLiteral("ALLE"));
        for (const QString &s : kundensuche::datumsspalten())
            Combo_suche_nach_Datum->AddItem(s);
        Combo_suche_nach_Datum->setListIndex(0);
        // The list is loaded first and the stored text set afterwards; as edit text it stays even
        // if the list has no such status.
        kundensuche::ku_status_liste_laden(*Combo_Ku_Status_suche);
        Combo_Ku_Status_suche->setEditText(
            Public::config_ini_lesen(sektion, QStringLiteral("Combo_Ku_Status_suche")));
    });
    // The presets are done: one search now covers them together, and from here on changes by the
    // user search again.
    Ladevorgang = false;
    kundensuche_starten();
    txt_Suchstring->setFocus();
    // The cursor goes behind the stored text, so typing continues it.
    txt_Suchstring->setCursorPosition(txt_Suchstring->text().size());
}

void KundenSuche::Form_Unload(bool &)
{
    // Set by a click into the search text or by choosing a column or a date column. The date
    // filter and the tab are not stored; they start afresh with the next window.
    if (!einstellungen_merken)
        return;
    Public::config_ini_schreiben(sektion, QStringLiteral("Combo_suche_in_Spalte"),
                                 Combo_suche_in_Spalte->currentText());
    Public::config_ini_schreiben(sektion, QStringLiteral("txt_Suchstring"), txt_Suchstring->text());
    Public::config_ini_schreiben(sektion, QStringLiteral("Check_kundenberater"),
                                 Check_kundenberater->isChecked() ? QStringLiteral("1")
                                                                  : QStringLiteral("0"));
    Public::config_ini_schreiben(sektion, QStringLiteral("Combo_Ku_Status_suche"),
                                 Combo_Ku_Status_suche->currentText());
}

// --- The search ------------------------------------------------------------------------------

void KundenSuche::suchen_wenn_bereit()
{
    // The check sits here and not in kundensuche_starten, so the direct calls (Form_Load, the
    // search box's keys, kunde_direkt_uebernehmen) search regardless of it.
    if (!Ladevorgang)
        kundensuche_starten();
}

kundensuche::Suchsteuerung KundenSuche::steuerung_lesen() const
{
    // Starts from the last state because the sort order has no control of its own; the fields that
    // have one are overwritten below.
    kundensuche::Suchsteuerung s = steuerung_;
    s.txt_Suchstring = txt_Suchstring->text();
    s.Combo_suche_in_Spalte = Combo_suche_in_Spalte->currentText();
    s.Combo_suche_nach_Datum = Combo_suche_nach_Datum->currentText();
    s.txt_DATUM_von = txt_DATUM_von->Value().date();
    s.txt_DATUM_bis = txt_DATUM_bis->Value().date();
    s.Check_kundenberater = Check_kundenberater->isChecked();
    const auto &u = kunden::kundenverwaltung_umgebung();
    // The operator comes from the connected environment if it supplies one, else from the main
    // window's label.
    s.bediener = u.bediener_name ? u.bediener_name() : Hauptfenster::lbl_Mitarbeiter_Name;
    s.Combo_Ku_Status_suche = Combo_Ku_Status_suche->currentText();
    s.ansicht = SSTab1_Ansicht->currentIndex();
    return s;
}

// Reads, queries and only then changes the window. A search that gives no query, no hits object or
// a database error returns before steuerung_, abfrage_ and the grid are touched, so the shown list
// still fits the stored state.
void KundenSuche::kundensuche_starten()
{
    // The picker can be empty, for example when kunde_direkt_uebernehmen names a column that
    // findText does not find (-1). The search then covers "ALLE".
    if (Combo_suche_in_Spalte->currentText().isEmpty())
        waehlen(Combo_suche_in_Spalte, QStringLiteral("ALLE"));
    // Taken once, so that the query, the hits and the view below work on the same state.
    const kundensuche::Suchsteuerung s = steuerung_lesen();
    const schema::Datenbankart art = artikel::aktuelle_datenbankart();
    const std::optional<artikel::Abfrage> abfrage = kundensuche::kundensuche_abfrage(s, art);
    if (!abfrage)
        return; // the list stays as it was
    std::optional<kundensuche::Treffer> treffer;
    try {
        treffer = kundensuche::kundensuche_treffer(s, art);
    } catch (const ado::Error &e) {
        artikel::fensterbau::suche_fehlgeschlagen(QStringLiteral("KundenSuche"), e);
        return;
    }
    if (!treffer)
        return;
    steuerung_ = s;
    abfrage_ = *abfrage;
    // The ids of the hits are known in full and give the row count; the rows themselves come in
    // pages, the first one at once and later ones through seitenleser. The rows are therefore
    // those found now, until the next search.
    quelle_->setRows(treffer->felder, int(treffer->ids.size()), treffer->erste_seite,
                     kundensuche::seitenleser(treffer->ids, s.ansicht, art),
                     kundensuche::seitengroesse);
    // Bound again after each refill, since the fields change with the view. A view must deliver a
    // field named ID, or the take-over has no customer to read.
    forms::bindField(txtFields(0), *quelle_, QStringLiteral("ID"));
    lbl_Anzahl_DS->setText(QStringLiteral("angezeigte Kunden: ")
                           + QString::number(quelle_->rowCount()));
    const kundensuche::Suchansicht &ansicht = kundensuche::suchansicht(s.ansicht);
    // The view's widths, widened where a column's title or what its first rows hold would not
    // fit, up to a sensible width.
    QHeaderView *kopf = grdDataGrid->horizontalHeader();
    // The margin on both sides plus 4 pixels: a style margin of 4 gives 2 * 4 + 4 = 12.
    const int rand = 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf) + 4;
    // The titles are drawn bold.
    QFont titelschrift = kopf->font();
    titelschrift.setBold(true);
    const QFontMetrics titel(titelschrift);
    // Stops at the shorter of the two, so a view with more widths than fields, or fewer, is no
    // problem.
    for (int i = 0; i < ansicht.breiten.size() && i < quelle_->fieldCount(); ++i) {
        int breite = ansicht.breiten.at(i);
        // A column set to width 0 stays at 0 and is not widened into view.
        if (breite > 0) {
            const int noetig = std::max(titel.horizontalAdvance(quelle_->fieldName(i)) + rand,
                                        artikel::fensterbau::inhaltsbreite(grdDataGrid, i, 160));
            // The need is measured in pixels, the view's widths are twips, so it is converted
            // before comparing. At 15 twips to the pixel, a need of 100 pixels makes 1500 and wins
            // over a set width of 1200.
            breite = std::max(breite, forms::toTwips(noetig));
        }
        grdDataGrid->setColWidth(i, breite);
    }
}

// Reads the bound box and not the grid's selection, so the result follows the source's current row
// even if nothing is marked.
qint64 KundenSuche::aktuelle_id() const
{
    return static_cast<qint64>(text::Val(txtFields(0)->text()));
}

// --- The grid --------------------------------------------------------------------------------

void KundenSuche::grdDataGrid_Click()
{
    // Without a current row, as after a search without hits, there is nothing to mark.
    if (quelle_->bof() || quelle_->eof())
        return;
    grdDataGrid->selectionModel()->select(grdDataGrid->model()->index(quelle_->position(), 0),
                                          QItemSelectionModel::ClearAndSelect
                                              | QItemSelectionModel::Rows);
}

// The button, the double click and Return in the grid end here. They can drop the result;
// kunde_direkt_uebernehmen needs it and calls uebernahme_ausfuehren itself.
void KundenSuche::cmd_uebernehmen_Click()
{
    uebernahme_ausfuehren();
}

kundensuche::Ergebnis KundenSuche::uebernahme_ausfuehren()
{
    grdDataGrid_Click();
    // A copy, so that the check after the take-over still judges the caller it was made for, even
    // if the static name changes meanwhile.
    const QString aufrufer = aufrufer_fenster;
    const kundensuche::Ergebnis ergebnis = kundensuche::uebernehmen(aufrufer, aktuelle_id());
    // The registration ends when its rule says so, and also when the customer went to the customer
    // window; otherwise the caller stays registered for another try.
    if (!kundensuche::registrierung_bleibt(aufrufer, ergebnis)
        || ergebnis == kundensuche::Ergebnis::im_kundenfenster)
        aufrufer_fenster.clear();
    // The window closes only after a hand-over; in the other cases it stays open for a new choice.
    // The result is a local value, so nothing of the window is read after Unload.
    if (ergebnis == kundensuche::Ergebnis::uebergeben)
        Unload();
    return ergebnis;
}

void KundenSuche::Mnu_Kundenverwaltung_oeffnen_Click()
{
    const auto &recht = kunden::kundenverwaltung_umgebung().recht_pruefen;
    // Without a connected check the command is open to everyone; with one, its refusal ends the
    // command.
    if (recht && !recht(QStringLiteral("PW_Kundenverwaltung")))
        return;
    const auto &u = kundensuche::umgebung();
    if (kundensuche::Kundenfensterempfaenger *e =
            u.kundenverwaltung ? u.kundenverwaltung() : nullptr)
        e->kunde_zeigen(aktuelle_id());
    // Going to the customer window this way ends a pending search for a caller. The search window
    // itself stays open.
    aufrufer_fenster.clear();
}

bool KundenSuche::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type art = event->type();
    if (watched == grdDataGrid->viewport() && art == QEvent::MouseButtonPress) {
        // The wheel is given to the grid only when it has a current row.
        if (!quelle_->bof() && !quelle_->eof())
            mausrad_ziel = QStringLiteral("grid");
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            Menu_suche->popup(static_cast<QMouseEvent *>(event)->globalPosition().toPoint());
    } else if (watched == txt_Suchstring && art == QEvent::MouseButtonPress) {
        // A click into the search text is taken as the wish to keep the settings when the window
        // closes.
        einstellungen_merken = true;
    } else if (watched == txt_Suchstring && art == QEvent::Enter) {
        txt_Suchstring->setFocus();
    } else if (watched == txt_Suchstring && art == QEvent::KeyPress) {
        // suchfeld_taste gets the search and the grid as its means; true means it has used the
        // key, which then must not reach the box.
        if (artikel::fensterbau::suchfeld_taste(
                *this, static_cast<QKeyEvent *>(event)->key(),
                [this] { return sucht_beim_tippen(); }, [this] { kundensuche_starten(); },
                grdDataGrid))
            return true;
    } else if (watched == Combo_suche_in_Spalte && art == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent *>(event)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return forms::Form::eventFilter(watched, event);
}

void KundenSuche::Msg_Before(int delta)
{
    // One wheel notch moves by the bar's page step, here 1; the lower bound keeps a page step of 0
    // from making the wheel dead.
    artikel::fensterbau::rollbalken_schritt(VScroll_grid, delta,
                                            std::max(1, VScroll_grid->pageStep()));
}

// Carries the bar's direction over to the grid: a change from 10 to 11 or from 10 to 50 moves it
// down by one row, a change to a smaller value up by one.
void KundenSuche::VScroll_grid_Change()
{
    const int wert = VScroll_grid->value();
    QScrollBar *raster = grdDataGrid->verticalScrollBar();
    if (wert > VScroll_Wert_alt)
        raster->setValue(raster->value() + 1);
    else if (wert < VScroll_Wert_alt)
        raster->setValue(raster->value() - 1);
    VScroll_Wert_alt = wert;
}

namespace kundensuche {

namespace {

// The customer window as the receiver of a search without caller: shows the customer there.
class Kundenfensteranbindung : public Kundenfensterempfaenger
{
public:
    void kunde_zeigen(qint64 id) override
    {
        // The single customer goes through the extended search as a list of one, so that the
        // customer window's own lock during editing applies.
        if (Kundenverwaltung *fenster = kunden::kundenverwaltung_oeffnen())
            fenster->erweiterte_suche({id});
    }
};

} // namespace

void kundensuche_einrichten()
{
    // Static, because the callback hands out its address for as long as the program runs. Until
    // this function has run, the menu command finds no receiver and shows nothing.
    static Kundenfensteranbindung kundenfenster;
    umgebung().kundenverwaltung = [] {
        return &kundenfenster;
    };
}

::KundenSuche *kundensuche_oeffnen()
{
    auto *fenster = forms::instance<::KundenSuche>();
    fenster->Show();
    return fenster;
}

void kundensuche_fuer_aufrufer(const QString &aufrufer,
                               const std::function<void(::KundenSuche &)> &steuerelemente)
{
    // The caller gets the focus and the scanner back when the search ends.
    const Public::FokusRueckgabe rueckgabe;
    ::KundenSuche::UEBERGABE_VON_Fenster(aufrufer);
    // The name is static and survives this Unload. A window already open is closed so that the
    // search starts from a fresh load and can be shown modally.
    if (forms::isInstanceLoaded<::KundenSuche>())
        forms::instance<::KundenSuche>()->Unload();
    ::KundenSuche *suche = forms::instance<::KundenSuche>();
    // The presets come after loading, so they win over the stored settings.
    if (steuerelemente)
        steuerelemente(*suche);
    suche->Show(forms::vbModal);
}

bool kunde_direkt_uebernehmen(const QString &aufrufer, const QString &suchspalte,
                              const QString &suchtext)
{
    ::KundenSuche::UEBERGABE_VON_Fenster(aufrufer);
    if (forms::isInstanceLoaded<::KundenSuche>())
        forms::instance<::KundenSuche>()->Unload();
    ::KundenSuche *suche = forms::instance<::KundenSuche>();
    suche->Combo_suche_in_Spalte->setListIndex(
        suche->Combo_suche_in_Spalte->findText(suchspalte, Qt::MatchExactly));
    // The text's change searches only when searching while typing is on, hence the explicit search
    // that follows.
    suche->txt_Suchstring->setText(suchtext);
    suche->kundensuche_starten();
    const Ergebnis ergebnis = suche->uebernahme_ausfuehren();
    // After a hand-over the window has already closed itself. The loaded check comes first because
    // instance would otherwise create a new window just to close it.
    if (ergebnis != Ergebnis::uebergeben && forms::isInstanceLoaded<::KundenSuche>())
        forms::instance<::KundenSuche>()->Unload();
    return ergebnis == Ergebnis::uebergeben;
}

} // namespace kundensuche
