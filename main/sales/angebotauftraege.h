#pragma once

// The quote and order window: the quotes ("Angebote") or orders ("Auftraege") of the current
// company with their lines and totals; lines are added from the article search or as free text,
// edited in the grid and deleted; a quote or order is printed as a PDF document and converted
// into a sale. The work itself is in angebot_daten.h; this window asks and shows.

#include "main/articles/artikelsuche_uebernahme.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/datepicker.h"
#include "platform/forms/events.h"
#include "platform/forms/form.h"
#include "platform/forms/recordsetsource.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <functional>
#include <optional>

namespace angebote {

// What the window reaches of other windows; unset parts leave their buttons disabled.
struct Fensterumgebung
{
    std::function<void(const QString &fenster)> taskmanager;
    std::function<void(const QString &fenster)> task_kill;
    // The counter sale with its sales type set ("Angebot" or "Auftrag").
    std::function<void(const QString &belegart)> neu_im_lagerverkauf;
    // The invoice window: on the customer's invoices (name), or on one invoice (number).
    std::function<void(const QString &kunde_name)> rechnungen_des_kunden;
    std::function<void(qint64 rechnung_nr)> rechnung_zeigen;
    // The automatic CSV export of invoices (first and last number) of data exchange.
    std::function<void(qint64 von, qint64 bis)> rechnung_csv_export;
    // bestand_pruefen_nachbestellen of purchasing: true lets the booking go on.
    std::function<bool(qint64 artikel_id, double menge, bool ohne_abbruch)> nachbestellung_pruefen;
    // The letter editor for the customer (0: none).
    std::function<void(qint64 kunde)> texteditor_oeffnen;
    // The action log of the customer (0: every customer's).
    std::function<void(qint64 kunde)> aktion_status_zeigen;
};
Fensterumgebung &fensterumgebung();

// The article search's receiver for this window (once it is loaded) and the reorder check
// that an order line's stock booking asks first.
void angebote_einrichten();

} // namespace angebote

class angebotauftraege : public forms::Form, public artikelsuche::Angebotsempfaenger
{
    Q_OBJECT

public:
    angebotauftraege();
    ~angebotauftraege() override;

    // --- Controls ---
    QFrame *Menu_oben;
    QPushButton *cmd_neu;
    forms::ComboBox *Combo_Art;
    QPushButton *cmd_texteditor;
    QPushButton *cmd_Aktion_Status;
    QTabWidget *SSTab1;
    QFrame *Picture_Hauptliste;
    QTabBar *SSTab_LS_Status_Auswahl;
    forms::ControlArray<QLineEdit> txt_suchfeld;
    forms::DataGrid *grdDataGrid;
    forms::ComboBox *Combo_suche_in_Spalte;
    QLineEdit *txt_Suchstring;
    forms::ComboBox *Combo_suche_in_Spalte_Artikel_Rechnung;
    QLineEdit *txt_Suchstring_Artikel_Rechnung;
    QCheckBox *Check_Verkauf_Datum;
    forms::DatePicker *txt_DATUM_von;
    forms::DatePicker *txt_DATUM_bis;
    QLabel *lbl_Anzahl_Offene_angeb_auftraege;
    QLabel *lbl_Summe_netto_Offene_angeb_auftraege;
    QLabel *lbl_Summe_brutto_Offene_angeb_auftraege;
    QLabel *lbl_rechnung_buchung_info;
    QFrame *Picture_DataGrid_Posten_Aktionen;
    QPushButton *cmd_aktuellen_Artikel_oeffnen;
    QPushButton *cmd_Kundenverwaltung;
    QPushButton *cmd_suche_Artikel;
    QPushButton *cmd_ALLE_posten_loeschen;
    QPushButton *cmd_posten_loeschen;
    QPushButton *cmd_Rechnung_Vorschau;
    QFrame *Picture_Temp_Artikel_Liste;
    forms::ControlArray<QLineEdit> txt_POSTEN_suchfeld;
    forms::DataGrid *DataGrid_Posten;
    QLabel *lbl_Posten_Anzahl;
    QLabel *lbl_Posten_Summe_netto;
    QLabel *lbl_Posten_Summe_brutto;
    QLabel *lbl_Posten_Summe_mwst;
    QLineEdit *txt_bonuspunkte;
    forms::ComboBox *angebotauftraege_Formular;
    forms::ComboBox *Combo_Report_Aktion;
    QPushButton *cmd_Angebot_auftrag_drucken;
    forms::ControlArray<QLabel> Waehrung_Kurzname;

    // --- The current quote or order and line ---
    QString akt_Beleg_Nr = QStringLiteral("0");
    QString akt_Beleg_Status;
    QString akt_Kunde_ID = QStringLiteral("0");
    QString akt_Kunde_Name;
    QString Beleg_Nr_Spalte;
    QString Beleg_Art;
    QString ArtID; // ID of the current line
    qint64 ARTIKEL_ID_IN_ART_DB = 0;
    QString Lager;
    QString MENGE_ORG;

    // The procedures other parts of the window run.
    void angebote_auftraege_liste_laden();
    void angebot_auftrag_posten_laden();
    void cmd_suche_Artikel_Click();
    void posten_zelle_bearbeiten();
    void cmd_posten_loeschen_Click();
    void cmd_ALLE_posten_loeschen_Click();
    void cmd_Rechnung_Vorschau_Click();
    void cmd_Angebot_auftrag_drucken_Click();
    void cmd_neu_Click();

    // The article search's take-over.
    void artikel_uebernehmen(const artikelsuche::Angebotszeile &zeile) override;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void aufbauen();
    void verdrahten();
    void anordnen();
    // Places the buttons and print controls of the action strip for a strip that wide (pixels).
    void aktionsleiste_anordnen(int breite);
    void Combo_Art_Click();
    void status_Click();
    void grdDataGrid_RowColChange();
    void DataGrid_Posten_RowColChange();
    void cmd_Kundenverwaltung_Click();
    void cmd_aktuellen_Artikel_oeffnen_Click();
    void ansicht_setzen();
    void loeschknoepfe_setzen();
    // The checks both delete buttons begin with; false ends the click.
    bool loeschen_pruefen();
    void letzte_preisgruppe_abfragen();
    void neue_zeile_speichern(artikelsuche::Angebotszeile zeile, bool menge_fragen);
    void bundle_hinweis(const QString &text);

    forms::RecordsetSource *kopf_ = nullptr;
    forms::RecordsetSource *posten_ = nullptr;
    bool kopf_laedt_ = false;
    bool posten_laedt_ = false;
    bool ausrichten_vorgemerkt_ = false;
    std::optional<artikelsuche::Angebotszeile> uebernommen_;
    QString temp_Preisgruppe_Angebot_Uebergabe = QStringLiteral("AUTO");
    // The key of the conversion whose outcome is not known yet, with the quote or order it
    // belongs to: a second click books it once only.
    struct Umwandlungsschluessel
    {
        QString tabelle;
        qint64 nummer = 0;
        qint64 mandant = 0;
        QString schluessel;
    };
    std::optional<Umwandlungsschluessel> umwandlung_offen_;
};
