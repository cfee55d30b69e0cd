/*
 * Takes article IDs through two queries on the caller's connection: the first adds the parts of
 * the bundles among them, the second selects the merged list in ascending order, with row locks on
 * MariaDB. ordnen runs before each query, and wertmarken and werte work on the same list, so marks
 * and bound values agree in number.
 */
#include "main/articles/artikelsperre.h"

#include "main/core/verbindung.h"

#include <QStringList>
#include <algorithm>

namespace artikel {

namespace {

QVariantList werte(const QVector<qint64> &ids)
{
    QVariantList w;
    for (qint64 id : ids)
        w << id;
    return w;
}

// std::unique drops only neighbouring duplicates, so the sort has to come first: {7, 0, 3, 7}
// becomes {3, 7}.
void ordnen(QVector<qint64> &ids)
{
    ids.erase(std::remove_if(ids.begin(), ids.end(), [](qint64 id) { return id <= 0; }), ids.end());
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
}

} // namespace

QString wertmarken(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

QVector<qint64> artikel_sperren(ado::Connection &verbindung, const QVector<qint64> &artikel_ids)
{
    QVector<qint64> ids = artikel_ids;
    ordnen(ids);
    // Without any ID the query would read IN (), which is not valid SQL.
    if (ids.isEmpty())
        return ids;
    // The parts are read without a lock: a bundle's parts change in the article window only.
    for (ado::Recordset rs = verbindung.Execute(
             QStringLiteral("SELECT ZUSATZ_ARTIKEL FROM Artikel_Bundle_ZUORDNUNGEN WHERE "
                            "ARTIKEL_ID IN (%1)")
                 .arg(wertmarken(ids.size())),
             werte(ids));
         !rs.Eof(); rs.MoveNext())
        ids << rs.Fields(0).Value().toLongLong();
    // A part may already be in the list, or its field may be Null and read as 0.
    ordnen(ids);
    QVector<qint64> gesperrt;
    // InnoDB locks the rows as it walks the primary key, so in ascending ID.
    for (ado::Recordset rs = verbindung.Execute(
             QStringLiteral("SELECT ID FROM Artikel WHERE ID IN (%1) ORDER BY ID%2")
                 .arg(wertmarken(ids.size()),
                      Public::ist_mysql() ? QStringLiteral(" FOR UPDATE") : QString()),
             werte(ids));
         !rs.Eof(); rs.MoveNext())
        gesperrt << rs.Fields(0).Value().toLongLong();
    return gesperrt;
}

} // namespace artikel
