#pragma once

// The window "Warenbewegungen": the goods receipts of one article (with its average net purchase
// price) or of all articles narrowed by four filter boxes, their CSV export, and the stock-change
// log of the marked row's article.

#include "main/stock/oeffnerfenster.h"
#include "main/stock/wareneingaenge_liste.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/recordsetsource.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class Wareneingaenge : public Oeffnerfenster
{
    Q_OBJECT

public:
    static inline const QString fenstername = QStringLiteral("Wareneingaenge");

    Wareneingaenge();

    forms::DataGrid *grdDataGrid;
    QFrame *Picture_erweiterte_suche;
    QLineEdit *txt_Mitarbeiter, *txt_Artikel, *txt_Lieferant, *txt_Best_NR;
    QLabel *lbl_Lager_EK;
    QPushButton *cmd_suche_akt, *cmd_csv_export, *cmd_bestandsprotokoll;

    // Set by the opener before it shows the window: an article ID above 0 lists that article's
    // receipts through the SELECT of the list columns; anything else lists every receipt.
    QString ARTIKEL_ID_Nr;
    QString SQL_String_Wareneingang_Abfrage;

    void wareneingaenge_liste_laden();
    void cmd_csv_export_Click();
    void cmd_bestandsprotokoll_Click();
    QString markierter_artikel() const { return ARTIKEL_ID_markiert; }

protected:
    void Form_Load() override;
    void beim_ersten_zeigen() override;
    void Form_Unload(bool &cancel) override;
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 artikel_nr() const;
    void wareneingaenge_filter_setzen();

    forms::RecordsetSource *quelle_;
    std::optional<wareneingaenge::Filter> filter_;
    std::optional<wareneingaenge::Abfrage> liste_;
    QString ARTIKEL_ID_markiert;
    bool laedt_ = false; // binding moves the grid: no row is marked by it
};
