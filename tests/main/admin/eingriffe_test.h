#pragma once

// The audit table as the program makes it, and its lines read back for the tests of the areas
// that write them.

#include "main/core/datenbank.h"
#include "main/schema/pruef_module.h"
#include "main/schema/tabellen_pruefung.h"

#include <QDateTime>
#include <QStringList>
#include <gtest/gtest.h>

namespace eingriffe_test {

inline void tabelle_anlegen()
{
    QVector<schema::Tabelle> nur;
    for (const schema::Tabelle &t : pruef_DB_Mitarbeiter::tabellen())
        if (t.name == QLatin1String("Eingriffsprotokoll"))
            nur << t;
    ASSERT_EQ(nur.size(), 1);
    ASSERT_TRUE(schema::tabellen_pruefen(nur));
}

// One text per line: operator ID, operator, workstation, time (ISO), what, rows ("" for Null);
// the lines joined by line breaks.
inline std::string zeilen()
{
    QStringList zeilen;
    Public::Datenbank_Abfrage_Zeilen(
        QStringLiteral("SELECT Bediener_ID, Bediener, Arbeitsplatz, Zeitpunkt, Eingriff, Zeilen "
                       "FROM Eingriffsprotokoll ORDER BY ID"),
        {}, [&](ado::Recordset &rs) {
            QStringList felder;
            for (int i = 0; i < 6; ++i) {
                const QVariant v = rs.Fields(i).Value();
                felder << (v.isNull()   ? QString()
                               : i == 3 ? v.toDateTime().toString(Qt::ISODate)
                                        : v.toString());
            }
            zeilen << felder.join(QLatin1Char('|'));
        });
    return zeilen.join(QLatin1Char('\n')).toStdString();
}

// The lines as zeilen() gives them, one text each, without their time.
inline QStringList zeilen_ohne_zeit()
{
    QStringList ohne;
    for (const QString &z : QString::fromStdString(zeilen()).split(u'\n')) {
        QStringList f = z.split(u'|');
        if (f.size() == 6)
            f.removeAt(3);
        ohne << f.join(u'|');
    }
    return ohne;
}

} // namespace eingriffe_test
