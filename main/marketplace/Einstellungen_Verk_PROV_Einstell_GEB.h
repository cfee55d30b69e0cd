#pragma once

// The fee-rules window: the 57 values of section Verkaufsprovision_Rechner in their boxes,
// saved on request, with the defaults and the two checks of the price bands.

#include "main/marketplace/gebuehrenregeln.h"
#include "platform/forms/form.h"

#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>

class QGroupBox;

class Einstellungen_Verk_PROV_Einstell_GEB : public forms::Form
{
    Q_OBJECT

public:
    Einstellungen_Verk_PROV_Einstell_GEB();

    static inline const QString fenstername =
        QStringLiteral("Einstellungen_Verk_PROV_Einstell_GEB");

    QPushButton *cmd_geb_standard_herstelen, *cmd_speichern, *Cmd_abbruch;
    QTabWidget *SSTab1;
    QGroupBox *frm_einstellgebuehren, *frm_Verkaufsprovision;
    QPushButton *cmd_pruef_einst_geb, *cmd_pruef_verk_prov;

    // The box of a key.
    QLineEdit *feld(const QString &schluessel) const { return felder_.value(schluessel); }

    void cmd_speichern_Click();
    void cmd_geb_standard_herstelen_Click();
    void pruefen(bool einstellgebuehren);

protected:
    void Form_Load() override;

private:
    gebuehren::Regelwerte werte() const;
    void anzeigen(const gebuehren::Regelwerte &werte);

    QMap<QString, QLineEdit *> felder_;
};

namespace gebuehren {

// The calculators' and the settings window's "Berechnung Grundlagen": the window, modal.
void regeln_fenster_zeigen();

} // namespace gebuehren
