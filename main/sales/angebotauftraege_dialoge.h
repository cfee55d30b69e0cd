#pragma once

// The small dialogs of the quote and order window: what kind of new line (article or free text,
// with the price group), the free-text line with its prices, and the payment of the invoice a
// conversion creates.

#include "main/articles/artikelsuche_uebernahme.h"
#include "main/core/verkaufszeile.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/events.h"
#include "platform/forms/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

class angebotauftraege_neu_art_auswahl : public forms::Form
{
    Q_OBJECT

public:
    angebotauftraege_neu_art_auswahl();

    forms::ComboBox *Preisgruppe;
    QPushButton *cmd_normal_artikel;
    QPushButton *cmd_schnell_artikel;

    // "LAGERARTIKEL", "FREIARTIKEL", or "" when the dialog was closed otherwise.
    QString artikelartauswahl;
    QString preisgruppe; // the text of Preisgruppe at the article choice

protected:
    void Form_Load() override;
};

class angebotauftraege_frei_text_artikel : public forms::Form
{
    Q_OBJECT

public:
    angebotauftraege_frei_text_artikel();

    forms::ControlArray<QLineEdit> txtFields; // 0 Menge, 3 text, 4 net, 8 gross, 5 rate, 9, 12
    forms::ComboBox *Combo_MwST_Satz;
    QPushButton *cmd_preis_neu;
    QPushButton *cmd_SPEICHERN_exit;
    QPushButton *cmd_bearbeiten_ABBRUCH;
    forms::ControlArray<QLabel> Waehrung_Kurzname;

    // Set on saving: the line (no article) with its quantity and the price as set.
    std::optional<artikelsuche::Angebotszeile> zeile;

    // The prices after a click into box `index` (0 quantity, 4 net, 5 rate, 8 gross, ...). The
    // price box typed into or clicked last (gross for 0 and 8, net for 4 and 5) is the price as
    // set; the other one shows the price that follows from it, in cents.
    void preise_rechnen(int index);
    void cmd_SPEICHERN_exit_Click();

protected:
    void Form_Load() override;

private:
    // The line as the boxes hold it; none while a box holds no number (`fehler` then names it).
    std::optional<posten::Zeile> eingabe(QString *fehler = nullptr) const;

    int letzter_Feld_Index = 0;
    posten::Basis basis_ = posten::Basis::netto;
};

// Before a quote or order becomes a sale: how its invoice is paid. The quote has no payment kind
// of its own, so it is asked here, before the booking.
class angebotauftraege_zahlung : public forms::Form
{
    Q_OBJECT

public:
    angebotauftraege_zahlung();

    forms::ComboBox *Combo_Zahlung_Art;
    forms::ComboBox *Combo_Zahlung_Status;
    QPushButton *cmd_umwandeln;
    QPushButton *cmd_abbruch;

    // Set by cmd_umwandeln: the payment kind (one of belege::zahlungsarten()) and whether the
    // invoice is paid now; false when the dialog was closed otherwise.
    bool gewaehlt = false;
    QString zahlung_art;
    bool bezahlt = false;

protected:
    void Form_Load() override;
};
