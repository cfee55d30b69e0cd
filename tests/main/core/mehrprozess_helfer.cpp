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
//   kasse      a till sale per round (kasse::verkauf_buchen) of three article lines, paid in cash;
//              prints the microseconds its booking took
//   halten     a row of Schreibtest in a Transaktion that is never committed: prints "haelt" once
//              it is written and then waits, holding it, until the process is killed
//   theke      a counter sale per round: its table opened and three article lines entered (not
//              timed), then TOTAL (verkauf::verkauf_abschliessen); prints the microseconds TOTAL
//              took
//   firmenwerte  an older workstation's first start per round, for company 1000 + round: its
//              config.ini (in its work folder) holds the country "Land <prozess>" with its
//              currency and the own VAT rates <prozess> and 0.5; it reads the country and the
//              rates (which hands them over when the database holds none) and prints the
//              workstation whose country and whose rates it got. The rounds begin every 40 ms
//              after the start, so that all workstations take each company over together.
// The sales take their articles from the first `sortiment` IDs of Artikel, each from "Lager 1",
// in an order of their own per workstation and round, for company 1.
// Exit code 0 when every round worked and nothing was shown to the user; otherwise 1 with the
// reason on stderr.

#include "main/core/datenbank.h"
#include "main/core/einstellungen.h"
#include "main/core/landeinstellung.h"
#include "main/core/mwst_saetze.h"
#include "main/core/nummernvergabe.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/sales/verkauf_buchung.h"
#include "main/sales/verkauf_tmp.h"
#include "main/till/kasse_buchung.h"
#include "platform/ado/odbc/connect_params.h"
#include "platform/forms/scripteddialogs.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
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

[[noreturn]] void halten(int prozess)
{
    try {
        const auto transaktion = Public::transaktion_beginnen();
        pruefen(Public::Datenbank_schreiben(
                    QStringLiteral("INSERT INTO Schreibtest (Prozess, Runde) VALUES (?, 0)"),
                    {prozess}),
                0);
        ausgeben(QStringLiteral("haelt"));
        for (;;)
            QThread::sleep(1);
    } catch (const ado::Error &e) {
        abbrechen(e.description);
    }
}

void firmenwerte_konfigurieren(int prozess)
{
    const QString p = QString::number(prozess);
    const QString sektion = QStringLiteral("Programmeinstellungen");
    const std::pair<const char *, QString> werte[] = {
        {"Combo_Land", QStringLiteral("Land ") + p},
        {"txt_währung_name", QStringLiteral("Währung ") + p},
        {"txt_währung_Kurzname", QStringLiteral("W") + p},
        {"Option_MwSt_Satz_Vorgabe", QStringLiteral("3")},
        {"MwSt_Satz_1", p},
        {"MwSt_Satz_2", QStringLiteral("0.5")}};
    for (const auto &[schluessel, wert] : werte)
        Public::config_ini_schreiben(sektion, QString::fromUtf8(schluessel), wert);
}

// The workstation a value names ("Land 2", "Währung 2", "W2", "2"), 0 when it names none or
// the values name different ones.
qint64 herkunft(const QStringList &werte)
{
    qint64 prozess = -1;
    for (QString w : werte) {
        w.remove(QRegularExpression(QStringLiteral("^\\D*")));
        bool zahl = false;
        const qint64 n = w.toLongLong(&zahl);
        if (!zahl || (prozess >= 0 && n != prozess))
            return 0;
        prozess = n;
    }
    return std::max<qint64>(prozess, 0);
}

void firmenwerte_uebernehmen(int runde, qint64 anfang)
{
    const qint64 beginn = anfang + qint64(runde) * 40;
    while (QDateTime::currentMSecsSinceEpoch() < beginn)
        QThread::usleep(200);
    Hauptfenster::AKT_MANDANT_ID = 1000 + runde;
    const Public::Landeinstellung land = Public::landeinstellung_lesen();
    const Public::MwStEinstellung mwst = Public::mwst_einstellung_lesen();
    ausgeben(QString::number(herkunft({land.land, land.waehrung_name, land.waehrung_kurzname})));
    ausgeben(QString::number(
        mwst.vorgabe == 3 && mwst.satz_2 == QLatin1String("0.5") ? herkunft({mwst.satz_1}) : 0));
}

constexpr int sortiment = 20;
constexpr int zeilen_je_verkauf = 3;

// The article IDs of a sale: spread over the assortment, differently per workstation and round.
QVector<qint64> artikel_des_verkaufs(qint64 erster, int prozess, int runde)
{
    QVector<qint64> ids;
    for (int i = 0; i < zeilen_je_verkauf; ++i)
        ids << erster + (prozess * 7 + runde * 3 + i * 5) % sortiment;
    return ids;
}

text::Currency betrag(const char *text)
{
    return *text::Currency::fromText(QString::fromLatin1(text));
}

// One piece at 3,00 gross with 19 %.
qint64 kasse_buchen(qint64 erster, int prozess, int runde)
{
    kasse::Buchung b;
    for (const qint64 id : artikel_des_verkaufs(erster, prozess, runde)) {
        const std::pair<int, QString> spalten[] = {
            {kasse::sp_Artikel, QStringLiteral("Artikel %1").arg(id)},
            {kasse::sp_Artikel_ID, QString::number(id)},
            {kasse::sp_Menge, QStringLiteral("1")},
            {kasse::sp_netto, QStringLiteral("2.52")},
            {kasse::sp_brutto, QStringLiteral("3.00")},
            {kasse::sp_Gesamt, QStringLiteral("3.00")},
            {kasse::sp_Gesamt_netto, QStringLiteral("2.52")},
            {kasse::sp_MwSt, QStringLiteral("19")},
            {kasse::sp_Lager, QStringLiteral("Lager 1")},
            {kasse::sp_VPE_Menge, QStringLiteral("1")}};
        kasse::Zeile z;
        for (const auto &[spalte, text] : spalten)
            z[spalte] = text;
        b.zeilen << z;
        posten::Zeile w;
        w.menge = posten::Dezimal::ganz(1);
        w.preis = betrag("3.00");
        w.satz = posten::Dezimal::ganz(19);
        w.artikel_id = id;
        w.lager = QStringLiteral("Lager 1");
        b.werte << w;
    }
    b.mandant = 1;
    b.kunde = 1;
    b.arbeitsplatz = Hauptfenster::lbl_computer_name;
    b.schluessel = Public::buchungsschluessel_neu();
    b.bestandspflege = true;
    b.zahlung.summe = betrag("9.00");
    b.zahlung.gegeben = b.zahlung.summe;
    QElapsedTimer uhr;
    uhr.start();
    const kasse::Buchungsergebnis e = kasse::verkauf_buchen(b);
    const qint64 dauer = uhr.nsecsElapsed() / 1000;
    if (!e.gebucht)
        abbrechen(QStringLiteral("Runde %1: %2").arg(runde).arg(e.meldung));
    return dauer;
}

qint64 theke_buchen(qint64 erster, int prozess, int runde)
{
    const std::optional<QString> tabelle = verkauf::tmp_tabelle_anlegen();
    if (!tabelle)
        abbrechen(QStringLiteral("Runde %1: keine Verkaufstabelle").arg(runde));
    for (const qint64 id : artikel_des_verkaufs(erster, prozess, runde)) {
        verkauf::TmpZeile z;
        z.art_id = static_cast<qint32>(id);
        z.bezeichnung = QStringLiteral("Artikel %1").arg(id);
        z.menge = betrag("1");
        z.vk = betrag("2.52");
        z.vk_brutto = betrag("3");
        z.vk_gesamt = z.vk_brutto;
        z.vk_gesamt_netto = z.vk;
        z.mwst = z.vk_gesamt - z.vk_gesamt_netto;
        z.mwst_satz = betrag("19");
        z.lagerort = QStringLiteral("Lager 1");
        try {
            verkauf::zeile_einfuegen(*tabelle, z);
        } catch (const ado::Error &e) {
            abbrechen(QStringLiteral("Runde %1: %2").arg(runde).arg(e.description));
        }
    }
    verkauf::Verkaufsabschluss a;
    a.tmp_tabelle = *tabelle;
    a.schluessel = Public::buchungsschluessel_neu();
    a.kunden_id = 2;
    a.mandant = 1;
    a.arbeitsplatz = Hauptfenster::lbl_computer_name;
    a.bestandspflege = true;
    a.zahlung_status = QStringLiteral("OFFEN");
    QElapsedTimer uhr;
    uhr.start();
    const verkauf::Abschlussergebnis e = verkauf::verkauf_abschliessen(a);
    const qint64 dauer = uhr.nsecsElapsed() / 1000;
    if (e.ausgang != verkauf::Abschlussergebnis::Ausgang::gebucht)
        abbrechen(QStringLiteral("Runde %1: %2").arg(runde).arg(e.meldung));
    return dauer;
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
    Hauptfenster::lbl_computer_name = QStringLiteral("PLATZ_%1").arg(prozess);
    datenbank_waehlen(a.at(6), a.at(7));

    // As the user works: boxes on. Any box counts as an error the user would have seen.
    Public::Fehlermeldung_aus = false;
    forms::setTestFailureHandler([](const QString &meldung) {
        abbrechen(QStringLiteral("Dem Benutzer gezeigt: ") + meldung);
    });
    forms::ScriptedDialogs dialoge;

    if (aufgabe == QLatin1String("firmenwerte")) {
        qputenv("VEXA_PROGRAMMORDNER", Hauptfenster::Global_Arbeitspfad.toLocal8Bit());
        firmenwerte_konfigurieren(prozess);
    }

    // The connection is open before the start, so that all begin to compete at once.
    Public::Datenbank_Abfrage(QStringLiteral("SELECT 1"));
    const bool verkauf = aufgabe == QLatin1String("kasse") || aufgabe == QLatin1String("theke");
    const qint64 erster = verkauf
        ? Public::Datenbank_Abfrage(QStringLiteral("SELECT MIN(ID) FROM Artikel")).toLongLong()
        : 0;
    if (verkauf && erster == 0)
        abbrechen(QStringLiteral("keine Artikel"));
    ausgeben(QStringLiteral("bereit"));
    const qint64 bis = QDateTime::currentMSecsSinceEpoch() + 60000;
    while (!QFile::exists(startdatei)) {
        if (QDateTime::currentMSecsSinceEpoch() > bis)
            abbrechen(QStringLiteral("kein Start"));
        QThread::msleep(1);
    }
    const qint64 anfang = QDateTime::currentMSecsSinceEpoch() + 100;

    for (int runde = 0; runde < runden; ++runde) {
        if (aufgabe == QLatin1String("nummern"))
            nummer_ziehen(runde);
        else if (aufgabe == QLatin1String("schreiben"))
            zeile_schreiben(runde, prozess);
        else if (aufgabe == QLatin1String("halten"))
            halten(prozess);
        else if (aufgabe == QLatin1String("kasse"))
            ausgeben(QString::number(kasse_buchen(erster, prozess, runde)));
        else if (aufgabe == QLatin1String("theke"))
            ausgeben(QString::number(theke_buchen(erster, prozess, runde)));
        else if (aufgabe == QLatin1String("firmenwerte"))
            firmenwerte_uebernehmen(runde, anfang);
        else
            abbrechen(QStringLiteral("unbekannte Aufgabe ") + aufgabe);
    }
    if (!dialoge.shown().empty())
        abbrechen(QStringLiteral("Dem Benutzer gezeigt: ") + dialoge.shown().front().text);
    return 0;
}
