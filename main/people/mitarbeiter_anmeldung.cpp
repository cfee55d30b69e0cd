/*
 * Fills the operator tabs from the table Mitarbeiter, logs on the employee whose tab is selected
 * and closes his log row at logoff. The steps share global state: Bediener_ID and MA_angemeldet
 * say who works here, MA_log_ID and MA_Anmelde_Zeitpunkt tie a logoff to its logon. A logon
 * overwrites those last two, so the logoff of the previous operator has to run before it. Display
 * and tabs are optional and are tested before use.
 */
#include "main/people/mitarbeiter_anmeldung.h"

#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/people/bediener.h"
#include "main/people/kennwort_ablage.h"
#include "main/people/personen_db.h"
#include "main/people/pws_pruefen.h"
#include "main/people/pws_tabelle.h"
#include "platform/text/vb.h"

#include <QFileInfo>

namespace Mitarbeiter {

namespace {

// Leaves MA_angemeldet and MA_log_ID alone, so an open log row can still be closed afterwards.
void anzeige_leeren()
{
    Hauptfenster::lbl_Mitarbeiter_Name.clear();
    Bediener_ID = 0;
}

bool ma_log_aktiv()
{
    return text::Val(Public::config_ini_lesen(QStringLiteral("Programmeinstellungen"),
                                              QStringLiteral("Check_MA_Log")))
        == 1;
}

// Inserts the log row and returns its ID (0 when the insert failed).
int ma_log_schreiben(int mitarbeiter_id, const QString &status)
{
    // The time and date written are the globals MA_Anmelde_Zeitpunkt and MA_Anmelde_Datum, so the
    // caller sets them first.
    const QString sql = QStringLiteral(
        "insert into  MA_log (Mitarbeiter_ID, Anmelde_Zeit, Anmelde_Datum, STATUS, Arbeitsplatz) "
        "values (?, ?, ?, ?, ?)");
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        verbindung.Execute(sql,
                           {mitarbeiter_id, MA_Anmelde_Zeitpunkt.time(), MA_Anmelde_Datum, status,
                            Hauptfenster::lbl_computer_name.left(15)});
        // @@IDENTITY belongs to the connection, so it must be read on the one that did the insert.
        ado::Recordset rs = verbindung.Execute(QStringLiteral("SELECT @@IDENTITY"));
        return rs.RecordCount() > 0 ? rs.Fields(0).Value().toInt() : 0;
    } catch (const ado::Error &e) {
        people::db_fehler_melden(QStringLiteral("mitarbeiter_anmelden"), e, sql);
        return 0;
    }
}

// "abmelden", one tab per employee (ordered by ID) or "neuen Mitarbeiter anlegen.";
// sets Anzahl_Mitarbeiter. Selects the last tab.
void tabs_aufbauen(people::TabLeiste &tabs)
{
    Anzahl_Mitarbeiter = 0;
    tabs.leeren();
    tabs.hinzufuegen(QStringLiteral("abmelden"), people::tab_abmelden);

    // A read without a result is treated like an empty table: the count stays 0 and the tab for a
    // new employee is added.
    if (auto rs = people::db_lesen(QStringLiteral("mitarbeiter_tabs_laden"),
                                   QStringLiteral("select ID,Name from Mitarbeiter ORDER BY ID"));
        rs && rs->RecordCount() > 0) {
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            tabs.hinzufuegen(rs->Fields(1).Value().toString(), rs->Fields(0).Value().toInt());
            ++Anzahl_Mitarbeiter;
        }
    }
    if (Anzahl_Mitarbeiter == 0)
        tabs.hinzufuegen(QStringLiteral("neuen Mitarbeiter anlegen."),
                         people::tab_neuer_mitarbeiter);
    // With employees stored this is the one with the highest ID; a caller that wants another tab
    // selects it afterwards.
    tabs.auswaehlen(tabs.anzahl() - 1);
}

} // namespace

void mitarbeiter_tabs_laden()
{
    people::kennwort_tabellen_pruefen();
    const people::Bedienerumgebung &u = people::bedienerumgebung();
    if (u.anzeige)
        u.anzeige->zuruecksetzen(false);
    anzeige_leeren();
    Anzahl_Mitarbeiter = 0;
    if (u.tabs)
        tabs_aufbauen(*u.tabs);
}

void mitarbeiter_tabs_aktualisieren()
{
    const people::Bedienerumgebung &u = people::bedienerumgebung();
    if (!u.tabs)
        return;
    // With nobody logged on this is 0, which skips the search below and ends on the first tab.
    const int bediener = MA_angemeldet ? Bediener_ID : 0;
    tabs_aufbauen(*u.tabs);
    int index = -1;
    // Searched by ID because positions shift: with employees 3 and 5, the tab of 5 has index 2,
    // and index 1 once 3 is deleted.
    for (int i = 0; bediener > 0 && i < u.tabs->anzahl(); ++i)
        if (u.tabs->schluessel(i) == bediener)
            index = i;
    if (index < 0) {
        if (bediener > 0) {
            // His row is gone: nobody may work under it any more.
            mitarbeiter_abmelden();
            MA_angemeldet = false;
            if (u.anzeige)
                u.anzeige->zuruecksetzen(false);
            anzeige_leeren();
        }
        u.tabs->auswaehlen(0);
        return;
    }
    // The operator stays logged on: only tab, name and display are restored, with no new password
    // check and no new log row.
    u.tabs->auswaehlen(index);
    const QString name = u.tabs->beschriftung(index);
    Hauptfenster::lbl_Mitarbeiter_Name = name;
    if (u.anzeige)
        u.anzeige->bediener_zeigen(name, bediener);
}

void mitarbeiter_anmelden()
{
    MA_Anmelde_Zeitpunkt = QDateTime::currentDateTime();
    MA_Anmelde_Datum = MA_Anmelde_Zeitpunkt.date();
    const people::Bedienerumgebung &u = people::bedienerumgebung();
    if (!u.tabs)
        return;
    const int index = u.tabs->ausgewaehlt();
    // A selection outside the tabs gives 0, which is handled like a tab without an employee.
    const int id = index >= 0 && index < u.tabs->anzahl() ? u.tabs->schluessel(index) : 0;

    // A change of tab never leaves the previous operator's name, colours or picture behind.
    const bool skin =
        QFileInfo::exists(Hauptfenster::Global_Arbeitspfad + QStringLiteral("/limora.skin"));
    if (u.anzeige)
        u.anzeige->zuruecksetzen(skin);
    anzeige_leeren();
    if (id <= 0)
        return;

    auto rs = people::db_lesen(
        QStringLiteral("mitarbeiter_anmelden"),
        QStringLiteral("select ID,Name,Bed_Farbe,Bild1   from Mitarbeiter WHERE ID = ?"), {id});
    if (!rs || rs->RecordCount() <= 0)
        return;
    rs->MoveFirst();
    const QString name = rs->Fields(1).Value().toString();
    const QString farbe = rs->Fields(2).Value().toString().trimmed();
    const QString bild = rs->Fields(3).Value().toString();
    if (u.anzeige && !bild.isEmpty())
        u.anzeige->bild_zeigen(bild);

    // Taken anew just before the password check: the log row gets this moment, and the logoff
    // measures the stay from it.
    MA_Anmelde_Zeitpunkt = QDateTime::currentDateTime();
    MA_Anmelde_Datum = MA_Anmelde_Zeitpunkt.date();
    const bool log = ma_log_aktiv();
    // Until this check succeeds Bediener_ID stays 0, as cleared above; it is set only at the end.
    if (!pws_pruefen::mitarbeiter_login_pw_pruefen(QStringLiteral("PW_Mitarbeiter_login"))) {
        if (log)
            ma_log_schreiben(id, QStringLiteral("PW_FALSCH"));
        MA_angemeldet = false;
        MA_log_ID = 0;
        // Takes back the picture, which was already shown before the password was checked.
        if (u.anzeige)
            u.anzeige->zuruecksetzen(skin);
        u.tabs->auswaehlen(0);
        return;
    }

    Hauptfenster::lbl_Mitarbeiter_Name = name;
    if (u.anzeige) {
        u.anzeige->bediener_zeigen(name, id);
        // A colour that is no whole number leaves the standard colours.
        bool ok = false;
        const int wert = farbe.toInt(&ok);
        if (ok && wert >= 0)
            u.anzeige->farbe_setzen(wert);
    }
    // 0 when logging is off or the insert failed; the logon still counts, and the logoff then has
    // no row to close.
    MA_log_ID = log ? ma_log_schreiben(id, QStringLiteral("ERFOLGREICH")) : 0;
    MA_angemeldet = true;
    Bediener_ID = id;

    // What the owner is to be told once, now that she has logged on.
    people::inhaber_hinweis_zeigen(id);
}

// Without an open log row there is nothing to write, and that counts as success. Only the log row
// is closed here; the caller resets MA_angemeldet and the display.
bool mitarbeiter_abmelden(const QDateTime &jetzt)
{
    if (MA_log_ID <= 0)
        return true;
    // A clock set back since the logon would give a negative stay; it counts as 0.
    const qint64 sekunden = std::max<qint64>(MA_Anmelde_Zeitpunkt.secsTo(jetzt), 0);
    // A time column holds less than a day; the minutes hold the whole stay.
    const QTime dauer = QTime(0, 0).addSecs(static_cast<int>(sekunden % 86400));
    // A stay of 25 hours is 90000 seconds: Session_time gets 01:00, Session_time_min 1500.
    const bool ok = people::db_schreiben(
        QStringLiteral("mitarbeiter_abmelden"),
        QStringLiteral("UPDATE MA_log SET Abmelde_Zeit = ?, Abmelde_Datum = ?, Session_time = ?, "
                       "Session_time_min = ? WHERE ID = ?"),
        {jetzt.time(), jetzt.date(), dauer, static_cast<int>(sekunden / 60), MA_log_ID});
    // After a failed write the ID is kept, so a further call can still close the row.
    if (ok)
        MA_log_ID = 0;
    return ok;
}

} // namespace Mitarbeiter
