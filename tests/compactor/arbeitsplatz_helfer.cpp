// A second workstation: it opens the database and keeps it open, writes one article when the
// start file appears, and leaves when the end file appears.

#include "main/core/verbindung.h"
#include "tests/support/helferprozess.h"

#include <QCoreApplication>

using namespace helferprozess;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        helfer_abbrechen(QStringLiteral("Aufruf: startdatei endedatei --jet ziel"));
    helfer_datenbank_waehlen(args.at(3), args.at(4));
    try {
        ado::Connection c;
        Public::verbindung_oeffnen(c);
        helfer_ausgeben(QStringLiteral("bereit"));
        helfer_auf_start_warten(args.at(1));
        c.Execute(QStringLiteral("INSERT INTO Artikel (Artikel_Nr, Artikel_Bezeichnung) VALUES "
                                 "(?, ?)"),
                  {QStringLiteral("Z1"), QStringLiteral("Zweiter Arbeitsplatz")});
        const qint64 anzahl = c.Execute(QStringLiteral("SELECT COUNT(*) FROM Artikel"))
                                  .Fields(0)
                                  .Value()
                                  .toLongLong();
        helfer_ausgeben(QStringLiteral("geschrieben %1").arg(anzahl));
        helfer_auf_start_warten(args.at(2));
        c.Close();
    } catch (const ado::Error &e) {
        helfer_abbrechen(e.description);
    }
    return 0;
}
