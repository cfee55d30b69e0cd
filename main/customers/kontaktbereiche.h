#pragma once

// The customer window's areas around the shown customer, each a small widget the window places
// on its tab: the contact persons (tab "Online Daten, diverses"), the bonus points (tab
// "Finanzen"), the free-field page and the appointments (notes tabs 4 and 5). Each area reads
// the shown customer through `kunden_id_text` (the caption of ID_Nummer) and works through
// kontakte.h, bonuspunkte.h and notizen.h.

#include "platform/forms/boundgrid.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/listbox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVector>
#include <QWidget>
#include <functional>

class QTabWidget;

namespace forms {
class RecordsetSource;
}

namespace kunden {

// The customer as the appointment book takes it over for a new appointment.
struct Terminkunde
{
    QString Anrede, Name, Name2, Name_spez_Name;
    QString KUNDEN_ID; // the caption of ID_Nummer, "0000" when no customer is shown
    QString Bild1, Strasse, PLZ, Ort, Land, E_Mail, Tel1;
};

// The windows of other areas these areas open. The areas that build them set the hooks when
// the program starts; a hook that is not set means its window is not there, and its button
// stays disabled.
struct Kontaktverweise
{
    // Terminbuch shown (not modal), emptied, in its new state, with the customer filled in.
    std::function<void(const Terminkunde &kunde)> termin_anlegen;
    // Aktion_Status_zeigen with Ku_ID set, shown (not modal).
    std::function<void(qint64 ku_id)> aktion_status_zeigen;
    // datenbank_explorer offering only the rows of Kunden_Ansprechpartner of that customer,
    // shown (not modal).
    std::function<void(qint64 ku_id)> ansprechpartner_bearbeiten;
    // The logged-on operator's ID (0 for nobody), for the appointment filter.
    std::function<qint64()> bediener_id;
};
void kontaktverweise_setzen(Kontaktverweise verweise);
const Kontaktverweise &kontaktverweise();

// The customer ID of a caption of ID_Nummer ("0000" and "" are 0).
qint64 kunden_id(const QString &id_text);

// --- Contact persons -----------------------------------------------------------------------

class Ansprechpartnerbereich : public QWidget
{
    Q_OBJECT

public:
    explicit Ansprechpartnerbereich(QWidget *eltern = nullptr);

    forms::ListBox *Combo_Ansprechpartner;
    QPushButton *cmd_save_ansprechpartner;
    QPushButton *cmd_loesche_ansprechpartner;
    QPushButton *cmd_edit_ansprechpartner;
    QPushButton *cmd_Aktion_Status;

    std::function<QString()> kunden_id_text;

    // Refills the list with the shown customer's contacts.
    void ansprechpartner_liste_laden();
    void cmd_save_ansprechpartner_Click();
    void cmd_loesche_ansprechpartner_Click();
    void cmd_edit_ansprechpartner_Click();
    void cmd_Aktion_Status_Click();
    // The ID of each listed contact, by list index.
    const QVector<qint64> &ansprechpartner_ids() const { return ids_; }

private:
    QVector<qint64> ids_;
};

// --- Bonus points --------------------------------------------------------------------------

class Bonusbereich : public QWidget
{
    Q_OBJECT

public:
    explicit Bonusbereich(QWidget *eltern = nullptr);

    QLineEdit *txt_bonuspunkte;
    QLineEdit *txt_bonuspunkte_einloesen; // objectName txt_bonuspunkte_einlösen
    QLineEdit *txt_bonuspunkte_praemie; // objectName txt_bonuspunkte_prämie
    QPushButton *cmd_praemie_einloesen;
    forms::DataGrid *DataGrid_Bonuspunkte;
    forms::DataGrid *DataGrid_Bonuspunkte_praemie;

    std::function<QString()> kunden_id_text;

    // Balance, proposal and both lists of the shown customer.
    void bonuspunkte_laden();
    void cmd_praemie_einloesen_Click();

private:
    QPointer<forms::RecordsetSource> rechnungen_;
    QPointer<forms::RecordsetSource> praemien_;
};

// --- Free-field page (notes tab 4) ---------------------------------------------------------

class Behandlungsbereich : public QWidget
{
    Q_OBJECT

public:
    explicit Behandlungsbereich(QWidget *eltern = nullptr);

    forms::ControlArray<QLabel> Behandlung; // 0 to 23
    QWidget *PictureBehandlungssichtuebe2;
    QWidget *PictureBehandlungssichtuebe3;
    QWidget *PictureBehandlungssichtuebe4;
    QWidget *PictureBehandlungssichtuebe5;

    // Puts the record box of free field Bn (1 to 28) in its place on the page.
    void feld_einsetzen(int n, QWidget *feld);
    // The page as it shows when the tab is chosen: colours and captions.
    void einrichten(bool branchen_skin);
    void Behandlung_DblClick(int index);

    // Where free field Bn stands, in twips.
    static QRect feldplatz(int n);

protected:
    bool eventFilter(QObject *beobachtet, QEvent *ereignis) override;
};

// --- Appointments (notes tab 5) ------------------------------------------------------------

class Terminbereich : public QWidget
{
    Q_OBJECT

public:
    explicit Terminbereich(QWidget *eltern = nullptr);

    QPushButton *cmd_neu_termin;
    QPushButton *cmd_loesche_akt_termin;
    QCheckBox *Check_termine_des_Kunden_des_akt_Mitarbeiter;
    QLabel *lbl_Kunde_Termin;
    QLabel *ID_NummerTermin;
    forms::DataGrid *grdDataGrid_Termin_Liste;

    std::function<QString()> kunden_id_text;
    std::function<QString()> kundenname; // the caption of Kundenname
    std::function<Terminkunde()> terminkunde; // the shown customer for a new appointment

    void termine_des_kunden_laden();
    void cmd_neu_termin_Click();
    void cmd_loesche_akt_termin_Click();

private:
    QPointer<forms::RecordsetSource> termine_;
};

// --- The notes tab strip -------------------------------------------------------------------

// Click of SSTab_Notizen for the tab now chosen, as far as these areas are concerned: tab 4
// sets up the free-field page, tab 5 loads the appointments. (Tabs 0 to 3 belong to the window
// and the documents.)
void notizreiter_gewaehlt(int tab, Behandlungsbereich &behandlung, Terminbereich &termine,
                          bool branchen_skin);

// DblClick of SSTab_Notizen: asks for a new caption of the chosen tab and stores it.
void notizreiter_umbenennen(QTabWidget &SSTab_Notizen);

// The captions of notes tabs 0 to 5 as stored (window start-up); tabs without one stay.
void notizreiter_beschriftungen_laden(QTabWidget &SSTab_Notizen);

} // namespace kunden
