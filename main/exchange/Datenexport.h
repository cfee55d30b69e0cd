#pragma once

// The export designer: the caller hands over its name, table expression and condition; the user
// picks and orders the columns, chooses file and options, and "übernehmen" stores a new
// selection and runs the export. Always opened modally through datenexport_oeffnen.

#include "platform/forms/form.h"

#include <QVariantList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {
class ComboBox;
class ListView;
} // namespace forms

class Datenexport : public forms::Form
{
    Q_OBJECT

public:
    Datenexport();

    // Hand-over members.
    QString UEBERGABE_Fenster_export;
    QString SQL_Bedingung_CSV_EXP;
    // The values bound to the "?" marks of the condition.
    QVariantList SQL_Bedingung_werte;
    // The FROM text with the joins of the listed tables; empty: the tables as listed.
    QString SQL_Tabellen_verknuepfung;
    QString EXP_Ordner;
    bool export_direct = false;
    QString CSV_DAT_NAME_ZU_SPEICHERN;

    // The stored queries of the hand-over name (the opener runs it once the name is set).
    void abfragen_liste_laden();
    void cmd_lade_verfuegbare_felder_Click();
    void cmd_uebernehme_selektierte_Adr_Click();
    void cmd_uebernehme_alle_Adr_Click();
    void cmd_entferne_selektierte_Adr_Click();
    void cmd_alle_selektierte_Adr_Click();
    void cmd_schiebe_hoch_Click();
    void cmd_schiebe_runter_Click();
    void Listview1_Click();
    void cmd_abfragen_loeschen_Click();
    void cmd_save_konfig_Click();
    void cmd_export_datei_wahl_Click();
    void txt_export_CSV_LostFocus();
    void cmd_uebernehmen_Click();
    // The rules of the option boxes, applied when one loses the focus.
    void optionen_LostFocus(QCheckBox *box);

    forms::ComboBox *Combo_Tabelle;
    QPushButton *cmd_lade_verfuegbare_felder;
    forms::ListView *Tabelle_Ergebnis;
    forms::ListView *List_uebernommene_E_Mail_Adressen;
    QPushButton *cmd_uebernehme_selektierte_Adr, *cmd_uebernehme_alle_Adr,
        *cmd_entferne_selektierte_Adr, *cmd_alle_selektierte_Adr, *cmd_schiebe_hoch,
        *cmd_schiebe_runter;
    forms::ListView *Listview1;
    QPushButton *cmd_abfragen_loeschen;
    QLineEdit *txt_abfrage_bez, *abfrageFelder, *txt_export_CSV;
    QPushButton *cmd_export_datei_wahl;
    QCheckBox *Check_Daten_an_vorh_anhaengen, *Check_SpaltenBezeichnung_exp,
        *Check_Abfrage_string_exp, *Check_default_abfrage;
    QPushButton *cmd_save_konfig, *cmd_uebernehmenfghfghfgh;
    QLabel *INFO1;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void verschieben(int richtung);
    qint64 gewaehlte_abfrage() const;
};

// What a caller hands over; `bedingung` empty: the designer only stores a new selection.
struct Exportaufruf
{
    QString fenster; // UEBERGABE_Fenster_export
    QString tabellen; // Combo_Tabelle
    bool export_direct = false;
    QString bedingung;
    QVariantList werte;
    QString ordner; // EXP_Ordner
    // The FROM text joining the tables of `tabellen`, for callers whose rows need joins.
    QString verknuepfung;
};

// The one opener: hands over, lists the available fields and shows the designer modally.
void datenexport_oeffnen(const Exportaufruf &aufruf);
