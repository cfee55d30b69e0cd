/*
 * Runs the window that lists quotes and orders, edits and deletes their lines and turns them into
 * sales; the bookings themselves are left to the angebote functions. A change of view, tab or
 * filter reloads the head list, that load ends by loading the lines of the current head, and the
 * line load ends by taking over the current line. The chosen document is kept in akt_Beleg_Nr and
 * akt_Kunde_ID, where "0" means none, and the button handlers work from them. Two loading flags
 * hold back the grids' row events while a recordset is exchanged, so they have to be lowered again
 * before the closing step of each load.
 */
#include "main/sales/angebotauftraege.h"

#include "main/articles/Artikelsuche.h"
#include "main/articles/Artikelverwaltung.h"
#include "main/articles/artikelliste.h"
#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/formhilfen.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/customers/Kundenverwaltung.h"
#include "main/documents/beleg_pdf.h"
#include "main/people/mitarbeiter_anmeldung.h"
#include "main/people/pws_pruefen.h"
#include "main/purchasing/bestellung_tools.h"
#include "main/sales/angebot_daten.h"
#include "main/sales/angebotauftraege_dialoge.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/geometry.h"
#include "platform/forms/listenbreite.h"
#include "platform/text/vb.h"

#include <QHeaderView>
#include <QPointer>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace angebote {

// One shared set of hooks, created at the first call and handed out by reference, so what is set
// here is seen by the open window too. An empty hook switches its feature off: a button is
// disabled or a step is skipped.
Fensterumgebung &fensterumgebung()
{
    static Fensterumgebung u;
    return u;
}

// Sets the two hooks this module can serve itself. The others in Fensterumgebung are left as they
// are, so the window tests each one before it calls it.
void angebote_einrichten()
{
    // The store name is fixed here; neue_zeile_speichern passes only the article, the quantity and
    // the flag. Its result decides there whether the stock is booked with the new line.
    fensterumgebung().nachbestellung_pruefen = [](qint64 artikel_id, double menge,
                                                  bool ohne_abbruch) {
        return Bestellung_Tools::bestand_pruefen_nachbestellen(
            artikel_id, QStringLiteral("Lagerverkauf"), menge, false, ohne_abbruch);
    };
    // Asks for a loaded window first and gives null without one, so the article search never gets
    // a window that was created just to receive a line.
    artikelsuche::umgebung().angebote = []() -> artikelsuche::Angebotsempfaenger * {
        return forms::isInstanceLoaded<angebotauftraege>() ? forms::instance<angebotauftraege>()
                                                           : nullptr;
    };
}

} // namespace angebote

namespace {

const QString aa_fenstername = QStringLiteral("angebotauftraege");
// Section of config.ini shared by Form_Load and Form_Unload. With a different text in one of them
// the saved choices would no longer be found.
const QString aa_sektion = QStringLiteral("angebotauftraege");

// Gives the widget back so that it can be created and named inside the constructor's initialiser
// list. Some names are more than labels: the layout finds controls that are no members through
// findChild.
template<class T> T *aa_benannt(T *w, const char *name)
{
    w->setObjectName(QString::fromUtf8(name));
    return w;
}

// Position and size are in twips and converted here. The label belongs to its parent, so callers
// may drop the pointer when they need not move it later.
QLabel *aa_beschriftung(QWidget *eltern, const QString &text, int links, int oben, int breite,
                        int hoehe = 255)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(forms::twipsRect(links, oben, breite, hoehe));
    return l;
}

// Sets no position: the buttons of the top bar get theirs in aufbauen, those of the action strip
// in aktionsleiste_anordnen.
QPushButton *aa_knopf(QWidget *eltern, const char *name, const QString &text,
                      const QString &hinweis)
{
    auto *k = aa_benannt(new QPushButton(text, eltern), name);
    k->setToolTip(hinweis);
    return k;
}

// The combo box's text becomes `text` when it is one of its items; true when it is.
bool aa_combo_waehlen(forms::ComboBox *combo, const QString &text)
{
    // An unknown text gives -1 and leaves the selection untouched. Form_Load relies on the false
    // result to fall back to a default when the saved text is no item any more.
    const int i = combo->findText(text);
    if (i < 0)
        return false;
    combo->setListIndex(i);
    return true;
}

// A stock as the questions show it: German, as few decimals as needed ("7", "2,5").
QString aa_zahltext(text::Currency wert)
{
    // Goes through the exact decimal type instead of a double, so no binary rounding digits can
    // appear in the question.
    return posten::Dezimal::aus_currency(wert).deutsch();
}

// Width 0 hides the first three columns, ID, Ku_ID and Status. They must stay in the recordset all
// the same, because the line load reads customer and status from columns 1 and 2.
constexpr int aa_kopfbreiten[angebote::kopf_spalten] = {0, 0, 0, 1300, 1200, 2400, 2200, 2000};
// Wide enough for each heading and a description a shopkeeper can read; hidden columns are 0.
constexpr int aa_postenbreiten[angebote::posten_spalten] = {
    0,   0,    0,   0, 1000, 1300, 0, 800, 1100, 800,  2700, 800,  900,  900,  1600, 1650,
    900, 1050, 900, 0, 0,    0,    0, 0,   0,    1500, 1500, 1500, 1650, 1500, 1500, 2000};

} // namespace

// Members are initialised in the order of their declaration, not of this list. The frames used as
// parents (Menu_oben, Picture_Hauptliste, Picture_DataGrid_Posten_Aktionen,
// Picture_Temp_Artikel_Liste) therefore have to be declared before the controls created on them.
// Controls created without a parent get one in aufbauen.
angebotauftraege::angebotauftraege()
    : Menu_oben(aa_benannt(new QFrame(this), "Menu_oben"))
    , cmd_neu(aa_knopf(Menu_oben, "cmd_neu", QStringLiteral("Neu"),
                       QStringLiteral("Neu Auftrag / Angebot im Lagerverkauf erstellen")))
    , Combo_Art(aa_benannt(new forms::ComboBox(Menu_oben), "Combo_Art"))
    , cmd_texteditor(aa_knopf(Menu_oben, "cmd_texteditor", QStringLiteral("Textverarbeitung"),
                              QStringLiteral("Textverarbeitung")))
    , cmd_Aktion_Status(aa_knopf(Menu_oben, "cmd_Aktion_Status", QStringLiteral("Statusmeldungen"),
                                 QStringLiteral("letzte Statusmeldungen...")))
    , SSTab1(aa_benannt(new QTabWidget(this), "SSTab1"))
    , Picture_Hauptliste(aa_benannt(new QFrame, "Picture_Hauptliste"))
    , SSTab_LS_Status_Auswahl(
          aa_benannt(new QTabBar(Picture_Hauptliste), "SSTab_LS_Status_Auswahl"))
    , txt_suchfeld(Picture_Hauptliste, QStringLiteral("txt_suchfeld"))
    , grdDataGrid(aa_benannt(new forms::DataGrid(Picture_Hauptliste), "grdDataGrid"))
    , Combo_suche_in_Spalte(aa_benannt(new forms::ComboBox, "Combo_suche_in_Spalte"))
    , txt_Suchstring(aa_benannt(new QLineEdit, "txt_Suchstring"))
    , Combo_suche_in_Spalte_Artikel_Rechnung(
          aa_benannt(new forms::ComboBox, "Combo_suche_in_Spalte_Artikel_Rechnung"))
    , txt_Suchstring_Artikel_Rechnung(aa_benannt(new QLineEdit, "txt_Suchstring_Artikel_Rechnung"))
    , Check_Verkauf_Datum(
          aa_benannt(new QCheckBox(QStringLiteral("Verkauf Datum")), "Check_Verkauf_Datum"))
    , txt_DATUM_von(aa_benannt(new forms::DatePicker, "txt_DATUM_von"))
    , txt_DATUM_bis(aa_benannt(new forms::DatePicker, "txt_DATUM_bis"))
    , lbl_Anzahl_Offene_angeb_auftraege(
          aa_benannt(new QLabel(QStringLiteral("0")), "lbl_Anzahl_Offene_angeb_auftraege"))
    , lbl_Summe_netto_Offene_angeb_auftraege(
          aa_benannt(new QLabel(QStringLiteral("0.00")), "lbl_Summe_netto_Offene_angeb_auftraege"))
    , lbl_Summe_brutto_Offene_angeb_auftraege(
          aa_benannt(new QLabel(QStringLiteral("0.00")), "lbl_Summe_brutto_Offene_angeb_auftraege"))
    , lbl_rechnung_buchung_info(aa_benannt(new QLabel, "lbl_rechnung_buchung_info"))
    , Picture_DataGrid_Posten_Aktionen(aa_benannt(new QFrame, "Picture_DataGrid_Posten_Aktionen"))
    , cmd_aktuellen_Artikel_oeffnen(aa_knopf(
          Picture_DataGrid_Posten_Aktionen, "cmd_aktuellen_Artikel_oeffnen",
          QStringLiteral("Artikelverwaltung"),
          QStringLiteral("weitere Info's der aktuellen Artikelposition in der Artikelverwaltung "
                         "öffnen")))
    , cmd_Kundenverwaltung(aa_knopf(Picture_DataGrid_Posten_Aktionen, "cmd_Kundenverwaltung",
                                    QStringLiteral("Kundenverwaltung"),
                                    QStringLiteral("Kundenverwaltung")))
    , cmd_suche_Artikel(aa_knopf(Picture_DataGrid_Posten_Aktionen, "cmd_suche_Artikel",
                                 QStringLiteral("Artikel hinzufügen"),
                                 QStringLiteral("weiteren bestehenden Artikel zu diesem Angebot "
                                                "bzw. Auftrag hinzufügen")))
    , cmd_ALLE_posten_loeschen(
          aa_knopf(Picture_DataGrid_Posten_Aktionen, "cmd_ALLE_posten_loeschen",
                   QStringLiteral("Alles löschen"),
                   QStringLiteral("gesamtes Angebot bzw. gesamten Auftrag löschen")))
    , cmd_posten_loeschen(aa_knopf(Picture_DataGrid_Posten_Aktionen, "cmd_posten_loeschen",
                                   QStringLiteral("Position löschen"),
                                   QStringLiteral("aktuelle Position (Artikel) löschen")))
    , cmd_Rechnung_Vorschau(aa_knopf(
          Picture_DataGrid_Posten_Aktionen, "cmd_Rechnung_Vorschau",
          QStringLiteral("Verkauf / Rechnung erstellen"),
          QStringLiteral("Nun aus dem geöffnetem Angebot bzw. Auftrag einen Verkauf durchführen "
                         "und eine Rechnung erstellen.")))
    , Picture_Temp_Artikel_Liste(aa_benannt(new QFrame, "Picture_Temp_Artikel_Liste"))
    , txt_POSTEN_suchfeld(Picture_Temp_Artikel_Liste, QStringLiteral("txt_POSTEN_suchfeld"))
    , DataGrid_Posten(
          aa_benannt(new forms::DataGrid(Picture_Temp_Artikel_Liste), "DataGrid_Posten"))
    , lbl_Posten_Anzahl(aa_benannt(new QLabel(QStringLiteral("0")), "lbl_Posten_Anzahl"))
    , lbl_Posten_Summe_netto(
          aa_benannt(new QLabel(QStringLiteral("0.00")), "lbl_Posten_Summe_netto"))
    , lbl_Posten_Summe_brutto(
          aa_benannt(new QLabel(QStringLiteral("0.00")), "lbl_Posten_Summe_brutto"))
    , lbl_Posten_Summe_mwst(aa_benannt(new QLabel(QStringLiteral("0.00")), "lbl_Posten_Summe_mwst"))
    , txt_bonuspunkte(aa_benannt(new QLineEdit(QStringLiteral("0")), "txt_bonuspunkte"))
    , angebotauftraege_Formular(aa_benannt(new forms::ComboBox, "angebotauftraege_Formular"))
    , Combo_Report_Aktion(aa_benannt(new forms::ComboBox, "Combo_Report_Aktion"))
    , cmd_Angebot_auftrag_drucken(aa_knopf(Picture_DataGrid_Posten_Aktionen,
                                           "cmd_Angebot_auftrag_drucken", QStringLiteral("Drucken"),
                                           QStringLiteral("Drucken")))
    , Waehrung_Kurzname(this, QStringLiteral("Währung_Kurzname"))
{
    // The order matters: the controls are filled before verdrahten connects them, so adding items
    // loads no list while kopf_ and posten_ do not exist yet. The size comes last because a resize
    // runs anordnen, which needs the finished controls.
    setWindowTitle(QStringLiteral("Angebote und Aufträge"));
    aufbauen();
    verdrahten();
    resize(forms::twips(15000), forms::twips(10200));
}

angebotauftraege::~angebotauftraege() = default;

// Gives each control its parent, its items and its fixed place. What depends on the window's size
// is only roughly placed here and set again by anordnen.
void angebotauftraege::aufbauen()
{
    Menu_oben->setGeometry(forms::twipsRect(0, 0, 15000, 600));
    Menu_oben->setAutoFillBackground(true);
    cmd_neu->setGeometry(forms::twipsRect(120, 105, 900, 390));
    aa_beschriftung(Menu_oben, QStringLiteral("Ansicht Auswahl:"), 1200, 170, 1400);
    Combo_Art->setGeometry(forms::twipsRect(2600, 135, 1700, 330));
    Combo_Art->setToolTip(QStringLiteral("Auswahl Ansicht Aufträge oder Angebote"));
    // Both texts are keys, not just captions: ansicht_aus derives table, number column and kind
    // word from them and gives nothing for another text. A reworded item would leave the lists
    // empty.
    Combo_Art->AddItem(QStringLiteral("Angebote"));
    Combo_Art->AddItem(QStringLiteral("Auftraege"));
    auto *hinweis = aa_beschriftung(
        Menu_oben,
        QStringLiteral("Wählen Sie zum bearbeiten hier zwischen  Angeboten und Aufträgen aus."),
        4450, 60, 4800, 480);
    hinweis->setWordWrap(true);
    cmd_texteditor->setGeometry(forms::twipsRect(10200, 105, 1900, 390));
    cmd_Aktion_Status->setGeometry(forms::twipsRect(12200, 105, 1900, 390));

    // Created without a parent on purpose; addTab hands the page to the tab control, which then
    // owns it together with the three frames moved onto it below.
    auto *seite = new QWidget;
    seite->setObjectName(QStringLiteral("SSTab1_Seite0"));
    SSTab1->addTab(seite, QStringLiteral("Angebote / Aufträge"));
    for (QWidget *w : {static_cast<QWidget *>(Picture_Hauptliste),
                       static_cast<QWidget *>(Picture_DataGrid_Posten_Aktionen),
                       static_cast<QWidget *>(Picture_Temp_Artikel_Liste)})
        w->setParent(seite);

    // The head list with its status tabs and filter boxes.
    Picture_Hauptliste->setFrameShape(QFrame::StyledPanel);
    auto *titel = aa_beschriftung(
        Picture_Hauptliste, QStringLiteral("Übersicht aktuelle Aufträge/Angebote"), 120, 60, 4200);
    QFont fett = titel->font();
    fett.setBold(true);
    titel->setFont(fett);
    // The position of a tab is its meaning: 0 all, 1 "ERSTELLT", 2 "FERTIG". Listenfilter,
    // loeschknoepfe_setzen, loeschen_pruefen and the conversion use these numbers, so a tab must
    // not be inserted or moved here alone.
    SSTab_LS_Status_Auswahl->addTab(QStringLiteral("Alle"));
    SSTab_LS_Status_Auswahl->addTab(QStringLiteral("Erstellt"));
    SSTab_LS_Status_Auswahl->addTab(QStringLiteral("abgearbeitet"));
    SSTab_LS_Status_Auswahl->setGeometry(forms::twipsRect(4400, 30, 4000, 360));
    // Only box 0 is made here, and it stays hidden like its column. Other indexes may be missing,
    // which is why the list load asks exists(i) before it reads a text.
    auto *feld0 = txt_suchfeld.add(0, new QLineEdit(Picture_Hauptliste));
    feld0->setGeometry(forms::twipsRect(120, 420, 900, 285));
    feld0->setToolTip(QStringLiteral("Suchbegriff eingeben um Anzeige zu filtern..."));
    feld0->hide();
    grdDataGrid->move(forms::twips(120), forms::twips(720));

    // The search panel beside the head list.
    auto *suche = new QFrame(seite);
    // The panel is no member; anordnen finds it by this name. Under another name it would neither
    // be moved beside the head list nor count for the list's height.
    suche->setObjectName(QStringLiteral("Picture_Suche"));
    suche->setGeometry(forms::twipsRect(10000, 60, 4700, 3700));
    for (QWidget *w : std::initializer_list<QWidget *> {
             Combo_suche_in_Spalte, txt_Suchstring, Combo_suche_in_Spalte_Artikel_Rechnung,
             txt_Suchstring_Artikel_Rechnung, Check_Verkauf_Datum, txt_DATUM_von, txt_DATUM_bis,
             lbl_Anzahl_Offene_angeb_auftraege, lbl_Summe_netto_Offene_angeb_auftraege,
             lbl_Summe_brutto_Offene_angeb_auftraege, lbl_rechnung_buchung_info})
        w->setParent(suche);
    aa_beschriftung(suche, QStringLiteral("Kunde"), 60, 60, 900);
    Combo_suche_in_Spalte->setGeometry(forms::twipsRect(1000, 30, 1700, 315));
    forms::ganze_eintraege_zeigen(Combo_suche_in_Spalte);
    txt_Suchstring->setGeometry(forms::twipsRect(2760, 30, 1880, 315));
    aa_beschriftung(suche, QStringLiteral("Verkauf"), 60, 460, 900);
    Combo_suche_in_Spalte_Artikel_Rechnung->setGeometry(forms::twipsRect(1000, 430, 1700, 315));
    forms::ganze_eintraege_zeigen(Combo_suche_in_Spalte_Artikel_Rechnung);
    txt_Suchstring_Artikel_Rechnung->setGeometry(forms::twipsRect(2760, 430, 1880, 315));
    Check_Verkauf_Datum->setGeometry(forms::twipsRect(60, 850, 1500, 285));
    txt_DATUM_von->setGeometry(forms::twipsRect(1600, 830, 1450, 315));
    txt_DATUM_bis->setGeometry(forms::twipsRect(3100, 830, 1450, 315));
    aa_beschriftung(suche, QStringLiteral("Anzahl aller erstellten noch nicht abgeabeiteten::"), 60,
                    1300, 4580);
    lbl_Anzahl_Offene_angeb_auftraege->setGeometry(forms::twipsRect(1700, 1560, 2000, 255));
    aa_beschriftung(suche, QStringLiteral("Summe Netto:"), 60, 1820, 1500);
    lbl_Summe_netto_Offene_angeb_auftraege->setGeometry(forms::twipsRect(1700, 1820, 2000, 255));
    aa_beschriftung(suche, QStringLiteral("Summe Brutto:"), 60, 2080, 1500);
    lbl_Summe_brutto_Offene_angeb_auftraege->setGeometry(forms::twipsRect(1700, 2080, 2000, 255));
    auto *info =
        aa_beschriftung(suche, QStringLiteral("Info zu aktuellem Angebot/Auftrag"), 60, 2500, 4500);
    info->setFont(fett);
    lbl_rechnung_buchung_info->setGeometry(forms::twipsRect(60, 2800, 4500, 500));
    lbl_rechnung_buchung_info->setWordWrap(true);
    // Labels 0 and 1 stand beside the open net and gross sums, at 1820 and 1820 + 260 = 2080 like
    // those rows. Labels 2 to 4 belong to the line totals and are placed by anordnen through
    // Summe::w_index.
    for (int i = 0; i < 5; ++i) {
        auto *w = Waehrung_Kurzname.add(i, new QLabel(i < 2 ? suche : Picture_Temp_Artikel_Liste));
        if (i < 2)
            w->setGeometry(forms::twipsRect(3760, 1820 + i * 260, 500, 255));
    }

    // The action strip; aktionsleiste_anordnen places its controls.
    Picture_DataGrid_Posten_Aktionen->setFrameShape(QFrame::StyledPanel);
    Picture_DataGrid_Posten_Aktionen->resize(forms::twips(14600), forms::twips(540));
    for (QWidget *w : {static_cast<QWidget *>(angebotauftraege_Formular),
                       static_cast<QWidget *>(Combo_Report_Aktion)})
        w->setParent(Picture_DataGrid_Posten_Aktionen);
    // Created at a provisional place; aktionsleiste_anordnen looks both labels up by name and
    // moves them above their combo boxes.
    aa_benannt(aa_beschriftung(Picture_DataGrid_Posten_Aktionen, QStringLiteral("Druckformular:"),
                               0, 20, 1500, 230),
               "Label_Druckformular");
    aa_benannt(aa_beschriftung(Picture_DataGrid_Posten_Aktionen, QStringLiteral("Druckausgabe:"), 0,
                               20, 1500, 230),
               "Label_Druckausgabe");
    Combo_Report_Aktion->setToolTip(QStringLiteral("Wie soll die Ausgabe der Rechnung erfolgen?"));
    aktionsleiste_anordnen(forms::twips(14600));
    // The chosen text itself goes to the document builder and into config.ini. Renaming an item
    // changes what is printed and makes a saved choice fall back to the default.
    for (const char *f : {"Angebot_001", "Angebot_002"})
        angebotauftraege_Formular->AddItem(QString::fromUtf8(f));
    for (const char *a : {"anzeigen", "Direktdruck", "per E-Mail senden", "im Browser anzeigen",
                          "speichern unter...", "in Dokument Ablage speichern"})
        Combo_Report_Aktion->AddItem(QString::fromUtf8(a));

    // The lines with their filter boxes and totals.
    Picture_Temp_Artikel_Liste->setFrameShape(QFrame::StyledPanel);
    auto *pfeld0 = txt_POSTEN_suchfeld.add(0, new QLineEdit(Picture_Temp_Artikel_Liste));
    pfeld0->setGeometry(forms::twipsRect(120, 60, 900, 285));
    pfeld0->hide();
    // Index 11 is the quantity column, the same one from which MENGE_ORG is read. The box gets
    // only a starting place and is aligned to its column later.
    txt_POSTEN_suchfeld.add(11, new QLineEdit(Picture_Temp_Artikel_Liste))
        ->setGeometry(forms::twipsRect(120, 60, 900, 285));
    DataGrid_Posten->move(forms::twips(120), forms::twips(380));
    for (QWidget *w : std::initializer_list<QWidget *> {lbl_Posten_Anzahl, lbl_Posten_Summe_netto,
                                                        lbl_Posten_Summe_brutto,
                                                        lbl_Posten_Summe_mwst, txt_bonuspunkte})
        w->setParent(Picture_Temp_Artikel_Liste);
    txt_bonuspunkte->setAlignment(Qt::AlignRight);
    for (QLabel *l : {lbl_Posten_Summe_netto, lbl_Posten_Summe_brutto, lbl_Posten_Summe_mwst,
                      lbl_Posten_Anzahl})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Check_Verkauf_Datum->setChecked(false);
    // Both buttons are enabled once, while the window is built. A hook set afterwards does not
    // enable them in a window that already exists; the button cmd_neu is checked at each Form_Load
    // instead.
    cmd_texteditor->setEnabled(bool(angebote::fensterumgebung().texteditor_oeffnen));
    cmd_Aktion_Status->setEnabled(bool(angebote::fensterumgebung().aktion_status_zeigen));
}

// Connects the controls to their handlers. The two search texts reload the list at every change,
// the boxes over the grid columns only when Return is pressed.
void angebotauftraege::verdrahten()
{
    forms::onClick(Combo_Art, this, [this] { Combo_Art_Click(); });
    forms::onClick(SSTab_LS_Status_Auswahl, this, [this] { status_Click(); });
    forms::onClick(Check_Verkauf_Datum, this, [this] { angebote_auftraege_liste_laden(); });
    for (forms::DatePicker *d : {txt_DATUM_von, txt_DATUM_bis})
        forms::on(d, &forms::DatePicker::Change, this,
                  [this] { angebote_auftraege_liste_laden(); });
    forms::onChange(txt_Suchstring, this, [this] { angebote_auftraege_liste_laden(); });
    forms::onChange(txt_Suchstring_Artikel_Rechnung, this,
                    [this] { angebote_auftraege_liste_laden(); });
    forms::onClick(Combo_suche_in_Spalte_Artikel_Rechnung, this,
                   [this] { angebote_auftraege_liste_laden(); });
    txt_suchfeld.on(&QLineEdit::returnPressed, this,
                    [this](int) { angebote_auftraege_liste_laden(); });
    txt_POSTEN_suchfeld.on(&QLineEdit::returnPressed, this,
                           [this](int) { angebot_auftrag_posten_laden(); });

    // Both sources live as long as the window; a load only exchanges their recordset. So
    // position() can be asked at any time, and the grids need not be connected again.
    kopf_ = new forms::RecordsetSource({}, this);
    grdDataGrid->setRecordSource(kopf_);
    posten_ = new forms::RecordsetSource({}, this);
    DataGrid_Posten->setRecordSource(posten_);
    // The event also comes when only the column changes. Moving from column 1 to 2 within row 4
    // gives vorher 4 and position 4, so the lines are not read from the database again.
    forms::on(grdDataGrid, &forms::DataGrid::RowColChange, this, [this](int vorher, int) {
        if (vorher != kopf_->position())
            grdDataGrid_RowColChange();
    });
    // 7 is the last index of the 8 head columns, as 31 is that of the 32 line columns. The boxes
    // are separate widgets, so they have to follow each column resize and each scrolling of the
    // grid.
    forms::on(grdDataGrid, &forms::DataGrid::ColResize, this, [this](int, bool &) {
        public3::suchfelder_an_spalten_ausrichten(7, txt_suchfeld, grdDataGrid);
    });
    forms::on(grdDataGrid, &forms::DataGrid::Scroll, this, [this](bool &) {
        public3::suchfelder_an_spalten_ausrichten(7, txt_suchfeld, grdDataGrid);
    });
    forms::on(DataGrid_Posten, &forms::DataGrid::RowColChange, this,
              [this] { DataGrid_Posten_RowColChange(); });
    forms::on(DataGrid_Posten, &forms::DataGrid::ColResize, this, [this](int, bool &) {
        public3::suchfelder_an_spalten_ausrichten(31, txt_POSTEN_suchfeld, DataGrid_Posten);
    });
    forms::on(DataGrid_Posten, &forms::DataGrid::Scroll, this, [this](bool &) {
        public3::suchfelder_an_spalten_ausrichten(31, txt_POSTEN_suchfeld, DataGrid_Posten);
    });
    forms::on(DataGrid_Posten, &forms::DataGrid::DblClick, this,
              [this] { posten_zelle_bearbeiten(); });

    forms::onClick(cmd_neu, this, [this] { cmd_neu_Click(); });
    forms::onClick(cmd_Kundenverwaltung, this, [this] { cmd_Kundenverwaltung_Click(); });
    // The customer number is a text and may be "0" or empty; zahl then gives 0. A negative value
    // is raised to 0 too, so the hook gets either a customer or 0 for none.
    forms::onClick(cmd_texteditor, this, [this] {
        if (angebote::fensterumgebung().texteditor_oeffnen)
            angebote::fensterumgebung().texteditor_oeffnen(
                std::max<qint64>(static_cast<qint64>(angebote::zahl(akt_Kunde_ID)), 0));
    });
    forms::onClick(cmd_Aktion_Status, this, [this] {
        if (angebote::fensterumgebung().aktion_status_zeigen)
            angebote::fensterumgebung().aktion_status_zeigen(
                std::max<qint64>(static_cast<qint64>(angebote::zahl(akt_Kunde_ID)), 0));
    });
    forms::onClick(cmd_aktuellen_Artikel_oeffnen, this,
                   [this] { cmd_aktuellen_Artikel_oeffnen_Click(); });
    forms::onClick(cmd_suche_Artikel, this, [this] { cmd_suche_Artikel_Click(); });
    forms::onClick(cmd_posten_loeschen, this, [this] { cmd_posten_loeschen_Click(); });
    forms::onClick(cmd_ALLE_posten_loeschen, this, [this] { cmd_ALLE_posten_loeschen_Click(); });
    forms::onClick(cmd_Rechnung_Vorschau, this, [this] { cmd_Rechnung_Vorschau_Click(); });
    forms::onClick(cmd_Angebot_auftrag_drucken, this,
                   [this] { cmd_Angebot_auftrag_drucken_Click(); });
}

// --- Load, unload, layout --------------------------------------------------------------------

void angebotauftraege::Form_Load()
{
    // Brings the window to its saved state and loads the lists once at the end. Until then the
    // signals of the controls being set are blocked, because each of them would start a load with
    // half the settings.
    const angebote::Fensterumgebung &u = angebote::fensterumgebung();
    if (u.taskmanager)
        u.taskmanager(aa_fenstername);
    Public::fenster_position_laden(*this);
    for (int i = 0; i < 5; ++i)
        Waehrung_Kurzname(i)->setText(Public::Waehrung_Kurzname);
    lbl_rechnung_buchung_info->clear();
    akt_Kunde_ID = QStringLiteral("0");
    Beleg_Nr_Spalte.clear();
    cmd_neu->setEnabled(static_cast<bool>(u.neu_im_lagerverkauf));

    const QDate heute = uhr::heute();
    {
        // The range runs from today to tomorrow, both days included. It filters nothing until
        // Check_Verkauf_Datum is ticked. Unblocked, the two setValue calls would each load the
        // list.
        const QSignalBlocker a(txt_DATUM_von), b(txt_DATUM_bis);
        txt_DATUM_von->setValue(heute);
        txt_DATUM_bis->setValue(heute.addDays(1));
    }
    const auto gespeichert = [](const char *schluessel) {
        return Public::config_ini_lesen(aa_sektion, QString::fromUtf8(schluessel));
    };
    {
        // The blockers last to the end of this block and cover filling as well as choosing. That
        // also means Combo_Art_Click and status_Click do not run for the restored choices; what
        // they would do is done after the block.
        const QSignalBlocker a(Combo_suche_in_Spalte), b(Combo_suche_in_Spalte_Artikel_Rechnung),
            c(angebotauftraege_Formular), d(Combo_Report_Aktion), e(SSTab_LS_Status_Auswahl),
            f(Combo_Art);
        for (const char *s : {"Name", "Name2", "Name_spez_Name", "Ku_Nr", "Ort", "E_Mail", "ID"})
            Combo_suche_in_Spalte->AddItem(QString::fromUtf8(s));
        // A saved text counts only when it is still one of the items; after a missing or outdated
        // entry the default is chosen. The following boxes work the same way.
        if (!aa_combo_waehlen(Combo_suche_in_Spalte, gespeichert("Combo_suche_in_Spalte")))
            aa_combo_waehlen(Combo_suche_in_Spalte, QStringLiteral("Name"));
        for (const char *s :
             {"Angebot_Nr", "Auftrag_Nr", "Verk_Art-AUFTRAG_NR", "Artikel_Bezeichnung"})
            Combo_suche_in_Spalte_Artikel_Rechnung->AddItem(QString::fromUtf8(s));
        if (!aa_combo_waehlen(Combo_suche_in_Spalte_Artikel_Rechnung,
                              gespeichert("Combo_suche_in_Spalte_Artikel_Rechnung")))
            aa_combo_waehlen(Combo_suche_in_Spalte_Artikel_Rechnung, QStringLiteral("Angebot_Nr"));
        if (!aa_combo_waehlen(angebotauftraege_Formular, gespeichert("angebotauftraege_Formular")))
            aa_combo_waehlen(angebotauftraege_Formular, QStringLiteral("Angebot_001"));
        if (!aa_combo_waehlen(Combo_Report_Aktion, gespeichert("Combo_Report_Aktion")))
            aa_combo_waehlen(Combo_Report_Aktion, QStringLiteral("anzeigen"));
        // A missing entry reads as 0, the tab for all. A number outside the tabs, such as 9 with
        // three tabs, is ignored and leaves the tab bar as it is.
        const int tab =
            static_cast<int>(std::llround(angebote::zahl(gespeichert("SSTab_LS_Status_Auswahl"))));
        if (tab >= 0 && tab < SSTab_LS_Status_Auswahl->count())
            SSTab_LS_Status_Auswahl->setCurrentIndex(tab);
        // No default is needed here: when nothing matches and the box stays empty, the list load
        // chooses "Angebote".
        aa_combo_waehlen(Combo_Art, gespeichert("Combo_Art"));
    }
    // Needed because status_Click was blocked above: without this call the delete buttons would
    // not fit the restored tab.
    loeschknoepfe_setzen();
    anordnen();
    angebote_auftraege_liste_laden();
}

// Counterpart of Form_Load with the same section and keys. Search texts and dates are not stored,
// so each start begins with the default date range. The cancel flag is not touched: this window
// never refuses to close.
void angebotauftraege::Form_Unload(bool &)
{
    Public::config_ini_schreiben(aa_sektion, QStringLiteral("angebotauftraege_Formular"),
                                 angebotauftraege_Formular->currentText());
    Public::config_ini_schreiben(aa_sektion, QStringLiteral("Combo_suche_in_Spalte"),
                                 Combo_suche_in_Spalte->currentText());
    Public::config_ini_schreiben(aa_sektion,
                                 QStringLiteral("Combo_suche_in_Spalte_Artikel_Rechnung"),
                                 Combo_suche_in_Spalte_Artikel_Rechnung->currentText());
    Public::config_ini_schreiben(aa_sektion, QStringLiteral("SSTab_LS_Status_Auswahl"),
                                 QString::number(SSTab_LS_Status_Auswahl->currentIndex()));
    Public::config_ini_schreiben(aa_sektion, QStringLiteral("Combo_Art"), Combo_Art->currentText());
    Public::config_ini_schreiben(aa_sektion, QStringLiteral("Combo_Report_Aktion"),
                                 Combo_Report_Aktion->currentText());
    Public::fenster_position_speichern(*this);
    if (angebote::fensterumgebung().task_kill)
        angebote::fensterumgebung().task_kill(aa_fenstername);
}

void angebotauftraege::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    anordnen();
}

// Takes the available width in pixels, while x and oben count in twips. The strip's height follows
// from the number of rows, so a caller may read it only after this call.
void angebotauftraege::aktionsleiste_anordnen(int breite)
{
    // Left to right in rows of 480 twips: a part that does not fit beside the last one starts
    // the next row, so nothing is cut when the window is narrow.
    int x = 60;
    int oben = 0;
    // Reserves the room for one part and gives its left edge. The first part of 1750 gets 60 and
    // moves x to 1810; the second, with a gap of 50, gets 1860. A new row drops the gap. A part
    // already at the row's start never wraps, so one wider than the strip cannot cause empty rows.
    const auto platz = [&](int teil_breite, int abstand) {
        if (x > 60 && forms::twips(x + abstand + teil_breite) > breite) {
            x = 60;
            oben += 480;
        } else if (x > 60) {
            x += abstand;
        }
        const int links = x;
        x += teil_breite;
        return links;
    };
    for (QPushButton *k : {cmd_aktuellen_Artikel_oeffnen, cmd_Kundenverwaltung, cmd_suche_Artikel,
                           cmd_posten_loeschen, cmd_ALLE_posten_loeschen})
        k->setGeometry(forms::twipsRect(platz(1750, 50), oben + 60, 1750, 420));
    const int umwandeln = platz(2600, 150);
    cmd_Rechnung_Vorschau->setGeometry(forms::twipsRect(umwandeln, oben + 60, 2600, 420));
    // Both boxes with their labels and the print button form one part, so they never split over
    // two rows. The 4420 twips are the button's offset 3520 plus its width 900; the second box
    // ends at 1560 + 1900 = 3460.
    const int druck = platz(4420, 100);
    const auto beschriftung = [this](const char *name) {
        return Picture_DataGrid_Posten_Aktionen->findChild<QLabel *>(QString::fromUtf8(name));
    };
    if (QLabel *l = beschriftung("Label_Druckformular"))
        l->setGeometry(forms::twipsRect(druck, oben + 20, 1500, 230));
    angebotauftraege_Formular->setGeometry(forms::twipsRect(druck, oben + 240, 1500, 285));
    if (QLabel *l = beschriftung("Label_Druckausgabe"))
        l->setGeometry(forms::twipsRect(druck + 1560, oben + 20, 1500, 230));
    Combo_Report_Aktion->setGeometry(forms::twipsRect(druck + 1560, oben + 240, 1900, 285));
    forms::ganze_eintraege_zeigen(Combo_Report_Aktion);
    cmd_Angebot_auftrag_drucken->setGeometry(forms::twipsRect(druck + 3520, oben + 60, 900, 420));
    // One row gives 540 twips, two rows 480 + 540 = 1020. The width is kept; anordnen sets it
    // afterwards.
    Picture_DataGrid_Posten_Aktionen->resize(Picture_DataGrid_Posten_Aktionen->width(),
                                             forms::twips(oben + 540));
}

// Lays the window out from top to bottom: bar, tab control, head list, action strip, lines with
// their sums. Each part starts where the one above ends, so the order of the steps cannot be
// changed.
void angebotauftraege::anordnen()
{
    const int breite = width();
    const int hoehe = height();
    Menu_oben->resize(breite, Menu_oben->height());
    const int oben = Menu_oben->height() + forms::twips(40);
    SSTab1->setGeometry(forms::twips(60), oben, std::max(200, breite - forms::twips(120)),
                        std::max(200, hoehe - oben - forms::twips(60)));
    QWidget *seite = SSTab1->widget(0);
    // The page's size follows from the tab control's; the page itself is resized only later
    // (when the window first shows), so its own size may still be an old one here.
    const int innen_b = SSTab1->width() - 4;
    const int innen_h = SSTab1->height() - SSTab1->tabBar()->sizeHint().height() - 4;
    QWidget *suche = seite->findChild<QWidget *>(QStringLiteral("Picture_Suche"));
    // The head list is as high as the search panel beside it, so that panel never lies over the
    // action strip, and wide enough for its title and status tabs.
    const int suche_h = suche ? suche->height() : 0;
    // Three lower limits, the largest wins. In a low window the panel's height decides; only when
    // 39 percent of the page exceed it does the list grow with the window.
    const int kopf_h = std::max({forms::twips(2400), suche_h, static_cast<int>(innen_h * 0.39)});
    // The 4900 twips left over hold the panel: it starts 120 to the right of kopf_b and is 4700
    // wide, which leaves 80 at the page's edge.
    const int kopf_b = std::max(forms::twips(8500), innen_b - forms::twips(4900));
    Picture_Hauptliste->setGeometry(forms::twips(60), forms::twips(60), kopf_b, kopf_h);
    // The grid starts 720 twips below the frame's top, as set in aufbauen, so taking off 780
    // leaves a margin of 60 at the bottom. A change of one number needs the other.
    grdDataGrid->resize(kopf_b - forms::twips(240), kopf_h - forms::twips(780));
    if (suche)
        suche->move(kopf_b + forms::twips(120), forms::twips(60));
    const int aktionen_oben = Picture_Hauptliste->y() + kopf_h + forms::twips(50);
    // Runs before the strip is placed, because the number of rows decides its height and with it
    // the top of the lines below. The same width is passed here and set in the next step.
    aktionsleiste_anordnen(innen_b - forms::twips(120));
    Picture_DataGrid_Posten_Aktionen->setGeometry(forms::twips(60), aktionen_oben,
                                                  innen_b - forms::twips(120),
                                                  Picture_DataGrid_Posten_Aktionen->height());
    const int liste_oben =
        aktionen_oben + Picture_DataGrid_Posten_Aktionen->height() + forms::twips(50);
    const int liste_h = std::max(forms::twips(1800), innen_h - liste_oben - forms::twips(60));
    Picture_Temp_Artikel_Liste->setGeometry(forms::twips(60), liste_oben,
                                            innen_b - forms::twips(120), liste_h);
    // One total below the lines. w_index is its currency label in Waehrung_Kurzname, -1 for a
    // plain count without currency; beschriftung is the width of its caption in twips, not the
    // caption.
    struct Summe
    {
        QString name;
        QString text;
        QWidget *wert;
        int w_index;
        int beschriftung;
    };
    const Summe summen[] = {
        {QStringLiteral("Label_Anzahl"), QStringLiteral("Anzahl versch. Artikel"),
         lbl_Posten_Anzahl, -1, 1750},
        {QStringLiteral("Label_Summe_netto"), QStringLiteral("Summe Netto:"),
         lbl_Posten_Summe_netto, 2, 1500},
        {QStringLiteral("Label_Summe_brutto"), QStringLiteral("Summe Brutto:"),
         lbl_Posten_Summe_brutto, 3, 1500},
        {QStringLiteral("Label_Summe_mwst"), QStringLiteral("Summe MwSt.:"), lbl_Posten_Summe_mwst,
         4, 1500},
        {QStringLiteral("Label_Bonuspunkte"), QStringLiteral("Bonuspunkte"), txt_bonuspunkte, -1,
         1500},
    };
    // Width of a total in pixels: its caption, 1100 twips for the value and 50 as a gap, plus 300
    // when a currency label follows.
    const auto summenbreite = [](const Summe &s) {
        return forms::twips(s.beschriftung + 1150) + (s.w_index >= 0 ? forms::twips(300) : 0);
    };
    // The sums stand in one row below the lines; a sum that does not fit beside the others
    // starts a second row, and the lines give up the room for it.
    const int zeilenanfang = forms::twips(120);
    const int zeilenende = Picture_Temp_Artikel_Liste->width() - forms::twips(60);
    // One entry per total, in the order of summen: x is a place in pixels, y the number of the row
    // and not a height. The rows become pixels only when the grid's height is known.
    QList<QPoint> orte;
    int x = zeilenanfang;
    int zeile = 0;
    for (const Summe &s : summen) {
        // A total at the start of a row stays there even if it is too wide, so the row counter
        // cannot run on without placing anything.
        if (x > zeilenanfang && x + summenbreite(s) > zeilenende) {
            x = zeilenanfang;
            ++zeile;
        }
        orte << QPoint(x, zeile);
        x += summenbreite(s);
    }
    const int zeilenabstand = forms::twips(345);
    // Takes off the 380 twips above the grid and 450 for the first row of totals; each further row
    // costs 345 more. With two rows the grid gets liste_h less 1175 twips.
    const int raster_h = liste_h - forms::twips(380) - forms::twips(450) - zeile * zeilenabstand;
    DataGrid_Posten->resize(Picture_Temp_Artikel_Liste->width() - forms::twips(240), raster_h);
    const int summen_oben = DataGrid_Posten->y() + raster_h + forms::twips(90);
    for (int i = 0; i < orte.size(); ++i) {
        const Summe &s = summen[i];
        const int oben = summen_oben + orte[i].y() * zeilenabstand;
        const auto setze = [oben](QWidget *w, int links, int b) {
            w->setGeometry(links, oben, forms::twips(b), forms::twips(285));
        };
        // The captions are created at the first layout and found by name at each later one.
        // Without this lookup every resize would add another set of labels.
        QLabel *l = Picture_Temp_Artikel_Liste->findChild<QLabel *>(s.name);
        if (!l) {
            l = new QLabel(s.text, Picture_Temp_Artikel_Liste);
            l->setObjectName(s.name);
            // A child added to a parent that is already visible stays hidden until it is shown.
            l->show();
        }
        const int links = orte[i].x();
        setze(l, links, s.beschriftung);
        setze(s.wert, links + forms::twips(s.beschriftung), 1100);
        // Starts 1110 twips after the caption's width has ended, 10 past the value field of 1100,
        // so the currency stands close to its sum.
        if (s.w_index >= 0)
            setze(Waehrung_Kurzname(s.w_index),
                  links + forms::twips(s.beschriftung + 1150) - forms::twips(40), 300);
    }
    // The filter boxes follow the grids' new widths once the resize is through (aligning them
    // lets pending events run, which a resize must not).
    if (!ausrichten_vorgemerkt_) {
        ausrichten_vorgemerkt_ = true;
        // However many resizes come before the event loop runs, one alignment is enough. The flag
        // is lowered before aligning, since events run in there may resize again and must be able
        // to request a new pass. The window is the timer's context, so nothing is called once it
        // is destroyed.
        QTimer::singleShot(0, this, [this] {
            ausrichten_vorgemerkt_ = false;
            public3::suchfelder_an_spalten_ausrichten(7, txt_suchfeld, grdDataGrid);
            public3::suchfelder_an_spalten_ausrichten(31, txt_POSTEN_suchfeld, DataGrid_Posten);
        });
    }
}

// --- The view and the lists ------------------------------------------------------------------

void angebotauftraege::ansicht_setzen()
{
    // Number column and kind word always change together. A text without a view leaves both at
    // their last values, so callers that need a view test ansicht_aus themselves.
    if (const auto a = angebote::ansicht_aus(Combo_Art->currentText())) {
        Beleg_Nr_Spalte = a->nummernspalte;
        Beleg_Art = a->belegart;
    }
}

void angebotauftraege::Combo_Art_Click()
{
    // Must be read before the box is cleared below. A search by article description makes sense in
    // both views and is kept; a search for a number is not, because a quote's number says nothing
    // about orders.
    const bool bezeichnung = Combo_suche_in_Spalte_Artikel_Rechnung->currentText()
        == QLatin1String("Artikel_Bezeichnung");
    {
        const QSignalBlocker sperre(Combo_suche_in_Spalte_Artikel_Rechnung);
        // Clearing and refilling would otherwise fire the box's own handler and load the list with
        // a column that is only half chosen.
        Combo_suche_in_Spalte_Artikel_Rechnung->Clear();
        if (Combo_Art->currentText() == QLatin1String("Angebote"))
            Combo_suche_in_Spalte_Artikel_Rechnung->AddItem(QStringLiteral("Angebot_Nr"));
        else if (Combo_Art->currentText() == QLatin1String("Auftraege"))
            Combo_suche_in_Spalte_Artikel_Rechnung->AddItem(QStringLiteral("Auftrag_Nr"));
        Combo_suche_in_Spalte_Artikel_Rechnung->AddItem(QStringLiteral("Verk_Art-AUFTRAG_NR"));
        Combo_suche_in_Spalte_Artikel_Rechnung->AddItem(QStringLiteral("Artikel_Bezeichnung"));
        if (bezeichnung)
            aa_combo_waehlen(Combo_suche_in_Spalte_Artikel_Rechnung,
                             QStringLiteral("Artikel_Bezeichnung"));
    }
    // The text is emptied under a blocker as well, so the change of view costs one load, the one
    // at the end.
    if (!bezeichnung) {
        const QSignalBlocker sperre(txt_Suchstring_Artikel_Rechnung);
        txt_Suchstring_Artikel_Rechnung->clear();
    }
    angebote_auftraege_liste_laden();
}

// Lines can be added and deleted, and a document converted, only under the tab "Erstellt". Under
// "Alle" the buttons stay off even if the current head is still open.
void angebotauftraege::loeschknoepfe_setzen()
{
    const bool erstellt = SSTab_LS_Status_Auswahl->currentIndex() == 1;
    for (QPushButton *k : {cmd_posten_loeschen, cmd_ALLE_posten_loeschen, cmd_suche_Artikel})
        k->setEnabled(erstellt);
    cmd_Rechnung_Vorschau->setVisible(erstellt);
}

// Forgets the current document before the new list arrives. The note for finished documents is set
// after the load and only for tab 2.
void angebotauftraege::status_Click()
{
    akt_Kunde_ID = QStringLiteral("0");
    akt_Beleg_Nr = QStringLiteral("0");
    lbl_rechnung_buchung_info->clear();
    angebote_auftraege_liste_laden();
    loeschknoepfe_setzen();
    if (SSTab_LS_Status_Auswahl->currentIndex() == 2)
        lbl_rechnung_buchung_info->setText(QStringLiteral("bereits abgearbeitet."));
}

// Reads the open sums and the head list for the current filters, then always goes on to the lines.
// Being the common end of the filter handlers, it may be called at any time; it starts from the
// controls alone.
void angebotauftraege::angebote_auftraege_liste_laden()
{
    if (Combo_Art->currentText().isEmpty()) {
        // Unblocked, this choice would call Combo_Art_Click, which calls this function again from
        // within.
        const QSignalBlocker sperre(Combo_Art);
        aa_combo_waehlen(Combo_Art, QStringLiteral("Angebote"));
    }
    ansicht_setzen();
    const auto ansicht = angebote::ansicht_aus(Combo_Art->currentText());
    if (!ansicht)
        return;
    const qint64 mandant = Hauptfenster::AKT_MANDANT_ID;
    // Exchanging the recordset can move the current row. The flag makes grdDataGrid_RowColChange
    // ignore that, so the lines are loaded once, at the end, and not for rows in between.
    kopf_laedt_ = true;
    // Emptied before the query, so a failed load shows no heads instead of those of the former
    // filter.
    kopf_->setRecordset({});
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        // Gets only the view and the company: these figures cover the open documents whatever tab,
        // search text or dates are set below.
        const angebote::Offene o = angebote::offene_lesen(v, *ansicht, mandant);
        lbl_Anzahl_Offene_angeb_auftraege->setText(QString::number(o.anzahl));
        lbl_Summe_netto_Offene_angeb_auftraege->setText(o.netto);
        lbl_Summe_brutto_Offene_angeb_auftraege->setText(o.brutto);

        angebote::Listenfilter f;
        f.status_tab = SSTab_LS_Status_Auswahl->currentIndex();
        f.kunden_spalte = Combo_suche_in_Spalte->currentText();
        f.kunden_text = txt_Suchstring->text();
        f.posten_spalte = Combo_suche_in_Spalte_Artikel_Rechnung->currentText();
        f.posten_text = txt_Suchstring_Artikel_Rechnung->text();
        f.datum = Check_Verkauf_Datum->isChecked();
        f.von = txt_DATUM_von->Value().date();
        f.bis = txt_DATUM_bis->Value().date();
        // The list must have an entry for each of the 8 columns, because its index is the column.
        // A column without a box adds an empty text instead of being skipped.
        for (int i = 0; i < angebote::kopf_spalten; ++i)
            f.spaltenfilter << (txt_suchfeld.exists(i) ? txt_suchfeld(i)->text() : QString());
        QVariantList werte;
        const QString sql = angebote::kopfliste_sql(*ansicht, f, mandant, werte);
        // No statement means that a search text came with a column that is not offered; the list
        // then stays empty as set above.
        if (!sql.isEmpty())
            kopf_->setRecordset(v.Execute(sql, werte));
    } catch (const ado::Error &fehler) {
        Public::fehler_protokollieren(fehler.number, fehler.description,
                                      QStringLiteral("angebote_auftraege_liste_laden"));
    }
    // Repeated after every load, since the new recordset brings its own columns. The bound by
    // fieldCount keeps the loop from touching columns that a failed query did not deliver.
    for (int i = 0; i < angebote::kopf_spalten && i < kopf_->fieldCount(); ++i)
        grdDataGrid->setColWidth(i, aa_kopfbreiten[i]);
    kopf_laedt_ = false;
    public3::suchfelder_an_spalten_ausrichten(7, txt_suchfeld, grdDataGrid);
    // Runs after a failure too. With no head left it empties the lines, so those of the former
    // document cannot stay on the screen.
    angebot_auftrag_posten_laden();
}

void angebotauftraege::grdDataGrid_RowColChange()
{
    // While the list is loading, the load itself ends with the lines; here they would be read for
    // a row that is about to change.
    if (kopf_laedt_)
        return;
    const int zeile = kopf_->position();
    if (zeile >= 0 && zeile < kopf_->rowCount() && kopf_->fieldCount() > 5)
        akt_Kunde_Name = kopf_->value(zeile, 5).toString();
    angebot_auftrag_posten_laden();
}

// Takes the current head row as its only source for the document and loads that document's totals
// and lines. It also serves as the refresh after a changed cell.
void angebotauftraege::angebot_auftrag_posten_laden()
{
    posten_laedt_ = true;
    posten_->setRecordset({});
    // Reset before the row is looked at: without a current head, number and customer stay "0",
    // which the buttons take as nothing chosen.
    akt_Beleg_Nr = QStringLiteral("0");
    akt_Beleg_Status.clear();
    akt_Kunde_ID = QStringLiteral("0");
    const int zeile = kopf_->position();
    if (zeile >= 0 && zeile < kopf_->rowCount() && kopf_->fieldCount() > 3) {
        akt_Beleg_Nr = kopf_->value(zeile, 3).toString();
        akt_Beleg_Status = kopf_->value(zeile, 2).toString();
        akt_Kunde_ID = kopf_->value(zeile, 1).toString();
        // The name follows the current head also after a reload, which moves no row.
        akt_Kunde_Name = kopf_->value(zeile, 5).toString();
    }
    if (Combo_Art->currentText().isEmpty()) {
        const QSignalBlocker sperre(Combo_Art);
        aa_combo_waehlen(Combo_Art, QStringLiteral("Angebote"));
    }
    ansicht_setzen();
    const auto ansicht = angebote::ansicht_aus(Combo_Art->currentText());
    const qint64 nummer = static_cast<qint64>(angebote::zahl(akt_Beleg_Nr));
    const qint64 mandant = Hauptfenster::AKT_MANDANT_ID;
    if (ansicht) {
        try {
            ado::Connection v;
            Public::verbindung_oeffnen(v, true);
            // Read without the line filters, so the totals describe the whole document even while
            // the grid shows only some of its lines.
            const angebote::Postensummen s = angebote::postensummen(v, *ansicht, nummer, mandant);
            lbl_Posten_Summe_brutto->setText(s.brutto);
            lbl_Posten_Summe_netto->setText(s.netto);
            lbl_Posten_Summe_mwst->setText(s.mwst);
            lbl_Posten_Anzahl->setText(s.anzahl);
            const QString programm = QStringLiteral("Programmeinstellungen");
            // The field is written only when bonus points are switched on and have a divisor;
            // otherwise its text stays. Where they are on, each load replaces what was typed into
            // it.
            if (const auto punkte = angebote::bonuspunkte(
                    s.brutto,
                    Public::config_ini_lesen(programm, QStringLiteral("_Bonuspunkt_pro_Umsatz")),
                    Public::config_ini_lesen(programm,
                                             QStringLiteral("Combo_Bonuspunkt_pro_Umsatz"))))
                txt_bonuspunkte->setText(*punkte);
            QStringList filter;
            for (int i = 0; i < angebote::posten_spalten; ++i)
                filter << (txt_POSTEN_suchfeld.exists(i) ? txt_POSTEN_suchfeld(i)->text()
                                                         : QString());
            QVariantList werte;
            const QString sql = angebote::posten_sql(*ansicht, nummer, mandant, filter, werte);
            posten_->setRecordset(v.Execute(sql, werte));
        } catch (const ado::Error &fehler) {
            Public::fehler_protokollieren(fehler.number, fehler.description,
                                          QStringLiteral("angebot_auftrag_posten_laden"));
        }
    }
    for (int i = 0; i < angebote::posten_spalten && i < posten_->fieldCount(); ++i)
        DataGrid_Posten->setColWidth(i, aa_postenbreiten[i]);
    // Lowered first, because the handler called next returns at once while the flag is up. The
    // call itself replaces the row events swallowed during the load.
    posten_laedt_ = false;
    DataGrid_Posten_RowColChange();
    public3::suchfelder_an_spalten_ausrichten(31, txt_POSTEN_suchfeld, DataGrid_Posten);
}

void angebotauftraege::DataGrid_Posten_RowColChange()
{
    if (posten_laedt_)
        return;
    const int zeile = posten_->position();
    // Column 11 is the last one read below, hence at least 12 fields. The fixed places are 0 for
    // the line's id, 6 for the article, 7 for the store and 11 for the quantity; they follow the
    // order of posten_feldnamen.
    const bool da = zeile >= 0 && zeile < posten_->rowCount() && posten_->fieldCount() > 11;
    if (da) {
        ArtID = posten_->value(zeile, 0).toString();
        ARTIKEL_ID_IN_ART_DB = posten_->value(zeile, 6).toLongLong();
        Lager = posten_->value(zeile, 7).toString();
        MENGE_ORG = posten_->value(zeile, 11).toString();
    } else {
        ArtID.clear();
    }
    // Without a current row the second half is not evaluated, so no value is read from an empty
    // recordset.
    cmd_aktuellen_Artikel_oeffnen->setEnabled(da && !posten_->value(zeile, 2).toString().isEmpty());
}

// --- Buttons that open other windows ---------------------------------------------------------

void angebotauftraege::cmd_neu_Click()
{
    ansicht_setzen();
    const angebote::Fensterumgebung &u = angebote::fensterumgebung();
    // The hook is tested first, so nobody is asked for a password when there is nothing to open
    // afterwards.
    if (!u.neu_im_lagerverkauf || !pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_Lagerverkauf")))
        return;
    u.neu_im_lagerverkauf(Beleg_Art);
}

void angebotauftraege::cmd_Kundenverwaltung_Click()
{
    const qint64 kunde = static_cast<qint64>(angebote::zahl(akt_Kunde_ID));
    // Without a customer the function ends before the password question. Otherwise the customer
    // window opens with exactly this one customer as its search result.
    if (kunde == 0 || !pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_Kundenverwaltung")))
        return;
    if (Kundenverwaltung *k = kunden::kundenverwaltung_oeffnen())
        k->erweiterte_suche({kunde});
}

void angebotauftraege::cmd_aktuellen_Artikel_oeffnen_Click()
{
    // 0 means that no line with an article has been current so far, so there is nothing to look
    // up.
    if (ARTIKEL_ID_IN_ART_DB == 0) {
        forms::MsgBox(QStringLiteral("Wählen Sie zuerst einen Artikel, indem Sie in eine Position "
                                     "in der Artikelliste der aktuellen Rechnung anklicken!"),
                      forms::vbExclamation);
        return;
    }
    if (!pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_Artikelverwaltung")))
        return;
    if (Artikelverwaltung *a = artikel::artikelverwaltung_oeffnen()) {
        // The id travels as a bound value beside the statement, together with the kind of database
        // the statement is meant for.
        artikel::Abfrage abfrage;
        abfrage.sql = QStringLiteral("SELECT * FROM Artikel WHERE ID = ?");
        abfrage.werte = {ARTIKEL_ID_IN_ART_DB};
        abfrage.art = artikel::aktuelle_datenbankart();
        a->erweiterte_suche(abfrage);
    }
}

void angebotauftraege::cmd_Angebot_auftrag_drucken_Click()
{
    ansicht_setzen();
    // Quotes and orders print through the document builder's quote and order layouts.
    QString ordner, datei, art = Beleg_Nr_Spalte;
    QVariant nummer = static_cast<qint64>(angebote::zahl(akt_Beleg_Nr));
    QVariant empfaenger = akt_Kunde_ID;
    public_pdf_tools::beleg_als_pdf_erstellen(ordner, datei, art, nummer, empfaenger,
                                              angebotauftraege_Formular->currentText(),
                                              Combo_Report_Aktion->currentText(), 0, QString());
}

void angebotauftraege::bundle_hinweis(const QString &text)
{
    // Callers pass the hint of a booking on without testing it; it is empty when no parts of a
    // bundle were booked, and then nothing is shown.
    if (!text.isEmpty())
        forms::MsgBox(text, forms::vbInformation,
                      QStringLiteral("automatische Buchung zugehöriger Artikel des akt. "
                                     "Sammelartikels"));
}

// --- Adding a line ---------------------------------------------------------------------------

void angebotauftraege::artikel_uebernehmen(const artikelsuche::Angebotszeile &zeile)
{
    // Called by the article search through the hook set in angebote_einrichten. It only keeps the
    // line; cmd_suche_Artikel_Click stores it after the search has returned. A second call
    // replaces the first, so one search yields at most one line.
    uebernommen_ = zeile;
}

void angebotauftraege::letzte_preisgruppe_abfragen()
{
    // A group chosen by hand in the dialog has priority; the customer's groups are compared only
    // for "AUTO".
    if (temp_Preisgruppe_Angebot_Uebergabe != QLatin1String("AUTO"))
        return;
    const qint64 kunde = static_cast<qint64>(angebote::zahl(akt_Kunde_ID));
    if (kunde == 0)
        return;
    const double fest = angebote::zahl(Public::Datenbank_Abfrage(
        QStringLiteral("SELECT Preisgruppe FROM Kunden WHERE ID = ?"), {kunde}));
    const QString zuletzt = Public::Datenbank_Abfrage(
        QStringLiteral("SELECT Preisgruppe_zuletzt_verwendet FROM Kunden WHERE ID = ?"), {kunde});
    // Asks only when both groups are set and differ. Fixed 2 and last used 3 lead to the question;
    // fixed 2 with an empty last group, which reads as 0, does not.
    if (!(fest > 0) || !(angebote::zahl(zuletzt) > 0) || angebote::zahl(zuletzt) == fest)
        return;
    const int antwort = forms::MsgBox(
        QStringLiteral("Dem Kunde ") + akt_Kunde_Name + QStringLiteral(" wurde die Preisgruppe ")
            + text::CStr(fest)
            + QStringLiteral(" in der Kundenverwaltung fest zugewiesen. Der letzte Verkauf wurde "
                             "jedoch mit der Preisgruppe ")
            + zuletzt
            + QStringLiteral(" durchgeführt indem sie manuell geändert wurde.\r\rSoll für diesen "
                             "Verkauf ebenfalls die zuletzt verwendete Preisgruppe verwendet "
                             "werden?"),
        forms::vbYesNo | forms::vbQuestion,
        QStringLiteral("Preisgruppe der Artikel für diesen Kunden auswählen"));
    // The field is read twice afterwards: for the group of the article search and for the stored
    // line. Any other answer leaves "AUTO".
    if (antwort == forms::vbYes)
        temp_Preisgruppe_Angebot_Uebergabe = zuletzt;
}

void angebotauftraege::cmd_suche_Artikel_Click()
{
    // Adds one line to the chosen document: check that it is still open, ask for the kind of
    // article, get the line from the dialog or the search, store it and reload. Leaving any dialog
    // without a choice ends without a booking.
    ansicht_setzen();
    const auto ansicht = angebote::ansicht_aus(Combo_Art->currentText());
    if (!ansicht)
        return;
    const qint64 nummer = static_cast<qint64>(angebote::zahl(akt_Beleg_Nr));
    if (nummer == 0) {
        if (forms::MsgBox(QStringLiteral("Bitte wählen Sie zuerst ein ") + Beleg_Art
                              + QStringLiteral(" aus bevor Sie weitere Artikel hinzufügen können."
                                               "\r\rSie können auch ein komplett neues  ")
                              + Beleg_Art
                              + QStringLiteral("  erstellen. Soll ein neuses Angebot erstellt "
                                               "werden?"),
                          forms::vbYesNo | forms::vbQuestion, QStringLiteral("Fehler"))
            == forms::vbYes)
            cmd_neu_Click();
        return;
    }
    // Asked from the database and not from the grid, because another workstation may have
    // converted the document since the list was loaded.
    if (angebote::kopfstatus(*ansicht, nummer, Hauptfenster::AKT_MANDANT_ID)
        == angebote::status_fertig) {
        forms::MsgBox(angebote::bereits_umgewandelt_text(*ansicht), forms::vbExclamation);
        return;
    }

    QString art;
    {
        // The window can be destroyed while its modal loop runs; the QPointer is then null and art
        // stays empty, so neither branch below is taken. The choices are copied out before Unload
        // for the same reason.
        QPointer<angebotauftraege_neu_art_auswahl> wahl =
            forms::instance<angebotauftraege_neu_art_auswahl>();
        wahl->Show(forms::vbModal);
        if (wahl) {
            art = wahl->artikelartauswahl;
            if (art == QLatin1String("LAGERARTIKEL"))
                temp_Preisgruppe_Angebot_Uebergabe = wahl->preisgruppe;
            wahl->Unload();
        }
    }
    bool gespeichert = false;
    if (art == QLatin1String("FREIARTIKEL")) {
        // A dialog still loaded from an earlier use is closed first, so the next one starts
        // without its old entries.
        if (forms::isInstanceLoaded<angebotauftraege_frei_text_artikel>())
            forms::instance<angebotauftraege_frei_text_artikel>()->Unload();
        QPointer<angebotauftraege_frei_text_artikel> frei =
            forms::instance<angebotauftraege_frei_text_artikel>();
        frei->Show(forms::vbModal);
        if (frei) {
            const auto zeile = frei->zeile;
            frei->Unload();
            if (zeile) {
                // The quantity is not asked again: the line is stored with the one it brings from
                // the dialog.
                neue_zeile_speichern(*zeile, false);
                gespeichert = true;
            }
        }
    } else if (art == QLatin1String("LAGERARTIKEL")) {
        letzte_preisgruppe_abfragen();
        const qint64 kunde = static_cast<qint64>(angebote::zahl(akt_Kunde_ID));
        // The search takes a number, with 0 standing for "AUTO"; a chosen group such as "3"
        // becomes 3.
        const int gruppe = temp_Preisgruppe_Angebot_Uebergabe == QLatin1String("AUTO")
            ? 0
            : static_cast<int>(angebote::zahl(temp_Preisgruppe_Angebot_Uebergabe));
        // Removes a line left from before. Otherwise closing the search without a choice would
        // store that old article.
        uebernommen_.reset();
        artikel::artikelsuche_fuer_aufrufer(QStringLiteral("AngeboteundAuftraege"),
                                            [kunde, gruppe](::Artikelsuche &suche) {
                                                if (kunde > 0)
                                                    suche.kundeid = kunde;
                                                suche.temp_Preisgruppe = gruppe;
                                            });
        if (uebernommen_) {
            const artikelsuche::Angebotszeile zeile = *uebernommen_;
            uebernommen_.reset();
            neue_zeile_speichern(zeile, true);
            gespeichert = true;
        }
    }
    // The reload follows every attempt, also one that ended with a cancelled quantity or a refused
    // booking; the list then shows what is really stored.
    if (gespeichert) {
        forms::DoEvents();
        angebote_auftraege_liste_laden();
    }
}

// Takes the line by value because the asked quantity is written into it. It gathers the answers
// first and books last, in a single call of zeile_einfuegen, so a return before that point changes
// nothing.
void angebotauftraege::neue_zeile_speichern(artikelsuche::Angebotszeile zeile, bool menge_fragen)
{
    const auto ansicht = angebote::ansicht_aus(Combo_Art->currentText());
    if (!ansicht)
        return;
    if (menge_fragen) {
        const QString eingabe = forms::InputBox(
            QStringLiteral("Menge?"), QStringLiteral("Artikelmenge eingeben"), QStringLiteral("1"));
        if (eingabe.trimmed().isEmpty())
            return; // Cancel
        // Typed text goes through the strict reader. angebote::zahl would turn a mistyped entry
        // into its leading number or 0; here it is refused with a message naming the field.
        const auto m = eingabe::zahl_lesen(eingabe);
        if (!m) {
            forms::MsgBox(eingabe::zahlenfeld_meldung(QStringLiteral("Menge"), eingabe),
                          forms::vbExclamation);
            return;
        }
        // An empty Currency is zero. So -1 gets the message, 0 ends silently in the next test, and
        // only quantities above 0 reach the booking.
        if (*m < text::Currency()) {
            forms::MsgBox(QStringLiteral("Es sind keine negativen Mengenangaben zulässig! Um "
                                         "Artikel zu stornieren nutzen Sie bitte die Storno "
                                         "Funktion im Modul Lagerverkauf."),
                          forms::vbInformation);
            return;
        }
        if (*m == text::Currency())
            return; // nothing to store
        zeile.zeile.menge = posten::Dezimal::aus_currency(*m);
    }
    angebote::NeueZeile neu;
    neu.ansicht = *ansicht;
    neu.nummer = static_cast<qint64>(angebote::zahl(akt_Beleg_Nr));
    neu.mandant = Hauptfenster::AKT_MANDANT_ID;
    neu.kunde = static_cast<qint64>(angebote::zahl(akt_Kunde_ID));
    neu.zeile = zeile;
    neu.preisgruppe = temp_Preisgruppe_Angebot_Uebergabe;
    const qint64 artikel_id = zeile.zeile.artikel_id;
    // Only orders take their goods out of stock as lines are added; for a quote this happens at
    // the conversion, so it is not asked here.
    if (ansicht->auftrag() && angebote::bestand_gepflegt(artikel_id)) {
        // Read only for the question. With a stock of 7 and a quantity of 2,5 it shows 4,5. The
        // booking does not use this figure: it moves the stock by the quantity, so a booking from
        // elsewhere in between is kept.
        const text::Currency alt = angebote::artikelbestand(artikel_id);
        const text::Currency menge = zeile.zeile.menge.als_currency();
        const int antwort = forms::MsgBox(
            QStringLiteral("Soll zur Abarbeitung des Auftrag nun der Bestand des Artikel ")
                + zeile.Artikel_Bezeichnung
                + QStringLiteral(" im Lager nun ebenfalls anpassen?\r\rAlter Bestand: ")
                + aa_zahltext(alt) + QStringLiteral("\r\rNeuer Bestand: ")
                + aa_zahltext(alt - menge),
            forms::vbYesNo, QStringLiteral("Bestand im Lager ändern"));
        if (antwort == forms::vbYes) {
            const auto &pruefen = angebote::fensterumgebung().nachbestellung_pruefen;
            // A missing hook counts as agreement. When the check is refused, the line is still
            // stored, but without moving stock and without remembering the price group as last
            // used.
            const bool bestaetigt = !pruefen || pruefen(artikel_id, menge.toDouble(), false);
            neu.bestand_buchen = bestaetigt;
            neu.preisgruppe_merken = bestaetigt;
        }
    }
    const angebote::Ergebnis e = angebote::zeile_einfuegen(neu);
    if (!e.ok) {
        forms::MsgBox(e.meldung, forms::vbExclamation);
        return;
    }
    bundle_hinweis(e.bundle_hinweis);
}

// --- Editing a line --------------------------------------------------------------------------

void angebotauftraege::posten_zelle_bearbeiten()
{
    // Changes the cell that was double-clicked. The kind of column is decided before the database
    // is asked, and the stock question comes only after a value has been entered.
    const QModelIndex zelle = DataGrid_Posten->currentIndex();
    if (!zelle.isValid() || zelle.row() >= posten_->rowCount())
        return;
    const qint64 id = posten_->value(zelle.row(), 0).toLongLong();
    if (id == 0)
        return;
    ansicht_setzen();
    const auto ansicht = angebote::ansicht_aus(Combo_Art->currentText());
    if (!ansicht)
        return;
    // The grid's field name is not always the name in the table: VK_netto stands for VK. Checks,
    // prompt and booking below all use the table's name.
    const QString spalte = angebote::tabellenspalte(posten_->fieldName(zelle.column()));
    const angebote::Spaltenart art = angebote::spaltenart(spalte, *ansicht);
    if (art == angebote::Spaltenart::unveraenderlich) {
        forms::MsgBox(QStringLiteral("Die Änderung des Feldes ") + spalte
                          + QStringLiteral(" wird derzeit nicht unterstützt. Löschen Sie ggf. die "
                                           "aktuelle Artikelposition bzw.  ")
                          + Beleg_Art
                          + QStringLiteral("  und fügen den Artikel mit den richtigen Daten neu "
                                           "hinzu."),
                      forms::vbInformation);
        return;
    }
    if (art == angebote::Spaltenart::nummer) {
        forms::MsgBox(QStringLiteral("Die Nummer einer Position kann nicht geändert werden. Um "
                                     "einen Artikel einem anderen ")
                          + Beleg_Art
                          + QStringLiteral(" zuzuordnen, löschen Sie die Position hier und fügen "
                                           "Sie den Artikel dort neu hinzu."),
                      forms::vbInformation);
        return;
    }
    const qint64 nummer = static_cast<qint64>(angebote::zahl(akt_Beleg_Nr));
    const qint64 mandant = Hauptfenster::AKT_MANDANT_ID;
    // Checked against the database, since the status in the list may be older than a conversion
    // made elsewhere.
    if (angebote::kopfstatus(*ansicht, nummer, mandant) == angebote::status_fertig) {
        forms::MsgBox(angebote::bereits_umgewandelt_text(*ansicht), forms::vbExclamation);
        return;
    }
    QString eingabe = forms::InputBox(
        QStringLiteral("Bitte neuen Wert für ") + spalte + QStringLiteral(" eingeben"),
        QStringLiteral("Daten ändern"), zelle.data(Qt::DisplayRole).toString());
    // An empty entry looks the same as Cancel, so a cell cannot be emptied this way.
    if (eingabe.isEmpty())
        return; // Cancel
    // A text keeps its commas as points, as it always did; a number is read as typed.
    if (art == angebote::Spaltenart::text)
        eingabe.replace(QLatin1Char(','), QLatin1Char('.'));

    angebote::Zellaenderung c;
    c.ansicht = *ansicht;
    c.nummer = nummer;
    c.mandant = mandant;
    c.zeile_id = id;
    c.spalte = spalte;
    c.wert = eingabe;
    const qint64 artikel_id = posten_->value(zelle.row(), 6).toLongLong();
    // Read here only to decide on the stock question. An unreadable quantity, or one not above 0,
    // skips the question and goes on to zelle_aendern, which reads the text itself and supplies
    // the message.
    const auto neu = eingabe::zahl_lesen(eingabe);
    if (spalte == QLatin1String("Menge") && ansicht->auftrag() && neu && *neu > text::Currency()
        && angebote::bestand_gepflegt(artikel_id)) {
        const text::Currency alt = angebote::artikelbestand(artikel_id);
        const auto vorher = text::Currency::fromVariant(posten_->value(zelle.row(), 11));
        // Old quantity less new one, thus the amount going back into stock. From 5 to 3 gives 2,
        // and a stock of 10 is shown as 12; from 5 to 8 gives -3 and 7.
        const text::Currency d = vorher.value_or(text::Currency()) - *neu;
        c.bestand_buchen =
            forms::MsgBox(QStringLiteral("Bestand des Artikel im Lager nun ebenfalls anpassen?\r\r"
                                         "Alter Bestand: ")
                              + aa_zahltext(alt) + QStringLiteral("\r\rNeuer Bestand: ")
                              + aa_zahltext(alt + d),
                          forms::vbYesNo, QStringLiteral("Bestand im Lager ändern"))
            == forms::vbYes;
    }
    const angebote::Ergebnis e = angebote::zelle_aendern(c);
    if (!e.ok) {
        forms::MsgBox(e.meldung, forms::vbExclamation,
                      e.meldung == angebote::speicherfehler_text ? QStringLiteral("Fehler")
                                                                 : QString());
        return;
    }
    bundle_hinweis(e.bundle_hinweis);
    // Refreshes the lines and their totals and keeps the current head. The open sums beside the
    // head list are read only with that list.
    angebot_auftrag_posten_laden();
}

// --- Deleting --------------------------------------------------------------------------------

bool angebotauftraege::loeschen_pruefen()
{
    // Common gate of both delete buttons; it shows the reason itself, so callers just return on
    // false.
    ansicht_setzen();
    if (angebote::zahl(akt_Beleg_Nr) == 0) {
        forms::MsgBox(QStringLiteral("Bitte wählen Sie zuerst ein ") + Beleg_Art
                          + QStringLiteral(" aus."),
                      forms::vbExclamation, QStringLiteral("Fehler"));
        return false;
    }
    static const char *status[] = {"ALLE", "ERSTELLT", "FERTIG"};
    const int tab = SSTab_LS_Status_Auswahl->currentIndex();
    // The status is taken from the chosen tab and replaces the one the line load had read from the
    // row. Of the three tabs only "Erstellt" passes: the other two are refused below, each with
    // its own message.
    akt_Beleg_Status = tab >= 0 && tab < 3 ? QString::fromUtf8(status[tab]) : QString();
    if (akt_Beleg_Status == QLatin1String("FERTIG")) {
        forms::MsgBox(QStringLiteral("Löschen Nicht möglich, da ") + Beleg_Nr_Spalte
                          + QStringLiteral(" Status bereits ein einen Verkauf umgewandelt wurde!"),
                      forms::vbExclamation);
        return false;
    }
    if (akt_Beleg_Status == QLatin1String("ALLE")) {
        forms::MsgBox(QStringLiteral("Bitte setzen Sie zuerst den Filter für Rechnungsstatus auf "
                                     "Status ERSTELLT um alle noch aktiven noch nicht "
                                     "abgearbeiteten Angebote/Aufträge bearbeiten zu können"),
                      forms::vbExclamation);
        return false;
    }
    return true;
}

void angebotauftraege::cmd_posten_loeschen_Click()
{
    if (!loeschen_pruefen())
        return;
    const auto ansicht = angebote::ansicht_aus(Combo_Art->currentText());
    const int zeile = posten_->position();
    const bool da = ansicht && zeile >= 0 && zeile < posten_->rowCount();
    const QString id = da ? posten_->value(zeile, 0).toString() : QString();
    // An id is only read when there is a view and a current row, so beyond this point the view can
    // be used without another test.
    if (id.isEmpty()) {
        forms::MsgBox(QStringLiteral("Bitte zuerst eine eine markieren Artikelposition die "
                                     "gelöscht werden soll."),
                      forms::vbExclamation);
        return;
    }
    if (forms::MsgBox(QStringLiteral("Soll die aktuelle Position wirklich unwiederruflich gelöscht "
                                     "werden?"),
                      forms::vbYesNo, QStringLiteral("Löschen bestätigen"))
        != forms::vbYes)
        return;
    angebote::Loeschung l;
    l.ansicht = *ansicht;
    l.nummer = static_cast<qint64>(angebote::zahl(akt_Beleg_Nr));
    l.mandant = Hauptfenster::AKT_MANDANT_ID;
    // This must be the line's own id: Loeschung takes 0 as all lines of the document.
    l.zeile_id = id.toLongLong();
    const qint64 artikel_id = posten_->value(zeile, 6).toLongLong();
    if (ansicht->auftrag() && angebote::bestand_gepflegt(artikel_id)) {
        const text::Currency alt = angebote::artikelbestand(artikel_id);
        // For an order line the goods were possibly taken out when it was added, so they can be
        // put back here. A stock of 10 and a quantity of 3 are shown as 13; an unreadable quantity
        // counts as 0 in the preview.
        const text::Currency menge =
            text::Currency::fromVariant(posten_->value(zeile, 11)).value_or(text::Currency());
        l.bestand_zurueck =
            forms::MsgBox(QStringLiteral("Bestand des Artikel im Lager nun ebenfalls anpassen?\r\r"
                                         "Alter Bestand (Gesamt, alle Lager) : ")
                              + aa_zahltext(alt) + QStringLiteral("\r\rNeuer Bestand:")
                              + QString(35, QLatin1Char(' ')) + aa_zahltext(alt + menge),
                          forms::vbYesNo, QStringLiteral("Bestand im Lager ändern"))
            == forms::vbYes;
    }
    const angebote::Ergebnis e = angebote::zeilen_loeschen(l);
    if (!e.ok)
        forms::MsgBox(e.meldung, forms::vbExclamation);
    bundle_hinweis(e.bundle_hinweis);
    // The whole list is loaded, not just the lines, because the head disappears with its last
    // line.
    angebote_auftraege_liste_laden();
}

void angebotauftraege::cmd_ALLE_posten_loeschen_Click()
{
    if (!loeschen_pruefen())
        return;
    const auto ansicht = angebote::ansicht_aus(Combo_Art->currentText());
    if (!ansicht)
        return;
    if (forms::MsgBox(QStringLiteral("Sollen wirklich alle Postitionen der aktuellen Rechnung "
                                     "unwiederruflich gelöscht werden?"),
                      forms::vbYesNo, QStringLiteral("Löschen bestätigen"))
        != forms::vbYes)
        return;
    // zeile_id keeps its default 0, which stands for all lines.
    angebote::Loeschung l;
    l.ansicht = *ansicht;
    l.nummer = static_cast<qint64>(angebote::zahl(akt_Beleg_Nr));
    l.mandant = Hauptfenster::AKT_MANDANT_ID;
    // With stock upkeep switched on, an order that still has lines is refused, because the
    // question whether goods return to stock is asked line by line. Quotes and orders without
    // lines go on to the deletion.
    if (ansicht->auftrag() && angebote::bestandspflege()
        && angebote::zeilen_zaehlen(*ansicht, l.nummer, l.mandant) > 0) {
        forms::MsgBox(QStringLiteral("Bitte löschen Sie zuerst nacheinander die einzelnen "
                                     "Artikelpositionen dieses Auftrages. Dabei können die "
                                     "Bestände der jeweiligen Artikel wieder im Lager reingebucht "
                                     "werden.\r\rAnschließend kann der gesamte Auftrag erst "
                                     "gelöscht werden."),
                      forms::vbExclamation);
        return;
    }
    const angebote::Ergebnis e = angebote::zeilen_loeschen(l);
    if (!e.ok)
        forms::MsgBox(e.meldung, forms::vbExclamation);
    angebote_auftraege_liste_laden();
}

// --- Converting into a sale ------------------------------------------------------------------

void angebotauftraege::cmd_Rechnung_Vorschau_Click()
{
    // Turns the current document into a sale. Everything the user has to decide is asked first;
    // then umwandeln books it in one step, and export, question and reload follow only after
    // success.
    ansicht_setzen();
    const auto ansicht = angebote::ansicht_aus(Combo_Art->currentText());
    if (!ansicht)
        return;
    const qint64 nummer = static_cast<qint64>(angebote::zahl(akt_Beleg_Nr));
    if (nummer == 0) {
        forms::MsgBox(QStringLiteral("Bitte wählen Sie zuerst ein ") + Beleg_Art
                          + QStringLiteral(" aus."),
                      forms::vbExclamation, QStringLiteral("Fehler"));
        return;
    }
    const angebote::Fensterumgebung &u = angebote::fensterumgebung();
    // Only tab 1 goes on to the conversion. Tab 0 is refused even for an open document, and tab 2
    // offers the customer's invoices instead of a second conversion.
    switch (SSTab_LS_Status_Auswahl->currentIndex()) {
    case 0:
        forms::MsgBox(QStringLiteral("Es können nur ein ") + Beleg_Art
                          + QStringLiteral(" in einen Verkauf umgewandelt werden, wenn die Ansicht "
                                           "[ERSTELLT] aktiv ist."),
                      forms::vbInformation);
        return;
    case 2:
        if (akt_Kunde_Name.isEmpty())
            return;
        if (forms::MsgBox(Beleg_Art
                              + QStringLiteral(" wurde bereits in einen Verkauf umgewandelt. "
                                               "Rechnung in Rechnungsverwaltung öffnen?"),
                          forms::vbYesNo)
                != forms::vbYes
            || !pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_Rechnungsverwaltung")))
            return;
        if (u.rechnungen_des_kunden)
            u.rechnungen_des_kunden(akt_Kunde_Name);
        return;
    default:
        break;
    }

    // How the invoice is paid: asked before the booking.
    QString zahlung_art;
    bool bezahlt = false;
    {
        QPointer<angebotauftraege_zahlung> zahlung = forms::instance<angebotauftraege_zahlung>();
        zahlung->Show(forms::vbModal);
        if (!zahlung)
            return;
        // The three values are copied before Unload, after which the dialog must not be used any
        // more. Without a confirmed choice nothing is booked.
        const bool gewaehlt = zahlung->gewaehlt;
        zahlung_art = zahlung->zahlung_art;
        bezahlt = zahlung->bezahlt;
        zahlung->Unload();
        if (!gewaehlt)
            return;
    }

    // Hidden so that it cannot be pressed again while the booking runs. All early returns lie
    // before this line; the button is shown again directly after umwandeln.
    cmd_Rechnung_Vorschau->hide();
    if (txt_bonuspunkte->text().isEmpty())
        txt_bonuspunkte->setText(QStringLiteral("0"));
    const qint64 mandant = Hauptfenster::AKT_MANDANT_ID;
    // A key is reused only for the same table, number and company. If the answer for quote 120 was
    // lost, the next click on 120 sends the same key and finds the stored sale; choosing 121 makes
    // a new key, since the old one would point to the wrong document.
    if (!umwandlung_offen_ || umwandlung_offen_->tabelle != ansicht->tabelle
        || umwandlung_offen_->nummer != nummer || umwandlung_offen_->mandant != mandant)
        umwandlung_offen_ = Umwandlungsschluessel {ansicht->tabelle, nummer, mandant,
                                                   Public::buchungsschluessel_neu()};
    angebote::Umwandlung w;
    w.ansicht = *ansicht;
    w.nummer = nummer;
    w.mandant = mandant;
    w.kunde = static_cast<qint64>(angebote::zahl(akt_Kunde_ID));
    w.mitarbeiter = Mitarbeiter::Bediener_ID;
    w.arbeitsplatz = Hauptfenster::lbl_computer_name;
    w.bonuspunkte = txt_bonuspunkte->text();
    w.zahlung_art = zahlung_art;
    w.bezahlt = bezahlt;
    w.schluessel = umwandlung_offen_->schluessel;
    const angebote::Umwandlungsergebnis e = angebote::umwandeln(w);
    cmd_Rechnung_Vorschau->show();
    // The key goes once the outcome is known; with a lost answer the next click looks it up.
    if (e.ausgang != Public::Buchungsausgang::unbekannt)
        umwandlung_offen_.reset();
    if (!e.ok) {
        forms::MsgBox(e.meldung, forms::vbExclamation);
        // Unknown: the quote stays chosen, so the next click looks its key up.
        if (e.ausgang != Public::Buchungsausgang::unbekannt)
            angebote_auftraege_liste_laden();
        return;
    }
    // Stored before under its key: said so, with its numbers.
    if (!e.meldung.isEmpty())
        forms::MsgBox(e.meldung, forms::vbInformation);
    // Stays readable after the reload below, which does not clear this label; the next change of
    // the status tab does.
    lbl_rechnung_buchung_info->setText(QStringLiteral("Rechnung Nr. %1 - Lieferschein Nr. %2")
                                           .arg(e.rechnung_nr)
                                           .arg(e.lieferschein_nr));
    bundle_hinweis(e.bundle_hinweis);
    if (u.rechnung_csv_export)
        u.rechnung_csv_export(e.rechnung_nr, e.rechnung_nr);
    if (forms::MsgBox(QStringLiteral("Aus dem ") + Beleg_Art
                          + QStringLiteral(" wurde eine Rechnung erzeugt. Soll diese nun angezeigt "
                                           "werden?"),
                      forms::vbYesNo)
        == forms::vbYes) {
        // Without the right nothing more happens, not even the list load.
        if (!pws_pruefen::modul_pw_pruefen(QStringLiteral("PW_Rechnungsverwaltung")))
            return;
        if (u.rechnung_zeigen)
            u.rechnung_zeigen(e.rechnung_nr);
    }
    // The converted document is "FERTIG" now, so it drops out of the tab "Erstellt" with this
    // load.
    angebote_auftraege_liste_laden();
}
