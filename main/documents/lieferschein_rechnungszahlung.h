#pragma once

// Before an invoice is made of delivery notes whose sales were paid in different kinds, or left a
// part unpaid: the kind the invoice is kept under, and whether the unpaid part is paid now.

#include "main/documents/rechnung_aus_lieferscheinen.h"
#include "platform/forms/events.h"
#include "platform/forms/form.h"

#include <QLabel>
#include <QPushButton>

class Lieferscheinverwaltung_zahlung : public forms::Form
{
    Q_OBJECT

public:
    Lieferscheinverwaltung_zahlung();

    // What the dialog says of the notes, with its presets; `zahlung_status`: the state chosen in
    // the delivery-note window ("GEBUCHT": the unpaid part is preset as paid now).
    void vorbereiten(const belege::Zahlungslage &lage, const QString &zahlung_status);

    QLabel *lbl_Frage;
    forms::ComboBox *Combo_Zahlung_Art;
    forms::ComboBox *Combo_Zahlung_Status;
    QPushButton *cmd_erstellen;
    QPushButton *cmd_abbruch;

    // Set by cmd_erstellen: the kind (one of belege::zahlungsarten()) and whether the unpaid part
    // is paid now; false when the dialog was closed otherwise.
    bool gewaehlt = false;
    QString zahlung_art;
    bool bezahlt = false;
};
