#include "main/online/online_suche.h"

#include "main/core/bezeichner.h"
#include "main/core/online_server_db.h"

namespace online {

Serversuchergebnis serversuche_bauen(const QString &tabelle, const QString &spalte,
                                     const QString &wort)
{
    namespace server = pruef_DB_Sync_Online_Server_DBs;
    Serversuchergebnis ergebnis;
    Public::Spaltenverzeichnis verzeichnis;
    for (const QString &t : server::server_tabellen())
        if (t.compare(tabelle.trimmed(), Qt::CaseInsensitive) == 0)
            verzeichnis.hinzufuegen(t, server::server_spalten(t));
    if (verzeichnis.leer()) {
        ergebnis.meldung = QStringLiteral("Die Tabelle [") + tabelle.trimmed()
            + QStringLiteral("] gibt es auf dem Online Server nicht. Bitte geben Sie eine dieser "
                             "Tabellen ein: ")
            + server::server_tabellen().join(QStringLiteral(", ")) + QLatin1Char('.');
        return ergebnis;
    }
    const QString name = verzeichnis.tabellen().constFirst();
    Serversuche s;
    s.sql = QStringLiteral("SELECT * FROM ") + name + QStringLiteral(" WHERE ID > 0");
    if (!spalte.trimmed().isEmpty() && !wort.isEmpty()) {
        const auto geprueft =
            spalte.contains(QLatin1Char('.')) ? std::nullopt : verzeichnis.spalte(spalte);
        if (!geprueft) {
            ergebnis.meldung = Public::unbekanntes_feld_meldung(spalte.trimmed(), {name});
            return ergebnis;
        }
        s.sql += QStringLiteral(" AND ") + *geprueft + QStringLiteral(" LIKE ? ESCAPE '!'");
        s.werte << QVariant(Public::like_genau(wort) + QLatin1Char('%'));
    }
    ergebnis.suche = s;
    return ergebnis;
}

} // namespace online
