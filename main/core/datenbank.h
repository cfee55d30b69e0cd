#pragma once

// The database runners every area uses: one value, two row-set slots, and action statements.
// The database kind and connection values come from Public (programmwerte.h).

#include "main/core/programmwerte.h"

#include <QString>

namespace Public {

// While true the runners log failures but show no box of their own and offer no retry.
inline bool Fehlermeldung_aus = false;

// The answer of the last Datenbank_Abfrage.
inline QString Abfrage_Ergebnis;

// First column of the last row whose first column is not Null, as text in the regional format;
// "" when none or when the query fails.
QString Datenbank_Abfrage(const QString &sql);

// Runs the statement into slot 1 / slot 2 (on MariaDB the statement is rewritten in place).
QString Datenbank_Multi_Abfrage(QString &sql);
QString Datenbank_Multi_Abfrage_2(QString &sql);

// Runs an action statement; "" when it ran, else the failure's description. On MariaDB the
// statement is rewritten in place.
QString Datenbank_schreiben(QString &sql);
inline QString Datenbank_schreiben(const QString &sql)
{
    QString copy = sql;
    return Datenbank_schreiben(copy);
}

void datenbank_fehler_behandeln(long nummer);

} // namespace Public
