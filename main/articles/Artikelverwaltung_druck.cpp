// The article window's printing, labels, CSV export, chart copies, the hand-overs to other
// windows and the statistics of the shown article (sales per month, stock history).

#include "main/articles/Artikelverwaltung.h"
#include "main/articles/artikeldruck.h"
#include "main/articles/artikelstatistik.h"
#include "main/articles/artikelverweise.h"
#include "main/articles/fensterbau.h"
#include "main/core/arbeitsplatz.h"
#include "main/core/programmwerte.h"
#include "platform/chart/rmchart.h"
#include "platform/forms/dialogs.h"
#include "platform/text/vb.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <exception>
#include <tuple>

namespace {

using artikel::fensterbau::auswahlliste;
using artikel::fensterbau::knopf;

// Makes a label as a child of `eltern`, which thereby owns it. Position and size are given in
// twips and turned into pixels here; 315 twips is the height of a one-line text.
QLabel *druck_beschriftung(QWidget *eltern, const QString &text, int links, int oben, int breite,
                           int hoehe = 315)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(forms::twipsRect(links, oben, breite, hoehe));
    return l;
}

// One tooltip for the four buttons that copy a chart, so their wording stays the same.
const QString grafik_kopieren = QStringLiteral("Grafik in die Zwischenablage kopieren");

// A label button at the right end of a code box, which gives up that room.
QPushButton *etikettknopf(QLineEdit *box, const char *name, const QString &tipp)
{
    // A copy taken before the box shrinks: the button is placed by the box's old right edge, which
    // can no longer be read from the box after the resize.
    const QRect r = box->geometry();
    const int breite = forms::twips(760);
    box->resize(r.width() - breite - forms::twips(60), r.height());
    auto *k = artikel::fensterbau::benannt(
        new QPushButton(QStringLiteral("Etikett"), box->parentWidget()), name);
    // QRect::right() is left + width - 1, so 1 is added back. A box at x 100, 200 wide, has
    // right() 299; with a button of 50 and a gap of 4 the button starts at 250 and ends at 299,
    // while the box keeps 146 and ends at 245.
    k->setGeometry(r.right() + 1 - breite, r.top(), breite, r.height());
    k->setToolTip(tipp);
    return k;
}

// The preview pictures of the exports, drawn once: what the file or the catalogue looks like.
enum class Exportvorschau { csv, einzelartikel, artikelliste };

// Paints one preview from fixed sample articles, without reading the database. The picture has
// exactly the size asked for, and rows that would not fit its height are left out.
QPixmap exportvorschau_zeichnen(Exportvorschau art, const QSize &groesse)
{
    QPixmap bild(groesse);
    // A new QPixmap holds undefined content, so it is filled before anything is painted.
    bild.fill(Qt::white);
    QPainter p(&bild);
    QFont schrift = p.font();
    // The size is set in pixels, not points, because the rows and baselines below are pixel
    // distances too: 16-pixel rows would be too low for text that grew with the screen's
    // resolution.
    schrift.setPixelSize(10);
    p.setFont(schrift);
    const int b = groesse.width(), h = groesse.height();
    p.setPen(QColor(120, 120, 120));
    // drawRect paints its outline one pixel beyond the given width and height, hence the - 1;
    // without it the right and lower edges would lie outside the picture.
    p.drawRect(0, 0, b - 1, h - 1);
    // This list and the prices below run in parallel: entry i of one belongs to entry i of the
    // other. The loops are bounded by this list, so a name added here needs a price there.
    const QStringList artikel = {QStringLiteral("Kaffee Bohne"), QStringLiteral("Tee grün"),
                                 QStringLiteral("Kakao"),        QStringLiteral("Zucker 1 kg"),
                                 QStringLiteral("Milch 1 l"),    QStringLiteral("Honig")};
    const QStringList preise = {QStringLiteral("8,99"), QStringLiteral("3,49"),
                                QStringLiteral("4,20"), QStringLiteral("1,29"),
                                QStringLiteral("1,09"), QStringLiteral("5,60")};
    switch (art) {
    case Exportvorschau::csv: {
        // A spreadsheet with the list's columns.
        const int zeile = 16;
        // The left edges of the three columns: a fixed margin, then 30 % and 80 % of the width. A
        // picture 220 wide gives 4, 66 and 176; the dividing lines stand 4 pixels before the
        // second and third.
        const int spalten[] = {4, b * 3 / 10, b * 8 / 10};
        p.fillRect(1, 1, b - 2, zeile, QColor(220, 230, 241));
        for (int y = zeile; y < h; y += zeile)
            p.drawLine(1, y, b - 2, y);
        for (int x : {spalten[1] - 4, spalten[2] - 4})
            p.drawLine(x, 1, x, h - 2);
        p.setPen(Qt::black);
        const QStringList kopf = {QStringLiteral("Artikel_Nr"), QStringLiteral("Bezeichnung"),
                                  QStringLiteral("VK")};
        for (int s = 0; s < 3; ++s)
            p.drawText(spalten[s], zeile - 4, kopf.at(s));
        // Row 0 is the heading, so article i fills the strip that ends at (i + 2) * 16. With a
        // height of 100 the last fitting i is 4 (6 * 16 = 96), so five of the six articles are
        // drawn.
        for (int i = 0; i < artikel.size() && (i + 2) * zeile < h; ++i) {
            const int y = (i + 2) * zeile - 4;
            // Sample numbers put together as text: "10" followed by i + 1, giving 101 to 106.
            p.drawText(spalten[0], y, QStringLiteral("10%1").arg(i + 1));
            p.drawText(spalten[1], y, artikel.at(i));
            p.drawText(spalten[2], y, preise.at(i));
        }
        break;
    }
    case Exportvorschau::einzelartikel: {
        // One article to a page: picture, name, price.
        p.setPen(Qt::black);
        p.drawText(8, 16, QStringLiteral("Artikelkatalog"));
        p.drawLine(8, 20, b - 8, 20);
        // The picture takes the left half less its margins; the name, number and price start at b
        // / 2 + 4, just right of it.
        const QRect foto(8, 28, b / 2 - 12, h / 2);
        p.fillRect(foto, QColor(200, 215, 230));
        p.drawRect(foto);
        p.drawText(b / 2 + 4, 44, artikel.first());
        p.drawText(b / 2 + 4, 60, QStringLiteral("Art.-Nr. 101"));
        p.drawText(b / 2 + 4, 80, preise.first() + QStringLiteral(" €"));
        // Lines standing for the description text. The step of 10 moves y % 3 on by one each time,
        // so the right end is cut by 0, 12 or 24 pixels in turn and looks ragged: y 50 gives 24,
        // 60 gives 0, 70 gives 12.
        for (int y = foto.bottom() + 14; y < h - 8; y += 10)
            p.drawLine(8, y, b - 8 - (y % 3) * 12, y);
        break;
    }
    case Exportvorschau::artikelliste: {
        // Several articles to a page, each with a small picture.
        p.setPen(Qt::black);
        p.drawText(8, 16, QStringLiteral("Artikelliste"));
        p.drawLine(8, 20, b - 8, 20);
        const int zeile = 24;
        // Article i needs room down to 24 + (i + 1) * 24. With a height of 120 the test holds for
        // i = 0, 1 and 2 (96 < 120) and fails for 3 (120 is not below 120), so three articles are
        // drawn.
        for (int i = 0; i < artikel.size() && 24 + (i + 1) * zeile < h; ++i) {
            const int y = 26 + i * zeile;
            p.fillRect(8, y, 18, 18, QColor(200, 215, 230));
            // The y of drawText is the baseline; 13 pixels down puts the text at mid-height of the
            // 18-pixel square beside it.
            p.drawText(32, y + 13, artikel.at(i));
            p.drawText(b - 44, y + 13, preise.at(i) + QStringLiteral(" €"));
        }
        break;
    }
    }
    return bild;
}

} // namespace

// Shows the preview that belongs to `knopf` and hides the other two. A pointer that matches none
// of the three buttons, null for instance, hides them all, so the same call serves for showing and
// for hiding.
void Artikelverwaltung::exportvorschau_zeigen(QObject *knopf)
{
    // The pairs of button and picture must match those in druck_aufbauen, which creates both and
    // must have run before this.
    const std::tuple<QPushButton *, QLabel *, Exportvorschau> paare[] = {
        {cmd_export_grid_to_csv, Picture_export_grid_to_csv, Exportvorschau::csv},
        {cmd_export_grid_to_Katalog, Picture_export_grid_to_Katalog, Exportvorschau::einzelartikel},
        {cmd_export_grid_to_Katalog2, Picture_export_grid_to_Katalog2,
         Exportvorschau::artikelliste},
    };
    for (const auto &[k, bild, art] : paare) {
        // Drawn when first shown: the window opens without them.
        if (k == knopf && bild->pixmap().isNull())
            bild->setPixmap(exportvorschau_zeichnen(art, bild->size()));
        // The three labels occupy the same rectangle over the article list, so at most one may be
        // visible, and it is raised to lie above the list and its siblings.
        bild->setVisible(k == knopf);
        if (k == knopf)
            bild->raise();
    }
}

// Adds this part's controls to the window and connects them. The frames, tabs, text boxes, option
// arrays and date pickers used here must exist already. It is meant to run once per window: a
// second call would create the buttons again and shrink the code boxes a second time.
void Artikelverwaltung::druck_aufbauen()
{
    // Extra functions of the list: exports, labels, purchase orders, bulk change.
    QWidget *z = Frame_Zusatz_optionen;
    // Left edge and width, in twips, shared by the controls in the column of extra functions; the
    // third number of the calls below is the top edge.
    constexpr int zx = 60;
    constexpr int zb = 1560;
    lbl_Datenexport = druck_beschriftung(z, QStringLiteral("Datenexport"), zx, 1700, zb);
    lbl_Datenexport->setObjectName(QStringLiteral("lbl_Datenexport"));
    lbl_Datenexport->setStyleSheet(QStringLiteral("font-weight:bold"));
    cmd_export_grid_to_Katalog =
        knopf(z, "cmd_export_grid_to_Katalog", QStringLiteral("Einzel Artikel"), zx, 1960, zb, 345);
    cmd_export_grid_to_Katalog2 =
        knopf(z, "cmd_export_grid_to_Katalog2", QStringLiteral("Artikel Liste"), zx, 2330, zb, 345);
    cmd_export_grid_to_csv = knopf(z, "cmd_export_grid_to_csv",
                                   QStringLiteral("csv Export\nArtikel Liste"), zx, 2700, zb, 450);
    // The previews lie over the list beside the extra functions, level with their button.
    const std::tuple<QPushButton *, QLabel **, const char *> vorschauen[] = {
        {cmd_export_grid_to_csv, &Picture_export_grid_to_csv, "Picture_export_grid_to_csv"},
        {cmd_export_grid_to_Katalog, &Picture_export_grid_to_Katalog,
         "Picture_export_grid_to_Katalog"},
        {cmd_export_grid_to_Katalog2, &Picture_export_grid_to_Katalog2,
         "Picture_export_grid_to_Katalog2"},
    };
    // Inside this loop `knopf` is the button of the row and hides the helper function of the same
    // name, which cannot be called here.
    for (const auto &[knopf, bild, name] : vorschauen) {
        auto *l = artikel::fensterbau::benannt(new QLabel(Frame_Liste), name);
        // The size set here also fixes the size of the drawing, because exportvorschau_zeigen
        // paints for the label's size at the first showing and keeps that picture.
        l->setGeometry(forms::twipsRect(1800, 60 + 1700, 3300, 2700));
        // The picture lies over the list, so mouse events pass through it to what is below; it
        // neither blocks clicks nor takes the hover away from anything.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->hide();
        // The window sees the button's events before the button does, which is how it can learn
        // that the mouse has come or gone.
        knopf->installEventFilter(this);
        *bild = l;
    }
    druck_beschriftung(z, QStringLiteral("Barcode"), zx, 3230, zb)
        ->setStyleSheet(QStringLiteral("font-weight:bold"));
    Combo_bar_Code_auswahl = auswahlliste(z, "Combo_bar_Code_auswahl", zx, 3480, zb);
    for (const QString &s : artikel::barcode_spalten())
        Combo_bar_Code_auswahl->AddItem(s);
    // An entry is chosen from the start because cmd_Drucke_ALLE_BARCODES_Click passes the current
    // text on as the column to read the codes from, without testing it for being empty.
    Combo_bar_Code_auswahl->setListIndex(0);
    cmd_Drucke_ALLE_BARCODES = knopf(z, "cmd_Drucke_ALLE_BARCODES",
                                     QStringLiteral("Etiketten\naller Artikel"), zx, 3850, zb, 450);
    cmd_Drucke_ALLE_BARCODES->setToolTip(
        QStringLiteral("Barcode-Etiketten aller Artikel der Liste an den Etikettendruck geben"));
    // etikettknopf measures the box as it stands now, so the box must have its final geometry
    // before this; moving it later would leave the button behind.
    cmd_Artikelnummer_Code_erstellen =
        etikettknopf(txtFields(artikel::feld::Artikel_Nr), "cmd_Artikelnummer_Code_erstellen",
                     QStringLiteral("Barcode-Etikett der Artikelnummer erstellen"));
    cmd_EAN_Code_erstellen = etikettknopf(txtFields(artikel::feld::EAN), "cmd_EAN_Code_erstellen",
                                          QStringLiteral("Barcode-Etikett der EAN erstellen"));
    cmd_einzelne_sn_to_barcode =
        etikettknopf(txt_einzelne_SN_Liste_hinzufuegen, "cmd_einzelne_sn_to_barcode",
                     QStringLiteral("Barcode-Etikett der Seriennummer erstellen"));
    // Beside the third category list.
    cmd_Kategrorie_verwalten =
        knopf(Combo_KategorieC->parentWidget(), "cmd_Kategrorie_verwalten",
              QStringLiteral("Kategorien verwalten..."), 5700, 2835, 2400, 345);
    Bestellung =
        knopf(z, "Bestellung", QStringLiteral("Bestellprogramm\nöffnen"), zx, 4380, zb, 450);
    cmd_Massendatenverarbeitung =
        knopf(z, "cmd_Massendatenverarbeitung", QStringLiteral("Massendaten\nBearbeitung"), zx,
              4880, zb, 450);
    cmd_Massendatenverarbeitung->setToolTip(QStringLiteral(
        "Setzt Artikel Kennzeichen, ändert Preise, löscht Artikel, uvm.Grenzen Sie vorab die "
        "Artikel in der Suche ein!. Die Massendatenbearbeitung wird auf ALLE aktuell angezeigten "
        "Artikel angewendet!"));

    // Stock history on the tab "Bestand". Its period options share the tab with the stock
    // options: each pair is a group of its own, or choosing one pair would clear the other.
    QWidget *lager = SSTab_Bestand_Kat->widget(0);
    for (auto *optionen : {&Option_BEstandspflege_art, &Option_Bestands_Verlauf_Auswahl}) {
        auto *gruppe = new QButtonGroup(lager);
        // The id in the group is the control's index in the array, so both can be used alike to
        // name an option.
        for (int i : optionen->indices())
            gruppe->addButton((*optionen)(i), i);
    }
    constexpr int vx = 9300;
    Bestandsverlauf_anzeige_laden = knopf(lager, "Bestandsverlauf_anzeige_laden",
                                          QStringLiteral("aktualiseren"), 12700, 1170, 1300);
    cmd_copy_RMChart_RMChart_Bestand_Verlauf_into_clipboard =
        knopf(lager, "cmd_copy_RMChart_RMChart_Bestand_Verlauf_into_clipboard",
              QStringLiteral("Kopieren"), 12700, 450, 1300);
    cmd_copy_RMChart_RMChart_Bestand_Verlauf_into_clipboard->setToolTip(grafik_kopieren);
    auto *hinweis = druck_beschriftung(
        lager,
        QStringLiteral("(Anzeige nur möglich, wenn Bestandsprotokollierungen nicht deaktiviert "
                       "sind)"),
        vx, 6480, 4700, 480);
    hinweis->setWordWrap(true);
    cmd_bestandsprotokoll = knopf(lager, "cmd_bestandsprotokoll",
                                  QStringLiteral("Bestandsprotokoll anzeigen"), 120, 3900, 3000);
    cmd_bestandsprotokoll->setToolTip(
        QStringLiteral("Die Bestandsänderungen dieses Artikels anzeigen"));
    // Below the stock log, clear of the store frame that the several-stores option shows.
    Lagerorte_verwalten = knopf(lager, "Lagerorte_verwalten",
                                QStringLiteral("Lagerorte verwalten..."), 120, 4380, 3000);

    // Purchase tab: reorder, goods receipts, refresh of the figures.
    QWidget *einkauf = findChild<QWidget *>(QStringLiteral("SSTab1_Seite4"));
    // The page was looked up by its object name. findChild gives null for an unknown name, so
    // renaming the pages elsewhere means changing the names here and at the statistics tab too.
    cmd_lade_einkaufsstatistik = knopf(einkauf, "cmd_lade_einkaufsstatistik",
                                       QStringLiteral("Anzeige aktualiseren"), 3250, 3150, 2000);
    cmd_akt_artikel_bestellen =
        knopf(einkauf, "cmd_akt_artikel_bestellen",
              QStringLiteral("diesen Artikel für Bestellung vormerken"), 6000, 3150, 4200);
    cmd_warenbewegungen_zeigen =
        knopf(einkauf, "cmd_warenbewegungen_zeigen",
              QStringLiteral("Wareneingänge dieses Artikel zeigen"), 6000, 3600, 4200);
    // Above the right end of the purchase-price chart.
    cmd_copy_RMChart_RMChart_RMChart_Einkaufspreis_verlauf_clipboard =
        knopf(einkauf, "cmd_copy_RMChart_RMChart_RMChart_Einkaufspreis_verlauf_clipboard",
              QStringLiteral("Kopieren"), 11000, 3600, 1300);
    cmd_copy_RMChart_RMChart_RMChart_Einkaufspreis_verlauf_clipboard->setToolTip(grafik_kopieren);

    // Statistics tab: unit, print, chart copies, the customer and the invoice of a sale.
    QWidget *statistik = findChild<QWidget *>(QStringLiteral("SSTab1_Seite6"));
    druck_beschriftung(statistik, QStringLiteral("Einheit"), 1850, 90, 650);
    // The entries are filled before any handler is connected to this box further down, so filling
    // it starts no statistics query.
    Combo_Statistik_Auswahl_Einheit =
        auswahlliste(statistik, "Combo_Statistik_Auswahl_Einheit", 2500, 90, 1200);
    for (const QString &e : monatsstatistik::einheiten())
        Combo_Statistik_Auswahl_Einheit->AddItem(e);
    // The article name moves to make room in the row: the unit box ends at 2500 + 1200 = 3700, the
    // name runs from 3900 to 8650, and the print button starts at 8750. The two buttons after it
    // follow at gaps of 60 twips.
    Lbl_Artikel_name->setGeometry(forms::twipsRect(3900, 90, 4750, 315));
    cmd_drucken = knopf(statistik, "cmd_drucken", QStringLiteral("Drucken"), 8750, 75, 1000, 345);
    cmd_drucken->setToolTip(QStringLiteral("Die Verkäufe des Artikels drucken"));
    cmd_Kundenverwaltung = knopf(statistik, "cmd_Kundenverwaltung",
                                 QStringLiteral("Kunde anzeigen"), 9810, 75, 1500, 345);
    cmd_Kundenverwaltung->setToolTip(QStringLiteral("Den Käufer des markierten Verkaufs anzeigen"));
    cmd_Rechnung_anzeigen =
        knopf(statistik, "cmd_Rechnung_anzeigen", QStringLiteral("vorhandene Rechnung anzeigen"),
              11370, 75, 2700, 345);

    // The connections come last, when the controls they refer to exist. The lambdas reach them
    // through the window's members at the time of the click, not through copies made here.
    forms::onClick(cmd_export_grid_to_Katalog, this,
                   [this] { cmd_export_grid_to_Katalog_Click(); });
    forms::onClick(cmd_export_grid_to_Katalog2, this,
                   [this] { cmd_export_grid_to_Katalog2_Click(); });
    forms::onClick(cmd_export_grid_to_csv, this, [this] { cmd_export_grid_to_csv_Click(); });
    forms::onClick(cmd_Drucke_ALLE_BARCODES, this, [this] { cmd_Drucke_ALLE_BARCODES_Click(); });
    forms::onClick(cmd_Artikelnummer_Code_erstellen, this,
                   [this] { cmd_Artikelnummer_Code_erstellen_Click(); });
    forms::onClick(cmd_EAN_Code_erstellen, this, [this] { cmd_EAN_Code_erstellen_Click(); });
    forms::onClick(cmd_einzelne_sn_to_barcode, this,
                   [this] { cmd_einzelne_sn_to_barcode_Click(); });
    forms::onClick(Bestellung, this, [this] { Bestellung_Click(); });
    // Both buttons open the same table editor and differ just in the table name. The lambda keeps
    // a pointer to a string literal, which lives as long as the program, so capturing it by value
    // is enough.
    for (auto [knopf, tabelle] : {std::pair {cmd_Kategrorie_verwalten, "Artikel_Kategorie"},
                                  std::pair {Lagerorte_verwalten, "Lagerorte"}})
        forms::onClick(knopf, this, [tabelle] {
            // The lists here are not filled again: they show the changes when next filled.
            if (const auto &bearbeiten = artikel::artikelverweise().tabelle_bearbeiten)
                bearbeiten(QString::fromLatin1(tabelle));
        });
    forms::onClick(cmd_Massendatenverarbeitung, this,
                   [this] { cmd_Massendatenverarbeitung_Click(); });
    forms::onClick(Bestandsverlauf_anzeige_laden, this, [this] { artikel_bestandsverlauf(); });
    // The chart is read again when the calendar closes and also after a key in the date box, so a
    // typed date takes effect without the refresh button. The dates count only while the period
    // option is chosen; see artikel_bestandsverlauf.
    for (forms::DatePicker *d : {txt_DATUM_von_Bestandsverlauf, txt_DATUM_bis_Bestandsverlauf}) {
        forms::on(d, &forms::DatePicker::CloseUp, this, [this] { artikel_bestandsverlauf(); });
        forms::on(d, &forms::DatePicker::KeyUp, this, [this] { artikel_bestandsverlauf(); });
    }
    forms::onClick(cmd_copy_RMChart_RMChart_Bestand_Verlauf_into_clipboard, this, [this] {
        // The parts of this tab are requested before the chart pointer is dereferenced, as
        // artikel_bestandsverlauf does too; the button can be pressed before anything else has
        // asked for the chart.
        reiterteile_bauen(3);
        artikel::grafik_in_zwischenablage(*RMChart_Bestandsverlauf);
    });
    forms::onClick(cmd_lade_einkaufsstatistik, this,
                   [this] { cmd_lade_einkaufsstatistik_Click(); });
    forms::onClick(cmd_copy_RMChart_RMChart_RMChart_Einkaufspreis_verlauf_clipboard, this, [this] {
        // The same order for the purchase tab: build its parts first, then use the chart.
        reiterteile_bauen(4);
        artikel::grafik_in_zwischenablage(*RMChart_Einkaufspreis_verlauf);
    });
    forms::onClick(cmd_akt_artikel_bestellen, this, [this] { cmd_akt_artikel_bestellen_Click(); });
    forms::onClick(cmd_warenbewegungen_zeigen, this,
                   [this] { cmd_warenbewegungen_zeigen_Click(); });
    forms::onClick(cmd_bestandsprotokoll, this, [this] {
        // The function is looked up at the click; when none has been set, the click does nothing.
        if (const auto &zeigen = artikel::artikelverweise().bestandsprotokoll_zeigen)
            zeigen(ID_Nummer->text());
    });
    forms::onClick(Combo_Statistik_Auswahl, this, [this] { Combo_Statistik_Auswahl_Click(); });
    forms::onClick(Combo_Statistik_Auswahl_Einheit, this,
                   [this] { Combo_Statistik_Auswahl_Einheit_Click(); });
    forms::onClick(cmd_drucken, this, [this] { cmd_drucken_Click(); });
    forms::onClick(cmd_Kundenverwaltung, this, [this] { cmd_Kundenverwaltung_Click(); });
    forms::onClick(cmd_Rechnung_anzeigen, this, [this] { cmd_Rechnung_anzeigen_Click(); });
}

// Puts the two chart-copy buttons into the corner of the statistics tabs. SSTab_Statistik_Ansicht
// must exist before the call, and both charts by the time of a click, since these handlers
// dereference them without building anything first.
void Artikelverwaltung::statistik_kopierknoepfe_aufbauen()
{
    // The chart copies sit beside the tabs of the charts.
    auto *ecke = new QWidget(SSTab_Statistik_Ansicht);
    auto *reihe = new QHBoxLayout(ecke);
    reihe->setContentsMargins(0, 0, 4, 2);
    reihe->setSpacing(4);
    // The position 0, 0 has no effect, as the row layout places the buttons; the width and height
    // do count.
    cmd_mail3_zwischenablage = knopf(ecke, "cmd_mail3_zwischenablage",
                                     QStringLiteral("Diagramm kopieren"), 0, 0, 1700, 330);
    cmd_copy_RMChart_Gewinn_Verlust_into_clipboard =
        knopf(ecke, "cmd_copy_RMChart_Gewinn_Verlust_into_clipboard",
              QStringLiteral("Gewinn/Verlust kopieren"), 0, 0, 2100, 330);
    for (QPushButton *k :
         {cmd_mail3_zwischenablage, cmd_copy_RMChart_Gewinn_Verlust_into_clipboard}) {
        k->setToolTip(grafik_kopieren);
        // Fixes the size that the helper has just set from twips. Without it the layout would size
        // the buttons by their own size hints.
        k->setFixedSize(k->size());
        reihe->addWidget(k);
    }
    SSTab_Statistik_Ansicht->setCornerWidget(ecke, Qt::TopRightCorner);
    forms::onClick(cmd_mail3_zwischenablage, this,
                   [this] { artikel::grafik_in_zwischenablage(*RMChartX1); });
    forms::onClick(cmd_copy_RMChart_Gewinn_Verlust_into_clipboard, this,
                   [this] { artikel::grafik_in_zwischenablage(*RMChart_Gewinn_Verlust); });
}

// Switches off the buttons whose target window or function has not been set. Call it after
// druck_aufbauen, which creates the buttons, and after the hand-overs have been registered: a
// function set later does not switch its button on again.
void Artikelverwaltung::verweise_freigeben()
{
    const artikel::Artikelverweise &v = artikel::artikelverweise();
    // A std::function converts to false when it holds nothing; the conversion is explicit, hence
    // the casts. One function may serve several buttons: etikett_erstellen decides over three,
    // tabelle_bearbeiten over two.
    const std::pair<QPushButton *, bool> knoepfe[] = {
        {Bestellung, static_cast<bool>(v.bestellprogramm_oeffnen)},
        {cmd_akt_artikel_bestellen, static_cast<bool>(v.nachbestellung_vormerken)},
        {cmd_warenbewegungen_zeigen, static_cast<bool>(v.wareneingaenge_zeigen)},
        {cmd_Massendatenverarbeitung, static_cast<bool>(v.massendaten_bearbeiten)},
        {cmd_Kundenverwaltung, static_cast<bool>(v.kunde_zeigen)},
        {cmd_bestandsprotokoll, static_cast<bool>(v.bestandsprotokoll_zeigen)},
        {cmd_Rechnung_anzeigen, static_cast<bool>(v.rechnung_zeigen)},
        {cmd_Drucke_ALLE_BARCODES, static_cast<bool>(v.etikettenfenster_zeigen)},
        {cmd_Artikelnummer_Code_erstellen, static_cast<bool>(v.etikett_erstellen)},
        {cmd_EAN_Code_erstellen, static_cast<bool>(v.etikett_erstellen)},
        {cmd_einzelne_sn_to_barcode, static_cast<bool>(v.etikett_erstellen)},
        {cmd_Kategrorie_verwalten, static_cast<bool>(v.tabelle_bearbeiten)},
        {Lagerorte_verwalten, static_cast<bool>(v.tabelle_bearbeiten)},
    };
    // Buttons are switched off here but not on, so one that was disabled for another reason stays
    // disabled even if its function is there.
    for (const auto &[knopf, da] : knoepfe)
        if (!da)
            knopf->setEnabled(false);
}

// --- Reports -----------------------------------------------------------------------------------

namespace {

// Takes the shown article's header values straight from the text boxes, so it gives what they hold
// now, unsaved input included.
artikel::Kopfartikel kopfartikel(const forms::ControlArray<QLineEdit> &f)
{
    // The order must follow the members of Kopfartikel. All six values are texts, so two exchanged
    // ones would compile and show up just on the printed page.
    return {f(0)->text(), f(1)->text(), f(4)->text(), f(9)->text(), f(19)->text(), f(45)->text()};
}

// Fills the report's header, sets its rows and shows it; each step after the company data may
// fail on its own, and a report without rows is still shown.
template<class Bericht>
void bericht_zeigen(artikel::Artikelbericht art, const artikel::Kopfartikel &artikel,
                    const std::function<artikel::Abfrage()> &zeilen)
{
    auto *bericht = forms::instance<Bericht>();
    artikel::fensterbau::fensterschritt("Artikelverwaltung", "Firmendaten",
                                        [] { Public::mandant_daten_laden(); });
    // Runs as a step of its own: a failure while filling the header does not keep the rows from
    // being read.
    artikel::fensterbau::fensterschritt("Artikelverwaltung", "Kopfteil",
                                        [&] { artikel::kopfteil_fuellen(*bericht, art, artikel); });
    // Set only after the rows have been read and handed to the report. If building the query,
    // opening it or attaching it fails, it stays false and the report is switched to showing no
    // data instead of being dropped.
    bool daten = false;
    artikel::fensterbau::fensterschritt("Artikelverwaltung", "Berichtsdaten", [&] {
        // `zeilen` is called inside the step, not by the caller, so that a failure in building the
        // query is caught here as well.
        bericht->setDataSource(zeilen().oeffnen());
        daten = true;
    });
    if (!daten)
        artikel::ohne_daten(*bericht);
    bericht->Show();
}

} // namespace

// Prints the sales of the shown article: saves the chart as a picture, loads the record, then
// opens the report with its header and sales rows.
void Artikelverwaltung::cmd_drucken_Click()
{
    // The view has to be there first, because the chart is dereferenced two lines below, possibly
    // without the statistics tab ever having been opened.
    statistikansicht_bauen();
    // A fixed file name in the working directory: the next print writes to the same file. The
    // chart is saved before the report is opened.
    const QString bilddatei = Hauptfenster::Global_Arbeitspfad + QStringLiteral("/statistik.jpg");
    RMChartX1->SaveToFile(bilddatei);
    // Loads the record before the text boxes are read; the name below and the header values from
    // kopfartikel come from those boxes and would otherwise be what stood there before.
    artikel_datensatz_laden(true);
    // The sales are looked up by the article's name within the current client, not by its id.
    const QString name = txtFields(1)->text();
    bericht_zeigen<artikel::Datareport_Artikel_Statistik_001>(
        artikel::Artikelbericht::Statistik, kopfartikel(txtFields),
        [name] { return artikel::statistik_verkaeufe(name, Hauptfenster::AKT_MANDANT_ID); });
}

void Artikelverwaltung::cmd_export_grid_to_Katalog_Click()
{
    // The record is loaded because the header of this catalogue names the shown article. The rows
    // do not depend on it: they come from the selection of the article list.
    artikel_datensatz_laden(true);
    const artikel::Artikelauswahl auswahl = Listen_Abfrage.SQL_Bedingung_Artikelliste;
    bericht_zeigen<artikel::Datareport_Artikel_Katalog_001>(
        artikel::Artikelbericht::Einzelartikel, kopfartikel(txtFields),
        [auswahl] { return artikel::katalog_artikel(auswahl); });
}

void Artikelverwaltung::cmd_export_grid_to_Katalog2_Click()
{
    // The list catalogue gets an empty header article, so no record needs to be loaded here. Its
    // rows use the same query as the single-article catalogue.
    const artikel::Artikelauswahl auswahl = Listen_Abfrage.SQL_Bedingung_Artikelliste;
    bericht_zeigen<artikel::Datareport_Artikel_Katalog_002>(
        artikel::Artikelbericht::Artikelliste, {},
        [auswahl] { return artikel::katalog_artikel(auswahl); });
}

void Artikelverwaltung::cmd_export_grid_to_csv_Click()
{
    // Exports by the list's stored selection rather than by the rows on the screen.
    artikel::artikelliste_csv_exportieren(Listen_Abfrage.SQL_Bedingung_Artikelliste);
}

// --- Labels and hand-overs ---------------------------------------------------------------------

void Artikelverwaltung::cmd_Drucke_ALLE_BARCODES_Click()
{
    // Adds the labels of the listed articles to the queue of the label window. The path is: open
    // that window, read the labels for the chosen code column, append them, report the new count,
    // show the window again, reload the article list.
    const artikel::Artikelverweise &v = artikel::artikelverweise();
    // A reference, not a copy: the labels are read after DoEvents and therefore follow the
    // selection as it is at that moment.
    const artikel::Artikelauswahl &auswahl = Listen_Abfrage.SQL_Bedingung_Artikelliste;
    // Without a label window there is no queue to fill, and a selection without an ordering is not
    // printed from.
    if (!v.etikettenfenster_zeigen || auswahl.ordnung.isEmpty())
        return;
    // The call both shows the window and returns its queue, which may be null; DoEvents lets the
    // window paint before the possibly long read begins.
    forms::ListView *schlange = v.etikettenfenster_zeigen();
    forms::DoEvents();
    try {
        const QVector<artikel::Etikett> etiketten =
            artikel::etiketten_lesen(auswahl, Combo_bar_Code_auswahl->currentText());
        // With no queue or no labels nothing is appended and the count stays, but the article list
        // is still reloaded below.
        if (schlange && !etiketten.isEmpty()) {
            const QString anzahl = artikel::etiketten_anhaengen(*schlange, etiketten);
            if (v.etiketten_anzahl_setzen)
                v.etiketten_anzahl_setzen(anzahl);
            // Called a second time for its effect of showing the window, now with the queue
            // filled; the returned list is the one already in use and is ignored.
            v.etikettenfenster_zeigen();
        }
    } catch (const ado::Error &e) {
        // A database error is written to the log without a message to the user, and the article
        // list is not reloaded.
        qWarning("cmd_Drucke_ALLE_BARCODES: %s", qPrintable(e.description));
        return;
    }
    artikelliste_laden();
}

// The code is passed as it stands, an empty one too.
void Artikelverwaltung::cmd_Artikelnummer_Code_erstellen_Click()
{
    if (const auto &erstellen = artikel::artikelverweise().etikett_erstellen)
        erstellen(txtFields(artikel::feld::Artikel_Nr)->text(), ID_Nummer->text());
}

void Artikelverwaltung::cmd_EAN_Code_erstellen_Click()
{
    if (const auto &erstellen = artikel::artikelverweise().etikett_erstellen)
        erstellen(txtFields(artikel::feld::EAN)->text(), ID_Nummer->text());
}

// A serial number names no article of its own: the label window looks it up.
void Artikelverwaltung::cmd_einzelne_sn_to_barcode_Click()
{
    if (const auto &erstellen = artikel::artikelverweise().etikett_erstellen)
        erstellen(txt_einzelne_SN_Liste_hinzufuegen->text(), std::nullopt);
}

void Artikelverwaltung::Bestellung_Click()
{
    if (const auto &oeffnen = artikel::artikelverweise().bestellprogramm_oeffnen)
        oeffnen();
}

void Artikelverwaltung::cmd_akt_artikel_bestellen_Click()
{
    // Text box 40 and the article's id are passed as texts; whether the article can be noted for
    // reorder is decided there.
    artikel::akt_artikel_bestellen(txtFields(40)->text(), ID_Nummer->text());
}

void Artikelverwaltung::cmd_warenbewegungen_zeigen_Click()
{
    if (const auto &zeigen = artikel::artikelverweise().wareneingaenge_zeigen)
        zeigen(artikel::wareneingang_abfrage, ID_Nummer->text());
}

void Artikelverwaltung::cmd_Massendatenverarbeitung_Click()
{
    // Tested here although verweise_freigeben disables the button, so the handler also holds when
    // it is called in another way.
    const auto &bearbeiten = artikel::artikelverweise().massendaten_bearbeiten;
    if (!bearbeiten)
        return;
    bearbeiten(Listen_Abfrage.SQL_Bedingung_Artikelliste);
    // The bulk change may have altered or deleted listed articles, so the list is read again once
    // it returns.
    artikelliste_laden();
}

void Artikelverwaltung::cmd_Kundenverwaltung_Click()
{
    statistikansicht_bauen();
    // A failure of the other window ends the hand-over without a message.
    artikel::fensterbau::fensterschritt("Artikelverwaltung", "Kunde anzeigen", [this] {
        // No marked sale, no hand-over: the click then has no effect.
        const forms::ListItem *zeile = ListView_Statistik_Detail->SelectedItem();
        // Sub-item 6 of the sale's line identifies the customer, and sub-item 9 the invoice in the
        // handler below. Both numbers depend on the column order of the detail list and must
        // change with it.
        if (zeile)
            artikel::kunde_der_zeile_zeigen(zeile->SubItems(6),
                                            artikel::artikelverwaltung_umgebung().recht_pruefen);
    });
}

void Artikelverwaltung::cmd_Rechnung_anzeigen_Click()
{
    // Built before the step, since the step dereferences the detail list.
    statistikansicht_bauen();
    artikel::fensterbau::fensterschritt("Artikelverwaltung", "Rechnung anzeigen", [this] {
        const forms::ListItem *zeile = ListView_Statistik_Detail->SelectedItem();
        if (zeile)
            artikel::rechnung_der_zeile_zeigen(zeile->SubItems(9),
                                               artikel::artikelverwaltung_umgebung().recht_pruefen);
    });
}

void Artikelverwaltung::cmd_lade_einkaufsstatistik_Click()
{
    // The monthly purchase-price list and chart come with the goods-receipt statistics; until
    // then the button refreshes the purchase-price figures.
    ek_statistik_laden();
}

// --- Statistics --------------------------------------------------------------------------------

void Artikelverwaltung::Combo_Statistik_Auswahl_Click()
{
    statistikansicht_bauen();
    if (Combo_Statistik_Auswahl_Einheit->currentText().isEmpty()) {
        // Choosing the first unit would otherwise call Combo_Statistik_Auswahl_Einheit_Click, and
        // the statistics would be read twice for one click. The block ends with these braces,
        // before the figures are loaded.
        const QSignalBlocker b(Combo_Statistik_Auswahl_Einheit);
        Combo_Statistik_Auswahl_Einheit->setListIndex(0);
    }
    // Both lists are emptied before the query, so that after an error or an empty result they do
    // not show the figures of the former choice.
    Tabelle_Statistik->ListItems.Clear();
    ListView_Statistik_Detail->ListItems.Clear();
    artikel_statistik_zeigen();
}

void Artikelverwaltung::Combo_Statistik_Auswahl_Einheit_Click()
{
    // The same as for the period box, without the default unit: here a unit has just been chosen.
    statistikansicht_bauen();
    Tabelle_Statistik->ListItems.Clear();
    ListView_Statistik_Detail->ListItems.Clear();
    artikel_statistik_zeigen();
}

// Reads the sales of the shown article for the chosen period and unit and fills both lists and
// both charts. There are three outcomes: no result, where nothing is touched; a result with an
// error text, which is shown as a message; and a valid one, which is drawn.
void Artikelverwaltung::artikel_statistik_zeigen()
{
    statistikansicht_bauen();
    const std::optional<artikel::Artikelstatistik> s = artikel::artikel_statistik(
        Combo_Statistik_Auswahl->currentText(), Combo_Statistik_Auswahl_Einheit->currentText(),
        txtFields(1)->text(), Hauptfenster::AKT_MANDANT_ID);
    // A failed query arrives as text inside the result, not as an exception. Returning here leaves
    // the charts as they were.
    if (s && !s->fehler.isEmpty()) {
        forms::MsgBox(artikel::statistik_fehler_text(s->fehler), forms::vbExclamation,
                      QStringLiteral("Artikelstatistik"));
        return;
    }
    if (s)
        artikel::artikel_statistik_zeigen(*s, *Tabelle_Statistik, *ListView_Statistik_Detail,
                                          *RMChartX1, *RMChart_Gewinn_Verlust);
}

// Draws the stock history of the shown article. The refresh button and both date boxes lead here.
void Artikelverwaltung::artikel_bestandsverlauf()
{
    reiterteile_bauen(3);
    // Empty means no limit on the period; it is set when the second option is chosen, and the two
    // dates are ignored otherwise.
    std::optional<std::pair<QDate, QDate>> zeitraum;
    if (Option_Bestands_Verlauf_Auswahl(1)->isChecked())
        zeitraum = {txt_DATUM_von_Bestandsverlauf->date(), txt_DATUM_bis_Bestandsverlauf->date()};
    try {
        // Val reads the leading number of a text and gives 0 for an empty box. The history is read
        // completely before the chart is touched, so a failed read cannot leave it half drawn.
        const artikel::Bestandsverlauf v = artikel::bestandsverlauf_lesen(
            static_cast<qint64>(text::Val(ID_Nummer->text())), zeitraum);
        artikel::bestandsverlauf_zeichnen(v, *RMChart_Bestandsverlauf);
    } catch (const ado::Error &e) {
        // The chart keeps what it showed.
        qWarning("artikel_bestandsverlauf: %s", qPrintable(e.description));
    }
}
