#pragma once

// The list tab's buttons that hand the listed customers on: the CSV export, the shipping labels,
// the bulk change and the mass-mail picker. The customer window places this one widget on its list
// and gives it the listed IDs and its list search.

#include "main/customers/kundenliste.h"

#include <QPushButton>
#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>

namespace kunden {

class Listenknoepfe : public QWidget
{
    Q_OBJECT

public:
    struct Liste
    {
        // The IDs of the rows the list holds, in its order (gelistete_ids of KUNDEN_LISTE).
        std::function<QVector<qint64>()> ids;
        // AKT_SUCHE_BEDINGUNG: the list's condition, shown by the bulk change.
        std::function<QString()> bedingung;
        // suche_start: the list searched again with the current settings.
        std::function<void()> suche_start;
        // The list's selection with its bound values, for the CSV export.
        std::function<Kundenauswahl()> auswahl;
    };

    Listenknoepfe(QWidget *eltern, Liste liste);

    QPushButton *cmd_export_grid_to_csv;
    QPushButton *cmd_alle_versandaufkleber;
    QPushButton *cmd_Massendatenverarbeitung;
    QPushButton *cmd_Postausgang;

    void cmd_export_grid_to_csv_Click();
    void cmd_alle_versandaufkleber_Click();
    void cmd_Massendatenverarbeitung_Click();
    void cmd_Postausgang_Click();

private:
    QVector<qint64> ids() const;
    Liste liste_;
};

} // namespace kunden
