/*
 * Runs the manager window for invoices or delivery notes, with the descriptor sorte_ choosing
 * captions, columns and queries. The constructor builds and connects the widgets, and Form_Load
 * restores the saved choices and starts the first load. From then on data flows one way:
 * liste_laden reads the filter controls and fills the upper grid, then posten_laden takes the
 * current row into the akt_ fields and fills the sums and the lower grid. The flag laedt_ keeps
 * signals raised during a load from starting another one. Deletions and cell edits work on
 * akt_nr_, are offered on the "Offen" tab only, and end in a reload once they may have changed
 * something.
 */
#include "main/documents/rechnung_fenster.h"

#include "main/articles/fensterbau.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/formhilfen.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/documents/belegfenster_bau.h"
#include "main/documents/rechnung_posten.h"
#include "main/documents/statistikseite.h"
#include "platform/ado/connection.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/geometry.h"
#include "platform/forms/recordsetsource.h"

#include <QApplication>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <utility>

namespace belege {

namespace {

using artikel::fensterbau::benannt;
using artikel::fensterbau::knopf;
using bau::bezeichnung;
using bau::feldtexte;
using bau::suchfeldvorlage;
using bau::tafel;
using forms::twips;
using forms::twipsRect;

// Holder of the program's hooks for these windows, shared by all of them. Until
// fensterumgebung_setzen is called it is default-made, which is why Form_Load and Form_Unload test
// each hook before calling it.
Fensterumgebung &umgebung_ref()
{
    static Fensterumgebung u;
    return u;
}

// Wide enough for each caption, also in bold, as a highlighted column paints it.
const QList<int> postenbreiten = {0,   600,  1200, 1400, 2000, 1050, 650, 850,
                                  900, 1350, 1800, 1500, 1600, 950,  1500};

void fensterprotokoll(const QString &fenster, const QString &text)
{
    Public::fehler_protokollieren(0, text, fenster, QStringLiteral("nein"));
}

} // namespace

// Replaces the whole set, so a hook left out of the new value is gone. Windows look the hooks up
// when they load and unload, not when they are constructed.
void fensterumgebung_setzen(Fensterumgebung umgebung)
{
    umgebung_ref() = std::move(umgebung);
}

const Fensterumgebung &fensterumgebung()
{
    return umgebung_ref();
}

Belegverwaltung::Belegverwaltung(const Belegsorte &sorte, const QString &name)
    : txt_suchfeld(this, QStringLiteral("txt_suchfeld"))
    , txt_POSTEN_suchfeld(this, QStringLiteral("txt_POSTEN_suchfeld"))
    , Waehrung_Kurzname(this, QStringLiteral("Währung_Kurzname"))
    , sorte_(sorte)
    , name_(name)
{
    // The order of the steps below matters: verdrahten connects widgets that aufbauen has just
    // created, and aufbauen already reads sorte_ for its captions. Both grids stay without a
    // source here; the first query of the lists runs at the end of Form_Load.
    setObjectName(name);
    setWindowTitle(name);
    aufbauen();
    verdrahten();
    werkzeuge_anlegen();
}

Belegverwaltung::~Belegverwaltung() = default;

void Belegverwaltung::aufbauen()
{
    // The window is still hidden, so Qt holds the resize event back until it is shown. By then the
    // widgets that resizeEvent moves exist.
    resize(twips(Public::Standard_Fenster_Breite), twips(Public::Standard_Fenster_Hoehe));
    Menu_oben = benannt(new QLabel(this), "Menu_oben");
    Menu_oben->setGeometry(twipsRect(0, 0, 14820, 450));
    Menu_oben->setScaledContents(true);

    SSTab1 = benannt(new QTabWidget(this), "SSTab1");
    SSTab1->setGeometry(twipsRect(100, 500, 8700, 8300));
    Seite_Liste = artikel::fensterbau::reiterseite(SSTab1, 0, QStringLiteral("Liste"));
    Seite_Info = artikel::fensterbau::reiterseite(SSTab1, 1, QStringLiteral(" Informationen"));
    Picture_Statistik =
        new Statistikseite(nullptr,
                           sorte_.lieferschein ? monatsstatistik::Belegart::Lieferschein
                                               : monatsstatistik::Belegart::Rechnung);
    Picture_Statistik->setObjectName(QStringLiteral("SSTab1_Seite2"));
    // addTab makes the tab widget the owner of the page, which was created without a parent. The
    // page gets index 2, the number verdrahten compares with when the tabs change.
    SSTab1->addTab(Picture_Statistik, QStringLiteral("Statistik"));

    Picture_Hauptliste = tafel(Seite_Liste, "Picture_Hauptliste", 60, 60, 8480, 3300);
    SSTab_LS_Status_Auswahl = benannt(new QTabBar(Picture_Hauptliste), "SSTab_LS_Status_Auswahl");
    // The order of these tabs is a contract: their index goes unchanged into
    // Listenfilter::status_tab (0 all, 1 created, 2 open) and into the configuration file. Another
    // order would change what a saved value means.
    SSTab_LS_Status_Auswahl->addTab(QStringLiteral("Alle"));
    SSTab_LS_Status_Auswahl->addTab(QStringLiteral("Erstellt"));
    SSTab_LS_Status_Auswahl->addTab(QStringLiteral("Offen"));
    SSTab_LS_Status_Auswahl->setGeometry(twipsRect(60, 40, 3600, 345));
    suchfeldvorlage(Picture_Hauptliste, txt_suchfeld, 420);
    grdDataGrid = benannt(new forms::DataGrid(Picture_Hauptliste), "grdDataGrid");
    grdDataGrid->setGeometry(twipsRect(60, 720, 8360, 2520));
    // An empty source that lives as long as the window. Each load gives it a new recordset and
    // binds it to the grid again; while the grid has no source, the window treats the list as
    // having no current row.
    liste_ = new forms::RecordsetSource({}, this);

    Picture_DataGrid_Posten_Aktionen =
        tafel(Seite_Liste, "Picture_DataGrid_Posten_Aktionen", 60, 3410, 8480, 460);
    cmd_posten_loeschen = knopf(Picture_DataGrid_Posten_Aktionen, "cmd_posten_loeschen",
                                QStringLiteral("Position löschen"), 60, 40, 2300, 375);
    cmd_ALLE_posten_loeschen =
        knopf(Picture_DataGrid_Posten_Aktionen, "cmd_ALLE_posten_loeschen",
              QStringLiteral("Alle Positionen löschen"), 2420, 40, 2800, 375);
    // Deleting is offered on the "Offen" tab only; Form_Load and status_tab_Click set both buttons
    // by that rule.
    cmd_posten_loeschen->setEnabled(false);
    cmd_ALLE_posten_loeschen->setEnabled(false);

    Picture_Temp_Artikel_Liste =
        tafel(Seite_Liste, "Picture_Temp_Artikel_Liste", 60, 3920, 8480, 3900);
    suchfeldvorlage(Picture_Temp_Artikel_Liste, txt_POSTEN_suchfeld, 60);
    DataGrid_Posten = benannt(new forms::DataGrid(Picture_Temp_Artikel_Liste), "DataGrid_Posten");
    DataGrid_Posten->setGeometry(twipsRect(60, 380, 8360, 3450));
    posten_ = new forms::RecordsetSource({}, this);

    // The search panel.
    Picture_Suche = tafel(this, "Picture(0)", 8900, 500, 5800, 2000);
    bezeichnung(Picture_Suche, "Label(9)", QStringLiteral("Kunde"), 120, 100, 2700);
    Combo_suche_in_Spalte =
        artikel::fensterbau::auswahlliste(Picture_Suche, "Combo_suche_in_Spalte", 120, 380, 2800);
    txt_Suchstring = benannt(new QLineEdit(Picture_Suche), "txt_Suchstring");
    txt_Suchstring->setGeometry(twipsRect(3000, 380, 2700, 315));
    Combo_suche_in_Spalte_Artikel_Rechnung = artikel::fensterbau::auswahlliste(
        Picture_Suche, "Combo_suche_in_Spalte_Artikel_Rechnung", 120, 780, 2800);
    txt_Suchstring_Artikel_Rechnung =
        benannt(new QLineEdit(Picture_Suche), "txt_Suchstring_Artikel_Rechnung");
    txt_Suchstring_Artikel_Rechnung->setGeometry(twipsRect(3000, 780, 2700, 315));
    bezeichnung(Picture_Suche, "Label(0)", QStringLiteral("Verkauf"), 120, 1200, 2700);
    Check_Verkauf_Datum = benannt(new QCheckBox(QStringLiteral("Verkauf Datum"), Picture_Suche),
                                  "Check_Verkauf_Datum");
    Check_Verkauf_Datum->setGeometry(twipsRect(120, 1480, 2800, 315));
    txt_DATUM_von = benannt(new forms::DatePicker(Picture_Suche), "txt_DATUM_von");
    txt_DATUM_von->setGeometry(twipsRect(3000, 1480, 1330, 315));
    txt_DATUM_bis = benannt(new forms::DatePicker(Picture_Suche), "txt_DATUM_bis");
    txt_DATUM_bis->setGeometry(twipsRect(4370, 1480, 1330, 315));

    // Print form and output.
    bezeichnung(this, "Label(1)", QStringLiteral("Druckformular:"), 8900, 2620, 1500, 315);
    Formular = artikel::fensterbau::auswahlliste(this, "Formular", 10500, 2620, 4200);
    bezeichnung(this, "Label(2)", QStringLiteral("Ausgabe:"), 8900, 3000, 1500, 315);
    Combo_Report_Aktion =
        artikel::fensterbau::auswahlliste(this, "Combo_Report_Aktion", 10500, 3000, 4200);
    cmd_Vorschau = knopf(this, "cmd_Vorschau", QString(), 8900, 3420, 5800, 450);

    // The sums of the current document.
    auto *ueberschrift = bezeichnung(this, "Label(3)",
                                     sorte_.lieferschein ? QStringLiteral("aktueller Lieferschein")
                                                         : QStringLiteral("aktuelle Rechnung"),
                                     8900, 4000, 5800);
    QFont fett = ueberschrift->font();
    fett.setBold(true);
    ueberschrift->setFont(fett);
    // titel, namen and werte run in parallel, and the five label pointers are taken from werte by
    // index after the loop. A new row has to be entered at the same place in all of them.
    const QStringList titel = {QStringLiteral("Anzahl Posten:"), QStringLiteral("Summe Netto:"),
                               QStringLiteral("Summe Brutto:"), QStringLiteral("Summe MwSt.:"),
                               QStringLiteral("Summe Versandkosten:")};
    const char *namen[] = {"lbl_Posten_Anzahl", "lbl_Posten_Summe_netto", "lbl_Posten_Summe_brutto",
                           "lbl_Posten_Summe_mwst", "lbl_Posten_Summe_porto"};
    QLabel *werte[5];
    for (int i = 0; i < 5; ++i) {
        // Rows stand 285 twips apart, from 4300 for the count to 4300 + 4 * 285 = 5440 for the
        // shipping costs. A sixth row would start at 5725 and run into the heading at 5850.
        const int oben = 4300 + i * 285;
        bezeichnung(this, "Label(4)", titel[i], 8900, oben, 2500);
        werte[i] =
            bezeichnung(this, namen[i], i == 0 ? QStringLiteral("0") : QStringLiteral("0,00"),
                        11450, oben, 2200);
        werte[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The first row is a count and gets no currency sign. The control array therefore starts
        // with the net sum: row 1 has index 0, row 4 has index 3.
        if (i > 0) {
            auto *w = new QLabel(QStringLiteral("€"), this);
            w->setGeometry(twipsRect(13720, oben, 600, 255));
            Waehrung_Kurzname.add(i - 1, w);
        }
    }
    lbl_Posten_Anzahl = werte[0];
    lbl_Posten_Summe_netto = werte[1];
    lbl_Posten_Summe_brutto = werte[2];
    lbl_Posten_Summe_mwst = werte[3];
    lbl_Posten_Summe_porto = werte[4];

    auto *uebersicht = bezeichnung(this, "Label(5)", QStringLiteral("Übersicht"), 8900, 5850, 5800);
    uebersicht->setFont(fett);
    bezeichnung(this, "Label(6)",
                sorte_.lieferschein ? QStringLiteral("offene Lieferscheine:")
                                    : QStringLiteral("offene Rechnungen:"),
                8900, 6150, 2500);
    lbl_Anzahl_Offene =
        bezeichnung(this, "lbl_Anzahl_Offene", QStringLiteral("0"), 11450, 6150, 2200);
    lbl_Anzahl_Offene->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Connects the controls to the loads. The two search texts reload at each change, while the filter
// boxes over the columns wait for the Return key. Changes to the document filters go through
// liste_laden, which reloads the lines as well; the boxes over the positions reload only the
// lines.
void Belegverwaltung::verdrahten()
{
    forms::onClick(SSTab_LS_Status_Auswahl, this, [this] { status_tab_Click(); });
    // The invoice manager refreshes its statistics when the tab is opened; the delivery-note
    // manager when a year is chosen.
    if (!sorte_.lieferschein)
        connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
            if (tab == 2)
                Picture_Statistik->Combo_Statistik_Auswahl_Click();
        });
    forms::onClick(Check_Verkauf_Datum, this, [this] { liste_laden(); });
    forms::on(txt_DATUM_von, &forms::DatePicker::Change, this, [this] { liste_laden(); });
    forms::on(txt_DATUM_bis, &forms::DatePicker::Change, this, [this] { txt_DATUM_bis_Change(); });
    forms::onChange(txt_Suchstring, this, [this] { liste_laden(); });
    forms::onChange(txt_Suchstring_Artikel_Rechnung, this, [this] { liste_laden(); });
    forms::onClick(Combo_suche_in_Spalte_Artikel_Rechnung, this,
                   [this] { suchspalte_gewechselt(); });
    txt_suchfeld.on(&QLineEdit::returnPressed, this, [this](int) { liste_laden(); });
    txt_POSTEN_suchfeld.on(&QLineEdit::returnPressed, this, [this](int) { posten_laden(); });
    // Binding a new recordset can move the current row while liste_laden is still at work. Such a
    // signal is dropped, because liste_laden calls posten_laden itself when it is done.
    forms::on(grdDataGrid, &forms::DataGrid::RowColChange, this, [this] {
        if (!laedt_)
            posten_laden();
    });
    // The filter boxes are separate widgets over the grid, so they have to be moved whenever a
    // column changes its width or the grid scrolls.
    forms::on(grdDataGrid, &forms::DataGrid::ColResize, this, [this] { suchfelder_ausrichten(); });
    forms::on(grdDataGrid, &forms::DataGrid::Scroll, this, [this] { suchfelder_ausrichten(); });
    forms::on(DataGrid_Posten, &forms::DataGrid::ColResize, this,
              [this] { postenfelder_ausrichten(); });
    forms::on(DataGrid_Posten, &forms::DataGrid::Scroll, this,
              [this] { postenfelder_ausrichten(); });
    forms::on(DataGrid_Posten, &forms::DataGrid::RowColChange, this, [this] {
        // Columns 3 and 4 are VerkArtikel_Nr and Artikel_Bezeichnung in the order of
        // postenabfrage. Without a valid row both fields keep their last values, so they alone do
        // not prove that a line is selected.
        const int zeile = posten_->position();
        if (zeile < 0 || zeile >= posten_->rowCount() || posten_->fieldCount() < 5)
            return;
        akt_VerkArtikel_Nr = posten_->value(zeile, 3).toString();
        akt_Artikel_Bezeichnung = posten_->value(zeile, 4).toString();
    });
    forms::on(DataGrid_Posten, &forms::DataGrid::DblClick, this,
              [this] { posten_zelle_aendern(); });
    forms::onClick(cmd_posten_loeschen, this, [this] { cmd_posten_loeschen_Click(); });
    forms::onClick(cmd_ALLE_posten_loeschen, this, [this] { cmd_ALLE_posten_loeschen_Click(); });
}

// Prepares the window in three stages: place, pictures and currency first, then the saved choices
// with signals and loading held back, and last one single load with all of them in force.
void Belegverwaltung::Form_Load()
{
    const char *fenster = sorte_.lieferschein ? "Lieferscheinverwaltung" : "Rechnungsverwaltung";
    if (container())
        container()->raise();
    if (fensterumgebung().taskmanager)
        fensterumgebung().taskmanager(name_);
    artikel::fensterbau::fensterschritt(fenster, "Platz", [this] {
        Public::fenster_position_laden(*this);
        artikel::fensterbau::rahmen_einpassen(container(), this);
    });
    if (QWidget *haupt = QApplication::activeWindow())
        setWindowIcon(haupt->windowIcon());
    artikel::fensterbau::fensterschritt(fenster, "Bilder", [this] {
        if (fensterumgebung().skin)
            Public::bild_einpassen(
                Menu_oben, fensterumgebung().skin() + QStringLiteral("vexa_background_menu.jpg"),
                true);
    });
    // The signs were created as "€"; a currency set for the program replaces them, and an empty
    // setting keeps the euro.
    const QString waehrung =
        Public::Waehrung_Kurzname.isEmpty() ? QStringLiteral("€") : Public::Waehrung_Kurzname;
    for (int i : Waehrung_Kurzname.indices())
        Waehrung_Kurzname(i)->setText(waehrung);
    auktionsleiste_einstellen(auktionsleiste);

    // Setting the controls below would otherwise start a load for each of them, with half of the
    // choices still missing. The blockers last until the end of the method; laedt_ also stops a
    // load that is reached by another way.
    const QSignalBlocker b1(txt_DATUM_von), b2(txt_DATUM_bis), b3(Combo_suche_in_Spalte),
        b4(Combo_suche_in_Spalte_Artikel_Rechnung), b5(SSTab_LS_Status_Auswahl),
        b6(Check_Verkauf_Datum);
    laedt_ = true;
    const QDate heute = uhr::heute();
    txt_DATUM_von->setValue(heute);
    // The date filter ends at the start of its last day. With tomorrow as that day, ticking the
    // box shows the whole of today.
    txt_DATUM_bis->setValue(heute.addDays(1));
    Check_Verkauf_Datum->setChecked(false);

    // Reads a choice from the section named after this window, so the two managers keep separate
    // settings. A missing and an empty entry both give the default.
    const auto lesen = [this](const char *schluessel, const QString &vorgabe) {
        const QString wert = Public::config_ini_lesen(name_, QString::fromLatin1(schluessel));
        return wert.isEmpty() ? vorgabe : wert;
    };
    // The entries come from the same list that listenabfrage checks a column against, so a
    // customer search picked here is not dropped there.
    for (const QString &s : kunden_suchspalten())
        Combo_suche_in_Spalte->AddItem(s);
    artikel::fensterbau::waehlen(Combo_suche_in_Spalte,
                                 lesen("Combo_suche_in_Spalte", QStringLiteral("Name")));
    // A saved text that matches no entry leaves the box without a selection (index below 0). It
    // then falls back to the default; the other boxes below are handled in the same way.
    if (Combo_suche_in_Spalte->ListIndex() < 0)
        artikel::fensterbau::waehlen(Combo_suche_in_Spalte, QStringLiteral("Name"));

    for (const QString &s :
         {sorte_.nummer_eintrag, QStringLiteral("Auftrag Nr."), QStringLiteral("Artikel Bez.")})
        Combo_suche_in_Spalte_Artikel_Rechnung->AddItem(s);
    artikel::fensterbau::waehlen(
        Combo_suche_in_Spalte_Artikel_Rechnung,
        lesen("Combo_suche_in_Spalte_Artikel_Rechnung", sorte_.nummer_eintrag));
    if (Combo_suche_in_Spalte_Artikel_Rechnung->ListIndex() < 0)
        artikel::fensterbau::waehlen(Combo_suche_in_Spalte_Artikel_Rechnung, sorte_.nummer_eintrag);

    // Gives "Rechnung_001" or "Lieferschein_001", after the kind of document.
    const QString formular_vorgabe = sorte_.art + QStringLiteral("_001");
    artikel::fensterbau::waehlen(Formular,
                                 lesen(qPrintable(Formular->objectName()), formular_vorgabe));
    if (Formular->ListIndex() < 0)
        artikel::fensterbau::waehlen(Formular, formular_vorgabe);
    artikel::fensterbau::waehlen(Combo_Report_Aktion,
                                 lesen("Combo_Report_Aktion", QStringLiteral("anzeigen")));
    if (Combo_Report_Aktion->ListIndex() < 0)
        artikel::fensterbau::waehlen(Combo_Report_Aktion, QStringLiteral("anzeigen"));

    SSTab1->setCurrentIndex(0);
    bool zahl = false;
    const int tab = Public::config_ini_lesen(name_, QStringLiteral("SSTab_LS_Status_Auswahl"))
                        .trimmed()
                        .toInt(&zahl);
    // The saved index is used only when it is a number and an existing tab: "abc" fails the first
    // test, "7" the last one. In both cases the tab bar stays where it is.
    if (zahl && tab >= 0 && tab < SSTab_LS_Status_Auswahl->count())
        SSTab_LS_Status_Auswahl->setCurrentIndex(tab);
    // Must come before the call of liste_laden below, which returns at once while the flag is set.
    laedt_ = false;
    // The tab was set with its signals blocked, so status_tab_Click has not run. The lines from
    // here on do its work: the delete buttons, status_tab_gewechselt and the load.
    const bool offen = SSTab_LS_Status_Auswahl->currentIndex() == tab_offen;
    cmd_posten_loeschen->setEnabled(offen);
    cmd_ALLE_posten_loeschen->setEnabled(offen);
    status_tab_gewechselt(SSTab_LS_Status_Auswahl->currentIndex());
    liste_laden();
}

// Saves the choices under the keys Form_Load reads; a key renamed here has to be renamed there
// too. Search texts, filter boxes and dates are not saved. The close is not refused here, as
// cancel stays untouched.
void Belegverwaltung::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    const auto schreiben = [this](const QString &schluessel, const QString &wert) {
        Public::config_ini_schreiben(name_, schluessel, wert);
    };
    schreiben(Formular->objectName(), Formular->currentText());
    schreiben(QStringLiteral("Combo_suche_in_Spalte"), Combo_suche_in_Spalte->currentText());
    schreiben(QStringLiteral("Combo_suche_in_Spalte_Artikel_Rechnung"),
              Combo_suche_in_Spalte_Artikel_Rechnung->currentText());
    schreiben(QStringLiteral("SSTab_LS_Status_Auswahl"),
              QString::number(SSTab_LS_Status_Auswahl->currentIndex()));
    schreiben(QStringLiteral("Combo_Report_Aktion"), Combo_Report_Aktion->currentText());
    artikel::fensterbau::fensterschritt(qPrintable(name_), "Platz",
                                        [this] { Public::fenster_position_speichern(*this); });
    // Counterpart of the taskmanager call in Form_Load, with the same name.
    if (fensterumgebung().task_kill)
        fensterumgebung().task_kill(name_);
}

// Gives the window's height to the two grids. The panels are placed from top to bottom, and each
// position is computed from the geometry just given to the panel above, so the order of the steps
// cannot be changed.
void Belegverwaltung::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    // A window too small for the lists keeps their sizes.
    const int hoehe = height() - SSTab1->y() - twips(100);
    if (hoehe < twips(4000))
        return;
    Menu_oben->resize(width(), Menu_oben->height());
    SSTab1->resize(SSTab1->width(), hoehe);
    // Usable height of a page: the tab widget without its tab bar and a small margin.
    const int seite = hoehe - SSTab1->tabBar()->height() - twips(60);
    // The document list gets 39 percent of the page, 390 of 1000 pixels for instance. The
    // positions take what is left under the list and the row of buttons.
    const int liste = seite * 39 / 100;
    Picture_Hauptliste->resize(Picture_Hauptliste->width(), liste);
    grdDataGrid->resize(grdDataGrid->width(), liste - grdDataGrid->y() - twips(60));
    Picture_DataGrid_Posten_Aktionen->move(Picture_DataGrid_Posten_Aktionen->x(),
                                           Picture_Hauptliste->geometry().bottom() + twips(50));
    const int oben = Picture_DataGrid_Posten_Aktionen->geometry().bottom() + twips(50);
    Picture_Temp_Artikel_Liste->setGeometry(Picture_Temp_Artikel_Liste->x(), oben,
                                            Picture_Temp_Artikel_Liste->width(),
                                            seite - oben - twips(60));
    DataGrid_Posten->resize(DataGrid_Posten->width(),
                            Picture_Temp_Artikel_Liste->height() - DataGrid_Posten->y()
                                - twips(60));
}

void Belegverwaltung::suchfelder_ausrichten()
{
    // Without a source the grid has no columns to align to, which is the case after a failed load.
    if (grdDataGrid->model() && grdDataGrid->model()->columnCount() > 0)
        public3::suchfelder_an_spalten_ausrichten(listenspalten_, txt_suchfeld, grdDataGrid);
}

// As suchfelder_ausrichten, for the positions. The 14 belongs to the one posten_laden passes to
// feldtexte; change them together.
void Belegverwaltung::postenfelder_ausrichten()
{
    if (DataGrid_Posten->model() && DataGrid_Posten->model()->columnCount() > 0)
        public3::suchfelder_an_spalten_ausrichten(14, txt_POSTEN_suchfeld, DataGrid_Posten);
}

void Belegverwaltung::liste_laden()
{
    // A change of a control during a load ends here instead of starting a second load inside the
    // first.
    if (laedt_)
        return;
    laedt_ = true;
    // The grid is detached before its recordset is replaced and is bound again only after the
    // query succeeded. If the query fails it stays detached, and posten_laden takes that as "no
    // document selected".
    grdDataGrid->setRecordSource(nullptr);
    Listenfilter f;
    f.status_tab = SSTab_LS_Status_Auswahl->currentIndex();
    f.kunden_spalte = Combo_suche_in_Spalte->currentText();
    f.kunden_text = txt_Suchstring->text();
    f.beleg_spalte = Combo_suche_in_Spalte_Artikel_Rechnung->currentText();
    f.beleg_text = txt_Suchstring_Artikel_Rechnung->text();
    f.datum = Check_Verkauf_Datum->isChecked();
    f.von = txt_DATUM_von->Value().date();
    f.bis = txt_DATUM_bis->Value().date();
    f.suchfelder = feldtexte(txt_suchfeld, listenspalten_);
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        // The count goes by company and open state alone, so it does not change with the filters.
        // It is shown before the list is read and stays valid if the list then fails.
        const Abfrage offen = offene_abfrage(sorte_, Hauptfenster::AKT_MANDANT_ID);
        ado::Recordset anzahl = v.Execute(offen.sql, offen.werte);
        lbl_Anzahl_Offene->setText(anzahl.Eof() || anzahl.Fields(0).Value().isNull()
                                       ? QStringLiteral("0")
                                       : QString::number(anzahl.Fields(0).Value().toLongLong()));
        const Abfrage a = listenabfrage(sorte_, f, Hauptfenster::AKT_MANDANT_ID);
        ado::Recordset rs;
        rs.Open(a.sql, v, a.werte);
        liste_->setRecordset(rs);
        grdDataGrid->setRecordSource(liste_);
        for (int i = 0; i < listenbreiten_.size(); ++i)
            grdDataGrid->setColWidth(i, listenbreiten_[i]);
    } catch (const ado::Error &e) {
        // A failed load is logged and leaves an empty list; the code after the block still runs
        // and clears the lines of the document shown before.
        fensterprotokoll(name_, QStringLiteral("Liste nicht geladen: ") + e.description);
        liste_->setRecordset({});
    }
    // Reached after an ado::Error as well, since a flag left set would block the later loads. It
    // is cleared before posten_laden because the rest of the work is no longer part of filling the
    // list.
    laedt_ = false;
    suchfelder_ausrichten();
    posten_laden();
}

void Belegverwaltung::summen_zeigen(const Summen &s)
{
    lbl_Posten_Summe_brutto->setText(s.brutto);
    lbl_Posten_Summe_netto->setText(s.netto);
    lbl_Posten_Summe_mwst->setText(s.mwst);
    lbl_Posten_Summe_porto->setText(s.porto);
    lbl_Posten_Anzahl->setText(s.anzahl);
}

// Makes the current list row the current document and shows its sums and lines. The akt_ fields
// are cleared first, so when no row is current nothing can act on the document selected before.
void Belegverwaltung::posten_laden()
{
    DataGrid_Posten->setRecordSource(nullptr);
    akt_nr_ = 0;
    akt_status_.clear();
    akt_ku_id_ = 0;
    akt_rechnung_nr_ = 0;
    const int zeile = liste_->position();
    // The bound source is tested as well as the position, because the grid is detached when the
    // list could not be loaded.
    if (grdDataGrid->recordSource() && zeile >= 0 && zeile < liste_->rowCount()) {
        akt_nr_ = nummer_von(liste_->value(zeile, 3).toString());
        akt_status_ = liste_->value(zeile, 2).toString();
        akt_ku_id_ = nummer_von(liste_->value(zeile, 1).toString());
        // Only the delivery-note list has the invoice number in column 4; the invoice list has the
        // customer number there.
        if (sorte_.lieferschein)
            akt_rechnung_nr_ = nummer_von(liste_->value(zeile, 4).toString());
    }
    // Called for an empty selection too, with number and customer at 0.
    zeile_uebernommen();
    try {
        // With number 0 this shows the empty sums without a query. The sums cover the whole
        // document, whatever the filter boxes over the positions leave in the grid.
        summen_zeigen(summen_lesen(sorte_, akt_nr_, Hauptfenster::AKT_MANDANT_ID));
    } catch (const ado::Error &e) {
        fensterprotokoll(name_, QStringLiteral("Summen nicht gelesen: ") + e.description);
        lbl_Posten_Anzahl->setText(QStringLiteral("0"));
    }
    // Without a document the lower grid stays detached, as the first line of the method left it.
    if (akt_nr_ <= 0)
        return;
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        const Abfrage a = postenabfrage(sorte_, akt_nr_, Hauptfenster::AKT_MANDANT_ID,
                                        feldtexte(txt_POSTEN_suchfeld, 14));
        ado::Recordset rs;
        rs.Open(a.sql, v, a.werte);
        posten_->setRecordset(rs);
        DataGrid_Posten->setRecordSource(posten_);
        for (int i = 0; i < postenbreiten.size(); ++i)
            DataGrid_Posten->setColWidth(i, postenbreiten[i]);
    } catch (const ado::Error &e) {
        // Only the grid is affected here: the document stays current and its sums, read
        // separately, stay on show.
        fensterprotokoll(name_, QStringLiteral("Positionen nicht geladen: ") + e.description);
        return;
    }
    postenfelder_ausrichten();
}

void Belegverwaltung::status_tab_Click()
{
    // Cleared before status_tab_gewechselt is called, which therefore finds no document of the
    // previous tab selected; posten_laden fills the fields again at the end of the load.
    akt_nr_ = 0;
    akt_ku_id_ = 0;
    const int tab = SSTab_LS_Status_Auswahl->currentIndex();
    cmd_posten_loeschen->setEnabled(tab == tab_offen);
    cmd_ALLE_posten_loeschen->setEnabled(tab == tab_offen);
    status_tab_gewechselt(tab);
    liste_laden();
}

QString Belegverwaltung::auswahl_fehlt_text() const
{
    return sorte_.lieferschein ? QStringLiteral("Bitte wählen Sie zuerst einen Lieferschein aus.")
                               : QStringLiteral("Bitte wählen Sie zuerst eine Rechnung aus.");
}

// Tells the user when no document is current and returns false. Callers ask this before
// status_pruefen, and the short-circuit "or" makes sure that only one of the two messages appears.
bool Belegverwaltung::auswahl_pruefen()
{
    if (akt_nr_ > 0)
        return true;
    forms::MsgBox(auswahl_fehlt_text(), forms::vbExclamation | forms::vbOKOnly,
                  QStringLiteral("Fehler"));
    return false;
}

// Goes by the chosen tab, not by the stored state. The "Offen" tab lists documents that were open
// when they were read; one changed since then is left to the correction, which can still answer
// nicht_offen. On "Alle" the states are mixed, so the user is asked to set the filter.
bool Belegverwaltung::status_pruefen()
{
    const int tab = SSTab_LS_Status_Auswahl->currentIndex();
    if (tab == tab_erstellt) {
        forms::MsgBox(
            QStringLiteral("Nicht möglich, da %1 Status bereits erstellt!").arg(sorte_.bezeichnung),
            forms::vbExclamation);
        return false;
    }
    if (tab != tab_offen) {
        forms::MsgBox(sorte_.lieferschein ? QStringLiteral("Bitte setzen Sie zuerst den Filter für "
                                                           "Lieferscheinstatus auf Status OFFEN")
                                          : QStringLiteral("Bitte setzen Sie zuerst den Filter für "
                                                           "Rechnungsstatus auf Status OFFEN"),
                      forms::vbExclamation);
        return false;
    }
    return true;
}

namespace {

// The text of a correction that did not happen: the refusal as the correction gave it, else the
// window's own.
void korrektur_melden(const Belegsorte &sorte, const Postenergebnis &r, const QString &was)
{
    // There is no default branch, so a compiler that checks switches over enums can point out a
    // new result without a message.
    switch (r.art) {
    case Postenergebnis::Art::ausgefuehrt:
        return;
    case Postenergebnis::Art::nicht_offen:
    case Postenergebnis::Art::hat_posten:
        forms::MsgBox(r.meldung.isEmpty() ? QStringLiteral("Nicht möglich, da %1 Status bereits "
                                                           "erstellt!")
                                                .arg(sorte.bezeichnung)
                                          : r.meldung,
                      forms::vbExclamation);
        return;
    case Postenergebnis::Art::andere_erstellt:
        forms::MsgBox(andere_erstellt_text(sorte, r.andere_nummer), forms::vbExclamation);
        return;
    case Postenergebnis::Art::nicht_gefunden:
        forms::MsgBox(QStringLiteral("Die Position gehört nicht mehr zum aktuellen Beleg. Bitte "
                                     "laden Sie die Liste neu."),
                      forms::vbExclamation, QStringLiteral("Fehler"));
        return;
    // A message from the correction itself comes first; otherwise the caller's sentence in was is
    // combined with the recorded cause.
    case Postenergebnis::Art::ungueltig:
    case Postenergebnis::Art::abgelehnt:
    case Postenergebnis::Art::fehlgeschlagen:
    case Postenergebnis::Art::unbekannt:
        forms::MsgBox(r.meldung.isEmpty() ? Public::meldung_mit_ursache(was, r.ursache) : r.meldung,
                      forms::vbExclamation, QStringLiteral("Fehler"));
        return;
    }
}

// The discount lines a deletion of line `id` takes with it, for its question; none when they
// cannot be read (the deletion finds them itself).
QString rabatthinweis(const Belegsorte &sorte, qint64 nummer, qint64 id)
{
    // The id is 0 when the caller has no current line; there is nothing to look up then.
    if (id <= 0)
        return {};
    try {
        return rabattzeilen_hinweis(rabattzeilen(sorte, nummer, Hauptfenster::AKT_MANDANT_ID, id));
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number, fehler.description,
                                      QStringLiteral("Belegverwaltung"));
    }
    return {};
}

const QString nicht_geloescht = QStringLiteral(
    "Die Löschung konnte nicht ausgeführt werden. Es wurde nichts geändert; die genaue Ursache "
    "steht im Fehlerprotokoll.");

} // namespace

void Belegverwaltung::cmd_posten_loeschen_Click()
{
    if (!auswahl_pruefen() || !status_pruefen())
        return;
    const int zeile = posten_->position();
    const bool da = DataGrid_Posten->recordSource() && zeile >= 0 && zeile < posten_->rowCount();
    // Column 0 is the line's ID. It is read before the question, so the discount hint and the
    // deletion speak of the same line.
    const qint64 id = da ? nummer_von(posten_->value(zeile, 0).toString()) : 0;
    // Everything but a plain Yes ends the method without a change.
    if (forms::MsgBox(
            QStringLiteral("Soll die aktuelle Position wirklich unwiederruflich gelöscht werden?")
                + rabatthinweis(sorte_, akt_nr_, id),
            forms::vbYesNo, QStringLiteral("Löschen bestätigen"))
        != forms::vbYes)
        return;
    if (da)
        korrektur_melden(sorte_, posten_loeschen(sorte_, akt_nr_, Hauptfenster::AKT_MANDANT_ID, id),
                         nicht_geloescht);
    // Reloads after a refusal or a failure too, so that the grid shows what is stored and not what
    // was expected.
    posten_laden();
}

void Belegverwaltung::cmd_ALLE_posten_loeschen_Click()
{
    if (!auswahl_pruefen() || !status_pruefen())
        return;
    if (forms::MsgBox(QStringLiteral("Sollen wirklich alle Postitionen der aktuellen %1 "
                                     "unwiederruflich gelöscht werden?")
                          .arg(sorte_.bezeichnung),
                      forms::vbYesNo, QStringLiteral("Löschen bestätigen"))
        != forms::vbYes)
        return;
    const Postenergebnis r = alle_posten_loeschen(sorte_, akt_nr_, Hauptfenster::AKT_MANDANT_ID);
    // The question about the document itself is asked only when its lines are gone; otherwise the
    // reason is shown and the lines are read again.
    if (!r.ok()) {
        korrektur_melden(sorte_, r, nicht_geloescht);
        posten_laden();
        return;
    }
    const QString frage = sorte_.lieferschein
        ? QStringLiteral("Alle Positionen des im aktuellen Lieferschein wurden gelöscht. Soll der "
                         "Lieferschein selbst ebenfalls gelöscht werden?")
        : QStringLiteral("Alle Positionen des im aktuellen Rechnung wurden gelöscht. Soll die "
                         "Rechnung selbst ebenfalls gelöscht werden?");
    // Lines and document are deleted by two separate calls. After a No, or a refused second
    // deletion, the document remains without lines, and the list still shows it because its query
    // does not ask for lines.
    if (forms::MsgBox(frage, forms::vbYesNo) == forms::vbYes) {
        korrektur_melden(sorte_, kopf_loeschen(sorte_, akt_nr_, Hauptfenster::AKT_MANDANT_ID),
                         nicht_geloescht);
        // The list is read again whatever the outcome; it reloads the lines and sums too, so
        // posten_laden is not needed on this path.
        liste_laden();
        return;
    }
    posten_laden();
}

// Changes one cell of the positions after a double-click. The checks run from the cheapest to the
// question: open tab, valid cell and row, a line ID, an editable column. The new value is passed
// on as typed, and posten_aendern decides whether it is accepted.
void Belegverwaltung::posten_zelle_aendern()
{
    if (SSTab_LS_Status_Auswahl->currentIndex() != tab_offen) {
        // An empty text means that a double-click outside the "Offen" tab is ignored without a
        // message.
        if (!nur_offen_text().isEmpty())
            forms::MsgBox(nur_offen_text(), forms::vbOKOnly);
        return;
    }
    const QModelIndex zelle = DataGrid_Posten->currentIndex();
    const int zeile = posten_->position();
    if (!DataGrid_Posten->recordSource() || !zelle.isValid() || zeile < 0
        || zeile >= posten_->rowCount())
        return;
    const qint64 id = nummer_von(posten_->value(zeile, 0).toString());
    if (id <= 0)
        return;
    const int spalte = zelle.column();
    // The column is handed on by its field name, not by its position in the grid.
    const QString name = DataGrid_Posten->Columns(spalte).DataField();
    // A column that follows from the others is not asked for at all.
    if (const QString gesperrt = spalte_gesperrt_text(name); !gesperrt.isEmpty()) {
        forms::MsgBox(gesperrt, forms::vbExclamation, QStringLiteral("Fehler"));
        return;
    }
    const QString antwort =
        forms::InputBox(QStringLiteral("Bitte neuen Wert eingeben"),
                        QStringLiteral("Daten nachträglich ändern"), zelle.data().toString());
    // Cancel and an empty answer look alike: neither changes the position.
    if (antwort.isEmpty())
        return;
    const Postenergebnis r =
        posten_aendern(sorte_, akt_nr_, Hauptfenster::AKT_MANDANT_ID, id, name, antwort);
    korrektur_melden(sorte_, r, QStringLiteral("Die Eingabe konnte nicht gespeichert werden!"));
    // A refused or failed change leaves the grid as it is. An unknown outcome goes on to the
    // reload, the only way to see here whether the value was stored.
    if (!r.ok() && r.art != Postenergebnis::Art::unbekannt)
        return;
    // The line's totals and the sums changed with it (or may have): shown again, on the same
    // cell.
    posten_laden();
    // The reload can return fewer rows, for instance when the new value no longer fits a filter
    // box. The old cell is selected again only if its row still exists.
    if (DataGrid_Posten->model() && zeile < DataGrid_Posten->model()->rowCount())
        DataGrid_Posten->setCurrentIndex(DataGrid_Posten->model()->index(zeile, spalte));
}

} // namespace belege
