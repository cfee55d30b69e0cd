#pragma once

// The till's journal: the current company's past sales line by line or invoice by invoice,
// filtered by workstation, employee and invoice status, with the receipt of the selected row,
// printed again as a copy, and the row's invoice in the invoice window.

#include "platform/forms/boundgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/recordsetsource.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>

namespace geraete {
class Bondrucker;
}

class Journal : public forms::Form
{
    Q_OBJECT

public:
    Journal();

    static inline const QString fenstername = QStringLiteral("Journal");

    // Of the selected row: the invoice number and the customer id as the grid shows them.
    QString aktuelle_Rechnung_Nr;
    QString aktuelle_Kunde_ID;

    forms::DataGrid *grdDataGrid_Journal;
    QTabBar *SSTab_Journal_Ansicht;
    forms::ComboBox *txt_Suchstring_Arbeitsplatz;
    QLineEdit *txt_Suchstring_Mitarbeiter;
    forms::ComboBox *Combo_Journal_Rechnung_STATUS;
    QPushButton *cmd_suchen;
    QPushButton *cmd_drucken;
    QPushButton *cmd_Rechnung_anzeigen;
    QPlainTextEdit *Druckausgabe;
    QLabel *Label1;
    geraete::Bondrucker *drucker;

    void journal_liste_laden();
    void kassenbon_laden();
    void kassenbon_nachdrucken();
    void cmd_Rechnung_anzeigen_Click();
    // The receipt the preview shows, with its CR and LF as printed.
    const QString &kassenbon() const { return bon_; }

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    QString zelle(int spalte) const;

    QString bon_; // the receipt as shown, with its CR and LF

    QPointer<forms::RecordsetSource> quelle_;
    bool laedt_ = false;
};
