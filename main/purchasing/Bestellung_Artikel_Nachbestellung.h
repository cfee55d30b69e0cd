#pragma once

// The reorder proposal: shown by the stock check when a sale would undercut an article's minimum
// stock (or when a user asks for a proposal). It shows the stock figures and the queue per
// supplier; OK puts the article into the reorder queue for the chosen supplier and lets the sale
// take it, "ohne Bestellung" lets the sale take it without queuing, cancel (or the close box)
// refuses the article.

#include "main/purchasing/bestellung_tools.h"
#include "platform/forms/forms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class Bestellung_Artikel_Nachbestellung : public forms::Form
{
    Q_OBJECT

public:
    Bestellung_Artikel_Nachbestellung();

    // Fills the dialog for the article, shows it modally and returns the answer: true when the
    // sale may take the article.
    static bool vorschlagen(qint64 artikel_id, double angeforderte_menge,
                            const Bestellung_Tools::Bestandswerte &werte, bool abbruch_ausblenden);

    QLabel *lbl_Artikel;
    QLabel *Label1;
    QLabel *lbl_angeforderte_menge;
    QLabel *lbl_bestand_im_lager;
    QLabel *lbl_mindest_bestand;
    QLabel *fehlmenge;
    QLabel *in_bestellung;
    QLabel *lbl_Warnung;
    QLineEdit *txt_Menge;
    forms::ControlArray<QRadioButton> Option_Lieferant_Auswahl;
    forms::ComboBox *Combo_Lieferant;
    forms::ControlArray<QLabel> Label_Lieferant_Info;
    forms::ControlArray<QPushButton> cmd_online_Anfage;
    QPushButton *cmd_ok;
    QPushButton *nicht_bestellen;
    QPushButton *cmd_Abbruch;

    // The supplier the queue row is for; "" for none.
    QString Lieferant_Fuer_Nachbest;

protected:
    void Form_Load() override;

private:
    void fuellen(qint64 artikel_id, double menge, const Bestellung_Tools::Bestandswerte &werte);
    void Option_Lieferant_Auswahl_Click(int index);
    void Combo_Lieferant_Click();
    void cmd_online_Anfage_Click(int index);
    void cmd_ok_Click();
    void antworten(bool bestaetigt);

    qint64 artikel_id_ = 0;
    bool *antwort_ = nullptr;
};
