/*
 * Describes the tables for companies, module passwords, mail accounts and the key fingerprint,
 * brings them up to date and then protects secrets that an older version stored in clear.
 * mandanten_tabellen_pruefen() uses one connection of its own: it first notes whether PWs lacks
 * the employee ID, checks the tables in list order, and fills the new column from the employee
 * names straight after PWs. Only when no error came out of that does it go on to encrypt stored
 * secrets and seal the database password. Failures with the tables are shown to the user, failures
 * of the encryption are logged.
 */
#include "main/core/fehlerprotokoll.h"
#include "main/core/geheimnisse.h"
#include "main/schema/pruef_module.h"

#include <stdexcept>

namespace pruef_DB_Mandanten {

namespace {

// Compares without regard to case because a database may return a name in another case than it was
// created with; MySQL on Windows, for example, stores PWs as pws by default.
bool hat_tabelle(ado::Connection &verbindung, const QString &name)
{
    for (const QString &t : verbindung.engine().tables())
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A PWs table of an older version: its rows name their employee only.
bool pws_ohne_mitarbeiter_id(ado::Connection &verbindung)
{
    // A missing table counts as not old: the check creates it with the column, and it has no rows
    // to assign.
    if (!hat_tabelle(verbindung, QStringLiteral("PWs")))
        return false;
    for (const ado::ColumnInfo &c : verbindung.engine().columns(QStringLiteral("PWs")))
        if (c.name.compare(QLatin1String("PW_Mitarbeiter_ID"), Qt::CaseInsensitive) == 0)
            return false;
    // Reached when the table exists and none of its columns is the employee ID, the one state in
    // which old rows need assigning.
    return true;
}

} // namespace

// Gives PWs rows without an employee ID the ID of the employee with the same name. PWs must
// already have the column PW_Mitarbeiter_ID, so the call belongs after the check of that table.
// Rows that have an ID are left alone; a second call changes only rows that are still empty and
// whose name has come to fit exactly one employee since.
void pws_mitarbeiter_zuordnen(ado::Connection &verbindung)
{
    // The employees are checked by another module that can run after this one, so on a new
    // database their table may not exist yet and the update would fail.
    if (!hat_tabelle(verbindung, QStringLiteral("Mitarbeiter")))
        return;
    // Only a name held by exactly one employee is assigned. With one Meier of ID 7 the count is 1
    // and the row gets 7; with two, IDs 7 and 12, the count is 2 and the row stays Null instead of
    // going to the wrong person. A Null name equals nothing, so its count is 0. MIN makes no
    // choice here: as an aggregate it keeps the subquery to a single value.
    verbindung.Execute(QStringLiteral(
        "UPDATE PWs SET PW_Mitarbeiter_ID = (SELECT MIN(m.ID) FROM Mitarbeiter m WHERE m.Name = "
        "PWs.PW_Mitarbeiter_NAME) WHERE PW_Mitarbeiter_ID IS NULL AND (SELECT COUNT(m2.ID) FROM "
        "Mitarbeiter m2 WHERE m2.Name = PWs.PW_Mitarbeiter_NAME) = 1"));
}

// Companies, their per-employee module passwords and their mail accounts. Passwords are stored
// as salted hashes (about a hundred characters), so their columns take 255.
const QVector<schema::Tabelle> &tabellen()
{
    // The name PWs is also what mandanten_tabellen_pruefen() looks for when it assigns the
    // employees, so both must be changed together. The unique index on Geheimschluessel.Nummer
    // refuses a second row with number 1, so two workstations cannot both enter a fingerprint
    // under it. Columns marked text_verbreitern are widened in older databases, where a hash of
    // about a hundred characters would not fit a column of, say, 30.
    static const QVector<schema::Tabelle> t = {
        schema::Tabelle {
            "Mandanten",
            {
                {"Mandant_NR", "Integer"},
                {"Progr_PW", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"Name", "Text(99)"},
                {"Name2", "Text(50)"},
                {"Anrede", "Text(10)"},
                {"Strasse", "Text(40)"},
                {"PLZ", "Text(15)"},
                {"Ort", "Text(30)"},
                {"Tel1", "Text(30)"},
                {"Tel2", "Text(30)"},
                {"mobil", "Text(30)"},
                {"Fax", "Text(30)"},
                {"E_Mail", "Text(30)"},
                {"Bundesland", "Text(30)"},
                {"Land", "Text(30)"},
                {"Mandant_Info1", "longtext"},
                {"Mandant_Info2", "longtext"},
                {"Mandant_Info3", "longtext"},
                {"Geburtsdatum", "Date"},
                {"Name_Liefer_Adr", "Text(50)"},
                {"Name2_Liefer_Adr", "Text(50)"},
                {"Anrede_Liefer_Adr", "Text(10)"},
                {"Strasse_Liefer_Adr", "Text(30)"},
                {"PLZ_Liefer_Adr", "Text(15)"},
                {"Ort_Liefer_Adr", "Text(30)"},
                {"Tel1_Liefer_Adr", "Text(30)"},
                {"Tel2_Liefer_Adr", "Text(30)"},
                {"mobil_Liefer_Adr", "Text(30)"},
                {"Fax_Liefer_Adr", "Text(30)"},
                {"E_Mail_Liefer_Adr", "Text(30)"},
                {"Bundesland_Liefer_Adr", "Text(30)"},
                {"Land_Liefer_Adr", "Text(30)"},
                {"Internet", "Text(30)"},
                {"FTP", "Text(30)"},
                {"SSH", "Text(30)"},
                {"TELNET", "Text(30)"},
                {"IP", "Text(30)"},
                {"Rechner_Name", "Text(30)"},
                {"Login_Name", "Text(30)"},
                {"Login_PW", "Text(30)"},
                {"STATUS", "Text(30)"},
                {"Kreditkarte_Nr", "Text(30)"},
                {"Kreditkarte_Institut", "Text(30)"},
                {"Kreditkarte_gueltig_bis", "Text(30)"},
                {"Kreditkarte_Limit", "Text(30)"},
                {"Kreditkarte_Inhaber", "Text(30)"},
                {"Bankname", "Text(30)"},
                {"KTO", "Text(30)"},
                {"BLZ", "Text(30)"},
                {"Kto_Inhaber", "Text(30)"},
                {"IBAN", "Text(40)"},
                {"BIC", "Text(20)"},
                {"STEUERNR", "Text(30)"},
                {"E_Mail_MAIL_SERVER", "Text(30)"},
                {"E_Mail_MAIL_SERVER_AUTH", "Text(15)"},
                {"E_Mail_MAIL_BENUTZERNAME", "Text(30)"},
                {"E_Mail_MAIL_PASSWORT", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"E_Mail_MAIL_ABS_MAIL_ADR", "Text(30)"},
                {"SYNC_Methode", "Text(20)"},
                {"SYNC_server", "Text(50)"},
                {"SYNC_user", "Text(50)"},
                // Written by the secret store (Public::Geheimnisspeicher).
                {"SYNC_passwort", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"SYNC_DB", "Text(25)"},
                {"SYNC_Abfrage_AKTIV", "Text(5)"},
                {"SYNC_ZugangID", "Text(15)"},
                {"Bild1", "String(199)", "longtext"},
                {"timestamp1", schema::ZEITSTEMPEL},
            },
            {}},
        schema::Tabelle {
            "PWs",
            {
                {"PW_Kasse", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"PW_Lagerverkauf", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"PW_Lieferscheinverwaltung", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"PW_Rechnungsverwaltung", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"PW_Zahlungseingaenge", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"PW_Rechnungsabschluss", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"PW_Ueberweisungen", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"PW_Lieferantenverwaltung", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"PW_Mitarbeiterverwaltung", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"PW_Mitarbeiterverwaltung_PWs",
                 "Text(255)",
                 {},
                 schema::Anpassung::text_verbreitern},
                {"PW_Mandantenverwaltung", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"PW_Bestellung", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"PW_Kassenbuch", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"PW_Terminbuch", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"PW_Artikelverwaltung", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"PW_Kundenverwaltung", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"PW_Zaehllisten", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"PW_Inventur_verarbeiten", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"PW_Auswertungen", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"PW_Konfiguration", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"PW_Angebote_Auftraege", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"PW_Mitarbeiter_NAME", "Text(50)"},
                {"PW_Mandant_ID", "Integer"},
                {"PW_Mitarbeiter_login", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"PW_DB_Tools", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"PW_Art_Kunden_Statistik", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                {"timestamp1", schema::ZEITSTEMPEL},
                {"PW_Mitarbeiter_ID", "Integer"},
            },
            {}},
        schema::Tabelle {"Mandanten_Mail_ACCOUNTS",
                         {
                             {"Mandant_ID", "Integer"},
                             {"Konto_Name", "Text(30)"},
                             {"MAIL_SERVER", "Text(30)"},
                             {"MAIL_SERVER_AUTH", "Text(15)"},
                             {"E_Mail", "Text(40)"},
                             {"BENUTZERNAME", "Text(40)"},
                             // encrypted: wider than the typed password
                             {"PASSWORT", "Text(255)", {}, schema::Anpassung::text_verbreitern},
                             {"ABS_MAIL_ADR", "Text(40)"},
                             {"SSL", "Integer"},
                             {"PORT", "Integer"},
                             {"KONTO_VERWENDUNG_BEVORZUGT", "Text(40)"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {}},
        // The fingerprint of the key for stored passwords and the workstation that made it: one
        // row, number 1.
        schema::Tabelle {"Geheimschluessel",
                         {
                             {"Nummer", "Integer"},
                             {"Fingerabdruck", "Text(64)"},
                             {"Arbeitsplatz", "Text(50)"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {{"Geheimschluessel_Nummer", {"Nummer"}, true}}},
    };
    return t;
}

// Works in three stages: tables, stored secrets, database password. A failure to open the database
// or an error from the tables ends the run before the secrets are touched, so that no encrypted
// value is written to a column that may still be missing or too narrow.
void mandanten_tabellen_pruefen()
{
    const QString pfad = schema::access_pfad_aus_config();
    ado::Connection verbindung;
    try {
        schema::verbindung_oeffnen_mit_pfad(verbindung, pfad);
    } catch (const ado::Error &fehler) {
        schema::fehler_zeigen(fehler);
        return;
    }
    try {
        // Must be read before the loop: once the check has added PW_Mitarbeiter_ID, an old table
        // looks like a new one and its rows would stay unassigned.
        const bool zuordnen = pws_ohne_mitarbeiter_id(verbindung);
        for (const schema::Tabelle &tabelle : tabellen()) {
            schema::tabelle_pruefen(verbindung, tabelle);
            // The assignment waits for the check of PWs, since its UPDATE names the column that
            // the check adds. The name is compared exactly, case included.
            if (zuordnen && tabelle.name == QLatin1String("PWs"))
                pws_mitarbeiter_zuordnen(verbindung);
        }
        verbindung.Close();
    } catch (const ado::Error &fehler) {
        schema::fehler_zeigen(fehler);
        return;
    }
    // The tables of every secret exist now (the company's modules run after the customers' and
    // suppliers'): what an older version stored in clear is encrypted once.
    try {
        Public::klare_geheimnisse_verschluesseln(Public::Geheimnisspeicher::programm());
    } catch (const ado::Error &fehler) {
        // Logged and not shown, and without a return, so the sealing of the database password
        // below is still attempted.
        Public::fehler_protokollieren(fehler.number, fehler.description,
                                      QStringLiteral("pruef_DB_Mandanten"));
    } catch (const std::runtime_error &fehler) {
        Public::fehler_protokollieren(0, QString::fromUtf8(fehler.what()),
                                      QStringLiteral("pruef_DB_Mandanten"));
    }
    // So is the database password an older version left in clear in config.ini, with the key the
    // database knows (logged when it cannot be).
    Public::datenbankpasswort_versiegeln(Public::Geheimnisspeicher::programm());
}

} // namespace pruef_DB_Mandanten
