#include "launcher/autoupdate.h"
#include "launcher/einstellungen.h"
#include "launcher/meldungen.h"
#include "launcher/prozesse.h"
#include "main/core/programmwerte.h"
#include "platform/ini/ini.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The window is a tool window; end exactly when it says so.
    QApplication::setQuitOnLastWindowClosed(false);
    const QString ordner = ini::programFolder();
    // The argument: the main program's name. The release the main program adds after it is not
    // trusted; the installed release is read from the installation.
    const neulader::Umgebung umgebung {ordner, app.arguments().value(1),
                                       neulader::signaturschluesselLesen(ordner),
                                       Public::Versionsnummer};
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
