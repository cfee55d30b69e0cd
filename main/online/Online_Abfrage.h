#pragma once

// A viewer of one table of an online server database: a supplier's or the company's own.

#include "platform/forms/boundgrid.h"
#include "platform/forms/forms.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace forms {
class RecordsetSource;
}

class Online_Abfrage : public forms::Form
{
    Q_OBJECT

public:
    Online_Abfrage();

    static inline const QString fenstername = QStringLiteral("Online_Abfrage");

    // The inputs of one opening.
    struct Eingaben
    {
        qint64 ID_Nummer = 0; // supplier whose server is queried
        long Mandant_NR = 0; // company whose own server is queried
        QString Abfrage_Tabelle;
        QString Suchfeld;
        QString Suchbegriff;
        qint64 LOKALE_ARTIKEL_ID = 0;
    };
    Eingaben eingaben;

    QLineEdit *Text_tabelle;
    QComboBox *Combo_Suchspalte;
    QLineEdit *Suchwort;
    QPushButton *cmd_ansicht_refresh;
    forms::DataGrid *grdDataGrid;
    QLabel *lbl_lieferant_name;
    QLabel *lbl_SUCHSPALTE_AUF_SERVER;
    QLabel *lbl_Anzahl_DS;

    // Takes the inputs and runs the loading steps after the placement: presets, the server's
    // search column, the local article's value, the search.
    void oeffnen(const Eingaben &e);
    void suche_starten();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    forms::RecordsetSource *quelle_;
};
