#pragma once

// A real X server (Xvfb) of the test's own, for programs that must run on the xcb platform:
// on a free display number of the test process's own, ended with the object.

#include <QProcess>
#include <QString>

namespace xvfb {

class Anzeige
{
public:
    Anzeige();
    ~Anzeige();
    Anzeige(const Anzeige &) = delete;
    Anzeige &operator=(const Anzeige &) = delete;

    bool laeuft() const { return !name_.isEmpty(); }
    QString fehler() const { return fehler_; }
    // ":<number>", the value for DISPLAY.
    QString name() const { return name_; }
    // The environment of a program on this display: xcb platform, DISPLAY set.
    QProcessEnvironment umgebung() const;

private:
    QProcess server_;
    QString name_;
    QString fehler_;
};

} // namespace xvfb
