// One workstation of the multi-process tests and benchmarks (mehrprozess.h): works on the shared
// database through the program's runners, as the program does, and reports on stdout.
//
//   vexa_mehrprozess_helfer <aufgabe> <runden> <prozess> <startdatei> <arbeitsordner>
//                           (--jet <datei> | --mariadb <verbindungstext>)
//
// It prints "bereit" once its connection is open, waits for <startdatei> (so that all start
// together), then runs <runden> rounds of <aufgabe>:
//   nummern    an invoice number of company 1 per round, every second one inside a Transaktion
//              that also stores its Verkauf row, the others stored after they were handed out;
//              prints each number
//   schreiben  a row of Schreibtest per round: every second one inside a Transaktion that reads
//              the table first, the others by a single Datenbank_schreiben
// Exit code 0 when every round worked and nothing was shown to the user; otherwise 1 with the
// reason on stderr.

#include "main/core/datenbank.h"
#include "main/core/nummernvergabe.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "platform/ado/odbc/connect_params.h"
#include "platform/forms/scripteddialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QThread>
#include <cstdio>

namespace {

[[noreturn]] void abbrechen(const QString &grund)
{
    std::fprintf(stderr, "%s\n", grund.toUtf8().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

void ausgeben(const QString &zeile)
{
    std::fprintf(stdout, "%s\n", zeile.toUtf8().constData());
    std::fflush(stdout);
}

void datenbank_waehlen(const QString &art, const QString &ziel)
{
    if (art == QLatin1String("--jet")) {
        Public::DB_Anbindung = QStringLiteral("MDB");
        Public::DB_Pfad = ziel;
        return;
    }
    if (art != QLatin1String("--mariadb"))
        abbrechen(QStringLiteral("unbekannte Datenbankart ") + art);
    const ado::odbc::ConnectParams p = ado::odbc::parseConnectionString(ziel);
    Public::DB_Anbindung = QStringLiteral("SQL");
    Public::DB_Server = p.server;
    Public::DB_Port = p.port;
    Public::DB_Socket = p.socket;
    Public::DB_User = p.user;
    Public::DB_Passwort = p.password;
    Public::DB_Name = p.database;
}

void pruefen(const QString &fehler, int runde)
{
    if (!fehler.isEmpty())
        abbrechen(QStringLiteral("Runde %1: %2").arg(runde).arg(fehler));
}

void nummer_ziehen(int runde)
{
    const QString einfuegen =
        QStringLiteral("INSERT INTO Verkauf (Rechnung_Nr, Mandant_ID) VALUES (?, 1)");
    if (runde % 2 == 0) {
        const Public::Nummer n = Public::nummer_vergeben(Public::rechnungsnummern(1));
        if (!n.ok())
            abbrechen(n.meldung);
        pruefen(Public::Datenbank_schreiben(einfuegen, {n.wert}), runde);
        ausgeben(QString::number(n.wert));
        return;
    }
    try {
        const auto transaktion = Public::transaktion_beginnen();
        const Public::Nummer n = Public::nummer_vergeben(Public::rechnungsnummern(1));
        if (!n.ok())
            abbrechen(n.meldung);
        pruefen(Public::Datenbank_schreiben(einfuegen, {n.wert}), runde);
        transaktion->Commit();
        ausgeben(QString::number(n.wert));
    } catch (const ado::Error &e) {
        abbrechen(QStringLiteral("Runde %1: %2").arg(runde).arg(e.description));
    }
}

void zeile_schreiben(int runde, int prozess)
{
    const QString einfuegen =
        QStringLiteral("INSERT INTO Schreibtest (Prozess, Runde) VALUES (?, ?)");
    if (runde % 2 == 0) {
        pruefen(Public::Datenbank_schreiben(einfuegen, {prozess, runde}), runde);
        return;
    }
    try {
        const auto transaktion = Public::transaktion_beginnen();
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        verbindung.Execute(QStringLiteral("SELECT COUNT(*) FROM Schreibtest WHERE Prozess = ?"),
                           {prozess});
        verbindung.Close();
        pruefen(Public::Datenbank_schreiben(einfuegen, {prozess, runde}), runde);
        transaktion->Commit();
    } catch (const ado::Error &e) {
        abbrechen(QStringLiteral("Runde %1: %2").arg(runde).arg(e.description));
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 8)
        abbrechen(QStringLiteral("Aufruf: aufgabe runden prozess startdatei arbeitsordner "
                                 "--jet|--mariadb ziel"));
    const QString aufgabe = a.at(1);
    const int runden = a.at(2).toInt();
    const int prozess = a.at(3).toInt();
    const QString startdatei = a.at(4);
    Hauptfenster::Global_Arbeitspfad = a.at(5);
    datenbank_waehlen(a.at(6), a.at(7));

    // As the user works: boxes on. Any box counts as an error the user would have seen.
    Public::Fehlermeldung_aus = false;
    forms::setTestFailureHandler([](const QString &meldung) {
        abbrechen(QStringLiteral("Dem Benutzer gezeigt: ") + meldung);
    });
    forms::ScriptedDialogs dialoge;

    // The connection is open before the start, so that all begin to compete at once.
    Public::Datenbank_Abfrage(QStringLiteral("SELECT 1"));
    ausgeben(QStringLiteral("bereit"));
    const qint64 bis = QDateTime::currentMSecsSinceEpoch() + 60000;
    while (!QFile::exists(startdatei)) {
        if (QDateTime::currentMSecsSinceEpoch() > bis)
            abbrechen(QStringLiteral("kein Start"));
        QThread::msleep(1);
    }

    for (int runde = 0; runde < runden; ++runde) {
        if (aufgabe == QLatin1String("nummern"))
            nummer_ziehen(runde);
        else if (aufgabe == QLatin1String("schreiben"))
            zeile_schreiben(runde, prozess);
        else
            abbrechen(QStringLiteral("unbekannte Aufgabe ") + aufgabe);
    }
    if (!dialoge.shown().empty())
        abbrechen(QStringLiteral("Dem Benutzer gezeigt: ") + dialoge.shown().front().text);
    return 0;
}
