#pragma once

// The searches of the online windows over a table of an online server database: table and
// column names only as the server's layout spells them, the search word bound.

#include <QString>
#include <QVariantList>
#include <optional>

namespace online {

struct Serversuche
{
    QString sql;
    QVariantList werte;
};

struct Serversuchergebnis
{
    std::optional<Serversuche> suche;
    QString meldung; // why a name was refused
};

// "SELECT * FROM tabelle WHERE ID > 0", narrowed to the rows whose `spalte` begins with `wort`
// when both are given. Names of another table or column are refused.
Serversuchergebnis serversuche_bauen(const QString &tabelle, const QString &spalte,
                                     const QString &wort);

} // namespace online
