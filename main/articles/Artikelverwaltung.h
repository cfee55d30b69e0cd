#pragma once

// The article window: the article list with its search bar, views and filter boxes, the
// stock-value overview, and one article at a time on the detail tabs (overview, prices, stock,
// purchase, info, sales statistics) in the 63 boxes of txtFields. Saving goes through
// artikel::Artikelspeicherung; the list query through artikel::artikelliste_abfrage.

#include "main/articles/artikel_speichern.h"
#include "main/articles/artikelbefehle.h"
#include "main/articles/artikelliste.h"
#include "main/articles/artikelmaske.h"
#include "main/articles/listenansichten.h"
#include "main/articles/seriennummern.h"
#include "main/core/buchungslauf.h"
#include "main/core/scanner_empfang.h"
#include "platform/ado/recordset.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/datepicker.h"
#include "platform/forms/forms.h"
#include "platform/forms/listbox.h"
#include "platform/forms/listview.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class MsgHook;
namespace forms {
class WebBrowserControl;
}

namespace chart {
class RMChart;
}

namespace forms {
class RecordsetSource;
}

namespace Public {
class Hintergrundabfrage;
}

namespace artikel {

// What the window needs of the main window and of the areas built on this one. The program sets
// it when it starts; unset parts are skipped.
struct ArtikelverwaltungUmgebung
{
    std::function<void(const QString &fenster)> taskmanager;
    std::function<void(const QString &fenster)> task_kill;
    std::function<QString()> skin; // skin folder, ending with "/"
    // Start_Form.SUCHE_NACH_RETURN_STARTEN: 1 searches on Return only.
    std::function<int()> suche_nach_return;
    // Check_DATENSATZ_ABFRAGE_LIMIT: true limits the list to 100 rows.
    std::function<bool()> zeilenlimit;
    // modul_pw_pruefen for a column of PWs; it tells the user itself when it refuses.
    std::function<bool(const QString &recht)> recht_pruefen;
};
void artikelverwaltung_umgebung_setzen(ArtikelverwaltungUmgebung umgebung);
const ArtikelverwaltungUmgebung &artikelverwaltung_umgebung();

// --- Layout --------------------------------------------------------------------------------

// The places the resize rule changes, in twips, each relative to its container as the window's
// controls measure them: children of SSTab1, SSTab2 and SSTab_Statistik_Ansicht count their top
// from the top of that tab strip (its tab row included).
struct Artikellayout
{
    QRect Menu_oben;
    QRect SSTab1;
    QRect Frame_Liste;
    QRect Liste_Suche;
    QRect SSTab1_Ansicht;
    QRect Picture_Artikel_Tabelle;
    QRect grdDataGrid;
    QRect Picture_Lagerwerte_uebersicht;
    QRect Frame_Zusatz_optionen;
    QRect Picture_sstab2;
    QRect SSTab2;
    QRect WebBrowser;
    std::array<QRect, 4> txtInfo; // txtFields(4) to txtFields(7)
    QRect Picture_Statistik;
    QRect SSTab_Statistik_Ansicht;
    QRect RMChartX1;
    QRect Tabelle_Statistik;
    QRect ListView_Statistik_Detail;
    QRect RMChart_Gewinn_Verlust;

    // The places of the window's design.
    static Artikellayout entwurf();
    bool operator==(const Artikellayout &) const = default;
};

// The window's outer size (Width, Height) and inner width (ScaleWidth), in twips.
struct Fenstermasse
{
    int Width = 0;
    int Height = 0;
    int ScaleWidth = 0;
};

// The resize rule: follows the new size step by step; a step whose size would be negative
// leaves that control as it was and the next step runs.
void layout_anpassen(Artikellayout &layout, const Fenstermasse &masse);

// One column of the stock-value overview, in pixels: its left edge, the width of its captions
// and of its figures.
struct Uebersichtsspalte
{
    int links = 0;
    int beschriftung = 0;
    int wert = 0;
    bool operator==(const Uebersichtsspalte &) const = default;
};

// The overview's three columns in a panel `breite` pixels wide: the design's places where they
// fit, else each column as wide as its widest caption (`beschriftung`) and the figures
// (`wert`) need, the room left shared among the captions. The figures stay whole; a panel
// narrower than that (the window's minimum keeps it from it) cuts the last column.
std::array<Uebersichtsspalte, 3>
uebersicht_spalten(int breite, const std::array<int, 3> &beschriftung, int wert);

// The window's inner height in the design, in twips.
int entwurf_hoehe_ohne_rand();

// The narrowest panel in which uebersicht_spalten() keeps every caption and figure whole.
int uebersicht_mindestbreite(const std::array<int, 3> &beschriftung, int wert);

// The VAT entries of Combo_MwST_Satz for the numeric value of Option_MwSt_Satz_Vorgabe, the first
// one shown; empty for a preset outside 0 to 3.
QStringList mwst_eintraege(const QString &vorgabe, const QString &satz1, const QString &satz2);

// The stock hint of the serial-number panel.
QString sn_bestandshinweis(bool bestandspflege_lagerverkauf, bool mehrere_lager);

} // namespace artikel

class Artikelverwaltung : public forms::Form, public Public::ScannerEmpfaenger
{
    Q_OBJECT

public:
    Artikelverwaltung();
    ~Artikelverwaltung() override;

    // A code from the bar-code scanner while this is the active window.
    void serielle_scanner_daten_uebergabe(QString &code) override
    {
        serielle_scanner_daten_uebergabe(std::as_const(code));
    }

    // --- Top bar ---
    QLabel *Menu_oben;
    QLabel *Menu_rechts;
    QPushButton *cmd_neu_DS;
    QPushButton *cmd_bearbeite_DS;
    QPushButton *cmd_loesche_DS;
    QPushButton *cmd_bearbeiten_ABBRUCH;
    QPushButton *cmd_SPEICHERN;
    QPushButton *cmd_SPEICHERN_exit;
    QPushButton *cmd_Kopie_DS;
    QPushButton *Command_zurueck;
    QPushButton *Command_weiter;
    QLabel *lbl_ID;
    QLabel *ID_Nummer;
    QPushButton *show_help;
    forms::ControlArray<QLabel> help;

    QTabWidget *SSTab1;
    forms::ControlArray<QLineEdit> txtFields;

    // --- Tab "Liste" ---
    QFrame *Frame_Liste;
    QFrame *Frame_Zusatz_optionen;
    QFrame *Liste_Suche;
    QLabel *bggrau_Liste_Suche;
    QLineEdit *txt_Suchstring;
    forms::ComboBox *Combo_suche_in_Spalte;
    forms::ComboBox *Combo_suche_nach_Datum;
    forms::DatePicker *txt_DATUM_von;
    forms::DatePicker *txt_DATUM_bis;
    forms::ComboBox *Combo_Kategorie2;
    forms::ComboBox *Combo_Kategorie2B;
    forms::ComboBox *Combo_Kategorie2C;
    forms::ComboBox *Combo_HauptLager_Auswahl2;
    forms::ComboBox *Combo_LAGERORT_im_Lagerl_Auswahl2;
    QCheckBox *Check_Lagerartikel;
    QCheckBox *Check_POS;
    QCheckBox *Check_BestandgroesserNull;
    forms::ComboBox *Combo_Lieferant;
    QLineEdit *Lieferant;
    QPushButton *cmd_ansicht_refresh;
    QLabel *lbl_Anzahl_DS;
    QTabBar *SSTab1_Ansicht;
    QPushButton *cmd_Vorschau_Tabelle_Ansicht_editieren;
    QWidget *Picture_Artikel_Tabelle;
    forms::ControlArray<QLineEdit> txt_suchfeld;
    forms::DataGrid *grdDataGrid;
    QScrollBar *VScroll_grid;
    QFrame *Picture_Lagerwerte_uebersicht;
    QLabel *bggrau_lagerwerte_uebersicht;
    QLabel *Label_Lagerwerte_uebersicht;
    QPushButton *cmd_layout_neu_laden;
    QLabel *lbl_Lager_vk_netto;
    QLabel *lbl_Lager_mwst;
    QLabel *lbl_Lager_vk_brutto;
    QLabel *lbl_Lager_EK;
    QLabel *lblbez_Lager_EK_mwst1;
    QLabel *lbl_Lager_EK_mwst1;
    QLabel *lblbez_Lager_EK_mwst2;
    QLabel *lbl_Lager_EK_mwst2;
    QLabel *lbl_Lager_EK_brutto;
    QLabel *lbl_Lager_anzahl_artikel;
    QLabel *lbl_Lager_gesamtmenge;
    QLabel *lbl_Lager_beschaffungskosten;

    // --- Tab "Artikelübersicht" ---
    forms::ComboBox *Combo_Einheit;
    forms::ComboBox *Combo_Kategorie;
    forms::ComboBox *Combo_KategorieB;
    forms::ComboBox *Combo_KategorieC;
    QLabel *lbl_Art_Nr_Hinweis;
    QLabel *lbl_EAN_Hinweis;
    QLabel *Bild1;
    QLabel *Image_Bild_nicht_gefunden_warnung;
    forms::ControlArray<QPushButton> Bild_Nr;
    QPushButton *cmd_suche_Bild;
    QPushButton *bild_scannen_2;

    // --- Tab "Preis " ---
    forms::ComboBox *Combo_MwST_Satz;
    QPushButton *Cmd_VK_netto_Kalkulation;
    QFrame *Picture_Pfand;
    forms::ListView *Tabelle_Angebotspreise;
    QLineEdit *txt_Angebotspreise_Artikel_ID;
    QLineEdit *txt_Angebotspreise_Menge;
    forms::DatePicker *txt_DATUM_von_Angebotspreise;
    forms::DatePicker *txt_DATUM_bis_Angebotspreise;
    forms::ControlArray<QLineEdit> txt_Zeit_von_Angebotspreise;
    forms::ControlArray<QLineEdit> txt_Zeit_bis_Angebotspreise;
    QLineEdit *vkNetto1;
    QLineEdit *vkBrutto1;
    QLabel *lbl_Angebotspreise_Artikel_SAve_Status;
    QPushButton *cmd_Angebotspreise_Artikel_save;
    QPushButton *cmd_art_Angebotspreise_neu_artikel;
    QPushButton *cmd_Angebotspreise_Artikel_loesch;
    QPushButton *cmd_angebotspreise_planen = nullptr;

    // --- Tab "Bestand" ---
    QTabWidget *SSTab_Bestand_Kat;
    forms::ControlArray<QRadioButton> Option_BEstandspflege_art;
    forms::ComboBox *Combo_HauptLager_Auswahl;
    forms::ComboBox *Combo_LAGERORT_im_Lagerl_Auswahl;
    forms::ComboBox *Combo_Artikel_Lagerkennzeichen;
    forms::ComboBox *Combo_Artikel_Bestandspflege;
    QFrame *Frame_UnterLager;
    forms::ListView *Tablelle_Lager;
    forms::ComboBox *Combo_Lager_Auswahl;
    QLineEdit *txt_Lager;
    QLineEdit *txt_Bestand_Lager;
    QLineEdit *txt_Mindest_Bestand_Lager;
    QPushButton *cmd_Bestand_Lager_save;
    forms::ControlArray<QRadioButton> Option_Bestands_Verlauf_Auswahl;
    forms::DatePicker *txt_DATUM_von_Bestandsverlauf;
    forms::DatePicker *txt_DATUM_bis_Bestandsverlauf;
    // Built with the tab's parts (reiterteile_bauen); null until then.
    chart::RMChart *RMChart_Bestandsverlauf = nullptr;
    forms::ListView *Tabelle_Bundle;
    QLineEdit *txt_bundle_Artikel_ID;
    QLineEdit *txt_bundle_Menge;
    QLabel *lbl_bundle_Artikel_Bez;
    QLabel *lbl_Bundle_Artikel_SAve_Status;
    QPushButton *cmd_art_Bundle_neu_artikel;
    QPushButton *cmd_bundle_Artikel_save;
    QPushButton *cmd_bundle_Artikel_loesch;
    QPushButton *cmd_Art_Bundle_auswaehlen;
    QPushButton *Command_Artikel_Bestaende_buchen;
    forms::ListView *Tablelle_einzelne_SN_Liste;
    QLineEdit *txt_einzelne_SN_Liste_hinzufuegen; // objectName txt_einzelne_SN_Liste_hinzufügen
    QPushButton *cmd_einzelne_SN_Liste_hinzufuegen;
    QPushButton *cmd_einzelne_SN_Liste_loeschen;
    QLabel *lbl_gefundene_Seriennummern;
    QLabel *lbl_einzelne_SN_save_info;
    QLabel *lbl_einzelne_SN_Bestandshinweis;
    // Serial-number file and export (Artikelverwaltung_lager.cpp).
    QPushButton *cmd_read_einzelne_sn_liste_from_file = nullptr;
    forms::ListBox *einzelne_SN_Liste_import = nullptr;
    QLabel *lbl_anzahl_seriennummern_eingelesen_status = nullptr;
    QPushButton *cmd_einzelne_SN_Liste_hinzufuegen_from_file = nullptr;
    QPushButton *cmd_export_grid_to_csv_einzelne_SN = nullptr;
    QPushButton *cmd_einzelne_SN_Liste_laden = nullptr; // "aktualisieren"

    // --- Tab "Einkauf-Herstellung" ---
    forms::DatePicker *txt_DATUM_von_EK;
    forms::DatePicker *txt_DATUM_bis_EK;
    QMap<QString, QLabel *> ek_werte; // txt_EK_netto_durchschnitt ... by objectName
    forms::ComboBox *txt_neuEK;
    QPushButton *cmd_Wareneingang_EK_als_EK_setzen;
    forms::DatePicker *DTPicker_Artikel_Verfall;
    forms::DatePicker *DTPicker_Artikel_Herstellungs_Datum;
    forms::ControlArray<QPushButton> cmd_suche_lieferant;
    // Built with the tab's parts (reiterteile_bauen); null until then.
    forms::ListView *Tabelle_Statistik_Einkaufspreise = nullptr;
    chart::RMChart *RMChart_Einkaufspreis_verlauf = nullptr;

    // --- Tab "Info" ---
    QWidget *Picture_sstab2;
    QTabWidget *SSTab2;
    // Built with the tab's parts (reiterteile_bauen); null until then.
    forms::WebBrowserControl *WebBrowser = nullptr;

    // --- Tab "Verkaufstatistik Artikel" ---
    // Its charts and lists (from Picture_Statistik down, with the chart copies) are built when
    // the tab is first shown or a statistics function first runs; null until then.
    QWidget *Picture_Statistik = nullptr;
    QTabWidget *SSTab_Statistik_Ansicht = nullptr;
    forms::ComboBox *Combo_Statistik_Auswahl;
    QLabel *Lbl_Artikel_name;
    chart::RMChart *RMChartX1 = nullptr;
    forms::ListView *Tabelle_Statistik = nullptr;
    forms::ListView *ListView_Statistik_Detail = nullptr;
    chart::RMChart *RMChart_Gewinn_Verlust = nullptr;

    // --- Printing, labels, export and hand-overs (Artikelverwaltung_druck.cpp) ---
    QLabel *lbl_Datenexport;
    QPushButton *cmd_export_grid_to_Katalog;
    QPushButton *cmd_export_grid_to_Katalog2;
    QPushButton *cmd_export_grid_to_csv;
    // What each export gives, shown while the mouse is over its button.
    QLabel *Picture_export_grid_to_csv;
    QLabel *Picture_export_grid_to_Katalog;
    QLabel *Picture_export_grid_to_Katalog2;
    forms::ComboBox *Combo_bar_Code_auswahl;
    QPushButton *cmd_Drucke_ALLE_BARCODES;
    // Labels of the shown article's number and EAN, and of the serial number in its box.
    QPushButton *cmd_Artikelnummer_Code_erstellen;
    QPushButton *cmd_EAN_Code_erstellen;
    QPushButton *cmd_einzelne_sn_to_barcode;
    QPushButton *Bestellung;
    QPushButton *cmd_Massendatenverarbeitung;
    QPushButton *Bestandsverlauf_anzeige_laden;
    QPushButton *cmd_copy_RMChart_RMChart_Bestand_Verlauf_into_clipboard;
    QPushButton *cmd_akt_artikel_bestellen;
    QPushButton *cmd_warenbewegungen_zeigen;
    QPushButton *cmd_bestandsprotokoll;
    QPushButton *cmd_lade_einkaufsstatistik;
    QPushButton *cmd_copy_RMChart_RMChart_RMChart_Einkaufspreis_verlauf_clipboard;
    forms::ComboBox *Combo_Statistik_Auswahl_Einheit;
    QPushButton *cmd_drucken;
    QPushButton *cmd_mail3_zwischenablage = nullptr;
    QPushButton *cmd_copy_RMChart_Gewinn_Verlust_into_clipboard = nullptr;
    QPushButton *cmd_Kundenverwaltung;
    QPushButton *cmd_Rechnung_anzeigen;
    // The table explorer on the categories (tab "Artikelübersicht") and on the store locations
    // (tab "Bestand").
    QPushButton *cmd_Kategrorie_verwalten;
    QPushButton *Lagerorte_verwalten;

    // --- Window state ---
    QString DATENSATZ_STATUS = QStringLiteral("RUHE");
    QString ARTIKEL_ID; // the article of the current list row, as grid column 0 shows it
    QString Angebotspreise_Art_DATENSATZ_STATUS = QStringLiteral("NEU");
    QString BUndle_Art_DATENSATZ_STATUS = QStringLiteral("NEU");
    int NEUE_ART_BUNDLE_ID = 0;
    QString ALTER_ZIELLAGER_BESTAND; // the edited store's stock when it was loaded
    // The store save's booking key, kept while the same save is tried again.
    Public::Schluesselhalter lager_schluessel;
    QString Einzelne_SN_QuellDatei; // the serial-number file chosen last
    int letztes_feld_Nr = 0;
    bool spalten_geaendert = false;
    QString mausrad_ziel;
    int VScroll_Wert_vorher = 0;
    artikel::Listensteuerung steuerung;
    artikel::Artikellistenabfrage Listen_Abfrage;
    ado::Recordset Artikelliste_Recordset;
    // The article's boxes, their rules and the edit state; the record commands on them.
    artikel::Artikelmaske maske;
    artikel::Artikelbefehle befehle {maske};

    // --- Procedures ---
    void artikelliste_laden();
    // Opens the current list row's article into the boxes; false (after the message when
    // `meldung`) when no article is chosen.
    bool artikel_datensatz_laden(bool meldung = true);
    // Starts the overview's sums; they fill in when read.
    void lagerwert_statistik();
    // Makes the list's row of article `id` current and shows it; false when the list lacks it.
    bool zeile_zeigen(qint32 id);
    void lagerwerte_zeigen(ado::Recordset summen, const std::array<QString, 2> &saetze);
    void artikel_statistik_zeigen();
    void artikel_bestandsverlauf();
    void Combo_Statistik_Auswahl_Click();
    void Combo_Statistik_Auswahl_Einheit_Click();
    void cmd_drucken_Click();
    void cmd_export_grid_to_Katalog_Click();
    void cmd_export_grid_to_Katalog2_Click();
    void cmd_export_grid_to_csv_Click();
    void cmd_Drucke_ALLE_BARCODES_Click();
    void cmd_Artikelnummer_Code_erstellen_Click();
    void cmd_EAN_Code_erstellen_Click();
    void cmd_einzelne_sn_to_barcode_Click();
    void Bestellung_Click();
    void cmd_akt_artikel_bestellen_Click();
    void cmd_warenbewegungen_zeigen_Click();
    void cmd_Massendatenverarbeitung_Click();
    void cmd_Kundenverwaltung_Click();
    void cmd_Rechnung_anzeigen_Click();
    void cmd_lade_einkaufsstatistik_Click();
    void spaltenbreiten_speichern();
    // What the state enables and locks (the record buttons, the edit controls, the boxes).
    void steuerzustand_anwenden(artikel::Status status);
    void ek_statistik_laden();
    void artikel_einkauf_statistik();
    void einzel_sn_liste_laden();
    // Reads the serial numbers when the list shows another article's (or none yet).
    void sn_liste_nachfuehren();
    void lager_liste_laden();
    // Combo_MwST_Satz shows the rate of the VAT box, or nothing when it lists no such rate.
    void mwst_liste_folgen();
    void angebotspreise_liste_laden();
    void bundle_liste_laden();
    // After a save: the unit, categories and storage place join their pick lists.
    void auswahllisten_ergaenzen();
    // The category and storage-location lists of the article and of the list's filters; the
    // article's storage locations only with `artikel_lagerorte` (else its tab reads them).
    void kategorien_und_lagerorte_laden(bool artikel_lagerorte = true);
    // After a save, before the list is searched: the pick lists, and the search box.
    void nach_dem_speichern();
    void dokumentablage_laden();
    void tabelle_lager_bestand_default_load();
    // Stock per store and serial numbers (Artikelverwaltung_lager.cpp).
    // The three store lists with the shop's stores as they are now; each keeps what it shows.
    void lagerlisten_laden();
    void lager_summen_laden();
    void cmd_Bestand_Lager_save_Click();
    void cmd_einzelne_SN_Liste_hinzufuegen_Click();
    void cmd_einzelne_SN_Liste_loeschen_Click();
    void cmd_read_einzelne_sn_liste_from_file_Click();
    void cmd_einzelne_SN_Liste_hinzufuegen_from_file_Click();
    bool einzel_sn_hinzufuegen();
    artikel::Bestandsziel sn_bestandsziel();
    void einzel_sn_loeschen();
    void sn_bestandshinweis_setzen();
    void serielle_scanner_daten_uebergabe(const QString &code);
    // Shows the articles of a query over Artikel in the list and the first one in the boxes;
    // refused with a message while an article is typed or edited.
    void erweiterte_suche(const artikel::Abfrage &abfrage);
    void layout_anwenden();
    // The parts of a detail tab that hold no article box (its charts, the purchase-price list,
    // the document viewer), built once, when the tab is first shown or a function first needs
    // them; the window opens without them.
    void reiterteile_bauen(int tab);
    // Builds now what the window builds only when it is first needed (every tab's parts), e.g.
    // for a check of every control.
    Q_INVOKABLE void alle_reiter_bauen();
    // The layout as the controls stand now (twips).
    const artikel::Artikellayout &layout() const { return layout_; }

    void cmd_neu_DS_Click();
    void cmd_bearbeite_DS_Click();
    void cmd_bearbeiten_ABBRUCH_Click();
    void cmd_SPEICHERN_Click();
    void cmd_SPEICHERN_exit_Click();
    void cmd_loesche_DS_Click();
    void cmd_Kopie_DS_Click();
    void Command_weiter_Click();
    void Command_zurueck_Click();
    void SSTab1_Click(int vorher);
    void SSTab2_DblClick();
    void Option_BEstandspflege_art_Click(int index);
    void Option_Bestands_Verlauf_Auswahl_Click(int index);
    void show_help_Click();
    void Tabelle_Angebotspreise_Click();
    void Tabelle_Bundle_Click();
    void Tablelle_einzelne_SN_Liste_Click();
    void Tablelle_Lager_Click();
    void VScroll_grid_Change();
    // The article tools: own view, stock booking (Artikelverwaltung_werkzeuge.cpp).
    void cmd_Vorschau_Tabelle_Ansicht_editieren_Click();
    void Command_Artikel_Bestaende_buchen_Click();

    // Offer prices and bundle parts (Artikelverwaltung_angebote.cpp).
    bool angebotspreis_speichern(); // true when the offer was stored
    void angebotspreis_loeschen();
    void bundle_zuordnung_speichern();
    void bundle_zuordnung_loeschen(qint64 teil_id);
    void cmd_art_Angebotspreise_neu_artikel_Click();
    void cmd_Angebotspreise_Artikel_save_Click();
    void cmd_Angebotspreise_Artikel_loesch_Click();
    void cmd_angebotspreise_planen_Click();
    void cmd_art_Bundle_neu_artikel_Click();
    void cmd_Art_Bundle_auswaehlen_Click();
    void cmd_bundle_Artikel_save_Click();
    void cmd_bundle_Artikel_loesch_Click();

    // Pictures, price calculation and pick lists of the record (artikelbilder_fenster.cpp).
    QPushButton *cmd_oeffne_artikel_bild = nullptr;
    forms::ComboBox *Combo_ermaessigter_steuersatz = nullptr;
    QLabel *lbl_EK_verknuepfung = nullptr;
    QString Bild_Suffix; // "", "_2", "_3": the slot Bild_Nr chose
    void Bild_Nr_Click(int index);
    void cmd_suche_Bild_Click();
    void bild_scannen_2_Click();
    void cmd_oeffne_artikel_bild_Click();
    void Bild1_Click();
    void Cmd_VK_netto_Kalkulation_Click();
    void cmd_Wareneingang_EK_als_EK_setzen_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool &cancel, forms::UnloadMode unloadMode) override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Construction, by area (Artikelverwaltung_layout.cpp).
    void kopf_aufbauen();
    void listenseite_aufbauen(QWidget *seite);
    void uebersichtseite_aufbauen(QWidget *seite);
    void preisseite_aufbauen(QWidget *seite);
    void bestandseite_aufbauen(QWidget *seite);
    void einkaufseite_aufbauen(QWidget *seite);
    void infoseite_aufbauen(QWidget *seite);
    void statistikseite_aufbauen(QWidget *seite);
    // The statistics tab's charts and lists, once; placed by the current layout.
    void statistikansicht_bauen();
    void statistikansicht_einpassen();
    // The stock-value overview's captions, figures and button in the panel's width.
    void lagerwerte_einpassen();
    void lagerwerte_masse(std::array<int, 3> &beschriftung, int &wert) const;
    void mindestgroesse_setzen();
    QLineEdit *feld(QWidget *seite, int index, int links, int oben, int breite,
                    const QString &beschriftung, int beschriftungsbreite);
    void verdrahten();
    void tabs_verdrahten();
    void werkzeuge_einbauen();
    void angebote_verdrahten();
    // The article of the offer-price and bundle lists: 0 while a new article is typed.
    qint32 unterlisten_artikel() const;
    void druck_aufbauen();
    // The chart copies beside the statistics tab's charts.
    void statistik_kopierknoepfe_aufbauen();
    // Shows the preview picture of the export button (none: hides all three).
    void exportvorschau_zeigen(QObject *knopf);
    // Buttons whose window is not there (its hook unset) stay disabled.
    void verweise_freigeben();
    void lager_verdrahten();
    void bestand_nachfuehren(int stueck, const QString &lager);
    void bilder_verdrahten();

    void felder_abloesen();
    void txtFields_Change(int index);
    // The mask's state into the controls: texts, hints, caption, picture, state and locks.
    void maske_zeigen();
    void maske_texte_zeigen();
    // The shown article's ID from the label into the mask, before a command reads it.
    void maske_holen();
    void folge_ausfuehren(const artikel::Folge &folge);
    void suchfelder_ausrichten();
    void Msg_Before(int delta);
    bool sucht_beim_tippen() const;
    // The stored values an edit checks on save (artikel_geladen); empty when unreadable.
    static Public::Spaltenwerte geladene_werte(qint32 id);
    artikel::Artikelfelder felder_lesen() const;

    artikel::Artikellayout layout_;
    // The stock-value overview's cells: caption and figure, column and row.
    struct Lagerwertzelle
    {
        QLabel *beschriftung;
        QLabel *wert;
        int spalte;
        int zeile;
    };
    std::vector<Lagerwertzelle> lagerwertzellen_;
    QPointer<forms::RecordsetSource> listenquelle_;
    QPointer<forms::RecordsetSource> datensatzquelle_;
    ado::Recordset datensatz_;
    std::unique_ptr<MsgHook> Msg;
    bool synchron_ = false; // the mask's texts are being shown: no rules run
    int suchfeld_anzahl_ = 0;
    // The view's default widths widened for the grid's titles and first rows, worked out once
    // while the view, the fonts and the columns stay (artikel::Breitengrundlage).
    void standardbreiten_einpassen(int ansicht, int spalten);
    artikel::Standardbreitenvorrat standardbreiten_;
    // The view, the columns and the grid's fonts of the list shown, and its currency columns: a
    // new list of the same keeps the widths the grid shows, a dragged one too, instead of the
    // stored ones read again at every key of a search.
    struct GezeigteSpalten
    {
        int ansicht = -1;
        QStringList namen;
        QString schriften;
        QVector<int> waehrungsspalten;
    };
    QString rasterschriften() const;
    GezeigteSpalten gezeigte_spalten_;
    bool sn_laeuft_ = false; // a serial-number file is read or assigned
    bool kopie_laeuft_ = false; // a duplicate run shows its progress
    // The article whose serial numbers the list shows; -1 until it is first read, with its tab.
    qint64 sn_liste_artikel_ = -1;
    // The unit list and the article's storage locations are read when their tab first shows,
    // not when the window opens.
    bool einheiten_gelesen_ = false;
    bool lagerorte_gelesen_ = false;
    void einheiten_laden();
    // The storage locations of the article's main store.
    void artikel_lagerorte_laden();
    // The stock-value overview reads every article: it is worked out once the window has shown
    // its list, after the overview is first painted; never for a window that is closing.
    bool lagerwerte_offen_ = false;
    Public::Hintergrundabfrage *lagerwerte_ = nullptr;
    // The rest of the list, read after its first page (artikel::erste_seite_zeilen); the
    // article to select when it comes.
    Public::Hintergrundabfrage *listenrest_ = nullptr;
    qint32 nach_rest_zeigen_ = 0;
    // While a new list is set: its first row's article is read once, after it is bound.
    bool liste_wird_gesetzt_ = false;
    // While the window opens, the filter boxes wait for the grid's columns: they are placed
    // once, after the first paint (placing them lets pending events run).
    bool oeffnet_ = false;
    bool suchfelder_offen_ = false;
    // The settings the opening read at its start, for its first list; none after it.
    std::optional<artikel::Oeffnungseinstellungen> oeffnungseinstellungen_;
};

namespace artikel {

// The window's default instance, loaded, shown and in front (the menu entry).
Artikelverwaltung *artikelverwaltung_oeffnen();

} // namespace artikel
