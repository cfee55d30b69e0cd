#include "main/core/endesignal.h"
#include "main/online/update.h"
#include "main/shell/frmLogin_Mandant.h"
#include "main/shell/programm_einrichten.h"
#include "platform/forms/forms.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vexa"));
    forms::setUpApplication();
    forms::installQtTranslations();
    shell::programm_einrichten();
    online::updateumgebung().programmname =
        QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // The launcher asks with SIGTERM before it replaces this program: end as on "Beenden".
    endesignal::einrichten(shell::programm_auf_wunsch_beenden);

    // The log-in runs inside the event loop, so that ending the program from its load step
    // (no database chosen, Cancel) ends the loop.
    QTimer::singleShot(0, [] {
        auto *anmeldung = forms::instance<frmLogin_Mandant>();
        if (anmeldung->isLoaded())
            anmeldung->Show();
    });
    return app.exec();
}
