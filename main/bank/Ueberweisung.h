#pragma once

// The transfer window: the shop's outgoing credit transfers with the edit cycle, the bank
// lookup, the form print, the CSV export and the DTAUS file of the open transfers.

#include "main/bank/ueberweisung_daten.h"
#include "main/customers/kundensuche_uebernahme.h"
#include "platform/forms/form.h"

#include <QMap>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace forms {
class DataGrid;
class RecordsetSource;
} // namespace forms

class Ueberweisung : public forms::Form, public kundensuche::Ueberweisungsempfaenger
{
    Q_OBJECT

public:
    static inline const QString fenstername = QStringLiteral("Ueberweisung");
    enum class Zustand { RUHE, NEU, BEARBEITEN };

    Ueberweisung();

    // Shows the rows of the list query in all three grids; refused while editing.
    void erweiterte_suche(const ueberweisung::Abfrage &abfrage);
    // The customer window's list: the transfers of one customer.
    void kunde_zeigen(qint64 ku_id);
    void Datenbanken_laden();

    // The customer search's take-over.
    void txtFields(int index, const QString &text) override;
    QLineEdit *txtFields(int index) const { return felder_.value(index); }

    Zustand zustand() const { return zustand_; }
    int Anzahl_offene_ueberweisungen = 0;

    void cmd_neu_DS_Click();
    void cmd_bearbeite_DS_Click();
    void cmd_bearbeiten_ABBRUCH_Click();
    void cmd_SPEICHERN_Click();
    void cmd_loesche_DS_Click();
    void cmd_suche_Bank_Click();
    void Combo_Bankname_Click();
    void cmd_offene_ueberweisung_anzeigen_Click();
    void cmd_dta_datei_erstellen_Click();
    void cmd_drucken_Click();
    void cmd_export_grid_to_csv_Click();

    // The customer search for this window (the program sets it).
    static inline std::function<void()> kundensuche_zeigen;
    // The main window's task bar: the window's button on load, gone on unload (the program sets
    // them).
    static inline const QString taskname = QStringLiteral("ueberweisung");
    static inline std::function<void(const QString &)> taskmanager, task_kill;
    // The skin folder of the main window, ending in "/" (the program sets it).
    static inline std::function<QString()> skin;

    QPushButton *cmd_neu_DS = nullptr, *cmd_bearbeiten_ABBRUCH = nullptr,
                *cmd_bearbeite_DS = nullptr, *cmd_loesche_DS = nullptr, *cmd_SPEICHERN = nullptr;
    QLabel *Menu_oben = nullptr;
    QTabWidget *TabStrip1 = nullptr;
    QComboBox *Combo_Bankname = nullptr, *Combo_Drucker_Auswahl = nullptr;
    QPushButton *cmd_suche_Bank = nullptr, *cmd_suche_Kunde = nullptr, *cmd_suche_Kunde1 = nullptr;
    QLabel *Label_Auftraggeber_KTO = nullptr, *Label_Auftraggeber_Name = nullptr,
           *ID_Nummer = nullptr;
    forms::DataGrid *grdDataGrid = nullptr, *MSHFlexGrid_alle_ueberweisungen = nullptr,
                    *MSHFlexGrid_offene_ueberweisungen = nullptr;
    QPushButton *cmd_drucken = nullptr, *cmd_export_grid_to_csv = nullptr,
                *cmd_dta_datei_erstellen = nullptr, *cmd_offene_ueberweisung_anzeigen = nullptr;
    QLineEdit *txt_xpos = nullptr, *txt_ypos = nullptr;
    QRadioButton *Option_csv_export_Auswahl[2] = {};

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void zustand_setzen(Zustand z);
    void zeile_zeigen();
    ueberweisung::Felder felder_lesen() const;
    void felder_schreiben(const ueberweisung::Felder &f);
    void tab_gewechselt(int tab);
    void spaltenbreiten_setzen();
    void auftraggeber_zeigen();
    std::optional<qint64> gezeigte_id() const;
    // Says so when the shown transfer is exported.
    bool gesperrt_gemeldet(const QString &meldung) const;

    QMap<int, QLineEdit *> felder_;
    ueberweisung::Felder gesichert_;
    ueberweisung::Abfrage liste_abfrage_;
    forms::RecordsetSource *liste_ = nullptr;
    Zustand zustand_ = Zustand::RUHE;
    bool laedt_ = false;
};
