/*
 * Fills a supplier grid from the built query and reads the current row's ID back out of the same
 * source; the second step relies on the query selecting the ID as its first column.
 */
#include "main/purchasing/lieferantenliste.h"

#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"

namespace lieferanten {

bool liste_fuellen(forms::RecordsetSource &quelle, forms::DataGrid &grid,
                   const Listenabfrage &abfrage, const QStringList &erlaubt,
                   const QVector<int> &breiten)
{
    const std::optional<Anweisung> a = listenabfrage(abfrage, erlaubt);
    if (!a)
        return false;
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        ado::Recordset rs = v.Execute(a->sql, a->werte);
        quelle.setRecordset(rs);
    } catch (const ado::Error &f) {
        Public::fehler_protokollieren(f.number, f.description, QStringLiteral("Lieferantenliste"));
        return false;
    }
    // Widths beyond the columns are ignored and columns beyond the widths keep theirs: five widths
    // for three columns set at most columns 0 to 2.
    for (int i = 0; i < breiten.size() && i < quelle.fieldCount(); ++i)
        if (breiten[i] >= 0)
            grid.setColWidth(i, breiten[i]);
    if (quelle.rowCount() > 0)
        quelle.setPosition(0);
    return true;
}

qint64 aktuelle_id(const forms::RecordsetSource &quelle)
{
    const int zeile = quelle.position();
    if (zeile < 0 || zeile >= quelle.rowCount() || quelle.fieldCount() == 0)
        return 0;
    return quelle.value(zeile, 0).toLongLong();
}

} // namespace lieferanten
