#include "main/core/buchungslauf.h"
#include "main/core/datenbank.h"
#include "main/core/verbindung.h"
#include "platform/ado/session.h"
#include "tests/main/core/datenbank_arten.h"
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
