#pragma once

// The first page of an article search (100 rows, ordered by name and ID) as the best bare SQL of
// each engine writes it, for the "/raw" side of the search benchmarks: the same rows as the
// program's statement, with "?" for the bound values.

#include <QString>
#include <QStringList>

namespace bench {

enum class Suchart {
    keine, // no search text
    enthaelt, // a contains-match on one column
    gleich, // a whole code, matched exactly
    alle, // a contains-match on any of the given columns
};

inline QString roh_erste_seite(bool mysql, const QString &spalten, Suchart art,
                               const QStringList &suchspalten = {})
{
    const QString name = QStringLiteral("Artikel_Bezeichnung");
    const QString ordnung = QStringLiteral(" ORDER BY Artikel_Bezeichnung, ID");
    const QString seite = ordnung + QStringLiteral(" LIMIT 100");
    const QString spalte = suchspalten.value(0);
    const QString von = QStringLiteral("SELECT ") + spalten + QStringLiteral(" FROM Artikel");
    switch (art) {
    case Suchart::keine:
        return von + QStringLiteral(" WHERE ID <> 0") + seite;
    case Suchart::gleich:
        return von + QStringLiteral(" WHERE ") + spalte + QStringLiteral(" = ?") + seite;
    case Suchart::enthaelt:
        if (spalte == name) {
            if (!mysql)
                return von + QStringLiteral(" WHERE ") + name + QStringLiteral(" LIKE ?") + seite;
            // The IDs on the name's index, in its order, then the page by ID.
            return QStringLiteral("SELECT ") + spalten
                + QStringLiteral(" FROM (SELECT ID FROM Artikel WHERE ") + name
                + QStringLiteral(" LIKE ?") + seite
                + QStringLiteral(") AS t JOIN Artikel USING (ID)") + ordnung;
        }
        if (!mysql)
            return von + QStringLiteral(" WHERE ID IN (SELECT ID FROM Artikel WHERE ") + spalte
                + QStringLiteral(" LIKE ?)") + seite;
        // Every matching ID on the column's index first, then their rows.
        return QStringLiteral("SELECT STRAIGHT_JOIN ") + spalten
            + QStringLiteral(" FROM (SELECT ID FROM Artikel WHERE ") + spalte
            + QStringLiteral(" LIKE ?) AS t JOIN Artikel USING (ID)") + seite;
    case Suchart::alle: {
        // The first value finds the IDs in the search table (a GLOB over its folded text on
        // SQLite; on MariaDB the word's weights in the weights of the bench server's collation),
        // then their rows are checked on their columns.
        QStringList oder;
        for (const QString &s : suchspalten)
            oder << s + QStringLiteral(" LIKE ?");
        const QString pruefung =
            QLatin1Char('(') + oder.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        if (!mysql)
            return von
                + QStringLiteral(" WHERE ID IN (SELECT ID FROM Artikel_Suchtext WHERE Suchtext "
                                 "GLOB ?) AND ")
                + pruefung + seite;
        return QStringLiteral("SELECT STRAIGHT_JOIN ") + spalten
            + QStringLiteral(" FROM (SELECT ID FROM Artikel_Suchtext WHERE INSTR(Gewichte, "
                             "WEIGHT_STRING(CONVERT(? USING utf8mb4) COLLATE "
                             "utf8mb4_unicode_ci)) > 0) AS t JOIN Artikel USING (ID) WHERE ")
            + pruefung + seite;
    }
    }
    return {};
}

} // namespace bench
