// One till of the booking tests (kasse_buchung_mehrprozess_test.cpp): books sales on the shared
// database as the till does, and reports each booked invoice number on stdout.
//
//   vexa_kasse_buchung_helfer <runden> <prozess> <startdatei> <arbeitsordner>
//                             (--jet <datei> | --mariadb <verbindungstext>)
//
// It prints "bereit" once its connection is open, waits for <startdatei>, then books <runden>
// sales: two article lines (the articles with the lowest and the highest ID, from "Lager 1") and
// one line without an article, for company 1 and 2 in turn from round <prozess> on, every fifth
// one with a credit. Prints "<company> <invoice> <delivery note> <credit number>" after each
// commit. Exit code 0 when every booking worked; otherwise 1 with the reason on stderr.

#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/till/kasse_buchung.h"
#include "platform/ado/odbc/connect_params.h"
#include "platform/forms/scripteddialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QThread>
#include <cstdio>

namespace {

// Ends the process from any depth, also from inside the failure handler set in main. _Exit runs no
// destructors or exit handlers, so the reason is flushed by hand first.
[[noreturn]] void abbrechen(const QString &grund)
{
    std::fprintf(stderr, "%s\n", grund.toUtf8().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

// The flush matters because stdout is a pipe here and would be buffered in blocks: the parent
// would wait in vain for "bereit", and a killed till would take finished reports with it.
void ausgeben(const QString &zeile)
{
    std::fprintf(stdout, "%s\n", zeile.toUtf8().constData());
    std::fflush(stdout);
}

// Only fills the global settings, so it has to run before the first query. <ziel> is a file path
// for --jet and a connection string, split into its parts here, for --mariadb.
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

// Menge and preis must be readable numbers, as both results are dereferenced unchecked. An empty
// id becomes article 0, the line without an article.
posten::Zeile wert(const QString &id, const QString &menge, const QString &preis)
{
    posten::Zeile w;
    w.menge = *posten::Dezimal::lesen(menge);
    w.preis = *text::Currency::fromText(preis);
    w.satz = posten::Dezimal::ganz(19);
    w.artikel_id = id.toLongLong();
    w.lager = QStringLiteral("Lager 1");
    return w;
}

// The grid's side of the same line. Net and gross carry the same price, and the total is computed:
// 2 at 3.00 give 6.
kasse::Zeile zeile(const QString &id, const QString &menge, const QString &preis)
{
    kasse::Zeile z;
    z[kasse::sp_Artikel] = QStringLiteral("Artikel ") + id;
    z[kasse::sp_Artikel_ID] = id;
    z[kasse::sp_Menge] = menge;
    z[kasse::sp_netto] = preis;
    z[kasse::sp_brutto] = preis;
    z[kasse::sp_Gesamt] = kasse::zahltext(kasse::zahl(menge) * kasse::zahl(preis));
    z[kasse::sp_Gesamt_netto] = z[kasse::sp_Gesamt];
    z[kasse::sp_MwSt] = QStringLiteral("19");
    z[kasse::sp_Lager] = QStringLiteral("Lager 1");
    z[kasse::sp_VPE_Menge] = QStringLiteral("1");
    return z;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this must come first; the
    // helper then needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    // The program name and six arguments.
    if (a.size() != 7)
        abbrechen(QStringLiteral("Aufruf: runden prozess startdatei arbeitsordner "
                                 "--jet|--mariadb ziel"));
    const int runden = a.at(1).toInt();
    const int prozess = a.at(2).toInt();
    const QString startdatei = a.at(3);
    Hauptfenster::Global_Arbeitspfad = a.at(4);
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSE_%1").arg(prozess);
    datenbank_waehlen(a.at(5), a.at(6));
    Public::Fehlermeldung_aus = true;
    forms::setTestFailureHandler([](const QString &meldung) {
        abbrechen(QStringLiteral("Dem Benutzer gezeigt: ") + meldung);
    });
    forms::ScriptedDialogs dialoge;

    // Also reaches the database before "bereit" is printed, so connecting does not delay the
    // common start.
    const QString erster = Public::Datenbank_Abfrage(QStringLiteral("SELECT MIN(ID) FROM Artikel"));
    const QString letzter =
        Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Artikel"));
    if (erster.isEmpty())
        abbrechen(QStringLiteral("keine Artikel"));
    ausgeben(QStringLiteral("bereit"));
    // Gives up after 60 seconds, so a helper whose parent died does not wait forever.
    const qint64 bis = QDateTime::currentMSecsSinceEpoch() + 60000;
    while (!QFile::exists(startdatei)) {
        if (QDateTime::currentMSecsSinceEpoch() > bis)
            abbrechen(QStringLiteral("kein Start"));
        QThread::msleep(1);
    }

    for (int runde = 0; runde < runden; ++runde) {
        kasse::Buchung b;
        // Zeilen and werte describe the same lines in the same order; 2 × 3.00 + 7.50 - 1.00 gives
        // the 12.50 of the payment below.
        b.zeilen = {zeile(erster, QStringLiteral("2"), QStringLiteral("3.00")),
                    zeile(letzter, QStringLiteral("1"), QStringLiteral("7.50")),
                    zeile(QString(), QStringLiteral("1"), QStringLiteral("-1.00"))};
        b.werte = {wert(erster, QStringLiteral("2"), QStringLiteral("3.00")),
                   wert(letzter, QStringLiteral("1"), QStringLiteral("7.50")),
                   wert(QString(), QStringLiteral("1"), QStringLiteral("-1.00"))};
        // Till 1 starts with company 2 and till 2 with company 1, so two tills in step book for
        // different companies while both draw on each company's numbers.
        b.mandant = (prozess + runde) % 2 + 1;
        b.kunde = 2;
        b.datum = QDate::currentDate();
        b.zeit = QTime::currentTime();
        b.bestandspflege = true;
        b.zahlung.summe = text::Currency::fromText(QStringLiteral("12.50")).value();
        b.zahlung.gegeben = b.zahlung.summe;
        // Rounds 4, 9, 14 and so on: 200 rounds give 40 credits, 20 per company since the step of
        // 5 is odd. The credit sum is negative, 10 - 12.50 = -2.50.
        if (runde % 5 == 4) {
            b.zahlung.art = QStringLiteral("Kredit");
            b.zahlung.gegeben = text::Currency::fromText(QStringLiteral("10")).value();
            b.zahlung.kreditsumme = b.zahlung.gegeben - b.zahlung.summe;
        }
        // After the credit branch, which may lower the amount given: 0 for a cash sale, -2.50 for
        // a credit.
        b.zahlung.wechselgeld = b.zahlung.gegeben - b.zahlung.summe;
        const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
        if (!e.gebucht)
            abbrechen(QStringLiteral("Runde %1: %2").arg(runde).arg(e.meldung));
        // Without a credit the last field is empty, so the trimmed line has two spaces instead of
        // three; the test tells credit sales by that. A till killed just before this leaves one
        // stored sale unreported.
        ausgeben(QStringLiteral("%1 %2 %3 %4")
                     .arg(b.mandant)
                     .arg(e.rechnung_nr)
                     .arg(e.lieferschein_nr)
                     .arg(e.kreditnummer));
    }
    if (!dialoge.shown().empty())
        abbrechen(QStringLiteral("Dem Benutzer gezeigt: ") + dialoge.shown().front().text);
    return 0;
}
