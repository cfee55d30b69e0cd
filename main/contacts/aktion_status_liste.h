#pragma once

// What the action log window lists, deletes and prints: the query of the shown lines, the delete
// of exactly those lines, and the report filled with recipient, sender and the same lines.

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVector>

namespace report {
class DataReport;
}

namespace aktion_status_liste {

struct Abfrage
{
    QString sql;
    QVariantList werte;
};

// ID, timestamp1, Kunden.Name and Status of the lines of an existing customer, oldest first;
// only that customer's lines when ku_id is above 0, else those of every customer.
Abfrage liste(qint64 ku_id);

// Deletes the lines with these IDs, all or none. "" when done, else the database's message.
QString zeilen_loeschen(const QVector<qint64> &ids);

// Fills the report: recipient from the customer (kept when there is none), sender and signature
// from the company, the logo from its picture file (kept when there is none), and the rows of
// `zeilen` as data source. False when the rows could not be read: the report is not to be shown.
bool bericht_fuellen(report::DataReport &bericht, qint64 ku_id, int mandant_id,
                     const Abfrage &zeilen, const QDate &heute);

} // namespace aktion_status_liste
