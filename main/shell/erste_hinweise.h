#pragma once

// The first-steps dialog "Erste Schritte": the own company, a first employee, VAT rates and
// currency, optionally the first invoice number, then a restart of the program.

#include "platform/forms/controlarray.h"
#include "platform/forms/events.h"
#include "platform/forms/form.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace erste_schritte {

struct Firma
{
    QString name;
    QString strasse;
    QString plz; // kept as typed: postal codes may begin with 0
    QString ort;
    QString tel1;
};

// Name not empty nor "Ihre Firma", postal code not empty, town not empty nor "Ort" (blanks alone
// count as empty).
bool firma_gueltig(const Firma &firma);

enum class Ergebnis { angelegt, vorhanden, fehler };

// True when a company exists (max(Mandant_NR) above 0).
bool firma_vorhanden();
// The ID of the first company stored; 0 when there is none.
int erste_firma_id();
// Inserts the company with Mandant_NR 1; `id` gets the new row's ID. `fehler` tells why not.
Ergebnis firma_anlegen(const Firma &firma, int &id, QString &fehler);
// The company firma_anlegen made in this run of the program, 0 for none: nobody can have been
// given the settings right for it yet. vergessen() starts over (a new database).
int neue_firma();
void neue_firma_vergessen();
// True when an employee is stored (the first steps then make none).
bool mitarbeiter_vorhanden();
// Inserts employee number 1, the owner, with her log-on password `kennwort` and an audit line,
// all in one transaction, unless an employee exists already. An owner never exists without her
// log-on password: an empty one makes nothing (fehler).
Ergebnis mitarbeiter_anlegen(const QString &name, const QString &kennwort, QString &fehler);

struct MwStEinstellung
{
    int option = 0; // 0 to 3; -1 for none chosen
    QString satz_1;
    QString satz_2;
    QString waehrung;
    QString kurzname;
    QString land; // the country chosen; empty keeps the stored one
    bool ausblenden = false;
    // This workstation's stock keeping: sales at the till and at the counter lower the stock.
    bool bestandspflege_kasse = true;
    bool bestandspflege_lagerverkauf = true;
};
// Stores the VAT preset (own rates only for option 3), the currency and the country for the
// company in the database, all or nothing, with an audit line (old → new), then the hide switch
// and the stock keeping switches into config.ini. They are what every workstation uses: unless
// these first steps made the current company (neue_firma), the operator needs the settings right
// (asked first). The German message when the right was refused ("-": told already) or the database
// refused them (config.ini untouched), else "".
QString mwst_speichern(const MwStEinstellung &einstellung);

// The restart: the main window releases what the new instance needs (the serial ports), then
// the new instance starts, the other windows unload and the process ends.
struct Neustart
{
    std::function<void()> schnittstellen_freigeben;
    std::function<bool(const QString &programm, const QStringList &argumente)> starten;
    std::function<void(const QString &ausser)> fenster_entladen;
};
Neustart standard_neustart();
void neu_starten(const Neustart &schritte, const QString &eigenes_fenster);

} // namespace erste_schritte

class erste_hinweise : public forms::Form
{
    Q_OBJECT

public:
    erste_hinweise();

    // What the dialog needs of the main window and other windows; set by the main window.
    struct Anbindung
    {
        std::function<void(const QString &fenster)> taskmanager;
        std::function<void(const QString &fenster)> task_kill;
        std::function<void()> mitarbeiterverwaltung_zeigen;
        std::function<void()> konfiguration_modal_zeigen;
        std::function<void()> programm_update_zeigen;
        // Closes the scanner and other serial ports before a new instance starts.
        std::function<void()> schnittstellen_freigeben;
    };
    static inline Anbindung anbindung;
    // Replaced by tests; the default starts the program's own executable and ends this one.
    static inline erste_schritte::Neustart neustart;

    QWidget *Picture7;
    QLabel *Label2;
    QLabel *lbl_pruef_Update;
    QWidget *Picture_Mandant_create;
    QLineEdit *txt_Firmen_name;
    QLineEdit *txt_Firmen_strasse;
    QLineEdit *txt_Firmen_plz;
    QLineEdit *txt_Firmen_ort;
    QLineEdit *txt_Firmen_tel1;
    QPushButton *cmd_save_mandant;
    QWidget *Picture_Mitarbeiter_create;
    QLineEdit *txt_mitarbeiter_name;
    QPushButton *cmd_save_mitarbeiter;
    QLabel *Label5;
    QWidget *Picture_konfiguration_zeigen;
    forms::ComboBox *Combo_Land;
    forms::ControlArray<QRadioButton> Option_MwSt_Satz_Vorgabe;
    QWidget *Picture_mwst_satz_benutzerdef;
    QLineEdit *MwSt_Satz_1;
    QLineEdit *MwSt_Satz_2;
    QLineEdit *txt_waehrung_name;
    QLineEdit *txt_waehrung_Kurzname;
    QCheckBox *Check_MwSt_ausblenden_inFormularen_Drucken;
    QCheckBox *Bestandspflege_Kasse;
    QCheckBox *Bestandspflege_Lagerverkauf;
    QPushButton *cmd_save_MWSt;
    QPushButton *cmd_change_first_RE_number;
    QPushButton *cmd_reboot;
    QLabel *Label3;

    void cmd_save_mandant_Click();
    void cmd_save_mitarbeiter_Click();
    void Combo_Land_Click();
    void cmd_save_MWSt_Click();
    void cmd_reboot_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void seite_zeigen(QWidget *seite);
    void mwst_panel_anpassen();
};
