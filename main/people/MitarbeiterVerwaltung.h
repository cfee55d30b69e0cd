#pragma once

// The employee window: the list of employees with search and paging, the record tabs, the
// working-time report and the per-module passwords of the current company.

#include "main/core/eingabehilfen.h"
#include "main/people/kennwoerter.h"
#include "main/people/mitarbeiter_datensatz.h"
#include "platform/ado/recordset.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/forms.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <functional>

namespace forms {
class RecordsetSource;
}

namespace people {

// What the window needs of the main window and of areas built on this one. The main window sets
// it when it loads; unset parts are skipped.
struct MitarbeiterverwaltungUmgebung
{
    std::function<void(const QString &fenster)> taskmanager;
    std::function<void(const QString &fenster)> task_kill;
    std::function<void()> tabellen_pruefen; // mitarbeiter_tabellen_pruefen
    std::function<QString()> skin; // skin folder, ending with "/"
    // Dials a number; the dialling component reports its own errors.
    std::function<void(const QString &nummer, const QString &name, const QString &kommentar)>
        telefonnummer_waehlen;
};
void mitarbeiterverwaltung_umgebung_setzen(MitarbeiterverwaltungUmgebung umgebung);

} // namespace people

class MitarbeiterVerwaltung : public forms::Form
{
    Q_OBJECT

public:
    MitarbeiterVerwaltung();
    ~MitarbeiterVerwaltung() override;

    // Frame
    QLabel *Menu_oben;
    QPushButton *cmd_neu_DS;
    QPushButton *cmd_bearbeite_DS;
    QPushButton *cmd_loesche_DS;
    QPushButton *cmd_SPEICHERN;
    QPushButton *cmd_bearbeiten_ABBRUCH;
    QLabel *ID_Nummer;
    QTabWidget *SSTab1;
    forms::ControlArray<QLineEdit> txtFields;
    forms::ComboBox *Combo_Anrede;
    QDateEdit *DTPicker_Geburtsdatum;

    // Picture, colour, dialling
    QLabel *Bild1;
    QPushButton *cmd_suche_Bild;
    QPushButton *Bedfarbe_waehlen;
    forms::ControlArray<QPushButton> cmd_anrufen;

    // List tab
    QWidget *Picture_SUCHE_EINGRENZEN;
    QLineEdit *txt_Suchstring;
    forms::ComboBox *Combo_suche_in_Spalte;
    forms::ComboBox *Combo_suche_nach_Datum;
    QDateEdit *txt_DATUM_von;
    QDateEdit *txt_DATUM_bis;
    QTabBar *SSTab1_Ansicht;
    forms::DataGrid *grdDataGrid;
    QPushButton *Command_weiter;
    QPushButton *Command_zurueck;

    // Working-time tab
    QDateEdit *txt_DATUM_MA_ARBEITSZEIT_von;
    QDateEdit *txt_DATUM_MA_ARBEITSZEIT_bis;
    forms::ControlArray<QLineEdit> txt_Zeit_von;
    forms::ControlArray<QLineEdit> txt_Zeit_bis;
    forms::DataGrid *Grid_MA_Login;
    QLabel *label_sum_session_time;
    QLabel *lbl_last_ma_login;

    // Password tab. The stored passwords are hashes: a field takes a new password; its
    // placeholder says whether one is set; cmd_pw_entfernen removes it.
    QLabel *lbl_Mitarbeiter;
    QLabel *lbl_Mandant_Name;
    QTabWidget *SSTab_passwort_art;
    forms::ControlArray<QLineEdit> pwtxtFields;
    forms::ControlArray<QPushButton> cmd_pw_entfernen;
    forms::ComboBox *Combo_MA_setrights;
    QPushButton *save_PWs;
    QPushButton *cmd_pw_ent_verschluesseln; // shows or masks the typed new passwords
    QPushButton *cmd_inhaber_uebergeben; // hands the owner's role to the shown employee

    // Form-level state
    QString Datensatz_Status = QStringLiteral("RUHE");
    QString Masteruser_Wert;
    bool PWs_angezeigt = false;
    ado::Recordset Mitarbeiterliste;

    // Procedures
    bool Datensatz_speichern();
    void Textfelder_sichern();
    void Textfelder_wiederherstelen();
    void textfelder_sperre_setzen();
    void textfelder_sperre_aufheben();
    void schaltflaechen_sperre_setzen();
    void schaltflaechen_sperre_aufheben();
    void naechste_mitarbeiter_nr_setzen();
    void masteruser_pruefen();
    void mitarbeiterliste_laden();
    // Moves the list to the employee's row; stays where it is when he is not listed.
    void zum_mitarbeiter(int id);
    // The record load; `meldung` shows the message when the list has no current row.
    void datensatz_anzeigen(bool meldung = true);
    void erweiterte_suche(const QString &sql);
    void arbeitszeiten_laden();
    void kennwoerter_laden();
    // Saves the password changes of the employee the tab was opened for; true when there was
    // nothing to save or it was saved.
    bool kennwoerter_speichern();

    bool eingeschraenkt() const { return eingeschraenkt_; }
    const people::Kennwortverwaltung &kennwoerter() const { return kennwoerter_; }
    // The ID the list's current row names; 0 for none.
    int aktuelle_id() const;

    void cmd_neu_DS_Click();
    void cmd_bearbeite_DS_Click();
    void cmd_bearbeiten_ABBRUCH_Click();
    void cmd_SPEICHERN_Click();
    void cmd_loesche_DS_Click();
    void cmd_suche_Bild_Click();
    void Bild1_Click();
    void Bedfarbe_waehlen_Click();
    void cmd_anrufen_Click(int index);
    void cmd_pw_ent_verschluesseln_Click();
    void cmd_inhaber_uebergeben_Click();
    void Command_weiter_Click();
    void Command_zurueck_Click();

protected:
    void Form_Load() override;
    // Asks before unsaved changes of "neu" or "ändern" are dropped.
    void Form_QueryUnload(bool &cancel, forms::UnloadMode mode) override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void seiten_aufbauen();
    void adresse_aufbauen(QWidget *seite);
    void listenseite_aufbauen(QWidget *seite);
    void arbeitszeitseite_aufbauen(QWidget *seite);
    void kennwortseite_aufbauen(QWidget *seite);
    QLineEdit *feld_anlegen(QWidget *seite, int index, int links, int oben, int breite,
                            const QString &beschriftung);
    void verdrahten();

    void SSTab1_Click(int vorher);
    void bild_anzeigen();
    void felder_abloesen();
    void record_felder_leeren();
    void kennwortanzeige_setzen(bool angezeigt);
    void kennwortfelder_zeigen();
    // Why the password field of the index takes nothing typed now; the message that says so.
    people::Kennwortverwaltung::Sperre kennwortsperre(int index) const;
    void kennwortsperre_melden(int index);
    void kennwoerter_zuruecksetzen();
    void ruhe_herstellen();
    QString bildziel() const;
    // The checks before a save: the name, the birth date. False after the message.
    bool eingaben_pruefen();
    // What an edit may change: the record fields, the typed passwords, removed passwords.
    QStringList eingabestand() const;

    people::Kennwortverwaltung kennwoerter_;
    QPointer<forms::RecordsetSource> listenquelle_;
    QPointer<forms::RecordsetSource> datensatzquelle_;
    QPointer<forms::RecordsetSource> arbeitszeitquelle_;
    ado::Recordset datensatz_;
    Public::Spaltenwerte geladen_; // the shown record's columns as loaded: the save checks them
    ado::Recordset arbeitszeiten_;
    QMap<int, QString> Textfelder_Sicherung;
    QMap<int, QString> PW_Textfelder_Sicherung;
    bool PWs_angezeigt_Sicherung = false;
    QString Suche_SQL_Vorgabe;
    bool eingeschraenkt_ = false;
    bool tabwechsel_aktiv_ = false;
    bool sperrhinweis_gezeigt_ = false; // the locked password fields said so since the last lock
    eingabe::Bearbeitungsstand bearbeitung_ {[this] {
        return eingabestand();
    }};
};

namespace people {

// The employee window's default instance, loaded, shown and in front (the menu entries, the
// operator tab "neuen Mitarbeiter anlegen." and the first-steps dialog open it this way).
MitarbeiterVerwaltung *mitarbeiterverwaltung_oeffnen();

} // namespace people
