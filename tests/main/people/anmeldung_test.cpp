/*
 * Checks logging employees on and off through the tab strip: which tabs appear, what the operator
 * display shows and which MA_log row results. The tests create employees, load the tabs, select
 * one and call mitarbeiter_anmelden(), then compare the shared state in Mitarbeiter and anzeige
 * with the table. A typed password has to be queued in antworten and the tab selected before that
 * call, because the call reads both. The state and the row are tied together by
 * Mitarbeiter::MA_log_ID, which logging off uses again.
 */
#include "main/people/pws_pruefen.h"
#include "tests/main/people/personal_test.h"

namespace {

// Logging on writes an MA_log row only with this switch set to 1, so a test that expects a row has
// to call this before the log-on.
void ma_log_einschalten()
{
    Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                 QStringLiteral("Check_MA_Log"), QStringLiteral("1"));
}

} // namespace

TEST_F(PersonalTest, ReiterFuerKeinenEinenUndDreiMitarbeiter)
{
    Mitarbeiter::mitarbeiter_tabs_laden();
    EXPECT_EQ(
        tabs.beschriftungen(),
        QStringList({QStringLiteral("abmelden"), QStringLiteral("neuen Mitarbeiter anlegen.")}));
    // With no employee, the second tab carries the key for creating one instead of an employee ID.
    // The first employee takes its place, so the same index then yields Anna's ID.
    EXPECT_EQ(tabs.schluessel(1), people::tab_neuer_mitarbeiter);
    EXPECT_EQ(Mitarbeiter::Anzahl_Mitarbeiter, 0);

    const int anna = mitarbeiter_anlegen(QStringLiteral("Anna"));
    Mitarbeiter::mitarbeiter_tabs_laden();
    EXPECT_EQ(tabs.beschriftungen(),
              QStringList({QStringLiteral("abmelden"), QStringLiteral("Anna")}));
    EXPECT_EQ(tabs.schluessel(1), anna);
    EXPECT_EQ(Mitarbeiter::Anzahl_Mitarbeiter, 1);

    const int bernd = mitarbeiter_anlegen(QStringLiteral("Bernd"));
    const int cora = mitarbeiter_anlegen(QStringLiteral("Cora"));
    Mitarbeiter::mitarbeiter_tabs_laden();
    EXPECT_EQ(tabs.beschriftungen(),
              QStringList({QStringLiteral("abmelden"), QStringLiteral("Anna"),
                           QStringLiteral("Bernd"), QStringLiteral("Cora")}));
    EXPECT_EQ(tabs.schluessel(0), people::tab_abmelden);
    EXPECT_EQ(tabs.schluessel(2), bernd);
    EXPECT_EQ(tabs.schluessel(3), cora);
    // Loading leaves the last tab selected: four tabs, index 3, which is Cora's.
    EXPECT_EQ(tabs.ausgewaehlt(), 3);
    EXPECT_EQ(Mitarbeiter::Anzahl_Mitarbeiter, 3);
}

TEST_F(PersonalTest, AnmeldungSchreibtMaLogUndZeigtBediener)
{
    ma_log_einschalten();
    Hauptfenster::lbl_computer_name = QStringLiteral("KASSENPLATZ_NUMMER_1"); // 20 characters
    const int anna = mitarbeiter_anlegen(QStringLiteral("Anna"), QStringLiteral("255"));
    kennwort(anna, QStringLiteral("PW_Mitarbeiter_login"), QStringLiteral("anna"));
    // The tabs are built from the stored employees, so this load has to follow the creation of
    // Anna and come before her tab is selected.
    Mitarbeiter::mitarbeiter_tabs_laden();
    tabs.waehle_mitarbeiter(anna);
    antworten.push_back(QStringLiteral("anna"));
    Mitarbeiter::mitarbeiter_anmelden();

    EXPECT_EQ(
        meldungen.value(0),
        QStringLiteral("Sie müssen Ihr Mitarbeiter Anna Passwort eingeben um sich anzumelden!"));
    EXPECT_TRUE(Mitarbeiter::MA_angemeldet);
    EXPECT_EQ(Mitarbeiter::Bediener_ID, anna);
    EXPECT_EQ(anzeige.name, QStringLiteral("Anna"));
    EXPECT_EQ(anzeige.id, anna);
    // The colour is stored as the text "255" and reaches the display as a number.
    EXPECT_EQ(anzeige.farbe, 255);
    EXPECT_EQ(Hauptfenster::lbl_Mitarbeiter_Name, QStringLiteral("Anna"));

    ado::Recordset rs = sql(QStringLiteral(
        "SELECT ID, Mitarbeiter_ID, STATUS, Arbeitsplatz, Anmelde_Datum FROM MA_log"));
    ASSERT_EQ(rs.RecordCount(), 1);
    rs.MoveFirst();
    // MA_log_ID keeps the key of the row just written, so that logging off can complete that row.
    EXPECT_EQ(rs.Fields(0).Value().toInt(), Mitarbeiter::MA_log_ID);
    EXPECT_EQ(rs.Fields(1).Value().toInt(), anna);
    EXPECT_EQ(rs.Fields(2).Value().toString(), QStringLiteral("ERFOLGREICH"));
    // The workplace is cut to 15 characters: of KASSENPLATZ_NUMMER_1 the eleven letters, the
    // underscore and NUM remain.
    EXPECT_EQ(rs.Fields(3).Value().toString(), QStringLiteral("KASSENPLATZ_NUM"));
    EXPECT_EQ(rs.Fields(4).Value().toDate(), Mitarbeiter::MA_Anmelde_Datum);

    // "abmelden" clears the display and leaves nobody logged on, without a row.
    tabs.auswaehlen(0);
    Mitarbeiter::mitarbeiter_anmelden();
    EXPECT_TRUE(anzeige.name.isEmpty());
    EXPECT_FALSE(anzeige.farbe.has_value());
    EXPECT_EQ(pws_pruefen::aktueller_bediener(), 0);
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(ID) FROM MA_log")).toInt(), 1);
}

TEST_F(PersonalTest, FalschesAnmeldekennwortSchreibtPwFalsch)
{
    ma_log_einschalten();
    const int anna = mitarbeiter_anlegen(QStringLiteral("Anna"));
    kennwort(anna, QStringLiteral("PW_Mitarbeiter_login"), QStringLiteral("anna"));
    // Set to true beforehand, so that the false expected below can only come from the failed
    // log-on and not from the start value.
    Mitarbeiter::MA_angemeldet = true;
    Mitarbeiter::mitarbeiter_tabs_laden();
    tabs.waehle_mitarbeiter(anna);
    // Differs from the stored password only in the capital A, which shows that upper and lower
    // case count.
    antworten.push_back(QStringLiteral("Anna"));
    dialoge.expectMessage(QStringLiteral(" Die Eingabe war nicht korrekt. Abbruch."), forms::vbOK,
                          QStringLiteral("Falsches Passwort"));
    Mitarbeiter::mitarbeiter_anmelden();

    EXPECT_FALSE(Mitarbeiter::MA_angemeldet);
    EXPECT_EQ(tabs.ausgewaehlt(), 0);
    EXPECT_TRUE(anzeige.name.isEmpty());
    // The failed attempt has its own row, but its key is not kept. Otherwise a later log-off would
    // write a session time into a row that never was a session.
    EXPECT_EQ(Mitarbeiter::MA_log_ID, 0);
    EXPECT_EQ(wert(QStringLiteral("SELECT STATUS FROM MA_log WHERE Mitarbeiter_ID = ?"), {anna})
                  .toString(),
              QStringLiteral("PW_FALSCH"));
}

TEST_F(PersonalTest, OhneCheckMaLogKeineZeileUndUngueltigeFarbeStoertNicht)
{
    // "rot" is no number: the colour stays unset and the log-on succeeds all the same.
    const int anna = mitarbeiter_anlegen(QStringLiteral("Anna"), QStringLiteral("rot"));
    anmelden(anna);
    EXPECT_TRUE(Mitarbeiter::MA_angemeldet);
    EXPECT_FALSE(anzeige.farbe.has_value());
    EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(ID) FROM MA_log")).toInt(), 0);
    EXPECT_TRUE(Mitarbeiter::mitarbeiter_abmelden()); // no row: nothing to write
}

TEST_F(PersonalTest, AbmeldungTrifftNurDieEigeneZeile)
{
    ma_log_einschalten();
    const int anna = mitarbeiter_anlegen(QStringLiteral("Anna"));
    anmelden(anna);
    // Kept here because logging off sets MA_log_ID back to 0.
    const int zeile = Mitarbeiter::MA_log_ID;
    ASSERT_GT(zeile, 0);
    // Another workstation logged Anna on in the same second.
    sql(QStringLiteral("INSERT INTO MA_log (Mitarbeiter_ID, Anmelde_Zeit, Anmelde_Datum, STATUS) "
                       "VALUES (?, ?, ?, 'ERFOLGREICH')"),
        {anna, Mitarbeiter::MA_Anmelde_Zeitpunkt.time(), Mitarbeiter::MA_Anmelde_Datum});

    // 25 hours and 5 minutes later, so the expected time is 25 * 60 + 5 = 1505 minutes. A
    // difference of clock times alone would lose the full day.
    const QDateTime ab = Mitarbeiter::MA_Anmelde_Zeitpunkt.addSecs(25 * 3600 + 5 * 60);
    ASSERT_TRUE(Mitarbeiter::mitarbeiter_abmelden(ab));
    EXPECT_EQ(Mitarbeiter::MA_log_ID, 0);

    ado::Recordset rs =
        sql(QStringLiteral("SELECT ID, Session_time_min, Abmelde_Datum FROM MA_log ORDER BY ID"));
    ASSERT_EQ(rs.RecordCount(), 2);
    rs.MoveFirst();
    EXPECT_EQ(rs.Fields(0).Value().toInt(), zeile);
    EXPECT_EQ(rs.Fields(1).Value().toInt(), 25 * 60 + 5);
    EXPECT_EQ(rs.Fields(2).Value().toDate(), ab.date());
    rs.MoveNext();
    // The second row has the same employee, date and time. That it stays open shows that the
    // log-off finds its row by ID.
    EXPECT_TRUE(rs.Fields(1).Value().isNull());
    EXPECT_TRUE(rs.Fields(2).Value().isNull());
}

TEST_F(PersonalTest, BildDesMitarbeitersBeimAnmelden)
{
    const int anna = mitarbeiter_anlegen(QStringLiteral("Anna"));
    sql(QStringLiteral("UPDATE Mitarbeiter SET Bild1 = ? WHERE ID = ?"),
        {QStringLiteral("/bilder/anna.jpg"), anna});
    // The picture path is set before this call, since the display is filled during the log-on.
    anmelden(anna);
    EXPECT_EQ(anzeige.bild, QStringLiteral("/bilder/anna.jpg"));
}
