#pragma once

// Reading the day's database back: every row of a query, on a connection of its own.

#include "main/core/verbindung.h"
#include "platform/ado/connection.h"

#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace geschaeftstag {

// The rows of the query, each as its field values. Throws ado::Error.
inline QVector<QVariantList> zeilen(const QString &sql, const QVariantList &werte = {})
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    QVector<QVariantList> ergebnis;
    for (ado::Recordset rs = v.Execute(sql, werte); !rs.Eof(); rs.MoveNext()) {
        QVariantList z;
        for (int i = 0; i < rs.FieldCount(); ++i)
            z << rs.Fields(i).Value();
        ergebnis << z;
    }
    return ergebnis;
}

// The first field of each row, as text.
inline QStringList spalte(const QString &sql, const QVariantList &werte = {})
{
    QStringList s;
    for (const QVariantList &z : zeilen(sql, werte))
        s << z.value(0).toString();
    return s;
}

} // namespace geschaeftstag
