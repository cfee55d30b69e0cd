#pragma once

// The frame the invoice manager and the delivery-note manager share: the document list with its
// status tabs and filter boxes, the positions of the current document with their filter boxes
// and sums, the search panel, print form and output action, and the corrections of the
// positions. Each manager gives its kind and adds what only it has.

#include "main/documents/auktion_leiste.h"
#include "main/documents/beleg_werkzeuge.h"
#include "main/documents/rechnung_daten.h"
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

class Statistikseite;

// What the managers need of the main window; the program sets it when it starts. Unset parts are
// skipped.
struct Fensterumgebung
{
    std::function<void(const QString &fenster)> taskmanager;
    std::function<void(const QString &fenster)> task_kill;
    std::function<QString()> skin; // skin folder, ending with "/"
    std::function<QString()> trennzeichen; // between the year and a document number
};
void fensterumgebung_setzen(Fensterumgebung umgebung);
const Fensterumgebung &fensterumgebung();

class Belegverwaltung : public forms::Form
{
    Q_OBJECT

public:
    ~Belegverwaltung() override;

    // The status tabs.
    static constexpr int tab_alle = 0;
    static constexpr int tab_erstellt = 1;
    static constexpr int tab_offen = 2;

    QLabel *Menu_oben;
    QTabWidget *SSTab1;
    QFrame *Picture_Hauptliste;
    QTabBar *SSTab_LS_Status_Auswahl;
    forms::DataGrid *grdDataGrid;
    forms::ControlArray<QLineEdit> txt_suchfeld;
    QFrame *Picture_DataGrid_Posten_Aktionen;
    QPushButton *cmd_posten_loeschen;
    QPushButton *cmd_ALLE_posten_loeschen;
    QFrame *Picture_Temp_Artikel_Liste;
    forms::DataGrid *DataGrid_Posten;
    forms::ControlArray<QLineEdit> txt_POSTEN_suchfeld;
    QFrame *Picture_Suche; // Picture(0)
    forms::ComboBox *Combo_suche_in_Spalte;
    QLineEdit *txt_Suchstring;
    forms::ComboBox *Combo_suche_in_Spalte_Artikel_Rechnung;
    QLineEdit *txt_Suchstring_Artikel_Rechnung;
    QCheckBox *Check_Verkauf_Datum;
    forms::DatePicker *txt_DATUM_von;
    forms::DatePicker *txt_DATUM_bis;
    forms::ComboBox *Formular; // Rechnungsverwaltung_Formular / Lieferscheinverwaltung_Formular
    forms::ComboBox *Combo_Report_Aktion;
    QPushButton *cmd_Vorschau; // cmd_Rechnung_Vorschau / cmd_Lieferschein_Vorschau
    QLabel *lbl_Posten_Anzahl;
    QLabel *lbl_Posten_Summe_netto;
    QLabel *lbl_Posten_Summe_brutto;
    QLabel *lbl_Posten_Summe_mwst;
    QLabel *lbl_Posten_Summe_porto;
    forms::ControlArray<QLabel> Waehrung_Kurzname; // Währung_Kurzname(0..3)
    QLabel *lbl_Anzahl_Offene; // lbl_Anzahl_Offene_Rechnungen / _Lieferscheine
    Statistikseite *Picture_Statistik; // the "Statistik" tab
    // Side tools and marketplace links (rechnung_fenster_werkzeuge.cpp).
    Seitenknoepfe seitenknoepfe;
    Auktionsleiste auktionsleiste;
    void cmd_Aktion_Status_Click();
    void cmd_Kundenverwaltung_Click();
    void Command1_Click();
    // The customer name of the list's current row; "" when none.
    QString akt_Name() const;

    // The end-date handler: other windows call it after they set the search controls.
    void txt_DATUM_bis_Change() { liste_laden(); }

    // The current document (the list's current row); 0 / "" when none.
    qint64 akt_Nr() const { return akt_nr_; }
    QString akt_Status() const { return akt_status_; }
    qint64 akt_Ku_ID() const { return akt_ku_id_; }
    QString akt_VerkArtikel_Nr;
    QString akt_Artikel_Bezeichnung;

    // The list's rows, for the record navigation and tests.
    forms::RecordsetSource *liste() const { return liste_; }
    const Belegsorte &sorte() const { return sorte_; }

    void liste_laden();
    void posten_laden();
    void cmd_posten_loeschen_Click();
    void cmd_ALLE_posten_loeschen_Click();
    // The double-click on a cell of the positions grid.
    void posten_zelle_aendern();

protected:
    Belegverwaltung(const Belegsorte &sorte, const QString &name);

    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;

    // The kind's own steps.
    virtual void status_tab_gewechselt(int tab) { Q_UNUSED(tab); }
    virtual void zeile_uebernommen() { }
    virtual void suchspalte_gewechselt() { liste_laden(); }
    // Message of the cell edit on another tab than "Offen"; "" for none.
    virtual QString nur_offen_text() const { return {}; }

    void status_tab_Click();
    // The texts of the status questions of this kind.
    QString auswahl_fehlt_text() const;

    const Belegsorte &sorte_;
    QString name_;
    qint64 akt_nr_ = 0;
    QString akt_status_;
    qint64 akt_ku_id_ = 0;
    qint64 akt_rechnung_nr_ = 0; // a delivery note's invoice
    int listenspalten_ = 7; // the highest filter box over the list
    QList<int> listenbreiten_;
    QWidget *Seite_Liste = nullptr;
    QWidget *Seite_Info = nullptr;

private:
    void aufbauen();
    void verdrahten();
    void werkzeuge_anlegen();
    void suchfelder_ausrichten();
    void postenfelder_ausrichten();
    bool auswahl_pruefen();
    bool status_pruefen();
    void summen_zeigen(const Summen &s);

    forms::RecordsetSource *liste_ = nullptr;
    forms::RecordsetSource *posten_ = nullptr;
    bool laedt_ = false;
};

} // namespace belege
