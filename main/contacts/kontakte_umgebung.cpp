/*
 * Holds the one Umgebung the contacts windows share and runs their list queries, turning a
 * database error into a log entry and an empty result.
 */
#include "main/contacts/kontakte_umgebung.h"

#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "platform/ado/connection.h"

namespace kontakte {

// Created at the first call; until they are set, the callbacks without a default are empty, and
// calling one throws.
Umgebung &umgebung()
{
    static Umgebung u;
    return u;
}

std::optional<ado::Recordset> liste_oeffnen(const QString &sql, const QVariantList &werte,
                                            const QString &fenster)
{
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        return v.Execute(sql, werte);
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number, e.description, fenster);
        return std::nullopt;
    }
}

} // namespace kontakte
