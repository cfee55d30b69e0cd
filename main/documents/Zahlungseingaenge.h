#pragma once

// The payments window: the company's invoices by payment status, customer, number or article,
// due date and filter boxes, the counts of open and dunned invoices, the positions, sums and
// payment details of the selected invoice, and its payment booking, dunning letters,
// cancellation and credit. Other windows open it for a customer by writing the name into
// txt_Suchstring and selecting status tab 0.

#include "main/documents/beleg_werkzeuge.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/datepicker.h"
#include "platform/forms/events.h"
#include "platform/forms/form.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <functional>

namespace forms {
class RecordsetSource;
}

namespace belege {

// What the payments window needs of other areas; the program sets it when it starts. Unset
// parts are skipped.
struct Zahlungsumgebung
{
    // Shows the credit of the invoice with that number modally (the till's credit window).
    std::function<void(const QString &rechnung_nr)> kredit_bearbeiten;
    // The id of the logged-on operator.
    std::function<qint64()> mitarbeiter_id;
};
void zahlungsumgebung_setzen(Zahlungsumgebung umgebung);
const Zahlungsumgebung &zahlungsumgebung();

} // namespace belege

class Zahlungseingaenge : public forms::Form
{
    Q_OBJECT

public:
    Zahlungseingaenge();
    ~Zahlungseingaenge() override;

    static inline const QString fenstername = QStringLiteral("Zahlungseingänge");

    QLabel *Menu_oben;
    QTabWidget *SSTab1;
    QFrame *Picture_Hauptliste;
    QTabBar *SSTab_LS_Status_Auswahl;
    QPushButton *Command_zurueck;
    QPushButton *Command_weiter;
    forms::DataGrid *grdDataGrid;
    forms::ControlArray<QLineEdit> txt_suchfeld;
    QFrame *Picture_DataGrid_Posten_Aktionen;
    forms::ComboBox *Combo_Report_Aktion;
    QPushButton *cmd_Zahlung_Status_gebucht;
    QPushButton *cmd_Zahlung_Status_mahnung_1;
    QPushButton *cmd_Zahlung_Status_mahnung_2;
    QPushButton *cmd_Zahlung_Status_stornieren;
    QFrame *Picture_Temp_Artikel_Liste;
    forms::DataGrid *DataGrid_Posten;
    forms::ControlArray<QLineEdit> txt_POSTEN_suchfeld;
    QPushButton *cmd_aktuellen_Artikel_oeffnen;
    QPushButton *cmd_Lieferschein_anzeigen;
    QPushButton *cmd_Rechnung_anzeigen;
    QLabel *lbl_Anzahl_nicht_bezahlte_Rechnungen;
    QFrame *Picture_Suche; // Picture(0)
    forms::ComboBox *Combo_suche_in_Spalte;
    QLineEdit *txt_Suchstring;
    forms::ComboBox *Combo_suche_in_Spalte_Artikel_Rechnung;
    QLineEdit *txt_Suchstring_Artikel_Rechnung;
    QCheckBox *Check_Verkauf_Datum; // "Zahlungsziel"
    forms::ComboBox *Combo_Zahlungsziel;
    forms::DatePicker *txt_DATUM_von;
    forms::DatePicker *txt_DATUM_bis;
    QLabel *lbl_Posten_Anzahl;
    QLabel *lbl_Posten_Summe_netto;
    QLabel *lbl_Posten_Summe_brutto;
    QLabel *lbl_Posten_Summe_mwst;
    QLabel *lbl_zahlungsart;
    QLabel *lbl_gegeben;
    QLabel *lbl_kredit;
    QLabel *lbl_wechselgeld;
    forms::ControlArray<QLabel> Waehrung_Kurzname; // Währung_Kurzname(0..4)
    QLabel *lbl_Rechnungen_Mahnungen_1;
    QLabel *lbl_Rechnungen_Mahnungen_2;

    // The end-date handler: reloads the list.
    void txt_DATUM_bis_Change() { zahlungsliste_laden(); }
    // Shows the invoice with that number (of this company) as the list's only row.
    void Re_Nr_Uebergabe(const QString &Re_Nr);

    void zahlungsliste_laden();
    void zahlungsposten_laden();

    void cmd_Zahlung_Status_gebucht_Click();
    void cmd_Zahlung_Status_mahnung_1_Click() { mahnen(1); }
    void cmd_Zahlung_Status_mahnung_2_Click() { mahnen(2); }
    void cmd_Zahlung_Status_stornieren_Click();
    void lbl_kredit_DblClick();

    // The current invoice (the list's current row); 0 / "" when none.
    qint64 akt_Rechnung_Nr() const { return akt_rechnung_nr_; }
    QString akt_Zahlung_Status() const { return akt_zahlung_status_; }
    qint64 akt_Ku_ID() const { return akt_ku_id_; }
    // The customer name of the list's current row; "" when none.
    QString akt_Name() const;
    const belege::Seitenknoepfe &seitenknoepfe() const { return seitenknoepfe_; }
    QString neuer_Zahlung_Status;
    QString akt_VerkArtikel_Nr;
    QString akt_Artikel_Bezeichnung;

    forms::RecordsetSource *liste() const { return liste_; }

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void aufbauen();
    void aufbauen_rechts();
    void verdrahten();
    void status_tab_Click();
    void zahlungsziel_gewaehlt();
    void posten_zeile_gewechselt();
    void suchfelder_ausrichten();
    void postenfelder_ausrichten();
    void mahnen(int stufe);
    bool auswahl_pruefen();

    qint64 akt_rechnung_nr_ = 0;
    QString akt_zahlung_status_;
    qint64 akt_ku_id_ = 0;
    belege::Seitenknoepfe seitenknoepfe_;
    forms::RecordsetSource *liste_ = nullptr;
    forms::RecordsetSource *posten_ = nullptr;
    bool laedt_ = false;
    bool storniert_gerade_ = false;
};
