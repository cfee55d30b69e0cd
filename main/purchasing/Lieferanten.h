#pragma once

// The supplier window: a searchable list of the suppliers (shared by all companies), the record
// on two tabs, creating, editing, saving and deleting a supplier, and the supplier's online-server
// access data.

#include "platform/forms/boundgrid.h"
#include "platform/forms/datepicker.h"
#include "platform/forms/forms.h"
#include "platform/forms/recordsetsource.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

class Lieferanten : public forms::Form
{
    Q_OBJECT

public:
    Lieferanten();

    QTabWidget *SSTab1;
    QLineEdit *txt_Suchstring;
    forms::ComboBox *Combo_suche_in_Spalte;
    forms::ComboBox *Combo_suche_nach_Datum;
    forms::DatePicker *txt_DATUM_von;
    forms::DatePicker *txt_DATUM_bis;
    QTabBar *SSTab1_Ansicht;
    forms::DataGrid *grdDataGrid;
    forms::ControlArray<QLineEdit> txtFields;
    forms::ComboBox *Combo_Online_Server_Sync_Methode;
    QFrame *Picture_SYNC_UserDaten;
    QLineEdit *txt_DBSQL_Driver;
    QPushButton *cmd_SYNC_test;
    QLabel *ID_Nummer;
    QPushButton *cmd_neu_DS;
    QPushButton *cmd_bearbeite_DS;
    QPushButton *cmd_bearbeiten_ABBRUCH;
    QPushButton *cmd_loesche_DS;
    QPushButton *cmd_SPEICHERN;
    QPushButton *cmd_Default_Textvorlagen;
    QPushButton *Command_zurueck;
    QPushButton *Command_weiter;

    QString DATENSATZ_STATUS; // "RUHE", "NEU", "BEARBEITEN"

    // Lists exactly the supplier `id` (the picker's hand-back without caller); refused while a
    // supplier is being created or edited.
    void erweiterte_suche(qint64 id);
    void lieferantenliste_laden();
    void lieferant_laden();
    void cmd_neu_DS_Click();
    void cmd_bearbeite_DS_Click();
    void cmd_bearbeiten_ABBRUCH_Click();
    void cmd_SPEICHERN_Click();
    void cmd_loesche_DS_Click();
    // The test of the supplier's online-server access (on the stored settings).
    void cmd_SYNC_test_Click();
    qint64 aktuelle_id() const;

    static inline const QString fenstername = QStringLiteral("Lieferanten");

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    void aufbauen();
    void felder_sperren(bool gesperrt);
    void bearbeitung(bool aktiv);
    void SSTab1_Click();
    void sync_zugangsdaten_anzeigen();
    void blaettern(int schritt);

    QPointer<forms::RecordsetSource> quelle_;
    QStringList sicherung_;
    qint64 nur_id_ = 0; // the given supplier of erweiterte_suche, for one reload
    bool laedt_ = false;
};
