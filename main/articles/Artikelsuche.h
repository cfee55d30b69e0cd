#pragma once

// The article search window: the program's article picker. A caller registers its name with
// UEBERGABE_VON_Fenster, sets the public members and shows the window modally; the take-over
// (artikelsuche_uebernahme.h) hands the chosen article back. Opened from the menu it browses,
// and its take-over shows the article in the article window.

#include "main/articles/artikelsuche_abfrage.h"
#include "main/core/scanner_empfang.h"
#include "platform/ado/recordset.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/datepicker.h"
#include "platform/forms/events.h"
#include "platform/forms/forms.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QVariant>
#include <functional>
#include <memory>

class MsgHook;
namespace Public {
class Hintergrundabfrage;
}
namespace forms {
class RecordsetSource;
}

class Artikelsuche : public forms::Form, public Public::ScannerEmpfaenger
{
    Q_OBJECT

public:
    Artikelsuche();
    ~Artikelsuche() override;

    static constexpr int hoehe_kurz = 6975;
    static constexpr int hoehe_lang = 8685;
    static constexpr int breite = 10400;

    QLineEdit *txt_Suchstring;
    forms::ComboBox *Combo_suche_in_Spalte;
    QLabel *Bild1_Artikel;
    QPushButton *cmd_uebernehmen;
    QPushButton *cmd_bearbeiten_ABBRUCH;
    QLabel *Label_Kategorie;
    forms::ComboBox *Combo_Kategorie;
    QLabel *Label_Kategorie23;
    forms::ComboBox *Combo_KategorieB;
    forms::ComboBox *Combo_KategorieC;
    QTabBar *SSTab1_Ansicht;
    forms::DataGrid *grdDataGrid;
    QScrollBar *VScroll_grid;
    QLabel *Label_angezeigt;
    QLabel *lbl_Anzahl_DS;
    QLabel *lbl_letzter_VK_kunde;
    QPushButton *cmd_zeige_mehr_suchkriterien;
    QCheckBox *Check_Lagerartikel;
    QCheckBox *Check_POS;
    QCheckBox *Check_BestandgroesserNull;
    QLabel *Label_Datum;
    forms::ComboBox *Combo_suche_nach_Datum;
    forms::DatePicker *txt_DATUM_von;
    forms::DatePicker *txt_DATUM_bis;
    QLabel *Label_Lieferant;
    forms::ComboBox *Combo_Lieferant;
    QLineEdit *Lieferant;
    QLabel *Label_SN;
    QLineEdit *txt_einzelne_SN_Liste_hinzufuegen; // objectName txt_einzelne_SN_Liste_hinzufügen
    QLabel *Label_Hauptlager;
    forms::ComboBox *Combo_HauptLager_Auswahl2;
    QLabel *Label_Lagerort;
    forms::ComboBox *Combo_LAGERORT_im_Lagerl_Auswahl2;
    forms::ControlArray<QLineEdit> txtFields; // 0: ID, 1: Bild1 of the current row
    QMenu *Menu_Suche;
    QAction *Menu_suchen;
    QAction *Menu_schliessen; // objectName Menu_schließen

    // --- Public members the callers set ---
    QString suchspalte_wert;
    QString suchstringwert;
    QString ARTIKEL_ID;
    QVariant kundeid;
    int EINZELNE_SN_ARTIKEL_ID = 0;
    int temp_Preisgruppe = 0;
    QVariant angeforderte_Menge_aus_verkauf;

    // Registers the caller; members a former caller set are cleared, so nothing of its sale
    // reaches this one.
    void UEBERGABE_VON_Fenster(const QString &name);
    const QString &Aufrufer_Fenster() const { return Aufrufer_Fenster_; }

    void suche_start();
    void cmd_uebernehmen_Click();
    void serielle_scanner_daten_uebergabe(const QString &code);
    void serielle_scanner_daten_uebergabe(QString &code) override
    {
        serielle_scanner_daten_uebergabe(std::as_const(code));
    }

    // The state of the last search (for the column headers and tests).
    const artikel::Suchsteuerung &steuerung() const { return steuerung_; }
    const artikel::Suchabfrage &letzte_abfrage() const { return abfrage_; }
    bool Einstellungen_geaendert = false;

    // Runs in the constructor of the next instance, before its load step (artikelsuche_laden).
    static inline std::function<void(Artikelsuche &)> vor_dem_laden;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void aufbauen();
    void verdrahten();
    void zeige_mehr_suchkriterien_Click();
    // The criteria below the check boxes, shown only while the window is tall.
    QList<QWidget *> weitere_kriterien() const;
    void grdDataGrid_Click();
    void sn_taste(QKeyEvent *taste);
    void Msg_Before(int delta);
    void VScroll_grid_Change();
    void bild_zeigen(int index);
    // The count label and the scroll bar's range for the rows known.
    void anzahl_zeigen();
    bool sucht_beim_tippen() const;
    artikel::Suchsteuerung steuerung_lesen() const;

    QString Aufrufer_Fenster_;
    bool Ladevorgang = false;
    artikel::Suchsteuerung steuerung_;
    artikel::Suchabfrage abfrage_;
    // A result longer than its first page (artikel::erste_seite_zeilen) holds its IDs and the
    // pages last shown; the IDs are read by `rest_` beside the window.
    ado::Recordset ergebnis_;
    QPointer<forms::RecordsetSource> quelle_;
    Public::Hintergrundabfrage *rest_ = nullptr;
    std::unique_ptr<MsgHook> Msg;
    QString Mausrad_Ziel;
    int Mausrad_Richtung = 0;
    int VScroll_vorher = 0;
};

namespace artikel {

// The search window as the menu opens it: without caller, not modal.
::Artikelsuche *artikelsuche_oeffnen();

// Makes this window the article choice of the bundle tab and the offer-price overview.
void artikelsuche_einrichten();

// The search loaded for a caller, not shown: an open search window is closed first; the caller
// is registered and `mitglieder` sets the public members before the load step, which reads them.
::Artikelsuche *artikelsuche_laden(const QString &aufrufer,
                                   const std::function<void(::Artikelsuche &)> &mitglieder = {});

// The same, then `steuerelemente` presets controls (their change handling runs) and the window
// is shown modally; returns when it has closed.
void artikelsuche_fuer_aufrufer(const QString &aufrufer,
                                const std::function<void(::Artikelsuche &)> &mitglieder = {},
                                const std::function<void(::Artikelsuche &)> &steuerelemente = {});

} // namespace artikel
