#pragma once

// The main window: menus, operator tabs, company and workstation labels, the task bar, the
// backup clock, the customer display's running text and the scanner port. It loads once, inside
// the company log-in (hauptfenster_oeffnen); closing it runs the orderly shutdown.
//
// The values the core reads of the main window (AKT_MANDANT_ID, Global_Arbeitspfad, the labels'
// captions, SAVE_ARTIKELPREIS_PRO_KUNDE, Bestandsprotokoll_Pflege_Deaktivieren) live in
// namespace Hauptfenster (main/core/programmwerte.h); this window keeps them current.

#include "main/people/bediener.h"
#include "main/shell/modulfenster.h"
#include "main/shell/scanner.h"
#include "main/shell/taskleiste.h"
#include "platform/forms/mdihost.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabBar;
class QTimer;

namespace shell {

// Steps that windows built later provide; unset steps are skipped.
struct Hauptfensterdienste
{
    // The automatic backup of the backup window: load its settings, report into STATUSMELDUNG,
    // run it (it decides itself whether today is a backup day), hide the window again.
    std::function<void()> auto_datensicherung;
    // The update check at start. Nothing is downloaded or run by the main window itself.
    std::function<void()> update_pruefen;
    // Customer display: set up from the settings (kundendisplay_init; the reason when its port
    // cannot be opened, else ""), and show two lines.
    std::function<QString()> kundendisplay_init;
    std::function<void(const QString &zeile1, const QString &zeile2)> kundendisplay_ausgabe;
};
Hauptfensterdienste &hauptfensterdienste();

// The backup is due when the clock passed hh:mm:00 since the last tick (once, also when a tick
// came late). `stunde`: the hour as typed in the backup window ("8" and "08" alike); an empty or
// invalid hour or minute never matches.
bool datensicherung_faellig(const QTime &letzter_tick, const QTime &jetzt, const QString &stunde,
                            int minute);

// One step of the display's running text: rotates line 2 by one character. False when the timer
// is to stop (speed -1, or an empty line).
bool lauftext_schritt(QString &zeile2, int geschwindigkeit);

} // namespace shell

class Start_Form : public forms::MdiHost
{
    Q_OBJECT

public:
    Start_Form();
    ~Start_Form() override;

    // Controls.
    QLabel *Menu_oben;
    QWidget *Picture_Mitarbeiter_BG;
    QTabBar *Tab_Mitarbeiter;
    QLabel *Picture_Mitarbeiter; // the operator's picture
    QWidget *Picture_task; // the task bar
    QPushButton *task0; // task(0), the template of the task buttons
    QLabel *lbl_Mandant;
    QLabel *lbl_AP;
    QLabel *lbl_computer_name;
    QLabel *lbl_Mitarbeiter_ID;
    QLabel *lbl_Mitarbeiter_Name;
    QLabel *lbl_letze_Anruf_Name;
    QLabel *STATUSMELDUNG;
    QLineEdit *temp_load;
    QMenu *Mnu_Ebay_Tools;
    QMenu *mnu_sprache;
    QAction *mnu_sprache_german;
    QAction *mnu_sprache_polski;
    QAction *mnu_sprache_english;
    QAction *mnu_sprache_francais;
    QAction *mnu_sprache_definieren;
    QAction *update; // "Programm Update"
    QTimer *Main_Timer;
    QTimer *Timer_Kundendisplay_Lauftext;
    shell::Taskleiste *taskleiste;

    // Public members other windows read and write.
    QString letze_Anruf_Nr;
    QString letze_Anruf_Name_ID;
    QString skin;
    QString Kundendisplay_Modell;
    double KundenDisplayPort = 0;
    double SCANNER_Port = 0;
    double Kassenlade_Port = 0;
    double KassenladeAnschluss = 0;
    qint16 directPrinter_Port = 0;
    qint16 txt_Kundendisplay_zeilen_gesamt = 0;
    qint16 txt_Kundendisplay_Zeichen_nebeneinander = 0;
    qint16 txt_Kundendisplay_lauftext_geschwindigkeit = 0;
    QString KDausgabe;
    QString Kundendisplay_Zeile1;
    QString Kundendisplay_Zeile2;
    QString Kassenlade_statusErgebnis;
    QString KL_Settings;
    QString KL_DTR;
    QString KL_RTS;
    QString directPrinter_Modell;
    QString Trennzeichen_Re_Form_Datum;
    double VERWENDE_ARTIKELPREIS_PRO_KUNDE_automatisch = 0;
    QString Start_zeit_dasi_HH;
    qint16 Start_zeit_dasi_MM = 0;
    double SUCHE_NACH_RETURN_STARTEN = 0;
    QString DATENSATZ_LIMIT_BEGRENZUNG;
    QString DATENSATZ_LIMIT_BEGRENZUNG_SQL;

    // The clock the log-off and the backup clock read (tests set it).
    std::function<QDateTime()> jetzt = [] {
        return QDateTime::currentDateTime();
    };

    // The menu entry of that objectName; nullptr when there is none.
    QAction *menu(const QString &name) const;
    // Enables each entry whose window is registered (also run whenever a menu opens).
    void menue_aktualisieren();

    // Task bar, called by the module windows.
    void taskmanager(const QString &name);
    void task_kill(const QString &name);

    // The caller identification stores the number of an incoming call in letze_Anruf_Nr and
    // calls this: looks the customer up and shows it in lbl_letze_Anruf_Name. A database failure
    // goes back to the caller; the label then reads "unbekannt".
    void letze_Anruf_Nr_aktualisieren();
    // Click on the caller label: the customer found for the last call in the customer window.
    void lbl_letze_Anruf_Name_Click();

    // The language menu: unchecks the four languages; a language entry applies its language to
    // every loaded window and checks itself.
    void sprachmenue_zuruecksetzen();
    void sprache_Click(QAction *eintrag, const QString &sprachcode);

    // Menu handlers other windows call.
    void Menu_ArtikelSuche_Click();
    void Menu_Artikelverwaltung_Click();
    void Menu_Auswertungen_Click();
    void Menu_barcode_Click();
    void Menu_Bestellung_Click();
    void Menu_Dasi_Click();
    void Menu_Kasse_Click();
    void Menu_KundenSuche_Click();
    void Menu_KundenVerwaltung_Click();
    void Menu_Lagerverkauf_Click();
    void Menu_Rechnungssuche_Click();
    void Menu_ueberweisung_Click();
    void Menu_Zahlungseingaenge_Click();
    void mnu_angebotauftraege_Click();
    void Mnu_E_Mail_Versand_Click();
    void Mnu_Kunden_Suche2_Click();
    void mnu_Lieferscheinsuche_Click();
    void Mnu_TextEditor_Click();
    void Mnu_Versandaufkleber_Click();
    void update_Click();
    // Any entry of the window table by its objectName; true when the window opened.
    bool menueintrag_Click(const QString &menu);

    // "Richtig" when a company is chosen, else shows the first-steps dialog: "Falsch".
    QString mandant_pruefen();
    // The checks the menu entries run; tests replace parts.
    shell::Pruefumgebung pruefumgebung;

    // Operator tabs: the mouse goes down on the strip, the strip's tab changed.
    void Tab_Mitarbeiter_MouseDown();
    void Tab_Mitarbeiter_Click(int PreviousTab);
    // Selects a tab from code: logs nobody on or off.
    void tab_waehlen(int index);

    // Every end of the program: unloads the windows (the main window's shutdown runs) and quits.
    // False when a window refused to close; the program then goes on.
    bool Programmende();

    // The scanner port (open from the load to the shutdown) and its codes.
    std::unique_ptr<shell::ScannerQuelle> MSComm_SCANNER;
    shell::Scannerleser *scannerleser;
    void scanner_code_empfangen(const QString &code);
    // Closes the scanner port and opens it again on SCANNER_Port with the settings of
    // config.ini (none for port 0). The reason when it cannot be opened, else "".
    QString scanner_oeffnen();

    void Main_Timer_Timer();
    void Timer_Kundendisplay_Lauftext_Timer();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Reiter;
    class Anzeige;

    void menues_anlegen();
    void ladeschritte();
    void arbeitspfad_setzen();
    void schriften_bereitstellen();
    void bediener_laden();
    // Asks for the owner until one with a log-on password is stored; false: the user ends here.
    bool inhaber_sichern();
    // Size, place and state of the last end for this workstation and company.
    void platzierung_laden();
    void platzierung_speichern();
    void herunterfahren();
    void abmeldezeile_schreiben();
    // False when a window refused to close.
    bool alle_fenster_schliessen();
    // Before the operator changes: asks when windows are open, then closes them all. False (the
    // previous tab selected again) when the user declines or a window stays open.
    bool fenster_beim_wechsel_schliessen(int PreviousTab);

    std::unique_ptr<Reiter> reiter_;
    std::unique_ptr<Anzeige> anzeige_;
    QHash<QString, QAction *> menues_;
    bool Tab_Mausklick = false;
    bool tabwechsel_vom_programm_ = false;
    int vorheriger_tab_ = -1;
    bool heruntergefahren_ = false;
    QTime letzter_tick_;
};
