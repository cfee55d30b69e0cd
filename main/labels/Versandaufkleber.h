#pragma once

// The window "Versandaufkleber": the shipping-label queue (Druckausgabe) with its views, new
// entries typed or taken from a customer, user-defined layouts, and printing on carrier forms,
// continuous address labels or a layout.

#include "main/labels/druckausgabe.h"
#include "main/labels/versanddruck.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/recordsetsource.h"
#include "platform/richtext/richtextbox.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>

class Versandaufkleber : public forms::Form
{
    Q_OBJECT

public:
    static inline const QString fenstername = QStringLiteral("Versandaufkleber");

    Versandaufkleber();

    QComboBox *Combo_Druckart, *Combo_Drucker_Auswahl;
    QLineEdit *txt_xpos, *txt_ypos, *Druck_Formular_post_versandaufkleber_Abstand;
    QLabel *lbl_formularart;
    QFrame *Picture_Formular_klein_gross;
    QRadioButton *Option_druck_aufkleber_klein, *Option_druck_aufkleber_gross;
    QPushButton *cmd_drucken, *cmd_uebernehmen;
    QTabWidget *SSTab_Druck_uebersicht;
    QLineEdit *Absender[54] = {};
    QLineEdit *txtFields[7];
    QPushButton *cmd_neu_erstellen, *cmd_neu_erstellen_speichern, *cmd_neu_erstellen_abbruch,
        *cmd_suche_Kunde, *kundendaten_ermitteln;
    QRadioButton *Option_Adresse_art[2];
    forms::DataGrid *grdDataGrid;
    QRadioButton *Option_Status[2], *Option_Drucken[2], *Option_NACH_DRUCK_bereinigen[3];
    QLineEdit *EMPFAENGER_NAME_1;
    QPushButton *cmd_loesche_DS, *cmd_loesche_ALLE_DS;
    QFrame *Picture_nach_Druck_aktion;
    QLabel *Picture_box_formular;
    QFrame *Picture_Benutzerdefiniert, *Picture_Druckvorlage_editieren;
    richtext::RichTextBox *txt_textfeld;
    // Formatting of the layout's selection, with its font lists.
    QToolBar *Toolbar3;
    QComboBox *CmbFontName, *CmbFontSize;
    QLineEdit *Text_Dateiname;
    QPushButton *cmd_edit_layout, *cmd_text_zwischenablage, *cmd_save_layout, *cmd_vorlage_loeschen,
        *Command1;

    QString Druckart_Kennung;
    qint64 aktuelle_DS_ID = 0;
    QString DS_Druckart;
    QString Vorlage_Pfad;
    QString Vorlage_Text;

    void cmd_neu_erstellen_Click();
    void cmd_neu_erstellen_speichern_Click();
    void cmd_neu_erstellen_abbruch_Click();
    void cmd_drucken_Click();
    void cmd_loesche_DS_Click();
    void cmd_loesche_ALLE_DS_Click();
    void cmd_save_layout_Click();
    void cmd_vorlage_loeschen_Click();
    // Reloads the queue list; false, after saying so, when it could not be read (the list is
    // then empty).
    bool suche_start();
    void benutzerdefiniert_aufkleber_laden();
    // The customer window's list: one queue row per customer in the chosen type.
    void kunden_uebernehmen(const QVector<qint64> &ids);
    // One customer's address for a new entry (versandaufkleber_fuer_kunde).
    void kunde_zeigen(const QStringList &felder, qint64 kunden_id);
    // The customer whose address the recipient fields show; 0 for none.
    qint64 kunden_id() const { return kunden_id_; }
    // The customer search's take-over: the fields hold this customer's address.
    void kunde_uebernommen(qint64 kunden_id) { kunden_id_ = kunden_id; }

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    void druckarten_liste_fuellen();
    void druckart_gewaehlt();
    void absender_laden();
    void vorlage_laden();
    // The file of the layout named in Text_Dateiname; a message titled `titel` when the name is
    // empty or no bare file name.
    std::optional<QString> vorlagendatei(const QString &titel);
    void zeile_gewaehlt();
    // What loading the chosen queue row into the recipient fields found.
    enum class Auftrag { keiner, gelesen, fehlt, fehler };
    Auftrag druckauftrag_laden();
    void kundendaten_ermitteln_Click();
    void neu_modus(bool an);
    bool fkt_wahl_drucken();
    // False, after saying so, while the layout editor is open: it shows the raw layout.
    bool vorlage_geschlossen();
    // The list run over every row of the list; rows that cannot be read are skipped and named
    // in one message at the end.
    void liste_drucken();
    // The after-print step of the row in the fields; false when the user cancelled.
    bool nach_druck_bereinigen();
    etiketten::Empfaenger empfaenger() const;
    etiketten::Absender absender() const;
    void empfaenger_setzen(const etiketten::Empfaenger &e);

    forms::RecordsetSource *quelle_;
    qint64 kunden_id_ = 0;
    bool druckt_ = false;
    bool fehler_gemeldet_ = false;
    bool laedt_ = false;
    QString absender_fehler_; // why the sender could not be read from the database; "" when read
    QString lesefehler_; // the description of the last failed read of a queue row
};
