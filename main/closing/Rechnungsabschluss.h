#pragma once

// The closing window: the X, Z, month, year and free-period closings of the current company,
// their sums by section, the receipt-width closing text and the list of the period's sale lines.

#include "main/closing/abschluss_berechnung.h"
#include "main/closing/abschlussbericht.h"
#include "platform/chart/rmchart.h"
#include "platform/forms/boundgrid.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/forms.h"
#include "platform/forms/recordsource.h"

#include <QCheckBox>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>
#include <optional>

namespace geraete {
class Bondrucker;
}

namespace abschluss {

// What the window needs of the main window; set by the shell.
struct Umgebung
{
    std::function<void(const QString &fenster)> taskmanager;
    std::function<void(const QString &fenster)> task_kill;
};
Umgebung &umgebung();

} // namespace abschluss

class Rechnungsabschluss : public forms::Form
{
    Q_OBJECT

public:
    Rechnungsabschluss();

    static inline const QString fenstername = QStringLiteral("Rechnungsabschluss");
    static inline const QString fehlertitel = QStringLiteral("Fehler - Z-BON (Rechnungsabschluss)");
    static inline const QString keine_verkaeufe_frage =
        QStringLiteral("Es sind keine Verkäufe seit dem letzten Abschluss vorhanden. Soll trotzdem "
                       "ein neuer Abschluss erstellt werden?");
    static inline const QString kein_abschluss =
        QStringLiteral("Es sind keine Verkäufe seit dem letzten Abschluss vorhanden. Es wird kein "
                       "neuer Abschluss erstellt");
    static inline const QString html_kopie_fehlt =
        QStringLiteral("\r\rDie HTML-Kopie des Abschlussberichts konnte nicht gespeichert werden. "
                       "Die genaue Ursache steht im Fehlerprotokoll.");
    static QString z_frage();
    static QString z_erstellt(qint64 nr);
    static QString ungueltiger_zeitraum(const QString &von, const QString &bis);

    // Window state.
    QString BON_Art;
    bool verkaeufe_gefunden = false;
    QString Summen_SQL;
    QString Positionen_SQL;
    // Its condition after "WHERE" with the order, as the designer export hands it over.
    QString Positionen_Bedingung;
    bool MwSt_ausblenden = false;

    // The period chosen in the period picker.
    QString INDIVIDUELL_DATUM, INDIVIDUELL_DATUM_ENDE, MONAT, JAHR, TAG_BIS, MONAT_BIS, JAHR_BIS,
        UHRZEIT_BIS, UHRZEIT_VON;

    QTabWidget *SSTab1 = nullptr;
    QFrame *Picture_menu;
    QFrame *Picture_BON_Menu;
    QFrame *Picture_Mandant_Info;
    QLabel *lbl_Mandant_Name;
    QLabel *lbl_ZBON;
    QCheckBox *Check_Verkaufsarten_show;
    QCheckBox *Check_Zahlungsmethode_show;
    QCheckBox *Check_Kassenbuch_eintragen;
    forms::ControlArray<QRadioButton> Option_Druckansicht;
    forms::ControlArray<QRadioButton> Option_Druckansicht_Detail;
    forms::ComboBox *Combo_sortierung;
    QPushButton *cmd_X_BON;
    QPushButton *cmd_Z_BON;
    QPushButton *cmd_M_BON;
    QPushButton *cmd_J_BON;
    QPushButton *cmd_Individuell_BON;
    QPushButton *cmd_zbon_wiederholung;
    forms::ComboBox *Combo_Drucker_Auswahl;
    QPushButton *cmd_drucken;
    QPushButton *BON_auf_seriellen_drucker_drucken;
    QPushButton *cmd_csv_export;
    forms::ControlArray<QPushButton> CSV_Export_Neu;
    QPushButton *cmd_Rechnung_anzeigen;
    geraete::Bondrucker *drucker;
    chart::RMChart *RMChart_Verkauf_7_16_Relation;
    QPushButton *cmd_DRUCK_RMChart_Verkauf_7_16_Relation;
    QPushButton *cmd_SAVE_RMChart_Verkauf_7_16_Relation;
    forms::DataGrid *grdDataGrid = nullptr;
    QPlainTextEdit *RichTextBox1 = nullptr;
    QFrame *Picture_VERKAUFSSUMMEN;
    forms::ComboBox *Combo_MwST_Satz_1;
    forms::ComboBox *Combo_MwST_Satz_2;
    QPushButton *Picture_maximieren;
    QPushButton *Picture_minimieren;
    // The payment-kind panels, in the order BAR, EC, PAYPAL, KREDITKARTE, UEBERWEISUNGEN,
    // KREDIT, REST.
    QFrame *Picture_BAR, *Picture_EC, *Picture_PAYPAL, *Picture_KREDITKARTE,
        *Picture_UEBERWEISUNGEN, *Picture_KREDIT, *Picture_REST;

    // A sum label by its name (lbl_brutto_16_EC, Label2, ...); nullptr for none.
    QLabel *summenlabel(const QString &name) const;
    // The closing text as stored and printed (CR and LF as written).
    const QString &abschlusstext() const { return abschlusstext_; }

    void cmd_X_BON_Click();
    void cmd_Z_BON_Click();
    void cmd_M_BON_Click();
    void cmd_J_BON_Click();
    void cmd_Individuell_BON_Click();
    void cmd_zbon_wiederholung_Click();
    // The closing text on the chosen printer; "BON-direct-print" is the receipt printer.
    void cmd_drucken_Click();
    void BON_auf_seriellen_drucker_drucken_Click();
    void cmd_csv_export_Click();
    // The listed sale lines through the export designer.
    void CSV_Export_Neu_Click(int index);
    void cmd_Rechnung_anzeigen_Click();
    void cmd_DRUCK_RMChart_Verkauf_7_16_Relation_Click();
    void cmd_SAVE_RMChart_Verkauf_7_16_Relation_Click();
    // Shows a stored closing text (the Z report repeat window) for printing.
    void abschlusstext_zeigen(const QString &text);
    // The config.ini key of this computer's printer choice.
    static QString drucker_schluessel();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void resizeEvent(QResizeEvent *event) override;
    // The line list follows its tab page, which the tab strip lays out after the window.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    abschluss::Einstellungen einstellungen() const;
    void ergebnis_zeigen(const abschluss::Ergebnis &ergebnis, qint64 letzte_zbon_nr);
    void positionen_laden(const abschluss::Zeitraum &zeitraum);
    void listenhoehe_setzen();
    void keine_verkaeufe_fragen();
    // The company row for the closing text and the report, read once per closing.
    void mandant_laden();
    // The A4 page of the closing just shown ("A4 Format" only), numbered `nummer`, with its HTML
    // copy for a Z closing when the settings ask for one. False when that copy failed.
    bool abschlussbericht_zeigen(const abschluss::Ergebnis &ergebnis, qint64 nummer);
    // The shares of the net sales at rate 1, rate 2 and 0 %, from the labels of all sales.
    void abschluss_grafik_zeichnen();
    void zeitraum_abschluss(abschluss::Art art, const QString &fehlermeldung);
    QFrame *summenfeld(QWidget *eltern, const QString &endung, const QString &titel, int links,
                       int oben, bool alle_verkaeufe);

    QHash<QString, QLabel *> summenlabels_;
    QString abschlusstext_;
    forms::MemoryRecordSource *positionen_;
    std::optional<ado::Recordset> positionen_rs_; // the listed lines, for the report
    std::optional<abschluss::Mandantenzeile> mandant_;
    QString zbon_schluessel_; // the Z closing's key while its outcome is unknown
};
