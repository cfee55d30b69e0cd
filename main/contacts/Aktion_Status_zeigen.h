#pragma once

// The window "Aktion Status": the action log of one customer or of all, printed as a letter or
// deleted as shown.

#include "main/contacts/aktion_status_liste.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/recordsetsource.h"

#include <QLabel>
#include <QPushButton>

class Aktion_Status_zeigen : public forms::Form
{
    Q_OBJECT

public:
    static inline const QString fenstername = QStringLiteral("Aktion_Status_zeigen");

    Aktion_Status_zeigen();

    // Opens the one window for the customer (0: all), or turns the open one to that customer.
    static Aktion_Status_zeigen *fuer_kunde_zeigen(qint64 ku_id);

    QLabel *Menu_oben;
    QLabel *Label0, *Label1;
    QLabel *txt_Suchstring_Re_Nr, *txt_Suchstring_KU_ID;
    QPushButton *Command1, *cmd_aktuellen_Kunde_Rechnung_anzeigen, *cmd_druck_report,
        *cmd_loesche_DS;
    QLabel *lbl_Aktion_Status_Protokoll;
    forms::DataGrid *grdDataGrid;

    qint64 Ku_ID = 0;

    void aktion_status_liste_laden();
    void Command1_Click();
    void cmd_aktuellen_Kunde_Rechnung_anzeigen_Click();
    void cmd_loesche_DS_Click();
    void cmd_druck_report_Click();
    // The IDs of the listed lines, in list order.
    QVector<qint64> gezeigte_ids() const;

protected:
    void Form_Load() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void groessen_anpassen();

    static inline qint64 erster_kunde_ = 0;
    forms::RecordsetSource *quelle_;
    aktion_status_liste::Abfrage abfrage_;
    qint16 re_nr_ = 0;
};
