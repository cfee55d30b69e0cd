#pragma once

// The statistics tab's own controls: the unit, the three views (chart, month list, purchase
// lines), the chart copy, the purchase report and the CSV export of the purchase lines. The
// customer window places it beside its year choice and name label and calls anzeigen() when the
// tab is shown.

#include "platform/forms/forms.h"

#include <QPushButton>
#include <QTabWidget>
#include <QWidget>
#include <functional>

namespace chart {
class RMChart;
}
namespace forms {
class ListView;
}

namespace kunden {

class Statistikbereich : public QWidget
{
    Q_OBJECT

public:
    // What the area needs of the window: the shown customer's ID and name.
    struct Kunde
    {
        std::function<qint64()> id;
        std::function<QString()> name;
    };

    // `jahr` is the window's Combo_Statistik_Auswahl; its Click runs the statistics.
    Statistikbereich(QWidget *eltern, forms::ComboBox *jahr, Kunde kunde);

    forms::ComboBox *Combo_Statistik_Auswahl;
    forms::ComboBox *Combo_Statistik_Auswahl_Einheit;
    QTabWidget *SSTab_Statistik_Ansicht;
    chart::RMChart *RMChartX1;
    forms::ListView *Tabelle_Statistik;
    forms::ListView *ListView_Statistik_Detail;
    QPushButton *cmd_drucken;
    QPushButton *cmd_export_KundenVerk_to_csv;
    QPushButton *cmd_mail3_zwischenablage;

    // The tab shown: the first view, the statistics of the chosen year.
    void anzeigen();

    // Year chosen: "brutto" when no unit is chosen yet, then the statistics.
    void Combo_Statistik_Auswahl_Click();
    void Combo_Statistik_Auswahl_Einheit_Click();
    void cmd_drucken_Click();
    void cmd_export_KundenVerk_to_csv_Click();

protected:
    // The area follows the size of the tab page it stands on.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void statistik_zeigen();
    void einpassen();
    QWidget *seite_;
    Kunde kunde_;
};

} // namespace kunden
