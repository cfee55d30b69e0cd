#pragma once

#include <QString>
#include <QStringList>

namespace neulader {

// The outside programs the launcher runs; tests put a recording fake in its place.
class Prozesse
{
public:
    virtual ~Prozesse() = default;
    // Starts a program without waiting for it; no shell is involved.
    virtual bool starten(const QString &programm, const QStringList &argumente,
                         const QString &arbeitsordner) = 0;
    // Ends the processes that run exactly this executable file, and no other of the same name.
    virtual void beenden(const QString &programmdatei) = 0;
    virtual bool entpackerVorhanden() = 0;
    // Extracts the archive's files without folder names into zielordner; waits until done.
    virtual bool entpacken(const QString &archiv, const QString &zielordner) = 0;
};

class SystemProzesse : public Prozesse
{
public:
    bool starten(const QString &programm, const QStringList &argumente,
                 const QString &arbeitsordner) override;
    void beenden(const QString &programmdatei) override;
    bool entpackerVorhanden() override;
    bool entpacken(const QString &archiv, const QString &zielordner) override;

private:
    static QString entpacker();
};

} // namespace neulader
