#pragma once

// The simple supplier picker of the purchase order: every supplier by name; a double click puts
// the supplier into the purchase-order window and closes the picker.

#include "platform/forms/boundgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/recordsetsource.h"

#include <QLineEdit>
#include <QPointer>

class Bestellung_Lieferantensuche : public forms::Form
{
    Q_OBJECT

public:
    Bestellung_Lieferantensuche();

    forms::DataGrid *grdDataGrid;
    forms::ControlArray<QLineEdit> txtFields; // 0 ID, 1 Name of the current row

    // Writes the current supplier into the purchase-order window and closes; a row without an
    // ID is refused with a message.
    void grdDataGrid_DblClick();

protected:
    void Form_Load() override;

private:
    void zeile_zeigen();

    QPointer<forms::RecordsetSource> quelle_;
};
