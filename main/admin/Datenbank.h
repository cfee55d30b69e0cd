#pragma once

// The database tools window ("Datenbank Administration und Bereinigung"): clean-ups of log
// tables by age, removal of temporary sale tables, the copy and compaction of the database
// file, the table check, the reset of window places, a new start for invoice numbers, the sales
// export, and the doors to the table explorer, the clean-up wizard and the error log.

#include "platform/forms/forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <functional>

class Datenbank : public forms::Form
{
    Q_OBJECT

public:
    static inline const QString fenstername = QStringLiteral("Datenbank");

    // The windows and tools of other areas it opens; unset ones leave their button disabled.
    struct Umgebung
    {
        std::function<void(const QString &)> taskmanager;
        std::function<void(const QString &)> task_kill;
        std::function<void()> fehlerprotokoll_zeigen;
        std::function<void()> explorer_zeigen;
        std::function<void()> bereinigung_zeigen;
        std::function<void()> access_nach_sql_zeigen;
        std::function<void()> kunde_id_0_bereinigen;
        std::function<QString()> hersteller_url;
    };
    static Umgebung &umgebung();

    Datenbank();

    QTabWidget *SSTab1;
    QLineEdit *txt_monate_AKTION_STATUS_loesch;
    QLineEdit *txt_monate_Artikel_Kundenpreise_loesch;
    QLineEdit *txt_tage_Bestandsprotokoll_loesch;
    QLineEdit *Text_DB_Copy_Dir;
    QLabel *lbl_anzahl_DS_AKTION_STATUS;
    QLabel *lbl_anzahl_DS_Kundenpreise;
    QLabel *lbl_anzahl_DS_Bestandsprotokolle;
    QLabel *lbl_anzahl_DS_Verkauf_Dateien;
    QLabel *lbl_db_dateigroesse;
    QPushButton *cmd_fix_fenster_groessen;
    QPushButton *cmd_tabellen_pruefen;
    QPushButton *cmd_db_explorer;
    QPushButton *cmd_db_compress;
    QPushButton *cmd_DB_copy;
    QPushButton *Cmd_copy_Access_to_SQL;
    QPushButton *Cmd_Datenbereinigung;
    QPushButton *Cmd_show_fehlerprotokoll;
    QPushButton *cmd_temporaere_Verk_Tabellen_loeschen;
    QPushButton *cmd_Bestandsprotokoll_bereinigen;
    QPushButton *cmd_AKTION_STATUS_bereinigen;
    QPushButton *cmd_Artikel_Kundenpreise_bereinigen;
    QPushButton *Cmd_Datenexport;
    QPushButton *cmd_Rechnung_Nr_start;
    QPushButton *cmd_check_schnellkunde_IDs;

    void anzahlen_anzeigen();
    void cmd_temporaere_Verk_Tabellen_loeschen_Click();
    void cmd_DB_copy_Click();
    void cmd_db_compress_Click();
    void cmd_fix_fenster_groessen_Click();
    void Cmd_Datenexport_Click();
    void cmd_tabellen_pruefen_Click();
    void cmd_Rechnung_Nr_start_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    void nach_alter_bereinigen(int protokoll, QLineEdit *feld);
};
