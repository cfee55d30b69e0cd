// Opens the about-me page of the member named by argv[1] through the program's opener on the
// platform the environment names; exit code 0 when a browser was started.

#include "main/core/auktion_seiten.h"
#include "main/core/dateien.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QUrl adresse = auktion::adresse(auktion::Seite::mich_seite, QString::fromUtf8(argv[1]));
    return Public::adresse_oeffnen(adresse) ? 0 : 1;
}
