#pragma once

// The final-value fee calculator: the fee of a sale price by auction class, computed at every
// change from the fee rules in config.ini. Opened by the main menu with the price "1.00" and by
// the counter sale with its line's gross total; only the latter may take the fee over.

#include "main/marketplace/verkaufsziel.h"
#include "platform/forms/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace gebuehren {
enum class Auktionsart;
} // namespace gebuehren

class Verkaufsprovision_Rechner : public forms::Form
{
    Q_OBJECT

public:
    Verkaufsprovision_Rechner();

    static inline const QString fenstername = QStringLiteral("Verkaufsprovision_Rechner");

    QRadioButton *option_verk_prov_normale_auktion, *option_verk_prov_autos,
        *option_verk_prov_motorraeder;
    QLineEdit *txt_Art_preis, *txt_verk_prov_geb;
    QLabel *Label16;
    QPushButton *cmd_Einstellungen, *cmd_uevergabe_verk_prov, *cmd_abbruch_verk_prov;

    gebuehren::Verkaufsziel verkauf;

    // Writes the price, computes and shows the fee; the fee text, "" when nothing was computed.
    QString verk_prov_errechnen(const QString &preis);
    void cmd_uevergabe_verk_prov_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    gebuehren::Auktionsart auktionsart() const;
    bool rechnet_ = false;
};

namespace marktplatz {

// The menu entry: the window loaded with the price "1.00" computed, not yet shown.
Verkaufsprovision_Rechner *verkaufsprovision_rechner_laden();
// The counter sale's button: computes its price and shows the window modally with the take-over.
void verkaufsprovision_fuer_verkauf(const QString &preis, gebuehren::Uebernahme uebernahme);

} // namespace marktplatz
