#pragma once

// The import window: a CSV file previewed in the grid, its columns mapped to the fields of the
// chosen table in the grid's header row, and imported as new rows or as updates; the settings
// can be kept as named profiles.

#include "platform/forms/form.h"

#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QXprogressBar;

namespace forms {
class ComboBox;
class FlexGrid;
template<class T> class ControlArray;
} // namespace forms

class Datenimport : public forms::Form
{
    Q_OBJECT

public:
    Datenimport();
    ~Datenimport() override;
    static inline const QString fenstername = QStringLiteral("Datenimport");
    // "Datensicherung": shows the backup window (set by the program, which knows that window).
    static inline std::function<void()> datensicherung_zeigen;
    // The main window's task bar (set by the program).
    static inline std::function<void(const QString &)> taskmanager;
    static inline std::function<void(const QString &)> task_kill;

    void Cmd_Vorschau_Click();
    void cmd_insert_table_Click();
    void Combo_Tabelle_Name_Click();
    void Combo_Spalte_Auswahl_Click();
    void spaltenauswahl_anzeigen();
    void Option_IMPORT_AUSWAHL_Click(int index);
    void Option_Update_Art_Click(int index);
    void Option_Import_Methode_DS_Updaten_Click(int index);
    void Cmd_Imput_Datei_waehlen_Click();
    void cmd_text_oeffnen_Click();
    void txt_Imput_Datei_DblClick();
    void cmd_voreinstellungen_speichern_Click();
    void Combo_Voreinstellung_Profil_Click();
    void cmd_artikel_loeschen_Click();

    QFrame *Picture_quelle, *Picture_IMPORT_CSV, *Picture_IMPORT_MDB_EBAY, *Picture_Update_Methode,
        *Picture_akt_import_Status;
    QRadioButton *Option_IMPORT_AUSWAHL[2];
    QRadioButton *Option_Update_Art[2];
    QRadioButton *Option_Import_Methode_DS_Updaten[3];
    forms::ComboBox *Combo_Voreinstellung_Profil, *Combo_Tabelle_Name, *Combo_Spalte_Auswahl,
        *Combo_spalte_Vergleich, *Combo_Bestand, *Combo_Addition_Faktor;
    QPushButton *cmd_voreinstellungen_speichern, *cmd_artikel_loeschen, *Cmd_Imput_Datei_waehlen,
        *cmd_text_oeffnen, *Cmd_Vorschau, *cmd_Einlesen, *cmd_insert_table, *Command2, *Command1;
    QLineEdit *txt_Imput_Datei, *txt_Trennzeichen, *txt_start_ab_zeile_nr;
    QLabel *Label_einlesenINFO, *lbl_Zeichensatz, *lbl_neueintag_info, *lbl_aktualiserungen_info,
        *lbl_ignoriert, *lbl_ignoriert2, *lbl_sonstige_fehler, *lbl_ausgelassene_spalten;
    forms::FlexGrid *MSHFlexGrid1;
    QXprogressBar *QXprogressBar1;

    int zeilen_anzahl = 0;
    int spalten_anzahl = 0;
    int auswahl_spalte = 0;
    int auswahl_zeile = 0;
    bool import_abbrechen = false;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    QStringList kopf() const;
    void profilliste_fuellen();
    // Names the mapped columns the import leaves out, whole in the tool tip.
    void ausgelassene_spalten_zeigen();
    // The preview grid takes the height the window leaves.
    void hoehen_anpassen();
    bool laeuft_ = false;
};
