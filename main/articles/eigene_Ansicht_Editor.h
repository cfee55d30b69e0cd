#pragma once

// The editor of a list window's own view: which columns of a table it shows, in which order.
// The list is stored per workstation and company in configs (property "Felder"). Only columns
// the table really has are offered, shown and stored, because the list window puts the names
// into its query.

#include "platform/forms/forms.h"
#include "platform/forms/listbox.h"

#include <QLabel>
#include <QPushButton>

class eigene_Ansicht_Editor : public forms::Form
{
    Q_OBJECT

public:
    eigene_Ansicht_Editor();

    // Set by the caller before the window loads.
    QString Formular; // the list window's name: configs category
    QString VorschautabelleObjekt; // its list control's name: configs object
    QString Tabelle; // the table whose columns are offered

    QLabel *lbl_verfuegbar;
    QLabel *lbl_angezeigt;
    forms::ListBox *Combo_spalte;
    forms::ListBox *List_uebernommene_Felder;
    QPushButton *cmd_uebernehme_Feld;
    QPushButton *cmd_entferne_Feld;
    QPushButton *cmd_artikel_loeschen;
    QPushButton *cmd_schiebe_hoch;
    QPushButton *cmd_schiebe_runter;
    QPushButton *cmd_SPEICHERN_exit;

    void felder_liste_laden();
    void cmd_uebernehme_Feld_Click();
    void cmd_entferne_Feld_Click();
    void cmd_schiebe_hoch_Click();
    void cmd_schiebe_runter_Click();
    void cmd_SPEICHERN_exit_Click();

    // configs.Wert holds at most this many characters.
    static constexpr int hoechstlaenge = 200;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    // The table's column of that name (letter case ignored) in the table's spelling.
    QString spalte(const QString &name) const;
    void tauschen(int von, int nach);

    bool zentriert_ = false;
};

namespace artikel {

// The editor for the article window's own view (table Artikel), shown modally.
void eigene_ansicht_bearbeiten();
// The same editor loaded, not shown.
eigene_Ansicht_Editor *eigene_ansicht_editor_laden();

} // namespace artikel
