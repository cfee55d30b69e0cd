#pragma once

// The company window: the list of companies, one company's record on four tabs, its editing and
// saving, and the test of its online-server connection. The record logic lives in
// mandant_datensatz.h and mandant_online.h.

#include "main/core/datensatz_speichern.h"
#include "main/core/eingabehilfen.h"
#include "platform/ado/recordset.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/forms.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <functional>

namespace forms {
class RecordsetSource;
}

class Mandatenverwaltung : public forms::Form
{
    Q_OBJECT

public:
    Mandatenverwaltung();
    ~Mandatenverwaltung() override;

    // Windows of other areas that this one opens; the main window sets them. Unset ones do
    // nothing.
    struct Umgebung
    {
        std::function<void()> mitarbeiterverwaltung_zeigen;
        std::function<void(int mandant_id)> mail_konten_zeigen; // mail_Kontoverwaltung
        std::function<void(int mandant_id)> online_abfrage_zeigen; // Online_Abfrage, "Artikel"
        std::function<void(int mandant_id)> online_sync_zeigen; // Online_Server_synchronisieren
        std::function<void(const QString &nummer, const QString &name)> waehlen;
        // The main window's task bar: a button while the window is loaded.
        std::function<void(const QString &fenster)> taskmanager;
        std::function<void(const QString &fenster)> task_kill;
    };
    static void umgebung_setzen(Umgebung umgebung);

    // Record buttons and the company shown.
    QPushButton *cmd_neu_DS;
    QPushButton *cmd_bearbeite_DS;
    QPushButton *cmd_bearbeiten_ABBRUCH;
    QPushButton *cmd_loesche_DS;
    QPushButton *cmd_SPEICHERN;
    QLabel *ID_Nummer;
    QTabWidget *SSTab1;

    // Tab "Liste".
    forms::ControlArray<QRadioButton> Option_Firma_Auswahl;
    QWidget *Picture_Firma_Suche;
    forms::ComboBox *Combo_suche_in_Spalte;
    QLineEdit *txt_Suchstring;
    QDateEdit *txt_DATUM_von;
    QDateEdit *txt_DATUM_bis;
    forms::ComboBox *Combo_suche_nach_Datum;
    forms::DataGrid *grdDataGrid;
    QTabBar *SSTab1_Ansicht;

    // The record fields, 0 to 63.
    forms::ControlArray<QLineEdit> txtFields;
    // The company password is never shown: whether one is set, and its removal.
    QLabel *lbl_Kennwort_Status;
    // The database name the online runners open, shown under "Datenbank ID".
    QLabel *lbl_SYNC_Datenbankname = nullptr;
    QString sync_zugang_id_; // of the company shown, as stored
    QCheckBox *chk_Kennwort_entfernen;

    forms::ComboBox *Combo_Anrede;
    forms::ComboBox *Combo_Anrede_Liefer_Adr;
    forms::ComboBox *Combo_mail_auth_Auswahl;
    QDateEdit *DTPicker_Geburtsdatum;
    QPushButton *cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr;
    QPushButton *cmd_mail_adr_uebernehmen;
    QPushButton *cmd_mail_adr_uebernehmen2;
    QPushButton *mail_konto;
    forms::ControlArray<QPushButton> cmd_anrufen;
    QLabel *Bild1;
    QPushButton *cmd_suche_Bild;
    QPushButton *cmd_oeffne_explorer_internet;
    QPushButton *cmd_oeffne_explorer_ftp;
    QPushButton *cmd_oeffne_explorer_telnet;

    // The online-server panel.
    QWidget *Picture_online_server_SYNC;
    QWidget *Picture_SYNC_UserDaten;
    forms::ComboBox *Combo_Online_Server_Sync_Methode;
    QLineEdit *txt_DBSQL_Driver;
    QPushButton *cmd_SYNC_test;
    QPushButton *cmd_Online_server_sync;

    // "RUHE", "NEU" or "BEARBEITEN".
    QString Datensatz_Status;
    QStringList Textfelder_Sicherung;
    // Set when New proposes company number 1; its save makes that company the current one.
    bool erster_Mandant = false;

    // Saves the record; true when it was stored. A failure is reported and the window stays in
    // its edit state with the typed values.
    bool Datensatz_speichern();
    void mandantenliste_laden();
    void erweiterte_suche(const QString &sql);
    void sync_zugangsdaten_anzeigen();
    void sync_datenbankname_zeigen();

    void naechste_mandant_nr_setzen();
    void Textfelder_sichern();
    void Textfelder_wiederherstelen();
    void textfelder_sperre_setzen();
    void textfelder_sperre_aufheben();
    void schaltflaechen_sperre_setzen();
    void schaltflaechen_sperre_aufheben();

protected:
    void Form_Load() override;
    // Asks before unsaved changes of "Neu" or "Bearbeiten" are dropped.
    void Form_QueryUnload(bool &cancel, forms::UnloadMode mode) override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void aufbauen_liste(QWidget *seite);
    void aufbauen_adresse(QWidget *seite);
    void aufbauen_online(QWidget *seite);
    void aufbauen_konto(QWidget *seite);
    void aufbauen_notiz(QWidget *seite);
    QLineEdit *feld(QWidget *eltern, int index, const QString &beschriftung, int links, int oben,
                    int breite, int beschriftungsbreite = 1500);
    void verbinden();

    void cmd_neu_DS_Click();
    void cmd_bearbeite_DS_Click();
    void cmd_bearbeiten_ABBRUCH_Click();
    void cmd_loesche_DS_Click();
    void cmd_SPEICHERN_Click();
    // The save button's work; true when the company was stored.
    bool speichern();
    // The checks before a save: the name, the birth date. False after the message.
    bool eingaben_pruefen();
    // What an edit may change: the record fields and the password removal.
    QStringList eingabestand() const;
    void grdDataGrid_DblClick();
    void SSTab1_Click();
    void Option_Firma_Auswahl_Click(int index);
    void txtFields_Change(int index);
    void cmd_suche_Bild_Click();
    void Bild1_Click();
    void cmd_SYNC_test_Click();
    void cmd_Online_server_sync_Click();
    void adresse_oeffnen(int art, int feldindex);

    // The row of the list changed: ID_Nummer and, at rest, the fields follow it.
    void zeile_gewaehlt();
    void felder_fuellen(qint64 id);
    void knoepfe_ruhe();
    void knoepfe_bearbeiten();
    qint64 gezeigte_id() const;
    // False (told) when the operator may not manage the companies.
    bool recht_vorhanden();
    bool kennwort_abfragen(qint64 id);
    // Steps shared by the test and the synchronisation: method, server, saved company.
    bool online_pruefungen();
    void liste_anbinden(const ado::Recordset &rs);

    forms::RecordsetSource *liste_ = nullptr;
    bool kennwort_gesetzt_ = false;
    Public::Spaltenwerte geladen_; // the shown company's columns as loaded: the save checks them
    bool test_laeuft_ = false;
    bool erster_gespeichert_ = false; // the last save made the first company current
    eingabe::Bearbeitungsstand bearbeitung_ {[this] {
        return eingabestand();
    }};
};

namespace people {
// The window's default instance, loaded (for the main window's module registry).
Mandatenverwaltung *mandatenverwaltung_oeffnen();
} // namespace people
