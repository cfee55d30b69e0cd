#pragma once

// "Access Datenbank in SQL Datenbank exportieren": creates the program's tables on the MySQL
// server of the settings, copies the rows of the Access-kind file into them, and links to an
// outside converter. Opened by the database tools window's "Übertragen".

#include "platform/forms/forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class Datenbank_convert_mdb_to_SQL : public forms::Form
{
    Q_OBJECT

public:
    static inline const QString fenstername = QStringLiteral("Datenbank_convert_mdb_to_SQL");

    Datenbank_convert_mdb_to_SQL();

    QLineEdit *txt_link1;
    QPushButton *cmd_open_sql_freewaretool;
    QPushButton *cmd_tabellen_pruefen;
    QPushButton *Cmd_start;
    QLabel *lbl_Status;

    void cmd_open_sql_freewaretool_Click();
    void cmd_tabellen_pruefen_Click();
    void Cmd_start_Click();

private:
    bool laeuft_ = false;
};
