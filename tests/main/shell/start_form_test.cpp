/*
 * Tests the main window from start to shutdown: operators logging on and off at the tabs, naming
 * the owner, backups at the start, the end or a set time, and small helpers such as the ticker
 * line. Typically a test writes settings and scripts the expected dialogs, calls starten(), acts
 * on the window and reads back MA_log rows, settings and static state. The current log row is held
 * in the static Mitarbeiter::MA_log_ID, so tests note it before the operator changes. Where the
 * program should end, a testenv::ErwartetesProgrammende in scope records the request.
 */
#include "main/admin/sicherung_einstellungen.h"
#include "main/core/datenbank.h"
#include "main/core/internet.h"
#include "main/people/inhaber.h"
#include "main/people/pws_pruefen.h"
#include "main/shell/programm_einrichten.h"
#include "tests/main/core/meldungstexte.h"
#include "tests/main/shell/hauptfenster_test.h"
#include "tests/support/testenv.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

// Two operators and the log-on record switched on, prepared before starten() so that the start
// finds them. Tab 0 is the log-off tab; reiter_von() gives the tab of an operator's ID.
class BedienerTest : public HauptfensterTest
{
protected:
    void SetUp() override
    {
        HauptfensterTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so this one
        // has to stop by itself before it writes settings and employees.
        if (testenv::basis_abgebrochen())
            return;
        schreiben("Programmeinstellungen", "Check_MA_Log", QStringLiteral("1"));
        anna = mitarbeiter_anlegen(QStringLiteral("Anna"));
        bernd = mitarbeiter_anlegen(QStringLiteral("Bernd"));
    }

    // The operator's log-on moved to a fixed moment; the clock stands at `ende`.
    void zeiten(Start_Form *f, const QDateTime &anmeldung, const QDateTime &ende)
    {
        // Changes the values in memory, not the MA_log row, so a test can set the length of a
        // session without waiting for it.
        Mitarbeiter::MA_Anmelde_Zeitpunkt = anmeldung;
        Mitarbeiter::MA_Anmelde_Datum = anmeldung.date();
        // `ende` is captured by value because the main window calls this clock after the function
        // has returned.
        f->jetzt = [ende] {
            return ende;
        };
    }

    QVariant spalte(int log_id, const char *name)
    {
        // A column name cannot be bound as a parameter, so it is joined into the text and has to
        // be a fixed literal from the test; the row's ID is bound.
        return wert(QStringLiteral("SELECT ") + QString::fromLatin1(name)
                        + QStringLiteral(" FROM MA_log WHERE ID = ?"),
                    {log_id});
    }

    // The operator of the tab logs on and opens the till (every right granted).
    static void kasse_oeffnen(Start_Form *f, int tab)
    {
        klicken(f, tab);
        // Replaces the rights check after the log-on, so the till opens whatever rights the
        // operator has in the database.
        f->pruefumgebung.recht = [](const QString &) {
            return true;
        };
        // A failed ASSERT leaves just this helper. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that a till that did not open ends the test as well.
        ASSERT_TRUE(f->menueintrag_Click(QStringLiteral("Menu_Kasse")));
        ASSERT_EQ(f->taskleiste->Task_Anzahl, 1);
    }

    int anna = 0;
    int bernd = 0;
};

TEST_F(BedienerTest, WechselSchreibtAbmeldungUeberMitternacht)
{
    Start_Form *f = starten();
    ASSERT_EQ(f->Tab_Mitarbeiter->currentIndex(), 0);
    klicken(f, reiter_von(f, anna));
    ASSERT_EQ(pws_pruefen::aktueller_bediener(), anna);
    EXPECT_EQ(f->lbl_Mitarbeiter_Name->text(), QStringLiteral("Anna"));
    // Read before the switch: once Bernd is logged on, the variable refers to his row.
    const int log_anna = Mitarbeiter::MA_log_ID;
    ASSERT_GT(log_anna, 0);
    // A second row of the same log-on moment must stay untouched: the row is found by its ID.
    sql(QStringLiteral("INSERT INTO MA_log (Mitarbeiter_ID, Anmelde_Zeit, Anmelde_Datum, STATUS) "
                       "SELECT Mitarbeiter_ID, Anmelde_Zeit, Anmelde_Datum, STATUS FROM MA_log "
                       "WHERE ID = ?"),
        {log_anna});

    const QDate heute = QDate::currentDate();
    // Times of day alone would give a negative length across midnight. With the dates it is 9590
    // s, which make 159 full minutes; the last 50 s are dropped, where rounding would give 160.
    zeiten(f, QDateTime(heute.addDays(-1), QTime(22, 30, 15)), QDateTime(heute, QTime(1, 10, 5)));
    klicken(f, reiter_von(f, bernd));

    EXPECT_EQ(pws_pruefen::aktueller_bediener(), bernd);
    EXPECT_EQ(spalte(log_anna, "Session_time_min").toInt(), 159); // 2 h 39 min 50 s
    EXPECT_EQ(spalte(log_anna, "Abmelde_Datum").toDate(), heute);
    // The one open row left is the copy. A log-off that searched by operator and log-on moment
    // would have closed both.
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(ID) FROM MA_log WHERE Abmelde_Datum IS NULL AND "
                                  "Mitarbeiter_ID = ?"),
                   {anna})
                  .toInt(),
              1);
}

TEST_F(BedienerTest, SelbstAbmeldenHaeltDieZeileBisZumAbmeldereiter)
{
    schreiben("Programmeinstellungen", "Check_MA_Log_selbst_abmelden", QStringLiteral("1"));
    Start_Form *f = starten();
    klicken(f, reiter_von(f, anna));
    const int log_anna = Mitarbeiter::MA_log_ID;
    // With Check_MA_Log_selbst_abmelden at 1, the switch logs Bernd on but leaves Anna's row open;
    // in the test above, without that setting, the same click closes it.
    klicken(f, reiter_von(f, bernd));
    const int log_bernd = Mitarbeiter::MA_log_ID;
    EXPECT_TRUE(spalte(log_anna, "Abmelde_Datum").isNull());

    // "abmelden" with no window open: no question, the labels clear, Bernd's row closes.
    klicken(f, 0);
    EXPECT_FALSE(spalte(log_bernd, "Abmelde_Datum").isNull());
    EXPECT_TRUE(f->lbl_Mitarbeiter_ID->text().isEmpty());
    EXPECT_TRUE(f->lbl_Mitarbeiter_Name->text().isEmpty());
    EXPECT_EQ(pws_pruefen::aktueller_bediener(), 0);
}

TEST_F(BedienerTest, AbmeldenMitOffenenFensternFragtErst)
{
    Start_Form *f = starten();
    const int tab_anna = reiter_von(f, anna);
    ASSERT_NO_FATAL_FAILURE(kasse_oeffnen(f, tab_anna));

    // The answer is scripted before the click because klicken() already runs through the question.
    dialoge.expectMessage(QStringLiteral("Beim Bedienerwechsel werden alle geöffneten Fenster "
                                         "geschlossen. Fortfahren?"),
                          forms::vbNo, QStringLiteral("Bediener Wechsel"));
    klicken(f, 0);
    // Declining undoes the switch as a whole: the tab jumps back, the till stays open, and neither
    // the operator nor the log row changes.
    EXPECT_EQ(f->Tab_Mitarbeiter->currentIndex(), tab_anna);
    EXPECT_TRUE(forms::isInstanceLoaded<shelltest::Kasse>());
    EXPECT_EQ(pws_pruefen::aktueller_bediener(), anna);
    EXPECT_TRUE(spalte(Mitarbeiter::MA_log_ID, "Abmelde_Datum").isNull());

    // Noted while Anna is still logged on, so that her row can be checked after the log-off.
    const int log_anna = Mitarbeiter::MA_log_ID;
    dialoge.expectMessage(QStringLiteral("Beim Bedienerwechsel werden alle geöffneten Fenster "
                                         "geschlossen. Fortfahren?"),
                          forms::vbYes, QStringLiteral("Bediener Wechsel"));
    klicken(f, 0);
    EXPECT_FALSE(forms::isInstanceLoaded<shelltest::Kasse>());
    EXPECT_EQ(f->taskleiste->Task_Anzahl, 0);
    // Closing the open windows spares the main window itself.
    EXPECT_TRUE(forms::isInstanceLoaded<Start_Form>());
    EXPECT_EQ(pws_pruefen::aktueller_bediener(), 0);
    EXPECT_FALSE(spalte(log_anna, "Abmelde_Datum").isNull());
}

// The windows were opened under the previous operator's rights: another operator's tab closes
// them first, or stays unchosen when the user declines or a window will not close.
TEST_F(BedienerTest, AndererBedienerSchliesstDieFensterDesVorigen)
{
    Start_Form *f = starten();
    const int tab_anna = reiter_von(f, anna);
    ASSERT_NO_FATAL_FAILURE(kasse_oeffnen(f, tab_anna));
    const QString frage = QStringLiteral("Beim Bedienerwechsel werden alle geöffneten Fenster "
                                         "geschlossen. Fortfahren?");
    const QString titel = QStringLiteral("Bediener Wechsel");

    // Three clicks on Bernd's tab follow, each with one scripted answer: No, Yes with a window
    // that refuses to close, and Yes with a window that closes. The third alone changes the
    // operator.
    dialoge.expectMessage(frage, forms::vbNo, titel);
    klicken(f, reiter_von(f, bernd));
    EXPECT_EQ(f->Tab_Mitarbeiter->currentIndex(), tab_anna);
    EXPECT_TRUE(forms::isInstanceLoaded<shelltest::Kasse>());
    EXPECT_EQ(pws_pruefen::aktueller_bediener(), anna);

    // A Yes is not enough. If the switch went through with the till still open, Bernd would work
    // in a window opened under Anna's rights, so the tab falls back to hers.
    forms::instance<shelltest::Kasse>()->schliessen_verweigern = true;
    dialoge.expectMessage(frage, forms::vbYes, titel);
    klicken(f, reiter_von(f, bernd));
    EXPECT_EQ(f->Tab_Mitarbeiter->currentIndex(), tab_anna);
    EXPECT_TRUE(forms::isInstanceLoaded<shelltest::Kasse>());
    EXPECT_EQ(pws_pruefen::aktueller_bediener(), anna);
    forms::instance<shelltest::Kasse>()->schliessen_verweigern = false;

    dialoge.expectMessage(frage, forms::vbYes, titel);
    klicken(f, reiter_von(f, bernd));
    EXPECT_FALSE(forms::isInstanceLoaded<shelltest::Kasse>());
    EXPECT_EQ(f->taskleiste->Task_Anzahl, 0);
    EXPECT_EQ(pws_pruefen::aktueller_bediener(), bernd);
    // Confirms that the question came at all three clicks, including the one where the till
    // refused.
    EXPECT_TRUE(dialoge.verify());
}

// A database whose owner has no log-on password (made before every owner had one) names her at
// the start, before anybody logs on or any window opens: left open, the start asks again or
// ends; named, she sets her log-on password there, in one step with the audit line.
class OhneInhaberkennwort : public BedienerTest
{
protected:
    void SetUp() override
    {
        BedienerTest::SetUp();
        if (testenv::basis_abgebrochen())
            return;
        // Runs after the base has created both employees: with no row in PWs and no Inhaber mark,
        // the start has to ask for an owner.
        sql(QStringLiteral("DELETE FROM PWs"));
        sql(QStringLiteral("UPDATE Mitarbeiter SET Inhaber = NULL"));
    }
    QString frage() const
    {
        // Built on each call because the list carries the employees' database IDs, which are known
        // after SetUp. These IDs are also what the user types as the owner's number.
        return QStringLiteral("Diese Datenbank hat noch keinen Inhaber. Der Inhaber verwaltet "
                              "Mitarbeiter, Rechte, Kennwörter und Firmen; bis er mit seinem "
                              "Anmeldekennwort festgelegt ist, meldet sich niemand an.\n\nKein "
                              "Mitarbeiter hat ein Anmeldekennwort. Geben Sie die Nummer des "
                              "Inhabers ein; er legt danach an diesem Arbeitsplatz sein "
                              "Anmeldekennwort fest.\n\n%1 = Anna\n%2 = Bernd")
            .arg(anna)
            .arg(bernd);
    }
    const QString titel = QStringLiteral("Inhaber festlegen");
    const QString offen = QStringLiteral(
        "Ohne Inhaber mit Anmeldekennwort meldet sich niemand an und kein Fenster öffnet sich. "
        "\"Wiederholen\" fragt erneut, \"Abbrechen\" beendet das Programm.");
};

TEST_F(OhneInhaberkennwort, DerStartNenntDieInhaberinUndSetztIhrKennwort)
{
    // The dialogs stand in the order the start shows them: an empty answer leads to the retry
    // question, Retry asks for the number again, and a valid number leads to the password and its
    // repetition. They are queued before starten(), which runs through them.
    dialoge.expectInput(QString(), frage(), titel);
    dialoge.expectMessage(offen, forms::vbRetry, titel);
    dialoge.expectInput(QString::number(bernd), frage(), titel);
    dialoge.expectPassword(QStringLiteral("bernd1"),
                           QStringLiteral("Bernd wird der Inhaber dieser Datenbank. Bitte legen "
                                          "Sie jetzt das Anmeldekennwort von Bernd fest; damit "
                                          "meldet sich Bernd an seinem Reiter an."),
                           titel);
    dialoge.expectPassword(QStringLiteral("bernd1"),
                           QStringLiteral("Bitte das Anmeldekennwort zur Bestätigung "
                                          "wiederholen."),
                           titel);
    Start_Form *f = starten();
    ASSERT_TRUE(dialoge.verify());
    EXPECT_EQ(people::inhaber(), bernd);
    EXPECT_EQ(pws_pruefen::inhaber_gesichert(), true);
    // Compared as a whole text: the audit line has to name the new owner with the ID and the
    // workplace where the password was set.
    EXPECT_EQ(
        wert(QStringLiteral("SELECT Eingriff FROM Eingriffsprotokoll")).toString().toStdString(),
        QStringLiteral("Inhaber der Datenbank festgelegt: Mitarbeiter Bernd (ID %1), "
                       "Anmeldekennwort am Arbeitsplatz %2 festgelegt")
            .arg(bernd)
            .arg(Hauptfenster::lbl_computer_name)
            .toStdString());
    // The start goes on; Bernd logs on at his tab with his new password.
    kennwoerter.push_back(QStringLiteral("bernd1"));
    klicken(f, reiter_von(f, bernd));
    EXPECT_EQ(pws_pruefen::aktueller_bediener(), bernd);
}

TEST_F(OhneInhaberkennwort, AbgebrochenEndetDasProgrammOhneAnmeldung)
{
    dialoge.expectInput(QString(), frage(), titel);
    dialoge.expectMessage(offen, forms::vbCancel, titel);
    {
        // The expectation has to be in place before starten(), because here the end of the program
        // is requested during the start. The window it returns is not used.
        testenv::ErwartetesProgrammende ende;
        starten();
    }
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(people::inhaber(), 0);
    EXPECT_EQ(pws_pruefen::aktueller_bediener(), 0);
    // Giving up leaves nothing behind: no owner, no log-on row and no audit line.
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM MA_log")).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM Eingriffsprotokoll")).toInt(), 0);
}

TEST_F(BedienerTest, ReiterwahlImProgrammMeldetNiemandenAn)
{
    Start_Form *f = starten();
    // tab_waehlen() moves the tab from program code. Unlike klicken(), it must neither log the
    // operator on nor write a log row.
    f->tab_waehlen(reiter_von(f, anna));
    EXPECT_EQ(pws_pruefen::aktueller_bediener(), 0);
    EXPECT_EQ(Mitarbeiter::MA_log_ID, 0);
}

TEST_F(BedienerTest, EndeMerktReiterUndSchreibtAbmeldung)
{
    // The tab is stored separately for each AKT_MANDANT_ID: with 3 the key is KundenberaterTAB_3,
    // while the other shutdown tests here read KundenberaterTAB_1.
    Hauptfenster::AKT_MANDANT_ID = 3;
    Start_Form *f = starten();
    // Tab 2 is Bernd's. The number is written out because the same value has to appear in the
    // stored setting and again as the selected tab after the next start.
    klicken(f, 2);
    ASSERT_EQ(pws_pruefen::aktueller_bediener(), bernd);
    const int log_bernd = Mitarbeiter::MA_log_ID;
    const QDate heute = QDate::currentDate();
    // From 8:00:00 to 12:34:56 is 4 h 34 min 56 s, so 274 full minutes are expected in the row.
    zeiten(f, QDateTime(heute, QTime(8, 0, 0)), QDateTime(heute, QTime(12, 34, 56)));
    QString abfrage = QStringLiteral("select ID from Mitarbeiter");
    // Leaves the shared recordset and its connection open, so that the checks below can show the
    // shutdown closing both.
    Public::Datenbank_Multi_Abfrage(abfrage);
    ASSERT_EQ(Public::Multi_Abfrage_Recordset.State(), ado::adStateOpen);

    testenv::ErwartetesProgrammende ende;
    EXPECT_TRUE(f->Programmende());

    EXPECT_FALSE(forms::isInstanceLoaded<Start_Form>());
    EXPECT_EQ(lesen("Programmeinstellungen", "KundenberaterTAB_3"), QStringLiteral("2"));
    EXPECT_EQ(spalte(log_bernd, "Session_time_min").toInt(), 274);
    EXPECT_EQ(Public::Multi_Abfrage_Recordset.State(), ado::adStateClosed);
    EXPECT_EQ(Public::Multi_Abfrage_Connection.State(), ado::adStateClosed);
    EXPECT_TRUE(ende.angefordert());
    EXPECT_EQ(datensicherungen, 0);
    // Carries out pending deleteLater() calls now. Without this, an old window waiting for its
    // deletion could still exist when the next start creates a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The next start selects the stored tab and logs its operator on.
    Start_Form *neu = starten();
    EXPECT_EQ(neu->Tab_Mitarbeiter->currentIndex(), 2);
    EXPECT_EQ(pws_pruefen::aktueller_bediener(), bernd);
}

TEST_F(BedienerTest, AbmeldereiterBeimEndeSchreibtNull)
{
    Start_Form *f = starten();
    klicken(f, reiter_von(f, anna));
    klicken(f, 0);
    // Counted after Anna's log-off at tab 0. The same number after the shutdown shows that no
    // second log-off is written when nobody is logged on.
    const int zeilen = wert(QStringLiteral("SELECT COUNT(ID) FROM MA_log WHERE Abmelde_Datum IS "
                                           "NOT NULL"))
                           .toInt();
    testenv::ErwartetesProgrammende ende;
    EXPECT_TRUE(f->Programmende());
    EXPECT_TRUE(ende.angefordert());
    EXPECT_EQ(lesen("Programmeinstellungen", "KundenberaterTAB_1"), QStringLiteral("0"));
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(ID) FROM MA_log WHERE Abmelde_Datum IS NOT NULL"))
                  .toInt(),
              zeilen);
}

// Ending the program after a database failure goes through the same shutdown.
TEST_F(BedienerTest, EndeNachDatenbankfehlerLaeuftUeberDenShutdown)
{
    Start_Form *f = starten();
    klicken(f, reiter_von(f, anna));
    const int log_anna = Mitarbeiter::MA_log_ID;
    // A window that refuses to close does not keep the shutdown from running.
    forms::instance<shelltest::Kasse>()->Show();
    forms::instance<shelltest::Kasse>()->schliessen_verweigern = true;
    dialoge.expectMessage(meldungstexte::programm_beenden_frage, forms::vbYes,
                          QStringLiteral("Programmfehler"));

    testenv::ErwartetesProgrammende ende;
    // The handler asks the scripted question, and the Yes leads into the shutdown, so the tab and
    // the log-off are stored as at an ordinary end.
    EXPECT_TRUE(Public::datenbank_fehler_behandeln(-2147467259));
    EXPECT_TRUE(ende.angefordert());

    EXPECT_EQ(lesen("Programmeinstellungen", "KundenberaterTAB_1"),
              QString::number(reiter_von(f, anna)));
    EXPECT_FALSE(spalte(log_anna, "Abmelde_Datum").isNull());
    // Lifted again so that the till can be closed after the test.
    forms::instance<shelltest::Kasse>()->schliessen_verweigern = false;
}

// The end asked for from outside (SIGTERM) is the main window's own end; before the log-in
// opened it, every window closes, and one that refuses keeps the program running.
TEST_F(BedienerTest, EndeAufWunschLaeuftUeberDasProgrammende)
{
    // No main window exists yet, so the request deals with the open windows alone. The first
    // request fails on the till's refusal; the second, made after the refusal is lifted, ends the
    // program with exit code 0.
    forms::instance<shelltest::Kasse>()->Show();
    forms::instance<shelltest::Kasse>()->schliessen_verweigern = true;
    {
        testenv::ErwartetesProgrammende ende;
        shell::programm_auf_wunsch_beenden();
        EXPECT_FALSE(ende.angefordert());
        EXPECT_TRUE(forms::isInstanceLoaded<shelltest::Kasse>());
        forms::instance<shelltest::Kasse>()->schliessen_verweigern = false;
        shell::programm_auf_wunsch_beenden();
        EXPECT_TRUE(ende.angefordert());
        EXPECT_EQ(ende.rueckgabe(), 0);
        EXPECT_FALSE(forms::isInstanceLoaded<shelltest::Kasse>());
    }

    Start_Form *f = starten();
    // Noted beforehand because the shutdown unloads the main window that reiter_von() needs, and
    // the number is compared afterwards.
    const int reiter = reiter_von(f, anna);
    klicken(f, reiter);
    const int log_anna = Mitarbeiter::MA_log_ID;
    testenv::ErwartetesProgrammende ende;
    shell::programm_auf_wunsch_beenden();
    EXPECT_TRUE(ende.angefordert());
    EXPECT_FALSE(forms::isInstanceLoaded<Start_Form>());
    EXPECT_EQ(lesen("Programmeinstellungen", "KundenberaterTAB_1"), QString::number(reiter));
    EXPECT_FALSE(spalte(log_anna, "Abmelde_Datum").isNull());
}

// One stored option text with the number of backups expected during the start and during the
// shutdown.
struct SicherungFall
{
    const char *option;
    int beim_start;
    int beim_ende;
};

void PrintTo(const SicherungFall &s, std::ostream *os)
{
    *os << "Option_dasi_zeit=\"" << s.option << "\"";
}

// The base is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second ::testing::Test base.
class DatensicherungTest : public HauptfensterTest,
                           public ::testing::WithParamInterface<SicherungFall>
{
};

TEST_P(DatensicherungTest, LaeuftBeimStartBeimEndeOderNachUhrzeit)
{
    schreiben("Datensicherung", "Option_dasi_zeit", QString::fromLatin1(GetParam().option));
    schreiben("Datensicherung", "txt_Zeit_von_HH", QStringLiteral("08"));
    schreiben("Datensicherung", "txt_Zeit_von_MM", QStringLiteral("5"));
    Start_Form *f = starten();
    EXPECT_EQ(datensicherungen, GetParam().beim_start);
    // Reset so that the later checks count just the backups made after the start.
    datensicherungen = 0;
    const bool nach_uhrzeit = QByteArray(GetParam().option) == "2";
    // The hour keeps its stored text with the leading zero, while the minute becomes a number.
    // With the other options the two fields stay empty and 0, although the times are stored.
    EXPECT_EQ(f->Start_zeit_dasi_HH, nach_uhrzeit ? QStringLiteral("08") : QString());
    EXPECT_EQ(f->Start_zeit_dasi_MM, nach_uhrzeit ? 5 : 0);

    if (nach_uhrzeit) {
        const QDate heute = QDate::currentDate();
        f->jetzt = [heute] {
            return QDateTime(heute, QTime(8, 4, 59));
        };
        // Three ticks: 8:04:59 lies before the set time, 8:05:00 starts the backup, and the
        // repeated 8:05:00 must not start another.
        f->Main_Timer_Timer();
        f->jetzt = [heute] {
            return QDateTime(heute, QTime(8, 5, 0));
        };
        f->Main_Timer_Timer();
        f->Main_Timer_Timer();
        EXPECT_EQ(datensicherungen, 1);
        datensicherungen = 0;
    }
    testenv::ErwartetesProgrammende ende;
    f->Programmende();
    EXPECT_EQ(datensicherungen, GetParam().beim_ende);
}

// An empty option acts like "0" and backs up at the start, "1" moves the backup to the end, and
// "2" runs at neither, leaving it to the timer.
INSTANTIATE_TEST_SUITE_P(Optionen, DatensicherungTest,
                         ::testing::Values(SicherungFall {"", 1, 0}, SicherungFall {"0", 1, 0},
                                           SicherungFall {"1", 0, 1}, SicherungFall {"2", 0, 0}));

struct ErinnerungFall
{
    const char *name, *option;
    void (*lauf)(); // the backup at start
    bool hinweis;
};

void PrintTo(const ErinnerungFall &f, std::ostream *os)
{
    *os << f.name;
}

class SicherungserinnerungTest : public HauptfensterTest,
                                 public ::testing::WithParamInterface<ErinnerungFall>
{
};

// A failed backup is shown at the next start, until a backup succeeds; a backup at start that
// fails again has shown its own message, so the old one does not follow it.
TEST_P(SicherungserinnerungTest, FehlschlagWirdBeimStartGezeigtBisEineSicherungGelingt)
{
    // The hint shows the stored pair as one line: the date as 20.12.2026, a colon and the message
    // handed to fehlschlag_merken() below.
    const QString alt = QStringLiteral("20.12.2026: Datensicherung NICHT ERFOLGREICH. (09:30:00, "
                                       "7zz wurde nicht gefunden.)");
    schreiben("Datensicherung", "Option_dasi_zeit", QString::fromLatin1(GetParam().option));
    sicherung::fehlschlag_merken(QDate(2026, 12, 20),
                                 QStringLiteral("Datensicherung NICHT ERFOLGREICH. (09:30:00, "
                                                "7zz wurde nicht gefunden.)"));
    // Set before starten(), because the start itself calls the backup service when the option asks
    // for a backup then.
    shell::hauptfensterdienste().auto_datensicherung = GetParam().lauf;
    // Hides the fixture's `dialoge` within this test, so the hint is both scripted and verified on
    // this object.
    forms::ScriptedDialogs dialoge;
    if (GetParam().hinweis)
        dialoge.expectMessage(
            QStringLiteral("Die letzte Datensicherung ist fehlgeschlagen:\n") + alt
                + QStringLiteral("\n\nBitte prüfen Sie die Einstellungen der Datensicherung und "
                                 "starten Sie die Sicherung erneut. Dieser Hinweis erscheint bei "
                                 "jedem Programmstart, bis eine Datensicherung gelingt."),
            forms::vbOK, QStringLiteral("Datensicherung fehlgeschlagen"));
    starten();
    EXPECT_TRUE(dialoge.verify());
}

// Option "3" has no backup at the start, so nothing settles the stored failure and the hint
// appears. With "0" the given function runs during the start and decides what is stored when the
// hint is due.
INSTANTIATE_TEST_SUITE_P(
    Faelle, SicherungserinnerungTest,
    ::testing::Values(ErinnerungFall {"ohne Sicherung beim Start", "3", nullptr, true},
                      ErinnerungFall {"Sicherung beim Start gelingt", "0",
                                      [] { sicherung::fehlschlag_loeschen(); }, false},
                      ErinnerungFall {"Sicherung beim Start scheitert erneut", "0",
                                      [] {
                                          // Stores a newer failure during the start, which shows
                                          // that a stored entry alone does not bring up the hint
                                          // when a backup has just run.
                                          sicherung::fehlschlag_merken(QDate(2026, 12, 21),
                                                                       QStringLiteral("neu"));
                                      },
                                      false}));

// Two neighbouring timer ticks, `letzter` and `jetzt`, and whether the backup set for `stunde` and
// `minute` falls due at the second one. The hour is text, as it comes from the settings.
struct UhrFall
{
    const char *stunde;
    int minute;
    QTime letzter;
    QTime jetzt;
    bool faellig;
};

void PrintTo(const UhrFall &u, std::ostream *os)
{
    *os << u.stunde << ":" << u.minute << " " << u.letzter.toString().toStdString() << "->"
        << u.jetzt.toString().toStdString();
}

class Datensicherungsuhr : public ::testing::TestWithParam<UhrFall>
{
};

TEST_P(Datensicherungsuhr, VergleichtUhrzeitenNichtText)
{
    const UhrFall &u = GetParam();
    EXPECT_EQ(
        shell::datensicherung_faellig(u.letzter, u.jetzt, QString::fromLatin1(u.stunde), u.minute),
        u.faellig);
}

// The expectations fit one rule: due when the current tick lies in the set minute and the previous
// one did not. So 8:04:58 to 8:05:03 is due, 8:05:00 to 8:05:01 is not, and a jump to 8:07:00
// misses the backup. Midnight works although the clock falls back to 0:00:00. An hour that is
// empty or no number is not due, so "" is not taken for 0.
INSTANTIATE_TEST_SUITE_P(
    Zeiten, Datensicherungsuhr,
    ::testing::Values(UhrFall {"08", 5, QTime(8, 4, 59), QTime(8, 5, 0), true},
                      UhrFall {"8", 5, QTime(8, 4, 59), QTime(8, 5, 0), true},
                      UhrFall {"08", 5, QTime(8, 5, 0), QTime(8, 5, 1), false},
                      UhrFall {"08", 5, QTime(8, 5, 0), QTime(8, 5, 0), false},
                      UhrFall {"08", 5, QTime(8, 4, 58), QTime(8, 5, 3), true}, // late tick
                      UhrFall {"08", 5, QTime(8, 4, 0), QTime(8, 7, 0), false}, // minute gone
                      UhrFall {"0", 0, QTime(23, 59, 59), QTime(0, 0, 0), true},
                      UhrFall {"", 0, QTime(23, 59, 59), QTime(0, 0, 0), false},
                      UhrFall {"x8", 5, QTime(8, 4, 59), QTime(8, 5, 0), false}));

TEST_F(HauptfensterTest, LadenUebernimmtEinstellungen)
{
    // The 1 gives the prefix " TOP 100 " in one field, while DATENSATZ_LIMIT_BEGRENZUNG_SQL stays
    // empty. The blanks around the prefix let it be joined between the words of a query.
    schreiben("Programmeinstellungen", "Check_DATENSATZ_ABFRAGE_LIMIT", QStringLiteral("1"));
    schreiben("Programmeinstellungen", "nummernkreis_Datum_Trennzeichen", QStringLiteral("-"));
    schreiben("Programmeinstellungen", "Check_Bestandsprotokoll", QStringLiteral("1"));
    Hauptfenster::lbl_Mandant = QStringLiteral("Musterladen");
    // Emptied first, so that the check below proves the start has filled it in.
    Hauptfenster::mnu_hilfe_lokal_Click = {};
    Start_Form *f = starten();

    EXPECT_EQ(f->DATENSATZ_LIMIT_BEGRENZUNG, QStringLiteral(" TOP 100 "));
    EXPECT_TRUE(f->DATENSATZ_LIMIT_BEGRENZUNG_SQL.isEmpty());
    EXPECT_EQ(f->Trennzeichen_Re_Form_Datum, QStringLiteral("-"));
    EXPECT_EQ(Hauptfenster::Bestandsprotokoll_Pflege_Deaktivieren, 1);
    EXPECT_EQ(f->lbl_Mandant->text(), QStringLiteral("Musterladen"));
    EXPECT_EQ(f->lbl_computer_name->text(), Hauptfenster::lbl_computer_name);
    EXPECT_TRUE(
        f->windowTitle().startsWith(QStringLiteral("Korvalis Vexa Kontor  V.1. 148.5  -  ")));
    EXPECT_TRUE(static_cast<bool>(Hauptfenster::mnu_hilfe_lokal_Click));
    // No eBay switch: the eBay tools are hidden.
    EXPECT_FALSE(f->Mnu_Ebay_Tools->menuAction()->isVisible());
    EXPECT_TRUE(QDir(Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/tmp")).exists());
    // Nobody is logged on after a start without a stored tab.
    EXPECT_EQ(f->Tab_Mitarbeiter->currentIndex(), 0);
    EXPECT_FALSE(forms::isInstanceLoaded<shelltest::erste_hinweise>());
}

TEST_F(HauptfensterTest, OhneMandantZeigtDerStartDieErstenHinweise)
{
    // With the ID 0 there is no company to work with, and the start opens the hints window by
    // itself; the test above shows it staying closed otherwise.
    Hauptfenster::AKT_MANDANT_ID = 0;
    starten();
    EXPECT_TRUE(forms::isInstanceLoaded<shelltest::erste_hinweise>());
}

TEST(Lauftext, DrehtUmEinZeichenUndHaeltBeiMinusEins)
{
    QString zeile = QStringLiteral("ABCD");
    // Four steps turn the four characters round once, so the line reads "ABCD" again; the fifth
    // step moves the A to the end.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(shell::lauftext_schritt(zeile, 1000));
    EXPECT_EQ(zeile, QStringLiteral("ABCD"));
    EXPECT_TRUE(shell::lauftext_schritt(zeile, 1000));
    EXPECT_EQ(zeile, QStringLiteral("BCDA"));
    // With -1 the line stands still: the step returns false and leaves the text as it was. An
    // empty line returns false too, even with a positive value, as it has nothing to turn.
    EXPECT_FALSE(shell::lauftext_schritt(zeile, -1));
    EXPECT_EQ(zeile, QStringLiteral("BCDA"));
    QString leer;
    EXPECT_FALSE(shell::lauftext_schritt(leer, 1000));
}

TEST(Internet, ProxyAusDerUmgebung)
{
    // qgetenv() gives an empty array for a variable that is not set, so an unset one is left unset
    // at the end. A failed EXPECT does not leave the test, so the old value is put back in that
    // case too.
    const QByteArray vorher = qgetenv("http_proxy");
    qputenv("http_proxy", "http://127.0.0.1:3128");
    EXPECT_TRUE(Public::internet_ueber_proxy());
    qunsetenv("http_proxy");
    EXPECT_FALSE(Public::internet_ueber_proxy());
    if (!vorher.isEmpty())
        qputenv("http_proxy", vorher);
}
