#pragma once

// Booking tests that race processes: a helper program books on the shared database in a process
// of its own, as a second workstation would. Both sides of that protocol live here:
//
//   test:    helfer_starten(programm, {own arguments...}) starts it with the arguments followed by
//            the database ("--jet <file>" or "--mariadb <connection text>") and returns once it
//            printed "bereit"; the test then creates the start file.
//   helper:  helfer_datenbank_waehlen(art, ziel), helfer_ausgeben("bereit"),
//            helfer_auf_start_warten(startdatei), one line per booking with helfer_ausgeben, and
//            helfer_abbrechen(grund) on any failure (exit code 1, the reason on stderr).

#include "main/core/datenbank.h"
#include "main/core/verbindung.h"
#include "platform/ado/odbc/connect_params.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <memory>

namespace helferprozess {

// --- The helper's side -------------------------------------------------------------------------

[[noreturn]] inline void helfer_abbrechen(const QString &grund)
{
    std::fprintf(stderr, "%s\n", grund.toUtf8().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

inline void helfer_ausgeben(const QString &zeile)
{
    std::fprintf(stdout, "%s\n", zeile.toUtf8().constData());
    std::fflush(stdout);
}

inline void helfer_datenbank_waehlen(const QString &art, const QString &ziel)
{
    if (art == QLatin1String("--jet")) {
        Public::DB_Anbindung = QStringLiteral("MDB");
        Public::DB_Pfad = ziel;
        return;
    }
    if (art != QLatin1String("--mariadb"))
        helfer_abbrechen(QStringLiteral("unbekannte Datenbankart ") + art);
    const ado::odbc::ConnectParams p = ado::odbc::parseConnectionString(ziel);
    Public::DB_Anbindung = QStringLiteral("SQL");
    Public::DB_Server = p.server;
    Public::DB_Port = p.port;
    Public::DB_Socket = p.socket;
    Public::DB_User = p.user;
    Public::DB_Passwort = p.password;
    Public::DB_Name = p.database;
}

// Waits up to a minute for the test's start file.
inline void helfer_auf_start_warten(const QString &startdatei)
{
    const qint64 bis = QDateTime::currentMSecsSinceEpoch() + 60000;
    while (!QFile::exists(startdatei)) {
        if (QDateTime::currentMSecsSinceEpoch() > bis)
            helfer_abbrechen(QStringLiteral("kein Start"));
        QThread::msleep(1);
    }
}

// --- The test's side ---------------------------------------------------------------------------

// The database arguments of the current kind.
inline QStringList datenbank_argumente()
{
    return {Public::ist_mysql() ? QStringLiteral("--mariadb") : QStringLiteral("--jet"),
            Public::ist_mysql() ? Public::mysql_verbindungstext() : Public::DB_Pfad};
}

// The helper's next line, waiting for it; "" when none comes.
inline QString helfer_zeile(QProcess &p)
{
    while (!p.canReadLine() && p.waitForReadyRead(30000)) { }
    return QString::fromUtf8(p.readLine().trimmed());
}

// Starts the helper and waits for its "bereit"; `bereit` tells whether it came.
inline std::unique_ptr<QProcess> helfer_starten(const QString &programm,
                                                const QStringList &argumente, bool &bereit)
{
    auto p = std::make_unique<QProcess>();
    p->setProgram(programm);
    p->setArguments(argumente + datenbank_argumente());
    p->start();
    bereit = helfer_zeile(*p) == QLatin1String("bereit");
    return p;
}

} // namespace helferprozess
