/*
 * Shows goods receipts in a grid and keeps the grid, the average price, the CSV export and the
 * link to the stock log in step. The opener fills ARTIKEL_ID_Nr and the SELECT text before showing
 * the window, and the first showing loads the list. A change in a filter box and the refresh
 * button both end in wareneingaenge_liste_laden, which builds the query, binds its rows through
 * quelle_ and keeps the query in liste_. The export reruns that kept query, while the log opens
 * for the article last noted in ARTIKEL_ID_markiert.
 */
#include "main/stock/Wareneingaenge.h"

#include "main/articles/fensterbau.h"
#include "main/core/dateien.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "main/stock/Bestand_protokoll.h"
#include "main/stock/fensterhintergrund.h"
#include "main/stock/inventur_umgebung.h"
#include "platform/text/vb.h"

#include <map>

namespace wareneingangsfenster_intern {

using artikel::fensterbau::benannt;
using artikel::fensterbau::beschriftung;

// Column widths in pixels by column name; columns not named keep the grid's width.
const std::map<QString, int> &spaltenbreiten()
{
    // The keys are compared with case, so a column whose name differs in case from its entry here
    // is not found and keeps its width.
    static const std::map<QString, int> b = {
        {QStringLiteral("id"), 0},           {QStringLiteral("Bestellung_Nummer"), 30},
        {QStringLiteral("Art_ID"), 70},      {QStringLiteral("Artikel_Bezeichnung"), 130},
        {QStringLiteral("WE_Menge"), 70},    {QStringLiteral("EK_netto"), 60},
        {QStringLiteral("Lieferant"), 50},   {QStringLiteral("Lieferant_ID"), 0},
        {QStringLiteral("Mitarbeiter"), 80},
    };
    return b;
}

} // namespace wareneingangsfenster_intern

namespace wfi = wareneingangsfenster_intern;

// Members are initialised in the order the header declares them, so Picture_erweiterte_suche must
// stay declared above the four boxes that take it as parent. As its children they are shown and
// hidden together with the frame.
Wareneingaenge::Wareneingaenge()
    : grdDataGrid(wfi::benannt(new forms::DataGrid(this), "grdDataGrid"))
    , Picture_erweiterte_suche(wfi::benannt(new QFrame(this), "Picture_erweiterte_suche"))
    , txt_Mitarbeiter(wfi::benannt(new QLineEdit(Picture_erweiterte_suche), "txt_Mitarbeiter"))
    , txt_Artikel(wfi::benannt(new QLineEdit(Picture_erweiterte_suche), "txt_Artikel"))
    , txt_Lieferant(wfi::benannt(new QLineEdit(Picture_erweiterte_suche), "txt_Lieferant"))
    , txt_Best_NR(wfi::benannt(new QLineEdit(Picture_erweiterte_suche), "txt_Best_NR"))
    , lbl_Lager_EK(wfi::benannt(new QLabel(QStringLiteral("0.00"), this), "lbl_Lager_EK"))
    , cmd_suche_akt(
          wfi::benannt(new QPushButton(QStringLiteral("aktualisieren"), this), "cmd_suche_akt"))
    , cmd_csv_export(
          wfi::benannt(new QPushButton(QStringLiteral("CSV Export"), this), "cmd_csv_export"))
    , cmd_bestandsprotokoll(wfi::benannt(
          new QPushButton(QStringLiteral("Bestandsbuchungen Protokoll dieses Artikel zeigen"),
                          this),
          "cmd_bestandsprotokoll"))
    , quelle_(new forms::RecordsetSource({}, this))
{
    setObjectName(fenstername);
    setWindowTitle(QStringLiteral("Warenbewegungen"));
    setFixedSize(forms::twips(11715), forms::twips(6450));

    auto *kopf =
        wfi::beschriftung(this, QStringLiteral("Wareneingänge Übersicht"), 120, 120, 5000, 360);
    QFont f = kopf->font();
    f.setBold(true);
    f.setPixelSize(16);
    kopf->setFont(f);
    // Captions stand on the dark upper part of the background.
    QPalette hell = kopf->palette();
    hell.setColor(QPalette::WindowText, Qt::white);
    kopf->setPalette(hell);

    Picture_erweiterte_suche->setGeometry(forms::twipsRect(120, 540, 7400, 620));
    Picture_erweiterte_suche->setAutoFillBackground(true);
    // Positions are relative to the frame, with the caption above its box. The calls below leave a
    // gap of 60 between boxes: the first ends at 60 + 1800 = 1860 and the second starts at 1920.
    // The last ends at 5640 + 1700 = 7340, inside the frame's width of 7400.
    const auto box = [this](QLineEdit *e, const QString &text, int links, int breite) {
        wfi::beschriftung(Picture_erweiterte_suche, text, links, 20, breite);
        e->setGeometry(forms::twipsRect(links, 280, breite, 315));
    };
    box(txt_Mitarbeiter, QStringLiteral("Mitarbeiter"), 60, 1800);
    box(txt_Artikel, QStringLiteral("Artikel ID"), 1920, 1500);
    box(txt_Lieferant, QStringLiteral("Lieferant"), 3480, 2100);
    box(txt_Best_NR, QStringLiteral("Bestellung Nr"), 5640, 1700);

    auto *ek = wfi::beschriftung(this, QStringLiteral("Einkaufswert(netto):"), 7700, 600, 2000);
    ek->setPalette(hell);
    lbl_Lager_EK->setGeometry(forms::twipsRect(9700, 600, 1800, 255));
    lbl_Lager_EK->setPalette(hell);
    cmd_suche_akt->setGeometry(forms::twipsRect(7700, 900, 1800, 375));
    cmd_csv_export->setGeometry(forms::twipsRect(9600, 900, 1900, 375));
    grdDataGrid->setGeometry(forms::twipsRect(120, 1320, 11400, 4300));
    cmd_bestandsprotokoll->setGeometry(forms::twipsRect(120, 5720, 5400, 375));

    // The list is queried again on each change signal of a box, without waiting for the refresh
    // button.
    for (QLineEdit *e : {txt_Mitarbeiter, txt_Artikel, txt_Lieferant, txt_Best_NR})
        forms::onChange(e, this, [this] { wareneingaenge_filter_setzen(); });
    forms::onClick(cmd_suche_akt, this, [this] { wareneingaenge_liste_laden(); });
    forms::onClick(cmd_csv_export, this, [this] { cmd_csv_export_Click(); });
    forms::onClick(cmd_bestandsprotokoll, this, [this] { cmd_bestandsprotokoll_Click(); });
    forms::on(grdDataGrid, &forms::DataGrid::RowColChange, this, [this](int, int) {
        const int z = quelle_->position();
        // While the list is being bound, or when the position lies outside the rows as in an empty
        // list, the article noted before stays marked.
        if (laedt_ || z < 0 || z >= quelle_->rowCount())
            return;
        // By name: the article window's list puts the article ID in another column.
        for (int i = 0; i < quelle_->fieldCount(); ++i)
            if (quelle_->fieldName(i).compare(QLatin1String("Art_ID"), Qt::CaseInsensitive) == 0)
                ARTIKEL_ID_markiert = quelle_->value(z, i).toString();
    });
}

void Wareneingaenge::paintEvent(QPaintEvent *)
{
    lagerfenster::grauverlauf_malen(this);
}

// A result of 0 or below stands for all articles; the window's mode is not stored anywhere else.
qint64 Wareneingaenge::artikel_nr() const
{
    return static_cast<qint64>(text::Val(ARTIKEL_ID_Nr));
}

void Wareneingaenge::Form_Load()
{
    inventur::umgebung_taskmanager(fenstername);
}

// The opener's fields are not yet set in the constructor, so they are read here. A window opened
// for one article hides the filter boxes, and that article counts as marked from the start, so its
// stock log can be opened before a row is chosen.
void Wareneingaenge::beim_ersten_zeigen()
{
    Picture_erweiterte_suche->setVisible(artikel_nr() <= 0);
    ARTIKEL_ID_markiert = ARTIKEL_ID_Nr;
    wareneingaenge_liste_laden();
}

void Wareneingaenge::Form_Unload(bool &)
{
    inventur::umgebung_task_kill(fenstername);
}

// Clearing ARTIKEL_ID_Nr switches the list to all articles, because an article ID would otherwise
// still go into the query. From the first change on filter_ holds a value, even when all four
// boxes are empty again; before that it is unset.
void Wareneingaenge::wareneingaenge_filter_setzen()
{
    wareneingaenge::Filter f;
    f.mitarbeiter = txt_Mitarbeiter->text();
    f.artikel = txt_Artikel->text();
    f.lieferant = txt_Lieferant->text();
    f.bestellung = txt_Best_NR->text();
    filter_ = f;
    ARTIKEL_ID_Nr.clear();
    wareneingaenge_liste_laden();
}

void Wareneingaenge::wareneingaenge_liste_laden()
{
    const auto a = wareneingaenge::liste(SQL_String_Wareneingang_Abfrage, artikel_nr(), filter_);
    if (!a)
        return; // a number box holds no number: the list stays
    try {
        ado::Connection c;
        Public::verbindung_oeffnen(c, true);
        // The flag must enclose the binding, since RowColChange can fire during it and would
        // replace the marked article.
        laedt_ = true;
        quelle_->setRecordset(c.Execute(a->sql, a->werte));
        grdDataGrid->setRecordSource(quelle_);
        laedt_ = false;
    } catch (const ado::Error &e) {
        // Without this reset a failed load would leave the flag set, and choosing a row would mark
        // nothing until a later load succeeded.
        laedt_ = false;
        Public::fehler_protokollieren(e.number, e.description,
                                      fenstername + QStringLiteral(".wareneingaenge_liste_laden"));
        return;
    }
    // Assigned after the query has run and the grid is bound, so a failed load does not replace
    // the query that the export uses.
    liste_ = a;
    // The average has its own try block: when it fails, the new rows stay and the label shows "-"
    // instead of the price of an earlier load.
    try {
        lbl_Lager_EK->setText(wareneingaenge::durchschnitt(ARTIKEL_ID_Nr));
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description,
                                      fenstername + QStringLiteral(".durchschnitt"));
        lbl_Lager_EK->setText(QStringLiteral("-"));
    }
    for (int i = 0; i < quelle_->fieldCount(); ++i) {
        // The table's pixels are multiplied by 15 for the grid, so 130 becomes 1950. Widths are
        // set again after each load because the columns come from the recordset.
        const auto b = wfi::spaltenbreiten().find(quelle_->fieldName(i));
        if (b != wfi::spaltenbreiten().end())
            grdDataGrid->setColWidth(i, b->second * 15);
    }
    artikel::fensterbau::spalten_einpassen(grdDataGrid, 0);
}

void Wareneingaenge::cmd_csv_export_Click()
{
    if (!liste_)
        return;
    // The callback holds its own copy of the query, so it does not depend on liste_, which a
    // reload may replace. It opens its own connection and runs the query anew, so the file can
    // contain receipts booked since the grid was filled.
    const wareneingaenge::Abfrage a = *liste_;
    Public::csv_exportieren(
        [a] {
            ado::Connection c;
            Public::verbindung_oeffnen(c, true);
            return c.Execute(a.sql, a.werte);
        },
        fenstername, QStringLiteral("Wareneingänge1"));
}

void Wareneingaenge::cmd_bestandsprotokoll_Click()
{
    // The marked article is kept as text; when it yields 0 there is no article to open the log
    // for, and the user is asked to mark one.
    const qint64 artikel = static_cast<qint64>(text::Val(ARTIKEL_ID_markiert));
    if (artikel == 0) {
        forms::MsgBox(QStringLiteral("Bitte erst einen Artikel markieren."), forms::vbInformation);
        return;
    }
    auto *protokoll = forms::instance<Bestand_protokoll>();
    protokoll->ARTIKEL_ID_Nr = artikel;
    protokoll->Show();
}
