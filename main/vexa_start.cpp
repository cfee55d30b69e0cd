#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vexa"));
    // The company log-in and the main window are not built yet.
    QTextStream(stdout) << "vexa_start: Anmeldung und Hauptfenster sind noch nicht gebaut.\n";
    return 0;
}
