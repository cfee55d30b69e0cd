#pragma once

// TOTAL of the counter sale: books the open sale of its temporary table (verkauf_tmp.h).
//
// Every question (customer, shipping proposal) is asked first; then one booking
// (Public::buchung_ausfuehren, under the sale's key) stores, in the lock order of every booking:
// the document numbers (from the core's allocation; the head tables carry unique keys on company
// and number), the new customer or its changes and its price group, the heads (a held head of a
// sale continued from the journal is checked by the document lifecycle instead, and refused when
// it no longer takes lines), then, with every article row of the sale locked, the lines with
// their stock (relative, with the stock log), sold serial numbers and last prices, the cash
// received and the offers used up. Either the whole sale is stored, once, or nothing is and the
// sale stays open as it was. After the commit the temporary table is dropped.
//
// A return ("Storno") pays back the way its page shows (zahlung_art), in cash only for "BAR",
// also into a held invoice paid otherwise: there its lines get a delivery note of their own in
// that invoice, carrying that payment, so the cash of the invoice and of the return stay apart.
//
// A second TOTAL while one runs is refused (buchung_laeuft); the window disables its button.

#include "main/core/buchungslauf.h"
#include "main/core/datensatz_speichern.h"
#include "main/core/verkaufszeile.h"
#include "platform/text/currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace verkauf {

// The customer fields txtFields(101) to txtFields(125); kundenfeld(f, 107) is the name.
using Kundenfelder = std::array<QString, 25>;
inline QString &kundenfeld(Kundenfelder &f, int index)
{
    return f[std::size_t(index - 101)];
}
inline const QString &kundenfeld(const Kundenfelder &f, int index)
{
    return f[std::size_t(index - 101)];
}

enum class Kundenbezug { mit, ohne, keiner }; // Option_Kundenbezug_einbeziehen(0) / (1) / none

struct Verkaufsabschluss
{
    QString tmp_tabelle; // Verkauf_Temp_Tabelle; empty: no sale open, nothing happens
    // The sale's booking key (Public::buchungsschluessel_neu, one per open sale): a sale stored
    // under it is not booked again. Empty: no such protection.
    QString schluessel;
    // After a TOTAL whose outcome was unknown: the sale as it stood then
    // (Abschlussergebnis::stand_unbekannt); empty otherwise. TOTAL first looks that booking up:
    // stored, the sale is done as it stood then, and a change made since is not booked (the user
    // is told); not stored, the sale books, under a new key when it was changed.
    QString stand_unbekannt;
    // The keys the sale was sent under before a change, found not stored
    // (Abschlussergebnis::aufgegeben): given up with its booking.
    QStringList aufgegeben;
    // Combo_Verkauf_Art: "Lagerverkauf", "Barverkauf", "Auktion", "Storno", "Angebot", "Auftrag".
    QString verkauf_art = QStringLiteral("Lagerverkauf");

    Kundenbezug kundenbezug = Kundenbezug::mit;
    qint64 kunden_id = 0; // KUNDEN_ID; 0 = none chosen
    Kundenfelder kundenfelder; // the window's fields
    Kundenfelder kundenfelder_stand; // Kundenfelder_Stand
    // The customer's stored values when the window loaded it (kunde_geladen_lesen): the changes
    // of "Kundendaten aktualisieren" are written, field by changed field, only while the row
    // still holds them (Public::datensatz_aendern). Empty: written without that check.
    Public::Spaltenwerte kunde_geladen;

    // Numbers held by the window (an open invoice continued from the journal); 0 = new.
    qint64 rechnung_nr = 0;
    qint64 lieferschein_nr = 0;
    bool rechnung_erstellen = true; // Check_Verkauf_Rechnung_erstellen

    QString rechnung_status = QStringLiteral("OFFEN"); // Combo_Verkauf_Rechnung_STATUS
    QString lieferschein_status = QStringLiteral("OFFEN"); // Combo_Verkauf_Lieferschein_STATUS
    QString zahlung_status = QStringLiteral("GEBUCHT"); // Combo_Verkauf_Rechnung_ZAHLUNG_STATUS
    bool zahlung_status_aktiv = true; // whether that combo is enabled
    // lbl_Zahlung_art; for a cancellation the kind it pays back in (lagerverkauf::zahlung_art)
    QString zahlung_art = QStringLiteral("Überweisung");
    QDate zahlungsziel; // txt_DATUM_Zahlungsziel
    QString bonuspunkte; // txt_bonuspunkte, as shown ("2,55")
    QString preisgruppe = QStringLiteral("AUTO"); // Preisgruppe: "AUTO" or 1 to 5

    double gesamtgewicht = 0; // Gesamtgewicht
    bool versandkosten_auto_uebernahme = false;

    // The session; verkauf_abschluss_vorbereiten() fills these from the program's values.
    qint64 mandant = 0;
    qint64 mitarbeiter = 0;
    QString arbeitsplatz; // the first 15 characters are stored
    bool preise_merken = false; // SAVE_ARTIKELPREIS_PRO_KUNDE is 1
    bool bestandspflege = false; // [Lagerverkauf] Bestandspflege_Lagerverkauf is 1
};

// The stored values of customer `kunde` that the update of its changes checks, for
// Verkaufsabschluss::kunde_geladen; empty for no customer (0) or a row that is gone. Throws
// ado::Error.
Public::Spaltenwerte kunde_geladen_lesen(qint64 kunde);

// A Verkaufsabschluss with the session values of the program (company, employee, workstation,
// settings); the window fills the rest.
Verkaufsabschluss verkauf_abschluss_vorbereiten();

struct Abschlussergebnis
{
    enum class Ausgang {
        nichts_offen, // no sale open: nothing shown
        laeuft_schon, // another TOTAL is running
        kundensuche, // the user wants one of the customers found: open KundenSuche with `suchname`
        abgebrochen, // the user declined (its message was shown); nothing written
        kein_kunde, // "Bitte erst einen Kunden auswählen!" was shown; nothing written
        fehlgeschlagen, // nothing written, the sale stays open; `meldung` for the user
        // The customer's changes were to be saved, but another workstation changed the row
        // since the window loaded it: nothing written, the sale stays open. The customer
        // window's question (Public::datensatz_geaendert_fragen) was asked; on Yes
        // `kunde_neu_geladen` and the row as stored now in `kundenfelder` and `kunde_geladen`.
        kunde_geaendert,
        gebucht, // stored; the temporary table is dropped
    };
    Ausgang ausgang = Ausgang::nichts_offen;
    // With fehlgeschlagen, for the user (shown by the window); with gebucht, when the sale had
    // been stored before a change the user made since (frueher_gespeichert_text).
    QString meldung;
    // The sale's key and, after an unknown outcome, its state: for the next TOTAL of this sale.
    QString schluessel;
    QString stand_unbekannt;
    QStringList aufgegeben; // until the sale is stored (Public::buchung_ausfuehren)
    QString suchname; // with kundensuche: the name for KundenSuche.txt_Suchstring

    // The customer fields after the customer step (delivery address copied, customer number
    // filled, or emptied without customer reference); with gebucht also the customer.
    Kundenfelder kundenfelder;
    qint64 kunden_id = 0;
    bool kunde_neu_geladen = false;
    Public::Spaltenwerte kunde_geladen;

    // With gebucht: the numbers the lines carry (0 = none).
    qint64 rechnung_nr = 0;
    qint64 lieferschein_nr = 0;
    qint64 angebot_nr = 0;
    qint64 auftrag_nr = 0;
    QDateTime zeitpunkt; // of the booking, for lbl_Verkaufsdatum and lbl_Uhrzeit
    int zeilen = 0; // lines booked
};

// TOTAL. Shows its questions and messages through forms::dialogs(); never throws.
Abschlussergebnis verkauf_abschliessen(const Verkaufsabschluss &abschluss);

// True while verkauf_abschliessen runs.
bool buchung_laeuft();
// Called with true when a booking starts and with false when it ends (the window disables and
// enables TOTAL). One observer; an empty function removes it.
void buchung_laeuft_beobachten(std::function<void(bool)> beobachter);

// The caption of Label_Info_Nach_Verkauf after the sale:
// "Rechnung Nr. : 57 - Lieferschein Nr. 31\r\nKunde Name: Meier  - Kunde ID: 12". A quote or an
// order (`belegart` "Angebot", "Auftrag") is named first with its number `beleg_nr`:
// "Auftrag Nr. : 8 - Rechnung Nr. : [noch nicht erstellt] - ...".
QString zusammenfassung_text(qint64 rechnung_nr, qint64 lieferschein_nr, const QString &name,
                             qint64 kunden_id, const QString &belegart = {}, qint64 beleg_nr = 0);

// After a TOTAL whose outcome was unknown, the user changed the sale, but the sale had been
// stored as it stood: "Der Verkauf war bereits gespeichert, so wie er vor Ihrer letzten Änderung
// stand: Rechnung Nr. 5, Lieferschein Nr. 3. Ihre spätere Änderung wurde nicht gespeichert; bitte
// erfassen Sie sie als neuen Verkauf."
QString frueher_gespeichert_text(const Public::Buchungsbeleg &beleg);
inline const QString frueher_gespeichert_titel = QStringLiteral("Verkauf gespeichert");

// A shipping amount of the settings, `text` of the key `schluessel` of [Programmeinstellungen]:
// its stored form ("4.5") or an older one with a comma ("4,5"); empty stands for 0. One that is
// no amount is logged and shown (versandeinstellung_ungueltig), and none comes back: no shipping
// costs are proposed from it.
std::optional<posten::Dezimal> versandbetrag_lesen(const QString &schluessel, const QString &text);
QString versandeinstellung_ungueltig(const QString &wert);
inline const QString versandeinstellung_titel = QStringLiteral("Versandkosten");

// Messages of TOTAL, as shown.
inline const QString kein_kunde_text = QStringLiteral("Bitte erst einen Kunden auswählen!");
inline const QString kein_kunde_titel = QStringLiteral("Fehler");
inline const QString buchung_fehlgeschlagen =
    QStringLiteral("Der Verkauf konnte nicht gespeichert werden. Es wurde nichts gebucht; der "
                   "Verkauf bleibt geöffnet und kann erneut abgeschlossen werden. Die genaue "
                   "Ursache steht im Fehlerprotokoll.");
// ... because the database server cannot be reached or does not answer.
inline const QString buchung_server_weg =
    QStringLiteral("Der Verkauf konnte nicht gespeichert werden, weil der Datenbankserver nicht "
                   "erreichbar ist oder nicht antwortet. Es wurde nichts gebucht; der Verkauf "
                   "bleibt geöffnet. Bitte prüfen Sie die Netzwerkverbindung zum Server oder "
                   "warten Sie, bis er wieder erreichbar ist, und schließen Sie den Verkauf dann "
                   "erneut ab.");
// ... because another workstation held the data it needs for longer than a booking waits.
inline const QString buchung_gesperrt =
    QStringLiteral("Der Verkauf konnte nicht gespeichert werden, weil ein anderer Arbeitsplatz "
                   "die benötigten Daten zu lange gesperrt hält. Es wurde nichts gebucht; der "
                   "Verkauf bleibt geöffnet. Bitte warten Sie einen Moment und schließen Sie den "
                   "Verkauf dann erneut ab. Hilft das nicht, prüfen Sie, ob das Programm an einem "
                   "anderen Arbeitsplatz hängt.");

// The placeholder payment date of an invoice not yet paid is no date: Zahlung_Datum stays Null.

} // namespace verkauf
