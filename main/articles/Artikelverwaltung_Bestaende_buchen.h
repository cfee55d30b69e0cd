#pragma once

// The window "Artikel ohne Bestellung einbuchen": raises an article's stock by a typed quantity
// for goods that arrived without a purchase order (artikel::bestand_buchen), and can hand a
// label of the article to the label printing.

#include "main/articles/bestandsbuchung.h"
#include "main/core/buchungslauf.h"
#include "main/core/scanner_empfang.h"
#include "platform/forms/forms.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

class Artikelverwaltung_Bestaende_buchen : public forms::Form, public Public::ScannerEmpfaenger
{
    Q_OBJECT

public:
    Artikelverwaltung_Bestaende_buchen();

    QLineEdit *txt_WE_EAN;
    QLineEdit *txt_WE_Art_Bez;
    QLineEdit *txt_WE_MENGE;
    forms::ComboBox *Combo_Lager_Auswahl;
    QCheckBox *Check_barcode_druck;
    QPushButton *cmd_WE_EAN_pruefen;
    QLabel *info;
    QLabel *info2;

    void cmd_WE_EAN_pruefen_Click();
    // A code from the serial scanner: into the code box and booked, as a scanner that types
    // sends it with its Enter.
    void serielle_scanner_daten_uebergabe(QString &code) override;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The booking's key, kept while the same booking is tried again.
    Public::Schluesselhalter schluessel_;
    bool bucht_ = false; // a booking runs: a scan meanwhile is refused
    // Empties the other article box without its change emptying this one.
    static void leeren(QLineEdit *box);
};

namespace artikel {

// The label printing: one label of the article (text of the article box, article ID). Set by the
// program once the label window exists; while unset the label check box is disabled.
using Etikettdruck = std::function<void(const QString &text, qint64 artikel_id)>;
void etikettdruck_setzen(Etikettdruck druck);
// The label printing as set; empty while there is none (goods receipt of purchase orders too).
const Etikettdruck &etikettdruck();

// Shows the booking window without blocking (the article and purchase-order windows' button).
Artikelverwaltung_Bestaende_buchen *bestaende_buchen_oeffnen();

} // namespace artikel
