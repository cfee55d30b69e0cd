#pragma once

// Database access of the employee and rights code: a connection of its own per call, values
// always bound, and failures that the caller can tell apart from an empty result.

#include "platform/ado/connection.h"

#include <optional>

namespace people {

// Logs a failed statement and, unless Public::Fehlermeldung_aus is set, shows it.
void db_fehler_melden(const QString &aufgabe, const ado::Error &fehler, const QString &sql);

// The rows of a query; nothing when it failed (already reported).
std::optional<ado::Recordset> db_lesen(const QString &aufgabe, const QString &sql,
                                       const QVariantList &werte = {});

// Runs an action statement; false when it failed (already reported).
bool db_schreiben(const QString &aufgabe, const QString &sql, const QVariantList &werte = {});

// The value of the last row whose column `spalte` is not Null, as text; "" when there is none.
QString letzter_wert(ado::Recordset &rs, int spalte = 0);

// A stored date as the record fields show it, "dd.MM.yyyy"; "" for Null and for 1 January 1000,
// which older versions stored for a date left empty.
QString datum_anzeigen(const QVariant &wert);

} // namespace people
