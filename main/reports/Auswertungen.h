#pragma once

// The evaluations window: the six standard evaluations of a period, or an own query from the
// filter controls (with a second one for comparison), each as a list of sale lines and as sums
// with the split by two VAT rates. The queries and figures are built and read by auswertung.h;
// this window wires its controls to them.

#include "main/reports/auswertung.h"
#include "platform/chart/rmchart.h"
#include "platform/forms/forms.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <array>
#include <functional>

namespace forms {
class ComboBox;
class DataGrid;
class DatePicker;
class RecordsetSource;
} // namespace forms

namespace auswertung {

// What the window uses of the main window; unset members are skipped.
struct Umgebung
{
    std::function<void(const QString &fenster)> taskmanager;
    std::function<void(const QString &fenster)> task_kill;
    // The logged-on operator's employee ID (0: nobody).
    std::function<qint64()> bediener_id;
};
Umgebung &umgebung();

} // namespace auswertung

class Auswertungen : public forms::Form
{
    Q_OBJECT

public:
    static inline const QString fenstername = QStringLiteral("Auswertungen");

    Auswertungen();
    ~Auswertungen() override;

    QTabWidget *SSTab1;
    // Tab 0.
    QLabel *lbl_Mandant_Name;
    forms::ControlArray<QRadioButton> Option_Abfrage_Art;
    QGroupBox *Frame_Auswertung_1_standard_auswertungen;
    forms::ComboBox *Combo_vordefinierte_abfrage;
    forms::DatePicker *txt_DATUM_vordef_von;
    forms::DatePicker *txt_DATUM_vordef_bis;
    forms::ControlArray<QLineEdit> txt_Zeit_vordef_von;
    forms::ControlArray<QLineEdit> txt_Zeit_vordef_bis;
    QGroupBox *Frame_Auswertung_1_Benutzerdefinierte_Eingabe;
    forms::ComboBox *Combo_Abfrage_Name;
    QPushButton *cmd_gespeicherte_Abfrage_laden;
    QPushButton *cmd_gespeicherte_Abfrage_loeschen;
    forms::ComboBox *Combo_Auswertung_1_Ansicht;
    QWidget *Picture_benutzerdefinierte_auswertung;
    forms::ComboBox *Combo_Rechnung_Status;
    forms::ComboBox *Combo_Zahlung_Status;
    forms::ComboBox *Combo_Verkaufsart;
    forms::ComboBox *Combo_suche_nach_Datum;
    QWidget *Picture_Datum_Wahl;
    forms::DatePicker *txt_DATUM_von;
    forms::DatePicker *txt_DATUM_bis;
    forms::ControlArray<QLineEdit> txt_Zeit_von;
    forms::ControlArray<QLineEdit> txt_Zeit_bis;
    forms::ComboBox *Combo_Name;
    forms::ComboBox *Combo_Name_EXAKTE_SUCHE;
    QLineEdit *txt_Name;
    forms::ComboBox *Combo_Tel_Mail_Fax;
    forms::ComboBox *Combo_Tel_Mail_Fax_EXAKTE_SUCHE;
    QLineEdit *txt_Tel_Mail_Fax;
    forms::ComboBox *Combo_PLZ_EXAKTE_SUCHE;
    QLineEdit *txt_PLZ;
    forms::ComboBox *Combo_ORT_EXAKTE_SUCHE;
    QLineEdit *txt_Ort;
    forms::ComboBox *Combo_Stadtteil_EXAKTE_SUCHE;
    QLineEdit *txt_Stadtteil;
    forms::ComboBox *Combo_Land_EXAKTE_SUCHE;
    QLineEdit *txt_land;
    forms::ComboBox *Combo_Mitarbeiter;
    QLabel *lbl_Mitarbeiter_ID;
    QLineEdit *txt_Arbeitsplatz;
    QLineEdit *txt_artikelbezeichnung;
    QLineEdit *txt_Artikel_vk_brutto;
    QLineEdit *txt_EAN;
    QLineEdit *txt_ArtikelNR;
    QLineEdit *txt_Lagerort;
    forms::ComboBox *Kategorie_Nr;
    forms::ComboBox *Combo_Kategorie;
    forms::ComboBox *Combo_MwST_Satz_1;
    forms::ComboBox *Combo_MwST_Satz_2;
    forms::ComboBox *Combo_sortierung_nach_spalte;
    forms::ControlArray<QRadioButton> Option_sortierung_richtung;
    QPushButton *cmd_Eingabe_Auswertung_1_Speichern;
    QPushButton *cmd_Eingabe_Auswertung_1_NEU;
    QPushButton *cmd_Eingabe_Auswertung_1_Start;

    // Tab 1: the figures of query n are element n.
    forms::ControlArray<QLabel> lbl_Mitarbeiter;
    forms::ControlArray<QLabel> lbl_brutto, lbl_netto, lbl_MwSt_Summe;
    forms::ControlArray<QLabel> lbl_brutto_16, lbl_netto_16, lbl_MwSt_16;
    forms::ControlArray<QLabel> lbl_brutto_7, lbl_netto_7, lbl_MwSt_7;
    forms::ControlArray<QLabel> lbl_netto_0;
    forms::ControlArray<QLabel> lbl_angebotsgebuehr, lbl_verkaufsprovision, lbl_summe_gebuehren,
        lbl_Posten_Summe_porto;
    forms::ControlArray<QLabel> lbl_EK, lbl_MwSt_Summe_EK, lbl_Gewinn;
    forms::ControlArray<QGroupBox> Frame_MwST_Satz_1, Frame_MwST_Satz_2;
    forms::ControlArray<QLabel> Waehrung_Kurzname;
    forms::ControlArray<chart::RMChart> RMChart_Verkauf_7_16_Relation;
    forms::ControlArray<QPushButton> cmd_DRUCK_RMChart_Verkauf_7_16_Relation,
        cmd_SAVE_RMChart_Verkauf_7_16_Relation;
    QGroupBox *Frame_Print;
    forms::ComboBox *Combo_Drucker_Auswahl;
    QPushButton *cmd_drucken;

    // Tab 2.
    forms::ControlArray<QLabel> lbl_Mitarbeiter2;
    forms::ControlArray<forms::DataGrid> grdDataGrid;
    forms::ControlArray<QPushButton> cmd_export_grid_to_csv;
    forms::ControlArray<QPushButton> CSV_Export_Neu;

    // Members of the window.
    int Abfrage_Nr = 0;
    QString Rechnung_Status_Wahl;

    void cmd_Eingabe_Auswertung_1_Start_Click();
    void cmd_Eingabe_Auswertung_1_NEU_Click();
    void Option_Abfrage_Art_Click(int index);
    void cmd_drucken_Click();
    void cmd_DRUCK_RMChart_Verkauf_7_16_Relation_Click(int n);
    void cmd_SAVE_RMChart_Verkauf_7_16_Relation_Click(int n);
    void cmd_export_grid_to_csv_Click(int n);
    // List n through the export designer, with its tables, condition and bound values.
    void CSV_Export_Neu_Click(int n);

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    class Bau;
    void seite_abfrage();
    void seite_summen();
    void seite_liste();
    void verbinden();

    void saetze_vorbelegen();
    void satzrahmen_beschriften();
    void mitarbeiter_suchen();
    auswertung::Filter filter() const;
    void standardauswertung_ausfuehren();
    // The own query of the filters as list and sums for query n; false when a message stopped it.
    bool abfrage_erstellen(int n, const auswertung::Filter &filter);
    void gespeicherte_abfrage_starten();
    void abfrage_speichern();
    void abfrage_loeschen();
    void abfragen_laden();
    // Shows the list and the sums of query n; false (after a message) when a query failed.
    bool anzeigen(int n, const auswertung::Abfrage &abfrage, bool mit_summen);
    void summen_zeigen(int n, const auswertung::Summen &s);
    void summen_leeren(int n);
    // The trace entries of a sums run while the trace switch is on: the query, then the three
    // totals as shown.
    void summen_protokollieren(int n, const auswertung::Abfrage &abfrage);
    void meldung(const auswertung::Meldung &m);

    std::array<forms::RecordsetSource *, 2> listen_ {};
    // The list of query n as last run, for its CSV export; none after a reset.
    std::array<std::optional<auswertung::Abfrage>, 2> einzelliste_;
    bool laeuft_ = false;
    // The filters of the own queries as built, and when (a preset is stored as that period).
    std::array<std::optional<auswertung::Filter>, 2> gebaut_;
    QDateTime gebaut_um_;
};
