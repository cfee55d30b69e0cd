/*
 * Runs the till window: it builds the controls, takes articles by key, scan or search, and
 * collects them as lines of one sale. The object verkauf holds the truth. Typed text goes into it
 * through aus_anzeige(), it calculates, and anzeigen() writes fields, grid and totals back.
 * felder_sperre_ stops that writing from being read as input, and flexgrid_sperre stops the entry
 * line from being confirmed while the grid is changed. The last part keeps the environment,
 * through which the program connects payment, devices and searches.
 */
#include "main/till/Kasse.h"

#include "main/articles/Artikelsuche.h"
#include "main/core/auswahllisten.h"
#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/einstellungen.h"
#include "main/core/formhilfen.h"
#include "main/core/mwst_saetze.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/purchasing/bestellung_tools.h"
#include "main/schema/pruef_module.h"
#include "main/till/Kasse_schnell_artikel_uebersicht.h"
#include "main/till/Kassenlade_status.h"
#include "main/till/Kredit_suche.h"
#include "main/till/kasse_kunde.h"
#include "main/till/kasse_umgebung.h"
#include "main/till/preis_auswahl.h"
#include "platform/text/vb.h"

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QPixmap>
#include <QRegularExpression>
#include <QTime>

namespace {

using namespace kasse;

const QString sektion = QStringLiteral("Kasse");
const QString programmeinstellungen = QStringLiteral("Programmeinstellungen");
const QColor streifen(215, 210, 204);
// Height in twips without the on-screen keyboard; Form_Load adds tastaturhoehe when the keyboard
// is switched on.
constexpr int zeilenhoehe_fenster = 7860;

// Reads a setting as a number. The comma becomes a point first, so "12,5" gives 12.5, and an empty
// entry gives 0. The many tests for 1 therefore treat a setting that was never written as switched
// off.
double ini_zahl(const QString &sektion_name, const QString &schluessel)
{
    return text::Val(Public::komma_zu_punkt(Public::config_ini_lesen(sektion_name, schluessel)));
}

QLabel *beschriftung(QWidget *eltern, const QString &text, int left, int top, int width,
                     const char *name = nullptr)
{
    auto *l = new QLabel(text, eltern);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(forms::twipsRect(left, top, width, 255));
    return l;
}

QPushButton *knopf(QWidget *eltern, const QString &text, const char *name, QRect ort)
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(ort);
    // Qt makes buttons inside a dialog press themselves on Enter. With this off, Enter in a text
    // box stays with the till's own key handling.
    b->setAutoDefault(false);
    return b;
}

// Keys the till's dispatcher acts on wherever the focus is.
bool ist_till_taste(int code, int shift)
{
    switch (code) {
    case forms::vbKeyF1:
    case forms::vbKeyF2:
    case forms::vbKeyF3:
    case forms::vbKeyF10:
    case forms::vbKeyF12:
    case forms::vbKeyEscape:
        return true;
    // The letters count with Ctrl alone. Ctrl+Shift+A does not equal the mask and stays an
    // ordinary key.
    case 'A':
    case 'K':
        return shift == forms::vbCtrlMask;
    default:
        return false;
    }
}

} // namespace

// The control arrays are set up in the initialiser list because the building functions add to
// them. All controls must exist before the wiring functions run, since those connect to the
// pointers directly.
Kasse::Kasse()
    : txtFields(this, QStringLiteral("txtFields"))
    , Option_Rabatt_Auswahl(this, QStringLiteral("Option_Rabatt_Auswahl"))
    , Option_Rabatt_Art(this, QStringLiteral("Option_Rabatt_Art"))
    , Option_Rabatt_Preis_basis(this, QStringLiteral("Option_Rabatt_Preis_basis"))
    , Waehrung_Kurzname(this, QStringLiteral("Währung_Kurzname"))
    , cmd_schnellwahltaste(this, QStringLiteral("cmd_schnellwahltaste"))
    , tast(this, QStringLiteral("tast"))
{
    aufbauen();
    bedienung_aufbauen();
    verdrahten();
    bedienung_verdrahten();
    detailwerkzeuge_verdrahten();
    scaneingabe_ =
        new Public::Scaneingabe(*this, [this](QWidget *vorher) { scaneingabe_bereit(vorher); });
    setWindowTitle(titel);
    // Lets Form_KeyDown see a key before the focused control does; the function keys depend on it.
    setKeyPreview(true);
    tastenuhr_.start();
}

QString Kasse::scan_abgewiesen(const QString &code)
{
    return QStringLiteral("Der gescannte Code \"") + code
        + QStringLiteral(
               "\" wurde nicht übernommen, weil der Artikel in \"Artikel Details\" noch "
               "nicht abgeschlossen ist. Bitte schließen Sie ihn mit F1 ab oder verwerfen "
               "Sie ihn mit Esc und scannen Sie dann erneut.");
}

Kasse::~Kasse() = default;

// Creates the controls with fixed places in twips. Almost everything hangs on main_screen, which
// resizeEvent() moves as one block, while the keyboard strip is a separate child of the window.
// Many buttons start hidden or disabled and are released by Form_Load and the start of a sale.
void Kasse::aufbauen()
{
    resize(forms::twips(14820), forms::twips(zeilenhoehe_fenster));
    main_screen = new QWidget(this);
    main_screen->setObjectName(QStringLiteral("main_screen"));
    main_screen->setGeometry(forms::twipsRect(0, 0, 14580, 7560));

    Frame_4 = new QFrame(main_screen);
    Frame_4->setObjectName(QStringLiteral("Frame(4)"));
    Frame_4->setFrameShape(QFrame::StyledPanel);
    Frame_4->setGeometry(forms::twipsRect(120, 60, 12600, 390));
    beschriftung(Frame_4, QStringLiteral("moment. Re. Nr."), 120, 60, 1500);
    lbl_Rechnungsnummer =
        beschriftung(Frame_4, QStringLiteral("1"), 1680, 60, 1200, "lbl_Rechnungsnummer");
    beschriftung(Frame_4, QStringLiteral("momentane LS. Nr."), 3000, 60, 1700);
    lbl_Lieferscheinnummer =
        beschriftung(Frame_4, QStringLiteral("1"), 4760, 60, 1200, "lbl_Lieferscheinnummer");
    beschriftung(Frame_4, QStringLiteral("Verkaufsdatum"), 6100, 60, 1400);
    lbl_Verkaufsdatum =
        beschriftung(Frame_4, QStringLiteral("01.01.1000"), 7560, 60, 1400, "lbl_Verkaufsdatum");
    beschriftung(Frame_4, QStringLiteral("Uhrzeit"), 9100, 60, 900);
    lbl_Uhrzeit = beschriftung(Frame_4, QStringLiteral("0:00"), 10060, 60, 1200, "lbl_Uhrzeit");

    MSHFlexGrid1 = new forms::FlexGrid(main_screen);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setGeometry(forms::twipsRect(120, 540, 12600, 4440));
    // A single text box serves as the editor for the whole grid. It is laid over the current cell
    // by zelleditor_platzieren() and hidden in between.
    Text1 = new QLineEdit(main_screen);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->hide();
    cmd_artikel_suche_im_flexgrid = knopf(main_screen, QStringLiteral("..."),
                                          "cmd_artikel_suche_im_flexgrid", QRect(0, 0, 22, 20));
    cmd_artikel_suche_im_flexgrid->setToolTip(QStringLiteral("Artikel suchen"));
    // Without focus of its own, a click on the button leaves the cursor in Text1, whose text the
    // click handler reads as the search text.
    cmd_artikel_suche_im_flexgrid->setFocusPolicy(Qt::NoFocus);
    cmd_artikel_suche_im_flexgrid->hide();

    // Has to follow the grid, because the panel copies the grid's geometry.
    detailpanel_aufbauen();
    reiter_aufbauen();

    txt_Anzahl_Artikel =
        beschriftung(main_screen, QStringLiteral("0"), 8760, 5100, 900, "txt_Anzahl_Artikel");
    beschriftung(main_screen, QStringLiteral("Anzahl"), 7680, 5100, 1000);
    txt_Summe = new QLabel(QStringLiteral("0.00"), main_screen);
    txt_Summe->setObjectName(QStringLiteral("txt_Summe"));
    txt_Summe->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont gross = txt_Summe->font();
    gross.setPixelSize(summe_schrift_px);
    gross.setBold(true);
    txt_Summe->setFont(gross);
    txt_Summe->setGeometry(forms::twipsRect(7680, 5460, 4560, 900));
    for (int i = 0; i < 4; ++i) {
        auto *w = new QLabel(QStringLiteral("€"), main_screen);
        w->setGeometry(forms::twipsRect(12300, 5700 + i * 300, 420, 255));
        // Four currency labels exist so that the array is complete, but the first one alone is
        // visible.
        w->setVisible(i == 0);
        Waehrung_Kurzname.add(i, w);
    }

    const auto rechts = [](int top, int hoehe = 495) {
        return forms::twipsRect(12840, top, 1620, hoehe);
    };
    cmd_SPEICHERN = knopf(main_screen, QStringLiteral("TOTAL"), "cmd_SPEICHERN", rechts(540, 900));
    QFont fett = cmd_SPEICHERN->font();
    fett.setBold(true);
    cmd_SPEICHERN->setFont(fett);
    cmd_bearbeiten_ABBRUCH =
        knopf(main_screen, QStringLiteral("ABBRUCH"), "cmd_bearbeiten_ABBRUCH", rechts(1560));
    cmd_kassenlade = knopf(main_screen, QStringLiteral("Lade"), "cmd_kassenlade", rechts(2160));
    cmd_journal_laden =
        knopf(main_screen, QStringLiteral("BON"), "cmd_journal_laden", rechts(2760));
    cmd_aktiviere_Pfandrueckgabe = knopf(main_screen, QStringLiteral("aktivieren"),
                                         "cmd_aktiviere_Pfandrueckgabe", rechts(3360));
    cmd_aktiviere_Pfandrueckgabe->setToolTip(
        QStringLiteral("Pfand Rückgabe Funktion für nächsten Artikel einschalten"));
    // Shares its place with the button "Artikelwahl", as "fertig" shares its place with "Suche"
    // further down. Hiding "Neu" and "fertig" below keeps the pairs from covering each other.
    cmd_neu_Verkaufsvorgang =
        knopf(main_screen, QStringLiteral("Neu"), "cmd_neu_Verkaufsvorgang", rechts(3960));
    cmd_Kasse_schnell_artikel_uebersicht =
        knopf(main_screen, QStringLiteral("Artikelwahl"), "cmd_Kasse_schnell_artikel_uebersicht",
              rechts(3960));
    cmd_beende_Zahlung =
        knopf(main_screen, QStringLiteral("&fertig"), "cmd_beende_Zahlung", rechts(4560));
    cmd_suche_Artikel =
        knopf(main_screen, QStringLiteral("Suche"), "cmd_suche_Artikel", rechts(4560));
    for (QPushButton *b : {cmd_neu_Verkaufsvorgang, cmd_beende_Zahlung, cmd_suche_Artikel,
                           cmd_kassenlade, cmd_journal_laden})
        b->hide();
    cmd_suche_Artikel->setEnabled(false);
    for (QPushButton *b : {cmd_SPEICHERN, cmd_bearbeiten_ABBRUCH})
        b->setEnabled(false);

    // Never shown: its first entry "Barverkauf" supplies the kind of sale when a new sale starts.
    Combo_Verkauf_Art = new forms::ComboBox(this);
    Combo_Verkauf_Art->setObjectName(QStringLiteral("Combo_Verkauf_Art"));
    Combo_Verkauf_Art->AddItem(QStringLiteral("Barverkauf"));
    Combo_Verkauf_Art->setGeometry(forms::twipsRect(120, 14280, 1800, 315));
    Combo_Verkauf_Art->hide();

    Picture_Tastatur = new QFrame(this);
    Picture_Tastatur->setObjectName(QStringLiteral("Picture_Tastatur"));
    Picture_Tastatur->setGeometry(forms::twipsRect(0, 7560, 14580, tastaturhoehe));
    // Left edges of the five columns; i % 5 picks the column and i < 5 the upper row. Button 7
    // lands at links[2] = 11640 in the lower row.
    const int links[] = {10200, 10920, 11640, 12360, 13080};
    for (int i = 0; i < 10; ++i) {
        auto *b = new QPushButton(QStringLiteral("Schnell\nWahl"), Picture_Tastatur);
        b->setGeometry(forms::twipsRect(links[i % 5], i < 5 ? 120 : 720, 755, 615));
        b->setToolTip(QStringLiteral("Schnellwahltaste ist noch frei"));
        // A tap on a quick key must not take the focus away from the box the cashier is in.
        b->setFocusPolicy(Qt::NoFocus);
        cmd_schnellwahltaste.add(i, b);
    }
    cmd_Kundenverwaltung = knopf(Picture_Tastatur, QStringLiteral("Kunden"), "cmd_Kundenverwaltung",
                                 forms::twipsRect(13920, 720, 615, 615));
    cmd_Kundenverwaltung->setFocusPolicy(Qt::NoFocus);
    Kreditverkauf_aufloesen =
        knopf(Picture_Tastatur, QStringLiteral("Kredit"), "Kreditverkauf_aufloesen",
              forms::twipsRect(13920, 120, 615, 615));
    Kreditverkauf_aufloesen->setToolTip(
        QStringLiteral("Kreditverkauf auflösen: Kreditnummer scannen, dann hier tippen"));
    Kreditverkauf_aufloesen->setFocusPolicy(Qt::NoFocus);
    Picture_Tastatur->hide();

    // Both timers are only prepared here. Form_Load starts the clock, and the start of a sale
    // starts the drawer check if there is a drawer.
    Timer_Uhrzeit = new QTimer(this);
    Timer_Uhrzeit->setInterval(1000);
    Timer_CHECK_Kassenlade = new QTimer(this);
    Timer_CHECK_Kassenlade->setInterval(2500);
}

// Builds the panel for one article, laid exactly over the grid. Each text box is registered in
// txtFields under its field index, the same index that verkauf.feld uses. Together with
// reiter_aufbauen() this has to cover every index below feldzahl, because the wiring loops run
// over all of them without asking.
void Kasse::detailpanel_aufbauen()
{
    auto *p = new QFrame(main_screen);
    Picture_Artikel_auswahl_individuell = p;
    p->setObjectName(QStringLiteral("Picture_Artikel_auswahl_individuell"));
    p->setFrameShape(QFrame::StyledPanel);
    p->setAutoFillBackground(true);
    p->setGeometry(MSHFlexGrid1->geometry());
    p->hide();

    // Creates a box and registers it in one step, so no box can be placed without its field index.
    const auto feld = [this](QWidget *eltern, int index, int left, int top, int width) {
        auto *e = new QLineEdit(eltern);
        e->setGeometry(forms::twipsRect(left, top, width, 315));
        txtFields.add(index, e);
        return e;
    };
    auto *titelzeile = beschriftung(p, QStringLiteral("Artikel Details"), 120, 60, 3000);
    QFont fett = titelzeile->font();
    fett.setBold(true);
    titelzeile->setFont(fett);
    Picture_exit =
        knopf(p, QStringLiteral("X"), "Picture_exit", forms::twipsRect(12120, 60, 360, 330));
    Picture_exit->setToolTip(QStringLiteral("schließen"));
    Picture_exit->setFocusPolicy(Qt::NoFocus);

    beschriftung(p, QStringLiteral("Artikelnummer:"), 120, 480, 1400);
    feld(p, f_Artikel_Nr, 1560, 450, 2400);
    beschriftung(p, QStringLiteral("EAN:"), 4200, 480, 560);
    feld(p, f_EAN, 4800, 450, 2400);
    beschriftung(p, QStringLiteral("SN:"), 7440, 480, 500);
    feld(p, f_SN, 7980, 450, 2400);
    beschriftung(p, QStringLiteral("Bezeichnung:"), 120, 900, 1400);
    feld(p, f_Bezeichnung, 1560, 870, 8820);
    cmd_suche_artikel_neu = knopf(p, QStringLiteral("Suche"), "cmd_suche_artikel_neu",
                                  forms::twipsRect(10500, 870, 1200, 315));
    beschriftung(p, QStringLiteral("Menge"), 120, 1320, 1400);
    feld(p, f_Menge, 1560, 1290, 1200);
    Label_VPE = beschriftung(p, QStringLiteral("VPE:"), 3000, 1320, 500, "Label_VPE");
    Combo_VPE = new forms::ComboBox(p);
    Combo_VPE->setObjectName(QStringLiteral("Combo_VPE"));
    Combo_VPE->setGeometry(forms::twipsRect(3540, 1290, 2000, 315));
    // The plain piece is the first unit; the list and its label appear when an article brings more
    // units.
    Combo_VPE->AddItem(stueck);
    Label_VPE->hide();
    Combo_VPE->hide();
    beschriftung(p, QStringLiteral("Einheit:"), 5800, 1320, 800);
    feld(p, f_Einheit, 6660, 1290, 1500);
    beschriftung(p, QStringLiteral("Einzelpreis:"), 120, 1740, 1400);
    beschriftung(p, QStringLiteral("netto"), 1560, 1740, 600);
    feld(p, f_VK, 2160, 1710, 1500)
        ->setToolTip(QStringLiteral(
            "Hier kann Artikelpreis eingegeben werden. Anschließend nochmal Mausklick auf den "
            "Preis um brutto Wert und die Gesamtsummen ebenfalls neu zu berechnen."));
    beschriftung(p, QStringLiteral("brutto"), 3840, 1740, 600);
    feld(p, f_VK_brutto, 4440, 1710, 1500)
        ->setToolTip(QStringLiteral(
            "Hier kann Artikelpreis eingegeben werden. Anschließend nochmal Mausklick auf den "
            "Preis um netto Wert und die Gesamtsummen ebenfalls neu zu berechnen."));
    beschriftung(p, QStringLiteral("MwSt. Satz:"), 6120, 1740, 1000);
    Combo_MwST_Satz = new forms::ComboBox(p);
    Combo_MwST_Satz->setObjectName(QStringLiteral("Combo_MwST_Satz"));
    Combo_MwST_Satz->setGeometry(forms::twipsRect(7140, 1710, 900, 315));
    feld(p, f_MwSt, 8100, 1710, 900);
    beschriftung(p, QStringLiteral("Gesamt:"), 120, 2160, 1400);
    feld(p, f_Gesamt_netto, 2160, 2130, 1500);
    feld(p, f_Gesamt, 4440, 2130, 1500);
    auto *summenbox = new QFrame(p);
    summenbox->setObjectName(QStringLiteral("Picture"));
    summenbox->setGeometry(forms::twipsRect(6120, 2100, 3900, 600));
    beschriftung(summenbox, QStringLiteral("netto:"), 60, 30, 700);
    lbl_netto = beschriftung(summenbox, QStringLiteral("Gesamt netto"), 780, 30, 1500, "lbl_netto");
    beschriftung(summenbox, QStringLiteral("brutto:"), 60, 300, 700);
    lbl_brutto =
        beschriftung(summenbox, QStringLiteral("Gesamt brutto"), 780, 300, 1500, "lbl_brutto");
    Combo_Preisgruppe_Wahl = new forms::ComboBox(p);
    Combo_Preisgruppe_Wahl->setObjectName(QStringLiteral("Combo_Preisgruppe_Wahl"));
    Combo_Preisgruppe_Wahl->setGeometry(forms::twipsRect(2160, 2475, 1500, 315));
    Combo_Preisgruppe_Wahl->hide();
    cmd_preis_neu = knopf(p, QStringLiteral("neu berechnen"), "cmd_preis_neu",
                          forms::twipsRect(4440, 2475, 1500, 315));
    cmd_preis_neu_kalkulieren = knopf(p, QStringLiteral("Kalkulation"), "cmd_preis_neu_kalkulieren",
                                      forms::twipsRect(4440, 3300, 1500, 375));
    beschriftung(p, QStringLiteral("Artikel Hinweise:"), 60, 2880, 1480);
    feld(p, f_Hinweis1, 1560, 2850, 4200);
    feld(p, f_Hinweis2, 5880, 2850, 4200);
    Label_Gesamtbestand =
        beschriftung(p, QStringLiteral("Gesamt Bestand:"), 120, 3360, 1400, "Label_Gesamtbestand");
    lbl_Bestand_Gesamt =
        beschriftung(p, QStringLiteral("0"), 1560, 3360, 1200, "lbl_Bestand_Gesamt");
    cmd_SPEICHERN_und_weiterer_Artikel_neu =
        knopf(p, QStringLiteral("übernehmen"), "cmd_SPEICHERN_und_weiterer_Artikel_neu",
              forms::twipsRect(9900, 3720, 2400, 495));
    // Released by verkaufsvorgang_aktivieren(), so nothing can be taken before a sale is open.
    cmd_SPEICHERN_und_weiterer_Artikel_neu->setEnabled(false);
    Bild1_Artikel = new QLabel(p);
    Bild1_Artikel->setObjectName(QStringLiteral("Bild1_Artikel"));
    Bild1_Artikel->setGeometry(forms::twipsRect(10500, 1290, 1980, 2300));
    Bild1_Artikel->setScaledContents(true);

    // Fields the cashier does not type into: purchase price, picture paths, article kind.
    feld(p, f_EK, 0, 0, 100)->hide();
    feld(p, f_Bild, 0, 0, 100)->hide();
    feld(p, f_Int_Art_Art, 0, 0, 100)->hide();
}

// Builds the four tabs under the grid. The customer and shipping boxes belong to the same
// txtFields array as the detail panel, so they are read and written by the same loops.
void Kasse::reiter_aufbauen()
{
    auto *t = new QTabWidget(main_screen);
    SSTab_Artikel_Einstellungen = t;
    t->setObjectName(QStringLiteral("SSTab_Artikel_Einstellungen"));
    t->setGeometry(forms::twipsRect(120, 5100, 7440, 2400));
    const auto feld = [this](QWidget *eltern, int index, int left, int top, int width) {
        auto *e = new QLineEdit(eltern);
        e->setGeometry(forms::twipsRect(left, top, width, 315));
        txtFields.add(index, e);
        return e;
    };

    // Created without a parent; addTab() below hands the page to the tab widget, which owns it
    // from then on. The other three pages work the same way.
    auto *kunde = new QWidget;
    beschriftung(kunde, QStringLiteral("Name:"), 120, 120, 700);
    feld(kunde, f_Kunde, 840, 90, 3600)
        ->setToolTip(QStringLiteral("[RETURN] Taste nach Eingabe vervollständigt Daten "
                                    "automatisch sofern Kunde schon vorhanden."));
    cmd_suche_Kunde = knopf(kunde, QStringLiteral("Suche"), "cmd_suche_Kunde",
                            forms::twipsRect(4560, 90, 1000, 315));
    cmd_suche_Kunde->setEnabled(false);
    feld(kunde, f_Kunde_ID, 5700, 90, 1000)->setReadOnly(true);
    lbl_name2 = beschriftung(kunde, QStringLiteral("-"), 840, 480, 3600, "lbl_name2");
    lbl_Strasse = beschriftung(kunde, QStringLiteral("-"), 840, 780, 3600, "lbl_Strasse");
    lbl_Ort = beschriftung(kunde, QStringLiteral("-"), 840, 1080, 3600, "lbl_Ort");
    Bild1_Kunde = new QLabel(kunde);
    Bild1_Kunde->setObjectName(QStringLiteral("Bild1_Kunde"));
    Bild1_Kunde->setGeometry(forms::twipsRect(5700, 480, 1400, 1200));
    Bild1_Kunde->setScaledContents(true);
    feld(kunde, f_Kunde_Bild, 0, 0, 100)->hide();
    t->addTab(kunde, QStringLiteral("Kunde"));

    auto *preis = new QWidget;
    LabelHauptLager_Auswahl =
        beschriftung(preis, QStringLiteral("Lagerort:"), 120, 120, 1000, "LabelHauptLager_Auswahl");
    Combo_HauptLager_Auswahl = new forms::ComboBox(preis);
    Combo_HauptLager_Auswahl->setObjectName(QStringLiteral("Combo_HauptLager_Auswahl"));
    Combo_HauptLager_Auswahl->setEditable(false);
    Combo_HauptLager_Auswahl->setGeometry(forms::twipsRect(1200, 90, 2400, 315));
    beschriftung(preis, QStringLiteral("Preisgruppe:"), 60, 540, 1100);
    Preisgruppe = new forms::ComboBox(preis);
    Preisgruppe->setObjectName(QStringLiteral("Preisgruppe"));
    Preisgruppe->setGeometry(forms::twipsRect(1200, 510, 1200, 315));
    for (const char *g : {"AUTO", "1", "2", "3", "4", "5"})
        Preisgruppe->AddItem(QString::fromLatin1(g));
    t->addTab(preis, QStringLiteral("Preis und Lager"));

    auto *rabatt = new QWidget;
    const auto option = [](QWidget *eltern, const QString &text, int left, int top, int width) {
        auto *o = new QRadioButton(text, eltern);
        o->setGeometry(forms::twipsRect(left, top, width, 285));
        return o;
    };
    Option_Rabatt_Auswahl.add(0,
                              option(rabatt, QStringLiteral("Rabatt pro Artikel"), 120, 90, 2000));
    Option_Rabatt_Auswahl.add(1, option(rabatt, QStringLiteral("kein Rabatt"), 120, 420, 2000));
    // Qt treats radio buttons with the same parent as one exclusive group. The frames keep the
    // kind of discount and its price basis apart from the choice on the page itself, so one button
    // of each pair can be on at once.
    Picture_rabatt_einstellungen = new QFrame(rabatt);
    Picture_rabatt_einstellungen->setObjectName(QStringLiteral("Picture_rabatt_einstellungen"));
    Picture_rabatt_einstellungen->setGeometry(forms::twipsRect(2280, 60, 2000, 700));
    Option_Rabatt_Art.add(
        0, option(Picture_rabatt_einstellungen, QStringLiteral("Prozentsatz"), 60, 30, 1800));
    Option_Rabatt_Art.add(
        1, option(Picture_rabatt_einstellungen, QStringLiteral("Festbetrag"), 60, 360, 1800));
    Picture_rabatt_auf_preis_basis = new QFrame(rabatt);
    Picture_rabatt_auf_preis_basis->setObjectName(QStringLiteral("Picture_rabatt_auf_preis_basis"));
    Picture_rabatt_auf_preis_basis->setGeometry(forms::twipsRect(4380, 60, 2400, 700));
    Option_Rabatt_Preis_basis.add(
        0,
        option(Picture_rabatt_auf_preis_basis, QStringLiteral("auf Brutto Preis"), 60, 30, 2200));
    Option_Rabatt_Preis_basis.add(
        1,
        option(Picture_rabatt_auf_preis_basis, QStringLiteral("auf Netto Preis"), 60, 360, 2200));
    txt_Rabatt = new QLineEdit(QStringLiteral("0"), rabatt);
    txt_Rabatt->setObjectName(QStringLiteral("txt_Rabatt"));
    txt_Rabatt->setGeometry(forms::twipsRect(2280, 900, 1000, 315));
    lbl_Rabatt_Art_Anzeige =
        beschriftung(rabatt, QStringLiteral("%"), 3340, 930, 300, "lbl_Rabatt_Art_Anzeige");
    Command1 = knopf(rabatt, QStringLiteral("speichern"), "Command1",
                     forms::twipsRect(3800, 900, 1200, 315));
    Command1->setToolTip(QStringLiteral("Rabatt Voreinstellung dauerhaft speichern"));
    label_Bonuspunkte_Ueberschrift = beschriftung(rabatt, QStringLiteral("Bonuspunkte:"), 120, 1400,
                                                  1200, "label_Bonuspunkte_Ueberschrift");
    txt_bonuspunkte =
        beschriftung(rabatt, QStringLiteral("0"), 1380, 1400, 1500, "txt_bonuspunkte");
    t->addTab(rabatt, QStringLiteral("Rabatt"));

    auto *versand = new QWidget;
    beschriftung(versand, QStringLiteral("Versand"), 120, 120, 1000);
    beschriftung(versand, QStringLiteral("Versandkosten/Lieferkosten für diesen Artikel"), 120, 420,
                 4500);
    feld(versand, f_Versandkosten, 4700, 390, 1200);
    t->addTab(versand, QStringLiteral("Versand"));
}

// Connects the controls to the handlers. Where a control is also written by the till itself, the
// handler tests felder_sperre_ first, otherwise showing a value would count as entering it.
void Kasse::verdrahten()
{
    for (int i = 0; i < feldzahl; ++i) {
        QLineEdit *e = txtFields(i);
        forms::onChange(e, this, [this, i] {
            akt_textfeld_index = i;
            if (!felder_sperre_)
                feld_in_verkauf(i);
        });
        // What the cashier types is read as typed; what the till writes is its own.
        connect(e, &QLineEdit::textEdited, this, [this, i](const QString &text) {
            if (!felder_sperre_)
                verkauf.eintippen(i, text);
        });
        // The filter supplies what the change signals do not: leaving a box, clicking into it, and
        // single keys before the box takes them.
        e->installEventFilter(this);
    }
    Text1->installEventFilter(this);
    forms::onClick(cmd_SPEICHERN_und_weiterer_Artikel_neu, this,
                   [this] { cmd_SPEICHERN_und_weiterer_Artikel_neu_Click(); });
    cmd_SPEICHERN_und_weiterer_Artikel_neu->installEventFilter(this);
    forms::onClick(cmd_SPEICHERN, this, [this] { cmd_SPEICHERN_Click(); });
    forms::onClick(cmd_bearbeiten_ABBRUCH, this, [this] { cmd_bearbeiten_ABBRUCH_Click(); });
    forms::onClick(cmd_neu_Verkaufsvorgang, this, [this] { cmd_neu_Verkaufsvorgang_Click(); });
    forms::onClick(cmd_suche_artikel_neu, this, [this] { cmd_suche_artikel_neu_Click(); });
    // The text of the grid cell is treated like a scanned code. cmd_suche_artikel_neu_Click()
    // looks it up when no search column is remembered, and opens the search window otherwise.
    forms::onClick(cmd_artikel_suche_im_flexgrid, this, [this] {
        SCAN_EINGABE = Text1->text().trimmed();
        cmd_suche_artikel_neu_Click();
    });
    forms::onClick(cmd_suche_Artikel, this, [this] { cmd_suche_Artikel_Click(); });
    forms::onClick(cmd_suche_Kunde, this, [this] { cmd_suche_Kunde_Click(); });
    forms::onClick(Picture_exit, this, [this] { artikel_details_schliessen(); });
    forms::onClick(cmd_aktiviere_Pfandrueckgabe, this,
                   [this] { cmd_aktiviere_Pfandrueckgabe_Click(); });
    // The devices are asked for at the moment of the click, so a device set after the window was
    // built is used too.
    forms::onClick(cmd_kassenlade, this, [] { geraete().kassenlade_oeffnen(); });
    forms::onClick(cmd_Kasse_schnell_artikel_uebersicht, this,
                   [this] { Kasse_schnell_artikel_uebersicht::fuer_kasse_zeigen(*this); });
    forms::onClick(cmd_journal_laden, this, [] {
        if (umgebung().journal)
            umgebung().journal();
    });
    forms::onClick(Command1, this, [this] { Command1_Click(); });
    forms::onClick(Combo_VPE, this, [this] {
        if (!felder_sperre_)
            Combo_VPE_Click();
    });
    forms::onClick(Combo_MwST_Satz, this, [this] {
        if (felder_sperre_)
            return;
        // Writing the rate into its box passes it on to the sale through the change handler. The
        // click on the gross price then recalculates the line with the new rate, starting from the
        // gross price.
        txtFields(f_MwSt)->setText(Combo_MwST_Satz->currentText().trimmed());
        txtFields_Click(f_VK_brutto);
    });
    // Also runs when the till selects a store itself, so verkauf.Lager and the box stay equal.
    forms::onChange(Combo_HauptLager_Auswahl, this,
                    [this] { verkauf.Lager = Combo_HauptLager_Auswahl->currentText(); });
    // Switching between two radio buttons sends the signal twice, once for the one going off.
    // Acting on the one going on runs the handler once.
    Option_Rabatt_Auswahl.on(&QRadioButton::toggled, this, [this](int index, bool an) {
        if (an)
            Option_Rabatt_Auswahl_Click(index);
    });
    Option_Rabatt_Art.on(&QRadioButton::toggled, this, [this](int index, bool an) {
        if (an)
            Option_Rabatt_Art_Click(index);
    });
    connect(MSHFlexGrid1, &forms::FlexGrid::Click, this, [this] {
        forms::guarded(fenstername, [this] {
            // Forgets the column of an earlier field click, so the next search from the grid
            // treats its text as a code.
            Suchstr_Art_Spalte.clear();
            zelleditor_platzieren();
        });
    });
    connect(Timer_Uhrzeit, &QTimer::timeout, this, &Kasse::uhr_zeigen);
    connect(Timer_CHECK_Kassenlade, &QTimer::timeout, this,
            [this] { forms::guarded(fenstername, [this] { Timer_CHECK_Kassenlade_Timer(); }); });
}

// --- Load, resize, unload ------------------------------------------------------------------

void Kasse::Form_Load()
{
    // The order of loading matters: settings and grid come first, then the database tables, then
    // the discount, then the VAT rates, then the new sale that starts from all of these. The
    // stores follow, and the cursor goes to the article entry last.
    const Umgebung &u = umgebung();
    if (u.taskmanager)
        u.taskmanager(fenstername);
    // Restores the stored window position; the height is set again further down, because it
    // depends on the keyboard setting.
    Public::fenster_position_laden(*this);
    const std::pair<QWidget *, int> rund[] = {{txtFields(f_Kunde), 8},
                                              {txtFields(f_Bezeichnung), 8},
                                              {txtFields(f_Versandkosten), 5},
                                              {txt_Rabatt, 10},
                                              {txt_bonuspunkte, 5},
                                              {txtFields(f_Hinweis1), 5},
                                              {txtFields(f_Hinweis2), 5},
                                              {SSTab_Artikel_Einstellungen, 12},
                                              {cmd_SPEICHERN_und_weiterer_Artikel_neu, 10}};
    for (const auto &[steuerelement, radius] : rund)
        Public::runde_ecken(steuerelement, radius);
    setWindowTitle(titel);
    Picture_Artikel_auswahl_individuell->setGeometry(MSHFlexGrid1->geometry());
    SSTab_Artikel_Einstellungen->setCurrentIndex(0);
    Public::mwst_saetze_laden();
    // In front of the other windows once, without staying on top of them.
    container()->raise();
    activateWindow();

    bildschirm_tastatur = ini_zahl(sektion, QStringLiteral("Bildschirm_Tastatur_Kasse")) == 1;
    Picture_Tastatur->setVisible(bildschirm_tastatur);
    // The keyboard strip is added below the normal height, so the sale area keeps its size. The
    // resize also leads to resizeEvent(), which places both blocks.
    const int hoehe = zeilenhoehe_fenster + (bildschirm_tastatur ? tastaturhoehe : 0);
    resize(width(), forms::twips(hoehe));
    cmd_aktiviere_Pfandrueckgabe->setVisible(
        ini_zahl(sektion, QStringLiteral("Check_Pfand_Beruecksichtigen_Kasse")) == 1);
    Auto_Uebernahme_Artikel_Kasse =
        static_cast<int>(ini_zahl(sektion, QStringLiteral("Auto_Uebernahme_Artikel_Kasse")));
    cmd_journal_laden->setVisible(ini_zahl(sektion, QStringLiteral("txt_directPrinterCOMport"))
                                  >= 1);
    const bool lager = ini_zahl(sektion, QStringLiteral("Bestandspflege_Kasse")) == 1;
    // Label and list are shown together; without stock keeping the store is simply not offered.
    LabelHauptLager_Auswahl->setVisible(lager);
    Combo_HauptLager_Auswahl->setVisible(lager);
    const QString waehrung =
        Public::Waehrung_Kurzname.isEmpty() ? QStringLiteral("€") : Public::Waehrung_Kurzname;
    for (int i = 0; i < 4; ++i)
        Waehrung_Kurzname(i)->setText(waehrung);
    schnellwahl_einrichten();
    einstellungen_lesen();
    // Leaves flexgrid_sperre set. The new sale started further down releases it when the grid is
    // complete.
    verkaufsliste_einrichten();
    // The sale tables, as every opening of the till makes sure of.
    pruef_DB_Verkauf::verkauf_tabellen_pruefen();
    pruef_DB_Rechnung::rechnung_tabelle_pruefen();
    pruef_DB_Datenbank_Einstellungen::einstellungs_tabellen_pruefen();
    pruef_DB_Lieferschein::lieferschein_tabelle_pruefen();

    // Discount presets; the option handlers show and hide the discount controls.
    const int auswahl =
        static_cast<int>(ini_zahl(sektion, QStringLiteral("Option_Rabatt_Auswahl")));
    // Switching an option on runs Option_Rabatt_Auswahl_Click() through its signal. An empty
    // setting reads as 0 and so means a discount per article; a number other than 0 or 1 selects
    // nothing.
    if (auswahl == 0 || auswahl == 1)
        Option_Rabatt_Auswahl(auswahl)->setChecked(true);
    if (auswahl == 1) {
        // Called directly as well, because an option that is already on sends no signal, and the
        // discount controls would then stay visible.
        Option_Rabatt_Auswahl_Click(1);
    } else {
        Picture_rabatt_auf_preis_basis->setVisible(Option_Rabatt_Art(0)->isChecked());
        const int art = static_cast<int>(ini_zahl(sektion, QStringLiteral("Option_Rabatt_Art")));
        if (art == 0 || art == 1)
            Option_Rabatt_Art(art)->setChecked(true);
        // Older settings hold the discount with "." ("12.5"); the box shows it German.
        QString rabatt = Public::config_ini_lesen(sektion, QStringLiteral("txt_Rabatt"));
        // A text that can be read as German input is left alone. "12.5" is turned into "12,5000",
        // and the pattern cuts the trailing zeros to "12,5"; from "12,0000" it also takes the
        // comma and leaves "12".
        if (const auto alt = text::Currency::fromText(rabatt);
            alt && !text::Currency::fromGermanInput(rabatt))
            rabatt =
                alt->toGermanText(4, false).remove(QRegularExpression(QStringLiteral(",?0+$")));
        // Has to come after the options are set, because their handler clears this box.
        txt_Rabatt->setText(rabatt);
        // A discount per article without a value makes no sense, so the choice falls back to no
        // discount, which hides the controls again.
        if (txt_Rabatt->text().isEmpty())
            Option_Rabatt_Auswahl(1)->setChecked(true);
    }

    // The sale knows nothing of the device and reports through this function. Without an active
    // display it stays unset.
    if (geraete().kundendisplay_aktiv())
        verkauf.kundendisplay = [](const Anzeige &a) {
            geraete().kundendisplay_ausgabe(a);
        };
    // The rates first: the new sale's line starts at the shop's standard rate.
    mwst_auswahl_fuellen();
    cmd_neu_Verkaufsvorgang_Click();
    // The stores that exist, in the panel and in the grid's store editor; read once.
    const QStringList lagernamen = Public::lager_namen();
    Public::lager_liste_laden(*Combo_HauptLager_Auswahl, lagernamen, false);
    Public::lager_liste_laden(*Combo_HauptLager_Auswahl_im_Flexgrid, lagernamen, false);
    // Runs after the new sale, and a change of the selection here reaches verkauf.Lager through
    // the change handler.
    Public::lager_waehlen(*Combo_HauptLager_Auswahl, {});
    const bool bonus =
        ini_zahl(programmeinstellungen, QStringLiteral("_Bonuspunkt_pro_Umsatz")) == 1;
    txt_bonuspunkte->setVisible(bonus);
    label_Bonuspunkte_Ueberschrift->setVisible(bonus);
    // Tested at each tick of the drawer timer, which stops itself when this is off.
    KassenladeStatus_pruefen = ini_zahl(sektion, QStringLiteral("check_KassenladeStatus")) == 1;
    Timer_Uhrzeit->start();
    Springe_zu_neu_artikel_Eingabe();
}

void Kasse::einstellungen_lesen()
{
    // Copies the settings into the sale, which then calculates without reading the configuration.
    // The reference is to the sale's own member, so each assignment takes effect at once.
    Einstellungen &e = verkauf.einstellungen;
    e.mwst_auf_gesamtpreis = Public::MwSt_Summe_Gesamtpreis_Kasse != 0;
    e.pfand_beruecksichtigen =
        ini_zahl(sektion, QStringLiteral("Check_Pfand_Beruecksichtigen_Kasse")) == 1;
    e.bonuspunkte = ini_zahl(programmeinstellungen, QStringLiteral("_Bonuspunkt_pro_Umsatz")) == 1;
    e.umsatz_pro_bonuspunkt =
        ini_zahl(programmeinstellungen, QStringLiteral("Combo_Bonuspunkt_pro_Umsatz"));
}

void Kasse::schnellwahl_einrichten()
{
    for (int i = 0; i < 10; ++i) {
        // The binding is kept as data; the tool tip only shows it.
        const Schnellwahl s = schnellwahl_lesen(i);
        // The click handling elsewhere works from this array, so array and button must use the
        // same index.
        schnellwahl[static_cast<size_t>(i)] = s;
        QPushButton *b = cmd_schnellwahltaste(i);
        QColor farbe(192, 192, 192);
        b->setToolTip(s.tooltip());
        // A free key keeps its grey colour and the caption it was built with; an assigned one
        // shows its name and a colour for customer or article.
        if (!s.frei()) {
            b->setText(s.name);
            if (s.art == QLatin1String("Kunde"))
                farbe = QColor(255, 224, 192);
            else if (s.art == QLatin1String("Artikel"))
                farbe = QColor(216, 206, 253);
        }
        QPalette pal = b->palette();
        pal.setColor(QPalette::Button, farbe);
        b->setPalette(pal);
    }
}

void Kasse::mwst_auswahl_fuellen()
{
    // The company's rates, the same at every workstation.
    QStringList eintraege = Public::mwst_saetze(Public::mwst_einstellung_lesen());
    // The zero rate is offered last and only next to real rates. Without any rate the list stays
    // empty.
    if (!eintraege.isEmpty())
        eintraege << QStringLiteral("0");
    // Filling the list and selecting its first entry would otherwise run the click handler, which
    // overwrites the line's rate and recalculates it.
    felder_sperre_ = true;
    Combo_MwST_Satz->Clear();
    for (const QString &e : eintraege)
        Combo_MwST_Satz->AddItem(e);
    if (!eintraege.isEmpty())
        Combo_MwST_Satz->setListIndex(0);
    felder_sperre_ = false;
    // Trimmed, because list entries can carry a leading space such as " 7", while the sale works
    // with the bare number.
    verkauf.erster_mwst_satz = eintraege.isEmpty() ? QString() : eintraege.first().trimmed();
}

void Kasse::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    // The editor lies at the old place of its cell, so it goes away first and is placed again at
    // the end.
    Text1->hide();
    // Centres the block; in a window that is too narrow the edge stays at 0, so the left side
    // remains reachable.
    const int links = std::max(0, (width() - main_screen->width()) / 2);
    // isHidden: the panel counts before the window is shown, too.
    const int tastatur = !Picture_Tastatur->isHidden() ? Picture_Tastatur->height() : 0;
    // Centres the sale area and keyboard together, a little above the middle. In pixels, a window
    // of 800, a sale area of 504, no keyboard and an offset of 13 give 400 - 252 - 0 - 13 = 135.
    const int oben =
        std::max(0, height() / 2 - main_screen->height() / 2 - tastatur / 2 - forms::twips(200));
    main_screen->move(links, oben);
    Picture_Tastatur->setGeometry(links, oben + main_screen->height(), main_screen->width(),
                                  Picture_Tastatur->height());
    // Before loading is done the grid is not ready for the editor, and while the detail panel is
    // open the editor has to stay hidden beneath it.
    if (isLoaded() && !details_offen_)
        zelleditor_platzieren();
}

void Kasse::uhr_zeigen()
{
    lbl_Uhrzeit->setText(uhr::zeit().toString(QStringLiteral("hh:mm:ss")));
}

void Kasse::whileWaiting()
{
    // Moves the clock on during a wait, but not before Form_Load has started the timer or after
    // Form_Unload has stopped it.
    if (Timer_Uhrzeit->isActive())
        uhr_zeigen();
}

void Kasse::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    // The timers stop first, so no tick asks the drawer or writes the clock while the window is
    // being taken down.
    Timer_CHECK_Kassenlade->stop();
    Timer_Uhrzeit->stop();
    // A display that fails to switch off must not keep the window open: the position is still
    // saved and the task entry still removed.
    try {
        geraete().kundendisplay_aus();
    } catch (const std::exception &) { }
    Public::fenster_position_speichern(*this);
    if (umgebung().task_kill)
        umgebung().task_kill(fenstername);
}

// --- Sale cycle --------------------------------------------------------------------------------

void Kasse::verkaufsliste_einrichten()
{
    // Sets the lock and leaves it set on return. The caller has to release it, as
    // cmd_neu_Verkaufsvorgang_Click() does at its end.
    flexgrid_sperre = true;
    forms::FlexGrid *g = MSHFlexGrid1;
    g->setRedraw(false);
    g->setRows(40);
    g->setCols(17);
    // Row 0 holds the headings, so colouring each even row makes every second sale line striped.
    for (int r = 2; r < 40; r += 2) {
        for (int c = 0; c < 17; ++c) {
            g->setRow(r);
            g->setCol(c);
            g->setCellBackColor(streifen);
        }
    }
    const char *koepfe[] = {"",       "Artikel", "EAN",    "Artikel Nr.", "Menge",   "VPE", "netto",
                            "brutto", "Gesamt",  "MwSt %", "Verkaufsart", "Versand", "",    "Lager",
                            "",       ""};
    for (int c = 0; c < 16; ++c)
        g->setTextMatrix(0, c, QString::fromUtf8(koepfe[c]));
    // Width 0 hides a column but keeps its content. EAN, article number, kind of sale and shipping
    // are carried in the grid this way without being shown.
    const int breiten[] = {0, 4200, 0, 0, 900, 1000, 1300, 1300, 1300, 1200, 0, 0, 0, 1100, 0, 0};
    for (int c = 0; c < 16; ++c)
        g->setColWidth(c, breiten[c]);
    g->setRedraw(true);
}

void Kasse::letzte_nummern_zeigen()
{
    // Other workstations book too: the shop's last numbers, not only this till's. A failed read
    // keeps what the head shows.
    if (const auto n = kasse::letzte_nummern(Hauptfenster::AKT_MANDANT_ID)) {
        lbl_Rechnungsnummer->setText(QString::number(n->rechnung));
        lbl_Lieferscheinnummer->setText(QString::number(n->lieferschein));
    }
}

void Kasse::cmd_neu_Verkaufsvorgang_Click()
{
    // Starts an empty sale: sale data and key first, then the head, then the grid, the devices and
    // the default customer, and at last the display. It also serves as the second half of a
    // cancel. The grid lock is held to the end, so no half-built state takes an entry.
    flexgrid_sperre = true;
    verkauf.neu();
    verkauf_gebucht_ = false;
    // A fresh key for each sale. cmd_SPEICHERN_Click() asks it whether an earlier booking of this
    // sale is still unanswered, so it must not carry over from the last sale.
    verkaufsschluessel_.neu();
    verkauf.Verkaufsart = Combo_Verkauf_Art->List(0);
    const QDateTime jetzt = uhr::jetzt();
    lbl_Verkaufsdatum->setText(jetzt.date().toString(QStringLiteral("dd.MM.yyyy")));
    lbl_Uhrzeit->setText(jetzt.time().toString(QStringLiteral("hh:mm:ss")));
    letzte_nummern_zeigen();
    lbl_name2->clear();
    lbl_Strasse->clear();
    lbl_Ort->clear();
    Schnellkunde = false;
    // The price group chosen for the last customer must not apply to the next one.
    Preisgruppe->setCurrentText(QStringLiteral("AUTO"));
    verkaufsvorgang_aktivieren();

    MSHFlexGrid1->Clear();
    MSHFlexGrid1->setCols(22);
    MSHFlexGrid1->setRows(11);
    verkaufsliste_einrichten();
    // verkaufsliste_einrichten() has set the grid to 17 columns, so the 22 are set again. The
    // columns from 16 on get width 0 and stay out of sight.
    MSHFlexGrid1->setCols(22);
    for (int c = 16; c < 22; ++c)
        MSHFlexGrid1->setColWidth(c, 0);
    MSHFlexGrid1->setTopRow(1);
    // The grid is empty now; with the counter at 0, raster_aus_verkauf() writes from the first
    // line on.
    angezeigt_ = 0;
    Bild1_Artikel->clear();
    Bild1_Kunde->clear();
    Combo_Preisgruppe_Wahl->hide();

    Geraete &g = geraete();
    if (g.kassenlade_vorhanden()) {
        cmd_kassenlade->show();
        // Started anew with each sale, since the timer handler may have stopped it.
        Timer_CHECK_Kassenlade->start();
        g.kassenlade_status_abfragen();
    } else {
        cmd_kassenlade->hide();
        Timer_CHECK_Kassenlade->stop();
    }
    if (g.kundendisplay_aktiv())
        g.kundendisplay_init();
    // Comes after verkauf.neu() and before anzeigen(), so the number set here belongs to the new
    // sale and reaches its box.
    schnellkunde_setzen();
    // verkaufsvorgang_aktivieren() has just made all boxes but the customer number writable. The
    // totals are results, so they are locked again here; moved up, this would be undone.
    txtFields(f_Gesamt_netto)->setReadOnly(true);
    txtFields(f_Gesamt)->setReadOnly(true);
    anzeigen();
    Springe_zu_neu_artikel_Eingabe();
    flexgrid_sperre = false;
}

void Kasse::schnellkunde_setzen()
{
    const qint64 id = schnellkunde_id();
    // A positive ID goes into the sale. Anything else leaves the customer empty, and exactly 0
    // also brings the warning.
    verkauf.feld[f_Kunde_ID] = id > 0 ? QString::number(id) : QString();
    if (id == 0)
        forms::MsgBox(schnellkunde_warnung, forms::vbExclamation, QString());
    Schnellkunde = true;
}

void Kasse::verkaufsvorgang_aktivieren()
{
    // The mirror image of the cancel: "Neu" is closed while a sale is open, and cancel, TOTAL and
    // taking a line are open.
    cmd_neu_Verkaufsvorgang->setEnabled(false);
    cmd_bearbeiten_ABBRUCH->setEnabled(true);
    cmd_SPEICHERN->setEnabled(true);
    cmd_SPEICHERN_und_weiterer_Artikel_neu->setEnabled(true);
    textfelder_sperre_aufheben();
    schaltflaechen_sperre_aufheben();
}

void Kasse::textfelder_sperre_setzen()
{
    for (int i = 0; i < feldzahl; ++i)
        txtFields(i)->setReadOnly(true);
}

void Kasse::textfelder_sperre_aufheben()
{
    // The customer number is the exception: it is set by choosing a customer, never by typing.
    for (int i = 0; i < feldzahl; ++i)
        txtFields(i)->setReadOnly(i == f_Kunde_ID);
}

void Kasse::schaltflaechen_sperre_setzen()
{
    for (QPushButton *b : {cmd_suche_Kunde, cmd_suche_Artikel, cmd_suche_artikel_neu})
        b->setEnabled(false);
}

void Kasse::schaltflaechen_sperre_aufheben()
{
    for (QPushButton *b : {cmd_suche_Kunde, cmd_suche_Artikel, cmd_suche_artikel_neu})
        b->setEnabled(true);
}

void Kasse::cmd_bearbeiten_ABBRUCH_Click()
{
    // Locks the window, throws the entries away and starts the next sale at once. The locks set in
    // between are lifted again by cmd_neu_Verkaufsvorgang_Click(); they count if that call ends
    // early with an error, because "Neu" is then the enabled way on.
    flexgrid_sperre = true;
    for (QString &f : verkauf.feld)
        f.clear();
    verkauf.ARTIKEL_ID.clear();
    textfelder_sperre_setzen();
    schaltflaechen_sperre_setzen();
    cmd_bearbeiten_ABBRUCH->setEnabled(false);
    cmd_SPEICHERN->setEnabled(false);
    cmd_SPEICHERN_und_weiterer_Artikel_neu->setEnabled(false);
    cmd_neu_Verkaufsvorgang->setEnabled(true);
    MSHFlexGrid1->Clear();
    // A code left over from the cancelled sale would otherwise be looked up in the next one.
    SCAN_EINGABE.clear();
    details_zeigen(false);
    cmd_neu_Verkaufsvorgang_Click();
    flexgrid_sperre = false;
}

void Kasse::cmd_SPEICHERN_Click()
{
    // A line still waiting in the detail fields joins the sale first.
    if (details_offen_ && verkauf.hat_position())
        cmd_SPEICHERN_und_weiterer_Artikel_neu_Click();
    // A stored sale is never booked again: it waits for its payment window or the next sale.
    if (details_offen_ || total_laeuft_ || verkauf_gebucht_ || verkauf.zeilen().isEmpty())
        return;
    // After a lost answer a changed sale is cleared up before its payment is taken.
    if (verkaufsschluessel_.offen() && !schluessel_klaeren(buchung_aus_verkauf(), false))
        return;
    // What follows assumes a sale with at least one line, no open detail panel, no payment in
    // progress and no booking already stored.
    const Umgebung &u = umgebung();
    if (u.total) {
        // Pressed again while the payment books, TOTAL would book the sale twice.
        total_laeuft_ = true;
        cmd_SPEICHERN->setEnabled(false);
        // With the lock on, eingabezeile_bestaetigen() ignores Enter, so no line joins the sale
        // while its payment window is open.
        flexgrid_sperre = true;
        SCAN_EINGABE.clear();
        Text1->clear();
        try {
            u.total(*this);
        } catch (...) {
            // The state is restored on an error too, then the error is passed on. Otherwise
            // total_laeuft_ would stay set and TOTAL would do nothing from then on.
            total_laeuft_ = false;
            flexgrid_sperre = false;
            cmd_SPEICHERN->setEnabled(!verkauf_gebucht_);
            throw;
        }
        total_laeuft_ = false;
        flexgrid_sperre = false;
        // Either the next sale or the kept, unbooked one is open now; a booked sale whose payment
        // window closed early stays locked until "Neu".
        cmd_SPEICHERN->setEnabled(!verkauf_gebucht_);
        return;
    }
    // The payment and booking are not connected yet: the sale stays open, nothing is lost.
    forms::MsgBox(total_hinweis, forms::vbInformation, fenstername);
    Springe_zu_neu_artikel_Eingabe();
}

// --- Keys --------------------------------------------------------------------------------------

void Kasse::Form_KeyDown(int &KeyCode, int Shift)
{
    if (!ist_till_taste(KeyCode, Shift))
        return;
    // Ctrl+A in a text box with text selects that text, as everywhere; in an empty box it
    // still opens the article search.
    if (KeyCode == 'A') {
        // Applies to boxes inside this window; text in a box of another window does not hold the
        // key back.
        auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        if (box && !box->text().isEmpty() && isAncestorOf(box))
            return;
    }
    const int code = KeyCode;
    // A code of 0 marks the key as used, so the focused box does not get it as well. The copy is
    // taken before, and the key is cleared first because its action may open a window.
    KeyCode = 0;
    tasten_verarbeiten(code, Shift);
}

bool Kasse::tasten_verarbeiten(int keyCode, int shift)
{
    // Returns true when the key belongs to the till, even if its action is not possible just now.
    // F12 with TOTAL disabled is used up and does nothing.
    switch (keyCode) {
    case forms::vbKeyF1:
        cmd_SPEICHERN_und_weiterer_Artikel_neu_Click();
        return true;
    case forms::vbKeyF2:
        Springe_zu_neu_artikel_Eingabe();
        return true;
    case forms::vbKeyF12:
        if (cmd_SPEICHERN->isEnabled())
            cmd_SPEICHERN_Click();
        return true;
    case forms::vbKeyEscape:
        // Escape works in two steps: an open detail panel is closed first, and the question about
        // cancelling the whole sale comes when no panel is open.
        if (details_offen_) {
            artikel_details_schliessen();
        } else if (forms::MsgBox(abbruch_frage, forms::vbYesNo, QString()) == forms::vbYes) {
            cmd_bearbeiten_ABBRUCH_Click();
        }
        return true;
    case forms::vbKeyF3:
        cmd_suche_Kunde_Click();
        return true;
    case forms::vbKeyF10:
        kasse::kredit_suche_zeigen(QString());
        return true;
    default:
        break;
    }
    if (shift == forms::vbCtrlMask && keyCode == 'A') {
        cmd_suche_Artikel_Click();
        return true;
    }
    if (shift == forms::vbCtrlMask && keyCode == 'K') {
        cmd_suche_Kunde_Click();
        return true;
    }
    return false;
}

bool Kasse::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // The order in this filter matters. Scan detection comes first, because it must see each key
    // before a box or another handler uses it; then the helper filters; then the field events by
    // kind. True means the event is used up, false lets the control have it as well.
    if (ereignis->type() == QEvent::KeyPress) {
        // A code a keyboard-wedge scanner types into a box of the open panel, or into a cell of
        // a line already taken, is a scan, never a name or a quantity.
        auto *feld = qobject_cast<QLineEdit *>(objekt);
        const bool panelfeld = details_offen_ && feld && feld != Text1
            && Picture_Artikel_auswahl_individuell->isAncestorOf(feld);
        // The article cell of the next free line is left out, because text confirmed there is
        // looked up as an article anyway. The other cells would take a code as their new value.
        const bool zelle = feld == Text1
            && (MSHFlexGrid1->Row() != verkauf.artikelposition()
                || MSHFlexGrid1->Col() != sp_Artikel);
        if ((panelfeld || zelle)
            && getippten_scan_erkennen(feld, *static_cast<QKeyEvent *>(ereignis)))
            return true;
    }
    if (bedienung_filter(objekt, ereignis) || detailwerkzeuge_filter(objekt, ereignis))
        return true;
    if (ereignis->type() == QEvent::FocusOut) {
        // These three fields have something to do on leaving: the quantity is checked and the
        // pictures are loaded. The event itself goes on to the box.
        for (int i : {f_Menge, f_Bild, f_Kunde_Bild}) {
            if (objekt == txtFields(i))
                forms::guarded(fenstername, [this, i] { txtFields_LostFocus(i); });
        }
        return false;
    }
    if (ereignis->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < feldzahl; ++i) {
            if (objekt == txtFields(i))
                forms::guarded(fenstername, [this, i] { txtFields_Click(i); });
        }
        return false;
    }
    if (ereignis->type() == QEvent::KeyRelease) {
        const auto *taste = static_cast<QKeyEvent *>(ereignis);
        // Recalculates with each key released in the quantity box, so the totals follow the
        // typing. A key held down counts once, at its real release.
        if (objekt == txtFields(f_Menge) && !taste->isAutoRepeat())
            forms::guarded(fenstername, [this] { txtFields_Click(f_VK_brutto); });
        // Emptying the customer name returns the sale to the default customer. Enter is left out
        // because its key press already runs kunde_suchen_enter(), whose result would be
        // overwritten here.
        if (objekt == txtFields(f_Kunde) && txtFields(f_Kunde)->text().isEmpty()
            && taste->key() != Qt::Key_Return && taste->key() != Qt::Key_Enter)
            forms::guarded(fenstername, [this] {
                kunde_uebernehmen(QString::number(schnellkunde_id()), {}, {}, {}, {}, {});
            });
        return false;
    }
    if (ereignis->type() != QEvent::KeyPress)
        return false;
    const auto *taste = static_cast<QKeyEvent *>(ereignis);
    const bool enter = taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter;
    if (objekt == Text1) {
        if (enter) {
            forms::guarded(fenstername, [this] { eingabezeile_bestaetigen(); });
            return true;
        }
        return false;
    }
    if (objekt == cmd_SPEICHERN_und_weiterer_Artikel_neu) {
        if (enter || taste->key() == Qt::Key_Space) {
            // Space and Enter are handled here and used up, so the button does not react a second
            // time by itself.
            forms::guarded(fenstername, [this] { cmd_SPEICHERN_und_weiterer_Artikel_neu_Click(); });
            return true;
        }
        return false;
    }
    for (int i = 0; i < feldzahl; ++i) {
        if (objekt != txtFields(i))
            continue;
        // Enter becomes 13, other keys their character code. A key without a character, such as an
        // arrow, gives 0 and goes on to the box.
        int zeichen = enter ? 13 : forms::vbKeyAscii(*taste);
        if (zeichen == 0)
            return false;
        bool geschluckt = false;
        forms::guarded(fenstername, [&] {
            txtFields_KeyPress(i, zeichen);
            // txtFields_KeyPress() sets the code to 0 to swallow a key. If it fails with an error,
            // the flag stays false and the box gets the key.
            geschluckt = zeichen == 0;
        });
        return geschluckt;
    }
    return false;
}

void Kasse::txtFields_KeyPress(int index, int &taste)
{
    // In the number fields a key has to pass this filter first: digits, one decimal comma, a
    // leading minus, Backspace and Enter. Setting the code to 0 drops the key.
    if (index == f_Menge || index == f_VK || index == f_MwSt || index == f_VK_brutto
        || index == f_Gesamt_netto || index == f_Gesamt) {
        QLineEdit *e = txtFields(index);
        if (taste == ',' || taste == '.') {
            // One decimal sign, a comma as the boxes show money, whichever key sent it.
            const auto trenner = [](const QString &t) {
                return t.contains(QLatin1Char(',')) || t.contains(QLatin1Char('.'));
            };
            // In "12,5" a second comma is dropped, unless the selection contains the present one,
            // because then the new comma replaces it.
            if (trenner(e->text()) && !trenner(e->selectedText())) {
                taste = 0;
                return;
            }
            // The comma is inserted by hand and the key dropped, since a typed point would
            // otherwise appear as a point.
            e->insert(QStringLiteral(","));
            taste = 0;
            return;
        } else if (taste == '-') {
            // A minus is accepted at the very start of the box and nowhere else. For the quantity,
            // txtFields_LostFocus() then refuses it.
            if (e->cursorPosition() != 0)
                taste = 0;
        } else if (taste != 8 && taste != 13 && (taste < '0' || taste > '9')) {
            taste = 0;
        }
        if (taste == 0)
            return;
    }
    if (taste != 13)
        return;
    // Enter is used up in every field. It leads from name to quantity to gross price to the button
    // that takes the line, so an article can be entered without the mouse. The prices are
    // calculated on the way, before the focus moves on.
    taste = 0;
    switch (index) {
    case f_Kunde:
        kunde_suchen_enter();
        return;
    case f_Menge:
        txtFields(f_VK_brutto)->setFocus();
        txtFields(f_VK_brutto)->selectAll();
        return;
    case f_Bezeichnung:
        txtFields(f_Menge)->setFocus();
        txtFields(f_Menge)->selectAll();
        return;
    case f_VK:
        txtFields_Click(f_VK);
        txtFields(f_VK_brutto)->setFocus();
        txtFields(f_VK_brutto)->selectAll();
        return;
    case f_VK_brutto:
        txtFields_Click(f_VK_brutto);
        cmd_SPEICHERN_und_weiterer_Artikel_neu->setFocus();
        return;
    default:
        return;
    }
}

// --- Fields and grid -----------------------------------------------------------------------

void Kasse::feld_in_verkauf(int index)
{
    verkauf.aus_anzeige(index, txtFields(index)->text());
}

void Kasse::felder_aus_verkauf()
{
    // Everything written below would otherwise come back through the change handlers as if typed,
    // and could replace the stored value by its shown form.
    felder_sperre_ = true;
    for (int i = 0; i < feldzahl; ++i) {
        // Money the till wrote in the German form; the field keeps the stored one.
        const QString text = verkauf.anzeige(i);
        // An unchanged box is not written, because setText() would move the cursor to the end
        // while someone is typing.
        if (txtFields(i)->text() != text)
            txtFields(i)->setText(text);
    }
    QStringList liste;
    for (int i = 0; i < Combo_VPE->ListCount(); ++i)
        liste << Combo_VPE->List(i);
    // The unit list is rebuilt when its entries differ, not at each refresh.
    if (liste != verkauf.vpe_liste) {
        Combo_VPE->Clear();
        for (const QString &e : verkauf.vpe_liste)
            Combo_VPE->AddItem(e);
    }
    Combo_VPE->setCurrentText(verkauf.vpe_text);
    Combo_VPE->setToolTip(verkauf.vpe_tooltip);
    Combo_VPE->setVisible(verkauf.vpe_sichtbar);
    Label_VPE->setVisible(verkauf.vpe_sichtbar);
    // The line's totals as money (as the grid shows them), the stock as an exact decimal, both in
    // the German form.
    const auto summe = [](const QString &f) {
        const auto wert = eingabe::gezeigte_zahl_lesen(f);
        // A value that cannot be read as a number is shown as an empty label, not as 0.
        return wert ? wert->toGermanText(2, false) : QString();
    };
    lbl_netto->setText(summe(verkauf.feld[f_Gesamt_netto]));
    lbl_brutto->setText(summe(verkauf.feld[f_Gesamt]));
    const auto bestand = posten::Dezimal::lesen(verkauf.Bestand);
    // A stock text that is no decimal is shown as it stands.
    lbl_Bestand_Gesamt->setText(bestand ? bestand->deutsch() : verkauf.Bestand);
    Label_Gesamtbestand->setVisible(!verkauf.Bestand.isEmpty());
    if (!verkauf.Lager.isEmpty() && Combo_HauptLager_Auswahl->currentText() != verkauf.Lager)
        Public::lager_waehlen(*Combo_HauptLager_Auswahl, verkauf.Lager);
    // The list shows the rate the line is booked with, or none ("7" is the entry " 7").
    QStringList saetze;
    for (int i = 0; i < Combo_MwST_Satz->ListCount(); ++i)
        saetze << Combo_MwST_Satz->List(i);
    const int eintrag = Public::mwst_eintrag(saetze, verkauf.feld[f_MwSt]);
    if (Combo_MwST_Satz->currentIndex() != eintrag)
        Combo_MwST_Satz->setListIndex(eintrag);
    // Released last: lists and rate above have handlers that test this lock too.
    felder_sperre_ = false;
}

void Kasse::raster_aus_verkauf()
{
    forms::FlexGrid *g = MSHFlexGrid1;
    const QVector<Zeile> &zeilen = verkauf.zeilen();
    // The lock may already be held by the caller, so its old state is kept and put back at the
    // end.
    const bool sperre = flexgrid_sperre;
    flexgrid_sperre = true;
    // angezeigt_ counts the lines already in the grid, and new lines are written from there on. A
    // line that is already shown is not written again, so whoever changes or removes one sets the
    // counter to -1 to have the whole grid rewritten.
    if (angezeigt_ < 0 || angezeigt_ > zeilen.size()) {
        // Lines went away: the grid is written anew.
        for (int r = 1; r < g->Rows(); ++r)
            for (int c = 1; c < spaltenzahl; ++c)
                g->setTextMatrix(r, c, QString());
        angezeigt_ = 0;
    }
    if (angezeigt_ < zeilen.size()) {
        // The last written row and eleven more; the written row stays in view.
        const int letzte = static_cast<int>(zeilen.size());
        // With 15 lines the grid gets 26 rows and starts at row 4; with 5 lines, 5 - 11 is below 1
        // and it starts at row 1.
        g->setRows(letzte + 11);
        for (int z = angezeigt_; z < zeilen.size(); ++z)
            for (int c = 1; c < spaltenzahl; ++c)
                g->setTextMatrix(z + 1, c, kasse::zellentext(c, zeilen.at(z)[c]));
        g->setTopRow(letzte - 11 > 0 ? letzte - 11 : 1);
        angezeigt_ = static_cast<int>(zeilen.size());
    }
    flexgrid_sperre = sperre;
}

void Kasse::summen_anzeigen()
{
    // artikelposition() is the grid row of the next entry, starting at 1. With two lines taken it
    // is 3, and the count shows 2.
    txt_Anzahl_Artikel->setText(QString::number(verkauf.artikelposition() - 1));
    txt_Summe->setText(verkauf.summe_text());
    // Fits the font anew from its full size each time, so a long total shrinks and a short one
    // grows back.
    Public::schrift_einpassen(txt_Summe, summe_schrift_px);
    txt_bonuspunkte->setText(verkauf.bonuspunkte());
}

void Kasse::anzeigen()
{
    felder_aus_verkauf();
    raster_aus_verkauf();
    summen_anzeigen();
}

void Kasse::position_loeschen(int zeile)
{
    verkauf.zeile_loeschen(zeile);
    // Tells raster_aus_verkauf() to clear and rewrite the grid, because the lines after the
    // deleted one have moved up.
    angezeigt_ = -1;
    anzeigen();
    Springe_zu_neu_artikel_Eingabe();
}

void Kasse::Springe_zu_neu_artikel_Eingabe()
{
    // The place every finished step returns to: the article cell of the next free row. It ends
    // with the grid lock off, whatever it was before, so a caller that still needs the lock has to
    // set it again.
    flexgrid_sperre = true;
    forms::FlexGrid *g = MSHFlexGrid1;
    // The row has to exist before it can be selected.
    if (g->Rows() <= verkauf.artikelposition())
        g->setRows(verkauf.artikelposition() + 11);
    g->setRow(verkauf.artikelposition());
    g->setCol(1);
    Suchstr_Art_Spalte.clear();
    flexgrid_sperre = false;
    // The panel covers the grid, so it goes before the editor is placed on the cell.
    details_zeigen(false);
    zelleditor_platzieren();
}

void Kasse::details_zeigen(bool zeigen)
{
    // This flag, not the panel's visibility, is what the scan handling, TOTAL and Escape go by.
    details_offen_ = zeigen;
    Picture_Artikel_auswahl_individuell->setVisible(zeigen);
    if (zeigen) {
        // The editor and its search button lie on the grid as separate widgets. The panel comes to
        // the front and both are hidden, so that neither shows through or takes keys.
        Picture_Artikel_auswahl_individuell->raise();
        Text1->hide();
        cmd_artikel_suche_im_flexgrid->hide();
    }
}

void Kasse::artikel_details_schliessen()
{
    // Drops the article without taking it. Name and article ID are emptied and the prices set to
    // zero, so that nothing of it is left for the next entry, whose quantity starts at 1.
    verkauf.feld[f_Bezeichnung].clear();
    verkauf.feld[f_VK] = QStringLiteral("0.00");
    verkauf.feld[f_VK_brutto] = QStringLiteral("0.00");
    verkauf.feld[f_Menge] = QStringLiteral("1");
    verkauf.ARTIKEL_ID.clear();
    felder_aus_verkauf();
    Springe_zu_neu_artikel_Eingabe();
}

void Kasse::txtFields_Click(int index)
{
    // Doubles as the "recalculate from this field" call: a mouse click, Enter and several other
    // handlers use it. The index tells the sale which value is given and which follow from it. A
    // click on the gross price starts from gross, one on the net price from net.
    akt_textfeld_index = index;
    // Noted before the calculation, because felder_aus_verkauf() fills the box again.
    const bool menge_leer = txtFields(f_Menge)->text().trimmed().isEmpty();
    // The field clicked last decides what cmd_suche_Artikel_Click() searches for and in which
    // column. Fields other than EAN, article number and name leave the column empty.
    Suchstr_Art = index == f_Menge ? QString() : txtFields(index)->text();
    Suchstr_Art_Spalte = index == f_EAN ? QStringLiteral("EAN")
        : index == f_Artikel_Nr         ? QStringLiteral("Artikel_Nr")
        : index == f_Bezeichnung        ? QStringLiteral("Artikel_Bezeichnung")
                                        : QString();
    // All boxes are read before calculating, since the result depends on several of them, such as
    // quantity, price and rate.
    for (int i = 0; i < feldzahl; ++i)
        verkauf.aus_anzeige(i, txtFields(i)->text());
    verkauf.felder_berechnen(index);
    felder_aus_verkauf();
    // An emptied quantity is one piece again, selected: the digits typed next replace it.
    if (menge_leer)
        txtFields(f_Menge)->selectAll();
}

void Kasse::txtFields_LostFocus(int index)
{
    // The test itself takes the sign out of the stored quantity and reports whether there was one.
    // A negative quantity is refused with a message.
    if (index == f_Menge && menge_vorzeichen_entfernen(verkauf.feld[f_Menge])) {
        forms::MsgBox(negative_menge, forms::vbInformation, QString());
        // The quantity the field had before; the prices follow it again.
        txtFields(f_Menge)->setText(menge_vorher_);
        felder_aus_verkauf();
        txtFields_Click(f_VK_brutto);
    } else if (index == f_Menge) {
        // Leaving the quantity recalculates the line from its gross price.
        txtFields_Click(f_VK_brutto);
    } else if (index == f_Bild) {
        bild_laden(Bild1_Artikel, verkauf.feld[f_Bild]);
    } else if (index == f_Kunde_Bild) {
        bild_laden(Bild1_Kunde, verkauf.feld[f_Kunde_Bild]);
    }
}

void Kasse::bild_laden(QLabel *bild, const QString &pfad)
{
    QPixmap p;
    // An empty path or a file that cannot be loaded clears the label; otherwise the picture of the
    // previous article or customer would stay.
    if (!pfad.isEmpty() && p.load(pfad))
        bild->setPixmap(p);
    else
        bild->clear();
}

// --- Lines -------------------------------------------------------------------------------------

bool Kasse::rabatt_uebernehmen()
{
    // Copies the discount controls into the sale before a line is taken. Returns false after a
    // message when the discount is no number, and the caller must then stop.
    Rabatt &r = verkauf.rabatt;
    r.pro_artikel = Option_Rabatt_Auswahl(0)->isChecked();
    // Asked through the second button of each pair: with neither one on, the discount counts as a
    // percentage on the gross price.
    r.prozent = !Option_Rabatt_Art(1)->isChecked();
    r.auf_brutto = !Option_Rabatt_Preis_basis(1)->isChecked();
    r.einheit = lbl_Rabatt_Art_Anzeige->text();
    // Emptied first, so a discount of an earlier line does not stay when the box is empty or the
    // discount is off.
    r.wert.clear();
    if (r.pro_artikel && !txt_Rabatt->text().trimmed().isEmpty()) {
        // "zehn" % is refused, never sold as 0 % off.
        const auto wert =
            eingabe::zahl_oder_meldung(txt_Rabatt, QStringLiteral("Rabatt"), fenstername);
        if (!wert)
            return false;
        r.wert = wert->toText();
    }
    return true;
}

void Kasse::cmd_SPEICHERN_und_weiterer_Artikel_neu_Click()
{
    // Reads each box once more, so the line is taken as it stands on the screen.
    for (int i = 0; i < feldzahl; ++i)
        verkauf.aus_anzeige(i, txtFields(i)->text());
    if (!rabatt_uebernehmen())
        return;
    // The sale decides whether the line is accepted. A missing price is asked for once and the
    // line tried again; an unreadable number or a price still missing opens the panel at the
    // field; with nothing to take, the fields are just shown again. Past these branches the line
    // is in the sale.
    Uebernahme r = verkauf.uebernehmen();
    if (r == Uebernahme::preis_fehlt) {
        // The price choice was left without a price: it is asked again, nothing is sold at 0.
        if (preis_erneut_ermitteln(verkauf, Preisgruppe->currentText())) {
            r = verkauf.uebernehmen();
        } else {
            felder_aus_verkauf();
            forms::MsgBox(preis_hinweis, forms::vbExclamation, fenstername);
            details_zeigen(true);
            txtFields(f_VK_brutto)->setFocus();
            return;
        }
    }
    if (r == Uebernahme::keine_zahl) {
        // The line stays in the detail fields as typed, the field named and ready to type over.
        const std::optional<Eingabefehler> f = verkauf.eingabe_pruefen();
        felder_aus_verkauf();
        details_zeigen(true);
        if (f) {
            forms::MsgBox(f->meldung, forms::vbExclamation, fenstername);
            txtFields(f->feld)->setFocus();
            txtFields(f->feld)->selectAll();
        }
        return;
    }
    if (r == Uebernahme::nichts) {
        felder_aus_verkauf();
        return;
    }
    // Reached after a line was taken. The leftovers of the scan are cleared, and the deposit
    // button goes back to its resting text, because the deposit return applies to one article.
    SCAN_EINGABE.clear();
    Artikelsuche_Scanner_eingabe::Scanner_Uebergabe.clear();
    cmd_aktiviere_Pfandrueckgabe->setToolTip(
        QStringLiteral("Pfand Rückgabe Funktion für nächsten Artikel einschalten"));
    cmd_aktiviere_Pfandrueckgabe->setText(QStringLiteral("aktivieren"));
    Bild1_Artikel->clear();
    anzeigen();
    Springe_zu_neu_artikel_Eingabe();
}

void Kasse::Combo_VPE_Click()
{
    // The line is read from the boxes first, so a quantity or price just typed is not lost when
    // the unit changes.
    for (int i = 0; i < feldzahl; ++i)
        verkauf.aus_anzeige(i, txtFields(i)->text());
    const qint64 id = static_cast<qint64>(zahl(verkauf.ARTIKEL_ID));
    QVector<Einheit> einheiten;
    // A free-text line has no article ID and so no units to read; the choice then works with an
    // empty list.
    if (id > 0) {
        try {
            einheiten = einheiten_lesen(id);
        } catch (const std::exception &) {
            // The unit's values stay 0: the line is priced from the base price.
        }
    }
    verkauf.einheit_waehlen(Combo_VPE->currentText(), einheiten);
    felder_aus_verkauf();
}

kasse::Lookupumgebung Kasse::lookupumgebung()
{
    Lookupumgebung l;
    l.bestand_pruefen = umgebung().bestand_pruefen;
    // The till's own stock check comes first, and the check of the article search fills in when
    // the till has none. With neither, the function stays empty.
    if (!l.bestand_pruefen && artikelsuche::umgebung().bestand_pruefen)
        l.bestand_pruefen = [](qint64 id, double menge) {
            return artikelsuche::umgebung().bestand_pruefen(static_cast<int>(id),
                                                            QStringLiteral("Kasse"), menge);
        };
    // The search is opened from inside the lookup. The function holds this window's pointer, so it
    // may be used while the till exists and not be kept for later.
    l.suchfenster = [this](const QString &code) {
        auto *s = forms::instance<Artikelsuche>();
        if (s->Visible())
            s->Unload();
        // Asked for again after Unload(), because the instance taken before may no longer be the
        // current one.
        s = forms::instance<Artikelsuche>();
        s->UEBERGABE_VON_Fenster(verkauf.Pfandrueckgabe ? QStringLiteral("KASSE_PFANDRUECKGABE")
                                                        : fenstername);
        s->suchstringwert = code;
        s->suchspalte_wert = QStringLiteral("Artikel_Bezeichnung");
        s->Combo_suche_in_Spalte->setListIndex(
            s->Combo_suche_in_Spalte->findText(s->suchspalte_wert, Qt::MatchFixedString));
        s->txt_Suchstring->setText(code);
        const QString box = Preisgruppe->currentText();
        // "AUTO" is passed as 0 and a chosen group as its number, so "3" gives 3.
        s->temp_Preisgruppe = box == QLatin1String("AUTO") ? 0 : static_cast<int>(zahl(box));
        s->angeforderte_Menge_aus_verkauf = QStringLiteral("1");
        s->kundeid = verkauf.feld[f_Kunde_ID];
        // Returns when the search window is closed. The lookup can then see from the sale whether
        // an article was chosen.
        s->Show(forms::vbModal);
    };
    return l;
}

void Kasse::nachschlagen_ausgang(kasse::Lookup ergebnis, Public::Fehlerursache ursache)
{
    // The common end of the scan and cell lookups: it notes the result, refreshes the window and
    // leads the cashier to the next step. An article found needs nothing more here; a closed
    // search leads to the name, a missing price to the gross price.
    letzte_suche_ = ergebnis;
    SCANNER_EINGABE_ERFOLGREICH = ergebnis == Lookup::artikel || ergebnis == Lookup::pfandrueckgabe;
    if (ergebnis == Lookup::pfandrueckgabe) {
        cmd_aktiviere_Pfandrueckgabe->setToolTip(
            QStringLiteral("Pfand Rückgabe Funktion für nächsten Artikel einschalten"));
        cmd_aktiviere_Pfandrueckgabe->setText(QStringLiteral("aktivieren"));
    }
    anzeigen();
    bild_laden(Bild1_Artikel, verkauf.feld[f_Bild]);
    // Without a usable answer the panel stays as it is. The message names the cause, so a failed
    // database is not taken for an unknown article.
    if (ergebnis == Lookup::fehlgeschlagen) {
        forms::MsgBox(kasse::suche_fehlgeschlagen_text(ursache), forms::vbExclamation, fenstername);
        return;
    }
    if (ergebnis == Lookup::suchfenster) {
        details_zeigen(true);
        txtFields(f_Bezeichnung)->setFocus();
    } else if (ergebnis == Lookup::preis_fehlt) {
        details_zeigen(true);
        txtFields(f_VK_brutto)->setFocus();
    }
}

void Kasse::cmd_suche_artikel_neu_Click()
{
    // Two ways in. With a remembered search column, or without a code, the search window opens.
    // Otherwise the code is looked up directly, as if scanned.
    if (!Suchstr_Art_Spalte.isEmpty() || SCAN_EINGABE.isEmpty()) {
        cmd_suche_Artikel_Click();
        details_zeigen(true);
        txtFields(f_Bezeichnung)->setFocus();
        return;
    }
    flexgrid_sperre = true;
    // Copied, because SCAN_EINGABE is shared and may change while a window opened from here is in
    // use.
    const QString code = SCAN_EINGABE;
    if (code.contains(QStringLiteral("-KR")) || code.contains(QStringLiteral("-kr"))) {
        // A credit number: the credit search shows its open sum; the code stays.
        kasse::kredit_suche_zeigen(code);
        flexgrid_sperre = false;
        return;
    }
    using namespace Artikelsuche_Scanner_eingabe;
    Scanner_Suchspalte = QStringLiteral("EAN");
    // The receiver's name tells the lookup whether an ordinary sale or a deposit return is wanted.
    Scanner_Uebergabe =
        verkauf.Pfandrueckgabe ? QStringLiteral("KASSE_PFANDRUECKGABE") : fenstername;
    Scanner_Suchtext = code;
    Public::Fehlerursache ursache = Public::Fehlerursache::sonstige;
    const Lookup ergebnis = scanner_eingabe_verarbeiten(verkauf, Preisgruppe->currentText(),
                                                        lookupumgebung(), &ursache);
    nachschlagen_ausgang(ergebnis, ursache);
    // With no article chosen, the code becomes the name of a free line and is selected, so typing
    // replaces it. After a failed lookup this is left out, since the article may well exist.
    if (verkauf.ARTIKEL_ID.isEmpty() && ergebnis != Lookup::fehlgeschlagen) {
        verkauf.feld[f_Bezeichnung] = code;
        felder_aus_verkauf();
        txtFields(f_Bezeichnung)->selectAll();
    }
    SCAN_EINGABE.clear();
    flexgrid_sperre = false;
}

void Kasse::eingabezeile_bestaetigen()
{
    // Enter is ignored while the grid is being changed or a payment is open.
    if (flexgrid_sperre)
        return;
    // The entry is trimmed here; what it means is decided in artikelzelle_verlassen().
    artikelzelle_verlassen(Text1->text().trimmed());
}

void Kasse::cmd_suche_Artikel_Click()
{
    auto *s = forms::instance<Artikelsuche>();
    // A search still open from another place is closed first, so this one starts with the till as
    // its receiver.
    if (s->Visible())
        s->Unload();
    s = forms::instance<Artikelsuche>();
    s->UEBERGABE_VON_Fenster(verkauf.Pfandrueckgabe ? QStringLiteral("KASSE_PFANDRUECKGABE")
                                                    : fenstername);
    if (!Suchstr_Art_Spalte.isEmpty()) {
        // The window has loaded by now: the column goes into its column choice itself.
        s->suchstringwert = Suchstr_Art;
        s->suchspalte_wert = Suchstr_Art_Spalte;
        s->Combo_suche_in_Spalte->setListIndex(
            s->Combo_suche_in_Spalte->findText(Suchstr_Art_Spalte, Qt::MatchFixedString));
        s->txt_Suchstring->setText(Suchstr_Art);
    }
    s->kundeid = verkauf.feld[f_Kunde_ID];
    const QString box = Preisgruppe->currentText();
    s->temp_Preisgruppe = box == QLatin1String("AUTO") ? 0 : static_cast<int>(zahl(box));
    // The quantity already typed goes along, unlike in the scan lookup, which asks for one piece.
    s->angeforderte_Menge_aus_verkauf = verkauf.feld[f_Menge];
    s->Show(forms::vbModal);
    // Show() has returned here, so the picture belongs to the article chosen in the window, or to
    // the one before if nothing was chosen.
    bild_laden(Bild1_Artikel, verkauf.feld[f_Bild]);
    Label_Gesamtbestand->setVisible(!lbl_Bestand_Gesamt->text().isEmpty());
    txtFields(f_Bezeichnung)->setFocus();
}

void Kasse::artikel_uebernehmen(const artikelsuche::Kassenartikel &a)
{
    // Receives the article chosen in the search. All details are written into the sale first, then
    // the units, then the prices, because the price calculation needs rate and unit. The window is
    // refreshed once at the end. The line is not taken yet.
    Verkauf &v = verkauf;
    v.ARTIKEL_ID = QString::number(a.ID);
    v.nettoGrundpreis = a.netto;
    v.bruttoGrundpreis = a.bruttoGrundpreis;
    v.feld[f_EAN] = a.EAN;
    v.feld[f_Artikel_Nr] = a.Artikel_Nr;
    v.feld[f_Bezeichnung] = a.Artikel_Bezeichnung;
    v.feld[f_MwSt] = a.MwSt_Satz;
    v.feld[f_EK] = a.EK;
    v.feld[f_SN] = a.SN;
    v.feld[f_Einheit] = a.Einheit;
    v.feld[f_Bild] = a.Bild1;
    v.feld[f_Hinweis1] = a.Artikel_Hinweis1;
    v.feld[f_Hinweis2] = a.Artikel_Hinweis2;
    v.Bestand = a.Bestand;
    v.Lager = a.Hauptlager;
    v.Pfand_Bezeichnung = a.Pfand_Bezeichnung;
    v.Pfand_brutto = a.Pfand_brutto;
    v.Pfand_MwST_Satz = a.Pfand_MwST_Satz;
    preisgruppenpreise_zeigen(a.preisgruppenpreise);
    if (!a.einheiten.isEmpty()) {
        v.vpe_liste = a.einheiten;
        v.vpe_sichtbar = true;
        QVector<Einheit> einheiten;
        try {
            einheiten = einheiten_lesen(a.ID);
        } catch (const std::exception &) { }
        // The unit of the price choice sets the pieces per unit too; its price stays below.
        v.einheit_waehlen(a.einheit.isEmpty() ? stueck : a.einheit, einheiten);
    } else {
        // Without units the list is set back to the piece alone, so the units and the content
        // quantity of the previous article do not apply to this one.
        v.vpe_liste = {stueck};
        v.vpe_text = stueck;
        v.vpe_sichtbar = false;
        v.VPE_Menge = posten::Dezimal::ganz(1);
    }
    // When both prices are 0 the boxes are left empty rather than at zero, so the price still has
    // to be entered.
    if (zahl(a.netto) == 0 && zahl(a.brutto) == 0) {
        v.feld[f_VK].clear();
        v.feld[f_VK_brutto].clear();
    } else {
        v.feld[f_VK] = a.netto;
        // Calculates from net first. If a gross price came along, it is set afterwards and
        // calculated from again, so the given gross price stands and is not replaced by a rounded
        // one.
        v.felder_berechnen(f_VK);
        if (!a.brutto.isEmpty()) {
            v.feld[f_VK_brutto] = a.brutto;
            v.felder_berechnen(f_VK_brutto);
        }
    }
    felder_aus_verkauf();
}

void Kasse::pfandrueckgabe_uebernehmen(const artikelsuche::Pfandrueckgabe &p)
{
    // Makes a line for returned deposit out of the choice in the search. It has no article behind
    // it, which the ID "0" stands for.
    Verkauf &v = verkauf;
    v.ARTIKEL_ID = QStringLiteral("0");
    v.feld[f_VK] = p.netto;
    v.feld[f_MwSt] = p.MwSt_Satz;
    v.feld[f_Bezeichnung] = p.Artikel_Bezeichnung;
    v.felder_berechnen(f_VK);
    if (!p.brutto.isEmpty()) {
        v.feld[f_VK_brutto] = p.brutto;
        v.felder_berechnen(f_VK_brutto);
    }
    // The deposit is the line itself here, so no further deposit may be added to it.
    v.Pfand_Bezeichnung.clear();
    v.Pfand_brutto = QStringLiteral("0");
    v.Pfand_MwST_Satz = QStringLiteral("0");
    // The mode ends with this one article; the next search is an ordinary one again.
    v.Pfandrueckgabe = false;
    cmd_aktiviere_Pfandrueckgabe->setText(QStringLiteral("aktivieren"));
    felder_aus_verkauf();
}

void Kasse::serielle_scanner_daten_uebergabe(QString &code)
{
    if (code.isEmpty())
        return;
    // False: the code comes from the device and not from keys typed into a box.
    scan_annehmen(code, false);
}

void Kasse::scan_annehmen(const QString &code, bool getippt)
{
    // An article still open in the panel is finished first. If that fails, the scan is refused and
    // the cashier told, so neither the open line nor the code is mixed up with the other.
    if (details_offen_ && !offenen_artikel_fuer_scan_uebernehmen(code))
        return;
    Springe_zu_neu_artikel_Eingabe();
    if (getippt) {
        // A code that came through the keyboard takes the same way as one typed into the article
        // cell. If no panel was opened, the cursor goes on to the next free line.
        artikelzelle_verlassen(code);
        if (!details_offen_)
            Springe_zu_neu_artikel_Eingabe();
        return;
    }
    SCAN_EINGABE = code;
    using namespace Artikelsuche_Scanner_eingabe;
    // These shared values describe the search to the lookup and have to be set before it is
    // called.
    Scanner_Suchspalte = QStringLiteral("EAN");
    Scanner_Uebergabe = fenstername;
    Scanner_Suchtext = SCAN_EINGABE;
    Public::Fehlerursache ursache = Public::Fehlerursache::sonstige;
    const Lookup ergebnis = scanner_eingabe_verarbeiten(verkauf, Preisgruppe->currentText(),
                                                        lookupumgebung(), &ursache);
    nachschlagen_ausgang(ergebnis, ursache);
    if (ergebnis == Lookup::preis_fehlt || ergebnis == Lookup::fehlgeschlagen)
        return; // the line waits in the detail panel for its price, or there is none
    if (ergebnis == Lookup::suchfenster && verkauf.ARTIKEL_ID.isEmpty()) {
        // The search was closed without an article: no empty panel is left to take the next
        // scan as its name.
        artikel_details_schliessen();
        return;
    }
    // A scanned article needs no confirmation: it becomes a line at once, and the cursor stands
    // ready for the next one.
    cmd_SPEICHERN_und_weiterer_Artikel_neu_Click();
}

bool Kasse::offenen_artikel_fuer_scan_uebernehmen(const QString &code)
{
    // A free-text line (no article behind it) is the cashier's own; a scan never names or
    // completes it.
    if (!verkauf.ARTIKEL_ID.trimmed().isEmpty()) {
        // Whether the line was taken is seen from the next free row having moved on and the panel
        // being closed. The call itself reports nothing and may have stopped at a missing price or
        // a wrong number.
        const int vorher = verkauf.artikelposition();
        cmd_SPEICHERN_und_weiterer_Artikel_neu_Click();
        if (verkauf.artikelposition() > vorher && !details_offen_)
            return true;
    }
    // A guarded pointer, because the box could be gone by the time the message is closed.
    const QPointer<QWidget> fokus = QApplication::focusWidget();
    QApplication::beep();
    forms::MsgBox(scan_abgewiesen(code), forms::vbExclamation, fenstername);
    // The cashier goes on in the box she was in.
    if (fokus && details_offen_)
        fokus->setFocus();
    return false;
}

bool Kasse::getippten_scan_erkennen(QLineEdit *feld, const QKeyEvent &taste)
{
    // Tells a scanner that types like a keyboard from a person. The characters go to scanfolge_
    // with their times, and Enter asks it whether they were a scan. Until then each key still
    // reaches the box, so ordinary typing is not disturbed.
    switch (taste.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return false; // a scanner presses Shift for capitals: the burst goes on
    default:
        break;
    }
    // The window system's time of the key where it gives one; tests and some platforms do not.
    const qint64 ms =
        taste.timestamp() != 0 ? static_cast<qint64>(taste.timestamp()) : tastenuhr_.elapsed();
    // Characters in another box cannot belong to the same scan, so the sequence starts again.
    if (feld != scanfolge_feld_) {
        scanfolge_.abbrechen();
        scanfolge_feld_ = feld;
    }
    if (taste.key() != Qt::Key_Return && taste.key() != Qt::Key_Enter) {
        const QString text = taste.text();
        // One printable character without Ctrl or Alt continues the sequence, and anything else
        // breaks it. The filter runs before the box does, so feld->text() is still the text
        // without this character.
        if (text.size() == 1 && text.at(0).isPrint()
            && !(taste.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            scanfolge_.zeichen(text.at(0), ms, feld->text());
        else
            scanfolge_.abbrechen();
        return false;
    }
    const std::optional<Scanfolge::Scan> scan = scanfolge_.enter(ms);
    if (!scan)
        return false;
    forms::guarded(fenstername, [&] {
        // Takes the scanned characters out again. With "2" in the quantity box and a code typed
        // behind it, the box goes back to "2".
        feld->setText(scan->vorher);
        if (details_offen_) {
            // While typing, the code has gone into the sale and its prices as if it were a field
            // value. Reading the restored boxes and calculating again undoes that before the open
            // line is taken.
            for (int i = 0; i < feldzahl; ++i)
                verkauf.aus_anzeige(i, txtFields(i)->text());
            verkauf.felder_berechnen(f_VK_brutto);
            felder_aus_verkauf();
        }
        scan_annehmen(scan->code, true);
    });
    // Enter is used up, even if the handling failed, so the box does not act on it as well.
    return true;
}

// --- Customer, discount, deposit ---------------------------------------------------------------

void Kasse::kunde_uebernehmen(const QString &id, const QString &name, const QString &name2,
                              const QString &strasse, const QString &plz_ort, const QString &bild)
{
    // Empty texts are allowed: the default customer is set with its number alone, and the labels
    // and picture of the customer before are cleared by that.
    verkauf.feld[f_Kunde_ID] = id;
    verkauf.feld[f_Kunde] = name;
    verkauf.feld[f_Kunde_Bild] = bild;
    lbl_name2->setText(name2);
    lbl_Strasse->setText(strasse);
    lbl_Ort->setText(plz_ort);
    felder_aus_verkauf();
    bild_laden(Bild1_Kunde, bild);
}

void Kasse::kunde_suchen_enter()
{
    const QString text = txtFields(f_Kunde)->text();
    if (text.isEmpty()) {
        // Enter in an empty name box moves on: to the article entry when the sale has no line yet,
        // otherwise to TOTAL.
        if (verkauf.artikelposition() == 1)
            Springe_zu_neu_artikel_Eingabe();
        else
            cmd_SPEICHERN->setFocus();
        return;
    }
    const Kundensuche s = kunde_suchen(text);
    if (s.anzahl == 0) {
        // An unknown name is not kept; the sale goes back to the default customer.
        kunde_uebernehmen(QString::number(schnellkunde_id()), {}, {}, {}, {}, {});
        return;
    }
    // Several matches cannot be decided here, so the customer search takes over.
    if (s.anzahl >= 2 || !s.kunde) {
        cmd_suche_Kunde_Click();
        return;
    }
    const Kunde &k = *s.kunde;
    kunde_uebernehmen(QString::number(k.ID), k.Name, k.Name2, k.Strasse,
                      k.PLZ + QLatin1Char(' ') + k.Ort, k.Bild1);
    Schnellkunde = false;
    // Checked after the customer is in the sale, because it needs the new ID. Without an answer
    // the chosen price group stays.
    if (const auto gruppe =
            preisgruppe_des_kunden_pruefen(Preisgruppe->currentText(), verkauf.feld[f_Kunde_ID]))
        Preisgruppe->setCurrentText(*gruppe);
    cmd_SPEICHERN->setFocus();
}

void Kasse::cmd_suche_Kunde_Click()
{
    const Umgebung &u = umgebung();
    if (!u.kundensuche) {
        // Without the customer search the name field takes the customer (Enter looks it up).
        SSTab_Artikel_Einstellungen->setCurrentIndex(0);
        txtFields(f_Kunde)->setFocus();
        txtFields(f_Kunde)->selectAll();
        return;
    }
    // The search writes the chosen customer into this window itself, so the lines below already
    // read the result from the sale.
    u.kundensuche(*this, txtFields(f_Kunde)->text());
    if (const auto gruppe =
            preisgruppe_des_kunden_pruefen(Preisgruppe->currentText(), verkauf.feld[f_Kunde_ID]))
        Preisgruppe->setCurrentText(*gruppe);
    bild_laden(Bild1_Kunde, verkauf.feld[f_Kunde_Bild]);
    // The customer is taken: the next scan is the sale's next article.
    scaneingabe_->bereit_machen();
}

void Kasse::Option_Rabatt_Auswahl_Click(int index)
{
    const bool zeigen = index == 0;
    for (QWidget *w : std::initializer_list<QWidget *> {lbl_Rabatt_Art_Anzeige, txt_Rabatt,
                                                        Picture_rabatt_einstellungen,
                                                        Picture_rabatt_auf_preis_basis})
        w->setVisible(zeigen);
    // Cleared on each switch, so a percentage is not left over as an amount. Form_Load therefore
    // fills the box after the options.
    txt_Rabatt->clear();
    if (!zeigen) {
        for (auto *o : {Option_Rabatt_Art(0), Option_Rabatt_Art(1), Option_Rabatt_Preis_basis(0),
                        Option_Rabatt_Preis_basis(1)}) {
            // Qt does not let the last active button of an exclusive group go off, so the group is
            // lifted for a moment to clear it.
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        }
        return;
    }
    // Switching the discount on needs a definite kind and basis. A percentage on the gross price
    // is the default, but a choice already made is kept.
    if (!Option_Rabatt_Art(0)->isChecked() && !Option_Rabatt_Art(1)->isChecked())
        Option_Rabatt_Art(0)->setChecked(true);
    if (!Option_Rabatt_Preis_basis(0)->isChecked() && !Option_Rabatt_Preis_basis(1)->isChecked())
        Option_Rabatt_Preis_basis(0)->setChecked(true);
}

void Kasse::Option_Rabatt_Art_Click(int index)
{
    // A percentage needs a price to refer to, so net or gross is offered with it. A fixed amount
    // hides that choice and shows the currency in place of "%".
    if (index == 0) {
        lbl_Rabatt_Art_Anzeige->setText(QStringLiteral("%"));
        Picture_rabatt_auf_preis_basis->show();
    } else {
        Picture_rabatt_auf_preis_basis->hide();
        lbl_Rabatt_Art_Anzeige->setText(
            Public::Waehrung_Kurzname.isEmpty() ? QStringLiteral("€") : Public::Waehrung_Kurzname);
    }
    // Choosing a kind of discount also switches the discount on. If it was off, the handler for
    // that clears the box, which then gets the focus.
    Option_Rabatt_Auswahl(0)->setChecked(true);
    txt_Rabatt->setFocus();
}

void Kasse::Command1_Click()
{
    // "0" stands for the first option of each pair and "1" for the second, the same numbers as the
    // option indexes that Form_Load reads back. The discount is stored as typed, with its comma.
    Public::config_ini_schreiben(sektion, QStringLiteral("Option_Rabatt_Auswahl"),
                                 Option_Rabatt_Auswahl(0)->isChecked() ? QStringLiteral("0")
                                                                       : QStringLiteral("1"));
    Public::config_ini_schreiben(sektion, QStringLiteral("Option_Rabatt_Art"),
                                 Option_Rabatt_Art(0)->isChecked() ? QStringLiteral("0")
                                                                   : QStringLiteral("1"));
    Public::config_ini_schreiben(sektion, QStringLiteral("Option_Rabatt_Preis_basis"),
                                 Option_Rabatt_Preis_basis(0)->isChecked() ? QStringLiteral("0")
                                                                           : QStringLiteral("1"));
    Public::config_ini_schreiben(sektion, QStringLiteral("txt_Rabatt"), txt_Rabatt->text());
}

void Kasse::cmd_aktiviere_Pfandrueckgabe_Click()
{
    // Works as a switch. While it is on, the searches are opened with KASSE_PFANDRUECKGABE as
    // receiver, and taking the returned deposit turns it off again.
    verkauf.Pfandrueckgabe = !verkauf.Pfandrueckgabe;
    if (verkauf.Pfandrueckgabe) {
        cmd_aktiviere_Pfandrueckgabe->setToolTip(
            QStringLiteral("Pfand Rückgabe Funktion ausschalten"));
        cmd_aktiviere_Pfandrueckgabe->setText(QStringLiteral("deaktivieren"));
    } else {
        cmd_aktiviere_Pfandrueckgabe->setToolTip(
            QStringLiteral("Pfand Rückgabe Funktion für nächsten Artikel einschalten"));
        cmd_aktiviere_Pfandrueckgabe->setText(QStringLiteral("aktivieren"));
    }
    Springe_zu_neu_artikel_Eingabe();
}

void Kasse::Timer_CHECK_Kassenlade_Timer()
{
    Geraete &g = geraete();
    // Without the check or the drawer the timer stops itself and does not ask every 2.5 seconds
    // for nothing. A new sale starts it again.
    if (!KassenladeStatus_pruefen || !g.kassenlade_vorhanden()) {
        Timer_CHECK_Kassenlade->stop();
        return;
    }
    // The till window is passed along with the drawer's state, and what happens then is decided
    // there.
    Kassenlade_status::nach_status(g.kassenlade_status_abfragen(), this);
}

// --- Environment -------------------------------------------------------------------------------

namespace kasse {

namespace {

Umgebung &speicher()
{
    // Built at first use and kept until the program ends, so the references handed out stay valid.
    static Umgebung u;
    return u;
}

} // namespace

void umgebung_setzen(Umgebung u)
{
    // Replaces the whole set, not single entries. kasse_einrichten() writes its stock check into
    // the current set, so a later call here has to bring its own or that check is gone.
    speicher() = std::move(u);
}

Umgebung &umgebung()
{
    // A reference to the stored set, so single callbacks can be changed through it.
    return speicher();
}

Geraete &geraete()
{
    static Geraete keine;
    // Without connected devices a plain Geraete object answers, and callers need no test for null.
    // The choice is made at each call, so devices set later are used at once.
    return speicher().geraete ? *speicher().geraete : keine;
}

void kasse_einrichten()
{
    // Connects the till to its neighbours: the price choice, the stock check of purchasing and the
    // article search, which gets to know where a chosen article goes. It runs before the windows
    // are used and needs none of them to be open.
    till::preisauswahl_einrichten();
    // Before a line is taken: the stock check of purchasing, with the till's settings.
    umgebung().bestand_pruefen = [](qint64 artikel_id, double menge) {
        return Bestellung_Tools::bestand_pruefen_nachbestellen(artikel_id, QStringLiteral("Kasse"),
                                                               menge, false, false);
    };
    // The receiver is looked up at each choice and not stored, so a till closed in between is not
    // written to. With no till loaded the answer is null, and none is loaded just by asking.
    artikelsuche::umgebung().kasse = []() -> artikelsuche::Kassenempfaenger * {
        return forms::isInstanceLoaded<Kasse>() ? forms::instance<Kasse>() : nullptr;
    };
    // The same for the quick article overview: the receiver is the loaded window, or null.
    artikelsuche::umgebung().kasse_quick_artikel = []() -> artikelsuche::Schnellwahlempfaenger * {
        return forms::isInstanceLoaded<Kasse_schnell_artikel_uebersicht>()
            ? forms::instance<Kasse_schnell_artikel_uebersicht>()
            : nullptr;
    };
}

} // namespace kasse
