#include "main/core/datenbank.h"

// Placeholder until the runners are built on the database layer.
namespace Public {

QString Datenbank_Abfrage(const QString &)
{
    Abfrage_Ergebnis.clear();
    return {};
}

QString Datenbank_Multi_Abfrage(QString &)
{
    return {};
}

QString Datenbank_Multi_Abfrage_2(QString &)
{
    return {};
}

QString Datenbank_schreiben(QString &)
{
    return QStringLiteral("Die Datenbankanbindung ist noch nicht gebaut.");
}

void datenbank_fehler_behandeln(long) { }

} // namespace Public
