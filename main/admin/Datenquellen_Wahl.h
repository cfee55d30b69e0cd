#pragma once

// The data-source wizard: where the program keeps its data (Access-kind file or MySQL server,
// the database file's place, the work folder). Shown modally; it hands back config.ini, the
// folder and the database file it creates, and Public::DB_Pfad after creating a file.

#include "main/core/serverzugang.h"
#include "platform/forms/forms.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <optional>

class Datenquellen_Wahl : public forms::Form
{
    Q_OBJECT

public:
    Datenquellen_Wahl();

    forms::ControlArray<QLabel> Label;
    forms::ControlArray<QLabel> Label5;
    forms::ControlArray<QRadioButton> Option_Anbindung; // 1 MySQL, 3 Access
    forms::ControlArray<QRadioButton> Option_DB_Pfad; // 0 shared folder, 1 program folder, 2 other
    forms::ControlArray<QRadioButton> Option_Arbeitspfad;

    QWidget *pic_sql;
    QWidget *Picture_mdb;
    QLineEdit *txt_server; // "host", "host:port" or "[IPv6 address]:port"
    QLineEdit *txt_user;
    QLineEdit *txt_passwort;
    QLineEdit *txt_tabelle;
    QLineEdit *txt_DBSQL_Driver; // hidden: the driver setting of older config.ini files
    QPushButton *cmd_loesche_server_und_tabelle; // objectName "cmd_lösche_server_und_tabelle"
    QLabel *Label2;
    QLabel *Picture_Anbindung_SQL_Default;
    QLineEdit *Datenbank_pfad;
    QPushButton *cmd_db_auswaehlen;
    QCheckBox *DB_PFAD_APP;
    QLineEdit *lbl_Arbeitsverzeichnis;
    QLabel *Hinweis1;
    QLabel *Hinweis2;
    QPushButton *cmd_create_database;
    QPushButton *cmd_create_workspace;
    QPushButton *cmd_SPEICHERN;

    // The selected choice of each place, -1 when none.
    int db_wahl() const { return db_gruppe_->checkedId(); }
    int arbeitspfad_wahl() const { return arbeit_gruppe_->checkedId(); }

    void cmd_SPEICHERN_Click();
    // How Save tries the server values; Public::server_pruefen unless a test of the storing
    // alone puts another in.
    static std::function<Public::Serverpruefung(const Public::Serverzugang &)> &verbindungstest();
    void cmd_create_database_Click();
    void cmd_create_workspace_Click();
    void cmd_db_auswaehlen_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void db_wahl_gewaehlt(int wahl);
    void arbeitspfad_gewaehlt(int wahl);
    void art_gewaehlt(int index);
    void hinweis_setzen(QLabel *hinweis, const QString &text, bool datenbank);
    void waehlen(QButtonGroup *gruppe, int wahl);
    // Tries the typed values; says what is wrong, offers to create a missing database. The
    // finding when the server takes them.
    std::optional<Public::Serverpruefung> server_erreichbar(const Public::Serverzugang &zugang);
    // Going back from the server to the file it was copied from: refused once the server holds
    // bookings the file lacks, else only after the warning.
    bool rueckweg_erlaubt();

    QButtonGroup *anbindung_gruppe_;
    QButtonGroup *db_gruppe_;
    QButtonGroup *arbeit_gruppe_;
};
