#pragma once

// The walk-in customer: the row of Kunden named "Schnellkunde" that takes every sale without a
// named customer. Its ID is kept in the database's settings (table configs, for every
// workstation and company), so all workstations book on the same row; it is created once, under
// the lock of its own number range, even when several workstations start at the same moment.

#include <QString>
#include <QVariantList>
#include <QVector>

namespace public_Kunden {

inline const QString schnellkunde_name = QStringLiteral("Schnellkunde");

// The shown warning when no walk-in ID can be read or created.
extern const QString schnellkunde_warnung;

// The walk-in customer's ID: the stored one while its row still exists under that name; else
// the oldest row named "Schnellkunde", created when there is none, and stored. 0 after a
// failure (logged), with the warning shown.
qint64 schnellkunde_id();

// The same without the warning; throws ado::Error.
qint64 schnellkunde_ermitteln();

// The rows the creation writes, each as its table and a condition with its values: a database
// holding no other rows in these tables holds nothing of the shop there.
struct Eigene_zeilen
{
    QString tabelle;
    QString bedingung;
    QVariantList werte;
};
QVector<Eigene_zeilen> schnellkunde_zeilen();

} // namespace public_Kunden
