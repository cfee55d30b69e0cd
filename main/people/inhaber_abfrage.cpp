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
    return liste;
}

QString frage(const std::vector<Kandidat> &liste)
{
    QString text = QStringLiteral(
        "Diese Datenbank hat noch keinen Inhaber. Nur der Inhaber darf Mitarbeiter, Rechte und "
        "Kennwörter verwalten, solange dafür kein Passwort festgelegt ist.\r\rGeben Sie die "
        "Nummer des Inhabers ein; danach wird sein Anmeldekennwort geprüft. Hat er keines, gibt "
        "es nichts zu prüfen und Sie bestätigen ihn nur.\r");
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

// The chosen employee proves to be the owner: his log-on password, or a confirmation when he
// has none.
bool bestaetigt(const Kandidat &k)
{
    switch (pws_pruefen::recht_lesen(k.id, anmeldung)) {
    case pws_pruefen::Recht::Kennwort:
        return pws_pruefen::pw_pruefen_fuer(k.id, anmeldung,
                                            QStringLiteral("Geben Sie das Anmeldekennwort von ")
                                                + k.name + QStringLiteral(" ein, um ") + k.name
                                                + QStringLiteral(" als Inhaber festzulegen."));
    case pws_pruefen::Recht::Offen:
        return forms::MsgBox(k.name
                                 + QStringLiteral(" hat kein Anmeldekennwort, es gibt nichts zu "
                                                  "prüfen. Soll ")
                                 + k.name + QStringLiteral(" der Inhaber werden?"),
                             forms::vbYesNo | forms::vbQuestion, titel)
            == forms::vbYes;
    case pws_pruefen::Recht::Gesperrt:
    case pws_pruefen::Recht::Fehler:
        break;
    }
    return false;
}

} // namespace

Inhaberabfrage inhaber_erfragen()
{
    const std::optional<int> bisher = inhaber();
    if (!bisher)
        return Inhaberabfrage::offen;
    if (*bisher != 0)
        return Inhaberabfrage::nicht_noetig;
    const std::optional<std::vector<Kandidat>> liste = mitarbeiter_lesen();
    if (!liste)
        return Inhaberabfrage::offen;
    if (liste->empty())
        return Inhaberabfrage::nicht_noetig;

    const QString eingabe = forms::InputBox(frage(*liste), titel);
    if (eingabe.trimmed().isEmpty())
        return Inhaberabfrage::offen;
    const Kandidat *k = gewaehlt(*liste, eingabe);
    if (!k) {
        forms::MsgBox(QStringLiteral("\"") + eingabe.trimmed()
                          + QStringLiteral("\" ist keine der genannten Nummern. Der Inhaber wird "
                                           "beim nächsten Start erneut erfragt."),
                      forms::vbOKOnly | forms::vbExclamation, titel);
        return Inhaberabfrage::offen;
    }
    if (!bestaetigt(*k))
        return Inhaberabfrage::offen;
    // The line comes first: without it the owner stays unset.
    if (!eingriff::protokollieren(QStringLiteral("Inhaber der Datenbank festgelegt: Mitarbeiter ")
                                      + k->name + QStringLiteral(" (ID ") + QString::number(k->id)
                                      + QStringLiteral(")"),
                                  1)
        || !inhaber_festlegen(k->id))
        return Inhaberabfrage::offen;
    return Inhaberabfrage::festgelegt;
}

} // namespace people
