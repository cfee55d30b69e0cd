/*
 * Reads and changes which employee carries the owner flag. The public functions check who may
 * become owner and collect the proofs; all of them write through one helper, which re-reads the
 * stored owner inside its transaction and refuses when it is no longer the one the caller saw.
 * Audit line, optional password and flag are committed together. A handover needs the current
 * owner logged on and the passwords of both persons.
 */
#include "main/people/inhaber.h"

#include "main/core/verbindung.h"
#include "main/people/eingriffsprotokoll.h"
#include "main/people/kennwoerter.h"
#include "main/people/personen_db.h"
#include "main/people/pws_pruefen.h"
#include "platform/forms/dialogs.h"

namespace people {

namespace {

// The log-on password is the one proof of identity used here; recht_lesen and pw_pruefen_fuer both
// get this column name.
const QString login_spalte = QStringLiteral("PW_Mitarbeiter_login");
const QString uebergabe_titel = QStringLiteral("Inhaber übergeben");

void melden(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbExclamation, uebergabe_titel);
}

// The audit line, then the change of the owner flag: both or neither. `alt` 0: none before.
// `kennwort_hash`, when given, becomes the new owner's log-on password in the same transaction.
bool inhaber_setzen(int alt, int neu, const QString &was, int bewiesen_von,
                    const QString &kennwort_hash = {})
{
    // Holds the statement or step in progress, declared outside the try so that the handler at the
    // end can report where it failed.
    QString sql;
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        verbindung.BeginTrans();
        try {
            // Read again within the transaction, because the caller learned `alt` earlier and
            // password prompts may have been open since. No row counts as 0, matching an `alt` of
            // 0.
            sql = QStringLiteral("SELECT ID FROM Mitarbeiter WHERE Inhaber = 1");
            ado::Recordset rs = verbindung.Execute(sql);
            int jetzt = 0;
            if (!rs.Eof()) {
                rs.MoveFirst();
                jetzt = rs.Fields(0).Value().toInt();
            }
            // Serves twice: an empty result means the employee doesn't exist, and the name is
            // needed for entering the password below.
            sql = QStringLiteral("SELECT Name FROM Mitarbeiter WHERE ID = ?");
            ado::Recordset da = verbindung.Execute(sql, {neu});
            // Another workstation may have named or handed over meanwhile.
            if (jetzt != alt || da.Eof()) {
                verbindung.RollbackTrans();
                return false;
            }
            da.MoveFirst();
            sql = QStringLiteral("PWs: Anmeldekennwort");
            // An empty hash leaves the stored password alone. If the entry is refused, the
            // rollback leaves the owner unchanged too.
            if (!kennwort_hash.isEmpty()
                && !anmeldekennwort_eintragen(verbindung, neu, da.Fields(0).Value().toString(),
                                              kennwort_hash)) {
                verbindung.RollbackTrans();
                return false;
            }
            sql = eingriff::tabelle;
            // Written on the same connection before the flag moves: if it throws, the owner stays,
            // and a later failure rolls the line back as well.
            eingriff::protokollieren(verbindung, was, 1, bewiesen_von);
            // Clearing comes first so that only the new owner carries the flag afterwards. Without
            // a previous owner it matches no row.
            sql = QStringLiteral("UPDATE Mitarbeiter SET Inhaber = NULL WHERE Inhaber = 1");
            verbindung.Execute(sql);
            sql = QStringLiteral("UPDATE Mitarbeiter SET Inhaber = 1 WHERE ID = ?");
            verbindung.Execute(sql, {neu});
            verbindung.CommitTrans();
            return true;
        } catch (const ado::Error &) {
            // Undoes the work and passes the error on to the outer handler, which reports it. A
            // failure while connecting or starting the transaction goes there directly, with
            // nothing to roll back.
            verbindung.RollbackTrans();
            throw;
        }
    } catch (const ado::Error &e) {
        db_fehler_melden(QStringLiteral("inhaber_festlegen"), e, sql);
        return false;
    }
}

} // namespace

// Callers must keep the two empty cases apart: 0 means that no owner is stored, no value means
// that nobody knows. Should several rows carry the flag, the lowest ID wins.
std::optional<int> inhaber()
{
    auto rs = db_lesen(QStringLiteral("inhaber"),
                       QStringLiteral("SELECT ID FROM Mitarbeiter WHERE Inhaber = 1 ORDER BY ID"));
    if (!rs)
        return std::nullopt;
    if (rs->Eof())
        return 0;
    rs->MoveFirst();
    return rs->Fields(0).Value().toInt();
}

// A failed read refuses as well, since an unknown owner must not be taken for none. The 0 passed
// on makes the transaction check once more that there is still no owner.
bool inhaber_festlegen(int mitarbeiter_id, const QString &was, int bewiesen_von)
{
    const std::optional<int> bisher = inhaber();
    if (!bisher || *bisher != 0 || mitarbeiter_id <= 0)
        return false;
    return inhaber_setzen(0, mitarbeiter_id, was, bewiesen_von);
}

bool inhaber_benennen(int bisher, int mitarbeiter_id, const QString &was,
                      const QString &kennwort_hash)
{
    if (mitarbeiter_id <= 0)
        return false;
    // The employee is passed twice: as the new owner and as the one whose proof the audit line
    // names.
    return inhaber_setzen(bisher, mitarbeiter_id, was, mitarbeiter_id, kennwort_hash);
}

Uebergabe inhaber_uebergeben(int neuer_inhaber, const QString &name)
{
    const std::optional<int> bisher = inhaber();
    if (!bisher)
        return Uebergabe::fehler;
    const int bediener = pws_pruefen::aktueller_bediener();
    // The test for 0 or less matters when no owner is stored: with nobody logged on, 0 would equal
    // 0 and pass.
    if (bediener <= 0 || bediener != *bisher) {
        melden(QStringLiteral("Nur der Inhaber kann die Rolle des Inhabers übergeben; er muss "
                              "dazu an seinem Reiter angemeldet sein."));
        return Uebergabe::nicht_inhaber;
    }
    if (neuer_inhaber <= 0 || neuer_inhaber == *bisher)
        return Uebergabe::fehler;
    // Both prove themselves: a role handed over without a password would be anybody's.
    using Pruefung = std::pair<int, QString>;
    // Checked for both before the first prompt, so nobody types a password for a handover that
    // can't succeed. The present owner comes first.
    for (const auto &[wer, text] :
         {Pruefung {*bisher,
                    QStringLiteral("Sie haben kein Anmeldekennwort. Legen Sie zuerst "
                                   "Ihr eigenes fest, dann übergeben Sie die Rolle.")},
          Pruefung {neuer_inhaber,
                    name
                        + QStringLiteral(" hat kein Anmeldekennwort. Der neue Inhaber braucht "
                                         "eines; legen Sie es zuerst fest.")}}) {
        const pws_pruefen::Recht recht = pws_pruefen::recht_lesen(wer, login_spalte);
        if (recht == pws_pruefen::Recht::Fehler)
            return Uebergabe::fehler;
        if (recht != pws_pruefen::Recht::Kennwort) {
            melden(text);
            return Uebergabe::ohne_kennwort;
        }
    }
    // The new owner is asked only after the present one has passed; a failure of either ends the
    // handover before anything is written.
    if (!pws_pruefen::pw_pruefen_fuer(*bisher, login_spalte,
                                      QStringLiteral("Geben Sie Ihr Anmeldekennwort ein, um die "
                                                     "Rolle des Inhabers an ")
                                          + name + QStringLiteral(" zu übergeben."))
        || !pws_pruefen::pw_pruefen_fuer(neuer_inhaber, login_spalte,
                                         name
                                             + QStringLiteral(" gibt jetzt sein Anmeldekennwort "
                                                              "ein, um Inhaber zu werden.")))
        return Uebergabe::abgebrochen;
    const QString was = QStringLiteral("Inhaber der Datenbank übergeben an Mitarbeiter ") + name
        + QStringLiteral(" (ID ") + QString::number(neuer_inhaber)
        + QStringLiteral("), bestätigt mit den Anmeldekennwörtern beider");
    // Passing the owner read at the start makes the write fail if another workstation changed the
    // role during the prompts.
    return inhaber_setzen(*bisher, neuer_inhaber, was, bediener) ? Uebergabe::uebergeben
                                                                 : Uebergabe::fehler;
}

} // namespace people
