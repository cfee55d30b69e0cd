#include "main/people/inhaber_abfrage.h"

#include "main/people/eingriffsprotokoll.h"
#include "main/people/inhaber.h"
#include "main/people/personen_db.h"
#include "main/people/pws_pruefen.h"
#include "platform/forms/dialogs.h"

#include <QString>
#include <vector>

namespace people {

namespace {

const QString titel = QStringLiteral("Inhaber festlegen");
const QString anmeldung = QStringLiteral("PW_Mitarbeiter_login");

struct Kandidat
{
    int id = 0;
    QString name;
    bool kennwort = false; // has a log-on password
};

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
    return mit.empty() ? alle : mit;
}

QString frage(const std::vector<Kandidat> &liste)
{
    QString text = QStringLiteral(
        "Diese Datenbank hat noch keinen Inhaber. Nur der Inhaber darf Mitarbeiter, Rechte und "
        "Kennwörter verwalten, solange dafür kein Passwort festgelegt ist.\r\r");
    text += liste.front().kennwort
        ? QStringLiteral("Geben Sie die Nummer des Inhabers ein; er bestätigt es danach mit "
                         "seinem Anmeldekennwort. Nur Mitarbeiter mit Anmeldekennwort können "
                         "Inhaber werden.\r")
        : QStringLiteral("Kein Mitarbeiter hat ein Anmeldekennwort. Geben Sie die Nummer des "
                         "Inhabers ein; er legt danach sein Anmeldekennwort fest, denn bis dahin "
                         "bleiben die Rechte des Inhabers für alle gesperrt.\r");
    for (const Kandidat &k : liste)
        text += QStringLiteral("\r") + QString::number(k.id) + QStringLiteral(" = ") + k.name;
    return text;
}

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

// The chosen employee proves to be the owner by his log-on password; when nobody has one, a
// confirmation is all there is, and the owner's rights stay closed until he sets his.
bool bestaetigt(const Kandidat &k)
{
    if (k.kennwort)
        return pws_pruefen::pw_pruefen_fuer(k.id, anmeldung,
                                            QStringLiteral("Geben Sie das Anmeldekennwort von ")
                                                + k.name + QStringLiteral(" ein, um ") + k.name
                                                + QStringLiteral(" als Inhaber festzulegen."));
    return forms::MsgBox(k.name
                             + QStringLiteral(" hat kein Anmeldekennwort, es gibt nichts zu "
                                              "prüfen. Soll ")
                             + k.name + QStringLiteral(" der Inhaber werden?\r\r")
                             + pws_pruefen::inhaber_ohne_anmeldekennwort_text(),
                         forms::vbYesNo | forms::vbQuestion, titel)
        == forms::vbYes;
}

} // namespace

Inhaberabfrage inhaber_erfragen()
{
    const std::optional<int> bisher = inhaber();
    if (!bisher)
        return Inhaberabfrage::offen;
    if (*bisher != 0)
        return Inhaberabfrage::nicht_noetig;
    const std::optional<std::vector<Kandidat>> alle = mitarbeiter_lesen();
    if (!alle)
        return Inhaberabfrage::offen;
    if (alle->empty())
        return Inhaberabfrage::nicht_noetig;
    const std::vector<Kandidat> liste = waehlbar(*alle);

    const QString eingabe = forms::InputBox(frage(liste), titel);
    if (eingabe.trimmed().isEmpty())
        return Inhaberabfrage::offen;
    const Kandidat *k = gewaehlt(liste, eingabe);
    if (!k) {
        forms::MsgBox(QStringLiteral("\"") + eingabe.trimmed()
                          + QStringLiteral("\" ist keine der genannten Nummern. Der Inhaber wird "
                                           "beim nächsten Start erneut erfragt."),
                      forms::vbOKOnly | forms::vbExclamation, titel);
        return Inhaberabfrage::offen;
    }
    if (!bestaetigt(*k))
        return Inhaberabfrage::offen;
    // The line names him as the one who proved it: nobody is logged on yet.
    const QString was = QStringLiteral("Inhaber der Datenbank festgelegt: Mitarbeiter ") + k->name
        + QStringLiteral(" (ID ") + QString::number(k->id)
        + (k->kennwort ? QStringLiteral("), bestätigt mit seinem Anmeldekennwort")
                       : QStringLiteral("), ohne Anmeldekennwort bestätigt (kein Mitarbeiter "
                                        "hatte eines)"));
    if (!inhaber_festlegen(k->id, was, k->id))
        return Inhaberabfrage::offen;
    return Inhaberabfrage::festgelegt;
}

} // namespace people
