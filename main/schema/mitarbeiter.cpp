#include "main/core/fehlerprotokoll.h"
#include "main/core/verbindung.h"
#include "main/schema/pruef_module.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/programmende.h"

namespace pruef_DB_Mitarbeiter {

namespace {

std::function<void()> &datenquellen_wahl()
{
    static std::function<void()> zeigen;
    return zeigen;
}

// The failures of the table modules that mean "already there"; an opening that fails with one of
// them is passed over, and the first statement then meets the closed connection.
bool uebergangen(long nummer)
{
    return nummer == ado::hr::ErrorsInCommand || nummer == ado::hr::MultipleStep
        || nummer == -2147217897 || nummer == ado::hr::Fail;
}

// Offers another database location. True: one was chosen and the checks run again on it; else
// the program ends.
bool datenbank_nicht_erreichbar(const ado::Error &fehler, const QString &pfad)
{
    const QString text = fehler.description
        + QStringLiteral("\r\rDatenbankeinstellungen bitte in der datei config.ini prüfen. "
                         "(Fehlernummer: ")
        + QString::number(fehler.number) + QStringLiteral(")\r")
        + Public::oeffnungsfehler_frage(pfad);
    if (forms::MsgBox(text, forms::vbYesNo, QStringLiteral("Datenbank anlegen")) == forms::vbYes) {
        // The window stores the new values and the program takes them over.
        if (datenquellen_wahl())
            datenquellen_wahl()();
        if (!schema::access_pfad_aus_config().isEmpty())
            return true;
        forms::MsgBox(QStringLiteral("Der Versuch eine neue Datenbank aus der Vorlage zu "
                                     "erstellen scheiterte!\r\n\r\nBitte installieren Sie "
                                     "das Programm erneut bzw. wenden sich an den Hersteller."),
                      forms::vbCritical, QStringLiteral("Fehler"));
    }
    forms::endProgram();
    return false;
}

} // namespace

// The employees and their log-in log.
const QVector<schema::Tabelle> &tabellen()
{
    static const QVector<schema::Tabelle> t = {
        schema::Tabelle {"Mitarbeiter",
                         {
                             {"Mitarbeiter_NR", "Integer"},
                             {"Name", "Text(30)"},
                             {"Anrede", "Text(10)"},
                             {"Strasse", "Text(30)"},
                             {"PLZ", "Text(15)"},
                             {"Ort", "Text(30)"},
                             {"Tel1", "Text(30)"},
                             {"Tel2", "Text(30)"},
                             {"mobil", "Text(30)"},
                             {"Fax", "Text(30)"},
                             {"E_Mail", "Text(30)"},
                             {"Bundesland", "Text(30)"},
                             {"Land", "Text(30)"},
                             {"Eintrittsdatum", "Date"},
                             {"MASTERUSER", "Text(5)"},
                             // 1 for the owner (people::inhaber), who alone opens the rights
                             // that manage passwords before any of them is set.
                             {"Inhaber", "Integer"},
                             {"Geburtsdatum", "Date"},
                             {"IP", "Text(30)"},
                             {"Rechner_Name", "Text(30)"},
                             {"Login_Name", "Text(30)"},
                             {"Login_PW", "Text(30)"},
                             {"Bed_Farbe", "Text(30)"},
                             {"Kurzname", "Text(30)"},
                             {"STATUS", "Text(30)"},
                             {"Bankname", "Text(30)"},
                             {"KTO", "Text(30)"},
                             {"BLZ", "Text(30)"},
                             {"Kto_Inhaber", "Text(30)"},
                             {"Woche_Arbeitszeit", "Integer"},
                             {"Bild1", "String(199)", "longtext"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                         },
                         {}},
        schema::Tabelle {"MA_log",
                         {
                             {"Mitarbeiter_ID", "Integer"},
                             {"Anmelde_Zeit", "Date", "time"},
                             {"Abmelde_Zeit", "Date", "time"},
                             {"Session_time", "Date", "time"},
                             {"timestamp1", schema::ZEITSTEMPEL},
                             {"Anmelde_Datum", "Date"},
                             {"Abmelde_Datum", "Date"},
                             {"Session_time_min", "Integer"},
                             {"STATUS", "Text(15)"},
                             {"Arbeitsplatz", "Text(35)"},
                         },
                         {}},
        // The trace of interventions into stored data; see main/admin/eingriffsprotokoll.h.
        schema::Tabelle {"Eingriffsprotokoll",
                         {
                             {"Zeitpunkt", "Date", "DATETIME"},
                             {"Bediener_ID", "Integer"},
                             {"Bediener", "Text(30)"},
                             {"Arbeitsplatz", "Text(35)"},
                             {"Eingriff", "Memo"},
                             {"Zeilen", "Integer"},
                         },
                         {}},
    };
    return t;
}

void mitarbeiter_tabellen_pruefen()
{
    const QString pfad = schema::access_pfad_aus_config();
    schema::Modullauf lauf;
    lauf.oeffnen = [&](ado::Connection &v) {
        try {
            schema::verbindung_oeffnen_mit_pfad(v, pfad);
        } catch (const ado::Error &fehler) {
            // A refused MySQL log-in is mended in the data-source window as well.
            const bool abgewiesen = Public::ist_mysql() && fehler.number == ado::hr::WrongPassword;
            if (!uebergangen(fehler.number) && !abgewiesen)
                throw;
            // The dialog names the closed connection; the cause goes to the log.
            Public::fehler_protokollieren(fehler.number,
                                          QStringLiteral("Datenbank ") + pfad
                                              + QStringLiteral(" nicht geöffnet: ")
                                              + Public::geheimnisse_maskieren(fehler.description),
                                          QStringLiteral("pruef_DB_Mitarbeiter"));
        }
    };
    bool nochmal = false;
    lauf.fehler = [&](const ado::Error &fehler, schema::Schritt) {
        if (nochmal || forms::programEnding())
            return; // this run is over; its later statements met the same closed connection
        if (fehler.number == ado::hr::ObjectClosed)
            nochmal = datenbank_nicht_erreichbar(fehler, pfad);
        else
            schema::fehler_zeigen(fehler);
    };
    schema::tabellen_pruefen(tabellen(), lauf);
    if (nochmal) {
        // The corrected data source: its companies and employees are checked as at a start.
        pruef_DB_Mandanten::mandanten_tabellen_pruefen();
        mitarbeiter_tabellen_pruefen();
    }
}

void setDatenquellenWahl(std::function<void()> zeigen)
{
    datenquellen_wahl() = std::move(zeigen);
}

} // namespace pruef_DB_Mitarbeiter
