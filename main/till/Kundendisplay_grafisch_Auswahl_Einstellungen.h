/*
 * Declares the window whose combo box holds the pending monitor choice, while the buttons refresh,
 * change, test, store or drop it. The controls and their click handlers are public and can be
 * reached from outside; the monitor list and the loading step are not.
 */
#pragma once

// The choice of the monitor that carries the graphical customer display (config.ini section
// Kasse), with a count of the monitors and a test that opens the display with its panel.

#include "main/core/monitore.h"
#include "platform/forms/forms.h"

#include <QLabel>
#include <QPushButton>
#include <memory>

namespace forms {
class ComboBox;
}

class Kundendisplay_grafisch_Auswahl_Einstellungen : public forms::Form
{
    Q_OBJECT

public:
    static inline const QString fenstername =
        QStringLiteral("Kundendisplay_grafisch_Auswahl_Einstellungen");
    static inline const QString hilfe_text = QStringLiteral(
        "Das Kundendisplay muss auf einen anderen Monitor dargestellt werden wie die "
        "Hauptanwendung selbst. Sollte im laufenden Betrieb die Anzeige bei Falschkonfiguration "
        "oder nicht ansprechbaren Monitor doch auf dem Hauptbildschirm dargestellt werden, kann "
        "durch einen Doppelklick mit der Maus auf das Vollbild der Kundendisplayanzeige das "
        "Editor Menü angezeigt und darüber die Ausgabe temporär wieder deaktiviert werden.");
    static inline const QString warnung_text =
        QStringLiteral("Achtung! Das Kundendisplay darf nicht auf dem selben Bildschirm wo hie "
                       "Hauptanwendung läuft dargestellt werden!");

    Kundendisplay_grafisch_Auswahl_Einstellungen();
    ~Kundendisplay_grafisch_Auswahl_Einstellungen() override;

    // The widgets are created in the constructor with the form as parent, so Qt deletes them
    // together with it. These pointers do not own them and must not be deleted separately.
    QPushButton *Command1;
    QPushButton *Command3;
    QPushButton *cmd_load_display_form_to_window;
    QLabel *Label_Ausgabe;
    // Its text, not the selected index, is what gets tested and saved, so a typed number counts as
    // well.
    forms::ComboBox *Combo_Monitor_auswahl;
    QLabel *Label_anzahl_monitore_info;
    QLabel *Label_Hilfe;
    QLabel *Label_Warnung;
    QPushButton *cmd_SPEICHERN;
    QPushButton *cmd_bearbeiten_ABBRUCH;

    void Command1_Click();
    void Command3_Click();
    void cmd_load_display_form_to_window_Click();
    void cmd_SPEICHERN_Click();
    void cmd_bearbeiten_ABBRUCH_Click();

protected:
    void Form_Load() override;

private:
    // Owned result of the latest monitor query. Form_Load and Command1_Click replace it, so
    // pointers into the old list must not be kept across a refresh.
    std::unique_ptr<clsMonitors> monitore_;
};
