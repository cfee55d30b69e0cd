#pragma once

// The purchase-order window: puts an order together for one supplier (also from the reorder
// queue), saves it under a number, sends, prints or mails it, and books the delivered goods of
// sent orders into stock.

#include "main/articles/artikelsuche_uebernahme.h"
#include "main/core/scanner_empfang.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/listview.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace bestellung {
struct Eingangsbuchung;
}

class Bestellung : public forms::Form,
                   public artikelsuche::Bestellempfaenger,
                   public Public::ScannerEmpfaenger
{
    Q_OBJECT

public:
    Bestellung();

    static inline const QString fenstername = QStringLiteral("Bestellung");

    QTabWidget *SSTab1;
    // Tab 0: the order being put together and the reorder queue.
    QLabel *lbl_Bestellung_Lieferant;
    QLabel *lbl_Bestellung_Lieferant_ID;
    QPushButton *Cmd_Auswahl_Lieferant;
    QLabel *lbl_Artikel_ID;
    forms::ControlArray<QRadioButton> Option_Art_nr_EAN_Eingabe_wahl;
    forms::ControlArray<QLineEdit> txtFields; // 2 description, 3 quantity, 4 EAN, 5 article no.
    QPushButton *Cmd_Auswahl_Artikel;
    QPushButton *cmd_naechster_Artikel;
    QPushButton *cmd_artikel_loeschen;
    forms::FlexGrid *MSHFlexGrid1;
    QLabel *lbl_Bestellung_STATUS;
    QPushButton *cmd_neu_DS;
    QPushButton *cmd_SPEICHERN;
    QPushButton *cmd_bearbeiten_ABBRUCH;
    forms::ListView *grid_warteschlange;
    QPushButton *cmd_zeige_Bestell_Warteschlange;
    forms::ComboBox *COmbo_Bestell_Warteschlange_Filter;
    QLineEdit *text_Bestell_Warteschlange_Filter;
    forms::ComboBox *COmbo_Bestell_Warteschlange_Filter_Lieferant;
    QLineEdit *text_Bestell_Warteschlange_Filter_Lieferant;
    QLineEdit *Text_Wunsch_Lieferant;
    forms::ComboBox *Combo_Wunsch_MA;
    QLineEdit *Text_Wunsch_MA;
    QPushButton *cmd_uebernehme_Warteschlange_Art_in_Bestellung;
    QPushButton *cmd_uebernehme_ALLE_Warteschlange_Art_in_Bestellung;
    QPushButton *cmd_loesche_Bestell_Warteschlange;
    QPushButton *cmd_loesche_Bestell_Warteschlange_ALLE_LOESCHEN;
    QCheckBox *Check_automatisch_Warteschlnage_leeren;
    // Tab 1: the stored orders.
    QTabBar *Tab_Bestellung_Auswahl;
    forms::FlexGrid *DataGrid_Bestellung_Liste1;
    QLineEdit *txt_suche_Bestellung_Nr;
    QLabel *lbl_Anzahl_Bestellauftraege;
    QPushButton *Cmd_Bestellung_zeigen;
    QPushButton *Cmd_Bestellung_schliessen;
    forms::FlexGrid *MSHFlexGrid2;
    forms::ComboBox *Combo_suche_in_Spalte;
    QLineEdit *txt_suche_Artikel_in_akt_Bestellung;
    QLabel *lbl_Anzahl_Artikel;
    QLabel *lbl_Summe_Einkaufswert;
    QPushButton *cmd_bearbeite_DS;
    QPushButton *Cmd_Bestellung_aktuellen_artikel_loeschen;
    QPushButton *cmd_loesche_DS;
    forms::ComboBox *Combo_best_send;
    QPushButton *cmd_best_send;
    // Tab 2: the goods receipt.
    QFrame *Picture_WE_Bestell_Liste;
    forms::FlexGrid *DataGrid_WE_Liste;
    QPushButton *cmd_WE_Bestellung_laden;
    QFrame *Picture_WE_Artikelpositionen;
    forms::ListView *Tabelle_Ergebnis;
    QLineEdit *Text_schnellfilter;
    QLabel *lbl_WE_Anzahl_Gesamt;
    QPushButton *cmd_WE_Bestellung_schliessen;
    QLineEdit *txt_WE_EAN;
    QLineEdit *txt_WE_MENGE;
    QLineEdit *txt_EK;
    forms::ComboBox *Combo_Lager_Auswahl;
    QLabel *lbl_alt_Hauptbestand;
    QLabel *lbl_alt_EK;
    QCheckBox *Check_barcode_druck;
    QPushButton *cmd_WE_EAN_pruefen;
    QPushButton *cmd_WE_EAN_loeschen;
    QLabel *lbl_We_buchung_Status;
    QLabel *info2;
    QPushButton *cmd_wareneingaenge_anzeigen;
    QPushButton *Command_Artikel_Bestaende_buchen;

    QString DATENSATZ_STATUS = QStringLiteral("RUHE");
    int Anzahl_Positionen = 0;
    int Anzahl_Warteschlange = 0;
    QString Auswahl_Bestellung_Nr;
    QString Auswahl_Lieferant_ID;
    QString WE_Bestellung_Nr;
    QString WE_Lieferant_Name;
    QString WE_Schnellfilter;

    // The article search's take-over.
    void artikel_uebernehmen(int id, const QString &ean, const QString &artikel_nr,
                             const QString &bezeichnung) override;
    // A scan: on tab 0 it adds the chosen article, on tab 2 it books (or, with the focus in the
    // quantity, only moves to the code field).
    void serielle_scanner_daten_uebergabe(QString &code) override;

    // The record-window procedures of the order entry.
    void Textfelder_sichern();
    void Textfelder_wiederherstelen();
    void textfelder_sperre_setzen();
    void textfelder_sperre_aufheben();
    void schaltflaechen_sperre_setzen();
    void schaltflaechen_sperre_aufheben();

    void cmd_neu_DS_Click();
    void cmd_bearbeite_DS_Click();
    void cmd_bearbeiten_ABBRUCH_Click();
    void cmd_SPEICHERN_Click();
    bool Datensatz_speichern();
    void Cmd_Auswahl_Lieferant_Click();
    void Cmd_Auswahl_Artikel_Click();
    void cmd_naechster_Artikel_Click();
    void cmd_artikel_loeschen_Click();
    void cmd_zeige_Bestell_Warteschlange_Click();
    void cmd_uebernehme_Warteschlange_Art_in_Bestellung_Click();
    void cmd_uebernehme_ALLE_Warteschlange_Art_in_Bestellung_Click();
    void grid_warteschlange_DblClick();
    void cmd_loesche_Bestell_Warteschlange_Click();
    void cmd_loesche_Bestell_Warteschlange_ALLE_LOESCHEN_Click();
    void bestellliste_laden();
    void bestellung_waehlen();
    void Cmd_Bestellung_zeigen_Click();
    void Cmd_Bestellung_schliessen_Click();
    void Cmd_Bestellung_aktuellen_artikel_loeschen_Click();
    void cmd_loesche_DS_Click();
    void cmd_best_send_Click();
    void wareneingang_liste_laden();
    void wareneingang_oeffnen();
    void wareneingang_schliessen();
    void Tabelle_Ergebnis_Click();
    // Fills code, price, store and the line's figures from `i`.
    void zeile_vorbelegen(forms::ListItem *i);
    void cmd_WE_EAN_pruefen_Click();
    void cmd_WE_EAN_loeschen_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void aufbauen_erfassung(QWidget *seite);
    void aufbauen_senden(QWidget *seite);
    void aufbauen_wareneingang(QWidget *seite);
    void verdrahten();
    void verdrahten_wareneingang();
    void bestellpositionen_initialisieren();
    void zeile_anfuegen(const QStringList &zellen);
    void SSTab1_Click();
    void Option_Art_nr_EAN_Eingabe_wahl_Click(int index);
    void eingabefeld_enter(int index);
    void sendeknoepfe_zeigen();
    // The goods-receipt item to act on: the clicked one when its code is the typed one, else the
    // first whose EAN or article number is the typed code; nullptr for an empty code.
    forms::ListItem *eingangszeile(bool nur_ausgewaehlte) const;
    // The received quantity of txt_WE_MENGE into b; false when it is no number or more than the
    // line's open quantity (the message was shown).
    bool eingangsmenge_lesen(bestellung::Eingangsbuchung &b, forms::ListItem *item);
    void eingang_abschliessen(forms::ListItem *item, const QString &rest, qint64 offen);
    // Fills price, store and figures from the line the typed code names, keeping the code.
    void code_zeile_vorbelegen(forms::ListItem *item);
    // "aktueller Hauptbestand": the article's total stock as stored now.
    void hauptbestand_zeigen(qint64 artikel);
    void wareneingang_sperren(bool gesperrt);

    QStringList Textfelder_Sicherung;
    bool warteschlange_ohne_rueckfrage_ = false;
    bool bucht_ = false;
    // An order is open for goods receipt (its lines listed).
    bool we_offen_ = false;
    // The key of a receipt whose outcome stayed unknown, with its order line: pressed again for
    // that line, a receipt stored meanwhile is not booked twice.
    qint64 eingang_zeile_ = 0;
    // The order line the price box and the store were filled from (0: none, the box as typed).
    qint64 vorbelegt_zeile_ = 0;
    // The user typed the price or chose the store since the boxes were last filled or booked:
    // the next booking takes that, not the line's own.
    bool ek_eigen_ = false;
    bool lager_eigen_ = false;
    QString eingang_schluessel_;
    qint64 bearbeitete_bestellung_ = 0; // the stored order being changed ("BEARBEITEN")
};
