#include "compactor/db_compress.h"
#include "platform/forms/startup.h"
#include "platform/ini/ini.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    forms::setUpApplication();
    dbverdichter::Dateien dateien;
    dbverdichter::DB_Compress fenster(dateien, ini::configPath(), ini::programFolder());
    fenster.show();
    return app.exec();
}
