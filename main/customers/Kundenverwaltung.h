#pragma once

// The customer window: the customer list with its search area on the first tab, one customer at
// a time in the 100 boxes of txtFields on the address, online-data, finance and notes tabs, and
// the purchase statistics. The edit state and the record commands live in kunden::Kundenmaske
// and kunden::Kundenbefehle; the save in kunden::Kundenspeicherung.

#include "main/core/scanner_empfang.h"
#include "main/customers/kundenbefehle.h"
#include "main/customers/kundenliste.h"
#include "main/customers/kundenmaske.h"
#include "main/customers/kundentextfeld.h"
#include "platform/ado/recordset.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/datepicker.h"
#include "platform/forms/forms.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVector>
#include <functional>
#include <memory>
#include <utility>

namespace forms {
class RecordsetSource;
}

namespace kunden {
class Kundenliste;
class Ansprechpartnerbereich;
class Bonusbereich;
class Behandlungsbereich;
class Terminbereich;
class Listenknoepfe;
class Statistikbereich;
} // namespace kunden

namespace kunden {

// The window's name: module entry, task bar, settings.
inline const QString fenstername = QStringLiteral("KundenVerwaltung");

// What the window needs of the main window and of other areas. The program sets it when it
// starts; unset parts are skipped.
struct KundenverwaltungUmgebung
{
    std::function<void(const QString &fenster)> taskmanager;
    std::function<void(const QString &fenster)> task_kill;
    std::function<QString()> skin; // skin folder, ending with "/"
    std::function<QString()> branchen_skin; // Start_Form.Branchen_Skin
    // The name of the employee now working (the selected operator tab).
    std::function<QString()> bediener_name;
    // modul_pw_pruefen; it tells the user itself when it refuses.
    std::function<bool(const QString &recht)> recht_pruefen;
    // Shows the transfer window with the transfers of this customer.
    std::function<void(qint64 kunde_id)> ueberweisungen_zeigen;
};
void kundenverwaltung_umgebung_setzen(KundenverwaltungUmgebung umgebung);
const KundenverwaltungUmgebung &kundenverwaltung_umgebung();

inline const QString kein_bankverzeichnis_titel = QStringLiteral("Bank suchen");
inline const QString kein_bankverzeichnis_text =
    QStringLiteral("Es ist kein Bankverzeichnis installiert. Bitte geben Sie Bankname und "
                   "Bankleitzahl von Hand ein.");

// SSTab1's tabs.
inline constexpr int tab_liste = 0;
inline constexpr int tab_adresse = 1;
inline constexpr int tab_online = 2;
inline constexpr int tab_finanzen = 3;
inline constexpr int tab_notizen = 4;
inline constexpr int tab_statistik = 5;

} // namespace kunden

class Kundenverwaltung : public forms::Form, public Public::ScannerEmpfaenger
{
    Q_OBJECT

public:
    Kundenverwaltung();
    ~Kundenverwaltung() override;

    void serielle_scanner_daten_uebergabe(QString &code) override
    {
        serielle_scanner_daten_uebergabe(std::as_const(code));
    }
    void serielle_scanner_daten_uebergabe(const QString &code);

    // --- Top bar ---
    QLabel *Menu_oben;
    QPushButton *cmd_neu_DS;
    QPushButton *cmd_bearbeite_DS;
    QPushButton *cmd_loesche_DS;
    QPushButton *cmd_bearbeiten_ABBRUCH;
    QPushButton *cmd_SPEICHERN;
    QPushButton *cmd_SPEICHERN_exit;
    QPushButton *Command_zurueck;
    QPushButton *Command_weiter;
    QLabel *lbl_ID;
    QLabel *ID_Nummer; // the shown customer's ID, "0000" before any
    QLabel *Kundenname;
    QLabel *lbl_Kundenberater; // the adviser warning
    QPushButton *show_help;
    forms::ControlArray<QLabel> help;

    QTabWidget *SSTab1;
    // The record: txtFields(0) to txtFields(99), one per column of Kunden (kundenzeile.h).
    forms::ControlArray<kunden::Textfeld> txtFields;

    // --- Tab 0 "Liste": the list and its search area (kundenliste*) ---
    QFrame *Frame_Liste;
    QLineEdit *txt_Suchstring;
    forms::ComboBox *Combo_suche_in_Spalte;
    forms::ComboBox *Combo_suche_nach_Datum;
    forms::DatePicker *txt_DATUM_von;
    forms::DatePicker *txt_DATUM_bis;
    forms::ComboBox *Combo_Ku_Status_suche;
    QCheckBox *Check_kundenberater;
    forms::DataGrid *grdDataGrid;
    QScrollBar *VScroll_grid;
    QPushButton *cmd_alle_loesch;
    QLabel *lbl_Anzahl_DS;
    // CSV export, shipping labels, bulk change of the listed customers (kundenexport*).
    kunden::Listenknoepfe *listenknoepfe = nullptr;
    // The open-items panel.
    QFrame *Picture_offene_Posten;
    QLabel *Image1_rechnungs_auswertungsdetails;
    QLabel *lbl_zahlungen_offen;
    QLabel *lbl_ueberweisungen_offen;
    QLabel *lbl_offene_Rechnungen;
    QLabel *lbl_offene_Lieferscheine;

    // --- Tab 1 "Adresse" ---
    QWidget *frm_Adresse;
    forms::ComboBox *Combo_Anrede;
    forms::ComboBox *Combo_Anrede_Liefer_Adr;
    forms::ComboBox *Combo_Bundesland;
    forms::ComboBox *Combo_Bundesland_Liefer_Adr;
    forms::ComboBox *Combo_Land;
    forms::ComboBox *Combo_Land_Liefer_Adr;
    forms::ComboBox *Combo_Ku_Status;
    forms::ComboBox *Combo_Mitarbeiter;
    forms::DatePicker *DTPicker_Geburtsdatum;
    QPushButton *cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr;
    // The photo (kundenbilder*): the picture box and its buttons stand on this tab.
    QLabel *Bild1;
    QPushButton *cmd_suche_Bild;
    QPushButton *bild_scannen_2;
    QLabel *PictureA;
    QLabel *PictureB;

    // --- Tab 2 "Online Daten, diverses" ---
    QWidget *frm_Online_Daten;
    QCheckBox *Check_kundensuche_online_daten;
    QCheckBox *Check_kundensuche_diverse_felder;
    // The contact persons' area (kontakte*) fills this frame.
    QFrame *Frame_Ansprechpartner;

    // --- Tab 3 "Finanzen" ---
    QWidget *frm_Konto_Daten;
    forms::ComboBox *Combo_Bankname;
    QPushButton *cmd_suche_Bank;
    QPushButton *cmd_ueberweisung = nullptr;
    QPushButton *cmd_Kennwort_anzeigen = nullptr;
    forms::ComboBox *Combo_individuell_preis_Kunde_auswahl;
    QPushButton *cmd_insert_standard_Zahlung_text;
    QLabel *lbl_individuelle_Preise_pro_Artikel;
    // The bonus-points area (bonuspunkte*) fills this frame.
    QFrame *Frame_Bonuspunkte;

    // --- Tab 4 "Notizen,Texte,Termine" ---
    QWidget *frm_notizen;
    // Tabs 0 to 2: Kunde_Info1 to Kunde_Info3; the other tabs are filled by the notes,
    // documents and appointments areas.
    QTabWidget *SSTab_Notizen;

    // --- Tab 5 "Statistik" (kundenstatistik*) ---
    QWidget *Picture_Statistik;
    forms::ComboBox *Combo_Statistik_Auswahl;
    QLabel *lbl_kundenname_statistik;
    // Unit, chart, month and purchase lists, print and CSV export.
    kunden::Statistikbereich *statistik = nullptr;

    // --- Window state ---
    // The boxes' texts, the edit state, the adviser stamp; the record commands on them.
    kunden::Kundenmaske maske;
    kunden::Kundenbefehle befehle {maske};
    // The list's result set and statement (set by the list search).
    ado::Recordset KUNDEN_LISTE;
    QString AKT_SUCHE_SQL;
    QString AKT_SUCHE_BEDINGUNG;
    int letztes_feld_Nr = 0;

    // "RUHE", "NEU" or "BEARBEITEN".
    QString DATENSATZ_STATUS() const { return kunden::status_text(maske.DATENSATZ_STATUS); }

    // Customers handed over by erweiterte_suche: while not empty the list search lists exactly
    // these.
    QVector<qint64> ERWEITERTE_SUCHE_IDS;

    // --- Hooks of the list ---
    // The list search (kundenliste*); unset, suche_start shows the shown customer afresh.
    std::function<void()> suche_start_umsetzung;
    // The IDs of the rows the list shows (for "alle löschen"); unset, the shown customer.
    std::function<QVector<qint64>()> gelistete_ids;
    // The list tab's search and list controls (kundenliste_fenster.h); a child of the window.
    kunden::Kundenliste *liste = nullptr;

    // --- Around the shown customer (kontaktbereiche.h, Kundenverwaltung_reiter.cpp) ---
    kunden::Ansprechpartnerbereich *ansprechpartner = nullptr; // in Frame_Ansprechpartner
    kunden::Bonusbereich *bonus = nullptr; // in Frame_Bonuspunkte
    kunden::Behandlungsbereich *behandlung = nullptr; // notes tab 4
    kunden::Terminbereich *termine = nullptr; // notes tab 5
    // Steps of the tab switches that other areas set: the statistics after the right check
    // (tab 5), the customer's text documents (tab 4), the documents' text view (notes tab 3).
    std::function<void()> statistik_anzeigen;
    std::function<void()> texte_liste_laden;
    std::function<void()> texte_ansicht;
    void SSTab1_Click(int tab);
    void SSTab_Notizen_Click(int tab);

    // --- Procedures ---
    void suche_start();
    // Shows the given customers in the list (other windows' way to show a customer here);
    // refused with a message while a customer is typed or edited.
    void erweiterte_suche(const QVector<qint64> &ids);
    // The whole row of the customer ID_Nummer shows into the boxes; false (after the message
    // when `meldung`) when no valid customer is shown.
    bool kundendatensatz_neu_laden(bool meldung = true);
    // Shows customer `id` in the boxes and in ID_Nummer (the list's current row).
    void kunde_zeigen(qint64 id);
    void offene_posten_zaehlen();

    void cmd_neu_DS_Click();
    void cmd_bearbeite_DS_Click();
    void cmd_bearbeiten_ABBRUCH_Click();
    void cmd_SPEICHERN_Click();
    void cmd_SPEICHERN_exit_Click();
    void cmd_loesche_DS_Click();
    void cmd_alle_loesch_Click();
    void cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr_Click();
    void cmd_insert_standard_Zahlung_text_Click();
    void cmd_suche_Bank_Click();
    void cmd_ueberweisung_Click();
    // Shows the stored remote log-in password, with the customer right.
    void cmd_Kennwort_anzeigen_Click();
    void Combo_Bankname_Click();

    // What the state enables and locks (the record buttons, the other controls, the boxes).
    void steuerzustand_anwenden(kunden::Status status);
    // The mask's texts into the boxes and the labels.
    void maske_zeigen();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool &cancel, forms::UnloadMode unloadMode) override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Construction, by tab (Kundenverwaltung_layout.cpp).
    void kopf_aufbauen();
    void listenseite_aufbauen(QWidget *seite);
    void adressseite_aufbauen(QWidget *seite);
    void onlineseite_aufbauen(QWidget *seite);
    void finanzseite_aufbauen(QWidget *seite);
    void notizseite_aufbauen(QWidget *seite);
    void statistikseite_aufbauen(QWidget *seite);
    kunden::Textfeld *feld(QWidget *seite, int index, int links, int oben, int breite,
                           const QString &beschriftung, int beschriftungsbreite, int hoehe = 315);
    void verdrahten();
    void kontaktbereiche_einbauen();
    void txtFields_Change(int index);
    void folge_ausfuehren(const kunden::Folge &folge);
    // The list's search text and column, which the save reads.
    void befehlsrahmen_setzen();
    bool synchron_ = false; // the mask's texts are being shown: no rules run
};

namespace kunden {

// The window's default instance, loaded, shown and in front (the menu entry).
Kundenverwaltung *kundenverwaltung_oeffnen();

} // namespace kunden
