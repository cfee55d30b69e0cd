#pragma once

// A home folder of the test's own: HOME points into a fresh folder, the user's own XDG settings
// are not read, and the hidden data folder (XDG_DATA_HOME) lies inside it too. So the program's
// data folder in the documents folder, and anything written to a hidden default place, end up
// here, where a test can look for them.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <utility>
#include <vector>

class TempBenutzerordner
{
public:
    TempBenutzerordner()
    {
        for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            vorher_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        qputenv("HOME", dir_.path().toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
        qputenv("XDG_DATA_HOME", (dir_.path() + QStringLiteral("/.local/share")).toLocal8Bit());
    }
    ~TempBenutzerordner()
    {
        for (const Variable &v : vorher_) {
            if (v.gesetzt)
                qputenv(v.name, v.wert);
            else
                qunsetenv(v.name);
        }
    }
    TempBenutzerordner(const TempBenutzerordner &) = delete;
    TempBenutzerordner &operator=(const TempBenutzerordner &) = delete;

    QString pfad() const { return dir_.path(); }
    static QString dokumente()
    {
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }

    // Every file below `ordner` whose name ends in ".mdb" (any case).
    static QStringList mdb_dateien(const QString &ordner)
    {
        QStringList gefunden;
        QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString datei = it.next();
            if (datei.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive))
                gefunden << datei;
        }
        return gefunden;
    }

private:
    struct Variable
    {
        const char *name;
        bool gesetzt;
        QByteArray wert;
    };
    QTemporaryDir dir_;
    std::vector<Variable> vorher_;
};
