#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/verbindung.h"
#include "platform/ado/session.h"
#include "platform/ado/wait_bound.h"
#include "tests/main/core/datenbank_arten.h"
#include "tests/main/core/gehaltener_commit.h"
#include "tests/support/verlustproxy.h"

#include <QThread>
#include <future>
#include <thread>

using namespace Public;

namespace {

template<typename Art> class Buchungslauftest : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        this->anlegen(QStringLiteral("CREATE TABLE Posten (ID AUTOINCREMENT, Wert Integer)"));
        this->ausfuehren(QStringLiteral("INSERT INTO Posten (Wert) VALUES (0)"));
        this->ausfuehren(QStringLiteral("INSERT INTO Posten (Wert) VALUES (0)"));
        buchungsschluessel_einrichten();
    }
    static qint64 zahl(const QString &sql) { return Datenbank_Abfrage(sql).toLongLong(); }
};

TYPED_TEST_SUITE(Buchungslauftest, Datenbankarten, Artname);

// A key stored with its booking: the same key again runs nothing and reports what was stored; a
// booking that fails leaves neither its rows nor its key.
TYPED_TEST(Buchungslauftest, SchluesselBuchtEinmalUndNurGanz)
{
    int laeufe = 0;
    const auto schritte = [&](ado::Connection &v) {
        ++laeufe;
        v.Execute(QStringLiteral("UPDATE Posten SET Wert = Wert + 1 WHERE ID = 1"));
        Buchungsbeleg b;
        b.mandant = 2;
        b.kunde = 7;
        b.rechnung_nr = 41;
        b.kreditnummer = QStringLiteral("2-01-KR3");
        return b;
    };
    const QString schluessel = buchungsschluessel_neu();
    const Buchungslauf erste = buchung_ausfuehren(schluessel, QStringLiteral("Test"), schritte);
    EXPECT_EQ(erste.ausgang, Buchungsausgang::gebucht);
    const Buchungslauf zweite = buchung_ausfuehren(schluessel, QStringLiteral("Test"), schritte);
    EXPECT_EQ(zweite.ausgang, Buchungsausgang::schon_gebucht);
    EXPECT_EQ(zweite.beleg, erste.beleg);
    EXPECT_EQ(buchung_suchen(schluessel), std::optional(erste.beleg));
    EXPECT_EQ(laeufe, 1);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Wert FROM Posten WHERE ID = 1")), 1);

    const QString andere = buchungsschluessel_neu();
    const Buchungslauf fehler =
        buchung_ausfuehren(andere, QStringLiteral("Test"), [](ado::Connection &v) -> Buchungsbeleg {
            v.Execute(QStringLiteral("UPDATE Posten SET Wert = Wert + 1 WHERE ID = 1"));
            throw ado::Error(ado::hr::Fail, QStringLiteral("Testfehler"));
        });
    EXPECT_EQ(fehler.ausgang, Buchungsausgang::nicht_gebucht);
    EXPECT_EQ(fehler.fehler.description, QStringLiteral("Testfehler"));
    EXPECT_EQ(fehler.versuche, 1);
    EXPECT_FALSE(buchung_suchen(andere));
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Wert FROM Posten WHERE ID = 1")), 1);
}

// A statement the server ends for a lock (a deadlock victim, a lock wait run out, a lock on the
// table's AUTO-INC counter, which it tells as a failed auto-increment read) runs the booking
// again whole; it is stored once.
TYPED_TEST(Buchungslauftest, GesperrtBeendetLaeuftWiederholt)
{
    for (const auto &[code, text] :
         {std::pair {1213u, "Deadlock found when trying to get lock; try restarting transaction"},
          std::pair {1205u, "Lock wait timeout exceeded; try restarting transaction"},
          std::pair {1467u, "Failed to read auto-increment value from storage engine"}}) {
        SCOPED_TRACE(code);
        const qint64 vorher = this->zahl(QStringLiteral("SELECT Wert FROM Posten WHERE ID = 1"));
        bool geworfen = false;
        ado::setExecuteProbe([&](const QString &sql) {
            if (!sql.startsWith(QLatin1String("UPDATE Posten")) || std::exchange(geworfen, true))
                return;
            ado::Error e(ado::hr::Fail, QString::fromLatin1(text), QStringLiteral("Test"));
            e.serverCode = code;
            throw e;
        });
        int laeufe = 0;
        const Buchungslauf l = buchung_ausfuehren(
            buchungsschluessel_neu(), QStringLiteral("Test"), [&](ado::Connection &v) {
                ++laeufe;
                v.Execute(QStringLiteral("UPDATE Posten SET Wert = Wert + 1 WHERE ID = 1"));
                return Buchungsbeleg {};
            });
        ado::setExecuteProbe({});
        EXPECT_EQ(l.ausgang, Buchungsausgang::gebucht) << l.fehler.description.toStdString();
        EXPECT_EQ(laeufe, 2);
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT Wert FROM Posten WHERE ID = 1")), vorher + 1);
    }
}

// The first bookings of two workstations on a database without the key table: the other one
// makes the table between this one's finding it missing and making it. Both book.
TYPED_TEST(Buchungslauftest, ErsteBuchungenZweierArbeitsplaetze)
{
    this->ausfuehren(QStringLiteral("DROP TABLE Buchungsschluessel"));
    const auto schritte = [](ado::Connection &v) {
        v.Execute(QStringLiteral("UPDATE Posten SET Wert = Wert + 1 WHERE ID = 1"));
        return Buchungsbeleg {};
    };
    bool andere_war_da = false;
    ado::setExecuteProbe([&](const QString &sql) {
        if (sql.contains(QLatin1String("FROM Buchungsschluessel"))
            && !std::exchange(andere_war_da, true)) {
            buchung_ausfuehren(buchungsschluessel_neu(), QStringLiteral("Test"), schritte);
            throw ado::Error(ado::hr::NoSuchObject,
                             QStringLiteral("no such table: Buchungsschluessel"));
        }
    });
    const QString schluessel = buchungsschluessel_neu();
    const Buchungslauf l = buchung_ausfuehren(schluessel, QStringLiteral("Test"), schritte);
    ado::setExecuteProbe({});
    EXPECT_TRUE(andere_war_da);
    EXPECT_EQ(l.ausgang, Buchungsausgang::gebucht) << l.fehler.description.toStdString();
    EXPECT_TRUE(buchung_suchen(schluessel));
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM Buchungsschluessel")), 2);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Wert FROM Posten WHERE ID = 1")), 2);
}

// Two workstations lock two rows in opposite order: the server ends the lighter transaction, the
// booking, which runs again whole and is stored once; the other workstation's work stays too.
// Also when the booking's steps pass over the failed statement (a runner that only returns its
// error): the booking then stored nothing and runs again, rather than committing nothing.
TYPED_TEST(Buchungslauftest, DeadlockOpferWirdWiederholt)
{
    if (!ist_mysql())
        GTEST_SKIP() << "Die eingebettete Datenbank sperrt die ganze Datei: keine Verklemmung";
    for (const bool uebergangen : {false, true}) {
        SCOPED_TRACE(uebergangen ? "Fehler übergangen" : "Fehler geworfen");
        const qint64 vorher1 = this->zahl(QStringLiteral("SELECT Wert FROM Posten WHERE ID = 1"));
        const qint64 vorher2 = this->zahl(QStringLiteral("SELECT Wert FROM Posten WHERE ID = 2"));
        std::promise<void> andere_haelt, buchung_haelt;
        auto andere_haelt_f = andere_haelt.get_future();
        auto buchung_haelt_f = buchung_haelt.get_future().share();
        std::promise<QString> andere_fertig;
        auto andere_fertig_f = andere_fertig.get_future();
        std::thread andere([&] {
            try {
                const auto t = transaktion_beginnen();
                {
                    ado::Connection v;
                    verbindung_oeffnen(v);
                    // Heavier than the booking, so that the server picks the booking as victim.
                    for (int i = 0; i < 40; ++i)
                        v.Execute(QStringLiteral("INSERT INTO Posten (Wert) VALUES (9)"));
                    v.Execute(QStringLiteral("UPDATE Posten SET Wert = Wert + 10 WHERE ID = 2"));
                    andere_haelt.set_value();
                    buchung_haelt_f.wait();
                    v.Execute(QStringLiteral("UPDATE Posten SET Wert = Wert + 10 WHERE ID = 1"));
                }
                t->Commit();
                andere_fertig.set_value({});
            } catch (const ado::Error &e) {
                andere_fertig.set_value(e.description);
            }
            ado::pool::releaseIdle();
        });
        int laeufe = 0;
        const Buchungslauf l = buchung_ausfuehren(
            buchungsschluessel_neu(), QStringLiteral("Test"), [&](ado::Connection &v) {
                ++laeufe;
                v.Execute(QStringLiteral("UPDATE Posten SET Wert = Wert + 1 WHERE ID = 1"));
                if (laeufe == 1) {
                    andere_haelt_f.wait();
                    buchung_haelt.set_value();
                    QThread::msleep(300); // the other one now waits for row 1
                }
                const QString zwei =
                    QStringLiteral("UPDATE Posten SET Wert = Wert + 1 WHERE ID = 2");
                if (uebergangen)
                    Datenbank_schreiben(zwei);
                else
                    v.Execute(zwei);
                return Buchungsbeleg {};
            });
        andere.join();
        EXPECT_EQ(andere_fertig_f.get(), QString());
        EXPECT_EQ(l.ausgang, Buchungsausgang::gebucht) << l.fehler.description.toStdString();
        EXPECT_EQ(l.versuche, 2);
        EXPECT_EQ(laeufe, 2);
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT Wert FROM Posten WHERE ID = 1")),
                  vorher1 + 10 + 1);
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT Wert FROM Posten WHERE ID = 2")),
                  vorher2 + 10 + 1);
    }
}

// The server killed in the middle of a booking and back a moment later: the booking fails and
// stores nothing, and the session whose transaction died is never handed out again: the next
// booking gets a fresh connection and books.
TYPED_TEST(Buchungslauftest, NachAbgebrochenerTransaktionFrischeSitzung)
{
    if (!ist_mysql())
        GTEST_SKIP() << "nur über ein Netz";
    testenv::Verlustproxy proxy(DB_Server, DB_Port);
    const unsigned server_port = DB_Port;
    DB_Port = proxy.port();
    ado::pool::releaseIdle();
    const auto erhoehen = [](ado::Connection &v, int id) {
        v.Execute(QStringLiteral("UPDATE Posten SET Wert = Wert + 1 WHERE ID = ?"), {id});
    };
    const QString abgebrochen = buchungsschluessel_neu();
    const Buchungslauf weg =
        buchung_ausfuehren(abgebrochen, QStringLiteral("Test"), [&](ado::Connection &v) {
            erhoehen(v, 1);
            proxy.abwuergen();
            erhoehen(v, 2);
            return Buchungsbeleg {};
        });
    EXPECT_EQ(weg.ausgang, Buchungsausgang::nicht_gebucht);
    EXPECT_EQ(weg.ursache, Fehlerursache::nicht_erreichbar) << weg.fehler.description.toStdString();
    proxy.freigeben();
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        const Buchungslauf l = buchung_ausfuehren(buchungsschluessel_neu(), QStringLiteral("Test"),
                                                  [&](ado::Connection &v) {
                                                      erhoehen(v, 1);
                                                      erhoehen(v, 2);
                                                      return Buchungsbeleg {};
                                                  });
        EXPECT_EQ(l.ausgang, Buchungsausgang::gebucht) << l.fehler.description.toStdString();
    }
    EXPECT_FALSE(buchung_suchen(abgebrochen));
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Wert FROM Posten WHERE ID = 1")), 3);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Wert FROM Posten WHERE ID = 2")), 3);
    DB_Port = server_port;
    ado::pool::releaseIdle();
}

// A changed sale gives the key of the sale sent before up in its booking: whichever of the two
// reaches the key first stands. The old one stored first: the changed one books nothing and
// reports the old one with its numbers. The changed one first: the old key is no stored sale,
// and a late run of the old sale under it stores nothing.
TYPED_TEST(Buchungslauftest, AufgegebenerSchluesselLaesstNurEinenVerkaufZu)
{
    const auto schritte = [](int nummer) {
        return [nummer](ado::Connection &v) {
            v.Execute(QStringLiteral("UPDATE Posten SET Wert = Wert + 1 WHERE ID = 1"));
            Buchungsbeleg b;
            b.mandant = 1;
            b.rechnung_nr = nummer;
            return b;
        };
    };
    const QString posten = QStringLiteral("SELECT Wert FROM Posten WHERE ID = 1");
    for (const bool alter_zuerst : {true, false}) {
        SCOPED_TRACE(alter_zuerst ? "der alte zuerst" : "der geänderte zuerst");
        const qint64 vorher = this->zahl(posten);
        const QString alt = buchungsschluessel_neu();
        const QString neu = buchungsschluessel_neu();
        if (alter_zuerst) {
            ASSERT_EQ(buchung_ausfuehren(alt, QStringLiteral("Test"), schritte(5)).ausgang,
                      Buchungsausgang::gebucht);
        }
        const Buchungslauf geaendert =
            buchung_ausfuehren(neu, QStringLiteral("Test"), schritte(6), {alt});
        if (alter_zuerst) {
            EXPECT_FALSE(buchung_suchen(neu).has_value());
            EXPECT_EQ(geaendert.ausgang, Buchungsausgang::schon_gebucht);
            EXPECT_EQ(geaendert.frueherer_schluessel, alt);
            EXPECT_EQ(geaendert.beleg.rechnung_nr, 5);
            EXPECT_EQ(buchung_suchen(alt).value_or(Buchungsbeleg {}).rechnung_nr, 5);
            EXPECT_EQ(this->zahl(posten), vorher + 1);
            continue;
        }
        EXPECT_EQ(geaendert.ausgang, Buchungsausgang::gebucht);
        EXPECT_TRUE(geaendert.frueherer_schluessel.isEmpty());
        EXPECT_EQ(buchung_suchen(neu).value_or(Buchungsbeleg {}).rechnung_nr, 6);
        EXPECT_FALSE(buchung_suchen(alt).has_value());
        EXPECT_FALSE(verlorene_buchung_suchen(alt).has_value());
        const Buchungslauf spaet = buchung_ausfuehren(alt, QStringLiteral("Test"), schritte(5));
        EXPECT_EQ(spaet.ausgang, Buchungsausgang::nicht_gebucht);
        EXPECT_FALSE(buchung_suchen(alt).has_value());
        EXPECT_EQ(this->zahl(posten), vorher + 1);
    }
}

// A window's key keeper: the same key while the same booking is tried again; a booking changed
// after an unknown outcome runs under a new key and gives the old one up, so of the two at most
// one is stored (here the old one was: the changed one reports it); once stored, all starts anew.
TYPED_TEST(Buchungslauftest, SchluesselhalterGibtDenUnbekanntenSchluesselAuf)
{
    const QString posten = QStringLiteral("SELECT Wert FROM Posten WHERE ID = 1");
    const qint64 vorher = this->zahl(posten);
    const auto buchen = [](Schluesselhalter &h, const QString &was, int nummer) {
        const QString schluessel = h.fuer(was);
        const Buchungslauf l = buchung_ausfuehren(
            schluessel, QStringLiteral("Test"),
            [nummer](ado::Connection &v) {
                v.Execute(QStringLiteral("UPDATE Posten SET Wert = Wert + 1 WHERE ID = 1"));
                Buchungsbeleg b;
                b.mandant = 1;
                b.rechnung_nr = nummer;
                return b;
            },
            h.aufgegeben());
        return l;
    };
    Schluesselhalter h;
    const QString erster = h.fuer(QStringLiteral("5 Stück"));
    EXPECT_EQ(h.fuer(QStringLiteral("5 Stück")), erster);
    // Stored, but the window heard "unknown".
    ASSERT_EQ(buchen(h, QStringLiteral("5 Stück"), 5).ausgang, Buchungsausgang::gebucht);
    h.nach(Buchungsausgang::unbekannt);
    EXPECT_TRUE(h.aufgegeben().isEmpty());
    const Buchungslauf geaendert = buchen(h, QStringLiteral("6 Stück"), 6);
    EXPECT_EQ(h.aufgegeben(), QStringList {erster});
    EXPECT_EQ(geaendert.ausgang, Buchungsausgang::schon_gebucht);
    EXPECT_EQ(geaendert.beleg.rechnung_nr, 5);
    EXPECT_EQ(this->zahl(posten), vorher + 1) << "booked once";
    h.nach(geaendert.ausgang);
    EXPECT_TRUE(h.aufgegeben().isEmpty());
    EXPECT_NE(h.fuer(QStringLiteral("6 Stück")), erster);
    // A change after a plain failure gives nothing up.
    h.nach(Buchungsausgang::nicht_gebucht);
    h.fuer(QStringLiteral("7 Stück"));
    EXPECT_TRUE(h.aufgegeben().isEmpty());
}

// A key table made before keys could be given up gets the column with the schema check; its
// stored keys stay stored, and a key given up there is no stored sale.
TYPED_TEST(Buchungslauftest, AlteSchluesseltabelleBekommtDieSpalte)
{
    this->ausfuehren(QStringLiteral("DROP TABLE Buchungsschluessel"));
    this->anlegen(QStringLiteral(
        "CREATE TABLE Buchungsschluessel (Schluessel Text(40) NOT NULL PRIMARY KEY, "
        "Mandant_ID Integer, Ku_ID Integer, Rechnung_Nr Integer, Lieferschein_Nr Integer, "
        "Angebot_Nr Integer, Auftrag_Nr Integer, Kreditnummer Text(64), Zeitpunkt Date)"));
    this->ausfuehren(QStringLiteral("INSERT INTO Buchungsschluessel (Schluessel, Mandant_ID, "
                                    "Rechnung_Nr) VALUES ('frueher', 1, 3)"));
    buchungsschluessel_einrichten();
    buchungsschluessel_einrichten(); // a second check finds it there
    EXPECT_EQ(buchung_suchen(QStringLiteral("frueher")).value_or(Buchungsbeleg {}).rechnung_nr, 3);
    const QString alt = buchungsschluessel_neu();
    const Buchungslauf l =
        buchung_ausfuehren(buchungsschluessel_neu(), QStringLiteral("Test"),
                           [](ado::Connection &) { return Buchungsbeleg {}; }, {alt});
    EXPECT_EQ(l.ausgang, Buchungsausgang::gebucht) << l.fehler.description.toStdString();
    EXPECT_FALSE(buchung_suchen(alt).has_value());
}

// The old sale's COMMIT held on the way past its booking's bound (the link down and back): its
// transaction lives on at the server. The look for its key waits for it instead of finding
// nothing; a changed sale that gives its key up waits for it too and books only when it was not
// stored: the held COMMIT arrives (the old sale stands, reported with its numbers), or the
// server ends the old transaction (the changed sale books).
TYPED_TEST(Buchungslauftest, SpaeterCommitDesAltenVerkaufs)
{
    if (!ist_mysql())
        GTEST_SKIP() << "nur über ein Netz";
    const struct
    {
        const char *name;
        bool blick; // the look waits, else the changed sale's booking
        bool kommt_an; // the held COMMIT reaches the server, else it is lost
    } faelle[] = {
        {"Blick wartet, COMMIT kommt an", true, true},
        {"Buchung wartet, COMMIT kommt an", false, true},
        {"Buchung wartet, Transaktion beendet", false, false},
    };
    const QString posten = QStringLiteral("SELECT Wert FROM Posten WHERE ID = 1");
    const auto schritte = [](int nummer) {
        return [nummer](ado::Connection &v) {
            v.Execute(QStringLiteral("UPDATE Posten SET Wert = Wert + 1 WHERE ID = 1"));
            Buchungsbeleg b;
            b.rechnung_nr = nummer;
            return b;
        };
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 vorher = this->zahl(posten);
        GehaltenerCommit netz;
        const QString alt = buchungsschluessel_neu();
        {
            const ado::WaitBound kurz(std::chrono::seconds(2));
            ASSERT_EQ(buchung_ausfuehren(alt, QStringLiteral("Test"), schritte(5)).ausgang,
                      Buchungsausgang::unbekannt);
        }
        netz.zurueck();
        std::future<Buchungslauf> danach = std::async(std::launch::async, [&] {
            Buchungslauf l;
            if (f.blick) {
                const std::optional<Buchungsbeleg> b = verlorene_buchung_suchen(alt);
                l.ausgang = b ? Buchungsausgang::schon_gebucht : Buchungsausgang::nicht_gebucht;
                l.beleg = b.value_or(Buchungsbeleg {});
            } else {
                l = buchung_ausfuehren(buchungsschluessel_neu(), QStringLiteral("Test"),
                                       schritte(6), {alt});
            }
            ado::pool::releaseIdle();
            return l;
        });
        GehaltenerCommit::warten_bis_einer_wartet();
        netz.loslassen(f.kommt_an);
        const Buchungslauf l = danach.get();
        EXPECT_EQ(l.ausgang, f.kommt_an ? Buchungsausgang::schon_gebucht : Buchungsausgang::gebucht)
            << l.fehler.description.toStdString();
        EXPECT_EQ(l.beleg.rechnung_nr, f.kommt_an ? 5 : 6);
        if (!f.blick) {
            EXPECT_EQ(l.frueherer_schluessel, f.kommt_an ? alt : QString());
        }
        EXPECT_EQ(this->zahl(posten), vorher + 1);
        EXPECT_EQ(buchung_suchen(alt).has_value(), f.kommt_an);
    }
}

// A failure message that sends the user to the error log names the cause instead where the user
// can act on it; a message without that hint gets the cause after it; other causes leave it.
TEST(Buchungsmeldung, NenntDieUrsacheStattDesProtokolls)
{
    const QString weg = QStringLiteral(
        "Der Datenbankserver ist nicht erreichbar oder antwortet nicht. Bitte prüfen Sie die "
        "Netzwerkverbindung zum Server oder warten Sie, bis er wieder erreichbar ist, und "
        "versuchen Sie es dann erneut.");
    const QString gesperrt =
        QStringLiteral("Ein anderer Arbeitsplatz hält die benötigten Daten zu lange gesperrt. "
                       "Bitte warten Sie einen Moment und versuchen Sie es dann erneut.");
    const QString satz =
        QStringLiteral("Der Beleg wurde ausgegeben. Die genaue Ursache steht im Fehlerprotokoll.");
    const QString nachsatz =
        QStringLiteral("Es wurde nichts geändert; die genaue Ursache steht im Fehlerprotokoll.");
    const QString ohne = QStringLiteral("Es wurde nichts verbucht.");
    const struct
    {
        QString meldung;
        Fehlerursache ursache;
        QString erwartet;
    } faelle[] = {
        {satz, Fehlerursache::nicht_erreichbar,
         QStringLiteral("Der Beleg wurde ausgegeben. ") + weg},
        {nachsatz, Fehlerursache::nicht_erreichbar,
         QStringLiteral("Es wurde nichts geändert. ") + weg},
        {nachsatz, Fehlerursache::gesperrt,
         QStringLiteral("Es wurde nichts geändert. ") + gesperrt},
        {ohne, Fehlerursache::nicht_erreichbar, ohne + QLatin1Char(' ') + weg},
        {satz, Fehlerursache::sonstige, satz},
        {ohne, Fehlerursache::sonstige, ohne},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(meldung_mit_ursache(f.meldung, f.ursache), f.erwartet) << f.meldung.toStdString();
}

} // namespace
