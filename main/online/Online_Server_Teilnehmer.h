#pragma once

// The participants of the company's own online server: allow, refuse or remove them.

#include "platform/forms/boundgrid.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/forms.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace forms {
class RecordsetSource;
}

class Online_Server_Teilnehmer : public forms::Form
{
    Q_OBJECT

public:
    Online_Server_Teilnehmer();

    static inline const QString fenstername = QStringLiteral("Online_Server_Teilnehmer");

    long Mandant_NR = 0;

    QComboBox *Combo_Suchspalte;
    QLineEdit *Suchwort;
    QPushButton *cmd_ansicht_refresh;
    forms::DataGrid *grdDataGrid;
    QLabel *ID_Nummer;
    QComboBox *Combo_Erlaubnis;
    forms::ControlArray<QRadioButton> KundenSelektion;
    QPushButton *cmd_schreiben;
    QPushButton *cmd_loeschen;
    QLabel *lbl_Anzahl_User;
    QLabel *lbl_Zugangskennung;

    // Shows the participants of the company's server (the loading steps after the icon).
    void zeigen(long mandant_id);
    void liste_aktualisieren();
    void cmd_schreiben_Click();
    void cmd_loeschen_Click();

protected:
    void Form_Load() override;

private:
    // The IDs of every listed row with "alle angezeigten Kunden", else of the current row alone
    // (none without a current row).
    QList<qint64> betroffene_ids() const;

    forms::RecordsetSource *quelle_;
};
