#pragma once

// The stock-count window "Inventur": the stock selection (tab 0), inventories and count lists
// with the comparison and the processing (tab 1), and the result with the corrections, the CSV
// exports and the closing (tab 2). The data steps are inventur_daten.h; this window asks,
// warns and shows.

#include "main/stock/inventur_daten.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/forms.h"
#include "platform/forms/recordsetsource.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

class Inventur : public forms::Form
{
    Q_OBJECT

public:
    static inline const QString fenstername = QStringLiteral("Inventur");

    Inventur();

    QTabWidget *SSTab_Inventur;

    // Tab 0: stock selection and values.
    forms::ComboBox *Combo_Kategorie, *Combo_KategorieB, *Combo_KategorieC;
    forms::ComboBox *Combo_Lager_Auswahl, *Combo_Lagerartikel_Frage, *Combo_POS;
    QPushButton *cmd_layout_neu_laden;
    QPushButton *cmd_export_grid_to_Drucker;
    forms::DataGrid *grdDataGrid;
    QLabel *lbl_Lager_EK, *lbl_Lager_vk_brutto, *lbl_Lager_vk_netto, *lbl_Lager_anzahl_artikel,
        *lbl_Lager_gesamtmenge;

    // Tab 1: inventories and count lists.
    QLineEdit *txt_Inventur_Nr;
    forms::ComboBox *Combo_Inventur_Nr;
    QLineEdit *txt_JAHR;
    QPushButton *cmd_neue_inventur_start;
    QPushButton *cmd_zaehlliste_erstellen;
    forms::ComboBox *Combo_lager_zum_zaehlen;
    forms::ComboBox *Combo_Mitarbeiter, *Combo_Mitarbeiter2;
    forms::DataGrid *DataGrid_zaehlliste;
    QPushButton *cmd_zaehlliste_oeffnen;
    QPushButton *cmd_zaehlliste_abschliessen; // "cmd_zaehlliste_abschließen"
    QPushButton *cmd_artikel_loeschen;
    QPushButton *cmd_alte_inventur_Laden, *cmd_alte_inventur_Loeschen;
    QLabel *lbl_Inventur_laeuft_gerade_Hinweis; // "lbl_Inventur_läuft_gerade_Hinweis"
    QPushButton *cmd_fehlbestanede_uebernehmen;
    QPushButton *cmd_vergleich;
    forms::DataGrid *DataGrid_zaehlliste_Vergleich, *DataGrid_zaehlliste_Vergleich_zuviel_gezaehlt;
    QLabel *lbl_Lager_anzahl_verschiedene_Artikel;

    // Tab 2: result, corrections, exports, closing.
    forms::DataGrid *DataGrid_zaehlliste_Ergebnis, *DataGrid_zaehlliste_Ergebnis_zuviel_gezaehlt;
    QPushButton *cmd_neue_inventur_abschliessen;
    QPushButton *export_zaehlliste_Ergebnis_csv, *export_zaehlliste_Ergebnis_zuviel_gezaehlt_csv;
    QPushButton *cmd_Inventur_Lagerliste_Drucken;
    QFrame *Picture_Inventur_drucken;
    QPushButton *cmd_Inventur_Prot_Drucken;
    QPushButton *cmd_Inventur_zuviel_gezaehlt_Prot_Drucken; // "cmd_Inventur_zuviel_gezählt_..."
    QFrame *Picture_Artikel_Korrektur;
    QLabel *EAN_ZU_Korrektur, *Art_Bez_zu_Korrektur, *Bestand_ZU_Korrektur,
        *gezahelt_mg_ZU_Korrektur, *bish_Grund_zu_Korrektur;
    QLineEdit *txt_Grund_Differenz;
    QCheckBox *Check_bestand_korrigieren;
    QLineEdit *Differenz_ZU_Korrektur;
    QLabel *info2, *info;
    QPushButton *cmd_save_Fehlbestand, *cmd_save_Fehlbestand_alle_automatisch,
        *cmd_save_Fehlbestand_alle_automatisch_ABBRUCH;

    // Read by the entry window.
    QString ma1_inventur, ma2_inventur;

    // Public for the entry window (its unloading) and the tests.
    void cmd_vergleich_Click();
    void cmd_layout_neu_laden_Click();
    void cmd_neue_inventur_start_Click();
    void cmd_zaehlliste_erstellen_Click();
    void cmd_zaehlliste_oeffnen_Click();
    void cmd_zaehlliste_abschliessen_Click();
    void cmd_artikel_loeschen_Click();
    void cmd_fehlbestanede_uebernehmen_Click();
    void cmd_save_Fehlbestand_Click();
    void cmd_save_Fehlbestand_alle_automatisch_Click();
    void cmd_neue_inventur_abschliessen_Click();
    void cmd_alte_inventur_Laden_Click();
    void cmd_alte_inventur_Loeschen_Click();
    void export_csv(bool zweite);
    void zaehllisten_laden();
    void inventur_nummern_laden();
    void inventur_ergebnis_anzeigen();

    qint64 inventur_nr() const; // the number in txt_Inventur_Nr
    // The list of the choices of the window; with no employee chosen, the operator's.
    inventur::Listenangaben listenangaben() const;
    qint64 liste_nr_gewaehlt = 0;
    QString liste_lager_gewaehlt, liste_status_gewaehlt;
    qint64 korrektur_artikel_id = 0;
    QString korrektur_lager; // the store of the selected row of a store count, else empty
    // The key of the correction on the panel: kept while its outcome is unknown, so saving it
    // again books it once.
    QString korrektur_schluessel;
    bool korrektur_abbrechen = false; // the stop button of the automatic run was clicked
    QString bericht_suffix;
    inventur::Filter filter; // empty until the selection is refreshed once
    QString lagerliste_sql;
    QVariantList lagerliste_werte;
    QString lagerliste_lager; // its store, "" for all
    bool drucken_aktiv = false, drucken_zuviel_aktiv = false;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;

private:
    void SSTab_Inventur_Click(int vorher);
    void zaehlliste_waehlen();
    void ergebniszeile_waehlen();
    void verarbeitung_freigabe_pruefen();
    void panel_leeren();
    void binden(forms::DataGrid *grid, forms::RecordsetSource *quelle, const QString &sql,
                const QVector<int> &breiten, const QVariantList &werte = {});
    bool recht(const QString &spalte);

    forms::RecordsetSource *quelle_auswahl_, *quelle_listen_, *quelle_vergleich_,
        *quelle_vergleich_zuviel_, *quelle_ergebnis_, *quelle_ergebnis_zuviel_;
    int letzter_reiter_ = 0;
    bool tab_wechsel_ = false;
    bool korrektur_laeuft_ = false; // the automatic run: tabs and closing are held
};
