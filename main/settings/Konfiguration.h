#pragma once

// The settings window: every switch of config.ini that the other windows read, the print-form
// layouts, the till's devices and quick keys. It reads the file when it loads and writes it in
// one replacement when the operator saves; the values that act at once then go to the main
// window.

#include "main/articles/artikelsuche_uebernahme.h"
#include "main/core/landeinstellung.h"
#include "main/core/mwst_saetze.h"
#include "main/core/scanner_empfang.h"
#include "main/customers/kundensuche_uebernahme.h"
#include "main/settings/druckformular.h"
#include "main/settings/konfiguration_werte.h"
#include "main/settings/layoutvorschau.h"
#include "platform/forms/forms.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRectF>
#include <QTabWidget>
#include <functional>
#include <initializer_list>
#include <memory>

namespace ini {
class Batch;
}

namespace konfiguration {

// The maker's addresses, settings of the installation; empty when the installation has none.
struct Herstelleradressen
{
    QString web; // the maker's web address, without closing "/"
    QString marke_web; // the web address of the maker's service brand
    QString kontakt; // the maker's contact mail address
};

// What the program connects; unset steps are skipped.
struct Umgebung
{
    // The save's values for the main window and the program-wide values.
    std::function<void(const Hauptfensterwerte &)> hauptfenster_setzen;
    std::function<QString()> skin; // folder of the skin pictures, with trailing "/"
    std::function<QString()> branchen_skin; // name of the branch-skin marker file, "" for none
    // The customer display set up again from config.ini, and its idle text started: the reason
    // when its port cannot be opened, else "".
    std::function<QString()> kundendisplay_init;
    // The scanner's port closed and opened again as config.ini says: the reason when it cannot
    // be opened, else "".
    std::function<QString()> scanner_oeffnen;
    // A port opened with these settings and closed again: the reason when it cannot be opened,
    // else "".
    std::function<QString(int port, const QString &settings, const QString &dtr,
                          const QString &rts)>
        port_pruefen;
    std::function<void()> lauftext_starten;
    // The searches shown modally for a quick key; they hand back through the receivers.
    std::function<void(const QString &aufrufer)> artikelsuche_zeigen;
    std::function<void(const QString &aufrufer)> kundensuche_zeigen;
    // The till's quick-article overview, shown modally for editing.
    std::function<void()> quick_artikel_bearbeiten;
    // The receipt-template editor and the paper-receipt layout, shown modally.
    std::function<void()> kassenbon_editor_zeigen;
    std::function<void()> quittung_zeigen;
    // The data-source dialog, shown modally.
    std::function<void()> datenquellen_zeigen;
    // The monitor choice of the graphical customer display (not modal).
    std::function<void()> monitorauswahl_zeigen;
    std::function<Herstelleradressen()> herstelleradressen;
    // The company's mail accounts, shown modally.
    std::function<void(int mandant_id)> mail_konten_zeigen;
    // The marketplace's fee rules and the marker editor of the mail import, shown modally.
    std::function<void()> gebuehrenregeln_zeigen;
    std::function<void()> importfilter_festlegen;
};
Umgebung &umgebung();
// Connects the searches, the till's windows and the quick-key receivers to this window.
void einrichten();

} // namespace konfiguration

class QMouseEvent;

class Konfiguration : public forms::Form,
                      public Public::ScannerEmpfaenger,
                      public artikelsuche::Schnellwahlempfaenger,
                      public kundensuche::Schnellwahlempfaenger
{
    Q_OBJECT

public:
    Konfiguration();
    ~Konfiguration() override;

    static inline const QString fenstername = QStringLiteral("Konfiguration");

    QLabel *Menu_oben;
    QTabWidget *SSTab1;
    QTabWidget *SSTab_kasse_konfig;
    QPushButton *cmd_SPEICHERN;
    QPushButton *cmd_bearbeiten_ABBRUCH;
    QPushButton *Cmd_Programm_Update;
    QLabel *lbl_Programm_Version;
    QLabel *Label_db_version;

    // Print forms.
    forms::ComboBox *Combo_Datareport_Name;
    forms::ComboBox *Combo_Drucker_Auswahl;
    QLabel *Label_report_Art;
    QLabel *Label_Druckformular_Absender;
    QWidget *Picture_Druck_layout_vorschau;
    QWidget *Picture_Artikel_Liste;
    QWidget *Picture_Artikel_Liste_Summe;
    QLineEdit *txt_firmenlogo;
    QLabel *Bild1;
    QPushButton *cmd_suche_Bild;
    QPushButton *Command_Reset_Datareport_Felder;
    QPushButton *Cmd_lade_default_text_akt_Formular;
    forms::ControlArray<QLineEdit> Kopf_Freitext0;
    forms::ControlArray<QLineEdit> Fuss_Freitext0;
    forms::ControlArray<QLineEdit> Kunde_Adresskopf;
    forms::ControlArray<QLineEdit> Label_Artikel_KZ;
    forms::ControlArray<QLineEdit> Artikel_KZ;

    // Devices.
    forms::ComboBox *Druckformular;
    QLineEdit *txtBarCode;

    // Quick keys.
    forms::ControlArray<QPushButton> cmd_schnellwahltaste;
    QLabel *lbl_akt_schnellwahltaste;
    QPushButton *schnellwahltaste_aendern;
    QPushButton *cmd_artikel_loeschen;
    QPushButton *cmd_Kasse_schnell_artikel_uebersicht;
    QString Schnellwahl_belegen_akt_ID;
    QString Schnellwahl_belegen_akt_name;

    // Controls by name: the catalogue's check boxes, text boxes, combo boxes and option buttons.
    QCheckBox *check(const QString &name) const;
    QLineEdit *text(const QString &name) const;
    forms::ComboBox *combo(const QString &name) const;
    QRadioButton *option(const QString &name) const;

    // Public members of the window.
    void serielle_scanner_daten_uebergabe(QString &code) override;
    void druckformular_wechseln();
    void belegnummer_anzeige_setzen();
    void kassenbon_vorlagen_auflisten();
    void schnellwahltasten_beschriften();
    void kundendisplay_einstellungen_speichern();
    void bestandsoptionen_abgleichen();
    QString akt_Druckformular() const { return akt_Druckformular_; }
    // The logo's place on the preview, in twips (left, top, width, height).
    QRectF logo_twips() const { return logo_; }
    // Rounded corners for the column boxes (again after a column changed).
    void spalten_ecken_runden();
    // Opens the column chooser for column n (0 to 11).
    void spalte_bearbeiten(int n);
    // Opens the text-variable picker for a free text or address line (feld: its array's name).
    void textvariablen_waehlen(const QString &feld, QLineEdit *box);
    // The pointer the preview shows and whether a drag resizes.
    const layoutvorschau::Zeigerzustand &zeiger() const { return zeiger_; }

    // Buttons.
    void cmd_SPEICHERN_Click();
    void cmd_bearbeiten_ABBRUCH_Click();

    void artikel_uebernehmen(const QString &bezeichnung, const QString &id) override;
    void kunde_uebernehmen(const QString &name, const QString &id) override;

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool &cancel, forms::UnloadMode modus) override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Bau;

    void seite_allgemein(Bau &bau);
    void seite_druckformulare();
    void seite_kasse(Bau &bau);
    void seite_geraete(Bau &bau);
    void seite_tastatur(Bau &bau);
    void seite_lagerverkauf(Bau &bau);
    void seite_hersteller(Bau &bau);
    // A label that opens the address with a click; hidden when there is no address.
    void verweis(QLabel *label, const QString &adresse);
    void verbinden();

    void laden();
    // Writes what the window shows; false when nothing was stored (a message said why).
    bool speichern();
    // Every value the window shows, by control name: what the user changed since it was taken.
    QHash<QString, QString> stand() const;
    // The COM port lists show the port numbers of their boxes.
    void portlisten_zeigen();
    // The devices whose boxes changed since `vorher` are set up again (the display already
    // was, with `kundendisplay_fehler` as its outcome); each that cannot be opened is named in
    // a message.
    void geraete_anwenden(const QHash<QString, QString> &vorher,
                          const QString &kundendisplay_fehler);
    void geraetefehler_melden(const QString &geraet, int port, const QString &fehler);
    // The save's writes in their order; false (and a message) when a value cannot be stored.
    bool speichern_vorbereiten(ini::Batch &batch, konfiguration::Hauptfensterwerte &werte);
    // The layout of the marked form into the batch (nothing when no form is marked).
    void layout_vormerken(ini::Batch &batch);
    // The layout switch's own write of the marked form and the logo keys; false on failure.
    bool layout_speichern();
    void layout_laden(const QString &formular);
    void logo_laden();
    druckform::Layout layout_aus_vorschau() const;
    void spaltentitel_vorbelegen(int spalte);
    void spaltenfeld_vorbelegen(int spalte);
    void druckformular_reset();
    void standardtexte_laden();

    // Value forms of the catalogue.
    void schalter_laden(const QString &name, const QString &sektion, const QString &schluessel);
    void text_laden(const QString &name, const QString &sektion, const QString &schluessel,
                    const QString &vorgabe = {});
    // The installed fonts in the bar-code font list, `name` chosen; a name this workstation
    // lacks is shown as it stands, so a save writes it back unchanged.
    void schriftliste_zeigen(const QString &name);
    void liste_laden(const QString &name, const QString &sektion, const QString &schluessel,
                     const QString &vorgabe = {});
    void schalter_schreiben(ini::Batch &batch, const QString &name, const QString &sektion,
                            const QString &schluessel) const;
    void text_schreiben(ini::Batch &batch, const QString &name, const QString &sektion,
                        const QString &schluessel) const;
    // The same for controls named like their keys.
    void schalter_laden(const QString &sektion, std::initializer_list<const char *> namen);
    void text_laden(const QString &sektion, std::initializer_list<const char *> namen);
    void schalter_schreiben(ini::Batch &batch, const QString &sektion,
                            std::initializer_list<const char *> namen) const;
    void text_schreiben(ini::Batch &batch, const QString &sektion,
                        std::initializer_list<const char *> namen) const;
    QString textwert(const QString &name) const;
    // The customer display's keys in their order (the save and the display test).
    void kundendisplay_vormerken(ini::Batch &batch) const;

    void druckermodell_Click();
    void druckermodell_standardwerte();
    void kundendisplay_modell_Click();
    void kassenlade_anschlussart_Change();
    void kassenlade_anschluss_KeyUp();
    void kundendisplay_testen();
    void schnellwahltaste_Click(int index);
    void schnellwahltaste_loeschen();
    void schnellwahltaste_belegen();
    void quick_artikel_Click();
    void land_Click();
    void mwst_vorgabe_Click();
    // The VAT setting the option buttons and rate boxes show.
    Public::MwStEinstellung mwst_gewaehlt() const;
    // Country and currency as the boxes show them.
    Public::Landeinstellung land_gewaehlt() const;
    void kleinunternehmer_Click();
    void nettopreise_Click();
    void kundennummer_Click();
    void rechnung_erstellen_Click();
    void rechnung_status_Click();
    void lieferschein_status_Click();
    void versandgewicht_pruefen(const QString &name);
    void barcode_schrift_installieren();
    void logo_waehlen();
    void logo_breite_Change();
    void logo_hoehe_Change();
    void logo_ausrichten();

    QHash<QString, QCheckBox *> checks_;
    QHash<QString, QLineEdit *> texte_;
    QHash<QString, forms::ComboBox *> combos_;
    QHash<QString, QRadioButton *> optionen_;
    QString akt_Druckformular_;
    QString druckermodell_beim_eintritt_;
    void logo_anwenden();
    // The mouse over a heading box, a data-field box and the logo.
    bool titel_maus(QLineEdit *titel, QEvent *event);
    void feld_maus(QLineEdit *feld, QEvent *event);
    void logo_maus(QMouseEvent *maus);
    // The logo's size on the preview into the width and height boxes.
    void logo_groesse_eintragen();
    void spalte_hervorheben(int n, bool ueber_titel);
    struct Spaltenzug
    {
        int spalte = -1;
        bool breite = false; // resizing at the right edge, else moving
        int start_x = 0; // global pixels
        int left = 0, width = 0; // twips at the start
        bool bewegt = false;
    } zug_;
    layoutvorschau::Zeigerzustand zeiger_;
    // The preview's column boxes as the column chooser edits them.
    class Spalteneditor;
    std::unique_ptr<Spalteneditor> spalteneditor_;
    QRectF logo_ {6720, 120, 2055, 2175};
    // The VAT setting as loaded (or as last stored).
    Public::MwStEinstellung mwst_geladen_;
    // Country and currency as shown when loaded (or as last stored).
    Public::Landeinstellung land_geladen_;
    // What the window showed when it was loaded or last saved.
    QHash<QString, QString> stand_geladen_;
    bool laedt_ = false;
    bool logo_regel_laeuft_ = false;
};
