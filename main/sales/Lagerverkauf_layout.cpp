// The counter-sale window's controls and their places (twips).

#include "main/sales/Lagerverkauf.h"
#include "main/sales/lagerverkauf_regeln.h"
#include "platform/forms/listenbreite.h"
#include "platform/forms/mindestgroesse.h"

#include <QFont>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

namespace {

using namespace lagerverkauf;

// Creates the sale window's widgets and stores the pointers in members of Lagerverkauf, so that
// the rest of the class can fill and read them. The lv_ helpers make one control, set its object
// name and position, and hand the pointer back, so creation and assignment fit in one expression.
// aufbauen is the entry point: it makes the header strip and three empty tab pages, lets one
// builder after another fetch its page by index, and measures the result last. Coordinates count
// from the parent widget, not from the window. Every control ends up with a Qt parent, which
// deletes it.
template<class T> T *lv_name(T *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// Height 255 is one line of text; callers pass more for wrapped texts or pictures. The object name
// is set only when one is given, so plain captions stay nameless and cannot be found by name. An
// empty text is normal for labels whose value arrives later.
QLabel *lv_text(QWidget *eltern, const QString &text, int x, int y, int b, int h = 255,
                const QString &name = {})
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(forms::twipsRect(x, y, b, h));
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// The font is copied, made bold and set again, because font() gives read access only; size and
// family stay those the label already had.
QLabel *lv_ueberschrift(QWidget *eltern, const QString &text, int x, int y, int b)
{
    QLabel *l = lv_text(eltern, text, x, y, b);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QPushButton *lv_knopf(QWidget *eltern, const QString &text, const QString &name, int x, int y,
                      int b, int h = 345)
{
    auto *k = lv_name(new QPushButton(text, eltern), name);
    k->setGeometry(forms::twipsRect(x, y, b, h));
    return k;
}

// The height is always 315, the same as the article line edits, so lists and fields align in one
// row. Entries are appended in the given order, which makes their position the row index; without
// entries the list starts empty. With editierbar the user may type a text that is not in the list.
forms::ComboBox *lv_liste(QWidget *eltern, const QString &name, int x, int y, int b,
                          bool editierbar, const QStringList &eintraege = {})
{
    auto *c = lv_name(new forms::ComboBox(eltern), name);
    c->setEditable(editierbar);
    c->setGeometry(forms::twipsRect(x, y, b, 315));
    for (const QString &e : eintraege)
        c->AddItem(e);
    return c;
}

// With linie false the QFrame keeps its default of no border and serves only as a container, which
// lets a whole group be moved, hidden or disabled through one parent.
QFrame *lv_rahmen(QWidget *eltern, const QString &name, int x, int y, int b, int h,
                  bool linie = true)
{
    auto *f = lv_name(new QFrame(eltern), name);
    if (linie)
        f->setFrameShape(QFrame::StyledPanel);
    f->setGeometry(forms::twipsRect(x, y, b, h));
    return f;
}

// One list feeds both salutation boxes, billing and delivery, so a row index means the same word
// in each. The country lists further down do not have this property.
const QStringList anreden = {QStringLiteral("Herr"), QStringLiteral("Frau"),
                             QStringLiteral("Firma"), QStringLiteral("Fa."),
                             QStringLiteral("Familie")};

} // namespace

// The order matters: the tab pages must exist before the builders ask for widget(0) to widget(2),
// and the final sizing needs every page filled. It should run once per window, since a second run
// would create a second set of controls and overwrite the member pointers.
void Lagerverkauf::aufbauen()
{
    setWindowTitle(fenstername);
    // A twip is 1/1440 inch, so 14820 is about 10.3 inches. This is only the starting size; the
    // height may still grow in the last step.
    resize(forms::twips(14820), forms::twips(9200));

    // The header strip is a child of the window, not of a tab page, so its four values stay
    // visible whichever tab is chosen. The captions are not kept, while the value labels start
    // empty and go into members.
    Frame_4 = lv_rahmen(this, QStringLiteral("Frame(4)"), 120, 60, 14460, 390);
    lv_text(Frame_4, QStringLiteral("Rechnungs Nr."), 120, 60, 1300);
    lbl_Rechnungsnummer = lv_text(Frame_4, {}, 1460, 60, 1500, 255, "lbl_Rechnungsnummer");
    lv_text(Frame_4, QStringLiteral("Lieferschein Nr."), 3100, 60, 1500);
    lbl_Lieferscheinnummer = lv_text(Frame_4, {}, 4640, 60, 1500, 255, "lbl_Lieferscheinnummer");
    lv_text(Frame_4, QStringLiteral("Verkaufsdatum"), 6300, 60, 1400);
    lbl_Verkaufsdatum = lv_text(Frame_4, {}, 7740, 60, 1400, 255, "lbl_Verkaufsdatum");
    lv_text(Frame_4, QStringLiteral("Uhrzeit"), 9300, 60, 800);
    lbl_Uhrzeit = lv_text(Frame_4, {}, 10140, 60, 1200, 255, "lbl_Uhrzeit");

    SSTab_Verkauf_Ansicht = lv_name(new QTabWidget(this), QStringLiteral("SSTab_Verkauf_Ansicht"));
    // The tab widget starts at 540, below the header strip that ends at 60 + 390 = 450. The height
    // of 8520 includes the tab row itself, so a page gets less than that; platz_fuer_alle_reihen
    // makes up the difference.
    SSTab_Verkauf_Ansicht->setGeometry(forms::twipsRect(60, 540, 14640, 8520));
    // The order of these calls fixes the page numbers: 0 overview, 1 sale, 2 journal. The builders
    // use those numbers, so a page inserted in front shifts them all. The pages are made without a
    // parent because addTab takes them over.
    SSTab_Verkauf_Ansicht->addTab(new QWidget, QStringLiteral("Verkaufsübersicht"));
    SSTab_Verkauf_Ansicht->addTab(new QWidget, QStringLiteral("Verkauf"));
    SSTab_Verkauf_Ansicht->addTab(new QWidget, QStringLiteral("Journal"));

    einrichtung_aufbauen();
    nach_verkauf_aufbauen();
    artikel_aufbauen();
    kunde_aufbauen();
    liste_aufbauen();
    journal_aufbauen();
    // This must stay last, because controls added afterwards would not be counted when the needed
    // height is worked out.
    platz_fuer_alle_reihen();
}

void Lagerverkauf::platz_fuer_alle_reihen()
{
    // The pages were laid out in twips for a lower tab row; the tab widget and the window grow
    // until the lowest row of every page shows whole, and the window is never made smaller.
    QTabWidget *t = SSTab_Verkauf_Ansicht;
    // The 60 twips passed here and the 60 added to the minimum height are converted to device
    // units first, as geometry() and height() below count in those and not in twips.
    forms::reiter_fuer_alle_seiten(t, forms::twips(60));
    // QRect::bottom() is top + height - 1, so the + 1 gives the real lower edge: top 36 and height
    // 600 give bottom 635 and an edge at 636. The margin below the tabs is added to that. It has
    // to follow the previous call, which may change the geometry.
    setMinimumHeight(t->geometry().bottom() + 1 + forms::twips(60));
    // Width is kept and height only goes up: with a minimum of 700, a window of 613 becomes 700,
    // while one of 800 stays at 800.
    resize(width(), std::max(height(), minimumHeight()));
}

// Fills page 0 with the panel shown before a sale. nach_verkauf_aufbauen puts its own panel on the
// same page at the same rectangle, so the two must be shown in turn, never together.
void Lagerverkauf::einrichtung_aufbauen()
{
    QWidget *seite = SSTab_Verkauf_Ansicht->widget(0);
    Picture_Neu_Verkauf_info =
        lv_rahmen(seite, QStringLiteral("Picture_Neu_Verkauf_info"), 120, 120, 14220, 7620);
    QWidget *p = Picture_Neu_Verkauf_info;
    lv_ueberschrift(p, QStringLiteral(" Einen neuen Verkauf beginnen"), 120, 120, 6000);
    lv_text(p, QStringLiteral("Art des Verkauf:"), 120, 600, 1500);
    Combo_Verkauf_Art = lv_liste(p, QStringLiteral("Combo_Verkauf_Art"), 1680, 570, 2400, false,
                                 {QStringLiteral("Barverkauf")});
    // The label starts empty and holds a longer explanation, hence word wrap and alignment to the
    // top instead of Qt's vertical centring. It ends at 570 + 1620 = 2190, just above the frames
    // at 2340.
    lbl_Verkaufsart_info = lv_text(p, {}, 4320, 570, 9600, 1620, "lbl_Verkaufsart_info");
    lbl_Verkaufsart_info->setWordWrap(true);
    lbl_Verkaufsart_info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Index 0 means with customer, index 1 without; code that reads the option array depends on
    // this numbering. The two buttons exclude each other because they are radio buttons with the
    // same parent, so a further unrelated radio button placed directly on p would join this
    // choice.
    auto *mit = new QRadioButton(QStringLiteral("mit Kundenbezug"), p);
    mit->setGeometry(forms::twipsRect(120, 1080, 2400, 255));
    Option_Kundenbezug_einbeziehen.add(0, mit);
    auto *ohne = new QRadioButton(QStringLiteral("ohne Kundenbezug"), p);
    ohne->setGeometry(forms::twipsRect(120, 1380, 2400, 255));
    Option_Kundenbezug_einbeziehen.add(1, ohne);

    // Shares its top left corner and width with Frame_Rueckzahlung below, so only one of the two
    // may be visible. This one is visible at the start.
    Frame_Rechnungslegung =
        lv_rahmen(p, QStringLiteral("Frame_Rechnungslegung"), 120, 2340, 9000, 2520);
    QWidget *r = Frame_Rechnungslegung;
    Check_Verkauf_Rechnung_erstellen =
        lv_name(new QCheckBox(QStringLiteral("Rechnungsnummer erstellen"), r),
                QStringLiteral("Check_Verkauf_Rechnung_erstellen"));
    Check_Verkauf_Rechnung_erstellen->setGeometry(forms::twipsRect(120, 120, 3200, 255));
    lv_text(r, QStringLiteral("Rechnung Status"), 120, 540, 1800);
    // Invoice and delivery note use the same two words. The payment list differs: it has GEBUCHT
    // in place of ERSTELLT, so a status text cannot be copied from one kind to the other.
    const QStringList status = {QStringLiteral("ERSTELLT"), QStringLiteral("OFFEN")};
    Combo_Verkauf_Rechnung_STATUS = lv_liste(r, QStringLiteral("Combo_Verkauf_Rechnung_STATUS"),
                                             2040, 510, 1500, false, status);
    lv_text(r, QStringLiteral("Lieferschein Status"), 120, 900, 1800);
    Combo_Verkauf_Lieferschein_STATUS = lv_liste(
        r, QStringLiteral("Combo_Verkauf_Lieferschein_STATUS"), 2040, 870, 1500, false, status);
    lv_text(r, QStringLiteral("Zahlung Status"), 120, 1260, 1800);
    Combo_Verkauf_Rechnung_ZAHLUNG_STATUS =
        lv_liste(r, QStringLiteral("Combo_Verkauf_Rechnung_ZAHLUNG_STATUS"), 2040, 1230, 1500,
                 false, {QStringLiteral("GEBUCHT"), QStringLiteral("OFFEN")});
    // A combo box in spite of the lbl_ prefix of its member. It is editable, so the text may be a
    // payment method that zahlungsarten() does not contain. The refund list takes its entries from
    // the same function, which keeps both in step.
    lv_text(r, QStringLiteral("Zahlungsmethode"), 3900, 540, 1700);
    lbl_Zahlung_art =
        lv_liste(r, QStringLiteral("lbl_Zahlung_art"), 5700, 510, 1800, true, zahlungsarten());
    lv_text(r, QStringLiteral("Zahlung Ziel"), 3900, 900, 1700);
    // The box is editable, so a number of days outside the suggested ones can be typed, and code
    // that reads it must expect free text, including an empty one.
    Combo_Verkauf_Rechnung_ZAHLUNG_Ziel =
        lv_liste(r, QStringLiteral("Combo_Verkauf_Rechnung_ZAHLUNG_Ziel"), 5700, 870, 900, true,
                 lagerverkauf::zahlungsziele());
    lv_text(r, QStringLiteral("Tage"), 6700, 900, 600);
    lv_text(r, QStringLiteral("Zahlung Ziel Datum:"), 3900, 1260, 1700);
    txt_DATUM_Zahlungsziel =
        lv_name(new forms::DatePicker(r), QStringLiteral("txt_DATUM_Zahlungsziel"));
    txt_DATUM_Zahlungsziel->setGeometry(forms::twipsRect(5700, 1230, 1500, 315));
    Command1 = lv_knopf(r, QStringLiteral("Voreinstellung speichern"), QStringLiteral("Command1"),
                        120, 1860, 2700);
    Command1->setToolTip(QStringLiteral("Rechnungslegung Voreinstellung dauerhaft speichern"));

    // Occupies the place of the invoicing frame but needs only 1080 of its 2520 twips in height.
    Frame_Rueckzahlung = lv_rahmen(p, QStringLiteral("Frame_Rueckzahlung"), 120, 2340, 9000, 1080);
    QWidget *z = Frame_Rueckzahlung;
    lv_text(z, QStringLiteral("Rückzahlung als"), 120, 180, 1700);
    Combo_Rueckzahlung_art = lv_liste(z, QStringLiteral("Combo_Rueckzahlung_art"), 1900, 150, 1800,
                                      true, zahlungsarten());
    lv_text(z,
            QStringLiteral("Bei BAR wird der Betrag aus der Kasse ausgezahlt und im Kassenbuch "
                           "gebucht."),
            120, 600, 8700);
    // Hidden from the start so that it does not cover the invoicing frame. Showing it means hiding
    // Frame_Rechnungslegung, and the other way round.
    Frame_Rueckzahlung->hide();

    // Placed at 5100, below the taller of the two alternating frames, which ends at 2340 + 2520 =
    // 4860, so the button does not move or get covered when they are swapped.
    cmd_verkaufmaske_aktivieren =
        lv_knopf(p, QStringLiteral("Verkauf jetzt beginnen"),
                 QStringLiteral("cmd_verkaufmaske_aktivieren"), 120, 5100, 3000, 495);
}

// Builds the panel for the time after a finished sale. Its rows are 660 twips apart, starting at
// 1500, and each row has a button 495 high. Smaller controls are centred on the button: a text of
// 255 sits 120 lower, as with 2940 beside 2820, and a list of 315 sits 90 lower, as with 4230
// beside 4140.
void Lagerverkauf::nach_verkauf_aufbauen()
{
    QWidget *seite = SSTab_Verkauf_Ansicht->widget(0);
    // Same page and rectangle as Picture_Neu_Verkauf_info. As it is created later, Qt stacks it
    // above that panel while both are visible.
    Picture_Tools_Wahl =
        lv_rahmen(seite, QStringLiteral("Picture_Tools_Wahl"), 120, 120, 14220, 7620);
    QWidget *p = Picture_Tools_Wahl;
    lv_ueberschrift(p, QStringLiteral("Weitere Aufgaben zum letzen Verkauf..."), 120, 120, 6000);
    lv_text(p,
            QStringLiteral(" Vorgang wurde erfolgreich abgeschlossen. Was möchten Sie als nächstes "
                           "tun?"),
            120, 420, 9000);
    // The dash stands until a result is written here. The height of 540 gives room for two lines,
    // but word wrap is off, so a second line appears only if the text contains a line break.
    Label_Info_Nach_Verkauf =
        lv_text(p, QStringLiteral("STATUS: -"), 120, 780, 13000, 540, "Label_Info_Nach_Verkauf");
    Label_Info_Nach_Verkauf->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmd_Rechnung_Vorschau = lv_knopf(p, QStringLiteral("Rechnung"),
                                     QStringLiteral("cmd_Rechnung_Vorschau"), 120, 1500, 1800, 495);
    cmd_Rechnung_Vorschau->setToolTip(
        QStringLiteral("Die Rechnung erstellen (falls noch nicht erstellt) und anzeigen"));
    lbl_Rechnung_Vorschau = lv_text(
        p,
        QStringLiteral("Je nach Einstellung des Verkauf kann eine Rechnung neu erstellt oder eine "
                       "bereits automatisch erstellte Rechnung gedruckt werden."),
        2040, 1500, 9600, 495, "lbl_Rechnung_Vorschau");
    // The text is wider than the label in one line, so it must wrap. Its height equals that of the
    // button beside it, which leaves little room for longer wording.
    lbl_Rechnung_Vorschau->setWordWrap(true);
    check_rechnung_direktdruck = lv_name(new QCheckBox(QStringLiteral("Direkt Druck"), p),
                                         QStringLiteral("check_rechnung_direktdruck"));
    check_rechnung_direktdruck->setGeometry(forms::twipsRect(11800, 1620, 1800, 255));

    cmd_Lieferschein_Vorschau =
        lv_knopf(p, QStringLiteral("Lieferschein"), QStringLiteral("cmd_Lieferschein_Vorschau"),
                 120, 2160, 1800, 495);
    lbl_Lieferschein_Vorschau = lv_text(
        p,
        QStringLiteral("Je nach Einstellung des Verkauf kann ein Lieferschein neu erstellt oder "
                       "bereits erstellte Lieferscheine gedruckt werden."),
        2040, 2160, 9600, 495, "lbl_Lieferschein_Vorschau");
    lbl_Lieferschein_Vorschau->setWordWrap(true);
    check_Lieferschein_direktdruck = lv_name(new QCheckBox(QStringLiteral("Direkt Druck"), p),
                                             QStringLiteral("check_Lieferschein_direktdruck"));
    check_Lieferschein_direktdruck->setGeometry(forms::twipsRect(11800, 2280, 1800, 255));

    cmd_Angebot_auftrag_drucken =
        lv_knopf(p, QStringLiteral("Angebot/Auftrag"),
                 QStringLiteral("cmd_Angebot_auftrag_drucken"), 120, 2820, 1800, 495);
    lbl_Angebot_auftrag_drucken = lv_text(p, QStringLiteral("Angebot/Auftrag drucken"), 2040, 2940,
                                          4000, 255, "lbl_Angebot_auftrag_drucken");
    cmd_Versandaufkleber = lv_knopf(p, QStringLiteral("Versandaufkleber"),
                                    QStringLiteral("cmd_Versandaufkleber"), 120, 3480, 1800, 495);
    cmd_Versandaufkleber->setToolTip(QStringLiteral("Versandaufkleber drucken"));
    lv_text(p, QStringLiteral("Versandaufkleber erstellen..."), 2040, 3600, 4000);
    cmd_Texteditor_oeffnen = lv_knopf(
        p, QStringLiteral("Brief"), QStringLiteral("cmd_Texteditor_oeffnen"), 120, 4140, 1800, 495);
    cmd_Texteditor_oeffnen->setToolTip(QStringLiteral("Textverarbeitung"));
    Mail_Combo_Vorlage = lv_liste(p, QStringLiteral("Mail_Combo_Vorlage"), 2040, 4230, 2700, false);
    auto *brief = lv_text(p,
                          QStringLiteral("Mitteilung an den Käufer erstellen. Es wird der "
                                         "Texteditor geöffnet und vorhandene Textvorlagen können "
                                         "mit Verkaufsdaten ausgefüllt und an den Käufer gesendet "
                                         "oder ausgedruckt werden."),
                          4860, 4140, 8800, 495);
    brief->setWordWrap(true);

    // The caption is a whole sentence, hence the width of 11000; a button does not wrap its text,
    // so longer wording would be cut off.
    cmd_verkauf_direkt_starten = lv_knopf(
        p,
        QStringLiteral("Neuen Verkauf sofort beginnen. Es gelten die gleichen Voreinstellungen "
                       "wie beim vorherigen Verkaufsvorgang."),
        QStringLiteral("cmd_verkauf_direkt_starten"), 120, 5100, 11000, 435);
    cmd_neu_info_zeigen =
        lv_knopf(p, QStringLiteral("Jetzt einen neuen Verkaufsvorgang vorbereiten..."),
                 QStringLiteral("cmd_neu_info_zeigen"), 120, 5640, 5400, 435);
}

// Builds the left side of the sale page, with the article panel above and the discount settings
// below. The right side comes from kunde_aufbauen and the lower part from liste_aufbauen, so the
// outer edges here have to match the coordinates used there.
void Lagerverkauf::artikel_aufbauen()
{
    QWidget *seite = SSTab_Verkauf_Ansicht->widget(1);
    Picture6_0 = lv_rahmen(seite, QStringLiteral("Picture6(0)"), 60, 60, 7140, 4200);
    QWidget *p = Picture6_0;
    // Creates one edit field and registers it in txtFields under its index; later code reaches the
    // field through that index, as no member pointer is kept. The customer panel fills the same
    // array and uses 103 to 125 there, so an article index must not fall in that range. The
    // pointer is returned so that a caller can add a tooltip.
    const auto feld = [this, p](int index, int x, int y, int b) {
        auto *e = new QLineEdit(p);
        e->setGeometry(forms::twipsRect(x, y, b, 315));
        txtFields.add(index, e);
        return e;
    };
    lv_ueberschrift(p, QStringLiteral("Artikelauswahl"), 60, 30, 2500);

    lv_text(p, QStringLiteral("Artikel Bez. / Suche"), 60, 300, 2400);
    feld(f_Bezeichnung, 60, 540, 3660)
        ->setToolTip(QStringLiteral(
            "Artikelbezeichnung eingeben für neuen Artikel. Alternativ: EAN oder ARTIKEL_NR "
            "eingeben und [RETURN] drücken um existierenden Artikel direkt zu übernehmen..."));
    cmd_suche_Artikel = lv_knopf(p, QStringLiteral("..."), QStringLiteral("cmd_suche_Artikel"),
                                 3750, 540, 420, 315);
    // The key named in the tip is text only. Changing it here does not change any shortcut, so
    // both have to be kept in agreement by hand.
    cmd_suche_Artikel->setToolTip(QStringLiteral("Artikel suchen (STRG+A)"));
    lv_text(p, QStringLiteral("einzelne SN "), 4260, 300, 1600);
    // The object name is spelled with ü, the member with ue. A search by object name needs the
    // umlaut.
    txt_einzelne_SN_Liste_hinzufuegen =
        lv_name(new QLineEdit(p), QStringLiteral("txt_einzelne_SN_Liste_hinzufügen"));
    txt_einzelne_SN_Liste_hinzufuegen->setGeometry(forms::twipsRect(4260, 540, 1700, 315));
    Bild1_Artikel = lv_text(p, {}, 6060, 300, 1000, 1035, "Bild1_Artikel");
    Bild1_Artikel->setFrameShape(QFrame::StyledPanel);
    // The picture is stretched to the label's size without regard to its proportions, so large
    // images fit but may look distorted. The label ends at 300 + 1035 = 1335, above the path field
    // at 1380.
    Bild1_Artikel->setScaledContents(true);

    lv_text(p, QStringLiteral("EAN"), 60, 900, 1500);
    feld(f_EAN, 60, 1140, 1500);
    lv_text(p, QStringLiteral("Artikel Nr."), 1620, 900, 1300);
    feld(f_Artikel_Nr, 1620, 1140, 1300);
    lbl_Auftragbez =
        lv_text(p, QStringLiteral("Auftrag Nr."), 2980, 900, 1300, 255, "lbl_Auftragbez");
    feld(f_VerkArtikel_Nr, 2980, 1140, 1300);
    lv_text(p, QStringLiteral("EK"), 4340, 900, 800);
    feld(f_EK, 4340, 1140, 800);
    lv_text(p, QStringLiteral("Einheit"), 5200, 900, 800);
    feld(f_Einheit, 5200, 1140, 800);
    feld(f_Bild, 6060, 1380, 1000)->setToolTip(QStringLiteral("Bild des Artikels (Pfad)"));

    lv_text(p, QStringLiteral("Menge"), 60, 1500, 700);
    feld(f_Menge, 60, 1740, 700);
    lv_text(p, QStringLiteral("VK netto"), 820, 1500, 1000);
    feld(f_VK, 820, 1740, 900);
    lv_text(p, QStringLiteral("VK brutto"), 1960, 1500, 1000);
    feld(f_VK_brutto, 1960, 1740, 900);
    lv_text(p, QStringLiteral("MwSt. %"), 3100, 1500, 1300);
    feld(f_MwSt, 3100, 1740, 480);
    Combo_MwST_Satz = lv_liste(p, QStringLiteral("Combo_MwST_Satz"), 3600, 1740, 700, false);
    lv_text(p, QStringLiteral("Gesamt netto"), 4380, 1500, 1200);
    feld(f_Gesamt_netto, 4380, 1740, 1000);
    lv_text(p, QStringLiteral("Gesamt brutto"), 5760, 1500, 1300);
    feld(f_Gesamt, 5760, 1740, 1000);
    // One currency label follows each of the four price fields, 20 twips after its right edge: net
    // price 820 + 900 = 1720 gives 1740, gross 2880, net total 5400, gross total 6780. When a
    // price field is moved or widened, its entry here must follow.
    const int waehrung_x[] = {1740, 2880, 5400, 6780};
    for (int i = 0; i < 4; ++i) {
        auto *w = new QLabel(p);
        w->setGeometry(forms::twipsRect(waehrung_x[i], 1770, 300, 255));
        Waehrung_Kurzname.add(i, w);
    }
    // The names are set after all four labels are in the array, so they are the final ones. With i
    // = 2 the label is called Währung_Kurzname(2), in the same style as Picture6(0).
    for (int i = 0; i < 4; ++i)
        Waehrung_Kurzname(i)->setObjectName(QStringLiteral("Währung_Kurzname(%1)").arg(i));

    lv_text(p, QStringLiteral("Preisgruppe"), 60, 2100, 1100);
    // The entries 1 to 5 begin with a blank. Code that compares the chosen text has to include or
    // trim it; " 1" is not equal to "1".
    Preisgruppe = lv_liste(p, QStringLiteral("Preisgruppe"), 60, 2340, 1000, false,
                           {QStringLiteral("AUTO"), QStringLiteral(" 1"), QStringLiteral(" 2"),
                            QStringLiteral(" 3"), QStringLiteral(" 4"), QStringLiteral(" 5")});
    Preisgruppe->setToolTip(QStringLiteral(
        "Wenn dem Artikel mehr als ein VK Preis hinterlegt wurde, wird bei AUTO die beim Kunden "
        "hinterlegte Preisgruppe verwendet oder die manuell festfesetzte Preisgruppe"));
    Label_VPE = lv_text(p, QStringLiteral("VPE:"), 1120, 2100, 1000, 255, "Label_VPE");
    Combo_VPE =
        lv_liste(p, QStringLiteral("Combo_VPE"), 1120, 2340, 1300, true, {QStringLiteral("Stück")});
    Combo_VPE->setToolTip(QStringLiteral("Verpackungseinheit"));
    Combo_Preisgruppe_Wahl =
        lv_liste(p, QStringLiteral("Combo_Preisgruppe_Wahl"), 2480, 2340, 1000, false);
    lv_text(p, QStringLiteral("Lagerort:"), 3540, 2100, 1200);
    Combo_HauptLager_Auswahl =
        lv_liste(p, QStringLiteral("Combo_HauptLager_Auswahl"), 3540, 2340, 1200, false);
    Combo_bar_Code_auswahl = lv_liste(
        p, QStringLiteral("Combo_bar_Code_auswahl"), 4740, 2340, 1000, true,
        {QStringLiteral("EAN"), QStringLiteral("Artikel Nr."), QStringLiteral("einzel SN")});
    // setEditText works only on an editable list, which is why that flag is true above. It sets
    // the visible text without picking a row.
    Combo_bar_Code_auswahl->setEditText(QStringLiteral("EAN"));
    forms::ganze_eintraege_zeigen(Combo_bar_Code_auswahl);
    cmd_EAN_Code_erstellen = lv_knopf(p, QStringLiteral("Etikett Druck"),
                                      QStringLiteral("cmd_EAN_Code_erstellen"), 5780, 2325, 1300);

    lv_text(p, QStringLiteral("Angebotsgebühr"), 60, 2700, 1300);
    feld(f_Angebotsgebuehr, 60, 2940, 900);
    cmd_angebotsgebuehr = lv_knopf(p, QStringLiteral("..."), QStringLiteral("cmd_angebotsgebuehr"),
                                   990, 2940, 330, 315);
    lv_text(p, QStringLiteral("Verkauf Prov."), 1380, 2700, 1300);
    feld(f_Verkaufsprovision, 1380, 2940, 900);
    cmd_versandprovision = lv_knopf(p, QStringLiteral("..."),
                                    QStringLiteral("cmd_versandprovision"), 2310, 2940, 330, 315);
    // Each caption has the room up to the next one.
    lv_text(p, QStringLiteral("Versandkosten"), 2700, 2700, 1290);
    feld(f_Versandkosten, 2700, 2940, 860);
    lv_text(p, QStringLiteral("Beschaffung"), 3990, 2700, 1140);
    feld(f_Beschaffungskosten, 3990, 2940, 860);
    lv_text(p, QStringLiteral("Startpreis"), 5130, 2700, 900);
    feld(f_Startpreis, 5130, 2940, 800);
    lv_text(p, QStringLiteral("Versandart:"), 6030, 2700, 1080);
    // The list has no entries yet and shows Standard as plain edit text. If it were made not
    // editable, this default would not appear.
    Combo_Versandart = lv_liste(p, QStringLiteral("Combo_Versandart"), 6030, 2940, 1080, true);
    Combo_Versandart->setEditText(QStringLiteral("Standard"));

    lv_text(p, QStringLiteral("Hinweis 1"), 60, 3300, 1200);
    feld(f_Hinweis1, 60, 3540, 2600);
    lv_text(p, QStringLiteral("Hinweis 2"), 2700, 3300, 1200);
    feld(f_Hinweis2, 2700, 3540, 2600);
    cmd_aktiviere_Pfandrueckgabe =
        lv_knopf(p, QStringLiteral("aktivieren"), QStringLiteral("cmd_aktiviere_Pfandrueckgabe"),
                 5400, 3525, 1680);
    cmd_aktiviere_Pfandrueckgabe->setToolTip(QStringLiteral("Pfand Rückgabe"));

    // The discount settings sit below the article panel.
    Picture_RabattEinstellungen =
        lv_rahmen(seite, QStringLiteral("Picture_RabattEinstellungen"), 60, 4320, 7140, 660);
    QWidget *r = Picture_RabattEinstellungen;
    const QStringList auswahl = {QStringLiteral("Rabatt pro Artikel"),
                                 QStringLiteral("kein Rabatt")};
    const QStringList art = {QStringLiteral("% Satz auf Brutto Preis"),
                             QStringLiteral("Festbetrag")};
    // Each pair of radio buttons gets a parent of its own, because Qt lets only one radio button
    // per parent be checked. Placed directly on r, all four would form one group and choosing the
    // kind of discount would clear the choice whether there is one.
    auto *auswahl_gruppe = new QWidget(r);
    auswahl_gruppe->setGeometry(forms::twipsRect(60, 30, 1900, 600));
    auto *art_gruppe = new QWidget(r);
    art_gruppe->setGeometry(forms::twipsRect(1980, 30, 2600, 600));
    // i is both the array index and the row: 0 lies at 0 and 1 at 285, ending at 540 within the
    // 600 of the group. Index 0 therefore means a discount per article and a percentage, index 1
    // no discount and a fixed amount.
    for (int i = 0; i < 2; ++i) {
        auto *a = new QRadioButton(auswahl.at(i), auswahl_gruppe);
        a->setGeometry(forms::twipsRect(0, i * 285, 1900, 255));
        Option_Rabatt_Auswahl.add(i, a);
        auto *k = new QRadioButton(art.at(i), art_gruppe);
        k->setGeometry(forms::twipsRect(0, i * 285, 2600, 255));
        Option_Rabatt_Art.add(i, k);
    }
    txt_Rabatt = lv_name(new QLineEdit(r), QStringLiteral("txt_Rabatt"));
    txt_Rabatt->setGeometry(forms::twipsRect(4620, 150, 800, 315));
    lbl_Rabatt_Art_Anzeige = lv_text(r, {}, 5440, 180, 240, 255, "lbl_Rabatt_Art_Anzeige");
    Command_RabattEinstellungen_save =
        lv_knopf(r, QStringLiteral("speichern"), QStringLiteral("Command_RabattEinstellungen_save"),
                 5700, 135, 1320);
    Command_RabattEinstellungen_save->setToolTip(
        QStringLiteral("Rabatt Voreinstellung dauerhaft speichern"));
}

// Builds the right side of the sale page: the customer buttons, picture and number, plus an inner
// tab widget for address, notes and tools. Its fields go into the same txtFields array as the
// article fields.
void Lagerverkauf::kunde_aufbauen()
{
    QWidget *seite = SSTab_Verkauf_Ansicht->widget(1);
    Picture2_0 = lv_rahmen(seite, QStringLiteral("Picture2(0)"), 7260, 60, 7260, 4920);
    QWidget *p = Picture2_0;
    // Unlike the article version it takes the parent as an argument, since the fields lie on
    // several containers. The hint is used twice: most of these fields have no caption, and the
    // placeholder vanishes once there is text, while the tooltip remains to tell what the field
    // holds.
    const auto feld = [this](QWidget *eltern, int index, int x, int y, int b,
                             const QString &hinweis) {
        auto *e = new QLineEdit(eltern);
        e->setGeometry(forms::twipsRect(x, y, b, 300));
        e->setPlaceholderText(hinweis);
        e->setToolTip(hinweis);
        txtFields.add(index, e);
        return e;
    };
    cmd_suche_Kunde = lv_knopf(p, QStringLiteral("Kunde suchen"), QStringLiteral("cmd_suche_Kunde"),
                               60, 60, 1700);
    cmd_suche_Kunde->setToolTip(QStringLiteral("bereits existierenden Kunden suchen... (STRG+K)"));
    cmd_Kundenverwaltung = lv_knopf(p, QStringLiteral("Kundenverwaltung"),
                                    QStringLiteral("cmd_Kundenverwaltung"), 1800, 60, 1800);
    cmd_Kundenverwaltung->setToolTip(QStringLiteral(
        "Den aktuellen Kunden in der Kundenverwaltung öffnen und weitere Informationen anzeigen"));
    lv_text(p, QStringLiteral("Kunden Nr."), 3720, 105, 1100);
    feld(p, f_Ku_Nr, 4800, 75, 1200, QStringLiteral("Kunden Nr."));
    // The frame carries the customer's picture in spite of its object name. Picture and path field
    // fill it exactly: 780 + 300 = 1080. The pointer is local because only the two children are
    // needed later.
    auto *foto = lv_rahmen(p, QStringLiteral("Picture_Artikel_Foto"), 6120, 60, 1080, 1080);
    Bild1_Kunde = lv_text(foto, {}, 0, 0, 1080, 780, "Bild1_Kunde");
    Bild1_Kunde->setScaledContents(true);
    feld(foto, f_Kunde_Bild, 0, 780, 1080, QStringLiteral("Bild des Kunden (Pfad)"));

    SSTab_Kunde_Info = lv_name(new QTabWidget(p), QStringLiteral("SSTab_Kunde_Info"));
    SSTab_Kunde_Info->setGeometry(forms::twipsRect(60, 480, 6000, 4380));
    // These pages have no parent until addTab takes them over. The controls are put on them
    // afterwards, with coordinates relative to the page and not to the customer panel.
    auto *adresse = new QWidget;
    auto *notiz = new QWidget;
    auto *tools = new QWidget;
    SSTab_Kunde_Info->addTab(adresse, QStringLiteral("Adresse"));
    SSTab_Kunde_Info->addTab(notiz, QStringLiteral("Kunden Notitz"));
    SSTab_Kunde_Info->addTab(tools, QStringLiteral("weitere Tools"));

    lv_text(adresse, QStringLiteral("Rechnungsadresse"), 60, 30, 2400);
    lv_text(adresse, QStringLiteral("Lieferadresse (falls abweichend)"), 3000, 30, 2940);
    Combo_Anrede =
        lv_liste(adresse, QStringLiteral("Combo_Anrede"), 1500, 300, 1380, true, anreden);
    Combo_Anrede_Liefer_Adr = lv_liste(adresse, QStringLiteral("Combo_Anrede_Liefer_Adr"), 4440,
                                       300, 1380, true, anreden);
    const QStringList laender = {QStringLiteral("Deutschland"), QStringLiteral("Schweiz"),
                                 QStringLiteral("Österreich"),  QStringLiteral("Luxemburg"),
                                 QStringLiteral("Schweden"),    QStringLiteral("Holland"),
                                 QStringLiteral("Polen"),       QStringLiteral("USA")};
    // The delivery list is a copy without Luxemburg, and the billing list keeps all its entries.
    // From there on the row numbers differ: Schweden is row 4 for billing but row 3 for delivery.
    // Carrying a country from one box to the other must therefore go by text, not by index.
    QStringList liefer_laender = laender;
    liefer_laender.removeAll(QStringLiteral("Luxemburg"));
    // Rows of the two address columns: index offset from 106 (billing) and 115 (delivery), row,
    // left and width within the column; salutation and country leave room for their lists.
    struct Platz
    {
        int versatz, zeile, links, breite;
        const char *hinweis;
    };
    // The offsets 0 to 8 yield 106 to 114 for billing and 115 to 123 for delivery. A tenth entry
    // with offset 9 would give 106 + 9 = 115 and collide with the delivery salutation. Postcode
    // and town share row 4: 800 wide, a gap of 40, then 1980 make up the full 2820.
    const Platz plaetze[] = {
        {0, 0, 0, 1380, "Anrede"}, {1, 1, 0, 2820, "Name"},   {2, 2, 0, 2820, "Name 2"},
        {3, 3, 0, 2820, "Straße"}, {4, 4, 0, 800, "PLZ"},     {5, 4, 840, 1980, "Ort"},
        {6, 5, 0, 1380, "Land"},   {7, 6, 0, 2820, "E-Mail"}, {8, 7, 0, 2820, "Telefon"}};
    // Each entry creates two fields with the same layout, one per column. For the town, offset 5,
    // row 4 and left 840 give y = 300 + 4 * 330 = 1620, with index 111 at x = 900 and index 120 at
    // x = 3840.
    for (const Platz &pl : plaetze) {
        const int y = 300 + pl.zeile * 330;
        // The table holds plain char pointers, so the text is decoded as UTF-8 here; without that
        // the ß in Straße could come out wrong.
        const QString h = QString::fromUtf8(pl.hinweis);
        feld(adresse, 106 + pl.versatz, 60 + pl.links, y, pl.breite, h);
        feld(adresse, 115 + pl.versatz, 3000 + pl.links, y, pl.breite, h);
    }
    // Sits in row 5 beside the country field, which ends at 60 + 1380 = 1440. The list runs from
    // 1500 to 2880, the right edge of the full-width fields. If the row of the country in the
    // table changes, the 5 in both list positions must change with it.
    Combo_Land =
        lv_liste(adresse, QStringLiteral("Combo_Land"), 1500, 300 + 5 * 330, 1380, true, laender);
    Combo_Land_Liefer_Adr = lv_liste(adresse, QStringLiteral("Combo_Land_Liefer_Adr"), 4440,
                                     300 + 5 * 330, 1380, true, liefer_laender);
    // These two follow the table with the next free indexes, 124 and 125, in row 8 at y = 2940.
    // Their offsets differ from the pattern, so the copying of address blocks by 106 and 115 does
    // not reach them.
    feld(adresse, 124, 60, 300 + 8 * 330, 2820, QStringLiteral("Spezialname (Mitgliedsname)"));
    feld(adresse, 125, 3000, 300 + 8 * 330, 2820, QStringLiteral("Spezialname Lieferadresse"));
    cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr =
        lv_knopf(adresse, QStringLiteral(">>"),
                 QStringLiteral("cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr"), 2460, 0, 480, 285);
    cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr->setToolTip(
        QStringLiteral("Rechnungsadresse als Lieferanschrift übernehmen..."));

    // The three notes take the indexes 103 to 105, directly before the billing block, so a fourth
    // note would hit 106. Captions count from 1: i = 0 gives Info 1 with its field at 300, i = 2
    // gives Info 3 with its field at 1620.
    for (int i = 0; i < 3; ++i) {
        lv_text(notiz, QStringLiteral("Info %1").arg(i + 1), 60, 60 + i * 660, 1000);
        feld(notiz, 103 + i, 60, 300 + i * 660, 5700, QStringLiteral("Info %1").arg(i + 1));
    }

    cmd_Aktion_Status = lv_knopf(tools, QStringLiteral("Statusmeldungen"),
                                 QStringLiteral("cmd_Aktion_Status"), 60, 60, 2800);
    cmd_Aktion_Status->setToolTip(QStringLiteral("letzte Statusmeldungen..."));
    cmd_zahlungseingang = lv_knopf(tools, QStringLiteral("Zahlungen"),
                                   QStringLiteral("cmd_zahlungseingang"), 3000, 60, 2800);
    cmd_zahlungseingang->setToolTip(
        QStringLiteral("eventuell noch offene Zahlungen des aktuellen Kunden anzeigen"));
    cmd_Rechnung_anzeigen = lv_knopf(tools, QStringLiteral("vorhandene Rechnung anzeigen"),
                                     QStringLiteral("cmd_Rechnung_anzeigen"), 60, 480, 5740);
    cmd_Lieferschein_anzeigen =
        lv_knopf(tools, QStringLiteral("vorhandene Lieferscheine anzeigen"),
                 QStringLiteral("cmd_Lieferschein_anzeigen"), 60, 900, 5740);
    // The online queries share one frame, so they can be hidden or disabled as a group without
    // touching the four buttons above.
    Frame_Ebay_Tools1 = lv_rahmen(tools, QStringLiteral("Frame_Ebay_Tools1"), 60, 1320, 5760, 2100);
    QWidget *e = Frame_Ebay_Tools1;
    lv_text(e, QStringLiteral("Online Abfragen zu Kunde/Artikel:"), 60, 60, 4000);
    Combo_Online_tools = lv_liste(e, QStringLiteral("Combo_Online_tools"), 60, 330, 4300, false);
    forms::ganze_eintraege_zeigen(Combo_Online_tools);
    cmd__Online_tools = lv_knopf(e, QStringLiteral("&öffnen"), QStringLiteral("cmd__Online_tools"),
                                 4440, 315, 1200);
    lv_text(e, QStringLiteral("weitere Ebay Abfragen zum Kunden"), 60, 780, 4000);
    cmd_web_user_bewertungen = lv_knopf(e, QStringLiteral("Bewertungen"),
                                        QStringLiteral("cmd_web_user_bewertungen"), 60, 1050, 1800);
    cmd_web_user_bisherige_mitgliedsnamen =
        lv_knopf(e, QStringLiteral("frühere Namen"),
                 QStringLiteral("cmd_web_user_bisherige_mitgliedsnamen"), 1920, 1050, 1800);
    cmd_web_user_mich_seite = lv_knopf(e, QStringLiteral("Mich-Seite"),
                                       QStringLiteral("cmd_web_user_mich_seite"), 3780, 1050, 1800);
    cmd_web_user_angebote = lv_knopf(e, QStringLiteral("Angebote"),
                                     QStringLiteral("cmd_web_user_angebote"), 60, 1470, 1800);
    cmd_web_user_bewertung_abgeben =
        lv_knopf(e, QStringLiteral("Bewertung abgeben"),
                 QStringLiteral("cmd_web_user_bewertung_abgeben"), 1920, 1470, 1800);
}

// Builds the lower part of the sale page, starting at 5040. The left block reaches to 60 + 10980 =
// 11040 with the article list and the import row, and the column from 11100 holds the total and
// the main buttons.
void Lagerverkauf::liste_aufbauen()
{
    QWidget *seite = SSTab_Verkauf_Ansicht->widget(1);
    Picture_Temp_Artikel_Liste = lv_rahmen(seite, QStringLiteral("Picture_Temp_Artikel_Liste"), 60,
                                           5040, 10980, 2520, false);
    QWidget *p = Picture_Temp_Artikel_Liste;
    // A bare tab bar has no pages. Both tabs belong to the single grid below, so switching shows
    // something different only when the code that handles the change reloads or rearranges that
    // grid.
    SSTab_TEMP_ARTIKEL_LISTE_LADEN =
        lv_name(new QTabBar(p), QStringLiteral("SSTab_TEMP_ARTIKEL_LISTE_LADEN"));
    SSTab_TEMP_ARTIKEL_LISTE_LADEN->addTab(QStringLiteral("Hauptansicht"));
    SSTab_TEMP_ARTIKEL_LISTE_LADEN->addTab(QStringLiteral("Details"));
    SSTab_TEMP_ARTIKEL_LISTE_LADEN->setGeometry(forms::twipsRect(0, 0, 4000, 330));
    grdDataGrid_Temp_Artikel_Liste =
        lv_name(new forms::DataGrid(p), QStringLiteral("grdDataGrid_Temp_Artikel_Liste"));
    grdDataGrid_Temp_Artikel_Liste->setGeometry(forms::twipsRect(0, 330, 10980, 1740));
    // The ampersand is not displayed; it makes the next letter the Alt shortcut, here Alt+N. Two
    // captions on the same page should not claim the same letter.
    cmd_neu =
        lv_knopf(p, QStringLiteral("&Neu Verkauf"), QStringLiteral("cmd_neu"), 0, 2130, 3600, 375);
    cmd_loesche_Artikel_temp_art_liste =
        lv_knopf(p, QStringLiteral("Position löschen"),
                 QStringLiteral("cmd_loesche_Artikel_temp_art_liste"), 3720, 2130, 2000, 375);
    cmd_loesche_Artikel_temp_art_liste->setToolTip(
        QStringLiteral("Artikel wieder aus aktuellem Verkauf löschen"));

    // Ends at 7620 + 420 = 8040, the lowest edge on this page and the same depth as the journal
    // panel. A control placed further down makes the whole window taller through
    // platz_fuer_alle_reihen.
    Frame2 = lv_rahmen(seite, QStringLiteral("Frame2"), 60, 7620, 10980, 420);
    lv_text(Frame2, QStringLiteral("Import Verkaufsdaten aus Zwischenablage"), 60, 75, 3800);
    Combo_Import_Filter_Wahl =
        lv_liste(Frame2, QStringLiteral("Combo_Import_Filter_Wahl"), 3900, 45, 2300, false,
                 {QStringLiteral("Benutzerdefiniert"), QStringLiteral("EBAY - EOA Mail")});
    Import_Filter =
        lv_knopf(Frame2, QStringLiteral("Import"), QStringLiteral("Import_Filter"), 6300, 30, 1200);
    Import_Filter_Benutzerdefiniert_Einstellungen =
        lv_knopf(Frame2, QStringLiteral("Filter definieren..."),
                 QStringLiteral("Import_Filter_Benutzerdefiniert_Einstellungen"), 7560, 30, 2000);

    Zwischensumme = lv_rahmen(seite, QStringLiteral("Zwischensumme"), 11100, 5040, 3420, 780);
    lv_text(Zwischensumme, QStringLiteral("Zwischensumme"), 60, 30, 1800);
    // Starts as the text 0,00 with a decimal comma, so reading the total back needs a conversion
    // that accepts the comma. Read-only stops typing, but code can still set the text.
    txt_Summe =
        lv_name(new QLineEdit(QStringLiteral("0,00"), Zwischensumme), QStringLiteral("txt_Summe"));
    txt_Summe->setGeometry(forms::twipsRect(60, 300, 2000, 375));
    txt_Summe->setReadOnly(true);
    txt_Summe->setAlignment(Qt::AlignRight);
    QFont gross = txt_Summe->font();
    gross.setBold(true);
    // This size is in pixels and not in twips or points, so it does not go through the conversion
    // used for the field around it.
    gross.setPixelSize(16);
    txt_Summe->setFont(gross);
    label_Bonuspunkte_Ueberschrift = lv_text(Zwischensumme, QStringLiteral("Bonuspunkte"), 2160, 30,
                                             1200, 255, "label_Bonuspunkte_Ueberschrift");
    // A label in spite of the txt_ prefix, so it can be displayed and set but not edited by the
    // user.
    txt_bonuspunkte = lv_text(Zwischensumme, {}, 2160, 330, 1200, 255, "txt_bonuspunkte");
    lbl_Zahlung_Ziel_info =
        lv_text(seite, QStringLiteral("-"), 11100, 5880, 3420, 480, "lbl_Zahlung_Ziel_info");
    lbl_Zahlung_Ziel_info->setWordWrap(true);
    // From here on the buttons are children of the page itself, as is the payment info label
    // above. Hiding or disabling a panel does not affect them; each has to be switched on its own.
    cmd_naechster_Artikel =
        lv_knopf(seite, QStringLiteral("Artikel hinzufügen"),
                 QStringLiteral("cmd_naechster_Artikel"), 11100, 6420, 3420, 375);
    cmd_speichern = lv_knopf(seite, QStringLiteral("&TOTAL"), QStringLiteral("cmd_speichern"),
                             11100, 6870, 3420, 555);
    QFont total = cmd_speichern->font();
    total.setBold(true);
    cmd_speichern->setFont(total);
    cmd_abbruch_Verkaufvorgang =
        lv_knopf(seite, QStringLiteral("Abbruch"), QStringLiteral("cmd_abbruch_Verkaufvorgang"),
                 11100, 7500, 3420, 375);
    cmd_abbruch_Verkaufvorgang->setToolTip(QStringLiteral("Verkaufsvorgang abbrechen"));
}

// Builds page 2 from top to bottom: tab bar, search row, grid and the buttons for editing. The
// grid ends at 840 + 6480 = 7320, which leaves 60 before the button row at 7380.
void Lagerverkauf::journal_aufbauen()
{
    QWidget *seite = SSTab_Verkauf_Ansicht->widget(2);
    Picture_Journal =
        lv_rahmen(seite, QStringLiteral("Picture_Journal"), 60, 60, 14460, 7980, false);
    QWidget *p = Picture_Journal;
    // As with the article list, this is only a tab bar: sales and invoices are shown in the same
    // grid, and the current tab tells which of them is meant.
    SSTab_Journal_Ansicht = lv_name(new QTabBar(p), QStringLiteral("SSTab_Journal_Ansicht"));
    SSTab_Journal_Ansicht->addTab(QStringLiteral("Verkäufe"));
    SSTab_Journal_Ansicht->addTab(QStringLiteral("Rechnungen"));
    SSTab_Journal_Ansicht->setGeometry(forms::twipsRect(0, 0, 4000, 330));
    lv_text(p, QStringLiteral("Rechnung Status"), 0, 420, 1600);
    // ERSTELLT and OFFEN are the same words that the setup page offers as invoice status. A word
    // changed in one place must be changed in the other, or a search by text no longer matches;
    // ALLE is no status but an extra choice for the search.
    Combo_Journal_Rechnung_STATUS =
        lv_liste(p, QStringLiteral("Combo_Journal_Rechnung_STATUS"), 1620, 390, 1400, false,
                 {QStringLiteral("ALLE"), QStringLiteral("ERSTELLT"), QStringLiteral("OFFEN")});
    lv_text(p, QStringLiteral("Arbeitsplatz"), 3180, 420, 1200);
    // An editable list despite the txt_ prefix, so a workplace can be picked or typed. The
    // employee next to it is a plain text field, and both may be empty when the search starts.
    txt_Suchstring_Arbeitsplatz =
        lv_liste(p, QStringLiteral("txt_Suchstring_Arbeitsplatz"), 4400, 390, 2200, true);
    lv_text(p, QStringLiteral("Mitarbeiter"), 6760, 420, 1200);
    txt_Suchstring_Mitarbeiter =
        lv_name(new QLineEdit(p), QStringLiteral("txt_Suchstring_Mitarbeiter"));
    txt_Suchstring_Mitarbeiter->setGeometry(forms::twipsRect(7980, 390, 2200, 315));
    cmd_Journal_suchen = lv_knopf(p, QStringLiteral("&Suche"), QStringLiteral("cmd_Journal_suchen"),
                                  10320, 375, 1200);
    grdDataGrid_Journal = lv_name(new forms::DataGrid(p), QStringLiteral("grdDataGrid_Journal"));
    grdDataGrid_Journal->setGeometry(forms::twipsRect(0, 840, 14460, 6480));
    // The three buttons have their own borderless parent, so editing can be hidden or disabled in
    // one call while the search and the grid stay usable.
    Picture_Journal_bearbeiten =
        lv_rahmen(p, QStringLiteral("Picture_Journal_bearbeiten"), 0, 7380, 8000, 480, false);
    cmd_Journal_bearbeiten = lv_knopf(Picture_Journal_bearbeiten, QStringLiteral("&bearbeiten"),
                                      QStringLiteral("cmd_Journal_bearbeiten"), 0, 60, 2400, 375);
    cmd_Journal_hinzufuegen =
        lv_knopf(Picture_Journal_bearbeiten, QStringLiteral("Artikel hinzufügen"),
                 QStringLiteral("cmd_Journal_hinzufuegen"), 2520, 60, 2400, 375);
    // The object name contains ö while the member is spelled with oe, so a lookup by name must use
    // the umlaut form.
    cmd_Journal_loeschen = lv_knopf(Picture_Journal_bearbeiten, QStringLiteral("Position löschen"),
                                    QStringLiteral("cmd_Journal_löschen"), 5040, 60, 2400, 375);
}
