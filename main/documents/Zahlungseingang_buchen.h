#pragma once

// The dialog that books the payment of one invoice: the planned payment kind (changeable while
// the invoice is open), the kind actually used, the shipping method, a note, the amount received
// (the invoice's total; part payments are not booked here) and the day it came in. It writes
// only on save ("Abbrechen" closes it without writing) and tells its caller through `gebucht`.

#include "platform/forms/events.h"
#include "platform/forms/form.h"
#include "platform/text/currency.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>
#include <functional>
#include <optional>

class Zahlungseingang_buchen : public forms::Form
{
    Q_OBJECT

public:
    Zahlungseingang_buchen();

    static inline const QString fenstername = QStringLiteral("Zahlungseingang_buchen");

    QVariant rechnungnummer; // set by the caller before the dialog is shown
    // Runs after the payment was booked, before the dialog closes.
    std::function<void()> gebucht;

    forms::ComboBox *lbl_Zahlung_art;
    forms::ComboBox *lbl_Zahlung_art_bestaetigt;
    forms::ComboBox *Combo_Versandart;
    QLineEdit *txt_Buchungsvermerk;
    QLineEdit *txt_Betrag; // the amount received: the invoice's total
    QLineEdit *txt_Zahlung_Datum; // the day it came in, today unless typed
    QPushButton *cmd_Zahlung_Status_gebucht;
    QPushButton *cmd_Abbrechen; // closes without writing

    // The day of the booking just saved, for the caller's confirmation.
    QDate zahlung_datum;

    // Fills the dialog from the database and the setting (it saves nothing).
    void zahlung_eingang_speichern();
    void cmd_Zahlung_Status_gebucht_Click();

protected:
    void Form_Load() override;

private:
    bool speichert_ = false;
    QString schluessel_;
    std::optional<text::Currency> rechnungsbetrag_; // read at load
};
