#pragma once

// The list tab of the customer window at work: the search area, the view tabs, the filter boxes
// over the grid's columns, the grid with its keys, header clicks and row moves, the record
// buttons "<" and ">", and the mouse wheel through VScroll_grid. The query itself is
// kundenliste.h; the window only makes one Kundenliste after building its controls, which then
// takes the window's list hooks (suche_start_umsetzung, gelistete_ids).

#include "main/customers/kundenliste.h"
#include "platform/forms/controlarray.h"

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <functional>
#include <memory>

class Kundenverwaltung;
class MsgHook;

namespace forms {
class RecordsetSource;
}

namespace kunden {

// What the list needs of the main window. The program sets it when it starts; unset parts count
// as their defaults.
struct Kundenlistenumgebung
{
    // Start_Form.SUCHE_NACH_RETURN_STARTEN: 1 searches on Return only; unset or else: on every
    // change.
    std::function<int()> suche_nach_return;
};
void kundenliste_umgebung_setzen(Kundenlistenumgebung umgebung);
const Kundenlistenumgebung &kundenliste_umgebung();

class Kundenliste : public QObject
{
    Q_OBJECT

public:
    // Adds the view tabs, the filter boxes and the refresh button to the window's Frame_Liste,
    // wires the search area and the grid, and sets the window's list hooks.
    explicit Kundenliste(Kundenverwaltung &fenster);
    ~Kundenliste() override;

    QTabBar *SSTab1_Ansicht;
    QPushButton *cmd_ansicht_refresh;
    // Box i lies over grid column i; box 0 (over the hidden ID) is the hidden template.
    forms::ControlArray<QLineEdit> txt_suchfeld;

    // The search state that outlives a run: the sort (header clicks) and the last query.
    Kundenlistensteuerung steuerung;
    Kundenlistenabfrage abfrage;
    int LETZTE_SPALTE = 12;
    QString MAUSRAD_ZIEL; // "grid" once a mouse button went down on a listed row
    int MAUSRAD_RICHTUNG = 0;
    int VScroll_Wert = 0;
    int VScroll_Wert_alt = 0;

    // Builds the query from the controls, lists it and shows its first customer. A query that
    // cannot be built or opened leaves the list as it was (logged, no message). Asked for while
    // a search runs, it runs once that one ends, when the controls hold something else by then:
    // the list always ends on what the controls hold.
    void suche_start();
    // The IDs of the rows the list holds, in its order.
    QVector<qint64> gelistete_ids() const;
    // The selection the list shows, for commands that need it as a statement.
    const Kundenauswahl &auswahl() const { return abfrage.AKT_SUCHE_BEDINGUNG; }

    void Command_weiter_Click();
    void Command_zurueck_Click();
    void grdDataGrid_HeadClick(int spalte);
    void SSTab1_Ansicht_Click(int vorherige_ansicht);
    void Combo_suche_in_Spalte_Click();
    void Msg_Before(int delta);
    void VScroll_grid_Change();
    void suchfelder_ausrichten();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool sucht_beim_tippen() const;
    // One run of the search for what the controls hold now.
    void einmal_suchen();
    // The search controls' state into `s` (not its sort and not a handed-over selection).
    void eingaben_lesen(Kundenlistensteuerung &s) const;
    void zeile_zeigen();
    // The window's resize rule once more, after the tab strip has laid out its pages.
    void seite_einpassen();
    void aufbauen();
    void verdrahten();

    Kundenverwaltung &f_;
    QPointer<forms::RecordsetSource> quelle_;
    std::unique_ptr<MsgHook> msg_;
    QPointer<QWidget> raster_flaeche_; // the grid's viewport
    QPointer<QWidget> seite_; // the list's tab page
    QPointer<QWidget> reiter_; // SSTab1
    bool laeuft_ = false;
    bool erneut_ = false; // a search was asked for while one ran
    bool neu_gebunden_ = false;
    bool einpassen_geplant_ = false;
    int gezeigte_zeile_ = -2; // the list row whose customer the window shows
};

} // namespace kunden
