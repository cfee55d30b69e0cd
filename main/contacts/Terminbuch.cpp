/*
 * Shows appointments as a coloured calendar grid and as a list, and edits one of them in the boxes
 * on the left. Every period button and combo ends in zeitraum_zeigen, which rebuilds raster_,
 * loads the list and lets zeile_zeigen copy the current row into the boxes. Editing is governed by
 * zustand_: zeile_zeigen leaves the boxes alone unless it is RUHE, so a reload cannot overwrite an
 * entry in progress, and after saving or cancelling the state must return to RUHE before the
 * reload. laedt_ silences the combo and list signals while the code itself changes them. The boxes
 * live in felder_ under fixed numbers, which the customer functions use too.
 */
#include "main/contacts/Terminbuch.h"

#include "main/articles/fensterbau.h"
#include "main/contacts/kontakte_umgebung.h"
#include "main/core/dateien.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/datepicker.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/events.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/geometry.h"
#include "platform/forms/recordsetsource.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using terminbuch::Ansicht;
using terminbuch::Farbe;

namespace terminbuch_fenster {

const QString abschnitt = QStringLiteral("Terminbuch");
const QString startsuche = QStringLiteral("Startsuche");

// The record boxes the list's current row fills, by their column.
const struct
{
    // The number is the key in felder_, the name the column of the list query. A column the query
    // does not deliver gives an empty box.
    int feld;
    const char *spalte;
} gebundene_felder[] = {{0, "Termintext"}, {1, "Notiz"}, {2, "POSITION1"},
                        {3, "Priorität"},  {4, "Zeit"},  {5, "Zeit_Ende"},
                        {6, "KU_ID"},      {7, "Name1"}, {52, "Mitarbeiter_ID"}};
// The customer panel on the tab "Kunde".
const int kundenfelder[] = {101, 106, 107, 108, 109, 110, 111, 112, 113, 114, 124};

// Covers the two kinds of box in felder_; a null pointer or another widget gives an empty text, so
// an unknown box number does no harm here.
QString text_von(const QWidget *w)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return e->text();
    if (const auto *p = qobject_cast<const QPlainTextEdit *>(w))
        return p->toPlainText();
    return {};
}

// Writes just when the text differs. That leaves the cursor alone and ends the mutual update of
// boxes 7 and 107. A null widget is ignored, so callers may pass felder_.value of a number that
// does not exist.
void text_setzen(QWidget *w, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        if (e->text() != text)
            e->setText(text);
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        if (p->toPlainText() != text)
            p->setPlainText(text);
    }
}

// Read-only rather than disabled, so the text can still be selected and copied while no
// appointment is being edited.
void gesperrt_setzen(QWidget *w, bool gesperrt)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setReadOnly(gesperrt);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
        p->setReadOnly(gesperrt);
}

// keine gives an invalid colour; raster_malen skips such cells before asking.
QColor farbwert(Farbe f)
{
    switch (f) {
    case Farbe::rot:
        return QColor(255, 0, 0);
    case Farbe::gruen:
        return QColor(0, 255, 0);
    case Farbe::blau:
        return QColor(0, 0, 255);
    case Farbe::keine:
        break;
    }
    return {};
}

} // namespace terminbuch_fenster

namespace tf = terminbuch_fenster;
namespace fb = artikel::fensterbau;

// Builds all widgets and connections but loads nothing; raster_ gets a provisional year view until
// Form_Load shows the first period. The boxes must be in felder_ before the connections further
// down, which look them up by number and cast them to QLineEdit.
Terminbuch::Terminbuch()
    : raster_(Ansicht::JAHR, uhr::heute().year(), 1, terminbuch::sonntag_der_woche(uhr::heute()))
{
    setObjectName(fenstername);
    setWindowTitle(QStringLiteral("Terminbuch"));
    resize(forms::twips(15240), forms::twips(9200));

    auto *menue = new QMenuBar(this);
    menue->setObjectName(QStringLiteral("Menueleiste"));
    QMenu *bearbeiten = menue->addMenu(QStringLiteral("Bearbeiten"));
    QAction *mnu_neuer_Termin = bearbeiten->addAction(QStringLiteral("neuer Termin"));
    mnu_neuer_Termin->setObjectName(QStringLiteral("mnu_neuer_Termin"));
    menue->setGeometry(forms::twipsRect(0, 0, 15240, 300));

    cmd_neu_DS = fb::knopf(this, "cmd_neu_DS", QStringLiteral("neu"), 120, 360, 900);
    cmd_bearbeite_DS =
        fb::knopf(this, "cmd_bearbeite_DS", QStringLiteral("ändern"), 1080, 360, 900);
    Picture_TerminEingabe = new QWidget(this);
    Picture_TerminEingabe->setObjectName(QStringLiteral("Picture_TerminEingabe"));
    Picture_TerminEingabe->setGeometry(forms::twipsRect(2040, 360, 2100, 375));
    cmd_SPEICHERN =
        fb::knopf(Picture_TerminEingabe, "cmd_SPEICHERN", QStringLiteral("Speichern"), 0, 0, 1000);
    cmd_bearbeiten_ABBRUCH = fb::knopf(Picture_TerminEingabe, "cmd_bearbeiten_ABBRUCH",
                                       QStringLiteral("Abbruch"), 1060, 0, 1000);
    const struct
    {
        QPushButton *k;
        const char *tip;
    } tips[] = {{cmd_neu_DS, "neu"},
                {cmd_bearbeite_DS, "ändern"},
                {cmd_SPEICHERN, "Speichern"},
                {cmd_bearbeiten_ABBRUCH, "Abbruch"}};
    for (const auto &t : tips)
        t.k->setToolTip(QString::fromUtf8(t.tip));

    cmd_heute = fb::knopf(this, "cmd_heute", QStringLiteral("Heute"), 4400, 360, 900);
    cmd_woche = fb::knopf(this, "cmd_woche", QStringLiteral("Woche"), 5360, 360, 900);
    cmd_monat = fb::knopf(this, "cmd_monat", QStringLiteral("Monat"), 6320, 360, 900);
    cmd_jahr = fb::knopf(this, "cmd_jahr", QStringLiteral("Jahr"), 7280, 360, 900);
    cmbYear = new QComboBox(this);
    cmbYear->setObjectName(QStringLiteral("cmbYear"));
    cmbYear->setEditable(true);
    cmbYear->setGeometry(forms::twipsRect(8300, 360, 1000, 375));
    cmbMonat = new QComboBox(this);
    cmbMonat->setObjectName(QStringLiteral("cmbMonat"));
    cmbMonat->setEditable(true);
    cmbMonat->setGeometry(forms::twipsRect(9360, 360, 800, 375));
    for (int m = 1; m <= 12; ++m)
        cmbMonat->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));

    // Record area on the left.
    fb::beschriftung(this, QStringLiteral("Beginn:"), 120, 900, 800);
    txt_DATUM_von = new forms::DatePicker(this);
    txt_DATUM_von->setObjectName(QStringLiteral("txt_DATUM_von"));
    txt_DATUM_von->setGeometry(forms::twipsRect(960, 900, 1500, 315));
    fb::beschriftung(this, QStringLiteral("Ende:"), 120, 1300, 800);
    txt_DATUM_bis = new forms::DatePicker(this);
    txt_DATUM_bis->setObjectName(QStringLiteral("txt_DATUM_bis"));
    txt_DATUM_bis->setGeometry(forms::twipsRect(960, 1300, 1500, 315));
    // Takes the member array by reference, so the created boxes land in txt_Zeit_von or
    // txt_Zeit_bis. The hour box sits at 2600 and the minute box at 3120. The event filter is what
    // reports the loss of focus to txt_Zeit_LostFocus.
    const auto zeitpaar = [this](QLineEdit *(&paar)[2], const char *name, int oben) {
        for (int i = 0; i < 2; ++i) {
            paar[i] = new QLineEdit(QStringLiteral("00"), this);
            paar[i]->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
            paar[i]->setMaxLength(2);
            paar[i]->setGeometry(forms::twipsRect(2600 + i * 520, oben, 400, 315));
            paar[i]->installEventFilter(this);
        }
        fb::beschriftung(this, QStringLiteral(":"), 3010, oben, 100);
        fb::beschriftung(this, QStringLiteral("Uhr"), 3600, oben, 400);
    };
    zeitpaar(txt_Zeit_von, "txt_Zeit_von", 900);
    zeitpaar(txt_Zeit_bis, "txt_Zeit_bis", 1300);

    // Creates a box on the window itself and enters it in felder_. QLineEdit enforces a maximum
    // length on its own; QPlainTextEdit has no such setting, hence the handler for the multi-line
    // case.
    const auto zeile = [this](int index, bool mehrzeilig, int links, int oben, int breite,
                              int hoehe, int laenge) {
        QWidget *w = nullptr;
        if (mehrzeilig) {
            auto *p = new QPlainTextEdit(this);
            connect(p, &QPlainTextEdit::textChanged, this, [this, p, laenge] {
                // The box takes no more than its column's typed length.
                if (p->toPlainText().size() > laenge) {
                    // setPlainText would raise textChanged again, so the signals are blocked while
                    // the text is cut.
                    const QSignalBlocker sperre(p);
                    p->setPlainText(p->toPlainText().left(laenge));
                }
            });
            w = p;
        } else {
            auto *e = new QLineEdit(this);
            e->setMaxLength(laenge);
            w = e;
        }
        w->setObjectName(QStringLiteral("txtFields(%1)").arg(index));
        w->setGeometry(forms::twipsRect(links, oben, breite, hoehe));
        felder_.insert(index, w);
    };
    fb::beschriftung(this, QStringLiteral("Termin Text"), 120, 1760, 1500);
    zeile(0, true, 120, 2040, 3900, 1100, 100);
    zeile(1, true, 120, 3240, 3900, 2000, 10000);
    fb::beschriftung(this, QStringLiteral("Name:"), 120, 5400, 800);
    zeile(7, false, 960, 5400, 3060, 315, 100);
    auto *Picture_prio = new QWidget(this);
    Picture_prio->setObjectName(QStringLiteral("Picture_prio"));
    Picture_prio->setGeometry(forms::twipsRect(120, 5820, 3900, 400));
    fb::beschriftung(Picture_prio, QStringLiteral("Position 1:"), 0, 40, 1000);
    fb::beschriftung(Picture_prio, QStringLiteral("Priorität:"), 1900, 40, 900);
    // Not made with zeile, because these two boxes belong on Picture_prio and not directly on the
    // window.
    for (int i : {2, 3}) {
        auto *e = new QLineEdit(QStringLiteral("1"), Picture_prio);
        e->setObjectName(QStringLiteral("txtFields(%1)").arg(i));
        e->setMaxLength(5);
        e->setGeometry(forms::twipsRect(i == 2 ? 1060 : 2860, 40, 600, 315));
        felder_.insert(i, e);
    }
    // Hidden boxes that carry the start time, end time and customer ID of the current row. Box 6
    // matters most: its changes set kunden_id_.
    for (int i : {4, 5, 6}) {
        zeile(i, false, 0, 0, 100, 100, 20);
        felder_.value(i)->hide();
    }
    fb::beschriftung(this, QStringLiteral("ID"), 120, 6400, 300);
    ID_Nummer = fb::beschriftung(this, QStringLiteral("0000"), 480, 6400, 1200);
    ID_Nummer->setObjectName(QStringLiteral("ID_Nummer"));

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(forms::twipsRect(4200, 840, 10900, 7900));
    auto *uebersicht = new QWidget, *kunde = new QWidget;
    SSTab1->addTab(uebersicht, QStringLiteral("Termin Übersicht"));
    SSTab1->addTab(kunde, QStringLiteral("Kunde"));

    flgTermin = new forms::FlexGrid(uebersicht);
    flgTermin->setObjectName(QStringLiteral("flgTermin"));
    flgTermin->setGeometry(forms::twipsRect(60, 60, 10700, 3700));
    // Mouse events of an item view arrive at its viewport, so the filter has to sit there and not
    // on the grid.
    flgTermin->view()->viewport()->installEventFilter(this);
    grdDataGrid_Termin_Liste = new forms::DataGrid(uebersicht);
    grdDataGrid_Termin_Liste->setObjectName(QStringLiteral("grdDataGrid_Termin_Liste"));
    grdDataGrid_Termin_Liste->setGeometry(forms::twipsRect(60, 3820, 10700, 3000));
    grdDataGrid_Termin_Liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDataGrid_Termin_Liste->setSelectionMode(QAbstractItemView::SingleSelection);
    cmd_loesche_DS =
        fb::knopf(uebersicht, "cmd_loesche_DS", QStringLiteral("löschen"), 60, 6900, 1000);
    cmd_loesche_DS->setToolTip(QStringLiteral("löschen"));
    cmd_export_grid_to_csv = fb::knopf(uebersicht, "cmd_export_grid_to_csv",
                                       QStringLiteral("csv Export"), 1160, 6900, 1200);

    const struct
    {
        // Boxes without a title continue the line of the one before and get no 1500 twips for a
        // caption. Box 110 starts at 120 + 1500 = 1620 and is 900 wide, so it ends at 2520,
        // exactly where 111 begins.
        int feld;
        const char *titel;
        int links, oben, breite;
    } panel[] = {{101, "Kunden Nr.", 120, 240, 1500}, {106, "Anrede", 120, 600, 3000},
                 {107, "Name", 120, 960, 3000},       {108, "Name 2", 120, 1320, 3000},
                 {124, "spez.Name", 120, 1680, 3000}, {109, "Strasse", 120, 2040, 3000},
                 {110, "PLZ, Ort", 120, 2400, 900},   {111, nullptr, 2520, 2400, 2100},
                 {112, "Land", 120, 2760, 3000},      {113, "E-Mail", 120, 3120, 3000},
                 {114, "Telefon 1", 120, 3480, 3000}, {52, "Kundenberater", 120, 3960, 1500}};
    for (const auto &p : panel) {
        if (p.titel)
            fb::beschriftung(kunde, QString::fromUtf8(p.titel), p.links, p.oben, 1350);
        auto *e = new QLineEdit(kunde);
        e->setObjectName(QStringLiteral("txtFields(%1)").arg(p.feld));
        e->setGeometry(forms::twipsRect(p.links + (p.titel ? 1500 : 0), p.oben, p.breite, 315));
        if (p.feld == 52)
            e->setMaxLength(30);
        felder_.insert(p.feld, e);
    }
    // Holds the path of the customer's picture and is not meant to be seen; the connection below
    // turns each new path into the image.
    zeile(102, false, 0, 0, 100, 100, 255);
    felder_.value(102)->hide();
    Bild1_Kunde = new QLabel(kunde);
    Bild1_Kunde->setObjectName(QStringLiteral("Bild1_Kunde"));
    Bild1_Kunde->setGeometry(forms::twipsRect(6500, 240, 3000, 3000));
    Bild1_Kunde->setScaledContents(true);
    cmd_suche_Kunde =
        fb::knopf(kunde, "cmd_suche_Kunde", QStringLiteral("Kunde..."), 120, 4500, 1400);
    cmd_suche_Kunde->setToolTip(QStringLiteral("bereits existierenden Kunden suchen..."));
    cmd_Kunde_bearbeiten =
        fb::knopf(kunde, "cmd_Kunde_bearbeiten", QStringLiteral("neu"), 1620, 4500, 1400);
    cmd_Kunde_bearbeiten->setToolTip(QStringLiteral("Neuer Kunde"));

    liste_ = new forms::RecordsetSource({}, this);
    grdDataGrid_Termin_Liste->setRecordSource(liste_);
    // Moving through the list fills the boxes. During a load laedt_ holds this back, and
    // zeitraum_zeigen calls zeile_zeigen itself at the end.
    connect(liste_, &forms::RecordSource::positionChanged, this, [this] { zeile_zeigen(); });

    forms::onClick(cmd_neu_DS, this, [this] { cmd_neu_DS_Click(); });
    // zustand_setzen disables the button but not the menu entry, so the entry asks the button
    // whether a new appointment is allowed now.
    connect(mnu_neuer_Termin, &QAction::triggered, this, [this] {
        if (cmd_neu_DS->isEnabled())
            cmd_neu_DS_Click();
    });
    forms::onClick(cmd_bearbeite_DS, this, [this] { cmd_bearbeite_DS_Click(); });
    forms::onClick(cmd_SPEICHERN, this, [this] { cmd_SPEICHERN_Click(); });
    forms::onClick(cmd_bearbeiten_ABBRUCH, this, [this] { cmd_bearbeiten_ABBRUCH_Click(); });
    forms::onClick(cmd_loesche_DS, this, [this] { cmd_loesche_DS_Click(); });
    forms::onClick(cmd_suche_Kunde, this, [this] { cmd_suche_Kunde_Click(); });
    forms::onClick(cmd_Kunde_bearbeiten, this, [this] { cmd_Kunde_bearbeiten_Click(); });
    forms::onClick(cmd_heute, this, [this] { cmd_heute_Click(); });
    forms::onClick(cmd_woche, this, [this] { cmd_woche_Click(); });
    forms::onClick(cmd_monat, this, [this] { cmd_monat_Click(); });
    forms::onClick(cmd_jahr, this, [this] { cmd_jahr_Click(); });
    forms::onClick(cmd_export_grid_to_csv, this, [this] { cmd_export_grid_to_csv_Click(); });
    // The signal comes for a chosen entry, for each typed character and for texts set by code; the
    // last kind is kept out by laedt_.
    connect(cmbYear, &QComboBox::currentTextChanged, this, [this] {
        if (!laedt_)
            cmbYear_Click();
    });
    connect(cmbMonat, &QComboBox::currentTextChanged, this, [this] {
        if (!laedt_)
            cmbMonat_Click();
    });
    // The customer data is fetched when the tab "Kunde" is opened, not with every row of the list.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == 1)
            kunde_reiter_zeigen();
    });
    // The name follows the customer's name and back; equal texts raise no change.
    const auto folgen = [this](int von, int nach) {
        // Both boxes must be QLineEdits for this cast. A name typed in 107 goes to 7, whose signal
        // tries to set 107 to the text it already has; text_setzen sees no difference and the
        // round ends.
        connect(static_cast<QLineEdit *>(felder_.value(von)), &QLineEdit::textChanged, this,
                [this, nach](const QString &t) { tf::text_setzen(felder_.value(nach), t); });
    };
    folgen(107, 7);
    folgen(7, 107);
    connect(static_cast<QLineEdit *>(felder_.value(102)), &QLineEdit::textChanged, this,
            [this](const QString &pfad) {
                QPixmap bild;
                // An empty path or a file that cannot be loaded clears the picture, so that of the
                // previous customer does not remain.
                if (pfad.isEmpty() || !bild.load(pfad))
                    Bild1_Kunde->clear();
                else
                    Bild1_Kunde->setPixmap(bild);
            });
    // Every change of box 6 carries over to kunden_id_, which is what gets saved; a text that is
    // no whole number counts as no customer.
    connect(static_cast<QLineEdit *>(felder_.value(6)), &QLineEdit::textChanged, this,
            [this](const QString &t) { kunden_id_ = terminbuch::ganze_zahl(t).value_or(0); });
}

// Sets today's values, shows the current year and then lets a remembered view replace it. The
// state must be RUHE before the first load, otherwise zeile_zeigen would leave the boxes empty.
void Terminbuch::Form_Load()
{
    if (const auto &knopf = kontakte::umgebung().taskmanager)
        knopf(fenstername);
    if (container())
        container()->move(0, 0);
    SSTab1->setCurrentIndex(0);
    const QDate heute = uhr::heute();
    txt_DATUM_von->setValue(heute);
    txt_DATUM_bis->setValue(heute.addDays(1));
    anzeige_monat_ = heute.month();
    // Filling an editable combo already changes its text with the first entry, which would load a
    // period for a half-filled list. Ten years around the current one are offered: 2024 gives 2019
    // to 2029.
    laedt_ = true;
    for (int j = heute.year() - 5; j <= heute.year() + 5; ++j)
        cmbYear->addItem(QString::number(j));
    cmbYear->setCurrentText(QString::number(heute.year()));
    cmbMonat->setCurrentText(QStringLiteral("01"));
    laedt_ = false;
    zustand_setzen(Zustand::RUHE);
    cmbYear_Click();
    gemerkte_ansicht_zeigen();
}

void Terminbuch::Form_Unload(bool &)
{
    // An appointment being edited is dropped without a question.
    zustand_ = Zustand::RUHE;
    if (const auto &weg = kontakte::umgebung().task_kill)
        weg(fenstername);
}

QString Terminbuch::feld(int index) const
{
    return tf::text_von(felder_.value(index));
}

// Lets other code fill a box by number. It goes through text_setzen, so the linked boxes, the
// picture and kunden_id_ follow as if the user had typed; an unknown number is ignored.
void Terminbuch::txtFields(int index, const QString &text)
{
    tf::text_setzen(felder_.value(index), text);
}

// Sets the customer that will be saved without touching box 6. An ID that is no whole number
// becomes 0.
void Terminbuch::KUNDEN_ID(const QVariant &id)
{
    kunden_id_ = terminbuch::ganze_zahl(id.toString()).value_or(0);
}

// The one place that switches between viewing, a new entry and a change. While editing, the list,
// deletion and the view buttons are locked, so the appointment shown cannot be swapped for
// another; the customer search is open just then.
void Terminbuch::zustand_setzen(Zustand z)
{
    zustand_ = z;
    const bool ruhe = z == Zustand::RUHE;
    cmd_neu_DS->setEnabled(ruhe);
    cmd_loesche_DS->setEnabled(ruhe);
    // Stays enabled during a change, where a further click is turned away by the handler itself.
    cmd_bearbeite_DS->setEnabled(z != Zustand::NEU);
    Picture_TerminEingabe->setEnabled(!ruhe);
    cmd_SPEICHERN->setEnabled(!ruhe);
    cmd_bearbeiten_ABBRUCH->setEnabled(!ruhe);
    for (QPushButton *k : {cmd_heute, cmd_woche, cmd_monat, cmd_jahr})
        k->setEnabled(ruhe);
    grdDataGrid_Termin_Liste->setEnabled(ruhe);
    cmd_suche_Kunde->setEnabled(!ruhe);
    // In RUHE the boxes are read-only, since typed text would be lost with the next row.
    for (QWidget *w : std::as_const(felder_))
        tf::gesperrt_setzen(w, ruhe);
}

// --- Periods and the calendar grid ---------------------------------------------------------

void Terminbuch::zeitraum_zeigen(Ansicht ansicht, int jahr, int monat,
                                 const terminbuch::Zeitraum &z)
{
    // Period and year are remembered for neu_laden and the csv export. The list covers the period
    // z, while the grid follows ansicht, jahr and monat, so the two may differ: the view "heute"
    // lists one day inside a grid of the whole year.
    zeitraum_ = z;
    anzeige_jahr_ = jahr;
    raster_ = terminbuch::Raster(ansicht, jahr, monat, terminbuch::sonntag_der_woche(uhr::heute()));
    // If the spans cannot be read, the grid is still drawn, just without green cells.
    if (const auto spannen = terminbuch::spannen_lesen(z))
        for (const terminbuch::Spanne &s : *spannen)
            raster_.einfaerben(s.von, s.bis, s.h1, s.h2, Farbe::gruen);
    raster_malen();

    const terminbuch::Abfrage a = terminbuch::listen_abfrage(z);
    // A failing load leaves an empty list.
    const ado::Recordset rs =
        kontakte::liste_oeffnen(a.sql, a.werte, fenstername).value_or(ado::Recordset());
    // setRecordset may move the position; without the lock the boxes would be filled from a list
    // that is still being exchanged.
    laedt_ = true;
    liste_->setRecordset(rs);
    laedt_ = false;
    // The loop ends at the shorter of the two, columns or widths. A negative width leaves that
    // column as it is.
    for (int i = 0; i < liste_->fieldCount() && i < int(std::size(terminbuch::listenbreiten)); ++i)
        if (terminbuch::listenbreiten[i] >= 0)
            grdDataGrid_Termin_Liste->setColWidth(i, terminbuch::listenbreiten[i]);
    if (liste_->rowCount() > 0)
        liste_->setPosition(0);
    // Called explicitly because setting the position reports no change when it was there already,
    // and because an empty list must clear the boxes.
    zeile_zeigen();
}

// Transfers raster_ completely to the visible grid. Redraw is off meanwhile, so the many cell
// changes appear at once; it has to be switched on again at the end.
void Terminbuch::raster_malen()
{
    flgTermin->setRedraw(false);
    flgTermin->Clear();
    flgTermin->setRows(raster_.zeilen());
    flgTermin->setCols(raster_.spalten());
    flgTermin->setFixedRows(1);
    flgTermin->setFixedCols(1);
    for (int c = 0; c < raster_.spalten(); ++c) {
        flgTermin->setColWidth(c, raster_.spaltenbreite(c));
        flgTermin->setTextMatrix(0, c, raster_.kopf(0, c));
    }
    for (int r = 1; r < raster_.zeilen(); ++r) {
        flgTermin->setTextMatrix(r, 0, raster_.kopf(r, 0));
        for (int c = 1; c < raster_.spalten(); ++c)
            if (raster_.farbe(r, c) != Farbe::keine) {
                // The background colour applies to the current cell, so row and column are set
                // first.
                flgTermin->setRow(r);
                flgTermin->setCol(c);
                flgTermin->setCellBackColor(tf::farbwert(raster_.farbe(r, c)));
            }
    }
    // The colouring moved the current cell about; it goes back to the first cell after the
    // headings.
    flgTermin->setRow(1);
    flgTermin->setCol(1);
    flgTermin->setRedraw(true);
}

// The word is what gemerkte_ansicht_zeigen looks for, at the next start and after each save.
void Terminbuch::ansicht_merken(const QString &wort)
{
    Public::config_ini_schreiben(tf::abschnitt, tf::startsuche, wort);
}

void Terminbuch::cmd_heute_Click()
{
    const QDate heute = uhr::heute();
    zeitraum_zeigen(Ansicht::JAHR, heute.year(), anzeige_monat_, {heute, heute});
    ansicht_merken(QStringLiteral("heute"));
}

// The list covers the week that contains today. The month kept from earlier is passed along
// unchanged, as the week view takes its days from the current week's Sunday.
void Terminbuch::cmd_woche_Click()
{
    const QDate heute = uhr::heute();
    zeitraum_zeigen(Ansicht::WOCHE, heute.year(), anzeige_monat_, terminbuch::woche_von(heute));
    ansicht_merken(QStringLiteral("woche"));
}

void Terminbuch::cmd_monat_Click()
{
    const QDate heute = uhr::heute();
    anzeige_monat_ = heute.month();
    // Without the lock each combo would start a load of its own: first the whole year, then the
    // month, and then the month once more below.
    laedt_ = true;
    cmbYear->setCurrentText(QString::number(heute.year()));
    cmbMonat->setCurrentText(QString::number(heute.month()));
    laedt_ = false;
    zeitraum_zeigen(Ansicht::MONAT, heute.year(), heute.month(),
                    terminbuch::monat_von(heute.year(), heute.month()));
    ansicht_merken(QStringLiteral("monat"));
}

void Terminbuch::cmd_jahr_Click()
{
    const int jahr = uhr::heute().year();
    // The year is loaded below; the lock prevents the same load from the combo's signal.
    laedt_ = true;
    cmbYear->setCurrentText(QString::number(jahr));
    laedt_ = false;
    zeitraum_zeigen(Ansicht::JAHR, jahr, anzeige_monat_, terminbuch::jahr_von(jahr));
    ansicht_merken(QStringLiteral("jahr"));
}

void Terminbuch::cmbYear_Click()
{
    // A typed text that is no year of the calendar does nothing.
    const std::optional<int> jahr = terminbuch::ganze_zahl(cmbYear->currentText());
    // Typing 2024 passes through 2, 20 and 202, which are all below 1753, so the period is loaded
    // once, with the fourth digit.
    if (!jahr || *jahr < 1753 || *jahr > 9999)
        return;
    zeitraum_zeigen(Ansicht::JAHR, *jahr, anzeige_monat_, terminbuch::jahr_von(*jahr));
}

void Terminbuch::cmbMonat_Click()
{
    const std::optional<int> jahr = terminbuch::ganze_zahl(cmbYear->currentText());
    const std::optional<int> monat = terminbuch::ganze_zahl(cmbMonat->currentText());
    // Both combos must hold usable numbers, because a month is shown together with its year.
    // Typing 12 shows January first and December after the second digit.
    if (!jahr || *jahr < 1753 || *jahr > 9999 || !monat || *monat < 1 || *monat > 12)
        return;
    // Kept for the year, week and day views, which pass the month on without choosing one.
    anzeige_monat_ = *monat;
    zeitraum_zeigen(Ansicht::MONAT, *jahr, *monat, terminbuch::monat_von(*jahr, *monat));
}

void Terminbuch::neu_laden()
{
    // Without a remembered view the shown period is loaded again, so the list is current.
    if (!gemerkte_ansicht_zeigen())
        zeitraum_zeigen(raster_.ansicht(), anzeige_jahr_, anzeige_monat_, zeitraum_);
}

// Calls the handler of the stored view, which loads it for today's date, and tells whether there
// was one. The words must match those the handlers pass to ansicht_merken.
bool Terminbuch::gemerkte_ansicht_zeigen()
{
    bool gezeigt = false;
    const struct
    {
        const char *wort;
        void (Terminbuch::*handler)();
    } ansichten[] = {{"heute", &Terminbuch::cmd_heute_Click},
                     {"monat", &Terminbuch::cmd_monat_Click},
                     {"woche", &Terminbuch::cmd_woche_Click},
                     {"jahr", &Terminbuch::cmd_jahr_Click}};
    // The setting is read anew for each word, and a matching handler writes its own word back. A
    // stored "heute woche" thus runs cmd_heute_Click, becomes "heute" and no longer matches
    // "woche".
    for (const auto &a : ansichten)
        if (Public::config_ini_lesen(tf::abschnitt, tf::startsuche)
                .contains(QLatin1String(a.wort))) {
            (this->*a.handler)();
            gezeigt = true;
        }
    return gezeigt;
}

// Pressing a button on a cell sets the start of the appointment; releasing it sets the end.
// Pressing on Monday in the row for 9 and releasing on Wednesday in the row for 14 gives Monday
// 9:00 to Wednesday 14:00.
void Terminbuch::flgTermin_MouseDown(int zeile, int spalte)
{
    // Header cells and days a month lacks give no date.
    const std::optional<QDate> tag = raster_.tag(zeile, spalte);
    if (!tag)
        return;
    txt_DATUM_von->setValue(*tag);
    // In the year view a cell stands for a whole day, so the typed times are kept.
    if (raster_.ansicht() != Ansicht::JAHR) {
        txt_Zeit_von[0]->setText(QString::number(terminbuch::Raster::stunde(zeile)));
        txt_Zeit_von[1]->setText(QStringLiteral("00"));
    }
}

void Terminbuch::flgTermin_MouseUp(Qt::MouseButton taste, int zeile, int spalte)
{
    const std::optional<QDate> ende = raster_.tag(zeile, spalte);
    if (!ende)
        return;
    if (raster_.ansicht() != Ansicht::JAHR) {
        txt_Zeit_bis[0]->setText(QString::number(terminbuch::Raster::stunde(zeile)));
        txt_Zeit_bis[1]->setText(QStringLiteral("00"));
    }
    // An end before the start is refused with a message, and neither the end date nor the blue
    // mark changes. The same day gives 0 and is accepted.
    if (txt_DATUM_von->date().daysTo(*ende) < 0) {
        forms::MsgBox(terminbuch::enddatum_text, forms::vbExclamation | forms::vbOKOnly, QString());
        return;
    }
    txt_DATUM_bis->setValue(*ende);
    // The blue mark is added to the green ones in raster_, so it lasts until the next period
    // builds a new raster.
    raster_.einfaerben(txt_DATUM_von->date(), *ende,
                       terminbuch::ganze_zahl(txt_Zeit_von[0]->text()).value_or(0),
                       terminbuch::ganze_zahl(txt_Zeit_bis[0]->text()).value_or(0), Farbe::blau);
    raster_malen();
    // Showing the remembered view again builds a fresh raster_, which removes the blue mark; the
    // chosen dates remain in the boxes.
    if (taste == Qt::RightButton && cmd_neu_DS->isEnabled())
        gemerkte_ansicht_zeigen();
}

bool Terminbuch::eventFilter(QObject *beobachtet, QEvent *ereignis)
{
    // The press and the release are translated into cells and passed to the two handlers.
    // Positions outside the cells give an invalid index and are ignored.
    if (beobachtet == flgTermin->view()->viewport()
        && (ereignis->type() == QEvent::MouseButtonPress
            || ereignis->type() == QEvent::MouseButtonRelease)) {
        auto *maus = static_cast<QMouseEvent *>(ereignis);
        const QModelIndex zelle = flgTermin->view()->indexAt(maus->position().toPoint());
        if (zelle.isValid()) {
            if (ereignis->type() == QEvent::MouseButtonPress)
                flgTermin_MouseDown(zelle.row(), zelle.column());
            else
                flgTermin_MouseUp(maus->button(), zelle.row(), zelle.column());
        }
    }
    // Leaving either box of a pair tidies both. The comparison is by pointer, so other watched
    // objects pass through.
    if (ereignis->type() == QEvent::FocusOut) {
        if (beobachtet == txt_Zeit_von[0] || beobachtet == txt_Zeit_von[1])
            txt_Zeit_LostFocus(txt_Zeit_von);
        else if (beobachtet == txt_Zeit_bis[0] || beobachtet == txt_Zeit_bis[1])
            txt_Zeit_LostFocus(txt_Zeit_bis);
    }
    // The event goes on to the base class, so the grid and the boxes still react as usual.
    return forms::Form::eventFilter(beobachtet, ereignis);
}

// Works on one pair at a time: "09" becomes "9", while "ab" stays as typed.
void Terminbuch::txt_Zeit_LostFocus(QLineEdit *const (&paar)[2])
{
    // Numbers lose their leading zero; anything else stays for the save to refuse.
    for (QLineEdit *e : paar)
        if (const std::optional<int> n = terminbuch::ganze_zahl(e->text()))
            e->setText(QString::number(*n));
}

namespace terminbuch_fenster {

// Gives 0 when the program has not supplied the hook for the current operator.
qint64 bediener_nummer()
{
    const kontakte::Umgebung &u = kontakte::umgebung();
    return u.bediener_id ? u.bediener_id() : 0;
}

} // namespace terminbuch_fenster

// --- The record ------------------------------------------------------------------------------

void Terminbuch::zeile_zeigen()
{
    // Fills all bound boxes from the current row. While an entry is being edited, or the list is
    // being exchanged, nothing may be overwritten.
    if (zustand_ != Zustand::RUHE || laedt_)
        return;
    const int zeile = liste_->position();
    const bool da = zeile >= 0 && zeile < liste_->rowCount();
    // Gives an empty value when there is no current row or no such column, so an empty list clears
    // the text boxes by the same path as a row with empty fields.
    const auto wert = [&](const char *spalte) -> QVariant {
        const int f = liste_->fieldIndex(QString::fromUtf8(spalte));
        return da && f >= 0 ? liste_->value(zeile, f) : QVariant();
    };
    for (const auto &g : tf::gebundene_felder) {
        const QVariant w = wert(g.spalte);
        QString text = w.isNull() ? QString() : w.toString();
        // Times are brought to one form before they are split: a start at half past nine becomes
        // "09:30:00", whose characters 0 to 1 and 3 to 4 give "09" and "30".
        if (g.feld == 4 || g.feld == 5) {
            const std::optional<QTime> t = terminbuch::zeit_aus(w);
            text = t ? t.value().toString(QStringLiteral("hh:mm:ss")) : QString();
            QLineEdit *const(&paar)[2] = g.feld == 4 ? txt_Zeit_von : txt_Zeit_bis;
            if (t) {
                paar[0]->setText(text.mid(0, 2));
                paar[1]->setText(text.mid(3, 2));
            }
        }
        tf::text_setzen(felder_.value(g.feld), text);
    }
    // The pickers show the row's days too, so a change saves them as stored.
    for (const auto &[spalte, tag] :
         {std::pair {"Datum", txt_DATUM_von}, std::pair {"Datum_Ende", txt_DATUM_bis}})
        if (const QDate d = wert(spalte).toDate(); d.isValid())
            tag->setValue(d);
    // Repeated although box 6 sets it by signal: if the new row has the same customer, the text
    // does not change and no signal comes, while kunden_id_ may have been set differently through
    // KUNDEN_ID.
    kunden_id_ = terminbuch::ganze_zahl(feld(6)).value_or(0);
    const QVariant id = wert("ID");
    // The label is more than display: gezeigte_id reads it to decide which appointment is changed
    // or deleted.
    ID_Nummer->setText(id.isNull() ? QStringLiteral("0000") : id.toString());
}

// The placeholder "0000" reads as 0, as does a text that is no number; callers take 0 as no stored
// appointment.
qint64 Terminbuch::gezeigte_id() const
{
    bool ok = false;
    const qint64 id = ID_Nummer->text().toLongLong(&ok);
    return ok ? id : 0;
}

// Collects the boxes as typed, with times, position and priority still as text, so checking them
// is left to terminbuch::speichern. The customer comes from kunden_id_, not from box 6.
terminbuch::Eingabe Terminbuch::eingabe() const
{
    terminbuch::Eingabe e;
    e.datum = txt_DATUM_von->date();
    e.datum_ende = txt_DATUM_bis->date();
    e.stunde_von = txt_Zeit_von[0]->text();
    e.minute_von = txt_Zeit_von[1]->text();
    e.stunde_bis = txt_Zeit_bis[0]->text();
    e.minute_bis = txt_Zeit_bis[1]->text();
    e.termintext = feld(0);
    e.notiz = feld(1);
    e.position = feld(2);
    e.prioritaet = feld(3);
    e.name = feld(7);
    e.ku_id = kunden_id_;
    return e;
}

// The state changes first, so that no list signal can fill the boxes again after they are emptied.
// The ID label keeps its old number, which does not matter here because saving a new entry passes
// no ID.
void Terminbuch::cmd_neu_DS_Click()
{
    zustand_setzen(Zustand::NEU);
    // A new appointment starts empty: nothing of the one shown before, its name and customer
    // neither.
    for (QWidget *w : std::as_const(felder_))
        tf::text_setzen(w, QString());
    const qint64 bediener = tf::bediener_nummer();
    tf::text_setzen(felder_.value(52), QString::number(bediener));
    kunden_id_ = 0;
    // Position and priority start at 1; the dates and times stay as they are, so a span marked in
    // the grid beforehand serves the new appointment.
    tf::text_setzen(felder_.value(3), QStringLiteral("1"));
    tf::text_setzen(felder_.value(2), QStringLiteral("1"));
}

void Terminbuch::cmd_bearbeite_DS_Click()
{
    // Nothing to change while no stored appointment is shown.
    if (zustand_ != Zustand::RUHE || gezeigte_id() <= 0)
        return;
    zustand_setzen(Zustand::BEARBEITEN);
}

// Saves the entry and returns to viewing. If terminbuch::speichern answers with a message, the
// state and the boxes stay as they are, so the user can correct the input and save again.
void Terminbuch::cmd_SPEICHERN_Click()
{
    if (zustand_ == Zustand::RUHE)
        return;
    const qint64 bediener = tf::bediener_nummer();
    // An ID goes along just for a change; a new entry passes none, even if the label still shows
    // the number of the previous appointment.
    const std::optional<qint64> id =
        zustand_ == Zustand::BEARBEITEN ? std::optional<qint64>(gezeigte_id()) : std::nullopt;
    const std::optional<QString> meldung =
        terminbuch::speichern(eingabe(), id, Hauptfenster::AKT_MANDANT_ID, bediener);
    if (meldung) {
        forms::MsgBox(*meldung, forms::vbExclamation, QString());
        return;
    }
    for (QWidget *w : std::as_const(felder_))
        tf::text_setzen(w, QString());
    zustand_setzen(Zustand::RUHE);
    // zeile_zeigen sets the time boxes just for a row that has a time, so the saved times must be
    // cleared here or they could remain beside another row.
    for (QLineEdit *e : {txt_Zeit_von[0], txt_Zeit_von[1], txt_Zeit_bis[0], txt_Zeit_bis[1]})
        e->setText(QStringLiteral("00"));
    neu_laden();
}

void Terminbuch::cmd_bearbeiten_ABBRUCH_Click()
{
    // Must come first: zeile_zeigen does nothing while an entry is being edited, and the discarded
    // text would stay in the boxes.
    zustand_setzen(Zustand::RUHE);
    zeile_zeigen();
    neu_laden();
}

void Terminbuch::cmd_loesche_DS_Click()
{
    if (zustand_ != Zustand::RUHE)
        return;
    if (forms::MsgBox(
            QStringLiteral("Soll der aktuelle Datensatz wirklich unwiederruflich gelöscht "
                           "werden?"),
            forms::vbYesNo, QStringLiteral("Löschen bestätigen"))
        != forms::vbYes)
        return;
    // After a failure the list is not reloaded and the appointment stays shown; after a success
    // the reload moves on to the first row of the list.
    if (!terminbuch::loeschen(gezeigte_id())) {
        forms::MsgBox(terminbuch::loeschfehler_text, forms::vbExclamation, QString());
        return;
    }
    neu_laden();
}

// --- The customer ----------------------------------------------------------------------------

void Terminbuch::kunde_reiter_zeigen()
{
    // Empties the panel before it asks for the customer, so nothing of the previous one is left if
    // no data comes. Box 6 is not part of the panel and still names the customer afterwards.
    for (int i : tf::kundenfelder)
        tf::text_setzen(felder_.value(i), QString());
    const qint64 id = terminbuch::ganze_zahl(feld(6)).value_or(0);
    if (id > 0 && kundensuche::umgebung().terminbuch) {
        kundensuche::uebernehmen(fenstername, id);
        // This caption also serves as a flag: cmd_Kunde_bearbeiten_Click compares it to tell a
        // stored customer from a new one, so the text must be the same in both places.
        cmd_Kunde_bearbeiten->setText(QStringLiteral("bearbeiten"));
    } else {
        cmd_Kunde_bearbeiten->setText(QStringLiteral("neu"));
    }
}

void Terminbuch::cmd_suche_Kunde_Click()
{
    if (zustand_ == Zustand::RUHE)
        return;
    // The range has gaps, such as 103 to 105, where felder_ yields a null pointer that text_setzen
    // ignores. Clearing 102 removes the picture, and clearing 107 empties the name in box 7 as
    // well.
    for (int i = 101; i <= 125; ++i)
        tf::text_setzen(felder_.value(i), QString());
    if (kontakte::umgebung().kundensuche_zeigen)
        kontakte::umgebung().kundensuche_zeigen(fenstername, {}, {});
}

void Terminbuch::cmd_Kunde_bearbeiten_Click()
{
    const kontakte::Umgebung &u = kontakte::umgebung();
    if (!u.kunde_bearbeiten
        || (u.recht_pruefen && !u.recht_pruefen(QStringLiteral("PW_Kundenverwaltung"))))
        return;
    // For a stored customer kunden_id_ is passed on, for a new one 0, in both cases with the
    // panel's current texts.
    const bool gespeichert = cmd_Kunde_bearbeiten->text() == QLatin1String("bearbeiten");
    // The panel's boxes by the customer window's boxes.
    QMap<int, QString> werte;
    // The panel's number comes first, the customer window's second: the name in 107 goes to box 2,
    // the telephone in 114 to box 5. Customer number and form of address are not handed over.
    const int paare[][2] = {{107, 2}, {108, 48}, {124, 49}, {109, 3}, {110, 46},
                            {111, 4}, {112, 42}, {113, 9},  {114, 5}};
    for (const auto &p : paare)
        werte.insert(p[1], feld(p[0]));
    kontakte::umgebung().kunde_bearbeiten(gespeichert ? kunden_id_ : 0, werte);
}

void Terminbuch::cmd_export_grid_to_csv_Click()
{
    // The callback gets its own copy of the period shown, so it does not depend on zeitraum_ or on
    // this window. The rows come from the period and not from the visible list.
    const terminbuch::Zeitraum z = zeitraum_;
    Public::csv_zeilen_exportieren([z] { return terminbuch::csv_zeilen(z); },
                                   QStringLiteral("Termine"), QStringLiteral("Termine"), false);
}
