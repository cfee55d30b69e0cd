// Writes rows into Probe in short transactions until it is killed, as a till of another
// workstation books while the backup runs.

#include "tests/support/helferprozess.h"

#include <QCoreApplication>

using namespace helferprozess;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        helfer_abbrechen(QStringLiteral("Aufruf: startdatei --jet|--mariadb ziel"));
    helfer_datenbank_waehlen(args.at(2), args.at(3));
    helfer_ausgeben(QStringLiteral("bereit"));
    helfer_auf_start_warten(args.at(1));
    const QString text(150, QLatin1Char('x'));
    for (qint64 n = 0;; ++n) {
        try {
            ado::Connection c;
            Public::verbindung_oeffnen(c);
            c.BeginTrans();
            for (int i = 0; i < 10; ++i)
                c.Execute(QStringLiteral("INSERT INTO Probe (Name, Betrag) VALUES (?, ?)"),
                          {text, n});
            c.CommitTrans();
        } catch (const ado::Error &e) {
            helfer_abbrechen(e.description);
        }
    }
}
