/*
 * Points VEXA_PROGRAMMORDNER at a new temporary folder and restores the variable at the end,
 * before QTemporaryDir deletes the folder.
 */
#pragma once

// A fresh program folder for one test: config.ini is read and written there.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TempProgrammordner
{
public:
    TempProgrammordner()
        : vorher_(qgetenv("VEXA_PROGRAMMORDNER"))
        , hatteVorher_(qEnvironmentVariableIsSet("VEXA_PROGRAMMORDNER"))
    {
        qputenv("VEXA_PROGRAMMORDNER", dir_.path().toLocal8Bit());
    }
    ~TempProgrammordner()
    {
        // The flag is needed because qgetenv returns an empty array both for an unset variable and
        // for an empty one.
        if (hatteVorher_)
            qputenv("VEXA_PROGRAMMORDNER", vorher_);
        else
            qunsetenv("VEXA_PROGRAMMORDNER");
    }
    TempProgrammordner(const TempProgrammordner &) = delete;
    TempProgrammordner &operator=(const TempProgrammordner &) = delete;

    QString pfad() const { return dir_.path(); }
    // Only builds the path; no file is created.
    QString datei(const QString &name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QByteArray vorher_;
    bool hatteVorher_;
};
