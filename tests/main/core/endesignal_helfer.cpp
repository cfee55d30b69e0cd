// The program's end on SIGTERM in a process of its own: installs the handler as vexa_start does
// and prints one line per step, so the test sees what ran and in which order.
//   ruhe         idle in the event loop
//   transaktion  a transaction open while the signal comes, committed afterwards
//   dialog       a nested event loop (as a dialog runs one) open while the signal comes
// Arguments: mode, start file, then the database (helferprozess.h).

#include "main/core/endesignal.h"
#include "platform/ado/connection.h"
#include "platform/ado/session.h"
#include "platform/forms/programmende.h"
#include "tests/support/helferprozess.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

using namespace helferprozess;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        helfer_abbrechen(QStringLiteral("Aufruf: art startdatei --jet|--mariadb ziel"));
    const QString art = args.at(1);
    const QString startdatei = args.at(2);
    helfer_datenbank_waehlen(args.at(3), args.at(4));
    if (!endesignal::einrichten([] {
            helfer_ausgeben(QStringLiteral("beenden"));
            forms::endProgram(0);
        }))
        helfer_abbrechen(QStringLiteral("nicht eingerichtet"));

    QTimer::singleShot(0, &app, [&] {
        if (art == QLatin1String("transaktion")) {
            try {
                const auto t = Public::transaktion_beginnen();
                ado::Connection c;
                Public::verbindung_oeffnen(c);
                c.Execute(QStringLiteral("INSERT INTO Probe (Name) VALUES ('vorher')"));
                helfer_ausgeben(QStringLiteral("bereit"));
                helfer_auf_start_warten(startdatei);
                QThread::msleep(100);
                c.Execute(QStringLiteral("INSERT INTO Probe (Name) VALUES ('nachher')"));
                c.Close();
                t->Commit();
            } catch (const ado::Error &e) {
                helfer_abbrechen(e.description);
            }
            helfer_ausgeben(QStringLiteral("gebucht"));
            return;
        }
        helfer_ausgeben(QStringLiteral("bereit"));
        if (art != QLatin1String("dialog"))
            return;
        QEventLoop dialog;
        QTimer warten;
        QObject::connect(&warten, &QTimer::timeout, &dialog, [&] {
            if (!QFile::exists(startdatei))
                return;
            warten.stop();
            QTimer::singleShot(200, &dialog, &QEventLoop::quit);
        });
        warten.setSingleShot(false);
        warten.start(10);
        dialog.exec();
        helfer_ausgeben(QStringLiteral("dialog zu"));
    });
    const int rueckgabe = QCoreApplication::exec();
    // What runs after the event loop on a normal end.
    helfer_ausgeben(QStringLiteral("ende"));
    return rueckgabe;
}
