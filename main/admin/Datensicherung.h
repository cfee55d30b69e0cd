#pragma once

// The backup window: where backups go, which packer, what is saved and when the automatic
// backup runs; "Sicherung jetzt starten" runs one (sicherungslauf.h). The main window drives the
// automatic backup through automatisch_sichern at its start, its end and from its clock.

#include "main/admin/sicherung_einstellungen.h"
#include "platform/forms/forms.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <optional>

class Datensicherung : public forms::Form
{
    Q_OBJECT

public:
    static inline const QString fenstername = QStringLiteral("Datensicherung");

    Datensicherung();

    // What the window reaches of the main window; unset steps are skipped.
    struct Umgebung
    {
        std::function<void(const QString &zeile)> statusmeldung; // Start_Form.STATUSMELDUNG
        // Start_Form.Start_zeit_dasi_HH / _MM; no minute when the text is no number.
        std::function<void(const QString &stunde, std::optional<qint16> minute)> zeit_setzen;
        // The operator's module right (pws_pruefen::modul_pw_pruefen); unset refuses.
        std::function<bool(const QString &recht)> recht_pruefen;
    };
    // Saving the settings decides where and whether the shop's data are backed up: it needs the
    // database tools right. Running a backup needs none, unless the window's settings were
    // changed and not saved: that run goes where saving would have needed the right.
    static inline const QString einstellungsrecht = QStringLiteral("PW_DB_Tools");
    static Umgebung &umgebung();

    // The main window's automatic backup: load the settings, report into its status line, run
    // when due, hide the window again; a failed run is shown in a message (and remembered until a
    // backup succeeds).
    static void automatisch_sichern();

    forms::ControlArray<QRadioButton> Option_Sicherungsinhalt;
    forms::ControlArray<QRadioButton> Check_Dasi_methode;
    forms::ControlArray<QRadioButton> Check_Sicherungs_Verz_Wahl;
    QWidget *Picture_normal;
    QLineEdit *txt_zielpfad;
    QPushButton *cmd_explorer_oeffnen_3;
    QWidget *Picture_individuell;
    forms::ControlArray<QLineEdit> txt_zielpfad_Tag;
    QLabel *WochentagNr;
    QLabel *WochenTag;
    QPushButton *create_default_dir;
    QCheckBox *Check_autodasi;
    QWidget *Picture_auto_dasi_einstellungen;
    forms::ControlArray<QRadioButton> Option_dasi_zeit;
    forms::ControlArray<QLineEdit> txt_Zeit_von;
    forms::ControlArray<QCheckBox> Option_dasi_abstand;
    QCheckBox *Check_Auto_dasi_PC;
    forms::ComboBox *txt_Suchstring_Arbeitsplatz;
    QPushButton *auto_dasi_start;
    QPushButton *cmd_explorer_oeffnen_2;
    QPushButton *cmd_explorer_oeffnen;
    QPushButton *cmd_start_dasi;
    QPushButton *cmd_SPEICHERN;
    QPushButton *cmd_bearbeiten_ABBRUCH;
    QPlainTextEdit *Status_Lang;
    QLabel *lbl_schluesselhinweis;

    // Where the key file of the stored passwords must be kept: it is never in the backup.
    static inline const QString schluesselhinweis = QStringLiteral(
        "Die Schlüsseldatei geheimschluessel.key (neben config.ini) wird nicht mitgesichert. "
        "Bewahren Sie eine Kopie getrennt von den Sicherungen auf, sonst sind gespeicherte "
        "Kennwörter nach einer Wiederherstellung nicht lesbar.");

    // Kept while the program runs, across closing and reopening the window.
    static inline bool heute_ist_dasi_auto_tag = false;
    static inline bool STATUS_ANUEIGEN_START_FORM = false;
    static inline QString DB_Dateiname;
    static inline QString Status_Meldung;

    void einstellungen_laden();
    // Runs the backup when the automatic one is due; true when it ran.
    bool auto_dasi_start_click();
    // The run; refused (logged, nothing else) while a run is under way.
    void cmd_start_dasi_Click();
    // Saves the settings and closes the window, once the operator holds einstellungsrecht; else
    // nothing is saved and the window stays open.
    void cmd_SPEICHERN_Click();
    void create_default_dir_Click();
    void arbeitsplaetze_laden();
    // True while a run is under way.
    static bool laeuft() { return laeuft_; }

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool &cancel, forms::UnloadMode mode) override;

private:
    sicherung::Einstellungen aus_feldern() const;
    void status_schreiben(const QString &zeile);
    void status_box_platzieren();
    void geaendert();
    void ordnermodus_zeigen();

    static inline bool laeuft_ = false;
    sicherung::Einstellungen geladen_; // as einstellungen_laden put them into the fields
};
