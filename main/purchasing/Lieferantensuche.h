#pragma once

// The supplier picker: a caller registers its name and shows the picker; the take-over hands the
// chosen supplier back to that caller and closes. Without a caller (opened from the menu) the
// take-over shows the supplier in the supplier window and the picker stays open.

#include "main/purchasing/lieferanten_daten.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/datepicker.h"
#include "platform/forms/forms.h"
#include "platform/forms/recordsetsource.h"

#include <QFrame>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <functional>

class Lieferantensuche : public forms::Form
{
    Q_OBJECT

public:
    Lieferantensuche();

    QLineEdit *txt_Suchstring;
    forms::ComboBox *Combo_suche_in_Spalte;
    forms::ComboBox *Combo_suche_nach_Datum;
    forms::DatePicker *txt_DATUM_von;
    forms::DatePicker *txt_DATUM_bis;
    QPushButton *cmd_uebernehmen;
    QTabBar *SSTab1_Ansicht;
    forms::DataGrid *grdDataGrid;
    QFrame *Frame2;
    forms::ControlArray<QLineEdit> txtFields; // 0: the ID of the current row

    // The registered caller; every hand-back clears it.
    static void UEBERGABE_VON_Fenster(const QString &name) { aufrufer_ = name; }
    static const QString &aufrufer() { return aufrufer_; }

    // What a caller takes: the supplier's ID and name. A caller without a receiver gets nothing
    // and the picker stays open.
    using Empfaenger = std::function<void(qint64 id, const QString &name)>;
    static QHash<QString, Empfaenger> &empfaenger();
    // Every take-over makes the supplier the addressee of the next letter (set by the program).
    static inline std::function<void(const lieferanten::Lieferant &)> adressat_setzen;

    void lieferantensuche_starten();
    void cmd_uebernehmen_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    static inline QString aufrufer_;
    QPointer<forms::RecordsetSource> quelle_;
    bool laedt_ = true;
};
