#pragma once

// What every stock booking must keep: for each article that keeps stock in stores, its store
// rows (Artikel_Lager) add up to its total (Artikel.Bestand). An article without store rows keeps
// its stock as the total only.

#include "main/core/verbindung.h"
#include "platform/ado/connection.h"
#include "platform/text/currency.h"

#include <QStringList>

namespace testhilfe {

// One line per article that breaks it, "Artikel <name> (<id>): Bestand <total>, Lagerzeilen
// zusammen <sum>"; empty when all add up. Throws ado::Error.
inline QStringList lagersummen_abweichungen()
{
    const auto zahl = [](const QVariant &v) {
        return text::Currency::fromVariant(v).value_or(text::Currency());
    };
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    QStringList abweichungen;
    for (ado::Recordset rs = v.Execute(QStringLiteral(
             "SELECT a.ID, a.Artikel_Bezeichnung, a.Bestand, SUM(l.Bestand_Lager) FROM Artikel a, "
             "Artikel_Lager l WHERE l.Artikel_ID = a.ID GROUP BY a.ID, a.Artikel_Bezeichnung, "
             "a.Bestand ORDER BY a.ID"));
         !rs.Eof(); rs.MoveNext()) {
        const text::Currency bestand = zahl(rs.Fields(2).Value());
        const text::Currency summe = zahl(rs.Fields(3).Value());
        if (bestand != summe)
            abweichungen << QStringLiteral("Artikel %1 (%2): Bestand %3, Lagerzeilen zusammen %4")
                                .arg(rs.Fields(1).Value().toString())
                                .arg(rs.Fields(0).Value().toLongLong())
                                .arg(bestand.toText(), summe.toText());
    }
    return abweichungen;
}

// The article's store rows as "store=stock", by store name. Throws ado::Error.
inline QStringList lagerzeilen(qint64 artikel_id)
{
    ado::Connection v;
    Public::verbindung_oeffnen(v);
    QStringList zeilen;
    for (ado::Recordset rs = v.Execute(QStringLiteral("SELECT Lager, Bestand_Lager FROM "
                                                      "Artikel_Lager WHERE Artikel_ID = ? ORDER "
                                                      "BY Lager"),
                                       {artikel_id});
         !rs.Eof(); rs.MoveNext())
        zeilen << rs.Fields(0).Value().toString() + QLatin1Char('=')
                + text::Currency::fromVariant(rs.Fields(1).Value())
                      .value_or(text::Currency())
                      .toText();
    return zeilen;
}

} // namespace testhilfe
