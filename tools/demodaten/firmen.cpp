/*
 * Creates the demo's own companies from a fixed table and passes them on to the later parts
 * through kontext.firmen. Each row of column names and texts is checked against the schema,
 * translated into the field indexes of the company administration, given the next free number and
 * saved through the program's own routine. Afterwards the tables that belong to that company are
 * created while it is set as the current one in Hauptfenster::AKT_MANDANT_ID. The part needs the
 * finished schema and config.ini, and it must run before any part that looks up a company.
 */
#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "main/people/mandant_datensatz.h"
#include "main/schema/pruef_module.h"
#include "main/schema/pruef_module_2.h"
#include "tools/demodaten/demodaten.h"

#include <utility>

namespace demodaten {

namespace {

using Werte = QVector<std::pair<QString, QString>>; // column of Mandanten -> text

// The own companies, saved as the company window saves them. Bank data are made up; the German
// account fits its bank code by that bank's check method and the IBANs carry valid check
// digits, so that the program's checks (the DTAUS file) accept them.
const QVector<Werte> &firmendaten()
{
    // The order carries meaning: the sales go to the first company, and the settings part picks
    // number ranges and owners by the same index. A third entry here needs a third number range
    // there, or that part throws. Column names must exist both in the schema and among the company
    // fields.
    static const QVector<Werte> firmen = {
        {
            {"Anrede", "Firma"},
            {"Name", "Fahrradladen Kühn"},
            {"Name2", "Inh. Matthias Kühn e.K."},
            {"Strasse", "Karl-Liebknecht-Straße 112"},
            {"PLZ", "04275"},
            {"Ort", "Leipzig"},
            {"Bundesland", "Sachsen"},
            {"Land", "Deutschland"},
            {"Tel1", "0341 2418730"},
            {"Tel2", "0341 2418731"},
            {"mobil", "0172 5831904"},
            {"Fax", "0341 2418739"},
            {"E_Mail", "info@fahrrad-kuehn.de"},
            {"Anrede_Liefer_Adr", "Firma"},
            {"Name_Liefer_Adr", "Fahrradladen Kühn – Lager"},
            {"Strasse_Liefer_Adr", "Brandvorwerkstraße 8"},
            {"PLZ_Liefer_Adr", "04275"},
            {"Ort_Liefer_Adr", "Leipzig"},
            {"Tel1_Liefer_Adr", "0341 2418735"},
            {"Bundesland_Liefer_Adr", "Sachsen"},
            {"Land_Liefer_Adr", "Deutschland"},
            {"Internet", "www.fahrrad-kuehn.de"},
            {"Bankname", "Sparkasse Leipzig"},
            {"KTO", "1100482730"},
            {"BLZ", "86055592"},
            {"Kto_Inhaber", "Matthias Kühn"},
            {"IBAN", "DE02 8605 5592 1100 4827 30"},
            {"BIC", "WELADE8LXXX"},
            {"STEUERNR", "232/145/06718"},
            {"E_Mail_MAIL_SERVER", "smtp.fahrrad-kuehn.de"},
            {"E_Mail_MAIL_SERVER_AUTH", "LOGIN"},
            {"E_Mail_MAIL_BENUTZERNAME", "info@fahrrad-kuehn.de"},
            {"E_Mail_MAIL_ABS_MAIL_ADR", "info@fahrrad-kuehn.de"},
            {"Mandant_Info1", "Fahrräder, Ersatzteile und Werkstatt"},
            {"Mandant_Info2", "Öffnungszeiten: Mo–Fr 9–18 Uhr, Sa 9–14 Uhr"},
            {"Mandant_Info3", "USt-IdNr.: DE298471563"},
        },
        {
            {"Anrede", "Firma"},
            {"Name", "Schreibwaren Berger"},
            {"Name2", "Papier & Bürobedarf, Inh. Andrea Berger"},
            {"Strasse", "Annenstraße 27"},
            {"PLZ", "8020"},
            {"Ort", "Graz"},
            {"Bundesland", "Steiermark"},
            {"Land", "Österreich"},
            {"Tel1", "0316 712458"},
            {"Fax", "0316 712459"},
            {"E_Mail", "office@berger-papier.at"},
            {"Internet", "www.berger-papier.at"},
            {"Bankname", "Steiermärkische Sparkasse"},
            {"KTO", "00043917265"},
            {"BLZ", "20815"},
            {"Kto_Inhaber", "Andrea Berger"},
            {"IBAN", "AT49 2081 5000 4391 7265"},
            {"BIC", "STSPAT2GXXX"},
            {"STEUERNR", "68 347/2156"},
            {"Mandant_Info1", "Schul- und Bürobedarf, Schreibgeräte, Geschenkpapier"},
            {"Mandant_Info3", "UID: ATU63847215"},
        },
    };
    return firmen;
}

} // namespace

void firmen_anlegen(Kontext &kontext)
{
    // config_anlegen does not write this key, so the save below receives whatever the read yields
    // for it.
    const QString kundennummer =
        Public::config_ini_lesen(QStringLiteral("Einstellungen"), QStringLiteral("Kundennummer"));
    for (const Werte &werte : firmendaten()) {
        people::MandantFelder felder;
        for (const auto &[spalte, text] : werte) {
            // Checks the schema side: the column is described and the text fits. The search below
            // checks the other side, since a described column need not be a field of the company
            // administration.
            spalte_pruefen(pruef_DB_Mandanten::tabellen(), QStringLiteral("Mandanten"), spalte,
                           text);
            bool gefunden = false;
            // Translates the column name into the field's index, ignoring case, so "E_Mail" would
            // also match a field written "E_MAIL". A name without a match throws below instead of
            // silently losing its text.
            for (const people::MandantFeld &f : people::mandant_felder())
                if (f.spalte.compare(spalte, Qt::CaseInsensitive) == 0) {
                    felder[f.index] = text;
                    gefunden = true;
                }
            if (!gefunden)
                throw Demofehler(QStringLiteral("Mandanten.") + spalte
                                 + QStringLiteral(" ist kein Feld der Firmenverwaltung"));
        }
        // Asked for inside the loop, after the previous company has been saved, so that its number
        // is already taken into account.
        const Public::Nummer vergeben = people::naechste_mandant_nr();
        if (!vergeben.ok())
            throw Demofehler(QStringLiteral("nächste Mandantennummer nicht lesbar"));
        const int nummer = int(vergeben.wert);
        // Set after the table's texts, so the assigned number wins even if a row were to contain
        // that column.
        felder[people::feld_mandant_nr] = QString::number(nummer);
        people::felder_vorbereiten(felder);
        // The first argument is 0 because there is no record yet; the id of the new one comes back
        // in e.id.
        const people::Speicherergebnis e = people::mandant_speichern(0, felder, {}, kundennummer);
        if (!e.ok())
            throw Demofehler(QStringLiteral("Firma ") + felder.value(people::feld_name)
                             + QStringLiteral(": ") + e.fehler);
        // Keeps id and number apart: later parts use the id for Mandant_ID, while the number is
        // what the summary shows. The name is taken from the prepared fields, not from the table
        // above.
        kontext.firmen.push_back({int(e.id), nummer, felder.value(people::feld_name)});

        // The company's own cash-book and closing tables, which its first log-in would add.
        Hauptfenster::AKT_MANDANT_ID = int(e.id);
        // Both checks take no argument and so depend on the current company set just before. It
        // goes back to 0 afterwards, so that the next company is saved with none selected, as the
        // first one was.
        pruef_DB_Kassenbuch::kassenbuch_tabelle_pruefen();
        pruef_DB_Abschluss::abschluss_tabellen_pruefen();
        Hauptfenster::AKT_MANDANT_ID = 0;
    }
    kontext.zusammenfassung << QStringLiteral("Firmen (ohne Kennwort):");
    // as_const keeps the loop from detaching the shared Qt container, which would copy it.
    for (const Firma &f : std::as_const(kontext.firmen))
        kontext.zusammenfassung << QStringLiteral("  %1  %2").arg(f.nummer).arg(f.name);
}

} // namespace demodaten
