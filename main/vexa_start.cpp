#include "main/admin/Datenquellen_Wahl.h"
#include "main/core/fehlerprotokoll.h"
#include "main/schema/pruef_db_alle.h"
#include "main/schema/pruef_module.h"
#include "main/shell/frmLogin_Mandant.h"
#include "platform/forms/forms.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vexa"));
    forms::setApplicationTitle(QStringLiteral("VexaKontor"));
    Public::fehlerprotokoll_fuer_fenster_einrichten();
    schema::einrichten();
    pruef_DB_Mitarbeiter::setDatenquellenWahl(
        [] { forms::instance<Datenquellen_Wahl>()->Show(forms::vbModal); });

    // The log-in runs inside the event loop, so that ending the program from its load step
    // (no database chosen, Cancel) ends the loop.
    QTimer::singleShot(0, [] {
        auto *anmeldung = forms::instance<frmLogin_Mandant>();
        if (anmeldung->isLoaded())
            anmeldung->Show();
    });
    return app.exec();
}
