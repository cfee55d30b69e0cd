#pragma once

// The delivery-note manager: the twin of the invoice manager for delivery notes, with the number
// of the invoice made from each note in the list.

#include "main/documents/rechnung_aus_lieferscheinen.h"
#include "main/documents/rechnung_fenster.h"

class Lieferscheinverwaltung : public belege::Belegverwaltung
{
    Q_OBJECT

public:
    Lieferscheinverwaltung();

    static inline const QString fenstername = QStringLiteral("Lieferscheinverwaltung");

    forms::ComboBox *Lieferscheinverwaltung_Formular; // the shared print-form box
    QPushButton *cmd_Lieferschein_Vorschau;
    QLabel *lbl_Anzahl_Offene_Lieferscheine;
    // The payment of an invoice made from the current note.
    forms::ComboBox *Combo_Verkauf_Rechnung_ZAHLUNG_STATUS;
    forms::ComboBox *Combo_Verkauf_Rechnung_ZAHLUNG_Ziel;
    forms::DatePicker *txt_DATUM_Zahlungsziel;
    QPushButton *cmd_Rechnung_aus_LS_erstellen;
    QPushButton *cmd_Rechnung;

    qint64 akt_Lieferschein_Nr() const { return akt_nr_; }
    QString akt_Lieferschein_Status() const { return akt_status_; }
    qint64 akt_LS_Rechnung_Nr() const { return akt_rechnung_nr_; }

    // Outputs the current delivery note with the chosen action and marks it on its first output.
    void cmd_Lieferschein_Vorschau_Click();
    // Makes an invoice from the current note, or from all open notes of its customer.
    void cmd_Rechnung_aus_LS_erstellen_Click();
    // Shows the invoice made from the current note in the invoice manager.
    void cmd_Rechnung_Click();
    // Reloads the list with the current filters.
    void Lieferschein_Nr_Uebergabe(const QString &Lieferschein_Nr);

protected:
    void Form_Load() override;
    void zeile_uebernommen() override;

private:
    void zahlungsziel_uebernehmen();
    // Outputs the current note and marks it on its first output.
    void lieferschein_ausgeben();
    QString rechnungsstatus_fragen() const;
    // Asks how the invoice is paid when its notes do not say it alike; false: not to be made
    // (cancelled, or the notes could not be read: told).
    bool zahlung_fragen(belege::Rechnungsauftrag &auftrag);
    void rechnungsknoepfe_setzen();
};
