/*
 * Hands program starts to one exchangeable function, kept in starter() for the whole process.
 */
#include "main/core/aussenprogramme.h"

#include <QProcess>

namespace Public {

namespace {

Programmstarter &starter()
{
    // Set up on first use, so it is ready even for a call during static initialisation.
    static Programmstarter s = [](const QString &programm, const QStringList &argumente) {
        return QProcess::startDetached(programm, argumente);
    };
    return s;
}

} // namespace

Programmstarter programmstarter_setzen(Programmstarter neu)
{
    Programmstarter vorher = std::move(starter());
    starter() = std::move(neu);
    return vorher;
}

bool programm_starten(const QString &programm, const QStringList &argumente)
{
    // Calling an empty std::function would throw, so a missing starter counts as a failed start.
    if (programm.isEmpty() || !starter())
        return false;
    if (starter()(programm, argumente))
        return true;
    qWarning("Programm %s startet nicht (Argumente: %s)", qPrintable(programm),
             qPrintable(argumente.join(QLatin1String(" | "))));
    return false;
}

} // namespace Public
