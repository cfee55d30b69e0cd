#pragma once

// The ticket window "Ticket Verwaltung": the list of support tickets with its filters, and the
// current ticket's head and numbered remarks with follow-up, closing, watching and deleting.

#include "main/contacts/ticket_daten.h"
#include "main/customers/kundensuche_uebernahme.h"
#include "platform/forms/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace forms {
class DataGrid;
class DatePicker;
class RecordsetSource;
class WebBrowserControl;
} // namespace forms

class Ticketverwaltung : public forms::Form, public kundensuche::Ticketempfaenger
{
    Q_OBJECT

public:
    static inline const QString fenstername = QStringLiteral("Ticketverwaltung");

    Ticketverwaltung();

    void kunde_uebernehmen(const kundensuche::Ticketkunde &kunde) override;

    // Kept for the whole program run, as the window's variables were.
    static inline qint64 KUNDE_ID = 0;
    static inline qint64 akt_Ticket_ID = 0;
    static inline qint64 akt_Ticket_Kunde_ID = 0;
    static inline QString SORTIER_SPALTE, SORTIER_RICHTUNG;
    qint64 akt_Beobachter_ID = 0;
    bool bearbeitet() const { return bearbeitet_; }

    void ticketliste_laden();
    void grdDataGrid_HeadClick(int spalte);
    void grdDataGrid_RowColChange();
    void Kunde_Suche_KeyUp(int taste);
    void cmd_neues_Ticket_erstellen_Click();
    void cmd_neu_DS_Click();
    void cmd_bearbeite_DS_Click();
    void cmd_SPEICHERN_Click();
    void cmd_bearbeiten_ABBRUCH_Click();
    void cmd_erste_anmerkung_Click();
    void cmd_vorherige_anmerkung_Click();
    void cmd_naechste_anmerkung_Click();
    void cmd_letzte_anmerkung_Click();
    void Cmd_wiedervorlage_Click();
    void Cmd_wiedervorlage_OK_Click();
    void cmd_Ticket_abschliessen_Click();
    void cmd_ticket_beobachten_Click();
    void cmd_ticket_beobachten_beenden_Click();
    void cmd_ticket_loesch_Click();
    void cmd_suche_Kunde_Click();
    void cmd_Kundenverwaltung_Click();
    void cmd_texteditor_Click();

    QWidget *Picture_Suchbereich = nullptr, *Picture_Bemerkungen = nullptr,
            *Picture_Wiedervorlage_Datum = nullptr, *Picture_Navigation_Bemerkungen = nullptr;
    QPushButton *cmd_neues_Ticket_erstellen = nullptr, *cmd_ticket_loesch = nullptr,
                *cmd_aktualiseren = nullptr, *cmd_ticket_beobachten = nullptr,
                *cmd_ticket_beobachten_beenden = nullptr, *Cmd_wiedervorlage = nullptr,
                *Cmd_wiedervorlage_OK = nullptr, *cmd_Ticket_abschliessen = nullptr,
                *cmd_suche_Kunde = nullptr, *cmd_texteditor = nullptr,
                *cmd_Kundenverwaltung = nullptr;
    QPushButton *cmd_neu_DS = nullptr, *cmd_bearbeite_DS = nullptr, *cmd_SPEICHERN = nullptr,
                *cmd_bearbeiten_ABBRUCH = nullptr, *cmd_erste_anmerkung = nullptr,
                *cmd_vorherige_anmerkung = nullptr, *cmd_naechste_anmerkung = nullptr,
                *cmd_letzte_anmerkung = nullptr;
    QLabel *DS_GSAMT = nullptr, *lbl_ticket_nummer_info = nullptr, *Bild1_Kunde = nullptr;
    QLineEdit *Kunde_Suche = nullptr, *Kunde_Bild_Pfad = nullptr, *txt_suche = nullptr,
              *txt_suche2 = nullptr, *Betreff = nullptr, *Ticket_Text_Nr = nullptr,
              *MAX_Bemerkung = nullptr;
    QComboBox *Combo_suche_in_Spalte = nullptr, *Combo_spalte = nullptr, *Combo_spalte2 = nullptr,
              *Combo_spalte3 = nullptr, *Combo_Prio = nullptr, *Combo_Ansprechpartner = nullptr;
    QPlainTextEdit *Ticket_Text_Beschreibung = nullptr;
    forms::DatePicker *txt_DATUM_Wiedervorlage = nullptr;
    forms::DataGrid *grdDataGrid = nullptr;
    forms::WebBrowserControl *WebBrowser = nullptr;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *ereignis) override;
    bool eventFilter(QObject *beobachtet, QEvent *ereignis) override;

private:
    tickets::Filter filter() const;
    void bemerkung_laden();
    void bemerkungen_zaehlen();
    void kopf_zeigen();
    void beobachter_anzeigen();
    void dokumentablage_anzeigen();
    void schaltflaechen_setzen();
    void bearbeitung(bool an);
    void ansprechpartner_laden();
    void ansprechpartner_vorschlagen();
    void prio_faerben();
    int nummer(const QLineEdit *feld) const;

    forms::RecordsetSource *liste_ = nullptr;
    bool bearbeitet_ = false, neue_bemerkung_ = false, laedt_ = false;
    int vorherige_bemerkung_ = 0; // the remark shown when a new one was begun
    // The record area's captions that move with the window's width.
    QLabel *lbl_prio_ = nullptr, *lbl_ansprechpartner_ = nullptr, *lbl_dokumente_ = nullptr;
};
