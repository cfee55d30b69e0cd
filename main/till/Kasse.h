#pragma once

// The till window: one open sale at a time. Its lines stand in the grid MSHFlexGrid1, the
// article being entered in the detail fields txtFields, the customer, store, price group and
// discount on the tab strip. The sale itself (lines, totals, units, discount and deposit lines)
// is kasse::Verkauf; the article lookup is kasse_artikelsuche.h; this class wires keys, fields
// and grid to them.

#include "main/articles/artikelsuche_uebernahme.h"
#include "main/core/formhilfen.h"
#include "main/core/scanner_empfang.h"
#include "main/till/kasse_artikelsuche.h"
#include "main/till/kasse_bedienung.h"
#include "main/till/kasse_buchung.h"
#include "main/till/kasse_scanfolge.h"
#include "main/till/kasse_verkauf.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/events.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

class QKeyEvent;

class Kasse : public forms::Form,
              public Public::ScannerEmpfaenger,
              public artikelsuche::Kassenempfaenger
{
    Q_OBJECT

public:
    Kasse();
    ~Kasse() override;

    static inline const QString fenstername = QStringLiteral("Kasse");
    // Height of the on-screen keyboard panel below the till, in twips.
    static constexpr int tastaturhoehe = 1575;
    // The sale's total in large figures (smaller where a long total would not fit).
    static constexpr int summe_schrift_px = 40;
    static inline const QString titel =
        QStringLiteral("Kasse      [F1 NÄCHSTER]  [F2 SCANNEN] [F3 KUNDE]  [F9 BESTELLEN] "
                       "[F10 KREDIT AUFLÖSEN] [F12 TOTAL] [ESC ABBRUCH] ");
    static inline const QString abbruch_frage =
        QStringLiteral("Soll der aktuelle Verkaufsvorgang wirklich abgebrochen werden?");
    static inline const QString total_hinweis =
        QStringLiteral("Der Kassenabschluss dieses Verkaufs ist noch nicht eingerichtet.");
    static inline const QString preis_hinweis =
        QStringLiteral("Für diesen Artikel wurde kein Preis gewählt. Bitte geben Sie den Preis "
                       "ein oder wählen Sie ihn erneut.");
    // A scan that arrives while the detail panel holds a line that cannot be taken as it stands.
    static QString scan_abgewiesen(const QString &code);
    static inline const QString negative_menge =
        QStringLiteral("Es sind keine negativen Mengenangaben zulässig! Um Artikel zu stornieren "
                       "nutzen Sie bitte die Storno Funktion im Modul Lagerverkauf.");

    // --- Controls ---
    QWidget *main_screen;
    QFrame *Frame_4; // objectName "Frame(4)"
    QLabel *lbl_Rechnungsnummer;
    QLabel *lbl_Lieferscheinnummer;
    QLabel *lbl_Verkaufsdatum;
    QLabel *lbl_Uhrzeit;
    forms::FlexGrid *MSHFlexGrid1;
    QLineEdit *Text1; // the entry editor over the grid's cell
    QPushButton *cmd_artikel_suche_im_flexgrid;
    QFrame *Picture_Artikel_auswahl_individuell;
    forms::ControlArray<QLineEdit> txtFields;
    forms::ComboBox *Combo_VPE;
    QLabel *Label_VPE;
    forms::ComboBox *Combo_MwST_Satz;
    forms::ComboBox *Combo_Preisgruppe_Wahl; // the article's further net prices (VK2 to VK5)
    QPushButton *cmd_preis_neu;
    QPushButton *cmd_preis_neu_kalkulieren;
    QLabel *lbl_netto;
    QLabel *lbl_brutto;
    QLabel *Label_Gesamtbestand;
    QLabel *lbl_Bestand_Gesamt;
    QPushButton *cmd_suche_artikel_neu;
    QPushButton *cmd_SPEICHERN_und_weiterer_Artikel_neu;
    QPushButton *Picture_exit;
    QTabWidget *SSTab_Artikel_Einstellungen;
    QLabel *lbl_name2;
    QLabel *lbl_Strasse;
    QLabel *lbl_Ort;
    QLabel *Bild1_Kunde;
    QLabel *Bild1_Artikel;
    QPushButton *cmd_suche_Kunde;
    QLabel *LabelHauptLager_Auswahl;
    forms::ComboBox *Combo_HauptLager_Auswahl;
    forms::ComboBox *Preisgruppe;
    forms::ControlArray<QRadioButton> Option_Rabatt_Auswahl;
    QFrame *Picture_rabatt_einstellungen;
    forms::ControlArray<QRadioButton> Option_Rabatt_Art;
    QFrame *Picture_rabatt_auf_preis_basis;
    forms::ControlArray<QRadioButton> Option_Rabatt_Preis_basis;
    QLineEdit *txt_Rabatt;
    QLabel *lbl_Rabatt_Art_Anzeige;
    QPushButton *Command1;
    QLabel *label_Bonuspunkte_Ueberschrift;
    QLabel *txt_bonuspunkte;
    QLabel *txt_Anzahl_Artikel;
    QLabel *txt_Summe;
    forms::ControlArray<QLabel> Waehrung_Kurzname; // objectName "Währung_Kurzname"
    QPushButton *cmd_neu_Verkaufsvorgang;
    QPushButton *cmd_bearbeiten_ABBRUCH;
    QPushButton *cmd_SPEICHERN;
    QPushButton *cmd_beende_Zahlung;
    QPushButton *cmd_kassenlade;
    QPushButton *cmd_journal_laden;
    QPushButton *cmd_aktiviere_Pfandrueckgabe;
    QPushButton *cmd_Kasse_schnell_artikel_uebersicht;
    QPushButton *cmd_suche_Artikel;
    forms::ComboBox *Combo_Verkauf_Art;
    QFrame *Picture_Tastatur;
    forms::ControlArray<QPushButton> cmd_schnellwahltaste;
    QPushButton *cmd_Kundenverwaltung;
    QPushButton *Kreditverkauf_aufloesen; // opens the credit search for the scanned code
    QTimer *Timer_Uhrzeit;
    QTimer *Timer_CHECK_Kassenlade;
    // Grid cell editors, line and take-away buttons, on-screen keyboard (Kasse_bedienung.cpp).
    forms::ComboBox *Combo_VPE_im_flexgrid;
    forms::ComboBox *Combo_MwST_Satz_im_flexgrid;
    forms::ComboBox *Combo_HauptLager_Auswahl_im_Flexgrid;
    QPushButton *cmd_artikel_loeschen;
    QPushButton *cmd_verminderter_Steuersatz;
    QPushButton *touch_tastatur_laden;
    forms::ControlArray<QPushButton> tast;
    QPushButton *tast_shift;

    // --- Public variables ---
    QString SCAN_EINGABE;
    QString Suchstr_Art, Suchstr_Art_Spalte;
    bool Schnellkunde = false;
    int Auto_Uebernahme_Artikel_Kasse = 0;
    bool SCANNER_EINGABE_ERFOLGREICH = false;
    bool AUSSER_HAUS_Verkauf_ = false;
    // Where on-screen keys type: "txtfields", "Art_Scann_Suchfenster" or "txt_Rabatt".
    QString Tastatur_Ziel;
    bool Tastatur_Shift = false;
    bool Tastatur_benutzt = false;
    // The quick keys as config.ini binds them; a press reads its binding here.
    std::array<kasse::Schnellwahl, 10> schnellwahl;

    // The open sale; the window shows it.
    kasse::Verkauf verkauf;
    int artikelposition() const { return verkauf.artikelposition(); }
    const QString &ARTIKEL_ID() const { return verkauf.ARTIKEL_ID; }

    // --- Public procedures ---
    void cmd_neu_Verkaufsvorgang_Click();
    void cmd_bearbeiten_ABBRUCH_Click();
    void cmd_SPEICHERN_Click();
    void cmd_SPEICHERN_und_weiterer_Artikel_neu_Click();
    // The article of that ID looked up as a scan would and its line committed; as a deposit
    // return when asked.
    void artikel_id_verkaufen(const QString &id, bool pfandrueckgabe);
    void cmd_suche_artikel_neu_Click();
    void cmd_suche_Artikel_Click();
    void cmd_suche_Kunde_Click();
    void Combo_VPE_Click();
    void Springe_zu_neu_artikel_Eingabe();
    void textfelder_sperre_setzen();
    void textfelder_sperre_aufheben();
    void schaltflaechen_sperre_setzen();
    void schaltflaechen_sperre_aufheben();
    void txtFields_Click(int index);
    void txtFields_LostFocus(int index);
    void artikel_details_schliessen();
    // The till's key dispatcher; true when the key was one of its keys.
    bool tasten_verarbeiten(int keyCode, int shift);
    // Enter in the grid's entry cell: the typed code looked up.
    void eingabezeile_bestaetigen();
    // The customer of the sale (customer search hand-back, customer lookup).
    void kunde_uebernehmen(const QString &id, const QString &name, const QString &name2,
                           const QString &strasse, const QString &plz_ort, const QString &bild);

    void serielle_scanner_daten_uebergabe(QString &code) override;
    // Article search hand-back.
    bool AUSSER_HAUS_Verkauf() const override { return AUSSER_HAUS_Verkauf_; }
    void artikel_uebernehmen(const artikelsuche::Kassenartikel &artikel) override;
    void pfandrueckgabe_uebernehmen(const artikelsuche::Pfandrueckgabe &rueckgabe) override;

    // The fields and the grid show the sale again (after code changed it).
    void anzeigen();
    // Takes committed line `zeile` (1-based) off the sale and the grid.
    void position_loeschen(int zeile);

    // --- Booking and payment (kasse_abschluss.cpp) ---
    // The payment as the payment window hands it over; Kreditsumme "0" or the negative
    // shortfall the customer leaves as credit.
    QString zahlung_art, zahlung_gegeben, Zahlung_Wechselgeld;
    QString Kreditsumme = QStringLiteral("0");
    QString Kreditnummer;
    // Commits the article still waiting in the detail fields (Verkauf_abschließen).
    void Verkauf_abschliessen();
    // Books the sale with its payment, all or nothing. False: nothing was stored now, the
    // message was shown and the sale stays in the till, or (verkauf_ist_gebucht) the sale as it
    // stood before a lost answer was found stored and is taken as booked, its change not.
    bool Datensatz_speichern();
    // The open sale has been stored; it is never booked again (TOTAL stays off until the next
    // sale starts).
    bool verkauf_ist_gebucht() const { return verkauf_gebucht_; }
    // Empties the till and starts the next sale.
    void cmd_beende_Zahlung_Click();
    // The grid's leave step: the edited value of the cell being left taken into the sale.
    void MSHFlexGrid1_LeaveCell();
    void MSHFlexGrid1_RowColChange();
    void cmd_artikel_loeschen_Click();
    void cmd_verminderter_Steuersatz_Click();
    void cmd_schnellwahltaste_Click(int index);
    void bildschirmtastatur_taste(const QString &text);
    void tast_shift_Click();
    void touch_tastatur_laden_Click();
    // The price group chosen by the cashier re-prices the article in the detail fields.
    void Preisgruppe_Click();
    // F9 in the grid: the article of the selected line marked for reordering.
    void artikel_zur_bestellung_vormerken();
    // Line tools of the detail panel (Kasse_werkzeuge.cpp).
    void Combo_Preisgruppe_Wahl_Click();
    void cmd_preis_neu_Click();
    void cmd_preis_neu_kalkulieren_Click();
    void Bild1_Artikel_DblClick();
    // The customer window with a new record; the sale's customer opened for editing there
    // (the walk-in customer: a new record too). Both need the customer-management right.
    void cmd_Kundenverwaltung_Click();
    void Kreditverkauf_aufloesen_Click();
    void kunde_in_kundenverwaltung_oeffnen();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void Form_KeyDown(int &KeyCode, int Shift) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

public:
    // The clock goes on while a booking waits for the database.
    void whileWaiting() override;

private:
    void uhr_zeigen();
    void aufbauen();
    void detailpanel_aufbauen();
    void reiter_aufbauen();
    void verdrahten();
    void einstellungen_lesen();
    void schnellwahl_einrichten();
    void mwst_auswahl_fuellen();
    void verkaufsliste_einrichten();
    void verkaufsvorgang_aktivieren();
    void details_zeigen(bool zeigen);
    void zelleditor_platzieren();
    void felder_aus_verkauf();
    void feld_in_verkauf(int index);
    void raster_aus_verkauf();
    void summen_anzeigen();
    // False when the discount is no number (the message was shown, nothing taken).
    bool rabatt_uebernehmen();
    // "moment. Re. Nr." and "momentane LS. Nr.": the last numbers booked in the shop.
    void letzte_nummern_zeigen();
    void Option_Rabatt_Auswahl_Click(int index);
    void Option_Rabatt_Art_Click(int index);
    void Command1_Click();
    void cmd_aktiviere_Pfandrueckgabe_Click();
    void txtFields_KeyPress(int index, int &taste);
    void kunde_suchen_enter();
    void schnellkunde_setzen();
    void bild_laden(QLabel *bild, const QString &pfad);
    kasse::Lookupumgebung lookupumgebung();
    void nachschlagen_ausgang(kasse::Lookup ergebnis, Public::Fehlerursache ursache);
    void Timer_CHECK_Kassenlade_Timer();
    void detailwerkzeuge_verdrahten();
    bool detailwerkzeuge_filter(QObject *objekt, QEvent *ereignis);
    // The article's further net prices in Combo_Preisgruppe_Wahl; none: the list hidden.
    void preisgruppenpreise_zeigen(const QStringList &preise);
    void bedienung_aufbauen();
    void bedienung_verdrahten();
    bool bedienung_filter(QObject *objekt, QEvent *ereignis);
    bool Text1_KeyDown(int taste, int shift);
    void scaneingabe_bereit(QWidget *vorher);
    // A code from the scanner: from its port, or typed by a keyboard-wedge scanner into a box
    // (`getippt`: it is then looked up as the entry cell looks up what is typed there).
    void scan_annehmen(const QString &code, bool getippt);
    // A scan while the detail panel is open: its article is taken as it stands, so the code can
    // start the next line; false (the scan refused with a sign) when the panel holds no article
    // or its line cannot be taken.
    bool offenen_artikel_fuer_scan_uebernehmen(const QString &code);
    // A key pressed in `feld` (a box of the panel or the grid's cell editor): true when it is
    // the Enter of a code a keyboard-wedge scanner typed there; the box is given back its text
    // and the code is handled as a scan.
    bool getippten_scan_erkennen(QLineEdit *feld, const QKeyEvent &taste);
    void artikelzelle_verlassen(const QString &text);
    void zelle_anspringen(kasse::Zelle zelle);
    kasse::Zellpreise zellpreise();
    QString editorwert() const;

    Public::Scaneingabe *scaneingabe_ = nullptr;
    kasse::Scanfolge scanfolge_;
    QLineEdit *scanfolge_feld_ = nullptr; // the box the characters of scanfolge_ went to
    QElapsedTimer tastenuhr_;
    kasse::Lookup letzte_suche_ = kasse::Lookup::nichts; // the last code's look-up
    bool flexgrid_sperre = false;
    bool felder_sperre_ = false; // the fields are being set from the sale
    bool details_offen_ = false;
    QString menge_vorher_; // the detail quantity as it stood when the field got the focus
    int angezeigt_ = -1; // committed lines the grid shows
    int akt_textfeld_index = 0;
    bool KassenladeStatus_pruefen = false;
    bool bildschirm_tastatur = false;
    int letzte_zeile_ = 0, letzte_spalte_ = 0; // the cell the editor was last placed for
    bool rowcol_laeuft_ = false;
    bool platzieren_laeuft_ = false;
    bool springen_nach_verlassen_ = false; // the leave step changed the lines under the move
    kasse::Zelleditor editor_ = kasse::Zelleditor::keiner;
    bool total_laeuft_ = false; // TOTAL's payment and booking are under way
    bool verkauf_gebucht_ = false; // the open sale is stored
    kasse::Verkaufsschluessel verkaufsschluessel_; // the open sale's booking key
    // The open sale as the booking takes it, without its moment; the payment as handed over; with
    // the customer field empty, the walk-in customer. `abbruch`: the booking's message when that
    // look-up found the server not answering.
    kasse::Buchung buchung_aus_verkauf(QString *abbruch = nullptr) const;
    // Whether `b` may be booked now under the sale's key (verkaufsschluessel_.pruefen); tells the
    // cashier when not, and takes a sale found stored as this sale's booking.
    bool schluessel_klaeren(const kasse::Buchung &b, bool mit_zahlung);
    // The till after its sale was stored: the numbers shown, locked until the next sale.
    void gebucht_zeigen(const kasse::Buchungsergebnis &e);
    // The sale as sent before its change is stored; the change is not booked.
    void vor_der_aenderung_gebucht_zeigen(const kasse::Buchungsergebnis &e);
};

namespace kasse {

// Registers the till's window, its article-search receiver and the price choice; the program
// calls it once at start.
void kasse_einrichten();

} // namespace kasse
