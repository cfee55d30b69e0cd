#pragma once

// The cash-book window: the entries of a month with their sums and the cash balance, new
// entries of the open month, deleting entries of the open month, the month closing and the
// opening balance of an empty cash book.

#include "main/closing/kassenbuch.h"
#include "platform/chart/rmchart.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/forms.h"
#include "platform/forms/listview.h"
#include "platform/forms/recordsource.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

class Kassenbuch : public forms::Form
{
    Q_OBJECT

public:
    Kassenbuch();

    static inline const QString fenstername = QStringLiteral("Kassenbuch");
    static QString abschluss_frage(const QString &monat, const QString &jahr);
    static QString falscher_monat(const QString &monat);

    QString MONAT_Auswahl;
    QString JAHR_Auswahl;
    int Anzahl_Eintraege = 0;
    QString Datensatz_Status = QStringLiteral("RUHE");
    QString Listen_SQL;

    QTabWidget *SSTab1;
    forms::ComboBox *Combo_MONAT_Auswahl;
    forms::ComboBox *Combo_JAHR_Auswahl;
    forms::ComboBox *Combo_Kategorie_Suche;
    QPushButton *cmd_export_grid_to_csv;
    forms::DataGrid *grdDataGrid;
    forms::ControlArray<QLineEdit> txtFields;
    forms::ComboBox *Combo_MwST_Satz;
    QLabel *ID_Nummer;
    QLabel *lbl_summe_einnahme;
    QLabel *lbl_summe_ausgaben;
    QLabel *lbl_summe_ust;
    QLabel *lbl_summeKassenbestand_akt_Monat;
    QLabel *lbl_summe_DS;
    QFrame *Picture_Monat_abschliessen;
    QPushButton *cmd_Monat_abschliessen;
    QPushButton *cmd_neu_DS;
    QPushButton *cmd_SPEICHERN;
    QPushButton *cmd_bearbeiten_ABBRUCH;
    QPushButton *cmd_loesche_DS;
    // The evaluation tab.
    forms::ComboBox *Combo_Statistik_Auswahl;
    forms::ComboBox *Combo_Statistik_Auswahl_Einheit;
    QCheckBox *Check_Statistik_Status_Auswahl;
    forms::ListView *Tabelle_Statistik;
    chart::RMChart *RMChartX1;
    QPushButton *cmd_SAVE_RMChart_Verkauf_7_16_Relation;
    QPushButton *cmd_drucken;

    void kassenbuch_liste_filtern();
    // Fills the voucher-kind filter with the kinds of the company's cash book.
    void liste_laden();
    void cmd_export_grid_to_csv_Click();
    void cmd_neu_DS_Click();
    void cmd_SPEICHERN_Click();
    void cmd_bearbeiten_ABBRUCH_Click();
    void cmd_loesche_DS_Click();
    void cmd_Monat_abschliessen_Click();
    // The figures of the chosen year and kind, as list and chart.
    void kassenbuch_statistik_zeichnen();
    void Combo_Statistik_Auswahl_Click();
    void cmd_SAVE_RMChart_Verkauf_7_16_Relation_Click();
    // The cash-book report of the listed entries with the chart as drawn.
    void cmd_drucken_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    // True when the cash book holds an entry of the shown month afterwards.
    bool anfangsbestand_anfordern();
    void bearbeiten(bool neu);
    void steuer_berechnen(int feld);
    void aktuellen_eintrag_zeigen();
    // A new entry filled with the counter-entry of a row a Z closing wrote.
    void gegenbuchung_vorbereiten(const kassenbuch::Eintrag &gegenbuchung);

    forms::MemoryRecordSource *eintraege_;
    QVariantList listen_werte_; // the values bound to Listen_SQL
    bool rechnet_ = false;
    qint64 beleg_vorschlag_ = 0; // voucher number drawn for the new entry; 0: none
    QString eintrag_schluessel_; // the new entry's booking key until it is stored
};

namespace kassenbuch {
// Before an entry in a month without entries: an empty cash book gets its opening balance
// through the dialog (true once it is written); a cash book with entries refuses with a warning.
bool anfangsbestand_pruefen();
// Before a Z closing that books into the cash book, while no transaction is open: an empty cash
// book gets its opening balance first (the dialog above). Nothing else is asked: the closing
// itself refuses, with the month named, when the cash book has no open month for its day.
void anfangsbestand_vor_z_abschluss();
} // namespace kassenbuch

// The opening-balance dialog of an empty cash book.
class Kassenbuch_Erstbestand_eintragen : public forms::Form
{
    Q_OBJECT

public:
    Kassenbuch_Erstbestand_eintragen();

    // Kept after the dialog has closed.
    static inline QString Anfangsbestand_Betrag;
    static inline int Anfangsbestand_Monat = 0;
    static inline int Anfangsbestand_Jahr = 0;
    static inline bool Anfangsbestand_Abbruch = true;

    QLabel *Label_hinweis;
    forms::ComboBox *Combo_MONAT_Auswahl;
    forms::ComboBox *Combo_JAHR_Auswahl;
    QLineEdit *txt_Anfangsbestand;
    QPushButton *cmd_ok;
    QPushButton *cmd_Abbruch;

protected:
    void Form_Load() override;
    // Enter, on its release: month, then year, then amount; in the amount it confirms.
    bool eventFilter(QObject *watched, QEvent *event) override;
};
