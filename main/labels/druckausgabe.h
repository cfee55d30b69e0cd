#pragma once

// The print queue of shipping labels (table Druckausgabe): new rows, the lists of prepared and
// printed labels, marking a printed label, deleting, and queueing the addresses of customers.

#include <QString>
#include <QVariantList>
#include <QVector>

namespace etiketten {

inline const QString status_offen = QStringLiteral("OFFEN");
inline const QString status_gedruckt = QStringLiteral("GEDRUCKT");

// The recipient lines of a label.
struct Empfaenger
{
    QString name1, name2, strasse, plz_ort, land, tel;
};

// A new queue row with the status "OFFEN"; "" when stored, else the database's description.
QString auftrag_anlegen(const QString &druckart, const Empfaenger &e);

// What the queue list shows: "" for druckart lists every type; a name filter matches whole
// names; oldest first, rows of one moment in the order they were queued.
struct Listenfilter
{
    QString druckart;
    QString name;
    bool gedruckt = false;
};
struct Abfrage
{
    QString sql;
    QVariantList werte;
};
Abfrage liste(const Listenfilter &f);

// What a read found: the row, no row (gefunden false), or a database failure, whose description
// `fehler` holds (logged).
struct Lesung
{
    bool gefunden = false;
    QString fehler;
};

// One queue row by its ID.
Lesung auftrag_lesen(qint64 id, Empfaenger &e, QString &druckart);

// The row of that type and ID becomes "GEDRUCKT"; "" when the statement ran.
QString als_gedruckt_markieren(const QString &druckart, qint64 id);

QString auftrag_loeschen(qint64 id);
// Every row of the view (prepared or printed), of one type or of all ("").
QString ansicht_loeschen(const QString &druckart, bool gedruckt);

// A customer's billing or delivery address as recipient lines ("PLZ Ort" only with a postcode).
Lesung kundenadresse(qint64 kunden_id, bool liefer, Empfaenger &e);

// Queues one row per customer, in the order of the IDs, all in one transaction: either every
// customer is queued or none. The number queued; -1 when nothing was queued because of a
// failure (logged).
int kunden_einreihen(const QVector<qint64> &ids, bool liefer, const QString &druckart);

} // namespace etiketten
