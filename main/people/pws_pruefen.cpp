/*
 * Decides whether an employee may use a part of the program and asks for a password where one is
 * stored. The checks that involve the user lead to pruefen, which takes the verdict of rechtslage
 * and turns it into a plain yes, a refusal message or a password prompt. Module rights count for
 * the operator only while the selected tab, the log-on flag and Bediener_ID agree, so a log-on has
 * to come first; the log-on check itself goes by the tab alone. Tab strip and prompt come from the
 * Bedienerumgebung, which must be set beforehand. A failed read never grants a right.
 */
#include "main/people/pws_pruefen.h"

#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/people/bediener.h"
#include "main/people/inhaber.h"
#include "main/people/kennwort_ablage.h"
#include "main/people/kennwort_hash.h"
#include "main/people/mitarbeiter_anmeldung.h"
#include "main/people/personen_db.h"
#include "main/people/pws_tabelle.h"
#include "platform/forms/dialogs.h"

#include <QDebug>

namespace people {

namespace {
Bedienerumgebung &umgebung_()
{
    // Created on first use, so it exists whenever another part of the program sets or reads it.
    // There is one for the whole process.
    static Bedienerumgebung u;
    return u;
}
} // namespace

void bedienerumgebung_setzen(const Bedienerumgebung &umgebung)
{
    umgebung_() = umgebung;
}

const Bedienerumgebung &bedienerumgebung()
{
    return umgebung_();
}

} // namespace people

namespace pws_pruefen {

namespace {

// The employee key of the selected tab, 0 when it names none.
int tab_mitarbeiter()
{
    const people::TabLeiste *tabs = people::bedienerumgebung().tabs;
    if (!tabs)
        return 0;
    const int index = tabs->ausgewaehlt();
    // A strip with nothing selected, or an index past its end, names no employee.
    if (index < 0 || index >= tabs->anzahl())
        return 0;
    // Negative keys are folded into 0, so callers need only one test for "no employee".
    return std::max(tabs->schluessel(index), 0);
}

// Employees may still be created, a company set up and the settings changed (the data source
// among them: the way back from a new, empty server) while there is no employee at all.
bool erster_start_erlaubt(const QString &spalte)
{
    // The column is checked first, so the database is asked only for the three rights that the
    // exception covers.
    if (spalte.compare(QLatin1String("PW_Mitarbeiterverwaltung"), Qt::CaseInsensitive) != 0
        && spalte.compare(QLatin1String("PW_Mandantenverwaltung"), Qt::CaseInsensitive) != 0
        && spalte.compare(QLatin1String("PW_Konfiguration"), Qt::CaseInsensitive) != 0)
        return false;
    auto rs = people::db_lesen(QStringLiteral("modul_pw_pruefen"),
                               QStringLiteral("select count(ID) from Mitarbeiter"));
    if (!rs)
        return false;
    const QString anzahl = people::letzter_wert(*rs);
    // An empty text also converts to 0, so without the first test a missing count would look like
    // an empty table and open the exception.
    return !anzahl.isEmpty() && anzahl.toLongLong() == 0;
}

bool passt(const QString &eingabe, const QString &gespeichert)
{
    // The stored value itself tells which form it has. Both forms can occur side by side, since an
    // old value is replaced only after a correct entry.
    if (people::ist_kennwort_hash(gespeichert))
        return people::kennwort_pruefen(eingabe, gespeichert);
    return eingabe == people::alter_pws_klartext(gespeichert);
}

// A value older versions stored scrambled could be turned back into the password. After a
// correct entry it is replaced by the hash of that entry, in the counted row and in the earlier
// rows of the employee and company that the counted one hides. Rows saved meanwhile on another
// workstation have a higher ID and stay as they are. A failure is logged; the check has passed
// anyway.
void alten_wert_ersetzen(int mitarbeiter_id, const QString &spalte,
                         const people::GespeichertesKennwort &gespeichert, const QString &eingabe)
{
    // A placeholder cannot stand for a column name, so it is joined in; lesen has already accepted
    // it as a known password column. The last condition leaves empty rows empty, so no password
    // appears where none was set. With counted row 12, filled rows 4 and 9 change too, row 15 does
    // not.
    const QString sql = QStringLiteral("UPDATE PWs SET ") + spalte
        + QStringLiteral(" = ? WHERE PW_Mandant_ID = ? AND PW_Mitarbeiter_ID = ? AND ID <= ? AND ")
        + spalte + QStringLiteral(" <> ''");
    try {
        // One hash is made from the entry and written to all the matching rows. It is computed
        // before the connection opens.
        const QString hash = people::kennwort_hash(eingabe);
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        verbindung.Execute(sql, {hash, gespeichert.mandant, mitarbeiter_id, gespeichert.zeile});
    } catch (const ado::Error &e) {
        Public::fehler_protokollieren(e.number,
                                      QStringLiteral("Altes Kennwort in ") + spalte
                                          + QStringLiteral(" blieb ohne Hash: ") + e.description
                                          + QStringLiteral("\r") + sql,
                                      QStringLiteral("modul_pw_pruefen"));
    } catch (const std::exception &e) {
        Public::fehler_protokollieren(0,
                                      QStringLiteral("Altes Kennwort in ") + spalte
                                          + QStringLiteral(" blieb ohne Hash: ")
                                          + QString::fromLocal8Bit(e.what()),
                                      QStringLiteral("modul_pw_pruefen"));
    }
}

} // namespace

bool ist_werkzeugrecht(const QString &spalte)
{
    return spalte.compare(QLatin1String("PW_DB_Tools"), Qt::CaseInsensitive) == 0;
}

namespace {

// "… bis …": who must set the password, said to whom the refusal is addressed. A password the
// owner set for herself opens nothing for another employee: he is told it must be set for him.
QString bis_passwort(const QString &recht, Anrede an)
{
    // The switch has no default: Anrede::alle, and any value added later without a case, gets the
    // neutral sentence below it.
    switch (an) {
    case Anrede::bediener:
        return QStringLiteral("bis der Inhaber in der Mitarbeiterverwaltung für Sie ein Passwort "
                              "für \"%1\" festgelegt hat.")
            .arg(recht);
    case Anrede::inhaberin:
        return QStringLiteral("bis Sie in der Mitarbeiterverwaltung für sich ein Passwort für "
                              "\"%1\" festgelegt haben.")
            .arg(recht);
    case Anrede::alle:
        break;
    }
    return QStringLiteral(
               "bis der Inhaber in der Mitarbeiterverwaltung ein Passwort für \"%1\" festgelegt "
               "hat.")
        .arg(recht);
}

} // namespace

QString werkzeugrecht_ohne_kennwort_text(Anrede an)
{
    // The sentence stops after a comma on purpose, since bis_passwort supplies its second half. A
    // change of wording has to fit both parts.
    return QStringLiteral(
               "Die Datenbank-Werkzeuge (Bereinigung, freie SQL-Befehle, Änderungen im "
               "Datenbank-Explorer, Übernahme nach MariaDB, Datenimport, Löschen des "
               "Bestandsprotokolls, Einstellungen der Datensicherung) bleiben gesperrt, ")
        + bis_passwort(QStringLiteral("Datenbank Administration"), an);
}

bool ist_verwaltungsrecht(const QString &spalte)
{
    return spalte.compare(QLatin1String("PW_Mitarbeiterverwaltung"), Qt::CaseInsensitive) == 0
        || spalte.compare(QLatin1String("PW_Mitarbeiterverwaltung_PWs"), Qt::CaseInsensitive) == 0;
}

bool ist_mandantenrecht(const QString &spalte)
{
    return spalte.compare(QLatin1String("PW_Mandantenverwaltung"), Qt::CaseInsensitive) == 0;
}

QString mandantenrecht_ohne_kennwort_text(Anrede an)
{
    return QStringLiteral("Die Verwaltung der Firmen (Mandanten) wirkt auf die ganze Datenbank. "
                          "Sie bleibt gesperrt, ")
        + bis_passwort(QStringLiteral("Mandantenverwaltung"), an);
}

QString verwaltungsrecht_ohne_kennwort_text(Anrede an)
{
    // The inserted "für Sie " brings its own trailing blank, so leaving it out does not produce
    // two blanks. The owner gets the same neutral wording as Anrede::alle.
    return QStringLiteral(
               "Die Verwaltung der Mitarbeiter, ihrer Rechte und Kennwörter bleibt gesperrt, "
               "bis der Inhaber in der Mitarbeiterverwaltung %1ein Passwort dafür festgelegt "
               "hat. Ihr eigenes Anmeldekennwort können Sie in der Mitarbeiterverwaltung ändern.")
        .arg(an == Anrede::bediener ? QStringLiteral("für Sie ") : QString());
}

// A selected tab alone proves nothing, because it can change before a password has been entered.
// With Bediener_ID 4 and the tab of employee 7 selected the result is 0, until 7 has logged on or
// tab 4 is selected again.
int aktueller_bediener()
{
    const int tab = tab_mitarbeiter();
    if (tab <= 0 || !Mitarbeiter::MA_angemeldet || Mitarbeiter::Bediener_ID != tab)
        return 0;
    return tab;
}

bool ist_inhaberrecht(const QString &spalte)
{
    // For the columns named here rechtslage also reads the owner and relies on that later. The
    // settings right is missing on purpose: it asks for the same treatment through
    // nur_mit_kennwort.
    return ist_werkzeugrecht(spalte) || ist_verwaltungsrecht(spalte) || ist_mandantenrecht(spalte);
}

QString inhaber_ohne_anmeldekennwort_text()
{
    return QStringLiteral(
        "Die Datenbank-Werkzeuge, die Verwaltung der Mitarbeiter, ihrer Rechte und Kennwörter "
        "und die Einstellungen für alle Arbeitsplätze (MwSt.-Sätze, Land, Währung) bleiben für "
        "alle gesperrt, solange der Inhaber der Datenbank kein Anmeldekennwort hat. Der Inhaber "
        "meldet sich an seinem Reiter an und legt es in der Mitarbeiterverwaltung fest "
        "(Registerkarte \"Rechte/Kennwörter\", \"Mitarbeiter Login Passwort\"). Ist noch kein "
        "Inhaber festgelegt, fragt das Programm beim Start danach.");
}

QString einstellungsrecht_ohne_kennwort_text(Anrede an)
{
    return QStringLiteral("MwSt.-Sätze, Land und Währung gelten für alle Arbeitsplätze. Sie "
                          "bleiben gesperrt, ")
        + bis_passwort(QStringLiteral("Konfiguration, Update"), an);
}

namespace {

const QString anmeldung = QStringLiteral("PW_Mitarbeiter_login");
// This column is judged in two ways. Through recht_lesen it is open when no password is stored;
// through einstellungsrecht_lesen an empty password keeps it closed.
const QString einstellungen = QStringLiteral("PW_Konfiguration");

struct Rechtslage
{
    // Starts as a failure, so every early return in rechtslage denies without further code.
    Recht recht = Recht::Fehler;
    people::GespeichertesKennwort gespeichert;
    QString sperrgrund; // the message for Recht::Gesperrt
};

// The stored value of the employee's column; nothing when it could not be read (reported).
std::optional<people::GespeichertesKennwort> lesen(int mitarbeiter_id, const QString &spalte)
{
    // An unknown column has to fail rather than yield an empty value, because for an ordinary
    // right an empty value means that it is open.
    if (!people::ist_kennwortspalte(spalte)) {
        qWarning().noquote() << "modul_pw_pruefen: unbekannte Kennwortspalte" << spalte;
        return std::nullopt;
    }
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung, true);
        return people::gespeichertes_kennwort(verbindung, mitarbeiter_id, spalte);
    } catch (const ado::Error &e) {
        people::db_fehler_melden(QStringLiteral("modul_pw_pruefen"), e, spalte);
        return std::nullopt;
    }
}

// `nur_mit_kennwort`: a right that no stored password ever opens (the tools, the settings for
// every workstation). The rights only the owner holds stay closed for everyone while no owner
// with a log-on password is stored: whoever clicks her tab must not get them.
Rechtslage rechtslage(int mitarbeiter_id, const QString &spalte, bool nur_mit_kennwort)
{
    Rechtslage lage;
    if (mitarbeiter_id <= 0)
        return lage;
    // For an ordinary right the owner is not read at all, so it works the same in a database that
    // has no owner yet.
    const bool inhaberrecht = ist_inhaberrecht(spalte) || nur_mit_kennwort;
    std::optional<int> inhaber;
    if (inhaberrecht) {
        // Nothing means the state is unknown and ends as a failure; false is a definite answer and
        // ends as a refusal that explains what is missing.
        const std::optional<bool> gesichert = inhaber_gesichert();
        if (!gesichert)
            return lage;
        if (!*gesichert) {
            lage.recht = Recht::Gesperrt;
            lage.sperrgrund = inhaber_ohne_anmeldekennwort_text();
            return lage;
        }
        // inhaber_gesichert tells only whether there is a suitable owner. Who it is decides below
        // about the wording and about the right that is open to the owner.
        inhaber = people::inhaber();
        if (!inhaber)
            return lage;
    }
    const std::optional<people::GespeichertesKennwort> gespeichert = lesen(mitarbeiter_id, spalte);
    if (!gespeichert)
        return lage;
    lage.gespeichert = *gespeichert;
    // For an ordinary right no owner was read, so the employee is addressed as an operator; no
    // refusal text is made in that case.
    const Anrede an = inhaber && *inhaber == mitarbeiter_id ? Anrede::inhaberin : Anrede::bediener;
    // A stored password is tested before the special cases, so an employee who is not the owner
    // can also reach an owner's right through a password stored for him.
    if (!lage.gespeichert.wert.isEmpty()) {
        lage.recht = Recht::Kennwort;
    } else if (ist_werkzeugrecht(spalte)) {
        // Without a password the tools stay closed even to the owner, unlike the managing rights
        // below.
        lage.recht = Recht::Gesperrt;
        lage.sperrgrund = werkzeugrecht_ohne_kennwort_text(an);
    } else if (nur_mit_kennwort) {
        lage.recht = Recht::Gesperrt;
        lage.sperrgrund = einstellungsrecht_ohne_kennwort_text(an);
    } else if (ist_verwaltungsrecht(spalte) || ist_mandantenrecht(spalte)) {
        // The dereference relies on ist_inhaberrecht covering both kinds of right, so that the
        // owner was read above; keep these conditions in step. With owner 1, employee 1 gets Offen
        // and employee 2 Gesperrt. The reason is filled in both cases but read only for Gesperrt.
        lage.recht = *inhaber == mitarbeiter_id ? Recht::Offen : Recht::Gesperrt;
        lage.sperrgrund = ist_mandantenrecht(spalte) ? mandantenrecht_ohne_kennwort_text(an)
                                                     : verwaltungsrecht_ohne_kennwort_text(an);
    } else {
        lage.recht = Recht::Offen;
    }
    return lage;
}

bool pruefen(int mitarbeiter_id, const QString &spalte, bool nur_mit_kennwort,
             const QString &meldung)
{
    const Rechtslage lage = rechtslage(mitarbeiter_id, spalte, nur_mit_kennwort);
    switch (lage.recht) {
    case Recht::Fehler:
        // No message box of its own: a failed read has already been reported where it happened.
        return false;
    case Recht::Offen:
        return true;
    case Recht::Gesperrt:
        forms::MsgBox(lage.sperrgrund, forms::vbOKOnly | forms::vbExclamation,
                      QStringLiteral("Keine Berechtigung"));
        return false;
    case Recht::Kennwort:
        break;
    }

    const people::PasswortAbfrage &abfrage = people::bedienerumgebung().passwort;
    // Without a prompt to ask with, a right that needs a password stays closed.
    if (!abfrage)
        return false;
    const std::optional<QString> eingabe = abfrage(meldung);
    // A cancelled prompt ends quietly. An empty entry is different: it counts as a wrong password
    // and gets the message below.
    if (!eingabe)
        return false;
    // Empty input is turned away before the comparison, so an old stored value that turns back
    // into an empty text cannot be matched by typing nothing.
    if (!eingabe->isEmpty() && passt(*eingabe, lage.gespeichert.wert)) {
        // Only an entry that has just matched is known to be the password, so this is the one
        // moment at which an old value can be replaced by a hash.
        if (!people::ist_kennwort_hash(lage.gespeichert.wert))
            alten_wert_ersetzen(mitarbeiter_id, spalte, lage.gespeichert, *eingabe);
        return true;
    }
    forms::MsgBox(QStringLiteral(" Die Eingabe war nicht korrekt. Abbruch."),
                  forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Falsches Passwort"));
    return false;
}

} // namespace

std::optional<bool> inhaber_gesichert()
{
    const std::optional<int> inhaber = people::inhaber();
    if (!inhaber)
        return std::nullopt;
    // No owner has been determined yet. This is a definite no, while a failed read above gives no
    // answer.
    if (*inhaber <= 0)
        return false;
    const std::optional<people::GespeichertesKennwort> login = lesen(*inhaber, anmeldung);
    if (!login)
        return std::nullopt;
    return !login->wert.isEmpty();
}

// Gives the verdict without asking for a password or showing the refusal, so a caller can adapt
// what it displays. Recht::Kennwort means that a password would be asked for, not that it was
// entered.
Recht recht_lesen(int mitarbeiter_id, const QString &spalte)
{
    return rechtslage(mitarbeiter_id, spalte, false).recht;
}

Recht einstellungsrecht_lesen(int mitarbeiter_id)
{
    return rechtslage(mitarbeiter_id, einstellungen, true).recht;
}

// Takes the employee as an argument instead of asking aktueller_bediener, because during a log-on
// there is no confirmed operator yet.
bool pw_pruefen_fuer(int mitarbeiter_id, const QString &spalte, const QString &meldung)
{
    return pruefen(mitarbeiter_id, spalte, false, meldung);
}

bool einstellungsrecht_pruefen()
{
    // There is no first-start exception here, unlike in modul_pw_pruefen: without an operator
    // these settings are refused even in an empty database.
    const int bediener = aktueller_bediener();
    if (bediener <= 0) {
        forms::MsgBox(QStringLiteral("Es ist kein Mitarbeiter angemeldet. Bitte melden Sie sich "
                                     "zuerst über Ihren Mitarbeiter-Reiter an."),
                      forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Keine Berechtigung"));
        return false;
    }
    return pruefen(bediener, einstellungen, true,
                   QStringLiteral("MwSt.-Sätze, Land und Währung gelten für alle Arbeitsplätze. "
                                  "Geben Sie Ihr Passwort für \"Konfiguration, Update\" ein, um "
                                  "sie zu ändern."));
}

// True does not always mean the full right: for PW_Mitarbeiterverwaltung a refused operator is let
// in as well. The window has to read the right again to decide how much it shows.
bool modul_pw_pruefen(const QString &spalte)
{
    const int bediener = aktueller_bediener();
    if (bediener <= 0) {
        // Asked only when nobody is logged on, so the ordinary path costs no count query.
        if (erster_start_erlaubt(spalte))
            return true;
        forms::MsgBox(QStringLiteral("Es ist kein Mitarbeiter angemeldet. Bitte melden Sie sich "
                                     "zuerst über Ihren Mitarbeiter-Reiter an."),
                      forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Keine Berechtigung"));
        return false;
    }
    // The employee window opens for every operator: without the managing right it shows only his
    // own record and lets him change only his own log-on password.
    if (spalte.compare(QLatin1String("PW_Mitarbeiterverwaltung"), Qt::CaseInsensitive) == 0
        && recht_lesen(bediener, spalte) == Recht::Gesperrt)
        return true;
    return pw_pruefen_fuer(
        bediener, spalte,
        QStringLiteral("Sie müssen Ihr Passwort eingeben um dieses Modul zu nutzen!\r\r(Kennörter "
                       "für Nutzung der Programm Module einzelner Mitarbeiter des Mandanten "
                       "können in der Mitarbeiterverwaltung festgelegt werden.)"));
}

// MA_angemeldet is not consulted, since this check comes before a log-on is confirmed. For a
// column outside the owner's rights, such as PW_Mitarbeiter_login, an employee without a stored
// password passes without a prompt.
bool mitarbeiter_login_pw_pruefen(const QString &spalte)
{
    const int mitarbeiter = tab_mitarbeiter();
    const people::TabLeiste *tabs = people::bedienerumgebung().tabs;
    if (mitarbeiter <= 0 || !tabs)
        return false;
    // The selected index is within range here, because tab_mitarbeiter returns a positive key only
    // after checking it.
    return pw_pruefen_fuer(mitarbeiter, spalte,
                           QStringLiteral("Sie müssen Ihr Mitarbeiter ")
                               + tabs->beschriftung(tabs->ausgewaehlt())
                               + QStringLiteral(" Passwort eingeben um sich anzumelden!"));
}

} // namespace pws_pruefen
