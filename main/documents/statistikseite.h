#pragma once

// The "Statistik" tab of the invoice and delivery-note managers: the created documents of a year
// month by month, as a list and as a bar chart, with print and copy of the chart.

#include "main/reports/monatsstatistik.h"

#include <QDate>
#include <QWidget>

class QLabel;
class QPushButton;
namespace chart {
class RMChart;
}
namespace forms {
class ComboBox;
class ListView;
} // namespace forms

namespace belege {

class Statistikseite : public QWidget
{
    Q_OBJECT

public:
    // The year items are made from and compared with the program clock's day.
    Statistikseite(QWidget *eltern, monatsstatistik::Belegart art);

    QWidget *Picture_Statistik;
    QLabel *Label_Zeitraum; // Label(14)
    forms::ComboBox *Combo_Statistik_Auswahl;
    forms::ComboBox *Combo_Statistik_Auswahl_Einheit;
    forms::ListView *Tabelle_Statistik;
    chart::RMChart *RMChartX1;
    QPushButton *cmd_drucken;
    QPushButton *cmd_mail3_zwischenablage;

    // A year chosen: the unit "brutto" when none is set, the list cleared, the year shown.
    void Combo_Statistik_Auswahl_Click();
    // A unit chosen (invoices only; the delivery notes take it at the next year).
    void Combo_Statistik_Auswahl_Einheit_Click();
    // Prints the chart, landscape, on a printer the user picks.
    void cmd_drucken_Click();

private:
    void statistik_zeigen();

    monatsstatistik::Belegart art_;
};

} // namespace belege
