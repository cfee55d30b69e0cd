// A random day of business on both kinds of database: several workstations in processes of their
// own book till and counter sales, quotes and orders, print, change, pay and cancel invoices,
// invoice delivery notes, convert quotes, receive goods, count stock and run X and Z closings,
// all at once, with the program's clock running from before midnight on a month's last day into
// the next month. One workstation is killed at a random point and started again; on MariaDB
// another talks to the server through a proxy that loses the answer to some of its COMMITs.
// Afterwards the rules of invarianten.h must hold over what was committed.
//
// Zufallstag runs the seed of VEXA_GESCHAEFTSTAG_SEED (tools/soak.sh runs new ones); the kept
// days below run in every test run. A failing day prints its seed, what broke and the operations
// of the sales concerned.

#include "main/closing/abschluss_berechnung.h"
#include "main/closing/kassenbuch.h"
#include "main/core/betraege.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/geschaeftstag/invarianten.h"
#include "tests/main/geschaeftstag/laden.h"
#include "tests/main/geschaeftstag/protokoll.h"
#include "tests/support/verlustproxy.h"

#include <QDir>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string_view>

namespace {

using namespace geschaeftstag;

// Rules that wait for a mending not yet made; each is switched on once it is. The day still
// runs them and prints what they find, so the reason stays visible. Each names a kept day that
// shows it (on the kind given), though which booking meets which in a day varies from run to run.
const QMap<Regel, const char *> &wartende_regeln()
{
    static const QMap<Regel, const char *> w = {};
    return w;
}

// The day's clock: 23:30 on the last of January, one and a half minutes per operation.
const QDateTime tagesbeginn(QDate(2027, 1, 31), QTime(23, 30));
constexpr int sekunden_je_vorgang = 90;

// Days kept because they once showed a fault (or a rule at work), each a test of its own in
// every run, with the shop's "MwSt auf Gesamtpreis" (a new seed's parity chooses it: odd, on).
struct FesterTag
{
    std::uint64_t seed;
    bool gesamtpreis;
    const char *grund;
};
constexpr FesterTag feste_tage[] = {
    {20261217, false,
     "the day since the start: open invoices cancelled and printed, payment kinds, serial "
     "numbers, stores, cash (both kinds)"},
    {201, true,
     "a Z closing whose commit answer was lost, stored and reported as failed (MariaDB)"},
    {203, true,
     "a cancellation whose commit answer was lost, stored and reported as failed (MariaDB)"},
    {69282266, false, "an X closing chosen as a deadlock victim at its lock (MariaDB)"},
};

// VEXA_GESCHAEFTSTAG_GESAMTPREIS (0 or 1) sets it for a day run again.
bool gesamtpreis_des_seeds(std::uint64_t seed)
{
    const QByteArray gesetzt = qgetenv("VEXA_GESCHAEFTSTAG_GESAMTPREIS");
    return gesetzt.isEmpty() ? seed % 2 == 1 : gesetzt == "1";
}

struct Werkstatt
{
    int nummer = 0;
    std::unique_ptr<QProcess> prozess;
    QByteArray ausgabe;
    QString fehler;
};

template<typename Art> class Geschaeftstag : public ArtTestdatenbank<Art>
{
protected:
    // A random day only with its seed: without one nothing is set up.
    void SetUp() override
    {
        if (std::string_view(::testing::UnitTest::GetInstance()->current_test_info()->name())
                == "Zufallstag"
            && qgetenv("VEXA_GESCHAEFTSTAG_SEED").isEmpty())
            GTEST_SKIP() << "nur mit VEXA_GESCHAEFTSTAG_SEED";
        ArtTestdatenbank<Art>::SetUp();
    }

    void daten_anlegen() override
    {
        uhr::setzen([] { return tagesbeginn; });
        Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren = 0;
        laden_anlegen();
        start_ = bestaende_lesen();
    }
    void TearDown() override
    {
        uhr::setzen({});
        ArtTestdatenbank<Art>::TearDown();
    }

    // The database arguments of a workstation: the test's database, or on MariaDB through
    // `proxy_port` when one is given.
    QStringList datenbank(unsigned proxy_port = 0) const
    {
        if (!Public::ist_mysql())
            return {QStringLiteral("--jet"), Public::DB_Pfad};
        if (proxy_port == 0)
            return {QStringLiteral("--mariadb"), Public::mysql_verbindungstext()};
        return {QStringLiteral("--mariadb"),
                QStringLiteral("server=127.0.0.1;port=%1;uid=%2;pwd=%3;database=%4")
                    .arg(proxy_port)
                    .arg(Public::DB_User, Public::DB_Passwort, Public::DB_Name)};
    }

    void starten(Werkstatt &w, std::uint64_t seed, int vorgaenge, unsigned proxy_port = 0)
    {
        const QString ordner =
            Hauptfenster::Global_Arbeitspfad + QStringLiteral("/arbeitsplatz%1").arg(w.nummer);
        QDir().mkpath(ordner);
        w.prozess = std::make_unique<QProcess>();
        w.prozess->setProgram(QStringLiteral(VEXA_GESCHAEFTSTAG_HELFER));
        w.prozess->setArguments(
            QStringList {QString::number(seed), QString::number(w.nummer),
                         QString::number(vorgaenge), tagesbeginn.toString(Qt::ISODate),
                         QString::number(sekunden_je_vorgang),
                         // The till behind the lossy proxy presses TOTAL again
                         // after a failure, with the same key.
                         proxy_port ? QStringLiteral("1") : QStringLiteral("0"),
                         netto_ ? QStringLiteral("1") : QStringLiteral("0"), startdatei(), ordner}
            + datenbank(proxy_port));
        w.prozess->start();
        while (!w.prozess->canReadLine() && w.prozess->waitForReadyRead(60000)) { }
        const QByteArray bereit = w.prozess->readLine().trimmed();
        ASSERT_EQ(bereit, QByteArray("bereit")) << w.prozess->readAllStandardError().data();
    }

    QString startdatei() const
    {
        return Hauptfenster::Global_Arbeitspfad + QStringLiteral("/start");
    }

    static void einsammeln(Werkstatt &w, Tagesprotokoll &p)
    {
        w.prozess->waitForFinished(-1);
        w.ausgabe += w.prozess->readAllStandardOutput();
        p.lesen(w.nummer, w.ausgabe);
        if (w.prozess->exitStatus() == QProcess::NormalExit && w.prozess->exitCode() != 0)
            p.fehler << QStringLiteral("Arbeitsplatz %1 endete mit %2: %3")
                            .arg(w.nummer)
                            .arg(w.prozess->exitCode())
                            .arg(QString::fromUtf8(w.prozess->readAllStandardError()).trimmed());
        w.ausgabe.clear();
    }

    // Runs the day of `seed` with the shop's "MwSt auf Gesamtpreis" and checks every rule.
    void tag_pruefen(std::uint64_t seed, bool gesamtpreis, int vorgaenge = 40)
    {
        std::mt19937_64 zufall(seed);
        netto_ = gesamtpreis;
        Tagesprotokoll p;
        p.mwst_auf_gesamtpreis = netto_;
        p.kassenbuch_monat = tagesbeginn.date();
        // 1 counts stock and closes the month's cash book; 3 is killed once; 4 talks through the
        // proxy on MariaDB; each runs every kind of booking.
        std::vector<Werkstatt> w(4);
        for (int i = 0; i < 4; ++i)
            w[std::size_t(i)].nummer = i + 1;
        std::unique_ptr<testenv::Verlustproxy> proxy;
        if (Public::ist_mysql()) {
            std::set<int> verlieren;
            for (int i = 0; i < 3; ++i)
                verlieren.insert(2 + int(zufall() % std::uint64_t(vorgaenge)));
            proxy = std::make_unique<testenv::Verlustproxy>(QStringLiteral("127.0.0.1"),
                                                            Public::DB_Port);
            proxy->antworten_verlieren(verlieren);
        }
        for (Werkstatt &x : w) {
            starten(x, seed, vorgaenge, x.nummer == 4 && proxy ? proxy->port() : 0);
            if (::testing::Test::HasFatalFailure())
                return;
        }
        QFile(startdatei()).open(QIODevice::WriteOnly);

        // The kill: a moment after workstation 3 announced a sale, while it books (mostly).
        Werkstatt &opfer = w[2];
        const int bis_vorgang = 1 + int(zufall() % std::uint64_t(vorgaenge / 2));
        const int verzoegerung_ms = int(zufall() % 25);
        while (opfer.ausgabe.count("\nplan ") < bis_vorgang
               && opfer.prozess->state() == QProcess::Running) {
            opfer.prozess->waitForReadyRead(100);
            opfer.ausgabe += opfer.prozess->readAllStandardOutput();
        }
        QThread::msleep(std::uint64_t(verzoegerung_ms));
        const bool getoetet = opfer.prozess->state() == QProcess::Running;
        opfer.prozess->kill();
        einsammeln(opfer, p);
        // Started again as the cashier would: the same workstation, the rest of its day.
        starten(opfer, seed + 7919, vorgaenge / 2);
        if (::testing::Test::HasFatalFailure())
            return;
        for (Werkstatt &x : w)
            einsammeln(x, p);
        p.ungewisses_klaeren(bedingung_gilt);

        // The last Z closings of the day, into the cash book of the new month.
        uhr::setzen(
            [=] { return tagesbeginn.addSecs(qint64(vorgaenge + 1) * sekunden_je_vorgang); });
        for (int m = 1; m <= mandanten; ++m) {
            const kassenbuch::Ergebnis k =
                kassenbuch::monat_abschliessen(m, Public::monat_name(tagesbeginn.date().month()),
                                               QString::number(tagesbeginn.date().year()));
            ASSERT_TRUE(k.ok || k.meldung == kassenbuch::monat_nicht_offen)
                << k.meldung.toStdString();
            p.z_versuche[m] += 1;
            abschluss::ZAuftrag a;
            a.mandant = m;
            a.kassenbuch = true;
            // Made also without new sales, so that the cash of the day's last hour (a credit
            // paid off, a payment) reaches the cash book.
            a.ohne_verkaeufe = true;
            a.rechnungen_je_teil = 1;
            a.ordner = abschluss::zbon_ordner(Hauptfenster::Global_Arbeitspfad);
            const abschluss::ZErgebnis e = abschluss::z_abschluss(a);
            ASSERT_NE(e.stand, abschluss::ZErgebnis::fehlgeschlagen) << e.meldung.toStdString();
            if (e.stand == abschluss::ZErgebnis::gespeichert)
                p.abschluesse << Abschlussmeldung {QStringLiteral("Z"), m, e.ergebnis.zbon_nr,
                                                   abschlusswerte(e.ergebnis), uhr::heute()};
            else
                p.z_leer[m] += 1;
        }

        QStringList bericht;
        for (const QString &f : p.fehler)
            bericht << QStringLiteral("Arbeitsplatz: ") + f;
        QStringList tags, wartend;
        const Tagespruefung pruefung(p, start_, proxy ? 4 : 0);
        for (const Regel r : alle_regeln()) {
            const QVector<Befund> befunde = pruefung.pruefen(r);
            const bool wartet = wartende_regeln().contains(r);
            if (wartet && !befunde.isEmpty())
                wartend << QStringLiteral("%1 (%2-mal), z. B. %3")
                               .arg(regelname(r))
                               .arg(befunde.size())
                               .arg(befunde.first().text);
            if (wartet)
                continue;
            for (const Befund &b : befunde) {
                bericht << b.regel + QStringLiteral(": ") + b.text;
                tags << b.tags;
            }
        }
        // A sale of the killed till with no outcome was cut off in the middle.
        QStringList unterbrochen;
        for (const Plan &plan : p.plaene)
            if (plan.arbeitsplatz == 3 && !p.gebucht.contains(plan.tag)
                && !p.nicht_gebucht.contains(plan.tag) && !p.unbekannt.contains(plan.tag))
                unterbrochen << plan.tag;
        std::printf(
            "Seed %llu: %lld Verkäufe gebucht, %lld Stornos, %lld Abschlüsse, %lld Inventuren "
            "(%lld Artikel korrigiert), MwSt %s; Arbeitsplatz 3 %s beim %d. Verkauf%s%s\n",
            static_cast<unsigned long long>(seed), static_cast<long long>(p.gebucht.size()),
            static_cast<long long>(p.stornos.size()), static_cast<long long>(p.abschluesse.size()),
            static_cast<long long>(std::count_if(
                p.vorgaenge.begin(), p.vorgaenge.end(),
                [](const QString &v) { return v.endsWith(QLatin1String(" inventur")); })),
            static_cast<long long>(p.zaehlungen.size()),
            netto_ ? "auf Gesamtpreis" : "je Zeile brutto", getoetet ? "getötet" : "schon fertig",
            bis_vorgang,
            unterbrochen.isEmpty()
                ? ""
                : qPrintable(
                    QStringLiteral(" (mitten in %1)").arg(unterbrochen.join(QLatin1Char(' ')))),
            proxy ? qPrintable(QStringLiteral(", %1 von %2 COMMIT-Antworten verloren")
                                   .arg(proxy->verloren())
                                   .arg(proxy->commits()))
                  : "");
        if (!wartend.isEmpty())
            std::printf("Regeln, die noch auf ihre Reparatur warten:\n  %s\n",
                        qPrintable(wartend.join(QStringLiteral("\n  "))));
        if (bericht.isEmpty())
            return;
        QStringList vorgaenge_dazu;
        for (const QString &v : p.vorgaenge)
            for (const QString &t : tags)
                if (v.contains(t + QLatin1Char(' '))) {
                    vorgaenge_dazu << v;
                    break;
                }
        // The workstations' folders (error logs, Z reports) stay for a look.
        const QString behalten = QDir::tempPath()
            + QStringLiteral("/vexa-geschaeftstag-%1-%2")
                  .arg(seed)
                  .arg(QLatin1String(Art::bezeichnung));
        QDir(behalten).removeRecursively();
        QStringList protokolle;
        for (int i = 1; i <= 4; ++i) {
            const QString von =
                Hauptfenster::Global_Arbeitspfad + QStringLiteral("/arbeitsplatz%1").arg(i);
            QDir().mkpath(behalten + QStringLiteral("/arbeitsplatz%1").arg(i));
            for (const QString &datei : QDir(von).entryList(QDir::Files))
                QFile::copy(von + QLatin1Char('/') + datei,
                            behalten + QStringLiteral("/arbeitsplatz%1/").arg(i) + datei);
            QFile f(von + QStringLiteral("/fehlerprotokoll.txt"));
            if (f.open(QIODevice::ReadOnly))
                protokolle << QStringLiteral("Fehlerprotokoll Arbeitsplatz %1 (Ende):\n").arg(i)
                        + QString::fromLatin1(f.readAll()).right(2000);
        }
        // The embedded database too, to look at the rows the rules read.
        if (!Public::ist_mysql())
            QFile::copy(Public::DB_Pfad, behalten + QStringLiteral("/daten.mdb"));
        protokolle << QStringLiteral("Ordner der Arbeitsplätze: ") + behalten;
        ADD_FAILURE() << "Seed " << seed << " (VEXA_GESCHAEFTSTAG_SEED=" << seed
                      << " VEXA_GESCHAEFTSTAG_GESAMTPREIS=" << (netto_ ? 1 : 0) << "), "
                      << (getoetet ? "Arbeitsplatz 3 getötet" : "Arbeitsplatz 3 war schon fertig")
                      << (proxy ? QStringLiteral(", %1 COMMIT-Antworten verloren")
                                      .arg(proxy->verloren())
                                      .toStdString()
                                : std::string())
                      << "\nVerletzt:\n  "
                      << bericht.mid(0, 40).join(QStringLiteral("\n  ")).toStdString()
                      << "\nVorgänge der betroffenen Verkäufe:\n  "
                      << vorgaenge_dazu.mid(0, 40).join(QStringLiteral("\n  ")).toStdString()
                      << "\nAlle Vorgänge:\n  "
                      << p.vorgaenge.join(QStringLiteral("\n  ")).toStdString() << "\n"
                      << protokolle.join(QLatin1Char('\n')).toStdString();
    }

    Bestaende start_;
    bool netto_ = false;
    // The test's own steps (the shop's set-up, the last closings) show nothing; an unexpected
    // message fails the day instead of waiting for a click.
    forms::ScriptedDialogs dialoge_;
};

TYPED_TEST_SUITE(Geschaeftstag, Datenbankarten, Artname);

// A day of the seed in VEXA_GESCHAEFTSTAG_SEED (tools/soak.sh); without it the kept days run.
TYPED_TEST(Geschaeftstag, Zufallstag)
{
    const std::uint64_t seed = qgetenv("VEXA_GESCHAEFTSTAG_SEED").toULongLong();
    this->tag_pruefen(seed, gesamtpreis_des_seeds(seed));
}

TYPED_TEST(Geschaeftstag, FesterTag1)
{
    SCOPED_TRACE(feste_tage[0].grund);
    this->tag_pruefen(feste_tage[0].seed, feste_tage[0].gesamtpreis);
}

TYPED_TEST(Geschaeftstag, FesterTag2)
{
    SCOPED_TRACE(feste_tage[1].grund);
    this->tag_pruefen(feste_tage[1].seed, feste_tage[1].gesamtpreis);
}

TYPED_TEST(Geschaeftstag, FesterTag3)
{
    SCOPED_TRACE(feste_tage[2].grund);
    this->tag_pruefen(feste_tage[2].seed, feste_tage[2].gesamtpreis);
}

TYPED_TEST(Geschaeftstag, FesterTag4)
{
    SCOPED_TRACE(feste_tage[3].grund);
    this->tag_pruefen(feste_tage[3].seed, feste_tage[3].gesamtpreis);
}

} // namespace
