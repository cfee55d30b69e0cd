#pragma once

// The documents panel of the customer window (fourth tab of the notes strip): the customer's
// pictures, text documents and document folder in one file list with three views, and the
// buttons to scan, turn, create, save, open and delete.
//
// The window places one KundenDokumente on the tab, tells it how to read the shown customer's
// ID (0 while none is shown or a new customer is entered) and the customer's fields for the
// outside program, and calls cmd_texte_ankucken_Click() when the tab is opened.

#include "main/core/bilddateien.h"
#include "main/customers/kommunikation.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {
class ListBox;
class WebBrowserControl;
} // namespace forms
namespace richtext {
class RichTextBox;
}

class KundenDokumente : public QWidget
{
    Q_OBJECT

public:
    explicit KundenDokumente(QWidget *parent = nullptr);

    // Set by the window.
    std::function<qint32()> kunden_id;
    std::function<kommunikation::Kundenfelder()> kundenfelder;
    // Hands a text document to the letter editor; without it the desktop opens the file.
    std::function<void(const QString &pfad)> texteditor_oeffnen;
    // Where scans come from; tests replace it.
    std::function<bilddateien::Scanquelle()> scanquelle = &bilddateien::scanquelle_ermitteln;

    forms::ListBox *Listbox_externe_texte;
    QLabel *picScanBild;
    richtext::RichTextBox *txt_mail_textfeld;
    forms::WebBrowserControl *WebBrowser;
    QLabel *Label_Ablage;
    QLineEdit *txt_doku_ablage_Pfad_info;
    QPushButton *cmd_oeffne_Dokument_PFad_im_explorer;
    QLabel *Label_Auswahl_Ansicht;
    QPushButton *cmd_bilder_ankucken;
    QPushButton *cmd_texte_ankucken;
    QPushButton *cmd_explorer_ankucken;
    QLabel *Label_aktuelles_Dokument;
    QPushButton *bild_scannen;
    QPushButton *bild_drehen;
    QPushButton *externe_texte_neu;
    QPushButton *externe_texte_speichern_text;
    QPushButton *externe_texte_oeffnen;
    QPushButton *externe_texte_loeschen;
    QPushButton *cmd_call_externe_Anwendung1;

    // The view switches and the handlers, callable by the window.
    void cmd_bilder_ankucken_Click();
    void cmd_texte_ankucken_Click();
    void cmd_explorer_ankucken_Click();
    void cmd_oeffne_Dokument_PFad_im_explorer_Click();
    void Listbox_externe_texte_Click();
    void externe_texte_neu_Click();
    void externe_texte_speichern_text_Click();
    void externe_texte_oeffnen_Click();
    void externe_texte_loeschen_Click();
    void bild_scannen_Click();
    void bild_drehen_Click();
    void cmd_call_externe_Anwendung1_Click();

    bool texte_ansicht_aktiv() const { return texte_ansicht_aktiv_; }
    bool bilder_ansicht_aktiv() const { return bilder_ansicht_aktiv_; }
    QString ablage_pfad() const { return ablage_pfad_; }
    // The folder the list shows and the full path of the chosen entry ("" for none).
    QString listenordner() const { return listenordner_; }
    QString gewaehlte_datei() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    enum class Ansicht { Keine, Bilder, Texte, Ablage };
    void ansicht_setzen(Ansicht ansicht);
    void liste_laden(const QString &ordner, const QStringList &endungen);
    void bilder_liste_laden();
    void texte_liste_laden();
    void dokumentablage_anzeigen();
    void ablage_zeigen(const QString &ordner);
    bool bild_zeigen(const QString &pfad);
    qint32 id() const { return kunden_id ? kunden_id() : 0; }
    // The customer's ID, or 0 after telling the user that files need a saved customer.
    qint32 id_fuer_neue_datei() const;
    void anordnen();

    bool texte_ansicht_aktiv_ = false;
    bool bilder_ansicht_aktiv_ = false;
    QString aktuelle_bilddatei_; // name of the picture last chosen in the pictures view
    QString angezeigtes_bild_; // full path of the picture the display shows, "" for none
    QString ablage_pfad_;
    QString listenordner_;
};
