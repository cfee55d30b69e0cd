#pragma once

// The window "Lagerliste": the rows of a stock list (the selection before a count, or the list
// archived when an inventory was closed) in a grid, and their CSV export.

#include "main/stock/oeffnerfenster.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/recordsetsource.h"

#include <QPushButton>
#include <functional>

// Headings of a stock list's grid: the store's stock column (Bestand_Lager_1) named after the
// store, the others as every grid heads them.
std::function<QString(const QString &feld)> lagerliste_titel(const QString &lager);

class Inventur_Lagerliste : public Oeffnerfenster
{
    Q_OBJECT

public:
    Inventur_Lagerliste();

    forms::DataGrid *grdDataGrid;
    QPushButton *cmd_layout_neu_laden;
    QPushButton *cmd_export_grid_to_csv;
    QPushButton *cmd_Inventur_Lagerliste_Drucken;

    // The query whose rows the window shows; set by the opener before it shows the window.
    QString SQL_befehl;
    QVariantList SQL_werte; // its bound values
    QString lager; // the store whose stock the list shows, "" when none or not known

    void neu_laden();
    void cmd_Inventur_Lagerliste_Drucken_Click();
    void cmd_export_grid_to_csv_Click();

protected:
    void beim_ersten_zeigen() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    forms::RecordsetSource *quelle_;
    bool drucken_aktiv = false;
};
