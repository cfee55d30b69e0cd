// The article window's controls and their places, and the resize rule.

#include "main/articles/Artikelverwaltung.h"
#include "main/articles/fensterbau.h"
#include "main/core/unterklassen.h"
#include "platform/chart/rmchart.h"
#include "platform/forms/webbrowsercontrol.h"

#include <QDate>
#include <QHeaderView>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollArea>

namespace artikel {

namespace {

// Height of a tab strip's row of tabs: controls on a tab count their top from the strip's top.
constexpr int reiterhoehe = 390;
// What the frame of the window adds to its inner size (VB's Width and Height are outer sizes).
constexpr int rand_breite = 120;
// Height the window's frame and title add, in twips. resizeEvent adds it to the measured inner
// height and the design subtracts it, so both sides must use this one figure.
constexpr int rand_hoehe = 450;
// Outer design size in twips. The inner size is 14820 - 120 = 14700 by 9200 - 450 = 8750, which is
// what the constructor asks for and what Menu_oben's width starts from.
constexpr int entwurf_breite = 14820;
constexpr int entwurf_hoehe = 9200;

// Turns a top counted from the tab strip into one counted from the tab page, which starts below
// the row of tabs. A top of 450 becomes 60. Use it only for widgets whose parent is a tab page; a
// widget inside a plain frame already counts from that frame's corner and would slide up by 390
// twips.
QRect ohne_reiter(const QRect &r)
{
    return r.translated(0, -reiterhoehe);
}

// The layout's rectangles hold twips, while Qt's setGeometry takes pixels. This is the step
// between the two, so every rectangle from Artikellayout has to pass through it before it reaches
// a widget.
QRect pixel(const QRect &t)
{
    return forms::twipsRect(t.x(), t.y(), t.width(), t.height());
}

} // namespace

// The starting state of the layout. The sizes agree with the rule in layout_anpassen: fed with the
// design's own measures (ScaleWidth 14700, Width 14820, Height 9200) the rule gives back these
// same rectangles. Change a number here and the matching margin there has to change too, or the
// controls jump on the first resize.
Artikellayout Artikellayout::entwurf()
{
    Artikellayout l;
    l.Menu_oben = {0, 0, entwurf_breite - rand_breite, 600};
    // With Width 14820 the rule gives 14820 - 120 - 300 = 14400, and with Height 9200 it gives
    // 9200 - 720 - 600 = 7880, the two sizes set here.
    l.SSTab1 = {120, 720, 14400, 7880};
    l.Frame_Liste = {60, 450, 14100, 7330};
    l.Frame_Zusatz_optionen = {60, 60, 1680, 7190};
    // Tall enough for the third row with its refresh button (810 + 375 twips).
    l.Liste_Suche = {1860, 60, 12240, 1200};
    l.SSTab1_Ansicht = {2130, 1260, 11840, 330};
    // Table and stock overview are stacked with a gap of 30: 1620 + 4110 + 30 = 5760, the top of
    // the overview below.
    l.Picture_Artikel_Tabelle = {2130, 1620, 11840, 4110};
    // Counted from the table panel's corner. The 330 twips above the grid are the strip for the
    // search fields, which are 315 high.
    l.grdDataGrid = {0, 330, 11840, 3730};
    l.Picture_Lagerwerte_uebersicht = {2130, 5760, 11940, 1500};
    l.Picture_sstab2 = {60, 450, 14200, 7330};
    l.SSTab2 = {0, 0, 14200, 7330};
    l.WebBrowser = {120, 450, 13900, 6780};
    // The info boxes share one rectangle because each sits on a tab page of its own and they never
    // stand side by side.
    for (QRect &r : l.txtInfo)
        r = {120, 450, 14000, 6780};
    // The top leaves room for the row with the year list. Once the tab strip is taken off, 870
    // becomes 480, and that row ends at 90 + 315 = 405.
    l.Picture_Statistik = {60, 870, 14200, 6910};
    l.SSTab_Statistik_Ansicht = {0, 0, 14200, 6910};
    l.RMChartX1 = {120, 450, 13900, 6360};
    l.Tabelle_Statistik = {120, 450, 13900, 6360};
    l.ListView_Statistik_Detail = {120, 450, 13900, 6360};
    l.RMChart_Gewinn_Verlust = {120, 450, 13900, 6360};
    return l;
}

// Works out the rectangles for a new window size, in place. It goes from the outside in: the tab
// control from the window, the frames from the tab control, their contents from the frames. Each
// line reads sizes set by earlier lines, so the order matters. Left edges stay, and the only top
// that moves is that of the stock overview. All values are twips; m.Width and m.Height are outer
// sizes, m.ScaleWidth is the inner width.
void layout_anpassen(Artikellayout &l, const Fenstermasse &m)
{
    // A negative size is refused, as the original's controls refuse it; the control stays.
    const auto breite = [](QRect &r, int w) {
        // Zero is accepted, a negative value leaves the rectangle as the last call left it. With a
        // Height of 1000 the tab control would get 1000 - 720 - 600 = -320, so it keeps its old
        // height, and the lines below go on computing from that kept height.
        if (w >= 0)
            r.setWidth(w);
    };
    const auto hoehe = [](QRect &r, int h) {
        if (h >= 0)
            r.setHeight(h);
    };
    breite(l.Menu_oben, m.ScaleWidth);
    breite(l.SSTab1, m.Width - l.SSTab1.left() - 300);
    hoehe(l.SSTab1, m.Height - l.SSTab1.top() - 600);
    // Uses the tab control's width after the lines above, including the case where a negative
    // width was refused there. Reading m.Width directly would lose that.
    breite(l.Frame_Liste, l.SSTab1.width() - 300);
    hoehe(l.Frame_Liste, l.SSTab1.height() - l.Frame_Liste.top() - 100);
    breite(l.Liste_Suche, l.Frame_Liste.width() - l.Liste_Suche.left());
    breite(l.SSTab1_Ansicht, l.Frame_Liste.width() - l.SSTab1_Ansicht.left() - 130);
    breite(l.Picture_Artikel_Tabelle,
           l.Frame_Liste.width() - l.Picture_Artikel_Tabelle.left() - 130);
    // The table takes the height that is left over: the overview below keeps its own height and
    // 100 twips stay free. In the design that is 7330 - 1620 - 1500 - 100 = 4110.
    hoehe(l.Picture_Artikel_Tabelle,
          l.Frame_Liste.height() - l.Picture_Artikel_Tabelle.top()
              - l.Picture_Lagerwerte_uebersicht.height() - 100);
    breite(l.grdDataGrid, l.Picture_Artikel_Tabelle.width());
    hoehe(l.grdDataGrid, l.Picture_Artikel_Tabelle.height() - l.grdDataGrid.top() - 50);
    // Has to come after the table's height is settled, because the overview hangs 30 twips below
    // the table's lower edge. If the table's new height was refused, the overview follows the
    // height that was kept.
    l.Picture_Lagerwerte_uebersicht.moveTop(l.Picture_Artikel_Tabelle.top()
                                            + l.Picture_Artikel_Tabelle.height() + 30);
    breite(l.Picture_Lagerwerte_uebersicht,
           l.Frame_Liste.width() - l.Picture_Lagerwerte_uebersicht.left() - 30);
    // In terms of the inner window height h this comes to h - 1560: h - 870 for the tab control,
    // another 550 for the list frame, another 140 here. mindestgroesse_setzen relies on that fixed
    // difference.
    hoehe(l.Frame_Zusatz_optionen, l.Frame_Liste.height() - l.Frame_Zusatz_optionen.top() - 80);
    breite(l.Picture_sstab2, l.SSTab1.width() - 200);
    hoehe(l.Picture_sstab2, l.SSTab1.height() - l.Picture_sstab2.top() - 100);
    breite(l.SSTab2, l.Picture_sstab2.width());
    hoehe(l.SSTab2, l.Picture_sstab2.height());
    breite(l.WebBrowser, l.SSTab2.width() - 300);
    hoehe(l.WebBrowser, l.SSTab2.height() - l.WebBrowser.top() - 100);
    for (QRect &r : l.txtInfo)
        breite(r, l.SSTab2.width() - 200);
    for (QRect &r : l.txtInfo)
        hoehe(r, l.SSTab2.height() - r.top() - 100);
    breite(l.Picture_Statistik, l.SSTab1.width() - 200);
    hoehe(l.Picture_Statistik, l.SSTab1.height() - l.Picture_Statistik.top() - 100);
    breite(l.SSTab_Statistik_Ansicht, l.Picture_Statistik.width());
    hoehe(l.SSTab_Statistik_Ansicht, l.Picture_Statistik.height());
    // Only the height follows the window here; the width of these four stays at the design's
    // 13900.
    for (QRect *r : {&l.RMChartX1, &l.Tabelle_Statistik, &l.ListView_Statistik_Detail,
                     &l.RMChart_Gewinn_Verlust})
        hoehe(*r, l.SSTab_Statistik_Ansicht.height() - r->top() - 100);
}

namespace {

// The overview's design, in twips: three columns of caption and figure.
constexpr int uebersicht_links[] = {60, 4030, 8000};
// Caption and figure take 2500 + 1400 = 3900 twips of the 3970 between two column starts, which
// leaves a gap of 70 in the design.
constexpr int uebersicht_beschriftung = 2500;
constexpr int uebersicht_wert = 1400;
// Room kept free at the panel's edges and between a column's figure and the next caption, px.
constexpr int uebersicht_rand = 4;

} // namespace

// The inner design height, 9200 - 450 = 8750. mindestgroesse_setzen compares it with the options'
// column to learn how much lower than the window that column is.
int entwurf_hoehe_ohne_rand()
{
    return entwurf_hoehe - rand_hoehe;
}

// Chooses the places of the three caption and figure columns for a panel of the given inner width.
// The arguments and the result are pixels: beschriftung is the width each column's captions need,
// wert the width of a figure. The design's places are tried first; if they don't fit, the columns
// are packed from the left edge and share what room is left.
std::array<Uebersichtsspalte, 3>
uebersicht_spalten(int breite, const std::array<int, 3> &beschriftung, int wert)
{
    std::array<Uebersichtsspalte, 3> s;
    // A font with wide digits may need more than the design's 1400 twips, so the figure's width
    // grows with it and the fit below is tested with the wider figure.
    const int entwurf_wert = std::max(forms::twips(uebersicht_wert), wert);
    bool entwurf_passt = true;
    for (int i = 0; i < 3; ++i) {
        s[i].links = forms::twips(uebersicht_links[i]);
        s[i].beschriftung = forms::twips(uebersicht_beschriftung);
        s[i].wert = entwurf_wert;
        // One caption that is too wide for its design width is enough to give up the design's
        // places for all three columns, so that the columns keep one common look.
        entwurf_passt = entwurf_passt && beschriftung[i] <= s[i].beschriftung;
    }
    const Uebersichtsspalte &letzte = s[2];
    // The last column reaches furthest right, so its end plus the edge decides whether the
    // design's places fit the panel.
    if (entwurf_passt
        && letzte.links + letzte.beschriftung + letzte.wert + uebersicht_rand <= breite)
        return s;
    const int noetig = uebersicht_mindestbreite(beschriftung, wert);
    // Clamped at zero: in a panel narrower than the minimum the columns keep their needed widths
    // and run past the right edge instead of shrinking. The window's minimum width keeps that case
    // away.
    const int uebrig = std::max(0, breite - noetig);
    int links = uebersicht_rand;
    for (int i = 0; i < 3; ++i) {
        s[i].links = links;
        // The spare room goes to the captions, a third to each column; up to 2 px lost in the
        // division stay free at the right. Example: captions 100, 150 and 120, figures 80, panel
        // 686. Needed are 626, so 60 are spare and the captions get 120, 170 and 140. The columns
        // start at 4, 208 and 462, and the last ends at 682, 4 px before the edge.
        s[i].beschriftung = beschriftung[i] + uebrig / 3;
        s[i].wert = wert;
        links += s[i].beschriftung + s[i].wert + uebersicht_rand;
    }
    return s;
}

// Four margins of 4 px: one before the first column and one after each. Captions of 100, 150 and
// 120 with figures of 80 need 4 + 370 + 240 + 12 = 626 px. uebersicht_spalten packs its columns
// with the same margins, so the two must be changed together, otherwise the minimum width no
// longer matches the packed columns.
int uebersicht_mindestbreite(const std::array<int, 3> &beschriftung, int wert)
{
    return uebersicht_rand + beschriftung[0] + beschriftung[1] + beschriftung[2] + 3 * wert
        + 3 * uebersicht_rand;
}

} // namespace artikel

using artikel::pixel;

namespace {

using artikel::fensterbau::auswahlliste;
using artikel::fensterbau::benannt;
using artikel::fensterbau::knopf;

// The left edge of the stock history's options and chart.
constexpr int bestandsverlauf_x = 9300;

// Places a plain caption, in twips from the parent's corner. The default height of 315 is the same
// as that of the text boxes and date fields, so a caption given the same top lines up with its
// field. It gets no object name; a caller that needs one sets it on the returned label.
QLabel *beschriftung(QWidget *eltern, const QString &text, int links, int oben, int breite,
                     int hoehe = 315)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(forms::twipsRect(links, oben, breite, hoehe));
    return l;
}

// Date fields have one fixed size, 1350 by 315. Callers count on it when they put something to the
// right, such as the time boxes at an offset of 1420.
forms::DatePicker *datum(QWidget *eltern, const char *name, int links, int oben)
{
    auto *d = benannt(new forms::DatePicker(eltern), name);
    d->setGeometry(forms::twipsRect(links, oben, 1350, 315));
    return d;
}

QLineEdit *textbox(QWidget *eltern, const char *name, int links, int oben, int breite)
{
    auto *t = benannt(new QLineEdit(eltern), name);
    t->setGeometry(forms::twipsRect(links, oben, breite, 315));
    return t;
}

// Builds a list with its columns in the order given, each as title and width in twips. That order
// is also the column order that code filling the rows has to keep. The rectangle is in twips and
// counts from the parent's corner, without taking off a tab strip.
forms::ListView *liste(QWidget *eltern, const char *name, const QRect &twips,
                       const std::vector<std::pair<QString, int>> &spalten)
{
    auto *l = benannt(new forms::ListView(eltern), name);
    l->setGeometry(pixel(twips));
    for (const auto &[titel, breite] : spalten)
        l->ColumnHeaders.Add(titel, breite);
    return l;
}

// A figure starts as "0,00" and is aligned right so that the decimals of a column stand under each
// other. Quantities that aren't money have to replace this text afterwards.
QLabel *wertfeld(QWidget *eltern, const char *name, int links, int oben, int breite)
{
    auto *l = benannt(new QLabel(QStringLiteral("0,00"), eltern), name);
    l->setGeometry(forms::twipsRect(links, oben, breite, 255));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

// Builds the window from the outside in. The header and tab pages come first, then the minimum
// size and the help symbols that need those pages, and layout_anwenden last, since it reaches into
// widgets made by the page methods. Charts, statistics views and the document browser are left
// out; reiterteile_bauen makes them on demand. The lambda given to txt_suchfeld reads
// Picture_Artikel_Tabelle when it is called, so it may not run before listenseite_aufbauen has
// made that panel.
Artikelverwaltung::Artikelverwaltung()
    : help(this, QStringLiteral("help"))
    , txtFields(this, QStringLiteral("txtFields"))
    , txt_suchfeld(this, QStringLiteral("txt_suchfeld"),
                   [this](QWidget *) { return new QLineEdit(Picture_Artikel_Tabelle); })
    , Bild_Nr(this, QStringLiteral("Bild_Nr"))
    , txt_Zeit_von_Angebotspreise(this, QStringLiteral("txt_Zeit_von_Angebotspreise"))
    , txt_Zeit_bis_Angebotspreise(this, QStringLiteral("txt_Zeit_bis_Angebotspreise"))
    , Option_BEstandspflege_art(this, QStringLiteral("Option_BEstandspflege_art"))
    , Option_Bestands_Verlauf_Auswahl(this, QStringLiteral("Option_Bestands_Verlauf_Auswahl"))
    , cmd_suche_lieferant(this, QStringLiteral("cmd_suche_lieferant"))
    , layout_(artikel::Artikellayout::entwurf())
{
    setObjectName(artikel::fenstername);
    setWindowTitle(artikel::fenstername);
    // This is the inner size, 14700 by 8750 twips. Qt holds back the resize event of a window that
    // isn't shown yet, so resizeEvent doesn't get to layout_anwenden while the pages are still
    // missing.
    resize(forms::twips(artikel::entwurf_breite - artikel::rand_breite),
           forms::twips(artikel::entwurf_hoehe - artikel::rand_hoehe));

    kopf_aufbauen();
    // Made after the header, so it is stacked above Menu_oben. The order of the titles below fixes
    // the tab numbers 0 to 6 that reiterteile_bauen switches on.
    SSTab1 = benannt(new QTabWidget(this), "SSTab1");
    const QString seiten[] = {QStringLiteral("Liste"),
                              QStringLiteral("Artikelübersicht"),
                              QStringLiteral("Preis "),
                              QStringLiteral("Bestand"),
                              QStringLiteral("Einkauf-Herstellung"),
                              QStringLiteral("Info"),
                              QStringLiteral("Verkaufstatistik Artikel")};
    QWidget *seite[7];
    // The detail tabs keep their design size; a smaller window scrolls them.
    for (int i = 0; i < 7; ++i)
        seite[i] = artikel::fensterbau::reiterseite(
            SSTab1, i, seiten[i],
            i >= 1 && i <= 4 ? QSize(forms::twips(14300), forms::twips(7450)) : QSize());
    listenseite_aufbauen(seite[0]);
    uebersichtseite_aufbauen(seite[1]);
    preisseite_aufbauen(seite[2]);
    bestandseite_aufbauen(seite[3]);
    einkaufseite_aufbauen(seite[4]);
    infoseite_aufbauen(seite[5]);
    statistikseite_aufbauen(seite[6]);
    druck_aufbauen();
    // Needs the overview's cells and the options' column, so it can't run before
    // listenseite_aufbauen. It measures what exists at this moment.
    mindestgroesse_setzen();

    // Help symbols: hidden until the program-wide help switch shows them.
    const std::pair<QWidget *, QPoint> hilfeorte[] = {
        {Liste_Suche, {20, 2}}, {Picture_Lagerwerte_uebersicht, {2, 2}},
        {seite[1], {360, 8}},   {seite[1], {360, 60}},
        {seite[2], {200, 8}},   {seite[2], {20, 220}},
        {seite[3], {930, 4}},   {seite[4], {20, 4}},
        {seite[4], {560, 4}},   {seite[5], {940, 4}},
        {seite[6], {940, 4}},   {Frame_Zusatz_optionen, {92, 4}},
    };
    // The places are pixels, not twips like nearly everything else here. A symbol's position in
    // the list becomes its index in help, so a new entry belongs at the end, and the 12 has to
    // grow with the list.
    for (int i = 0; i < 12; ++i) {
        auto *h = artikel::fensterbau::hilfesymbol(hilfeorte[i].first,
                                                   QRect(hilfeorte[i].second, QSize(14, 14)));
        // The window sees the symbol's events before the symbol does, because a plain label has no
        // click of its own to connect to.
        h->installEventFilter(this);
        help.add(i, h)->hide();
    }

    // The offer-price time boxes and the statistics controls exist as the window's design
    // holds them; each stands on its tab.
    verdrahten();
    tabs_verdrahten();
    lager_verdrahten();
    bilder_verdrahten();
    werkzeuge_einbauen();
    layout_anwenden();
}

void Artikelverwaltung::kopf_aufbauen()
{
    // Made first on purpose: Qt stacks later children above earlier ones, so the buttons that
    // follow lie on this strip. Made last, it would cover them. Its place and width come from
    // layout_anwenden.
    Menu_oben = benannt(new QLabel(this), "Menu_oben");
    Menu_oben->setScaledContents(true);
    Menu_oben->setStyleSheet(QStringLiteral("background:#dfe6ee"));
    Menu_rechts = benannt(new QLabel(this), "Menu_rechts");
    Menu_rechts->setScaledContents(true);
    // Fixed at the design's right end, 13200 + 1500 = 14700. A wider window stretches Menu_oben
    // but leaves this picture where it is.
    Menu_rechts->setGeometry(forms::twipsRect(13200, 0, 1500, 600));
    cmd_neu_DS = knopf(this, "cmd_neu_DS", QStringLiteral("Neu"), 120, 120, 900);
    cmd_bearbeite_DS = knopf(this, "cmd_bearbeite_DS", QStringLiteral("Ändern"), 1080, 120, 900);
    cmd_loesche_DS = knopf(this, "cmd_loesche_DS", QStringLiteral("Löschen"), 2040, 120, 900);
    cmd_bearbeiten_ABBRUCH =
        knopf(this, "cmd_bearbeiten_ABBRUCH", QStringLiteral("Abbrechen"), 3000, 120, 1050);
    cmd_SPEICHERN = knopf(this, "cmd_SPEICHERN", QStringLiteral("Speichern"), 4110, 120, 1050);
    cmd_SPEICHERN_exit = knopf(this, "cmd_SPEICHERN_exit",
                               QStringLiteral("Speichern und schließen"), 5220, 120, 2250);
    cmd_Kopie_DS =
        knopf(this, "cmd_Kopie_DS", QStringLiteral("Duplikat erstellen"), 7530, 120, 1800);
    Command_zurueck = knopf(this, "Command_zurueck", QStringLiteral("<"), 9450, 120, 450);
    Command_weiter = knopf(this, "Command_weiter", QStringLiteral(">"), 9930, 120, 450);
    // The caption is 300 wide and the number field starts right behind it, at 10560 + 300 = 10860.
    lbl_ID = beschriftung(this, QStringLiteral("ID"), 10560, 150, 300);
    lbl_ID->setObjectName(QStringLiteral("lbl_ID"));
    ID_Nummer = benannt(new QLabel(QStringLiteral("0"), this), "ID_Nummer");
    ID_Nummer->setGeometry(forms::twipsRect(10860, 150, 1200, 315));
    ID_Nummer->setFrameShape(QFrame::Panel);
    ID_Nummer->setFrameShadow(QFrame::Sunken);
    show_help = knopf(this, "show_help", QStringLiteral("Hilfe"), 12240, 120, 840);
    show_help->setToolTip(QStringLiteral("Hilfesymbole ein- oder ausblenden"));
}

void Artikelverwaltung::listenseite_aufbauen(QWidget *seite)
{
    // Everything on the first tab hangs in this frame, so the tab strip has to be taken off only
    // once, for the frame itself. Its contents count from its corner.
    Frame_Liste = benannt(new QFrame(seite), "Frame_Liste");
    Frame_Zusatz_optionen = benannt(new QFrame(Frame_Liste), "Frame_Zusatz_optionen");
    Frame_Zusatz_optionen->setFrameShape(QFrame::StyledPanel);
    auto *zusatz =
        beschriftung(Frame_Zusatz_optionen, QStringLiteral("Zusatzoptionen"), 60, 60, 1400);
    zusatz->setStyleSheet(QStringLiteral("font-weight:bold"));
    auto *zusatz_text = beschriftung(
        Frame_Zusatz_optionen,
        QStringLiteral("Die Liste zeigt die gefundenen Artikel. Ein Doppelklick öffnet den "
                       "Artikel, ein Klick auf einen Spaltenkopf sortiert."),
        60, 420, 1560, 2400);
    zusatz_text->setWordWrap(true);
    zusatz_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Liste_Suche = benannt(new QFrame(Frame_Liste), "Liste_Suche");
    // The grey backing is made before the search controls so that it lies beneath them.
    // layout_anwenden later widens it with the panel.
    bggrau_Liste_Suche = benannt(new QLabel(Liste_Suche), "bggrau_Liste_Suche");
    bggrau_Liste_Suche->setStyleSheet(QStringLiteral("background:#eceff3"));
    bggrau_Liste_Suche->setGeometry(forms::twipsRect(0, 0, 12240, 1200));
    // The search controls stand in three rows with tops 60, 450 and 840, a step of 390. That fits
    // the panel's height of 1200.
    QWidget *s = Liste_Suche;
    beschriftung(s, QStringLiteral("Suchwort"), 60, 60, 750);
    txt_Suchstring = textbox(s, "txt_Suchstring", 810, 60, 2400);
    beschriftung(s, QStringLiteral("Feld"), 3300, 60, 450);
    Combo_suche_in_Spalte = auswahlliste(s, "Combo_suche_in_Spalte", 3750, 60, 2100);
    beschriftung(s, QStringLiteral("Datum eingrenzen"), 6000, 60, 1350);
    Combo_suche_nach_Datum = auswahlliste(s, "Combo_suche_nach_Datum", 7350, 60, 1900);
    txt_DATUM_von = datum(s, "txt_DATUM_von", 9300, 60);
    txt_DATUM_bis = datum(s, "txt_DATUM_bis", 10700, 60);
    beschriftung(s, QStringLiteral("Kategorie 1"), 60, 450, 900);
    Combo_Kategorie2 = auswahlliste(s, "Combo_Kategorie2", 960, 450, 1500, true);
    beschriftung(s, QStringLiteral("Kategorie 2/3"), 2550, 450, 1050);
    Combo_Kategorie2B = auswahlliste(s, "Combo_Kategorie2B", 3600, 450, 1500, true);
    Combo_Kategorie2C = auswahlliste(s, "Combo_Kategorie2C", 5150, 450, 1500, true);
    beschriftung(s, QStringLiteral("Hauptlagerort"), 6750, 450, 1050);
    Combo_HauptLager_Auswahl2 = auswahlliste(s, "Combo_HauptLager_Auswahl2", 7800, 450, 1300, true);
    beschriftung(s, QStringLiteral("Regal/Fach"), 9200, 450, 950);
    Combo_LAGERORT_im_Lagerl_Auswahl2 =
        auswahlliste(s, "Combo_LAGERORT_im_Lagerl_Auswahl2", 10150, 450, 1500, true);
    Check_Lagerartikel =
        benannt(new QCheckBox(QStringLiteral("nur Lagerartikel"), s), "Check_Lagerartikel");
    Check_Lagerartikel->setGeometry(forms::twipsRect(60, 840, 1650, 315));
    Check_POS = benannt(new QCheckBox(QStringLiteral("nur bestandsgepflegte "), s), "Check_POS");
    Check_POS->setGeometry(forms::twipsRect(1740, 840, 2250, 315));
    Check_POS->setToolTip(QStringLiteral(
        "Keine Artikel anzeigen die mit POS Kennzeichen [nein] gekennzeichnet sind"));
    Check_BestandgroesserNull =
        benannt(new QCheckBox(QStringLiteral("nur Bestand > 0"), s), "Check_BestandgroesserNull");
    Check_BestandgroesserNull->setGeometry(forms::twipsRect(4020, 840, 1650, 315));
    Combo_Lieferant = auswahlliste(s, "Combo_Lieferant", 5700, 840, 1300);
    for (const char *l : {"Lieferant1", "Lieferant2", "Lieferant3"})
        Combo_Lieferant->AddItem(QString::fromLatin1(l));
    // Selects "Lieferant1", so the supplier filter has a column chosen from the start.
    Combo_Lieferant->setListIndex(0);
    Lieferant = textbox(s, "Lieferant", 7050, 840, 1450);
    Lieferant->setToolTip(
        QStringLiteral("Nur Artikel anzeigen bei welchen folgender Lieferant hinterlegt wurde..."));
    cmd_ansicht_refresh =
        knopf(s, "cmd_ansicht_refresh", QStringLiteral("Aktualisieren"), 8600, 810, 1350);
    beschriftung(s, QStringLiteral("Datensätze"), 10050, 840, 900);
    // Room for "mindestens 100" while a long list's IDs are read, and for a million.
    lbl_Anzahl_DS = benannt(new QLabel(QStringLiteral("0"), s), "lbl_Anzahl_DS");
    lbl_Anzahl_DS->setGeometry(forms::twipsRect(10950, 840, 1260, 315));

    SSTab1_Ansicht = benannt(new QTabBar(Frame_Liste), "SSTab1_Ansicht");
    for (const char *t : {"Ansicht 1", "Ansicht 2", "Ansicht 3", "Ansicht 4", "Eigene Ansicht"})
        SSTab1_Ansicht->addTab(QString::fromUtf8(t));
    SSTab1_Ansicht->setExpanding(false);
    SSTab1_Ansicht->setToolTip(QStringLiteral("Doppelklick auf den Reiter  der Spalte 5 um die "
                                              "Ansicht der angezeigten Spalten zu editieren..."));
    // Fills the gap left of the view tabs: 1770 + 345 = 2115, and the tab bar starts at 2130. Both
    // have their top at 1260.
    cmd_Vorschau_Tabelle_Ansicht_editieren =
        knopf(Frame_Liste, "cmd_Vorschau_Tabelle_Ansicht_editieren", QStringLiteral("..."), 1770,
              1260, 345, 330);
    cmd_Vorschau_Tabelle_Ansicht_editieren->setToolTip(
        QStringLiteral("Spalten der eigenen Ansicht wählen"));
    cmd_Vorschau_Tabelle_Ansicht_editieren->hide();

    Picture_Artikel_Tabelle = benannt(new QWidget(Frame_Liste), "Picture_Artikel_Tabelle");
    // Entry 0 stays hidden and serves as the pattern; the other search fields come from the lambda
    // given to txt_suchfeld in the constructor. The panel made just above has to exist first
    // because it is the parent of them all.
    txt_suchfeld.add(0, new QLineEdit(Picture_Artikel_Tabelle))->hide(); // the template
    txt_suchfeld(0)->setGeometry(forms::twipsRect(0, 0, 600, 315));
    grdDataGrid = benannt(new forms::DataGrid(Picture_Artikel_Tabelle), "grdDataGrid");
    grdDataGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDataGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    VScroll_grid = benannt(new QScrollBar(Qt::Vertical, Frame_Liste), "VScroll_grid");
    // Stands left of the grid, ending at 2085 where the table panel starts at 2130. It counts from
    // Frame_Liste, so its top is the panel's plus the grid's, 1620 + 330 = 1950, and its height is
    // the grid's design height.
    VScroll_grid->setGeometry(forms::twipsRect(1830, 1950, 255, 3730));
    VScroll_grid->setPageStep(1);
    VScroll_grid->setSingleStep(1);

    Picture_Lagerwerte_uebersicht =
        benannt(new QFrame(Frame_Liste), "Picture_Lagerwerte_uebersicht");
    Picture_Lagerwerte_uebersicht->setFrameShape(QFrame::StyledPanel);
    QWidget *p = Picture_Lagerwerte_uebersicht;
    bggrau_lagerwerte_uebersicht = benannt(new QLabel(p), "bggrau_lagerwerte_uebersicht");
    bggrau_lagerwerte_uebersicht->setStyleSheet(QStringLiteral("background:#eceff3"));
    // Backs the heading only: 300 twips high, while the first row of figures starts at 330. As it
    // is made first, the heading lies above it.
    bggrau_lagerwerte_uebersicht->setGeometry(forms::twipsRect(0, 0, 11940, 300));
    Label_Lagerwerte_uebersicht =
        benannt(new QLabel(QStringLiteral("Lagerwerte Übersicht aller Artikel mit Bestand > 0"), p),
                "Label_Lagerwerte_uebersicht");
    Label_Lagerwerte_uebersicht->setGeometry(forms::twipsRect(60, 30, 11800, 255));
    Label_Lagerwerte_uebersicht->setStyleSheet(QStringLiteral("font-weight:bold"));
    // The same column starts, caption width and figure width as uebersicht_links and its
    // neighbours above. These are only starting places: lagerwerte_einpassen sets the horizontal
    // ones anew on each layout, while the row tops given here remain.
    const int spalte[] = {60, 4030, 8000};
    const int zeile[] = {330, 600, 870, 1140};
    constexpr int bez = 2500;
    constexpr int wert = 1400;
    // Makes one caption with its figure and enters the pair in lagerwertzellen_ with column and
    // row. That list is what lagerwerte_masse measures and lagerwerte_einpassen moves, so a figure
    // made without this lambda would stay behind when the panel changes its width. Column 1 puts
    // the caption at 4030 and the figure at 4030 + 2500 = 6530.
    const auto zelle = [&](const QString &text, const char *name, int sp, int ze) {
        QLabel *b = beschriftung(p, text, spalte[sp], zeile[ze], bez, 255);
        QLabel *w = wertfeld(p, name, spalte[sp] + bez, zeile[ze], wert);
        lagerwertzellen_.push_back({b, w, sp, ze});
        return std::pair {b, w};
    };
    lbl_Lager_vk_netto =
        zelle(QStringLiteral("Verkaufswert (netto):"), "lbl_Lager_vk_netto", 0, 0).second;
    lbl_Lager_mwst = zelle(QStringLiteral("MwSt.:"), "lbl_Lager_mwst", 0, 1).second;
    // Row 2 stays empty in this column so that the gross value stands level with the gross
    // purchase value in column 1, which needs two rows for its taxes.
    lbl_Lager_vk_brutto =
        zelle(QStringLiteral("Verkaufswert(brutto):"), "lbl_Lager_vk_brutto", 0, 3).second;
    lbl_Lager_EK = zelle(QStringLiteral("Einkaufswert(netto):"), "lbl_Lager_EK", 1, 0).second;
    // The captions of the two tax rows are kept as members beside their figures. For the other
    // cells only the figure can be reached later by a member of its own.
    auto [bez1, wert1] = zelle(QStringLiteral("Steuer 1:"), "lbl_Lager_EK_mwst1", 1, 1);
    lblbez_Lager_EK_mwst1 = benannt(bez1, "lblbez_Lager_EK_mwst1");
    lbl_Lager_EK_mwst1 = wert1;
    auto [bez2, wert2] = zelle(QStringLiteral("Steuer 2:"), "lbl_Lager_EK_mwst2", 1, 2);
    lblbez_Lager_EK_mwst2 = benannt(bez2, "lblbez_Lager_EK_mwst2");
    lbl_Lager_EK_mwst2 = wert2;
    lbl_Lager_EK_brutto =
        zelle(QStringLiteral("Einkaufswert(brutto)"), "lbl_Lager_EK_brutto", 1, 3).second;
    lbl_Lager_anzahl_artikel =
        zelle(QStringLiteral("Anzahl verschiedene Artikel:"), "lbl_Lager_anzahl_artikel", 2, 0)
            .second;
    lbl_Lager_gesamtmenge =
        zelle(QStringLiteral("Gesamtmenge aller Artikel:"), "lbl_Lager_gesamtmenge", 2, 1).second;
    lbl_Lager_beschaffungskosten =
        zelle(QStringLiteral("Beschaffungskosten:"), "lbl_Lager_beschaffungskosten", 2, 2).second;
    // A count and a quantity, not sums of money.
    lbl_Lager_anzahl_artikel->setText(QStringLiteral("0"));
    lbl_Lager_gesamtmenge->setText(QStringLiteral("0"));
    // Uses the free fourth row of the third column. It starts at 8000 + 2500 - 100 = 10400 and
    // ends at 11900, where that column's figures end; lagerwerte_einpassen keeps this right edge.
    cmd_layout_neu_laden = knopf(p, "cmd_layout_neu_laden", QStringLiteral("Neu berechnen"),
                                 spalte[2] + bez - 100, 1110, 1500, 330);
}

// Turns the fixed differences in the resize rule into a minimum window size. It is a snapshot: a
// longer caption, another font or a new widget in the options' column changes nothing until it
// runs again.
void Artikelverwaltung::mindestgroesse_setzen()
{
    // The window is never narrower than the overview needs to show its captions and figures
    // whole; a smaller main window scrolls it.
    const artikel::Artikellayout e = artikel::Artikellayout::entwurf();
    // The resize rule keeps the panel this much narrower than the window (twips).
    const int rechts = e.Menu_oben.width() - e.Picture_Lagerwerte_uebersicht.width();
    std::array<int, 3> noetig {};
    int zahl = 0;
    lagerwerte_masse(noetig, zahl);
    // The needed width counts the inside of the panel, so its frame is added on both sides;
    // lagerwerte_einpassen later measures that inside with contentsRect.
    setMinimumWidth(forms::twips(rechts) + artikel::uebersicht_mindestbreite(noetig, zahl)
                    + Picture_Lagerwerte_uebersicht->frameWidth() * 2);
    // Nor lower than the options' column holds its buttons: the rule keeps that column this
    // much lower than the window (twips).
    int unten = 0;
    // The search goes down through all levels, so each lower edge is mapped into the column's own
    // coordinates before it is compared.
    for (const QWidget *w : Frame_Zusatz_optionen->findChildren<QWidget *>()) {
        // isHidden is false for a child that merely waits for its window to be shown, so the
        // controls count while the constructor is still running. isVisible would be false for them
        // all at that point and give a column height of zero.
        if (!w->isHidden())
            unten = std::max(unten, w->mapTo(Frame_Zusatz_optionen, QPoint(0, w->height())).y());
    }
    // 8750 - 7190 = 1560 twips, the distance the rule keeps between the window's inner height and
    // the column's. Added to the lowest edge found, it gives the window height at which the last
    // control is still whole.
    const int abzug = artikel::entwurf_hoehe_ohne_rand() - e.Frame_Zusatz_optionen.height();
    setMinimumHeight(unten + forms::twips(abzug) + Frame_Zusatz_optionen->frameWidth() + 2);
}

// What the overview's captions need per column, and its widest figure (a stock worth millions).
void Artikelverwaltung::lagerwerte_masse(std::array<int, 3> &beschriftung, int &wert) const
{
    // Starts from zero because the loop below only raises the values; whatever the caller passed
    // in is dropped.
    beschriftung = {};
    const QFontMetrics fm = Picture_Lagerwerte_uebersicht->fontMetrics();
    // The amount shown here is the widest one that room is kept for. The 2 px added here and to
    // the captions are slack against text that just touches its label's edge.
    wert = fm.horizontalAdvance(QStringLiteral("9.999.999,99 €")) + 2;
    // Each column gets the width of its widest caption, but at least that of a sample tax caption,
    // so a short text such as "Steuer 1:" may later be replaced by one of that length without a
    // new layout. The column number is used as an index and has to stay within 0 to 2.
    for (const Lagerwertzelle &z : lagerwertzellen_)
        beschriftung[z.spalte] =
            std::max(beschriftung[z.spalte],
                     std::max(fm.horizontalAdvance(z.beschriftung->text()),
                              fm.horizontalAdvance(QStringLiteral("EK brutto (19,00%)")))
                         + 2);
}

// Moves the overview's cells to the columns that fit the panel as it is now. Only left edges and
// widths change; tops and heights stay as listenseite_aufbauen set them. It reads the panel's real
// width, so the panel must have its new geometry before this is called.
void Artikelverwaltung::lagerwerte_einpassen()
{
    std::array<int, 3> noetig {};
    int zahl = 0;
    lagerwerte_masse(noetig, zahl);
    const int innen = Picture_Lagerwerte_uebersicht->contentsRect().width();
    const std::array<artikel::Uebersichtsspalte, 3> s =
        artikel::uebersicht_spalten(innen, noetig, zahl);
    for (const Lagerwertzelle &z : lagerwertzellen_) {
        const artikel::Uebersichtsspalte &sp = s[z.spalte];
        z.beschriftung->setGeometry(sp.links, z.beschriftung->y(), sp.beschriftung,
                                    z.beschriftung->height());
        z.wert->setGeometry(sp.links + sp.beschriftung, z.wert->y(), sp.wert, z.wert->height());
    }
    // The button ends where the last column's figures end, as wide as its text needs.
    const int knopf = std::max(forms::twips(1500), cmd_layout_neu_laden->sizeHint().width());
    const int ende = s[2].links + s[2].beschriftung + s[2].wert;
    cmd_layout_neu_laden->setGeometry(ende - knopf, cmd_layout_neu_laden->y(), knopf,
                                      cmd_layout_neu_laden->height());
}

// Makes a numbered field with its caption in front: the caption stands at links, the box starts at
// links + beschriftungsbreite. With an empty text no caption is made, but the width still shifts
// the box, so callers without a caption pass 0 to place the box exactly at links.
QLineEdit *Artikelverwaltung::feld(QWidget *seite, int index, int links, int oben, int breite,
                                   const QString &text, int beschriftungsbreite)
{
    if (!text.isEmpty())
        beschriftung(seite, text, links, oben, beschriftungsbreite);
    auto *box = new QLineEdit(seite);
    box->setGeometry(forms::twipsRect(links + beschriftungsbreite, oben, breite, 315));
    // The index is the box's identity for the rest of the window and has nothing to do with its
    // place on screen. The page methods here use the numbers 0 to 62, each exactly once, the info
    // boxes taking 4 to 7. A new field needs a number that isn't among them.
    txtFields.add(index, box);
    return box;
}

void Artikelverwaltung::uebersichtseite_aufbauen(QWidget *seite)
{
    constexpr int lb = 1750;
    int y = 120;
    const auto zeile = [&](int index, const QString &text, int breite = 3600) {
        QLineEdit *box = feld(seite, index, 120, y, breite, text, lb);
        // The row is advanced before the lambda returns, so anything meant to stand beside the box
        // just made has to use y - 390.
        y += 390;
        return box;
    };
    zeile(0, QStringLiteral("Artikel Nr."));
    lbl_Art_Nr_Hinweis = benannt(new QLabel(seite), "lbl_Art_Nr_Hinweis");
    zeile(1, QStringLiteral("Bezeichnung"));
    zeile(17, QStringLiteral("EAN"));
    lbl_EAN_Hinweis = benannt(new QLabel(seite), "lbl_EAN_Hinweis");
    zeile(18, QStringLiteral("Seriennummer"));
    zeile(58, QStringLiteral("Einheit"), 1600);
    // Sits beside its box: the box ends at 120 + 1750 + 1600 = 3470, the list starts at 3520 and
    // ends at 5470, just like the boxes with the default width of 3600.
    Combo_Einheit = auswahlliste(seite, "Combo_Einheit", 3520, y - 390, 1950);
    zeile(20, QStringLiteral("Kategorie 1"), 1600);
    Combo_Kategorie = auswahlliste(seite, "Combo_Kategorie", 3520, y - 390, 1950);
    zeile(35, QStringLiteral("Kategorie 2"), 1600);
    Combo_KategorieB = auswahlliste(seite, "Combo_KategorieB", 3520, y - 390, 1950);
    zeile(36, QStringLiteral("Kategorie 3"), 1600);
    Combo_KategorieC = auswahlliste(seite, "Combo_KategorieC", 3520, y - 390, 1950);
    zeile(60, QStringLiteral("Hinweis 1"));
    zeile(61, QStringLiteral("Hinweis 2"));
    // Both warnings go below the fields, not beside the ones they belong to. After ten rows y is
    // 120 + 10 * 390 = 4020, so they stand at 4080 and 4470.
    for (QLabel *hinweis : {lbl_Art_Nr_Hinweis, lbl_EAN_Hinweis}) {
        hinweis->setGeometry(forms::twipsRect(120, y + 60, 5400, 315));
        hinweis->setStyleSheet(QStringLiteral("color:#b00020"));
        y += 390;
    }

    // Back to the top for the second column. Its boxes run from 5700 + 1500 = 7200 to 8500, clear
    // of the picture at 8800.
    y = 120;
    const auto mass = [&](int index, const QString &text) {
        feld(seite, index, 5700, y, 1300, text, 1500);
        y += 390;
    };
    mass(25, QStringLiteral("Länge"));
    mass(26, QStringLiteral("Breite"));
    mass(27, QStringLiteral("Höhe"));
    mass(24, QStringLiteral("Gewicht brutto"));
    mass(28, QStringLiteral("Gewicht netto"));
    mass(29, QStringLiteral("Form"));
    mass(30, QStringLiteral("Farbe"));

    Bild1 = benannt(new QLabel(seite), "Bild1");
    Bild1->setGeometry(forms::twipsRect(8800, 120, 5200, 3000));
    Bild1->setFrameShape(QFrame::StyledPanel);
    Bild1->setScaledContents(true);
    Image_Bild_nicht_gefunden_warnung =
        benannt(new QLabel(QStringLiteral("Bild nicht gefunden"), seite),
                "Image_Bild_nicht_gefunden_warnung");
    Image_Bild_nicht_gefunden_warnung->setGeometry(forms::twipsRect(8900, 200, 2000, 315));
    Image_Bild_nicht_gefunden_warnung->setStyleSheet(QStringLiteral("color:#b00020"));
    // Made after the picture and placed inside its area, so it lies on top of it when it is shown.
    // Hidden until then.
    Image_Bild_nicht_gefunden_warnung->hide();
    for (int i = 0; i < 3; ++i) {
        auto *b = new QPushButton(QStringLiteral("Bild %1").arg(i + 1), seite);
        b->setGeometry(forms::twipsRect(8800 + i * 1000, 3200, 900, 345));
        // The array counts from 0 while the button's text counts from 1: index 0 reads "Bild 1".
        Bild_Nr.add(i, b);
    }
    // The three picture fields have the numbers 45, 21 and 22, so they can't be reached by
    // counting on from the first one.
    feld(seite, 45, 8800, 3660, 4300, QStringLiteral("Bild 1"), 900);
    feld(seite, 21, 8800, 4050, 4300, QStringLiteral("Bild 2"), 900);
    feld(seite, 22, 8800, 4440, 4300, QStringLiteral("Bild 3"), 900);
    cmd_suche_Bild =
        knopf(seite, "cmd_suche_Bild", QStringLiteral("Bild suchen"), 9700, 4860, 1500);
    bild_scannen_2 =
        knopf(seite, "bild_scannen_2", QStringLiteral("Bild scannen"), 11300, 4860, 1500);
}

void Artikelverwaltung::preisseite_aufbauen(QWidget *seite)
{
    constexpr int lb = 1500;
    int y = 120;
    const auto preis = [&](int index, const QString &text, int breite = 1300) {
        feld(seite, index, 120, y, breite, text, lb);
        y += 390;
    };
    preis(8, QStringLiteral("EK netto"));
    preis(9, QStringLiteral("VK netto"));
    preis(10, QStringLiteral("MwSt. %"), 600);
    // The rate's box is only 600 wide and ends at 2220, which leaves room for the list up to 2280
    // + 740 = 3020.
    Combo_MwST_Satz = auswahlliste(seite, "Combo_MwST_Satz", 2280, y - 390, 740);
    preis(19, QStringLiteral("VK brutto"));
    preis(31, QStringLiteral("VK 2"));
    preis(32, QStringLiteral("VK 3"));
    preis(33, QStringLiteral("VK 4"));
    preis(34, QStringLiteral("VK 5"));
    Cmd_VK_netto_Kalkulation = knopf(seite, "Cmd_VK_netto_Kalkulation",
                                     QStringLiteral("VK netto berechnen"), 120, y, 2800);
    y += 450;
    // This caption is longer than the others, so it gets 2100 instead of 1500, and the box starts
    // at 2220.
    feld(seite, 62, 120, y, 700, QStringLiteral("ermäßigt erlaubt"), 2100);

    // Packaging units: a row per unit.
    const int sx[] = {3800, 5100, 5950, 6950, 7950};
    const char *titel[] = {"Bezeichnung", "Menge", "VK netto", "VK brutto", "Mehrpreis"};
    const int sb[] = {1250, 800, 950, 950, 950};
    for (int i = 0; i < 5; ++i)
        beschriftung(seite, QString::fromUtf8(titel[i]), sx[i], 120, sb[i]);
    // Field numbers by row (unit) and column (the titles above). The rows don't follow one
    // formula: the third starts with 46 because 45 is a picture field. Row 2, column 3 is field
    // 54, placed at 6950, 510 + 2 * 390 = 1290.
    const int vpe[3][5] = {{41, 42, 49, 52, 55}, {43, 44, 50, 53, 56}, {46, 47, 51, 54, 57}};
    for (int r = 0; r < 3; ++r) {
        const int zy = 510 + r * 390;
        beschriftung(seite, QStringLiteral("VPE %1").arg(r + 1), 3200, zy, 600);
        // The columns have their titles above them, so the boxes get no caption and a caption
        // width of 0, which puts them exactly at sx.
        for (int c = 0; c < 5; ++c)
            feld(seite, vpe[r][c], sx[c], zy, sb[c], {}, 0);
    }

    Picture_Pfand = benannt(new QFrame(seite), "Picture_Pfand");
    Picture_Pfand->setFrameShape(QFrame::StyledPanel);
    Picture_Pfand->setGeometry(forms::twipsRect(3200, 1800, 5800, 1300));
    beschriftung(Picture_Pfand, QStringLiteral("Pfand"), 60, 30, 1000)
        ->setStyleSheet(QStringLiteral("font-weight:bold"));
    // These fields have the frame as parent, so their places count from its corner, yet they
    // belong to txtFields like those placed directly on the page.
    feld(Picture_Pfand, 39, 60, 390, 3000, QStringLiteral("Bezeichnung"), 1500);
    feld(Picture_Pfand, 38, 60, 780, 1000, QStringLiteral("Pfand brutto"), 1500);
    feld(Picture_Pfand, 37, 2800, 780, 600, QStringLiteral("MwSt. %"), 800);

    // Time-limited offer prices.
    beschriftung(seite, QStringLiteral("Angebotspreise (zeitlich begrenzt)"), 3200, 3300, 4000)
        ->setStyleSheet(QStringLiteral("font-weight:bold"));
    Tabelle_Angebotspreise = liste(seite, "Tabelle_Angebotspreise", {3200, 3660, 5900, 3600},
                                   {{QStringLiteral("ID"), 500},
                                    {QStringLiteral("Artikel"), 750},
                                    {QStringLiteral("Menge"), 750},
                                    {QStringLiteral("Start"), 1200},
                                    {QStringLiteral("Zeit"), 700},
                                    {QStringLiteral("Ende"), 1200},
                                    {QStringLiteral("Zeit"), 700},
                                    {QStringLiteral("VK netto"), 1000},
                                    {QStringLiteral("VK brutto"), 1050}});
    const int ax = 9200;
    constexpr int alb = 1500;
    txt_Angebotspreise_Artikel_ID =
        textbox(seite, "txt_Angebotspreise_Artikel_ID", ax + alb, 3660, 900);
    beschriftung(seite, QStringLiteral("Angebot ID"), ax, 3660, alb);
    txt_Angebotspreise_Artikel_ID->setReadOnly(true);
    beschriftung(seite, QStringLiteral("Menge verfügbar"), ax, 4050, alb);
    txt_Angebotspreise_Menge = textbox(seite, "txt_Angebotspreise_Menge", ax + alb, 4050, 900);
    beschriftung(seite, QStringLiteral("von"), ax, 4440, alb);
    txt_DATUM_von_Angebotspreise = datum(seite, "txt_DATUM_von_Angebotspreise", ax + alb, 4440);
    beschriftung(seite, QStringLiteral("bis"), ax, 4830, alb);
    txt_DATUM_bis_Angebotspreise = datum(seite, "txt_DATUM_bis_Angebotspreise", ax + alb, 4830);
    // Each end of the period gets two time boxes behind its date: index 0 on the left, index 1 on
    // the right, for "von" and "bis" alike. The date field ends at 10700 + 1350 = 12050, and the
    // boxes start at 12120 and 12600.
    for (int i = 0; i < 2; ++i) {
        auto *v = new QLineEdit(seite);
        v->setGeometry(forms::twipsRect(ax + alb + 1420 + i * 480, 4440, 420, 315));
        txt_Zeit_von_Angebotspreise.add(i, v);
        auto *b = new QLineEdit(seite);
        b->setGeometry(forms::twipsRect(ax + alb + 1420 + i * 480, 4830, 420, 315));
        txt_Zeit_bis_Angebotspreise.add(i, b);
    }
    beschriftung(seite, QStringLiteral("VK netto"), ax, 5220, alb);
    vkNetto1 = textbox(seite, "vkNetto1", ax + alb, 5220, 1200);
    beschriftung(seite, QStringLiteral("VK brutto"), ax, 5610, alb);
    vkBrutto1 = textbox(seite, "vkBrutto1", ax + alb, 5610, 1200);
    lbl_Angebotspreise_Artikel_SAve_Status = benannt(new QLabel(QStringLiteral("(Neu)"), seite),
                                                     "lbl_Angebotspreise_Artikel_SAve_Status");
    lbl_Angebotspreise_Artikel_SAve_Status->setGeometry(
        forms::twipsRect(ax + alb + 1300, 5220, 1300, 315));
    cmd_art_Angebotspreise_neu_artikel =
        knopf(seite, "cmd_art_Angebotspreise_neu_artikel",
              QStringLiteral("Neuen Angebotszeitraum hinzufügen"), ax, 6050, 4900);
    cmd_Angebotspreise_Artikel_save = knopf(seite, "cmd_Angebotspreise_Artikel_save",
                                            QStringLiteral("Angebot speichern"), ax, 6500, 2400);
    cmd_Angebotspreise_Artikel_loesch =
        knopf(seite, "cmd_Angebotspreise_Artikel_loesch", QStringLiteral("Angebot löschen"),
              ax + 2500, 6500, 2400);
}

void Artikelverwaltung::bestandseite_aufbauen(QWidget *seite)
{
    SSTab_Bestand_Kat = benannt(new QTabWidget(seite), "SSTab_Bestand_Kat");
    SSTab_Bestand_Kat->setGeometry(forms::twipsRect(60, 60, 14200, 7300));
    // Made without a parent; addTab hands the page over to the tab widget, which deletes it with
    // itself. The same goes for the other pages handed to addTab here.
    auto *lager = new QWidget;
    auto *verkn = new QWidget;
    SSTab_Bestand_Kat->addTab(lager, QStringLiteral("Artikel Bestände - Warenlager"));
    SSTab_Bestand_Kat->addTab(
        verkn, QStringLiteral("Verknüpfungen - Bundle/Stückliste Artikel, Seriennummernpflege"));

    constexpr int lb = 1500;
    int y = 120;
    const auto zeile = [&](int index, const QString &text, int breite) {
        feld(lager, index, 120, y, breite, text, lb);
        y += 390;
    };
    zeile(2, QStringLiteral("Bestand"), 1200);
    zeile(3, QStringLiteral("Mindestbestand"), 1200);
    zeile(23, QStringLiteral("Hauptlager"), 1200);
    // A new store's name is typed here; as long as the column holds.
    Combo_HauptLager_Auswahl =
        auswahlliste(lager, "Combo_HauptLager_Auswahl", 2880, y - 390, 1500, true);
    // Works only on a list that can be typed into, since a QComboBox without editing has no line
    // edit to return. The last argument above must therefore stay true.
    Combo_HauptLager_Auswahl->lineEdit()->setMaxLength(20);
    zeile(59, QStringLiteral("Regal/Fach"), 1200);
    Combo_LAGERORT_im_Lagerl_Auswahl =
        auswahlliste(lager, "Combo_LAGERORT_im_Lagerl_Auswahl", 2880, y - 390, 1500);
    zeile(48, QStringLiteral("Lagerartikel"), 600);
    // Starts at 2280 rather than 2880 because the box before it is 600 wide instead of 1200: 120 +
    // 1500 + 600 = 2220.
    Combo_Artikel_Lagerkennzeichen =
        auswahlliste(lager, "Combo_Artikel_Lagerkennzeichen", 2280, y - 390, 900);
    zeile(40, QStringLiteral("Bestandspflege"), 600);
    Combo_Artikel_Bestandspflege =
        auswahlliste(lager, "Combo_Artikel_Bestandspflege", 2280, y - 390, 900);
    for (forms::ComboBox *c : {Combo_Artikel_Lagerkennzeichen, Combo_Artikel_Bestandspflege}) {
        // The order fixes the list index, 0 for "ja" and 1 for "nein", in both lists.
        c->AddItem(QStringLiteral("ja"));
        c->AddItem(QStringLiteral("nein"));
    }
    auto *einer = new QRadioButton(QStringLiteral("nur in einem Lager"), lager);
    einer->setGeometry(forms::twipsRect(120, y + 120, 2400, 315));
    Option_BEstandspflege_art.add(0, einer);
    auto *mehrere = new QRadioButton(QStringLiteral("in mehreren Lagern"), lager);
    mehrere->setGeometry(forms::twipsRect(120, y + 480, 2400, 315));
    Option_BEstandspflege_art.add(1, mehrere);
    einer->setChecked(true);

    Frame_UnterLager = benannt(new QFrame(lager), "Frame_UnterLager");
    Frame_UnterLager->setFrameShape(QFrame::StyledPanel);
    Frame_UnterLager->setGeometry(forms::twipsRect(4560, 120, 4500, 6300));
    // Hidden as a whole, so the controls made in it below stay out of sight with it and appear
    // together when the frame is shown.
    Frame_UnterLager->hide();
    QWidget *f = Frame_UnterLager;
    beschriftung(f, QStringLiteral("Bestand je Lager"), 60, 60, 2500)
        ->setStyleSheet(QStringLiteral("font-weight:bold"));
    Tablelle_Lager = liste(f, "Tablelle_Lager", {60, 420, 4380, 3300},
                           {{QStringLiteral("Artikel"), 750},
                            {QStringLiteral("Lager"), 1300},
                            {QStringLiteral("Bestand"), 1000},
                            {QStringLiteral("Mindest"), 1000}});
    beschriftung(f, QStringLiteral("Lager"), 60, 3840, 1300);
    Combo_Lager_Auswahl = auswahlliste(f, "Combo_Lager_Auswahl", 1400, 3840, 1500, true);
    Combo_Lager_Auswahl->lineEdit()->setMaxLength(20);
    txt_Lager = textbox(f, "txt_Lager", 3000, 3840, 1380);
    txt_Lager->setReadOnly(true);
    beschriftung(f, QStringLiteral("Bestand"), 60, 4230, 1300);
    txt_Bestand_Lager = textbox(f, "txt_Bestand_Lager", 1400, 4230, 1200);
    beschriftung(f, QStringLiteral("Mindestbestand"), 60, 4620, 1300);
    txt_Mindest_Bestand_Lager = textbox(f, "txt_Mindest_Bestand_Lager", 1400, 4620, 1200);
    cmd_Bestand_Lager_save = knopf(f, "cmd_Bestand_Lager_save",
                                   QStringLiteral("Lagerbestand speichern"), 60, 5070, 2700);

    // The same left edge is used by reiterteile_bauen for the chart, which goes below these
    // options at a top of 1620; the date fields end at 1200 + 315 = 1515.
    const int vx = bestandsverlauf_x;
    beschriftung(lager, QStringLiteral("Bestandsverlauf"), vx, 120, 2500)
        ->setStyleSheet(QStringLiteral("font-weight:bold"));
    auto *maximal = new QRadioButton(QStringLiteral("maximal verfügbarer Zeitraum"), lager);
    maximal->setGeometry(forms::twipsRect(vx, 480, 4000, 315));
    Option_Bestands_Verlauf_Auswahl.add(0, maximal);
    auto *eigener = new QRadioButton(QStringLiteral("eigenen Zeitraum vorgeben..."), lager);
    eigener->setGeometry(forms::twipsRect(vx, 840, 4000, 315));
    Option_Bestands_Verlauf_Auswahl.add(1, eigener);
    maximal->setChecked(true);
    txt_DATUM_von_Bestandsverlauf = datum(lager, "txt_DATUM_von_Bestandsverlauf", vx, 1200);
    txt_DATUM_bis_Bestandsverlauf = datum(lager, "txt_DATUM_bis_Bestandsverlauf", vx + 1450, 1200);
    // Both date fields start hidden, matching the choice of the longest available period, which
    // needs no dates.
    txt_DATUM_von_Bestandsverlauf->hide();
    txt_DATUM_bis_Bestandsverlauf->hide();

    // Bundle parts and single serial numbers.
    Tabelle_Bundle = liste(verkn, "Tabelle_Bundle", {120, 120, 6600, 3900},
                           {{QStringLiteral("Bundle"), 800},
                            {QStringLiteral("Bezeichnung"), 2200},
                            {QStringLiteral("Artikel ID"), 1000},
                            {QStringLiteral("Menge"), 750},
                            {QStringLiteral("Bestand"), 900},
                            {QStringLiteral("Mindest"), 900}});
    beschriftung(verkn, QStringLiteral("Artikel ID"), 120, 4140, 1100);
    txt_bundle_Artikel_ID = textbox(verkn, "txt_bundle_Artikel_ID", 1220, 4140, 900);
    cmd_Art_Bundle_auswaehlen =
        knopf(verkn, "cmd_Art_Bundle_auswaehlen", QStringLiteral("Auswählen..."), 2200, 4110, 1300);
    lbl_bundle_Artikel_Bez = benannt(new QLabel(verkn), "lbl_bundle_Artikel_Bez");
    lbl_bundle_Artikel_Bez->setGeometry(forms::twipsRect(3600, 4140, 3100, 315));
    beschriftung(verkn, QStringLiteral("Menge"), 120, 4530, 1100);
    txt_bundle_Menge = textbox(verkn, "txt_bundle_Menge", 1220, 4530, 900);
    lbl_Bundle_Artikel_SAve_Status =
        benannt(new QLabel(QStringLiteral("(Neu)"), verkn), "lbl_Bundle_Artikel_SAve_Status");
    lbl_Bundle_Artikel_SAve_Status->setGeometry(forms::twipsRect(2200, 4530, 1300, 315));
    cmd_art_Bundle_neu_artikel = knopf(verkn, "cmd_art_Bundle_neu_artikel",
                                       QStringLiteral("Artikel hinzufügen"), 120, 4980, 2100);
    cmd_bundle_Artikel_save =
        knopf(verkn, "cmd_bundle_Artikel_save", QStringLiteral("Speichern"), 2300, 4980, 1300);
    cmd_bundle_Artikel_loesch =
        knopf(verkn, "cmd_bundle_Artikel_loesch", QStringLiteral("Entfernen"), 3700, 4980, 1300);

    const int sx = 7000;
    Tablelle_einzelne_SN_Liste = liste(verkn, "Tablelle_einzelne_SN_Liste", {sx, 120, 6900, 3900},
                                       {{QStringLiteral("Artikel"), 900},
                                        {QStringLiteral("Seriennummer"), 2600},
                                        {QStringLiteral("erfasst am"), 2200}});
    lbl_gefundene_Seriennummern =
        benannt(new QLabel(QStringLiteral("0 Einträge"), verkn), "lbl_gefundene_Seriennummern");
    lbl_gefundene_Seriennummern->setGeometry(forms::twipsRect(sx, 4080, 2400, 315));
    beschriftung(verkn, QStringLiteral("Seriennummer"), sx, 4470, 1300);
    // The name handed over is spelt with ü, the member with ue. Code that looks the control up by
    // name has to use the first spelling; the same holds for the add button below.
    txt_einzelne_SN_Liste_hinzufuegen =
        textbox(verkn, "txt_einzelne_SN_Liste_hinzufügen", sx + 1300, 4470, 2600);
    cmd_einzelne_SN_Liste_hinzufuegen = knopf(verkn, "cmd_einzelne_SN_Liste_hinzufügen",
                                              QStringLiteral("Hinzufügen"), sx + 4000, 4440, 1400);
    cmd_einzelne_SN_Liste_loeschen = knopf(verkn, "cmd_einzelne_SN_Liste_loeschen",
                                           QStringLiteral("Löschen"), sx + 5450, 4440, 1400);
    lbl_einzelne_SN_save_info =
        benannt(new QLabel(QStringLiteral("-"), verkn), "lbl_einzelne_SN_save_info");
    lbl_einzelne_SN_save_info->setGeometry(forms::twipsRect(sx, 4860, 6900, 600));
    lbl_einzelne_SN_save_info->setWordWrap(true);
    lbl_einzelne_SN_Bestandshinweis = benannt(new QLabel(QStringLiteral("Bestand Hinweis"), verkn),
                                              "lbl_einzelne_SN_Bestandshinweis");
    lbl_einzelne_SN_Bestandshinweis->setGeometry(forms::twipsRect(sx, 5520, 6900, 1100));
    lbl_einzelne_SN_Bestandshinweis->setWordWrap(true);
    lbl_einzelne_SN_Bestandshinweis->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Artikelverwaltung::einkaufseite_aufbauen(QWidget *seite)
{
    beschriftung(seite, QStringLiteral("Einkaufspreise aus Wareneingängen"), 300, 120, 4000)
        ->setStyleSheet(QStringLiteral("font-weight:bold"));
    beschriftung(seite, QStringLiteral("Ø EK netto"), 2400, 480, 1300);
    beschriftung(seite, QStringLiteral("Summe EK netto"), 3800, 480, 1500);
    // Endings of the object names and the texts of their rows. The first ending is empty, so that
    // row's names are the bare stems.
    const std::pair<const char *, const char *> zeilen[] = {
        {"", "seit Beginn"},
        {"_30days", "letzte 30 Tage"},
        {"_90days", "letzte 90 Tage"},
        {"_180days", "letzte 180 Tage"},
        {"_365days", "letzte 365 Tage"},
        {"_von_bis", "Zeitraum"},
    };
    int y = 840;
    for (const auto &[endung, text] : zeilen) {
        beschriftung(seite, QString::fromUtf8(text), 300, y, 2000);
        for (const auto &[art, x] : {std::pair {"txt_EK_netto_durchschnitt", 2400},
                                     std::pair {"txt_EK_netto_summe", 3800}}) {
            // The name is put together from stem and ending, for example "txt_EK_netto_summe" and
            // "_90days" give "txt_EK_netto_summe_90days". It is also the key in ek_werte, so these
            // twelve labels are found by name and have no members; renaming an ending here breaks
            // each lookup that spells it out.
            const QString name = QString::fromLatin1(art) + QString::fromLatin1(endung);
            auto *w = new QLabel(seite);
            w->setObjectName(name);
            w->setGeometry(forms::twipsRect(x, y, 1300, 315));
            w->setFrameShape(QFrame::Panel);
            w->setFrameShadow(QFrame::Sunken);
            w->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            ek_werte.insert(name, w);
        }
        y += 390;
    }
    // Six rows of 390 after 840 put the dates at 3180, directly under the "Zeitraum" row whose
    // period they give.
    txt_DATUM_von_EK = datum(seite, "txt_DATUM_von_EK", 300, y);
    txt_DATUM_bis_EK = datum(seite, "txt_DATUM_bis_EK", 1750, y);
    y += 480;
    beschriftung(seite, QStringLiteral("aktueller EK"), 300, y, 2000);
    auto *akt = new QLabel(seite);
    akt->setObjectName(QStringLiteral("lbl_EK_Durchschnitt"));
    akt->setGeometry(forms::twipsRect(2400, y, 1300, 315));
    akt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Goes into the same map as the averages and sums, under its own object name.
    ek_werte.insert(akt->objectName(), akt);
    y += 390;
    beschriftung(seite, QStringLiteral("neuer EK"), 300, y, 1000);
    txt_neuEK = auswahlliste(seite, "txt_neuEK", 1300, y, 1500, true);
    cmd_Wareneingang_EK_als_EK_setzen =
        knopf(seite, "cmd_Wareneingang_EK_als_EK_setzen", QStringLiteral("als EK übernehmen"), 2900,
              y - 30, 2100);

    const int rx = 6000;
    constexpr int lb = 1900;
    int ry = 120;
    const auto zeile = [&](int index, const QString &text, int breite) {
        feld(seite, index, rx, ry, breite, text, lb);
        ry += 390;
    };
    for (int i = 1; i <= 3; ++i) {
        // Suppliers 1 to 3 are fields 14 to 16, while their search buttons use the indexes 1 to 3.
        // Field 13 is the place of production below, not a supplier, so the offset must not slip.
        zeile(13 + i, QStringLiteral("Lieferant %1").arg(i), 3000);
        auto *suche = new QPushButton(QStringLiteral("..."), seite);
        suche->setGeometry(forms::twipsRect(rx + lb + 3060, ry - 390, 420, 315));
        suche->setToolTip(QStringLiteral("Lieferant suchen"));
        cmd_suche_lieferant.add(i, suche);
    }
    zeile(13, QStringLiteral("Herstellungsort"), 3000);
    zeile(12, QStringLiteral("Herstellungsdatum"), 1300);
    // The row was advanced already, hence ry - 390. The box ends at 7900 + 1300 = 9200 and the
    // date field starts at 9300.
    DTPicker_Artikel_Herstellungs_Datum =
        datum(seite, "DTPicker_Artikel_Herstellungs_Datum", rx + lb + 1400, ry - 390);
    zeile(11, QStringLiteral("Verfallsdatum"), 1300);
    DTPicker_Artikel_Verfall = datum(seite, "DTPicker_Artikel_Verfall", rx + lb + 1400, ry - 390);
}

void Artikelverwaltung::infoseite_aufbauen(QWidget *seite)
{
    // No geometry is set on this page; layout_anwenden places the panel, the tabs and the boxes.
    // The first tab stays empty until reiterteile_bauen puts the browser on it.
    Picture_sstab2 = benannt(new QWidget(seite), "Picture_sstab2");
    SSTab2 = benannt(new QTabWidget(Picture_sstab2), "SSTab2");
    auto *ablage = new QWidget;
    SSTab2->addTab(ablage, QStringLiteral("Dokument Ablage"));
    for (int i = 0; i < 4; ++i) {
        auto *s = new QWidget;
        SSTab2->addTab(s, QStringLiteral("Info %1").arg(i + 1));
        auto *box = new QLineEdit(s);
        box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Tab i holds field 4 + i, so "Info 1" is field 4 and "Info 4" is field 7. layout_anwenden
        // uses the same offset to match the boxes with txtInfo.
        txtFields.add(4 + i, box);
    }
}

void Artikelverwaltung::statistikseite_aufbauen(QWidget *seite)
{
    beschriftung(seite, QStringLiteral("Jahr"), 120, 90, 500);
    Combo_Statistik_Auswahl = auswahlliste(seite, "Combo_Statistik_Auswahl", 620, 90, 1100);
    Lbl_Artikel_name = benannt(new QLabel(seite), "Lbl_Artikel_name");
    Lbl_Artikel_name->setGeometry(forms::twipsRect(1900, 90, 9000, 315));
    Lbl_Artikel_name->setStyleSheet(QStringLiteral("font-weight:bold"));
    // The years to choose; the charts and lists come with the tab's first showing.
    const int jahr = QDate::currentDate().year();
    // The current year comes first and four earlier ones follow, so index 0 is this year and index
    // i the year i years back.
    for (int i = 0; i < 5; ++i)
        Combo_Statistik_Auswahl->AddItem(QString::number(jahr - i));
    Combo_Statistik_Auswahl->setListIndex(0);
}

void Artikelverwaltung::statistikansicht_bauen()
{
    // The panel doubles as the mark that the view has been built. Repeated calls end here, which
    // lets callers ask for the view without checking first.
    if (Picture_Statistik)
        return;
    // The tab's page isn't kept as a member; it is found again as the parent of the year list,
    // which must therefore stay a direct child of that page.
    QWidget *seite = Combo_Statistik_Auswahl->parentWidget();
    Picture_Statistik = benannt(new QWidget(seite), "Picture_Statistik");
    SSTab_Statistik_Ansicht = benannt(new QTabWidget(Picture_Statistik), "SSTab_Statistik_Ansicht");
    const char *titel[] = {"Einnahmen Monat (Diagramm)", "Einnahmen Monat (Liste)",
                           "Einzelliste - Verkäufe", "Gewinn/Verlust (VK-EK)"};
    QWidget *s[4];
    for (int i = 0; i < 4; ++i) {
        s[i] = new QWidget;
        SSTab_Statistik_Ansicht->addTab(s[i], QString::fromUtf8(titel[i]));
    }
    RMChartX1 = benannt(new chart::RMChart(s[0]), "RMChartX1");
    // The size of 100 by 100 is only a start; statistikansicht_einpassen sets the real one below.
    // The first column has no title and no width, so the visible ones begin with the second, and
    // code that fills or reads rows has to count it.
    Tabelle_Statistik = liste(s[1], "Tabelle_Statistik", {0, 0, 100, 100},
                              {{QString(), 0},
                               {QStringLiteral("Zeitraum"), 1200},
                               {QStringLiteral("Brutto"), 1400},
                               {QStringLiteral("Netto"), 1400},
                               {QStringLiteral("MwSt"), 1400},
                               {QStringLiteral("Menge"), 1000},
                               {QStringLiteral("EK"), 1400},
                               {QStringLiteral("Gewinn"), 1400}});
    ListView_Statistik_Detail = liste(s[2], "ListView_Statistik_Detail", {0, 0, 100, 100},
                                      {{QString(), 0},
                                       {QStringLiteral("Brutto"), 1100},
                                       {QStringLiteral("netto"), 1100},
                                       {QStringLiteral("MwSt. in %"), 1100},
                                       {QStringLiteral("Verkauf Datum"), 1400},
                                       {QStringLiteral("Verkauf Zeit"), 1200},
                                       {QStringLiteral("Käufer"), 2600},
                                       {QStringLiteral("EK-netto"), 1100},
                                       {QStringLiteral("Gewinn/Verlust"), 1400},
                                       {QStringLiteral("RechnungNr."), 1200}});
    RMChart_Gewinn_Verlust = benannt(new chart::RMChart(s[3]), "RMChart_Gewinn_Verlust");
    statistik_kopierknoepfe_aufbauen();
    // Uses layout_ as it stands now, so a view built after the window was resized fits at once and
    // doesn't need another resize.
    statistikansicht_einpassen();
    // Made after its page was shown, it shows only when told.
    Picture_Statistik->show();
}

// Makes the costly controls of one tab the first time they are asked for. The number is the tab's
// position in SSTab1, and tabs without such parts fall through to the default. Each branch tests
// its own pointer, so calling it again for the same tab does nothing more. Until a branch has run,
// its pointers are null and other code has to allow for that, as layout_anwenden does.
void Artikelverwaltung::reiterteile_bauen(int tab)
{
    // Made after their page was shown, they show only when told.
    switch (tab) {
    case 3:
        if (!RMChart_Bestandsverlauf) {
            RMChart_Bestandsverlauf = benannt(new chart::RMChart(SSTab_Bestand_Kat->widget(0)),
                                              "RMChart_Bestandsverlauf");
            RMChart_Bestandsverlauf->setGeometry(
                forms::twipsRect(bestandsverlauf_x, 1620, 4700, 4800));
            RMChart_Bestandsverlauf->show();
        }
        break;
    case 4:
        // The chart's pointer stands for the list as well, since both are made together in this
        // branch.
        if (!RMChart_Einkaufspreis_verlauf) {
            QWidget *seite = txt_DATUM_von_EK->parentWidget();
            // This year's purchase prices month by month.
            Tabelle_Statistik_Einkaufspreise =
                liste(seite, "Tabelle_Statistik_Einkaufspreise", {300, 4450, 5500, 2900},
                      {{QString(), 0},
                       {QStringLiteral("Zeitraum"), 1300},
                       {QStringLiteral("EK Durchschnitt"), 1900},
                       {QStringLiteral("EK Summe"), 1700}});
            RMChart_Einkaufspreis_verlauf =
                benannt(new chart::RMChart(seite), "RMChart_Einkaufspreis_verlauf");
            RMChart_Einkaufspreis_verlauf->setGeometry(forms::twipsRect(6000, 4300, 6300, 3000));
            Tabelle_Statistik_Einkaufspreise->show();
            RMChart_Einkaufspreis_verlauf->show();
        }
        break;
    case 5:
        if (!WebBrowser) {
            WebBrowser = benannt(new forms::WebBrowserControl(SSTab2->widget(0)), "WebBrowser");
            // Takes the current layout, not the design, because the window may have been resized
            // since it opened. From then on layout_anwenden keeps the browser in step.
            WebBrowser->setGeometry(pixel(artikel::ohne_reiter(layout_.WebBrowser)));
            WebBrowser->show();
        }
        break;
    case 6:
        statistikansicht_bauen();
        break;
    default:
        break;
    }
}

// For callers that need all controls at hand, whichever tabs were shown. Tab 0 is skipped because
// it has no late parts; tabs 1 and 2 have none either and end in the default branch.
void Artikelverwaltung::alle_reiter_bauen()
{
    for (int tab = 1; tab < SSTab1->count(); ++tab)
        reiterteile_bauen(tab);
}

// Puts the rectangles in layout_ onto the widgets and computes no layout of its own. The tab strip
// is taken off for direct children of tab pages; children of frames and panels are placed as they
// are. It runs at the end of the constructor and after each resize, so it must cope with the parts
// that are built late.
void Artikelverwaltung::layout_anwenden()
{
    const artikel::Artikellayout &l = layout_;
    Menu_oben->setGeometry(pixel(l.Menu_oben));
    SSTab1->setGeometry(pixel(l.SSTab1));
    Frame_Liste->setGeometry(pixel(artikel::ohne_reiter(l.Frame_Liste)));
    Frame_Zusatz_optionen->setGeometry(pixel(l.Frame_Zusatz_optionen));
    Liste_Suche->setGeometry(pixel(l.Liste_Suche));
    // Only the width follows the panel, so that the grey reaches the new right edge; the height
    // stays as it was built.
    bggrau_Liste_Suche->resize(forms::twips(l.Liste_Suche.width()), bggrau_Liste_Suche->height());
    SSTab1_Ansicht->setGeometry(pixel(l.SSTab1_Ansicht));
    Picture_Artikel_Tabelle->setGeometry(pixel(l.Picture_Artikel_Tabelle));
    grdDataGrid->setGeometry(pixel(l.grdDataGrid));
    Picture_Lagerwerte_uebersicht->setGeometry(pixel(l.Picture_Lagerwerte_uebersicht));
    const int uebersicht = forms::twips(l.Picture_Lagerwerte_uebersicht.width());
    bggrau_lagerwerte_uebersicht->resize(uebersicht, bggrau_lagerwerte_uebersicht->height());
    Label_Lagerwerte_uebersicht->resize(uebersicht - 8, Label_Lagerwerte_uebersicht->height());
    // Must follow the panel's setGeometry above, because it reads the width of the panel's inside
    // to choose the columns.
    lagerwerte_einpassen();
    Picture_sstab2->setGeometry(pixel(artikel::ohne_reiter(l.Picture_sstab2)));
    SSTab2->setGeometry(pixel(l.SSTab2));
    // The browser exists only after its tab has been built. Until then there is nothing to place,
    // and reiterteile_bauen sets its first geometry itself.
    if (WebBrowser)
        WebBrowser->setGeometry(pixel(artikel::ohne_reiter(l.WebBrowser)));
    for (int i = 0; i < 4; ++i)
        txtFields(4 + i)->setGeometry(pixel(artikel::ohne_reiter(l.txtInfo.at(i))));
    if (Picture_Statistik)
        statistikansicht_einpassen();
    suchfelder_ausrichten();
}

// Places the statistics view. It uses its pointers without a test, so it may be called only once
// statistikansicht_bauen has made all the controls; layout_anwenden checks Picture_Statistik
// before it calls.
void Artikelverwaltung::statistikansicht_einpassen()
{
    const artikel::Artikellayout &l = layout_;
    Picture_Statistik->setGeometry(pixel(artikel::ohne_reiter(l.Picture_Statistik)));
    SSTab_Statistik_Ansicht->setGeometry(pixel(l.SSTab_Statistik_Ansicht));
    RMChartX1->setGeometry(pixel(artikel::ohne_reiter(l.RMChartX1)));
    Tabelle_Statistik->setGeometry(pixel(artikel::ohne_reiter(l.Tabelle_Statistik)));
    ListView_Statistik_Detail->setGeometry(
        pixel(artikel::ohne_reiter(l.ListView_Statistik_Detail)));
    RMChart_Gewinn_Verlust->setGeometry(pixel(artikel::ohne_reiter(l.RMChart_Gewinn_Verlust)));
}

// Turns Qt's inner pixel size into the outer twips that the resize rule expects, then computes and
// applies the layout. An inner width of 14700 twips gives a Width of 14820. layout_ is carried
// from one resize to the next, which is how a size that was refused as negative keeps its last
// good value.
void Artikelverwaltung::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    artikel::Fenstermasse m;
    m.ScaleWidth = forms::toTwips(width());
    m.Width = m.ScaleWidth + artikel::rand_breite;
    m.Height = forms::toTwips(height()) + artikel::rand_hoehe;
    artikel::layout_anpassen(layout_, m);
    layout_anwenden();
}
