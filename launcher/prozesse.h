#pragma once

#include <QString>
#include <QStringList>

namespace neulader {

class Meldungen;

// The outside programs the launcher runs; tests put a recording fake in its place.
class Prozesse
{
public:
    virtual ~Prozesse() = default;
    // Starts a program without waiting for it; no shell is involved.
    virtual bool starten(const QString &programm, const QStringList &argumente,
                         const QString &arbeitsordner) = 0;
    // Ends the processes that run exactly this executable file, and no other of the same name.
    // One may be in the middle of a booking: the user is asked first, the processes are asked to
    // end (SIGTERM) and given time; what still runs then is killed only after the user's second
    // yes. True when none runs any more.
    virtual bool beenden(const QString &programmdatei, Meldungen &meldungen) = 0;
    virtual bool entpackerVorhanden() = 0;
    // Extracts the archive's files without folder names into zielordner; waits until done.
    virtual bool entpacken(const QString &archiv, const QString &zielordner) = 0;
};

class SystemProzesse : public Prozesse
{
public:
    // How long the processes get to end after SIGTERM.
    explicit SystemProzesse(int wartezeitMs = 10000)
        : m_wartezeitMs(wartezeitMs)
    { }

    bool starten(const QString &programm, const QStringList &argumente,
                 const QString &arbeitsordner) override;
    bool beenden(const QString &programmdatei, Meldungen &meldungen) override;
    bool entpackerVorhanden() override;
    bool entpacken(const QString &archiv, const QString &zielordner) override;

private:
    static QString entpacker();

    int m_wartezeitMs;
};

} // namespace neulader
