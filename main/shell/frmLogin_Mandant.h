#pragma once

// The company log-in, the program's start window: sets the program-wide values, makes sure a
// database is configured, lists the companies, checks the chosen company's password and opens
// the main window. The main window's "Mandant Wechsel" loads it again to switch companies.

#include "main/shell/mandanten_liste.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <optional>

class frmLogin_Mandant : public forms::Form
{
    Q_OBJECT

public:
    frmLogin_Mandant();

    // What the window calls outside itself. Static, because the load step runs as soon as the
    // default instance is touched; tests replace them before that.
    struct Umgebung
    {
        // The main window's load step and show (default: hauptfenster_oeffnen).
        std::function<void()> hauptfenster_oeffnen;
        // The schema check after log-in: full table run and revision 1 on a database without
        // revision, else program version, cash-book and closing tables and the revisions.
        std::function<void()> schema_pruefen;
        // The data-source wizard, shown modally.
        std::function<void()> datenquellen_wahl;
    };
    static Umgebung &umgebung();
    // The defaults of the program.
    static Umgebung standard_umgebung();

    // The Access file by config.ini: DB_PFAD without trailing blanks, or daten001.mdb in the
    // program folder when DB_PFAD_APP reads as 1.
    static QString pfadregel();

    forms::DataGrid *grdDataGrid;
    QLineEdit *txt_ID;
    QLineEdit *txtusername;
    QLineEdit *txtPassword;
    QLabel *lbl_PW;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QLabel *Picture_exit;
    QLabel *lblCopyright;
    QLabel *lblTitle;
    QLabel *lblVersion;
    QLabel *lblLabels;

    bool LoginSucceeded = false;

    // The Access file the window uses.
    QString datenbankpfad() const { return pfad_; }
    // The company list as read at load; empty when it could not be read.
    const anmeldung::Mandantenliste &liste() const { return liste_; }

    void cmdOK_Click();
    void cmdCancel_Click();
    void Picture_exit_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void immer_oben(bool an);
    // Refuses a MariaDB database that a copy from an Access file left unfinished and offers the
    // data-source window until another is chosen; false when the program ends instead.
    bool uebertragung_abgeschlossen();
    // A server without a company while the file used before holds the shop: the copy is still
    // to be made, and the start may go back to the file.
    void zur_datei_anbieten();
    void zeile_gewechselt();
    const anmeldung::Mandant *aktuelle_zeile() const;
    void listenfehler_zeigen();
    void anmelden();

    // The database values of Public; a company switch that ends without log-in puts back the
    // ones the program ran with.
    struct Datenbankwerte
    {
        QString anbindung, odbc_treiber, server, socket, user, passwort, name, pfad, passwort_mdb;
        unsigned port = 0;
        static Datenbankwerte lesen();
        void setzen() const;
    };

    forms::MemoryRecordSource *datPrimaryRS;
    std::optional<Datenbankwerte> bisherige_werte_;
    QString pfad_;
    anmeldung::Mandantenliste liste_;
    int aktuelle_id_ = 0;
    bool ok_laeuft_ = false;
};
