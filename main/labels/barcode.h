#pragma once

// The window "Bar Code - Artikel Etikettendruck": builds an article label for a typed, scanned
// or handed-over code (a drawn Code 39 or two lines in an installed bar-code font), queues
// labels and prints them on the label printer at an offset in millimetres.

#include "main/core/scanner_empfang.h"
#include "platform/forms/forms.h"
#include "platform/forms/listview.h"
#include "platform/richtext/richtextbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolBar>
#include <optional>

namespace etiketten {
// Goods receipt and stock booking with "Etikett drucken": the article's label joins the queue,
// the whole queue is printed and the window closed (which empties the queue).
void wareneingang_etikett_drucken(const QString &code, qint64 artikel_id);
// Another window's label: the code into the entry, ID_Nummer set when an article ID is given,
// the label built (printed only on a pending print request) and the window shown.
void etikett_zeigen(const QString &code, const std::optional<QString> &artikel_id, bool modal);
} // namespace etiketten

class barcode : public forms::Form, public Public::ScannerEmpfaenger
{
    Q_OBJECT

public:
    static inline const QString fenstername = QStringLiteral("barcode");

    barcode();

    QLineEdit *txtBarCode;
    QPushButton *cmdCreate;
    QCheckBox *Check_drucke_bei_RETURN;
    QRadioButton *Option_Bar_Code_Modul_Wahl[2];
    QFrame *Picture_intern_Barcode;
    QLabel *picBarCode;
    QScrollBar *VScroll_hoehe, *HScroll_breite;
    QFrame *Picture_Windows_Font_Bar_code;
    richtext::RichTextBox *txt_mail_textfeld, *txt_mail_textfeld2, *RichTextBox_temp;
    QComboBox *CmbFontName, *CmbFontSize, *CmbFontAlignment;
    QComboBox *CmbFontName2, *CmbFontSize2, *CmbFontAlignment2;
    QCheckBox *BarCode_Font, *BarCode_Font2, *Check_druck_2_zeile;
    // Bold, italic, underline, strike-through and alignment of line 1 (index 0) and line 2.
    QToolBar *Toolbar[2];
    QFrame *Picture_zweite_zeile;
    QComboBox *Combo_bar_Code_auswahl, *zeile2_Combo_Trennzeichen;
    QLineEdit *txt_trennzeichen_benutzerdefiniert;
    QPushButton *CMD_install_Bar_code_font;
    QPushButton *cmd_vormerken, *cmd_alle_drucken, *cmdPrint;
    forms::ListView *List_uebernommene_E_Mail_Adressen;
    QLabel *Label_Anzahl, *Label_akt_Druck_Nr;
    QComboBox *Combo_Drucker_Auswahl;
    QLineEdit *txt_xpos, *txt_ypos, *txt_Skalierung;
    QFrame *Picture_zoom, *Picture_Einzug_oben;
    QMenuBar *menu;
    QMenu *mymenu;

    // Artikel.ID of the article whose columns fill line 2; "0" or "" for none.
    QString ID_Nummer = QStringLiteral("0");

    // The picture of the drawn label (the preview shows it).
    QImage bild() const { return bild_; }

    void cmdCreate_Click();
    void cmdPrint_Click();
    void cmd_vormerken_Click();
    // Adds a row to the queue (a code and the article's ID, "" for none).
    void etikett_vormerken(const QString &code, const QString &artikel_id);
    void cmd_alle_drucken_Click();
    void Mnu_speichern_Click();
    void CMD_install_Bar_code_font_Click();
    void serielle_scanner_daten_uebergabe(QString &code) override;
    // The key released in the entry field (Qt key code).
    void txtBarCode_KeyUp(int taste);

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void methode_gewaehlt();
    void zweite_zeile_geklickt();
    void schaltflaechen_freigeben();
    void zeile_formatieren(richtext::RichTextBox *box, QComboBox *name, QComboBox *groesse,
                           QComboBox *ausrichtung);
    void groesse_geklickt(int zeile);
    void Toolbar_ButtonClick(int zeile, int knopf);
    void zeile_zuruecknehmen(bool klick);
    void label_anzahl_setzen();
    int methode() const;
    // Draws the code with that narrow width (pixels); the zoom (percent) scales height and text.
    void bild_zeichnen(int schmal, double zoom = 100);
    // False, after saying so, when the drawn Code 39 would not carry the code as it stands.
    bool code39_druckbar();
    void etikett_drucken();
    void schriftlisten_fuellen();

    QImage bild_;
    bool sofort_drucken_ = false;
    bool druckt_ = false; // a print run is going on
    bool fehler_gemeldet_ = false; // per print run
    bool laedt_ = false;
    // Why the label of the last build must not be printed (said when it is): its article could
    // not be read, or its code names several articles; "" when it may.
    QString gesperrt_;
};
