/*
 * Checks the report on working times drawn from MA_log: the sum of session minutes, the last
 * log-on and the list of rows in a range. Rows are either inserted directly with zeile() or
 * produced by a real log-on and log-off, and arbeitszeiten_laden() is then asked for one employee
 * and one range. Rows just outside the range and rows of another employee carry 500 minutes, so
 * that a wrongly counted one shows in the sum at once.
 */
#include "main/people/arbeitszeiten.h"
#include "tests/main/people/personal_test.h"
#include "tests/support/testenv.h"

using people::Arbeitszeitbereich;

class Arbeitszeiten : public PersonalTest
{
protected:
    void SetUp() override
    {
        PersonalTest::SetUp();
        // A stop inside the base SetUp() leaves only that function, so it is asked here before
        // anything is inserted.
        if (testenv::basis_abgebrochen())
            return;
        anna = mitarbeiter_anlegen(QStringLiteral("Anna"));
        bernd = mitarbeiter_anlegen(QStringLiteral("Bernd"));
    }

    // The timestamp, date and time columns are all filled from the same moment. A null for minuten
    // makes a session that is still open.
    void zeile(int mitarbeiter, const QDateTime &angemeldet, const QVariant &minuten,
               const QString &status = QStringLiteral("ERFOLGREICH"))
    {
        sql(QStringLiteral("INSERT INTO MA_log (Mitarbeiter_ID, timestamp1, Anmelde_Zeit, "
                           "Anmelde_Datum, Session_time_min, STATUS) VALUES (?, ?, ?, ?, ?, ?)"),
            {mitarbeiter, angemeldet, angemeldet.time(), angemeldet.date(), minuten, status});
    }

    // A range by dates alone; the hour and minute boxes keep their defaults, by which the last day
    // ends at 23:59:00.
    static Arbeitszeitbereich tag(const QDate &von, const QDate &bis)
    {
        Arbeitszeitbereich b;
        b.von = von;
        b.bis = bis;
        return b;
    }

    const QDate tag1 {2024, 3, 4};
    int anna = 0;
    int bernd = 0;
};

TEST_F(Arbeitszeiten, SummeUndZeilenDesBereichsNeuesteZuerst)
{
    zeile(anna, QDateTime(tag1, QTime(8, 0)), 30);
    zeile(anna, QDateTime(tag1, QTime(12, 0)), 45, QStringLiteral("PW_FALSCH"));
    zeile(anna, QDateTime(tag1.addDays(1), QTime(23, 58)), 60);
    zeile(anna, QDateTime(tag1.addDays(1), QTime(23, 59, 30)), 500); // after 23:59:00
    zeile(anna, QDateTime(tag1.addDays(-1), QTime(23, 0)), 500); // before the range
    zeile(anna, QDateTime(tag1, QTime(9, 0)), QVariant()); // not logged off yet
    zeile(bernd, QDateTime(tag1, QTime(10, 0)), 500);

    const auto bericht = people::arbeitszeiten_laden(anna, tag(tag1, tag1.addDays(1)));
    ASSERT_TRUE(bericht.ausgefuehrt);
    // 30 + 45 + 60 = 135. The minutes of the row marked PW_FALSCH count too, while the open
    // session adds nothing.
    EXPECT_EQ(bericht.summe, QStringLiteral("135"));
    EXPECT_EQ(bericht.letzter_login, QStringLiteral("05.03.2024 23:58:00"));
    ado::Recordset rs = bericht.zeilen;
    // One row more than the sum has parts: the open session is listed although it has no minutes.
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_EQ(rs.columns().at(8).name, QStringLiteral("Anmeldung_Status"));
    QStringList zeiten;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        zeiten << rs.Fields(0).Value().toDateTime().toString(QStringLiteral("dd. HH:mm"));
    EXPECT_EQ(zeiten,
              QStringList({QStringLiteral("05. 23:58"), QStringLiteral("04. 12:00"),
                           QStringLiteral("04. 09:00"), QStringLiteral("04. 08:00")}));

    // Without dates every row of the employee counts.
    const auto alle = people::arbeitszeiten_laden(anna, Arbeitszeitbereich {});
    // The 135 from above plus the two rows of 500 outside the range; Bernd's 500 still stays out.
    EXPECT_EQ(alle.summe, QStringLiteral("1135"));
}

TEST_F(Arbeitszeiten, SitzungUeberMitternachtZaehltMitDatum)
{
    Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                 QStringLiteral("Check_MA_Log"), QStringLiteral("1"));
    anmelden(anna);
    const QDateTime an = Mitarbeiter::MA_Anmelde_Zeitpunkt;
    // Logged on 23:30, off 00:45 the next day: 75 minutes, not minus 1365.
    const QDateTime ab = QDateTime(an.date().addDays(1), QTime(0, 45));
    // Moves the start of the running session to 23:30. The log-off takes its minutes from this
    // value, so it has to be changed before that call.
    Mitarbeiter::MA_Anmelde_Zeitpunkt = QDateTime(an.date(), QTime(23, 30));
    ASSERT_TRUE(Mitarbeiter::mitarbeiter_abmelden(ab));

    const auto bericht = people::arbeitszeiten_laden(anna, tag(an.date(), an.date().addDays(1)));
    ASSERT_TRUE(bericht.ausgefuehrt);
    EXPECT_EQ(bericht.summe, QStringLiteral("75"));
}

TEST_F(Arbeitszeiten, ZeitkaestenUndLeererBereich)
{
    EXPECT_EQ(people::bereichszeitpunkt(tag1, QStringLiteral("8"), QStringLiteral("5")),
              QDateTime(tag1, QTime(8, 5)));
    // Empty boxes count as 0, whereas an hour of 24, a minute of 60 or a negative hour gives no
    // moment at all.
    EXPECT_EQ(people::bereichszeitpunkt(tag1, QString(), QString()), QDateTime(tag1, QTime(0, 0)));
    EXPECT_FALSE(people::bereichszeitpunkt(tag1, QStringLiteral("24"), QStringLiteral("0")));
    EXPECT_FALSE(people::bereichszeitpunkt(tag1, QStringLiteral("1"), QStringLiteral("60")));
    EXPECT_FALSE(people::bereichszeitpunkt(tag1, QStringLiteral("-1"), QStringLiteral("0")));

    zeile(anna, QDateTime(tag1, QTime(8, 0)), 30);
    Arbeitszeitbereich unsinn = tag(tag1, tag1);
    unsinn.bis_stunde = QStringLiteral("99");
    // An impossible hour keeps the report from running, which the caller can tell from a report
    // that ran and found nothing.
    EXPECT_FALSE(people::arbeitszeiten_laden(anna, unsinn).ausgefuehrt);

    const auto leer = people::arbeitszeiten_laden(bernd, tag(tag1, tag1));
    EXPECT_TRUE(leer.ausgefuehrt);
    // Without rows the sum is absent rather than "0", and so is the last log-on.
    EXPECT_FALSE(leer.summe);
    EXPECT_FALSE(leer.letzter_login);
    EXPECT_EQ(leer.zeilen.RecordCount(), 0);
}
