// An install in a process of its own, for the tests that kill it midway. Arguments: the program
// folder, the signature key, the release the launcher belongs to and a status text. When the
// install shows that text the helper prints "pause" and waits for a line on its input.

#include "launcher/aktualisierung.h"
#include "tests/launcher/fakes.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

struct Pausenanzeige : neulader::Anzeige
{
    QString pause;
    void statusSetzen(const QString &text) override
    {
        if (text != pause)
            return;
        std::fprintf(stdout, "pause\n");
        std::fflush(stdout);
        std::string zeile;
        std::getline(std::cin, zeile);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    if (argumente.size() != 5)
        return 100;
    testfakes::Meldungen meldungen;
    testfakes::Prozesse prozesse;
    Pausenanzeige anzeige;
    anzeige.pause = argumente[4];
    neulader::Aktualisierung lauf(
        {argumente[1], QString(), argumente[2], argumente[3].toLongLong()}, meldungen, prozesse,
        &anzeige);
    const auto ergebnis = lauf.ausfuehren();
    for (const auto &meldung : meldungen.gezeigt)
        std::fprintf(stdout, "%s\n", meldung.text.toUtf8().constData());
    return int(ergebnis);
}
