#pragma once

// The two small dialogs of a new quote or order line: what kind of line (article or free text,
// with the price group), and the free-text line with its prices.

#include "main/articles/artikelsuche_uebernahme.h"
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

    // Set on saving: the line (no article) and its quantity.
    std::optional<artikelsuche::Angebotszeile> zeile;
    double menge = 0;

    // The prices after a click into box `index` (0 quantity, 4 net, 5 rate, 8 gross, ...).
    void preise_rechnen(int index);
    void cmd_SPEICHERN_exit_Click();

protected:
    void Form_Load() override;

private:
    int letzter_Feld_Index = 0;
};
