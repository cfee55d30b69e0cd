/*
 * Starts the compaction window, or checks one database file and exits when called with the check
 * switch.
 */
#include "compactor/db_compress.h"
#include "compactor/pruefmodus.h"
#include "platform/forms/startup.h"
#include "platform/ini/ini.h"

#include <QApplication>
#include <QFile>

int main(int argc, char **argv)
{
    // Tested before QApplication is constructed, so a check does not start the GUI.
    if (argc == 3 && qstrcmp(argv[1], dbverdichter::pruefschalter) == 0)
        return dbverdichter::pruefmodus(QFile::decodeName(argv[2]));
    QApplication app(argc, argv);
    forms::setUpApplication();
    forms::installQtTranslations();
    // Declared before fenster, which keeps a reference to it.
    dbverdichter::Dateien dateien;
    dbverdichter::DB_Compress fenster(dateien, ini::configPath(), ini::programFolder());
    fenster.show();
    return app.exec();
}
