#pragma once

// The window "Bestand Änderung Übersicht": the stock-change log of one article or of all, with
// filters, the stock history of the selected row's article, the CSV export and the clean-up.

#include "main/stock/bestandsprotokoll.h"
#include "main/stock/oeffnerfenster.h"
#include "platform/chart/rmchart.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/forms.h"
#include "platform/forms/recordsetsource.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class Bestand_protokoll : public Oeffnerfenster
{
    Q_OBJECT

public:
    static inline const QString fenstername = QStringLiteral("Bestand_protokoll");

    Bestand_protokoll();

    forms::DataGrid *grdDataGrid;
    QFrame *Picture_erweiterte_suche;
    QLineEdit *txt_Mitarbeiter, *txt_Artikel_Bez, *txt_Artikel;
    QRadioButton *Option_zeige_nur_fehler[3];
    QPushButton *cmd_alle_artikel_anzeigen, *cmd_suche_akt, *cmd_csv_export,
        *cmd_leschen_aktuell_angezeigte_Bestandaenderungen;
    chart::RMChart *RMChart_Bestand_Verlauf;
    QLabel *Label_Best_Verlauf;

    // Set by the opener before it shows the window: above 0 lists that article only.
    qint64 ARTIKEL_ID_Nr = 0;

    void protokoll_liste_laden();
    void cmd_alle_artikel_anzeigen_Click();
    void cmd_csv_export_Click();
    void cmd_leschen_Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void Form_Load() override;
    void beim_ersten_zeigen() override;
    void Form_Unload(bool &cancel) override;

private:
    bestandsprotokoll::Filter filter() const;
    void protokoll_filter_setzen();
    void verlauf_markierter_artikel_zeigen();

    forms::RecordsetSource *quelle_;
    qint64 ARTIKEL_ID_markiert = 0;
    bool laedt_ = false; // binding moves the grid: no row is selected by it
};
