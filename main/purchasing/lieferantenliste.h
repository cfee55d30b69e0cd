#pragma once

// The supplier list of the supplier window and the picker: the query of the view into the grid.

#include "main/purchasing/lieferanten_daten.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/recordsetsource.h"

#include <QVector>

namespace lieferanten {

// Runs the query and shows its rows with the column widths (twips; -1 keeps the default); the
// first row becomes current. False when the query could not be built or failed: the grid keeps
// what it showed.
bool liste_fuellen(forms::RecordsetSource &quelle, forms::DataGrid &grid,
                   const Listenabfrage &abfrage, const QStringList &erlaubt,
                   const QVector<int> &breiten);

// The ID of the current row (the first column); 0 when there is none.
qint64 aktuelle_id(const forms::RecordsetSource &quelle);

} // namespace lieferanten
