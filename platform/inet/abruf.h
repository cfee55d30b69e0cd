#pragma once

// Fetching a file from a web server with libcurl: HTTPS only, server certificates always
// verified, no proxy (the update road needs a direct connection). Only a complete answer with
// status 200 counts; a file is written beside its target and renamed onto it only then, so a
// failed fetch leaves an older file as it was.

#include <QByteArray>
#include <QString>
#include <functional>

namespace inet {

struct Ergebnis
{
    bool ok = false;
    long status = 0; // HTTP status of the answer, 0 without one
    QString fehler; // German, "" when ok
};

// Called after each block of the body: bytes so far and the announced length (-1 when the
// answer gave none). Returning false cancels the fetch. Pending window events may run here.
using Fortschritt = std::function<bool(qint64 empfangen, qint64 gesamt)>;

// The certificate authorities to trust instead of the system's: a PEM file, "" for the system
// store. Checks are never switched off.
void vertrauteZertifikateSetzen(const QString &pemDatei);
QString vertrauteZertifikate();

// No answer is taken beyond its cap: a longer one (announced or sent) is cut off and refused.
// The update list, its history, the manifest and its signature are small text files.
inline constexpr qint64 kleineDateiGrenze = qint64(1) << 20; // 1 MiB
// One program file of an update (the main program, the launcher, a library, an archive).
inline constexpr qint64 programmdateiGrenze = qint64(512) << 20; // 512 MiB

// The body of one GET.
Ergebnis lesen(const QString &adresse, QByteArray *koerper, const Fortschritt &fortschritt = {},
               qint64 hoechstens = kleineDateiGrenze);

// One GET into the file `ziel` (its folder must exist). A link standing at `ziel` is replaced by
// the new file, never written through.
Ergebnis inDateiLaden(const QString &adresse, const QString &ziel,
                      const Fortschritt &fortschritt = {}, qint64 hoechstens = programmdateiGrenze);

// Makes `ziel` ready to be written new: a link standing there is removed, never followed (a
// QSaveFile writes through a link to its target). False with `grund` when it cannot be removed.
bool verknuepfungEntfernen(const QString &ziel, QString *grund);

} // namespace inet
