#include "launcher/autoupdate.h"
#include "launcher/einstellungen.h"
#include "launcher/meldungen.h"
#include "launcher/prozesse.h"
#include "platform/ini/ini.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The window is a tool window; end exactly when it says so.
    QApplication::setQuitOnLastWindowClosed(false);
    const QString ordner = ini::programFolder();
    // Arguments: the main program's name and its installed release.
    const neulader::Umgebung umgebung {ordner, app.arguments().value(1),
                                       neulader::signaturschluesselLesen(ordner),
                                       qMax(0LL, app.arguments().value(2).toLongLong())};
    neulader::QtMeldungen meldungen;
    neulader::SystemProzesse prozesse;
    neulader::AutoUpdate fenster(umgebung, meldungen, prozesse);
    if (!fenster.Form_Load())
        return 0;
    QObject::connect(&fenster, &neulader::AutoUpdate::beendet, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    fenster.show();
    return app.exec();
}
