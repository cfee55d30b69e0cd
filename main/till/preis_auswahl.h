#pragma once

// The price-choice window: the price finder shows it modally when more than the list price
// applies. The cashier takes a listed price, types an own one, or switches the unit; the choice
// goes back through Preis_Auswahl_netto, Preis_Auswahl_brutto and Preis_Auswahl_VPE.

#include "platform/forms/forms.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class Preis_auswahl : public forms::Form
{
    Q_OBJECT

public:
    Preis_auswahl();

    forms::ControlArray<QLabel> Label;
    forms::ControlArray<QLabel> Label1;
    QLabel *lbl_akuelleartikelmenge;
    QLabel *lbl_akuellekunde;
    forms::ComboBox *Combo_VPE;
    forms::ControlArray<QFrame> Picture_Preis;
    forms::ControlArray<QLabel> Label_PreisNR;
    forms::ControlArray<QLabel> Label_Preis_Bezeichnung;
    forms::ControlArray<QLabel> Preis_info1;
    forms::ControlArray<QLabel> Label_netto;
    forms::ControlArray<QLabel> Label_brutto;
    forms::ControlArray<QPushButton> cmd_uebernehmen;
    QFrame *Picture_EndPreis;
    QLineEdit *txt_netto;
    QLineEdit *txt_brutto;

    // Rows listed by the last build.
    int zeilenanzahl() const { return zeilen_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool &cancel) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    static constexpr int Eigener_Preis = 7;

    void preise_anzeigen();
    void Combo_VPE_Click();
    void uebernehmen(int index);
    void eigenen_preis_umrechnen(bool von_netto);
    void erste_zeile_fokussieren();

    int zeilen_ = 0;
    bool laedt_ = false;
};

namespace till {

// Makes the price finder show Preis_auswahl; the program calls it once at start.
void preisauswahl_einrichten();

} // namespace till
