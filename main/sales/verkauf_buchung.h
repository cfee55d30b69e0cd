#pragma once

// TOTAL of the counter sale: books the open sale of its temporary table (verkauf_tmp.h).
//
// Every question (customer, shipping proposal) is asked first; then one transaction stores the
// new customer or its changes, the shipping costs, the document numbers (from the core's
// allocation, inside the transaction; the head tables carry unique keys on company and number)
// and heads, the lines, the stock (relative, with the stock log), the sold serial numbers, the
// last prices and the price group. Either the whole sale is stored, once, or nothing is and the
// sale stays open as it was. After the commit the temporary table is dropped.
//
// A second TOTAL while one runs is refused (buchung_laeuft); the window disables its button.

#include "platform/text/currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <functional>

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
    // Combo_Verkauf_Art: "Lagerverkauf", "Barverkauf", "Auktion", "Storno", "Angebot", "Auftrag".
    QString verkauf_art = QStringLiteral("Lagerverkauf");

    Kundenbezug kundenbezug = Kundenbezug::mit;
    qint64 kunden_id = 0; // KUNDEN_ID; 0 = none chosen
    Kundenfelder kundenfelder; // the window's fields
    Kundenfelder kundenfelder_stand; // Kundenfelder_Stand

    // Numbers held by the window (an open invoice continued from the journal); 0 = new.
    qint64 rechnung_nr = 0;
    qint64 lieferschein_nr = 0;
    bool rechnung_erstellen = true; // Check_Verkauf_Rechnung_erstellen

    QString rechnung_status = QStringLiteral("OFFEN"); // Combo_Verkauf_Rechnung_STATUS
    QString lieferschein_status = QStringLiteral("OFFEN"); // Combo_Verkauf_Lieferschein_STATUS
    QString zahlung_status = QStringLiteral("GEBUCHT"); // Combo_Verkauf_Rechnung_ZAHLUNG_STATUS
    bool zahlung_status_aktiv = true; // whether that combo is enabled
    QString zahlung_art = QStringLiteral("Überweisung"); // lbl_Zahlung_art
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
        gebucht, // stored; the temporary table is dropped
    };
    Ausgang ausgang = Ausgang::nichts_offen;
    QString meldung; // with fehlgeschlagen, for the user (shown by the window)
    QString suchname; // with kundensuche: the name for KundenSuche.txt_Suchstring

    // The customer fields after the customer step (delivery address copied, customer number
    // filled, or emptied without customer reference); with gebucht also the customer.
    Kundenfelder kundenfelder;
    qint64 kunden_id = 0;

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
// "Rechnung Nr. : 57 - Lieferschein Nr. 31\r\nKunde Name: Meier  - Kunde ID: 12".
QString zusammenfassung_text(qint64 rechnung_nr, qint64 lieferschein_nr, const QString &name,
                             qint64 kunden_id);

// Messages of TOTAL, as shown.
inline const QString kein_kunde_text = QStringLiteral("Bitte erst einen Kunden auswählen!");
inline const QString kein_kunde_titel = QStringLiteral("Fehler");
inline const QString buchung_fehlgeschlagen =
    QStringLiteral("Der Verkauf konnte nicht gespeichert werden. Es wurde nichts gebucht; der "
                   "Verkauf bleibt geöffnet und kann erneut abgeschlossen werden. Die genaue "
                   "Ursache steht im Fehlerprotokoll.");

// The placeholder payment date of an invoice not yet paid is no date: Zahlung_Datum stays Null.

} // namespace verkauf
