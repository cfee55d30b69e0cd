// The customer window's controls and their places, and the resize rule.

#include "main/articles/fensterbau.h"
#include "main/bank/verzeichnis/bankverzeichnis.h"
#include "main/customers/Kundenverwaltung.h"
#include "main/customers/kundendokumente_anbindung.h"
#include "main/customers/kundenexport_knoepfe.h"
#include "main/customers/kundenliste_fenster.h"
#include "main/customers/kundenstatistik_bereich.h"
#include "platform/forms/listenbreite.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QTabBar>
#include <array>

using artikel::fensterbau::benannt;
using artikel::fensterbau::beschriftung;

namespace {

using artikel::fensterbau::auswahlliste;
using artikel::fensterbau::knopf;

// What the frame of the window adds to its inner size (VB's Width and Height are outer sizes).
constexpr int rand_breite = 120;
constexpr int rand_hoehe = 450;
// Outer size of the window in twips. The constructor takes the frame off before resizing: 14820 -
// 120 = 14700 wide and 9200 - 450 = 8750 high inside.
constexpr int entwurf_breite = 14820;
constexpr int entwurf_hoehe = 9200;
// The design size of the detail tabs and the statistics; a smaller window scrolls them.
constexpr int seite_breite = 14300;
constexpr int seite_hoehe = 7300;
// Rows of the address columns.
constexpr int zeile = 360;

// The bold heading of a group of boxes, one line high.
QLabel *gruppentitel(QWidget *eltern, const QString &text, int links, int oben)
{
    QLabel *l = beschriftung(eltern, text, links, oben, 3000);
    l->setStyleSheet(QStringLiteral("font-weight:bold"));
    return l;
}

// The box that offers a tab's fields as search columns of the customer search.
QCheckBox *als_suchkriterium(QWidget *eltern, const char *name, int links, int oben, int breite)
{
    auto *c = benannt(new QCheckBox(QStringLiteral("Diese Felder in der Kundensuche auch als Such "
                                                   "Kriterium anzeigen"),
                                    eltern),
                      name);
    // The callers place this box 60 twips under the last field of their group, so its top follows
    // the number of fields there.
    c->setGeometry(forms::twipsRect(links, oben, breite, 480));
    return c;
}

// A counter in the open-items panel. It shows "0" until a value is set and is right-aligned, so
// numbers of different length end at the same edge. Callers put it just after its caption: the
// caption at 120, 1500 wide, ends at 1620 and the number starts at 1650.
QLabel *zahlenlabel(QWidget *eltern, const char *name, int links, int oben)
{
    auto *l = benannt(new QLabel(QStringLiteral("0"), eltern), name);
    l->setGeometry(forms::twipsRect(links, oben, 600, 255));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

// Builds the window in a fixed order: head, tab strip, the six pages, then the passes that need
// finished controls (help symbols, box lengths and locks, tooltips, the password button), and last
// the parts that are handed the whole window. A step moved up would meet pointers and box indices
// that are not set yet.
Kundenverwaltung::Kundenverwaltung()
    : help(this, QStringLiteral("help"))
    , txtFields(this, QStringLiteral("txtFields"))
{
    setObjectName(kunden::fenstername);
    setWindowTitle(maske.caption);
    // Qt holds back the resize event of a hidden widget until it is about to be shown. resizeEvent
    // relies on this: it uses Menu_oben, SSTab1, Frame_Liste and the note boxes without a null
    // check, and none of them exists at this point.
    resize(forms::twips(entwurf_breite - rand_breite), forms::twips(entwurf_hoehe - rand_hoehe));

    kopf_aufbauen();
    SSTab1 = benannt(new QTabWidget(this), "SSTab1");
    // Only a starting geometry; resizeEvent replaces it. At the design size it gives 14700 - 120 -
    // 170 + 120 = 14530 by 8750 - 720 - 520 + 450 = 7960 twips, apart from rounding to pixels.
    SSTab1->setGeometry(forms::twipsRect(120, 720, 14400, 7880));
    // The position in this array is the tab index. It must agree with the scroll condition in the
    // loop below and with the builder called for each seite[i]; a tab inserted in the middle
    // shifts all three.
    const QString seiten[] = {QStringLiteral("Liste"),
                              QStringLiteral("Adresse"),
                              QStringLiteral("Online Daten, diverses"),
                              QStringLiteral("Finanzen"),
                              QStringLiteral("Notizen,Texte,Termine"),
                              QStringLiteral("Statistik")};
    QWidget *seite[6];
    // Pages 1, 2, 3 and 5 get the fixed design size and scroll when the window is smaller. Pages 0
    // (list) and 4 (notes) get an empty QSize, because resizeEvent fits their contents to the
    // window instead.
    for (int i = 0; i < 6; ++i)
        seite[i] = artikel::fensterbau::reiterseite(
            SSTab1, i, seiten[i],
            (i >= 1 && i <= 3) || i == 5
                ? QSize(forms::twips(seite_breite), forms::twips(seite_hoehe))
                : QSize());
    // The builders also fill txtFields through feld(), and finanzseite_aufbauen sets
    // frm_Konto_Daten, the parent of the help symbols. So all of them run before the code below.
    listenseite_aufbauen(seite[0]);
    adressseite_aufbauen(seite[1]);
    onlineseite_aufbauen(seite[2]);
    finanzseite_aufbauen(seite[3]);
    notizseite_aufbauen(seite[4]);
    statistikseite_aufbauen(seite[5]);

    // Help symbols (index 0: per-customer prices, 1: price groups), each beside the box it
    // explains; hidden until the program-wide help switch shows them.
    const QPoint hilfe_orte[] = {{10120, 360 + 2 * zeile + 50}, {9060, 360 + 50}};
    // The places are worked out by hand from finanzseite_aufbauen and must move with it. Index 0:
    // the picker there ends at 8000 + 1000 + 60 + 1000 = 10060, so the symbol stands at 10120, in
    // the third line (360 + 2 * 360 = 1080, plus 50). Index 1: the price group box ends at 9000,
    // so the symbol stands at 9060 in the first line.
    for (int i = 0; i < 2; ++i) {
        auto *h = artikel::fensterbau::hilfesymbol(
            frm_Konto_Daten, forms::twipsRect(hilfe_orte[i].x(), hilfe_orte[i].y(), 210, 210));
        // The symbol's events pass through this window's eventFilter before the symbol handles
        // them.
        h->installEventFilter(this);
        help.add(i, h)->hide();
    }

    // Every box of the record is locked as designed, with its length and tooltip.
    for (const kunden::Kundenspalte &s : kunden::kundenspalten()) {
        // Each column in kundenspalten() needs a box that a page builder has registered under the
        // same index; the result is used here without a check. Only boxes in txtFields are locked
        // by this loop: the pickers beside them are separate members and keep their state.
        kunden::Textfeld *box = txtFields(s.feld);
        box->setMaxLength(s.laenge);
        box->setReadOnly(true);
    }
    // In these index pairs the first number is the billing address and the second the delivery
    // address, as in the two index lists in adressseite_aufbauen.
    for (int i : {1, 14})
        txtFields(i)->setToolTip(QStringLiteral("Anrede"));
    for (int i : {95, 96})
        txtFields(i)->setToolTip(QStringLiteral("Titel"));
    for (int i : {9, 22})
        txtFields(i)->setToolTip(
            QStringLiteral("E-Mail Adresse. Mehrere E-Mail Adressen getrennt durch ;"));
    txtFields(45)->setToolTip(QStringLiteral("Bildpfad"));
    txtFields(91)->setToolTip(QStringLiteral(
        "Optionaler Hinweis Text, welcher auf Rechnungen erscheinen kann, sofern vergeben. TIP: "
        "Verwenden Sie die Variable ##Kunde_Zahlung_ZIEL## um die Tage mit zu drucken"));
    txtFields(92)->setToolTip(QStringLiteral(
        "Hier kann optional eine Wert zwischen 1 und 999 Tagen angeben werden, wenn diesem Kunden "
        "eine von der Standard Einstellung abweichende Zahlungsfrist eingeräumt werden soll"));
    txtFields(93)->setToolTip(QStringLiteral(
        "Dies Preisgruppe wurde beim letzten Verkauf bei diesem Kunden verwendet. Wenn hier eine "
        "andere Preisgruppe als die zugeordnete steht, dann wurde Sie im Verkaufsvorgang manuell "
        "geändert."));
    txtFields(97)->setToolTip(
        QStringLiteral("Fester Prozentsatz, der pauschal nach Artikelauswahl beim Verkauf an "
                       "diesen Kunden nochmals direkt abgezogen wird"));
    // The remote log-in password is shown as dots and read back only on request
    // (kundenkennwort.h).
    kunden::Textfeld *pw = txtFields(kunden::feld::Login_PW);
    pw->setVerdeckt(true);
    pw->setToolTip(QStringLiteral("Wird verschlüsselt gespeichert. Leer lassen, um das "
                                  "gespeicherte Kennwort zu behalten."));
    {
        // The button takes its room from the password box, so the pair keeps the box's old
        // outline. For a box 3300 twips wide, the box shrinks to 3300 - 1000 - 45 = 2255, then
        // come a gap of 45 and the button of 1000. The old rectangle is saved first because the
        // button's place is computed from it after the box has shrunk.
        const QRect r = pw->geometry();
        const int b = forms::twips(1000);
        pw->setGeometry(r.left(), r.top(), r.width() - b - forms::twips(45), r.height());
        // The button gets the box's own parent, so both geometries are in the same coordinates and
        // the button scrolls with the page.
        cmd_Kennwort_anzeigen =
            benannt(new QPushButton(QStringLiteral("anzeigen"), pw->parentWidget()),
                    "cmd_Kennwort_anzeigen");
        // QRect::right() is left + width - 1, hence the + 1 to end exactly at the old right edge.
        cmd_Kennwort_anzeigen->setGeometry(r.right() + 1 - b, r.top(), b, r.height());
        cmd_Kennwort_anzeigen->setToolTip(
            QStringLiteral("Das gespeicherte Login Kennwort anzeigen (Recht Kundenverwaltung)"));
    }

    // From here on the window itself is handed out or worked on as a whole, so every page must be
    // complete. The member liste stays unset until the next line; the callback made in
    // listenseite_aufbauen tests it for that reason.
    verdrahten();
    liste = new kunden::Kundenliste(*this);
    kontaktbereiche_einbauen();
    kunden::dokumente_einbauen(*this);
}

// Builds the bar above the tabs. Its controls are children of the window, not of a page, so they
// stay visible whichever tab is open.
void Kundenverwaltung::kopf_aufbauen()
{
    // Created before the buttons and labels of the bar: among siblings Qt puts later children on
    // top, so a picture made last would cover them.
    Menu_oben = benannt(new QLabel(this), "Menu_oben");
    Menu_oben->setScaledContents(true);
    Menu_oben->setStyleSheet(QStringLiteral("background:#dfe6ee"));
    Menu_oben->setGeometry(forms::twipsRect(0, 0, entwurf_breite - rand_breite, 600));
    // The buttons are placed by absolute numbers, the first six with 60 twips between them: 120 +
    // 900 = 1020, next one at 1080. Widening one means shifting everything to its right.
    cmd_neu_DS = knopf(this, "cmd_neu_DS", QStringLiteral("Neu"), 120, 120, 900);
    cmd_neu_DS->setToolTip(QStringLiteral("neu"));
    cmd_bearbeite_DS = knopf(this, "cmd_bearbeite_DS", QStringLiteral("Ändern"), 1080, 120, 900);
    cmd_bearbeite_DS->setToolTip(QStringLiteral("ändern"));
    cmd_loesche_DS = knopf(this, "cmd_loesche_DS", QStringLiteral("Löschen"), 2040, 120, 900);
    cmd_loesche_DS->setToolTip(QStringLiteral("löschen"));
    cmd_bearbeiten_ABBRUCH =
        knopf(this, "cmd_bearbeiten_ABBRUCH", QStringLiteral("Abbrechen"), 3000, 120, 1050);
    cmd_bearbeiten_ABBRUCH->setToolTip(QStringLiteral("Abbruch"));
    cmd_SPEICHERN = knopf(this, "cmd_SPEICHERN", QStringLiteral("Speichern"), 4110, 120, 1050);
    cmd_SPEICHERN->setToolTip(QStringLiteral("Speichern"));
    cmd_SPEICHERN_exit = knopf(this, "cmd_SPEICHERN_exit",
                               QStringLiteral("Speichern und schließen"), 5220, 120, 2250);
    cmd_SPEICHERN_exit->setToolTip(QStringLiteral("Speichern und Fenster schließen"));
    Command_zurueck = knopf(this, "Command_zurueck", QStringLiteral("<"), 7590, 120, 450);
    Command_weiter = knopf(this, "Command_weiter", QStringLiteral(">"), 8070, 120, 450);
    lbl_ID = beschriftung(this, QStringLiteral("ID"), 8700, 150, 300);
    lbl_ID->setObjectName(QStringLiteral("lbl_ID"));
    ID_Nummer = benannt(new QLabel(QStringLiteral("0000"), this), "ID_Nummer");
    ID_Nummer->setGeometry(forms::twipsRect(9000, 150, 1000, 315));
    ID_Nummer->setFrameShape(QFrame::Panel);
    ID_Nummer->setFrameShadow(QFrame::Sunken);
    Kundenname = benannt(new QLabel(this), "Kundenname");
    Kundenname->setGeometry(forms::twipsRect(10100, 150, 3000, 315));
    Kundenname->setStyleSheet(QStringLiteral("font-weight:bold"));
    show_help = knopf(this, "show_help", QStringLiteral("Hilfe"), 13320, 120, 840);
    show_help->setToolTip(QStringLiteral("Hilfesymbole ein- oder ausblenden"));
    lbl_Kundenberater = benannt(new QLabel(this), "lbl_Kundenberater");
    lbl_Kundenberater->setGeometry(forms::twipsRect(4110, 500, 9000, 230));
    lbl_Kundenberater->setStyleSheet(QStringLiteral("color:#c00000"));

    // The window starts outside an edit, matching the read-only boxes set in the constructor:
    // there is nothing to cancel or save yet.
    cmd_bearbeiten_ABBRUCH->setEnabled(false);
    cmd_SPEICHERN->setEnabled(false);
    cmd_SPEICHERN_exit->setEnabled(false);
}

// Builds the list page. The sizes given here are the design's; resizeEvent later resizes the
// frame, the grid and the scroll bar, and moves the panel and cmd_alle_loesch. The search controls
// in the upper lines stay where they are put here.
void Kundenverwaltung::listenseite_aufbauen(QWidget *seite)
{
    Frame_Liste = benannt(new QFrame(seite), "Frame_Liste");
    Frame_Liste->setGeometry(forms::twipsRect(60, 60, 14100, 7330));
    // The search area; the list search (kundenliste*) adds its own controls here.
    beschriftung(Frame_Liste, QStringLiteral("Suche"), 60, 90, 600);
    txt_Suchstring = benannt(new QLineEdit(Frame_Liste), "txt_Suchstring");
    txt_Suchstring->setGeometry(forms::twipsRect(660, 60, 3000, 315));
    beschriftung(Frame_Liste, QStringLiteral("in"), 3720, 90, 250);
    Combo_suche_in_Spalte =
        auswahlliste(Frame_Liste, "Combo_suche_in_Spalte", 3990, 60, 1800, true);
    forms::ganze_eintraege_zeigen(Combo_suche_in_Spalte);
    beschriftung(Frame_Liste, QStringLiteral("Datum"), 5900, 90, 600);
    Combo_suche_nach_Datum = auswahlliste(Frame_Liste, "Combo_suche_nach_Datum", 6500, 60, 1600);
    txt_DATUM_von = benannt(new forms::DatePicker(Frame_Liste), "txt_DATUM_von");
    txt_DATUM_von->setGeometry(forms::twipsRect(8160, 60, 1350, 315));
    txt_DATUM_bis = benannt(new forms::DatePicker(Frame_Liste), "txt_DATUM_bis");
    txt_DATUM_bis->setGeometry(forms::twipsRect(9570, 60, 1350, 315));
    beschriftung(Frame_Liste, QStringLiteral("Status"), 11040, 90, 600);
    Combo_Ku_Status_suche =
        auswahlliste(Frame_Liste, "Combo_Ku_Status_suche", 11640, 60, 1500, true);
    Check_kundenberater =
        benannt(new QCheckBox(QStringLiteral("nur eigene Kunden (Kundenberater)"), Frame_Liste),
                "Check_kundenberater");
    Check_kundenberater->setGeometry(forms::twipsRect(660, 450, 3400, 255));
    Check_kundenberater->setToolTip(
        QStringLiteral("Zeigt nur Kunden, deren eingetragener KUNDENBERATER gleich der aktuelle "
                       "Mitarbeiter ist."));
    lbl_Anzahl_DS = benannt(new QLabel(Frame_Liste), "lbl_Anzahl_DS");
    lbl_Anzahl_DS->setGeometry(forms::twipsRect(4200, 450, 3000, 255));
    cmd_alle_loesch = knopf(Frame_Liste, "cmd_alle_loesch", QStringLiteral("alle löschen"), 12600,
                            420, 1400, 315);
    // The list buttons get functions instead of values, so each call reads the window's state at
    // that moment: the listed ids, the search condition and the selection may all change after
    // this page is built.
    kunden::Listenknoepfe::Liste liste;
    // gelistete_ids may still be empty, and calling an empty function object would throw; an empty
    // id list is returned instead.
    liste.ids = [this] {
        return gelistete_ids ? gelistete_ids() : QVector<qint64>();
    };
    liste.bedingung = [this] {
        return AKT_SUCHE_BEDINGUNG;
    };
    // The local variable liste hides the member of the same name, so the member has to be written
    // as this->liste. It is created only after all pages are built; until then the selection is an
    // empty Kundenauswahl.
    liste.auswahl = [this] {
        return this->liste ? this->liste->auswahl() : kunden::Kundenauswahl();
    };
    liste.suche_start = [this] {
        suche_start();
    };
    listenknoepfe = new kunden::Listenknoepfe(Frame_Liste, std::move(liste));
    listenknoepfe->move(forms::twips(8190), forms::twips(800));

    grdDataGrid = benannt(new forms::DataGrid(Frame_Liste), "grdDataGrid");
    // The grid ends at 60 + 13700 = 13760, and the scroll bar beside it starts at 13780 with the
    // same top and height. Both end at 5900, leaving 100 twips to the open-items panel at 6000.
    grdDataGrid->setGeometry(forms::twipsRect(60, 1500, 13700, 4400));
    VScroll_grid = benannt(new QScrollBar(Qt::Vertical, Frame_Liste), "VScroll_grid");
    VScroll_grid->setGeometry(forms::twipsRect(13780, 1500, 255, 4400));

    // The open-items panel of the shown customer.
    Picture_offene_Posten = benannt(new QFrame(Frame_Liste), "Picture_offene_Posten");
    Picture_offene_Posten->setGeometry(forms::twipsRect(60, 6000, 13700, 700));
    // The background label fills the whole panel and is created first, so that the captions and
    // numbers added after it lie on top.
    Image1_rechnungs_auswertungsdetails =
        benannt(new QLabel(Picture_offene_Posten), "Image1_rechnungs_auswertungsdetails");
    Image1_rechnungs_auswertungsdetails->setGeometry(forms::twipsRect(0, 0, 13700, 700));
    Image1_rechnungs_auswertungsdetails->setScaledContents(true);
    beschriftung(Picture_offene_Posten, QStringLiteral("offene Zahlungen:"), 120, 220, 1500);
    lbl_zahlungen_offen = zahlenlabel(Picture_offene_Posten, "lbl_zahlungen_offen", 1650, 220);
    beschriftung(Picture_offene_Posten, QStringLiteral("offene Überweisungen:"), 2600, 220, 1900);
    lbl_ueberweisungen_offen =
        zahlenlabel(Picture_offene_Posten, "lbl_ueberweisungen_offen", 4500, 220);
    beschriftung(Picture_offene_Posten, QStringLiteral("offene Rechnungen:"), 5450, 220, 1600);
    lbl_offene_Rechnungen = zahlenlabel(Picture_offene_Posten, "lbl_offene_Rechnungen", 7050, 220);
    beschriftung(Picture_offene_Posten, QStringLiteral("offene Lieferscheine:"), 8000, 220, 1800);
    lbl_offene_Lieferscheine =
        zahlenlabel(Picture_offene_Posten, "lbl_offene_Lieferscheine", 9800, 220);
}

// Makes one box of the record and registers it in txtFields under its index, through which the
// constructor and resizeEvent find it again. The index also goes to kunden::mehrzeilig, whose
// answer the box is built with. Each index may therefore stand for one box only, over all pages.
kunden::Textfeld *Kundenverwaltung::feld(QWidget *seite, int index, int links, int oben, int breite,
                                         const QString &text, int beschriftungsbreite, int hoehe)
{
    // The caption stands left of the box and ends 60 twips before it: with links 1500 and
    // beschriftungsbreite 1400 it starts at 100, is 1340 wide and ends at 1440. It sits 30 lower
    // than the box's top. An empty text makes no caption, and the caption width is then not used.
    if (!text.isEmpty())
        beschriftung(seite, text, links - beschriftungsbreite, oben + 30, beschriftungsbreite - 60);
    auto *box = new kunden::Textfeld(seite, kunden::mehrzeilig(index));
    box->setGeometry(forms::twipsRect(links, oben, breite, hoehe));
    txtFields.add(index, box);
    return box;
}

// Builds both addresses with one local function, so a line added there appears in both and needs a
// further index in each list. The lines only the billing side has (customer number, birth date,
// status, adviser) are added around that call.
void Kundenverwaltung::adressseite_aufbauen(QWidget *seite)
{
    frm_Adresse = benannt(new QWidget(seite), "frm_Adresse");
    frm_Adresse->setGeometry(0, 0, forms::twips(seite_breite), forms::twips(seite_hoehe));
    QWidget *s = frm_Adresse;
    const QString t = QString();

    constexpr int b = 3600, bt = 1400;
    // The lines from Anrede to E-Mail, alike in both addresses but for the boxes' indices and the
    // pickers' names (the delivery address's carry "_Liefer_Adr"). Returns the last line's top.
    struct Adresse
    {
        int links;
        // The order is fixed by the uses i[0] to i[15] below; the numbers themselves follow no
        // pattern. Swapping two entries would put a field under the wrong caption.
        std::array<int, 16> index; // Anrede, its addition, Name ... E-Mail, in the lines' order
        const char *zusatz;
        // References to the window's pointer members: the function stores the new pickers through
        // them. This works although the struct is passed as const, since const does not reach
        // through a reference member.
        forms::ComboBox *&anrede;
        forms::ComboBox *&bundesland;
        forms::ComboBox *&land;
    };
    // y comes in by value as the top of the first line, and each step adds one line before
    // drawing, so y is always the top of the line last drawn. There are 13 steps after the first
    // line: starting at 720, the E-Mail line is at 720 + 13 * 360 = 5400, which is returned.
    const auto adresse = [&](const Adresse &a, int y) {
        const int l = a.links;
        const auto name = [&a](const char *combo) -> QByteArray {
            return QByteArray(combo) + a.zusatz;
        };
        const auto &i = a.index;
        feld(s, i[0], l, y, 1400, QStringLiteral("Anrede"), bt);
        // name() returns a temporary QByteArray that lives until the end of this statement.
        // constData() is valid for the call only and must not be kept in a variable.
        a.anrede = auswahlliste(s, name("Combo_Anrede").constData(), l + 1460, y, 1400);
        feld(s, i[1], l + 3000, y, b - 3000, t, 0);
        const std::pair<int, const char *> zeilen1[] = {{i[2], "Name"},
                                                        {i[3], "Name 2"},
                                                        {i[4], "Spez. Name"},
                                                        {i[5], "Straße"},
                                                        {i[6], "Stadtteil"}};
        for (const auto &[index, text] : zeilen1) {
            y += zeile;
            // The captions are plain char strings with umlauts and ß in UTF-8, so they are decoded
            // explicitly.
            feld(s, index, l, y, b, QString::fromUtf8(text), bt);
        }
        y += zeile;
        feld(s, i[7], l, y, 900, QStringLiteral("PLZ / Ort"), bt);
        // Split lines share the full width b: 900 for the first box, a gap of 60, and b - 960 =
        // 2640 for the second, so the right edge matches the undivided boxes.
        feld(s, i[8], l + 960, y, b - 960, t, 0);
        y += zeile;
        feld(s, i[9], l, y, 1900, QStringLiteral("Bundesland"), bt);
        a.bundesland = auswahlliste(s, name("Combo_Bundesland").constData(), l + 1960, y, b - 1960);
        forms::ganze_eintraege_zeigen(a.bundesland);
        y += zeile;
        feld(s, i[10], l, y, 1900, QStringLiteral("Land"), bt);
        a.land = auswahlliste(s, name("Combo_Land").constData(), l + 1960, y, b - 1960);
        const std::pair<int, const char *> zeilen2[] = {{i[11], "Telefon 1"},
                                                        {i[12], "Telefon 2"},
                                                        {i[13], "Mobil"},
                                                        {i[14], "Fax"},
                                                        {i[15], "E-Mail"}};
        for (const auto &[index, text] : zeilen2) {
            y += zeile;
            feld(s, index, l, y, b, QString::fromUtf8(text), bt);
        }
        return y;
    };

    // Billing address.
    constexpr int l = 1500;
    gruppentitel(s, QStringLiteral("Rechnungsadresse"), 120, 60);
    int y = 360;
    feld(s, 0, l, y, 1400, QStringLiteral("Kunden-Nr."), bt);
    // Starts one line below the customer number, at 720. With the E-Mail line at 5400, the three
    // lines after it come to 5760, 6120 and 6480, still inside the page height of 7300.
    y = adresse({l,
                 {1, 95, 2, 48, 49, 3, 83, 46, 4, 41, 42, 5, 6, 7, 8, 9},
                 "",
                 Combo_Anrede,
                 Combo_Bundesland,
                 Combo_Land},
                y + zeile);
    y += zeile;
    feld(s, 13, l, y, 1400, QStringLiteral("Geburtsdatum"), bt);
    DTPicker_Geburtsdatum = benannt(new forms::DatePicker(s), "DTPicker_Geburtsdatum");
    DTPicker_Geburtsdatum->setGeometry(forms::twipsRect(l + 1460, y, 1350, 315));
    y += zeile;
    feld(s, 53, l, y, 1400, QStringLiteral("Status"), bt);
    Combo_Ku_Status = auswahlliste(s, "Combo_Ku_Status", l + 1460, y, 1400);
    y += zeile;
    feld(s, 52, l, y, 1900, QStringLiteral("Kundenberater"), bt);
    Combo_Mitarbeiter = auswahlliste(s, "Combo_Mitarbeiter", l + 1960, y, b - 1960);

    // Delivery address.
    cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr = knopf(
        s, "cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr", QStringLiteral(">>"), 5220, 1080, 450, 315);
    cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr->setToolTip(
        QStringLiteral("Rechnungsadresse als Lieferanschrift übernehmen..."));
    gruppentitel(s, QStringLiteral("Lieferadresse"), 5900, 60);
    // The delivery address has no customer number, but starts at 720 as well, so that the lines of
    // both addresses are level. The returned top is not needed here, as nothing follows below.
    adresse({7300,
             {14, 96, 15, 50, 51, 16, 82, 47, 17, 43, 44, 18, 19, 20, 21, 22},
             "_Liefer_Adr",
             Combo_Anrede_Liefer_Adr,
             Combo_Bundesland_Liefer_Adr,
             Combo_Land_Liefer_Adr},
            360 + zeile);

    // The photo (kundenbilder*).
    Bild1 = benannt(new QLabel(s), "Bild1");
    Bild1->setGeometry(forms::twipsRect(11400, 360, 2850, 3000));
    Bild1->setFrameShape(QFrame::Box);
    Bild1->setAlignment(Qt::AlignCenter);
    // The picture is shown in its own size and centred, not stretched to the label, which would
    // distort it. Whatever is larger than the label is cut off.
    Bild1->setScaledContents(false);
    cmd_suche_Bild = knopf(s, "cmd_suche_Bild", QStringLiteral("Bild wählen"), 11400, 3440, 1365);
    bild_scannen_2 = knopf(s, "bild_scannen_2", QStringLiteral("Bild scannen"), 12885, 3440, 1365);
    feld(s, 45, 11400, 3900, 2850, t, 0);
}

void Kundenverwaltung::onlineseite_aufbauen(QWidget *seite)
{
    frm_Online_Daten = benannt(new QWidget(seite), "frm_Online_Daten");
    frm_Online_Daten->setGeometry(0, 0, forms::twips(seite_breite), forms::twips(seite_hoehe));
    QWidget *s = frm_Online_Daten;
    constexpr int l = 1500, b = 3300, bt = 1400;
    gruppentitel(s, QStringLiteral("Online Daten"), 120, 60);
    const std::pair<int, const char *> online[] = {
        {23, "Internet"}, {24, "FTP"},         {25, "SSH"},        {26, "TELNET"},
        {27, "IP"},       {28, "Rechnername"}, {29, "Login Name"}, {30, "Login Kennwort"},
        {31, "Status"},
    };
    int y = 360;
    for (const auto &[index, text] : online) {
        feld(s, index, l, y, b, QString::fromUtf8(text), bt);
        y += zeile;
    }
    // y already points one line past the last box here, because this loop adds the line after
    // drawing: 360 + 9 * 360 = 3600, so the check box is at 3660. It ends at 120 + 4700 = 4820,
    // clear of the next group at 5400.
    Check_kundensuche_online_daten =
        als_suchkriterium(s, "Check_kundensuche_online_daten", 120, y + 60, 4700);

    // The extra fields in the middle, clear of the online boxes' buttons.
    constexpr int l2 = 6600;
    gruppentitel(s, QStringLiteral("Zusatzfelder"), 5400, 60);
    y = 360;
    for (int i = 0; i < 6; ++i) {
        // The six extra fields use the consecutive indices 84 to 89, captioned "Zusatz 1" to
        // "Zusatz 6".
        feld(s, 84 + i, l2, y, 3200, QStringLiteral("Zusatz %1").arg(i + 1), 1200);
        y += zeile;
    }
    Check_kundensuche_diverse_felder =
        als_suchkriterium(s, "Check_kundensuche_diverse_felder", 5400, y + 60, 4400);

    // The contact persons (kontakte*) fill this frame.
    Frame_Ansprechpartner = benannt(new QFrame(s), "Frame_Ansprechpartner");
    // Starts 200 twips right of the extra fields, which end at 6600 + 3200 = 9800, and ends at
    // 14200, inside the page width of 14300.
    Frame_Ansprechpartner->setGeometry(forms::twipsRect(10000, 60, 4200, 7000));
}

// Builds two columns that do not depend on each other: card and bank on the left, prices and
// payment on the right, each with its own running y. The frame for the bonus points has a fixed
// place below the right column.
void Kundenverwaltung::finanzseite_aufbauen(QWidget *seite)
{
    frm_Konto_Daten = benannt(new QWidget(seite), "frm_Konto_Daten");
    frm_Konto_Daten->setGeometry(0, 0, forms::twips(seite_breite), forms::twips(seite_hoehe));
    QWidget *s = frm_Konto_Daten;
    constexpr int l = 1700, b = 3300, bt = 1600;
    gruppentitel(s, QStringLiteral("Kreditkarte"), 120, 60);
    int y = 360;
    const std::pair<int, const char *> karte[] = {
        {32, "Karten-Nr."}, {33, "Institut"}, {34, "gültig bis"}, {35, "Limit"}, {36, "Inhaber"},
    };
    for (const auto &[index, text] : karte) {
        feld(s, index, l, y, b, QString::fromUtf8(text), bt);
        y += zeile;
    }
    y += 120;
    gruppentitel(s, QStringLiteral("Bankverbindung"), 120, y);
    y += 300;
    feld(s, 37, l, y, b, QStringLiteral("Bankname"), bt);
    y += zeile;
    Combo_Bankname = auswahlliste(s, "Combo_Bankname", l, y, b);
    Combo_Bankname->addItems(bankverzeichnis::banknamen(kunden::bankname_breite()));
    // Without any bank names the empty list says why by its placeholder. Qt shows that text only
    // while no entry is current.
    if (Combo_Bankname->count() == 0)
        Combo_Bankname->setPlaceholderText(QStringLiteral("kein Bankverzeichnis installiert"));
    // Filling an empty combo box makes its first entry current. This clears it again, so that no
    // bank looks chosen for a customer.
    Combo_Bankname->setCurrentIndex(-1);
    y += zeile;
    feld(s, 38, l, y, b, QStringLiteral("Konto-Nr."), bt);
    y += zeile;
    feld(s, 39, l, y, 1800, QStringLiteral("BLZ"), bt);
    cmd_suche_Bank =
        knopf(s, "cmd_suche_Bank", QStringLiteral("Bank suchen"), l + 1860, y, b - 1860, 315);
    y += zeile;
    feld(s, 40, l, y, b, QStringLiteral("Kontoinhaber"), bt);
    y += zeile;
    feld(s, 98, l, y, b, QStringLiteral("IBAN"), bt);
    y += zeile;
    feld(s, 99, l, y, b, QStringLiteral("BIC"), bt);
    y += zeile;
    cmd_ueberweisung =
        knopf(s, "cmd_ueberweisung", QStringLiteral("Überweisungen"), l, y, 1800, 315);
    cmd_ueberweisung->setToolTip(QStringLiteral("Überweisung des Kunden zeigen"));

    constexpr int l2 = 8000, b2 = 1000, bt2 = 2700;
    gruppentitel(s, QStringLiteral("Preise und Zahlung"), 5300, 60);
    y = 360;
    feld(s, 90, l2, y, b2, QStringLiteral("Preisgruppe (1-5)"), bt2);
    y += zeile;
    feld(s, 93, l2, y, b2, QStringLiteral("zuletzt verwendet"), bt2);
    y += zeile;
    feld(s, 94, l2, y, b2, QStringLiteral("Artikelpreise pro Kunde"), bt2);
    // The help symbol with index 0 stands right behind this picker, at a place the constructor
    // holds as plain numbers; change both together.
    Combo_individuell_preis_Kunde_auswahl =
        auswahlliste(s, "Combo_individuell_preis_Kunde_auswahl", l2 + b2 + 60, y, 1000);
    y += zeile;
    lbl_individuelle_Preise_pro_Artikel =
        benannt(new QLabel(QStringLiteral("Schalter [Artikelpreise pro Kunde speichern] ist in "
                                          "Konfiguration deaktiviert!"),
                           s),
                "lbl_individuelle_Preise_pro_Artikel");
    lbl_individuelle_Preise_pro_Artikel->setGeometry(forms::twipsRect(5300, y, 6000, 255));
    lbl_individuelle_Preise_pro_Artikel->setStyleSheet(QStringLiteral("color:#c00000"));
    // Hidden at first, but its line stays reserved by the step below, so showing the notice moves
    // none of the boxes under it.
    lbl_individuelle_Preise_pro_Artikel->hide();
    y += zeile;
    feld(s, 97, l2, y, b2, QStringLiteral("Pauschal Rabatt (%)"), bt2);
    y += zeile;
    feld(s, 92, l2, y, b2, QStringLiteral("Zahlungsziel (Tage)"), bt2);
    y += zeile;
    beschriftung(s, QStringLiteral("Zahlungshinweis"), 5300, y + 30, 2600);
    cmd_insert_standard_Zahlung_text =
        knopf(s, "cmd_insert_standard_Zahlung_text", QStringLiteral("Standard Text einfügen"), l2,
              y, 2300, 315);
    y += zeile;
    // The payment note takes the full width under its caption and is 1000 high. It runs from 2880
    // to 3880, which leaves room above the bonus frame at 4300.
    feld(s, 91, 5300, y, 5700, QString(), 0, 1000);

    // The bonus points (bonuspunkte*) fill this frame.
    Frame_Bonuspunkte = benannt(new QFrame(s), "Frame_Bonuspunkte");
    Frame_Bonuspunkte->setGeometry(forms::twipsRect(5300, 4300, 8800, 2900));
    gruppentitel(Frame_Bonuspunkte, QStringLiteral("Bonuspunkte"), 0, 0);
}

// Builds the notes page with its own inner tab strip of six tabs, added in the order of their
// numbers. Tabs 0 to 2 and 4 get boxes here; tabs 3 and 5 are left as empty pages. The page does
// not scroll: resizeEvent fits it to the window.
void Kundenverwaltung::notizseite_aufbauen(QWidget *seite)
{
    frm_notizen = benannt(new QWidget(seite), "frm_notizen");
    frm_notizen->setGeometry(0, 0, forms::twips(14100), forms::twips(7300));
    SSTab_Notizen = benannt(new QTabWidget(frm_notizen), "SSTab_Notizen");
    SSTab_Notizen->setGeometry(forms::twipsRect(60, 60, 13980, 7100));
    SSTab_Notizen->setToolTip(QStringLiteral(
        "Mit Doppelklick auf Notiz Registrierkarte kann der  Name geändert werden..."));
    // Tabs 0 to 2: the three long notes.
    for (int i = 0; i < 3; ++i) {
        // Made without a parent on purpose: addTab reparents the page into the tab widget, which
        // then deletes it.
        auto *s = new QWidget;
        s->setObjectName(QStringLiteral("SSTab_Notizen_Seite%1").arg(i));
        SSTab_Notizen->addTab(s, QStringLiteral("Info %1").arg(i + 1));
        // The three note fields must have consecutive indices from Kunde_Info1 on; resizeEvent
        // counts through them in the same way.
        feld(s, kunden::feld::Kunde_Info1 + i, 60, 60, 13800, QString(), 0, 6500);
    }
    // Tab 3: the documents (kundendokumente*) fill it.
    auto *ablage = new QWidget;
    ablage->setObjectName(QStringLiteral("SSTab_Notizen_Seite3"));
    SSTab_Notizen->addTab(ablage, QStringLiteral("Dokument Ablage"));
    // Tab 4: the 28 free fields B1 to B28; their caption labels come with the notes area.
    auto *frei = new QWidget;
    frei->setObjectName(QStringLiteral("PictureBehandlungssichtuebe"));
    SSTab_Notizen->addTab(frei, QStringLiteral("Behandlungsübersicht"));
    // Boxes by column B1..B28 (the box index of each column is in kundenzeile.h).
    int n = 0;
    for (int b = 1; b <= 28; ++b) {
        const int index = kunden::feld_von_spalte(QStringLiteral("B%1").arg(b));
        // B1 to B24 are short boxes, three to a row. B25 to B28 are large ones of 6600 by 1400,
        // two to a row, below them.
        const bool lang = b >= 25;
        // n counts the short boxes only. B5 has n = 4, so column 1 and row 1: left 1500 + 4600 =
        // 6100, top 120 + 400 = 520.
        const int spalte = lang ? (b - 25) % 2 : n % 3;
        // The short boxes fill rows 0 to 7 and the large ones start at row 9. Each large row takes
        // four steps of 400 = 1600 twips, enough for 1400. The integer division comes first: B28
        // gives 3 / 2 * 4 = 4, so row 13, top 5320 and bottom 6720.
        const int reihe = lang ? 9 + (b - 25) / 2 * 4 : n / 3;
        const int breite = lang ? 6600 : 3300;
        const int links = lang ? 400 + spalte * 6900 : 1500 + spalte * 4600;
        // No captions: the free-field page laid over this one names the boxes.
        feld(frei, index, links, 120 + reihe * 400, breite, QString(), lang ? 0 : 600,
             lang ? 1400 : 315);
        if (!lang)
            ++n;
    }
    // Tab 5: the appointments (kontakte*) fill it.
    auto *termine = new QWidget;
    termine->setObjectName(QStringLiteral("SSTab_Notizen_Seite5"));
    SSTab_Notizen->addTab(termine, QStringLiteral("Termine"));
}

// Builds the statistics page and connects it to the shown customer by functions, so that the
// statistics ask for the customer when they need it and no one has to push a change to them.
void Kundenverwaltung::statistikseite_aufbauen(QWidget *seite)
{
    Picture_Statistik = benannt(new QWidget(seite), "Picture_Statistik");
    Picture_Statistik->setGeometry(0, 0, forms::twips(14100), forms::twips(7300));
    beschriftung(Picture_Statistik, QStringLiteral("Jahr"), 120, 90, 500);
    Combo_Statistik_Auswahl =
        auswahlliste(Picture_Statistik, "Combo_Statistik_Auswahl", 620, 60, 1100);
    lbl_kundenname_statistik = benannt(new QLabel(Picture_Statistik), "lbl_kundenname_statistik");
    lbl_kundenname_statistik->setGeometry(forms::twipsRect(120, 500, 3000, 1200));
    lbl_kundenname_statistik->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    kunden::Statistikbereich::Kunde kunde;
    // Gives 0 when no customer is shown.
    kunde.id = [this] {
        return maske.gezeigte_id().value_or(0);
    };
    // Reads the name from the mask's own txtFields, not from the window's boxes of the same name.
    kunde.name = [this] {
        return maske.txtFields.at(kunden::feld::Name);
    };
    statistik =
        new kunden::Statistikbereich(Picture_Statistik, Combo_Statistik_Auswahl, std::move(kunde));
    statistik_anzeigen = [this] {
        statistik->anzeigen();
    };
}

// Fits the bar, the tab strip, the list page and the notes page to the new size. The four pages
// with a fixed design size are not touched, as they scroll. The order runs from outside to inside:
// each size is taken from the widget resized just before.
void Kundenverwaltung::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    // The top picture takes the inner width; the tab strip what is left of the window.
    const int breite = forms::toTwips(event->size().width());
    const int hoehe = forms::toTwips(event->size().height());
    Menu_oben->setGeometry(forms::twipsRect(0, 0, breite, 600));
    const int w = breite - 120 - 170 + rand_breite;
    const int h = hoehe - 720 - 520 + rand_hoehe;
    // In a very small window the subtraction can fall to zero or below; the strip then keeps its
    // last geometry.
    if (w > 0 && h > 0)
        SSTab1->setGeometry(forms::twipsRect(120, 720, w, h));
    // The list page's size from the strip's own (the strip lays out hidden pages late).
    const QSize seite =
        SSTab1->geometry().size() - QSize(4, SSTab1->tabBar()->sizeHint().height() + 4);
    // isValid() is false once width or height is negative, that is when the strip is lower than
    // its own tab bar. The pages then keep their last size.
    if (seite.isValid()) {
        Frame_Liste->resize(seite - QSize(forms::twips(120), forms::twips(120)));
        const int fw = forms::toTwips(Frame_Liste->width());
        const int fh = forms::toTwips(Frame_Liste->height());
        // The grid ends 340 before the frame's right edge and 800 above its bottom. That leaves
        // room for the scroll bar, 20 further right, and the panel, 40 further down. The lower
        // limits keep the grid at no less than 1000 by 600.
        grdDataGrid->setGeometry(
            forms::twipsRect(60, 1500, std::max(fw - 400, 1000), std::max(fh - 1500 - 800, 600)));
        // The lower limit 1080 is the smallest grid's right edge, 60 + 1000, plus the gap of 20,
        // so the bar never slides over the grid.
        VScroll_grid->setGeometry(
            forms::twipsRect(std::max(fw - 320, 1080), 1500, 255, std::max(fh - 1500 - 800, 600)));
        Picture_offene_Posten->move(forms::twips(60), forms::twips(std::max(fh - 760, 1560)));
        // Keeps the button 100 twips from the right edge (1500 less its width of 1400). It never
        // goes left of 8000, clear of the count label, which ends at 7200.
        cmd_alle_loesch->move(forms::twips(std::max(fw - 1500, 8000)), forms::twips(420));
        // The notes fill their page, the three long notes their tabs.
        frm_notizen->resize(seite);
        // Must come before the next statement, which takes the size of the note boxes from the
        // strip's new size.
        SSTab_Notizen->resize(seite - QSize(forms::twips(120), forms::twips(120)));
        const QSize notiz = SSTab_Notizen->size()
            - QSize(forms::twips(180),
                    SSTab_Notizen->tabBar()->sizeHint().height() + forms::twips(180));
        // Only the size changes; the boxes stay at 60, 60 as placed in notizseite_aufbauen. The
        // 180 twips taken off cover that offset and leave 120 at the right and below.
        for (int i = 0; i < 3; ++i)
            txtFields(kunden::feld::Kunde_Info1 + i)->resize(notiz);
    }
}
