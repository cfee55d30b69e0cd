/*
 * Declares a form that previews an article selection and publishes it; abfrage_ carries the
 * selection from the preview to the publishing step, and stop_ carries a cancel request into the
 * running one.
 */
#pragma once

// Publishing a selection of the shop's articles to the company's own online server.

#include "main/online/artikel_publizieren.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class QXprogressBar;

namespace forms {
class RecordsetSource;
}

class Online_Server_synchronisieren : public forms::Form
{
    Q_OBJECT

public:
    Online_Server_synchronisieren();

    static inline const QString fenstername = QStringLiteral("Online_Server_synchronisieren");

    // 0 means not chosen; Form_Load() then takes the current company.
    long Mandant_NR = 0;
    QString Tabelle = QStringLiteral("Artikel");

    // Keys 0 to 7: the key column, name, stock, computed availability and four extras.
    forms::ControlArray<QComboBox> Combo_Feld;
    QLineEdit *txt_lieferbar_ab_lagerMenge;
    QCheckBox *Check_POS;
    QCheckBox *Check_Lagerartikel;
    QComboBox *Combo_Suchspalte;
    QLineEdit *Suchwort;
    forms::DataGrid *grdDataGrid;
    QPushButton *cmd_ansicht_refresh;
    QPushButton *cmd_start_Abgleich;
    QPushButton *cmd_teilnehmer_edit;
    QWidget *Picture_Status;
    QXprogressBar *QXprogressBar1;
    QLabel *lbl_STATUS;

    void artikelauswahl_laden();
    void cmd_start_Abgleich_Click();
    void cmd_teilnehmer_edit_Click();

    // Opens the participants window for a company; set by the program, unset: nothing.
    static inline std::function<void(long mandant_id)> teilnehmer_zeigen;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    void status(const QString &text);
    bool laeuft() const;

    forms::RecordsetSource *quelle_;
    // Empty until a selection was built, and again after one that could not be built.
    std::optional<online::Auswahlabfrage> abfrage_;
    // Set by a cancel click or by closing during a run, cleared at the next start.
    bool stop_ = false;
};
