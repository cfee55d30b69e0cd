#include "main/closing/abschluss_pruefung.h"
#include "tests/main/closing/abschluss_fixture.h"
#include "tests/support/deadlock.h"
#include "tests/support/verlustproxy.h"

#include <QFile>

// The Z closing as one booking: run again whole as a deadlock victim, told as it is after a lost
// answer to its commit (a second try with its key finds it and books nothing), and the cash book
// fed only by the cash received.

namespace abschluss_test {

namespace pruefung = abschluss::pruefung;

template<typename Art> class ZBuchung : public Abschluss<Art>
{
protected:
    static qint64 zbons()
    {
        return Abschluss<Art>::zahl(QStringLiteral("SELECT COUNT(*) FROM ZBON1"));
    }
};
TYPED_TEST_SUITE(ZBuchung, Datenbankarten, Artname);

// Cash that rounds to nothing at a rate (a sale and its return paid back) gets no cash-book row.
TYPED_TEST(ZBuchung, KeineZeileOhneBetrag)
{
    this->kassenbuch_oeffnen(uhr::heute());
    const qint64 verkauf = this->rechnung(
        QStringLiteral("BAR"),
        {{"Barverkauf", "19", "11.90", "10.00"}, {"Barverkauf", "7", "10.70", "10.00"}});
    this->bar_erhalten(verkauf, bareingang::anlass_verkauf);
    const qint64 rueckgabe =
        this->rechnung(QStringLiteral("BAR"), {{"Storno", "19", "-11.90", "-10.00"}});
    this->bar_erhalten(rueckgabe, bareingang::anlass_verkauf);
    const abschluss::ZErgebnis z = this->z_abschluss(false, true);
    ASSERT_EQ(z.stand, abschluss::ZErgebnis::gespeichert) << z.meldung.toStdString();
    EXPECT_EQ(this->kassenzeilen_lesen(), QStringList {QStringLiteral("2 10.7 0.7 7")});
}

// The X closing chosen as a deadlock victim at its lock on the invoice numbers runs again and
// shows the figures; it stores nothing.
TYPED_TEST(ZBuchung, XAbschlussNachDeadlockWiederholt)
{
    this->rechnung(QStringLiteral("BAR"), {{"Barverkauf", "19", "11.90", "10.00"}});
    int treffer = 0;
    ado::setExecuteProbe([&](const QString &sql) {
        if (sql.contains(QLatin1String("Nummernvergabe")) && treffer++ == 0)
            deadlock_werfen(sql);
    });
    const abschluss::Ergebnis x = abschluss::x_abschluss(1, {});
    ado::setExecuteProbe({});
    EXPECT_GT(treffer, 1);
    EXPECT_EQ(x[Abschnitt::Gesamt].gesamt.brutto, eur("11.90"));
    EXPECT_EQ(this->zbons(), 0);
}

// Chosen as a deadlock victim at any of its writes, the closing runs again whole: one Z row, its
// invoices and receipts marked once, one cash-book row.
TYPED_TEST(ZBuchung, DeadlockOpferWirdWiederholt)
{
    this->kassenbuch_oeffnen(uhr::heute());
    const char *teile[] = {"UPDATE Rechnung SET ZBON_Nr", "INSERT INTO ZBON1",
                           "UPDATE Bareingang SET ZBON_Nr", "INSERT INTO Kassenbuch1"};
    qint64 nr = 0;
    for (const char *teil : teile) {
        SCOPED_TRACE(teil);
        ++nr;
        const qint64 re =
            this->rechnung(QStringLiteral("BAR"), {{"Barverkauf", "19", "11.90", "10.00"}});
        this->bar_erhalten(re, bareingang::anlass_verkauf);
        int treffer = 0;
        ado::setExecuteProbe([&](const QString &sql) {
            if (!sql.contains(QLatin1String(teil)) || treffer++ > 0)
                return;
            deadlock_werfen(sql);
        });
        const abschluss::ZErgebnis z = this->z_abschluss(false, true);
        ado::setExecuteProbe({});
        ASSERT_EQ(z.stand, abschluss::ZErgebnis::gespeichert) << z.meldung.toStdString();
        EXPECT_EQ(treffer, 2);
        EXPECT_EQ(z.ergebnis.zbon_nr, nr);
        EXPECT_EQ(z.ergebnis[Abschnitt::Gesamt].gesamt.brutto, eur("11.90"));
        EXPECT_EQ(this->zbons(), nr);
        EXPECT_EQ(
            this->zahl(
                QStringLiteral("SELECT ZBON_Nr FROM Rechnung WHERE Rechnung_Nr = %1").arg(re)),
            nr);
        EXPECT_EQ(this->zahl(
                      QStringLiteral("SELECT COUNT(*) FROM Bareingang WHERE ZBON_Nr = %1").arg(nr)),
                  1);
        EXPECT_EQ(this->kassenzeilen_lesen().size(), nr);
    }
    QList<qint64> alle;
    for (qint64 n = 1; n <= nr; ++n)
        alle << n;
    EXPECT_TRUE(pruefung::kassenbuch_ist_bareingang(1, alle).isEmpty());
    EXPECT_TRUE(pruefung::jede_rechnung_in_einem_z(1).isEmpty());
}

// Chosen as a deadlock victim while its sums are read in parts, the closing leaves the parts and
// runs again whole: one Z row, every invoice and receipt marked once, every line counted once.
TYPED_TEST(ZBuchung, DeadlockOpferWaehrendDerTeileWirdWiederholt)
{
    qint64 nr = 0;
    for (const char *teil : {"INSERT INTO ZBON1", "UPDATE Bareingang SET ZBON_Nr"}) {
        SCOPED_TRACE(teil);
        ++nr;
        for (int i = 0; i < 4; ++i)
            this->bar_erhalten(
                this->rechnung(QStringLiteral("BAR"), {{"Barverkauf", "19", "11.90", "10.00"}}),
                bareingang::anlass_verkauf);
        int treffer = 0;
        ado::setExecuteProbe([&](const QString &sql) {
            if (sql.contains(QLatin1String(teil)) && treffer++ == 0)
                deadlock_werfen(sql);
        });
        const abschluss::ZErgebnis z = this->z_abschluss(false, false, {}, 1);
        ado::setExecuteProbe({});
        ASSERT_EQ(z.stand, abschluss::ZErgebnis::gespeichert) << z.meldung.toStdString();
        EXPECT_EQ(treffer, 2);
        EXPECT_EQ(z.ergebnis.zbon_nr, nr);
        EXPECT_EQ(z.ergebnis[Abschnitt::Gesamt].gesamt.brutto, eur("11.90") * 4);
        EXPECT_EQ(z.ergebnis[Abschnitt::Gesamt].gesamt.netto, eur("10.00") * 4);
        EXPECT_EQ(this->zbons(), nr);
        EXPECT_EQ(
            this->zahl(QStringLiteral("SELECT COUNT(*) FROM Rechnung WHERE ZBON_Nr = %1").arg(nr)),
            4);
        EXPECT_EQ(this->zahl(
                      QStringLiteral("SELECT COUNT(*) FROM Bareingang WHERE ZBON_Nr = %1").arg(nr)),
                  4);
    }
    EXPECT_TRUE(pruefung::jede_rechnung_in_einem_z(1).isEmpty());
}

// The answer to the commit lost on the way (a proxy in front of the server cuts the link at the
// COMMIT): the closing looks for its key and reports what is true, with its .bon file only when
// it is stored; the same closing tried again with its key books nothing a second time and reports
// the stored one with its number and file.
TYPED_TEST(ZBuchung, VerloreneAntwortAufDasCommit)
{
    if (!Public::ist_mysql())
        GTEST_SKIP() << "nur über ein Netz";
    using M = testenv::Verlustproxy::Modus;
    const struct
    {
        const char *name;
        M modus;
        bool gesperrt; // no new connection afterwards: the outcome cannot be checked
        abschluss::ZErgebnis::Stand stand;
        QString meldung;
    } faelle[] = {
        {"Antwort verloren", M::antwort_verlieren, false, abschluss::ZErgebnis::gespeichert, {}},
        {"COMMIT verloren", M::commit_verlieren, false, abschluss::ZErgebnis::fehlgeschlagen,
         QStringLiteral("Es ist ein Fehler beim setzen der Z-BON Marke aufgetreten. Es wurde "
                        "nichts gespeichert. Die genaue Ursache steht im Fehlerprotokoll.")},
        {"Antwort verloren, Server nicht mehr erreichbar", M::antwort_verlieren, true,
         abschluss::ZErgebnis::unbekannt,
         QStringLiteral("Die Verbindung zur Datenbank ist beim Speichern des Z-BON abgebrochen. "
                        "Ob der Z-BON gespeichert wurde, ließ sich nicht feststellen. Bitte prüfen "
                        "Sie die Verbindung und führen Sie den Z-BON erneut durch: ein bereits "
                        "gespeicherter Z-BON wird dabei nicht noch einmal erstellt, sondern mit "
                        "seiner Nummer gemeldet.")},
    };
    this->kassenbuch_oeffnen(uhr::heute());
    testenv::Verlustproxy proxy(Public::DB_Server, Public::DB_Port);
    const unsigned server_port = Public::DB_Port;
    Public::DB_Port = proxy.port();
    qint64 gespeichert = 0;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 re =
            this->rechnung(QStringLiteral("BAR"), {{"Barverkauf", "19", "11.90", "10.00"}});
        this->bar_erhalten(re, bareingang::anlass_verkauf);
        const QString schluessel = Public::buchungsschluessel_neu();
        const QString datei =
            abschluss::bon_dateiname(abschluss::zbon_ordner(Hauptfenster::Global_Arbeitspfad), 1,
                                     uhr::heute(), gespeichert + 1);
        proxy.scharf(f.modus, f.gesperrt);
        const abschluss::ZErgebnis z = this->z_abschluss(false, true, schluessel);
        proxy.freigeben();
        EXPECT_EQ(z.stand, f.stand) << z.meldung.toStdString();
        EXPECT_EQ(z.meldung, f.meldung);
        EXPECT_EQ(QFile::exists(datei), f.stand == abschluss::ZErgebnis::gespeichert);
        const bool war_gespeichert = f.modus == M::antwort_verlieren;
        gespeichert += war_gespeichert ? 1 : 0;
        EXPECT_EQ(this->zbons(), gespeichert);

        // Again with its key: the stored closing is reported, the lost one is made now.
        const abschluss::ZErgebnis wieder = this->z_abschluss(false, true, schluessel);
        ASSERT_EQ(wieder.stand, abschluss::ZErgebnis::gespeichert) << wieder.meldung.toStdString();
        EXPECT_EQ(wieder.schon_gespeichert, war_gespeichert);
        gespeichert += war_gespeichert ? 0 : 1;
        EXPECT_EQ(wieder.ergebnis.zbon_nr, gespeichert);
        EXPECT_EQ(this->zbons(), gespeichert);
        EXPECT_EQ(wieder.ergebnis[Abschnitt::Gesamt].gesamt.brutto, eur("11.90"));
        EXPECT_EQ(wieder.bon_datei, datei);
        EXPECT_EQ(abschluss::bon_lesen(datei), wieder.ergebnis.text);
        EXPECT_TRUE(
            wieder.ergebnis.text.contains(QStringLiteral("\rZ-BON Nr.:  %1\r").arg(gespeichert)));
        EXPECT_EQ(this->kassenzeilen_lesen().size(), gespeichert);
    }
    EXPECT_EQ(proxy.verloren(), 3);
    Public::DB_Port = server_port;
    ado::pool::releaseIdle();
    QList<qint64> alle;
    for (qint64 n = 1; n <= gespeichert; ++n)
        alle << n;
    EXPECT_TRUE(pruefung::kassenbuch_ist_bareingang(1, alle).isEmpty());
    EXPECT_TRUE(pruefung::jeder_bareingang_in_einem_z(1).isEmpty());
}

} // namespace abschluss_test
