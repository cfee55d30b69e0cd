#pragma once

// The counter-sale window: one sale at a time, set up on the overview tab, entered on the sale
// tab (article line, customer, the lines of the open sale in its temporary table) and booked
// with TOTAL; the journal tab lists past sales. The rules that need no window are in
// lagerverkauf_regeln.h; adding, booking and the temporary table come through
// lagerverkauf::Buchungsanbindung (lagerverkauf_anbindung.h).

#include "main/core/datensatz_speichern.h"
#include "main/core/eingabehilfen.h"
#include "main/core/formhilfen.h"
#include "main/core/scanner_empfang.h"
#include "platform/ado/recordset.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/datepicker.h"
#include "platform/forms/events.h"
#include "platform/forms/forms.h"
#include "platform/text/currency.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>

namespace forms {
class RecordsetSource;
}
namespace lagerverkauf {
class Empfaenger;
}

class Lagerverkauf : public forms::Form, public Public::ScannerEmpfaenger
{
    Q_OBJECT

public:
    Lagerverkauf();
    ~Lagerverkauf() override;

    static inline const QString fenstername = QStringLiteral("Lagerverkauf");

    // --- Header ---
    QFrame *Frame_4; // objectName "Frame(4)"
    QLabel *lbl_Rechnungsnummer, *lbl_Lieferscheinnummer, *lbl_Verkaufsdatum, *lbl_Uhrzeit;
    QTabWidget *SSTab_Verkauf_Ansicht;

    // --- Overview tab: set-up panel ---
    QFrame *Picture_Neu_Verkauf_info;
    forms::ComboBox *Combo_Verkauf_Art;
    QLabel *lbl_Verkaufsart_info;
    forms::ControlArray<QRadioButton> Option_Kundenbezug_einbeziehen;
    QFrame *Frame_Rechnungslegung;
    QCheckBox *Check_Verkauf_Rechnung_erstellen;
    forms::ComboBox *Combo_Verkauf_Rechnung_STATUS;
    forms::ComboBox *Combo_Verkauf_Lieferschein_STATUS;
    forms::ComboBox *Combo_Verkauf_Rechnung_ZAHLUNG_STATUS;
    forms::ComboBox *lbl_Zahlung_art;
    forms::ComboBox *Combo_Verkauf_Rechnung_ZAHLUNG_Ziel;
    forms::DatePicker *txt_DATUM_Zahlungsziel;
    QPushButton *Command1;
    // A cancellation's page instead of the invoicing box: how the money goes back.
    QFrame *Frame_Rueckzahlung;
    forms::ComboBox *Combo_Rueckzahlung_art;
    QPushButton *cmd_verkaufmaske_aktivieren;

    // --- Overview tab: after-sale panel ---
    QFrame *Picture_Tools_Wahl;
    QLabel *Label_Info_Nach_Verkauf;
    QPushButton *cmd_Rechnung_Vorschau, *cmd_Lieferschein_Vorschau;
    QLabel *lbl_Rechnung_Vorschau, *lbl_Lieferschein_Vorschau, *lbl_Angebot_auftrag_drucken;
    QCheckBox *check_rechnung_direktdruck, *check_Lieferschein_direktdruck;
    QPushButton *cmd_Angebot_auftrag_drucken, *cmd_Versandaufkleber, *cmd_Texteditor_oeffnen;
    forms::ComboBox *Mail_Combo_Vorlage;
    QPushButton *cmd_verkauf_direkt_starten, *cmd_neu_info_zeigen;

    // --- Sale tab ---
    QFrame *Picture6_0; // objectName "Picture6(0)": the article panel
    forms::ControlArray<QLineEdit> txtFields;
    QLineEdit *txt_einzelne_SN_Liste_hinzufuegen; // objectName "txt_einzelne_SN_Liste_hinzufügen"
    QLabel *lbl_Auftragbez;
    QPushButton *cmd_suche_Artikel;
    forms::ComboBox *Combo_HauptLager_Auswahl;
    forms::ComboBox *Combo_bar_Code_auswahl;
    QPushButton *cmd_EAN_Code_erstellen;
    QLabel *Bild1_Artikel;
    forms::ComboBox *Combo_Versandart;
    QPushButton *cmd_aktiviere_Pfandrueckgabe, *cmd_angebotsgebuehr, *cmd_versandprovision;
    forms::ComboBox *Preisgruppe;
    forms::ComboBox *Combo_VPE;
    QLabel *Label_VPE;
    forms::ComboBox *Combo_MwST_Satz;
    forms::ComboBox *Combo_Preisgruppe_Wahl;
    QFrame *Picture_RabattEinstellungen;
    forms::ControlArray<QRadioButton> Option_Rabatt_Auswahl;
    forms::ControlArray<QRadioButton> Option_Rabatt_Art;
    QLineEdit *txt_Rabatt;
    QLabel *lbl_Rabatt_Art_Anzeige;
    QPushButton *Command_RabattEinstellungen_save;
    forms::ControlArray<QLabel> Waehrung_Kurzname; // objectName "Währung_Kurzname(i)"

    QFrame *Picture2_0; // objectName "Picture2(0)": the customer panel
    QPushButton *cmd_suche_Kunde, *cmd_Kundenverwaltung;
    QLabel *Bild1_Kunde;
    QTabWidget *SSTab_Kunde_Info;
    forms::ComboBox *Combo_Anrede, *Combo_Land, *Combo_Anrede_Liefer_Adr, *Combo_Land_Liefer_Adr;
    QPushButton *cmd_uebernehme_Rechnung_Adr_zu_Liefer_Adr;
    QPushButton *cmd_Aktion_Status, *cmd_zahlungseingang, *cmd_Rechnung_anzeigen,
        *cmd_Lieferschein_anzeigen;
    QFrame *Frame_Ebay_Tools1;
    forms::ComboBox *Combo_Online_tools;
    QPushButton *cmd__Online_tools;
    QPushButton *cmd_web_user_angebote, *cmd_web_user_bewertung_abgeben, *cmd_web_user_bewertungen,
        *cmd_web_user_bisherige_mitgliedsnamen, *cmd_web_user_mich_seite;

    QFrame *Picture_Temp_Artikel_Liste;
    QTabBar *SSTab_TEMP_ARTIKEL_LISTE_LADEN;
    forms::DataGrid *grdDataGrid_Temp_Artikel_Liste;
    QPushButton *cmd_neu, *cmd_loesche_Artikel_temp_art_liste;

    QFrame *Frame2;
    forms::ComboBox *Combo_Import_Filter_Wahl;
    QPushButton *Import_Filter, *Import_Filter_Benutzerdefiniert_Einstellungen;

    QFrame *Zwischensumme;
    QLineEdit *txt_Summe;
    QLabel *txt_bonuspunkte, *label_Bonuspunkte_Ueberschrift;
    QLabel *lbl_Zahlung_Ziel_info;
    QPushButton *cmd_naechster_Artikel, *cmd_speichern, *cmd_abbruch_Verkaufvorgang;

    // --- Journal tab ---
    QFrame *Picture_Journal;
    QTabBar *SSTab_Journal_Ansicht;
    forms::DataGrid *grdDataGrid_Journal;
    forms::ComboBox *Combo_Journal_Rechnung_STATUS;
    forms::ComboBox *txt_Suchstring_Arbeitsplatz;
    QLineEdit *txt_Suchstring_Mitarbeiter;
    QPushButton *cmd_Journal_suchen;
    QFrame *Picture_Journal_bearbeiten;
    QPushButton *cmd_Journal_bearbeiten, *cmd_Journal_hinzufuegen,
        *cmd_Journal_loeschen; // objectName "cmd_Journal_löschen"

    // --- Public variables ---
    QString ARTIKEL_ID;
    QString KUNDEN_ID;
    QString bruttoGrundpreis, nettoGrundpreis;
    bool Pfandrueckgabe = false;

    // --- Form-level state shared with the booking ---
    QString VERKAUF_TMP_TABELLE;
    bool VERKAUF_BEGONNEN = false;
    bool STORNO_MODUS = false;
    QString RECHNUNG_NR, LS_NR;
    double ANGEBOT_NR = 0, AUFTRAG_NR = 0;
    int LETZTES_FELD = 0;
    bool EINGABE_GEAENDERT = false;
    // The quantity as it stood when its box got the focus or a box was last left: what a refused
    // entry goes back to.
    QString menge_vorher_;
    // What the user typed into the number boxes (txtFields, txt_Rabatt).
    eingabe::Getippte_zahlen getippt_;
    bool mwst_folgt_ = false; // the list follows the box: no Click back into the box
    double VPE_MENGE = 1;
    int PREISGRUPPE_WAHL = 0;
    double GEWICHT_GESAMT = 0;
    bool VERSANDKOSTEN_AUTO = false;
    std::array<QString, 131> KUNDENFELDER_ALT;
    // The customer fields as they stand: TOTAL asks to store the customer only when they differ.
    void kundenstand_merken();

    // --- Public procedures ---
    void serielle_scanner_daten_uebergabe(QString &code) override;
    void Combo_VPE_Click();
    void Textfelder_Intigritaet_pruefen(int feld_nr);
    void textfelder_sperre_setzen();
    void textfelder_sperre_aufheben();
    void schaltflaechen_sperre_setzen();
    void schaltflaechen_sperre_aufheben();

    // Lifecycle (the sale, its table, the tabs).
    void verkaufstabelle_anlegen();
    void verkaufstabelle_loeschen();
    void cmd_neu_Click();
    void cmd_verkaufmaske_aktivieren_Click();
    void cmd_verkauf_direkt_starten_Click();
    void cmd_neu_info_zeigen_Click();
    void cmd_abbruch_Verkaufvorgang_Click();
    void cmd_naechster_Artikel_Click();
    void cmd_SPEICHERN_Click();
    void SSTab_Verkauf_Ansicht_Click();

    // Entry fields.
    void txtFields_KeyPress(int index, int &KeyAscii);
    void txtFields_KeyDown(int index, int KeyCode, int Shift);
    void txtFields_Change(int index);
    void txtFields_LostFocus(int index);
    // Writes the window's own text into box `index`: money in German form ("24.92" as "24,92").
    void feld_setzen(int index, const QString &text);
    // The number box `index` as the one reader takes it (typed: the rule of typed numbers; the
    // window's own text: exact as shown); 0 for an empty box or no number.
    text::Currency box_zahl(int index) const;
    // True while box `index` holds a typed text that is no number by the one rule ("1.234").
    bool getippt_unlesbar(int index);
    // The same for a price, rate or quantity box: nothing is computed from it.
    bool preis_getippt_unlesbar();
    void Combo_MwST_Satz_Click();
    // Combo_MwST_Satz shows the rate of the VAT box; the shop's standard rate (the list's first).
    void mwst_liste_folgen();
    // The line being entered emptied: article, codes, prices, units, serial numbers; quantity 1
    // and the standard rate. The customer stays.
    void artikelfelder_leeren();
    QString standard_mwst_satz() const;
    // txt_Summe's text: German, in cents, thousands grouped ("21,64", "1.234,50").
    static QString summe_deutsch(text::Currency summe);

    // Article lookup, units and price groups.
    // The code in the name box looked up (Return); false when the look-up failed, said so and
    // emptied the box.
    bool artikel_direkt_suchen();
    void cmd_suche_Artikel_Click();
    void preisgruppe_an_artikelsuche_uebergeben();
    void sn_suchen();
    void cmd_aktiviere_Pfandrueckgabe_Click();
    void Bild1_Artikel_Click();
    void Bild1_Kunde_Click();
    void cmd_EAN_Code_erstellen_Click();
    void Preisgruppe_Click();
    void Combo_Preisgruppe_Wahl_Click();
    void kunden_preisgruppe_abgleichen();

    // Customer.
    void Option_Kundenbezug_einbeziehen_Click(int index);
    void cmd_suche_Kunde_Click();
    // Return in "Kunden Nr.": the customer of that number, or an article's code scanned there.
    void kunde_per_nummer_suchen();
    static bool artikel_code(const QString &code);
    void cmd_Kundenverwaltung_Click();
    void felder_paarweise_kopieren();

    // Line list.
    void temp_artikelliste_laden();
    void temp_artikelliste_spalten_setzen();
    void temp_artikelliste_details_spalten_setzen();
    // The list's amounts of money in German form, grouped, every place they have.
    void temp_artikelliste_geldspalten();
    void cmd_loesche_Artikel_temp_art_liste_Click();

    // Sales type, statuses, terms, discount.
    void Combo_Verkauf_Art_Click();
    void Combo_Verkauf_Rechnung_STATUS_Click();
    void Combo_Verkauf_Lieferschein_STATUS_Click();
    void Combo_Verkauf_Rechnung_ZAHLUNG_STATUS_Click();
    void Check_Verkauf_Rechnung_erstellen_Click();
    void zahlungsziel_regel(bool label_zeigen);
    void zahlungsziel_voreinstellung();
    void rueckzahlung_voreinstellung();
    void Command1_Click();
    void Option_Rabatt_Auswahl_Click(int index);
    void Option_Rabatt_Art_Click(int index);
    void Command_RabattEinstellungen_save_Click();

    // Journal.
    void journal_laden();
    void journal_zeile_gewechselt();
    void cmd_Journal_bearbeiten_Click();
    void cmd_Journal_hinzufuegen_Click();
    void cmd_Journal_loeschen_Click();

    // Clipboard import and marketplace links.
    void Combo_Import_Filter_Wahl_Click();
    void Import_Filter_Click();
    void cmd__Online_tools_Click();
    // The fee calculators, shown modally; their take-over writes into field 51 or 50 of the
    // sale open now, and into nothing once it is no longer open.
    void cmd_versandprovision_Click();
    void cmd_angebotsgebuehr_Click();
    // The buyer's pages on the platform ("bewertungen", "historie", "mich", "angebote",
    // "bewertung_abgeben"), for the member name of field 124.
    void kaeuferseite_oeffnen(const QString &seite);

    // Documents and follow-up tasks.
    void cmd_Rechnung_Vorschau_Click();
    void cmd_Lieferschein_Vorschau_Click();
    void cmd_Angebot_auftrag_drucken_Click();
    void cmd_Rechnung_anzeigen_Click();
    void cmd_Lieferschein_anzeigen_Click();
    void cmd_Versandaufkleber_Click();
    void cmd_Texteditor_oeffnen_Click();
    void cmd_zahlungseingang_Click();
    void cmd_Aktion_Status_Click();
    void textvorlagen_liste_laden();

    // The journal's current result, for the actions and tests.
    const ado::Recordset &journal() const { return journal_; }
    // True while TOTAL books the sale (its button is disabled meanwhile).
    bool bucht() const { return bucht_; }
    // The take-over receivers of the article and customer search for this window.
    lagerverkauf::Empfaenger *empfaenger() const { return empfaenger_.get(); }

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool &cancel, forms::UnloadMode unloadMode) override;
    void Form_Unload(bool &cancel) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class lagerverkauf::Empfaenger;
    void aufbauen();
    void platz_fuer_alle_reihen();
    void einrichtung_aufbauen();
    void nach_verkauf_aufbauen();
    void artikel_aufbauen();
    void kunde_aufbauen();
    void liste_aufbauen();
    void journal_aufbauen();
    void verdrahten();
    void start_voreinstellungen();
    void versandarten_laden();
    void felder_leeren();
    // Both country fields take the country used last.
    void laender_vorbelegen();
    void fokus(QWidget *ziel);
    std::function<QString(const QString &)> gebuehr_uebernahme(int feld);
    void tab_weiter(QWidget *von);
    int journal_ansicht() const;
    QString journal_wert(int position) const;

    bool ladevorgang_ = false;
    bool bucht_ = false;
    bool gebucht_ = false; // the open sale is stored; TOTAL stays off until the next sale
    QString verkaufsschluessel_; // the open sale's booking key
    // The customer's stored values when its fields were loaded (kundenstand_merken): its changes
    // are saved only while the row still holds them.
    Public::Spaltenwerte kunde_geladen_;
    bool kunde_uebernommen_ = false; // the customer search handed a customer over
    QString stand_unbekannt_; // the sale as it stood when its booking's outcome was lost
    QStringList aufgegeben_; // keys of it sent before a change, given up with its booking
    int verkauf_ansicht_vorher_ = 0;
    ado::Recordset zeilen_;
    QPointer<forms::RecordsetSource> zeilen_quelle_;
    ado::Recordset journal_;
    QPointer<forms::RecordsetSource> journal_quelle_;
    ado::Recordset journal_zeile_;
    std::unique_ptr<lagerverkauf::Empfaenger> empfaenger_;
    Public::Scaneingabe *scaneingabe_ = nullptr;
};

namespace lagerverkauf {

// Registers the window and connects it to the article and customer searches' take-over.
void einrichten();

} // namespace lagerverkauf
