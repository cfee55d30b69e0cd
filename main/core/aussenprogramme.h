#pragma once

// Starting outside programs (remote-control viewers, the configured outside program): always a
// program and a list of arguments, never a command line for a shell, so no text from the
// database can add a command. Tests put a recording fake in place of the real start.

#include <QString>
#include <QStringList>
#include <functional>

namespace Public {

// Starts the program without waiting for it (QProcess::startDetached by default). False when it
// could not be started.
using Programmstarter = std::function<bool(const QString &programm, const QStringList &argumente)>;
// Sets the starter; returns the one set before.
Programmstarter programmstarter_setzen(Programmstarter starter);

// Starts the program through the starter; the failure goes to the log.
bool programm_starten(const QString &programm, const QStringList &argumente);

} // namespace Public
