#include "main/customers/kundenliste_fenster.h"

#include "main/articles/fensterbau.h"
#include "main/core/formhilfen.h"
#include "main/core/programmwerte.h"
#include "main/core/unterklassen.h"
#include "main/customers/Kundenverwaltung.h"
#include "platform/forms/recordsetsource.h"

#include <QCoreApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QLayout>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <tuple>

namespace kunden {

namespace {

Kundenlistenumgebung &umgebung_()
{
    static Kundenlistenumgebung u;
    return u;
}

// Where the list's rows begin (twips in Frame_Liste): the view tabs and the filter boxes lie
// above them.
constexpr int ansichten_oben = 800;
constexpr int suchfelder_oben = 1170;

const char *const ansichtsnamen[anzahl_ansichten] = {"Rechnungsadresse", "Telefon, E-Mail",
                                                     "Kundeninfo", "Lieferadresse", "Karte, Bank"};

// What the search controls gave a search, as one value to compare.
auto eingaben(const Kundenlistensteuerung &s)
{
    return std::tie(s.ansicht, s.Combo_suche_in_Spalte, s.txt_Suchstring, s.Combo_suche_nach_Datum,
                    s.txt_DATUM_von, s.txt_DATUM_bis, s.Check_kundenberater, s.mitarbeiter,
                    s.Combo_Ku_Status_suche, s.txt_suchfeld);
}

} // namespace

void kundenliste_umgebung_setzen(Kundenlistenumgebung umgebung)
{
    umgebung_() = std::move(umgebung);
}

const Kundenlistenumgebung &kundenliste_umgebung()
{
    return umgebung_();
}

Kundenliste::Kundenliste(Kundenverwaltung &fenster)
    : QObject(&fenster)
    , txt_suchfeld(fenster.Frame_Liste, QStringLiteral("txt_suchfeld"))
    , f_(fenster)
{
    aufbauen();
    verdrahten();
    f_.suche_start_umsetzung = [this] {
        suche_start();
    };
    f_.gelistete_ids = [this] {
        return gelistete_ids();
    };
}

Kundenliste::~Kundenliste()
{
    if (msg_)
        msg_->Unhook();
}

void Kundenliste::aufbauen()
{
    QWidget *rahmen = f_.Frame_Liste;
    SSTab1_Ansicht = new QTabBar(rahmen);
    SSTab1_Ansicht->setObjectName(QStringLiteral("SSTab1_Ansicht"));
    for (const char *name : ansichtsnamen)
        SSTab1_Ansicht->addTab(QString::fromUtf8(name));
    SSTab1_Ansicht->setExpanding(false);
    SSTab1_Ansicht->setDrawBase(false);
    // Ends before the list's buttons (from 8190 twips on), which it would otherwise cover.
    SSTab1_Ansicht->setGeometry(forms::twipsRect(60, ansichten_oben, 8070, 330));
    SSTab1_Ansicht->setToolTip(QStringLiteral("Ansicht der Liste wählen"));

    cmd_ansicht_refresh = new QPushButton(QStringLiteral("Aktualisieren"), rahmen);
    cmd_ansicht_refresh->setObjectName(QStringLiteral("cmd_ansicht_refresh"));
    cmd_ansicht_refresh->setGeometry(forms::twipsRect(10900, 420, 1500, 315));
    cmd_ansicht_refresh->setToolTip(QStringLiteral("Liste neu laden"));

    // The template of the filter boxes: their top and height.
    txt_suchfeld.add(0, new QLineEdit(rahmen))->hide();
    txt_suchfeld(0)->setGeometry(forms::twipsRect(0, suchfelder_oben, 600, 300));
    txt_suchfeld.wire([this](int, QLineEdit *box) { box->installEventFilter(this); });

    quelle_ = new forms::RecordsetSource({}, this);
    f_.grdDataGrid->setRecordSource(quelle_);
    f_.grdDataGrid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    f_.VScroll_grid->setPageStep(1);
    f_.VScroll_grid->setSingleStep(1);
}

void Kundenliste::verdrahten()
{
    Kundenverwaltung &f = f_;
    const auto suchen = [this] {
        suche_start();
    };
    forms::onClick(cmd_ansicht_refresh, this, suchen);
    forms::onClick(SSTab1_Ansicht, this, [this](int vorher) { SSTab1_Ansicht_Click(vorher); });
    forms::onClick(f.Combo_suche_in_Spalte, this, [this] { Combo_suche_in_Spalte_Click(); });
    forms::onClick(f.Combo_suche_nach_Datum, this, suchen);
    forms::onClick(f.Combo_Ku_Status_suche, this, suchen);
    forms::onChange(f.Combo_Ku_Status_suche, this, suchen);
    forms::on(f.txt_DATUM_von, &forms::DatePicker::Change, this, suchen);
    forms::on(f.txt_DATUM_von, &forms::DatePicker::CloseUp, this, suchen);
    forms::on(f.txt_DATUM_bis, &forms::DatePicker::Change, this, suchen);
    forms::on(f.txt_DATUM_bis, &forms::DatePicker::CloseUp, this, suchen);
    forms::onChange(f.txt_Suchstring, this, [this] {
        if (sucht_beim_tippen())
            suche_start();
    });
    forms::on(f.txt_Suchstring, &QLineEdit::returnPressed, this, [this] {
        if (!sucht_beim_tippen())
            suche_start();
    });

    forms::onClick(f.Command_weiter, this, [this] { Command_weiter_Click(); });
    forms::onClick(f.Command_zurueck, this, [this] { Command_zurueck_Click(); });
    forms::on(f.grdDataGrid, &forms::DataGrid::HeadClick, this,
              [this](int spalte) { grdDataGrid_HeadClick(spalte); });
    // A move to another column of the same row shows nothing new.
    forms::on(f.grdDataGrid, &forms::DataGrid::RowColChange, this, [this] {
        if (!neu_gebunden_ && quelle_->position() != gezeigte_zeile_)
            zeile_zeigen();
    });
    forms::on(f.grdDataGrid, &forms::DataGrid::DblClick, this,
              [this] { f_.kundendatensatz_neu_laden(true); });
    forms::on(f.grdDataGrid, &forms::DataGrid::KeyDown, this, [this](int &taste, int) {
        if (taste == 46) { // Delete: the delete command, not the grid
            taste = 0;
            f_.cmd_loesche_DS_Click();
        }
    });
    forms::on(f.grdDataGrid, &forms::DataGrid::ColResize, this,
              [this](int, bool &) { suchfelder_ausrichten(); });
    forms::on(f.grdDataGrid, &forms::DataGrid::Scroll, this,
              [this](bool &) { suchfelder_ausrichten(); });
    raster_flaeche_ = f.grdDataGrid->viewport();
    raster_flaeche_->installEventFilter(this);
    // The tab strip lays out its pages only while it is shown, so the window's resize rule may
    // see the list page at an old size: the rule runs again once the strip has settled.
    seite_ = f.Frame_Liste->parentWidget();
    seite_->installEventFilter(this);
    reiter_ = f.SSTab1;
    reiter_->installEventFilter(this);
    forms::on(f.VScroll_grid, &QScrollBar::valueChanged, this, [this] { VScroll_grid_Change(); });

    // The wheel moves the list one row per notch through VScroll_grid, once the grid was
    // clicked, never by the grid's own wheel handling.
    msg_ = std::make_unique<MsgHook>();
    msg_->Hook(&f);
    msg_->Before = [this](MsgHook::Nachricht &n) {
        for (QWidget *w = n.empfaenger; w; w = w->parentWidget()) {
            if (w == f_.grdDataGrid || w == f_.VScroll_grid) {
                n.uMsg = 0;
                break;
            }
        }
        if (MAUSRAD_ZIEL == QLatin1String("grid"))
            Msg_Before(n.delta);
        else
            forms::DoEvents();
    };
}

bool Kundenliste::sucht_beim_tippen() const
{
    return !umgebung_().suche_nach_return || umgebung_().suche_nach_return() != 1;
}

bool Kundenliste::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type art = event->type();
    if ((watched == seite_ && art == QEvent::Resize)
        || (watched == reiter_ && (art == QEvent::Resize || art == QEvent::Show))) {
        seite_einpassen();
        return QObject::eventFilter(watched, event);
    }
    if (watched == raster_flaeche_ && art == QEvent::MouseButtonPress) {
        if (!quelle_->bof() && !quelle_->eof())
            MAUSRAD_ZIEL = QStringLiteral("grid");
    } else if (art == QEvent::KeyRelease
               && watched->objectName().startsWith(QLatin1String("txt_suchfeld("))) {
        const int taste = static_cast<QKeyEvent *>(event)->key();
        const bool eingabe = taste == Qt::Key_Return || taste == Qt::Key_Enter;
        if (sucht_beim_tippen() || eingabe)
            forms::guarded(forms::moduleOf(&f_), [this] { suche_start(); });
    }
    return QObject::eventFilter(watched, event);
}

void Kundenliste::seite_einpassen()
{
    if (einpassen_geplant_)
        return;
    einpassen_geplant_ = true;
    QTimer::singleShot(0, this, [this] {
        einpassen_geplant_ = false;
        if (QWidget *stapel = seite_ ? seite_->parentWidget() : nullptr)
            if (QLayout *l = stapel->layout())
                l->activate();
        QResizeEvent nochmal(f_.size(), f_.size());
        QCoreApplication::sendEvent(&f_, &nochmal);
        forms::guarded(forms::moduleOf(&f_), [this] { suchfelder_ausrichten(); });
    });
}

void Kundenliste::suche_start()
{
    // A search asked for while one runs (typed or scanned faster than the list answers) runs
    // when that one ends, for what the controls hold then. A change event of the run's own
    // controls asks for what was searched already and starts nothing.
    if (laeuft_) {
        erneut_ = true;
        return;
    }
    laeuft_ = true;
    struct Ende
    {
        bool &b;
        ~Ende() { b = false; }
    } ende {laeuft_};

    bool anders = true;
    while (anders) {
        erneut_ = false;
        einmal_suchen();
        anders = false;
        if (erneut_) {
            Kundenlistensteuerung jetzt = steuerung;
            eingaben_lesen(jetzt);
            anders = eingaben(jetzt) != eingaben(steuerung);
        }
    }
}

void Kundenliste::eingaben_lesen(Kundenlistensteuerung &s) const
{
    const Kundenverwaltung &f = f_;
    s.ansicht = std::clamp(SSTab1_Ansicht->currentIndex(), 0, anzahl_ansichten - 1);
    s.Combo_suche_in_Spalte = f.Combo_suche_in_Spalte->currentText();
    s.txt_Suchstring = f.txt_Suchstring->text();
    s.Combo_suche_nach_Datum = f.Combo_suche_nach_Datum->currentText();
    s.txt_DATUM_von = f.txt_DATUM_von->date();
    s.txt_DATUM_bis = f.txt_DATUM_bis->date();
    s.Check_kundenberater = f.Check_kundenberater->isChecked();
    s.mitarbeiter = kundenverwaltung_umgebung().bediener_name
        ? kundenverwaltung_umgebung().bediener_name()
        : Hauptfenster::lbl_Mitarbeiter_Name;
    s.Combo_Ku_Status_suche = f.Combo_Ku_Status_suche->currentText();
    s.txt_suchfeld.clear();
    for (int i : txt_suchfeld.indices()) {
        while (s.txt_suchfeld.size() <= i)
            s.txt_suchfeld << QString();
        s.txt_suchfeld[i] = txt_suchfeld(i)->text();
    }
}

void Kundenliste::einmal_suchen()
{
    Kundenverwaltung &f = f_;
    if (f.Combo_suche_in_Spalte->currentText().isEmpty()) {
        const QSignalBlocker b(f.Combo_suche_in_Spalte);
        f.Combo_suche_in_Spalte->setCurrentText(QStringLiteral("ALLE"));
    }
    Kundenlistensteuerung &s = steuerung;
    eingaben_lesen(s);
    const schema::Datenbankart art = artikel::aktuelle_datenbankart();
    s.erweiterte_suche.reset();
    if (f.ERWEITERTE_SUCHE_IDS.size() == 1)
        s.erweiterte_suche = kunde_nach_id(f.ERWEITERTE_SUCHE_IDS.constFirst(), art);
    else if (!f.ERWEITERTE_SUCHE_IDS.isEmpty())
        s.erweiterte_suche = kunden_nach_ids(f.ERWEITERTE_SUCHE_IDS, art);

    ado::Recordset zeilen;
    Kundenlistenabfrage q;
    try {
        q = kundenliste_abfrage(s, art);
        zeilen = q.listenabfrage.oeffnen();
    } catch (const ado::Error &e) {
        qWarning().noquote() << "Kundenliste: suche_start -" << e.description;
        return;
    }
    s.erweiterte_suche.reset();
    abfrage = q;
    LETZTE_SPALTE = q.LETZTE_SPALTE;
    f.AKT_SUCHE_SQL = q.AKT_SUCHE_SQL.sql;
    f.AKT_SUCHE_BEDINGUNG = q.AKT_SUCHE_BEDINGUNG.text();
    f.KUNDEN_LISTE = zeilen;
    if (f.KUNDEN_LISTE.RecordCount() > 0)
        f.KUNDEN_LISTE.MoveFirst();
    {
        // The first row is shown once below, not for each step of the rebinding.
        const QScopedValueRollback<bool> b(neu_gebunden_, true);
        quelle_->setRecordset(f.KUNDEN_LISTE);
    }
    f.lbl_Anzahl_DS->setText(QString::number(f.KUNDEN_LISTE.RecordCount())
                             + QStringLiteral(" Datensätze"));

    // The view's widths by column position; a width of -1 stays as the grid gives it.
    const QVector<Ansichtsspalte> &spalten = ansicht(s.ansicht);
    for (int i = 0; i < spalten.size() && i < quelle_->fieldCount(); ++i)
        if (spalten.at(i).breite >= 0)
            f.grdDataGrid->setColWidth(i, spalten.at(i).breite);
    // The view's widths, widened where they would cut a caption or what the first rows hold.
    artikel::fensterbau::spalten_einpassen(f.grdDataGrid, 3);
    suchfelder_ausrichten();
    zeile_zeigen();
}

QVector<qint64> Kundenliste::gelistete_ids() const
{
    return kunden::gelistete_ids(f_.KUNDEN_LISTE);
}

void Kundenliste::zeile_zeigen()
{
    const int zeile = quelle_->position();
    gezeigte_zeile_ = zeile;
    qint64 id = 0;
    if (zeile >= 0 && zeile < quelle_->rowCount())
        id = quelle_->value(zeile, 0).toLongLong();
    f_.kunde_zeigen(id);
    if (f_.maske.DATENSATZ_STATUS == Status::RUHE) {
        f_.maske.caption =
            QStringLiteral("Kunden Verwaltung [") + f_.Kundenname->text() + QLatin1Char(']');
        f_.setWindowTitle(f_.maske.caption);
    }
}

void Kundenliste::suchfelder_ausrichten()
{
    const int n = std::min(LETZTE_SPALTE, quelle_->fieldCount() - 1);
    for (int i : txt_suchfeld.indices())
        if (i > n)
            txt_suchfeld(i)->hide();
    if (n <= 0)
        return;
    public3::suchfelder_an_spalten_ausrichten(n, txt_suchfeld, f_.grdDataGrid);
    // Boxes over columns scrolled out of the grid's view are hidden, and a box over a column cut
    // by the grid's edge ends there, so no box stands beside the grid.
    QWidget *flaeche = f_.grdDataGrid->viewport();
    QWidget *rahmen = f_.Frame_Liste;
    const int links = flaeche->mapTo(rahmen, QPoint(0, 0)).x();
    const int rechts = flaeche->mapTo(rahmen, QPoint(flaeche->width(), 0)).x();
    for (int i = 1; i <= n; ++i) {
        QLineEdit *box = txt_suchfeld.find(i);
        if (!box || box->parentWidget() != rahmen || !box->isVisibleTo(rahmen))
            continue;
        const int ende = std::min(box->x() + box->width(), rechts);
        if (box->x() >= rechts || ende <= links || f_.grdDataGrid->isColumnHidden(i))
            box->hide();
        else
            box->resize(ende - box->x(), box->height());
    }
}

void Kundenliste::SSTab1_Ansicht_Click(int)
{
    // The boxes of the view left are emptied without a search each; the new view searches once.
    for (int i : txt_suchfeld.indices()) {
        const QSignalBlocker b(txt_suchfeld(i));
        txt_suchfeld(i)->clear();
    }
    suchfelder_ausrichten();
    suche_start();
}

void Kundenliste::Combo_suche_in_Spalte_Click()
{
    if (SSTab1_Ansicht->currentIndex() != 0)
        SSTab1_Ansicht->setCurrentIndex(0); // its own handler searches
    else if (!f_.txt_Suchstring->text().isEmpty())
        suche_start();
    f_.txt_Suchstring->setFocus();
}

void Kundenliste::grdDataGrid_HeadClick(int spalte)
{
    kopfklick(steuerung, abfrage.spalten, spalte);
    suche_start();
}

void Kundenliste::Command_weiter_Click()
{
    ado::Recordset &liste = f_.KUNDEN_LISTE;
    if (liste.State() != ado::adStateOpen || liste.Eof())
        return;
    liste.MoveNext(); // the grid follows and shows the row (RowColChange)
}

void Kundenliste::Command_zurueck_Click()
{
    ado::Recordset &liste = f_.KUNDEN_LISTE;
    if (liste.State() != ado::adStateOpen || liste.Bof())
        return;
    liste.MovePrevious();
}

void Kundenliste::Msg_Before(int delta)
{
    MAUSRAD_RICHTUNG = delta;
    artikel::fensterbau::rollbalken_schritt(f_.VScroll_grid, delta, f_.VScroll_grid->pageStep());
    forms::DoEvents();
}

void Kundenliste::VScroll_grid_Change()
{
    VScroll_Wert = f_.VScroll_grid->value();
    artikel::fensterbau::raster_nachfuehren(f_.grdDataGrid->verticalScrollBar(), VScroll_Wert,
                                            VScroll_Wert_alt);
    forms::DoEvents();
    VScroll_Wert_alt = VScroll_Wert;
}

} // namespace kunden
