#pragma once

// Settings that belong to the company, not to a workstation (its VAT rates, country and
// currency): rows of table configs under the workstation "*", which no computer name holds,
// so every workstation of the database reads the same values. The table has no unique key (its
// per-workstation rows have never been unique): every write of these rows holds one lock per
// company first, so that two workstations never leave two rows of one value.

#include <QMap>
#include <QString>
#include <QVector>
#include <utility>

namespace Public {

// The stored values of `objekt` (category Programmeinstellungen) of the current company, by
// property. Throws ado::Error.
QMap<QString, QString> firmenwerte_lesen(const QString &objekt);

// Stores these values of `objekt` for the current company in one transaction, each replacing
// its former row; properties not named stay. Throws ado::Error.
void firmenwerte_schreiben(const QString &objekt,
                           const QVector<std::pair<QString, QString>> &werte);

// Hands values over that the database lacks (an older workstation's config.ini): stores each of
// these that `objekt` of the current company has no row for, in one transaction, and leaves
// every stored one as it is, also one another workstation stored meanwhile. Returns the values
// stored afterwards, as firmenwerte_lesen. Throws ado::Error.
QMap<QString, QString> firmenwerte_uebernehmen(const QString &objekt,
                                               const QVector<std::pair<QString, QString>> &werte);

} // namespace Public
