// The article window: loading, the list, the shown article and the record commands.

#include "main/articles/Artikelverwaltung.h"

#include "main/articles/artikelzeile.h"
#include "main/articles/fensterbau.h"
#include "main/articles/lagerbestand.h"
#include "main/articles/lagerwerte.h"
#include "main/articles/listenansichten.h"
#include "main/articles/listenrest.h"
#include "main/core/auswahllisten.h"
#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/formhilfen.h"
#include "main/core/hintergrundabfrage.h"
#include "main/core/hinweis_fenster.h"
#include "main/core/mwst_saetze.h"
#include "main/core/schnellhilfe.h"
#include "main/core/unterklassen.h"
#include "main/core/verbindung.h"
#include "platform/ado/engine.h"
#include "platform/forms/recordsetsource.h"
#include "platform/text/vb.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QProgressBar>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QStyle>
#include <QWindow>
#include <cmath>
#include <exception>
#include <tuple>
#include <utility>

namespace artikel {

namespace {

// The text DATENSATZ_STATUS gets while the window loads and again when it unloads. In between
// maske_zeigen replaces it with the text of the mask's own status.
const QString ruhe = QStringLiteral("RUHE");

// One shared set of hooks for the whole module, built on the first call. The setter and the getter
// below both go through it. A hook may be unset, so the code tests each one before calling it.
ArtikelverwaltungUmgebung &umgebung()
{
    static ArtikelverwaltungUmgebung u;
    return u;
}

// A normalised configured VAT rate: "7,5" -> "7.5", "19" -> "19".
QString satz_normalisieren(const QString &satz)
{
    // The first replacement is needed because Val stops at a comma: "7,50" would be read as 7. The
    // second turns a comma in CStr's result back into a dot. Traced: " 7,50 " becomes "7.50", then
    // 7.5, then "7.5".
    QString t = satz.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    QString n = text::CStr(text::Val(t));
    n.replace(QLatin1Char(','), QLatin1Char('.'));
    return n;
}

} // namespace

// Replaces the whole set, it does not merge: a hook left empty in u is gone afterwards, and the
// window then goes by its built-in behaviour for it.
void artikelverwaltung_umgebung_setzen(ArtikelverwaltungUmgebung u)
{
    umgebung() = std::move(u);
}

const ArtikelverwaltungUmgebung &artikelverwaltung_umgebung()
{
    return umgebung();
}

// Picks the two entries of the VAT list from the configured preset. The preset is read as a
// number, so an empty text counts as 0 and gives 19 and 7. Preset 3 takes the two configured
// rates, and a number outside 0 to 3 gives an empty list, for which Form_Load selects nothing. The
// order matters: cmd_neu_DS_Click takes the first entry as the rate of a new article.
QStringList mwst_eintraege(const QString &vorgabe, const QString &satz1, const QString &satz2)
{
    const double v = text::Val(vorgabe);
    if (v == 0)
        return {QStringLiteral("19"), QStringLiteral(" 7")};
    if (v == 1)
        return {QStringLiteral("20"), QStringLiteral("10")};
    if (v == 2)
        return {QStringLiteral("16"), QStringLiteral(" 7")};
    if (v == 3)
        return {satz_normalisieren(satz1), satz_normalisieren(satz2)};
    return {};
}

// The second flag counts only when the first is set: without stock keeping for warehouse sales the
// answer is the same for one store or several.
QString sn_bestandshinweis(bool bestandspflege_lagerverkauf, bool mehrere_lager)
{
    if (!bestandspflege_lagerverkauf)
        return QStringLiteral(
            "Artikelbestände werden beim hinzufügen von Seriennummern beim aktuellen Artikel "
            "nicht verändert, da Bestandspflege Lagerverkauf in der Konfiguration NICHT "
            "aktiviert ist.");
    if (mehrere_lager)
        return QStringLiteral(
            "Bestandspflege Lagerverkauf ist aktiv. Bestand wird beim hinzufügen von neuen "
            "Seriennummern im Hauptlager und ebenfalls im derzeit markierten Unterlager beim "
            "aktuellen Artikel angepasst da dieser Artikel im mehreren Lagern bestandsgepflegt "
            "wird.");
    return QStringLiteral("Bestandspflege Lagerverkauf ist aktiv. Bestand wird beim hinzufügen "
                          "von neuen Seriennummern im Hauptlager angepasst.");
}

// Raising comes after Show so that a window already open behind others comes to the front too.
Artikelverwaltung *artikelverwaltung_oeffnen()
{
    auto *fenster = forms::instance<Artikelverwaltung>();
    fenster->Show();
    fenster->container()->raise();
    return fenster;
}

} // namespace artikel

Artikelverwaltung::~Artikelverwaltung() = default;

// Creates the list's and the article's record sources and the two background queries, then
// connects the controls. It has to run before the first artikelliste_laden, which uses these
// objects without testing them.
void Artikelverwaltung::verdrahten()
{
    listenquelle_ = new forms::RecordsetSource({}, this);
    datensatzquelle_ = new forms::RecordsetSource({}, this);
    lagerwerte_ = new Public::Hintergrundabfrage(this);
    listenrest_ = new Public::Hintergrundabfrage(this);
    grdDataGrid->setRecordSource(listenquelle_);
    // With this mode the grid's own scroll bar counts rows, not pixels. VScroll_grid_Change passes
    // that bar on together with the values of the outer bar, so the two have to count in the same
    // unit.
    grdDataGrid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    forms::onClick(cmd_neu_DS, this, [this] { cmd_neu_DS_Click(); });
    forms::onClick(cmd_bearbeite_DS, this, [this] { cmd_bearbeite_DS_Click(); });
    forms::onClick(cmd_bearbeiten_ABBRUCH, this, [this] { cmd_bearbeiten_ABBRUCH_Click(); });
    forms::onClick(cmd_SPEICHERN, this, [this] { cmd_SPEICHERN_Click(); });
    forms::onClick(cmd_SPEICHERN_exit, this, [this] { cmd_SPEICHERN_exit_Click(); });
    forms::onClick(cmd_loesche_DS, this, [this] { cmd_loesche_DS_Click(); });
    forms::onClick(cmd_Kopie_DS, this, [this] { cmd_Kopie_DS_Click(); });
    forms::onClick(Command_weiter, this, [this] { Command_weiter_Click(); });
    forms::onClick(Command_zurueck, this, [this] { Command_zurueck_Click(); });
    forms::onClick(show_help, this, [this] { show_help_Click(); });
    forms::onClick(cmd_ansicht_refresh, this, [this] { artikelliste_laden(); });
    // Works out the stock values again. The column layout is not touched, whatever the button's
    // name suggests.
    forms::onClick(cmd_layout_neu_laden, this, [this] { lagerwert_statistik(); });

    // The search bar.
    forms::onChange(txt_Suchstring, this, [this] {
        // This handler and the Return handler below test the same setting the opposite way round,
        // so a typed text is searched either at each change or at Return, and one input does not
        // load the list twice.
        if (sucht_beim_tippen())
            artikelliste_laden();
    });
    forms::on(txt_Suchstring, &QLineEdit::returnPressed, this, [this] {
        if (!sucht_beim_tippen())
            artikelliste_laden();
    });
    for (forms::ComboBox *c :
         {Combo_suche_nach_Datum, Combo_Kategorie2, Combo_Kategorie2B, Combo_Kategorie2C,
          Combo_HauptLager_Auswahl2, Combo_LAGERORT_im_Lagerl_Auswahl2, Combo_Lieferant})
        forms::onClick(c, this, [this] { artikelliste_laden(); });
    // A search column searches in the first view.
    forms::onClick(Combo_suche_in_Spalte, this, [this] {
        // Changing the view fires currentChanged, whose handler loads the list itself, so a load
        // here as well would be the second one. When the first view already shows, the column
        // matters only if there is a text to search for.
        if (SSTab1_Ansicht->currentIndex() != 0)
            SSTab1_Ansicht->setCurrentIndex(0);
        else if (!txt_Suchstring->text().isEmpty())
            artikelliste_laden();
        txt_Suchstring->setFocus();
    });
    forms::onChange(Lieferant, this, [this] { artikelliste_laden(); });
    for (QCheckBox *c : {Check_Lagerartikel, Check_POS, Check_BestandgroesserNull})
        forms::onClick(c, this, [this] { artikelliste_laden(); });
    for (forms::DatePicker *d : {txt_DATUM_von, txt_DATUM_bis})
        forms::on(d, &forms::DatePicker::CloseUp, this, [this] { artikelliste_laden(); });
    txt_suchfeld.wire([this](int, QLineEdit *box) { box->installEventFilter(this); });

    // The views.
    SSTab1_Ansicht->installEventFilter(this);
    forms::on(SSTab1_Ansicht, &QTabBar::currentChanged, this, [this] {
        // The filters of the view shown before do not fit the new columns.
        for (int i : txt_suchfeld.indices()) {
            // The boxes are emptied without their signals. One load after the loop covers them
            // all.
            const QSignalBlocker b(txt_suchfeld(i));
            txt_suchfeld(i)->clear();
        }
        artikelliste_laden();
    });

    // The list grid.
    forms::on(grdDataGrid, &forms::DataGrid::RowColChange, this, [this] {
        // The whole current row shows selected.
        if (!listenquelle_->bof() && !listenquelle_->eof())
            grdDataGrid->selectionModel()->select(
                grdDataGrid->model()->index(listenquelle_->position(), 0),
                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Column 0 of the list holds the article's ID. artikelliste_laden hides it by setting its
        // width to 0, but its value stays readable here. Before the first or behind the last row
        // there is no article, and the ID is empty.
        ARTIKEL_ID = listenquelle_->eof() || listenquelle_->bof()
            ? QString()
            : forms::RecordSource::displayText(listenquelle_->value(listenquelle_->position(), 0));
        // Moving through the list shows the article only in the resting state. While one is being
        // added or edited, loading would write over the input. While artikelliste_laden sets a new
        // list the load is left out too, because that method does it once at its end.
        if (maske.DATENSATZ_STATUS == artikel::Status::RUHE && !ARTIKEL_ID.isEmpty()
            && !liste_wird_gesetzt_)
            artikel_datensatz_laden(false);
        if (SSTab1->currentIndex() == artikel::tab_bestand)
            sn_liste_nachfuehren();
    });
    forms::on(grdDataGrid, &forms::DataGrid::DblClick, this, [this] {
        // Asks for the message, so a double click without a marked article says why nothing opens,
        // and the tab stays as it is.
        if (artikel_datensatz_laden(true))
            SSTab1->setCurrentIndex(1);
    });
    forms::on(grdDataGrid, &forms::DataGrid::HeadClick, this, [this](int spalte) {
        // The clicked column goes into steuerung, which outlives a single load. The list is then
        // queried again from it, since the rows already in the grid do not change by themselves.
        artikel::kopfklick(steuerung, Listen_Abfrage.spalten, spalte);
        artikelliste_laden();
    });
    forms::on(grdDataGrid, &forms::DataGrid::KeyDown, this, [this](int &taste, int) {
        if (taste == 46) {
            // The key is passed by reference. It is set to 0 before the delete command runs, so
            // that the grid does not go on to handle the same key.
            taste = 0;
            cmd_loesche_DS_Click();
        }
    });
    forms::on(grdDataGrid, &forms::DataGrid::ColResize, this, [this](int, bool &) {
        // Only noted here. The widths are written when a view tab is pressed or the window
        // unloads, not at every step of dragging a column.
        spalten_geaendert = true;
        suchfelder_ausrichten();
    });
    forms::on(grdDataGrid, &forms::DataGrid::Scroll, this,
              [this](bool &) { suchfelder_ausrichten(); });
    // The viewport gets the filter because a mouse press inside an item view arrives there, not at
    // the grid itself. eventFilter compares with the viewport for that reason.
    grdDataGrid->viewport()->installEventFilter(this);
    Picture_Lagerwerte_uebersicht->installEventFilter(this);
    forms::on(VScroll_grid, &QScrollBar::valueChanged, this, [this] { VScroll_grid_Change(); });

    // The article's boxes.
    txtFields.on(&QLineEdit::textChanged, this, [this](int index) { txtFields_Change(index); });
    txtFields.wire([this](int, QLineEdit *box) { box->installEventFilter(this); });
}

// Without a setting, or with the value 0, the search runs while typing. Any other value makes it
// wait for Return. Both the search box and the column filter boxes go by this.
bool Artikelverwaltung::sucht_beim_tippen() const
{
    return !artikel::umgebung().suche_nach_return || artikel::umgebung().suche_nach_return() == 0;
}

// Watches events of several controls and passes each one on to the base class at the end, so none
// is swallowed here. The branches exclude each other, and their order decides where an event with
// more than one match goes.
bool Artikelverwaltung::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type art = event->type();
    // Form_Load sets the flag and asks for a repaint, and this branch answers it. Several paints
    // can queue several calls before the first one runs. The first clears the flag, and the others
    // find it cleared and return.
    if (watched == Picture_Lagerwerte_uebersicht && art == QEvent::Paint && lagerwerte_offen_) {
        // After this paint, not before: the list shows at once.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!lagerwerte_offen_)
                    return; // done meanwhile, or the window is closing
                lagerwerte_offen_ = false;
                artikel::fensterbau::fensterschritt("Artikelverwaltung", "Lagerwerte",
                                                    [this] { lagerwert_statistik(); });
            },
            Qt::QueuedConnection);
    } else if (art == QEvent::Enter || art == QEvent::MouseMove || art == QEvent::Leave) {
        // Entering or moving over one of the three export buttons passes that button on. Leaving
        // it passes nullptr in its place.
        if (watched == cmd_export_grid_to_csv || watched == cmd_export_grid_to_Katalog
            || watched == cmd_export_grid_to_Katalog2)
            exportvorschau_zeigen(art == QEvent::Leave ? nullptr : watched);
    } else if (watched == grdDataGrid->viewport() && art == QEvent::MouseButtonPress) {
        // From this press on, the wheel moves the list. Form_Load's message hook tests for this
        // text.
        mausrad_ziel = QStringLiteral("grid");
    } else if (watched == SSTab1_Ansicht && art == QEvent::MouseButtonPress) {
        // The filter sees the press before the tab bar changes its index. The index and the grid's
        // columns therefore still belong to the view being left, and its widths are stored under
        // the right view. After the change they would go to the new one.
        forms::guarded(forms::moduleOf(this), [this] {
            if (spalten_geaendert) {
                spaltenbreiten_speichern();
                spalten_geaendert = false;
            }
        });
    } else if (watched == SSTab1_Ansicht && art == QEvent::MouseButtonDblClick) {
        if (SSTab1_Ansicht->currentIndex() == artikel::eigene_ansicht)
            forms::guarded(forms::moduleOf(this),
                           [this] { cmd_Vorschau_Tabelle_Ansicht_editieren_Click(); });
    } else if (art == QEvent::MouseButtonRelease || art == QEvent::KeyRelease
               || art == QEvent::FocusIn) {
        // The members of a control array carry their index in the name, as in "txtFields(12)", so
        // the prefix finds the group and the Index property the member.
        const QString name = watched->objectName();
        if (name.startsWith(QLatin1String("txt_suchfeld(")) && art == QEvent::KeyRelease) {
            const int taste = static_cast<QKeyEvent *>(event)->key();
            const bool eingabe = taste == Qt::Key_Return || taste == Qt::Key_Enter;
            // A filter box reacts to the release of a key, when its text already includes the
            // typed character. If the search waits for Return, the other keys change the box but
            // not the list.
            if (sucht_beim_tippen() || eingabe)
                forms::guarded(forms::moduleOf(this), [this] { artikelliste_laden(); });
        } else if (name.startsWith(QLatin1String("txtFields("))) {
            // Any click, key or focus in an article box makes it the last one used.
            // serielle_scanner_daten_uebergabe passes this number on when it asks where a scanned
            // code belongs.
            letztes_feld_Nr = watched->property("Index").toInt();
        } else if (name.startsWith(QLatin1String("help(")) && art == QEvent::MouseButtonRelease) {
            const int n = watched->property("Index").toInt();
            forms::guarded(forms::moduleOf(this),
                           [this, n] { public3::quick_help_text_zeigen(*this, n); });
        }
    }
    return forms::Form::eventFilter(watched, event);
}

// --- Load and unload -------------------------------------------------------------------------

void Artikelverwaltung::Form_Load()
{
    container()->raise();
    if (artikel::umgebung().taskmanager)
        artikel::umgebung().taskmanager(artikel::fenstername);
    // The hook sees wheel messages before their receiver does. The walk up through the parents is
    // needed because the receiver is usually a child, such as the grid's viewport. Msg_Before is
    // called outside that walk: once the grid has been clicked, the wheel moves the list wherever
    // in the window the pointer is.
    Msg = std::make_unique<MsgHook>();
    Msg->Hook(this);
    Msg->Before = [this](MsgHook::Nachricht &n) {
        // The list moves one row per notch through VScroll_grid, never by the grid's own wheel
        // handling, and only once the grid has been clicked.
        for (QWidget *w = n.empfaenger; w; w = w->parentWidget()) {
            if (w == grdDataGrid || w == VScroll_grid) {
                n.uMsg = 0;
                break;
            }
        }
        if (mausrad_ziel == QLatin1String("grid"))
            Msg_Before(n.delta);
    };
    {
        // A fresh bar stands at 0, so the range from 1 moves its value to 1. Unblocked, that would
        // run VScroll_grid_Change before there is a list.
        const QSignalBlocker sperre(VScroll_grid);
        VScroll_grid->setRange(1, 200);
    }
    // The place, the own view and the first list's widths in one statement.
    oeffnungseinstellungen_ = artikel::oeffnungseinstellungen_lesen(
        Public::fenster_position_kategorie(*this), Public::fenster_position_fragen(*this));
    Public::fenster_position_anwenden(*this, oeffnungseinstellungen_->platz);
    // A main window smaller than the design size gets the window at the size it has room for;
    // the resize rule fits the list into it.
    artikel::fensterbau::rahmen_einpassen(container(), this);

    artikel::fensterbau::fensterschritt("Artikelverwaltung", "Bilder", [this] {
        if (artikel::umgebung().skin) {
            const QString skin = artikel::umgebung().skin();
            Public::bild_einpassen(Menu_oben, skin + QStringLiteral("vexa_background_menu.jpg"),
                                   true);
            Public::bild_einpassen(Menu_rechts, skin + QStringLiteral("viereck.jpg"), true);
        }
    });
    artikel::fensterbau::fensterschritt("Artikelverwaltung", "Pfand", [this] {
        // The deposit area shows when either of the two settings, for the till or for warehouse
        // sales, reads as 1. A missing entry reads as an empty text, which counts as 0.
        const bool pfand =
            text::Val(Public::config_ini_lesen(
                QStringLiteral("Kasse"), QStringLiteral("Check_Pfand_Beruecksichtigen_Kasse")))
                == 1
            || text::Val(Public::config_ini_lesen(
                   QStringLiteral("Lagerverkauf"),
                   QStringLiteral("Check_Pfand_Beruecksichtigen_Lagerverkauf")))
                == 1;
        Picture_Pfand->setVisible(pfand);
    });
    const QDate heute = QDate::currentDate();
    {
        // Presetting these controls must not start their handlers: the lists they read from are
        // not filled yet, and each change could load the article list. The blockers hold until the
        // end of this block, and one load follows after it.
        const QSignalBlocker b1(txt_DATUM_von_EK), b2(txt_DATUM_bis_EK),
            b3(txt_DATUM_von_Bestandsverlauf), b4(txt_DATUM_bis_Bestandsverlauf), b5(txt_DATUM_von),
            b6(txt_DATUM_bis), b7(SSTab1), b8(Combo_suche_in_Spalte), b9(Combo_suche_nach_Datum);
        txt_DATUM_von_EK->setValue(heute.addDays(-30));
        txt_DATUM_bis_EK->setValue(heute);
        txt_DATUM_von_Bestandsverlauf->setValue(heute.addDays(-30));
        txt_DATUM_bis_Bestandsverlauf->setValue(heute);
        SSTab_Bestand_Kat->setCurrentIndex(0);
        DATENSATZ_STATUS = artikel::ruhe;
        txt_DATUM_von->setValue(heute);
        txt_DATUM_bis->setValue(heute.addDays(1));
        DTPicker_Artikel_Verfall->setValue(heute);
        DTPicker_Artikel_Herstellungs_Datum->setValue(heute);
        txt_DATUM_von_Angebotspreise->setValue(heute);
        txt_DATUM_bis_Angebotspreise->setValue(heute);
        SSTab1->setCurrentIndex(0);

        artikel::fensterbau::fensterschritt("Artikelverwaltung", "MwSt", [this] {
            Combo_MwST_Satz->Clear();
            const Public::MwStEinstellung mwst = Public::mwst_einstellung_lesen();
            const QStringList saetze =
                artikel::mwst_eintraege(QString::number(mwst.vorgabe), mwst.satz_1, mwst.satz_2);
            for (const QString &s : saetze)
                Combo_MwST_Satz->AddItem(s);
            // With no rates to offer, as for an unknown preset, the list has no selection.
            // Otherwise its first entry, the preset rate, is chosen.
            Combo_MwST_Satz->setListIndex(saetze.isEmpty() ? -1 : 0);
            mwst_liste_folgen();
        });
        for (const QString &s : artikel::suchspalten())
            Combo_suche_in_Spalte->AddItem(s);
        const QString gespeichert =
            Public::config_ini_lesen(artikel::fenstername, QStringLiteral("Combo_suche_in_Spalte"));
        // Form_Unload stores the column's text, not its position, so the choice survives a change
        // in the order of the columns. A text no longer in the list gives -1 and falls back to the
        // first entry.
        const int gefunden = Combo_suche_in_Spalte->findText(gespeichert);
        Combo_suche_in_Spalte->setListIndex(gefunden >= 0 ? gefunden : 0);
        // The empty first entry is the chosen one at the start, so the list opens with no date
        // column picked.
        Combo_suche_nach_Datum->AddItem(QString());
        for (const QString &s : artikel::datumsspalten())
            Combo_suche_nach_Datum->AddItem(s);
        Combo_suche_nach_Datum->setListIndex(0);
        // The window opens on the own view once one is set up; without one it would show no
        // column at all, so the first view is shown instead.
        const QSignalBlocker b10(SSTab1_Ansicht);
        // The signal is blocked, so the tab's handler does not load the list here. That waits
        // until the choice lists below are filled, because the load reads their texts.
        SSTab1_Ansicht->setCurrentIndex(oeffnungseinstellungen_->ansicht());

        artikel::fensterbau::fensterschritt("Artikelverwaltung", "Auswahllisten", [this] {
            // The shop's stores, none chosen; the filter's empty entry shows every store.
            lagerlisten_laden();
            // The article's storage locations come with its tab: the boxes are empty yet.
            kategorien_und_lagerorte_laden(false);
        });
    }
    maske_zeigen();
    // While this is set, artikelliste_laden uses the settings already read for the opening, and
    // suchfelder_ausrichten only notes that it was wanted. The settings are dropped straight
    // afterwards so that no later load works with old ones.
    oeffnet_ = true;
    artikel::fensterbau::fensterschritt("Artikelverwaltung", "Artikelliste",
                                        [this] { artikelliste_laden(); });
    oeffnet_ = false;
    oeffnungseinstellungen_.reset();
    // The filter boxes are lined up from the event loop, once the opening is through. The flag is
    // tested again there, because an alignment in the meantime has already done the work and
    // cleared it.
    if (suchfelder_offen_)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (suchfelder_offen_)
                    forms::guarded(forms::moduleOf(this), [this] { suchfelder_ausrichten(); });
            },
            Qt::QueuedConnection);
    // The repaint asked for here is what eventFilter waits for before it starts the stock values,
    // so the flag has to be set first.
    lagerwerte_offen_ = true;
    Picture_Lagerwerte_uebersicht->update();
    sn_bestandshinweis_setzen();
}

void Artikelverwaltung::Form_QueryUnload(bool &cancel, forms::UnloadMode)
{
    // Unsaved input is dropped only when the user says so.
    maske_holen();
    if (!befehle.schliessen_erlaubt())
        cancel = true;
}

// Pending work is called off first: the cleared flag makes a queued stock-value call return, and
// both background queries are dropped before the window's state is taken down. The column widths
// are read from the grid, so they are written while it still has its list.
void Artikelverwaltung::Form_Unload(bool &)
{
    lagerwerte_offen_ = false;
    lagerwerte_->verwerfen();
    listenrest_->verwerfen();
    befehle.entladen();
    DATENSATZ_STATUS = artikel::ruhe;
    Public::config_ini_schreiben(artikel::fenstername, QStringLiteral("Combo_suche_in_Spalte"),
                                 Combo_suche_in_Spalte->currentText());
    if (spalten_geaendert)
        artikel::fensterbau::fensterschritt("Artikelverwaltung", "Spaltenbreiten",
                                            [this] { spaltenbreiten_speichern(); });
    Public::fenster_position_speichern(*this);
    if (Msg)
        Msg->Unhook();
    if (artikel::umgebung().task_kill)
        artikel::umgebung().task_kill(artikel::fenstername);
}

// --- The list --------------------------------------------------------------------------------

void Artikelverwaltung::artikelliste_laden()
{
    // The controls are copied into steuerung, the query is built from it and its first page
    // opened. Only after that is the old list replaced, the rest of the rows requested, and the
    // ID, the widths, the filter boxes and the shown article brought in line with the new list.
    // Each filter, search and view change comes through here.
    artikel::Listensteuerung &s = steuerung;
    s.txt_Suchstring = txt_Suchstring->text();
    s.Combo_suche_in_Spalte = Combo_suche_in_Spalte->currentText();
    s.Combo_suche_nach_Datum = Combo_suche_nach_Datum->currentText();
    s.txt_DATUM_von = txt_DATUM_von->date();
    s.txt_DATUM_bis = txt_DATUM_bis->date();
    s.Combo_Kategorie2 = Combo_Kategorie2->currentText();
    s.Combo_Kategorie2B = Combo_Kategorie2B->currentText();
    s.Combo_Kategorie2C = Combo_Kategorie2C->currentText();
    s.Combo_HauptLager_Auswahl2 = Combo_HauptLager_Auswahl2->currentText();
    s.Combo_LAGERORT_im_Lagerl_Auswahl2 = Combo_LAGERORT_im_Lagerl_Auswahl2->currentText();
    s.Check_Lagerartikel = Check_Lagerartikel->isChecked();
    s.Check_POS = Check_POS->isChecked();
    s.Check_BestandgroesserNull = Check_BestandgroesserNull->isChecked();
    s.Combo_Lieferant = Combo_Lieferant->currentText();
    s.Lieferant = Lieferant->text();
    s.txt_suchfeld.clear();
    for (int i : txt_suchfeld.indices()) {
        // The list is addressed by the box's own index, so gaps are filled with empty texts. Boxes
        // 1 to 3 give four entries, with entry 0 empty, and entry 2 belongs to box 2.
        while (s.txt_suchfeld.size() <= i)
            s.txt_suchfeld << QString();
        s.txt_suchfeld[i] = txt_suchfeld(i)->text();
    }
    s.ansicht = SSTab1_Ansicht->currentIndex();
    cmd_Vorschau_Tabelle_Ansicht_editieren->setVisible(s.ansicht == artikel::eigene_ansicht);
    // The opening's first list takes what the opening read; every later one reads anew.
    const artikel::Oeffnungseinstellungen *geoeffnet =
        oeffnet_ && oeffnungseinstellungen_ ? &*oeffnungseinstellungen_ : nullptr;
    // The fields chosen for the own view go into the query only when that view shows. For the
    // others the list is emptied, so a choice from an earlier load does not stay behind.
    if (s.ansicht != artikel::eigene_ansicht)
        s.eigene_felder.clear();
    else
        s.eigene_felder = geoeffnet ? geoeffnet->eigene_felder : artikel::eigene_ansicht_lesen();
    s.zeilenlimit = artikel::umgebung().zeilenlimit && artikel::umgebung().zeilenlimit() ? 100 : 0;

    ado::Recordset zeilen;
    bool rest_folgt = false;
    try {
        artikel::Artikellistenabfrage abfrage =
            artikel::artikelliste_abfrage(s, artikel::aktuelle_datenbankart());
        // The page is opened on the local query, and Listen_Abfrage takes it over only when
        // nothing was thrown. Otherwise the columns remembered here would no longer fit the list
        // still showing. rest_folgt is passed by reference and tells afterwards whether more rows
        // are to come.
        zeilen = abfrage.seite_oeffnen(rest_folgt);
        Listen_Abfrage = std::move(abfrage);
    } catch (const ado::Error &e) {
        // A text that is no ID, an unreachable database: the list, its rest still coming, the
        // count and the buttons stay as the last load left them, and print and export still
        // take what the list shows.
        qWarning("artikelliste_laden: %s", qPrintable(e.description));
        return;
    }
    // The rest still arriving belongs to the list being replaced, and so does the row waiting to
    // be shown. Both go before the new recordset is set, or a late answer would be applied to the
    // wrong list.
    listenrest_->verwerfen();
    nach_rest_zeigen_ = 0;
    Artikelliste_Recordset = zeilen;
    QStringList namen;
    for (int c = 0; zeilen.State() == ado::adStateOpen && c < zeilen.FieldCount(); ++c)
        namen << zeilen.columns()[c].name;
    // The position of the ID column, or -1 without one. It decides below how the rest is fetched,
    // since loading page by page needs a key to go by.
    int schluessel = -1;
    for (int c = 0; c < namen.size() && schluessel < 0; ++c)
        if (namen.at(c).compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            schluessel = c;
    if (rest_folgt && schluessel >= 0)
        Artikelliste_Recordset = artikel::seitenweise_nachladen(
            *listenrest_, zeilen, schluessel, artikel::seitenweise(Listen_Abfrage), *listenquelle_,
            [this](bool) {
                lbl_Anzahl_DS->setText(artikel::anzahl_text(Artikelliste_Recordset));
                // The waiting ID is cleared before the row is looked for, so it is tried once and
                // not again with a later answer.
                if (nach_rest_zeigen_ > 0)
                    zeile_zeigen(std::exchange(nach_rest_zeigen_, 0));
            });
    else if (rest_folgt)
        artikel::rest_nachladen(
            *listenrest_, Artikelliste_Recordset, *listenquelle_,
            [abfrage = Listen_Abfrage.listenabfrage](ado::Connection &verbindung) {
                // The query is captured as a copy. It runs beside the window, and by then another
                // load may have replaced Listen_Abfrage.
                return abfrage.oeffnen(verbindung);
            },
            [this](const ado::Recordset &gezeigt) {
                // Unlike the page-wise way, this one delivers another recordset. The member has to
                // follow it, because the forward and back buttons and the count work on
                // Artikelliste_Recordset.
                Artikelliste_Recordset = gezeigt;
                lbl_Anzahl_DS->setText(artikel::anzahl_text(Artikelliste_Recordset));
                if (nach_rest_zeigen_ > 0)
                    zeile_zeigen(std::exchange(nach_rest_zeigen_, 0));
            });
    // The rows known so far: a long list's count would read all its IDs here.
    if (Artikelliste_Recordset.State() == ado::adStateOpen
        && Artikelliste_Recordset.fetchedCount() > 0)
        Artikelliste_Recordset.MoveFirst();
    // The widths on screen are kept over a reload when the view, the column names, the fonts and
    // the column count are all unchanged, so filtering does not undo what the user just dragged.
    // They are read before the new recordset is set. If one condition fails the vector stays
    // empty, and the widths are worked out below.
    QVector<int> breiten_vorher;
    if (!namen.isEmpty() && gezeigte_spalten_.ansicht == s.ansicht
        && gezeigte_spalten_.namen == namen && gezeigte_spalten_.schriften == rasterschriften()
        && grdDataGrid->model() && grdDataGrid->model()->columnCount() == namen.size())
        for (int i = 0; i < namen.size(); ++i)
            breiten_vorher << grdDataGrid->ColWidth(i);
    {
        // The new list's current article is read once, below, when its ID is bound.
        const QScopedValueRollback<bool> liste(liste_wird_gesetzt_, true);
        listenquelle_->setRecordset(Artikelliste_Recordset);
    }
    if (listenquelle_->fieldIndex(QStringLiteral("ID")) >= 0) {
        // Bound to the list, the ID box follows the current row by itself. Without an ID column it
        // holds "0", which artikel_datensatz_laden and the buttons below take as no article.
        forms::bindField(ID_Nummer, *listenquelle_, QStringLiteral("ID"));
    } else {
        forms::unbindField(ID_Nummer);
        ID_Nummer->setText(QStringLiteral("0"));
    }
    ARTIKEL_ID = listenquelle_->rowCount() > 0 && !listenquelle_->eof()
        ? forms::RecordSource::displayText(listenquelle_->value(listenquelle_->position(), 0))
        : QString();
    // The serial numbers are read for the stock tab only while it shows; its showing reads them.
    if (SSTab1->currentIndex() == artikel::tab_bestand)
        einzel_sn_liste_laden();
    // A list longer than its first page is counted once its IDs or its rest are known.
    lbl_Anzahl_DS->setText(artikel::anzahl_text(Artikelliste_Recordset, rest_folgt));
    const bool zeile = text::Val(ID_Nummer->text()) != 0;
    // Outside the resting state steuerzustand_anwenden decides about these buttons. A list
    // reloaded during editing leaves them alone.
    if (maske.DATENSATZ_STATUS == artikel::Status::RUHE) {
        cmd_bearbeite_DS->setEnabled(zeile);
        cmd_loesche_DS->setEnabled(zeile);
        cmd_Kopie_DS->setEnabled(zeile);
    }

    const int spalten = listenquelle_->fieldCount();
    // Equal counts mean the widths kept from before fit the new list. Otherwise the stored widths
    // of this view are used, taken from the opening's settings when this is the opening's first
    // list.
    if (spalten == breiten_vorher.size()) {
        for (int i = 0; i < spalten; ++i)
            grdDataGrid->setColWidth(i, breiten_vorher.at(i));
    } else {
        const QStringList *gelesen = geoeffnet ? geoeffnet->breitenwerte(s.ansicht) : nullptr;
        const artikel::Spaltenbreiten breiten = gelesen
            ? artikel::spaltenbreiten_aus(s.ansicht, spalten, *gelesen)
            : artikel::spaltenbreiten_laden(s.ansicht, spalten);
        for (int i = 0; i < spalten && i < breiten.breite.size(); ++i) {
            // A column without a stored width keeps the one the grid gave it.
            if (breiten.breite.at(i))
                grdDataGrid->setColWidth(i, *breiten.breite.at(i));
        }
        // Comes after the loop so that the ID column stays hidden even when a width is stored for
        // it.
        if (spalten > 0)
            grdDataGrid->setColWidth(0, 0);
        // Stored widths are the user's own and are left as they are. Only the defaults are widened
        // to fit.
        if (!breiten.gespeichert)
            standardbreiten_einpassen(s.ansicht, spalten);
        // An empty list has no texts the defaults are fitted to: the next list fits them.
        gezeigte_spalten_ = breiten.gespeichert || listenquelle_->rowCount() > 0
            ? GezeigteSpalten {s.ansicht, namen, rasterschriften(), breiten.waehrungsspalten}
            : GezeigteSpalten {};
    }
    // The formats are set again after every load, because the columns were just filled from a new
    // recordset. When the widths were kept, the column numbers come from the record of the earlier
    // load.
    for (int i : gezeigte_spalten_.waehrungsspalten) {
        if (i < spalten)
            grdDataGrid->Columns(i).setNumberFormat(QStringLiteral("Currency"));
    }
    // Box i belongs to column i, and column 0 has no filter of its own, so the highest index is
    // also the number of boxes. With 12 columns and a last index of 14 it is 11. Without columns
    // it is -1, which suchfelder_ausrichten raises to 0.
    suchfeld_anzahl_ = std::min(Listen_Abfrage.letzter_Spalten_Index, spalten - 1);
    suchfelder_ausrichten();
    if (maske.DATENSATZ_STATUS == artikel::Status::RUHE && zeile)
        artikel_datensatz_laden(false);
}

// Both fonts joined into one text, so that a change in either is noticed by a plain comparison.
// Widths fitted to one font may be too narrow for another.
QString Artikelverwaltung::rasterschriften() const
{
    return grdDataGrid->font().key() + QLatin1Char('|')
        + grdDataGrid->horizontalHeader()->font().key();
}

// Widens default widths that are too small and remembers the result. The same view with the same
// fonts, column names and shown columns then takes the finished widths without measuring again.
// Columns are only ever widened here.
void Artikelverwaltung::standardbreiten_einpassen(int ansicht, int spalten)
{
    QHeaderView *kopf = grdDataGrid->horizontalHeader();
    artikel::Breitengrundlage grundlage;
    grundlage.ansicht = ansicht;
    grundlage.schrift = grdDataGrid->font().key();
    grundlage.kopfschrift = kopf->font().key();
    for (int i = 0; i < spalten; ++i) {
        grundlage.spalten << listenquelle_->fieldName(i);
        grundlage.gezeigt << (grdDataGrid->columnWidth(i) > 0);
    }
    if (const QVector<int> *fertig = standardbreiten_.finden(grundlage)) {
        // A 0 in the remembered widths marks a column that was left alone, either hidden or wide
        // enough, so it is skipped.
        for (int i = 0; i < fertig->size(); ++i)
            if (fertig->at(i) > 0)
                grdDataGrid->setColWidth(i, fertig->at(i));
        return;
    }
    // Room for each column's title and for what the first rows hold, up to a sensible width.
    const int rand = 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf) + 4;
    const QFontMetrics kopfschrift = kopf->fontMetrics();
    QVector<int> breiten(spalten, 0);
    for (int i = 1; i < spalten; ++i) {
        const int breite = grdDataGrid->columnWidth(i);
        if (breite <= 0)
            continue; // hidden: it stays so
        // Everything here is in pixels, and the limit of 220 applies to the contents, not to the
        // title. With a margin of 4 the extra room is 12, so a title of 80 needs 92. A column of
        // 60 is widened to 92, one of 120 stays. setColWidth takes twips, hence the conversion
        // before the width is stored.
        const int noetig =
            std::max(kopfschrift.horizontalAdvance(listenquelle_->fieldName(i)) + rand,
                     artikel::fensterbau::inhaltsbreite(grdDataGrid, i, 220));
        if (breite < noetig) {
            breiten[i] = forms::toTwips(noetig);
            grdDataGrid->setColWidth(i, breiten[i]);
        }
    }
    // An empty list shows no texts to measure: a later load with rows works them out.
    if (listenquelle_->rowCount() > 0)
        standardbreiten_.merken(grundlage, std::move(breiten));
}

void Artikelverwaltung::suchfelder_ausrichten()
{
    // During the opening the wish is only noted, and Form_Load makes up for it later. Any other
    // call does the work and clears the note.
    suchfelder_offen_ = oeffnet_;
    if (oeffnet_)
        return;
    const int n = std::max(suchfeld_anzahl_, 0);
    for (int i : txt_suchfeld.indices()) {
        if (i > n)
            txt_suchfeld(i)->hide();
    }
    if (n > 0) {
        // Filter boxes sit in the row above the grid, in the grid's container.
        public3::suchfelder_an_spalten_ausrichten(n, txt_suchfeld, grdDataGrid);
        for (int i = 1; i <= n; ++i) {
            // Comes after the alignment so that a box over a hidden column ends up hidden,
            // whatever the alignment did with it.
            QLineEdit *box = txt_suchfeld(i);
            if (grdDataGrid->isColumnHidden(i) || grdDataGrid->columnWidth(i) <= 0)
                box->hide();
        }
    }
}

// Stores the widths under the view whose tab is current, so it has to run while the grid still
// shows that view's columns. Entry i is column i, the hidden ID column included. Columns beyond
// the highest stored index are left out.
void Artikelverwaltung::spaltenbreiten_speichern()
{
    QVector<int> breiten;
    const int spalten = listenquelle_ ? listenquelle_->fieldCount() : 0;
    for (int i = 0; i < spalten && i <= artikel::hoechster_breitenindex; ++i)
        breiten << grdDataGrid->ColWidth(i);
    artikel::spaltenbreiten_speichern(SSTab1_Ansicht->currentIndex(), breiten);
}

// Moves the outer bar only. Its valueChanged signal then runs VScroll_grid_Change, which moves the
// grid.
void Artikelverwaltung::Msg_Before(int delta)
{
    artikel::fensterbau::rollbalken_schritt(VScroll_grid, delta, VScroll_grid->pageStep());
    forms::DoEvents();
}

void Artikelverwaltung::VScroll_grid_Change()
{
    const int wert = VScroll_grid->value();
    // The grid is moved by comparing the new value with the previous one, so VScroll_Wert_vorher
    // is updated after this call. Set earlier, both would be equal and there would be nothing to
    // move.
    artikel::fensterbau::raster_nachfuehren(grdDataGrid->verticalScrollBar(), wert,
                                            VScroll_Wert_vorher);
    forms::DoEvents();
    VScroll_Wert_vorher = wert;
}

// --- The shown article -------------------------------------------------------------------------

bool Artikelverwaltung::artikel_datensatz_laden(bool meldung)
{
    // The ID comes from the box bound to the list. An empty text or "0" means no article, and only
    // that returns false. A failed read is logged and still returns true, so the result says that
    // an article was marked, not that it was read.
    const int id = static_cast<int>(text::Val(ID_Nummer->text()));
    if (id == 0) {
        if (meldung)
            forms::MsgBox(artikel::nicht_markiert_text, forms::vbExclamation,
                          artikel::nicht_markiert_titel);
        return false;
    }
    // Binding writes into the boxes, and each change reaches the mask through txtFields_Change.
    // The flag tells the mask that these texts come from the record. It is cleared behind the
    // catch, so a failed read clears it as well.
    maske.datensatz_laden_aktiv = true;
    try {
        artikel::Abfrage abfrage;
        abfrage.art = artikel::aktuelle_datenbankart();
        abfrage.sql = QStringLiteral("Select * from artikel WHERE ID=?");
        abfrage.werte = {id};
        datensatz_ = abfrage.oeffnen();
        if (datensatz_.RecordCount() > 0)
            datensatz_.MoveFirst();
        datensatzquelle_->setRecordset(datensatz_);
        for (int i = 0; i < artikel::anzahl_felder; ++i) {
            // A box without a column, or whose column the table does not have, is left unbound.
            const artikel::Artikelspalte *sp = artikel::spalte_von_feld(i);
            if (sp && datensatzquelle_->fieldIndex(QLatin1String(sp->spalte)) >= 0)
                forms::bindField(txtFields(i), *datensatzquelle_, QLatin1String(sp->spalte));
        }
        maske.ARTIKEL_ID = id;
        maske.ID_Nummer = ID_Nummer->text();
    } catch (const ado::Error &e) {
        qWarning("artikel_datensatz_laden: %s", qPrintable(e.description));
    }
    maske.datensatz_laden_aktiv = false;
    maske_texte_zeigen();
    return true;
}

// Cuts the boxes off from the record before something is typed into them, so that input and record
// do not write over each other. Callers that need the loaded texts read them first with
// felder_lesen.
void Artikelverwaltung::felder_abloesen()
{
    for (int i : txtFields.indices())
        forms::unbindField(txtFields(i));
}

artikel::Artikelfelder Artikelverwaltung::felder_lesen() const
{
    artikel::Artikelfelder f;
    for (int i = 0; i < artikel::anzahl_felder; ++i)
        f.at(i) = txtFields(i)->text();
    return f;
}

void Artikelverwaltung::txtFields_Change(int index)
{
    // maske_texte_zeigen writes into the boxes itself, and each write lands here again. Without
    // this return the two would keep calling each other.
    if (synchron_)
        return;
    // What the user typed (the box's text changed by the user since the window last wrote it)
    // is read as typed; what the window writes is its own.
    QLineEdit *box = txtFields(index);
    // QLineEdit sets this mark when the user edits and clears it on setText. A scanned code,
    // written with setText, therefore counts as set and not as typed.
    if (box->isModified())
        maske.eintippen(index, box->text());
    else
        maske.setzen(index, box->text());
    maske_texte_zeigen();
}

void Artikelverwaltung::maske_texte_zeigen()
{
    synchron_ = true;
    for (int i = 0; i < artikel::anzahl_felder; ++i) {
        // Only texts that differ are written. setText puts the cursor at the end and clears the
        // modified mark, which would disturb the user in the box being typed into.
        if (txtFields(i)->text() != maske.txtFields.at(i))
            txtFields(i)->setText(maske.txtFields.at(i));
    }
    if (vkNetto1->text() != maske.vkNetto1)
        vkNetto1->setText(maske.vkNetto1);
    if (vkBrutto1->text() != maske.vkBrutto1)
        vkBrutto1->setText(maske.vkBrutto1);
    synchron_ = false;
    lbl_EAN_Hinweis->setText(maske.lbl_EAN_Hinweis
                                 ? QStringLiteral("Hinweis: Es gibt einen weiteren Artikel mit "
                                                  "der gleichen EAN")
                                 : QString());
    lbl_Art_Nr_Hinweis->setText(maske.lbl_Art_Nr_Hinweis
                                    ? QStringLiteral("Hinweis: Es gibt einen weiteren Artikel "
                                                     "mit der gleichen Art_Nr.")
                                    : QString());
    setWindowTitle(maske.caption);
    Image_Bild_nicht_gefunden_warnung->setVisible(maske.Image_Bild_nicht_gefunden_warnung);
    if (maske.bild_pfad.isEmpty())
        Bild1->clear();
    else
        Public::bild_einpassen(Bild1, maske.bild_pfad, true);
}

// Brings the window in line with the mask: the texts, the status text and which controls can be
// used. The record commands call it after the mask has changed and before they carry out the
// Folge.
void Artikelverwaltung::maske_zeigen()
{
    maske_texte_zeigen();
    DATENSATZ_STATUS = artikel::status_text(maske.DATENSATZ_STATUS);
    steuerzustand_anwenden(maske.DATENSATZ_STATUS);
}

void Artikelverwaltung::maske_holen()
{
    maske.ID_Nummer = ID_Nummer->text();
    // If the mask can make no ID out of the box's text, ARTIKEL_ID keeps its value.
    if (const auto id = maske.gezeigte_id())
        maske.ARTIKEL_ID = *id;
}

void Artikelverwaltung::steuerzustand_anwenden(artikel::Status status)
{
    const artikel::Steuerzustand zustand = artikel::steuerzustand(status);
    // Builds the object name of a control. An index of 0 or more belongs to a control array, so
    // name X with index 3 becomes "X(3)", and a negative index gives the plain name.
    const auto name_von = [](const artikel::Steuerwert &w) {
        return w.index >= 0 ? QStringLiteral("%1(%2)").arg(w.name).arg(w.index) : w.name;
    };
    // The named controls in one walk over the window, not in one search each; a name found
    // twice is looked up as findChild finds it.
    QHash<QString, QWidget *> benannt;
    // The article boxes are left out because their array finds them by index.
    for (const artikel::Steuerwert &w : zustand)
        if (w.name != QLatin1String("txtFields"))
            benannt.insert(name_von(w), nullptr);
    QSet<QString> mehrfach;
    for (QWidget *w : findChildren<QWidget *>()) {
        const auto eintrag = benannt.find(w->objectName());
        if (eintrag == benannt.end())
            continue;
        if (*eintrag)
            mehrfach.insert(eintrag.key());
        else
            *eintrag = w;
    }
    for (const QString &name : mehrfach)
        benannt[name] = findChild<QWidget *>(name);
    for (const artikel::Steuerwert &w : zustand) {
        QWidget *ziel = w.name == QLatin1String("txtFields") ? txtFields.find(w.index)
                                                             : benannt.value(name_von(w));
        if (!ziel)
            continue;
        // Locking makes a box read-only, so its text can still be marked and copied. On controls
        // other than line edits it has no effect. The other property enables or disables the
        // control as a whole.
        if (w.eigenschaft == artikel::Eigenschaft::Locked) {
            if (auto *box = qobject_cast<QLineEdit *>(ziel))
                box->setReadOnly(w.wert);
        } else {
            ziel->setEnabled(w.wert);
        }
    }
    // Comes after the loop, so for the copy button this rule wins over the table.
    cmd_Kopie_DS->setEnabled(status == artikel::Status::RUHE);
    // Functions of the article tools this window does not offer yet.
    for (QWidget *w : std::initializer_list<QWidget *> {
             cmd_suche_lieferant(1), cmd_suche_lieferant(2), cmd_suche_lieferant(3)})
        w->setEnabled(false);
    verweise_freigeben();
}

Public::Spaltenwerte Artikelverwaltung::geladene_werte(qint32 id)
{
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        return artikel::artikel_geladen(v, id);
    } catch (const ado::Error &e) {
        qWarning("Artikelverwaltung geladene_werte: %s", qPrintable(e.description));
        return {};
    }
}

// The commands work on the mask and return in a Folge what the window has to do. The steps run in
// a fixed order: the reload and the sub-lists first, then the article list, then tab and focus,
// which the reload could otherwise change again, and closing last.
void Artikelverwaltung::folge_ausfuehren(const artikel::Folge &folge)
{
    if (folge.neu_laden && maske.DATENSATZ_STATUS == artikel::Status::BEARBEITEN
        && artikel_datensatz_laden(false)) {
        // The stored article, changed at another workstation, is edited on from here.
        befehle.speicherung.geladen = geladene_werte(maske.ARTIKEL_ID);
        // The texts are read while the boxes are still bound. After that the boxes are detached,
        // because editing goes on.
        const artikel::Artikelfelder texte = felder_lesen();
        felder_abloesen();
        // The flag marks the texts as loaded, not typed. The backup, the starting point and the
        // old main stock are taken after that, so all three describe the freshly read article.
        maske.datensatz_laden_aktiv = true;
        maske.alle_setzen(texte);
        maske.datensatz_laden_aktiv = false;
        befehle.Textfelder_sichern();
        befehle.anfang_merken();
        befehle.speicherung.ALTER_HAUPT_BESTAND = maske.txtFields.at(artikel::feld::Bestand);
        maske_zeigen();
    }
    if (folge.unterlisten_leeren) {
        Tablelle_Lager->ListItems.Clear();
        Tabelle_Angebotspreise->ListItems.Clear();
        Tabelle_Bundle->ListItems.Clear();
        einzel_sn_liste_laden();
        ek_statistik_laden();
    }
    if (folge.lageroption_waehlen) {
        const int option = Tablelle_Lager->ListItems.Count() > 0 ? 1 : 0;
        // setChecked does not emit clicked, so the handler is called by hand. With at least one
        // entry in the store table option 1 is chosen, otherwise option 0.
        Option_BEstandspflege_art(option)->setChecked(true);
        Option_BEstandspflege_art_Click(option);
    }
    for (const auto &[name, wert] : folge.nebenfelder) {
        // The kind of control decides how the value is written. For a name that does not exist the
        // pointer is null, all three casts fail, and the entry is passed over.
        QWidget *w = findChild<QWidget *>(name);
        if (auto *box = qobject_cast<QLineEdit *>(w))
            box->setText(wert);
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            combo->setCurrentText(wert);
        else if (auto *label = qobject_cast<QLabel *>(w))
            label->setText(wert);
    }
    if (folge.liste_suchen) {
        // The ID is kept before the load, because artikelliste_laden shows the list's current
        // article and thereby changes maske.ARTIKEL_ID.
        const qint32 gezeigt = maske.ARTIKEL_ID;
        artikelliste_laden();
        // The article just saved stays the list's current row when the list shows it, also
        // when it comes with the rest of the list.
        if (gezeigt > 0 && !zeile_zeigen(gezeigt) && listenrest_->laeuft())
            nach_rest_zeigen_ = gezeigt;
    }
    if (folge.tab >= 0)
        SSTab1->setCurrentIndex(folge.tab);
    if (!folge.fokus.isEmpty()) {
        // The prefix has 10 characters, so from "txtFields(12)" remains "12)", and without its
        // last character 12, the index of the box. Other names are searched in the window.
        QWidget *w = folge.fokus.startsWith(QLatin1String("txtFields("))
            ? txtFields.find(QStringView(folge.fokus).mid(10).chopped(1).toInt())
            : findChild<QWidget *>(folge.fokus);
        if (w)
            w->setFocus();
    }
    if (folge.schliessen)
        Unload();
}

// --- Record commands ---------------------------------------------------------------------------

void Artikelverwaltung::cmd_neu_DS_Click()
{
    // The shown ID is taken over first. After that the boxes and the ID are detached from their
    // records, or a move in the list would write into the new article.
    maske_holen();
    felder_abloesen();
    forms::unbindField(ID_Nummer);
    // The preset rate (the list's first entry): the list itself shows the rate of the article
    // shown so far.
    const artikel::Folge f = befehle.cmd_neu_DS_Click(
        Combo_MwST_Satz->count() > 0 ? Combo_MwST_Satz->itemText(0) : QString(),
        artikel::vorgabelager());
    // The ID box is unbound at this point, so it has to be given the mask's ID by hand.
    // maske_holen reads it back from there before the next command.
    ID_Nummer->setText(maske.ID_Nummer);
    ARTIKEL_ID = QString::number(maske.ARTIKEL_ID);
    maske_zeigen();
    folge_ausfuehren(f);
}

void Artikelverwaltung::cmd_bearbeite_DS_Click()
{
    maske_holen();
    // The command decides whether to read the article and calls back for it. The callback binds
    // the boxes, keeps the stored values for the later save and returns the texts as shown. No
    // marked article gives nullopt.
    const artikel::Folge f =
        befehle.cmd_bearbeite_DS_Click([this](qint32 id) -> std::optional<artikel::Artikelfelder> {
            if (!artikel_datensatz_laden(false))
                return std::nullopt;
            befehle.speicherung.geladen = geladene_werte(id);
            return felder_lesen();
        });
    // The boxes are detached only when editing has really begun. If the command stayed in the
    // resting state they remain bound and go on showing the record.
    if (maske.DATENSATZ_STATUS != artikel::Status::RUHE)
        felder_abloesen();
    maske_zeigen();
    folge_ausfuehren(f);
}

void Artikelverwaltung::cmd_bearbeiten_ABBRUCH_Click()
{
    const artikel::Folge f = befehle.cmd_bearbeiten_ABBRUCH_Click();
    maske_zeigen();
    // cmd_neu_DS_Click cut the ID box off from the list. Bound again, it shows the ID of the
    // list's current row.
    if (listenquelle_->fieldIndex(QStringLiteral("ID")) >= 0)
        forms::bindField(ID_Nummer, *listenquelle_, QStringLiteral("ID"));
    folge_ausfuehren(f);
}

void Artikelverwaltung::cmd_SPEICHERN_Click()
{
    maske_holen();
    const artikel::Status vorher = maske.DATENSATZ_STATUS;
    const artikel::Folge f = befehle.cmd_SPEICHERN_Click();
    // The follow-up runs only when this call led from adding or editing back to rest. A save that
    // was turned down leaves the status as it was, and a press at rest changes nothing.
    if (vorher != artikel::Status::RUHE && maske.DATENSATZ_STATUS == artikel::Status::RUHE)
        nach_dem_speichern();
    maske_zeigen();
    folge_ausfuehren(f);
}

void Artikelverwaltung::cmd_SPEICHERN_exit_Click()
{
    maske_holen();
    const artikel::Status vorher = maske.DATENSATZ_STATUS;
    const artikel::Folge f = befehle.cmd_SPEICHERN_exit_Click();
    // The same test as for the plain save. If the Folge asks for the window to close,
    // folge_ausfuehren does that as its last step.
    if (vorher != artikel::Status::RUHE && maske.DATENSATZ_STATUS == artikel::Status::RUHE)
        nach_dem_speichern();
    maske_zeigen();
    folge_ausfuehren(f);
}

void Artikelverwaltung::cmd_loesche_DS_Click()
{
    // The delete key in the list ends up here too. The ID is taken from the box first, so the
    // command works on the row that is current now.
    maske_holen();
    const artikel::Folge f = befehle.cmd_loesche_DS_Click();
    maske_zeigen();
    folge_ausfuehren(f);
}

void Artikelverwaltung::cmd_Kopie_DS_Click()
{
    // The progress window lets events run, and a second click on the copy button could arrive in
    // the middle of a run. The guard turns it away until this run is over.
    const forms::ReentryGuard guard(kopie_laeuft_);
    if (!guard)
        return;
    maske_holen();
    // The notice window shows the run; inside the copies' transaction it is only repainted, no
    // window event runs there.
    QPointer<Hinweis_fenster> hinweis;
    artikel::Kopieranzeige anzeige;
    anzeige.anfang = [&hinweis](int gesamt) {
        // Events run while the notice is up, so it may be closed and destroyed in the meantime.
        // The QPointer is then null, which is why the later callbacks test it.
        hinweis = forms::instance<Hinweis_fenster>();
        hinweis->passwortfenster = 0;
        hinweis->Meldung = artikel::kopien_fortschritt_text(0, gesamt);
        hinweis->cmd_ok->setVisible(false);
        hinweis->INFO1->setVisible(true);
        hinweis->ProgressBar1->setVisible(true);
        hinweis->ProgressBar1->setRange(0, gesamt);
        hinweis->ProgressBar1->setValue(0);
        hinweis->Show();
        // Inside the transaction it is painted without the event loop: it must be on the
        // screen before.
        QElapsedTimer warten;
        warten.start();
        // The wait ends once the window is exposed, and after a second at the latest, so a notice
        // that does not get onto the screen holds up the copying no longer than that.
        do
            forms::DoEvents();
        while (hinweis && hinweis->windowHandle() && !hinweis->windowHandle()->isExposed()
               && warten.elapsed() < 1000);
    };
    // A paint costs more than a copy: the first and the last count, in between a few a second.
    QElapsedTimer gemalt;
    anzeige.schritt = [&hinweis, &gemalt](int fertig, int gesamt) {
        // A count is skipped when the last painting is less than 100 ms old and copies are still
        // to come. At 5 ms a copy that is roughly every twentieth count. The first one is painted
        // because the timer has not started yet, the last because fertig has reached gesamt.
        if (!hinweis || (gemalt.isValid() && gemalt.elapsed() < 100 && fertig < gesamt))
            return;
        gemalt.start();
        hinweis->ProgressBar1->setValue(fertig);
        hinweis->INFO1->setText(artikel::kopien_fortschritt_text(fertig, gesamt));
        // repaint draws at once. update would only queue the painting, and no events run here to
        // carry it out.
        hinweis->repaint();
    };
    anzeige.ende = [&hinweis] {
        if (hinweis && hinweis->isLoaded())
            hinweis->Unload();
        forms::DoEvents();
    };
    const artikel::Folge f = befehle.cmd_Kopie_DS_Click(anzeige);
    maske_zeigen();
    folge_ausfuehren(f);
}

void Artikelverwaltung::Command_weiter_Click()
{
    // The tab showing is filled again only when the command reports true. Otherwise its contents
    // still fit.
    if (artikel::Command_weiter_Click(Artikelliste_Recordset, maske.DATENSATZ_STATUS))
        SSTab1_Click(SSTab1->currentIndex());
}

void Artikelverwaltung::Command_zurueck_Click()
{
    if (artikel::Command_zurueck_Click(Artikelliste_Recordset, maske.DATENSATZ_STATUS))
        SSTab1_Click(SSTab1->currentIndex());
}

void Artikelverwaltung::serielle_scanner_daten_uebergabe(const QString &code)
{
    // Where a scanned code goes depends on the code, the status, the open tab and the box used
    // last. The decision is made there, and the cases below only carry it out.
    const artikel::Scannerentscheidung e = artikel::scanner_ziel(
        code, maske.DATENSATZ_STATUS, SSTab1->currentIndex(), letztes_feld_Nr);
    switch (e.ziel) {
    case artikel::Scannerziel::nichts:
        break;
    case artikel::Scannerziel::suche: {
        Combo_suche_in_Spalte->setCurrentText(QStringLiteral("EAN"));
        // Without the blocker the new text would load the list through the handler when the search
        // runs while typing, and the call below would load it again. The explicit call is needed
        // for the setting that waits for Return.
        const QSignalBlocker b(txt_Suchstring);
        txt_Suchstring->setText(code);
        artikelliste_laden();
        break;
    }
    case artikel::Scannerziel::ean:
    case artikel::Scannerziel::feld: {
        QLineEdit *box =
            txtFields(e.ziel == artikel::Scannerziel::ean ? artikel::feld::EAN : e.feld);
        box->setText(code);
        box->end(false);
        box->setFocus();
        break;
    }
    case artikel::Scannerziel::seriennummer:
        // The code is written only if the box takes input at the moment. The focus goes there
        // either way.
        if (!txt_einzelne_SN_Liste_hinzufuegen->isReadOnly()
            && txt_einzelne_SN_Liste_hinzufuegen->isEnabled())
            txt_einzelne_SN_Liste_hinzufuegen->setText(code);
        txt_einzelne_SN_Liste_hinzufuegen->setFocus();
        txt_einzelne_SN_Liste_hinzufuegen->end(false);
        break;
    }
    forms::DoEvents();
}

bool Artikelverwaltung::zeile_zeigen(qint32 id)
{
    // A long list finds the article among its IDs, without reading its rows.
    if (const std::optional<qint64> r = listenquelle_->recordset().State() == ado::adStateOpen
            ? listenquelle_->recordset().rowOfKey(id)
            : std::nullopt) {
        // A negative row means the list knows its IDs and this one is not among them, so there is
        // no point in searching the rows. Without any answer from the recordset the loop below
        // compares them one by one.
        if (*r < 0)
            return false;
        listenquelle_->setPosition(int(*r));
        // Scrolls to column 1, since column 0 with the ID is hidden.
        grdDataGrid->scrollTo(grdDataGrid->model()->index(int(*r), 1));
        return true;
    }
    for (int r = 0; r < listenquelle_->rowCount(); ++r) {
        if (listenquelle_->value(r, 0).toLongLong() == id) {
            listenquelle_->setPosition(r);
            grdDataGrid->scrollTo(grdDataGrid->model()->index(r, 1));
            return true;
        }
    }
    // folge_ausfuehren takes this as a reason to remember the ID while the rest of the list is
    // still on its way.
    return false;
}

// --- Stock-value overview --------------------------------------------------------------------

void Artikelverwaltung::lagerwert_statistik()
{
    if (text::Val(ARTIKEL_ID) == 0)
        return;
    const Public::MwStEinstellung mwst = Public::mwst_einstellung_lesen();
    const QStringList saetze = Public::mwst_saetze(mwst);
    QString satz[2];
    // With the configured rates a space is put in front. It shows in the label, as in "EK brutto (
    // 19%)", but does not change the number, since Val passes over spaces.
    for (int i = 0; i < 2 && i < saetze.size(); ++i)
        satz[i] = (mwst.vorgabe == 3 ? QStringLiteral(" ") : QString()) + saetze[i];
    // One pass over the articles for every figure, the two rates' purchase values included.
    artikel::Abfrage summen;
    summen.art = artikel::aktuelle_datenbankart();
    // A CASE without ELSE gives NULL for articles with another rate, and sum leaves NULL out. Each
    // of the last two figures so covers one rate, and is itself NULL when no article has it.
    summen.sql = QStringLiteral(
        "select sum(EK*Bestand), sum(VK*Bestand), sum(VK_brutto*Bestand), count(ID), "
        "sum(Bestand), sum(Beschaffungskosten), sum(CASE WHEN MwSt_Satz = ? THEN EK*Bestand END), "
        "sum(CASE WHEN MwSt_Satz = ? THEN EK*Bestand END) from Artikel");
    summen.werte = {text::Val(satz[0]), text::Val(satz[1])};
    // A whole-table sum: read beside the window, which goes on taking input meanwhile.
    const std::array<QString, 2> saetze_text = {satz[0], satz[1]};
    // The answer comes after this method has returned, so the query and the rate texts are
    // captured as copies. On an error the labels keep their last figures.
    lagerwerte_->starten(
        [summen](ado::Connection &verbindung) { return summen.oeffnen(verbindung); },
        [this, saetze_text](const ado::Recordset &r, const QString &fehler) {
            if (fehler.isEmpty())
                artikel::fensterbau::fensterschritt("Artikelverwaltung", "Lagerwerte",
                                                    [&] { lagerwerte_zeigen(r, saetze_text); });
        });
}

// The recordset is taken by value because the callback hands over a const reference, while
// MoveFirst has to move it.
void Artikelverwaltung::lagerwerte_zeigen(ado::Recordset r, const std::array<QString, 2> &satz)
{
    if (r.RecordCount() == 0)
        return;
    r.MoveFirst();
    const artikel::Lagerwertsummen summe =
        artikel::lagerwertsummen_lesen([&r](int i) { return r.Fields(i).Value(); });
    posten::Dezimal rate[2];
    // A rate text that cannot be read as a number counts as a default Dezimal, so the other
    // figures still come out.
    for (int i = 0; i < 2; ++i)
        rate[i] = posten::Dezimal::lesen(satz[i]).value_or(posten::Dezimal());
    const artikel::Lagerwerttexte t = artikel::lagerwerttexte(summe, rate);
    // An empty text means there is no figure, and the label keeps what it shows.
    const auto setzen = [](QLabel *l, const QString &text) {
        if (!text.isEmpty())
            l->setText(text);
    };
    setzen(lbl_Lager_EK, t.ek);
    setzen(lbl_Lager_vk_brutto, t.vk_brutto);
    setzen(lbl_Lager_vk_netto, t.vk_netto);
    setzen(lbl_Lager_mwst, t.mwst);
    setzen(lbl_Lager_anzahl_artikel, t.anzahl);
    setzen(lbl_Lager_gesamtmenge, t.menge);
    setzen(lbl_Lager_beschaffungskosten, t.beschaffungskosten);
    QLabel *bez[2] = {lblbez_Lager_EK_mwst1, lblbez_Lager_EK_mwst2};
    QLabel *wert[2] = {lbl_Lager_EK_mwst1, lbl_Lager_EK_mwst2};
    for (int i = 0; i < 2; ++i) {
        bez[i]->setText(QStringLiteral("EK brutto (") + satz[i] + QStringLiteral("%)"));
        // No article with this rate: the label keeps what it shows.
        setzen(wert[i], t.ek_je_satz[i]);
    }
    // Written directly and not through setzen, so an empty text clears this label.
    lbl_Lager_EK_brutto->setText(t.ek_brutto);
}
