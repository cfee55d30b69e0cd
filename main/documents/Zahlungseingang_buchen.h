#pragma once

// The dialog that books the payment of one invoice: the planned payment kind (changeable while
// the invoice is open), the kind actually used, the shipping method and a note. It writes only
// on save and tells its caller through `gebucht`.

#include "platform/forms/events.h"
#include "platform/forms/form.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVariant>
#include <functional>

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
    QPushButton *cmd_Zahlung_Status_gebucht;

    // Fills the dialog from the database and the setting (it saves nothing).
    void zahlung_eingang_speichern();
    void cmd_Zahlung_Status_gebucht_Click();

protected:
    void Form_Load() override;

private:
    bool speichert_ = false;
    QString schluessel_;
};
