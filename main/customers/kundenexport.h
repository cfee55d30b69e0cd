#pragma once

// What the customer window hands on as files or to other windows: the shown customer's purchase
// lines as CSV, the list's selection to the export designer, and the listed customers (by their
// IDs, in the list's order) to the shipping labels.

#include "main/customers/kundenliste.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace forms {
class ListView;
}

namespace kunden {

// --- Purchase lines ----------------------------------------------------------------------------

// One line per row of the purchase list (ListView_Statistik_Detail): article, gross, net, VAT,
// date, time, each value followed by ";"; a value holding ";", quotes or a line break is quoted.
QStringList einkaeufe_csv_zeilen(const forms::ListView &einkaeufe);

// "cmd_export_KundenVerk_to_csv": nothing for an empty list; else asks for the name (proposed:
// "Kunden_Verkäufe_" + the customer's name) and writes the lines to
// work folder/data/kunden/export/<name>.csv (Windows-1252, CR LF), replacing a file of that name.
void einkaeufe_csv_exportieren(const forms::ListView &einkaeufe, const QString &kundenname);

// --- The listed customers ------------------------------------------------------------------------

// "cmd_export_grid_to_csv": the export designer for the list's selection (its condition, order
// and bound values), hand-over and folder "KundenVerwaltung". The designer never offers nor
// writes the password and card-number columns.
void kundenliste_csv_exportieren(const Kundenauswahl &auswahl);

// The shipping-label window takes the listed customers. The area that builds it sets the hook
// when the program starts; while it is not set the window is not there, and the customer window
// keeps its button disabled.
struct Listenuebergaben
{
    // Versandaufkleber shown (not modal), one label queued per customer, the count reported.
    std::function<void(const QVector<qint64> &ids)> versandaufkleber;
    // The mass-mail picker shown (not modal), the customers added to its found list.
    std::function<void(const QVector<qint64> &ids)> adressauswahl;
};
void listenuebergaben_setzen(Listenuebergaben uebergaben);
const Listenuebergaben &listenuebergaben();

// "cmd_alle_versandaufkleber": nothing for an empty list or without the label window; else asks
// whether to hand the customers over and, on Yes, hands them over.
void versandaufkleber_uebergeben(const QVector<qint64> &ids);

} // namespace kunden
