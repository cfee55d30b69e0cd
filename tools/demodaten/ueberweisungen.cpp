/*
 * Looks up the customer of each fixed row by name, fills the numbered fields of a transfer and
 * hands them to ueberweisung::speichern. The company is not passed as an argument: it is set in
 * Hauptfenster::AKT_MANDANT_ID before the loop and reset to 0 after it, so the saves must stay
 * between the two. Companies and customers must exist beforehand.
 */
#include "main/bank/ueberweisung_daten.h"
#include "main/core/programmwerte.h"
#include "tools/demodaten/demodaten.h"

namespace demodaten {

// Credit transfers to regular customers of the first shop, saved as the transfer window saves
// them: three open ones for the DTAUS file and one that went into an earlier file.
void ueberweisungen_anlegen(Kontext &kontext)
{
    const struct
    {
        // Texts as typed: the amount has a decimal comma, and an empty termin stands for a
        // transfer without a date.
        const char *kunde, *kto, *blz, *bank, *betrag, *zweck1, *zweck2, *termin, *status;
    } liste[] = {
        {"Bäckerei Krümel", "1234567896", "86055592", "Sparkasse Leipzig", "48,90",
         "Gutschrift Retoure", "Rechnung 1027", "", "OFFEN"},
        {"Gärtnerei Sonnenblume", "307445603", "86095604", "Volksbank Leipzig", "125,00",
         "Jahresbonus 2026", "Kunde Gärtnerei Sonnenblume", "30.12.2026", "OFFEN"},
        {"Öztürk", "5500731280", "86055592", "Sparkasse Leipzig", "30,00", "Erstattung Anzahlung",
         "Fahrradbestellung", "", "OFFEN"},
        {"Hübner", "884219", "86050200", "Sparkasse Muldental", "19,95", "Gutschrift",
         "Rechnung 988", "01.12.2026", "DTA_ERSTELLT"},
    };
    // entered under the first shop, which pays them from its account
    if (kontext.firmen.isEmpty())
        throw Demofehler(QStringLiteral("Überweisungen: keine Firma"));
    Hauptfenster::AKT_MANDANT_ID = int(kontext.firmen.first().id);
    for (const auto &u : liste) {
        const QString name = QString::fromUtf8(u.kunde);
        const QString id =
            abfrage(QStringLiteral("SELECT MIN(ID) FROM Kunden WHERE Name = ?"), {name});
        if (id.isEmpty())
            throw Demofehler(QStringLiteral("Überweisungen: kein Kunde ") + name);
        ueberweisung::Felder f;
        // Fields are addressed by number alone; 11 and 12 are not set here.
        f[10] = id;
        f[0] = abfrage(QStringLiteral("SELECT Ku_NR FROM Kunden WHERE ID = ?"), {id});
        f[1] = name;
        f[2] = name;
        f[3] = QString::fromUtf8(u.kto);
        f[4] = QString::fromUtf8(u.blz);
        f[5] = QString::fromUtf8(u.bank);
        f[6] = QString::fromUtf8(u.betrag);
        f[7] = QString::fromUtf8(u.zweck1);
        f[8] = QString::fromUtf8(u.zweck2);
        f[9] = QString::fromUtf8(u.status);
        f[13] = QString::fromUtf8(u.termin);
        const ueberweisung::Speichern s = ueberweisung::speichern(f, std::nullopt);
        // An empty message means the transfer was saved. Otherwise the company is reset before the
        // throw, since the line after the loop is then not reached.
        if (!s.meldung.isEmpty()) {
            Hauptfenster::AKT_MANDANT_ID = 0;
            throw Demofehler(QStringLiteral("Überweisungen: ") + s.meldung);
        }
    }
    Hauptfenster::AKT_MANDANT_ID = 0;
    // The counts are fixed text, to be changed along with the rows above.
    kontext.zusammenfassung << QStringLiteral(
        "Überweisungen: 3 offene an Stammkunden (für die DTA Datei), 1 bereits exportierte");
}

} // namespace demodaten
