#include "tests/main/sales/buchung/buchung_fixture.h"
#include "tests/support/helferprozess.h"

#include <QCoreApplication>
#include <QDir>

namespace buchungstest {

template<typename Art> class ZweiTheken : public Ladendaten<Art>
{
};
TYPED_TEST_SUITE(ZweiTheken, Datenbankarten, Artname);

// Two counter workstations booking 60 sales each at the same time for two companies: every
// invoice, delivery-note and order number once per company and without gaps, every sale whole,
// the stock equal to its log.
TYPED_TEST(ZweiTheken, NummernEinmaligJeMandant)
{
    const int runden = 60;
    const QString start = QDir::tempPath()
        + QStringLiteral("/vexa-theke-start-%1").arg(QCoreApplication::applicationPid());
    QFile::remove(start);
    std::vector<std::unique_ptr<QProcess>> theken;
    for (int prozess = 1; prozess <= 2; ++prozess) {
        bool bereit = false;
        theken.push_back(helferprozess::helfer_starten(
            QStringLiteral(VEXA_VERKAUF_BUCHUNG_HELFER),
            {QString::number(runden), QString::number(prozess), start}, bereit));
        ASSERT_TRUE(bereit) << theken.back()->readAllStandardError().data();
    }
    QFile(start).open(QIODevice::WriteOnly);
    int gemeldet = 0;
    for (const auto &p : theken) {
        p->waitForFinished(-1);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().data();
        for (const QByteArray &z : p->readAllStandardOutput().split('\n'))
            gemeldet += z.trimmed().isEmpty() ? 0 : 1;
    }
    QFile::remove(start);
    EXPECT_EQ(gemeldet, 2 * runden);

    // 2 x 60 sales, a third of them orders: 80 invoiced sales and 40 orders, half per company.
    for (int m = 1; m <= 2; ++m) {
        SCOPED_TRACE(m);
        const auto anzahl = [&](const char *sql) {
            return this->zahl(QString::fromLatin1(sql).arg(m));
        };
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Rechnung WHERE Mandant_ID = %1"), 40);
        EXPECT_EQ(anzahl("SELECT COUNT(DISTINCT Rechnung_Nr) FROM Rechnung WHERE Mandant_ID = %1 "
                         "AND Rechnung_Nr BETWEEN 1 AND 40"),
                  40);
        EXPECT_EQ(anzahl("SELECT COUNT(DISTINCT Lieferschein_Nr) FROM Lieferschein WHERE "
                         "Mandant_ID = %1 AND Lieferschein_Nr BETWEEN 1 AND 40"),
                  40);
        EXPECT_EQ(anzahl("SELECT COUNT(DISTINCT Auftrag_Nr) FROM angebote_auftraege WHERE "
                         "Mandant_ID = %1 AND Auftrag_Nr BETWEEN 1 AND 20"),
                  20);
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Rechnung r WHERE 2 <> (SELECT COUNT(*) FROM "
                         "Verkauf v WHERE v.Mandant_ID = r.Mandant_ID AND v.Rechnung_Nr = "
                         "r.Rechnung_Nr) AND r.Mandant_ID = %1"),
                  0);
        EXPECT_EQ(anzahl("SELECT COUNT(*) FROM Auftraege WHERE Mandant_ID = %1"), 40);
    }
    // Each sale and order took one piece of the first and of the last article.
    EXPECT_DOUBLE_EQ(
        this->dezimal(QStringLiteral("SELECT Bestand FROM Artikel WHERE ID = %1").arg(this->cola)),
        10.0 - 2 * runden);
    EXPECT_DOUBLE_EQ(this->dezimal(QStringLiteral("SELECT Bestand_Lager FROM Artikel_Lager WHERE "
                                                  "Artikel_ID = %1")
                                       .arg(this->cola)),
                     10.0 - 2 * runden);
    this->bestand_gleich_protokoll();
}

// A second start under the same workstation name (a terminal server, a cloned PC) keeps the
// first one's open sale at its start-up cleanup; once the first program is killed, its sale
// table is a left-over and goes.
TYPED_TEST(ZweiTheken, OffenerVerkaufBleibtBisZumAbsturz)
{
    bool bereit = false;
    const std::unique_ptr<QProcess> erster = helferprozess::helfer_starten(
        QStringLiteral(VEXA_VERKAUF_BUCHUNG_HELFER),
        {QStringLiteral("offen"), QStringLiteral("9"),
         QDir::tempPath()
             + QStringLiteral("/vexa-theke-nie-%1").arg(QCoreApplication::applicationPid())},
        bereit);
    ASSERT_TRUE(bereit) << erster->readAllStandardError().data();
    while (!erster->canReadLine() && erster->waitForReadyRead(30000)) { }
    const QString offen = QString::fromUtf8(erster->readLine().trimmed());
    ASSERT_TRUE(offen.startsWith(QLatin1String("verkauf_tmp_theke9_"))) << offen.toStdString();

    Hauptfenster::lbl_computer_name = QStringLiteral("THEKE_9");
    EXPECT_EQ(verkauf::tmp_tabellen_aufraeumen(), 0);
    EXPECT_NO_THROW(verkauf::zeilen_lesen(offen));

    erster->kill();
    erster->waitForFinished(-1);
    // The server notices the lost session a moment later.
    int geloescht = 0;
    for (int i = 0; i < 100 && geloescht == 0; ++i) {
        geloescht = verkauf::tmp_tabellen_aufraeumen();
        if (geloescht == 0)
            QThread::msleep(100);
    }
    EXPECT_EQ(geloescht, 1);
    EXPECT_THROW(verkauf::zeilen_lesen(offen), ado::Error);
}

} // namespace buchungstest
