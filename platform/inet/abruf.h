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

// The body of one GET.
Ergebnis lesen(const QString &adresse, QByteArray *koerper, const Fortschritt &fortschritt = {});

// One GET into the file `ziel` (its folder must exist).
Ergebnis inDateiLaden(const QString &adresse, const QString &ziel,
                      const Fortschritt &fortschritt = {});

} // namespace inet
