#pragma once

// The listing-fee calculator: base fee by start price and quantity or auction class, plus the
// ticked options and pictures, computed at every change from the fee rules in config.ini.
// Opened by the main menu and by the counter sale; only the latter may take the fee over.

#include "main/marketplace/verkaufsziel.h"
#include "platform/forms/form.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>

class Angebotsgebuehr_Rechner : public forms::Form
{
    Q_OBJECT

public:
    Angebotsgebuehr_Rechner();

    static inline const QString fenstername = QStringLiteral("Angebotsgebuehr_Rechner");

    QLineEdit *txt_geb_menge, *txt_startpreis, *txt_gebuehr, *txt_geb_anz_bilder;
    QRadioButton *Option_Normale_Auktion, *Option_Autos, *Option_Motorraeder;
    QPushButton *cmd_Einstellungen, *cmd_uebergabe, *cmd_abbruch;
    // Check box "Check_txt_geb_<option>" and price box "txt_geb_<option>" by option name
    // ("untertitel"); the picture price "bildpreis" has a price box only.
    QMap<QString, QCheckBox *> optionen;
    QMap<QString, QLineEdit *> preise;

    gebuehren::Verkaufsziel verkauf;

    // Computes the fee for the start price with the window's choices and shows it.
    QString berechnen(const QString &startpreis);
    void cmd_uebergabe_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    bool rechnet_ = false;
};

namespace marktplatz {

// The menu entry: the window loaded with the start price "1.00" computed, not yet shown.
Angebotsgebuehr_Rechner *angebotsgebuehr_rechner_laden();
// The counter sale's button: the same, shown modally with the take-over into that sale.
void angebotsgebuehr_fuer_verkauf(gebuehren::Uebernahme uebernahme);

} // namespace marktplatz
