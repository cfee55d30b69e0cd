#pragma once

// The invoice manager: the company's invoices by status, customer, number or article and date,
// the positions and sums of the selected one, the corrections of an open invoice, and its
// output, which books it on its first output. Other windows drive it through its search controls
// and txt_DATUM_bis_Change, and print a new invoice with cmd_Rechnung_Vorschau_Click.

#include "main/documents/rechnung_ausgabe.h"
#include "main/documents/rechnung_fenster.h"

class Rechnungsverwaltung : public belege::Belegverwaltung
{
    Q_OBJECT

public:
    Rechnungsverwaltung();

    static inline const QString fenstername = QStringLiteral("Rechnungsverwaltung");

    QPushButton *Command_zurueck;
    QPushButton *Command_weiter;
    QLineEdit *txt_nu_kreis_jahr;
    QLabel *Trennzeichen_Re_Form_Datum;
    QLabel *lbl_rechnung_buchung_info;
    forms::ComboBox *Rechnungsverwaltung_Formular; // the shared print-form box
    QPushButton *cmd_Rechnung_Vorschau;
    QLabel *lbl_Anzahl_Offene_Rechnungen;
    // The serial print (Rechnungsverwaltung_seriendruck.cpp) and the article of a position.
    QPushButton *cmd_serien_rechnung_druck;
    QPushButton *cmd_seriendruck_abbrechen;
    QPushButton *cmd_aktuellen_Artikel_oeffnen;
    QPushButton *cd_export; // the CSV export of an invoice range
    int seriendruck_von_seite = 0; // handed back by Seriendruck_Seitenauswahl; 0 = cancelled
    int seriendruck_bis_seite = 0;
    QString seriendruck_ordner;
    QString seriendruck_position;

    qint64 akt_Rechnung_Nr() const { return akt_nr_; }
    QString akt_Rechnung_Status() const { return akt_status_; }

    // Outputs the current invoice with the chosen action and books it on its first output.
    void cmd_Rechnung_Vorschau_Click();
    // Shows the invoice with that number (of this company) as the list's only row.
    void Re_Nr_Uebergabe(const QString &Re_Nr);
    void Command_weiter_Click();
    void Command_zurueck_Click();
    // Prints the invoices of a range of list rows; open ones are booked by their output.
    void cmd_serien_rechnung_druck_Click();
    void cmd_seriendruck_abbrechen_Click();
    void cmd_aktuellen_Artikel_oeffnen_Click();

protected:
    void status_tab_gewechselt(int tab) override;
    void suchspalte_gewechselt() override;
    QString nur_offen_text() const override;

private:
    void jahr_gewaehlt();
    void seriendruck_anlegen();
    // The run of the serial print; the number of invoices sent to the printer.
    int seriendruck_lauf();
    // Outputs the current invoice with the form and action chosen (a serial print's into its
    // folder) and books it when it was open.
    belege::Ausgabeergebnis rechnung_drucken_buchen();
};
