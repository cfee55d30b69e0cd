#pragma once

// The graphical customer display: a borderless window, maximized on the monitor that faces the
// customer, with a welcome line, two display lines (left and right part each), the company logo,
// a background picture, the operator and a clock. The pole-display output shows it and hands it
// the four line parts (fill_data); its look comes from the layout records of table configs.

#include "main/core/formhilfen.h"
#include "main/core/monitore.h"
#include "platform/forms/forms.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <memory>

namespace forms {
class ComboBox;
}

class Kundendisplay_grafisch : public forms::Form
{
    Q_OBJECT

public:
    static inline const QString fenstername = QStringLiteral("Kundendisplay_grafisch");
    // Design inner area in twips.
    static constexpr int design_breite = 6885;
    static constexpr int design_hoehe = 4710;

    Kundendisplay_grafisch();
    ~Kundendisplay_grafisch() override;

    QLabel *Picture_Menu_oben;
    QLabel *Label_Welcome_Msg_Data;
    QLabel *Picture_Hintergrund;
    QLabel *Label_Zeile1_Data;
    QLabel *Label_Zeile1_Data2;
    QLabel *Label_Zeile2_Data;
    QLabel *Label_Zeile2_Data2;
    QLabel *Picture_Firmenlogo;
    QLabel *Picture_Menu_unten;
    QLabel *Label_Bediener_Caption;
    QLabel *Label_Bediener_Data;
    QLabel *Label_Datum_Uhrzeit;
    QWidget *Picture_Control;
    forms::ComboBox *Combo_Monitor_auswahl;
    QPushButton *cmd_load_display_form_to_window;
    QPushButton *cmd_exit;
    QPushButton *cmd_bearbeite_DS;
    QTimer *Timer1;

    // Replaces the six texts: operator, welcome line, and the two lines' left and right parts,
    // shown as given.
    void fill_data(const QString &zeile1_left, const QString &zeile1_right,
                   const QString &zeile2_left, const QString &zeile2_right);

    // Moves the window to the monitor whose number stands in the panel's box.
    void cmd_load_display_form_to_window_Click();
    // Switches the graphical display off (model "deaktiviert") and closes the window.
    void cmd_exit_Click();
    // The layout editor, modal over this window.
    void cmd_bearbeite_DS_Click();
    void Timer1_Timer();
    // The control panel, also shown by a double click on the background.
    void steuerung_zeigen();

    const clsMonitors &monitore() const { return *monitore_; }

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<clsMonitors> monitore_;
    FormResize resize_;
    bool resize_gebunden_ = false;
    double willkommen_basis_pt_ = 14.25;
};
