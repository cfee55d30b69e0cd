#pragma once

// The invoice manager: the company's invoices by status, customer, number or article and date,
// the positions and sums of the selected one, the corrections of an open invoice, and its
// output, which books it on its first output. Other windows drive it through its search controls
// and txt_DATUM_bis_Change, and print a new invoice with cmd_Rechnung_Vorschau_Click.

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

    qint64 akt_Rechnung_Nr() const { return akt_nr_; }
    QString akt_Rechnung_Status() const { return akt_status_; }

    // Outputs the current invoice with the chosen action and books it on its first output.
    void cmd_Rechnung_Vorschau_Click();
    // Shows the invoice with that number (of this company) as the list's only row.
    void Re_Nr_Uebergabe(const QString &Re_Nr);
    void Command_weiter_Click();
    void Command_zurueck_Click();

protected:
    void status_tab_gewechselt(int tab) override;
    void suchspalte_gewechselt() override;
    QString nur_offen_text() const override;

private:
    void jahr_gewaehlt();
};
