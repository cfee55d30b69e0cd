/*
 * Keeps the pending password changes of one employee between opening the tab and saving, and
 * deletes employees together with their passwords. The order is oeffnen, then setzen or entfernen,
 * then speichern: oeffnen checks the rights and records employee and operator, and speichern
 * refuses when either differs. Stored values come through gespeicherte_kennwoerter, changes wait
 * in memory under lower-case column names, and the save hashes them and rewrites rows of PWs.
 * Saving and deleting each use one transaction; a database error is rolled back there, thrown on
 * and reported by the outer handler.
 */
#include "main/people/kennwoerter.h"

#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/people/eingriffsprotokoll.h"
#include "main/people/inhaber.h"
#include "main/people/kennwort_ablage.h"
#include "main/people/kennwort_hash.h"
#include "main/people/personen_db.h"
#include "main/people/pws_pruefen.h"
#include "main/people/pws_tabelle.h"
#include "platform/forms/dialogs.h"

#include <QStringList>
#include <functional>

namespace people {

namespace {

// Key of a column in the hashes. Lookups and inserts both go through it, since the table spells
// the names in mixed case: PW_Mitarbeiter_login is kept as pw_mitarbeiter_login.
QString schluessel(const QString &spalte)
{
    return spalte.toLower();
}

// The password columns in the spelling and order of kennwortspalten. The INSERT, the emptying
// UPDATE and the audit line are built from it, so a column added to that table is saved without a
// change here.
QStringList spaltennamen()
{
    QStringList namen;
    for (const Kennwortspalte &k : kennwortspalten())
        namen << QLatin1String(k.spalte);
    return namen;
}

// The stored values that count for the employee in the current company, by column (lower case):
// the database-wide ones from his database row, the others from the company's rows.
QHash<QString, QString> gespeicherte_werte(ado::Connection &verbindung, int mitarbeiter_id)
{
    QHash<QString, QString> werte;
    const auto alle = gespeicherte_kennwoerter(verbindung, mitarbeiter_id);
    // Each password column gets an entry, with an empty text when nothing counts for it. The
    // company ID the value came from is dropped here.
    for (auto it = alle.begin(); it != alle.end(); ++it)
        werte.insert(it.key(), it.value().wert);
    return werte;
}

// Replaces the employee's rows of one company ID by one row: the columns of `spalten` take their
// value of `werte`, every other column is empty.
void zeile_ersetzen(ado::Connection &verbindung, int mandant, int mitarbeiter_id,
                    const QString &name, const QHash<QString, QString> &werte,
                    const std::function<bool(const QString &)> &gehoert_hierher)
{
    // DELETE and INSERT are two statements, so the caller must have a transaction open: a failure
    // between them would otherwise lose the row. The DELETE also clears duplicate rows of the same
    // employee and company.
    verbindung.Execute(
        QStringLiteral("DELETE FROM PWs WHERE PW_Mandant_ID = ? AND PW_Mitarbeiter_ID = ?"),
        {mandant, mitarbeiter_id});
    const QStringList namen = spaltennamen();
    QVariantList parameter;
    QStringList marken;
    for (const QString &spalte : namen) {
        // The filter decides which row holds a value. In the database row PW_Konfiguration gets
        // its value and a company column is written empty; in a company's row it is the other way
        // round.
        parameter << (gehoert_hierher(spalte) ? werte.value(schluessel(spalte)) : QString());
        marken << QStringLiteral("?");
    }
    // These three follow the end of the column list in the INSERT: name, company ID, employee ID.
    // With n password columns there are n + 3 values and as many question marks.
    parameter << name << mandant << mitarbeiter_id;
    marken << QStringLiteral("?") << QStringLiteral("?") << QStringLiteral("?");
    verbindung.Execute(QStringLiteral("INSERT INTO PWs (") + namen.join(QLatin1Char(','))
                           + QStringLiteral(",PW_Mitarbeiter_NAME,PW_Mandant_ID,PW_Mitarbeiter_ID) "
                                            "VALUES (")
                           + marken.join(QLatin1Char(',')) + QLatin1Char(')'),
                       parameter);
}

const QString anmeldekennwort_spalte = QStringLiteral("PW_Mitarbeiter_login");

// The owner's row opens only for her, logged on at her tab, after she typed her current log-on
// password: whoever holds a managing right or sits at her tab must not change it. Told when not.
bool inhaberin_beweist_sich(int bediener, int inhaberin)
{
    const QString titel = QStringLiteral("Keine Berechtigung");
    // An operator with the managing right stops here too, before any password is asked for.
    if (bediener != inhaberin) {
        forms::MsgBox(inhaberkennwoerter_text(), forms::vbOKOnly | forms::vbExclamation, titel);
        return false;
    }
    const pws_pruefen::Recht anmeldung = pws_pruefen::recht_lesen(inhaberin, anmeldekennwort_spalte);
    if (anmeldung == pws_pruefen::Recht::Fehler)
        return false;
    // Without a stored log-on password there is nothing she could prove herself with, so the tab
    // stays closed.
    if (anmeldung != pws_pruefen::Recht::Kennwort) {
        forms::MsgBox(pws_pruefen::inhaber_ohne_anmeldekennwort_text(),
                      forms::vbOKOnly | forms::vbExclamation, titel);
        return false;
    }
    return pws_pruefen::pw_pruefen_fuer(
        inhaberin, anmeldekennwort_spalte,
        QStringLiteral("Geben Sie Ihr Anmeldekennwort ein, um Ihre Kennwörter und Rechte zu "
                       "ändern."));
}

} // namespace

QString inhaberkennwoerter_text()
{
    return QStringLiteral("Die Kennwörter und Rechte des Inhabers ändert nur der Inhaber selbst, "
                          "an seinem Reiter angemeldet und mit seinem Anmeldekennwort.");
}

// The modules end the sentence, joined with commas, so the list should hold at least one name.
QString kennwort_nicht_aenderbar_text(const QStringList &module)
{
    return QStringLiteral("Die Kennwörter wurden nicht gespeichert: Ohne das Recht zur "
                          "Kennwortverwaltung dürfen Sie nur Ihr eigenes Mitarbeiter Login "
                          "Passwort ändern, nicht das Kennwort für ")
        + module.join(QStringLiteral(", ")) + QStringLiteral(".");
}

// Goes through existence, owner, rights and stored passwords in that order. The employee and the
// operator are recorded at the very end, so each earlier return leaves the tab unopened.
Kennwortverwaltung::Oeffnen Kennwortverwaltung::oeffnen(int mitarbeiter_id)
{
    // The former state goes first. If this call then fails, speichern answers NichtFreigegeben,
    // and changes typed for the previous employee cannot reach another one.
    mitarbeiter_ = 0;
    freigegeben_von_ = 0;
    gespeichert_.clear();
    aenderungen_.clear();
    if (mitarbeiter_id <= 0)
        return Oeffnen::NichtGespeichert;
    auto rs = db_lesen(QStringLiteral("kennwoerter_laden"),
                       QStringLiteral("select count(ID) from Mitarbeiter WHERE ID = ?"),
                       {mitarbeiter_id});
    if (!rs)
        return Oeffnen::Fehler;
    if (letzter_wert(*rs).toLongLong() <= 0)
        return Oeffnen::NichtGespeichert;
    const QString recht = QStringLiteral("PW_Mitarbeiterverwaltung_PWs");
    const int bediener = pws_pruefen::aktueller_bediener();
    // Nothing means that the owner could not be determined. Opening stops then, because the row
    // might be the owner's.
    const std::optional<int> eigentuemer = inhaber();
    if (!eigentuemer)
        return Oeffnen::Fehler;
    if (*eigentuemer == mitarbeiter_id && !inhaberin_beweist_sich(bediener, mitarbeiter_id))
        return Oeffnen::Verweigert;
    // True just for the operator's own row: operator 7 whose right is closed opens employee 7 with
    // the log-on column alone. For employee 9 it is false and modul_pw_pruefen decides. The owner
    // passes through this step too, after her proof.
    const bool nur_anmeldung = bediener > 0 && bediener == mitarbeiter_id
        && pws_pruefen::recht_lesen(bediener, recht) == pws_pruefen::Recht::Gesperrt;
    if (!nur_anmeldung && !pws_pruefen::modul_pw_pruefen(recht))
        return Oeffnen::Verweigert;

    QString sql;
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung, true);
        const QHash<QString, QString> werte = gespeicherte_werte(verbindung, mitarbeiter_id);
        // Keeps whether a value is there, not the stored text itself.
        for (auto it = werte.begin(); it != werte.end(); ++it)
            gespeichert_.insert(it.key(), !it.value().isEmpty());
    } catch (const ado::Error &e) {
        db_fehler_melden(QStringLiteral("kennwoerter_laden"), e, sql);
        gespeichert_.clear();
        return Oeffnen::Fehler;
    }
    mitarbeiter_ = mitarbeiter_id;
    freigegeben_von_ = pws_pruefen::aktueller_bediener();
    nur_anmeldung_ = nur_anmeldung;
    return Oeffnen::Geladen;
}

// An opening made with nobody logged on does not count, hence the test for > 0. If operator 4
// opened the tab and 6 is logged on now, the answer is false until 6 opens it himself.
bool Kennwortverwaltung::freigabe_gilt() const
{
    return mitarbeiter_ != 0 && freigegeben_von_ > 0
        && pws_pruefen::aktueller_bediener() == freigegeben_von_;
}

// A name outside kennwortspalten is refused even with the full right: speichern writes the columns
// of that table, so a change noted under another name would be lost.
bool Kennwortverwaltung::aenderbar(const QString &spalte) const
{
    if (!ist_kennwortspalte(spalte))
        return false;
    return !nur_anmeldung_
        || spalte.compare(QLatin1String("PW_Mitarbeiter_login"), Qt::CaseInsensitive) == 0;
}

// The order of the tests decides which reason the user reads. A window in Ruhe gets Ruhe even when
// the tab was not opened for the employee.
Kennwortverwaltung::Sperre Kennwortverwaltung::sperre(const QString &spalte, int mitarbeiter_id,
                                                      Bearbeitung bearbeitung) const
{
    if (bearbeitung == Bearbeitung::Ruhe)
        return Sperre::Ruhe;
    // The test for 0 stands beside the comparison because a window without an employee may pass 0
    // as well, and two zeros would match.
    if (bearbeitung == Bearbeitung::Neu || mitarbeiter_ == 0 || mitarbeiter_ != mitarbeiter_id
        || !freigabe_gilt())
        return Sperre::NichtGeoeffnet;
    if (!aenderbar(spalte))
        return Sperre::NurAnmeldung;
    return Sperre::Keine;
}

QString kennwortfreigabe_verloren_text()
{
    return QStringLiteral("Die Kennwörter wurden nicht gespeichert: der angemeldete Mitarbeiter "
                          "hat gewechselt. Bitte öffnen Sie die Registerkarte Rechte/Kennwörter "
                          "erneut.");
}

QString kennwortsperre_titel()
{
    return QStringLiteral("Kennwort nicht geändert");
}

// Keine has no message and gives an empty string. Without a default branch, a compiler that checks
// enum switches can point out a new Sperre value that has no text yet.
QString kennwortsperre_text(Kennwortverwaltung::Sperre sperre)
{
    const QString anfang = QStringLiteral("Das Kennwort wurde nicht geändert: ");
    switch (sperre) {
    case Kennwortverwaltung::Sperre::Keine:
        break;
    case Kennwortverwaltung::Sperre::Ruhe:
        return anfang
            + QStringLiteral("Die Kennwortfelder sind gesperrt. Bitte zuerst \"ändern\" drücken, "
                             "dann das neue Kennwort eingeben und mit \"Speichern\" sichern.");
    case Kennwortverwaltung::Sperre::NichtGeoeffnet:
        return anfang
            + QStringLiteral("Die Kennwörter dieses Mitarbeiters sind nicht zum Ändern geöffnet. "
                             "Bitte die Eingabe mit \"Speichern\" oder \"Abbruch\" beenden, "
                             "dann die Registerkarte Rechte/Kennwörter öffnen, \"ändern\" "
                             "drücken und das neue Kennwort eingeben.");
    case Kennwortverwaltung::Sperre::NurAnmeldung:
        return anfang
            + QStringLiteral("Ohne das Recht zur Kennwortverwaltung dürfen Sie nur Ihr eigenes "
                             "Mitarbeiter Login Passwort ändern.");
    }
    return {};
}

bool Kennwortverwaltung::gespeichert(const QString &spalte) const
{
    return gespeichert_.value(schluessel(spalte), false);
}

// A pending change outweighs the stored state: a stored password with a pending empty text counts
// as not set, and a newly typed one counts as set before it is saved.
bool Kennwortverwaltung::gesetzt(const QString &spalte) const
{
    const auto it = aenderungen_.find(schluessel(spalte));
    if (it != aenderungen_.end())
        return !it.value().isEmpty();
    return gespeichert(spalte);
}

// Notes the change in memory; employee and operator are checked in speichern. A second entry for
// the column replaces the first. The plain text stays here until a successful save, verwerfen or
// the next oeffnen.
bool Kennwortverwaltung::setzen(const QString &spalte, const QString &kennwort)
{
    if (!aenderbar(spalte))
        return false;
    aenderungen_.insert(schluessel(spalte), kennwort);
    return true;
}

void Kennwortverwaltung::entfernen(const QString &spalte)
{
    setzen(spalte, QString());
}

// Prepares the hashes first, then reads, merges and rewrites the rows in one transaction. The
// pending changes survive a refusal or a failure, so the same save can be tried again.
Kennwortverwaltung::Speichern Kennwortverwaltung::speichern(int mitarbeiter_id, const QString &name)
{
    if (mitarbeiter_id <= 0 || mitarbeiter_id != mitarbeiter_ || !freigabe_gilt())
        return Speichern::NichtFreigegeben;

    // setzen has tested this already. Here a single column that may not be changed stops the whole
    // save, before anything is hashed or written. The keys are lower case, so the test must not
    // depend on case.
    for (auto it = aenderungen_.begin(); it != aenderungen_.end(); ++it)
        if (!aenderbar(it.key()))
            return Speichern::NichtFreigegeben;

    // Hash first: it takes a moment and must not hold the transaction open.
    QHash<QString, QString> neu;
    // Removals run through here as well, so kennwort_hash has to give an empty text for an empty
    // one.
    for (auto it = aenderungen_.begin(); it != aenderungen_.end(); ++it)
        neu.insert(it.key(), kennwort_hash(it.value()));

    // The audit line names the columns in the order and spelling of the table; the keys of
    // aenderungen_ are lower case and a QHash has no fixed order.
    const QStringList namen = spaltennamen();
    QStringList geaendert;
    for (const QString &spalte : namen)
        if (aenderungen_.contains(schluessel(spalte)))
            geaendert << spalte;
    // Names the step in progress for the report, as a statement or as a label. It stands before
    // the try so that the outer handler can see it.
    QString sql;
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung, true);
        // Kept values that older versions stored scrambled could be turned back into passwords:
        // they are saved as the hash of what they stand for (also before the transaction).
        const QHash<QString, QString> vorher = gespeicherte_werte(verbindung, mitarbeiter_id);
        // Takes columns that are not being changed and hold something that is no hash yet. If only
        // the log-on password changes and PW_Konfiguration is still scrambled, alt gets an entry
        // for PW_Konfiguration.
        QHash<QString, QString> alt;
        for (auto it = vorher.begin(); it != vorher.end(); ++it)
            if (!neu.contains(it.key()) && !it.value().isEmpty() && !ist_kennwort_hash(it.value()))
                alt.insert(it.key(), kennwort_hash(alter_pws_klartext(it.value())));

        verbindung.BeginTrans();
        try {
            // Read again inside the transaction, as another workstation may have saved since
            // vorher was read. Its newer value stays: a converted hash is used only where the
            // stored text is still the one it was made from.
            QHash<QString, QString> werte = gespeicherte_werte(verbindung, mitarbeiter_id);
            for (auto it = alt.begin(); it != alt.end(); ++it)
                if (werte.value(it.key()) == vorher.value(it.key()))
                    werte.insert(it.key(), it.value());
            for (auto it = neu.begin(); it != neu.end(); ++it)
                werte.insert(it.key(), it.value());

            // The change and its audit line are one: without the line nothing is saved.
            if (!geaendert.isEmpty()) {
                // A save without pending changes skips the audit line but still rewrites the rows,
                // which turns scrambled values into hashes.
                sql = eingriff::tabelle;
                eingriff::protokollieren(
                    verbindung,
                    QStringLiteral("Kennwörter von Mitarbeiter ") + name + QStringLiteral(" (ID ")
                        + QString::number(mitarbeiter_id) + QStringLiteral(") geändert: ")
                        + geaendert.join(QStringLiteral(", ")),
                    geaendert.size());
            }

            // The database-wide passwords in the employee's database row; any an older
            // version left in a company's row would count again, so they are emptied there.
            sql = QStringLiteral("PWs: Zeile der Datenbank");
            // werte holds what counts, wherever it was stored. A log-on password found only in
            // company 3 moves into the database row here, before the UPDATE below empties it in
            // company 3.
            zeile_ersetzen(verbindung, datenbank_mandant, mitarbeiter_id, name, werte,
                           [](const QString &spalte) { return ist_datenbankweit(spalte); });
            // Needed above all for a removed log-on password: with an empty database row,
            // was_zaehlt would fall back to the one left in company 3.
            QStringList leeren;
            for (const QString &spalte : namen)
                if (ist_datenbankweit(spalte))
                    leeren << spalte + QStringLiteral(" = ''");
            sql = QStringLiteral("UPDATE PWs SET ") + leeren.join(QLatin1Char(','))
                + QStringLiteral(" WHERE PW_Mitarbeiter_ID = ? AND PW_Mandant_ID <> ?");
            verbindung.Execute(sql, {mitarbeiter_id, datenbank_mandant});
            // The company's own rights; before a company is chosen there is none to hold them.
            if (Hauptfenster::AKT_MANDANT_ID != datenbank_mandant) {
                sql = QStringLiteral("PWs: Zeile der Firma");
                zeile_ersetzen(verbindung, Hauptfenster::AKT_MANDANT_ID, mitarbeiter_id, name,
                               werte,
                               [](const QString &spalte) { return !ist_datenbankweit(spalte); });
            }
            verbindung.CommitTrans();

            // Updated only after the commit, so a save that was rolled back leaves the marks and
            // the pending changes as they were.
            for (const QString &spalte : namen)
                gespeichert_.insert(schluessel(spalte), !werte.value(schluessel(spalte)).isEmpty());
            aenderungen_.clear();
            return Speichern::Gespeichert;
        } catch (const ado::Error &) {
            // The rollback has to happen in this inner handler: the connection is destroyed on the
            // way to the outer one.
            verbindung.RollbackTrans();
            throw;
        }
    } catch (const ado::Error &e) {
        db_fehler_melden(QStringLiteral("save_PWs"), e, sql);
        return Speichern::Fehler;
    }
}

// Tests the value that counts, so a log-on password still lying in a company's row leads to false
// too, before anything is written. The text is stored as given, so the caller must hash the
// password first.
bool anmeldekennwort_eintragen(ado::Connection &verbindung, int mitarbeiter_id, const QString &name,
                               const QString &hash)
{
    QHash<QString, QString> werte = gespeicherte_werte(verbindung, mitarbeiter_id);
    if (!werte.value(schluessel(anmeldekennwort_spalte)).isEmpty())
        return false;
    werte.insert(schluessel(anmeldekennwort_spalte), hash);
    zeile_ersetzen(verbindung, datenbank_mandant, mitarbeiter_id, name, werte,
                   [](const QString &s) { return ist_datenbankweit(s); });
    return true;
}

// The employee's own row is left out, so an unchanged name is no clash: if only employee 5 has the
// name, the answer is false for 5 and true for 8.
std::optional<bool> mitarbeitername_vergeben(const QString &name, int eigene_id)
{
    auto rs =
        db_lesen(QStringLiteral("mitarbeitername_vergeben"),
                 QStringLiteral("select count(ID) from Mitarbeiter WHERE Name = ? AND ID <> ?"),
                 {name, eigene_id});
    if (!rs)
        return std::nullopt;
    return letzter_wert(*rs).toLongLong() > 0;
}

QString inhaber_loeschen_text()
{
    return QStringLiteral("Der Inhaber der Datenbank kann nicht gelöscht werden: Nur er darf die "
                          "Mitarbeiter, ihre Rechte und Kennwörter verwalten, solange dafür kein "
                          "Passwort festgelegt ist.");
}

bool mitarbeiter_loeschen(int mitarbeiter_id)
{
    // When the owner cannot be determined nothing is deleted, as this could be the owner.
    const std::optional<int> eigentuemer = inhaber();
    if (!eigentuemer)
        return false;
    if (*eigentuemer == mitarbeiter_id) {
        forms::MsgBox(inhaber_loeschen_text(), forms::vbOKOnly | forms::vbExclamation,
                      QStringLiteral("Löschen nicht möglich"));
        return false;
    }
    QString sql;
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        verbindung.BeginTrans();
        try {
            // Name and number are read before the deletion because the audit line needs them and
            // the row is gone afterwards.
            sql = QStringLiteral("SELECT Name, Mitarbeiter_NR FROM Mitarbeiter WHERE ID = ?");
            ado::Recordset rs = verbindung.Execute(sql, {mitarbeiter_id});
            if (rs.Eof()) {
                // The transaction is already open and this return does not pass the handler below,
                // so it is ended here.
                verbindung.RollbackTrans();
                return false; // deleted meanwhile at another workstation
            }
            rs.MoveFirst();
            // The line is part of the deletion: without it nothing is deleted.
            sql = eingriff::tabelle;
            eingriff::protokollieren(
                verbindung,
                QStringLiteral("Mitarbeiter gelöscht: ") + rs.Fields(0).Value().toString()
                    + QStringLiteral(" (ID ") + QString::number(mitarbeiter_id)
                    + QStringLiteral(", Nr. ") + rs.Fields(1).Value().toString()
                    + QStringLiteral("), mit seinen Kennwörtern aller Firmen"),
                1);
            // The condition names no company, so the database row goes together with the rows of
            // the companies.
            sql = QStringLiteral("DELETE FROM PWs WHERE PW_Mitarbeiter_ID = ?");
            verbindung.Execute(sql, {mitarbeiter_id});
            sql = QStringLiteral("DELETE FROM Mitarbeiter WHERE ID = ?");
            verbindung.Execute(sql, {mitarbeiter_id});
            verbindung.CommitTrans();
            return true;
        } catch (const ado::Error &) {
            verbindung.RollbackTrans();
            throw;
        }
    } catch (const ado::Error &e) {
        db_fehler_melden(QStringLiteral("mitarbeiter_loeschen"), e, sql);
        return false;
    }
}

} // namespace people
