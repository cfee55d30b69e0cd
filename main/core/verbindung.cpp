#include "main/core/verbindung.h"

#include "main/core/programmwerte.h"

namespace Public {

namespace {

// A value that holds ";" or braces would end its attribute early and could add others: such
// values go in braces, as ODBC defines, with "}" doubled.
QString odbc_wert(const QString &wert)
{
    if (!wert.contains(QLatin1Char(';')) && !wert.contains(QLatin1Char('{'))
        && !wert.contains(QLatin1Char('}')) && wert.trimmed() == wert)
        return wert;
    QString innen = wert;
    innen.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + innen + QLatin1Char('}');
}

} // namespace

bool ist_mysql()
{
    return DB_Anbindung == QLatin1String("SQL");
}

QString mysql_verbindungstext()
{
    const QString port =
        DB_Port > 0 ? QStringLiteral(";port=") + QString::number(DB_Port) : QString();
    return QStringLiteral("PROVIDER=MSDASQL;driver={") + DB_ODBC_Treiber
        + QStringLiteral("};server=") + odbc_wert(DB_Server) + port + QStringLiteral(";uid=")
        + odbc_wert(DB_User) + QStringLiteral(";pwd=") + odbc_wert(DB_Passwort)
        + QStringLiteral(";database=") + odbc_wert(DB_Name) + QStringLiteral(";");
}

void verbindung_oeffnen(ado::Connection &verbindung, bool clientCursor)
{
    if (ist_mysql()) {
        if (clientCursor)
            verbindung.CursorLocation = ado::adUseClient;
        verbindung.Open(mysql_verbindungstext(), QString(), QString(), -1);
        return;
    }
    access_verbindung_oeffnen(verbindung, DB_Pfad);
    if (clientCursor)
        verbindung.CursorLocation = ado::adUseClient;
}

void access_verbindung_oeffnen(ado::Connection &verbindung, const QString &pfad)
{
    verbindung.Provider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
    verbindung.Mode = ado::adModeUnknown;
    verbindung.Properties(QStringLiteral("Jet OLEDB:Database Password")).Value = DB_Passwort_MDB;
    verbindung.Properties(QStringLiteral("Jet OLEDB:System Database")).Value = QString();
    verbindung.Properties(QStringLiteral("Jet OLEDB:Engine Type")).Value = QString();
    verbindung.Open(pfad, QString(), QString(), -1);
}

} // namespace Public
