#pragma once

// The table explorer ("Datenbank Explorer"): any table of the database in a data grid, searched,
// sorted and exported; changes in support mode, or in the one table another window hands over.
// The rules live in tabellen_explorer.h; this window wires its controls to them.

#include "main/admin/tabellen_explorer.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace forms {
class RecordsetSource;
}

class datenbank_explorer : public forms::Form
{
    Q_OBJECT

public:
    static inline const QString fenstername = QStringLiteral("datenbank_explorer");

    // The one table to show and maintain, read when the window loads; "" for the whole database.
    static inline QString spezial_Tabelle_Uebergabe;
    // The rows of that table handed over with it (none: every row), read with it.
    static inline tabellen_explorer::Zeilenfilter spezial_Zeilenfilter;
    // The window loaded for that table and its rows ("" for the whole database). A loaded window
    // showing another table, other rows (or the whole database) is loaded anew; one showing them
    // stays.
    static datenbank_explorer *laden(const QString &tabelle,
                                     const tabellen_explorer::Zeilenfilter &filter = {});
    // The same, shown without waiting.
    static datenbank_explorer *oeffnen(const QString &tabelle,
                                       const tabellen_explorer::Zeilenfilter &filter = {});

    datenbank_explorer();
    ~datenbank_explorer() override;

    bool support_admin = false;

    QLabel *bggrau;
    forms::ComboBox *Combo_Tabelle;
    QLineEdit *txt_sortierung_nach_spalte;
    forms::ControlArray<QRadioButton> Option_sortierung_richtung;
    QLineEdit *txt_suche;
    forms::ComboBox *Combo_spalte;
    QLineEdit *txt_suche2;
    forms::ComboBox *Combo_spalte2;
    QPushButton *cmd_aktualiseren;
    forms::DataGrid *grdDataGrid;
    QLabel *lbl_Anzahl_DS;
    QLabel *DS_GSAMT;
    QLabel *Label3;
    QLabel *lbl_db_dateigroesse;
    QLabel *lbl_STATUS;
    QWidget *Picture_DO_SQL;
    QLineEdit *txt_SQL_DO;
    QPushButton *cmd_SQL_DO;
    QPushButton *cmd_support_active;
    QPushButton *DS_loeschen;
    QPushButton *tab_NEU_DS;
    QPushButton *tab_leeren;
    QPushButton *tab_loeschen; // objectName tab_löschen
    QPushButton *speichern;
    QPushButton *Cmd_Datenexport;
    QPushButton *cmd_explorer_oeffnen_2;

    const tabellen_explorer::Explorer &explorer() const { return *explorer_; }

    void tabelle_anzeigen();
    void cmd_SQL_DO_Click();
    void cmd_support_active_Click();
    void grdDataGrid_HeadClick(int spalte);
    void speichern_Click();
    void DS_loeschen_Click();
    void tab_NEU_DS_Click();
    void tab_leeren_Click();
    void tab_loeschen_Click();
    void Cmd_Datenexport_Click();

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent *ereignis) override;

private:
    void tabellen_liste_laden();
    void spaltenlisten_laden();
    void knoepfe_zeigen();
    void bearbeitung_fuer_spalte();
    QString spaltenname(int spalte) const;
    QVariant zeilen_id(int zeile) const;
    tabellen_explorer::Ansicht ansicht() const;

    std::unique_ptr<tabellen_explorer::Explorer> explorer_;
    QPointer<forms::RecordsetSource> quelle_;
    int still_ = 0; // loads caused by the window's own changes of its controls wait
};
