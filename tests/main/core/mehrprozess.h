#pragma once

// Several workstations at once: runs the helper of mehrprozess_helfer.cpp in a number of
// processes on the current database (Public::DB_Anbindung and the values beside it), starts them
// together once all are connected, and collects what each reported.

#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

struct Arbeitsplatzlauf
{
    bool ok = false; // ended normally with exit code 0
    QString fehler; // what it wrote to stderr
    QList<qint64> zahlen; // the numbers it printed, in order
    QString protokollordner; // its work folder: an error log there means something failed
};

// Starts the helper for `aufgabe` as workstation `prozess`, with its work folder `protokollordner`;
// it begins once the file `start` exists.
inline std::unique_ptr<QProcess> arbeitsplatz_starten(const QString &aufgabe, int runden,
                                                      int prozess, const QString &start,
                                                      const QString &protokollordner)
{
    const QString art = Public::ist_mysql() ? QStringLiteral("--mariadb") : QStringLiteral("--jet");
    const QString ziel = Public::ist_mysql() ? Public::mysql_verbindungstext() : Public::DB_Pfad;
    QDir().mkpath(protokollordner);
    auto p = std::make_unique<QProcess>();
    p->setProgram(QStringLiteral(VEXA_MEHRPROZESS_HELFER));
    p->setArguments({aufgabe, QString::number(runden), QString::number(prozess), start,
                     protokollordner, art, ziel});
    p->start();
    return p;
}

// Waits for the next line `p` prints; false when it ended before.
inline bool zeile_abwarten(QProcess &p)
{
    while (!p.canReadLine())
        if (!p.waitForReadyRead(-1))
            return false;
    return true;
}

inline std::vector<Arbeitsplatzlauf> arbeitsplaetze_laufen_lassen(const QString &aufgabe,
                                                                  int prozesse, int runden,
                                                                  const QString &ordner)
{
    const QString start = ordner + QStringLiteral("/start");
    QFile::remove(start);
    std::vector<std::unique_ptr<QProcess>> laeufe;
    std::vector<Arbeitsplatzlauf> ergebnisse(static_cast<std::size_t>(prozesse));
    for (int i = 0; i < prozesse; ++i) {
        ergebnisse[std::size_t(i)].protokollordner =
            ordner + QStringLiteral("/arbeitsplatz%1").arg(i + 1);
        laeufe.push_back(arbeitsplatz_starten(aufgabe, runden, i + 1, start,
                                              ergebnisse[std::size_t(i)].protokollordner));
    }
    // All connected ("bereit"), then the start for all at once.
    for (auto &p : laeufe)
        zeile_abwarten(*p);
    QFile(start).open(QIODevice::WriteOnly);
    for (std::size_t i = 0; i < laeufe.size(); ++i) {
        QProcess &p = *laeufe[i];
        p.waitForFinished(-1);
        Arbeitsplatzlauf &e = ergebnisse[i];
        e.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        e.fehler = QString::fromUtf8(p.readAllStandardError()).trimmed();
        for (const QByteArray &zeile : p.readAllStandardOutput().split('\n')) {
            bool zahl = false;
            const qint64 n = zeile.trimmed().toLongLong(&zahl);
            if (zahl)
                e.zahlen.append(n);
        }
    }
    return ergebnisse;
}
