#pragma once

// The customer search window: the program's customer picker. A caller registers its name with
// UEBERGABE_VON_Fenster and shows the window modally (kundensuche::kundensuche_fuer_aufrufer);
// the take-over (kundensuche_uebernahme.h) hands the chosen customer back. Opened from the menu
// it browses, and its take-over shows the customer in the customer window.

#include "main/customers/kundensuche_abfrage.h"
#include "main/customers/kundensuche_uebernahme.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/datepicker.h"
#include "platform/forms/events.h"
#include "platform/forms/forms.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <functional>
#include <memory>

class MsgHook;
namespace forms {
class PagedRecordSource;
}

class KundenSuche : public forms::Form
{
    Q_OBJECT

public:
    KundenSuche();
    ~KundenSuche() override;

    static constexpr int breite = 13200;
    static constexpr int hoehe = 7080;

    QMenuBar *Menueleiste;
    QMenu *Mnu_tools;
    QAction *Mnu_Kundenverwaltung_oeffnen; // objectName Mnu_Kundenverwaltung_öffnen
    QLineEdit *txt_Suchstring;
    forms::ComboBox *Combo_suche_in_Spalte;
    QPushButton *cmd_uebernehmen;
    QLabel *Label_Datum;
    forms::ComboBox *Combo_suche_nach_Datum;
    forms::DatePicker *txt_DATUM_von;
    forms::DatePicker *txt_DATUM_bis;
    QCheckBox *Check_kundenberater;
    QLabel *Label_Status;
    forms::ComboBox *Combo_Ku_Status_suche;
    QTabBar *SSTab1_Ansicht;
    forms::DataGrid *grdDataGrid;
    QScrollBar *VScroll_grid;
    QLabel *lbl_Anzahl_DS;
    QFrame *Frame2;
    forms::ControlArray<QLineEdit> txtFields; // 0: ID of the grid's current row
    QMenu *Menu_suche;
    QAction *Menu_suchen;
    QAction *Menu_schliessen; // objectName Menu_schließen

    // The registered caller; it outlives the window (callers register, then open it).
    static void UEBERGABE_VON_Fenster(const QString &name) { aufrufer_fenster = name; }
    static const QString &Aufrufer_Fenster() { return aufrufer_fenster; }

    void kundensuche_starten();
    void cmd_uebernehmen_Click();
    // The take-over of the grid's current customer for the registered caller.
    kundensuche::Ergebnis uebernahme_ausfuehren();
    void Mnu_Kundenverwaltung_oeffnen_Click();

    // The state of the last search (for the column headers and tests).
    const kundensuche::Suchsteuerung &steuerung() const { return steuerung_; }
    const artikel::Abfrage &letzte_abfrage() const { return abfrage_; }
    bool einstellungen_merken = false;
    QString mausrad_ziel;
    int VScroll_Wert_alt = 0;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void aufbauen();
    void verdrahten();
    void suchen_wenn_bereit();
    bool sucht_beim_tippen() const;
    void Msg_Before(int delta);
    void VScroll_grid_Change();
    void grdDataGrid_Click();
    qint64 aktuelle_id() const;
    kundensuche::Suchsteuerung steuerung_lesen() const;

    static inline QString aufrufer_fenster;
    bool Ladevorgang = false;
    kundensuche::Suchsteuerung steuerung_;
    artikel::Abfrage abfrage_;
    QPointer<forms::PagedRecordSource> quelle_;
    std::unique_ptr<MsgHook> Msg;
};

namespace kundensuche {

inline const QString sektion = QStringLiteral("KundenSuche");

// The program's connection: the customer window shows what a search without caller takes over.
void kundensuche_einrichten();

// The search window as the menu opens it: without caller, not modal.
::KundenSuche *kundensuche_oeffnen();

// The search for a caller: the caller is registered, an open search window is closed first,
// `steuerelemente` presets controls of the loaded window (their change handling runs) and the
// window is shown modally; returns when it has closed.
void kundensuche_fuer_aufrufer(const QString &aufrufer,
                               const std::function<void(::KundenSuche &)> &steuerelemente = {});

// A take-over without the user: the caller is registered, the search stands on the search text
// in that column, and its first row is taken over at once. The window closes when the caller got
// the customer; else (no row: the message) it is closed too. True when the caller got one.
bool kunde_direkt_uebernehmen(const QString &aufrufer, const QString &suchspalte,
                              const QString &suchtext);

} // namespace kundensuche
