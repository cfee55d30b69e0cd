#pragma once

// The clean-up wizard ("Datenbereinigung Assistent"): empties the ticked groups of business
// tables, for all companies or, with several companies, for the current one only.

#include "platform/forms/forms.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

class Datenbereinigung : public forms::Form
{
    Q_OBJECT

public:
    static inline const QString fenstername = QStringLiteral("Datenbereinigung");

    Datenbereinigung();

    QCheckBox *Check_Artikel;
    QCheckBox *Check_Kunden;
    QCheckBox *Check_Verkaeufe; // objectName "Check_Verkäufe"
    QCheckBox *Check_Angebote;
    QCheckBox *Check_Lieferanten;
    QCheckBox *Check_Bestellung;
    QCheckBox *Check_tickets;
    QCheckBox *Check_Mitarbeiter;
    QCheckBox *Check_Firma;
    QCheckBox *Check_alle_auswaehlen; // objectName "Check_alle_auswählen"
    QWidget *Picture_mehrmandant_hinweis;
    QLabel *lbl_mehrmandant_hinweis;
    forms::ControlArray<QRadioButton> Option_loesch_Methode;
    QPushButton *cmd_Tabellen_loeschen;
    QLabel *lbl_loesch_Hinweis;
    QLabel *Label_Hinweis;

    void cmd_Tabellen_loeschen_Click();

protected:
    void Form_Load() override;

private:
    QCheckBox *gruppen_[9];
};
