/*
 * Asks at the workstation who owns the database when no owner with a log-on password is stored. It
 * reads the owner and the employees, narrows the choice, takes an ID from an input box, and then
 * either checks that person's password or has a new one set. Only after that are owner, password
 * hash and audit line written, in one call. Failed reads, cancelled boxes and wrong input all end
 * as "offen" with nothing stored.
 */
#include "main/people/inhaber_abfrage.h"

#include "main/core/programmwerte.h"
#include "main/people/eingriffsprotokoll.h"
#include "main/people/inhaber.h"
#include "main/people/kennwort_hash.h"
#include "main/people/personen_db.h"
#include "main/people/pws_pruefen.h"
#include "platform/forms/dialogs.h"

#include <QString>
#include <vector>

namespace people {

namespace {

// The parameter of the same name in neues_anmeldekennwort_erfragen hides this one there.
const QString titel = QStringLiteral("Inhaber festlegen");
const QString anmeldung = QStringLiteral("PW_Mitarbeiter_login");

struct Kandidat
{
    int id = 0;
    QString name;
    bool kennwort = false; // has a log-on password
};

// Gives nothing when any read fails, an empty list when there are no employees; the caller treats
// the two differently.
std::optional<std::vector<Kandidat>> mitarbeiter_lesen()
{
    auto rs = db_lesen(QStringLiteral("inhaber_erfragen"),
                       QStringLiteral("SELECT ID, Name FROM Mitarbeiter ORDER BY ID"));
    if (!rs)
        return std::nullopt;
    std::vector<Kandidat> liste;
    if (rs->RecordCount() > 0)
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
            liste.push_back({rs->Fields(0).Value().toInt(), rs->Fields(1).Value().toString()});
    // One unreadable right discards the whole list. Taken as "no password", it would let a new
    // password be set for somebody who already has one.
    for (Kandidat &k : liste) {
        const pws_pruefen::Recht recht = pws_pruefen::recht_lesen(k.id, anmeldung);
        if (recht == pws_pruefen::Recht::Fehler)
            return std::nullopt;
        k.kennwort = recht == pws_pruefen::Recht::Kennwort;
    }
    return liste;
}

// While any employee has a log-on password only such an employee can prove to be the owner.
std::vector<Kandidat> waehlbar(const std::vector<Kandidat> &alle)
{
    std::vector<Kandidat> mit;
    for (const Kandidat &k : alle)
        if (k.kennwort)
            mit.push_back(k);
    // With employees 1, 2 and 3 of whom only 2 has a password, the choice is 2 alone; if none has
    // one, all three stay. The result therefore never mixes both kinds.
    return mit.empty() ? alle : mit;
}

// `bisher` is null when no owner is stored. The list must not be empty, because its first entry
// decides the wording; that entry can speak for all since waehlbar keeps them alike.
QString frage(const std::vector<Kandidat> &liste, const Kandidat *bisher)
{
    QString text = bisher ? QStringLiteral("Der Inhaber dieser Datenbank, ") + bisher->name
            + QStringLiteral(", hat noch kein Anmeldekennwort.")
                          : QStringLiteral("Diese Datenbank hat noch keinen Inhaber.");
    text += QStringLiteral(" Der Inhaber verwaltet Mitarbeiter, Rechte, Kennwörter und Firmen; "
                           "bis er mit seinem Anmeldekennwort festgelegt ist, meldet sich "
                           "niemand an.\r\r");
    text += liste.front().kennwort
        ? QStringLiteral("Geben Sie die Nummer des Inhabers ein; er bestätigt es danach mit "
                         "seinem Anmeldekennwort. Nur Mitarbeiter mit Anmeldekennwort können "
                         "Inhaber werden.\r")
        : QStringLiteral("Kein Mitarbeiter hat ein Anmeldekennwort. Geben Sie die Nummer des "
                         "Inhabers ein; er legt danach an diesem Arbeitsplatz sein "
                         "Anmeldekennwort fest.\r");
    for (const Kandidat &k : liste)
        text += QStringLiteral("\r") + QString::number(k.id) + QStringLiteral(" = ") + k.name;
    return text;
}

// Accepts only a whole number that is in the offered list: " 2 " finds employee 2, "2x" finds
// nobody. The pointer leads into `liste`, which must outlive it.
const Kandidat *gewaehlt(const std::vector<Kandidat> &liste, const QString &eingabe)
{
    bool zahl = false;
    const int id = eingabe.trimmed().toInt(&zahl);
    if (!zahl)
        return nullptr;
    for (const Kandidat &k : liste)
        if (k.id == id)
            return &k;
    return nullptr;
}

} // namespace

// Returns "nicht_noetig" in two cases: there are no employees to choose from, or the stored owner
// has a log-on password.
Inhaberabfrage inhaber_erfragen()
{
    const std::optional<int> bisher = inhaber();
    // A failed read must not pass for "no owner", or the question would be put although one may be
    // stored.
    if (!bisher)
        return Inhaberabfrage::offen;
    const std::optional<std::vector<Kandidat>> alle = mitarbeiter_lesen();
    if (!alle)
        return Inhaberabfrage::offen;
    if (alle->empty())
        return Inhaberabfrage::nicht_noetig;
    const Kandidat *alt = nullptr;
    // Stays null when no owner is stored, and otherwise points into `alle`. It selects the opening
    // sentence of the question and the addition to the audit line.
    for (const Kandidat &k : *alle)
        if (k.id == *bisher)
            alt = &k;
    if (alt && alt->kennwort)
        return Inhaberabfrage::nicht_noetig;
    const std::vector<Kandidat> liste = waehlbar(*alle);

    // Cancelling and confirming an empty box look the same here and both leave the question open
    // without a message.
    const QString eingabe = forms::InputBox(frage(liste, alt), titel);
    if (eingabe.trimmed().isEmpty())
        return Inhaberabfrage::offen;
    const Kandidat *k = gewaehlt(liste, eingabe);
    if (!k) {
        forms::MsgBox(QStringLiteral("\"") + eingabe.trimmed()
                          + QStringLiteral("\" ist keine der genannten Nummern."),
                      forms::vbOKOnly | forms::vbExclamation, titel);
        return Inhaberabfrage::offen;
    }
    // One with a log-on password proves it; nobody else may learn or replace it here. Without
    // one she sets hers now: an owner never exists without it.
    QString hash;
    // On this path the hash stays empty, which tells inhaber_benennen to keep the stored password.
    if (k->kennwort) {
        if (!pws_pruefen::pw_pruefen_fuer(k->id, anmeldung,
                                          QStringLiteral("Geben Sie das Anmeldekennwort von ")
                                              + k->name + QStringLiteral(" ein, um ") + k->name
                                              + QStringLiteral(" als Inhaber festzulegen.")))
            return Inhaberabfrage::offen;
    } else {
        // Nothing is stored yet at this point; the hash is written together with the owner flag,
        // so breaking off leaves the employee without a password as before.
        const std::optional<QString> kennwort = neues_anmeldekennwort_erfragen(k->name, titel);
        if (!kennwort)
            return Inhaberabfrage::offen;
        hash = kennwort_hash(*kennwort);
    }
    // The line names her as the one who proved it: nobody is logged on yet.
    QString was = QStringLiteral("Inhaber der Datenbank festgelegt: Mitarbeiter ") + k->name
        + QStringLiteral(" (ID ") + QString::number(k->id)
        + (k->kennwort ? QStringLiteral("), bestätigt mit seinem Anmeldekennwort")
                       : QStringLiteral("), Anmeldekennwort am Arbeitsplatz ")
                   + Hauptfenster::lbl_computer_name + QStringLiteral(" festgelegt"));
    // Compares IDs, not pointers: `alt` points into `alle` and `k` into the copy `liste`, so the
    // addresses differ even for the same employee.
    if (alt && alt->id != k->id)
        was += QStringLiteral("; bisher Inhaber ohne Anmeldekennwort: ") + alt->name
            + QStringLiteral(" (ID ") + QString::number(alt->id) + QLatin1Char(')');
    // Fails if the stored owner is no longer the one read at the start, which can happen while the
    // boxes are open. The question then stays open and can be put again.
    if (!inhaber_benennen(*bisher, k->id, was, hash))
        return Inhaberabfrage::offen;
    return Inhaberabfrage::festgelegt;
}

// The text names the buttons "Wiederholen" and "Abbrechen", so the box that shows it has to offer
// both.
QString inhaberabfrage_offen_text()
{
    return QStringLiteral("Ohne Inhaber mit Anmeldekennwort meldet sich niemand an und kein "
                          "Fenster öffnet sich. \"Wiederholen\" fragt erneut, \"Abbrechen\" "
                          "beendet das Programm.");
}

// Repeats until two entries match. An empty entry in either box ends it with no value; a mismatch
// starts again with the first box, as the mistake may be in either. The password is returned as
// typed, and hashing is left to the caller.
std::optional<QString> neues_anmeldekennwort_erfragen(const QString &name, const QString &titel)
{
    for (;;) {
        const QString kennwort =
            forms::PasswordBox(name
                                   + QStringLiteral(" wird der Inhaber dieser Datenbank. Bitte "
                                                    "legen Sie jetzt das Anmeldekennwort von ")
                                   + name + QStringLiteral(" fest; damit meldet sich ") + name
                                   + QStringLiteral(" an seinem Reiter an."),
                               titel);
        if (kennwort.isEmpty())
            return std::nullopt;
        const QString wiederholt = forms::PasswordBox(
            QStringLiteral("Bitte das Anmeldekennwort zur Bestätigung wiederholen."), titel);
        if (wiederholt.isEmpty())
            return std::nullopt;
        if (wiederholt == kennwort)
            return kennwort;
        forms::MsgBox(QStringLiteral("Die beiden Eingaben stimmen nicht überein. Bitte das "
                                     "Anmeldekennwort noch einmal eingeben."),
                      forms::vbOKOnly | forms::vbExclamation, titel);
    }
}

} // namespace people
