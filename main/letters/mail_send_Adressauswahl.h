#pragma once

// "E-Mail Adressauswahl": customers searched by a word in one column, status, adviser and a date
// range; their addresses are collected in a second list and handed to the mail composer as its
// To or BCC line, or as one outbox mail per address.

#include "main/letters/adressauswahl.h"
#include "platform/forms/form.h"

#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {
class ComboBox;
class DatePicker;
class ListItem;
class ListView;
} // namespace forms

class mail_send;

class mail_send_Adressauswahl : public forms::Form
{
    Q_OBJECT

public:
    mail_send_Adressauswahl();
    ~mail_send_Adressauswahl() override;

    static inline const QString fenstername = QStringLiteral("mail_send_Adressauswahl");

    // What the picker needs of the program; unset parts do nothing.
    struct Umgebung
    {
        // The composer, loaded when it is not (its fields are written and read).
        std::function<mail_send *()> composer;
        // The name of the logged-on employee, for the adviser filter.
        std::function<QString()> bediener;
        // The maker's web address for the add-on hint; "" hides the hint.
        std::function<QString()> hersteller_url;
    };
    static void umgebung_setzen(Umgebung u);

    bool einzel_Mail_laeuft = false;

    QLineEdit *txt_Suchstring;
    forms::ComboBox *Combo_suche_in_Spalte;
    forms::ComboBox *Combo_suche_nach_Datum;
    forms::DatePicker *txt_DATUM_von;
    forms::DatePicker *txt_DATUM_bis;
    forms::ComboBox *Combo_Ku_Status_suche;
    QCheckBox *Check_kundenberater;
    forms::ListView *Tabelle_Ergebnis;
    QLabel *lbl_gefundene_Adressen;
    forms::ListView *List_uebernommene_E_Mail_Adressen;
    QLabel *lbl_uebernommene_Adressen;
    QPushButton *cmd_uebernehme_selektierte_Adr;
    QPushButton *cmd_uebernehme_alle_Adr;
    QPushButton *cmd_entferne_selektierte_Adr;
    QPushButton *cmd_alle_selektierte_Adr;
    QPushButton *cmd_uebernehmen;
    QPushButton *cmd_uebernehmenBCC;
    QPushButton *cmd_uebernehmen_einzel_Mail;
    QLabel *Label4;
    QLabel *Label_brivano;

    void suche_start();
    // The found list becomes the customer window's selection (the opening search's rows go, so
    // nobody is listed twice) and its count is shown.
    void ergebnis_setzen(const std::vector<adressauswahl::Adresse> &adressen);

    void cmd_uebernehme_selektierte_Adr_Click();
    void cmd_uebernehme_alle_Adr_Click();
    void cmd_entferne_selektierte_Adr_Click();
    void cmd_alle_selektierte_Adr_Click();
    void cmd_uebernehmen_Click();
    void cmd_uebernehmenBCC_Click();
    void cmd_uebernehmen_einzel_Mail_Click();
    void Label_brivano_Click();

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;
    void paintEvent(QPaintEvent *ereignis) override;

private:
    void taste_waehrend_lauf();
    std::vector<adressauswahl::Adresse> gewaehlt() const;
    void gewaehlt_anhaengen(const forms::ListItem *eintrag);
    void zaehlen();
    // Writes the joined addresses into a field of the composer (To or BCC), then closes.
    void in_zeile_uebernehmen(bool blindkopie);

    bool laden_ = false;
};
