#include "main/closing/abschluss_pruefung.h"
#include "main/closing/zbon_altbestand.h"
#include "main/schema/revisionen.h"
#include "tests/main/closing/abschluss_fixture.h"
#include "tests/main/schema/revisionsmeldungen.h"

// A database of an older version, whose Z closings counted by invoice number or by time, raised
// by the revision: each old closing keeps what it counted, an invoice printed after it falls into
// the next closing, and the cash an older version would still have booked reaches the cash book.

namespace abschluss_test {

namespace {

QDateTime tag(int tage)
{
    return QDateTime(QDate::currentDate().addDays(tage), QTime(12, 0));
}

} // namespace

template<typename Art> class Altbestand : public Abschluss<Art>
{
protected:
    void SetUp() override
    {
        Abschluss<Art>::SetUp();
        Datenbank_Update::zbon_altbestand_registrieren(abschluss::altbestand_uebernehmen);
    }
    void TearDown() override
    {
        Datenbank_Update::zbon_altbestand_registrieren({});
        Abschluss<Art>::TearDown();
    }

    static void setzen(const QString &sql, const QVariantList &werte)
    {
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(sql, werte);
    }
    // An invoice of the older version, dated `datum` (whole days: MariaDB keeps no time).
    static qint64 alt(const QString &zahlart, const std::vector<Posten> &posten,
                      const QDateTime &datum, const QString &status = QStringLiteral("ERSTELLT"),
                      const QString &zahlung_status = QStringLiteral("GEBUCHT"))
    {
        const qint64 nr = Abschluss<Art>::rechnung(zahlart, posten, status, zahlung_status);
        setzen(QStringLiteral("UPDATE Rechnung SET Rechnung_Datum = ?, Zahlung_Datum = ? WHERE "
                              "Rechnung_Nr = ?"),
               {datum, datum.date(), nr});
        return nr;
    }
    static QString zbon_von(qint64 nr)
    {
        return Public::Datenbank_Abfrage(
            QStringLiteral("SELECT ZBON_Nr FROM Rechnung WHERE Mandant_ID = 1 AND Rechnung_Nr = %1")
                .arg(nr));
    }
    // The receipts: invoice, rate, amount, VAT, occasion.
    static QStringList eingaenge()
    {
        return Abschluss<Art>::zeilen_lesen(
            QStringLiteral("SELECT Rechnung_Nr, MwST_Satz, Betrag, Umsatzsteuer, Anlass FROM "
                           "Bareingang ORDER BY Rechnung_Nr, MwST_Satz"));
    }
};
TYPED_TEST_SUITE(Altbestand, Datenbankarten, Artname);

TYPED_TEST(Altbestand, RevisionUebernimmtAlteZBons)
{
    // Before the first old closing (by number, up to r3, at day -8).
    const qint64 r1 =
        this->alt(QStringLiteral("BAR"), {{"Barverkauf", "19", "11.90", "10.00"}}, tag(-9));
    const qint64 r2 =
        this->alt(QStringLiteral("Überweisung"), {{"Barverkauf", "19", "23.80", "20.00"}}, tag(-9),
                  QStringLiteral("OFFEN"), QStringLiteral("OFFEN"));
    // Numbered before it, printed after it.
    const qint64 r3 =
        this->alt(QStringLiteral("BAR"), {{"Barverkauf", "19", "5.95", "5.00"}}, tag(-6));
    this->setzen(QStringLiteral("INSERT INTO ZBON1 (ID, ZBON, Zeitraum_bis, Rechnung_Nr_bis) "
                                "VALUES (1, ?, ?, ?)"),
                 {tag(-8), tag(-8), r3});
    // Before the second (by time, at day -5).
    const qint64 r4 =
        this->alt(QStringLiteral("EC"), {{"Barverkauf", "19", "2.38", "2.00"}}, tag(-6));
    this->setzen(QStringLiteral("INSERT INTO ZBON1 (ID, ZBON) VALUES (2, ?)"), {tag(-5)});
    // After both: cash paid, cash not paid, cash already received, card, the reversal of r1, an
    // open invoice paid in cash.
    const qint64 r5 = this->alt(
        QStringLiteral("BAR"),
        {{"Barverkauf", "19", "11.90", "10.00"}, {"Barverkauf", "7", "10.70", "10.00"}}, tag(-3));
    const qint64 r6 = this->alt(QStringLiteral("BAR"), {{"Lagerverkauf", "7", "1.07", "1.00"}},
                                tag(-3), QStringLiteral("ERSTELLT"), QStringLiteral("OFFEN"));
    const qint64 r7 =
        this->alt(QStringLiteral("BAR"), {{"Barverkauf", "0", "4.00", "4.00"}}, tag(-3));
    this->bar_erhalten(r7, bareingang::anlass_verkauf);
    const qint64 r8 =
        this->alt(QStringLiteral("EC"), {{"Barverkauf", "19", "1.19", "1.00"}}, tag(-3));
    const qint64 r9 = this->alt(QStringLiteral("BAR"), {{"Storno", "19", "-11.90", "-10.00"}},
                                tag(-2), QStringLiteral("ERSTELLT"), QStringLiteral("STORNIERT"));
    this->setzen(
        QStringLiteral("UPDATE Rechnung SET Zahlung_Status = 'STORNIERT' WHERE Rechnung_Nr = ?"),
        {r1});
    const qint64 r10 = this->alt(QStringLiteral("BAR"), {{"Lagerverkauf", "5", "10.50", "10.00"}},
                                 tag(-2), QStringLiteral("OFFEN"));

    // A company whose Z table is as an older version made it: no period end, no marks.
    TestFixture::anlegen(QStringLiteral("CREATE TABLE ZBON2 (ID AUTOINCREMENT, ZBON Date)"));
    this->setzen(QStringLiteral("INSERT INTO ZBON2 (ID, ZBON) VALUES (1, ?)"), {tag(-4)});
    this->setzen(QStringLiteral("INSERT INTO Rechnung (Mandant_ID, Rechnung_Nr, Status, "
                                "Rechnung_Datum) VALUES (2, 1, 'ERSTELLT', ?)"),
                 {tag(-6)});

    // Not raised yet: a Z closing would take the old closings' invoices again.
    const abschluss::ZErgebnis vorher = this->z_abschluss();
    EXPECT_EQ(vorher.stand, abschluss::ZErgebnis::abgelehnt);
    EXPECT_EQ(vorher.meldung,
              QStringLiteral("Der Z-BON wurde nicht erstellt: Die Z-BONs einer älteren "
                             "Programmversion sind noch nicht in die Datenbank übernommen, weil "
                             "deren Aktualisierung nicht vollständig ausgeführt wurde. Bitte "
                             "starten Sie das Programm neu, damit die Datenbank aktualisiert "
                             "wird. Es wurde nichts gespeichert."));

    TestFixture::ausfuehren(
        QStringLiteral("INSERT INTO Datenbank_Version (DB_Version) VALUES (14)"));
    {
        forms::ScriptedDialogs dialoge;
        dialoge.expectMessage(revisionsmeldungen::ankuendigung(14))
            .expectMessage(revisionsmeldungen::schlussmeldung(14), forms::vbOK,
                           revisionsmeldungen::schlusstitel(14));
        Datenbank_Update::datenbank_aktualisieren();
        EXPECT_TRUE(dialoge.verify());
    }
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT MIN(DB_Version) FROM Datenbank_Version")), 16);
    const std::pair<qint64, const char *> marken[] = {{r1, "1"}, {r2, ""}, {r3, "2"}, {r4, "2"},
                                                      {r5, ""},  {r6, ""}, {r7, ""},  {r8, ""},
                                                      {r9, ""},  {r10, ""}};
    const auto marken_pruefen = [&] {
        for (const auto &[nr, z] : marken) {
            SCOPED_TRACE(nr);
            EXPECT_EQ(this->zbon_von(nr), QLatin1String(z));
        }
        EXPECT_EQ(this->zahl(QStringLiteral("SELECT COUNT(*) FROM ZBON1 WHERE Markiert = 1")), 2);
    };
    marken_pruefen();
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT ZBON_Nr FROM Rechnung WHERE Mandant_ID = 2")), 1);
    EXPECT_EQ(this->zahl(QStringLiteral("SELECT Markiert FROM ZBON2")), 1);
    const QStringList erwartet = {
        QStringLiteral("%1 7 10.7 0.7 Verkauf").arg(r5),
        QStringLiteral("%1 19 11.9 1.9 Verkauf").arg(r5),
        QStringLiteral("%1 0 4 0 Verkauf").arg(r7),
        QStringLiteral("%1 19 -11.9 -1.9 Storno").arg(r9),
        QStringLiteral("%1 5 10.5 0.5 Verkauf").arg(r10),
    };
    EXPECT_EQ(this->eingaenge(), erwartet);

    // Once only: a second run finds nothing to do.
    EXPECT_TRUE(abschluss::altbestand_uebernehmen());
    marken_pruefen();
    EXPECT_EQ(this->eingaenge(), erwartet);

    // r2 printed now: the next closing counts it with the rest; its cash book takes the cash
    // received (19 %: 11.90 less the 11.90 paid back comes to nothing).
    this->setzen(QStringLiteral("UPDATE Rechnung SET Status = 'ERSTELLT', Rechnung_Datum = ? "
                                "WHERE Rechnung_Nr = ?"),
                 {QDateTime::currentDateTime(), r2});
    this->kassenbuch_oeffnen(QDate::currentDate());
    const abschluss::ZErgebnis z = this->z_abschluss(false, true);
    ASSERT_EQ(z.stand, abschluss::ZErgebnis::gespeichert) << z.meldung.toStdString();
    EXPECT_EQ(z.ergebnis.zbon_nr, 3);
    EXPECT_EQ(z.ergebnis.letzte_zbon_nr, 2);
    // r2 23.80 + r5 22.60 + r6 1.07 + r7 4.00 + r8 1.19 - r9 11.90
    EXPECT_EQ(z.ergebnis[Abschnitt::Gesamt].gesamt.brutto, eur("40.76"));
    EXPECT_EQ(this->kassenzeilen_lesen(),
              QStringList({QStringLiteral("2 10.7 0.7 7"), QStringLiteral("3 4 0 0"),
                           QStringLiteral("4 10.5 0.5 5")}));
    EXPECT_TRUE(abschluss::pruefung::jede_rechnung_in_einem_z(1).isEmpty());
    EXPECT_TRUE(abschluss::pruefung::jeder_bareingang_in_einem_z(1).isEmpty());
}

} // namespace abschluss_test
